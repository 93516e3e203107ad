#pragma once
#include <cstdint>

#include "ui/FrameLayer.h"

class CEvent;
class CRankingInfo;

// One row of the ranking window: a medal for places 1 to 3 or the place number, the value in full, and,
// when the character's tier is known, its level, name, guild name, tier icon and class button, which
// asks for the character's details (only of the player's own race).
class CPanelRankingList : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CPanelRankingList)
public:
    static constexpr int kFrameId = 1545;
    enum {
        kMedal1 = 1518,
        kMedal2 = 1529,
        kMedal3 = 1540,
        kPlace = 1407,
        kValue = 1404,
        kLevel = 1371,
        kName = 1382,
        kGuild = 1393,
        kTier = 1548,
        kClass = 1043
    };

    static CPanelRankingList* create();
    ~CPanelRankingList() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;

    void SetRankingData(const CRankingInfo* record);
    uint64_t GetCharacterId() const { return m_nCharacterId; }
    int GetRace() const { return m_nRace; }

private:
    uint64_t m_nCharacterId = 0;
    int m_nRace = 0;
};
