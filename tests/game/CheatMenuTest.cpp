// The developer cheat menu: the opening gesture, the debug tap zone, the rows with
// their one-frame commands, scrolling and "BACK".
#include "Common/InputManager.h"
#include "Common/Keyboard.h"
#include "Common/Mouse.h"
#include "GameMenu/MenuCheat.h"
#include "NMGame.h"
#include "Platform/Shell.h"
#include "Root.h"

#include "irrlicht.h"

#include <gtest/gtest.h>

namespace
{
	class CheatMenu : public testing::Test
	{
	protected:
		void SetUp() override
		{
			irr::SIrrlichtCreationParameters p;
			p.DriverType = irr::video::EDT_NULL;
			mDevice = irr::createDeviceEx(p);
			ASSERT_NE(mDevice, nullptr);
			mRoot = new Root(mDevice);
			mRoot->m_pDriver = mDevice->getVideoDriver();
			mInput = new InputManager();
			mKeyboard = static_cast<Keyboard*>(mInput->CreateInputDevice(0, "KEYBOARD_0"));
			mMouse = static_cast<Mouse*>(mInput->CreateInputDevice(1, "MOUSE_0"));
			mGame = new NMGame();
			gRealTimeInterval = 33;
		}

		void TearDown() override
		{
			delete mGame;
			delete mInput;
			delete mRoot;
			if (mDevice)
				mDevice->drop();
			gRealTimeInterval = 0;
		}

		//! A tap released at (x, y) of the design space, as the next frame sees it.
		void Tap(int x, int y)
		{
			mMouse->m_cursorX = x;
			mMouse->m_cursorY = y;
			mMouse->PressButton(0);
			mMouse->ReleaseButton(0);
			mInput->Update();
		}

		//! A frame with no new input.
		void Idle() { mInput->Update(); }

		//! Taps the centre of the region.
		bool TapRegion(int region)
		{
			static const int centre[3][2] = {{445, 45}, {112, 255}, {755, 255}};
			Tap(centre[region][0], centre[region][1]);
			return mGame->IsShowCheatMenu();
		}

		irr::IrrlichtDevice* mDevice = nullptr;
		Root* mRoot = nullptr;
		InputManager* mInput = nullptr;
		Keyboard* mKeyboard = nullptr;
		Mouse* mMouse = nullptr;
		NMGame* mGame = nullptr;
		MenuCheat mMenu;
	};

	TEST_F(CheatMenu, GestureRegionsIncludeTheirEdges)
	{
		struct Case
		{
			int x, y;
			int region;  // -1: none
		};
		const Case cases[] = {
			{400, 50, 0}, {490, 50, 0}, {399, 50, -1}, {491, 50, -1}, {445, 0, 0}, {445, 90, 0}, {445, 91, -1},
			{67, 210, 1}, {157, 300, 1}, {66, 250, -1}, {158, 250, -1}, {710, 210, 2}, {800, 300, 2}, {801, 250, -1},
			{445, 250, -1},
		};
		for (const Case& c : cases)
		{
			const size_t before = mGame->GetInputedCodes().size();
			Tap(c.x, c.y);
			EXPECT_FALSE(mGame->IsShowCheatMenu());
			const std::vector<int>& codes = mGame->GetInputedCodes();
			if (c.region < 0)
				EXPECT_EQ(codes.size(), before) << c.x << "," << c.y;
			else
			{
				ASSERT_FALSE(codes.empty());
				EXPECT_EQ(codes.back(), c.region) << c.x << "," << c.y;
			}
		}
		EXPECT_LE(mGame->GetInputedCodes().size(), 9u);

		// A press without a release yields nothing.
		const size_t before = mGame->GetInputedCodes().size();
		mMouse->m_cursorX = 445;
		mMouse->m_cursorY = 45;
		mMouse->PressButton(0);
		mInput->Update();
		mGame->IsShowCheatMenu();
		EXPECT_EQ(mGame->GetInputedCodes().size(), before);
	}

	TEST_F(CheatMenu, GestureOpensWithinTheLastNineReleases)
	{
		// Wrong regions first: the list keeps only the newest nine.
		TapRegion(2);
		TapRegion(2);
		for (int i = 0; i < 8; ++i)
		{
			EXPECT_FALSE(TapRegion(NMGame::k_CheatSequence[i]));
			// Releases outside the regions do not break the gesture.
			Tap(300, 400);
			EXPECT_FALSE(mGame->IsShowCheatMenu());
			Idle();
			EXPECT_FALSE(mGame->IsShowCheatMenu());
		}
		EXPECT_TRUE(TapRegion(NMGame::k_CheatSequence[8]));
		EXPECT_TRUE(mGame->GetInputedCodes().empty());

		// A wrong region inside the nine spoils it.
		for (int i = 0; i < 9; ++i)
			EXPECT_FALSE(TapRegion(i == 4 ? (NMGame::k_CheatSequence[4] + 1) % 3 : NMGame::k_CheatSequence[i]));
	}

	TEST_F(CheatMenu, DebugTapZone)
	{
		Tap(67, 0);
		EXPECT_TRUE(mGame->IsClickDebugRect());
		Tap(157, 90);
		EXPECT_TRUE(mGame->IsClickDebugRect());
		Tap(158, 90);
		EXPECT_FALSE(mGame->IsClickDebugRect());
		Tap(100, 91);
		EXPECT_FALSE(mGame->IsClickDebugRect());
		Idle();
		mMouse->m_cursorX = 100;
		mMouse->m_cursorY = 40;
		EXPECT_FALSE(mGame->IsClickDebugRect());
	}

	TEST_F(CheatMenu, HiddenMenuChoosesNothing)
	{
		EXPECT_EQ(mMenu.GetName(), "cheat");
		EXPECT_EQ(mMenu.m_list.m_nRowsPerPage, 6);
		EXPECT_EQ(mMenu.m_list.m_nRowCount, 16);
		Tap(300, 100);
		EXPECT_EQ(mMenu.Update(), -1);
		EXPECT_FALSE(mMenu.IsInputCommand(MenuCheat::CHEAT_SHOW_DEBUG_INFO));
	}

	TEST_F(CheatMenu, RowsChooseForOneFrameAndShowTheMessage)
	{
		mMenu.m_bShow = 1;
		struct Case
		{
			int x, y;
			int command;
		};
		const Case cases[] = {
			{300, 80, 0}, {300, 139, 0}, {300, 140, 1}, {300, 200, 2}, {645, 390, 5}, {165, 439, 5},
			{164, 100, -1}, {646, 100, -1}, {300, 79, -1}, {300, 441, -1},
		};
		for (const Case& c : cases)
		{
			Tap(c.x, c.y);
			EXPECT_EQ(mMenu.Update(), c.command) << c.x << "," << c.y;
		}

		Tap(300, 200);
		EXPECT_EQ(mMenu.Update(), MenuCheat::CHEAT_CHECK_ALL_TEXT);
		EXPECT_TRUE(mMenu.IsInputCommand(MenuCheat::CHEAT_CHECK_ALL_TEXT));
		EXPECT_FALSE(mMenu.IsInputCommand(MenuCheat::CHEAT_UNLOCK_ALL));
		EXPECT_EQ(mMenu.m_strMessage, "Go to Check All Text successfully");
		EXPECT_EQ(mMenu.m_nMessageTime, 1000);

		// The next update forgets the choice; the message fades with frame time.
		Idle();
		EXPECT_EQ(mMenu.Update(), -1);
		EXPECT_FALSE(mMenu.IsInputCommand(MenuCheat::CHEAT_CHECK_ALL_TEXT));
		EXPECT_EQ(mMenu.m_nMessageTime, 1000 - 33);
		for (int i = 0; i < 29; ++i)
			mMenu.Update();
		EXPECT_EQ(mMenu.m_nMessageTime, 10);
		mMenu.Update();
		EXPECT_LE(mMenu.m_nMessageTime, 0);
	}

	TEST_F(CheatMenu, ScrollingAndBack)
	{
		mMenu.m_bShow = 1;
		// Up at the top does nothing.
		mKeyboard->PressKey(38);
		mKeyboard->ReleaseKey(38);
		Idle();
		mMenu.Update();
		EXPECT_EQ(mMenu.m_list.m_nFirstRow, 0);

		// Holding the button in the "DOWN" zone scrolls one row a frame, up to row 10.
		mMouse->m_cursorX = 400;
		mMouse->m_cursorY = 460;
		mMouse->PressButton(0);
		for (int i = 1; i <= 12; ++i)
		{
			Idle();
			mMenu.Update();
			EXPECT_EQ(mMenu.m_list.m_nFirstRow, std::min(i, 10));
		}
		mMouse->ReleaseButton(0);
		Idle();
		mMenu.Update();

		// The rows now start at command 10.
		Tap(300, 100);
		EXPECT_EQ(mMenu.Update(), MenuCheat::CHEAT_TIME_9999);
		Tap(300, 400);
		EXPECT_EQ(mMenu.Update(), MenuCheat::CHEAT_RESULT_ALWAYS_WRONG);

		// The arrow keys scroll too.
		mKeyboard->PressKey(38);
		mKeyboard->ReleaseKey(38);
		Idle();
		mMenu.Update();
		EXPECT_EQ(mMenu.m_list.m_nFirstRow, 9);
		mKeyboard->PressKey(40);
		mKeyboard->ReleaseKey(40);
		Idle();
		mMenu.Update();
		EXPECT_EQ(mMenu.m_list.m_nFirstRow, 10);

		// "BACK" hides the menu.
		Tap(679, 50);
		mMenu.Update();
		EXPECT_TRUE(mMenu.m_bShow);
		Tap(780, 90);
		mMenu.Update();
		EXPECT_FALSE(mMenu.m_bShow);
	}
}
