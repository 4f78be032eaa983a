/*
 * Enforces the promotion menu's rules across a header file it is given and four detail files it
 * builds on the header's environment: lines, free items, quantity prices and stores. The
 * constructor hooks each file's events and ties each detail to its master: lines and stores by
 * type and code, free items by the current line's type, code and sequence, and quantity prices by
 * code alone. Posting a header copies its names and periods into its lines and free items, and
 * deleting one releases its stamps and removes its rows, both inside the header's own operation.
 * open() must succeed before the details are used.
 */
#include "promotion/PromotionRules.h"

#include "columns/MAS_PROMOTION.h"
#include "columns/MAS_PROMOTION_GROUP.h"
#include "columns/MAS_PROMOTION_ITEM.h"
#include "columns/MAS_PROMOTION_QTY_PRICE.h"
#include "columns/MAS_PROMOTION_STORE.h"
#include "core/Messages.h"
#include "data/DatabaseConnection.h"
#include "data/master/RightCheck.h"
#include "data/table/Transaction.h"
#include "promotion/PromotionItemEntry.h"
#include "promotion/PromotionMasters.h"
#include "promotion/PromotionStamps.h"
#include "promotion/PromotionTypes.h"
#include "stock/prices/PriceRowComputation.h"

#include <QSqlQuery>

namespace H = MAS_PROMOTION;
namespace G = MAS_PROMOTION_GROUP;

// The texts the rules show: refusals go through messages().error, while the "Only One", quantity
// and "Store Added" notes are meant for messages().information.
const QString PromotionRules::kPriceLevelNotFound = QStringLiteral("Error : Price Level Not Found");
const QString PromotionRules::kDateOrder1 = QStringLiteral("Error : Date Start (1) > Date End (1)");
const QString PromotionRules::kDateOrder2 = QStringLiteral("Error : Date Start (2) > Date End (2)");
const QString PromotionRules::kStoreFound = QStringLiteral("Error : Promotion Store Found!");
const QString PromotionRules::kDate1NotActive = QStringLiteral("Error : Date (1) Not Active");
const QString PromotionRules::kTime1NotActive = QStringLiteral("Error : Time (1) Not Active");
const QString PromotionRules::kInsertDenied = QStringLiteral("Insert New Record Denied !");
const QString PromotionRules::kStoreAdded = QStringLiteral("Store Added!");
const QString PromotionRules::kOneDiscount = QStringLiteral("Only One Discount Allow");
const QString PromotionRules::kOnePricing = QStringLiteral("Only One Pricing Allow");
const QString PromotionRules::kInsertQuantity = QStringLiteral("Please Insert Your Quantity");
const QString PromotionRules::kOneFreeItem = QStringLiteral("Only One Item Free Allow");
const QString PromotionRules::kSaveFirst = QStringLiteral("Please Save Your Promotion Menu!");

namespace {

// Flags are stored as the text "T" or "F". A flag counts as on only when it is exactly "T", so
// blank or null reads as off.
const QString kOn = QStringLiteral("T");
const QString kOff = QStringLiteral("F");

// The three fields of each offer of a line: amount, percentage, offer price.
struct OfferFields {
    QString amount;
    QString percent;
    QString price;

    QStringList all() const { return {amount, percent, price}; }
};
// Each offer's three columns are grouped so followOffer can tell which offer a changed field
// belongs to and rewrite all three together.
const OfferFields kFirstOffer{G::M_PROMDISCAMT, G::M_DISCPCT, G::M_DISCPRICE};
const OfferFields kSecondOffer{G::M_PROMDISCAMT2, G::M_DISCPCT2, G::M_DISCPRICE2};

// A promotion's times of day are kept on the first day of 2005.
QDateTime timeOfDay(int hour, int minute) {
    // Only the time part is meant: timeOfDay(9, 30) keeps 09:30 on that fixed day, so times
    // compare alike whatever day they were entered.
    return QDateTime(QDate(2005, 1, 1), QTime(hour, minute));
}

// True only when both values are valid and the start's calendar date is after the end's. Times of
// day are ignored, so a start and end on the same day pass, and a blank end never refuses.
bool later(const Table &header, const QString &from, const QString &to) {
    const QDateTime start = header.value(from).toDateTime();
    const QDateTime end = header.value(to).toDateTime();
    return start.isValid() && end.isValid() && start.date() > end.date();
}

} // namespace

// Each detail definition takes the pricing's number pictures where it shows figures. Everything is
// built on the header file's environment, so rights and connections come from there.
PromotionRules::PromotionRules(MasterFile &headers, const PricingSettings &pricing)
    : m_headers(headers), m_pricing(pricing),
      m_lines(std::make_unique<MasterFile>(PromotionMasters::lines(pricing.pictures),
                                           headers.environment())),
      m_freeItems(std::make_unique<MasterFile>(PromotionMasters::freeItems(pricing.pictures),
                                               headers.environment())),
      m_quantityPrices(std::make_unique<MasterFile>(
          PromotionMasters::quantityPrices(pricing.pictures), headers.environment())),
      m_stores(std::make_unique<MasterFile>(PromotionMasters::stores(), headers.environment())) {
    // installHeaderRules locks the header key at once, so a browsed header's type, code and level
    // stay read-only until an insert unlocks them.
    installHeaderRules();
    installLineRules();
    installFreeItemRules();
    installQuantityRules();
    installStoreRules();
}

PromotionRules::~PromotionRules() = default;

// Opens the four details in turn and stops at the first that fails, keeping its error text in
// m_errorText. Files opened before it are not closed here.
bool PromotionRules::open() {
    for (MasterFile *file :
         {m_lines.get(), m_freeItems.get(), m_quantityPrices.get(), m_stores.get()}) {
        if (!file->open()) {
            m_errorText = file->errorText();
            return false;
        }
    }
    return true;
}

// Runs on the file's own connection, so statements issued from a header's post or delete share
// whatever transaction that connection holds.
SqlRunner PromotionRules::sqlOn(const MasterFile &file) const {
    return SqlRunner(file.connection().database(), messages());
}

// The server's date goes into M_UPDATE before each post of a header, free item, quantity price or
// store row.
void PromotionRules::stampToday(Table &table) {
    SqlRunner sql(table.database(), messages());
    table.setValue(QStringLiteral("M_UPDATE"), sql.today());
}

// --- headers --------------------------------------------------------------------------------

void PromotionRules::installHeaderRules() {
    Table &header = m_headers.table();
    // The key stays locked while browsing. It is unlocked only for a newly inserted row and locked
    // again on cancel or post.
    lockHeaderKey(true);
    header.onAfterInsert([this](Table &row) {
        lockHeaderKey(false);
        headerDefaults(row);
    });
    header.onAfterCancel([this](Table &) { lockHeaderKey(true); });
    // Lines and free items are refreshed so they show the descriptions and periods headerFollowUps
    // wrote into them during the post.
    header.onPosted([this](Table &) {
        lockHeaderKey(true);
        m_lines->table().refresh();
        m_freeItems->table().refresh();
    });
    header.onBeforePost([this](Table &row) { return checkHeader(row); });
    // A false result from the follow-up updates fails the header's post.
    header.onAfterPost([this](Table &row) { return headerFollowUps(row); });
    m_headers.addDeleteCheck([this](Table &row) { return deleteHeaderRows(row); });
    // All four details are refreshed because deleteHeaderRows removed their rows directly in SQL.
    header.onAfterDelete([this](Table &) {
        for (MasterFile *file :
             {m_lines.get(), m_freeItems.get(), m_quantityPrices.get(), m_stores.get()})
            file->table().refresh();
    });

    // The second period is active only with the first.
    const auto followFirst = [](const QString &first, const QString &second) {
        // Turning the first flag off clears the second. For example, setting M_DATEACTIVE to F
        // while M_DATEACTIVE2 is T makes M_DATEACTIVE2 F; turning the first on leaves the second
        // as it is.
        return [first, second](Table &row, const QString &) {
            if (row.text(first) != kOn && row.text(second) == kOn)
                row.setValue(second, kOff);
        };
    };
    header.onFieldChanged(H::M_DATEACTIVE, followFirst(H::M_DATEACTIVE, H::M_DATEACTIVE2));
    header.onFieldChanged(H::M_TIMEACTIVE, followFirst(H::M_TIMEACTIVE, H::M_TIMEACTIVE2));
    const auto needFirst = [this](const QString &first, const QString &message) {
        // Only an attempt to set the second flag to "T" while the first is not "T" is refused,
        // with the message. Any other value passes.
        return [this, first, message](Table &row, const QString &, const QVariant &value) {
            if (value.toString() != kOn || row.text(first) == kOn)
                return true;
            messages().error(message);
            return false;
        };
    };
    header.onFieldValidate(H::M_DATEACTIVE2, needFirst(H::M_DATEACTIVE, kDate1NotActive));
    header.onFieldValidate(H::M_TIMEACTIVE2, needFirst(H::M_TIMEACTIVE, kTime1NotActive));
    // The other description copies the description only while it is blank or spaces, so a typed
    // one is never overwritten.
    header.onFieldChanged(H::M_DESC, [](Table &row, const QString &) {
        if (row.text(H::M_ODESC).trimmed().isEmpty())
            row.setValue(H::M_ODESC, row.value(H::M_DESC));
    });
}

// Type, code and level are chosen with a new header and stay.
void PromotionRules::lockHeaderKey(bool locked) {
    // setFieldReadOnly is applied to the three key fields together, so type, code and level are
    // always locked or unlocked as one.
    for (const QString &field : {H::M_PROMTYPE, H::M_CODE, H::M_LEVEL})
        m_headers.table().setFieldReadOnly(field, locked);
}

void PromotionRules::headerDefaults(Table &header) {
    const QDateTime today = sqlOn(m_headers).today();
    // The four flags' change and validate rules are held quiet while the defaults go in.
    Table::FieldEventSuspension quiet(
        header, {H::M_DATEACTIVE, H::M_TIMEACTIVE, H::M_DATEACTIVE2, H::M_TIMEACTIVE2});
    for (const QString &date : {H::M_DATEFROM, H::M_DATETO, H::M_DATEFROM2, H::M_DATETO2})
        header.setValue(date, today);
    for (const QString &start : {H::M_TIMEFROM, H::M_TIMEFROM2})
        header.setValue(start, timeOfDay(9, 30));
    for (const QString &end : {H::M_TIMETO, H::M_TIMETO2})
        header.setValue(end, timeOfDay(23, 55));
    header.setValue(H::M_ALL_STORE, kOn);
    header.setValue(H::M_DATEACTIVE, kOn);
    header.setValue(H::M_TIMEACTIVE, kOn);
    header.setValue(H::M_DATEACTIVE2, kOff);
    header.setValue(H::M_TIMEACTIVE2, kOff);
}

// Checks run in order (level, first period, second period, store rows), and the first that fails
// gives the one message. A failed store lookup returns false with no refusal text of its own.
bool PromotionRules::checkHeader(Table &header) {
    QString refusal;
    if (header.text(H::M_LEVEL).trimmed().isEmpty())
        refusal = kPriceLevelNotFound;
    else if (later(header, H::M_DATEFROM, H::M_DATETO))
        refusal = kDateOrder1;
    else if (later(header, H::M_DATEFROM2, H::M_DATETO2))
        refusal = kDateOrder2;
    else if (header.text(H::M_ALL_STORE) == kOn) {
        // A header set to all stores is refused while store rows are listed under its type and
        // code, so it cannot both cover all stores and list some.
        const SqlRow store = sqlOn(m_headers).firstRow(
            QStringLiteral("SELECT 1 FROM MAS_PROMOTION_STORE WHERE M_PROMTYPE = ? AND M_CODE = ?"),
            {header.value(H::M_PROMTYPE), header.value(H::M_CODE)});
        if (!store.ok)
            return false;
        if (store.found)
            refusal = kStoreFound;
    }
    if (!refusal.isEmpty()) {
        messages().error(refusal);
        return false;
    }
    // Flags are normalised before saving: anything not "T", such as blank or null, is written as
    // "F".
    for (const QString &flag :
         {H::M_DATEACTIVE, H::M_TIMEACTIVE, H::M_DATEACTIVE2, H::M_TIMEACTIVE2}) {
        if (header.text(flag) != kOn)
            header.setValue(flag, kOff);
    }
    stampToday(header);
    return true;
}

// Inside the header's post: its lines, free items and (PW) held price rows follow its names and
// periods.
bool PromotionRules::headerFollowUps(Table &header) {
    // The UPDATE's parameters follow its placeholders: the two descriptions, then each period
    // value, then type and code. With two period columns that gives desc, odesc, p1, p2, type,
    // code.
    const PromotionHeader promotion = PromotionHeader::of(header);
    SqlRunner sql = sqlOn(m_headers);
    QStringList set{G::M_DESC + QStringLiteral(" = ?"), G::M_ODESC + QStringLiteral(" = ?")};
    QVariantList values{promotion.description, promotion.otherDescription};
    QStringList periodSet;
    QVariantList periodValues;
    for (const auto &[column, value] : promotion.periods) {
        periodSet.append(column + QStringLiteral(" = ?"));
        periodValues.append(value);
    }
    const QVariantList key{promotion.type, promotion.code};
    if (!sql.run(QStringLiteral("UPDATE MAS_PROMOTION_GROUP SET ") +
                     (set + periodSet).join(QStringLiteral(", ")) +
                     QStringLiteral(" WHERE M_PROMTYPE = ? AND M_CODE = ?"),
                 values + periodValues + key))
        return false;
    // Free items take only the descriptions; they have no period columns in this update.
    if (!sql.run(QStringLiteral("UPDATE MAS_PROMOTION_ITEM SET ") + set.join(QStringLiteral(", ")) +
                     QStringLiteral(" WHERE M_PROMTYPE = ? AND M_CODE = ?"),
                 values + key))
        return false;
    // Only a Within Promotion header copies its periods to the stamps. Other types succeed once
    // both updates have run.
    return promotion.type != PromotionType::kWithinPromotion ||
           PromotionStamps(sql).copyPeriods(promotion);
}

// Inside the header's delete: its items are released, its rows go. Quantity prices are keyed by
// code alone, so they go only when no other quantity promotion of the same code keeps them.
bool PromotionRules::deleteHeaderRows(Table &header) {
    // The && chain stops at the first statement that fails. The stamps are released while the
    // lines still exist, before any row is deleted.
    const QVariant type = header.value(H::M_PROMTYPE);
    const QVariant code = header.value(H::M_CODE);
    SqlRunner sql = sqlOn(m_headers);
    PromotionStamps stamps(sql);
    return stamps.releasePromotion(type.toString(), code.toString()) &&
           sql.run(QStringLiteral(
                       "DELETE FROM MAS_PROMOTION_GROUP WHERE M_CODE = ? AND M_PROMTYPE = ?"),
                   {code, type}) &&
           sql.run(
               QStringLiteral("DELETE FROM MAS_PROMOTION_ITEM WHERE M_CODE = ? AND M_PROMTYPE = ?"),
               {code, type}) &&
           sql.run(QStringLiteral("DELETE FROM MAS_PROMOTION_QTY_PRICE WHERE M_CODE = ? AND NOT "
                                  "EXISTS (SELECT 1 FROM MAS_PROMOTION WHERE M_CODE = ? AND "
                                  "M_PROMTYPE <> ? AND M_PROMTYPE IN (?, ?))"),
                   {code, code, type, PromotionType::kQuantityPricing,
                    PromotionType::kQuantityDiscount}) &&
           sql.run(QStringLiteral(
                       "DELETE FROM MAS_PROMOTION_STORE WHERE M_CODE = ? AND M_PROMTYPE = ?"),
                   {code, type});
}

// Saved means not being edited, having a current row and a non-blank code. Otherwise kSaveFirst is
// shown.
bool PromotionRules::savedHeaderOrSay() {
    const Table &header = m_headers.table();
    if (header.isEditing() || header.isEmpty() || header.text(H::M_CODE).trimmed().isEmpty()) {
        messages().error(kSaveFirst);
        return false;
    }
    return true;
}

// Quantity prices and free items are added only under a saved header, after a pending line.
bool PromotionRules::headerSavedQuietly() {
    // This is the same saved test with no message. A line still being edited is then posted, and a
    // failed post refuses the insert.
    const Table &header = m_headers.table();
    if (header.isEditing() || header.isEmpty() || header.text(H::M_CODE).trimmed().isEmpty())
        return false;
    Table &lines = m_lines->table();
    return !lines.isEditing() || lines.post();
}

// --- lines ----------------------------------------------------------------------------------

void PromotionRules::installLineRules() {
    Table &lines = m_lines->table();
    // Lines follow the header by type and code only, so the level is not part of the link.
    lines.setMaster(&m_headers.table(), {H::M_PROMTYPE, H::M_CODE}, {G::M_PROMTYPE, G::M_CODE});
    // Each of the six offer fields triggers followOffer when it changes.
    for (const OfferFields &offer : {kFirstOffer, kSecondOffer}) {
        for (const QString &field : offer.all())
            lines.onFieldChanged(
                field, [this](Table &line, const QString &changed) { followOffer(line, changed); });
    }
    // The release and the deletion of free items run inside the line's delete, and a false result
    // refuses it.
    m_lines->addDeleteCheck([this](Table &line) { return releaseLine(line); });
    // Free items are refreshed because releaseLine removed them directly in SQL.
    lines.onAfterDelete([this](Table &) { m_freeItems->table().refresh(); });
    lines.onAfterPost([this](Table &line) { return itemHeld(line); });
}

// The item a line or free item names (both by M_PLULINKID) is still there, and (PostgreSQL) stays
// until the post commits, as the header does: an item deleted at another workstation since it was
// picked gets no line, and a delete that comes later waits and then finds the line, which it
// refuses.
bool PromotionRules::itemHeld(Table &row) {
    // Only PostgreSQL takes FOR KEY SHARE; other dialects just check that the item exists.
    const QString hold = row.query().dialect() == SqlDialect::Postgres
                             ? QStringLiteral(" FOR KEY SHARE")
                             : QString();
    const SqlRow item =
        SqlRunner(row.database(), messages())
            .firstRow(QStringLiteral("SELECT 1 FROM MAS_STOCK WHERE M_PLULINKID = ?") + hold,
                      {row.value(G::M_PLULINKID)});
    // A failed read returns false with no text added here. A missing item shows kNotFound and
    // returns false, which fails the post.
    if (!item.ok)
        return false;
    if (!item.found)
        messages().error(PromotionItemEntry::kNotFound);
    return item.found;
}

// Each write of an offer's value recomputes its two sisters from the line's price.
void PromotionRules::followOffer(Table &line, const QString &field) {
    // A field in the first offer's three selects the first offer; any other field selects the
    // second.
    const OfferFields &fields = kFirstOffer.all().contains(field) ? kFirstOffer : kSecondOffer;
    PriceOffer offer{line.number(fields.percent), line.number(fields.amount),
                     line.number(fields.price)};
    const double price = line.number(G::M_PRICE);
    // The changed field is the source, and the other two are derived from it and the line's
    // M_PRICE under the pricing settings.
    if (field == fields.amount)
        recomputeFromDiscountAmount(offer, price, m_pricing);
    else if (field == fields.percent)
        recomputeFromDiscountPercent(offer, price, m_pricing);
    else
        recomputeFromOfferPrice(offer, price, m_pricing);
    // The three writes are held quiet so they do not fire followOffer again and recompute from a
    // sister field.
    Table::FieldEventSuspension quiet(line, fields.all());
    line.setValue(fields.amount, offer.discAmt);
    line.setValue(fields.percent, offer.discPerc);
    line.setValue(fields.price, offer.discPrice);
}

// Inside the line's delete: the item is released from this promotion and its free items go.
bool PromotionRules::releaseLine(Table &line) {
    // Free items of the line are deleted by type, code and M_SEQ only after the item's release
    // succeeds.
    SqlRunner sql = sqlOn(*m_lines);
    const QString type = line.text(G::M_PROMTYPE);
    const QString code = line.text(G::M_CODE);
    return PromotionStamps(sql).releaseItem(type, code, line.text(G::M_PLULINKID),
                                            line.text(G::M_LEVEL)) &&
           sql.run(QStringLiteral("DELETE FROM MAS_PROMOTION_ITEM WHERE M_PROMTYPE = ? AND "
                                  "M_CODE = ? AND M_SEQ = ?"),
                   {type, code, line.value(G::M_SEQ)});
}

bool PromotionRules::mayChangeLines() const {
    return RightCheck::holds(m_headers.environment().hasRight, messages(),
                             {MasterFile::kChangeRight});
}

bool PromotionRules::mayDeleteLines() const {
    return RightCheck::holds(m_headers.environment().hasRight, messages(),
                             {MasterFile::kDeleteRight});
}

// A failed remove shows an error only when it carries a database error kind. A refusal with
// DbErrorKind::None, such as a delete check returning false, adds nothing here.
bool PromotionRules::deleteLine() {
    Table &lines = m_lines->table();
    if (lines.isEmpty())
        return false;
    if (lines.remove())
        return true;
    if (lines.lastErrorKind() != DbErrorKind::None)
        messages().error(lines.lastErrorText());
    return false;
}

bool PromotionRules::recheckAll() {
    // Remarked lines are read first, then handled in one transaction. A line stays remarked when
    // its item is on any line of another code, of any type.
    const PromotionHeader promotion = current();
    if (promotion.code.isEmpty() || !mayChangeLines())
        return false;
    SqlRunner sql = sqlOn(*m_lines);
    struct Remarked {
        QString linkId;
        LineOffers offers;
    };
    QList<Remarked> remarked;
    const bool read = sql.forEachRow(
        QStringLiteral("SELECT M_PLULINKID, M_PROMDISCAMT, M_DISCPCT, M_DISCPRICE, M_PROMDISCAMT2, "
                       "M_DISCPCT2, M_DISCPRICE2 FROM MAS_PROMOTION_GROUP WHERE M_PROMTYPE = ? "
                       "AND M_CODE = ? AND M_REMARK <> '' ORDER BY M_DESC, M_SEQ, M_PLUCODE, "
                       "M_LINKCODE, M_PLULINKID, M_LEVEL"),
        {promotion.type, promotion.code}, [&remarked](const QSqlQuery &row) {
            // The SELECT gives amount, percent and price, but each offer is built as percent,
            // amount, price, the order PriceOffer uses in followOffer.
            remarked.append(
                {row.value(0).toString(),
                 {{row.value(2).toDouble(), row.value(1).toDouble(), row.value(3).toDouble()},
                  {row.value(5).toDouble(), row.value(4).toDouble(), row.value(6).toDouble()}}});
        });
    if (!read)
        return false;
    // A false return before the commit leaves the transaction uncommitted, so no remark or stamp
    // change from this pass is committed.
    Transaction transaction(sql.database());
    PromotionStamps stamps(sql);
    for (const Remarked &line : remarked) {
        const SqlRow other = sql.firstRow(
            QStringLiteral("SELECT M_CODE FROM MAS_PROMOTION_GROUP WHERE M_PLULINKID = ? AND "
                           "M_CODE <> ?"),
            {line.linkId, promotion.code});
        if (!other.ok)
            return false;
        if (other.found)
            continue;
        if (!sql.run(QStringLiteral("UPDATE MAS_PROMOTION_GROUP SET M_REMARK = '' WHERE M_CODE = ? "
                                    "AND M_PROMTYPE = ? AND M_PLULINKID = ?"),
                     {promotion.code, promotion.type, line.linkId}) ||
            !stamps.take(promotion, {line.linkId}, {}))
            return false;
        // Only Within Promotion writes the line's two offers into the item's stamp.
        if (promotion.type == PromotionType::kWithinPromotion &&
            !stamps.writeOffers(promotion, line.linkId, line.offers))
            return false;
    }
    // An item this promotion holds whose own stamp another promotion let go of comes back to it.
    if (!stamps.retakeHeldItems(promotion))
        return false;
    if (!transaction.commit()) {
        messages().error(transaction.errorText());
        return false;
    }
    // The lines are refreshed so the cleared remarks show.
    m_lines->table().refresh();
    return true;
}

// --- free items -----------------------------------------------------------------------------

void PromotionRules::installFreeItemRules() {
    namespace I = MAS_PROMOTION_ITEM;
    Table &items = m_freeItems->table();
    // Free items follow the current line by type, code and sequence, so each line has its own.
    items.setMaster(&m_lines->table(), {G::M_PROMTYPE, G::M_CODE, G::M_SEQ},
                    {I::M_PROMTYPE, I::M_CODE, I::M_SEQ});
    items.onBeforeInsert([this](Table &) { return freeItemMayBeInserted(); });
    items.onBeforePost([this](Table &item) {
        stampToday(item);
        return true;
    });
    items.onAfterPost([this](Table &item) { return itemHeld(item); });
}

bool PromotionRules::freeItemMayBeInserted() {
    // The refusal is silent when the header is unsaved, a pending line fails to post or there is
    // no line. kOneFreeItem is shown only when the line already has a free item.
    if (!headerSavedQuietly() || m_lines->table().isEmpty())
        return false;
    if (!m_freeItems->table().isEmpty()) {
        messages().information(kOneFreeItem);
        return false;
    }
    return true;
}

// --- quantity prices ------------------------------------------------------------------------

void PromotionRules::installQuantityRules() {
    namespace Q = MAS_PROMOTION_QTY_PRICE;
    Table &prices = m_quantityPrices->table();
    // Rows are keyed by code alone: a QP and a QD promotion of one code share them.
    prices.setMaster(&m_headers.table(), {H::M_CODE}, {Q::M_CODE});
    prices.onBeforeInsert([this](Table &) { return quantityPriceMayBeInserted(); });
    // A new row takes the header's level, since the code-only link does not carry it.
    prices.onAfterInsert(
        [this](Table &row) { row.setValue(Q::M_LEVEL, m_headers.table().value(H::M_LEVEL)); });
    prices.onBeforePost([this](Table &row) {
        // Only a null quantity is refused; zero passes.
        if (row.value(Q::M_QTY).isNull()) {
            messages().information(kInsertQuantity);
            return false;
        }
        stampToday(row);
        return true;
    });
}

// The first row is always allowed under a saved header. A further row is refused for QD and for
// headers whose isQuantityPricingRequired holds, and allowed otherwise.
bool PromotionRules::quantityPriceMayBeInserted() {
    if (!headerSavedQuietly())
        return false;
    if (m_quantityPrices->table().isEmpty())
        return true;
    const PromotionHeader promotion = current();
    if (promotion.type == PromotionType::kQuantityDiscount) {
        messages().information(kOneDiscount);
        return false;
    }
    if (promotion.isQuantityPricingRequired()) {
        messages().information(kOnePricing);
        return false;
    }
    return true;
}

// --- stores ---------------------------------------------------------------------------------

void PromotionRules::installStoreRules() {
    namespace S = MAS_PROMOTION_STORE;
    // Stores follow the header by type and code.
    m_stores->table().setMaster(&m_headers.table(), {H::M_PROMTYPE, H::M_CODE},
                                {S::M_PROMTYPE, S::M_CODE});
    m_stores->table().onBeforePost([this](Table &row) {
        stampToday(row);
        return true;
    });
    // Each row's store name is looked up through storeName as it is shown.
    m_stores->table().addCalculatedField(
        PromotionMasters::kStoreName,
        [this](const RecordValues &row) { return storeName(row.text(S::M_STORE)); });
}

bool PromotionRules::mayAddStore() {
    Table &header = m_headers.table();
    // A pending header is posted first, and a failed post refuses the addition. An all-store
    // header refuses with kInsertDenied.
    if (header.isEmpty() || (header.isEditing() && !header.post()))
        return false;
    if (header.text(H::M_ALL_STORE) == kOn) {
        messages().error(kInsertDenied);
        return false;
    }
    return true;
}

QString PromotionRules::storeName(const QString &storeCode) {
    // An unknown store or a failed read gives an empty name.
    const SqlRow store = sqlOn(*m_stores).firstRow(
        QStringLiteral("SELECT M_DESC FROM MAS_STORE WHERE M_CODE = ?"), {storeCode.trimmed()});
    return store.found ? store.value(0).toString() : QString();
}

PromotionRules::StoreAddition PromotionRules::addStore(const QString &storeCode) {
    namespace S = MAS_PROMOTION_STORE;
    // A blank code returns Blank with no message. Both lookups run before either result is
    // checked, and a failed read returns Refused without kInsertDenied.
    const QString code = storeCode.trimmed();
    if (code.isEmpty())
        return StoreAddition::Blank;
    SqlRunner sql = sqlOn(*m_stores);
    const SqlRow listed = sql.firstRow(
        QStringLiteral("SELECT 1 FROM MAS_PROMOTION_STORE WHERE M_PROMTYPE = ? AND M_CODE = ? AND "
                       "M_STORE = ?"),
        {m_headers.table().value(H::M_PROMTYPE), m_headers.table().value(H::M_CODE), code});
    const SqlRow store =
        sql.firstRow(QStringLiteral("SELECT 1 FROM MAS_STORE WHERE M_CODE = ?"), {code});
    if (!listed.ok || !store.ok)
        return StoreAddition::Refused;
    Table &stores = m_stores->table();
    // A store already listed, a code missing from MAS_STORE or a refused insert all show
    // kInsertDenied.
    if (listed.found || !store.found || !stores.insert()) {
        messages().error(kInsertDenied);
        return StoreAddition::Refused;
    }
    stores.setValue(S::M_STORE, code);
    if (!stores.post()) {
        // Cancelling keeps a failed row from leaving the stores table in insert mode.
        stores.cancel();
        return StoreAddition::Refused;
    }
    return StoreAddition::Added;
}

bool PromotionRules::deleteStore() {
    Table &header = m_headers.table();
    // A pending header is posted before the delete, and a failed post stops it. Error reporting
    // then matches deleteLine.
    if (header.isEditing() && !header.post())
        return false;
    Table &stores = m_stores->table();
    if (stores.isEmpty())
        return false;
    if (stores.remove())
        return true;
    if (stores.lastErrorKind() != DbErrorKind::None)
        messages().error(stores.lastErrorText());
    return false;
}
