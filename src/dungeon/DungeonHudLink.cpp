// The field quick menu makes and drops the dungeons' in-game displays on zone entry.
#include "dungeon/SpecialDungeon.h"
#include "dungeon/UIBossDungeon.h"
#include "dungeon/VirtualDungeon.h"
#include "dungeon/WndMainEventDungeonIngameHud.h"
#include "menus/WndConvenientMenu.h"

// ---- Installed by the floor list.
void InstallDungeonHudLink() {
    // The hooks are matched by position. The third, fifth and sixth lambdas have the same
    // signature, so swapping them could go unnoticed by the compiler.
    CWndConvenientMenu::SetDungeonHudHooks({
        [] { return CUIBossDungeon::GetInstance() != nullptr; },
        []() -> CFrameLayer* { return CUIBossDungeon::create(); },
        [] {
            // The layer leaves its parent while GetInstance can still find it; ClearInstance then
            // runs whether or not there was one.
            if (CUIBossDungeon* hud = CUIBossDungeon::GetInstance()) hud->removeFromParentAndCleanup(true);
            CUIBossDungeon::ClearInstance();
        },
        [](CFrameLayer* hud) {
            // A layer of another type casts to null and is left alone.
            if (auto* eventHud = dynamic_cast<CWndMainEventDungeonIngameHud*>(hud)) eventHud->SetHudData();
        },
        [] {
            if (CSpecialDungeon* state = CSpecialDungeon::GetInstance()) state->CreateIngameHud();
        },
        [] {
            if (CVirtualDungeon* state = CVirtualDungeon::GetInstance()) state->CreateIngameHud();
        },
    });
}
