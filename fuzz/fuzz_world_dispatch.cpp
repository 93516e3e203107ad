// Arbitrary game-connection packets through the dispatch of a client standing in a world: the sample
// world's zone loaded from its file, the player's own character made from its login record and three
// monsters around it, so that the mover commands (382, 372, 827, 835, 380, 858), the zone packet's
// records and the zone switch of the zone environment (324) reach live objects. After each input the
// load a switch started is finished, the windows its messages opened are closed and the zone is
// emptied (another zone it entered gives way to the sample zone, whose whole background stays loaded);
// the next input finds the sample zone and its objects made anew. No socket and no server: the packets
// come from the input.
//
// Input: records of
//   u16 length n, little-endian
//   n   bytes handed to the game connection as a received packet (u16 code, body)
// A record cut short by the end of the input is handed over as far as it goes.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "FuzzObjectMessages.h"
#include "app/FloorsInstall.h"
#include "combat/NetMsgHitDecision.h"
#include "core/LogText.h"
#include "core/ResourcePath.h"
#include "messages/NetGame.h"
#include "net/NetGameBase.h"
#include "net/NetMsgHandler.h"
#include "platform/core/ref.h"
#include "platform/files/file_utils.h"
#include "platform/scene/director.h"
#include "platform/scene/scheduler.h"
#include "support/SampleMovers.h"
#include "support/WorldFileWriter.h"
#include "support/WorldRecords.h"
#include "ui/RootLayer.h"
#include "world/IdMgr.h"
#include "world/LoadManager.h"
#include "world/User2D.h"
#include "world/World.h"
#include "world/Zone2D.h"
#include "world/ZoneLayer2D.h"
#include "world/ZoneRenderer.h"

namespace {

constexpr uint32_t kPlayerId = 0x7000;
constexpr unsigned kSampleZone = 1;

void SetUpOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    const std::string folder = fuzzsupport::MakeScratchFolder("fuzz_world_dispatch");
    plat::files::FileUtils::getInstance()->setWritablePath(folder + "/");
    SetResourcePath(folder.c_str());
    for (const auto& [name, bytes] : umbtest::WorldFiles(umbtest::SampleWorld())) {
        const std::filesystem::path path = std::filesystem::path(folder) / name;
        std::filesystem::create_directories(path.parent_path());
        fuzzsupport::WriteFile(path.string(), reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }
    if (!CWorld::GetInstance()->LoadBinaryConfig((folder + "/configure/world.dat").c_str())) std::abort();
    AddNetMsgHandler(CNetGameBase::GetInstance());
    NetGame().AddMessage();
    static fuzzsupport::NoHitDisplay display;
    CHitDisplay::Set(&display);
    CNetMsgHitDecision::GetInstance()->SetNetManager(CNetGameBase::GetInstance(), true);
}

// The login record and the monsters of an entry, as a join zone brings them.
const umbtest::Bytes& EntryRecords() {
    static const umbtest::Bytes records = [] {
        std::vector<umbtest::ZoneRecord> list;
        umbtest::LoginRecord me;
        me.category = 5, me.index = umbtest::kSamplePlayerFemale, me.x = 120, me.z = 120, me.zone = 1;
        me.name = "Aria";
        me.userId = 0x5007;
        me.attrs = std::vector<float>(97, 100.0f);
        list.push_back({770, false, kPlayerId, umbtest::LoginBody(me)});
        const uint16_t kinds[] = {umbtest::kSampleSlime, umbtest::kSampleWolf, umbtest::kSampleGolem};
        for (uint32_t i = 0; i < 3; ++i) {
            umbtest::MoverAroundRecord monster;
            monster.index = kinds[i];
            monster.x = static_cast<int16_t>(160 + 40 * i), monster.z = 140;
            monster.name = "monster";
            list.push_back({771, false, 0x7001 + i, umbtest::MoverAroundBody(monster)});
        }
        return umbtest::ZonePacketBody(list);
    }();
    return records;
}

// Every tile of the zone's background loaded and kept: a walk of an input then loads no tile that
// the next input would find loaded (a cache the first input fills, which the fuzzer would take for a
// leak after each input that filled more of it).
void LoadWholeBackground(CZone2D* zone) {
    CZoneRenderer* renderer = zone ? zone->GetRenderer() : nullptr;
    if (!renderer || !renderer->HasLayer(0)) return;
    const std::string header = zone->GetImageHeaderName(zone->GetBkgrVersion());
    for (int index = 0; index < renderer->GetTileCount(); ++index) {
        if (ZoneTileEntry* tile = renderer->GetTile(0, index)) tile->SetKeep(true);
        renderer->LoadTileNow(index, header);
    }
}

// The sample zone, loaded when no zone is.
void LoadSampleZone() {
    CWorld* world = CWorld::GetInstance();
    if (!world->GetActZone()) LoadWholeBackground(world->LoadZone(kSampleZone, "base", 120, 120));
}

// The zone and its objects, as an entry leaves them.
void Enter() {
    LoadSampleZone();
    CWorld* world = CWorld::GetInstance();
    if (!world->GetActZone() || CUser2D::GetActiveUser()) return;
    CIdMgr::GetInstance();
    umbtest::DeliverZonePacket(EntryRecords());
}

// The frames of the loading window a zone switch started, up to its end (or a bound, for a load that
// waits on a cut scene no frame plays here).
void FinishTheLoad() {
    CLoadManager* loads = CLoadManager::m_pInstance;
    plat::scene::Scheduler* scheduler = plat::scene::Director::getInstance()->getScheduler();
    for (int frame = 0; loads && loads->GetLoadStatus() == 1 && frame < 1000; ++frame) {
        scheduler->update(0);
        loads = CLoadManager::m_pInstance;
    }
}

void Leave(const std::set<std::string>& openBefore) {
    // A first join's loading steps wait for frames that never come here: they go with the input.
    g_NetGame.StopZoneSteps();
    // A switch's load ends with the input, and another zone it entered (or none) gives way to the
    // sample zone again: the next input starts where the first did. Either, carried over, would have
    // the next input free or make again what this one made, and the fuzzer scan the heap for a leak.
    FinishTheLoad();
    CWorld* world = CWorld::GetInstance();
    if (CZone2D* zone = world->GetActZone()) {
        for (int i = 0; i < 2; ++i) {
            zone->Update(0.1f);
            zone->UpdateDeletion();
        }
        CObj2D::ClearActiveObj();
        zone->Reset();
        if (zone->GetZoneId() != kSampleZone) {
            // As a switch leaves a zone: its background nodes first, then the zone.
            if (CZoneLayer2D* layer = CZoneLayer2D::GetInstance(); layer && layer->GetBkgrNode())
                layer->GetBkgrNode()->removeAllChildren();
            world->DeleteZone();
        }
    }
    LoadSampleZone();
    fuzzsupport::CloseWindowsOpenedSince(openBefore);
    CObj2D::ClearActiveObj();
    CIdMgr::GetInstance()->RemoveAll();
    fuzzsupport::EndTheInput();
}

} // namespace

// The corpus holds inputs past libFuzzer's default length (a zone packet nested 6,000 deep is 36 KB):
// a run takes inputs up to a game packet's whole length unless -max_len is given.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    InstallFloors();
    static std::vector<char*> args;
    static char maxLen[] = "-max_len=70000";
    for (int i = 1; i < *argc; ++i)
        if (std::string((*argv)[i]).rfind("-max_len=", 0) == 0) return 0;
    args.assign(*argv, *argv + *argc);
    args.insert(args.begin() + 1, maxLen);
    args.push_back(nullptr);
    *argc += 1;
    *argv = args.data();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Each kept log line would hold memory past the input (and make the fuzzer look for a leak after
    // every input): the handlers run unlogged.
    CLogText::m_bLogEnable = false;
    SetUpOnce();
    const std::set<std::string> openBefore = fuzzsupport::OpenWindowNames();
    Enter();
    size_t pos = 0;
    while (pos + 2 <= size) {
        size_t len = static_cast<size_t>(data[pos] | (data[pos + 1] << 8));
        pos += 2;
        if (len > size - pos) len = size - pos;
        std::vector<unsigned char> packet(data + pos, data + pos + len);
        pos += len;
        CNetGameBase::GetInstance()->UserMessageHandler(packet.data(), static_cast<unsigned long>(packet.size()), 0);
    }
    Leave(openBefore);
    return 0;
}
