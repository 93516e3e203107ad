/*
 * Keeps a row of alarm buttons in a HUD scroll area and carries one practice-duel request from
 * arrival to answer. Each visibility setter with a button behind it changes a flag and has
 * AlramUpdate rebuild the whole row from the flags. Taps arrive through OnControlEventHandler: the
 * treasure map's goes straight to a registered function, the practice duel's opens a yes-or-no
 * alert first. The answer goes out through another registered function, and only then are the name
 * and its button dropped.
 */
#include "menus/WndAlramField.h"

#include "controls/ScrollControl.h"
#include "controls/ScrollMenu.h"
#include "core/Registered.h"
#include "data/LocalText.h"
#include "hud/HudInstance.h"
#include "shell/Resolution.h"
#include "ui/ButtonControl.h"
#include "ui/Event.h"
#include "ui/FactoryControl.h"
#include "ui/ScrollViewEx.h"
#include "ui/WndAlert.h"
#include "world/ZoneLayer2D.h"

FRAME_INSTANCE_IMPLEMENT(CWndAlramField, CFrameLayer)

IMPLEMENT_REGISTERED_SLOT(CWndAlramField::TreasureMapTap, s_treasureMapTap, CWndAlramField::SetTreasureMapTap)

CWndAlramField* CWndAlramField::create() {
    CWndAlramField* alarms = CreateHudInstance<CWndAlramField>();
    // The zone layer's third turn of delayed updates runs the list's frame.
    CZoneLayer2D::SetDelayTarget(4, {"CWndAlramField::GetInstance()->OnUpdate",
                                     [] { return static_cast<void*>(m_pInstance); },
                                     [](float dt) {
                                         // The instance is read at call time instead of capturing
                                         // the new window, so a turn that comes after the window
                                         // is gone does nothing.
                                         if (CWndAlramField* instance = m_pInstance) instance->OnUpdate(dt);
                                     }});
    return alarms;
}

CWndAlramField::~CWndAlramField() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CWndAlramField::init() {
    if (!CFrameLayer::init()) return false;
    SetFrameId(kFrameId);
    // The scroll area must exist before AlramUpdate, which builds nothing without it. On this
    // first run no flag is set and no button existed, so AlramUpdate leaves the window's
    // visibility alone.
    CreateAlramField();
    setLocalZOrder(-3);
    AlramUpdate();
    return true;
}

void CWndAlramField::CreateAlramField() {
    // Placed from the screen's corner: with a right edge at x = 1280 the list's x is 730.
    const plat::core::Vec2 at(g_hudResolution.GetRightBottom().x - 550,
                              static_cast<float>(g_hudResolution.GetBottom()) + 82);
    const plat::core::Size size(240, 50);
    m_pScroll = CFactoryControl::MakeScrollControl(at, size, size, 0, false, false, plat::core::Color4B(0, 0, 0, 0));
    if (!m_pScroll) return;
    addChild(m_pScroll);
    m_pScroll->CreateScrollMenu();
    // Nothing to scroll: its view takes no touches.
    if (CScrollViewEx* view = m_pScroll->GetScrollView()) view->setTouchEnabled(false);
}

void CWndAlramField::SetVisibleAgitWarBtn(bool visible) {
    // An unchanged flag returns early, so repeated calls do not tear down and rebuild the buttons.
    if (visible == m_bAgitWarBtn) return;
    m_bAgitWarBtn = visible;
    AlramUpdate();
}

void CWndAlramField::SetVisibleOneOnOnePracticeBtn(bool visible) {
    if (visible == m_bPracticeBtn) return;
    m_bPracticeBtn = visible;
    AlramUpdate();
}

void CWndAlramField::SetVisibleTreasureMapBtn(bool visible) {
    if (visible == m_bTreasureMapBtn) return;
    m_bTreasureMapBtn = visible;
    AlramUpdate();
}

void CWndAlramField::AlramUpdate() {
    // Read before the next line clears the pointers, since it decides below whether the list has
    // to be hidden.
    const bool had = m_pAgitWarBtn || m_pPracticeBtn || m_pTreasureMapBtn;
    // The pointers are cleared before the menu drops its items, so no getter can return a removed
    // button, even after an early return.
    m_pAgitWarBtn = m_pPracticeBtn = m_pTreasureMapBtn = nullptr;
    if (!m_pScroll) return;
    m_pScroll->RemoveScrollMenuItemAll();
    // The list shows while it holds a button (the zone's HUD reset hides it), and goes with its last.
    if (!m_bAgitWarBtn && !m_bPracticeBtn && !m_bTreasureMapBtn) {
        if (had) setVisible(false);
        return;
    }
    // The buttons are laid out from the list's left edge, one beside the other.
    float left = 0;
    // Makes one button at the current left edge and moves the edge on by its width. With widths 60
    // and 50, the buttons stand at 0, 60 and 110. A button that cannot be made gives null and
    // takes no space.
    auto add = [&](const char* caption, const char* image, int id) -> CButtonControl* {
        CButtonControl* button = CFactoryControl::MakeButtonControl(
            this, LocalText(caption), image, plat::core::Vec2(left, 0), id, m_pScroll, plat::core::Vec2(0, 0), 1);
        if (!button) return nullptr;
        m_pScroll->AddScrollMenuItem(button, 0, id);
        left += button->getContentSize().width;
        return button;
    };
    // The order of these three lines is the order on screen; a button whose flag is off leaves no
    // gap, and the later ones move left.
    if (m_bAgitWarBtn) m_pAgitWarBtn = add("아지트전", kAgitWarImage, kAgitWarBtnId);
    if (m_bPracticeBtn) m_pPracticeBtn = add("", kPracticeImage, kPracticeBtnId);
    if (m_bTreasureMapBtn) m_pTreasureMapBtn = add("", kTreasureMapImage, kTreasureMapBtnId);
    if (m_pAgitWarBtn || m_pPracticeBtn || m_pTreasureMapBtn) setVisible(true);
}

void CWndAlramField::OnButton_Practice() {
    // The answer may take the button down: not inside its own touch.
    scheduleOnce([this](float) { OnClickOneOnOnePractice(); }, 0, "CWndAlramField::OnClickOneOnOnePractice");
}

void CWndAlramField::OnButton_TreasureMap() {
    if (s_treasureMapTap) s_treasureMapTap();
}

bool CWndAlramField::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndAlramField> kTaps[] = {
        {kPracticeBtnId, &CWndAlramField::OnButton_Practice},
        {kTreasureMapBtnId, &CWndAlramField::OnButton_TreasureMap},
    };
    return DispatchTap(this, event, kTaps);
}

bool CWndAlramField::TakePracticeRequest(const std::string& name) {
    // The stored name doubles as the "pending" mark, so a second request is refused, even from the
    // same player, until ClearPracticeRequest runs.
    if (!m_strPracticeRequester.empty()) return false;
    m_strPracticeRequester = name;
    SetVisibleOneOnOnePracticeBtn(true);
    return true;
}

IMPLEMENT_REGISTERED_SLOT(CWndAlramField::PracticeAnswer, s_practiceAnswer, CWndAlramField::SetPracticeAnswer)

void CWndAlramField::OnClickOneOnOnePractice() {
    // A copy, because the alert's callback runs later, when the stored name may already be
    // cleared.
    const std::string name = GetPracticeRequester();
    if (name.empty()) {
        SetVisibleOneOnOnePracticeBtn(false);
        return;
    }
    // The name goes in as an argument of the text, never as its format.
    const std::string text = LocalText("%s님으로 부터 연습 결투 신청이 왔습니다. 결투를 하시겠습니까?", name.c_str());
    CWndAlert::OpenWindow(
        text, 3,
        [name](CEvent* event) {
            // Anything but Yes counts as a refusal, including a null event.
            const bool accept = event && event->GetControlId() == CWndAlert::ALERT_YES;
            // The window may be gone by the time the player answers. The reply then goes directly
            // to the registered function, as there is no stored name or button left to clear.
            if (CWndAlramField* alarms = CWndAlramField::m_pInstance)
                alarms->AnswerOneOnOnePractice(name, accept);
            else if (s_practiceAnswer)
                s_practiceAnswer(name, accept);
        },
        300, 144, false, true, false, 0);
}

void CWndAlramField::AnswerOneOnOnePractice(const std::string& name, bool accept) {
    // The request is cleared even when no function is registered, so an unanswerable one cannot
    // block later requests.
    if (s_practiceAnswer) s_practiceAnswer(name, accept);
    ClearPracticeRequest();
    SetVisibleOneOnOnePracticeBtn(false);
}

// ---- Installed by the floor list.
void InstallWndAlramField() {
    INSTALL_FRAME_WINDOW(CWndAlramField, CWndAlramField::kFrameId);
}
