#include "data/SelectWhereIn.h"

#include "data/PostgresRows.h"
#include "data/SqlRunner.h"

#include <QJsonArray>
#include <QJsonDocument>

bool selectWhereIn(SqlRunner &sql, const QString &select, const QVariantList &leading,
                   const QVariantList &values,
                   const std::function<void(const QSqlQuery &)> &eachRow) {
    if (values.isEmpty())
        return true;
    // The values go as one list: a statement of its own for each count of values would be
    // parsed anew every time, and binding them one by one costs more than the look-up.
    const bool server = sql.database().driverName() == u"QPSQL";
    const QString list = server ? QStringLiteral("= ANY(CAST(? AS TEXT[]))")
                                : QStringLiteral("IN (SELECT value FROM json_each(?))");
    const QVariant bound =
        server ? QVariant(QString::fromUtf8(PostgresRows::arrayLiteral(values)))
               : QVariant(QString::fromUtf8(QJsonDocument(QJsonArray::fromVariantList(values))
                                                .toJson(QJsonDocument::Compact)));
    return sql.forEachRow(select.arg(list), QVariantList(leading) << bound, eachRow);
}
