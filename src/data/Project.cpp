#include "data/Project.h"

#include <algorithm>

#include "core/Ar.h"
#include "core/LogText.h"
#include "core/ResourcePath.h"
#include "data/ContentsOpenMgr.h"
#include "data/ProjectHooks.h"
#include "data/ProjectTables.h"
#include "data/PropBlockWnd.h"
#include "data/PropCtrl.h"
#include "data/PropDailyMission.h"
#include "data/PropDailyQuest.h"
#include "data/PropItem.h"
#include "data/PropItemAttribute.h"
#include "data/PropItemBlock.h"
#include "data/PropLocalQuest.h"
#include "data/PropMainSummaryPage.h"
#include "data/PropManager.h"
#include "data/PropMisc.h"
#include "data/PropMover.h"
#include "data/PropQuestDailyMenuLink.h"
#include "data/PropQuickSetting.h"
#include "data/PropSelectBox.h"
#include "data/PropSetItem.h"
#include "data/PropSubQuestSummary.h"
#include "data/PropSynthesis.h"
#include "data/PropSynthesisClassOpenLink.h"
#include "data/PropText.h"
#include "data/PropTooltipUseItem.h"
#include "data/PropWorldMap.h"
#include "data/Script.h"
#include "platform/files/file_utils.h"
#include "resource/ConfigValues.h"

CProject prj;

namespace {

// A row of the data floor names its table; a row of a floor above names only its file, and the table
// registered under it is asked for when the open registers it.
struct TableRow {
    const char* file;
    CPropBase* (*instance)();
};

#define ROW(file, Class)                                                                                               \
    TableRow {                                                                                                         \
        file, []() -> CPropBase* { return Class::GetInstance(); }                                                      \
    }

#define ABOVE(file)                                                                                                    \
    TableRow {                                                                                                         \
        file, nullptr                                                                                                  \
    }

// Registration order. It matters where a table looks records of another up while it loads: the
// miscellaneous table (row 26) builds default items from the item table (row 4).
const TableRow kTables[] = {
    ABOVE("configure/gameconfig.dat"),
    ABOVE("configure/sprite.dat"),
    ROW("configure/propctrl.dat", CPropCtrl),
    ROW("configure/propitem.dat", CPropItem),
    ROW("configure/propmover.dat", CPropMover),
    ABOVE("configure/propcoinitem.dat"),
    ABOVE("configure/propleveltable.dat"),
    ABOVE("configure/propfiltering.dat"),
    ROW("configure/propsetitem.dat", CPropSetItem),
    ROW("configure/propitemattribute.dat", CPropItemAttribute),
    ABOVE("configure/propgem.dat"),
    ROW("configure/propdailymission.dat", CPropDailyMission),
    ROW("configure/propquestdailymenulink.dat", CPropQuestDailyMenuLink),
    ABOVE("configure/propguild.dat"),
    ABOVE("configure/propintegrationreward.dat"),
    ROW("configure/propsynthesis.dat", CPropSynthesis),
    ROW("configure/propsynthesismenulink.dat", CPropSynthesisClassOpenLink),
    ROW("configure/text.dat", CPropText),
    ABOVE("configure/propcharactertitle.dat"),
    ABOVE("configure/propconstellation.dat"),
    ABOVE("configure/propachievement.dat"),
    ABOVE("configure/proprelics.dat"),
    ABOVE("configure/propinfinitytower.dat"),
    ABOVE("configure/propcontentsopen.dat"),
    ROW("configure/propblockwnd.dat", CPropBlockWnd),
    ROW("configure/propmisc.dat", CPropMisc),
    ROW("configure/propmainsummarypage.dat", CPropMainSummaryPage),
    ROW("configure/propsubquestsummary.dat", CPropSubQuestSummary),
    ABOVE("configure/propbattlefield.dat"),
    ABOVE("configure/propbattlefieldshop.dat"),
    ABOVE("configure/propcashshopview.dat"),
    ABOVE("configure/propweekevent.dat"),
    ABOVE("configure/proponeononematch.dat"),
    ABOVE("configure/propcollection.dat"),
    ABOVE("configure/propsiege.dat"),
    ABOVE("configure/prophookconnectreward.dat"),
    ABOVE("configure/propfieldboss.dat"),
    ROW("configure/propclienttext.dat", CPropClientText),
    ROW("configure/questtellertext.dat", CQuesttellerText),
    ABOVE("configure/proptreasuremap.dat"),
    ABOVE("configure/propauction.dat"),
    ABOVE("configure/propagitwar.dat"),
    ABOVE("configure/propdevildungeon.dat"),
    ABOVE("configure/propemoji.dat"),
    ABOVE("configure/proplevelreward.dat"),
    ABOVE("configure/proplevelpackage.dat"),
    ABOVE("configure/proptier.dat"),
    ROW("configure/propdailyquest.dat", CPropDailyQuest),
    ROW("configure/proplocalquest.dat", CPropLocalQuest),
    ROW("configure/propworldmap.dat", CPropWorldMap),
    ABOVE("configure/propcharacteristic.dat"),
    ABOVE("configure/proppunitiveforce.dat"),
    ABOVE("configure/propspecialdungeon.dat"),
    ABOVE("configure/propaccesstimeevent.dat"),
    ABOVE("configure/propvirtualdungeon.dat"),
    ABOVE("configure/proppet.dat"),
    ABOVE("configure/propgamenotice.dat"),
    ROW("configure/propselectbox.dat", CPropSelectBox),
    ABOVE("configure/propracemission.dat"),
    ABOVE("configure/proplabyrinth.dat"),
    ABOVE("configure/proptransform.dat"),
    ROW("configure/propquicksetting.dat", CPropQuickSetting),
    ABOVE("configure/propeventpopup.dat"),
    ROW("configure/propitemblock.dat", CPropItemBlock),
    ABOVE("configure/propbiblewar.dat"),
    ROW("configure/proptooltipuseitem.dat", CPropTooltipUseItem),
    ABOVE("configure/propguilddungeon.dat"),
    ROW("configure/propscripttext.dat", CPropScriptText),
    ABOVE("configure/propfivebattlematch.dat"),
};

#undef ROW
#undef ABOVE

constexpr size_t kTableCount = sizeof kTables / sizeof kTables[0];
static_assert(kTableCount == 69);
// The open registers rows 1-13, the mantle colours, rows 14-20, the battle match, rows 21-69.
constexpr size_t kMantleColoursAfter = 13;
constexpr size_t kBattleMatchAfter = 20;

// The item and mover tables and the sprite catalogue take most of the open: their files hold the
// largest language sheets and the most records. They load on three of the helpers, the item table on
// one, the catalogue and the control table in that order on another (the two number the sound files in
// the order they meet them, before the miscellaneous table does) and the mover table on the third.
// Their loads read only their own files and the configured language, and write only their own records
// (and the item table the class skills, the first two the sound files); no table before the
// miscellaneous one looks at them. So they load beside the tables before it. The fourth helper takes
// shared tables from the start, beside this thread.
const std::vector<std::vector<std::string>> kLoadedBeside = {
    {"configure/propitem.dat"}, {"configure/sprite.dat", "configure/propctrl.dat"}, {"configure/propmover.dat"}, {}};
constexpr const char* kFirstToLookAtItems = "configure/propmisc.dat";

// The tables that read only their own file and the configured language and write only their own
// records, and that no table looks at while the tables load: shared out between the helpers (once done
// with the item and mover tables) and this thread (once done with the others), the longest loads
// first. Those left out: the game configuration, the tables loaded beside, the miscellaneous table (it
// numbers sound files after the catalogue and the control table, and makes items) and the guild table
// (it fills the guild manager's skills).
const std::vector<std::string> kLoadedShared = {
    "configure/propclienttext.dat",
    "configure/questtellertext.dat",
    "configure/text.dat",
    "configure/propdevildungeon.dat",
    "configure/propeventpopup.dat",
    "configure/propemoji.dat",
    "configure/proppet.dat",
    "configure/proptier.dat",
    "configure/propracemission.dat",
    "configure/proptransform.dat",
    "configure/proplabyrinth.dat",
    "configure/propachievement.dat",
    "configure/propcoinitem.dat",
    "configure/propcharacteristic.dat",
    "configure/propbattlefield.dat",
    "configure/propconstellation.dat",
    "configure/propcharactertitle.dat",
    "configure/propgamenotice.dat",
    "configure/propcollection.dat",
    "configure/proprelics.dat",
    "configure/propintegrationreward.dat",
    "configure/propfivebattlematch.dat",
    "configure/proponeononematch.dat",
    "configure/propguilddungeon.dat",
    "configure/propweekevent.dat",
    "configure/propauction.dat",
    "configure/prophookconnectreward.dat",
    "configure/proplevelpackage.dat",
    "configure/propspecialdungeon.dat",
    "configure/propagitwar.dat",
    "configure/proppunitiveforce.dat",
    "configure/propbiblewar.dat",
    "configure/propfieldboss.dat",
    "configure/propinfinitytower.dat",
    "configure/propcashshopview.dat",
    "configure/proptreasuremap.dat",
    "configure/propsiege.dat",
    "configure/propleveltable.dat",
    "configure/propsynthesis.dat",
    "configure/proplevelreward.dat",
    "configure/propaccesstimeevent.dat",
    "configure/propitemattribute.dat",
    "configure/propbattlefieldshop.dat",
    "configure/propfiltering.dat",
    "configure/propvirtualdungeon.dat",
    "configure/propworldmap.dat",
    "configure/propdailymission.dat",
    "configure/propdailyquest.dat",
    "configure/propsynthesismenulink.dat",
    "configure/proplocalquest.dat",
    "configure/propquestdailymenulink.dat",
    "configure/propblockwnd.dat",
    "configure/propsetitem.dat",
    "configure/propselectbox.dat",
    "configure/proptooltipuseitem.dat",
    "configure/propquicksetting.dat",
    "configure/propmainsummarypage.dat",
    "configure/propgem.dat",
    "configure/propitemblock.dat",
    "configure/propscripttext.dat",
    "configure/propsubquestsummary.dat",
    "configure/propcontentsopen.dat",
};

constexpr unsigned kMantleColours[] = {
    0xFFAF213E, 0xFFC91B28, 0xFFE86229, 0xFFEC7E3D, 0xFFF5B115, 0xFFF7CFAF, 0xFFC9D82C, 0xFF33A545,
    0xFF21AF8B, 0xFF108A4C, 0xFF057B64, 0xFF2E5349, 0xFF40BAC2, 0xFF94D2E0, 0xFF056A96, 0xFF1C8CC1,
    0xFF2D3449, 0xFF9184BA, 0xFF809ECE, 0xFF9B2889, 0xFFBC95C0, 0xFFE21E64, 0xFFEB879F, 0xFFF3B3B2,
    0xFFEA82AF, 0xFFDA9F45, 0xFF99643A, 0xFF803728, 0xFF814C2A, 0xFF683D24,
};

constexpr const char* kAssetTextFile = "configure/propassettext.dat";
constexpr const char* kGiftBoxFile = "configure/propgiftbox.dat";
constexpr unsigned kLevelUpBoxSize = 50;
constexpr unsigned kGiftBoxSize = 44;

CPropBase* TableOf(const TableRow& row) {
    if (row.instance) return row.instance();
    CProjectTables::Instance instance = CProjectTables::FindTable(row.file);
    return instance ? instance() : nullptr;
}

void Register(CPropManager* manager, size_t first, size_t end) {
    for (size_t row = first; row < end; ++row) {
        CPropBase* table = TableOf(kTables[row]);
        if (!table)
            CLogText::LogMobile(plat::core::kWarn, "table %s: no table registered for it", kTables[row].file);
        else if (!manager->Add(kTables[row].file, table))
            CLogText::LogMobile(plat::core::kWarn, "table %s: already registered", kTables[row].file);
    }
}

// A load step of a floor above; nothing happens when none is registered under the name.
void RunStep(const char* name) {
    if (CProjectTables::Step step = CProjectTables::FindStep(name)) step();
}

// One section of the gift box file: u32 list size, u32 record count, the records. Records past the
// list size are dropped.
template <class Record, class Read>
void ReadBoxSection(CAr& ar, unsigned recordSize, std::vector<std::unique_ptr<Record>>& list, Read read) {
    const unsigned slots = ar.GetUnsigned();
    const unsigned count = BoundedCount(ar, ar.GetUnsigned(), recordSize, kGiftBoxFile);
    list.clear();
    list.reserve(std::min(slots, count));
    for (unsigned i = 0; i < count; ++i) {
        auto record = std::make_unique<Record>();
        read(ar, *record);
        if (i < slots) list.push_back(std::move(record));
    }
    if (count > slots)
        CLogText::LogMobile(plat::core::kWarn, "table %s: %u records for %u slots; the rest are dropped", kGiftBoxFile,
                            count, slots);
}

} // namespace

CProject::CProject() = default;
CProject::~CProject() = default;

int CProject::OpenProject(const char*) {
    m_bOpen.store(true, std::memory_order_release);
    OpenProjectEx();
    std::lock_guard<std::mutex> lock(m_soundMutex);
    m_mapSoundId.clear();
    return 1;
}

void CProject::OpenProjectEx() {
    CPropManager* manager = CPropManager::GetInstance();
    if (!manager) return;
    Register(manager, 0, kMantleColoursAfter);
    LoadPropMantleColor();
    Register(manager, kMantleColoursAfter, kBattleMatchAfter);
    RunStep(CProjectTables::kBattleMatchStep);
    Register(manager, kBattleMatchAfter, kTableCount);
    manager->Load(kLoadedBeside, kFirstToLookAtItems, kLoadedShared);
    RunStep(CProjectTables::kWorldConfigStep);
}

std::vector<std::string> CProject::GetTableFileNames() {
    std::vector<std::string> names;
    for (const TableRow& row : kTables) names.emplace_back(row.file);
    return names;
}

std::string CProject::ReadLangString(CAr& ar) {
    return CPropLanguage::ReadLangString(ar);
}

std::string CProject::ReadLangString2(CAr& ar) {
    std::string first = ar.GetString();
    for (int i = 1; i < 6; ++i) CPropLanguage::SkipString(ar);
    return first;
}

int CProject::FileNameToSoundId(const std::string& name) {
    if (name.empty()) return 0;
    std::lock_guard<std::mutex> lock(m_soundMutex);
    auto found = m_mapSoundId.find(name);
    if (found != m_mapSoundId.end()) return found->second;
    ++m_nLastSoundId;
    m_mapSoundId.emplace(name, m_nLastSoundId);
    return m_nLastSoundId;
}

bool CProject::LoadPropClientText() {
    plat::files::Data data = plat::files::FileUtils::getInstance()->getAssetData(kAssetTextFile);
    if (data.empty()) return false;
    CPropClientText* table = CPropClientText::GetInstance();
    if (!table) return false;
    TableBytes bytes;
    bytes.data.reset(new (std::nothrow) unsigned char[data.size()]);
    if (!bytes.data) return false;
    std::copy(data.begin(), data.end(), bytes.data.get());
    bytes.size = static_cast<unsigned>(data.size());
    ReadTable(bytes, kAssetTextFile, [table](CAr& ar) { table->LoadAssetText(ar); });
    return true;
}

bool CProject::LoadPropLevelUpBox() {
    TableBytes bytes;
    if (!ReadTableFile(kGiftBoxFile, bytes)) return false;
    std::vector<std::unique_ptr<PropLevelUpBox>> levelUp;
    std::vector<std::unique_ptr<PropGiftBox>> gift;
    ReadTable(bytes, kGiftBoxFile, [&](CAr& ar) {
        ReadBoxSection(ar, kLevelUpBoxSize, levelUp, [](CAr& in, PropLevelUpBox& box) {
            box.nFirstKey = in.GetInt();
            box.nSecondKey = in.GetByte();
            for (int& value : box.anValue) value = in.GetInt();
            box.nThirdValue = in.GetInt();
            box.nFlag = in.GetByte();
        });
        ReadBoxSection(ar, kGiftBoxSize, gift, [](CAr& in, PropGiftBox& box) {
            box.nId = in.GetInt();
            for (int& value : box.anValue) value = in.GetInt();
        });
    });
    m_vecLevelUpBox = std::move(levelUp);
    m_vecGiftBox = std::move(gift);
    return true;
}

PropLevelUpBox* CProject::GetPropLevelUpBox(int first, int second) {
    for (const auto& box : m_vecLevelUpBox)
        if (box->nFirstKey == first && box->nSecondKey == second) return box.get();
    return nullptr;
}

PropGiftBox* CProject::GetPropGiftBox(int id) {
    for (const auto& box : m_vecGiftBox)
        if (box->nId == id) return box.get();
    return nullptr;
}

int CProject::LoadPropMantleColor() {
    m_vecMantleColor.insert(m_vecMantleColor.end(), std::begin(kMantleColours), std::end(kMantleColours));
    return 1;
}

unsigned CProject::GetPropMantleColor(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= m_vecMantleColor.size()) return 0;
    return m_vecMantleColor[static_cast<size_t>(index)];
}

int CProject::GetObjType(int model, int sub) {
    return CProjectHooks::GetObjType(model, sub);
}

PropCtrl* CProject::GetProp(int model, int index) {
    return GetPropOfKind(GetObjType(model, -1), index);
}

PropCtrl* CProject::GetPropOfKind(int kind, int index) {
    switch (kind) {
    case 1: return CPropCtrl::GetInstance() ? CPropCtrl::GetInstance()->GetProp(index) : nullptr;
    case 4: return CPropItem::GetInstance() ? CPropItem::GetInstance()->GetProp(index) : nullptr;
    case 5: return CPropMover::GetInstance() ? CPropMover::GetInstance()->GetProp(index) : nullptr;
    default: return nullptr;
    }
}

const char* CProject::GetLangName(int, int model, int index) {
    const PropCtrl* prop = GetProp(model, index);
    return prop ? prop->name.c_str() : "";
}

namespace {

// The platform object, once the edition made one, may rewrite the full path in place for the tag.
std::string ReplacePath(std::string path, const std::string& tag) {
    CProjectHooks::ReplacePath(tag, path);
    return path;
}

} // namespace

std::string CProject::MakeReplacePath(const std::string& path, const std::string& tag) {
    return ReplacePath(MakePath(path), tag);
}

std::string CProject::MakeReplacePathWithDir(const std::string& dir, const std::string& file, const std::string& tag) {
    return ReplacePath(MakePathWithDir(dir, file), tag);
}

int CProject::GetItemPrice(int first, int last, int minimum, int priceType) {
    CPropItem* items = CPropItem::GetInstance();
    if (!items) return 0;
    for (int id = first; id <= last; ++id) {
        const PropItem* prop = items->GetPropItem(id);
        if (!prop || prop->abilityMin < minimum) continue;
        IConfigValues* config = GetConfigValues();
        if (config && config->IsItemPriceScaling())
            return static_cast<int>(static_cast<float>(prop->price) * CScript::IG_GetValue(priceType));
        return prop->price;
    }
    return 0;
}
