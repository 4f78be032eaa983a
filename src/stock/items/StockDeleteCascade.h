#pragma once

#include <QSqlDatabase>
#include <QString>

// Deletes every row that refers to a stock item: its detail rows, its stock movements and its
// change log, and for an attribute-and-size parent its children with theirs. It runs inside the
// item table's delete, on the item table's connection (which reaches all five databases), so the
// item row goes in the same transaction and a failure part way leaves nothing half deleted.
class StockDeleteCascade {
public:
    struct Item {
        QString pluCode;
        QString linkId;
        bool attributeSizeParent = false;
    };

    explicit StockDeleteCascade(QSqlDatabase db) : m_db(db) {}

    // False with errorText() when a statement failed.
    bool deleteDependentsOf(const Item &item);
    QString errorText() const { return m_errorText; }

private:
    bool run(const QString &statement, const QVariantList &values);
    bool deleteFamilyOf(const QString &parentPluCode);
    bool deleteRowsReferringTo(const QString &linkId);

    QSqlDatabase m_db;
    QString m_errorText;
};
