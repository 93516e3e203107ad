/*
 * Fills the event dungeon HUD from the two callbacks held in s_source. SetHudData writes the zone
 * and the count, then starts RunTimeAction, which rewrites the time label and queues its own next
 * run as a scene action. Either callback may be null: the count then shows 0, and the countdown
 * does not start.
 */
#include "dungeon/WndMainEventDungeonIngameHud.h"

#include <cstdio>

#include "controls/LabelControl.h"
#include "core/Registered.h"
#include "data/LocalText.h"
#include "platform/scene/actions.h"
#include "world/World.h"
#include "world/Zone2D.h"

FRAME_INSTANCE_IMPLEMENT(CWndMainEventDungeonIngameHud, CFrameLayer)

namespace {
constexpr int kActionTag = 1512;
// The design area windows are laid out in.
constexpr float kDesignWidth = 1280, kDesignHeight = 720;

} // namespace

IMPLEMENT_REGISTERED_SLOT(CWndMainEventDungeonIngameHud::Source, s_source, CWndMainEventDungeonIngameHud::SetSource)

CWndMainEventDungeonIngameHud::~CWndMainEventDungeonIngameHud() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

void CWndMainEventDungeonIngameHud::SetHudData() {
    CWorld* world = CWorld::m_pInstance;
    CZone2D* zone = world ? world->GetActZone() : nullptr;
    if (zone)
        SetControlText<CLabelControl>(kLabelZone, world->GetZoneNameString(static_cast<unsigned>(zone->GetZoneId())));
    UpdateKillcount(s_source.targetKillCount ? s_source.targetKillCount() : 0);
    // Called directly so that the time shows at once, not after the first 0.33 s delay.
    RunTimeAction(nullptr);
    // A HUD of 200 by 100 goes to (1080, 620).
    setPosition(kDesignWidth - getContentSize().width, kDesignHeight - getContentSize().height);
}

void CWndMainEventDungeonIngameHud::UpdateKillcount(int count) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", count < 0 ? 0 : count);
    SetControlText<CLabelControl>(kLabelCount, text);
}

std::string CWndMainEventDungeonIngameHud::FormatTime(int seconds) {
    char text[64];
    // Minutes are not folded into hours: 3700 seconds gives 61 and 40.
    std::snprintf(text, sizeof text, "%d%s %d%s", seconds / 60, LocalText("분").c_str(), seconds % 60,
                  LocalText("초").c_str());
    return text;
}

void CWndMainEventDungeonIngameHud::RunTimeAction(plat::scene::Node*) {
    const int left = s_source.remainTime ? s_source.remainTime() : -1;
    // A time of exactly 0 is still drawn and queues one more step; only a negative value ends the
    // chain.
    if (left < 0) return;
    SetControlText<CLabelControl>(kLabelTime, FormatTime(left));
    plat::scene::Action* step = plat::scene::Sequence::create(
        plat::scene::DelayTime::create(kStepSeconds),
        plat::scene::CallFuncN::create([this](plat::scene::Node* node) { RunTimeAction(node); }), nullptr);
    if (step) {
        step->setTag(kActionTag);
        runAction(step);
    }
}

// ---- Installed by the floor list.
void InstallWndMainEventDungeonIngameHud() {
    INSTALL_FRAME_WINDOW(CWndMainEventDungeonIngameHud, CWndMainEventDungeonIngameHud::kFrameId);
}
