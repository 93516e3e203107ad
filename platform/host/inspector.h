#pragma once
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

    using LogSource = std::function<std::vector<std::string>()>;
    static void addLogSource(const std::string& name, LogSource source);
    static std::vector<std::string> logNames();
    static std::vector<std::string> log(const std::string& name);

    // Everything above as one text.
    std::string dump() const;
};

} // namespace plat::host
