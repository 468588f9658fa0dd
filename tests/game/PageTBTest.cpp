// The title bar: its mask, the touched and released buttons, the head buttons' way back to
// the main menu, the clock's pulse, and the bar and buttons it draws on the real driver.
#include "MenuFixture.h"

#include "Common/AnimObject2D.h"
#include "GSManager.h"

class TitleBarRun : public MenuFixture
{
protected:
	void TapButton(int n)
	{
		const PageTB::Button& b = mTitleBar->m_buttons[n];
		Tap(b.cx, b.cy);
	}

	static Rgba Design(int x, int y) { return ReadPixel(y * 2 / 3, (x - 67) * 2 / 3); }
};

TEST_F(TitleBarRun, ANegativeMaskIsZeroAndAZeroMaskKeepsTheLastResults)
{
	mTitleBar->setState(-5);
	EXPECT_EQ(0, mTitleBar->m_nButtonMask);
	mTitleBar->m_nTouchedButton = 3;
	mTitleBar->m_nTouchPhase = PageTB::TOUCH_RELEASED;
	mTitleBar->m_nReleasedButton = 3;
	TapButton(3);
	EXPECT_EQ(3, mTitleBar->m_nTouchedButton);
	EXPECT_EQ(PageTB::TOUCH_RELEASED, mTitleBar->m_nTouchPhase);
	EXPECT_EQ(3, mTitleBar->m_nReleasedButton);
}

TEST_F(TitleBarRun, TheButtonsUnderTheTouch)
{
	// The back button: held, then released, with its sound.
	mTitleBar->setState(4);
	mTitleBar->m_nBlockedButton = -1;
	const PageTB::Button& back = mTitleBar->m_buttons[0];
	EXPECT_EQ(127, back.cx);
	EXPECT_EQ(447, back.cy);  // 480 - 0.6 x its height (36 at 1.5), truncated
	Touch().m_cursorX = back.cx - back.w / 2;
	Touch().m_cursorY = back.cy + back.h / 2;
	Touch().PressButton(0);
	Frame();
	EXPECT_EQ(0, mTitleBar->m_nTouchedButton);
	EXPECT_EQ(PageTB::TOUCH_DOWN, mTitleBar->m_nTouchPhase);
	EXPECT_EQ(-1, mTitleBar->m_nReleasedButton);
	Touch().ReleaseButton(0);
	Frame();
	EXPECT_EQ(PageTB::TOUCH_RELEASED, mTitleBar->m_nTouchPhase);
	EXPECT_EQ(0, mTitleBar->m_nReleasedButton);
	EXPECT_EQ(1, mSound.Count("Play 14 0"));
	Frame();
	EXPECT_EQ(-1, mTitleBar->m_nTouchedButton);
	EXPECT_EQ(-1, mTitleBar->m_nReleasedButton);

	// The blocked button is never touched.
	mTitleBar->m_nBlockedButton = 0;
	TapButton(0);
	EXPECT_EQ(-1, mTitleBar->m_nTouchedButton);
	EXPECT_EQ(-1, mTitleBar->m_nReleasedButton);

	// Buttons 7 and 8 lie on each other: the lower index wins.
	mTitleBar->setState(0x200 | 0x400);
	TapButton(8);
	EXPECT_EQ(7, mTitleBar->m_nReleasedButton);
	// Confirm replays its sound.
	mTitleBar->setState(8);
	mSound.calls.clear();
	TapButton(1);
	EXPECT_EQ(1, mTitleBar->m_nReleasedButton);
	EXPECT_EQ(1, mSound.Count("Stop 49"));
	EXPECT_EQ(1, mSound.Count("Play 49 0"));
}

TEST_F(TitleBarRun, TheHeadButtonsGoBackToTheMainMenu)
{
	struct Case
	{
		int button;
		int frames[4];  //!< frame slots 1 to 4
		int steps[4];   //!< step slots 0 to 3
	} cases[] = {{9, {3, -2, 0, 3}, {3, 0, 0, 2}}, {10, {2, -2, 0, 1}, {0, 0, 0, 0}}};
	for (const Case& c : cases)
	{
		GSManager states;
		// The main menu made by the previous case took its own path.
		UILayout::mpUIPagePath = &mPath;
		mPath.reset();
		mPath.push(5, false, -1);
		mTitleBar->SetTitle(L"", 0, 15);
		EXPECT_TRUE(mTitleBar->m_bHeadEnable);
		mTitleBar->setState(4);
		mSound.calls.clear();
		TapButton(c.button);
		EXPECT_EQ(c.button, mTitleBar->m_nReleasedButton);
		EXPECT_EQ(1, mSound.Count("Play 49 1"));
		EXPECT_EQ(3, mPath.getLength());
		for (int i = 0; i < 4; ++i)
		{
			EXPECT_EQ(c.frames[i], mPath.getFrame(i + 1)) << c.button << " " << i;
			EXPECT_EQ(c.steps[i], mPath.getStep(i)) << c.button << " " << i;
		}
		ASSERT_NE(nullptr, states.m_pCurrentState);
		EXPECT_EQ(GS_MAIN_MENU, states.m_pCurrentState->GetName());
		EXPECT_EQ(0, states.m_stateParamPool.nValue);
		EXPECT_FALSE(states.m_stateParamPool.bDeleteCurrent);
		EXPECT_EQ(GSManager::FADE_IN, states.GetFadeType());
		EXPECT_EQ(400, states.GetFadeTime());
		Touch().Locked(false);  // the fade locked the touch
	}
	// Any other style turns the head buttons off at the next update.
	mTitleBar->SetTitle(L"", 2, 15);
	mTitleBar->Update();
	EXPECT_EQ(0, mTitleBar->m_nButtonMask & PageTB::HEAD_BUTTONS);
}

TEST_F(TitleBarRun, TheClockPulsesFasterInItsLastSeconds)
{
	EXPECT_EQ(16.0f, PageTB::ClockPulseSpeed(5));
	EXPECT_EQ(8.0f, PageTB::ClockPulseSpeed(6));
	EXPECT_EQ(8.0f, PageTB::ClockPulseSpeed(10));
	EXPECT_EQ(0.0f, PageTB::ClockPulseSpeed(11));
}

TEST_F(TitleBarRun, TheEnabledButtonsAreDrawnAtTheirPlaces)
{
	mTitleBar->setState(4 | 8);
	mTitleBar->m_nBlockedButton = -1;
	driver->beginScene(true, true, irr::video::SColor(255, 0, 0, 0));
	mTitleBar->PaintConfirm();
	EXPECT_EQ(Rgba(0xC0, 0x20, 0x20, 255), Design(127, 447));  // back: confirm frame 1
	EXPECT_EQ(Rgba(0x20, 0xC0, 0x20, 255), Design(714, 447));  // confirm: frame 0
	EXPECT_EQ(Rgba(0, 0, 0, 255), Design(127 + 64, 447));
	driver->endScene();
	// A blocked confirm button is not drawn.
	mTitleBar->m_nBlockedButton = 1;
	driver->beginScene(true, true, irr::video::SColor(255, 0, 0, 0));
	mTitleBar->PaintConfirm();
	EXPECT_EQ(Rgba(0, 0, 0, 255), Design(714, 447));
	driver->endScene();
}

TEST_F(TitleBarRun, TheMenuBarAndThePlayingBarAreDrawnAtTheTop)
{
	EXPECT_DEATH(mTitleBar->GetBarHeight(), "mpMGInterface");
	mTitleBar->SetTitle(L"", 0, 0);
	driver->beginScene(true, true, irr::video::SColor(255, 0, 0, 0));
	mTitleBar->Paint(0);
	// Frame 13, 480 x 40 at 1.5 from the game area's top-left corner.
	EXPECT_EQ(Rgba(0x80, 0x80, 0x80, 255), Design(427, 30));
	EXPECT_EQ(Rgba(0x80, 0x80, 0x80, 255), Design(70, 55));
	EXPECT_EQ(Rgba(0, 0, 0, 255), Design(427, 65));
	driver->endScene();

	mTitleBar->SetTitle(L"", 3, 0);
	EXPECT_EQ(54, mTitleBar->GetBarHeight());
	driver->beginScene(true, true, irr::video::SColor(255, 0, 0, 0));
	mTitleBar->Paint(0);
	EXPECT_EQ(Rgba(0x80, 0x80, 0x80, 255), Design(427, 10));
	EXPECT_EQ(Rgba(0, 0, 0, 255), Design(427, 40));
	driver->endScene();
}

TEST_F(TitleBarRun, TheMinigameBarTakesItsColourFromTheStageAndBlueWithoutOne)
{
	const auto barImage = [this]() -> std::string {
		return mTitleBar->mpMGInterface && mTitleBar->mpMGInterface->GetImage()
				? mTitleBar->mpMGInterface->GetImage()->getName().getPath().c_str()
				: "(none)";
	};
	mTitleBar->m_strMiniGameName = "MathLogic";  // a red stage
	mTitleBar->SetTitle(L"", 1, 0);
	EXPECT_NE(std::string::npos, barImage().find("interface_red.png")) << barImage();
	mTitleBar->m_strMiniGameName = "NoSuchGame";
	mTitleBar->SetTitle(L"", 1, 0);
	EXPECT_NE(std::string::npos, barImage().find("interface_blue.png")) << barImage();
	// The playing bar without a stage.
	mTitleBar->SetTitle(L"", 2, 0);
	EXPECT_NE(std::string::npos, barImage().find("interface_blue.png")) << barImage();
}
