// What the stand-ins record for a test to read: the sounds the game's sound player plays through the
// audio stand-in, and the SDK calls the game makes of the recording SDK.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files/file_utils.h"
#include "platform/media/audio_engine.h"
#include "shell/SoundPlayer.h"
#include "support/RecordingSdk.h"
#include "support/TempDir.h"

namespace {

using plat::media::AudioEngine;

// Three play calls go through the sound player and must come back from the audio record in call
// order: the positional play, effect 7, then the missing file.
TEST(Recording, TheSoundPlayersEffectsReachTheAudioRecordWithTheirFiles) {
    umbtest::TempDir dir;
    plat::files::FileUtils::getInstance()->setResourceRoot(dir.path());
    // The bytes are no valid sound, so the test relies on the file being present and not on its
    // being decoded.
    dir.write("sound/arrow.wav", "not really audio");
    CSoundPlayer* player = CSoundPlayer::GetInstance();
    player->Reset();
    // The record is shared by the whole process; without this, earlier plays would shift the
    // indexes and the count of 3 below.
    AudioEngine::clearCallLog();
    const int id = player->Play3dWithFileName("arrow.wav", CVector3(1, 2, 3), 1.0f, false);
    player->AddSoundFile(7, "arrow.wav", false);
    player->PlayEffect(7, 1.0f, false);
    player->Play3dWithFileName("missing.wav", CVector3(0, 0, 0), 1.0f, false);
    const std::vector<AudioEngine::Played> played = AudioEngine::played();
    // A fatal check, because the lines below index up to played[2].
    ASSERT_EQ(played.size(), 3u);
    EXPECT_EQ(played[0].audioId, id);
    EXPECT_NE(id, AudioEngine::INVALID_AUDIO_ID);
    // Only the part after the last slash is compared, as the temp folder differs by run; with no
    // slash, npos + 1 wraps to 0 and the whole string is compared.
    EXPECT_EQ(played[0].file.substr(played[0].file.rfind('/') + 1), "arrow.wav");
    EXPECT_EQ(played[1].file, played[0].file) << "effect 7 is the same file";
    EXPECT_EQ(played[2].audioId, AudioEngine::INVALID_AUDIO_ID) << "a file that is not there does not play";
    player->Reset();
    AudioEngine::end();
}

TEST(Recording, TheRecordingSdkNotesEachCallWithItsArguments) {
    umbtest::ScopedRecordingSdk sdk;
    CTargetSDK* target = CTargetSDK::GetInstance();
    target->SendNativeCall("OpenBand");
    target->SendBandList("guild 12");
    target->SendBandListType(2);
    target->SendPlayerInfo("hero|60");
    target->SendPurchase("gem_100", "order 5");
    target->SendTracking("level", 60);
    // The overload taking a numeric code instead of a name; both are noted under the same
    // "tracking" word.
    target->SendTracking(1003, 1);
    target->SendAdjustEvent("abc123");
    target->SendAdjustEventWithKeyValue("abc123", "level", "60");
    target->SendPlacement("shop_open");
    target->SendHelpUrl(4);
    // The receipt is passed first, but the note puts the product first: "push product gem_100
    // {receipt}".
    target->PushProductInfo("{receipt}", "gem_100");
    target->PopProductInfo("gem_100");
    target->SendOpenWebview("https://example.invalid/notice");
    // Comparing the whole list also fails on an extra, missing or reordered call.
    EXPECT_EQ(sdk.get()->calls,
              (std::vector<std::string>{"native OpenBand", "band list guild 12", "band type 2", "player info hero|60",
                                        "purchase gem_100 order 5", "tracking level 60", "tracking 1003 1",
                                        "adjust abc123", "adjust abc123 level 60", "placement shop_open", "help url 4",
                                        "push product gem_100 {receipt}", "pop product gem_100",
                                        "webview https://example.invalid/notice"}));
}

} // namespace
