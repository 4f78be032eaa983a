#pragma once

#include <QString>

class SqlRunner;

// Who saved what, for the activity-log line that goes with a stamp.
struct StampOrigin {
    QString userCode;
    QString caption;
    QString recordCode;
};

// Records in MAS_DATE_UPDATE, at the database's clock, that a master file changed, so the
// terminals fetch it again. Runs inside the transaction of the post it stamps, so the record and
// its stamp are saved together or not at all; a failure is shown with the engine's text.
bool stampFile(SqlRunner &sql, const QString &fileCode);
// The activity-log line of a stamped post, once it is committed.
void logStampedPost(const StampOrigin &origin);
