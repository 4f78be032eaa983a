#include "core/Ean.h"
#include "core/Progress.h"
#include "data/DatabaseConnection.h"
#include "data/SchemaInstaller.h"
#include "setup/DemoData.h"
#include "support/StoppingProgress.h"
#include "support/TestStore.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

namespace {

// Loses the connection at the first step of the item generation, as a killed process would.
class DisconnectingProgress : public Progress {
public:
    explicit DisconnectingProgress(QSqlDatabase db) : m_db(db) {}
    void start(const QString &, qint64) override {}
    bool step(qint64) override {
        m_db.close();
        return true;
    }
    void finish() override {}

private:
    QSqlDatabase m_db;
};

} // namespace

// The sample chain on a real store of each engine: complete, consistent items, added once.
class TestDemoData : public QObject {
    Q_OBJECT

private:
    static qint64 count(QSqlDatabase db, const QString &sql, const QVariantList &values = {}) {
        QSqlQuery query(db);
        query.prepare(sql);
        for (const QVariant &value : values)
            query.addBindValue(value);
        if (!query.exec() || !query.next()) {
            qWarning() << query.lastError().text() << sql;
            return -1;
        }
        return query.value(0).toLongLong();
    }

private slots:
    void chainIsCompleteAndConsistent_data() { TestStore::addDialectRows(); }
    void chainIsCompleteAndConsistent() {
        QFETCH(SqlDialect, dialect);
        TestStore store(dialect);
        QUORVEL_REQUIRE_STORE(store);
        DatabaseConnection connection(QStringLiteral("CoDemoDB"), DatabaseAlias::QuorSys,
                                      store.settings());
        QVERIFY2(connection.isOpen(), qPrintable(connection.errorText()));
        NullProgress progress;
        const DemoDataResult result = DemoData::install(connection, 50, progress);
        QVERIFY2(result.ok, qPrintable(result.errorText));
        QCOMPARE(result.itemsAdded, 50);
        QVERIFY(result.masterRowsAdded > 100);
        QCOMPARE(result.itemsBefore, 0);
        QSqlDatabase db = connection.database();

        QCOMPARE(count(db, "SELECT COUNT(*) FROM MAS_STORE"), 3);
        QCOMPARE(count(db,
                       "SELECT COUNT(*) FROM MAS_STORE s JOIN MAS_PRICELEVEL l"
                       " ON l.M_CODE = s.M_DEFAULTPRICE WHERE s.M_DEFAULT = ?",
                       {"T"}),
                 1);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM MAS_TAX WHERE M_TAX_GROUP = ? AND M_CODE = ?",
                       {"S", "SR"}),
                 1);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM MAS_TAX WHERE M_TAX_GROUP = ? AND M_CODE = ?",
                       {"P", "TX"}),
                 1);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM MAS_TAX WHERE M_TAX_GROUP = ?", {"POS"}), 4);

        // Every code an item names is a row of its master.
        QCOMPARE(count(db,
                       "SELECT COUNT(*) FROM MAS_STOCK s"
                       " JOIN MAS_BRAND b ON b.M_CODE = s.M_BRAND"
                       " JOIN MAS_CATEGORY c ON c.M_CODE = s.M_CATEGORY"
                       " JOIN MAS_GROUP g ON g.M_CODE = s.M_GROUP"
                       " JOIN MAS_DEPARTMENT d ON d.M_CODE = s.M_DEPARTMENT"
                       " JOIN MAS_MEASUREMENT m ON m.M_CODE = s.M_STOCKPACK"
                       " JOIN MAS_TAX st ON st.M_CODE = s.M_SALES_TAX AND st.M_TAX_GROUP = ?"
                       " JOIN MAS_TAX pt ON pt.M_CODE = s.M_PURCHASE_TAX AND pt.M_TAX_GROUP = ?"
                       " JOIN MAS_STOCK_SUPP l ON l.M_PLULINKID = s.M_PLULINKID"
                       "  AND l.M_SUPPLIER = s.M_DEFAULT_SUPPLIER"
                       " JOIN MAS_SUPPLIER v ON v.M_CODE = l.M_SUPPLIER"
                       " JOIN MAS_STOCK_BARCODE x ON x.M_PLULINKID = s.M_PLULINKID"
                       "  AND x.M_BARCODE = s.M_BARCODE"
                       " WHERE s.M_TYPE = ? AND s.M_ACTIVE = ? AND s.M_CS_ROW = 0",
                       {"S", "P", "NM", "T"}),
                 50);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM MAS_STOCK_SUPP"), 50);
        QCOMPARE(count(db, "SELECT COUNT(DISTINCT M_BARCODE) FROM MAS_STOCK_BARCODE"), 50);

        QSqlQuery items(db);
        QVERIFY(items.exec("SELECT M_PLUCODE, M_LINKCODE, M_PLULINKID, M_BARCODE, M_DESC,"
                           " M_SHORTDESC FROM MAS_STOCK"));
        while (items.next()) {
            const QString plu = items.value(0).toString();
            QCOMPARE(plu.size(), 7);
            QCOMPARE(items.value(1).toString(), plu);
            QCOMPARE(items.value(2).toString(), plu + "-" + plu);
            const QString barcode = items.value(3).toString();
            QCOMPARE(barcode.size(), 13);
            QCOMPARE(barcode.right(1), ean13CheckDigit(barcode));
            QVERIFY(items.value(4).toString().startsWith(items.value(5).toString()));
        }

        // Two price rows per item, one per automatically added level, each a sound tax split
        // of a price above the cost.
        QCOMPARE(count(db,
                       "SELECT COUNT(*) FROM MAS_STOCK_PRICE p"
                       " JOIN MAS_PRICELEVEL l ON l.M_CODE = p.M_LEVEL AND l.M_AUTO_ADD = ?",
                       {"T"}),
                 100);
        QCOMPARE(count(db, "SELECT COUNT(DISTINCT M_LEVEL) FROM MAS_STOCK_PRICE"), 2);
        QSqlQuery prices(db);
        QVERIFY(prices.exec("SELECT p.M_PRICE, p.M_SUBTOTAL, p.M_TAX_AMT, p.M_TAX_RATE,"
                            " p.M_PROFIT, s.M_UNITCOST, p.M_QTY, p.M_OFQTY FROM MAS_STOCK_PRICE p"
                            " JOIN MAS_STOCK s ON s.M_PLULINKID = p.M_PLULINKID"));
        int rows = 0;
        while (prices.next()) {
            ++rows;
            const double price = prices.value(0).toDouble();
            const double subtotal = prices.value(1).toDouble();
            const double tax = prices.value(2).toDouble();
            const double rate = prices.value(3).toDouble();
            QVERIFY(subtotal > prices.value(5).toDouble());
            QVERIFY(qAbs(subtotal + tax - price) < 0.001);
            QVERIFY(qAbs(subtotal * rate / 100 - tax) < 0.01);
            QVERIFY(qAbs(subtotal - prices.value(5).toDouble() - prices.value(4).toDouble()) <
                    0.001);
            QCOMPARE(prices.value(6).toDouble(), 1.0);
            QCOMPARE(prices.value(7).toDouble(), 1.0);
        }
        QCOMPARE(rows, 100);

        // The store refuses an over-wide code again once the items are in.
        QSqlQuery tooWide(db);
        tooWide.prepare("INSERT INTO MAS_BRAND (M_CODE) VALUES (?)");
        tooWide.addBindValue("SEVENCH");
        QVERIFY(!tooWide.exec());

        // The indexes dropped for the bulk insert are all back.
        const SchemaInstallResult schema = SchemaInstaller::install(connection);
        QVERIFY2(schema.ok, qPrintable(schema.errorText));
        QCOMPARE(schema.indexesCreated, 0);
    }

    void secondInstallAddsNothing_data() { TestStore::addDialectRows(); }
    void secondInstallAddsNothing() {
        QFETCH(SqlDialect, dialect);
        TestStore store(dialect);
        QUORVEL_REQUIRE_STORE(store);
        DatabaseConnection connection(QStringLiteral("CoDemoDB"), DatabaseAlias::QuorSys,
                                      store.settings());
        NullProgress progress;
        QVERIFY(DemoData::install(connection, 20, progress).ok);
        const DemoDataResult again = DemoData::install(connection, 20, progress);
        QVERIFY2(again.ok, qPrintable(again.errorText));
        QCOMPARE(again.masterRowsAdded, 0);
        QCOMPARE(again.itemsAdded, 0);
        QCOMPARE(again.itemsBefore, 20);
        QCOMPARE(count(connection.database(), "SELECT COUNT(*) FROM MAS_STORE"), 3);
        QCOMPARE(count(connection.database(), "SELECT COUNT(*) FROM MAS_STOCK"), 20);
        QCOMPARE(count(connection.database(), "SELECT COUNT(*) FROM MAS_STOCK_PRICE"), 40);
    }

    // With enough items the chain runs three promotions that hold their items; a second
    // install adds none.
    void promotionsHoldTheirItems_data() { TestStore::addDialectRows(); }
    void promotionsHoldTheirItems() {
        QFETCH(SqlDialect, dialect);
        TestStore store(dialect);
        QUORVEL_REQUIRE_STORE(store);
        DatabaseConnection connection(QStringLiteral("CoDemoDB"), DatabaseAlias::QuorSys,
                                      store.settings());
        NullProgress progress;
        for (int run = 0; run < 2; ++run) {
            const DemoDataResult result = DemoData::install(connection, 220, progress);
            QVERIFY2(result.ok, qPrintable(result.errorText));
        }
        QSqlDatabase db = connection.database();
        QCOMPARE(count(db, "SELECT COUNT(*) FROM MAS_PROMOTION"), 3);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM MAS_PROMOTION_GROUP"), 35);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM MAS_PROMOTION_GROUP g JOIN MAS_STOCK s ON "
                           "s.M_PLULINKID = g.M_PLULINKID AND s.M_PROMCODE = g.M_CODE"),
                 35);
        QCOMPARE(count(db,
                       "SELECT COUNT(*) FROM MAS_PROMOTION_ITEM f JOIN MAS_PROMOTION_GROUP g ON "
                       "g.M_CODE = f.M_CODE AND g.M_SEQ = f.M_SEQ AND g.M_QTY = ?",
                       {2}),
                 5);
        QCOMPARE(
            count(db, "SELECT COUNT(*) FROM MAS_PROMOTION_QTY_PRICE WHERE M_CODE = ?", {"BULK"}),
            2);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM MAS_PROMOTION_GROUP WHERE M_PROMDISCAMT = ?", {1}),
                 20);
    }

    // Stopping after the price rows of a batch leaves no item without its other rows.
    void stopLeavesNoHalfItem_data() { TestStore::addDialectRows(); }
    void stopLeavesNoHalfItem() {
        QFETCH(SqlDialect, dialect);
        TestStore store(dialect);
        QUORVEL_REQUIRE_STORE(store);
        DatabaseConnection connection(QStringLiteral("CoDemoDB"), DatabaseAlias::QuorSys,
                                      store.settings());
        StoppingProgress progress(2);
        const DemoDataResult result = DemoData::install(connection, 20, progress);
        QVERIFY(!result.ok);
        QCOMPARE(result.itemsAdded, 0);
        QVERIFY(result.masterRowsAdded > 0);
        QSqlDatabase db = connection.database();
        QCOMPARE(count(db, "SELECT COUNT(*) FROM MAS_STOCK"), 0);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM MAS_STOCK_PRICE"), 0);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM MAS_STORE"), 3);
        QCOMPARE(SchemaInstaller::install(connection).indexesCreated, 0);
    }

    // A smaller or unfinished load is brought up to the count asked for, numbering on.
    void loadResumesToTheCount_data() { TestStore::addDialectRows(); }
    void loadResumesToTheCount() {
        QFETCH(SqlDialect, dialect);
        TestStore store(dialect);
        QUORVEL_REQUIRE_STORE(store);
        DatabaseConnection connection(QStringLiteral("CoDemoDB"), DatabaseAlias::QuorSys,
                                      store.settings());
        NullProgress progress;
        QVERIFY(DemoData::install(connection, 20, progress).ok);
        const DemoDataResult more = DemoData::install(connection, 50, progress);
        QVERIFY2(more.ok, qPrintable(more.errorText));
        QCOMPARE(more.itemsBefore, 20);
        QCOMPARE(more.itemsAdded, 30);
        QSqlDatabase db = connection.database();
        QCOMPARE(count(db, "SELECT COUNT(DISTINCT M_PLUCODE) FROM MAS_STOCK"), 50);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM MAS_STOCK WHERE M_PLUCODE = ?", {"0000050"}), 1);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM MAS_STOCK_PRICE"), 100);
        QCOMPARE(count(db, "SELECT COUNT(DISTINCT M_BARCODE) FROM MAS_STOCK_BARCODE"), 50);
        QCOMPARE(SchemaInstaller::install(connection).indexesCreated, 0);
    }

    // A load cut off midway leaves the store as it was, its item indexes included.
    void lostConnectionKeepsTheIndexes_data() { TestStore::addDialectRows(); }
    void lostConnectionKeepsTheIndexes() {
        QFETCH(SqlDialect, dialect);
        TestStore store(dialect);
        QUORVEL_REQUIRE_STORE(store);
        {
            DatabaseConnection connection(QStringLiteral("CoDemoDB"), DatabaseAlias::QuorSys,
                                          store.settings());
            DisconnectingProgress progress(connection.database());
            QVERIFY(!DemoData::install(connection, 20, progress).ok);
        }
        DatabaseConnection check(QStringLiteral("CoCheckDB"), DatabaseAlias::QuorApp,
                                 store.settings());
        QCOMPARE(count(check.database(), "SELECT COUNT(*) FROM MAS_STOCK"), 0);
        QCOMPARE(SchemaInstaller::install(check).indexesCreated, 0);
    }

    void refusesTooManyItems() {
        TestStore store(SqlDialect::Sqlite);
        QUORVEL_REQUIRE_STORE(store);
        DatabaseConnection connection(QStringLiteral("CoDemoDB"), DatabaseAlias::QuorSys,
                                      store.settings());
        NullProgress progress;
        const DemoDataResult result =
            DemoData::install(connection, DemoData::kMaxItems + 1, progress);
        QVERIFY(!result.ok);
        QCOMPARE(count(connection.database(), "SELECT COUNT(*) FROM MAS_STORE"), 0);
    }
};

QTEST_GUILESS_MAIN(TestDemoData)
#include "tst_demodata.moc"
