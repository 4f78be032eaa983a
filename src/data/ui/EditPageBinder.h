#pragma once

#include <QString>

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
//   QComboBox      the text shown is the value stored; with "codes" ("CS;CR;...") each entry
//                  shows a name and stores the code in the same place of that list; with
//                  "valueColumn" the text of that column of the combo's model
//   QDateEdit      a date;  QTimeEdit  a time of day;  QDateTimeEdit  a date and time;
//   QLabel         a picture kept in a blob;  QPlainTextEdit  the lines of a text memo
// A widget inside a container whose "table" property names another table belongs to that
// table's mapper (a detail panel) and is left alone. A tagged widget of another kind is a
// fault in the form: logged, and an assertion in debug builds.
class EditPageBinder {
public:
    static void bind(FieldMapper &mapper, QWidget *page);
    // Gives a number field of a form the configured picture before the page is bound; an empty
    // one leaves the form's own.
    static void setPicture(QWidget *edit, const QString &picture);
};
