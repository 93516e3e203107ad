// Arbitrary bytes as the text of a marked-up label (as texts from tables and servers reach the labels):
// set, set again with another default colour, set as given, its letters walked, and stripped of its
// markup as the notices do. The runs must never hold more than the text shown.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/LogText.h"
#include "data/Script.h"
#include "platform/core/ref.h"
#include "resource/Scanner.h"
#include "ui/Label.h"

namespace {

void CheckRuns(const CLabel* label) {
    size_t bytes = 0;
    for (const COLORSTRING& run : label->GetColorStrings()) bytes += run.m_str.size();
    if (bytes > label->getString().size()) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CLogText::m_bLogEnable = false;
    const std::string text(reinterpret_cast<const char*>(data), size);
    CLabel* label = CLabel::createWithTTF("", "font/fuzz.ttf", 12, plat::core::Size(),
                                          plat::scene::TextHAlignment::LEFT, plat::scene::TextVAlignment::TOP, true);
    if (!label) std::abort();
    label->setString(text);
    CheckRuns(label);
    label->setColor(plat::core::Color3B(1, 2, 3));
    label->SetHtmlString(text + "<br>");
    CheckRuns(label);
    for (int i = -1; i <= label->getStringLength() + 1; ++i) label->getLetter(i);

    std::string copy = text;
    CScanner scanner(copy.data(), false);
    scanner.SetErrorReport(false);
    std::string plain;
    for (size_t i = 0; i <= size + 2 && !scanner.IsFinished(); ++i) CScript::HtmlStringDelete(scanner, plain);
    if (!scanner.IsFinished()) std::abort();
    plat::core::PoolManager::drain();
    return 0;
}
