#pragma once

#include <QSqlDatabase>
#include <QString>

class Messages;

// Who saved what, for the activity-log line that goes with a stamp.
struct StampOrigin {
    QString userCode;
    QString caption;
    QString recordCode;
};

// Records in MAS_DATE_UPDATE that a master file changed, so the terminals fetch it again; run
// after the record itself was committed. A stamp that cannot be written is reported with the
// engine's text and returns false; the saved record stays saved.
bool stampFile(QSqlDatabase db, const QString &fileCode, const StampOrigin &origin,
               Messages &messages);
