// Arbitrary bytes as a sprite pack (".bin": header, sections, frames, image block) and as a frame-info
// text (".info"), then every accessor a drawing caller would reach.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/Ar.h"
#include "platform/core/log.h"
#include "resource/Scanner.h"
#include "resource/SprPack.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool once = (plat::core::Log::setCapacity(64), true);
    (void)once;
    std::vector<uint8_t> bytes(data, data + size);
    // The extra zero ends the text for the scanner, which gets no length; the archive is still
    // given the original size.
    bytes.push_back(0);

    auto* pack = new CSprPack(8);
    CAr ar(bytes.data(), static_cast<unsigned>(size), 1);
    if (pack->SerializeSheet(ar, false, false)) {
        // The bound is inclusive on purpose: with 3 frames, index 3 is asked too, and a null
        // answer is skipped.
        for (int i = 0; i <= pack->GetFrameCount(); ++i) {
            if (CSprite* frame = pack->GetCheckAt(i)) {
                frame->GetCenter();
                frame->GetTextureRect();
                frame->GetShadowSizeX();
                frame->GetBlendFunc();
            }
            pack->IdxToSection(i);
        }
        for (int s = 0; s <= pack->GetSectionSize(); ++s) {
            if (const SprSection* section = pack->GetSection(s))
                for (int k = 0; k < section->byActionCount; ++k)
                    pack->GetCheckAt(pack->GetSectionBegin(s) + section->abyAction[k]);
            pack->GetSectionEnd(s);
        }
        // Comes after the walk, which relies on the loaded counts; 9 frames give 5, and an empty
        // pack still gives 1.
        pack->SetFrameSize(0, pack->GetFrameCount() / 2 + 1);
    }
    CScanner scanner(reinterpret_cast<char*>(bytes.data()), false);
    scanner.SetErrorReport(false);
    // Runs even when the sheet was refused, on the same pack.
    pack->LoadInfo(scanner);
    pack->release();
    return 0;
}
