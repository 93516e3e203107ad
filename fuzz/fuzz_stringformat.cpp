// A server text: the first byte gives the length of a format taken from the bytes after it, the rest is
// the argument list. Both readers run over it unarmed (zeros past the end) and armed (the exception).
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/Ar.h"
#include "core/ArException.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const size_t formatLength = data[0] < size - 1 ? data[0] : size - 1;
    const std::string format(reinterpret_cast<const char*>(data + 1), formatLength);
    const uint8_t* list = data + 1 + formatLength;
    const unsigned listLength = static_cast<unsigned>(size - 1 - formatLength);
    const std::string ordered = "{2,1,3}" + format;
    for (const std::string* f : {&format, &ordered}) {
        {
            CAr ar(const_cast<uint8_t*>(list), listLength, 1);
            if (ar.GetStringFormat(f->c_str()).size() >= 2048) __builtin_trap();
        }
        {
            CArException guard("fuzz");
            CAr ar(const_cast<uint8_t*>(list), listLength, 1);
            ar.SetException(&guard);
            try {
                ar.GetOrderStringFormat(f->c_str());
            } catch (CArException*) {}
        }
    }
    return 0;
}
