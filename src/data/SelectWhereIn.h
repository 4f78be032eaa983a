#pragma once

#include <QString>
#include <QVariantList>

#include <functional>

class QSqlQuery;
class SqlRunner;

// Runs "select ... WHERE column IN (values)" for many text values in one statement that takes
// them as one bound list: select holds "%1" where "IN (values)" goes (right after the column),
// leading the values bound before it. Nothing runs for no values; false when the statement failed
// (the runner kept its text).
bool selectWhereIn(SqlRunner &sql, const QString &select, const QVariantList &leading,
                   const QVariantList &values,
                   const std::function<void(const QSqlQuery &)> &eachRow);
