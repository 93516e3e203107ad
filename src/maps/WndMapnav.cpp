#include "maps/WndMapnav.h"

#include "maps/MapnavPages.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "controls/RadioControl.h"
#include "core/LogText.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "core/StringUtil.h"
#include "data/LocalText.h"
#include "data/PropMover.h"
#include "data/PropWorldMap.h"
#include "data/Script.h"
#include "maps/ValueControls.h"
#include "messages/NetGame.h"
#include "platform/scene/actions.h"
#include "platform/scene/menu.h"
#include "platform/scene/menu_item.h"
#include "platform/scene/sprite.h"
#include "resource/ResFile.h"
#include "ui/ButtonControl.h"
#include "ui/Event.h"
#include "ui/FactoryControl.h"
#include "ui/Label.h"
#include "ui/RootLayer.h"
#include "ui/WndAlert.h"
#include "world/IdMgr.h"
#include "world/NetMsgMovePosition.h"
#include "world/PlayerBot.h"
#include "world/User2D.h"
#include "world/Wallet.h"
#include "world/World.h"
#include "world/Zone2D.h"

using plat::core::Color3B;
using plat::core::Size;
using plat::core::Vec2;
using plat::scene::Node;

namespace {

IMapParty*& PartySource() {
    static IMapParty* party = nullptr;
    return party;
}

const PropWorldMapGroup* GroupOf(int zoneNumber) {
    const CPropWorldMap* table = CPropWorldMap::GetInstance();
    return table ? table->GetWorldMapInfo(zoneNumber) : nullptr;
}

std::string WorldMapString(int index) {
    const CPropWorldMap* table = CPropWorldMap::GetInstance();
    return table ? table->GetWorldMapString(index) : std::string();
}

int PlayerRace() {
    CUser2D* player = CUser2D::GetActiveUser();
    return player ? player->GetRace() : 0;
}

// The region type of a group: which region a zone lies in (0 none, 9 the race's home region).
int RegionType(const PropWorldMapGroup& group) {
    return group.nMapGroup;
}

std::string IconPath(int icon) {
    return MakePathWithDir(PrefixPath::gui, StringFormat("mini_map_icon/ui_mini_map_icon_%d.png", icon));
}

// A portal's marker icon: 0 for a hidden portal, which is not drawn.
int PortalIcon(const MapBaseCtrlInfo& entry) {
    if (entry.nVariant == 10 || entry.nVariant == 11) return 19;
    if (!entry.nShown) return 0;
    if (entry.nVariant == 12) return 16;
    if (entry.nVariant == 82) return 17;
    return 21;
}

// An NPC's marker icon: 0 for an NPC with neither a quest mark nor a function.
int NpcIcon(const MapBaseCtrlInfo& entry) {
    if (entry.nFirstMark != 0) return entry.nFirstMark - 1;
    if (entry.nSecondMark != 0) return entry.nSecondMark + 5;
    return -1;
}

constexpr int kNpcKind = 5, kPortalKind = 21;
constexpr float kIconTimeWrap = 6.28f;

} // namespace

void SetNodeText(Node* control, const std::string& text) {
    if (auto* button = dynamic_cast<CButtonControl*>(control)) {
        if (CLabel* label = button->GetLabel()) label->setString(text);
    } else if (auto* label = dynamic_cast<CLabelControl*>(control)) {
        label->SetString(text);
    }
}

void SetMapParty(IMapParty* party) {
    PartySource() = party;
}

IMapParty* GetMapParty() {
    return PartySource();
}

// ---- the map window ----------------------------------------------------------------------------------

FRAME_INSTANCE_IMPLEMENT(CWndMapnav, CFrameLayer)

CWndMapnav::~CWndMapnav() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

namespace {
CWndMapnav::ShopOpener& Shop() {
    static CWndMapnav::ShopOpener opener = nullptr;
    return opener;
}
void RefreshMapCurrencies() {
    if (CWndMapnav* map = CWndMapnav::GetInstance()) map->UpdateGoldCash();
}
} // namespace

void CWndMapnav::SetShopOpener(ShopOpener opener) {
    Shop() = opener;
}

CWndMapnav::ShopOpener CWndMapnav::GetShopOpener() {
    return Shop();
}

void CWndMapnav::UpdateGoldCash() {
    for (CLabelControl* control : {m_pCurrencyControl1, m_pCurrencyControl2})
        if (control) control->Update(0);
}

bool CWndMapnav::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    m_pCurrencyControl1 = Control<CLabelControl>(kCurrency1);
    m_pCurrencyControl2 = Control<CLabelControl>(kCurrency2);
    UpdateGoldCash();
    CZone2D* zone = CWorld::GetInstance() ? CWorld::GetInstance()->GetActZone() : nullptr;
    m_nCurMapId = m_nSelectMapId = zone ? zone->GetZoneId() : 0;
    m_bRequestDetail = true;
    return built;
}

Node* CWndMapnav::MakeCustomControl(CPropWndCtrl* record) {
    if (record && record->m_nId == kTabPage)
        m_posTabPage = Vec2(static_cast<float>(record->m_rect.left), getContentSize().height -
                                                                         static_cast<float>(record->m_rect.top) -
                                                                         static_cast<float>(record->m_rect.Height()));
    return nullptr;
}

bool CWndMapnav::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndMapnav> kTaps[] = {
        {kTabWorld, &CWndMapnav::OnTab_World},
        {kTabDetail, &CWndMapnav::OnTab_Detail},
        {kTabStandaloneDetail, &CWndMapnav::OnTab_StandaloneDetail},
    };
    if (!event) return true;
    const int id = event->GetControlId();
    // A tap shows the tab's page and its tab set; it leaves the detail request and the captions. A tab
    // goes on to its page below, as do the local tabs (an array) and the shop buttons (a pair).
    DispatchTap(this, event, kTaps);
    for (int i = 0; i < 8; ++i)
        if (id == kLocalTabs[i]) SetTabUi(11 + i);
    if (PageClassOf(id)) ShowPage(id);
    if ((id == kGoldShop || id == kRubyShop) && Shop()) Shop()(id == kRubyShop);
    return true;
}

const char* CWndMapnav::PageClassOf(int control) {
    static const char* const kLocalPages[8] = {
        "CTabMapnavLocalEslania", "CTabMapnavLocalLimbo",  "CTabMapnavLocalDrobeta", "CTabMapnavLocalVranco",
        "CTabMapnavLocalPerona",  "CTabMapnavLocalTimore", "CTabMapnavLocalRodin",   "CTabMapnavLocalRodin"};
    if (control == kTabWorld) return "CTabMapnavWorldmap";
    if (control == kTabDetail || control == kTabStandaloneDetail) return "CTabMapnavDetailmap";
    for (int i = 0; i < 8; ++i)
        if (control == kLocalTabs[i]) return kLocalPages[i];
    return nullptr;
}

void CWndMapnav::ShowPage(int control) {
    const char* page = PageClassOf(control);
    if (!page) return;
    // One page at a time; the two detail tabs share theirs.
    if (m_pPage && m_strPage == page) return;
    if (m_pPage) CFrameLayer::DeleteSubFrame(this, m_pPage);
    m_pPage = CFrameLayer::CreateSubFrame(page, this, m_posTabPage, false);
    m_strPage = m_pPage ? page : "";
}

void CWndMapnav::RefreshBaseAni() {
    if (auto* local = dynamic_cast<CTabMapnavLocal*>(m_pPage)) local->RefreshBaseAni();
}

void CWndMapnav::ShowTab(int control, bool show) {
    m_shownTabs[control] = show;
    if (Node* node = GetControlAt(static_cast<unsigned>(control))) node->setVisible(show);
}

bool CWndMapnav::IsTabShown(int control) const {
    auto it = m_shownTabs.find(control);
    return it != m_shownTabs.end() && it->second;
}

void CWndMapnav::OnTab_World() {
    SetTabUi(0);
}

void CWndMapnav::OnTab_Detail() {
    SetTabUi(100);
}

void CWndMapnav::OnTab_StandaloneDetail() {
    SetTabUi(200);
}

void CWndMapnav::SetTabUi(int code) {
    if (code != 100) {
        for (int tab : kLocalTabs) ShowTab(tab, false);
        ShowTab(kTabDetail, false);
        ShowTab(kTabWorld, true);
    }
    ShowTab(kTabStandaloneDetail, false);
    if (code == 200) ShowTab(kTabWorld, false);
    if (code >= 11 && code <= 18) ShowTab(kLocalTabs[code - 11], true);
    if (code == 100) ShowTab(kTabDetail, true);
    if (code == 200) ShowTab(kTabStandaloneDetail, true);
    if (code != 0 && code != 100 && code != 200) RefreshBaseAni();
}

void CWndMapnav::SetGroupTab(int zoneNumber) {
    const PropWorldMapGroup* group = GroupOf(zoneNumber);
    if (!group) return;
    const int type = RegionType(*group);
    if (type == 0)
        SetTabUi(200);
    else if (type >= 1 && type <= 8)
        SetTabUi(10 + type);
    else if (type == 9)
        SetTabUi(PlayerRace() == 1 ? 11 : 12);
}

void CWndMapnav::SetDetailCaption(int control) {
    SetNodeText(GetControlAt(static_cast<unsigned>(control)), WorldMapString(m_nSelectMapId));
}

void CWndMapnav::SelectTab(int control) {
    CFrameLayer::SelectTab(control);
    m_nSelectedTab = control;
    if (control == kTabWorld) {
        SetTabUi(0);
        m_bRequestDetail = false;
    }
    for (int i = 0; i < 7; ++i)
        if (control == kLocalTabs[i]) SetTabUi(11 + i);
    if (control == kTabDetail || control == kTabStandaloneDetail) {
        SetTabUi(control == kTabDetail ? 100 : 200);
        SetDetailCaption(control);
    }
    ShowPage(control);
}

void CWndMapnav::SelectDetailMap(int zoneNumber) {
    m_nSelectMapId = zoneNumber;
    m_bRequestDetail = true;
    NetGame().SendRequireZoneInfo(zoneNumber, 0, 0);
    SetDetailCaption(kTabDetail);
    SetDetailCaption(kTabStandaloneDetail);
}

void CWndMapnav::SetIconAni(Node* sprite) {
    if (!sprite) return;
    using namespace plat::scene;
    sprite->setPositionY(sprite->getPositionY() + 12);
    auto* bob = Sequence::create(MoveBy::create(1.0f, Vec2(0, -12)), MoveBy::create(0.8f, Vec2(0, 12)), nullptr);
    auto* step = Sequence::create(EaseInOut::create(bob, 2.0f), DelayTime::create(0.2f), nullptr);
    sprite->runAction(RepeatForever::create(step));
}

namespace {
// Minimap names by zone file path: a zone's head is read once.
std::map<std::string, std::string>& MiniMapNames() {
    static std::map<std::string, std::string> names;
    return names;
}
} // namespace

std::string CWndMapnav::MiniMapFileName(int zoneNumber) {
    CWorld* world = CWorld::GetInstance();
    if (!world) return std::string();
    const std::string& name = world->GetZoneName(zoneNumber);
    if (name.empty()) return std::string();
    const std::string path = MakePathWithDir(PrefixPath::zone + "/" + name, name + ".zon");
    if (path.empty()) return std::string();
    auto known = MiniMapNames().find(path);
    if (known != MiniMapNames().end()) return known->second;
    std::string result;
    CResFile file;
    if (file.Open(path.c_str(), "rb")) {
        const int length = file.GetLength();
        std::unique_ptr<char[]> bytes(length > 0 ? file.Read() : nullptr);
        if (bytes)
            result = CZone2D::ReadBackgroundName(reinterpret_cast<unsigned char*>(bytes.get()),
                                                 static_cast<unsigned>(length));
    } else {
        CLogText::LogMobile(plat::core::kWarn, "map: zone %d's file %s cannot be opened", zoneNumber,
                            GetFileNameWithoutResourcePath(path.c_str()));
    }
    MiniMapNames()[path] = result;
    return result;
}

void CWndMapnav::ForgetMiniMapNames() {
    MiniMapNames().clear();
}

Vec2 CWndMapnav::ZoneCoordiToMapCoordi(const CVector3& position, float) const {
    const float s = m_fMapScale;
    float mx = position.x * (1.0f / 12.0f) * s;
    float my = position.z * (1.0f / 12.0f) * s;
    my = m_sizeMapImage.height * s - my;
    mx = static_cast<float>(static_cast<double>(mx) + static_cast<double>(m_sizeMapView.width) * 0.5);
    my = static_cast<float>(static_cast<double>(my) + static_cast<double>(m_sizeMapView.height) * 0.5);
    mx = static_cast<float>(static_cast<double>(mx) - static_cast<double>(m_sizeMapImage.width * s) * 0.5);
    my = static_cast<float>(static_cast<double>(my) - static_cast<double>(m_sizeMapImage.height * s) * 0.5);
    return Vec2(mx, my);
}

// ---- the detail map ----------------------------------------------------------------------------------

FRAME_INSTANCE_IMPLEMENT(CTabMapnavDetailmap, CFrameLayer)

namespace {
constexpr const char* kDetailUpdateKey = "CTabMapnavDetailmap::OnUpdate";
}

CTabMapnavDetailmap::~CTabMapnavDetailmap() {
    unschedule(kDetailUpdateKey);
    for (auto& [id, icon] : m_mapPartyIcon) icon->release();
    m_mapPartyIcon.clear();
    for (auto& [name, marker] : m_mapGuildMember)
        if (marker.pNode) marker.pNode->release();
    m_mapGuildMember.clear();
    if (m_pMyIcon) m_pMyIcon->release();
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CTabMapnavDetailmap::Initialize(Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    m_pMapLayer = Node::create();
    if (Node* view = getChildByTag(kView)) m_pMapLayer->setPosition(view->getPosition());
    addChild(m_pMapLayer);
    for (int arrow : {kPrevZone, kNextZone})
        if (Node* node = GetControlAt(arrow)) node->setLocalZOrder(11);
    if (CWndMapnav* map = CWndMapnav::GetInstance()) map->m_sizeMapImage = Size(0, 0);
    m_fIconTime = 0;
    m_pMyIcon = CFactoryControl::MakeSprite(IconPath(18), Vec2(0, 0), Vec2(0.5f, 0));
    if (!m_pMyIcon) m_pMyIcon = plat::scene::Sprite::create();
    m_pMyIcon->retain();
    m_pMapLayer->addChild(m_pMyIcon, 999);
    if (IMapParty* party = GetMapParty()) {
        party->ClearPositions();
        party->RequirePositions(true);
        m_bStreaming = true;
    }
    schedule([this](float dt) { OnUpdate(dt); }, 1.0f / 60, kDetailUpdateKey);
    return built;
}

void CTabMapnavDetailmap::onExit() {
    if (m_bStreaming) {
        if (IMapParty* party = GetMapParty()) party->RequirePositions(false);
        m_bStreaming = false;
    }
    CFrameLayer::onExit();
}

void CTabMapnavDetailmap::OnUpdate(float dt) {
    if (isVisible()) UpdateInLocalMap(dt);
}

float CTabMapnavDetailmap::DetailScale(float viewW, float viewH, float imageW, float imageH) {
    if (imageW <= 0 || imageH <= 0) return 0;
    const float sx = viewW / imageW, sy = viewH / imageH;
    float s = imageW > imageH ? sx : sy;
    if (imageH * s > viewH) s = sy;
    return s;
}

const PropWorldMapGroup* CTabMapnavDetailmap::ShownGroup() const {
    return GroupOf(m_nLocalMapId);
}

bool CTabMapnavDetailmap::CanNavigate() const {
    const PropWorldMapGroup* group = ShownGroup();
    return group && group->bListMark;
}

void CTabMapnavDetailmap::ShowPrice(const PropWorldMapGroup* group, const std::string& caption) {
    if (!group) return;
    if (auto* price = Control<CGoldControl>(kPrice))
        price->SetGold(static_cast<uint64_t>(static_cast<int64_t>(group->nReplaceGold)));
    SetNodeText(GetControlAt(kPriceCaption), caption);
}

void CTabMapnavDetailmap::SetLocalMapInfo(std::string, std::map<int, MapBaseCtrlInfo> controls,
                                          std::vector<MonsterPostion> monsters, std::map<std::string, MapPartyInfo>,
                                          MapQuestInfo quest, int zoneNumber) {
    const PropWorldMapGroup* group = GroupOf(zoneNumber);
    if (!group || !m_pMapLayer) return;
    CWndMapnav* map = CWndMapnav::GetInstance();
    if (!map) return;
    ShowPrice(group, LocalText("지역 즉시이동 비용"));
    if (RegionType(*group) == 0) {
        for (int arrow : {kPrevZone, kNextZone})
            if (Node* node = GetControlAt(arrow)) node->setVisible(false);
        if (PlayerRace() == 1)
            ShowPrice(GroupOf(50), LocalText("에슬라니안 기지 즉시이동 비용"));
        else
            ShowPrice(GroupOf(70), LocalText("림보성 내부 즉시이동 비용"));
    }
    // The map is laid out anew: the player's and the party's markers stay.
    m_pMyIcon->removeFromParent();
    m_pMapLayer->removeAllChildrenWithCleanup(true);
    m_vecNpcSprite.clear();
    m_vecMonsterSprite.clear();
    m_vecMonsterItem.clear();
    m_vecMonsterRowByKind.clear();
    m_pMonsterMenu = nullptr;
    m_vecPortalLabel.clear();
    m_pMapSprite = nullptr;
    m_pMapLayer->addChild(m_pMyIcon, 999);
    for (auto& [id, icon] : m_mapPartyIcon) m_pMapLayer->addChild(icon, 200);
    m_nLocalMapId = zoneNumber;
    m_vecTraceMonsterId.clear();
    if (CZone2D* zone = CWorld::GetInstance()->GetActZone(); zone && zone->GetZoneId() == zoneNumber)
        for (int array = 0; array < 6; ++array) {
            const CObjArray& objs = zone->GetObjList(array);
            for (int i = 0; i < objs.GetSize(); ++i)
                if (auto* mover = dynamic_cast<CMover2D*>(objs.GetAt(i));
                    mover && mover->GetType() == 5 && mover->GetPropMover() && mover->GetPropMover()->moverKind == 4)
                    m_vecTraceMonsterId.push_back(mover->GetId());
        }
    map->m_mapCtrlInfo = std::move(controls);
    m_vecMonster = std::move(monsters);
    m_quest = quest;
    std::string name = CWndMapnav::MiniMapFileName(zoneNumber);
    if (name.empty()) name = CWorld::GetInstance()->GetZoneName(zoneNumber);
    m_pMapSprite = CFactoryControl::MakeSprite(MakePathWithDir(PrefixPath::gui, "minimap/" + name + "_base.png"),
                                               Vec2(0, 0), Vec2(0, 0));
    if (m_pMapSprite) m_pMapLayer->addChild(m_pMapSprite);
    if (auto* grid = CFactoryControl::MakeSprite(MakePathWithDir(PrefixPath::gui, "base/map/pic_detal_graticule.png"),
                                                 Vec2(0, 0), Vec2(0, 0)))
        m_pMapLayer->addChild(grid);
    Node* view = getChildByTag(kView);
    const Size viewSize = view ? view->getContentSize() : Size(0, 0);
    const Size imageSize = m_pMapSprite ? m_pMapSprite->getContentSize() : Size(0, 0);
    const float scale = DetailScale(viewSize.width, viewSize.height, imageSize.width, imageSize.height);
    if (scale > 0) {
        m_pMapSprite->setAnchorPoint(Vec2(0.5f, 0.5f));
        m_pMapSprite->setPosition(Vec2(viewSize.width * 0.5f, viewSize.height * 0.5f));
        m_pMapSprite->setScale(scale);
        map->m_sizeMapView = viewSize;
        map->m_sizeMapImage = imageSize;
        map->m_fMapScale = scale;
        CreateObjInLocalMap();
    } else {
        // Without an image side the transform would divide by zero: the previous one stays, no markers.
        CLogText::LogMobile(plat::core::kWarn, "map: zone %d's image %s has no size; no markers are drawn", zoneNumber,
                            name.c_str());
    }
    setVisible(true);
    CheckFirstCheckBtn();
    SetMapGroup(RegionType(*group));
}

void CTabMapnavDetailmap::CreateObjInLocalMap() {
    CWndMapnav* map = CWndMapnav::GetInstance();
    if (!map || !m_pMapLayer || map->m_fMapScale <= 0) return;
    CZone2D* zone = CWorld::GetInstance()->GetActZone();
    const bool siege = zone && zone->IsSiege();
    std::vector<Vec2> placed;
    for (const auto& [key, entry] : map->m_mapCtrlInfo) {
        const Vec2 p = map->ZoneCoordiToMapCoordi(CVector3(entry.fX, 0, entry.fZ));
        if (entry.nKind != kPortalKind) continue;
        const int icon = PortalIcon(entry);
        if (icon == 0) continue;
        if (auto* marker = CFactoryControl::MakeSprite(IconPath(icon), p, Vec2(0.5f, 0))) m_pMapLayer->addChild(marker);
        Color3B colour;
        if (icon == 16)
            colour = Color3B(128, 128, 255);
        else if (icon == 17)
            colour = Color3B(230, 0, 18);
        else if (icon == 19)
            colour = Color3B(215, 200, 120);
        else
            continue;
        Vec2 at(p.x, p.y - 15);
        for (bool moved = true; moved;) {
            moved = false;
            for (const Vec2& other : placed)
                if (std::fabs(at.x - other.x) <= 50 && std::fabs(at.y - other.y) <= 14) {
                    at.y -= 2;
                    moved = true;
                    break;
                }
        }
        placed.push_back(at);
        const std::string text =
            entry.nDestination != 0 ? WorldMapString(entry.nDestination) : (siege ? std::string() : entry.strName);
        if (CLabel* label = CFactoryControl::MakeLabel(text, at, 6, 0, Vec2(0.5f, 0), true, true)) {
            label->setColor(colour);
            m_pMapLayer->addChild(label, 100);
        }
        m_vecPortalLabel.push_back({text, at, colour});
    }
}

void CTabMapnavDetailmap::SetGuildMemberMarkers(const std::map<std::string, MapPartyInfo>& markers) {
    for (const auto& [name, marker] : markers) {
        auto known = m_mapGuildMember.find(name);
        if (known != m_mapGuildMember.end()) {
            known->second.nWord = marker.nWord;
            known->second.fX = marker.fX;
            known->second.fZ = marker.fZ;
            continue;
        }
        MapPartyInfo copy = marker;
        copy.pNode = nullptr;
        m_mapGuildMember.emplace(name, copy);
    }
    for (auto it = m_mapGuildMember.begin(); it != m_mapGuildMember.end();) {
        if (markers.count(it->first)) {
            ++it;
            continue;
        }
        if (Node* node = it->second.pNode) {
            node->removeFromParent();
            node->release();
        }
        it = m_mapGuildMember.erase(it);
    }
}

Node* CTabMapnavDetailmap::GetPartyIcon(unsigned long objId) const {
    auto it = m_mapPartyIcon.find(objId);
    return it == m_mapPartyIcon.end() ? nullptr : it->second;
}

void CTabMapnavDetailmap::UpdateInLocalMap(float dt) {
    CUser2D* player = CUser2D::GetActiveUser();
    CWndMapnav* map = CWndMapnav::GetInstance();
    if (!player || !map || !m_pMapLayer ||
        !CWorld::GetInstance()->GetZoneInstance(static_cast<unsigned>(m_nLocalMapId)))
        return;
    if (map->m_sizeMapImage.width <= 0 || map->m_sizeMapImage.height <= 0) return;
    CZone2D* zone = player->GetZone();
    const unsigned playerZone = zone ? zone->GetZoneId() : 0;
    const Vec2 p = map->ZoneCoordiToMapCoordi(player->GetPosition());
    m_pMyIcon->setVisible(static_cast<unsigned>(m_nLocalMapId) == playerZone);
    m_fIconTime += dt * 5;
    if (m_fIconTime > kIconTimeWrap) m_fIconTime = 0;
    m_pMyIcon->setPosition(Vec2(p.x, p.y + std::sin(m_fIconTime) * 5 + 5));

    IMapParty* party = GetMapParty();
    const std::vector<IMapParty::Member> members = party ? party->Members() : std::vector<IMapParty::Member>();
    for (auto it = m_mapPartyIcon.begin(); it != m_mapPartyIcon.end();) {
        auto member = std::find_if(members.begin(), members.end(),
                                   [&](const IMapParty::Member& m) { return m.dwObjId == it->first; });
        if (member == members.end() || member->nZone != playerZone) {
            it->second->removeFromParent();
            it->second->release();
            it = m_mapPartyIcon.erase(it);
        } else {
            ++it;
        }
    }
    for (const IMapParty::Member& member : members) {
        if (member.vPos.x == 0 && member.vPos.y == 0 && member.vPos.z == 0) continue;
        if (member.dwObjId == player->GetId()) continue;
        Node* icon = GetPartyIcon(member.dwObjId);
        if (!icon && member.nZone == playerZone) {
            icon = CFactoryControl::MakeSprite(IconPath(20), Vec2(0, 0), Vec2(0.5f, 0));
            if (!icon) icon = plat::scene::Sprite::create();
            m_pMapLayer->addChild(icon, 200);
            icon->retain();
            m_mapPartyIcon[member.dwObjId] = icon;
        }
        if (icon) icon->setPosition(map->ZoneCoordiToMapCoordi(member.vPos));
    }

    // A followed monster's marker and its touch item go where the monster is now.
    for (unsigned long id : m_vecTraceMonsterId) {
        CCtrl2D* found = CIdMgr::GetInstance()->GetMover(id);
        CMover2D* mover = found ? found->ToMover() : nullptr;
        if (!mover || !mover->GetPropMover()) continue;
        // The mover's kind and place, taken once for all the rows that list it.
        const int index = mover->GetPropMover()->index;
        const Vec2 at = map->ZoneCoordiToMapCoordi(mover->GetPosition());
        auto row = std::lower_bound(m_vecMonsterRowByKind.begin(), m_vecMonsterRowByKind.end(),
                                    std::pair<int, size_t>(index, 0));
        for (; row != m_vecMonsterRowByKind.end() && row->first == index; ++row) {
            m_vecMonsterSprite[row->second]->setPosition(at);
            if (Node* item = m_vecMonsterItem[row->second]) item->setPosition(at);
        }
    }
}

bool CTabMapnavDetailmap::OnControlEventHandler(CEvent* event) {
    static const TapRow<CTabMapnavDetailmap> kTaps[] = {
        {kInstantMove, &CTabMapnavDetailmap::OnInstantMove},    {kPrevZone, &CTabMapnavDetailmap::OnButton_PrevZone},
        {kNextZone, &CTabMapnavDetailmap::OnButton_NextZone},   {kNpcRadio, &CTabMapnavDetailmap::MakeNpcList},
        {kMonsterRadio, &CTabMapnavDetailmap::MakeMonsterList}, {kList, &CTabMapnavDetailmap::OnList_Rows},
    };
    if (!event) return true;
    DispatchTap(this, event, kTaps);
    return true;
}

void CTabMapnavDetailmap::OnButton_PrevZone() {
    OnArrow(-1);
}

void CTabMapnavDetailmap::OnButton_NextZone() {
    OnArrow(1);
}

void CTabMapnavDetailmap::OnList_Rows(CEvent* event) {
    auto* touched = dynamic_cast<CEventListControl*>(event);
    auto* panel = touched ? dynamic_cast<CPanelControl*>(touched->GetSender()) : nullptr;
    if (!panel) return;
    // A control of the row (its navigate button) is the row's own.
    if (touched->pSubControl) {
        if (CFrameLayer* row = panel->GetFrameLayer()) {
            CEvent press(touched->pSubControl->getTag(), touched->pSubControl, 0);
            row->OnControlEventHandler(&press);
        }
        return;
    }
    for (size_t i = 0; i < m_vecRows.size(); ++i)
        if (m_vecRows[i].nTag == panel->getTag()) SelectRow(static_cast<int>(i));
}

CListControl* CTabMapnavDetailmap::GetList() {
    return Control<CListControl>(kList);
}

void CTabMapnavDetailmap::BuildListRows(bool monsters) {
    CListControl* list = GetList();
    if (!list) return;
    list->ClearList();
    list->MakeScroll();
    for (const MapListRow& row : m_vecRows) {
        CFrameLayer* frame = monsters ? static_cast<CFrameLayer*>(CPanelMapnavMon::create()) : CPanelMapnav::create();
        if (!list->AddPanelFrameEx(frame, row.nTag, false)) continue;
        CFrameLayer* made = list->FindFrameLayerAt(row.nTag);
        if (!made) continue;
        SetNodeText(made->GetNodeAt(CPanelMapnav::kName), row.strName);
        if (Node* navigate = made->GetNodeAt(CPanelMapnav::kNavigate)) navigate->setVisible(false);
        if (auto* monster = dynamic_cast<CPanelMapnavMon*>(made)) {
            SetNodeText(made->GetNodeAt(CPanelMapnavMon::kLevel), row.strLevel);
            if ((monster->m_pIconSprite = CFactoryControl::MakeSprite(row.strIcon, Vec2(30, 37.5f), Vec2(0.5f, 0.5f))))
                monster->addChild(monster->m_pIconSprite, 5);
        } else if (Node* icon = made->GetNodeAt(CPanelMapnav::kIcon)) {
            const Size& size = icon->getContentSize();
            if (auto* picture =
                    CFactoryControl::MakeSprite(row.strIcon, Vec2(size.width / 2, size.height / 2), Vec2(0.5f, 0.5f)))
                icon->addChild(picture);
            icon->setVisible(true);
        }
    }
    list->UpdateList();
}

void CTabMapnavDetailmap::CheckFirstCheckBtn() {
    // The group's first radio (NPC) holds the group.
    auto* radios = Control<CRadioControl>(kNpcRadio);
    if (radios) radios->SetCheckWithCtrlTag(kNpcRadio, false), radios->SetCheckWithCtrlTag(kMonsterRadio, false);
    if (radios) radios->SetCheckWithCtrlTag(m_vecMonster.empty() ? kNpcRadio : kMonsterRadio, true);
    if (Node* radio = GetControlAt(kMonsterRadio)) radio->setVisible(true);
    CZone2D* zone = CWorld::GetInstance()->GetActZone();
    if (zone && zone->IsSiege())
        if (Node* radio = GetControlAt(kNpcRadio)) radio->setVisible(false);
    if (!m_vecMonster.empty())
        MakeMonsterList();
    else
        MakeNpcList();
}

void CTabMapnavDetailmap::MakeNpcList() {
    if (!m_pMapLayer) return;
    m_bNpcList = true;
    SetInstantMoveEnabled(false);
    for (Node* marker : m_vecNpcSprite) marker->removeFromParent();
    m_vecNpcSprite.clear();
    m_vecRows.clear();
    m_nSelectedRow = -1;
    CWndMapnav* map = CWndMapnav::GetInstance();
    if (!map) return;
    for (const auto& [key, entry] : map->m_mapCtrlInfo) {
        if (entry.nKind == kNpcKind && entry.nListed > 0) {
            const int icon = NpcIcon(entry);
            if (icon < 0) continue;
            if (map->m_fMapScale > 0)
                if (auto* marker = CFactoryControl::MakeSprite(
                        IconPath(icon), map->ZoneCoordiToMapCoordi(CVector3(entry.fX, 0, entry.fZ)), Vec2(0.5f, 0))) {
                    marker->setName(StringFormat("%ld", static_cast<long>(entry.dwId)));
                    m_pMapLayer->addChild(marker);
                    m_vecNpcSprite.push_back(marker);
                }
            m_vecRows.push_back({key + kNpcTag, entry.strName, std::string(), IconPath(icon), false});
        } else if (entry.nKind == kPortalKind) {
            const int icon = PortalIcon(entry);
            if (icon == 0) continue;
            const std::string name = entry.nDestination != 0 ? WorldMapString(entry.nDestination) : entry.strName;
            m_vecRows.push_back({key + kPortalTag, name, std::string(), IconPath(icon), false});
        }
    }
    BuildListRows(false);
    if (!m_vecRows.empty()) SelectRow(0);
}

void CTabMapnavDetailmap::MakeMonsterList() {
    if (!m_pMapLayer) return;
    m_bNpcList = false;
    SetInstantMoveEnabled(false);
    for (Node* marker : m_vecMonsterSprite) marker->removeFromParent();
    m_vecMonsterSprite.clear();
    m_vecMonsterItem.clear();
    m_vecMonsterRowByKind.clear();
    if (m_pMonsterMenu) m_pMonsterMenu->removeFromParent();
    m_pMonsterMenu = plat::scene::Menu::create();
    m_pMonsterMenu->setPosition(Vec2(0, 0));
    m_pMapLayer->addChild(m_pMonsterMenu, 50);
    m_vecRows.clear();
    m_nSelectedRow = -1;
    CPropMover* movers = CPropMover::GetInstance();
    auto level = [movers](const MonsterPostion& m) {
        const PropMover* record = movers ? movers->GetPropMover(m.nMoverIndex) : nullptr;
        return record ? record->level : 0;
    };
    // Equal levels keep the answer's order.
    std::stable_sort(m_vecMonster.begin(), m_vecMonster.end(),
                     [&](const MonsterPostion& a, const MonsterPostion& b) { return level(a) < level(b); });
    CWndMapnav* map = CWndMapnav::GetInstance();
    for (size_t i = 0; i < m_vecMonster.size(); ++i) {
        const PropMover* record = movers ? movers->GetPropMover(m_vecMonster[i].nMoverIndex) : nullptr;
        const std::string icon = GetMoverIconPath(record);
        Node* marker = nullptr;
        if (map && map->m_fMapScale > 0)
            marker =
                CFactoryControl::MakeSprite(icon, map->ZoneCoordiToMapCoordi(m_vecMonster[i].vPos), Vec2(0.5f, 0.5f));
        if (!marker) marker = plat::scene::Sprite::create();
        marker->setTag(m_vecMonster[i].nMoverIndex);
        m_pMapLayer->addChild(marker);
        m_vecMonsterSprite.push_back(marker);
        // The touch item over the marker, in the marker's picture.
        auto* shown = dynamic_cast<plat::scene::Sprite*>(marker);
        auto copy = [shown]() -> Node* {
            plat::scene::Sprite* sprite =
                shown && shown->getTexture()
                    ? plat::scene::Sprite::createWithTexture(shown->getTexture(), shown->getTextureRect())
                    : plat::scene::Sprite::create();
            return sprite;
        };
        auto* item = plat::scene::MenuItemSprite::create(
            copy(), copy(), [this](plat::core::Ref* touched) { OnSelectMonster(touched); });
        if (item) {
            item->setPosition(marker->getPosition());
            item->setAnchorPoint(Vec2(0.5f, 0.5f));
            item->setTag(static_cast<int>(i));
            m_pMonsterMenu->addChild(item);
        }
        // Entry i of both lists belongs to monster i, whatever could be made.
        m_vecMonsterItem.push_back(item);
        m_vecMonsterRowByKind.emplace_back(m_vecMonster[i].nMoverIndex, i);
        m_vecRows.push_back({static_cast<int>(i) + kMonsterTag, StringFormat("%s", record ? record->name.c_str() : ""),
                             StringFormat("LV.%02d", record ? record->level : 0), icon, false});
    }
    std::sort(m_vecMonsterRowByKind.begin(), m_vecMonsterRowByKind.end());
    BuildListRows(true);
    m_bMakingList = true;
    if (!m_vecRows.empty()) SelectRow(0);
    m_bMakingList = false;
}

void CTabMapnavDetailmap::SetInstantMoveEnabled(bool enabled) {
    EnableControl(kInstantMove, enabled);
}

bool CTabMapnavDetailmap::IsInstantMoveEnabled() {
    auto* button = Control<CBaseControl>(kInstantMove);
    return button && button->IsEnabled();
}

void CTabMapnavDetailmap::SelectRow(int index) {
    if (index < 0 || index >= static_cast<int>(m_vecRows.size())) return;
    CListControl* list = GetList();
    for (MapListRow& row : m_vecRows) {
        row.bNavigate = false;
        if (CFrameLayer* made = list ? list->FindFrameLayerAt(row.nTag) : nullptr)
            if (Node* navigate = made->GetNodeAt(CPanelMapnav::kNavigate)) navigate->setVisible(false);
    }
    m_nSelectedRow = index;
    SetInstantMoveEnabled(true);
    MapListRow& selected = m_vecRows[static_cast<size_t>(index)];
    selected.bNavigate = CanNavigate();
    if (list) {
        list->SelectPanel(selected.nTag);
        if (CFrameLayer* made = list->FindFrameLayerAt(selected.nTag))
            if (Node* navigate = made->GetNodeAt(CPanelMapnav::kNavigate)) navigate->setVisible(selected.bNavigate);
    }
    if (m_bMakingList) return;
    if (m_bNpcList) {
        CWndMapnav* map = CWndMapnav::GetInstance();
        if (!map) return;
        for (const auto& [key, entry] : map->m_mapCtrlInfo)
            if (entry.nKind == kNpcKind && key + kNpcTag == selected.nTag) CreateNPCIcon(&entry);
    } else {
        CreateMonsterIcon(selected.nTag - kMonsterTag);
    }
}

void CTabMapnavDetailmap::OnSelectMonster(plat::core::Ref* item) {
    auto* node = dynamic_cast<Node*>(item);
    if (!node || m_bNpcList) return;
    const int index = node->getTag();
    if (index < 0 || index >= static_cast<int>(m_vecRows.size())) return;
    SelectRow(index);
    if (CListControl* list = GetList())
        list->ChangeScrollPosition(m_vecRows[static_cast<size_t>(index)].nTag, false, false, false, true);
}

void CTabMapnavDetailmap::CreateNPCIcon(const MapBaseCtrlInfo* entry) {
    if (!entry || (entry->nFirstMark == 0 && entry->nSecondMark == 0)) return;
    const std::string name = StringFormat("%ld", static_cast<long>(entry->dwId));
    for (Node* marker : m_vecNpcSprite)
        if (marker->getName() == name) CreateActionIcon(marker);
}

void CTabMapnavDetailmap::CreateMonsterIcon(int index) {
    if (index >= 0 && index < static_cast<int>(m_vecMonsterSprite.size()))
        CreateActionIcon(m_vecMonsterSprite[static_cast<size_t>(index)]);
}

void CTabMapnavDetailmap::CreateActionIcon(Node* marker) {
    auto* shown = dynamic_cast<plat::scene::Sprite*>(marker);
    if (!shown || !shown->getTexture()) return;
    using namespace plat::scene;
    Sprite* pulse = Sprite::createWithTexture(shown->getTexture(), shown->getTextureRect());
    if (!pulse) return;
    const Size& size = shown->getTextureRect().size;
    pulse->setPosition(Vec2(size.width * 0.5f, size.height * 0.5f));
    marker->addChild(pulse);
    auto* grow = Sequence::create(EaseOut::create(ScaleTo::create(0.5f, 2.5f), 3.0f),
                                  CallFunc::create([pulse] { pulse->removeFromParent(); }), nullptr);
    pulse->runAction(Spawn::create(grow, FadeOut::create(0.5f), nullptr));
}

void CTabMapnavDetailmap::SetMapGroup(int regionType) {
    if (regionType == m_nMapGroup) return;
    m_vecGroupMapId.clear();
    CWndMapnav* map = CWndMapnav::GetInstance();
    const PropWorldMapGroup* selected = map ? GroupOf(map->m_nSelectMapId) : nullptr;
    if (!selected) return;
    m_nMapGroup = RegionType(*selected);
    if (m_nMapGroup == 9) m_nMapGroup = PlayerRace() == 1 ? 1 : 2;
    const CPropWorldMap* table = CPropWorldMap::GetInstance();
    auto append = [&](int type) {
        std::vector<const PropWorldMapGroup*> groups;
        for (const auto& group : table->GetWorldMapVec())
            if (RegionType(*group) == type) groups.push_back(group.get());
        // The order byte of a group places it among its region's zones.
        std::stable_sort(groups.begin(), groups.end(), [](const PropWorldMapGroup* a, const PropWorldMapGroup* b) {
            return a->nLeader < b->nLeader;
        });
        for (const PropWorldMapGroup* group : groups) m_vecGroupMapId.push_back(group->nId);
    };
    append(m_nMapGroup);
    if (m_nMapGroup == 1 || m_nMapGroup == 2) append(9);
}

void CTabMapnavDetailmap::OnArrow(int step) {
    CWndMapnav* map = CWndMapnav::GetInstance();
    if (!map || m_vecGroupMapId.empty()) return;
    const int size = static_cast<int>(m_vecGroupMapId.size());
    auto at = std::find(m_vecGroupMapId.begin(), m_vecGroupMapId.end(), map->m_nSelectMapId);
    int i = at == m_vecGroupMapId.end() ? 0 : static_cast<int>(at - m_vecGroupMapId.begin());
    i += step;
    if (i < 0) i = size - 1;
    if (i >= size) i = 0;
    map->SelectDetailMap(m_vecGroupMapId[static_cast<size_t>(i)]);
}

void CTabMapnavDetailmap::AfterPhasingQuestion(void (*go)(CTabMapnavDetailmap*)) {
    CWndMapnav* map = CWndMapnav::GetInstance();
    CZone2D* zone = CWorld::GetInstance()->GetActZone();
    const bool blocked = map && zone && zone->IsPhasingStatus() && map->m_nSelectMapId != zone->GetZoneId();
    if (!blocked) {
        go(this);
        return;
    }
    CWndAlert::OpenWindow(CScript::GetUseFunctionFromPhasingZoneString(), 3, [go](CEvent* answer) {
        if (answer && answer->GetEventValue() == 2)
            if (CTabMapnavDetailmap* detail = CTabMapnavDetailmap::GetInstance()) go(detail);
    });
}

namespace {
// The instant move to the group the selected zone's region leads to, when the wallet holds its price.
void InstantMoveTo(const PropWorldMapGroup* target) {
    if (!target || !CWallet::GetInstance()->CheckGold(target->nReplaceGold, true)) return;
    CPlayerBot::GetInstance()->SetAutoMove(false);
    CNetMsgMovePosition::GetInstance()->SendInstantMoveToZone(target->nId, false, true);
    if (CWndMapnav* map = CWndMapnav::GetInstance()) map->Delete();
}
} // namespace

void CTabMapnavDetailmap::OnInstantMove() {
    CWndMapnav* map = CWndMapnav::GetInstance();
    const PropWorldMapGroup* group = map ? GroupOf(map->m_nSelectMapId) : nullptr;
    if (!group) return;
    if (RegionType(*group) == 0) {
        InstantMoveTo(GroupOf(PlayerRace() == 1 ? 50 : 70));
        return;
    }
    AfterPhasingQuestion([](CTabMapnavDetailmap*) {
        if (CWndMapnav* shown = CWndMapnav::GetInstance()) InstantMoveTo(GroupOf(shown->m_nSelectMapId));
    });
}

void CTabMapnavDetailmap::NavPosition() {
    CWndMapnav* map = CWndMapnav::GetInstance();
    if (!map || m_nSelectedRow < 0 || m_nSelectedRow >= static_cast<int>(m_vecRows.size())) return;
    const int tag = m_vecRows[static_cast<size_t>(m_nSelectedRow)].nTag;
    bool found = false;
    if (m_bNpcList) {
        for (const auto& [key, entry] : map->m_mapCtrlInfo)
            if ((entry.nKind == kNpcKind && entry.nListed > 0 && key + kNpcTag == tag) ||
                (entry.nKind == kPortalKind && key + kPortalTag == tag)) {
                m_vNavPos = CVector3(entry.fX, 0, entry.fZ);
                found = true;
                break;
            }
    } else {
        const int i = tag - kMonsterTag;
        if (i >= 0 && i < static_cast<int>(m_vecMonster.size())) {
            m_vNavPos = m_vecMonster[static_cast<size_t>(i)].vPos;
            found = true;
        }
    }
    if (!found) return;
    AfterPhasingQuestion([](CTabMapnavDetailmap* detail) {
        CWndMapnav* shown = CWndMapnav::GetInstance();
        if (!shown) return;
        g_NetGame.SendNavTargetWithPoint(shown->m_nSelectMapId, detail->m_vNavPos.x, detail->m_vNavPos.z, false);
        CRootLayer::GetInstance()->DeleteFrame("CWndMapnav");
    });
}

// ---- the list rows -----------------------------------------------------------------------------------

FRAME_INSTANCE_IMPLEMENT(CPanelMapnav, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CPanelMapnavMon, CFrameLayer)

namespace {
// A row's navigate button walks to the entry selected in the detail map's list.
bool RowEvent(CEvent* event) {
    if (event && event->GetControlId() == CPanelMapnav::kNavigate)
        if (CTabMapnavDetailmap* detail = CTabMapnavDetailmap::GetInstance()) detail->NavPosition();
    return true;
}
} // namespace

CPanelMapnav* CPanelMapnav::create() {
    auto* row = new (std::nothrow) CPanelMapnav;
    if (row) m_pInstance = row;
    return row;
}

CPanelMapnav::~CPanelMapnav() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CPanelMapnav::OnControlEventHandler(CEvent* event) {
    return RowEvent(event);
}

void CPanelMapnav::SetTraceTab(bool show) {
    this->ShowControl(CPanelMapnav::kNavigate, show);
}

CPanelMapnavMon* CPanelMapnavMon::create() {
    auto* row = new (std::nothrow) CPanelMapnavMon;
    if (row) m_pInstance = row;
    return row;
}

CPanelMapnavMon::~CPanelMapnavMon() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CPanelMapnavMon::OnControlEventHandler(CEvent* event) {
    return RowEvent(event);
}

void CPanelMapnavMon::SetTraceTab(bool show) {
    this->ShowControl(CPanelMapnav::kNavigate, show);
}

std::string CTabMapnavDetailmap::GetMoverIconPath(const PropMover* record) {
    std::string name;
    const int race = record ? record->race : 0;
    const int grade = record ? record->monsterRank : 0;
    // The mover record carries no armour kind: every monster takes the plain picture.
    const int armour = 0;
    if (race == 1 || race == 2) {
        name = race == 1 ? "slayer_" : "vampire_";
        name += grade == 5 ? "target_boss" : grade == 4 ? "target_mid_boss" : "target_monster";
    } else if (grade == 5 || grade == 4) {
        name = "target_boss";
    } else {
        name = armour == 2   ? "target_monster_metal"
               : armour == 3 ? "target_monster_fiber"
               : armour == 4 ? "target_monster_leather"
                             : "target_monster";
    }
    return MakePathWithDir(PrefixPath::gui, "main_ui/target_status/") + name + ".png";
}

// ---- Installed by the floor list.
void InstallWndMapnav() {
    CWallet::SetRefresh(CWallet::kViewMapnav, {EWalletBalance::kGold, EWalletBalance::kCash}, &RefreshMapCurrencies);
    INSTALL_FRAME_WINDOW(CWndMapnav, CWndMapnav::kFrameId);
    INSTALL_RTTI_CLASS(CTabMapnavDetailmap);
    INSTALL_RTTI_CLASS(CPanelMapnav);
    INSTALL_RTTI_CLASS(CPanelMapnavMon);
}
