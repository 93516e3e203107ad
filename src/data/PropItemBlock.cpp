/*
 * Loads the rules that forbid enhancing, socketing or changing options, and checks items against
 * them. Load fills a map that owns the rules, and IsBlock walks it until one rule both fits the
 * item and forbids a requested use. An empty map blocks nothing.
 */
#include "data/PropItemBlock.h"

#include "core/Ar.h"
#include "core/UiWindows.h"
#include "data/PropText.h"

IMPLEMENT_PROP_INSTANCE(CPropItemBlock)

namespace {
// Four u16 fields and three one-byte flags: 4 * 2 + 3 = 11 bytes.
constexpr unsigned kRuleSize = 11;
} // namespace

void CPropItemBlock::Load(CAr& ar) {
    ar.GetDWord();
    const unsigned n = BoundedCount(ar.GetDWord(), RemainingBytes(ar), kRuleSize, "propitemblock");
    for (unsigned i = 0; i < n; ++i) {
        auto rule = std::make_unique<PropItemBlock>();
        rule->blockId = ar.GetWord();
        rule->blockItem = ar.GetWord();
        rule->blockItemKind2 = ar.GetWord();
        rule->blockEnhance = ar.GetBool();
        rule->blockSocket = ar.GetBool();
        rule->blockOption = ar.GetBool();
        rule->blockTextId = ar.GetWord();
        const int id = rule->blockId;
        m_mapBlock[id] = std::move(rule);
    }
}

PropItemBlock* CPropItemBlock::GetInfo(int blockId) {
    const auto it = m_mapBlock.find(blockId);
    return it == m_mapBlock.end() ? nullptr : it->second.get();
}

bool CPropItemBlock::IsBlock(int itemIndex, int itemKind2, bool enhance, bool socket, bool option, bool alert) {
    for (const auto& [id, rule] : m_mapBlock) {
        // Without the zero test, a rule for a single item would also match every item of sub-kind
        // 0.
        const bool matches =
            rule->blockItem == itemIndex || (rule->blockItemKind2 != 0 && rule->blockItemKind2 == itemKind2);
        if (!matches) continue;
        const bool blocks =
            (enhance && rule->blockEnhance) || (socket && rule->blockSocket) || (option && rule->blockOption);
        // A rule that fits but forbids only other uses does not end the search, as a later id may
        // still block.
        if (!blocks) continue;
        if (alert) {
            CPropText* texts = CPropText::GetInstance();
            const std::string text = texts ? texts->GetText(rule->blockTextId) : std::string();
            if (IUiWindows* ui = GetUiWindows()) ui->ShowAlert(text);
        }
        return true;
    }
    return false;
}
