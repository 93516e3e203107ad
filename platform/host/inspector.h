#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Lets tests and the host program see the client: the node tree as text or JSON, nodes by name, tag
// or text, the texts on screen in draw order, the schedules and running actions, the touch log, and
// the logs that other modules register (audio, HTTP, user defaults; file reads are there from the
// start).
namespace plat::scene {
class Node;
}

namespace plat::host {

// A world object as the inspector lists it: what the game's world knows of it. The platform has no
// world of its own: the game registers a source of these rows (Inspector::setWorldObjectSource) once
// its world exists.
struct WorldObjectRow {
    int classType = 0;     // the class-type number the object was made from
    std::string className; // the class the game made (may be empty)
    uint64_t id = 0;       // the server's object id
    std::string name;
    float x = 0, y = 0, z = 0; // world position: x east, y the height, z south
    int hp = 0, maxHp = 0;
    // "classType=5 CMover2D id=4097 name="Collin" pos=(1200,0,880) hp=310/310"
    std::string line() const;
};

class Inspector {
public:
    // The running scene when root is null. One line per node: class, name, tag, z, position, size,
    // flags, opacity and the node's own details (a label's text).
    std::string treeText(const scene::Node* root = nullptr) const;
    std::string treeJson(const scene::Node* root = nullptr) const;

    std::vector<scene::Node*> findByName(const std::string& name) const;
    std::vector<scene::Node*> findByTag(int tag) const;
    // Labels whose text contains the given text.
    std::vector<scene::Node*> findByText(const std::string& text) const;

    // The texts of the last frame's draw list, in draw order (a label drawn letter by letter counts
    // once).
    std::vector<std::string> visibleTexts() const;
    std::vector<std::string> schedules() const;
    std::vector<std::string> runningActions() const;
    // Which listeners claimed, heard and swallowed each touch (EventDispatcher::touchLog).
    std::vector<std::string> touchLog() const;
    // The last frame's draws that are not plain pictures, in draw order: custom draws with their
    // program and uniform values, lines and rectangles, and pictures drawn with a program of their own.
    std::vector<std::string> customDraws() const;

    // The world objects the game's source gives now, in its order; none while no source is set. The
    // source is called on the main thread, between frames; the engine's shutdown forgets it.
    using WorldObjectSource = std::function<std::vector<WorldObjectRow>()>;
    static void setWorldObjectSource(WorldObjectSource source);
    static bool hasWorldObjectSource();
    static std::vector<WorldObjectRow> worldObjects();

    // Where a finger has to touch the frame to touch a world object (by its id) or a point of the ground
    // (x, z): the frame pixel (top-left origin) that the game's own touch handling reads as it. The game
    // registers the answer with its world, as it does its object rows; false when nothing on the frame
    // touches it (or no source is set).
    struct WorldTouch {
        bool ground = false; // a point of the ground, else an object
        uint64_t id = 0;
        float x = 0, z = 0;
    };
    using WorldTouchSource = std::function<bool(const WorldTouch& what, float& pixelX, float& pixelY)>;
    static void setWorldTouchSource(WorldTouchSource source);
    static bool worldTouchPixel(const WorldTouch& what, float& pixelX, float& pixelY);

    // The windows open now, as the game names them: the platform has no windows of its own, so the game
    // (or the host program that plays it) registers a source of (class name, window node) rows, called
    // on the main thread between frames; the engine's shutdown forgets it.
    struct WindowRow {
        std::string className;
        const scene::Node* node = nullptr;
    };
    using WindowSource = std::function<std::vector<WindowRow>()>;
    static void setWindowSource(WindowSource source);
    static bool hasWindowSource();
    // Each open window's class, then one line for each label below it that shows, in tree order, with
    // the control it belongs to (the nearest tagged node at or above it, -1 for none) and its centre:
    //   CWndLogin
    //     label "Start" control=12 at (640,360)
    std::vector<std::string> windowLabels() const;
    // Each skeleton node of the running scene: its file, skin and what each track plays.
    std::vector<std::string> skeletons() const;

    using LogSource = std::function<std::vector<std::string>()>;
    static void addLogSource(const std::string& name, LogSource source);
    static std::vector<std::string> logNames();
    static std::vector<std::string> log(const std::string& name);

    // Everything above as one text.
    std::string dump() const;
};

} // namespace plat::host
