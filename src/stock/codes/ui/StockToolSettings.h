#pragma once

#include "core/IniFile.h"
#include "data/ui/FileWindowHost.h"
#include "stock/browse/StockWindowSettings.h"

#include <QDir>

// Whether the chain keeps attribute-and-size items (Setup.ini ATTRIBUTE_SIZE "T"): the tools of
// the stock window show attribute and size only then.
inline bool attributeSizeKept(const FileWindowHost &host) {
    return StockWindowSettings::read(
               IniFile(QDir(host.programFolder()).filePath(QStringLiteral("Setup.ini"))))
        .attributeSize;
}
