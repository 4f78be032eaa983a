/*
 * Maps the number of the first stock window descriptor to a TfrmStock creator.
 */
#include "stock/ui/StockWindowFactories.h"

#include "stock/StockWindows.h"
#include "stock/ui/TfrmStock.h"

QList<FileWindowFactory> StockWindowFactories::factories() {
    return {{StockWindows::descriptors().first().number, fileWindowCreator<TfrmStock>()}};
}
