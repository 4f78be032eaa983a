#pragma once

#include "data/report/SqlRowSource.h"

class Table;

// The rows of a maintenance window's table as the window shows them: its order, filter and
// range, read forward-only from the start, captioned as the catalogue captions the columns.
// Blob columns are read only when named in printed (the fields a layout prints).
class TableRowSource : public SqlRowSource {
public:
    explicit TableRowSource(const Table &table, const QStringList &printed = {});
};
