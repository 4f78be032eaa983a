/*
 * A combo box whose drop-down is a table view, so the list can show several model columns.
 * setListColumns() records which columns to show and makes the first one the box's model column.
 * arrangeColumns() hides the rest and moves the shown ones into the asked order. It runs again at
 * every showPopup(), after aboutToShowPopup has let the owner refill the model.
 */
#include "data/ui/LookupComboBox.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>

LookupComboBox::LookupComboBox(QWidget *parent) : QComboBox(parent), m_list(new QTableView) {
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setShowGrid(false);
    m_list->setWordWrap(false);
    m_list->verticalHeader()->hide();
    m_list->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows get a fixed height of one text line plus four pixels.
    m_list->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    m_list->horizontalHeader()->hide();
    setView(m_list);
    setMaxVisibleItems(12);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
}

void LookupComboBox::setListColumns(const QList<int> &columns) {
    m_listColumns = columns;
    if (!columns.isEmpty())
        setModelColumn(columns.first());
    arrangeColumns();
}

void LookupComboBox::setCodeRows(const QList<CodeListRow> &rows) {
    // The three columns are code, description and other description. The code is also stored under
    // Qt::UserRole, the role QComboBox's findData and currentData use by default.
    auto *list = new QStandardItemModel(0, 3, this);
    for (const CodeListRow &row : rows) {
        auto *code = new QStandardItem(row.code);
        code->setData(row.code, Qt::UserRole);
        list->appendRow(
            {code, new QStandardItem(row.description), new QStandardItem(row.otherDescription)});
    }
    setModel(list); // the list it had before goes, when it was its own
    setListColumns({0, 1, 2});
}

void LookupComboBox::arrangeColumns() {
    QHeaderView *header = m_list->horizontalHeader();
    // There is nothing to arrange before a model is set.
    if (!model())
        return;
    for (int column = 0; column < model()->columnCount(); ++column)
        m_list->setColumnHidden(column, !m_listColumns.contains(column));
    // Moves each wanted column to its place in turn. Its visual index is looked up afresh each
    // time because earlier moves shift it.
    for (int place = 0; place < m_listColumns.size(); ++place)
        header->moveSection(header->visualIndex(m_listColumns.at(place)), place);
}

void LookupComboBox::showPopup() {
    emit aboutToShowPopup();
    arrangeColumns();
    m_list->resizeColumnsToContents();
    int width = 0;
    for (int column : m_listColumns)
        width += m_list->columnWidth(column);
    // The list is at least as wide as its shown columns plus 24 pixels, and never narrower than
    // the box.
    m_list->setMinimumWidth(qMax(width + 24, this->width()));
    QComboBox::showPopup();
}
