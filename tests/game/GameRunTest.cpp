// The whole game run headless in this process: the view, the engine device, Root and the
// game object on a small data folder, driven frame by frame as the timer would.
#include "3D/AvatarManager.h"
#include "LangReset.h"
#include "3D/CoachManager.h"
#include "AvatarFiles.h"
#include "Common/InputManager.h"
#include "Common/LuaHelper.h"
#include "Game/CTavnet.h"
#include "Game/CTavnetobject.h"
#include "Common/Mouse.h"
#include "GameMenu/MenuCheat.h"
#include "GSManager.h"
#include "GameState/GSDebug.h"
#include "MiniGame/MiniGameDatabase.h"
#include "NMGame.h"
#include "NMPlayerMgr.h"
#include "Platform/Accelerometer.h"
#include "Platform/Application.h"
#include "Platform/Documents.h"
#include "Platform/Shell.h"
#include "Root.h"
#include "SfxEngine/SoundPlayer.h"
#include "ZipWriter.h"

#include "irrlicht.h"
#include "lua_tinker/lua_tinker.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
	// Runs during static initialisation, before main and so before a test can open an audio
	// device. OpenAL Soft reads this variable to choose its backend, and "null" lets the sound
	// code run on a machine without a sound card. The 1 replaces a value set outside; setenv
	// returns 0 on success, which SetUp asserts through this constant.
	const bool kNullAudio = setenv("ALSOFT_DRIVERS", "null", 1) == 0;

	// A pixel without its alpha, so pictures are compared by colour alone.
	struct Rgb
	{
		int r, g, b;
		bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
	};

	// Lets a failed picture comparison print the two colours as numbers; googletest finds this
	// overload through the argument's type.
	std::ostream& operator<<(std::ostream& out, const Rgb& c)
	{
		return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
	}

	// Gives each test its own data folder and its own launched Application. SetUp stops after the
	// launch, before the game's start-up, so a test can still change the data folder until it
	// calls Start.
	class GameRun : public testing::Test
	{
	protected:
		void SetUp() override
		{
			ASSERT_TRUE(kNullAudio);
			const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
			// Parameterised tests have a name with a slash in it, such as "Test/Empty", so they
			// get a nested folder; create_directories below makes both levels.
			mDir = fs::path(CORTEX_TEST_TMP) / (std::string("gamerun_") + info->name());
			// Leftovers would change the results: saved player data in "docs" would mean the
			// player is no longer new, and an old data/update folder would run the register more
			// than once.
			fs::remove_all(mDir);
			fs::create_directories(mDir / "data" / "scripts");
			fs::create_directories(mDir / "data" / "minigames");
			Write("data/scripts/strict.lua", "strict_ran = true\n");
			Write("data/scripts/utility.lua", "utility_ran = true\n");
			Write("data/scripts/keycodes.lua", "keycodes_ran = true\n");
			// The script counts its own runs in a Lua global, 1 after the first and 2 after the
			// second, so tests can tell how often the register was executed.
			Write("data/minigames/register.lua", "runs = (runs or 0) + 1\nRegisterScriptMiniGame('FolderGame', 1, '', 0, 1)\n");
			CopyAvatarFiles(mDir / "data");

			// These globals and statics outlive a test because all tests share one process. The
			// language test, for instance, relies on s_nDebugLang starting at 0.
			ResetShellGlobals();
			NMGame::s_bFpsDebug = false;
			NMGame::s_nDebugLang = 0;
			ASSERT_TRUE(SetAppPath(mDir.c_str()));
			std::string error;
			ASSERT_TRUE(InitDocumentPath((mDir / "docs").string(), error)) << error;
			ASSERT_TRUE(mApp.Launch(true, error)) << error;
		}

		// googletest calls this even when SetUp or the test body failed, so the process-wide state
		// is put back for the next test in either case. The application is shut down first, while
		// its path and globals are still in place.
		void TearDown() override
		{
			mApp.Terminate();
			appPath[0] = '\0';
			ResetShellGlobals();
			ForgetStringTables();
		}

		// Creates missing parent folders and replaces a file that is already there. Binary mode
		// matters for the avatar archives, whose bytes must reach the disk unchanged.
		void Write(const std::string& relative, const std::string& bytes) const
		{
			fs::create_directories((mDir / relative).parent_path());
			std::ofstream out(mDir / relative, std::ios::binary);
			out << bytes;
		}

		void Frame() { mApp.view().drawView(); }

		//! Logo, then start-up.
		void Start()
		{
			// The first call takes s_nGameStep to 1 and the second, which does the whole start-up,
			// takes it to 2. Root's managers and the Lua state are looked up by the tests after
			// this point.
			Frame();
			Frame();
			ASSERT_EQ(s_nGameStep, 2);
		}

		NMGame& Game() { return *Root::GetSingleton().m_pGame; }
		lua_State* L() { return Root::GetSingleton().m_pLuaState; }

		std::vector<unsigned char> Picture()
		{
			std::vector<unsigned char> rgba;
			// A failed read is reported but does not stop here; ExpectPicture checks the size of
			// the result before it indexes into it.
			EXPECT_TRUE(mApp.view().glView().ReadPresented(rgba));
			return rgba;
		}

		static Rgb At(const std::vector<unsigned char>& rgba, int x, int y)
		{
			// Rows lie one after another with four bytes a pixel: x = 40, y = 0 starts at byte
			// 160. The cast makes the multiplication run in size_t.
			const unsigned char* p = &rgba[(size_t(y) * GLView::kWindowWidth + x) * 4];
			return Rgb{p[0], p[1], p[2]};
		}

		//! Every sampled pixel of the window has that colour.
		void ExpectPicture(Rgb want)
		{
			const std::vector<unsigned char> rgba = Picture();
			ASSERT_EQ(rgba.size(), size_t(GLView::kWindowWidth) * GLView::kWindowHeight * 4);
			for (int y = 0; y < GLView::kWindowHeight; y += 40)
				for (int x = 0; x < GLView::kWindowWidth; x += 40)
					ASSERT_EQ(At(rgba, x, y), want) << "at " << x << "," << y;
		}

		// Asks the engine's file system, not the disk, so files inside mounted archives count as
		// well.
		bool CanOpen(const char* path)
		{
			irr::io::IReadFile* file = Root::GetSingleton().m_pDevice->getFileSystem()->createAndOpenFile(path);
			if (!file)
				return false;
			// Irrlicht hands over a reference from its create functions, and the caller must drop
			// it or the file stays open.
			file->drop();
			return true;
		}

		int LuaInt(const char* name) { return lua_tinker::get<int>(L(), name); }

		fs::path mDir;
		Application mApp;
	};

	TEST_F(GameRun, FirstFrameDrawsTheLogoSecondStartsUpLaterFramesClearToTheGameColour)
	{
		// The layout drew the logo before any frame: white over the whole screen.
		ExpectPicture(Rgb{255, 255, 255});
		Frame();
		EXPECT_EQ(s_nGameStep, 1);
		ExpectPicture(Rgb{255, 255, 255});
		// The interval is a float widened to double, so the expected value is widened the same
		// way; a plain 0.033 would not compare equal.
		EXPECT_EQ(mApp.view().animationInterval(), double(0.033f));

		Frame();
		EXPECT_EQ(s_nGameStep, 2);
		EXPECT_EQ(gTimeDelta, 5);
		ExpectPicture(Rgb{0, 0, 0});
		EXPECT_EQ(mApp.view().animationInterval(), double(0.033f));
		EXPECT_TRUE(mApp.view().isTimerPending());

		// With no state painting over it, a game frame shows the scene's clear colour.
		GSManager& gs = GSManager::GetSingleton();
		// The pointer must be cleared along with the delete, or the next frame would update and
		// paint a destroyed state. Several tests below use the same step to run frames without a
		// state.
		delete gs.m_pCurrentState;
		gs.m_pCurrentState = nullptr;
		Frame();
		ExpectPicture(Rgb{100, 101, 140});
		EXPECT_GE(gRealTimeInterval, 2);
		EXPECT_LE(gRealTimeInterval, 199);
		// The wait until the next frame depends on how long this one took on the machine, so the
		// test checks a range instead of one value.
		const double next = mApp.view().animationInterval();
		EXPECT_TRUE(next == double(0.003f) || (next > 0.003 && next <= 0.101)) << next;
	}

	TEST_F(GameRun, StartUpCreatesTheManagersInOrder)
	{
		Start();
		// The comparison covers length and order, so adding, dropping or moving a start-up step
		// means changing this list too. StartUpScripts stands after LuaState and MiniGameDatabase,
		// both of which a script that registers a minigame needs.
		const std::vector<std::string> order = {
			"SoundPlayer", "MaterialRenderers", "ExampleEventReceiver", "BinaryPackageManager", "FontManager",
			"ASpriteManager", "InputManager", "KEYBOARD_0", "MOUSE_0", "Graphics", "Log", "LuaState", "NMPlayerMgr",
			"MiniGameDatabase", "GameModeDatabase", "MiniGameListBase", "LuaHelper", "StartUpScripts", "PhysicsEngine",
			"NMStageManager", "TEXT_NODE_LAYER_00", "TEXT_NODE_LAYER_01", "PageTB", "MiniGameFactory", "UnlockSystem", "AvatarManager", "LoadGlobal", "CoachManager", "GSManager",
			"StringTables", "Volumes", "GS_LANGUAGE_SELECTION", "MusicManager", "MenuCheat",
		};
		EXPECT_EQ(Game().m_startUpOrder, order);

		ASSERT_NE(GSManager::GetSingleton().m_pCurrentState, nullptr);
		EXPECT_EQ(GSManager::GetSingleton().m_pCurrentState->GetName(), GS_LANGUAGE_SELECTION);
		EXPECT_NE(Game().m_pMenuCheat, nullptr);
		EXPECT_EQ(Root::GetSingleton().m_pDevice->getEventReceiver(), (irr::IEventReceiver*)Game().m_pEventReceiver);
		irr::scene::ISceneManager* smgr = Root::GetSingleton().m_pDevice->getSceneManager();
		for (int i = 0; i < 2; ++i)
		{
			irr::scene::ISceneNode* layer = Game().m_pTextLayer[i];
			ASSERT_NE(layer, nullptr);
			EXPECT_STREQ(layer->getName(), i ? "TEXT_NODE_LAYER_01" : "TEXT_NODE_LAYER_00");
			EXPECT_EQ(layer->getPosition(), irr::core::vector3df(0, 0, 330));
			EXPECT_EQ(layer->getParent(), smgr->getRootSceneNode());
			// The scene root holds one reference to its child, so a count of 2 means one further
			// holder keeps the layer alive.
			EXPECT_EQ(layer->getReferenceCount(), 2);
		}

		// The scripts ran, the register once (no update folder), and it registered its minigame.
		EXPECT_TRUE(lua_tinker::get<bool>(L(), "strict_ran"));
		EXPECT_TRUE(lua_tinker::get<bool>(L(), "utility_ran"));
		EXPECT_TRUE(lua_tinker::get<bool>(L(), "keycodes_ran"));
		EXPECT_EQ(LuaInt("runs"), 1);
		EXPECT_GE(MiniGameDatabase::GetSingleton().GetMiniGameIdx("FolderGame"), 0);

		// The scripts' globals.
		EXPECT_EQ(LuaInt("SCREEN_WIDTH"), 854);
		EXPECT_EQ(LuaInt("SCREEN_HEIGHT"), 480);
		EXPECT_EQ(LuaInt("TICK_PER_FRAME"), 33);
		// The nil checks are made in Lua, where a missing global is a plain value, and the results
		// come back as two booleans. The os table itself has to remain: indexing a nil os would
		// raise an error before "restricted" is set.
		lua_tinker::dostring(L(),
			"globals_ok = G_KEYBOARD ~= nil and G_MOUSE ~= nil and G_GFX ~= nil and G_TIMER ~= nil\n"
			"restricted = io == nil and dofile == nil and loadfile == nil and os.execute == nil and os.remove == nil\n");
		EXPECT_TRUE(lua_tinker::get<bool>(L(), "globals_ok"));
		EXPECT_TRUE(lua_tinker::get<bool>(L(), "restricted"));

		// A new player's coach is coach 0, the only one enabled.
		CoachManager& coach = CoachManager::GetSingleton();
		// The player is new because SetUp emptied the folder that holds the documents path.
		EXPECT_EQ(coach.m_nDefaultCoachID, 0);
		EXPECT_TRUE(coach.GetCoachEnable(0));
		EXPECT_FALSE(coach.GetCoachEnable(1));
		EXPECT_FALSE(coach.GetCoachEnable(2));
		EXPECT_FALSE(coach.GetCoachEnable(3));
	}

	TEST_F(GameRun, UpdateArchivesMountAndTheRegisterRunsAgain)
	{
		Start();
		ASSERT_EQ(LuaInt("runs"), 1);

		// The archives are written after Start, so start-up has not seen them and the count of 1
		// is the baseline. One entry has a new name and the other shares its name with a file in
		// the data folder, which tests adding and replacing separately.
		ZipWriter zip;
		zip.Add("data/scripts/fromzip.lua", "fromzip = true\n");
		zip.Add("data/scripts/strict.lua", "strict_from_zip = true\n");
		fs::create_directories(mDir / "data" / "update");
		ASSERT_TRUE(zip.Write((mDir / "data/update/extra.zip").string()));
		ZipWriter upper;
		upper.Add("data/scripts/upper.lua", "upper = true\n");
		ASSERT_TRUE(upper.Write((mDir / "data/update/EXTRA2.ZIP").string()));
		Write("data/update/readme.txt", "notes\n");
		Write("data/update/noext", "nothing\n");

		Game().DetectUpdate();
		EXPECT_TRUE(CanOpen("data/scripts/fromzip.lua"));
		// The extension is compared as written: an upper-case ZIP is no archive.
		EXPECT_FALSE(CanOpen("data/scripts/upper.lua"));
		// Every entry whose name holds a '.' runs the register: extra.zip, EXTRA2.ZIP,
		// readme.txt and the folder's parent entry ".."; "noext" does not.
		EXPECT_EQ(LuaInt("runs"), 1 + 4);

		// An update replaces the data folder's file of the same name.
		lua_tinker::dostring(L(), "strict_ran = nil");
		// Which copy ran shows in the global it sets: the folder's file would set strict_ran, the
		// archive's sets strict_from_zip.
		LuaHelper::GetSingleton().ExecuteScript("data/scripts/strict.lua");
		EXPECT_TRUE(lua_tinker::get<bool>(L(), "strict_from_zip"));
	}

	TEST_F(GameRun, UpdateFolderIsTheApplicationsNotTheWorkingDirectorys)
	{
		Start();
		// A folder "data/update" beside the working directory is not the application's.
		const fs::path elsewhere = mDir / "elsewhere";
		fs::create_directories(elsewhere / "data" / "update");
		ZipWriter stray;
		stray.Add("data/scripts/stray.lua", "stray = true\n");
		ASSERT_TRUE(stray.Write((elsewhere / "data/update/stray.zip").string()));
		const fs::path previous = fs::current_path();
		// The working directory belongs to the whole process, so it is switched just for the call
		// and restored before the checks. A relative "data/update" would resolve to the stray
		// folder during that time.
		fs::current_path(elsewhere);
		Game().DetectUpdate();
		fs::current_path(previous);

		// Still 1: the application's own data folder has no update folder here, so not even a
		// parent entry ".." is there to run the register.
		EXPECT_EQ(LuaInt("runs"), 1);
		EXPECT_FALSE(CanOpen("data/scripts/stray.lua"));
	}

	TEST_F(GameRun, ReorientationFlipsOnlyPastTheThreshold)
	{
		Start();
		GSManager& gs = GSManager::GetSingleton();
		delete gs.m_pCurrentState;
		gs.m_pCurrentState = nullptr;
		irr::video::IVideoDriver* driver = Root::GetSingleton().m_pDriver;
		ASSERT_TRUE(g_bIphone);
		ASSERT_EQ(driver->getOrientation3D(), irr::video::EOO_QUARTER_TURN);

		// With the option off the accelerometer is never consulted.
		NMPlayerMgr::GetSingleton().m_bReorientation = false;
		// This reading lies far past the threshold, so it would flip the screen if the option were
		// ignored.
		Accelerometer::getSharedInstance()->didAccelerate(-1.0, 0, 0);
		Frame();
		EXPECT_TRUE(g_bIphone);

		NMPlayerMgr::GetSingleton().m_bReorientation = true;
		struct Step
		{
			double x;
			bool sideAfter;
		};
		// The steps build on each other. Exactly -0.5 changes nothing, -0.51 flips to the other
		// side, and 0.5 is not enough to return, while 0.51 is. Between the two limits the current
		// side stays, so a device held near level does not flip back and forth.
		const Step steps[] = {{-0.5, true}, {-0.51, false}, {0.5, false}, {-1.0, false}, {0.51, true}, {0.0, true}};
		for (const Step& s : steps)
		{
			Accelerometer::getSharedInstance()->didAccelerate(s.x, 0, 0);
			Frame();
			EXPECT_EQ(g_bIphone, s.sideAfter) << "x = " << s.x;
			// The global, the status bar, the driver and the GL view must agree on the side after
			// the same frame; if one lagged behind, picture and touches would be turned
			// differently.
			EXPECT_EQ(mApp.view().statusBarOrientation(), s.sideAfter ? 4 : 3);
			EXPECT_EQ(driver->getOrientation3D(),
				s.sideAfter ? irr::video::EOO_QUARTER_TURN : irr::video::EOO_THREE_QUARTER_TURN);
			EXPECT_EQ(mApp.view().glView().GetLandscapeSide(),
				s.sideAfter ? LandscapeSide::HomeLeft : LandscapeSide::HomeRight);
			// The request flag is already cleared when the frame ends, so the flip was carried out
			// within it.
			EXPECT_FALSE(g_changeOrientation);
		}
	}

	TEST_F(GameRun, TouchesThroughTheViewReachTheMouseInDesignSpace)
	{
		Start();
		const Mouse* mouse = static_cast<Mouse*>(InputManager::GetSingleton().GetInputDevice("MOUSE_0"));
		struct Case
		{
			LandscapeSide side;
			float wx, wy;  // window point
			int x, y;      // design space
		};
		// The scale is 1.5 and the 480 points across become 720, centred in a design width of 854,
		// which leaves a margin of 67. So 240, 160 gives 360 + 67 = 427 and 240, while 479, 319
		// gives 785.5 and 478.5, cut to 785 and 478.
		const Case cases[] = {
			{LandscapeSide::HomeLeft, 0, 0, 67, 0},
			{LandscapeSide::HomeLeft, 240, 160, 427, 240},
			{LandscapeSide::HomeRight, 0, 0, 67, 0},
			{LandscapeSide::HomeRight, 479, 319, 785, 478},
		};
		for (const Case& c : cases)
		{
			const bool left = c.side == LandscapeSide::HomeLeft;
			// No accelerometer reading sets the side here, so the global, the status bar and the
			// driver are set by hand and have to match the side given to WindowToView.
			g_bIphone = left;
			mApp.view().setStatusBarOrientation(left ? 4 : 3);
			Root::GetSingleton().m_pDriver->setOrientation3D(
				left ? irr::video::EOO_QUARTER_TURN : irr::video::EOO_THREE_QUARTER_TURN);
			float vx = 0, vy = 0;
			Application::WindowToView(c.side, c.wx, c.wy, vx, vy);
			// No frame runs before the checks: the cursor moves as soon as the view passes the
			// touch on.
			mApp.view().touchesBegan({ViewTouch{0, vx, vy, vx, vy, 1}});
			EXPECT_EQ(mouse->GetCursorX(), c.x) << c.wx << "," << c.wy;
			EXPECT_EQ(mouse->GetCursorY(), c.y) << c.wx << "," << c.wy;
			// Ends the touch so that the next case starts with a fresh press.
			mApp.view().touchesEnded({ViewTouch{3, vx, vy, vx, vy, 1}});
		}

		// A cancelled touch posts nothing: position and button stay.
		mApp.view().touchesBegan({ViewTouch{0, 100, 100, 100, 100, 1}});
		const int x = mouse->GetCursorX(), y = mouse->GetCursorY();
		mApp.view().touchesCancelled({ViewTouch{4, 10, 10, 10, 10, 1}});
		// The button state is read from the snapshot taken by Update, so the press becomes visible
		// here. That the button is still down shows the cancel did not act as a release, and its
		// different point, 10, 10, would have shown up as a move.
		InputManager::GetSingleton().Update();
		EXPECT_EQ(mouse->GetCursorX(), x);
		EXPECT_EQ(mouse->GetCursorY(), y);
		EXPECT_TRUE(mouse->IsButtonDown(0));

		// Of two fingers in one event the last one counts.
		mApp.view().touchesMoved({ViewTouch{1, 0, 0, 0, 0, 1}, ViewTouch{1, 160, 240, 160, 240, 1}});
		// The second finger is at the centre of the 320 by 480 view, which is the centre of the
		// design space; the first one, at a corner, would have given another position.
		EXPECT_EQ(mouse->GetCursorX(), 427);
		EXPECT_EQ(mouse->GetCursorY(), 240);
	}

	TEST_F(GameRun, ResignAndBecomeActivePauseOnlyOnceStarted)
	{
		// Before the start-up the timer keeps running.
		mApp.applicationWillResignActive();
		// The game step is still 0 here, so resigning must not stop the frames that have yet to do
		// the start-up.
		EXPECT_TRUE(mApp.view().isTimerPending());
		mApp.applicationDidBecomeActive();
		EXPECT_FALSE(g_isInterrupted);

		Start();
		SoundPlayer* sound = Game().GetSoundPlayer();
		mApp.applicationWillResignActive();
		EXPECT_FALSE(mApp.view().isTimerPending());
		EXPECT_TRUE(sound->IsPaused());
		EXPECT_TRUE(Game().m_bInterrupted);
		mApp.applicationDidBecomeActive();
		EXPECT_TRUE(mApp.view().isTimerPending());
		EXPECT_FALSE(sound->IsPaused());
		EXPECT_FALSE(Game().m_bInterrupted);
		// Here the interval is set as a double, so it equals the plain literal, unlike the widened
		// float after the first frames.
		EXPECT_EQ(mApp.view().animationInterval(), 0.005);
	}

	TEST_F(GameRun, ControlLCyclesTheLanguageOneStepAPress)
	{
		Start();
		GSManager& gs = GSManager::GetSingleton();
		delete gs.m_pCurrentState;
		gs.m_pCurrentState = nullptr;
		// The control key stays down through the whole loop; its release further down is what
		// makes the last press of L count for nothing.
		mApp.view().keyEvent(17, true);
		// A press selects the value of s_nDebugLang and then advances it. From 0, seven presses
		// select 0 to 5 and wrap to 0, leaving the counter at 1, which the final check relies on.
		const int want[] = {0, 1, 2, 3, 4, 5, 0};
		for (int lang : want)
		{
			// Press and release both arrive before the frame, and the frame must still see one
			// press.
			mApp.view().keyEvent(76, true);
			mApp.view().keyEvent(76, false);
			Frame();
			EXPECT_EQ(NMPlayerMgr::GetSingleton().m_nLanguage, lang);
			// Holding the key selects nothing more.
			Frame();
			EXPECT_EQ(NMPlayerMgr::GetSingleton().m_nLanguage, lang);
		}
		// Without the control key, L does nothing.
		mApp.view().keyEvent(17, false);
		mApp.view().keyEvent(76, true);
		mApp.view().keyEvent(76, false);
		Frame();
		EXPECT_EQ(NMPlayerMgr::GetSingleton().m_nLanguage, 0);
		EXPECT_EQ(NMGame::s_nDebugLang, 1);
	}

	TEST_F(GameRun, OverlayKeepsTheTimeDeltaWithinItsRange)
	{
		Start();
		GSManager& gs = GSManager::GetSingleton();
		delete gs.m_pCurrentState;
		gs.m_pCurrentState = nullptr;
		// Ctrl+F turns the overlay on.
		mApp.view().keyEvent(17, true);
		mApp.view().keyEvent(70, true);
		mApp.view().keyEvent(70, false);
		Frame();
		// Control is released so that the keys below are not taken as control shortcuts.
		mApp.view().keyEvent(17, false);
		ASSERT_TRUE(NMGame::s_bFpsDebug);
		EXPECT_EQ(gTimeDelta, 5);

		mApp.view().keyEvent(16, true);
		// Runs a frame per press, so that repeated presses are handled one by one instead of
		// merging into one.
		auto press = [&](unsigned char key) {
			mApp.view().keyEvent(key, true);
			mApp.view().keyEvent(key, false);
			Frame();
		};
		for (int i = 0; i < 4; ++i)
			press(189);
		// The delta was 5, so four presses bring it to the lower end, 1. From 199 the first press
		// of the other key reaches 200, and the second leaves it there.
		EXPECT_EQ(gTimeDelta, 1);
		gTimeDelta = 199;
		press(187);
		EXPECT_EQ(gTimeDelta, 200);
		press(187);
		EXPECT_EQ(gTimeDelta, 200);

		// The cheat menu's command 0 turns it off again.
		Game().m_pMenuCheat->m_bShow = 1;
		Mouse* mouse = static_cast<Mouse*>(InputManager::GetSingleton().GetInputDevice("MOUSE_0"));
		// The cursor fields are set directly in design space, which skips the view's touch
		// mapping.
		mouse->m_cursorX = 300;
		mouse->m_cursorY = 100;
		mouse->PressButton(0);
		mouse->ReleaseButton(0);
		// The menu updates before the devices take their snapshot: it sees the release
		// in the frame after.
		Frame();
		EXPECT_TRUE(NMGame::s_bFpsDebug);
		Frame();
		EXPECT_FALSE(NMGame::s_bFpsDebug);
	}

	TEST_F(GameRun, DebugStateShowsFontSamplesAndStepsThroughTheFonts)
	{
		Start();
		// The index is static and keeps its value between tests, so it is set here to make the
		// sequence below predictable.
		GSDebug::fontTypeIdx = 0;
		GSManager::GetSingleton().ChangeGameState(tagStateParamPool(GS_DEBUG));
		Frame();
		// The visible area is filled black.
		ExpectPicture(Rgb{0, 0, 0});

		// Seven presses walk through the indices 1 to 6 and wrap to 0, so there are seven font
		// types.
		const int want[] = {1, 2, 3, 4, 5, 6, 0};
		for (int idx : want)
		{
			mApp.view().keyEvent(40, true);
			mApp.view().keyEvent(40, false);
			Frame();
			EXPECT_EQ(GSDebug::fontTypeIdx, idx);
		}
	}

	TEST_F(GameRun, OnlineClientFramesLeaveTheGameAlone)
	{
		Start();
		GSManager& gs = GSManager::GetSingleton();
		delete gs.m_pCurrentState;
		gs.m_pCurrentState = nullptr;
		Frame();
		// Taken before the online client starts. The four frames that follow belong to the client
		// and must leave this count alone; the fifth, after the client is gone, raises it by one.
		const int frames = gFrameElapsed;
		gpTavnet->startRun();
		Frame();  // creates the host
		EXPECT_TRUE(gpTavnet->hasTavnet());
		Frame();  // its first frame puts up the login screen
		ASSERT_NE(gpTavnet->GetHost()->GetCurState(), nullptr);
		EXPECT_FALSE(gpTavnet->isTerminal());
		// Emptying the state stack is what ends the host. Finishing and removal take a frame each,
		// so the checks after the two frames differ.
		gpTavnet->GetHost()->PopTavnetState(true);  // the login screen's back key
		Frame();  // no screen on its stack: it finishes
		EXPECT_TRUE(gpTavnet->isTerminal());
		Frame();  // the host has finished: removed
		EXPECT_FALSE(gpTavnet->isRunning());
		EXPECT_FALSE(gpTavnet->hasTavnet());
		EXPECT_EQ(gFrameElapsed, frames);
		Frame();
		EXPECT_EQ(gFrameElapsed, frames + 1);
	}

	//! A damaged or missing avatar archive, made from the intact one our writer made.
	struct ArchiveDamage
	{
		// Serves as the test's name suffix too, where googletest accepts letters, digits and
		// underscores, and it becomes part of the test's folder name.
		const char* name;
		// Edits the archive's bytes in place, or sets remove to have no file written at all. As a
		// plain function pointer it takes lambdas without captures.
		void (*apply)(std::string& bytes, bool& remove);
	};

	// Prints a failing case by its name instead of as raw bytes.
	std::ostream& operator<<(std::ostream& out, const ArchiveDamage& d)
	{
		return out << d.name;
	}

	class GameRunDamagedAvatars : public GameRun, public testing::WithParamInterface<ArchiveDamage>
	{
	};

	TEST_P(GameRunDamagedAvatars, TheArchiveIsRefusedByNameAndTheGamePlaysOnWithoutAvatars)
	{
		// SetUp has copied the intact archive, and start-up, which loads it, has not run yet, so
		// the damage must be done before Start.
		const fs::path archive = mDir / "data" / "avatar" / "morphobjects.bar";
		std::string bytes;
		{
			// The inner scope closes the stream before the file is removed and rewritten.
			std::ifstream in(archive, std::ios::binary);
			bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
		}
		// Makes sure there is a real archive to damage; with an empty one the cases would say
		// little.
		ASSERT_GT(bytes.size(), 1000u);
		bool remove = false;
		GetParam().apply(bytes, remove);
		fs::remove(archive);
		if (!remove)
			Write("data/avatar/morphobjects.bar", bytes);

		// Captures just the start-up, since the refusal is reported while the managers are being
		// created.
		testing::internal::CaptureStderr();
		Start();
		const std::string said = testing::internal::GetCapturedStderr();
		EXPECT_NE(said.find("Refused avatar archive data/avatar/morphobjects.bar"), std::string::npos) << said;

		AvatarManager& avatars = AvatarManager::GetSingleton();
		EXPECT_FALSE(avatars.HasAvatarClips());
		for (CActorContestant* actor : avatars.m_profileActors)
		{
			ASSERT_NE(actor, nullptr);
			// The actors themselves exist and can be called; what is absent is their loaded morph
			// data.
			EXPECT_EQ(actor->m_morph->m_loaded, 0);
		}
		// Everything the pages and minigames ask of the avatars still answers.
		avatars.SetAvatarEnable(true);
		// These calls have no results to check: the test is that each returns with no clips
		// loaded, including releasing and reloading the actors.
		avatars.SetAvatarAnim(3, true);
		avatars.SetAvatarNextAnim(4, false);
		avatars.Update();
		avatars.RenderAll();
		avatars.RenderCurrent();
		avatars.RenderFace();
		avatars.ReleaseUnusedProfileActors();
		avatars.ReloadProfileActors();
		avatars.ReloadCustomActors();
		avatars.SetCustomAvatarAnim(2, true, 0);
		avatars.RenderCustomAvatar(0);
		avatars.RenderCustomAvatarFace(1, true);
		avatars.ReleaseCustomActors();

		const int frames = gFrameElapsed;
		for (int i = 0; i < 30; ++i)
			Frame();
		EXPECT_EQ(gFrameElapsed, frames + 30);
		ASSERT_NE(GSManager::GetSingleton().m_pCurrentState, nullptr);
		EXPECT_EQ(GSManager::GetSingleton().m_pCurrentState->GetName(), GS_LANGUAGE_SELECTION);
	}

	INSTANTIATE_TEST_SUITE_P(Forms, GameRunDamagedAvatars,
			testing::Values(
					ArchiveDamage{ "Empty", [](std::string& b, bool&) { b.clear(); } },
					ArchiveDamage{ "CutInHalf", [](std::string& b, bool&) { b.resize(b.size() / 2); } },
					// One bit of the first animation's leading word, which must be zero.
					ArchiveDamage{ "BitFlipped",
							[](std::string& b, bool&) {
								// The first two bytes are a little-endian count: 0x0A and 0x01
								// give 10 + 256 = 266. The casts keep a byte above 0x7F from being
								// sign-extended.
								const unsigned count = (unsigned char)b[0] | (unsigned char)b[1] << 8;
								std::uint32_t offset;
								// Copied bytewise because the entry need not be aligned for a
								// 32-bit read.
								std::memcpy(&offset, &b[2 + 4], 4);
								// Offsets count from the end of the table, which is 2 bytes of
								// count plus 4 per entry. With a count of 10 and an offset of 100,
								// the byte changed is 100 + 2 + 40 = 142. The XOR turns a zero
								// byte into 0x10 and leaves the file's size as it was.
								b[offset + 2 + 4 * count] ^= 0x10;
							} },
					ArchiveDamage{ "AllFF", [](std::string& b, bool&) { b.assign(b.size(), '\xFF'); } },
					ArchiveDamage{ "Missing", [](std::string&, bool& remove) { remove = true; } }),
			[](const testing::TestParamInfo<ArchiveDamage>& info) { return std::string(info.param.name); });
}
