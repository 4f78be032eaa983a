#pragma once

#include "shell/LogOnValues.h"
#include "shell/Refusal.h"
#include "shell/ShellSettings.h"

#include <QSqlDatabase>

#include <optional>

// The OK of the change-password dialog: the current password, the new one twice, then the row.
class PasswordChange {
public:
    static const QString kVerifyError;
    static const QString kUpdated;

    PasswordChange(QSqlDatabase db, const ShellSettings &settings)
        : m_db(db), m_settings(settings) {}

    // On success the log-on's code, name and group are reloaded from the row into `logOn`.
    std::optional<Refusal> apply(LogOnValues &logOn, const QString &current,
                                 const QString &newPassword, const QString &verify);

private:
    QSqlDatabase m_db;
    ShellSettings m_settings;
};
