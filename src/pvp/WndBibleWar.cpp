/*
 * Builds the bible-war lobby: a window with two tabs, whose pages show the last war's outcome and
 * its ranking, plus a popup listing every bible setting. The lobby hands each tab a page class
 * name and a position; the information page reaches back through the lobby's instance to show or
 * hide the ranking tab. War data is read from CBibleWar's group 0, and names, ratings and option
 * values from the property tables. The UpdateInfo methods rebuild their contents from that data,
 * so they can be called again. Rows are added to their list control first and filled afterwards.
 */
#include "pvp/WndBibleWar.h"

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "controls/TabControl.h"
#include "controls/TextBox.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "core/StringUtil.h"
#include "data/LocalText.h"
#include "data/PropItem.h"
#include "data/PropMainSummaryPage.h"
#include "data/PropText.h"
#include "data/Script.h"
#include "features/PropBibleWar.h"
#include "platform/scene/sprite.h"
#include "pvp/BibleWar.h"
#include "pvp/BibleWarWindowParts.h"
#include "pvp/NetMsgBibleWar.h"
#include "shell/Resolution.h"
#include "shell/SystemNotice.h"
#include "ui/ButtonControl.h"
#include "ui/Event.h"
#include "ui/Label.h"
#include "world/User2D.h"

namespace {

using biblewar::PlayerRace;

// The sprite control takes the picture's texture when the picture exists.
void TakePicture(CFrameLayer* window, int id, const std::string& path) {
    // The sprite made from the path is needed only for its texture. If the control is missing or
    // the picture can't be created, nothing changes and the control keeps the texture it had.
    auto* sprite = window->Control<plat::scene::Sprite>(id);
    if (!sprite) return;
    if (plat::scene::Sprite* picture = plat::scene::Sprite::create(path)) sprite->setTexture(picture->getTexture());
}

std::string OptionText(const PropBibleSetting& setting, double value) {
    return CScript::GetAddOptionString(static_cast<int>(setting.optionKind), static_cast<int>(setting.optionParam),
                                       static_cast<float>(value), "", "", 0);
}

} // namespace

// ---- The lobby -------------------------------------------------------------------------------------

FRAME_INSTANCE_IMPLEMENT(CWndBibleWarWindow, CFrameLayer)
int CWndBibleWarWindow::GetFrameId() const {
    return 1465;
}

// The check keeps a window that isn't the registered instance from clearing the pointer to the one
// that is.
CWndBibleWarWindow::~CWndBibleWarWindow() {
    if (m_pInstance == this) ClearInstance();
}

// Builds no control, hence the null; it only notes where the placeholder record lies. Initialize
// passes m_pagePos to both tabs right after the base Initialize, so the record has to come through
// here before that point.
plat::scene::Node* CWndBibleWarWindow::MakeCustomControl(CPropWndCtrl* record) {
    if (record && record->m_nId == kPagePlace) m_pagePos = GetControlPos(record);
    return nullptr;
}

bool CWndBibleWarWindow::Initialize(plat::scene::Node* parent, unsigned long value) {
    if (!CFrameLayer::Initialize(parent, value)) return false;
    auto* info = Control<CTabControl>(kTabInfo);
    if (info) info->SetClassName("CWndBibleWarInfo", this, m_pagePos, true, nullptr);
    if (auto* ranking = Control<CTabControl>(kTabRanking))
        ranking->SetClassName("CWndBibleWarRanking", this, m_pagePos, true, nullptr);
    // Selecting the information tab comes last, once both tabs know their page class and position.
    // Without that tab no base tab is set and none is selected.
    if (info) {
        SetBaseTabControl(info);
        info->CheckBtnState(kTabInfo);
    }
    return true;
}

bool CWndBibleWarWindow::OnControlEventHandler(CEvent*) {
    return true;
}

void CWndBibleWarWindow::SetTabVisible(int controlId, bool visible) {
    ShowControl(controlId, visible);
}

// ---- The information page --------------------------------------------------------------------------

FRAME_INSTANCE_IMPLEMENT(CWndBibleWarInfo, CFrameLayer)
int CWndBibleWarInfo::GetFrameId() const {
    return 1456;
}

// The row is the holding race minus 1, the column the bible's index in m_aBible. Race 2 holding
// entry 3 lights kMarks[1][3], control 1527.
const int CWndBibleWarInfo::kMarks[2][12] = {
    {1540, 1548, 1549, 1550, 1551, 1552, 1553, 1519, 1520, 1521, 1522, 1523},
    {1524, 1525, 1526, 1527, 1528, 1530, 1531, 1532, 1533, 1534, 1535, 1536},
};

CWndBibleWarInfo::~CWndBibleWarInfo() {
    if (m_pInstance == this) ClearInstance();
}

// UpdateInfo only ever switches marks on, so it relies on this first; otherwise a bible that
// changed hands would show the marks of both races.
void CWndBibleWarInfo::HideMarks() {
    for (const auto& race : kMarks)
        for (int id : race) ShowControl(id, false);
}

bool CWndBibleWarInfo::Initialize(plat::scene::Node* parent, unsigned long value) {
    if (!CFrameLayer::Initialize(parent, value)) return false;
    HideMarks();
    CBibleWar* war = CBibleWar::GetInstance();
    // Only sends the request. The score, grade, text and marks are not filled in here but by
    // UpdateInfo.
    if (war) war->SendBibleWarBeforeGameInfo();
    // The ranking tab is hidden while group 0 is in state 1 and shown in any other state, also
    // when there is no CBibleWar instance.
    if (CWndBibleWarWindow* lobby = CWndBibleWarWindow::GetInstance())
        lobby->SetTabVisible(CWndBibleWarWindow::kTabRanking, !war || war->GetBibleWarState(0) != 1);
    return true;
}

void CWndBibleWarInfo::UpdateInfo() {
    HideMarks();
    m_strText.clear();
    CBibleWar* war = CBibleWar::GetInstance();
    const BibleWarGameInfo* before = war ? war->GetbeforeGameInfo(0) : nullptr;
    int score = 0;
    const PropBibleRating* grade = nullptr;
    const CPropBibleWar* table = CPropBibleWar::GetInstance();
    // State 1 means the war is running: the text becomes a notice, all marks stay hidden, the
    // score reads 0 and the grade is empty.
    if (before && before->m_nState == 1) {
        m_strText = LocalText("성서전 진행 중 입니다.");
    } else if (before) {
        // Without this flag the score stays 0 and the grade null, so the marks below still appear
        // but no option lines are written.
        if (before->m_bBeforeInfo) {
            score = before->m_anMyInfo[4];
            grade = table ? table->GetPropBibleRating(PlayerRace(), static_cast<unsigned>(score)) : nullptr;
        }
        CPropItem* items = CPropItem::GetInstance();
        for (size_t n = 0; n < before->m_aBible.size(); ++n) {
            const BibleWarBibleInfo& bible = before->m_aBible[n];
            // The index n doubles as the kMarks column, so m_aBible must not outgrow its 12
            // columns. A bible held by neither race 1 nor race 2 gets no mark.
            if (bible.m_nKeepRace == 1 || bible.m_nKeepRace == 2) ShowControl(kMarks[bible.m_nKeepRace - 1][n], true);
            // Comes after the mark so that the other race's bibles are still marked. The text
            // lists only bibles of the player's own race, and only for a grade from 1 to 7.
            if (bible.m_nKeepRace != PlayerRace() || !grade || grade->grade < 1 || grade->grade > 7) continue;
            const PropBibleSetting* setting =
                table ? table->GetPropBibleSetting(static_cast<unsigned>(bible.m_nBibleId)) : nullptr;
            const PropItem* item = items ? items->GetPropItem(bible.m_nBibleId) : nullptr;
            if (!setting || !item) continue;
            m_strText +=
                item->GetNameString() + ": " + OptionText(*setting, setting->GetOptionValue(grade->grade)) + "\n";
        }
    }
    SetControlText<CLabelControl>(kLabelScore, StringFormat("%d", score));
    SetControlText<CLabelControl>(kLabelGrade, grade ? grade->name : std::string());
    if (auto* text = Control<CTextBox>(kText)) text->SetString(m_strText);
    for (int id : {1411, 1372, 1373}) ShowControl(id, false);
}

// Changes the caption only; the button stays usable and Enter doesn't look at the count. The limit
// itself counts as full: with a limit of 50, a count of 49 reads as open and 50 as closed. Without
// the table the limit is 0, so a count of 0 already reads as closed.
void CWndBibleWarInfo::UpdateEnterCount(int count) {
    const CPropBibleWar* table = CPropBibleWar::GetInstance();
    const int limit = table ? static_cast<int>(table->GetSummary().GetEntryLimit(PlayerRace())) : 0;
    if (auto* button = Control<CButtonControl>(kBtnEnter))
        if (CLabel* caption = button->GetLabel())
            caption->setString(LocalText(count < limit ? "전쟁 참여 (참여가능)" : "전쟁 참여 (참여불가)"));
}

bool CWndBibleWarInfo::OnControlEventHandler(CEvent* event) {
    // The three buttons 1054 to 1056 share one handler and open the same popup.
    static const TapRow<CWndBibleWarInfo> kTaps[] = {
        {kBtnEnter, &CWndBibleWarInfo::Enter},
        {1054, &CWndBibleWarInfo::OnButton_BibleInfo},
        {1055, &CWndBibleWarInfo::OnButton_BibleInfo},
        {1056, &CWndBibleWarInfo::OnButton_BibleInfo},
    };
    DispatchTap(this, event, kTaps);
    return true;
}

void CWndBibleWarInfo::OnButton_BibleInfo() {
    CreateSubFrame("CWndBibleWarBibleInfo", this, true);
}

// The checks run in order: content page open, war running, player promoted. The first that fails
// ends the attempt, and the request goes out only after all three.
void CWndBibleWarInfo::Enter() {
    CPropMainSummaryPage* pages = CPropMainSummaryPage::GetInstance();
    if (pages && !pages->IsOpen(kContentPage, true)) return;
    CBibleWar* war = CBibleWar::GetInstance();
    // Group 0 is the only one.
    if (!war || war->GetBibleWarState(0) != 1) return ShowSystemText(LocalText("성서전 입장 시간이 아닙니다."));
    const CUser2D* player = CUser2D::GetActiveUser();
    // Entry needs a promotion of at least 2. With a lower one, or without an active player,
    // control falls through to the page's opening condition, shown as a notice if there is such a
    // text.
    if (player && player->GetPromotion() > 1) return CNetMsgBibleWar::GetInstance()->SendBibleWarGameEnter(0);
    if (const PropText* condition = pages ? pages->GetContentsOpenInfoText(kContentPage) : nullptr)
        ShowSystemText(condition->strText);
}

// ---- The bible list popup --------------------------------------------------------------------------

FRAME_INSTANCE_IMPLEMENT(CWndBibleWarBibleInfo, CFrameLayer)
int CWndBibleWarBibleInfo::GetFrameId() const {
    return 1453;
}

CWndBibleWarBibleInfo::~CWndBibleWarBibleInfo() {
    if (m_pInstance == this) ClearInstance();
}

bool CWndBibleWarBibleInfo::Initialize(plat::scene::Node* parent, unsigned long value) {
    if (!CFrameLayer::Initialize(parent, value)) return false;
    UpdateInfo();
    return true;
}

bool CWndBibleWarBibleInfo::OnControlEventHandler(CEvent*) {
    return true;
}

void CWndBibleWarBibleInfo::UpdateInfo() {
    const plat::core::Size own = getContentSize();
    const float parentWidth = getParent() ? getParent()->getContentSize().width : 0;
    const auto uiHeight = static_cast<int>(RES_UI.height);
    // Centres the popup across its parent and sets it 35 units below the middle of the UI height.
    // With a parent 1280 wide, a UI 720 high and a popup of 800 x 450, x is (1280 - 800) / 2 = 240
    // and y is (720 - 450 - 70) / 2 = 100.
    setPosition((parentWidth - own.width) / 2, (static_cast<float>(uiHeight) - own.height - 70) / 2);
    auto* list = Control<CListControl>(kList);
    if (!list) return;
    list->ClearList();
    list->SetListType(0);
    list->MakeScroll();
    const CPropBibleWar* table = CPropBibleWar::GetInstance();
    if (table) {
        const std::vector<PropBibleSetting*>& settings = table->GetArrayBibleSetting();
        for (size_t n = 0; n < settings.size(); ++n) {
            // A null setting is skipped but still uses up its index, so row numbers follow the
            // table and may have gaps.
            if (!settings[n]) continue;
            CWndBibleWarBibleList* row = CWndBibleWarBibleList::create();
            // The row is filled only once the list has accepted it.
            if (row && list->AddPanelFrameEx(row, static_cast<int>(n), false)) row->UpdateInfo(settings[n]);
        }
    }
    list->UpdateList();
}

FRAME_INSTANCE_IMPLEMENT(CWndBibleWarBibleList, CFrameLayer)
int CWndBibleWarBibleList::GetFrameId() const {
    return 1455;
}

// Entry p shows optionValues[p], and entry p of kGradeLabels names the rating that goes with it,
// so both arrays must keep the same order.
const int CWndBibleWarBibleList::kOptionLabels[7] = {1377, 1376, 1375, 1374, 1373, 1372, 1411};
const int CWndBibleWarBibleList::kGradeLabels[7] = {1410, 1409, 1408, 1407, 1404, 1393, 1382};

// The list control takes the row over.
CWndBibleWarBibleList* CWndBibleWarBibleList::create() {
    return static_cast<CWndBibleWarBibleList*>(CreateObject());
}

// A list holds many rows of this class at once; a row that isn't the registered instance leaves
// the pointer alone.
CWndBibleWarBibleList::~CWndBibleWarBibleList() {
    if (m_pInstance == this) ClearInstance();
}

bool CWndBibleWarBibleList::OnControlEventHandler(CEvent*) {
    return true;
}

void CWndBibleWarBibleList::UpdateInfo(const PropBibleSetting* record) {
    if (!record) return;
    // The icon is chosen by the setting's id, the name below by its bibleId; the two keys are not
    // interchangeable. Id 3 gives bible_icon03.png.
    TakePicture(this, kIcon,
                MakePathWithDir(PrefixPath::gui, StringFormat("base/biblewar/bible/bible_icon%02d.png", record->id)));
    CPropItem* items = CPropItem::GetInstance();
    if (const PropItem* item = items ? items->GetPropItem(static_cast<int>(record->bibleId)) : nullptr)
        SetControlText<CLabelControl>(kLabelName, item->GetNameString());
    const CPropBibleWar* table = CPropBibleWar::GetInstance();
    const std::vector<PropBibleRating*>* ratings = table ? &table->GetArrayBibleRating() : nullptr;
    const int race = PlayerRace();
    for (int p = 0; p < 7; ++p) {
        SetControlText<CLabelControl>(kOptionLabels[p], OptionText(*record, record->optionValues[p]));
        // Each race has seven consecutive ratings, used directly as indices: race 1 takes 1 to 7,
        // race 2 takes 8 to 14. For race 2 and p = 2 the id is 7 + 2 + 1 = 10. The range check
        // covers a short table and a race below 1, whose ids can be negative.
        const int id = (race - 1) * 7 + p + 1;
        const PropBibleRating* rating = ratings && id >= 0 && static_cast<size_t>(id) < ratings->size()
                                            ? (*ratings)[static_cast<size_t>(id)]
                                            : nullptr;
        // An absent rating writes an empty string, so no earlier name stays on the label.
        SetControlText<CLabelControl>(kGradeLabels[p], rating ? rating->name : std::string());
    }
}

// ---- The ranking page ------------------------------------------------------------------------------

FRAME_INSTANCE_IMPLEMENT(CWndBibleWarRanking, CFrameLayer)
int CWndBibleWarRanking::GetFrameId() const {
    return 1458;
}

CWndBibleWarRanking::~CWndBibleWarRanking() {
    if (m_pInstance == this) ClearInstance();
}

// Fills the page at once from what CBibleWar already holds; no request is sent from here.
bool CWndBibleWarRanking::Initialize(plat::scene::Node* parent, unsigned long value) {
    if (!CFrameLayer::Initialize(parent, value)) return false;
    UpdateInfo();
    return true;
}

bool CWndBibleWarRanking::OnControlEventHandler(CEvent*) {
    return true;
}

void CWndBibleWarRanking::UpdateInfo() {
    auto* race1 = Control<CListControl>(kListRace1);
    auto* race2 = Control<CListControl>(kListRace2);
    for (CListControl* list : {race1, race2})
        if (list) {
            list->ClearList();
            list->MakeScroll();
        }
    CBibleWar* war = CBibleWar::GetInstance();
    const BibleWarGameInfo* before = war ? war->GetbeforeGameInfo(0) : nullptr;
    const int* mine = before ? before->m_anMyInfo : nullptr;
    // Zeros for when there is no earlier war, so the labels below need no null checks and show 0.
    // The array has to live outside the if, because mine points into it until the end of the
    // method.
    const int none[6] = {};
    if (!mine) mine = none;
    const CPropBibleWar* table = CPropBibleWar::GetInstance();
    const PropBibleWarSummary summary = table ? table->GetSummary() : PropBibleWarSummary{};
    SetControlText<CLabelControl>(kLabelPlace, LocalText("%d위", mine[5]));
    SetControlText<CLabelControl>(kLabelKills, StringFormat("%d", mine[0]));
    SetControlText<CLabelControl>(kLabelSecond, StringFormat("%d", mine[1]));
    SetControlText<CLabelControl>(kLabelThird, StringFormat("%d", mine[2]));
    // Points are a count times a rate from the summary: 12 kills at a rate of 5 show 60. Of the
    // player's figures, mine[1] appears here only as a count and mine[3] only as points.
    SetControlText<CLabelControl>(kLabelKillPoints, StringFormat("%d", mine[0] * static_cast<int>(summary.Get(11))));
    SetControlText<CLabelControl>(kLabelThirdPoints, StringFormat("%d", mine[2] * static_cast<int>(summary.Get(12))));
    SetControlText<CLabelControl>(kLabelFourthPoints, StringFormat("%d", mine[3] * static_cast<int>(summary.Get(13))));
    if (before)
        for (size_t n = 0; n < before->m_vecRankInfo.size(); ++n) {
            const BibleWarRankInfo& player = before->m_vecRankInfo[n];
            // Sorts one shared ranking into two lists by race; a player of any other race is left
            // out.
            CListControl* list = player.m_nRace == 1 ? race1 : player.m_nRace == 2 ? race2 : nullptr;
            if (!list) continue;
            CWndBibleWarRankingList* row = CWndBibleWarRankingList::create();
            // The row number is the index in the shared ranking, not the place within the list: if
            // players 0 and 2 are of race 1, its rows are numbered 0 and 2.
            if (row && list->AddPanelFrameEx(row, static_cast<int>(n), false)) row->UpdateInfo(&player);
        }
    // Both lists are updated even when no rows were added, after the clearing above.
    for (CListControl* list : {race1, race2})
        if (list) list->UpdateList();
}

FRAME_INSTANCE_IMPLEMENT(CWndBibleWarRankingList, CFrameLayer)
int CWndBibleWarRankingList::GetFrameId() const {
    return 1460;
}

// The list control takes the row over.
CWndBibleWarRankingList* CWndBibleWarRankingList::create() {
    return static_cast<CWndBibleWarRankingList*>(CreateObject());
}

CWndBibleWarRankingList::~CWndBibleWarRankingList() {
    if (m_pInstance == this) ClearInstance();
}

bool CWndBibleWarRankingList::OnControlEventHandler(CEvent*) {
    return true;
}

void CWndBibleWarRankingList::UpdateInfo(const BibleWarRankInfo* player) {
    if (!player) return;
    const std::string icon = CScript::GetTierClassFileName(player->m_nClass);
    // With no file name for the class, the icon keeps its present texture.
    if (!icon.empty()) TakePicture(this, kTierIcon, MakePath("interface/" + icon));
    SetControlText<CLabelControl>(kLabelName, LocalText("Lv.%d %s", player->m_nLevel, player->m_strName.c_str()));
    SetControlText<CLabelControl>(kLabelFirst, StringFormat("%d", player->m_nStat2));
    SetControlText<CLabelControl>(kLabelSecond, StringFormat("%d", player->m_nStat3));
    SetControlText<CLabelControl>(kLabelFifth, StringFormat("%d", player->m_nStat6));
}

// ---- Installed by the floor list.
void InstallWndBibleWar() {
    // Each number repeats what that class's GetFrameId returns, so an id has to be changed in both
    // places. The pages and the popup are also requested by class name as strings, which a rename
    // must follow.
    INSTALL_FRAME_WINDOW(CWndBibleWarWindow, 1465);
    INSTALL_FRAME_WINDOW(CWndBibleWarInfo, 1456);
    INSTALL_FRAME_WINDOW(CWndBibleWarBibleInfo, 1453);
    INSTALL_FRAME_WINDOW(CWndBibleWarBibleList, 1455);
    INSTALL_FRAME_WINDOW(CWndBibleWarRanking, 1458);
    INSTALL_FRAME_WINDOW(CWndBibleWarRankingList, 1460);
}
