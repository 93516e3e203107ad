/*
 * Draws the bible war's HUD from the game data held by CBibleWar: a panel with timers and counts,
 * a list of bibles, and a popup for one bible. The panel refreshes its times by a scheduled
 * update, while counts, list rows and popup text change when their update methods are called. List
 * and popup both address a bible by its slot in the current game, and a row's button passes that
 * slot on to the popup. The balance button is first checked locally, and a request goes to the
 * server when no refusal text comes back.
 */
#include "pvp/WndBibleHud.h"

#include <algorithm>

#include "controls/LabelControl.h"
#include "controls/WndProgressBar.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "core/ServerClock.h"
#include "core/StringUtil.h"
#include "data/LocalText.h"
#include "data/PropItem.h"
#include "data/PropText.h"
#include "data/Script.h"
#include "features/PropBibleWar.h"
#include "menus/WndLeftPane.h"
#include "platform/scene/sprite.h"
#include "pvp/BibleWar.h"
#include "pvp/BibleWarWindowParts.h"
#include "pvp/NetMsgBibleWar.h"
#include "shell/SystemNotice.h"
#include "ui/Event.h"
#include "world/Buff.h"
#include "world/BuffElem.h"
#include "world/User2D.h"
#include "world/UserAddInfo.h"
#include "world/World.h"
#include "world/Zone2D.h"

namespace {

using biblewar::MinutesSeconds;

constexpr const char* kHudTimeKey = "CWndBibleHudInfo::UpdateRemaminTime";

// Null both without a war object and without a current game, so callers need a single check.
BibleWarGameInfo* CurrentGame() {
    CBibleWar* war = CBibleWar::GetInstance();
    return war ? war->GetCurrnetGameInfo() : nullptr;
}

} // namespace

// ---- The HUD panel ---------------------------------------------------------------------------------

FRAME_INSTANCE_IMPLEMENT(CWndBibleHudInfo, CFrameLayer)
int CWndBibleHudInfo::GetFrameId() const {
    return 1520;
}

CWndBibleHudInfo::~CWndBibleHudInfo() {
    // The scheduled lambda holds a raw this pointer and must not outlive the panel.
    unschedule(kHudTimeKey);
    if (m_pInstance == this) ClearInstance();
}

plat::scene::Node* CWndBibleHudInfo::MakeCustomControl(CPropWndCtrl* record) {
    // Only notes the place and makes no control. Initialize passes m_mapPos to the map's sub
    // frame, so the record has to be seen before that.
    if (record && record->m_nId == kMapPlace) m_mapPos = GetControlPos(record);
    return nullptr;
}

bool CWndBibleHudInfo::Initialize(plat::scene::Node* parent, unsigned long value) {
    if (!CFrameLayer::Initialize(parent, value)) return false;
    CWorld* world = CWorld::GetInstance();
    CZone2D* zone = world ? world->GetActZone() : nullptr;
    if (world && zone) SetControlText<CLabelControl>(kLabelZone, world->GetZoneNameString(zone->GetZoneId()));
    CreateSubFrame("CWndBibleHudMap", this, m_mapPos, true);
    // The direct call fills the labels at once instead of leaving them until the first tick.
    // Without a game at this point no timer is started.
    if (CurrentGame()) {
        UpdateRemaminTime(0);
        schedule([this](float dt) { UpdateRemaminTime(dt); }, kHudTimeKey);
    }
    UpdateBibleCount();
    UpdateEnableBalanceBtn();
    return true;
}

void CWndBibleHudInfo::UpdateRemaminTime(float) {
    // The times are recomputed from absolute end times, not counted down by the frame time, so
    // slow frames add no drift. An end of 1000 with the clock at 940 gives 60. The subtraction is
    // done in double and narrowed afterwards, because a float could lose the seconds of a large
    // clock value.
    if (const BibleWarGameInfo* game = CurrentGame()) {
        const double now = client_t();
        m_fWarLeft = static_cast<float>(game->m_dWarEnd - now);
        m_fBossLeft = static_cast<float>(game->m_dBossEnd - now);
    }
    m_fWarLeft = std::max(0.0f, m_fWarLeft);
    SetControlText<CLabelControl>(kLabelWar, MinutesSeconds(m_fWarLeft));
    // The boss time is not clamped: zero or less selects the state words instead. If there is no
    // game either, the label keeps its last text.
    if (m_fBossLeft <= 0) {
        if (const BibleWarGameInfo* game = CurrentGame())
            SetControlText<CLabelControl>(kLabelBoss, LocalText(game->m_bBossLive ? "보스 출현" : "처치 완료"));
    } else {
        SetControlText<CLabelControl>(kLabelBoss, MinutesSeconds(m_fBossLeft));
    }
    CBibleWar* war = CBibleWar::GetInstance();
    if (war && war->IsBibleWarStart())
        if (CUserAddInfo* extra = CUserAddInfo::GetInstance()) extra->CheckContentsKickOutTimer();
}

void CWndBibleHudInfo::UpdateBibleCount() {
    const BibleWarGameInfo* game = CurrentGame();
    if (!game) return;
    // Indexed by race, with entry 0 unused. A bible counts only while it rests with race 1 or 2;
    // one that race 1 keeps but someone is carrying counts for neither. The range test on
    // m_nKeepRace also guards the array index.
    int kept[3] = {};
    for (const BibleWarBibleInfo& bible : game->m_aBible)
        if (bible.m_bDrop != 1 && bible.m_idCarrier == 0 && bible.m_nCarrierRace == 0 && bible.m_nKeepRace >= 1 &&
            bible.m_nKeepRace <= 2)
            ++kept[bible.m_nKeepRace];
    SetControlText<CLabelControl>(kLabelRace1, StringFormat("%d", kept[1]));
    SetControlText<CLabelControl>(kLabelRace2, StringFormat("%d", kept[2]));
}

void CWndBibleHudInfo::UpdateEnableBalanceBtn() {
    CBibleWar* war = CBibleWar::GetInstance();
    if (GetControlAt(kLabelBalance))
        SetControlText<CLabelControl>(kLabelBalance, StringFormat("%d", war ? war->GetBalanceBuffCount() : 0));
}

// The checks run in order and the first that fails supplies the text, so a player who is both busy
// and short of kills reads about being busy. An empty string means that nothing stands in the way.
std::string CWndBibleHudInfo::BalanceRefusal() {
    CUser2D* player = CUser2D::GetActiveUser();
    CBuff* buffs = player ? player->GetBuff() : nullptr;
    const CBuffElem* operating = buffs ? buffs->Find(kOperatingBuff, 0) : nullptr;
    // The operating buff blocks only during its first second: with a duration of 5, a remaining
    // time of 4.5 is above 4.0 and refuses, while 3.9 passes.
    if (CWndProgressBar::GetInstance() ||
        (operating && operating->GetRemainingTime() > static_cast<double>(operating->GetDuration()) - 1.0))
        return LocalText("조작 중에는 버프를 활성화할 수 없습니다.");
    CBibleWar* war = CBibleWar::GetInstance();
    if (!war || war->GetBalanceBuffCount() <= 0) return LocalText("하이랜더 버프가 모두 사용중입니다.");
    const CPropBibleWar* table = CPropBibleWar::GetInstance();
    // Without the table the threshold is 0, but the check below still requires a current game.
    const int kills = table ? static_cast<int>(table->GetSummary().Get(PropBibleWarSummary::kBalanceKills)) : 0;
    const BibleWarGameInfo* game = war->GetCurrnetGameInfo();
    if (!game || game->m_anMyInfo[0] < kills)
        return LocalText("하이랜더는 %d킬 이상을 해야만 사용할 수 있습니다.", kills);
    if (player && player->GetBibleEffect() && player->GetBibleEffect()->isVisible()) {
        CPropText* texts = CPropText::GetInstance();
        const std::string text = texts ? texts->GetText(kBibleCarrierText) : std::string();
        // A missing text must not come back empty, since the caller would read that as permission;
        // a single space still refuses.
        return text.empty() ? std::string(" ") : text;
    }
    if (buffs && buffs->Find(kBalanceBuff, 0)) return LocalText("이미 하이랜더 버프를 사용중입니다.");
    return {};
}

bool CWndBibleHudInfo::OnControlEventHandler(CEvent* event) {
    if (!event || event->GetControlId() != kBtnBalance) return true;
    const std::string refusal = BalanceRefusal();
    if (!refusal.empty()) {
        ShowSystemText(refusal);
        return true;
    }
    CNetMsgBibleWar::GetInstance()->SendBibleWarAddBalanceBuff();
    return true;
}

// ---- The bible list --------------------------------------------------------------------------------

FRAME_INSTANCE_IMPLEMENT(CTabAdmaBibleHudList, CFrameLayer)
int CTabAdmaBibleHudList::GetFrameId() const {
    return 1501;
}

// One row per bible slot, in the field order of Row. The row index is the slot that UpdateBible
// and OpenInfoPop use, so reordering rows would attach buttons and marks to other bibles.
const CTabAdmaBibleHudList::Row CTabAdmaBibleHudList::kRows[12] = {
    {1518, 1529, 1540, 1548, 1371, 1043}, {1549, 1550, 1551, 1552, 1382, 1054}, {1553, 1519, 1520, 1521, 1393, 1055},
    {1522, 1523, 1524, 1525, 1404, 1056}, {1526, 1527, 1528, 1530, 1407, 1057}, {1531, 1532, 1533, 1534, 1408, 1058},
    {1535, 1536, 1537, 1538, 1375, 1059}, {1539, 1023, 1036, 1037, 1376, 1060}, {1038, 1062, 1200, 1201, 1377, 1061},
    {1202, 1203, 1204, 1205, 1378, 1044}, {1209, 1210, 1211, 1212, 1379, 1045}, {1214, 1215, 1217, 1221, 1380, 1046},
};

CTabAdmaBibleHudList::~CTabAdmaBibleHudList() {
    if (m_pInstance == this) ClearInstance();
}

plat::core::Color3B CTabAdmaBibleHudList::NameColour(int race) {
    if (race == 1) return {128, 128, 255};
    if (race == 2) return {255, 64, 64};
    return {240, 240, 240};
}

plat::scene::Node* CTabAdmaBibleHudList::MakeCustomControl(CPropWndCtrl* record) {
    if (!record || record->m_nId != kPopupPlace) return nullptr;
    // Placed in the left pane's frame: the list's own place and the pane's height are added.
    const float paneY = getParent() ? getParent()->getPositionY() : 0;
    // The record measures its top downwards while the scene's y grows upwards, so the lower edge
    // is taken from the frame's height. With a height of 600, a top of 100, a control height of 50
    // and a pane at 20, y is 600 - 100 - 50 + 20 = 470.
    m_popupPos = {static_cast<float>(record->m_rect.left) + getPositionX(),
                  getContentSize().height - static_cast<float>(record->m_rect.top) -
                      static_cast<float>(record->m_rect.Height()) + paneY};
    return nullptr;
}

bool CTabAdmaBibleHudList::Initialize(plat::scene::Node* parent, unsigned long value) {
    if (!CFrameLayer::Initialize(parent, value)) return false;
    // Node pointers are looked up once, after the base class has built the controls. A control
    // absent from the layout leaves a null pointer, which UpdateBible tests before use.
    for (size_t n = 0; n < m_aRow.size(); ++n) {
        const Row& ids = kRows[n];
        BibleListInfo& row = m_aRow[n];
        row.pIcon = Control<plat::scene::Sprite>(ids.icon);
        row.pNeutral = GetNodeAt(static_cast<unsigned>(ids.neutral));
        row.pRace1 = GetNodeAt(static_cast<unsigned>(ids.race1));
        row.pRace2 = GetNodeAt(static_cast<unsigned>(ids.race2));
        row.pName = Control<CLabelControl>(ids.name);
    }
    return true;
}

void CTabAdmaBibleHudList::UpdateBible() {
    for (int n = 0; n < 12; ++n) UpdateBible(n);
}

void CTabAdmaBibleHudList::UpdateBible(int slot) {
    CBibleWar* war = CBibleWar::GetInstance();
    // A negative slot is rejected before the lookup, and one past the row array is rejected before
    // the array is indexed.
    const BibleWarBibleInfo* bible = war && slot >= 0 ? war->GetCurrentBibleInfo(slot) : nullptr;
    if (!bible || slot >= static_cast<int>(m_aRow.size())) return;
    BibleListInfo& row = m_aRow[static_cast<size_t>(slot)];
    // A null neutral mark is taken as a row that has not been set up.
    if (!row.pNeutral) return;
    plat::scene::Node* marks[3] = {row.pNeutral, row.pRace1, row.pRace2};
    for (plat::scene::Node* mark : marks)
        if (mark) mark->setVisible(false);
    if (row.pName) row.pName->SetColor({240, 240, 240});
    CPropItem* items = CPropItem::GetInstance();
    if (const PropItem* item = items ? items->GetPropItem(bible->m_nBibleId) : nullptr) {
        // The new sprite serves only as a source for the texture; the row's own icon keeps its
        // node and place. If the picture cannot be created, the previous one stays.
        if (row.pIcon)
            if (plat::scene::Sprite* picture = plat::scene::Sprite::create(
                    MakePathWithDir(PrefixPath::gui, StringFormat("icon/item/%d.png", item->GetIconNumber()))))
                row.pIcon->setTexture(picture->getTexture());
        if (row.pName) row.pName->SetString(item->GetNameString());
    }
    if (row.pName) row.pName->SetColor(NameColour(bible->m_nKeepRace));
    // At most one mark shows. A resting bible shows its keeper, so keeping race 0 gives the
    // neutral mark; a carried one shows the carrier's race, even if the other race keeps it; a
    // dropped one shows neutral. Combinations outside these three, such as dropped with a carrier
    // still set, leave -1 and no mark.
    int shown = -1;
    if (bible->m_idCarrier == 0 && bible->m_bDrop != 1 && bible->m_nCarrierRace == 0)
        shown = bible->m_nKeepRace;
    else if (bible->m_idCarrier != 0 && bible->m_bDrop != 1)
        shown = bible->m_nCarrierRace;
    else if (bible->m_idCarrier == 0 && bible->m_bDrop == 1)
        shown = 0;
    if (shown >= 0 && shown <= 2 && marks[shown]) marks[shown]->setVisible(true);
}

bool CTabAdmaBibleHudList::OnControlEventHandler(CEvent* event) {
    // A null event becomes id 0, which matches no row.
    const int id = event ? event->GetControlId() : 0;
    for (int n = 0; n < 12; ++n)
        if (kRows[n].button == id) OpenInfoPop(n);
    return true;
}

void CTabAdmaBibleHudList::OpenInfoPop(int slot) {
    CWndBibleHudListInfo::OpenAt(slot, m_popupPos);
}

// ---- The bible's popup -----------------------------------------------------------------------------

FRAME_INSTANCE_IMPLEMENT(CWndBibleHudListInfo, CFrameLayer)
int CWndBibleHudListInfo::GetFrameId() const {
    return 1523;
}

void CWndBibleHudListInfo::OpenAt(int slot, const plat::core::Vec2& position) {
    // The instance is read after the open call and may still be null if no popup came up. An
    // already open popup is refilled and moved.
    OPEN_UIFRAME("CWndBibleHudListInfo", 0, true, true);
    CWndBibleHudListInfo* popup = GetInstance();
    if (!popup) return;
    popup->MakeInfo(slot);
    popup->setPosition(position);
}

CWndBibleHudListInfo::~CWndBibleHudListInfo() {
    if (m_pInstance == this) ClearInstance();
}

bool CWndBibleHudListInfo::Initialize(plat::scene::Node* parent, unsigned long value) {
    if (!CFrameLayer::Initialize(parent, value)) return false;
    ApplyPopupMenu(0);
    return true;
}

bool CWndBibleHudListInfo::OnControlEventHandler(CEvent*) {
    return true;
}

// A drop outranks carrying, and carrying outranks keeping. A carrier whose race is neither 1 nor 2
// falls through to the keeper's words: carrier 77 with race 0 and keeping race 1 reads as kept by
// race 1.
std::string CWndBibleHudListInfo::StateText(int dropped, uint64_t carrier, int carrierRace, int keepRace) {
    if (dropped == 1) return LocalText("드랍");
    if (carrier != 0 && carrierRace == 1) return LocalText("슬레이어 탈취 중");
    if (carrier != 0 && carrierRace == 2) return LocalText("뱀파이어 탈취 중");
    if (keepRace == 1) return LocalText("슬레이어 보관 중");
    if (keepRace == 2) return LocalText("뱀파이어 보관 중");
    return LocalText("중립 보관 중");
}

void CWndBibleHudListInfo::MakeInfo(int slot) {
    // Stored before the data is checked, so that a later UpdateInfo for this slot can fill a popup
    // opened without data.
    m_nSlot = slot;
    CBibleWar* war = CBibleWar::GetInstance();
    const BibleWarBibleInfo* bible = war ? war->GetCurrentBibleInfo(slot) : nullptr;
    if (!bible) return;
    CPropItem* items = CPropItem::GetInstance();
    // An unknown item skips name, buff and race, but the state below is still written.
    if (const PropItem* item = items ? items->GetPropItem(bible->m_nBibleId) : nullptr) {
        SetControlText<CLabelControl>(kLabelName, item->GetNameString());
        SetControlText<CLabelControl>(kLabelBuff, war->GetBuffText(bible->m_nBibleId));
        if (auto* race = Control<CLabelControl>(kLabelRace)) {
            if (bible->m_nKeepRace == 1 || bible->m_nKeepRace == 2) {
                race->SetString(CScript::GetRaceName(bible->m_nKeepRace));
                race->SetColor(bible->m_nKeepRace == 1 ? plat::core::Color3B{128, 128, 255}
                                                       : plat::core::Color3B{230, 0, 18});
            } else {
                race->SetString(LocalText("중립"));
                race->SetColor({240, 240, 240});
            }
        }
    }
    SetControlText<CLabelControl>(
        kLabelState, StateText(bible->m_bDrop, bible->m_idCarrier, bible->m_nCarrierRace, bible->m_nKeepRace));
}

void CWndBibleHudListInfo::UpdateInfo(int slot) {
    // Changes to other bibles must not overwrite the one on display. Before the first MakeInfo the
    // slot is -1.
    if (slot == m_nSlot) MakeInfo(slot);
}

// ---- Installed by the floor list.
void InstallWndBibleHud() {
    // The left pane refreshes the list when it shows it.
    CWndLeftPane::SetBibleListHook([] {
        // The hook captures nothing and looks up the list on each call, so it does nothing while
        // no list exists.
        if (CTabAdmaBibleHudList* list = CTabAdmaBibleHudList::GetInstance()) list->UpdateBible();
    });
    INSTALL_FRAME_WINDOW(CWndBibleHudInfo, 1520);
    INSTALL_RTTI_CLASS(CTabAdmaBibleHudList);
    INSTALL_FRAME_WINDOW(CWndBibleHudListInfo, 1523);
}
