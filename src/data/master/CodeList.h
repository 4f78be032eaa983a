#pragma once

#include "data/table/BoundSql.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

// The columns every code list shares, whatever its table: the code, its description and the
// description in the second language.
namespace CodeListColumns {
inline const QString M_CODE = QStringLiteral("M_CODE");
inline const QString M_DESC = QStringLiteral("M_DESC");
inline const QString M_ODESC = QStringLiteral("M_ODESC");
} // namespace CodeListColumns

// One entry of a code list such as regions, store types or price levels.
struct CodeListRow {
    QString code;
    QString description;
    QString otherDescription;
};

// The code, description and other description of every row of a code-list table, for the
// pickers that choose a code. Only catalogue tables with a code and a description are read.
class CodeList {
public:
    enum class Order { ByCode, ByDescription };

    // A condition narrows the rows (a linked user's classifications).
    static QList<CodeListRow> read(QSqlDatabase db, const QString &tableName, Order order,
                                   const BoundSql &condition = {});
};
