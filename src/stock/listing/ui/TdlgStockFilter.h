#pragma once

#include "stock/listing/StockListingQuery.h"

#include <QDialog>
#include <QSqlDatabase>

#include <functional>

class LookupComboBox;
class Messages;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class StockListingMaster;

// "Filter": the stock window's print. The user picks one of the eleven listings, may narrow it
// by the ranges of the filter panel, picks the order (and, for the listing with prices, a
// grouping), and OK opens the listing dialog of the listing's document over its rows.
class TdlgStockFilter : public QDialog {
    Q_OBJECT
public:
    // Opens the listing dialog of a prepared listing over parent (the main window's, in the
    // program).
    using ListingOpener = std::function<void(StockListingMaster &master, QWidget *parent)>;

    TdlgStockFilter(const QSqlDatabase &database, ListingOpener openListing, Messages &messages,
                    QWidget *parent = nullptr);

    // A linked user's listings print only the items the user sees; the pickers list every code.
    void setLink(const StockListingLink &link) { m_link = link; }
    // The listing the choices make; ranges only while "Filter" is ticked.
    StockListingRequest request() const;

private slots:
    void listingChanged();
    void filterToggled(bool checked);
    void bbtnOKClick();

private:
    // One from/to pair of the panel.
    struct Pair {
        StockFilterField field;
        QLabel *label;
        QWidget *from;
        QWidget *to;
    };

    void buildPanel();
    void loadPickers();
    void enableFields();
    StockListingKind kind() const;
    StockPriceGrouping grouping() const;
    std::optional<StockRange> range(StockFilterField field) const;

    QSqlDatabase m_database;
    StockListingLink m_link;
    Messages &m_messages;
    ListingOpener m_openListing;
    bool m_pickersLoaded = false;

    QListWidget *m_listings;
    QCheckBox *m_filter;
    QGroupBox *m_panel;
    QComboBox *m_sortBy;
    QLabel *m_groupByLabel;
    QComboBox *m_groupBy;
    QList<Pair> m_pairs;
};
