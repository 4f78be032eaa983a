/*
 * Keeps a document's layout list in the program folder's Report.ini and its layout files in the
 * listing folder or the misc folder. Every read and write goes through reportIni, which builds a
 * new IniFile on each call. Index 0 is the document's own layout file, and index n maps to key n
 * of the section and to the file "<template> n". add copies the index-0 file before it registers
 * the name, so installBuiltIn, or an existing file, must supply that file first.
 */
#include "data/report/ListingLayouts.h"

#include "core/IniFile.h"
#include "core/Messages.h"
#include "data/report/ListingDocument.h"
#include "data/report/ListingSettings.h"
#include "data/report/ReportLayoutJson.h"

#include <QDir>
#include <QFile>

const QString ListingLayouts::kDefaultFormat = QStringLiteral("Default Format");

namespace {

const QString reportCountKey = QStringLiteral("REPORT_COUNT");
const QString defaultReportKey = QStringLiteral("DEFAULT_REPORT");

void setError(QString *errorText, const QString &text) {
    if (errorText)
        *errorText = text;
}

// A copy takes its source's mode (a resource's is read-only for all); a layout, like every file
// of the installation, is its owner's alone.
bool makeOwnersOnly(const QString &file) {
    return QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace

QString reportIni(const QString &folder, const QString &section, const QString &key,
                  ReportIniMode mode, const QString &value, QString *errorText) {
    IniFile ini(QDir(folder).filePath(QStringLiteral("Report.ini")));
    QString reason;
    // A missing file is saved empty first; when that fails the error is recorded, but the read or
    // write still goes on.
    if (!ini.exists() && !ini.save(&reason))
        setError(errorText, QStringLiteral("Cannot create %1 (%2)").arg(ini.path(), reason));
    switch (mode) {
    case ReportIniMode::Read:
        return ini.value(section, key);
    case ReportIniMode::ReadCount:
        // ReadCount differs from Read only in its default: an absent key reads as "0", so toInt()
        // gives 0 for a section that was never written.
        return ini.value(section, key, QStringLiteral("0"));
    case ReportIniMode::Write:
        // setValue refuses a value it cannot store on one line, hence the line-break message; the
        // file is not saved in that case.
        if (!ini.setValue(section, key, value)) {
            setError(errorText, QStringLiteral("A layout name cannot hold a line break."));
            return {};
        }
        if (!ini.save(&reason)) {
            setError(errorText, QStringLiteral("Cannot save %1 (%2)").arg(ini.path(), reason));
            return {};
        }
        return value;
    }
    return {};
}

bool copyDefaultLayout(const QString &defaultFile, const QString &newFile, Messages &messages) {
    if (!QFile::exists(defaultFile)) {
        messages.error(
            QStringLiteral("Default Report Not Exists !\r\nNo additional report to be create.") +
            QStringLiteral("\r\n") + defaultFile);
        return false;
    }
    if (QFile::exists(newFile)) {
        messages.information(
            QStringLiteral("Report Exists ! \r\nThe existing report will be use.") +
            QStringLiteral("\r\n") + newFile);
        return true;
    }
    QFile source(defaultFile);
    // QFile::copy never overwrites an existing file, and the check above turns that case into a
    // kept file rather than an error; a fresh copy is then limited to its owner.
    if (!source.copy(newFile) || !makeOwnersOnly(newFile)) {
        messages.error(QStringLiteral("Cannot copy %1 to %2 (%3)")
                           .arg(defaultFile, newFile, source.errorString()));
        return false;
    }
    return true;
}

ListingLayouts::ListingLayouts(const ListingSettings &settings, const ListingDocument &document)
    : m_programFolder(settings.programFolder),
      m_listingFolder(document.folder == ListingFolder::Misc ? settings.miscFolder
                                                             : settings.listingFolder),
      m_section(document.name), m_templateName(document.templateName),
      m_builtInLayout(document.builtInLayout()) {}

QString ListingLayouts::read(const QString &key, ReportIniMode mode) const {
    return reportIni(m_programFolder, m_section, key, mode);
}

// Any text that reportIni leaves in errorText, including a failed creation, counts as failure and
// is shown; the returned value is ignored.
bool ListingLayouts::write(const QString &key, const QString &value, Messages &messages) const {
    QString errorText;
    reportIni(m_programFolder, m_section, key, ReportIniMode::Write, value, &errorText);
    if (errorText.isEmpty())
        return true;
    messages.error(errorText);
    return false;
}

QStringList ListingLayouts::names() const {
    // Entry 0 is always "Default Format"; with REPORT_COUNT 2 the list is "Default Format", key 1,
    // key 2, and an unset key reads as empty.
    QStringList names{kDefaultFormat};
    const int count = read(reportCountKey, ReportIniMode::ReadCount).toInt();
    for (int n = 1; n <= count; ++n)
        names.append(read(QString::number(n), ReportIniMode::Read));
    return names;
}

int ListingLayouts::defaultIndex() const {
    const int index = read(defaultReportKey, ReportIniMode::ReadCount).toInt();
    // A non-numeric or out-of-range DEFAULT_REPORT falls back to 0; for example, 5 with only three
    // entries gives 0.
    return index >= 0 && index < names().size() ? index : 0;
}

QString ListingLayouts::filePath(int index) const {
    const QString base =
        index == 0 ? m_templateName : m_templateName + u' ' + QString::number(index);
    return QDir(m_listingFolder).filePath(base + ReportLayoutJson::kFileSuffix);
}

bool ListingLayouts::installBuiltIn(Messages &messages) const {
    const QString target = filePath(0);
    // There is nothing to do when the folder already has the file or when no layout is shipped for
    // the document; both count as success.
    if (QFile::exists(target) || !QFile::exists(m_builtInLayout))
        return true;
    QFile builtIn(m_builtInLayout);
    if (!QDir().mkpath(m_listingFolder) || !builtIn.copy(target) || !makeOwnersOnly(target)) {
        messages.error(QStringLiteral("Cannot create %1 (%2)").arg(target, builtIn.errorString()));
        return false;
    }
    return true;
}

bool ListingLayouts::acceptsName(const QString &name, Messages &messages) {
    if (!name.trimmed().isEmpty())
        return true;
    messages.warning(QStringLiteral("Report Name Empty !\r\nPlease type a name for the layout."));
    return false;
}

int ListingLayouts::add(const QString &name, Messages &messages) const {
    if (!acceptsName(name, messages))
        return -1;
    // The next number is the current entry count: with REPORT_COUNT 2 the list has 3 entries, so
    // the new layout becomes number 3 with the file "<template> 3".
    const int number = static_cast<int>(names().size());
    if (!copyDefaultLayout(filePath(0), filePath(number), messages))
        return -1;
    // The file is in place before Report.ini counts it, and the count is raised before the name is
    // written under the new number.
    if (!write(reportCountKey, QString::number(number), messages) ||
        !write(QString::number(number), name, messages))
        return -1;
    return number;
}

bool ListingLayouts::mayRename(int index, Messages &messages) const {
    if (index != 0)
        return true;
    messages.information(QStringLiteral("Default Report Not Allow To Rename !"));
    return false;
}

bool ListingLayouts::rename(int index, const QString &name, Messages &messages) const {
    // Because the checks run in this order, an empty name is reported even for index 0, and
    // nothing is written unless both checks pass.
    return acceptsName(name, messages) && mayRename(index, messages) &&
           write(QString::number(index), name, messages);
}

bool ListingLayouts::makeDefault(int index, Messages &messages) const {
    const QStringList entries = names();
    // An index outside the list is refused without asking; a declined confirmation also returns
    // false and writes nothing.
    if (index < 0 || index >= entries.size() ||
        !messages.confirm(entries.at(index) + QStringLiteral(" Set As Default Report ?")))
        return false;
    return write(defaultReportKey, QString::number(index), messages);
}
