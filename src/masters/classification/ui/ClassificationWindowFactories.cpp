/*
 * Pairs each classification window number with a creator for its window subclass, reading the
 * numbers from the descriptors rather than repeating them.
 */
#include "masters/classification/ui/ClassificationWindowFactories.h"

#include "masters/classification/ClassificationWindows.h"
#include "masters/classification/ui/TfrmClassification.h"

QList<FileWindowFactory> ClassificationWindowFactories::factories() {
    // Brand's creator is paired with 22 and Department's with 25.
    const auto numberOf = [](Classification classification) {
        return ClassificationWindows::window(classification).number;
    };
    return {{numberOf(Classification::Brand), fileWindowCreator<TfrmBrand>()},
            {numberOf(Classification::Category), fileWindowCreator<TfrmCategory>()},
            {numberOf(Classification::Group), fileWindowCreator<TfrmGroup>()},
            {numberOf(Classification::Department), fileWindowCreator<TfrmDepartment>()}};
}
