/*
 * Reads and writes the shelf-label export settings of an ini file: three numbered field lists,
 * plus fixed keys in the [BATCH] and [FILE] sections. Each list lives under a prefix such as
 * DB_FIELD_ followed by 0, 1, 2 and so on. read fills every field and passes a default text for
 * some fixed keys. writeTo puts the struct back and leaves keys it does not know in place. Both
 * work only on the IniFile in memory; saving it is up to the caller.
 */
#include "config/EslSettings.h"

#include "core/IniFile.h"

#include <QRegularExpression>

namespace {

const QString kPos = QStringLiteral("POS");
const QString kBatch = QStringLiteral("BATCH");
const QString kFile = QStringLiteral("FILE");
const QString kDbField = QStringLiteral("DB_FIELD_");
const QString kSelField = QStringLiteral("SEL_FIELD_");
const QString kField = QStringLiteral("FIELD_");
// Highest index read, so a list read back holds at most 101 entries.
constexpr int kLastListKey = 100;

// Reads name0, name1, ... until the first empty or missing entry; the fixed entries stand in for
// missing ones at the head of the list.
QStringList readList(const IniFile &ini, const QString &section, const QString &prefix,
                     const QStringList &fixedHead = {}) {
    QStringList list;
    for (int n = 0; n <= kLastListKey; ++n) {
        const QString key = prefix + QString::number(n);
        // A fixed entry is used only when the key is absent; a key present with empty text still
        // ends the list. Example for [BATCH] FIELD_n with only FIELD_1=X stored: n=0 is absent and
        // gives TAG_ID, n=1 gives X, and n=2 and n=3 give DIRECTION and SHELF_ID. n=4 is absent
        // and past the head, so its empty value ends the list.
        if (n < fixedHead.size() && !ini.contains(section, key)) {
            list.append(fixedHead.at(n));
            continue;
        }
        const QString value = ini.value(section, key);
        if (value.isEmpty())
            break;
        list.append(value);
    }
    return list;
}

void writeList(IniFile &ini, const QString &section, const QString &prefix,
               const QStringList &list) {
    // Matches the prefix followed by digits only, ignoring case, so FIELD_TAGID and the other
    // named [BATCH] keys survive while FIELD_7 or field_7 is removed.
    const QRegularExpression numbered(QLatin1Char('^') + prefix + QStringLiteral("\\d+$"),
                                      QRegularExpression::CaseInsensitiveOption);
    for (const QString &key : ini.keys(section)) {
        if (numbered.match(key).hasMatch())
            ini.removeKey(section, key);
    }
    // Entries are written from 0 with no gaps, which is the layout readList reads. A batchFields
    // list shorter than four reads back padded from the fixed head: two entries come back followed
    // by DIRECTION and SHELF_ID.
    for (int n = 0; n < list.size(); ++n)
        ini.setValue(section, prefix + QString::number(n), list.at(n));
}

} // namespace

EslSettings EslSettings::read(const IniFile &ini) {
    EslSettings esl;
    esl.databaseFields = readList(ini, kPos, kDbField);
    esl.selectedFields = readList(ini, kPos, kSelField);
    esl.batchFields = readList(ini, kBatch, kField,
                               {QStringLiteral("TAG_ID"), QStringLiteral("EAN"),
                                QStringLiteral("DIRECTION"), QStringLiteral("SHELF_ID")});
    // The third argument is passed as the default text; FIELD_EAN and the [FILE] keys read without
    // one get none.
    esl.fieldTagId =
        ini.value(kBatch, QStringLiteral("FIELD_TAGID"), QStringLiteral("S_SHELFCODE"));
    esl.fieldEan = ini.value(kBatch, QStringLiteral("FIELD_EAN"));
    esl.fieldDirection =
        ini.value(kBatch, QStringLiteral("FIELD_DIRECTION"), QStringLiteral("0 - Default"));
    esl.fieldShelfId = ini.value(kBatch, QStringLiteral("FIELD_SHELFID"), QStringLiteral("M_DESC"));
    esl.locPos = ini.value(kFile, QStringLiteral("LOC_POS"));
    esl.locBatch = ini.value(kFile, QStringLiteral("LOC_BATCH"));
    esl.posDelimited = ini.value(kFile, QStringLiteral("POS_DELIMITED"), QStringLiteral(","));
    esl.posPrefix = ini.value(kFile, QStringLiteral("POS_PREFIX"));
    esl.posType = ini.value(kFile, QStringLiteral("POS_TYPE"), QStringLiteral("txt"));
    esl.posDateFormat = ini.value(kFile, QStringLiteral("POS_DATEFORMAT"));
    esl.batchDelimited = ini.value(kFile, QStringLiteral("BATCH_DELIMITED"), QStringLiteral(","));
    esl.batchFilename = ini.value(kFile, QStringLiteral("BATCH_FILENAME"));
    esl.batchType = ini.value(kFile, QStringLiteral("BATCH_TYPE"), QStringLiteral("txt"));
    return esl;
}

void EslSettings::writeTo(IniFile &ini) const {
    writeList(ini, kPos, kDbField, databaseFields);
    writeList(ini, kPos, kSelField, selectedFields);
    writeList(ini, kBatch, kField, batchFields);
    // Every fixed key is set, even one with empty text, so a key that was missing before is
    // present after writeTo.
    const QList<std::pair<QString, QString>> batch{
        {QStringLiteral("FIELD_TAGID"), fieldTagId},
        {QStringLiteral("FIELD_EAN"), fieldEan},
        {QStringLiteral("FIELD_DIRECTION"), fieldDirection},
        {QStringLiteral("FIELD_SHELFID"), fieldShelfId}};
    for (const auto &[key, value] : batch)
        ini.setValue(kBatch, key, value);
    const QList<std::pair<QString, QString>> file{
        {QStringLiteral("LOC_POS"), locPos},
        {QStringLiteral("LOC_BATCH"), locBatch},
        {QStringLiteral("POS_DELIMITED"), posDelimited},
        {QStringLiteral("POS_PREFIX"), posPrefix},
        {QStringLiteral("POS_TYPE"), posType},
        {QStringLiteral("POS_DATEFORMAT"), posDateFormat},
        {QStringLiteral("BATCH_DELIMITED"), batchDelimited},
        {QStringLiteral("BATCH_FILENAME"), batchFilename},
        {QStringLiteral("BATCH_TYPE"), batchType}};
    for (const auto &[key, value] : file)
        ini.setValue(kFile, key, value);
}
