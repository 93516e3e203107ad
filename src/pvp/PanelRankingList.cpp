/*
 * Fills one row of the ranking window from a ranking record and answers clicks on its class
 * button. Initialize hides the row's controls, and SetRankingData shows those that apply once the
 * record's tier has been found. The race derived there from the class is kept, because the click
 * handler compares it with the active player's race. InstallPanelRankingList hands the ranking
 * window the two callbacks that make and fill such rows.
 */
#include "pvp/PanelRankingList.h"

#include "controls/LabelControl.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "core/StringUtil.h"
#include "data/LocalText.h"
#include "data/Script.h"
#include "features/PropTier.h"
#include "net/NetGameRequests.h"
#include "platform/scene/sprite.h"
#include "social/Ranking.h"
#include "social/WndRanking.h"
#include "ui/ButtonControl.h"
#include "ui/Event.h"
#include "ui/FactoryControl.h"
#include "ui/TextureManager.h"
#include "ui/WndAlert.h"
#include "world/Mover2D.h"

FRAME_INSTANCE_IMPLEMENT(CPanelRankingList, CFrameLayer)

namespace {

// The controls that start hidden; one left out of this list would not be hidden by Initialize.
constexpr int kControls[] = {CPanelRankingList::kMedal1, CPanelRankingList::kMedal2, CPanelRankingList::kMedal3,
                             CPanelRankingList::kPlace,  CPanelRankingList::kValue,  CPanelRankingList::kLevel,
                             CPanelRankingList::kName,   CPanelRankingList::kGuild,  CPanelRankingList::kTier,
                             CPanelRankingList::kClass};

} // namespace

// The list control takes the row over; the newest row is the instance.
CPanelRankingList* CPanelRankingList::create() {
    return static_cast<CPanelRankingList*>(CreateObject());
}

CPanelRankingList::~CPanelRankingList() {
    // Many rows live at once, so only the row that is the current instance may clear the pointer.
    if (m_pInstance == this) ClearInstance();
}

bool CPanelRankingList::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    // Hiding happens whatever the base class returned, and ids without a node are skipped.
    for (int id : kControls)
        if (plat::scene::Node* node = GetNodeAt(static_cast<unsigned>(id))) node->setVisible(false);
    return built;
}

// Expects a row fresh from Initialize: this method only shows controls and hides none, so a medal
// from an earlier record would stay visible. A null record changes nothing.
void CPanelRankingList::SetRankingData(const CRankingInfo* record) {
    if (!record) return;
    // The race must be set before the tier lookup below, which uses it as a key together with the
    // tier group and level.
    m_nRace = CScript::GetRace(record->m_nClass);
    m_nCharacterId = record->m_nUserId;
    SetControlText<CLabelControl>(kPlace, StringFormat("%d", record->m_nRank));
    SetControlText<CLabelControl>(kValue, StringFormat("%lld", static_cast<long long>(record->m_nValue)));
    const std::string classImage =
        MakePathWithDir(PrefixPath::gui, "main_ui/character_status/" + CScript::GetClassPngName(record->m_nClass));
    if (auto* button = Control<CButtonControl>(kClass))
        if (plat::scene::Sprite* sprite = CreateGameSprite(classImage.c_str(), 8))
            button->SetChange3ButtonImage(sprite, 3);
    const PropTier* tier = CPropTier::GetInstance()->GetPropTier(m_nRace, record->m_nTierGroup, record->m_nTierLevel);
    // Without a matching tier the method stops before any ShowControl call. The place, value and
    // class image are already set by then, but a fresh row stays hidden.
    if (!tier) return;
    SetControlText<CLabelControl>(kLevel, StringFormat("LV.%d", record->m_nLevel));
    SetControlText<CLabelControl>(kName, record->m_strName);
    SetControlText<CLabelControl>(kGuild, record->m_strGuildName);
    if (auto* icon = Control<plat::scene::Sprite>(kTier)) {
        const std::string path = MakePathWithDir(PrefixPath::gui, "icon/tier/" + tier->icon + ".png");
        if (plat::scene::Sprite* made =
                CFactoryControl::MakeSprite(path, plat::core::Vec2(0, 0), plat::core::Vec2(0, 0)))
            icon->setSpriteFrame(made->getSpriteFrame());
    }
    for (int id : {kLevel, kName, kGuild, kTier, kClass}) ShowControl(id, true);
    const int rank = record->m_nRank;
    // Exactly one of the four is shown: rank 2 gives the second medal, rank 4 the place number.
    ShowControl(rank == 1 ? kMedal1 : rank == 2 ? kMedal2 : rank == 3 ? kMedal3 : kPlace, true);
    ShowControl(kValue, true);
}

bool CPanelRankingList::OnControlEventHandler(CEvent* event) {
    if (!event || event->GetControlId() != kClass) return false;
    CMover2D* player = CMover2D::GetActiveMover();
    // With no active player the request is not sent either, and the alert opens instead.
    if (player && player->GetRace() == m_nRace)
        NetGame().SendCharacterInfo(static_cast<unsigned long long>(m_nCharacterId));
    else
        CWndAlert::OpenWindow(LocalText("상대 종족 정보는 볼 수 없습니다"), 1, nullptr);
    // Both outcomes count as handled; false is returned only for a null event or another control.
    return true;
}

// ---- Installed by the floor list.
void InstallPanelRankingList() {
    // The ranking window lists its rows with this row.
    {
        CWndRanking::RowMaker maker;
        maker.create = []() -> CFrameLayer* { return CPanelRankingList::create(); };
        maker.fill = [](CFrameLayer* row, CRankingInfo* record) {
            // The window passes rows by their base type, so a row of another class is left
            // unfilled.
            if (auto* panel = dynamic_cast<CPanelRankingList*>(row)) panel->SetRankingData(record);
        };
        CWndRanking::SetRowMaker(maker);
    }
    INSTALL_RTTI_CLASS(CPanelRankingList);
}
