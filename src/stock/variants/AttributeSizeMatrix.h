#pragma once

#include "stock/variants/MatrixLayout.h"
#include "stock/variants/VariantSettings.h"

#include <memory>

class Messages;
class Progress;
class SqlRunner;
class TdmStock;

// What the attribute-and-size window does to the parent that is current in the stock module:
// creating its matrix from a template, and adding an attribute or a size later; both generate
// the children that are missing.
class AttributeSizeMatrix {
public:
    static const QString kWindowCaption; // "Stock->Attribute & Size"
    static const QString kConfirmCreate; // "Confirm To Create ?"
    static const QString kNotAttributeSize;
    static const QString kAlreadyAssigned; // "Attribute And Size Assigned !\r\n..."
    static const QString kBlank;           // "Attribute And Size Blank !\r\n..."
    static const QString kIncomplete;      // "%1 of %2" children made before a cancel

    // A template as the window shows it; its memos may have been edited for this item.
    struct Template {
        QString code;
        QString description;
        QString otherDescription;
        QString attributes, attributeCodes, sizes, sizeCodes; // the four memos
    };

    AttributeSizeMatrix(TdmStock &module, Messages &messages, const VariantSettings &settings);
    ~AttributeSizeMatrix();

    // The parent's layout, empty when it has none yet.
    MatrixLayout layout() const;
    bool hasLayout() const;
    QString parentPluCode() const;

    // After the question and the checks: the parent takes the template's code, its layout the
    // template's lists, and the children are generated. False when refused or stopped.
    bool create(const Template &chosen, Progress &progress);
    // Appends a name and generates the new row's or column's children. An empty name is refused.
    bool addAttribute(const QString &name, Progress &progress);
    bool addSize(const QString &name, Progress &progress);

    const VariantSettings &settings() const { return m_settings; }
    SqlRunner &sql() const { return *m_sql; }

    // Moves the stock module back to the parent (from a child, or after generating).
    bool locateParent(const QString &pluCode);

private:
    bool addName(const QString &field, const QString &name, const QString &refusal,
                 Progress &progress);
    bool generate(const MatrixLayout &layout, Progress &progress);

    TdmStock &m_module;
    Messages &m_messages;
    VariantSettings m_settings;
    std::unique_ptr<SqlRunner> m_sql;
};
