#pragma once

#include <QString>
#include <QVariantList>

#include <functional>

class QSqlQuery;
class SqlRunner;

// Runs "select ... IN (...)" for many text values in one statement that takes them as one
// bound list: select holds "%1" where the list's subquery goes, leading the values bound before
// it. Nothing runs for no values; false when the statement failed (the runner kept its text).
bool selectWhereIn(SqlRunner &sql, const QString &select, const QVariantList &leading,
                   const QVariantList &values,
                   const std::function<void(const QSqlQuery &)> &eachRow);
