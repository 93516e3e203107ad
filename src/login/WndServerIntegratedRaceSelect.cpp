#include "login/WndServerIntegratedRaceSelect.h"

#include <algorithm>

#include "app/RootLayer.h"
#include "core/LogText.h"
#include "core/Script.h"
#include "data/LocalText.h"
#include "edition/ConnectManager.h"
#include "edition/PrefixPath.h"
#include "login/WndCharacterSelect.h"
#include "net/NetAccount.h"
#include "net/NetGame.h"
#include "platform/scene/sprite.h"
#include "resource/ResourcePath.h"
#include "ui/BaseControl.h"
#include "ui/CheckControl.h"
#include "ui/Event.h"
#include "ui/FactoryControl.h"
#include "ui/controls/LabelControl.h"
#include "ui/controls/ListControl.h"
#include "ui/controls/TabControl.h"

FRAME_INSTANCE_IMPLEMENT(CWndServerIntegratedRaceSelect, CFrameLayer)
static const CFrameLayerFinder s_raceFinder(1588, "CWndServerIntegratedRaceSelect");
FRAME_INSTANCE_IMPLEMENT(CWndServerIntegratedRaceSelectAlert, CFrameLayer)
static const CFrameLayerFinder s_alertFinder(1589, "CWndServerIntegratedRaceSelectAlert");
FRAME_INSTANCE_IMPLEMENT(CWndServerIntegratedRaceSelectPopup, CFrameLayer)
static const CFrameLayerFinder s_listFinder(1590, "CWndServerIntegratedRaceSelectPopup");
FRAME_INSTANCE_IMPLEMENT(CWndServerIntegratedRaceSelectPopup2, CFrameLayer)
static const CFrameLayerFinder s_placeFinder(1592, "CWndServerIntegratedRaceSelectPopup2");
FRAME_INSTANCE_IMPLEMENT(CPanelServerIntegratedRaceSelectPopupList, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CPanelServerIntegratedRaceSelectPopupList2, CPanelServerIntegratedRaceSelectPopupList)

namespace {

enum { LIST_ROWS = 1423, BTN_CONFIRM = 1043, TAB_SLAYER = 1686, TAB_VAMPIRE = 1690, LABEL_COUNT = 1409,
       CAPTION_COUNT = 1408, CHECK_ROW = 1144 };

int RaceOf(const CharacterListInfo& info) { return CScript::GetRace(info.m_nClass); }

void SetLabel(CFrameLayer* window, int id, const std::string& text) {
    if (auto* label = dynamic_cast<CLabelControl*>(window->GetControlAt(static_cast<unsigned>(id))))
        label->SetString(text);
}

CListControl* RowList(CFrameLayer* window) {
    auto* list = dynamic_cast<CListControl*>(window->GetControlAt(LIST_ROWS));
    if (!list) CLogText::LogMobile(4, "window %d: no character list %d", window->GetFrameId(), LIST_ROWS);
    return list;
}

} // namespace

// ---- Race choice ------------------------------------------------------------------------------------

void CWndServerIntegratedRaceSelect::SetInfo(std::vector<CharacterListInfo> list) {
    m_vMergeList = std::move(list);
    int slayers = 0, vampires = 0;
    for (const CharacterListInfo& info : m_vMergeList) {
        if (RaceOf(info) == 1) ++slayers;
        if (RaceOf(info) == 2) ++vampires;
    }
    SetLabel(this, 1393, LocalText("%d명", slayers));
    SetLabel(this, 1407, LocalText("%d명", vampires));
}

bool CWndServerIntegratedRaceSelect::OnControlEventHandler(CEvent* event) {
    const int id = event->GetControlId();
    if (id == 1575 || id == 1576) {
        OPEN_UIFRAME("CWndServerIntegratedRaceSelectAlert", 0, true, true);
        if (CWndServerIntegratedRaceSelectAlert* alert = CWndServerIntegratedRaceSelectAlert::GetInstance())
            alert->Make(id == 1575 ? 1 : 2);
    } else if (id == 1054 || id == 1055) {
        OPEN_UIFRAME("CWndServerIntegratedRaceSelectPopup", 0, true, true);
        if (CWndServerIntegratedRaceSelectPopup* popup = CWndServerIntegratedRaceSelectPopup::GetInstance())
            popup->Make(id == 1054 ? 1 : 2, m_vMergeList);
    } else if (id == 1043) {
        CNetAccount::SetAutoLogin(false);
        if (CConnectManager* manager = CConnectManager::GetInstance()) manager->ConnectTo(CONNECTTO_TITLE);
    }
    return true;
}

void CWndServerIntegratedRaceSelectAlert::Make(int race) {
    m_nAlertRace = race;
    SetLabel(this, 1382, CScript::GetRaceName(race));
}

bool CWndServerIntegratedRaceSelectAlert::OnControlEventHandler(CEvent* event) {
    if (event->GetControlId() == 1484) {
        CRootLayer::GetInstance()->DeleteFrame("CWndServerIntegratedRaceSelect");
        if (CWndCharacterSelect* select = CWndCharacterSelect::GetInstance())
            select->ServerIntergrationSelect(m_nAlertRace);
        Delete();
    } else if (event->GetControlId() == 1078) {
        Delete();
    }
    return true;
}

// ---- Rows -------------------------------------------------------------------------------------------

CPanelServerIntegratedRaceSelectPopupList* CPanelServerIntegratedRaceSelectPopupList::create() {
    return static_cast<CPanelServerIntegratedRaceSelectPopupList*>(CreateObject());
}

CPanelServerIntegratedRaceSelectPopupList2* CPanelServerIntegratedRaceSelectPopupList2::create() {
    return static_cast<CPanelServerIntegratedRaceSelectPopupList2*>(CreateObject());
}

void CPanelServerIntegratedRaceSelectPopupList::Make(const CharacterListInfo* info) {
    if (!info) return;
    m_RowInfo = *info;
    m_pRowInfo = &m_RowInfo;
    Fill(1382);
}

void CPanelServerIntegratedRaceSelectPopupList::Fill(int levelLabel) {
    if (auto* portrait = dynamic_cast<plat::scene::Sprite*>(GetNodeAt(1518))) {
        const std::string file = CScript::GetClassWithCirclePortrait(m_RowInfo.m_nClass, m_RowInfo.m_nSex);
        if (plat::scene::Sprite* sprite =
                CFactoryControl::MakeSprite(MakePathWithDir(PrefixPath::gui, file), {0, 0}, {0, 0})) {
            portrait->setTexture(sprite->getTexture());
            portrait->setTextureRect(sprite->getTextureRect());
        }
    }
    SetLabel(this, 1371, m_RowInfo.m_strName);
    SetLabel(this, levelLabel, LocalText("Lv.%d", m_RowInfo.m_nLevel));
    // The tier icon and name stay as the layout made them: the tier table keeps no records yet.
}

void CPanelServerIntegratedRaceSelectPopupList::OpenPlayerInfo() {
    CWndCharacterSelect* select = CWndCharacterSelect::GetInstance();
    if (!select || !m_pRowInfo || !select->GetListUser(m_pRowInfo->m_nSlot)) return;
    // The player information window is a stand-in so far: it opens, without the player.
    OPEN_UIFRAME("CWndTargetPlayerInfo", 0, true, true);
}

bool CPanelServerIntegratedRaceSelectPopupList::OnControlEventHandler(CEvent* event) {
    if (event->GetControlId() == 1043) OpenPlayerInfo();
    return true;
}

void CPanelServerIntegratedRaceSelectPopupList2::Make(const CharacterListInfo* info, int race) {
    if (!info) return;
    m_RowInfo = *info;
    m_pRowInfo = &m_RowInfo;
    Fill(1393);
    if (auto* check = dynamic_cast<CBaseControl*>(GetControlAt(CHECK_ROW))) check->SetEnabled(RaceOf(m_RowInfo) == race);
}

bool CPanelServerIntegratedRaceSelectPopupList2::IsCheck() const {
    auto* check = dynamic_cast<CCheckControl*>(const_cast<CPanelServerIntegratedRaceSelectPopupList2*>(this)->GetControlAt(CHECK_ROW));
    return check && check->GetCheck();
}

void CPanelServerIntegratedRaceSelectPopupList2::SetCheck(bool checked) {
    if (auto* check = dynamic_cast<CCheckControl*>(GetControlAt(CHECK_ROW))) check->SetCheck(checked);
}

bool CPanelServerIntegratedRaceSelectPopupList2::OnControlEventHandler(CEvent* event) {
    if (event->GetControlId() == 1054) {
        OpenPlayerInfo();
    } else if (event->GetControlId() == CHECK_ROW) {
        if (CWndServerIntegratedRaceSelectPopup2* popup = CWndServerIntegratedRaceSelectPopup2::GetInstance())
            popup->OnRowCheck(this);
    }
    return true;
}

// ---- Race list --------------------------------------------------------------------------------------

void CWndServerIntegratedRaceSelectPopup::Make(int race, const std::vector<CharacterListInfo>& list) {
    CListControl* rows = RowList(this);
    if (!rows) return;
    rows->ClearList();
    rows->MakeScroll();
    for (size_t i = 0; i < list.size(); ++i) {
        if (RaceOf(list[i]) != race) continue;
        CPanelServerIntegratedRaceSelectPopupList* row = CPanelServerIntegratedRaceSelectPopupList::create();
        if (!row) continue;
        if (rows->AddPanelFrameEx(row, static_cast<int>(i), false)) row->Make(&list[i]);
    }
    rows->UpdateList();
}

// ---- Placement --------------------------------------------------------------------------------------

bool CWndServerIntegratedRaceSelectPopup2::Initialize(plat::scene::Node* parent, unsigned long flags) {
    if (!CFrameLayer::Initialize(parent, flags)) return false;
    if (CWndCharacterSelect* select = CWndCharacterSelect::GetInstance())
        m_nFreeSlot = std::max(0, select->GetOpenSlot() - select->GetActiveSlotCount());
    return true;
}

void CWndServerIntegratedRaceSelectPopup2::SetBeginTab(int race) {
    m_nBeginRace = race;
    if (race != 1 && race != 2) return;
    if (auto* tabs = dynamic_cast<CTabControl*>(GetNodeAt(TAB_SLAYER)))
        tabs->CheckBtnState(race == 1 ? TAB_SLAYER : TAB_VAMPIRE);
    Make(race);
}

void CWndServerIntegratedRaceSelectPopup2::VisibleCloseBtn(bool visible) {
    if (visible)
        AddCloseButton(getContentSize().width, getContentSize().height, "");
    else
        DeleteCloseButton();
}

void CWndServerIntegratedRaceSelectPopup2::Make(int race) {
    m_nTabRace = race;
    m_vWaitRow.clear();
    CListControl* rows = RowList(this);
    CWndCharacterSelect* select = CWndCharacterSelect::GetInstance();
    if (rows) {
        rows->ClearList();
        rows->MakeScroll();
        if (select)
            for (const CharacterListInfo& info : select->GetCharListGroup()) {
                if (RaceOf(info) != race || info.m_byIntegration != 2) continue;
                CPanelServerIntegratedRaceSelectPopupList2* row = CPanelServerIntegratedRaceSelectPopupList2::create();
                if (!row || !rows->AddPanelFrameEx(row, static_cast<int>(m_vWaitRow.size()), false)) continue;
                row->Make(&info, m_nBeginRace);
                m_vWaitRow.push_back(row);
            }
        rows->UpdateList();
    }
    SetLabel(this, LABEL_COUNT, LocalText("(0/%d)", m_nFreeSlot));
    for (int id : {CAPTION_COUNT, LABEL_COUNT})
        if (plat::scene::Node* node = GetNodeAt(static_cast<unsigned>(id))) node->setVisible(race == m_nBeginRace);
    if (auto* confirm = dynamic_cast<CBaseControl*>(GetControlAt(BTN_CONFIRM))) confirm->SetEnabled(false);
}

int CWndServerIntegratedRaceSelectPopup2::CheckedCount() const {
    return static_cast<int>(std::count_if(m_vWaitRow.begin(), m_vWaitRow.end(),
                                          [](const CPanelServerIntegratedRaceSelectPopupList2* row) { return row->IsCheck(); }));
}

bool CWndServerIntegratedRaceSelectPopup2::IsEmptySlot() const { return CheckedCount() <= m_nFreeSlot; }

void CWndServerIntegratedRaceSelectPopup2::UpdateLabel() {
    const int ticked = CheckedCount();
    SetLabel(this, LABEL_COUNT, LocalText("(%d/%d)", ticked, m_nFreeSlot));
    CWndCharacterSelect* select = CWndCharacterSelect::GetInstance();
    const int waiting = select ? select->GetNoneActiveSlotCount(m_nBeginRace) : 0;
    const bool ready = m_bFirstSelect ? waiting != 0 && (ticked >= m_nFreeSlot || ticked >= waiting) : ticked > 0;
    if (auto* confirm = dynamic_cast<CBaseControl*>(GetControlAt(BTN_CONFIRM))) confirm->SetEnabled(ready);
}

void CWndServerIntegratedRaceSelectPopup2::OnRowCheck(CPanelServerIntegratedRaceSelectPopupList2* row) {
    if (IsEmptySlot())
        UpdateLabel();
    else if (row)
        row->SetCheck(false);
}

bool CWndServerIntegratedRaceSelectPopup2::OnControlEventHandler(CEvent* event) {
    switch (event->GetControlId()) {
    case BTN_CONFIRM: {
        std::vector<uint64_t> ids;
        for (const CPanelServerIntegratedRaceSelectPopupList2* row : m_vWaitRow)
            if (row->IsCheck()) ids.push_back(row->GetUserId());
        if (!ids.empty()) g_NetGame.SendUpdateMergeFlag(ids);
        Delete();
        break;
    }
    case TAB_SLAYER:
        if (m_nTabRace != 1) Make(1);
        break;
    case TAB_VAMPIRE:
        if (m_nTabRace != 2) Make(2);
        break;
    default: break;
    }
    return true;
}
