#pragma once

#include <QDateTime>

#include <span>

// The names of the sample chain: its masters, and the product kinds, brands and sizes from
// which the demo stock items are put together. Pure data; DemoMasters writes the masters and
// DemoStockItems derives the items from the same lists, so every code an item names exists.
namespace DemoCatalogue {

struct CodeName {
    const char *code;
    const char *name;
};

struct Category {
    const char *code;
    const char *name;
    int department; // index into departments()
};

// Two brands per department; an item's brand is one of its department's pair.
struct Brand {
    const char *code;
    const char *name;
    int department;
    int supplier; // index into suppliers()
};

struct Supplier {
    const char *code;
    const char *name;
    const char *shortName;
    const char *contact;
    const char *address1;
    const char *address2;
    const char *address3;
    const char *postcode;
    const char *telephone;
    const char *terms; // a code of terms()
    int termDays;
};

struct Terms {
    const char *code;
    const char *name;
    int days;
};

struct Size {
    const char *label;
    int costCents;
};

struct Product {
    const char *name;
    int category;     // index into categories()
    const char *unit; // a code of measurements()
    bool zeroRated;   // basic food: zero-rated sales and purchase tax, no POS tax
    Size sizes[3];
};

struct Tax {
    const char *code;
    const char *name;
    const char *group; // "S" sales, "P" purchase
    int rateBasisPoints;
};

struct PriceLevel {
    const char *code;
    const char *name;
    bool autoAdd;
    int percentOff; // below the retail price, for the items' price rows
};

struct Store {
    const char *code;
    const char *name;
    const char *shortName;
    const char *address1;
    const char *address2;
    const char *address3;
    const char *postcode;
    const char *telephone;
    const char *fax;
    const char *contact;
    const char *email;
    const char *region;
    const char *type;
    const char *priceLevel;
    bool isDefault;
};

struct MeasurementLink {
    const char *code;
    double quantity;
    const char *into;
};

struct Tender {
    const char *code;
    const char *name;
    const char *payType;
    bool isDefault;
    bool drawer;
    bool rounding;
};

struct Shift {
    const char *code;
    const char *name;
    int startHour;
    int endHour;
};

std::span<const CodeName> regions();
std::span<const CodeName> storeTypes();
std::span<const CodeName> promotionTypes();
std::span<const Store> stores();
std::span<const PriceLevel> priceLevels();
std::span<const Tax> taxes();
// The sales tax the point-of-sale terminals charge in their first tax slot.
const Tax &posTax();
// The sales and purchase taxes of a product.
const Tax &salesTax(const Product &product);
const Tax &purchaseTax(const Product &product);
std::span<const CodeName> measurements();
std::span<const MeasurementLink> measurementLinks();
std::span<const CodeName> departments();
std::span<const Category> categories();
std::span<const CodeName> groups();
std::span<const Brand> brands();
std::span<const Supplier> suppliers();
std::span<const Terms> terms();
std::span<const Product> products();
std::span<const CodeName> terminalClasses();
std::span<const Tender> tenders();
std::span<const Shift> shifts();

// Time-of-day columns (shift times, price-row times) hold the time on the zero day of the
// date-time type.
QDateTime timeOfDay(int hour, int minute = 0);

// Retail price from unit cost: cost x markup, then to the next price ending in 9 cents.
constexpr int kRetailMarkupPercent = 135;

} // namespace DemoCatalogue
