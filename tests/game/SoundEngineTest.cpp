// The sound engine against OpenAL Soft's loopback device: what is heard is
// counted sample by sample, with no audio hardware and no clock.
#include "SfxEngine/AudioFile.h"
#include "SfxEngine/AudioSession.h"
#include "SfxEngine/SoundEngine.h"
#include "SfxEngine/SoundFixtureWriter.h"
#include "SfxEngine/SoundIds.h"
#include "UnreadableFile.h"
#include "Utility/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
	namespace fs = std::filesystem;
	using SoundFixtureWriter::Tone;

	constexpr int kRate = 22050;
	// Below this a rendered sample counts as silence; a 0.5 sine only dips under it at its zero crossings.
	constexpr float kQuiet = 1e-3f;

	// Never the machine's sound card, even where one exists.
	const bool kNullDriver = setenv("ALSOFT_DRIVERS", "null", 1) == 0;

	struct Heard
	{
		int first = -1;       //!< first frame above silence
		int last = -1;        //!< last frame above silence
		int loud = 0;         //!< frames above silence
		int longestGap = 0;   //!< longest run of silence between first and last
		float peak = 0;
		double mean = 0;      //!< of the loud part; a wrong 8-bit sign shows as an offset
	};

	//! Renders frames frames of the left channel, refilling the music every 256 frames as the main loop would.
	std::vector<float> Render(int frames)
	{
		std::vector<float> left(static_cast<size_t>(frames));
		std::vector<float> chunk(512);
		for (int done = 0; done < frames;)
		{
			const int n = std::min(256, frames - done);
			EXPECT_TRUE(SoundEngineHook_RenderLoopback(chunk.data(), n));
			for (int i = 0; i < n; ++i)
				left[size_t(done + i)] = chunk[size_t(i) * 2];
			done += n;
			SoundEngine_Update();
		}
		return left;
	}

	Heard Listen(const std::vector<float>& samples)
	{
		Heard h;
		int gap = 0;
		double sum = 0;
		for (int i = 0; i < static_cast<int>(samples.size()); ++i)
		{
			const float v = samples[size_t(i)];
			if (std::fabs(v) < kQuiet)
			{
				++gap;
				continue;
			}
			if (h.first < 0)
				h.first = i;
			else if (gap > h.longestGap)
				h.longestGap = gap;
			gap = 0;
			h.last = i;
			++h.loud;
			sum += v;
			h.peak = std::max(h.peak, std::fabs(v));
		}
		h.mean = h.loud ? sum / h.loud : 0;
		return h;
	}

	Tone TestTone(int frames, int channels = 1, int bits = 16)
	{
		Tone t;
		t.sampleRate = kRate;
		t.channels = channels;
		t.bits = bits;
		t.frequency = 441; // 50 samples a period at 22050 Hz
		t.frames = frames;
		t.amplitude = 0.5;
		return t;
	}

	class SoundEngineTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			ASSERT_TRUE(kNullDriver);
			mDir = fs::path(CORTEX_TEST_TMP) / ("sound_engine_" + std::to_string(getpid()));
			fs::create_directories(mDir);
			AudioSessionHook_Reset();
			SoundEngineHook_ResetOtherAudioCounter();
			SoundEngineHook_UseLoopbackDevice(kRate);
		}

		void TearDown() override
		{
			SoundEngine_Teardown();
			SoundEngineHook_UseLoopbackDevice(0);
			std::error_code ec;
			fs::remove_all(mDir, ec);
		}

		std::string Path(const std::string& name) const { return (mDir / name).string(); }

		std::string Wav(const std::string& name, const Tone& tone)
		{
			std::string error;
			EXPECT_TRUE(SoundFixtureWriter::WriteToneWav(Path(name), tone, &error)) << error;
			return Path(name);
		}

		std::string M4a(const std::string& name, const Tone& tone)
		{
			std::string error;
			EXPECT_TRUE(SoundFixtureWriter::WriteToneM4a(Path(name), tone, &error)) << error;
			return Path(name);
		}

		std::string Bytes(const std::string& name, const std::string& bytes)
		{
			std::ofstream(Path(name), std::ios::binary) << bytes;
			return Path(name);
		}

		fs::path mDir;
	};

	// Other audio stops before poll 1; a failing query in the quiet run neither answers nor counts.
	TEST_F(SoundEngineTest, OtherAudioDebounceAnswersQuietOnlyFromTheThirtiethQuietPoll)
	{
		struct Step
		{
			int polls;
			bool otherAudio;
			int failure;
			int expected;
		};
		const Step steps[] = {
			{29, false, 0, 1},        // after start-up: "playing" for the first 29 polls
			{1, false, 0, 0},         // the 30th quiet poll
			{20, false, 0, 0},        // and stays quiet (the counter stops at 40)
			{1, true, 0, 1},          // other audio starts
			{5, true, 0, 1},
			{10, false, 0, 1},        // stops: quiet polls 1 to 10
			{3, false, -50, -1},     // failing queries: -1 and no count
			{19, false, 0, 1},        // quiet polls 11 to 29
			{1, false, 0, 0},         // quiet poll 30
		};
		int poll = 0;
		for (const Step& s : steps)
		{
			AudioSessionHook_SetOtherAudioPlaying(s.otherAudio);
			AudioSessionHook_SetQueryFailure(s.failure);
			for (int i = 0; i < s.polls; ++i, ++poll)
				ASSERT_EQ(SoundEngine_IsOtherAudioPlaying(), s.expected) << "poll " << poll;
		}

		// An answer of the wrong size cannot be read.
		AudioSessionHook_SetQueryFailure(0);
		AudioSessionHook_SetQuerySize(2);
		EXPECT_EQ(SoundEngine_IsOtherAudioPlaying_3(), -1);
		EXPECT_EQ(SoundEngine_IsOtherAudioPlaying(), -1);
	}

	TEST_F(SoundEngineTest, SessionIsSoloAmbientAndActiveAfterInitialisation)
	{
		SoundEngine_InitAudioSession(nullptr, nullptr);
		EXPECT_EQ(AudioSessionHook_GetCategory(), kAudioSessionCategory_SoloAmbientSound);
		EXPECT_TRUE(AudioSessionHook_IsActive());

		AudioSessionHook_SetActivationFailure(-12);
		testing::internal::CaptureStderr();
		EXPECT_EQ(SoundEngine_InitAudioSession_3(), -12);
		EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error setting audio session active! -12\n");
	}

	// Every PCM layout OpenAL takes plays back the whole tone, at its level and centred.
	TEST_F(SoundEngineTest, PcmEffectsLoadAndPlayWhole)
	{
		struct Case
		{
			const char* name;
			int channels;
			int bits;
			bool aiff;
		};
		const Case cases[] = {
			{"wav 8-bit mono", 1, 8, false},   {"wav 8-bit stereo", 2, 8, false},
			{"wav 16-bit mono", 1, 16, false}, {"wav 16-bit stereo", 2, 16, false},
			{"aiff 8-bit mono", 1, 8, true},
		};
		const int frames = 2205;
		for (const Case& c : cases)
		{
			SCOPED_TRACE(c.name);
			const Tone tone = TestTone(frames, c.channels, c.bits);
			std::string error;
			const std::string path = Path(std::string(c.name) + (c.aiff ? ".aiff" : ".wav"));
			ASSERT_TRUE(c.aiff ? SoundFixtureWriter::WriteToneAiff(path, tone, &error)
			                   : SoundFixtureWriter::WriteToneWav(path, tone, &error))
				<< error;
			uint32_t id = 0;
			ASSERT_EQ(SoundEngine_LoadEffect(path.c_str(), &id), 0);
			ASSERT_NE(id, 0u);
			ASSERT_EQ(SoundEngine_StartEffect(id), 0);
			EXPECT_TRUE(SoundEngine_IsEffectPlaying(id));

			const Heard h = Listen(Render(frames * 2));
			// Sample 0 of the sine is 0; the rest is heard, frame for frame.
			EXPECT_EQ(h.first, 1);
			EXPECT_NEAR(h.last, frames - 1, 1);
			EXPECT_LE(h.longestGap, 1);
			EXPECT_GT(h.peak, 0.25f);
			EXPECT_LT(h.peak, 0.75f);
			EXPECT_NEAR(h.mean, 0.0, 0.02);
			EXPECT_EQ(SoundEngine_GetEffectState(id), 0x1014); // stopped by itself
			EXPECT_EQ(SoundEngine_UnloadEffect(id), 0);
		}
		EXPECT_EQ(SoundEngineHook_EffectCount(), 0);
	}

	TEST_F(SoundEngineTest, WideSamplesOtherThanLittleEndianPcmAreRefused)
	{
		std::string error;
		ASSERT_TRUE(SoundFixtureWriter::WriteToneAiff(Path("be16.aiff"), TestTone(1000, 1, 16), &error)) << error;
		const std::string compressed = M4a("compressed.m4a", TestTone(4000));
		for (const std::string& path : {Path("be16.aiff"), compressed})
		{
			uint32_t id = 0;
			testing::internal::CaptureStderr();
			EXPECT_EQ(SoundEngine_LoadEffect(path.c_str(), &id), kSoundEngineUnsupportedFormat) << path;
			EXPECT_NE(testing::internal::GetCapturedStderr().find(path), std::string::npos);
			EXPECT_EQ(id, 0u);
		}
		EXPECT_EQ(SoundEngineHook_EffectCount(), 0);
	}

	TEST_F(SoundEngineTest, LoopingEffectRepeatsUntilStopped)
	{
		const int frames = 1000;
		const std::string path = Wav("loop.wav", TestTone(frames));
		uint32_t id = 0;
		ASSERT_EQ(SoundEngine_LoadLoopingEffect(path.c_str(), &id), 0);
		ASSERT_EQ(SoundEngine_StartEffect(id), 0);

		const Heard playing = Listen(Render(frames * 6));
		EXPECT_EQ(playing.first, 1);
		EXPECT_EQ(playing.last, frames * 6 - 1);
		EXPECT_LE(playing.longestGap, 1);
		EXPECT_TRUE(SoundEngine_IsEffectPlaying(id));

		// Starting again while it loops restarts it without a second copy.
		ASSERT_EQ(SoundEngine_StartEffect(id), 0);
		EXPECT_LT(Listen(Render(frames)).peak, 0.75f);

		ASSERT_EQ(SoundEngine_StopEffect(id), 0);
		EXPECT_EQ(Listen(Render(frames * 2)).loud, 0);
		EXPECT_FALSE(SoundEngine_IsEffectPlaying(id));
	}

	TEST_F(SoundEngineTest, EffectCallsWithoutEngineOrEffect)
	{
		EXPECT_EQ(SoundEngine_StartEffect(7), kSoundEngineNoObject);
		EXPECT_EQ(SoundEngine_UnloadEffect(7), kSoundEngineNoObject);
		EXPECT_EQ(SoundEngine_SetEffectsVolume(0.5f), kSoundEngineNoObject);
		EXPECT_EQ(SoundEngine_StartBackgroundMusic(true), kSoundEngineNoObject);
		EXPECT_EQ(SoundEngine_SetBackgroundMusicVolume(0.5f), kSoundEngineNoObject);
		EXPECT_EQ(SoundEngine_UnloadBackgroundMusicTrack(), 0);

		// The first load creates the effect side by itself.
		uint32_t id = 0;
		ASSERT_EQ(SoundEngine_LoadEffect(Wav("a.wav", TestTone(100)).c_str(), &id), 0);
		EXPECT_TRUE(SoundEngineHook_HasEffectObject());
		const uint32_t unknown = id + 1000;
		EXPECT_EQ(SoundEngine_UnloadEffect(unknown), 0);
		EXPECT_EQ(SoundEngine_StopEffect(unknown), kSoundEngineNoSuchEffect);
		EXPECT_EQ(SoundEngine_StartEffect(unknown), kSoundEngineNoSuchEffect);
		EXPECT_TRUE(SoundEngine_IsEffectPlaying(unknown));
		EXPECT_EQ(SoundEngine_GetEffectState(unknown), 0);

		// Initialising again drops every effect held.
		ASSERT_EQ(SoundEngine_Initialize(), 0);
		EXPECT_EQ(SoundEngineHook_EffectCount(), 0);
		EXPECT_EQ(SoundEngine_StartEffect(id), kSoundEngineNoSuchEffect);
		EXPECT_EQ(SoundEngine_Teardown(), 0);
		EXPECT_FALSE(SoundEngineHook_HasEffectObject());
		EXPECT_FALSE(SoundEngineHook_HasMusicManager());
	}

	TEST_F(SoundEngineTest, DecoderDeliversTheDeclaredLengthAndRewinds)
	{
		for (const int frames : {17640, 66150})
		{
			AudioDecoder decoder;
			ASSERT_EQ(decoder.Open(M4a("track.m4a", TestTone(frames)).c_str()), 0);
			EXPECT_EQ(decoder.SampleRate(), kRate);
			EXPECT_EQ(decoder.Channels(), 1);
			for (int pass = 0; pass < 2; ++pass)
			{
				// Every pass starts on the tone at once: no encoder priming, no fade-in, no padding.
				std::vector<int16_t> buffer(4096);
				long total = 0;
				long firstLoud = -1;
				int quiet = 0;
				int longestQuiet = 0;
				for (int n; (n = decoder.Read(buffer.data(), 4096)) > 0; total += n)
					for (int i = 0; i < n; ++i)
					{
						if (std::abs(buffer[size_t(i)]) >= 33)
						{
							firstLoud = firstLoud < 0 ? total + i : firstLoud;
							quiet = 0;
						}
						else
							longestQuiet = std::max(longestQuiet, ++quiet);
					}
				EXPECT_EQ(total, frames);
				EXPECT_LE(firstLoud, 1) << "pass " << pass;
				EXPECT_LE(longestQuiet, 2) << "pass " << pass;
				ASSERT_EQ(decoder.Rewind(), 0);
			}
		}
	}

	struct MusicCase
	{
		const char* name;
		int frames;
		int buffers;
		int channels;
		bool wav; //!< raw PCM instead of AAC

		friend void PrintTo(const MusicCase& c, std::ostream* os) { *os << c.name; }
	};

	class SoundEngineMusicTest : public SoundEngineTest, public ::testing::WithParamInterface<MusicCase>
	{
	protected:
		std::string Track()
		{
			const MusicCase c = GetParam();
			const Tone tone = TestTone(c.frames, c.channels);
			return c.wav ? Wav("track.wav", tone) : M4a("track.m4a", tone);
		}
	};

	// Shorter than three half-second buffers: held in one buffer; longer: streamed through three.
	INSTANTIATE_TEST_SUITE_P(Tracks, SoundEngineMusicTest,
	                         ::testing::Values(MusicCase{"short", 17640, 1, 1, false}, MusicCase{"long", 66150, 3, 1, false},
	                                           MusicCase{"long_stereo", 66150, 3, 2, false},
	                                           MusicCase{"short_wav", 17640, 1, 1, true},
	                                           MusicCase{"long_wav", 66150, 3, 1, true}),
	                         [](const auto& info) { return std::string(info.param.name); });

	TEST_P(SoundEngineMusicTest, PlaysOnceThenStops)
	{
		const MusicCase c = GetParam();
		const std::string path = Track();
		// The track's name is an information line, shown with --verbose.
		Logging::Scope keep;
		Logging::SetLevel(LogCat::Sound, Logging::Level::Info);
		testing::internal::CaptureStdout();
		ASSERT_EQ(SoundEngine_LoadBackgroundMusicTrack(path.c_str()), 0);
		EXPECT_EQ(testing::internal::GetCapturedStdout(), "play music: " + path + "\n");
		EXPECT_EQ(SoundEngineHook_MusicBufferCount(), c.buffers);
		EXPECT_EQ(SoundEngineHook_MusicDecoderOpen(), c.buffers == 3);
		ASSERT_EQ(SoundEngine_StartBackgroundMusic(false), 0);

		const Heard h = Listen(Render(c.frames + kRate));
		// The whole track, without a break, and nothing after it.
		EXPECT_LE(h.first, 2);
		EXPECT_NEAR(h.last, c.frames - 1, 2);
		EXPECT_LE(h.longestGap, 2);
		EXPECT_FALSE(SoundEngineHook_IsMusicPlaying());
	}

	TEST_P(SoundEngineMusicTest, LoopsWithoutAGap)
	{
		const MusicCase c = GetParam();
		ASSERT_EQ(SoundEngine_LoadBackgroundMusicTrack(Track().c_str()), 0);
		ASSERT_EQ(SoundEngine_StartBackgroundMusic(true), 0);

		const int total = c.frames * 3 + c.frames / 2;
		const std::vector<float> heard = Render(total);
		const Heard h = Listen(heard);
		// Each turn repeats the one before sample for sample: nothing dropped or
		// added at a join, which a gap count alone would not show. A frame more or
		// less would shift the tone by up to 0.06; AAC's own decoding differs by 0.002.
		float worst = 0;
		for (int i = c.frames; i < total; ++i)
			worst = std::max(worst, std::fabs(heard[size_t(i)] - heard[size_t(i - c.frames)]));
		EXPECT_LT(worst, 0.01f);
		EXPECT_LE(h.first, 2);
		EXPECT_EQ(h.last, total - 1);
		// Two turns of the loop and not a single dropped frame at the joins.
		EXPECT_LE(h.longestGap, 2);
		EXPECT_GE(h.loud, total - 3 * total / 50);
		EXPECT_TRUE(SoundEngineHook_IsMusicPlaying());

		ASSERT_EQ(SoundEngine_StopBackgroundMusic(), 0);
		EXPECT_EQ(Listen(Render(kRate / 10)).loud, 0);
	}

	TEST_F(SoundEngineTest, MusicVolumeScalesTheTrack)
	{
		ASSERT_EQ(SoundEngine_LoadBackgroundMusicTrack(M4a("track.m4a", TestTone(17640)).c_str()), 0);
		ASSERT_EQ(SoundEngine_SetBackgroundMusicVolume(0.25f), 0);
		ASSERT_EQ(SoundEngine_StartBackgroundMusic(true), 0);
		Render(2000); // past the onset of the track
		const float quiet = Listen(Render(4000)).peak;
		ASSERT_EQ(SoundEngine_SetBackgroundMusicVolume(1.0f), 0);
		Render(1000); // the gain change ramps in
		const float full = Listen(Render(4000)).peak;
		EXPECT_NEAR(quiet / full, 0.25f, 0.03f);
	}

	// Bad files: a message naming the file, a status, silence, and nothing left behind.
	TEST_F(SoundEngineTest, MissingOrDamagedFilesFailCleanly)
	{
		// The literal's own length: its zero bytes belong to the header.
		using namespace std::string_literals;
		std::string header = "RIFF\x24\x00\x00\x00WAVEfmt \x10\x00\x00\x00\x01\x00\x01\x00\x22\x56\x00\x00"
		                     "\x44\xac\x00\x00\x02\x00\x10\x00"s;
		ASSERT_EQ(header.size(), 36u);
		header.append("data\xff\xff\xff\x7f", 8);
		std::string badFormat = header;
		badFormat[22] = 0; // no channels
		const std::string files[] = {
			Path("missing.wav"),
			Bytes("empty.wav", ""),
			Bytes("garbage.wav", std::string(3000, '\x5a')),
			Bytes("truncated-header.wav", header.substr(0, 20)),
			Bytes("no-channels.wav", badFormat),
			Bytes("garbage.m4a", std::string("\0\0\0\x20" "ftypM4A ", 12) + std::string(500, '\x11')),
		};
		for (const std::string& path : files)
		{
			SCOPED_TRACE(path);
			uint32_t id = 0;
			testing::internal::CaptureStderr();
			EXPECT_NE(SoundEngine_LoadEffect(path.c_str(), &id), 0);
			EXPECT_NE(SoundEngine_LoadLoopingEffect(path.c_str(), &id), 0);
			EXPECT_NE(SoundEngine_LoadBackgroundMusicTrack(path.c_str()), 0);
			const std::string log = testing::internal::GetCapturedStderr();
			EXPECT_NE(log.find(path), std::string::npos) << log;
			EXPECT_EQ(id, 0u);
			EXPECT_EQ(SoundEngineHook_EffectCount(), 0);
			EXPECT_EQ(SoundEngineHook_MusicBufferCount(), 0);
			SoundEngine_StartBackgroundMusic(true);
			EXPECT_EQ(Listen(Render(2000)).loud, 0);
		}
	}

	// A FIFO in a sound's place is refused unopened: opening it would wait for a writer. An
	// effect is loaded again each time it is played; its failure is an error line once, then
	// only information.
	TEST_F(SoundEngineTest, AFifoIsRefusedUnopenedAndToldOnceAtTheDefaultLevel)
	{
		const std::string path = Path("fifo.wav");
		unreadable::WatchedFifo fifo(path);
		ASSERT_TRUE(fifo.Made());
		const std::string line = "Refused file, not a regular file: " + path + "\n";
		const auto count = [&line](const std::string& log) {
			int n = 0;
			for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1))
				++n;
			return n;
		};
		Logging::Scope keep;
		Logging::SetLevel(LogCat::Sound, Logging::Level::Info);
		uint32_t id = 0;
		testing::internal::CaptureStderr();
		testing::internal::CaptureStdout();
		EXPECT_NE(SoundEngine_LoadEffect(path.c_str(), &id), 0);
		std::string errors = testing::internal::GetCapturedStderr(), info = testing::internal::GetCapturedStdout();
		EXPECT_EQ(1, count(errors)) << errors;
		EXPECT_EQ(0, count(info)) << info;

		testing::internal::CaptureStderr();
		testing::internal::CaptureStdout();
		EXPECT_NE(SoundEngine_LoadEffect(path.c_str(), &id), 0);
		EXPECT_NE(SoundEngine_LoadBackgroundMusicTrack(path.c_str()), 0);
		errors = testing::internal::GetCapturedStderr();
		info = testing::internal::GetCapturedStdout();
		EXPECT_EQ(errors.find(path), std::string::npos) << errors;
		EXPECT_EQ(2, count(info)) << info;
		EXPECT_EQ(id, 0u);
		EXPECT_EQ(0, fifo.Opened());
	}

	// A header that promises more sample data than the file holds plays what is there.
	TEST_F(SoundEngineTest, CutEffectPlaysWhatItHolds)
	{
		const std::string whole = Wav("whole.wav", TestTone(2000, 2, 16));
		std::ifstream in(whole, std::ios::binary);
		std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
		const std::string cut = Bytes("cut.wav", bytes.substr(0, 44 + 1000 * 4 + 3)); // ends inside a frame
		uint32_t id = 0;
		ASSERT_EQ(SoundEngine_LoadEffect(cut.c_str(), &id), 0);
		ASSERT_EQ(SoundEngine_StartEffect(id), 0);
		const Heard h = Listen(Render(3000));
		EXPECT_NEAR(h.last, 999, 1);
	}

	// The demo data: every path of the id table exists and loads as its kind.
	TEST_F(SoundEngineTest, GameSoundsCoverTheWholeIdTable)
	{
		std::string error;
		ASSERT_TRUE(SoundFixtureWriter::WriteGameSounds(mDir.string(), &error)) << error;
		for (int id = 0; id < SND::kSoundCount; ++id)
		{
			const std::string path = (mDir / SND::getSoundString(id)).string();
			if (id < SND::M_AFRICA)
			{
				uint32_t effect = 0;
				ASSERT_EQ(SoundEngine_LoadEffect(path.c_str(), &effect), 0) << id;
				SoundEngine_UnloadEffect(effect);
			}
			else
			{
				testing::internal::CaptureStdout();
				ASSERT_EQ(SoundEngine_LoadBackgroundMusicTrack(path.c_str()), 0) << id;
				testing::internal::GetCapturedStdout();
			}
		}
		EXPECT_EQ(SND::getSoundString(159), nullptr);
		EXPECT_EQ(SND::getSoundString(-1), nullptr);
		EXPECT_STREQ(SND::getSoundString(SND::M_AFRICA), "data/snd/music/m_africa.m4a");
	}
}
