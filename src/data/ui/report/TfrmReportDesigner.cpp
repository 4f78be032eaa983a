/*
 * Edits a report layout held in a ReportDesignModel, with a canvas of bands and items, a property
 * panel for the selection, and a preview that paginates the edited layout on the given rows after
 * a short pause. The constructor opens the row source and each child source once, only to collect
 * field and source names, then builds the widgets. Every model change goes through modelChanged,
 * which updates undo, redo and the modified mark and restarts the preview timer. Toolbar actions
 * add items or bands to the model and select the new entry. Closing offers to save a modified
 * layout, and a failed save keeps the window open.
 */
#include "data/ui/report/TfrmReportDesigner.h"

#include "core/Messages.h"
#include "core/Progress.h"
#include "data/report/ReportDocument.h"
#include "data/report/ReportLayoutJson.h"
#include "data/report/ReportRowSource.h"
#include "data/ui/UserFileDialog.h"
#include "data/ui/report/ReportDesignCanvas.h"
#include "data/ui/report/ReportPageView.h"
#include "data/ui/report/ReportPropertyPanel.h"

#include <QBuffer>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Each change restarts the single-shot timer, so a burst of edits or page steps inside this pause
// paginates only once.
constexpr int kPreviewDelayMilliseconds = 400;

// What a new item looks like before the user shapes it.
ReportItem newItem(ReportItemKind kind, const QString &firstField) {
    ReportItem item;
    item.kind = kind;
    // Every kind starts at the band's top-left corner; a Line gets zero height, so it starts flat.
    switch (kind) {
    case ReportItemKind::Text:
        item.text = QStringLiteral("Text");
        item.rect = QRectF(0, 0, 30, 5);
        break;
    case ReportItemKind::Field:
        // The caller passes m_fields.value(0), which is an empty string when the listing offers no
        // fields.
        item.field = firstField;
        item.rect = QRectF(0, 0, 30, 5);
        break;
    case ReportItemKind::System:
        item.system = ReportSystemValue::PrintDateTime;
        item.rect = QRectF(0, 0, 50, 5);
        break;
    case ReportItemKind::Line:
        item.rect = QRectF(0, 0, 50, 0);
        break;
    case ReportItemKind::Rectangle:
        item.rect = QRectF(0, 0, 30, 10);
        break;
    case ReportItemKind::Picture:
        item.rect = QRectF(0, 0, 30, 15);
        break;
    }
    return item;
}

} // namespace

TfrmReportDesigner::TfrmReportDesigner(const ReportLayout &layout, const QString &file,
                                       ReportRowSource &rows, const ReportValues &values,
                                       Messages &messages, QWidget *parent,
                                       const QList<ReportChildRows> &children)
    : QDialog(parent), m_model(layout), m_file(file), m_rows(rows), m_children(children),
      m_values(values), m_messages(messages) {
    // Qt's "[*]" placeholder shows a mark in the title only while setWindowModified(true) is in
    // force.
    setWindowTitle(QStringLiteral("Report Designer - ") + QFileInfo(file).fileName() +
                   QStringLiteral("[*]"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    // The source is started only to read its field names and is finished whether or not start
    // succeeded; a failed start leaves the field list empty.
    if (m_rows.start()) {
        for (const ReportField &field : m_rows.fields())
            m_fields.append(field.name);
    }
    m_rows.finish();
    for (const ReportChildRows &child : std::as_const(m_children)) {
        m_sources.append(child.name);
        // Each child is started with one null key per key field, just to learn its columns; names
        // already collected are skipped so m_fields holds each name once.
        if (child.rows->startWith(QVariantList(child.keyFields.size()))) {
            for (const ReportField &field : child.rows->fields()) {
                if (!m_fields.contains(field.name))
                    m_fields.append(field.name);
            }
        }
        child.rows->finish();
    }

    auto *toolBar = new QToolBar(this);
    QAction *saveAction =
        toolBar->addAction(QStringLiteral("&Save"), this, &TfrmReportDesigner::tlbSaveClick);
    saveAction->setObjectName(QStringLiteral("tlbSave"));
    saveAction->setShortcut(QKeySequence::Save);
    m_undo = toolBar->addAction(QStringLiteral("&Undo"), &m_model, &ReportDesignModel::undo);
    m_undo->setObjectName(QStringLiteral("tlbUndo"));
    m_undo->setShortcut(QKeySequence::Undo);
    m_redo = toolBar->addAction(QStringLiteral("&Redo"), &m_model, &ReportDesignModel::redo);
    m_redo->setObjectName(QStringLiteral("tlbRedo"));
    m_redo->setShortcut(QKeySequence::Redo);
    toolBar->addSeparator();
    const std::pair<ReportItemKind, const char *> itemKinds[] = {
        {ReportItemKind::Text, "Text"},           {ReportItemKind::Field, "Data Field"},
        {ReportItemKind::System, "System Value"}, {ReportItemKind::Line, "Line"},
        {ReportItemKind::Rectangle, "Rectangle"}, {ReportItemKind::Picture, "Picture"}};
    for (const auto &[kind, caption] : itemKinds) {
        QAction *action = toolBar->addAction(QStringLiteral("+ ") + QString::fromLatin1(caption),
                                             this, [this, kind = kind] { addItem(kind); });
        action->setToolTip(QStringLiteral("Add a %1 to the selected band").arg(caption));
    }
    auto *bandButton = new QToolButton(toolBar);
    bandButton->setText(QStringLiteral("+ Band"));
    bandButton->setPopupMode(QToolButton::InstantPopup);
    // The menu is built once; whether each entry is enabled is decided again each time the menu
    // opens.
    bandButton->setMenu(bandMenu());
    toolBar->addWidget(bandButton);
    m_delete =
        toolBar->addAction(QStringLiteral("&Delete"), this, &TfrmReportDesigner::tlbDeleteClick);
    m_delete->setObjectName(QStringLiteral("tlbDelete"));
    m_delete->setShortcut(QKeySequence::Delete);
    toolBar->addSeparator();
    auto *zoom = new QComboBox(toolBar);
    zoom->setObjectName(QStringLiteral("cmbZoom"));
    for (int percent : {50, 75, 100, 125, 150, 200})
        zoom->addItem(QStringLiteral("%1%").arg(percent), percent / 100.0);
    // The starting choice is made before the connection below, so it does not call setZoom.
    zoom->setCurrentIndex(zoom->findData(1.0));
    toolBar->addWidget(zoom);
    toolBar->addSeparator();
    toolBar->addAction(QStringLiteral("&Close"), this, &QDialog::accept);

    m_canvas = new ReportDesignCanvas(m_model);
    connect(zoom, &QComboBox::currentIndexChanged, this,
            [this, zoom] { m_canvas->setZoom(zoom->currentData().toDouble()); });
    auto *canvasScroll = new QScrollArea;
    canvasScroll->setWidget(m_canvas);
    canvasScroll->setBackgroundRole(QPalette::Dark);

    m_properties = new ReportPropertyPanel(m_model, m_fields, nullptr, m_sources);
    auto *propertyScroll = new QScrollArea;
    propertyScroll->setWidget(m_properties);
    propertyScroll->setWidgetResizable(true);

    auto *previewBox = new QWidget;
    auto *previewBar = new QHBoxLayout;
    m_previewPage = new QSpinBox(previewBox);
    m_previewPage->setObjectName(QStringLiteral("spnPreviewPage"));
    // Pages are numbered from 1; the maximum is set by refreshPreview once a pagination succeeds.
    m_previewPage->setMinimum(1);
    m_previewStatus = new QLabel(previewBox);
    m_previewStatus->setObjectName(QStringLiteral("lblPreviewStatus"));
    previewBar->addWidget(new QLabel(QStringLiteral("Preview page"), previewBox));
    previewBar->addWidget(m_previewPage);
    previewBar->addWidget(m_previewStatus, 1);
    m_preview = new ReportPageView;
    m_previewScroll = new QScrollArea(previewBox);
    m_previewScroll->setWidget(m_preview);
    m_previewScroll->setWidgetResizable(true);
    auto *previewLayout = new QVBoxLayout(previewBox);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    previewLayout->addLayout(previewBar);
    previewLayout->addWidget(m_previewScroll);

    auto *side = new QSplitter(Qt::Vertical);
    side->addWidget(propertyScroll);
    side->addWidget(previewBox);
    // Extra height goes to the preview below the properties; the main splitter shares extra width
    // between canvas and side at 3 to 2.
    side->setStretchFactor(1, 1);
    auto *main = new QSplitter(Qt::Horizontal);
    main->addWidget(canvasScroll);
    main->addWidget(side);
    main->setStretchFactor(0, 3);
    main->setStretchFactor(1, 2);

    auto *layoutBox = new QVBoxLayout(this);
    layoutBox->setContentsMargins(0, 0, 0, 0);
    layoutBox->setSpacing(0);
    layoutBox->addWidget(toolBar);
    layoutBox->addWidget(main);

    m_previewTimer = new QTimer(this);
    m_previewTimer->setSingleShot(true);
    m_previewTimer->setInterval(kPreviewDelayMilliseconds);
    connect(m_previewTimer, &QTimer::timeout, this, &TfrmReportDesigner::refreshPreview);
    // Changing the preview page restarts the timer rather than repainting at once; qOverload<>
    // picks QTimer's argument-less start among its overloads.
    connect(m_previewPage, &QSpinBox::valueChanged, m_previewTimer, qOverload<>(&QTimer::start));
    connect(&m_model, &ReportDesignModel::changed, this, &TfrmReportDesigner::modelChanged);
    connect(m_canvas, &ReportDesignCanvas::selectionChanged, this,
            &TfrmReportDesigner::selectionChanged);
    // These calls set the buttons, title and panel for the starting model and selection, and
    // schedule the first preview.
    modelChanged();
    selectionChanged();
}

QMenu *TfrmReportDesigner::bandMenu() {
    auto *menu = new QMenu(this);
    for (ReportBandKind kind :
         {ReportBandKind::Title, ReportBandKind::PageHeader, ReportBandKind::ColumnHeader,
          ReportBandKind::GroupHeader, ReportBandKind::Detail, ReportBandKind::SubHeader,
          ReportBandKind::SubDetail, ReportBandKind::SubFooter, ReportBandKind::GroupFooter,
          ReportBandKind::Summary, ReportBandKind::PageFooter}) {
        QAction *action =
            menu->addAction(bandKindCaption(kind), this, [this, kind] { addBand(kind); });
        // Group bands repeat, one pair per group, and sub bands one set per source; every
        // other band prints once.
        const ReportBand probe{kind};
        const bool repeats = probe.isGroupBand() || probe.isSubBand();
        connect(menu, &QMenu::aboutToShow, action, [this, action, kind, repeats] {
            // Checked on every opening, so a once-only band that was removed or undone becomes
            // available again; bandIndex below zero means the layout lacks that band.
            action->setEnabled(repeats || m_model.layout().bandIndex(kind) < 0);
        });
    }
    return menu;
}

// Items go into the selected band or, with nothing selected, into the Detail band; -1 when neither
// exists.
int TfrmReportDesigner::targetBand() const {
    const int selected = m_canvas->selection().band;
    if (selected >= 0)
        return selected;
    return m_model.layout().bandIndex(ReportBandKind::Detail);
}

void TfrmReportDesigner::addItem(ReportItemKind kind) {
    const int band = targetBand();
    // With no target band nothing is added.
    if (band < 0)
        return;
    ReportItem item = newItem(kind, m_fields.value(0));
    if (kind == ReportItemKind::Picture) {
        const QString file =
            UserFileDialog::openFile(this, QStringLiteral("Picture"), QStringLiteral("Picture"),
                                     QStringLiteral("Pictures (*.png *.jpg *.jpeg *.bmp *.gif)"));
        const QImage image(file);
        // A cancelled dialog or an unreadable file gives a null image, and no item is added.
        if (image.isNull())
            return;
        QBuffer buffer(&item.image);
        buffer.open(QIODevice::WriteOnly);
        // The picture is stored in the item re-encoded as PNG, whatever format it was read from.
        image.save(&buffer, "PNG");
    }
    const int index = m_model.addItem(band, item);
    // Selecting the new item makes the property panel show it.
    m_canvas->select({band, index});
}

void TfrmReportDesigner::addBand(ReportBandKind kind) {
    ReportBand band;
    band.kind = kind;
    // A group band starts on the first field and a sub band on the first child source, or "DETAIL"
    // when the listing has no child sources.
    band.height = 6;
    if (band.isGroupBand())
        band.groupField = m_fields.value(0);
    if (band.isSubBand())
        band.source = m_sources.value(0, QStringLiteral("DETAIL"));
    // addBand returns the new band's index; item -1 selects the band itself.
    m_canvas->select({m_model.addBand(band), -1});
}

void TfrmReportDesigner::tlbDeleteClick() {
    const ReportDesignCanvas::Selection selection = m_canvas->selection();
    if (selection.band < 0)
        return;
    // The selection is moved before the removal, so the canvas never keeps indices of a removed
    // entry. Deleting item 3 of band 2 first selects band 2 alone, then removes the item; deleting
    // a band clears the selection.
    m_canvas->select({selection.item < 0 ? -1 : selection.band, -1});
    if (selection.item >= 0)
        m_model.removeItem(selection.band, selection.item);
    else
        m_model.removeBand(selection.band);
}

void TfrmReportDesigner::selectionChanged() {
    const ReportDesignCanvas::Selection selection = m_canvas->selection();
    m_properties->showSelection(selection.band, selection.item);
    m_delete->setEnabled(selection.band >= 0);
}

void TfrmReportDesigner::modelChanged() {
    m_undo->setEnabled(m_model.canUndo());
    m_redo->setEnabled(m_model.canRedo());
    setWindowModified(m_model.isModified());
    m_previewTimer->start();
}

void TfrmReportDesigner::refreshPreview() {
    // A fresh document is built from the current layout on each refresh, over the same rows,
    // values and child sources.
    ReportDocument report(m_model.layout(), m_rows, m_values);
    report.setChildRows(m_children);
    NullProgress quiet;
    const ReportOutcome outcome = report.paginate(quiet);
    QString errorText = outcome.errorText;
    std::optional<ReportPageContent> page;
    if (outcome.done()) {
        // Lowering the maximum can clamp the spin box's value; the blocker keeps that from
        // emitting valueChanged and restarting the timer.
        const QSignalBlocker blocker(m_previewPage);
        m_previewPage->setMaximum(qMax(1, report.pageCount()));
        page = report.page(m_previewPage->value(), &errorText);
    }
    // A failed pagination or page clears the preview and shows the error text in place of the page
    // count.
    if (!page) {
        m_previewStatus->setText(errorText);
        m_preview->setPage(QImage());
        return;
    }
    m_previewStatus->setText(
        QStringLiteral("of %1 (%2 rows)").arg(report.pageCount()).arg(report.rowCount()));
    // The page is fitted to the preview's width: viewport width less both desk margins and 8
    // pixels, divided by the paper width in inches, and never below 10 dots per inch. A 600-pixel
    // room and 210-millimetre paper (8.27 inches) give about 72.6.
    const double room = m_previewScroll->viewport()->width() - 2 * ReportPageView::kDeskMargin - 8;
    const double inches = m_model.layout().page.paperSize().width() / 25.4;
    m_preview->setPage(report.pageImage(*page, qMax(10.0, room / inches)));
}

bool TfrmReportDesigner::save() {
    QString errorText;
    // A failed save reports the error and leaves the model marked as modified.
    if (!ReportLayoutJson::save(m_model.layout(), m_file, &errorText)) {
        m_messages.error(errorText);
        return false;
    }
    m_model.markSaved();
    setWindowModified(false);
    return true;
}

void TfrmReportDesigner::tlbSaveClick() {
    save();
}

void TfrmReportDesigner::done(int result) {
    // The prompt appears only for a modified layout; declining closes without saving, and a failed
    // save returns without closing.
    if (m_model.isModified() &&
        m_messages.confirm(QStringLiteral("Report Layout Changed !\r\nSave the changes ?")) &&
        !save())
        return;
    QDialog::done(result);
}
