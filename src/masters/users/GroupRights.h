#pragma once

#include "data/window/WindowDescriptor.h"

#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>

// The rights of one top page of the editor that a group holds, in display order.
struct HeldRights {
    QString page;
    QList<AccessRight> rights;
};

// The rows of MAS_USERGROUPACCESS of one group at a time: read for the editor's ticks, and written
// back all at once with the "GROUPA" change stamp, so no workstation ever reads a group half
// written and a failure leaves the rights as they were.
class GroupRights {
public:
    static const QString kFileCode; // "GROUPA"
    static const QString kReading;  // "...Read..."
    static const QString kWriting;  // "...Write..."
    using Status = std::function<void(const QString &text)>;

    explicit GroupRights(QSqlDatabase db);

    // The right codes the group holds; false with lastErrorText() when they cannot be read.
    bool read(const QString &group, QSet<QString> *codes);
    // Replaces the group's rows with the held rights and stamps the change, in one transaction;
    // status texts name the page being written. False with lastErrorText(): nothing changed. A
    // group whose rights another workstation saved since they were read here is not written
    // over ("Record changed or deleted by another user.").
    bool save(const QString &group, const QList<HeldRights> &held, const Status &status = {});
    QString lastErrorText() const { return m_errorText; }

    // "...Read Main Office..." and "...Write Main Office..." for a top page.
    static QString readingText(const QString &page);
    static QString writingText(const QString &page);

    // The rights without which nobody of a group could open this editor and save it again.
    static QStringList editorRights();

private:
    bool readCodes(const QString &group, QSet<QString> *codes);

    QSqlDatabase m_db;
    QString m_errorText;
    QString m_readGroup; // the group last read or saved here, and its rights then
    QSet<QString> m_readCodes;
};
