#include "data/ChangeStamp.h"

#include "core/ActivityLog.h"
#include "data/SqlRunner.h"

bool stampFile(SqlRunner &sql, const QString &fileCode) {
    // One statement, so a row another workstation created a moment ago is updated, not a
    // key violation that would fail the post.
    return sql.run(QStringLiteral("INSERT INTO MAS_DATE_UPDATE (M_FILE, M_UPDATE) VALUES (?, %1) "
                                  "ON CONFLICT (M_FILE) DO UPDATE SET M_UPDATE = %1")
                       .arg(sql.now()),
                   {fileCode});
}

void logStampedPost(const StampOrigin &origin) {
    writeActivityLog(ActivityLog::kRecord, origin.userCode, origin.caption, origin.recordCode,
                     QStringLiteral("Post"));
}
