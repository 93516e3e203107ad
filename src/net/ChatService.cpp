/*
 * Routes chat calls to the registered chat log, or to one that drops each line when there is none.
 */
#include "net/ChatService.h"

#include "core/Registered.h"

namespace {

struct CNoChat final : IChatService {
    bool AddChat(const std::string&, unsigned, int, int, const std::string&, unsigned, uint64_t, bool,
                 const std::string&, int, int, bool, bool) override {
        return false;
    }
    // Blocked is the answer that makes a caller drop the line; false would let it go on with no
    // log to hold it.
    bool IsblockUserChat(uint64_t, const char*) override { return true; }
    void AddBuffer(const std::string&) override {}
    void ClearAllList() override {}
    void SetWhisperUserName(const std::string&) override {}
    void SetChatLimitTimer(double) override {}
    void SetChatType(int) override {}
};

} // namespace

void SetChatService(IChatService* service) {
    CRegistered<IChatService>::Set(service);
}

IChatService& GetChatService() {
    static CNoChat none;
    return CRegistered<IChatService>::Get(none);
}
