#pragma once

#include <QDialog>
#include <QSqlDatabase>

class FileWindowHost;
class QListWidget;

// "Filter": the promotion menu's print. The user picks one of the five listings; OK (or a double
// click) opens its listing dialog and the dialog stays for the next one.
class TdlgPromotionFilter : public QDialog {
    Q_OBJECT
public:
    TdlgPromotionFilter(const QSqlDatabase &database, FileWindowHost &host,
                        QWidget *parent = nullptr);

    QListWidget &listings() const { return *m_listings; }

public slots:
    void bbtnOKClick();

private:
    QSqlDatabase m_database;
    FileWindowHost &m_host;
    QListWidget *m_listings = nullptr;
};
