#pragma once

#include "data/DatabaseAlias.h"

#include <QList>
#include <QString>

// The tables "Table Records" counts, page by page, and how each is counted.
struct RecordCountRow {
    QString table;
    QString description;
};

struct RecordCountPage {
    QString caption;    // the page's tab text, blanks included
    QString boxCaption; // its "Calculate ... Records" box
    QString logKey;     // the activity-log key written after its last row
    DatabaseAlias alias;
    QList<RecordCountRow> rows;
};

const QList<RecordCountPage> &recordCountPages();

// The count statement of a table: how many rows it holds. Names only ever come from
// recordCountPages().
QString recordCountQuery(const QString &table);

// "#,###,##0".
QString formatRecordCount(qint64 count);
