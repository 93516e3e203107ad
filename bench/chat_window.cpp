// The chat window's rows beside plain code doing the same: 99 stored general lines rebuilt by
// CWndChat (a row each: the prefix, the tappable sender name and the text, labels with their emoji
// scan, inserted at the front and the list laid out after each insertion, as the window does); beside a
// plain loop making the same 99 rows with the same labels, menus and emoji scans and placing them once.
// Goal: under 2 times the plain loop.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "data/Script.h"
#include "platform/core/ref.h"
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
#include "ui/MenuEx.h"
#include "ui/controls/ListControl.h"
#include "world/User2D.h"
#include "world/World.h"
#include "world/Zone2D.h"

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

// One label as the window makes its text parts: in a plain node, with the emoji scan.
plat::scene::Node* PlainText(const std::string& text, float width, const plat::core::Color3B& colour) {
    CLabel* label = width > 0 ? CFactoryControl::MakeLabel(text, Vec2(0, 2), 1, 16, Size(width, 0), 0, 2, false, false)
                              : CFactoryControl::MakeLabel(CScript::GetLineBreak(text, 20), Vec2(0, 2), 1, 16,
                                                           Vec2(0, 0), false, false);
    plat::scene::Node* node = plat::scene::Node::create();
    node->addChild(label);
    CEmojiManager::GetInstance()->OnCheckEmojin(text, label, node, 0.6f);
    node->setContentSize(label->getContentSize());
    label->setColor(colour);
    return node;
}

void BM_PlainChatRows99(benchmark::State& state) {
    Fixture();
    plat::scene::Node* container = plat::scene::Node::create();
    container->retain();
    const ChatList lines = *CChatManager::GetInstance()->GetChatList(CHAT_GENERAL);
    for (auto _ : state) {
        container->removeAllChildrenWithCleanup(true);
        plat::core::PoolManager::drain();
        std::vector<plat::scene::Node*> rows;
        rows.reserve(kLines);
        for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
            UIChatItem* row = UIChatItem::create();
            plat::scene::Node* prefix = PlainText(it->strPrefix, 0, it->colour);
            CLabel* name = CFactoryControl::MakeLabel(it->strName, Vec2(0, 0), 1, 16, Vec2(0, 0), false, false);
            name->setColor(it->colour);
            plat::scene::MenuItemLabel* item = plat::scene::MenuItemLabel::create(name, [](plat::core::Ref*) {});
            item->setAnchorPoint(Vec2(0, 0));
            item->setContentSize(name->getContentSize());
            CMenuEx* menu = CMenuEx::createWithItem(item);
            menu->setContentSize(name->getContentSize());
            menu->setOpacity(0);
            const float prefixWidth = prefix->getContentSize().width;
            plat::scene::Node* text = PlainText(it->strName + it->strText, kListWidth - prefixWidth, it->colour);
            const float height = text->getContentSize().height;
            text->setPosition(prefixWidth, 0);
            menu->setPosition(prefixWidth, height - menu->getContentSize().height + 2);
            prefix->setPosition(0, height - prefix->getContentSize().height);
            row->addChild(prefix);
            row->addChild(text);
            row->addChild(menu);
            row->setContentSize(Size(prefixWidth + menu->getContentSize().width + text->getContentSize().width, height));
            row->CopyLine(*it);
            container->addChild(row);
            rows.push_back(row);
        }
        // Placed once, the newest at the bottom.
        float y = 0;
        for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
            (*it)->setPosition(0, y);
            y += (*it)->getContentSize().height + CWndChat::kRowGap;
        }
        benchmark::DoNotOptimize(rows.back());
    }
    container->release();
    state.SetItemsProcessed(state.iterations() * kLines);
}

BENCHMARK(BM_ChatWindowRows99);
BENCHMARK(BM_PlainChatRows99);

} // namespace
