#include "net/ChatService.h"

namespace {

struct CNoChat final : IChatService {
    bool AddChat(const std::string&, unsigned, int, int, const std::string&, unsigned, uint64_t, bool,
                 const std::string&, int, int, bool, bool) override {
        return false;
    }
    bool IsblockUserChat(uint64_t, const char*) override { return true; }
    void AddBuffer(const std::string&) override {}
    void ClearAllList() override {}
    void SetWhisperUserName(const std::string&) override {}
    void SetChatLimitTimer(double) override {}
    void SetChatType(int) override {}
};

IChatService*& Registered() {
    static IChatService* service = nullptr;
    return service;
}

} // namespace

void SetChatService(IChatService* service) {
    Registered() = service;
}

IChatService& GetChatService() {
    static CNoChat none;
    IChatService* service = Registered();
    return service ? *service : none;
}
