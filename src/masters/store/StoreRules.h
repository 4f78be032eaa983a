#pragma once

#include "masters/store/StoreFilter.h"

#include <QString>

#include <functional>

class IniFile;
class MasterFile;

// The store file's own rules on top of the maintenance window's: a new store's defaults, the
// required price level, the filter bar, and the header and footer bitmaps with their size limit.
class StoreRules {
public:
    static const QString kNoPriceLevel; // "No Price Level !\r\nPlease define the price level."

    // Setup.ini [GENERAL] HEADFOOT_FILESIZE, whole kilobytes (default 0), as bytes.
    static qint64 pictureByteLimit(const IniFile &setupIni);
    static QString overSizeText(qint64 size, qint64 limit);

    StoreRules(MasterFile &file, qint64 pictureByteLimit);

    // Called when a post is refused for want of a price level, after the message.
    void onMissingPriceLevel(const std::function<void()> &handler) {
        m_missingPriceLevel = handler;
    }

    const StoreFilter &filter() const { return m_filter; }
    // Records one filter choice and narrows the table to what the whole bar asks for.
    void setFilter(StoreFilter::By by, bool ticked, const QString &code);

    // Loads a bitmap file into M_HEADER or M_FOOTER, putting the record into edit; refuses a
    // file above the size limit with a message. The user's post saves it.
    bool loadPicture(const QString &field, const QString &path);
    bool clearPicture(const QString &field);

    // Before the document flags are edited: a store being edited is saved first, then put into
    // edit again unless the window is read-only. False when the save was refused.
    bool prepareDocumentFlags();

private:
    bool checkPriceLevel();

    MasterFile &m_file;
    qint64 m_pictureByteLimit;
    StoreFilter m_filter;
    std::function<void()> m_missingPriceLevel;
};
