/*
 * Ties the attribute and size window's descriptor number to a TfrmColorSize creator.
 */
#include "masters/size/ui/SizeWindowFactories.h"

#include "masters/size/SizeWindows.h"
#include "masters/size/ui/TfrmColorSize.h"

QList<FileWindowFactory> SizeWindowFactories::factories() {
    return {{SizeWindows::colorSize().number, fileWindowCreator<TfrmColorSize>()}};
}
