#pragma once

#include <QString>
#include <QStringList>

class Messages;
struct ListingDocument;
struct ListingSettings;

// How reportIni treats its key: "R" reads (default empty), "RC" reads a count (default "0"),
// "W" writes.
enum class ReportIniMode { Read, ReadCount, Write };

// Reads or writes one key of Report.ini in folder, creating the file empty first when it does
// not exist. A read returns the value; a write returns the value written. When the file cannot
// be created or saved, *errorText says why.
QString reportIni(const QString &folder, const QString &section, const QString &key,
                  ReportIniMode mode, const QString &value = {}, QString *errorText = nullptr);

// Copies a document's default layout to the file of a new extra layout. A missing default is
// an error; a new file that already exists is kept (and reported) rather than overwritten.
bool copyDefaultLayout(const QString &defaultFile, const QString &newFile, Messages &messages);

// The layouts of one document: "Default Format", the document's own file, then the extra
// layouts that Report.ini lists under the document's section (REPORT_COUNT, 1..n,
// DEFAULT_REPORT), each in the file "<template> <n>" in the listing folder.
class ListingLayouts {
public:
    static const QString kDefaultFormat; // "Default Format"

    ListingLayouts(const ListingSettings &settings, const ListingDocument &document);

    // The entries of the layout list.
    QStringList names() const;
    // The entry DEFAULT_REPORT names; the first when it names none.
    int defaultIndex() const;
    QString filePath(int index) const;

    // Writes the shipped default layout into the listing folder when the folder lacks it, so a
    // new installation can print, copy and redesign it at once.
    bool installBuiltIn(Messages &messages) const;

    // A layout needs a name: an empty one (or blanks) is refused with a message.
    static bool acceptsName(const QString &name, Messages &messages);
    // A new extra layout as a copy of the default; its index, or -1 when nothing was added.
    int add(const QString &name, Messages &messages) const;
    // Refuses the default layout with its message.
    bool mayRename(int index, Messages &messages) const;
    bool rename(int index, const QString &name, Messages &messages) const;
    // Asks first; true when the entry became the default.
    bool makeDefault(int index, Messages &messages) const;

private:
    QString read(const QString &key, ReportIniMode mode) const;
    bool write(const QString &key, const QString &value, Messages &messages) const;

    QString m_programFolder;
    QString m_listingFolder;
    QString m_section;
    QString m_templateName;
    QString m_builtInLayout;
};
