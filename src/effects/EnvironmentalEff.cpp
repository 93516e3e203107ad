/*
 * Runs a zone's weather and day/night sight from one node reached through a shared instance
 * pointer. A weather kind goes through UpdateWeather, which removes the old particles, checks
 * option and zone, and lets StartWeather add the new particle node; that node's presence keeps the
 * splash spawner going. Each spawner step can put a CRainDropSprite beside the zone's objects,
 * where it follows the scroll by itself until its sprites are gone. The time of day takes a
 * separate path, from UpdateEnvTime through LoadEnvTimeSprite, which stores it, to
 * SetEnvTimeSprite, which only scales the overlay.
 */
#include "effects/EnvironmentalEff.h"

#include <cmath>
#include <new>

#include "core/PrefixPath.h"
#include "core/Random.h"
#include "core/ResourcePath.h"
#include "data/LocalText.h"
#include "platform/scene/actions.h"
#include "platform/scene/director.h"
#include "platform/scene/sprite.h"
#include "shell/ClientOption.h"
#include "shell/FRKParticleNode3D.h"
#include "shell/Resolution.h"
#include "shell/SystemNotice.h"
#include "ui/FactoryControl.h"
#include "world/Collision.h"
#include "world/Mover2D.h"
#include "world/Phasing.h"
#include "world/User2D.h"
#include "world/World.h"
#include "world/Zone2D.h"
#include "world/ZoneLayer2D.h"

using plat::scene::Vec2;

CEnvironmentalEff* CEnvironmentalEff::m_pInstance = nullptr;
CEnvironmentalEff* CEnvironmentalEffInstance = nullptr;

namespace {

// Zone phasing attributes this node reads.
constexpr unsigned kAttrNoEnvTime = 0x100;  // the zone ignores day and night: always normal sight
constexpr unsigned kAttrEnvOverlay = 0x800; // the overlay follows the time (else it shows normal sight)
constexpr unsigned kAttrNoWeather = 0x4000; // on the zone's phasing zone 0: no weather particles

const plat::core::Color3B kNoticeColour(255, 255, 128);

CZone2D* ActiveZone() {
    // The world's active zone comes first; the zone singleton serves only while the world has
    // none.
    if (CWorld::m_pInstance && CWorld::m_pInstance->GetActZone()) return CWorld::m_pInstance->GetActZone();
    return CZone2D::GetInstance();
}

bool ZoneHasAttr(const CZone2D* zone, unsigned attr) {
    return zone && zone->IsAttr(attr);
}
bool PhasingZone0HasAttr(CZone2D* zone, unsigned attr) {
    const CPhasingZone* first = zone ? zone->GetPhasingManager()->GetPhasingZone(0) : nullptr;
    return first && first->IsAttr(attr);
}

int EnvEffectOption() {
    CClientOption* options = CClientOption::m_pInstance;
    // Without an options object the value is 2, which lets weather and splashes run.
    return options ? options->m_nEnvEffect : 2;
}

bool ActivePlayerPosition(CVector3& position) {
    CUser2D* player = CUser2D::GetActiveUser();
    if (!player) return false;
    position = player->GetPosition();
    return true;
}

Vec2 FieldToClient(const CZone2D* zone, const CVector3& p) {
    if (!zone) return Vec2(p.x, p.z - p.y);
    const CVector2 client = zone->FieldToClient(p);
    return Vec2(client.x, client.y);
}

// One bit per 24-unit cell, rows as wide as the zone in cells.
bool ZoneCoverAt(const CZone2D* zone, int column, int row) {
    if (!zone) return false;
    // Cells lie row after row in one bit array: in a zone 100 cells wide, column 5 of row 2 is bit
    // 205. A column outside the width must be refused, as its index would land in a neighbouring
    // row.
    const int width = zone->GetFieldSize().cx / CZone2D::kTile;
    if (column < 0 || column >= width || row < 0) return false;
    return zone->GetCoverBits().GetAt(row * width + column);
}
bool ZoneBlockedAt(CZone2D* zone, const CVector3& p) {
    if (!zone) return false;
    const CPoint3 point(static_cast<int>(p.x), static_cast<int>(p.y), static_cast<int>(p.z));
    return zone->GetCollision()->IsCollision(point, static_cast<unsigned>(zone->GetCollisionType()), false);
}

void Notice(const std::string& text) {
    ShowSystemNotice(text, kNoticeColour, 6, plat::core::Color3B(0, 0, 0), true, 3.0f, false);
}

} // namespace

// ---- the environment node -----------------------------------------------------------------------------

CEnvironmentalEff* CEnvironmentalEff::create() {
    auto* node = new (std::nothrow) CEnvironmentalEff();
    if (!node || !node->init()) {
        if (node) node->release();
        // A failed creation leaves no instance at all, even if an earlier node was registered.
        ClearInstance();
        return nullptr;
    }
    node->autorelease();
    m_pInstance = node;
    CEnvironmentalEffInstance = node;
    return node;
}

void CEnvironmentalEff::ClearInstance() {
    m_pInstance = nullptr;
    CEnvironmentalEffInstance = nullptr;
}

CEnvironmentalEff::~CEnvironmentalEff() {
    // A newer node may already have taken over the pointers, so an old one clears them only while
    // they still name it.
    if (m_pInstance == this) ClearInstance();
}

bool CEnvironmentalEff::init() {
    if (!Node::init()) return false;
    m_bRaceNotice = true;
    m_pOverlay = CFactoryControl::MakeSprite(MakePathWithDir(PrefixPath::gui, "main_hud_sight.png"), Vec2(0, 0),
                                             Vec2(0.5f, 0.5f));
    if (m_pOverlay) {
        addChild(m_pOverlay, kOverlayZOrder);
        m_pOverlay->setAnchorPoint(Vec2(0.5f, 0.5f));
        m_pOverlay->setPosition(Vec2(static_cast<float>(RES_UI.width / 2), static_cast<float>(RES_UI.height / 2)));
    }
    // Starting at normal sight stores the time and widens the overlay without a notice, which
    // needs the weak time.
    LoadEnvTimeSprite(ENV_TIME_NORMAL);
    return true;
}

void CEnvironmentalEff::UpdateWeather(int kind) {
    // Stored before the checks below, so that a kind the option or zone holds back now can still
    // be applied by a later UpdateWeather().
    m_nWeather = kind;
    RemoveWeather();
    CZone2D* zone = ActiveZone();
    const int zoneId = zone ? zone->GetZoneId() : 0;
    SetVisibleEnvTimeSprite(zoneId != 50 && zoneId != 70);
    // Shows normal sight without touching m_eEnvTime, so the stored time is there again for a zone
    // whose overlay follows it.
    SetEnvTimeSprite(ZoneHasAttr(zone, kAttrEnvOverlay) ? m_eEnvTime : ENV_TIME_NORMAL);
    // Comes after RemoveWeather, so the old particles go even when no new weather may start.
    if (EnvEffectOption() <= 1 || PhasingZone0HasAttr(zone, kAttrNoWeather)) return;
    StartWeather(kind);
}

void CEnvironmentalEff::UpdateWeather() {
    if (m_nWeather == WEATHER_NONE) return;
    UpdateWeather(m_nWeather);
}

void CEnvironmentalEff::RemoveWeather() {
    removeChildByTag(kTagWeather, true);
}

void CEnvironmentalEff::CreateRain() {
    const int kind = m_bRainNext ? WEATHER_RAIN : WEATHER_SNOW;
    m_bRainNext = !m_bRainNext;
    m_nWeather = kind;
    RemoveWeather();
    // Goes straight to StartWeather and so past the option and zone checks of UpdateWeather. The
    // splash spawner still tests the option, so at 1 or lower only the particles appear.
    StartWeather(kind);
}

void CEnvironmentalEff::StartWeather(int kind) {
    // Any kind other than rain and snow, WEATHER_NONE included, has no particle file and starts
    // nothing.
    const char* file = kind == WEATHER_RAIN   ? "_particle/c_bg_rain_.psb"
                       : kind == WEATHER_SNOW ? "_particle/c_bg_snow_.psb"
                                              : nullptr;
    if (!file) return;
    FRKParticleNode3D* weather = CFactoryControl::MakeForkParticle(MakePathWithDir(PrefixPath::gui, file), 1.0f);
    if (!weather) return; // no particles, and no splashes either
    float frameWidth = static_cast<float>(RES_UI.width), frameHeight = static_cast<float>(RES_UI.height);
    if (plat::scene::GLView* view = plat::scene::Director::getInstance()->getOpenGLView())
        frameWidth = view->getFrameSize().width, frameHeight = view->getFrameSize().height;
    // Stretches the effect from the UI width to the real frame width: a frame of 1600 over a UI
    // width of 800 gives scale 2.
    if (RES_UI.width > 0) weather->setScale(frameWidth / static_cast<float>(RES_UI.width));
    weather->setPosition3D(plat::scene::Vec3(0, frameHeight, 0));
    addChild(weather, 10, kTagWeather);
    UpdateMakeRainDrop(this);
}

void CEnvironmentalEff::UpdateMakeRainDrop(plat::scene::Node*) {
    // This is how the spawner ends: RemoveWeather does not stop the pending wait, but the next
    // step finds no weather node and schedules nothing more.
    if (!getChildByTag(kTagWeather) || (m_nWeather != WEATHER_RAIN && m_nWeather != WEATHER_SNOW) ||
        EnvEffectOption() <= 1)
        return;
    CVector3 position;
    CZoneLayer2D* layer = CZoneLayer2D::GetInstance();
    // The splashes go into the node that holds the objects' node, below the objects and above the
    // ground (the zone's root node draws its children before the ground, which would cover them).
    if (CUser2D::GetActiveUser() && layer && layer->GetObjLayer() && ActivePlayerPosition(position)) {
        if (CRainDropSprite* drops = CRainDropSprite::create()) {
            drops->InitInfo(position, ActiveZone(), m_nWeather);
            layer->GetObjLayer()->addChild(drops, -100);
        }
    }
    // A new weather may call this while an older wait is pending; dropping that wait keeps a
    // single spawner chain, so the splash rate does not double.
    stopActionByTag(kTagSplashSpawner);
    plat::scene::Action* wait = plat::scene::Sequence::create(
        plat::scene::DelayTime::create(m_nWeather == WEATHER_RAIN ? 0.3f : 0.7f),
        plat::scene::CallFuncN::create([this](plat::scene::Node* node) { UpdateMakeRainDrop(node); }), nullptr);
    wait->setTag(kTagSplashSpawner);
    runAction(wait);
}

void CEnvironmentalEff::UpdateEnvTime(int time) {
    // Compares with the time in force, not the last one sent. In a zone that ignores the time,
    // normal stays in force, so each weak time sent gets past this test and is loaded as normal
    // again.
    if (time == m_eEnvTime) return;
    LoadEnvTimeSprite(ZoneHasAttr(ActiveZone(), kAttrNoEnvTime) ? ENV_TIME_NORMAL : time);
}

void CEnvironmentalEff::LoadEnvTimeSprite(int time) {
    m_eEnvTime = time;
    if (m_pOverlay) m_pOverlay->stopAllActionsByTag(kTagOverlayScale);
    CMover2D* player = CMover2D::GetActiveMover();
    // The weak time means night for race 1 and day for the others, hence the two texts.
    if (m_bRaceNotice && time == ENV_TIME_WEAK && player)
        Notice(player->GetRace() == 1 ? LocalText("밤이 되어 슬레이어의 능력이 약화 됩니다.")
                                      : LocalText("해가 떠올라 뱀파이어의 능력이 약화 됩니다."));
    // A notice held back by SetRavenpotion is held back for one load only, whatever time that load
    // brings.
    m_bRaceNotice = true;
    SetEnvTimeSprite(m_eEnvTime);
}

void CEnvironmentalEff::SetEnvTimeSprite(int time) {
    if (!m_pOverlay) return;
    // An unfinished scale would pull against the new one. The new scale starts from the size
    // reached so far, so a change halfway does not jump.
    m_pOverlay->stopAllActionsByTag(kTagOverlayScale);
    plat::scene::Action* scale = plat::scene::ScaleTo::create(3.0f, time == ENV_TIME_NORMAL ? 1.9f : 1.1f);
    scale->setTag(kTagOverlayScale);
    m_pOverlay->runAction(scale);
}

void CEnvironmentalEff::SetRavenpotion() {
    Notice(LocalText("레이븐 포션의 효과가 사라져 포그비전의 영향을 다시 받게 됩니다."));
    m_bRaceNotice = false;
}

void CEnvironmentalEff::SetVisibleEnvTimeSprite(bool visible) {
    if (m_pOverlay) m_pOverlay->setVisible(visible);
}

void CEnvironmentalEff::calcRefEnvTimeSprite(plat::scene::Node*, int delta) {
    // The count starts at 1 and each glowing effect lowers it by one while it lives: three of them
    // make -2, and it is back at 1 once they are destroyed.
    m_nRefEnvTimeSprite += delta;
}

// ---- splashes -----------------------------------------------------------------------------------------

CRainDropSprite* CRainDropSprite::create() {
    auto* node = new (std::nothrow) CRainDropSprite();
    if (!node || !node->init()) {
        if (node) node->release();
        return nullptr;
    }
    node->autorelease();
    node->schedule(&CRainDropSprite::UpdateNodeSprite);
    return node;
}

CRainDropSprite::~CRainDropSprite() {
    unscheduleAllCallbacks();
}

void CRainDropSprite::InitInfo(const CVector3& position, CZone2D* zone, int kind) {
    using namespace plat::scene;
    m_vPos = position;
    m_pZone = zone;
    for (int attempt = 0; attempt < 4; ++attempt) {
        const int dx = CRandom::RandomRange(-550, 550);
        const int dz = CRandom::RandomRange(-300, 300);
        // Whole-number coordinates are used for the cover and collision tests; the offsets dx and
        // dz are kept for placing the sprite.
        const CVector3 point{std::trunc(position.x + static_cast<float>(dx)), std::trunc(position.y),
                             std::trunc(position.z + static_cast<float>(dz))};
        // A skipped point uses up its attempt and is not drawn again, so under cover fewer than
        // four sprites appear, or none.
        if (IsCover(point) || ZoneBlockedAt(zone, point)) continue;
        Sprite* splash = nullptr;
        if (kind == CEnvironmentalEff::WEATHER_RAIN) {
            splash = CFactoryControl::MakeSprite(MakePathWithDir("model/eff", "c_bg_raindrop.png"), Vec2(0, 0),
                                                 Vec2(0.5f, 0.5f));
            if (!splash) continue;
            splash->setScale(static_cast<float>(CRandom::RandomRange(20, 35)) / 100);
            const float d = static_cast<float>(CRandom::RandomRange(40, 70)) / 100;
            const float grown = static_cast<float>(CRandom::RandomRange(50, 80)) / 100;
            // Fading and growing run side by side for the same 0.4 to 0.7 seconds, and the sprite
            // removes itself when the growth ends.
            splash->runAction(Spawn::create(FadeTo::create(d, 50),
                                            Sequence::create(ScaleTo::create(d, grown), RemoveSelf::create(), nullptr),
                                            nullptr));
        } else {
            splash = CFactoryControl::MakeSprite(MakePathWithDir("model/eff", "c_bg_snow.png"), Vec2(0, 0),
                                                 Vec2(0.5f, 0.5f));
            if (!splash) continue;
            splash->setScale(static_cast<float>(CRandom::RandomRange(20, 50)) / 100);
            splash->setOpacity(0);
            const float e = static_cast<float>(CRandom::RandomRange(100, 150)) / 100;
            // The two fades add up to e: with e at 1.2, the flake appears within 0.2 seconds,
            // fades for 1.0 and is removed.
            splash->runAction(Sequence::create(FadeTo::create(0.2f, 180), FadeTo::create(e - 0.2f, 10),
                                               RemoveSelf::create(), nullptr));
        }
        // Field z grows down the screen while node y grows upward, hence the minus sign. The
        // offset is relative to this node, which itself stands at the centre position.
        splash->setPosition(Vec2(static_cast<float>(dx), static_cast<float>(-dz)));
        addChild(splash);
    }
    // Places the group at once, so that it does not show at the origin before the first scheduled
    // update.
    UpdateNodeSprite(0);
}

bool CRainDropSprite::IsCover(const CVector3& point) const {
    if (!m_pZone) return false;
    // The 24 x 24 square centred on the point, in 24-unit cells: left and top cut down, right and
    // bottom raised to the next cell, at least one cell each way.
    const int left = static_cast<int>(point.x) - 12, top = static_cast<int>(point.z) - 12;
    const int right = left + 24, bottom = top + 24;
    auto down = [](int v) { return v / 24; };
    auto up = [](int v) { return v % 24 == 0 ? v / 24 : v / 24 + 1; };
    const int x0 = down(left), z0 = down(top);
    // A point at x 100 spans 88 to 112 and touches cells 3 and 4; one at 108 spans 96 to 120 and
    // touches cell 4 alone. The end cell is exclusive.
    const int x1 = std::max(up(right), x0 + 1), z1 = std::max(up(bottom), z0 + 1);
    for (int z = z0; z < z1; ++z)
        for (int x = x0; x < x1; ++x)
            if (ZoneCoverAt(m_pZone, x, z)) return true;
    return false;
}

void CRainDropSprite::UpdateNodeSprite(float) {
    // Each sprite removes itself when its actions end, so an empty group has nothing left to show.
    if (getChildrenCount() == 0) {
        removeFromParentAndCleanup(true);
        return;
    }
    // Worked out afresh on every update, because the client position of a fixed field point
    // changes as the zone scrolls.
    const Vec2 client = FieldToClient(m_pZone, m_vPos);
    setPosition(Vec2(client.x, static_cast<float>(RES_ZONE.height) - client.y));
}
