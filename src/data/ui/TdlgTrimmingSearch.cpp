/*
 * A modal search dialog over one table. The chosen column, match mode and typed text go to
 * TrimmingSearch, which changes the table that the TableModel lists. Each model reset makes the
 * first row current again and enables OK only while a row exists. Arrow and page keys typed in the
 * search box are passed on to the list. chosen moves the table to the highlighted row and reads
 * one field from it, and findIn builds the dialog for a MasterFile, runs it and locates the chosen
 * code in that file.
 */
#include "data/ui/TdlgTrimmingSearch.h"

#include "data/DatabaseConnection.h"
#include "data/master/MasterFile.h"
#include "data/table/TableModel.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Maps each lookup column to a model column with the same field and title, in the same order, so
// list column i is lookup column i.
QList<TableModel::Column> listColumns(const QList<LookupColumn> &columns) {
    QList<TableModel::Column> result;
    for (const LookupColumn &column : columns)
        result.append({column.field, column.title, {}});
    return result;
}

} // namespace

// m_search is declared before m_model, so its table exists by the time the model is built over it;
// reordering those members would hand the model a table not yet constructed.
TdlgTrimmingSearch::TdlgTrimmingSearch(QSqlDatabase db, SqlDialect dialect,
                                       const QString &tableName, const QList<LookupColumn> &columns,
                                       TrimmingSearch::Match match, QWidget *parent)
    : QDialog(parent), m_search(db, dialect, tableName, columns), m_column(new QComboBox),
      m_text(new QLineEdit), m_match(new QButtonGroup(this)), m_list(new QTableView),
      // Uncounted: a partial match over a large table shows its first rows without counting
      // them all on every key.
      m_model(new TableModel(&m_search.table(), listColumns(columns), this,
                             TableModel::Rows::Uncounted)),
      m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel)) {
    setWindowTitle(QStringLiteral("Trimming Search Record"));
    // Calculated columns are listed but cannot be searched, so combo indices need not match list
    // columns; each item carries its field name as data, which setSearchColumn and the column
    // handler read.
    for (const LookupColumn &column : columns) {
        if (!column.calculated)
            m_column->addItem(column.title, column.field);
    }

    auto *matchBox = new QHBoxLayout;
    const QList<QPair<TrimmingSearch::Match, QString>> matches{
        {TrimmingSearch::Match::Exact, QStringLiteral("Exact Match")},
        {TrimmingSearch::Match::Begin, QStringLiteral("Begin Match")},
        {TrimmingSearch::Match::Partial, QStringLiteral("Partial Match")}};
    for (const auto &[mode, caption] : matches) {
        auto *button = new QRadioButton(caption);
        // The button id is the enum value as int, which the idClicked handler converts back to a
        // Match.
        m_match->addButton(button, int(mode));
        matchBox->addWidget(button);
        button->setChecked(mode == match);
    }
    matchBox->addStretch();
    // setChecked does not emit idClicked, so the search is told the starting match here.
    m_search.setMatch(match);

    m_list->setModel(m_model);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->verticalHeader()->hide();
    m_list->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_list->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    m_list->horizontalHeader()->setStretchLastSection(true);
    m_list->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (int i = 0; i < columns.size(); ++i) {
        // A column's own width in characters wins; otherwise the first column gets 20 and the
        // others 30. With an average character width of 7 pixels, a second column with no width
        // becomes 210 pixels wide.
        const int characters = columns.at(i).width > 0 ? columns.at(i).width : (i == 0 ? 20 : 30);
        m_list->setColumnWidth(i, fontMetrics().averageCharWidth() * characters);
    }

    auto *criteria = new QGridLayout;
    criteria->addWidget(new QLabel(QStringLiteral("Search By :")), 0, 0);
    criteria->addWidget(m_column, 0, 1);
    criteria->addWidget(new QLabel(QStringLiteral("Search For :")), 1, 0);
    criteria->addWidget(m_text, 1, 1);
    criteria->addLayout(matchBox, 2, 1);
    criteria->setColumnStretch(1, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(criteria);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_buttons);
    // Wide enough for every listed column (the dialog rule keeps it within the screen).
    const int listWidth = m_list->horizontalHeader()->length() + 2 * m_list->frameWidth() +
                          m_list->verticalScrollBar()->sizeHint().width();
    // For example, a header length of 600, frames of 2, a scroll bar of 17 and margins of 11 each
    // give 641, which beats the 560 minimum; a narrower list still gets 560.
    resize(
        qMax(560, listWidth + layout->contentsMargins().left() + layout->contentsMargins().right()),
        420);

    // Every edit re-runs the search, then shows any index failure the engine reported.
    connect(m_text, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_search.setText(text);
        reportIndexFailure();
    });
    // Connected after the combo is filled, so adding the items does not call setColumn; only later
    // changes, including setSearchColumn, do.
    connect(m_column, &QComboBox::currentIndexChanged, this,
            [this] { m_search.setColumn(m_column->currentData().toString()); });
    connect(m_match, &QButtonGroup::idClicked, this,
            [this](int id) { m_search.setMatch(TrimmingSearch::Match(id)); });
    // After each reset the first row becomes current, so Enter or OK takes the best match without
    // touching the list.
    connect(m_model, &QAbstractItemModel::modelReset, this, &TdlgTrimmingSearch::selectFirstRow);
    connect(m_list, &QTableView::doubleClicked, this, &QDialog::accept);
    // Enter says "done", from the search box or the list (see DialogDefaultButton).
    m_buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    m_text->installEventFilter(this);
    m_text->setFocus();
    // Covers rows the model already holds before any reset happens.
    selectFirstRow();
}

void TdlgTrimmingSearch::setSearchColumn(const QString &field) {
    // The lookup uses the upper-cased name, so it only finds item data stored in upper case. An
    // unknown field leaves the current column as it is.
    const int index = m_column->findData(field.toUpper());
    if (index >= 0)
        m_column->setCurrentIndex(index);
}

void TdlgTrimmingSearch::selectFirstRow() {
    // With no rows, OK is disabled, so the dialog cannot be accepted through it while the list is
    // empty.
    const bool any = m_model->rowCount() > 0;
    if (any)
        m_list->setCurrentIndex(m_model->index(0, 0));
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(any);
}

void TdlgTrimmingSearch::setRange(const QStringList &columns, const QVariantList &values) {
    // Reselects because the range may have changed the rows, leaving the current index or OK state
    // stale.
    m_search.table().setRange(columns, values);
    selectFirstRow();
}

QVariant TdlgTrimmingSearch::chosen(const QString &field) {
    const QModelIndex current = m_list->currentIndex();
    // The list row only becomes the table's current record through moveTableTo; when no row is
    // current or the move fails, the result is null and the table is not read.
    if (!current.isValid() || !m_model->moveTableTo(current.row()))
        return {};
    return m_search.table().value(field);
}

// The list is walked from the search box, so typing and choosing need no mouse.
bool TdlgTrimmingSearch::eventFilter(QObject *watched, QEvent *event) {
    // Up, Down, PageUp and PageDown move the list's current row while the focus stays in the
    // search box. Returning true keeps the line edit from also handling them. Every other key, and
    // every other watched object, falls through to the base filter.
    if (watched == m_text && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp ||
            key == Qt::Key_PageDown) {
            QApplication::sendEvent(m_list, event);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The list still comes from the table; the engine's text is told once, not on every key.
void TdlgTrimmingSearch::reportIndexFailure() {
    // The flag limits the warning to one per dialog, and an empty error text means no failure, so
    // typing that keeps failing does not show a box on every key.
    if (m_indexFailureReported || m_search.lastErrorText().isEmpty())
        return;
    m_indexFailureReported = true;
    QMessageBox::warning(this, windowTitle(), m_search.lastErrorText());
}

// The dialog reuses the file's connection and lookup columns, and its scope is the filter of the
// file's own table. As a result, only rows the window can show are offered.
bool TdlgTrimmingSearch::findIn(MasterFile &file, TrimmingSearch::Match match,
                                const QString &searchColumn, QWidget *parent) {
    const MasterFileDefinition &definition = file.definition();
    TdlgTrimmingSearch dialog(file.connection().database(), file.connection().dialect(),
                              definition.tableName, definition.lookupColumns, match, parent);
    dialog.setScope(file.table().filter());
    dialog.setSearchColumn(searchColumn);
    // A cancelled dialog returns false without moving the file's table.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // A null code (no current row) gives false without calling locateCode; otherwise the result of
    // locateCode decides.
    const QVariant code = dialog.chosen(definition.keyField);
    return !code.isNull() && file.locateCode(code);
}
