#pragma once

#include "core/NumberPicture.h"
#include "data/master/MasterFileDefinition.h"

// The master files of the tills' own lists. Number columns show by the configured pictures, so
// each definition is made for the pictures the window opens with.
class PosMasters {
public:
    static const QList<CodeName> &paymentTypes();  // in the order the edit page lists them
    static const QList<CodeName> &discountTypes(); // M_DISCOUNT_TYPE
    static const QList<CodeName> &discountStatuses();

    static MasterFileDefinition payment(const NumberPictures &pictures);
    static MasterFileDefinition discount(const NumberPictures &pictures);
    static MasterFileDefinition premium(const NumberPictures &pictures);
    static MasterFileDefinition moneyNote(const NumberPictures &pictures);
    static MasterFileDefinition shift();
    static MasterFileDefinition foreignRate();

    static const QString kTimeFormat;     // "hh:mm": shift times
    static const QString kExchangeFormat; // "0.0000": the two amounts of a rate
};
