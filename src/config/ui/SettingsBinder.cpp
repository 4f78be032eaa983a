/*
 * Connects widgets that carry a "setting" dynamic property to setting rows, pushes a hash of
 * values into them and reads a hash back out. bind walks a page once and records each tagged
 * widget under its key in m_widgets. show sends each key's value through showValue, which picks
 * the write by widget class, and values reads every recorded widget back through valueOf. bind
 * must run before show or values, because both only walk widgets it has already recorded.
 */
#include "config/ui/SettingsBinder.h"

#include "config/SettingRows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

namespace {

// Name of the dynamic property that holds a widget's setting key; a widget without it, or with it
// empty, is never bound.
const char *const kSettingProperty = "setting";

// Only direct children count, so a radio button nested deeper inside the group does not shift the
// indices the choice value is measured against.
QList<QRadioButton *> radioButtons(QWidget *group) {
    return group->findChildren<QRadioButton *>(QString(), Qt::FindDirectChildrenOnly);
}

void showValue(QWidget *widget, const SettingRow &row, const QVariant &value) {
    if (auto *box = qobject_cast<QCheckBox *>(widget)) {
        box->setChecked(value.toBool());
    } else if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
        edit->setText(value.toString());
    } else if (auto *spin = qobject_cast<QSpinBox *>(widget)) {
        // The value arrives as text and is trimmed before conversion, so " 12" shows 12 and
        // non-numeric text converts to 0, which setValue then clamps to the box's range.
        spin->setValue(value.toString().trimmed().toInt());
    } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
        if (row.form == SettingForm::Choice) {
            // Choice rows store the entry's position, so a value of 2 selects the third entry.
            combo->setCurrentIndex(value.toInt());
        } else {
            // A code the list does not hold stays shown, so an untouched window keeps it.
            int index = combo->findText(value.toString());
            // Example: a stored code "X9" not found gives -1, so "X9" is appended as the last
            // entry and selected.
            if (index < 0) {
                combo->addItem(value.toString());
                index = combo->count() - 1;
            }
            combo->setCurrentIndex(index);
        }
    } else if (qobject_cast<QGroupBox *>(widget)) {
        const QList<QRadioButton *> buttons = radioButtons(widget);
        const int index = value.toInt();
        for (int i = 0; i < buttons.size(); ++i) {
            // With auto-exclusivity off every button can be unchecked, so an index outside the
            // list (such as -1) leaves none checked; it is turned back on so clicks stay
            // exclusive.
            buttons.at(i)->setAutoExclusive(false);
            buttons.at(i)->setChecked(i == index);
            buttons.at(i)->setAutoExclusive(true);
        }
    }
}

// Mirrors showValue by widget class; the spin box gives back its shown text, prefix and suffix
// included, not its number.
QVariant valueOf(QWidget *widget, const SettingRow &row) {
    if (auto *box = qobject_cast<QCheckBox *>(widget))
        return box->isChecked();
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
        return edit->text();
    if (auto *spin = qobject_cast<QSpinBox *>(widget))
        return spin->text();
    if (auto *combo = qobject_cast<QComboBox *>(widget))
        return row.form == SettingForm::Choice ? QVariant(combo->currentIndex())
                                               : QVariant(combo->currentText());
    // Any other widget is read as a radio group; -1 means no button is checked.
    const QList<QRadioButton *> buttons = radioButtons(widget);
    for (int i = 0; i < buttons.size(); ++i) {
        if (buttons.at(i)->isChecked())
            return i;
    }
    return -1;
}

} // namespace

// The search is recursive, so widgets on nested tabs are found; a repeated key overwrites the
// earlier entry, so the last widget found wins.
void SettingsBinder::bind(QWidget *page) {
    for (QWidget *widget : page->findChildren<QWidget *>()) {
        const QString key = widget->property(kSettingProperty).toString();
        if (key.isEmpty())
            continue;
        if (!settingRow(key)) {
            qWarning("Setting widget %s names an unknown key %s", qPrintable(widget->objectName()),
                     qPrintable(key));
            // Stops debug builds at an unknown key; release builds warn and skip the widget.
            Q_ASSERT(false);
            continue;
        }
        m_widgets.insert(key, widget);
    }
}

// Keys missing from values leave their widgets as they are; settingRow is dereferenced without a
// check because bind only recorded keys that have a row.
void SettingsBinder::show(const QHash<QString, QVariant> &values) {
    for (auto it = m_widgets.cbegin(); it != m_widgets.cend(); ++it) {
        if (values.contains(it.key()))
            showValue(it.value(), *settingRow(it.key()), values.value(it.key()));
    }
}

// Every bound key appears in the result, whether or not its widget was changed.
QHash<QString, QVariant> SettingsBinder::values() const {
    QHash<QString, QVariant> result;
    for (auto it = m_widgets.cbegin(); it != m_widgets.cend(); ++it)
        result.insert(it.key(), valueOf(it.value(), *settingRow(it.key())));
    return result;
}
