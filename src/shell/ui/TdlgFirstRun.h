#pragma once

#include <QDialog>

class Messages;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QWidget;
struct ServerAddress;
struct StoreInitOptions;

// Shown instead of the log-on when the program folder holds no store yet: the new user chooses a
// demo store, an empty store or a PostgreSQL server, gives the ADMIN password twice, and the
// store is set up as `quorvel-office-cli init` would, with a progress bar.
class TdlgFirstRun : public QDialog {
    Q_OBJECT
public:
    TdlgFirstRun(const QString &programFolder, Messages &messages, QWidget *parent = nullptr);

private:
    QWidget *serverFields();
    ServerAddress serverAddress() const;
    void testConnection();
    void create();
    // Empty when the typed values can be used; else what is wrong, and the box to fix it in.
    QString refusal(QWidget **box) const;
    StoreInitOptions options() const;

    QString m_programFolder;
    Messages &m_messages;
    QRadioButton *m_demo;
    QSpinBox *m_items;
    QRadioButton *m_empty;
    QRadioButton *m_server;
    QWidget *m_serverFields = nullptr;
    QLineEdit *m_host = nullptr;
    QSpinBox *m_port = nullptr;
    QLineEdit *m_database = nullptr;
    QLineEdit *m_user = nullptr;
    QLineEdit *m_serverPassword = nullptr;
    QLabel *m_serverAnswer = nullptr;
    QLineEdit *m_adminPassword;
    QLineEdit *m_adminAgain;
};
