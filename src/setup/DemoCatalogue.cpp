/*
 * Fixed demonstration master data: regions, stores, taxes, units, departments, categories, brands,
 * suppliers, products, tenders and shifts. The data is held in constexpr arrays and handed out as
 * spans. Rows refer to each other by code strings and, for departments and categories, by enum
 * indexes that depend on row order. Compile-time asserts check that codes and built descriptions
 * fit their column widths and that brands come two per department. The tax accessors pick rows by
 * fixed positions, and timeOfDay builds clock times on a fixed base day.
 */
#include "setup/DemoCatalogue.h"

#include <algorithm>
#include <string_view>

namespace DemoCatalogue {
namespace {

// Store rows use the codes CENTRL, NORTH and SOUTH; EAST appears in no store row.
constexpr CodeName kRegions[] = {
    {"CENTRL", "Central Region"},
    {"NORTH", "Northern Region"},
    {"SOUTH", "Southern Region"},
    {"EAST", "East Coast Region"},
};

// The promotion types the promotion menu knows.
constexpr CodeName kPromotionTypes[] = {
    {"BX", "Buy X Free Y"},      {"MB", "Multi Buy"},        {"PW", "Promotion Within Promotion"},
    {"QD", "Quantity Discount"}, {"QP", "Quantity Pricing"},
};

// Each of these codes is used by one store row.
constexpr CodeName kStoreTypes[] = {
    {"HYPER", "Hypermarket"},
    {"SUPER", "Supermarket"},
    {"EXPRES", "Express Store"},
};

// Each row carries codes that must match other tables: a region from kRegions, a store type from
// kStoreTypes and the price level RETAIL from kPriceLevels.
constexpr Store kStores[] = {
    {"S001", "Orchid Lane Market Central", "OLM Central", "Lot 12, Jalan Merbau Indah",
     "Taman Seri Merbau", "Kuala Lumpur", "50450", "03-2715 4400", "03-2715 4401", "Aisha Rahman",
     "central@orchidlane.example", "CENTRL", "HYPER", "RETAIL", true},
    {"S002", "Orchid Lane Market Harbourside", "OLM Harbourside", "88, Lebuh Pelabuhan",
     "Bandar Tanjung Baru", "Georgetown, Penang", "10300", "04-262 1180", "04-262 1181",
     "Tan Wei Ming", "harbour@orchidlane.example", "NORTH", "SUPER", "RETAIL", false},
    {"S003", "Orchid Lane Express Riverside", "OLM Riverside", "3-G, Jalan Sungai Jernih",
     "Taman Riverside", "Johor Bahru, Johor", "80100", "07-223 5620", "07-223 5621", "Ravi Kumar",
     "riverside@orchidlane.example", "SOUTH", "EXPRES", "RETAIL", false},
};

// RETAIL is the price level every store row names.
constexpr PriceLevel kPriceLevels[] = {
    {"RETAIL", "Retail Price", true, 0},
    {"MEMBER", "Member Price", true, 5},
    {"WHOLES", "Wholesale Price", false, 0},
};

// Standard-rated and zero-rated supplies; taxable and zero-rated purchases, and imports.
constexpr Tax kTaxes[] = {
    {"SR", "Standard-Rated Supplies 6%", "S", 600},
    {"ZR", "Zero-Rated Supplies", "S", 0},
    {"ES", "Exempt Supplies", "S", 0},
    {"TX", "Taxable Purchases 6%", "P", 600},
    {"ZP", "Zero-Rated Purchases", "P", 0},
    {"IM", "Imports Of Goods 6%", "P", 600},
};
// Positions in kTaxes: 0 is SR, 1 is ZR, 3 is TX and 4 is ZP. Inserting or reordering tax rows
// changes what posTax, salesTax and purchaseTax return. ES and IM are reached only through
// taxes().
constexpr int kStandardSales = 0;
constexpr int kZeroRatedSales = 1;
constexpr int kStandardPurchase = 3;
constexpr int kZeroRatedPurchase = 4;

// Every unit code used in kProducts (PKT, KG, PCS, BTL, BOX, TUB, BAG, CAN, TIN, PACK) appears
// here.
constexpr CodeName kMeasurements[] = {
    {"PCS", "Pieces"}, {"KG", "Kilogram"}, {"G", "Gram"},  {"L", "Litre"},    {"ML", "Millilitre"},
    {"PKT", "Packet"}, {"BTL", "Bottle"},  {"BOX", "Box"}, {"CAN", "Can"},    {"BAG", "Bag"},
    {"TIN", "Tin"},    {"PACK", "Pack"},   {"TUB", "Tub"}, {"CTN", "Carton"}, {"DOZ", "Dozen"},
};

// Both codes in each link are entries of kMeasurements.
constexpr MeasurementLink kMeasurementLinks[] = {
    {"KG", 1000, "G"},
    {"L", 1000, "ML"},
    {"DOZ", 12, "PCS"},
    {"CTN", 24, "PCS"},
};

// The row order matters: DepartmentIndex follows it, and brandsComePairedByDepartment checks
// brands against it.
constexpr CodeName kDepartments[] = {
    {"FRESH", "Fresh Produce"},
    {"DAIRY", "Dairy & Chilled"},
    {"BAKERY", "Bakery"},
    {"FROZEN", "Frozen Foods"},
    {"GROCER", "Grocery"},
    {"BEVER", "Beverages"},
    {"SNACKS", "Snacks & Confectionery"},
    {"HOUSE", "Household"},
    {"PCARE", "Personal Care"},
    {"BABY", "Baby Care"},
    {"PETS", "Pet Care"},
};
// One enumerator per kDepartments row, in the same order, so Fresh is 0 and Pets is 10. Categories
// and brands name their department by these values. This enum and CategoryIndex are unscoped in
// the same namespace, so their enumerator names must all differ.
enum DepartmentIndex {
    Fresh,
    Dairy,
    Bakery,
    Frozen,
    Grocery,
    Beverages,
    Snacks,
    Household,
    PersonalCare,
    Baby,
    Pets
};

// Each row names its department with a DepartmentIndex value, and every department has at least
// one category.
constexpr Category kCategories[] = {
    {"FRUIT", "Fruits", Fresh},
    {"VEG", "Vegetables", Fresh},
    {"MILK", "Milk & Cream", Dairy},
    {"CHEESE", "Cheese & Butter", Dairy},
    {"YOGURT", "Yogurt", Dairy},
    {"EGGS", "Eggs", Dairy},
    {"BREAD", "Bread", Bakery},
    {"CAKES", "Cakes & Pastries", Bakery},
    {"FRZMEA", "Frozen Meat & Seafood", Frozen},
    {"ICECRM", "Ice Cream", Frozen},
    {"RICE", "Rice & Grains", Grocery},
    {"NOODLE", "Noodles & Pasta", Grocery},
    {"OIL", "Cooking Oil", Grocery},
    {"SAUCE", "Sauces & Condiments", Grocery},
    {"CANNED", "Canned Food", Grocery},
    {"WATER", "Mineral Water", Beverages},
    {"SOFTDR", "Soft Drinks", Beverages},
    {"COFFEE", "Coffee & Tea", Beverages},
    {"JUICE", "Juices", Beverages},
    {"CHIPS", "Chips & Crisps", Snacks},
    {"BISCUI", "Biscuits & Crackers", Snacks},
    {"CHOC", "Chocolates & Sweets", Snacks},
    {"DETERG", "Detergents & Cleaners", Household},
    {"TISSUE", "Tissue & Paper", Household},
    {"HAIR", "Hair Care", PersonalCare},
    {"ORAL", "Oral Care", PersonalCare},
    {"BATH", "Bath & Body", PersonalCare},
    {"DIAPER", "Diapers & Wipes", Baby},
    {"BFOOD", "Baby Food", Baby},
    {"PETFD", "Pet Food", Pets},
};
// Thirty enumerators for the thirty kCategories rows, kept in step only by their order. A row
// added to kCategories without an enumerator at the same place shifts the category of every
// product that follows.
enum CategoryIndex {
    Fruit,
    Veg,
    Milk,
    Cheese,
    Yogurt,
    Eggs,
    Bread,
    Cakes,
    FrozenMeat,
    IceCream,
    Rice,
    Noodles,
    Oil,
    Sauce,
    Canned,
    Water,
    SoftDrinks,
    Coffee,
    Juice,
    Chips,
    Biscuits,
    Chocolate,
    Detergent,
    Tissue,
    Hair,
    Oral,
    Bath,
    Diapers,
    BabyFood,
    PetFood
};

// No other table in this file refers to the groups; their codes are checked only for width.
constexpr CodeName kGroups[] = {
    {"FAST", "Fast Moving"},     {"REGULR", "Regular Line"}, {"SLOW", "Slow Moving"},
    {"IMPORT", "Imported"},      {"LOCAL", "Local Product"}, {"HOUSE", "House Brand"},
    {"PREMIU", "Premium Range"}, {"VALUE", "Value Range"},   {"NEWARR", "New Arrival"},
    {"SEASON", "Seasonal"},      {"CLEAR", "Clearance"},
};

// Each row ends with a kTerms code and a number that equals that code's day count: C14 with 14,
// C30 with 30, C60 with 60 and COD with 0. Changing one without the other makes them disagree.
constexpr Supplier kSuppliers[] = {
    {"SP0001", "Green Valley Farms Sdn Bhd", "Green Valley", "Lim Boon Keat", "Lot 5, Jalan Ladang",
     "Kampung Sg. Kelambu", "Cameron Highlands, Pahang", "39000", "05-491 2231", "C14", 14},
    {"SP0002", "Meadowbrook Dairies Sdn Bhd", "Meadowbrook", "Siti Nurhaliza", "12, Jalan Tenusu 3",
     "Kawasan Perindustrian Tenusu", "Shah Alam, Selangor", "40150", "03-5511 8320", "C30", 30},
    {"SP0003", "Golden Crust Bakeries Sdn Bhd", "Golden Crust", "Wong Mei Ling",
     "7, Jalan Roti 2/1", "Taman Perindustrian Jaya", "Petaling Jaya, Selangor", "46000",
     "03-7785 1102", "C14", 14},
    {"SP0004", "Polar Bay Cold Chain Sdn Bhd", "Polar Bay", "Hafiz Osman", "22, Jalan Sejuk Beku",
     "Pelabuhan Klang Utara", "Port Klang, Selangor", "42000", "03-3168 4470", "C30", 30},
    {"SP0005", "Harvest Gold Trading Sdn Bhd", "Harvest Gold", "Chong Kah Wai", "45, Jalan Beras",
     "Taman Padi Emas", "Alor Setar, Kedah", "05400", "04-731 6690", "C30", 30},
    {"SP0006", "Crystal Peak Beverages Sdn Bhd", "Crystal Peak", "Nadia Ismail",
     "3, Jalan Mata Air", "Kawasan Perindustrian Bukit", "Rawang, Selangor", "48000",
     "03-6091 2255", "C60", 60},
    {"SP0007", "Sun Splash Drinks Sdn Bhd", "Sun Splash", "Kelvin Ong", "18, Jalan Minuman 4",
     "Taman Perindustrian Cemerlang", "Johor Bahru, Johor", "81800", "07-861 3370", "C30", 30},
    {"SP0008", "Crunchies Snack Foods Sdn Bhd", "Crunchies", "Priya Devi", "9, Jalan Kerepek",
     "Kawasan Perindustrian Tasek", "Ipoh, Perak", "31400", "05-545 7712", "C30", 30},
    {"SP0009", "Sparkle Home Products Sdn Bhd", "Sparkle Home", "Azman Yusof", "27, Jalan Sabun 5",
     "Taman Perindustrian Nilai", "Nilai, Negeri Sembilan", "71800", "06-799 1145", "C60", 60},
    {"SP0010", "Silkara Personal Care Sdn Bhd", "Silkara", "Grace Lee", "15, Jalan Wangi 2",
     "Seksyen 15", "Shah Alam, Selangor", "40200", "03-5524 6680", "C30", 30},
    {"SP0011", "Little Star Baby Supplies Sdn Bhd", "Little Star", "Farah Aziz", "6, Jalan Bayi",
     "Taman Bahagia", "Seremban, Negeri Sembilan", "70300", "06-762 4418", "C30", 30},
    {"SP0012", "Happy Paws Pet Supplies Sdn Bhd", "Happy Paws", "Daniel Tan", "31, Jalan Haiwan",
     "Taman Sri Muda", "Kuching, Sarawak", "93350", "082-345 901", "COD", 0},
    {"SP0013", "Kitchen Joy Foods Sdn Bhd", "Kitchen Joy", "Mohd Firdaus", "11, Jalan Rempah 3",
     "Kawasan Perindustrian Batu", "Melaka", "75350", "06-335 2274", "C30", 30},
    {"SP0014", "Orchid Lane Distribution Sdn Bhd", "OL Distribution", "Jasmine Chua",
     "Lot 1, Jalan Gudang Utama", "Hab Logistik Selatan", "Senai, Johor", "81400", "07-599 8800",
     "C14", 14},
};

// The codes of the supplier rows refer to these entries.
constexpr Terms kTerms[] = {
    {"COD", "Cash On Delivery", 0},
    {"C14", "14 Days Credit", 14},
    {"C30", "30 Days Credit", 30},
    {"C60", "60 Days Credit", 60},
};

// Ordered by department, two to a department.
constexpr Brand kBrands[] = {
    {"GRNVAL", "Green Valley", Fresh, 0},     {"SUNFLD", "Sunfield", Fresh, 13},
    {"MEADOW", "Meadowbrook", Dairy, 1},      {"ALPDEW", "Alpine Dew", Dairy, 13},
    {"GOLDCR", "Golden Crust", Bakery, 2},    {"OVENFR", "Oven Fresh", Bakery, 13},
    {"POLAR", "Polar Bay", Frozen, 3},        {"FROSTL", "Frostline", Frozen, 3},
    {"HARVST", "Harvest Gold", Grocery, 4},   {"KITJOY", "Kitchen Joy", Grocery, 12},
    {"CRYSTL", "Crystal Peak", Beverages, 5}, {"SUNSPL", "Sun Splash", Beverages, 6},
    {"CRUNCH", "Crunchies", Snacks, 7},       {"CHOCOB", "Choco Bliss", Snacks, 7},
    {"SPARKL", "Sparkle", Household, 8},      {"HOMEGD", "HomeGuard", Household, 13},
    {"SILKAR", "Silkara", PersonalCare, 9},   {"DENTIV", "Dentiva", PersonalCare, 9},
    {"LSTAR", "Little Star", Baby, 10},       {"TSTEPS", "Tiny Steps", Baby, 10},
    {"HPAWS", "Happy Paws", Pets, 11},        {"PURRFT", "Purrfect", Pets, 11},
};

// Each product names its category with a CategoryIndex value and a unit code from kMeasurements,
// and has three sizes, each with a label. The size labels go into the item descriptions, so they
// count toward the 40-character check below.
constexpr Product kProducts[] = {
    {"Red Apple", Fruit, "PKT", true, {{"4S", 420}, {"6S", 600}, {"1KG", 690}}},
    {"Banana", Fruit, "KG", true, {{"500G", 180}, {"1KG", 340}, {"2KG", 640}}},
    {"Navel Orange", Fruit, "PKT", true, {{"4S", 380}, {"6S", 550}, {"1KG", 620}}},
    {"Broccoli", Veg, "PCS", true, {{"250G", 220}, {"500G", 410}, {"1KG", 780}}},
    {"Carrot", Veg, "KG", true, {{"500G", 120}, {"1KG", 220}, {"2KG", 420}}},
    {"Baby Spinach", Veg, "PKT", true, {{"100G", 190}, {"200G", 350}, {"500G", 820}}},
    {"Fresh Milk", Milk, "BTL", false, {{"200ML", 150}, {"1L", 520}, {"2L", 980}}},
    {"Low Fat Milk", Milk, "BTL", false, {{"200ML", 160}, {"1L", 540}, {"2L", 1010}}},
    {"Whipping Cream", Milk, "BOX", false, {{"200ML", 590}, {"500ML", 1290}, {"1L", 2350}}},
    {"Cheddar Cheese", Cheese, "PKT", false, {{"200G", 890}, {"500G", 1990}, {"1KG", 3690}}},
    {"Salted Butter", Cheese, "PKT", false, {{"227G", 790}, {"454G", 1490}, {"1KG", 3150}}},
    {"Greek Yogurt", Yogurt, "TUB", false, {{"135G", 290}, {"500G", 990}, {"1KG", 1790}}},
    {"Strawberry Yogurt", Yogurt, "TUB", false, {{"135G", 260}, {"500G", 890}, {"1KG", 1650}}},
    {"Grade A Eggs", Eggs, "PKT", true, {{"10S", 450}, {"15S", 660}, {"30S", 1250}}},
    {"White Bread", Bread, "PKT", true, {{"400G", 260}, {"600G", 350}, {"800G", 450}}},
    {"Wholemeal Bread", Bread, "PKT", true, {{"400G", 300}, {"600G", 410}, {"800G", 520}}},
    {"Butter Croissant", Cakes, "PKT", false, {{"2S", 420}, {"4S", 790}, {"6S", 1120}}},
    {"Chocolate Muffin", Cakes, "PKT", false, {{"1S", 250}, {"4S", 880}, {"6S", 1260}}},
    {"Chicken Nuggets", FrozenMeat, "PKT", false, {{"400G", 890}, {"850G", 1690}, {"1KG", 1950}}},
    {"Tiger Prawns", FrozenMeat, "PKT", false, {{"300G", 1590}, {"500G", 2490}, {"1KG", 4690}}},
    {"Beef Burger Patty", FrozenMeat, "BOX", false, {{"4S", 990}, {"6S", 1390}, {"12S", 2590}}},
    {"Vanilla Ice Cream", IceCream, "TUB", false, {{"500ML", 790}, {"1.5L", 1690}, {"2L", 2190}}},
    {"Basmati Rice", Rice, "BAG", true, {{"1KG", 720}, {"5KG", 3290}, {"10KG", 6290}}},
    {"Jasmine Rice", Rice, "BAG", true, {{"1KG", 560}, {"5KG", 2590}, {"10KG", 4990}}},
    {"Rolled Oats", Rice, "PKT", false, {{"500G", 450}, {"1KG", 790}, {"2KG", 1490}}},
    {"Spaghetti", Noodles, "PKT", false, {{"500G", 390}, {"1KG", 720}, {"3KG", 1990}}},
    {"Instant Noodles", Noodles, "PKT", false, {{"5S", 420}, {"10S", 790}, {"20S", 1490}}},
    {"Sunflower Oil", Oil, "BTL", false, {{"1L", 720}, {"2L", 1350}, {"5L", 3150}}},
    {"Soy Sauce", Sauce, "BTL", false, {{"300ML", 290}, {"640ML", 520}, {"1.9L", 1290}}},
    {"Tomato Ketchup", Sauce, "BTL", false, {{"325G", 350}, {"500G", 490}, {"1KG", 890}}},
    {"Baked Beans", Canned, "CAN", false, {{"230G", 220}, {"425G", 350}, {"2.6KG", 1590}}},
    {"Tuna Chunks", Canned, "CAN", false, {{"150G", 390}, {"185G", 450}, {"1.7KG", 3690}}},
    {"Mineral Water", Water, "BTL", false, {{"500ML", 60}, {"1.5L", 120}, {"6X1.5L", 690}}},
    {"Cola", SoftDrinks, "CAN", false, {{"325ML", 130}, {"1.5L", 350}, {"2L", 420}}},
    {"Lemon Soda", SoftDrinks, "CAN", false, {{"325ML", 120}, {"1.5L", 330}, {"2L", 400}}},
    {"Ground Coffee", Coffee, "PKT", false, {{"250G", 1290}, {"500G", 2390}, {"1KG", 4490}}},
    {"Green Tea Bags", Coffee, "BOX", false, {{"25S", 450}, {"50S", 820}, {"100S", 1490}}},
    {"Orange Juice", Juice, "BTL", false, {{"250ML", 220}, {"1L", 690}, {"2L", 1290}}},
    {"Apple Juice", Juice, "BTL", false, {{"250ML", 210}, {"1L", 650}, {"2L", 1220}}},
    {"Potato Chips", Chips, "PKT", false, {{"60G", 250}, {"160G", 520}, {"300G", 890}}},
    {"Cream Crackers", Biscuits, "PKT", false, {{"250G", 290}, {"500G", 520}, {"800G", 790}}},
    {"Butter Cookies", Biscuits, "TIN", false, {{"200G", 690}, {"454G", 1390}, {"908G", 2590}}},
    {"Milk Chocolate", Chocolate, "PCS", false, {{"40G", 190}, {"100G", 420}, {"200G", 790}}},
    {"Fruit Gummies", Chocolate, "PKT", false, {{"80G", 220}, {"160G", 390}, {"500G", 1090}}},
    {"Laundry Detergent", Detergent, "BAG", false, {{"1KG", 990}, {"2KG", 1790}, {"5KG", 3990}}},
    {"Dishwashing Liquid", Detergent, "BTL", false, {{"500ML", 350}, {"900ML", 590}, {"2L", 1150}}},
    {"Floor Cleaner", Detergent, "BTL", false, {{"1L", 490}, {"2L", 890}, {"4L", 1590}}},
    {"Toilet Rolls", Tissue, "PACK", false, {{"10S", 890}, {"20S", 1690}, {"30S", 2390}}},
    {"Facial Tissue", Tissue, "BOX", false, {{"100S", 290}, {"200S", 490}, {"4X200", 1790}}},
    {"Herbal Shampoo", Hair, "BTL", false, {{"200ML", 690}, {"400ML", 1190}, {"750ML", 1990}}},
    {"Hair Conditioner", Hair, "BTL", false, {{"200ML", 720}, {"400ML", 1250}, {"750ML", 2090}}},
    {"Toothpaste", Oral, "PCS", false, {{"75G", 320}, {"160G", 590}, {"2X160G", 1090}}},
    {"Soft Toothbrush", Oral, "PCS", false, {{"1S", 290}, {"2S", 520}, {"4S", 950}}},
    {"Shower Gel", Bath, "BTL", false, {{"250ML", 590}, {"500ML", 990}, {"1L", 1790}}},
    {"Hand Soap", Bath, "BTL", false, {{"250ML", 390}, {"500ML", 690}, {"1L", 1190}}},
    {"Baby Diapers", Diapers, "PACK", false, {{"S", 2990}, {"M", 3190}, {"L", 3390}}},
    {"Baby Wipes", Diapers, "PKT", false, {{"80S", 490}, {"3X80S", 1350}, {"6X80S", 2590}}},
    {"Infant Formula", BabyFood, "TIN", false, {{"400G", 2990}, {"900G", 5990}, {"1.8KG", 10990}}},
    {"Baby Rice Cereal", BabyFood, "BOX", false, {{"200G", 690}, {"400G", 1250}, {"800G", 2290}}},
    {"Dry Cat Food", PetFood, "BAG", false, {{"400G", 790}, {"1.5KG", 2490}, {"7KG", 9990}}},
    {"Dog Biscuits", PetFood, "BOX", false, {{"500G", 890}, {"1KG", 1590}, {"3KG", 3990}}},
    {"Wet Cat Food", PetFood, "CAN", false, {{"85G", 190}, {"400G", 590}, {"12X85G", 2090}}},
};

// The code EXPRES also appears in kStoreTypes; the two tables are separate, so the repeat does not
// clash.
constexpr CodeName kTerminalClasses[] = {
    {"CASHIR", "Cashier Counter"},
    {"EXPRES", "Express Lane"},
    {"SERVCE", "Service Counter"},
};

// Only the CASH row has all three flags set.
constexpr Tender kTenders[] = {
    {"CASH", "Cash", "CS", true, true, true},
    {"VISA", "Visa", "CR", false, false, false},
    {"MASTER", "MasterCard", "CR", false, false, false},
    {"DEBIT", "Debit Card", "ED", false, false, false},
    {"VOUCHR", "Gift Voucher", "VC", false, true, false},
    {"CHEQUE", "Cheque", "CQ", false, true, false},
};

// NIGHT ends at 7, which is earlier than its start at 23, so that shift runs past midnight.
constexpr Shift kShifts[] = {
    {"MORN", "Morning", 7, 15},
    {"EVEN", "Evening", 15, 23},
    {"NIGHT", "Night", 23, 7},
};

// N is deduced from the array, and the loop runs in constant evaluation when called from the
// static_asserts. std::string_view measures each name up to its terminating null.
template <typename Entry, std::size_t N>
constexpr std::size_t longestName(const Entry (&entries)[N]) {
    std::size_t length = 0;
    for (const Entry &entry : entries)
        length = std::max(length, std::string_view(entry.name).size());
    return length;
}

// Walks every size of every product. The longest labels, such as 6X1.5L and 12X85G, have 6
// characters. With the 12-character Green Valley and the 18-character Dishwashing Liquid, the
// description check comes to 12 + 18 + 6 + 2 blanks = 38, within 40.
constexpr std::size_t longestSize() {
    std::size_t length = 0;
    for (const Product &product : kProducts)
        for (const Size &size : product.sizes)
            length = std::max(length, std::string_view(size.label).size());
    return length;
}

// Works like longestName but reads each entry's code field, so it fits any table whose rows have
// one.
template <typename Entry, std::size_t N>
constexpr std::size_t longestCode(const Entry (&entries)[N]) {
    std::size_t length = 0;
    for (const Entry &entry : entries)
        length = std::max(length, std::string_view(entry.code).size());
    return length;
}

// The longest unit is PACK, with 4 characters.
constexpr std::size_t longestUnit() {
    std::size_t length = 0;
    for (const Product &product : kProducts)
        length = std::max(length, std::string_view(product.unit).size());
    return length;
}

// The stock items are written without the store checking their widths, so every value they
// take from here must fit its column: an item's description is brand, product and size joined
// by blanks in M_DESC's 40 characters, and the codes go into six-character columns.
static_assert(longestName(kBrands) + longestName(kProducts) + longestSize() + 2 <= 40);
// Supplier codes such as SP0001 fill all six characters, so a longer supplier code fails this
// check at compile time.
static_assert(longestCode(kBrands) <= 6 && longestCode(kCategories) <= 6 &&
              longestCode(kDepartments) <= 6 && longestCode(kGroups) <= 6 &&
              longestCode(kSuppliers) <= 6 && longestCode(kTaxes) <= 6 &&
              longestCode(kPriceLevels) <= 6 && longestUnit() <= 6);

// Brand i must belong to department i / 2, using integer division. For example, OVENFR at index 5
// must be Bakery, department 2. There must also be exactly two brands for each department.
constexpr bool brandsComePairedByDepartment() {
    for (std::size_t i = 0; i < std::size(kBrands); ++i)
        if (kBrands[i].department != int(i / 2))
            return false;
    return std::size(kBrands) == 2 * std::size(kDepartments);
}
static_assert(brandsComePairedByDepartment());

} // namespace

// Each span covers the whole static array and stays valid for the life of the program.
std::span<const CodeName> regions() {
    return kRegions;
}
std::span<const CodeName> promotionTypes() {
    return kPromotionTypes;
}
std::span<const CodeName> storeTypes() {
    return kStoreTypes;
}
std::span<const Store> stores() {
    return kStores;
}
std::span<const PriceLevel> priceLevels() {
    return kPriceLevels;
}
std::span<const Tax> taxes() {
    return kTaxes;
}
// Always the standard-rated sales row, whatever the product.
const Tax &posTax() {
    return kTaxes[kStandardSales];
}
// A zero-rated product gets ZR; any other product gets SR.
const Tax &salesTax(const Product &product) {
    return kTaxes[product.zeroRated ? kZeroRatedSales : kStandardSales];
}
// A zero-rated product gets ZP; any other product gets TX.
const Tax &purchaseTax(const Product &product) {
    return kTaxes[product.zeroRated ? kZeroRatedPurchase : kStandardPurchase];
}
std::span<const CodeName> measurements() {
    return kMeasurements;
}
std::span<const MeasurementLink> measurementLinks() {
    return kMeasurementLinks;
}
std::span<const CodeName> departments() {
    return kDepartments;
}
std::span<const Category> categories() {
    return kCategories;
}
std::span<const CodeName> groups() {
    return kGroups;
}
std::span<const Brand> brands() {
    return kBrands;
}
std::span<const Supplier> suppliers() {
    return kSuppliers;
}
std::span<const Terms> terms() {
    return kTerms;
}
std::span<const Product> products() {
    return kProducts;
}
std::span<const CodeName> terminalClasses() {
    return kTerminalClasses;
}
std::span<const Tender> tenders() {
    return kTenders;
}
std::span<const Shift> shifts() {
    return kShifts;
}

// Only the time part varies, because the date is fixed. The hour is wrapped by % 24, so a shift
// ending at 24 comes out as 0, while the minute is passed as given.
QDateTime timeOfDay(int hour, int minute) {
    return QDateTime(QDate(1899, 12, 30), QTime(hour % 24, minute));
}

} // namespace DemoCatalogue
