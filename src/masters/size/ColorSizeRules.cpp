/*
 * Changes the name lists of the template file's current record through its table. Each list is
 * read from its memo field, changed and written back. cleanLists edits and posts on its own when
 * the record was not already in edit; sort and erase put the record into edit, write the field,
 * then post or cancel on the user's answer.
 */
#include "masters/size/ColorSizeRules.h"

#include "columns/MAS_COLORSIZE.h"
#include "core/Messages.h"
#include "data/master/MasterFile.h"
#include "data/table/Table.h"
#include "masters/size/AttributeSizeNames.h"

#include <QCollator>

#include <algorithm>

const QString ColorSizeRules::kSaveQuestion = QStringLiteral("Are You Sure To Save ?");
const QString ColorSizeRules::kClearQuestion = QStringLiteral("Are You Sure To Clear ?");

namespace {

// A record on screen: a stored one, or the first being inserted into an empty table.
bool hasRecord(const Table &table) {
    // An empty table in insert has a record to work on; an empty table not editing has none, and
    // every entry point then does nothing.
    return table.isEditing() || !table.isEmpty();
}

} // namespace

ColorSizeRules::ColorSizeRules(MasterFile &file) : m_file(file) {}

QString ColorSizeRules::nameField(List list) {
    return list == List::Attributes ? MAS_COLORSIZE::M_ROW : MAS_COLORSIZE::M_COLUMN;
}

void ColorSizeRules::cleanLists() {
    Table &table = m_file.table();
    if (!hasRecord(table) || table.isReadOnly())
        return;
    const bool wasEditing = table.isEditing();
    // wasEditing is taken once, before either pass. A record that started outside edit is posted
    // after each change, so a later change edits it again; one already in edit is left for the
    // user's post. If edit fails, that change is skipped.
    const auto store = [&table, wasEditing](const QString &field, const QStringList &names) {
        if (!table.isEditing() && !table.edit())
            return;
        table.setValue(field, AttributeSizeNames::memo(names));
        if (!wasEditing)
            table.post();
    };
    // The length pass covers both lists before the blank pass, and each pass rereads the field
    // because an earlier store may have changed it.
    for (List list : {List::Attributes, List::Sizes}) {
        QStringList names = AttributeSizeNames::lines(table.text(nameField(list)));
        if (AttributeSizeNames::cutLongNames(names, m_file.messages()))
            store(nameField(list), names);
    }
    for (List list : {List::Attributes, List::Sizes}) {
        QStringList names = AttributeSizeNames::lines(table.text(nameField(list)));
        if (AttributeSizeNames::removeBlankLines(names))
            store(nameField(list), names);
    }
}

bool ColorSizeRules::finishAfterQuestion(const QString &question) {
    Table &table = m_file.table();
    // Yes posts and No cancels the record's edit; the post's or cancel's result is returned.
    return m_file.messages().confirm(question) ? table.post() : table.cancel();
}

void ColorSizeRules::sort(List list) {
    Table &table = m_file.table();
    if (!hasRecord(table) || (!table.isEditing() && !table.edit()))
        return;
    QStringList names = AttributeSizeNames::lines(table.text(nameField(list)));
    // Alphabetically as the clerk reads the names: "green" between "Blue" and "red", an accented
    // letter beside its plain one, in the program's language.
    QCollator alphabetical;
    alphabetical.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(names.begin(), names.end(), alphabetical);
    table.setValue(nameField(list), AttributeSizeNames::memo(names));
    finishAfterQuestion(kSaveQuestion);
}

void ColorSizeRules::erase(List list) {
    Table &table = m_file.table();
    if (!hasRecord(table) || (!table.isEditing() && !table.edit()))
        return;
    table.setValue(nameField(list), QString());
    finishAfterQuestion(kClearQuestion);
}
