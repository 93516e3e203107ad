#pragma once
#include <string>
#include <vector>

#include "social/ChatManager.h"

namespace umbtest {

// The lines the chat model filed under a type, oldest first (the model keeps them newest first).
inline std::vector<CHAT_ITEM> ChatLinesOf(int type) {
    std::vector<CHAT_ITEM> lines;
    if (ChatList* list = CChatManager::GetInstance()->GetChatList(type)) lines.assign(list->rbegin(), list->rend());
    return lines;
}

// Their texts, oldest first.
inline std::vector<std::string> ChatTextsOf(int type) {
    std::vector<std::string> texts;
    for (const CHAT_ITEM& line : ChatLinesOf(type)) texts.push_back(line.strText);
    return texts;
}

inline unsigned ChatRgb(const CHAT_ITEM& line) {
    return (unsigned(line.colour.r) << 16) | (unsigned(line.colour.g) << 8) | line.colour.b;
}

// Every line the model hands to its views from its making on, in order, whatever list it went to.
class ChatRecorder final : public IChatView {
public:
    ChatRecorder() { CChatManager::GetInstance()->AddView(this); }
    ~ChatRecorder() {
        if (CChatManager* chat = CChatManager::m_pInstance) chat->RemoveView(this);
    }
    ChatRecorder(const ChatRecorder&) = delete;
    ChatRecorder& operator=(const ChatRecorder&) = delete;

    void AddChatItem(const CHAT_ITEM& line, int) override { m_lines.push_back(line); }
    const std::vector<CHAT_ITEM>& Lines() const { return m_lines; }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const CHAT_ITEM& line : m_lines) texts.push_back(line.strText);
        return texts;
    }
    void Clear() { m_lines.clear(); }

private:
    std::vector<CHAT_ITEM> m_lines;
};

} // namespace umbtest
