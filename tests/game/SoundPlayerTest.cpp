// The game's sound player over the real engine, rendered through OpenAL Soft's
// loopback device so that nothing advances unless the test renders it.
#include "SfxEngine/AudioSession.h"
#include "SfxEngine/MP3SoundPlayer.h"
#include "SfxEngine/SoundEngine.h"
#include "SfxEngine/SoundFixtureWriter.h"
#include "Platform/Shell.h"
#include "SfxEngine/SoundIds.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
	namespace fs = std::filesystem;

	// At 30 frames a second this gives 22050 / 30 = 735 samples a frame, about the 33 ms that one
	// Update counts.
	constexpr int kRate = 22050;
	constexpr int kPlaying = 0x1012;
	// The effects Init loads, ReleaseSFXNotOfterUsed spares, and a resume brings back after
	// everything was unloaded. The list has to stay in step with the count of 6 checked in the
	// release test.
	const int kKept[] = {28, 33, 38, 47, 49, 61};

	// Runs during static initialisation, so the variable is set before a fixture opens any device.
	// setenv returns 0 on success, which makes this true, and SetUp refuses to run a test
	// otherwise.
	const bool kNullDriver = setenv("ALSOFT_DRIVERS", "null", 1) == 0;

	// The session, the engine and the g_ flags are global and outlive a test, so SetUp puts each
	// back to a known state before it builds a new player, and TearDown takes things down in the
	// opposite order: player, engine, then files.
	class SoundPlayerTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			ASSERT_TRUE(kNullDriver);
			// The process id keeps test processes running at the same time from sharing, and
			// deleting, one another's files.
			mDir = fs::path(CORTEX_TEST_TMP) / ("sound_player_" + std::to_string(getpid()));
			fs::create_directories(mDir);
			std::string error;
			// Only these ten ids have a file on disk. Other ids may wait in the delayed pool, but
			// a test that expects one to sound has to add it here.
			for (int id : {0, 13, 28, 33, 38, 47, 49, 61, 130, 144})
				ASSERT_TRUE(SoundFixtureWriter::WriteGameSound(mDir.string(), id, &error)) << error;
			SetAppPath(mDir);

			AudioSessionHook_Reset();
			// The quiet-frame count lives in the engine and not in the player; left over from an
			// earlier test, it would shift the 30-frame threshold.
			SoundEngineHook_ResetOtherAudioCounter();
			// Other audio "plays" unless a test says otherwise, so the per-frame poll never resumes by itself.
			AudioSessionHook_SetOtherAudioPlaying(true);
			// Chosen before the player exists, so that no device can be opened on its behalf
			// without going through loopback.
			SoundEngineHook_UseLoopbackDevice(kRate);
			g_bIsInterrupt = false;
			g_bIsReloadSoundsNeeded = false;
			// The milliseconds each Update takes off a waiting delay; the numbers expected in the
			// delay tests all follow from it.
			gRealTimeInterval = 33;
			mPlayer = std::make_unique<MP3SoundPlayer>();
		}

		void TearDown() override
		{
			// The player goes first, while the engine it uses is still up.
			mPlayer.reset();
			SoundEngine_Teardown();
			SoundEngineHook_UseLoopbackDevice(0);
			AudioSessionHook_Reset();
			std::error_code ec;
			// The error_code overload keeps a failed delete from throwing out of TearDown.
			fs::remove_all(mDir, ec);
		}

		static void SetAppPath(const fs::path& dir)
		{
			const std::string path = dir.string() + "/";
			// strcpy also writes the terminator, so the length must be strictly below the buffer
			// size.
			ASSERT_LT(path.size(), sizeof(appPath));
			std::strcpy(appPath, path.c_str());
		}

		bool EffectPlaying(int id) const
		{
			// Handle 0 means the effect is not loaded; the test below then stops before it asks
			// the engine about it.
			const uint32_t handle = mPlayer->GetEffectHandle(id);
			return handle && SoundEngine_GetEffectState(handle) == kPlaying;
		}

		bool Loaded(int id) const { return mPlayer->GetEffectHandle(id) != 0; }

		//! Frames of a frame loop: the player's update, then 33 ms of sound.
		void Frames(int count)
		{
			// Two floats per sample frame for stereo: 735 * 2 = 1470.
			std::vector<float> out(size_t(kRate / 30) * 2);
			for (int i = 0; i < count; ++i)
			{
				// Updating before rendering means a sound that falls due in this frame is already
				// heard in it.
				mPlayer->Update();
				SoundEngineHook_RenderLoopback(out.data(), kRate / 30);
			}
		}

		fs::path mDir;
		std::unique_ptr<MP3SoundPlayer> mPlayer;
	};

	TEST_F(SoundPlayerTest, NoDelayPlaysAtOnce)
	{
		// A delay of zero or less never enters the pool: the sound starts inside the PlayIn call,
		// without an Update.
		mPlayer->PlayIn(0, 13, 0, 1.0f, 0);
		mPlayer->PlayIn(-5, 28, 0, 1.0f, 0);
		EXPECT_TRUE(EffectPlaying(13));
		EXPECT_TRUE(EffectPlaying(28));
		EXPECT_TRUE(mPlayer->DelayedPool().empty());
	}

	// 500 ms in 33 ms frames: 15 frames leave 5 ms, the 16th plays it.
	TEST_F(SoundPlayerTest, DelayedMusicIsQueuedOnceAndPlaysWhenDue)
	{
		mPlayer->PlayIn(500, 144, -1, 1.0f, 0);
		mPlayer->PlayIn(500, 144, -1, 1.0f, 0);
		mPlayer->PlayIn(20, 144, 0, 1.0f, 0); // a second request for a waiting id changes nothing
		ASSERT_EQ(mPlayer->DelayedPool().size(), 1u);
		EXPECT_TRUE(mPlayer->IsInDelayedPool(144));

		mPlayer->Update(); // frame 1
		// 467 also shows that the first request was kept: with the later delay of 20 ms the music
		// would have started in this frame.
		EXPECT_EQ(mPlayer->DelayedPool()[0].delay, 500 - 33);
		for (int frame = 2; frame <= 15; ++frame)
			mPlayer->Update();
		EXPECT_EQ(mPlayer->GetCurrentMusic(), -1);
		EXPECT_EQ(mPlayer->DelayedPool()[0].delay, 5);
		// 5 - 33 falls below zero, so the music starts and its entry leaves the pool in the same
		// Update.
		mPlayer->Update();
		EXPECT_EQ(mPlayer->GetCurrentMusic(), 144);
		EXPECT_TRUE(SoundEngineHook_IsMusicPlaying());
		EXPECT_TRUE(mPlayer->DelayedPool().empty());
	}

	TEST_F(SoundPlayerTest, DelayedPoolRemovals)
	{
		// The ids sit on the edges of what ClearDelayedLoopingSound removes: 0 and 7 go while 8
		// stays, 127 stays while 128 and 158 go. No Update runs, so the delay of 1000 plays no
		// part.
		for (int id : {0, 7, 8, 13, 127, 128, 158})
			mPlayer->PlayIn(1000, id, 0, 1.0f, 0);
		mPlayer->ClearDelayedLoopingSound();
		std::vector<int> left;
		for (const auto& sound : mPlayer->DelayedPool())
			left.push_back(sound.id);
		EXPECT_EQ(left, (std::vector<int>{8, 13, 127}));
		mPlayer->ClearDelayedSndById(13);
		EXPECT_FALSE(mPlayer->IsInDelayedPool(13));
		mPlayer->Stop(8); // stopping a sound also takes it out of the pool
		EXPECT_FALSE(mPlayer->IsInDelayedPool(8));
		mPlayer->StopAll();
		EXPECT_TRUE(mPlayer->DelayedPool().empty());
	}

	// A pause stops what sounds, but a waiting sound keeps its remaining delay and plays after the pause.
	TEST_F(SoundPlayerTest, PauseStopsSoundsAndFreezesTheDelayedPool)
	{
		mPlayer->Play(28, 0, 1.0f, 0);
		mPlayer->Play(144, -1, 1.0f, 0);
		mPlayer->PlayIn(100, 13, 0, 1.0f, 0);
		mPlayer->Update();
		mPlayer->Update();
		// 100 - 2 * 33 = 34.
		ASSERT_EQ(mPlayer->DelayedPool()[0].delay, 34);

		mPlayer->PauseAll();
		EXPECT_TRUE(mPlayer->IsPaused());
		EXPECT_FALSE(EffectPlaying(28));
		EXPECT_FALSE(SoundEngineHook_IsMusicPlaying());
		// The music is silent but its id is remembered, which is what lets UnpauseAll start it
		// again.
		EXPECT_EQ(mPlayer->GetCurrentMusic(), 144);
		// Ten frames would take off 330 ms, far more than the 34 left, if the pool still ran
		// during a pause.
		Frames(10);
		ASSERT_EQ(mPlayer->DelayedPool().size(), 1u);
		EXPECT_EQ(mPlayer->DelayedPool()[0].delay, 34);

		mPlayer->UnpauseAll();
		EXPECT_FALSE(mPlayer->IsPaused());
		EXPECT_TRUE(SoundEngineHook_IsMusicPlaying());
		mPlayer->Update();
		// 34 - 33 leaves 1 ms, which is still a wait; the next Update takes it below zero and
		// plays the sound.
		EXPECT_EQ(mPlayer->DelayedPool()[0].delay, 1);
		EXPECT_FALSE(EffectPlaying(13));
		mPlayer->Update();
		EXPECT_TRUE(EffectPlaying(13));
		EXPECT_TRUE(mPlayer->DelayedPool().empty());
	}

	TEST_F(SoundPlayerTest, MusicAskedForWhilePausedStartsLoopingOnResume)
	{
		mPlayer->Play(144, -1, 1.0f, 0);
		mPlayer->PauseAll();
		mPlayer->Play(130, 1, 1.0f, 0); // asked for once, yet it resumes looping
		mPlayer->Play(13, 0, 1.0f, 0);  // effects asked for while paused are dropped
		EXPECT_EQ(mPlayer->GetCurrentMusic(), 130);
		// The request is turned away before the file is loaded, so nothing is left to start on
		// resume.
		EXPECT_FALSE(Loaded(13));
		EXPECT_FALSE(SoundEngineHook_IsMusicPlaying());

		mPlayer->UnpauseAll();
		EXPECT_EQ(mPlayer->GetCurrentMusic(), 130);
		EXPECT_TRUE(SoundEngineHook_IsMusicPlaying());
		// 90 frames of 735 samples are 66150, three seconds, while the track ends after 44100.
		Frames(3 * 30); // past the end of the two-second track
		EXPECT_TRUE(SoundEngineHook_IsMusicPlaying());
	}

	TEST_F(SoundPlayerTest, CurrentMusicIsNotRestartedAndAnyMusicIdStopsIt)
	{
		mPlayer->Play(144, -1, 1.0f, 0);
		// A restart would build a new track at the player's volume.
		SoundEngine_SetBackgroundMusicVolume(0.3f);
		mPlayer->Play(144, -1, 1.0f, 0);
		EXPECT_FLOAT_EQ(SoundEngineHook_MusicVolume(), 0.3f);
		EXPECT_TRUE(mPlayer->IsRealPlaying(144));

		// 150 was never played: any music id stops whichever track is current.
		mPlayer->Stop(150);
		EXPECT_FALSE(SoundEngineHook_IsMusicPlaying());
		EXPECT_EQ(mPlayer->GetCurrentMusic(), -1);
		EXPECT_FALSE(mPlayer->IsRealPlaying(144));
	}

	TEST_F(SoundPlayerTest, VolumesAreClamped)
	{
		struct Case
		{
			int asked;
			int stored;
		};
		// The range is 0 to 100 with both ends allowed, so 100 and 0 come back unchanged while 150
		// and -3 move to the nearest end.
		for (const Case c : {Case{150, 100}, Case{-3, 0}, Case{42, 42}, Case{100, 100}, Case{0, 0}})
		{
			mPlayer->SetMusicVolume(c.asked);
			mPlayer->SetSoundEffectVolume(c.asked);
			EXPECT_EQ(mPlayer->GetMusicVolume(), c.stored) << c.asked;
			EXPECT_EQ(mPlayer->GetSoundEffectVolume(), c.stored) << c.asked;
		}
	}

	TEST_F(SoundPlayerTest, SameMusicVolumeSendsNothingWhileEffectVolumeAlwaysSends)
	{
		mPlayer->SetMusicVolume(40);
		mPlayer->SetSoundEffectVolume(40);
		mPlayer->Play(144, -1, 1.0f, 0);
		mPlayer->Play(13, 0, 1.0f, 0);
		// The player keeps volumes as percentages and the engine takes a gain, so 40 becomes 0.4.
		EXPECT_FLOAT_EQ(SoundEngineHook_MusicVolume(), 0.4f);
		EXPECT_FLOAT_EQ(SoundEngineHook_EffectGain(mPlayer->GetEffectHandle(13)), 0.4f);

		// These two values are set behind the player's back as markers. If 0.77 survives, the
		// player sent no music volume; if 0.9 turns back into 0.4, it did send the effect volume.
		SoundEngine_SetBackgroundMusicVolume(0.77f);
		SoundEngine_SetEffectLevel(mPlayer->GetEffectHandle(13), 0.9f);
		mPlayer->SetMusicVolume(40);
		mPlayer->SetSoundEffectVolume(40);
		EXPECT_FLOAT_EQ(SoundEngineHook_MusicVolume(), 0.77f);
		EXPECT_FLOAT_EQ(SoundEngineHook_EffectGain(mPlayer->GetEffectHandle(13)), 0.4f);
		// 150 is clamped to 100, which differs from the stored 40, so this time the engine is
		// told.
		mPlayer->SetMusicVolume(150);
		EXPECT_FLOAT_EQ(SoundEngineHook_MusicVolume(), 1.0f);
	}

	TEST_F(SoundPlayerTest, EffectVolumeZeroNeitherLoadsNorPlaysEffects)
	{
		mPlayer->SetSoundEffectVolume(0);
		mPlayer->Play(13, 0, 1.0f, 0);
		EXPECT_FALSE(Loaded(13));
		// Music has its own volume, so a zero effect volume does not hold it back.
		mPlayer->Play(144, -1, 1.0f, 0);
		EXPECT_TRUE(SoundEngineHook_IsMusicPlaying());
	}

	TEST_F(SoundPlayerTest, DisabledSoundPlaysNothingAndForgetsTheMusic)
	{
		mPlayer->Play(144, -1, 1.0f, 0);
		mPlayer->SetEnabled(false);
		EXPECT_FALSE(mPlayer->IsEnabled());
		EXPECT_FALSE(SoundEngineHook_IsMusicPlaying());
		EXPECT_EQ(mPlayer->GetCurrentMusic(), -1);

		mPlayer->Play(13, 0, 1.0f, 0);
		mPlayer->Play(130, -1, 1.0f, 0);
		mPlayer->PlayIn(50, 28, 0, 1.0f, 0); // still queued, and dropped when due
		EXPECT_TRUE(mPlayer->IsInDelayedPool(28));
		// Frames run on; the session poll resumes the paused player, which stays silent.
		AudioSessionHook_SetOtherAudioPlaying(false);
		// 30 quiet frames let the poll resume the player, then the 50 ms run out in two more (17,
		// then -16), so 35 frames cover both.
		Frames(35);
		EXPECT_TRUE(mPlayer->DelayedPool().empty());
		EXPECT_FALSE(EffectPlaying(28));
		EXPECT_FALSE(Loaded(13));
		EXPECT_EQ(mPlayer->GetCurrentMusic(), -1);
		EXPECT_FALSE(SoundEngineHook_IsMusicPlaying());

		// Disabling cleared the current music, so enabling has nothing to restart; the game must
		// ask for music again.
		mPlayer->SetEnabled(true);
		EXPECT_EQ(mPlayer->GetCurrentMusic(), -1);
		EXPECT_FALSE(SoundEngineHook_IsMusicPlaying());
		mPlayer->Play(13, 0, 1.0f, 0);
		EXPECT_TRUE(EffectPlaying(13));
	}

	TEST_F(SoundPlayerTest, IdsWithoutASoundAreRefused)
	{
		mPlayer->Play(144, -1, 1.0f, 0);
		for (int id : {159, 1000})
		{
			testing::internal::CaptureStderr();
			// The id is refused before the current music is touched, so 144 plays on although this
			// call asks for a loop as music does.
			EXPECT_EQ(mPlayer->Play(id, -1, 1.0f, 0), 0);
			EXPECT_EQ(testing::internal::GetCapturedStderr(), "Unknown sound id: " + std::to_string(id) + "\n");
			EXPECT_FALSE(mPlayer->IsRealPlaying(id));
		}
		EXPECT_EQ(mPlayer->GetCurrentMusic(), 144);
		EXPECT_TRUE(SoundEngineHook_IsMusicPlaying());
		EXPECT_FALSE(mPlayer->IsRealPlaying(-1));
		EXPECT_FALSE(mPlayer->IsRealPlaying(13));
	}

	TEST_F(SoundPlayerTest, LoadingMusicAsAnEffectStopsTheProgram)
	{
		// The threadsafe style runs the test again in a fresh process instead of only forking this
		// one. The pattern below is the text of the assertion, so rewording that condition breaks
		// the test.
		GTEST_FLAG_SET(death_test_style, "threadsafe");
		EXPECT_DEATH(mPlayer->LoadSFX(SND::M_AFRICA), "nSFXID < SND::M_AFRICA");
	}

	TEST_F(SoundPlayerTest, ReleaseKeepsExactlyTheSixFrequentEffects)
	{
		mPlayer->Init();
		for (int id : kKept)
			EXPECT_TRUE(Loaded(id)) << id;
		mPlayer->LoadSFX(0);
		mPlayer->LoadSFX(13);
		// Effect 0 is sounding when the release comes, which shows that playing does not protect
		// an effect from being unloaded.
		mPlayer->Play(0, 0, 1.0f, 0);
		EXPECT_TRUE(EffectPlaying(0));
		mPlayer->ReleaseSFXNotOfterUsed();
		EXPECT_FALSE(Loaded(0));
		EXPECT_FALSE(Loaded(13));
		for (int id : kKept)
			EXPECT_TRUE(Loaded(id)) << id;
		// The count catches any further effect left loaded that the id checks above would not
		// name.
		EXPECT_EQ(SoundEngineHook_EffectCount(), 6);
	}

	TEST_F(SoundPlayerTest, StopLoopingSoundStopsLoopsAndMusicOnly)
	{
		mPlayer->Play(0, 1, 1.0f, 0);
		mPlayer->Play(13, 0, 1.0f, 0);
		mPlayer->Play(144, -1, 1.0f, 0);
		// 2 and 33 are queued with the same arguments, yet only 2 is removed below: the pool is
		// sorted out by id, not by how the sound was asked for.
		mPlayer->PlayIn(500, 2, 0, 1.0f, 0);
		mPlayer->PlayIn(500, 33, 0, 1.0f, 0);
		Frames(1);
		EXPECT_TRUE(EffectPlaying(0));
		mPlayer->StopLoopingSound();
		EXPECT_FALSE(EffectPlaying(0));
		EXPECT_TRUE(EffectPlaying(13));
		EXPECT_FALSE(SoundEngineHook_IsMusicPlaying());
		EXPECT_FALSE(mPlayer->IsInDelayedPool(2));
		EXPECT_TRUE(mPlayer->IsInDelayedPool(33));
	}

	// Pausing on newer systems unloads everything; on older ones effects stay across a plain pause.
	TEST_F(SoundPlayerTest, PlainPauseAndResumeByReloadRule)
	{
		for (const bool reload : {false, true})
		{
			SCOPED_TRACE(reload ? "reload" : "keep");
			g_bIsReloadSoundsNeeded = reload;
			mPlayer->Play(13, 0, 1.0f, 0);
			mPlayer->Play(144, -1, 1.0f, 0);
			mPlayer->PauseAll();
			EXPECT_EQ(Loaded(13), !reload);
			EXPECT_EQ(SoundEngineHook_HasEffectObject(), !reload);
			mPlayer->UnpauseAll();
			EXPECT_TRUE(SoundEngineHook_IsMusicPlaying());
			// Init is not called in this test, so in the keep pass the six were never loaded. In
			// the reload pass the resume loads them, but not 13, which has to be loaded again by
			// its next Play.
			for (int id : kKept)
				EXPECT_EQ(Loaded(id), reload) << id;
			EXPECT_EQ(Loaded(13), !reload);
			mPlayer->Play(13, 0, 1.0f, 0);
			EXPECT_TRUE(EffectPlaying(13));
			mPlayer->StopAll();
			// Both passes share one player; this unloads 13 so that the second pass has to load it
			// anew.
			mPlayer->ReleaseSFXNotOfterUsed();
		}
	}

	// An interruption during which other audio starts: the player waits until that
	// audio has been quiet for 30 frames, then comes back with the six kept effects and its music.
	TEST_F(SoundPlayerTest, InterruptionTearsDownAndSoundReturnsAfterOtherAudioStops)
	{
		// Unlike a plain pause, an interruption unloads everything under either setting, so both
		// passes expect the same results.
		for (const bool reload : {false, true})
		{
			SCOPED_TRACE(reload ? "reload" : "keep");
			g_bIsReloadSoundsNeeded = reload;
			// SetUp starts with other audio playing, but this test needs quiet until the
			// interruption has begun.
			AudioSessionHook_SetOtherAudioPlaying(false);
			mPlayer->Init();
			mPlayer->Play(13, 0, 1.0f, 0);
			mPlayer->Play(144, -1, 1.0f, 0);

			AudioSessionHook_Interrupt(kAudioSessionBeginInterruption);
			EXPECT_TRUE(g_bIsInterrupt);
			EXPECT_TRUE(mPlayer->IsPaused());
			EXPECT_FALSE(SoundEngineHook_HasEffectObject());
			EXPECT_FALSE(SoundEngineHook_HasMusicManager());
			for (int id : {13, 28, 61})
				EXPECT_FALSE(Loaded(id)) << id;
			// Only the id of the music survives the teardown, and the resume starts the track
			// again from it.
			EXPECT_EQ(mPlayer->GetCurrentMusic(), 144);

			// The user starts other audio; the end of the interruption does not resume over it.
			AudioSessionHook_SetOtherAudioPlaying(true);
			AudioSessionHook_Interrupt(kAudioSessionEndInterruption);
			EXPECT_TRUE(mPlayer->IsPaused());
			EXPECT_TRUE(AudioSessionHook_IsActive());
			mPlayer->UnpauseAll(); // the application becoming active again
			EXPECT_TRUE(mPlayer->IsPaused());
			// Longer than the 30-frame wait, to show that frames with other audio playing do not
			// count towards it.
			Frames(40);
			EXPECT_TRUE(mPlayer->IsPaused());

			AudioSessionHook_SetOtherAudioPlaying(false);
			// 29 quiet frames are one too few; the single frame after them completes the 30 and
			// resumes the player.
			Frames(29);
			EXPECT_TRUE(mPlayer->IsPaused());
			Frames(1);
			EXPECT_FALSE(mPlayer->IsPaused());
			EXPECT_FALSE(g_bIsInterrupt);
			for (int id : kKept)
				EXPECT_TRUE(Loaded(id)) << id;
			EXPECT_FALSE(Loaded(13));
			EXPECT_EQ(mPlayer->GetCurrentMusic(), 144);
			EXPECT_TRUE(SoundEngineHook_IsMusicPlaying());
			mPlayer->Play(13, 0, 1.0f, 0);
			EXPECT_TRUE(EffectPlaying(13));
			mPlayer->StopAll();
		}
	}

	TEST_F(SoundPlayerTest, InterruptionEndingInQuietResumesAtOnce)
	{
		mPlayer->Play(144, -1, 1.0f, 0);
		AudioSessionHook_Interrupt(kAudioSessionBeginInterruption);
		AudioSessionHook_SetOtherAudioPlaying(false);
		// With no other audio playing, the end of the interruption resumes the player inside this
		// call, with no Update and no 30-frame wait.
		AudioSessionHook_Interrupt(kAudioSessionEndInterruption);
		EXPECT_FALSE(mPlayer->IsPaused());
		EXPECT_TRUE(SoundEngineHook_IsMusicPlaying());
		// 28 was never asked for here; it is loaded because the resume brings back the kept
		// effects.
		EXPECT_TRUE(Loaded(28));
	}

	TEST_F(SoundPlayerTest, NoInterruptionReachesADestroyedPlayer)
	{
		mPlayer.reset();
		// The player must have withdrawn from the session's notifications when it was destroyed,
		// or these calls would reach a dead object.
		AudioSessionHook_Interrupt(kAudioSessionBeginInterruption);
		AudioSessionHook_Interrupt(kAudioSessionEndInterruption);
		EXPECT_FALSE(SoundEngineHook_HasEffectObject());
	}

	// Missing and damaged sound files: a line naming the file, silence, and the game goes on.
	TEST_F(SoundPlayerTest, MissingOrDamagedSoundFilesAreSilent)
	{
		const fs::path broken = mDir / "broken";
		fs::create_directories(broken / "data/snd/music");
		// Only 130 gets a file, 700 bytes that are no sound; 13 and 144 are simply missing. The
		// temporary stream closes at the end of this statement, so the file is complete before it
		// is played.
		std::ofstream(broken / SND::getSoundString(130), std::ios::binary) << std::string(700, '\x42');
		// The path can change after the player was built because a sound's file is looked up when
		// it is first played, and none has been yet.
		SetAppPath(broken);

		for (int id : {13, 144, 130})
		{
			SCOPED_TRACE(id);
			testing::internal::CaptureStderr();
			mPlayer->Play(id, id >= SND::M_AFRICA ? -1 : 0, 1.0f, 0);
			const std::string log = testing::internal::GetCapturedStderr();
			EXPECT_NE(log.find((broken / SND::getSoundString(id)).string()), std::string::npos) << log;
			EXPECT_FALSE(SoundEngineHook_IsMusicPlaying());
		}
		EXPECT_FALSE(Loaded(13));
		Frames(3);
		// A pause and resume after the failed loads must cope with having no track to bring back.
		mPlayer->PauseAll();
		mPlayer->UnpauseAll();
		EXPECT_FALSE(SoundEngineHook_IsMusicPlaying());
	}
}
