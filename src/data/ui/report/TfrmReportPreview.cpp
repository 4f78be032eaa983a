/*
 * Shows a ReportDocument one page at a time, rendering the current page as an image whose
 * resolution follows the zoom choice. A document not yet paginated has its first page drawn at
 * once, and counting is queued for after the constructor returns, with page number and the actions
 * in m_waitForCount disabled meanwhile. Counting runs on the window's thread with a progress that
 * processes events at each step, so a close during the count only sets a flag, and countPages
 * closes the window once pagination stops. Print and export pass the document to shared helpers,
 * and only failed outcomes are shown.
 */
#include "data/ui/report/TfrmReportPreview.h"

#include "core/Messages.h"
#include "core/Progress.h"
#include "data/report/ReportDocument.h"
#include "data/ui/report/ReportPageView.h"
#include "data/ui/report/ReportPrinting.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// percent is used only by Percent choices. The order of zoomChoices is relied on: dotsPerInch
// indexes it by the combo box's index, and resizeEvent treats indexes 0 and 1 as the fitted zooms.
struct ZoomChoice {
    const char *caption;
    TfrmReportPreview::Zoom zoom;
    int percent;
};

constexpr ZoomChoice zoomChoices[] = {
    {"Page Width", TfrmReportPreview::Zoom::PageWidth, 0},
    {"Whole Page", TfrmReportPreview::Zoom::WholePage, 0},
    {"50%", TfrmReportPreview::Zoom::Percent, 50},
    {"75%", TfrmReportPreview::Zoom::Percent, 75},
    {"100%", TfrmReportPreview::Zoom::Percent, 100},
    {"150%", TfrmReportPreview::Zoom::Percent, 150},
    {"200%", TfrmReportPreview::Zoom::Percent, 200},
};

} // namespace

TfrmReportPreview::TfrmReportPreview(ReportDocument &document, const QString &printerName,
                                     Messages &messages, const QString &caption, QWidget *parent)
    : QDialog(parent), m_document(document), m_printerName(printerName), m_messages(messages) {
    setWindowTitle(caption + QStringLiteral(" - Preview"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);

    auto *toolBar = new QToolBar(this);
    // slot may be a lambda or a member function pointer; the generic parameter passes either
    // through to QToolBar::addAction.
    auto addAction = [&](const QString &name, const QString &text, const QKeySequence &shortcut,
                         auto slot) {
        QAction *action = toolBar->addAction(text, this, slot);
        action->setObjectName(name);
        action->setShortcut(shortcut);
        return action;
    };
    m_waitForCount << addAction(QStringLiteral("tlbFirst"), QStringLiteral("First"),
                                QKeySequence(Qt::CTRL | Qt::Key_Home), [this] { showPage(1); })
                   << addAction(QStringLiteral("tlbPrior"), QStringLiteral("Prior"),
                                QKeySequence(Qt::Key_PageUp), [this] { showPage(m_page - 1); });
    m_pageNumber = new QSpinBox(toolBar);
    m_pageNumber->setObjectName(QStringLiteral("spnPage"));
    // The range is at least 1, so the spin box stays valid for a document with no pages yet.
    m_pageNumber->setRange(1, qMax(1, document.pageCount()));
    // Without keyboard tracking, a typed number is applied once on Enter or focus loss rather than
    // at each digit.
    m_pageNumber->setKeyboardTracking(false);
    toolBar->addWidget(m_pageNumber);
    m_pageCount = new QLabel(QStringLiteral(" of %1 ").arg(document.pageCount()), toolBar);
    m_pageCount->setObjectName(QStringLiteral("lblPageCount"));
    toolBar->addWidget(m_pageCount);
    m_waitForCount << addAction(QStringLiteral("tlbNext"), QStringLiteral("Next"),
                                QKeySequence(Qt::Key_PageDown), [this] { showPage(m_page + 1); })
                   << addAction(QStringLiteral("tlbLast"), QStringLiteral("Last"),
                                QKeySequence(Qt::CTRL | Qt::Key_End),
                                [this] { showPage(m_document.pageCount()); });
    toolBar->addSeparator();
    m_zoom = new QComboBox(toolBar);
    m_zoom->setObjectName(QStringLiteral("cmbZoom"));
    for (const ZoomChoice &choice : zoomChoices)
        m_zoom->addItem(QString::fromLatin1(choice.caption));
    toolBar->addWidget(m_zoom);
    toolBar->addSeparator();
    m_waitForCount << addAction(QStringLiteral("tlbPrint"), QStringLiteral("&Print"),
                                QKeySequence::Print, &TfrmReportPreview::tlbPrintClick)
                   << addAction(QStringLiteral("tlbExport"), QStringLiteral("&Export..."),
                                QKeySequence(), &TfrmReportPreview::tlbExportClick);
    toolBar->addSeparator();
    addAction(QStringLiteral("tlbClose"), QStringLiteral("&Close"), QKeySequence(),
              &QDialog::accept);

    m_view = new ReportPageView;
    m_scroll = new QScrollArea(this);
    m_scroll->setWidget(m_view);
    m_scroll->setWidgetResizable(true);
    m_scroll->setAlignment(Qt::AlignHCenter);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar);
    layout->addWidget(m_scroll);

    // Connected only after the combo box is filled, so the first entry, Page Width, becomes
    // current without a signal, and the first render uses it with page 1.
    connect(m_pageNumber, &QSpinBox::valueChanged, this, &TfrmReportPreview::showPage);
    connect(m_zoom, &QComboBox::currentIndexChanged, this, &TfrmReportPreview::cmbZoomChange);
    render();
    if (!m_document.isPaginated()) {
        m_counting = true;
        m_pageCount->setText(QStringLiteral(" of ... "));
        m_pageNumber->setEnabled(false);
        for (QAction *action : std::as_const(m_waitForCount))
            action->setEnabled(false);
        // A zero delay defers counting until the event loop runs, after the constructor has
        // returned.
        QTimer::singleShot(0, this, &TfrmReportPreview::countPages);
    }
}

namespace {

// Counting on the window's own thread, letting it paint and take a close between steps.
class EventLoopProgress : public Progress {
public:
    explicit EventLoopProgress(const bool &stop) : m_stop(stop) {}
    void start(const QString &, qint64) override {}
    // Processing events here lets the window repaint and receive a close; a true m_stop makes
    // paginate stop at this step.
    bool step(qint64) override {
        QCoreApplication::processEvents();
        return !m_stop;
    }
    void finish() override {}

private:
    const bool &m_stop;
};

} // namespace

void TfrmReportPreview::countPages() {
    EventLoopProgress progress(m_closeWhenCounted);
    const ReportOutcome outcome = m_document.paginate(progress);
    m_counting = false;
    // A close that came during the count is completed with the result that done recorded, and the
    // outcome is not reported.
    if (m_closeWhenCounted) {
        QDialog::done(m_closeResult);
        return;
    }
    // A count that failed or stopped is reported, and paging, printing and exporting stay
    // disabled.
    if (!outcome.done()) {
        report(outcome);
        return;
    }
    pagesKnown();
}

// Paging opens up, and the page shown is drawn again with its "page n of m".
void TfrmReportPreview::pagesKnown() {
    {
        // Changing the range can clamp the value; the blocker keeps that from calling showPage.
        const QSignalBlocker blocker(m_pageNumber);
        m_pageNumber->setRange(1, qMax(1, m_document.pageCount()));
    }
    m_pageNumber->setEnabled(true);
    m_pageCount->setText(QStringLiteral(" of %1 ").arg(m_document.pageCount()));
    for (QAction *action : std::as_const(m_waitForCount))
        action->setEnabled(true);
    render();
}

void TfrmReportPreview::done(int result) {
    if (m_counting) { // the count ends first, at its next step
        m_closeWhenCounted = true;
        // The result is kept so countPages can close with it.
        m_closeResult = result;
        return;
    }
    QDialog::done(result);
}

double TfrmReportPreview::dotsPerInch() const {
    // qMax guards against index -1, which a QComboBox reports when it has no current item.
    const ZoomChoice &choice = zoomChoices[qMax(0, m_zoom->currentIndex())];
    const QSizeF paper = m_document.layout().page.paperSize() / 25.4; // inches
    // Both desk margins and 8 pixels are taken from the viewport in each direction.
    const QSize room = m_scroll->viewport()->size() - QSize(2 * ReportPageView::kDeskMargin + 8,
                                                            2 * ReportPageView::kDeskMargin + 8);
    // The fitted page is taller than the window, so its vertical scroll bar takes room too.
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // For example a 900-pixel room, a 17-pixel scroll bar and 8.27-inch paper give (900 - 17) /
    // 8.27, about 106.8 dots per inch.
    const double widthFit = (room.width() - scrollBar) / paper.width();
    switch (choice.zoom) {
    case Zoom::PageWidth:
        return qMax(10.0, widthFit);
    case Zoom::WholePage:
        // Whole Page takes the smaller of the width fit and the height fit so both dimensions fit;
        // both fitted zooms keep at least 10 dots per inch.
        return qMax(10.0, qMin(widthFit, room.height() / paper.height()));
    case Zoom::Percent:
        break;
    }
    // A percentage scales the screen's logical resolution: 150% at 96 dpi gives 144.
    return logicalDpiX() * choice.percent / 100.0;
}

void TfrmReportPreview::showPage(int number) {
    // Out-of-range requests are clamped, so Next on the last page asks for one past it, lands on
    // the same page and returns below; a count of 0 still allows page 1.
    const int page = qBound(1, number, qMax(1, m_document.pageCount()));
    // A page already shown is not redrawn unless the view is empty, as after a failed render.
    if (page == m_page && !m_view->page().isNull())
        return;
    m_page = page;
    render();
}

void TfrmReportPreview::render() {
    QString errorText;
    // Pages are built on demand; an empty error text clears the view without a message.
    const std::optional<ReportPageContent> content = m_document.page(m_page, &errorText);
    if (!content) {
        if (!errorText.isEmpty())
            m_messages.error(errorText);
        m_view->setPage(QImage());
        return;
    }
    m_view->setPage(m_document.pageImage(*content, dotsPerInch()));
    // Syncing the spin box must not re-enter showPage; a new page is shown from its top.
    const QSignalBlocker blocker(m_pageNumber);
    m_pageNumber->setValue(m_page);
    m_scroll->verticalScrollBar()->setValue(0);
}

void TfrmReportPreview::cmbZoomChange() {
    render();
}

void TfrmReportPreview::resizeEvent(QResizeEvent *event) {
    QDialog::resizeEvent(event);
    // The fitted zooms follow the window, once the page's scroll area has its new size too.
    if (m_zoom->currentIndex() <= 1)
        QTimer::singleShot(0, this, &TfrmReportPreview::render);
}

void TfrmReportPreview::report(const ReportOutcome &outcome) {
    // Outcomes other than Failed are not shown.
    if (outcome.status == ReportOutcome::Status::Failed)
        m_messages.error(outcome.errorText);
}

void TfrmReportPreview::tlbPrintClick() {
    report(printReport(m_document, m_printerName, this));
}

void TfrmReportPreview::tlbExportClick() {
    report(exportReportToFile(m_document, this));
}
