#pragma once
#include <string>
#include <vector>

#include "data/PropBase.h"
#include "data/TableRows.h"

// One character title and its seven attribute bonuses.
struct PropCharacterTitle {
    short titleId = 0;
    unsigned short value1 = 0;
    int value2 = 0;
    int attributes[7] = {};
    int applyKinds[7] = {};
    float values[7] = {};
    unsigned char value3 = 0;
    int value4 = 0, value5 = 0;
    std::string name, description;
    bool operator==(const PropCharacterTitle&) const = default;
};

struct PropTitleColor {
    unsigned char colorIndex = 0;
    unsigned color = 0;
    unsigned short value = 0;
    bool operator==(const PropTitleColor&) const = default;
};

// configure/propcharactertitle.dat:
//   u32 size word S1 | u32 count | {i32 id | u32 | i32 | 7 x (i32 attribute, i32 kind, f32 value) | u8 |
//                                   2 x i32 | name, description (12 strings each)}, each in entry [id]
//   u32 size word S2 | u32 count | {u8 colour index | u32 colour | u16}, each in entry [colour index]
class CPropCharacterTitle : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropCharacterTitle)
public:
    using CPropBase::Load;
    void Load(CAr& ar) override;
    void Clear() override {
        m_vecTitle.clear();
        m_vecColor.clear();
    }
    int GetRecordCount() const override { return static_cast<int>(m_vecTitle.size() + m_vecColor.size()); }

    const PropCharacterTitle* GetCharacterTitle(int id) const { return EntryAt(m_vecTitle, id); }
    const PropTitleColor* GetTitleColor(int index) const { return EntryAt(m_vecColor, index); }

private:
    CPropCharacterTitle() = default;

    std::vector<PropCharacterTitle> m_vecTitle;
    std::vector<PropTitleColor> m_vecColor;
};
DECLARE_PROP_GLOBAL(CPropCharacterTitle)
