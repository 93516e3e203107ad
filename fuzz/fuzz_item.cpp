// The item and container readers over arbitrary bytes. The first byte picks the reader (modulo seven,
// in the order of kReaders); the rest is read through an armed archive, as a packet handler reads a
// message body. The sample item table is loaded once, so that records meet every tail.
#include <cstddef>
#include <cstdint>
#include <sys/stat.h>

#include "FuzzItemTable.h"
#include "FuzzSupport.h"
#include "core/Ar.h"
#include "core/ArException.h"
#include "core/ResourcePath.h"
#include "data/PropItem.h"
#include "item/Container.h"
#include "itemuse/ItemBuffManager.h"
#include "support/ItemFixtures.h"

namespace {

void LoadTableOnce() {
    fuzzsupport::LoadItemTableOnce("fuzz_item");
}

// Runs a reader; a short read or a refusal throws the armed exception, as in a packet handler.
template <class F> void Guarded(F read) {
    try {
        read();
    } catch (CArException*) {}
}

// Whatever was read, in full or in part, is walked and written back, as a copy or a view would.
void Walk(CContainer& container) {
    std::string why;
    if (!container.IsIdMapExact(&why)) {
        std::fprintf(stderr, "%s\n", why.c_str());
        __builtin_trap();
    }
    CAr out;
    container.SerializeClient(out);
    container.SerializeAround(out, true);
    container.SumItemNum(umbtest::items::kPotion, true, true, true);
}

using Reader = void (*)(CAr&);
constexpr Reader kReaders[] = {
    [](CAr& ar) {
        CItem item;
        Guarded([&] { item.Serialize(ar); });
        CItem copy;
        copy.Copy(&item);
    },
    [](CAr& ar) {
        CBag bag;
        Guarded([&] { bag.Serialize(ar); });
        CAr out;
        bag.SerializeClient(out);
    },
    [](CAr& ar) {
        CContainer container;
        Guarded([&] { container.ReadLoginPacks(ar); });
        Walk(container);
    },
    [](CAr& ar) {
        CContainer container;
        Guarded([&] { container.ReadLoginPacks(ar, true); });
        Walk(container);
    },
    [](CAr& ar) {
        CContainer container;
        Guarded([&] { container.SerializeInfo(ar); });
        Walk(container);
    },
    [](CAr& ar) {
        CContainer container;
        Guarded([&] { container.SerializeAround(ar, true); });
        Walk(container);
    },
    [](CAr& ar) {
        CItemBuffManager buffs;
        Guarded([&] { buffs.SerializeBuff(ar); });
        buffs.getGoodBuffVector();
    },
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    LoadTableOnce();
    CArException guard("fuzz");
    CAr ar(const_cast<uint8_t*>(data + 1), static_cast<unsigned>(size - 1), 1);
    ar.SetException(&guard);
    kReaders[data[0] % (sizeof kReaders / sizeof kReaders[0])](ar);
    return 0;
}
