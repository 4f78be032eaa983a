/*
 * Edits a grid with attribute rows and size columns, then writes it back through AttrSizeInput.
 * When the target names a package, the grid shows at once, filled with zeros in the quantity
 * picture, and OK writes every cell as a quantity. Without a package, the grid stays hidden until
 * a price level is picked. fillPrices then loads the ordinary prices into m_filled, row by row,
 * and cellChanged marks each typed price that differs from its filled text. On OK only marked
 * cells are offered. m_writingCells stops the dialog's own cell writes from re-entering
 * cellChanged.
 */
#include "stock/packages/ui/TdlgAttrSizeInput.h"

#include "core/NumberFormat.h"
#include "data/ui/LookupComboBox.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

const QString TdlgAttrSizeInput::kNil = QStringLiteral("Nil");
const QString TdlgAttrSizeInput::kMarked = QStringLiteral(" >>");

TdlgAttrSizeInput::TdlgAttrSizeInput(AttrSizeInput &input, const AttrSizeInput::Layout &layout,
                                     const PricingSettings &pricing, const Target &target,
                                     QWidget *parent)
    : QDialog(parent), m_input(input), m_layout(layout), m_pricing(pricing), m_target(target),
      m_matrix(new QTableWidget(int(layout.attributes.size()), int(layout.sizes.size()), this)) {
    setWindowTitle(QStringLiteral("Attribute & Size Input"));
    setWindowModality(Qt::ApplicationModal);
    m_matrix->setObjectName(QStringLiteral("matrix"));
    m_matrix->setHorizontalHeaderLabels(layout.sizes);
    m_matrix->setVerticalHeaderLabels(layout.attributes);
    m_matrix->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed);
    connect(m_matrix, &QTableWidget::itemChanged, this, &TdlgAttrSizeInput::cellChanged);

    auto *layoutBox = new QVBoxLayout(this);
    if (offerMode()) {
        auto *form = new QFormLayout;
        auto *levels = new LookupComboBox(this);
        levels->setObjectName(QStringLiteral("priceLevel"));
        levels->setCodeRows(QList<CodeListRow>{{}} + target.levels); // none picked at first
        m_level = levels;
        m_maxQty = new QSpinBox(this);
        m_maxQty->setObjectName(QStringLiteral("maxQuantity"));
        m_maxQty->setRange(1, 9999999);
        m_maxQty->setValue(1);
        form->addRow(QStringLiteral("Price Level"), m_level);
        form->addRow(QStringLiteral("Max Quantity"), m_maxQty);
        layoutBox->addLayout(form);
        // Connected only after the rows are set, so loading the levels here does not call
        // fillPrices while the dialog is still being built.
        connect(m_level, &QComboBox::currentIndexChanged, this, &TdlgAttrSizeInput::fillPrices);
        m_matrix->hide();
    }
    // At this point m_filled is empty in both modes, so every cell starts as the formatted zero
    // and is editable.
    resetAll();
    layoutBox->addWidget(m_matrix, 1);

    auto *buttons = new QDialogButtonBox(this);
    const QList<std::pair<QString, QString>> commands = {{"copyToAll", "Copy To &All"},
                                                         {"resetAll", "&Reset All"}};
    for (const auto &[name, caption] : commands) {
        QPushButton *button = buttons->addButton(caption, QDialogButtonBox::ActionRole);
        button->setObjectName(name);
        button->setAutoDefault(false);
    }
    connect(buttons->findChild<QPushButton *>(QStringLiteral("copyToAll")), &QPushButton::clicked,
            this, &TdlgAttrSizeInput::copyToAll);
    connect(buttons->findChild<QPushButton *>(QStringLiteral("resetAll")), &QPushButton::clicked,
            this, &TdlgAttrSizeInput::resetAll);
    buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole)
        ->setObjectName(QStringLiteral("ok"));
    buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &TdlgAttrSizeInput::confirm);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layoutBox->addWidget(buttons);
    resize(640, 420);
}

const NumberPicture &TdlgAttrSizeInput::picture() const {
    return offerMode() ? m_pricing.pictures.amount : m_pricing.pictures.quantity;
}

void TdlgAttrSizeInput::setCell(int row, int column, const QString &text, bool editable) {
    auto *cell = new QTableWidgetItem(text);
    cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (!editable)
        cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
    m_matrix->setItem(row, column, cell);
}

// Package mode: every cell back to 0. Offer mode: every cell back to its ordinary price.
void TdlgAttrSizeInput::resetAll() {
    // While the flag is set, cellChanged ignores any itemChanged raised as cells are replaced, so
    // the filled texts are not reformatted or marked.
    m_writingCells = true;
    const QString zero = formatNumber(0.0, picture().standardPicture);
    for (int row = 0; row < m_matrix->rowCount(); ++row) {
        for (int column = 0; column < m_matrix->columnCount(); ++column) {
            // For example, row 1 column 2 of a 4-column grid reads entry 6. Missing entries, as in
            // package mode or before a level is chosen, fall back to the formatted zero.
            const QString filled = m_filled.value(row * m_matrix->columnCount() + column, zero);
            // "Nil" cells are made read-only, so no price can be typed where the child or its
            // ordinary price is missing.
            setCell(row, column, filled, filled != kNil);
        }
    }
    m_writingCells = false;
}

void TdlgAttrSizeInput::fillPrices() {
    // Cleared first, so that picking the blank level leaves no stale prices and resetAll falls
    // back to zero.
    m_filled.clear();
    const QString level = m_level->currentText();
    if (!level.isEmpty()) {
        const AttrSizeInput::Cells<std::optional<double>> prices =
            m_input.ordinaryPrices(m_layout, level);
        for (const QList<std::optional<double>> &line : prices) {
            for (const std::optional<double> &price : line)
                m_filled.append(price ? formatNumber(*price, picture().standardPicture) : kNil);
        }
    }
    resetAll();
    // The grid is shown only while a level is chosen, so offer prices are never typed against no
    // level.
    m_matrix->setVisible(!level.isEmpty());
}

// A typed number shows in the picture; an offer price that differs from the ordinary one is
// marked.
void TdlgAttrSizeInput::cellChanged(QTableWidgetItem *cell) {
    if (m_writingCells)
        return;
    QString typed = cell->text();
    // The mark is stripped before parsing, so re-editing a marked cell still reads its number.
    if (typed.endsWith(kMarked))
        typed.chop(kMarked.size());
    bool number = false;
    // Commas are removed before parsing, so "1,250.5" reads as 1250.5. Text that is still not a
    // number becomes 0.
    const double value = QString(typed).remove(u',').trimmed().toDouble(&number);
    QString shown = formatNumber(number ? value : 0.0, picture().standardPicture);
    const QString filled = m_filled.value(cell->row() * m_matrix->columnCount() + cell->column());
    // Texts are compared after formatting, so typing the ordinary price in another form that
    // formats to the same text leaves the cell unmarked.
    if (offerMode() && shown != filled)
        shown += kMarked;
    // setText raises itemChanged again, so without the flag this slot would call itself on its own
    // output.
    m_writingCells = true;
    cell->setText(shown);
    m_writingCells = false;
}

void TdlgAttrSizeInput::copyToAll() {
    const QTableWidgetItem *current = m_matrix->currentItem();
    // Nothing is copied without a current cell, or when the current cell is "Nil".
    if (!current || current->text() == kNil)
        return;
    m_writingCells = true;
    for (int row = 0; row < m_matrix->rowCount(); ++row) {
        for (int column = 0; column < m_matrix->columnCount(); ++column) {
            // "Nil" cells keep "Nil". The text is copied as it is, with or without " >>", and is
            // not compared again with each cell's own ordinary price, because cellChanged is held
            // off.
            if (m_matrix->item(row, column)->text() != kNil)
                m_matrix->item(row, column)->setText(current->text());
        }
    }
    m_writingCells = false;
}

void TdlgAttrSizeInput::confirm() {
    // Parses the same way as cellChanged: commas out, spaces trimmed.
    const auto number = [](QString text) { return text.remove(u',').trimmed().toDouble(); };
    bool written = false;
    if (offerMode()) {
        AttrSizeInput::Cells<std::optional<double>> offered;
        for (int row = 0; row < m_matrix->rowCount(); ++row) {
            QList<std::optional<double>> line;
            for (int column = 0; column < m_matrix->columnCount(); ++column) {
                const QString text = m_matrix->item(row, column)->text();
                // Only a marked cell yields a price. Unmarked cells, "Nil" cells included, give
                // nullopt and are left out of the offer.
                line.append(text.endsWith(kMarked)
                                ? std::optional(number(text.chopped(kMarked.size())))
                                : std::nullopt);
            }
            offered.append(line);
        }
        written = m_input.writeOfferItems(m_target.offerCode, m_level->currentText(),
                                          m_maxQty->value(), m_layout, offered);
    } else {
        AttrSizeInput::Cells<double> quantities;
        for (int row = 0; row < m_matrix->rowCount(); ++row) {
            QList<double> line;
            for (int column = 0; column < m_matrix->columnCount(); ++column)
                line.append(number(m_matrix->item(row, column)->text()));
            quantities.append(line);
        }
        written = m_input.writeComponents(*m_target.package, m_layout, quantities);
    }
    // If the write fails, the dialog stays open with the grid as typed.
    if (written)
        accept();
}
