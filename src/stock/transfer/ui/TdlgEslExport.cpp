/*
 * Lets the user write the shelf-label POS or batch file. The constructor fills the price levels
 * and each file's name and folder from EslExport. Each Export button gathers the chosen price
 * level, the link filter and the optional "Changed Since" date into a Choice, then hands it to
 * EslExport::run, which reports through that file's own progress bar.
 */
#include "stock/transfer/ui/TdlgEslExport.h"

#include "ui_TdlgEslExport.h"

#include "core/Progress.h"
#include "data/SqlRunner.h"

#include <QCoreApplication>
#include <QSqlQuery>

namespace {

// The group's progress bar, by rows.
class BarProgress : public Progress {
public:
    explicit BarProgress(QProgressBar &bar) : m_bar(bar) {}
    void start(const QString &, qint64 total) override {
        m_total = total;
        m_bar.setRange(0, 1000);
        m_bar.setValue(0);
    }
    bool step(qint64 done) override {
        // Same thousandths as the bar's range of 0 to 1000: 30 of 120 rows gives 250, and a
        // non-positive total leaves it at 0. It never asks the export to stop.
        m_bar.setValue(m_total > 0 ? int(std::min(done, m_total) * 1000 / m_total) : 0);
        QCoreApplication::processEvents();
        return true;
    }
    void finish() override { m_bar.setValue(1000); }

private:
    QProgressBar &m_bar;
    qint64 m_total = 0;
};

} // namespace

TdlgEslExport::TdlgEslExport(QSqlDatabase db, const EslSettings &settings, Messages &messages,
                             QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::TdlgEslExport>()),
      m_export(db, settings, messages) {
    m_ui->setupUi(this);
    fillPriceLevels(db);
    // "Changed Since" starts at today; from here on the date box is enabled and disabled with its
    // check box.
    m_ui->dteChangedSince->setDate(QDate::currentDate());
    connect(m_ui->chkChangedSince, &QCheckBox::toggled, m_ui->dteChangedSince,
            &QWidget::setEnabled);
    // The POS name is taken once, from the moment the dialog opens; later exports use whatever the
    // edit box then holds.
    m_ui->edtPosFilename->setText(m_export.posFileName(QDateTime::currentDateTime()));
    m_ui->edtPosLocation->setText(m_export.folder(EslExport::File::Pos));
    m_ui->edtBatchFilename->setText(m_export.batchFileName());
    m_ui->edtBatchLocation->setText(m_export.folder(EslExport::File::Batch));
    connect(m_ui->bbtnPosExport, &QPushButton::clicked, this,
            [this] { exportFile(EslExport::File::Pos); });
    connect(m_ui->bbtnBatchExport, &QPushButton::clicked, this,
            [this] { exportFile(EslExport::File::Batch); });
    connect(m_ui->bbtnExit, &QPushButton::clicked, this, &QDialog::accept);
}

TdlgEslExport::~TdlgEslExport() = default;

void TdlgEslExport::fillPriceLevels(QSqlDatabase db) {
    // A blank first entry carries no data, so choosing it gives an empty priceLevel.
    m_ui->cbxPriceLevel->addItem(QString());
    SqlRunner(db).forEachRow(QStringLiteral("SELECT M_CODE, M_DESC FROM MAS_PRICELEVEL ORDER BY "
                                            "M_CODE"),
                             {}, [this](const QSqlQuery &row) {
                                 // Codes are trimmed before they are stored as item data, so the
                                 // choice holds the code without padding.
                                 const QString code = row.value(0).toString().trimmed();
                                 m_ui->cbxPriceLevel->addItem(
                                     code + QStringLiteral(" - ") + row.value(1).toString(), code);
                             });
}

void TdlgEslExport::exportFile(EslExport::File file) {
    const bool pos = file == EslExport::File::Pos;
    EslExport::Choice choice;
    choice.priceLevel = m_ui->cbxPriceLevel->currentData().toString();
    choice.link = m_link;
    // When the box is unticked, changedSince keeps Choice's default.
    if (m_ui->chkChangedSince->isChecked())
        choice.changedSince = m_ui->dteChangedSince->date();
    BarProgress progress(pos ? *m_ui->pgbPos : *m_ui->pgbBatch);
    m_export.run(file, choice, (pos ? m_ui->edtPosLocation : m_ui->edtBatchLocation)->text(),
                 (pos ? m_ui->edtPosFilename : m_ui->edtBatchFilename)->text(), progress);
}
