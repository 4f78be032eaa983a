#pragma once

#include "data/MultiRowSql.h"

#include <QByteArray>

// PostgreSQL's writer: the rows queued so far go to the server in one statement, each column's
// values as one array, unnested into the row source; one round trip for many rows, and every
// value still a bound parameter.
class PostgresRows final : public MultiRowSql {
public:
    PostgresRows(QSqlDatabase db, Shape shape);

    static constexpr int kRowsAtOnce = 1000;

    // The values as the text of a PostgreSQL array ("{...}"), for one bound parameter.
    static QByteArray arrayLiteral(const QVariantList &values);

private:
    bool write(const QVariantList &values, int rowCount) override;

    QByteArray m_sql;
};
