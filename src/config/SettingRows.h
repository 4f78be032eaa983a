#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// The keys the configuration window edits: where each lives, its stored form, and what the
// window shows when the file lacks it. Widgets name their row by its key in the dynamic property
// "setting"; nothing else ties a control to its key.
enum class SettingFile { Register, Setup };

enum class SettingForm {
    FlagTF,        // "T"/"F"; ticked when the upper-cased text is "T"
    FlagTFExact,   // "T"/"F"; ticked only when the text is exactly "T"
    FlagTFUnlessF, // "T"/"F"; ticked unless the upper-cased text is "F"
    FlagYN,        // "Y"/"N"; ticked when the upper-cased text is "Y"
    Boolean,       // "1"/"0"; ticked when the text is a non-zero whole number
    Text,          // written as the control holds it
    Choice,        // one of `choices`, shown as its index
};

struct SettingRow {
    SettingFile file;
    QString section;
    QString key;
    SettingForm form;
    // The stored text the window reads when the key is missing: the value the program runs
    // with, so that an untouched window never changes behaviour.
    QString missing;
    QStringList choices = {}; // Choice: the stored codes, in the order of the entries
    int otherChoice = -1;     // Choice: the entry shown for any other text; -1 none
    bool upperChoice = false; // Choice: compared after upper-casing
    QString companionYN = {}; // a Y/N key written together with this flag
};

const QList<SettingRow> &settingRows();
const SettingRow *settingRow(const QString &key);

// What a control shows for a stored text (or for the row's missing value when the key is
// absent): a bool for flags, a QString for text, an int entry for choices (-1: none).
QVariant shownValue(const SettingRow &row, const QString *stored);
// The text written for a shown value; a null QString when nothing is to be written (a choice
// with no entry).
QString storedText(const SettingRow &row, const QVariant &shown);
