// The chat window's rows beside plain code doing the same: 99 stored general lines rebuilt by
// CWndChat (a row each: the prefix, the tappable sender name and the text, labels with their emoji
// scan, inserted at the front and the list laid out after each insertion, as the window does); beside a
// plain loop making the same 99 rows over plain records of the lines with engine labels and menus and a
// plain emoji scan, and placing them once.
// Goal: under 2 times the plain loop.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "controls/ListControl.h"
#include "data/Script.h"
#include "platform/core/ref.h"
#include "platform/scene/menu.h"
#include "platform/scene/menu_item.h"
#include "platform/scene/node.h"
#include "social/ChatManager.h"
#include "social/EmojiManager.h"
#include "social/UIChat.h"
#include "social/WndChat.h"
#include "support/ChatLayouts.h"
#include "support/UiBenchFolder.h"
#include "support/WindowStage.h"
#include "ui/FactoryControl.h"
#include "ui/Label.h"
#include "ui/LangManager.h"
#include "ui/MenuEx.h"
#include "world/User2D.h"
#include "world/World.h"
#include "world/Zone2D.h"

#include "plain_text.h"

using plat::core::Size;
using plat::core::Vec2;

namespace {

constexpr int kLines = 99;
constexpr float kListWidth = 580;

class ChatWindowRun {
public:
    ChatWindowRun() {
        for (const auto& [name, bytes] : umbtest::BuildWindowFiles(umbtest::ChatLayouts())) m_folder.Write(name, bytes);
        m_folder.Use();
        m_player.SetName("Me");
        m_player.SetRace(1);
        m_player.ApplyActiveObj();
        CWorld::GetInstance()->SetActZone(&m_zone);
        CChatManager* chat = CChatManager::GetInstance();
        chat->ClearAllList();
        for (int i = 0; i < kLines; ++i)
            chat->AddChat("general line " + std::to_string(i), 0xFFFFFF, CHAT_GENERAL, 0, "Ann", 0, 0, true, "", 0, 1,
                          false, false);
        chat->SetChatType(CHAT_GENERAL);
        m_parent = plat::scene::Node::create();
        m_parent->retain();
        m_window = dynamic_cast<CWndChat*>(CFrameLayer::CreateByClassName("CWndChat"));
        if (m_window) m_window->InitializeFrame(m_parent, false, nullptr);
    }
    ~ChatWindowRun() {
        if (m_window) m_window->release();
        m_parent->release();
        CWorld::GetInstance()->SetActZone(nullptr);
        plat::core::PoolManager::drain();
    }
    CWndChat* Window() const { return m_window; }

private:
    umbtest::UiBenchFolder m_folder;
    CUser2D m_player;
    CZone2D m_zone;
    plat::scene::Node* m_parent = nullptr;
    CWndChat* m_window = nullptr;
};

ChatWindowRun& Fixture() {
    static ChatWindowRun* run = new ChatWindowRun;
    return *run;
}

void BM_ChatWindowRows99(benchmark::State& state) {
    CWndChat* window = Fixture().Window();
    if (!window || !window->GetList()) {
        state.SkipWithError("the window has no list");
        return;
    }
    for (auto _ : state) {
        // The rows the last rebuild dropped go, as at the end of a frame.
        plat::core::PoolManager::drain();
        window->RebuildChatList();
        if (window->GetRows().size() != kLines) {
            state.SkipWithError("the window does not show 99 rows");
            break;
        }
        benchmark::DoNotOptimize(window->GetRows().front());
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

// The bound: the same 99 rows made plainly over plain records of the lines and engine nodes. Per line,
// newest first: the prefix (broken every 20 characters, as the window breaks it) and the text (the
// name and the text, wrapped at the list's width less the prefix's) as labels of the chat's font in
// nodes of their size, each with its emoji scan and colour; the name as a tappable label in a menu of
// its size; the three placed in the row, the row sized and keeping a copy of its line; the rows then
// placed from the bottom.
struct PlainChatLine {
    std::string prefix, name, text;
    plat::core::Color3B colour;
    int type = 0, language = 0;
};

// The text with a line break after every `n` one-byte characters since the last blank.
std::string PlainLineBreak(const std::string& text, unsigned n) {
    std::string result;
    unsigned count = 0;
    for (size_t at = 0; at < text.size();) {
        if (count >= n) result += '\n', count = 0;
        const unsigned char c = static_cast<unsigned char>(text[at]);
        const size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        result.append(text, at, length);
        if (length == 1) ++count;
        if (text[at] == ' ') count = 0;
        at += length;
    }
    return result;
}

plat::scene::Node* PlainText(const std::string& text, const std::string& font, float width,
                             const plat::core::Color3B& colour, benchplain::EmojiScan& emoji,
                             const std::vector<std::string>& codes) {
    plat::scene::Label* label = width > 0 ? benchplain::MakeLabel(text, font, 16, width)
                                          : benchplain::MakeLabel(PlainLineBreak(text, 20), font, 16);
    plat::scene::Node* node = plat::scene::Node::create();
    node->addChild(label);
    emoji.Scan(text, codes, "   .");
    node->setContentSize(label->getContentSize());
    label->setColor(colour);
    return node;
}

void BM_PlainChatRows99(benchmark::State& state) {
    Fixture();
    plat::scene::Node* container = plat::scene::Node::create();
    container->retain();
    std::vector<PlainChatLine> lines;
    for (const CHAT_ITEM& line : *CChatManager::GetInstance()->GetChatList(CHAT_GENERAL))
        lines.push_back({line.strPrefix, line.strName, line.strText, line.colour, line.nChatType, line.nLanguage});
    const tagFONTDATA* fontData = CLangManager::GetInstance()->GetCurrentFontData(1);
    const std::string font = fontData ? fontData->m_strFile : "";
    const std::vector<std::string> codes; // the emoji table of the run is empty
    benchplain::EmojiScan emoji;
    struct PlainRow {
        plat::scene::Node* node;
        PlainChatLine line;
    };
    std::vector<PlainRow> rows;
    rows.reserve(kLines);
    const float rowGap = CWndChat::kRowGap; // the gap between rows, as the window keeps it
    for (auto _ : state) {
        container->removeAllChildrenWithCleanup(true);
        plat::core::PoolManager::drain();
        rows.clear();
        for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
            plat::scene::Node* row = plat::scene::Node::create();
            plat::scene::Node* prefix = PlainText(it->prefix, font, 0, it->colour, emoji, codes);
            plat::scene::Label* name = benchplain::MakeLabel(it->name, font, 16);
            name->setColor(it->colour);
            plat::scene::MenuItemLabel* item = plat::scene::MenuItemLabel::create(name, [](plat::core::Ref*) {});
            item->setAnchorPoint(Vec2(0, 0));
            item->setContentSize(name->getContentSize());
            plat::scene::Menu* menu = plat::scene::Menu::create();
            menu->addChild(item);
            menu->setContentSize(name->getContentSize());
            menu->setOpacity(0);
            const float prefixWidth = prefix->getContentSize().width;
            plat::scene::Node* text =
                PlainText(it->name + it->text, font, kListWidth - prefixWidth, it->colour, emoji, codes);
            const float height = text->getContentSize().height;
            text->setPosition(prefixWidth, 0);
            menu->setPosition(prefixWidth, height - menu->getContentSize().height + 2);
            prefix->setPosition(0, height - prefix->getContentSize().height);
            row->addChild(prefix);
            row->addChild(text);
            row->addChild(menu);
            row->setContentSize(
                Size(prefixWidth + menu->getContentSize().width + text->getContentSize().width, height));
            container->addChild(row);
            rows.push_back({row, *it});
        }
        // Placed once, the newest at the bottom.
        float y = 0;
        for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
            it->node->setPosition(0, y);
            y += it->node->getContentSize().height + rowGap;
        }
        benchmark::DoNotOptimize(rows.back().node);
    }
    container->release();
    state.SetItemsProcessed(state.iterations() * kLines);
}

BENCHMARK(BM_ChatWindowRows99);
BENCHMARK(BM_PlainChatRows99);

} // namespace
