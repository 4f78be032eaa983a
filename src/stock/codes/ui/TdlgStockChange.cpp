/*
 * Cost/price history dialog over the stock window's current item. CostPriceHistory opens its
 * history, and the dialog shows the item's fields read-only, its last cost change, a grid of each
 * price row's last change, and buttons that bring one change-log memo at a time into view. m_shown
 * names that memo; after every toggle or clear, showMemos keeps the memo buttons' arrows, the memo
 * text and the delete buttons in step with it. Print hands the price rows and m_printedItem,
 * filled while the cost fields are built, to the host's listing.
 */
#include "stock/codes/ui/TdlgStockChange.h"

#include "columns/MAS_STOCK.h"
#include "columns/MAS_STOCK_PRICE.h"
#include "core/DateTimeFormat.h"
#include "core/NumberFormat.h"
#include "data/master/MasterFile.h"
#include "data/table/Table.h"
#include "data/ui/BrowseGrid.h"
#include "data/ui/FileWindowHost.h"
#include "stock/StockSettings.h"
#include "stock/codes/ui/LookupDelegate.h"
#include "stock/codes/ui/StockToolSettings.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>

const QString TdlgStockChange::kListingDocument = QStringLiteral("Change Price Log");

namespace {

struct MemoCaption {
    StockLogMemo memo;
    QString name;
    QString caption;
};

// The three memo buttons come in this order. commands and showMemos both walk this list, so each
// memo here has a button in m_memoButtons before showMemos reads them.
const QList<MemoCaption> &memoCaptions() {
    static const QList<MemoCaption> captions = {
        {StockLogMemo::Cost, QStringLiteral("costChanged"), QStringLiteral("Cost Changed")},
        {StockLogMemo::Price, QStringLiteral("priceChanged"),
         QStringLiteral("Selling Price Changed")},
        {StockLogMemo::OfferPrice, QStringLiteral("offerPriceChanged"),
         QStringLiteral("Offer Price Changed")}};
    return captions;
}

// The price rows have a user of their own: the cost's is printed by this name.
const QString kCostUser = QStringLiteral("M_S_USER");

QLineEdit *shownText(const QString &text, QWidget *parent) {
    auto *edit = new QLineEdit(text, parent);
    edit->setReadOnly(true);
    return edit;
}

} // namespace

TdlgStockChange::TdlgStockChange(const DatabaseConnection &connection, Table &items,
                                 const StockSettings &settings, FileWindowHost &host,
                                 QWidget *parent)
    : StockToolDialog(CostPriceHistory::kCaption, host.userCode(), parent), m_host(host),
      m_history(connection, items, host.messages(), host.userCode()) {
    m_history.open();
    // The memo stays hidden until one is shown; it is created before commands() runs showMemos on
    // it.
    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("memo"));
    m_memo->setReadOnly(true);
    m_memo->setFont(QFont(QStringLiteral("Monospace")));
    m_memo->hide();
    auto *layout = new QVBoxLayout(this);
    // Setup.ini is read each time the dialog is built.
    layout->addWidget(itemFields(items, attributeSizeKept(host)));
    layout->addWidget(m_memo, 1);
    layout->addWidget(costFields(items, settings));
    layout->addWidget(priceGrid(settings), 1);
    layout->addWidget(commands());
    resize(900, 600);
}

// Copies the item's fields as they are when the dialog opens, naming each edit by its field. With
// attributeSize false the Attribute and Size pairs are left out, and Description takes three
// shares of the width to the others' one.
QWidget *TdlgStockChange::itemFields(const Table &items, bool attributeSize) {
    auto *box = new QWidget(this);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    const QList<std::pair<QString, QString>> fields = {
        {QStringLiteral("Plu Code"), MAS_STOCK::M_PLUCODE},
        {QStringLiteral("Description"), MAS_STOCK::M_DESC},
        {QStringLiteral("Attribute"), MAS_STOCK::M_COLOR},
        {QStringLiteral("Size"), MAS_STOCK::M_SIZE}};
    for (const auto &[caption, field] : fields) {
        const bool shown =
            attributeSize || (field != MAS_STOCK::M_COLOR && field != MAS_STOCK::M_SIZE);
        if (!shown)
            continue;
        row->addWidget(new QLabel(caption, box));
        QLineEdit *edit = shownText(items.text(field), box);
        edit->setObjectName(field);
        row->addWidget(edit, field == MAS_STOCK::M_DESC ? 3 : 1);
    }
    return box;
}

// Besides the widgets, this fills m_printedItem: the description, which this box does not show,
// and every shown text under the field the print-out names. The user's text therefore goes under
// kCostUser rather than M_USER.
QWidget *TdlgStockChange::costFields(const Table &items, const StockSettings &settings) {
    auto *box = new QGroupBox(QStringLiteral("Last Cost Changed"), this);
    auto *form = new QHBoxLayout(box);
    const QString cost = settings.pricing.pictures.cost.standardPicture;
    // caption, the field the print-out names, text
    const QList<std::array<QString, 3>> fields = {
        {QStringLiteral("New Cost"), MAS_STOCK::M_UNITCOST,
         formatNumber(items.number(MAS_STOCK::M_UNITCOST), cost)},
        {QStringLiteral("Old Cost"), MAS_STOCK::M_UNITCOST_OLD,
         formatNumber(items.number(MAS_STOCK::M_UNITCOST_OLD), cost)},
        {QStringLiteral("Date Changed"), MAS_STOCK::M_UPDATE_COST,
         formatDateTimeText(items.value(MAS_STOCK::M_UPDATE_COST).toDateTime())},
        {QStringLiteral("User"), kCostUser, items.text(MAS_STOCK::M_USER)},
        {QStringLiteral("Changed From"), MAS_STOCK::M_UNITCOST_FROM,
         items.text(MAS_STOCK::M_UNITCOST_FROM)}};
    m_printedItem.insert(MAS_STOCK::M_DESC, items.text(MAS_STOCK::M_DESC));
    for (const auto &[caption, field, text] : fields) {
        form->addWidget(new QLabel(caption, box));
        form->addWidget(shownText(text, box));
        m_printedItem.insert(field, text);
    }
    return box;
}

QWidget *TdlgStockChange::priceGrid(const StockSettings &settings) {
    auto *box = new QGroupBox(QStringLiteral("Last Selling Price Changed"), this);
    const QString quantity = settings.pricing.pictures.quantity.standardPicture;
    const QString amount = settings.pricing.pictures.amount.standardPicture;
    using namespace MAS_STOCK_PRICE;
    auto *grid = new BrowseGrid(
        m_history.priceRows(),
        {{M_LEVEL, QStringLiteral("Price Level"), 9, {}},
         {CostPriceHistory::kLevelDescription, QStringLiteral("Description"), 20, {}},
         {M_QTY, QStringLiteral("      Qty"), 6, quantity},
         {M_OFQTY, QStringLiteral(" Of Qty"), 6, quantity},
         {M_PRICE_OLD, QStringLiteral(" Old Price"), 9, amount},
         {M_PRICE, QStringLiteral("New Price"), 9, amount},
         {M_USER, QStringLiteral("User"), 8, {}},
         {M_UPDATE_PRICE, QStringLiteral("Date Changed"), 16, {}},
         {M_PRICE_FROM, QStringLiteral("Changed From"), 18, {}}},
        {}, box);
    grid->setObjectName(QStringLiteral("priceRows"));
    // The grid shows stored columns only: the level's description is read for each row.
    const QSqlDatabase db = m_history.priceRows().database();
    // Column 1 is the description and column 0 the level, as in the column list above. The level
    // is read through EditRole and looked up in the price rows' database, whose handle the lambda
    // keeps by value.
    grid->setItemDelegateForColumn(1, new LookupDelegate(
                                          [db](const QModelIndex &index) {
                                              return CostPriceHistory::levelDescription(
                                                  db,
                                                  index.sibling(index.row(), 0).data(Qt::EditRole));
                                          },
                                          grid));
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(grid);
    return box;
}

QWidget *TdlgStockChange::commands() {
    auto *buttons = new QDialogButtonBox(this);
    for (const MemoCaption &each : memoCaptions()) {
        QPushButton *button =
            buttons->addButton(each.caption + QStringLiteral(" >>"), QDialogButtonBox::ActionRole);
        button->setObjectName(each.name);
        m_memoButtons.insert(each.memo, button);
        // The memo is copied so each button's lambda keeps its own.
        const StockLogMemo memo = each.memo;
        connect(button, &QPushButton::clicked, this, [this, memo] { toggleMemo(memo); });
    }
    m_delete = buttons->addButton(QStringLiteral("Delete"), QDialogButtonBox::ActionRole);
    m_delete->setObjectName(QStringLiteral("delete"));
    m_deleteAll = buttons->addButton(QStringLiteral("Delete All"), QDialogButtonBox::ActionRole);
    m_deleteAll->setObjectName(QStringLiteral("deleteAll"));
    QPushButton *printButton =
        buttons->addButton(QStringLiteral("Print"), QDialogButtonBox::ActionRole);
    printButton->setObjectName(QStringLiteral("print"));
    buttons->addButton(QStringLiteral("&Close"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("close"));
    // Delete and Delete All are visible with the delete right, but showMemos enables them only
    // with the change right and a memo shown; a user with only the delete right sees them
    // disabled.
    const bool mayDelete = m_host.hasRight(CostPriceHistory::kDeleteRight);
    m_delete->setVisible(mayDelete);
    m_deleteAll->setVisible(mayDelete);
    connect(m_delete, &QPushButton::clicked, this, [this] { clear(false); });
    connect(m_deleteAll, &QPushButton::clicked, this, [this] { clear(true); });
    connect(printButton, &QPushButton::clicked, this, &TdlgStockChange::print);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // This runs last because showMemos sets the captions and touches m_delete and m_deleteAll,
    // which exist only from here on.
    showMemos();
    return buttons;
}

// One memo at a time: its button shows it, or hides it again.
void TdlgStockChange::toggleMemo(StockLogMemo memo) {
    // With Cost shown, clicking Cost hides it and clicking Price switches to Price.
    m_shown = m_shown == memo ? std::nullopt : std::optional(memo);
    showMemos();
}

// The shown memo's button reads "<< Cost Changed"; every other button reads, for example, "Selling
// Price Changed >>".
void TdlgStockChange::showMemos() {
    for (const MemoCaption &each : memoCaptions())
        m_memoButtons.value(each.memo)->setText(m_shown == each.memo
                                                    ? QStringLiteral("<< ") + each.caption
                                                    : each.caption + QStringLiteral(" >>"));
    if (m_shown) {
        const std::optional<CostPriceHistory::Memos> memos = m_history.memos();
        // When no memos are read, the shown memo is empty.
        m_memo->setPlainText(memos ? memos->of(*m_shown) : QString());
    }
    m_memo->setVisible(m_shown.has_value());
    const bool mayClear = m_shown && m_host.hasRight(MasterFile::kChangeRight);
    m_delete->setEnabled(mayClear);
    m_deleteAll->setEnabled(mayClear);
}

// Delete clears the shown memo, and Delete All clears every memo (nullopt). A clear that succeeds
// re-reads the text through showMemos; a failed one leaves the view alone.
void TdlgStockChange::clear(bool all) {
    if (m_history.clear(all ? std::nullopt : m_shown))
        showMemos();
}

void TdlgStockChange::print() {
    // m_printedItem holds the cost values as they were shown when the dialog opened.
    m_host.openListing({kListingDocument, &m_history.priceRows(), this, {}, m_printedItem});
}
