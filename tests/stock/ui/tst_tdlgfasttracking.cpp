/*
 * Drives the TdlgFastTracking dialog over items that the fixture creates, finding its widgets by
 * object name. The tests set the type and code pickers, then tick the filter checkbox to apply
 * them, and read the result through the dialog's view() table. A callback passed to the
 * constructor counts how often the stock window's items are read again. Link filters limit both
 * the view and the brand picker, and closing with a row in edit asks before saving.
 */
#include "stock/StockFixture.h"

#include "columns/MAS_STOCK.h"
#include "data/ui/LookupComboBox.h"
#include "stock/ui/TdlgFastTracking.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

// The fast tracking dialog over a few items: the filter line narrows its view and "All" changes
// exactly the items shown, then the view and the stock window's items are read again.
class TestTdlgFastTracking : public QObject {
    Q_OBJECT

private slots:
    // Three countable packages and one normal item; only CP3 is on brand B2. Filtering on
    // Countable Package and B1 leaves CP1 and CP2.
    void allOverTheFilteredViewSwitchesTheirFlag() {
        StockFixture f;
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        f.exec("INSERT INTO MAS_BRAND (M_CODE, M_DESC) VALUES ('B1', 'Brand 1')");
        f.exec("INSERT INTO MAS_BRAND (M_CODE, M_DESC) VALUES ('B2', 'Brand 2')");
        for (const char *plu : {"CP1", "CP2", "CP3", "NM1"})
            f.addItem(QString::fromLatin1(plu), QString::fromLatin1(plu).left(2));
        f.exec("UPDATE MAS_STOCK SET M_CONS_FLAG = 'F', M_BRAND = 'B1'");
        f.exec("UPDATE MAS_STOCK SET M_BRAND = 'B2' WHERE M_PLUCODE = 'CP3'");
        int itemsReread = 0;
        // The last argument counts the times the stock window's items are read again; one update
        // must read them exactly once.
        TdlgFastTracking dialog(f.module->connection(), f.messages, {}, false,
                                [&itemsReread] { ++itemsReread; });
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Fast Tracking"));

        auto *type = dialog.findChild<QComboBox *>("filterType");
        auto *brand = dialog.findChild<LookupComboBox *>("filterBrand");
        type->setCurrentText(QStringLiteral("Countable Package"));
        brand->setCurrentIndex(brand->findText(QStringLiteral("B1")));
        dialog.findChild<QCheckBox *>("filter")->setChecked(true);
        Table &view = dialog.view();
        QCOMPARE(view.text(MAS_STOCK::M_PLUCODE), QStringLiteral("CP1"));

        auto *flagAll = dialog.findChild<QPushButton *>("consignmentFlagAll");
        QCOMPARE(flagAll->toolTip(), QStringLiteral("Update All"));
        // Scripts a yes to the confirmation that the click raises.
        f.messages.answer(true);
        flagAll->click();

        QCOMPARE(f.messages.texts(),
                 QStringList{QStringLiteral("Are you sure to update consignment flag?")});
        // Exactly the two filtered items are flagged; CP3 and NM1 keep F.
        QCOMPARE(f.count("MAS_STOCK", "M_CONS_FLAG = 'T'"), 2);
        QCOMPARE(f.count("MAS_STOCK", "M_CONS_FLAG = 'T' AND M_PLUCODE IN ('CP1', 'CP2')"), 2);
        QCOMPARE(view.text(MAS_STOCK::M_CONS_FLAG), QStringLiteral("T"));
        // The checkbox follows the view's current row, which now reads T.
        QVERIFY(dialog.findChild<QCheckBox *>("consignmentFlag")->isChecked());
        QCOMPARE(itemsReread, 1);
    }

    // Each entry of the filter line means its own column and value: one item of each type, and
    // the code K1 is one item's brand, another's category, a third's group and a fourth's
    // department.
    void filterLineMeansEachConditionsOwnColumn_data() {
        // Each type entry shows only its own item. Each code picker set to K1 shows only the item
        // whose matching column holds K1. Normal Item together with category K1 shows nothing,
        // because K1 is the category of T-CS.
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("picker");
        QTest::addColumn<QStringList>("shown");
        const std::pair<const char *, const char *> types[] = {
            {"Normal Item", "T-NM"},          {"Attribute & Size", "T-CS"},
            {"Un-Countable Package", "T-HM"}, {"Countable Package", "T-CP"},
            {"PLU with Price", "T-PP"},       {"PLU with Weight", "T-PW"},
            {"Non Inventory Item", "T-SI"},   {"Non Found PLU", "T-NF"}};
        for (const auto &[entry, item] : types)
            QTest::addRow("%s", entry) << entry << "" << QStringList{QString::fromLatin1(item)};
        QTest::newRow("All") << "All"
                             << "" << QStringList{"T-CP", "T-CS", "T-HM", "T-NF",
                                                  "T-NM", "T-PP", "T-PW", "T-SI"};
        QTest::newRow("Filter Brand") << "All"
                                      << "filterBrand" << QStringList{"T-NM"};
        QTest::newRow("Filter Category") << "All"
                                         << "filterCategory" << QStringList{"T-CS"};
        QTest::newRow("Filter Group") << "All"
                                      << "filterGroup" << QStringList{"T-HM"};
        QTest::newRow("Filter Department") << "All"
                                           << "filterDepartment" << QStringList{"T-CP"};
        QTest::newRow("type and category together") << "Normal Item"
                                                    << "filterCategory" << QStringList();
    }
    void filterLineMeansEachConditionsOwnColumn() {
        QFETCH(QString, type);
        QFETCH(QString, picker);
        QFETCH(QStringList, shown);
        StockFixture f;
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        // The same code K1 goes into all four masters, so only the picker's own column can tell
        // the matches apart.
        for (const char *table : {"MAS_BRAND", "MAS_CATEGORY", "MAS_GROUP", "MAS_DEPARTMENT"})
            f.exec(QStringLiteral("INSERT INTO %1 (M_CODE, M_DESC) VALUES ('K1', 'Kay one')")
                       .arg(QLatin1String(table)));
        for (const char *code : {"NM", "CS", "HM", "CP", "PP", "PW", "SI", "NF"})
            f.addItem(QStringLiteral("T-") + QLatin1String(code), QLatin1String(code));
        for (const auto &[column, item] :
             {std::pair{"M_BRAND", "T-NM"}, std::pair{"M_CATEGORY", "T-CS"},
              std::pair{"M_GROUP", "T-HM"}, std::pair{"M_DEPARTMENT", "T-CP"}})
            f.exec(QStringLiteral("UPDATE MAS_STOCK SET %1 = 'K1' WHERE M_PLUCODE = ?")
                       .arg(QLatin1String(column)),
                   {item});
        TdlgFastTracking dialog(f.module->connection(), f.messages, {}, false, {});
        dialog.show();
        auto *types = dialog.findChild<QComboBox *>("filterType");
        types->setCurrentIndex(types->findText(type));
        QCOMPARE(types->currentText(), type);
        if (!picker.isEmpty()) {
            auto *codes = dialog.findChild<LookupComboBox *>(picker);
            codes->setCurrentIndex(codes->findText(QStringLiteral("K1")));
        }
        // A mouse click on the filter checkbox applies the pickers as they stand.
        QTest::mouseClick(dialog.findChild<QCheckBox *>("filter"), Qt::LeftButton);
        QVERIFY(dialog.findChild<QCheckBox *>("filter")->isChecked());
        Table &view = dialog.view();
        QStringList listed;
        // The loop ends when next() fails or the view is empty, so an empty result gives an empty
        // list.
        for (bool row = view.first(); row && !view.isEmpty(); row = view.next())
            listed << view.text(MAS_STOCK::M_PLUCODE);
        listed.sort();
        QCOMPARE(listed, shown);
    }

    void aLinkedUserSeesAndPicksOnlyHisBrands() {
        StockFixture f;
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        f.exec("INSERT INTO MAS_BRAND (M_CODE, M_DESC) VALUES ('B1', 'Brand 1')");
        f.exec("INSERT INTO MAS_BRAND (M_CODE, M_DESC) VALUES ('B2', 'Brand 2')");
        for (const char *plu : {"NM1", "NM2"})
            f.addItem(QString::fromLatin1(plu));
        f.exec("UPDATE MAS_STOCK SET M_BRAND = 'B1' WHERE M_PLUCODE = 'NM1'");
        f.exec("UPDATE MAS_STOCK SET M_BRAND = 'B2' WHERE M_PLUCODE = 'NM2'");
        // A link filter on brand B2 limits the view to NM2 from the start, before any filter line
        // is applied.
        TdlgFastTracking dialog(f.module->connection(), f.messages,
                                LinkFilter::build(LinkFilter::Brand, {QStringLiteral("B2")}), false,
                                {});
        QCOMPARE(dialog.view().text(MAS_STOCK::M_PLUCODE), QStringLiteral("NM2"));
        QVERIFY(!dialog.view().next());
        auto *brand = dialog.findChild<LookupComboBox *>("filterBrand");
        QCOMPARE(brand->count(), 2); // blank, B2
        QCOMPARE(brand->findText(QStringLiteral("B1")), -1);
    }

    // Clicking the consignment flag puts the view's row in edit. Each reject then asks "Save
    // changes?": Cancel keeps the dialog open, and Yes saves the flag with its change date and
    // closes.
    void aRowBeingEditedIsNotDroppedUnasked() {
        StockFixture f;
        QUORVEL_REQUIRE_STORE(f.store);
        QVERIFY(f.start());
        f.addItem(QStringLiteral("NM1"));
        TdlgFastTracking dialog(f.module->connection(), f.messages, {}, false, {});
        dialog.show();
        dialog.findChild<QCheckBox *>("consignmentFlag")->click();
        QVERIFY(dialog.view().isEditing());
        f.messages.answer(Messages::Answer::Cancel);
        dialog.reject();
        QVERIFY(dialog.isVisible());
        f.messages.answer(Messages::Answer::Yes);
        dialog.reject();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(f.messages.texts(), QStringList(2, QStringLiteral("Save changes?")));
        QCOMPARE(f.count("MAS_STOCK", "M_CONS_FLAG = 'T' AND M_UPDATE IS NOT NULL"), 1);
    }
};

QTEST_MAIN(TestTdlgFastTracking)
#include "tst_tdlgfasttracking.moc"
