/*
 * Maps the voucher descriptor's window number to a creator that builds TfrmVoucherMas windows.
 */
#include "masters/voucher/ui/VoucherWindowFactories.h"

#include "masters/voucher/VoucherWindows.h"
#include "masters/voucher/ui/TfrmVoucherMas.h"

QList<FileWindowFactory> VoucherWindowFactories::factories() {
    return {{VoucherWindows::voucher().number, fileWindowCreator<TfrmVoucherMas>()}};
}
