/*
 * Checks that inserting a band while the schema table rests on TOP numbers the new band one above
 * TOP's highest existing ID, fills its schema code with TOP and, on post, stamps today as its
 * creation date. Rows are seeded through SqlRunner. Then two Tables are opened, with a
 * CommissionSchema built on them before they open and before TOP is located. A band of the other
 * schema, OTHER, must not count toward TOP's numbering.
 */
#include "columns/MAS_SP_SCHEMA.h"
#include "columns/MAS_SP_SCHEMA_LINK.h"
#include "core/ScriptedMessages.h"
#include "data/DatabaseConnection.h"
#include "data/SqlRunner.h"
#include "data/table/Table.h"
#include "masters/users/CommissionSchema.h"
#include "support/TestStore.h"

#include <QTest>

// The bands of a commission schema: numbered per schema, one above the highest.
class TestCommissionSchema : public QObject {
    Q_OBJECT

private slots:
    // Each row gives the IDs TOP already has and the ID expected next. With {1, 2, 5} the highest
    // is 5, so 6 follows, rather than 4 from counting three rows or 3 from filling the gap.
    void bandsAreNumberedAfterTheHighest_data() {
        QTest::addColumn<SqlDialect>("dialect");
        QTest::addColumn<QList<int>>("existing");
        QTest::addColumn<int>("next");
        QTest::newRow("first band") << SqlDialect::Sqlite << QList<int>{} << 1;
        QTest::newRow("after a gap") << SqlDialect::Sqlite << QList<int>{1, 2, 5} << 6;
        QTest::newRow("postgres, after a gap") << SqlDialect::Postgres << QList<int>{1, 2, 5} << 6;
    }
    void bandsAreNumberedAfterTheHighest() {
        QFETCH(SqlDialect, dialect);
        QFETCH(QList<int>, existing);
        QFETCH(int, next);
        TestStore store(dialect);
        QUORVEL_REQUIRE_STORE(store);
        DatabaseConnection connection("CoSchemaTest", DatabaseAlias::QuorApp, store.settings());
        QVERIFY(connection.isOpen());
        ScriptedMessages messages;
        SqlRunner sql(connection.database(), messages);
        QVERIFY(sql.insert("MAS_SP_SCHEMA", {{MAS_SP_SCHEMA::M_CODE, "TOP"}}));
        QVERIFY(sql.insert("MAS_SP_SCHEMA", {{MAS_SP_SCHEMA::M_CODE, "OTHER"}}));
        // OTHER's band 9 is higher than any band of TOP's. A new TOP band numbered 10 would
        // therefore show that the highest was taken across all schemas instead of per schema.
        QVERIFY(sql.insert("MAS_SP_SCHEMA_LINK", {{MAS_SP_SCHEMA_LINK::M_SCHEMA_CODE, "OTHER"},
                                                  {MAS_SP_SCHEMA_LINK::M_ID, 9}}));
        for (int id : existing)
            QVERIFY(sql.insert("MAS_SP_SCHEMA_LINK", {{MAS_SP_SCHEMA_LINK::M_SCHEMA_CODE, "TOP"},
                                                      {MAS_SP_SCHEMA_LINK::M_ID, id}}));

        Table schemas(connection, "MAS_SP_SCHEMA");
        Table bands(connection, "MAS_SP_SCHEMA_LINK");
        schemas.setOrder({MAS_SP_SCHEMA::M_CODE});
        // The rules object is wired to both tables before either is open. The insert below is
        // expected to take its number and schema code from whichever schema row is current at that
        // moment, here TOP.
        CommissionSchema rules(schemas, bands, messages);
        QVERIFY(schemas.open() && bands.open());
        QVERIFY(schemas.locate({MAS_SP_SCHEMA::M_CODE}, {"TOP"}));
        QVERIFY(bands.insert());
        QCOMPARE(bands.value(MAS_SP_SCHEMA_LINK::M_ID).toInt(), next);
        QCOMPARE(bands.text(MAS_SP_SCHEMA_LINK::M_SCHEMA_CODE).trimmed(), QStringLiteral("TOP"));
        QVERIFY(bands.post());
        QCOMPARE(bands.value(MAS_SP_SCHEMA_LINK::M_DATE_CREATE).toDate(), QDate::currentDate());
        // Numbering, schema code and date stamp must all come without any message being raised on
        // the way.
        QVERIFY(messages.entries().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestCommissionSchema)
#include "tst_commissionschema.moc"
