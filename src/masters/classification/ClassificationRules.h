#pragma once

#include "masters/classification/ClassificationWindows.h"

#include <QStringList>

class IniFile;
class MasterFile;

// The two codes of a classification that must always exist: the one new stock items take when
// nothing else is chosen, and the one items of the "Non Found PLU" kind are linked to.
struct DefaultLinkage {
    QString defaultCode;
    QString nonFoundPluCode;

    bool contains(const QString &code) const {
        return code == defaultCode || code == nonFoundPluCode;
    }
};

// A classification file's own rules on top of the maintenance window's: its default codes are
// created when missing and never deleted, and a user linked to some of its codes sees only those.
class ClassificationRules {
public:
    static const QString kDefaultLinkageDenied; // "Delete Denied !\r\nDefault Linkage Cannot ..."

    // Setup.ini [GENERAL] DEFAULT_BRAND (DEFAULT_CATEGORY, DEFAULT_GROUP, DEFAULT_DEPARTMENT),
    // default "-", and DEFAULT_NPLU_LINKAGE, default "-NPLU", the same in every list.
    static DefaultLinkage readDefaults(const IniFile &setupIni, Classification classification);

    // linkedCodes: the codes of this classification the user is tied to; empty, all of them.
    ClassificationRules(MasterFile &file, const DefaultLinkage &defaults,
                        const QStringList &linkedCodes);

    const DefaultLinkage &defaults() const { return m_defaults; }

    // With the right to change master files, adds the default code and then the non-found-PLU
    // code when the table lacks them; each post is stamped like any other. Read-only, nothing.
    void createDefaultRows();

private:
    void ensureRow(const QString &code, const QString &description);

    MasterFile &m_file;
    DefaultLinkage m_defaults;
};
