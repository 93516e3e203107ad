#pragma once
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
    int contribution = 0;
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
    enum { kList = 1423, kCollapse = 1043, kExpand = 1054, kOwnRank = 1382, kOwnName = 1393, kOwnShare = 1404,
           kOwnIcon = 1529, kOwnMark = 1540 };
    // The touch-blocking layer every window carries.
    static constexpr int kTouchBlocker = 999996;

    ~CWndFieldbossContribution() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    plat::scene::Node* MakeCustomControl(CPropWndCtrl*) override { return nullptr; }
    bool OnControlEventHandler(CEvent* event) override;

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
