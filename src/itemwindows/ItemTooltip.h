#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/FrameLayer.h"

class CCheckControl;
class CItem;
class CLabelControl;
class CUser2D;
namespace plat::scene {
class Sprite;
}

// One option line of a tooltip body: name, value and (for the basic lines) a comparison mark. The labels
// belong to the body; the line only points at them.
class ToolTipOptionLine {
public:
    ToolTipOptionLine(CLabelControl* name, CLabelControl* value, CLabelControl* compare)
        : m_pName(name), m_pValue(value), m_pCompare(compare) {}

    void SetOptionLine(int attribute, int valueKind, float value, float difference);
    void SetOptionLine(int attribute, int valueKind, const std::string& text, float difference);
    // The combat power with thousands separators, " (+bonus)" beside it when the bonus is above 0.
    void SetCombatPowerLine(int power, int bonus, int difference);
    // "[+n]" in green for a positive difference; 0 and a negative difference hide the mark.
    void SetOptionCompare(int attribute, int valueKind, float difference);
    void SetVisible(bool shown);
    // The name and value turn the maximum-grade colour for an option of the item grade's last grade.
    void SetOptionLineGradeColor(int subKind, int attribute, int optionGrade, int itemGrade);

    CLabelControl* GetName() const { return m_pName; }
    CLabelControl* GetValue() const { return m_pValue; }
    CLabelControl* GetCompare() const { return m_pCompare; }

private:
    CLabelControl* m_pName = nullptr;
    CLabelControl* m_pValue = nullptr;
    CLabelControl* m_pCompare = nullptr;
};

class CWndItemTooltip;

// The part every tooltip body shares: title, icon, requirement rows, texts, the auction price, the
// option lines with their comparison marks, and the action buttons with their handlers. A body is made
// anew for each fill of its shell and never outlives it.
class CWndItemTooltipWindowBase : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndItemTooltipWindowBase)
public:
    // Controls of the bodies' layouts.
    enum : int {
        kTitle = 1369,
        kNoTrade = 1375,
        kIcon = 1320,
        kEquipped = 1363,
        kReqLevel = 1372,
        kSubKind = 1373,
        kReqCaption = 1388,
        kReqValue = 1374,
        kDropRoute = 1703,
        kDesc = 1704,
        kPriceCaption = 1313,
        kPrice = 1080,
        kLock = 1144,
        kEquip = 1242,
        kUse = 1711,
        kMark21 = 1627,
        kUnequip = 1710,
        kBank = 1040,
        kToBag = 1447,
        kAuction = 1175,
        kEnhance = 1093,
        kDisassemble = 1110,
        kSet = 1179,
        kAuctionSell = 1184,
        kClose = 1149,
        kToggle = 1043,
        kOption = 1054,
        kSocket = 1055,
        kTouchLayer = 6000000,
    };
    static constexpr int kBasicLines = 5, kAddLines = 4, kSockets = 4;

    // The training window the charge ticket's use opened goes on to its charge step; the dungeons (a
    // floor above) register it. Unset, the window only opens.
    using TrainingOpenedHook = void (*)(CFrameLayer* window);
    static void SetTrainingOpenedHook(TrainingOpenedHook hook);
    static TrainingOpenedHook GetTrainingOpenedHook();

    ~CWndItemTooltipWindowBase() override;

    // The line lists from the layout; each body calls it once it is built.
    void InitInfo();
    // Title, icon, texts, the body's options, the price and the buttons, for the item shown in `parent`.
    virtual void SetTooltip(CItem* item, CFrameLayer* parent, CUser2D* owner);
    virtual void SetBasicOption(CItem*) {}
    virtual void UpdateContentBtnVisible() {}
    virtual void OnButton_Button1(CEvent*);
    virtual void OnButton_Close(CEvent*);
    virtual void OnButton_Use(CEvent*);
    virtual void OnButton_Bank(CEvent*);
    virtual void OnButton_MoveToBag(CEvent*);
    virtual void OnButton_Auction(CEvent*);
    virtual void OnCheck_Check1(CEvent*);
    virtual void OnButton_AuctionSell(CEvent*);
    virtual void OnButton_Enhance(CEvent*);
    void OnKeepItemCheckUse(CEvent* event);

    // Replaces the item only; nothing is redrawn.
    void SetItem(CItem* item) { m_pItem = item; }
    CItem* GetItem() const { return m_pItem; }
    CWndItemTooltip* GetOwner() const { return m_pOwner; }
    // The open kind the buttons follow: the shell's.
    int GetOpenKind() const { return m_nOpenKind; }
    void SetOpenKind(int kind) { m_nOpenKind = kind; }
    // The shell the body sits in (a tooltip or the comparison window); closing closes it.
    void SetShell(CFrameLayer* shell) { m_pShell = shell; }

    void SetDesc(CItem* item);
    void SetTitle(CItem* item);
    void SetIcon(CItem* item);
    void SetTooltipAuctionBtn(CItem* item);
    void SetTooltipPriceInfo(int itemIndex, float, float, float averagePrice, int);
    void SetMakingLabel();
    void SetEquipCompare(CItem* other);
    void SubBtnVisibleSetting();
    static void ClearAuctionAvg() { m_mapItemAuctionAvg.clear(); }
    static const std::map<int, float>& GetAuctionAvg() { return m_mapItemAuctionAvg; }

    const std::vector<ToolTipOptionLine*>& GetBasicLines() const { return m_vecBasic; }
    const std::vector<ToolTipOptionLine*>& GetAddLines() const { return m_vecAdd; }
    const std::vector<CLabelControl*>& GetSocketLabels() const { return m_vecSocketLabel; }
    const std::vector<plat::scene::Node*>& GetSocketIcons() const { return m_vecSocketIcon; }
    // The price the price control shows (whole and fraction), for a test to read.
    double GetShownPrice() const { return m_dShownPrice; }

    CLabelControl* Label(int id);
    // Shows or hides a control (a button, label or image) that exists.
    void ShowControl(int id, bool shown);
    bool IsControlShown(int id);

protected:
    // Closes the shell (the tooltip window, or the comparison window).
    void CloseShell();
    // Uses the item (step 21 of the use routing) and closes.
    void UseAndClose();

    CItem* m_pItem = nullptr;
    CWndItemTooltip* m_pOwner = nullptr;
    CFrameLayer* m_pShell = nullptr;
    int m_nOpenKind = 0;
    double m_dShownPrice = 0;
    std::vector<ToolTipOptionLine*> m_vecBasic;
    std::vector<ToolTipOptionLine*> m_vecAdd;
    std::vector<CLabelControl*> m_vecSocketLabel;
    std::vector<plat::scene::Node*> m_vecSocketIcon;

    static std::map<int, float> m_mapItemAuctionAvg;
};

// The body of equipment (kinds 8, 9, 39, 54, 68): combat power, base values with their enhancement,
// record and added options, gem sockets and the equipment actions.
class CWndItemTooltipWindowEquip : public CWndItemTooltipWindowBase {
    FRAME_INSTANCE_DECLARE(CWndItemTooltipWindowEquip)
public:
    static constexpr int kFrameId = 1176;
    static constexpr int kSetAnchor = 1087;
    ~CWndItemTooltipWindowEquip() override;

    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    plat::scene::Node* MakeCustomControl(CPropWndCtrl* record) override;
    bool OnControlEventHandler(CEvent* event) override;

    void SetTooltip(CItem* item, CFrameLayer* parent, CUser2D* owner) override;
    void SetBasicOption(CItem* item) override;
    void UpdateContentBtnVisible() override;
    void OnButton_Enhance(CEvent*) override;
    void SetAddOption(CItem* item);
    void SetOption(CItem*) {}
    void SetSlot(CItem* item);
    void OnButton_Option(CEvent*);
    void OnButton_Socket(CEvent*);
    void OnButton_Disassemble(CEvent*);
    void OnButton_Set(CEvent*);
    void OnButton_Equip(CEvent*);
    void OnButton_Unequip(CEvent*);
    // Disables the set button and enables it again 0.1 s later.
    void EnableSetItemBtn();

    const plat::core::Vec2& GetSetAnchor() const { return m_vSetAnchor; }

private:
    plat::core::Vec2 m_vSetAnchor;
};

// False for the open kinds whose tooltips show no option-change or socket buttons.
bool CanUseContent(int openKind);
// The occupied slots among the player's open inventory slots (0 without an inventory).
int GetCountSlotInItem();

// The body of a non-equipment item whose record has a first option: the record's options.
class CWndItemTooltipWindowBuffItem : public CWndItemTooltipWindowBase {
    FRAME_INSTANCE_DECLARE(CWndItemTooltipWindowBuffItem)
public:
    static constexpr int kFrameId = 1181;
    ~CWndItemTooltipWindowBuffItem() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;
    void SetBasicOption(CItem* item) override;
};

// The body of every other item.
class CWndItemTooltipWindowEtc : public CWndItemTooltipWindowBase {
    FRAME_INSTANCE_DECLARE(CWndItemTooltipWindowEtc)
public:
    static constexpr int kFrameId = 1179;
    ~CWndItemTooltipWindowEtc() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;
};

// The item tooltip: a shell that makes the body for the item's kind, places itself at the bottom-right
// of the UI area, opens the comparison with the worn item of the same sub-kind, and follows the item by
// its id through the server's updates. One at a time.
class CWndItemTooltip : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndItemTooltip)
public:
    static constexpr int kFrameId = 1326;
    static constexpr int kBodyAnchor = 1087;
    static constexpr int kZOrder = 896, kCompareZOrder = 897;
    enum EBodyKind { kBodyEquip = 1, kBodyEtc = 2, kBodyBuff = 3 };

    ~CWndItemTooltip() override;

    static CWndItemTooltip* OpenWindow(int openKind, CItem* item, CFrameLayer* parent, CItem* compared, CUser2D* owner);
    // Shows an item that lies in none of the player's bags (another player's, for a chat link) and keeps
    // it while the tooltip shows it.
    static CWndItemTooltip* OpenLinkedItem(std::unique_ptr<CItem> item);
    void SetTooltip(int openKind, CItem* item, CFrameLayer* parent, CUser2D* owner);
    // Follows the item by its id: a new object under the id is taken over, a gone one closes the tooltip.
    void UpdateStatus();
    void SetTooltipPriceInfo(int itemIndex, float a, float b, float averagePrice, int n);
    void SetMakingLabel();
    void CheckEquipItemAndCreate();
    void CheckSetItemAndCreate() {}

    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    plat::scene::Node* MakeCustomControl(CPropWndCtrl* record) override;
    bool OnControlEventHandler(CEvent* event) override;

    CItem* GetItem() const { return m_pItem; }
    unsigned long GetItemId() const { return m_dwItemId; }
    int GetOpenKind() const { return m_nOpenKind; }
    int GetBodyKind() const { return m_nBodyKind; }
    CWndItemTooltipWindowBase* GetBody() const { return m_pBody; }
    CFrameLayer* GetCompareWindow() const { return m_pCompare; }
    void SetTargetContainer(int n) { m_nTargetContainer = n; }
    void SetSourceContainer(int n) { m_nSourceContainer = n; }
    int GetTargetContainer() const { return m_nTargetContainer; }
    int GetSourceContainer() const { return m_nSourceContainer; }

    // The body class for an item: equipment, a buff item (first record option named), any other.
    static int ChooseBodyKind(CItem* item);
    // Makes the body for the item inside a shell (the tooltip or the comparison window) and fills it.
    static CWndItemTooltipWindowBase* MakeBody(CFrameLayer* shell, int openKind, CItem* item, CFrameLayer* parent,
                                               CUser2D* owner, const plat::core::Vec2& position);

private:
    CWndItemTooltipWindowBase* m_pBody = nullptr;
    plat::core::Vec2 m_vBodyPos;
    int m_nItemIndex = 0;
    unsigned long m_dwItemId = 0;
    CItem* m_pItem = nullptr;
    std::unique_ptr<CItem> m_pKeptItem; // the item shown when the tooltip owns it (OpenLinkedItem)
    CItem* m_pCompared = nullptr;
    CUser2D* m_pOwner = nullptr;
    int m_nBodyKind = 0;
    int m_nOpenKind = 0;
    int m_nTargetContainer = 0;
    int m_nSourceContainer = 0;
    CFrameLayer* m_pCompare = nullptr; // the comparison window while open (found again before each use)
};
