/*
 * Reports the host name cut to 15 characters and the first non-loopback IPv4 address from Qt's
 * interface list, both as plain text.
 */
#include "core/MachineInfo.h"

#include <QHostAddress>
#include <QNetworkInterface>
#include <QSysInfo>

namespace {
constexpr int MaxComputerNameLength = 15;
}

QString computerName() {
    return QSysInfo::machineHostName().left(MaxComputerNameLength);
}

QString localAddress() {
    const QList<QHostAddress> addresses = QNetworkInterface::allAddresses();
    // With several adapters the first qualifying address in allAddresses order wins; IPv6
    // addresses are skipped.
    for (const QHostAddress &address : addresses) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback())
            return address.toString();
    }
    return {};
}
