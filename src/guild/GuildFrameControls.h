#pragma once
#include <string>
#include <vector>

#include "platform/core/geometry.h"
#include "ui/FrameLayer.h"

// The guild pages' small reach into their layouts' controls: each does nothing for a control the layout
// lacks (or of another kind).
void SetGuildLabelColour(CFrameLayer* frame, int id, const plat::core::Color3B& colour);
// The caption of a button.
void SetGuildButtonText(CFrameLayer* frame, int id, const std::string& text);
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
