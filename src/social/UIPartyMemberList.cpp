/*
 * Fills a fixed column of party rows with the members of the current party. The rows are built
 * once in init; after that the frame update hands them a member or null, so a change in the party
 * needs no event to reach the screen. A hook set at install time creates the list as a child of
 * the left pane, and create records the newest list as the shared instance.
 */
#include "social/UIPartyMemberList.h"

#include "menus/WndLeftPane.h"
#include "social/PanelPartyList.h"
#include "social/Party.h"
#include "world/User2D.h"

CUIPartyMemberList* CUIPartyMemberList::m_pInstance = nullptr;

namespace {
constexpr const char* kUpdateKey = "CUIPartyMemberList::OnUpdate";
}

CUIPartyMemberList* CUIPartyMemberList::create() {
    auto* list = new (std::nothrow) CUIPartyMemberList();
    if (!list) return nullptr;
    if (!list->init()) {
        m_pInstance = nullptr;
        delete list;
        return nullptr;
    }
    list->autorelease();
    m_pInstance = list;
    return list;
}

bool CUIPartyMemberList::init() {
    if (!CBaseControl::init()) return false;
    for (int i = 0; i < kRows; ++i) {
        CPanelPartyList* row = CPanelPartyList::create();
        if (!row) return false;
        row->InitializeFrame(this, false, nullptr);
        row->setPosition(0, kTop - row->getContentSize().height * static_cast<float>(i));
        row->SetPanel(nullptr, i == 0);
        m_pPanel[i] = row;
    }
    return true;
}

void CUIPartyMemberList::onEnter() {
    CBaseControl::onEnter();
    schedule([this](float dt) { OnUpdate(dt); }, kUpdateKey);
}

void CUIPartyMemberList::onExit() {
    CBaseControl::onExit();
}

CUIPartyMemberList::~CUIPartyMemberList() {
    unschedule(kUpdateKey);
    // A newer list may already have taken the instance, and this one must not clear it.
    if (m_pInstance == this) m_pInstance = nullptr;
}

void CUIPartyMemberList::OnUpdate(float) {
    CUser2D* player = CUser2D::GetActiveUser();
    if (!player) return;
    CParty* party = CParty::GetParty();
    if (!party) {
        for (int i = 0; i < kRows; ++i) m_pPanel[i]->SetPanel(nullptr, i == 0);
        return;
    }
    // The player's own member is looked up by its user id on every frame: a party record replaces
    // every member, so a member kept from an earlier frame may be gone.
    const uint64_t own = player->GetUserId();
    m_pPanel[0]->SetPanel(party->GetMemberWithUserId(own), true);
    int next = 1;
    for (int j = 0; j < party->GetCount() && next < kRows; ++j) {
        CPartyMember* member = party->GetMember(j);
        // Row 0 already holds the player, so its own entry is skipped wherever it stands in the
        // party.
        if (!member || member->m_idPlayer == own) continue;
        m_pPanel[next++]->SetPanel(member, true);
    }
    // With three members the player has row 0 and the others rows 1 and 2, so row 3 shows empty
    // and row 4 is hidden. With five members next is 5 and nothing is left to do.
    for (int k = next; k < kRows; ++k) m_pPanel[k]->SetPanel(nullptr, k == next);
}

void CUIPartyMemberList::OnSelectPanel(CPanelPartyList* clicked) {
    for (CPanelPartyList* row : m_pPanel) {
        if (!row) continue;
        row->OnSelect(row == clicked);
    }
}

// ---- Installed by the floor list.
void InstallUIPartyMemberList() {
    // Every new left pane of the field holds the party member list.
    CWndLeftPane::SetPartyListHook([](CWndLeftPane* pane) -> plat::scene::Node* {
        CUIPartyMemberList* list = CUIPartyMemberList::create();
        if (list) pane->addChild(list, CUIPartyMemberList::kPaneZOrder);
        return list;
    });
}
