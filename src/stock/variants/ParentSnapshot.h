#pragma once

#include "data/SqlRunner.h"

#include <QVariantMap>

#include <optional>

// An attribute-and-size parent as it stood when a generation or an update of its children
// started: its keys, the fields its children copy, its supplier rows and its price rows (all
// columns, in table order). Work on the children copies from here, never from the live rows.
struct ParentSnapshot {
    QString pluCode;
    QString linkCode;
    QString linkId;
    QString barcode;
    QString alu;
    QString type;
    QString templateCode; // M_CS
    double unitCost = 0.0;
    QVariantMap fields; // every MAS_STOCK column by name
    QList<QVariantMap> suppliers;
    QList<QVariantMap> prices;

    // The fields a generated child copies from its parent.
    static const QStringList &copiedFields();

    // Nothing when a read failed (the runner has told the user) or there is no such item.
    static std::optional<ParentSnapshot> read(SqlRunner &sql, const QString &linkId);
};

// The rows of a query as maps of column name to value.
std::optional<QList<QVariantMap>> readRows(SqlRunner &sql, const QString &select,
                                           const QVariantList &values);
