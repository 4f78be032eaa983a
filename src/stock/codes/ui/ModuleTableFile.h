#pragma once

#include "data/master/MasterFile.h"

#include <memory>

// A table a dialog of the stock window shows with the maintenance window's panel (navigator and
// grid): a MasterFile over it adds moving, sorting and the delete question, while the table's
// own rules keep doing the saving.
inline std::unique_ptr<MasterFile> moduleTableFile(const QString &caption, Table &table,
                                                   const DatabaseConnection &connection,
                                                   const MasterFileEnvironment &environment,
                                                   const QList<GridColumn> &columns,
                                                   const QStringList &sortable = {}) {
    MasterFileDefinition definition;
    definition.caption = caption;
    definition.tableName = table.definition().name;
    definition.gridColumns = columns;
    definition.sortableColumns = sortable;
    return std::make_unique<MasterFile>(definition, environment, connection, table);
}
