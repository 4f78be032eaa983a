/*
 * Finds the first right in a list that the group lacks and tells the user. The delete right has
 * its own refusal, and every other right gets the section refusal.
 */
#include "data/master/RightCheck.h"

#include "core/Messages.h"
#include "data/master/MasterFile.h"

const QString RightCheck::kLevelDenied =
    QStringLiteral("Access Denied !\r\nUser was not allow to entry this section (LEVEL).");

QString RightCheck::missing(const HasRight &hasRight, const QStringList &rights) {
    // Rights are tried in list order, so that order decides which refusal is shown when several
    // are missing.
    for (const QString &right : rights) {
        if (!hasRight(right))
            return right;
    }
    return {};
}

bool RightCheck::holds(const HasRight &hasRight, Messages &messages, const QStringList &rights) {
    const QString lacking = missing(hasRight, rights);
    if (lacking.isEmpty())
        return true;
    if (lacking == MasterFile::kDeleteRight)
        messages.error(MasterFile::kDeleteDenied, Messages::Button::Cancel);
    else
        messages.information(kLevelDenied);
    return false;
}
