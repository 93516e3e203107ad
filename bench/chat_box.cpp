// The HUD chat box's channel switch beside plain code doing the same: 100 stored party lines replayed
// by CUIChat::SetChatItems (each line that passes the filters copied onto the queue for the next frame)
// and the queue turned into rows (a label each with its emoji scan, the newest five kept and placed);
// beside a plain loop that copies the same lines, plain records of them, into a vector and makes the
// newest five engine labels in their nodes with a plain emoji scan. Only five rows can stay shown, so neither makes the
// rows a sixth line would push out at once. Goal: at most 2 times the plain loop.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/scene/node.h"
#include "social/ChatManager.h"
#include "social/EmojiManager.h"
#include "social/UIChat.h"
#include "support/UiBenchFolder.h"
#include "ui/FactoryControl.h"
#include "ui/Label.h"
#include "ui/LangManager.h"
#include "world/World.h"
#include "world/Zone2D.h"

#include "plain_text.h"

using plat::core::Size;
using plat::core::Vec2;

namespace {

constexpr int kLines = 100;

struct ChatBoxRun {
    umbtest::UiBenchFolder folder;
    CZone2D zone;
    ChatBoxRun() {
        folder.Write("config_ui/lang.dat", umbtest::UiBenchFolder::Fonts(6));
        folder.Use();
        CWorld::GetInstance()->SetActZone(&zone);
        CChatManager* chat = CChatManager::GetInstance();
        chat->ClearAllList();
        for (int i = 0; i < kLines; ++i)
            chat->AddChat(" : party line " + std::to_string(i), 0x54B5FF, CHAT_PARTY, 0, "Ann", 0, 0, true, "", 0, 1,
                          false, false);
    }
    ~ChatBoxRun() { CWorld::GetInstance()->SetActZone(nullptr); }
};

void BM_ChatChannelSwitch100(benchmark::State& state) {
    ChatBoxRun run;
    plat::scene::Node* hud = plat::scene::Node::create();
    hud->retain();
    CUIChat* box = CUIChat::create(hud);
    box->retain();
    for (auto _ : state) {
        box->SetChatItems(CHAT_PARTY);
        box->ShowPendingLines();
        if (box->GetRows().size() != 5) {
            state.SkipWithError("the box does not show five rows");
            break;
        }
        benchmark::DoNotOptimize(box->GetRows().front());
    }
    box->release();
    hud->release();
    state.SetItemsProcessed(state.iterations() * kLines);
}

// The bound: the same switch written plainly over plain records and engine nodes. The 100 lines as
// plain records of the same texts, newest first as the chat list holds them; the channel's and the
// language's filters as plain tables by type. The switch: the rows emptied, the lines that pass the
// filters copied onto a queue, oldest first, and the opener's label emptied; the next frame: the newest
// five made into rows (a label of the line's texts in the chat's font, 370 wide, its emoji scan, its
// colour, in a node of its size, the row keeping a copy of its line) and placed from the bottom.
struct PlainChatLine {
    std::string prefix, name, text;
    plat::core::Color3B colour;
    int type = 0, language = 0;
    bool allList = true;
};

void BM_PlainChannelLabels100(benchmark::State& state) {
    ChatBoxRun run;
    plat::scene::Node* container = plat::scene::Node::create();
    container->retain();
    std::vector<PlainChatLine> lines;
    for (const CHAT_ITEM& line : *CChatManager::GetInstance()->GetChatList(CHAT_PARTY))
        lines.push_back(
            {line.strPrefix, line.strName, line.strText, line.colour, line.nChatType, line.nLanguage, line.bAllList});
    // Every type passes both filters in the party channel without a language filter.
    bool channelTakes[16], languageTakes[16];
    for (int type = 0; type < 16; ++type) channelTakes[type] = true, languageTakes[type] = true;
    const tagFONTDATA* font = CLangManager::GetInstance()->GetCurrentFontData(1);
    const std::string fontFile = font ? font->m_strFile : "";
    const std::vector<std::string> codes; // the emoji table of the run is empty
    benchplain::EmojiScan emoji;
    std::vector<PlainChatLine> queued;
    std::vector<plat::scene::Node*> rows;
    std::vector<PlainChatLine> rowLines(5); // each row keeps the line it shows
    plat::scene::Label* opener = benchplain::MakeLabel("", fontFile, 16);
    opener->retain();
    for (auto _ : state) {
        container->stopAllActions();
        container->removeAllChildrenWithCleanup(true);
        opener->setString("");
        // The switch: the lines that pass the filters, oldest first, kept for the next frame.
        queued.clear();
        queued.reserve(lines.size());
        for (auto it = lines.rbegin(); it != lines.rend(); ++it)
            if (languageTakes[it->type & 15] && channelTakes[it->type & 15]) queued.push_back(*it);
        // The next frame: the newest five become rows, newest at the bottom.
        rows.clear();
        for (auto it = queued.rbegin(); it != queued.rend() && rows.size() < 5; ++it) {
            const std::string text = it->prefix + it->name + it->text;
            plat::scene::Label* label = benchplain::MakeLabel(text, fontFile, 16, 370);
            plat::scene::Node* node = plat::scene::Node::create();
            if (!label || !node) {
                state.SkipWithError("no label");
                return;
            }
            node->addChild(label);
            emoji.Scan(text, codes, "   .");
            label->setColor(it->colour);
            node->setContentSize(label->getContentSize());
            rowLines[rows.size()] = *it;
            container->addChild(node);
            rows.push_back(node);
        }
        float y = 0;
        for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
            (*it)->setPosition(5, y);
            y += std::trunc((*it)->getContentSize().height);
        }
        benchmark::DoNotOptimize(rows.front());
    }
    opener->release();
    container->release();
    state.SetItemsProcessed(state.iterations() * kLines);
}

BENCHMARK(BM_ChatChannelSwitch100);
BENCHMARK(BM_PlainChannelLabels100);

} // namespace
