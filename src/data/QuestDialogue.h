#pragma once
#include <cstdint>
#include <string>

// An object index (item, monster, field object or event) with a count.
struct OBJNUM {
    uint16_t wIndex = 0;
    uint16_t wCount = 0;
};

// What makes a remote talk line appear.
enum EQuestDialogueTrigger : uint8_t {
    QUEST_TRIGGER_NONE = 0,
    QUEST_TRIGGER_KILL_COUNT = 4, // a kill count of a target reaches the value
    QUEST_TRIGGER_ITEM_COUNT = 5, // a count of held items reaches the value
};

// One line of NPC talk.
struct QuestDialogue {
    std::string strName;     // speaker; the windows show the player's name when it is empty
    std::string strPortrait; // portrait picture name
    std::string strText;     // may hold a window command or a cut-scene marker
    std::string strTextCopy;
    std::string strExtra;
    uint8_t byTrigger = QUEST_TRIGGER_NONE;
    int16_t sTriggerSlot = 0;  // target slot 0 to 3, -1 all targets
    int16_t sTriggerValue = 0; // the count to reach
};
