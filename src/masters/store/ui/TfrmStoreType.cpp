#include "masters/store/ui/TfrmStoreType.h"

#include "masters/store/StoreMasters.h"

TfrmStoreType::TfrmStoreType(FileWindowHost &host, QWidget *parent)
    : TfrmFileMain(StoreMasters::storeType(), host, parent) {}
