/*
 * Builds speech balloons for the objects of a zone, keeps them in a list and moves them with their
 * speakers each frame. AddWithOption assembles a balloon from background, arrow and text, enters
 * it in the list and hangs it on the zone layer; OnUpdate then drops the expired ones and places
 * the rest. The list holds a reference to each balloon besides the scene's, so taking one away
 * means both detaching and releasing it. Dropped balloons leave null slots that are filled again
 * later, so walks of the list must skip nulls. Speech, frame and clear events arrive through a
 * relay, which InstallSpeechBallonManager has to register first.
 */
#include "hud/SpeechBallonManager.h"

#include "core/PrefixPath.h"
#include "core/Registered.h"
#include "core/ResourcePath.h"
#include "core/Singleton.h"
#include "data/Script.h"
#include "platform/core/ref.h"
#include "platform/scene/scale9_sprite.h"
#include "platform/scene/sprite.h"
#include "shell/Resolution.h"
#include "ui/FactoryControl.h"
#include "ui/Label.h"
#include "ui/TextureManager.h"
#include "world/HudEvents.h"
#include "world/Obj2D.h"
#include "world/Zone2D.h"
#include "world/ZoneLayer2D.h"

namespace {

constexpr const char* kBackgroundImage = "speechballon/speechballon.png";
constexpr const char* kArrowImage = "speechballon/speechballon_arrow.png";
constexpr int kRgba4444 = 8;

} // namespace

// ---- the balloon -------------------------------------------------------------------------------------

CSpeechBallon* CSpeechBallon::create() {
    // The new balloon has no lasting owner yet; AddSpeechBallon takes the reference that keeps it.
    return plat::core::createAutoreleased<CSpeechBallon>();
}

CSpeechBallon::~CSpeechBallon() {
    // Gives back the reference that Set took on the speaker.
    if (m_pObj) m_pObj->release();
}

void CSpeechBallon::Set(CObj2D* obj, float seconds) {
    m_bShowOnce = false;
    // The new object is retained before the old one is released. If both are the same object, the
    // other order could destroy it in between.
    if (obj) obj->retain();
    if (m_pObj) m_pObj->release();
    m_pObj = obj;
    // Zero seconds marks the balloon as untimed, and AddSpeechBallon does not replace untimed
    // ones.
    m_bTimed = seconds != 0;
    m_bRemoved = false;
    m_bVisibleFlag = true;
    // Fractions are cut off: 4.7 seconds become 4.
    m_nLifeTime = static_cast<int>(seconds);
    SetTime();
}

void CSpeechBallon::SetTime() {
    m_timer.Set(m_nLifeTime, false);
}

void CSpeechBallon::Remove() {
    // IsExpired reads this flag, so a balloon removed from elsewhere is released by the next
    // sweep. It is set before detaching, which may give up the last reference if the list holds
    // none.
    m_bRemoved = true;
    removeFromParentAndCleanup(true);
}

CPoint2 CSpeechBallon::GetRectPoint(CZone2D* zone) const {
    if (!m_pObj || !zone) return CPoint2();
    const CVector2 client = zone->FieldToClient(m_pObj->GetPosition());
    // Client coordinates grow downwards, so subtracting the height gives the top of a balloon
    // whose lower edge is at the object's point. Without a background the height counts as 0.
    const int h = m_pBackground ? static_cast<int>(m_pBackground->getContentSize().height) : 0;
    return CPoint2(static_cast<int>(client.x), static_cast<int>(client.y) - h);
}

// ---- the manager -------------------------------------------------------------------------------------

CSpeechBallonManager* CSpeechBallonManager::m_pInstance = nullptr;

IMPLEMENT_SINGLETON(CSpeechBallonManager)

CSpeechBallonManager::~CSpeechBallonManager() {
    FreeMessage();
}

IMPLEMENT_REGISTERED_SLOT_GETTER(CSpeechBallonManager::EmojiHook, s_pfnEmoji, CSpeechBallonManager::SetEmojiHook,
                                 CSpeechBallonManager::GetEmojiHook)

plat::scene::Node* CSpeechBallonManager::GetTextLabelNewApi(const std::string& text, int width) {
    // Width 0 breaks the text by line length through GetLineBreak; any other width lets the label
    // wrap within it. If no label can be made, the caller gets the node without text.
    plat::scene::Node* node = plat::scene::Node::create();
    CLabel* label = nullptr;
    if (width != 0) {
        label = CFactoryControl::MakeLabel(text, plat::core::Vec2(0, 2), 0, kFontSize,
                                           plat::core::Size(static_cast<float>(width), 0), 0, 2, false, false);
    } else {
        label = CFactoryControl::MakeLabel(CScript::GetLineBreak(text, kLineLength), plat::core::Vec2(0, 2), 0,
                                           kFontSize, plat::core::Vec2(0, 0), false, false);
    }
    if (!label) return node;
    node->addChild(label);
    if (EmojiHook emoji = s_pfnEmoji) emoji(label->getString(), label, node, 0.6f);
    // Measured after the emoji hook has run, so that changes it makes to the label are included.
    node->setContentSize(label->getContentSize());
    return node;
}

int CSpeechBallonManager::AddWithOption(CObj2D* obj, const char* text, int, int, float seconds, bool timed) {
    // The result is 0 in every case and does not tell whether a balloon was shown.
    if (!text || !obj) return 0;
    // A balloon shows in the zone layer's balloon layer; without a zone on screen there is nothing to
    // show it over.
    CZoneLayer2D* zoneLayer = CZoneLayer2D::GetInstance();
    plat::scene::Node* layer = zoneLayer ? zoneLayer->GetBalloonLayer() : nullptr;
    if (!layer) return 0;
    CSpeechBallon* ballon = CSpeechBallon::create();
    const std::string background = MakePathWithDir(PrefixPath::gui, kBackgroundImage);
    // Of the 32 by 32 picture only the middle 16 by 16 is stretched; the 8 wide border keeps its
    // shape at any balloon size.
    ballon->m_pBackground = CreateScale9SpriteFromFile(background.c_str(), plat::core::Rect(0, 0, 32, 32),
                                                       plat::core::Rect(8, 8, 16, 16), kRgba4444);
    ballon->m_pArrow = CFactoryControl::MakeSprite(MakePathWithDir(PrefixPath::gui, kArrowImage),
                                                   plat::core::Vec2(0, 0), plat::core::Vec2(0, 0));
    if (ballon->m_pBackground) {
        ballon->addChild(ballon->m_pBackground);
        ballon->m_pBackground->setAnchorPoint(plat::core::Vec2(0, 0));
    }
    if (ballon->m_pArrow) {
        ballon->addChild(ballon->m_pArrow, CSpeechBallon::kArrowZOrder, CSpeechBallon::kArrowTag);
        ballon->m_pArrow->setAnchorPoint(plat::core::Vec2(0, 0));
        // Hangs the arrow below the balloon with one unit of overlap: an arrow 10 high sits at y =
        // -9 and reaches up to 1, which leaves no gap.
        ballon->m_pArrow->setPositionY(1 - ballon->m_pArrow->getContentSize().height);
    }
    ballon->setAnchorPoint(plat::core::Vec2(0, 0));

    plat::scene::Node* label = GetTextLabelNewApi(text, 0);
    label->setPosition(10, 10);
    plat::core::Size size = label->getContentSize();
    // The first label only measures the unwrapped text. At kWrapWidth or more it is given up for a
    // wrapped one; it was never added to a parent.
    if (size.width >= kWrapWidth) {
        label = GetTextLabelNewApi(text, kWrapWidth);
        label->setPosition(10, 10);
        size = label->getContentSize();
    }
    // The background is larger than the text by kMargin in both directions, with the text placed
    // at (10, 10) inside it.
    size.width += kMargin;
    size.height += kMargin;
    if (ballon->m_pBackground) ballon->m_pBackground->setContentSize(size);
    ballon->addChild(label);

    // Must come before AddSpeechBallon, which compares the speaker and the timed flag set here.
    ballon->Set(obj, timed ? seconds : 0);
    AddSpeechBallon(ballon, timed);
    layer->addChild(ballon);
    return 0;
}

// With replace set, the new balloon takes the slot of a timed one by the same speaker, so timed
// lines do not pile up. Otherwise it takes the first null slot: A, null, B becomes A, new, B. The
// list grows only when no slot is free.
CSpeechBallon* CSpeechBallonManager::AddSpeechBallon(CSpeechBallon* ballon, bool replace) {
    if (!ballon) return nullptr;
    if (replace) {
        for (CSpeechBallon*& slot : m_vecBallon) {
            if (!slot || !slot->m_bTimed || slot->m_pObj != ballon->m_pObj || slot == ballon) continue;
            slot->Remove();
            slot->release();
            ballon->retain();
            slot = ballon;
            return ballon;
        }
    }
    ballon->retain();
    for (CSpeechBallon*& slot : m_vecBallon)
        if (!slot) {
            slot = ballon;
            return ballon;
        }
    m_vecBallon.push_back(ballon);
    return ballon;
}

void CSpeechBallonManager::Drop(size_t i) {
    CSpeechBallon* ballon = m_vecBallon[i];
    if (!ballon) return;
    // The slot is emptied rather than erased, so the indices stay valid and the walks that call
    // this can go on.
    m_vecBallon[i] = nullptr;
    ballon->Remove();
    ballon->release();
}

bool CSpeechBallonManager::IsExpired(const CSpeechBallon* ballon, double now) {
    // The time is passed in so that a sweep reads the clock once and judges all balloons by the
    // same moment.
    return (ballon->m_pObj && ballon->m_pObj->IsDestroy()) || ballon->m_bRemoved || ballon->IsTimeOutAt(now);
}

void CSpeechBallonManager::DeleteExpireMessage() {
    const double now = CTimer<double>::GetTime();
    for (size_t i = 0; i < m_vecBallon.size(); ++i)
        if (m_vecBallon[i] && IsExpired(m_vecBallon[i], now)) Drop(i);
}

void CSpeechBallonManager::DeleteAllMessage() {
    for (size_t i = 0; i < m_vecBallon.size(); ++i) Drop(i);
}

void CSpeechBallonManager::DeleteMessage(CObj2D* obj) {
    // Takes away all balloons of the object, timed or not.
    for (size_t i = 0; i < m_vecBallon.size(); ++i)
        if (m_vecBallon[i] && m_vecBallon[i]->m_pObj == obj) Drop(i);
}

void CSpeechBallonManager::RemoveWithBallon(CSpeechBallon* ballon) {
    for (size_t i = 0; i < m_vecBallon.size(); ++i)
        if (m_vecBallon[i] == ballon) Drop(i);
}

void CSpeechBallonManager::RemoveWithIndex(int i) {
    if (i < 0 || static_cast<size_t>(i) >= m_vecBallon.size()) return;
    // The slot goes from the list; its balloon is taken off the scene and its reference given back, so
    // that no balloon outlives the list that owned it.
    CSpeechBallon* ballon = m_vecBallon[static_cast<size_t>(i)];
    // Unlike Drop this shortens the list and moves the later balloons down by one, so indices kept
    // from before are no longer right.
    m_vecBallon.erase(m_vecBallon.begin() + i);
    if (ballon) {
        ballon->Remove();
        ballon->release();
    }
}

bool CSpeechBallonManager::IsMessage(CObj2D* obj) const {
    // An expired balloon still counts until a sweep has dropped it.
    for (const CSpeechBallon* ballon : m_vecBallon)
        if (ballon && ballon->m_pObj == obj) return true;
    return false;
}

void CSpeechBallonManager::FreeMessage() {
    for (CSpeechBallon* ballon : m_vecBallon)
        if (ballon) {
            ballon->removeFromParentAndCleanup(true);
            ballon->release();
        }
    // Also drops the null slots, which DeleteAllMessage keeps.
    m_vecBallon.clear();
}

void CSpeechBallonManager::OnUpdate(float, CZone2D* zone) {
    if (m_vecBallon.empty()) return;
    // The visible area in top-down zone coordinates.
    const CRectI area(g_zoneResolution.GetLeft(), g_zoneResolution.GetBottom(), g_zoneResolution.GetRight(),
                      g_zoneResolution.GetTop());
    // The expiry sweep and the placement in one walk of the list: a balloon is dropped or placed as it
    // is met, each read once a frame. Placing one balloon neither drops nor moves another.
    const double now = CTimer<double>::GetTime();
    for (size_t i = 0; i < m_vecBallon.size(); ++i) {
        CSpeechBallon* ballon = m_vecBallon[i];
        if (!ballon) continue;
        if (IsExpired(ballon, now))
            Drop(i);
        else if (ballon->m_bVisibleFlag)
            Place(ballon, zone, area);
    }
}

void CSpeechBallonManager::Place(CSpeechBallon* ballon, CZone2D* zone, const CRectI& area) {
    CObj2D* obj = ballon->m_pObj;
    // Hidden, not dropped: the balloon can show again once its speaker is visible. A destroyed
    // speaker is dealt with by IsExpired.
    if (!obj || obj->IsDestroy() || !obj->isVisible() || obj->getChildByTag(kHiddenByTag) || !zone) {
        ballon->setVisible(false);
        return;
    }
    const plat::core::Size size =
        ballon->m_pBackground ? ballon->m_pBackground->getContentSize() : plat::core::Size(0, 0);
    const int w = static_cast<int>(size.width), h = static_cast<int>(size.height);
    const int dx = -static_cast<int>(size.width / 2);
    const int dy = -obj->GetSpeechBallonHeight();
    // GetRectPoint's corner, from the size already read.
    const CVector2 client = zone->FieldToClient(obj->GetPosition());
    // With the speaker at (200, 300), a balloon of 100 by 40 and a speech height of 60, dx is -50
    // and dy is -60. The corner is (150, 200), and the lower edge at 240 lies 60 above the
    // speaker's point.
    CPoint2 point(static_cast<int>(client.x) + dx, static_cast<int>(client.y) - h + dy);
    CRectI rect(point.x, point.y, point.x + w, point.y + h);
    const bool meets =
        rect.left < area.right && area.left < rect.right && rect.top < area.bottom && area.top < rect.bottom;
    // A balloon that has not been shown yet stays hidden until it meets the visible area. Once
    // shown, it is held at the edge even if its speaker leaves.
    if (!meets && !ballon->m_bShowOnce) {
        ballon->setVisible(false);
        return;
    }
    ballon->setVisible(true);
    int shift = 0;
    // From here the rectangle is pushed into the area. The bottom is tested after the top, so a
    // balloon taller than the area ends up aligned to the bottom.
    if (rect.top < area.top) {
        const int by = area.top - rect.top;
        rect.top += by, rect.bottom += by;
    }
    if (rect.bottom > area.bottom) {
        const int by = rect.bottom - area.bottom;
        rect.top -= by, rect.bottom -= by;
    }
    if (rect.left < area.left) {
        // Sideways moves are remembered for the arrow. With the area starting at 0 and the balloon
        // at -20, shift is 20.
        shift = area.left - rect.left;
        rect.left += shift, rect.right += shift;
    }
    if (rect.right > area.right) {
        shift = area.right - rect.right;
        rect.left += shift, rect.right += shift;
    }
    ballon->m_bShowOnce = true;
    // The scene counts y upwards from the bottom: with a zone height of 600, top 200 and h 40 the
    // node goes to y = 360, the balloon's lower edge.
    ballon->setPosition(static_cast<float>(rect.left), static_cast<float>(RES_ZONE.height - rect.top - h));
    // Moves the arrow against the shift to keep it at the speaker: for a balloon 100 wide shifted
    // by 20 it stands at 50 - 20 = 30.
    if (ballon->m_pArrow) ballon->m_pArrow->setPositionX(static_cast<float>(-dx - shift));
}

namespace {

// Shows what the field's objects say (world/HudEvents.h); registered when its floor is installed.
struct CSpeechRelay final : ISpeechListener {
    void OnSpeech(CObj2D* obj, const char* text) override {
        CSpeechBallonManager::GetInstance()->AddText(obj, text, CSpeechBallonManager::kSpeechSeconds, true);
    }
    void OnFrame(float dt, CZone2D* zone) override {
        // Reads the instance pointer directly, so a frame without a manager does nothing; OnClear
        // does the same.
        if (CSpeechBallonManager* ballons = CSpeechBallonManager::m_pInstance) ballons->OnUpdate(dt, zone);
    }
    void OnClear() override {
        if (CSpeechBallonManager* ballons = CSpeechBallonManager::m_pInstance) ballons->DeleteAllMessage();
    }
};

} // namespace

// ---- Installed by the floor list.
void InstallSpeechBallonManager() {
    // Static because only its address is registered: the relay has to outlive this call.
    static CSpeechRelay g_speechRelay;
    CRegistered<ISpeechListener>::Set(&g_speechRelay);
}
