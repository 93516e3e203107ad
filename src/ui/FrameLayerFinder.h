#pragma once
#include <string>

// Which window class belongs to a frame id. Every window file registers its frame id with its class
// name at start-up; links from tables and texts name windows by frame id.
class CFrameLayerFinder {
public:
    // A frame id registered before keeps its first class.
    static void Register(int frameId, const char* className);
    // The class name of the frame id, "" when there is none.
    static std::string FindClass(int frameId);
};

// Registration object: one static instance per window file.
struct FRAMELAYERFINDERINIT {
    FRAMELAYERFINDERINIT(int frameId, const char* className) {
        CFrameLayerFinder::Register(frameId, className);
    }
};
