#pragma once
#include <string>

#include "support/TempDir.h"

// The files the card show reads, below a resource root: the treasure cube with its eleven "BoxNNN"
// points and its turn, the card with its face (mesh 0), front (1) and back (2) and its "Bone001", the
// flip with the game block of its frame events (a sound at frame 3, a grade effect at frame 6), the
// camera file and the card pictures. Models are of the stand-in's own format.
namespace umbtest {

struct GachaShowFiles {
    bool cube = true;
    bool card = true;
    bool flip = true;
    bool flipEvents = true; // the flip carries its game block
    // The camera file's text; empty: two keys from (0, 40, 700) to (0, 0, 500) over the show.
    std::string camera;
};

inline constexpr const char* kGachaFlipSound = "snd_card_flip.mp3";
inline constexpr const char* kGachaFlipEffect = "s_card_hit_grade_1.psb";
inline constexpr float kGachaFlipSeconds = 1.0f;

// Below the folder `root`.
void WriteGachaShow(const std::string& root, const GachaShowFiles& files = {});
inline void WriteGachaShow(const TempDir& dir, const GachaShowFiles& files = {}) {
    WriteGachaShow(dir.path(), files);
}
// Empties the process-wide caches the show fills (3D models and their animations, the flip's event
// models), so that files written anew are read again and nothing outlives a test.
void ForgetGachaShow();

} // namespace umbtest
