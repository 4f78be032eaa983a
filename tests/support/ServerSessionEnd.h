#pragma once

#include "data/SqlRunner.h"

#include <QThread>

// Ends the server session of a connection from another one, as a server restart or an
// administrator would, and returns once its server process is gone: the connection does not
// know yet. False when the process did not end.
inline bool endServerSession(QSqlDatabase victim, QSqlDatabase killer) {
    const QVariant pid =
        SqlRunner(victim).firstRow(QStringLiteral("SELECT pg_backend_pid()")).value(0);
    SqlRunner sql(killer);
    if (!sql.run(QStringLiteral("SELECT pg_terminate_backend(?)"), {pid}))
        return false;
    for (int look = 0; look < 500; ++look) {
        if (!sql.firstRow(QStringLiteral("SELECT 1 FROM pg_stat_activity WHERE pid = ?"), {pid})
                 .found)
            return true;
        QThread::msleep(10);
    }
    return false;
}
