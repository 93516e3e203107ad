/*
 * Builds and drives the menu bar at the top right of the HUD: a row of main buttons, timed alarm
 * buttons below it and leave buttons of which at most one shows. CreateTopMenu makes the buttons
 * once, and later calls change their visibility, text, picture or place. The zone layer's delayed
 * updates call OnUpdate, which takes one snapshot of clock and zone for the alarms. Taps run
 * through a table in OnButtonClick to methods that open a window by name, ask first or send a
 * request. Feature state and requests go through a replaceable IMenuBarContents object whose
 * default answers no to everything.
 */
#include "menus/WndSubMenu.h"

#include <cstdio>
#include <cstdlib>
#include <new>

#include "controls/TabControl.h"
#include "core/LocalTime.h"
#include "core/LogText.h"
#include "core/PrefixPath.h"
#include "core/Registered.h"
#include "core/ResourcePath.h"
#include "data/ContentsOpenMgr.h"
#include "data/PropBlockWnd.h"
#include "data/Script.h"
#include "edition/TargetSDK.h"
#include "features/PropWeekEvent.h"
#include "hud/ComingManager.h"
#include "menus/WndConvenientMenu.h"
#include "net/NetGameRequests.h"
#include "platform/scene/actions.h"
#include "platform/scene/menu_item.h"
#include "shell/GuideService.h"
#include "shell/Resolution.h"
#include "shell/SystemNotice.h"
#include "ui/ActionFactory.h"
#include "ui/ButtonControl.h"
#include "ui/Event.h"
#include "ui/FactoryControl.h"
#include "ui/FrameLayerFinder.h"
#include "ui/Label.h"
#include "ui/MenuEx.h"
#include "ui/NodeHelper.h"
#include "ui/RootLayer.h"
#include "ui/WndAlert.h"
#include "world/NetMsgMovePosition.h"
#include "world/NetMsgPhasing.h"
#include "world/NetMsgUserAddInfo.h"
#include "world/User2D.h"
#include "world/UserAddInfo.h"
#include "world/World.h"
#include "world/Zone2D.h"
#include "world/ZoneLayer2D.h"

using plat::core::Size;
using plat::core::Vec2;

RTTI_IMPLEMENT(CWndSubMenu, CFrameLayer, nullptr, &CWndSubMenu::ClearInstance)

CWndSubMenu* CWndSubMenu::m_pInstance = nullptr;
// Mirrors m_pInstance. create and ClearInstance set the two together, and any new code that
// changes one must change the other.
CWndSubMenu* CWndSubMenuInstance = nullptr;

namespace {

// Answers while no feature floor has registered its own: nothing shows, nothing is sent.
struct CNoMenuBarContents final : IMenuBarContents {
    bool IsPunitiveForceEntry() override { return false; }
    bool IsEventPopupShown() override { return false; }
    bool IsBibleWarStart() override { return false; }
    bool HasTransformRedraw() override { return false; }
    void UpdateTransformRedrawExpiry() override {}
    void UpdateCommunity(float) override {}
    // False makes the Send helper log that nothing went out.
    bool Send(Request) override { return false; }
};

// Returns the pointer by reference so that SetContents can assign through it. It is never null,
// because SetContents replaces null with a default object, so callers use it without a test.
IMenuBarContents*& Contents() {
    static CNoMenuBarContents none;
    static IMenuBarContents* contents = &none;
    return contents;
}

const char* RequestName(IMenuBarContents::Request request) {
    // Indexed by the request's value, so the names must keep the order of the Request enum and a
    // new request needs its name here.
    static const char* const names[] = {
        "the field-boss result",     "leaving the bible war",      "leaving the virtual dungeon",
        "leaving the guild dungeon", "leaving the punitive force", "leaving the special dungeon",
        "leaving the labyrinth",     "leaving the event dungeon",  "leaving the agit war",
        "leaving the siege",         "the friends update"};
    return names[request];
}

void Send(IMenuBarContents::Request request) {
    if (!Contents()->Send(request))
        CLogText::LogMobile(plat::core::kInfo, "menu bar: no request for %s in this client; nothing sent",
                            RequestName(request));
}

CZone2D* ActZone() {
    CWorld* world = CWorld::GetInstance();
    return world ? world->GetActZone() : nullptr;
}

int InstanceType() {
    CZone2D* zone = ActZone();
    // Without a zone this is 0, so the comparisons with 14, 21, 26, 27 and 31 in this file all
    // fail.
    return zone ? zone->GetInstanceType() : 0;
}

bool Blocked(int number) {
    return CPropBlockWnd::GetInstance()->IsBlockHud(number);
}

bool MainMenuOpen() {
    CRootLayer* root = CRootLayer::PeekInstance();
    if (!root) return false;
    const std::string name = CFrameLayerFinder::FindClass(CWndSubMenu::kMainMenuFrameId);
    // False also when there is no root layer or no class is registered under the main menu's id.
    return !name.empty() && root->FindFrame(name.c_str()) != nullptr;
}

std::string Gui(const std::string& file) {
    return MakePathWithDir(PrefixPath::gui, file);
}

std::string MinutesSeconds(int seconds) {
    char text[16];
    // Minutes are not carried into hours: 599 gives "09:59" and 3600 gives "60:00".
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    return text;
}

// The touch area of a button reaches this far left of and below its picture.
constexpr int kTouchGrowLeft = 4, kTouchGrowBottom = 16;

constexpr const char* kLeaveDungeon = "던전에서 퇴장하시겠습니까?";
constexpr const char* kLeaveBibleWar = "성서전에서 퇴장하시겠습니까?";
constexpr const char* kNotHere = "현재 지역에서 사용할수 없는 컨텐츠 입니다 ";

void Open(const char* name) {
    if (CRootLayer* root = CRootLayer::PeekInstance()) root->OpenUIFrame(name, 0, true, true);
}

} // namespace

std::string FieldBossCountdown(const tm& now) {
    // The list holds the hours at which a countdown ends, and the test is for the hour before.
    // Midnight is written as 24, so that hour 23 matches; a 0 would look for hour -1.
    for (int hour : {4, 8, 12, 16, 20, 24}) {
        if (now.tm_hour != hour - 1) continue;
        // Seconds up to the full hour, as a negative number. At 11:52:30 it is -3600 + 3120 + 30 =
        // -450, shown as "07:30". At 11:50:00 it is -600 and still hidden, so the first text is
        // "09:59" one second later.
        const int s = -3600 + now.tm_min * 60 + now.tm_sec;
        if (s > -600 && s < 0) return MinutesSeconds(-s);
        break;
    }
    return "";
}

std::string PunitiveForceCountdown(const tm& now) {
    // Nothing shows during the first minute of an hour. At 10:01:00 the text is "59:00", and at
    // 10:59:59 it is "00:01".
    if (now.tm_min == 0) return "";
    return MinutesSeconds(3600 - now.tm_min * 60 - now.tm_sec);
}

// Null puts a default object back. The bar does not own what is passed in, so that object must
// stay alive while it is set.
void CWndSubMenu::SetContents(IMenuBarContents* contents) {
    static CNoMenuBarContents none;
    Contents() = contents ? contents : &none;
}

IMenuBarContents* CWndSubMenu::GetContents() {
    return Contents();
}

CWndSubMenu* CWndSubMenu::create() {
    auto* bar = new (std::nothrow) CWndSubMenu;
    // The instance pointers are set only after init succeeds, so code that runs during init finds
    // no bar through them.
    if (!bar || !bar->init()) {
        ClearInstance();
        delete bar;
        return nullptr;
    }
    bar->autorelease();
    m_pInstance = CWndSubMenuInstance = bar;
    // The field runs the bar in the third turn of its delayed updates, slot 5 (at most once a second).
    CZoneLayer2D::SetDelayTarget(5, {"CWndSubMenu::GetInstance()->OnUpdate",
                                     [] { return static_cast<void*>(m_pInstance); },
                                     [](float dt) {
                                         // Both callbacks read m_pInstance when they are called
                                         // instead of capturing the bar, since nothing here
                                         // removes the target when the bar is destroyed.
                                         if (CWndSubMenu* instance = m_pInstance) instance->OnUpdate(dt);
                                     }});
    return bar;
}

void CWndSubMenu::ClearInstance() {
    m_pInstance = nullptr;
    CWndSubMenuInstance = nullptr;
}

CWndSubMenu::~CWndSubMenu() {
    m_vecMainBtn.clear();
    // Only the current bar clears the pointers; an older one destroyed after its successor was
    // created must leave the new one registered.
    if (m_pInstance == this) ClearInstance();
}

namespace {
// The bar stands left of the quick menu's minimap (made before the bar); without one it keeps to the
// HUD's right edge.
float MiniMapWidth() {
    // A missing menu or minimap gives a width of 0, which moves the bar to the right edge.
    CWndConvenientMenu* menu = CWndConvenientMenu::GetInstance();
    CFrameLayer* minimap = menu ? menu->GetMiniMap() : nullptr;
    return minimap ? minimap->getContentSize().width : 0;
}
} // namespace

bool CWndSubMenu::init() {
    if (!CFrameLayer::init()) return false;
    SetFrameId(kFrameId);
    setTag(kFrameId);
    m_mailBits.Clear();
    const Vec2 rt = g_hudResolution.GetRightTop();
    const float minimap = MiniMapWidth();
    // The gaps between the buttons swallow their touches instead of passing them to the field.
    if (CMenuEx* back = CFactoryControl::MakeBlockTouchLayer(Size(320, 100), this, kBackTouchTag)) {
        back->setPosition(rt.x - minimap - 320, rt.y - 90);
        // The negative order puts the touch blocker behind the buttons, so it does not cover them.
        addChild(back, -3);
    }
    CreateTopMenu();
    return true;
}

CButtonControl* CWndSubMenu::MakeBtn(int id, const std::string& image, float x, float y) {
    CButtonControl* button =
        CFactoryControl::MakeButtonControl(this, " ", image, Vec2(x, y), id, nullptr, Vec2(0, 0), 0);
    if (!button) return nullptr;
    // GetButton finds a button by this tag, so tag and control id must stay equal.
    button->setTag(id);
    if (CLabel* caption = button->GetLabel()) {
        caption->setPosition(button->getContentSize().width / 2, 0);
        caption->setAnchorPoint(Vec2(0.5f, 0.3f));
        caption->setColor(plat::core::Color3B(255, 194, 0));
        caption->setSystemFontSize(13);
    }
    addChild(button);
    // From here on the button's position is that of the grown touch area, 4 left of and 16 below
    // its picture. Code that reads a position back or sets it later has to add or subtract these
    // amounts.
    GrowTouchRectWithRect(button, kTouchGrowLeft, 8, 4, kTouchGrowBottom);
    return button;
}

CButtonControl* CWndSubMenu::MakeMainBtn(int id, const std::string& image, float x, float y) {
    CButtonControl* button = MakeBtn(id, image, x, y);
    // The list lets the main buttons be shown, hidden and aligned as a group; it does not own
    // them.
    if (button) m_vecMainBtn.push_back(button);
    return button;
}

CLabel* CWndSubMenu::MakeTimerLabel(CButtonControl* button, float x) {
    if (!button) return nullptr;
    CLabel* label = CFactoryControl::MakeLabel("", Vec2(x, 0), 1, 15, Size(200, 20), 0, 1, false, false);
    // As a child of the button, the label moves and hides with it.
    if (label) button->addChild(label, 2);
    return label;
}

void CWndSubMenu::CreateTopMenu() {
    const Vec2 rt = g_hudResolution.GetRightTop();
    const float minimap = MiniMapWidth();
    // Start of the row: each further main button stands 65 to the left, and the alarm row lies 80
    // lower. With the right top at (1280, 720) and no minimap, the mail button is placed at (1216,
    // 626) and the shop at x 1151.
    const float x0 = rt.x - minimap - 64, y0 = rt.y - 94;
    // The row height is cut to a whole number, and the final alignment of the main buttons uses
    // this value rather than y0.
    m_nRowY = static_cast<int>(y0);
    const auto Y = static_cast<float>(m_nRowY);
    m_pMail = MakeMainBtn(ID_MAIL, "main_ui/menu_btn/mainui_menubutton_04.png", x0, y0);
    // Made hidden, as UpdateBtnPosition shows it in two zone types only. The position is read back
    // after the touch area has grown, so it can be restored as it is.
    if ((m_pSettings = MakeBtn(ID_SETTINGS, "ui_main_summary_05.png", x0, y0 + 16))) {
        m_pSettings->setVisible(false);
        m_settingsPos = m_pSettings->getPosition();
    }
    // The x is read back already shifted, but the y is computed, because the shop gets its final
    // height only in the loop at the end of this method.
    if ((m_pShop = MakeMainBtn(ID_SHOP, "main_ui/menu_btn/main_shop_button_3.png", x0 - 65, y0)))
        m_shopPos = Vec2(m_pShop->getPosition().x, Y - kTouchGrowBottom);
    m_pInventory = MakeMainBtn(ID_INVENTORY, "main_ui/menu_btn/mainui_menubutton_inven.png", x0 - 130, y0);
    if ((m_pMainMenu = MakeMainBtn(ID_MAIN_MENU, "main_ui/menu_btn/main_menu_button_1.png", x0 - 195, y0)))
        m_pMainMenu->SetTouchEffect(3, "_particle/c_bag_click.psb");
    if ((m_pNotice = MakeBtn(ID_NOTICE, "main_ui/menu_btn/main_notice_button.png", x0 - 260, Y))) {
        m_pNoticeCount = CFactoryControl::MakeLabel("", Vec2(7, 30), 1, 15, Size(50, 20), 1, 1, false, false);
        if (m_pNoticeCount) {
            m_pNoticeCount->setColor(plat::core::Color3B(0, 0, 0));
            // SetGameNoticeVisible blinks the normal picture. With the count as its child and
            // opacity cascading, number and picture fade together; without a picture the count
            // hangs on the button.
            if (plat::scene::Node* normal = NormalImage(m_pNotice)) {
                normal->addChild(m_pNoticeCount);
                normal->setCascadeOpacityEnabled(true);
            } else {
                m_pNotice->addChild(m_pNoticeCount, 2);
            }
        }
    }
    if ((m_pEventPopup = MakeBtn(ID_EVENT_POPUP, "main_ui/alarm/ui_main_alarm_02.png", x0 - 195, Y - 80)))
        m_pEventPopup->setVisible(false);
    if ((m_pFieldBoss = MakeBtn(ID_FIELD_BOSS, "ui_main_summary_16.png", x0 - 130, Y - 80))) {
        m_pFieldBoss->setVisible(false);
        m_pFieldBossTime = MakeTimerLabel(m_pFieldBoss, 15);
    }
    // Takes the same spot as the field boss countdown button.
    if ((m_pFieldBossResult = MakeBtn(ID_FIELD_BOSS_RESULT, "main_ui/alarm/ui_main_alarm_00.png", x0 - 130, Y - 80)))
        m_pFieldBossResult->setVisible(false);
    if ((m_pPunitiveForce = MakeBtn(ID_PUNITIVE_FORCE, "main_ui/alarm/ui_main_alarm_01.png", x0 - 65, Y - 80))) {
        m_pPunitiveForce->setVisible(false);
        m_pPunitiveTime = MakeTimerLabel(m_pPunitiveForce, 15);
    }
    // Shares its spot with the punitive force button; the update decides about its visibility.
    if ((m_pBibleWar = MakeBtn(ID_BIBLE_WAR, "main_ui/alarm/ui_main_alarm_04.png", x0 - 65, Y - 80)))
        m_pBibleWarTime = MakeTimerLabel(m_pBibleWar, 17);
    // -1 matches no picture state, so the first SetBibleWarBtnImg call always loads.
    m_nBibleWarImg = -1;
    m_exitPos = Vec2(x0, y0 - 80);
    const Vec2 grown(kTouchGrowLeft, kTouchGrowBottom);
    // This array and exitIds are read in parallel, so both need the same order and the loop's
    // count of 8. All leave buttons stand on one spot, which is why ShowLeaveButton shows no more
    // than one.
    CButtonControl** exits[] = {&m_pExitPhasing,  &m_pExitInstance, &m_pExitVirtual,   &m_pExitGuildDungeon,
                                &m_pExitPunitive, &m_pExitSpecial,  &m_pExitLabyrinth, &m_pExitZone};
    const int exitIds[] = {ID_EXIT_PHASING,  ID_EXIT_INSTANCE, ID_EXIT_VIRTUAL,   ID_EXIT_GUILD_DUNGEON,
                           ID_EXIT_PUNITIVE, ID_EXIT_SPECIAL,  ID_EXIT_LABYRINTH, ID_EXIT_ZONE};
    for (int i = 0; i < 8; ++i)
        if ((*exits[i] =
                 MakeBtn(exitIds[i], "main_ui/menu_btn/mainui_menubutton_19_exit.png", m_exitPos.x, m_exitPos.y)))
            (*exits[i])->setVisible(false);
    // Adjusted for the grown touch area, so that UpdateBtnPosition can pass it to setPosition
    // directly.
    m_exitPos = m_exitPos - grown;
    // Aligns with the notice button's column and the event button's row. The growth is added back
    // because MakeBtn will shift the new button again: the notice stands at x0 - 264, which gives
    // x0 - 260.
    const float redrawX = m_pNotice ? m_pNotice->getPositionX() + kTouchGrowLeft : x0 - 260;
    const float redrawY = m_pEventPopup ? m_pEventPopup->getPositionY() + kTouchGrowBottom : Y - 80;
    if ((m_pTransformRedraw = MakeBtn(ID_TRANSFORM_REDRAW, "main_ui/alarm/ui_main_alarm_03.png", redrawX, redrawY)))
        m_pTransformRedraw->setVisible(false);
    // The grown touch area lies 16 below each picture: the pictures of the main buttons stand at Y.
    for (CButtonControl* button : m_vecMainBtn) button->setPositionY(Y - kTouchGrowBottom);
}

CButtonControl* CWndSubMenu::GetButton(int id) const {
    // Buttons that could not be made are null here and are skipped.
    for (CButtonControl* button :
         {m_pMail,         m_pSettings,    m_pShop,          m_pInventory,       m_pMainMenu,
          m_pNotice,       m_pEventPopup,  m_pFieldBoss,     m_pFieldBossResult, m_pPunitiveForce,
          m_pBibleWar,     m_pExitPhasing, m_pExitInstance,  m_pExitVirtual,     m_pExitGuildDungeon,
          m_pExitPunitive, m_pExitSpecial, m_pExitLabyrinth, m_pExitZone,        m_pTransformRedraw})
        if (button && button->getTag() == id) return button;
    return nullptr;
}

void CWndSubMenu::SetShown(CButtonControl* button, bool shown) {
    if (button) button->setVisible(shown);
}

// Blinks and tints run on this picture instead of the button, so the button's own actions stay
// separate. Null for a missing button is passed on for the caller to test.
plat::scene::Node* CWndSubMenu::NormalImage(CButtonControl* button) {
    plat::scene::MenuItemSprite* item = button ? button->GetMenuItem() : nullptr;
    return item ? item->getNormalImage() : nullptr;
}

// ---- the once-a-second update ------------------------------------------------------------------------

void CWndSubMenu::OnUpdate(float dt) {
    // Collects time until a full second has passed. Calls 0.4 apart give 0.4, 0.8 and 1.2: the
    // third one runs the update, and the 0.2 left over is dropped.
    s_fAccumulated += dt;
    if (s_fAccumulated < 1.0f) return;
    s_fAccumulated = 0;
    // A hidden bar skips the whole update, including the contents object's calls.
    if (!isVisible()) return;
    Contents()->UpdateCommunity(dt);
    // Read once and passed on, so the alarms judge the same second and the same zone.
    const TimerState state = ReadTimerState();
    OnUpdateFieldBossTime(state);
    OnUpdatePunitiveforceTime(state);
    OnUpdateEventPopUp(state);
    OnUpdateBibleWarTime(state);
    OnUpdateFiveTime();
    UpdateBtnPosition();
    Contents()->UpdateTransformRedrawExpiry();
}

CWndSubMenu::TimerState CWndSubMenu::ReadTimerState() {
    TimerState state;
    state.now = local_t();
    state.instanceType = InstanceType();
    state.blocked = Blocked(21);
    state.mainMenuOpen = MainMenuOpen();
    return state;
}

void CWndSubMenu::OnUpdateFieldBossTime(const TimerState& state) {
    if (!m_pFieldBoss) return;
    if (state.blocked || state.instanceType == 21 || state.mainMenuOpen) {
        m_pFieldBoss->setVisible(false);
        return;
    }
    // Empty outside the last ten minutes before a boss hour, which hides the button; the label
    // then keeps its old text unseen.
    const std::string text = FieldBossCountdown(state.now);
    if (!text.empty() && m_pFieldBossTime) m_pFieldBossTime->setString(text);
    m_pFieldBoss->setVisible(!text.empty() && CContentsOpenMgr::GetInstance()->IsOpen(15, false));
}

void CWndSubMenu::OnUpdatePunitiveforceTime(const TimerState& state) {
    if (!m_pPunitiveForce) return;
    if (state.blocked || state.mainMenuOpen || state.instanceType == 21) {
        m_pPunitiveForce->setVisible(false);
        return;
    }
    // While the content is closed the button is left as it is, and CreateTopMenu made it hidden.
    if (!CContentsOpenMgr::GetInstance()->IsOpen(2, false)) return;
    // The clock matters only while entry is open. The empty text of an hour's first minute hides
    // the button as well.
    const std::string text = Contents()->IsPunitiveForceEntry() ? PunitiveForceCountdown(state.now) : "";
    const bool shown = !text.empty();
    if (shown && m_pPunitiveTime) m_pPunitiveTime->setString(text);
    m_pPunitiveForce->setVisible(shown);
}

void CWndSubMenu::OnUpdateEventPopUp(const TimerState& state) {
    if (!m_pEventPopup) return;
    m_pEventPopup->setVisible(!state.blocked && Contents()->IsEventPopupShown());
}

void CWndSubMenu::OnUpdateBibleWarTime(const TimerState& state) {
    if (!m_pBibleWar) return;
    CUser2D* player = CUser2D::GetActiveUser();
    // The content must be open and the player's promotion above 1; a HUD block or an open main
    // menu hides the button too.
    if (!CContentsOpenMgr::GetInstance()->IsOpen(21, false) || !player || player->GetPromotion() <= 1 ||
        state.blocked || state.mainMenuOpen) {
        m_pBibleWar->setVisible(false);
        return;
    }
    auto label = [this](const std::string& text) {
        if (m_pBibleWarTime) m_pBibleWarTime->setString(text);
    };
    // The cases go by priority: inside the war's zone picture 2, a started war picture 1, both
    // without text. After them comes picture 0 with a countdown, and with none of these the button
    // is hidden.
    if (state.instanceType == 26) {
        SetBibleWarBtnImg(2);
        m_pBibleWar->setVisible(true);
        label("");
        return;
    }
    if (Contents()->IsBibleWarStart()) {
        label("");
        SetBibleWarBtnImg(1);
        m_pBibleWar->setVisible(true);
        return;
    }
    std::string text;
    // Fills text when it returns true; the same clock snapshot is used as for the other alarms.
    if (CPropWeekEvent::GetInstance()->GetBibleWarTimeAt(text, state.now)) {
        label(text);
        SetBibleWarBtnImg(0);
        m_pBibleWar->setVisible(true);
    } else {
        m_pBibleWar->setVisible(false);
    }
}

void CWndSubMenu::UpdateBtnPosition() {
    CZone2D* zone = ActZone();
    if (!zone) return;
    const Vec2 rt = g_hudResolution.GetRightTop();
    // Runs on every update and sets absolute positions, so a zone change is picked up within about
    // a second and repeating it does no harm.
    switch (zone->GetInstanceType()) {
    case 26:
        if (m_pSettings) {
            m_pSettings->setVisible(true);
            m_pSettings->setPosition(m_settingsPos);
        }
        break;
    case 31:
        if (m_pSettings) {
            m_pSettings->setVisible(true);
            // In this zone type the leave, settings and shop buttons stand side by side at 64, 129
            // and 194 from the right edge, with no minimap width taken off. The default case puts
            // them back on their saved spots.
            m_pSettings->setPosition(rt.x - 129 - kTouchGrowLeft, rt.y - 94 - kTouchGrowBottom);
        }
        if (m_pExitZone) m_pExitZone->setPosition(rt.x - 64 - kTouchGrowLeft, rt.y - 94 - kTouchGrowBottom);
        if (m_pShop) m_pShop->setPosition(rt.x - 194 - kTouchGrowLeft, rt.y - 94 - kTouchGrowBottom);
        break;
    default:
        if (m_pSettings) {
            m_pSettings->setVisible(false);
            m_pSettings->setPosition(m_settingsPos);
        }
        if (m_pExitZone) m_pExitZone->setPosition(m_exitPos);
        if (m_pShop) m_pShop->setPosition(m_shopPos);
        break;
    }
}

void CWndSubMenu::SetBibleWarBtnImg(int state) {
    // The alarm update asks for a picture every second; this test limits loading to real changes.
    if (state == m_nBibleWarImg) return;
    m_nBibleWarImg = state;
    static const char* const strips[] = {"main_ui/alarm/ui_main_alarm_04.png", "main_ui/alarm/ui_main_alarm_05.png",
                                         "main_ui/alarm/ui_main_alarm_06.png"};
    if (state < 0 || state > 2 || !m_pBibleWar) return;
    m_pBibleWar->SetChange3ButtonImage(Gui(strips[state]).c_str(), 3);
    // Counts actual loads, not calls.
    ++m_nBibleWarImgLoads;
}

// ---- badges and buttons ------------------------------------------------------------------------------

void CWndSubMenu::SetGameNoticeVisible(int count) {
    if (!m_pNotice) return;
    // The mail button tells whether the main row is shown, since SetVisibleAndNoUpdateSubMenu
    // hides it with the others. With the row hidden the notice stays hidden whatever the count.
    if (!m_pMail || !m_pMail->isVisible()) {
        m_pNotice->setVisible(false);
        return;
    }
    m_pNotice->setVisible(count > 0);
    plat::scene::Node* normal = NormalImage(m_pNotice);
    if (count <= 0) {
        if (normal) {
            // The blink may stop in the middle of a fade, so full opacity has to be restored by
            // hand.
            normal->stopAllActions();
            normal->setOpacity(255);
        }
        return;
    }
    // The tag shows that a blink is already running, so repeated calls only update the number
    // instead of stacking blinks.
    if (normal && !normal->getActionByTag(kBlinkTag)) CActionFactory::GetInstance()->Blink(normal, 0.5f, 0, kBlinkTag);
    if (m_pNoticeCount) m_pNoticeCount->setString(std::to_string(count));
}

void CWndSubMenu::SetRemainMailData(int box, bool unread) {
    // Each box has its own bit, so reading the mail in one box leaves the mark of another.
    m_mailBits.SetAt(box, unread);
    UpdateMailBadge();
}

IMPLEMENT_REGISTERED_SLOT(CWndSubMenu::CheckNoticeHook, s_pfnCheckNotice, CWndSubMenu::SetCheckNoticeHook)
IMPLEMENT_REGISTERED_SLOT(CWndSubMenu::MailBadgeHook, s_pfnMailBadge, CWndSubMenu::SetMailBadgeHook)

void CWndSubMenu::UpdateMailBadge() {
    // Both hooks are optional, and the notice check runs before the badge is redrawn.
    if (CheckNoticeHook hook = s_pfnCheckNotice) hook(13, false);
    if (MailBadgeHook hook = s_pfnMailBadge) hook();
}

void CWndSubMenu::DisableForAMoment(CButtonControl* button) {
    if (!button) return;
    button->SetEnabled(false);
    // Drops a pending re-enable from an earlier call, which would otherwise end the new wait too
    // soon.
    button->stopActionByTag(kBlinkTag + 1);
    // The callback holds a bare button pointer. The action runs on that same button, so it does
    // not go on after the button is gone.
    plat::scene::Action* again = plat::scene::Sequence::create(std::vector<plat::scene::FiniteTimeAction*>{
        plat::scene::DelayTime::create(0.01f), plat::scene::CallFunc::create([button] { button->SetEnabled(true); })});
    // Without the action nothing would enable the button again, so it is done at once.
    if (!again) {
        button->SetEnabled(true);
        return;
    }
    again->setTag(kBlinkTag + 1);
    button->runAction(again);
}

void CWndSubMenu::EnableGameNoticeBtn() {
    DisableForAMoment(m_pNotice);
}

void CWndSubMenu::EnableMenuBtn() {
    DisableForAMoment(m_pMainMenu);
}

void CWndSubMenu::NoticeNotEnoughInventory() {
    plat::scene::Node* normal = NormalImage(m_pInventory);
    // A tint still running is left to finish, so a burst of calls does not restart it.
    if (!normal || normal->getActionByTag(kBlinkTag)) return;
    const plat::core::Color3B red(200, 100, 100), white(255, 255, 255);
    // Two flashes of 0.5 seconds to red and 0.3 back, 1.6 in all. The last step is white, which
    // leaves the picture in its normal colour.
    plat::scene::Action* tint = plat::scene::Sequence::create(std::vector<plat::scene::FiniteTimeAction*>{
        plat::scene::TintTo::create(0.5f, red), plat::scene::TintTo::create(0.3f, white),
        plat::scene::TintTo::create(0.5f, red), plat::scene::TintTo::create(0.3f, white)});
    if (!tint) return;
    tint->setTag(kBlinkTag);
    normal->runAction(tint);
}

void CWndSubMenu::SetFieldBossResultAlarmVisible(bool show, float blinks) {
    if (!m_pFieldBossResult) return;
    // A HUD block overrides the request to show, and the call then takes the hiding path, which
    // also stops the blink.
    if (Blocked(21)) show = false;
    m_pFieldBossResult->setVisible(show);
    plat::scene::Node* normal = NormalImage(m_pFieldBossResult);
    if (!show) {
        if (normal) normal->stopActionByTag(kResultBlinkTag);
        return;
    }
    if (normal && !normal->getActionByTag(kResultBlinkTag))
        CActionFactory::GetInstance()->Blink(normal, 0.5f, blinks, kResultBlinkTag);
    // Showing the alarm closes the contribution window; a tap on the alarm sends the request for
    // the result.
    if (CRootLayer* root = CRootLayer::PeekInstance()) root->CloseFrame("CWndFieldbossContribution");
}

void CWndSubMenu::UpdateVisibleTransformRedrawBtn() {
    if (!m_pTransformRedraw) return;
    // A block or a missing redraw hides the button; nothing happens until this is called again, as
    // OnUpdate does not call it.
    m_pTransformRedraw->setVisible(Contents()->HasTransformRedraw() && !Blocked(35));
}

void CWndSubMenu::SetVisibleAndNoUpdateSubMenu(bool shown) {
    // Covers mail, shop, inventory and main menu only. The alarms and leave buttons keep their own
    // state.
    for (CButtonControl* button : m_vecMainBtn) button->setVisible(shown);
}

void CWndSubMenu::ShowLeaveButtonForZone(const CZone2D* zone) {
    ShowLeaveButton(CZoneLayer2D::GetExitButton(zone));
}

void CWndSubMenu::ShowLeaveButton(int button) {
    // All leave buttons are hidden first, because they overlap. A value without a case then leaves
    // none visible.
    for (CButtonControl* leave : {m_pExitPhasing, m_pExitInstance, m_pExitVirtual, m_pExitPunitive, m_pExitSpecial,
                                  m_pExitLabyrinth, m_pExitGuildDungeon, m_pExitZone})
        SetShown(leave, false);
    switch (button) {
    case CZoneLayer2D::EXIT_PHASING_ZONE: SetVisibleExitPhasingZoneBtn(true); break;
    case CZoneLayer2D::EXIT_INSTANCE_DUNGEON: SetVisibleExitInstanceDungeonBtn(true); break;
    case CZoneLayer2D::EXIT_VIRTUAL_DUNGEON: SetVisibleExitVirtualDungeonBtn(true); break;
    case CZoneLayer2D::EXIT_PUNITIVE_FORCE: SetVisibleExitPunitiveForceBtn(true); break;
    case CZoneLayer2D::EXIT_SPECIAL_DUNGEON: SetVisibleExitSpecialDungeonBtn(true); break;
    case CZoneLayer2D::EXIT_LABYRINTH: SetVisibleExitLabyrinthBtn(true); break;
    case CZoneLayer2D::EXIT_GUILD_DUNGEON: SetVisibleExitGuildDungeonBtn(true); break;
    case CZoneLayer2D::EXIT_ZONE: SetVisibleExitZoneBtn(true); break;
    default: break;
    }
}

// ---- the buttons' actions ----------------------------------------------------------------------------

bool CWndSubMenu::Refused() const {
    // In this instance type the player gets a notice and true comes back, so the caller must stop.
    // The mail and main menu buttons ask this before they open anything.
    if (InstanceType() != 21) return false;
    ShowSystemNotice(kNotHere, plat::core::Color3B(255, 255, 128), 0, plat::core::Color3B(0, 0, 0), true, 1.5f, false);
    return true;
}

// onYes is a plain function pointer, so it can hold no reference to the bar and still works if the
// bar is gone when the answer comes. Value 2 is the yes; other answers do nothing.
void CWndSubMenu::Ask(const std::string& text, void (*onYes)()) {
    CWndAlert::OpenWindow(text, 3, [onYes](CEvent* event) {
        if (event && event->GetEventValue() == 2) onYes();
    });
}

void CWndSubMenu::AskLeavePhasing() {
    // The war is tested first, so a zone that is both war and phasing gets the war's question and
    // request. A zone that is neither gets no question.
    if (CZone2D* zone = ActZone(); zone && zone->IsBibleWar()) {
        Ask(kLeaveBibleWar, [] { Send(IMenuBarContents::BIBLE_WAR_OUT); });
    } else if (zone && zone->IsPhasingStatus()) {
        Ask(CScript::GetExitPhasingZoneString(), [] {
            if (CNetMsgPhasing* phasing = CNetMsgPhasing::GetInstance()) phasing->SendExitPhasingZone();
        });
    }
}

void CWndSubMenu::OnButton_Mail() {
    if (!Refused()) Open("CWndMail");
}

void CWndSubMenu::OnButton_Shop() {
    Open("CWndCashShop");
}

void CWndSubMenu::OnButton_Inventory() {
    Open("CWndCharacterInven");
}

void CWndSubMenu::OnButton_MainMenu() {
    CRootLayer* root = CRootLayer::PeekInstance();
    // Refused is asked first, so its notice appears even while the button is disabled.
    if (Refused() || !m_pMainMenu || !m_pMainMenu->IsEnabled() || !root) return;
    // The main menu by its window id: whichever class the start-up registered for it.
    const std::string name = CFrameLayerFinder::FindClass(kMainMenuFrameId);
    if (name.empty() || !root->OpenHUDFrame(name.c_str(), true))
        CLogText::LogMobile(plat::core::kInfo, "menu bar: no main menu window to open");
}

void CWndSubMenu::OnButton_Settings() {
    Open("CWndSystem");
}

void CWndSubMenu::OnButton_Notice() {
    // The button may be in the short pause that EnableGameNoticeBtn starts.
    if (!m_pNotice || !m_pNotice->IsEnabled()) return;
    Open("CWndGameNotice");
    CRootLayer* root = CRootLayer::PeekInstance();
    // Open reports no result, so the list is looked up by name and may be missing. Its y drops by
    // its height less 13, so a list of any height hangs from the same line: one 213 high goes 200
    // below the picture's position.
    if (CFrameLayer* list = root ? root->FindFrame("CWndGameNotice") : nullptr)
        list->setPosition(m_pNotice->getPositionX() + kTouchGrowLeft - 41,
                          m_pNotice->getPositionY() + kTouchGrowBottom - (list->getContentSize().height - 13));
}

void CWndSubMenu::OnButton_EventPopup() {
    Open("CWndEventPopup");
}

void CWndSubMenu::OnButton_FieldBoss() {
    Open("CWndFieldBoss");
}

void CWndSubMenu::OnButton_FieldBossResult() {
    Send(IMenuBarContents::FIELD_BOSS_RESULT);
}

void CWndSubMenu::OnButton_PunitiveForce() {
    Open("CWndMainPunitiveforceDungeon");
}

void CWndSubMenu::OnButton_BibleWar() {
    CZone2D* zone = ActZone();
    // Inside the war's zone the button opens the result, elsewhere the war's own window.
    Open(zone && zone->IsBibleWar() ? "CWndBibleWarResultPopup" : "CWndBibleWarWindow");
}

void CWndSubMenu::OnButton_TransformRedraw() {
    Open("CWndTransformRedrawingWindow");
}

void CWndSubMenu::OnButton_ExitInstance() {
    // Instance type 27 has a leave request of its own; other instances use the general return.
    // Neither asks first.
    if (InstanceType() == 27)
        Send(IMenuBarContents::EVENT_DUNGEON_OUT);
    else if (CNetMsgMovePosition* move = CNetMsgMovePosition::GetInstance())
        move->SendReturnPlace();
}

void CWndSubMenu::OnButton_ExitVirtual() {
    Ask(kLeaveDungeon, [] { Send(IMenuBarContents::VIRTUAL_DUNGEON_OUT); });
}

void CWndSubMenu::OnButton_ExitGuildDungeon() {
    Ask(kLeaveDungeon, [] { Send(IMenuBarContents::GUILD_DUNGEON_EXIT); });
}

void CWndSubMenu::OnButton_ExitPunitive() {
    Ask(kLeaveDungeon, [] { Send(IMenuBarContents::PUNITIVE_FORCE_OUT); });
}

void CWndSubMenu::OnButton_ExitSpecial() {
    Ask(kLeaveDungeon, [] { Send(IMenuBarContents::SPECIAL_DUNGEON_OUT); });
}

void CWndSubMenu::OnButton_ExitLabyrinth() {
    Ask(kLeaveDungeon, [] { Send(IMenuBarContents::LABYRINTH_OUT); });
}

void CWndSubMenu::OnButton_ExitZone() {
    if (InstanceType() == 26)
        Ask(kLeaveBibleWar, [] { Send(IMenuBarContents::BIBLE_WAR_OUT); });
    else if (InstanceType() == 31)
        Ask("게임을 나갈 시, 재접속이 불가능하며 랭킹 포인트 차감이 이루어집니다. 나가시겠습니까?",
            [] { Send(IMenuBarContents::PUNITIVE_FORCE_OUT); });
    AskLeavePhasing();
}

void CWndSubMenu::OnButton_Home() {
    CZone2D* zone = ActZone();
    auto home = [](CEvent* event) {
        // The bar is looked up when the answer arrives, since it may have been replaced or
        // destroyed while the box was open.
        if (CWndSubMenu* bar = m_pInstance) bar->OnHome(event);
    };
    if (zone && zone->IsAgitHall()) {
        CWndAlert::OpenWindow("아지트홀을 나가시겠습니까?", 3, home);
    } else if (zone && zone->IsSiege()) {
        CWndAlert::OpenWindow("공성전에서 나가시겠습니까?", 3, home);
    } else if (CWndAlert* box = CWndAlert::OpenWindow("마을로 돌아갑니다", 3, home)) {
        // Marks the box as the homeward question; OnHome clears the key once the player has
        // agreed.
        box->SetKey("OnDungeonHome");
    }
}

void CWndSubMenu::OnButton_PcCafe() {
    if (CTargetSDK* sdk = CTargetSDK::GetInstance()) sdk->SendNativeCall("SendPellucineCafeOpen");
}

void CWndSubMenu::OnButton_TopBar(CEvent* event) {
    CZone2D* zone = ActZone();
    CUser2D* player = CUser2D::GetActiveUser();
    // The tutorial zone depends on the player's race, so zone, player and world are all needed for
    // the comparison.
    const bool tutorial = zone && player && CWorld::GetInstance() &&
                          zone->GetZoneId() == CWorld::GetInstance()->GetTutorialZoneId(player->GetRace());
    // Control 30 passes true and 31 false. Both taps are ignored in the tutorial zone and in
    // instance type 14.
    if (InstanceType() != 14 && !tutorial) TopBarHiddenAction(event->GetControlId() == 30, true);
}

void CWndSubMenu::OnButton_FriendsUpdate() {
    Send(IMenuBarContents::FRIENDS_UPDATE);
}

void CWndSubMenu::OnButton_BossDungeon() {
    Open("CWndBossDungeon");
}

void CWndSubMenu::OnButton_Reward() {
    Open("CWndReward");
}

void CWndSubMenu::OnButton_CloseSummaryPages() {
    if (CRootLayer* root = CRootLayer::PeekInstance()) root->DeleteAllMainSummaryPages("");
}

void CWndSubMenu::OnButtonClick(plat::core::Ref*, int id) {
    // Several ids share a method; OnButton_TopBar tells 30 from 31 by the event's control id.
    static const TapRow<CWndSubMenu> kTaps[] = {
        {ID_MAIL, &CWndSubMenu::OnButton_Mail},
        {ID_SHOP, &CWndSubMenu::OnButton_Shop},
        {135, &CWndSubMenu::OnButton_Shop},
        {ID_INVENTORY, &CWndSubMenu::OnButton_Inventory},
        {ID_MAIN_MENU, &CWndSubMenu::OnButton_MainMenu},
        {ID_SETTINGS, &CWndSubMenu::OnButton_Settings},
        {ID_NOTICE, &CWndSubMenu::OnButton_Notice},
        {ID_EVENT_POPUP, &CWndSubMenu::OnButton_EventPopup},
        {ID_FIELD_BOSS, &CWndSubMenu::OnButton_FieldBoss},
        {ID_FIELD_BOSS_RESULT, &CWndSubMenu::OnButton_FieldBossResult},
        {ID_PUNITIVE_FORCE, &CWndSubMenu::OnButton_PunitiveForce},
        {ID_BIBLE_WAR, &CWndSubMenu::OnButton_BibleWar},
        {ID_TRANSFORM_REDRAW, &CWndSubMenu::OnButton_TransformRedraw},
        {ID_EXIT_PHASING, &CWndSubMenu::AskLeavePhasing},
        {ID_EXIT_INSTANCE, &CWndSubMenu::OnButton_ExitInstance},
        {ID_EXIT_VIRTUAL, &CWndSubMenu::OnButton_ExitVirtual},
        {ID_EXIT_GUILD_DUNGEON, &CWndSubMenu::OnButton_ExitGuildDungeon},
        {ID_EXIT_PUNITIVE, &CWndSubMenu::OnButton_ExitPunitive},
        {ID_EXIT_SPECIAL, &CWndSubMenu::OnButton_ExitSpecial},
        {ID_EXIT_LABYRINTH, &CWndSubMenu::OnButton_ExitLabyrinth},
        {ID_EXIT_ZONE, &CWndSubMenu::OnButton_ExitZone},
        {118, &CWndSubMenu::OnButton_Home},
        {11, &CWndSubMenu::OnButton_PcCafe},
        {30, &CWndSubMenu::OnButton_TopBar},
        {31, &CWndSubMenu::OnButton_TopBar},
        {33, &CWndSubMenu::OnButton_FriendsUpdate},
        {35, &CWndSubMenu::OnButton_BossDungeon},
        {36, &CWndSubMenu::OnButton_Reward},
        {39, &CWndSubMenu::OnButton_CloseSummaryPages},
        {41, &CWndSubMenu::OnButton_CloseSummaryPages},
        {42, &CWndSubMenu::OnLetterBtn},
    };
    // A guide step pointing into the zone keeps the menu bar's buttons still.
    if (GetGuideService().IsGuideTargetTypeZone()) return;
    if (CRootLayer* root = CRootLayer::PeekInstance()) root->TouchStopTimer(0.01f);
    CEvent event(id);
    DispatchTap(this, &event, kTaps);
}

void CWndSubMenu::OnHome(CEvent* event) {
    // Anything but a yes leaves both the zone and the box's key as they are.
    if (!event || event->GetEventValue() != 2) return;
    CZone2D* zone = ActZone();
    Send(zone && zone->IsAgitHall() ? IMenuBarContents::AGIT_WAR_OUT : IMenuBarContents::SIEGE_EXIT);
    if (CWndAlert* box = CWndAlert::GetInstance()) box->SetKey("");
}

void CWndSubMenu::OnLetterBtn() {
    CRootLayer* root = CRootLayer::PeekInstance();
    if (!root) return;
    // The main menu is opened only if it is not there yet, using the class registered for its
    // frame id.
    if (!MainMenuOpen()) {
        const std::string name = CFrameLayerFinder::FindClass(kMainMenuFrameId);
        if (!name.empty()) root->OpenUIFrame(name.c_str(), 2, true, true);
    }
    // The summary pages go before the settings window opens, so this clearing cannot take the new
    // window with it.
    root->DeleteAllMainSummaryPages("");
    root->OpenUIFrame("CWndSystem", 2, true, true);
    // The settings window, shown again as the player left it, turns to its first tab.
    if (CFrameLayer* settings = root->FindFrame("CWndSystem"))
        if (auto* tab = settings->Control<CTabControl>(kSettingsFirstTab)) tab->CheckBtnState(kSettingsFirstTab);
}

void CWndSubMenu::OnPVPMode(CEvent* event) {
    // Without an event the method goes straight to the switch, with no question to evaluate.
    if (event) {
        const int control = event->GetControlId();
        // These two controls end the dialog without changing the mode.
        if (control == 1449 || control == 1143) return;
        // A ticked box first stores the re-alert setting and then sends it; the mode is still
        // switched afterwards.
        if (control == 1715) {
            CWndAlert* box = CWndAlert::GetInstance();
            if (box && box->GetCheck()) {
                if (CUserAddInfo* info = CUserAddInfo::GetInstance()) info->SetDataClientReAlert(8, true);
                if (CNetMsgUserAddInfo* send = CNetMsgUserAddInfo::GetInstance()) send->SendAddInfoClientReAlert(8);
            }
        }
    }
    CUser2D* player = CUser2D::GetActiveUser();
    // Players up to level 14 cannot switch; level 15 is the first that can.
    if (!player || player->GetLevel() <= 14) return;
    // Taken before SetPVPMode, so the local change and the message carry the same value. Reading
    // the mode again afterwards would send the opposite.
    const bool on = !player->IsPVPMode();
    // The player's setter plays "snd_pvp_on.mp3" or "snd_pvp_off.mp3" for the change: once, not twice.
    player->SetPVPMode(on);
    NetGame().SendPVPMode(on);
}

// ---- Installed by the floor list.
void InstallWndSubMenu() {
    // The zone layer names the leave button as it builds a zone.
    CZoneLayer2D::SetExitButtonHook([](CZoneLayer2D::EExitButton button) {
        // The hook outlasts any single bar, so the current one is looked up each time, and without
        // a bar the call does nothing.
        if (CWndSubMenu* bar = CWndSubMenu::GetInstance()) bar->ShowLeaveButton(button);
    });
    // A gained item's fly-in ends on the inventory button.
    CComingItem::SetInventoryButtonCentre([](plat::core::Vec2& centre) {
        const CWndSubMenu* bar = CWndSubMenu::GetInstance();
        const CButtonControl* inventory = bar ? bar->GetInventoryButton() : nullptr;
        // False tells the caller that centre was not written.
        if (!inventory) return false;
        const plat::core::Size& size = inventory->getContentSize();
        // The position is the lower left corner, so half the size leads to the middle: (1082, 610)
        // with a size of 60 by 70 gives (1112, 645).
        centre = inventory->getPosition() + plat::core::Vec2(size.width / 2, size.height / 2);
        return true;
    });
    INSTALL_FRAME_WINDOW(CWndSubMenu, CWndSubMenu::kFrameId);
}
