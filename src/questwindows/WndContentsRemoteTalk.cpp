/*
 * Shows queued remote-talk lines one at a time in a side panel that opens on demand and closes
 * itself. The front of the queue is the line on screen and is removed only when its time is up or
 * the panel is tapped; both ways run OnTalkStep. While the panel is hidden the step does nothing,
 * so lines pile up without being lost. OpenWindow slides the HUD's left pane out and the
 * destructor slides it back.
 */
#include "questwindows/WndContentsRemoteTalk.h"

#include "controls/LabelControl.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "messages/NetGameHooks.h"
#include "platform/scene/sprite.h"
#include "questwindows/LeftPaneSlide.h"
#include "questwindows/WndQuestRemoteTalk.h"
#include "shell/Resolution.h"
#include "ui/ActionFactory.h"
#include "ui/Event.h"
#include "ui/FactoryControl.h"
#include "ui/FrameLayerFinder.h"
#include "ui/RootLayer.h"
#include "ui/TextureManager.h"

FRAME_INSTANCE_IMPLEMENT(CWndContentsRemoteTalk, CFrameLayer)

CWndContentsRemoteTalk::~CWndContentsRemoteTalk() {
    unschedule(&CWndContentsRemoteTalk::OnTalkStep);
    if (m_pInstance == this) m_pInstance = nullptr;
    // Done here so that the pane returns however the panel comes to be closed.
    SlideLeftPaneBack(this);
}

CWndContentsRemoteTalk* CWndContentsRemoteTalk::OpenWindow(const std::string& name, const std::string& text,
                                                           const std::string& portrait) {
    const ContentsRemoveTalk line{name, text, portrait};
    CWndContentsRemoteTalk* window = GetInstance();
    if (window) {
        window->setVisible(true);
        window->AddText(line);
    } else {
        CRootLayer::GetInstance()->OpenUIFrame("CWndContentsRemoteTalk", 3, true, true);
        window = GetInstance();
        if (!window) return nullptr;
        window->setPositionX(0);
        // With the HUD's top at 720 and a panel 150 high, y becomes 390.
        window->setPositionY(g_hudResolution.GetLeftTop().y - 480 + window->getContentSize().height);
        window->AddText(line);
        SlideLeftPaneOut();
    }
    // Checked last, after the line is queued: it overrides the setVisible(true) above, and the
    // line waits for the quest talk to end.
    if (CWndQuestRemoteTalk::GetInstance()) window->setVisible(false);
    return window;
}

void CWndContentsRemoteTalk::AddText(const ContentsRemoveTalk& line) {
    m_queue.push_back(line);
    // A size of 1 means that nothing was on screen before. With more, the front line is still
    // showing and OnTalkStep will reach the new one.
    if (m_queue.size() == 1) NextRemoteTalk();
}

void CWndContentsRemoteTalk::NextRemoteTalk() {
    if (m_queue.empty()) return;
    const ContentsRemoveTalk& line = m_queue.front();
    if (auto* name = Control<CLabelControl>(kName)) name->SetString(line.strName);
    if (auto* text = Control<CLabelControl>(kText)) {
        text->SetString(line.strText);
        CFactoryControl::LabelTypingEffect(text->GetLabel(), 0.05f);
    }
    // Without a key or a texture the former picture stays, and so does the key that names it.
    if (!line.strPortrait.empty())
        if (auto* icon = Control<plat::scene::Sprite>(kPortrait)) {
            const std::string path = MakePathWithDir(PrefixPath::gui, "portrait_icon/" + line.strPortrait + ".png");
            if (plat::gfx::Texture2D* texture = CreateGameTexture2D(path, CFactoryControl::kPixelFormat)) {
                icon->setTexture(texture);
                m_strPortraitShown = line.strPortrait;
            }
        }
    // Restarting the timer gives the new line its full time even when a tap cut the previous one
    // short.
    unschedule(&CWndContentsRemoteTalk::OnTalkStep);
    schedule(&CWndContentsRemoteTalk::OnTalkStep, kLineSeconds);
}

void CWndContentsRemoteTalk::OnTalkStep(float) {
    // The timer keeps running while the panel is hidden, so the waiting line retires on the first
    // tick after it is visible again. The closing flag stops taps during the slide from starting a
    // second one.
    if (!isVisible() || m_bClosing) return;
    unschedule(&CWndContentsRemoteTalk::OnTalkStep);
    // With A and B queued, the first step drops A and shows B; the second drops B, finds nothing
    // left and closes the panel.
    if (!m_queue.empty()) m_queue.pop_front();
    if (!m_queue.empty()) {
        NextRemoteTalk();
        return;
    }
    m_bClosing = true;
    CActionFactory::GetInstance()->SlideOut(this, plat::core::Vec2(-100, 0), 0.3f, 4.0f, [](plat::scene::Node*) {
        CFrameLayer::DeleteFrame("CWndContentsRemoteTalk");
    });
}

bool CWndContentsRemoteTalk::OnControlEventHandler(CEvent*) {
    OnTalkStep(0);
    return true;
}

// ---- Installed by the floor list.
void InstallWndContentsRemoteTalk() {
    // The game connection's remote talks open this window.
    SetRemoteTalkHook([](const std::string& portrait, const std::string& name, const std::string& text) {
        // The hook delivers the portrait first and OpenWindow takes it last. All three are
        // strings, so the compiler would not notice a mix-up.
        CWndContentsRemoteTalk::OpenWindow(name, text, portrait);
    });
    INSTALL_FRAME_WINDOW(CWndContentsRemoteTalk, 1120);
}
