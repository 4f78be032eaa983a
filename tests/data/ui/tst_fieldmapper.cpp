#include "data/DatabaseConnection.h"
#include "data/table/Table.h"
#include "data/ui/FieldMapper.h"
#include "support/TestStore.h"

#include <QLineEdit>
#include <QTest>

// The binding of edit-page widgets to the fields of a table.
class TestFieldMapper : public QObject {
    Q_OBJECT

private slots:
    // A widget bound to a misspelt field would show nothing and store nothing: the binding itself
    // is refused, loudly.
    void bindingAnUnknownFieldFails() {
        TestStore store(SqlDialect::Sqlite);
        QUORVEL_REQUIRE_STORE(store);
        DatabaseConnection connection(QStringLiteral("CoRegionDB"), DatabaseAlias::QuorSys,
                                      store.settings());
        Table table(connection, QStringLiteral("MAS_REGION"));
        table.open();
        FieldMapper mapper(table);
        QLineEdit known, misspelt;
        QVERIFY(mapper.bindText(&known, QStringLiteral("M_DESC")));
        QTest::ignoreMessage(QtWarningMsg,
                             "FieldMapper::bind: table MAS_REGION has no field M_DECS");
        QVERIFY(!mapper.bindText(&misspelt, QStringLiteral("M_DECS")));
        QCOMPARE(mapper.widgetFor(QStringLiteral("M_DESC")), &known);
        QCOMPARE(mapper.widgetFor(QStringLiteral("M_DECS")), nullptr);
    }
};

QTEST_MAIN(TestFieldMapper)
#include "tst_fieldmapper.moc"
