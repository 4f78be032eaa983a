#include "data/ConnectionString.h"
#include "data/DatabaseConnection.h"
#include "data/NativeHandle.h"
#include "support/TestStore.h"

#include <QTest>

#include <libpq-fe.h>

// Connection strings are read as libpq reads them: every form psql accepts.
class TestConnectionString : public QObject {
    Q_OBJECT

private slots:
    void passwordIsTakenOutAsWritten_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("password");
        QTest::newRow("plain") << "host=db1 dbname=qa user=QYDDBA password=s3cretA"
                               << "host=db1 dbname=qa user=QYDDBA"
                               << "s3cretA";
        QTest::newRow("blanks around =") << "host=db1 password = s3cretA dbname=qa"
                                         << "host=db1 dbname=qa"
                                         << "s3cretA";
        QTest::newRow("quoted with a blank") << "password='blue grove' host=db1"
                                             << "host=db1"
                                             << "blue grove";
        QTest::newRow("quote and backslash") << R"(host=db1 password='it\'s a \\ path' port=5433)"
                                             << "host=db1 port=5433"
                                             << R"(it's a \ path)";
        QTest::newRow("no password") << "host=db1  port=5433"
                                     << "host=db1  port=5433"
                                     << "";
        QTest::newRow("several hosts")
            << "host=db1,db2 port=5432,5433 password=x target_session_attrs=read-write"
            << "host=db1,db2 port=5432,5433 target_session_attrs=read-write"
            << "x";
        QTest::newRow("address") << "postgresql://QYDDBA:p%20w@db1:5432,db2/qa?sslmode=prefer"
                                 << "postgresql://QYDDBA@db1:5432,db2/qa?sslmode=prefer"
                                 << "p w";
        QTest::newRow("address parameter") << "postgres://db1/qa?password=zz&user=QYDDBA"
                                           << "postgres://db1/qa?user=QYDDBA"
                                           << "zz";
    }
    void passwordIsTakenOutAsWritten() {
        QFETCH(QString, text);
        QFETCH(QString, kept);
        QFETCH(QString, password);
        QString found;
        QCOMPARE(ConnectionString::withoutPassword(text, &found), kept);
        QCOMPARE(found, password);
        QCOMPARE(ConnectionString::parse(kept).value(QStringLiteral("password")), QString());
    }

    void valuesAreLibpqs() {
        const QMap<QString, QString> values = ConnectionString::parse(
            QStringLiteral("host = db1,db2 port=5432,5433 dbname='q a' application_name=x\\ y"));
        QCOMPARE(values.value("host"), QStringLiteral("db1,db2"));
        QCOMPARE(values.value("port"), QStringLiteral("5432,5433"));
        QCOMPARE(values.value("dbname"), QStringLiteral("q a"));
        QCOMPARE(values.value("application_name"), QStringLiteral("x y"));
        // Written back as pairs, libpq reads the same values.
        QCOMPARE(ConnectionString::parse(ConnectionString::pairs(values)), values);
    }

    // The refusal names what is wrong but never repeats the text, which may hold a password.
    void refusedTextIsNotRepeated() {
        QString error;
        QVERIFY(ConnectionString::parse(QStringLiteral("host=db1 s3cretA"), &error).isEmpty());
        QVERIFY(error.contains(QStringLiteral("not a valid connection string")));
        QVERIFY2(!error.contains(QStringLiteral("s3cretA")), qPrintable(error));
    }

    // The password reaches the server whole, whatever form carried it.
    void serverGetsThePasswordWhole_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("password");
        QTest::newRow("blanks around =") << " password = s3cretA"
                                         << "s3cretA";
        QTest::newRow("quoted blank and quote") << R"( password='blue gro\'ve')"
                                                << "blue gro've";
    }
    void serverGetsThePasswordWhole() {
        QFETCH(QString, form);
        QFETCH(QString, password);
        TestStore store(SqlDialect::Postgres);
        QUORVEL_REQUIRE_STORE(store);
        DatabaseSettings settings = store.settings();
        AliasDefinition sys = settings.aliases.value(DatabaseAlias::QuorSys);
        sys.serverName += form;
        settings.aliases.insert(DatabaseAlias::QuorSys, sys);
        DatabaseConnection connection(QStringLiteral("CoPasswordForm"), DatabaseAlias::QuorSys,
                                      settings);
        QVERIFY2(connection.isOpen(), qPrintable(connection.errorText()));
        QCOMPARE(QString::fromUtf8(PQpass(postgresHandle(connection.database()))), password);
    }

    // Hosts and ports as lists: the first host that answers is used.
    void severalHostsConnect() {
        TestStore store(SqlDialect::Postgres);
        QUORVEL_REQUIRE_STORE(store);
        DatabaseSettings settings = store.settings();
        AliasDefinition sys = settings.aliases.value(DatabaseAlias::QuorSys);
        QMap<QString, QString> values = ConnectionString::parse(sys.serverName);
        values.insert("host", "/nonexistent-quorvel-socket," + values.value("host"));
        values.insert("port", values.value("port", "5432") + ',' + values.value("port", "5432"));
        sys.serverName = ConnectionString::pairs(values);
        settings.aliases.insert(DatabaseAlias::QuorSys, sys);
        DatabaseConnection connection(QStringLiteral("CoTwoHosts"), DatabaseAlias::QuorSys,
                                      settings);
        QVERIFY2(connection.isOpen(), qPrintable(connection.errorText()));
    }
};

QTEST_GUILESS_MAIN(TestConnectionString)
#include "tst_connectionstring.moc"
