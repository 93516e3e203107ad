#pragma once
#include <algorithm>
#include <climits>
#include <vector>

class CAr;
struct PropCharacteristic;

// One activated trait on a page.
struct CharacteristicElement {
    CharacteristicElement() = default;
    explicit CharacteristicElement(int key, int level = 0) : m_nKey(key), m_nLevel(level) {}
    int m_nKey = 0;
    int m_nLevel = 0; // 0 right after an activation
};

// The one page the client holds: the page last asked for (or the login record's).
struct PageInfo {
    int m_nPage = 0; // 1-3; 0 when no page is loaded
    int m_nUsePoint = 0;
    std::vector<CharacteristicElement> m_vecElement; // in the order received

    void ClearPage() {
        m_nPage = 0;
        m_nUsePoint = 0;
        m_vecElement.clear();
    }
    CharacteristicElement* GetElement(int key);
    const CharacteristicElement* GetElement(int key) const;
    // i32 used points, u16 n, n x (u8 key, u8 level). A count the bytes left cannot hold is refused
    // (logged, the rest of the archive refused); false then.
    bool SerializeClient(CAr& ar, int page);
};

// The traits: the pool of trait points the server granted, the opened and the applied page, and the
// loaded page. The server decides every change; this mirrors its answers.
class CCharacteristic {
public:
    // The notice badge of unspent trait points.
    static constexpr int kNoticeType = 15;

    static CCharacteristic* GetInstance(); // made on first use
    static void DestroyInstance();
    static void ClearInstance() { m_pInstance = nullptr; }
    static CCharacteristic* m_pInstance;

    int Init();
    // The login block: i32 total, u8 applied page, u8 opened pages, then a page record. False when a
    // count was refused (the rest of the archive is refused too).
    bool SerializeClient(CAr& ar);
    // A page record: u8 page; when not 0, i32 used points, u16 n, n x (u8 key, u8 level).
    bool OnCharacteristicInfo(CAr& ar);

    void OnCharacteristicPageClear(int page);
    void OnCharacteristicPageOpen(int count) { m_nOpenPageNum = count; }
    void OnCharacteristicPageApply(int page) { m_nApplyPage = page; }
    void OnCharacteristicChangeTotalPoint(int total);
    void OnCharacteristicActivationOpen(int page, int key, int usedPoints);
    void OnCharacteristicLevelup(int page, int key, int level, int usedPoints);

    int GetTotalLevelUpPoint() const { return m_nTotalLevelUpPoint; }
    // Total minus the loaded page's spent points; may go below 0 when the server lowers the total.
    // Both come from the wire: the difference is taken in 64 bits and held within an int.
    int GetNotUseLevelUpPoint() const {
        const long long left = static_cast<long long>(m_nTotalLevelUpPoint) - m_PageInfo.m_nUsePoint;
        return static_cast<int>(std::clamp<long long>(left, INT_MIN, INT_MAX));
    }
    int GetOpenPage() const { return m_PageInfo.m_nPage; }
    int GetOpenPageNum() const { return m_nOpenPageNum; }
    int GetApplyPage() const { return m_nApplyPage; }
    bool IsApplyEmpty() const { return m_PageInfo.m_vecElement.empty(); }
    const PageInfo& GetPageInfo() const { return m_PageInfo; }
    // The trait table's record of the loaded page's level of the key; null without one.
    const PropCharacteristic* GetElementProp(int key) const;

private:
    CCharacteristic() { Init(); }
    ~CCharacteristic() { Init(); }

    int m_nTotalLevelUpPoint = 0;
    int m_nApplyPage = 0;
    int m_nOpenPageNum = 0;
    PageInfo m_PageInfo;
};
