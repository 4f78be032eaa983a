/*
 * Sits as an identity proxy over a table's rows and changes only how cells and titles are shown
 * and edited. View column i uses entry i of the GridColumn list given at construction. data()
 * turns flags into check states, codes into names and date-times into times, and colours marked
 * rows and read-only cells; headerData() adds retitles and sortable title colours. Editing stays
 * off until editInPlace() names a table. setData() then writes into that table's current record,
 * putting it into edit first, and reports a refusal through valueRefused().
 */
#include "data/ui/GridModel.h"

#include "core/DateTimeFormat.h"
#include "data/table/Table.h"
#include "data/table/TableModel.h"
#include "data/ui/ReadableColour.h"

#include <QApplication>
#include <QColor>
#include <QDateTime>
#include <QPalette>

#include <optional>

const QColor GridModel::kSortableTitle = QColor(0x00, 0x00, 0x80);
const QColor GridModel::kMarkedRow = QColor(0x00, 0x00, 0xFF);

namespace {

// A check-box column stores these letters, and any stored text other than kTicked reads as
// unticked.
const QString kTicked = QStringLiteral("T");
const QString kUnticked = QStringLiteral("F");

// The time a date-time on the day times of day are kept on stands for.
std::optional<QTime> storedTimeOfDay(const QVariant &value) {
    // A value counts as date-like when it is a date-time, or a string of at least ten characters
    // with a dash as its fifth character.
    const bool dateLike = value.typeId() == QMetaType::QDateTime ||
                          (value.typeId() == QMetaType::QString && value.toString().size() >= 10 &&
                           value.toString().at(4) == u'-');
    if (!dateLike)
        return std::nullopt;
    const QDateTime dateTime = value.toDateTime();
    // Only a value on the date that timeOfDay(00:00) gives is taken as a time of day. Any other
    // valid date is a real date and yields nothing.
    if (!dateTime.isValid() || dateTime.date() != timeOfDay(QTime(0, 0)).date())
        return std::nullopt;
    return dateTime.time();
}

} // namespace

GridModel::GridModel(const QList<GridColumn> &columns, const QStringList &sortableColumns,
                     QObject *parent)
    : QIdentityProxyModel(parent), m_columns(columns), m_sortableColumns(sortableColumns) {}

void GridModel::editInPlace(Table *table) {
    m_editedTable = table;
}

QVariant GridModel::data(const QModelIndex &index, int role) const {
    // Marking is checked first and for every column, even those past the column list, so the whole
    // row takes the colour. This step casts the source model to a TableModel.
    if (role == Qt::ForegroundRole && index.isValid() && !m_markedRowsField.isEmpty()) {
        const auto *rows = static_cast<const TableModel *>(sourceModel());
        if (!rows->rowValue(index.row(), m_markedRowsField).toString().trimmed().isEmpty())
            return ReadableColour::on(kMarkedRow, QGuiApplication::palette().color(QPalette::Base));
    }
    // Columns past the list get the source's data unchanged.
    if (!index.isValid() || index.column() >= m_columns.size())
        return QIdentityProxyModel::data(index, role);
    const GridColumn &column = m_columns.at(index.column());
    if (column.checkBox) {
        // A check-box cell shows no text, only the box.
        if (role == Qt::DisplayRole)
            return {};
        if (role == Qt::CheckStateRole) {
            const bool ticked =
                QIdentityProxyModel::data(index, Qt::EditRole).toString() == kTicked;
            return ticked ? Qt::Checked : Qt::Unchecked;
        }
    }
    if (role == Qt::DisplayRole && !column.names.isEmpty()) {
        const QString code = QIdentityProxyModel::data(index, Qt::EditRole).toString();
        for (const CodeName &name : column.names) {
            if (name.code == code)
                return name.name;
        }
        return code; // a code the window does not know is shown as stored
    }
    // A column with a time format shows only the time part of the stored date-time, in that
    // format; a null value shows empty.
    if (role == Qt::DisplayRole && !column.timeFormat.isEmpty()) {
        const QVariant value = QIdentityProxyModel::data(index, Qt::EditRole);
        return value.isNull() ? QVariant() : value.toDateTime().time().toString(column.timeFormat);
    }
    // Reached only for columns without code names or a time format.
    if (role == Qt::DisplayRole) {
        // A time of day kept in a date-time column is shown as the time it is.
        const QVariant value = QIdentityProxyModel::data(index, Qt::EditRole);
        if (const std::optional<QTime> time = storedTimeOfDay(value))
            return formatTime(*time);
    }
    // Numbers line up on their last digit, under a title that does the same.
    if (role == Qt::TextAlignmentRole && !column.picture.isEmpty())
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    // Read-only columns get the button colour only when the grid edits in place.
    if (role == Qt::BackgroundRole && m_editedTable && column.readOnly)
        return QApplication::palette().button();
    return QIdentityProxyModel::data(index, role);
}

bool GridModel::isEditable(const QModelIndex &index) const {
    // Editing needs an edited table that is open and writable, and a cell in a listed column not
    // marked read-only. flags() and setData() both go through this check.
    return m_editedTable && m_editedTable->isOpen() && !m_editedTable->isReadOnly() &&
           index.isValid() && index.column() < m_columns.size() &&
           !m_columns.at(index.column()).readOnly;
}

Qt::ItemFlags GridModel::flags(const QModelIndex &index) const {
    Qt::ItemFlags flags = QIdentityProxyModel::flags(index);
    if (!isEditable(index))
        return flags;
    // Check-box columns are ticked rather than typed, so they get the checkable flag instead of
    // the editable one.
    return flags |
           (m_columns.at(index.column()).checkBox ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable);
}

// The grid's row is the table's current record (the grid moved it there when it was selected).
bool GridModel::setData(const QModelIndex &index, const QVariant &value, int role) {
    if (!isEditable(index))
        return false;
    const GridColumn &column = m_columns.at(index.column());
    QVariant stored = value;
    // A tick arrives as CheckStateRole and is stored as kTicked or kUnticked. Any other role
    // except EditRole is refused.
    if (role == Qt::CheckStateRole && column.checkBox)
        stored = value.toInt() == Qt::Checked ? kTicked : kUnticked;
    else if (role != Qt::EditRole)
        return false;
    // An edit already under way is reused; otherwise edit() must succeed before the value is set.
    // If either step fails, control falls through to the refusal below.
    if ((m_editedTable->isEditing() || m_editedTable->edit()) &&
        m_editedTable->setValue(column.field, stored))
        return true;
    // A guard that refused has told the user itself and left no text.
    if (!m_editedTable->lastErrorText().isEmpty())
        emit valueRefused(m_editedTable->lastErrorText());
    return false;
}

bool GridModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant &value,
                              int role) {
    if (orientation != Qt::Horizontal || (role != Qt::EditRole && role != Qt::DisplayRole))
        return false;
    // The title is kept in the proxy, not the source, and it overrides the source's title for
    // DisplayRole only. Both EditRole and DisplayRole set it.
    m_titles.insert(section, value.toString());
    emit headerDataChanged(orientation, section, section);
    return true;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && m_titles.contains(section))
        return m_titles.value(section);
    // Sortable fields match case-insensitively, and the title colour is adjusted against the
    // button colour the header is drawn on.
    if (orientation == Qt::Horizontal && role == Qt::ForegroundRole && section < m_columns.size() &&
        m_sortableColumns.contains(m_columns.at(section).field, Qt::CaseInsensitive))
        return ReadableColour::on(kSortableTitle,
                                  QGuiApplication::palette().color(QPalette::Button));
    if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole &&
        section < m_columns.size() && !m_columns.at(section).picture.isEmpty())
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return QIdentityProxyModel::headerData(section, orientation, role);
}
