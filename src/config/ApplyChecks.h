#pragma once

#include <QHash>
#include <QVariant>

// Why Apply refuses the configuration window's values, checked in order before anything is
// written: the message and the setting whose control takes the focus (empty: none).
struct ApplyRefusal {
    QString message;
    QString focusKey;

    bool refused() const { return !message.isEmpty(); }
};

// values: every shown value by key, as SettingsBinder gives them.
ApplyRefusal checkBeforeApply(const QHash<QString, QVariant> &values);
