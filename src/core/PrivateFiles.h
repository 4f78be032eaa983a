#pragma once

#include <QString>

// The store's files hold the users' password hashes and the whole chain's data, so they are
// readable by their owner only: new files 0600, new folders 0700. SQLite gives its -wal and
// -shm files the mode of their database, so they follow.
namespace PrivateFiles {

// Sets the process's file-creation mask; called first thing by the program and the tool.
void restrictNewFiles();
// Names the user's runtime folder (XDG_RUNTIME_DIR) when the session gave none, as under cron:
// the same private folder Qt would fall back to, made and checked here, so Qt does not warn on
// standard error (which cron mails) about the missing variable.
void nameRuntimeFolder();
// Takes group and other access from a folder, its sub-folders and files (a store made before
// they were kept private). A folder that does not exist is left alone; false with the first
// path that could not be changed.
bool restrictTree(const QString &folder, QString *errorText);

} // namespace PrivateFiles
