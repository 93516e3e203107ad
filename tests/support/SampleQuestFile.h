#pragma once
#include <string>

namespace umbtest {

// configure/quest.dat written byte by byte from the file's layout (not through the quest table writer),
// for the reader's test and as a sample: start quest 1/1, two chapter slots with chapter 1 ending at 1/3,
// and three categories:
//   1 main (chapter 1), levels 1-30, quests 1/1 "First steps" (talk only, the elder to the elder) and
//     1/3 "Slimes" (hunt monster 20 five times; begun and ended from afar; rewards item 300 x 2 for
//     every class and item 200 x 1 for class 2; 120 experience, 50 gold)
//   2 general, levels 5-40, quest 2/1 "Herbs" (gather item 300 four times, dropped by monster 20;
//     handed to the smith, who takes the items)
//   3 daily, levels 10-50, quest 3/1 "Patrol" (repeatable, begins once 1/3 is done; meet the guard;
//     a guild-less experience range 10-20)
// Language columns other than 0 hold other texts, so that a reader of the wrong column shows it.
std::string BuildSampleQuestFile();

} // namespace umbtest
