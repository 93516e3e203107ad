#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ui/FrameLayer.h"

class CAr;

// One contributor of a field boss's clear result.
struct FieldBossMember {
    std::string name;
    int charClass = 0;
    int contribution = 0;
    bool isParty = false;
    int rank = 0;
};

// One solo player or party of the live contribution ranking (party id 0: solo).
struct stContributionInfo {
    int partyId = 0;
    uint32_t contribution = 0; // unsigned on the wire: above 2^31 it still ranks above every smaller one
    int race = 0;
    std::string name;
};

// A share of a total as a percentage in single precision; 0 over a total of 0 (nothing to share).
float FieldBossShare(long long part, long long total);

// The clear result (frame 1114): the player's rank 1393 and share 1404 ("%.2f%%"), the reward item 1320
// with the count the rank earns, the side marks 1551 (the second total above the third) or 1552, the
// contributor list 1423 and close 1043. The boss index of the last result alarm outlives the window.
class CWndFieldbossClearResult : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndFieldbossClearResult)
public:
    static constexpr int kFrameId = 1114;
    enum { kRank = 1393, kShare = 1404, kReward = 1320, kMark1 = 1551, kMark2 = 1552, kList = 1423, kClose = 1043 };

    ~CWndFieldbossClearResult() override;
    int GetFrameId() const override { return kFrameId; }
    plat::scene::Node* MakeCustomControl(CPropWndCtrl*) override { return nullptr; }
    bool OnControlEventHandler(CEvent* event) override;

    static void SetFieldBossIndex(int index) { m_fieldBossIndex = index; }
    static int GetFieldBossIndex() { return m_fieldBossIndex; }
    void SetFieldBossInfo(int bonusRace, int rank, int contribution, const int totals[3],
                          const std::vector<FieldBossMember>& members);

private:
    static int m_fieldBossIndex;
};

// One contributor row: rank 1371 (blank for a party member under an equal rank), name 1382, share 1393
// ("%.2f%%"), class portrait 1518 (tinted red for the other race) and the party-or-solo icon 1529.
class CWndFieldbossClearResultList : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndFieldbossClearResultList)
public:
    static constexpr int kFrameId = 1048;
    enum { kRank = 1371, kName = 1382, kShare = 1393, kPortrait = 1518, kIcon = 1529 };

    static CWndFieldbossClearResultList* create();
    ~CWndFieldbossClearResultList() override;
    int GetFrameId() const override { return kFrameId; }
    plat::scene::Node* MakeCustomControl(CPropWndCtrl*) override { return nullptr; }
    bool OnControlEventHandler(CEvent*) override { return true; }

    void InitInfo(int total, const std::vector<FieldBossMember>& members, int index);
    // Whether a member of that class fights for the other race than the player's.
    static bool IsOtherRace(int playerRace, int charClass);
};

// The live ranking panel (frame 1044) at a fixed place: the player's own rank 1382, name 1393 and share
// 1404 ("%.1f%%") with its icon 1529, and, expanded, the ranking list 1423 with collapse 1043; expand
// 1054 while collapsed. The world under it stays touchable.
class CWndFieldbossContribution : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndFieldbossContribution)
public:
    static constexpr int kFrameId = 1044;
    enum {
        kList = 1423,
        kCollapse = 1043,
        kExpand = 1054,
        kOwnRank = 1382,
        kOwnName = 1393,
        kOwnShare = 1404,
        kOwnIcon = 1529,
        kOwnMark = 1540
    };
    // The touch-blocking layer every window carries.
    static constexpr int kTouchBlocker = 999996;

    ~CWndFieldbossContribution() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    plat::scene::Node* MakeCustomControl(CPropWndCtrl*) override { return nullptr; }
    bool OnControlEventHandler(CEvent* event) override;
    // Either arrow folds the ranking open or shut.
    void OnButton_Fold();

    // At x 831, y 630 less the panel's height plus 9 (design coordinates).
    void InitPosition();
    // The ranking: u32 total | u16 n | n x {u32 party id | u32 contribution | u8 race | string name}. The
    // count is bounded by the bytes left (the rest refused); false, nothing changed, for a body cut short.
    bool UpdateData(CAr& ar);
    void UpdateMyInfo(int rank, int partyId, float share, const std::string& name);
    void VisibleInfo();
    const std::vector<stContributionInfo>& GetEntries() const { return m_vecInfo; }
    bool IsExpanded() const { return m_nExpanded != 0; }

    // Reads the ranking's entries (not the total) and sorts them by contribution, highest first, equal
    // ones in message order. False for a body cut short.
    static bool ReadEntries(CAr& ar, std::vector<stContributionInfo>& out);
    // The index of the player's own entry that shows last (solo with the player's name, or the player's
    // party), -1 for none.
    static int FindOwnEntry(const std::vector<stContributionInfo>& entries, int partyId, const std::string& name);

private:
    int m_nExpanded = 0;
    std::vector<stContributionInfo> m_vecInfo;
};

// One ranking row: rank 1371 ("%d"), name 1382, share 1393 ("%.1f%%") and the party-or-solo icon 1518.
class CWndFieldbossContributionList : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndFieldbossContributionList)
public:
    static constexpr int kFrameId = 1046;
    enum { kRank = 1371, kName = 1382, kShare = 1393, kIcon = 1518 };

    static CWndFieldbossContributionList* create();
    ~CWndFieldbossContributionList() override;
    int GetFrameId() const override { return kFrameId; }
    plat::scene::Node* MakeCustomControl(CPropWndCtrl*) override { return nullptr; }
    bool OnControlEventHandler(CEvent*) override { return true; }

    void InitInfo(int rank, int partyId, float share, const std::string& name, int race);
};

struct PropFieldBoss;

// One row of the field-boss list (frame 1217): the boss image in 1518, in colour while the boss lives,
// grey with the overlay 1540 while it is dead. No image until the first alive mask.
class CPanelFieldBoss : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CPanelFieldBoss)
public:
    static constexpr int kFrameId = 1217;
    enum { kImage = 1518, kDeadOverlay = 1540, kButton = 1043 };
    // The grey-scale shader of a dead boss's image.
    static constexpr int kGreyShader = 7;

    static CPanelFieldBoss* create();
    ~CPanelFieldBoss() override;
    int GetFrameId() const override { return kFrameId; }
    plat::scene::Node* MakeCustomControl(CPropWndCtrl*) override { return nullptr; }
    bool OnControlEventHandler(CEvent*) override { return true; }

    void SetFieldBoss(const PropFieldBoss* record);
    void BossBtnLive(bool alive);
    const PropFieldBoss* GetFieldBoss() const { return m_pRecord; }
    // What the last BossBtnLive showed: 1 alive, 0 dead, -1 not yet.
    int GetShownLive() const { return m_nShownLive; }

private:
    const PropFieldBoss* m_pRecord = nullptr;
    int m_nShownLive = -1;
};

// The field-boss list (frame 1215): the bosses 1423 (one row each, tagged with its record index), and for
// the selected one its monster 1382 and number 1381, the record's number 1408, zone 1393, the eight
// respawn hours 1410, 1411, 1372..1377 ("%02d:00", purple within the current hour's interval), the move's
// gold 1279, its rewards 1424 and the reward counts of ranks 1, 2 and 11 in 1322, 1323, 1324 (1320 with
// the first band's bonus). Move 1056 checks the gold, then asks the server to move (290); 1043 and 1054
// open the shop. Opening it asks for the alive mask (2155).
class CWndFieldBoss : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndFieldBoss)
public:
    static constexpr int kFrameId = 1215;
    enum {
        kBossList = 1423,
        kRewardList = 1424,
        kMonsterName = 1382,
        kMonsterNumber = 1381,
        kShownNumber = 1408,
        kZoneName = 1393,
        kMoveGold = 1279,
        kBonusReward = 1320,
        kRank1 = 1322,
        kRank2 = 1323,
        kRank11 = 1324,
        kMove = 1056,
        kShopRuby = 1043,
        kShopGold = 1054,
        kCash = 1080,
        kGold = 1278
    };
    static constexpr int kHours[8] = {1410, 1411, 1372, 1373, 1374, 1375, 1376, 1377};
    static constexpr const char* kMoveKey = "CWndFieldBoss";

    CWndFieldBoss();
    ~CWndFieldBoss() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    plat::scene::Node* MakeCustomControl(CPropWndCtrl*) override { return nullptr; }
    bool OnControlEventHandler(CEvent* event) override;
    // The selected boss's row: its details, rewards and zone.
    void OnList_BossList();
    void OnButton_ShopRuby();
    void OnButton_ShopGold();

    // Bit i of the mask: row i lives; rows from the 33rd on are dead.
    void UpdateFieldBossCurrentInfo(unsigned aliveMask);
    void UpdateFieldBossInfo(int index);
    void UpdateRewardItemList(int index);
    void UpdateFieldBossZoneName();
    void UpdateGoldCash();
    const std::vector<CPanelFieldBoss*>& GetRows() const { return m_vecRows; }
    int GetCurrentIndex() const { return m_nCurrentIndex; }
    // The respawn label's text and whether it is lit, for hour `hour` of a boss every `interval` hours at
    // local hour `now`.
    static std::string HourText(int hour);
    static bool IsCurrentHour(int hour, int interval, int now);

private:
    void UpdateFieldBossList();
    void MoveToBoss();

    std::vector<CPanelFieldBoss*> m_vecRows;
    int m_nCurrentIndex = 0;
};
