#pragma once
#include <set>
#include <string>

#include "platform/scene/node.h"

// 3D sprites: models the engine loads from their files. The stand-in reads the file (so a missing one
// gives null, as the engine does) but draws nothing; it keeps the model's settings for the inspector.
// Models already read are remembered by the 3D sprite cache.
namespace plat::scene {

class Sprite3D : public Node {
public:
    // Null when the file cannot be read.
    static Sprite3D* create(const std::string& modelFile);
    bool initWithFile(const std::string& modelFile);

    // Draw in the 2D queue (with the sprites, in tree order) instead of the 3D one.
    void setForce2DQueue(bool force) { m_force2D = force; }
    bool isForce2DQueue() const { return m_force2D; }
    const std::string& getFile() const { return m_file; }
    std::string describe() const override;

private:
    std::string m_file;
    bool m_force2D = false;
};

class Sprite3DCache {
public:
    static Sprite3DCache* getInstance();
    static void destroyInstance();
    bool has(const std::string& modelFile) const { return m_files.count(modelFile) != 0; }
    void add(const std::string& modelFile) { m_files.insert(modelFile); }
    void removeSprite3DData(const std::string& modelFile) { m_files.erase(modelFile); }
    void removeAllSprite3DData() { m_files.clear(); }
    size_t count() const { return m_files.size(); }

private:
    std::set<std::string> m_files;
};

} // namespace plat::scene
