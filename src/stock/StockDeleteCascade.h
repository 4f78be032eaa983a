#pragma once

#include <QSqlDatabase>
#include <QString>

// Deletes a stock item together with every row that refers to it: its detail rows, its stock
// movements and its change log, and for an attribute-and-size parent its children with theirs.
// Everything runs in one transaction on one connection (which reaches all five databases), the
// item row included, so a failure part way leaves nothing half deleted.
class StockDeleteCascade {
public:
    struct Item {
        QString pluCode;
        QString linkCode;
        QString linkId;
        bool attributeSizeParent = false;
    };

    explicit StockDeleteCascade(QSqlDatabase db) : m_db(db) {}

    // False with errorText() when anything failed; the store is then as it was.
    bool deleteItem(const Item &item);
    QString errorText() const { return m_errorText; }

private:
    bool run(const QString &sql, const QVariantList &values);
    bool deleteFamilyOf(const QString &parentPluCode);
    bool deleteRowsOf(const Item &item);

    QSqlDatabase m_db;
    QString m_errorText;
};
