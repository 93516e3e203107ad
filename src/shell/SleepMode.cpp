/*
 * Puts the client into a power-save state after idle time and brings it back on a long drag.
 * OnUpdate adds up the idle time and calls SetSleepMode(true), which saves the option word,
 * overrides options, sound and effect levels, and lays a CSleepLayer over the root layer. After a
 * long enough drag that layer resets the idle time and calls SetSleepMode(false), which puts
 * things back. The field is reached through one shared pointer, so SetField has to run before
 * OnUpdate can start sleep.
 */
#include "shell/SleepMode.h"

#include <cmath>
#include <new>

#include "core/LogText.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "core/Singleton.h"
#include "net/ZoneEffects.h"
#include "platform/core/ref.h"
#include "platform/scene/create.h"
#include "platform/scene/director.h"
#include "platform/scene/event_dispatcher.h"
#include "platform/scene/event_listener.h"
#include "platform/scene/sprite.h"
#include "platform/scene/touch.h"
#include "shell/ClientOption.h"
#include "shell/SoundPlayer.h"

using plat::core::Vec2;

namespace {
const char* const kPicture = "sleepmode.png";
const Vec2 kPicturePosition(171, 35);
// The effect levels: overridden while sleeping, read back from the saved settings on waking.
struct EffectLevel {
    const char* key;
    // A pointer to member lets one loop zero or reload the levels on whichever options object is
    // in use.
    int CClientOption::*member;
};
constexpr EffectLevel kEffectLevels[] = {
    {"m_nVisibleEffect", &CClientOption::m_nVisibleEffect},
    {"m_nEnvEffect", &CClientOption::m_nEnvEffect},
    {"m_nVisibleShadow", &CClientOption::m_nVisibleShadow},
};
constexpr int kDefaultEffectLevel = 2;

ISleepModeField*& Field() {
    static ISleepModeField* field = nullptr;
    return field;
}
} // namespace

CSleepMode* CSleepMode::m_pInstance = nullptr;

IMPLEMENT_SINGLETON(CSleepMode)

void CSleepMode::SetField(ISleepModeField* field) {
    // Not owned: clear it with null before the field is destroyed, since OnUpdate and SetSleepMode
    // call through it.
    Field() = field;
}

CClientOption* CSleepMode::GetClientOption() {
    if (!m_pOption) m_pOption = CClientOption::GetInstance();
    return m_pOption;
}

void CSleepMode::OnUpdate(float dt) {
    ++m_nUpdateCount;
    CClientOption* options = GetClientOption();
    if (!options || !options->m_bSleepMod || m_bSleeping) return;
    // While the field is hidden the idle time stands still but is not cleared, so it goes on from
    // the same value when the field shows again.
    if (!Field() || !Field()->IsFieldShown()) return;
    m_fIdleTime += dt;
    if (m_fIdleTime > static_cast<float>(options->m_nSleepModTime)) SetSleepMode(true);
}

bool CSleepMode::ResetSleepTime() {
    m_fIdleTime = 0;
    return m_bSleeping;
}

void CSleepMode::SetSleepMode(bool sleep) {
    // Entering twice would save the sleep overrides as the player's options (and waking would keep
    // them); waking an awake client would put back a word never saved.
    if (sleep == m_bSleeping) return;
    CClientOption* options = GetClientOption();
    if (!options) {
        CLogText::LogMobile(plat::core::kWarn, "sleep mode: no client options, the power-save screen stays %s",
                            m_bSleeping ? "on" : "off");
        return;
    }
    CSoundPlayer* sound = CSoundPlayer::GetInstance();
    plat::scene::Director* director = plat::scene::Director::getInstance();
    plat::scene::Node* root = Field() ? Field()->GetRootLayer() : nullptr;
    if (sleep) {
        // The word is saved once its mute bits match the sound player and before the overrides.
        // Saved any later, it would make waking keep the sound muted and the shadows off.
        options->SetOptionBit(OPTION_BIT_MUSIC_MUTE, sound->IsMusicMute());
        options->SetOptionBit(OPTION_BIT_EFFECT_MUTE, sound->IsEffectMute());
        m_nSavedOption = options->GetUInt64();
        director->setAnimationInterval(kSleepFrameInterval);
        options->SetOptionBit(OPTION_BIT_MUSIC_MUTE, true);
        options->SetOptionBit(OPTION_BIT_EFFECT_MUTE, true);
        options->SetOptionBit(OPTION_BIT_SHADOW, false);
        options->SetOptionBit(OPTION_BIT_NAME, false);
        options->SetOptionBit(OPTION_BIT_COSTUME, false);
        if (root) {
            if (CSleepLayer* overlay = CSleepLayer::create()) {
                // A missing picture is not fatal: the dark layer alone still takes the drag that
                // wakes the client.
                if (plat::scene::Node* picture = Field()
                                                     ? Field()->MakePicture(MakePathWithDir(PrefixPath::gui, kPicture),
                                                                            kPicturePosition, Vec2(0, 0))
                                                     : nullptr)
                    overlay->addChild(picture);
                root->addChild(overlay, kOverlayZOrder);
                overlay->setName(kOverlayName);
            }
        }
        // Only the members change here, not the saved settings that waking reads them back from.
        for (const EffectLevel& level : kEffectLevels) options->*level.member = 0;
    } else {
        options->SetUInt64(m_nSavedOption);
        director->setAnimationInterval(kAwakeFrameInterval);
        if (root)
            if (plat::scene::Node* overlay = root->getChildByName(kOverlayName)) overlay->removeFromParent();
        for (const EffectLevel& level : kEffectLevels)
            options->*level.member = options->GetForKey(level.key, kDefaultEffectLevel);
    }

    // Shared by both directions: sleeping has just set both mute bits and waking has just restored
    // them, so the bits alone decide what the sound player does.
    if (options->IsOptionBit(OPTION_BIT_MUSIC_MUTE)) {
        sound->SetMusicMute(true);
        sound->PauseBackgroundMusic();
    } else {
        // The mute goes off first, because resuming may start a pending track and a muted player
        // refuses to start one.
        sound->SetMusicMute(false);
        sound->ResumeBackgroundMusic();
    }
    if (options->IsOptionBit(OPTION_BIT_EFFECT_MUTE)) {
        sound->SetEffectMute(true);
        sound->StopAllEffect();
    } else {
        sound->SetEffectMute(false);
    }
    m_bSleeping = sleep;
    // The movers' shadows, the weather and the background tiles follow the effect levels just set.
    if (Field()) Field()->OnEffectLevelsChanged();
    CLogText::LogMobile(plat::core::kInfo, "sleep mode %s", sleep ? "on" : "off");
}

CSleepLayer* CSleepLayer::create() {
    return plat::scene::createWith<CSleepLayer>([](CSleepLayer* layer) { return layer->init(); });
}

bool CSleepLayer::init() {
    auto* listener = plat::scene::EventListenerTouchOneByOne::create();
    if (!listener) return false;
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](plat::scene::Touch* touch, plat::scene::Event*) {
        return touch && OnTouchBegan(touch->getLocation());
    };
    listener->onTouchMoved = [](plat::scene::Touch*, plat::scene::Event*) {};
    listener->onTouchEnded = [this](plat::scene::Touch* touch, plat::scene::Event*) {
        if (touch) OnTouchEnded(touch->getLocation());
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return initWithColor(plat::core::Color4B(0, 0, 0, 200));
}

bool CSleepLayer::OnTouchBegan(const Vec2& location) {
    m_bPressed = true;
    m_vTouchStart = location;
    return true;
}

void CSleepLayer::OnTouchEnded(const Vec2& location) {
    // An end without a matching begin has no start point to measure from.
    if (!m_bPressed) return;
    m_bPressed = false;
    const Vec2 moved = location - m_vTouchStart;
    // Straight-line distance between the two end points, not the path travelled: 150 across and 90
    // up is about 175 and wakes, while 120 and 120 is about 169.7 and does not.
    if (std::hypot(moved.x, moved.y) <= kWakeDistance) return;
    // Waking removes this overlay from the root layer: keep it until the handler returns.
    retain();
    if (CSleepMode* sleep = CSleepMode::GetInstance()) {
        // The idle time is still past the limit here; without this reset the next OnUpdate could
        // put the client straight back to sleep.
        sleep->ResetSleepTime();
        sleep->SetSleepMode(false);
    }
    release();
}
