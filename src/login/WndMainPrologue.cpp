/*
 * Plays the prologue in two stages, a platform video and then a chain of skeleton animations.
 * Initialize starts the video and builds both skeletons and the skip button hidden; MakeSpine
 * reveals them and starts "01". From there the picture skeleton's complete listener picks the next
 * name until "10" has ended. The last animation, a skip or missing pictures all lead to the title
 * background's CheckPrologueEnd and to one delayed delete. m_bEnded and m_bViewed decide whether
 * the ending may run, and m_bDeleteAsked keeps it to a single delete.
 */
#include "login/WndMainPrologue.h"

#include <cstring>
#include <new>

#include "core/LogText.h"
#include "edition/TargetPlatform.h"
#include "login/WndTitleBackground.h"
#include "platform/gfx/texture2d.h"
#include "platform/gfx/texture_cache.h"
#include "platform/scene/actions.h"
#include "platform/scene/menu_item.h"
#include "platform/scene/sprite.h"
#include "platform/spine/skeleton_animation.h"
#include "platform/store/user_default.h"
#include "shell/Resolution.h"
#include "shell/SoundPlayer.h"
#include "ui/MenuEx.h"

using plat::core::Rect;
using plat::core::Vec2;
using plat::spine::SkeletonAnimation;

FRAME_INSTANCE_IMPLEMENT(CWndMainPrologue, CFrameLayer)

namespace {

// The names are also the cache keys: Initialize loads them and onExit removes them by the same
// strings, so an entry changed here stays matched on both sides.
const char* const kPreloaded[] = {"updater/prologue/prologue.png", "updater/prologue/prologue2.png",
                                  "updater/prologue/text/prologue.png"};

// The animations in the order they play; "03" and "06" are left out.
const char* const kOrder[][2] = {{"01", "02"}, {"02", "04"}, {"04", "05"}, {"05", "07"},
                                 {"07", "08"}, {"08", "09"}, {"09", "10"}};

// Null when the skeleton cannot be made. The callers go on without that layer, so later uses of
// m_pPicture and m_pText test the pointer first.
SkeletonAnimation* MakeSkeleton(const std::string& base) {
    SkeletonAnimation* skeleton = SkeletonAnimation::createWithJsonFile(base + ".json", base + ".atlas", 1.0f);
    if (!skeleton) return nullptr;
    skeleton->setToSetupPose();
    skeleton->setPosition(0, 0);
    return skeleton;
}

} // namespace

CWndMainPrologue::~CWndMainPrologue() {
    // Cleared only while it still points here, so a newer instance that has taken the place keeps
    // it.
    if (m_pInstance == this) m_pInstance = nullptr;
    // Balances the retain in MakeSkipButton; the button may still hang on the title background's
    // menu.
    if (m_pSkipButton) m_pSkipButton->release();
}

void CWndMainPrologue::onExit() {
    CFrameLayer::onExit();
    plat::gfx::TextureCache* cache = plat::gfx::TextureCache::getInstance();
    // The skip button's image is not in this list, as the button can still be shown after this
    // window has left.
    for (const char* name : kPreloaded) cache->removeTextureForKey(name);
}

bool CWndMainPrologue::Initialize(plat::scene::Node* parent, unsigned long value) {
    bool built = false;
    if (GetPropFromXML()) {
        built = CFrameLayer::Initialize(parent, value);
    } else {
        CPropWndFrame record(1188, RES_UI.width, RES_UI.height, "", "", 0);
        built = InitializeWithProp(parent, &record);
    }
    if (!built) return false;
    m_bEnded = false;
    m_bSkipButtonMade = false;
    if (CTargetPlatform* platform = CTargetPlatform::GetInstance()) platform->ViewVideoLayer("openning");

    plat::gfx::TextureCache* cache = plat::gfx::TextureCache::getInstance();
    const bool premultiplied = cache->isPngPremultiplied();
    // The premultiply setting belongs to the shared cache, so it is switched off just for these
    // images and then put back to whatever it was. The images load before the skeletons that use
    // them are made.
    cache->setPngPremultiplied(false);
    for (const char* name : kPreloaded) cache->addImage(name);
    cache->setPngPremultiplied(premultiplied);

    m_pPicture = MakeSkeleton("updater/prologue/prologue");
    if (m_pPicture) {
        // Only the picture layer reports its completions. The text layer has no listener and
        // follows through SetNext.
        m_pPicture->setCompleteListener([this](plat::spine::TrackEntry* entry) { CompleteListener(entry); });
        addChild(m_pPicture);
    } else {
        CLogText::LogMobile(plat::core::kInfo, "prologue: no skeleton updater/prologue/prologue");
    }
    m_pText = MakeSkeleton("updater/prologue/text/prologue");
    if (m_pText) addChild(m_pText);
    // The stored flag from an earlier run; on a first start it is false, which keeps
    // CheckPrologueEnd from acting until "10" has ended.
    m_bViewed = plat::store::UserDefault::getInstance()->getBoolForKey("isViewPrologue", false);
    MakeSkipButton();
    // Nothing of the prologue shows while the video plays; MakeSpine turns the three parts
    // visible.
    if (m_pPicture) m_pPicture->setVisible(false);
    if (m_pText) m_pText->setVisible(false);
    if (m_pSkipButton) m_pSkipButton->setVisible(false);
    // Beneath the title background, whose cover is hidden by now, and the updater.
    setLocalZOrder(-1);
    return true;
}

void CWndMainPrologue::MakeSkipButton() {
    if (m_bSkipButtonMade) return;
    // Set before the image is loaded, so a failed attempt is not repeated by a second call.
    m_bSkipButtonMade = true;
    plat::gfx::Texture2D* texture = plat::gfx::TextureCache::getInstance()->addImage("updater/prologue/btn_skip.png");
    if (!texture) {
        CLogText::LogMobile(plat::core::kInfo, "prologue: no skip button image updater/prologue/btn_skip.png");
        return;
    }
    // Three states side by side: normal, selected, disabled.
    const float third = static_cast<float>(texture->getPixelsWide()) / 3;
    const float height = static_cast<float>(texture->getPixelsHigh());
    // Cuts state i out of the strip: in an image 300 wide, state 1 is the 100 pixels that start at
    // x = 100.
    auto state = [&](int i) {
        return plat::scene::Sprite::createWithTexture(texture, Rect(third * static_cast<float>(i), 0, third, height));
    };
    // The press looks the prologue up: the button outlives the window on the title background.
    m_pSkipButton = plat::scene::MenuItemSprite::create(state(0), state(1), state(2), [](plat::core::Ref* sender) {
        if (CWndMainPrologue* prologue = CWndMainPrologue::GetInstance()) prologue->OnButtonClick(sender);
    });
    if (!m_pSkipButton) return;
    // Keeps the pointer valid for MakeSpine and OnButtonClick whatever happens to the menu; the
    // destructor gives the reference back.
    m_pSkipButton->retain();
    m_pSkipButton->setTag(kSkipTag);
    // With the anchor in its top right corner the button sits 10 units inside the screen's: a
    // corner at (1280, 720) puts it at (1270, 710).
    m_pSkipButton->setAnchorPoint(Vec2(1, 1));
    m_pSkipButton->setPosition(g_uiResolution.GetRightTop() - Vec2(10, 10));
    CMenuEx* menu = CMenuEx::create();
    if (!menu) return;
    menu->setPosition(0, 0);
    menu->setAnchorPoint(Vec2(0, 0));
    menu->addChild(m_pSkipButton);
    if (CWndTitleBackground* title = CWndTitleBackground::GetInstance()) title->addChild(menu);
}

void CWndMainPrologue::MakeSpine() {
    m_bSpineStarted = true;
    if (m_pPicture) m_pPicture->setVisible(true);
    if (m_pText) m_pText->setVisible(true);
    if (m_pSkipButton) m_pSkipButton->setVisible(true);
    CSoundPlayer* sound = CSoundPlayer::GetInstance();
    sound->StopBackgroundMusic(true);
    sound->PlayMusicWithEmbedFileName("updater/prologue/themeprologue.mp3", 1.0f, false);
    // "01" is the entry to the chain. Without it no completion would ever arrive, so the ending
    // has to be started by hand.
    if (!m_pPicture || !m_pPicture->getSkeletonData().findAnimation("01")) {
        // Without the pictures there is nothing to watch: the prologue counts as over (not as seen, so
        // a later start with the files plays it).
        CLogText::LogMobile(plat::core::kInfo, "prologue: no animation to play; the prologue ends");
        // CheckPrologueEnd returns unless both flags are set. They are set in memory only;
        // "isViewPrologue" is not written.
        m_bEnded = m_bViewed = true;
        CheckPrologueEnd(false);
        return;
    }
    SetNext("01");
}

void CWndMainPrologue::SetNext(const char* name) {
    // Played once on track 0, not looped, so that the completion can move the chain on. Both
    // layers get the same name and so change together.
    if (m_pPicture) m_pPicture->setAnimation(0, name, false);
    if (m_pText) m_pText->setAnimation(0, name, false);
}

// Looks the finished name up in kOrder: "02" leads to "04", "05" to "07". The return right after
// SetNext matters, as finished refers to the name of the animation just replaced.
void CWndMainPrologue::CompleteListener(plat::spine::TrackEntry*) {
    plat::spine::TrackEntry* current = m_pPicture ? m_pPicture->getCurrent(0) : nullptr;
    if (!current || !current->getAnimation()) return;
    const std::string& finished = current->getAnimation()->getName();
    for (const auto& step : kOrder) {
        if (finished == step[0]) {
            SetNext(step[1]);
            return;
        }
    }
    // "10" has no successor and ends the prologue; another name missing from the table changes
    // nothing.
    if (finished != "10") return;
    m_bEnded = m_bViewed = true;
    plat::store::UserDefault* store = plat::store::UserDefault::getInstance();
    store->setBoolForKey("isViewPrologue", true);
    store->flush();
    CheckPrologueEnd(false);
}

void CWndMainPrologue::OnButtonClick(plat::core::Ref*) {
    // A second press, or one after the last animation has ended, does nothing.
    if (m_bEnded) return;
    m_bEnded = true;
    if (m_pSkipButton) m_pSkipButton->setVisible(false);
    plat::store::UserDefault* store = plat::store::UserDefault::getInstance();
    store->setBoolForKey("isViewPrologue", true);
    store->flush();
    // Called directly and not through CheckPrologueEnd, which would return at once on a first
    // start because m_bViewed is still false when the player skips.
    if (CWndTitleBackground* title = CWndTitleBackground::GetInstance()) title->CheckPrologueEnd(false);
    CSoundPlayer::GetInstance()->StopBackgroundMusic(true);
    DeleteLater();
}

// Does nothing until both flags are set, so the title background may call it at any moment while
// the animations run.
void CWndMainPrologue::CheckPrologueEnd(bool) {
    if (!m_bEnded || !m_bViewed) return;
    if (m_pPicture) m_pPicture->setVisible(false);
    if (CWndTitleBackground* title = CWndTitleBackground::GetInstance()) title->CheckPrologueEnd(false);
    DeleteLater();
}

void CWndMainPrologue::DeleteLater() {
    // Asked once: the title background's call back into CheckPrologueEnd must not queue a second.
    if (m_bDeleteAsked) return;
    m_bDeleteAsked = true;
    // The delay runs as an action of this window, so the delete comes after the current listener
    // or button call has returned.
    runAction(plat::scene::Sequence::create(plat::scene::DelayTime::create(0.5f),
                                            plat::scene::CallFunc::create([this] { DeleteFrame(); }), nullptr));
}

// ---- Installed by the floor list.
void InstallWndMainPrologue() {
    // The same number that GetFrameId returns and that the record made in Initialize carries.
    INSTALL_FRAME_WINDOW(CWndMainPrologue, 1188);
}
