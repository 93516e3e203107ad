#pragma once
#include <string>
#include <utility>
#include <vector>

class CAr;

// The zone environment (message 324) as the server sends it at the join and at every zone change.
//
// Body: bool first join, u16 zone, u16 sub-id, str phasing zone, u8 entry effect, str text (unused),
//   bool flag (unused), bool phasing status, bool quick transition, u16 x, u16 z, u8 direction,
//   first join only: i32 n [n != 0: u16 a, a x (str, i32, i32, i32, i32), u16 b,
//     b x (u16, f32, bool, u16 k, k x u16)] (all discarded), u8 game-configuration flag bits;
//   u16 n, n x u16 mover ids to preload, str navigation zone, u32 node, u16 x, u16 z, u8 zones to cross,
//   i32 battlefield side, u16 m, m x (u16 model type, u16 index) to preload
// Counts are bounded by the bytes left.
struct ZoneEnvironment {
    bool bFirstJoin = false;
    unsigned nZone = 0;
    unsigned nSubId = 0;
    std::string strPhasing;
    unsigned nEnterEffect = 0;
    bool bPhasingStatus = false;
    bool bQuickTransition = false;
    float fX = 0, fZ = 0;
    int nDirection = 0;
    unsigned char byConfigFlags = 0;
    std::vector<int> vecMoverIds;
    std::string strNavZone;
    unsigned nNavNode = 0;
    float fNavX = 0, fNavZ = 0;
    int nNavZones = 0;
    int nBattleSide = 0;
    std::vector<std::pair<int, int>> vecModels;

    // False when the body ends before its last field (the values read so far are kept).
    bool Read(CAr& ar);
};
