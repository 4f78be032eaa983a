#pragma once

#include "data/master/LinkFilter.h"
#include "stock/StockWindowState.h"

#include <QSqlDatabase>
#include <QWidget>

#include <array>

class CodeListModel;
class LookupComboBox;
class QCheckBox;
class QComboBox;

// "Stock Filteration": a box beside a picker for brand, category, group and department, and one
// beside the stock types. Any change says so; the window rebuilds its filter from state().
class StockFilterBarWidget : public QWidget {
    Q_OBJECT
public:
    StockFilterBarWidget(QSqlDatabase db, QWidget *parent = nullptr);

    StockFilterBar state() const;
    // A linked user: his classification's picker lists only his codes, the other four boxes and
    // their pickers are disabled.
    void applyLinkFilter(const LinkFilter &link);

    static const QStringList &typeEntries();

signals:
    void changed();

private:
    struct LinkageBox {
        QCheckBox *box = nullptr;
        LookupComboBox *picker = nullptr;
        CodeListModel *codes = nullptr;
    };
    std::array<LinkageBox, 4> m_linkage;
    QCheckBox *m_typeBox;
    QComboBox *m_type;
};
