#pragma once

#include <QString>

// Progress of a long operation: a dialog in the program, a console line in the tool, nothing
// in tests. step() returns false when the user asked to stop.
class Progress {
public:
    virtual ~Progress() = default;
    virtual void start(const QString &status, qint64 total) = 0;
    virtual bool step(qint64 done) = 0;
    virtual void finish() = 0;
};

class NullProgress : public Progress {
public:
    void start(const QString &, qint64) override {}
    bool step(qint64) override { return true; }
    void finish() override {}
};
