#pragma once
#include <string>

namespace umbtest {

// Buffs of the sample's item table (after its numbered items), for the local servers to cast: a stun
// (first modifier attribute 13) and a mount (second kind 101).
enum SampleBuff : int { kSampleBuffStun = 801, kSampleBuffRiding = 802 };
// A skill of the sample's item table and its cool-time group (its second kind).
enum SampleSkill : int { kSampleSkill = 803, kSampleSkillCoolGroup = 70 };
// A potion of the sample's item table (kind 15, stacks of 99), which the fight scenario carries.
enum SampleItem : int { kSamplePotion = 804 };

// The sample resource folder that scripts/run hands to the host, and the road test plays on: the
// configuration files (ID and password login), the patch screen's images, a sprite pack, a configure/
// folder of every table and the window layout and font tables under config_ui/. The three resource
// packs go into the folder itself or, with a patch folder, below its base address for the client's
// default version ("aos/00.00.00.00/", with their list crc.txt) for the device to fetch at start.
// False, with what failed in `error`, when something cannot be written.
bool WriteSampleFolder(const std::string& folder, const std::string& patchFolder, std::string& error);

} // namespace umbtest
