#pragma once

#include <QSqlDatabase>
#include <QString>

class Messages;

// True when the store code of this installation exists in MAS_STORE; otherwise says so.
bool checkDefaultStore(QSqlDatabase systemDb, const QString &storeCode, Messages &messages);
