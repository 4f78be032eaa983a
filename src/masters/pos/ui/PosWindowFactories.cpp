/*
 * Pairs each till-list window number, read from PosWindows, with a creator for its window class:
 * shift's 13 goes with TfrmShift and foreign rate's 18 with TfrmForeignRate.
 */
#include "masters/pos/ui/PosWindowFactories.h"

#include "masters/pos/PosWindows.h"
#include "masters/pos/ui/TfrmDiscount.h"
#include "masters/pos/ui/TfrmForeignRate.h"
#include "masters/pos/ui/TfrmMoneyNote.h"
#include "masters/pos/ui/TfrmPayment.h"
#include "masters/pos/ui/TfrmPremium.h"
#include "masters/pos/ui/TfrmShift.h"

QList<FileWindowFactory> PosWindowFactories::factories() {
    return {{PosWindows::shift().number, fileWindowCreator<TfrmShift>()},
            {PosWindows::payment().number, fileWindowCreator<TfrmPayment>()},
            {PosWindows::discount().number, fileWindowCreator<TfrmDiscount>()},
            {PosWindows::premium().number, fileWindowCreator<TfrmPremium>()},
            {PosWindows::moneyNote().number, fileWindowCreator<TfrmMoneyNote>()},
            {PosWindows::foreignRate().number, fileWindowCreator<TfrmForeignRate>()}};
}
