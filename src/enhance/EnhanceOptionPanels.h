#pragma once
#include <functional>
#include <string>

#include "controls/PanelControl.h"
#include "data/ItemAttrModif.h"
#include "ui/FrameLayer.h"

class CItem;
class CItemControl;
struct PropOptionChange;

// The rows of the option change lists. Each is a small window of its own layout, placed in a list as a
// panel; the list's owner reads the row back from the touched panel (RowOf) and asks it what it was
// made from. Labels: 1371 the attribute name, 1382 the value text.

// An attribute and either its current value or the range a new option of it can take (frame 1454).
class CEnhanceOptionPanel01 : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CEnhanceOptionPanel01)
public:
    static constexpr int kFrameId = 1454;
    static CEnhanceOptionPanel01* create();
    ~CEnhanceOptionPanel01() override;
    int GetFrameId() const override { return kFrameId; }
    bool OnControlEventHandler(CEvent*) override { return true; }

    // The current-option form: the modifier's name and value.
    void Make(int index, const ItemAttrModif& modif);
    // The choice form: the record's attribute and the lowest~highest value it takes on the option change
    // tab's registered item, from the low and the high option grade of the item's grade.
    void Make(int index, PropOptionChange* change);
    int GetIndex() const { return m_nIndex; }
    const ItemAttrModif& GetAttrModif() const { return m_AttrModif; }
    PropOptionChange* GetPropOptionChange() const { return m_pOptionChange; }

private:
    int m_nIndex = -1;
    ItemAttrModif m_AttrModif;
    PropOptionChange* m_pOptionChange = nullptr; // not owned: a row of the attribute table
};

// An attribute name (frame 1459).
class CEnhanceOptionPanel02 : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CEnhanceOptionPanel02)
public:
    static constexpr int kFrameId = 1459;
    static CEnhanceOptionPanel02* create();
    ~CEnhanceOptionPanel02() override;
    int GetFrameId() const override { return kFrameId; }
    bool OnControlEventHandler(CEvent*) override { return true; }

    void Make(int attr);
    int GetAttr() const { return m_nAttr; }

private:
    int m_nAttr = 0;
};

// A grade row of the merge popup (frame 1480): keeps its record and index and shows nothing itself.
class CEnhanceOptionPanel03 : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CEnhanceOptionPanel03)
public:
    static constexpr int kFrameId = 1480;
    enum : int { kName = 1371, kItem = 1320 };
    static CEnhanceOptionPanel03* create();
    ~CEnhanceOptionPanel03() override;
    int GetFrameId() const override { return kFrameId; }
    bool OnControlEventHandler(CEvent*) override { return true; }

    // Keeps the record and the index, which is the option grade the row asks for: the row names the
    // grade and shows the record's material with the count the item's level row needs, and keeps that
    // row's gold (no level row: no material shown and no gold).
    void Make(PropOptionChange* change, int index, CItem* item);
    int GetIndex() const { return m_nIndex; }
    PropOptionChange* GetPropOptionChange() const { return m_pOptionChange; }
    int GetNeedGold() const { return m_nNeedGold; }
    int GetGrade() const { return m_nIndex; }
    CItemControl* GetItemControl();

private:
    int m_nIndex = 0;
    PropOptionChange* m_pOptionChange = nullptr; // not owned
    int m_nNeedGold = 0;
};

// An attribute and its current value, in gold when the option has the top grade of the item's grade
// (frame 1074).
class CEnhanceOptionPanel04 : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CEnhanceOptionPanel04)
public:
    static constexpr int kFrameId = 1074;
    static CEnhanceOptionPanel04* create();
    ~CEnhanceOptionPanel04() override;
    int GetFrameId() const override { return kFrameId; }
    bool OnControlEventHandler(CEvent*) override { return true; }

    void Make(int slot, const ItemAttrModif& modif, int itemKind2, int itemGrade);
    int GetIndex() const { return m_nIndex; }
    const ItemAttrModif& GetAttrModif() const { return m_AttrModif; }

private:
    int m_nIndex = -1;
    ItemAttrModif m_AttrModif;
};

namespace enhance_rows {
// The value text of a modifier and "name value", as every option line shows them.
std::string ValueText(int attr, int kind, double value);
std::string OptionText(const ItemAttrModif& modif);
// The row of a list event's touched panel, null for a panel of another row class.
template <class Row> Row* RowOf(plat::core::Ref* sender) {
    if (auto* panel = dynamic_cast<CPanelControl*>(sender)) return dynamic_cast<Row*>(panel->GetFrameLayer());
    return dynamic_cast<Row*>(sender);
}
// A touch on the enhance window's grid at `position` for an option window (`owner`) that holds the
// item `registeredId` (0: none): without the grid, or on the item held, `clear` empties the window;
// a piece of equipment that is identified and not `refused` is marked in the grid and handed to
// `take`; any other item opens its tooltip over the owner.
void TakeFromGrid(CFrameLayer* owner, int position, unsigned registeredId, bool (*refused)(CItem& item),
                  const std::function<void()>& clear, const std::function<void(CItem*)>& take);
} // namespace enhance_rows
