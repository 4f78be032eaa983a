/*
 * Manages the attribute-and-size matrix of the item that is current in the stock module. create
 * stamps that item with a template code and -1 row and column, inserts a layout row holding the
 * template's four memos, then generates the children. addAttribute and addSize append one name to
 * the layout's row or column memo and generate again, so only the new cells are filled. generate
 * reads a snapshot of the parent by its link id and hands it to ChildGeneration. It then moves the
 * items table back to the parent and refreshes the second items table. The SqlRunner is owned here
 * and lent out through sql().
 */
#include "stock/variants/AttributeSizeMatrix.h"

#include "columns/MAS_STOCK.h"
#include "columns/MAS_STOCK_CS.h"
#include "core/Messages.h"
#include "data/DatabaseConnection.h"
#include "data/SqlRunner.h"
#include "data/table/Table.h"
#include "masters/size/AttributeSizeNames.h"
#include "stock/TdmStock.h"
#include "stock/variants/ChildGeneration.h"
#include "stock/variants/ParentSnapshot.h"

const QString AttributeSizeMatrix::kWindowCaption = QStringLiteral("Stock->Attribute & Size");
const QString AttributeSizeMatrix::kConfirmCreate = QStringLiteral("Confirm To Create ?");
const QString AttributeSizeMatrix::kNotAttributeSize =
    QStringLiteral("Not A Attribute And Size Item !\r\nDefine Attribute and Size item denied.");
const QString AttributeSizeMatrix::kAlreadyAssigned =
    QStringLiteral("Attribute And Size Assigned !\r\nAttribute and Size cannot re-assigned.");
const QString AttributeSizeMatrix::kIncomplete = QStringLiteral(
    "Attribute And Size Incomplete !\r\nThe creation was stopped with %1 of %2 child items "
    "made.\r\nAdd an attribute or a size to make the missing ones.");
const QString AttributeSizeMatrix::kBlank =
    QStringLiteral("Attribute And Size Blank !\r\nYou should assign the Attribute and Size first.");

// The SqlRunner works on the module's own database and reports through the same Messages as this
// class.
AttributeSizeMatrix::AttributeSizeMatrix(TdmStock &module, Messages &messages,
                                         const VariantSettings &settings)
    : m_module(module), m_messages(messages), m_settings(settings),
      m_sql(std::make_unique<SqlRunner>(module.connection().database(), messages)) {}

// Defined here rather than in the header, so that the unique_ptr can delete SqlRunner, which the
// header only forward-declares.
AttributeSizeMatrix::~AttributeSizeMatrix() = default;

QString AttributeSizeMatrix::parentPluCode() const {
    return m_module.items().text(MAS_STOCK::M_PLUCODE);
}

// Both parts must hold: the item carries a template code in M_CS, and the layouts table has a row
// to read the memos from.
bool AttributeSizeMatrix::hasLayout() const {
    return !m_module.items().text(MAS_STOCK::M_CS).trimmed().isEmpty() &&
           !m_module.layouts().isEmpty();
}

// fromMemos takes the memos in the order row names, row codes, column names, column codes. With no
// layout, a default MatrixLayout comes back instead.
MatrixLayout AttributeSizeMatrix::layout() const {
    const Table &layouts = m_module.layouts();
    if (!hasLayout())
        return {};
    return MatrixLayout::fromMemos(
        layouts.text(MAS_STOCK_CS::M_ROW), layouts.text(MAS_STOCK_CS::M_COLOR_CODE),
        layouts.text(MAS_STOCK_CS::M_COLUMN), layouts.text(MAS_STOCK_CS::M_SIZE_CODE));
}

// The parent is the row with this PLU code whose row and column are both -1, as create writes
// them. Its children carry 1-based cells, so the same PLU code alone would not single the parent
// out.
bool AttributeSizeMatrix::locateParent(const QString &pluCode) {
    return m_module.items().locate({MAS_STOCK::M_PLUCODE, MAS_STOCK::M_CS_ROW, MAS_STOCK::M_CS_COL},
                                   {pluCode, -1, -1});
}

// The PLU code is read before generating, because the current row can move. If the parent snapshot
// cannot be read, the result is false and nothing is reported here. For a 3 by 4 layout stopped
// with 5 children created and 2 already present, the message reads "7 of 12". An empty layout (0
// cells) shows no message.
bool AttributeSizeMatrix::generate(const MatrixLayout &layout, Progress &progress) {
    const QString pluCode = parentPluCode();
    const std::optional<ParentSnapshot> parent =
        ParentSnapshot::read(*m_sql, m_module.items().text(MAS_STOCK::M_PLULINKID));
    if (!parent)
        return false;
    ChildGeneration generation(*m_sql, m_module.settings().pricing, m_settings.barcodeWithoutDash);
    const ChildGeneration::Result result = generation.generate(*parent, layout, progress);
    locateParent(pluCode);
    m_module.secondItems().refresh();
    // Stopped by the user or by a failure (told already): what was made stays, and is said.
    if (!result.finished && result.cells > 0)
        m_messages.information(kIncomplete.arg(result.created + result.skipped).arg(result.cells));
    return result.finished;
}

// The checks run in order: the confirmation, the item's type, no template code yet, and a
// non-empty layout. Only then is anything written: the parent is posted first, then the layout
// row.
bool AttributeSizeMatrix::create(const Template &chosen, Progress &progress) {
    if (!m_messages.confirm(kConfirmCreate))
        return false;
    Table &items = m_module.items();
    // Only items of type "CS" may take a matrix.
    if (items.text(MAS_STOCK::M_TYPE) != u"CS") {
        m_messages.error(kNotAttributeSize, Messages::Button::Cancel);
        return false;
    }
    if (!items.text(MAS_STOCK::M_CS).trimmed().isEmpty()) {
        m_messages.error(kAlreadyAssigned, Messages::Button::Cancel);
        return false;
    }
    const MatrixLayout layout = MatrixLayout::fromMemos(chosen.attributes, chosen.attributeCodes,
                                                        chosen.sizes, chosen.sizeCodes);
    // A template with no attributes or no sizes would give zero cells, so it is refused as blank.
    if (layout.rows() == 0 || layout.columns() == 0) {
        m_messages.error(kBlank, Messages::Button::Cancel);
        return false;
    }
    if (!items.edit())
        return false;
    items.setValue(MAS_STOCK::M_CS, chosen.code);
    // Row and column -1 mark the parent, which is what locateParent searches for.
    items.setValue(MAS_STOCK::M_CS_ROW, -1);
    items.setValue(MAS_STOCK::M_CS_COL, -1);
    // A refused post is cancelled so that the items table is not left in edit mode.
    if (!items.post()) {
        items.cancel();
        return false;
    }
    Table &layouts = m_module.layouts();
    if (!layouts.insert())
        return false;
    // Attribute names go to M_ROW with their codes in M_COLOR_CODE, and size names to M_COLUMN
    // with theirs in M_SIZE_CODE. This is the same pairing layout() reads back.
    const QList<QPair<QString, QString>> values = {
        {MAS_STOCK_CS::M_CS, chosen.code},
        {MAS_STOCK_CS::M_DESC, chosen.description},
        {MAS_STOCK_CS::M_ODESC, chosen.otherDescription},
        {MAS_STOCK_CS::M_ROW, chosen.attributes},
        {MAS_STOCK_CS::M_COLUMN, chosen.sizes},
        {MAS_STOCK_CS::M_COLOR_CODE, chosen.attributeCodes},
        {MAS_STOCK_CS::M_SIZE_CODE, chosen.sizeCodes}};
    for (const auto &[field, value] : values)
        layouts.setValue(field, value);
    if (!layouts.post()) {
        layouts.cancel();
        return false;
    }
    // Generates from the layout built out of the template, without reading the layouts table
    // again.
    return generate(layout, progress);
}

// Appends one name to the memo in `field` and generates again. Existing cells are skipped by
// ChildGeneration, so only the new row's or column's children are made. The name is cut to
// AttributeSizeNames::kMaxLength before it is stored.
bool AttributeSizeMatrix::addName(const QString &field, const QString &name, const QString &refusal,
                                  Progress &progress) {
    if (m_module.items().text(MAS_STOCK::M_CS).trimmed().isEmpty()) {
        m_messages.error(kBlank, Messages::Button::Cancel);
        return false;
    }
    if (name.isEmpty()) {
        m_messages.error(refusal, Messages::Button::Cancel);
        return false;
    }
    Table &layouts = m_module.layouts();
    if (!layouts.edit())
        return false;
    QStringList names = AttributeSizeNames::lines(layouts.text(field));
    names.append(name.left(AttributeSizeNames::kMaxLength));
    layouts.setValue(field, AttributeSizeNames::memo(names));
    if (!layouts.post()) {
        layouts.cancel();
        return false;
    }
    // layout() is read again after the post, so the layout used here already holds the new name.
    return generate(layout(), progress);
}

// Attributes are the layout's rows, kept in the M_ROW memo.
bool AttributeSizeMatrix::addAttribute(const QString &name, Progress &progress) {
    return addName(MAS_STOCK_CS::M_ROW, name,
                   QStringLiteral("Attribute Description Didn't Set !\r\nAttribute entry denied."),
                   progress);
}

// Sizes are the layout's columns, kept in the M_COLUMN memo.
bool AttributeSizeMatrix::addSize(const QString &name, Progress &progress) {
    return addName(MAS_STOCK_CS::M_COLUMN, name,
                   QStringLiteral("Size Description Didn't Set !\r\nSize entry denied."), progress);
}
