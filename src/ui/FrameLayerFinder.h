#pragma once
#include <string>

#include "core/Rtti.h"

// Which window class belongs to a frame id. Every window file registers its frame id with its class
// name at start-up through one install function; links from tables, guide steps and menus name windows
// by frame id and open them by the class name found here.
//
// One class name per frame id: the first registration stays. A few layouts serve several classes; their
// ids answer the same class whatever order the files' registrars run in (see FrameLayerFinder.cpp).
class CFrameLayerFinder {
public:
    // Registers the class name under the frame id unless the id has one.
    CFrameLayerFinder(int frameId, const std::string& className);
    static void Add(int frameId, const std::string& className);
    virtual ~CFrameLayerFinder();

    // The class name of the frame id, "" when there is none.
    static std::string FindClass(int frameId);
};

// A window's lines of its file's install function: its runtime class's record and its frame id.
#define INSTALL_FRAME_WINDOW(cls, frameId)                                                                             \
    INSTALL_RTTI_CLASS(cls);                                                                                           \
    CFrameLayerFinder::Add(frameId, #cls)
