/*
 * Shows a modal dialog over the supplier window's terms table. The grid shows the terms, the form
 * below edits the current one, and a FileNavigator with most of its buttons hidden controls moving
 * and editing. Each navigator command goes to runCommand, which calls the table and then refreshes
 * the buttons; table state and record changes refresh them as well. The dialog logs an Activate
 * entry each time it is shown and a Close entry when it closes. Closing is blocked while a record
 * being inserted or edited must not be left.
 */
#include "masters/supplier/ui/TdlgTermsMain.h"

#include "columns/MAS_TERMS.h"
#include "core/ActivityLog.h"
#include "core/Messages.h"
#include "core/RunningConfig.h"
#include "data/master/MasterFile.h"
#include "data/table/Table.h"
#include "data/ui/BrowseGrid.h"
#include "data/ui/EnterAsTab.h"
#include "data/ui/FieldMapper.h"
#include "data/ui/FileWindowHost.h"
#include "data/ui/ShortcutPriority.h"
#include "data/ui/TfrmFileMain.h"
#include "masters/supplier/SupplierRules.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using Command = FileNavigator::Command;

// The dialog's navigator moves, edits and refreshes; a window's other commands stay hidden.
const QList<Command> kRecordCommands{Command::First,  Command::Prior,  Command::Next, Command::Last,
                                     Command::Insert, Command::Delete, Command::Edit, Command::Post,
                                     Command::Cancel, Command::Refresh};

// Bookmarks, search, copy, paste, print and close belong to full windows; the dialog has its own
// Close button.
const QList<Command> kHiddenButtons{
    Command::SaveBookmark, Command::RestoreBookmark, Command::Search, Command::Copy,
    Command::Paste,        Command::Print,           Command::Close};

// Sets a line edit's width for a given number of average characters. For example, with a 7-pixel
// average and 20 characters the width is 7 × 22 + 8 = 162 pixels; the two extra characters and the
// 8 pixels leave room for the frame.
QLineEdit *sizedEdit(int characters) {
    auto *edit = new QLineEdit;
    edit->setFixedWidth(edit->fontMetrics().averageCharWidth() * (characters + 2) + 8);
    return edit;
}

} // namespace

TdlgTermsMain::TdlgTermsMain(Table &terms, FileWindowHost &host, QWidget *parent)
    : QDialog(parent), m_terms(terms), m_host(host), m_navigator(new FileNavigator(this)),
      m_mapper(new FieldMapper(terms, this)) {
    setWindowTitle(SupplierRules::kTermsCaption);
    // The record commands' actions are collected so they can be added to the dialog as well; their
    // shortcuts then work while focus is in the form.
    QList<QAction *> recordActions;
    for (Command command : kRecordCommands)
        recordActions.append(m_navigator->action(command));
    for (Command command : kHiddenButtons)
        m_navigator->button(command)->hide();

    // The grid shows all four term fields, and only the code and description columns can be
    // sorted.
    auto *grid =
        new BrowseGrid(terms,
                       {{MAS_TERMS::M_CODE, QStringLiteral("Code"), 20, {}, false},
                        {MAS_TERMS::M_DESC, QStringLiteral("Description"), 40, {}, false},
                        {MAS_TERMS::M_ODESC, QStringLiteral("Other Description"), 40, {}, false},
                        {MAS_TERMS::M_DAY, QStringLiteral("Terms Days"), 10, {}, false}},
                       {MAS_TERMS::M_CODE, MAS_TERMS::M_DESC}, this);
    // A header click re-orders the table itself, so the form and the navigator follow the new
    // order.
    connect(grid, &BrowseGrid::sortRequested, this,
            [this](const QString &field) { m_terms.setOrder({field}); });

    auto *fields = new QWidget;
    auto *form = new QFormLayout(fields);
    QLineEdit *code = sizedEdit(20);
    QLineEdit *description = sizedEdit(40);
    QLineEdit *otherDescription = sizedEdit(40);
    QLineEdit *days = sizedEdit(6);
    m_mapper->bindText(code, MAS_TERMS::M_CODE);
    m_mapper->bindText(description, MAS_TERMS::M_DESC);
    m_mapper->bindText(otherDescription, MAS_TERMS::M_ODESC);
    // The days are shown with the "##0" picture.
    m_mapper->bindNumber(days, MAS_TERMS::M_DAY, QStringLiteral("##0"));
    form->addRow(QStringLiteral("Code"), code);
    form->addRow(QStringLiteral("Description"), description);
    form->addRow(QStringLiteral("Other Description"), otherDescription);
    form->addRow(QStringLiteral("Terms Days"), days);

    m_close = new QPushButton(QStringLiteral("&Close"));
    // Close goes through reject, and reject goes through done, so the unsaved-record check runs
    // for this button and for Esc alike.
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_close);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grid, 1);
    layout->addWidget(m_navigator);
    layout->addWidget(fields);
    layout->addLayout(buttons);
    addActions(recordActions);
    // The form's own keys are given priority over the dialog's action shortcuts while editing.
    ShortcutPriority::install(fields, this);
    // Enter moves to the next field only when the running configuration's enterToTab is "T".
    if (host.runningConfig().general.enterToTab == QLatin1String("T"))
        EnterAsTab::install(fields);

    connect(m_navigator, &FileNavigator::triggered, this, &TdlgTermsMain::runCommand);
    connect(&terms, &Table::stateChanged, this, &TdlgTermsMain::updateCommands);
    connect(&terms, &Table::currentChanged, this, &TdlgTermsMain::updateCommands);
    // The buttons are set once at the start, so they match the table before the user's first
    // command.
    updateCommands();
    // The size is large enough to show the whole width of the grid.
    resize(880, 520); // the whole grid
}

void TdlgTermsMain::runCommand(Command command) {
    switch (command) {
    case Command::First:
        m_terms.first();
        break;
    case Command::Prior:
        m_terms.prior();
        break;
    case Command::Next:
        m_terms.next();
        break;
    case Command::Last:
        m_terms.last();
        break;
    case Command::Insert:
    case Command::Edit:
        // The cursor goes to the code field only when the table really entered insert or edit
        // mode.
        if (command == Command::Insert ? m_terms.insert() : m_terms.edit())
            m_mapper->widgetFor(MAS_TERMS::M_CODE)->setFocus();
        break;
    case Command::Delete:
        // Deleting needs a current term and the user's confirmation. A failed remove shows an
        // error only when it carries an error kind, so a delete refused by a check, with kind
        // None, stays silent.
        if (!m_terms.isEmpty() && m_host.messages().confirm(MasterFile::kDeleteQuestion) &&
            !m_terms.remove() && m_terms.lastErrorKind() != DbErrorKind::None)
            m_host.messages().error(m_terms.lastErrorText());
        break;
    case Command::Post:
        // Post failures are reported by the terms table's own post-error handler, which
        // SupplierRules installs.
        m_terms.post();
        break;
    case Command::Cancel:
        m_terms.cancel();
        break;
    case Command::Refresh:
        m_terms.refresh();
        break;
    default:
        // The hidden commands never reach this point from the visible buttons.
        break; // not offered here
    }
    // The buttons are refreshed after every command, even when the table signalled nothing.
    updateCommands();
}

void TdlgTermsMain::updateCommands() {
    // The navigator enables each button from the table's current state and record.
    m_navigator->followRecordState(m_terms);
}

void TdlgTermsMain::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // Activate is logged each time the dialog is shown, not only when it is built.
    logWindow(QStringLiteral("Activate"));
}

// A term being inserted or edited is never dropped unasked.
void TdlgTermsMain::done(int result) {
    // If the user chooses to stay on the record, returning here leaves the dialog open, and
    // nothing is logged or closed.
    if (!TfrmFileMain::mayLeaveRecord(m_terms, m_host.messages()))
        return;
    logWindow(QStringLiteral("Close"));
    QDialog::done(result);
}

void TdlgTermsMain::logWindow(const QString &action) const {
    // Window entries carry the window title as the caption and no record code.
    writeActivityLog(ActivityLog::kWindow, m_host.userCode(), windowTitle(), QString(), action);
}
