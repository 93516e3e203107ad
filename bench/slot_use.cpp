// The path from a tap on a skill slot to the skill command, beside a plain bound.
//
// BM_TapToSkillCommand: a finger goes down and up on the frame of skill slot 8 (a skill by its record,
// used on its user): the panel's menu finds the button, the panel's click dispatch takes the slot's
// shortcut, the use executer checks it (player, freeze, motion, cool time, target type) and the
// command queue takes the skill and writes the command (530) for the game connection.
//
// BM_PlainTapToSkillCommand: the bound, the same tap through an engine menu of items at the panel's
// places, the same decisions over plain values (the shortcut, the record, three flags, a cool-time
// lookup against the clock, the target type) and the same 530 bytes written into a plain buffer.
// Goal: at most 2 times the bound.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "combat/CoolTime.h"
#include "combat/Shortcut.h"
#include "core/Ar.h"
#include "core/ResourcePath.h"
#include "data/PropItem.h"
#include "hud/SkillShortcut.h"
#include "platform/core/clock.h"
#include "platform/scene/action_manager.h"
#include "platform/scene/actions.h"
#include "platform/scene/director.h"
#include "platform/scene/menu.h"
#include "platform/scene/menu_item.h"
#include "platform/scene/node.h"
#include "platform/scene/sprite.h"
#include "platform/scene/touch.h"
#include "shell/Resolution.h"
#include "support/HudImages.h"
#include "support/TableWriter.h"
#include "support/TempDir.h"
#include "teardown.h"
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
        const plat::core::Vec2 at =
            frame ? frame->convertToWorldSpace(plat::core::Vec2(size.width / 2, size.height / 2)) : plat::core::Vec2();
        touch = new plat::scene::Touch;
        touch->setTouchInfo(1, at, at, true);
    }
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

// The sprite a press's feedback copies: the frame's selected image (or that image's own selected one).
plat::scene::Sprite* PressedSprite(plat::scene::MenuItemImage* frame) {
    plat::scene::Node* pressed = frame ? frame->getSelectedImage() : nullptr;
    if (auto* inner = dynamic_cast<plat::scene::MenuItemSprite*>(pressed)) pressed = inner->getSelectedImage();
    return dynamic_cast<plat::scene::Sprite*>(pressed);
}

void BM_TapToSkillCommand(benchmark::State& state) {
    Fixture& f = Shared();
    if (!f.menu) {
        state.SkipWithError("the slot's frame is in no menu");
        return;
    }
    CMoverCommand* command = f.user.GetCommand();
    plat::scene::Sprite* pressed = PressedSprite(f.panel->GetFrameButton(kSlot));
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
        if (pressed) pressed->removeAllChildren(); // the feedback's copy, which its action would remove
        state.ResumeTiming();
    }
    if (commands != static_cast<long>(state.iterations())) state.SkipWithError("a tap queued no skill");
}
BENCHMARK(BM_TapToSkillCommand);

// The bound's panel: engine menu items at the places and sizes of the panel's own, in one engine menu,
// each slot's shortcut, the skill records and the cool times by group in plain tables.
struct PlainShortcut {
    int type = 0, id = 0;
};
struct PlainSkill {
    int group = 0, kind2 = 0, useTarget = 0;
};
struct PlainPanel {
    std::vector<PlainShortcut> shortcuts;
    std::unordered_map<int, PlainSkill> skills;
    std::unordered_map<int, double> coolEnds; // by group
    bool frozen = false, dead = false, waiting = false;
    float x = 300, z = 300;
    std::vector<uint8_t> queued; // the command written for the connection
    long commands = 0;

    // The decisions of a slot's use and the command's bytes:
    // 530: u16 length | u16 code | u16 x | u16 z | u8 type 4 | u8 order | u8 n 1 | i8 kind 3 | i16 skill | u8
    // 0
    void Use(int slot) {
        if (slot < 0 || static_cast<size_t>(slot) >= shortcuts.size()) return;
        const PlainShortcut& shortcut = shortcuts[static_cast<size_t>(slot)];
        if (shortcut.type != CShortcut::SHORTCUT_SKILL_INDEX || frozen || dead || waiting) return;
        const auto skill = skills.find(shortcut.id);
        if (skill == skills.end()) return;
        const auto cool = coolEnds.find(skill->second.kind2);
        if (cool != coolEnds.end() && cool->second > plat::core::Clock::steadySeconds()) return;
        if (skill->second.useTarget != 1) return;
        queued.clear();
        const auto put16 = [this](unsigned v) {
            queued.push_back(static_cast<uint8_t>(v));
            queued.push_back(static_cast<uint8_t>(v >> 8));
        };
        put16(0), put16(530), put16(static_cast<unsigned>(x)), put16(static_cast<unsigned>(z));
        for (uint8_t v : {uint8_t{4}, uint8_t{0}, uint8_t{1}, uint8_t{3}}) queued.push_back(v);
        put16(static_cast<unsigned>(shortcut.id));
        queued.push_back(0);
        queued[0] = static_cast<uint8_t>(queued.size()), queued[1] = static_cast<uint8_t>(queued.size() >> 8);
        ++commands;
    }
};

// The same tap through an engine menu: the touch's down and up find the item under the finger, its
// press shows the same feedback (a copy of the pressed image scaled and faded out by engine actions), its
// callback makes the slot's decisions over plain values (the shortcut, the skill's record, the player's
// flags, the cool time of its group against the clock, the target type) and writes the same 530 bytes.
void BM_PlainTapToSkillCommand(benchmark::State& state) {
    Fixture& f = Shared();
    if (!f.menu) {
        state.SkipWithError("the slot's frame is in no menu");
        return;
    }
    plat::scene::ActionManager* actions = plat::scene::Director::getInstance()->getActionManager();
    PlainPanel panel;
    panel.shortcuts.resize(static_cast<size_t>(kSlot) + 8);
    panel.shortcuts[kSlot] = {CShortcut::SHORTCUT_SKILL_INDEX, kSkill};
    panel.skills[kSkill] = {kSkill, 70, 1};
    panel.coolEnds = {{70, 0.0}, {71, 1e9}, {72, 0.0}};
    plat::scene::Node* hud = plat::scene::Node::create();
    hud->retain();
    plat::scene::Menu* menu = plat::scene::Menu::create();
    menu->setPosition(f.menu->getPosition());
    menu->setAnchorPoint(f.menu->getAnchorPoint());
    hud->addChild(menu);
    plat::scene::Sprite* source = PressedSprite(f.panel->GetFrameButton(kSlot));
    if (!source || !source->getTexture()) {
        state.SkipWithError("the slot's frame has no pressed image");
        hud->release();
        return;
    }
    plat::scene::Sprite* pressed = nullptr;
    int slot = 0;
    for (plat::scene::Node* child : f.menu->getChildren()) {
        plat::scene::MenuItemImage* item = plat::scene::MenuItemImage::create();
        plat::scene::Sprite* image =
            plat::scene::Sprite::createWithTexture(source->getTexture(), source->getTextureRect(), false);
        item->setSelectedImage(image);
        if (child == f.panel->GetFrameButton(kSlot)) pressed = image;
        // The press's feedback: a copy of the pressed image growing and fading out, then removed.
        item->setTouchBeganCallback([image](plat::core::Ref*) {
            plat::scene::Sprite* copy =
                plat::scene::Sprite::createWithTexture(image->getTexture(), image->getTextureRect(), false);
            const plat::core::Size size = image->getContentSize();
            copy->setPosition(size.width / 2, size.height / 2);
            copy->setContentSize(size);
            image->addChild(copy);
            namespace act = plat::scene;
            copy->runAction(
                act::Spawn::create(act::Sequence::create(act::EaseOut::create(act::ScaleTo::create(0.1f, 1.2f), 3.0f),
                                                         act::RemoveSelf::create(true), nullptr),
                                   act::FadeOut::create(0.1f), nullptr));
        });
        item->setContentSize(child->getContentSize());
        item->setAnchorPoint(child->getAnchorPoint());
        item->setPosition(child->getPosition());
        const int use = child == f.panel->GetFrameButton(kSlot) ? kSlot : 100 + slot++;
        item->setCallback([&panel, use](plat::core::Ref*) { panel.Use(use); });
        menu->addChild(item, child->getLocalZOrder());
    }
    for (auto _ : state) {
        menu->onTouchBegan(f.touch, nullptr);
        menu->onTouchEnded(f.touch, nullptr);
        benchmark::DoNotOptimize(panel.queued.data());
        state.PauseTiming();
        plat::core::Clock::advance(0.05);
        actions->removeAllActions();
        if (pressed) pressed->removeAllChildren();
        state.ResumeTiming();
    }
    if (panel.commands != static_cast<long>(state.iterations())) state.SkipWithError("a tap wrote no command");
    hud->release();
}
BENCHMARK(BM_PlainTapToSkillCommand);

} // namespace
