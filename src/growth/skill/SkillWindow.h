#pragma once
#include <vector>

#include "platform/core/geometry.h"
#include "ui/FrameLayer.h"
#include "ui/MainMenuFrameLayer.h"

class CButtonControl;
class FRKParticleNode3D;
class CItem;
class CListControl;
class CShaderSpriteGrayScale;
class CSkill;
class CTabControl;
struct PropItem;

// Where a page's skill stands in the player's skill lists. Pages and rows keep this, never a pointer
// into a list that a new character record replaces, and look the skill up at each use.
struct SkillRef {
    enum List { kActive, kPassive, kRace, kPolymorph };
    int list = kActive;
    int position = 0;
    CSkill* Get() const;
};

// One row of a skill page: the icon, the name, the enhance step ("강화단계 %d / %d") or, while the skill
// cannot be used yet, the reason in red over a locked icon, and the register button.
class CPanelSkillList : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CPanelSkillList)
public:
    static constexpr int kFrameId = 1816;
    static constexpr int kSelectMark = 1540, kIconPlace = 1518, kName = 1371, kStep = 1382, kRegister = 1043;
    static CPanelSkillList* create();
    int GetFrameId() const override { return kFrameId; }
    bool OnControlEventHandler(CEvent* event) override;

    // Fills the row from the skill's current level record; the row's tag is its index in the page.
    void MakeIcon(const SkillRef& skill, int index);
    // The icon: a grey-scale shader sprite of the record's skill picture.
    void CreateIcon(PropItem* record);
    // The usable look (shader type 0) or the locked one (type 7, grey).
    void SetEnable(bool enable);
    // After a level change: the step again and, on a locked row, the usable look.
    void SetLevel(PropItem* record);
    void SetEffect() {}
    void AddLevelEnhance(PropItem*) {}
    void ShowSelect(bool show);
    bool IsLocked() const { return m_pLockLabel != nullptr; }
    bool IsEnabledLook() const { return m_bEnabledLook; }
    CShaderSpriteGrayScale* GetIcon() const { return m_pIcon; }

private:
    void OnButton_Register();
    ~CPanelSkillList() override;
    CShaderSpriteGrayScale* m_pIcon = nullptr;
    plat::scene::Node* m_pLockLabel = nullptr;
    SkillRef m_skill;
    bool m_bEnabledLook = true;
};

// The info panel of a skill page: one level record of the selected skill and a button that switches
// between the current level and the next.
class CWndSkillListInfo : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndSkillListInfo)
public:
    static constexpr int kFrameId = 1818;
    static constexpr int kName = 1371, kLevel = 1382, kOrdinary = 1393, kCoolTime = 1404, kCostCaption = 1407,
                         kCostCaption2 = 1409, kCost = 1408, kDesc = 1703, kIcon = 1518, kSwitch = 1043;
    static constexpr int kEffects[2] = {1296, 1297}; // played again after a level change
    static CWndSkillListInfo* create();
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;

    // Item indexes of the current and the next level record (0: none).
    void SetSkill(PropItem* current, PropItem* next);
    void ChangeSkillInfo();
    // Shows one level record: cost or riding speed, cool time, name, level, description and icon.
    void Make(PropItem* record);
    // Both effects stopped and started again.
    void ShowAnimation();
    bool IsShowingCurrent() const { return m_bShowCur; }
    plat::scene::Node* GetIcon() const { return m_pIcon; }

private:
    void OnButton_Switch();
    ~CWndSkillListInfo() override;
    int m_nCurIndex = 0;
    int m_nNextIndex = 0;
    bool m_bShowCur = true;
    plat::scene::Node* m_pIcon = nullptr;
};

// One page of the skill window: the player's skills of one group, one row each, the info panel of the
// selected skill, its cost and the level-up button, and the page's hot-key slots.
class CTabSkillList : public CFrameLayer {
    RTTI_DECLARE(CTabSkillList)
public:
    static constexpr int kFrameId = 1440;
    static constexpr int kList = 1423, kEnhance = 1043, kRegisterBtn = 1044, kBook = 1320, kBookCount = 1404,
                         kGold = 1278, kLevelUpEffect = 1296, kInfoPlace = 1087;
    static constexpr int kSlotButtons[8] = {1054, 1055, 1056, 1057, 1058, 1059, 1060, 1061};
    static constexpr int kRemoveButtons[8] = {1046, 1047, 1048, 1049, 1050, 1051, 1052, 1053};
    static constexpr int kAutoChecks[8] = {1144, 1145, 1146, 1147, 1148, 1726, 1733, 1734};
    enum Type { kActive = 0, kPassive = 1, kBuff = 2, kMove = 3 };

    int GetFrameId() const override { return kFrameId; }
    plat::scene::Node* MakeCustomControl(CPropWndCtrl* record) override;
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;

    virtual void SetSkill(int) {}
    void SetSkillList(bool flag);
    void SetSkillInfo(CSkill* skill, PropItem* current, PropItem* next);
    void SetSkillCost(PropItem* record);
    // The next level's record: the one after the current, of the same skill and one level higher.
    PropItem* FindNextSkillProp(CSkill* skill);
    void OnUpdateSkill(int id, int level);
    void OnUpdateSelect(int from, int to);
    void SetDefaultSelect();
    virtual void SendAddInfoClientSaveFlag(int row, int race);
    virtual void UpdateBadge();
    using CFrameLayer::OnClickPanel; // the other overloads stay callable
    void OnClickPanel(int row, bool scroll);
    void OnClickedEnhance();
    bool IsSkillLevelUp(PropItem* record, bool show);
    void SetSkillHotKey();
    // The page's hot-key slots mirror the HUD's shortcut slots from the page's first one on.
    void UpdateSkillHotKey();
    void VisibleBtn();
    void OnClickSkillShortcut(int slot);
    // Registers the skill of the row on the page's hot-key slot (the registration popup's choice).
    void RegisterShortcut(int row, int slot);
    void RemoveRegisterShortcut(int slot);
    void OnButton_RegisterBtn();
    // A touched skill row is selected.
    void OnList_List(CEvent* event);
    // The slot highlights, shown while a registration is under way: all hidden, or one shown.
    void VisibleHotKeyEffect();
    void ShowHotKeyEffect(int slot);
    bool IsHotKeyEffectShown(int slot) const;
    const std::vector<SkillRef>& GetSkills() const { return m_vecSkill; }
    bool HasHotKeyIcon(int slot) const { return slot >= 0 && slot < 8 && m_pHotKeyIcon[slot] != nullptr; }
    void OnSkillRegPanel(int row);

    int GetTabType() const { return m_nTabType; }
    int GetSelect() const { return m_nSelect; }
    int GetRowCount() const { return static_cast<int>(m_vecSkill.size()); }
    CSkill* GetSkillAt(int row) const;
    CPanelSkillList* GetRow(int row) const;
    CWndSkillListInfo* GetInfo() const { return m_pSkillInfo; }
    FRKParticleNode3D* GetLevelUpEffect() const { return m_pLevelUpEffect; }
    // Which code a level-up of this page goes out under.
    int LevelUpCode() const;

protected:
    ~CTabSkillList() override;
    void BuildFor(int tabType);
    // Marks the page's usable rows seen as it closes.
    void MarkSeenOnClose();

    int m_nTabType = 0;
    int m_nSlotStart = 0;
    int m_nSlotCount = 0;
    int m_nSelect = 0;
    int m_nPrevSelect = 0;
    bool m_bPassive = false;
    std::vector<SkillRef> m_vecSkill;
    std::vector<CPanelSkillList*> m_vecPanel;
    plat::core::Vec2 m_vInfoPos{0, 0};
    CWndSkillListInfo* m_pSkillInfo = nullptr;
    CButtonControl* m_pEnhanceBtn = nullptr;
    plat::scene::Node* m_pRegisterBtn = nullptr;
    plat::scene::Node* m_pHotKeyIcon[8] = {};
    plat::scene::Node* m_pSlotEffect[8] = {};
    FRKParticleNode3D* m_pLevelUpEffect = nullptr; // control 1296
};

class CTabSkillActive : public CTabSkillList {
    FRAME_INSTANCE_DECLARE(CTabSkillActive)
public:
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    void SetSkill(int) override;
    ~CTabSkillActive() override;
};

class CTabSkillPassive : public CTabSkillList {
    FRAME_INSTANCE_DECLARE(CTabSkillPassive)
public:
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    void SetSkill(int) override;
    ~CTabSkillPassive() override;
};

class CTabSkillBuff : public CTabSkillList {
    FRAME_INSTANCE_DECLARE(CTabSkillBuff)
public:
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    void SetSkill(int) override;
    void SendAddInfoClientSaveFlag(int row, int race) override;
    void UpdateBadge() override;
    ~CTabSkillBuff() override;
};

class CTabSkillMove : public CTabSkillList {
    FRAME_INSTANCE_DECLARE(CTabSkillMove)
public:
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    void SetSkill(int) override;
    ~CTabSkillMove() override;
};

// The shortcut registration popup (1096): a page opens it beside a hot-key slot; it lists the page's
// skills the player can use (list 1423, an icon each, tagged by its row) and a touch on one registers it
// on that slot, then the popup closes. It keeps the page's skill positions, never pointers.
class CWndSkillRegisterPopup : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndSkillRegisterPopup)
public:
    static constexpr int kFrameId = 1096;
    static constexpr int kList = 1423;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;

    void SetSkill(const std::vector<SkillRef>& skills, int slot, int tabType);
    void Make();
    bool IsSkillOn(int tag) const;
    // The rows listed, in order, and the icon listing a row (null when it is not listed).
    std::vector<int> GetListedRows() const;
    plat::scene::Node* GetListedControl(int row) const;
    int GetSlot() const { return m_nSlot; }

private:
    ~CWndSkillRegisterPopup() override;
    std::vector<SkillRef> m_vecSkill;
    std::vector<plat::scene::Node*> m_vecItemCtrl; // children of the list's panels
    int m_nSlot = 0;
    int m_nTabType = 0;
};

// The skill window: four skill pages behind tab buttons, the currencies, and the jump to the skill a
// skill book teaches. The zone is hidden while it is open.
class CWndSkill : public CMainMenuFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndSkill)
public:
    static constexpr int kFrameId = 1438;
    static constexpr int kTabs[5] = {1686, 1690, 1691, 1692, 1693};
    static constexpr int kCash = 1080, kGold = 1278, kPagePlace = 1087;
    static constexpr int kShopRubyHelp = 1043, kShopGold = 1054, kShopRuby = 1055;
    // The three ways into the cash shop, which the shop registers: its list tab for rubies (the help
    // button's, or the plain one's) or for gold.
    enum EShopWay { kWayRubyHelp, kWayGold, kWayRuby };
    using CashShopHook = void (*)(EShopWay way);
    static void SetCashShopHook(CashShopHook hook);

    CWndSkill();
    ~CWndSkill() override;
    int GetFrameId() const override { return kFrameId; }
    plat::scene::Node* MakeCustomControl(CPropWndCtrl* record) override;
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;

    void BeginTab();
    void SetCurrentTapLayer(int tabId);
    void MovePanel(int page, int row);
    void OnUpdateMoney();
    void UpdateBadge();
    PropItem* FindNextSkillProp(CSkill* skill);
    bool MoveSkillBookPage(CItem* item);
    void UpdateStatus() {}
    int GetCurTabId() const { return m_nCurTabId; }
    CFrameLayer* GetCurTabLayer() const { return m_pCurTabLayer; }

private:
    CTabControl* Tab(int id);
    int m_nCurTabId = 0;
    CFrameLayer* m_pCurTabLayer = nullptr;
    plat::core::Vec2 m_vTabPos{0, 0};
    CTabControl* m_pTabGroup = nullptr;
};
