#pragma once

#include "data/report/ListingDocument.h"
#include "data/report/ReportLayoutJson.h"
#include "data/report/SqlRowSource.h"
#include "shell/WindowCatalogue.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include <memory>

// A private in-memory table of listing rows: code "C00001".., descriptions, a region that
// changes every ten rows and an amount.
class ReportFixture {
public:
    explicit ReportFixture(int rowCount,
                           const QString &connection = QStringLiteral("reportFixture"))
        : m_connection(connection) {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        database.setDatabaseName(QStringLiteral(":memory:"));
        database.open();
        QSqlQuery query(database);
        query.exec(QStringLiteral("CREATE TABLE MAS_LIST (M_CODE CHAR(6), M_DESC VARCHAR(40), "
                                  "M_ODESC VARCHAR(40), M_REGION CHAR(6), M_AMOUNT DOUBLE)"));
        database.transaction();
        query.prepare(QStringLiteral("INSERT INTO MAS_LIST VALUES (?, ?, ?, ?, ?)"));
        for (int i = 1; i <= rowCount; ++i) {
            query.addBindValue(code(i));
            query.addBindValue(QStringLiteral("Description %1").arg(i));
            query.addBindValue(QStringLiteral("Other, \"%1\"").arg(i));
            query.addBindValue(QStringLiteral("R%1").arg(i / 10));
            query.addBindValue(i * 1.5);
            query.exec();
        }
        database.commit();
    }
    ~ReportFixture() { QSqlDatabase::removeDatabase(m_connection); }

    // Price rows under the listing rows: row i has i % 3 of them, levels "L1".. priced i + level.
    void addPrices(int rowCount) const {
        QSqlDatabase database = QSqlDatabase::database(m_connection);
        QSqlQuery query(database);
        query.exec(QStringLiteral(
            "CREATE TABLE MAS_LIST_PRICE (M_CODE CHAR(6), M_LEVEL CHAR(6), M_PRICE DOUBLE)"));
        query.prepare(QStringLiteral("INSERT INTO MAS_LIST_PRICE VALUES (?, ?, ?)"));
        for (int i = 1; i <= rowCount; ++i) {
            for (int level = 1; level <= i % 3; ++level) {
                query.addBindValue(code(i));
                query.addBindValue(QStringLiteral("L%1").arg(level));
                query.addBindValue(double(i + level));
                query.exec();
            }
        }
    }

    // The price rows of one listing row, keyed on its code.
    std::unique_ptr<SqlRowSource> priceRows() const {
        return std::make_unique<SqlRowSource>(
            QSqlDatabase::database(m_connection),
            QStringLiteral("SELECT M_LEVEL, M_PRICE FROM MAS_LIST_PRICE WHERE M_CODE = ? "
                           "ORDER BY M_LEVEL"));
    }

    // The price rows of every listing row in one statement, in the listing's order, each
    // ending with its listing row's code.
    static inline const QString kAllPrices = QStringLiteral(
        "SELECT P.M_LEVEL, P.M_PRICE, L.M_CODE FROM MAS_LIST L INNER JOIN MAS_LIST_PRICE P ON "
        "P.M_CODE = L.M_CODE ORDER BY L.M_CODE, P.M_LEVEL");

    std::unique_ptr<SqlRowSource> rows() const {
        return std::make_unique<SqlRowSource>(
            QSqlDatabase::database(m_connection),
            QStringLiteral("SELECT * FROM MAS_LIST ORDER BY M_CODE"), QVariantList(),
            QHash<QString, QString>{{QStringLiteral("M_CODE"), QStringLiteral("Code")}});
    }

    static QString code(int i) { return QStringLiteral("C%1").arg(i, 5, 10, QLatin1Char('0')); }

    static ReportLayout builtInLayout(const QString &document) {
        ReportLayout layout;
        QString errorText;
        if (!ReportLayoutJson::load(WindowCatalogue::listingDocument(document)->builtInLayout(),
                                    &layout, &errorText))
            qFatal("%s", qPrintable(errorText));
        return layout;
    }

private:
    QString m_connection;
};
