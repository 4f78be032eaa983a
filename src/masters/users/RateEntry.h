#pragma once

#include <QStringList>

struct RunningConfig;
class Table;

// Percentages typed into the user masters pass through the general rounding rule, to the
// decimals of the rate picture, before they are stored.
void roundRatesOnEntry(Table &table, const QStringList &fields, const RunningConfig &config);
