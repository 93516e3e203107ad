/*
 * Decides whether a battle-power change is worth a notice, then runs the count and closes the
 * notice when its time is up. OpenWindow opens the frame, which sets up the controls and the
 * per-frame update, and Make then hands over the values and resets the clock. From there OnUpdate
 * works out the number shown from the elapsed time alone. The quick menu's stored power is brought
 * up to date when the effects start, when the notice closes and when a first total is skipped.
 */
#include "menus/WndNoticeAttackpower.h"

#include <cstdlib>

#include "controls/LabelControl.h"
#include "core/PrefixPath.h"
#include "menus/WndConvenientMenu.h"
#include "platform/scene/actions.h"
#include "platform/scene/sprite.h"
#include "shell/FRKParticleNode3D.h"
#include "shell/Resolution.h"
#include "ui/RootLayer.h"
#include "ui/TextureManager.h"
#include "world/UserAddInfo.h"

FRAME_INSTANCE_IMPLEMENT(CWndNoticeAttackpower, CFrameLayer)

namespace {

constexpr const char* kUpdateKey = "CWndNoticeAttackpower::OnUpdate";
constexpr int kStartTag = 11860;

// The quick menu keeps the battle power last shown: what a later change is counted from.
void StorePower() {
    if (CWndConvenientMenu* menu = CWndConvenientMenu::GetInstance()) menu->StoreCurrentAttackPower();
}

// Whether the strengthening result, or a window the notice must clear, is on screen.
bool Visible(const char* name) {
    CRootLayer* root = CRootLayer::PeekInstance();
    CFrameLayer* window = root ? root->FindFrame(name) : nullptr;
    return window && window->isVisible();
}

} // namespace

CWndNoticeAttackpower::~CWndNoticeAttackpower() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

int CWndNoticeAttackpower::CountedPart(int size, float elapsed, float countTime) {
    // A count time of 0 must leave here, before the division below. Past the end the exact size is
    // returned, free of rounding.
    if (countTime <= 0 || elapsed >= countTime) return size;
    const double left = static_cast<double>(countTime - elapsed) / countTime;
    // The cast rounds down: a size of 101 at 0.25 s of a 0.5 s count has half left, 50.5, and
    // shows 50.
    const int shown = static_cast<int>(size - size * left);
    return shown < size ? shown : size;
}

bool CWndNoticeAttackpower::Initialize(plat::scene::Node* parent, unsigned long value) {
    if (!CFrameLayer::Initialize(parent, value)) return false;
    for (int id : kEffects)
        if (auto* effect = Control<FRKParticleNode3D>(id)) {
            // Stopped so that they wait for the delayed start, and kept after playing because
            // StartEffects looks them up by id again for each new change.
            effect->Stop();
            effect->SetAutoRemove(false);
        }
    if (auto* label = Control<CLabelControl>(kChange)) label->SetNumber(0);
    schedule([this](float dt) { OnUpdate(dt); }, kUpdateKey);
    StartEffects();
    FrameTouchBtnRemove();
    return true;
}

void CWndNoticeAttackpower::StartEffects() {
    // Both Initialize and Make come here, so opening a notice asks for two starts in a row.
    // Dropping the pending one by its tag makes the effects start once, 0.05 s after the last
    // request.
    stopActionByTag(kStartTag);
    plat::scene::Action* start = plat::scene::Sequence::create(std::vector<plat::scene::FiniteTimeAction*>{
        plat::scene::DelayTime::create(0.05f), plat::scene::CallFunc::create([this] {
            for (int id : kEffects)
                if (auto* effect = Control<FRKParticleNode3D>(id)) effect->Start();
            StorePower();
        })});
    if (!start) return;
    start->setTag(kStartTag);
    runAction(start);
}

CWndNoticeAttackpower* CWndNoticeAttackpower::OpenWindow(int total, int change, float countTime, float lifeTime) {
    // Equal values mean the power before was 0: a total of 5000 with a change of 5000.
    if (total == change) {
        // The first total after entering the world: taken as it is, nothing to tell.
        StorePower();
        return nullptr;
    }
    // Unlike the case above, this leaves the stored power untouched.
    if (!CRootLayer::PeekInstance() || Visible("CWndMainEnhance01StrengthenNew3")) return nullptr;
    OPEN_UIFRAME("CWndNoticeAttackpower", 0, true, true);
    CWndNoticeAttackpower* notice = GetInstance();
    if (!notice) return nullptr;
    notice->Make(total, change, countTime, lifeTime);
    // Only the x of this position lasts, because y is set separately below.
    notice->setPosition(g_uiResolution.GetUIPosition(notice->getContentSize()));
    notice->setLocalZOrder(kZOrder);
    float y = 560;
    if (HudChatBoxShown()) {
        const CUserAddInfo* info = CUserAddInfo::GetInstance();
        // With the chat box present, a result window or an open chat lifts the notice from 80 to
        // 146. Missing user info counts as a closed chat.
        const bool raised = Visible("CWndMainEnhance01StrengthenNew2") || Visible("CWndOptionChangeResult") ||
                            (info && info->GetChatOpen());
        y = raised ? 146 : 80;
    }
    notice->setPositionY(y);
    return notice;
}

void CWndNoticeAttackpower::Make(int total, int change, float countTime, float lifeTime) {
    StartEffects();
    if (auto* label = Control<CLabelControl>(kTotal)) label->SetNumber(total);
    auto* changeLabel = Control<CLabelControl>(kChange);
    // Fetched as a plain node because hiding works on any node; only the texture change needs a
    // sprite. If the texture cannot be made, the arrow keeps its present picture.
    if (plat::scene::Node* arrow = Control<plat::scene::Node>(kArrow)) {
        arrow->setVisible(change != 0);
        if (change != 0) {
            const std::string path =
                PrefixPath::gui + (change > 0 ? "/base/ui_attackpower_up.png" : "/base/ui_attackpower_down.png");
            if (auto* sprite = dynamic_cast<plat::scene::Sprite*>(arrow))
                if (plat::gfx::Texture2D* texture = CreateGameTexture2D(path, 0)) sprite->setTexture(texture);
        }
    }
    if (changeLabel && change > 0) changeLabel->SetColor(plat::core::Color3B(10, 240, 10));
    if (changeLabel && change < 0) changeLabel->SetColor(plat::core::Color3B(240, 10, 10));
    // Only the size is counted: a change of -300 runs from 0 up to 300, and the arrow and colour
    // tell the direction.
    m_nChangeSize = std::abs(change);
    m_fCountTime = countTime;
    // Restarting the clock lets a notice already on screen count a new change from 0 and stay for
    // a full life time.
    m_fElapsed = 0;
    m_fLifeTime = lifeTime;
    m_nShown = 0;
    m_bMade = true;
}

void CWndNoticeAttackpower::OnUpdate(float dt) {
    // Worked out before the frame's time is added, so the first frame after Make shows 0 when
    // there is a count time.
    m_nShown = CountedPart(m_nChangeSize, m_fElapsed, m_fCountTime);
    if (auto* label = Control<CLabelControl>(kChange)) label->SetNumber(m_nShown);
    m_fElapsed += dt;
    // The life time runs from the same start as the count: with 0.4 s and 2 s, the full number
    // stands for about 1.6 s. Before Make the life time is 0, so without the flag the notice would
    // close on its first frame.
    if (m_bMade && m_fElapsed > m_fLifeTime) {
        StorePower();
        Delete();
    }
}

// ---- the HUD chat box's presence, told by the chat ----------------------------------------------------

namespace {
CWndNoticeAttackpower::ChatBoxHook& ChatBox() {
    // A static inside the function exists from its first use, so the hook can be set even while
    // other globals are still being initialized.
    static CWndNoticeAttackpower::ChatBoxHook hook = nullptr;
    return hook;
}
} // namespace

void CWndNoticeAttackpower::SetChatBoxHook(ChatBoxHook hook) {
    ChatBox() = hook;
}

bool CWndNoticeAttackpower::HudChatBoxShown() {
    // With no hook set the chat box counts as absent, and OpenWindow then uses the high position.
    return ChatBox() && ChatBox()();
}

// ---- Installed by the floor list.
void InstallWndNoticeAttackpower() {
    INSTALL_FRAME_WINDOW(CWndNoticeAttackpower, CWndNoticeAttackpower::kFrameId);
}
