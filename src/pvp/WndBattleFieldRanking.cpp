/*
 * Shows the leading players of a running battle in six label rows and slides the panel in and out.
 * It asks the server for the battle's figures on opening and again at a fixed interval;
 * SetRankWithSort then writes a received list into labels looked up once by SetLabelGroup. The
 * first update records the panel's resting place and moves it off to the left, and from then on
 * SetAction toggles between those two places.
 */
#include "pvp/WndBattleFieldRanking.h"

#include <algorithm>
#include <string>

#include "controls/LabelControl.h"
#include "platform/scene/actions.h"
#include "pvp/NetMsgBattleField.h"
#include "shell/Resolution.h"
#include "world/User2D.h"

FRAME_INSTANCE_IMPLEMENT(CWndBattleFieldRanking, CFrameLayer)
int CWndBattleFieldRanking::GetFrameId() const {
    return 1095;
}

namespace {
constexpr const char* kUpdateKey = "CWndBattleFieldRanking::OnUpdate";
}

CWndBattleFieldRanking::~CWndBattleFieldRanking() {
    unschedule(kUpdateKey);
    ClearInstance();
}

bool CWndBattleFieldRanking::Initialize(plat::scene::Node* parent, unsigned long value) {
    if (!CFrameLayer::Initialize(parent, value)) return false;
    CNetMsgBattleField::GetInstance()->SendBattleFieldInfo();
    schedule([this](float dt) { OnUpdate(dt); }, kUpdateKey);
    SetLabelGroup();
    FrameTouchBtnRemove();
    return true;
}

void CWndBattleFieldRanking::SetLabelGroup() {
    for (int i = 0; i < kRows; ++i) {
        CLabelControl* labels[5]{};
        // A label that is not found stays null in its row, so each later write tests the pointer
        // first.
        for (int k = 0; k < 5; ++k) labels[k] = Control<CLabelControl>(kLabels[i][k]);
        m_rows[static_cast<size_t>(i)] = {labels[0], labels[1], labels[2], labels[3], labels[4]};
    }
    CUser2D* player = CUser2D::GetActiveUser();
    const int side = player ? player->GetBattleFieldTeam() : 0;
    // The rows are blanked only for a player on side 1 or 2; for anyone else the labels keep the
    // text they were built with.
    if (side != 1 && side != 2) return;
    for (const CBattleFieldRankingInfoLabel& row : m_rows)
        for (CLabelControl* label : {row.pRank, row.pName, row.pFirst, row.pSecond, row.pThird})
            if (label) label->SetString("");
}

void CWndBattleFieldRanking::OnUpdate(float dt) {
    // The field menu places the panel right after opening it: its first frame takes that place as the
    // origin and parks the panel until the battle starts.
    if (!m_bOriginSet) SetOriginPos();
    m_fRefresh += dt;
    if (m_fRefresh < kRefreshSeconds) return;
    // Starts again from zero and drops the excess: 2.99 s plus a 0.05 s frame sends one request,
    // and the next is a full interval away. A long stall therefore never causes a burst of
    // requests.
    m_fRefresh = 0;
    CNetMsgBattleField::GetInstance()->SendBattleFieldInfo();
}

void CWndBattleFieldRanking::SortByScore(std::vector<BattleFieldUser>& players) {
    std::stable_sort(players.begin(), players.end(),
                     [](const BattleFieldUser& a, const BattleFieldUser& b) { return a.m_nScore > b.m_nScore; });
}

// Reorders the caller's own vector, not a copy.
void CWndBattleFieldRanking::SetRankWithSort(std::vector<BattleFieldUser>& players) {
    SortByScore(players);
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const CBattleFieldRankingInfoLabel& row = m_rows[i];
        auto set = [](CLabelControl* label, const std::string& text) {
            if (label) label->SetString(text);
        };
        // With four players the fifth and sixth rows are blanked, which clears names left from a
        // longer list.
        if (i >= players.size()) {
            for (CLabelControl* label : {row.pRank, row.pName, row.pFirst, row.pSecond, row.pThird}) set(label, "");
            continue;
        }
        // The score decides the order but is not shown; the three values are tallies 1, 4 and 3,
        // in that order.
        const BattleFieldUser& player = players[i];
        set(row.pRank, std::to_string(i + 1));
        set(row.pName, player.m_strName);
        set(row.pFirst, std::to_string(player.m_nTally1));
        set(row.pSecond, std::to_string(player.m_nTally4));
        set(row.pThird, std::to_string(player.m_nTally3));
        if (!row.pName) continue;
        // Grey for a player away, else his side's colour; a name of neither side keeps its colour.
        if (player.m_nState == 0 || player.m_nState == 2)
            row.pName->SetColor(plat::core::Color3B(150, 150, 150));
        else if (player.m_nSide == 2)
            row.pName->SetColor(plat::core::Color3B(0, 0, 255));
        else if (player.m_nSide == 1)
            row.pName->SetColor(plat::core::Color3B(255, 0, 0));
    }
}

float CWndBattleFieldRanking::ParkedX() const {
    return static_cast<float>(g_hudResolution.GetLeft()) - 1000;
}

void CWndBattleFieldRanking::SetAction() {
    // The targets are absolute positions, so a slide reversed halfway still ends exactly at its
    // place. m_bShown flips as the slide starts, not when it ends.
    stopAllActions();
    const plat::core::Vec2 to = m_bShown ? plat::core::Vec2(ParkedX(), m_origin.y) : m_origin;
    m_bShown = !m_bShown;
    runAction(plat::scene::MoveTo::create(kSlideSeconds, to));
}

void CWndBattleFieldRanking::SetBeginAction() {
    // Calling this again while the panel is shown does nothing. That includes the time before the
    // first update, when m_bShown is still true.
    if (!m_bShown) SetAction();
}

// Must run while the panel stands at its resting place. Run again when parked, it would take the
// parked x as the origin and the panel could no longer slide into view; m_bOriginSet keeps
// OnUpdate from doing so.
void CWndBattleFieldRanking::SetOriginPos() {
    m_bOriginSet = true;
    m_origin = getPosition();
    m_bShown = false;
    setPosition(ParkedX(), m_origin.y);
}

// ---- Installed by the floor list.
void InstallWndBattleFieldRanking() {
    INSTALL_FRAME_WINDOW(CWndBattleFieldRanking, 1095);
}
