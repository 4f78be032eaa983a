/*
 * Hooks the store file's table. After an insert, a new store gets M_DEFAULT "F" and the codes of
 * the ticked filter boxes; before a post, the price level must be present. The class also holds
 * the filter and the picture size limit, and hands header and footer bitmaps to PictureFile.
 */
#include "masters/store/StoreRules.h"

#include "columns/MAS_STORE.h"
#include "core/Messages.h"
#include "data/master/MasterFile.h"
#include "data/master/PictureFile.h"

const QString StoreRules::kNoPriceLevel =
    QStringLiteral("No Price Level !\r\nPlease define the price level.");

qint64 StoreRules::pictureByteLimit(const IniFile &setupIni) {
    return PictureFile::byteLimit(setupIni, QStringLiteral("HEADFOOT_FILESIZE"));
}

QString StoreRules::overSizeText(qint64 size, qint64 limit) {
    return PictureFile::overSizeText(size, limit);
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
    // A null or empty price level both refuse: the error is shown, the optional handler runs, and
    // false goes back to the before-post hook.
    if (!priceLevel.isNull() && !priceLevel.toString().isEmpty())
        return true;
    m_file.messages().error(kNoPriceLevel);
    if (m_missingPriceLevel)
        m_missingPriceLevel();
    return false;
}

void StoreRules::setFilter(StoreFilter::By by, bool ticked, const QString &code) {
    m_filter.set(by, ticked, code);
    // The whole bar's condition is reapplied each time, so unticking a box widens the table again.
    m_file.table().setFilter(m_filter.condition());
}

bool StoreRules::loadPicture(const QString &field, const QString &path) {
    return PictureFile::load(m_file.table(), field, path, m_pictureByteLimit, m_file.messages());
}

bool StoreRules::clearPicture(const QString &field) {
    return PictureFile::clear(m_file.table(), field);
}

bool StoreRules::prepareDocumentFlags() {
    Table &table = m_file.table();
    // A refused post returns false before any new edit is started.
    if (table.isEditing() && !table.post())
        return false;
    if (!table.isReadOnly())
        table.edit();
    return true;
}
