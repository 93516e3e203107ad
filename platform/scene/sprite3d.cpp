/*
 * Reads 3D models into a shared cache and draws a sprite's meshes as textured boxes. A sprite
 * shares the cached read-only model but copies its meshes, so visibility and texture changes stay
 * its own. Animation states come in through addAnimationState, and updatePose blends them by
 * weight into one offset per mesh. Drawing and getAABB both add that offset, so the box matches
 * what is shown. The cube's buffers and state are built at the first draw and serve all the
 * sprite's meshes, each through a command the sprite owns.
 */
#include "platform/scene/sprite3d.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <initializer_list>

#include "platform/core/log.h"
#include "platform/files/file_utils.h"
#include "platform/gfx/texture_cache.h"
#include "platform/scene/animate3d.h"
#include "platform/scene/create.h"
#include "platform/scene/gl_program_cache.h"
#include "platform/scene/gl_program_state.h"
#include "platform/scene/gl_state.h"
#include "platform/scene/renderer.h"

namespace plat::scene {
namespace {
Sprite3DCache* g_cache = nullptr;
}

Sprite3DCache* Sprite3DCache::getInstance() {
    if (!g_cache) g_cache = new Sprite3DCache();
    return g_cache;
}

void Sprite3DCache::destroyInstance() {
    delete g_cache;
    // Nulled so that the next getInstance() makes a new, empty cache instead of returning the
    // deleted one.
    g_cache = nullptr;
}

// The animation map holds plain pointers with a reference each, so destroying the map alone would
// leave them held.
Sprite3DCache::~Sprite3DCache() {
    removeAllSprite3DData();
}

// A file without the format's magic is still a success: it is recorded with a null model. One that
// has the magic but does not parse is not recorded, so a later load reads it again.
bool Sprite3DCache::load(const std::string& modelFile) {
    if (has(modelFile)) return true;
    const files::Data data = files::FileUtils::getInstance()->getDataFromFile(modelFile);
    if (data.empty()) {
        core::Log::write(core::kWarn, "plat.sprite3d", "cannot read " + modelFile);
        return false;
    }
    // Built with an explicit length, so zero bytes inside the file do not cut it short.
    const std::string bytes(reinterpret_cast<const char*>(data.data()), data.size());
    std::shared_ptr<const ModelData> model;
    if (ModelData::hasMagic(bytes)) {
        std::string error;
        model = ModelData::parse(bytes, &error);
        if (!model) {
            core::Log::write(core::kError, "plat.sprite3d", modelFile + " is no model: " + error);
            return false;
        }
    }
    add(modelFile, model);
    return true;
}

void Sprite3DCache::removeSprite3DData(const std::string& modelFile) {
    // Drops only the cache's share: sprites that already took the model keep it through their own
    // pointer.
    m_files.erase(modelFile);
    // The key is (file, name), so every entry has to be checked for its file. erase() returns the
    // next entry, which is why only the skipping branch advances.
    for (auto it = m_animations.begin(); it != m_animations.end();) {
        if (it->first.first != modelFile) {
            ++it;
            continue;
        }
        it->second->release();
        it = m_animations.erase(it);
    }
}

void Sprite3DCache::removeAllSprite3DData() {
    m_files.clear();
    for (auto& [key, animation] : m_animations) animation->release();
    m_animations.clear();
}

Animation3D* Sprite3DCache::animation(const std::string& modelFile, const std::string& name) const {
    auto it = m_animations.find({modelFile, name});
    return it == m_animations.end() ? nullptr : it->second;
}

void Sprite3DCache::addAnimation(const std::string& modelFile, const std::string& name, Animation3D* animation) {
    if (!animation) return;
    // Retained before the old one is released: adding the same animation again under its key takes
    // its count up and back down, never through zero.
    animation->retain();
    // A new key gets a null slot here, hence the check before the release.
    Animation3D*& slot = m_animations[{modelFile, name}];
    if (slot) slot->release();
    slot = animation;
}

Sprite3D* Sprite3D::create(const std::string& modelFile) {
    return createWith<Sprite3D>([&](Sprite3D* s) { return s->initWithFile(modelFile); });
}

bool Sprite3D::initWithFile(const std::string& modelFile) {
    if (!Node::init() || modelFile.empty()) return false;
    Sprite3DCache* cache = Sprite3DCache::getInstance();
    // Must come before model(), which returns null for an unknown file too. After a successful
    // load, null can only mean a model of another exporter.
    if (!cache->load(modelFile)) return false;
    m_file = modelFile;
    m_model = cache->model(modelFile);
    if (m_model) m_meshes = m_model->meshes;
    return true;
}

// The pointer leads into the sprite's own copy, so later visibility and texture changes show
// through it.
const ModelMesh* Sprite3D::getMeshByIndex(size_t index) const {
    return index < m_meshes.size() ? &m_meshes[index] : nullptr;
}

bool Sprite3D::setMeshVisible(size_t index, bool visible) {
    if (index >= m_meshes.size()) {
        core::Log::write(core::kWarn, "plat.sprite3d", m_file + ": no mesh " + std::to_string(index));
        return false;
    }
    m_meshes[index].visible = visible;
    return true;
}

bool Sprite3D::setMeshTexture(size_t index, const std::string& textureFile) {
    if (index >= m_meshes.size()) {
        core::Log::write(core::kWarn, "plat.sprite3d", m_file + ": no mesh " + std::to_string(index));
        return false;
    }
    // Only the name is stored; the image is looked up when the mesh is next drawn.
    m_meshes[index].texture = textureFile;
    return true;
}

Node* Sprite3D::getAttachNode(const std::string& name) {
    if (auto it = m_attached.find(name); it != m_attached.end()) return it->second;
    const ModelAttach* attach = m_model ? m_model->findAttach(name) : nullptr;
    if (!attach) {
        core::Log::write(core::kWarn, "plat.sprite3d", m_file + ": no attach point \"" + name + "\"");
        return nullptr;
    }
    Node* node = Node::create();
    node->setName(name);
    node->setPosition3D(attach->position);
    addChild(node);
    m_attached[name] = node;
    return node;
}

AABB Sprite3D::getAABB(bool withChildren) const {
    const Mat4 world = getNodeToWorldTransform3D();
    AABB box = AABB::empty();
    if (!m_model) {
        const float h = kStandInSide / 2;
        // With a side of 16 the cube runs from -8 to 8 on each axis before the world transform.
        box = AABB(Vec3(-h, -h, -h), Vec3(h, h, h)).transformed(world);
    } else {
        for (size_t i = 0; i < m_meshes.size(); ++i) {
            if (!m_meshes[i].visible) continue;
            const Vec3 offset = getMeshOffset(i); // where the animations put it, as drawn
            box.merge(AABB(m_meshes[i].box.min + offset, m_meshes[i].box.max + offset).transformed(world));
        }
    }
    if (!withChildren) return box;
    // Goes down through plain nodes as well, such as attach nodes, to find the 3D sprites hung
    // below them. The order of the walk does not matter, since boxes are only merged.
    std::vector<const Node*> stack(getChildren().begin(), getChildren().end());
    while (!stack.empty()) {
        const Node* n = stack.back();
        stack.pop_back();
        if (auto* child = dynamic_cast<const Sprite3D*>(n)) {
            box.merge(child->getAABB(true));
            continue; // its own children are in its box
        }
        for (const Node* c : n->getChildren()) stack.push_back(c);
    }
    return box;
}

const std::vector<ModelAnimation>& Sprite3D::getAnimations() const {
    // Gives the returned reference something lasting to point to when there is no model.
    static const std::vector<ModelAnimation> none;
    return m_model ? m_model->animations : none;
}

// Entry i of m_playing and entry i of m_playingAlive belong together, so both are erased at the
// same index. Walking from the end keeps the indexes still to be checked unchanged by an erase.
// The lists are mutable so that the const getters can clear out ended actions before they answer.
void Sprite3D::dropGone() const {
    for (size_t i = m_playing.size(); i-- > 0;) {
        if (!m_playingAlive[i].expired()) continue;
        m_playing.erase(m_playing.begin() + static_cast<std::ptrdiff_t>(i));
        m_playingAlive.erase(m_playingAlive.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

const std::vector<Sprite3D::AnimationState>& Sprite3D::getAnimationStates() const {
    dropGone();
    return m_playing;
}

const Sprite3D::AnimationState* Sprite3D::getCurrentAnimation() const {
    dropGone();
    // New states go to the back, so the search from the end meets the last started first.
    for (auto it = m_playing.rbegin(); it != m_playing.rend(); ++it)
        if (!it->fadingOut) return &*it;
    return nullptr;
}

// The pointer is into m_playing: adding or removing a state, or a purge by dropGone(), can
// invalidate it.
Sprite3D::AnimationState* Sprite3D::findAnimationState(uint64_t serial) {
    dropGone();
    for (AnimationState& s : m_playing)
        if (s.serial == serial) return &s;
    return nullptr;
}

void Sprite3D::addAnimationState(AnimationState state, std::weak_ptr<const void> alive, bool fadeOthers) {
    // Keeps one state per serial; an action added again moves to the end and counts as the last
    // started.
    removeAnimationState(state.serial);
    // Done before the push, so the newcomer is not marked. Weights are left as they are here.
    if (fadeOthers)
        for (AnimationState& s : m_playing) s.fadingOut = true;
    m_playing.push_back(std::move(state));
    m_playingAlive.push_back(std::move(alive));
    updatePose();
}

Vec3 Sprite3D::getMeshOffset(size_t index) const {
    return index < m_pose.size() ? m_pose[index] : Vec3();
}

// Divides each weight by the total, so the shares add up to 1. With weights 1 and 0.5 the shares
// are 2/3 and 1/3: a mesh the first moves by 3 and the second has no key for ends up moved by 2.
void Sprite3D::updatePose() {
    dropGone();
    if (m_playing.empty()) return;
    float total = 0;
    for (const AnimationState& s : m_playing) total += s.weight;
    // Written as a negation so that a NaN total also stops here, before the division.
    if (!(total > 0)) return; // only fading in from nothing yet: the pose before stays
    // Back to zero for each mesh, because the loop below adds to it.
    m_pose.assign(m_meshes.size(), Vec3());
    for (size_t i = 0; i < m_meshes.size(); ++i) {
        // A mesh an animation has no key for stays in its place under that animation's weight.
        for (const AnimationState& s : m_playing) {
            Vec3 offset;
            if (s.keys && s.keys->offsetAt(i, s.time, offset)) m_pose[i] = m_pose[i] + offset * (s.weight / total);
        }
    }
}

void Sprite3D::removeAnimationState(uint64_t serial) {
    dropGone();
    for (size_t i = 0; i < m_playing.size(); ++i) {
        if (m_playing[i].serial != serial) continue;
        m_playing.erase(m_playing.begin() + static_cast<std::ptrdiff_t>(i));
        m_playingAlive.erase(m_playingAlive.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

Sprite3D::~Sprite3D() {
    // The pointers are still null in a sprite that was never drawn.
    for (core::Ref* r : std::initializer_list<core::Ref*>{m_vertices, m_indices, m_state, m_block})
        if (r) r->release();
}

// m_vertices doubles as the sign that everything is built. A failed creation returns before any
// member is set, so the next draw tries again.
bool Sprite3D::makeStandIn() {
    if (m_vertices) return true;
    // Six faces of four corners, in the 3D-particle layout (position, texture, colour); each face a
    // shade of its own so the turns show.
    struct Vertex {
        float x, y, z, u, v, r, g, b, a;
    };
    // The stride of 36 and the offsets 0, 12 and 20 given to the attributes below rest on this
    // layout of nine floats.
    static_assert(sizeof(Vertex) == 36);
    const float h = kStandInSide / 2;
    // Corners run counter-clockwise seen from outside. Face culling is on, so reversing a face's
    // order would turn it inside out.
    const float faces[6][4][3] = {
        {{-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}},     // front (+z)
        {{h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}}, // back
        {{h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h}},     // right
        {{-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}}, // left
        {{-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h}},     // top
        {{-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}}, // bottom
    };
    const float shade[6] = {1.0f, 0.55f, 0.8f, 0.7f, 0.9f, 0.6f};
    // Four corners per face rather than eight in all, since a corner needs another shade and
    // texture position on each face it touches.
    Vertex vertices[24];
    uint16_t indices[36];
    for (int f = 0; f < 6; ++f) {
        // Corners 0 to 3 get the texture positions (0,1), (1,1), (1,0) and (0,0): v is 0 along the
        // edge of corners 2 and 3.
        for (int k = 0; k < 4; ++k)
            vertices[f * 4 + k] = {faces[f][k][0],
                                   faces[f][k][1],
                                   faces[f][k][2],
                                   k == 1 || k == 2 ? 1.0f : 0.0f,
                                   k >= 2 ? 0.0f : 1.0f,
                                   shade[f],
                                   shade[f],
                                   shade[f],
                                   1};
        // Two triangles per face sharing the diagonal from corner 0 to corner 2. Face 2 starts at
        // vertex 8 and gives 8, 9, 10 and 8, 10, 11.
        const uint16_t a = static_cast<uint16_t>(f * 4);
        const uint16_t quad[6] = {a, static_cast<uint16_t>(a + 1), static_cast<uint16_t>(a + 2),
                                  a, static_cast<uint16_t>(a + 2), static_cast<uint16_t>(a + 3)};
        std::copy(quad, quad + 6, indices + f * 6);
    }
    GLProgramState* state =
        GLProgramState::create(GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_3D_PARTICLE_TEXTURE));
    VertexBuffer* vb = VertexBuffer::create(sizeof(Vertex), 24);
    IndexBuffer* ib = IndexBuffer::create(IndexBuffer::IndexType::INDEX_TYPE_SHORT_16, 36);
    if (!state || !vb || !ib) return false;
    vb->updateVertices(vertices, 24, 0);
    ib->updateIndices(indices, 36, 0);
    state->setVertexAttribPointer(GLProgram::ATTRIBUTE_NAME_POSITION, 3, GL::FLOAT, false, 36,
                                  reinterpret_cast<void*>(0));
    state->setVertexAttribPointer(GLProgram::ATTRIBUTE_NAME_TEX_COORD, 2, GL::FLOAT, false, 36,
                                  reinterpret_cast<void*>(12));
    state->setVertexAttribPointer(GLProgram::ATTRIBUTE_NAME_COLOR, 4, GL::FLOAT, false, 36,
                                  reinterpret_cast<void*>(20));
    m_block = RenderStateBlock::create();
    m_block->setBlend(true);
    m_block->setBlendFunc(BlendFunc::ALPHA_NON_PREMULTIPLIED);
    m_block->setDepthTest(true);
    m_block->setDepthWrite(true);
    m_block->setCullFace(true);
    // One hold each, matched by the one release in the destructor.
    for (core::Ref* r : std::initializer_list<core::Ref*>{vb, ib, state, m_block}) r->retain();
    m_vertices = vb, m_indices = ib, m_state = state;
    return true;
}

const gfx::Texture2D* Sprite3D::meshTexture(const ModelMesh& mesh) {
    // Looked up every frame: the texture cache may let a texture go between frames.
    if (mesh.texture.empty() || m_missingTextures.count(mesh.texture)) return nullptr;
    gfx::TextureCache* textures = gfx::TextureCache::getInstance();
    if (gfx::Texture2D* known = textures->getTextureForKey(mesh.texture)) return known;
    if (gfx::Texture2D* read = textures->addImage(mesh.texture)) return read;
    core::Log::write(core::kWarn, "plat.sprite3d",
                     m_file + ": cannot read the texture " + mesh.texture + ", drawn white");
    // Without this, a texture that cannot be read would be tried and logged again at every draw.
    m_missingTextures.insert(mesh.texture);
    return nullptr;
}

void Sprite3D::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    if (!renderer || !makeStandIn()) return;
    const Color3B colour = getDisplayedColor();
    const float opacity = getDisplayedOpacity() / 255.0f;
    // Set once for the whole sprite, because every command below uses this same state.
    m_state->setUniformVec4("u_color", colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f, opacity);
    if (!m_model) {
        m_command.init(getGlobalZOrder(), nullptr, m_state, m_block, m_vertices, m_indices, GL::TRIANGLES,
                       GL::UNSIGNED_SHORT, 36, transform, flags);
        m_command.setTransparent(opacity < 1);
        m_command.set3D(!m_force2D);
        renderer->addCommand(&m_command);
        return;
    }
    // Each visible mesh as its box, every face showing the mesh's texture: the cube moved to the box's
    // centre and stretched to its size.
    while (m_meshCommands.size() < m_meshes.size()) m_meshCommands.push_back(std::make_unique<MeshCommand>());
    for (size_t i = 0; i < m_meshes.size(); ++i) {
        const ModelMesh& mesh = m_meshes[i];
        if (!mesh.visible) continue;
        // A box from (0,0,0) to (32,16,8) with no offset has its centre at (16,8,4) and scales the
        // cube by (2,1,0.5). The cube's corner (8,8,8) then lands on (32,16,8).
        const Vec3 centre = (mesh.box.min + mesh.box.max) * 0.5f + getMeshOffset(i);
        const Vec3 size = mesh.box.max - mesh.box.min;
        // Applied right to left: stretch about the cube's own centre, move to the box's centre,
        // then the model transform. Moving first would stretch the distance too.
        const Mat4 place = transform * Mat4::translation(centre) *
                           Mat4::scaling(Vec3(size.x / kStandInSide, size.y / kStandInSide, size.z / kStandInSide));
        // Commands are held by pointer, so their addresses stay the same when the vector grows
        // while the renderer has them.
        MeshCommand& command = *m_meshCommands[i];
        command.init(getGlobalZOrder(), meshTexture(mesh), m_state, m_block, m_vertices, m_indices, GL::TRIANGLES,
                     GL::UNSIGNED_SHORT, 36, place, flags);
        command.setTransparent(opacity < 1);
        command.set3D(!m_force2D);
        renderer->addCommand(&command);
    }
}

// The affine transform passed in is not used; the 3D one is computed from the node instead.
void Sprite3D::draw(Renderer* renderer, const AffineTransform&, uint32_t flags) {
    draw(renderer, getNodeToWorldTransform3D(), flags);
}

std::string Sprite3D::describe() const {
    std::string out = "model=" + m_file + (m_force2D ? " 2D queue" : "");
    for (const AnimationState& a : getAnimationStates()) {
        // Only the numbers go through the fixed buffer; the name, of any length, is appended as a
        // string.
        char buf[64];
        std::snprintf(buf, sizeof buf, " %.3f s weight %.2f%s", a.time, a.weight, a.fadingOut ? " fading out" : "");
        out += " playing " + a.name + buf;
    }
    if (!m_model) return out + " (drawn as a cube: meshes are not read)";
    out += " meshes=";
    // Gives for example "body,arm(hidden)".
    for (size_t i = 0; i < m_meshes.size(); ++i)
        out += (i ? "," : "") + m_meshes[i].name + (m_meshes[i].visible ? "" : "(hidden)");
    return out + " (meshes drawn as their boxes with their textures)";
}

} // namespace plat::scene
