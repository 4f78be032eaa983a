/*
 * Checks the stock item record's rules through a fixture that builds a store, settings, user
 * rights, a stock window and a scripted message box before starting the stock module. Each test
 * changes settings, rights or window fields, calls start(), then drives the items table through
 * insert, edit, setValue and post. The results are read back from the table, the stored rows, the
 * messages and the notice signals. Some rows repeat across SQL dialects, and a few tests call the
 * status, photo-name and code helpers directly.
 */
#include "StockFixture.h"

#include "stock/HeadlessStockWindow.h"
#include "stock/StockChangeLog.h"
#include "stock/items/ItemStatus.h"
#include "stock/items/ItemValidation.h"
#include "stock/items/StockPhotos.h"

#include <QSignalSpy>

namespace {

// Picks which source of new-item defaults a row of newItemDefaults sets up; Settings adds nothing
// to the settings every row shares.
enum class DefaultsCase { Settings, FilterBar, RememberedLinkage, SerialNumber };

// One value per validation failure. The "Before" and "After" names mark rows where two checks
// could both fail, so the message that is shown tells which check runs first.
enum class Refusal {
    ExistingLinkId,
    EmptyPluCode,
    DefaultLinkage,
    UserLink,
    BarcodeBeforeAlu,
    Alu,
    EmptyType,
    PosTax,
    SalesTax,
    PurchaseTax,
    LinkageBeforeBarcode,
};

// The scripted reply to the extra-barcode question, or DeleteNotAllowed, where deleting barcodes
// is switched off and an error is shown instead of a question.
enum class BarcodeAnswer { Yes, No, DeleteNotAllowed };

// Shared tail of the duplicate-code messages; the expected texts put "Plu Code ", "Barcode ", "Alu
// " or the extra-barcode prefix in front of it.
const QString kFound = QStringLiteral("Found !\r\nCode already exist.");

} // namespace

// QTest::addColumn and QFETCH can only carry types that are known to the meta-type system, so each
// enum used as a column is declared here.
Q_DECLARE_METATYPE(DefaultsCase)
Q_DECLARE_METATYPE(Refusal)
Q_DECLARE_METATYPE(BarcodeAnswer)

// The item record's rules: new-item defaults, code copies, validation, follow-up writes, the
// cost log, rights.
class TestStockItemRules : public QObject {
    Q_OBJECT

private slots:
    // Each row gives the brand, type, stock pack and serial-number flag a fresh insert must show.
    // Brand "BD" and pack "PCS" come from the settings, and "NM" is the type when no filter
    // chooses one.
    void newItemDefaults_data() {
        QTest::addColumn<DefaultsCase>("setup");
        QTest::addColumn<QString>("brand");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("stockPack");
        QTest::addColumn<QString>("serialNumber");
        // With no filter and nothing remembered, the settings supply the brand and unit, and the
        // serial flag stays "F" even though S/N tracking is switched on.
        QTest::newRow("settings") << DefaultsCase::Settings << "BD"
                                  << "NM"
                                  << "PCS"
                                  << "F";
        QTest::newRow("filter bar") << DefaultsCase::FilterBar << "B1"
                                    << "CP"
                                    << "PCS"
                                    << "F";
        QTest::newRow("last item") << DefaultsCase::RememberedLinkage << "B2"
                                   << "NM"
                                   << "BOX"
                                   << "F";
        // Only this row shows the serial-number column on the window, and only it expects "T", so
        // tracking alone is not enough.
        QTest::newRow("S/N shown") << DefaultsCase::SerialNumber << "BD"
                                   << "NM"
                                   << "PCS"
                                   << "T";
    }
    // Every setting is changed before f.start(). For FilterBar, an active filter on linkage 0
    // overrides the brand from the settings, and the active type filter "CP - Countable Package"
    // is expected to give just "CP".
    void newItemDefaults() {
        QFETCH(DefaultsCase, setup);
        StockFixture f;
        QUORVEL_REQUIRE_STORE(f.store);
        f.settings.defaultLinkage[Linkage::Brand] = QStringLiteral("BD");
        f.settings.defaultUom = QStringLiteral("PCS");
        f.settings.reorderLevel = 5;
        f.settings.snTracking = true;
        switch (setup) {
        case DefaultsCase::FilterBar:
            f.window.filter.linkage[0] = {true, QStringLiteral("B1")};
            f.window.filter.type = {true, QStringLiteral("CP - Countable Package")};
            break;
        case DefaultsCase::RememberedLinkage:
            f.settings.saveLinkageForNextNewItem = true;
            break;
        case DefaultsCase::SerialNumber:
            f.window.serialNumberShown = true;
            break;
        case DefaultsCase::Settings:
            break;
        }
        QVERIFY(f.start());
        Table &items = f.module->items();
        // Posts an earlier item with brand B2 and pack BOX, so that the next insert can take these
        // values over while saveLinkageForNextNewItem is on.
        if (setup == DefaultsCase::RememberedLinkage) {
            QVERIFY(items.insert());
            items.setValue("M_PLUCODE", "1");
            items.setValue("M_BRAND", "B2");
            items.setValue("M_STOCKPACK", "BOX");
            QVERIFY(items.post());
        }
        // The spy is created after any earlier post, so the single focus request it counts belongs
        // to the insert.
        QSignalSpy focus(&f.module->notices(), &StockNotices::focusRequested);
        QVERIFY(items.insert());
        QFETCH(QString, brand);
        QFETCH(QString, type);
        QFETCH(QString, stockPack);
        QFETCH(QString, serialNumber);
        QCOMPARE(items.text("M_BRAND"), brand);
        QCOMPARE(items.text("M_TYPE"), type);
        QCOMPARE(items.text("M_STOCKPACK"), stockPack);
        QCOMPARE(items.text("M_SN"), serialNumber);
        // The order quantity comes from reorderLevel (5). The unit cost starts at zero, and the
        // status starts as twenty zero characters.
        QCOMPARE(items.number("M_ORDQTY"), 5.0);
        QCOMPARE(items.number("M_UNITCOST"), 0.0);
        QCOMPARE(items.text("M_STATUS"), QStringLiteral("00000000000000000000"));
        QCOMPARE(items.value("M_EXPIRE").toDate(), QDate(2080, 1, 1));
        QCOMPARE(focus.count(), 1);
    }

    void newItemPostsWithCopiesAndFollowUps_data() { TestStore::addDialectRows(); }
    // Runs once per SQL dialect. Posting a new item with only a PLU code and a description must
    // fill the derived columns and the extra-barcode table without any message.
    void newItemPostsWithCopiesAndFollowUps() {
        QFETCH(SqlDialect, dialect);
        StockFixture f(dialect);
        QUORVEL_REQUIRE_STORE(f.store);
        // Commission kind 1 on the window shows up later as the "1" in the third character of the
        // stored M_STATUS.
        f.window.commission = 1;
        QVERIFY(f.start());
        Table &items = f.module->items();
        QVERIFY(items.insert());
        items.setValue("M_PLUCODE", "123");
        items.setValue("M_DESC", "Chocolate biscuits, tin of twelve");
        QVERIFY2(items.post(), qPrintable(f.messages.texts().join(u'|')));
        QVERIFY(f.messages.entries().isEmpty());

        const QString row = QStringLiteral("M_PLUCODE = '123'");
        // The link id joins the PLU code to itself with a dash, so PLU "123" gives "123-123". The
        // link code, barcode and ALU copy the PLU code.
        QCOMPARE(f.scalar("SELECT M_PLULINKID FROM MAS_STOCK WHERE " + row).toString(), "123-123");
        for (const char *copy : {"M_LINKCODE", "M_BARCODE", "M_ALU"})
            QCOMPARE(f.scalar(QStringLiteral("SELECT %1 FROM MAS_STOCK WHERE ").arg(copy) + row)
                         .toString(),
                     "123");
        // The short description keeps the first 20 characters: "Chocolate biscuits, " is 18
        // characters of words plus the comma and a space, so the rest is dropped. M_ODESC keeps
        // the full text.
        QCOMPARE(f.scalar("SELECT M_SHORTDESC FROM MAS_STOCK WHERE " + row).toString(),
                 "Chocolate biscuits, ");
        QCOMPARE(f.scalar("SELECT M_ODESC FROM MAS_STOCK WHERE " + row).toString(),
                 "Chocolate biscuits, tin of twelve");
        QCOMPARE(f.scalar("SELECT M_STATUS FROM MAS_STOCK WHERE " + row).toString(),
                 "00100000000000000000");
        QCOMPARE(f.scalar("SELECT M_USER_CHANGE FROM MAS_STOCK WHERE " + row).toString(), "ADMIN");
        QVERIFY(!f.scalar("SELECT M_UPDATE FROM MAS_STOCK WHERE " + row).isNull());
        // The first post also writes the main barcode to MAS_STOCK_BARCODE under the new link id.
        QCOMPARE(f.count("MAS_STOCK_BARCODE", "M_PLULINKID = '123-123' AND M_BARCODE = '123'"), 1);

        // An ordinary edit that is posted again must not add a second barcode row; the table still
        // holds exactly one.
        QVERIFY(items.edit());
        items.setValue("M_DESC", "Chocolate biscuits");
        QVERIFY(items.post());
        QCOMPARE(f.count("MAS_STOCK_BARCODE"), 1);
    }

    // Each row gives the single message expected and the field that should get focus, or an empty
    // string when no focus is requested.
    void refusedPosts_data() {
        QTest::addColumn<Refusal>("refusal");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // PLU "700" clashes with the item the fixture adds, whose link id is "700-700".
        QTest::newRow("link id exists")
            << Refusal::ExistingLinkId << "Plu Code " + kFound << "M_PLUCODE";
        QTest::newRow("no PLU code")
            << Refusal::EmptyPluCode
            << QStringLiteral("Plu Code Empty !\r\nPlease key in the plu code.") << "M_PLUCODE";
        QTest::newRow("default brand")
            << Refusal::DefaultLinkage
            << "Linkage Not Defined !\r\nPlease define linkage properly.\r\n\r\n"
               "Brand : No Define !\r\n"
            << "";
        QTest::newRow("user link")
            << Refusal::UserLink
            << "Wrong Linkage Defined !\r\nPlease define linkage properly.\r\n\r\n"
               "Brand : Wrong Define !\r\n"
            << "";
        // Barcode and ALU are both set to "700", the fixture item's code, and only the barcode
        // message appears, so the barcode check runs before the ALU check.
        QTest::newRow("barcode before ALU")
            << Refusal::BarcodeBeforeAlu << "Barcode " + kFound << "M_BARCODE";
        QTest::newRow("ALU") << Refusal::Alu << "Alu " + kFound << "M_ALU";
        QTest::newRow("no type") << Refusal::EmptyType
                                 << "Type Is Nil !\r\nPlease choice one of the selection."
                                 << "M_TYPE";
        QTest::newRow("POS tax") << Refusal::PosTax << "POS Tax Code not define"
                                 << "";
        QTest::newRow("sales tax") << Refusal::SalesTax << "Sales Tax Code not define"
                                   << "";
        // Both tax alerts are on and the window supplies sales tax "S7", so the sales check passes
        // and the purchase check is the one that fails.
        QTest::newRow("purchase tax after sales tax")
            << Refusal::PurchaseTax << "Purchase Tax Code not define"
            << "";
        // A barcode that clashes is set as well, but the linkage message wins, so the linkage
        // check comes before the barcode check.
        QTest::newRow("linkage before barcode")
            << Refusal::LinkageBeforeBarcode
            << "Linkage Not Defined !\r\nPlease define linkage properly.\r\n\r\n"
               "Brand : No Define !\r\n"
            << "";
    }
    // Every refusal must leave the record in Insert state with the fixture's single item as the
    // only stored row. The focus comparison takes the last signal's first argument, or an empty
    // string when no signal was sent.
    void refusedPosts() {
        QFETCH(Refusal, refusal);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        StockFixture f;
        QUORVEL_REQUIRE_STORE(f.store);
        switch (refusal) {
        case Refusal::DefaultLinkage:
        case Refusal::LinkageBeforeBarcode:
            f.settings.linkageMustDiffer[Linkage::Brand] = true;
            break;
        case Refusal::UserLink:
            f.user.linkKind = 1;
            break;
        case Refusal::PosTax:
            f.settings.promptAlertPos = true;
            break;
        case Refusal::SalesTax:
            f.settings.promptAlertSales = true;
            break;
        case Refusal::PurchaseTax:
            f.settings.promptAlertSales = true;
            f.settings.promptAlertPurchase = true;
            f.window.salesTax = QStringLiteral("S7");
            break;
        default:
            break;
        }
        QVERIFY(f.start());
        f.addItem("700");
        Table &items = f.module->items();
        QVERIFY(items.insert());
        // Every row other than EmptyPluCode uses "600", which is free, so that only the condition
        // that row sets up can cause the refusal.
        if (refusal != Refusal::EmptyPluCode)
            items.setValue("M_PLUCODE", refusal == Refusal::ExistingLinkId ? "700" : "600");
        if (refusal == Refusal::BarcodeBeforeAlu || refusal == Refusal::LinkageBeforeBarcode)
            items.setValue("M_BARCODE", "700");
        if (refusal == Refusal::BarcodeBeforeAlu || refusal == Refusal::Alu)
            items.setValue("M_ALU", "700");
        if (refusal == Refusal::EmptyType)
            items.setValue("M_TYPE", "");
        QSignalSpy focused(&f.module->notices(), &StockNotices::focusRequested);

        QVERIFY(!items.post());
        QCOMPARE(f.messages.texts(), QStringList{message});
        QCOMPARE(focused.isEmpty() ? QString() : focused.last().at(0).toString(), focus);
        QCOMPARE(items.state(), Table::State::Insert);
        QCOMPARE(f.count("MAS_STOCK"), 1);
        // A duplicate link id also blanks the PLU code and barcode that were typed, so the user
        // starts again.
        if (refusal == Refusal::ExistingLinkId) {
            QVERIFY(items.text("M_PLUCODE").isEmpty());
            QVERIFY(items.text("M_BARCODE").isEmpty());
        }
    }

    void pluCodeThatIsAnExtraBarcode_data() {
        QTest::addColumn<BarcodeAnswer>("answer");
        QTest::addColumn<bool>("secondPostSucceeds");
        QTest::newRow("delete it") << BarcodeAnswer::Yes << true;
        QTest::newRow("keep it") << BarcodeAnswer::No << false;
        QTest::newRow("not allowed") << BarcodeAnswer::DeleteNotAllowed << false;
    }
    // PLU "555" is already an extra barcode of item 800-800. The scripted answer is queued before
    // the first post, and deletion is allowed in every row except DeleteNotAllowed.
    void pluCodeThatIsAnExtraBarcode() {
        QFETCH(BarcodeAnswer, answer);
        QFETCH(bool, secondPostSucceeds);
        StockFixture f;
        QUORVEL_REQUIRE_STORE(f.store);
        f.settings.allowDeleteBarcode = answer != BarcodeAnswer::DeleteNotAllowed;
        QVERIFY(f.start());
        f.addItem("800");
        f.exec("INSERT INTO MAS_STOCK_BARCODE (M_PLULINKID, M_BARCODE) VALUES ('800-800', '555')");
        Table &items = f.module->items();
        QVERIFY(items.insert());
        items.setValue("M_PLUCODE", "555");
        f.messages.answer(answer == BarcodeAnswer::Yes);

        // Whatever the answer, the first post never goes through.
        QVERIFY(!items.post());
        // Exactly one message is shown: a question when deleting is allowed, otherwise an error.
        // Its text starts with the extra-barcode prefix plus kFound.
        QCOMPARE(f.messages.entries().size(), 1);
        QCOMPARE(f.messages.entries().first().kind, answer == BarcodeAnswer::DeleteNotAllowed
                                                        ? ScriptedMessages::Kind::Error
                                                        : ScriptedMessages::Kind::Question);
        QVERIFY(f.messages.texts().first().startsWith("PLU Code equal Multiple Barcode " + kFound));
        // Answering yes removes the extra barcode row, so the second post finds no clash and
        // succeeds. With "No" or deletion not allowed the row stays and the second post is refused
        // again.
        QCOMPARE(f.count("MAS_STOCK_BARCODE", "M_BARCODE = '555'"),
                 answer == BarcodeAnswer::Yes ? 0 : 1);
        QCOMPARE(items.post(), secondPostSucceeds);
    }

    void pluCodeIsTrimmed_data() { TestStore::addDialectRows(); }
    // Spaces are trimmed before the empty check. "   " counts as empty, and " 77 " is stored as
    // "77" with link id "77-77". The check uses the SQL || operator for concatenation in every
    // dialect.
    void pluCodeIsTrimmed() {
        QFETCH(SqlDialect, dialect);
        StockFixture f(dialect);
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        Table &items = f.module->items();
        QVERIFY(items.insert());
        items.setValue("M_PLUCODE", "   ");
        QVERIFY(!items.post());
        QCOMPARE(f.messages.texts(),
                 QStringList{QStringLiteral("Plu Code Empty !\r\nPlease key in the plu code.")});

        items.setValue("M_PLUCODE", " 77 ");
        QVERIFY2(items.post(), qPrintable(f.messages.texts().join(u'|')));
        QCOMPARE(f.scalar("SELECT M_PLUCODE || '|' || M_PLULINKID FROM MAS_STOCK").toString(),
                 QStringLiteral("77|77-77"));
    }

    // However the record is reached, an existing item keeps its PLU code.
    void pluCodeOfAnExistingItemStays_data() { TestStore::addDialectRows(); }
    // The item is located by its link id and put in Edit mode; changing its PLU from 700 to 701 is
    // refused, the record stays in Edit, and the stored PLU is still 700.
    void pluCodeOfAnExistingItemStays() {
        QFETCH(SqlDialect, dialect);
        StockFixture f(dialect);
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        f.addItem("700");
        QVERIFY(f.locateItem("700-700"));
        Table &items = f.module->items();
        QVERIFY(items.edit());
        items.setValue("M_PLUCODE", "701");
        QVERIFY(!items.post());
        QCOMPARE(f.messages.texts(),
                 QStringList{QStringLiteral(
                     "Plu Code Not Allow To Change !\r\nAn existing item keeps its plu code.")});
        QCOMPARE(items.state(), Table::State::Edit);
        QCOMPARE(f.count("MAS_STOCK", "M_PLUCODE = '700'"), 1);
    }

    // A scanned code finds one item, whether it is that item's main or additional barcode.
    void barcodeOfAnotherItemsAdditionalBarcode_data() { TestStore::addDialectRows(); }
    // "555" is not the main barcode of any item, but it is an extra barcode of 800-800. Giving it
    // to item 900 must still be refused with the barcode message, focus on M_BARCODE, and nothing
    // saved.
    void barcodeOfAnotherItemsAdditionalBarcode() {
        QFETCH(SqlDialect, dialect);
        StockFixture f(dialect);
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        f.addItem("800");
        f.addItem("900");
        f.exec("INSERT INTO MAS_STOCK_BARCODE (M_PLULINKID, M_BARCODE) VALUES ('800-800', '555')");
        QVERIFY(f.locateItem("900-900"));
        Table &items = f.module->items();
        QSignalSpy focused(&f.module->notices(), &StockNotices::focusRequested);
        QVERIFY(items.edit());
        items.setValue("M_BARCODE", "555");
        QVERIFY(!items.post());
        QCOMPARE(f.messages.texts(), QStringList{"Barcode " + kFound});
        QCOMPARE(focused.last().at(0).toString(), QStringLiteral("M_BARCODE"));
        QCOMPARE(f.count("MAS_STOCK", "M_BARCODE = '555'"), 0);
    }

    // With stockLog on, a cost change appends a fixed-width line to M_COST_MEMO after
    // StockChangeLog::costHeader().
    void costChangeLog() {
        StockFixture f;
        QUORVEL_REQUIRE_STORE(f.store);
        f.settings.stockLog = true;
        QVERIFY(f.start());
        f.addItem("900", "NM", 1.5);
        QVERIFY(f.locateItem("900-900"));
        Table &items = f.module->items();
        // Each call edits, sets one field and posts, and returns whether the post succeeded. The
        // return value of edit() is not checked.
        const auto postWith = [&](const char *field, const QVariant &value) {
            items.edit();
            items.setValue(QLatin1String(field), value);
            return items.post();
        };
        const auto memo = [&] {
            return f.scalar("SELECT M_COST_MEMO FROM MAS_STOCK_LOG WHERE M_PLULINKID = '900-900'")
                .toString();
        };
        // A description change and a cost of 1.50001 (which reads 1.5000 at four decimals, the
        // same as 1.5) must not write any log row.
        QVERIFY(postWith("M_DESC", "Renamed"));
        QVERIFY(postWith("M_UNITCOST", 1.50001)); // the same cost at four decimals
        QCOMPARE(f.count("MAS_STOCK_LOG"), 0);

        // Changing 1.5 to 1.6 writes a line of 72 characters. The first 23 are not compared. The
        // rest holds the user, the old and new costs right-aligned at two decimals, and the window
        // name. The old cost is also kept in M_UNITCOST_OLD.
        QVERIFY(postWith("M_UNITCOST", 1.6));
        const QString header = StockChangeLog::costHeader();
        QVERIFY(memo().startsWith(header));
        const QString first = memo().mid(header.size());
        QCOMPARE(first.size(), 72);
        QCOMPARE(first.mid(23),
                 QStringLiteral("ADMIN        1.50       1.60 Stock Maintenance   "));
        QCOMPARE(
            f.scalar("SELECT M_UNITCOST_OLD FROM MAS_STOCK WHERE M_PLUCODE = '900'").toDouble(),
            1.5);

        // A refused post writes no line; the post that follows writes exactly one.
        items.edit();
        // The cost change and the empty type are posted together, so the refusal over the type
        // must stop the log line for the cost as well.
        items.setValue("M_UNITCOST", 2.0);
        items.setValue("M_TYPE", "");
        QVERIFY(!items.post());
        QCOMPARE(memo(), header + first);
        items.setValue("M_TYPE", "NM");
        QVERIFY(items.post());
        // After the type is fixed, the memo holds two lines joined by CRLF, and the new line
        // records 1.60 to 2.00.
        const QStringList lines = memo().mid(header.size()).split("\r\n");
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.at(0), first);
        QCOMPARE(lines.at(1).mid(23),
                 QStringLiteral("ADMIN        1.60       2.00 Stock Maintenance   "));
    }

    // averageCost is off, so the unit cost of a new item is written into the average cost of its
    // existing movement rows. Two stores for 123-123 both end with S_AVGCOST 4.
    void followUpWritesAfterPost() {
        StockFixture f;
        QUORVEL_REQUIRE_STORE(f.store);
        f.settings.averageCost = false;
        f.settings.autoAddDefinedPriceLevel = true;
        f.settings.saveSupplierForNextNewItem = true;
        QVERIFY(f.start());
        // The movement rows are made before the item exists, so the post must update rows that
        // already carry the link id it derives.
        for (const char *store : {"S001", "S002"})
            f.exec("INSERT INTO STK_MOVEMENT (S_STORE, S_PLULINKID, S_AVGCOST) "
                   "VALUES (?, '123-123', 1)",
                   {QLatin1String(store)});
        Table &items = f.module->items();
        // Inserts and posts one item with the given PLU and type and a unit cost of 4. The return
        // value of insert() is not checked.
        const auto postNewItem = [&](const char *plu, const char *type) {
            items.insert();
            items.setValue("M_PLUCODE", QLatin1String(plu));
            items.setValue("M_TYPE", QLatin1String(type));
            items.setValue("M_UNITCOST", 4.0);
            return items.post();
        };
        QVERIFY(postNewItem("123", "NM"));
        QCOMPARE(f.count("STK_MOVEMENT", "S_AVGCOST = 4"), 2);
        // autoAddDefinedPriceLevel adds one level L1 price row with quantities 1 and mix-match
        // 'N', and the module's price table shows that one record.
        QCOMPARE(f.count("MAS_STOCK_PRICE", "M_PLULINKID = '123-123' AND M_LEVEL = 'L1' AND "
                                            "M_QTY = 1 AND M_OFQTY = 1 AND M_MIX_MATCH = 'N'"),
                 1);
        QCOMPARE(f.module->prices().recordCount(), 1);

        // The supplier link is posted on item 123. Because saveSupplierForNextNewItem is on, the
        // next new item, 124, gets SUP1 with M_CS_ROW 0.
        Table &links = f.module->supplierLinks();
        QVERIFY(links.insert());
        QVERIFY(links.setValue("M_SUPPLIER", "SUP1"));
        QVERIFY(links.post());
        QVERIFY(postNewItem("124", "NM"));
        QCOMPARE(f.count("MAS_STOCK_SUPP", "M_PLULINKID = '124-124' AND M_SUPPLIER = 'SUP1' "
                                           "AND M_CS_ROW = 0"),
                 1);

        // A CP item with no package components leads to a question. The queued "yes" makes the
        // module emit packageComponentsRequested exactly once.
        QSignalSpy packageWanted(&f.module->notices(), &StockNotices::packageComponentsRequested);
        f.messages.answer(true);
        QVERIFY(postNewItem("125", "CP"));
        QCOMPARE(f.messages.texts().last(),
                 "Package Items Not Found !\r\nWould you like to define Packaging items ?");
        QCOMPARE(packageWanted.count(), 1);
    }

    // A caller without a stock window posts the taxes and commission kind the record holds.
    void postWithoutAWindow() {
        // The item is stored with tax 2 'T', sales tax 'S7' and commission kind 1, and then edited
        // through a second module built on a headless window.
        StockFixture f;
        QUORVEL_REQUIRE_STORE(f.store);
        f.settings.autoAddDefinedPriceLevel = true;
        QVERIFY(f.start());
        f.addItem("123");
        f.exec("UPDATE MAS_STOCK SET M_TAX2 = 'T', M_SALES_TAX = 'S7', "
               "M_STATUS = '00100000000000000000'");
        HeadlessStockWindow window(QStringLiteral("Bulk Update"));
        TdmStock module(f.store.settings(), f.settings, f.user, window, f.messages);
        // The items table is handed to the window before open(), in the same order the
        // fixture-free setup here uses.
        window.setItems(module.items());
        QVERIFY(module.open());
        QVERIFY(module.items().edit());
        module.items().setValue("M_DESC", "Renamed");
        QVERIFY(module.items().post());
        // The joined result reads as M_TAX1 "F", M_TAX2 "T", M_SALES_TAX "S7" and the status with
        // kind 1 unchanged. The values in the record survive because no window supplies others.
        QCOMPARE(f.scalar("SELECT M_TAX1 || M_TAX2 || M_SALES_TAX || M_STATUS FROM MAS_STOCK")
                     .toString(),
                 QStringLiteral("FTS700100000000000000000"));
        QCOMPARE(f.count("MAS_STOCK_PRICE"), 0); // automatic levels come only from the stock window
    }

    // "Set Default" changes one field: a check that would refuse the item now stays out of it,
    // and is back for the next post.
    void defaultSupplierSkipsTheItemChecks() {
        // The sales-tax alert would refuse this item, because no sales tax is set.
        // setDefaultSupplier must still store SUP1 without a message, while a plain edit and post
        // afterwards is refused with that alert.
        StockFixture f;
        QUORVEL_REQUIRE_STORE(f.store);
        f.settings.promptAlertSales = true;
        QVERIFY(f.start());
        f.addItem("123");
        QVERIFY(f.locateItem("123-123"));
        QVERIFY(f.module->setDefaultSupplier("SUP1"));
        QVERIFY(f.messages.texts().isEmpty());
        QCOMPARE(f.scalar("SELECT M_DEFAULT_SUPPLIER FROM MAS_STOCK").toString(),
                 QStringLiteral("SUP1"));
        Table &items = f.module->items();
        QVERIFY(items.edit());
        QVERIFY(!items.post());
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("Sales Tax Code not define")});
    }

    // Each row removes one right from the fixture's rights and gives the read-only state expected
    // for the item-side tables, the price table and the typing of cost fields.
    void rights_data() {
        QTest::addColumn<QString>("withheld");
        QTest::addColumn<bool>("itemsReadOnly");
        QTest::addColumn<bool>("pricesReadOnly");
        QTest::addColumn<bool>("costsTyped");
        QTest::newRow("all") << "" << false << false << true;
        QTest::newRow("no CHGMAS") << StockRight::kChangeMasters << true << false << true;
        QTest::newRow("no CHGPRI") << StockRight::kChangePrices << false << true << true;
        QTest::newRow("no CHGCST") << StockRight::kChangeCosts << false << false << false;
    }
    void rights() {
        QFETCH(QString, withheld);
        QFETCH(bool, itemsReadOnly);
        QFETCH(bool, pricesReadOnly);
        QFETCH(bool, costsTyped);
        StockFixture f;
        QUORVEL_REQUIRE_STORE(f.store);
        // The "all" row removes an empty name, and it expects every table to be writable and every
        // cost field to accept typing.
        f.rights.remove(withheld);
        QVERIFY(f.start());
        TdmStock &module = *f.module;
        // The change-masters right covers these five tables together. Prices follow their own
        // right, checked on the next line.
        for (Table *table : {&module.items(), &module.supplierLinks(), &module.shelfTags(),
                             &module.shelves(), &module.secondItems()})
            QCOMPARE(table->isReadOnly(), itemsReadOnly);
        QCOMPARE(module.prices().isReadOnly(), pricesReadOnly);
        // The change-costs right makes M_UNITCOST read-only on both the items and the second items
        // tables, while the tables stay writable.
        for (Table *items : {&module.items(), &module.secondItems()})
            QCOMPARE(items->isFieldReadOnly("M_UNITCOST"), !costsTyped);
        // Without the masters right no insert can happen, so the rest is skipped.
        if (itemsReadOnly)
            return;
        QVERIFY(module.items().insert());
        // The insert fills the default cost itself even when the field is read-only. Typed changes
        // to the unit cost and the order cost are refused without the change-costs right, and
        // setValue returns false.
        QCOMPARE(module.items().number("M_UNITCOST"), 0.0); // set even when it cannot be typed
        QCOMPARE(module.items().setValue("M_UNITCOST", 3.0), costsTyped);
        QCOMPARE(module.items().setValue("M_ORDERCOST", 3.0), costsTyped);
    }

    // withCommissionKind must put the kind in the third character of a 20-character status. For
    // "12000000000000000009" with kind 1, the rows expect "121" followed by zeros; a blank status
    // becomes zeros with "1" third; kind -1 leaves the status as it was.
    void commissionKindStaysInItsPlace_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("posted");
        QTest::newRow("amount") << "12000000000000000009" << 1 << "12100000000000000000";
        QTest::newRow("blank status") << "" << 1 << "00100000000000000000";
        QTest::newRow("nothing chosen") << "00100000000000000000" << -1 << "00100000000000000000";
    }
    void commissionKindStaysInItsPlace() {
        QFETCH(QString, stored);
        QFETCH(int, kind);
        QFETCH(QString, posted);
        QCOMPARE(ItemStatus::withCommissionKind(stored, kind), posted);
        // commissionKind reads the third character back. A kind below 1 is read as 1, which is why
        // the expected value goes through qMax.
        QCOMPARE(ItemStatus::commissionKind(posted), qMax(kind, 1));
    }

    // baseName must drop any folder part, with either slash, so that only the last name is kept.
    // "photos/.." leaves nothing and gives an empty string.
    void photoNamesStayInThePhotoFolder_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("stored");
        QTest::newRow("plain") << "tea.jpg"
                               << "tea.jpg";
        QTest::newRow("windows folder") << "C:\\Photos\\tea.jpg"
                                        << "tea.jpg";
        QTest::newRow("climbing out") << "..\\..\\secret.jpg"
                                      << "secret.jpg";
        QTest::newRow("only dots") << "photos/.."
                                   << "";
    }
    void photoNamesStayInThePhotoFolder() {
        QFETCH(QString, name);
        QFETCH(QString, stored);
        QCOMPARE(StockPhotos::baseName(name), stored);
    }

    // With EAN-8 on for barcodes, seven digits gain a check digit. For 1234567 the digits weighted
    // 3,1,3,1,... sum to 60, so the check digit is 0. A wrong eighth digit, as in 12345678, is
    // replaced and one message is shown. Codes with letters are left alone.
    void codeNormalisation_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("messages");
        QTest::newRow("gains check digit") << "1234567"
                                           << "12345670" << 0;
        QTest::newRow("corrected") << "12345678"
                                   << "12345670" << 1;
        QTest::newRow("letter") << "123456A"
                                << "123456A" << 0;
    }
    void codeNormalisation() {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(int, messages);
        StockFixture f;
        QUORVEL_REQUIRE_STORE(f.store);
        f.settings.ean.barcodeEan8 = true;
        QVERIFY(f.start());
        QCOMPARE(f.module->normaliseCode(typed, EanKind::Barcode), stored);
        // The PLU kind is not affected by the barcode EAN-8 setting, so the typed code comes back
        // unchanged.
        QCOMPARE(f.module->normaliseCode(typed, EanKind::Plu), typed);
        QCOMPARE(f.messages.entries().size(), messages);
    }
};

// Qt Test's no-GUI entry point builds a QCoreApplication, and the .moc include supplies the
// meta-object code that this file's Q_OBJECT class needs.
QTEST_GUILESS_MAIN(TestStockItemRules)
#include "tst_stockitemrules.moc"
