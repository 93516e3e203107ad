/*
 * Shows one item in a shell window (CWndItemTooltip) that holds a body chosen for the item:
 * equipment, buff item or other. OpenWindow replaces any open tooltip, SetTooltip builds a new
 * body through MakeBody, and the body fills its texts and then shows its buttons according to the
 * open kind. Button handlers send a server message or open another window, and mostly close the
 * shell, which takes the body with it, so whatever they need is read first. Average auction prices
 * are shared by all bodies in a static map until the next login. The open kind and shell must be
 * set before the fill.
 */
#include "itemwindows/ItemTooltip.h"

#include <cmath>
#include <cstdio>

#include "controls/LabelControl.h"
#include "controls/TextBox.h"
#include "core/LogText.h"
#include "core/Registered.h"
#include "core/StringUtil.h"
#include "data/ContentsOpenMgr.h"
#include "data/LocalText.h"
#include "data/PropItem.h"
#include "data/PropItemAttribute.h"
#include "data/PropItemBlock.h"
#include "data/PropSetItem.h"
#include "data/PropText.h"
#include "data/PropTooltipUseItem.h"
#include "data/Script.h"
#include "hud/CardQuickPopups.h"
#include "hud/HudWindows.h"
#include "item/Bag.h"
#include "item/Container.h"
#include "item/Item.h"
#include "itemuse/ItemControl.h"
#include "itemuse/ItemExecuter.h"
#include "itemuse/ItemIcon.h"
#include "itemuse/NetMsgItem.h"
#include "itemwindows/ItemBank.h"
#include "itemwindows/ItemPopups.h"
#include "itemwindows/ItemWindowHooks.h"
#include "platform/scene/actions.h"
#include "shell/Resolution.h"
#include "shell/SystemNotice.h"
#include "ui/ActionFactory.h"
#include "ui/CheckControl.h"
#include "ui/ColorDefs.h"
#include "ui/Event.h"
#include "ui/RootLayer.h"
#include "ui/WndAlert.h"
#include "world/LoginRecordBlocks.h"
#include "world/Mover2D.h"
#include "world/User2D.h"
#include "world/UserAddInfo.h"
#include "world/Wallet.h"

using plat::core::Color3B;
using plat::core::Vec2;
using plat::scene::Node;

FRAME_INSTANCE_IMPLEMENT(CWndItemTooltipWindowBase, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndItemTooltipWindowBuffItem, CWndItemTooltipWindowBase)
FRAME_INSTANCE_IMPLEMENT(CWndItemTooltipWindowEtc, CWndItemTooltipWindowBase)
FRAME_INSTANCE_IMPLEMENT(CWndItemTooltip, CFrameLayer)

std::map<int, float> CWndItemTooltipWindowBase::m_mapItemAuctionAvg;

namespace {

// Marks a level, race or class requirement the player does not meet.
const Color3B kRed(230, 0, 18);
const Color3B kGrey(160, 160, 160);
const Color3B kGreen(48, 255, 0);
const Color3B kMaxGrade(255, 194, 0);
const Color3B kNoticeColour(255, 255, 128);

void Notice(const std::string& text) {
    ShowSystemNotice(text, kNoticeColour, 6, Color3B(0, 0, 0), true, 3.0f, false);
}

CRootLayer* Root() {
    return CRootLayer::PeekInstance();
}

// Gives null when there is no root layer, so callers test the result before they tell the window
// anything.
CFrameLayer* OpenByName(const char* name, int kind, bool guide, bool action) {
    CRootLayer* root = Root();
    return root ? root->OpenUIFrame(name, kind, guide, action) : nullptr;
}

bool IsOpen(const char* name) {
    CRootLayer* root = Root();
    return root && root->FindFrame(name);
}

void DeleteAllSummariesBut(const char* keep) {
    if (CRootLayer* root = Root()) root->DeleteAllMainSummaryPages(keep);
}

// Without a contents manager everything counts as open, so a missing manager never locks a route.
bool ContentOpen(int content) {
    CContentsOpenMgr* contents = CContentsOpenMgr::GetInstance();
    return !contents || contents->IsOpen(content, true);
}

// Here the missing case goes the other way from ContentOpen: no user info means no auction, and
// the auction controls stay hidden.
bool AuctionContentsUse() {
    CUserAddInfo* info = CUserAddInfo::GetInstance();
    return info && info->GetAuctionContentsUse();
}

CMover2D* LocalPlayer() {
    return CMover2D::GetActMover();
}

// The labels of the basic lines (name, value, comparison) and of the added-option lines (name, value).
constexpr int kBasicIds[5][3] = {
    {1371, 1404, 1409}, {1382, 1407, 1410}, {1393, 1408, 1411}, {1394, 1395, 1396}, {1399, 1400, 1401}};
// The four rows also bound SetMakingLabel, which indexes them by a count of at most 4.
constexpr int kAddIds[4][2] = {{1381, 1385}, {1383, 1386}, {1384, 1387}, {1377, 1378}};
constexpr int kSocketLabelIds[4] = {1397, 1398, 1379, 1380};
constexpr int kSocketIconIds[4] = {1548, 1549, 1518, 1529};

// A negative value is held to 0 because the cast to unsigned would turn it into a huge number. 250
// gives " (+250)", and -3 gives " (+0)".
std::string PlusSuffix(long long value) {
    return " (+" + NumToCommaString(static_cast<unsigned long long>(value < 0 ? 0 : value)) + ")";
}

} // namespace

// ---- ToolTipOptionLine --------------------------------------------------------------------------------

void ToolTipOptionLine::SetOptionLine(int attribute, int valueKind, float value, float difference) {
    // Formats the number as the script does for this attribute and value kind, then goes on to the
    // text overload, so both forms fill the labels in the same way.
    SetOptionLine(attribute, valueKind, CScript::GetOptionNumberString(attribute, valueKind, value, false), difference);
}

// Labels that are null are skipped, so a line may lack any of its three parts. The comparison is
// refreshed on each call: a difference of 0 hides one left from before.
void ToolTipOptionLine::SetOptionLine(int attribute, int valueKind, const std::string& text, float difference) {
    if (m_pName) m_pName->SetString(CScript::GetAttribute(attribute));
    if (m_pValue) m_pValue->SetString(text);
    SetOptionCompare(attribute, valueKind, difference);
}

// The name is that of attribute 100. A negative power is written as 0, and the bonus is added only
// when positive: power 900 with bonus 50 reads "900 (+50)", with bonus 0 just "900".
void ToolTipOptionLine::SetCombatPowerLine(int power, int bonus, int difference) {
    if (m_pName) m_pName->SetString(CScript::GetAttribute(100));
    std::string text = NumToCommaString(static_cast<unsigned long long>(power < 0 ? 0 : power));
    if (bonus > 0) text += PlusSuffix(bonus);
    if (m_pValue) m_pValue->SetString(text);
    SetOptionCompare(100, 4, static_cast<float>(difference));
}

// Only a gain becomes visible: 20 shows "[+20]" in green, while 0 or a loss leaves the label
// hidden. The attribute and value kind are not used, and any fraction is cut off by the cast.
void ToolTipOptionLine::SetOptionCompare(int, int, float difference) {
    if (!m_pCompare) return;
    if (difference == 0) {
        m_pCompare->setVisible(false);
        return;
    }
    const unsigned long long magnitude = static_cast<unsigned long long>(std::fabs(difference));
    m_pCompare->SetString(std::string("[") + (difference > 0 ? "+" : "-") + NumToCommaString(magnitude) + "]");
    if (difference > 0) {
        m_pCompare->SetColor(kGreen);
        m_pCompare->setVisible(true);
    } else {
        m_pCompare->setVisible(false);
    }
}

// This shows the comparison label as well. A caller without a comparison has to hide that label
// again afterwards, as the buff body does.
void ToolTipOptionLine::SetVisible(bool shown) {
    for (CLabelControl* label : {m_pName, m_pValue, m_pCompare})
        if (label) label->setVisible(shown);
}

// Only the two grades decide. The colour is set and not taken back, which holds because each fill
// of the tooltip builds a new body with new labels.
void ToolTipOptionLine::SetOptionLineGradeColor(int, int, int optionGrade, int itemGrade) {
    CPropItemAttribute* attributes = CPropItemAttribute::GetInstance();
    if (!attributes || !attributes->IsMaxOptionGradeItem(itemGrade, optionGrade)) return;
    if (m_pName) m_pName->SetColor(kMaxGrade);
    if (m_pValue) m_pValue->SetColor(kMaxGrade);
}

// ---- the body base ------------------------------------------------------------------------------------

CWndItemTooltipWindowBase::~CWndItemTooltipWindowBase() {
    // The body owns its ToolTipOptionLine objects, which InitInfo creates, but not the labels and
    // icons they and the socket vectors point to. Those vectors are only emptied.
    for (ToolTipOptionLine* line : m_vecBasic) delete line;
    for (ToolTipOptionLine* line : m_vecAdd) delete line;
    m_vecBasic.clear();
    m_vecAdd.clear();
    m_vecSocketLabel.clear();
    m_vecSocketIcon.clear();
    // The pointer is cleared only when it still names this object, so the late end of an old body
    // does not wipe the entry of a newer one.
    if (m_pInstance == this) m_pInstance = nullptr;
}

CLabelControl* CWndItemTooltipWindowBase::Label(int id) {
    return Control<CLabelControl>(id);
}

// A control the layout lacks is skipped, so the same code can serve bodies with different
// controls.
void CWndItemTooltipWindowBase::ShowControl(int id, bool shown) {
    if (Node* node = GetNodeAt(static_cast<unsigned>(id))) node->setVisible(shown);
}

// A missing control counts as hidden.
bool CWndItemTooltipWindowBase::IsControlShown(int id) {
    Node* node = GetNodeAt(static_cast<unsigned>(id));
    return node && node->isVisible();
}

// Looks up the controls once and groups them into lines. It must run after the layout is built,
// and once per body, since it appends to the vectors. Labels not found are stored as null, so
// users of these vectors have to allow for that.
void CWndItemTooltipWindowBase::InitInfo() {
    for (const auto& ids : kBasicIds)
        m_vecBasic.push_back(new ToolTipOptionLine(Label(ids[0]), Label(ids[1]), ids[2] ? Label(ids[2]) : nullptr));
    for (const auto& ids : kAddIds) m_vecAdd.push_back(new ToolTipOptionLine(Label(ids[0]), Label(ids[1]), nullptr));
    for (int id : kSocketLabelIds) m_vecSocketLabel.push_back(Label(id));
    for (int id : kSocketIconIds) m_vecSocketIcon.push_back(GetNodeAt(static_cast<unsigned>(id)));
    // The price reads 0 until SetTooltipPriceInfo brings an average.
    if (auto hook = CItemWindowHooks::Get().pfnShowGold) hook(GetNodeAt(kPrice), 0, 0);
}

// The parent argument is the shell that MakeBody passes; m_pOwner stays null when that shell is
// not a CWndItemTooltip. SubBtnVisibleSetting goes last because it reads m_pItem and m_pOwner,
// overrides the price and lock controls set earlier, and may open the comparison, which writes on
// the lines SetBasicOption has just filled.
void CWndItemTooltipWindowBase::SetTooltip(CItem* item, CFrameLayer* parent, CUser2D*) {
    m_pItem = item;
    m_pOwner = dynamic_cast<CWndItemTooltip*>(parent);
    if (!item) return;
    SetDesc(item);
    SetTitle(item);
    SetIcon(item);
    SetBasicOption(item);
    SetTooltipAuctionBtn(item);
    SubBtnVisibleSetting();
}

void CWndItemTooltipWindowBase::SetDesc(CItem* item) {
    PropItem* prop = item->GetProp();
    CPropItem* items = CPropItem::GetInstance();
    if (!prop || !items) return;
    if (auto* box = Control<CTextBox>(kDropRoute)) box->SetString(items->GetDropRoute(prop));
    if (auto* box = Control<CTextBox>(kDesc)) box->SetString(items->GetDesc(prop));
}

// The name is coloured by grade. Two separate tests follow: the item's own IsForbidTrade writes
// the no-trade text, while the record's IsNoTrade removes the price.
void CWndItemTooltipWindowBase::SetTitle(CItem* item) {
    const PropItem* prop = item->GetProp();
    const std::string title = ItemTitleText(*item);
    if (CLabelControl* label = Label(kTitle)) {
        label->SetString(title);
        if (prop) label->SetColor(CColorDefs::GetTextColor(prop->grade));
    }
    if (item->IsForbidTrade())
        if (CLabelControl* label = Label(kNoTrade)) label->SetString(LocalText("(거래불가)"));
    // SetTooltipAuctionBtn leaves such items out as well, so no average would ever fill these
    // controls.
    if (prop && prop->IsNoTrade()) {
        ShowControl(kPriceCaption, false);
        ShowControl(kPrice, false);
    }
}

void CWndItemTooltipWindowBase::SetIcon(CItem* item) {
    const PropItem* prop = item->GetProp();
    // A slot 42 wide gives a scale of 0.5, one 126 wide gives 1.5.
    if (auto* slot = Control<CItemControl>(kIcon)) {
        // Icons are drawn for an 84-point slot: the picture fits the slot's width.
        slot->SetIconScaleSize(slot->getContentSize().width / 84.0f);
        slot->SetItem(item, true, true, false, false, false);
        slot->SetTooltip(false);
    }
    CMover2D* player = LocalPlayer();
    // Without a local player the mark is hidden, since the test stops before the container is
    // asked.
    ShowControl(kEquipped, player && player->GetContainer()->IsEquipItem(item));
    if (!prop) return;
    if (CLabelControl* label = Label(kReqLevel)) {
        // The reduction is the sum of the item's own and the one from buffs. It is written behind
        // the record's level and not subtracted from it; the check below uses GetCalcTotalReqLevel
        // instead.
        const int reduction = item->IsReqLevelDown() + CItemIcon::GetBuffReqLevelDown(item);
        // A record level below 1 is shown as 1, so an item without a level requirement reads
        // "Lv.1".
        std::string text = LocalText("Lv.%d", prop->reqLevel < 1 ? 1 : prop->reqLevel);
        const int level = player ? player->GetLevel() : 0;
        // An unidentified item enters this branch at any player level, ends up grey and shows no
        // reduction. Otherwise red means the level is too low. With record level 60 and a
        // reduction value of 5, the text is "Lv.60(5)" in either case, and only the colour
        // differs.
        if (level < item->GetCalcTotalReqLevel() || item->IsUnidentified()) {
            label->SetColor(kRed);
            if (item->IsUnidentified())
                label->SetColor(kGrey);
            else if (reduction != 0)
                text += LocalText("(%d)", reduction);
        } else if (reduction != 0) {
            text += LocalText("(%d)", reduction);
        }
        label->SetString(text);
    }
    if (CLabelControl* label = Label(kSubKind)) label->SetString(CScript::GetItemKind2(prop->itemKind2));
    // The requirement row: race, classes, or common.
    enum { kRowRace, kRowClass, kRowCommon } row = kRowCommon;
    // Either class field is enough to count as a class requirement.
    const bool classSet = prop->reqClass1 != 0 || prop->reqClass2 != 0;
    // Kind 50 is decided by what its record holds: a class wins over a race, and with neither the
    // item is common to all.
    if (prop->itemKind == 50) {
        row = classSet ? kRowClass : (prop->reqRace != 0 ? kRowRace : kRowCommon);
    } else if (item->IsWeapon() || prop->itemKind2 == 860 || prop->itemKind2 == 861 || prop->itemKind == 63) {
        // These kinds show their class even when both class fields are 0.
        row = kRowClass;
    } else if (item->IsWeaponAndArmorAndAccAndAssistant() || prop->itemKind == 62 || prop->itemKind == 15) {
        // The remaining equipment and kinds 62 and 15 show the race, also when it is 0.
        row = kRowRace;
    }
    CLabelControl* caption = Label(kReqCaption);
    CLabelControl* value = Label(kReqValue);
    if (row == kRowRace) {
        if (caption) caption->SetString(LocalText("종족:"));
        if (value) {
            // Race 0 restricts nobody, so it is never marked red.
            value->SetString(CScript::GetRaceName(prop->reqRace));
            if (prop->reqRace != 0 && player && prop->reqRace != player->GetRace()) value->SetColor(kRed);
        }
    } else if (row == kRowClass) {
        // The class row leaves the caption as the layout has it, unlike the other two rows. A
        // second class is joined with a slash, and the text turns red when the player's class
        // meets neither by IsReqClass.
        if (value) {
            std::string text = CScript::GetClassNameRenew(prop->reqClass1);
            if (prop->reqClass2 != 0) text += "/" + CScript::GetClassNameRenew(prop->reqClass2);
            value->SetString(text);
            // The cast is needed because IsReqClass is called through a non-const pointer, while
            // the record is held as const here.
            if (player && !const_cast<PropItem*>(prop)->IsReqClass(player->GetClass())) value->SetColor(kRed);
        }
    } else {
        if (caption) caption->SetString(LocalText("종족:"));
        if (value) value->SetString(LocalText("공용"));
    }
    // Only a starting state: SubBtnVisibleSetting later sets the item's real lock flag or hides
    // the control.
    if (auto* lock = Control<CCheckControl>(kLock)) lock->SetCheck(false);
}

// Shows a remembered average at once, or else asks for it while the body is already on show. The
// answer arrives later through SetTooltipPriceInfo, which also remembers it, so the next tooltip
// of the same item index sends no request.
void CWndItemTooltipWindowBase::SetTooltipAuctionBtn(CItem* item) {
    const PropItem* prop = item->GetProp();
    if (!prop || prop->IsNoTrade()) return;
    const int index = item->GetIndex();
    if (auto found = m_mapItemAuctionAvg.find(index); found != m_mapItemAuctionAvg.end()) {
        SetTooltipPriceInfo(index, 0, 0, found->second, 0);
        return;
    }
    if (AuctionContentsUse())
        if (auto ask = CItemWindowHooks::Get().pfnAskAuctionPrice) ask(index, item->GetEnhanceLevel());
}

// Remembers the average as it came and shows it split into whole and fraction: 12.5 is passed on
// as 12 and 0.5. A negative average is shown as 0, which also keeps the unsigned cast in range.
// The other numbers of the answer are not used.
void CWndItemTooltipWindowBase::SetTooltipPriceInfo(int itemIndex, float, float, float averagePrice, int) {
    m_mapItemAuctionAvg[itemIndex] = averagePrice;
    const double price = averagePrice < 0 ? 0.0 : static_cast<double>(averagePrice);
    const auto whole = static_cast<unsigned long long>(price);
    const double fraction = price - static_cast<double>(whole);
    m_dShownPrice = price;
    if (auto hook = CItemWindowHooks::Get().pfnShowGold) hook(GetNodeAt(kPrice), whole, fraction > 0 ? fraction : 0);
}

// Turns the added-option lines into placeholders for an item still to be made. All names and
// values are hidden first, then only as many names come back as the grade gives options. A sealed
// item is left as it is.
void CWndItemTooltipWindowBase::SetMakingLabel() {
    if (!m_pItem || m_pItem->IsSeal() || !m_pItem->GetProp()) return;
    for (const auto& ids : kAddIds) {
        ShowControl(ids[0], false);
        ShowControl(ids[1], false);
    }
    const int grade = m_pItem->GetProp()->grade;
    // Grades 3, 4 and 5 give 1, 2 and 3 placeholders, higher grades 4, lower ones none. Grade 4,
    // for example, shows the text in labels 1381 and 1383.
    const int n = grade == 3 ? 1 : grade == 4 ? 2 : grade == 5 ? 3 : grade > 5 ? 4 : 0;
    for (int i = 0; i < n; ++i)
        if (CLabelControl* label = Label(kAddIds[i][0])) {
            label->SetString(LocalText("[무작위 옵션]"));
            label->setVisible(true);
        }
}

// Marks this body's first three lines with its item's value minus the other's. It is called on
// both open bodies with the items swapped: 120 against 100 gives +20 on one side, which is shown,
// and -20 on the other, which stays hidden. Equal values leave the line untouched, so the fill
// must already have hidden its comparison.
void CWndItemTooltipWindowBase::SetEquipCompare(CItem* other) {
    if (!m_pItem || !other || !m_pItem->GetProp() || !other->GetProp()) return;
    const int power = CItemWindowHooks::ItemPower(m_pItem) - CItemWindowHooks::ItemPower(other);
    if (power != 0 && !m_vecBasic.empty()) m_vecBasic[0]->SetOptionCompare(100, 4, static_cast<float>(power));
    // Each value is the record's base plus what its enhancement adds, so two items with the same
    // record can still differ by enhancement level.
    auto values = [](CItem* item, int& first, int& second) {
        const PropItem* prop = item->GetProp();
        const int base1 = prop->GetValue(14), base2 = prop->GetValue(15);
        first = base1 + CScript::GetEnhanceCalc(base1, item->GetEnhanceLevel(), prop->itemKind);
        second = base2 + CScript::GetEnhanceCalc(base2, item->GetEnhanceLevel(), prop->itemKind);
    };
    int mine1 = 0, mine2 = 0, theirs1 = 0, theirs2 = 0;
    values(m_pItem, mine1, mine2);
    values(other, theirs1, theirs2);
    int attr1 = 0, attr2 = 0;
    // The attribute types come from the other item's kinds. CheckEquipItemAndCreate pairs only
    // items of the same itemKind2.
    CScript::GetItemKindAttrType(other->GetProp()->itemKind, other->GetProp()->itemKind2, attr1, attr2);
    if (mine1 != theirs1 && m_vecBasic.size() > 1)
        m_vecBasic[1]->SetOptionCompare(attr1, 4, static_cast<float>(mine1 - theirs1));
    if (mine2 != theirs2 && m_vecBasic.size() > 2)
        m_vecBasic[2]->SetOptionCompare(attr2, 4, static_cast<float>(mine2 - theirs2));
}

// Decides which buttons fit the open kind and the item. Later steps overrule earlier ones:
// everything is hidden, the open kind shows its own buttons, general rules add enhance, auction
// and disassemble, and the last steps take away what must not appear. Keep that order when adding
// a rule.
void CWndItemTooltipWindowBase::SubBtnVisibleSetting() {
    CItem* item = m_pItem;
    const PropItem* prop = item ? item->GetProp() : nullptr;
    if (!prop) return;
    const int kind = m_nOpenKind;
    // kOption, kSocket and kClose are not in this list; they keep the layout's state unless a case
    // below hides them.
    for (int id :
         {kEquip, kUse, kMark21, kUnequip, kBank, kToBag, kAuction, kEnhance, kDisassemble, kSet, kAuctionSell})
        ShowControl(id, false);
    // Click sounds, the first matching row only.
    auto sound = [this](int id, const char* file) {
        if (auto* control = Control<CBaseControl>(id)) control->SetSoundString(file);
    };
    const int k = prop->itemKind, k2 = prop->itemKind2;
    if (k == 62 || k == 63 || k == 56 || k == 46 || k2 == 979 || k2 == 906 || k2 == 907 || k2 == 908 || k2 == 1007)
        sound(kUse, "sound_ui_item_use_scroll.mp3");
    else if (k == 42)
        sound(kUse, "sound_ui_item_use_box.mp3");
    else if (k == 15)
        sound(kUse, "sound_ui_item_use_potion.mp3");
    else if (k == 8)
        sound(kEquip, "sound_ui_item_use_weapon.mp3");
    else if (k == 9)
        sound(kEquip, "sound_ui_item_use_armor.mp3");
    else if (k == 39 || k == 54) {
        // The one row that gives the unequip button a sound too.
        sound(kEquip, "sound_ui_item_use_accessory.mp3");
        sound(kUnequip, "sound_ui_item_use_accessory.mp3");
    }
    CUser2D* player = CUser2D::GetActiveUser();
    switch (kind) {
    case 3:
    case 15:
        // An expired item may still show its use button, but disabled. OnButton_Use checks the
        // expiry again.
        if (auto* use = Control<CBaseControl>(kUse)) use->SetEnabled(!item->IsExpireTimeOver());
        ShowControl(kUse, player && item->CanUseItem(player));
        break;
    case 4:
        // Race 0 fits every player. The button is tested by race only; class and level play no
        // part here.
        ShowControl(kEquip, player && (prop->reqRace == 0 || prop->reqRace == player->GetRace()));
        // Opens the comparison with the worn item. It cannot repeat itself, because the comparison
        // window opens with kind 5, which has no case here.
        if (m_pOwner) m_pOwner->CheckEquipItemAndCreate();
        break;
    case 6: ShowControl(kUnequip, true); break;
    case 7: ShowControl(kBank, true); break;
    case 8:
        ShowControl(kOption, false);
        ShowControl(kSocket, false);
        ShowControl(kToBag, true);
        break;
    // Kind 43 is never offered for use here, even when CanUseItem allows it.
    case 11: ShowControl(kUse, player && item->CanUseItem(player) && k != 43); break;
    case 17: ShowControl(kAuctionSell, true); break;
    case 21: ShowControl(kMark21, true); break;
    case 24:
    case 25:
        if (m_pOwner) m_pOwner->CheckEquipItemAndCreate();
        break;
    default: break;
    }
    // These are the three material kinds for which OnButton_Enhance picks a tab. With the enhance
    // window already open the button is left out.
    if (!IsOpen("CWndEnhance") && (k == 43 || k == 38 || k == 19)) ShowControl(kEnhance, true);
    const auto among = [kind](std::initializer_list<int> kinds) {
        for (int n : kinds)
            if (n == kind) return true;
        return false;
    };
    // A bound item or one whose record forbids trade gets no auction button, whatever the open
    // kind.
    if (!among({5, 7, 8, 12, 17, 23, 24, 25}) && !prop->IsNoTrade() && !item->IsBelonging())
        ShowControl(kAuction, true);
    // The return for quest items leaves the whole method, so a step added further down does not
    // reach them unless the open kind is one of those listed here.
    if (!among({5, 7, 8, 12, 16, 17, 23, 24, 25})) {
        // A quest item ends the setting here.
        if (item->IsQuestItem()) return;
        if (item->IsWeaponAndArmorAndAccAndAssistant()) {
            const bool worn = player && player->GetContainer()->IsEquipItem(item);
            if (worn) {
                // Worn equipment cannot be disassembled from here. Unworn equipment can when it is
                // neither legacy, slate nor sealed and its grade is at most 7: grade 7 shows the
                // button, grade 8 does not.
                ShowControl(kDisassemble, false);
            } else {
                ShowControl(kDisassemble,
                            !item->IsLegacy() && !item->IsLegacyLow() && prop->grade <= 7 && !item->IsSlate());
                if (item->IsSeal()) ShowControl(kDisassemble, false);
            }
            // Sets the button both ways, so for equipment it replaces the result of the material
            // test above.
            ShowControl(kEnhance, item->CanStrengthen() && !item->IsLegacyLowSpecial());
        }
    }
    // Kind 5 is the comparison window's, which closes together with the tooltip.
    if (kind == 5) ShowControl(kClose, false);
    CPropSetItem* sets = CPropSetItem::GetInstance();
    if (item->IsWeaponAndArmorAndAccAndAssistant() && sets && sets->GetPropSetItem(prop->setItemId))
        ShowControl(kSet, true);
    // The lock check. The record layout has no lock-permission field: every item of the player may be
    // locked.
    if (auto* lock = Control<CCheckControl>(kLock)) {
        // The item counts as the player's when the player holds one with the same id. Kind 12, a
        // linked item, never shows the lock.
        const bool mine = player && player->GetItem(item->GetId()) != nullptr;
        if (player && (kind == 12 || !mine)) {
            lock->setVisible(false);
        } else {
            lock->SetCheck(item->IsLock(false));
            // Lets the grey tint that OnCheck_Check1 sets reach the control's children.
            lock->setCascadeColorEnabled(true);
            // A locked item may not be put up for sale, so the sell button follows the lock;
            // OnCheck_Check1 keeps it so after a tap.
            if (kind == 17)
                if (auto* sell = Control<CBaseControl>(kAuctionSell)) sell->SetEnabled(!item->IsLock(false));
        }
    }
    // Must follow both places that show the enhance button, since it overrules them.
    if (IsControlShown(kAuctionSell) || kind == 12 || kind == 24) ShowControl(kEnhance, false);
    // Without the auction the average price has no meaning either, so its caption and value go
    // together with the button.
    if (!AuctionContentsUse()) {
        ShowControl(kAuction, false);
        ShowControl(kPriceCaption, false);
        ShowControl(kPrice, false);
    }
}

// Prefers the shell that MakeBody set and falls back to the owning tooltip. The body goes with its
// shell, so a caller should read its members before this call and not after it.
void CWndItemTooltipWindowBase::CloseShell() {
    if (m_pShell)
        m_pShell->Delete();
    else if (m_pOwner)
        m_pOwner->Delete();
}

void CWndItemTooltipWindowBase::OnButton_Close(CEvent*) {
    CloseShell();
}

void CWndItemTooltipWindowBase::OnButton_Button1(CEvent*) {
    if (Node* box = GetNodeAt(kDropRoute)) box->setVisible(!box->isVisible());
}

// The item pointer is copied first, as m_pItem goes with the body. The item itself is read after
// the close, so it must not be one the tooltip owns; a kept item is opened with kind 12, which
// shows no use button.
void CWndItemTooltipWindowBase::UseAndClose() {
    CItem* item = m_pItem;
    CloseShell();
    if (item) CItemExecuter::GetInstance()->UseItem(item, true, false, 0);
}

IMPLEMENT_REGISTERED_SLOT_GETTER(CWndItemTooltipWindowBase::TrainingOpenedHook, s_pfnTrainingOpened,
                                 CWndItemTooltipWindowBase::SetTrainingOpenedHook,
                                 CWndItemTooltipWindowBase::GetTrainingOpenedHook)

void CWndItemTooltipWindowBase::OnButton_Use(CEvent*) {
    // A chain of special cases in which the first match decides and returns: fixed item indexes
    // first, then kinds with a window of their own, stacks used in a batch, routes to content
    // windows, events and tooltip links. Only an item that passes them all is really used, by
    // UseAndClose at the end. The order matters where an item fits several cases.
    CItem* item = m_pItem;
    const PropItem* prop = item ? item->GetProp() : nullptr;
    if (!prop || item->IsExpireTimeOver()) return;
    const int index = item->GetIndex(), k = prop->itemKind, k2 = prop->itemKind2;
    CMover2D* player = LocalPlayer();
    if (index == 18025) {
        if (CFrameLayer* enhance = OpenByName("CWndEnhance", 0, false, true)) {
            CItemWindowHooks::EnhanceTab(CItemWindowHooks::kEnhanceTabSocketCreate, nullptr, false);
            enhance->ActivateGuideControl(false);
        }
        DeleteAllSummariesBut("CWndEnhance");
        return;
    }
    if (index == 18026) {
        OpenByName("CWndCharacterWindow", 0, true, true);
        // The reset runs whether or not the character window could be opened.
        if (auto reset = CItemWindowHooks::Get().pfnResetStats) reset();
        return CloseShell();
    }
    if (index == 18027) {
        // While content 7 is closed nothing is opened and the hook is not run, yet the tooltip
        // still closes.
        if (CFrameLayer* training = ContentOpen(7) ? OpenByName("CWndMainVirtualDungeon", 0, true, true) : nullptr;
            training && s_pfnTrainingOpened)
            s_pfnTrainingOpened(training);
        return CloseShell();
    }
    // Buddy items skip this group and go straight on to the batch test.
    if (!item->IsBuddy()) {
        if (item->IsSpiritStone()) {
            // The option change tab closes the tooltip as it opens.
            if (OpenByName("CWndEnhance", 0, true, true))
                CItemWindowHooks::EnhanceTab(CItemWindowHooks::kEnhanceTabOptionChange, nullptr, true);
            DeleteAllSummariesBut("CWndEnhance");
            return;
        }
        // Nothing happens for this kind and the tooltip stays open; 827 below is treated in the
        // same way.
        if (k2 == 846) return;
        if (k == 59) {
            // The popup is given the box before the tooltip closes, and keeps it by its server id.
            if (auto* popup = dynamic_cast<CWndSelectBoxPopup*>(OpenByName("CWndSelectBoxPopup", 0, true, true)))
                popup->SetItem(item);
            return CloseShell();
        }
        if (k == 69) {
            // Only asks the server for the list of items to restore; the item is not used up by
            // this call.
            CNetMsgItem::GetInstance()->SendItemRestoreList(item->GetId());
            return CloseShell();
        }
    }
    const bool batchKind =
        k == 37 || k == 42 || k2 == 750 || k2 == 741 || k2 == 745 || k2 == 828 || k2 == 845 || k2 == 847;
    // A batch needs at least two in the stack: five of kind 42 open the count window, while a
    // single one goes on down the chain and can end in a normal use.
    if (item->GetItemSum() >= 2 && k2 != 826 && batchKind) {
        // Soul items are refused here when the wallet can take no more, before a count is asked
        // for. Without a player or a wallet the check is skipped.
        if (k2 == 741 && player && CWallet::GetInstance() && !CWallet::GetInstance()->IsAddSoul()) {
            Notice(LocalText("더이상 소울을 획득할 수 없습니다."));
            return CloseShell();
        }
        if (auto* batch = dynamic_cast<CWndGiftBoxAuto*>(OpenByName("CWndGiftBoxAuto", 0, true, true))) {
            batch->setLocalZOrder(898);
            // The window works on its own copy of the stack, so the tooltip may close right after.
            batch->SetItem(item);
        }
        return CloseShell();
    }
    if (k2 == 827) return;
    if (k == 56 || k2 == 979) {
        // The shell closes first; from here on only the local copies k and k2 and the root are
        // used, not the body or the item.
        CloseShell();
        if (CRootLayer* root = Root()) root->DeleteFrame("CWndCharacterInven");
        ICardQuickPopups* popups = CRegistered<ICardQuickPopups>::Find();
        if (popups && k == 56)
            popups->OpenPetQuickPopup();
        else if (popups)
            popups->OpenTransformQuickPopup();
        return;
    }
    if (index == 18023) {
        CloseShell();
        if (!player) return;
        // 143 still lets the slot window open; from 144 on the player gets text 4529 instead. The
        // tooltip has already closed in both cases.
        if (player->GetContainer()->GetInventory()->GetPackCount() > 143) {
            CPropText* texts = CPropText::GetInstance();
            CWndAlert::OpenWindow(texts ? texts->GetText(4529) : std::string(), 1, nullptr, 300, 144, false, true,
                                  false, 0);
        } else if (auto* slots =
                       dynamic_cast<CWndInventorySlotOpen*>(OpenByName("CWndInventorySlotOpen", 0, true, true))) {
            slots->MakeBagId(CContainer::kInventory);
        }
        return;
    }
    // What the opened window is then told, null for nothing.
    using Then = void (*)(CFrameLayer * window, CItem * item);
    // The table below holds plain function pointers, so these lambdas cannot capture: window and
    // item are handed in as arguments, and each hook is looked up at the moment of the call.
    const Then charging = [](CFrameLayer* window, CItem*) {
        if (auto charge = CItemWindowHooks::Get().pfnLabyrinthCharging) charge(window);
    };
    const Then coinItem = [](CFrameLayer* window, CItem* coin) {
        if (auto show = CItemWindowHooks::Get().pfnCollectionByCoin) show(window, coin);
    };
    const Then skillBook = [](CFrameLayer* window, CItem* book) {
        if (auto turn = CItemWindowHooks::Get().pfnSkillBookPage) turn(window, book);
    };
    // Each row is tested against the item when the table is built, and the first match wins. Kinds
    // 909 and 912 share a window, for example, but only 909 also starts the charging step.
    const struct {
        bool matches;
        int content; // 0: no content gate
        const char* window;
        Then then;
    } routes[] = {
        {k2 == 801, 1, "CWndMainMonsterCollectWindow", coinItem},
        {k2 == 915, 23, "CWndLabyrinthLostshalter", charging},
        {k2 == 909 || k2 == 912, 18, "CWndLabyrinthMenegros", k2 == 909 ? charging : nullptr},
        {k2 == 910 || k2 == 914, 19, "CWndLabyrinthHellgarden", k2 == 910 ? charging : nullptr},
        {index == 20680, 8, "CWndGuild", nullptr},
        {k2 == 860 || k2 == 961, 0, "CWndSkill", skillBook},
        {k2 == 742, 3, "CWndMainSpecialDungeon", nullptr},
    };
    // The tooltip closes even when the content is still closed or the window did not open. A
    // matching item never reaches UseAndClose, so these routes do not use it up.
    for (const auto& route : routes) {
        if (!route.matches) continue;
        if (route.content == 0 || ContentOpen(route.content))
            if (CFrameLayer* window = OpenByName(route.window, 0, true, true); window && route.then)
                route.then(window, item);
        return CloseShell();
    }
    if (k2 == 994 || k2 == 995) {
        CItemWindowHooks& hooks = CItemWindowHooks::Get();
        // A hook that is not installed counts as no running event, so the player gets the notice
        // instead of a window.
        const bool running = k2 == 994 ? (hooks.pfnEventDungeon && hooks.pfnEventDungeon())
                                       : (hooks.pfnExchangeEvent && hooks.pfnExchangeEvent());
        // The event page is preferred, with its own number for each of the two kinds; the general
        // event popup stands in when no page hook is installed.
        if (running && hooks.pfnOpenEventPage)
            hooks.pfnOpenEventPage(k2 == 994 ? 1505 : 1469);
        else if (running)
            OpenByName("CWndEventPopup", 0, true, true);
        else
            Notice(LocalText(k2 == 994 ? "현재 이용가능한 이벤트 던전이 없습니다."
                                       : "현재 이용가능한 교환 이벤트가 없습니다."));
        return CloseShell();
    }
    if (CPropTooltipUseItem* links = CPropTooltipUseItem::GetInstance(); links && links->IsUseItem(item, true))
        return CloseShell();
    CItemWindowHooks& hooks = CItemWindowHooks::Get();
    // The cards' answer shows what they gave.
    if (((k2 >= 980 && k2 <= 989) || k2 == 991 || k2 == 1004) && hooks.pfnArmTransformReward)
        hooks.pfnArmTransformReward();
    // Armed before UseAndClose sends the use, so that the answer finds it ready.
    if (k2 >= 728 && k2 <= 733 && hooks.pfnArmPetReward) hooks.pfnArmPetReward();
    // Asks first only when a trial transformation or pet is active and the item is of the matching
    // kind: 63 for the former, 64 for the latter.
    const bool trialTransform = k == 63 && hooks.pfnTransformKeep && hooks.pfnTransformKeep();
    const bool trialPet = k == 64 && hooks.pfnPetKeep && hooks.pfnPetKeep();
    if (trialTransform || trialPet) {
        const std::string text =
            trialTransform
                ? LocalText(
                      "즉시(체험용) 변신을 사용하고 있습니다.\n기존 변신을 해제하고 새로운 변신을 적용하시겠습니까 ? ")
                : LocalText("체험 펫을 소환 중입니다.\n기존 펫을 해제하고 새로운 펫을 소환하시겠습니까 ? ");
        // The answer finds the tooltip again: it may have closed meanwhile.
        const unsigned long id = item->GetId();
        CWndAlert::OpenWindow(
            text, 2,
            [id](CEvent* event) {
                // The answer counts only if a tooltip is open with a body and the same item id.
                // After a switch to another item it is dropped.
                CWndItemTooltip* tooltip = CWndItemTooltip::GetInstance();
                if (tooltip && tooltip->GetBody() && tooltip->GetItemId() == id)
                    tooltip->GetBody()->OnKeepItemCheckUse(event);
            },
            300, 144, false, true, false, 0);
        return;
    }
    UseAndClose();
}

// Control 1078 leaves the item unused and the tooltip open; any other answer, and also a null
// event, uses the item.
void CWndItemTooltipWindowBase::OnKeepItemCheckUse(CEvent* event) {
    if (event && event->GetControlId() == 1078) return;
    UseAndClose();
}

void CWndItemTooltipWindowBase::OnButton_Bank(CEvent*) {
    // Source and target are read from the owning tooltip, whose caller has set them; without an
    // owner both are 0.
    const int target = m_pOwner ? m_pOwner->GetTargetContainer() : 0;
    const int source = m_pOwner ? m_pOwner->GetSourceContainer() : 0;
    // The bank may have been closed while the tooltip stayed open. A move into any container but
    // the inventory is then dropped; a move into the inventory needs no bank window.
    if (target != CContainer::kInventory && !IsOpen("CWndItemBank")) return CloseShell();
    if (m_pItem) CNetMsgItem::GetInstance()->SendMoveItem(m_pItem, -1, source, target, -1);
    CloseShell();
}

// The same move as OnButton_Bank without the test for an open bank window.
void CWndItemTooltipWindowBase::OnButton_MoveToBag(CEvent*) {
    const int target = m_pOwner ? m_pOwner->GetTargetContainer() : 0;
    const int source = m_pOwner ? m_pOwner->GetSourceContainer() : 0;
    if (m_pItem) CNetMsgItem::GetInstance()->SendMoveItem(m_pItem, -1, source, target, -1);
    CloseShell();
}

void CWndItemTooltipWindowBase::OnButton_Auction(CEvent*) {
    if (!m_pItem) return;
    // With the auction already open the item goes straight to the registration window. That window
    // is opened before the hook runs, since the hook hands it the item. Otherwise only the auction
    // is opened, and the item is not registered by this tap.
    if (IsOpen("CWndAuction")) {
        OpenByName("CWndAuctionRegUnit", 0, true, true);
        if (auto give = CItemWindowHooks::Get().pfnAuctionRegItem) give(m_pItem);
        if (auto ask = CItemWindowHooks::Get().pfnAskAuctionPrice) ask(m_pItem->GetIndex(), m_pItem->GetEnhanceLevel());
        return CloseShell();
    }
    OpenByName("CWndAuction", 0, true, true);
    DeleteAllSummariesBut("CWndAuction");
}

void CWndItemTooltipWindowBase::OnButton_AuctionSell(CEvent*) {
    if (!m_pItem) return;
    // While content 22 is closed the tooltip just closes.
    if (!ContentOpen(22)) return CloseShell();
    OpenByName("CWndAuctionRegUnit", 0, true, true);
    if (auto give = CItemWindowHooks::Get().pfnAuctionRegItem) give(m_pItem);
    if (auto ask = CItemWindowHooks::Get().pfnAskAuctionPrice) ask(m_pItem->GetIndex(), m_pItem->GetEnhanceLevel());
    CloseShell();
}

// Sends the wanted lock state and blocks the control for one second, grey meanwhile, so quick taps
// do not send a row of requests. The check is written again after each SetEnabled, so it shows the
// sent state throughout.
void CWndItemTooltipWindowBase::OnCheck_Check1(CEvent*) {
    auto* box = Control<CCheckControl>(kLock);
    if (!box || !m_pItem) return;
    const bool locked = box->GetCheck();
    box->SetEnabled(false);
    box->SetCheck(locked);
    box->runAction(plat::scene::Sequence::create(plat::scene::DelayTime::create(1.0f),
                                                 plat::scene::CallFunc::create([box, locked] {
                                                     box->SetEnabled(true);
                                                     box->SetCheck(locked);
                                                     box->setColor(Color3B(255, 255, 255));
                                                 }),
                                                 nullptr));
    CNetMsgItem::GetInstance()->SendItemLockFlag(m_pItem->GetId(), locked);
    box->setColor(Color3B(128, 128, 128));
    // The sell button follows the tap at once, without waiting for the server's answer.
    if (m_nOpenKind == 17)
        if (auto* sell = Control<CBaseControl>(kAuctionSell)) sell->SetEnabled(!locked);
}

void CWndItemTooltipWindowBase::OnButton_Enhance(CEvent*) {
    CPropItemBlock* blocks = CPropItemBlock::GetInstance();
    if (!m_pItem || !m_pItem->GetProp()) return;
    // Without a block table nothing is blocked.
    if (blocks && blocks->IsBlock(m_pItem->GetIndex(), m_pItem->GetProp()->itemKind2, true, false, false, true)) return;
    // Copied before the window opens, because choosing a tab may close the tooltip and this body
    // with it. Nothing after that may touch a member.
    const int kind = m_pItem->GetProp()->itemKind;
    // The material's tab, with its slot empty; the option change and socket tabs close the tooltip (this
    // body with it) as they open.
    if (CFrameLayer* enhance = OpenByName("CWndEnhance", 0, false, true)) {
        // Another kind, such as equipment, opens the window without a tab being chosen here.
        if (kind == 43)
            CItemWindowHooks::EnhanceTab(CItemWindowHooks::kEnhanceTabOptionChange, nullptr, true);
        else if (kind == 38)
            CItemWindowHooks::EnhanceTab(CItemWindowHooks::kEnhanceTabSocketCreate, nullptr, true);
        else if (kind == 19)
            CItemWindowHooks::EnhanceTab(CItemWindowHooks::kEnhanceTabStrengthen, nullptr, false);
        enhance->ActivateGuideControl(false);
    }
    DeleteAllSummariesBut("CWndEnhance");
}

// ---- the buff-item and other-item bodies --------------------------------------------------------------

namespace {
// The handlers both non-equipment bodies answer.
bool DispatchCommon(CWndItemTooltipWindowBase* body, CEvent* event) {
    using Body = CWndItemTooltipWindowBase;
    // Maps control ids to handlers. The equip and unequip buttons have no row, as these two bodies
    // do not answer them, and a tap on the layer around the window closes it like the close
    // button.
    static const CFrameLayer::TapRow<Body> kTaps[] = {
        {Body::kBank, &Body::OnButton_Bank},       {Body::kToggle, &Body::OnButton_Button1},
        {Body::kEnhance, &Body::OnButton_Enhance}, {Body::kLock, &Body::OnCheck_Check1},
        {Body::kClose, &Body::OnButton_Close},     {Body::kTouchLayer, &Body::OnButton_Close},
        {Body::kAuction, &Body::OnButton_Auction}, {Body::kAuctionSell, &Body::OnButton_AuctionSell},
        {Body::kToBag, &Body::OnButton_MoveToBag}, {Body::kUse, &Body::OnButton_Use},
    };
    CFrameLayer::DispatchTap(body, event, kTaps);
    // The event counts as handled even when no row matched.
    return true;
}
} // namespace

CWndItemTooltipWindowBuffItem::~CWndItemTooltipWindowBuffItem() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

CWndItemTooltipWindowEtc::~CWndItemTooltipWindowEtc() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CWndItemTooltipWindowBuffItem::Initialize(Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    // Comes after the base has built the layout, because it looks up the controls by id.
    InitInfo();
    return built;
}

bool CWndItemTooltipWindowBuffItem::OnControlEventHandler(CEvent* event) {
    return DispatchCommon(this, event);
}

// Shows the record's first three modifiers, one per line. A modifier with attribute 0 or value 0
// is empty and its line is hidden, without the later ones moving up; the fourth and fifth lines
// are always hidden.
void CWndItemTooltipWindowBuffItem::SetBasicOption(CItem* item) {
    const PropItem* prop = item ? item->GetProp() : nullptr;
    if (!prop) return;
    for (int i = 0; i < static_cast<int>(m_vecBasic.size()); ++i) {
        ToolTipOptionLine* line = m_vecBasic[static_cast<size_t>(i)];
        const ItemAttrModif* option = i < 3 ? &prop->attrModif[i] : nullptr;
        if (option && option->nAttribute != 0 && option->dValue != 0) {
            line->SetOptionLine(option->nAttribute, option->nValueType, static_cast<float>(option->dValue), 0);
            line->SetVisible(true);
            // SetVisible has just shown the comparison label too, and a buff item has nothing to
            // compare.
            if (line->GetCompare()) line->GetCompare()->setVisible(false);
        } else {
            line->SetVisible(false);
        }
    }
}

bool CWndItemTooltipWindowEtc::Initialize(Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    InitInfo();
    return built;
}

bool CWndItemTooltipWindowEtc::OnControlEventHandler(CEvent* event) {
    return DispatchCommon(this, event);
}

// ---- the tooltip window -------------------------------------------------------------------------------

CWndItemTooltip::~CWndItemTooltip() {
    // The comparison window is deleted only if the root still has this very one under that name.
    // It may have been closed or replaced meanwhile, so the pointer is compared and not followed.
    if (m_pCompare) {
        if (CRootLayer* root = Root(); root && root->FindFrame("CWndTooltipEquip") == m_pCompare)
            root->DeleteFrame("CWndTooltipEquip");
        m_pCompare = nullptr;
    }
    if (m_pInstance == this) m_pInstance = nullptr;
}

int CWndItemTooltip::ChooseBodyKind(CItem* item) {
    // Equipment is tested first, so equipment with modifiers still gets the equipment body. Of the
    // rest, only the first modifier decides between buff and other; a null item gives the other
    // kind.
    const PropItem* prop = item ? item->GetProp() : nullptr;
    if (item && item->IsWeaponAndArmorAndAccAndAssistant()) return kBodyEquip;
    if (prop && prop->attrModif[0].nAttribute != 0) return kBodyBuff;
    return kBodyEtc;
}

CWndItemTooltipWindowBase* CWndItemTooltip::MakeBody(CFrameLayer* shell, int openKind, CItem* item, CFrameLayer* parent,
                                                     CUser2D* owner, const Vec2& position) {
    // Indexed by the result of ChooseBodyKind, so the order of the names must follow the values of
    // the body kinds.
    static const char* const kNames[] = {"", "CWndItemTooltipWindowEquip", "CWndItemTooltipWindowEtc",
                                         "CWndItemTooltipWindowBuffItem"};
    auto* body = dynamic_cast<CWndItemTooltipWindowBase*>(
        CFrameLayer::CreateSubFrame(kNames[ChooseBodyKind(item)], shell, parent != nullptr));
    if (!body) return nullptr;
    // Kind and shell are set before the fill, which reads the kind to choose the buttons.
    body->SetOpenKind(openKind);
    body->SetShell(shell);
    // The tooltip knows its body before the fill: the fill opens the comparison, which marks both.
    if (auto* tooltip = dynamic_cast<CWndItemTooltip*>(shell)) tooltip->m_pBody = body;
    body->SetTooltip(item, shell, owner);
    body->setPosition(position);
    body->UpdateContentBtnVisible();
    return body;
}

CWndItemTooltip* CWndItemTooltip::OpenWindow(int openKind, CItem* item, CFrameLayer* parent, CItem* compared,
                                             CUser2D* owner) {
    CRootLayer* root = Root();
    if (!root) return nullptr;
    // Only one tooltip exists at a time; the old one goes before the new one is opened under the
    // same name.
    root->DeleteFrame("CWndItemTooltip");
    auto* tooltip = dynamic_cast<CWndItemTooltip*>(root->OpenUIFrame("CWndItemTooltip", 0, false, false));
    if (!tooltip) return nullptr;
    tooltip->SetTooltip(openKind, item, parent, owner);
    // A null item closed it again.
    if (GetInstance() != tooltip) return nullptr;
    tooltip->setLocalZOrder(kZOrder);
    tooltip->m_pCompared = compared;
    // With this prompt open the tooltip takes over its z-order instead of the usual one.
    if (CFrameLayer* prompt = root->FindFrame("CWndReadyToFitEquip")) tooltip->setLocalZOrder(prompt->getLocalZOrder());
    tooltip->setAnchorPoint(Vec2(0, 0));
    // With the anchor at the lower left corner, the right edge minus the width puts the window
    // flush right: right edge 1280 and width 400 give x 880.
    tooltip->setPosition(Vec2(static_cast<float>(g_uiResolution.GetRight()) - tooltip->getContentSize().width,
                              static_cast<float>(g_uiResolution.GetBottom())));
    CActionFactory::GetInstance()->UIAction(tooltip, 1);
    return tooltip;
}

CWndItemTooltip* CWndItemTooltip::OpenLinkedItem(std::unique_ptr<CItem> item) {
    // The window first gets the bare pointer and takes ownership only once it is open. If opening
    // fails, the item is freed when this function returns.
    CWndItemTooltip* tooltip = OpenWindow(12, item.get(), nullptr, item.get(), nullptr);
    if (tooltip) tooltip->m_pKeptItem = std::move(item);
    return tooltip;
}

void CWndItemTooltip::SetTooltip(int openKind, CItem* item, CFrameLayer* parent, CUser2D* owner) {
    if (!item) {
        Delete();
        return;
    }
    m_pOwner = owner;
    m_nOpenKind = openKind;
    // The fields are set before MakeBody, because the fill can call CheckEquipItemAndCreate, which
    // reads m_pItem.
    m_pItem = item;
    m_nItemIndex = item->GetIndex();
    m_dwItemId = item->GetId();
    m_nBodyKind = ChooseBodyKind(item);
    if (parent)
        if (CRootLayer* root = Root()) root->SetTooltipParentLayer(parent);
    // A new body on every fill; the old one goes.
    if (m_pBody) DeleteSubFrame(m_pBody);
    // Cleared so that nothing sees the deleted body while the new one is made. MakeBody sets the
    // member itself during the fill; the assignment below also leaves it null when no body could
    // be made.
    m_pBody = nullptr;
    m_pBody = MakeBody(this, openKind, item, parent, owner, m_vBodyPos);
    // A kept item goes once the tooltip shows another.
    if (m_pKeptItem && m_pKeptItem.get() != item) {
        // Done after the old body is gone, since that body pointed to the kept item.
        // OpenLinkedItem passes the same item as the compared one, so that pointer is cleared
        // before the item is freed.
        if (m_pCompared == m_pKeptItem.get()) m_pCompared = nullptr;
        m_pKeptItem.reset();
    }
}

bool CWndItemTooltip::Initialize(Node* parent, unsigned long value) {
    const plat::core::Size screen = g_uiResolution.GetSize();
    // The layer covers 15 times the screen in both directions, for example 19200 by 10800 on 1280
    // by 720, so a tap far outside the window still lands on it.
    AddTouchLayer(plat::core::Size(screen.width * 15, screen.height * 15), false, Vec2(0, 0), Vec2(0.5f, 0.5f), 200,
                  CWndItemTooltipWindowBase::kTouchLayer, Color3B(0, 0, 0));
    const bool built = CFrameLayer::Initialize(parent, value);
    SetSoundString("");
    return built;
}

Node* CWndItemTooltip::MakeCustomControl(CPropWndCtrl* record) {
    // Remembers where the body goes and makes no control for the anchor. The record counts from
    // the top, the scene from the bottom: height 800, top 100 and a rectangle 600 high give y 100.
    // This happens while the layout is built, so it is known before SetTooltip places the body.
    if (record && record->m_nId == kBodyAnchor)
        m_vBodyPos = Vec2(static_cast<float>(record->m_rect.left), getContentSize().height -
                                                                       static_cast<float>(record->m_rect.top) -
                                                                       static_cast<float>(record->m_rect.Height()));
    return nullptr;
}

bool CWndItemTooltip::OnControlEventHandler(CEvent* event) {
    if (event && event->GetControlId() == kFrameId) OnTouchClose(nullptr);
    return true;
}

void CWndItemTooltip::UpdateStatus() {
    // A kept item lies in none of the player's bags: their changes do not touch it.
    if (m_dwItemId == 0 || m_pKeptItem) return;
    // An item of another player is not looked up among one's own. A null owner stands for the
    // local player.
    if (m_pOwner && m_pOwner != CUser2D::GetActiveUser()) return;
    CMover2D* player = LocalPlayer();
    CItem* found = player ? player->GetItem(m_dwItemId) : nullptr;
    // The same id now lives in another object, so tooltip and body are pointed to it. The texts
    // are not filled again.
    if (found && found != m_pItem) {
        m_pItem = found;
        if (m_pBody) m_pBody->SetItem(found);
        return;
    }
    if (found && found->GetProp()) return;
    // Reached when the item is no longer with the player or has no record.
    Notice(LocalText("해당 아이템이 변경되었습니다."));
    // The body and every pointer into the item go with the window.
    m_pItem = nullptr;
    if (m_pBody) m_pBody->SetItem(nullptr);
    Delete();
    if (CWndAlert* box = CWndAlert::GetInstance(); box && box->IsSameKey("CWndItemTooltip")) box->Delete();
}

void CWndItemTooltip::SetTooltipPriceInfo(int itemIndex, float a, float b, float averagePrice, int n) {
    if (m_pBody) m_pBody->SetTooltipPriceInfo(itemIndex, a, b, averagePrice, n);
}

void CWndItemTooltip::SetMakingLabel() {
    // Only the equipment body is asked for placeholders; for the other kinds the call does
    // nothing.
    if (m_nBodyKind == kBodyEquip && m_pBody) m_pBody->SetMakingLabel();
}

// Finds the worn item to compare with and opens it beside the tooltip. It is called during the
// body's fill, so m_pBody must already be set. Any earlier comparison goes first, also when no
// partner is found this time.
void CWndItemTooltip::CheckEquipItemAndCreate() {
    CItem* item = m_pItem;
    if (!item || item->GetProp() == nullptr) return;
    // An item that already has an equipment slot index gets no comparison.
    if (item->GetItemSlotIndex(item) >= 0) return;
    CRootLayer* root = Root();
    if (!root) return;
    if (root->FindFrame("CWndTooltipEquip")) root->DeleteFrame("CWndTooltipEquip");
    m_pCompare = nullptr;
    CMover2D* player = LocalPlayer();
    CBag* equipment = player ? player->GetEquipment() : nullptr;
    if (!equipment) return;
    const PropItem* prop = item->GetProp();
    std::vector<CItem*> candidates;
    for (int slot = 0; slot < equipment->GetPackSize(); ++slot) {
        CItem* worn = equipment->GetItemAt(slot);
        const PropItem* wornProp = worn ? worn->GetProp() : nullptr;
        if (!wornProp || wornProp->itemKind2 != prop->itemKind2 || !worn->IsWeaponAndArmorAndAccAndAssistant())
            continue;
        // Two different first classes rule the worn item out, but 0 on either side fits any: 2
        // against 3 is skipped, 2 against 0 stays.
        if (wornProp->reqClass1 != prop->reqClass1 && wornProp->reqClass1 != 0 && prop->reqClass1 != 0) continue;
        candidates.push_back(worn);
    }
    if (candidates.empty()) return;
    CItem* chosen = nullptr;
    int lowest = 0;
    for (CItem* candidate : candidates) {
        const int power = CItemWindowHooks::ItemPower(candidate);
        // The weakest worn item is chosen, and on a tie the later slot: powers 300, 250 and 250
        // choose the third.
        if (!chosen || power <= lowest) {
            chosen = candidate;
            lowest = power;
        }
    }
    // For a sealed item a worn one of the same index is preferred to the weakest. Only the first
    // two candidates are looked at, the first before the second.
    if (candidates.size() >= 2 && item->IsSeal()) {
        if (candidates[0]->GetIndex() == item->GetIndex())
            chosen = candidates[0];
        else if (candidates[1]->GetIndex() == item->GetIndex())
            chosen = candidates[1];
    }
    auto* compare = dynamic_cast<CWndTooltipEquip*>(root->OpenUIFrame("CWndTooltipEquip", 0, false, false));
    if (!compare) return;
    m_pCompare = compare;
    // Kind 5 gives a body without a close button that opens no comparison of its own, so the two
    // windows do not open each other without end.
    compare->SetTooltip(5, chosen, nullptr, nullptr);
    compare->setLocalZOrder(kCompareZOrder);
    compare->SetBlockTouch(false);
    // The tooltip stays bottom-right; the comparison goes bottom-left.
    setAnchorPoint(Vec2(0, 0));
    setPosition(Vec2(static_cast<float>(g_uiResolution.GetRight()) - getContentSize().width,
                     static_cast<float>(g_uiResolution.GetBottom())));
    compare->setAnchorPoint(Vec2(0, 0));
    compare->setPosition(g_uiResolution.GetLeftBottom());
    CActionFactory::GetInstance()->UIAction(compare, 1);
    // Both bodies are marked, each against the other's item, so a gain appears on whichever side
    // is the better one.
    if (m_pBody) m_pBody->SetEquipCompare(compare->GetItem());
    if (auto* other = dynamic_cast<CWndItemTooltipWindowBase*>(compare->GetBody())) other->SetEquipCompare(item);
}

// ---- Installed by the floor list.
void InstallItemTooltip() {
    // A new login forgets the market prices of the character before.
    AddLoginTailListener(&CWndItemTooltipWindowBase::ClearAuctionAvg);
    // The comparison window fills itself through the tooltip's bodies.
    // Another player's item asked for through a chat link.
    CNetMsgItem::GetHooks().pfnLinkedItem = [](std::unique_ptr<CItem> item) {
        // Ownership passes on to the tooltip, which keeps the item for as long as it shows it.
        CWndItemTooltip::OpenLinkedItem(std::move(item));
    };
    {
        // The comparison window reaches the tooltip through these callbacks. The instance is
        // looked up on each call, since the tooltip may be closed by then.
        CWndTooltipEquip::ItemTooltipHooks hooks;
        hooks.isOpen = [] { return CWndItemTooltip::GetInstance() != nullptr; };
        hooks.checkSetItemAndCreate = [] {
            if (CWndItemTooltip* tooltip = CWndItemTooltip::GetInstance()) tooltip->CheckSetItemAndCreate();
        };
        CWndTooltipEquip::SetItemTooltipHooks(hooks);
    }
    // The comparison window is filled by the same MakeBody, so both windows have the same kinds of
    // body and SetEquipCompare can match them line by line.
    CWndTooltipEquip::SetFillHook([](CWndTooltipEquip* shell, int openKind, CItem* item, CFrameLayer* parent,
                                     CUser2D* owner, const Vec2& position) -> CFrameLayer* {
        return CWndItemTooltip::MakeBody(shell, openKind, item, parent, owner, position);
    });
    // The base is installed as a type only, without a frame id, as it is not opened by itself.
    INSTALL_RTTI_CLASS(CWndItemTooltipWindowBase);
    INSTALL_FRAME_WINDOW(CWndItemTooltipWindowBuffItem, CWndItemTooltipWindowBuffItem::kFrameId);
    INSTALL_FRAME_WINDOW(CWndItemTooltipWindowEtc, CWndItemTooltipWindowEtc::kFrameId);
    INSTALL_FRAME_WINDOW(CWndItemTooltip, CWndItemTooltip::kFrameId);
}
