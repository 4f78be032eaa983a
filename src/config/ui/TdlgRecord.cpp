/*
 * Dialog that counts the records of each table listed by recordCountPages(), one tab per page with
 * a tree list and a tick box. OK passes the indices of the ticked pages to a RecordCountJob, whose
 * signals switch the tab, show the current table and select its row, fill the count column,
 * collect failures and log each finished page. When the job ends, OK is enabled again, any
 * failures are shown in a single error message and countingFinished is emitted. m_lists and
 * m_boxes are filled in page order, so the page and row numbers the job reports index them
 * directly.
 */
#include "config/ui/TdlgRecord.h"

#include "config/RecordCountJob.h"
#include "config/RecordCountPages.h"
#include "core/ActivityLog.h"
#include "core/Messages.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
const QString kNone = QStringLiteral("<None>");
const QString kCompleted = QStringLiteral("<Completed>");
const QString kNoDefine = QStringLiteral("<No Define>");
// The "Record #" column, third of the three header labels.
constexpr int kCountColumn = 2;
} // namespace

const QString TdlgRecord::kCaption = QStringLiteral("Table Records");

TdlgRecord::TdlgRecord(const DatabaseSettings &settings, const QString &userCode,
                       Messages &messages, QWidget *parent)
    : QDialog(parent), m_userCode(userCode), m_messages(messages),
      m_job(new RecordCountJob(settings, this)) {
    setObjectName(QStringLiteral("dlgRecord"));
    setWindowTitle(kCaption);

    m_pages = new QTabWidget(this);
    // Building in page order keeps m_lists and m_boxes aligned with recordCountPages().
    for (int page = 0; page < recordCountPages().size(); ++page)
        buildPage(page);

    auto *labelRow = new QHBoxLayout;
    labelRow->addWidget(new QLabel(tr("Table :"), this));
    m_table = new QLabel(kNone, this);
    m_table->setObjectName(QStringLiteral("lblTable"));
    labelRow->addWidget(m_table, 1);

    auto *buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(tr("&OK"), QDialogButtonBox::AcceptRole);
    m_ok->setDefault(true);
    QPushButton *cancel = buttons->addButton(tr("&Cancel"), QDialogButtonBox::RejectRole);
    connect(m_ok, &QPushButton::clicked, this, &TdlgRecord::count);
    connect(cancel, &QPushButton::clicked, this, &TdlgRecord::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages, 1);
    layout->addLayout(labelRow);
    layout->addWidget(buttons);
    resize(560, 480);

    connect(m_job, &RecordCountJob::pageStarted, m_pages, &QTabWidget::setCurrentIndex);
    // Page and row index the shared definitions for the table name and m_lists for the row to
    // select.
    connect(m_job, &RecordCountJob::rowStarted, this, [this](int page, int row) {
        m_table->setText(recordCountPages().at(page).rows.at(row).table);
        m_lists.at(page)->setCurrentItem(m_lists.at(page)->topLevelItem(row));
    });
    connect(m_job, &RecordCountJob::rowCounted, this, &TdlgRecord::showRowCount);
    connect(m_job, &RecordCountJob::rowFailed, this, &TdlgRecord::collectFailure);
    connect(m_job, &RecordCountJob::pageFinished, this, &TdlgRecord::finishPage);
    connect(m_job, &RecordCountJob::finished, this, &TdlgRecord::finishCounting);
}

// The worker stops before any widget it reports to goes.
TdlgRecord::~TdlgRecord() {
    delete m_job;
}

void TdlgRecord::buildPage(int page) {
    const RecordCountPage &definition = recordCountPages().at(page);
    auto *panel = new QWidget(m_pages);
    auto *list = new QTreeWidget(panel);
    list->setRootIsDecorated(false);
    list->setHeaderLabels({tr("Table"), tr("Description"), tr("Record #")});
    for (const RecordCountRow &row : definition.rows) {
        // Every row starts at "0" until a count for it arrives.
        auto *item = new QTreeWidgetItem(list, {row.table, row.description, QStringLiteral("0")});
        item->setTextAlignment(kCountColumn, Qt::AlignRight | Qt::AlignVCenter);
    }
    list->header()->resizeSection(0, 150);
    list->header()->resizeSection(1, 220);
    auto *box = new QCheckBox(definition.boxCaption, panel);
    auto *layout = new QVBoxLayout(panel);
    layout->addWidget(list, 1);
    layout->addWidget(box);
    m_pages->addTab(panel, definition.caption);
    m_lists.append(list);
    m_boxes.append(box);
}

QString TdlgRecord::tableLabel() const {
    return m_table->text();
}

bool TdlgRecord::isCounting() const {
    return m_job->isRunning();
}

void TdlgRecord::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // Only the first show logs the activation; a later show after hiding does nothing more.
    if (m_activated)
        return;
    m_activated = true;
    writeActivityLog(ActivityLog::kWindow, m_userCode, kCaption, QString(),
                     QStringLiteral("Activate"));
    m_pages->setCurrentIndex(0);
}

void TdlgRecord::count() {
    // A second OK while a count runs is ignored.
    if (m_job->isRunning())
        return;
    m_pages->setCurrentIndex(0);
    QList<int> ticked;
    for (int page = 0; page < m_boxes.size(); ++page) {
        if (m_boxes.at(page)->isChecked())
            ticked.append(page);
    }
    // With nothing ticked the job never starts, yet countingFinished is still emitted so anything
    // waiting on it returns.
    if (ticked.isEmpty()) {
        m_table->setText(kNoDefine);
        emit countingFinished();
        return;
    }
    // Failures from a previous run are dropped so the message lists only this run's.
    m_failures.clear();
    // OK stays disabled until finishCounting re-enables it.
    m_ok->setEnabled(false);
    m_job->start(ticked);
}

void TdlgRecord::showRowCount(int page, int row, qint64 count) {
    m_lists.at(page)->topLevelItem(row)->setText(kCountColumn, formatRecordCount(count));
}

void TdlgRecord::collectFailure(int page, int row, const QString &errorText) {
    // A negative row marks a failure of the whole page, named by its trimmed caption; otherwise
    // the table is named, e.g. "MAS_STOCK : " followed by the error text.
    const QString where = row < 0 ? recordCountPages().at(page).caption.trimmed()
                                  : recordCountPages().at(page).rows.at(row).table;
    m_failures.append(where + QStringLiteral(" : ") + errorText);
}

void TdlgRecord::finishPage(int page) {
    writeActivityLog(ActivityLog::kRecord, m_userCode, kCaption, recordCountPages().at(page).logKey,
                     QStringLiteral("Check"));
}

// The label reads <Completed> even after a cancel, but a cancelled run shows no failure message.
void TdlgRecord::finishCounting(bool cancelled) {
    m_ok->setEnabled(true);
    m_table->setText(kCompleted);
    if (!cancelled && !m_failures.isEmpty())
        m_messages.error(m_failures.join(QStringLiteral("\r\n")));
    emit countingFinished();
}

// OK is wired to count, not accept, so this runs for Cancel, Escape or closing the window.
void TdlgRecord::done(int result) {
    // Closing stops a count in progress; the worker ends after its running statement.
    m_job->cancel();
    // Logged on every close, whether or not a count was running.
    writeActivityLog(ActivityLog::kWindow, m_userCode, kCaption, QString(),
                     QStringLiteral("Close"));
    QDialog::done(result);
}
