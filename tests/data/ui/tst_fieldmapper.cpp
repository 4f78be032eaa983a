/*
 * Tests how a FieldMapper moves text between bound widgets and the current record of a Table over
 * MAS_STORE. Each test opens a fresh SQLite test store, binds line edits, a memo, a check box or
 * lookup combos to fields, drives them with QTest keystrokes and focus moves, and then checks the
 * table's buffer, the widget text and sometimes the stored row. Stores records every value handed
 * to the forecast-amount rule, so a test can prove which values reached the record and how often.
 * The window is made active first because focus changes decide when typed text is written.
 */
#include "data/DatabaseConnection.h"
#include "data/table/Table.h"
#include "data/ui/EditPageBinder.h"
#include "data/ui/FieldMapper.h"
#include "data/ui/LookupComboBox.h"
#include "support/TestStore.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

// The edit page's widgets and the record: when typed text reaches the field, and how a form
// names the fields of its widgets.
class TestFieldMapper : public QObject {
    Q_OBJECT

private:
    // A code, an amount and a description, bound to a stores table.
    struct Page {
        // The layout set in the constructor reparents the three line edits to this window, so the
        // window deletes them when it goes.
        QWidget window;
        QLineEdit *code = new QLineEdit;
        QLineEdit *amount = new QLineEdit;
        QLineEdit *next = new QLineEdit; // where Tab goes
        // Declared after the window, so it is destroyed first, while the widgets it bound still
        // exist.
        FieldMapper mapper;
        explicit Page(Table &table) : mapper(table) {
            auto *layout = new QVBoxLayout(&window);
            for (QLineEdit *edit : {code, amount, next})
                layout->addWidget(edit);
            mapper.bindText(code, QStringLiteral("M_CODE"));
            // The picture "#0.00" is why a written 0.5 shows again as "0.50".
            mapper.bindNumber(amount, QStringLiteral("M_FORECAST_AMT"), QStringLiteral("#0.00"));
            mapper.bindText(next, QStringLiteral("M_DESC"));
        }
    };

    // The stores table, where a forecast of zero stands for a quantity a rule refuses at zero;
    // what the rule was asked to take is kept.
    struct Stores {
        // open() returns false when this store is not ready, and the tests then report its
        // errorText().
        TestStore store{SqlDialect::Sqlite};
        std::unique_ptr<DatabaseConnection> connection;
        std::unique_ptr<Table> table;
        // Each value the forecast rule was asked to take, in call order; comparing it to {0.5}
        // proves exactly one call with the final text.
        QVariantList validated;
        bool open() {
            if (!store.isReady())
                return false;
            connection = std::make_unique<DatabaseConnection>(
                QStringLiteral("CoStoreDB"), DatabaseAlias::QuorSys, store.settings());
            // The table is declared after the connection it refers to, so the unique_ptrs destroy
            // it first.
            table = std::make_unique<Table>(*connection, QStringLiteral("MAS_STORE"));
            table->onFieldValidate(QStringLiteral("M_FORECAST_AMT"),
                                   [this](Table &, const QString &, const QVariant &value) {
                                       validated.append(value);
                                       return value.toDouble() != 0;
                                   });
            // The rule is hooked before the table opens; the result of open() is what the caller
            // checks.
            return table->open();
        }
    };

    static bool showActive(QWidget &window) {
        window.show();
        window.activateWindow();
        // Returns false if the window is not made active within the QTest timeout, and the callers
        // fail on that.
        return QTest::qWaitForWindowActive(&window);
    }

private slots:
    // A rule on a quantity must see "0.5", never the "0" typed on the way to it.
    void typedNumberReachesTheRecordWhenTheFieldIsLeft_data() {
        QTest::addColumn<QString>("leaveBy");
        QTest::newRow("Enter") << "enter";
        QTest::newRow("Tab") << "tab";
        QTest::newRow("post while still in the field") << "post";
    }
    // Run once per row of the _data slot, with leaveBy taken from the current row.
    void typedNumberReachesTheRecordWhenTheFieldIsLeft() {
        QFETCH(QString, leaveBy);
        Stores stores;
        QVERIFY2(stores.open(), qPrintable(stores.store.errorText()));
        Table &table = *stores.table;
        const QVariantList &validated = stores.validated;
        Page page(table);
        QVERIFY(showActive(page.window));
        page.code->setFocus();
        QTRY_VERIFY(page.code->hasFocus());

        QTest::keyClicks(page.code, QStringLiteral("S9"));
        QVERIFY(table.isEditing()); // the first keystroke starts the record
        page.amount->setFocus();
        QTRY_VERIFY(page.amount->hasFocus());
        // Moving the focus off the code writes it into the record.
        QCOMPARE(table.text(QStringLiteral("M_CODE")), QStringLiteral("S9")); // left: written
        QTest::keyClicks(page.amount, QStringLiteral("0.5"));
        // No rule call yet, although "0", which the rule refuses, was on the way to "0.5": text is
        // held in the widget until the field is left.
        QVERIFY(validated.isEmpty());
        QVERIFY(table.value(QStringLiteral("M_FORECAST_AMT")).isNull());

        // Enter and Tab leave the field from the keyboard; post() is called with the focus still
        // in the field, so it too must take the typed text first.
        if (leaveBy == QLatin1String("enter"))
            QTest::keyClick(page.amount, Qt::Key_Return);
        else if (leaveBy == QLatin1String("tab"))
            QTest::keyClick(page.amount, Qt::Key_Tab);
        else
            QVERIFY(table.post());
        QCOMPARE(validated, QVariantList{0.5});
        QCOMPARE(table.number(QStringLiteral("M_FORECAST_AMT")), 0.5);
        // After the write the widget shows the value again through its picture.
        QCOMPARE(page.amount->text(), QStringLiteral("0.50"));
        // Only the post row has written to the database, so only it reads the row back with a
        // query of its own.
        if (leaveBy == QLatin1String("post")) {
            QSqlQuery stored(stores.connection->database());
            QVERIFY(stored.exec(QStringLiteral("SELECT M_FORECAST_AMT FROM MAS_STORE")));
            QVERIFY(stored.next());
            QCOMPARE(stored.value(0).toDouble(), 0.5);
        }
    }

    // A leave-check that shows a message box runs once per leave: the box taking the focus from
    // the field the user went to is no leave of that field.
    void leaveCheckRunsOncePerLeave_data() {
        QTest::addColumn<bool>("toMemo");
        QTest::newRow("to a line") << false;
        QTest::newRow("to a memo") << true;
    }
    void leaveCheckRunsOncePerLeave() {
        QFETCH(bool, toMemo);
        Stores stores;
        QVERIFY2(stores.open(), qPrintable(stores.store.errorText()));
        QWidget window;
        auto *code = new QLineEdit;
        auto *memo = new QPlainTextEdit;
        auto *line = new QLineEdit;
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(code);
        layout->addWidget(toMemo ? static_cast<QWidget *>(memo) : line);
        FieldMapper mapper(*stores.table);
        mapper.bindText(code, QStringLiteral("M_CODE"));
        if (toMemo)
            mapper.bindMemo(memo, QStringLiteral("M_DESC"));
        else
            mapper.bindText(line, QStringLiteral("M_DESC"));
        // Field names in the order fieldLeft was emitted.
        QStringList checks;
        connect(&mapper, &FieldMapper::fieldLeft, &window,
                [&checks, &window](const QString &field) {
                    checks.append(field);
                    // QMessageBox::warning blocks in its own event loop; this timer fires inside
                    // that loop and closes the box so the slot can return.
                    QTimer::singleShot(50, [] {
                        if (QWidget *box = QApplication::activeModalWidget())
                            box->close();
                    });
                    // The box takes the focus from the line or memo the Tab went to; the test
                    // expects that not to count as leaving M_DESC.
                    QMessageBox::warning(&window, QStringLiteral("Check"), field);
                });
        QVERIFY(showActive(window));
        code->setFocus();
        QTRY_VERIFY(code->hasFocus());
        QTest::keyClicks(code, QStringLiteral("S9"));
        QTest::keyClick(code, Qt::Key_Tab);
        // One check only, for the field actually left.
        QCOMPARE(checks, QStringList{QStringLiteral("M_CODE")});
        // Drops the record the typing started.
        stores.table->cancel();
    }

    void refusedOrCancelledTextIsTakenBack() {
        Stores stores;
        QVERIFY2(stores.open(), qPrintable(stores.store.errorText()));
        Table &table = *stores.table;
        Page page(table);
        QVERIFY(showActive(page.window));

        // A value the table refuses stops the post: the record stays in insert.
        QTest::keyClicks(page.code, QStringLiteral("S9"));
        QTest::keyClicks(page.amount, QStringLiteral("0"));
        // The rule refuses the written 0, so the post fails and the record stays in insert with
        // the code kept.
        QVERIFY(!table.post());
        QCOMPARE(table.state(), Table::State::Insert);
        QCOMPARE(table.text(QStringLiteral("M_CODE")), QStringLiteral("S9"));
        // The refused text is cleared from the widget rather than left on show.
        QCOMPARE(page.amount->text(), QString());

        // Cancel drops what was typed and not yet written.
        QTest::keyClicks(page.code, QStringLiteral("X"));
        // The "X" typed into the code box is dropped along with the record, leaving the table with
        // no rows.
        QVERIFY(table.cancel());
        QCOMPARE(page.code->text(), QString());
        QVERIFY(table.isEmpty());
    }

    void textThatIsNoNumberIsRefusedWithItsReason_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("letters") << "abc";
        QTest::newRow("not a number") << "nan";
        QTest::newRow("infinite") << "inf";
    }
    void textThatIsNoNumberIsRefusedWithItsReason() {
        QFETCH(QString, typed);
        Stores stores;
        QVERIFY2(stores.open(), qPrintable(stores.store.errorText()));
        Table &table = *stores.table;
        Page page(table);
        QVERIFY(showActive(page.window));
        // The first argument of each valueRefused emission is the reason text checked below.
        QSignalSpy refused(&page.mapper, &FieldMapper::valueRefused);

        QTest::keyClicks(page.code, QStringLiteral("S9"));
        // The rows include "nan" and "inf"; they are expected to be refused with the same reason
        // as letters.
        QTest::keyClicks(page.amount, typed);
        QTest::keyClick(page.amount, Qt::Key_Return);
        QCOMPARE(refused.size(), 1);
        QVERIFY2(refused.first().first().toString().contains(QStringLiteral("not a valid number")),
                 qPrintable(refused.first().first().toString()));
        // Nothing reaches the record, and the widget is emptied.
        QVERIFY(table.value(QStringLiteral("M_FORECAST_AMT")).isNull());
        QCOMPARE(page.amount->text(), QString());
    }

    // A page described by a form: every widget names its field in a "field" property.
    void formWidgetsAreBoundByTheirProperties() {
        TestStore store(SqlDialect::Sqlite);
        QUORVEL_REQUIRE_STORE(store);
        DatabaseConnection connection(QStringLiteral("CoStoreDB"), DatabaseAlias::QuorSys,
                                      store.settings());
        QSqlQuery region(connection.database());
        // One region row, so the M_REGION code list has exactly one entry to offer.
        QVERIFY(region.exec(QStringLiteral(
            "INSERT INTO MAS_REGION (M_CODE, M_DESC) VALUES ('NORTH', 'Northern Region')")));
        Table table(connection, QStringLiteral("MAS_STORE"));
        QVERIFY(table.open());

        QWidget page;
        auto *code = new QLineEdit(&page);
        code->setProperty("field", QStringLiteral("M_CODE"));
        // With textCase "upper", the "s9" typed below shows and is stored as "S9".
        code->setProperty("textCase", QStringLiteral("upper"));
        auto *amount = new QLineEdit(&page);
        amount->setProperty("field", QStringLiteral("M_FORECAST_AMT"));
        amount->setProperty("picture", QStringLiteral("#0.00"));
        auto *salesUpdating = new QCheckBox(&page);
        salesUpdating->setProperty("field", QStringLiteral("M_DEFAULT"));
        // The check box stores "Y" or "N" in the field instead of a boolean.
        salesUpdating->setProperty("checkedValue", QStringLiteral("Y"));
        salesUpdating->setProperty("uncheckedValue", QStringLiteral("N"));
        auto *regionCode = new LookupComboBox(&page);
        auto *regionName = new LookupComboBox(&page);
        for (LookupComboBox *picker : {regionCode, regionName}) {
            // Both pickers name M_REGION and take their entries from MAS_REGION; widgetsFor
            // returns both, in the order they were created.
            picker->setProperty("field", QStringLiteral("M_REGION"));
            picker->setProperty("codeList", QStringLiteral("MAS_REGION"));
        }
        // The "wide" listing shows the description as the item text, as checked below.
        regionName->setProperty("listing", QStringLiteral("wide"));
        auto *header = new QLabel(&page);
        header->setProperty("field", QStringLiteral("M_HEADER"));
        // A panel of another table's fields waits for that table's mapper.
        auto *detail = new QWidget(&page);
        // This panel names another table, so its child naming M_CODE is not bound here:
        // widgetsFor("M_CODE") returns only code.
        detail->setProperty("table", QStringLiteral("MAS_REGION"));
        auto *detailCode = new QLineEdit(detail);
        detailCode->setProperty("field", QStringLiteral("M_CODE"));

        FieldMapper mapper(table);
        // Reads the properties set above from the page's widgets and binds each one to the mapper.
        EditPageBinder::bind(mapper, &page);
        QCOMPARE(mapper.widgetsFor(QStringLiteral("M_CODE")), QList<QWidget *>{code});
        QCOMPARE(mapper.widgetsFor(QStringLiteral("M_REGION")),
                 (QList<QWidget *>{regionCode, regionName}));
        QCOMPARE(mapper.widgetFor(QStringLiteral("M_HEADER")), header);

        QTest::keyClicks(code, QStringLiteral("s9"));
        QCOMPARE(code->text(), QStringLiteral("S9"));
        QTest::keyClicks(amount, QStringLiteral("1234.5"));
        salesUpdating->click();
        QCOMPARE(regionName->itemText(0), QStringLiteral("Northern Region")); // description first
        regionName->setCurrentIndex(0);
        // setCurrentIndex does not emit activated, which QComboBox sends only on a user's choice,
        // so the test sends it as the user's pick.
        emit regionName->activated(0);
        // Picking in one picker moves the other, which shows the code.
        QCOMPARE(regionCode->currentText(), QStringLiteral("NORTH")); // the pair shows one code
        QVERIFY(table.post());
        QCOMPARE(table.text(QStringLiteral("M_CODE")), QStringLiteral("S9"));
        QCOMPARE(table.number(QStringLiteral("M_FORECAST_AMT")), 1234.5);
        QCOMPARE(amount->text(), QStringLiteral("1234.50"));
        QCOMPARE(table.text(QStringLiteral("M_DEFAULT")), QStringLiteral("Y"));
        QCOMPARE(table.text(QStringLiteral("M_REGION")), QStringLiteral("NORTH"));
    }

    // A widget bound to a misspelt field would show nothing and store nothing: the binding itself
    // is refused, loudly.
    void bindingAnUnknownFieldFails() {
        TestStore store(SqlDialect::Sqlite);
        QUORVEL_REQUIRE_STORE(store);
        DatabaseConnection connection(QStringLiteral("CoRegionDB"), DatabaseAlias::QuorSys,
                                      store.settings());
        Table table(connection, QStringLiteral("MAS_REGION"));
        // Its result is not checked; the test is about the binding.
        table.open();
        FieldMapper mapper(table);
        QLineEdit known, misspelt;
        QVERIFY(mapper.bindText(&known, QStringLiteral("M_DESC")));
        // The test fails unless this exact warning is printed.
        QTest::ignoreMessage(QtWarningMsg,
                             "FieldMapper::bind: table MAS_REGION has no field M_DECS");
        QVERIFY(!mapper.bindText(&misspelt, QStringLiteral("M_DECS")));
        QCOMPARE(mapper.widgetFor(QStringLiteral("M_DESC")), &known);
        // Nothing is bound under the misspelt name.
        QCOMPARE(mapper.widgetFor(QStringLiteral("M_DECS")), nullptr);
    }
};

// QTEST_MAIN creates the application and runs every private slot; the .moc include is needed
// because this Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestFieldMapper)
#include "tst_fieldmapper.moc"
