/*
 * Builds the character window, with its trait and tier tabs next to the equipment slot window, and
 * the scrolling status sheet of the player's attributes. The corners that MakeCustomControl takes
 * from the layout records are where Initialize puts the sub-frames, so the records must be
 * processed first. Taps run through a table of handlers, and a tap on a worn item is turned from a
 * control id into an equipment slot before its tooltip opens. The sheet takes its rows from
 * RowsFor by race, Make lays them out, and UpdateAttr later rewrites single values through the
 * same formatter.
 */
#include "itemwindows/CharacterWindow.h"

#include <cmath>
#include <cstdio>

#include "combat/Shortcut.h"
#include "controls/LabelControl.h"
#include "controls/ScrollControl.h"
#include "controls/TabControl.h"
#include "core/PrefixPath.h"
#include "core/Registered.h"
#include "core/ResourcePath.h"
#include "core/StringUtil.h"
#include "data/ContentsOpenMgr.h"
#include "data/PropItem.h"
#include "data/Script.h"
#include "item/Bag.h"
#include "item/Item.h"
#include "itemuse/ItemControl.h"
#include "itemwindows/CharacterInven.h"
#include "itemwindows/ItemTooltip.h"
#include "itemwindows/WindowControls.h"
#include "platform/scene/layer.h"
#include "platform/scene/sprite.h"
#include "shell/Resolution.h"
#include "ui/CashShopTabs.h"
#include "ui/Event.h"
#include "ui/FactoryControl.h"
#include "ui/Label.h"
#include "ui/RootLayer.h"
#include "world/PlayerBot.h"
#include "world/User2D.h"

using itemwnd::Corner;
using plat::core::Vec2;
using plat::scene::Node;

FRAME_INSTANCE_IMPLEMENT(CWndCharacterWindow, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CTabCharacterStatus, CFrameLayer)

namespace {

// A whole number with thousands separators, its sign kept.
std::string Grouped(double value) {
    // The value is cut, not rounded, so -1234.9 becomes -1234 and shows as "-1,234", and -0.5
    // shows as "0" without a sign.
    const double whole = std::trunc(value);
    // Not-a-number, infinity and anything near the limit of long long must stop here, because the
    // cast below would be undefined for them.
    if (!std::isfinite(whole) || std::fabs(whole) >= 9.2e18) return "0";
    const long long n = static_cast<long long>(whole);
    const std::string digits = NumToCommaString(static_cast<unsigned long long>(n < 0 ? -n : n));
    return n < 0 ? "-" + digits : digits;
}

// Takes a value already in percent units: 12.5 gives "12.50%". A fraction has to be multiplied by
// 100 by the caller.
std::string Percent(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%0.2f%%", value);
    return text;
}

} // namespace

// ---- the character window -----------------------------------------------------------------------------

CWndCharacterWindow::~CWndCharacterWindow() {
    // The status tab is looked up by its class name and deleted along with this window if it is
    // still open.
    if (CRootLayer* root = CRootLayer::PeekInstance(); root && root->FindFrame("CTabCharacterStatus"))
        root->DeleteFrame("CTabCharacterStatus");
    // Cleared only when it points at this object, so that destroying an older window does not
    // unregister a newer one.
    if (m_pInstance == this) m_pInstance = nullptr;
}

// The base call comes first, since the control lookups and the corners m_vPage and m_vSlot below
// depend on the layout having been read. A control missing from the layout is skipped.
bool CWndCharacterWindow::Initialize(Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    auto* traits = Control<CTabControl>(kTraitTab);
    if (traits) traits->SetClassName("CWndCharacteristicInfo", this, m_vPage, true, nullptr);
    if (auto* tiers = Control<CTabControl>(kTierTab)) tiers->SetClassName("CTabTierInfo", this, m_vPage, true, nullptr);
    if (auto* slots = dynamic_cast<CWndCharacterEquipSlot*>(
            CFrameLayer::CreateSubFrame("CWndCharacterEquipSlot", this, m_vSlot, true)))
        slots->VisibleCharacteristic(false);
    // The trait tab is selected only after SetClassName has told it which page class to show and
    // where.
    if (traits) {
        SetBaseTabControl(traits);
        SelectTab(kTraitTab);
    }
    if (auto* page = Control<CTabControl>(kPage0)) page->CheckBtnState(kPage0);
    CUser2D* player = CUser2D::GetActiveUser();
    // Without an active player the mark is hidden, just as for a transform id of zero.
    ShowControl(kTransformMark, player && player->GetTransFormId() > 0);
    return built;
}

// Creates no control for any record; it only notes the corners of the placeholders, which
// Initialize uses for the tab pages and the slot window.
Node* CWndCharacterWindow::MakeCustomControl(CPropWndCtrl* record) {
    if (!record) return nullptr;
    if (record->m_nId == kPagePlace) m_vPage = Corner(this, record);
    if (record->m_nId == kSlotPlace) m_vSlot = Corner(this, record);
    if (record->m_nId == kStatusPlace) m_vStatus = Corner(this, record);
    return nullptr;
}

bool CWndCharacterWindow::OnControlEventHandler(CEvent* event) {
    // The trait tab, as every id of no row, goes on to the tab's own routing.
    static const TapRow<CWndCharacterWindow> kTaps[] = {
        {kRuby, &CWndCharacterWindow::OnButton_Ruby},           {kGold, &CWndCharacterWindow::OnButton_Gold},
        {kInventory, &CWndCharacterWindow::OnButton_Inventory}, {kTierTab, &CWndCharacterWindow::OnTab_Tier},
        {kPage0, &CWndCharacterWindow::OnButton_Page0},         {kPage1, &CWndCharacterWindow::OnButton_Page1},
    };
    if (!event) return true;
    return DispatchTap(this, event, kTaps);
}

void CWndCharacterWindow::OnButton_Ruby() {
    // The shop is reached through its registered interface; while none is registered the tap does
    // nothing.
    if (ICashShopTabs* shop = CRegistered<ICashShopTabs>::Find()) shop->ChangeTabRuby(true);
}

void CWndCharacterWindow::OnButton_Gold() {
    if (ICashShopTabs* shop = CRegistered<ICashShopTabs>::Find()) shop->ChangeTabGold();
}

void CWndCharacterWindow::OnButton_Inventory() {
    // This window goes before the inventory opens: both show the equipment slot window, which is
    // reached through a single instance.
    Delete();
    CFrameLayer::OpenUIFrame("CWndCharacterInven", 0, true, true);
}

// Returning true ends the tap here, with the trait tab selected again, when the tier content is
// not open yet. Returning false lets the tab's own routing carry out the switch, which is also the
// outcome when there is no contents manager.
bool CWndCharacterWindow::OnTab_Tier(CEvent*) {
    CContentsOpenMgr* contents = CContentsOpenMgr::GetInstance();
    if (contents && !contents->IsOpen(kTierContent, true)) {
        SelectTab(kTraitTab);
        return true;
    }
    return false;
}

void CWndCharacterWindow::OnButton_Page0() {
    if (CWndCharacterEquipSlot* slots = CWndCharacterEquipSlot::GetInstance()) slots->SlotChange(0);
}

void CWndCharacterWindow::OnButton_Page1() {
    if (CWndCharacterEquipSlot* slots = CWndCharacterEquipSlot::GetInstance()) slots->SlotChange(1);
}

void CWndCharacterWindow::OnShortcutClick(plat::core::Ref*, int id, int) {
    OpenWornItemTooltip(this, id);
}

// Returns null, opening nothing, when the slot is unknown, empty or has no item record. The slot
// is the control id less the base of 80, so id 95 means slot 15.
CWndItemTooltip* CWndCharacterWindow::OpenWornItemTooltip(CFrameLayer* parent, int id) {
    const int slot = id - CWndCharacterEquipSlot::kSlotControlBase;
    CItemControl* control = nullptr;
    auto find = [slot](const std::map<int, CItemControl*>& map) {
        auto at = map.find(slot);
        return at == map.end() ? nullptr : at->second;
    };
    // Only the visible page is searched: slots 17 to 20 are found in the second window's map, and
    // only while the main slot window is hidden or absent.
    if (CWndCharacterEquipSlot* slots = CWndCharacterEquipSlot::GetInstance(); slots && slots->isVisible())
        control = find(slots->GetEquipIconMap());
    else if (CWndCharacterEquipSlotEx* more = CWndCharacterEquipSlotEx::GetInstance(); more && more->isVisible())
        control = find(more->GetEquipIconMap());
    if (!control || control->IsEmpty()) return nullptr;
    // The worn item itself, not the control's copy, so that the tooltip follows its updates.
    CUser2D* player = CUser2D::GetActiveUser();
    CItem* worn = player ? player->GetEquipment()->GetItemAt(slot) : nullptr;
    if (!worn || !worn->GetProp()) return nullptr;
    CWndItemTooltip* tooltip = CWndItemTooltip::OpenWindow(kTooltipOpenKind, worn, parent, nullptr, nullptr);
    if (tooltip) tooltip->setPosition(g_uiResolution.GetLeftBottom());
    return tooltip;
}

void CWndCharacterWindow::UpdateWallet() {
    for (int id : kWallets)
        if (auto* display = Control<CLabelControl>(id)) display->Update(0);
}

// ---- the status tab -----------------------------------------------------------------------------------

namespace {

// The rows of the sheet from the top: left and right attribute (0 none, an empty row), the gap before
// the row, and a divider before it.
struct StatusRow {
    int left, right;
    float gap;
    bool divider;
};

// A row moves down by kStep plus its own gap, so a row below a divider sits 22 + 30 = 52 under the
// previous one, with the line drawn 15 under it.
constexpr float kStep = 22, kGroupGap = 10, kDividerGap = 30;

// An attribute added here also needs a case in GetValueString, or its value stays blank. The
// longest sheet is race 2's: 29 rows of 22 plus 150 of gaps make 788. Make uses the fixed
// kContentHeight, which does not grow with this table.
std::vector<StatusRow> RowsFor(int race) {
    std::vector<StatusRow> rows = {
        {46, 53, 0, false}, {47, 25, 0, false}, {54, 28, 0, false}, {17, 18, kGroupGap, false}};
    if (race == 1) rows.push_back({30, 38, 0, false});
    if (race == 2) {
        rows.push_back({33, 34, 0, false});
        rows.push_back({37, 0, 0, false});
    }
    const StatusRow rest[] = {
        {12, 0, kGroupGap, false},   {16, 24, 0, false},          {31, 35, kDividerGap, true},
        {32, 36, 0, false},          {40, 61, 0, false},          {41, 39, 0, false},
        {51, 62, 0, false},          {60, 0, 0, false},           {55, 56, kGroupGap, false},
        {48, 0, 0, false},           {91, 27, 0, false},          {88, race == 2 ? 0 : 89, 0, false},
        {57, 58, kDividerGap, true}, {63, 64, 0, false},          {50, 78, 0, false},
        {77, 65, 0, false},          {66, 70, kDividerGap, true}, {67, 71, 0, false},
        {68, 72, 0, false},          {69, 73, 0, false},          {52, 0, 0, false},
        {79, 80, kDividerGap, true}, {81, 87, 0, false}};
    rows.insert(rows.end(), std::begin(rest), std::end(rest));
    return rows;
}

} // namespace

CTabCharacterStatus::~CTabCharacterStatus() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CTabCharacterStatus::Initialize(Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    m_pScroll = Control<CScrollControl>(kScroll);
    // Make needs m_pScroll, so it runs after the lookup; without a scroll control the sheet stays
    // empty.
    Make();
    return built;
}

void CTabCharacterStatus::Make() {
    // Emptied before the labels are removed, so that the map never keeps pointers to deleted
    // labels, even on the early return below.
    m_mapValue.clear();
    if (!m_pScroll || !m_pScroll->GetLayer()) return;
    m_pScroll->SetLayerSize(plat::core::Size(0, kContentHeight));
    Node* content = m_pScroll->GetLayer();
    content->removeAllChildrenWithCleanup(true);
    const plat::core::Size view = m_pScroll->GetViewSize();
    const float height = content->getContentSize().height;
    // Heights count upwards from the bottom, so this offset brings the top of the content to the
    // top of the view: a view of 500 with content of 800 gives -300.
    content->setPosition(Vec2(0, view.height - height));
    CUser2D* player = CUser2D::GetActiveUser();
    const int race = player ? player->GetRace() : 0;
    // Values end at these x positions while names start at 0 and rightX. A view 600 wide gives
    // 270, 330 and 600, leaving 60 between the columns.
    const float leftValue = std::trunc(view.width * 0.5f - 30), rightX = view.width * 0.5f + 30,
                rightValue = std::trunc(view.width);
    float y = height;
    for (const StatusRow& row : RowsFor(race)) {
        if (row.divider) {
            if (plat::scene::Sprite* line = CFactoryControl::MakeSprite(
                    MakePathWithDir(PrefixPath::gui, "base/character_line.png"), Vec2(0, y - 15), Vec2(0, 0.5f)))
                content->addChild(line);
        }
        // Moved down before the labels are placed, because they are anchored at their bottom edge.
        y -= kStep + row.gap;
        if (row.left) MakeAttrLebel(row.left, Vec2(0, y), leftValue);
        if (row.right) MakeAttrLebel(row.right, Vec2(rightX, y), rightValue);
    }
}

// Expects the scroll layer to exist, which Make has checked. The value is anchored at its right
// edge, so valueX is where the number ends and longer numbers grow to the left.
void CTabCharacterStatus::MakeAttrLebel(int attribute, const Vec2& position, float valueX) {
    Node* content = m_pScroll->GetLayer();
    if (CLabel* name =
            CFactoryControl::MakeLabel(CScript::GetAttribute(attribute), position, 1, 20, Vec2(0, 0), false, false))
        content->addChild(name);
    CLabel* value = CFactoryControl::MakeLabel(GetValueString(attribute), Vec2(valueX, position.y), 1, 20, Vec2(1, 0),
                                               false, false);
    if (!value) return;
    value->SetColor(plat::core::Color3B(0, 191, 255));
    // Tagged with its attribute, so that a player's tools find a row's value.
    content->addChild(value, 0, attribute);
    m_mapValue[attribute] = value;
}

// Rewrites the text of an existing label and ignores an attribute that has no row. The set of rows
// changes only through Make.
void CTabCharacterStatus::UpdateAttr(int attribute) {
    if (auto at = m_mapValue.find(attribute); at != m_mapValue.end()) at->second->setString(GetValueString(attribute));
}

// Chooses the format by attribute: whole numbers, values already in percent, fractions such as
// 0.05 shown as "5.00%", and two computed ones. An attribute without a case, or no active player,
// gives an empty string.
std::string CTabCharacterStatus::GetValueString(int attribute) {
    CUser2D* player = CUser2D::GetActiveUser();
    if (!player) return "";
    const double v = player->GetAttr()->GetValue(attribute);
    switch (attribute) {
    case 16:
    case 17:
    case 18:
    case 25:
    case 31:
    case 35:
    case 40:
    case 46:
    case 47:
    case 48:
    case 53:
    case 57:
    case 58:
    case 61:
    case 63:
    case 64:
    case 66:
    case 67:
    case 68:
    case 69:
    case 70:
    case 71:
    case 72:
    case 73: return Grouped(v);
    case 27:
    case 28:
    case 30:
    case 32:
    case 33:
    case 34:
    case 36:
    case 37:
    case 38:
    case 39:
    case 41:
    case 50:
    case 51:
    case 52:
    case 54:
    case 55:
    case 56:
    case 60:
    case 62:
    case 65:
    case 77:
    case 78: return Percent(v);
    case 79:
    case 80:
    case 81:
    case 87:
    case 88:
    case 89:
    case 91: return Percent(v * 100);
    case 12: {
        // The single-precision tenth, widened; the result shown in single precision.
        const double tenth = static_cast<double>(0.1f);
        // Falls as the attribute rises: 0 gives 200.00%, 800 gives 120.00% and 1000 gives 100.00%.
        return Percent(static_cast<float>((1000 - v) * tenth + 100));
    }
    case 24: {
        // Cut before the ride's bonus is added and again after it: 100.7 with a bonus of 20.5
        // gives 100, then 120.5, shown as 120.
        double speed = std::trunc(v);
        CPlayerBot* bot = CPlayerBot::GetInstance();
        CShortcutManager* shortcuts = CShortcutManager::GetInstance();
        // The bonus of the item in shortcut 15 is added only while the bot is not riding; a
        // missing bot counts as not riding.
        CShortcut* ride = !(bot && bot->IsRiding()) && shortcuts ? shortcuts->GetAt(15) : nullptr;
        CPropItem* items = CPropItem::GetInstance();
        const PropItem* prop = ride && items ? items->GetPropItem(ride->m_nValue) : nullptr;
        // Only the item's first modifier is looked at, and it counts only if it changes this same
        // attribute.
        if (prop && prop->attrModif[0].nAttribute == 24) speed = std::trunc(speed + prop->attrModif[0].dValue);
        return Grouped(speed);
    }
    default: return "";
    }
}

// ---- Installed by the floor list.
void InstallCharacterWindow() {
    // The window is registered with its frame id, the status tab by class alone.
    INSTALL_FRAME_WINDOW(CWndCharacterWindow, CWndCharacterWindow::kFrameId);
    INSTALL_RTTI_CLASS(CTabCharacterStatus);
}
