#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/mesh_command.h"
#include "platform/scene/model_format.h"
#include "platform/scene/node.h"

// 3D sprites: models the engine loads from their files. A file of the stand-in's own model format
// (platform/scene/model_format.h) gives the sprite its meshes by index, each with its visibility,
// texture and box, its named attach points and its animations; a file in that format that does not
// read gives null, with a log line, as a missing file does. A file of another exporter is read but not
// its meshes: the sprite has none and draws one cube of side `kStandInSide` centred on its origin.
// A model of the format draws each visible mesh as its box. Either is drawn in the sprite's colour and
// opacity, through its 3D world transform or the transform a caller draws it with; mesh textures are
// kept for the game to read, not drawn. Models already read are remembered by the 3D sprite cache.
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

    // The model's meshes, in the file's order (none for a model of another exporter).
    size_t getMeshCount() const { return m_meshes.size(); }
    // Null for an index past the meshes.
    const ModelMesh* getMeshByIndex(size_t index) const;
    // False, with a log line, for an index past the meshes.
    bool setMeshVisible(size_t index, bool visible);
    bool setMeshTexture(size_t index, const std::string& textureFile);
    // The node that stands at the named attach point (made on first asking, a child of the sprite, so
    // that what is added to it follows the model); null, with a log line, for a name the model lacks.
    Node* getAttachNode(const std::string& name);
    // The world box of the visible meshes (the cube for a model of another exporter); with children,
    // merged with the boxes of the 3D sprites below it. Empty when nothing shows.
    AABB getAABB(bool withChildren = false) const;
    // The model's animations (none for a model of another exporter).
    const std::vector<ModelAnimation>& getAnimations() const;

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
    std::shared_ptr<const ModelData> m_model; // null: a model of another exporter
    std::vector<ModelMesh> m_meshes;          // this sprite's own copy: visibility and textures change
    std::map<std::string, Node*> m_attached;  // attach nodes made so far (children of the sprite)
    std::vector<std::unique_ptr<MeshCommand>> m_meshCommands; // one per mesh, kept: the renderer holds them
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
    // A file read, with its model (null: a model of another exporter).
    void add(const std::string& modelFile, std::shared_ptr<const ModelData> model = nullptr) {
        m_files[modelFile] = std::move(model);
    }
    std::shared_ptr<const ModelData> model(const std::string& modelFile) const {
        auto it = m_files.find(modelFile);
        return it == m_files.end() ? nullptr : it->second;
    }
    void removeSprite3DData(const std::string& modelFile) { m_files.erase(modelFile); }
    void removeAllSprite3DData() { m_files.clear(); }
    size_t count() const { return m_files.size(); }

private:
    std::map<std::string, std::shared_ptr<const ModelData>> m_files;
};

} // namespace plat::scene
