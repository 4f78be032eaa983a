#pragma once

#include <QStringList>

#include <functional>

class Table;

// Fields the user may not type into while locked() says so (the costs without CHGCST, the
// computed tax amount and price before tax). The rules write them all the same: their writes
// run with the fields' events suspended, which passes the lock.
void lockFields(Table &table, const QStringList &fields, const std::function<bool()> &locked);
