/*
 * Extends StockFixture with what the transfer tests share. start() gives the default store S001
 * price level L1 and adds tax SR at 6. target() reads a StockImportTarget through an SqlRunner on
 * the direct connection. writeFile, row and column put files into the store folder and read query
 * results back. refuseBarcode installs a trigger that fails one barcode insert on SQLite or
 * PostgreSQL. importLine builds one pipe-separated line of the text import format. Each test calls
 * start() under QVERIFY before using the other helpers.
 */
#pragma once

#include "../StockFixture.h"

#include "core/Progress.h"
#include "data/SqlRunner.h"
#include "stock/transfer/StockImportTarget.h"

#include <QFile>
#include <QMap>
#include <QSqlRecord>

// A store whose default store S001 prices at level L1, with the import's sales tax SR at 6 %,
// and files written into the store's folder.
class TransferFixture : public StockFixture {
public:
    using StockFixture::StockFixture;

    bool start() {
        if (!StockFixture::start())
            return false;
        // Runs only after StockFixture::start succeeded, so these rows go into the store it
        // prepared.
        exec("UPDATE MAS_STORE SET M_DEFAULTPRICE = 'L1' WHERE M_CODE = 'S001'");
        exec("INSERT INTO MAS_TAX (M_CODE, M_DESC, M_TAX_GROUP, M_TAX_CODE, M_RATE) "
             "VALUES ('SR', 'Standard', 'S', 'SR', 6)");
        return true;
    }

    // read returns an empty optional when it cannot build the target; a default-constructed target
    // is then returned instead of ending the test here.
    StockImportTarget target() {
        SqlRunner sql(direct->database());
        const std::optional<StockImportTarget> target =
            StockImportTarget::read(sql, messages, settings, user.code);
        return target.value_or(StockImportTarget());
    }

    QString writeFile(const QString &name, const QByteArray &content) {
        const QString path = store.folder() + u'/' + name;
        QFile file(path);
        // A failed open or short write is recorded with QTest::qFail, which does not leave the
        // caller, so the path is still returned.
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            QTest::qFail("cannot write the fixture file", __FILE__, __LINE__);
        return path;
    }

    // Binds the values in order to the ? placeholders and returns every column of the first result
    // row. A failed query or no row gives an empty list, which the caller's QCOMPARE then reports.
    QVariantList row(const QString &sql, const QVariantList &values = {}) {
        QSqlQuery query(direct->database());
        query.prepare(sql);
        for (const QVariant &value : values)
            query.addBindValue(value);
        QVariantList result;
        if (query.exec() && query.next()) {
            for (int i = 0; i < query.record().count(); ++i)
                result.append(query.value(i));
        }
        return result;
    }

    // The first column of every row.
    QVariantList column(const QString &sql) {
        // Runs the text unprepared and returns an empty list when the query fails.
        QSqlQuery query(direct->database());
        QVariantList result;
        if (query.exec(sql)) {
            while (query.next())
                result.append(query.value(0));
        }
        return result;
    }

    // Makes the engine refuse one additional barcode, after the item and its price row were
    // written.
    void refuseBarcode(SqlDialect dialect, const QString &barcode) {
        // On SQLite a BEFORE INSERT trigger with a WHEN clause aborts only the statement inserting
        // that barcode. PostgreSQL needs a trigger function that returns NEW for every other row,
        // then a per-row trigger calling it. The barcode is pasted into the SQL text, so it must
        // hold no quote.
        if (dialect == SqlDialect::Sqlite) {
            exec(QStringLiteral("CREATE TRIGGER refuse_barcode BEFORE INSERT ON MAS_STOCK_BARCODE "
                                "WHEN NEW.M_BARCODE = '%1' "
                                "BEGIN SELECT RAISE(ABORT, 'write refused by the test'); END")
                     .arg(barcode));
            return;
        }
        exec(QStringLiteral("CREATE FUNCTION refuse_barcode() RETURNS trigger AS $$ BEGIN "
                            "IF NEW.M_BARCODE = '%1' THEN "
                            "RAISE EXCEPTION 'write refused by the test'; END IF; "
                            "RETURN NEW; END $$ LANGUAGE plpgsql")
                 .arg(barcode));
        exec(QStringLiteral("CREATE TRIGGER refuse_barcode BEFORE INSERT ON MAS_STOCK_BARCODE "
                            "FOR EACH ROW EXECUTE FUNCTION refuse_barcode()"));
    }

    // Passed to each run as its progress sink, so no progress is shown.
    NullProgress progress;
};

// A text import line: 37 fields of a plain new item "P1" linked "L" with barcode "B1", cost 4 and
// price 10, with the given fields replaced.
inline QByteArray importLine(const QMap<int, QString> &changes = {}) {
    // QStringList(37) starts with 37 empty strings, so fields named in neither map, such as 8, 26
    // and 29 to 31, stay empty in the line.
    QStringList fields(37);
    const QMap<int, QString> defaults = {
        {1, "P1"},   {2, "Short"}, {3, "Description"}, {4, "Other"}, {5, "B1"},      {6, "L"},
        {7, "A1"},   {9, "4"},     {10, "4"},          {11, "10"},   {12, "CARTON"}, {13, "PCS"},
        {14, "PCS"}, {15, "1"},    {16, "2"},          {17, "3"},    {18, "4"},      {19, "T"},
        {20, "T"},   {21, "T"},    {22, "F"},          {23, "F"},    {24, "F"},      {25, "NM"},
        {27, "0"},   {28, "0"},    {32, "SHELF-LONG"}, {33, "G1"},   {34, "D1"},     {35, "C1"},
        {36, "B1"},  {37, "SUP1"}};
    for (auto it = defaults.begin(); it != defaults.end(); ++it)
        fields[it.key() - 1] = it.value();
    // Changes are applied after the defaults and so replace them; keys are 1-based, so {{5, "B2"}}
    // sets fields[4].
    for (auto it = changes.begin(); it != changes.end(); ++it)
        fields[it.key() - 1] = it.value();
    // Fields are joined with | and the line ends in a single LF; a field holding | or a newline
    // would shift the fields after it.
    return fields.join(u'|').toUtf8() + '\n';
}
