#pragma once

#include "data/master/LinkFilter.h"

#include <QDate>
#include <QString>

#include <optional>

class QCommandLineParser;

// The stock import and export commands of the tool, for scheduled jobs: the same rules as the
// stock window's commands. Each returns the tool's exit code: 0 only when everything asked for
// was done.
namespace TransferCommands {

int importText(const QString &home, const QString &userCode, const QString &file);
int importSheet(const QString &home, const QString &userCode, const QString &file, bool checkOnly);

struct EslRequest {
    QString level;
    std::optional<QDate> since;
    bool pos = true;
    bool batch = true;
    LinkFilter link; // the user's items only
};
int exportEsl(const QString &home, const EslRequest &request);

} // namespace TransferCommands
