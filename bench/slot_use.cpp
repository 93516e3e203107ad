// The path from a tap on a skill slot to the skill command, beside a plain bound.
//
// BM_TapToSkillCommand: a finger goes down and up on the frame of skill slot 8 (a skill by its record,
// used on its user): the panel's menu finds the button, the panel's click dispatch takes the slot's
// shortcut, the use executer checks it (player, freeze, motion, cool time, target type) and the
// command queue takes the skill and writes the command (530) for the game connection. Goal: under
// 30 us.
//
// BM_PlainTapToSkillCommand: the bound, the same decisions over plain values (a rectangle test, three
// flags, a cool-time lookup in a map) and the same 530 bytes written into an archive.
#include <benchmark/benchmark.h>

#include <map>

#include "app/shell/Resolution.h"
#include "combat/CoolTime.h"
#include "combat/Shortcut.h"
#include "core/Ar.h"
#include "data/PropItem.h"
#include "hud/SkillShortcut.h"
#include "platform/core/clock.h"
#include "platform/scene/action_manager.h"
#include "platform/scene/director.h"
#include "platform/scene/menu.h"
#include "platform/scene/menu_item.h"
#include "platform/scene/node.h"
#include "platform/scene/touch.h"
#include "core/ResourcePath.h"
#include "teardown.h"
#include "support/HudImages.h"
#include "support/TableWriter.h"
#include "support/TempDir.h"
#include "world/MoverCommand.h"
#include "world/User2D.h"
#include "world/World.h"
#include "world/Zone2D.h"

namespace {

constexpr int kSkill = 803;
constexpr int kSlot = 8;

struct Fixture {
    umbtest::TempDir dir;
    CZone2D zone;
    CUser2D user;
    plat::scene::Node* hud = nullptr;
    CSkillShortcut* panel = nullptr;
    plat::scene::Menu* menu = nullptr;
    plat::scene::Touch* touch = nullptr;

    ~Fixture() {
        CSkillShortcut::ClearInstance();
        if (hud) hud->release();
        if (touch) touch->release();
    }

    Fixture() {
        umbtest::UseHudFolder(dir.path());
        umbtest::ItemRecord skill;
        skill.prop.index = kSkill, skill.prop.groupId = kSkill, skill.prop.itemKind2 = 70, skill.prop.useTarget = 1;
        dir.write("configure/propitem.dat", umbtest::BuildItemFile({}, {skill}));
        CPropItem::GetInstance()->SetFileName("configure/propitem.dat");
        CPropItem::GetInstance()->Load();
        CWorld::GetInstance()->SetActZone(&zone);
        user.SetZone(&zone);
        user.SetId(0x7000);
        user.GetAttr()->SetCurValue(ATTR_MAX_HP, 500);
        user.GetAttr()->SetCurValue(ATTR_HP, 500);
        user.GetAttr()->SetFreezingTime(0);
        user.ApplyActiveObj();
        *CShortcutManager::GetInstance()->GetAt(kSlot) = CShortcut{CShortcut::SHORTCUT_SKILL_INDEX, kSkill, 0, ""};
        hud = plat::scene::Node::create();
        hud->retain();
        panel = CSkillShortcut::create();
        hud->addChild(panel);
        panel->MakeShortcut();
        plat::scene::MenuItemImage* frame = panel->GetFrameButton(kSlot);
        menu = frame ? dynamic_cast<plat::scene::Menu*>(frame->getParent()) : nullptr;
        const plat::core::Size size = frame ? frame->getContentSize() : plat::core::Size();
        const plat::core::Vec2 at = frame ? frame->convertToWorldSpace(plat::core::Vec2(size.width / 2, size.height / 2))
                                          : plat::core::Vec2();
        touch = new plat::scene::Touch;
        touch->setTouchInfo(1, at, at, true);
    }
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

void BM_TapToSkillCommand(benchmark::State& state) {
    Fixture& f = Shared();
    if (!f.menu) {
        state.SkipWithError("the slot's frame is in no menu");
        return;
    }
    CMoverCommand* command = f.user.GetCommand();
    long commands = 0;
    plat::scene::ActionManager* actions = plat::scene::Director::getInstance()->getActionManager();
    for (auto _ : state) {
        f.menu->onTouchBegan(f.touch, nullptr);
        f.menu->onTouchEnded(f.touch, nullptr);
        state.PauseTiming();
        if (command->IsPrimaryAction(CAction::TYPE_SKILL)) ++commands;
        // The frames between two taps: the press's feedback ends (the panel is in no running scene, so
        // its actions would wait forever), and the queue is empty again.
        command->InitCommand();
        plat::core::Clock::advance(0.05);
        actions->removeAllActions();
        state.ResumeTiming();
    }
    if (commands != static_cast<long>(state.iterations())) state.SkipWithError("a tap queued no skill");
}
BENCHMARK(BM_TapToSkillCommand);

void BM_PlainTapToSkillCommand(benchmark::State& state) {
    std::map<int, double> cool{{70, 0.0}, {71, 5.0}, {72, 0.0}};
    const float left = 1101, bottom = 101, right = 1181, top = 181;
    float x = 1141, y = 141;
    bool frozen = false, dead = false, waiting = false;
    double now = 1.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(frozen);
        bool sent = false;
        if (x >= left && x < right && y >= bottom && y < top && !frozen && !dead && !waiting) {
            auto group = cool.find(70);
            if (group == cool.end() || group->second <= now) {
                // 530: u16 x | u16 z | u8 type 4 | u8 order | u8 n 1 | i8 kind 3 | i16 skill | u8 nodes 0
                CAr ar;
                ar.PutWord(0);
                ar.PutWord(530);
                ar.PutWord(300);
                ar.PutWord(300);
                ar.PutByte(4);
                ar.PutByte(0);
                ar.PutByte(1);
                ar.PutByte(3);
                ar.PutShort(kSkill);
                ar.PutByte(0);
                benchmark::DoNotOptimize(ar.GetBuffer());
                sent = true;
            }
        }
        benchmark::DoNotOptimize(sent);
        now += 0.05;
    }
}
BENCHMARK(BM_PlainTapToSkillCommand);

} // namespace
