/*
 * Runs the voucher file's rules against a real store in each SQL dialect that TestStore lists,
 * with no window involved. Each test builds a VoucherFile, seeds MAS_VOUCHER and POS_PAYMENT
 * through the VoucherFixture helpers, drives a rules object (VoucherRange, VoucherCopy,
 * VoucherCounter, the table's own rules or VoucherFilter) and then reads the tables back with
 * plain queries. The user messages land in ScriptedMessages, so each test can compare the exact
 * texts shown. Cancelling is simulated with StoppingProgress and never cancelling with
 * NullProgress.
 */
#include "columns/MAS_VOUCHER.h"
#include "core/Progress.h"
#include "core/ScriptedMessages.h"
#include "data/DatabaseConnection.h"
#include "data/master/MasterFile.h"
#include "masters/voucher/VoucherCopy.h"
#include "masters/voucher/VoucherCounter.h"
#include "masters/voucher/VoucherFixture.h"
#include "masters/voucher/VoucherMasters.h"
#include "masters/voucher/VoucherRange.h"
#include "masters/voucher/VoucherRules.h"
#include "support/StoppingProgress.h"
#include "support/TestStore.h"

#include <QSqlQuery>
#include <QTest>

using namespace VoucherFixture;

// The voucher file's rules on a real store: the range generation with its look-ups, the copy by
// range, counting the terminals' payment lines, and the grid's own rules and filter.
class TestVoucherRules : public QObject {
    Q_OBJECT

private:
    // Members are built in the order they are declared, so messages exists before file takes its
    // address and file exists before rules is given it; reordering these fields would hand the
    // constructors objects that are not built yet.
    struct VoucherFile {
        ScriptedMessages messages;
        MasterFile file;
        VoucherRules rules;

        // The permission callback returns true for every right, so no rule here is refused for
        // lack of rights; the "HQ" given to the rules is the store code later seen as M_STORE on
        // added and inserted vouchers.
        VoucherFile(const TestStore &store, const VoucherSettings &settings = {})
            : file(VoucherMasters::voucher(settings),
                   {QStringLiteral("ADMIN"), [](const QString &) { return true; }, &messages,
                    store.settings()}),
              rules(file, QStringLiteral("HQ")) {}
        // The fixture helpers, the rules objects and the checking queries all go through this one
        // connection, so each of them sees the others' writes.
        QSqlDatabase db() const { return file.connection().database(); }
    };

    // Each voucher's number with its used count, balance and status, by number.
    static QStringList voucherRows(QSqlDatabase db) {
        QStringList rows;
        QSqlQuery query(db);
        // Ordering by M_ID keeps the comparisons independent of insertion order; each row reads as
        // "id used balance status".
        query.exec("SELECT M_ID, M_USED_COUNT, M_BALANCE_COUNT, M_STATUS FROM MAS_VOUCHER "
                   "ORDER BY M_ID");
        while (query.next())
            rows.append(QStringList{query.value(0).toString(), query.value(1).toString(),
                                    query.value(2).toString(), query.value(3).toString()}
                            .join(' '));
        return rows;
    }

private slots:
    void rangeSkipsNumbersThatExist_data() { TestStore::addDialectRows(); }
    void rangeSkipsNumbersThatExist() {
        QFETCH(SqlDialect, dialect);
        TestStore store(dialect);
        QUORVEL_REQUIRE_STORE(store);
        VoucherFile vouchers(store);
        // The fixture's third and fourth arguments are the total and the used count, so this
        // voucher shows as used 0, balance 1, and its number falls in the middle of the range
        // generated below.
        addVoucher(vouchers.db(), "00012355", 1, 0);

        VoucherSettings settings;
        // With the EAN-8 check digit on, 1234 is padded to 0001234, whose weighted digits sum to
        // 22, so 8 is appended to give 00012348; the next two numbers are 0001235 and 0001236 with
        // their own check digits.
        settings.ean8CheckDigit = true;
        VoucherRange range(vouchers.db(), vouchers.messages);
        NullProgress progress;
        const QList<GeneratedVoucher> generated =
            range.generate(VoucherNumbering(settings, {"1234", "BATCH", "0", "3", "3"}), progress);
        QCOMPARE(generated.size(), 3);
        QStringList listed;
        for (const GeneratedVoucher &voucher : generated)
            listed.append(voucher.id + ' ' + voucher.validation());
        // The middle number is already in the file, so it is listed with "INVALID ID" instead of
        // "PASS".
        QCOMPARE(listed, (QStringList{"00012348 PASS", "00012355 INVALID ID", "00012362 PASS"}));

        vouchers.messages.clear();
        VoucherRangeValues values{"BATCH", "0", "3", true, QDate(2027, 6, 30), "T", "HQ"};
        QVERIFY(range.add(generated, values, progress));
        QCOMPARE(vouchers.messages.texts(), QStringList{QStringLiteral("Add Complete!")});
        QCOMPARE(voucherRows(vouchers.db()),
                 (QStringList{"00012348 0 3 T", "00012355 0 1 T", "00012362 0 3 T"}));
        QSqlQuery added(vouchers.db());
        QVERIFY(added.exec("SELECT M_STORE, M_REFERENCE, M_CHECK_EXPIRY, M_DATE_EXPIRY, "
                           "M_LINKING, M_DATE_CREATE FROM MAS_VOUCHER WHERE M_ID = '00012362'"));
        QVERIFY(added.next());
        QCOMPARE(added.value(0).toString(), QStringLiteral("HQ"));
        QCOMPARE(added.value(1).toString(), QStringLiteral("BATCH"));
        QCOMPARE(added.value(2).toString(), QStringLiteral("T"));
        QCOMPARE(added.value(3).toDateTime().date(), QDate(2027, 6, 30));
        QCOMPARE(added.value(4).toString(), QStringLiteral("F"));
        QCOMPARE(added.value(5).toDateTime().date(), vouchers.rules.today());

        // A number someone added since the list was made refuses the whole range.
        const QList<GeneratedVoucher> again =
            range.generate(VoucherNumbering(settings, {"1240", "B2", "0", "1", "2"}), progress);
        // The second number of the new list is written directly, after the list was checked, so
        // the range's own look-up at add time is what must catch it.
        addVoucher(vouchers.db(), again.at(1).id, 1, 0);
        vouchers.messages.clear();
        QVERIFY(!range.add(again, values, progress));
        QCOMPARE(vouchers.messages.texts(),
                 QStringList{VoucherRange::takenMeanwhile(again.at(1).id)});
        // Four rows: the three from before plus the one written directly, so the first number of
        // the refused list, which was still free, was not added either.
        QCOMPARE(voucherRows(vouchers.db()).size(), 4);
    }

    // Cancel stops the range where it is: generating lists nothing, adding adds nothing.
    void cancelStopsTheRange_data() { TestStore::addDialectRows(); }
    // Neither step leaves partial work: a cancelled generate returns an empty list rather than the
    // numbers made so far, and an add cancelled at the 20th of 40 vouchers leaves the table empty.
    void cancelStopsTheRange() {
        QFETCH(SqlDialect, dialect);
        TestStore store(dialect);
        QUORVEL_REQUIRE_STORE(store);
        VoucherFile vouchers(store);
        VoucherSettings settings;
        VoucherRange range(vouchers.db(), vouchers.messages);
        // The last numbering field is the quantity, so 40 vouchers are generated here.
        const VoucherNumbering numbering(settings, {"500", "BATCH", "0", "2", "40"});
        StoppingProgress stopAtTheSecond(2);
        QCOMPARE(range.generate(numbering, stopAtTheSecond).size(), 0);

        NullProgress progress;
        const QList<GeneratedVoucher> generated = range.generate(numbering, progress);
        QCOMPARE(generated.size(), 40);
        const VoucherRangeValues values{"BATCH", "0", "2", false, QDate(2027, 6, 30), "T", "HQ"};
        StoppingProgress stopAtTheTwentieth(20);
        QVERIFY(!range.add(generated, values, stopAtTheTwentieth));
        QCOMPARE(vouchers.messages.texts(),
                 QStringList{QStringLiteral("Add Cancelled!\n\r\n\rNo voucher was added.")});
        QCOMPARE(voucherRows(vouchers.db()), QStringList{});
    }

    void copyByRange_data() { TestStore::addDialectRows(); }
    // The vouchers from A1 to A9 are A1 and A2, while B1 lies outside the range and must stay as
    // it was.
    void copyByRange() {
        QFETCH(SqlDialect, dialect);
        TestStore store(dialect);
        QUORVEL_REQUIRE_STORE(store);
        VoucherFile vouchers(store);
        addVoucher(vouchers.db(), "A1", 2, 1);
        addVoucher(vouchers.db(), "A2", 2, 3);
        addVoucher(vouchers.db(), "B1", 2, 0);
        VoucherCopy copy(vouchers.db(), vouchers.messages);

        // With no field selected the copy is refused before any row is touched.
        QVERIFY(!copy.copy("A1", "A9", {}, {}));
        QCOMPARE(vouchers.messages.texts(), QStringList{QStringLiteral("Select field not found!")});

        vouchers.messages.clear();
        const QVariantMap source{{MAS_VOUCHER::M_TOTAL_COUNT, 5},
                                 {MAS_VOUCHER::M_STATUS, "F"},
                                 {MAS_VOUCHER::M_REFERENCE, "NEW"}};
        QVERIFY(copy.copy("A1", "A9", {MAS_VOUCHER::M_TOTAL_COUNT, MAS_VOUCHER::M_STATUS}, source));
        QCOMPARE(vouchers.messages.texts(), QStringList{QStringLiteral("Range Copy Done!")});
        // Only the selected fields are copied and the balance is derived again from each voucher's
        // own used count: A1 gets 5 − 1 = 4, A2 gets 5 − 3 = 2, and both get status F.
        QCOMPARE(voucherRows(vouchers.db()), (QStringList{"A1 1 4 F", "A2 3 2 F", "B1 0 2 T"}));
        QSqlQuery references(vouchers.db());
        QVERIFY(references.exec("SELECT COUNT(*) FROM MAS_VOUCHER WHERE M_REFERENCE = 'NEW'"));
        QVERIFY(references.next());
        // M_REFERENCE is present in the source values but not selected, so no voucher receives
        // "NEW".
        QCOMPARE(references.value(0).toInt(), 0);
    }

    void countingMarksEachLineOnce_data() { TestStore::addDialectRows(); }
    void countingMarksEachLineOnce() {
        QFETCH(SqlDialect, dialect);
        TestStore store(dialect);
        QUORVEL_REQUIRE_STORE(store);
        VoucherFile vouchers(store);
        const QDate day(2026, 12, 1);
        addVoucher(vouchers.db(), "V1", 2, 1);
        addVoucher(vouchers.db(), "V2", 5, 0);
        addLine(vouchers.db(), 1, "V1", day);
        addLine(vouchers.db(), 2, "V2", day);
        addLine(vouchers.db(), 3, "V2", day, "T"); // counted before
        addLine(vouchers.db(), 4, "MISSING", day);
        addLine(vouchers.db(), 5, "V2", day.addDays(1)); // outside the days chosen

        VoucherCounter counter(vouchers.db(), vouchers.messages);
        NullProgress progress;
        QList<PaymentLine> lines;
        QVERIFY(counter.readLines(day, day, &lines));
        QCOMPARE(lines.size(), 4);
        QCOMPARE(counter.count(lines, progress), 2);
        QCOMPARE(voucherRows(vouchers.db()), (QStringList{"V1 2 0 C", "V2 1 4 T"}));

        // Counting the same list again, or the list read again, counts nothing more.
        QCOMPARE(counter.count(lines, progress), 0);
        QVERIFY(counter.readLines(day, day.addDays(1), &lines));
        QCOMPARE(counter.count(lines, progress), 1);
        QCOMPARE(voucherRows(vouchers.db()), (QStringList{"V1 2 0 C", "V2 2 3 T"}));
        QSqlQuery unmarked(vouchers.db());
        QVERIFY(unmarked.exec("SELECT PYMT_VCID FROM POS_PAYMENT WHERE PYMT_VCUPDATE <> 'T'"));
        QVERIFY(unmarked.next());
        // A line whose voucher is missing is neither counted nor marked, and no message is shown
        // for it.
        QCOMPARE(unmarked.value(0).toString(), QStringLiteral("MISSING"));
        QVERIFY(!unmarked.next());
        QCOMPARE(vouchers.messages.texts(), QStringList());
    }

    // V1 starts with total 3 and 1 used, so a total of 7 gives a balance of 6.
    void gridRules() {
        TestStore store(SqlDialect::Sqlite);
        QUORVEL_REQUIRE_STORE(store);
        VoucherFile vouchers(store);
        addVoucher(vouchers.db(), "V1", 3, 1);
        QVERIFY(vouchers.file.open());
        Table &table = vouchers.file.table();

        // The total carries the balance; used and balance are never typed.
        QVERIFY(table.edit());
        QVERIFY(table.setValue(MAS_VOUCHER::M_TOTAL_COUNT, 7));
        QCOMPARE(table.value(MAS_VOUCHER::M_BALANCE_COUNT).toInt(), 6);
        // The used count is derived, so setting it directly is refused.
        QVERIFY(!table.setValue(MAS_VOUCHER::M_USED_COUNT, 0));
        QVERIFY(table.post());
        QCOMPARE(table.value(MAS_VOUCHER::M_DATE_CHANGE).toDateTime().date(),
                 vouchers.rules.today());

        // A new record starts as status F, with expiry checking and linking off, with the store
        // given to the rules, and with today as its expiry date.
        QVERIFY(table.insert());
        QCOMPARE(table.text(MAS_VOUCHER::M_STATUS), QStringLiteral("F"));
        QCOMPARE(table.text(MAS_VOUCHER::M_CHECK_EXPIRY), QStringLiteral("F"));
        QCOMPARE(table.text(MAS_VOUCHER::M_LINKING), QStringLiteral("F"));
        QCOMPARE(table.text(MAS_VOUCHER::M_STORE), QStringLiteral("HQ"));
        QCOMPARE(table.value(MAS_VOUCHER::M_DATE_EXPIRY).toDateTime().date(),
                 vouchers.rules.today());
        QVERIFY(table.setValue(MAS_VOUCHER::M_ID, "V2"));
        QVERIFY(table.post());
        QCOMPARE(table.value(MAS_VOUCHER::M_DATE_CREATE).toDateTime().date(),
                 vouchers.rules.today());

        // A ticked criterion refuses a new voucher, applied or not.
        vouchers.rules.criteria().criterion(VoucherFilter::By::Reference).ticked = true;
        // The ticked criterion alone denies the insert, before any filter has been applied.
        QVERIFY(!table.insert());
        QCOMPARE(vouchers.messages.texts(),
                 QStringList{QStringLiteral("Insert Denied!\n\r\n\rVoucher Filteration Found")});
        vouchers.rules.criteria().criterion(VoucherFilter::By::Reference).from = "R-V1";
        QVERIFY(vouchers.rules.applyFilter());
        // Of V1 and V2, only V1 carries the reference R-V1 from the fixture.
        QCOMPARE(table.recordCount(), 1);
        QCOMPARE(vouchers.rules.criteriaText(),
                 QStringLiteral("Filter Criteria :-\n\rReference = R-V1\n\r"));
        vouchers.rules.clearFilter();
        QCOMPARE(table.recordCount(), 2);
        QVERIFY(vouchers.rules.criteriaText().isEmpty());
        QVERIFY(table.insert());
    }

    // The whole condition is built from the criteria alone, without any store.
    void filterCriteria() {
        VoucherFilter filter;
        filter.clear(QDate(2026, 12, 13));
        // A criterion is set as ticked, from and to.
        filter.criterion(VoucherFilter::By::Id) = {true, " 100 ", "199"};
        filter.criterion(VoucherFilter::By::Amount) = {true, "1.5", "20"};
        filter.criterion(VoucherFilter::By::ExpiryDate).ticked = true;
        filter.criterion(VoucherFilter::By::Status) = {true, "C"};
        const BoundSql condition = filter.condition();
        // Every condition starts with M_LINKING = 'F'. The expiry date was given no values, so it
        // takes the day passed to clear as both ends and becomes a half-open day: from 13/12 at
        // midnight up to, but not including, 14/12 at midnight.
        QCOMPARE(condition.text,
                 QStringLiteral("M_LINKING = 'F' AND M_ID >= ? AND M_ID <= ? AND M_AMOUNT >= ? AND "
                                "M_AMOUNT <= ? AND M_DATE_EXPIRY >= ? AND M_DATE_EXPIRY < ? AND "
                                "M_STATUS = ?"));
        // The ID bound is trimmed of its spaces, and the amounts are bound as numbers (1.5 and
        // 20.0) rather than text.
        QCOMPARE(condition.values,
                 (QVariantList{"100", "199", 1.5, 20.0, QDateTime(QDate(2026, 12, 13), QTime(0, 0)),
                               QDateTime(QDate(2026, 12, 14), QTime(0, 0)), "C"}));
        // Each line ends with "\n\r", dates are written as dd/MM/yyyy, and the stored status C is
        // shown by its name.
        QCOMPARE(filter.criteriaText(),
                 QStringLiteral("Filter Criteria :-\n\rVoucher ID From 100 To 199\n\r"
                                "Amount From 1.5 To 20\n\rExpiry Date From 13/12/2026 To "
                                "13/12/2026\n\rStatus = Complete\n\r"));
        filter.criterion(VoucherFilter::By::Balance) = {true, "1-2", "3"};
        // "1-2" is not a number, so the filter reports a refusal.
        QVERIFY(!filter.refusal().isEmpty());
    }
};

// The rules are tested without any widget, so a GUI-less application is enough.
QTEST_GUILESS_MAIN(TestVoucherRules)
#include "tst_voucherrules.moc"
