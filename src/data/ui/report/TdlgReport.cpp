/*
 * Lets the user choose a report layout for one listing document, manage layout names, and then
 * preview, print or open the layout in the designer. The constructor builds the widgets, freezes
 * the master's display, installs the built-in layouts and selects the default one. setNaming
 * switches between picking from the list and typing a name, and Save then adds or renames through
 * m_layouts and refills the list. run loads the chosen layout from its JSON file and, with the
 * master's rows and the settings' values, shows, prints or designs it. The master stays frozen
 * from construction until done or destruction, and releaseMaster releases it only once.
 */
#include "data/ui/report/TdlgReport.h"

#include <QScreen>

#include "core/ActivityLog.h"
#include "core/Messages.h"
#include "data/report/ListingMaster.h"
#include "data/report/ListingRights.h"
#include "data/report/ReportDocument.h"
#include "data/report/ReportLayoutJson.h"
#include "data/ui/report/ReportPrinting.h"
#include "data/ui/report/TfrmReportDesigner.h"
#include "data/ui/report/TfrmReportPreview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Maximised, and sized to the screen as well: without a window manager nothing else would.
void showFullScreenSized(QDialog &dialog) {
    // The geometry is set only when the dialog reports a screen, and it is set before maximising
    // so the window still fills the available area if maximising does nothing.
    if (const QScreen *screen = dialog.screen())
        dialog.setGeometry(screen->availableGeometry());
    dialog.showMaximized();
}

const QString dialogCaption = QStringLiteral("Listing");

QPushButton *makeButton(const QString &name, const QString &text, const QString &hint,
                        QWidget *parent) {
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setToolTip(hint);
    // Without auto-default, a focused button does not take over Enter; only the button setNaming
    // marks as default answers it.
    button->setAutoDefault(false);
    return button;
}

} // namespace

TdlgReport::TdlgReport(const ListingDocument &document, ListingMaster &master,
                       const ListingSettings &settings, const ListingUser &user, Messages &messages,
                       QWidget *parent)
    : QDialog(parent), m_document(document), m_master(master), m_settings(settings), m_user(user),
      m_messages(messages), m_layouts(settings, document),
      m_mayDesign(user.hasRight && user.hasRight(ListingRights::kDesign)) {
    setWindowTitle(dialogCaption);
    setModal(true);

    auto *documentBox = new QGroupBox(QStringLiteral("Document Type"), this);
    m_documentChoice = new QComboBox(documentBox);
    m_documentChoice->setObjectName(QStringLiteral("cmbDocument"));
    m_layoutList = new QComboBox(documentBox);
    m_layoutList->setObjectName(QStringLiteral("cmbLayout"));
    m_layoutName = new QLineEdit(documentBox);
    m_layoutName->setObjectName(QStringLiteral("edtLayoutName"));
    // Hidden from the start; setNaming below keeps the list and this edit mutually exclusive.
    m_layoutName->setVisible(false);
    m_new = makeButton(QStringLiteral("bbtnNew"), QStringLiteral("New"),
                       QStringLiteral("Add a new report layout"), documentBox);
    m_rename = makeButton(QStringLiteral("bbtnRename"), QStringLiteral("Rename"),
                          QStringLiteral("Rename the report layout"), documentBox);
    m_default = makeButton(QStringLiteral("bbtnDefault"), QStringLiteral("Default"),
                           QStringLiteral("Set the report layout as default"), documentBox);
    m_save = makeButton(QStringLiteral("bbtnSave"), QStringLiteral("Save"),
                        QStringLiteral("Save the report layout name"), documentBox);
    m_cancelName = makeButton(QStringLiteral("bbtnCancelName"), QStringLiteral("Cancel"),
                              QStringLiteral("Cancel the report layout name"), documentBox);
    m_designer = new QCheckBox(QStringLiteral("Report Designer"), this);
    m_designer->setObjectName(QStringLiteral("chkDesigner"));

    auto *layoutButtons = new QHBoxLayout;
    for (QPushButton *button : {m_new, m_rename, m_default, m_save, m_cancelName})
        layoutButtons->addWidget(button);
    auto *documentLayout = new QVBoxLayout(documentBox);
    documentLayout->addWidget(m_documentChoice);
    documentLayout->addWidget(m_layoutList);
    documentLayout->addWidget(m_layoutName);
    documentLayout->addLayout(layoutButtons);

    QPushButton *preview =
        makeButton(QStringLiteral("bbtnPreview"), QStringLiteral("Pre&view"), QString(), this);
    QPushButton *print =
        makeButton(QStringLiteral("bbtnPrint"), QStringLiteral("&Print"), QString(), this);
    QPushButton *close =
        makeButton(QStringLiteral("bbtnClose"), QStringLiteral("&Cancel"), QString(), this);
    // Kept as a member so setNaming can make Preview the default button when no name is being
    // typed.
    m_preview = preview;
    auto *runButtons = new QHBoxLayout;
    runButtons->addWidget(m_designer);
    runButtons->addStretch();
    runButtons->addWidget(preview);
    runButtons->addWidget(print);
    runButtons->addWidget(close);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(documentBox);
    layout->addLayout(runButtons);

    connect(m_new, &QPushButton::clicked, this, &TdlgReport::bbtnNewClick);
    connect(m_rename, &QPushButton::clicked, this, &TdlgReport::bbtnRenameClick);
    connect(m_default, &QPushButton::clicked, this, &TdlgReport::bbtnDefaultClick);
    connect(m_save, &QPushButton::clicked, this, &TdlgReport::bbtnSaveClick);
    connect(m_cancelName, &QPushButton::clicked, this, &TdlgReport::bbtnCancelNameClick);
    connect(m_designer, &QCheckBox::clicked, this, &TdlgReport::chkDesignerClick);
    connect(preview, &QPushButton::clicked, this, &TdlgReport::bbtnPreviewClick);
    connect(print, &QPushButton::clicked, this, &TdlgReport::bbtnPrintClick);
    // Cancel rejects, which runs through done and so logs the close and releases the master.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    // Opening.
    m_master.freezeDisplay();
    // This flag pairs with the freeze above, so releaseMaster knows there is exactly one release
    // owed.
    m_masterFrozen = true;
    m_layouts.installBuiltIn(m_messages);
    m_documentChoice->addItem(m_document.name);
    m_documentChoice->setCurrentIndex(0);
    // Called before the list is filled, so the name edit is hidden and New and Rename follow the
    // design right from the start.
    setNaming(Naming::None);
    m_designer->setEnabled(m_mayDesign);
    // Any out-of-range default index is clamped inside fillLayouts.
    fillLayouts(m_layouts.defaultIndex());
    writeActivityLog(ActivityLog::kWindow, m_user.userCode, dialogCaption, QString(),
                     QStringLiteral("Activate"));
}

TdlgReport::~TdlgReport() {
    // Covers a dialog destroyed without done; after done this is a no-op because the flag is
    // already cleared.
    releaseMaster();
}

void TdlgReport::releaseMaster() {
    if (!m_masterFrozen)
        return;
    // The flag is cleared before releasing, so repeated calls never release twice.
    m_masterFrozen = false;
    m_master.releaseDisplay();
}

void TdlgReport::done(int result) {
    // Logs Close only while still frozen, which is only on the first call to done.
    if (m_masterFrozen)
        writeActivityLog(ActivityLog::kWindow, m_user.userCode, dialogCaption, QString(),
                         QStringLiteral("Close"));
    releaseMaster();
    QDialog::done(result);
}

void TdlgReport::fillLayouts(int selected) {
    m_layoutList->clear();
    m_layoutList->addItems(m_layouts.names());
    // Keeps the selection in range: with three names, a request for 5 selects 2 and a request for
    // -1 selects 0.
    m_layoutList->setCurrentIndex(qBound(0, selected, m_layoutList->count() - 1));
}

void TdlgReport::setNaming(Naming naming) {
    m_naming = naming;
    const bool typing = naming != Naming::None;
    m_layoutList->setVisible(!typing);
    m_layoutName->setVisible(typing);
    m_save->setEnabled(typing);
    m_cancelName->setEnabled(typing);
    // New and Rename need the design right, while Default is open to every user who is not typing.
    m_new->setEnabled(!typing && m_mayDesign);
    m_rename->setEnabled(!typing && m_mayDesign);
    m_default->setEnabled(!typing);
    // Enter saves the name being typed; otherwise it previews.
    m_save->setDefault(typing);
    m_preview->setDefault(!typing);
    if (typing)
        m_layoutName->setFocus();
}

void TdlgReport::bbtnNewClick() {
    m_layoutName->clear();
    setNaming(Naming::New);
}

void TdlgReport::bbtnRenameClick() {
    // If m_layouts refuses to rename the current layout, the dialog stays in list mode.
    if (!m_layouts.mayRename(m_layoutList->currentIndex(), m_messages))
        return;
    // The edit starts with the current name so a rename only changes what is needed.
    m_layoutName->setText(m_layoutList->currentText());
    setNaming(Naming::Rename);
}

void TdlgReport::bbtnDefaultClick() {
    m_layouts.makeDefault(m_layoutList->currentIndex(), m_messages);
}

void TdlgReport::bbtnSaveClick() {
    const QString name = m_layoutName->text().trimmed();
    // The trimmed name is checked, and focus goes back to the edit so the user can correct it
    // without leaving naming mode.
    if (!ListingLayouts::acceptsName(name, m_messages)) {
        m_layoutName->setFocus();
        return;
    }
    if (m_naming == Naming::New) {
        const int added = m_layouts.add(name, m_messages);
        setNaming(Naming::None);
        // A non-negative result selects the last name: with three layouts, adding one gives four
        // names and index 3. On failure the previous selection is kept.
        fillLayouts(added >= 0 ? static_cast<int>(m_layouts.names().size()) - 1
                               : m_layoutList->currentIndex());
    } else {
        const int index = m_layoutList->currentIndex();
        // The rename result is not checked; the list is refilled either way, keeping the same
        // index selected.
        m_layouts.rename(index, name, m_messages);
        setNaming(Naming::None);
        fillLayouts(index);
    }
}

void TdlgReport::bbtnCancelNameClick() {
    // Discards the typed name and returns to the list.
    m_layoutName->clear();
    setNaming(Naming::None);
}

void TdlgReport::chkDesignerClick(bool checked) {
    // Only logs the tick; the checkbox itself is read later when run is called.
    writeActivityLog(ActivityLog::kRecord, m_user.userCode, m_document.name,
                     checked ? QStringLiteral("Tick") : QStringLiteral("Un-Tick"),
                     QStringLiteral("Design"));
}

void TdlgReport::bbtnPreviewClick() {
    run(Output::Screen);
}

void TdlgReport::bbtnPrintClick() {
    run(Output::Printer);
}

void TdlgReport::run(Output output) {
    writeActivityLog(ActivityLog::kRecord, m_user.userCode, m_document.name, QString(),
                     output == Output::Screen ? QStringLiteral("Preview")
                                              : QStringLiteral("Print"));
    // If the list has no current item its index is -1, so qMax falls back to the first layout.
    const QString file = m_layouts.filePath(qMax(0, m_layoutList->currentIndex()));
    ReportLayout layout;
    QString errorText;
    // A layout that fails to load is reported and nothing is shown or printed.
    if (!ReportLayoutJson::load(file, &layout, &errorText)) {
        m_messages.error(errorText);
        return;
    }
    const ReportValues values = m_settings.reportValues(m_user.userTitle, m_master);

    // When ticked, the designer replaces both preview and print, and users without the design
    // right only get a message.
    if (m_designer->isChecked()) {
        if (m_mayDesign)
            openDesigner(layout, file, values);
        else
            m_messages.information(QStringLiteral(
                "Access Denied !\r\nUser was not allow to entry this section (LEVEL)."));
        return;
    }

    // Rows are fetched for this particular layout, and rows.rows is dereferenced, so it must point
    // to a row set.
    const ListingRowSet rows = m_master.listingRowsFor(layout);
    ReportDocument report(layout, *rows.rows, values);
    report.setChildRows(rows.children);
    report.setCachePages(m_settings.cachePages);
    ReportOutcome outcome;
    // Only the print branch assigns outcome; the preview leaves it as it was constructed, so the
    // error check below concerns printing.
    if (output == Output::Screen) {
        // The first page shows at once; the preview counts the pages while it is open.
        TfrmReportPreview preview(report, m_settings.defaultPrinter, m_messages, m_master.caption(),
                                  this);
        // Sized to the screen before exec so the modal preview opens at full size.
        showFullScreenSized(preview);
        preview.exec();
    } else {
        outcome = printReport(report, m_settings.defaultPrinter, this);
    }
    if (outcome.status == ReportOutcome::Status::Failed)
        m_messages.error(outcome.errorText);
}

void TdlgReport::openDesigner(const ReportLayout &layout, const QString &file,
                              const ReportValues &values) {
    // The designer gets its own row fetch, plus the file path so it knows where the layout came
    // from.
    const ListingRowSet rows = m_master.listingRowsFor(layout);
    TfrmReportDesigner designer(layout, file, *rows.rows, values, m_messages, this, rows.children);
    showFullScreenSized(designer);
    designer.exec();
}
