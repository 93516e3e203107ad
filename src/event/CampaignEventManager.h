#pragma once

class CAr;

// The campaign events. So far it counts the title and list updates it was handed; their records come
// with the event feature.
class CCampaignEventManager {
public:
    static CCampaignEventManager* GetInstance();
    static void DestroyInstance();

    void SerializeCampaignEventDataTitle(CAr&) { ++m_nTitleUpdates; }
    void SerializeCampaignEventDataList(CAr&) { ++m_nListUpdates; }

    int m_nTitleUpdates = 0;
    int m_nListUpdates = 0;
    static CCampaignEventManager* m_pInstance;

private:
    CCampaignEventManager() = default;
};
