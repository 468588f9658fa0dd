// The poster on the demo data as the game runs it: the story typed out letter by letter on
// an injected clock, the next story after its pause, a touch that skips to the title
// screen, and the way out 600 ms after the title screen's tap.
#include "DemoData.h"
#include "LangReset.h"

#include "Common/InputManager.h"
#include "Common/Mouse.h"
#include "GSManager.h"
#include "GameModeDatabase.h"
#include "GameState/GSPoster.h"
#include "Lang.h"
#include "NMGame.h"
#include "Platform/Application.h"
#include "Platform/GLView.h"
#include "Platform/Documents.h"
#include "Platform/Shell.h"
#include "Root.h"
#include "Utility/UniqueTimer.h"

#include "COpenGLESFunctions.h"
#include "irrlicht.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
	const bool kNullAudio = setenv("ALSOFT_DRIVERS", "null", 1) == 0;

	//! The demo data folder, written once per test process by the generator.
	const fs::path& DemoData()
	{
		static const fs::path dir = demodata::Write("poster_demo");
		return dir;
	}

	class PosterRun : public testing::Test
	{
	protected:
		void SetUp() override
		{
			ASSERT_TRUE(kNullAudio);
			const fs::path dir = DemoData();
			ResetShellGlobals();
			mOldDir = fs::current_path();
			fs::current_path(dir);
			ASSERT_TRUE(SetAppPath((dir.string() + "/").c_str()));
			const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
			const fs::path docs = fs::path(CORTEX_TEST_TMP) / (std::string("poster_docs_") + info->name());
			fs::remove_all(docs);
			std::string error;
			ASSERT_TRUE(InitDocumentPath(docs.string(), error)) << error;
			ASSERT_TRUE(mApp.Launch(true, error)) << error;
			mApp.view().drawView();
			mApp.view().drawView();
			Root::GetSingleton().m_pDevice->getTimer()->stop();
			LangMgr::SetLangId(LangMgr::LANG_EN);
			ASSERT_TRUE(LangMgr::LoadLanguageStrings());
			UniqueTimer::SetFixedRealTime(mNow);
			GSManager::GetSingleton().ChangeGameState(tagStateParamPool(GS_POSTER));
			mPoster = dynamic_cast<GSPoster*>(GSManager::GetSingleton().m_pCurrentState);
			ASSERT_NE(nullptr, mPoster);
		}

		void TearDown() override
		{
			UniqueTimer::ClearFixedRealTime();
			mApp.Terminate();
			appPath[0] = '\0';
			ResetShellGlobals();
			ForgetStringTables();
			if (!mOldDir.empty())
				fs::current_path(mOldDir);
		}

		Mouse& Pointer() { return *static_cast<Mouse*>(InputManager::GetSingleton().GetInputDevice("MOUSE_0")); }

		//! The poster's update with the real time moved on by ms (frames of 33 ms).
		void Step(unsigned ms)
		{
			mNow += ms;
			UniqueTimer::SetFixedRealTime(mNow);
			gRealTimeInterval = 33;
			InputManager::GetSingleton().Update();
			mPoster->Update();
		}

		void Tap()
		{
			Pointer().m_cursorX = 400;
			Pointer().m_cursorY = 200;
			Pointer().PressButton(0);
			Step(33);
			Pointer().ReleaseButton(0);
			Step(33);
		}

		Application mApp;
		fs::path mOldDir;
		GSPoster* mPoster = nullptr;
		unsigned mNow = 50000;
	};
}

TEST_F(PosterRun, ALetterOnceMoreThan100MsPassedBreakMarksFreeTheNextTextAfterMoreThan1000Ms)
{
	ASSERT_EQ(GSPoster::STEP_TEXT_1, mPoster->m_step);
	ASSERT_GT(mPoster->m_lineCount, 1) << "the demo story has several lines";
	ASSERT_LE(mPoster->m_lineCount, GSPoster::MAX_LINES);
	// One line of our own with a break mark in it.
	mPoster->m_textCopy = L"A|BC";
	mPoster->m_lineCount = 1;
	mPoster->m_lineStart[0] = 0;
	mPoster->m_lineEnd[0] = 4;
	Step(0);  // the clock starts
	Step(100);
	EXPECT_EQ(L"", mPoster->ShownLine(0)) << "100 ms is not more";
	Step(1);
	EXPECT_EQ(L"A|", mPoster->ShownLine(0)) << "the mark comes with the letter before it";
	Step(101);
	EXPECT_EQ(L"A|B", mPoster->ShownLine(0));
	Step(101);
	EXPECT_EQ(L"A|BC", mPoster->ShownLine(0));
	Step(101);
	EXPECT_EQ(1, mPoster->m_curLine) << "the line is done";
	Step(1000);
	EXPECT_EQ(GSPoster::STEP_TEXT_1, mPoster->m_step) << "1000 ms is not more";
	Step(1);
	EXPECT_EQ(GSPoster::STEP_TEXT_2, mPoster->m_step);
	EXPECT_EQ(0, mPoster->m_curLine);
	EXPECT_GT(mPoster->m_lineCount, 0);
}

TEST_F(PosterRun, ATouchInATextSkipsToTheTitleAndTheFirstPlayStarts600MsAfterTheTitlesTap)
{
	Step(0);
	Step(300);
	Tap();
	ASSERT_EQ(GSPoster::STEP_TITLE, mPoster->m_step);
	EXPECT_EQ(0, mPoster->m_tapped) << "the skipping touch is not the title's";
	Step(33);
	Tap();
	ASSERT_EQ(1, mPoster->m_tapped);
	// 33 ms passed since the tap (the release frame): the way out after more than 600.
	GSManager& states = GSManager::GetSingleton();
	int frames = 1;
	while (states.m_pCurrentState == mPoster && frames < 40)
	{
		Step(33);
		++frames;
	}
	EXPECT_EQ(19, frames);
	EXPECT_EQ(GS_GAME_MODE, states.m_stateParamPool.state);
	EXPECT_EQ(GameModeDatabase::GAMEMODE_FIRST_PLAY, states.m_stateParamPool.nInts[0]);
}

namespace
{
	//! What the poster paints, read back from the surface.
	std::vector<unsigned char> PaintedPoster(GSPoster& poster)
	{
		irr::video::IVideoDriver* driver = Root::GetSingleton().m_pDriver;
		driver->beginScene(true, true, irr::video::SColor(255, 0, 0, 0));
		poster.Paint();
		std::vector<unsigned char> pixels((size_t)GLView::kSurfaceWidth * GLView::kSurfaceHeight * 4);
		irr::video::GL.glReadPixels(0, 0, GLView::kSurfaceWidth, GLView::kSurfaceHeight, GL_RGBA, GL_UNSIGNED_BYTE,
				pixels.data());
		driver->endScene();
		return pixels;
	}
}

TEST_F(PosterRun, TheTitleScreenShowsTheChosenLanguagesTitlePicture)
{
	// The title screen in each language, read back, and again with each language's title
	// picture put in the title's place: the screen is the same with its own language's
	// picture alone.
	for (int lang = 0; lang < LangMgr::k_LangNum; ++lang)
	{
		const std::string code(LangMgr::k_LangCodes + lang * 2, 2);
		LangMgr::SetLangId(LangMgr::MULTILANG(lang));
		ASSERT_TRUE(LangMgr::LoadLanguageStrings()) << code;
		GSManager::GetSingleton().ChangeGameState(tagStateParamPool(GS_POSTER));
		mPoster = dynamic_cast<GSPoster*>(GSManager::GetSingleton().m_pCurrentState);
		ASSERT_NE(nullptr, mPoster) << code;
		ASSERT_EQ(GSPoster::STEP_TEXT_1, mPoster->m_step) << code << ": a new poster";
		Step(0);
		Step(300);
		Tap();
		ASSERT_EQ(GSPoster::STEP_TITLE, mPoster->m_step) << code;
		const std::vector<unsigned char> shown = PaintedPoster(*mPoster);
		for (int other = 0; other < LangMgr::k_LangNum; ++other)
		{
			const std::string picture = "data/2d/title_" + std::string(LangMgr::k_LangCodes + other * 2, 2);
			ASSERT_TRUE(mPoster->m_title.Load((picture + ".bsprite").c_str(), (picture + ".png").c_str())) << picture;
			mPoster->m_title.GetRenderFX().SetScale(1.5f, 1.5f);
			const bool same = PaintedPoster(*mPoster) == shown;
			EXPECT_EQ(other == lang, same) << "the title screen in " << code << " against " << picture << ".png";
		}
	}
}
