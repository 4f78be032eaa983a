/*
 * Shows promotion headers with their item lines, free items, quantity prices and stores on a
 * single edit page. The PromotionRules object owns the detail tables and is opened before the page
 * is built, so every grid and panel binds to its tables. showType reshapes the page from the
 * current header's type, both when the cursor moves and when the type field changes. Buttons and
 * menu entries check the rules first, then open modal dialogs; openDialog refreshes the line table
 * after each one. A delegate colours the line grid by column and shows lines with a remark in red.
 */
#include "promotion/ui/TfmPromotionMenu.h"

#include "columns/MAS_PROMOTION.h"
#include "columns/MAS_PROMOTION_GROUP.h"
#include "columns/MAS_PROMOTION_QTY_PRICE.h"
#include "core/Messages.h"
#include "core/RunningConfig.h"
#include "data/ui/BrowseGrid.h"
#include "data/ui/DetailPanel.h"
#include "data/ui/EditPageBinder.h"
#include "data/ui/FieldMapper.h"
#include "data/ui/FileWindowHost.h"
#include "promotion/PromotionMasters.h"
#include "promotion/PromotionTypes.h"
#include "promotion/ui/TdlgPromotionFilter.h"
#include "promotion/ui/TdlgPromotionItem.h"
#include "promotion/ui/TdlgPromotionItemFoc.h"
#include "promotion/ui/TdlgPromotionStore.h"
#include "promotion/ui/TdlgRangeInsert.h"
#include "ui_PromotionEditPage.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStyledItemDelegate>

namespace H = MAS_PROMOTION;
namespace G = MAS_PROMOTION_GROUP;

namespace {

// Background brushes for the line grid: grey for the description, pale red for the second discount
// columns, and pale green for the barcode.
const QColor kPaleRed(255, 220, 220);
const QColor kPaleGreen(220, 255, 220);
const QColor kGrey(224, 224, 224);

// The line grid: a line with a remark in red, and the columns in their colours.
class LineGridDelegate : public QStyledItemDelegate {
public:
    // Only the field names are kept, indexed by column position, so the delegate must get the same
    // column list as the grid it paints.
    LineGridDelegate(const QList<GridColumn> &columns, QObject *parent)
        : QStyledItemDelegate(parent) {
        for (int i = 0; i < columns.size(); ++i)
            m_fields.append(columns.at(i).field);
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        // value() returns an empty string for a column past the list, so no branch below matches
        // and the default background stays.
        const QString field = m_fields.value(index.column());
        if (field == G::M_DESC)
            option->backgroundBrush = kGrey;
        else if (field == G::M_PRICE || field == G::M_REMARK)
            option->backgroundBrush = option->palette.toolTipBase();
        else if (field == G::M_PROMDISCAMT2 || field == G::M_DISCPCT2 || field == G::M_DISCPRICE2)
            option->backgroundBrush = kPaleRed;
        else if (field == G::M_BARCODE)
            option->backgroundBrush = kPaleGreen;
        // When the grid has no remark column, indexOf gives -1, siblingAtColumn returns an invalid
        // index, and its empty data leaves the text colour unchanged. A remark made only of blanks
        // also counts as empty because of trimmed().
        const int remark = m_fields.indexOf(G::M_REMARK);
        if (!index.siblingAtColumn(remark).data().toString().trimmed().isEmpty())
            option->palette.setColor(QPalette::Text, Qt::red);
    }

private:
    QStringList m_fields;
};

} // namespace

// The rules are built from this window's file and the pricing settings taken from the running
// configuration. If opening them fails, the error is shown and construction still goes on.
TfmPromotionMenu::TfmPromotionMenu(FileWindowHost &host, QWidget *parent)
    : TfrmFileMain(PromotionMasters::headers(), host, parent),
      m_rules(std::make_unique<PromotionRules>(file(),
                                               PricingSettings::fromConfig(host.runningConfig()))),
      m_form(std::make_unique<Ui::PromotionEditPage>()) {
    if (!m_rules->open())
        host.messages().error(m_rules->errorText());
    // The edit page must exist before showType and enableKeyFields run below, because both touch
    // the form widgets and the line grid.
    setEditPage(createEditPage());
    createMenu();
    navigator().hideCommand(FileNavigator::Command::Copy);
    navigator().hideCommand(FileNavigator::Command::Paste);
    connect(&table(), &Table::currentChanged, this, &TfmPromotionMenu::showType);
    connect(&table(), &Table::stateChanged, this, &TfmPromotionMenu::enableKeyFields);
    // Changing the type of the header being edited reshapes the page at once, without waiting for
    // the record to move.
    table().onFieldChanged(
        H::M_PROMTYPE, [this](Table &, const QString &) { showType(); }, this);
    connect(&browseGrid(), &BrowseGrid::rowDoubleClicked, this, &TfrmFileMain::showEditPage);
    showType();
    enableKeyFields();
}

// The panels go before the detail files they show.
TfmPromotionMenu::~TfmPromotionMenu() {
    // These deletes run in the destructor body, before the m_rules member is destroyed, so the
    // panels and grids go while the tables they show still exist.
    delete m_quantityPanel;
    delete m_lineGrid;
    delete m_freeGrid;
    delete m_storeGrid;
}

// The header table plus the line, free-item and quantity-price tables that this page edits in
// place.
QList<Table *> TfmPromotionMenu::editedTables() {
    return {&table(), &m_rules->lines().table(), &m_rules->freeItems().table(),
            &m_rules->quantityPrices().table()};
}

void TfmPromotionMenu::print() {
    // The dialog runs modally, and nothing is read back from it afterwards.
    TdlgPromotionFilter dialog(table().database(), host(), this);
    dialog.exec();
}

QWidget *TfmPromotionMenu::createEditPage() {
    auto *page = new QWidget;
    m_form->setupUi(page);
    const MasterFileDefinition &lines = m_rules->lines().definition();
    m_lineGrid = new BrowseGrid(m_rules->lines().table(), lines.gridColumns, {});
    // The delegate is parented to the grid and gets the same column definitions, so the column
    // positions it reads match the grid's.
    m_lineGrid->setItemDelegate(new LineGridDelegate(lines.gridColumns, m_lineGrid));
    m_form->lineGridPlace->addWidget(m_lineGrid);
    m_freeGrid = new BrowseGrid(m_rules->freeItems().table(),
                                m_rules->freeItems().definition().gridColumns, {});
    m_form->freeGridPlace->addWidget(m_freeGrid);
    m_storeGrid =
        new BrowseGrid(m_rules->stores().table(), m_rules->stores().definition().gridColumns, {});
    // The store grid is capped at 120 pixels so that the line area keeps most of the height.
    m_storeGrid->setMaximumHeight(120);
    m_form->storeGridPlace->addWidget(m_storeGrid);

    // The multi-buy discount is typed into the current line and saved on leaving it.
    m_lineMapper = new FieldMapper(m_rules->lines().table(), this);
    EditPageBinder::setPicture(m_form->multiBuyAmount,
                               host().runningConfig().pictures.amount.picture);
    EditPageBinder::bind(*m_lineMapper, m_form->multiBuyPanel);
    connect(m_lineMapper, &FieldMapper::valueRefused, this,
            [this](const QString &reason) { host().messages().error(reason); });
    // Each field the user leaves commits the current line at once. When the line is not being
    // edited, nothing is posted.
    connect(m_lineMapper, &FieldMapper::fieldLeft, this, [this] {
        Table &line = m_rules->lines().table();
        if (line.isEditing())
            line.post();
    });

    // The title starts empty; showType sets it from the type layout.
    m_quantityPanel = new DetailPanel(QString(), m_rules->quantityPrices());
    m_quantityFields = new QWidget;
    // The quantity rows' own mapper binds these, not the header's.
    m_quantityFields->setProperty("table", QStringLiteral("MAS_PROMOTION_QTY_PRICE"));
    auto *fields = new QFormLayout(m_quantityFields);
    auto *quantity = new QLineEdit;
    quantity->setProperty("field", MAS_PROMOTION_QTY_PRICE::M_QTY);
    quantity->setProperty("picture", host().runningConfig().pictures.quantity.picture);
    auto *price = new QLineEdit;
    price->setProperty("field", MAS_PROMOTION_QTY_PRICE::M_PRICE);
    price->setProperty("picture", host().runningConfig().pictures.amount.picture);
    // Quantity is row 0 and price is row 1. showType retitles the label at row 1, so these rows
    // must stay in this order.
    fields->addRow(QStringLiteral("Quantity"), quantity);
    fields->addRow(QStringLiteral("Price (1)"), price);
    m_quantityPanel->setFields(m_quantityFields);
    m_form->quantityPlace->addWidget(m_quantityPanel);

    // A header's type shows its own panel, if any.
    m_form->multiBuyPanel->hide();
    m_form->freeItemPanel->hide();
    m_quantityPanel->hide();
    // Index 0 of the bottom layout and index 1 of the page layout take any spare space.
    m_form->bottom->setStretch(0, 1);
    m_form->page->setStretch(1, 1);
    // The second period's date editors use the same colour as kPaleRed.
    m_form->secondPeriod->setStyleSheet(
        QStringLiteral("QDateEdit, QDateTimeEdit { background: rgb(255, 220, 220); }"));

    connect(m_form->addLine, &QPushButton::clicked, this, &TfmPromotionMenu::addLine);
    connect(m_form->editLine, &QPushButton::clicked, this, &TfmPromotionMenu::editLine);
    connect(m_form->deleteLine, &QPushButton::clicked, this, [this] { m_rules->deleteLine(); });
    connect(m_form->recheckAll, &QPushButton::clicked, this, [this] { m_rules->recheckAll(); });
    connect(m_form->addFree, &QPushButton::clicked, this, &TfmPromotionMenu::addFreeItem);
    connect(m_form->editFree, &QPushButton::clicked, this, &TfmPromotionMenu::editFreeItem);
    // Removes the current free-item row; when the table is empty there is nothing to remove.
    connect(m_form->deleteFree, &QPushButton::clicked, this, [this] {
        Table &free = m_rules->freeItems().table();
        if (!free.isEmpty())
            free.remove();
    });
    // This button and the "Insert By Range" menu entry both lead to insertRange, which makes the
    // same checks for both.
    connect(m_form->rangeButton, &QPushButton::clicked, this, &TfmPromotionMenu::insertRange);
    connect(m_form->addStore, &QPushButton::clicked, this, &TfmPromotionMenu::addStores);
    connect(m_form->deleteStore, &QPushButton::clicked, this, [this] { m_rules->deleteStore(); });
    return page;
}

// The window's entries join its own edit menu, beside the navigator's commands: the main
// window's menu bar already has an "Edit" of its own.
void TfmPromotionMenu::createMenu() {
    // The entries are added after a separator in the navigator's first menu.
    QMenu *menu = navigator().menus().first();
    menu->addSeparator();
    QMenu *byRange = menu->addMenu(QStringLiteral("Insert By Range"));
    byRange->addAction(QStringLiteral("PLU Code"), this, &TfmPromotionMenu::insertRange);
    menu->addAction(QStringLiteral("Add Store"), this, &TfmPromotionMenu::addStores);
    menu->addAction(QStringLiteral("Delete Store"), this, [this] { m_rules->deleteStore(); });
}

// Type, code and level are typed only into a new header.
void TfmPromotionMenu::enableKeyFields() {
    // Called on every state change of the header table. Outside Insert, all five key widgets are
    // disabled, and focus moves only when a new header starts.
    const bool inserting = table().state() == Table::State::Insert;
    for (QWidget *field :
         {static_cast<QWidget *>(m_form->typeCode), static_cast<QWidget *>(m_form->typeName),
          static_cast<QWidget *>(m_form->code), static_cast<QWidget *>(m_form->levelCode),
          static_cast<QWidget *>(m_form->levelName)})
        field->setEnabled(inserting);
    if (inserting)
        m_form->typeCode->setFocus();
}

// The columns, period and panel of the current header's type.
void TfmPromotionMenu::showType() {
    // The page is first reset to a neutral state: the last line column is shown, the second period
    // and status are hidden, and the type areas are enabled only when a type is entered. The range
    // button is shown only when the layout asks for it. Without a layout the method stops there,
    // leaving the type panels' visibility and the optional columns as they were.
    const QString type = table().text(H::M_PROMTYPE).trimmed();
    const auto layout = promotionTypeLayout(type);
    const QList<GridColumn> &columns = m_lineGrid->columns();
    m_lineGrid->setColumnHidden(columns.size() - 1, false);
    for (QWidget *area :
         {static_cast<QWidget *>(m_form->lineBox), static_cast<QWidget *>(m_form->multiBuyPanel),
          static_cast<QWidget *>(m_form->freeItemPanel), static_cast<QWidget *>(m_quantityPanel)})
        area->setEnabled(!type.isEmpty());
    m_form->secondPeriod->setVisible(false);
    m_form->status->setVisible(false);
    m_form->statusLabel->setVisible(false);
    m_form->rangeButton->setVisible(layout && layout->rangeButton);
    if (!layout)
        return;
    // Only columns listed in optionalLineColumns() follow the layout; the other columns keep their
    // visibility. An optional field missing from layout->lineColumns is hidden.
    const QStringList optional = optionalLineColumns();
    for (int i = 0; i < columns.size(); ++i) {
        const QString &field = columns.at(i).field;
        if (optional.contains(field))
            m_lineGrid->setColumnHidden(i, !layout->lineColumns.contains(field));
    }
    m_form->secondPeriod->setVisible(true);
    m_form->status->setVisible(layout->hasStatus);
    m_form->statusLabel->setVisible(layout->hasStatus);
    m_form->multiBuyPanel->setVisible(layout->panel == PromotionPanel::MultiBuy);
    m_form->freeItemPanel->setVisible(layout->panel == PromotionPanel::FreeItem);
    m_quantityPanel->setVisible(layout->panel == PromotionPanel::QuantityPrices);
    // For quantity prices, the layout's value title names both grid column 1 and the price label
    // at form row 1.
    if (layout->panel == PromotionPanel::QuantityPrices) {
        m_quantityPanel->setTitle(layout->panelCaption);
        m_quantityPanel->grid().model()->setHeaderData(1, Qt::Horizontal, layout->valueTitle);
        auto *form = static_cast<QFormLayout *>(m_quantityFields->layout());
        // If the label at row 1 is not a QLabel, the caption is left unchanged.
        if (auto *caption =
                qobject_cast<QLabel *>(form->itemAt(1, QFormLayout::LabelRole)->widget()))
            caption->setText(layout->valueTitle);
    }
}

// Each dialog gets the rules, any extra arguments, the general keys and this window as parent. It
// runs modally, and afterwards the line table is refreshed whatever the result, so the grid shows
// lines the dialog changed.
template <typename Dialog, typename... Arguments>
void TfmPromotionMenu::openDialog(Arguments... arguments) {
    Dialog dialog(*m_rules, arguments..., host().runningConfig().general, this);
    dialog.exec();
    m_rules->lines().table().refresh();
}

void TfmPromotionMenu::addLine() {
    // No dialog opens without a header row, or when savedHeaderOrSay returns false.
    if (table().isEmpty() || !m_rules->savedHeaderOrSay())
        return;
    openDialog<TdlgPromotionItem>(TdlgPromotionItem::Mode::Add);
}

void TfmPromotionMenu::editLine() {
    if (m_rules->lines().table().isEmpty() || !m_rules->savedHeaderOrSay())
        return;
    // The key is taken before the dialog because openDialog refreshes the line table. gotoKey then
    // puts the cursor back on the line that was edited.
    const QVariantList place = m_rules->lines().table().key();
    openDialog<TdlgPromotionItem>(TdlgPromotionItem::Mode::Edit);
    m_rules->lines().table().gotoKey(place);
}

void TfmPromotionMenu::addFreeItem() {
    // A new free item needs a current line and is offered only while the free-item table has no
    // row.
    if (m_rules->lines().table().isEmpty() || !m_rules->freeItems().table().isEmpty())
        return;
    const QVariantList place = m_rules->lines().table().key();
    openDialog<TdlgPromotionItemFoc>(TdlgPromotionItemFoc::Mode::New);
    m_rules->lines().table().gotoKey(place);
}

void TfmPromotionMenu::editFreeItem() {
    if (m_rules->freeItems().table().isEmpty())
        return;
    // This dialog is opened directly rather than through openDialog, so the line table is not
    // refreshed afterwards.
    TdlgPromotionItemFoc dialog(*m_rules, TdlgPromotionItemFoc::Mode::Edit,
                                host().runningConfig().general, this);
    dialog.exec();
}

void TfmPromotionMenu::insertRange() {
    // The checks stop at the first one that fails; mayChangeLines is asked before the header is
    // saved.
    if (table().isEmpty() || !m_rules->mayChangeLines() || !m_rules->savedHeaderOrSay())
        return;
    openDialog<TdlgRangeInsert>();
}

void TfmPromotionMenu::addStores() {
    if (!m_rules->mayAddStore())
        return;
    TdlgPromotionStore dialog(*m_rules, this);
    dialog.exec();
}

void TfmPromotionMenu::showEvent(QShowEvent *event) {
    TfrmFileMain::showEvent(event);
    // Done after the base class has handled the show event.
    host().setMenuTreeShown(false);
}

void TfmPromotionMenu::closeEvent(QCloseEvent *event) {
    TfrmFileMain::closeEvent(event);
    // If the base class leaves the close ignored, the window stays open and the menu tree stays
    // hidden.
    if (event->isAccepted())
        host().setMenuTreeShown(true);
}
