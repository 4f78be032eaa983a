/*
 * Pairs the promotion menu's window number with a creator for its widget, the only window in this
 * list.
 */
#include "promotion/ui/PromotionWindowFactories.h"

#include "promotion/PromotionWindows.h"
#include "promotion/ui/TfmPromotionMenu.h"

QList<FileWindowFactory> PromotionWindowFactories::factories() {
    return {{PromotionWindows::promotionMenu().number, fileWindowCreator<TfmPromotionMenu>()}};
}
