#pragma once

#include <QStringList>

class QObject;
class Table;
struct GeneralKeys;
struct NumberPicture;

// A number typed into one of these fields is kept rounded to the picture's decimals by the
// general rounding rule (GENERAL_ROUNDING_CALCULATION with GENERAL_ROUNDING_METHOD); with the
// rule off, or for 0, the value stays as typed.
void roundOnEntry(Table &table, const QStringList &fields, const NumberPicture &picture,
                  const GeneralKeys &general, QObject *owner = nullptr);
