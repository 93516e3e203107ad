// The server-text and extra-state messages over arbitrary bodies, read with an armed archive as the
// game connection reads them: texts by id with their format arguments, literal texts, broadcasts to the
// HUD strip, operator notices, errors, bans, and the player's extra state. The first byte picks the
// message. Afterwards the strip holds at most its 1,000 waiting broadcasts.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "FuzzSupport.h"
#include "core/Ar.h"
#include "core/ArException.h"
#include "core/ResourcePath.h"
#include "data/PropText.h"
#include "edition/TargetManager.h"
#include "net/NetGameBase.h"
#include "net/NetMsgHandler.h"
#include "platform/core/ref.h"
#include "shell/Config.h"
#include "system/WndHudNotice.h"
#include "world/World.h"
#include "world/Zone2D.h"

namespace {

CWndHudNotice* g_strip = nullptr;

// A text table with formatted, plain and broadcast texts: u32 size | u32 count | per text i32 id, u32
// colour, 12 broadcast bools, 12 texts.
void LoadTexts() {
    struct Text {
        int id;
        bool broadcast;
        const char* text;
    };
    const Text texts[] = {{7, false, "got %d gold %s"},  {52, false, "bag full"}, {1466, false, "gm %s"},
                          {3550, true, "boss %s at %d"}, {3560, true, "raid %s"}, {3071, true, "%s found %d%%"},
                          {100, false, "alert %d %d %s"}};
    CAr table;
    table.PutUnsigned(0);
    table.PutUnsigned(sizeof(texts) / sizeof(texts[0]));
    for (const Text& text : texts) {
        table.PutInt(text.id);
        table.PutUnsigned(0);
        for (int i = 0; i < 12; ++i) table.PutBool(text.broadcast);
        for (int i = 0; i < 12; ++i) table.PutString(text.text);
    }
    int length = 0;
    unsigned char* bytes = table.GetBuffer(&length);
    CAr reader(bytes, static_cast<unsigned>(length), 1);
    CPropText::GetInstance()->Load(reader);
}

void Once() {
    static bool once = false;
    if (once) return;
    once = true;
    SetResourcePath(fuzzsupport::MakeScratchFolder("fuzz_server_texts").c_str());
    CTargetManager::GetInstance()->CreateTargetInstances(IP_TARGET_CORVATINE, 0);
    AddNetMsgHandler(CNetGameBase::GetInstance());
    static CZone2D zone;
    CWorld::GetInstance()->SetActZone(&zone);
    LoadTexts();
    g_strip = CWndHudNotice::create();
    if (g_strip) g_strip->retain();
    plat::core::PoolManager::drain();
    std::atexit([] {
        if (g_strip) g_strip->release();
        plat::core::PoolManager::drain();
    });
}

constexpr unsigned kCodes[] = {516,  592,  583,  594,  2901, 863,  21840, 21841, 21842, 21844, 21849,
                               2784, 2785, 2786, 2787, 2788, 2790, 2895,  2986,  3051,  3151};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    Once();
    CArException guard("fuzz");
    CAr ar(const_cast<uint8_t*>(data + 1), static_cast<unsigned>(size - 1), 1);
    ar.SetException(&guard);
    const unsigned code = kCodes[data[0] % (sizeof(kCodes) / sizeof(kCodes[0]))];
    try {
        CNetGameBase::GetHandler(code).Call(ar, nullptr);
    } catch (CArException*) {}
    if (g_strip) {
        if (g_strip->GetWaiting().size() > CWndHudNotice::kMaxWaiting) {
            std::fprintf(stderr, "the strip holds %zu broadcasts\n", g_strip->GetWaiting().size());
            __builtin_trap();
        }
        // The strip plays its broadcasts as the zone layer steps it.
        g_strip->OnUpdate(0.5f);
    }
    plat::core::PoolManager::drain();
    return 0;
}
