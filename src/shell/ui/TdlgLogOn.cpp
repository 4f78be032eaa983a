/*
 * Asks for a user code and password and checks them on OK through its own database connection.
 * Leaving the code box looks the user up to show their photo and a "Non Active" mark, and a
 * one-second timer keeps the read-only date and time boxes current. A passed check is followed by
 * the optional admission callback. Only when both pass are the values kept, the dialog accepted
 * and a log-on entry written to the activity log.
 */
#include "shell/ui/TdlgLogOn.h"

#include "core/ActivityLog.h"
#include "core/DateTimeFormat.h"
#include "core/Messages.h"
#include "data/ui/ReadableColour.h"
#include "shell/LogOnCheck.h"
#include "shell/ServerModeText.h"
#include "shell/ShellEnvironment.h"
#include "shell/Startup.h"
#include "shell/UserDirectory.h"
#include "shell/ui/DialogButtons.h"
#include "shell/ui/UpperCaseLineEdit.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPixmap>
#include <QTimer>
#include <QVBoxLayout>

const QString TdlgLogOn::kCaption = QStringLiteral("Please type in your ID and password");

namespace {

// These boxes take no focus, so Tab moves only between the editable boxes.
QLineEdit *readOnlyBox(QWidget *parent) {
    auto *box = new QLineEdit(parent);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

} // namespace

TdlgLogOn::TdlgLogOn(const ShellEnvironment &environment, Messages &messages, Admission admit,
                     QWidget *parent)
    : QDialog(parent), m_environment(environment), m_messages(messages), m_admit(std::move(admit)),
      m_connection(QStringLiteral("CoLogOnDB"), DatabaseAlias::QuorApp,
                   environment.databaseSettings),
      m_code(new UpperCaseLineEdit(6, UpperCaseLineEdit::Echo::Plain, this)),
      m_password(new UpperCaseLineEdit(30, UpperCaseLineEdit::Echo::Masked, this)),
      m_date(readOnlyBox(this)), m_time(readOnlyBox(this)), m_photo(new QLabel(this)),
      m_nonActive(new QLabel(tr("Non Active"), this)) {
    setWindowTitle(kCaption);
    setModal(true);
    m_code->setObjectName(QStringLiteral("edtCode"));
    m_password->setObjectName(QStringLiteral("edtPassword"));

    auto *database = readOnlyBox(this);
    database->setText(serverModeText(environment.config.database, QStringLiteral("  ")));

    auto *form = new QFormLayout;
    form->addRow(tr("Code"), m_code);
    form->addRow(tr("Password"), m_password);
    form->addRow(tr("Database"), database);
    form->addRow(tr("Date"), m_date);
    form->addRow(tr("Time"), m_time);
    form->addRow(tr("Version"), new QLabel(Startup::kVersion, this));

    m_photo->setFixedSize(120, 140);
    m_photo->setFrameShape(QFrame::Panel);
    m_photo->setFrameShadow(QFrame::Sunken);
    m_photo->setAlignment(Qt::AlignCenter);
    // The photo's place stays when it hides, so the dialog does not jump as codes are typed.
    for (QWidget *shownForKnownCodes :
         {static_cast<QWidget *>(m_photo), static_cast<QWidget *>(m_nonActive)}) {
        QSizePolicy policy = shownForKnownCodes->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        shownForKnownCodes->setSizePolicy(policy);
    }
    m_photo->hide();
    ReadableColour::setTextColour(m_nonActive, Qt::red);
    QFont bold = m_nonActive->font();
    bold.setBold(true);
    m_nonActive->setFont(bold);
    m_nonActive->setAlignment(Qt::AlignCenter);
    m_nonActive->hide();
    auto *photoColumn = new QVBoxLayout;
    photoColumn->addWidget(m_photo);
    photoColumn->addWidget(m_nonActive);
    photoColumn->addStretch();

    auto *fields = new QHBoxLayout;
    fields->addLayout(form, 1);
    fields->addLayout(photoColumn);

    setMinimumWidth(520);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    DialogButtons::add(this, layout, [this] { bbtnOKClick(); });

    // Enter moves from the code to the password and presses OK from there, never from the code.
    DialogButtons::chainEnter({m_code, m_password}, [this] { bbtnOKClick(); });
    connect(m_code, &QLineEdit::editingFinished, this, &TdlgLogOn::edtCodeExit);

    auto *clock = new QTimer(this);
    connect(clock, &QTimer::timeout, this, &TdlgLogOn::tmrClockTimer);
    clock->start(1000);
    tmrClockTimer();
    m_code->setFocus();
}

void TdlgLogOn::tmrClockTimer() {
    const QDateTime now = QDateTime::currentDateTime();
    m_date->setText(formatDate(now.date()) + QStringLiteral("  ") +
                    QLocale::c().dayName(now.date().dayOfWeek(), QLocale::LongFormat));
    m_time->setText(formatTime(now.time()));
}

void TdlgLogOn::edtCodeExit() {
    std::optional<UserRecord> user;
    // With no open connection or an empty code, no lookup runs, and both the photo and the mark
    // are hidden.
    if (m_connection.isOpen() && !m_code->text().isEmpty())
        user = UserDirectory(m_connection.database()).find(m_code->text());
    QPixmap photo;
    if (user)
        photo.loadFromData(user->photo);
    // Visibility follows the user, not the image, so a known user without loadable photo data
    // still shows the empty frame.
    m_photo->setVisible(user.has_value());
    // Scaled into the 120 by 140 frame keeping the aspect ratio: a 240 by 240 photo becomes 120 by
    // 120.
    m_photo->setPixmap(photo.isNull() ? QPixmap()
                                      : photo.scaled(m_photo->size(), Qt::KeepAspectRatio,
                                                     Qt::SmoothTransformation));
    m_nonActive->setVisible(user && !user->isActive());
}

void TdlgLogOn::bbtnOKClick() {
    // A connection that failed to open is reported, with its error text, only when OK is pressed.
    if (!m_connection.isOpen()) {
        m_messages.error(m_connection.errorText());
        return;
    }
    LogOnCheck check(m_connection.database(), m_environment.shellSettings);
    const LogOnCheck::Result result = check.check(m_code->text(), m_password->text());
    // Every refusal sends focus back to the code with its text selected and leaves the password as
    // typed.
    const auto stay = [this] {
        m_code->setFocus();
        m_code->selectAll();
    };
    if (!result.accepted()) {
        result.refusal->show(m_messages);
        stay();
        return;
    }
    QString admissionError;
    // The admission callback runs only when one was given, and only after the code and password
    // pass. It reports its error text through the pointer.
    if (m_admit && !m_admit(&admissionError)) {
        m_messages.error(admissionError);
        stay();
        return;
    }
    // m_values is set only on success, so it never holds values from a refused attempt.
    m_values = result.values;
    accept();
    // Written after accept(), using the accepted user code.
    writeActivityLog(ActivityLog::kProgram, m_values.userCode, windowTitle(), {},
                     QStringLiteral("Login"));
}
