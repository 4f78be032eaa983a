/*
 * Builds a dialog that inserts a range of items into the current promotion's lines. Five criteria
 * each have a check box that enables their from and to pickers: PLU code, brand, category, group
 * and department. range() turns the checked criteria into a PromotionRange. OK hands that range,
 * the Clear All choice and the last sequence number to PromotionRangeInsert, which reports status
 * text as it runs. The dialog closes when the run completes and otherwise shows the stopped text
 * for the number of lines inserted.
 */
#include "promotion/ui/TdlgRangeInsert.h"

#include "columns/MAS_PROMOTION_GROUP.h"
#include "core/RunningConfig.h"
#include "data/DatabaseConnection.h"
#include "data/ui/CodeListModel.h"
#include "data/ui/DialogProgress.h"
#include "data/ui/LookupComboBox.h"
#include "promotion/PromotionRules.h"
#include "promotion/ui/PromotionItemPicker.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TdlgRangeInsert::TdlgRangeInsert(PromotionRules &rules, const GeneralKeys &general, QWidget *parent)
    : QDialog(parent), m_rules(rules) {
    setWindowTitle(QStringLiteral("Range Insert"));
    const DatabaseConnection &connection = rules.lines().connection();
    auto *grid = new QGridLayout;
    m_pluBox = new QCheckBox(QStringLiteral("Plu Code From : "));
    m_pluFrom = new PromotionItemPicker(connection.database(), connection.dialect(),
                                        PromotionItemPicker::Items::Active, general);
    m_pluTo = new PromotionItemPicker(connection.database(), connection.dialect(),
                                      PromotionItemPicker::Items::Active, general);
    grid->addWidget(m_pluBox, 0, 0);
    grid->addWidget(m_pluFrom, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("To")), 0, 2);
    grid->addWidget(m_pluTo, 0, 3);
    // Both PLU pickers start disabled and follow their check box.
    for (QWidget *picker : {static_cast<QWidget *>(m_pluFrom), static_cast<QWidget *>(m_pluTo)}) {
        picker->setEnabled(false);
        connect(m_pluBox, &QCheckBox::toggled, picker, &QWidget::setEnabled);
    }
    // The order matters: range() reads m_codes by index 0 to 3 as brand, category, group and
    // department.
    const QList<std::pair<QString, QString>> codes{
        {QStringLiteral("Brand From : "), QStringLiteral("MAS_BRAND")},
        {QStringLiteral("Category From : "), QStringLiteral("MAS_CATEGORY")},
        {QStringLiteral("Group From : "), QStringLiteral("MAS_GROUP")},
        {QStringLiteral("Department From : "), QStringLiteral("MAS_DEPARTMENT")}};
    for (const auto &[caption, table] : codes) {
        const CodeRange range = codeRange(caption, table);
        // Each range goes on the next free grid row after the PLU row, so brand lands on row 1 and
        // department on row 4.
        const int row = grid->rowCount();
        grid->addWidget(range.box, row, 0);
        grid->addWidget(range.from, row, 1);
        grid->addWidget(new QLabel(QStringLiteral("To")), row, 2);
        grid->addWidget(range.to, row, 3);
        m_codes.append(range);
    }
    m_clearAll = new QCheckBox(QStringLiteral("Clear All"));
    m_status = new QLabel;
    m_status->setFrameShape(QFrame::StyledPanel);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setAutoDefault(false);
    connect(buttons, &QDialogButtonBox::accepted, this, &TdlgRangeInsert::confirm);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(m_clearAll);
    layout->addWidget(m_status);
    layout->addWidget(buttons);
}

TdlgRangeInsert::CodeRange TdlgRangeInsert::codeRange(const QString &caption,
                                                      const QString &table) {
    CodeRange range{new QCheckBox(caption), new LookupComboBox, new LookupComboBox};
    // One model, filled once in code order, serves both the from and the to list of a range.
    auto *list = new CodeListModel(m_rules.lines().connection().database(), table, this);
    list->fill(CodeList::Order::ByCode);
    for (LookupComboBox *picker : {range.from, range.to}) {
        picker->setModel(list);
        picker->setListColumns(
            {CodeListModel::Code, CodeListModel::Description, CodeListModel::OtherDescription});
        picker->setMinimumContentsLength(8);
        picker->setCurrentIndex(-1);
        picker->setEnabled(false);
        connect(range.box, &QCheckBox::toggled, picker, &QWidget::setEnabled);
    }
    return range;
}

std::optional<PromotionRange::Bounds> TdlgRangeInsert::boundsOf(const CodeRange &range) const {
    // An unchecked criterion gives nullopt; a checked one takes the code at each combo's current
    // index.
    if (!range.box->isChecked())
        return std::nullopt;
    const auto codeOf = [](const LookupComboBox *picker) {
        const auto *list = static_cast<const CodeListModel *>(picker->model());
        return list->codeAt(picker->currentIndex());
    };
    return PromotionRange::Bounds{codeOf(range.from), codeOf(range.to)};
}

PromotionRange TdlgRangeInsert::range() const {
    PromotionRange range;
    // The PLU bounds are the pickers' trimmed codes, empty where nothing was entered.
    if (m_pluBox->isChecked())
        range.pluCode = PromotionRange::Bounds{m_pluFrom->pluCode(), m_pluTo->pluCode()};
    range.brand = boundsOf(m_codes.at(0));
    range.category = boundsOf(m_codes.at(1));
    range.group = boundsOf(m_codes.at(2));
    range.department = boundsOf(m_codes.at(3));
    return range;
}

void TdlgRangeInsert::confirm() {
    // Clear All first needs the rules' permission to delete lines; without it nothing runs.
    if (m_clearAll->isChecked() && !m_rules.mayDeleteLines())
        return;
    Table &lines = m_rules.lines().table();
    // Moves to the last line so that its M_SEQ gives the number new lines follow; an empty table
    // starts from 0.
    lines.last();
    const int lastSequence = lines.isEmpty() ? 0 : lines.value(MAS_PROMOTION_GROUP::M_SEQ).toInt();
    PromotionRangeInsert insert(lines.database(), m_rules.messages(), m_rules.current());
    DialogProgress progress(this);
    // The dialog is disabled while the insert runs, and processEvents leaves out user input, so
    // status updates repaint without clicks or keys reaching the dialog.
    setEnabled(false);
    const auto outcome = insert.run(
        range(), m_clearAll->isChecked(), lastSequence, progress, [this](const QString &status) {
            m_status->setText(status);
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    setEnabled(true);
    // The lines table is refreshed whether or not the run completed, since lines may have gone in
    // before it stopped.
    lines.refresh();
    // A completed run closes the dialog; otherwise the status shows the stopped text for the
    // number of lines inserted.
    if (outcome.completed)
        accept();
    else
        m_status->setText(PromotionRangeInsert::stoppedText(outcome.inserted));
}
