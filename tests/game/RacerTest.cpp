// Racer: the tuning script and its difficulty table, the race to its end and the place,
// the field's limits, the place typed on the pad, and the demo's prompt bar.
#include "DemoData.h"
#include "GameScripts.h"
#include "MiniGameGLFixture.h"
#include "MiniGameStageFixture.h"

#include "COpenGLESFunctions.h"

#include "Lang.h"
#include "MiniGame/MiniGameRacer.h"
#include "MiniGame/NumberPad2D.h"
#include "Platform/Shell.h"
#include "Utility/Math.h"

#include <lua.hpp>

#include <memory>
#include <set>

namespace
{
	//! Every global of the script; tests replace some.
	std::string Script(const std::string& extra = "")
	{
		return "k_NORMAL_SPEED = 1.0\nk_HIGH_SPEED = 2.8\nk_ENEMY_SPEED = 1.8\nk_ACCELERATION = 1.5\n"
			"k_REDUCE_ACCELERATION = 2.0\nk_START_POSITION = 800\nk_FORWARD_TIME_MIN = 300\nk_FORWARD_TIME_MAX = 400\n"
			"k_CAR_BODY = 60\nk_HEAD_CAR_REDUCE_RATE = 50\nraceTimeMin = 2.0\nraceTimeMax = 4.0\nintervalMin = 6\n"
			"intervalMax = 3\nrandCarNumMin1 = 60\nrandCarNumMin2 = 40\nrandCarNumMin3 = 30\nrandCarNumMin4 = 20\n"
			"randCarNumMax1 = 20\nrandCarNumMax2 = 30\nrandCarNumMax3 = 40\nrandCarNumMax4 = 40\nspeedMin = 3.0\n"
			"speedMax = 4.0\nk_CHANGE_TIME_MIN_1 = 500\nk_CHANGE_TIME_MAX_1 = 900\nk_CHANGE_TIME_MIN_100 = 300\n"
			"k_CHANGE_TIME_MAX_100 = 600\nk_CAR_RANDOM_OFFSET_MIN = 160.0\nk_CAR_RANDOM_OFFSET_MAX = 120.0\n" + extra;
	}

	class RacerTest : public MiniGameGLFixture
	{
	protected:
		void SetUp() override
		{
			MiniGameGLFixture::SetUp();
			mScripts = std::make_unique<GameScripts>(*mRoot);
			Math::Seed(3);
			gRealTimeInterval = 33;
		}

		void TearDown() override
		{
			mGame.reset();
			mScripts.reset();
			MiniGameGLFixture::TearDown();
		}

		void Start(const std::string* script)
		{
			if (script)
				WriteText("data/minigames/racer/racer_config.lua", *script);
			WriteCalculatorSprite(40, 40);
			Mount();
			mGame = std::make_unique<MiniGameRacer>();
			mGame->Initialize();
		}

		void NewPuzzle(int level) { MiniGameFixture::NewPuzzle(*mGame, level); }

		//! Runs the race to its end, 33 ms a frame; the frames it took (-1: no end).
		int Race()
		{
			mGame->SetMiniGameState(MiniGame::MGS_ShowPuzzle);
			for (int frame = 1; frame < 20000; ++frame)
			{
				GameHelper::m_stateLapse += 33;
				if (mGame->UpdateOnShowPuzzle() == 1)
					return frame;
			}
			return -1;
		}

		int RoadCars() const
		{
			int n = 0;
			for (const MiniGameRacer::Car& c : mGame->m_roadCars)
				n += c.mLane != -99;
			return n;
		}

		std::unique_ptr<MiniGameRacer> mGame;
		std::unique_ptr<GameScripts> mScripts;
	};
}

TEST_F(RacerTest, TheScriptGivesTheTableAndMissingGlobalsReadAsZero)
{
	const std::string script = "raceTimeMin = 10\nraceTimeMax = 20\nspeedMin = 2\nspeedMax = 4\nk_HIGH_SPEED = 3\n"
		"k_ACCELERATION = 1\nk_REDUCE_ACCELERATION = 1\nintervalMin = 'many'\n";
	Start(&script);
	lua_State* L = mRoot->m_pLuaState;
	const int top = lua_gettop(L);
	EXPECT_DOUBLE_EQ(0.0, MiniGameRacer::LoadDouble("k_NOT_THERE"));
	EXPECT_EQ(0, MiniGameRacer::LoadInteger("intervalMin"));
	EXPECT_EQ(top, lua_gettop(L));
	EXPECT_TRUE(mGame->m_bConfigOk);
	EXPECT_FLOAT_EQ(0.0f, MiniGameRacer::s_tuning.normalSpeed);
	EXPECT_FLOAT_EQ(0.0f, MiniGameRacer::s_tuning.enemySpeed);
	EXPECT_FLOAT_EQ(3.0f, MiniGameRacer::s_tuning.highSpeed);
	// level 99 is t = 0.99, not the level-100 values
	EXPECT_FLOAT_EQ(10.0f, mGame->m_table[0].raceTime);
	EXPECT_FLOAT_EQ(10.0f + 0.99f * 10.0f, mGame->m_table[99].raceTime);
	EXPECT_FLOAT_EQ(2.0f + 0.5f * 2.0f, mGame->m_table[50].speedFactor);
	EXPECT_EQ(0, mGame->m_table[99].groupGap);
}

TEST_F(RacerTest, AMissingOrStuckScriptEndsEveryStateAtOnce)
{
	// no script, one without acceleration or braking, one that does not run
	for (const char* script : {(const char*)nullptr, "k_HIGH_SPEED = 2\n", "this is not lua"})
	{
		std::filesystem::remove(mDir / "data/minigames/racer/racer_config.lua");
		if (script)
			WriteText("data/minigames/racer/racer_config.lua", script);
		mGame = std::make_unique<MiniGameRacer>();
		mGame->Initialize();
		EXPECT_FALSE(mGame->m_bConfigOk);
		ExpectEveryStateEndsAtOnce(*mGame);
		mDevice->getFileSystem()->removeFileArchive(0u);
		Mount();
	}
}

TEST_F(RacerTest, ARaceEndsWithThePlaceAndNoCarAheadIsFirst)
{
	// road cars slower than the cruise: the red car is never passed
	const std::string slow = Script("k_ENEMY_SPEED = 0.3\n");
	Start(&slow);
	NewPuzzle(0);
	EXPECT_GT(RoadCars(), 0);
	EXPECT_GT(Race(), 0);
	EXPECT_EQ(1, mGame->m_rank);
	EXPECT_EQ(1, mGame->m_pPad->GetCheckingNumber());
	// a normal field: the place counts the cars ahead
	for (int level : {0, 50, 99})
	{
		mGame = std::make_unique<MiniGameRacer>();
		mGame->Initialize();
		NewPuzzle(level);
		ASSERT_GT(Race(), 0) << level;
		int ahead = 0;
		for (const MiniGameRacer::Car& c : mGame->m_roadCars)
			ahead += c.mPosition > mGame->m_player.mPosition;
		EXPECT_EQ(ahead + 1, mGame->m_rank) << level;
		EXPECT_LE(mGame->m_rank, 99);
	}
}

TEST_F(RacerTest, TheFieldHoldsAtMost98CarsAndSlowFactorsStillMove)
{
	// groups of one car only, no gap, and a speed factor of 0.5
	const std::string script = Script("randCarNumMin1 = 100\nrandCarNumMax1 = 100\nspeedMin = 0.5\nspeedMax = 0.5\n"
		"k_CHANGE_TIME_MIN_1 = 0\nk_CHANGE_TIME_MAX_1 = 0\nk_CHANGE_TIME_MIN_100 = 0\nk_CHANGE_TIME_MAX_100 = 0\nraceTimeMin = 30\nraceTimeMax = 30\n");
	Start(&script);
	NewPuzzle(0);
	EXPECT_EQ(98, RoadCars());
	ASSERT_GT(Race(), 0);
	EXPECT_GT(mGame->m_player.mPosition, 0.0f);
	// every change time passed at once: the index stays on the last one
	EXPECT_EQ(MiniGameRacer::CHANGE_TIMES - 1, mGame->m_nextChange);
}

TEST_F(RacerTest, ThePlaceIsTypedOnThePad)
{
	const std::string script = Script();
	Start(&script);
	for (bool right : {true, false})
	{
		NewPuzzle(20);
		ASSERT_GT(Race(), 0);
		mGame->SetMiniGameState(MiniGame::MGS_Answer);
		GameHelper::m_stateLapse = 300;
		EXPECT_EQ(0, mGame->UpdateOnAnswer());
		const int rank = mGame->m_rank;
		const int typed = right ? rank : (rank + 1) % 10;
		auto tap = [&](int key) {
			const irr::core::rect<int>& r = mGame->m_pPad->GetNumRect(key);
			Touch().m_cursorX = r.getCenter().X;
			Touch().m_cursorY = r.getCenter().Y;
			Touch().PressButton(0);
			mInput->Update();
			mGame->UpdateOnAnswer();
			Touch().ReleaseButton(0);
			mInput->Update();
			return mGame->UpdateOnAnswer();
		};
		int result = 0;
		if (typed >= 10)
			tap(typed / 10);
		result = tap(typed % 10);
		EXPECT_EQ(1, result);
		EXPECT_EQ(right ? ANSWER_RIGHT : ANSWER_WRONG, mGame->m_nAnswerResult) << rank;
		mInput->Update();
	}
}

namespace
{
	//! Racer on the stage, where the design space is drawn turned onto the surface.
	class RacerStageTest : public MiniGameStageFixture
	{
	protected:
		void SetUp() override
		{
			MiniGameStageFixture::SetUp();
			mScripts = std::make_unique<GameScripts>(*mRoot);
		}

		void TearDown() override
		{
			mFactory->DestroyMiniGame(mGame);
			mGame = nullptr;
			mScripts.reset();
			MiniGameStageFixture::TearDown();
		}

		std::unique_ptr<GameScripts> mScripts;
	};
}

TEST_F(RacerStageTest, EachGridCarShowsItsOwnColourBeforeTheRace)
{
	// Frame k of the car sprite is a 12 x 12 square of colour k.
	const unsigned int colours[6] = {0xFFFFFFFFu, 0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFF00u, 0xFFFF00FFu};
	ASpriteWriter writer(128, 16);
	SpriteImage image(128, 16);
	for (int k = 0; k < 6; ++k)
	{
		writer.AddFrame({{writer.AddModule(k * 16, 0, 12, 12), -6, -6, 0}}, -6, -6, 6, 6);
		image.FillRect(k * 16, 0, 16, 16, colours[k]);
	}
	WriteFile("data/minigames/racer/car.bsprite", writer.Build());
	std::string error;
	ASSERT_TRUE(image.WritePng((mDir / "data/minigames/racer/car.png").string(), error)) << error;
	WriteText("data/minigames/racer/racer_config.lua", Script());
	WriteSprite("data/2d/calculator.bsprite", "data/2d/calculator.png", 12, 40, 40);
	Mount();
	MiniGameRacer* g = Create<MiniGameRacer>("Racer");
	ASSERT_NE(nullptr, g);
	ASSERT_TRUE(g->m_bCarsOk);
	// level 99 mixes the five colours of the field
	g->SetCurrentLevel(99);
	ASSERT_TRUE(RunState(MiniGame::MGS_CreatePuzzle));
	g->SetMiniGameState(MiniGame::MGS_ShowPuzzle);
	GameHelper::m_stateLapse = 300;
	ASSERT_EQ(0, g->UpdateOnShowPuzzle());
	ASSERT_EQ(0, g->m_phase);
	ASSERT_EQ(14, g->m_usedNodes);
	std::set<int> shown;
	for (int i = 0; i < 14; ++i)
		shown.insert(g->m_carFrames[i]);
	ASSERT_GT(shown.size(), 1u) << "the seed gives one colour to the whole grid";
	EXPECT_GE(*shown.begin(), 1);
	EXPECT_LE(*shown.rbegin(), 5);

	irr::video::IVideoDriver* driver = mDevice->getVideoDriver();
	// The phone's turn, which the race window's cut-out counts on.
	driver->setOrientation3D(irr::video::EOO_QUARTER_TURN);
	for (int pass = 0; pass < 2; ++pass)
	{
		driver->beginScene(true, true, irr::video::SColor(0xFF000000));
		g->RenderOnShowPuzzle();
		if (pass == 0)
			driver->endScene();
	}
	// The surface holds the design space turned: design (x, y) is surface (y * 2 / 3, (x - 67) * 2 / 3).
	for (int i = 0; i < 14; ++i)
	{
		const MiniGameRacer::Car& c = g->m_gridCars[i];
		const int x = (c.mLane - 3) * 65 + SCREEN_WIDTH / 2;
		const int y = (int)(SCREEN_HEIGHT / 2 - c.mPosition) + 60;
		if (y >= 478)
			continue;  // the last row stands at the screen's edge
		unsigned char p[4] = {0, 0, 0, 0};
		irr::video::GL.glReadPixels(y * 2 / 3, (x - 67) * 2 / 3, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
		const unsigned int want = colours[g->m_carFrames[i]];
		EXPECT_EQ((want >> 16) & 0xFF, p[0]) << "grid car " << i;
		EXPECT_EQ((want >> 8) & 0xFF, p[1]) << "grid car " << i;
		EXPECT_EQ(want & 0xFF, p[2]) << "grid car " << i;
	}
	driver->endScene();
}

// The demo's car icon and ordinals as the prompt bar paints them on the real driver: the
// place (1st to 14th) and the question mark stand left of the icon, whole on the screen
// (design x 67 is its left edge).
TEST_F(RacerStageTest, TheDemoOrdinalsStandClearOfTheCarIcon)
{
	const std::filesystem::path demo = std::filesystem::path(CORTEX_TEST_TMP) / "racer_demo" / "data";
	ASSERT_TRUE(demodata::CopyTo(demo));
	for (const char* f : {"2d/car.bsprite", "2d/car.png", "2d/font_01.bsprite", "2d/font_01.png",
			 "minigames/racer/car.bsprite", "minigames/racer/car.png"})
	{
		std::filesystem::create_directories((mDir / "data" / f).parent_path());
		std::filesystem::copy_file(demo / f, mDir / "data" / f, std::filesystem::copy_options::overwrite_existing);
	}
	WriteText("data/minigames/racer/racer_config.lua", Script());
	WriteSprite("data/2d/calculator.bsprite", "data/2d/calculator.png", 12, 40, 40);
	Mount();
	MiniGameRacer* g = Create<MiniGameRacer>("Racer");
	ASSERT_NE(nullptr, g);
	irr::video::IVideoDriver* driver = mDevice->getVideoDriver();
	driver->setOrientation3D(irr::video::EOO_QUARTER_TURN);
	struct Case
	{
		MiniGame::MiniGameState state;
		int rank;
	};
	const Case cases[] = {{MiniGame::MGS_CheckAnswer, 1}, {MiniGame::MGS_CheckAnswer, 9}, {MiniGame::MGS_CheckAnswer, 10},
		{MiniGame::MGS_CheckAnswer, 14}, {MiniGame::MGS_Answer, 1}};
	// Each language has its own block of ordinals: the Spanish and Italian first place
	// carries a raised o, the Japanese one the place sign, both wider than the German point.
	int germanFirst = 0;
	for (int lang : {LangMgr::LANG_EN, LangMgr::LANG_FR, LangMgr::LANG_DE, LangMgr::LANG_SP, LangMgr::LANG_IT,
			 LangMgr::LANG_JP})
	for (const Case& c : cases)
	{
		LangMgr::s_idLang = lang;
		g->m_curState = c.state;
		g->m_rank = c.rank;
		driver->beginScene(true, true, irr::video::SColor(0xFF000000));
		g->DrawPromptBar();
		// the white of the ordinal and the blue body of the icon (frame 1) along the bar
		int textLeft = 1 << 20, textRight = -1, iconLeft = 1 << 20;
		for (int y = 80; y <= 120; ++y)
			for (int x = 67; x <= 220; ++x)
			{
				unsigned char p[4] = {0, 0, 0, 0};
				irr::video::GL.glReadPixels(y * 2 / 3, (x - 67) * 2 / 3, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
				if (p[0] > 230 && p[1] > 230 && p[2] > 230)
				{
					textLeft = std::min(textLeft, x);
					textRight = std::max(textRight, x);
				}
				else if (p[2] > 200 && p[0] < 60)
					iconLeft = std::min(iconLeft, x);
			}
		driver->endScene();
		ASSERT_GE(textRight, 0) << "rank " << c.rank << ": no ordinal drawn";
		ASSERT_LT(iconLeft, 1 << 20) << "no car icon drawn";
		EXPECT_LT(textRight, iconLeft) << "rank " << c.rank << ": the ordinal runs into the car icon";
		EXPECT_GT(textLeft, 69) << "rank " << c.rank << ": the ordinal is cut by the screen's left edge";
		if (c.state != MiniGame::MGS_CheckAnswer || c.rank != 1)
			continue;
		if (lang == LangMgr::LANG_DE)
			germanFirst = textRight - textLeft;
		else if (lang != LangMgr::LANG_EN && lang != LangMgr::LANG_FR)
			EXPECT_GT(textRight - textLeft, germanFirst) << "language " << lang << ": the first place shows no mark";
	}
	LangMgr::s_idLang = -1;
}
