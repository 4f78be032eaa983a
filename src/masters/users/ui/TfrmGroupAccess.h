#pragma once

#include "data/ui/TfrmFileMain.h"
#include "masters/users/GroupRights.h"

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// "Group Access": the user groups beside every right of the installation, page by page; the
// selected group's rights are ticked, and "Save" writes the ticks back in one go. The group list
// itself is never edited here.
class TfrmGroupAccess : public TfrmFileMain {
    Q_OBJECT
public:
    static const QString kEditNotAvailable; // "Edit Mode Not Available"

    explicit TfrmGroupAccess(FileWindowHost &host, QWidget *parent = nullptr);

    // The entry of a right, ticked when the selected group holds it; null for an unknown code.
    QListWidgetItem *entry(const QString &code) const;
    QPushButton *saveButton() const { return m_save; }
    QLabel *statusLabel() const { return m_status; }
    QTabWidget *rightsPages() const { return m_rightsPages; }

    // Re-reads the ticks of the selected group; unsaved ticks are dropped.
    void readTicks();
    // Writes the ticks of the selected group; false when refused or failed (told).
    bool saveTicks();
    // Ticks or unticks every entry of the inner page now shown.
    void tickShownPage(bool ticked);

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct Page {
        QString page;
        QList<QPair<AccessRight, QListWidgetItem *>> entries;
    };

    QWidget *createRightsPanel();
    QListWidget *addInnerPage(QTabWidget *pages, const QString &caption);
    void runWindowCommand(FileNavigator::Command command);
    QString selectedGroup();
    void setStatus(const QString &text);

    GroupRights m_rights;
    QList<Page> m_pages; // the top pages in display order
    QTabWidget *m_rightsPages = nullptr;
    QLabel *m_status = nullptr;
    QPushButton *m_save = nullptr;
    bool m_followsGroup = false;
};
