/*
 * Lists every MAS_PRICELEVEL row with a tick box on its code, all ticked at the start. On OK it
 * copies the reference price row to the ticked levels through PriceRangeCopy. The reference map
 * kept at construction is passed to the copy, and the codes of the ticked rows form the level
 * list. A completed copy reports its count and accepts the dialog. A failed or stopped copy
 * reports and leaves the dialog open.
 */
#include "stock/variants/ui/TdlgCopyPriceRange.h"

#include "core/Messages.h"
#include "data/SqlRunner.h"
#include "stock/variants/PriceRangeCopy.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

TdlgCopyPriceRange::TdlgCopyPriceRange(const QVariantMap &reference, SqlRunner &sql,
                                       Messages &messages, const QString &userCode, QWidget *parent)
    : QDialog(parent), m_reference(reference), m_sql(sql), m_messages(messages),
      m_userCode(userCode), m_levels(new QTableWidget(0, 3, this)) {
    setWindowTitle(QStringLiteral("Copy Price Range"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(PriceRangeCopy::referenceCaption(reference)));
    m_levels->setHorizontalHeaderLabels({QStringLiteral("Code"), QStringLiteral("Description"),
                                         QStringLiteral("Other Description")});
    m_levels->horizontalHeader()->setStretchLastSection(true);
    m_levels->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sql.forEachRow(QStringLiteral("SELECT M_CODE, M_DESC, M_ODESC FROM MAS_PRICELEVEL ORDER BY "
                                  "M_CODE"),
                   {}, [this](const QSqlQuery &query) {
                       const int row = m_levels->rowCount();
                       m_levels->insertRow(row);
                       for (int column = 0; column < 3; ++column)
                           m_levels->setItem(row, column,
                                             new QTableWidgetItem(query.value(column).toString()));
                       // The code cell is only enabled and checkable, so it is neither editable
                       // nor selectable. Its text is the level code that tickedLevels returns.
                       m_levels->item(row, 0)->setFlags(Qt::ItemIsEnabled |
                                                        Qt::ItemIsUserCheckable);
                   });
    // This runs after loading because it walks the rows. Setting a check state is also what makes
    // each code cell show its box.
    tickAll(true);
    layout->addWidget(m_levels, 1);
    auto *buttons = new QHBoxLayout;
    auto *tick = new QPushButton(QStringLiteral("Tick All"));
    auto *untick = new QPushButton(QStringLiteral("Un-Tick All"));
    auto *ok = new QPushButton(QStringLiteral("OK"));
    auto *close = new QPushButton(QStringLiteral("Close"));
    connect(tick, &QPushButton::clicked, this, [this] { tickAll(true); });
    connect(untick, &QPushButton::clicked, this, [this] { tickAll(false); });
    connect(ok, &QPushButton::clicked, this, &TdlgCopyPriceRange::copy);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(tick);
    buttons->addWidget(untick);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    resize(520, 420);
}

void TdlgCopyPriceRange::tickAll(bool ticked) {
    for (int row = 0; row < m_levels->rowCount(); ++row)
        m_levels->item(row, 0)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

QStringList TdlgCopyPriceRange::tickedLevels() const {
    QStringList levels;
    for (int row = 0; row < m_levels->rowCount(); ++row) {
        // Only rows that are fully Checked count.
        if (m_levels->item(row, 0)->checkState() == Qt::Checked)
            levels.append(m_levels->item(row, 0)->text());
    }
    return levels;
}

void TdlgCopyPriceRange::copy() {
    const QStringList levels = tickedLevels();
    // With nothing ticked, OK does nothing and does not even ask. A declined question also leaves
    // the dialog as it was.
    if (levels.isEmpty() ||
        !m_messages.confirm(PriceRangeCopy::kQuestion, Messages::QuestionIcon::Information))
        return;
    const PriceRangeCopy::Result result =
        PriceRangeCopy(m_sql, m_userCode).copy(m_reference, levels);
    // A failed or stopped copy shows any commit error first, then the stopped message with the
    // processed count, and keeps the dialog open.
    if (!result.completed) {
        if (!result.commitError.isEmpty())
            m_messages.error(result.commitError);
        m_messages.information(PriceRangeCopy::stoppedMessage(result.processed));
        return;
    }
    m_messages.information(PriceRangeCopy::doneMessage(result.processed));
    accept();
}
