/*
 * Drives the effect controller from a table of event ids through to a recording device, and checks
 * which clip plays, on which source, and what is logged. Clips must be on disk before Init,
 * because that is when they are loaded. Source 0 is kept for music, and effects use a pool from
 * source 1 up that grows only when all its sources are busy. Sources become free as their clips
 * end, which happens only while RunFor moves the clock.
 */
#include "game/audio/audio_controller.h"

#include "audio_fixture.h"
#include "platform/scene/scene_object.h"

namespace {

// The six event ids the game asks for, each with a clip of its own.
const AudioEventMapData kMap{{{"buttonClicked", "button_click"},
                              {"goldSpend", "gold_spend"},
                              {"buildingUnlocked", "building_unlocked"},
                              {"buildingsMerged", "buildings_merged"},
                              {"crateAppeared", "crate_appeared"},
                              {"crateOpened", "crate_opened"}}};

class AudioControllerTest : public AudioFixture {
 protected:
  // The table's file names carry neither folder nor extension, so the folder is added here and the
  // extension by WriteClip. The fixture's constructor has already made the recording device
  // current by the time Init creates its first source.
  void SetUp() override {
    for (const AudioEvent& e : kMap.audioEvents) WriteClip("Sounds/" + e.filename, 0.5);
    audio.Init(kMap, context);
  }
  AudioController audio;
};

TEST_F(AudioControllerTest, EachEventPlaysItsOwnClipOnce) {
  for (const AudioEvent& e : kMap.audioEvents) {
    SCOPED_TRACE(e.eventId);
    const std::size_t before = device.History().size();
    audio.PlayEffect(e.eventId);
    ASSERT_EQ(device.History().size(), before + 1);
    EXPECT_EQ(device.History().back().path, "Sounds/" + e.filename);
    EXPECT_FALSE(device.History().back().loop);
    EXPECT_FLOAT_EQ(device.History().back().volume, 1.0f);
    // Each clip lasts 0.5 seconds, so 0.6 lets it finish before the next event.
    RunFor(0.6);
  }
  EXPECT_FALSE(log.Contains("Warning"));
}

TEST_F(AudioControllerTest, StartsWithThePlayerObjectAndTheMusicSourceOnly) {
  EXPECT_EQ(audio.SourceCount(), 1u);
  ASSERT_NE(audio.MusicSource(), nullptr);
  EXPECT_EQ(audio.MusicSource()->Object().Name(), "AudioPlayer");
  EXPECT_TRUE(audio.IsSfxOn());
}

// Three effects started in the same instant find no free source, so the pool grows to three beside
// the music's one, four in all. After 0.6 seconds all have ended: the next effect takes source 1,
// and the one after it takes source 2 because source 1 is busy again.
TEST_F(AudioControllerTest, OverlappingEffectsGetTheirOwnSourcesAndAFinishedOneIsReused) {
  audio.PlayEffect("crateAppeared");
  audio.PlayEffect("crateOpened");
  audio.PlayEffect("buildingsMerged");
  EXPECT_EQ(audio.SourceCount(), 4u) << "three effects at once: sources 1 to 3 beside the music's";
  for (std::size_t i = 1; i <= 3; ++i) EXPECT_TRUE(audio.Source(i)->IsPlaying()) << i;
  EXPECT_FALSE(audio.MusicSource()->IsPlaying()) << "effects never take source 0";

  RunFor(0.6);
  audio.PlayEffect("goldSpend");
  EXPECT_EQ(audio.SourceCount(), 4u) << "the pool only grows when every source is busy";
  EXPECT_EQ(audio.Source(1)->clip->path, "Sounds/gold_spend") << "the first finished source is reused";
  audio.PlayEffect("goldSpend");
  EXPECT_EQ(audio.Source(2)->clip->path, "Sounds/gold_spend");
}

TEST_F(AudioControllerTest, MutingEffectsStopsThosePlayingAndDropsLaterOnesButLeavesTheMusic) {
  platform::AudioSource* music = audio.MusicSource();
  // An effect clip stands in for music, looped so that it cannot end by itself and be mistaken for
  // a stopped source.
  music->clip = audio.GetEffectClip("buttonClicked");
  music->loop = true;
  music->Play();
  audio.PlayEffect("crateAppeared");
  audio.PlayEffect("crateOpened");

  context->SetSFXEnabled(false);
  EXPECT_FALSE(audio.IsSfxOn());
  EXPECT_FALSE(audio.Source(1)->IsPlaying());
  EXPECT_FALSE(audio.Source(2)->IsPlaying());
  EXPECT_TRUE(music->IsPlaying());

  // The count is taken after muting, so it compares only what is asked for while effects are off.
  const std::size_t played = device.History().size();
  audio.PlayEffect("buildingsMerged");
  EXPECT_EQ(device.History().size(), played) << "dropped while effects are off";
  EXPECT_FALSE(log.Contains("Warning")) << "silently";

  context->SetSFXEnabled(true);
  audio.PlayEffect("buildingsMerged");
  EXPECT_EQ(device.History().size(), played + 1);
}

// The setting does not change after Init, so the new controller has to pick up the current value
// and cannot rely on being told of a change.
TEST_F(AudioControllerTest, FollowsTheSettingPublishedBeforeItStarted) {
  context->SetSFXEnabled(false);
  AudioController late;
  late.Init(kMap, context);
  EXPECT_FALSE(late.IsSfxOn());
  late.PlayEffect("goldSpend");
  EXPECT_TRUE(device.History().empty());
}

// The source count stays at 1, so an id that is not found adds no source to the pool.
TEST_F(AudioControllerTest, AnUnknownIdWarnsAndPlaysNothing) {
  audio.PlayEffect("levelUp");
  EXPECT_TRUE(device.History().empty());
  EXPECT_TRUE(log.Contains("Warning: Audio with eventId:D levelUp is not found."));
  EXPECT_EQ(audio.SourceCount(), 1u);
}

TEST_F(AudioControllerTest, AMissingFileIsSkippedAtLoadAndWarnsOnlyWhenRequested) {
  // The shared controller loaded this file during SetUp, so a second one is needed to meet the
  // missing file. Clearing the log leaves only that controller's lines to check.
  std::filesystem::remove(dir.Path() / "Sounds/gold_spend.wav");
  log.Clear();
  AudioController partial;
  partial.Init(kMap, context);
  EXPECT_TRUE(log.Lines().empty()) << "nothing is said while loading";
  EXPECT_FALSE(partial.HasEvent("goldSpend"));
  EXPECT_TRUE(partial.HasEvent("crateOpened"));

  partial.PlayEffect("goldSpend");
  EXPECT_TRUE(device.History().empty());
  EXPECT_TRUE(log.Contains("Warning: Audio with eventId:D goldSpend is not found."));
  partial.PlayEffect("crateOpened");
  EXPECT_EQ(device.History().size(), 1u);
}

TEST_F(AudioControllerTest, AFileNameLeavingTheSoundsFolderIsNotLoaded) {
  // Seen from the sounds folder, ../outside leads to this real clip. The file exists, so it is the
  // path itself that has to be turned down, not a failed load.
  WriteClip("outside", 0.5);
  AudioController controller;
  controller.Init(AudioEventMapData{{{"crateOpened", "../outside"}, {"goldSpend", "/etc/passwd"}}}, context);
  EXPECT_FALSE(controller.HasEvent("crateOpened"));
  EXPECT_FALSE(controller.HasEvent("goldSpend"));
}

TEST_F(AudioControllerTest, DestroyRemovesThePlayerObject) {
  // The reference tests false once its object is gone. The frame that follows Destroy lets the
  // removal take effect before that is checked.
  platform::ObjectRef player = audio.MusicSource()->Object().Ref();
  audio.Destroy();
  RunFrame();
  EXPECT_FALSE(player);
  EXPECT_EQ(audio.SourceCount(), 0u);
  audio.PlayEffect("goldSpend");  // nothing to play on, nothing breaks
  EXPECT_TRUE(device.History().empty());
}

}  // namespace
