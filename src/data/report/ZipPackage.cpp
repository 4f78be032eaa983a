/*
 * Wraps a minizip handle on a newly created file, with one part open at a time. beginPart() opens
 * a part, write() streams into it and endPart() closes it. close() finishes the archive and ends
 * any part still open.
 */
#include "data/report/ZipPackage.h"

#include <QFile>

#include <minizip/zip.h>

ZipPackage::ZipPackage(const QString &file)
    : m_zip(zipOpen64(QFile::encodeName(file).constData(), APPEND_STATUS_CREATE)) {}

ZipPackage::~ZipPackage() {
    close();
}

bool ZipPackage::beginPart(const QString &name) {
    if (!m_zip || m_inPart)
        return false;
    zip_fileinfo info{};
    // Every part gets the same fixed time stamp, so the bytes do not depend on when the package is
    // made.
    info.tmz_date.tm_year = 1980;
    info.tmz_date.tm_mday = 1;
    // No zip64 records: a sheet of a million rows stays far below 4 GB.
    m_inPart = zipOpenNewFileInZip64(m_zip, name.toUtf8().constData(), &info, nullptr, 0, nullptr,
                                     0, nullptr, Z_DEFLATED, Z_BEST_SPEED, 0) == ZIP_OK;
    return m_inPart;
}

bool ZipPackage::write(QByteArrayView bytes) {
    return m_inPart &&
           zipWriteInFileInZip(m_zip, bytes.data(), static_cast<unsigned>(bytes.size())) == ZIP_OK;
}

bool ZipPackage::endPart() {
    if (!m_inPart)
        return false;
    // The part counts as ended even when closing it fails, so a later beginPart() is not refused.
    m_inPart = false;
    return zipCloseFileInZip(m_zip) == ZIP_OK;
}

bool ZipPackage::addPart(const QString &name, QByteArrayView bytes) {
    return beginPart(name) && write(bytes) && endPart();
}

bool ZipPackage::close() {
    if (!m_zip)
        return false;
    bool ok = true;
    if (m_inPart)
        ok = endPart() && ok;
    ok = zipClose(m_zip, nullptr) == ZIP_OK && ok;
    // With the handle cleared, the destructor's close() after an explicit one returns false and
    // does nothing.
    m_zip = nullptr;
    return ok;
}
