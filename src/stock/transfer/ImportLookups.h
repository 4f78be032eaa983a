#pragma once

#include <QString>
#include <QVariantList>

#include <functional>

class QSqlQuery;
class SqlRunner;

// Runs "select ... IN (?, ?, ...)" for many values in a few statements of up to a few hundred
// values each: select holds "%1" where the placeholders go, leading the values bound before
// them. Nothing runs for no values; false when a statement failed (the runner kept its text).
bool selectWhereIn(SqlRunner &sql, const QString &select, const QVariantList &leading,
                   const QVariantList &values,
                   const std::function<void(const QSqlQuery &)> &eachRow);
