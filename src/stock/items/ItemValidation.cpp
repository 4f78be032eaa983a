/*
 * Runs the item's before-post checks in a fixed order. check() discards queued log lines and takes
 * the window's tax choices. It then checks a new item (creation time, trimmed code, link id,
 * duplicate, barcode clash, default taxes) or an edited item's kept PLU code. Linkage, user link,
 * unique codes, type and mandatory taxes follow, and each stops the post at its first refusal.
 * Only then does it set the matrix position, record the last posted link id and a new item's
 * linkage, and stamp cost changes and status.
 */
#include "stock/items/ItemValidation.h"

#include "columns/MAS_STOCK.h"
#include "core/Messages.h"
#include "data/SqlRunner.h"
#include "data/master/MasterFile.h"
#include "data/table/Table.h"
#include "stock/StockChangeLog.h"
#include "stock/StockChangeWatch.h"
#include "stock/StockDates.h"
#include "stock/StockNotices.h"
#include "stock/StockRuleContext.h"
#include "stock/StockSettings.h"
#include "stock/StockUser.h"
#include "stock/StockWindowState.h"
#include "stock/items/ItemStatus.h"

#include <QDateTime>

const QString ItemValidation::kPluCodeEmpty =
    QStringLiteral("Plu Code Empty !\r\nPlease key in the plu code.");
const QString ItemValidation::kPluCodeFixed =
    QStringLiteral("Plu Code Not Allow To Change !\r\nAn existing item keeps its plu code.");

namespace {

const QString kAttributeSize = QStringLiteral("CS");
const QString kLineBreak = QStringLiteral("\r\n");

QString posTaxField(int number) {
    return QStringLiteral("M_TAX%1").arg(number);
}

QString flag(bool on) {
    return on ? QStringLiteral("T") : QStringLiteral("F");
}

// Writes only a real change, so an empty choice leaves an empty column as it was.
void setText(Table &item, const QString &field, const QString &text) {
    if (item.text(field) != text)
        item.setValue(field, text);
}

} // namespace

ItemValidation::ItemValidation(const StockRuleContext &context, StockChangeWatch &costWatch,
                               StockChangeLog &log)
    : m_context(context), m_costWatch(costWatch), m_log(log), m_uniqueCodes(context) {}

bool ItemValidation::refuse(const QString &message, const QString &focusField) {
    m_context.messages.error(message, Messages::Button::Cancel);
    if (!focusField.isEmpty())
        emit m_context.notices.focusRequested(focusField);
    return false;
}

bool ItemValidation::check(Table &item) {
    // Starts from an empty queue, so no line left from an earlier, refused post is written with
    // this one.
    m_log.discardQueued();
    takeWindowChoices(item);
    const bool inserting = item.state() == Table::State::Insert;
    if (inserting ? !checkNewItem(item) : !checkPluCodeKept(item))
        return false;
    if (!checkDefaultLinkage(item) || !checkUserLink(item) || !m_uniqueCodes.check(item) ||
        !checkType(item) || !checkMandatoryTaxes(item))
        return false;
    setMatrixPosition(item);
    // Recorded before the cost stamp, so it is set even when stampChanges then stops the post.
    m_context.memory.lastPostedLinkId = item.text(MAS_STOCK::M_PLULINKID);
    if (inserting)
        remember(item);
    // After the steps above, only the cost stamp can still refuse the post.
    if (!m_costWatch.stampChanges(item, m_context.app))
        return false;
    stampStatus(item);
    return true;
}

// The window's tax controls are what the item is posted with.
void ItemValidation::takeWindowChoices(Table &item) {
    const std::array<bool, 4> boxes = m_context.window.posTaxBoxes();
    // Box n sets M_TAXn. Example: boxes true, false, false, true give T, F, F, T for M_TAX1 to
    // M_TAX4.
    for (int n = 1; n <= int(boxes.size()); ++n)
        setText(item, posTaxField(n), flag(boxes[size_t(n - 1)]));
    setText(item, MAS_STOCK::M_SALES_TAX, m_context.window.salesTaxChoice());
    setText(item, MAS_STOCK::M_PURCHASE_TAX, m_context.window.purchaseTaxChoice());
}

bool ItemValidation::checkNewItem(Table &item) {
    const QDateTime created = m_context.app.currentTime();
    // No valid time from the database stops the post.
    if (!created.isValid())
        return false;
    item.setValue(MAS_STOCK::M_CREATE, created);
    {
        // Stored trimmed, as its copies already are; blanks alone are no code.
        Table::FieldEventSuspension quiet(item, {MAS_STOCK::M_PLUCODE});
        setText(item, MAS_STOCK::M_PLUCODE, item.text(MAS_STOCK::M_PLUCODE).trimmed());
    }
    const QString linkId =
        item.text(MAS_STOCK::M_PLUCODE) + u'-' + item.text(MAS_STOCK::M_LINKCODE);
    item.setValue(MAS_STOCK::M_PLULINKID, linkId);

    const SqlRow existing = m_context.app.firstRow(
        QStringLiteral("SELECT M_PLULINKID FROM MAS_STOCK WHERE M_PLULINKID = ?"), {linkId});
    if (!existing.ok)
        return false;
    if (existing.found) {
        {
            // The codes are cleared with their change events suspended, so the PLU code's copy
            // handler does not refill them. The PLU code edit is then made editable again.
            Table::FieldEventSuspension quiet(item, {MAS_STOCK::M_PLUCODE, MAS_STOCK::M_ALU,
                                                     MAS_STOCK::M_LINKCODE, MAS_STOCK::M_BARCODE});
            for (const QString &field : {MAS_STOCK::M_PLUCODE, MAS_STOCK::M_ALU,
                                         MAS_STOCK::M_LINKCODE, MAS_STOCK::M_BARCODE})
                item.setValue(field, QVariant());
        }
        emit m_context.notices.pluCodeEditableChanged(true);
        return refuse(QStringLiteral("Plu Code ") + MasterFile::kCodeAlreadyExists,
                      MAS_STOCK::M_PLUCODE);
    }
    // This is checked after the duplicate look-up, so an empty code whose link id already exists
    // gets the duplicate message instead.
    if (item.text(MAS_STOCK::M_PLUCODE).isEmpty())
        return refuse(kPluCodeEmpty, MAS_STOCK::M_PLUCODE);
    if (!checkPluCodeNotABarcode(item))
        return false;
    // Defaults are applied after the window's choices, so for a new item they override what the
    // controls held.
    applyDefaultTaxes(item);
    return true;
}

// The PLU code is half of the item's key and of the link id every detail row carries: however
// the edit reached the record, the stored code stays.
bool ItemValidation::checkPluCodeKept(const Table &item) {
    const SqlRow stored = m_context.app.firstRow(
        QStringLiteral("SELECT M_PLUCODE FROM MAS_STOCK WHERE M_PLULINKID = ?"),
        {item.text(MAS_STOCK::M_PLULINKID)});
    if (!stored.ok)
        return false;
    // A link id with no stored row passes, as does an unchanged code.
    if (!stored.found || stored.value(0).toString() == item.text(MAS_STOCK::M_PLUCODE))
        return true;
    return refuse(kPluCodeFixed, MAS_STOCK::M_PLUCODE);
}

// A new PLU code that is already another item's extra barcode would make the terminals ring up
// the wrong item. Deleting the barcode still leaves this post refused: the user posts again.
bool ItemValidation::checkPluCodeNotABarcode(const Table &item) {
    const QString code = item.text(MAS_STOCK::M_PLUCODE);
    const SqlRow barcode = m_context.app.firstRow(
        QStringLiteral("SELECT M_BARCODE FROM MAS_STOCK_BARCODE WHERE M_BARCODE = ?"), {code});
    if (!barcode.ok)
        return false;
    if (!barcode.found)
        return true;
    const QString found =
        QStringLiteral("PLU Code equal Multiple Barcode ") + MasterFile::kCodeAlreadyExists;
    if (m_context.settings.allowDeleteBarcode) {
        if (m_context.messages.confirm(found + QStringLiteral("\r\n\r\n") +
                                       QStringLiteral("Do you want to delete the barcode?")))
            m_context.app.run(QStringLiteral("DELETE FROM MAS_STOCK_BARCODE WHERE M_BARCODE = ?"),
                              {code});
    } else {
        m_context.messages.error(found, Messages::Button::Cancel);
    }
    // Focus goes to the ALU field in both branches.
    emit m_context.notices.focusRequested(MAS_STOCK::M_ALU);
    return false;
}

void ItemValidation::applyDefaultTaxes(Table &item) {
    const StockSettings &settings = m_context.settings;
    for (int n = 1; n <= 4; ++n) {
        // The default POS tax names one box, "TAX1" to "TAX4". Only that box is turned on, and the
        // others keep the window's choice.
        if (settings.defaultPosTax == QStringLiteral("TAX%1").arg(n))
            item.setValue(posTaxField(n), flag(true));
    }
    if (!settings.defaultSalesTax.isEmpty())
        item.setValue(MAS_STOCK::M_SALES_TAX, settings.defaultSalesTax);
    if (!settings.defaultPurchaseTax.isEmpty())
        item.setValue(MAS_STOCK::M_PURCHASE_TAX, settings.defaultPurchaseTax);
}

bool ItemValidation::checkDefaultLinkage(const Table &item) {
    QString lines;
    for (Linkage linkage : kLinkages) {
        // Each linkage that must differ from its default but still equals it adds one line, so
        // every unset linkage is named in a single message.
        if (m_context.settings.linkageMustDiffer[linkage] &&
            item.text(linkageField(linkage)) == m_context.settings.defaultLinkage[linkage])
            lines += linkageCaption(linkage) + QStringLiteral(" : No Define !") + kLineBreak;
    }
    if (lines.isEmpty())
        return true;
    m_context.messages.error(
        QStringLiteral("Linkage Not Defined !\r\nPlease define linkage properly.\r\n\r\n") + lines);
    return false;
}

// A user linked to some brands (or categories, groups, departments) posts only items of those.
bool ItemValidation::checkUserLink(const Table &item) {
    const std::optional<Linkage> linkage = linkageOfUserLink(m_context.user.linkKind);
    // A user link kind that maps to no linkage puts no limit on the user.
    if (!linkage)
        return true;
    const SqlRow link = m_context.app.firstRow(
        QStringLiteral(
            "SELECT M_CODE FROM MAS_USER_LINK WHERE M_LINK = ? AND M_USER = ? AND M_CODE = ?"),
        {m_context.user.linkKind, m_context.user.code, item.text(linkageField(*linkage))});
    if (!link.ok)
        return false;
    if (link.found)
        return true;
    m_context.messages.error(
        QStringLiteral("Wrong Linkage Defined !\r\nPlease define linkage properly.\r\n\r\n") +
        linkageCaption(*linkage) + QStringLiteral(" : Wrong Define !") + kLineBreak);
    return false;
}

bool ItemValidation::checkType(const Table &item) {
    if (!item.text(MAS_STOCK::M_TYPE).isEmpty())
        return true;
    return refuse(QStringLiteral("Type Is Nil !\r\nPlease choice one of the selection."),
                  MAS_STOCK::M_TYPE);
}

bool ItemValidation::checkMandatoryTaxes(const Table &item) {
    const StockSettings &settings = m_context.settings;
    bool anyPosTax = false;
    for (int n = 1; n <= 4; ++n)
        anyPosTax = anyPosTax || item.text(posTaxField(n)) == u"T";
    if (settings.promptAlertPos && !anyPosTax)
        return refuse(QStringLiteral("POS Tax Code not define"));
    if (settings.promptAlertSales && item.text(MAS_STOCK::M_SALES_TAX).isEmpty())
        return refuse(QStringLiteral("Sales Tax Code not define"));
    if (settings.promptAlertPurchase && item.text(MAS_STOCK::M_PURCHASE_TAX).isEmpty())
        return refuse(QStringLiteral("Purchase Tax Code not define"));
    return true;
}

void ItemValidation::setMatrixPosition(Table &item) {
    const bool attributeSize = item.text(MAS_STOCK::M_TYPE) == kAttributeSize;
    if (attributeSize && !item.text(MAS_STOCK::M_REMARK).isEmpty())
        return; // a child keeps its cell
    // A parent or an item outside a matrix gets -1 or 0 in both row and column, matching what
    // ItemFollowUp gives its supplier links.
    const int position = attributeSize ? -1 : 0;
    item.setValue(MAS_STOCK::M_CS_ROW, position);
    item.setValue(MAS_STOCK::M_CS_COL, position);
}

void ItemValidation::remember(const Table &item) {
    // check() calls this only for a new item, so only new items set the remembered linkage.
    if (!m_context.settings.saveLinkageForNextNewItem)
        return;
    for (Linkage linkage : kLinkages)
        m_context.memory.lastLinkage[linkage] = item.text(linkageField(linkage));
    // The stock pack is remembered under the same setting as the linkage.
    m_context.memory.lastStockPack = item.text(MAS_STOCK::M_STOCKPACK);
}

void ItemValidation::stampStatus(Table &item) {
    // The window's commission kind goes into the status's third character; a kind of -1 keeps the
    // stored one.
    item.setValue(MAS_STOCK::M_STATUS,
                  ItemStatus::withCommissionKind(item.text(MAS_STOCK::M_STATUS),
                                                 m_context.window.commissionKind()));
    item.setValue(MAS_STOCK::M_USER_CHANGE, m_context.user.code);
    item.setValue(MAS_STOCK::M_DATE_CHANGE, StockDates::today());
}
