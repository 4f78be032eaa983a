/*
 * Extends the stock test fixture with a ready-made attribute-and-size parent and with helpers that
 * generate its children and force insert failures. startWithParent must run first. It seeds the
 * parent, its price and supplier rows, and then creates the SqlRunner that parent() and generate()
 * dereference. generate re-reads the parent snapshot on every call, so edits to the parent row
 * between runs are seen. failInsertsInto and stopFailing share one fixed trigger name, so they are
 * used in pairs with the same dialect and table. CancelAfter gives a progress object that stops a
 * run after a chosen number of cells.
 */
#pragma once

#include "../StockFixture.h"

#include "core/Progress.h"
#include "data/SqlRunner.h"
#include "stock/variants/ChildGeneration.h"
#include "stock/variants/ParentSnapshot.h"

// An attribute-and-size parent "P1" (link "P1", barcode "B1", ALU "A1", unit cost 4) created
// from template "T1", with price rows at two levels and one supplier row.
class VariantFixture : public StockFixture {
public:
    using StockFixture::StockFixture;

    bool startWithParent() {
        if (!start())
            return false;
        // M_CS carries template code "T1", and the parent's own M_CS_ROW and M_CS_COL are -1.
        // M_PLULINKID is the code and the link code joined by a dash.
        exec("INSERT INTO MAS_STOCK (M_PLUCODE, M_LINKCODE, M_PLULINKID, M_BARCODE, M_ALU, "
             "M_DESC, M_TYPE, M_UNITCOST, M_CS_ROW, M_CS_COL, M_CS, M_ACTIVE, M_TAX1, M_TAX2, "
             "M_STATUS) VALUES ('P1', 'P1', 'P1-P1', 'B1', 'A1', 'Shirt', 'CS', 4, -1, -1, "
             "'T1', 'T', 'T', 'F', '00000000000000000000')");
        addPrice("P1-P1", "L1", 10.0, 1.0);
        addPrice("P1-P1", "L2", 9.0, 1.0);
        exec("INSERT INTO MAS_STOCK_SUPP (M_SUPPLIER, M_PLUCODE, M_LINKCODE, M_PLULINKID, "
             "M_ORDERCOST) VALUES ('SUP1', 'P1', 'P1', 'P1-P1', 3.5)");
        // Created only after seeding succeeds, so parent() and generate() may be called only once
        // startWithParent has returned true.
        sql = std::make_unique<SqlRunner>(direct->database(), messages);
        return true;
    }

    void addPrice(const QString &linkId, const QString &level, double price, double qty) {
        // The link id is split at its first dash: "P1-P1-003-002" gives code "P1" and link code
        // "P1-003-002", because section from field 1 runs to the end. M_OFQTY repeats qty. Every
        // row gets a 10 percent discount, tax code S7 at rate 7, inclusive, with tax amount 0.65.
        exec("INSERT INTO MAS_STOCK_PRICE (M_PLUCODE, M_LINKCODE, M_PLULINKID, M_LEVEL, M_PRICE, "
             "M_QTY, M_OFQTY, M_DISCPERC, M_SALES_TAX, M_TAX_RATE, M_TAX_INCLUSIVE, M_TAX_AMT, "
             "M_MIX_MATCH, M_DATEACTIVE) VALUES (?, ?, ?, ?, ?, ?, ?, 10, 'S7', 7, 'T', 0.65, "
             "'N', 'F')",
             {linkId.section(u'-', 0, 0), linkId.section(u'-', 1), linkId, level, price, qty, qty});
    }

    // Reads the parent fresh on each call, so generation always starts from the current stored
    // values.
    ParentSnapshot parent() { return *ParentSnapshot::read(*sql, QStringLiteral("P1-P1")); }

    ChildGeneration::Result generate(const MatrixLayout &layout, Progress &progress,
                                     bool withoutDash = false) {
        // withoutDash reaches ChildGeneration unchanged; barcodeWithoutDashes shows its effect on
        // child barcodes.
        ChildGeneration generation(*sql, settings.pricing, withoutDash);
        return generation.generate(parent(), layout, progress);
    }
    ChildGeneration::Result generate(const MatrixLayout &layout) {
        // A NullProgress never asks to stop, so this overload lets a run go to the end unless an
        // insert fails.
        NullProgress progress;
        return generate(layout, progress);
    }

    // Every insert into the table that matches `condition` fails, as a broken disk or a
    // concurrent change would make it fail.
    void failInsertsInto(SqlDialect dialect, const QString &table, const QString &condition) {
        // SQLite takes the WHEN condition and RAISE directly in the trigger body. PostgreSQL needs
        // a separate plpgsql trigger function, hence two statements below. In both dialects the
        // condition refers to the incoming row as NEW.
        if (dialect == SqlDialect::Sqlite) {
            exec(QStringLiteral("CREATE TRIGGER forced_failure BEFORE INSERT ON %1 WHEN %2 BEGIN "
                                "SELECT RAISE(ABORT, 'forced failure'); END")
                     .arg(table, condition));
            return;
        }
        exec("CREATE FUNCTION forced_failure() RETURNS trigger AS $$ BEGIN "
             "RAISE EXCEPTION 'forced failure'; END $$ LANGUAGE plpgsql");
        exec(QStringLiteral("CREATE TRIGGER forced_failure BEFORE INSERT ON %1 FOR EACH ROW "
                            "WHEN (%2) EXECUTE FUNCTION forced_failure()")
                 .arg(table, condition));
    }
    // SQLite trigger names are database-wide, while PostgreSQL triggers belong to a table and must
    // be dropped ON it.
    void stopFailing(SqlDialect dialect, const QString &table) {
        exec(dialect == SqlDialect::Sqlite
                 ? QStringLiteral("DROP TRIGGER forced_failure")
                 : QStringLiteral("DROP TRIGGER forced_failure ON %1").arg(table));
    }

    std::unique_ptr<SqlRunner> sql;
};

// Stops after the given number of cells, as a user's Cancel does.
class CancelAfter : public NullProgress {
public:
    explicit CancelAfter(qint64 cells) : m_cells(cells) {}
    // step returns false once done reaches m_cells. With CancelAfter(5), the report of the fifth
    // finished cell stops the run, and the cancel test expects five whole children kept.
    bool step(qint64 done) override { return done < m_cells; }

private:
    qint64 m_cells;
};
