#pragma once
#include <string>
#include <vector>

#include "platform/core/geometry.h"
#include "ui/FrameLayer.h"

class CButtonControl;
class CItemControl;
class CLabelControl;

// The guild pages' small reach into their layouts' controls: each does nothing for a control the layout
// lacks (or of another kind).
CLabelControl* GuildLabel(CFrameLayer* frame, int id);
void SetGuildLabel(CFrameLayer* frame, int id, const std::string& text);
void SetGuildLabelColour(CFrameLayer* frame, int id, const plat::core::Color3B& colour);
CButtonControl* GuildButton(CFrameLayer* frame, int id);
void EnableGuildButton(CFrameLayer* frame, int id, bool on);
// The caption of a button.
void SetGuildButtonText(CFrameLayer* frame, int id, const std::string& text);
void ShowGuildControl(CFrameLayer* frame, int id, bool on);
CItemControl* GuildItemControl(CFrameLayer* frame, int id);
// The frame inside a list row (a panel made with AddPanelFrameEx), null for anything else.
CFrameLayer* GuildRowFrame(plat::scene::Node* row);
// A list's touch on a control inside one of its rows, handed to the row's own handler as a press of
// that control; true (taken) in every case.
bool ForwardGuildRowTouch(CEvent* event);
// The list's row frames of that class, in list order.
std::vector<CFrameLayer*> GuildRowFrames(CFrameLayer* frame, int listId);
template <class Row> std::vector<Row*> GuildRows(const CFrameLayer* frame, int listId) {
    std::vector<Row*> rows;
    for (CFrameLayer* row : GuildRowFrames(const_cast<CFrameLayer*>(frame), listId))
        if (auto* typed = dynamic_cast<Row*>(row)) rows.push_back(typed);
    return rows;
}
