// The whole game on the demo data, headless on the real OpenGL ES driver, with a returning
// player, for tests of what the game modes draw: a mode is entered as the main menu enters
// it, put into the state under test, and the window's picture is read back.
#ifndef CORTEX_TESTS_GAME_MODESCREENSFIXTURE_H
#define CORTEX_TESTS_GAME_MODESCREENSFIXTURE_H

#include "DemoData.h"
#include "ReturningPlayer.h"

#include "3D/CoachManager.h"
#include "Common/InputManager.h"
#include "Common/Mouse.h"
#include "GSManager.h"
#include "GameModeDatabase.h"
#include "GameMode/NMMode.h"
#include "GameMenu/PageLoading.h"
#include "GameMenu/UILayout.h"
#include "GameState/GSGameMode.h"
#include "Lang.h"
#include "MiniGame/MiniGameDatabase.h"
#include "MiniGameListBase.h"
#include "NMPlayerMgr.h"
#include "Platform/Application.h"
#include "Platform/Documents.h"
#include "Platform/GLView.h"
#include "Platform/Shell.h"
#include "Root.h"
#include "Utility/UniqueTimer.h"

#include "irrlicht.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace modescreens
{
	inline const bool kNullAudio = setenv("ALSOFT_DRIVERS", "null", 1) == 0;

	struct Rgb
	{
		int r, g, b;
		bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
		bool operator!=(const Rgb& o) const { return !(*this == o); }
	};

	inline std::ostream& operator<<(std::ostream& out, const Rgb& c)
	{
		return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
	}

	//! The window's pixel that shows the design-space point (x, y): the screen's 720 middle
	//! columns of 854 and its 480 rows, at two thirds.
	inline Rgb At(const std::vector<unsigned char>& rgba, int x, int y)
	{
		const int wx = (x - 67) * 2 / 3, wy = y * 2 / 3;
		if (wx < 0 || wy < 0 || wx >= GLView::kWindowWidth || wy >= GLView::kWindowHeight
				|| rgba.size() < size_t(GLView::kWindowWidth) * GLView::kWindowHeight * 4)
			return Rgb{-1, -1, -1};
		const unsigned char* p = &rgba[(size_t(wy) * GLView::kWindowWidth + wx) * 4];
		return Rgb{p[0], p[1], p[2]};
	}

	//! Window pixels of the design rectangle that pass the test.
	inline int CountIn(const std::vector<unsigned char>& rgba, int left, int top, int right, int bottom,
			const std::function<bool(const Rgb&)>& test)
	{
		int n = 0;
		for (int y = top; y < bottom; y += 3)
			for (int x = left; x < right; x += 3)
				if (test(At(rgba, x, y)))
					++n;
		return n;
	}

	//! The design-space box of the pixels that pass the test inside the rectangle;
	//! {-1, ...} when none does.
	struct Box
	{
		int left, top, right, bottom;
	};
	inline Box BoxOf(const std::vector<unsigned char>& rgba, int left, int top, int right, int bottom,
			const std::function<bool(const Rgb&)>& test)
	{
		Box b{-1, -1, -1, -1};
		// Every window pixel of the rectangle once: design steps of 1.5.
		for (int wy = top * 2 / 3; wy < bottom * 2 / 3; ++wy)
			for (int wx = (left - 67) * 2 / 3; wx < (right - 67) * 2 / 3; ++wx)
			{
				const int x = (wx * 3 + 1) / 2 + 67, y = (wy * 3 + 1) / 2;
				if (!test(At(rgba, x, y)))
					continue;
				if (b.left < 0 || x < b.left)
					b.left = x;
				if (b.top < 0 || y < b.top)
					b.top = y;
				b.right = std::max(b.right, x);
				b.bottom = std::max(b.bottom, y);
			}
		return b;
	}

	inline bool White(const Rgb& c) { return c.r > 200 && c.g > 200 && c.b > 200; }

	//! The demo data, written once for the test program.
	inline const std::filesystem::path& DemoApp()
	{
		static const std::filesystem::path dir = demodata::Write("mode_screens_demo");
		return dir;
	}
}

class ModeScreens : public testing::Test
{
protected:
	using Rgb = modescreens::Rgb;
	using Box = modescreens::Box;

	void SetUp() override
	{
		namespace fs = std::filesystem;
		ASSERT_TRUE(modescreens::kNullAudio);
		// What earlier tests of the program may have left in the game's statics.
		NMMode::s_lockLvl = -1;
		NMMode::s_resultCheatCode = 0;
		NMMode::s_InARowLelvel = 0;
		PageLoading::s_loadStep = 0;
		UILayout::mpUIPagePath = nullptr;
		const fs::path app = modescreens::DemoApp();
		ResetShellGlobals();
		mOldDir = fs::current_path();
		fs::current_path(app);
		ASSERT_TRUE(SetAppPath((app.string() + "/").c_str()));
		const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
		mDocs = fs::path(CORTEX_TEST_TMP) / (std::string("modescreens_") + info->name());
		fs::remove_all(mDocs);
		std::string error;
		ASSERT_TRUE(InitDocumentPath(mDocs.string(), error)) << error;
		WriteReturningPlayer();
		ASSERT_TRUE(mApp.Launch(true, error)) << error;
		// The engine's time is one for the process: a test before may have stopped it.
		irr::ITimer* timer = Root::GetSingleton().m_pDevice->getTimer();
		while (timer->isStopped())
			timer->start();
		// The menu background's lines move with the real time: the same place in every run.
		UniqueTimer::SetFixedRealTime(1000);
		// The logo, the start-up, the first frame.
		mApp.Run(3);
		LangMgr::SetLangId(LangMgr::LANG_EN);
		ASSERT_TRUE(LangMgr::LoadLanguageStrings());
	}

	void TearDown() override
	{
		mApp.Terminate();
		UniqueTimer::ClearFixedRealTime();
		// The string tables stay loaded otherwise; later tests run without them.
		if (LangMgr::s_idLang >= 0)
			LangMgr::SetLangId(LangMgr::MULTILANG(LangMgr::s_idLang));
		LangMgr::s_idLang = -1;
		appPath[0] = '\0';
		ResetShellGlobals();
		if (!mOldDir.empty())
			std::filesystem::current_path(mOldDir);
	}

	//! A player who has played before, profile 0 the last one, as a returning player's
	//! files stand in the Documents folder; a test's own fixture may change them before the
	//! game starts.
	virtual void WriteReturningPlayer()
	{
		std::string error;
		ASSERT_TRUE(::WriteReturningPlayer(error)) << error;
	}

	//! Enters game mode m as the main menu does; the new mode.
	NMMode* Enter(int m)
	{
		tagStateParamPool pool(GS_GAME_MODE);
		pool.nInts[0] = m;
		GSManager::GetSingleton().ChangeGameState(pool);
		return Mode();
	}

	//! Enters game mode m as Enter does, then runs until the change's fade is over; the new
	//! mode.
	NMMode* EnterSettled(int m)
	{
		NMMode* mode = Enter(m);
		Frame();
		SettleFade();
		return mode;
	}

	NMMode* Mode() const
	{
		GSGameMode* state = dynamic_cast<GSGameMode*>(GSManager::GetSingleton().m_pCurrentState);
		return state ? state->m_gameMode : nullptr;
	}

	PlayerRecord& Record() { return NMPlayerMgr::GetSingleton().GetCurPlayer()->GetPlayerRecord(); }

	//! One frame of the game.
	void Frame() { mApp.Run(mApp.framesDrawn() + 1); }

	//! Frames until done holds (at most limit); false when it never does.
	bool RunUntil(const std::function<bool()>& done, int limit)
	{
		for (int i = 0; i < limit && !done(); ++i)
			Frame();
		return done();
	}

	//! Frames until no screen fade runs (at most 40).
	void SettleFade()
	{
		RunUntil([]() { return GSManager::GetSingleton().GetFadeType() == GSManager::FADE_NONE; }, 40);
	}

	Mouse& Touch() { return *static_cast<Mouse*>(InputManager::GetSingleton().GetInputDevice("MOUSE_0")); }

	//! The last frame the window showed.
	std::vector<unsigned char> Picture()
	{
		std::vector<unsigned char> rgba;
		EXPECT_TRUE(mApp.view().glView().ReadPresented(rgba));
		return rgba;
	}

	//! The white pixels of the last picture, then of the next frame painted without the
	//! coach's speech (its show flag clear for that frame only): the speech bubble's white
	//! face is the difference.
	void SpeechWhites(int& shown, int& hidden)
	{
		const auto whites = [](const std::vector<unsigned char>& p) {
			return modescreens::CountIn(p, 67, 40, 787, 480, modescreens::White);
		};
		CoachManager& coaches = CoachManager::GetSingleton();
		shown = whites(Picture());
		coaches.m_bShowTips = false;
		Frame();
		hidden = whites(Picture());
		coaches.m_bShowTips = true;
	}


	Application mApp;
	std::filesystem::path mOldDir, mDocs;
};

#endif
