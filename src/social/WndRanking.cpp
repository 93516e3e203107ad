/*
 * Shows ranking lists by race and kind, together with the player's own rank. Choosing a tab or
 * radio button stores the kind, asks the ranking manager for that list and lays a wait layer over
 * the window. SetRankingTab then picks the page by the kind's range, and the page calls back into
 * the window to fill its own-rank fields and its list, which also takes the wait layer away. The
 * current race and kind are kept in the window and shared by the pages, so they must be set before
 * a page is filled. List rows come from a row maker installed from outside.
 */
#include "social/WndRanking.h"

#include <algorithm>
#include <cstdio>

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "controls/RadioControl.h"
#include "controls/TabControl.h"
#include "core/LogText.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "data/LocalText.h"
#include "data/Script.h"
#include "features/PropTier.h"
#include "platform/scene/sprite.h"
#include "ui/ButtonControl.h"
#include "ui/Event.h"
#include "ui/FactoryControl.h"
#include "ui/TextureManager.h"
#include "world/User2D.h"

FRAME_INSTANCE_IMPLEMENT(CTabRankingChar, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CTabRankingItem, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CTabRankingPvp, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CTabRankingGameplay, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndRanking, CFrameLayer)

namespace {

// Shared by all windows and empty until SetRowMaker is called; SetRankList needs both its create
// and its fill.
CWndRanking::RowMaker s_rowMaker;

void SetLabel(plat::scene::Node* node, const std::string& text) {
    // A null node or one of another type is passed over, so a frame lacking some field can still
    // be filled.
    if (auto* label = dynamic_cast<CLabelControl*>(node)) label->SetString(text);
}

void ShowNode(plat::scene::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

} // namespace

void CWndRanking::SetRowMaker(const RowMaker& maker) {
    s_rowMaker = maker;
}

CWndRanking::RowMaker CWndRanking::GetRowMaker() {
    return s_rowMaker;
}

// ---- the pages -------------------------------------------------------------------------------------

CTabRanking::~CTabRanking() {
    // The page owns this struct.
    delete m_pMyRankUi;
}

CTabRankingChar::~CTabRankingChar() {
    // A page cleans the shared pointer only if it still names this page, so a newer page stays
    // reachable.
    if (m_pInstance == this) ClearInstance();
}
CTabRankingItem::~CTabRankingItem() {
    if (m_pInstance == this) ClearInstance();
}
CTabRankingPvp::~CTabRankingPvp() {
    if (m_pInstance == this) ClearInstance();
}
CTabRankingGameplay::~CTabRankingGameplay() {
    if (m_pInstance == this) ClearInstance();
}

bool CTabRanking::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    // Frees the struct of an earlier call, so initialising a page again does not leak it.
    delete m_pMyRankUi;
    m_pMyRankUi = new MyRankUi;
    for (size_t n = 0; n < MyRankUi::kCount; ++n) {
        // nodes is filled in the order of kIds but read by the MyRankUi enumerators, so the two
        // must keep the same order. All fields start hidden, and SetMyRankData shows those that
        // apply.
        m_pMyRankUi->nodes[n] = GetNodeAt(static_cast<unsigned>(MyRankUi::kIds[n]));
        ShowNode(m_pMyRankUi->nodes[n], false);
    }
    return built;
}

bool CTabRanking::OnControlEventHandler(CEvent* event) {
    if (!event) return false;
    const std::vector<int> kinds = RadioKinds();
    // Radio ids must run on from kFirstRadio in the order of RadioKinds: the third button has id
    // kFirstRadio + 2, gives n = 2 and asks for kinds[2]. Ids outside that range are left
    // unhandled.
    const int n = event->GetControlId() - kFirstRadio;
    if (n < 0 || n >= static_cast<int>(kinds.size())) return false;
    if (CWndRanking* window = CWndRanking::GetInstance()) window->SetRankingTabInfo(kinds[static_cast<size_t>(n)]);
    return true;
}

void CTabRanking::SetList() {
    CWndRanking* window = CWndRanking::GetInstance();
    if (!window) return;
    const std::vector<int> kinds = RadioKinds();
    // The reverse of the handler's mapping: the position of the window's current kind gives the id
    // of the button to mark, through the group's first control.
    auto* group = Control<CRadioControl>(kFirstRadio);
    for (size_t n = 0; n < kinds.size() && group; ++n)
        if (kinds[n] == window->GetCurRankingType()) group->CheckBtnState(kFirstRadio + static_cast<int>(n));
    window->SetMyRankData(m_pMyRankUi);
    window->SetRankList(Control<CListControl>(kList));
}

// ---- the window ------------------------------------------------------------------------------------

CWndRanking::~CWndRanking() {
    // A request may still be out when the window closes, so its wait layer is taken away here.
    CScript::DeleteWaitLayer(kWaitLayer);
    if (m_pInstance == this) ClearInstance();
}

bool CWndRanking::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    const struct {
        int id;
        const char* page;
    } tabs[] = {{kTabChar, "CTabRankingChar"},
                {kTabItem, "CTabRankingItem"},
                {kTabPvp, "CTabRankingPvp"},
                {kTabGameplay, "CTabRankingGameplay"}};
    // The pages are given by class name, matching the classes registered in InstallWndRanking;
    // renaming a page class means changing both places.
    for (const auto& tab : tabs)
        if (auto* control = Control<CTabControl>(tab.id))
            control->SetClassName(tab.page, this, plat::core::Vec2(0, 0), true, nullptr);
    return built;
}

bool CWndRanking::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndRanking> kTaps[] = {
        {kTabChar, &CWndRanking::OnTab_Char},
        {kTabItem, &CWndRanking::OnTab_Item},
        {kTabPvp, &CWndRanking::OnTab_Pvp},
        {kTabGameplay, &CWndRanking::OnTab_Gameplay},
    };
    return DispatchTap(this, event, kTaps);
}

void CWndRanking::OnTab_Char() {
    // Each tab opens with a fixed kind, here 12 out of the 11 to 15 that belong to this page; the
    // radio buttons reach the others.
    SetRankingTabInfo(12);
}

void CWndRanking::OnTab_Item() {
    SetRankingTabInfo(21);
}

void CWndRanking::OnTab_Pvp() {
    SetRankingTabInfo(31);
}

void CWndRanking::OnTab_Gameplay() {
    SetRankingTabInfo(41);
}

// Opens the rankings of one race: 1 and 2 have their own titles, and other values get the overall
// one.
void CWndRanking::SetRankingInfo(int race) {
    const char* title = race == 1 ? "슬레이어 랭킹" : race == 2 ? "뱀파이어 랭킹" : "종합 랭킹";
    SetLabel(GetNodeAt(kTitle), LocalText(title));
    // Must be set before SetRankingTabInfo, which sends it with the request.
    m_nCurRace = race;
    if (auto* tab = Control<CTabControl>(kTabChar)) tab->CheckBtnState(kTabChar);
    SetRankingTabInfo(12);
}

void CWndRanking::SetRankingTabInfo(int kind) {
    // Stored at once, so a page filled later marks the radio button of the kind last asked for.
    m_nCurRankingType = kind;
    CWholeRankingMgr::GetInstance()->SendRankingInfo(m_nCurRace, kind);
    CScript::MakeWaitLayer(this, kWaitLayer, plat::core::Color4B(0, 0, 0, 100));
}

void CWndRanking::SelectTierRank() {
    // The tabs are switched through the first tab's control, which takes the id of the tab to
    // select. The race stays as it was.
    if (auto* tab = Control<CTabControl>(kTabChar)) tab->CheckBtnState(kTabPvp);
    SetRankingTabInfo(31);
}

void CWndRanking::SetRankingTab(int race, int kind) {
    // Race and kind are stored before SetList, because the page reads them back through the window
    // for its radio mark, own rank and rows.
    m_nCurRace = race;
    m_nCurRankingType = kind;
    CTabRanking* page = nullptr;
    if (kind >= 11 && kind <= 15)
        page = CTabRankingChar::GetInstance();
    else if (kind == 21 || kind == 22)
        page = CTabRankingItem::GetInstance();
    else if (kind >= 31 && kind <= 34)
        page = CTabRankingPvp::GetInstance();
    else if (kind == 41 || kind == 42)
        page = CTabRankingGameplay::GetInstance();
    // A kind outside the ranges, such as 16, or a page that does not exist fills nothing.
    if (page) page->SetList();
}

void CWndRanking::SetRankList(CListControl* list) {
    if (!list) return;
    list->ClearList();
    list->MakeScroll();
    std::vector<CRankingInfo*> rows = CWholeRankingMgr::GetInstance()->GetData(m_nCurRace, m_nCurRankingType);
    // Equal ranks keep the answer's order.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const CRankingInfo* a, const CRankingInfo* b) { return a->m_nRank < b->m_nRank; });
    // Copies of the records are kept in listed order, even when no row maker is there to show
    // them.
    m_vecListed.clear();
    if (!s_rowMaker.create || !s_rowMaker.fill)
        CLogText::LogMobile(plat::core::kInfo, "rankings: no ranking row to list the rows with");
    for (size_t n = 0; n < rows.size(); ++n) {
        m_vecListed.push_back(*rows[n]);
        if (!s_rowMaker.create || !s_rowMaker.fill) continue;
        // Built when it comes into view, from its own copy of the record: the manager's records may be
        // replaced by then.
        list->AddLazyPanelFrameEx(
            static_cast<int>(n), s_rowMaker.create,
            [fill = s_rowMaker.fill, record = *rows[n]](CFrameLayer* row) mutable { fill(row, &record); });
    }
    list->UpdateList();
    CScript::DeleteWaitLayer(kWaitLayer);
}

void CWndRanking::SetMyRankData(MyRankUi* ui) {
    if (!ui) return;
    auto& nodes = ui->nodes;
    CUser2D* player = CUser2D::GetActiveUser();
    // Race 0 is open to every player. For another race than the player's own, say ranking 2 seen
    // by a player of race 1, or without a player, only the notice is switched on and no rank is
    // looked up.
    if (m_nCurRace != 0 && (!player || m_nCurRace != player->GetRace())) {
        ShowNode(nodes[MyRankUi::kOtherRace], true);
        return;
    }
    const CRankingInfo* own = CMyRankingMgr::GetInstance()->GetMyRanking(m_nCurRace, m_nCurRankingType);
    // One page serves several kinds, so the mark of the kind shown before is hidden before one of
    // the four is chosen.
    for (int n : {MyRankUi::kFirst, MyRankUi::kSecond, MyRankUi::kThird, MyRankUi::kRank}) ShowNode(nodes[n], false);
    if (own) {
        char text[32];
        std::snprintf(text, sizeof text, "%d", own->m_nRank);
        SetLabel(nodes[MyRankUi::kRank], text);
        // The cast matches %lld on platforms where a 64-bit integer type is not long long.
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(own->m_nValue));
        SetLabel(nodes[MyRankUi::kValue], text);
        // Ranks 1 to 3 show their own mark and others the number: rank 2 shows kSecond while the
        // text "2" stays in the hidden kRank, and rank 4 shows kRank itself.
        const int mark = own->m_nRank == 1   ? MyRankUi::kFirst
                         : own->m_nRank == 2 ? MyRankUi::kSecond
                         : own->m_nRank == 3 ? MyRankUi::kThird
                                             : MyRankUi::kRank;
        ShowNode(nodes[mark], true);
    } else {
        SetLabel(nodes[MyRankUi::kRank], "-");
        SetLabel(nodes[MyRankUi::kValue], "-");
        ShowNode(nodes[MyRankUi::kRank], true);
    }
    ShowNode(nodes[MyRankUi::kValue], true);
    // The overall ranking gets this far without a player; the fields below need one.
    if (!player) return;
    const std::string classImage =
        MakePathWithDir(PrefixPath::gui, "main_ui/character_status/" + CScript::GetClassPngName(player->GetClass()));
    if (auto* button = dynamic_cast<CButtonControl*>(nodes[MyRankUi::kClass]))
        if (plat::scene::Sprite* sprite = CreateGameSprite(classImage.c_str(), 8))
            button->SetChange3ButtonImage(sprite, 3);
    const CTierLevel& tier = player->GetTierLevel();
    const PropTier* record = CPropTier::GetInstance()->GetPropTier(player->GetRace(), tier.GetGroup(), tier.GetLevel());
    // Without a tier record for this race, group and level, the player's details are neither
    // filled nor shown, though rank and value already are.
    if (!record) return;
    char level[24];
    std::snprintf(level, sizeof level, "LV.%d", player->GetLevel());
    SetLabel(nodes[MyRankUi::kLevel], level);
    SetLabel(nodes[MyRankUi::kName], player->GetName(true));
    SetLabel(nodes[MyRankUi::kGuild], player->GetUserGuildName());
    if (auto* icon = dynamic_cast<plat::scene::Sprite*>(nodes[MyRankUi::kTier])) {
        const std::string path = MakePathWithDir(PrefixPath::gui, "icon/tier/" + record->icon + ".png");
        // Only the sprite frame is taken from the made sprite; the icon node remains the frame's
        // own.
        if (plat::scene::Sprite* made =
                CFactoryControl::MakeSprite(path, plat::core::Vec2(0, 0), plat::core::Vec2(0, 0)))
            icon->setSpriteFrame(made->getSpriteFrame());
    }
    // Shown last, once every text and image has been set.
    for (int n : {MyRankUi::kLevel, MyRankUi::kName, MyRankUi::kGuild, MyRankUi::kTier, MyRankUi::kClass})
        ShowNode(nodes[n], true);
}

// ---- Installed by the floor list.
void InstallWndRanking() {
    // The page classes are registered by class, so that the tabs can name them, and the window
    // under its frame id.
    INSTALL_RTTI_CLASS(CTabRankingChar);
    INSTALL_RTTI_CLASS(CTabRankingItem);
    INSTALL_RTTI_CLASS(CTabRankingPvp);
    INSTALL_RTTI_CLASS(CTabRankingGameplay);
    INSTALL_FRAME_WINDOW(CWndRanking, CWndRanking::kFrameId);
}
