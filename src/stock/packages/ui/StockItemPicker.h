#pragma once

#include "data/table/BoundSql.h"

#include <QString>

class DatabaseConnection;
class QWidget;

// The trimming-search list of stock items a package or offer row is picked from, narrowed to the
// items the scope allows: the chosen item's value of the result column, or nothing.
QString pickStockItem(const DatabaseConnection &connection, const BoundSql &scope,
                      const QString &resultColumn, QWidget *parent);
