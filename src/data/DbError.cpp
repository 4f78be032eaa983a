#include "data/DbError.h"

// SQLite reports primary codes (19 constraint) or, with extended codes, 1555 primary key,
// 2067 unique and 1299 not null; PostgreSQL reports SQLSTATE 23505 and 23502.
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
    }
    return DbErrorKind::Other;
}
