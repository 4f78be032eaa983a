/*
 * Loads a picture file's bytes into a blob field of the current record, or clears that field.
 * byteLimit turns the Setup.ini kilobyte setting into the byte limit that load compares the file
 * size against, and overSizeText builds the refusal load shows when the file is too large.
 */
#include "data/master/PictureFile.h"

#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/NumberFormat.h"
#include "data/table/Table.h"

#include <QFile>

namespace {

const QString kSizePicture = QStringLiteral("###,###,##0");

} // namespace

qint64 PictureFile::byteLimit(const IniFile &setupIni, const QString &key) {
    // Widened to qint64 before multiplying, so a large kilobyte count cannot overflow an int. For
    // example, 500 gives 512000 bytes. A missing key gives 0, which refuses every file that is not
    // empty.
    return qint64(setupIni.intValue(QStringLiteral("GENERAL"), key, 0)) * 1024;
}

QString PictureFile::overSizeText(qint64 size, qint64 limit) {
    return QStringLiteral("File Over Size !\r\nPlease reduce the file size.") +
           QStringLiteral("\r\n") + QStringLiteral("\r\n") +
           QStringLiteral("Graphic File Size : ") + formatNumber(double(size), kSizePicture) +
           QStringLiteral(" bytes") + QStringLiteral("\r\n") +
           QStringLiteral("Maximum File Size : ") + formatNumber(double(limit), kSizePicture) +
           QStringLiteral(" bytes");
}

bool PictureFile::load(Table &table, const QString &field, const QString &path, qint64 limit,
                       Messages &messages) {
    QFile file(path);
    // The size is checked before the file is opened, so an oversized file is never read. A file of
    // exactly the limit passes.
    const qint64 size = file.size();
    if (size > limit) {
        messages.error(overSizeText(size, limit));
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        messages.error(file.errorString());
        return false;
    }
    const QByteArray bitmap = file.readAll();
    return table.edit() && table.setValue(field, bitmap);
}

bool PictureFile::clear(Table &table, const QString &field) {
    return table.edit() && table.setValue(field, QVariant());
}
