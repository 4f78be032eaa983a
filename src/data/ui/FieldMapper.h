#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;
class Table;

// Binds the widgets of an edit page to the fields of a table. A widget shows its field's value
// whenever the record, its state or the field changes. The first keystroke puts the record into
// edit (or appends one to an empty table) as a data-aware control does, but typed text reaches
// the field only when the user leaves the widget or presses Enter, or when the record is posted
// before that: a rule on the field sees "0.5", never the "0" on the way to it. A pick from a
// list or a tick is written at once. A value the table refuses is taken back. In a read-only
// table the widgets cannot be changed. Binding a field the table does not know fails (false)
// and leaves the widget unbound.
class FieldMapper : public QObject {
    Q_OBJECT
public:
    // A line edit's length when nothing limits it.
    static constexpr int kNoLengthLimit = 32767;

    enum class TextCase { AsTyped, Upper };

    explicit FieldMapper(Table &table, QObject *parent = nullptr);

    Table &table() const { return m_table; }

    // Text of a character field, at most as long as the column.
    bool bindText(QLineEdit *edit, const QString &field, TextCase textCase = TextCase::AsTyped);
    // A number shown by its display picture ("#0.00") and typed plainly.
    bool bindNumber(QLineEdit *edit, const QString &field, const QString &picture);
    // A number typed or stepped in a spin box; an empty field shows as the box's minimum.
    bool bindSpin(QDoubleSpinBox *spin, const QString &field);
    // A flag: checked holds checkedValue, unchecked uncheckedValue.
    bool bindFlag(QCheckBox *box, const QString &field, const QString &checkedValue = "T",
                  const QString &uncheckedValue = "F");
    // A choice among the rows of the combo's model; the field holds the text of keyColumn.
    bool bindChoice(QComboBox *combo, const QString &field, int keyColumn = 0);
    bool bindDate(QDateEdit *edit, const QString &field);
    // A date with its time of day; a box that shows no date is a time of day (bindTime).
    bool bindDateTime(QDateTimeEdit *edit, const QString &field);
    // A time of day kept in a date-time column on a fixed day (timeOfDay). An empty field shows
    // an empty box, midnight "00:00".
    bool bindTime(QDateTimeEdit *edit, const QString &field);
    // A picture stored in a blob, shown scaled into the label.
    bool bindPicture(QLabel *label, const QString &field);
    // Lines of a text memo; typed text is written when the user leaves the box.
    bool bindMemo(QPlainTextEdit *edit, const QString &field);

    // Writes what is typed but not yet written; false when the table refused some of it (the
    // widget then shows the table's value again).
    bool commit();

    // The first widget bound to the field, null when none; all of them.
    QWidget *widgetFor(const QString &field) const;
    QList<QWidget *> widgetsFor(const QString &field) const;
    // Shows the table's values again, in every widget or in those of one field.
    void refresh();
    void refreshField(const QString &field);

signals:
    // The user left the widget of a field.
    void fieldLeft(const QString &field);
    // Typed text the field cannot hold ("abc", "nan" in a number): the table's reason, for the
    // window to show; the widget shows the stored value again.
    void valueRefused(const QString &reason);

private:
    enum class Kind { Text, Number, Spin, Flag, Choice, Date, DateTime, Time, Picture, Memo };
    struct Binding {
        QPointer<QWidget> widget;
        QString field;
        Kind kind;
        QString picture; // number picture
        QString checked; // flag values
        QString unchecked;
        int keyColumn = 0;
        bool pending = false; // typed, not yet written
        int typedLength = 0;  // a number box's limit of what is typed; 0 for none
    };

    bool add(const Binding &binding);
    void show(const Binding &binding) const;
    QVariant typedValue(const Binding &binding, bool *ok) const;
    void startTyping(QWidget *widget);
    bool commit(Binding &binding);
    void leave(QWidget *widget);
    void write(const Binding &binding, const QVariant &value);
    bool startEditing();
    void applyReadOnly(const Binding &binding) const;
    Binding *bindingOf(const QWidget *widget);
    bool eventFilter(QObject *watched, QEvent *event) override;

    Table &m_table;
    QList<Binding> m_bindings;
    // The widget whose focus went to another window, until focus comes back somewhere.
    QPointer<QWidget> m_focusAway;
};
