#pragma once

#include <QString>

struct LogOnValues;

// Whether a typed password is the one given at log-on (or at the last change of it), compared
// with the hash the log-on keeps in memory, never with the row as it stands now.
class CurrentPasswordCheck {
public:
    static const QString kInvalidPassword;

    static bool matches(const LogOnValues &logOn, const QString &typed);
};
