/*
 * Draws the bible war's maps: a shared base places markers on a map image, and the HUD map and the
 * result page build on it with their own rules for each bible. Init creates the base's layers and
 * starts the arrow's update, so it has to run before bible icons are drawn. Game data comes from
 * CBibleWar and fixed positions from CPropBibleWar; both are looked up afresh in each update. The
 * result popup hosts the result and ranking pages in tabs and can send the leave message when it
 * closes. The revival map stands apart, with its own tower buttons and user markers, and borrows
 * only the base's coordinate conversion.
 */
#include "pvp/WndBibleMap.h"

#include <algorithm>

#include "controls/LabelControl.h"
#include "controls/TabControl.h"
#include "core/LogText.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "core/ServerClock.h"
#include "core/StringUtil.h"
#include "data/LocalText.h"
#include "data/PropItem.h"
#include "features/PropBibleWar.h"
#include "menus/WndRevival.h"
#include "platform/scene/actions.h"
#include "platform/scene/sprite.h"
#include "platform/scene/sprite_batch_node.h"
#include "pvp/BibleWar.h"
#include "pvp/BibleWarWindowParts.h"
#include "pvp/NetMsgBibleWar.h"
#include "pvp/WndBibleHud.h"
#include "shell/SoundPlayer.h"
#include "ui/ActionFactory.h"
#include "ui/ButtonControl.h"
#include "ui/Event.h"
#include "ui/FactoryControl.h"
#include "ui/RootLayer.h"
#include "world/User2D.h"

namespace {

using biblewar::MinutesSeconds;
using biblewar::PlayerRace;

constexpr const char* kMapUpdateKey = "CWndBibleMap::OnUpdate";
constexpr const char* kResultTimeKey = "CWndBibleWarResultInfo::UpdateRemaminTime";

plat::scene::Sprite* GuiSprite(const std::string& name) {
    return plat::scene::Sprite::create(MakePathWithDir(PrefixPath::gui, name));
}

// A negative index is stopped before the cast, which would turn -1 into a huge unsigned value.
const PropBibleSetting* Setting(int itemIndex) {
    const CPropBibleWar* table = CPropBibleWar::GetInstance();
    return table && itemIndex >= 0 ? table->GetPropBibleSetting(static_cast<unsigned>(itemIndex)) : nullptr;
}

} // namespace

// ---- The map base ----------------------------------------------------------------------------------

plat::core::Vec2 CWndBibleMap::MapPoint(float mapHeight, float x, float y) {
    // World y runs down the map image while scene y runs up, hence the subtraction. With a map
    // height of 500 and y * kScale equal to 120, the result is 380.
    return {x * kScale, mapHeight - y * kScale};
}

float CWndBibleMap::ArrowDegrees(int direction) {
    // The integer division comes first and pairs neighbouring directions: 4 and 5 both give 90
    // degrees, 7 gives 135. Reordering it as direction * 45 / 2 would change the odd ones.
    return static_cast<float>((direction / 2) * 45);
}

CWndBibleMap::~CWndBibleMap() {
    // The update lambda holds a raw this pointer, so it is removed before the map goes away.
    unschedule(kMapUpdateKey);
    m_mapUser.clear();
}

void CWndBibleMap::Init(plat::scene::Node* map) {
    m_pMap = map;
    if (!m_pMap) {
        // Without an image nothing is attached: no layers, no arrow and no timer. The drawing
        // methods therefore test their layer before using it.
        CLogText::LogMobile(plat::core::kInfo, "bible war: the map window %d has no map image", GetFrameId());
        return;
    }
    // Markers are grouped by kind so that one group can be cleared or moved without touching the
    // others. The layers are added in this order, towers first and bibles last.
    plat::scene::Node** layers[] = {&m_pTowerLayer, &m_pPlayerLayer, &m_pRegenLayer, &m_pArrowLayer, &m_pBibleLayer};
    for (plat::scene::Node** layer : layers) {
        *layer = plat::scene::Node::create();
        if (*layer) m_pMap->addChild(*layer);
    }
    m_mapSize = m_pMap->getContentSize();
    m_pArrow = GuiSprite("mini_map_icon/ui_mini_map_icon_18.png");
    if (m_pArrow && m_pArrowLayer) {
        // The layer is moved rather than the arrow, which stays at the layer's origin. Placing it
        // here avoids an arrow in the corner until the first update.
        if (const CUser2D* player = CUser2D::GetActiveUser())
            m_pArrowLayer->setPosition(ToMap(player->GetPosition().x, player->GetPosition().z));
        m_pArrow->setAnchorPoint({0.5f, 0.5f});
        m_pArrowLayer->addChild(m_pArrow);
        // This half turn stays on the sprite while OnUpdate rotates the layer, so the angles add
        // up: direction 4 puts 90 degrees on the layer and 270 on the visible arrow.
        m_pArrow->setRotation(180.0f);
    }
    UpdateBossImg();
    UpdateRegenTower();
    schedule([this](float dt) { OnUpdate(dt); }, kMapUpdateKey);
    FrameTouchBtnRemove();
}

void CWndBibleMap::OnUpdate(float) {
    const CUser2D* player = CUser2D::GetActiveUser();
    if (!player) return;
    const CVector3& pos = player->GetPosition();
    if (m_pArrowLayer) {
        // The ground plane of the world is x and z, so z supplies the map's y here and in the Y
        // label.
        m_pArrowLayer->setPosition(ToMap(pos.x, pos.z));
        m_pArrowLayer->setRotation(ArrowDegrees(player->GetDirection()));
    }
    SetControlText<CLabelControl>(kLabelX, StringFormat("X.%d", static_cast<int>(pos.x)));
    SetControlText<CLabelControl>(kLabelY, StringFormat("Y.%d", static_cast<int>(pos.z)));
}

void CWndBibleMap::UpdateBibleTower(int itemIndex) {
    if (!m_pTowerLayer) return;
    // The old marker goes before the index is checked, so at most one tower is marked, and a call
    // with a negative index simply removes the marker.
    m_pTowerLayer->removeAllChildrenWithCleanup(true);
    const PropBibleSetting* setting = Setting(itemIndex);
    const int race = PlayerRace();
    if (!setting || race < 0 || race > 2) return;
    plat::scene::Sprite* marker = GuiSprite("mini_map_icon/ui_mini_map_icon_23.png");
    if (!marker) return;
    // The position depends on the player's own race, so the same bible leads players of different
    // races to different places.
    marker->setPosition(ToMap(setting->positions[race][0], setting->positions[race][1]));
    marker->setAnchorPoint({0.5f, 0.5f});
    // Half a second of fading in and half a second out, repeated, makes the marker blink once a
    // second until the layer is cleared.
    marker->runAction(plat::scene::RepeatForever::create(
        plat::scene::Sequence::create({plat::scene::FadeIn::create(0.5f), plat::scene::FadeOut::create(0.5f)})));
    m_pTowerLayer->addChild(marker);
}

plat::scene::Sprite* CWndBibleMap::CreateBibleImg(int itemIndex) {
    const PropBibleSetting* setting = Setting(itemIndex);
    if (!setting) return nullptr;
    // The id is padded to two digits: 3 selects bible_icon03.png.
    return GuiSprite(StringFormat("base/biblewar/bible/bible_icon%02d.png", setting->id));
}

void CWndBibleMap::CreateBibleImg(int itemIndex, int x, int y) {
    if (!m_pBibleLayer) return;
    // The item index doubles as the child's tag, which gives each bible a single icon that later
    // calls find and move. HideBible uses the same tag.
    plat::scene::Node* icon = m_pBibleLayer->getChildByTag(itemIndex);
    if (!icon) icon = CreateBibleImg(itemIndex);
    if (!icon) return;
    // Only a newly made icon has no parent yet. Scale and anchor are set once; position and
    // visibility are renewed on each call.
    if (!icon->getParent()) {
        m_pBibleLayer->addChild(icon, 0, itemIndex);
        icon->setScale(0.2f);
        icon->setAnchorPoint({0.5f, 0.5f});
    }
    icon->setPosition(ToMap(static_cast<float>(x), static_cast<float>(y)));
    icon->setVisible(true);
}

plat::scene::Node* CWndBibleMap::HideBible(int itemIndex) {
    plat::scene::Node* icon = m_pBibleLayer ? m_pBibleLayer->getChildByTag(itemIndex) : nullptr;
    // The icon is hidden, not removed, so the next CreateBibleImg can reuse it. The result is null
    // if the bible has not been drawn before.
    if (icon) icon->setVisible(false);
    return icon;
}

// On false, x and y are left untouched, so a caller must test the result before using them. The
// fractions are cut off: 120.75 becomes 120.
bool CWndBibleMap::TowerPoint(int itemIndex, int race, int& x, int& y) const {
    const PropBibleSetting* setting = Setting(itemIndex);
    if (!setting || race < 0 || race > 2) return false;
    x = static_cast<int>(setting->positions[race][0]);
    y = static_cast<int>(setting->positions[race][1]);
    return true;
}

void CWndBibleMap::UpdateRegenTower() {
    if (!m_pRegenLayer) return;
    // The layer is rebuilt from scratch, since an owner change means a different picture.
    m_pRegenLayer->removeAllChildrenWithCleanup(true);
    CBibleWar* war = CBibleWar::GetInstance();
    const CPropBibleWar* table = CPropBibleWar::GetInstance();
    if (!war || !table) return;
    const std::vector<PropBibleRegen*>& rows = table->GetArrayBibleRegen();
    const std::vector<RegenTowerInfo>& towers = war->GetRegenTowerInfoArray();
    static const char* const kIcons[] = {"ui_mini_map_icon_29.png", "ui_mini_map_icon_30.png",
                                         "ui_mini_map_icon_31.png"};
    for (size_t i = 0; i < towers.size(); ++i) {
        // Towers and table rows are matched by index alone, so both lists must keep the same
        // order. A tower without a row, or with an owner outside 0 to 2, gets no icon; the owner
        // also indexes kIcons.
        const PropBibleRegen* row = i < rows.size() ? rows[i] : nullptr;
        const int race = towers[i].m_nOwnerRace;
        if (!row || race < 0 || race > 2) continue;
        plat::scene::Sprite* icon = GuiSprite(std::string("mini_map_icon/") + kIcons[race]);
        if (!icon) continue;
        // The anchor at the bottom centre makes the icon stand on its point, unlike the other
        // markers, which are centred on theirs.
        icon->setAnchorPoint({0.5f, 0.0f});
        icon->setPosition(ToMap(static_cast<float>(row->x), static_cast<float>(row->y)));
        m_pRegenLayer->addChild(icon);
    }
}

void CWndBibleMap::UpdateBossImg() {
    CBibleWar* war = CBibleWar::GetInstance();
    const BibleWarGameInfo* game = war ? war->GetCurrnetGameInfo() : nullptr;
    // Without a war or a current game the boss image is hidden too.
    ShowControl(kBossImage, game && game->m_bBossLive);
}

// One call serves for adding, moving and removing a user's marker, keyed by user id. Removing an
// unknown user does nothing, and a user seen for the first time gets a marker before it is
// positioned.
void CWndBibleMap::UpdateSameRaceUserImg(uint64_t userId, int x, int y, bool remove) {
    auto found = m_mapUser.find(userId);
    if (remove) {
        if (found == m_mapUser.end()) return;
        // The marker leaves the scene before its entry is erased, because the entry is what leads
        // to it.
        found->second->removeFromParent();
        m_mapUser.erase(found);
        return;
    }
    if (found == m_mapUser.end()) {
        if (!m_pPlayerLayer) return;
        plat::scene::Sprite* marker = GuiSprite("main_ui/minimap/icon/ui_mini_map_icon_940.png");
        // A marker that could not be made is not entered in the map, so the next position update
        // tries again.
        if (!marker) return;
        marker->setAnchorPoint({0.5f, 0.5f});
        m_pPlayerLayer->addChild(marker);
        found = m_mapUser.emplace(userId, marker).first;
    }
    found->second->setPosition(ToMap(static_cast<float>(x), static_cast<float>(y)));
}

// ---- The HUD map -----------------------------------------------------------------------------------

FRAME_INSTANCE_IMPLEMENT(CWndBibleHudMap, CFrameLayer)
int CWndBibleHudMap::GetFrameId() const {
    return 1518;
}

CWndBibleHudMap::~CWndBibleHudMap() {
    if (m_pInstance == this) ClearInstance();
}

bool CWndBibleHudMap::Initialize(plat::scene::Node* parent, unsigned long value) {
    if (!CFrameLayer::Initialize(parent, value)) return false;
    setScale(0.5f);
    const plat::core::Size size = getContentSize();
    // Moves the frame left and down by half its content size: 400 by 300 shifts it by 200 and 150.
    setPosition(getPosition() - plat::core::Vec2(size.width * 0.5f, size.height * 0.5f));
    Init(GetNodeAt(kMapImage));
    // Needs the bible layer that Init has just made; without it CreateBibleImg returns before
    // drawing.
    UpdateBibleInfo(-1);
    if (m_pMap) m_pMap->setOpacity(180);
    ShowControl(kBtnSlideOut, true);
    ShowControl(kBtnSlideIn, false);
    // The frame is drawn at half size, so doubling the buttons brings them back to full size: 0.5
    // * 2.0 = 1.0.
    for (int id : {kBtnSlideOut, kBtnSlideIn})
        if (plat::scene::Node* button = GetControlAt(static_cast<unsigned>(id))) button->setScale(2.0f);
    return true;
}

bool CWndBibleHudMap::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndBibleHudMap> kTaps[] = {
        {kBtnSlideOut, &CWndBibleHudMap::OnButton_SlideOut},
        {kBtnSlideIn, &CWndBibleHudMap::OnButton_SlideIn},
    };
    DispatchTap(this, event, kTaps);
    return true;
}

void CWndBibleHudMap::OnButton_SlideOut() {
    Slide(true);
}

void CWndBibleHudMap::OnButton_SlideIn() {
    Slide(false);
}

void CWndBibleHudMap::Slide(bool out) {
    // Exactly one of the two buttons is offered, the one for the opposite move. The visibility is
    // switched even if the action factory is missing and nothing slides.
    ShowControl(kBtnSlideOut, !out);
    ShowControl(kBtnSlideIn, out);
    CActionFactory* actions = CActionFactory::GetInstance();
    if (!actions) return;
    // The offsets in and out mirror each other, for the window as for the buttons. A change to one
    // sign or distance needs the same change in its counterpart, or the window would not return to
    // where it started.
    const float window = out ? 410.0f : -410.0f;
    const float buttons = out ? -20.0f : 20.0f;
    if (out)
        actions->SlideOut(this, {window, 0}, 0.3f, 3.0f);
    else
        actions->SlideIn(this, {window, 0}, 0.3f, 3.0f);
    // Both buttons are moved, the hidden one included, so they stay aligned when the visible one
    // changes.
    for (int button : {kBtnSlideOut, kBtnSlideIn})
        if (plat::scene::Node* node = GetControlAt(static_cast<unsigned>(button))) {
            if (out)
                actions->SlideOut(node, {buttons, 0}, 0.3f, 1.0f);
            else
                actions->SlideIn(node, {buttons, 0}, 0.3f, 1.0f);
        }
}

void CWndBibleHudMap::UpdateBibleInfo(int slot) {
    CBibleWar* war = CBibleWar::GetInstance();
    if (!war || !war->GetCurrnetGameInfo()) return;
    // The value -1 refreshes all bibles. Other slots go straight to the lookup, and a null result
    // is ignored by UpdateBibleState.
    if (slot == -1) {
        for (int n = 0; n < BibleWarGameInfo::kBibles; ++n) UpdateBibleState(war->GetCurrentBibleInfo(n));
        return;
    }
    UpdateBibleState(war->GetCurrentBibleInfo(slot));
}

void CWndBibleHudMap::UpdateBibleState(const BibleWarBibleInfo* bible) {
    if (!bible) return;
    // Hiding comes first, so a bible that no case below draws is gone from the map instead of
    // staying at its old place. The cases then apply in order: dropped, carried, kept at a tower,
    // neutral.
    HideBible(bible->m_nBibleId);
    if (bible->m_bDrop == 1) return CreateBibleImg(bible->m_nBibleId, bible->m_nPosX, bible->m_nPosY);
    if (bible->m_idCarrier != 0 && bible->m_nCarrierRace != 0) {
        // A bible carried by another race stays hidden, so its carrier's position is not given
        // away on the map.
        if (bible->m_nCarrierRace == PlayerRace()) CreateBibleImg(bible->m_nBibleId, bible->m_nPosX, bible->m_nPosY);
        return;
    }
    int x = 0, y = 0;
    if (bible->m_nKeepRace != 0) {
        if (TowerPoint(bible->m_nBibleId, bible->m_nKeepRace, x, y)) CreateBibleImg(bible->m_nBibleId, x, y);
        return;
    }
    CBibleWar* war = CBibleWar::GetInstance();
    if (!war) return;
    // A neutral bible is found by item index in the war's list of places; if it has no entry
    // there, it remains hidden.
    for (const BibleWarNeutralBibleInfo& place : war->GetNeutralBibles())
        if (place.m_nBibleId == bible->m_nBibleId)
            return CreateBibleImg(bible->m_nBibleId, place.m_nPosX, place.m_nPosY);
}

// ---- The result popup ------------------------------------------------------------------------------

FRAME_INSTANCE_IMPLEMENT(CWndBibleWarResultPopup, CFrameLayer)
int CWndBibleWarResultPopup::GetFrameId() const {
    return 1464;
}

CWndBibleWarResultPopup::~CWndBibleWarResultPopup() {
    // Sent from the destructor so that every way of destroying the popup leaves the game, not just
    // a particular button.
    if (m_bLeaveOnClose) CNetMsgBibleWar::GetInstance()->SendBibleWarGameOut(false);
    if (m_pInstance == this) ClearInstance();
}

plat::scene::Node* CWndBibleWarResultPopup::MakeCustomControl(CPropWndCtrl* record) {
    // Both tab pages open at this place, so it has to be noted before Initialize hands it to the
    // tabs.
    if (record && record->m_nId == kPagePlace) m_pagePos = GetControlPos(record);
    return nullptr;
}

bool CWndBibleWarResultPopup::Initialize(plat::scene::Node* parent, unsigned long value) {
    if (!CFrameLayer::Initialize(parent, value)) return false;
    auto* result = Control<CTabControl>(kTabResult);
    if (result) result->SetClassName("CWndBibleWarResultInfo", this, m_pagePos, true, nullptr);
    if (auto* ranking = Control<CTabControl>(kTabRanking))
        ranking->SetClassName("CWndBibleWarRanking", this, m_pagePos, true, nullptr);
    if (result) {
        SetBaseTabControl(result);
        result->CheckBtnState(kTabResult);
    }
    CBibleWar* war = CBibleWar::GetInstance();
    // Without a war or a group the state counts as 0: the ranking tab shows and closing sends
    // nothing. State 1 hides the ranking tab. State 2 plays the result sound and makes closing the
    // popup leave the game.
    const int group = war ? war->GetCurrentGroup() : -1;
    const int state = war && group >= 0 ? war->GetBibleWarState(group) : 0;
    ShowControl(kTabRanking, state != 1);
    if (state == 2) {
        m_bLeaveOnClose = true;
        if (CSoundPlayer* sounds = CSoundPlayer::GetInstance()) sounds->PlayWithFileName(kResultSound, 1.0f, false);
    }
    return true;
}

bool CWndBibleWarResultPopup::OnControlEventHandler(CEvent*) {
    return true;
}

// ---- The result page -------------------------------------------------------------------------------

FRAME_INSTANCE_IMPLEMENT(CWndBibleWarResultInfo, CFrameLayer)
int CWndBibleWarResultInfo::GetFrameId() const {
    return 1462;
}

// One entry per bible slot with its button, icon and name controls. The last three ids are images
// indexed by the state from UpdateBibleState: 0 for neutral or dropped, 1 and 2 for a race. Slot 0
// in state 2 shows image 1535.
const CWndBibleWarResultInfo::Slot CWndBibleWarResultInfo::kSlots[12] = {
    {1043, 1378, 1549, {1522, 1528, 1535}}, {1054, 1379, 1550, {1523, 1530, 1536}},
    {1055, 1380, 1551, {1524, 1531, 1537}}, {1056, 1381, 1552, {1525, 1532, 1538}},
    {1057, 1383, 1553, {1526, 1533, 1539}}, {1058, 1384, 1519, {1527, 1534, 1023}},
    {1059, 1625, 1201, {1202, 1203, 1204}}, {1060, 1636, 1205, {1209, 1210, 1211}},
    {1061, 1637, 1212, {1214, 1215, 1217}}, {1044, 1638, 1221, {1223, 1226, 1227}},
    {1045, 1639, 1228, {1229, 1230, 1231}}, {1046, 1717, 1239, {1240, 1246, 1247}},
};

CWndBibleWarResultInfo::~CWndBibleWarResultInfo() {
    unschedule(kResultTimeKey);
    // The bible popup is opened from this page but is a frame of its own, so it has to be closed
    // explicitly.
    CFrameLayer::DeleteFrame("CWndBibleHudListInfo");
    if (m_pInstance == this) ClearInstance();
}

plat::scene::Node* CWndBibleWarResultInfo::MakeCustomControl(CPropWndCtrl* record) {
    if (record && record->m_nId == kPopupPlace) {
        const plat::core::Vec2 pos = GetControlPos(record);
        m_popupPos = {pos.x, pos.y};
    }
    return nullptr;
}

// Blanks labels and pictures so that the page shows nothing stale or preset until data is filled
// in.
void CWndBibleWarResultInfo::ResetData() {
    static const int kLabels[] = {1372, 1373, 1374, 1375, 1376, 1377, 1378, 1379, 1380, 1381, 1383, 1384, 1385, 1386,
                                  1387, 1388, 1389, 1390, 1397, 1398, 1399, 1400, 1401, 1405, 1406, 1481, 1482};
    for (int id : kLabels) SetControlText<CLabelControl>(id, "");
    for (const Slot& slot : kSlots) {
        ShowControl(slot.icon, false);
        for (int image : slot.state) ShowControl(image, false);
    }
}

bool CWndBibleWarResultInfo::Initialize(plat::scene::Node* parent, unsigned long value) {
    if (!CFrameLayer::Initialize(parent, value)) return false;
    ResetData();
    Init(GetNodeAt(kMapImage));
    CBibleWar* war = CBibleWar::GetInstance();
    BibleWarGameInfo* game = war ? war->GetCurrnetGameInfo() : nullptr;
    // Marks the tower of a bible the player carries. UpdateBibleTower clears the layer on each
    // call, so the last match would be the one left marked.
    if (const CUser2D* player = CUser2D::GetActiveUser(); player && game)
        for (const BibleWarBibleInfo& bible : game->m_aBible)
            if (bible.m_idCarrier != 0 && bible.m_idCarrier == player->GetUserId()) UpdateBibleTower(bible.m_nBibleId);
    // In states other than 2 the data is requested again from the server; otherwise the bibles are
    // drawn from what is already held. A non-null game was obtained through war, so war needs no
    // test of its own here.
    if (game && game->m_nState != 2)
        war->SendBibleWarGameInfo();
    else
        UpdateBibleInfo(-1);
    // Users whose positions arrived before this page opened would otherwise stay missing until
    // their next move.
    if (war)
        for (const auto& [id, point] : war->GetUserPos())
            UpdateSameRaceUserImg(id, static_cast<int>(point.first), static_cast<int>(point.second), false);
    return true;
}

void CWndBibleWarResultInfo::UpdateInfo() {
    CBibleWar* war = CBibleWar::GetInstance();
    BibleWarGameInfo* game = war ? war->GetCurrnetGameInfo() : nullptr;
    // Races are stored at their own number, so entries 1 and 2 require a size above 2. Each entry
    // is a pointer and is tested as well; if one is missing, all the figures keep their previous
    // text.
    if (game && game->m_vecRaceInfo.size() > 2 && game->m_vecRaceInfo[1] && game->m_vecRaceInfo[2]) {
        const BibleWarRaceInfo& one = *game->m_vecRaceInfo[1];
        const BibleWarRaceInfo& two = *game->m_vecRaceInfo[2];
        const std::pair<int, int> labels[] = {
            {1372, one.m_anTotal[0]},   {1373, one.m_anTotal[1]},    {1374, one.m_anTotal[2]},
            {1405, one.m_nCommandBuff}, {1406, one.m_nBalanceBuff},  {1375, two.m_anTotal[0]},
            {1376, two.m_anTotal[1]},   {1377, two.m_anTotal[2]},    {1481, two.m_nCommandBuff},
            {1482, two.m_nBalanceBuff}, {1397, game->m_anMyInfo[0]}, {1398, game->m_anMyInfo[1]},
            {1399, game->m_anMyInfo[2]}};
        for (const auto& [id, number] : labels) SetControlText<CLabelControl>(id, StringFormat("%d", number));
    }
    UpdateRemaminTime(0);
    // UpdateInfo can run many times for one page, and the flag keeps it from scheduling the timer
    // again.
    if (!m_bTimer) {
        m_bTimer = true;
        schedule([this](float dt) { UpdateRemaminTime(dt); }, kResultTimeKey);
    }
    UpdateBibleInfo(-1);
    UpdateRegenTower();
}

void CWndBibleWarResultInfo::UpdateRemaminTime(float) {
    CBibleWar* war = CBibleWar::GetInstance();
    const BibleWarGameInfo* game = war ? war->GetCurrnetGameInfo() : nullptr;
    // While a game exists the times come from its end stamps. Without one the last values stay and
    // are not counted down.
    if (game) {
        const double now = client_t();
        m_fWarLeft = static_cast<float>(game->m_dWarEnd - now);
        m_fBossLeft = static_cast<float>(game->m_dBossEnd - now);
    }
    m_fWarLeft = std::max(0.0f, m_fWarLeft);
    SetControlText<CLabelControl>(kLabelWar, MinutesSeconds(m_fWarLeft));
    if (m_fBossLeft <= 0) {
        if (game) SetControlText<CLabelControl>(kLabelBoss, LocalText(game->m_bBossLive ? "보스 출현" : "처치 완료"));
    } else {
        SetControlText<CLabelControl>(kLabelBoss, MinutesSeconds(m_fBossLeft));
    }
    if (const CUser2D* player = CUser2D::GetActiveUser()) {
        SetControlText<CLabelControl>(kLabelX, StringFormat("X.%d", static_cast<int>(player->GetPosition().x)));
        SetControlText<CLabelControl>(kLabelY, StringFormat("Y.%d", static_cast<int>(player->GetPosition().z)));
    }
}

void CWndBibleWarResultInfo::UpdateBibleInfo(int slot) {
    CBibleWar* war = CBibleWar::GetInstance();
    if (!war || !war->GetCurrnetGameInfo()) return;
    // Refreshes one slot. It captures by reference, which holds because it runs only inside this
    // call. A slot without a name label or bible data is skipped whole.
    auto one = [&](int n) {
        const Slot& controls = kSlots[n];
        auto* name = Control<CLabelControl>(controls.name);
        const BibleWarBibleInfo* bible = war->GetCurrentBibleInfo(n);
        if (!name || !bible) return;
        CPropItem* items = CPropItem::GetInstance();
        if (const PropItem* item = items ? items->GetPropItem(bible->m_nBibleId) : nullptr)
            name->SetString(item->GetNameString());
        if (auto* icon = Control<plat::scene::Sprite>(controls.icon)) {
            icon->setVisible(true);
            // Only the texture of this sprite is used; it is not added to the scene, unlike the
            // map icon that the three-argument overload places.
            if (plat::scene::Sprite* picture = CreateBibleImg(bible->m_nBibleId))
                icon->setTexture(picture->getTexture());
        }
        for (int image : controls.state) ShowControl(image, false);
        const int state = UpdateBibleState(*bible, name);
        // The carrier's or keeper's race is returned unfiltered, so the range is checked before it
        // indexes the images.
        if (state >= 0 && state <= 2) ShowControl(controls.state[state], true);
    };
    if (slot == -1) {
        for (int n = 0; n < BibleWarGameInfo::kBibles; ++n) one(n);
    } else if (slot >= 0 && slot < BibleWarGameInfo::kBibles) {
        one(slot);
    }
}

// Draws the bible on the map, colours its name and returns the state image to show. The name
// follows the keeping race while the state follows whoever holds the bible: kept by race 1 but
// carried by race 2, it has a blue name and returns 2.
int CWndBibleWarResultInfo::UpdateBibleState(const BibleWarBibleInfo& bible, CLabelControl* name) {
    HideBible(bible.m_nBibleId);
    if (bible.m_nKeepRace == 1)
        name->SetColor({0, 0, 255});
    else if (bible.m_nKeepRace == 2)
        name->SetColor({255, 0, 0});
    if (bible.m_bDrop == 1) {
        CreateBibleImg(bible.m_nBibleId, bible.m_nPosX, bible.m_nPosY);
        // A dropped bible belongs to nobody for the moment and shares the neutral image, though
        // its name may keep the keeper's colour.
        return 0;
    }
    if (bible.m_idCarrier != 0 && bible.m_nCarrierRace != 0) {
        // The icon appears only for the carrier's own race, but the state is returned for both, so
        // the list still tells that the bible is being carried.
        if (bible.m_nCarrierRace == PlayerRace()) CreateBibleImg(bible.m_nBibleId, bible.m_nPosX, bible.m_nPosY);
        return bible.m_nCarrierRace;
    }
    if (bible.m_nKeepRace != 0) {
        int x = 0, y = 0;
        if (TowerPoint(bible.m_nBibleId, bible.m_nKeepRace, x, y)) CreateBibleImg(bible.m_nBibleId, x, y);
        return bible.m_nKeepRace;
    }
    name->SetColor({255, 255, 255});
    if (CBibleWar* war = CBibleWar::GetInstance())
        for (const BibleWarNeutralBibleInfo& place : war->GetNeutralBibles())
            if (place.m_nBibleId == bible.m_nBibleId) {
                CreateBibleImg(bible.m_nBibleId, place.m_nPosX, place.m_nPosY);
                // Leaves only the search; a bible without a listed place still returns state 0.
                break;
            }
    return 0;
}

bool CWndBibleWarResultInfo::OnControlEventHandler(CEvent* event) {
    const int id = event ? event->GetControlId() : 0;
    for (int n = 0; n < 12; ++n)
        if (kSlots[n].button == id) OpenInfoPop(n);
    return true;
}

void CWndBibleWarResultInfo::OpenInfoPop(int slot) {
    // Any open popup is closed first, so OpenAt builds a new one instead of refilling the old.
    CFrameLayer::DeleteFrame("CWndBibleHudListInfo");
    CWndBibleHudListInfo::OpenAt(slot, m_popupPos);
}

// ---- The revival map -------------------------------------------------------------------------------

FRAME_INSTANCE_IMPLEMENT(CWndRevivalBiblewarMap, CFrameLayer)
int CWndRevivalBiblewarMap::GetFrameId() const {
    return 1504;
}

// The row is the tower's index and the column the race, 0 to 2. Button 1045 therefore means tower
// 1 for race 1.
const int CWndRevivalBiblewarMap::kButtons[kTowers][3] = {
    {1054, 1044, 1052}, {1055, 1045, 1053}, {1056, 1046, 1222}, {1057, 1047, 1225},
    {1058, 1048, 1232}, {1059, 1049, 1234}, {1060, 1050, 1235}, {1061, 1051, 1237},
    {1043, 1275, 1285}, {1259, 1281, 1291}, {1272, 1283, 1292}, {1273, 1284, 1305},
};

CWndRevivalBiblewarMap::~CWndRevivalBiblewarMap() {
    m_mapUser.clear();
    if (m_pInstance == this) ClearInstance();
}

bool CWndRevivalBiblewarMap::Initialize(plat::scene::Node* parent, unsigned long value) {
    if (!CFrameLayer::Initialize(parent, value)) return false;
    for (int tower = 0; tower < kTowers; ++tower)
        for (int race = 0; race < 3; ++race) m_apButton[tower][race] = Control<CButtonControl>(kButtons[tower][race]);
    m_pMapNode = plat::scene::Node::create();
    if (m_pMapNode) {
        // With the anchor in the lower left corner, the node's position is the map's corner and
        // markers inside it count from there.
        m_pMapNode->setAnchorPoint({0, 0});
        if (plat::scene::Node* area = GetNodeAt(kMapArea)) {
            m_pMapNode->setPosition(area->getPosition());
            m_pMapNode->setContentSize(area->getContentSize());
        } else if (CPropWndCtrl* record = GetPropWndCtrlAt(kMapArea)) {
            m_pMapNode->setPosition(GetControlPos(record));
        }
        addChild(m_pMapNode);
        m_pBatch = CFactoryControl::MakeBatchNode(MakePathWithDir(PrefixPath::gui, "ui_mini_map_bible_user_icon.png"));
        if (m_pBatch) m_pMapNode->addChild(m_pBatch);
    }
    // Runs after the batch node exists, since UpdateUserPoint makes no marker without it.
    if (CBibleWar* war = CBibleWar::GetInstance())
        for (const auto& [id, point] : war->GetUserPos()) UpdateUserPoint(id, {point.first, point.second}, false);
    return true;
}

CButtonControl* CWndRevivalBiblewarMap::GetTowerButton(int tower, int race) const {
    // Out-of-range input gives null, and so does a button the layout did not provide, so callers
    // must test the result.
    if (tower < 0 || tower >= kTowers || race < 0 || race > 2) return nullptr;
    return m_apButton[tower][race];
}

bool CWndRevivalBiblewarMap::OnControlEventHandler(CEvent* event) {
    const int id = event ? event->GetControlId() : 0;
    for (int tower = 0; tower < kTowers; ++tower)
        for (int race = 0; race < 3; ++race) {
            if (kButtons[tower][race] != id) continue;
            CBibleWar* war = CBibleWar::GetInstance();
            // A button of another race is ignored, even if it is visible because that race owns
            // the tower.
            if (race != PlayerRace() || !war) return true;
            // Towers are numbered from 1 in the message: row 0 is sent as 1 and row 11 as 12.
            CNetMsgBibleWar::GetInstance()->SendBibleWarRevive(war->GetCurrentGroup(), tower + 1);
            return true;
        }
    return true;
}

void CWndRevivalBiblewarMap::UpdateMap() {
    CBibleWar* war = CBibleWar::GetInstance();
    if (!war) return;
    const std::vector<RegenTowerInfo>& towers = war->GetRegenTowerInfoArray();
    // A tower the list does not name is nobody's to revive at: none of its buttons shows (its three
    // lie on one place, and the top one would answer a touch).
    for (std::array<CButtonControl*, 3>& tower : m_apButton)
        for (CButtonControl* button : tower)
            if (button) button->setVisible(false);
    // The list may be shorter or longer than the button table, so both limits apply. Each listed
    // tower shows just the button of its owner, with 0 as the column for no race.
    for (size_t i = 0; i < towers.size() && i < static_cast<size_t>(kTowers); ++i) {
        const int race = towers[i].m_nOwnerRace;
        if (race >= 0 && race <= 2 && m_apButton[i][static_cast<size_t>(race)])
            m_apButton[i][static_cast<size_t>(race)]->setVisible(true);
    }
}

void CWndRevivalBiblewarMap::SetBtnEnable(bool enabled) {
    // Repeated calls with the same value stop here, so the buttons are touched only on a change.
    if (enabled == m_bEnabled) return;
    m_bEnabled = enabled;
    for (auto& row : m_apButton)
        for (CButtonControl* button : row)
            if (button) button->SetEnabled(enabled);
}

void CWndRevivalBiblewarMap::UpdateUserPoint(uint64_t userId, const plat::core::Vec2& point, bool remove) {
    auto found = m_mapUser.find(userId);
    if (remove) {
        if (found == m_mapUser.end()) return;
        found->second->removeFromParentAndCleanup(true);
        m_mapUser.erase(found);
        return;
    }
    // The point is flipped against this node's height, so the node's content size has to match the
    // map area for markers to land in the right place.
    const plat::core::Size picture = m_pMapNode ? m_pMapNode->getContentSize() : plat::core::Size{};
    const plat::core::Vec2 at = CWndBibleMap::MapPoint(picture.height, point.x, point.y);
    if (found != m_mapUser.end()) {
        found->second->setPosition(at);
        return;
    }
    if (!m_pBatch) return;
    // A new marker is created at its position inside the batch. If that fails nothing is stored,
    // and the user's next update tries again.
    if (plat::scene::Sprite* marker = CFactoryControl::MakeBatchNodeChild(m_pBatch, at, {0.5f, 0.5f}))
        m_mapUser.emplace(userId, marker);
}

// ---- Installed by the floor list.
void InstallWndBibleMap() {
    // The death window draws and enables the revival map it made.
    {
        // The hooks capture no window and look up the instance when called, so they stay valid
        // after the map closes and then do nothing.
        CWndRevival::BibleMapHooks& hooks = CWndRevival::GetBibleMapHooks();
        hooks.pfnUpdateMap = [] {
            if (CWndRevivalBiblewarMap* map = CWndRevivalBiblewarMap::GetInstance()) map->UpdateMap();
        };
        hooks.pfnSetBtnEnable = [](bool enabled) {
            if (CWndRevivalBiblewarMap* map = CWndRevivalBiblewarMap::GetInstance()) map->SetBtnEnable(enabled);
        };
    }
    INSTALL_FRAME_WINDOW(CWndBibleHudMap, 1518);
    INSTALL_FRAME_WINDOW(CWndBibleWarResultPopup, 1464);
    INSTALL_FRAME_WINDOW(CWndBibleWarResultInfo, 1462);
    INSTALL_FRAME_WINDOW(CWndRevivalBiblewarMap, 1504);
}
