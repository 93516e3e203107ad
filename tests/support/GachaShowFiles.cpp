/*
 * Writes the models, camera file and pictures of the card show below a root folder, and clears the
 * caches that would keep old ones alive. WriteGachaShow builds each model as a spec, turns it into
 * bytes and hands them to Folder; the flags of GachaShowFiles leave out models, while the camera
 * file and the pictures are written on every call. After rewriting files in the same process, call
 * ForgetGachaShow before they are read again.
 */
#include "support/GachaShowFiles.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/core/ref.h"
#include "platform/scene/sprite3d.h"
#include "render/Model3D.h"
#include "support/ImageFixtures.h"
#include "support/ModelFileWriter.h"

namespace umbtest {

namespace {

std::string Picture(int width, int height, uint8_t r, uint8_t g, uint8_t b) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width * height) * 4);
    for (size_t i = 0; i < pixels.size(); i += 4)
        pixels[i] = r, pixels[i + 1] = g, pixels[i + 2] = b, pixels[i + 3] = 255;
    return encodePng(pixels, width, height, true);
}

// A file below the root, its folders made.
struct Folder {
    std::string root;
    void write(const std::string& relative, const std::string& bytes) const {
        const std::filesystem::path path = std::filesystem::path(root) / relative;
        // An ofstream does not create folders. The stream below is a temporary, so the file is
        // closed by the time write returns.
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
};

StandInModelSpec CardModel() {
    StandInModelSpec card;
    // The boxes touch in depth without overlapping: front 0 to 0.5, back 0.5 to 1, face 1 to 1.5.
    // Their order in the list gives the mesh numbers.
    card.meshes = {{"face", "", false, {-20, -30, 1, 20, 30, 1.5f}},
                   {"front", "", true, {-22, -32, 0, 22, 32, 0.5f}},
                   {"back", "", true, {-22, -32, 0.5f, 22, 32, 1}}};
    card.attaches = {{"Bone001", {0, 0, 0}}};
    return card;
}

} // namespace

void WriteGachaShow(const std::string& root, const GachaShowFiles& files) {
    const Folder dir{root};
    if (files.cube) {
        StandInModelSpec cube;
        cube.meshes = {{"cube", "", true, {-40, -40, -40, 40, 40, 40}}};
        // Starting at 1 lays the points on a grid four wide and three high with the first cell
        // left out: 1 is at (-10, -20), 4 at (-30, 0) and 11 at (30, 20). Their depth of 40 is the
        // cube's own upper bound.
        for (int i = 1; i <= 11; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "Box%03d", i);
            cube.attaches.push_back(
                {name, {static_cast<float>((i % 4) * 20 - 30), static_cast<float>((i / 4) * 20 - 20), 40}});
        }
        dir.write("model/gui/cube.c3b", BuildStandInModel(cube));
        StandInModelSpec turn;
        // The turn has the cube's box but none of its points.
        turn.meshes = cube.meshes;
        turn.animations = {{"turn", 9.5f, {{0, 0, {0, 0, 0}}, {0, 9.5f, {0, 20, 0}}}}};
        dir.write("model/gui/s_equip_select_cube_1.c3b", BuildStandInModel(turn));
    }
    if (files.card) dir.write("model/gui/s_equip_select_cardclick.c3b", BuildStandInModel(CardModel()));
    if (files.flip) {
        StandInModelSpec flip = CardModel();
        flip.animations = {{"flip", kGachaFlipSeconds, {{2, 0, {0, 0, 0}}, {2, kGachaFlipSeconds, {0, 0, -2}}}}};
        // The bytes are built once and either wrapped together with the event block or written as
        // they are.
        const std::string mesh = BuildStandInModel(flip);
        if (files.flipEvents) {
            ModelFileSpec block;
            block.length = kGachaFlipSeconds;
            ModelEventSpec sound;
            sound.kind = FrameEvent3D::TYPE_SOUND;
            sound.text = kGachaFlipSound;
            ModelEventSpec effect;
            effect.kind = FrameEvent3D::TYPE_SFX;
            AttachedSfx sfx;
            sfx.strEffect = kGachaFlipEffect;
            // Has to match the one attach point CardModel defines.
            sfx.strAttachNode = "Bone001";
            effect.sfx = {sfx};
            ModelEntrySpec atSound, atEffect;
            atSound.frame = 3, atSound.events = {sound};
            atEffect.frame = 6, atEffect.events = {effect};
            block.animations = {{atSound, atEffect}};
            dir.write("model/gui/s_equip_select_cardclick_1.c3b", BuildC3bFile(mesh, BuildModelData(block)));
        } else {
            dir.write("model/gui/s_equip_select_cardclick_1.c3b", mesh);
        }
    }
    dir.write("model/gui/gachacamera.xml",
              files.camera.empty() ? std::string("<gacha><camera>"
                                                 "<EventNode frame=\"0\" posX=\"0\" posY=\"40\" posZ=\"700\"/>"
                                                 "<EventNode frame=\"285\" posX=\"0\" posY=\"0\" posZ=\"500\"/>"
                                                 "</camera></gacha>")
                                   : files.camera);
    dir.write("model/gui/card01_back.png", Picture(8, 8, 40, 60, 160));
    dir.write("model/gui/card01_front.png", Picture(8, 8, 230, 200, 80));
    for (int i = 0; i < 3; ++i)
        dir.write("sprite/pkm/erosion" + std::to_string(i) + ".png", Picture(8, 8, 128, 128, 128));
}

void ForgetGachaShow() {
    // Drained first, so references still waiting in the pool are dropped before the caches they
    // may point into are emptied.
    plat::core::PoolManager::drain();
    CModel3D::StaticDestructor();
    plat::scene::Sprite3DCache::getInstance()->removeAllSprite3DData();
}

} // namespace umbtest
