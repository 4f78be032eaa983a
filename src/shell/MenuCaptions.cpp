/*
 * Looks up a translated caption and falls back to the row's description.
 */
#include "shell/MenuCaptions.h"

QString MenuCaptions::caption(const QString &code, const QString &description) const {
    // The key is trimmed, so padded M_CODE values still match.
    return m_file.value(QStringLiteral("OFFICE"), code.trimmed(), description).trimmed();
}
