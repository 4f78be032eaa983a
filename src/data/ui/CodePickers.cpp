#include "data/ui/CodePickers.h"

#include "data/ui/CodeListModel.h"
#include "data/ui/FieldMapper.h"
#include "data/ui/LookupComboBox.h"

CodePickers::CodePickers(QSqlDatabase db, const QString &tableName, QWidget *parent)
    : QObject(parent), m_model(new CodeListModel(db, tableName, this)),
      m_short(new LookupComboBox(parent)), m_wide(new LookupComboBox(parent)) {
    m_short->setModel(m_model);
    m_wide->setModel(m_model);
    m_short->setListColumns(
        {CodeListModel::Code, CodeListModel::Description, CodeListModel::OtherDescription});
    m_wide->setListColumns(
        {CodeListModel::Description, CodeListModel::OtherDescription, CodeListModel::Code});
    m_short->setMinimumContentsLength(6);
    m_wide->setMinimumContentsLength(24);
    connect(m_short, &LookupComboBox::aboutToShowPopup, this,
            [this] { fill(CodeList::Order::AsStored); });
    connect(m_wide, &LookupComboBox::aboutToShowPopup, this,
            [this] { fill(CodeList::Order::ByDescription); });
    fill(CodeList::Order::AsStored);
}

void CodePickers::bind(FieldMapper &mapper, const QString &field) {
    m_mapper = &mapper;
    m_field = field;
    mapper.bindChoice(m_short, field, CodeListModel::Code);
    mapper.bindChoice(m_wide, field, CodeListModel::Code);
}

void CodePickers::setEnabled(bool enabled) {
    m_short->setEnabled(enabled);
    m_wide->setEnabled(enabled);
}

void CodePickers::fill(CodeList::Order order) {
    m_model->fill(order);
    // Refilling loses the choice the pickers showed; show the field's code again.
    if (m_mapper)
        m_mapper->refreshField(m_field);
}
