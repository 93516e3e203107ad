/*
 * Holds the function pointers through which higher floors join in reading a login record: a reader
 * for each block, a guild reader and a list of tail listeners. Each store is a function-local
 * static built on first use, so registering does not depend on the order in which static objects
 * are initialised.
 */
#include "world/LoginRecordBlocks.h"

#include <algorithm>
#include <vector>

#include "world/LoginGuildBlock.h"

namespace {

LoginBlockReader* Readers() {
    static LoginBlockReader readers[static_cast<int>(ELoginBlock::kCount)] = {};
    return readers;
}

} // namespace

void SetLoginBlockReader(ELoginBlock block, LoginBlockReader reader) {
    Readers()[static_cast<int>(block)] = reader;
}

bool ReadLoginBlock(ELoginBlock block, CAr& ar) {
    LoginBlockReader reader = Readers()[static_cast<int>(block)];
    // An empty slot gives false just as a failed read does, so the caller cannot tell the two
    // apart.
    return reader && reader(ar);
}

namespace {
std::vector<LoginTailListener>& TailListeners() {
    static std::vector<LoginTailListener> listeners;
    return listeners;
}
} // namespace

void AddLoginTailListener(LoginTailListener listener) {
    if (!listener) return;
    std::vector<LoginTailListener>& listeners = TailListeners();
    // Registering the same function twice keeps its first place and runs it once.
    if (std::find(listeners.begin(), listeners.end(), listener) == listeners.end()) listeners.push_back(listener);
}

void RunLoginTailListeners() {
    for (LoginTailListener listener : TailListeners()) listener();
}

namespace {
LoginGuildReader& GuildReader() {
    static LoginGuildReader reader = nullptr;
    return reader;
}
} // namespace

void SetLoginGuildReader(LoginGuildReader reader) {
    GuildReader() = reader;
}

bool ReadLoginGuild(CAr& ar, bool present, uint64_t idPlayer, LoginGuildView& view) {
    LoginGuildReader reader = GuildReader();
    return reader && reader(ar, present, idPlayer, view);
}
