#include "masters/store/StoreRules.h"

#include "columns/MAS_STORE.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/NumberFormat.h"
#include "data/master/MasterFile.h"

#include <QFile>

const QString StoreRules::kNoPriceLevel =
    QStringLiteral("No Price Level !\r\nPlease define the price level.");

namespace {

const QString kSizePicture = QStringLiteral("###,###,##0");

} // namespace

qint64 StoreRules::pictureByteLimit(const IniFile &setupIni) {
    return qint64(setupIni.intValue(QStringLiteral("GENERAL"), QStringLiteral("HEADFOOT_FILESIZE"),
                                    0)) *
           1024;
}

QString StoreRules::overSizeText(qint64 size, qint64 limit) {
    return QStringLiteral("File Over Size !\r\nPlease reduce the file size.") +
           QStringLiteral("\r\n") + QStringLiteral("\r\n") +
           QStringLiteral("Graphic File Size : ") + formatNumber(double(size), kSizePicture) +
           QStringLiteral(" bytes") + QStringLiteral("\r\n") +
           QStringLiteral("Maximum File Size : ") + formatNumber(double(limit), kSizePicture) +
           QStringLiteral(" bytes");
}

StoreRules::StoreRules(MasterFile &file, qint64 pictureByteLimit)
    : m_file(file), m_pictureByteLimit(pictureByteLimit) {
    Table &table = file.table();
    table.onAfterInsert([this](Table &store) {
        store.setValue(MAS_STORE::M_DEFAULT, QStringLiteral("F"));
        m_filter.fillNewStore(store);
    });
    table.onBeforePost([this](Table &) { return checkPriceLevel(); });
}

bool StoreRules::checkPriceLevel() {
    const QVariant priceLevel = m_file.table().value(MAS_STORE::M_DEFAULTPRICE);
    if (!priceLevel.isNull() && !priceLevel.toString().isEmpty())
        return true;
    m_file.messages().error(kNoPriceLevel);
    if (m_missingPriceLevel)
        m_missingPriceLevel();
    return false;
}

void StoreRules::setFilter(StoreFilter::By by, bool ticked, const QString &code) {
    m_filter.set(by, ticked, code);
    m_file.table().setFilter(m_filter.condition());
}

bool StoreRules::loadPicture(const QString &field, const QString &path) {
    QFile file(path);
    const qint64 size = file.size();
    if (size > m_pictureByteLimit) {
        m_file.messages().error(overSizeText(size, m_pictureByteLimit));
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        m_file.messages().error(file.errorString());
        return false;
    }
    const QByteArray bitmap = file.readAll();
    Table &table = m_file.table();
    return table.edit() && table.setValue(field, bitmap);
}

bool StoreRules::clearPicture(const QString &field) {
    Table &table = m_file.table();
    return table.edit() && table.setValue(field, QVariant());
}

bool StoreRules::prepareDocumentFlags() {
    Table &table = m_file.table();
    if (table.isEditing() && !table.post())
        return false;
    if (!table.isReadOnly())
        table.edit();
    return true;
}
