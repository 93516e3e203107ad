#pragma once
#include <cstdint>
#include <string>

class CAr;

// One shortcut slot: empty, an item, an active skill (by position in the active list), a skill by item
// index, or a text.
class CShortcut {
public:
    enum { SHORTCUT_NONE = 0, SHORTCUT_ITEM = 1, SHORTCUT_SKILL = 2, SHORTCUT_SKILL_INDEX = 3, SHORTCUT_TEXT = 4 };

    // On the wire (both ways), little-endian:
    //   u8 type, then by type: 1: i16 value, u32 item id | 2, 3: i16 value | 4: archive string | else nothing
    // (a value of -1, no item or skill, stays -1)
    void Serialize(CAr& ar);

    int m_nType = SHORTCUT_NONE;
    int m_nValue = 0;
    uint32_t m_dwItemId = 0;
    std::string m_strText;

    bool operator==(const CShortcut&) const = default;
};

// The player's 20 shortcut slots, kept on the server (slot 15 holds the riding skill by item index), and
// per character whether auto-hunting may use the skill of slots 0 to 7 (in the user-default store).
class CShortcutManager {
public:
    static constexpr int kSlotCount = 20;
    static constexpr int kRidingSlot = 15;
    static constexpr int kAutoHuntSlots = 8;

    static CShortcutManager* GetInstance();
    static void DestroyInstance();
    static void ClearInstance();

    // Reads the 20 slots from the player's character record; writing writes nothing.
    void Serialize(CAr& ar);
    // The slot's shortcut; a number outside 0..19 gives slot 0.
    CShortcut* GetAt(int slot);
    // Changes a slot as its users do: the server hears the removal (331), the slot changes, then the
    // server hears the new content (330). False for a slot outside 0..19.
    bool SetAt(int slot, const CShortcut& shortcut);
    // The server hears the slot's removal (331) and the slot holds `shortcut` here only (an emptied
    // slot's stand-in). False for a slot outside 0..19.
    bool RemoveAt(int slot, const CShortcut& shortcut);
    void Clear();

    void SetAutoHuntCheck(int slot, bool on);
    bool GetAutoHuntCheck(int slot) const;

private:
    CShortcutManager() = default;

    static CShortcutManager* m_pInstance;
    CShortcut m_aShortcut[kSlotCount];
};
