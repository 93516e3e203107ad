#include "guild/GuildFrameControls.h"

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "itemuse/ItemControl.h"
#include "ui/ButtonControl.h"
#include "ui/Event.h"
#include "ui/Label.h"

CLabelControl* GuildLabel(CFrameLayer* frame, int id) {
    return frame ? frame->Control<CLabelControl>(id) : nullptr;
}

void SetGuildLabel(CFrameLayer* frame, int id, const std::string& text) {
    if (CLabelControl* label = GuildLabel(frame, id)) label->SetString(text);
}

void SetGuildLabelColour(CFrameLayer* frame, int id, const plat::core::Color3B& colour) {
    if (CLabelControl* label = GuildLabel(frame, id)) label->SetColor(colour);
}

CButtonControl* GuildButton(CFrameLayer* frame, int id) {
    return frame ? frame->Control<CButtonControl>(id) : nullptr;
}

void EnableGuildButton(CFrameLayer* frame, int id, bool on) {
    if (CButtonControl* button = GuildButton(frame, id)) button->SetEnabled(on);
}

void SetGuildButtonText(CFrameLayer* frame, int id, const std::string& text) {
    if (CButtonControl* button = GuildButton(frame, id))
        if (CLabel* caption = button->GetLabel()) caption->setString(text);
}

void ShowGuildControl(CFrameLayer* frame, int id, bool on) {
    if (!frame) return;
    if (plat::scene::Node* node = frame->GetNodeAt(static_cast<unsigned>(id))) node->setVisible(on);
}

CItemControl* GuildItemControl(CFrameLayer* frame, int id) {
    return frame ? frame->Control<CItemControl>(id) : nullptr;
}

CFrameLayer* GuildRowFrame(plat::scene::Node* row) {
    auto* panel = dynamic_cast<CPanelControl*>(row);
    return panel ? panel->GetFrameLayer() : nullptr;
}

bool ForwardGuildRowTouch(CEvent* event) {
    auto* touched = dynamic_cast<CEventListControl*>(event);
    CFrameLayer* row = touched ? GuildRowFrame(dynamic_cast<plat::scene::Node*>(touched->GetSender())) : nullptr;
    if (!row || !touched->pSubControl) return true;
    CEvent press(touched->pSubControl->getTag(), touched->pSubControl, 0);
    row->OnControlEventHandler(&press);
    return true;
}

std::vector<CFrameLayer*> GuildRowFrames(CFrameLayer* frame, int listId) {
    std::vector<CFrameLayer*> rows;
    auto* list = frame ? frame->Control<CListControl>(listId) : nullptr;
    if (!list) return rows;
    for (plat::scene::Node* item : list->GetListItems())
        if (CFrameLayer* row = GuildRowFrame(item)) rows.push_back(row);
    return rows;
}
