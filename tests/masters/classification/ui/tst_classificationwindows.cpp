/*
 * Opens each of the four classification windows the way the tree does: the window number from its
 * descriptor picks a factory from ClassificationWindowFactories, which builds the window on a
 * FakeFileWindowHost. Rows are inserted beforehand on a separate connection, so the window loads
 * them when it opens. The tests then check, through the host's link filter, rights, pictures and
 * recorded listings, what the window shows, creates and prints.
 */
#include "data/DatabaseConnection.h"
#include "data/ui/EditPageFit.h"
#include "data/ui/FakeFileWindowHost.h"
#include "data/ui/FieldMapper.h"
#include "masters/classification/ClassificationWindows.h"
#include "masters/classification/ui/ClassificationWindowFactories.h"
#include "masters/classification/ui/TfrmClassification.h"
#include "support/TestStore.h"

#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QToolButton>

// Lets Classification serve as a QTest data column.
Q_DECLARE_METATYPE(Classification)

// The four classification windows, one design: each opened from its number as the tree opens
// it, shown once, driven through its navigator.
class TestClassificationWindows : public QObject {
    Q_OBJECT

private:
    using Command = FileNavigator::Command;

    // Returns the window built by the factory whose number matches. The result is null when no
    // factory matches or when the created object is not a TfrmClassification; the caller's QVERIFY
    // catches both cases, and the unique_ptr owns the window.
    static std::unique_ptr<TfrmClassification> openWindow(Classification classification,
                                                          FakeFileWindowHost &host) {
        const int number = ClassificationWindows::window(classification).number;
        for (const FileWindowFactory &factory : ClassificationWindowFactories::factories()) {
            if (factory.windowNumber == number)
                return std::unique_ptr<TfrmClassification>(
                    qobject_cast<TfrmClassification *>(factory.create(host)));
        }
        return {};
    }

    static void addCodes(const TestStore &store, const QString &table, const QStringList &codes) {
        // A separate named connection to the same QuorApp store. It closes when this function
        // returns, before any window opens.
        DatabaseConnection fixture(QStringLiteral("CoFixture"), DatabaseAlias::QuorApp,
                                   store.settings());
        QSqlQuery insert(fixture.database());
        insert.prepare(
            QStringLiteral("INSERT INTO %1 (M_CODE, M_FORECAST) VALUES (?, ?)").arg(table));
        for (const QString &code : codes) {
            insert.addBindValue(code);
            // A forecast of 2500.0 lets the test check the amount picture: "#,##0.00" turns it
            // into "2,500.00".
            insert.addBindValue(2500.0);
            QVERIFY2(insert.exec(), qPrintable(insert.lastError().text()));
        }
    }

private slots:
    // Each classification is paired with the meta-object class name its factory must produce.
    void eachWindow_data() {
        QTest::addColumn<Classification>("classification");
        QTest::addColumn<QString>("windowClass");
        QTest::newRow("Brand") << Classification::Brand << "TfrmBrand";
        QTest::newRow("Category") << Classification::Category << "TfrmCategory";
        QTest::newRow("Group") << Classification::Group << "TfrmGroup";
        QTest::newRow("Department") << Classification::Department << "TfrmDepartment";
    }
    // Shown with the right to change, a window creates its default codes; a user linked to
    // codes of its classification sees only those, the forecast by the amount picture; its
    // print button lists its own document; its edit page fits the screen.
    void eachWindow() {
        QFETCH(Classification, classification);
        QFETCH(QString, windowClass);
        const WindowDescriptor &descriptor = ClassificationWindows::window(classification);
        TestStore store(SqlDialect::Sqlite);
        QUORVEL_REQUIRE_STORE(store);
        addCodes(store, descriptor.table, {"A1", "B2", "C3"});
        FakeFileWindowHost host(store.settings(), store.folder());
        host.config.pictures.amount = NumberPicture::fromPicture(QStringLiteral("#,##0.00"));
        // The link is built from the classification's enum value plus one and limits the user to
        // B2 and C3, leaving A1 out.
        host.link = LinkFilter::build(int(classification) + 1, {"B2", "C3"});
        std::unique_ptr<TfrmClassification> window = openWindow(classification, host);
        QVERIFY(window);
        QCOMPARE(window->metaObject()->className(), windowClass.toLatin1());
        QCOMPARE(window->caption(), descriptor.caption);
        // Returns a text describing how the edit page overflows, or an empty text when it fits.
        const QString misfit = editPageMisfit(*window); // shows it
        QVERIFY2(misfit.isEmpty(), qPrintable(misfit));

        Table &table = window->table();
        // A1 is hidden, and so are the default codes created on showing, so only B2 and C3 remain.
        QCOMPARE(table.recordCount(), 2);
        QVERIFY(table.first());
        QCOMPARE(table.text("M_CODE"), QStringLiteral("B2"));
        // The mapper gives the widget bound to M_FORECAST, which must be a line edit showing the
        // picture-formatted value.
        auto *forecast = qobject_cast<QLineEdit *>(window->mapper().widgetFor("M_FORECAST"));
        QVERIFY(forecast);
        QCOMPARE(forecast->text(), QStringLiteral("2,500.00"));
        QSqlQuery defaults(window->file().connection().database());
        // The default codes are counted in the raw table, because the link hides them from the
        // window.
        QVERIFY(
            defaults.exec(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE M_CODE IN ('-', '-NPLU')")
                              .arg(descriptor.table)));
        QVERIFY(defaults.next());
        QCOMPARE(defaults.value(0).toInt(), 2);

        // The host records the name of each listing document asked for. One click must ask for
        // exactly this window's document and raise no scripted message.
        QTest::mouseClick(window->navigator().button(Command::Print), Qt::LeftButton);
        QCOMPARE(host.listings, QStringList{descriptor.listingDocument});
        QVERIFY(host.scripted.entries().isEmpty());
    }

    // A user without the right to change opens the window and creates nothing.
    void withoutChangeRightNothingIsCreated() {
        TestStore store(SqlDialect::Sqlite);
        QUORVEL_REQUIRE_STORE(store);
        FakeFileWindowHost host(store.settings(), store.folder());
        // Only the delete right is granted, so the change right the defaults need is missing.
        host.rights = {MasterFile::kDeleteRight};
        std::unique_ptr<TfrmClassification> window = openWindow(Classification::Brand, host);
        QVERIFY(window);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QVERIFY(window->table().isEmpty());
        // Without the change right, the navigator's Insert command is disabled as well.
        QVERIFY(!window->navigator().isCommandEnabled(Command::Insert));
    }
};

QTEST_MAIN(TestClassificationWindows)
#include "tst_classificationwindows.moc"
