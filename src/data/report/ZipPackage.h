#pragma once

#include <QByteArrayView>
#include <QString>

// A zip file written part after part, each part streamed: what an .xlsx package is made of.
// Parts are deflated at the fastest level, where a listing's sheets spend their time.
class ZipPackage {
public:
    explicit ZipPackage(const QString &file);
    ~ZipPackage();
    ZipPackage(const ZipPackage &) = delete;
    ZipPackage &operator=(const ZipPackage &) = delete;

    bool isOpen() const { return m_zip != nullptr; }
    bool beginPart(const QString &name);
    bool write(QByteArrayView bytes);
    bool endPart();
    // The whole part at once.
    bool addPart(const QString &name, QByteArrayView bytes);
    // Completes the file; false when anything written failed.
    bool close();

private:
    void *m_zip = nullptr;
    bool m_inPart = false;
};
