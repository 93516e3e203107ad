#pragma once
#include <functional>
#include <string>

#include "platform/scene/action.h"
#include "platform/scene/node.h"

// Files of the engine's scene editor (".csb": a node tree and its timeline, compiled). The stand-in
// does not read their contents: an existing file gives an empty node that names it (and says so in the
// log) and a timeline of no known length; a file that cannot be read gives null, as the engine does.
namespace plat::scene {

// A timeline of key frames at 60 frames a second, played as an action on the node it animates. It
// counts frames from its start frame to its end frame (both shown), then starts over when it loops or
// stays on the end frame. It keeps running (is never done) until it is removed.
class ActionTimeline : public Action {
public:
    static constexpr float kFramesPerSecond = 60;

    static ActionTimeline* create();
    bool init() { return true; }

    void gotoFrameAndPlay(int startIndex);
    void gotoFrameAndPlay(int startIndex, bool loop);
    void gotoFrameAndPlay(int startIndex, int endIndex, bool loop);
    void gotoFrameAndPlay(int startIndex, int endIndex, int currentFrameIndex, bool loop);
    void gotoFrameAndPause(int startIndex);
    void pause() { m_playing = false; }
    void resume() { m_playing = true; }
    bool isPlaying() const { return m_playing; }
    bool isLoop() const { return m_loop; }

    // The timeline's length in frames.
    void setDuration(int frames) { m_duration = frames; }
    int getDuration() const { return m_duration; }
    int getStartFrame() const { return m_start; }
    int getEndFrame() const { return m_end; }
    int getCurrentFrame() const { return m_current; }
    void setCurrentFrame(int frame);
    void setTimeSpeed(float speed) { m_speed = speed; }
    float getTimeSpeed() const { return m_speed; }

    // Called each time the timeline arrives at its end frame (once a loop when it loops).
    void setLastFrameCallFunc(std::function<void()> callback) { m_lastFrame = std::move(callback); }

    ActionTimeline* clone() const override;
    bool isDone() const override { return false; }
    void step(float dt) override;
    std::string describe() const override;

private:
    int m_duration = 0;
    int m_start = 0;
    int m_end = 0;
    int m_current = 0;
    double m_time = 0; // seconds since the start frame
    float m_speed = 1;
    bool m_playing = false;
    bool m_loop = false;
    std::function<void()> m_lastFrame;
};

// The node an editor file gave.
class EditorFileNode : public Node {
public:
    static EditorFileNode* create(const std::string& file);
    using Node::init; // the other overloads stay callable
    bool init(const std::string& file);
    const std::string& getFile() const { return m_file; }
    std::string describe() const override;

private:
    std::string m_file;
};

class CSLoader {
public:
    // Null when the file cannot be read (through the file utility and its data reader).
    static Node* createNode(const std::string& file);
    static ActionTimeline* createTimeline(const std::string& file);
};

} // namespace plat::scene
