/*
 * Keeps an import's rows in a SQLite file of their own, one per computer name under the program
 * folder's Log/Temp, through a connection named for this object alone. create replaces the file
 * and writes all rows in one transaction. rows reads them back in insertion order, and gridSelect
 * gives the query for the grid's visible columns. kColumns fixes the order everywhere: the table's
 * columns, the values create binds and the indexes rows reads must all follow it.
 */
#include "stock/transfer/SheetWorkList.h"
#include "data/ConnectionRecovery.h"

#include "core/MachineInfo.h"
#include "data/TableRows.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

#include <atomic>

const QString SheetWorkList::kTable = QStringLiteral("EXCEL_IMPORT");

namespace {

struct WorkColumn {
    const char *name;
    int width;           // characters; 0 for a number, -1 for a text of any length
    const char *caption; // none for a column the grid does not show
};

// The columns after the row number, in the grid's order.
const WorkColumn kColumns[] = {
    {"M_PluCode", SheetRow::kPluCodeWidth, "PLU Code"},
    {"M_Desc", SheetRow::kDescriptionWidth, "Description"},
    {"M_BarCode", SheetRow::kBarcodeWidth, "Barcode"},
    {"M_UnitCost", 0, "Unit Cost"},
    {"M_Group", SheetRow::kCodeWidth, "Group"},
    {"M_Department", SheetRow::kCodeWidth, "Department"},
    {"M_Category", SheetRow::kCodeWidth, "Category"},
    {"M_Brand", SheetRow::kCodeWidth, "Brand"},
    {"M_Price", 0, "Price"},
    {"M_Default_Supplier", SheetRow::kCodeWidth, "Supplier"},
    {"M_Log", 40, "Log"},
    {"M_Tax1", SheetRow::kCodeWidth, "Tax1"},
    {"M_Tax2", SheetRow::kCodeWidth, "Tax2"},
    {"M_Tax3", SheetRow::kCodeWidth, "Tax3"},
    {"M_Tax4", SheetRow::kCodeWidth, "Tax4"},
    {"M_Tax_Code", SheetRow::kCodeWidth, "Tax Code"},
    {"M_Tax_Inclusive", SheetRow::kCodeWidth, "Tax Inclusive"},
    {"M_Tax_Rate", 0, "Tax Rate"},
    {"M_OpenBal", 0, "Open Bal."},
    {"M_Number_Error", -1, nullptr},
};

// E.g. width 15 gives VARCHAR(15), 0 gives DOUBLE and -1 gives TEXT.
QString typeOf(const WorkColumn &column) {
    if (column.width < 0)
        return QStringLiteral("TEXT");
    return column.width > 0 ? QStringLiteral("VARCHAR(%1)").arg(column.width)
                            : QStringLiteral("DOUBLE");
}

// An empty cell is stored as NULL and read back as an empty optional, so a missing number is never
// taken for 0.
QVariant number(const std::optional<double> &value) {
    return value ? QVariant(*value) : QVariant();
}

std::optional<double> number(const QVariant &value) {
    return value.isNull() ? std::nullopt : std::optional<double>(value.toDouble());
}

// The counter is atomic, so no two work lists share a connection name, even when made on different
// threads. The first name is CoExcelWorkList1.
QString uniqueConnectionName() {
    static std::atomic<int> counter{0};
    return QStringLiteral("CoExcelWorkList%1").arg(++counter);
}

} // namespace

SheetWorkList::SheetWorkList(const QString &programFolder)
    : m_filePath(programFolder + QStringLiteral("/Log/Temp/ExcelImport-") + computerName() +
                 QStringLiteral(".db")),
      m_connection(uniqueConnectionName()) {}

SheetWorkList::~SheetWorkList() {
    // Looks the connection up without opening it, and closes it before the name is removed.
    QSqlDatabase::database(m_connection, false).close();
    QSqlDatabase::removeDatabase(m_connection);
}

QSqlDatabase SheetWorkList::database() const {
    return QSqlDatabase::database(m_connection, false);
}

bool SheetWorkList::fail(const QString &text) {
    m_errorText = text;
    return false;
}

bool SheetWorkList::create(const QList<SheetRow> &rows) {
    // A connection from an earlier create is closed and dropped first, so the file can be deleted
    // and the name added again.
    QSqlDatabase::database(m_connection, false).close();
    QSqlDatabase::removeDatabase(m_connection);
    if (!QDir().mkpath(QFileInfo(m_filePath).absolutePath()))
        return fail(QStringLiteral("Cannot create %1").arg(QFileInfo(m_filePath).absolutePath()));
    // The old file is deleted, so the table is created fresh.
    if (QFile::exists(m_filePath) && !QFile::remove(m_filePath))
        return fail(QStringLiteral("Cannot delete %1").arg(m_filePath));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(m_filePath);
    if (!db.open())
        return fail(ConnectionRecovery::failureText(db.lastError()));
    // M_No numbers rows in insertion order, which rows and gridSelect sort by.
    QStringList definitions = {QStringLiteral("M_No INTEGER PRIMARY KEY AUTOINCREMENT")};
    QStringList names;
    for (const WorkColumn &column : kColumns) {
        definitions.append(QStringLiteral("%1 %2").arg(QLatin1String(column.name), typeOf(column)));
        names.append(QLatin1String(column.name));
    }
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(kTable, definitions.join(u','))) ||
        !query.exec(QStringLiteral("CREATE INDEX %1_PLU ON %1 (M_PluCode)").arg(kTable)))
        return fail(ConnectionRecovery::failureText(query.lastError()));
    // All rows go in one transaction, so a failed insert rolls back and leaves the table empty.
    if (!db.transaction())
        return fail(ConnectionRecovery::failureText(db.lastError()));
    TableRows work{kTable, names, {}};
    // Values follow kColumns order, so M_Log comes right after the supplier, not after the numbers
    // as in SheetRow.
    for (const SheetRow &row : rows)
        work.rows.append({row.pluCode,
                          row.description,
                          row.barcode,
                          number(row.unitCost),
                          row.group,
                          row.department,
                          row.category,
                          row.brand,
                          number(row.price),
                          row.supplier,
                          row.log,
                          row.posTaxes[0],
                          row.posTaxes[1],
                          row.posTaxes[2],
                          row.posTaxes[3],
                          row.taxCode,
                          row.taxInclusive,
                          number(row.taxRate),
                          number(row.openingBalance),
                          row.numberError});
    if (!insertTableRows(query, work)) {
        // The query's error is read before the rollback.
        const QString error = ConnectionRecovery::failureText(query.lastError());
        db.rollback();
        return fail(error);
    }
    return db.commit() || fail(ConnectionRecovery::failureText(db.lastError()));
}

// Returns empty with the error text when the select fails, e.g. when create never opened the
// connection.
std::optional<QList<SheetRow>> SheetWorkList::rows() {
    QStringList names;
    for (const WorkColumn &column : kColumns)
        names.append(QLatin1String(column.name));
    QSqlQuery query(database());
    query.setForwardOnly(true);
    if (!query.exec(
            QStringLiteral("SELECT %1 FROM %2 ORDER BY M_No").arg(names.join(u','), kTable))) {
        fail(ConnectionRecovery::failureText(query.lastError()));
        return std::nullopt;
    }
    QList<SheetRow> rows;
    // The sheet row number is not stored. Rows are numbered again from 2, which matches the sheet
    // when create was given every row read, in order, because reading stops at the first gap.
    int sheetRow = 2;
    while (query.next()) {
        SheetRow row;
        row.sheetRow = sheetRow++;
        row.pluCode = query.value(0).toString();
        row.description = query.value(1).toString();
        row.barcode = query.value(2).toString();
        row.unitCost = number(query.value(3));
        row.group = query.value(4).toString();
        row.department = query.value(5).toString();
        row.category = query.value(6).toString();
        row.brand = query.value(7).toString();
        row.price = number(query.value(8));
        row.supplier = query.value(9).toString();
        row.log = query.value(10).toString();
        for (int tax = 0; tax < 4; ++tax)
            row.posTaxes[tax] = query.value(11 + tax).toString();
        row.taxCode = query.value(15).toString();
        row.taxInclusive = query.value(16).toString();
        row.taxRate = number(query.value(17));
        row.openingBalance = number(query.value(18));
        // numberError comes from the one column the grid does not show.
        row.numberError = query.value(19).toString();
        rows.append(row);
    }
    return rows;
}

// Only columns with a caption are selected, each named by its caption, e.g. M_OpenBal AS "Open
// Bal."; M_Number_Error is left out.
QString SheetWorkList::gridSelect() {
    QStringList columns;
    for (const WorkColumn &column : kColumns) {
        if (column.caption)
            columns.append(QStringLiteral("%1 AS \"%2\"")
                               .arg(QLatin1String(column.name), QLatin1String(column.caption)));
    }
    return QStringLiteral("SELECT %1 FROM %2 ORDER BY M_No").arg(columns.join(u','), kTable);
}
