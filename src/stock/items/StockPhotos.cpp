/*
 * Reads, loads and clears an item's photo in one of two stores chosen by photosAsFiles: picture
 * bytes in M_PHOTO, or a bare file name in M_PHOTO_NAME resolved against the photo folder.
 * photoField picks the column, so load and clear write where photoOf reads. Every name goes
 * through baseName before it is stored or joined to the folder.
 */
#include "stock/items/StockPhotos.h"

#include "columns/MAS_STOCK.h"
#include "core/Messages.h"
#include "core/NumberFormat.h"
#include "data/table/Table.h"
#include "stock/StockSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr qint64 kBytesPerKb = 1024;
const QString kSizePicture = QStringLiteral("###,###,##0");

} // namespace

StockPhotos::StockPhotos(const StockSettings &settings, Messages &messages)
    : m_settings(settings), m_messages(messages) {}

QString StockPhotos::baseName(const QString &name) {
    QString plain = name.trimmed();
    // Backslashes become slashes so either separator is cut, e.g. "C:\pics\a.jpg" gives "a.jpg".
    plain.replace(u'\\', u'/');
    plain = plain.mid(plain.lastIndexOf(u'/') + 1);
    // "." and ".." become empty, so the joined path cannot name the folder itself or its parent.
    return plain == u".." || plain == u"." ? QString() : plain;
}

QString StockPhotos::photoField() const {
    return m_settings.photosAsFiles ? MAS_STOCK::M_PHOTO_NAME : MAS_STOCK::M_PHOTO;
}

StockPhoto StockPhotos::photoOf(const Table &item) const {
    StockPhoto photo;
    if (!m_settings.photosAsFiles) {
        photo.picture = item.value(MAS_STOCK::M_PHOTO).toByteArray();
        return photo;
    }
    const QString name = baseName(item.text(MAS_STOCK::M_PHOTO_NAME));
    const QString path = QDir(m_settings.photoFolder).filePath(name);
    // An empty name would resolve to the folder itself. isFile also drops missing files, leaving
    // filePath empty.
    if (!name.isEmpty() && QFileInfo(path).isFile())
        photo.filePath = path;
    return photo;
}

bool StockPhotos::load(Table &item, const QString &chosenFile) {
    QFile file(chosenFile);
    // The limit in bytes, e.g. 500 KB gives 512000.
    const qint64 limit = m_settings.photoFileSizeLimitKb * kBytesPerKb;
    if (file.size() > limit) {
        m_messages.error(QStringLiteral("File Over Size !\r\nPlease reduce the file size.") +
                             QStringLiteral("\r\n\r\nGraphic File Size : ") +
                             formatNumber(double(file.size()), kSizePicture) +
                             QStringLiteral(" bytes\r\nMaximum File Size : ") +
                             formatNumber(double(limit), kSizePicture) + QStringLiteral(" bytes"),
                         Messages::Button::Cancel);
        return false;
    }
    // Size is checked before edit, so an oversized file leaves the item untouched.
    if (!item.edit())
        return false;
    // In file mode only the bare name is stored; the chosen file is not read.
    if (m_settings.photosAsFiles)
        return item.setValue(photoField(), baseName(chosenFile));
    if (!file.open(QIODevice::ReadOnly)) {
        m_messages.error(file.errorString());
        return false;
    }
    return item.setValue(photoField(), file.readAll());
}

bool StockPhotos::clear(Table &item) {
    return item.edit() && item.setValue(photoField(), QVariant());
}
