/*
 * Drives the field-boss windows: the boss list with its paid move, the live contribution ranking
 * and the clear result. The boss list fills itself from the prop table when it opens and asks the
 * server which bosses live; the answering mask then colours its rows. The ranking parses its own
 * message body, while the clear result is handed parsed values and finds its reward through a
 * static boss index that must be set first. Each list row is a small frame of its own, made by a
 * create() and filled after the list has taken it. InstallWndFieldBoss registers the windows and
 * connects them to the wallet and the main menu.
 */
#include "dungeon/WndFieldBoss.h"

#include <algorithm>
#include <new>

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "core/Ar.h"
#include "core/LocalTime.h"
#include "core/LogText.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "core/StringUtil.h"
#include "data/PropMover.h"
#include "data/Script.h"
#include "dungeon/KeyedQuestions.h"
#include "dungeon/NetMsgFieldBoss.h"
#include "dungeon/WndPunitiveForce.h"
#include "dungeon/WndSpecialDungeon.h"
#include "features/PropFieldBoss.h"
#include "item/Item.h"
#include "itemuse/ItemControl.h"
#include "maps/ValueControls.h"
#include "menus/WndMainMenu.h"
#include "platform/scene/sprite.h"
#include "render/ShaderSprite.h"
#include "shell/Resolution.h"
#include "ui/Event.h"
#include "ui/FactoryControl.h"
#include "ui/FrameLayerFinder.h"
#include "ui/Label.h"
#include "ui/RootLayer.h"
#include "world/NetMsgMovePosition.h"
#include "world/PlayerBot.h"
#include "world/User2D.h"
#include "world/Wallet.h"
#include "world/World.h"

using plat::core::Color3B;
using plat::core::Vec2;

FRAME_INSTANCE_IMPLEMENT(CWndFieldBoss, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CPanelFieldBoss, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndFieldbossClearResult, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndFieldbossClearResultList, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndFieldbossContribution, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndFieldbossContributionList, CFrameLayer)

int CWndFieldbossClearResult::m_fieldBossIndex = 0;

namespace {

const Color3B kPartyGreen(0, 176, 80);
const Color3B kOtherRaceRed(255, 0, 0);
// A ranking entry's smallest bytes: party id, contribution, race and an empty name's length byte.
constexpr unsigned kEntryBytes = 4 + 4 + 1 + 1;
constexpr float kExpandLift = 200.0f;

// Like the other helpers here, does nothing when the window has no control of that id and type, so
// callers need no check of their own.
void SetNumber(CFrameLayer* window, int id, int number) {
    if (auto* label = window->Control<CLabelControl>(id)) label->SetNumber(number);
}
void TintLabel(CFrameLayer* window, int id, const Color3B& colour) {
    if (auto* label = window->Control<CLabelControl>(id)) label->SetColor(colour);
}
// The image control takes the texture of the sprite at that path.
void SetImage(CFrameLayer* window, int id, const std::string& path) {
    auto* image = window->Control<plat::scene::Sprite>(id);
    if (!image || path.empty()) return;
    // The made sprite serves as a source of texture and rectangle and is never added to the scene.
    // The rectangle has to be copied along with the texture, since the image may be one part of a
    // larger sheet.
    if (plat::scene::Sprite* sprite = CFactoryControl::MakeSprite(path, Vec2(0, 0), Vec2(0, 0))) {
        image->setTexture(sprite->getTexture());
        image->setTextureRect(sprite->getTextureRect());
    }
}
std::string GuiImage(const std::string& name) {
    return MakePathWithDir(PrefixPath::gui, name);
}
// Rows share the singleton macros of the windows, so m_pInstance points at the newest row, not at
// a sole one. Returns null when memory runs out, which callers treat as the end of the list.
template <class TRow> TRow* MakeRow() {
    auto* row = new (std::nothrow) TRow;
    if (row) TRow::m_pInstance = row;
    return row;
}

} // namespace

// The division comes before the scaling, in float: 250 of 1000 gives 0.25, then 25.0. Integer
// division would give 0 for every part smaller than the total.
float FieldBossShare(long long part, long long total) {
    if (total == 0) return 0.0f;
    return static_cast<float>(part) / static_cast<float>(total) * 100.0f;
}

// ---- the clear result ---------------------------------------------------------------------------------

CWndFieldbossClearResult::~CWndFieldbossClearResult() {
    // The pointer may already name a newer window, so it is cleared only when it still names this
    // one.
    if (m_pInstance == this) ClearInstance();
}

// Reports every event as handled, a null one too; just the close button has an effect.
bool CWndFieldbossClearResult::OnControlEventHandler(CEvent* event) {
    if (event && event->GetControlId() == kClose) Delete();
    return true;
}

// SetFieldBossIndex must have run before this, because the reward record is looked up by
// m_fieldBossIndex. When no record is found the reward slot keeps what it had, and the rest is
// still filled in.
void CWndFieldbossClearResult::SetFieldBossInfo(int bonusRace, int rank, int contribution, const int totals[3],
                                                const std::vector<FieldBossMember>& members) {
    ShowControl(kMark1, false);
    ShowControl(kMark2, false);
    // The first operand is widened so that the whole sum runs in 64 bits; three large int totals
    // could overflow an int.
    const long long total = static_cast<long long>(totals[0]) + totals[1] + totals[2];
    SetNumber(this, kRank, rank);
    SetControlText<CLabelControl>(kShare,
                                  StringFormat("%.2f%%", static_cast<double>(FieldBossShare(contribution, total))));
    const CPropFieldBoss* table = CPropFieldBoss::GetInstance();
    if (const PropFieldBoss* record = table ? table->GetPropFieldBoss(m_fieldBossIndex) : nullptr) {
        const CUser2D* player = CUser2D::GetActiveUser();
        const bool bonus = player && player->GetRace() == bonusRace;
        if (auto* slot = Control<CItemControl>(kReward)) {
            CItem item(record->rewardItem);
            // The count depends on the player's rank and on whether the player's race is the bonus
            // race. With no active player the bonus is off.
            item.SetItemNum(table->GetBossItemNum(rank, bonus));
            slot->SetItem(&item, true, true, false, false, false);
        }
    }
    if (CListControl* list = Control<CListControl>(kList)) {
        list->ClearList();
        list->MakeScroll();
        for (size_t j = 0; j < members.size(); ++j) {
            CWndFieldbossClearResultList* row = CWndFieldbossClearResultList::create();
            if (!row || !list->AddPanelFrameEx(row, static_cast<int>(j), false)) break;
            // InitInfo takes an int, so a larger sum is held at INT32_MAX instead of wrapping to a
            // negative total.
            row->InitInfo(static_cast<int>(total > INT32_MAX ? INT32_MAX : total), members, static_cast<int>(j));
        }
        list->UpdateList();
    }
    // Both marks were hidden at the start, so a refill never leaves two showing. A tie goes to
    // kMark2: totals of 500 and 500 fail the greater-than test.
    ShowControl(totals[1] > totals[2] ? kMark1 : kMark2, true);
}

CWndFieldbossClearResultList* CWndFieldbossClearResultList::create() {
    return MakeRow<CWndFieldbossClearResultList>();
}

// Rows are destroyed in any order, and the static pointer names the last one made. Without the
// test, an older row going away would clear the pointer to a newer one.
CWndFieldbossClearResultList::~CWndFieldbossClearResultList() {
    if (m_pInstance == this) ClearInstance();
}

// For player race 1 the other side is classes 6 to 8; for any other race value it is classes 1 to
// 3. A class outside both groups, such as 4, never counts as the other race.
bool CWndFieldbossClearResultList::IsOtherRace(int playerRace, int charClass) {
    if (playerRace == 1) return charClass == 6 || charClass == 7 || charClass == 8;
    return charClass == 1 || charClass == 2 || charClass == 3;
}

// Takes the whole list and not one member, because the rank label depends on the row before. An
// index out of range leaves the row as laid out.
void CWndFieldbossClearResultList::InitInfo(int total, const std::vector<FieldBossMember>& members, int index) {
    if (index < 0 || static_cast<size_t>(index) >= members.size()) return;
    const FieldBossMember& member = members[static_cast<size_t>(index)];
    // Party members share one rank: only the first of them shows it.
    const bool sharedRank = index > 0 && member.isParty && members[static_cast<size_t>(index) - 1].rank == member.rank;
    SetControlText<CLabelControl>(kRank, sharedRank ? std::string() : StringFormat("%d", member.rank));
    SetControlText<CLabelControl>(kName, member.name);
    SetControlText<CLabelControl>(
        kShare, StringFormat("%.2f%%", static_cast<double>(FieldBossShare(member.contribution, total))));
    if (member.isParty)
        for (int id : {kRank, kName, kShare}) TintLabel(this, id, kPartyGreen);
    SetImage(this, kPortrait, CScript::GetClassWithCirclePortrait(member.charClass, 0));
    const CUser2D* player = CUser2D::GetActiveUser();
    const bool other = player && IsOtherRace(player->GetRace(), member.charClass);
    if (other)
        if (plat::scene::Node* portrait = GetNodeAt(kPortrait)) portrait->setColor(kOtherRaceRed);
    // Four images serve the icon: party or solo picks the stem and the other race adds a 1, as in
    // fieldboss_clear_party1.png.
    SetImage(
        this, kIcon,
        GuiImage(std::string(member.isParty ? "fieldboss/fieldboss_clear_party" : "fieldboss/fieldboss_clear_solo") +
                 (other ? "1" : "") + ".png"));
}

// ---- the live ranking ---------------------------------------------------------------------------------

CWndFieldbossContribution::~CWndFieldbossContribution() {
    if (m_pInstance == this) ClearInstance();
}

// VisibleInfo runs once here with m_nExpanded still 0, so the panel opens collapsed. It needs the
// controls that the base Initialize builds, hence the order.
bool CWndFieldbossContribution::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    // The world under the panel stays touchable.
    if (plat::scene::Node* blocker = getChildByTag(kTouchBlocker)) blocker->setVisible(false);
    ShowControl(kCollapse, false);
    VisibleInfo();
    return built;
}

bool CWndFieldbossContribution::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndFieldbossContribution> kTaps[] = {
        {kCollapse, &CWndFieldbossContribution::OnButton_Fold},
        {kExpand, &CWndFieldbossContribution::OnButton_Fold},
    };
    if (!event) return false;
    DispatchTap(this, event, kTaps);
    return true;
}

// The flag flips before VisibleInfo reads it. This pairing matters, because VisibleInfo moves the
// own-info block by a relative step.
void CWndFieldbossContribution::OnButton_Fold() {
    m_nExpanded = m_nExpanded ? 0 : 1;
    VisibleInfo();
}

// Call this once per change of m_nExpanded. The visibility part may be repeated freely, but each
// call shifts the own-info block by another 200, so a second call in the same state would displace
// it.
void CWndFieldbossContribution::VisibleInfo() {
    const bool expanded = m_nExpanded != 0;
    ShowControl(kList, expanded);
    ShowControl(kCollapse, expanded);
    ShowControl(kExpand, !expanded);
    // The own-info block: lifted while expanded, lowered again when collapsed (the first call, from the
    // opening, lifts it above its layout place).
    const float by = expanded ? -kExpandLift : kExpandLift;
    for (int id : {kOwnIcon, kOwnMark, kOwnRank, kOwnName, kOwnShare})
        if (plat::scene::Node* node = GetNodeAt(static_cast<unsigned>(id)))
            node->setPositionY(node->getPositionY() + by);
}

// Subtracting the height keeps y plus height at 639 for any panel size: a height of 200 gives y
// 439. The content size must therefore be final before this is called.
void CWndFieldbossContribution::InitPosition() {
    setPosition(831.0f, 630.0f - getContentSize().height + 9.0f);
}

bool CWndFieldbossContribution::ReadEntries(CAr& ar, std::vector<stContributionInfo>& out) {
    out.clear();
    // The count is a 16-bit word from the message, so it is checked against the bytes left, at no
    // less than 10 per entry, before the vector is sized by it.
    const unsigned count = ar.GetWord();
    if (ar.IsShortRead() || !ar.CountFits(count, kEntryBytes, "field boss ranking", "entries", true)) return false;
    out.resize(count);
    for (stContributionInfo& entry : out) {
        entry.partyId = static_cast<int>(ar.GetUnsigned());
        entry.contribution = ar.GetUnsigned();
        entry.race = ar.GetByte();
        entry.name = ar.GetString();
    }
    // Tested once after the loop and not per entry; a body that ends inside any entry drops them
    // all, so callers never get a half-filled list.
    if (ar.IsShortRead()) {
        out.clear();
        return false;
    }
    // The stable sort keeps equal contributions in message order, so tied rows do not swap places
    // through sorting alone. The comparison is on unsigned values; as signed ints, those above
    // 2^31 would sink to the bottom.
    std::stable_sort(out.begin(), out.end(), [](const stContributionInfo& a, const stContributionInfo& b) {
        return a.contribution > b.contribution;
    });
    return true;
}

// A solo entry matches by name and a party entry by its non-zero party id, so a player without a
// party (id 0) can never match a party. The loop runs on after a match, so the last one wins:
// matches at 1 and 4 give 4.
int CWndFieldbossContribution::FindOwnEntry(const std::vector<stContributionInfo>& entries, int partyId,
                                            const std::string& name) {
    int own = -1;
    for (size_t j = 0; j < entries.size(); ++j) {
        const stContributionInfo& entry = entries[j];
        if ((entry.partyId == 0 && entry.name == name) || (entry.partyId != 0 && entry.partyId == partyId))
            own = static_cast<int>(j);
    }
    return own;
}

// The total is read first because it precedes the entries in the body. Entries are parsed into a
// local vector and moved into m_vecInfo only on success, which is what keeps the last ranking when
// a body is cut short.
bool CWndFieldbossContribution::UpdateData(CAr& ar) {
    const long long total = ar.GetUnsigned();
    std::vector<stContributionInfo> entries;
    if (ar.IsShortRead() || !ReadEntries(ar, entries)) {
        CLogText::LogMobile(plat::core::kInfo, "field boss ranking: the body ends early; the last ranking stays");
        return false;
    }
    m_vecInfo = std::move(entries);
    CListControl* list = Control<CListControl>(kList);
    // The data has been accepted by now, so a panel without its list control still reports
    // success.
    if (!list) return true;
    list->ClearList();
    list->MakeScroll();
    for (size_t j = 0; j < m_vecInfo.size(); ++j) {
        const stContributionInfo& entry = m_vecInfo[j];
        CWndFieldbossContributionList* row = CWndFieldbossContributionList::create();
        if (!row || !list->AddPanelFrameEx(row, static_cast<int>(j), false)) break;
        // The list is already sorted, so the rank is simply the position plus one, and equal
        // contributions still get different ranks.
        row->InitInfo(static_cast<int>(j) + 1, entry.partyId, FieldBossShare(entry.contribution, total), entry.name,
                      entry.race);
    }
    if (CUser2D* player = CUser2D::GetActiveUser()) {
        const int own = FindOwnEntry(m_vecInfo, player->GetPartyId(), player->GetName(true));
        // When the player is not in the ranking, the own-info block keeps its earlier contents.
        if (own >= 0) {
            const stContributionInfo& entry = m_vecInfo[static_cast<size_t>(own)];
            UpdateMyInfo(own + 1, entry.partyId, FieldBossShare(entry.contribution, total), entry.name);
        }
    }
    list->UpdateList();
    return true;
}

// The rank and share come from the caller, so the block always shows the same figures as the
// player's row in the list. Unlike the rows, the icon has no variant for the other race.
void CWndFieldbossContribution::UpdateMyInfo(int rank, int partyId, float share, const std::string& name) {
    SetNumber(this, kOwnRank, rank);
    SetControlText<CLabelControl>(kOwnName, name);
    SetControlText<CLabelControl>(kOwnShare, StringFormat("%.1f%%", static_cast<double>(share)));
    SetImage(this, kOwnIcon, GuiImage(partyId != 0 ? "fieldboss/fieldboss_party.png" : "fieldboss/fieldboss_solo.png"));
}

CWndFieldbossContributionList* CWndFieldbossContributionList::create() {
    return MakeRow<CWndFieldbossContributionList>();
}

CWndFieldbossContributionList::~CWndFieldbossContributionList() {
    if (m_pInstance == this) ClearInstance();
}

void CWndFieldbossContributionList::InitInfo(int rank, int partyId, float share, const std::string& name, int race) {
    SetControlText<CLabelControl>(kRank, StringFormat("%d", rank));
    SetControlText<CLabelControl>(kName, name);
    SetControlText<CLabelControl>(kShare, StringFormat("%.1f%%", static_cast<double>(share)));
    const CUser2D* player = CUser2D::GetActiveUser();
    // The entry carries its race directly, so no mapping from class is needed here. With no active
    // player every entry gets the icon of the own race.
    const bool other = player && race != player->GetRace();
    SetImage(this, kIcon,
             GuiImage(std::string(partyId != 0 ? "fieldboss/fieldboss_party" : "fieldboss/fieldboss_solo") +
                      (other ? "1" : "") + ".png"));
}

// ---- the boss list ------------------------------------------------------------------------------------

namespace {
const Color3B kCurrentHour(184, 61, 255);
const Color3B kOtherHour(255, 255, 255);
constexpr int kFirstRow = 1; // the record the detail area opens on
// The alive mask is a 32-bit value, so it can describe this many rows.
constexpr int kMaskRows = 32;

const CPropFieldBoss* BossTable() {
    return CPropFieldBoss::GetInstance();
}
const PropFieldBoss* BossAt(int index) {
    const CPropFieldBoss* table = BossTable();
    return table ? table->GetPropFieldBoss(index) : nullptr;
}
// Fills a slot from an item built on the spot, with the count set before the slot receives it.
void ShowBossItem(CFrameLayer* window, int id, int itemIndex, int count) {
    auto* slot = window->Control<CItemControl>(id);
    if (!slot) return;
    CItem item(itemIndex);
    item.SetItemNum(count);
    slot->SetItem(&item, true, true, false, false, false);
}
} // namespace

CPanelFieldBoss* CPanelFieldBoss::create() {
    return MakeRow<CPanelFieldBoss>();
}

CPanelFieldBoss::~CPanelFieldBoss() {
    if (m_pInstance == this) ClearInstance();
}

// Stores the pointer itself, so the prop table's record has to outlive the row. No image is drawn
// yet; that waits for BossBtnLive.
void CPanelFieldBoss::SetFieldBoss(const PropFieldBoss* record) {
    m_pRecord = record;
    SetEnabled(true);
}

// Can be called again with every new mask: the old image is removed first, so sprites do not pile
// up. A row with no record still gets its overlay and remembered state, just no picture.
void CPanelFieldBoss::BossBtnLive(bool alive) {
    m_nShownLive = alive ? 1 : 0;
    plat::scene::Node* holder = GetNodeAt(kImage);
    if (holder) holder->removeAllChildren();
    ShowControl(kDeadOverlay, !alive);
    if (!holder || !m_pRecord) return;
    plat::scene::Sprite* sprite =
        CFactoryControl::MakeSprite(GuiImage("fieldboss/" + m_pRecord->image), Vec2(0, 0), Vec2(0, 0));
    if (!sprite) return;
    if (alive) {
        holder->addChild(sprite);
        return;
    }
    // The grey sprite is created from the coloured one's frame, which then serves only as a
    // source. Its anchor is set to the lower left corner so that it fills the holder from the
    // origin.
    if (CShaderSpriteGrayScale* grey =
            CShaderSpriteGrayScale::createSpriteWithFrame(sprite->getSpriteFrame(), kGreyShader)) {
        grey->setTexture(sprite->getTexture());
        grey->setAnchorPoint(Vec2(0, 0));
        holder->addChild(grey);
    }
}

CWndFieldBoss::CWndFieldBoss() {
    if (CRootLayer* root = CRootLayer::PeekInstance()) root->SetZoneVisible(false);
}

// Undoes what the constructor did to the zone, so the world is drawn again however the window
// closes.
CWndFieldBoss::~CWndFieldBoss() {
    if (m_pInstance == this) ClearInstance();
    if (CRootLayer* root = CRootLayer::PeekInstance()) root->SetZoneVisible(true);
    // The move question belongs to this window.
    CloseKeyedQuestion(kMoveKey);
}

// The rows must exist before SelectPanel can mark one. Details and rewards are filled directly
// here, while the zone label waits for UpdateFieldBossCurrentInfo or a tap on the list.
bool CWndFieldBoss::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    UpdateFieldBossList();
    const CPropFieldBoss* table = BossTable();
    if (table && !table->GetPropFieldBossVector().empty()) {
        UpdateFieldBossInfo(kFirstRow);
        UpdateRewardItemList(kFirstRow);
    }
    if (CListControl* list = Control<CListControl>(kBossList)) list->SelectPanel(kFirstRow);
    CNetMsgFieldBoss::GetInstance()->SendFieldBossRespawn();
    return built;
}

// m_vecRows mirrors the list's rows in table order with plain pointers, so both are emptied
// together. That order decides which bit of the alive mask belongs to a row, while the row's tag
// is the record id; the two must not be mixed up. A null record gets no row and takes up no bit.
void CWndFieldBoss::UpdateFieldBossList() {
    m_vecRows.clear();
    CListControl* list = Control<CListControl>(kBossList);
    const CPropFieldBoss* table = BossTable();
    if (!list) return;
    list->ClearList();
    list->MakeScroll();
    if (table)
        for (const PropFieldBoss* record : table->GetPropFieldBossVector()) {
            if (!record) continue;
            CPanelFieldBoss* row = CPanelFieldBoss::create();
            if (!row || !list->AddPanelFrameEx(row, record->id, false)) break;
            row->SetFieldBoss(record);
            m_vecRows.push_back(row);
        }
    list->UpdateList();
    list->ChangeScrollPosition(0, false, false, true, true);
}

// Hours past the end of the day give an empty label, not a wrapped one: 4 becomes 04:00 and 25
// becomes blank.
std::string CWndFieldBoss::HourText(int hour) {
    return hour >= 0 && hour <= 23 ? StringFormat("%02d:00", hour) : std::string();
}

// The start counts and the end does not: with hour 4 and interval 3 the label is lit at 4, 5 and
// 6. Neighbouring labels therefore never light together.
bool CWndFieldBoss::IsCurrentHour(int hour, int interval, int now) {
    return now >= hour && now < hour + interval;
}

// Selects the record as well as showing it: m_nCurrentIndex is set even when no record exists, and
// both the zone name and the move read it later.
void CWndFieldBoss::UpdateFieldBossInfo(int index) {
    m_nCurrentIndex = index;
    const PropFieldBoss* record = BossAt(index);
    if (!record) return;
    SetNumber(this, kShownNumber, record->shownNumber);
    CPropMover* movers = CPropMover::GetInstance();
    if (const PropMover* mover = movers ? movers->GetPropMover(record->monsterId) : nullptr) {
        SetNumber(this, kMonsterNumber, record->monsterId);
        SetControlText<CLabelControl>(kMonsterName, mover->name);
    }
    const int now = local_t().tm_hour;
    int hour = record->firstSpawnHour;
    // The labels step through the day by the interval, in the order of kHours. A first hour of 1
    // with interval 3 gives 01:00, 04:00 and so on up to 22:00 in the eighth.
    for (int id : kHours) {
        SetControlText<CLabelControl>(id, HourText(hour));
        TintLabel(this, id, IsCurrentHour(hour, record->spawnInterval, now) ? kCurrentHour : kOtherHour);
        hour += record->spawnInterval;
    }
    if (auto* price = Control<CGoldControl>(kMoveGold))
        price->SetGold(static_cast<uint64_t>(record->moveCost < 0 ? 0 : record->moveCost));
}

// Works on m_nCurrentIndex, so UpdateFieldBossInfo has to have run for the new selection first. An
// empty name leaves the label's previous text.
void CWndFieldBoss::UpdateFieldBossZoneName() {
    const PropFieldBoss* record = BossAt(m_nCurrentIndex);
    CWorld* world = CWorld::m_pInstance;
    if (!record || !world) return;
    const std::string name = world->GetZoneNameString(static_cast<unsigned>(record->zoneId));
    if (!name.empty()) SetControlText<CLabelControl>(kZoneName, name);
}

void CWndFieldBoss::UpdateRewardItemList(int index) {
    const PropFieldBoss* record = BossAt(index);
    const CPropFieldBoss* table = BossTable();
    if (!record || !table) return;
    if (CListControl* list = Control<CListControl>(kRewardList)) {
        list->ClearList();
        list->SetListType(0);
        list->MakeScroll();
        for (int position = 0; position < 12; ++position) {
            // Zero marks an unused reward place. The others keep their position as the tag, so
            // tags can have gaps.
            if (record->rewards[position] == 0) continue;
            CWndMainPunitiveforceDungeonPanel* row = CWndMainPunitiveforceDungeonPanel::create();
            if (!row || !list->AddPanelFrameEx(row, position, false)) break;
            row->InitInfo(record->rewards[position]);
        }
        list->UpdateList();
        list->ChangeScrollPosition(0, false, false, true, true);
    }
    ShowBossItem(this, kRank1, record->rewardItem, table->GetBossItemNum(1, false));
    ShowBossItem(this, kRank2, record->rewardItem, table->GetBossItemNum(2, false));
    ShowBossItem(this, kRank11, record->rewardItem, table->GetBossItemNum(11, false));
    // The bonus slot reads the first band's entry, and front() on an empty vector is undefined,
    // hence the test.
    if (!table->GetVecBossReward().empty())
        ShowBossItem(this, kBonusReward, record->rewardItem, table->GetVecBossReward().front().bonus);
}

void CWndFieldBoss::UpdateFieldBossCurrentInfo(unsigned aliveMask) {
    // The row number is tested before the shift, because shifting a 32-bit value by 32 or more is
    // undefined. A mask of 5 (binary 101) shows rows 0 and 2 alive and the rest dead.
    for (size_t i = 0; i < m_vecRows.size(); ++i)
        m_vecRows[i]->BossBtnLive(i < kMaskRows && ((aliveMask >> i) & 1u) != 0);
    UpdateFieldBossZoneName();
    // Refreshes the selected boss again, which also re-tests the hour labels against the present
    // clock.
    UpdateFieldBossInfo(m_nCurrentIndex);
}

void CWndFieldBoss::UpdateGoldCash() {
    for (int id : {kCash, kGold})
        if (auto* control = Control<CGoldControl>(id)) control->Update(0);
}

namespace {
// The open boss list and punitive-force lobby follow the balances.
void RefreshListCurrencies() {
    if (CWndFieldBoss* window = CWndFieldBoss::GetInstance()) window->UpdateGoldCash();
}
} // namespace

void CWndFieldBoss::MoveToBoss() {
    // The callback captures nothing and looks up the window, selection and wallet when it runs, so
    // it never relies on a window that has since closed.
    MoveToZoneKeyed(kMoveKey, [] {
        CWndFieldBoss* window = CWndFieldBoss::GetInstance();
        if (!window) return;
        CListControl* list = window->Control<CListControl>(kBossList);
        CPanelControl* selected = list ? list->GetSelect() : nullptr;
        if (!selected) return;
        const PropFieldBoss* record = BossAt(window->GetCurrentIndex());
        CWallet* wallet = CWallet::GetInstance();
        // The gold check comes before any effect: if it fails, auto-move stays as it was, nothing
        // is sent and the window stays open.
        if (!record || !wallet || !wallet->CheckGold(record->moveCost, true)) return;
        if (CPlayerBot* bot = CPlayerBot::GetInstance()) bot->SetAutoMove(false);
        // The request carries the selected row's tag, while the price came from the current index.
        // OnList_BossList keeps both on the same record. Deleting the window comes last, after its
        // final use.
        CNetMsgMovePosition::GetInstance()->SendInstantMoveToFieldBoss(selected->getTag(), true);
        window->Delete();
    });
}

bool CWndFieldBoss::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndFieldBoss> kTaps[] = {
        {kBossList, &CWndFieldBoss::OnList_BossList},
        {kMove, &CWndFieldBoss::MoveToBoss},
        {kShopRuby, &CWndFieldBoss::OnButton_ShopRuby},
        {kShopGold, &CWndFieldBoss::OnButton_ShopGold},
    };
    // Every event that is not null counts as handled, whether or not a row of the table matched
    // it.
    if (!event) return false;
    DispatchTap(this, event, kTaps);
    return true;
}

// UpdateFieldBossInfo comes first because it stores the index that UpdateFieldBossZoneName reads;
// in the other order the label would show the zone of the boss selected before.
void CWndFieldBoss::OnList_BossList() {
    if (CListControl* list = Control<CListControl>(kBossList))
        if (CPanelControl* selected = list->GetSelect()) {
            const int index = selected->getTag();
            UpdateFieldBossInfo(index);
            UpdateRewardItemList(index);
            UpdateFieldBossZoneName();
        }
}

void CWndFieldBoss::OnButton_ShopRuby() {
    ChargeDungeonRuby();
}

void CWndFieldBoss::OnButton_ShopGold() {
    ChargeDungeonGold();
}

// ---- Installed by the floor list.
void InstallWndFieldBoss() {
    // The wallet gets a plain function that finds the window at the time of the call, so
    // registering once is enough and a closed window is simply passed over.
    CWallet::SetRefresh(CWallet::kViewFieldBoss, {EWalletBalance::kGold, EWalletBalance::kCash},
                        &RefreshListCurrencies);
    // The main menu covers the live ranking while it is open.
    CWndMainMenu::SetCoveredWindowHook([]() -> plat::scene::Node* { return CWndFieldbossContribution::GetInstance(); });
    INSTALL_FRAME_WINDOW(CWndFieldBoss, CWndFieldBoss::kFrameId);
    INSTALL_RTTI_CLASS(CPanelFieldBoss);
    INSTALL_FRAME_WINDOW(CWndFieldbossClearResult, CWndFieldbossClearResult::kFrameId);
    INSTALL_FRAME_WINDOW(CWndFieldbossClearResultList, CWndFieldbossClearResultList::kFrameId);
    INSTALL_FRAME_WINDOW(CWndFieldbossContribution, CWndFieldbossContribution::kFrameId);
    INSTALL_FRAME_WINDOW(CWndFieldbossContributionList, CWndFieldbossContributionList::kFrameId);
}
