#pragma once

#include <QList>
#include <QPair>
#include <QString>

class QComboBox;

// Fills a list whose entries show one text and store another ("Yes" stores "T"): the stored
// value is the model's first column, which the edit-page binding reads, the text its second.
void setChoices(QComboBox *combo, const QList<QPair<QString, QString>> &storedAndShown);
