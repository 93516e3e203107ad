#include "effects/HitEffect.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <typeinfo>

#include "core/AppTimer.h"
#include "core/LogText.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "core/Singleton.h"
#include "platform/scene/gl_program_cache.h"
#include "platform/scene/sprite.h"
#include "render/AniSpritePack.h"
#include "render/NodeSetters.h"
#include "render/ShaderSprite.h"
#include "resource/SprPack.h"
#include "shell/ClientOption.h"
#include "shell/Resolution.h"
#include "ui/FactoryControl.h"
#include "ui/FrameLayer.h"
#include "world/Mover2D.h"
#include "world/User2D.h"
#include "world/World.h"
#include "world/Zone2D.h"
#include "world/ZoneLayer2D.h"

CSprPack* CHitEffect::m_hitEffectSprPack = nullptr;
CHitEffect* CHitEffect::m_pInstance = nullptr;

namespace {

constexpr float kPi = 3.14159265358979f;
// The enhance window's strengthening tab (enhance/TabEnhanceStrengthen.h), found by its frame id.
constexpr int kStrengthenTabFrame = 1355;
// The pack was looked for and is missing: not looked for again until the next clear.
bool g_packMissing = false;
// An image index past the pack was refused: logged once per pack.
bool g_badIndexLogged = false;
// The process-wide alternation of GetMyUpPosX and the last index GetMyDownPosX drew.
int g_upPosX = 0;
int g_downPosXIndex = -1;

bool IsPlayerSide(uint32_t color) {
    return color == CHitEffect::HITCOLOR_RED || color == CHitEffect::HITCOLOR_BLUE;
}

// The value as the numbers print it: currencies run past 2^31, so the digits are those of the unsigned
// value (a signed print would give a '-' and a wrong image).
std::string PrintValue(uint32_t value) {
    char text[16];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

// Asks for the memory of bytes [from, to) of an object about to be read and written (a hint: nothing is
// read, and a wrong guess costs only time).
void Prefetch(const void* object, size_t from, size_t to) {
    const char* bytes = static_cast<const char*>(object);
    for (size_t at = from; at < to; at += 64) __builtin_prefetch(bytes + at, 1);
}

// What a number's node and digits are given on a take-over: the node's own fields and the sprite's
// texture, rectangle and blend at the front of a sprite (its quad, which stays, behind them), and a
// digit's program and colour state at its back.
constexpr size_t kSpriteFront = 320;
constexpr size_t kDigitBack = 192;

void PrefetchNode(const void* node) {
    Prefetch(node, 0, kSpriteFront);
}

// What a number's first frame reads and sets of its node lies in the node's first two lines, from its
// class and flags to its scale, which follows its anchor.
void PrefetchShown(const plat::scene::Node* node) {
    __builtin_prefetch(node, 1);
    __builtin_prefetch(reinterpret_cast<const char*>(&node->getAnchorPoint() + 2) - 1, 1);
}

void PrefetchDigit(const void* digit) {
    Prefetch(digit, 0, kSpriteFront);
    Prefetch(digit, sizeof(CShaderSpriteColor) - kDigitBack, sizeof(CShaderSpriteColor));
}

// Whether the three are zero (of either sign), in one test: a float is zero when its bits other than
// the sign are.
bool AllZero(float a, float b, float c) {
    return (std::bit_cast<uint32_t>(a) | std::bit_cast<uint32_t>(b) | std::bit_cast<uint32_t>(c)) << 1 == 0;
}

// An element that waits for, or holds, one of the three lines.
bool OnALine(const HitElem* e) {
    return e->m_gain || e->m_abilityQueued || e->m_queued;
}

} // namespace

IMPLEMENT_SINGLETON(CHitEffect)

CHitEffect::CHitEffect() = default;

CHitEffect::~CHitEffect() {
    Clear();
    if (m_hitEffectSprPack) m_hitEffectSprPack->release();
    m_hitEffectSprPack = nullptr;
    g_packMissing = false;
    g_badIndexLogged = false;
    g_upPosX = 0;
    g_downPosXIndex = -1;
}

// ---- requests ----------------------------------------------------------------------------------------

void CHitEffect::AddCoin(const CVector3& pos, uint32_t value, uint32_t color) {
    Add(pos, COIN, value, true, 0, color, false, false, 0, false);
}

void CHitEffect::AddBadge(const CVector3& pos, uint32_t value, uint32_t color) {
    Add(pos, BADGE, value, true, 0, color, false, false, 0, false);
}

void CHitEffect::AddSoul(const CVector3& pos, uint32_t value, uint32_t color) {
    Add(pos, SOUL, value, true, 0, color, false, false, 0, false);
}

void CHitEffect::AddSapphire(const CVector3& pos, uint32_t value, uint32_t color) {
    Add(pos, SAPPHIRE, value, true, 0, color, false, false, 0, false);
}

void CHitEffect::AddPetPoint(const CVector3& pos, uint32_t value, uint32_t color) {
    Add(pos, PETPOINT, value, true, 0, color, false, false, 0, false);
}

void CHitEffect::AddMiss(const CVector3& pos, bool onOther, uint32_t color, bool queued, bool) {
    Add(pos, MISS, 0, onOther, 0, color, false, queued, 0, false);
}

void CHitEffect::AddHit(const CVector3& pos, uint32_t value, bool onOther, uint32_t flags, uint32_t color, bool queued,
                        int subValue, bool onZoneLayer) {
    if (static_cast<int32_t>(value) < 1) return;
    Add(pos, HIT, value, onOther, flags, color, false, queued, subValue, onZoneLayer);
}

void CHitEffect::AddCrystalDamage(const CVector3& pos, uint32_t value, bool onOther, uint32_t flags, uint32_t color,
                                  bool, int, bool) {
    Add(pos, DAMAGE_CRYSTAL, value, onOther, flags, color, false, false, 0, false);
}

HitElem* CHitEffect::TakeFreeElem() {
    if (!m_freeHeap.empty()) {
        std::pop_heap(m_freeHeap.begin(), m_freeHeap.end(), std::greater<int>());
        const int index = m_freeHeap.back();
        m_freeHeap.pop_back();
        return m_elems[static_cast<size_t>(index)];
    }
    if (static_cast<int>(m_elems.size()) >= kMaxElems) {
        if (!m_bFullLogged)
            CLogText::LogMobile(plat::core::kWarn,
                                "hit effect: %d numbers alive at once; further numbers are not shown", kMaxElems);
        m_bFullLogged = true;
        return nullptr;
    }
    // Elements come in blocks, so that the per-frame walk reads them from neighbouring memory.
    const size_t index = m_elems.size();
    if (index % kBlockElems == 0) m_blocks.push_back(std::make_unique<HitElem[]>(kBlockElems));
    HitElem* elem = &m_blocks.back()[index % kBlockElems];
    *elem = HitElem();
    elem->m_index = static_cast<int>(index);
    m_elems.push_back(elem);
    return elem;
}

CVector3 CHitEffect::ToZoneLayer(const CVector3& pos) {
    CWorld* world = CWorld::GetInstance();
    CZone2D* zone = world ? world->GetActZone() : nullptr;
    const CVector2 client = zone ? zone->FieldToClient(pos) : CVector2(pos.x, pos.z - pos.y);
    return CVector3(client.x, static_cast<float>(RES_ZONE.height) - client.y, 0);
}

void CHitEffect::Add(const CVector3& pos, int type, uint32_t value, bool onOther, uint32_t flags, uint32_t color,
                     bool abilityQueued, bool queued, int subValue, bool onZoneLayer) {
    if (CClientOption* options = CClientOption::GetInstance(); options && !options->m_bVisibleDamage) return;
    if (m_nMadeThisFrame >= kMaxMadePerFrame) {
        ++m_nDroppedThisFrame;
        return;
    }
    HitElem* elem = TakeFreeElem();
    if (!elem) return;
    m_bFullLogged = false;
    ++m_nMadeThisFrame;

    elem->m_text = PrintValue(value);
    elem->m_use = true;
    elem->m_type = type;
    elem->m_value = value;
    elem->m_startTime = AppTimer::GetAppTime();
    elem->m_abilityQueued = abilityQueued;
    elem->m_queued = queued;
    elem->m_abilityReleased = elem->m_queuedReleased = elem->m_gainReleased = false;
    elem->m_step = 1;
    elem->m_offsetY = 0;
    elem->m_alpha = 1;
    elem->m_onOther = onOther;
    elem->m_flags = flags;
    elem->m_color = color;
    elem->m_subValue = subValue;
    elem->m_gain = elem->m_down = false;
    elem->m_offsetX = elem->m_moveX = elem->m_limitX = 0;
    elem->m_fadeSpeed = 1;
    elem->m_angle = 0;
    elem->m_limitY = -60;
    elem->m_plainDigits = false;
    elem->m_move = elem->m_moveKind = 0;

    CVector3 at = ToZoneLayer(pos);
    PlaceByKind(elem, at, static_cast<int>(lrand48()));
    elem->m_pos = at;

    elem->m_gainReleased = false;
    if (elem->m_gain)
        elem->m_limitY = 120;
    else if (queued)
        elem->m_limitY = 100;
    if (OnALine(elem)) ++m_nOnLines;

    MakeNode(elem);
    if (plat::scene::Node* node = elem->m_node) {
        node->setVisible(false);
        const double rate = g_zoneResolution.GetScaleRate();
        node->setScale(rate > 0 ? static_cast<float>(rate) : 1.0f);
    }
    if (onZoneLayer) {
        CZoneLayer2D* layer = CZoneLayer2D::GetInstance();
        if (elem->m_node && layer)
            layer->addChild(elem->m_node, 100);
        else
            EraseDamageMsg(elem);
        PrefetchNextSpare();
        return;
    }
    if (!AddLayer(elem->m_node)) EraseDamageMsg(elem);
    PrefetchNextSpare();
}

void CHitEffect::PlaceByKind(HitElem* elem, CVector3& pos, int r) {
    auto falling = [&](int fadeSpeed) {
        elem->m_down = true;
        pos.y -= 40;
        elem->m_limitY = -100;
        elem->m_step = 4;
        elem->m_fadeSpeed = fadeSpeed;
    };
    auto rising = [&](int height, int limit) {
        pos.x += static_cast<float>(r % 50 - 50);
        pos.y += static_cast<float>(r % 20 + height);
        elem->m_limitY = limit;
    };
    switch (elem->m_type) {
    case MISS:
        if (elem->m_onOther)
            falling(1);
        else
            rising(145, 60);
        break;
    case CRITICAL:
        if (elem->m_onOther)
            falling(3);
        else
            rising(180, 10);
        break;
    case HIT:
        if (!elem->m_onOther)
            falling(3);
        else
            rising(180, 10);
        break;
    case EXP:
    case COIN:
    case BADGE:
    case SAPPHIRE: elem->m_gain = true; break;
    case RECOVERY:
        pos.y += 80;
        elem->m_fadeSpeed = 2;
        elem->m_angle = kPi / 2;
        elem->m_step = -60;
        if (GetMyUpPosX() == 0) {
            pos.x += 80;
            elem->m_moveX = -70;
        } else {
            pos.x -= 80;
            elem->m_moveX = 70;
        }
        break;
    case ABILITY:
    case DEBUFF_BLOOD_DRAIN:
        pos.x += 120;
        pos.y += 120;
        elem->m_limitY = 50;
        break;
    case DAMAGE_CRYSTAL:
        pos.y += 120;
        elem->m_limitY = 10;
        break;
    case DEBUFF_ANTIMOVE:
    case DEBUFF_STUN:
        if (elem->m_onOther) {
            pos.x -= 32;
            pos.y += 132;
        } else {
            elem->m_down = true;
            pos.x -= 120;
            pos.y -= 10;
        }
        elem->m_limitY = -30;
        break;
    default:
        pos.y += 64;
        elem->m_limitY = 60;
        break;
    }
}

// ---- per frame ---------------------------------------------------------------------------------------

int CHitEffect::LiveCount() const {
    return static_cast<int>(std::count_if(m_elems.begin(), m_elems.end(), [](const HitElem* e) { return e->m_use; }));
}

// The node of a number of the usual kinds is exactly a plain sprite (TakeDirect looked): its setters are
// called as that class's own, without asking the node for them. kCan: the kShow* bits `show` may hold
// for the kind.
template <uint8_t kCan> inline void CHitEffect::ShowSprite(HitElem* e, uint8_t show) {
    show &= kCan;
    if (!show) return;
    auto* node = static_cast<plat::scene::Sprite*>(e->m_node);
    if (show & kShowVisible) node->plat::scene::Sprite::setVisible(e->m_shownVisible);
    if (show & kShowAnchorTop) node->plat::scene::Sprite::setAnchorPoint(plat::core::Vec2(0, 1));
    if (show & kShowPosition) node->plat::scene::Sprite::setPosition(plat::core::Vec2(e->m_shownX, e->m_shownY));
    if (show & kShowScale) node->plat::scene::Sprite::setScale(e->m_shownScale);
    if (show & kShowOpacity) node->plat::scene::Sprite::setOpacity(e->m_shownOpacity);
    if (show & kShowPlainDigits) m_plainingNodes.push_back(e);
}

// kKnown: 0 for a number whose motion bits are read from m_move; else those bits, for a number past its
// first direct frame, whose node already shows what stays fixed for its kind (see TakeDirect): the
// anchor, x and opacity of a rising number on a monster's side, the x, scale and visibility of a
// falling number on the player's side. The arithmetic is the same either way.
// With kFirstFrame in kKnown, only the bits are known: the node's values are compared as for 0.
template <uint8_t kKnown>
[[gnu::always_inline]] inline uint8_t CHitEffect::MoveDamageNumber(HitElem* e, float dt, double now) {
    constexpr uint8_t kBits = kKnown & ~kFirstFrame;
    constexpr bool kShownKnown = kBits && !(kKnown & kFirstFrame);
    const unsigned move = kBits ? kBits : e->m_move;
    constexpr bool kKnownRise = kShownKnown && !(kBits & HitElem::kMoveDown) && !(kBits & HitElem::kMovePlayerSide);
    constexpr bool kKnownFall = kShownKnown && (kBits & HitElem::kMoveDown) && (kBits & HitElem::kMovePlayerSide);
    const double t = now - e->m_startTime;
    float alpha = e->m_alpha;
    float offsetY = e->m_offsetY;

    // The motion (RenderEffect). Such a number waits for no line, so its rise releases none; it moves
    // no sideways, so its x stays its anchor's.
    const float limit = static_cast<float>(e->m_limitY);
    if (move & HitElem::kMoveDown) {
        if (offsetY < limit / 2) alpha = std::max(0.0f, alpha - static_cast<float>(e->m_moveFade) * dt);
        offsetY = std::max(limit, offsetY - e->m_step);
    } else if (offsetY < limit) {
        // The speed of the rise, as the frame's loop gives it.
        int speed = move & HitElem::kMoveSpeed22 ? 22 : 30;
        if (move & HitElem::kMoveHit) speed = t < 0.23 ? 0 : 50;
        if (move & HitElem::kMoveCritical) speed = static_cast<int>(speed * 0.75);
        offsetY = static_cast<float>(SumSequenceNum(static_cast<int>(e->m_step)));
        e->m_step += static_cast<float>(speed) * dt;
        offsetY = std::min(offsetY, limit);
    } else {
        alpha = std::max(0.0f, alpha - dt);
        if (move & HitElem::kMoveReleased) offsetY += 1;
    }
    e->m_offsetY = offsetY;
    const float x = static_cast<float>(static_cast<int>(e->m_pos.x));
    const int y = static_cast<int>(e->m_pos.y + offsetY);

    // What the node is to show (UpdateElem, then ActionBottomToRise on a monster's side).
    uint8_t pending = 0;
    bool visible = true;
    float py = 0.0f;
    float scale = e->m_shownScale;
    uint8_t opacity = static_cast<uint8_t>(alpha * 255);
    if (move & HitElem::kMovePlayerSide) {
        py = static_cast<float>(y);
        scale = 0.75f;
    } else {
        if (!kKnownRise && !e->m_shownAnchorTop) {
            e->m_shownAnchorTop = true;
            pending |= kShowAnchorTop;
        }
        if (t > 0.15) {
            py = static_cast<float>(y) + 10.5f - e->m_shownHeight / 2;
            if (t < 0.65) {
                alpha = std::max(0.0f, alpha - 0.03f);
                if (!e->m_plainDigits) {
                    e->m_plainDigits = true;
                    pending |= kShowPlainDigits;
                }
            }
        } else {
            py = static_cast<float>(y);
        }
        // The pop: from the start scale to the pop scale, down to the rest scale.
        const float s = scale;
        if (s == 0.75f)
            scale = 2.0f;
        else if (t < 0.1)
            scale = 1.8f;
        else if (s <= 1.8f && t < 0.15) {
            if (s > 1.0f) scale = std::max(1.0f, s - 0.9f);
        } else if (t >= 0.2 && s != 1.0f)
            scale = 1.0f;
        if (t >= ((move & HitElem::kMoveCritical) ? 1.5f : 0.834f)) {
            alpha = 0;
            visible = false;
        }
    }
    e->m_alpha = alpha;
    if (!(move & HitElem::kMoveDown)) opacity = 255;

    // Only what changed is marked for the node.
    if (!kKnownFall && visible != e->m_shownVisible) {
        e->m_shownVisible = visible;
        pending |= kShowVisible;
    }
    if (kShownKnown ? py != e->m_shownY : x != e->m_shownX || py != e->m_shownY) {
        e->m_shownX = x, e->m_shownY = py;
        pending |= kShowPosition;
    }
    if (!kKnownFall && scale != e->m_shownScale) {
        e->m_shownScale = scale;
        pending |= kShowScale;
    }
    if (!kKnownRise && opacity != e->m_shownOpacity) {
        e->m_shownOpacity = opacity;
        pending |= kShowOpacity;
    }
    // A rising number that has reached its height and its rest scale keeps its place and scale from
    // here on: only its fade, the end of its flash and its end are left.
    if (kKnownRise && !(offsetY < limit) && t >= 0.2 && scale == 1.0f && visible) e->m_moveKind += 2;
    if constexpr (kKnownFall) ShowSprite<kShowPosition | kShowOpacity>(e, pending);
    if constexpr (kKnownRise) ShowSprite<kShowVisible | kShowPosition | kShowScale | kShowPlainDigits>(e, pending);
    return pending;
}

template <uint8_t kKnown> [[gnu::noinline]] void CHitEffect::MoveKnownNumber(HitElem* e, float dt, double now) {
    MoveDamageNumber<kKnown>(e, dt, now);
}

// A rising number at rest (see above): its offset stays (it is at its limit and releases no line),
// so its place does; its scale stays 1 while its time is past 0.2. What MoveDamageNumber would do to it
// is left: the fade, the end of the flash and the end.
template <bool kCritical> inline void CHitEffect::MoveRestingNumber(HitElem* e, float dt, double now) {
    const double t = now - e->m_startTime;
    if (!(t >= 0.2)) {
        // The clock went back: the general rules of the rise again.
        e->m_moveKind -= 2;
        MoveDamageNumber<kCritical ? kRiseCritical : kRise>(e, dt, now);
        return;
    }
    uint8_t pending = 0;
    float alpha = std::max(0.0f, e->m_alpha - dt);
    if (t < 0.65) {
        alpha = std::max(0.0f, alpha - 0.03f);
        if (!e->m_plainDigits) {
            e->m_plainDigits = true;
            pending |= kShowPlainDigits;
        }
    }
    if (t >= (kCritical ? 1.5f : 0.834f)) {
        alpha = 0;
        e->m_shownVisible = false;
        pending |= kShowVisible;
    }
    e->m_alpha = alpha;
    ShowSprite<kShowVisible | kShowPlainDigits>(e, pending);
}

// A falling number on the player's side past its first frame (see above): its x, scale and
// visibility stay, so only its fall, fade, place and opacity are worked out.
[[gnu::always_inline]] inline void CHitEffect::MoveFallingNumber(HitElem* e, float dt) {
    float alpha = e->m_alpha;
    float offsetY = e->m_offsetY;
    const float limit = static_cast<float>(e->m_limitY);
    if (offsetY < limit / 2) alpha = std::max(0.0f, alpha - static_cast<float>(e->m_moveFade) * dt);
    offsetY = std::max(limit, offsetY - e->m_step);
    e->m_offsetY = offsetY;
    e->m_alpha = alpha;
    const float py = static_cast<float>(static_cast<int>(e->m_pos.y + offsetY));
    const uint8_t opacity = static_cast<uint8_t>(alpha * 255);
    uint8_t show = 0;
    if (py != e->m_shownY) {
        e->m_shownY = py;
        show = kShowPosition;
    }
    if (opacity != e->m_shownOpacity) {
        e->m_shownOpacity = opacity;
        show |= kShowOpacity;
    }
    ShowSprite<kShowPosition | kShowOpacity>(e, show);
}

// A rising number on a monster's side that is shown (see above), in the two stretches of its life where
// most of the rule leaves it as it is. Until 0.15 s it pops: it waits for its rise and shows its
// flashing digits, so only its scale and place are worked out. From then until 0.65 s, at scale 1,
// only its rise, place, fade and the end of its flash are. Anything else takes the whole rule.
template <bool kCritical>
[[gnu::always_inline]] inline void CHitEffect::MoveRisingNumber(HitElem* e, float dt, double now) {
    const double t = now - e->m_startTime;
    const bool popping = t <= 0.15;
    if (!e->m_shownVisible || !(popping || (t > 0.15 && t < 0.65 && e->m_shownScale == 1.0f))) {
        MoveKnownNumber<kCritical ? kRiseCritical : kRise>(e, dt, now);
        return;
    }
    float alpha = e->m_alpha;
    float offsetY = e->m_offsetY;
    const float limit = static_cast<float>(e->m_limitY);
    if (offsetY < limit) {
        int speed = t < 0.23 ? 0 : 50;
        if (kCritical) speed = static_cast<int>(speed * 0.75);
        offsetY = static_cast<float>(SumSequenceNum(static_cast<int>(e->m_step)));
        e->m_step += static_cast<float>(speed) * dt;
        offsetY = std::min(offsetY, limit);
    } else {
        alpha = std::max(0.0f, alpha - dt);
    }
    e->m_offsetY = offsetY;
    // Its x was set in its first frame and stays its anchor's.
    const int y = static_cast<int>(e->m_pos.y + offsetY);
    uint8_t show = 0;
    float py = 0.0f;
    if (popping) {
        e->m_alpha = alpha;
        py = static_cast<float>(y);
        const float s = e->m_shownScale;
        float scale = s;
        if (s == 0.75f)
            scale = 2.0f;
        else if (t < 0.1)
            scale = 1.8f;
        else if (s <= 1.8f && t < 0.15 && s > 1.0f)
            scale = std::max(1.0f, s - 0.9f);
        if (scale != s) {
            e->m_shownScale = scale;
            show = kShowScale;
        }
    } else {
        e->m_alpha = std::max(0.0f, alpha - 0.03f);
        if (!e->m_plainDigits) {
            e->m_plainDigits = true;
            show = kShowPlainDigits;
        }
        py = static_cast<float>(y) + 10.5f - e->m_shownHeight / 2;
        if (!(offsetY < limit) && t >= 0.2) e->m_moveKind += 2;
    }
    if (py != e->m_shownY) {
        e->m_shownY = py;
        show |= kShowPosition;
    }
    ShowSprite<kShowPosition | kShowScale | kShowPlainDigits>(e, show);
}

void CHitEffect::OnUpdate(float dt, CMover2D* activeUser) {
    if (m_nDroppedThisFrame > 0)
        CLogText::LogMobile(plat::core::kWarn, "hit effect: %d numbers past the %d one frame may make were dropped",
                            m_nDroppedThisFrame, kMaxMadePerFrame);
    m_nMadeThisFrame = m_nDroppedThisFrame = 0;
    if (!activeUser || m_elems.empty() || !activeUser->GetZone()) return;

    // The first candidate of each line in one walk; the gain line is chosen first, the ability line
    // only while both are still free, the queued line while it is free.
    // Without an element on a line the walk would find no candidate: it is skipped.
    const bool gainAndAbilityFree = m_gainSlot == -1 && m_abilitySlot == -1;
    if (m_nOnLines > 0 && (gainAndAbilityFree || m_queuedSlot == -1)) {
        int gain = -1, ability = -1, queued = -1;
        for (const HitElem* e : m_elems) {
            if (!e->m_use || !(e->m_alpha > 0)) continue;
            const int type = e->m_type;
            if (gain == -1 && e->m_gain && (type == EXP || type == COIN || type == BADGE || type == SAPPHIRE))
                gain = e->m_index;
            if (ability == -1 && e->m_abilityQueued && type == ABILITY) ability = e->m_index;
            if (queued == -1 && !e->m_abilityQueued && type != ABILITY && e->m_queued) queued = e->m_index;
        }
        if (gainAndAbilityFree) {
            m_gainSlot = gain;
            if (m_gainSlot == -1) m_abilitySlot = ability;
        }
        if (m_queuedSlot == -1) m_queuedSlot = queued;
    }

    const double now = AppTimer::GetAppTime();
    m_dFrameTime = now;
    const bool direct = !OverridesElemUpdate();
    // The walk goes over the blocks in place, in the order of m_elems, which is the elements' order in
    // memory.
    const size_t count = m_elems.size();
    for (size_t from = 0; from < count; from += kBlockElems) {
        HitElem* const first = m_blocks[from / kBlockElems].get();
        HitElem* const end = first + std::min(kBlockElems, count - from);
        for (HitElem* e = first; e != end; ++e) {
            // The usual kinds (live, moving directly) set their node at once.
            if (const uint8_t kind = e->m_moveKind) {
                // Faded out (+0 or -0): its bits but the sign are clear.
                if (!(std::bit_cast<uint32_t>(e->m_alpha) << 1)) {
                    EraseDamageMsg(e);
                    continue;
                }
                if (kind == HitElem::kKindFall)
                    MoveFallingNumber(e, dt);
                else if (kind == HitElem::kKindRest)
                    MoveRestingNumber<false>(e, dt, now);
                else if (kind == HitElem::kKindRise)
                    MoveRisingNumber<false>(e, dt, now);
                else if (kind == HitElem::kKindRestCritical)
                    MoveRestingNumber<true>(e, dt, now);
                else
                    MoveRisingNumber<true>(e, dt, now);
                continue;
            }
            if (!e->m_use) continue;
            if (e->m_alpha == 0) {
                EraseDamageMsg(e);
                continue;
            }
            // The other direct numbers are set after the walk.
            if (e->m_move) {
                if (const uint8_t show = MoveDamageNumber<0>(e, dt, now)) m_pendingNodes.emplace_back(e, show);
                continue;
            }
            // A damage number's first direct frame looks at its node, which is mostly out of the nearer
            // caches: it is moved after the walk, with the nodes of the next few asked for ahead.
            if (direct && (e->m_type == HIT || e->m_type == DAMAGE_CRYSTAL) && e->m_node && !OnALine(e)) {
                m_firstNodes.push_back(e);
                continue;
            }
            MoveByRules(e, dt, now);
        }
    }
    if (!m_firstNodes.empty()) MoveFirstFrames(dt, now);
    if (!m_pendingNodes.empty() || !m_plainingNodes.empty()) ShowPending();
    m_dFrameTime = 0;
}

void CHitEffect::MoveByRules(HitElem* e, float dt, double now) {
    // Most numbers are on no line and are no ability label: they go straight to the plain motion.
    if (e->m_type == ABILITY || OnALine(e)) {
        if (e->m_index == m_abilitySlot && e->m_abilityQueued && e->m_type == ABILITY) {
            RenderEffect(e, e->m_pos, dt, 20, e->m_limitY, 2);
            return;
        }
        if (!e->m_abilityQueued && e->m_type == ABILITY && e->m_abilityReleased) {
            RenderEffect(e, e->m_pos, dt, 22, e->m_limitY, 2);
            return;
        }
        if (e->m_abilityQueued || e->m_type == ABILITY) return; // waits, hidden, for the ability line
        if (e->m_queued && e->m_index == m_queuedSlot) {
            RenderEffect(e, e->m_pos, dt, 22, e->m_limitY, 1);
            return;
        }
        if (e->m_gain && e->m_index == m_gainSlot) {
            RenderEffect(e, e->m_pos, dt, 22, e->m_limitY, 1);
            return;
        }
        if (e->m_queued || e->m_gain) return; // waits, hidden, for its line
    }
    int speed = e->m_queuedReleased || e->m_gainReleased ? 22 : 30;
    const double t = now - e->m_startTime;
    if (e->m_type == HIT) speed = t < 0.23 ? 0 : 50;
    if (e->m_type == CRITICAL) speed = t < 0.28 ? 0 : 60;
    if (e->m_flags & kCriticalFlag) speed = static_cast<int>(speed * 0.75);
    RenderEffect(e, e->m_pos, dt, speed, e->m_limitY, 1);
}

void CHitEffect::MoveFirstFrames(float dt, double now) {
    const size_t count = m_firstNodes.size();
    HitElem* const* first = m_firstNodes.data();
    constexpr size_t kAhead = 8;
    for (size_t i = 0; i < count && i < kAhead; ++i) PrefetchShown(first[i]->m_node);
    for (size_t i = 0; i < count; ++i) {
        if (i + kAhead < count) PrefetchShown(first[i + kAhead]->m_node);
        HitElem* e = first[i];
        if (!TakeDirect(e)) {
            MoveByRules(e, dt, now);
            continue;
        }
        // The node's memory is at hand now: it is set at once, a usual kind's with its motion bits known.
        switch (e->m_moveKind) {
        case HitElem::kKindFall:
            ShowSprite<kShowVisible | kShowPosition | kShowScale | kShowOpacity>(
                e, MoveDamageNumber<kFall | kFirstFrame>(e, dt, now));
            break;
        case HitElem::kKindRise: ShowSprite<0xFF>(e, MoveDamageNumber<kRise | kFirstFrame>(e, dt, now)); break;
        case HitElem::kKindRiseCritical:
            ShowSprite<0xFF>(e, MoveDamageNumber<kRiseCritical | kFirstFrame>(e, dt, now));
            break;
        default:
            if (const uint8_t show = MoveDamageNumber<0>(e, dt, now)) ShowNode(e, show);
            break;
        }
    }
    m_firstNodes.clear();
}

double CHitEffect::Now() const {
    return m_dFrameTime != 0 ? m_dFrameTime : AppTimer::GetAppTime();
}

int CHitEffect::SumSequenceNum(int n) {
    return n <= 1 ? 0 : n * (n - 1) / 2;
}

int CHitEffect::SumSequenceNumMinus(int n) {
    return -SumSequenceNum(std::abs(n));
}

int CHitEffect::GetMyUpPosX() {
    g_upPosX ^= 1;
    return g_upPosX;
}

int CHitEffect::GetMyUpPosY() {
    static const int kHeights[3] = {0, 20, 40};
    return kHeights[lrand48() % 3];
}

int CHitEffect::GetMyDownPosY() {
    static const int kDepths[3] = {0, -20, -40};
    return kDepths[lrand48() % 3];
}

int CHitEffect::GetMyDownPosX() {
    static const int kLimits[3] = {1, 100, 200};
    int index = static_cast<int>(lrand48() % 3);
    if (index == g_downPosXIndex) index = (index + 1) % 3;
    g_downPosXIndex = index;
    return static_cast<int>((lrand48() % kLimits[index] + 1) / 100 - 1);
}

void CHitEffect::RenderEffect(HitElem* e, const CVector3& pos, float dt, int speed, int limit, float fade) {
    e->m_move = e->m_moveKind = 0; // the node is set here without its m_shown fields
    auto fadeBy = [e](float amount) { e->m_alpha = std::max(0.0f, e->m_alpha - amount); };
    if (e->m_type == RECOVERY) {
        if (e->m_angle >= kPi / 2 + 0.5f) fadeBy(static_cast<float>(e->m_fadeSpeed) * dt);
        e->m_angle += 1.5f * dt;
        if (e->m_angle >= 2 * kPi) e->m_angle = 0;
        e->m_offsetX = e->m_moveX * std::sin(e->m_angle);
        e->m_offsetY = e->m_step * std::cos(e->m_angle);
    } else if (e->m_down) {
        if (e->m_offsetY < static_cast<float>(limit) / 2) fadeBy(static_cast<float>(e->m_fadeSpeed) * dt);
        e->m_offsetY = std::max(static_cast<float>(limit), e->m_offsetY - e->m_step);
        e->m_offsetX += e->m_moveX;
        if (e->m_moveX <= 0)
            e->m_offsetX = std::max(e->m_offsetX, e->m_limitX);
        else
            e->m_offsetX = std::min(e->m_offsetX, e->m_limitX);
    } else if (e->m_offsetY < static_cast<float>(limit)) {
        e->m_offsetY = static_cast<float>(SumSequenceNum(static_cast<int>(e->m_step)));
        e->m_step += static_cast<float>(speed) * dt;
        const bool wasOnALine = OnALine(e);
        if (e->m_offsetY > 25 && e->m_queued && m_queuedSlot != -1) {
            e->m_queuedReleased = true;
            e->m_queued = false;
            m_queuedSlot = -1;
        }
        if (e->m_offsetY > 40 && e->m_gain && m_gainSlot != -1) {
            e->m_gainReleased = true;
            e->m_gain = false;
            m_gainSlot = -1;
        }
        if (e->m_offsetY > 30 && e->m_abilityQueued && m_abilitySlot != -1) {
            e->m_abilityReleased = true;
            e->m_abilityQueued = false;
            m_abilitySlot = -1;
        }
        if (wasOnALine && !OnALine(e)) --m_nOnLines;
        e->m_offsetY = std::min(e->m_offsetY, static_cast<float>(limit));
    } else {
        fadeBy(fade * dt);
        if (e->m_queuedReleased || e->m_gainReleased || e->m_abilityReleased) e->m_offsetY += 1;
    }
    if (e->m_node) SetVisibleOf(e->m_node, true);
    UpdateElem(static_cast<int>(pos.x + e->m_offsetX), static_cast<int>(pos.y + e->m_offsetY), e);
}

void CHitEffect::UpdateElem(int x, int y, HitElem* e) {
    plat::scene::Node* node = e->m_node;
    if (!node) return;
    e->m_move = e->m_moveKind = 0;
    const uint8_t opacity = static_cast<uint8_t>(e->m_alpha * 255);
    const plat::core::Vec2 at(static_cast<float>(x), static_cast<float>(y));
    if (e->m_type == HIT || e->m_type == DAMAGE_CRYSTAL) {
        // Each property of the node gets the frame's last value only. A rising damage number stays
        // fully opaque until its end time; a falling one shows the opacity the frame began with.
        if (IsPlayerSide(e->m_color)) {
            SetPositionOf(node, at);
            SetScaleOf(node, 0.75f);
        } else {
            SetAnchorOf(node, plat::core::Vec2(0, 1));
            // The rise places the node itself once its pop is over.
            if (!(Now() - e->m_startTime > 0.15)) SetPositionOf(node, at);
            ActionBottomToRise(e, x, y, 0.75f, 1.0f, 1.8f, (e->m_flags & kCriticalFlag) ? 1.5f : 0.834f);
        }
        SetOpacityOf(node, e->m_down ? opacity : 255);
        return;
    }
    node->setOpacity(opacity);
    node->setPosition(at);
    switch (e->m_type) {
    case CRITICAL:
        node->setAnchorPoint(plat::core::Vec2(0.5f, 0.1f));
        ActionRightToRise(e, x, y, 0.5f, 0.75f, 1.8f);
        break;
    case ABILITY: node->setPosition(plat::core::Vec2(static_cast<float>(x), static_cast<float>(y))); break;
    case RECOVERY: node->setScale(0.6f); break;
    default: break;
    }
}

void CHitEffect::ActionBottomToRise(HitElem* e, int x, int y, float a, float b, float c, float end) {
    plat::scene::Node* node = e->m_node;
    if (!node) return;
    e->m_move = e->m_moveKind = 0;
    const plat::core::Size size = node->getContentSize();
    const double t = Now() - e->m_startTime;
    const float s = node->getScale();
    if (s == a) {
        SetVisibleOf(node, true);
        SetScaleOf(node, 2.0f);
    } else if (t < 0.1) {
        SetScaleOf(node, c);
    } else if (s <= c && t < 0.15) {
        if (s > b) SetScaleOf(node, std::max(b, s - 0.9f));
    } else if (t >= 0.2 && s != b) {
        SetScaleOf(node, b);
    }
    if (t > 0.15) {
        SetPositionOf(node, plat::core::Vec2(static_cast<float>(x), static_cast<float>(y) + 10.5f - size.height / 2));
        if (t < 0.65) { e->m_alpha = std::max(0.0f, e->m_alpha - 0.03f); }
        if (t < 0.65 && !e->m_plainDigits) {
            e->m_plainDigits = true;
            TurnDigitsPlain(node);
        }
    }
    if (t >= end) {
        e->m_alpha = 0;
        SetVisibleOf(node, false);
    }
}

void CHitEffect::TurnDigitsPlain(plat::scene::Node* node, bool allDigits, plat::scene::GLProgramState** standard) {
    plat::gfx::Texture2D* texture = m_hitEffectSprPack ? m_hitEffectSprPack->GetTexture() : nullptr;
    plat::scene::GLProgramState* own = nullptr;
    plat::scene::GLProgramState*& state = standard ? *standard : own;
    for (plat::scene::Node* child : node->getChildren()) {
        auto* digit = allDigits ? static_cast<CShaderSpriteColor*>(child) : dynamic_cast<CShaderSpriteColor*>(child);
        if (!digit || digit->GetShaderType() == 0) continue;
        CSprite* image = m_hitEffectSprPack ? m_hitEffectSprPack->GetCheckAt(digit->m_nImageIndex) : nullptr;
        if (typeid(*digit) == typeid(CShaderSpriteColor)) {
            const plat::core::Rect rect = image ? image->GetTextureRect() : plat::core::Rect();
            digit->TurnPlain(state, texture, image ? &rect : nullptr);
            continue;
        }
        digit->SetShaderType(0);
        digit->SetShader(0);
        digit->SetOriginColor(plat::core::Color3B(255, 255, 255));
        if (texture && digit->getTexture() != texture) digit->setTexture(texture);
        if (image) digit->setTextureRect(image->GetTextureRect());
        digit->setAnchorPoint(plat::core::Vec2(0, 0));
    }
}

[[gnu::always_inline]] inline bool CHitEffect::TakeDirect(HitElem* e) {
    plat::scene::Node* node = e->m_node;
    // A sideways move, a fade past a byte or an uneven scale keep the general rules.
    if (!AllZero(e->m_offsetX, e->m_moveX, e->m_limitX) || static_cast<unsigned>(e->m_fadeSpeed) > 255 ||
        node->getScaleX() != node->getScaleY())
        return false;
    // A node of exactly the plain sprite class is read through the sprite's own getters, without asking
    // the node for them.
    const bool plainSprite = typeid(*node) == typeid(plat::scene::Sprite);
    if (plainSprite) {
        const auto* sprite = static_cast<const plat::scene::Sprite*>(node);
        const plat::core::Vec2 at = sprite->plat::scene::Sprite::getPosition();
        e->m_shownX = at.x;
        e->m_shownY = at.y;
        e->m_shownHeight = sprite->plat::scene::Sprite::getContentSize().height;
    } else {
        const plat::core::Vec2 at = node->getPosition();
        e->m_shownX = at.x;
        e->m_shownY = at.y;
        e->m_shownHeight = node->getContentSize().height;
    }
    e->m_shownScale = node->getScaleX();
    e->m_shownOpacity = node->getOpacity();
    e->m_shownVisible = node->isVisible();
    e->m_shownAnchorTop = node->getAnchorPoint() == plat::core::Vec2(0, 1);
    e->m_moveFade = static_cast<uint8_t>(e->m_fadeSpeed);
    uint8_t move = HitElem::kMoveDirect;
    if (e->m_down) move |= HitElem::kMoveDown;
    if (IsPlayerSide(e->m_color)) move |= HitElem::kMovePlayerSide;
    if (e->m_flags & kCriticalFlag) move |= HitElem::kMoveCritical;
    if (e->m_type == HIT) move |= HitElem::kMoveHit;
    if (e->m_queuedReleased || e->m_gainReleased) move |= HitElem::kMoveSpeed22;
    if (e->m_queuedReleased || e->m_gainReleased || e->m_abilityReleased) move |= HitElem::kMoveReleased;
    e->m_move = move;
    // The usual kinds: a number on the player's side falling, a hit on a monster's side rising, each
    // on a node of the plain sprite class.
    const uint8_t fixed = move & ~(HitElem::kMoveCritical | HitElem::kMoveHit);
    if (!plainSprite)
        e->m_moveKind = HitElem::kKindOther;
    else if (fixed == kFall)
        e->m_moveKind = HitElem::kKindFall;
    else if ((move | HitElem::kMoveCritical) == kRiseCritical)
        e->m_moveKind = move == kRise ? HitElem::kKindRise : HitElem::kKindRiseCritical;
    else
        e->m_moveKind = HitElem::kKindOther;
    return true;
}

inline void CHitEffect::ShowNode(HitElem* e, uint8_t show) {
    plat::scene::Node* node = e->m_node;
    if (show & kShowVisible) node->setVisible(e->m_shownVisible);
    if (show & kShowAnchorTop) node->setAnchorPoint(plat::core::Vec2(0, 1));
    if (show & kShowPosition) node->setPosition(plat::core::Vec2(e->m_shownX, e->m_shownY));
    if (show & kShowScale) node->setScale(e->m_shownScale);
    if (show & kShowOpacity) node->setOpacity(e->m_shownOpacity);
    if (show & kShowPlainDigits) m_plainingNodes.push_back(e);
}

void CHitEffect::ShowPending() {
    const size_t count = m_pendingNodes.size();
    const std::pair<HitElem*, uint8_t>* pending = m_pendingNodes.data();
    // The nodes lie apart in memory, mostly out of the nearer caches: the ones a few entries on are
    // asked for while this one is set.
    auto prefetchNode = [](const plat::scene::Node* node) {
        __builtin_prefetch(node, 1);
        __builtin_prefetch(&node->getAnchorPoint(), 1);
    };
    for (size_t i = 0; i < count && i < 8; ++i) prefetchNode(pending[i].first->m_node);
    for (size_t i = 0; i < count; ++i) {
        if (i + 8 < count) prefetchNode(pending[i + 8].first->m_node);
        ShowNode(pending[i].first, pending[i].second);
    }
    m_pendingNodes.clear();
    // The digits turn plain with those of the node a few entries on asked for meanwhile, and the list
    // of children of the node further on, through which they are found.
    const size_t plaining = m_plainingNodes.size();
    HitElem* const* plainingNodes = m_plainingNodes.data();
    auto prefetchDigits = [](const HitElem* e) {
        // A node of flashing digits holds colour sprites only: what their turn reads is asked for; of
        // any other, only the start of each image.
        const bool digits = (e->m_nodeForm & 3) == 1;
        for (const plat::scene::Node* child : e->m_node->getChildren()) {
            if (digits)
                static_cast<const CShaderSpriteColor*>(child)->PrefetchTurnPlain();
            else
                __builtin_prefetch(child, 1);
        }
    };
    auto prefetchChildList = [](const HitElem* e) { __builtin_prefetch(e->m_node->getChildren().data()); };
    // Some nine digits ahead: asked for much earlier, their memory waits behind the requests of the
    // ones between, and the turn is slower.
    constexpr size_t kAhead = 3;
    for (size_t i = 0; i < plaining && i < 2 * kAhead; ++i) prefetchChildList(plainingNodes[i]);
    for (size_t i = 0; i < plaining && i < kAhead; ++i) prefetchDigits(plainingNodes[i]);
    plat::scene::GLProgramState* standard = nullptr;
    for (size_t i = 0; i < plaining; ++i) {
        if (i + 2 * kAhead < plaining) prefetchChildList(plainingNodes[i + 2 * kAhead]);
        if (i + kAhead < plaining) prefetchDigits(plainingNodes[i + kAhead]);
        HitElem* e = plainingNodes[i];
        TurnDigitsPlain(e->m_node, (e->m_nodeForm & 3) == 1, &standard);
    }
    m_plainingNodes.clear();
}

void CHitEffect::ActionRightToRise(HitElem* e, int x, int y, float a, float b, float c) {
    plat::scene::Node* node = e->m_node;
    if (!node) return;
    const plat::core::Size size = node->getContentSize();
    const double t = Now() - e->m_startTime;
    const float s = node->getScale();
    float applied = b;
    if (s == a) {
        node->setVisible(true);
        applied = 1.6f;
        node->setScale(applied);
    } else if (t < 0.015) {
        applied = c;
        node->setScale(applied);
    } else if (s <= c && t < 0.05) {
        if (s > b) {
            applied = std::max(b, s - 0.9f);
            node->setScale(applied);
        }
    } else if (t >= 0.15 && s != b) {
        node->setScale(b);
    }
    const float fx = static_cast<float>(x), fy = static_cast<float>(y) - e->m_offsetY - size.height / 2;
    if (t < 0.05) {
        node->setPosition(plat::core::Vec2(fx - size.width / 7 * (applied - 0.3f), fy));
    } else if (t <= 0.37) {
        node->setPosition(plat::core::Vec2(fx + size.width / 7, fy));
        if (t >= 0.1) e->m_alpha = std::max(0.0f, e->m_alpha - 0.025f);
    } else {
        node->setPosition(plat::core::Vec2(fx + size.width / 7 + e->m_offsetY * 1.8f, fy));
        e->m_alpha = std::max(0.0f, e->m_alpha - 0.025f);
    }
    if (t >= 0.834) {
        e->m_alpha = 0;
        node->setVisible(false);
    }
}

void CHitEffect::EraseDamageMsg(HitElem* e) {
    if (!e) return;
    if (e->m_abilityQueued) m_abilitySlot = -1;
    if (e->m_queued) m_queuedSlot = -1;
    if (e->m_gain) m_gainSlot = -1;
    // A line its owner still holds is given up too: a freed element owns nothing.
    if (m_abilitySlot == e->m_index) m_abilitySlot = -1;
    if (m_queuedSlot == e->m_index) m_queuedSlot = -1;
    if (m_gainSlot == e->m_index) m_gainSlot = -1;
    if (OnALine(e)) --m_nOnLines;
    const bool wasLive = e->m_use;
    e->m_use = false;
    e->m_move = e->m_moveKind = 0;
    e->m_abilityQueued = e->m_abilityReleased = e->m_queued = e->m_queuedReleased = e->m_gain = e->m_gainReleased =
        false;
    if (plat::scene::Node* node = e->m_node) {
        node->removeFromParentAndCleanup(true);
        e->m_node = nullptr;
        // A node nobody else holds waits for the element's next number; any other is let go.
        if (e->m_nodeForm != 0 && KeepsSpareNodes() && node->getReferenceCount() == 1) {
            DropSpare(e);
            e->m_spare = node;
            e->m_spareForm = e->m_nodeForm;
            e->m_spareGeneration = plat::scene::GLProgramCache::generation();
            const std::vector<plat::scene::Node*>& images = node->getChildren();
            for (size_t i = 0; i < static_cast<size_t>(HitElem::kSpareHints); ++i)
                e->m_spareHints[i] = i < images.size() ? images[i] : nullptr;
        } else {
            node->release();
        }
        e->m_nodeForm = 0;
    }
    if (wasLive) {
        m_freeHeap.push_back(e->m_index);
        std::push_heap(m_freeHeap.begin(), m_freeHeap.end(), std::greater<int>());
    }
}

void CHitEffect::Clear() {
    for (HitElem* e : m_elems) {
        // The scene around the nodes is being torn down; a node whose parent lives on leaves it.
        if (e->m_node) {
            e->m_node->removeFromParent();
            e->m_node->release();
        }
        DropSpare(e);
    }
    m_elems.clear();
    m_blocks.clear();
    m_freeHeap.clear();
    m_nMadeThisFrame = m_nDroppedThisFrame = 0;
    m_abilitySlot = m_queuedSlot = m_gainSlot = -1;
    m_nOnLines = 0;
    m_imageCount = kImageCount;
    m_bFullLogged = false;
    g_packMissing = false;
}

// ---- nodes -------------------------------------------------------------------------------------------

bool CHitEffect::AddLayer(plat::scene::Node* node) {
    CZoneLayer2D* layer = CZoneLayer2D::GetInstance();
    plat::scene::Node* effects = layer ? layer->GetEffectLayer() : nullptr;
    if (!node || !effects) return false;
    effects->addChild(node);
    return true;
}

int CHitEffect::GetColorImage(uint32_t color) const {
    switch (color) {
    case HITCOLOR_RED: return 1 * m_imageCount;
    case HITCOLOR_BLUE: return 2 * m_imageCount;
    case HITCOLOR_YELLOW: return 3 * m_imageCount;
    case HITCOLOR_GREEN: return 4 * m_imageCount;
    default: return 0;
    }
}

CSprite* CHitEffect::ImageAt(int index) {
    CSprite* image = m_hitEffectSprPack ? m_hitEffectSprPack->GetCheckAt(index) : nullptr;
    if (image && m_hitEffectSprPack->GetTexture()) return image;
    if (m_hitEffectSprPack && !g_badIndexLogged)
        CLogText::LogMobile(plat::core::kWarn, "hit effect: image %d lies outside the %d images of %s; not shown",
                            index, m_hitEffectSprPack->GetFrameCount(), kPackName);
    if (m_hitEffectSprPack) g_badIndexLogged = true;
    return nullptr;
}

void CHitEffect::SetNodeSprite(int index, plat::scene::Sprite** sprite) {
    CSprite* image = ImageAt(index);
    if (!image) return;
    const bool rotated = image->GetOrgSpr() && image->GetOrgSpr()->IsRotated();
    plat::scene::Sprite* made =
        plat::scene::Sprite::createWithTexture(m_hitEffectSprPack->GetTexture(), image->GetTextureRect(), rotated);
    if (!made) return;
    made->setTag(index);
    made->setAnchorPoint(plat::core::Vec2(0, 0));
    *sprite = made;
}

plat::scene::Sprite* CHitEffect::SetShaderSprite(int index) {
    CSprite* image = ImageAt(index);
    if (!image) return nullptr;
    CShaderSpriteColor* sprite =
        CShaderSpriteCreator<CShaderSpriteColor>::createSpriteWithTexture(m_hitEffectSprPack->GetTexture(), 1);
    if (!sprite) return nullptr;
    sprite->SetOriginColor(plat::core::Color3B(255, 255, 255));
    sprite->setScale(1.0f);
    sprite->setTexture(m_hitEffectSprPack->GetTexture());
    sprite->setTextureRect(image->GetTextureRect());
    sprite->setAnchorPoint(plat::core::Vec2(0, 0));
    sprite->m_nImageIndex = index;
    sprite->SetHitEffect();
    return sprite;
}

void CHitEffect::AddImage(int index, plat::scene::Node* node, plat::scene::Sprite** made) {
    plat::scene::Sprite* sprite = nullptr;
    SetNodeSprite(index, &sprite);
    if (sprite) node->addChild(sprite);
    if (made) *made = sprite;
}

void CHitEffect::AppendNumberToNode(int base, const std::string& text, plat::scene::Node* node, float scale,
                                    bool withSign, bool top) {
    auto append = [&](int index) {
        plat::scene::Sprite* sprite = nullptr;
        SetNodeSprite(index, &sprite);
        if (!sprite) return;
        sprite->setScale(scale);
        node->addChild(sprite);
        if (top) sprite->setTag(TAG_TOP_DAMAGE_CRYSTAL_EFFECT);
    };
    if (!text.empty() && withSign) append(base + 13);
    for (char c : text)
        if (c >= '0' && c <= '9') append(base + (c - '0'));
}

void CHitEffect::AppendHitNumberToNode(int base, const std::string& text, plat::scene::Node* node, float scale,
                                       bool top) {
    for (char c : text) {
        int index = 0;
        if (c == '+')
            index = base + 12;
        else if (c == '-')
            index = base + 13;
        else if (c >= '0' && c <= '9')
            index = base + (c - '0');
        else
            continue;
        plat::scene::Sprite* sprite = SetShaderSprite(index);
        if (!sprite) continue;
        sprite->setScale(scale);
        node->addChild(sprite);
        if (top) sprite->setTag(TAG_TOP_DAMAGE_CRYSTAL_EFFECT);
    }
}

void CHitEffect::ApplyNodeContents(plat::scene::Node* node) {
    // The images side by side from the left, each at the sum of the widths before it (truncated at each
    // step): the node is as wide as that sum and as tall as the tallest. A node taken over again mostly
    // has its images where they stood: only a moved one is set.
    int x = 0, height = 0;
    for (plat::scene::Node* child : node->getChildren()) {
        const plat::core::Size& size = child->getContentSize();
        SetPositionOf(child, plat::core::Vec2(static_cast<float>(x), 0));
        x = static_cast<int>(static_cast<float>(x) + size.width);
        height = std::max(height, static_cast<int>(size.height));
    }
    node->setContentSize(plat::core::Size(static_cast<float>(x), static_cast<float>(height)));
}

void CHitEffect::ApplyNodeContents(plat::scene::Node* node, int dx, int dy) {
    int upperWidth = 0, upperHeight = 0, lowerWidth = 0, lowerHeight = 0;
    for (plat::scene::Node* child : node->getChildren()) {
        const plat::core::Size size = child->getContentSize();
        if (child->getTag() == TAG_TOP_DAMAGE_CRYSTAL_EFFECT) {
            child->setScale(0.6f);
            upperWidth += static_cast<int>(size.width * 0.6f);
            upperHeight = std::max(upperHeight, static_cast<int>(size.height));
        } else {
            lowerWidth = static_cast<int>(static_cast<float>(lowerWidth) + size.width);
            lowerHeight = std::max(lowerHeight, static_cast<int>(size.height));
        }
    }
    node->setContentSize(plat::core::Size(static_cast<float>(lowerWidth), static_cast<float>(lowerHeight)));
    int upperX = 0, lowerX = 0;
    for (plat::scene::Node* child : node->getChildren()) {
        const float width = child->getContentSize().width;
        if (child->getTag() == TAG_TOP_DAMAGE_CRYSTAL_EFFECT) {
            child->setPosition(
                plat::core::Vec2(static_cast<float>(lowerWidth - upperWidth + upperX + dx), static_cast<float>(dy)));
            upperX = static_cast<int>(static_cast<float>(upperX) + width * 0.7f);
        } else {
            child->setPosition(plat::core::Vec2(static_cast<float>(lowerX), 0));
            lowerX = static_cast<int>(static_cast<float>(lowerX) + width);
        }
    }
}

void CHitEffect::MakeNode(HitElem* e) {
    if (!m_hitEffectSprPack && !g_packMissing) {
        m_hitEffectSprPack = CSprPack::Load(MakePathWithDir(PrefixPath::gui, kPackName).c_str(), false, true);
        if (!m_hitEffectSprPack) {
            CLogText::LogMobile(plat::core::kWarn, "hit effect: %s/%s cannot be loaded; the numbers show no images",
                                PrefixPath::gui.c_str(), kPackName);
            g_packMissing = true;
        }
    }
    e->m_nodeForm = 0;
    if (e->m_spare && ReuseSpare(e)) return;
    plat::scene::Sprite* node = plat::scene::Sprite::create();
    if (!node) return;
    node->retain();
    node->setCascadeOpacityEnabled(true);
    node->setAnchorPoint(plat::core::Vec2(0.5f, 0.5f));
    e->m_node = node;

    int base = GetColorImage(e->m_color);
    switch (e->m_type) {
    case CRITICAL:
        AddImage(base + 10, node);
        ApplyNodeContents(node);
        break;
    case MISS:
        AddImage(base + 11, node);
        ApplyNodeContents(node);
        break;
    case ABILITY:
        // Over the strengthening tab its own numbers show: the node stays empty.
        if (CFrameLayer::FindFrame(kStrengthenTabFrame)) break;
        AddImage(90 + static_cast<int>(e->m_flags), node);
        if (e->m_color == HITCOLOR_RED) {
            base = 75;
            AddImage(base + 13, node);
        } else if (e->m_color == HITCOLOR_GREEN) {
            base = 60;
            AddImage(base + 12, node);
        }
        AppendNumberToNode(base, e->m_text, node, 1.0f, false, false);
        ApplyNodeContents(node);
        break;
    case COIN:
    case BADGE:
    case SAPPHIRE: {
        plat::scene::Sprite* icon = nullptr;
        AddImage(e->m_type == COIN ? 126 : e->m_type == BADGE ? 127 : 129, node, &icon);
        if (icon) icon->setOpacity(static_cast<uint8_t>(e->m_alpha * 255));
        if (e->m_color == HITCOLOR_RED) {
            base = 15;
            AddImage(base + 13, node);
        } else if (e->m_color == HITCOLOR_GREEN) {
            base = 45;
            AddImage(base + 12, node);
        }
        AppendNumberToNode(base, e->m_text, node, 1.0f, false, false);
        ApplyNodeContents(node);
        break;
    }
    case DAMAGE_CRYSTAL: {
        plat::scene::Sprite* label = nullptr;
        AddImage(162, node, &label);
        if (label) label->setOpacity(static_cast<uint8_t>(e->m_alpha * 255));
        AppendNumberToNode(base, e->m_text, node, 1.0f, false, false);
        ApplyNodeContents(node);
        break;
    }
    case HIT: {
        const bool playerSide = IsPlayerSide(e->m_color);
        if (playerSide)
            AppendNumberToNode(base, e->m_text, node, 1.0f, true, false);
        else
            AppendHitNumberToNode(base, e->m_text, node, 1.0f, false);
        ApplyNodeContents(node);
        if (e->m_subValue > 0) {
            plat::scene::Sprite* label = nullptr;
            AddImage(162, node, &label);
            if (label) label->setTag(TAG_TOP_DAMAGE_CRYSTAL_EFFECT);
            char sub[16];
            std::snprintf(sub, sizeof sub, "%d", e->m_subValue);
            if (playerSide)
                AppendNumberToNode(base, sub, node, 1.0f, true, true);
            else
                AppendHitNumberToNode(base, sub, node, 1.0f, true);
            ApplyNodeContents(node, -8, 40);
            if (label) {
                label->setScale(0.9f);
                label->setPositionX(label->getPositionX() - 5);
            }
        }
        e->m_nodeForm = NodeFormOf(e);
        // Only a node of the form's own images is taken over later: one image a character, each
        // flashing digit a colour sprite.
        if (e->m_nodeForm != 0) {
            const std::vector<plat::scene::Node*>& made = node->getChildren();
            bool whole = made.size() == e->m_text.size() + (playerSide ? 1 : 0);
            for (size_t i = 0; whole && i < made.size(); ++i)
                whole = playerSide ? dynamic_cast<plat::scene::Sprite*>(made[i]) != nullptr
                                   : dynamic_cast<CShaderSpriteColor*>(made[i]) != nullptr;
            if (!whole) e->m_nodeForm = 0;
        }
        if ((e->m_flags & kCriticalFlag) && e->m_onOther) {
            plat::scene::Sprite* mark = nullptr;
            SetNodeSprite(base + 10, &mark);
            if (mark) {
                node->addChild(mark, -1);
                mark->setAnchorPoint(plat::core::Vec2(0.5f, 0));
                const plat::core::Size size = node->getContentSize();
                mark->setPosition(plat::core::Vec2(size.width * 0.5f, size.height - 20));
            }
        }
        break;
    }
    case DEBUFF_ANTIMOVE:
    case DEBUFF_STUN:
    case DEBUFF_BLOOD_DRAIN:
        AddImage(e->m_type == DEBUFF_ANTIMOVE ? 162 : e->m_type == DEBUFF_STUN ? 163 : 164, node);
        ApplyNodeContents(node);
        break;
    default:
        if (e->m_type == EXP || e->m_type == RECOVERY || e->m_color == HITCOLOR_RED)
            AddImage(e->m_color == HITCOLOR_RED ? base + 13 : base + 12, node);
        AppendNumberToNode(base, e->m_text, node, 1.0f, false, false);
        if (e->m_type == EXP) AddImage(70, node);
        ApplyNodeContents(node);
        break;
    }
}

// ---- spare nodes -------------------------------------------------------------------------------------

int CHitEffect::NodeFormOf(const HitElem* e) const {
    if (e->m_type != HIT || e->m_subValue > 0 || ((e->m_flags & kCriticalFlag) && e->m_onOther) || !KeepsSpareNodes())
        return 0;
    // bits 0-1: 1 flashing digits, 2 plain digits after a sign; bits 4-11: the colour set's first
    // image; bits 16 on: the number of digits.
    const int look = IsPlayerSide(e->m_color) ? 2 : 1;
    return look | GetColorImage(e->m_color) << 4 | static_cast<int>(e->m_text.size()) << 16;
}

void CHitEffect::PrefetchNextSpare() const {
    if (m_freeHeap.empty()) return;
    const HitElem* next = m_elems[static_cast<size_t>(m_freeHeap.front())];
    if (!next->m_spare) return;
    PrefetchNode(next->m_spare);
    for (const void* image : next->m_spareHints)
        if (image) PrefetchDigit(image);
}

void CHitEffect::DropSpare(HitElem* e) {
    if (e->m_spare) e->m_spare->release();
    e->m_spare = nullptr;
    e->m_spareForm = 0;
}

bool CHitEffect::ReuseSpare(HitElem* e) {
    plat::scene::Node* node = e->m_spare;
    const int form = NodeFormOf(e);
    plat::gfx::Texture2D* texture = m_hitEffectSprPack ? m_hitEffectSprPack->GetTexture() : nullptr;
    const bool plain = (form & 3) == 2;
    const size_t count = e->m_text.size() + (plain ? 1 : 0);
    const std::vector<plat::scene::Node*>& children = node->getChildren();
    // A spare kept before the engine's programs were filed anew (the engine itself may have been made
    // anew, and with it the listeners its digits registered) is not taken over.
    if (form == 0 || form != e->m_spareForm || !texture || children.size() != count ||
        e->m_spareGeneration != plat::scene::GLProgramCache::generation()) {
        DropSpare(e);
        return false;
    }
    // Every image is read and written all over: its memory is asked for at once, not miss by miss.
    for (plat::scene::Node* child : children) PrefetchDigit(child);
    // The images the number needs, as the build would take them (the sign first on the player's side).
    const int base = GetColorImage(e->m_color);
    int indices[16];
    CSprite* images[16];
    if (count > 16) {
        DropSpare(e);
        return false;
    }
    for (size_t i = 0; i < count; ++i) {
        const size_t at = plain ? i - 1 : i;
        indices[i] = plain && i == 0 ? base + 13 : base + (e->m_text[at] - '0');
        images[i] = ImageAt(indices[i]);
        plat::scene::Node* child = children[i];
        if (!images[i] || child->getReferenceCount() != 1 ||
            static_cast<plat::scene::Sprite*>(child)->getTexture() != texture) {
            DropSpare(e);
            return false;
        }
    }
    e->m_spare = nullptr;
    e->m_spareForm = 0;
    e->m_node = node;
    e->m_nodeForm = form;
    // The number's node as a new one stands before its images are laid out.
    node->setOpacity(255);
    node->setPosition(plat::core::Vec2(0, 0));
    node->setAnchorPoint(plat::core::Vec2(0.5f, 0.5f));
    node->setScale(1.0f);
    node->setVisible(true);
    for (size_t i = 0; i < count; ++i) {
        const plat::core::Rect& rect = images[i]->GetTextureRect();
        if (plain) {
            // A plain image is changed by nothing but its picture, which its tag names.
            auto* sprite = static_cast<plat::scene::Sprite*>(children[i]);
            if (sprite->getTag() != indices[i]) {
                const bool rotated = images[i]->GetOrgSpr() && images[i]->GetOrgSpr()->IsRotated();
                sprite->setTextureRect(rect, rotated, rect.size);
                sprite->setTag(indices[i]);
            }
            continue;
        }
        // A flashing digit goes through what SetShaderSprite does to a new one, from a new one's state.
        auto* digit = static_cast<CShaderSpriteColor*>(children[i]);
        digit->RestartHitFlash(plat::core::Color3B(255, 255, 255));
        SetScaleOf(digit, 1.0f);
        if (!(digit->getTextureRect() == rect) || digit->isTextureRectRotated()) digit->setTextureRect(rect);
        SetAnchorOf(digit, plat::core::Vec2(0, 0));
        digit->m_nImageIndex = indices[i];
    }
    ApplyNodeContents(node);
    return true;
}

// ---- the potion effect -------------------------------------------------------------------------------

void CHitEffect::RecoveryEffect(bool isMp) {
    CUser2D* user = CUser2D::GetActiveUser();
    if (!user) return;
    const CVector3 at = ToZoneLayer(user->GetPosition());
    CAniSpritePack* potion = CFactoryControl::MakeAniSpritePack(
        MakePathWithDir(PrefixPath::sprite, isMp ? "s_it_potion_mp.bin" : "s_it_potion_hp.bin"), 0.2f, false, true,
        true);
    if (!potion) return;
    potion->setPosition(plat::core::Vec2(at.x, at.y));
    potion->setAnchorPoint(plat::core::Vec2(0.5f, 0.5f));
    CZoneLayer2D* layer = CZoneLayer2D::GetInstance();
    if (plat::scene::Node* effects = layer ? layer->GetEffectLayer() : nullptr) effects->addChild(potion);
}
