/*
 * Builds the user's display strings; the title wraps the label, so a change to the label changes
 * both.
 */
#include "shell/LogOnValues.h"

QString LogOnValues::userLabel() const {
    return QStringLiteral("[ ") + groupCode + QStringLiteral(" ] ") + userName;
}

QString LogOnValues::userTitle() const {
    return QStringLiteral("* ") + userLabel() + QStringLiteral(" *");
}
