#include "support/LocalServers.h"

#include <string>

#include "core/Ar.h"

namespace umbtest {
namespace {

ScriptedServer::Options ServerOptions() {
    ScriptedServer::Options options;
    // A client may sit on a screen for as long as its player likes: nothing the run's servers wait for
    // times out, and nothing fails a test from inside them (errors are kept and reported).
    options.timeoutSeconds = 24 * 3600.0;
    options.failOnError = false;
    return options;
}

// The texts at the start of a body, read as the client wrote them; empty past the end.
std::vector<std::string> Texts(const NetPacket& packet, int count) {
    std::vector<uint8_t> bytes = packet.body;
    CAr ar(bytes.data(), static_cast<unsigned>(bytes.size()), 1);
    std::vector<std::string> texts;
    for (int i = 0; i < count; ++i) texts.push_back(ar.GetString());
    return texts;
}

} // namespace

LocalServers::Setup LocalServers::SampleSetup() {
    Setup setup;
    setup.serverList.groups = {{1, "Aurora Coast", 20}, {2, "Ember Vale", 10}};
    const struct {
        uint16_t index;
        const char* name;
        uint8_t load;
        uint16_t group;
        bool recommended;
        bool last;
    } servers[] = {
        {1, "Aurora", 40, 1, true, false},  {2, "Borealis", 90, 1, false, true},
        {3, "Cinder", 150, 2, false, false}, {4, "Dusk", 60, 2, false, false},
    };
    for (const auto& s : servers) {
        ServerListServer server;
        server.index = s.index;
        server.name = s.name;
        server.load = s.load;
        server.groupId = s.group;
        server.recommended = s.recommended;
        server.lastConnected = s.last;
        setup.serverList.servers.push_back(server);
    }
    CharRecord hero;
    hero.slot = 0;
    hero.name = "Aria";
    hero.lastPlay = 99;
    setup.characters = {hero};
    return setup;
}

LocalServers::LocalServers(Setup setup, const std::string& patchFolder)
    : m_setup(std::move(setup)),
      m_account(std::make_unique<ScriptedServer>(ServerOptions())),
      m_game(std::make_unique<ScriptedServer>(ServerOptions())),
      m_chatting(std::make_unique<ScriptedServer>(ServerOptions())) {
    // 18999 in: str version, str account, str password, bool. The list carries the account back.
    m_account->setResponder(18999, [this](const NetPacket& packet) {
        ServerListMessage list = m_setup.serverList;
        list.account = Texts(packet, 2)[1];
        return ScriptedServer::Replies{{18974, BuildServerList(list)}};
    });
    // 18966 in: u16 server index, str account. 18965 out: u16 index, u16 0, u8 0, str host, u16 game
    // port, u16 chatting port.
    m_account->setResponder(18966, [this](const NetPacket& packet) {
        std::vector<uint8_t> bytes = packet.body;
        CAr ar(bytes.data(), static_cast<unsigned>(bytes.size()), 1);
        const unsigned index = ar.GetWord();
        return ScriptedServer::Replies{
            {18965, Body().u16(index).u16(0).u8(0).str(ScriptedServer::host()).u16(gamePort()).u16(chattingPort())}};
    });
    m_account->setResponder(53, [](const NetPacket&) { return ScriptedServer::Replies{{21, {}}}; });
    // The game server admits at once: connected, then the queue ticket 4103 the client answers.
    m_game->setResponder(53, [](const NetPacket&) { return ScriptedServer::Replies{{21, {}}, {4103, {}}}; });
    m_game->setAutoReply(4103, 4101, Body().u16(0));
    // An equipment entry per character: a list without any is an account without characters.
    std::vector<int> equipment;
    for (const CharRecord& record : m_setup.characters) equipment.push_back(record.slot);
    const Bytes characters = CharList(m_setup.characters, m_setup.openSlots, 0, equipment);
    m_game->setAutoReply(16388, 4096, characters);
    m_game->setAutoReply(4096, 4096, characters);
    ServeAccount();
    ServeGame();
    ServeChatting();
    if (!patchFolder.empty()) {
        m_patch = std::make_unique<NginxServer>(patchFolder);
        if (!m_patch->running()) {
            m_patchError = m_patch->error();
            m_patch.reset();
        }
    }
}

std::string LocalServers::PatchAddress() const {
    return m_patch ? m_patch->address() : std::string();
}

std::string LocalServers::PatchAccessLog() const {
    return m_patch ? m_patch->accessLog() : std::string();
}

LocalServers::~LocalServers() {
    // The account server's answers name the game and chatting ports: it goes first.
    m_account.reset();
    m_game.reset();
    m_chatting.reset();
    m_patch.reset();
}

// Each connection: the send key, then, once the client has answered it (53), connected (21). The
// answers go by responders, not by expected packets, so that a connection sees only its own packets.
void LocalServers::ServeAccount() {
    m_account->accept().sendSendKey(53, Key(1)).serveUntilClosed().run([this] { ServeAccount(); });
}

void LocalServers::ServeGame() {
    m_game->accept().sendSendKey(53, Key(2)).serveUntilClosed().run([this] { ServeGame(); });
}

void LocalServers::ServeChatting() {
    m_chatting->accept().serveUntilClosed().run([this] { ServeChatting(); });
}

void LocalServers::Collect() {
    const ScriptedServer* servers[3] = {m_account.get(), m_game.get(), m_chatting.get()};
    const char* names[3] = {"account", "game", "chatting"};
    for (int i = 0; i < 3; ++i) {
        const std::vector<NetPacket> received = servers[i]->received();
        for (size_t n = m_seen[i]; n < received.size(); ++n)
            m_log.push_back(std::string(names[i]) + " " + std::to_string(received[n].code) + " " +
                            std::to_string(received[n].body.size()));
        m_seen[i] = received.size();
    }
}

std::vector<std::string> LocalServers::RequestLog() {
    std::lock_guard<std::mutex> lock(m_mutex);
    Collect();
    return m_log;
}

std::vector<std::string> LocalServers::NewRequests() {
    std::lock_guard<std::mutex> lock(m_mutex);
    Collect();
    std::vector<std::string> lines(m_log.begin() + static_cast<std::ptrdiff_t>(m_handedOut), m_log.end());
    m_handedOut = m_log.size();
    return lines;
}

bool LocalServers::GameReceived(uint16_t code) const {
    for (const NetPacket& packet : m_game->received())
        if (packet.code == code) return true;
    return false;
}

std::vector<std::string> LocalServers::Errors() const {
    std::vector<std::string> errors;
    const char* names[3] = {"account", "game", "chatting"};
    const ScriptedServer* servers[3] = {m_account.get(), m_game.get(), m_chatting.get()};
    for (int i = 0; i < 3; ++i)
        for (const std::string& error : servers[i]->errors()) errors.push_back(std::string(names[i]) + ": " + error);
    return errors;
}

} // namespace umbtest
