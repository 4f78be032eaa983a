/*
 * Gathers the choices for a first store and hands them to StoreInitialiser. The layout offers
 * three exclusive choices, an item count that belongs to the demo, and server fields built by
 * serverFields() that are enabled only while the server choice is checked. Create runs refusal()
 * first; then options() turns the widgets into StoreInitOptions, and the initialiser runs with a
 * progress display while the dialog is disabled. The dialog is accepted only when the report says
 * ok. On failure it stays open with the values as typed.
 */
#include "shell/ui/TdlgFirstRun.h"

#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/RunningConfig.h"
#include "data/ui/DialogProgress.h"
#include "setup/ServerAddress.h"
#include "setup/StoreInitialiser.h"
#include "shell/ui/UpperCaseLineEdit.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

TdlgFirstRun::TdlgFirstRun(const QString &programFolder, Messages &messages, QWidget *parent)
    : QDialog(parent), m_programFolder(programFolder), m_messages(messages),
      m_demo(new QRadioButton(tr("A &demo store with a sample chain and"), this)),
      m_items(new QSpinBox(this)), m_empty(new QRadioButton(tr("An &empty store"), this)),
      m_server(new QRadioButton(tr("A store on a &PostgreSQL server"), this)),
      m_adminPassword(new UpperCaseLineEdit(30, UpperCaseLineEdit::Echo::Masked, this)),
      m_adminAgain(new UpperCaseLineEdit(30, UpperCaseLineEdit::Echo::Masked, this)) {
    setWindowTitle(tr("Create a Store"));
    m_demo->setObjectName(QStringLiteral("rbtDemo"));
    m_items->setObjectName(QStringLiteral("spnItems"));
    m_empty->setObjectName(QStringLiteral("rbtEmpty"));
    m_server->setObjectName(QStringLiteral("rbtServer"));
    m_adminPassword->setObjectName(QStringLiteral("edtAdminPassword"));
    m_adminAgain->setObjectName(QStringLiteral("edtAdminAgain"));
    auto *layout = new QVBoxLayout(this);
    auto *intro = new QLabel(tr("This program folder holds no store yet:\n%1\nChoose what to "
                                "create. quorvel-office-cli init does the same from a shell.")
                                 .arg(QDir::toNativeSeparators(programFolder)),
                             this);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    auto *demoRow = new QHBoxLayout;
    // Any count from 0 to ten million is accepted. The group separator and suffix keep large
    // counts such as 1,000,000 readable.
    m_items->setRange(0, 10'000'000);
    m_items->setValue(1000);
    m_items->setGroupSeparatorShown(true);
    m_items->setSuffix(tr(" stock items"));
    demoRow->addWidget(m_demo);
    demoRow->addWidget(m_items);
    demoRow->addStretch();
    layout->addLayout(demoRow);
    layout->addWidget(m_empty);
    layout->addWidget(m_server);
    // serverFields() must run before follow() is first called, since it sets m_serverFields, which
    // follow() reads.
    layout->addWidget(serverFields());
    m_demo->setChecked(true);
    // Runs on every toggle of any of the three choices, so the spin box and the server fields
    // follow whichever is checked. The call after connecting sets the starting state: demo
    // checked, items on, server fields off.
    const auto follow = [this] {
        m_items->setEnabled(m_demo->isChecked());
        m_serverFields->setEnabled(m_server->isChecked());
    };
    for (QRadioButton *choice : {m_demo, m_empty, m_server})
        connect(choice, &QRadioButton::toggled, this, follow);
    follow();

    auto *admin = new QFormLayout;
    admin->addRow(tr("ADMIN &password:"), m_adminPassword);
    admin->addRow(tr("&Again:"), m_adminAgain);
    layout->addLayout(admin);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("&Create"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("bbtnCreate"));
    connect(buttons, &QDialogButtonBox::accepted, this, &TdlgFirstRun::create);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

QWidget *TdlgFirstRun::serverFields() {
    m_serverFields = new QWidget(this);
    auto *form = new QFormLayout(m_serverFields);
    form->setContentsMargins(24, 0, 0, 0);
    m_host = new QLineEdit(QStringLiteral("localhost"), m_serverFields);
    m_port = new QSpinBox(m_serverFields);
    m_port->setRange(1, 65535);
    m_port->setValue(5432);
    m_database = new QLineEdit(QStringLiteral("quorvel"), m_serverFields);
    // The user a store's settings name when the address names none (Register.ini, or its default).
    const QDir folder(m_programFolder);
    // The user box starts with whatever user name the folder's two ini files yield, and the user
    // can overwrite it.
    m_user =
        new QLineEdit(RunningConfig::read(IniFile(folder.filePath(QStringLiteral("Register.ini"))),
                                          IniFile(folder.filePath(QStringLiteral("Setup.ini"))))
                          .database.userName,
                      m_serverFields);
    m_serverPassword = new QLineEdit(m_serverFields);
    m_serverPassword->setEchoMode(QLineEdit::Password);
    form->addRow(tr("&Host:"), m_host);
    form->addRow(tr("P&ort:"), m_port);
    form->addRow(tr("Data&base:"), m_database);
    form->addRow(tr("&User:"), m_user);
    form->addRow(tr("Pass&word:"), m_serverPassword);
    m_host->setObjectName(QStringLiteral("edtHost"));
    m_database->setObjectName(QStringLiteral("edtDatabase"));
    m_user->setObjectName(QStringLiteral("edtUser"));
    m_serverPassword->setObjectName(QStringLiteral("edtServerPassword"));
    auto *test = new QPushButton(tr("&Test connection"), m_serverFields);
    test->setObjectName(QStringLiteral("bbtnTestConnection"));
    connect(test, &QPushButton::clicked, this, &TdlgFirstRun::testConnection);
    m_serverAnswer = new QLabel(m_serverFields);
    m_serverAnswer->setObjectName(QStringLiteral("lblServerAnswer"));
    m_serverAnswer->setWordWrap(true);
    m_serverAnswer->setTextInteractionFlags(Qt::TextSelectableByMouse);
    form->addRow(test, m_serverAnswer);
    return m_serverFields;
}

ServerAddress TdlgFirstRun::serverAddress() const {
    return {m_host->text(), m_port->value(), m_database->text(), m_user->text(),
            m_serverPassword->text()};
}

void TdlgFirstRun::testConnection() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // tryConnecting() runs in place, and the wait cursor shows until it returns. An empty error
    // string counts as success.
    const QString error = serverAddress().tryConnecting();
    QApplication::restoreOverrideCursor();
    m_serverAnswer->setText(error.isEmpty() ? tr("The server takes this log-in.") : error);
}

QString TdlgFirstRun::refusal(QWidget **box) const {
    if (m_server->isChecked()) {
        // Checked only for the server choice. A host of spaces counts as empty because of
        // trimmed(). The port needs no check since its spin box keeps it within 1 to 65535.
        for (QLineEdit *required : {m_host, m_database, m_user}) {
            if (required->text().trimmed().isEmpty()) {
                *box = required;
                return tr("Give the server's host, database and user.");
            }
        }
    }
    *box = m_adminPassword;
    if (m_adminPassword->text().isEmpty())
        return tr("The ADMIN user needs a password.");
    if (m_adminAgain->text() != m_adminPassword->text())
        return tr("The two ADMIN passwords differ: type them again.");
    return QString();
}

StoreInitOptions TdlgFirstRun::options() const {
    StoreInitOptions options;
    options.home = m_programFolder;
    options.adminPassword = m_adminPassword->text();
    options.demo = m_demo->isChecked();
    // The spin box value travels only with the demo choice. An empty or server store gets 0 items
    // whatever the box shows.
    options.items = m_demo->isChecked() ? m_items->value() : 0;
    // Without the server choice, server and serverPassword keep the defaults StoreInitOptions
    // gives them.
    if (m_server->isChecked()) {
        const ServerAddress server = serverAddress();
        options.server = server.connectionString();
        options.serverPassword = server.password;
    }
    return options;
}

void TdlgFirstRun::create() {
    QWidget *box = nullptr;
    const QString wrong = refusal(&box);
    if (!wrong.isEmpty()) {
        m_messages.error(wrong);
        box->setFocus();
        return;
    }
    // Disabling the dialog keeps Create from being pressed again, or a choice from changing, while
    // the initialiser runs.
    setEnabled(false);
    DialogProgress progress(this);
    const StoreInitReport report =
        StoreInitialiser::run(options(), progress, [] { return QString(); });
    setEnabled(true);
    if (!report.ok) {
        m_messages.error(report.errorText);
        return;
    }
    // The report's service notice is shown before the dialog is accepted.
    m_messages.information(report.serviceNotice);
    accept();
}
