/*
 * Opens the region code list as a plain file window, adding no rules of its own.
 */
#include "masters/store/ui/TfrmRegion.h"

#include "masters/store/StoreMasters.h"

TfrmRegion::TfrmRegion(FileWindowHost &host, QWidget *parent)
    : TfrmFileMain(StoreMasters::region(), host, parent) {}
