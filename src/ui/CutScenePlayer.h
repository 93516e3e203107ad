#pragma once
#include <functional>
#include <string>

#include "platform/core/geometry.h"

class CEvent;
namespace plat::scene {
class Node;
}

// What the screens below the guide's floor (the loading window, the patch screen) need of the cut-scene
// player. The player registers its maker and its instance accessors when its floor is installed; until then
// (or in a build without it) there is none and the screens show no cut scene.
class ICutScenePlayer {
public:
    // The player as a node of the tree.
    virtual plat::scene::Node* GetPlayerNode() = 0;
    // The listener of the player's end notice (a later call replaces it).
    virtual void SetEventTarget(const std::function<void(CEvent*)>& listener) = 0;
    // Reads the script and starts it: root type 0 "cutscene/<name>", 1 the name in the resource folder
    // "cutscene".
    virtual void SetCutScene(int rootType, const std::string& name) = 0;
    virtual void MakeBtn(const std::string& text, int tag, const plat::core::Vec2& position) = 0;
    // Stops and removes every item without telling the listener.
    virtual void Destroy() = 0;

protected:
    ~ICutScenePlayer() = default;
};

struct CutScenePlayerHooks {
    ICutScenePlayer* (*create)() = nullptr;   // a new player, the instance from then on (autoreleased)
    ICutScenePlayer* (*instance)() = nullptr; // the instance, or null
    void (*clearInstance)() = nullptr;        // forgets the instance without destroying it
};

void SetCutScenePlayerHooks(const CutScenePlayerHooks& hooks);
// Null when no player is registered or its maker fails.
ICutScenePlayer* CreateCutScenePlayer();
ICutScenePlayer* GetCutScenePlayer();
void ClearCutScenePlayer();
