#pragma once

#include <QString>
#include <QStringList>

// How a report run ended, with what it produced.
struct ReportOutcome {
    enum class Status { Done, Cancelled, Failed };

    Status status = Status::Done;
    QString errorText;
    int pageCount = 0;
    qint64 rowCount = 0;
    QStringList files; // the files written, for exports

    bool done() const { return status == Status::Done; }
    static ReportOutcome failed(const QString &errorText) {
        return {Status::Failed, errorText, 0, 0, {}};
    }
    static ReportOutcome cancelled() { return {Status::Cancelled, {}, 0, 0, {}}; }
};
