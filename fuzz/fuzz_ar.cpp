// Arbitrary bytes through every reader of the archive, unarmed (zeros and empty results) and armed (the
// exception), and the same bytes through the packet archive's writers.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/Ar.h"
#include "core/ArEncryption.h"
#include "core/ArException.h"

namespace {

void ReadEveryKind(CAr& ar) {
    char buf[64];
    wchar_t wbuf[16];
    CTRect<tagRECTI, int> rect;
    // The first byte picks the order, so the fuzzer reaches every reader at every alignment.
    unsigned char order = ar.GetByte();
    for (int round = 0; round < 64 && ar.GetOffset() < ar.GetLength(); ++round) {
        switch ((order + round) % 24) {
        case 0: ar.GetBool(); break;
        case 1: ar.GetChar(); break;
        case 2: ar.GetShort(); break;
        case 3: ar.GetWord(); break;
        case 4: ar.GetInt(); break;
        case 5: ar.GetUnsigned(); break;
        case 6: ar.GetDWord(); break;
        case 7: ar.GetFloat(); break;
        case 8: ar.GetDouble(); break;
        case 9: ar.GetInt64(); break;
        case 10: ar.GetId64(); break;
        case 11: ar.GetRect(rect); break;
        case 12: ar.ReadCount(); break;
        case 13: ar.GetString(); break;
        case 14: ar.ReadString(buf, sizeof buf); break;
        case 15: ar.GetStringW(); break;
        case 16: ar.ReadStringW(wbuf, 16); break;
        case 17: ar.GetUTF8(); break;
        case 18: ar.ReadUTF8(buf, sizeof buf); break;
        case 19: ar.GetUTF8ToAnsi(); break;
        case 20: ar.GetUTF8ToWide(); break;
        case 21: ar.ReadUTF8ToWide(wbuf, 16); break;
        case 22: {
            int width = 0;
            ar.ReadStringLength(width);
            break;
        }
        default: ar.Read(buf, ar.GetByte() % sizeof buf); break;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    {
        CAr ar(bytes.data(), static_cast<unsigned>(bytes.size()), 1);
        ReadEveryKind(ar);
    }
    {
        CArException guard("fuzz");
        CAr ar(bytes.data(), static_cast<unsigned>(bytes.size()), 1);
        ar.SetException(&guard);
        try {
            ReadEveryKind(ar);
        } catch (CArException*) {}
    }
    {
        // What was read goes back out through the packet archive, as a handler that answers would do.
        unsigned char key[64] = {};
        if (size) std::memcpy(key, data, size < sizeof key ? size : sizeof key);
        CArEncryption out(true, key, 4, false);
        CAr in(bytes.data(), static_cast<unsigned>(bytes.size()), 1);
        out.CAr::PutWord(0);
        out.CAr::PutWord(1);
        std::string text = in.GetUTF8();
        out.PutString(text.c_str());
        out.PutWideToUTF8(in.GetUTF8ToWide().c_str());
        out.WriteCount(in.ReadCount());
        out.SetByte(in.GetWord(), in.GetByte());
        out.CAr::SetWord(0, static_cast<unsigned short>(out.GetOffset()));
    }
    return 0;
}
