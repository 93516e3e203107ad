// Arbitrary bytes as a patch file list (fed whole and in two pieces cut where the first byte says), and
// each line of them as a response header for the Last-Modified reader. Every entry taken must be a
// safe relative path.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "patch/FTP_Update.h"
#include "patch/PatchList.h"

namespace {

void CheckEntries(const PatchFileList& list) {
    for (const auto& [key, entry] : list)
        if (key != entry.GetKey() || RefusePatchEntry(entry) != nullptr) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    {
        PatchFileList list;
        CPatchListReader reader(&list, "fuzz");
        reader.Feed(text, size);
        reader.Finish();
        CheckEntries(list);
    }
    if (size > 0) {
        const size_t cut = data[0] % size;
        PatchFileList list;
        CPatchListReader reader(&list, "fuzz");
        reader.Feed(text, cut);
        reader.Feed(text + cut, size - cut);
        reader.Finish();
        CheckEntries(list);
        CFTP_Update::GetTotalFileSize(&list);
    }
    CHttpHeaders headers;
    std::string line;
    for (size_t i = 0; i < size; ++i) {
        line.push_back(text[i]);
        if (text[i] == '\n') {
            headers.addHeader(line);
            line.clear();
        }
    }
    if (!line.empty()) headers.addHeader(line);
    uint32_t date = 0, time = 0;
    CFTP_Update::FileHeaderDateGet(&headers, date, time);
    if ((date != 0 && (date < 10000101 || date > 99991231)) || time > 235960) std::abort();
    return 0;
}
