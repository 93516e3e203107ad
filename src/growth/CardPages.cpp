/*
 * Answers whether cards are refused in the current zone, and draws, adds and refreshes the title
 * rows of the collection pages. A row enters the list with its collection's pointer on its panel.
 * Later refreshes walk the list and hand the rows back through callbacks, so nothing here depends
 * on the collection's type.
 */
#include "growth/CardPages.h"

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "controls/TextBox.h"
#include "data/LocalText.h"
#include "ui/ButtonControl.h"
#include "ui/Label.h"
#include "world/Zone2D.h"

using plat::core::Color3B;

bool CardsRefusedHere() {
    const CZone2D* zone = CZone2D::GetInstance();
    // With no zone the answer is false, so cards are not refused then.
    return zone && (zone->GetInstanceType() == 21 || zone->GetInstanceType() == 26);
}

void ShowCollectionTitle(CFrameLayer* row, int titleId, int optionsId, const std::string& name, int owned, int total,
                         bool active, const std::string& options) {
    const Color3B colour = active ? Color3B(255, 255, 255) : Color3B(145, 145, 145);
    char counts[32];
    std::snprintf(counts, sizeof counts, " (%d/%d)", owned, total);
    if (auto* title = row->Control<CLabelControl>(titleId)) {
        title->SetString(name + counts);
        title->SetColor(colour);
    }
    if (auto* box = row->Control<CTextBox>(optionsId)) {
        box->SetString(options);
        if (CLabel* label = box->GetLabel()) label->setColor(colour);
    }
}

void ToggleCollectionOptions(CFrameLayer* page, int buttonId, CFrameLayer* panel) {
    if (!panel) return;
    auto* button = page->Control<CButtonControl>(buttonId);
    // Read before the flip, because the button text names what the next press does: opening a
    // hidden panel gives the text for closing it.
    const bool shown = panel->isVisible();
    panel->setVisible(!shown);
    if (button)
        if (CLabel* label = button->GetLabel())
            label->setString(LocalText(shown ? "활성 옵션 보기" : "활성 옵션 닫기"));
}

bool AddCollectionRow(CListControl* list, CFrameLayer* row, int collectionId, void* collection) {
    if (!row) return false;
    // The list holds the row from here; a row it refused is gone.
    CPanelControl* panel = list->AddPanelFrameEx(row, collectionId, false);
    if (panel) panel->SetDataPtr(collection);
    return panel != nullptr;
}

void UpdateCollectionRows(CListControl* list, CFrameLayer* openMembers, void (*members)(CFrameLayer*),
                          void (*title)(CFrameLayer*)) {
    if (!list) return;
    for (int i = 0; i < list->GetListItemCount(); ++i) {
        auto* panel = dynamic_cast<CPanelControl*>(list->GetItemAt(i));
        if (!panel) continue;
        // The open member row is a sub-panel in the same list as the titles, so this is tested
        // before a row is treated as a title.
        if (panel->IsSubPanel()) {
            if (openMembers) members(openMembers);
        } else if (CFrameLayer* row = panel->GetFrameLayer()) {
            title(row);
        }
    }
    list->UpdateList();
}
