#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/mesh_command.h"
#include "platform/scene/model_format.h"
#include "platform/scene/node.h"

// 3D sprites: models the engine loads from their files. A file of the stand-in's own model format
// (platform/scene/model_format.h) gives the sprite its meshes by index, each with its visibility,
// texture and box, its named attach points and its animations; a file in that format that does not
// read gives null, with a log line, as a missing file does. A file of another exporter is read but not
// its meshes: the sprite has none and draws one cube of side `kStandInSide` centred on its origin.
// A model of the format draws each visible mesh as its box, moved by the pose of its animations
// (platform/scene/animate3d.h), every face showing the mesh's texture (white
// when it has none or it cannot be read, with a log line). Either is drawn in the sprite's colour and
// opacity, through its 3D world transform or the transform a caller draws it with. Models already read
// are remembered by the 3D sprite cache.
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
    // The world box of the visible meshes where the pose puts them (the cube for a model of another
    // exporter); with children, merged with the boxes of the 3D sprites below it. Empty when nothing
    // shows.
    AABB getAABB(bool withChildren = false) const;
    // The model's animations (none for a model of another exporter).
    const std::vector<ModelAnimation>& getAnimations() const;

    // One animation playing on the sprite (platform/scene/animate3d.h), as its action last stepped it.
    struct AnimationState {
        uint64_t serial = 0; // its action's
        std::string file, name;
        float time = 0;   // seconds into it
        float weight = 1; // its share of the pose, 0 to 1
        bool fadingOut = false;
        std::shared_ptr<const ModelAnimation> keys;
    };
    // In the order they started; an action that is gone (stopped on the sprite and freed) has none.
    const std::vector<AnimationState>& getAnimationStates() const;
    // The last started one that is not fading out; null when none is.
    const AnimationState* getCurrentAnimation() const;
    // How far the animations move the mesh from its place in model space: the offsets of those that play,
    // by their weights; once none plays, the pose they left. Zero for an index past the meshes.
    Vec3 getMeshOffset(size_t index) const;

    static constexpr float kStandInSide = 16;
    // Draws the model now with `transform` as its model-to-world transform.
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags);
    // The visit's draw: through the node's 3D world transform.
    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

    Sprite3D() = default;
    ~Sprite3D() override;

private:
    friend class Animate3D;
    AnimationState* findAnimationState(uint64_t serial);
    // Adds the state of the action whose token is `alive`; with `fadeOthers` every one already there
    // starts fading out.
    void addAnimationState(AnimationState state, std::weak_ptr<const void> alive, bool fadeOthers);
    void dropGone() const;
    void removeAnimationState(uint64_t serial);
    // The pose of the animations that play now (kept as it is when none does).
    void updatePose();
    bool makeStandIn();
    // The mesh's texture through the texture cache; null (white) when it has none or it cannot be read.
    const gfx::Texture2D* meshTexture(const ModelMesh& mesh);

    std::string m_file;
    std::shared_ptr<const ModelData> m_model;                 // null: a model of another exporter
    std::vector<ModelMesh> m_meshes;                          // this sprite's own copy: visibility and textures change
    std::map<std::string, Node*> m_attached;                  // attach nodes made so far (children of the sprite)
    std::set<std::string> m_missingTextures;                  // logged once each
    std::vector<std::unique_ptr<MeshCommand>> m_meshCommands; // one per mesh, kept: the renderer holds them
    bool m_force2D = false;
    VertexBuffer* m_vertices = nullptr;
    IndexBuffer* m_indices = nullptr;
    GLProgramState* m_state = nullptr;
    RenderStateBlock* m_block = nullptr;
    MeshCommand m_command;
    // Each with its action's token: the action may be freed without a word to the sprite.
    mutable std::vector<AnimationState> m_playing;
    mutable std::vector<std::weak_ptr<const void>> m_playingAlive;
    std::vector<Vec3> m_pose; // each mesh's offset; empty: at rest
};

class Animation3D;

class Sprite3DCache {
public:
    static Sprite3DCache* getInstance();
    static void destroyInstance();
    Sprite3DCache() = default;
    Sprite3DCache(const Sprite3DCache&) = delete;
    Sprite3DCache& operator=(const Sprite3DCache&) = delete;
    ~Sprite3DCache();
    // Reads the file when it is not known yet; false, with a log line, when it cannot be read or is a
    // file of the stand-in's format that does not read.
    bool load(const std::string& modelFile);
    bool has(const std::string& modelFile) const { return m_files.count(modelFile) != 0; }
    // A file read, with its model (null: a model of another exporter).
    void add(const std::string& modelFile, std::shared_ptr<const ModelData> model = nullptr) {
        m_files[modelFile] = std::move(model);
    }
    std::shared_ptr<const ModelData> model(const std::string& modelFile) const {
        auto it = m_files.find(modelFile);
        return it == m_files.end() ? nullptr : it->second;
    }
    // Forgets the file and the animations made of it (actions that play one keep theirs).
    void removeSprite3DData(const std::string& modelFile);
    void removeAllSprite3DData();
    size_t count() const { return m_files.size(); }
    // An animation made of a file, by the file and the name asked for; null when none was made.
    Animation3D* animation(const std::string& modelFile, const std::string& name) const;
    // Keeps (and holds) the animation.
    void addAnimation(const std::string& modelFile, const std::string& name, Animation3D* animation);

private:
    std::map<std::string, std::shared_ptr<const ModelData>> m_files;
    std::map<std::pair<std::string, std::string>, Animation3D*> m_animations; // held
};

} // namespace plat::scene
