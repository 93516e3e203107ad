// The player's records of a scenario: shortcuts, skills, gold, rubies and experience, the cash shop's
// goods, quests and missions, pets and transform cards.
#include <algorithm>
#include <iterator>
#include <string>

#include "support/ScenarioStatement.h"

namespace umbtest::scenario_text {

// Reads six fixed words, then options in free order, into a local record that is appended only at
// the end. As in the other verbs here, an empty string means success, and a non-empty one is the
// message for a refused statement. For example, goods k "N" 100 501 1 stock 5 featured has nine
// words: stock is read at index 6 with its value at 7, and featured at 8.
std::string Statement::Goods(Scenario& scenario) {
    const char* usage = "goods takes a key, a quoted name, a price, an item, a count and stock N, tab T, "
                        "icon I, currency K, discount D or featured";
    long long price = 0, item = 0, count = 0;
    // The size test must come first, because the || chain stops there and the later indexes then
    // exist. The ceiling of 65535 lets the item and the count fit their uint16_t fields without
    // loss.
    if (m_words.size() < 6 || !m_quoted[2] || !Number(m_words[3], 0, 1000000, price) ||
        !Number(m_words[4], 1, 65535, item) || !Number(m_words[5], 1, 65535, count))
        return usage;
    Scenario::ShopGoods goods;
    goods.key = m_words[1], goods.name = m_words[2];
    goods.price = static_cast<int>(price), goods.item = static_cast<uint16_t>(item);
    goods.count = static_cast<uint16_t>(count);
    // An option that is left out keeps the default of ShopGoods, and one given twice ends with the
    // later value.
    for (size_t i = 6; i < m_words.size(); ++i) {
        const std::string& option = m_words[i];
        if (option == "featured") {
            goods.featured = true;
            continue;
        }
        // Each row ties an option's name to its inclusive range and to the field it fills. The
        // rows point into the local goods, so the table has to be built inside this call. A new
        // numeric option needs just a new row and a mention in the usage text.
        const struct {
            const char* name;
            long long low, high;
            int* field;
        } options[] = {{"stock", 1, 255, &goods.stock},
                       {"tab", 1, 8, &goods.tab},
                       {"icon", 0, 65535, &goods.icon},
                       {"currency", 1, 6, &goods.currency},
                       {"discount", 0, 100, &goods.discount}};
        const auto known =
            std::find_if(std::begin(options), std::end(options), [&](const auto& o) { return option == o.name; });
        long long n = 0;
        // The order matters: known may be dereferenced only once it is not the end, and the next
        // word read only once it exists. An unknown option and one without its value both end in
        // the usage text.
        if (known == std::end(options) || i + 1 >= m_words.size() ||
            !Number(m_words[i + 1], known->low, known->high, n))
            return usage;
        *known->field = static_cast<int>(n);
        // Steps over the value just read; together with the loop's own increment the index moves
        // two words.
        ++i;
    }
    // Reached only after the last word has parsed, so a refused statement leaves the scenario
    // without a half-filled entry.
    scenario.shopGoods.push_back(goods);
    return "";
}

// Assigns instead of adding, so a second cash statement replaces the first. The lower bound of 0
// keeps the cast to unsigned from wrapping.
std::string Statement::Cash(Scenario& scenario) {
    long long n = 0;
    if (m_words.size() != 2 || !Number(m_words[1], 0, 1000000000LL, n)) return "cash takes one amount";
    scenario.cash = static_cast<uint64_t>(n);
    return "";
}

// The ceiling is 2 to the power 50, 1125899906842624. The shift needs the LL suffix, since an int
// of 32 bits can't be shifted that far.
std::string Statement::Experience(Scenario& scenario) {
    long long n = 0;
    if (m_words.size() != 2 || !Number(m_words[1], 0, 1LL << 50, n)) return "experience takes one amount";
    scenario.experience = static_cast<uint64_t>(n);
    return "";
}

// Accepts up to a million million, which is beyond 32 bits, so the amount has to stay in 64-bit
// types from the parse to the field.
std::string Statement::Gold(Scenario& scenario) {
    long long n = 0;
    if (m_words.size() != 2 || !Number(m_words[1], 0, 1000000000000LL, n)) return "gold takes one amount";
    scenario.gold = static_cast<uint64_t>(n);
    return "";
}

// Appends without looking for an earlier entry: two statements for the same slot leave two
// records, in the order written. Slots run from 0 to 19.
std::string Statement::Shortcut(Scenario& scenario) {
    long long slot = 0, type = 0, value = 0;
    if (m_words.size() != 4 || !Number(m_words[1], 0, 19, slot) || !Number(m_words[2], 0, 4, type) ||
        !Number(m_words[3], 0, 65535, value))
        return "shortcut takes a slot, a type and a value";
    scenario.shortcuts.push_back({static_cast<int>(slot), static_cast<uint8_t>(type), static_cast<uint16_t>(value)});
    return "";
}

// Serves more than one verb. The word skill selects the skills list, and whatever other verb is
// routed here fills passiveSkills. The verb also opens the error text, so the message names the
// statement the writer used. The level stops at 127, the largest value of int8_t.
std::string Statement::Skill(Scenario& scenario) {
    const std::string& verb = m_words[0];
    long long base = 0, level = 0;
    if (m_words.size() != 3 || !Number(m_words[1], 1, 65535, base) || !Number(m_words[2], 0, 127, level))
        return verb + " takes a base record and a level";
    (verb == "skill" ? scenario.skills : scenario.passiveSkills)
        .push_back({static_cast<uint16_t>(base), static_cast<int8_t>(level)});
    return "";
}

// Takes two shapes, four words or nine with kills as the fifth. In quest 1 5 2 kills 3 0 0 0, the
// category is 1, the index 5, the status 2 and the four counts are 3, 0, 0 and 0.
std::string Statement::Quest(Scenario& scenario) {
    long long category = 0, index = 0, status = 0;
    const bool kills = m_words.size() == 9 && m_words[4] == "kills";
    if ((m_words.size() != 4 && !kills) || !Number(m_words[1], 1, 255, category) ||
        !Number(m_words[2], 1, 255, index) || !Number(m_words[3], 1, 4, status))
        return "quest takes a category, an index, a status 1-4 and kills with four counts";
    Scenario::Quest quest;
    quest.category = static_cast<uint8_t>(category), quest.index = static_cast<uint8_t>(index);
    quest.status = static_cast<uint8_t>(status);
    // The kills flag in the condition skips the loop for the short shape, where words 5 to 8 don't
    // exist. A bad count returns before the push below, so no partly read quest is stored.
    for (size_t k = 0; kills && k < 4; ++k) {
        long long count = 0;
        if (!Number(m_words[5 + k], 0, 65535, count)) return "quest: a kill count is 0 to 65535";
        quest.kills[k] = static_cast<uint16_t>(count);
    }
    scenario.quests.push_back(quest);
    return "";
}

// Stores the goal under its category and index, so a later statement for the same pair replaces
// the earlier one, whereas Quest appends. It does not ask whether such a quest has been stated.
std::string Statement::QuestGoal(Scenario& scenario) {
    long long category = 0, index = 0, kills = 0, item = 0, count = 0;
    const bool reward = m_words.size() == 7 && m_words[4] == "reward";
    // Words 5 and 6 are read only behind the reward flag, which has already proved that there are
    // seven words. Without a reward the item and the count both stay 0.
    if ((m_words.size() != 4 && !reward) || !Number(m_words[1], 1, 255, category) ||
        !Number(m_words[2], 1, 255, index) || !Number(m_words[3], 1, 65535, kills) ||
        (reward && (!Number(m_words[5], 1, 65535, item) || !Number(m_words[6], 1, 65535, count))))
        return "quest-goal takes a category, an index, the kills 1-65535 that meet it and reward ITEM COUNT";
    Scenario::QuestGoal goal;
    goal.kills = static_cast<uint16_t>(kills);
    goal.rewardItem = static_cast<uint16_t>(item), goal.rewardCount = static_cast<uint16_t>(count);
    scenario.questGoals[{static_cast<uint8_t>(category), static_cast<uint8_t>(index)}] = goal;
    return "";
}

// The index ends at 64 here, while Quest and QuestGoal accept up to 255, so a quest with an index
// of 65 or more can't be marked done by this verb.
std::string Statement::Done(Scenario& scenario) {
    long long category = 0, index = 0;
    if (m_words.size() != 3 || !Number(m_words[1], 1, 255, category) || !Number(m_words[2], 1, 64, index))
        return "done takes a category and an index 1-64";
    scenario.doneQuests.emplace_back(static_cast<uint8_t>(category), static_cast<uint8_t>(index));
    return "";
}

// Collects any number of category:index pairs from the fourth word on, none included, and stores
// them with the bits under the character key. A second talk for the same key replaces the whole
// record and does not add to its quests.
std::string Statement::Talk(Scenario& scenario) {
    const std::string usage = "talk takes a character key, the NPC's function bits and quests C:I";
    long long bits = 0;
    if (m_words.size() < 3 || !Number(m_words[2], 0, 65535, bits)) return usage;
    Scenario::Talk talk;
    talk.bits = static_cast<unsigned>(bits);
    for (size_t k = 3; k < m_words.size(); ++k) {
        // The word 3:12 splits into category 3 and index 12. A missing colon must be refused
        // before the substr calls, because npos + 1 wraps to 0 and the whole word would be read as
        // the index.
        const size_t colon = m_words[k].find(':');
        long long category = 0, index = 0;
        if (colon == std::string::npos || !Number(m_words[k].substr(0, colon), 1, 255, category) ||
            !Number(m_words[k].substr(colon + 1), 1, 255, index))
            return usage;
        talk.quests.emplace_back(static_cast<uint16_t>(category), static_cast<uint16_t>(index));
    }
    scenario.talks[m_words[1]] = talk;
    return "";
}

std::string Statement::Mission(Scenario& scenario) {
    long long id = 0, progress = 0, state = 0;
    if (m_words.size() != 4 || !Number(m_words[1], 0, 65535, id) || !Number(m_words[2], 0, 65535, progress) ||
        !Number(m_words[3], 0, 2, state))
        return "mission takes an id, a progress and a state 0-2";
    // The braces fill the record by position: id, progress, state.
    scenario.missions.push_back(
        {static_cast<uint16_t>(id), static_cast<uint16_t>(progress), static_cast<uint8_t>(state)});
    return "";
}

// A count of 0 is accepted but an id of 0 is not. Repeated ids are neither merged nor refused;
// each statement adds a record.
std::string Statement::Pet(Scenario& scenario) {
    long long id = 0, count = 0;
    if (m_words.size() != 3 || !Number(m_words[1], 1, 65535, id) || !Number(m_words[2], 0, 65535, count))
        return "pet takes an id and a count";
    scenario.pets.push_back({static_cast<uint16_t>(id), static_cast<uint16_t>(count)});
    return "";
}

std::string Statement::Transform(Scenario& scenario) {
    long long id = 0, count = 0;
    if (m_words.size() != 3 || !Number(m_words[1], 1, 65535, id) || !Number(m_words[2], 0, 65535, count))
        return "transform takes a card id and a count";
    scenario.transforms.push_back({static_cast<uint16_t>(id), static_cast<uint16_t>(count)});
    return "";
}

// A bare switch: it can only turn the failure on, and no word turns it off again.
std::string Statement::PetLootFail(Scenario& scenario) {
    if (m_words.size() != 1) return "pet-loot-fail takes nothing more";
    scenario.petLootFails = true;
    return "";
}

// The seconds left may be negative, down to -86400000, which is 1000 days, so a time already past
// can be stated. They are stored without a cast, unlike the other three numbers.
std::string Statement::TransformRedraw(Scenario& scenario) {
    long long serial = 0, card = 0, seconds = 0, used = 0;
    if (m_words.size() != 5 || !Number(m_words[1], 1, 0x7FFFFFFF, serial) || !Number(m_words[2], 1, 65535, card) ||
        !Number(m_words[3], -86400000, 86400000, seconds) || !Number(m_words[4], 0, 255, used))
        return "transform-redraw takes a serial, a card, the seconds left and the redraws used";
    scenario.transformRedraws.push_back(
        {static_cast<uint32_t>(serial), static_cast<uint32_t>(card), seconds, static_cast<uint8_t>(used)});
    return "";
}

// Holds a single gain, so the last statement wins, where Transform builds a list.
std::string Statement::TransformSynthesis(Scenario& scenario) {
    long long card = 0, count = 0;
    if (m_words.size() != 3 || !Number(m_words[1], 1, 65535, card) || !Number(m_words[2], 0, 65535, count))
        return "transform-synthesis takes a card and its count";
    scenario.transformSynthesisGain = {static_cast<uint16_t>(card), static_cast<uint16_t>(count)};
    return "";
}

// The short form gives only a result and stores a gain of id 0 and count 0, which also wipes the
// gain of an earlier statement. As a written id starts at 1, an id of 0 here comes only from the
// short form.
std::string Statement::PetSynthesis(Scenario& scenario) {
    long long result = 0, id = 0, count = 0;
    if ((m_words.size() != 2 && m_words.size() != 4) || !Number(m_words[1], 0, 255, result) ||
        (m_words.size() == 4 && (!Number(m_words[2], 1, 65535, id) || !Number(m_words[3], 0, 65535, count))))
        return "pet-synthesis takes a result 0-255 and, for a gain, a pet and its count";
    scenario.petSynthesisResult = static_cast<int>(result);
    scenario.petSynthesisGain = {static_cast<uint16_t>(id), static_cast<uint16_t>(count)};
    return "";
}

std::string Statement::Daily(Scenario& scenario) {
    long long id = 0, state = 0, count = 0;
    // The limit of four is tested before the push, so a fifth daily is refused with the same text
    // as a malformed one and the first four remain.
    if (m_words.size() != 4 || scenario.dailies.size() >= 4 || !Number(m_words[1], 0, 65535, id) ||
        !Number(m_words[2], 0, 3, state) || !Number(m_words[3], 0, 1000000, count))
        return "daily takes an id, a state 0-3 and a count (four slots at most)";
    scenario.dailies.push_back({static_cast<uint16_t>(id), static_cast<uint8_t>(state), static_cast<int32_t>(count)});
    return "";
}

// Same word order as Daily, but with no limit on the entries and a count that must fit uint16_t.
std::string Statement::Local(Scenario& scenario) {
    long long id = 0, state = 0, count = 0;
    if (m_words.size() != 4 || !Number(m_words[1], 0, 65535, id) || !Number(m_words[2], 0, 3, state) ||
        !Number(m_words[3], 0, 65535, count))
        return "local takes an id, a state 0-3 and a count";
    scenario.locals.push_back({static_cast<uint16_t>(id), static_cast<uint8_t>(state), static_cast<uint16_t>(count)});
    return "";
}

// The count comes before the state here, the reverse of Daily and Local; both the words and the
// braces follow that order.
std::string Statement::Race(Scenario& scenario) {
    long long index = 0, count = 0, state = 0;
    if (m_words.size() != 4 || !Number(m_words[1], 0, 7, index) || !Number(m_words[2], 0, 65535, count) ||
        !Number(m_words[3], 0, 3, state))
        return "race takes an index 0-7, a count and a state 0-3";
    scenario.races.push_back({static_cast<uint16_t>(index), static_cast<uint16_t>(count), static_cast<uint8_t>(state)});
    return "";
}

// The count may use the full range of uint32_t, up to 4294967295, which is why it is parsed as a
// long long first.
std::string Statement::Achievement(Scenario& scenario) {
    long long id = 0, count = 0, state = 0;
    if (m_words.size() != 4 || !Number(m_words[1], 0, 4095, id) || !Number(m_words[2], 0, 4294967295LL, count) ||
        !Number(m_words[3], 0, 2, state))
        return "achievement takes an id 0-4095, a count and a state 0-2";
    scenario.achievements.push_back(
        {static_cast<uint16_t>(id), static_cast<uint32_t>(count), static_cast<uint8_t>(state)});
    return "";
}

} // namespace umbtest::scenario_text
