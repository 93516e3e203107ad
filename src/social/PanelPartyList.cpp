/*
 * Draws one party member row and turns taps on it into requests. SetPanel decides whether anything
 * changed and stores a copy of the member; UpdatePanel then picks the visible controls (UpdateBtn)
 * and fills in icon, name and gauges (UpdateInfo, SetHpGauge). A change of selection only affects
 * which controls show, so OnSelect reruns UpdateBtn alone. Drawing and button handlers read
 * m_bHasMember and m_member, so both have to be set before UpdatePanel runs.
 */
#include "social/PanelPartyList.h"

#include <cstdio>

#include "controls/GaugeSprite.h"
#include "controls/LabelControl.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "data/Script.h"
#include "net/NetGameRequests.h"
#include "platform/core/ref.h"
#include "platform/scene/sprite.h"
#include "social/MessengerParty.h"
#include "social/NetMsgFriend.h"
#include "social/UIPartyMemberList.h"
#include "ui/Event.h"
#include "ui/FactoryControl.h"
#include "world/IdMgr.h"
#include "world/Mover2D.h"
#include "world/User2D.h"

FRAME_INSTANCE_IMPLEMENT(CPanelPartyList, CFrameLayer)

namespace {

constexpr const char* kHpGaugeImage = "main_ui/party/mainui_party_member_status_gaugebar.png";
constexpr const char* kSilverGaugeImage = "main_ui/party/mainui_party_member_silver_gaugebar.png";

} // namespace

CPanelPartyList* CPanelPartyList::create() {
    return plat::core::createAutoreleased<CPanelPartyList>();
}

bool CPanelPartyList::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    // Both gauges are laid on the same placeholder position; a frame without that node puts them
    // at the origin.
    plat::scene::Node* place = GetNodeAt(kGaugePlace);
    const plat::core::Vec2 at = place ? place->getPosition() : plat::core::Vec2(0, 0);
    m_pHpGauge = AddGaugeSprite(this, kHpGaugeImage, at, m_sizeHpGauge);
    // Hidden until the slot holds a member.
    m_pSilverGauge = AddGaugeSprite(this, kSilverGaugeImage, at, m_sizeSilverGauge);
    if (m_pSilverGauge) {
        // SetHpGauge puts the silver gauge back to this x on each redraw.
        m_posSilverGauge = m_pSilverGauge->getPosition();
        m_pSilverGauge->setVisible(false);
    }
    return built;
}

void CPanelPartyList::SetPanel(CPartyMember* member, bool showEmpty) {
    // Visibility is set before the early returns below, so an empty row that is already drawn can
    // still be hidden and shown again.
    setVisible(member != nullptr || showEmpty);
    if (member) m_bEmptyShown = false;
    if (m_bEmptyShown) return;
    // The same member means the same player id and name; two empty states also count as the same.
    // HP or level changes do not make a member different, so a repeat is redrawn only when
    // showEmpty is set.
    const bool same =
        member ? m_bHasMember && member->m_idPlayer == m_member.m_idPlayer && member->m_strName == m_member.m_strName
               : !m_bHasMember;
    if (same && !showEmpty) return;
    if (!member) m_bEmptyShown = true;
    // A selection belongs to the person, not to the slot, so it is dropped when someone else takes
    // the row.
    if (!same) m_bSelect = false;
    m_bHasMember = member != nullptr;
    m_member = member ? *member : CPartyMember();
    UpdatePanel(member);
}

void CPanelPartyList::UpdatePanel(CPartyMember* member) {
    UpdateBtn();
    if (member) UpdateInfo(member);
}

void CPanelPartyList::UpdateBtn() {
    // Everything is hidden first and then shown case by case, so no button survives from the row's
    // previous state.
    for (int id : {kClassIcon, kName, kAddFriend, kInfo, kLeave, kInvite, kSelected}) ShowControl(id, false);
    if (m_pHpGauge) m_pHpGauge->setVisible(false);
    if (m_pSilverGauge) m_pSilverGauge->setVisible(false);
    ShowControl(kMemberBack, true);
    if (!m_bHasMember) {
        ShowControl(kMemberBack, false);
        ShowControl(kInvite, true);
        return;
    }
    CUser2D* player = CUser2D::GetActiveUser();
    // With no active player there is no id to tell the own row from the others, so only the member
    // background stays visible.
    if (!player) return;
    ShowControl(kClassIcon, true);
    ShowControl(kName, true);
    if (m_pHpGauge) m_pHpGauge->setVisible(true);
    if (m_pSilverGauge) m_pSilverGauge->setVisible(true);
    if (!m_bSelect) return;
    ShowControl(kSelected, true);
    if (m_member.m_idPlayer == player->GetUserId()) {
        ShowControl(kLeave, true);
    } else {
        ShowControl(kAddFriend, true);
        ShowControl(kInfo, true);
    }
}

void CPanelPartyList::UpdateInfo(CPartyMember* member) {
    if (auto* icon = Control<plat::scene::Sprite>(kClassIcon)) {
        const std::string path = MakePathWithDir(PrefixPath::gui, CScript::GetTierClassFileName(member->m_nClass));
        // The sprite is made only to borrow its frame; if it cannot be made, the icon keeps the
        // picture it had.
        if (plat::scene::Sprite* made =
                CFactoryControl::MakeSprite(path, plat::core::Vec2(0, 0), plat::core::Vec2(0, 0)))
            icon->setSpriteFrame(made->getSpriteFrame());
    }
    plat::core::Color3B colour(128, 128, 128);
    CIdMgr* ids = CIdMgr::m_pInstance;
    // A member whose object is in view is refreshed from it, and the values are written into the
    // caller's member as well as the row. Otherwise the last known values stay and the name is
    // drawn in the darker grey.
    if (auto* mover = dynamic_cast<CMover2D*>(ids && member->m_objId ? ids->GetMover(member->m_objId) : nullptr)) {
        member->m_nHP = static_cast<int>(mover->GetHP());
        member->m_nMaxHP = static_cast<int>(mover->GetAttr()->GetMaxHP());
        member->m_nBaseMaxHP = static_cast<int>(mover->GetAttr()->GetValue(8));
        member->m_vPos = mover->GetPosition();
        member->m_nLevel = mover->GetLevel();
        colour = plat::core::Color3B(240, 240, 240);
    }
    // Copied again because the block above may have changed the member after SetPanel took its
    // copy.
    m_member = *member;
    if (auto* name = Control<CLabelControl>(kName)) {
        // The longest text is 4 characters of label, 11 for the lowest int and the terminator, 16
        // in all, so 24 is enough.
        char level[24];
        std::snprintf(level, sizeof level, " Lv.%d", member->m_nLevel);
        name->SetString(member->m_strName + level);
        name->SetColor(colour);
    }
    SetHpGauge(member->m_nHP, member->m_nMaxHP, member->m_nBaseMaxHP);
}

void CPanelPartyList::SetHpGauge(int hp, int maxHp, int baseMaxHp) {
    if (!m_pHpGauge || !m_pSilverGauge) return;
    m_pSilverGauge->setPositionX(m_posSilverGauge.x);
    // A maximum or base of 0 divides nothing: both gauges are drawn empty.
    if (maxHp <= 0 || baseMaxHp <= 0) {
        CScript::SetGaugeRect(m_pSilverGauge, m_sizeSilverGauge, 0, 1, true, 0);
        CScript::SetGaugeRect(m_pHpGauge, m_sizeHpGauge, 0, 1, false, 0);
        return;
    }
    // The HP gauge shrinks to the share of the base that the current maximum still covers. With a
    // full width of 200, hp 400, maxHp 800 and baseMaxHp 1000, it is 160 wide and filled 400 of
    // 800, while the silver gauge gets 200 of 1000.
    const float width = m_sizeHpGauge.width * static_cast<float>(maxHp) / static_cast<float>(baseMaxHp);
    CScript::SetGaugeRect(m_pSilverGauge, m_sizeSilverGauge, baseMaxHp - maxHp, baseMaxHp, true, 0);
    CScript::SetGaugeRect(m_pHpGauge, plat::core::Size(width, m_sizeHpGauge.height), hp, maxHp, false, 0);
}

void CPanelPartyList::OnSelect(bool on) {
    m_bSelect = on ? !m_bSelect : false;
    UpdateBtn();
}

bool CPanelPartyList::OnControlEventHandler(CEvent* event) {
    static const TapRow<CPanelPartyList> kTaps[] = {
        {kInfo, &CPanelPartyList::OnButton_Info},
        {kInvite, &CPanelPartyList::OnButton_Invite},
        {kAddFriend, &CPanelPartyList::OnButton_AddFriend},
        {kLeave, &CPanelPartyList::OnButton_Leave},
    };
    // The button's action runs before the selection changes. The row is used again right after, so
    // a tap handler must not destroy it.
    DispatchTap(this, event, kTaps);
    // Any tap on the row selects it.
    if (CUIPartyMemberList* list = CUIPartyMemberList::GetInstance()) list->OnSelectPanel(this);
    return true;
}

void CPanelPartyList::OnButton_Info() {
    if (m_bHasMember) NetGame().SendCharacterInfo(static_cast<unsigned long long>(m_member.m_idPlayer));
}

void CPanelPartyList::OnButton_Invite() {
    OPEN_UIFRAME("CWndPartyInvitationWindow", 0, true, true);
}

void CPanelPartyList::OnButton_AddFriend() {
    // Friend requests go by name, whereas character information is asked for by player id.
    if (m_bHasMember) CNetMsgFriend::GetInstance()->SendFriendsRequireAddUser(m_member.m_strName);
}

void CPanelPartyList::OnButton_Leave() {
    if (!m_bHasMember) return;
    CMessengerParty* messenger = CMessengerParty::GetInstance();
    messenger->SetType(2);
    // The messenger is handed the row's own copy, not the party's member object.
    messenger->SetMessege(&m_member, "");
}

// ---- Installed by the floor list.
void InstallPanelPartyList() {
    INSTALL_RTTI_CLASS(CPanelPartyList);
}
