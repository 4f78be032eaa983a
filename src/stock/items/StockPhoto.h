#pragma once

#include <QByteArray>
#include <QString>

// The picture of the current item as the window shows it: the picture stored in the item, or a
// file in the photo folder, or none.
struct StockPhoto {
    QByteArray picture; // M_PHOTO, when pictures are stored in the item
    QString filePath;   // the photo file, when photos are files and the file exists

    bool isEmpty() const { return picture.isEmpty() && filePath.isEmpty(); }
};
