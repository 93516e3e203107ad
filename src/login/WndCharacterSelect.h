#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "login/PreviewPlayers.h"
#include "net/CharacterListInfo.h"
#include "ui/FrameLayer.h"

class CAr;
class CContainer;
class CEvent;
class CLabel;
class CListControl;
class CUser2D;
namespace plat::scene {
class MenuItemSprite;
class Node;
} // namespace plat::scene
namespace plat::spine {
class SkeletonAnimation;
}

// The character select window (1024): the account's characters on the chosen server, one race at a
// time in six window slots, with the skeletal preview of the selected one. It enters the world with
// its character (4100), opens creation for an empty slot, deletes or restores, renames, and places the
// characters that wait after a server merge.
//
// Window slot i is the i-th entry, in list order, of the shown race among those not waiting to be
// placed (m_byIntegration 2); a slot without an entry is empty below the open slot count, else locked.
// Requests carry the entry's server slot number, never the window slot.
class CWndCharacterSelect : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndCharacterSelect)
public:
    static constexpr int kSlotCount = 6;
    static constexpr int kSlotEventBase = 10000; // control events above 9999 select slot id - 10000

    CWndCharacterSelect();

    int GetFrameId() const override { return 1024; }
    bool Initialize(plat::scene::Node* parent, unsigned long flags) override;
    void onExit() override;
    plat::scene::Node* MakeCustomControl(CPropWndCtrl* record) override;
    bool OnControlEventHandler(CEvent* event) override;
    // The start buttons act on the current slot.
    void OnButton_Start();
    // The placement popup of the merged servers' waiting characters, on the shown race.
    void OnButton_Merged();

    // --- the records ---------------------------------------------------------------------------
    const CharacterListInfo* GetSlotCharInfo(int slot) const;
    int GetActiveSlotCount() const;
    int GetNoneActiveSlotCount(int race) const;
    int GetNoneActiveSlotCountTotal(int race) const;
    bool IsEmptySlot(int slot) const;
    int GetSelectRace() const;
    bool IsServerIntergrationRaceSelect() const;
    const std::vector<CharacterListInfo>& GetCharListGroup() const { return m_vCharListGroup; }
    int GetOpenSlot() const { return m_nOpenSlot; }
    void SetIntergrationOpenRace(int race) { m_nIntergrationOpenRace = race; }
    int GetIntergrationOpenRace() const { return m_nIntergrationOpenRace; }
    void SetCurSlot(int slot) { m_nCurSlot = slot; }
    int GetCurSlot() const { return m_nCurSlot; }
    int GetShownRace() const { return m_nSelectRace; }
    unsigned GetUsedSlots() const { return m_UsedSlot; }

    // --- the window ----------------------------------------------------------------------------
    // Applies a received list: slots, pre-selection, race look, preview, the merged-server check, and
    // the per-second update (run once at once).
    void AddCharacterList(std::vector<CharacterListInfo> list, int openSlots);
    // Shows the window again, rebuilt for the race chosen in the merged-server race choice.
    void ServerIntergrationSelect(int race);
    void UpdateCharacter(int slot, bool fromUser);
    void OnCharacterListSelect(int slot);
    void OnBnClickedCharCreateButton(int slot);
    void SendJoinGame();
    // Each opening of the character selection, for the floors above (the event popup may open by itself
    // again after the next zone join). Null: nothing.
    using OpenedHook = void (*)();
    static void SetOpenedHook(OpenedHook hook);
    static OpenedHook GetOpenedHook();
    static int GetLastJoinSlot();
    static void SetLastJoinSlot(int slot);
    // Race select (race -1) or creation for the slot, in place of the select window.
    static void OpenCharCreateWnd(int slot, int race);
    // Back from race select or creation to the select window, on the slot.
    static void OnCharCreate(int slot);
    void SetButtonEnableState(bool enabled);
    void DisableAllButtons();
    void SetVisibleNameChangeBtn(bool visible);
    void SetUserNumber(int slot);
    void OnBnClickedCharServerSelectButton();
    // The per-second update: the deletion countdowns.
    void OnUpdate(float dt) override;

    // Deletion and restore.
    void OnBnClickedCharDeleteButton();
    void OnEventDeleteWaitCancel(CEvent* event);
    void AcceptDeleteCharacterWaitCancel();
    void OnEventLinstner(CEvent* event);
    void AcceptDeleteCharacter();

    // Renaming.
    void OnBnClickedCharNameChangeButton();
    void OnNameChange(CEvent* event);

    // The preview.
    void MakeCharacter();
    // The answer to a slot touch (4102): the preview of the current slot again; the container is not read.
    void SerializeInfo(CContainer& container);
    // One equipment record of the list into a preview player of the server slot; false (the record read
    // all the same) when no listed character has that slot.
    bool SerializeInfo(int slot, CAr& ar);
    CUser2D* GetListUser(int slot) const;
    plat::spine::SkeletonAnimation* GetPreview() const { return m_pPreview; }
    const std::vector<std::string>& GetPreviewTextures() const { return m_vPreviewTexture; }

    // The slot list of the layout (1424), or null.
    CListControl* GetSlotList();
    // Slot item i (its tag i) and its upper label, or null.
    plat::scene::MenuItemSprite* GetSlotItem(int slot) const;
    CLabel* GetSlotLabel(int slot) const;

protected:
    ~CWndCharacterSelect() override;

private:
    void MakeCharList(int race);
    void InitCharacterList(int slot, const CharacterListInfo& info);
    void InitCharacterList(int slot, int state);
    void MakePanel(int slot, int kind, const std::string& image, const std::string& upper, const std::string& lower);
    void SetUp();
    void UpdateBackSprite();
    void CheckActiveSlot();
    void Select(int slot);
    void Unselect();
    void BuildPreview();
    void RemovePreview(bool dropTextures);
    void SetButtonCaption(int id, const std::string& text);
    void ShowMergedRaceButton();
    // Entry of the current slot when the slot lies inside the shown entries.
    const CharacterListInfo* CurrentEntry() const;

    std::vector<CharacterListInfo> m_vCharListGroup;
    int m_nSelectRace = -1;
    int m_nIntergrationOpenRace = 0;
    int m_nOpenSlot = 0;
    int m_nCurSlot = -1;
    unsigned m_UsedSlot = 0; // bit n: server slot n holds a shown character (n 0 to 5)
    bool m_bUpdating = false;

    plat::scene::Node* m_pSlotList = nullptr; // the column of slot rows without a slot list, a child
    plat::scene::MenuItemSprite* m_pSlotItem[kSlotCount] = {};
    CLabel* m_pSlotLabel[kSlotCount] = {};
    plat::scene::Node* m_pSlotEffect[kSlotCount] = {};
    float m_fItemHeight = 0;

    plat::spine::SkeletonAnimation* m_pPreview = nullptr; // a child at z 1
    plat::core::Vec2 m_ptPreview;
    std::vector<std::string> m_vPreviewTexture;
    std::map<int, PreviewPlayerPtr> m_mapListUser;
};
