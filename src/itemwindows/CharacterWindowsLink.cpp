/*
 * Passes events of the game connection on to the character windows that exist at that moment. Each
 * handler looks its window up by GetInstance and does nothing when there is none, so messages may
 * arrive with no window open. InstallCharacterWindowsLink sets up both routes: the
 * INetGameCharacter object and the item-moved hook.
 */
#include "itemuse/NetMsgItem.h"
#include "itemwindows/CharacterInven.h"
#include "itemwindows/CharacterWindow.h"
#include "messages/NetGameHooks.h"

namespace {

// What the game connection's attribute and level messages ask of the character windows.
struct CNetGameCharacterAnswer final : INetGameCharacter {
    void RefreshEquipSlot() override {
        if (CWndCharacterEquipSlot* slots = CWndCharacterEquipSlot::GetInstance()) {
            slots->CostumeUpdate();
            slots->UpdateStatusLabel();
        }
    }
    void RefreshEquipment() override {
        if (CTabCharacterEquip* tab = CTabCharacterEquip::GetInstance()) {
            tab->ItemAllSetting();
            return;
        }
        // Reached without the equipment tab: the two slot windows are then refreshed one by one,
        // provided the inventory window exists.
        if (!CWndCharacterInven::GetInstance()) return;
        if (CWndCharacterEquipSlot* slots = CWndCharacterEquipSlot::GetInstance()) slots->EquipItemAllSetting();
        if (CWndCharacterEquipSlotEx* more = CWndCharacterEquipSlotEx::GetInstance()) more->EquipItemAllSetting();
    }
    void RefreshAttribute(int attribute) override {
        if (CTabCharacterStatus* sheet = CTabCharacterStatus::GetInstance()) sheet->UpdateAttr(attribute);
    }
    bool IsEquipmentTabShown() override {
        const CTabCharacterEquip* tab = CTabCharacterEquip::GetInstance();
        return tab && tab->isVisible();
    }
    void SetInventoryClosesMainMenu(bool on) override {
        if (CWndCharacterInven* inven = CWndCharacterInven::GetInstance()) inven->SetCloseMainMenu(on);
    }
};

CNetGameCharacterAnswer s_answer;

} // namespace

// ---- Installed by the floor list.
void InstallCharacterWindowsLink() {
    SetNetGameCharacter(&s_answer);
    // The windows are looked up when an item moves, not at installation, so one opened or closed
    // later is still handled correctly.
    CNetMsgItem::GetHooks().pfnItemMoved = [] {
        if (CTabCharacterStatus* sheet = CTabCharacterStatus::GetInstance()) sheet->UpdateStatus();
        if (CWndCharacterEquipSlot* slots = CWndCharacterEquipSlot::GetInstance()) {
            slots->CostumeUpdate();
            slots->UpdateStatusLabel();
        }
    };
}
