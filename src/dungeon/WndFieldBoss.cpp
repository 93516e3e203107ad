#include "dungeon/WndFieldBoss.h"

#include <algorithm>
#include <new>

#include "app/shell/Resolution.h"
#include "core/Ar.h"
#include "core/LogText.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "core/StringUtil.h"
#include "data/Script.h"
#include "data/features/PropFieldBoss.h"
#include "item/Item.h"
#include "item/use/ItemControl.h"
#include "platform/scene/sprite.h"
#include "ui/Event.h"
#include "ui/FactoryControl.h"
#include "ui/FrameLayerFinder.h"
#include "ui/Label.h"
#include "ui/controls/LabelControl.h"
#include "ui/controls/ListControl.h"
#include "world/User2D.h"

using plat::core::Color3B;
using plat::core::Vec2;

FRAME_INSTANCE_IMPLEMENT(CWndFieldbossClearResult, CFrameLayer)
static const CFrameLayerFinder s_resultFinder(CWndFieldbossClearResult::kFrameId, "CWndFieldbossClearResult");
FRAME_INSTANCE_IMPLEMENT(CWndFieldbossClearResultList, CFrameLayer)
static const CFrameLayerFinder s_resultRowFinder(CWndFieldbossClearResultList::kFrameId, "CWndFieldbossClearResultList");
FRAME_INSTANCE_IMPLEMENT(CWndFieldbossContribution, CFrameLayer)
static const CFrameLayerFinder s_rankingFinder(CWndFieldbossContribution::kFrameId, "CWndFieldbossContribution");
FRAME_INSTANCE_IMPLEMENT(CWndFieldbossContributionList, CFrameLayer)
static const CFrameLayerFinder s_rankingRowFinder(CWndFieldbossContributionList::kFrameId,
                                                  "CWndFieldbossContributionList");

int CWndFieldbossClearResult::m_fieldBossIndex = 0;

namespace {

const Color3B kPartyGreen(0, 176, 80);
const Color3B kOtherRaceRed(255, 0, 0);
// A ranking entry's smallest bytes: party id, contribution, race and an empty name's length.
constexpr unsigned kEntryBytes = 4 + 4 + 1 + 2;
constexpr float kExpandLift = 200.0f;

CLabelControl* LabelAt(CFrameLayer* window, int id) {
    return dynamic_cast<CLabelControl*>(window->GetControlAt(static_cast<unsigned>(id)));
}
void SetLabel(CFrameLayer* window, int id, const std::string& text) {
    if (CLabelControl* label = LabelAt(window, id)) label->SetString(text);
}
void SetNumber(CFrameLayer* window, int id, int number) {
    if (CLabelControl* label = LabelAt(window, id)) label->SetNumber(number);
}
void TintLabel(CFrameLayer* window, int id, const Color3B& colour) {
    if (CLabelControl* label = LabelAt(window, id)) label->SetColor(colour);
}
void Show(CFrameLayer* window, int id, bool shown) {
    if (plat::scene::Node* node = window->GetNodeAt(static_cast<unsigned>(id))) node->setVisible(shown);
}
// The image control takes the texture of the sprite at that path.
void SetImage(CFrameLayer* window, int id, const std::string& path) {
    auto* image = dynamic_cast<plat::scene::Sprite*>(window->GetNodeAt(static_cast<unsigned>(id)));
    if (!image || path.empty()) return;
    if (plat::scene::Sprite* sprite = CFactoryControl::MakeSprite(path, Vec2(0, 0), Vec2(0, 0))) {
        image->setTexture(sprite->getTexture());
        image->setTextureRect(sprite->getTextureRect());
    }
}
std::string GuiImage(const std::string& name) {
    return MakePathWithDir(PrefixPath::gui, name);
}
CListControl* ListOf(CFrameLayer* window, int id) {
    return dynamic_cast<CListControl*>(window->GetControlAt(static_cast<unsigned>(id)));
}
template <class TRow> TRow* MakeRow() {
    auto* row = new (std::nothrow) TRow;
    if (row) TRow::m_pInstance = row;
    return row;
}

} // namespace

float FieldBossShare(long long part, long long total) {
    if (total == 0) return 0.0f;
    return static_cast<float>(part) / static_cast<float>(total) * 100.0f;
}

// ---- the clear result ---------------------------------------------------------------------------------

CWndFieldbossClearResult::~CWndFieldbossClearResult() {
    if (m_pInstance == this) ClearInstance();
}

bool CWndFieldbossClearResult::OnControlEventHandler(CEvent* event) {
    if (event && event->GetControlId() == kClose) Delete();
    return true;
}

void CWndFieldbossClearResult::SetFieldBossInfo(int bonusRace, int rank, int contribution, const int totals[3],
                                                const std::vector<FieldBossMember>& members) {
    Show(this, kMark1, false);
    Show(this, kMark2, false);
    const long long total = static_cast<long long>(totals[0]) + totals[1] + totals[2];
    SetNumber(this, kRank, rank);
    SetLabel(this, kShare, StringFormat("%.2f%%", static_cast<double>(FieldBossShare(contribution, total))));
    const CPropFieldBoss* table = CPropFieldBoss::GetInstance();
    if (const PropFieldBoss* record = table ? table->GetPropFieldBoss(m_fieldBossIndex) : nullptr) {
        const CUser2D* player = CUser2D::GetActiveUser();
        const bool bonus = player && player->GetRace() == bonusRace;
        if (auto* slot = dynamic_cast<CItemControl*>(GetNodeAt(kReward))) {
            CItem item(record->rewardItem);
            item.SetItemNum(table->GetBossItemNum(rank, bonus));
            slot->SetItem(&item, true, true, false, false, false);
        }
    }
    if (CListControl* list = ListOf(this, kList)) {
        list->ClearList();
        list->MakeScroll();
        for (size_t j = 0; j < members.size(); ++j) {
            CWndFieldbossClearResultList* row = CWndFieldbossClearResultList::create();
            if (!row || !list->AddPanelFrameEx(row, static_cast<int>(j), false)) break;
            row->InitInfo(static_cast<int>(total > INT32_MAX ? INT32_MAX : total), members, static_cast<int>(j));
        }
        list->UpdateList();
    }
    Show(this, totals[1] > totals[2] ? kMark1 : kMark2, true);
}

CWndFieldbossClearResultList* CWndFieldbossClearResultList::create() {
    return MakeRow<CWndFieldbossClearResultList>();
}

CWndFieldbossClearResultList::~CWndFieldbossClearResultList() {
    if (m_pInstance == this) ClearInstance();
}

bool CWndFieldbossClearResultList::IsOtherRace(int playerRace, int charClass) {
    if (playerRace == 1) return charClass == 6 || charClass == 7 || charClass == 8;
    return charClass == 1 || charClass == 2 || charClass == 3;
}

void CWndFieldbossClearResultList::InitInfo(int total, const std::vector<FieldBossMember>& members, int index) {
    if (index < 0 || static_cast<size_t>(index) >= members.size()) return;
    const FieldBossMember& member = members[static_cast<size_t>(index)];
    // Party members share one rank: only the first of them shows it.
    const bool sharedRank = index > 0 && member.isParty && members[static_cast<size_t>(index) - 1].rank == member.rank;
    SetLabel(this, kRank, sharedRank ? std::string() : StringFormat("%d", member.rank));
    SetLabel(this, kName, member.name);
    SetLabel(this, kShare, StringFormat("%.2f%%", static_cast<double>(FieldBossShare(member.contribution, total))));
    if (member.isParty)
        for (int id : {kRank, kName, kShare}) TintLabel(this, id, kPartyGreen);
    SetImage(this, kPortrait, CScript::GetClassWithCirclePortrait(member.charClass, 0));
    const CUser2D* player = CUser2D::GetActiveUser();
    const bool other = player && IsOtherRace(player->GetRace(), member.charClass);
    if (other)
        if (plat::scene::Node* portrait = GetNodeAt(kPortrait)) portrait->setColor(kOtherRaceRed);
    SetImage(this, kIcon,
             GuiImage(std::string(member.isParty ? "fieldboss/fieldboss_clear_party" : "fieldboss/fieldboss_clear_solo") +
                      (other ? "1" : "") + ".png"));
}

// ---- the live ranking ---------------------------------------------------------------------------------

CWndFieldbossContribution::~CWndFieldbossContribution() {
    if (m_pInstance == this) ClearInstance();
}

bool CWndFieldbossContribution::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    // The world under the panel stays touchable.
    if (plat::scene::Node* blocker = getChildByTag(kTouchBlocker)) blocker->setVisible(false);
    Show(this, kCollapse, false);
    VisibleInfo();
    return built;
}

bool CWndFieldbossContribution::OnControlEventHandler(CEvent* event) {
    if (!event) return false;
    if (event->GetControlId() == kCollapse || event->GetControlId() == kExpand) {
        m_nExpanded = m_nExpanded ? 0 : 1;
        VisibleInfo();
    }
    return true;
}

void CWndFieldbossContribution::VisibleInfo() {
    const bool expanded = m_nExpanded != 0;
    Show(this, kList, expanded);
    Show(this, kCollapse, expanded);
    Show(this, kExpand, !expanded);
    // The own-info block: lifted while expanded, lowered again when collapsed (the first call, from the
    // opening, lifts it above its layout place).
    const float by = expanded ? -kExpandLift : kExpandLift;
    for (int id : {kOwnIcon, kOwnMark, kOwnRank, kOwnName, kOwnShare})
        if (plat::scene::Node* node = GetNodeAt(static_cast<unsigned>(id))) node->setPositionY(node->getPositionY() + by);
}

void CWndFieldbossContribution::InitPosition() {
    setPosition(831.0f, 630.0f - getContentSize().height + 9.0f);
}

bool CWndFieldbossContribution::ReadEntries(CAr& ar, std::vector<stContributionInfo>& out) {
    out.clear();
    const unsigned count = ar.GetWord();
    if (ar.IsShortRead() || !ar.CountFits(count, kEntryBytes, "field boss ranking", "entries", true)) return false;
    out.resize(count);
    for (stContributionInfo& entry : out) {
        entry.partyId = static_cast<int>(ar.GetUnsigned());
        entry.contribution = static_cast<int>(ar.GetUnsigned());
        entry.race = ar.GetByte();
        entry.name = ar.GetString();
    }
    if (ar.IsShortRead()) {
        out.clear();
        return false;
    }
    std::stable_sort(out.begin(), out.end(), [](const stContributionInfo& a, const stContributionInfo& b) {
        return a.contribution > b.contribution;
    });
    return true;
}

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

bool CWndFieldbossContribution::UpdateData(CAr& ar) {
    const long long total = ar.GetUnsigned();
    std::vector<stContributionInfo> entries;
    if (ar.IsShortRead() || !ReadEntries(ar, entries)) {
        CLogText::LogMobile(4, "field boss ranking: the body ends early; the last ranking stays");
        return false;
    }
    m_vecInfo = std::move(entries);
    CListControl* list = ListOf(this, kList);
    if (!list) return true;
    list->ClearList();
    list->MakeScroll();
    for (size_t j = 0; j < m_vecInfo.size(); ++j) {
        const stContributionInfo& entry = m_vecInfo[j];
        CWndFieldbossContributionList* row = CWndFieldbossContributionList::create();
        if (!row || !list->AddPanelFrameEx(row, static_cast<int>(j), false)) break;
        row->InitInfo(static_cast<int>(j) + 1, entry.partyId, FieldBossShare(entry.contribution, total), entry.name,
                      entry.race);
    }
    if (CUser2D* player = CUser2D::GetActiveUser()) {
        const int own = FindOwnEntry(m_vecInfo, player->GetPartyId(), player->GetName(true));
        if (own >= 0) {
            const stContributionInfo& entry = m_vecInfo[static_cast<size_t>(own)];
            UpdateMyInfo(own + 1, entry.partyId, FieldBossShare(entry.contribution, total), entry.name);
        }
    }
    list->UpdateList();
    return true;
}

void CWndFieldbossContribution::UpdateMyInfo(int rank, int partyId, float share, const std::string& name) {
    SetNumber(this, kOwnRank, rank);
    SetLabel(this, kOwnName, name);
    SetLabel(this, kOwnShare, StringFormat("%.1f%%", static_cast<double>(share)));
    SetImage(this, kOwnIcon, GuiImage(partyId != 0 ? "fieldboss/fieldboss_party.png" : "fieldboss/fieldboss_solo.png"));
}

CWndFieldbossContributionList* CWndFieldbossContributionList::create() {
    return MakeRow<CWndFieldbossContributionList>();
}

CWndFieldbossContributionList::~CWndFieldbossContributionList() {
    if (m_pInstance == this) ClearInstance();
}

void CWndFieldbossContributionList::InitInfo(int rank, int partyId, float share, const std::string& name, int race) {
    SetLabel(this, kRank, StringFormat("%d", rank));
    SetLabel(this, kName, name);
    SetLabel(this, kShare, StringFormat("%.1f%%", static_cast<double>(share)));
    const CUser2D* player = CUser2D::GetActiveUser();
    const bool other = player && race != player->GetRace();
    SetImage(this, kIcon,
             GuiImage(std::string(partyId != 0 ? "fieldboss/fieldboss_party" : "fieldboss/fieldboss_solo") +
                      (other ? "1" : "") + ".png"));
}
