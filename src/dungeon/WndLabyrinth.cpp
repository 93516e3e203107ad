/*
 * Builds the windows through which a player sees the weekly time of three timed labyrinths,
 * browses their areas, enters one, charges more time and views drops. A labyrinth window walks the
 * labyrinth table and makes one panel per record of its area type; a tapped panel opens the entry
 * popup or the drop list as a sub-window of that labyrinth window and passes on its table index.
 * Records are looked up through LabyrinthRecord at the moment of use, and remaining time comes
 * from CLabyrinth through LabyrinthRemainTime. Entering and charging only check local state and
 * send a request through CNetMsgLabyrinth. A one-second schedule keeps the countdowns moving, and
 * each window that starts it stops it in its destructor.
 */
#include "dungeon/WndLabyrinth.h"

#include <algorithm>
#include <new>

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "controls/ProgressBar.h"
#include "controls/TabControl.h"
#include "core/Registered.h"
#include "core/ResourcePath.h"
#include "core/StringUtil.h"
#include "data/LocalText.h"
#include "data/PropItem.h"
#include "data/PropText.h"
#include "data/Script.h"
#include "dungeon/Labyrinth.h"
#include "dungeon/NetMsgLabyrinth.h"
#include "features/PropLabyrinth.h"
#include "item/Item.h"
#include "itemuse/ItemControl.h"
#include "itemwindows/ItemWindowHooks.h"
#include "maps/WndMinimap.h"
#include "platform/scene/sprite.h"
#include "shell/Resolution.h"
#include "shell/SystemNotice.h"
#include "ui/ButtonControl.h"
#include "ui/ColorDefs.h"
#include "ui/Event.h"
#include "ui/FactoryControl.h"
#include "ui/FrameLayerFinder.h"
#include "ui/TextureManager.h"
#include "ui/WndAlert.h"
#include "world/Mover2D.h"
#include "world/User2D.h"
#include "world/Wallet.h"
#include "world/World.h"
#include "world/Zone2D.h"

using plat::core::Color3B;
using plat::core::Vec2;

namespace {

// kShort and kEnough colour the entry cost in the popup; kNoticeColour and kBlack go to the system
// notice.
const Color3B kNoticeColour(255, 255, 128), kBlack(0, 0, 0), kShort(255, 0, 0), kEnough(255, 255, 255);

// Refusals of charging and of entry go out through this one helper, so they share colours and
// duration.
void Notice(const std::string& text) {
    ShowSystemNotice(text, kNoticeColour, 6, kBlack, true, 3.0f, false);
}

// Without a zone the result is -1, which equals none of the content types 24, 25 and 28, so no
// labyrinth counts as the one the player is in.
int ZoneInstanceType() {
    const CZone2D* zone = CZone2D::GetInstance();
    return zone ? zone->GetInstanceType() : -1;
}

// An item index of 0 or below counts as none held, so a missing summary, whose charge item is
// taken as 0, needs no check by the caller.
int HeldItems(int itemIndex) {
    CUser2D* player = CUser2D::GetActiveUser();
    return player && itemIndex > 0 ? player->GetContainer()->SumInventoryItemNum(itemIndex) : 0;
}

// Without a player the race is 0. Enter then refuses a zone held by race 1 or 2, and the drop list
// reads the reward items at index 0.
int PlayerRace() {
    CUser2D* player = CUser2D::GetActiveUser();
    return player ? player->GetRace() : 0;
}

// An empty name stands in when there is no world, so labels can take the result as it is.
std::string ZoneName(int zoneNumber) {
    CWorld* world = CWorld::m_pInstance;
    return world ? world->GetZoneNameString(static_cast<unsigned>(zoneNumber)) : std::string();
}

// A sub-window centred on the screen whatever its parent's position.
void CentreOnScreen(CFrameLayer* window) {
    // A child's position is relative to its parent, so the parent's own position is taken off
    // first. With a 1280x720 screen, a 400x300 window and a parent at (100, 50), x is -100 + 440 =
    // 340 and y is -50 + 210 = 160, which lands at (440, 210) on screen. Only the direct parent is
    // taken off, not those above it.
    const plat::scene::Node* parent = window->getParent();
    const Vec2 parentAt = parent ? parent->getPosition() : Vec2(0, 0);
    const plat::core::Size own = window->getContentSize();
    window->setPosition(-parentAt.x + (static_cast<float>(RES_UI.width) - own.width) * 0.5f,
                        -parentAt.y + (static_cast<float>(RES_UI.height) - own.height) * 0.5f);
}

// Gauge and countdown of the content type's week: `remain` seconds left, before they are shown.
void ShowTime(CFrameLayer* window, int gaugeId, int contentType, int32_t remain) {
    auto* gauge = window->Control<CProgressBar>(gaugeId);
    if (!gauge) return;
    const PropLabyrinthSummary* summary = LabyrinthSummary(contentType);
    // LabyrinthTimeText passes this value through LabyrinthShownTime a second time, so that
    // function must leave its own result unchanged for the gauge and its label to agree.
    const int32_t left = LabyrinthShownTime(remain);
    // The gauge's full mark is the weekly allowance in seconds: 10 weekly hours give 36000.
    // Without a summary it is 0.
    const double most = summary ? summary->weeklyHours * 3600.0 : 0.0;
    gauge->SetGauge(static_cast<double>(left), most, PROGRESS_TYPE_VALUE, true, 0);
    gauge->SetLabel(LabyrinthTimeText(left));
}

// The per-second refresh of the windows that count down.
constexpr const char* kUpdateKey = "OnUpdateInfo";

} // namespace

// Seconds are dropped once a full hour is left. A shown time of 3725 gives 1 hour and 3725 % 3600
// / 60 = 2 minutes; 125 gives 2 minutes and 5 seconds.
std::string LabyrinthTimeText(int32_t seconds) {
    const int32_t left = LabyrinthShownTime(seconds);
    const int hours = left / 3600, minutes = left % 3600 / 60, rest = left % 60;
    if (hours > 0) return LocalText("남은 시간 : %d시간 %d분", hours, minutes);
    return LocalText("남은 시간 : %d분 %d초", minutes, rest);
}

// The indices here must match the summary index in each labyrinth's LabyrinthArea row below: 24
// with 0, 25 with 1, 28 with 2. A new content type needs a case here and in LabyrinthRemainTime.
const PropLabyrinthSummary* LabyrinthSummary(int contentType) {
    CPropLabyrinth* table = CPropLabyrinth::GetInstance();
    if (!table) return nullptr;
    switch (contentType) {
    case 24: return table->GetSummary(0);
    case 25: return table->GetSummary(1);
    case 28: return table->GetSummary(2);
    default: return nullptr;
    }
}

int32_t LabyrinthRemainTime(int contentType) {
    CLabyrinth* state = CLabyrinth::GetInstance();
    if (!state) return 0;
    // The state is told whether the player stands in this labyrinth's own zone type, as only then
    // does its time run down. Asking about 25 from a zone of type 24 passes false.
    const bool inside = ZoneInstanceType() == contentType;
    switch (contentType) {
    case 24: return state->GetRemainTimeMenegroth(inside);
    case 25: return state->GetRemainTimeHellgarden(inside);
    case 28: return state->GetRemainTimeLostshalter(inside);
    default: return 0;
    }
}

// The index counts all records of the table, not those of one labyrinth. Panels and popups start
// at -1, so a window not yet filled finds no record. The entry itself can also be null, so callers
// test the result even for an index in range.
PropLabyrinth* LabyrinthRecord(int tableIndex) {
    CPropLabyrinth* table = CPropLabyrinth::GetInstance();
    if (!table || tableIndex < 0) return nullptr;
    const std::vector<PropLabyrinth*>& records = table->GetArray();
    return static_cast<size_t>(tableIndex) < records.size() ? records[static_cast<size_t>(tableIndex)] : nullptr;
}

// ---- the menu ---------------------------------------------------------------------------------------

FRAME_INSTANCE_IMPLEMENT(CWndLabyrinthWindow, CFrameLayer)

CWndLabyrinthWindow::~CWndLabyrinthWindow() {
    // The instance pointer is cleared only while it still points at this window, so a late
    // destructor can't wipe the entry of a newer one. The other windows here keep the same rule.
    if (m_pInstance == this) ClearInstance();
}

// ---- the labyrinth windows --------------------------------------------------------------------------

CWndLabyrinthAreaWindow::~CWndLabyrinthAreaWindow() {
    // The scheduled lambda holds this window's address, so the schedule must not outlive it.
    unschedule(kUpdateKey);
}

// UpdateInfo runs once here and ends in UpdateTime, so the countdown is filled before the first
// tick. The tick itself calls only UpdateTime, which leaves the panels and the scroll position
// alone.
bool CWndLabyrinthAreaWindow::Initialize(plat::scene::Node* parent, unsigned long arg) {
    const bool built = CFrameLayer::Initialize(parent, arg);
    if (auto* list = Control<CListControl>(kList)) list->SetWidthInterval(3.0f);
    UpdateInfo();
    schedule([this](float) { UpdateTime(); }, 1.0f, kUpdateKey);
    return built;
}

// Rebuilds the whole panel list from the table, then refreshes the time. The time is refreshed
// even when the list or the table is missing.
void CWndLabyrinthAreaWindow::UpdateInfo() {
    auto* list = Control<CListControl>(kList);
    CPropLabyrinth* table = CPropLabyrinth::GetInstance();
    if (list && table) {
        // A copy: filling a panel may not change the table, but the walk holds nothing of it.
        const std::vector<PropLabyrinth*> records = table->GetArray();
        list->ClearList();
        list->SetListType(0);
        list->MakeScroll();
        int made = 0;
        float lastWidth = 0;
        for (size_t i = 0; i < records.size(); ++i) {
            // The loop index is kept as the panel's key and table index though other labyrinths'
            // records are skipped. With area types 24, 25, 24 in the table, the window for 24 gets
            // panels 0 and 2, and LabyrinthRecord finds the right record for both.
            if (!records[i] || records[i]->instanceType != m_area.areaType) continue;
            auto* panel = dynamic_cast<CWndLabyrinthAreaInfo*>(m_area.makePanel());
            if (!panel) continue;
            // A panel the list doesn't take is neither filled nor counted, so the centring below
            // reckons only with panels that are in the list.
            if (!list->AddPanelFrame(panel, static_cast<int>(i))) continue;
            panel->UpdateInfo(static_cast<int>(i));
            lastWidth = panel->getContentSize().width;
            ++made;
        }
        list->SortHorizontal(0, 1);
        list->ChangeScrollPosition(0, false, false, true, true);
        // Shifts the list so that one or two panels sit around its middle. For a list 900 wide at
        // x 100 with two panels of 300, the middle is 450 + 100 = 550 and the new x is 550 - 150 *
        // 2 = 250. The panels are taken to be equally wide, as only the last one's width is used.
        // An empty list stays where it is.
        if (m_area.centreShortList && made >= 1 && made <= 2) {
            int x = static_cast<int>(list->getContentSize().width / 2 + list->getPositionX());
            x = static_cast<int>(static_cast<float>(x) - lastWidth / 2 * static_cast<float>(made));
            list->setPositionX(static_cast<float>(x));
        }
    }
    UpdateTime();
}

// Runs each second and after each rebuild of the list. It only reads the state and writes the
// gauge.
void CWndLabyrinthAreaWindow::UpdateTime() {
    int32_t left = LabyrinthRemainTime(m_area.areaType);
    // In the hell garden the time stands still while the minimap add-on reports a war in the zone.
    if (m_area.areaType == 25) {
        const CWndMinimapAddinfo01* addon = CWndMinimapAddinfo01::GetInstance();
        // Counting needs both a hell garden zone and no war reported; without the add-on, the zone
        // type alone decides. The result replaces the value read above, which knows nothing of the
        // war.
        const bool counting = ZoneInstanceType() == 25 && !(addon && addon->isHellgardenWar());
        CLabyrinth* state = CLabyrinth::GetInstance();
        left = state ? state->GetRemainTimeHellgarden(counting) : 0;
    }
    ShowTime(this, kGauge, m_area.areaType, left);
}

void CWndLabyrinthAreaWindow::CreateTimeChargingWindow() {
    // An open charging window is deleted first, as it may belong to another labyrinth. The new one
    // starts with content type 24, so SetContentType must follow; it also fills the window at once
    // instead of leaving that to the first tick.
    if (CWndLabyrinthMenegrosTime* open = CWndLabyrinthMenegrosTime::GetInstance()) open->Delete();
    if (auto* charging = dynamic_cast<CWndLabyrinthMenegrosTime*>(
            CFrameLayer::CreateSubFrame("CWndLabyrinthMenegrosTime", this, true)))
        charging->SetContentType(m_area.areaType);
}

// Defines the slot that holds the cash shop's function together with its setter and getter. The
// shop registers itself there, so this code calls it without including it.
IMPLEMENT_REGISTERED_SLOT_GETTER(CWndLabyrinthAreaWindow::CashShopTabHook, s_pfnCashShopTab,
                                 CWndLabyrinthAreaWindow::SetCashShopTabHook,
                                 CWndLabyrinthAreaWindow::GetCashShopTabHook)

bool CWndLabyrinthAreaWindow::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndLabyrinthAreaWindow> kTaps[] = {
        {kShop1, &CWndLabyrinthAreaWindow::OnButton_Shop},
        {kShop2, &CWndLabyrinthAreaWindow::OnButton_Shop},
        {kCharge, &CWndLabyrinthAreaWindow::CreateTimeChargingWindow},
    };
    // Checked here because the control id is read from the event after the dispatch.
    if (!event) return false;
    if (DispatchTap(this, event, kTaps)) return true;
    return event->GetControlId() == kList; // the list's taps are its panels'
}

void CWndLabyrinthAreaWindow::OnButton_Shop() {
    // Until the shop has registered its function, the button does nothing.
    if (s_pfnCashShopTab) s_pfnCashShopTab(kShopTab);
}

// ---- the area panels --------------------------------------------------------------------------------

void CWndLabyrinthAreaInfo::UpdateInfo(int tableIndex) {
    // The index is stored before the record is looked up, since the drop and picture buttons pass
    // it on. Without a record the controls keep what they show.
    m_nTableIndex = tableIndex;
    const PropLabyrinth* record = LabyrinthRecord(tableIndex);
    if (!record) return;
    SetControlText<CLabelControl>(kZone, ZoneName(record->zoneId));
    SetControlText<CLabelControl>(kShown2, LocalText("%d", record->shown2));
    SetControlText<CLabelControl>(kShown1, LocalText("%d", record->shown1));
    ShowControl(m_area.rewardMark, record->rewardId != 0);
    if (m_area.showsCost) {
        // A record costs either gold or entry items, and gold goes first. A goldCost of 0 with an
        // entryItemCount of 2 shows "2"; a goldCost of 50000 shows the gold with separators.
        SetControlText<CLabelControl>(kCost, record->goldCost < 1
                                                 ? LocalText("%d", record->entryItemCount)
                                                 : NumToCommaString(static_cast<unsigned long long>(record->goldCost)));
        ShowCostIcon(*record);
    }
    ShowPicture(*record);
    // The flag also keeps control ids apart: 1529 is the mark of race 1 here, but the reward mark
    // in the two labyrinths without owner marks. Running this block for them would hide the reward
    // mark set above.
    if (m_area.ownerMarks) {
        ShowControl(kRace1Mark, false);
        ShowControl(kRace2Mark, false);
        const CLabyrinth* state = CLabyrinth::GetInstance();
        const HellgardenWarInfo* war = state ? state->GetHellgardenWarInfo(record->zoneId) : nullptr;
        // The holder is marked only while no war is going on. During a war, or with a race other
        // than 1 or 2, both marks stay hidden.
        if (war && !war->isWar) {
            if (war->race == 1)
                ShowControl(kRace1Mark, true);
            else if (war->race == 2)
                ShowControl(kRace2Mark, true);
        }
    }
}

// The file name is the labyrinth's image prefix followed by the record's image name:
// "interface/base/menegros/ui_menegros_" with "a" gives
// "interface/base/menegros/ui_menegros_a.png". The flag chooses only how the strip is loaded; both
// ways feed the same button call.
void CWndLabyrinthAreaInfo::ShowPicture(const PropLabyrinth& record) {
    auto* button = Control<CButtonControl>(kPicture);
    if (!button) return;
    const std::string path = MakePath(m_area.imageDir + record.image + ".png");
    plat::scene::Sprite* strip = m_area.rgba4444Strip ? CreateGameSprite(path, CFactoryControl::kPixelFormat)
                                                      : CFactoryControl::MakeSprite(path, Vec2(0, 0), Vec2(0, 0));
    // A missing strip leaves the layout's images.
    button->SetChange3ButtonImage(strip, 3);
}

// The icon's file carries "item_icon_" between the prefix and the image name. The sprite made here
// is never added to the scene; it only brings the texture and its rectangle.
void CWndLabyrinthAreaInfo::ShowCostIcon(const PropLabyrinth& record) {
    plat::scene::Node* cost = GetControlAt(kCost);
    if (!cost) return;
    const std::string path = MakePath(m_area.imageDir + std::string("item_icon_") + record.image + ".png");
    plat::scene::Sprite* icon = CFactoryControl::MakeSprite(path, Vec2(0, 0), Vec2(0, 0));
    if (!icon || !icon->getTexture()) return;
    // Only the first sprite among the cost label's children is changed, so a layout with several
    // sprites there must put the icon first. The rectangle goes with the texture, as the old one
    // was cut for another image.
    for (plat::scene::Node* child : cost->getChildren()) {
        auto* sprite = dynamic_cast<plat::scene::Sprite*>(child);
        if (!sprite) continue;
        sprite->setTexture(icon->getTexture());
        sprite->setTextureRect(icon->getTextureRect());
        break;
    }
}

bool CWndLabyrinthAreaInfo::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndLabyrinthAreaInfo> kTaps[] = {
        {kDrops, &CWndLabyrinthAreaInfo::OnButton_Drops},
        {kPicture, &CWndLabyrinthAreaInfo::OnButton_Picture},
    };
    return DispatchTap(this, event, kTaps);
}

// The drop list is attached to the labyrinth window, not to this panel. An open list is deleted
// first, so that the new one starts with no tab chosen.
void CWndLabyrinthAreaInfo::OnButton_Drops() {
    CFrameLayer* window = OpenWindow();
    if (!window) return;
    if (CWndLabyrinthMenegrosDrop* open = CWndLabyrinthMenegrosDrop::GetInstance()) open->Delete();
    if (auto* drops = dynamic_cast<CWndLabyrinthMenegrosDrop*>(
            CFrameLayer::CreateSubFrame("CWndLabyrinthMenegrosDrop", window, true))) {
        // The index must be set before the tab, because SetTab reads the record through it. Tab 0
        // is not taken for the current one, as a new window's tab is -1.
        drops->UpdateInfo(m_nTableIndex);
        drops->SetTab(0);
    }
}

// A fresh popup is made for each tap, which also matters for the hell garden layout: UpdateInfo
// moves the question relative to where it stands.
void CWndLabyrinthAreaInfo::OnButton_Picture() {
    CFrameLayer* window = OpenWindow();
    if (!window) return;
    if (CWndLabyrinthMenegrosPopup* open = CWndLabyrinthMenegrosPopup::GetInstance()) open->Delete();
    if (auto* popup = dynamic_cast<CWndLabyrinthMenegrosPopup*>(
            CFrameLayer::CreateSubFrame("CWndLabyrinthMenegrosPopup", window, true)))
        popup->UpdateInfo(m_nTableIndex);
}

// Defines a labyrinth window and its panel as a pair. The trailing arguments fill LabyrinthArea in
// field order, and the macro adds the last two fields, the class name and the panel factory.
// Window and panels keep a reference to kArea, which works because it is static. The factory's
// allocation can return null, which UpdateInfo of the window skips.
#define LABYRINTH_AREA_IMPLEMENT(cls, panel, ...)                                                                      \
    FRAME_INSTANCE_IMPLEMENT(cls, CFrameLayer)                                                                         \
    FRAME_INSTANCE_IMPLEMENT(panel, CFrameLayer)                                                                       \
    const LabyrinthArea cls::kArea = {__VA_ARGS__, #cls, [] { return static_cast<CFrameLayer*>(panel::create()); }};   \
    cls::cls() : CWndLabyrinthAreaWindow(kArea) {}                                                                     \
    cls::~cls() {                                                                                                      \
        if (m_pInstance == this) ClearInstance();                                                                      \
    }                                                                                                                  \
    panel* panel::create() {                                                                                           \
        return new (std::nothrow) panel;                                                                               \
    }                                                                                                                  \
    panel::~panel() {                                                                                                  \
        if (m_pInstance == this) ClearInstance();                                                                      \
    }

// area type, summary, centred short list, images, 16-bit strip, cost shown, reward mark, owner marks
LABYRINTH_AREA_IMPLEMENT(CWndLabyrinthMenegros, CWndLabyrinthMenegrosInfo, 24, 0, false,
                         "interface/base/menegros/ui_menegros_", false, true, 1529, false)
LABYRINTH_AREA_IMPLEMENT(CWndLabyrinthHellgarden, CWndLabyrinthHellgardenInfo, 25, 1, true,
                         "interface/base/hellgarden/ui_hellgarden_", true, false, 1518, true)
LABYRINTH_AREA_IMPLEMENT(CWndLabyrinthLostshalter, CWndLabyrinthLostshalterInfo, 28, 2, true,
                         "interface/base/lostshalter/ui_lostshalter_", false, true, 1529, false)
#undef LABYRINTH_AREA_IMPLEMENT

// ---- time charging ----------------------------------------------------------------------------------

FRAME_INSTANCE_IMPLEMENT(CWndLabyrinthMenegrosTime, CFrameLayer)

CWndLabyrinthMenegrosTime::~CWndLabyrinthMenegrosTime() {
    // The tick calls UpdateInfo on this window, so it has to stop before the window is gone.
    unschedule(kUpdateKey);
    if (m_pInstance == this) ClearInstance();
}

bool CWndLabyrinthMenegrosTime::Initialize(plat::scene::Node* parent, unsigned long arg) {
    const bool built = CFrameLayer::Initialize(parent, arg);
    CentreOnScreen(this);
    // The tick refreshes the item count as well as the gauge, so a change in the inventory shows
    // within about a second.
    schedule([this](float) { UpdateInfo(); }, 1.0f, kUpdateKey);
    return built;
}

void CWndLabyrinthMenegrosTime::SetContentType(int contentType) {
    m_nContentType = contentType;
    UpdateInfo();
}

// Without a summary the slot is given item 0 with a count of 0, and the gauge's full mark is 0.
void CWndLabyrinthMenegrosTime::UpdateInfo() {
    const PropLabyrinthSummary* summary = GetSummary();
    const int chargeItem = summary ? summary->chargeItem : 0;
    const int held = HeldItems(chargeItem);
    if (auto* slot = Control<CItemControl>(kSlot)) {
        CItem item(chargeItem);
        item.SetItemNum(held);
        slot->SetItem(&item, true, true, false, false, false);
    }
    ShowTime(this, kGauge, m_nContentType, LabyrinthRemainTime(m_nContentType));
}

// Sends a request only; neither the time nor the inventory is changed here. Both buttons pass the
// same checks, so even a single item is refused when less than one whole hour is missing.
void CWndLabyrinthMenegrosTime::Charge(bool most) {
    const PropLabyrinthSummary* summary = GetSummary();
    if (!summary) return;
    // Widened to 64 bits before the multiplication so that it can't overflow. With 10 weekly hours
    // and 3700 seconds left, 36000 - 3700 = 32300 seconds are missing, which makes 8 whole hours.
    // With 5 items held, charging the most sends 5; with 20 held it sends 8.
    const int64_t missing = static_cast<int64_t>(summary->weeklyHours) * 3600 - GetRemainTime();
    const int64_t wholeHours = missing / 3600;
    // Time left at or above the weekly maximum gives no whole hour to charge.
    if (wholeHours <= 0) return Notice(LocalText("이용 시간이 많이 남아 시간 충전을 진행 할 수 없습니다."));
    const int held = HeldItems(summary->chargeItem);
    if (held <= 0) return Notice(LocalText("충전 아이템이 부족합니다."));
    // The count goes out as one byte.
    const int count = most ? static_cast<int>(std::min<int64_t>({held, wholeHours, 255})) : 1;
    CNetMsgLabyrinth::GetInstance()->SendLabyrinthExtensionTime(m_nContentType, count);
}

bool CWndLabyrinthMenegrosTime::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndLabyrinthMenegrosTime> kTaps[] = {
        {kMost, &CWndLabyrinthMenegrosTime::OnButton_Most},
        {kClose, &CWndLabyrinthMenegrosTime::Delete},
        {kOne, &CWndLabyrinthMenegrosTime::OnButton_One},
    };
    return DispatchTap(this, event, kTaps);
}

void CWndLabyrinthMenegrosTime::OnButton_Most() {
    Charge(true);
}

void CWndLabyrinthMenegrosTime::OnButton_One() {
    Charge(false);
}

// ---- the entry popup --------------------------------------------------------------------------------

FRAME_INSTANCE_IMPLEMENT(CWndLabyrinthMenegrosPopup, CFrameLayer)

CWndLabyrinthMenegrosPopup::~CWndLabyrinthMenegrosPopup() {
    // The phasing question is this popup's: it goes with it.
    if (CWndAlert* box = CWndAlert::GetInstance(); box && box->IsSameKey(kPhasingKey)) box->Delete();
    // Runs after the question is closed, and leaves a newer popup's instance entry alone.
    if (m_pInstance == this) ClearInstance();
}

bool CWndLabyrinthMenegrosPopup::Initialize(plat::scene::Node* parent, unsigned long arg) {
    const bool built = CFrameLayer::Initialize(parent, arg);
    CentreOnScreen(this);
    return built;
}

// Shows the cost in one of three ways: none for a hell garden, the gold price if goldCost is at
// least 1, and otherwise the entry items held and needed. What is shown is a snapshot; Enter reads
// items and gold again.
void CWndLabyrinthMenegrosPopup::UpdateInfo(int tableIndex) {
    m_nTableIndex = tableIndex;
    const PropLabyrinth* record = LabyrinthRecord(tableIndex);
    if (!record) return;
    SetControlText<CLabelControl>(kQuestion, LocalText("%s에 입장하시겠습니까?", ZoneName(record->zoneId).c_str()));
    if (record->instanceType == 25) {
        if (plat::scene::Node* question = GetControlAt(kQuestion))
            question->setPositionY(question->getPositionY() - 55.0f);
        // The hell garden's popup has no cost row, and the question has been moved down by 55 to
        // suit.
        for (int id : {kCostFrame, kSlot, kCost}) ShowControl(id, false);
        return;
    }
    auto* slot = Control<CItemControl>(kSlot);
    CLabelControl* cost = Control<CLabelControl>(kCost);
    if (record->goldCost < 1) {
        const int held = HeldItems(record->entryItem);
        if (slot) {
            CItem ticket(record->entryItem);
            slot->SetItem(&ticket, true, true, false, false, false);
        }
        // Holding exactly the number needed is enough: 1 of 2 shows "1/2" in the short colour, 2
        // of 2 in the other.
        if (cost) {
            cost->SetString(LocalText("%d/%d", held, record->entryItemCount));
            cost->SetColor(held < record->entryItemCount ? kShort : kEnough);
        }
    } else {
        if (slot) {
            CItem gold(kGoldItem);
            slot->SetItem(&gold, true, true, false, false, false);
        }
        const CWallet* wallet = CWallet::GetInstance();
        // A missing wallet counts as no gold, so the price shows as short.
        const uint64_t has = wallet ? wallet->GetGold() : 0;
        if (cost) {
            cost->SetString(NumToCommaString(static_cast<unsigned long long>(record->goldCost)));
            cost->SetColor(has < static_cast<uint64_t>(record->goldCost) ? kShort : kEnough);
        }
    }
}

// Each refusal gives its reason and closes the popup. The record is looked up again, so the checks
// use the table as it stands at the tap.
void CWndLabyrinthMenegrosPopup::Enter() {
    const PropLabyrinth* record = LabyrinthRecord(m_nTableIndex);
    if (!record) return;
    const int held = HeldItems(record->entryItem);
    const CWallet* wallet = CWallet::GetInstance();
    const uint64_t gold = wallet ? wallet->GetGold() : 0;
    // The test for at least 1 comes first, because a negative cost cast to unsigned would become a
    // huge price.
    if (record->goldCost >= 1 && gold < static_cast<uint64_t>(record->goldCost)) {
        Notice(LocalText("골드가 부족합니다"));
        return Delete();
    }
    // Tied to entryItemCount alone, so a record priced in gold must pass it too if it also asks
    // for items.
    if (record->entryItemCount > 0 && held < record->entryItemCount) {
        Notice(LocalText("입장권이 부족합니다"));
        return Delete();
    }
    const CLabyrinth* state = CLabyrinth::GetInstance();
    // Race 0 means nobody holds the zone, so anyone may pass. The test doesn't look at isWar or at
    // the area type; a zone without war information passes as well.
    if (const HellgardenWarInfo* war = state ? state->GetHellgardenWarInfo(record->zoneId) : nullptr;
        war && war->race != 0 && war->race != PlayerRace()) {
        CPropText* texts = CPropText::GetInstance();
        if (const PropText* text = texts ? texts->GetPropText(kOwnerText) : nullptr)
            CWndAlert::OpenWindow(text->strText, 1, nullptr);
        return Delete();
    }
    // The question's handler takes a copy of the id, so the answer needs neither this popup nor
    // the record, which may be read anew while the question stands.
    const int id = record->id;
    const CZone2D* zone = CZone2D::GetInstance();
    if (zone && zone->IsPhasingStatus()) {
        CWndAlert* box =
            CWndAlert::OpenWindow(CScript::GetEnterContentsFromPhasingZoneString(), 3, [id](CEvent* event) {
                if (event && event->GetEventValue() == CWndAlert::ANSWER_YES)
                    CNetMsgLabyrinth::GetInstance()->SendLabyrinthEnter(id);
            });
        // The key lets the destructor tell this question from other alerts.
        if (box) box->SetKey(kPhasingKey);
        // The popup stays open while the question stands, because deleting it would close the
        // question too.
        return;
    }
    CNetMsgLabyrinth::GetInstance()->SendLabyrinthEnter(id);
}

bool CWndLabyrinthMenegrosPopup::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndLabyrinthMenegrosPopup> kTaps[] = {
        {kEnter, &CWndLabyrinthMenegrosPopup::Enter},
        {kCancel, &CWndLabyrinthMenegrosPopup::Delete},
    };
    return DispatchTap(this, event, kTaps);
}

// ---- drops and rewards ------------------------------------------------------------------------------

FRAME_INSTANCE_IMPLEMENT(CWndLabyrinthMenegrosDrop, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndLabyrinthMenegrosDropList, CFrameLayer)

CWndLabyrinthMenegrosDrop::~CWndLabyrinthMenegrosDrop() {
    if (m_pInstance == this) ClearInstance();
}

bool CWndLabyrinthMenegrosDrop::Initialize(plat::scene::Node* parent, unsigned long arg) {
    const bool built = CFrameLayer::Initialize(parent, arg);
    // Marks the drop tab's button as chosen, in step with the SetTab(0) that the opening panel
    // calls afterwards. The rows aren't built here, as the table index isn't known yet.
    if (auto* tabs = Control<CTabControl>(kDropTab)) tabs->CheckBtnState(kDropTab);
    CentreOnScreen(this);
    return built;
}

bool CWndLabyrinthMenegrosDrop::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndLabyrinthMenegrosDrop> kTaps[] = {
        {kClose, &CWndLabyrinthMenegrosDrop::Delete},
        {kDropTab, &CWndLabyrinthMenegrosDrop::OnButton_DropTab},
        {kRewardTab, &CWndLabyrinthMenegrosDrop::OnButton_RewardTab},
    };
    if (!event) return false;
    if (DispatchTap(this, event, kTaps)) return true;
    return event->GetControlId() == kList; // the list's taps are its rows'
}

void CWndLabyrinthMenegrosDrop::OnButton_DropTab() {
    SetTab(0);
}

void CWndLabyrinthMenegrosDrop::OnButton_RewardTab() {
    SetTab(1);
}

// Stores the index and shows or hides the reward tab; it adds no rows. Those come from the next
// SetTab that changes the tab.
void CWndLabyrinthMenegrosDrop::UpdateInfo(int tableIndex) {
    m_nTableIndex = tableIndex;
    const PropLabyrinth* record = LabyrinthRecord(tableIndex);
    ShowControl(kRewardTab, record && record->rewardId != 0);
}

// Rebuilds the list for the tab: 0 for drops, any other value for the reward. Choosing the current
// tab again does nothing, which keeps the scroll position. Without a record the list ends up
// empty, but the tab still changes.
void CWndLabyrinthMenegrosDrop::SetTab(int tab) {
    if (tab == m_nTab) return;
    auto* list = Control<CListControl>(kList);
    // Leaves before the tab is stored, so a later call for the same tab isn't dropped as already
    // done.
    if (!list) return;
    list->ClearList();
    list->MakeScroll();
    auto addRow = [list](int itemIndex, int key) {
        // A row is filled only once the list has taken it.
        CWndLabyrinthMenegrosDropList* row = CWndLabyrinthMenegrosDropList::create();
        if (row && list->AddPanelFrame(row, key)) row->UpdateInfo(itemIndex);
    };
    const PropLabyrinth* record = LabyrinthRecord(m_nTableIndex);
    // Drop rows use their slot number as key and empty slots are skipped: drops of 5, 0, 7 give
    // rows with keys 0 and 2.
    if (record && tab == 0) {
        for (int slot = 0; slot < PropLabyrinth::kMaxDrops; ++slot)
            if (record->drops[slot] != 0) addRow(record->drops[slot], slot);
    } else if (record) {
        CPropLabyrinth* table = CPropLabyrinth::GetInstance();
        if (const PropLabyrinthReward* reward = table ? table->GetReward(record->rewardId) : nullptr) {
            // One running key covers common and race items, so the two groups never share a key.
            // Common items 0, 11, 12 followed by race item 13 get keys 0, 1 and 2, as the empty
            // entry uses none.
            int key = 0;
            const size_t common = std::min<size_t>(reward->common.size(), PropLabyrinthReward::kMaxCommon);
            for (size_t i = 0; i < common; ++i)
                if (reward->common[i] != 0) addRow(reward->common[i], key++);
            const int race = PlayerRace();
            // The race indexes raceItems, so a value outside 0 to 2 must not reach it; such a
            // player sees only the common items.
            if (race >= 0 && race < 3) {
                const std::vector<int>& items = reward->raceItems[race];
                const size_t count = std::min<size_t>(items.size(), PropLabyrinthReward::kMaxRaceItems);
                for (size_t i = 0; i < count; ++i)
                    if (items[i] != 0) addRow(items[i], key++);
            }
        }
    }
    list->UpdateList();
    m_nTab = tab;
}

CWndLabyrinthMenegrosDropList* CWndLabyrinthMenegrosDropList::create() {
    return new (std::nothrow) CWndLabyrinthMenegrosDropList;
}

CWndLabyrinthMenegrosDropList::~CWndLabyrinthMenegrosDropList() {
    if (m_pInstance == this) ClearInstance();
}

void CWndLabyrinthMenegrosDropList::UpdateInfo(int itemIndex) {
    CItem item(itemIndex);
    if (auto* slot = Control<CItemControl>(kSlot)) slot->SetItem(&item, true, true, false, false, false);
    if (CLabelControl* name = Control<CLabelControl>(kName)) {
        name->SetString(item.GetName(true));
        // An item without properties takes the colour of grade 0.
        const PropItem* prop = item.GetProp();
        name->SetColor(CColorDefs::GetTextColor(prop ? prop->grade : 0));
    }
}

// ---- Installed by the floor list.
void InstallWndLabyrinth() {
    // The tooltip's time-charging items open their labyrinth's window, then its time charging.
    CItemWindowHooks::Get().pfnLabyrinthCharging = [](CFrameLayer* window) {
        // The tooltip hands over a general window, so the cast picks out the labyrinth windows;
        // for another window, or null, nothing happens. Through the base class the charging window
        // gets the area type of the labyrinth it was opened from.
        if (auto* labyrinth = dynamic_cast<CWndLabyrinthAreaWindow*>(window)) labyrinth->CreateTimeChargingWindow();
    };
    // Each window and panel class is installed under its own frame id, rows and panels included. A
    // new labyrinth needs both its window and its panel added here.
    INSTALL_FRAME_WINDOW(CWndLabyrinthWindow, CWndLabyrinthWindow::kFrameId);
    INSTALL_FRAME_WINDOW(CWndLabyrinthMenegros, CWndLabyrinthMenegros::kFrameId);
    INSTALL_FRAME_WINDOW(CWndLabyrinthMenegrosInfo, CWndLabyrinthMenegrosInfo::kFrameId);
    INSTALL_FRAME_WINDOW(CWndLabyrinthHellgarden, CWndLabyrinthHellgarden::kFrameId);
    INSTALL_FRAME_WINDOW(CWndLabyrinthHellgardenInfo, CWndLabyrinthHellgardenInfo::kFrameId);
    INSTALL_FRAME_WINDOW(CWndLabyrinthLostshalter, CWndLabyrinthLostshalter::kFrameId);
    INSTALL_FRAME_WINDOW(CWndLabyrinthLostshalterInfo, CWndLabyrinthLostshalterInfo::kFrameId);
    INSTALL_FRAME_WINDOW(CWndLabyrinthMenegrosTime, CWndLabyrinthMenegrosTime::kFrameId);
    INSTALL_FRAME_WINDOW(CWndLabyrinthMenegrosPopup, CWndLabyrinthMenegrosPopup::kFrameId);
    INSTALL_FRAME_WINDOW(CWndLabyrinthMenegrosDrop, CWndLabyrinthMenegrosDrop::kFrameId);
    INSTALL_FRAME_WINDOW(CWndLabyrinthMenegrosDropList, CWndLabyrinthMenegrosDropList::kFrameId);
}
