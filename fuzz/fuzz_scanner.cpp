// Arbitrary bytes through the token scanner (8-bit and wide, with define replacement over a table that
// loops back on itself) and through the scanner's users that take outside texts: markup stripping and
// the key lookup.
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/Script.h"
#include "resource/Define.h"
#include "resource/Scanner.h"

namespace {

// Makes at most bound + 1 passes, so the loop ends even if the scanner never reports that it is
// finished. Passes 5 and 6 of each seven take the default branch.
void ScanAll(CScanner& scanner, size_t bound) {
    for (size_t i = 0; i <= bound && !scanner.IsFinished(); ++i) {
        switch (i % 7) {
        case 0: scanner.GetNumber(); break;
        case 1: scanner.GetDouble(); break;
        case 2: scanner.GetInt64(); break;
        case 3: scanner.GetLastFull(); break;
        case 4:
            scanner.SetMark();
            scanner.GetToken(true);
            scanner.PutBack();
            scanner.GetToken(false);
            break;
        default: scanner.GetToken(true); break;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CDefine* table = [] {
        auto* t = new CDefine();
        // Expanding LOOP_A gives LOOP_B x, then LOOP_A x, and so on: unlimited replacement would
        // never end and would add an x each round.
        t->AddDefine("LOOP_A", "LOOP_B x");
        t->AddDefine("LOOP_B", "LOOP_A");
        t->AddDefine("VAL_X", "0x1F");
        return t;
    }();
    std::string text(reinterpret_cast<const char*>(data), size);
    {
        // The scanner gets its own writable buffer, so text stays as it came for the later blocks.
        std::string copy = text;
        CScanner scanner(copy.data(), true);
        scanner.SetDefine(table);
        scanner.SetErrorReport(false);
        ScanAll(scanner, size + 2);
    }
    {
        std::wstring wide;
        // Pairs are low byte first: 0x41 0x01 becomes 0x0141. An odd last byte is dropped, and i +
        // 1 < size also holds off size 0, where size - 1 would wrap.
        for (size_t i = 0; i + 1 < size; i += 2) wide += static_cast<wchar_t>(data[i] | (data[i + 1] << 8));
        CScanner scanner(wide.data(), true);
        scanner.SetDefine(table);
        scanner.SetErrorReport(false);
        ScanAll(scanner, wide.size() + 2);
    }
    {
        std::string copy = text;
        CScanner scanner(copy.data(), false);
        scanner.SetErrorReport(false);
        std::string out;
        for (size_t i = 0; i <= size + 2 && !scanner.IsFinished(); ++i) CScript::HtmlStringDelete(scanner, out);
    }
    CScript::GetJsonParse(text, "code");
    return 0;
}
