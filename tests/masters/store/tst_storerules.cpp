/*
 * Checks the rules that StoreRules adds to the store master: how the filter narrows the rows, the
 * defaults a new store gets, the required default price level, and loading header pictures under a
 * byte limit taken from Setup.ini. Each test builds a StoreFile, which creates a MasterFile with
 * every right granted and then a StoreRules bound to that file. Rows are seeded through the file's
 * own connection before the file is opened. pictureSizeLimit also writes a bitmap of a chosen size
 * into the store folder.
 */
#include "columns/MAS_STORE.h"
#include "core/IniFile.h"
#include "core/ScriptedMessages.h"
#include "data/DatabaseConnection.h"
#include "data/master/MasterFile.h"
#include "masters/store/StoreMasters.h"
#include "masters/store/StoreRules.h"
#include "support/TestStore.h"

#include <QFile>
#include <QSqlQuery>
#include <QTest>

// The store file's own rules: defaults of a new store, the filter bar, the required price
// level and the size limit of the header and footer bitmaps.
class TestStoreRules : public QObject {
    Q_OBJECT

private:
    // Member order matters: messages is constructed before file, which takes its address, and file
    // before rules, which is constructed over it.
    struct StoreFile {
        ScriptedMessages messages;
        MasterFile file;
        StoreRules rules;

        // pictureLimit is the byte cap handed to StoreRules; tests that load no picture pass 0.
        StoreFile(const TestStore &store, qint64 pictureLimit)
            : file(StoreMasters::store(),
                   {QStringLiteral("ADMIN"), [](const QString &) { return true; }, &messages,
                    store.settings()}),
              rules(file, pictureLimit) {}
    };

    // Inserts a store with the given code and region and price level P1 directly with SQL,
    // bypassing the rules under test.
    static void addStore(MasterFile &file, const QString &code, const QString &region) {
        QSqlQuery query(file.connection().database());
        query.prepare(QStringLiteral(
            "INSERT INTO MAS_STORE (M_CODE, M_REGION, M_DEFAULTPRICE) VALUES (?, ?, 'P1')"));
        query.addBindValue(code);
        query.addBindValue(region);
        QVERIFY(query.exec());
    }

private slots:
    void newStoreFallsInsideTheFilter_data() { TestStore::addDialectRows(); }
    // A region filter of R2 shows only S2. A store inserted under that filter defaults to region
    // R2 and M_DEFAULT F, and it stays visible after posting, so the count becomes 2.
    void newStoreFallsInsideTheFilter() {
        QFETCH(SqlDialect, dialect);
        TestStore store(dialect);
        QUORVEL_REQUIRE_STORE(store);
        StoreFile stores(store, 0);
        addStore(stores.file, "S1", "R1");
        addStore(stores.file, "S2", "R2");
        QVERIFY(stores.file.open());
        Table &table = stores.file.table();

        stores.rules.setFilter(StoreFilter::By::StoreType, true,
                               QString()); // no code: no narrowing
        // Only a filter that is both enabled and given a code narrows the rows.
        stores.rules.setFilter(StoreFilter::By::Region, true, "R2");
        QVERIFY(stores.rules.filter().narrows(StoreFilter::By::Region));
        QVERIFY(!stores.rules.filter().narrows(StoreFilter::By::StoreType));
        QCOMPARE(table.recordCount(), 1);
        QCOMPARE(table.text("M_CODE"), QStringLiteral("S2"));

        QVERIFY(table.insert());
        QCOMPARE(table.text("M_DEFAULT"), QStringLiteral("F"));
        QCOMPARE(table.text("M_REGION"), QStringLiteral("R2"));
        table.setValue("M_CODE", "S3");
        table.setValue("M_DEFAULTPRICE", "P1");
        QVERIFY(table.post());
        QCOMPARE(table.recordCount(), 2);
        QCOMPARE(table.text("M_CODE"), QStringLiteral("S3"));

        // Turning both filters off brings back all three stores: S1, S2 and S3.
        stores.rules.setFilter(StoreFilter::By::StoreType, false, QString());
        stores.rules.setFilter(StoreFilter::By::Region, false, "R2");
        QCOMPARE(table.recordCount(), 3);
    }

    // Posting is refused twice, once with the price level never set and once with it set empty.
    // Each refusal shows the same message and calls the focus callback, and no row is saved.
    void postWithoutPriceLevelIsRefused() {
        TestStore store(SqlDialect::Sqlite);
        QUORVEL_REQUIRE_STORE(store);
        StoreFile stores(store, 0);
        int focusRequests = 0;
        // Counts each call StoreRules makes to the callback when the price level is missing.
        stores.rules.onMissingPriceLevel([&] { ++focusRequests; });
        QVERIFY(stores.file.open());
        Table &table = stores.file.table();
        table.insert();
        for (const char *field : {"M_CODE", "M_DESC", "M_REGION", "M_TYPE"})
            table.setValue(field, "X1");
        QVERIFY(!table.post());
        table.setValue("M_DEFAULTPRICE", "");
        QVERIFY(!table.post());
        QCOMPARE(stores.messages.texts(),
                 QStringList(2, "No Price Level !\r\nPlease define the price level."));
        QCOMPARE(focusRequests, 2);
        QCOMPARE(table.state(), Table::State::Insert);
        QCOMPARE(table.recordCount(), 0);
    }

    // The setting is in kilobytes, so a value of 1 allows 1024 bytes. An absent or zero setting
    // yields a limit of 0, which refuses even a 1-byte file.
    void pictureSizeLimit_data() {
        QTest::addColumn<QString>("setting"); // HEADFOOT_FILESIZE, empty when absent
        QTest::addColumn<int>("fileSize");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("absent refuses any picture") << QString() << 1 << false;
        QTest::newRow("zero refuses any picture") << QStringLiteral("0") << 1 << false;
        QTest::newRow("exactly at the limit") << QStringLiteral("1") << 1024 << true;
        QTest::newRow("one byte over") << QStringLiteral("1") << 1025 << false;
    }
    void pictureSizeLimit() {
        QFETCH(QString, setting);
        QFETCH(int, fileSize);
        QFETCH(bool, accepted);
        TestStore store(SqlDialect::Sqlite);
        QUORVEL_REQUIRE_STORE(store);
        IniFile setup(store.folder() + QStringLiteral("/Setup.ini"));
        if (!setting.isEmpty())
            setup.setValue(QStringLiteral("GENERAL"), QStringLiteral("HEADFOOT_FILESIZE"), setting);
        const qint64 limit = StoreRules::pictureByteLimit(setup);
        // An empty setting converts to 0, so the absent case expects a limit of 0 as well.
        QCOMPARE(limit, setting.toLongLong() * 1024);

        const QString path = store.folder() + QStringLiteral("/logo.bmp");
        QFile bitmap(path);
        QVERIFY(bitmap.open(QIODevice::WriteOnly));
        const QByteArray content(fileSize, 'B');
        bitmap.write(content);
        bitmap.close();

        StoreFile stores(store, limit);
        addStore(stores.file, "S1", "R1");
        QVERIFY(stores.file.open());
        Table &table = stores.file.table();
        // An accepted picture puts the row into edit with the file's bytes in M_HEADER. After
        // posting, clearPicture sets the field back to null.
        QCOMPARE(stores.rules.loadPicture(MAS_STORE::M_HEADER, path), accepted);
        if (accepted) {
            QCOMPARE(table.state(), Table::State::Edit);
            QCOMPARE(table.value("M_HEADER").toByteArray(), content);
            QVERIFY(table.post());
            QVERIFY(stores.rules.clearPicture(MAS_STORE::M_HEADER));
            QVERIFY(table.post());
            QVERIFY(table.value("M_HEADER").isNull());
        } else {
            // A refused picture leaves the table browsing and shows the single message built by
            // overSizeText from the file size and the limit.
            QCOMPARE(table.state(), Table::State::Browse);
            QCOMPARE(stores.messages.texts(),
                     QStringList{StoreRules::overSizeText(fileSize, limit)});
        }
    }

    // Both sizes are printed with thousands separators; for example, 1234567 appears as 1,234,567.
    void overSizeMessage() {
        QCOMPARE(StoreRules::overSizeText(1234567, 1024000),
                 QStringLiteral("File Over Size !\r\nPlease reduce the file size.\r\n\r\n"
                                "Graphic File Size : 1,234,567 bytes\r\n"
                                "Maximum File Size : 1,024,000 bytes"));
    }
};

QTEST_GUILESS_MAIN(TestStoreRules)
#include "tst_storerules.moc"
