#pragma once

#include <QString>

struct StockRuleContext;

// Every stock row, detail or look-up, is deleted only by a group holding DELMAS; without it the
// user is told and the row stays.
bool checkDeleteRight(const StockRuleContext &context);
