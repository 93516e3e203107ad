/*
 * Holds the settings of a particle emitter and a clock that decides when it is emitting, dying out
 * or finished. Settings come either from a property list, read by initWithFile and passed on to
 * initWithDictionary, or from a built-in Preset applied by one of the subclasses. Both paths go
 * through ParticleSystem::initWithTotalParticles first, because it checks the count and resets the
 * clock, and the emission rate is worked out from that count. While the node is entered, update
 * advances m_elapsed, ends emission once a finite duration has run out, and may remove the node
 * from its parent. The stages are judged from m_active, m_elapsed, m_stoppedAt and m_life alone,
 * not by tracking single particles.
 */
#include "platform/scene/particle_system.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>

#include "platform/core/log.h"
#include "platform/files/file_utils.h"
#include "platform/files/plist.h"
#include "platform/gfx/texture_cache.h"
#include "platform/scene/create.h"

namespace plat::scene {
namespace {

const char* const kTag = "plat.particle";
// Highest count accepted, inclusive. It and the neighbour above it are small enough for a float to
// hold exactly, which whole() relies on when it clamps.
constexpr int kMostParticles = 1000000;

// Numbers of a file are anything: NaN gives the fallback and the rest is held to what a float holds.
float real(const files::PlistValue& dict, const char* key, float fallback = 0) {
    const files::PlistValue* v = dict.find(key);
    if (!v) return fallback;
    // NaN has to be caught here: it compares false with both bounds, so std::clamp would hand it
    // straight back.
    const double d = v->asReal(fallback);
    if (std::isnan(d)) return fallback;
    return static_cast<float>(std::clamp(d, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX)));
}

// A whole number of a file within [low, high].
long whole(const files::PlistValue& dict, const char* key, long low, long high, long fallback) {
    const float f = real(dict, key, static_cast<float>(fallback));
    return static_cast<long>(std::clamp(f, static_cast<float>(low), static_cast<float>(high)));
}

// Builds the four keys from the prefix, for example "startColorVariance" plus "Red". A channel
// that is absent becomes 0, alpha included.
Color4F colour(const files::PlistValue& dict, const std::string& prefix) {
    return {real(dict, (prefix + "Red").c_str()), real(dict, (prefix + "Green").c_str()),
            real(dict, (prefix + "Blue").c_str()), real(dict, (prefix + "Alpha").c_str())};
}

// A texture named by a particle file is read only from below the file's folder.
bool safeRelativeName(const std::string& name) {
    // Absolute paths, backslashes and colons are refused outright, so "/" is the only separator
    // the loop below has to know and a drive prefix such as "C:" cannot appear.
    if (name.empty() || name[0] == '/' || name.find('\\') != std::string::npos || name.find(':') != std::string::npos)
        return false;
    size_t start = 0;
    // Compares whole path segments with "..": "a/../b" is refused at its second segment, while
    // "a..b" passes because the dots are only part of a name. A trailing slash leaves start equal
    // to the size, which compare accepts as an empty segment.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    // Read as unsigned so that the bytes of UTF-8 names, which are 0x80 and above, don't turn
    // negative and count as control characters.
    for (unsigned char c : name)
        if (c < 0x20) return false;
    return true;
}

} // namespace

ParticleSystem::ParticleSystem() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

// Gives back the reference taken in setTexture.
ParticleSystem::~ParticleSystem() {
    if (m_texture) m_texture->release();
}

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    return createWith<ParticleSystem>([&](ParticleSystem* p) { return p->initWithFile(plistFile); });
}

ParticleSystem* ParticleSystem::createWithTotalParticles(int count) {
    return createWith<ParticleSystem>([&](ParticleSystem* p) { return p->initWithTotalParticles(count); });
}

bool ParticleSystem::init() {
    return initWithTotalParticles(150);
}

// Accepts 0 up to kMostParticles inclusive and changes none of the emitter's own fields on a
// refused count. On success the clock starts at zero with emission on; the -1 in m_stoppedAt marks
// that no stop has happened, and isFinished doesn't read it while m_active is true.
bool ParticleSystem::initWithTotalParticles(int count) {
    if (!Node::init() || count < 0 || count > kMostParticles) return false;
    m_total = count;
    m_active = true;
    m_elapsed = 0;
    m_stoppedAt = -1;
    return true;
}

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    files::FileUtils* fu = files::FileUtils::getInstance();
    files::Data bytes = fu->getDataFromFile(plistFile);
    // An empty file and a failed read look the same here, and both end the load.
    if (bytes.empty()) {
        core::Log::write(core::kWarn, kTag, "cannot read " + plistFile);
        return false;
    }
    files::PlistValue root;
    std::string error;
    if (!files::parsePlist(std::string(bytes.begin(), bytes.end()), root, error) || !root.isDict()) {
        core::Log::write(core::kWarn, kTag,
                         "not a particle file: " + plistFile + (error.empty() ? "" : " (" + error + ")"));
        return false;
    }
    // The folder keeps its trailing slash so a texture name can be appended directly:
    // "fx/fire.plist" gives "fx/", and a bare file name gives an empty folder.
    size_t slash = plistFile.rfind('/');
    // Set before the dictionary is read because the warnings there name m_file.
    m_file = plistFile;
    return initWithDictionary(root, slash == std::string::npos ? "" : plistFile.substr(0, slash + 1));
}

bool ParticleSystem::initWithDictionary(const files::PlistValue& dict, const std::string& folder) {
    // The count is the one required entry; others fall back to defaults. The clamp range reaches
    // one step past the valid range on both sides, so bad counts stay bad: 5000000 becomes 1000001
    // and -7 becomes -1, and initWithTotalParticles refuses both. Clamping to the valid range
    // would quietly accept them.
    if (!dict.find("maxParticles") ||
        !initWithTotalParticles(static_cast<int>(whole(dict, "maxParticles", -1, kMostParticles + 1, -1)))) {
        core::Log::write(core::kWarn, kTag, "particle file without a usable particle count: " + m_file);
        return false;
    }
    m_duration = real(dict, "duration", DURATION_INFINITY);
    // Out-of-range types are clamped rather than refused, so 7 selects RADIUS and -3 selects
    // GRAVITY.
    m_mode = whole(dict, "emitterType", 0, 1, 0) == 1 ? Mode::RADIUS : Mode::GRAVITY;
    m_blend = {static_cast<unsigned>(whole(dict, "blendFuncSource", 0, 0xFFFF, kBlendOne)),
               static_cast<unsigned>(whole(dict, "blendFuncDestination", 0, 0xFFFF, kBlendOneMinusSrcAlpha))};
    m_startColor = colour(dict, "startColor");
    m_startColorVar = colour(dict, "startColorVariance");
    m_endColor = colour(dict, "finishColor");
    m_endColorVar = colour(dict, "finishColorVariance");
    m_startSize = real(dict, "startParticleSize");
    m_startSizeVar = real(dict, "startParticleSizeVariance");
    // Without a finish size the particles keep their start size instead of shrinking to 0.
    m_endSize = real(dict, "finishParticleSize", START_SIZE_EQUAL_TO_END_SIZE);
    m_endSizeVar = real(dict, "finishParticleSizeVariance");
    m_posVar = Vec2(real(dict, "sourcePositionVariancex"), real(dict, "sourcePositionVariancey"));
    m_angle = real(dict, "angle");
    m_angleVar = real(dict, "angleVariance");
    m_startSpin = real(dict, "rotationStart");
    m_startSpinVar = real(dict, "rotationStartVariance");
    m_endSpin = real(dict, "rotationEnd");
    m_endSpinVar = real(dict, "rotationEndVariance");
    m_gravity = Vec2(real(dict, "gravityx"), real(dict, "gravityy"));
    m_speed = real(dict, "speed");
    m_speedVar = real(dict, "speedVariance");
    m_life = real(dict, "particleLifespan");
    m_lifeVar = real(dict, "particleLifespanVariance");
    // The cast to the enum relies on the clamp to 0..2.
    m_positionType = static_cast<PositionType>(whole(dict, "positionType", 0, 2, 0));
    // Spreads the full count over one lifetime: 300 particles living 2 seconds give 150 per
    // second. A life of zero or less gives a rate of 0 and avoids the division.
    m_emissionRate = m_life > 0 ? static_cast<float>(m_total) / m_life : 0;
    const files::PlistValue* texture = dict.find("textureFileName");
    const std::string name = texture ? texture->asString() : std::string();
    // Texture trouble doesn't fail the load. A refused name or a null from addImage leaves
    // m_texture as it was, and the function still returns true. Embedded image data is looked at
    // only when no name is given.
    if (!name.empty()) {
        if (!safeRelativeName(name)) {
            core::Log::write(core::kWarn, kTag, "refused texture name in " + m_file + ": " + name);
        } else if (gfx::Texture2D* t = gfx::TextureCache::getInstance()->addImage(folder + name)) {
            setTexture(t);
        }
    } else if (dict.find("textureImageData")) {
        core::Log::write(core::kWarn, kTag, "the stand-in does not decode textures inside particle files: " + m_file);
    }
    return true;
}

// Accepts null, which drops the current texture. The new texture is retained before the old one is
// released, so m_texture points at something this object holds a reference to throughout.
void ParticleSystem::setTexture(gfx::Texture2D* texture) {
    if (texture == m_texture) return;
    if (texture) texture->retain();
    if (m_texture) m_texture->release();
    m_texture = texture;
}

// Replaces both blend factors, including any read from a file; passing false selects the
// non-premultiplied pair and doesn't bring back an earlier setting.
void ParticleSystem::setBlendAdditive(bool additive) {
    m_blend = additive ? BlendFunc::ADDITIVE : BlendFunc::ALPHA_NON_PREMULTIPLIED;
}

// Ends emission but leaves the last particles their lifetime. A repeated call returns early,
// otherwise it would move m_stoppedAt forward and postpone the finish.
void ParticleSystem::stopSystem() {
    if (!m_active) return;
    m_active = false;
    m_stoppedAt = m_elapsed;
}

// Restarts the clock only; settings and texture stay. It also revives a system that has already
// finished.
void ParticleSystem::resetSystem() {
    m_active = true;
    m_elapsed = 0;
    m_stoppedAt = -1;
}

// Finished means one m_life has passed since emission stopped: stopped at 0.1 with a life of 5, it
// is true from 5.1 on. The small tolerance absorbs rounding from adding up many frame times.
bool ParticleSystem::isFinished() const {
    return !m_active && m_elapsed + 1e-6 >= m_stoppedAt + m_life;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdateWithPriority(1);
}

// Mirrors onEnter in reverse order: the update is unscheduled before the base class leaves.
void ParticleSystem::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

void ParticleSystem::update(float dt) {
    m_elapsed += dt;
    // An infinite duration never ends here; such a system stops only through stopSystem.
    if (m_active && m_duration != DURATION_INFINITY && m_elapsed + 1e-6 >= m_duration) {
        m_active = false;
        // Takes the planned end, not the current time, so a long frame doesn't stretch the tail.
        // With a duration of 0.1 and a first step of 0.25, the lifetime still counts from 0.1. A
        // single very long step can therefore end emission and finish the system in the same call.
        m_stoppedAt = m_duration;
    }
    // The last thing this call does: the parent may hold the only reference.
    if (m_autoRemove && isFinished() && getParent()) removeFromParent();
}

// Finished is tested before m_active, so "dying out" covers a stopped system whose last lifetime
// is still running. The file and texture names are joined as strings outside the fixed buffer, so
// their length can't cut the text short.
std::string ParticleSystem::describe() const {
    char buf[200];
    std::snprintf(buf, sizeof buf, "total=%d duration=%g life=%g elapsed=%g %s", m_total, m_duration, m_life, m_elapsed,
                  isFinished() ? "finished"
                  : m_active   ? "emitting"
                               : "dying out");
    std::string out = buf;
    if (!m_file.empty()) out = "file=" + m_file + " " + out;
    if (m_texture) out += " texture=" + m_texture->getDebugName();
    if (m_autoRemove) out += " auto-remove";
    return out;
}

// --- quad system and presets --------------------------------------------------------------------

void ParticleSystem::applyPreset(const Preset& p) {
    m_duration = p.duration;
    m_gravity = p.gravity;
    m_angle = p.angle, m_angleVar = p.angleVar;
    m_speed = p.speed, m_speedVar = p.speedVar;
    m_life = p.life, m_lifeVar = p.lifeVar;
    m_startSize = p.startSize, m_startSizeVar = p.startSizeVar;
    m_endSize = START_SIZE_EQUAL_TO_END_SIZE;
    m_startColor = p.start, m_startColorVar = p.startVar;
    m_endColor = p.end, m_endColorVar = p.endVar;
    m_emissionRate = static_cast<float>(m_total) / p.emissionSeconds;
    setBlendAdditive(p.additive);
}

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plistFile) {
    return createWith<ParticleSystemQuad>([&](ParticleSystemQuad* p) { return p->initWithFile(plistFile); });
}

ParticleSystemQuad* ParticleSystemQuad::create() {
    return core::createAutoreleased<ParticleSystemQuad>();
}

ParticleSystemQuad* ParticleSystemQuad::createWithTotalParticles(int count) {
    return createWith<ParticleSystemQuad>([&](ParticleSystemQuad* p) { return p->initWithTotalParticles(count); });
}

ParticleMeteor* ParticleMeteor::create() {
    return core::createAutoreleased<ParticleMeteor>();
}

ParticleMeteor* ParticleMeteor::createWithTotalParticles(int count) {
    return createWith<ParticleMeteor>([&](ParticleMeteor* p) { return p->initWithTotalParticles(count); });
}

bool ParticleMeteor::initWithTotalParticles(int count) {
    // Built once on the first call and shared by later ones. The values are positional, so
    // reordering the fields of Preset would silently shift them in each preset here.
    static const Preset meteor{DURATION_INFINITY,
                               Vec2(-180, 180),
                               90,
                               360,
                               16,
                               6,
                               2,
                               1,
                               56,
                               12,
                               Color4F(0.25f, 0.4f, 0.75f, 1),
                               Color4F(0, 0, 0.2f, 0.1f),
                               Color4F(0, 0, 0, 1),
                               Color4F(),
                               2,
                               true};
    // The base call comes first because applyPreset reads m_total; a refused count returns before
    // the preset is applied.
    if (!ParticleSystem::initWithTotalParticles(count)) return false;
    applyPreset(meteor);
    return true;
}

ParticleExplosion* ParticleExplosion::create() {
    return core::createAutoreleased<ParticleExplosion>();
}

ParticleExplosion* ParticleExplosion::createWithTotalParticles(int count) {
    return createWith<ParticleExplosion>([&](ParticleExplosion* p) { return p->initWithTotalParticles(count); });
}

bool ParticleExplosion::initWithTotalParticles(int count) {
    // The one preset with a finite duration, so update ends its emission by itself after 0.1
    // seconds. Its emission time is equally short, which makes the rate high enough to send out
    // the whole count as a burst: 150 / 0.1 is 1500 per second.
    static const Preset explosion{0.1f,
                                  Vec2(0, 0),
                                  90,
                                  360,
                                  72,
                                  38,
                                  5,
                                  2,
                                  16,
                                  10,
                                  Color4F(0.7f, 0.15f, 0.2f, 1),
                                  Color4F(0.5f, 0.5f, 0.5f, 0),
                                  Color4F(0.5f, 0.5f, 0.5f, 0),
                                  Color4F(0.5f, 0.5f, 0.5f, 0),
                                  0.1f,
                                  false};
    if (!ParticleSystem::initWithTotalParticles(count)) return false;
    applyPreset(explosion);
    return true;
}

ParticleFire* ParticleFire::create() {
    return core::createAutoreleased<ParticleFire>();
}

ParticleFire* ParticleFire::createWithTotalParticles(int count) {
    return createWith<ParticleFire>([&](ParticleFire* p) { return p->initWithTotalParticles(count); });
}

bool ParticleFire::initWithTotalParticles(int count) {
    // Runs until stopped. The narrow angle variance of 10 around 90 keeps the particles in a
    // column, where the other presets use 360 to spread them all round.
    static const Preset fire{DURATION_INFINITY,
                             Vec2(0, 0),
                             90,
                             10,
                             60,
                             20,
                             3,
                             0.25f,
                             54,
                             10,
                             Color4F(0.76f, 0.25f, 0.12f, 1),
                             Color4F(0, 0, 0, 0),
                             Color4F(0, 0, 0, 1),
                             Color4F(),
                             3,
                             true};
    if (!ParticleSystem::initWithTotalParticles(count)) return false;
    applyPreset(fire);
    return true;
}

ParticleFlower* ParticleFlower::create() {
    return core::createAutoreleased<ParticleFlower>();
}

ParticleFlower* ParticleFlower::createWithTotalParticles(int count) {
    return createWith<ParticleFlower>([&](ParticleFlower* p) { return p->initWithTotalParticles(count); });
}

bool ParticleFlower::initWithTotalParticles(int count) {
    // With zero gravity and a variance of 360, particles leave in all directions and nothing bends
    // their paths. Emission time equals the life of 4 seconds, so the rate matches the
    // count-over-life rule used for files.
    static const Preset flower{DURATION_INFINITY,
                               Vec2(0, 0),
                               90,
                               360,
                               80,
                               10,
                               4,
                               1,
                               30,
                               10,
                               Color4F(0.5f, 0.5f, 0.5f, 1),
                               Color4F(0.5f, 0.5f, 0.5f, 0.5f),
                               Color4F(0, 0, 0, 1),
                               Color4F(),
                               4,
                               true};
    if (!ParticleSystem::initWithTotalParticles(count)) return false;
    applyPreset(flower);
    return true;
}

} // namespace plat::scene
