#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ui/FrameLayer.h"

class CAr;
class CEvent;
struct CPvPInfo;

// One entry of the wanted (bounty) list.
struct CWantedInfo {
    uint64_t m_nUserId = 0;
    int m_nClass = 0;
    int m_nLevel = 0;
    std::string m_strName;
    int m_nBounty = 0; // gold
    bool m_bOnline = false;
};

// A page of the wanted list (3082 in), little-endian:
//   i32 pages | i32 page | u8 n | n x (u64 id | u8 class | u16 level | str name | u32 bounty | bool online)
// False (logged, no entries kept) when the body is cut short or its count claims more entries than the
// bytes left hold.
bool ReadTierWantedList(CAr& ar, int& pages, int& page, std::vector<CWantedInfo>& entries);

// The details of one wanted character (3060 in), little-endian:
//   bool ok | ok: u64 id | u8 class | u16 level | str name | u32 bounty | bool online |
//             online: bool traceable | i32 zone | str guild | u16 mark
struct CWantedTarget {
    bool m_bOk = false;
    CWantedInfo m_info;
    bool m_bTraceable = false;
    int m_nZone = 0;
    std::string m_strGuild;
    int m_nMark = 0;
};
// False (logged) when a part the body announces is cut short; the target is then not to be shown.
bool ReadTierWantedTarget(CAr& ar, CWantedTarget& target);

// The tier PvP page (1805), the tier window's first tab: the player's PvP records seven a page under
// three tabs (all, kills, deaths), and one page of the wanted list the server sends, with paging,
// refresh and a filter box whose state goes with every request. A record row opens its popup; a wanted
// row asks for that character's details.
class CTabTierPvPInfo : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CTabTierPvPInfo)
public:
    static constexpr int kFrameId = 1805;
    static constexpr int kPageRows = 7;
    enum {
        kAllTab = 1686,
        kKillTab = 1690,
        kDeathTab = 1691,
        kRecordList = 1423,
        kRecordPaging = 1411,
        kRecordPrev = 1058,
        kRecordNext = 1059,
        kWantedList = 1424,
        kWantedPaging = 1393,
        kRefresh = 1054,
        kWantedPrev = 1055,
        kWantedNext = 1056,
        kFilter = 1144,
        kRanking = 1060
    };

    ~CTabTierPvPInfo() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    plat::scene::Node* MakeCustomControl(CPropWndCtrl*) override { return nullptr; }
    bool OnControlEventHandler(CEvent* event) override;

    // A record arrived: the record list again (the record popup closes with it).
    void AddPvPInfo(CPvPInfo*) { MakePanelFrame(); }
    void MakePanelFrame();
    // 3082's answer: the page's entries into the wanted list.
    void OnTierWantedList(CAr& ar);
    // The current wanted page asked for; the buttons wait for the answer.
    void SendTierWantedList();

    int GetRecordPage() const { return m_nRecordPage; }
    int GetRecordPages() const { return m_nRecordPages; }
    int GetWantedPage() const { return m_nWantedPage; }
    int GetWantedPages() const { return m_nWantedPages; }
    bool IsRequestPending() const { return m_bRequestPending; }
    const std::vector<CWantedInfo>& GetWantedEntries() const { return m_vecWanted; }

private:
    // A record tab shows its first page.
    void OnButton_RecordTab(CEvent* event);
    void OnButton_RecordPrev();
    void OnButton_RecordNext();
    void OnButton_RecordList(CEvent* event);
    void OnButton_Refresh();
    void OnButton_WantedPrev();
    void OnButton_WantedNext();
    void OnButton_Filter();
    void OnButton_WantedList(CEvent* event);
    void OnButton_Ranking();
    void ShowWantedPaging();
    void EnableWantedButtons(bool enabled);
    bool FilterChecked();

    int m_nRecordPage = 1;
    int m_nRecordPages = 1;
    int m_nWantedPage = 1;
    int m_nWantedPages = 1;
    int m_nRecordTab = 0;
    std::vector<CWantedInfo> m_vecWanted;
    bool m_bRequestPending = false;
};

// A PvP record row (1806): time, level, opponent, kill or death, guild, class icon, win or lose picture
// and guild mark; blue-violet for a kill, red for a death.
class CPanelTierPvPInfoList : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CPanelTierPvPInfoList)
public:
    static constexpr int kFrameId = 1806;
    enum {
        kTime = 1371,
        kLevel = 1382,
        kName = 1393,
        kKind = 1407,
        kGuild = 1408,
        kClassIcon = 1518,
        kResult = 1540,
        kGuildMark = 1548,
        kHidden = 1224
    };

    static CPanelTierPvPInfoList* create();
    ~CPanelTierPvPInfoList() override;
    int GetFrameId() const override { return kFrameId; }

    void SetData(CPvPInfo* record);
    // The record popup for this row's record.
    void SelectPanel();
    CPvPInfo* GetRecord() const { return m_pRecord; }

private:
    CPvPInfo* m_pRecord = nullptr; // owned by CTierPvP; the rows go whenever the records change
};

// A wanted row (1020): level, name, class icon and bounty; grey while the character is offline.
class CPanelWanted : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CPanelWanted)
public:
    static constexpr int kFrameId = 1020;
    enum { kLevel = 1382, kName = 1371, kClassIcon = 1518, kBounty = 1224 };

    static CPanelWanted* create();
    ~CPanelWanted() override;
    int GetFrameId() const override { return kFrameId; }

    void SetData(const CWantedInfo* entry);
    uint64_t GetPvPUserId() const { return m_nUserId; }

private:
    uint64_t m_nUserId = 0;
};

// One PvP record in detail (1022); a death offers to put the killer on the wanted list for the tier
// table's gold fee.
class CWndTierPvPInfoPopup : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndTierPvPInfoPopup)
public:
    static constexpr int kFrameId = 1022;
    enum {
        kRegister = 1043,
        kClose = 1054,
        kFee = 1278,
        kLevel = 1371,
        kName = 1407,
        kGuild = 1404,
        kKind = 1372,
        kCaption = 1382,
        kState = 1393,
        kClassIcon = 1518,
        kGuildMark = 1529,
        kResult = 1540
    };

    ~CWndTierPvPInfoPopup() override;
    int GetFrameId() const override { return kFrameId; }
    plat::scene::Node* MakeCustomControl(CPropWndCtrl*) override { return nullptr; }
    bool OnControlEventHandler(CEvent* event) override;

    void SetData(CPvPInfo* record);
    CPvPInfo* GetRecord() const { return m_pRecord; }

private:
    void OnButton_Register();
    void CloseLater();

    CPvPInfo* m_pRecord = nullptr;
};

// The details of one wanted character (1032): level, name, guild and mark, bounty, where the character
// is, and a move to it for the ruby price of cash entry 106.
class CWndPvPWantedInfo : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndPvPWantedInfo)
public:
    static constexpr int kFrameId = 1032;
    static constexpr int kMovePriceEntry = 106;
    enum {
        kMove = 1043,
        kClose = 1054,
        kLevel = 1371,
        kName = 1407,
        kGuild = 1404,
        kZone = 1393,
        kClassIcon = 1518,
        kGuildMark = 1529,
        kBounty = 1224,
        kFee = 1080
    };
    // The key of the phasing zone's question the move may raise; the window closes it with itself.
    static constexpr const char* kMoveQuestionKey = "CWndPvPWantedInfo::Move";

    ~CWndPvPWantedInfo() override;
    int GetFrameId() const override { return kFrameId; }
    plat::scene::Node* MakeCustomControl(CPropWndCtrl*) override { return nullptr; }
    bool OnControlEventHandler(CEvent* event) override;

    // Reads 3060's body and shows it; an answer without the character closes the window and asks for
    // the wanted list again; a body cut short is logged and changes nothing.
    void SetData(CAr& ar);
    void SetTarget(const CWantedTarget& target);
    uint64_t GetTargetId() const { return m_nTargetId; }

private:
    void OnButton_Move();
    void OnButton_Close();
    void OnMove(CEvent* answer);

    uint64_t m_nTargetId = 0;
};

// The pictures of the record rows and the two windows (under the interface folder), shared steps.
namespace tierwnd {
// Image control `id` takes the picture under the interface folder (a missing one keeps the old).
void ShowPicture(CFrameLayer* window, int id, const std::string& path);
// The guild mark of `mark` on image control `id` at scale 0.45, hidden without a guild name or mark.
void ShowGuildMark(CFrameLayer* window, int id, const std::string& guild, int mark);
// "Lv." + the level with thousands separators.
std::string LevelText(int level);
} // namespace tierwnd
