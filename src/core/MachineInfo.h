#pragma once

#include <QString>

// The machine's host name, cut to 15 characters as the chain's other programs expect.
QString computerName();
// The first non-loopback IPv4 address as dotted text; empty when there is none.
QString localAddress();
