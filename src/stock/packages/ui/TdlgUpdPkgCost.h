#pragma once

#include "stock/codes/ui/StockToolDialog.h"
#include "stock/packages/PackageUtilities.h"

#include <QMap>

class FileWindowHost;
class QPushButton;
class QTreeWidget;
class TdmStock;

// "Stock->Packaging Utilities": the packages that hold the current item, ticked to roll their
// costs up again, to change the item's quantity in them, or to take it out; "Insert" puts the
// item into another package. On close the stock window shows the item again, or the package
// chosen with "Go To...".
class TdlgUpdPkgCost : public StockToolDialog {
    Q_OBJECT
public:
    TdlgUpdPkgCost(TdmStock &module, FileWindowHost &host, QWidget *parent = nullptr);

    enum Column { PluCode, Description, Quantity, UnitCost, OrderCost };

    QTreeWidget &list() const { return *m_list; }
    QPushButton &button(const QString &name) const { return *m_buttons.value(name); }
    void setTicked(int row, bool ticked);

    void done(int result) override;

private:
    QPushButton *addButton(const QString &name, const QString &caption);
    void fill();
    QList<PackageHolding> ticked() const;
    // Ticked rows, or the "No Selection !" refusal.
    std::optional<QList<PackageHolding>> selection() const;
    void updateCosts(PackageUtilities::Costs costs);
    void insert();
    void edit();
    void remove();
    void goTo();

    TdmStock &m_module;
    FileWindowHost &m_host;
    PackageUtilities m_utilities;
    QString m_itemLinkId;
    QString m_returnTo; // the record the stock window shows on close
    QList<PackageHolding> m_packages;
    QTreeWidget *m_list;
    QMap<QString, QPushButton *> m_buttons;
};
