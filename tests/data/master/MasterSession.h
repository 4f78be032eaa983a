#pragma once

#include "core/ScriptedMessages.h"
#include "data/master/MasterFile.h"
#include "support/TestStore.h"

#include <QSet>

// A logged-on user as a master file's rules see it: the rights the group holds (both master
// rights unless a test takes one away) and the messages it was shown.
struct MasterSession {
    ScriptedMessages messages;
    QSet<QString> rights{MasterFile::kChangeRight, MasterFile::kDeleteRight};

    MasterFileEnvironment environment(const TestStore &store) {
        return {QStringLiteral("ADMIN"),
                [this](const QString &code) { return rights.contains(code); }, &messages,
                store.settings()};
    }
};
