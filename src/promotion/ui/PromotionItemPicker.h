#pragma once

#include "core/RunningConfig.h"
#include "data/SqlDialect.h"

#include <QSqlDatabase>
#include <QWidget>

class QLineEdit;

// A PLU code typed or looked up in the trimming search over the items a promotion may take:
// Enter or a choice in the search names the item.
class PromotionItemPicker : public QWidget {
    Q_OBJECT
public:
    // Sellable: normal items and attribute-and-size children. Active: active items that are not
    // attribute-and-size parents (the range pickers).
    enum class Items { Sellable, Active };

    PromotionItemPicker(QSqlDatabase db, SqlDialect dialect, Items items,
                        const GeneralKeys &general, QWidget *parent = nullptr);

    QLineEdit *edit() const { return m_edit; }
    QString pluCode() const;
    void setPluCode(const QString &pluCode);
    // Opens the search list, as the button beside the code does.
    void search();

signals:
    // linkId is empty when the code was typed.
    void picked(const QString &pluCode, const QString &linkId);

private:
    QSqlDatabase m_db;
    SqlDialect m_dialect;
    Items m_items;
    GeneralKeys m_general;
    QLineEdit *m_edit;
};
