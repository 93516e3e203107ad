/*
 * Finds the worn items the active player cannot use and lists their names in a popup. The static
 * LevelDownItem does the search and opens the frame only if it found something, then passes the
 * items to Make, which builds one label per item in the scroll control's layer. The popup keeps no
 * item pointers, so GetShownNames reads the names back from those labels.
 */
#include "enhance/WndEquipLeveldownPopup.h"

#include "controls/ScrollControl.h"
#include "data/PropItem.h"
#include "item/Bag.h"
#include "item/Container.h"
#include "item/Item.h"
#include "platform/scene/layer.h"
#include "ui/ColorDefs.h"
#include "ui/Event.h"
#include "ui/FactoryControl.h"
#include "ui/Label.h"
#include "world/User2D.h"

FRAME_INSTANCE_IMPLEMENT(CWndEquipLeveldownPopup, CFrameLayer)

CWndEquipLeveldownPopup::~CWndEquipLeveldownPopup() {
    // Cleared only while it still names this window, so a late destruction cannot wipe the pointer
    // to a newer one.
    if (m_pInstance == this) m_pInstance = nullptr;
}

void CWndEquipLeveldownPopup::LevelDownItem() {
    CUser2D* player = CUser2D::GetActiveUser();
    CContainer* container = player ? player->GetContainer() : nullptr;
    CBag* worn = container ? container->GetBag(CContainer::kEquipment) : nullptr;
    if (!worn) return;
    std::vector<CItem*> unusable;
    // Empty slots and items without a property record are passed over, so CanUseItem is asked just
    // of items that have one.
    for (int slot = 0; slot < worn->GetPackSize(); ++slot)
        if (CItem* item = worn->GetItemAt(slot); item && item->GetProp() && !item->CanUseItem(player))
            unusable.push_back(item);
    // Leaving before the frame is opened keeps an empty popup off the screen.
    if (unusable.empty()) return;
    OPEN_UIFRAME("CWndEquipLeveldownPopup", 0, true, true);
    if (CWndEquipLeveldownPopup* popup = GetInstance()) popup->Make(unusable);
}

void CWndEquipLeveldownPopup::Make(const std::vector<CItem*>& items) {
    auto* scroll = Control<CScrollControl>(kList);
    plat::scene::Node* layer = scroll ? scroll->GetLayer() : nullptr;
    if (!layer) return;
    // Make may run again on a popup that is already filled; without this the old labels would stay
    // among the new ones.
    layer->removeAllChildren();
    std::vector<plat::scene::Node*> labels;
    for (CItem* item : items) {
        CLabel* label = CFactoryControl::MakeLabel(item->GetName(true), plat::core::Vec2(0, 0), 1, 20.0f,
                                                   plat::core::Vec2(0, 0), true, true);
        if (!label) continue;
        // An item without a property record takes the colour of grade 0.
        label->SetColor(CColorDefs::GetTextColor(item->GetProp() ? item->GetProp()->grade : 0));
        layer->addChild(label);
        labels.push_back(label);
    }
    scroll->MakeAutoCustomLayer(labels, CScrollControl::kDirectionVertical, plat::core::Vec2(0, 0), 0, false);
}

std::vector<std::string> CWndEquipLeveldownPopup::GetShownNames() const {
    std::vector<std::string> names;
    auto* scroll = Control<CScrollControl>(kList);
    if (!scroll || !scroll->GetLayer()) return names;
    // Children of another type are skipped by the cast.
    for (plat::scene::Node* child : scroll->GetLayer()->getChildren())
        if (auto* label = dynamic_cast<CLabel*>(child)) names.push_back(label->getString());
    return names;
}

void CWndEquipLeveldownPopup::OnButton_ToInventory() {
    OPEN_UIFRAME("CWndCharacterInven", 0, true, true);
    // Delete comes last, so nothing here touches the window after it.
    Delete();
}

bool CWndEquipLeveldownPopup::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndEquipLeveldownPopup> kTaps[] = {
        {kToInventory, &CWndEquipLeveldownPopup::OnButton_ToInventory},
        {kClose, &CWndEquipLeveldownPopup::Delete},
    };
    DispatchTap(this, event, kTaps);
    return true;
}

// ---- Installed by the floor list.
void InstallWndEquipLeveldownPopup() {
    INSTALL_FRAME_WINDOW(CWndEquipLeveldownPopup, CWndEquipLeveldownPopup::kFrameId);
}
