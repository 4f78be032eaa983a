/*
 * Packs small groups of settings into status strings of 20 characters, padded on the right with
 * '0', and reads them back by character position.
 */
#include "stock/variants/SideSettings.h"

namespace {

constexpr int kLength = 20;

QString padded(const QString &used) {
    // Text longer than 20 characters is cut to 20; shorter text is filled with '0' to 20.
    return used.leftJustified(kLength, u'0', true);
}

QString bit(bool on) {
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

int digits(const QString &status, int from, int count) {
    return status.mid(from, count).toInt();
}

} // namespace

namespace SideSettings {

QString offerStatus(bool active) {
    return padded(bit(active));
}

bool offersActive(const QString &status) {
    return status.startsWith(u'1');
}

QString itemStatus(const OpenPrice &flags) {
    return padded(bit(flags.openPrice) + bit(flags.negativeValue));
}

OpenPrice openPriceOf(const QString &status) {
    // Character 0 is the open-price flag and character 1 the negative-value flag. An empty status
    // reads as both off.
    return {status.mid(0, 1) == u"1", status.mid(1, 1) == u"1"};
}

QString scaleStatus(const Scale &scale) {
    return padded(
        QString::number(scale.salesMode) +
        QStringLiteral("%1").arg(qBound(0, scale.shelfLifeDays, 999), 3, 10, QLatin1Char('0')) +
        QString::number(scale.dateFlag));
}

Scale scaleOf(const QString &status) {
    // A slice that is not a number reads as 0.
    return {digits(status, 0, 1), digits(status, 1, 3), digits(status, 4, 1)};
}

} // namespace SideSettings
