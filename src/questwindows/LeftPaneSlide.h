#pragma once

class CFrameLayer;

// The field HUD's left pane stands on a floor above the quest windows; the remote talks move it out of
// their way through the slide it registers (false: out to the left, true: back in). The pane stays out
// while either talk window shows and comes back when the last one goes, by whatever path it goes.
using LeftPaneSlideHook = void (*)(bool in);
// Registered by the pane's own source; without one (no HUD) the requests do nothing.
void SetLeftPaneSlideHook(LeftPaneSlideHook hook);
LeftPaneSlideHook GetLeftPaneSlideHook();
// A talk window opened: the pane slides out.
void SlideLeftPaneOut();
// A talk window goes: the pane slides back unless the other talk window still stands.
void SlideLeftPaneBack(const CFrameLayer* going);

// An accepted quest switches the pane to its quest list through the hook the pane registers (it does
// so only while the field's quick menu stands); without one, nothing happens.
using LeftPaneQuestListHook = void (*)();
void SetLeftPaneQuestListHook(LeftPaneQuestListHook hook);
void ShowLeftPaneQuestList();
