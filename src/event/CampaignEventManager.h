#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CAr;

// One campaign event: a goal the player's progress counts up to, and its reward by race.
struct CampaignEventData {
    int m_nId = 0;
    int m_nNameId = 0; // the event-popup table's campaign name
    int m_nGoal = 0;
    long long m_nStart = 0; // seconds since 1970
    long long m_nEnd = 0;
    int m_nRace = 0; // 0: every race
    // Item index and count by race (1 and 2; slot 0 stays 0).
    int m_nItemIndex[3] = {};
    int m_nItemCount[3] = {};
    int m_nCash = 0;
    int m_nGold = 0;
};

// The player's progress in one campaign event; state 1: the reward was taken.
struct UserCampaignEventData {
    int m_nId = 0;
    int m_nProgress = 0;
    int m_nState = 0;
};

// The campaign: its events in the server's order, the player's progress records and the three titles.
// Made on the first GetInstance; the root layer's reset destroys it.
class CCampaignEventManager {
public:
    static CCampaignEventManager* GetInstance();
    static void DestroyInstance();
    static void ClearInstance() { m_pInstance = nullptr; }

    // Login block: the progress records dropped, then the titles, the event list, and
    //   u8 count, count x {i32 id | i32 progress | i32 state}
    // False when the bytes ran short or a count claimed more than they hold (the rest is refused).
    bool SerializeClient(CAr& ar);
    // Three strings: title, campaign title, campaign notice.
    bool SerializeCampaignEventDataTitle(CAr& ar);
    // The events replaced:
    //   u8 count, count x {i32 id | i32 name id | i32 goal | i64 start | i64 end | u16 race |
    //                      i32 item 1 | i32 count 1 | i32 item 2 | i32 count 2 | i32 cash | i32 gold}
    bool SerializeCampaignEventDataList(CAr& ar);

    std::vector<const CampaignEventData*> GetCampaignEventDataList() const;
    const CampaignEventData* GetCampaignEventData(int id) const;
    const UserCampaignEventData* GetUserCampaignEventData(int id) const;
    const std::vector<std::unique_ptr<UserCampaignEventData>>& GetUserCampaignEventDataList() const {
        return m_vecUserData;
    }

    // Progress of an event the list holds: delta added to its records and held at the goal; without a
    // record one is made with the delta as it stands.
    void UpdateUserCampaignData(int id, int delta);
    // The reward of the event was taken.
    void UpdateUserCampaignData(int id);
    // Drops the ended events and those of another race, then: some remaining event is not yet claimed.
    bool IsEventOpen();
    bool IsEventOpen(long long now, int race);

    std::string GetTitle() const { return m_strTitle; }
    std::string GetCampaignTitle() const { return m_strCampaignTitle; }
    std::string GetCampaignNotice() const { return m_strCampaignNotice; }

    static CCampaignEventManager* m_pInstance;

private:
    CCampaignEventManager() = default;

    std::vector<std::unique_ptr<CampaignEventData>> m_vecEvent;
    std::vector<std::unique_ptr<UserCampaignEventData>> m_vecUserData;
    std::string m_strTitle;
    std::string m_strCampaignTitle;
    std::string m_strCampaignNotice;
};
