/*
 * Enables or disables each navigator command from the master file's table state. Nothing is kept,
 * so it must be called again whenever that state changes.
 */
#include "data/ui/RecordCommands.h"

#include "data/master/MasterFile.h"
#include "data/ui/FileNavigator.h"

void enableRecordCommands(FileNavigator &navigator, const MasterFile &file) {
    using Command = FileNavigator::Command;
    const Table &records = file.table();
    const bool open = records.isOpen();
    const bool editing = records.isEditing();
    // An open table with no rows still allows Insert, but not Delete, Edit, SaveBookmark or Copy.
    const bool hasRow = open && !records.isEmpty();
    // Insert, Delete, Edit, Post and Cancel all need an open table that is not read-only.
    const bool canModify = open && !records.isReadOnly();
    const auto set = [&navigator](Command command, bool enabled) {
        navigator.setCommandEnabled(command, enabled);
    };
    set(Command::First, open && !records.isBof());
    set(Command::Prior, open && !records.isBof());
    set(Command::Next, open && !records.isEof());
    set(Command::Last, open && !records.isEof());
    set(Command::Insert, canModify);
    set(Command::Delete, canModify && hasRow);
    set(Command::Edit, canModify && hasRow && !editing);
    set(Command::Post, canModify && editing);
    set(Command::Cancel, canModify && editing);
    set(Command::Refresh, open);
    set(Command::SaveBookmark, hasRow);
    set(Command::RestoreBookmark, open && file.hasBookmark());
    set(Command::Search, open);
    set(Command::Copy, hasRow);
    set(Command::Paste, open && file.hasCopy());
    set(Command::Print, open);
}
