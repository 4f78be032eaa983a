#pragma once

#include <QString>

#include <array>
#include <optional>

// The four classifications an item is linked to. A user may be restricted to the codes of one
// of them (MAS_USER.M_LINK 1 brand, 2 category, 3 group, 4 department).
enum class Linkage { Brand, Category, Group, Department };

inline constexpr std::array<Linkage, 4> kLinkages{Linkage::Brand, Linkage::Category, Linkage::Group,
                                                  Linkage::Department};

// The MAS_STOCK column of the classification: "M_BRAND", "M_CATEGORY", "M_GROUP",
// "M_DEPARTMENT".
QString linkageField(Linkage linkage);
// The word the messages use: "Brand", "Category", "Group", "Department".
QString linkageCaption(Linkage linkage);
// The classification a user's link kind restricts him to; nothing for kind 0 (not linked).
std::optional<Linkage> linkageOfUserLink(int linkKind);

// One value per classification.
template <typename T> struct PerLinkage {
    std::array<T, 4> values{};

    T &operator[](Linkage linkage) { return values[static_cast<size_t>(linkage)]; }
    const T &operator[](Linkage linkage) const { return values[static_cast<size_t>(linkage)]; }
};
