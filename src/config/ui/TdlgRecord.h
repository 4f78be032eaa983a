#pragma once

#include "data/DatabaseSettings.h"

#include <QDialog>

class Messages;
class QCheckBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class RecordCountJob;

// "Table Records": how many rows the main tables of the system, application and stock databases
// hold. Counting runs on a worker, so the window keeps painting; "&Cancel" stops it and closes.
class TdlgRecord : public QDialog {
    Q_OBJECT

public:
    TdlgRecord(const DatabaseSettings &settings, const QString &userCode, Messages &messages,
               QWidget *parent = nullptr);
    ~TdlgRecord() override;

    static const QString kCaption;

    // "&OK": counts every ticked page afresh.
    void count();
    bool isCounting() const;
    QTabWidget *pages() const { return m_pages; }
    QCheckBox *pageBox(int page) const { return m_boxes.at(page); }
    QTreeWidget *pageList(int page) const { return m_lists.at(page); }
    QString tableLabel() const;

signals:
    void countingFinished();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void buildPage(int page);
    void showRowCount(int page, int row, qint64 count);
    void collectFailure(int page, int row, const QString &errorText);
    void finishPage(int page);
    void finishCounting(bool cancelled);

    QString m_userCode;
    Messages &m_messages;
    QTabWidget *m_pages = nullptr;
    QList<QCheckBox *> m_boxes;
    QList<QTreeWidget *> m_lists;
    QLabel *m_table = nullptr;
    QPushButton *m_ok = nullptr;
    RecordCountJob *m_job = nullptr;
    QStringList m_failures;
    bool m_activated = false;
};
