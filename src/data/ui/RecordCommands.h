#pragma once

class FileNavigator;
class MasterFile;

// Which navigator commands a master file allows as its table stands: moving where there is
// somewhere to go, changing only in a writable table, posting only while editing, pasting only
// after a copy.
void enableRecordCommands(FileNavigator &navigator, const MasterFile &file);
