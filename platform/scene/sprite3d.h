#pragma once
#include <set>
#include <string>

#include "platform/scene/mesh_command.h"
#include "platform/scene/node.h"

// 3D sprites: models the engine loads from their files. The stand-in reads the file (so a missing one
// gives null, as the engine does) but not the model's meshes: it draws a cube in their place, of side
// `kStandInSide` units centred on the model's origin, in the sprite's colour and opacity, through its
// 3D world transform or the transform a caller draws it with. Models already read are remembered by
// the 3D sprite cache.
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

    static constexpr float kStandInSide = 16;
    // Draws the model now with `transform` as its model-to-world transform.
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags);
    // The visit's draw: through the node's 3D world transform.
    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

    Sprite3D() = default;
    ~Sprite3D() override;

private:
    bool makeStandIn();

    std::string m_file;
    bool m_force2D = false;
    VertexBuffer* m_vertices = nullptr;
    IndexBuffer* m_indices = nullptr;
    GLProgramState* m_state = nullptr;
    RenderStateBlock* m_block = nullptr;
    MeshCommand m_command;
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
