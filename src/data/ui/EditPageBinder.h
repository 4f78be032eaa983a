#pragma once

class FieldMapper;
class QWidget;

// Binds an edit page described in a Qt Designer form: every widget under the page whose
// dynamic property "field" names a column is bound to it through the mapper, by its kind:
//   QLineEdit      text; with "picture" ("#0.00") a number; "textCase" "upper" upper-cases;
//                  "characters" sizes it to that many characters
//   QDoubleSpinBox a number stepped by the box's own step
//   QCheckBox      a flag, "checkedValue"/"uncheckedValue" (default "T"/"F")
//   LookupComboBox with "codeList" (a code-list table): a picker listing code first, or
//                  description first with "listing" "wide"; the pickers of one field share a list
//   QComboBox      the text shown is the value stored, or with "valueColumn" the text of that
//                  column of the combo's model (a list of display texts and stored codes)
//   QDateEdit      a date;  QDateTimeEdit  a date and time;  QLabel  a picture kept in a blob
// A widget inside a container whose "table" property names another table belongs to that
// table's mapper (a detail panel) and is left alone. A tagged widget of another kind is a
// fault in the form: logged, and an assertion in debug builds.
class EditPageBinder {
public:
    static void bind(FieldMapper &mapper, QWidget *page);
};
