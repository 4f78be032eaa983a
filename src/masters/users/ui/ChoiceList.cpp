/*
 * Fills a combo box with pairs: column 0 holds the stored value and column 1 the shown text. The
 * combo owns the model.
 */
#include "masters/users/ui/ChoiceList.h"

#include <QComboBox>
#include <QStandardItemModel>

void setChoices(QComboBox *combo, const QList<QPair<QString, QString>> &storedAndShown) {
    auto *model = new QStandardItemModel(0, 2, combo);
    for (const auto &[stored, shown] : storedAndShown)
        model->appendRow({new QStandardItem(stored), new QStandardItem(shown)});
    combo->setModel(model);
    combo->setModelColumn(1);
}
