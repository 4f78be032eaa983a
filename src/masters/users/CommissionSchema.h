#pragma once

#include <QString>

class Messages;
class SqlRunner;
class Table;

// The rules of the sales-person commission schemas (MAS_SP_SCHEMA) and their sales bands
// (MAS_SP_SCHEMA_LINK, a detail of the schema): bands numbered per schema from 1, creation and
// change dates, and the engine's own message for a refused post.
class CommissionSchema {
public:
    CommissionSchema(Table &schemas, Table &bands, Messages &messages);

    // The number the next band of the schema gets: one above the highest, or 1.
    static int nextBandNumber(SqlRunner &sql, const QString &schemaCode, bool *ok);

private:
    bool prepareBand();
    void numberBand(Table &band);

    Table &m_schemas;
    Table &m_bands;
    Messages &m_messages;
};
