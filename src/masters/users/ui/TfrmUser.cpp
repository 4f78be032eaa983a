/*
 * The window for the user master. It builds a group filter bar for the browse page and a
 * designer-made edit page, and hands the record rules to a UserRules object made from the host's
 * session. Changes to the current record, to the table state, and to the commission type or link
 * kind all go to recordShown, which refreshes the password box, the schema link and the link
 * buttons. The link-kind picker is refreshed on its own after each post and on show. Navigator
 * commands go through runWindowCommand, and the buttons open dialogs or start the time-attendance
 * program.
 */
#include "masters/users/ui/TfrmUser.h"

#include "columns/MAS_USER.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "data/DatabaseConnection.h"
#include "data/master/PictureFile.h"
#include "data/ui/CodeListModel.h"
#include "data/ui/FieldMapper.h"
#include "data/ui/FileWindowHost.h"
#include "data/ui/LookupComboBox.h"
#include "data/ui/UserFileDialog.h"
#include "masters/users/UserLinks.h"
#include "masters/users/UserMasters.h"
#include "masters/users/ui/ChoiceList.h"
#include "masters/users/ui/EditPicture.h"
#include "masters/users/ui/TDLDlgUserLink.h"
#include "masters/users/ui/TdlgSpCommissionSchema.h"
#include "masters/users/ui/TdlgUserFilter.h"
#include "masters/users/ui/TdlgUserLinkDetail.h"
#include "shell/ShellSettings.h"
#include "shell/StoredPassword.h"
#include "ui_UserEditPage.h"

#include <QCheckBox>
#include <QDir>
#include <QHBoxLayout>
#include <QProcess>
#include <QPushButton>

namespace {

using Command = FileNavigator::Command;

// The program is looked up in the host's program folder, and a missing file is reported with its
// full path.
const QString kTimeAttendanceProgram = QStringLiteral("Curlew.exe");

// How the installation keeps passwords: Register.ini [SECURITY] PASSWORD_FORM.
PasswordForm passwordFormOf(const FileWindowHost &host) {
    // Register.ini is read from the host's program folder each time a session is built.
    const IniFile registerIni(QDir(host.programFolder()).filePath(QStringLiteral("Register.ini")));
    return ShellSettings::read(registerIni).passwordForm;
}

// The rights lambda captures host by reference, so each rights question asks the host at that
// moment and the host must outlive the rules. The encoder keeps the password form read here by
// value.
UserRules::Session sessionOf(FileWindowHost &host) {
    const PasswordForm form = passwordFormOf(host);
    return {host.userCode(), [&host](const QString &code) { return host.hasRight(code); },
            [form](const QString &typed) { return StoredPassword::encode(typed, form); },
            host.isServiceSession()};
}

} // namespace

TfrmUser::TfrmUser(FileWindowHost &host, QWidget *parent)
    : TfrmFileMain(UserMasters::user(), host, parent) {
    // The USER_FILESIZE key of Setup.ini gives the photo byte limit that the rules enforce.
    const IniFile setup(QDir(host.programFolder()).filePath(QStringLiteral("Setup.ini")));
    m_rules =
        std::make_unique<UserRules>(file(), host.runningConfig(), sessionOf(host),
                                    PictureFile::byteLimit(setup, QStringLiteral("USER_FILESIZE")));
    // Every connection of triggered to this window is dropped first, so runWindowCommand is the
    // window's only handler and no command runs twice.
    disconnect(&navigator(), &FileNavigator::triggered, this, nullptr);
    connect(&navigator(), &FileNavigator::triggered, this, &TfrmUser::runWindowCommand);
    setBrowseHeader(createFilterBar());
    setEditPage(createEditPage());
    connect(&table(), &Table::currentChanged, this, &TfrmUser::recordShown);
    connect(&table(), &Table::stateChanged, this, &TfrmUser::recordShown);
    // Of all field edits, only the commission type and the link kind change what recordShown
    // shows, so other edits cause no refresh.
    connect(&table(), &Table::fieldValueChanged, this, [this](const QString &field) {
        if (field == MAS_USER::M_COMMTYPE || field == MAS_USER::M_LINK)
            recordShown();
    });
    // recordShown skips the link-kind picker while editing, so the post hook is where an edited
    // record gets its picker state back.
    table().onPosted([this](Table &) { updateLinkState(); }, this);
    // This brings the edit page into step with the first record before any table signal arrives.
    recordShown();
}

TfrmUser::~TfrmUser() = default;

void TfrmUser::showEvent(QShowEvent *event) {
    TfrmFileMain::showEvent(event);
    updateLinkState();
}

// --- browse page: the filter bar ------------------------------------------------------------

QWidget *TfrmUser::createFilterBar() {
    auto *bar = new QWidget;
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(2, 2, 2, 4);
    m_filterBox = new QCheckBox(QStringLiteral("Filter By User Group"));
    m_filterList =
        new CodeListModel(file().connection().database(), QStringLiteral("MAS_USERGROUP"), bar);
    m_filterList->fill(CodeList::Order::ByCode);
    m_filterPicker = new LookupComboBox;
    m_filterPicker->setModel(m_filterList);
    m_filterPicker->setListColumns(
        {CodeListModel::Code, CodeListModel::Description, CodeListModel::OtherDescription});
    m_filterPicker->setMinimumContentsLength(8);
    // No group is preselected, so the filter takes a group only once the user picks one.
    m_filterPicker->setCurrentIndex(-1);
    // The list is refilled before each drop-down so that groups added elsewhere appear. The chosen
    // code is kept by value and its row looked up again, because a refill can shift rows: "B" at
    // row 1 moves to row 2 once a group "A0" sorts ahead of it.
    connect(m_filterPicker, &LookupComboBox::aboutToShowPopup, this, [this] {
        const QString code = m_filterList->codeAt(m_filterPicker->currentIndex());
        m_filterList->fill(CodeList::Order::ByCode);
        m_filterPicker->setCurrentIndex(m_filterList->rowOf(code));
    });
    // Ticking the box and picking a group both re-apply the filter with the box state and the
    // picked code together.
    connect(m_filterBox, &QCheckBox::toggled, this, &TfrmUser::filterChanged);
    connect(m_filterPicker, &QComboBox::activated, this, &TfrmUser::filterChanged);
    layout->addWidget(m_filterBox);
    layout->addWidget(m_filterPicker);
    layout->addStretch();
    return bar;
}

void TfrmUser::filterChanged() {
    m_rules->setGroupFilter(m_filterBox->isChecked(),
                            m_filterList->codeAt(m_filterPicker->currentIndex()));
    // The group the filter fixes has nothing left to choose on the Edit page.
    for (QWidget *picker : mapper().widgetsFor(MAS_USER::M_USERGROUP))
        picker->setEnabled(!m_rules->filtersGroup() && !file().isReadOnly());
}

// --- edit page ------------------------------------------------------------------------------

QWidget *TfrmUser::createEditPage() {
    auto *page = new QWidget;
    m_form = std::make_unique<Ui::UserEditPage>();
    m_form->setupUi(page);
    // setChoices pairs a stored code with its shown text, so "M" is stored and "Male" is shown.
    setChoices(m_form->sex, {{QStringLiteral("M"), QStringLiteral("Male")},
                             {QStringLiteral("F"), QStringLiteral("Female")}});
    setChoices(m_form->drawer, {{QStringLiteral("N"), QStringLiteral("None")},
                                {QStringLiteral("1"), QStringLiteral("Drawer 1")},
                                {QStringLiteral("2"), QStringLiteral("Drawer 2")},
                                {QStringLiteral("3"), QStringLiteral("Drawer 3")},
                                {QStringLiteral("4"), QStringLiteral("Drawer 4")}});
    setChoices(m_form->commissionType, {{QStringLiteral("N"), QStringLiteral("None")},
                                        {QStringLiteral("F"), QStringLiteral("Fixed Rate")},
                                        {QStringLiteral("I"), QStringLiteral("Inventory Rate")},
                                        {QStringLiteral("S"), QStringLiteral("Schema Rate")}});
    // A link kind is stored as its position in kindNames, from "0". Kind 0 means no link: the link
    // button stays disabled for it and editLinks does nothing.
    QList<QPair<QString, QString>> kinds;
    for (int kind = 0; kind < UserLinks::kindNames().size(); ++kind)
        kinds.append({QString::number(kind), UserLinks::kindNames().at(kind)});
    setChoices(m_form->linkKind, kinds);
    m_form->commission->setProperty("picture", editPicture(host().runningConfig().pictures.rate));
    // The password box is 22 average characters wide.
    m_form->password->setFixedWidth(m_form->password->fontMetrics().averageCharWidth() * 22);

    // A read-only file makes the password box read-only and disables both photo buttons.
    const bool writable = !file().isReadOnly();
    m_form->password->setReadOnly(!writable);
    m_form->photoLoad->setEnabled(writable);
    m_form->photoClear->setEnabled(writable);
    connect(m_form->password, &QLineEdit::textEdited, this, &TfrmUser::passwordTyped);
    connect(m_form->linkCodes, &QPushButton::clicked, this, &TfrmUser::editLinks);
    connect(m_form->linkDetails, &QPushButton::clicked, this, [this] {
        TdlgUserLinkDetail details(this);
        details.exec();
    });
    connect(m_form->timeAttendance, &QPushButton::clicked, this, &TfrmUser::startTimeAttendance);
    connect(m_form->schemaLink, &QLabel::linkActivated, this, &TfrmUser::editCommissionSchemas);
    // Any activated link, whatever its href, opens the schema dialog.
    m_form->schemaLink->setText(QStringLiteral("<a href=\"schema\">Schema Link</a>"));
    m_form->schemaLink->setCursor(Qt::PointingHandCursor);
    connect(m_form->photoLoad, &QPushButton::clicked, this, &TfrmUser::loadPhoto);
    connect(m_form->photoClear, &QPushButton::clicked, this, [this] { m_rules->clearPhoto(); });
    return page;
}

void TfrmUser::passwordTyped(const QString &text) {
    const QString upper = text.toUpper();
    // Typed passwords are forced to upper case. setText moves the cursor to the end, so it is put
    // back: typing "a" at position 2 of "AB" gives "ABA" with the cursor at 3. setText does not
    // emit textEdited, so this does not run again.
    if (upper != text) {
        const int cursor = m_form->password->cursorPosition();
        m_form->password->setText(upper);
        m_form->password->setCursorPosition(cursor);
    }
    m_rules->setTypedPassword(upper);
}

void TfrmUser::recordShown() {
    // The stored password is never shown; the box holds only what is being typed.
    if (!m_rules->hasTypedPassword())
        m_form->password->clear();
    const bool schema = m_rules->showsSchemaLink();
    m_form->schemaLink->setVisible(schema);
    m_form->schemaCode->setVisible(schema);
    // The link-codes button works only for a record whose link kind is not 0.
    m_form->linkCodes->setEnabled(table().value(MAS_USER::M_LINK).toInt() != 0);
    // While editing, the link-kind picker keeps its state until the post hook refreshes it.
    if (!table().isEditing())
        updateLinkState();
}

void TfrmUser::updateLinkState() {
    // The picker is enabled only when the file is writable and the rules allow the kind to change.
    m_form->linkKind->setEnabled(!file().isReadOnly() && m_rules->linkKindChangeable());
}

// --- buttons --------------------------------------------------------------------------------

void TfrmUser::editLinks() {
    // Unsaved edits are posted first, so the dialog works on the saved user. A refused post opens
    // nothing.
    if (table().isEditing() && !table().post())
        return;
    const int kind = table().value(MAS_USER::M_LINK).toInt();
    if (kind == 0 || table().isEmpty())
        return;
    // The dialog may write with the change right or in a service session.
    const bool writable = host().hasRight(MasterFile::kChangeRight) || host().isServiceSession();
    TDLDlgUserLink dialog(table().text(MAS_USER::M_CODE), kind, writable, host(), this);
    dialog.exec();
    // The links may have changed in the dialog, so the link-kind picker is checked again.
    updateLinkState();
}

void TfrmUser::startTimeAttendance() {
    const QString program = QDir(host().programFolder()).filePath(kTimeAttendanceProgram);
    if (!QFile::exists(program)) {
        host().messages().error(QStringLiteral("Error : File Not found\n\r") + program);
        return;
    }
    // The program runs on its own with the "-#C" argument, and this window does not wait for it.
    QProcess::startDetached(program, {QStringLiteral("-#C")});
}

void TfrmUser::editCommissionSchemas() {
    // The same write rule as for links applies: the change right or a service session.
    TdlgSpCommissionSchema dialog(
        host().hasRight(MasterFile::kChangeRight) || host().isServiceSession(), host(), this);
    // The schema picker reads its list again whenever it drops down.
    dialog.exec();
}

void TfrmUser::loadPhoto() {
    // A cancelled dialog returns an empty path, and the photo is left as it was.
    const QString path = UserFileDialog::openFile(
        this, QStringLiteral("Open"), QStringLiteral("Picture"), QStringLiteral("Bitmaps (*.bmp)"));
    if (!path.isEmpty())
        m_rules->loadPhoto(path);
}

void TfrmUser::runWindowCommand(Command command) {
    // Only Print is replaced, by the user filter dialog. Every other command goes to the base
    // handling.
    if (command != Command::Print) {
        runCommand(command);
        return;
    }
    TdlgUserFilter choice(table(), host(), this);
    choice.exec();
}
