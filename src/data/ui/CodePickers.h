#pragma once

#include "data/master/CodeList.h"

#include <QObject>
#include <QSqlDatabase>

class FieldMapper;
class LookupComboBox;
class CodeListModel;
class QWidget;

// Two pickers that choose the same code field from one list of a code-list table: a short
// one listing code, description and other description (code first) and a wide one listing
// description, other description and code (description first). Whichever drops down fills the
// shared list afresh, the wide one in description order, the short one as stored.
class CodePickers : public QObject {
    Q_OBJECT
public:
    CodePickers(QSqlDatabase db, const QString &tableName, QWidget *parent);

    LookupComboBox *shortPicker() const { return m_short; }
    LookupComboBox *widePicker() const { return m_wide; }
    void bind(FieldMapper &mapper, const QString &field);
    void setEnabled(bool enabled);

private:
    void fill(CodeList::Order order);

    CodeListModel *m_model;
    LookupComboBox *m_short;
    LookupComboBox *m_wide;
    FieldMapper *m_mapper = nullptr;
    QString m_field;
};
