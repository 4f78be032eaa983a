/*
 * A Qt test that drives the promotion menu window through a fake file-window host on an SQLite
 * test store, then checks the rows written and the messages the host scripted. Each slot builds
 * its own Window, which opens the menu from the first of PromotionWindowFactories' factories,
 * seeds stock, store and promotion rows with plain SQL, and works the item, free-item, range,
 * store and filter dialogs. open must succeed before exec, rows, addHeader or lineCount are used,
 * since they all reach through window. Messages are read from host->scripted and rights are taken
 * from host->rights.
 */
#include "columns/MAS_PROMOTION.h"
#include "data/DatabaseConnection.h"
#include "data/master/RightCheck.h"
#include "data/ui/BrowseGrid.h"
#include "data/ui/DetailPanel.h"
#include "data/ui/EditPageFit.h"
#include "data/ui/FakeFileWindowHost.h"
#include "data/ui/LookupComboBox.h"
#include "promotion/PromotionItemEntry.h"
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
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QToolButton>

namespace H = MAS_PROMOTION;

// The promotion menu as the user meets it: the panels of each type, lines added in the item
// and range dialogs, stores added in the store dialog.
class TestPromotionMenu : public QObject {
    Q_OBJECT

private:
    // One fresh store per test. Members are destroyed in reverse order of declaration, so the
    // window, which is created from *host, goes before the host, and the host goes before the
    // store.
    struct Window {
        TestStore store{SqlDialect::Sqlite};
        std::unique_ptr<FakeFileWindowHost> host;
        std::unique_ptr<TfmPromotionMenu> window;

        // Returns false when the store is not ready, or when the first factory's window is not a
        // TfmPromotionMenu, because qobject_cast then gives null.
        bool open() {
            if (!store.isReady())
                return false;
            host = std::make_unique<FakeFileWindowHost>(store.settings(), store.folder());
            // The pictures are set on the host's config before the window is created from it: two
            // decimals for amounts and rates, none for quantities.
            host->config.pictures.amount = NumberPicture::fromPicture(QStringLiteral("0.00"));
            host->config.pictures.rate = NumberPicture::fromPicture(QStringLiteral("0.00"));
            host->config.pictures.quantity = NumberPicture::fromPicture(QStringLiteral("0"));
            const QList<FileWindowFactory> factories = PromotionWindowFactories::factories();
            window.reset(qobject_cast<TfmPromotionMenu *>(factories.first().create(*host)));
            return window != nullptr;
        }
        void exec(const QString &sql) {
            // Uses the window's own connection, so the seeded rows are seen through the same
            // database the window reads. A failed statement returns from exec only, marks the test
            // failed and shows the SQL.
            QSqlQuery query(window->file().connection().database());
            QVERIFY2(query.exec(sql), qPrintable(sql));
        }
        void addItem(const QString &plu, const QString &price = QStringLiteral("12"),
                     const QString &description = {}) {
            // The code doubles as link code, and M_PLULINKID is "code-code", e.g. "A1" gives
            // "A1-A1". Without a description the item is "Item A1", the text the Edit dialog shows
            // later.
            exec(
                QStringLiteral("INSERT INTO MAS_STOCK (M_PLUCODE, M_LINKCODE, M_PLULINKID, "
                               "M_DESC, M_SHORTDESC, M_TYPE, M_CS_ROW, M_CS_COL, M_ACTIVE) "
                               "VALUES ('%1', '%1', '%1-%1', '%2', 'Short %1', 'NM', 0, 0, 'T')")
                    .arg(plu, description.isEmpty() ? QStringLiteral("Item ") + plu : description));
            // One L1 price row with its discounts at 0. The price is spliced unquoted as a number,
            // e.g. "4.59". The second-offer columns are left out, so they read back null.
            exec(QStringLiteral("INSERT INTO MAS_STOCK_PRICE (M_PLUCODE, M_LINKCODE, M_PLULINKID, "
                                "M_LEVEL, M_QTY, M_OFQTY, M_PRICE, M_DISCAMT, M_DISCPERC, "
                                "M_DISCPRICE) VALUES ('%1', '%1', '%1-%1', 'L1', 1, 1, %2, 0, 0, "
                                "0)")
                     .arg(plu, price));
        }
        // Each result row becomes its columns' texts joined by single spaces, e.g. "0 0 4.59".
        // Null values give empty texts, so three nulls add three spaces. A failed query returns
        // the SQL itself as the only row, so a comparison shows it.
        QStringList rows(const QString &sql) {
            QSqlQuery query(window->file().connection().database());
            QStringList result;
            if (!query.exec(sql))
                return {sql};
            while (query.next()) {
                QStringList columns;
                for (int i = 0; i < query.record().count(); ++i)
                    columns.append(query.value(i).toString());
                result.append(columns.join(u' '));
            }
            return result;
        }
        // Shows the dialog as the clerk meets it.
        static void show(QDialog &dialog) {
            // Waits until the dialog is exposed and then activates it, so the key clicks that
            // follow reach its fields.
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            dialog.activateWindow();
        }
        // Clicks and focuses the field, then Ctrl+A selects what it holds so the typed text
        // replaces it. The closing key (Return or Tab) sets off the field's own handling.
        static void typeInto(QWidget *field, const QString &text, Qt::Key last) {
            QTest::mouseClick(field, Qt::LeftButton);
            field->setFocus();
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier); // over what it shows
            QTest::keyClicks(field, text);
            QTest::keyClick(field, last);
        }
        // Inserts and posts a header with code C1, level L1 and not for all stores. Only the type
        // varies between tests, and post's result is returned.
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
        // Counts the promotion's lines as the rules' line table holds them, not as rows in the
        // database.
        int lineCount() { return window->rules().lines().table().recordCount(); }
    };

private slots:
    // With the side panel of every type.
    void editPageFitsTheScreen_data() {
        // The empty type runs as the row "none" and adds no header at all.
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
        // The promotions hide the main window's tree while they are open.
        const QString misfit = editPageMisfit(*w.window, kMaximisedWindowWithoutTree);
        QVERIFY2(misfit.isEmpty(), qPrintable(misfit));
    }

    // The main window's menu tree is hidden while the promotions are open.
    void menuTreeHiddenWhileOpen() {
        Window w;
        QVERIFY(w.open());
        // Set true first, so the test sees show turn it off and close turn it back on.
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
        // Copy and Paste are checked both as toolbar buttons and as menu actions; Print being
        // visible shows the navigator itself is on screen.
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
        // Columns are: type, multi-buy panel, free-item panel, quantity panel title (empty means
        // hidden), status, second offer column. E.g. PW shows only the second offer; QP shows
        // "Quantity Pricing Entry" and the status.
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
        // The edit page is shown before the header is posted, so the panels must change with the
        // posted type, not only when the page is first laid out.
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
            // Header column 1 of the quantity grid reads "Discount (1)" for QD and "Price (1)" for
            // QP.
            QCOMPARE(titles->model()->headerData(1, Qt::Horizontal).toString(),
                     QString::fromLatin1(type == "QD" ? "Discount (1)" : "Price (1)"));
        }
        QCOMPARE(shown("status"), status);
        // The range button is shown exactly when a quantity panel is shown.
        QCOMPARE(shown("rangeButton"), !quantityPanel.isEmpty());
        QVERIFY(shown("secondPeriod"));
        const QList<GridColumn> &columns = w.window->lineGrid().columns();
        // Only the M_DISCPRICE2 column's visibility is compared, against the offers flag.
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
        // On failure the scripted messages are joined with "|" to tell why no line was posted.
        QVERIFY2(w.lineCount() == 1, qPrintable(w.host->scripted.texts().join('|')));
        QVERIFY(item.picker()->pluCode().isEmpty()); // ready for the next item
        QTest::keyClicks(item.picker()->edit(), "A2");
        // The second A2 is refused, and the duplicate message is the only text scripted.
        item.confirm();
        QCOMPARE(w.host->scripted.texts(),
                 QStringList{QStringLiteral("Unable To Post : Promotion Item Duplicate Found")});

        TdlgRangeInsert range(w.window->rules(), w.host->config.general);
        range.findChild<QCheckBox *>()->setChecked(true);
        const auto pickers = range.findChildren<PromotionItemPicker *>();
        // With A2 already a line, A1..A3 brings the count from 1 to 3, so A2 is not added twice.
        // The last line, M_SEQ 3, is expected to be A3.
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

    // In Add mode the dialog opens, and comes back after each item, with every field empty but
    // "Quantity" 1 and the offers 0.00.
    void itemDialogAddsFromAnEmptyEntry() {
        Window w;
        QVERIFY(w.open());
        w.addItem("0000051", "4.59");
        QVERIFY(w.addHeader(PromotionType::kWithinPromotion));
        TdlgPromotionItem item(w.window->rules(), TdlgPromotionItem::Mode::Add,
                               w.host->config.general);
        Window::show(item);
        const auto shown = [&item] {
            QStringList texts{item.picker()->pluCode()};
            for (const QString caption : {"Description", "Barcode", "Price", "Remark"}) {
                // Each caption is matched to a label by its text, and the value is read from the
                // label's buddy line edit.
                for (QLabel *label : item.findChildren<QLabel *>()) {
                    if (label->text() == caption)
                        texts.append(qobject_cast<QLineEdit *>(label->buddy())->text());
                }
            }
            texts.append(item.quantity()->text());
            for (const QLineEdit *offer : item.offerFields())
                texts.append(offer->text());
            return texts.join(u'|');
        };
        // Five empty texts (code, Description, Barcode, Price, Remark), quantity "1" and six offer
        // fields at "0.00": twelve fields joined by eleven bars.
        const QString empty = QStringLiteral("|||||1|0.00|0.00|0.00|0.00|0.00|0.00");
        QCOMPARE(shown(), empty);
        Window::typeInto(item.picker()->edit(), "0000051", Qt::Key_Return);
        // The picked item fills in code, description and price 4.59; barcode and remark stay
        // empty.
        QCOMPARE(shown(),
                 QStringLiteral("0000051|Item 0000051||4.59||1|0.00|0.00|0.00|0.00|0.00|0.00"));
        QTest::mouseClick(item.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok),
                          Qt::LeftButton);
        QCOMPARE(w.lineCount(), 1);
        // After OK one line is posted and every field is back to the empty entry.
        QCOMPARE(shown(), empty);
    }

    // The line grid shows a line's remark whole: the note naming the promotion that already
    // holds the item, of the longest promotion code, in the column's 40 characters.
    void remarkShowsWhole() {
        Window w;
        QVERIFY(w.open());
        w.addItem(QStringLiteral("A1"));
        // An earlier PW promotion, WMWMWM, already holds A1, so adding A1 to this promotion gives
        // a remark that names it.
        w.exec("INSERT INTO MAS_PROMOTION_GROUP (M_PROMTYPE, M_CODE, M_DESC, M_LEVEL, M_PLUCODE, "
               "M_LINKCODE, M_PLULINKID, M_SEQ) VALUES ('PW', 'WMWMWM', 'Earlier', 'L1', 'A1', "
               "'A1', 'A1-A1', 1)");
        QVERIFY(w.addHeader(PromotionType::kWithinPromotion));
        TdlgPromotionItem item(w.window->rules(), TdlgPromotionItem::Mode::Add,
                               w.host->config.general);
        QTest::keyClicks(item.picker()->edit(), "A1");
        QTest::keyClick(item.picker()->edit(), Qt::Key_Return);
        item.confirm();
        QCOMPARE(w.lineCount(), 1);
        w.window->showEditPage();
        w.window->resize(kMaximisedWindowWithoutTree);
        w.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
        const QString remark = QStringLiteral("Plu Code Found in PW(WMWMWM)");
        QString shown;
        // Only a grid whose "Remark" column holds the remark in row 0 is measured. If none does,
        // shown stays empty and the last comparison fails.
        for (BrowseGrid *grid : w.window->findChildren<BrowseGrid *>()) {
            for (int column = 0; column < grid->model()->columnCount(); ++column) {
                if (grid->model()->headerData(column, Qt::Horizontal).toString() != u"Remark" ||
                    grid->model()->index(0, column).data().toString() != remark)
                    continue;
                // A cell's text is taken to need its advance plus twice (focus frame margin + 1).
                // If the text needed 250 px and the column had 200, shown would read "cut: needs
                // 250 px, has 200".
                const int margins =
                    2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
                const int needed = grid->fontMetrics().horizontalAdvance(remark) + margins;
                shown = needed <= grid->columnWidth(column)
                            ? remark
                            : QStringLiteral("cut: needs %1 px, has %2")
                                  .arg(needed)
                                  .arg(grid->columnWidth(column));
            }
        }
        QCOMPARE(shown, remark);
    }

    // An offer left as the dialog shows it gives no discount, in the line and (PW) in the item's
    // price row; a typed offer is stored as the dialog shows it.
    void offersAsTheDialogShowsThem_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("typedPercent");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("priceRow");
        // A line reads amount, percent and price of the first offer; the second offer is always
        // expected as "0 0 4.59".
        QTest::newRow("PW left empty") << "PW"
                                       << ""
                                       << "0 0 4.59"
                                       << "0 0 4.59";
        // 15 % of 4.59 is 0.6885, stored as 0.69, leaving 3.90, which reads back as "3.9".
        QTest::newRow("PW 15 %") << "PW"
                                 << "15"
                                 << "0.69 15 3.9"
                                 << "0.69 15 3.9";
        // MB leaves the price row's discounts as seeded (0 0 0) and its second-offer columns null,
        // hence three trailing spaces.
        QTest::newRow("MB") << "MB"
                            << ""
                            << "0 0 4.59"
                            << "0 0 0";
    }
    void offersAsTheDialogShowsThem() {
        QFETCH(QString, type);
        QFETCH(QString, typedPercent);
        QFETCH(QString, line);
        QFETCH(QString, priceRow);
        Window w;
        QVERIFY(w.open());
        w.addItem("0000051", "4.59");
        QVERIFY(w.addHeader(type));
        TdlgPromotionItem item(w.window->rules(), TdlgPromotionItem::Mode::Add,
                               w.host->config.general);
        Window::show(item);
        Window::typeInto(item.picker()->edit(), "0000051", Qt::Key_Return);
        if (!typedPercent.isEmpty())
            Window::typeInto(item.offerFields().at(1), typedPercent, Qt::Key_Tab);
        QTest::mouseClick(item.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok),
                          Qt::LeftButton);
        // No message may appear, whether the offer was typed or left as shown.
        QCOMPARE(w.host->scripted.texts(), QStringList{});
        QCOMPARE(w.rows("SELECT M_PROMDISCAMT, M_DISCPCT, M_DISCPRICE, M_PROMDISCAMT2, "
                        "M_DISCPCT2, M_DISCPRICE2 FROM MAS_PROMOTION_GROUP"),
                 QStringList{line + QStringLiteral(" 0 0 4.59")});
        QCOMPARE(w.rows("SELECT M_DISCAMT, M_DISCPERC, M_DISCPRICE, M_DISCAMT2, M_DISCPERC2, "
                        "M_DISCPRICE2 FROM MAS_STOCK_PRICE"),
                 QStringList{priceRow +
                             (type == "PW" ? QStringLiteral(" 0 0 4.59") : QStringLiteral("   "))});
    }

    // What the clerk meets in the item dialog and the multi-buy panel: an unknown code told once,
    // the line's item described in Edit, a discount that is no number refused aloud, the
    // window's entries in its own edit menu.
    void itemDialogAndPanelSayWhatTheyDo() {
        Window w;
        QVERIFY(w.open());
        w.addItem("A1");
        QVERIFY(w.addHeader(PromotionType::kMultiBuy));
        {
            TdlgPromotionItem item(w.window->rules(), TdlgPromotionItem::Mode::Add,
                                   w.host->config.general);
            Window::show(item);
            Window::typeInto(item.picker()->edit(), "NOSUCH", Qt::Key_Return);
            // The unknown code gives exactly one message. Clearing it lets the later checks count
            // from zero.
            QCOMPARE(w.host->scripted.texts(),
                     QStringList{QStringLiteral("Not Found !\r\nPlu Item not exist.")});
            w.host->scripted.clear();
            Window::typeInto(item.picker()->edit(), "A1", Qt::Key_Return);
            QTest::mouseClick(item.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok),
                              Qt::LeftButton);
            QCOMPARE(w.lineCount(), 1);
        }
        // Opened after the Add dialog's block has ended, this Edit dialog reads the posted line
        // and shows its item's description.
        TdlgPromotionItem edit(w.window->rules(), TdlgPromotionItem::Mode::Edit,
                               w.host->config.general);
        QCOMPARE(edit.description()->text(), QStringLiteral("Item A1"));

        w.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
        w.window->showEditPage();
        auto *discount = w.window->findChild<QLineEdit *>("multiBuyAmount");
        QVERIFY(discount && discount->isVisible());
        // Tab leaves the multi-buy amount; the one message must quote the typed "abc-5x".
        Window::typeInto(discount, "abc-5x", Qt::Key_Tab);
        QCOMPARE(w.host->scripted.texts().size(), 1);
        QVERIFY2(w.host->scripted.texts().first().contains("abc-5x"),
                 qPrintable(w.host->scripted.texts().first()));

        QStringList titles;
        // No menu may be titled "&Edit"; the range and store entries must be in the window's first
        // menu.
        for (const QMenu *menu : w.window->menus())
            titles.append(menu->title());
        QVERIFY2(!titles.contains("&Edit"), qPrintable(titles.join(u' ')));
        QStringList entries;
        for (const QAction *action : w.window->menus().first()->actions())
            entries.append(action->text());
        for (const QString entry : {"Insert By Range", "Add Store", "Delete Store"})
            QVERIFY2(entries.contains(entry), qPrintable(entries.join(u'|')));
    }

    // The item's descriptions are wider than the free item's: they are cut to its columns.
    void freeItemOfALongDescription() {
        Window w;
        QVERIFY(w.open());
        w.addItem("A1");
        // The description has 33 characters. The free item's M_DESC keeps its first 20, "Long
        // Description Of ", and M_ODESC takes the short description, hence the double space before
        // "Short F1".
        w.addItem("F1", "3", "Long Description Of The Free Item");
        QVERIFY(w.addHeader(PromotionType::kBuyXFreeY));
        TdlgPromotionItem item(w.window->rules(), TdlgPromotionItem::Mode::Add,
                               w.host->config.general);
        item.picker()->setPluCode("A1");
        item.confirm();
        QCOMPARE(w.lineCount(), 1);
        TdlgPromotionItemFoc free(w.window->rules(), TdlgPromotionItemFoc::Mode::New,
                                  w.host->config.general);
        Window::show(free);
        Window::typeInto(free.picker()->edit(), "F1", Qt::Key_Return);
        // Return in the quantity saves the free item with quantity 2, and no message may appear.
        Window::typeInto(free.quantity(), "2", Qt::Key_Return);
        QCOMPARE(w.host->scripted.texts(), QStringList{});
        QCOMPARE(w.rows("SELECT M_PLUCODE, M_DESC, M_ODESC, M_QTY FROM MAS_PROMOTION_ITEM"),
                 QStringList{"F1 Long Description Of  Short F1 2"});
    }

    // A bulk delete needs the right a single line's delete needs; a bulk insert the change right.
    void rangeToolsNeedTheRightsOfASingleLine() {
        Window w;
        QVERIFY(w.open());
        for (const QString plu : {"A1", "A2", "A3"})
            w.addItem(plu);
        QVERIFY(w.addHeader(PromotionType::kMultiBuy));
        // Builds a range dialog with the From and To codes set on its first two pickers and "Clear
        // All" set as asked. It is returned unconfirmed, so the caller confirms it and checks the
        // result.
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
        // With every right held, A1..A2 adds two lines.
        rangeOf("A1", "A2", false)->confirm();
        QCOMPARE(w.lineCount(), 2);

        // Without the delete right, a range with "Clear All" is refused with one message, the
        // dialog is not accepted and both lines stay.
        w.host->rights.remove(MasterFile::kDeleteRight);
        const auto clearing = rangeOf("A3", "A3", true);
        clearing->confirm();
        QCOMPARE(
            w.host->scripted.texts(),
            QStringList{QStringLiteral("Delete Denied !\r\n\r\nUser Not Allow To Delete Record")});
        QVERIFY(clearing->result() != int(QDialog::Accepted));
        QCOMPARE(w.lineCount(), 2);

        w.host->scripted.clear();
        // Without the change right, the range button is refused before any dialog opens, and the
        // lines are unchanged.
        w.host->rights.remove(MasterFile::kChangeRight);
        w.window->showEditPage();
        w.window->findChild<QPushButton *>("rangeButton")->click();
        QCOMPARE(w.host->scripted.texts(),
                 QStringList{QStringLiteral(
                     "Access Denied !\r\nUser was not allow to entry this section (LEVEL).")});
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
        // Unlike typeInto, there is no click and no Ctrl+A, because each field starts empty.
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
        // Enter only picks the item: no line is posted and the dialog stays open until confirm
        // posts it.
        typeAndEnter(item, item.picker()->edit(), "A2");
        QCOMPARE(w.lineCount(), 0);
        QVERIFY(item.isVisible());
        item.confirm();
        QCOMPARE(w.lineCount(), 1);

        TdlgPromotionItemFoc free(w.window->rules(), TdlgPromotionItemFoc::Mode::New,
                                  w.host->config.general);
        // Enter picks the free item and moves focus to the quantity without saving. Enter there
        // accepts the dialog and saves quantity 4.
        typeAndEnter(free, free.picker()->edit(), "A3");
        QCOMPARE(w.window->rules().freeItems().table().recordCount(), 0);
        QVERIFY(free.quantity()->hasFocus());
        QTest::keyClicks(free.quantity(), "4");
        QTest::keyClick(free.quantity(), Qt::Key_Return);
        QCOMPARE(free.result(), int(QDialog::Accepted));
        QCOMPARE(w.window->rules().freeItems().table().number("M_QTY"), 4.0);

        TdlgPromotionStore store(w.window->rules());
        // Enter in the store combo adds S1 once and gives no message.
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
        // The last label, the status, is empty before confirm and reads "Store Added!" after it.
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
        // OK right after opening opens "Promotion", the listing chosen by default.
        ok->click();
        QCOMPARE(w.host->listings, QStringList{"Promotion"});
        QListWidget &listings = dialog.listings();
        // Row 3, the fourth listing, opened by a double click, is the Buy X Free Y listing.
        listings.setCurrentRow(3);
        emit listings.itemDoubleClicked(listings.currentItem());
        QCOMPARE(w.host->listings.last(), QStringLiteral("Promotion Listing By Buy X Free Y"));
        listings.clearSelection();
        // With the selection cleared, OK opens nothing, so two listings stay recorded.
        ok->click();
        QCOMPARE(w.host->listings.size(), 2);
    }
};

// QTEST_MAIN rather than the GUI-less form, because these tests show widgets and click and type
// into them.
QTEST_MAIN(TestPromotionMenu)
#include "tst_promotionmenu.moc"
