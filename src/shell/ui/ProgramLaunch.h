#pragma once

#include <QString>

#include <memory>

class Messages;
class StoreWaitNotice;
class Startup;
class TfrmLoading;
class TfrmSystem;

// The desktop program from its program folder to the main window. A folder that holds no store
// yet (no Aliases.ini) first offers to make one (TdlgFirstRun), so a new user never meets a
// dead end; a folder with a store, broken or not, starts as always: its settings are read, the
// loading window shows while start-up runs, and the main window opens and asks for the log-on.
class ProgramLaunch {
public:
    ProgramLaunch(const QString &programFolder, Messages &messages);
    ~ProgramLaunch();

    // True when the main window shows and the event loop is to run; else the program ends with
    // *exitCode, after the reason was shown (0 when the user chose not to create a store).
    bool start(int *exitCode);
    TfrmSystem *frame() const { return m_frame.get(); }

private:
    bool offerNewStore(int *exitCode);

    QString m_programFolder;
    Messages &m_messages;
    std::unique_ptr<TfrmLoading> m_loading;
    std::unique_ptr<Startup> m_startup;
    std::unique_ptr<StoreWaitNotice> m_waitNotice;
    std::unique_ptr<TfrmSystem> m_frame;
};
