#include "data/DefaultStore.h"

#include "core/Messages.h"

#include <QSqlError>
#include <QSqlQuery>

bool checkDefaultStore(QSqlDatabase systemDb, const QString &storeCode, Messages &messages) {
    QSqlQuery query(systemDb);
    if (query.prepare(QStringLiteral("SELECT M_CODE FROM MAS_STORE WHERE M_CODE = ?"))) {
        query.addBindValue(storeCode);
        if (query.exec() && query.next())
            return true;
    }
    if (query.lastError().type() != QSqlError::NoError)
        messages.error(query.lastError().text());
    else
        messages.error(QStringLiteral("Default Store Code Not Found !\r\nPlease define the default "
                                      "store code."));
    return false;
}
