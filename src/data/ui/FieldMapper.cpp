/*
 * Keeps form widgets in step with the current record of a Table. Each bind call stores a Binding
 * (widget, upper-cased field, kind and per-kind settings), installs this object as the widget's
 * event filter and shows the stored value. Typing marks the binding pending and puts the table
 * into edit or insert mode. The typed value is written when the widget is left (editingFinished,
 * or focus loss for a memo) or when the table is about to post, and any refusal vetoes the post.
 * Flags and choices write at once when clicked or picked. Table signals for record, state and
 * field changes re-show the bindings, skipping pending ones.
 */
#include "data/ui/FieldMapper.h"

#include "core/DateTimeFormat.h"
#include "core/NumberFormat.h"
#include "data/table/Table.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QSignalBlocker>

#include <cmath>

// Before a post, every pending widget is committed so typed text that was never left still reaches
// the record; one refusal is enough to refuse the post.
FieldMapper::FieldMapper(Table &table, QObject *parent) : QObject(parent), m_table(table) {
    connect(&table, &Table::aboutToPost, this, [this](bool *refused) {
        if (!commit())
            *refused = true;
    });
    // A move to another record or a change of state (post, cancel, edit) re-shows everything;
    // refresh also drops pending text once editing ends.
    connect(&table, &Table::currentChanged, this, &FieldMapper::refresh);
    connect(&table, &Table::stateChanged, this, &FieldMapper::refresh);
    // A single field's change re-shows that field's widgets and every calculated one.
    connect(&table, &Table::fieldValueChanged, this, &FieldMapper::refreshField);
}

// Fails without storing anything when the table has no such field. Otherwise the widget is
// watched, made read-only to match the table and shows the current value at once.
bool FieldMapper::add(const Binding &binding) {
    if (!m_table.requireField(binding.field, "FieldMapper::bind"))
        return false;
    m_bindings.append(binding);
    binding.widget->installEventFilter(this);
    applyReadOnly(binding);
    show(binding);
    return true;
}

bool FieldMapper::bindText(QLineEdit *edit, const QString &field, TextCase textCase) {
    // A text column with a positive length limits how much can be typed.
    const ColumnDef *column = m_table.definition().column(field.toUpper());
    if (column && column->isText() && column->length > 0)
        edit->setMaxLength(column->length);
    if (!add({edit, field.toUpper(), Kind::Text, {}, {}, {}, 0}))
        return false;
    // Upper-casing keeps the cursor where it was: typing "ab" with the cursor at 2 gives "AB" with
    // the cursor still at 2.
    connect(edit, &QLineEdit::textEdited, this, [this, edit, textCase](const QString &typed) {
        if (textCase == TextCase::Upper && typed != typed.toUpper()) {
            const int cursor = edit->cursorPosition();
            edit->setText(typed.toUpper());
            edit->setCursorPosition(cursor);
        }
        startTyping(edit);
    });
    connect(edit, &QLineEdit::editingFinished, this, [this, edit] { leave(edit); });
    return true;
}

bool FieldMapper::bindNumber(QLineEdit *edit, const QString &field, const QString &picture) {
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The box's length limits what is typed, not what is shown: a stored value shows whole.
    const int typedLength = edit->maxLength() < kNoLengthLimit ? edit->maxLength() : 0;
    edit->setProperty("typedLength", typedLength);
    if (!add({edit, field.toUpper(), Kind::Number, picture, {}, {}, 0, false, typedLength}))
        return false;
    connect(edit, &QLineEdit::textEdited, this, [this, edit] { startTyping(edit); });
    connect(edit, &QLineEdit::editingFinished, this, [this, edit] { leave(edit); });
    return true;
}

bool FieldMapper::bindSpin(QDoubleSpinBox *spin, const QString &field) {
    if (!add({spin, field.toUpper(), Kind::Spin, {}, {}, {}, 0}))
        return false;
    // show() sets the value with signals blocked, so only the user's steps start editing.
    connect(spin, &QDoubleSpinBox::valueChanged, this, [this, spin] { startTyping(spin); });
    connect(spin, &QDoubleSpinBox::editingFinished, this, [this, spin] { leave(spin); });
    return true;
}

bool FieldMapper::bindFlag(QCheckBox *box, const QString &field, const QString &checkedValue,
                           const QString &uncheckedValue) {
    if (!add({box, field.toUpper(), Kind::Flag, {}, checkedValue, uncheckedValue, 0}))
        return false;
    // Written at once on the click, with no pending state; clicked fires only from the user, not
    // from setChecked in show().
    connect(box, &QCheckBox::clicked, this, [this, box](bool checked) {
        const Binding &binding = *bindingOf(box);
        write(binding, checked ? binding.checked : binding.unchecked);
    });
    return true;
}

bool FieldMapper::bindChoice(QComboBox *combo, const QString &field, int keyColumn) {
    if (!add({combo, field.toUpper(), Kind::Choice, {}, {}, {}, keyColumn}))
        return false;
    connect(combo, &QComboBox::activated, this, [this, combo](int row) {
        const Binding &binding = *bindingOf(combo);
        // The key is read from the picked row's key column, so the stored value can differ from
        // the text shown; an empty key writes null.
        const QString key = combo->model()->index(row, binding.keyColumn).data().toString();
        write(binding, key.isEmpty() ? QVariant() : QVariant(key));
    });
    return true;
}

// An empty date shows as the box's minimum, so the minimum is shown as nothing rather than as
// the calendar's first day.
static void showMinimumAsEmpty(QDateTimeEdit *edit) {
    // A single space rather than an empty text, since an empty special text turns the special
    // value off.
    edit->setSpecialValueText(QStringLiteral(" "));
}

bool FieldMapper::bindDate(QDateEdit *edit, const QString &field) {
    showMinimumAsEmpty(edit);
    if (!add({edit, field.toUpper(), Kind::Date, {}, {}, {}, 0}))
        return false;
    connect(edit, &QDateEdit::dateChanged, this, [this, edit] { startTyping(edit); });
    connect(edit, &QDateEdit::editingFinished, this, [this, edit] { leave(edit); });
    return true;
}

// A time box has no time before midnight to stand for empty: its empty is midnight in a box
// marked empty (a blank special text), and a value shown or typed takes the mark away.
static void showTime(QDateTimeEdit *edit, const QVariant &value) {
    edit->setSpecialValueText(value.isNull() ? QStringLiteral(" ") : QString());
    edit->setTime(value.isNull() ? edit->minimumTime() : value.toDateTime().time());
}

static bool showsEmptyTime(const QDateTimeEdit *edit) {
    // Empty only while both marked and at midnight; a marked box stepped to another time is not
    // empty.
    return !edit->specialValueText().isEmpty() && edit->time() == edit->minimumTime();
}

// A key typed into an empty time box starts from midnight, its first part chosen, as into a
// new box.
static void typeIntoEmptyTime(QDateTimeEdit *edit, const QKeyEvent &key) {
    // Only printable keys clear the mark; arrows, Tab and other control keys leave the box empty.
    if (!showsEmptyTime(edit) || key.text().isEmpty() || !key.text().at(0).isPrint())
        return;
    edit->setSpecialValueText(QString());
    // sectionAt(0) is the first section shown, so typing begins there.
    edit->setSelectedSection(edit->sectionAt(0));
}

bool FieldMapper::bindDateTime(QDateTimeEdit *edit, const QString &field) {
    // A date-time box that shows no date part is handled as a time of day.
    if (!(edit->displayedSections() & QDateTimeEdit::DateSections_Mask))
        return bindTime(edit, field);
    showMinimumAsEmpty(edit);
    if (!add({edit, field.toUpper(), Kind::DateTime, {}, {}, {}, 0}))
        return false;
    connect(edit, &QDateTimeEdit::dateTimeChanged, this, [this, edit] { startTyping(edit); });
    connect(edit, &QDateTimeEdit::editingFinished, this, [this, edit] { leave(edit); });
    return true;
}

bool FieldMapper::bindTime(QDateTimeEdit *edit, const QString &field) {
    if (!add({edit, field.toUpper(), Kind::Time, {}, {}, {}, 0}))
        return false;
    connect(edit, &QDateTimeEdit::timeChanged, this, [this, edit] {
        // If the box is no longer marked and at midnight, the mark is dropped, so stepping back to
        // midnight later shows midnight rather than empty.
        if (!showsEmptyTime(edit))
            edit->setSpecialValueText(QString()); // stepped off the empty midnight
        startTyping(edit);
    });
    connect(edit, &QDateTimeEdit::editingFinished, this, [this, edit] { leave(edit); });
    return true;
}

bool FieldMapper::bindPicture(QLabel *label, const QString &field) {
    label->setAlignment(Qt::AlignCenter);
    // A picture has no typing signals and is never written from the widget; typedValue reports it
    // as not typed.
    return add({label, field.toUpper(), Kind::Picture, {}, {}, {}, 0});
}

bool FieldMapper::bindMemo(QPlainTextEdit *edit, const QString &field) {
    if (!add({edit, field.toUpper(), Kind::Memo, {}, {}, {}, 0}))
        return false;
    // The leave of a memo comes from the focus loss in eventFilter.
    connect(edit, &QPlainTextEdit::textChanged, this, [this, edit] { startTyping(edit); });
    return true;
}

// A memo has no "editing finished": leaving the box is. Focus that goes to another window (the
// box a leave-check shows, a drop-down) is no leave, though Qt sends the widget the same focus
// loss and a line edit finishes its editing on it: the check would run again for the same leave.
bool FieldMapper::eventFilter(QObject *watched, QEvent *event) {
    // The filter sees keys before the widget, so an empty time box is unmarked before the typed
    // key lands in it. Focus coming into any watched widget clears m_focusAway, so the next real
    // leave commits again.
    auto *widget = qobject_cast<QWidget *>(watched);
    if (event->type() == QEvent::KeyPress && widget && bindingOf(widget) &&
        bindingOf(widget)->kind == Kind::Time) {
        typeIntoEmptyTime(static_cast<QDateTimeEdit *>(widget), *static_cast<QKeyEvent *>(event));
    } else if (event->type() == QEvent::FocusIn) {
        m_focusAway = nullptr;
    } else if (event->type() == QEvent::FocusOut && widget && bindingOf(widget)) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Focus lost to another window or to a popup is remembered, and leave() ignores that
        // widget until focus comes back.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            m_focusAway = widget;
        else if (qobject_cast<QPlainTextEdit *>(widget))
            leave(widget);
    }
    return QObject::eventFilter(watched, event);
}

// The first widget bound to the field, in bind order, or null when there is none.
QWidget *FieldMapper::widgetFor(const QString &field) const {
    const QList<QWidget *> widgets = widgetsFor(field);
    return widgets.isEmpty() ? nullptr : widgets.first();
}

QList<QWidget *> FieldMapper::widgetsFor(const QString &field) const {
    QList<QWidget *> widgets;
    for (const Binding &binding : m_bindings) {
        // The field is compared upper-cased, so lookups ignore case; bindings whose widget has
        // been deleted are skipped.
        if (binding.field == field.toUpper() && binding.widget)
            widgets.append(binding.widget);
    }
    return widgets;
}

// Linear search returning a pointer into m_bindings; callers look the binding up again after calls
// that run table code rather than keep the pointer.
FieldMapper::Binding *FieldMapper::bindingOf(const QWidget *widget) {
    for (Binding &binding : m_bindings) {
        if (binding.widget == widget)
            return &binding;
    }
    return nullptr;
}

void FieldMapper::refresh() {
    // Typed text waits only while the record is being edited: a post or a cancel ends it.
    const bool editing = m_table.isEditing();
    for (Binding &binding : m_bindings) {
        // Outside editing, pending is cleared so each widget shows the stored value, which
        // discards text typed before a cancel.
        if (!editing)
            binding.pending = false;
        show(binding);
    }
}

// A calculated field may follow any field, so it is shown afresh with each change.
void FieldMapper::refreshField(const QString &field) {
    for (const Binding &binding : m_bindings) {
        // Bindings of the changed field are re-shown, and so are those whose field the table has a
        // calculation for.
        if (binding.field == field.toUpper() || m_table.calculation(binding.field))
            show(binding);
    }
}

// Line edits and memos become read-only but stay enabled; other kinds are disabled, except
// pictures, which are never disabled here.
void FieldMapper::applyReadOnly(const Binding &binding) const {
    const bool readOnly = m_table.isReadOnly();
    if (auto *edit = qobject_cast<QLineEdit *>(binding.widget))
        edit->setReadOnly(readOnly);
    else if (auto *memo = qobject_cast<QPlainTextEdit *>(binding.widget))
        memo->setReadOnly(readOnly);
    else if (binding.kind != Kind::Picture && readOnly)
        binding.widget->setEnabled(false);
}

void FieldMapper::show(const Binding &binding) const {
    // A widget holding typed text keeps it until it is written.
    if (!binding.widget || binding.pending)
        return;
    const QVariant value = m_table.value(binding.field);
    // Signals are blocked so that setting values does not reach the change handlers above, which
    // would start typing and mark the binding pending.
    const QSignalBlocker blocker(binding.widget);
    switch (binding.kind) {
    case Kind::Text:
        static_cast<QLineEdit *>(binding.widget.data())->setText(value.toString());
        break;
    case Kind::Number: {
        auto *edit = static_cast<QLineEdit *>(binding.widget.data());
        const QString text =
            value.isNull() ? QString() : formatNumber(value.toDouble(), binding.picture);
        // Typing stays within the limit, or within the longer value shown.
        if (binding.typedLength > 0)
            edit->setMaxLength(qMax(binding.typedLength, int(text.size())));
        edit->setText(text);
        break;
    }
    case Kind::Spin: {
        auto *spin = static_cast<QDoubleSpinBox *>(binding.widget.data());
        // Null shows the spin box's minimum, and typedValue later reads that minimum back as a
        // value, not as null.
        spin->setValue(value.isNull() ? spin->minimum() : value.toDouble());
        break;
    }
    case Kind::Flag:
        static_cast<QCheckBox *>(binding.widget.data())
            ->setChecked(value.toString() == binding.checked);
        break;
    case Kind::Choice: {
        auto *combo = static_cast<QComboBox *>(binding.widget.data());
        int found = -1;
        // Null matches no row, so the combo shows no selection (index -1).
        for (int row = 0; row < combo->count() && found < 0 && !value.isNull(); ++row) {
            if (combo->model()->index(row, binding.keyColumn).data().toString() == value.toString())
                found = row;
        }
        combo->setCurrentIndex(found);
        // A code missing from the list (a dangling one) is still shown where text can be.
        if (found < 0 && combo->isEditable() && binding.keyColumn == combo->modelColumn())
            combo->setEditText(value.toString());
        break;
    }
    case Kind::Date: {
        auto *edit = static_cast<QDateEdit *>(binding.widget.data());
        // Null shows the minimum date, which the blank special text renders as nothing; typedValue
        // turns the minimum back into null.
        edit->setDate(value.isNull() ? edit->minimumDate() : value.toDateTime().date());
        break;
    }
    case Kind::DateTime: {
        auto *edit = static_cast<QDateTimeEdit *>(binding.widget.data());
        edit->setDateTime(value.isNull() ? edit->minimumDateTime() : value.toDateTime());
        break;
    }
    case Kind::Time:
        showTime(static_cast<QDateTimeEdit *>(binding.widget.data()), value);
        break;
    case Kind::Memo:
        static_cast<QPlainTextEdit *>(binding.widget.data())->setPlainText(value.toString());
        break;
    case Kind::Picture: {
        auto *label = static_cast<QLabel *>(binding.widget.data());
        QPixmap picture;
        // Larger pictures are scaled down to the label's contents, keeping their proportions;
        // smaller ones show at their own size, and data that does not load clears the label.
        const QSize room = label->contentsRect().size();
        if (!value.isNull() && picture.loadFromData(value.toByteArray()))
            label->setPixmap(
                picture.width() > room.width() || picture.height() > room.height()
                    ? picture.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                    : picture);
        else
            label->clear();
        break;
    }
    }
}

// --- typing ---------------------------------------------------------------------------------

void FieldMapper::startTyping(QWidget *widget) {
    // A binding already pending is left as it is, so each key does not re-enter editing.
    Binding *binding = bindingOf(widget);
    if (!binding || binding->pending)
        return;
    // Marked first, so the refresh that entering edit brings leaves the typed text alone.
    binding->pending = true;
    // Entering edit or insert mode emits state changes that refresh every binding; because pending
    // is already set, the typed text survives. If the table refuses, pending is cleared and the
    // stored value is shown again, undoing the keystroke.
    if (startEditing())
        return;
    // The binding is looked up again instead of keeping the pointer across the table call.
    binding = bindingOf(widget);
    binding->pending = false;
    show(*binding);
}

void FieldMapper::leave(QWidget *widget) {
    Binding *binding = bindingOf(widget);
    // A leave from a widget whose focus went to another window or a popup is ignored.
    if (!binding || widget == m_focusAway)
        return;
    // The field is copied before commit, which runs table code and can re-show widgets.
    const QString field = binding->field;
    commit(*binding);
    // Emitted even when nothing was pending or the value was refused.
    emit fieldLeft(field);
}

QVariant FieldMapper::typedValue(const Binding &binding, bool *ok) const {
    *ok = true;
    switch (binding.kind) {
    case Kind::Text: {
        const QString text = static_cast<QLineEdit *>(binding.widget.data())->text();
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    case Kind::Number: {
        // Commas are removed and the text is read in the C locale: "1,234.50" gives 1234.5, while
        // "12x" fails.
        const QString text =
            static_cast<QLineEdit *>(binding.widget.data())->text().remove(u',').trimmed();
        if (text.isEmpty())
            return {};
        const double value = QLocale::c().toDouble(text, ok);
        return *ok ? QVariant(value) : QVariant();
    }
    case Kind::Memo: {
        const QString text = static_cast<QPlainTextEdit *>(binding.widget.data())->toPlainText();
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    case Kind::Date: {
        const auto *edit = static_cast<QDateEdit *>(binding.widget.data());
        // A date is stored as that day at midnight.
        return edit->date() == edit->minimumDate() ? QVariant()
                                                   : QVariant(QDateTime(edit->date(), QTime(0, 0)));
    }
    case Kind::DateTime: {
        const auto *edit = static_cast<QDateTimeEdit *>(binding.widget.data());
        return edit->dateTime() == edit->minimumDateTime() ? QVariant()
                                                           : QVariant(edit->dateTime());
    }
    case Kind::Spin:
        return static_cast<QDoubleSpinBox *>(binding.widget.data())->value();
    case Kind::Time: {
        const auto *edit = static_cast<QDateTimeEdit *>(binding.widget.data());
        return showsEmptyTime(edit) ? QVariant() : QVariant(timeOfDay(edit->time()));
    }
    case Kind::Flag:
    case Kind::Choice:
    case Kind::Picture:
        break;
    }
    *ok = false; // written when picked, never typed
    return {};
}

// Every binding is committed even after a refusal, so all pending text is tried and re-shown; the
// result is false if any one was refused.
bool FieldMapper::commit() {
    bool accepted = true;
    for (qsizetype i = 0; i < m_bindings.size(); ++i)
        accepted = commit(m_bindings[i]) && accepted;
    return accepted;
}

bool FieldMapper::commit(Binding &binding) {
    // Nothing typed counts as accepted.
    if (!binding.pending || !binding.widget)
        return true;
    // Cleared before writing, so the show below and any refresh set off by setValue display the
    // table's value.
    binding.pending = false;
    bool ok = false;
    QVariant value = typedValue(binding, &ok);
    // Text that is no finite number goes to the table as typed: the table refuses it and says why.
    const bool noFiniteNumber = binding.kind == Kind::Number &&
                                (!ok || (value.isValid() && !std::isfinite(value.toDouble())));
    if (noFiniteNumber) {
        value = static_cast<QLineEdit *>(binding.widget.data())->text();
        ok = true;
    }
    // The binding is found again through its widget after setValue, instead of reusing the
    // reference taken before the table ran.
    const QPointer<QWidget> widget = binding.widget;
    const bool editing = m_table.isEditing();
    // Nothing is written while the table is not in edit mode, and the result is then false.
    const bool accepted = ok && editing && m_table.setValue(binding.field, value);
    // Only refusals of text that is not a finite number are reported through valueRefused.
    if (noFiniteNumber && editing && !accepted)
        emit valueRefused(m_table.lastErrorText());
    // Shown as stored (a number by its picture again), or as before when refused.
    if (const Binding *written = bindingOf(widget))
        show(*written);
    return accepted;
}

bool FieldMapper::startEditing() {
    // True at once if already editing; otherwise an empty table inserts a record and a non-empty
    // one edits the current record.
    return m_table.isEditing() || (m_table.isEmpty() ? m_table.insert() : m_table.edit());
}

// Used by flags and choices, which write at once without a pending state.
void FieldMapper::write(const Binding &binding, const QVariant &value) {
    const QString field = binding.field;
    // A refusal re-shows the field, so the check box or combo returns to the stored value.
    if (!startEditing() || !m_table.setValue(field, value))
        refreshField(field); // refused: the widget shows the table's value again
}
