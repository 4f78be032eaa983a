#pragma once

#include "data/master/CodeList.h"
#include "data/table/BoundSql.h"

#include <QObject>
#include <QSqlDatabase>

class FieldMapper;
class LookupComboBox;
class CodeListModel;

// The pickers that choose one code field from one list of a code-list table: a short one
// listing code, description and other description (code first) and a wide one listing
// description, other description and code (description first); a page may have either or both.
// Whichever drops down fills the shared list afresh, the wide one in description order, the
// short one as stored.
class CodePickers : public QObject {
    Q_OBJECT
public:
    CodePickers(QSqlDatabase db, const QString &tableName, LookupComboBox *shortPicker,
                LookupComboBox *widePicker, QObject *parent);

    void bind(FieldMapper &mapper, const QString &field);
    // Lists only the codes of the condition (a linked user's own), or all again when empty.
    void restrictTo(const BoundSql &condition);

private:
    void attach(LookupComboBox *picker, const QList<int> &columns, int characters,
                CodeList::Order order);
    void fill(CodeList::Order order);

    CodeListModel *m_model;
    FieldMapper *m_mapper = nullptr;
    QString m_field;
    QList<LookupComboBox *> m_pickers;
};
