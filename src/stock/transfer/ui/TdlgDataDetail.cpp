/*
 * Builds the "Data Detail" dialog over the work list database. It shows a read-only grid of
 * gridSelect()'s rows, all fetched up front, and labels for the pass and error counts the caller
 * passes in. Its OK and Cancel buttons accept or reject the dialog. The grid's model colours a
 * whole row red from that row's log column.
 */
#include "stock/transfer/ui/TdlgDataDetail.h"

#include "stock/transfer/SheetRow.h"
#include "stock/transfer/SheetWorkList.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSqlQueryModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The work list with its failed rows written in red.
class WorkListModel : public QSqlQueryModel {
public:
    using QSqlQueryModel::QSqlQueryModel;

    QVariant data(const QModelIndex &index, int role) const override {
        // Every cell of a row takes red text when the row's log column holds anything but
        // SheetRow::kPass, so the whole row reads as failed.
        if (role == Qt::ForegroundRole &&
            QSqlQueryModel::data(this->index(index.row(), SheetWorkList::kLogColumn)).toString() !=
                SheetRow::kPass)
            return QColor(Qt::red);
        return QSqlQueryModel::data(index, role);
    }
};

} // namespace

TdlgDataDetail::TdlgDataDetail(QSqlDatabase workList, int passes, int errors, QWidget *parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("Data Detail"));
    auto *model = new WorkListModel(this);
    model->setQuery(SheetWorkList::gridSelect(), workList);
    // QSqlQueryModel fetches in batches, so every row is read here so that resizeColumnsToContents
    // sizes the columns to all rows, not just the first batch.
    while (model->canFetchMore())
        model->fetchMore();
    auto *grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("dbgDetail"));
    grid->setModel(model);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Row height follows the font, with six pixels of room.
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->resizeColumnsToContents();

    auto *counts = new QHBoxLayout;
    auto *passLabel = new QLabel(QStringLiteral("Pass : %1").arg(passes), this);
    auto *errorLabel = new QLabel(QStringLiteral("Error : %1").arg(errors), this);
    passLabel->setObjectName(QStringLiteral("lblPass"));
    errorLabel->setObjectName(QStringLiteral("lblError"));
    counts->addWidget(passLabel);
    counts->addSpacing(24);
    counts->addWidget(errorLabel);
    counts->addStretch();

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(counts);
    layout->addWidget(grid, 1);
    layout->addWidget(buttons);
    resize(1000, 560);
}
