/*
 * Shows a ranked guild list in pages of five and lets the player choose a guild, declare war on
 * it, or end a running war. Opening the window builds empty rows and asks the server for a page;
 * SetList then fills those rows with the records it is handed. Tapping a row stores its guild as
 * the target, and the main button checks that target against the player's own guild before asking
 * for confirmation and sending the request. Page number, first index and selection live in the
 * window, while a row keeps a copy of its record. A listener refreshes the open window when a war
 * changes.
 */
#include "guild/WndGuildWar.h"

#include <algorithm>
#include <new>

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "core/StringUtil.h"
#include "data/LocalText.h"
#include "data/PropText.h"
#include "data/Script.h"
#include "features/PropCashItem.h"
#include "guild/Guild.h"
#include "guild/GuildFrameControls.h"
#include "guild/GuildManager.h"
#include "guild/NetMsgGuild.h"
#include "guild/PropGuild.h"
#include "maps/ValueControls.h"
#include "platform/scene/sprite.h"
#include "ui/Event.h"
#include "ui/FactoryControl.h"
#include "ui/FrameLayerFinder.h"
#include "ui/WndAlert.h"
#include "world/Wallet.h"

FRAME_INSTANCE_IMPLEMENT(CWndGuildWar, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CPanelGuildWar, CFrameLayer)

namespace {

const plat::core::Color3B kWhite(255, 255, 255), kYellow(255, 255, 0), kRed(255, 0, 0);

// Yields null when the player has no guild, so callers test the result before they read from it.
const CGuild* OwnGuild() {
    return CGuildManager::GetInstance()->IsHaveGuild() ? CGuild::GetGuild() : nullptr;
}

// A missing price table gives 0, the same as a price of zero. A declaration is priced at step 1,
// while the end of a war uses the days left as its step.
int Price(int id, int step) {
    const CPropCashItem* prices = CPropCashItem::GetInstance();
    return prices ? prices->GetCashItemPrice(id, step) : 0;
}

void Refuse(const std::string& text) {
    CWndAlert::OpenWindow(text, 1, nullptr);
}

} // namespace

// ---- a row ---------------------------------------------------------------------------------------

CPanelGuildWar* CPanelGuildWar::create() {
    return new (std::nothrow) CPanelGuildWar;
}

CPanelGuildWar::~CPanelGuildWar() {
    // Several rows exist at once but share one instance pointer, so a dying row clears it only if
    // it still points to that row.
    if (m_pInstance == this) ClearInstance();
}

namespace {

// A picture of the UI folder at a place of the row; an empty sprite there when the picture cannot be
// had, so that the row's state stays the same.
plat::scene::Sprite* RowSprite(const std::string& file, const plat::core::Vec2& at) {
    plat::scene::Sprite* sprite =
        CFactoryControl::MakeSprite(MakePathWithDir(PrefixPath::gui, file), at, plat::core::Vec2(0, 0));
    if (sprite) return sprite;
    // The empty sprite takes the same anchor and place as the real picture, so callers can show,
    // hide and retexture it without a special case.
    sprite = plat::scene::Sprite::create();
    if (!sprite) return nullptr;
    sprite->setAnchorPoint(plat::core::Vec2(0, 0));
    sprite->setPosition(at);
    return sprite;
}

// These labels are raised to z 2 in Initialize. The own-guild bar goes in at z 0 and the selection
// cover at z 1, so both stay behind the text; the rank icon lies on top at z 3.
constexpr int kLabels[] = {CPanelGuildWar::kName,   CPanelGuildWar::kLevel, CPanelGuildWar::kMembers,
                           CPanelGuildWar::kLeader, CPanelGuildWar::kEnemy, CPanelGuildWar::kState,
                           CPanelGuildWar::kRank,   CPanelGuildWar::kTime};
const plat::core::Vec2 kRankIconAt(5, 2.5f);
// Where the state labels stand: a war or truce shows its time under the state word, else the word alone
// in the middle.
const plat::core::Vec2 kStateAbove(582, 31), kTimeBelow(582, 11), kStateAlone(582, 20);

void PlaceLabel(CFrameLayer* row, int id, const plat::core::Vec2& at) {
    if (plat::scene::Node* label = row->GetNodeAt(static_cast<unsigned>(id))) label->setPosition(at);
}

} // namespace

bool CPanelGuildWar::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    for (int id : kLabels)
        if (plat::scene::Node* label = GetNodeAt(static_cast<unsigned>(id))) label->setLocalZOrder(2);
    if ((m_pSelectCover = RowSprite(kSelectImage, plat::core::Vec2(0, 0)))) {
        m_pSelectCover->setVisible(false);
        addChild(m_pSelectCover, 1);
    }
    return built;
}

void CPanelGuildWar::SetVisibleSelect(bool visible) {
    if (m_pSelectCover) m_pSelectCover->setVisible(visible);
}

void CPanelGuildWar::CheckRankWithAddIcon(int rank) {
    static const char* const kIcons[] = {"battle_field/rank_icon_01.png", "battle_field/rank_icon_02.png",
                                         "battle_field/rank_icon_03.png"};
    // This check also protects the array access below, where rank 1 reads index 0 and rank 3 reads
    // index 2. Any other rank, 0 included, falls back to the number label.
    if (rank < 1 || rank > 3) {
        ShowControl(kRank, true);
        if (m_pRankIcon) m_pRankIcon->setVisible(false);
        return;
    }
    ShowControl(kRank, false);
    const char* icon = kIcons[rank - 1];
    // The icon is created once and then kept, because a row is refilled for other guilds. Later
    // calls swap the texture and its rectangle on the same child, so no icons pile up.
    if (!m_pRankIcon) {
        if ((m_pRankIcon = RowSprite(icon, kRankIconAt))) addChild(m_pRankIcon, 3);
        return;
    }
    m_pRankIcon->setVisible(true);
    if (plat::scene::Sprite* image = RowSprite(icon, kRankIconAt); image && image->getTexture()) {
        m_pRankIcon->setTexture(image->getTexture());
        m_pRankIcon->setTextureRect(image->getTextureRect());
    }
}

void CPanelGuildWar::SetInfo(const GuildInfoElem& record) {
    // The copy is what SelectRow reads later through GetGuildInfo, so it has to match what the
    // labels show.
    m_info = record;
    CheckRankWithAddIcon(record.nRank);
    SetControlText<CLabelControl>(kName, record.strName);
    SetControlText<CLabelControl>(kLevel, StringFormat("Lv. %d", record.nLevel));
    SetControlText<CLabelControl>(kMembers, StringFormat("%d / %d", record.nMemberCount, record.nMemberLimit));
    SetControlText<CLabelControl>(kLeader, record.strLeader);
    SetControlText<CLabelControl>(kEnemy, record.strWarGuild);
    SetControlText<CLabelControl>(kRank, std::to_string(record.nRank));
    SetStatusString(record.idWarGuild, record.nWarTime, record.bWarEnd, record.nLevel);
    // The player's own guild stands out on its bar, behind the labels.
    if (const CGuild* guild = OwnGuild()) {
        if (guild->m_nGuildId == record.idGuild) {
            if (!m_pOwnGuildBar && (m_pOwnGuildBar = RowSprite(kOwnGuildImage, plat::core::Vec2(0, 0))))
                addChild(m_pOwnGuildBar, 0);
            if (m_pOwnGuildBar) m_pOwnGuildBar->setVisible(true);
        } else if (m_pOwnGuildBar) {
            // The row may have shown the player's guild on an earlier page, so the bar must be
            // hidden again for another guild.
            m_pOwnGuildBar->setVisible(false);
        }
    }
}

// Picks one of four states. An enemy without an ended war is a running war, in red; an enemy or
// the ended flag otherwise means a truce, in white. With neither, war is possible (yellow) if the
// level is above 5 and within 4 of the player's guild: for an own level of 10, a guild of level 14
// qualifies and one of level 15 does not. A player without a guild counts as level 0, so no level
// meets both conditions and the state is red.
void CPanelGuildWar::SetStatusString(uint64_t enemy, long long time, bool warEnded, int level) {
    // The time is held between 0 and the largest int before the cast, so a negative time reads as
    // zero and a huge one cannot wrap.
    const std::string timeText = StringFormat(
        "(%s)", CScript::TimeToStringDetail(static_cast<int>(std::clamp<long long>(time, 0, 0x7FFFFFFF))).c_str());
    const CGuild* guild = OwnGuild();
    const int difference = (guild ? guild->m_nLevel : 0) - level;
    std::string state, shown;
    plat::core::Color3B colour = kWhite;
    if (enemy != 0 || warEnded) {
        state = LocalText(enemy != 0 && !warEnded ? "전쟁 중" : "종전 중");
        shown = timeText;
        colour = enemy != 0 && !warEnded ? kRed : kWhite;
    } else if (difference > -5 && difference < 5 && level > 5) {
        state = LocalText("전쟁가능");
        colour = kYellow;
    } else {
        state = LocalText("전쟁불가");
        colour = kRed;
    }
    SetControlText<CLabelControl>(kState, state);
    // Outside a war or truce this text is empty, which wipes the time left by an earlier record.
    // That is why the time label needs no new place below.
    SetControlText<CLabelControl>(kTime, shown);
    SetGuildLabelColour(this, kState, colour);
    SetGuildLabelColour(this, kTime, colour);
    if (enemy != 0 || warEnded) {
        PlaceLabel(this, kState, kStateAbove);
        PlaceLabel(this, kTime, kTimeBelow);
    } else {
        PlaceLabel(this, kState, kStateAlone);
    }
}

void CPanelGuildWar::ClearListPanel() {
    for (int id : {kName, kLevel, kMembers, kLeader, kEnemy, kState, kRank}) SetControlText<CLabelControl>(id, "");
    if (m_pRankIcon) m_pRankIcon->setVisible(false);
}

// ---- the window ------------------------------------------------------------------------------------

CWndGuildWar::~CWndGuildWar() {
    if (m_pInstance == this) ClearInstance();
}

bool CWndGuildWar::Initialize(plat::scene::Node* parent, unsigned long value) {
    // The base call comes first because InitGuildList looks up controls of this window and writes
    // to them.
    const bool built = CFrameLayer::Initialize(parent, value);
    InitGuildList();
    return built;
}

void CWndGuildWar::InitGuildList() {
    const CGuild* guild = OwnGuild();
    // Opens on the page that holds the player's own guild. Rank 13 gives 12 / 5 + 1 = page 3 and a
    // first index of 12 / 5 * 5 + 1 = 11, so ranks 11 to 15 are requested. Ranks count from 1,
    // hence the minus 1; a rank of 0 counts as unranked.
    if (guild && guild->m_nGuildRank > 0) {
        m_nPage = (guild->m_nGuildRank - 1) / kPerPage + 1;
        m_nFirstIndex = (guild->m_nGuildRank - 1) / kPerPage * kPerPage + 1;
    } else {
        m_nFirstIndex = 1;
    }
    MakeListForm();
    UpdateButtonState();
    // Sent after MakeListForm, so that the rows exist when the records are put into them.
    CNetMsgGuild::GetInstance()->SendGuildList(m_nFirstIndex, kPerPage);
}

void CWndGuildWar::MakeListForm() {
    auto* list = Control<CListControl>(kList);
    // The list control owns the rows, so these pointers are dropped before ClearList can
    // invalidate them. Without a list control the vector stays empty and the loops over it do
    // nothing.
    m_vecRows.clear();
    if (!list) return;
    list->ClearList();
    list->MakeScroll();
    for (int i = 0; i < kPerPage; ++i) {
        CPanelGuildWar* row = CPanelGuildWar::create();
        if (!row || !list->AddPanelFrameEx(row, i, false)) continue;
        m_vecRows.push_back(row);
    }
    list->UpdateList();
}

void CWndGuildWar::SetList(const std::vector<GuildInfoElem>& list) {
    // The rows are about to show other guilds, so a selection from the previous page must not
    // survive as the target.
    m_idSelected = 0;
    ClearSelect();
    const int total = CGuildManager::GetInstance()->m_nListTotal;
    // Rounds up and never goes below one page: a total of 11 gives 10 / 5 + 1 = 3, while 5 or 0
    // gives 1.
    m_nPages = total > kPerPage ? (total - 1) / kPerPage + 1 : 1;
    for (auto it = m_vecRows.rbegin(); it != m_vecRows.rend(); ++it) (*it)->ClearListPanel();
    for (size_t i = 0; i < m_vecRows.size(); ++i) {
        // A short last page hides the rows it has no record for; records beyond the number of rows
        // are ignored.
        m_vecRows[i]->setVisible(i < list.size());
        if (i < list.size()) m_vecRows[i]->SetInfo(list[i]);
    }
    SetControlText<CLabelControl>(kPageLabel, StringFormat("%d/%d", m_nPage, m_nPages));
}

// An id of 0 means that nothing is selected. The stored name and level keep their old values, so
// code that uses them has to look at the id first.
void CWndGuildWar::ClearSelect() {
    m_idSelected = 0;
    for (CPanelGuildWar* row : m_vecRows) row->SetVisibleSelect(false);
}

void CWndGuildWar::SelectRow(int index) {
    if (index < 0 || index >= static_cast<int>(m_vecRows.size()) || !m_vecRows[static_cast<size_t>(index)]) return;
    const GuildInfoElem& record = m_vecRows[static_cast<size_t>(index)]->GetGuildInfo();
    const CGuild* guild = OwnGuild();
    // An empty record or the player's own guild cannot be a target. The return comes before
    // ClearSelect, so such a tap leaves the earlier selection in place.
    if (record.idGuild == 0 || (guild && guild->m_nGuildId == record.idGuild)) return;
    ClearSelect();
    m_vecRows[static_cast<size_t>(index)]->SetVisibleSelect(true);
    m_idSelected = record.idGuild;
    m_strSelected = record.strName;
    m_nSelectedLevel = record.nLevel;
}

int CWndGuildWar::TruceDays() {
    const CGuild* guild = OwnGuild();
    const CPropGuild* table = CPropGuild::GetInstance();
    const int length = table ? table->GetGuildWarDay() : 0;
    // Negative time is raised to 0 and the fraction of a day is cut off: 200000 seconds / 86400 is
    // about 2.3, which gives 2 days.
    int days = guild ? static_cast<int>(std::max(0.0, guild->GetWarRemainTime()) / 86400) : 0;
    if (days >= length) days = length;
    return days;
}

int CWndGuildWar::TrucePrice(int days) {
    return Price(kTrucePrice, days);
}

void CWndGuildWar::UpdateButtonState() {
    const CGuild* guild = OwnGuild();
    int cost = 0;
    if (!guild || guild->m_idWarGuild == 0) {
        SetGuildButtonText(this, kDeclare, LocalText("전쟁 선포"));
        SetControlText<CLabelControl>(kCostCaption, LocalText("전쟁 선포 비용 :"));
        cost = Price(kDeclarePrice, 1);
    } else if (!guild->m_bWarEnd) {
        SetGuildButtonText(this, kDeclare, LocalText("종전 선포"));
        SetControlText<CLabelControl>(kCostCaption, LocalText("종전 선포 비용 :"));
        cost = TrucePrice(TruceDays());
        // If there is no price for the days left, the window displays the price of step 5 instead.
        if (cost == 0) cost = TrucePrice(5);
        // The guild that declared the war ends it free of charge; OnBnClickedButton1 applies the
        // same rule.
        if (guild->m_nGuildId == guild->m_idWarDeclarer) cost = 0;
    } else {
        // With the war already ended, the caption, button text and cost stay as they were.
        return;
    }
    // The cost is held at 0 or more before the unsigned conversion, where a negative number would
    // turn into an enormous one.
    if (auto* display = Control<CGoldControl>(kCost)) display->SetValue(static_cast<uint64_t>(std::max(cost, 0)));
}

// Runs the checks in order and stops at the first refusal, then takes one of two paths: declaring
// war on the selected guild, or ending the war with the current enemy. Nothing is sent from here
// directly; both requests wait for a yes in the alert.
void CWndGuildWar::OnBnClickedButton1() {
    const CGuild* guild = OwnGuild();
    if (!guild) return Refuse(LocalText("길드에 가입되어 있지 않습니다."));
    const CGuildMember* self = CGuildManager::GetInstance()->GetMemberSelf();
    if (self && self->m_nAuthority != CGuild::kRankLeader && self->m_nAuthority != CGuild::kRankSubLeader)
        return Refuse(LocalText("길드장과 부길드장이 신청 가능합니다."));
    if (m_idSelected != 0 && m_idSelected == guild->m_nGuildId)
        return Refuse(LocalText("자신의 길드에 선포할 수 없습니다."));
    CPropText* texts = CPropText::GetInstance();
    if (guild->m_bWarEnd) {
        if (texts && texts->GetPropText(3059)) Refuse(texts->GetText(3059));
        return;
    }
    const bool atWar = guild->m_idWarGuild != 0;
    if (!atWar && m_nSelectedLevel == 0 && m_idSelected != 0)
        return Refuse(texts ? texts->GetText(3410) : std::string());
    const int difference = guild->m_nLevel - m_nSelectedLevel;
    // The same range of 4 levels either way that SetStatusString uses: a guild of level 10 may
    // choose levels 6 to 14.
    if (!atWar && m_idSelected != 0 && (difference <= -5 || difference >= 5))
        return Refuse(texts ? texts->GetText(3088) : std::string());
    // The two checks above skip an empty selection, so a press without a target ends up here with
    // its own message.
    if (!atWar && m_idSelected == 0) return Refuse(LocalText("길드를 선택하여 주십시오."));
    if (!atWar) {
        // The id is copied into the callback, because SetList may clear m_idSelected while the
        // alert is still open. The request then goes to the guild named in the question.
        const uint64_t target = m_idSelected;
        CWndAlert::OpenWindow(
            LocalText("%s 길드에 전쟁을 선포하시겠습니까? 전쟁 선포하기 위해서는 %d루비가 필요합니다.",
                      m_strSelected.c_str(), Price(kDeclarePrice, 1)),
            3, [target](CEvent* event) {
                if (event && event->GetControlId() == CWndAlert::ALERT_YES)
                    CNetMsgGuild::GetInstance()->SendGuildWar(target, true);
            });
        return;
    }
    const int days = TruceDays();
    int price = TrucePrice(days);
    const CPropGuild* table = CPropGuild::GetInstance();
    const int length = table ? table->GetGuildWarDay() : 0;
    // Refuses while too little of the war has passed. With a length of 7 days, 6.5 days left
    // counts as 6 and 7 - 6 = 1 is refused; 5.9 days left counts as 5 and the difference of 2
    // passes. A missing table gives a length of 0 and is refused too.
    if (price == 0 || length - days <= 1) return Refuse(LocalText("전쟁선포후 1일 동안은 종전선포를 할 수 없습니다."));
    if (!CWallet::GetInstance()->CheckCash(0, price, true, 0)) return;
    if (guild->m_nGuildId == guild->m_idWarDeclarer) price = 0;
    CWndAlert::OpenWindow(LocalText("%s 길드와 종전을 선포하시겠습니까? 종전 선포하기 위해서는 %d루비가 필요합니다.",
                                    guild->m_strWarGuildName.c_str(), price),
                          3, [](CEvent* event) {
                              // The guild is fetched again when the answer comes, since the player
                              // may have left it or its war may have changed while the alert was
                              // open.
                              const CGuild* own = OwnGuild();
                              if (own && event && event->GetControlId() == CWndAlert::ALERT_YES)
                                  CNetMsgGuild::GetInstance()->SendGuildWar(own->m_idWarGuild, false);
                          });
}

void CWndGuildWar::Turn(int by) {
    if (by < 0 && m_nPage <= 1) return;
    // The page count is 0 until SetList has run, so a forward turn does nothing before the first
    // records arrive.
    if (by > 0 && m_nPage >= m_nPages) return;
    m_nPage += by;
    // The index moves by a whole page along with the page number: from page 2, index 6, one step
    // back gives index 1. It never drops below 1.
    m_nFirstIndex = std::max(1, m_nFirstIndex + by * kPerPage);
    CNetMsgGuild::GetInstance()->SendGuildList(m_nFirstIndex, kPerPage);
}

bool CWndGuildWar::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndGuildWar> kTaps[] = {
        {kDeclare, &CWndGuildWar::OnBnClickedButton1},
        {kPrevious, &CWndGuildWar::OnButton_Previous},
        {kNext, &CWndGuildWar::OnButton_Next},
        {kHelp, &CWndGuildWar::OnButton_Help},
        {kList, &CWndGuildWar::OnList},
    };
    return DispatchTap(this, event, kTaps);
}

void CWndGuildWar::OnButton_Previous() {
    Turn(-1);
}

void CWndGuildWar::OnButton_Next() {
    Turn(1);
}

void CWndGuildWar::OnButton_Help() {
    // The help button's tap is taken; it shows nothing.
}

void CWndGuildWar::OnList(CEvent* event) {
    auto* touched = dynamic_cast<CEventListControl*>(event);
    auto* node = touched ? dynamic_cast<plat::scene::Node*>(touched->GetSender()) : nullptr;
    // The node's tag is used as the row index; SelectRow checks its range, so an unsuitable tag
    // does nothing.
    if (node) SelectRow(node->getTag());
}

// ---- Installed by the floor list.
void InstallWndGuildWar() {
    // A war's change, of any guild, shows the open window's states anew from the first page it shows.
    static struct CGuildWarListener final : IGuildListener {
        void OnGuildChanged(EGuildChange change, uint64_t) override {
            // The window is looked up at every change instead of being stored, because the
            // listener outlives it.
            CWndGuildWar* war = CWndGuildWar::GetInstance();
            if (!war || change != EGuildChange::kWar) return;
            war->UpdateButtonState();
            CNetMsgGuild::GetInstance()->SendGuildList(war->GetFirstIndex(), CWndGuildWar::kPerPage);
        }
    } listener;
    // The listener is static, so the pointer handed over here stays valid after this function
    // returns.
    CGuild::AddListener(&listener);
    INSTALL_FRAME_WINDOW(CWndGuildWar, CWndGuildWar::kFrameId);
    INSTALL_RTTI_CLASS(CPanelGuildWar);
}
