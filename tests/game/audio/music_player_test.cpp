/*
 * Follows the background music from the current world and the music setting to the volume heard on
 * the controller's source 0. The player has only that one source, so a change of world is a fade
 * out, a new clip and a fade in, one after the other. Each Play adds an entry to the device's
 * history, so the history's size tells a restart from a loop or a resume. Tests set the world,
 * settings, clock or files first and then call Start.
 */
#include "game/audio/music_player.h"

#include "audio_fixture.h"
#include "game/audio/audio_controller.h"
#include "platform/scene/scene_object.h"

namespace {

class MusicPlayerTest : public AudioFixture {
 protected:
  void SetUp() override {
    WriteClip("Sounds/music_first", 8.0);
    WriteClip("Sounds/music_second", 8.0);
  }
  // Kept apart from SetUp so that a test can prepare its state before Init. The effect table is
  // empty because only the controller's music source is needed, and the lambda reads the world
  // afresh on each call, so assigning the field is enough to switch.
  void Start() {
    audio.Init({}, context);
    music = &Scene().CreateObject("Music").AddComponent<MusicPlayer>();
    music->Init(audio, context, [this] { return world; });
  }
  platform::AudioSource& Source() { return *audio.MusicSource(); }
  // The history must not be empty here, so tests check its size first.
  const std::string& LastPlayed() { return device.History().back().path; }

  AudioController audio;
  MusicPlayer* music = nullptr;
  WorldType world = WorldType::First;
};

TEST_F(MusicPlayerTest, PlaysTheWorldsLoopOnSourceZeroAndFadesItIn) {
  Start();
  RunFrame();
  ASSERT_EQ(device.History().size(), 1u);
  EXPECT_EQ(LastPlayed(), "Sounds/music_first");
  EXPECT_TRUE(device.History().back().loop);
  EXPECT_TRUE(Source().IsPlaying());
  EXPECT_LT(device.VolumeOf(Source().Voice()), 0.1f) << "starts quietly";
  RunFor(MusicPlayer::FadeSeconds + 0.1);
  EXPECT_FLOAT_EQ(device.VolumeOf(Source().Voice()), MusicPlayer::MusicVolume);
  // Twenty seconds is more than two lengths of the 8-second clip, yet the history still holds one
  // entry: the device repeats the clip and the player never starts it again.
  RunFor(20.0);
  EXPECT_EQ(device.History().size(), 1u) << "one seamless loop, never restarted";
  EXPECT_EQ(audio.SourceCount(), 1u) << "no effect source was taken";
}

TEST_F(MusicPlayerTest, AWorldSwitchFadesTheOldLoopOutBeforeTheNewOneFadesIn) {
  Start();
  RunFor(2.0);
  world = WorldType::Second;
  // Half a fade leaves the old loop at about half volume with nothing new started; the tolerance
  // covers time moving in whole frames. The new clip starts only after the other half, and then
  // needs a full fade of its own, so a switch takes two fades.
  RunFor(MusicPlayer::FadeSeconds / 2);
  EXPECT_EQ(music->PlayingWorld(), WorldType::First) << "still fading out";
  EXPECT_NEAR(device.VolumeOf(Source().Voice()), 0.5f, 0.05f);
  EXPECT_EQ(device.History().size(), 1u);
  RunFor(MusicPlayer::FadeSeconds / 2 + 0.05);
  EXPECT_EQ(music->PlayingWorld(), WorldType::Second);
  EXPECT_EQ(LastPlayed(), "Sounds/music_second");
  RunFor(MusicPlayer::FadeSeconds + 0.05);
  EXPECT_FLOAT_EQ(music->FadeLevel(), 1.0f);
  EXPECT_EQ(device.History().size(), 2u);
}

TEST_F(MusicPlayerTest, FollowsTheMusicSetting) {
  context->SetBGEnabled(false);  // published from the player record before the music starts
  Start();
  RunFor(2.0);
  EXPECT_TRUE(device.History().empty());

  context->SetBGEnabled(true);
  RunFor(MusicPlayer::FadeSeconds + 0.1);
  ASSERT_EQ(device.History().size(), 1u);
  EXPECT_TRUE(Source().IsPlaying());

  // Turning the setting off must not stop the source at once. It still plays halfway through the
  // fade, and only at the end does it stop and the playing world become empty.
  context->SetBGEnabled(false);
  RunFor(MusicPlayer::FadeSeconds / 2);
  EXPECT_TRUE(Source().IsPlaying()) << "fades out rather than cutting off";
  RunFor(MusicPlayer::FadeSeconds / 2 + 0.05);
  EXPECT_FALSE(Source().IsPlaying());
  EXPECT_FALSE(music->PlayingWorld().has_value());
}

TEST_F(MusicPlayerTest, MutingEffectsLeavesTheMusicPlaying) {
  Start();
  RunFor(1.0);
  context->SetSFXEnabled(false);
  RunFor(1.0);
  EXPECT_TRUE(Source().IsPlaying());
}

// The pause is sent straight to the component while the engine's frames go on, so the player
// itself must hold both the voice and the fade level. The single history entry shows that the
// voice was continued.
TEST_F(MusicPlayerTest, HoldsWhileTheApplicationIsPausedAndGoesOnAfter) {
  Start();
  RunFor(0.3);
  const float level = music->FadeLevel();
  music->OnApplicationPause(true);
  EXPECT_TRUE(device.IsPaused(Source().Voice()));
  RunFor(2.0);
  EXPECT_FLOAT_EQ(music->FadeLevel(), level) << "no fade while paused";
  music->OnApplicationPause(false);
  EXPECT_FALSE(device.IsPaused(Source().Voice()));
  RunFor(1.0);
  EXPECT_FLOAT_EQ(music->FadeLevel(), 1.0f);
  EXPECT_EQ(device.History().size(), 1u) << "resumed, not restarted";
}

// A time scale of zero stops game time, but RunFor still moves the real clock, so a fade counted
// in game time would never leave its start.
TEST_F(MusicPlayerTest, FadesOnRealTimeWhileTheGameIsStopped) {
  engine.clock.SetTimeScale(0.0f);
  Start();
  RunFor(MusicPlayer::FadeSeconds + 0.1);
  EXPECT_FLOAT_EQ(music->FadeLevel(), 1.0f);
}

TEST_F(MusicPlayerTest, AMissingLoopIsReportedOnceAndThatWorldStaysSilent) {
  std::filesystem::remove(dir.Path() / "Sounds/music_second.wav");
  world = WorldType::Second;
  Start();
  // Checked before any frame has run, so the missing file is already reported during Start.
  EXPECT_EQ(log.Count("MUSIC: no loop at Sounds/music_second"), 1u);
  RunFor(2.0);
  EXPECT_TRUE(device.History().empty());
  world = WorldType::First;
  // Nothing is playing, so there is no fade out to wait for, and the first world's loop starts
  // within a tenth of a second.
  RunFor(0.1);
  ASSERT_EQ(device.History().size(), 1u);
  EXPECT_EQ(LastPlayed(), "Sounds/music_first");
}

}  // namespace
