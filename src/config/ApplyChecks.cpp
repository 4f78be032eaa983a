/*
 * Vets the configuration window's values before Apply: checkBeforeApply runs the linkage,
 * PLU-length and default-tax checks in that order and returns the first refusal, so later checks
 * do not run once one refuses. An empty refusal lets Apply go on. Each refusal holds a message
 * broken with \r\n and, where one field is at fault, that field's key.
 */
#include "config/ApplyChecks.h"

namespace {

// Gathers every blank default linkage into one message rather than stopping at the first, and
// names no field.
ApplyRefusal checkLinkage(const QHash<QString, QVariant> &values) {
    const QList<std::pair<const char *, QString>> linkages{
        {"DEFAULT_BRAND", QStringLiteral("Brand : Error !")},
        {"DEFAULT_CATEGORY", QStringLiteral("Category : Error !")},
        {"DEFAULT_GROUP", QStringLiteral("Group : Error !")},
        {"DEFAULT_DEPARTMENT", QStringLiteral("Department : Error !")}};
    QString lines;
    for (const auto &[key, line] : linkages) {
        if (values.value(QLatin1String(key)).toString().isEmpty())
            lines += line + QStringLiteral("\r\n");
    }
    if (lines.isEmpty())
        return {};
    return {QStringLiteral("Default Linkage Cannot Blank !\r\nPlease re-define the default linkage "
                           "value again.\r\n\r\n") +
                lines,
            {}};
}

ApplyRefusal checkPluLength(const QHash<QString, QVariant> &values) {
    // Both keys are read as text and then toInt, so a blank counts as 0; e.g. prefix 2 and code 6
    // sum to 8 and are refused, while prefix 2 and code 5 pass.
    const int length = values.value(QStringLiteral("AUTO_PLUCODE_PREFIX")).toString().toInt() +
                       values.value(QStringLiteral("AUTO_PLUCODE_CODE")).toString().toInt();
    if (length != 8 && length != 13)
        return {};
    return {QStringLiteral("Define Denied !\r\nPrefix + Code not applicable to 8/13 digits."),
            QStringLiteral("AUTO_PLUCODE_PREFIX")};
}

ApplyRefusal checkDefaultTaxes(const QHash<QString, QVariant> &values) {
    const QList<std::pair<const char *, const char *>> taxes{
        {"POS", "Please select Default POS Tax Code"},
        {"SALES", "Please select Default Sales Tax Code"},
        {"PURCHASE", "Please select Default Purchase Tax Code"}};
    for (const auto &[kind, message] : taxes) {
        const QString name = QLatin1String(kind);
        // A value is required only when its DEFAULT_..._TAX switch is on; the first gap, in the
        // order POS, sales, purchase, is reported.
        if (values.value(QStringLiteral("DEFAULT_%1_TAX").arg(name)).toBool() &&
            values.value(QStringLiteral("DEFAULT_%1_VALUE").arg(name))
                .toString()
                .trimmed()
                .isEmpty())
            return {QLatin1String(message), QStringLiteral("DEFAULT_%1_VALUE").arg(name)};
    }
    return {};
}

} // namespace

ApplyRefusal checkBeforeApply(const QHash<QString, QVariant> &values) {
    for (const auto check : {checkLinkage, checkPluLength, checkDefaultTaxes}) {
        const ApplyRefusal refusal = check(values);
        if (refusal.refused())
            return refusal;
    }
    return {};
}
