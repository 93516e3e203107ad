/*
 * Keeps the client's view of the guild territory war and turns it into a button and message boxes.
 * The status comes from the login block or SetStatus, the enter permission from the guild listener
 * set up at the end, and OnUpdateStatus then runs the handler that shows or hides the field
 * alarm's button. IsPossibleEnterAgitWar answers silently and leaves the explaining to
 * AlertPossibleEnterAgitWar, while IsPossibleRequestAgitWar shows its own refusals. Level and
 * point limits are looked up in the CPropAgitWar table on each call.
 */
#include "pvp/AgitWarManager.h"

#include <new>

#include "core/Ar.h"
#include "core/Singleton.h"
#include "data/LocalText.h"
#include "data/PropText.h"
#include "features/PropAgitWar.h"
#include "guild/Guild.h"
#include "guild/GuildManager.h"
#include "menus/WndAlramField.h"
#include "ui/WndAlert.h"
#include "world/LoginRecordBlocks.h"
#include "world/User2D.h"

namespace {

// The least bytes of a holding guild: its name empty (its one length byte).
constexpr unsigned kWinGuildBytes = 4 + 8 + 4 + 1;

// The territory records; none while the table cannot be made.
const std::vector<PropAgit>& Agits() {
    // Static because a reference to it is returned and must outlive the call.
    static const std::vector<PropAgit> none;
    const CPropAgitWar* table = CPropAgitWar::GetInstance();
    return table ? table->GetData() : none;
}

// The message boxes of this file all open here, so they share one size and a button that does
// nothing more.
void ShowAlert(const std::string& text) {
    CWndAlert::OpenWindow(
        text, 1, [](CEvent*) {}, 300, 144, false, true, false, 0);
}

} // namespace

// The order of the reads is the order in the archive. kWinGuildBytes adds up the same four fields,
// so a change here needs the same change there.
void CAgitWinGuild::SerializeClient(CAr& ar) {
    nValueA = ar.GetInt();
    idGuild = ar.GetId64();
    nValueB = ar.GetInt();
    strName = ar.GetString();
}

IMPLEMENT_SINGLETON_WITH_GLOBAL(CAgitWarManager)

bool CAgitWarManager::SerializeClient(CAr& ar) {
    // A saving archive is left untouched and counts as success.
    if (!ar.IsLoading()) return true;
    m_nStatus = ar.GetByte();
    const bool read = SerializeAgitWinGuild(ar);
    // Runs even when the guild list was refused, because the new status has already been taken and
    // the button must follow it.
    OnUpdateStatus();
    return read;
}

bool CAgitWarManager::SerializeAgitWinGuild(CAr& ar) {
    // Cleared before the count is checked, so a refused list leaves no holders instead of the
    // earlier ones.
    m_vecWinGuild.clear();
    const unsigned count = ar.GetByte();
    // Checked before any guild is read: a count of 3 needs at least 3 x 17 = 51 bytes left.
    if (!ar.CountFits(count, kWinGuildBytes, "territory war", "holding guilds", true)) return false;
    for (unsigned i = 0; i < count; ++i) {
        CAgitWinGuild guild;
        guild.SerializeClient(ar);
        m_vecWinGuild.push_back(guild);
    }
    return true;
}

void CAgitWarManager::SetStatus(int status) {
    m_nStatus = status;
    // Taking the permission away also runs the new status's handler. For the start no handler runs
    // here; the button follows with the next SetPossibleEnterAgitWar or OnUpdateStatus.
    if (status != kStatusStart) SetPossibleEnterAgitWar(false);
}

void CAgitWarManager::SetPossibleEnterAgitWar(bool possible) {
    m_bPossibleEnter = possible;
    // Must come after the assignment, as the start handler reads the flag through
    // IsPossibleEnterAgitWar.
    OnUpdateStatus();
}

void CAgitWarManager::OnUpdateStatus() {
    switch (m_nStatus) {
    case kStatusApply: return OnStatusApply();
    case kStatusReady: return OnStatusReady();
    case kStatusStart: return OnStatusStart();
    case kStatusFinished: return OnStatusFinishd();
    default: return;
    }
}

void CAgitWarManager::OnStatusApply() {
    if (CWndAlramField* alarms = CWndAlramField::GetInstance()) alarms->SetVisibleAgitWarBtn(false);
}

void CAgitWarManager::OnStatusReady() {
    if (CWndAlramField* alarms = CWndAlramField::GetInstance()) alarms->SetVisibleAgitWarBtn(false);
}

void CAgitWarManager::OnStatusStart() {
    CWndAlramField* alarms = CWndAlramField::GetInstance();
    // With -1 no territory's level range is checked, so the button can show for a player whose
    // level a particular zone refuses.
    if (alarms && IsPossibleEnterAgitWar(-1)) alarms->SetVisibleAgitWarBtn(true);
}

void CAgitWarManager::OnStatusFinishd() {
    if (CWndAlramField* alarms = CWndAlramField::GetInstance()) alarms->SetVisibleAgitWarBtn(false);
}

bool CAgitWarManager::IsPossibleEnterAgitWar(int zoneId) const {
    const CUser2D* player = CUser2D::GetActiveUser();
    if (!player || m_nStatus != kStatusStart || !m_bPossibleEnter || player->GetGuildGrade() == 0) return false;
    if (zoneId == -1) return true;
    for (const PropAgit& agit : Agits()) {
        // The first territory of the zone decides, and both ends of its range count: for 30 to 50,
        // level 50 may enter and 51 may not.
        if (agit.zoneId != zoneId) continue;
        const int level = player->GetLevel();
        return level >= agit.minLevel && level <= agit.maxLevel;
    }
    // A zone without a territory record sets no level limit.
    return true;
}

// Explains only rank and level. When the status or the guild's permission is what refuses entry,
// no box opens.
void CAgitWarManager::AlertPossibleEnterAgitWar(int zoneId) const {
    const CUser2D* player = CUser2D::GetActiveUser();
    if (!player) return;
    if (player->GetGuildGrade() == 0) return AgitApplyAlertWindow(9);
    if (zoneId == -1) return;
    const int level = player->GetLevel();
    for (const PropAgit& agit : Agits())
        if (agit.zoneId == zoneId && (level < agit.minLevel || level > agit.maxLevel)) AgitApplyAlertWindow(10);
}

// The checks run in a fixed order and stop at the first failure, so at most one box opens: guild,
// guild level, siege points, the member's authority, then the application period. Without a player
// or a guild manager the answer is false with no box. Neither argument is used.
bool CAgitWarManager::IsPossibleRequestAgitWar(int, int) const {
    CGuildManager* guilds = CGuildManager::GetInstance();
    if (!CUser2D::GetActiveUser() || !guilds) return false;
    const CGuild* guild = guilds->GetGuild();
    if (!guild) {
        AgitApplyAlertWindow(6);
        return false;
    }
    const CPropAgitWar* table = CPropAgitWar::GetInstance();
    // Without the table both minimums are 0, which leaves the zero-points check below as the only
    // demand on points.
    const int minLevel = table ? table->m_nMinGuildLevel : 0;
    const int minPoints = table ? table->m_nMinSiegePoint : 0;
    if (guild->m_nLevel < minLevel) {
        AgitApplyAlertWindow(3);
        return false;
    }
    // The guild's siege points are the first of its two contribution figures.
    if (guild->m_nSeal == 0) {
        // Having no points is refused separately, so it holds even when the minimum is 0.
        AgitApplyAlertWindow(8);
        return false;
    }
    // The minimum itself is enough: with 100 required, 99 points are refused and 100 pass.
    if (guild->m_nSeal < static_cast<unsigned>(minPoints)) {
        AgitApplyAlertWindow(7);
        return false;
    }
    const CGuildMember* self = guilds->GetMemberSelf();
    // Authority 8 and above may apply; a member record that cannot be found is refused in the same
    // way.
    if (!self || self->m_nAuthority <= 7) {
        AgitApplyAlertWindow(2);
        return false;
    }
    if (m_nStatus != kStatusApply) {
        AgitApplyAlertWindow(1);
        return false;
    }
    return true;
}

int CAgitWarManager::GetGroupIDWithZoneID(int zoneId) const {
    for (const PropAgit& agit : Agits())
        if (agit.zoneId == zoneId) return agit.group;
    return -1;
}

// The request check raises codes 1, 2, 3 and 6 to 8, the entry alert 9 and 10. Texts 3 and 4 quote
// the table's minimums, or 0 without the table.
void CAgitWarManager::AgitApplyAlertWindow(int code) {
    const CPropAgitWar* table = CPropAgitWar::GetInstance();
    const int minLevel = table ? table->m_nMinGuildLevel : 0;
    const int minPoints = table ? table->m_nMinSiegePoint : 0;
    switch (code) {
    case 1: return ShowAlert(LocalText("아지트전 신청 기간이 아닙니다."));
    case 2: return ShowAlert(LocalText("길드장 또는 부길드장만 신청가능합니다."));
    case 3: return ShowAlert(LocalText("길드레벨 %d이상 길드만 신청가능합니다.", minLevel));
    case 4: return ShowAlert(LocalText("공성 포인트가 부족합니다. 신청은 최소 %d 포인트부터 가능합니다.", minPoints));
    case 5:
        return ShowAlert(
            LocalText("동일한 속성 아지트전 중에 이미 신청한 곳이 있습니다.\n신청은 속성별로 1군데만 가능합니다."));
    case 6: return ShowAlert(LocalText("가입된 길드가 없습니다."));
    // Too few points for one more application, and none at all, read the same.
    case 7:
    case 8: return ShowAlert(LocalText("공성포인트가 부족해서 추가신청할 수 없습니다."));
    case 9: return ShowAlert(LocalText("일반 길드원 이상부터 입장이 가능합니다."));
    case 10: return ShowAlert(LocalText("입장 가능한 레벨이 아닙니다."));
    default: return;
    }
}

void CAgitWarManager::AgitEnhanceFailAlert(int kind) {
    // Needed because the choice below would give text 270 to any kind other than 0.
    if (kind != 0 && kind != 1) return;
    ShowAlert(CPropText::GetInstance()->GetText(kind == 0 ? 274 : 270));
}

// The territory war reads its block of the player's login record, and hears from the guild's whether
// the guild may enter the running war and when its contribution changed.
// ---- Installed by the floor list.
void InstallAgitWarManager() {
    // Static, so the pointer given to AddListener stays valid after this function returns.
    static struct CTerritoryWarGuildListener final : IGuildListener {
        void OnGuildChanged(EGuildChange change, uint64_t) override {
            CAgitWarManager* agit = CAgitWarManager::GetInstance();
            if (!agit) return;
            if (change == EGuildChange::kTerritoryWar)
                agit->SetPossibleEnterAgitWar(CGuild::GetInstance()->m_bPossibleEnterAgitWar);
            if (change == EGuildChange::kSeals) agit->OnUpdateStatus();
        }
    } guildListener;
    CGuild::AddListener(&guildListener);
    SetLoginBlockReader(ELoginBlock::kTerritoryWar, [](CAr& ar) {
        CAgitWarManager* agit = CAgitWarManager::GetInstance();
        // Without a manager the block is reported as failed, just like a refused guild list.
        return agit && agit->SerializeClient(ar);
    });
}
