#include "data/DbError.h"

// SQLite reports primary codes (19 constraint, 20 mismatch) or, with extended codes, 1555 primary
// key, 2067 unique, 1299 not null, 275 check, 787 foreign key, 1811 trigger and 3091 data type;
// PostgreSQL reports SQLSTATEs: 23505 and 23502, the rest of class 23 and data exceptions (class
// 22) and a trigger's raised exception (P0001); the server ending the session is class 08 or
// 57P01-57P03.
DbErrorKind classifyDbError(const QSqlError &error) {
    if (error.type() == QSqlError::NoError)
        return DbErrorKind::None;
    const QString code = error.nativeErrorCode();
    const QString text = error.databaseText();
    if (code == QLatin1String("23505") || code == QLatin1String("1555") ||
        code == QLatin1String("2067"))
        return DbErrorKind::KeyViolation;
    if (code == QLatin1String("23502") || code == QLatin1String("1299"))
        return DbErrorKind::RequiredFieldMissing;
    if (code == QLatin1String("19")) {
        if (text.contains(QLatin1String("UNIQUE constraint failed")) ||
            text.contains(QLatin1String("PRIMARY KEY")))
            return DbErrorKind::KeyViolation;
        if (text.contains(QLatin1String("NOT NULL constraint failed")))
            return DbErrorKind::RequiredFieldMissing;
        return DbErrorKind::RefusedValue;
    }
    if (code.size() == 5) {
        if (code.startsWith(QLatin1String("22")) || code.startsWith(QLatin1String("23")) ||
            code == QLatin1String("P0001"))
            return DbErrorKind::RefusedValue;
        if (code.startsWith(QLatin1String("08")) || code == QLatin1String("57P01") ||
            code == QLatin1String("57P02") || code == QLatin1String("57P03"))
            return DbErrorKind::ConnectionLost;
        return DbErrorKind::Other;
    }
    if (code == QLatin1String("20") || code == QLatin1String("275") ||
        code == QLatin1String("787") || code == QLatin1String("1811") ||
        code == QLatin1String("3091"))
        return DbErrorKind::RefusedValue;
    return DbErrorKind::Other;
}

bool isItemsOwnFault(DbErrorKind kind) {
    return kind == DbErrorKind::KeyViolation || kind == DbErrorKind::RequiredFieldMissing ||
           kind == DbErrorKind::RefusedValue;
}
