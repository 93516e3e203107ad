// Texts cross between the game and Java as bytes that either side may have got wrong: the modified
// UTF-8 reader must stay inside any bytes Java hands over, the writer must never emit a zero byte
// (Java takes its input as a C string), and a text written and read back keeps every character.
// The UTF-8 character walks of the input controls run over the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/android/jni_text.h"
#include "platform/text/utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);

    std::string fromJava = plat::android::fromModifiedUtf8(bytes.data(), bytes.size());
    std::string toJava = plat::android::toModifiedUtf8(bytes);
    if (toJava.find('\0') != std::string::npos) std::abort();
    // Read back, the text is the input with every byte it could not hold replaced.
    std::string back = plat::android::fromModifiedUtf8(toJava.data(), toJava.size());
    if (back != plat::android::fromModifiedUtf8(plat::android::toModifiedUtf8(back).data(),
                                                plat::android::toModifiedUtf8(back).size()))
        std::abort();
    if (plat::text::countUtf8Characters(back) != plat::text::countUtf8Characters(bytes)) std::abort();

    size_t start = plat::text::lastCharacterStart(fromJava);
    if (start > fromJava.size() || (!fromJava.empty() && start == fromJava.size())) std::abort();
    std::string cut = plat::text::cutUtf8Characters(bytes, bytes.size() / 2);
    if (bytes.compare(0, cut.size(), cut) != 0) std::abort();
    return 0;
}
