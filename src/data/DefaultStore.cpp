/*
 * Looks up the installation's store code in MAS_STORE on the system database and returns whether a
 * row was found.
 */
#include "data/DefaultStore.h"

#include "core/Messages.h"
#include "data/SqlRunner.h"

bool checkDefaultStore(QSqlDatabase systemDb, const QString &storeCode, Messages &messages) {
    SqlRunner sql(systemDb, messages);
    const SqlRow store =
        sql.firstRow(QStringLiteral("SELECT M_CODE FROM MAS_STORE WHERE M_CODE = ?"), {storeCode});
    // A failed query (ok false) shows no not-found message here, yet still returns false.
    if (store.ok && !store.found)
        messages.error(QStringLiteral("Default Store Code Not Found !\r\nPlease define the "
                                      "default store code."));
    return store.found;
}
