// Arbitrary bytes through the data-table readers. The first byte picks the reader, the rest is the
// table file: read from memory by the whole-file tables, or written to a file under a resource root of
// its own for the tables that read on demand, which then look a few records up.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "core/Ar.h"
#include "core/ResourcePath.h"
#include "data/ContentsOpenMgr.h"
#include "data/LocalText.h"
#include "data/PropCtrl.h"
#include "data/PropItem.h"
#include "data/PropMover.h"
#include "data/PropText.h"
#include "platform/core/ref.h"
#include "shell/GameConfig.h"
#include "ui/RootLayer.h"
#include "world/User2D.h"

namespace {

const std::string& Root() {
    static const std::string root = [] {
        std::string path = fuzzsupport::MakeScratchFolder("fuzz_tables");
        std::error_code ec;
        std::filesystem::create_directories(path + "/configure", ec);
        SetResourcePath(path.c_str());
        return path;
    }();
    return root;
}

// Through the base Load(), armed, as the game data open reads every table.
template <class Table> void LoadWhole(const uint8_t* data, size_t size, const char* name) {
    const std::string path = Root() + "/" + name;
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    Table* table = Table::GetInstance();
    table->SetFileName(name);
    table->Load();
}

template <class Table> void LookUp(Table* table) {
    for (int id : {-1, 0, 1, 2, 3, 7, 100, 65535}) {
        PropCtrl* prop = table->GetProp(id);
        if (prop) table->GetDesc(prop);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const uint8_t kind = data[0] % 10;
    ++data;
    --size;
    switch (kind) {
    case 0: {
        LoadWhole<CPropCtrl>(data, size, "configure/propctrl.dat");
        LookUp(CPropCtrl::GetInstance());
        break;
    }
    case 1:
        LoadWhole<CPropMover>(data, size, "configure/propmover.dat");
        LookUp(CPropMover::GetInstance());
        CPropMover::DestroyInstance();
        break;
    case 2:
        LoadWhole<CPropItem>(data, size, "configure/propitem.dat");
        LookUp(CPropItem::GetInstance());
        CPropItem::DestroyInstance();
        break;
    case 3:
        LoadWhole<CPropText>(data, size, "configure/text.dat");
        CPropText::GetInstance()->GetText(1);
        break;
    case 4:
        LoadWhole<CPropScriptText>(data, size, "configure/propscripttext.dat");
        CPropScriptText::GetInstance()->GetClassSpineSelect(1, 1);
        break;
    case 5: {
        // A downloaded client text under a key that takes an int and a string.
        CPropClientText* texts = CPropClientText::GetInstance();
        texts->ClearClientText();
        LoadWhole<CPropClientText>(data, size, "configure/propclienttext.dat");
        CAr ar(const_cast<uint8_t*>(data), static_cast<unsigned>(size), 1); // unarmed: zeros past the end
        texts->LoadAssetText(ar);
        LocalText("%d %s", 7, "name");
        LocalText("{2,1}%s %d", "name", 7);
        break;
    }
    case 6: {
        // The bytes as a text formatted under a key that takes an int and a string.
        const std::string text(reinterpret_cast<const char*>(data), size);
        std::string arguments;
        GetFormatArguments(text.c_str(), FormatRulesOf(text.c_str()), arguments);
        if (FormatTakesArguments(text.c_str(), FormatRulesOf(text.c_str()), "is")) LocalText(text.c_str(), 7, "x");
        break;
    }
    case 8: {
        // The content unlock table, asked with its alert for a character of level 30.
        static CUser2D user;
        user.SetLevel(30);
        user.ApplyActiveObj();
        LoadWhole<CContentsOpenMgr>(data, size, "configure/propcontentsopen.dat");
        CContentsOpenMgr* table = CContentsOpenMgr::GetInstance();
        for (int index : {-1, 0, 1, 2, 12, 255, 256, 100000}) {
            table->GetContentsOpenInfo(index);
            table->IsOpen(index, true);
        }
        CRootLayer::GetInstance()->DeleteFrame("CWndAlert"); // one box a run
        break;
    }
    case 9: LoadWhole<CGameConfig>(data, size, "configure/gameconfig.dat"); break;
    default: {
        CPropLanguage sheet;
        CAr ar(const_cast<uint8_t*>(data), static_cast<unsigned>(size), 1);
        sheet.ReadText(ar);
        CPropLanguage::ReadLangString(ar);
        CPropLanguage::ReadLangTextId(ar);
        break;
    }
    }
    // The windows the handlers open are engine nodes: what they autoreleased goes now, as at a frame's end.
    plat::core::PoolManager::drain();
    return 0;
}
