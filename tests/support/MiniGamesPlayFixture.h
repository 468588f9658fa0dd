// The whole game running on the demo data the generator writes, with a state that lets
// a minigame driver update and paint, for tests that play built-in minigames through the
// playing driver: Play runs the tutorial (the hand must answer right), then puzzles at
// levels 0, 50 and 99, each answered once right and once wrong by touches.
#ifndef CORTEX_TESTS_MINIGAMES_PLAY_FIXTURE_H
#define CORTEX_TESTS_MINIGAMES_PLAY_FIXTURE_H

#include "PixelContrast.h"
#include "DemoData.h"
#include "LangReset.h"
#include "COpenGLESFunctions.h"
#include "Common/GameHelper.h"
#include "Common/InputManager.h"
#include "Common/Mouse.h"
#include "GSManager.h"
#include "GameMode/MiniGamePlaying.h"
#include "GameMode/MiniGameTutorial.h"
#include "GameMode/NMMode.h"
#include "GameModeDatabase.h"
#include "GameState/GameState.h"
#include "MiniGame/MiniGameBallMaster.h"
#include "MiniGame/MiniGameFactory.h"
#include "Platform/Application.h"
#include "Platform/Documents.h"
#include "Platform/Shell.h"
#include "Utility/UniqueTimer.h"

#include "RecordingMode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace
{
	const bool kNullAudio = setenv("ALSOFT_DRIVERS", "null", 1) == 0;

	//! The demo data, made once for the test program.
	fs::path DemoApp()
	{
		static fs::path app;
		if (app.empty())
		{
			app = fs::path(CORTEX_TEST_TMP) / "minigames_demo";
			if (!demodata::CopyTo(app / "data"))
				app = fs::path();
			// Frames here take a few milliseconds of real time: shorter races keep the test
			// short (every global stays set).
			std::FILE* f = std::fopen((app / "data/minigames/racer/racer_config.lua").string().c_str(), "a");
			if (f)
			{
				std::fputs("raceTimeMin = 1.0\nraceTimeMax = 1.5\nk_FORWARD_TIME_MIN = 100\nk_FORWARD_TIME_MAX = 200\n"
						   "k_ACCELERATION = 4.0\nk_REDUCE_ACCELERATION = 6.0\nspeedMin = 8\nspeedMax = 10\n", f);
				std::fclose(f);
			}
			// CatchFly's shots follow each other quickly
			std::FILE* flies = std::fopen((app / "data/minigames/catchfly/catchfly_config.lua").string().c_str(), "a");
			if (flies)
			{
				std::fputs("k_SPACE_BASE_0 = 0.1\nk_SPACE_BASE_1 = 0.1\nk_SPACE_BASE_2 = 0.1\nk_SPACE_BASE_3 = 0.1\n"
						   "k_SPACE_BASE_4 = 0.1\n", flies);
				std::fclose(flies);
			}
			// and jumps of 150 ms (the second value of each 8-byte level record)
			std::FILE* levels = std::fopen((app / "data/minigames/openseason/openseason.bin").string().c_str(), "r+b");
			if (levels)
			{
				for (int level = 0; level < 100; ++level)
				{
					std::fseek(levels, level * 8 + 2, SEEK_SET);
					std::fputc(0, levels);
					std::fputc(150, levels);
				}
				std::fclose(levels);
			}
		}
		return app;
	}

	//! The screen the game updates and paints while a minigame plays.
	class PlayState : public GameState
	{
	public:
		PlayState() : GameState(GS_POSTER) {}
		void Update() override
		{
			GameHelper::UpdateTimer();
			if (update)
				update();
		}
		void Paint() override
		{
			if (paint)
				paint();
		}
		std::function<void()> update, paint;
	};

	//! The points to touch, one after another, to give the right or a wrong answer.
	using Answerer = std::function<std::vector<irr::core::position2d<int>>(MiniGame*, bool right)>;

	irr::core::position2d<int> Centre(const irr::core::rect<int>& r) { return r.getCenter(); }

	class MiniGamesPlay : public testing::Test
	{
	protected:
		void SetUp() override
		{
			ASSERT_TRUE(kNullAudio);
			mApp = DemoApp();
			ASSERT_FALSE(mApp.empty()) << "the demo data could not be made";
			const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
			mDocs = fs::path(CORTEX_TEST_TMP) / (std::string("play_") + info->name());
			fs::remove_all(mDocs);
			fs::create_directories(mDocs);
			mPreviousCwd = fs::current_path();
			fs::current_path(mApp);
			ResetShellGlobals();
			ASSERT_TRUE(SetAppPath(mApp.c_str()));
			std::string error;
			ASSERT_TRUE(InitDocumentPath(mDocs.string(), error)) << error;
			ASSERT_TRUE(mApplication.Launch(true, error)) << error;
			Frame();
			Frame();
			GSManager& gs = GSManager::GetSingleton();
			delete gs.m_pCurrentState;
			mState = new PlayState;
			gs.m_pCurrentState = mState;
		}

		void TearDown() override
		{
			mApplication.Terminate();
			appPath[0] = '\0';
			ResetShellGlobals();
			ForgetStringTables();
			fs::current_path(mPreviousCwd);
		}

		void Frame() { mApplication.view().drawView(); }

		Mouse& Touch() { return *static_cast<Mouse*>(InputManager::GetSingleton().GetInputDevice("MOUSE_0")); }

		//! Frames until done holds; false when it never does within limit.
		bool RunUntil(const std::function<bool()>& done, int limit)
		{
			for (int i = 0; i < limit; ++i)
			{
				if (done())
					return true;
				Frame();
			}
			return done();
		}

		//! Touches and lets go at p, over two frames.
		void Tap(irr::core::position2d<int> p)
		{
			Touch().m_cursorX = p.X;
			Touch().m_cursorY = p.Y;
			Touch().PressButton(0);
			Frame();
			Touch().ReleaseButton(0);
			Frame();
		}

		//! How many pixels still hold the colour the screen was filled with before painting.
		template <class Driver> int PaintOver(Driver& d, unsigned char r, unsigned char g, unsigned char b)
		{
			GLint vp[4] = {0, 0, 0, 0};
			irr::video::GL.glGetIntegerv(GL_VIEWPORT, vp);
			GLfloat clear[4] = {0, 0, 0, 0};
			irr::video::GL.glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
			irr::video::GL.glDisable(GL_SCISSOR_TEST);
			irr::video::GL.glClearColor(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f);
			irr::video::GL.glClear(GL_COLOR_BUFFER_BIT);
			irr::video::GL.glClearColor(clear[0], clear[1], clear[2], clear[3]);
			d.Paint();
			std::vector<unsigned char> pixels((size_t)vp[2] * vp[3] * 4);
			irr::video::GL.glReadPixels(vp[0], vp[1], vp[2], vp[3], GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
			int left = 0;
			for (size_t i = 0; i < pixels.size(); i += 4)
				left += pixels[i] == r && pixels[i + 1] == g && pixels[i + 2] == b;
			return left;
		}

		//! Paints; on the first frame the driver says its minigame covers the screen, paints
		//! it over two colours: neither may be left anywhere.
		template <class Driver> void PaintCheckingCover(Driver& d, const std::string& name)
		{
			if (mCoverChecked || !d.CoversScreen())
			{
				d.Paint();
				return;
			}
			mCoverChecked = true;
			EXPECT_EQ(0, PaintOver(d, 255, 0, 255)) << name << " leaves pixels of what lies beneath";
			EXPECT_EQ(0, PaintOver(d, 0, 255, 0)) << name << " leaves pixels of what lies beneath";
		}

		//! Paints the tutorial's first frame over white without its minigame: the mask (the
		//! demo's is black at alpha 0x99) dims the lower corners of the game area to 0x66.
		void PaintCheckingMask(MiniGameTutorial& t, const std::string& name)
		{
			GLint vp[4] = {0, 0, 0, 0};
			irr::video::GL.glGetIntegerv(GL_VIEWPORT, vp);
			MiniGame* game = t.m_pMiniGame;
			t.m_pMiniGame = nullptr;
			PaintOver(t, 255, 255, 255);
			t.m_pMiniGame = game;
			for (const GLint x : {vp[0], vp[0] + vp[2] - 1})
			{
				unsigned char rgba[4] = {0, 0, 0, 0};
				irr::video::GL.glReadPixels(x, vp[1], 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
				for (int c = 0; c < 3; ++c)
					EXPECT_NEAR(0x66, rgba[c], 1) << name << " at the lower corner of column " << x;
			}
		}

		//! The screen as one paint leaves it, read in design coordinates: the surface shows
		//! design x 67..786 and y 0..479 at two thirds, turned a quarter.
		struct Shot
		{
			std::vector<unsigned char> pixels;
			GLint width = 0;
			const unsigned char* At(int x, int y) const
			{
				return &pixels[((size_t)((x - 67) * 2 / 3) * width + y * 2 / 3) * 4];
			}
			bool White(int x, int y) const
			{
				const unsigned char* p = At(x, y);
				return p[0] > 230 && p[1] > 230 && p[2] > 230;
			}
		};

		static double Luminance(const unsigned char* p) { return pixelcontrast::Luminance(p); }
		static double Contrast(const unsigned char* a, const unsigned char* b) { return pixelcontrast::Contrast(a, b); }

		//! How a text stands out of its ground within box (design pixels), as drawn: the ground
		//! is, at each pixel, what ground shows there, or with no ground shot the commonest
		//! colour of the box; the ink, the pixels of shot that differ from their ground by a
		//! ratio of 1.25 at least. The figure is the contrast that the strongest sixth of the ink
		//! reaches (its filtered edges left out); 0 with no ink. share receives the part of
		//! the box the ink covers.
		static double InkContrast(const Shot& shot, const Shot* ground, const irr::core::rect<int>& box,
				double* share = nullptr)
		{
			const auto text = [&shot](int x, int y) { return shot.At(x, y); };
			unsigned char common[3] = {0, 0, 0};
			if (!ground)
				pixelcontrast::Commonest(box.UpperLeftCorner.X, box.UpperLeftCorner.Y, box.LowerRightCorner.X,
						box.LowerRightCorner.Y, text, common);
			const auto under = [&](int x, int y) { return ground ? ground->At(x, y) : common; };
			std::size_t ink = 0, all = 0;
			const double c = pixelcontrast::InkContrast(box.UpperLeftCorner.X, box.UpperLeftCorner.Y, box.LowerRightCorner.X,
					box.LowerRightCorner.Y, text, under, 1.0 / 6.0, &ink, &all);
			if (share)
				*share = all ? (double)ink / all : 0.0;
			return c;
		}

		//! A shot with the minigame's title bar left out (it is drawn with the name's node).
		template <class Driver> Shot ShootWithoutBar(Driver& d, MiniGame& g)
		{
			const std::wstring name = g.m_miniGameName;
			const float scale = g.m_fTitleBGScale;
			g.m_fTitleBGScale = 0.0f;
			g.SetMiniGameName(name.c_str(), 0, 0);
			Shot shot = Shoot(d);
			g.m_fTitleBGScale = scale;
			g.SetMiniGameName(name.c_str(), 0, 0);
			return shot;
		}

		//! Sets the first pulse slot so that the next paint pulsing with a period of periodMs
		//! is lightened by level (0 to 0.5), whatever time the game's last frame took.
		static void PulseNextAt(float level, int periodMs)
		{
			const int interval = (int)UniqueTimer::GetGameClock().GetIntervalTime();
			GameHelper::s_pulses[0].direction = 0;
			GameHelper::s_pulses[0].elapsed = (int)std::lround(level * 2.0f * periodMs) - interval;
			GameHelper::s_pulses[0].level = 0.0f;
		}

		//! Shots of the play with answer j at rest, then chosen while its flash swings
		//! (lightened by 0, 0.2 and 0.4 of the 0.5 it lightens by at most, past which no two
		//! colours keep 4.5 to 1): check gets each and what it shows. selected is the
		//! minigame's chosen answer, none again at the end.
		template <class Driver> void ShootThroughTheFlash(Driver& d, int& selected, int j,
				const std::function<void(const Shot&, const std::string&)>& check)
		{
			for (const float level : {-1.0f, 0.0f, 0.2f, 0.4f})
			{
				selected = level < 0.0f ? -1 : j;
				if (level >= 0.0f)
					PulseNextAt(level, 100);
				check(Shoot(d), level < 0.0f ? std::string() : ", chosen, flash " + std::to_string(level));
			}
			selected = -1;
		}

		//! A prompt whose numbers are painted into gaps of its sentence, shot four ways: with
		//! its numbers, its words alone, its bar alone and with nothing of it.
		struct PromptShots
		{
			Shot numbers, words, bar, none;
		};

		//! In the rows y0..y1: the words, and each number's ink (told apart at the x of splits)
		//! with whole, lie on the bar clear of its rounded ends, the numbers also a pixel in
		//! from its top and bottom (without whole, only a pixel in from its ends); no letter of
		//! the sentence comes within gap pixels of a number.
		static void ExpectNumbersClearOnBar(const PromptShots& s, int y0, int y1, const std::vector<int>& splits, int gap,
				bool whole, const std::string& what)
		{
			const irr::core::rect<int> empty(1 << 20, 1 << 20, -1, -1);
			irr::core::rect<int> bar = empty;
			std::vector<irr::core::rect<int>> ink(splits.size() + 1, empty);
			for (int y = y0; y <= y1; ++y)
				for (int x = 67; x <= 786; ++x)
				{
					if (std::memcmp(s.bar.At(x, y), s.none.At(x, y), 3) != 0)
						bar.addInternalPoint(x, y);
					if (std::memcmp(s.numbers.At(x, y), s.words.At(x, y), 3) != 0)
					{
						size_t k = 0;
						while (k < splits.size() && x >= splits[k])
							++k;
						ink[k].addInternalPoint(x, y);
					}
				}
			ASSERT_GE(bar.LowerRightCorner.X, 0) << what << ": no bar";
			int letters = 0;
			irr::core::rect<int> words = empty;
			for (int y = y0; y <= y1; ++y)
				for (int x = 67; x <= 786; ++x)
					if (std::memcmp(s.words.At(x, y), s.bar.At(x, y), 3) != 0)
						++letters, words.addInternalPoint(x, y);
			EXPECT_GT(letters, 200) << what << ": no words on the bar";
			// The bar's ends are half discs: ink stands where the bar has its whole height.
			const int left = bar.UpperLeftCorner.X + bar.getHeight() / 2, right = bar.LowerRightCorner.X - bar.getHeight() / 2;
			EXPECT_GE(words.UpperLeftCorner.X, left) << what << ": the words reach the bar's rounded left end";
			EXPECT_LE(words.LowerRightCorner.X, right) << what << ": the words reach the bar's rounded right end";
			for (size_t k = 0; k < ink.size(); ++k)
			{
				const irr::core::rect<int>& n = ink[k];
				const std::string number = what + ", number " + std::to_string(k + 1);
				ASSERT_GE(n.LowerRightCorner.X, 0) << number << " not drawn";
				// A number caught popping, larger than at rest, keeps within the bar's ends.
				EXPECT_GE(n.UpperLeftCorner.X, whole ? left : bar.UpperLeftCorner.X + 1)
						<< number << " reaches the bar's rounded left end";
				EXPECT_LE(n.LowerRightCorner.X, whole ? right : bar.LowerRightCorner.X - 1)
						<< number << " reaches the bar's rounded right end";
				if (whole)
				{
					EXPECT_GT(n.UpperLeftCorner.Y, bar.UpperLeftCorner.Y) << number << " stands above its bar";
					EXPECT_LT(n.LowerRightCorner.Y, bar.LowerRightCorner.Y) << number << " stands below its bar";
				}
				int nearest = 1 << 20;
				for (int y = n.UpperLeftCorner.Y; y <= n.LowerRightCorner.Y; ++y)
					for (int x = std::max(67, n.UpperLeftCorner.X - gap); x <= std::min(786, n.LowerRightCorner.X + gap); ++x)
						if (std::memcmp(s.words.At(x, y), s.bar.At(x, y), 3) != 0)
							nearest = std::min(nearest, x < n.UpperLeftCorner.X ? n.UpperLeftCorner.X - x
									: x > n.LowerRightCorner.X ? x - n.LowerRightCorner.X : 0);
				EXPECT_EQ(1 << 20, nearest) << number << ", at x " << n.UpperLeftCorner.X << " to " << n.LowerRightCorner.X
											<< ", has a letter " << nearest << " pixels from its ink";
			}
		}

		//! Clears the depth buffer, as every frame starts: pictures shot one after another
		//! then each show what they draw.
		static void ClearDepth()
		{
			irr::video::GL.glDepthMask(GL_TRUE);
			irr::video::GL.glClear(GL_DEPTH_BUFFER_BIT);
		}

		template <class Driver> Shot Shoot(Driver& d)
		{
			GLint vp[4] = {0, 0, 0, 0};
			irr::video::GL.glGetIntegerv(GL_VIEWPORT, vp);
			irr::video::GL.glDisable(GL_SCISSOR_TEST);
			irr::video::GL.glClear(GL_COLOR_BUFFER_BIT);
			d.Paint();
			Shot shot;
			shot.width = vp[2];
			shot.pixels.resize((size_t)vp[2] * vp[3] * 4);
			irr::video::GL.glReadPixels(vp[0], vp[1], vp[2], vp[3], GL_RGBA, GL_UNSIGNED_BYTE, shot.pixels.data());
			return shot;
		}

		//! Starts a play of name at level and runs it to its first answer; its minigame, or
		//! null when it did not get there.
		MiniGame* PlayToAnswer(MiniGamePlaying& playing, RecordingMode& mode, const std::string& name, int level)
		{
			playing.m_pOwner = &mode;
			if (!playing.LoadGame(name))
				return nullptr;
			MiniGame* mg = playing.m_pMiniGame;
			mg->Initialize();
			playing.SetController(MiniGamePlaying::CONTROL_PUZZLES, 100);
			playing.m_nPhase = MiniGamePlaying::PHASE_CREATE;
			mg->SetMiniGameState(MiniGame::MGS_CreatePuzzle);
			playing.SetGameLevel(level);
			mState->update = [&playing]() { playing.Update(); };
			const bool there = RunUntil([&]() { return playing.m_nPhase == MiniGamePlaying::PHASE_ANSWER; }, 30000);
			mState->update = nullptr;
			return there ? mg : nullptr;
		}

		//! PlayToAnswer with its minigame as G, the play then updated by every frame.
		template <class G> G* PlayToAnswerUpdating(MiniGamePlaying& playing, RecordingMode& mode, const std::string& name,
				int level)
		{
			G* g = static_cast<G*>(PlayToAnswer(playing, mode, name, level));
			if (g)
				mState->update = [&playing]() { playing.Update(); };
			return g;
		}

		//! Shots of the play with node shown, then hidden; it is shown again after.
		template <class Driver> std::pair<Shot, Shot> ShootShownAndHidden(Driver& d, irr::scene::ISceneNode* node)
		{
			Shot with = Shoot(d);
			node->setVisible(false);
			Shot without = Shoot(d);
			node->setVisible(true);
			return {std::move(with), std::move(without)};
		}

		//! BallMaster played to its first answer at the last level, whose balls are six at
		//! least (one of each colour); null when it did not get there or has fewer.
		MiniGameBallMaster* BallMasterToAnswer(MiniGamePlaying& playing, RecordingMode& mode)
		{
			MiniGameBallMaster* g = static_cast<MiniGameBallMaster*>(PlayToAnswer(playing, mode, "BallMaster", 99));
			EXPECT_TRUE(!g || g->m_manager.m_count >= 6) << "BallMaster's last level has " << g->m_manager.m_count << " balls";
			return g && g->m_manager.m_count >= 6 ? g : nullptr;
		}

		//! Six of BallMaster's balls in a row across the screen, one of each colour, still
		//! and settled at scale, each showing number.
		static void LineUpBallMasterBalls(MiniGameBallMaster& g, int number, float scale)
		{
			for (int i = 0; i < g.m_manager.m_count; ++i)
			{
				BallMaster& b = g.m_manager.m_balls[i];
				b.m_active = i < 6 ? 1 : -1;
				b.m_frame = i;
				b.m_number = number;
				b.m_state = 0;
				b.m_speed = 0.0f;
				b.m_scale = b.m_targetScale = scale;
				b.m_alpha = 1.0f;
				b.m_x = 140.0f + 115.0f * (float)i;
				b.m_y = 240.0f;
			}
		}

		//! PlayToAnswer with language lang's strings loaded first.
		MiniGame* PlayToAnswerIn(int lang, MiniGamePlaying& playing, RecordingMode& mode, const std::string& name,
				int level)
		{
			LangMgr::SetLangId(LangMgr::MULTILANG(lang));
			return LangMgr::LoadLanguageStrings() ? PlayToAnswer(playing, mode, name, level) : nullptr;
		}

		//! In each language, its strings loaded: a play of name at level run to its first
		//! answer, handed to body; then the language that was current before is back.
		void AtAnswerInEveryLanguage(const std::string& name, int level,
				const std::function<void(MiniGamePlaying&, MiniGame*, int lang)>& body)
		{
			const int before = LangMgr::s_idLang;
			for (int lang = 0; lang < LangMgr::k_LangNum; ++lang)
			{
				RecordingMode mode;
				MiniGamePlaying playing;
				MiniGame* mg = PlayToAnswerIn(lang, playing, mode, name, level);
				EXPECT_NE(nullptr, mg) << name << " in language " << lang;
				if (mg)
					body(playing, mg, lang);
			}
			LangMgr::SetLangId(LangMgr::MULTILANG(before < 0 ? LangMgr::LANG_EN : before));
			LangMgr::LoadLanguageStrings();
		}

		void Play(const std::string& name, const Answerer& answer, const std::function<bool(MiniGame*)>& loaded)
		{
			RecordingMode mode;
			// The tutorial: the hand demonstrates a right answer.
			MiniGameTutorial tutorialRun;
			MiniGameTutorial* tutorial = &tutorialRun;
			tutorial->m_name = name;
			tutorial->m_pOwner = &mode;
			tutorial->m_nPhase = MiniGameTutorial::PHASE_RECREATE;
			mState->update = [&]() { tutorial->Update(); };
			bool maskChecked = false;
			mState->paint = [&]() {
				if (maskChecked)
					return PaintCheckingCover(*tutorial, name);
				maskChecked = true;
				PaintCheckingMask(*tutorial, name);
			};
			// Tutorials and puzzles run on the clock, not on frames: on a fast, idle machine
			// frames come quickly, so the guards against a stuck game allow many of them.
			ASSERT_TRUE(RunUntil([&]() { return tutorial->m_nPhase == MiniGameTutorial::PHASE_CHECK; }, 30000)) << name;
			ASSERT_TRUE(loaded(tutorial->m_pMiniGame)) << name;
			EXPECT_EQ(ANSWER_RIGHT, tutorial->m_pMiniGame->m_nAnswerResult) << name;
			mState->update = nullptr;
			mState->paint = nullptr;
			MiniGameFactory::GetSingleton().DestroyMiniGame(tutorial->m_pMiniGame);
			tutorial->m_pMiniGame = nullptr;

			// The play: each level answered right, then wrong.
			MiniGamePlaying playing;
			playing.m_pOwner = &mode;
			ASSERT_TRUE(playing.LoadGame(name));
			MiniGame* mg = playing.m_pMiniGame;
			mg->Initialize();
			ASSERT_TRUE(loaded(mg)) << name;
			playing.SetController(MiniGamePlaying::CONTROL_PUZZLES, 100);
			// The countdown's mesh plays for seconds of real time: start at the first puzzle.
			playing.m_nPhase = MiniGamePlaying::PHASE_CREATE;
			mg->SetMiniGameState(MiniGame::MGS_CreatePuzzle);
			mState->update = [&]() { playing.Update(); };
			mCoverChecked = false;
			mState->paint = [&]() { PaintCheckingCover(playing, name); };
			std::vector<int> expected;
			for (int level : {0, 50, 99})
				for (bool right : {true, false})
				{
					playing.SetGameLevel(level);
					ASSERT_TRUE(RunUntil([&]() { return playing.m_nPhase == MiniGamePlaying::PHASE_ANSWER; }, 30000))
						<< name << " level " << level << " phase " << playing.m_nPhase << " state " << mg->GetMiniGameState();
					const size_t before = mode.results.size();
					// one answer frame lays the answers out
					Frame();
					for (irr::core::position2d<int> p : answer(mg, right))
						Tap(p);
					ASSERT_TRUE(RunUntil([&]() { return mode.results.size() > before; }, 6000)) << name << " level " << level;
					expected.push_back(right ? ANSWER_RIGHT : ANSWER_WRONG);
					EXPECT_EQ(expected.back(), mode.results.back()) << name << " level " << level;
					// on to the next puzzle
					ASSERT_TRUE(RunUntil([&]() { return playing.m_nPhase == MiniGamePlaying::PHASE_CREATE
							|| playing.m_nPhase == MiniGamePlaying::PHASE_SHOW; }, 30000)) << name;
				}
			EXPECT_EQ(expected, mode.results);
			mState->update = nullptr;
			mState->paint = nullptr;
		}

		fs::path mApp, mDocs, mPreviousCwd;
		Application mApplication;
		PlayState* mState = nullptr;
		//! The covering check ran (in the last of the tutorial and the play).
		bool mCoverChecked = false;
	};

	//! Another answer than the right one of a row of n.
	int Wrong(int right, int n) { return (right + 1) % n; }
}

#endif
