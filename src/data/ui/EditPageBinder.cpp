/*
 * Walks every widget under a form page and hands each widget tagged with a field to a FieldMapper
 * bind call chosen by its Qt class and its dynamic properties. Widgets tagged for another table
 * are skipped. Code-list pickers are not bound as they are met: PickerPairs collects them by
 * field, so the narrow and wide picker of one field share one CodePickers, built after the walk in
 * first-seen order. Untagged line edits are still sized by their "characters" property, and the
 * page's grids are given a stretch before anything is bound.
 */
#include "data/ui/EditPageBinder.h"

#include "data/table/Table.h"
#include "data/ui/CodePickers.h"
#include "data/ui/FieldMapper.h"
#include "data/ui/LookupComboBox.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QStringList>
#include <QTimeEdit>
#include <QtDebug>

namespace {

// Name of the dynamic property that names the bound column.
const char *const kField = "field";

// An empty string when the property is unset.
QString property(const QWidget *widget, const char *name) {
    return widget->property(name).toString();
}

// The table a widget's nearest "table" property names, up to the page; empty for the page's.
QString tableOf(const QWidget *widget, const QWidget *page) {
    // Starts at the widget itself and stops before the page; the page's own "table" is read only
    // after the loop.
    for (const QWidget *place = widget; place && place != page; place = place->parentWidget()) {
        const QString table = property(place, "table");
        if (!table.isEmpty())
            return table.toUpper();
    }
    return property(page, "table").toUpper();
}

// Compared without case, so "Upper" and "UPPER" both match.
bool propertyIs(const QWidget *widget, const char *name, QLatin1String value) {
    return property(widget, name).compare(value, Qt::CaseInsensitive) == 0;
}

QString propertyOr(const QWidget *widget, const char *name, const QString &otherwise) {
    const QString value = property(widget, name);
    return value.isEmpty() ? otherwise : value;
}

// The pickers over one field: the narrow one, the wide one, or both sharing one list.
struct PickerPair {
    QString codeList;
    LookupComboBox *shortPicker = nullptr;
    LookupComboBox *widePicker = nullptr;
};

class PickerPairs {
public:
    // Claims the widget only if it is a LookupComboBox with a "codeList"; anything else, including
    // such a picker without a code list, falls through to bindByKind.
    bool take(QWidget *widget, const QString &field) {
        auto *picker = qobject_cast<LookupComboBox *>(widget);
        if (!picker || property(picker, "codeList").isEmpty())
            return false;
        // The field is recorded once, when first seen, because QHash iteration order is arbitrary.
        if (!m_pairs.contains(field))
            m_fields.append(field);
        // A second picker of the same width over one field replaces the first in its slot, and the
        // later code list wins.
        PickerPair &pair = m_pairs[field];
        pair.codeList = property(picker, "codeList");
        (propertyIs(picker, "listing", QLatin1String("wide")) ? pair.widePicker
                                                              : pair.shortPicker) = picker;
        return true;
    }

    void bind(FieldMapper &mapper, QWidget *page) const {
        for (const QString &field : m_fields) { // in the form's order
            const PickerPair &pair = m_pairs.value(field);
            // Parented to the page, so the page owns each CodePickers.
            auto *pickers = new CodePickers(mapper.table().database(), pair.codeList,
                                            pair.shortPicker, pair.widePicker, page);
            pickers->bind(mapper, field);
        }
    }

private:
    QStringList m_fields;
    QHash<QString, PickerPair> m_pairs;
};

// The width of a character of the box: a code (typed upper case) is capitals and digits, wider
// than the font's average character.
int characterWidth(const QLineEdit &edit, bool code) {
    if (!code)
        return edit.fontMetrics().averageCharWidth();
    static const QString capitalsAndDigits = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    const int all = edit.fontMetrics().horizontalAdvance(capitalsAndDigits);
    return (all + int(capitalsAndDigits.size()) - 1) / int(capitalsAndDigits.size());
}

// A box with `characters` takes that many, bound to a field or showing a looked-up value.
void sizeByCharacters(QLineEdit &edit) {
    // toInt gives 0 for an unset property, which leaves the width alone.
    const int characters = edit.property("characters").toInt();
    // Room for two extra characters plus 8 pixels: 6 characters 7 pixels wide give 7 × 8 + 8 = 64
    // pixels.
    if (characters > 0)
        edit.setFixedWidth(
            characterWidth(edit, propertyIs(&edit, "textCase", QLatin1String("upper"))) *
                (characters + 2) +
            8);
}

// A "picture" makes the box a number field, and its "textCase" then has no effect on binding.
void bindLineEdit(FieldMapper &mapper, QLineEdit *edit, const QString &field) {
    const bool code = propertyIs(edit, "textCase", QLatin1String("upper"));
    sizeByCharacters(*edit);
    const QString picture = property(edit, "picture");
    if (!picture.isEmpty())
        mapper.bindNumber(edit, field, picture);
    else
        mapper.bindText(edit, field,
                        code ? FieldMapper::TextCase::Upper : FieldMapper::TextCase::AsTyped);
}

// A list of names whose "codes" property gives, in the same order, the code each one stores.
void bindNamedChoice(FieldMapper &mapper, QComboBox *combo, const QString &field) {
    const QStringList codes = property(combo, "codes").split(u';');
    auto *items = qobject_cast<QStandardItemModel *>(combo->model());
    // In a debug build a mismatch asserts; otherwise only rows present in both lists get a code,
    // and a row without one writes an empty value when picked.
    Q_ASSERT_X(items && codes.size() == combo->count(), "EditPageBinder::bind",
               "a list whose codes do not match its names");
    for (int row = 0; items && row < combo->count() && row < codes.size(); ++row)
        items->setItem(row, 1, new QStandardItem(codes.at(row)));
    mapper.bindChoice(combo, field, 1);
}

// Returns false for a kind it cannot bind. QDateEdit and QTimeEdit are tested before their base
// class QDateTimeEdit, and a combo with "codes" is tested before the plain combo branch.
bool bindByKind(FieldMapper &mapper, QWidget *widget, const QString &field) {
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
        bindLineEdit(mapper, edit, field);
    else if (auto *spin = qobject_cast<QDoubleSpinBox *>(widget))
        mapper.bindSpin(spin, field);
    else if (auto *box = qobject_cast<QCheckBox *>(widget))
        mapper.bindFlag(box, field, propertyOr(box, "checkedValue", QStringLiteral("T")),
                        propertyOr(box, "uncheckedValue", QStringLiteral("F")));
    else if (auto *combo = qobject_cast<QComboBox *>(widget);
             combo && combo->property("codes").isValid())
        bindNamedChoice(mapper, combo, field);
    else if (auto *combo = qobject_cast<QComboBox *>(widget))
        mapper.bindChoice(combo, field,
                          propertyOr(combo, "valueColumn", QStringLiteral("0")).toInt());
    else if (auto *date = qobject_cast<QDateEdit *>(widget))
        mapper.bindDate(date, field);
    else if (auto *time = qobject_cast<QTimeEdit *>(widget))
        mapper.bindTime(time, field);
    else if (auto *dateTime = qobject_cast<QDateTimeEdit *>(widget))
        mapper.bindDateTime(dateTime, field);
    else if (auto *label = qobject_cast<QLabel *>(widget))
        mapper.bindPicture(label, field);
    else if (auto *memo = qobject_cast<QPlainTextEdit *>(widget))
        mapper.bindMemo(memo, field);
    else
        return false;
    return true;
}

} // namespace

// An empty picture leaves the form's own "picture" property as it was.
void EditPageBinder::setPicture(QWidget *edit, const QString &picture) {
    if (!picture.isEmpty())
        edit->setProperty("picture", picture);
}

// A form's labels stand beside their boxes: a grid whose form gives no column a stretch leaves
// its spare width after the last column, not spread between labels and boxes.
static void keepLabelsBesideBoxes(QWidget *page) {
    // Covers every grid under the page, nested ones too; a grid whose form already stretches some
    // column is left as designed, and a one-column grid is left alone.
    for (QGridLayout *grid : page->findChildren<QGridLayout *>()) {
        bool stretched = false;
        for (int column = 0; column < grid->columnCount() && !stretched; ++column)
            stretched = grid->columnStretch(column) > 0;
        if (!stretched && grid->columnCount() > 1)
            grid->setColumnStretch(grid->columnCount() - 1, 1);
    }
}

void EditPageBinder::bind(FieldMapper &mapper, QWidget *page) {
    keepLabelsBesideBoxes(page);
    // Upper-cased to match tableOf, so table names compare without case.
    const QString ownTable = mapper.table().definition().name.toUpper();
    PickerPairs pickers;
    const QList<QWidget *> widgets = page->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        const QString field = property(widget, kField);
        // An untagged line edit may still show a looked-up value, so it is sized all the same.
        if (field.isEmpty()) {
            if (auto *edit = qobject_cast<QLineEdit *>(widget))
                sizeByCharacters(*edit);
            continue;
        }
        const QString table = tableOf(widget, page);
        // An empty name (none up to the page) counts as the mapper's own table.
        if (!table.isEmpty() && table != ownTable)
            continue; // a detail panel's
        // Pickers are offered first, so a LookupComboBox with a code list is never bound as a
        // plain combo.
        if (pickers.take(widget, field) || bindByKind(mapper, widget, field))
            continue;
        // Reached only for a tagged widget that neither pickers nor bindByKind took.
        qCritical("Edit page: %s (%s) has the field %s but no binding for its kind",
                  qPrintable(widget->objectName()), widget->metaObject()->className(),
                  qPrintable(field));
        Q_ASSERT_X(false, "EditPageBinder::bind", "a field on a widget of an unbound kind");
    }
    // Bound after the walk, so each field's pair is complete before its CodePickers is made.
    pickers.bind(mapper, page);
}
