#pragma once
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "item/Item.h"
#include "platform/core/geometry.h"
#include "platform/scene/node.h"
#include "ui/FrameLayer.h"

class CAr;
class CEditControl;
struct PropSelectBox;

// The batch use of a stack: a count from 0 to what the player may use (for soul items, what still fits
// under the soul cap), one use the normal way, or one request for the chosen count. It works on its own
// copy of the stack as it was when opened.
class CWndGiftBoxAuto : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndGiftBoxAuto)
public:
    static constexpr int kFrameId = 1586;
    enum : int { kPlus = 1043, kMinus = 1054, kUseOne = 1055, kUseAll = 1056, kCount = 1206 };
    static constexpr int kSoulKind2 = 741;

    ~CWndGiftBoxAuto() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;

    void SetItem(CItem* item);
    int GetItemSum() const;
    void OnEventLinstner(CEvent* event);
    int GetCount() const;
    const CItem& GetItem() const { return m_item; }

private:
    void SetCount(int count);
    // One more or one less, within 0 and what is held; use one, or the count shown (and close).
    void OnButton_Plus();
    void OnButton_Minus();
    void OnButton_UseOne();
    void OnButton_UseAll();

    CItem m_item;
    CEditControl* m_pEdit = nullptr;
};

// One choice of a select box: the item's icon with its count, and its name in its grade's colour.
class CWndSelectBoxPopupPanel : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndSelectBoxPopupPanel)
public:
    static constexpr int kFrameId = 1164;
    enum : int { kSlot = 1320, kName = 1371 };
    static CWndSelectBoxPopupPanel* create();
    int GetFrameId() const override { return kFrameId; }
    bool OnControlEventHandler(CEvent*) override { return true; }
    void SetItem(int itemIndex, int count, bool bound);
};

// The select box: its choices for the player's class, one row each; a touched row and the confirm
// button send the choice. The box is kept by its server id and found again when the choice is sent.
class CWndSelectBoxPopup : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndSelectBoxPopup)
public:
    static constexpr int kFrameId = 1161;
    enum : int { kList = 1423, kConfirm = 1043 };

    ~CWndSelectBoxPopup() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;

    void SetItem(CItem* box);
    void OnList_Listctrl1();
    void OnButton_Button1();

    unsigned GetBoxId() const { return m_dwBoxId; }
    const std::string& GetBoxName() const { return m_strBoxName; }
    int GetChoiceCount() const { return static_cast<int>(m_vecChoices.size()); }

private:
    unsigned m_dwBoxId = 0;
    int m_nBoxIndex = 0;
    std::string m_strBoxName;
    std::vector<int> m_vecChoices; // the choices' prop indexes, copied from the record
};

// A destroyed item offered for restore: its icon, its name and the restore button.
class CPanelItemRestoreList : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CPanelItemRestoreList)
public:
    static constexpr int kFrameId = 1581;
    enum : int { kSlot = 1320, kName = 1371, kRestore = 1043 };
    int GetFrameId() const override { return kFrameId; }
    bool OnControlEventHandler(CEvent* event) override;
    void SetData(CItem* item, long long key);
    CItem* GetItem() const { return m_pItem; }
    long long GetKey() const { return m_nKey; }
    void OnButton_Button1();

private:
    CItem* m_pItem = nullptr; // the list window's
    long long m_nKey = 0;
};

// The destroyed items the server offers to restore, by kind in four tabs and eight rows a page.
class CWndItemRestoreWindow : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndItemRestoreWindow)
public:
    static constexpr int kFrameId = 1579;
    enum : int {
        kWeapons = 1686,
        kArmour = 1690,
        kAccessories = 1691,
        kAssistant = 1692,
        kPrevious = 1043,
        kNext = 1054,
        kPageText = 1404,
        kEmptyTab = 1548
    };
    static constexpr int kRowPlaces[8] = {1035, 1011, 1065, 1066, 1067, 1074, 1075, 1416};
    static constexpr int kRowsPerPage = 8;

    ~CWndItemRestoreWindow() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    plat::scene::Node* MakeCustomControl(CPropWndCtrl* record) override;
    bool OnControlEventHandler(CEvent* event) override;

    // Reads the list answer: u32 restore item id, i32 n, n x {i64 key, item record (the bot form in bot
    // mode)}. The count is held to what the bytes left can carry; a record that fails to read ends the
    // list. False when the body was cut short or malformed (what was read stays listed).
    bool SetData(CAr& body);
    // The list answer alone, read as SetData reads it: false when cut short or malformed.
    struct RestoreList {
        unsigned restoreItemId = 0;
        std::vector<std::unique_ptr<CItem>> items;
        std::vector<long long> keys;
    };
    static bool ReadList(CAr& body, bool botForm, RestoreList& out);
    void SetTabSelect(int tab);
    // A tab shows its kind's items and goes on to the tab's own routing (not taken).
    bool OnTab_Weapons(CEvent* event);
    bool OnTab_Armour(CEvent* event);
    bool OnTab_Accessories(CEvent* event);
    bool OnTab_Assistant(CEvent* event);
    void SetPage();
    void SetPageBtn();
    void OnButton_Button1();
    void OnButton_Button2();

    unsigned GetItemId() const { return m_dwItemId; }
    int GetEntryCount() const { return static_cast<int>(m_vecItems.size()); }
    int GetTabCount() const { return static_cast<int>(m_vecTabItems.size()); }
    int GetPage() const { return m_nPage; }
    int GetPageCount() const { return m_nPageCount; }
    int GetTab() const { return m_nTab; }
    const std::vector<CPanelItemRestoreList*>& GetRows() const { return m_vecRows; }
    const CItem* GetEntry(int n) const {
        return n >= 0 && n < GetEntryCount() ? m_vecItems[static_cast<size_t>(n)] : nullptr;
    }

private:
    void ClearEntries();

    unsigned m_dwItemId = 0;
    std::vector<CItem*> m_vecItems; // owned
    std::vector<long long> m_vecKeys;
    std::vector<CItem*> m_vecTabItems; // borrowed from m_vecItems
    std::vector<long long> m_vecTabKeys;
    int m_nPage = 1;
    int m_nPageCount = 1;
    int m_nTab = 1;
    std::vector<CPanelItemRestoreList*> m_vecRows;
    plat::core::Vec2 m_vRowPos[8];
};

// The confirmation of one restore: the entry's name; confirming sends the restore key with the list's
// restore item id and closes both windows. It keeps the entry's name and key, not the entry, and closes
// with the list window.
class CWndItemRestorePopup : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndItemRestorePopup)
public:
    static constexpr int kFrameId = 1583;
    enum : int { kName = 1382, kConfirm = 1043, kCancel = 1054 };

    ~CWndItemRestorePopup() override;
    int GetFrameId() const override { return kFrameId; }
    bool OnControlEventHandler(CEvent* event) override;
    void SetData(CItem* item, long long key);
    void OnButton_Button1();
    void OnButton_Button2() { Delete(); }

    const std::string& GetName() const { return m_strName; }
    long long GetKey() const { return m_nKey; }

private:
    std::string m_strName;
    long long m_nKey = 0;
};

// An item's name line, as the tooltip's title and the restore entries show it: the prefix "+N " when
// enhanced (else empty) and the name through the key "%s %s", or "[귀속] %s %s" when bound; an unenhanced
// name therefore starts with the key's blank.
std::string ItemTitleText(const CItem& item);

class CWndItemSelectResultWindow;
class CGachaItemSelectAniLayer;

// The result window of a draw: the presentation with the skip, open-all, confirm, once-more and redraw
// buttons around it, shown as the show advances.
class CWndItemSelectResultWindow : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndItemSelectResultWindow)
public:
    static constexpr int kFrameId = 1231;
    enum : int { kSkip = 1043, kOpenAll = 1020, kYes = 1715, kOnceMore = 1097, kRedraw = 1054, kRedrawEffect = 1296 };
    static constexpr int kLabels[11] = {1371, 1382, 1393, 1404, 1407, 1408, 1409, 1410, 1411, 1372, 1373};
    static constexpr float kYesDelay = 1.0f;

    ~CWndItemSelectResultWindow() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;
    // Skip the show, open every card, close, buy again (the open cash shop's), redraw a transformation.
    void OnButton_Skip();
    void OnButton_OpenAll();
    void OnButton_Yes();
    void OnButton_OnceMore();
    void OnButton_Redraw();
    void update(float dt) override;

    // The window of a new draw: one still open from an earlier draw closes first. Null without a layout.
    static CWndItemSelectResultWindow* OpenAnew();
    // A new draw of these items shown from the start.
    static void ShowDraw(const std::vector<int>& itemIndexes);

    void SetUi(int itemIndex, int count, int order);
    void PlayResultAni();
    CGachaItemSelectAniLayer* GetCGachaLayer() const { return m_pLayer; }
    void ShowOpenAllBTN();
    void OnShowYesBTN();
    void ShowYesBTN();
    void DeleteCheck();
    plat::scene::Node* GetLabelCtrl(int slot);
    const std::list<int>& GetResults() const { return m_lstResults; }
    // The open cash shop's buy-again, which the once-more button runs; the shop registers it.
    using OnceMoreHook = void (*)();
    static void SetOnceMoreHook(OnceMoreHook hook);

private:
    std::list<int> m_lstResults;
    CGachaItemSelectAniLayer* m_pLayer = nullptr; // a child
};

// A row of the making window's category tree: a group, and a sub-group under the opened group. The
// making window fills their label 1371 and hears the list's selection itself.
class CPanelMakingGroup : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CPanelMakingGroup)
public:
    static constexpr int kFrameId = 1871;
    static constexpr int kName = 1371;
    static CPanelMakingGroup* create();
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent*) override { return true; }
};

class CPanelMakingSubGroup : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CPanelMakingSubGroup)
public:
    static constexpr int kFrameId = 1106;
    static constexpr int kName = 1371;
    static CPanelMakingSubGroup* create();
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent*) override { return true; }
};
