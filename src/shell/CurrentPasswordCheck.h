#pragma once

#include "shell/LogOnValues.h"
#include "shell/ShellSettings.h"

#include <QSqlDatabase>

// Whether a typed password is the logged-on user's own, checked against the stored row at that
// moment (the service log-on against its setting), never against a copy kept in memory.
class CurrentPasswordCheck {
public:
    static const QString kInvalidPassword;

    CurrentPasswordCheck(QSqlDatabase db, const ShellSettings &settings)
        : m_db(db), m_settings(settings) {}

    bool matches(const LogOnValues &logOn, const QString &typed);
    // The engine's text when the user row could not be read.
    QString lastError() const { return m_lastError; }

private:
    QSqlDatabase m_db;
    ShellSettings m_settings;
    QString m_lastError;
};
