/*
 * Runs two guild windows: the founding page and the mark change popup. Both build small menus of
 * mark buttons over layout slots, tag the buttons with their mark numbers and recognise a touched
 * mark by its parent menu. Founding goes from Create through a confirmation box to OnGuildCreate,
 * which sends the name check; AcceptGuildName then sends the founding request with the name Create
 * stored. The popup turns pages through CheckWithUpdateStatus, which also drops the selection, and
 * sends the chosen mark on OK. Both windows hold a reference to a sprite pack and release it on
 * exit or destruction.
 */
#include "guild/TabGuildCreate.h"

#include "controls/LabelControl.h"
#include "controls/RadioControl.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "data/LocalText.h"
#include "edition/TargetPublisher.h"
#include "features/PropCashItem.h"
#include "guild/GuildManager.h"
#include "guild/GuildMark.h"
#include "guild/NetMsgGuild.h"
#include "maps/ValueControls.h"
#include "platform/scene/menu_item.h"
#include "platform/scene/sprite.h"
#include "resource/SprPack.h"
#include "shell/Config.h"
#include "shell/SystemNotice.h"
#include "ui/EditControl.h"
#include "ui/Event.h"
#include "ui/FactoryControl.h"
#include "ui/FrameLayerFinder.h"
#include "ui/MenuEx.h"
#include "ui/PropWnd.h"
#include "ui/WndAlert.h"
#include "world/User2D.h"
#include "world/Wallet.h"

FRAME_INSTANCE_IMPLEMENT(CTabGuildCreate, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndGuildMarkChange, CFrameLayer)

namespace {

constexpr int kDefaultCost = 100000;
constexpr int kMarkPrice = 182;
const char* const kCheckIcon = "ui_enhance_00_select_item_check_icon.png";

CSprPack* LoadOwnMarkPack() {
    return CSprPack::Load(MakePathWithDir(PrefixPath::gui, "ui_guild_mark.bin").c_str(), false, true);
}

// A one-button menu at the place showing the mark, the button tagged with the mark number.
CMenuEx* MakeMarkMenu(CBaseControl* owner, CSprPack* pack, int mark, const plat::core::Vec2& at,
                      const plat::core::Vec2& inside) {
    // A mark without a picture gives no sprite, then no button, then no menu, so the caller gets
    // null and not an empty menu.
    plat::scene::Sprite* sprite = MakeGuildMarkSprite(pack, mark);
    plat::scene::MenuItemImage* button =
        sprite ? CFactoryControl::MakeButton(owner, sprite, nullptr, nullptr, inside, mark, plat::core::Vec2(0, 0))
               : nullptr;
    CMenuEx* menu = button ? CMenuEx::create() : nullptr;
    if (!menu) return nullptr;
    button->setContentSize(sprite->getContentSize());
    button->setScale(1.0f);
    menu->setPosition(at);
    menu->addChild(button);
    return menu;
}

// The mark number of a touched mark button, -1 for anything else.
int TouchedMark(plat::core::Ref* sender, const std::vector<CMenuEx*>& menus) {
    auto* node = dynamic_cast<plat::scene::Node*>(sender);
    // Only the parent menu tells a mark from other buttons; the tag alone would not, since other
    // controls have ids too. The list may hold null for slots without a menu.
    auto* menu = node ? dynamic_cast<CMenuEx*>(node->getParent()) : nullptr;
    for (CMenuEx* own : menus)
        if (own && own == menu) return node->getTag();
    return -1;
}

plat::scene::Sprite* MakeTick(CFrameLayer* owner, int z) {
    plat::scene::Sprite* tick = CFactoryControl::MakeSprite(MakePathWithDir(PrefixPath::gui, kCheckIcon),
                                                            plat::core::Vec2(0, 0), plat::core::Vec2(0, 0));
    if (!tick) return nullptr;
    // The tick stays hidden until a mark is chosen. The owner holds it as a child, so the windows
    // keep a plain pointer.
    tick->setVisible(false);
    tick->setScale(1.0f);
    owner->addChild(tick, z);
    return tick;
}

void Yellow(const std::string& key) {
    ShowSystemNotice(LocalText(key.c_str()), plat::core::Color3B(255, 255, 128), 6, plat::core::Color3B(0, 0, 0), true,
                     3.0f, false);
}

} // namespace

// The tests stop at the first failure, so one bad name brings up one message at most from this
// chain. Without a publisher object no name passes.
bool CheckGuildNameRules(const std::string& name) {
    CTargetPublisher* p = CTargetPublisher::GetInstance();
    if (!p) return false;
    return p->CheckGuildNameValid(name) && p->CheckGuildNameLength(name) &&
           p->CheckNameConsonantVowelRepeat(name, 4, 4, 3) && p->CheckGuildNameSpace(name) &&
           p->CheckGuildNameSpaceMax(name, 3) && p->CheckNameFiltering(name);
}

// ---- the founding page ---------------------------------------------------------------------------

CTabGuildCreate::~CTabGuildCreate() {
    ReleasePack();
    // The shared pointer is cleared only while it still names this page, so a page destroyed late
    // does not wipe out a newer one.
    if (m_pInstance == this) ClearInstance();
}

void CTabGuildCreate::ReleasePack() {
    if (m_pMarkPack) m_pMarkPack->release();
    // Exit and destruction both come through here; the null keeps the second call from releasing
    // the pack again.
    m_pMarkPack = nullptr;
}

void CTabGuildCreate::onExit() {
    ReleasePack();
    CFrameLayer::onExit();
}

bool CTabGuildCreate::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    // The slots must be collected before InitGuildCreate below, which makes the mark menus from
    // them. A slot the layout lacks stays in the list as null, so index and mark number keep
    // matching.
    for (int id : kSlots) m_vecMarkSlots.push_back(GetNodeAt(static_cast<unsigned>(id)));
    if (auto* edit = Control<CEditControl>(kNameEdit)) {
        CTargetPublisher* publisher = CTargetPublisher::GetInstance();
        edit->SetEditType(0, 0);
        edit->SetMaxLength(publisher ? publisher->GetNameMaxLength() : 8);
    }
    CGuildManager* manager = CGuildManager::GetInstance();
    if (auto* cost = Control<CLabelControl>(kCost)) {
        cost->SetSeperate1000(true);
        cost->SetNumber(manager ? manager->GetGuildCreateCost() : kDefaultCost);
    }
    // Free joining is the choice until the player picks approval.
    if (auto* radio = Control<CRadioControl>(kFreeJoin)) radio->CheckBtnState(kFreeJoin);
    InitGuildCreate();
    return built;
}

void CTabGuildCreate::InitGuildCreate() {
    MakeGuildMarkList();
    MakeMarkSelectIcon();
}

void CTabGuildCreate::MakeGuildMarkList() {
    CSprPack* pack = LoadOwnMarkPack();
    // The menus are children of the page, so a rebuild must take the old ones off before their
    // pointers are forgotten; otherwise old and new buttons would lie on top of each other.
    for (CMenuEx* menu : m_vecMarkMenus)
        if (menu) menu->removeFromParent();
    m_vecMarkMenus.clear();
    for (size_t i = 0; i < m_vecMarkSlots.size(); ++i) {
        plat::scene::Node* slot = m_vecMarkSlots[i];
        if (!slot) {
            // A null holds the place, so m_vecMarkMenus[i] still belongs to slot i and mark i.
            m_vecMarkMenus.push_back(nullptr);
            continue;
        }
        plat::core::Vec2 at = slot->getPosition();
        if (CPropWndCtrl* record = GetPropWndCtrlAt(kSlots[i])) {
            // The menu is shifted by the left and bottom margins of the slot's layout record, when
            // there is one.
            at.x += record->m_rcMargin.left;
            at.y += record->m_rcMargin.bottom;
        }
        CMenuEx* menu = MakeMarkMenu(this, pack, static_cast<int>(i), at, plat::core::Vec2(0, 0));
        m_vecMarkMenus.push_back(menu);
        if (menu) addChild(menu);
    }
    // The old pack goes only after the new menus are built, and the page then keeps the new one.
    ReleasePack();
    m_pMarkPack = pack;
}

void CTabGuildCreate::MakeMarkSelectIcon() {
    if (!m_pCheckIcon) m_pCheckIcon = MakeTick(this, 0);
}

// Null means either an index outside the list or a slot for which no menu could be made.
CMenuEx* CTabGuildCreate::GetGuildMarkMenu(int index) const {
    if (index < 0 || index >= static_cast<int>(m_vecMarkMenus.size())) return nullptr;
    return m_vecMarkMenus[static_cast<size_t>(index)];
}

void CTabGuildCreate::OnGuildMarkClick(int index) {
    if (index < 0 || index >= static_cast<int>(m_vecMarkSlots.size())) return;
    // The choice is stored first, so it counts even when there is no tick or slot to show it on.
    m_nSelectedMark = index;
    if (m_pCheckIcon && m_vecMarkSlots[static_cast<size_t>(index)]) {
        m_pCheckIcon->setPosition(m_vecMarkSlots[static_cast<size_t>(index)]->getPosition());
        m_pCheckIcon->setVisible(true);
    }
}

bool CTabGuildCreate::CheckGuildMark(int index) {
    if (index >= 0 && index < kMarks) return true;
    CWndAlert::OpenWindow(LocalText("길드마크를 선택하여 주십시오"), 1, nullptr);
    return false;
}

void CTabGuildCreate::OnButtonClick(plat::core::Ref* sender, int id) {
    if (const int mark = TouchedMark(sender, m_vecMarkMenus); mark >= 0) {
        OnGuildMarkClick(mark);
        return;
    }
    if (id == kCreate) Create();
}

// Tests gold, then name, then mark, and stops at the first that fails. Nothing is sent from here:
// the name is stored and the player is asked to confirm.
void CTabGuildCreate::Create() {
    CGuildManager* manager = CGuildManager::GetInstance();
    CWallet* wallet = CWallet::GetInstance();
    if (!wallet || !wallet->CheckGold(manager->GetGuildCreateCost(), true)) return;
    auto* edit = Control<CEditControl>(kNameEdit);
    const std::string text = edit ? edit->GetString() : std::string();
    if (!CheckGuildName(text) || !CheckGuildMark(m_nSelectedMark)) return;
    CTargetPublisher* publisher = CTargetPublisher::GetInstance();
    // The name is kept in the page because it is needed twice later: for the name check after the
    // Yes, and for the founding request after the server's answer.
    m_strPendingName = publisher ? publisher->UpperGuildName(text) : text;
    // This reference keeps the page alive while the box is being opened; the release below gives
    // it back.
    retain();
    CWndAlert::OpenWindow(LocalText("길드명 %s로 길드를 생성하시겠습니까?", m_strPendingName.c_str()), 3,
                          [](CEvent* event) {
                              // The page is looked up again when the answer comes and not
                              // captured, so an answer after the page has gone does nothing.
                              if (CTabGuildCreate* page = CTabGuildCreate::GetInstance()) page->OnGuildCreate(event);
                          });
    release();
}

void CTabGuildCreate::OnGuildCreate(CEvent* event) {
    // Any other answer ends the founding here, before anything reaches the server.
    if (!event || event->GetControlId() != CWndAlert::ALERT_YES) return;
    CNetMsgGuild::GetInstance()->SendGuildCheckName(m_strPendingName);
}

void CTabGuildCreate::AcceptGuildName() {
    // The pending name alone is shown first in one publisher's edition; ours is never that one.
    if (CConfig* config = CConfig::GetInstance(); config && config->GetPublisher() == 4)
        CWndAlert::OpenWindow(m_strPendingName, 1, nullptr);
    auto* radio = Control<CRadioControl>(kFreeJoin);
    // Without the radio control the guild is founded with free joining. This choice and the mark
    // are read now, while the name is the one Create stored, so a mark changed in the meantime is
    // the one sent.
    const bool freeJoin = !radio || radio->GetSelectTag() == kFreeJoin;
    CNetMsgGuild::GetInstance()->SendGuildCreate(m_strPendingName, m_nSelectedMark, freeJoin);
}

// ---- the mark change popup -----------------------------------------------------------------------

CWndGuildMarkChange::~CWndGuildMarkChange() {
    if (m_pMarkPack) m_pMarkPack->release();
    if (m_pInstance == this) ClearInstance();
}

void CWndGuildMarkChange::onExit() {
    if (m_pMarkPack) m_pMarkPack->release();
    m_pMarkPack = nullptr;
    CFrameLayer::onExit();
}

bool CWndGuildMarkChange::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    // Must come before CheckWithUpdateStatus, which fills these slots with the first page of
    // marks.
    for (int id : kSlots) m_vecMarkSlots.push_back(GetNodeAt(static_cast<unsigned>(id)));
    if (auto* price = Control<CLabelControl>(kPrice)) {
        const CPropCashItem* table = CPropCashItem::GetInstance();
        // Shows 0 when the cash item table is not there.
        price->SetNumber(table ? table->GetCashItemPrice(kMarkPrice, true) : 0);
    }
    for (int id : {kPrevious, kNext})
        if (plat::scene::Node* button = GetNodeAt(static_cast<unsigned>(id))) button->setVisible(false);
    m_pCheckIcon = MakeTick(this, 30);
    m_nPage = 0;
    CheckWithUpdateStatus();
    return built;
}

// Brings the popup in line with m_nPage: limits the page, shows the arrows that lead somewhere and
// rebuilds the marks. Anything that changes the page has to call this afterwards; SetPage alone
// changes nothing on screen.
void CWndGuildMarkChange::CheckWithUpdateStatus() {
    ShowControl(kPrevious, false);
    ShowControl(kNext, false);
    // The tick marks a slot, and after a page change the same slot shows another mark, so the
    // selection is dropped.
    m_nSelectedMark = -1;
    if (m_pCheckIcon) m_pCheckIcon->setVisible(false);
    if (m_nPage <= 0) {
        m_nPage = 0;
        ShowControl(kNext, true);
    } else if (m_nPage >= kLastPage) {
        // A page past the end is pulled back before the marks are numbered from it: 9 becomes 6,
        // whose marks are 60 to 69.
        m_nPage = kLastPage;
        ShowControl(kPrevious, true);
    } else {
        ShowControl(kPrevious, true);
        ShowControl(kNext, true);
    }
    MakeGuildMarkList();
}

void CWndGuildMarkChange::MakeGuildMarkList() {
    CSprPack* pack = LoadOwnMarkPack();
    if (m_pMarkPack) m_pMarkPack->release();
    m_pMarkPack = pack;
    // These are plain pointers to the menus that the loop below removes from the window. That loop
    // finds them by their shared tag, so the tag set on each new menu is what lets the next
    // rebuild clear it.
    m_vecMarkMenus.clear();
    while (plat::scene::Node* old = getChildByTag(kMenuTag)) old->removeFromParent();
    for (size_t i = 0; i < m_vecMarkSlots.size(); ++i) {
        if (!m_vecMarkSlots[i]) continue;
        // The mark number is page times ten plus the slot: slot 4 on page 3 shows mark 34.
        CMenuEx* menu = MakeMarkMenu(this, pack, m_nPage * kPerPage + static_cast<int>(i),
                                     m_vecMarkSlots[i]->getPosition(), plat::core::Vec2(3, 3));
        if (!menu) continue;
        menu->setTag(kMenuTag);
        m_vecMarkMenus.push_back(menu);
        addChild(menu);
    }
}

void CWndGuildMarkChange::OnGuildMarkClick(int mark) {
    if (mark < 0) return;
    m_nSelectedMark = mark;
    // Turns the mark back into its slot: 34 on page 3 gives 4. A mark from an earlier page gives a
    // negative number, which becomes a huge size_t and fails the range test below.
    const size_t slot = static_cast<size_t>(mark - m_nPage * kPerPage);
    if (m_pCheckIcon && slot < m_vecMarkSlots.size() && m_vecMarkSlots[slot]) {
        m_pCheckIcon->setPosition(m_vecMarkSlots[slot]->getPosition() + plat::core::Vec2(4, 4));
        m_pCheckIcon->setVisible(true);
    }
}

void CWndGuildMarkChange::OnButtonClick(plat::core::Ref* sender, int id) {
    // A mark of the menus is told by its sender.
    if (const int mark = TouchedMark(sender, m_vecMarkMenus); mark >= 0) {
        OnGuildMarkClick(mark);
        return;
    }
    static const TapRow<CWndGuildMarkChange> kTaps[] = {
        {kPrevious, &CWndGuildMarkChange::OnButton_Previous},
        {kNext, &CWndGuildMarkChange::OnButton_Next},
        {kOk, &CWndGuildMarkChange::OnBnClickedOk},
    };
    DispatchTap(this, id, kTaps);
}

void CWndGuildMarkChange::OnButton_Previous() {
    // May go below 0; CheckWithUpdateStatus sets it back.
    --m_nPage;
    CheckWithUpdateStatus();
}

void CWndGuildMarkChange::OnButton_Next() {
    ++m_nPage;
    CheckWithUpdateStatus();
}

// Without a selection, or with the mark the guild already has, a notice is shown and the popup
// stays open for another choice.
void CWndGuildMarkChange::OnBnClickedOk() {
    if (m_nSelectedMark < 0) {
        Yellow("마크가 선택되지 않았습니다.");
        return;
    }
    const CUser2D* player = CUser2D::GetActiveUser();
    if (player && player->GetUserGuildMark() == m_nSelectedMark) {
        Yellow("해당 마크는 이미 적용 중이므로 선택할 수 없습니다.");
        return;
    }
    CNetMsgGuild::GetInstance()->SendGuildChangeMark(m_nSelectedMark);
    // The popup goes as soon as the request is sent, without waiting for the answer.
    Delete();
}

// ---- Installed by the floor list.
void InstallTabGuildCreate() {
    // The page is registered by class alone, the popup also with its frame id.
    INSTALL_RTTI_CLASS(CTabGuildCreate);
    INSTALL_FRAME_WINDOW(CWndGuildMarkChange, CWndGuildMarkChange::kFrameId);
}
