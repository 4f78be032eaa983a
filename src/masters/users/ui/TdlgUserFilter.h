#pragma once

#include <QDialog>

class FileWindowHost;
class QCheckBox;
class QListWidget;
class QRadioButton;
class Table;

// "Filter": the user window's choice of listing before the listing dialog opens.
class TdlgUserFilter : public QDialog {
    Q_OBJECT
public:
    static const QString kUserListing;        // "User"
    static const QString kUserListingByGroup; // "User By Group"

    TdlgUserFilter(Table &users, FileWindowHost &host, QWidget *parent = nullptr);

    QRadioButton *byGroup() const { return m_byGroup; }
    QString chosenDocument() const;

    void accept() override;

private:
    Table &m_users;
    FileWindowHost &m_host;
    QRadioButton *m_all;
    QRadioButton *m_byGroup;
    QListWidget *m_mirror;
    QCheckBox *m_withAddress;
};
