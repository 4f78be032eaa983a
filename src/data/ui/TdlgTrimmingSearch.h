#pragma once

#include "data/master/TrimmingSearch.h"

#include <QDialog>

class MasterFile;
class QButtonGroup;
class QComboBox;
class QDialogButtonBox;
class QLineEdit;
class QTableView;
class TableModel;

// "Trimming Search Record": the user picks the column to search by and the match, types, and
// the list narrows with every key; OK returns the key of the chosen row.
class TdlgTrimmingSearch : public QDialog {
    Q_OBJECT
public:
    TdlgTrimmingSearch(QSqlDatabase db, SqlDialect dialect, const QString &tableName,
                       const QList<LookupColumn> &columns, TrimmingSearch::Match match,
                       QWidget *parent = nullptr);

    // Lets the user find a record of the file among the rows its table shows, searching first
    // by searchColumn, and moves the table to the one chosen. False when none was chosen.
    static bool findIn(MasterFile &file, TrimmingSearch::Match match, const QString &searchColumn,
                       QWidget *parent);

    // The rows the list may show at all (see TrimmingSearch::setScope).
    void setScope(const BoundSql &scope) { m_search.setScope(scope); }
    // The column searched first (the window's current order, when it is one of the list's).
    void setSearchColumn(const QString &field);
    // Lists only the rows whose columns hold these values (the details of one master row).
    void setRange(const QStringList &columns, const QVariantList &values);
    // The value of field in the chosen row; null when no row is chosen.
    QVariant chosen(const QString &field);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void selectFirstRow();
    void reportIndexFailure();

    TrimmingSearch m_search;
    QComboBox *m_column;
    QLineEdit *m_text;
    QButtonGroup *m_match;
    QTableView *m_list;
    TableModel *m_model;
    QDialogButtonBox *m_buttons;
    bool m_indexFailureReported = false;
};
