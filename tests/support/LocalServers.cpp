// The local servers' frame: the sample scenario, the three servers started and stopped, their
// connections served, the game server's table of answers by request code, the scenario's pushes and the
// request log. The answers are in LocalLoginServer.cpp (the account server and the game server's
// login), LocalGameZone.cpp, LocalGameField.cpp, LocalGameQuests.cpp, LocalGameSocial.cpp,
// LocalGameContents.cpp and LocalChattingServer.cpp; the scenario files are read in ScenarioFile.cpp.
#include "support/LocalServers.h"

#include <algorithm>
#include <string>
#include <utility>

namespace umbtest {

namespace {

// Gives the three servers of the constructor the same options; only the timeout and the handling
// of errors differ from the defaults.
ScriptedServer::Options ServerOptions() {
    ScriptedServer::Options options;
    // A client may sit on a screen for as long as its player likes: nothing the run's servers wait for
    // times out, and nothing fails a test from inside them (errors are kept and reported).
    options.timeoutSeconds = 24 * 3600.0;
    options.failOnError = false;
    return options;
}

} // namespace

// Builds a scenario that needs no file: servers 1 and 2 sit in group 1, servers 3 and 4 in group
// 2, and one character waits in slot 0. Fields not set here keep the defaults of their types.
Scenario LocalServers::SampleScenario() {
    Scenario scenario;
    scenario.serverList.groups = {{1, "Aurora Coast", 20}, {2, "Ember Vale", 10}};
    // The group column must name an id from the groups above. Exactly one row is marked
    // recommended and another one last connected, so both marks appear in the list.
    const struct {
        uint16_t index;
        const char* name;
        uint8_t load;
        uint16_t group;
        bool recommended;
        bool last;
    } servers[] = {
        {1, "Aurora", 40, 1, true, false},
        {2, "Borealis", 90, 1, false, true},
        {3, "Cinder", 150, 2, false, false},
        {4, "Dusk", 60, 2, false, false},
    };
    for (const auto& s : servers) {
        ServerListServer server;
        server.index = s.index;
        server.name = s.name;
        server.load = s.load;
        server.groupId = s.group;
        server.recommended = s.recommended;
        server.lastConnected = s.last;
        scenario.serverList.servers.push_back(server);
    }
    CharRecord hero;
    hero.slot = 0;
    hero.name = "Aria";
    // A character created later is ranked above the existing ones: OnCreateCharacter takes the
    // highest lastPlay plus one, so the first one made beside this hero gets 100.
    hero.lastPlay = 99;
    scenario.characters = {hero};
    return scenario;
}

// The scenario is moved into m_scenario, and the characters, field and quests are then initialised
// from that member, not from the emptied parameter. Members are initialised in the order the class
// declares them, so m_scenario has to stay declared ahead of those three.
LocalServers::LocalServers(Scenario scenario, const std::string& patchFolder)
    : m_scenario(std::move(scenario)), m_account(std::make_unique<ScriptedServer>(ServerOptions())),
      m_game(std::make_unique<ScriptedServer>(ServerOptions())),
      m_chatting(std::make_unique<ScriptedServer>(ServerOptions())), m_characters(m_scenario.characters),
      m_field(m_scenario.field), m_quests(m_scenario.quests) {
    // The responders must be in place before ServeAccount, ServeGame and ServeChatting at the end
    // let clients in, otherwise an early request would find no answer.
    m_account->setResponder(18999, [this](const NetPacket& packet) { return OnLogin(packet); });
    m_account->setResponder(18966, [this](const NetPacket& packet) { return OnSelectServer(packet); });
    m_account->setResponder(53, [](const NetPacket&) { return Replies{{21, {}}}; });
    // The account and chatting servers answer the ping 33 with a bare 34. The game server has no
    // such automatic reply, because OnPing also carries queue places, buff removals and party
    // positions.
    m_account->setAutoReply(33, 34);
    m_chatting->setAutoReply(33, 34);
    // The chatting server says the player's lines back, as it says them to everyone.
    for (uint16_t code : {uint16_t(543), uint16_t(599)})
        m_chatting->setResponder(code, [this](const NetPacket& packet) { return Respond(kChatting, nullptr, packet); });
    // The client's plain requests: neither scrambled nor checksummed once it holds its send key.
    m_game->setClientPlainCodes({276, 369, 543, 2733, 2734, 2979, 370, 1062, 1072, 1084, 1092, 1100, 1103});
    // This has to run before InstallPushes, which looks in m_answers to tell which request codes
    // already have a responder.
    AddGameAnswers();
    InstallPushes();
    m_bodyTimer = std::thread([this] { RemoveBodies(); });
    ServeAccount();
    ServeGame();
    ServeChatting();
    if (!patchFolder.empty()) {
        // The patch server is optional. If it does not come up, its error text is copied before
        // the object that holds it is dropped, m_patch stays null and the other three servers run
        // on.
        m_patch = std::make_unique<NginxServer>(patchFolder);
        if (!m_patch->running()) {
            m_patchError = m_patch->error();
            m_patch.reset();
        }
    }
}

// Registers one game request. The responder goes through Respond rather than straight to the
// method, so that pushes and moves waiting for this code follow its answer. A second call with the
// same code replaces the first. The entry in m_answers keeps InstallPushes from overwriting the
// responder with one that has no answer.
void LocalServers::Answer(uint16_t code, GameAnswer answer) {
    m_answers[code] = answer;
    m_game->setResponder(code, [this, answer](const NetPacket& packet) { return Respond(kGame, answer, packet); });
}

// Makes sure that every request a push or move waits for reaches Respond, even when it has no
// answer of its own. A negative push.after means that the push goes out at a time instead, which
// is the work of RunTimedPushes.
void LocalServers::InstallPushes() {
    // One flag per push, at the same index as in m_scenario.pushes. It is sized here, before the
    // timer thread starts and before any request can be answered.
    m_pushed.assign(m_scenario.pushes.size(), false);
    bool timed = false;
    for (const Scenario::Push& push : m_scenario.pushes) {
        if (push.after < 0) {
            timed = true;
            continue;
        }
        const auto request = static_cast<uint16_t>(push.after);
        if (push.chatting) {
            // On the chatting server a push that waits for 33 takes the place of the automatic
            // pong, which is why Respond adds 34 itself. For 543 and 599 the same kind of
            // responder is simply set again.
            m_chatting->setResponder(request,
                                     [this](const NetPacket& packet) { return Respond(kChatting, nullptr, packet); });
        } else if (m_answers.find(request) == m_answers.end()) {
            // Only codes without an answer get this responder. With a null answer Respond starts
            // from an empty list and returns just the pushes and moves.
            m_game->setResponder(request, [this](const NetPacket& packet) { return Respond(kGame, nullptr, packet); });
        }
    }
    // Moves may wait for a request too. A negative move.after gets no responder: cast to 16 bits,
    // -1 would become 65535, so the sign is tested on the original value.
    for (const Scenario::ZoneStop& move : m_scenario.moves) {
        const auto request = static_cast<uint16_t>(move.after);
        if (move.after >= 0 && m_answers.find(request) == m_answers.end())
            m_game->setResponder(request, [this](const NetPacket& packet) { return Respond(kGame, nullptr, packet); });
    }
    // The join request starts the clock of the pushes at a time: it has its answer already.
    if (timed) m_timer = std::thread([this] { RunTimedPushes(); });
}

// The common way out for the game server's requests and the chatting server's scripted ones. The
// replies are gathered in sending order: the answer itself, then what belongs to it, then the
// scenario's pushes in list order, and last a zone move.
LocalServers::Replies LocalServers::Respond(Server server, GameAnswer answer, const NetPacket& packet) {
    // The answer runs before m_stateMutex is taken below, because answers such as OnPing lock it
    // themselves and a std::mutex must not be locked twice by one thread.
    Replies replies = answer ? (this->*answer)(packet) : Replies{};
    // The live ranking of the fight a move to a field boss led into, once its entry is complete.
    if (server == kGame && packet.code == 325) {
        const Replies ranking = m_bossAnswers.RankingAfterEntry();
        replies.insert(replies.end(), ranking.begin(), ranking.end());
    }
    // The chatting server's pong, which its responder stands in for.
    if (server == kChatting && packet.code == 33) replies.insert(replies.begin(), {34, {}});
    if (server == kChatting && (packet.code == 543 || packet.code == 599)) {
        // The fields are read in the order the client wrote them, and those the echo does not need
        // are read only to step past them. The echo has another order: 543 comes in with the name
        // before the text and goes out with the text first.
        BodyReader said(packet.body);
        std::string name, text;
        uint32_t id = 0;
        int race = 0;
        if (packet.code == 543) {
            // u32 id | u16 level | str guild | str name | str text | u8 | u8 race
            id = said.ar.GetUnsigned();
            said.ar.GetWord();
            said.ar.GetString();
            name = said.ar.GetString();
            text = said.ar.GetString();
            said.ar.GetByte();
            race = said.ar.GetByte();
        } else {
            // u32 id | u8 race | str name | str text | i32
            id = said.ar.GetUnsigned();
            race = said.ar.GetByte();
            name = said.ar.GetString();
            text = said.ar.GetString();
        }
        // A body that is empty or ends too early gets no echo, but the pushes below still go out
        // for it.
        if (!packet.body.empty() && !said.ar.IsShortRead()) {
            Body echo;
            if (packet.code == 543)
                echo.str(text).str(name).u32(id).i32(0).u8(static_cast<uint8_t>(race));
            else
                echo.i32(static_cast<int32_t>(id)).u8(static_cast<uint8_t>(race)).str(text).str(name).i32(0);
            replies.emplace_back(packet.code, echo);
        }
    }
    std::lock_guard<std::mutex> lock(m_stateMutex);
    for (size_t i = 0; i < m_scenario.pushes.size(); ++i) {
        const Scenario::Push& push = m_scenario.pushes[i];
        // All three conditions must hold: the request code, the server it came to, and for a push
        // marked once that it has not gone out yet. A push after 276 marked once follows the first
        // name check only; without the mark it follows each one. Timed pushes never match, since
        // their after is negative and a packet code is not.
        if (push.after != packet.code || push.chatting != (server == kChatting) || (push.once && m_pushed[i])) continue;
        m_pushed[i] = true;
        replies.emplace_back(push.code, push.body);
    }
    // A move that waits for this request, once the entry before it is complete.
    if (server == kGame && m_nextMove < m_scenario.moves.size() && m_scenario.moves[m_nextMove].after == packet.code &&
        !m_entering) {
        // The moves are used strictly in list order, at most one per request. Only the move at
        // m_nextMove is compared, so a request that a later move waits for does nothing until the
        // earlier ones are done.
        const Replies move = ZoneEnvironmentOf(m_scenario.moves[m_nextMove++], false);
        replies.insert(replies.end(), move.begin(), move.end());
    }
    // Only the first join sets the clock; joining again does not restart the timed pushes. The
    // notification also wakes RemoveBodies, which shares the condition variable and just checks
    // its own due time again.
    if (server == kGame && packet.code == 4100 && !m_joinSeen) {
        m_joinSeen = true;
        m_joinAt = std::chrono::steady_clock::now();
        m_timerChanged.notify_all();
    }
    return replies;
}

// Runs on m_bodyTimer for the lifetime of the object and sends the removal of bodies when they
// fall due. Each wake-up goes back to the top of the loop, so a spurious one, a stop request or a
// body due sooner are all handled by looking again.
void LocalServers::RemoveBodies() {
    std::unique_lock<std::mutex> lock(m_stateMutex);
    while (!m_timerStop) {
        // Without a due body there is no time to wait for, so the thread sleeps until
        // m_timerChanged is notified.
        const std::optional<FieldPlay::Time> due = m_field.NextBodyDue();
        if (!due) {
            m_timerChanged.wait(lock);
            continue;
        }
        if (std::chrono::steady_clock::now() < *due) {
            m_timerChanged.wait_until(lock, *due);
            continue;
        }
        const Replies removals = m_field.TakeDueBodies(std::chrono::steady_clock::now());
        // The due bodies are taken under the lock but sent without it, so that requests needing
        // m_stateMutex are not held up by the sending. The stop flag may change meanwhile, and the
        // loop tests it after locking again.
        lock.unlock();
        m_game->push(removals);
        lock.lock();
    }
}

// Runs on m_timer, which exists only if the scenario has a push with a time. Each round looks for
// the earliest unsent push, waits for it or sends it, and the thread ends once none is left.
void LocalServers::RunTimedPushes() {
    std::unique_lock<std::mutex> lock(m_stateMutex);
    while (!m_timerStop) {
        // The unsent push due first whose clock has started (the join, or the chatting connection).
        size_t next = m_scenario.pushes.size();
        // Tells two cases apart when no push can be chosen: nothing left to send, which ends the
        // thread, or pushes whose clock has not started, for which it must keep waiting.
        bool waiting = false;
        std::chrono::steady_clock::time_point due{};
        for (size_t i = 0; i < m_scenario.pushes.size(); ++i) {
            const Scenario::Push& push = m_scenario.pushes[i];
            if (push.after >= 0 || m_pushed[i]) continue;
            waiting = true;
            if (!(push.chatting ? m_chattingSeen : m_joinSeen)) continue;
            // The time counts from the join or from the chatting connection, in seconds with
            // fractions: an at of 1.5 falls due 1500000 microseconds after that start.
            const auto at = (push.chatting ? m_chattingAt : m_joinAt) +
                            std::chrono::microseconds(static_cast<long long>(push.at * 1e6));
            // The strict comparison keeps the list order for pushes due at the same moment: the
            // first one found stays chosen, and the other follows in the next round.
            if (next == m_scenario.pushes.size() || at < due) next = i, due = at;
        }
        if (!waiting) return;
        if (next == m_scenario.pushes.size()) {
            m_timerChanged.wait(lock);
            continue;
        }
        if (std::chrono::steady_clock::now() < due) {
            m_timerChanged.wait_until(lock, due);
            continue;
        }
        // The push is marked while the lock is still held, then copied, so that the sending below
        // needs no access to the shared state.
        m_pushed[next] = true;
        const Scenario::Push push = m_scenario.pushes[next];
        lock.unlock();
        (push.chatting ? m_chatting : m_game)->push({{push.code, push.body}});
        lock.lock();
    }
}

// The table of game requests. Several codes may share one method, which then has to tell them
// apart by the packet's code.
void LocalServers::AddGameAnswers() {
    Answer(53, &LocalServers::OnGameKeyAnswered);
    Answer(33, &LocalServers::OnPing);
    Answer(2782, &LocalServers::OnWhisperCheck);
    Answer(2893, &LocalServers::OnBlockName);
    Answer(1120, &LocalServers::OnCharacterInfo);
    Answer(1122, &LocalServers::OnCharacterInfo);
    Answer(543, &LocalServers::OnPartyCommand);
    Answer(2801, &LocalServers::OnPartyInvitePossible);
    Answer(2401, &LocalServers::OnDiceChoice);
    for (uint16_t code : {uint16_t(933), uint16_t(934), uint16_t(935), uint16_t(936), uint16_t(2902)})
        Answer(code, &LocalServers::OnFriendRequest);
    Answer(1536, &LocalServers::OnMailRequest);
    Answer(1537, &LocalServers::OnMailRequest);
    Answer(2768, &LocalServers::OnRankingRequest);
    Answer(4103, &LocalServers::OnQueueTicket);
    Answer(16388, &LocalServers::OnCharacterList);
    Answer(4096, &LocalServers::OnCharacterList);
    Answer(276, &LocalServers::OnCheckName);
    Answer(274, &LocalServers::OnCreateCharacter);
    Answer(287, &LocalServers::OnDeleteWait);
    Answer(288, &LocalServers::OnDeleteWaitCancel);
    Answer(369, &LocalServers::OnRename);
    Answer(376, &LocalServers::OnPlaceMerged);
    Answer(4100, &LocalServers::OnJoinGame);
    Answer(325, &LocalServers::OnZoneLoaded);
    Answer(530, &LocalServers::OnCommand);
    Answer(333, &LocalServers::OnHit);
    Answer(584, &LocalServers::OnUseItemIndex);
    Answer(585, &LocalServers::OnUseItem);
    Answer(531, &LocalServers::OnMoveItem);
    Answer(2312, &LocalServers::OnLockItem);
    for (uint16_t code : {346, 534, 591, 2313, 2314, 3133, 3134, 3150}) Answer(code, &LocalServers::OnBagRequest);
    Answer(572, &LocalServers::OnEnhanceItem);
    Answer(362, &LocalServers::OnDecompose);
    Answer(1367, &LocalServers::OnOptionChange);
    for (uint16_t code : {567, 363, 575, 364}) Answer(code, &LocalServers::OnSocketRequest);
    Answer(1801, &LocalServers::OnMarketPrice);
    Answer(381, &LocalServers::OnExitPhasing);
    Answer(282, &LocalServers::OnPvpMode);
    Answer(277, &LocalServers::OnRevive);
    Answer(953, &LocalServers::OnHuntSettings);
    Answer(345, &LocalServers::OnOptionWord);
    Answer(2786, &LocalServers::OnZoneEscape);
    Answer(3062, &LocalServers::OnHelpCallReturn);
    Answer(2048, &LocalServers::OnCashShopCatalogue);
    Answer(2049, &LocalServers::OnCashShopPurchase);
    Answer(327, &LocalServers::OnRequestNpc);
    Answer(566, &LocalServers::OnQuestCommand);
    Answer(576, &LocalServers::OnQuestDialogRead);
    for (uint16_t code : {3088, 3089, 3090, 3091, 3096}) Answer(code, &LocalServers::OnDailyQuestRequest);
    for (uint16_t code : {1552, 1553, 1554}) Answer(code, &LocalServers::OnLocalQuestRequest);
    for (uint16_t code : {3160, 3161}) Answer(code, &LocalServers::OnRaceMissionRequest);
    Answer(3164, &LocalServers::OnRaceMissionMove);
    Answer(1808, &LocalServers::OnDailyMissionClaim);
    for (uint16_t code : {2394, 2397, 2398, 3050}) Answer(code, &LocalServers::OnRewardClaim);
    Answer(3233, &LocalServers::OnCampaignClaim);
    for (uint16_t code : {2500, 2818, 2833}) Answer(code, &LocalServers::OnLeaveDungeon);
    Answer(2816, &LocalServers::OnEnterDestroyedDungeon);
    for (uint16_t code : {3168, 3169, 3170}) Answer(code, &LocalServers::OnLabyrinthRequest);
    for (uint16_t code : {2610, 2611, 2612, 2618}) Answer(code, &LocalServers::OnArenaRequest);
    // Each group of answers is reset from its part of the scenario before its codes are
    // registered, so no request can meet the state from before the reset.
    m_bibleWarAnswers.Reset();
    for (uint16_t code : BibleWarAnswers::kCodes) Answer(code, &LocalServers::OnBibleWarRequest);
    m_dungeonAnswers.Reset(m_scenario.dungeons);
    for (uint16_t code : DungeonAnswers::kCodes) Answer(code, &LocalServers::OnDungeonAnswer);
    m_bossAnswers.Reset(m_scenario.bosses);
    for (uint16_t code : BossAnswers::kCodes) Answer(code, &LocalServers::OnBossAnswer);
    m_fiveBattleAnswers.Reset(m_scenario.fiveBattle);
    for (uint16_t code : FiveBattleAnswers::kCodes) Answer(code, &LocalServers::OnFiveBattleAnswer);
    m_eventAnswers.Reset(m_scenario.events);
    for (uint16_t code : EventAnswers::kCodes) Answer(code, &LocalServers::OnEventAnswer);
    m_battleFieldAnswers.Reset(m_scenario.battleField);
    for (uint16_t code : BattleFieldAnswers::kCodes) Answer(code, &LocalServers::OnBattleFieldAnswer);
    m_tierAnswers.Reset(m_scenario.tiers);
    for (uint16_t code : TierAnswers::kCodes) Answer(code, &LocalServers::OnTierAnswer);
    for (uint16_t code : {3130, 3131, 3132}) Answer(code, &LocalServers::OnInquiry);
    for (uint16_t code : {2944, 2945, 2947, 2948}) Answer(code, &LocalServers::OnPetRequest);
    for (uint16_t code : {3186, 3189, 3192, 3193}) Answer(code, &LocalServers::OnTransformRequest);
    // The records are stored by serial, so if the scenario lists a serial twice, the later record
    // replaces the earlier one.
    for (const Scenario::TransformRedraw& record : m_scenario.transformRedraws)
        m_transformRedraws[record.serial] = record;
    Answer(2432, &LocalServers::OnMakeItem);
    for (uint16_t code : {526, 326, 289}) Answer(code, &LocalServers::OnSkillLevelUp);
    for (uint16_t code : {3104, 3109, 3110}) Answer(code, &LocalServers::OnTraitRequest);
    Answer(2867, &LocalServers::OnCollectionCoin);
    Answer(371, &LocalServers::OnGuideStart);
    Answer(949, &LocalServers::OnZoneInfo);
    Answer(290, &LocalServers::OnInstantMove);
    Answer(343, &LocalServers::OnNavTarget);
    Answer(1405, &LocalServers::OnSiegeRewardMail);
    Answer(2963, &LocalServers::OnWarApply);
    Answer(2800, &LocalServers::OnPartyPositions);
    for (uint16_t code : {1088, 1084, 1103, 1072, 1074, 1089, 2056, 1086, 370})
        Answer(code, &LocalServers::OnGuildRequest);
    for (uint16_t code : {2097, 2095, 2112, 2114, 2116, 2117, 2118, 2105, 1085, 2098, 2109, 1092, 2099})
        Answer(code, &LocalServers::OnGuildActivity);
}

// Empty when no patch folder was given or the patch server did not start; PatchAccessLog behaves
// the same way.
std::string LocalServers::PatchAddress() const {
    return m_patch ? m_patch->address() : std::string();
}

std::string LocalServers::PatchAccessLog() const {
    return m_patch ? m_patch->accessLog() : std::string();
}

// The order matters: first no new connection may be awaited, then the timer threads end, and only
// then do the servers go, because those threads push through m_game and m_chatting.
LocalServers::~LocalServers() {
    {
        std::lock_guard<std::mutex> lock(m_serveMutex);
        // A connection that closes while the servers are being taken down still calls its serving
        // method, which sees this flag and returns without touching the server.
        m_bStopping = true;
    }
    {
        std::lock_guard<std::mutex> lock(m_stateMutex);
        // Set under m_stateMutex, because the timer threads test the flag and go to sleep under
        // that same lock. Otherwise the notification could fall between the test and the wait, and
        // the join below would hang.
        m_timerStop = true;
        m_timerChanged.notify_all();
    }
    if (m_timer.joinable()) m_timer.join();
    if (m_bodyTimer.joinable()) m_bodyTimer.join();
    // The account server's answers name the game and chatting ports: it goes first.
    m_account.reset();
    m_game.reset();
    m_chatting.reset();
    m_patch.reset();
}

// Each connection: the send key, then, once the client has answered it (53), connected (21). The
// answers go by responders, not by expected packets, so that a connection sees only its own packets.
void LocalServers::ServeAccount() {
    std::lock_guard<std::mutex> lock(m_serveMutex);
    if (m_bStopping) return;
    // The last step calls this method again once the connection has closed, so a client that comes
    // back is served by the same steps.
    m_account->accept().sendSendKey(53, Key(1)).serveUntilClosed().run([this] { ServeAccount(); });
}

void LocalServers::ServeGame() {
    std::lock_guard<std::mutex> lock(m_serveMutex);
    if (m_bStopping) return;
    // Every game connection queues afresh.
    m_game
        ->run([this] {
            std::lock_guard<std::mutex> lock(m_stateMutex);
            // The queue is refilled before the next client is accepted. With a queue of 3, the
            // ticket is answered with 3 places, the next pings report 2, 1 and 0, and later pings
            // say nothing more about it. While m_queued is false, pings do not move the player up.
            m_queueLeft = m_scenario.queue;
            m_queued = false;
        })
        .accept()
        .sendSendKey(53, Key(2))
        .serveUntilClosed()
        .run([this] {
            {
                std::lock_guard<std::mutex> lock(m_stateMutex);
                // The count is raised before the next accept is set up, and the state lock is
                // given up first, so ServeGame does not take m_serveMutex while holding it.
                ++m_gameClosed;
            }
            ServeGame();
        });
}

size_t LocalServers::GameConnectionsClosed() const {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_gameClosed;
}

// 325 in: 16 bytes, the MD5 of a zone's blocked tile bits. The log names the zone whose digest they are.
std::string LocalServers::LoadReportFields(const Bytes& body) const {
    // The digest cannot be turned back into a zone, so the digest of each known zone is compared
    // with the body in turn, and the first match is named. A body that is not 16 bytes long
    // matches none.
    for (const auto& [zone, file] : m_world.zones) {
        const std::array<uint8_t, 16> digest = ZoneDigest(file);
        if (body.size() == digest.size() && std::equal(digest.begin(), digest.end(), body.begin()))
            return "load report: the digest of zone " + std::to_string(zone);
    }
    return "load report: the digest of no zone";
}

// Appends the requests that arrived since the last call to m_log. The caller must hold m_mutex,
// which guards m_seen, m_log and m_handedOut; RequestLog and NewRequests both do.
void LocalServers::Collect() {
    const ScriptedServer* servers[3] = {m_account.get(), m_game.get(), m_chatting.get()};
    const char* names[3] = {"account", "game", "chatting"};
    // The new requests of the three servers in the order they arrived, however long since the last look.
    std::vector<std::pair<int, NetPacket>> fresh;
    for (int i = 0; i < 3; ++i) {
        const std::vector<NetPacket> received = servers[i]->received();
        // m_seen holds how many packets of each server are already logged. This relies on
        // received() returning the whole list from the start, in an unchanging order.
        for (size_t n = m_seen[i]; n < received.size(); ++n) fresh.emplace_back(i, received[n]);
        m_seen[i] = received.size();
    }
    // The packets were gathered server by server, so they are sorted by arrival. The stable sort
    // keeps those with equal arrival in the order account, game, chatting.
    std::stable_sort(fresh.begin(), fresh.end(),
                     [](const auto& a, const auto& b) { return a.second.arrival < b.second.arrival; });
    for (const auto& [i, packet] : fresh) {
        // A line is the server, the code and the body size, then readable fields if there are
        // some, then the hex. A login of 40 bytes gives just "account 18999 40", since account
        // bodies are kept out.
        std::string line =
            std::string(names[i]) + " " + std::to_string(packet.code) + " " + std::to_string(packet.body.size());
        std::string fields;
        if (i == 1)
            fields = packet.code == 325 ? LoadReportFields(packet.body) : FieldPlay::Describe(packet.code, packet.body);
        if (fields.empty() && i > 0) fields = ChatFields(static_cast<Server>(i), packet.code, packet.body);
        if (!fields.empty()) line += " " + fields;
        const Bytes& body = packet.body;
        if (!body.empty() && !BodyKeptOut(static_cast<Server>(i), packet.code)) {
            static const char kDigits[] = "0123456789abcdef";
            line += " hex ";
            // Two digits per byte, the high half first: 0x2f becomes "2f".
            for (uint8_t byte : body) line += {kDigits[byte >> 4], kDigits[byte & 15]};
        }
        m_log.push_back(line);
    }
}

// The texts of the chat requests, as the log shows them.
std::string LocalServers::ChatFields(Server server, uint16_t code, const Bytes& body) {
    // The fields ahead of the text are read only to reach it, in the same order as in Respond. A
    // change to either request's layout has to be made in both places. An empty result tells
    // Collect that there is nothing readable to add.
    BodyReader read(body);
    std::string text;
    if (server == kChatting && code == 543) {
        read.ar.GetUnsigned();
        read.ar.GetWord();
        read.ar.GetString();
        read.ar.GetString();
        text = read.ar.GetString();
    } else if (server == kChatting && code == 599) {
        read.ar.GetUnsigned();
        read.ar.GetByte();
        read.ar.GetString();
        text = read.ar.GetString();
    } else if (server == kGame && (code == 543 || code == 2782 || code == 2893)) {
        text = read.ar.GetString();
    } else {
        return "";
    }
    // A body that does not read as the request is shown in hex alone.
    if (body.empty() || read.ar.IsShortRead()) return "";
    return "\"" + text + "\"";
}

// A true result leaves out only the hex; Collect still logs the code, the size and any fields it
// could read.
bool LocalServers::BodyKeptOut(Server server, uint16_t code) {
    if (server == kAccount) return true; // the login's account and password, the server choice
    switch (code) {
    case 53:    // the answer to the send key: the session's key
    case 4103:  // the queue ticket: the publisher's account
    case 16388: // the certifications: the account, the password and the token
    case 16390: return server == kGame;
    default: return false;
    }
}

// Returns the whole log from the start and leaves m_handedOut alone, so it takes nothing away from
// the next NewRequests.
std::vector<std::string> LocalServers::RequestLog() {
    std::lock_guard<std::mutex> lock(m_mutex);
    Collect();
    return m_log;
}

std::vector<std::string> LocalServers::NewRequests() {
    std::lock_guard<std::mutex> lock(m_mutex);
    Collect();
    // Only the lines not yet handed out are returned: with 5 lines logged and 3 handed out, the
    // caller gets the fourth and fifth, and the next call starts after them.
    std::vector<std::string> lines(m_log.begin() + static_cast<std::ptrdiff_t>(m_handedOut), m_log.end());
    m_handedOut = m_log.size();
    return lines;
}

bool LocalServers::GameReceived(uint16_t code) const {
    return !GamePackets(code).empty();
}

// Reads the game server's packets directly, apart from the log, so asking here neither adds log
// lines nor changes what NewRequests returns.
std::vector<NetPacket> LocalServers::GamePackets(uint16_t code) const {
    std::vector<NetPacket> packets;
    for (const NetPacket& packet : m_game->received())
        if (packet.code == code) packets.push_back(packet);
    return packets;
}

std::vector<CharRecord> LocalServers::Characters() const {
    // The requests change the characters under this lock, so the caller gets a copy of one
    // consistent state, which later requests do not alter.
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_characters;
}

std::vector<std::string> LocalServers::Errors() const {
    std::vector<std::string> errors;
    const char* names[3] = {"account", "game", "chatting"};
    const ScriptedServer* servers[3] = {m_account.get(), m_game.get(), m_chatting.get()};
    // The servers' own errors come first, each with its server's name in front; those kept in
    // m_errors follow as they are, read under the state lock.
    for (int i = 0; i < 3; ++i)
        for (const std::string& error : servers[i]->errors()) errors.push_back(std::string(names[i]) + ": " + error);
    std::lock_guard<std::mutex> lock(m_stateMutex);
    errors.insert(errors.end(), m_errors.begin(), m_errors.end());
    return errors;
}

} // namespace umbtest
