#pragma once

// The event dungeons. The client does not read them from the server yet: none is open.
class CEventDungeonManager {
public:
    static CEventDungeonManager* GetInstance() {
        static CEventDungeonManager instance;
        return &instance;
    }
    bool IsEvent() const { return false; }
};
