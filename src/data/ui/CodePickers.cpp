/*
 * Shares one code-list model between up to two combo pickers that show its columns in different
 * orders and widths. Each picker refills the model in its own order just before it drops down.
 * After any refill, the bound field is shown again through the mapper, since the refill loses the
 * selection. The constructor fills once by code so the pickers have rows before any popup.
 */
#include "data/ui/CodePickers.h"

#include "data/ui/CodeListModel.h"
#include "data/ui/FieldMapper.h"
#include "data/ui/LookupComboBox.h"

CodePickers::CodePickers(QSqlDatabase db, const QString &tableName, LookupComboBox *shortPicker,
                         LookupComboBox *widePicker, QObject *parent)
    : QObject(parent), m_model(new CodeListModel(db, tableName, this)) {
    attach(shortPicker,
           {CodeListModel::Code, CodeListModel::Description, CodeListModel::OtherDescription}, 6,
           CodeList::Order::ByCode);
    attach(widePicker,
           {CodeListModel::Description, CodeListModel::OtherDescription, CodeListModel::Code}, 24,
           CodeList::Order::ByDescription);
    fill(CodeList::Order::ByCode);
}

void CodePickers::attach(LookupComboBox *picker, const QList<int> &columns, int characters,
                         CodeList::Order order) {
    // A page may lack either picker; a null one is skipped, so binding and refills reach only
    // those given.
    if (!picker)
        return;
    picker->setModel(m_model);
    picker->setListColumns(columns);
    picker->setMinimumContentsLength(characters);
    // order is captured by value, so each picker keeps its own order for every later popup.
    connect(picker, &LookupComboBox::aboutToShowPopup, this, [this, order] { fill(order); });
    m_pickers.append(picker);
}

void CodePickers::bind(FieldMapper &mapper, const QString &field) {
    m_mapper = &mapper;
    m_field = field;
    // Each attached picker is bound to the same field through the Code column.
    for (LookupComboBox *picker : m_pickers)
        mapper.bindChoice(picker, field, CodeListModel::Code);
}

void CodePickers::restrictTo(const BoundSql &condition) {
    m_model->setCondition(condition);
    // A condition only takes effect at a fill, so refill now rather than at the next popup.
    fill(CodeList::Order::ByCode);
}

void CodePickers::fill(CodeList::Order order) {
    m_model->fill(order);
    // Refilling loses the choice the pickers showed; show the field's code again.
    if (m_mapper)
        m_mapper->refreshField(m_field);
}
