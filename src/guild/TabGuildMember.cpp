/*
 * Fills the guild window's member page with two lists, members and waiting players, from the guild
 * records and from network messages. Rows are built lazily: a list entry holds a user id or a
 * copied waiter, and the row frame takes its data only when it is made. Beside each list the page
 * keeps a vector of user ids in the same order, which updates use to tell who is listed without
 * building rows. Member rows look their record up again at every refresh, so the records must be
 * current before an update method runs. Taps reach the page and its rows through tables pairing a
 * control id with a handler.
 */
#include "guild/TabGuildMember.h"

#include <algorithm>
#include <new>

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "controls/RadioControl.h"
#include "core/Ar.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "core/ServerClock.h"
#include "core/StringUtil.h"
#include "data/LocalText.h"
#include "data/Script.h"
#include "features/PropTier.h"
#include "guild/Guild.h"
#include "guild/GuildFrameControls.h"
#include "guild/GuildManager.h"
#include "guild/NetMsgGuild.h"
#include "guild/PropGuild.h"
#include "guild/WndGuild.h"
#include "guild/WndGuildMemberOption.h"
#include "net/NetGameRequests.h"
#include "platform/scene/sprite.h"
#include "ui/ButtonControl.h"
#include "ui/CheckControl.h"
#include "ui/Event.h"
#include "ui/FactoryControl.h"
#include "ui/FrameLayerFinder.h"
#include "ui/WndAlert.h"
#include "world/User2D.h"

FRAME_INSTANCE_IMPLEMENT(CTabGuildMember, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CPanelGuildMemeber, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CPanelGuildWait, CFrameLayer)

namespace {

// The right passed to SelfHolds for the waiter list. It is looked up in the guild table for the
// player's authority and is not itself an authority value.
constexpr int kWaiterRight = 7;
const plat::core::Color3B kOnline(255, 255, 255);
const plat::core::Color3B kOffline(100, 100, 100);

// The picture takes the image's texture and rectangle; a missing image leaves it as it was.
void ShowImage(CFrameLayer* frame, int id, const std::string& path) {
    // A sprite is made from the path only to borrow its texture and rectangle. The picture node in
    // the frame stays the same, so its place and size settings are kept.
    auto* picture = frame->Control<plat::scene::Sprite>(id);
    if (!picture || path.empty()) return;
    if (plat::scene::Sprite* made = CFactoryControl::MakeSprite(path, plat::core::Vec2(0, 0), plat::core::Vec2(0, 0))) {
        picture->setTexture(made->getTexture());
        picture->setTextureRect(made->getTextureRect());
    }
}

// The table is keyed by race, not class, so the class is first turned into its race. With no table
// or no matching tier the picture keeps what it showed before.
void ShowTier(CFrameLayer* frame, int id, int cls, int group, int level) {
    const CPropTier* table = CPropTier::GetInstance();
    const PropTier* tier = table ? table->GetPropTier(CScript::GetRace(cls), group, level) : nullptr;
    if (tier) ShowImage(frame, id, MakePathWithDir(PrefixPath::gui, "icon/tier/" + tier->icon + ".png"));
}

// Answers false when the player has no member record or the table is not there, so callers treat
// unknown rights as not held.
bool SelfHolds(int right) {
    const CGuildMember* self = CGuildManager::GetInstance()->GetMemberSelf();
    const CPropGuild* table = CPropGuild::GetInstance();
    return self && table && table->IsUseContent(self->m_nAuthority, right);
}

// No guild counts as full, so accepting is blocked in that case too. Otherwise the guild is full
// from the limit on: with a limit of 30, 29 members leave room and 30 do not.
bool GuildFull() {
    const CGuild* guild = CGuild::GetGuild();
    return !guild || static_cast<int>(guild->GetMembers().size()) >= guild->m_nMemberLimit;
}

} // namespace

bool WaiterInfoElem::Serialize(CAr& ar) {
    WaiterInfoElem read;
    // The reads must keep the wire order, in which class comes before level, unlike the order of
    // the fields in the struct.
    read.idUser = ar.GetId64();
    read.strName = ar.GetString();
    read.nClass = ar.GetShort();
    read.nLevel = ar.GetShort();
    read.nSex = ar.GetByte();
    read.nTierGroup = ar.GetByte();
    read.nTierLevel = ar.GetByte();
    // Checked once after all the reads. They went into a local record, so a short message leaves
    // this one unchanged.
    if (ar.IsShortRead()) return false;
    *this = read;
    return true;
}

// Integer division picks the largest unit that gives at least 1, with 43200 minutes to a month and
// 1440 to a day. 3000 minutes give 0 months and 3000 / 1440 = 2, so two days; 59 minutes fall
// through to the last line, where 0 is raised to 1.
std::string GuildInOutText(bool online, long long minutes) {
    if (online) return LocalText("접속중");
    if (minutes / 43200 > 0) return LocalText("%d달 전", static_cast<int>(minutes / 43200));
    if (minutes / 1440 > 0) return LocalText("%d일 전", static_cast<int>(minutes / 1440));
    if (minutes / 60 > 0) return LocalText("%d시간 전", static_cast<int>(minutes / 60));
    return LocalText("%d 분 전", static_cast<int>(std::max<long long>(minutes, 1)));
}

// ---- a member row --------------------------------------------------------------------------------

CPanelGuildMemeber* CPanelGuildMemeber::create() {
    return new (std::nothrow) CPanelGuildMemeber;
}

CPanelGuildMemeber::~CPanelGuildMemeber() {
    // All rows of the class share one instance pointer. Only the row it points at may clear it, or
    // a row going away would drop the pointer to another one.
    if (m_pInstance == this) ClearInstance();
}

void CPanelGuildMemeber::AddData(const CGuildMember* member) {
    // A null member is stored as id 0, for which GetMember finds nothing and UpdatePanel leaves
    // the row as it is.
    m_idUser = member ? member->m_idUser : 0;
    UpdatePanel();
}

const CGuildMember* CPanelGuildMemeber::GetMember() const {
    return m_idUser ? CGuildManager::GetInstance()->GetMember(m_idUser) : nullptr;
}

void CPanelGuildMemeber::UpdatePanel() {
    const CGuildMember* member = GetMember();
    if (!member) return;
    // The player's own row gets no member menu.
    if (const CUser2D* player = CUser2D::GetActiveUser(); player && player->GetUserId() == member->m_idUser)
        ShowControl(kMenu, false);
    UpdateAttend();
    UpdateTier();
    ShowImage(this, kPortrait, CScript::GetClassWithCirclePortrait(member->m_nClass, member->m_nSex));
    SetControlText<CLabelControl>(kLevel, "Lv." + IntToStr(member->m_nLevel));
    SetControlText<CLabelControl>(kName, member->m_strName);
    const unsigned colour = CGuildManager::GetAuthByColor(member->m_nAuthority);
    if (CLabelControl* rank = Control<CLabelControl>(kRank)) {
        rank->SetString(CScript::GetGuildAuth(member->m_nAuthority));
        // The colour is packed as 0xRRGGBB: 0xFF8000 becomes red 255, green 128, blue 0.
        rank->SetColor(plat::core::Color3B((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF));
    }
    SetControlText<CLabelControl>(kInOut, GetInOutText());
    // The rank label is left out of this list, so it keeps its rank colour even when the member is
    // offline.
    for (int id : {kLevel, kName, kInOut, kPeriod, kTotal, kSpare})
        if (CLabelControl* label = Control<CLabelControl>(id)) label->SetColor(member->m_bOnline ? kOnline : kOffline);
    for (const auto& [id, value] : {std::pair<int, unsigned>{kPeriod, member->m_nContributionPeriod},
                                    std::pair<int, unsigned>{kTotal, member->m_nContributionTotal}})
        if (CLabelControl* label = Control<CLabelControl>(id)) {
            // The label puts the separators in: the figure goes in bare.
            label->SetSeperate1000(true);
            label->SetString(std::to_string(value));
        }
}

std::string CPanelGuildMemeber::GetInOutText() const {
    const CGuildMember* member = GetMember();
    if (!member) return std::string();
    // The record's offline minutes were right when it was read, so the time since then is added.
    // Read 150 seconds ago with 58 minutes, it gives 150 / 60 + 58 = 60 and shows one hour. The
    // clamp to 0 keeps a clock behind the read time from taking minutes away.
    const double away = std::max(0.0, client_t() - member->m_tRead);
    return GuildInOutText(member->m_bOnline, static_cast<long long>(away) / 60 + member->m_nOfflineMinutes);
}

void CPanelGuildMemeber::UpdateAttend() {
    const CGuild* guild = CGuild::GetGuild();
    ShowControl(kAttend, guild && guild->IsAttendUser(m_idUser));
}

void CPanelGuildMemeber::UpdateTier() {
    if (const CGuildMember* member = GetMember())
        ShowTier(this, kTier, member->m_nClass, member->m_nTierGroup, member->m_nTierLevel);
}

void CPanelGuildMemeber::OnButton_Button1() {
    const CGuildMember* member = GetMember();
    const CGuildMember* self = CGuildManager::GetInstance()->GetMemberSelf();
    if (!member || !self) return;
    // The menu is opened by its class name, so the result is cast and checked before use. It gets
    // the player's own authority along with the member, and is placed at this row's menu button.
    auto* menu = dynamic_cast<CWndGuildMemberOption*>(OPEN_UIFRAME("CWndGuildMemberOption", 0, true, true));
    if (!menu) return;
    menu->SetMember(member, self->m_nAuthority);
    menu->SetPopUpPosition(GetNodeAt(kMenu));
}

bool CPanelGuildMemeber::OnControlEventHandler(CEvent* event) {
    if (!event || event->GetControlId() != kMenu) return false;
    OnButton_Button1();
    return true;
}

// ---- a waiter row --------------------------------------------------------------------------------

CPanelGuildWait* CPanelGuildWait::create() {
    return new (std::nothrow) CPanelGuildWait;
}

CPanelGuildWait::~CPanelGuildWait() {
    if (m_pInstance == this) ClearInstance();
}

void CPanelGuildWait::AddData(const WaiterInfoElem& waiter) {
    m_idUser = waiter.idUser;
    ShowImage(this, kPortrait, CScript::GetClassWithCirclePortrait(waiter.nClass, waiter.nSex));
    if (CLabelControl* level = Control<CLabelControl>(kLevel)) level->SetNumber(waiter.nLevel);
    SetControlText<CLabelControl>(kName, waiter.strName);
    ShowTier(this, kTier, waiter.nClass, waiter.nTierGroup, waiter.nTierLevel);
    // This is the state when the row is built. The guild may fill up later, so OnButton_Button2
    // tests again before it sends.
    if (GuildFull()) EnableControl<CButtonControl>(kAccept, false);
}

void CPanelGuildWait::OnButton_Button1() {
    if (!m_idUser) return;
    CNetMsgGuild::GetInstance()->SendGuildWaiterRemove(m_idUser);
    // Both buttons go off once the request is sent, so the same waiter can't be refused twice or
    // refused and then accepted. The row itself stays until DeleteWaitMember takes it out.
    EnableControl<CButtonControl>(kRefuse, false);
    EnableControl<CButtonControl>(kAccept, false);
}

void CPanelGuildWait::OnButton_Button2() {
    if (!m_idUser || !CGuildManager::GetInstance()->IsHaveGuild()) return;
    if (!GuildFull()) {
        CNetMsgGuild::GetInstance()->SendGuildAccept(m_idUser);
        EnableControl<CButtonControl>(kRefuse, false);
        EnableControl<CButtonControl>(kAccept, false);
        return;
    }
    // With the guild full only accepting is switched off; the waiter can still be refused.
    EnableControl<CButtonControl>(kAccept, false);
    CWndAlert::OpenWindow(LocalText("길드 정원이 가득 찼습니다."), 1, nullptr);
}

void CPanelGuildWait::OnButton_Button3() {
    if (m_idUser) NetGame().SendCharacterInfo(static_cast<unsigned long long>(m_idUser));
}

bool CPanelGuildWait::OnControlEventHandler(CEvent* event) {
    static const TapRow<CPanelGuildWait> kTaps[] = {
        {kRefuse, &CPanelGuildWait::OnButton_Button1},
        {kAccept, &CPanelGuildWait::OnButton_Button2},
        {kInfo, &CPanelGuildWait::OnButton_Button3},
    };
    return DispatchTap(this, event, kTaps);
}

// ---- the page ------------------------------------------------------------------------------------

CTabGuildMember::~CTabGuildMember() {
    if (m_pInstance == this) ClearInstance();
}

bool CTabGuildMember::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    if (auto* radio = Control<CRadioControl>(kMembersRadio)) radio->SetCheckWithCtrlTag(kMembersRadio, true);
    // The list pointers have to be fetched before UpdateMember, which fills the member list
    // through them. The waiter list starts hidden to match the members radio checked above.
    m_pMemberList = Control<CListControl>(kMemberList);
    m_pWaiterList = Control<CListControl>(kWaiterList);
    if (m_pWaiterList) m_pWaiterList->setVisible(false);
    UpdateMember();
    CNetMsgGuild::GetInstance()->SendWaiterAlarmCount();
    // The test is on the authority number itself, 8 and up, while showing the waiters later goes
    // by the right in the guild table.
    if (const CGuildMember* self = CGuildManager::GetInstance()->GetMemberSelf(); self && self->m_nAuthority > 7)
        CNetMsgGuild::GetInstance()->SendGuildWaiterList();
    return built;
}

// Rebuilds the whole list from the current records. It also serves as the tap handler of the
// online-only check, which is why it reads the check each time.
void CTabGuildMember::UpdateMember() {
    CGuildManager* manager = CGuildManager::GetInstance();
    if (!manager->IsHaveGuild()) {
        // No guild: no rows may stay over records that are gone.
        m_vecListedUsers.clear();
        if (m_pMemberList) m_pMemberList->ClearList();
        return;
    }
    m_vecListedUsers.clear();
    if (m_pMemberList) {
        m_pMemberList->ClearList();
        m_pMemberList->MakeScroll();
    }
    std::vector<const CGuildMember*> members = manager->GetMembers();
    // Higher authority comes first, then names in ascending byte order. The cast to uint8_t
    // compares authority as an unsigned byte. Only this local vector of pointers is sorted.
    std::stable_sort(members.begin(), members.end(), [](const CGuildMember* a, const CGuildMember* b) {
        const unsigned ra = static_cast<uint8_t>(a->m_nAuthority), rb = static_cast<uint8_t>(b->m_nAuthority);
        if (ra != rb) return ra > rb;
        return a->m_strName < b->m_strName;
    });
    UpdateJoinChange();
    auto* online = Control<CCheckControl>(kOnlineOnly);
    // Without the check control everyone is listed.
    const bool onlineOnly = online && online->GetCheck();
    for (size_t i = 0; i < members.size() && m_pMemberList; ++i) {
        if (onlineOnly && !members[i]->m_bOnline) continue;
        // A plain entry until it comes near the view, where its row is made and built: the row keeps the
        // member's id and reads the record then.
        const uint64_t userId = members[i]->m_idUser;
        // The tag is the member's place in the sorted vector, not in the shown list: if the filter
        // drops the second of three members, the tags are 0 and 2. The lambda takes the id and not
        // the pointer, because the record may have been replaced by the time the row is built. An
        // id is noted only if the entry was added, so m_vecListedUsers matches the list.
        if (!m_pMemberList->AddLazyPanelEntry(
                static_cast<int>(i), [] { return static_cast<CFrameLayer*>(CPanelGuildMemeber::create()); },
                [userId](CFrameLayer* frame) {
                    if (auto* row = dynamic_cast<CPanelGuildMemeber*>(frame))
                        row->AddData(CGuildManager::GetInstance()->GetMember(userId));
                }))
            continue;
        m_vecListedUsers.push_back(userId);
    }
    if (m_pMemberList) m_pMemberList->UpdateList();
    UpdateLogOnCount();
}

void CTabGuildMember::UpdateLogOnCount() {
    const CGuild* guild = CGuild::GetGuild();
    if (!guild || !CGuildManager::GetInstance()->IsHaveGuild()) return;
    // Online members over all members, such as "(3/20)".
    SetControlText<CLabelControl>(
        kLogOnCount, StringFormat("(%d/%d)", guild->GetLogOnUserCount(), static_cast<int>(guild->GetMembers().size())));
}

std::vector<CPanelGuildMemeber*> CTabGuildMember::MemberRows(bool all) const {
    std::vector<CPanelGuildMemeber*> rows;
    if (!m_pMemberList) return rows;
    for (CFrameLayer* frame : m_pMemberList->GetRowFrames(all))
        if (auto* row = dynamic_cast<CPanelGuildMemeber*>(frame)) rows.push_back(row);
    return rows;
}

// The flag is not used: rows read the online state from the record, so that must be changed before
// this call. Rows are refreshed in place; with the online filter on, none is added or taken out
// until UpdateMember runs.
void CTabGuildMember::UpdateInOutMember(uint64_t userId, bool) {
    // A listed member's row not built yet reads the record when it is.
    if (std::find(m_vecListedUsers.begin(), m_vecListedUsers.end(), userId) != m_vecListedUsers.end())
        for (CPanelGuildMemeber* row : MemberRows(false))
            if (row->GetUserId() == userId) row->UpdatePanel();
    // The count is of the whole guild: a member the online filter leaves out counts too.
    UpdateLogOnCount();
}

void CTabGuildMember::UpdateJoinChange() {
    // Hidden first, then shown only if there is a guild, the player holds the right and joining
    // needs approval. A lost right or a switch to free joining therefore hides the tab again.
    ShowControl(kWaitersRadio, false);
    const CGuild* guild = CGuild::GetGuild();
    if (guild && SelfHolds(kWaiterRight) && !guild->m_bFreeJoin) ShowControl(kWaitersRadio, true);
}

void CTabGuildMember::SetWaitList(const std::vector<WaiterInfoElem>& waiters) {
    // Stored before the checks, so the waiters are kept even when no rows can be made for them
    // yet.
    m_vecWaiters = waiters;
    if (!CGuildManager::GetInstance()->IsHaveGuild() || !m_pWaiterList) return;
    m_pWaiterList->ClearList();
    m_pWaiterList->MakeScroll();
    m_vecWaiterRows.clear();
    // The old rows are already gone here, so a player who lost the right sees an empty list.
    if (!SelfHolds(kWaiterRight)) return;
    UpdateWaitMemberTabAlram();
    for (size_t i = 0; i < m_vecWaiters.size(); ++i) AddWaiterRow(static_cast<int>(i), m_vecWaiters[i]);
    m_pWaiterList->UpdateList();
}

void CTabGuildMember::AddWaiterRow(int tag, const WaiterInfoElem& waiter) {
    // Built when it comes into view, from its own copy of the waiter.
    if (m_pWaiterList->AddLazyPanelFrameEx(
            tag, [] { return static_cast<CFrameLayer*>(CPanelGuildWait::create()); },
            [waiter](CFrameLayer* frame) {
                if (auto* row = dynamic_cast<CPanelGuildWait*>(frame)) row->AddData(waiter);
            }))
        m_vecWaiterRows.push_back(waiter.idUser);
}

void CTabGuildMember::AddWaitMember(const WaiterInfoElem& waiter) {
    // A waiter already kept is ignored, so a repeated notice adds no second row and the first
    // record stays.
    for (const WaiterInfoElem& kept : m_vecWaiters)
        if (kept.idUser == waiter.idUser) return;
    m_vecWaiters.push_back(waiter);
    if (m_pWaiterList) {
        AddWaiterRow(static_cast<int>(m_vecWaiters.size() - 1), m_vecWaiters.back());
        m_pWaiterList->UpdateList();
    }
    UpdateWaitMemberTabAlram();
}

void CTabGuildMember::DeleteWaitMember(uint64_t userId) {
    auto kept = std::find_if(m_vecWaiters.begin(), m_vecWaiters.end(),
                             [userId](const WaiterInfoElem& w) { return w.idUser == userId; });
    if (kept == m_vecWaiters.end()) return;
    m_vecWaiters.erase(kept);
    if (m_pWaiterList) {
        // By the rows' own list of waiters: the rows not built yet know none. A row of no user is no
        // one's.
        auto row = std::find(m_vecWaiterRows.begin(), m_vecWaiterRows.end(), userId);
        if (userId != 0 && row != m_vecWaiterRows.end()) {
            // Rows and ids are added and erased together, so an id's index is its row's position.
            // With ids 11, 22, 33, removing 22 deletes row 1 and leaves 33 at index 1 in both. The
            // index must be taken before the erase, which invalidates the iterator.
            m_pWaiterList->Delete(static_cast<int>(row - m_vecWaiterRows.begin()));
            m_vecWaiterRows.erase(row);
        }
        m_pWaiterList->UpdateList();
    }
    UpdateWaitMemberTabAlram();
}

void CTabGuildMember::UpdateAttendUser() {
    // Only rows already built are touched; the others read the attendance when they are built.
    for (CPanelGuildMemeber* row : MemberRows(false)) row->UpdateAttend();
}

void CTabGuildMember::UpdateTier() {
    for (CPanelGuildMemeber* row : MemberRows(false)) row->UpdateTier();
}

void CTabGuildMember::UpdateWaitMemberTabAlram() {
    // The badge is a flag, 1 for any number of waiters and 0 for none. The radio and the window's
    // member tab get the same value, so every change to m_vecWaiters should be followed by this
    // call.
    const int badge = m_vecWaiters.empty() ? 0 : 1;
    if (auto* radio = Control<CBaseControl>(kWaitersRadio)) radio->SetBadgeCount(badge);
    if (CWndGuild* window = CWndGuild::GetInstance()) window->SetMemberTabAlram(badge);
}

// These controls belong to the member list, so they are shown and hidden together with it.
void CTabGuildMember::SetVisibleInfoLabel(bool visible) {
    for (int id : {kCaption1, kCaption2, kCaption3, kLogOnCount, kOnlineOnly}) ShowControl(id, visible);
}

void CTabGuildMember::OnRadio_Radio1() {
    if (m_pMemberList) m_pMemberList->setVisible(true);
    if (m_pWaiterList) m_pWaiterList->setVisible(false);
    SetVisibleInfoLabel(true);
}

void CTabGuildMember::OnRadio_Radio2() {
    if (m_pMemberList) m_pMemberList->setVisible(false);
    if (m_pWaiterList) m_pWaiterList->setVisible(true);
    SetVisibleInfoLabel(false);
    UpdateWaitMemberTabAlram();
}

void CTabGuildMember::BeginTab() {
    // Sets the radio marks, then switches the lists through the same handler a tap on the members
    // radio uses, so marks and lists agree.
    if (auto* radio = Control<CRadioControl>(kMembersRadio)) {
        radio->SetCheckWithCtrlTag(kMembersRadio, true);
        radio->SetCheckWithCtrlTag(kWaitersRadio, false);
    }
    OnRadio_Radio1();
}

bool CTabGuildMember::ForwardToRow(CEvent* event) {
    // A touch on either list is handed on towards the row under it, whose own handler deals with
    // the row's buttons.
    return ForwardGuildRowTouch(event);
}

bool CTabGuildMember::OnControlEventHandler(CEvent* event) {
    // The online-only check leads straight to UpdateMember, which rebuilds the list by its new
    // state. Both lists share one forwarding handler.
    static const TapRow<CTabGuildMember> kTaps[] = {
        {kOnlineOnly, &CTabGuildMember::UpdateMember},     {kMembersRadio, &CTabGuildMember::OnRadio_Radio1},
        {kWaitersRadio, &CTabGuildMember::OnRadio_Radio2}, {kMemberList, &CTabGuildMember::ForwardToRow},
        {kWaiterList, &CTabGuildMember::ForwardToRow},
    };
    return DispatchTap(this, event, kTaps);
}

// Does nothing: the page's taps are handled in OnControlEventHandler.
void CTabGuildMember::OnButtonClick(plat::core::Ref*, int) {}

// ---- Installed by the floor list.
void InstallTabGuildMember() {
    // The page is registered with its frame id, the two row classes by class alone.
    INSTALL_FRAME_WINDOW(CTabGuildMember, CTabGuildMember::kFrameId);
    INSTALL_RTTI_CLASS(CPanelGuildMemeber);
    INSTALL_RTTI_CLASS(CPanelGuildWait);
}
