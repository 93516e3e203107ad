/*
 * Finds controls by id in a guild layout and reaches the frames held in list rows. A null frame is
 * accepted by each lookup and ends in no action or an empty result. What counts as a row is
 * decided in one helper, which both the touch forwarding and the row listing go through.
 */
#include "guild/GuildFrameControls.h"

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "ui/ButtonControl.h"
#include "ui/Event.h"
#include "ui/Label.h"

void SetGuildLabelColour(CFrameLayer* frame, int id, const plat::core::Color3B& colour) {
    if (auto* label = frame ? frame->Control<CLabelControl>(id) : nullptr) label->SetColor(colour);
}

void SetGuildButtonText(CFrameLayer* frame, int id, const std::string& text) {
    if (auto* button = frame ? frame->Control<CButtonControl>(id) : nullptr)
        if (CLabel* caption = button->GetLabel()) caption->setString(text);
}

CFrameLayer* GuildRowFrame(plat::scene::Node* row) {
    auto* panel = dynamic_cast<CPanelControl*>(row);
    return panel ? panel->GetFrameLayer() : nullptr;
}

bool ForwardGuildRowTouch(CEvent* event) {
    auto* touched = dynamic_cast<CEventListControl*>(event);
    CFrameLayer* row = touched ? GuildRowFrame(dynamic_cast<plat::scene::Node*>(touched->GetSender())) : nullptr;
    if (!row || !touched->pSubControl) return true;
    // The press lives on the stack and ends with this call, so a row's handler must not keep the
    // pointer.
    CEvent press(touched->pSubControl->getTag(), touched->pSubControl, 0);
    row->OnControlEventHandler(&press);
    return true;
}

std::vector<CFrameLayer*> GuildRowFrames(CFrameLayer* frame, int listId) {
    std::vector<CFrameLayer*> rows;
    auto* list = frame ? frame->Control<CListControl>(listId) : nullptr;
    if (!list) return rows;
    // Items without a frame are skipped, so a row's index in the result can be lower than its
    // index in the list.
    for (plat::scene::Node* item : list->GetListItems())
        if (CFrameLayer* row = GuildRowFrame(item)) rows.push_back(row);
    return rows;
}
