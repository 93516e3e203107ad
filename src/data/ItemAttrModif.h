#pragma once

// The option slots an item carries.
constexpr int kItemOptionAttributes = 10;

// One attribute slot of an item: attribute id (0 = empty slot), how the value is shown, the value, and
// the option grade.
struct ItemAttrModif {
    int nAttribute = 0;
    int nValueType = 0;
    double dValue = 0.0;
    unsigned char byFlag = 0; // the option grade
    void Clear() { *this = ItemAttrModif{}; }
    bool operator==(const ItemAttrModif&) const = default;
};
