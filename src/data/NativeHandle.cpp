/*
 * Reads the raw SQLite or libpq connection pointer out of the QVariant a Qt driver's handle()
 * returns, after checking the variant's type name.
 */
#include "data/NativeHandle.h"

#include <QSqlDriver>
#include <QVariant>

#include <algorithm>
#include <initializer_list>

namespace {

template <typename Handle>
Handle *nativeHandle(const QSqlDatabase &db, std::initializer_list<const char *> typeNames) {
    if (!db.isOpen())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    if (std::none_of(typeNames.begin(), typeNames.end(),
                     [&](const char *name) { return qstrcmp(handle.typeName(), name) == 0; }))
        return nullptr;
    // The variant holds the pointer itself, so its data is read as a pointer to that pointer.
    return *static_cast<Handle *const *>(handle.constData());
}

} // namespace

sqlite3 *sqliteHandle(const QSqlDatabase &db) {
    return nativeHandle<sqlite3>(db, {"sqlite3*"});
}

// Qt names the handle after the struct behind libpq's PGconn typedef.
pg_conn *postgresHandle(const QSqlDatabase &db) {
    return nativeHandle<pg_conn>(db, {"pg_conn*", "PGconn*"});
}
