/*
 * Draws the corner minimap and the add-info panel hung under it, and connects both to zone
 * messages and the quick menu. Entering a zone loads its image and a child layer for object icons;
 * the per-frame update then slides that image under a fixed arrow, so icons move with it. Icons
 * live in a vector sorted by object id, and a removal empties its entry until the next frame's
 * sweep takes the node away. Collapsing and expanding slide the viewport and the plates between
 * computed places and those saved at initialization. The panel runs on its own timers and picks
 * its countdown by instance type and war state. Clocks and outside sources are replaceable
 * function pointers or interfaces held in function-local statics.
 */
#include "maps/WndMinimap.h"

#include <algorithm>
#include <cmath>

#include "controls/LabelControl.h"
#include "core/Ar.h"
#include "core/LocalTime.h"
#include "core/LogText.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "core/ServerClock.h"
#include "core/StringUtil.h"
#include "data/LocalText.h"
#include "data/Script.h"
#include "maps/WndMapnav.h"
#include "menus/WndConvenientMenu.h"
#include "menus/WndTooltip.h"
#include "net/NetGameRequests.h"
#include "platform/files/file_utils.h"
#include "platform/scene/actions.h"
#include "platform/scene/clipping_node.h"
#include "platform/scene/draw_node.h"
#include "platform/scene/layer.h"
#include "platform/scene/menu_item.h"
#include "platform/scene/sprite.h"
#include "resource/ResFile.h"
#include "shell/Resolution.h"
#include "ui/ButtonControl.h"
#include "ui/Event.h"
#include "ui/FactoryControl.h"
#include "ui/Label.h"
#include "ui/NodeHelper.h"
#include "ui/PopupId.h"
#include "ui/RootLayer.h"
#include "world/HudEvents.h"
#include "world/IdMgr.h"
#include "world/Mover2D.h"
#include "world/User2D.h"
#include "world/UserAddInfo.h"
#include "world/World.h"
#include "world/Zone2D.h"

using plat::core::Size;
using plat::core::Vec2;
using plat::scene::Node;

namespace {

// Key of the frame callback: the destructor has to unschedule under the same one, as the callback
// captures the window.
constexpr const char* kMinimapUpdateKey = "CWndMinimap::OnUpdate";
constexpr int kHiddenByCollapse = 999996;
constexpr float kSlideSeconds = 0.2f;
constexpr int kButtonTouchGrow = 30;
// GetXText and GetYText return a reference, so the empty answer needs a string that outlives the
// call.
const std::string kNoText;

// The server clock's seconds broken down in the device's time zone, which IsNight and DayNightText
// then read.
tm ServerClockTime() {
    const time_t now = static_cast<time_t>(client_t());
    tm at{};
    localtime_r(&now, &at);
    return at;
}

// Returns a reference to a function-local static, so SetClock can assign through it and the
// default is in place at the first use, whatever order the program's statics are built in.
CWndMinimap::Clock& MinimapClock() {
    static CWndMinimap::Clock clock = &ServerClockTime;
    return clock;
}

CWndMinimapAddinfo01::Clock& AddinfoClock() {
    static CWndMinimapAddinfo01::Clock clock = [] { return local_t(); };
    return clock;
}

// The number is both the picture and, in AddObjInMap, the drawing order: 940 gives
// "ui_mini_map_icon_940.png" and z-order 940.
std::string IconPath(int index) {
    return MakePathWithDir(PrefixPath::gui, StringFormat("main_ui/minimap/icon/ui_mini_map_icon_%d.png", index));
}

// Whether an image is there, in the packs or as a file.
bool ImageExists(const std::string& path) {
    return CResFile::IsMapResFileExist(path.c_str()) || plat::files::FileUtils::getInstance()->isFileExist(path);
}

// A clipping node of the size, its stencil a solid rectangle of the same size.
plat::scene::ClippingNode* MakeClip(const Size& size) {
    // Everything added under the clip shows just inside this rectangle. The anchor at the lower
    // left makes the clip's position its lower left corner, which the slides and the coordinate
    // formulas count on.
    auto* stencil = plat::scene::DrawNode::create();
    stencil->drawSolidRect(Vec2(0, 0), Vec2(size.width, size.height), plat::core::Color4F(1, 1, 1, 1));
    auto* clip = plat::scene::ClippingNode::create(stencil);
    clip->setContentSize(size);
    clip->setAnchorPoint(Vec2(0, 0));
    return clip;
}

} // namespace

// ---- the minimap -------------------------------------------------------------------------------------

FRAME_INSTANCE_IMPLEMENT(CWndMinimap, CFrameLayer)

void CWndMinimap::SetClock(Clock clock) {
    // Null puts the server clock back, so the stored pointer can be called without a check.
    MinimapClock() = clock ? clock : &ServerClockTime;
}

CWndMinimap::Clock CWndMinimap::GetClock() {
    return MinimapClock();
}

// The callback holds this window, so it is unscheduled first. The instance pointer is cleared just
// when it still names this window; one that already names another is left alone.
CWndMinimap::~CWndMinimap() {
    unschedule(kMinimapUpdateKey);
    if (m_pInstance == this) m_pInstance = nullptr;
}

// Takes the map area's place and size from its record without making a node for it. Records count
// y down from the top, nodes up from the bottom: in a frame 200 high, a top of 30 and a height of
// 120 give y = 200 - 30 - 120 = 50. CreateClippingNode needs both values, so the record has to
// pass here before it runs.
Node* CWndMinimap::MakeCustomControl(CPropWndCtrl* record) {
    if (record && record->m_nId == kMapArea) {
        m_posArea = Vec2(static_cast<float>(record->m_rect.left), getContentSize().height -
                                                                      static_cast<float>(record->m_rect.top) -
                                                                      static_cast<float>(record->m_rect.Height()));
        m_sizeArea = Size(static_cast<float>(record->m_rect.Width()), static_cast<float>(record->m_rect.Height()));
    }
    return nullptr;
}

bool CWndMinimap::Initialize(Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    // The small collapse and expand buttons answer a touch well beside their pictures.
    for (int id : {kCollapse, kExpand})
        if (Node* button = GetControlAt(static_cast<unsigned>(id))) {
            button->setLocalZOrder(999);
            GrowTouchRectWithRect(button, kButtonTouchGrow, kButtonTouchGrow, kButtonTouchGrow, kButtonTouchGrow);
        }
    // The window starts expanded, so the collapse button shows and this one waits for
    // OnBnClickedButton1 to swap them.
    if (Node* expand = GetControlAt(kExpand)) expand->setVisible(false);
    // The day-and-night button is a touch area over the icons: nothing of it is drawn.
    if (Node* dayNight = GetControlAt(kDayNight)) {
        dayNight->setLocalZOrder(1000);
        if (auto* button = dynamic_cast<CButtonControl*>(dayNight))
            if (plat::scene::MenuItemSprite* item = button->GetMenuItem()) {
                // The item and its normal image are both made transparent, while the button stays
                // visible as a node and so keeps taking taps.
                item->setOpacity(0);
                if (Node* normal = item->getNormalImage()) normal->setOpacity(0);
            }
    }
    // The expanded places, saved before any slide can move the nodes. VisibleMap returns to them
    // and HideMap takes its x from them, so repeated or interrupted slides add up no drift.
    for (int id : {kDayIcon, kNightIcon, kDayNight, kLowerPlate, kMarkA, kMarkB})
        if (Node* node = getChildByTag(id)) m_savedPos[id] = node->getPosition();
    for (int id : {kUpperPlate, kZoneName})
        if (Node* node = getChildByTag(id)) node->setLocalZOrder(1);
    for (int id : {kMarkA, kMarkB})
        if (Node* node = getChildByTag(id)) node->setLocalZOrder(1000);
    // Has to come before the arrow and the coordinate labels, which are added to the viewport it
    // makes.
    CreateClippingNode();
    m_pArrow = CFactoryControl::MakeSprite(IconPath(kPlayerArrow), Vec2(m_sizeArea.width / 2, m_sizeArea.height / 2),
                                           Vec2(0.5f, 0.5f));
    // An icon that does not load is replaced by an empty sprite, as OnUpdate turns the arrow
    // without a null check.
    if (!m_pArrow) {
        m_pArrow = plat::scene::Sprite::create();
        m_pArrow->setPosition(Vec2(m_sizeArea.width / 2, m_sizeArea.height / 2));
    }
    // The arrow is a child of the viewport and not of the map image, so it stays in the middle
    // while the image moves beneath it.
    m_pViewport->addChild(m_pArrow, 999);
    schedule([this](float dt) { OnUpdate(dt); }, kMinimapUpdateKey);
    // Puts the frame's upper right corner on the screen's: with a right top of (1280, 720) and a
    // frame of 200 by 180, the position is (1080, 540).
    const Vec2 rightTop = g_hudResolution.GetRightTop();
    setPosition(Vec2(rightTop.x - getContentSize().width, rightTop.y - getContentSize().height));
    // The coordinates ride in the viewport, above the image.
    for (int id : {kX, kY}) {
        auto* control = Control<CLabelControl>(id);
        CLabel* label = control ? control->GetLabel() : nullptr;
        if (!label) continue;
        // The label's place inside its control plus the control's own place gives the place in the
        // frame; below, y is made relative to the lower edge of the map area.
        const Vec2 at = control->getPosition() + label->getPosition();
        // Leaving the old parent drops that parent's reference, which could destroy the label.
        // This extra one carries it over until the viewport holds it, and is released after
        // addChild.
        label->retain();
        label->removeFromParent();
        label->setPosition(Vec2(at.x, at.y - m_posArea.y));
        label->setColor(plat::core::Color3B(160, 160, 160));
        m_pViewport->addChild(label, 99999);
        label->release();
        (id == kX ? m_pXLabel : m_pYLabel) = label;
    }
    return built;
}

// Builds two nested clips of the same size. The outer one stays at the map area while the viewport
// slides inside it, so a viewport moved up by the area's height falls wholly outside the outer
// clip and disappears. Within the viewport the order is the shade and later the map image at 0,
// the arrow at 999, the back picture at 10000 and the labels at 99999.
void CWndMinimap::CreateClippingNode() {
    m_pViewport = MakeClip(m_sizeArea);
    m_pViewport->setPosition(Vec2(0, 0));
    if (auto* back = CFactoryControl::MakeSprite(MakePathWithDir(PrefixPath::gui, "main_ui/minimap_back.png"),
                                                 Vec2(0, 0), Vec2(0, 0)))
        m_pViewport->addChild(back, 10000);
    if (auto* shade =
            plat::scene::LayerColor::create(plat::core::Color4B(0, 0, 0, 204), m_sizeArea.width, m_sizeArea.height))
        m_pViewport->addChild(shade);
    m_pFrameClip = MakeClip(m_sizeArea);
    m_pFrameClip->setPosition(m_posArea);
    addChild(m_pFrameClip);
    m_pFrameClip->addChild(m_pViewport);
}

const std::string& CWndMinimap::GetXText() const {
    return m_pXLabel ? m_pXLabel->getString() : kNoText;
}

const std::string& CWndMinimap::GetYText() const {
    return m_pYLabel ? m_pYLabel->getString() : kNoText;
}

// A binary search, so m_mapIcons must stay sorted by id. An entry whose icon was removed this
// frame is found too, with a null node; callers that need a living icon use FindIcon.
std::vector<CWndMinimap::Icon>::iterator CWndMinimap::FindEntry(int objId) {
    auto it = std::lower_bound(m_mapIcons.begin(), m_mapIcons.end(), objId,
                               [](const Icon& icon, int id) { return icon.first < id; });
    return it != m_mapIcons.end() && it->first == objId ? it : m_mapIcons.end();
}

std::vector<CWndMinimap::Icon>::iterator CWndMinimap::FindIcon(int objId) {
    auto it = FindEntry(objId);
    return it != m_mapIcons.end() && it->second ? it : m_mapIcons.end();
}

std::vector<CWndMinimap::Icon>::const_iterator CWndMinimap::FindIcon(int objId) const {
    return const_cast<CWndMinimap*>(this)->FindIcon(objId);
}

// Null for an unknown id and equally for an icon removed but not yet swept, so a non-null result
// is an icon still on the map.
Node* CWndMinimap::GetIcon(int objId) const {
    auto it = FindIcon(objId);
    return it == m_mapIcons.end() ? nullptr : it->second;
}

bool CWndMinimap::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndMinimap> kTaps[] = {
        {kOpenMap, &CWndMinimap::MapOpen},
        {kCollapse, &CWndMinimap::OnBnClickedButton1},
        {kExpand, &CWndMinimap::OnBnClickedButton2},
        {kDayNight, &CWndMinimap::OnBnClickedButton3},
    };
    // Every path answers true, a null event and an unknown control included.
    if (!event) return true;
    if (DispatchTap(this, event, kTaps)) return true;
    // A tap on the minimap itself, known by its sender, opens the map too.
    if (event->GetControlId() == kFrameId && event->GetSender() == this) MapOpen();
    return true;
}

// Shows another zone: its name and marks, then its image with a fresh icon layer, then the
// add-info panel if the instance type has one. The icons start out empty and come back through
// AddObjInMap as objects are announced.
void CWndMinimap::SetMapSprite(int zoneNumber) {
    CWorld* world = CWorld::GetInstance();
    CZone2D* active = world->GetActZone();
    if (auto* name = Control<CLabelControl>(kZoneName)) {
        name->SetString(world->GetZoneNameString(static_cast<unsigned>(zoneNumber)));
        const bool phased = active && active->IsAttr(2048);
        if (CLabel* label = name->GetLabel())
            label->setColor(phased ? plat::core::Color3B(255, 64, 64) : plat::core::Color3B(255, 255, 255));
        if (Node* a = getChildByTag(kMarkA)) a->setVisible(!phased);
        if (Node* b = getChildByTag(kMarkB)) b->setVisible(phased);
    }
    // The icon layer is a child of the image and the icons are children of the layer, so removing
    // the image takes them all. Each pointer and count that refers to them has to be reset in the
    // same step, or the next sweep would reach into freed nodes.
    if (m_pMapSprite) {
        m_pMapSprite->removeFromParentAndCleanup(true);
        m_pMapSprite = nullptr;
        m_pIconLayer = nullptr;
        m_mapIcons.clear();
        m_leavingIcons.clear(); // they went with the layer
        m_nEmptied = 0;
        m_nOwnSide = m_nOtherRace = 0;
    }
    m_nZone = zoneNumber;
    // The name from the zone file's head goes first, the world's zone name stands in when it is
    // empty. A name "abc" leads to "minimap/abc_base.png".
    std::string name = CWndMapnav::MiniMapFileName(zoneNumber);
    if (name.empty()) name = world->GetZoneName(zoneNumber);
    const std::string path = MakePathWithDir(PrefixPath::gui, "minimap/" + name + "_base.png");
    // Without an image m_pMapSprite stays null: AddObjInMap finds no layer and adds nothing, and
    // OnUpdate stops after the day icons and the sweep.
    if (!ImageExists(path)) {
        CLogText::LogMobile(plat::core::kWarn, "minimap: zone %d has no image %s", zoneNumber,
                            GetFileNameWithoutResourcePath(path.c_str()));
        return;
    }
    m_pMapSprite = CFactoryControl::MakeSprite(path, Vec2(0, 0), Vec2(0, 0));
    if (!m_pMapSprite) return;
    m_pMapSprite->setOpacity(204);
    m_pViewport->addChild(m_pMapSprite);
    // Given the image's own size because GetObjPos measures from the layer's height and GetMapPos
    // from the image's; the two have to agree for an icon to meet the arrow.
    m_pIconLayer = Node::create();
    m_pIconLayer->setContentSize(m_pMapSprite->getContentSize());
    m_pIconLayer->setAnchorPoint(Vec2(0, 0));
    m_pMapSprite->addChild(m_pIconLayer);
    if (!active) return;
    m_nInstanceType = active->GetInstanceType();
    const int type = m_nInstanceType;
    // These are the types OnUpdateTimeLabel has a text for. A panel left from the zone before is
    // used again and InitInfo resets it; for other types the panel is deleted.
    if (type == 21 || type == 24 || type == 25 || type == 28 || type == 30) {
        CWndMinimapAddinfo01* panel = CWndMinimapAddinfo01::GetInstance();
        if (!panel)
            panel =
                dynamic_cast<CWndMinimapAddinfo01*>(CFrameLayer::CreateSubFrame("CWndMinimapAddinfo01", this, false));
        if (panel) {
            const Node* lower = getChildByTag(kLowerPlate);
            // Measured from where the lower plate stands now, not from its saved place, so a panel
            // made while the map is collapsed hangs under the collapsed plate.
            panel->setPosition(Vec2(0, (lower ? lower->getPositionY() : 0) - kAddInfoGap));
            panel->InitInfo(type);
        }
    } else if (CWndMinimapAddinfo01* panel = CWndMinimapAddinfo01::GetInstance()) {
        CFrameLayer::DeleteSubFrame(this, panel);
    }
}

namespace {

// Where an icon stands on a layer of the given height.
inline Vec2 IconPlace(float height, float wx, float wy) {
    return Vec2(wx * CWndMinimap::kScale, height - wy * CWndMinimap::kScale);
}

} // namespace

// World coordinates grow downwards on the image while node coordinates grow upwards, hence height
// minus the scaled value. Callers pass the object's x and z.
Vec2 CWndMinimap::GetObjPos(float wx, float wy) const {
    return IconPlace(m_pIconLayer ? m_pIconLayer->getContentSize().height : 0, wx, wy);
}

// The image position that brings a world point to the middle of the area. Added to GetObjPos of
// the same point, the scaled terms and the height cancel and (width / 2, height / 2) remains,
// which is where the arrow stands.
Vec2 CWndMinimap::GetMapPos(float wx, float wy) const {
    const float h = m_pMapSprite ? m_pMapSprite->getContentSize().height : 0;
    return Vec2(-wx * kScale + m_sizeArea.width / 2, wy * kScale - h + m_sizeArea.height / 2);
}

namespace {

// What the icon of an object reads of the player who looks: asked once a frame, not once an object.
struct IconViewer {
    // With no player the race is 0, but the comparisons in ImageIndexFor also test the player, so
    // nothing counts as the same race then.
    explicit IconViewer(CUser2D* user) : player(user), race(user ? user->GetRace() : 0) {}
    CUser2D* player;
    int race;
};

// The icon of an object as the player sees it.
inline int ImageIndexFor(CObj2D* obj, const IconViewer& viewer) {
    // A result of -1 means no icon: AddObjInMap adds none and UpdateObjInMap hides one already
    // there.
    if (!obj) return -1;
    CUser2D* player = viewer.player;
    switch (obj->GetType()) {
    case 5: {
        CMover2D* mover = obj->ToMover();
        if (!mover) return -1;
        // The order of the tests decides. Functions 5 (while the auction is not in use) and 17 end
        // with no icon even if there is a quest mark. Otherwise a quest mark wins over the
        // function: mark 3 gives image 2, while function 7 without a mark gives image 12. Monsters
        // come last and need to be alive.
        const int function = mover->GetNpcFunction();
        if (function == 5) {
            const CUserAddInfo* info = CUserAddInfo::GetInstance();
            if (!(info && info->GetAuctionContentsUse())) return -1;
        }
        if (function == 17) return -1;
        if (mover->GetQuestMark() != 0) return mover->GetQuestMark() - 1;
        if (function != 0) return function + 5;
        if (mover->IsMonster()) {
            if (!mover->IsLive()) return -1;
            return player && mover->GetRace() == viewer.race ? 930 : 50;
        }
        return -1;
    }
    case 6: {
        // The looking player is left out here because the arrow already stands for them.
        if (!obj->IsPlayer() || obj == player) return -1;
        auto* user = static_cast<CUser2D*>(obj);
        // The party is tested before the race, so a member shows as 950 whatever the race. A party
        // id of 0 means no party and must not match another 0.
        if (player && user->GetPartyId() != 0 && user->GetPartyId() == player->GetPartyId()) return 950;
        return player && user->GetRace() == viewer.race ? 940 : 2000;
    }
    case 18: return 6;
    case 21: return obj->GetIndex() == 13 ? 101 : 100;
    default: return -1;
    }
}

} // namespace

int CWndMinimap::GetObjImageIndex(CObj2D* obj) {
    return ImageIndexFor(obj, IconViewer(CUser2D::GetActiveUser()));
}

// Adds an icon for an object of the active zone. An object that already has one is left as it is,
// so repeated announcements neither double the icon nor the counts; to redraw one, use
// ChangeObjInMap.
void CWndMinimap::AddObjInMap(CObj2D* obj) {
    CZone2D* active = CWorld::GetInstance()->GetActZone();
    if (!m_pIconLayer || !obj || !active || !obj->GetZone() || obj->GetZone()->GetZoneId() != active->GetZoneId())
        return;
    const int id = static_cast<int>(obj->GetId());
    if (FindIcon(id) != m_mapIcons.end()) return;
    const int index = GetObjImageIndex(obj);
    if (index < 0) return;
    // Party members and players of the same race share one count, so moving between 940 and 950
    // leaves it unchanged.
    if (index == 940 || index == 950) ++m_nOwnSide;
    if (index == 2000) ++m_nOtherRace;
    const CVector3& at = obj->GetPosition();
    Node* icon = CFactoryControl::MakeSprite(IconPath(index), GetObjPos(at.x, at.z), Vec2(0.5f, 0.5f));
    // An empty sprite takes the place of a picture that does not load, so the object still has an
    // entry that can be moved and removed like the others.
    if (!icon) {
        icon = plat::scene::Sprite::create();
        icon->setPosition(GetObjPos(at.x, at.z));
    }
    icon->setTag(id);
    icon->setName(StringFormat("%d_%d", id, index));
    // The image number as z-order puts monsters (50, 930) under players of the same race (940),
    // those under party members (950), and other players (2000) on top.
    m_pIconLayer->addChild(icon, index);
    // The old node waits in m_leavingIcons and is no longer tied to this entry, so the sweep takes
    // the old one and keeps the new. Filling the entry again also avoids two entries with the same
    // id.
    if (auto emptied = FindEntry(id); emptied != m_mapIcons.end()) {
        emptied->second = icon; // removed earlier this frame: its entry is taken again
        --m_nEmptied;
        return;
    }
    // Inserted at its sorted place, as FindEntry's binary search requires.
    m_mapIcons.insert(std::lower_bound(m_mapIcons.begin(), m_mapIcons.end(), id,
                                       [](const Icon& held, int key) { return held.first < key; }),
                      Icon(id, icon));
}

// Hides the icon at once but leaves the node and its entry for SweepLeavingIcons. The vector keeps
// its size, so many removals in one frame shift no elements, and the nodes leave their layer in a
// single pass.
void CWndMinimap::RemoveObjInMap(CObj2D* obj) {
    if (!obj) return;
    const int index = GetObjImageIndex(obj);
    const int id = static_cast<int>(obj->GetId());
    auto it = FindIcon(id);
    if (it == m_mapIcons.end()) return;
    if ((index == 940 || index == 950) && m_nOwnSide > 0) --m_nOwnSide;
    if (index == 2000 && m_nOtherRace > 0) --m_nOtherRace;
    it->second->setVisible(false);
    m_leavingIcons.push_back(it->second);
    it->second = nullptr;
    ++m_nEmptied;
}

// Nodes go first, then the emptied entries. Entries filled again since their removal have a node
// and survive, and erasing keeps the rest in id order.
void CWndMinimap::SweepLeavingIcons() {
    if (m_leavingIcons.empty()) return;
    if (m_pIconLayer) m_pIconLayer->removeChildren(m_leavingIcons, true);
    m_leavingIcons.clear();
    std::erase_if(m_mapIcons, [](const Icon& icon) { return !icon.second; });
    m_nEmptied = 0;
}

// Removal and adding in this order: AddObjInMap turns away an object that still has an icon. The
// image is chosen anew, and an object that no longer earns one ends up without.
void CWndMinimap::ChangeObjInMap(CObj2D* obj) {
    RemoveObjInMap(obj);
    AddObjInMap(obj);
}

void CWndMinimap::AddPartyMemberInMap(unsigned long objId) {
    if (CObj2D* obj = objId != 0 ? CIdMgr::GetInstance()->GetObj(objId) : nullptr) ChangeObjInMap(obj);
}

// Joining and leaving take the same path, since the image is chosen from the object's current
// party id. That id has to be updated before the call, or the old icon is drawn again.
void CWndMinimap::RemovePartyMemberInMap(unsigned long objId) {
    AddPartyMemberInMap(objId);
}

// The ids are copied out first because ChangeObjInMap rewrites the entries being walked. Ids whose
// object is no longer known are skipped and keep their icon.
void CWndMinimap::ChangeAllInMap() {
    std::vector<int> ids;
    for (const auto& [id, icon] : m_mapIcons)
        if (icon) ids.push_back(id);
    CIdMgr* objects = CIdMgr::GetInstance();
    for (int id : ids)
        if (CObj2D* obj = objects->GetObj(static_cast<unsigned long>(id))) ChangeObjInMap(obj);
}

// Removes the waiting nodes together with the living ones, so m_leavingIcons has to be forgotten
// too and not swept later.
void CWndMinimap::RemoveObjInMapAll() {
    if (m_pIconLayer) m_pIconLayer->removeAllChildrenWithCleanup(true);
    m_nOwnSide = m_nOtherRace = 0;
    m_mapIcons.clear();
    m_leavingIcons.clear();
    m_nEmptied = 0;
}

void CWndMinimap::OnUpdate(float) {
    // The day and night follow the clock every frame (the quick menu's frame in the original order).
    UpdateTimeGauge();
    // Runs before the early return below, so removed nodes also go while there is no player, and
    // before UpdateObjInMap, which then walks entries without gaps.
    SweepLeavingIcons();
    CUser2D* player = CUser2D::GetActiveUser();
    if (!player || !m_pMapSprite) return;
    const CVector3& at = player->GetPosition();
    m_pMapSprite->setPosition(GetMapPos(at.x, at.z));
    m_pArrow->setRotation(ArrowDegrees(player->GetDirection()));
    UpdateObjInMap();
    UpdateObjCount();
}

// Moves the icons to their objects by walking the zone's lists, not the icons: an object without
// an entry is passed over, and an icon whose object is in none of the lists stays where it was.
void CWndMinimap::UpdateObjInMap() {
    CZone2D* zone = CWorld::GetInstance()->GetActZone();
    if (!zone || m_mapIcons.empty()) return;
    // The zone keeps its objects much in the order they came, which is mostly the order of their ids:
    // the icon after the last one found is tried before the search.
    auto next = m_mapIcons.begin();
    const IconViewer viewer(CUser2D::GetActiveUser());
    // The icons' layer keeps its size through the walk: its height is read once.
    const float height = m_pIconLayer ? m_pIconLayer->getContentSize().height : 0;
    for (int list = 0; list < 6; ++list) {
        const CObjArray& objs = zone->GetObjList(list);
        for (int i = 0; i < objs.GetSize(); ++i) {
            CObj2D* obj = objs.GetAt(i);
            if (!obj) continue;
            const int id = static_cast<int>(obj->GetId());
            // With icons 12, 15 and 20 and objects in that order, each is found by the guess
            // alone. An object out of order costs one binary search, and the guess goes on from
            // there.
            auto it = next != m_mapIcons.end() && next->first == id ? next : FindEntry(id);
            if (it == m_mapIcons.end()) continue;
            next = it + 1;
            if (!it->second) continue; // removed this frame
            if (ImageIndexFor(obj, viewer) < 0) {
                it->second->setVisible(false);
                continue;
            }
            // Hidden once, an icon stays hidden until its object is added again.
            const CVector3& at = obj->GetPosition();
            it->second->setPosition(IconPlace(height, at.x, at.z));
        }
    }
}

void CWndMinimap::UpdateObjCount() {
    CUser2D* player = CUser2D::GetActiveUser();
    if (!player) return;
    const CVector3& at = player->GetPosition();
    // A label is laid out again only for a coordinate it does not show yet.
    const int x = static_cast<int>(at.x), y = static_cast<int>(at.z);
    if (m_pXLabel && x != m_nShownX) m_pXLabel->setString(StringFormat("x.%d", m_nShownX = x));
    if (m_pYLabel && y != m_nShownY) m_pYLabel->setString(StringFormat("y.%d", m_nShownY = y));
}

// The day runs in cycles of 480 minutes, the first half day and the second night. 03:59 is minute
// 239 and still day, 04:00 is 240 / 480 = 0.5 and night, 08:00 wraps to 0 and is day again.
bool CWndMinimap::IsNight(const tm& at) {
    const int m = (at.tm_hour * 60 + at.tm_min) % 480;
    return static_cast<float>(m) / 480.0f >= 0.5f;
}

// Uses the same four-hour halves as IsNight, counted in seconds. At 05:30:00, hour 5 / 4 = 1 is
// odd and so night; 19800 % 14400 = 5400 leaves 9000 seconds, the two and a half hours until
// 08:00. Exactly on a change the full 14400 remain.
std::string CWndMinimap::DayNightText(const tm& at) {
    const bool day = (at.tm_hour / 4) % 2 == 0;
    const int secondOfDay = at.tm_hour * 3600 + at.tm_min * 60 + at.tm_sec;
    const int left = 14400 - secondOfDay % 14400;
    return LocalText(day ? "밤까지 남은시간: " : "낮까지 남은시간: ") + CScript::TimeToLastPlayString(left);
}

void CWndMinimap::UpdateTimeGauge() {
    const bool night = IsNight(MinimapClock()());
    // Visibility is set just when it differs from what the time asks for, as this runs every
    // frame.
    if (Node* dayIcon = getChildByTag(kDayIcon); dayIcon && dayIcon->isVisible() == night) dayIcon->setVisible(!night);
    if (Node* nightIcon = getChildByTag(kNightIcon); nightIcon && nightIcon->isVisible() != night)
        nightIcon->setVisible(night);
}

void CWndMinimap::OnBnClickedButton3() {
    const unsigned popup = MakePopupId(kFrameId, kDayNight);
    // When the popup just closed is this very tooltip, the tap counts as closing it and does not
    // open it again.
    if (CFrameLayer::GetClosedPopupId() == popup) return;
    CWndTooltip::OpenWindow(popup, DayNightText(MinimapClock()()), this, GetControlAt(kDayNight), false, Vec2(0, 0), 0,
                            0);
}

// Opens no map window itself: it asks the server for the zone's information. Instance type 21 has
// no map to open, and a bible war zone shows its result popup instead.
void CWndMinimap::MapOpen() {
    CZone2D* zone = CWorld::GetInstance()->GetActZone();
    if (!zone || zone->GetInstanceType() == 21) return;
    if (zone->IsBibleWar()) {
        CRootLayer::GetInstance()->OpenUIFrame("CWndBibleWarResultPopup", 0, true, true);
        return;
    }
    // The zone number, widened, as the map window asks.
    NetGame().SendRequireZoneInfo(zone->GetZoneId(), 0, 0);
}

// Called before each slide, so a collapse started during an expansion does not leave two moves
// pulling the same node to different places.
void CWndMinimap::StopSlides() {
    if (m_pViewport) m_pViewport->stopAllActions();
    for (int id : {kMarkA, kMarkB, kLowerPlate, kDayIcon, kNightIcon, kDayNight})
        if (Node* node = getChildByTag(id)) node->stopAllActions();
    if (CWndMinimapAddinfo01* panel = CWndMinimapAddinfo01::GetInstance()) panel->stopAllActions();
}

void CWndMinimap::OnBnClickedButton1() {
    if (Node* collapse = GetControlAt(kCollapse)) collapse->setVisible(false);
    if (Node* expand = GetControlAt(kExpand)) expand->setVisible(true);
    HideMap();
}

void CWndMinimap::OnBnClickedButton2() {
    if (Node* collapse = GetControlAt(kCollapse)) collapse->setVisible(true);
    if (Node* expand = GetControlAt(kExpand)) expand->setVisible(false);
    VisibleMap();
}

// Slides the viewport up out of its clip and draws the lower parts up under the upper plate. With
// that plate at y 300 and a lower plate 40 high, b is 260: the marks go to 267 and the day and
// night icons to 261, each keeping its saved x.
void CWndMinimap::HideMap() {
    using plat::scene::MoveTo;
    StopSlides();
    m_pViewport->runAction(MoveTo::create(kSlideSeconds, Vec2(0, m_sizeArea.height)));
    const Node* upper = getChildByTag(kUpperPlate);
    Node* lower = getChildByTag(kLowerPlate);
    const float upperY = upper ? upper->getPositionY() : 0;
    const float b = upperY - (lower ? lower->getContentSize().height : 0);
    auto slide = [&](int id, float y) {
        if (Node* node = getChildByTag(id)) node->runAction(MoveTo::create(kSlideSeconds, Vec2(m_savedPos[id].x, y)));
    };
    slide(kLowerPlate, b);
    slide(kMarkA, b + 7);
    slide(kMarkB, b + 7);
    slide(kDayIcon, b + 1);
    slide(kNightIcon, b + 1);
    const Node* dayNight = getChildByTag(kDayNight);
    slide(kDayNight, upperY - (dayNight ? dayNight->getContentSize().height : 0));
    if (CWndMinimapAddinfo01* panel = CWndMinimapAddinfo01::GetInstance())
        panel->runAction(MoveTo::create(kSlideSeconds, Vec2(0, b - kAddInfoGap)));
    if (Node* hidden = getChildByTag(kHiddenByCollapse)) hidden->setVisible(false);
}

// The reverse of HideMap: every saved node returns to its place of initialization, and the panel
// takes the gap below the lower plate's saved height, where SetMapSprite puts it on an expanded
// map.
void CWndMinimap::VisibleMap() {
    using plat::scene::MoveTo;
    StopSlides();
    m_pViewport->runAction(MoveTo::create(kSlideSeconds, Vec2(0, 0)));
    for (const auto& [id, at] : m_savedPos)
        if (Node* node = getChildByTag(id)) node->runAction(MoveTo::create(kSlideSeconds, at));
    if (CWndMinimapAddinfo01* panel = CWndMinimapAddinfo01::GetInstance())
        panel->runAction(MoveTo::create(kSlideSeconds, Vec2(0, m_savedPos[kLowerPlate].y - kAddInfoGap)));
    if (Node* hidden = getChildByTag(kHiddenByCollapse)) hidden->setVisible(true);
}

// ---- the wiring --------------------------------------------------------------------------------------

namespace {

// What the zone messages tell the minimap, while there is one.
struct CMinimapRelay final : IMinimapListener {
    // Each call looks the window up afresh, so messages that come while there is no minimap are
    // dropped and no pointer to a closed window is kept.
    void OnZoneEntered(int zoneNumber) override {
        if (CWndMinimap* map = CWndMinimap::GetInstance()) map->SetMapSprite(zoneNumber);
    }
    void OnObjAdded(CObj2D* obj) override {
        if (CWndMinimap* map = CWndMinimap::GetInstance()) map->AddObjInMap(obj);
    }
    void OnObjRemoved(CObj2D* obj) override {
        if (CWndMinimap* map = CWndMinimap::GetInstance()) map->RemoveObjInMap(obj);
    }
    void OnObjChanged(CObj2D* obj) override {
        if (CWndMinimap* map = CWndMinimap::GetInstance(); map && obj) map->ChangeObjInMap(obj);
    }
    void OnPartyChanged(CUser2D* user) override {
        CWndMinimap* map = CWndMinimap::GetInstance();
        if (!map || !user) return;
        // A change of the player's own party can alter how every other player is drawn, so all
        // icons are made again. For someone else just their icon changes, and one without an icon
        // gets none here.
        if (user == CUser2D::GetActiveUser())
            map->ChangeAllInMap();
        else if (map->GetIcon(static_cast<int>(user->GetId())))
            map->ChangeObjInMap(user);
    }
};

// A static object, because InstallWndMinimap registers its address and the listener has to stay
// alive after that call.
CMinimapRelay s_minimapRelay;

// The quick menu's minimap: made under the menu, showing the zone the player is in.
CFrameLayer* MakeMiniMap(CFrameLayer* menu) {
    CFrameLayer* made = CFrameLayer::CreateByClassName("CWndMinimap");
    auto* map = dynamic_cast<CWndMinimap*>(made);
    if (!map) return nullptr;
    map->InitializeFrame(menu, false, nullptr);
    // The menu holds the window from here on; one that did not get a parent goes again.
    const bool placed = map->getParent() != nullptr;
    map->release();
    if (!placed) return nullptr;
    // The relay reaches an existing window alone, so a zone entered before the menu made the
    // minimap has to be set here.
    if (CZone2D* zone = CWorld::GetInstance()->GetActZone()) map->SetMapSprite(zone->GetZoneId());
    return map;
}

} // namespace

// ---- the add-info panel ------------------------------------------------------------------------------

FRAME_INSTANCE_IMPLEMENT(CWndMinimapAddinfo01, CFrameLayer)

namespace {
constexpr const char* kInfoKey = "CWndMinimapAddinfo01::OnUpdateInfo";
constexpr const char* kStatueKey = "CWndMinimapAddinfo01::OnUpdateStatue";
}

namespace {
// Null until a source is set; each reader tests it and then simply shows no time or war state.
const CWndMinimapAddinfo01::ITimedAreas*& TimedAreas() {
    static const CWndMinimapAddinfo01::ITimedAreas* areas = nullptr;
    return areas;
}
// -1 stands for no active zone, which the guild boss countdown tests for.
int CurrentZone() {
    CZone2D* zone = CWorld::GetInstance()->GetActZone();
    return zone ? zone->GetZoneId() : -1;
}
} // namespace

namespace {
CWndMinimapAddinfo01::GuildBossExpiry& BossExpiry() {
    static CWndMinimapAddinfo01::GuildBossExpiry source = nullptr;
    return source;
}
CWndMinimapAddinfo01::DeviceClock& DeviceSeconds() {
    static CWndMinimapAddinfo01::DeviceClock clock = [] { return static_cast<long long>(std::time(nullptr)); };
    return clock;
}
} // namespace

void CWndMinimapAddinfo01::SetGuildBossExpiry(GuildBossExpiry source) {
    BossExpiry() = source;
}

CWndMinimapAddinfo01::GuildBossExpiry CWndMinimapAddinfo01::GetGuildBossExpiry() {
    return BossExpiry();
}

void CWndMinimapAddinfo01::SetDeviceClock(DeviceClock clock) {
    DeviceSeconds() = clock ? clock : [] { return static_cast<long long>(std::time(nullptr)); };
}

CWndMinimapAddinfo01::DeviceClock CWndMinimapAddinfo01::GetDeviceClock() {
    return DeviceSeconds();
}

void CWndMinimapAddinfo01::SetTimedAreas(const ITimedAreas* areas) {
    TimedAreas() = areas;
}

const CWndMinimapAddinfo01::ITimedAreas* CWndMinimapAddinfo01::GetTimedAreas() {
    return TimedAreas();
}

void CWndMinimapAddinfo01::SetClock(Clock clock) {
    AddinfoClock() = clock ? clock : [] { return local_t(); };
}

CWndMinimapAddinfo01::~CWndMinimapAddinfo01() {
    unschedule(kInfoKey);
    unschedule(kStatueKey);
    if (m_pInstance == this) m_pInstance = nullptr;
}

// The label is refreshed ten times a second, so a countdown shown in seconds changes soon after
// its clock does.
bool CWndMinimapAddinfo01::Initialize(Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    // The panel catches no taps of its own: the minimap below it keeps them.
    if (Node* touch = getChildByTag(kHiddenByCollapse)) touch->setVisible(false);
    if (auto* time = Control<CLabelControl>(kTime))
        if (CLabel* text = time->GetLabel()) text->enableItalics();
    schedule([this](float) { OnUpdateTimeLabel(); }, 0.1f, kInfoKey);
    return built;
}

void CWndMinimapAddinfo01::SetText(int control, const std::string& text) {
    SetControlText<CLabelControl>(control, text);
}

// Brings the panel to its peaceful state for the type: no statues, green time text, nothing
// started. It is also the way back from a war, so it must work on a panel already in use.
void CWndMinimapAddinfo01::InitInfo(int type) {
    m_nType = type;
    m_bWar = m_bStarted = false;
    for (int id : {kStatueIcon1, kStatueIcon2, kStatue1Hp, kStatue2Hp})
        if (Node* node = getChildByTag(id)) node->setVisible(false);
    if (auto* label = Control<CLabelControl>(kTime))
        if (CLabel* text = label->GetLabel()) text->setColor(plat::core::Color3B(54, 217, 0));
    // A panel made during a war has missed its start and catches up here. m_bWar was cleared
    // above, so the call is not taken for a repeat. The war branch does not come back to InitInfo,
    // so the two calling each other ends here.
    if (const ITimedAreas* areas = TimedAreas(); areas && areas->IsWar(CurrentZone()))
        OnHellgardenWarInfo(CurrentZone(), true);
    // Each second the hellgarden's statues take the stance of the war state this panel holds.
    schedule(
        [this](float) {
            if (m_nType != 25) return;
            if (const ITimedAreas* areas = TimedAreas()) areas->UpdateStatues(m_bWar);
        },
        1.0f, kStatueKey);
}

void CWndMinimapAddinfo01::OnHellgardenWarInfo(int zone, bool war) {
    // News of another zone and a repeated state change nothing, so the statues and colours are set
    // once per change.
    if (zone != CurrentZone() || war == m_bWar) return;
    if (war) {
        m_bWar = true;
        for (int id : {kStatueIcon1, kStatueIcon2, kStatue1Hp, kStatue2Hp})
            if (Node* node = getChildByTag(id)) node->setVisible(true);
        if (auto* label = Control<CLabelControl>(kTime))
            if (CLabel* text = label->GetLabel()) text->setColor(plat::core::Color3B(230, 0, 18));
    } else {
        // The end of a war resets the whole panel. InitInfo asks the timed areas again, so they
        // have to report the war as over before this is called, or the panel goes straight back
        // into it.
        InitInfo(25);
    }
    OnUpdateTimeLabel();
}

std::string CWndMinimapAddinfo01::StatueText(unsigned maximum, unsigned current) {
    if (maximum == 0) return "0%";
    // More than the maximum would show past 100 (or overflow the whole number): it shows full.
    if (current > maximum) current = maximum;
    // Fractions are cut off, not rounded: 1999 of 2000 is 99.95 and shows "99%", so 100% means the
    // statue is at full strength. The division is done in doubles, as whole numbers would give 0
    // for anything below the maximum.
    return StringFormat("%d%%", static_cast<int>(static_cast<double>(current) / static_cast<double>(maximum) * 100.0));
}

// Reads a byte for the statue, then its maximum and current strength, and checks afterwards
// whether all of it was there; a short message leaves the texts as they were. A statue number
// other than 1 or 2 is read and shows nothing.
bool CWndMinimapAddinfo01::OnHellgardenStatueHp(CAr& ar) {
    const int statue = ar.GetByte();
    const unsigned maximum = ar.GetUnsigned();
    const unsigned current = ar.GetUnsigned();
    if (ar.IsShortRead()) {
        CLogText::LogMobile(plat::core::kWarn, "hellgarden statue: the message ends early; ignored");
        return false;
    }
    const std::string text = StatueText(maximum, current);
    if (statue == 1) {
        m_strStatue1 = text;
        SetText(kStatue1Hp, text);
    } else if (statue == 2) {
        m_strStatue2 = text;
        SetText(kStatue2Hp, text);
    }
    return true;
}

// Appends to the text instead of replacing it. Below an hour it gives minutes and seconds, from an
// hour on hours and minutes: 3599 is "59:59", 3600 is "01:00" and 5025 is "01:23". Negative counts
// show as "00:00".
void CWndMinimapAddinfo01::GetTimeString(int seconds, std::string& out) {
    if (seconds < 0) seconds = 0;
    if (seconds < 3600)
        out += StringFormat("%02d:%02d", seconds / 60, seconds % 60);
    else
        out += StringFormat("%02d:%02d", seconds / 3600, seconds % 3600 / 60);
}

void CWndMinimapAddinfo01::OnUpdateTimeLabel() {
    std::string text;
    const tm at = AddinfoClock()();
    // Seconds to the next full hour: at 14:25:30 that is 3600 - 1500 - 30 = 2070, shown as
    // "34:30". On the hour itself it is 3600.
    const int toHour = 3600 - at.tm_min * 60 - at.tm_sec;
    if (m_nType == 21) {
        // Type 21 counts down to the full hour and starts once the minute is 0. From then on
        // m_bStarted holds the started text, so the countdown does not return at minute 1;
        // InitInfo clears it.
        if (!m_bStarted && at.tm_min != 0) {
            GetTimeString(toHour, text);
        } else {
            // The kick-out timer is set on the first pass after the start and merely checked on
            // the later ones.
            if (!m_bStarted)
                if (CUserAddInfo* info = CUserAddInfo::GetInstance()) info->SetContentsKickOutTimer(21);
            m_bStarted = true;
            text = LocalText("토벌 시작");
            if (CUserAddInfo* info = CUserAddInfo::GetInstance()) info->CheckContentsKickOutTimer();
        }
    } else if (m_nType == 25 && m_bWar) {
        GetTimeString(toHour, text);
    } else if (m_nType == 24 || m_nType == 25 || m_nType == 28) {
        // A negative answer means there is no time to show and leaves the label empty, while 0
        // still shows "00:00".
        if (const ITimedAreas* areas = TimedAreas())
            if (const int left = areas->RemainSeconds(m_nType); left >= 0) GetTimeString(left, text);
    } else if (m_nType == 30 && CurrentZone() >= 0 && BossExpiry()) {
        // A far expiry is held at the largest count of seconds the text takes.
        const long long left = BossExpiry()() - DeviceSeconds()();
        // The difference is taken and capped in 64 bits before it is narrowed, so a large one
        // cannot wrap to a negative count. An expiry reached or passed leaves the text empty.
        if (left >= 1)
            GetTimeString(static_cast<int>(std::min<long long>(left, std::numeric_limits<int>::max())), text);
    }
    m_strTime = text;
    SetText(kTime, text);
}

// ---- Installed by the floor list.
void InstallWndMinimap() {
    // Registers the relay for zone messages, the maker the quick menu calls, and both window
    // classes, which are created elsewhere by their class names.
    CRegistered<IMinimapListener>::Set(&s_minimapRelay);
    CWndConvenientMenu::SetMiniMapHook(&MakeMiniMap);
    INSTALL_FRAME_WINDOW(CWndMinimap, CWndMinimap::kFrameId);
    INSTALL_FRAME_WINDOW(CWndMinimapAddinfo01, CWndMinimapAddinfo01::kFrameId);
}
