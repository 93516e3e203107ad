/*
 * Turns the emoji codes of a text into pictures over a label. OnCheckEmojin starts the table's
 * scan, which answers through the listener that InstallEmojiManager hooks in; the listener fills
 * the manager's list and text, and OnCheckEmojin then reads both. These results are shared by all
 * callers and hold for the latest text only.
 */
#include "social/EmojiManager.h"

#include <new>

#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "core/Singleton.h"
#include "features/PropEmoji.h"
#include "hud/SpeechBallonManager.h"
#include "platform/scene/sprite.h"
#include "ui/FactoryControl.h"
#include "ui/Label.h"

CEmojiManager* CEmojiManager::m_pInstance = nullptr;

namespace {

// The emoji table's scan hands what it finds to the manager.
class CEmojiScanAnswer : public IEmojiScanListener {
public:
    // Set by the scan hook before the listener is handed out; both callbacks rely on it without a
    // test.
    CEmojiManager* m_pManager = nullptr;
    void OnEmojiFound(PropFoundEmojiInfo info) override { m_pManager->PushEmojiData(std::move(info)); }
    void OnEmojiText(const std::string& text) override { m_pManager->m_strText = text; }
};

CEmojiScanAnswer s_scanAnswer;

} // namespace

IMPLEMENT_SINGLETON(CEmojiManager)

std::string CEmojiManager::GetEmojiSpritePath(int number, int kind) {
    const char* folder = kind == 0 ? "emoji/static" : kind == 1 ? "emoji/dynamic" : "";
    return std::string(folder) + "/" + std::to_string(number) + ".png";
}

void CEmojiManager::OnCheckEmojin(const std::string& text, CLabel* label, plat::scene::Node* parent, float scale) {
    // Cleared ahead of the tests, so that the list never keeps the finds of an earlier text.
    ClearEmojiData();
    CPropEmoji* table = CPropEmoji::GetInstance();
    if (!label || !table) return;
    // The scan has to call back before this returns, because the next line already reads the list.
    table->SetEmoji(text);
    if (m_vecEmoji.empty()) return;
    // Must precede the letter lookup: the indexes count in this replaced text. For a find at 5 the
    // picture stands over letter 7.
    label->setString(m_strText);
    for (const PropFoundEmojiInfo& found : m_vecEmoji) {
        // The gap's full stop stands two characters into it.
        plat::core::Vec2 at(0, 0);
        if (plat::scene::Sprite* letter = label->getLetter(found.nIndex + 2)) at = letter->getPosition();
        label->setColor(plat::core::Color3B(0, 255, 0));
        if (!found.pEmoji || !parent) continue;
        const std::string path = MakePathWithDir(
            PrefixPath::gui, GetEmojiSpritePath(found.pEmoji->pictureNumber, found.pEmoji->pictureKind));
        plat::scene::Sprite* picture =
            CFactoryControl::MakeSprite(path, plat::core::Vec2(0, 0), plat::core::Vec2(0.5f, 0.5f));
        if (!picture) continue;
        picture->setScale(scale);
        // A letter at height 20 puts the picture at 28 for scale 0.6, but at 26 for scale 0.5.
        picture->setPosition(at.x, at.y + (scale >= 0.6f ? 8.0f : 6.0f));
        parent->addChild(picture);
    }
}

// ---- Installed by the floor list.
void InstallEmojiManager() {
    CFeatureHooks::SetEmojiScanHook([]() -> IEmojiScanListener* {
        CEmojiManager* manager = CEmojiManager::GetInstance();
        if (!manager) return nullptr;
        // Set again for each scan, so a manager made anew after DestroyInstance is picked up.
        s_scanAnswer.m_pManager = manager;
        return &s_scanAnswer;
    });
    // The speech balloons over the field show their texts' emoji.
    CSpeechBallonManager::SetEmojiHook(
        [](const std::string& text, CLabel* label, plat::scene::Node* parent, float scale) {
            if (CEmojiManager* emoji = CEmojiManager::GetInstance()) emoji->OnCheckEmojin(text, label, parent, scale);
        });
}
