#include "columns/MAS_PROMOTION.h"
#include "data/DatabaseConnection.h"
#include "data/master/RightCheck.h"
#include "data/ui/BrowseGrid.h"
#include "data/ui/DetailPanel.h"
#include "data/ui/EditPageFit.h"
#include "data/ui/FakeFileWindowHost.h"
#include "data/ui/LookupComboBox.h"
#include "promotion/PromotionTypes.h"
#include "promotion/ui/PromotionItemPicker.h"
#include "promotion/ui/PromotionWindowFactories.h"
#include "promotion/ui/TdlgPromotionFilter.h"
#include "promotion/ui/TdlgPromotionItem.h"
#include "promotion/ui/TdlgPromotionItemFoc.h"
#include "promotion/ui/TdlgPromotionStore.h"
#include "promotion/ui/TdlgRangeInsert.h"
#include "promotion/ui/TfmPromotionMenu.h"
#include "support/TestStore.h"

#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QToolButton>

namespace H = MAS_PROMOTION;

// The promotion menu as the user meets it: the panels of each type, lines added in the item
// and range dialogs, stores added in the store dialog.
class TestPromotionMenu : public QObject {
    Q_OBJECT

private:
    struct Window {
        TestStore store{SqlDialect::Sqlite};
        std::unique_ptr<FakeFileWindowHost> host;
        std::unique_ptr<TfmPromotionMenu> window;

        bool open() {
            if (!store.isReady())
                return false;
            host = std::make_unique<FakeFileWindowHost>(store.settings(), store.folder());
            host->config.pictures.amount = NumberPicture::fromPicture(QStringLiteral("0.00"));
            host->config.pictures.rate = NumberPicture::fromPicture(QStringLiteral("0.00"));
            host->config.pictures.quantity = NumberPicture::fromPicture(QStringLiteral("0"));
            const QList<FileWindowFactory> factories = PromotionWindowFactories::factories();
            window.reset(qobject_cast<TfmPromotionMenu *>(factories.first().create(*host)));
            return window != nullptr;
        }
        void exec(const QString &sql) {
            QSqlQuery query(window->file().connection().database());
            QVERIFY2(query.exec(sql), qPrintable(sql));
        }
        void addItem(const QString &plu) {
            exec(QStringLiteral("INSERT INTO MAS_STOCK (M_PLUCODE, M_LINKCODE, M_PLULINKID, "
                                "M_DESC, M_TYPE, M_CS_ROW, M_CS_COL, M_ACTIVE) VALUES ('%1', "
                                "'%1', '%1-%1', 'Item %1', 'NM', 0, 0, 'T')")
                     .arg(plu));
            exec(QStringLiteral("INSERT INTO MAS_STOCK_PRICE (M_PLUCODE, M_LINKCODE, M_PLULINKID, "
                                "M_LEVEL, M_QTY, M_OFQTY, M_PRICE) VALUES ('%1', '%1', '%1-%1', "
                                "'L1', 1, 1, 12)")
                     .arg(plu));
        }
        bool addHeader(const QString &type) {
            Table &header = window->table();
            if (!header.insert())
                return false;
            header.setValue(H::M_PROMTYPE, type);
            header.setValue(H::M_CODE, QStringLiteral("C1"));
            header.setValue(H::M_LEVEL, QStringLiteral("L1"));
            header.setValue(H::M_DESC, QStringLiteral("Promo"));
            header.setValue(H::M_ALL_STORE, QStringLiteral("F"));
            return header.post();
        }
        int lineCount() { return window->rules().lines().table().recordCount(); }
    };

private slots:
    // With the side panel of every type.
    void editPageFitsTheScreen_data() {
        QTest::addColumn<QString>("type");
        for (const QString type : {"", "PW", "MB", "BX", "QP", "QD"})
            QTest::newRow(qPrintable(type.isEmpty() ? QStringLiteral("none") : type)) << type;
    }
    void editPageFitsTheScreen() {
        QFETCH(QString, type);
        Window w;
        QVERIFY(w.open());
        if (!type.isEmpty())
            QVERIFY(w.addHeader(type));
        const QString misfit = editPageMisfit(*w.window);
        QVERIFY2(misfit.isEmpty(), qPrintable(misfit));
    }

    // The main window's menu tree is hidden while the promotions are open.
    void menuTreeHiddenWhileOpen() {
        Window w;
        QVERIFY(w.open());
        w.host->menuTreeShown = true;
        w.window->show();
        QVERIFY(!w.host->menuTreeShown);
        QVERIFY(w.window->close());
        QVERIFY(w.host->menuTreeShown);
    }

    void copyAndPasteAreNotOffered() {
        Window w;
        QVERIFY(w.open());
        QVERIFY(w.addHeader(PromotionType::kMultiBuy));
        w.window->show();
        for (const auto command : {FileNavigator::Command::Copy, FileNavigator::Command::Paste}) {
            QVERIFY(!w.window->navigator().button(command)->isVisible());
            QVERIFY(!w.window->navigator().action(command)->isVisible());
        }
        QVERIFY(w.window->navigator().button(FileNavigator::Command::Print)->isVisible());
    }

    void panelsFollowTheType_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("multiBuy");
        QTest::addColumn<bool>("freeItem");
        QTest::addColumn<QString>("quantityPanel");
        QTest::addColumn<bool>("status");
        QTest::addColumn<bool>("offers");
        QTest::newRow("PW") << "PW" << false << false << QString() << false << true;
        QTest::newRow("MB") << "MB" << true << false << QString() << false << false;
        QTest::newRow("BX") << "BX" << false << true << QString() << false << false;
        QTest::newRow("QP") << "QP" << false << false << "Quantity Pricing Entry" << true << false;
        QTest::newRow("QD") << "QD" << false << false << "Quantity Discount Entry" << false
                            << false;
    }
    void panelsFollowTheType() {
        QFETCH(QString, type);
        QFETCH(bool, multiBuy);
        QFETCH(bool, freeItem);
        QFETCH(QString, quantityPanel);
        QFETCH(bool, status);
        QFETCH(bool, offers);
        Window w;
        QVERIFY(w.open());
        w.window->show();
        w.window->showEditPage();
        QVERIFY(w.addHeader(type));
        const auto shown = [&w](const char *name) {
            return w.window->findChild<QWidget *>(QString::fromLatin1(name))->isVisible();
        };
        QCOMPARE(shown("multiBuyPanel"), multiBuy);
        QCOMPARE(shown("freeItemPanel"), freeItem);
        QCOMPARE(w.window->quantityPanel().isVisible(), !quantityPanel.isEmpty());
        if (!quantityPanel.isEmpty()) {
            QCOMPARE(w.window->quantityPanel().title(), quantityPanel);
            const QHeaderView *titles = w.window->quantityPanel().grid().horizontalHeader();
            QCOMPARE(titles->model()->headerData(1, Qt::Horizontal).toString(),
                     QString::fromLatin1(type == "QD" ? "Discount (1)" : "Price (1)"));
        }
        QCOMPARE(shown("status"), status);
        QCOMPARE(shown("rangeButton"), !quantityPanel.isEmpty());
        QVERIFY(shown("secondPeriod"));
        const QList<GridColumn> &columns = w.window->lineGrid().columns();
        for (int i = 0; i < columns.size(); ++i) {
            if (columns.at(i).field == QStringLiteral("M_DISCPRICE2"))
                QCOMPARE(!w.window->lineGrid().isColumnHidden(i), offers);
        }
        // Without a type the line area is off.
        QVERIFY(w.window->table().insert());
        QVERIFY(!w.window->findChild<QWidget *>("lineBox")->isEnabled());
        QVERIFY(w.window->findChild<QWidget *>("typeCode")->isEnabled());
    }

    void linesFromTheItemAndRangeDialogs() {
        Window w;
        QVERIFY(w.open());
        for (const QString plu : {"A1", "A2", "A3"})
            w.addItem(plu);
        QVERIFY(w.addHeader(PromotionType::kMultiBuy));

        TdlgPromotionItem item(w.window->rules(), TdlgPromotionItem::Mode::Add,
                               w.host->config.general);
        QTest::keyClicks(item.picker()->edit(), "A2");
        QTest::keyClick(item.picker()->edit(), Qt::Key_Return);
        item.confirm();
        QVERIFY2(w.lineCount() == 1, qPrintable(w.host->scripted.texts().join('|')));
        QVERIFY(item.picker()->pluCode().isEmpty()); // ready for the next item
        QTest::keyClicks(item.picker()->edit(), "A2");
        item.confirm();
        QCOMPARE(w.host->scripted.texts(),
                 QStringList{QStringLiteral("Unable To Post : Promotion Item Duplicate Found")});

        TdlgRangeInsert range(w.window->rules(), w.host->config.general);
        range.findChild<QCheckBox *>()->setChecked(true);
        const auto pickers = range.findChildren<PromotionItemPicker *>();
        pickers.at(0)->setPluCode("A1");
        pickers.at(1)->setPluCode("A3");
        range.confirm();
        QCOMPARE(range.result(), int(QDialog::Accepted));
        QCOMPARE(w.lineCount(), 3);
        QSqlQuery last(w.window->file().connection().database());
        QVERIFY(last.exec("SELECT M_PLUCODE FROM MAS_PROMOTION_GROUP WHERE M_SEQ = 3"));
        QVERIFY(last.next());
        QCOMPARE(last.value(0).toString(), QStringLiteral("A3"));
    }

    // A bulk delete needs the right a single line's delete needs; a bulk insert the change right.
    void rangeToolsNeedTheRightsOfASingleLine() {
        Window w;
        QVERIFY(w.open());
        for (const QString plu : {"A1", "A2", "A3"})
            w.addItem(plu);
        QVERIFY(w.addHeader(PromotionType::kMultiBuy));
        const auto rangeOf = [&w](const QString &from, const QString &to, bool clearAll) {
            auto range =
                std::make_unique<TdlgRangeInsert>(w.window->rules(), w.host->config.general);
            range->findChild<QCheckBox *>()->setChecked(true);
            const auto pickers = range->findChildren<PromotionItemPicker *>();
            pickers.at(0)->setPluCode(from);
            pickers.at(1)->setPluCode(to);
            for (QCheckBox *box : range->findChildren<QCheckBox *>()) {
                if (box->text() == QStringLiteral("Clear All"))
                    box->setChecked(clearAll);
            }
            return range;
        };
        rangeOf("A1", "A2", false)->confirm();
        QCOMPARE(w.lineCount(), 2);

        w.host->rights.remove(MasterFile::kDeleteRight);
        const auto clearing = rangeOf("A3", "A3", true);
        clearing->confirm();
        QCOMPARE(w.host->scripted.texts(), QStringList{MasterFile::kDeleteDenied});
        QVERIFY(clearing->result() != int(QDialog::Accepted));
        QCOMPARE(w.lineCount(), 2);

        w.host->scripted.clear();
        w.host->rights.remove(MasterFile::kChangeRight);
        w.window->showEditPage();
        w.window->findChild<QPushButton *>("rangeButton")->click();
        QCOMPARE(w.host->scripted.texts(), QStringList{RightCheck::kLevelDenied});
        QCOMPARE(w.lineCount(), 2);
    }

    // Enter with a code typed in a shown dialog only chooses: the item dialog posts no line, the
    // free-item dialog saves nothing until Enter in "Free Quantity", the store dialog adds the
    // store once.
    void enterInAPickerOnlyPicks() {
        Window w;
        QVERIFY(w.open());
        w.addItem("A2");
        w.addItem("A3");
        w.exec("INSERT INTO MAS_STORE (M_CODE, M_DESC) VALUES ('S1', 'First Shop')");
        QVERIFY(w.addHeader(PromotionType::kWithinPromotion));
        const auto typeAndEnter = [](QDialog &dialog, QWidget *field, const QString &text) {
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            dialog.activateWindow();
            field->setFocus();
            QTest::keyClicks(field, text);
            QTest::keyClick(field, Qt::Key_Return);
        };

        TdlgPromotionItem item(w.window->rules(), TdlgPromotionItem::Mode::Add,
                               w.host->config.general);
        typeAndEnter(item, item.picker()->edit(), "A2");
        QCOMPARE(w.lineCount(), 0);
        QVERIFY(item.isVisible());
        item.confirm();
        QCOMPARE(w.lineCount(), 1);

        TdlgPromotionItemFoc free(w.window->rules(), TdlgPromotionItemFoc::Mode::New,
                                  w.host->config.general);
        typeAndEnter(free, free.picker()->edit(), "A3");
        QCOMPARE(w.window->rules().freeItems().table().recordCount(), 0);
        QVERIFY(free.quantity()->hasFocus());
        QTest::keyClicks(free.quantity(), "4");
        QTest::keyClick(free.quantity(), Qt::Key_Return);
        QCOMPARE(free.result(), int(QDialog::Accepted));
        QCOMPARE(w.window->rules().freeItems().table().number("M_QTY"), 4.0);

        TdlgPromotionStore store(w.window->rules());
        typeAndEnter(store, store.store()->lineEdit(), "S1");
        QCOMPARE(w.window->rules().stores().table().recordCount(), 1);
        QCOMPARE(w.host->scripted.texts(), QStringList{});
    }

    void storesAddedInTheStoreDialog() {
        Window w;
        QVERIFY(w.open());
        w.exec("INSERT INTO MAS_STORE (M_CODE, M_DESC) VALUES ('S1', 'First Shop')");
        QVERIFY(w.addHeader(PromotionType::kMultiBuy));
        TdlgPromotionStore dialog(w.window->rules());
        dialog.store()->setEditText("S1");
        QCOMPARE(dialog.findChildren<QLabel *>().last()->text().isEmpty(), true);
        dialog.confirm();
        QCOMPARE(dialog.status()->text(), QStringLiteral("Store Added!"));
        QCOMPARE(w.window->rules().stores().table().recordCount(), 1);
    }

    // The print's "Filter": the first listing is chosen on opening; OK and a double click open
    // the chosen listing's document; OK with nothing chosen does nothing.
    void filterOpensTheChosenListing() {
        Window w;
        QVERIFY(w.open());
        TdlgPromotionFilter dialog(w.window->table().database(), *w.host);
        QPushButton *ok = dialog.findChild<QPushButton *>(QStringLiteral("bbtnOK"));
        QVERIFY(ok);
        ok->click();
        QCOMPARE(w.host->listings, QStringList{"Promotion"});
        QListWidget &listings = dialog.listings();
        listings.setCurrentRow(3);
        emit listings.itemDoubleClicked(listings.currentItem());
        QCOMPARE(w.host->listings.last(), QStringLiteral("Promotion Listing By Buy X Free Y"));
        listings.clearSelection();
        ok->click();
        QCOMPARE(w.host->listings.size(), 2);
    }
};

QTEST_MAIN(TestPromotionMenu)
#include "tst_promotionmenu.moc"
