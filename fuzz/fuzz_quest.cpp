// Arbitrary bytes as configure/quest.dat: the index, every category the index names (up to 64), the
// chapters and the lookups over them; and the same bytes through the other quest-area table readers.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/LogText.h"
#include "core/ResourcePath.h"
#include "data/PropBlockWnd.h"
#include "data/PropDailyMission.h"
#include "data/PropDailyQuest.h"
#include "data/PropLocalQuest.h"
#include "data/PropMainSummaryPage.h"
#include "data/PropQuest.h"
#include "data/PropQuestDailyMenuLink.h"
#include "data/PropQuickSetting.h"
#include "data/PropSubQuestSummary.h"
#include "data/PropWorldMap.h"
#include "support/TempDir.h"

namespace {

constexpr const char* kQuestFile = "configure/quest.dat";

const umbtest::TempDir& Root() {
    static umbtest::TempDir dir;
    static bool once = (SetResourcePath(dir.path().c_str()), true);
    (void)once;
    return dir;
}

void ReadQuestFile() {
    CPropQuest* table = CPropQuest::GetInstance();
    table->Clear();
    table->SetFileName(kQuestFile);
    if (!table->Load()) return;
    volatile size_t n = 0;
    const int categories = table->GetCategorySize() < 64 ? table->GetCategorySize() : 64;
    for (int c = 1; c < categories; ++c) {
        PROPQUESTCATEGORY* category = table->GetQuestCategory(c);
        if (!category) continue;
        n = n + table->MakeTitle(QuestId(c, 1)).size();
        for (PROPQUEST* quest : category->vecQuests) {
            if (!quest) continue;
            n = n + quest->IsEmptyEndCondition(true) + static_cast<size_t>(quest->GetQuestIKind()) +
                quest->vecBeginDialogues.size() + quest->strTitle.size();
            n = n + table->IsFreeMove(c, quest->id.wIndex) + (table->FindChapter(quest->id) != nullptr);
        }
    }
    n = n + table->GetPromoQuestList(0, 1).size() + (table->GetStartQuest(0) != nullptr);
    for (int i = 0; i < table->GetChapterCount(); ++i) n = n + (table->GetChapter(i) != nullptr);
    table->Clear();
}

template <class Table> void LoadTable(const std::string& bytes) {
    TableBytes copy;
    copy.size = static_cast<unsigned>(bytes.size());
    copy.data.reset(new unsigned char[bytes.size() + 1]);
    std::copy(bytes.begin(), bytes.end(), copy.data.get());
    Table* table = Table::GetInstance();
    ::ReadTable(copy, "fuzz", [table](CAr& ar) { table->Load(ar); });
    table->Clear();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Each kept log line would hold memory past the input, and the fuzzer would scan the heap for a leak
    // after every such input: the readers run unlogged.
    CLogText::m_bLogEnable = false;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    Root().write(kQuestFile, bytes);
    ReadQuestFile();
    LoadTable<CPropDailyMission>(bytes);
    LoadTable<CPropDailyQuest>(bytes);
    LoadTable<CPropLocalQuest>(bytes);
    LoadTable<CPropQuestDailyMenuLink>(bytes);
    LoadTable<CPropSubQuestSummary>(bytes);
    LoadTable<CPropWorldMap>(bytes);
    LoadTable<CPropMainSummaryPage>(bytes);
    LoadTable<CPropQuickSetting>(bytes);
    LoadTable<CPropBlockWnd>(bytes);
    return 0;
}
