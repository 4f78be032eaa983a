#include "data/ChangeStamp.h"

#include "core/ActivityLog.h"
#include "core/Messages.h"
#include "data/DbError.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>

namespace {

bool updateStamp(QSqlQuery &query, const QString &fileCode, const QDateTime &now) {
    query.prepare(QStringLiteral("UPDATE MAS_DATE_UPDATE SET M_UPDATE = ? WHERE M_FILE = ?"));
    query.addBindValue(now);
    query.addBindValue(fileCode);
    return query.exec();
}

} // namespace

bool stampFile(QSqlDatabase db, const QString &fileCode, const StampOrigin &origin,
               Messages &messages) {
    const QDateTime now = QDateTime::currentDateTime();
    QSqlQuery query(db);
    bool ok = updateStamp(query, fileCode, now);
    if (ok && query.numRowsAffected() == 0) {
        query.prepare(
            QStringLiteral("INSERT INTO MAS_DATE_UPDATE (M_FILE, M_UPDATE) VALUES (?, ?)"));
        query.addBindValue(fileCode);
        query.addBindValue(now);
        ok = query.exec();
        // Another workstation created the row a moment ago: the later time wins.
        if (!ok && classifyDbError(query.lastError()) == DbErrorKind::KeyViolation)
            ok = updateStamp(query, fileCode, now);
    }
    if (!ok) {
        messages.error(query.lastError().text());
        return false;
    }
    writeActivityLog(ActivityLog::kRecord, origin.userCode, origin.caption, origin.recordCode,
                     QStringLiteral("Post"));
    return true;
}
