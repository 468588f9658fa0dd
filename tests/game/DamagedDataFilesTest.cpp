// The game's own data files damaged one at a time, the way a bad copy or a bad disk damages
// them (cut to half, one bit in 50 flipped, random bytes, emptied, a folder in the file's
// place, a FIFO, and a few kinds of their own): the game, run headless on the demo data,
// reaches the main menu or its minigame without the file, never aborts (the test also runs
// under the sanitizers), and a damage it can tell is reported on one line naming the file.
// Each language's text tables damaged: the game plays on with empty texts through a new
// profile's first play, the menus it passes and every minigame of brain training.
#include "DemoData.h"
#include "LangReset.h"
#include "ReturningPlayer.h"
#include "UnreadableFile.h"

#include "GSManager.h"
#include "GameModeDatabase.h"
#include "GameMode/MiniGamePlaying.h"
#include "GameMode/ModeBrainTraining.h"
#include "GameMode/NMMode.h"
#include "GameState/GSGameMode.h"
#include "IGP/IGP.h"
#include "IGP/IGPNet.h"
#include "Lang.h"
#include "MediaPlayer/MusicManager.h"
#include "MiniGame/MiniGameDatabase.h"
#include "NMPlayerMgr.h"
#include "Platform/Application.h"
#include "Platform/Documents.h"
#include "Platform/InputScript.h"
#include "Platform/Shell.h"
#include "Utility/Math.h"

#include "CGameClock.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
	const bool kNullAudio = setenv("ALSOFT_DRIVERS", "null", 1) == 0;

	using Bytes = std::vector<unsigned char>;

	enum class Damage
	{
		Half,       //!< the first half kept
		Flipped,    //!< one bit flipped in every 50 bytes, at seeded places
		Random,     //!< seeded random bytes of the same length
		Empty,      //!< no bytes
		Folder,     //!< an empty folder in the file's place
		AllFF,      //!< every byte 0xFF
		SignFlip,   //!< the top bit of the 16-bit value at byte 28 (a tuning file's fast-answer limit)
		LuaSyntax,  //!< a Lua statement cut in the middle added at the end
		AllZero,    //!< every byte 0
		Unclosed,   //!< an XML file cut before its last closing tag
		Fifo,       //!< a FIFO in the file's place, which nothing ever writes to
		LuaRuntime, //!< a Lua statement that fails when it runs added at the end
		Missing,    //!< no file
		FewFrames,  //!< a sprite's frame count (header word 3) set to the case's frames
		HugeBitmap, //!< a 70-byte bitmap declaring 9000 x 9000 pixels at 32 bits, 16 bytes of them
		LoopLink,   //!< the file kept, and a link "loop" beside it back to its own folder
	};

	const char* Name(Damage d)
	{
		static const char* const names[] = {"half", "flipped", "random", "empty", "folder", "all0xFF", "signflip", "luasyntax",
			"allzero", "unclosed", "fifo",
			"luaruntime", "missing", "fewframes",
			"hugebitmap", "looplink"};
		return names[static_cast<int>(d)];
	}

	//! Where the run goes: the main menu after start-up, on into a minigame of brain
	//! training, or into the catalogue (offline, on its stored files); on into the
	//! minigame's play up to its answers, or there the music panel opened to its list.
	enum class Reach
	{
		MainMenu,
		MiniGame,
		Catalogue,
		Play,
		MusicList,
	};

	struct Case
	{
		const char* file;  //!< under data/
		Damage damage;
		Reach reach;
		bool named;        //!< the damage can always be told: a line names the file
		const char* game = "Square";  //!< the minigame played when the run reaches one
		const char* made = nullptr;   //!< the file's text, written first when the demo data has none
		int frames = 0;               //!< the frame count FewFrames leaves
	};

	std::ostream& operator<<(std::ostream& out, const Case& c)
	{
		return out << c.file << " " << Name(c.damage);
	}

	Bytes Read(const fs::path& file)
	{
		std::ifstream in(file, std::ios::binary);
		return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
	}

	void Damaged(const fs::path& file, Damage damage, int frames)
	{
		Bytes b = Read(file);
		std::mt19937 rng(static_cast<unsigned>(b.size()) * 31u + static_cast<unsigned>(damage));
		switch (damage)
		{
		case Damage::Half:
			b.resize(b.size() / 2);
			break;
		case Damage::Flipped:
			for (size_t at = 0; at < b.size(); at += 50)
			{
				const size_t i = std::min(b.size() - 1, at + rng() % 50);
				b[i] ^= static_cast<unsigned char>(1u << (rng() % 8));
			}
			break;
		case Damage::Random:
			for (unsigned char& c : b)
				c = static_cast<unsigned char>(rng());
			break;
		case Damage::Empty:
			b.clear();
			break;
		case Damage::Folder:
			fs::remove(file);
			fs::create_directory(file);
			return;
		case Damage::AllFF:
			b.assign(b.size(), 0xFF);
			break;
		case Damage::SignFlip:
			b.at(28) ^= 0x80;
			break;
		case Damage::LuaSyntax:
			for (char c : std::string("\nlocal broken = = 1\n"))
				b.push_back(static_cast<unsigned char>(c));
			break;
		case Damage::AllZero:
			b.assign(b.size(), 0);
			break;
		case Damage::Unclosed:
		{
			const size_t at = std::string(b.begin(), b.end()).rfind("</");
			b.resize(at == std::string::npos ? 0 : at);
			break;
		}
		case Damage::Fifo:
			return;
		case Damage::LuaRuntime:
			for (char c : std::string("\nlocal damaged = nil; damaged.field = 1\n"))
				b.push_back(static_cast<unsigned char>(c));
			break;
		case Damage::Missing:
			fs::remove(file);
			return;
		case Damage::FewFrames:
			for (int i = 0; i < 4; ++i)
				b.at(12 + i) = static_cast<unsigned char>(frames >> (8 * i));
			break;
		case Damage::HugeBitmap:
		{
			b.assign(70, 0);
			auto put = [&b](size_t at, unsigned v, int bytes) {
				for (int i = 0; i < bytes; ++i)
					b[at + i] = static_cast<unsigned char>(v >> (8 * i));
			};
			put(0, 'B' | 'M' << 8, 2);
			put(2, 70, 4);     // the file's size
			put(10, 54, 4);    // where its pixels start
			put(14, 40, 4);    // the size of the header's second part
			put(18, 9000, 4);  // width
			put(22, 9000, 4);  // height
			put(26, 1, 2);     // planes
			put(28, 32, 2);    // bits per pixel
			break;
		}
		case Damage::LoopLink:
			fs::create_directory_symlink(".", file.parent_path() / "loop");
			return;
		}
		std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(b.data()), (std::streamsize)b.size());
	}

	NMMode* CurrentMode()
	{
		GameState* state = GSManager::msSingleton ? GSManager::GetSingleton().m_pCurrentState : nullptr;
		return state && state->GetName() == GS_GAME_MODE ? static_cast<GSGameMode*>(state)->m_gameMode : nullptr;
	}

	//! The game on a damaged copy of the demo data, as a returning player.
	template <typename Param>
	class DamagedData : public testing::TestWithParam<Param>
	{
	protected:
		void SetUp() override
		{
			ASSERT_TRUE(kNullAudio);
			// The catalogue stays offline: it shows its stored files.
			igpnet::SetProbe([](const std::string&) { return false; });
		}

		void TearDown() override
		{
			mApp.Terminate();
			igpnet::SetProbe(nullptr);
			appPath[0] = '\0';
			ResetShellGlobals();
			ForgetStringTables();
			if (!mOldDir.empty())
				fs::current_path(mOldDir);
		}

		//! The game's folders set to the copy in dir, a returning player of that language
		//! in its Documents.
		void UseCopy(const fs::path& dir, int language = 0)
		{
			ResetShellGlobals();
			mOldDir = fs::current_path();
			fs::current_path(dir);
			ASSERT_TRUE(SetAppPath((dir.string() + "/").c_str()));
			const fs::path docs = dir / "docs";
			fs::remove_all(docs);
			std::string error;
			ASSERT_TRUE(InitDocumentPath(docs.string(), error)) << error;
			ASSERT_TRUE(WriteReturningPlayer(error, language)) << error;
		}

		//! Whether the current state is that one after at most frames more frames.
		bool RunUntil(int frames, const std::function<bool()>& reached)
		{
			for (int i = 0; i < frames && !reached(); ++i)
				mApp.Run(mApp.framesDrawn() + 1);
			return reached();
		}

		//! Brain training of that minigame, entered as the main menu enters it, up to its
		//! tutorial and a moment of it.
		bool TrainUpToTutorial(const char* minigame)
		{
			tagStateParamPool pool(GS_GAME_MODE);
			pool.nInts[0] = GameModeDatabase::GAMEMODE_BRAIN_TRAINING;
			GSManager::GetSingleton().ChangeGameState(pool);
			if (auto* training = static_cast<ModeBrainTraining*>(CurrentMode()))
				training->SetMiniGame(minigame);
			const bool reached = RunUntil(90, [] {
				NMMode* m = CurrentMode();
				return m && m->m_nState == NMMode::STATE_TUTORIAL;
			});
			mApp.Run(mApp.framesDrawn() + 10);
			return reached;
		}

		//! A tap at that point of the window (480 x 320 points) in the next frames.
		void Tap(float x, float y)
		{
			ScriptEvent down, up;
			down.ms = long(mApp.framesDrawn() + 1) * irr::CGameClock::STEP_MS;
			down.x = x;
			down.y = y;
			up = down;
			up.kind = ScriptEvent::UP;
			up.ms += 3 * irr::CGameClock::STEP_MS;
			mApp.SetInputScript({down, up});
			mApp.Run(mApp.framesDrawn() + 6);
		}

		//! From the tutorial by the title bar's start button into the play, until the
		//! minigame asks for its answer.
		bool PlayToTheAnswer()
		{
			Tap(441, 18);
			return RunUntil(400, [] {
				NMMode* m = CurrentMode();
				return m && m->m_nState == NMMode::STATE_PLAYING && m->m_pPlaying
					&& m->m_pPlaying->m_nPhase == MiniGamePlaying::PHASE_ANSWER;
			});
		}

		//! During the play the title bar's music button slides the panel in, and its
		//! library button opens the list.
		bool OpenTheMusicList()
		{
			Tap(423, 13);
			const auto at = [](int state) {
				return [state] { return MusicManager::msSingleton && MusicManager::msSingleton->m_nState == state; };
			};
			if (!RunUntil(60, at(MusicManager::MUSIC_PANEL_PLAY)))
				return false;
			Tap(34, 22);
			return RunUntil(60, at(MusicManager::MUSIC_PANEL_LIST));
		}

		Application mApp;
		fs::path mOldDir;
	};

	class DamagedDataFiles : public DamagedData<Case>
	{
	};

	//! A register of script minigames that registers none (the demo data has no register).
	const char* const kRegisterLua = "-- The script minigames of this data: none.\nregistered = 0\n";

	const Case kCases[] = {
		// start-up: the coach's mesh and one of its animations
		{"3d/characters/teacher_female/teacher_female_mesh.x", Damage::Half, Reach::MainMenu, true},
		{"3d/characters/teacher_female/teacher_female_mesh.x", Damage::Flipped, Reach::MainMenu, false},
		{"3d/characters/teacher_female/teacher_female_mesh.x", Damage::Random, Reach::MainMenu, true},
		{"3d/characters/teacher_female/teacher_female_mesh.x", Damage::Empty, Reach::MainMenu, true},
		{"3d/characters/teacher_female/teacher_female_mesh.x", Damage::Folder, Reach::MainMenu, true},
		{"3d/characters/teacher_female/teacher_female_hello.x", Damage::Half, Reach::MainMenu, true},
		{"3d/characters/teacher_female/teacher_female_hello.x", Damage::Folder, Reach::MainMenu, true},
		// the avatars' face sprites, textures and archive
		{"avatar/boy_white.bsprite", Damage::Half, Reach::MainMenu, true},
		{"avatar/boy_white.bsprite", Damage::Random, Reach::MainMenu, true},
		{"avatar/girl_white.bsprite", Damage::Flipped, Reach::MainMenu, false},
		{"avatar/girl_white.bsprite", Damage::Folder, Reach::MainMenu, true},
		{"avatar/textureslib.bar", Damage::Half, Reach::MainMenu, true},
		{"avatar/textureslib.bar", Damage::Random, Reach::MainMenu, true},
		{"avatar/textureslib.bar", Damage::Folder, Reach::MainMenu, true},
		{"avatar/morphobjects.bar", Damage::Random, Reach::MainMenu, true},
		// the start-up scripts
		{"scripts/utility.lua", Damage::LuaSyntax, Reach::MainMenu, true},
		{"scripts/utility.lua", Damage::Random, Reach::MainMenu, true},
		{"scripts/strict.lua", Damage::Folder, Reach::MainMenu, true},
		// each start-up script, and the script minigames' register, failing while it runs,
		// refused by the parser, or missing (a missing register is skipped without a word)
		{"scripts/strict.lua", Damage::LuaRuntime, Reach::MainMenu, true},
		{"scripts/strict.lua", Damage::LuaSyntax, Reach::MainMenu, true},
		{"scripts/strict.lua", Damage::Missing, Reach::MainMenu, true},
		{"scripts/utility.lua", Damage::LuaRuntime, Reach::MainMenu, true},
		{"scripts/utility.lua", Damage::Missing, Reach::MainMenu, true},
		{"scripts/keycodes.lua", Damage::LuaRuntime, Reach::MainMenu, true},
		{"scripts/keycodes.lua", Damage::LuaSyntax, Reach::MainMenu, true},
		{"scripts/keycodes.lua", Damage::Missing, Reach::MainMenu, true},
		{"minigames/register.lua", Damage::LuaRuntime, Reach::MainMenu, true, "Square", kRegisterLua},
		{"minigames/register.lua", Damage::LuaSyntax, Reach::MainMenu, true, "Square", kRegisterLua},
		{"minigames/register.lua", Damage::Missing, Reach::MainMenu, false, "Square", kRegisterLua},
		// the catalogue's files
		{"igpdata", Damage::AllFF, Reach::Catalogue, true},
		{"IGPConfig", Damage::Random, Reach::Catalogue, true},
		{"IGPConfig", Damage::Folder, Reach::Catalogue, true},
		{"strings.bar", Damage::Random, Reach::Catalogue, true},
		{"window", Damage::Half, Reach::Catalogue, true},
		{"textures", Damage::Random, Reach::Catalogue, true},
		// the menu's sprites
		{"menu/interface.bsprite", Damage::Half, Reach::MainMenu, true},
		{"menu/interface.bsprite", Damage::Folder, Reach::MainMenu, true},
		{"menu/menu_interface.bsprite", Damage::Random, Reach::MainMenu, true},
		// the minigame's tuning file, level file, sprites and stage scene
		{"minigames/square/square_cfg.bin", Damage::SignFlip, Reach::MiniGame, true},
		{"minigames/square/square_cfg.bin", Damage::AllZero, Reach::MiniGame, true},
		{"minigames/square/square_cfg.bin", Damage::Folder, Reach::MiniGame, true},
		{"minigames/square/square.bin", Damage::Half, Reach::MiniGame, false},
		{"minigames/square/square.bin", Damage::AllFF, Reach::MiniGame, true},
		// other minigames' level files: one read whole by the minigame, one XML
		{"minigames/busjourney/minigame_trainjourney.bin", Damage::AllFF, Reach::MiniGame, true, "BusJourney"},
		{"minigames/triangles/trianglelevels.xml", Damage::Unclosed, Reach::MiniGame, true, "Triangles"},
		{"minigames/square/minigame_square.bsprite", Damage::Half, Reach::MiniGame, true},
		{"minigames/square/minigame_square.bsprite", Damage::Folder, Reach::MiniGame, true},
		{"minigames/square/button_pass.bsprite", Damage::Random, Reach::MiniGame, true},
		{"3d/scene_universe/scene_universe.irr", Damage::Half, Reach::MiniGame, true},
		{"3d/scene_universe/scene_universe.irr", Damage::Folder, Reach::MiniGame, true},
		// a FIFO for a sprite, a sound, a mesh and a string table (the countdown's tick,
		// which every minigame loads; the answer sounds load when first played)
		{"menu/interface.bsprite", Damage::Fifo, Reach::MainMenu, true},
		{"snd/sfx/sfx_singlecount321.wav", Damage::Fifo, Reach::MiniGame, true},
		{"3d/characters/teacher_female/teacher_female_mesh.x", Damage::Fifo, Reach::MainMenu, true},
		{"text/gamestring_en.bin", Damage::Fifo, Reach::MiniGame, true},
		// sprites with fewer frames than their users paint: the answers' frames 24 and 25,
		// and the music list's buttons
		{"minigames/balance/minigame_balance.bsprite", Damage::FewFrames, Reach::Play, true, "Balance", nullptr, 0},
		{"2d/music_menu_botton.bsprite", Damage::FewFrames, Reach::MusicList, true, "Balance", nullptr, 1},
		// a picture of another format declaring more than it holds, in a PNG's place; a link
		// in the data folder back to the folder itself
		{"2d/logo_iphone.png", Damage::HugeBitmap, Reach::MainMenu, true},
		{"IGPConfig", Damage::LoopLink, Reach::MiniGame, false},
	};

	TEST_P(DamagedDataFiles, TheGamePlaysOnWithoutTheFileAndNamesIt)
	{
		const Case& c = GetParam();
		const fs::path dir = demodata::Write("damaged_" + std::to_string(getpid()));
		const fs::path file = dir / "data" / c.file;
		if (c.made)
			std::ofstream(file, std::ios::binary | std::ios::trunc) << c.made;
		ASSERT_TRUE(fs::is_regular_file(file)) << file;
		Damaged(file, c.damage, c.frames);
		// Opened, the FIFO would hold the game; its watcher lets it go, and tells.
		std::unique_ptr<unreadable::WatchedFifo> fifo;
		if (c.damage == Damage::Fifo)
		{
			fifo.reset(new unreadable::WatchedFifo(file));
			ASSERT_TRUE(fifo->Made());
		}
		UseCopy(dir);
		std::string error;

		testing::internal::CaptureStdout();
		testing::internal::CaptureStderr();
		bool launched = mApp.Launch(true, error), reached = false;
		if (launched)
		{
			// The logo, the start-up and the first frame.
			mApp.Run(3);
			if (c.reach == Reach::MainMenu)
			{
				GSManager::GetSingleton().ChangeGameState(tagStateParamPool(GS_MAIN_MENU));
				reached = RunUntil(30, [] { return GSManager::GetSingleton().m_pCurrentState->GetName() == GS_MAIN_MENU; });
				mApp.Run(mApp.framesDrawn() + 10);
			}
			else if (c.reach == Reach::Catalogue)
			{
				GSManager::GetSingleton().ChangeGameState(tagStateParamPool(GS_IGP));
				reached = RunUntil(40, [] { return igp && igp->GetState() == IGP_STATE_IDLE; });
				mApp.Run(mApp.framesDrawn() + 5);
			}
			else
			{
				reached = TrainUpToTutorial(c.game);
				if (reached && (c.reach == Reach::Play || c.reach == Reach::MusicList))
					reached = PlayToTheAnswer();
				if (reached && c.reach == Reach::MusicList)
					reached = OpenTheMusicList();
				if (reached)
					mApp.Run(mApp.framesDrawn() + 10);
			}
		}
		const std::string out = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
		ASSERT_TRUE(launched) << error << "\n" << out;
		EXPECT_TRUE(reached) << out;
		const std::string name = fs::path(c.file).filename().string();
		if (c.named)
			EXPECT_NE(out.find(name), std::string::npos) << "no line names " << name << ":\n" << out;
		// The short sprite is used, not refused: what it lacks is told.
		if (c.damage == Damage::FewFrames)
			EXPECT_NE(out.find(name + "\" has no frame"), std::string::npos) << out;
		EXPECT_EQ(out.find("Assertion failed"), std::string::npos) << out;
		if (fifo)
			EXPECT_EQ(0, fifo->Opened()) << "the FIFO was opened";
	}

	INSTANTIATE_TEST_SUITE_P(Cases, DamagedDataFiles, testing::ValuesIn(kCases),
		[](const testing::TestParamInfo<Case>& info) {
			std::string n = fs::path(info.param.file).filename().string() + "_" + Name(info.param.damage);
			for (char& ch : n)
				if (!std::isalnum(static_cast<unsigned char>(ch)))
					ch = '_';
			return n;
		});
}


namespace
{
	//! A minigame and the file it reads its levels (or tuning script) from.
	struct LevelFile
	{
		const char* game;
		const char* file;  //!< under data/
	};

	std::ostream& operator<<(std::ostream& out, const LevelFile& c)
	{
		return out << c.game << " " << c.file;
	}

	const LevelFile kLevelFiles[] = {
		{"Ascending", "minigames/ascending/minigame.bin"},
		{"Balance", "minigames/balance/balance.bin"},
		{"BallMaster", "minigames/ballmaster/ballmaster.bin"},
		{"BugCounter", "minigames/triangles/trianglelevels.xml"},
		{"BusJourney", "minigames/busjourney/minigame_trainjourney.bin"},
		{"CatchFly", "minigames/catchfly/catchfly_config.lua"},
		{"CrazyNinja", "minigames/crazyninja/crazyninja.bin"},
		{"CrazyShapes", "minigames/cube/cube.bin"},
		{"Cube", "minigames/cube/cube.bin"},
		{"CubeCompare", "minigames/cubecompare/cubecompare.bin"},
		{"HocusPocus", "minigames/hocuspocus/minigame.bin"},
		{"Hohiha", "minigames/hohiha/hohiha.bin"},
		{"LogicHunter", "minigames/logichunter/stress_hunter.bin"},
		{"MathLogic", "minigames/mathlogic/mathlogic_level.bin"},
		{"Ninja", "minigames/ninja/ninja.bin"},
		{"NumberHunter", "minigames/numberhunter/numberhunter.bin"},
		{"NumberOrder", "minigames/numberorder/numberorder.bin"},
		{"OpenSeason", "minigames/openseason/openseason.bin"},
		{"PushOver", "minigames/pushover/pushoverlevels.xml"},
		{"Racer", "minigames/racer/racer_config.lua"},
		{"SnowGazer", "minigames/snowgazer/snowgazer.bin"},
		{"Square", "minigames/square/square.bin"},
		{"StressBus", "minigames/busjourney/custom_avatars.xml"},
		{"StressPushOver", "minigames/pushover/pushoverlevels.xml"},
		{"Triangles", "minigames/triangles/trianglelevels.xml"},
	};

	class RefusedLevelFiles : public DamagedData<std::tuple<LevelFile, Damage>>
	{
	};

	// A minigame whose levels are refused has nothing to ask: its first training shows the
	// tutorial as every first training does, and from the title bar's start button its play
	// ends after the countdown without a puzzle, scoring nothing, the file named.
	TEST_P(RefusedLevelFiles, TheTrainingEndsScoringNothingAndNamesTheFile)
	{
		const LevelFile& c = std::get<0>(GetParam());
		const fs::path dir = demodata::Write("refused_" + std::to_string(getpid()));
		const fs::path file = dir / "data" / c.file;
		ASSERT_TRUE(fs::is_regular_file(file)) << file;
		Damaged(file, std::get<1>(GetParam()), 0);
		UseCopy(dir);
		std::string error;

		testing::internal::CaptureStdout();
		testing::internal::CaptureStderr();
		const bool launched = mApp.Launch(true, error);
		bool tutorial = false, puzzle = false, over = false;
		int answers = 0;
		if (launched)
		{
			mApp.Run(3);
			tutorial = TrainUpToTutorial(c.game);
			if (tutorial)
				Tap(441, 18);
			// The countdown and the play's end; a puzzle every few frames for the play's
			// 90 seconds otherwise.
			over = RunUntil(400, [&] {
				NMMode* m = CurrentMode();
				if (!m)
					return false;
				puzzle = puzzle || (m->m_pPlaying && m->m_pPlaying->m_nPhase >= MiniGamePlaying::PHASE_SHOW
						&& m->m_pPlaying->m_nPhase <= MiniGamePlaying::PHASE_CHECK);
				answers = m->m_evaluations.GetCorrectCnt() + m->m_evaluations.GetWrongCnt();
				return m->m_nState == ModeBrainTraining::ST_EXERCISE_COMPLETE;
			});
		}
		const std::string out = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
		ASSERT_TRUE(launched) << error << "\n" << out;
		EXPECT_TRUE(tutorial) << out;
		EXPECT_TRUE(over) << out;
		EXPECT_FALSE(puzzle);
		EXPECT_EQ(0, answers);
		size_t lines = 0;
		for (size_t at = out.find(c.file); at != std::string::npos; at = out.find(c.file, at + 1))
			++lines;
		EXPECT_GE(lines, 1u) << out;
		EXPECT_EQ(out.find("Assertion failed"), std::string::npos) << out;
	}

	INSTANTIATE_TEST_SUITE_P(Minigames, RefusedLevelFiles,
		testing::Combine(testing::ValuesIn(kLevelFiles), testing::Values(Damage::AllFF)),
		[](const testing::TestParamInfo<std::tuple<LevelFile, Damage>>& info) {
			return std::string(std::get<0>(info.param).game) + "_" + Name(std::get<1>(info.param));
		});
}

namespace
{
	//! A text table cut by its last byte, or with its last text's length running one byte
	//! past the end of the file.
	void DamageTable(const fs::path& file, bool cut)
	{
		Bytes b = Read(file);
		ASSERT_GT(b.size(), 6u) << file;
		if (cut)
			b.pop_back();
		else
		{
			const int count = int(b[0] | b[1] << 8 | b[2] << 16 | b[3] << 24);
			size_t pos = 4;
			for (int i = 0; i + 1 < count; ++i)
			{
				ASSERT_LE(pos + 2, b.size()) << file;
				pos += 2 + size_t(b[pos] | b[pos + 1] << 8);
			}
			ASSERT_LE(pos + 2, b.size()) << file;
			const size_t length = b.size() - pos - 2 + 1;
			b[pos] = static_cast<unsigned char>(length);
			b[pos + 1] = static_cast<unsigned char>(length >> 8);
		}
		std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(b.data()), (std::streamsize)b.size());
	}

	//! The first play's script: its first tap in the main menu, and how long after the
	//! menu shows it comes on whole tables.
	const long kFirstMenuTapMs = 9500;
	const long kMenuShownToFirstTapMs = 1280;

	class DamagedTextTables : public DamagedData<int>
	{
	protected:
		//! Back in the main menu the way a training leaves for it, after a few of its frames.
		bool BackToMainMenu()
		{
			auto inMenu = [] { return GSManager::GetSingleton().m_pCurrentState->GetName() == GS_MAIN_MENU; };
			if (!inMenu())
				GSManager::GetSingleton().ChangeGameState(tagStateParamPool(GS_MAIN_MENU));
			const bool reached = RunUntil(30, inMenu);
			mApp.Run(mApp.framesDrawn() + 5);
			return reached;
		}
	};

	// The language's three tables, damaged one way or the other (each table kind is cut in
	// some languages and overrun in the others); the game plays on with their texts empty.
	TEST_P(DamagedTextTables, TheGamePlaysOnWithEmptyTextsThroughFirstPlayMenusAndEveryMinigame)
	{
		const int language = GetParam();
		const fs::path dir = demodata::Write("damaged_texts_" + std::to_string(getpid()));
		std::vector<std::string> names;
		for (int content = 0; content < LangMgr::k_TextContentNum; ++content)
		{
			char path[64];
			LangMgr::GetStringResPath(LangMgr::TextContent(content), language, path, sizeof(path));
			DamageTable(dir / path, (language + content) % 2 == 0);
			names.push_back(fs::path(path).filename().string());
		}
		UseCopy(dir, language);

		// From the poster into the options, a new profile made, its first play through five
		// games, the result, the rank, the unlocked games and the coach choice, back to the
		// main menu.
		std::ifstream in(fs::path(cortex_test::kPoDir).parent_path() / "tests/scripts/first_play_replay.input");
		const std::string script((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
		std::vector<ScriptEvent> events;
		std::string error;
		ASSERT_TRUE(ParseInputScript(script, events, error)) << error;

		testing::internal::CaptureStdout();
		testing::internal::CaptureStderr();
		Math::Seed(3);
		const bool launched = mApp.Launch(true, error);
		bool menu = false;
		std::vector<std::string> untrained;
		if (launched)
		{
			mApp.Run(3);
			// The poster's coach talks and asks in texts the damaged tables lack, so it wants
			// fewer taps: its part of the script plays only until the main menu shows, and the
			// rest counts its times from there as it does on whole tables.
			std::vector<ScriptEvent> poster, rest;
			for (const ScriptEvent& e : events)
				(e.ms < kFirstMenuTapMs ? poster : rest).push_back(e);
			mApp.SetInputScript(poster);
			if (RunUntil(600, [] { return GSManager::GetSingleton().m_pCurrentState->GetName() == GS_MAIN_MENU; }))
			{
				const long shift = long(mApp.framesDrawn()) * irr::CGameClock::STEP_MS + kMenuShownToFirstTapMs - kFirstMenuTapMs;
				for (ScriptEvent& e : rest)
					e.ms += shift;
				mApp.SetInputScript(rest);
				mApp.Run(mApp.framesDrawn() + 4100);
				// The new profile in the second slot has played its first play.
				NMPlayerMgr& players = NMPlayerMgr::GetSingleton();
				menu = GSManager::GetSingleton().m_pCurrentState->GetName() == GS_MAIN_MENU && players.m_nCurPlayerIdx == 1
					&& players.GetCurPlayer()->GetPlayerRecord().GetGameModePlayedCnt(GameModeDatabase::GAMEMODE_FIRST_PLAY) > 0;
			}
			// Every training entered from the main menu, as a player enters the next one.
			for (const tagMiniGameInfo& game : k_MiniGameInfo)
				if (!BackToMainMenu() || !TrainUpToTutorial(game.name))
					untrained.push_back(game.name);
		}
		const std::string out = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
		ASSERT_TRUE(launched) << error << "\n" << out;
		EXPECT_TRUE(menu) << "the new profile's first play did not end in the main menu";
		EXPECT_TRUE(untrained.empty()) << "no tutorial: " << testing::PrintToString(untrained);
		for (const std::string& name : names)
			EXPECT_NE(out.find("String table data/text/" + name + ": "), std::string::npos) << "no line names " << name << ":\n" << out;
		EXPECT_EQ(out.find("Assertion failed"), std::string::npos) << out;
	}

	INSTANTIATE_TEST_SUITE_P(Languages, DamagedTextTables, testing::Range(0, int(LangMgr::k_LangNum)),
		[](const testing::TestParamInfo<int>& info) {
			return std::string(LangMgr::k_LangCodes + info.param * 2, 2);
		});
}
