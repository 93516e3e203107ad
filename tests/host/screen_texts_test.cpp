// What the screens draw is text, never broken bytes: with the bag and its attribute sheet open, every
// label on the screen holds UTF-8, the names the sample's tables lack shown by their keys.
#include "road_fixture.h"

#include "platform/scene/director.h"
#include "platform/scene/label.h"
#include "platform/scene/scene.h"
#include "platform/text/utf8.h"

namespace {

// The texts of every label that shows on the screen.
std::vector<std::string> ShownTexts(plat::scene::Node* node) {
    std::vector<std::string> texts;
    std::vector<plat::scene::Node*> stack{node};
    while (!stack.empty()) {
        plat::scene::Node* at = stack.back();
        stack.pop_back();
        if (!at->isVisible()) continue;
        if (auto* label = dynamic_cast<plat::scene::Label*>(at); label && !label->getString().empty())
            texts.push_back(label->getString());
        for (plat::scene::Node* child : at->getChildren()) stack.push_back(child);
    }
    return texts;
}

TEST(ScreenTexts, TheAttributeSheetDrawsEveryNameAsUtf8) {
    roadtest::Road road("scripts/roads/bank.play");
    road.AfterEnd([](plat::host::Host& host) {
        ASSERT_TRUE(roadtest::PlayLines(host, "tap CCharacterStatusBar 76\nwait window CWndCharacterInven\n"
                                              "tap CWndCharacterEquipSlot 1043\nwait window CTabCharacterStatus\n"
                                              "frames 10\n"));
        const std::vector<std::string> texts = ShownTexts(plat::scene::Director::getInstance()->getRunningScene());
        ASSERT_FALSE(texts.empty());
        for (const std::string& text : texts)
            EXPECT_TRUE(plat::text::isValidUtf8(text)) << "\"" << text << "\" is not UTF-8";
    });
    ASSERT_TRUE(road.Walk());
}

} // namespace
