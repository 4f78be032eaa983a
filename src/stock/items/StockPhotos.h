#pragma once

#include "stock/items/StockPhoto.h"

class Messages;
class Table;
struct StockSettings;

// An item's photo as data: with STOCK_PHOTO_LOADSAVE "PATH" a file in the photo folder named by
// M_PHOTO_NAME, otherwise the picture itself in M_PHOTO. Only a plain file name is ever stored
// or opened, so a name can never lead outside the photo folder.
class StockPhotos {
public:
    StockPhotos(const StockSettings &settings, Messages &messages);

    // The photo of the item's current record.
    StockPhoto photoOf(const Table &item) const;
    // Puts the item into edit and stores the chosen picture file; refused (with the sizes
    // shown) when the file is larger than STOCK_FILESIZE allows, or when it cannot be read.
    bool load(Table &item, const QString &chosenFile);
    // Puts the item into edit and removes its photo.
    bool clear(Table &item);

    // The plain file name of a stored or chosen name: no folder, whichever separator it used.
    static QString baseName(const QString &name);

private:
    QString photoField() const;

    const StockSettings &m_settings;
    Messages &m_messages;
};
