// The coach-text debug page: previous and next text with wrap-around, and the bubble
// position buttons that move the coach.
#include "3D/CoachManager.h"
#include "Common/InputManager.h"
#include "Common/Mouse.h"
#include "GameMenu/PageCheckText.h"
#include "GameMenu/PageTB.h"
#include "Root.h"

#include "irrlicht.h"

#include <gtest/gtest.h>

namespace
{
	// Runs PageCheckText on Irrlicht's null driver, so the tests judge the page by its fields and
	// the coach's, not by pixels. Each test sends a tap through the input manager and then calls
	// the page's Update itself.
	class CheckText : public testing::Test
	{
	protected:
		void SetUp() override
		{
			irr::SIrrlichtCreationParameters p;
			p.DriverType = irr::video::EDT_NULL;
			mDevice = irr::createDeviceEx(p);
			ASSERT_NE(mDevice, nullptr);
			mDevice->getSceneManager()->addCameraSceneNode(nullptr, irr::core::vector3df(0, 0, 0),
					irr::core::vector3df(0, 0, 100));
			mRoot = new Root(mDevice);
			mInput = new InputManager();
			mMouse = static_cast<Mouse*>(mInput->CreateInputDevice(1, "MOUSE_0"));
			mTitleBar = new PageTB();
			mCoach = new CoachManager();
		}

		void TearDown() override
		{
			// Torn down in reverse order of creation, with the device last because Root was built
			// on it. After a failed SetUp the pointers are still null, which delete accepts.
			delete mCoach;
			delete mTitleBar;
			delete mInput;
			delete mRoot;
			if (mDevice)
				mDevice->drop();
		}

		void Tap(int x, int y)
		{
			mMouse->m_cursorX = x;
			mMouse->m_cursorY = y;
			// Press and release both come before the one input update, so the whole tap arrives in
			// a single frame.
			mMouse->PressButton(0);
			mMouse->ReleaseButton(0);
			mInput->Update();
		}

		irr::IrrlichtDevice* mDevice = nullptr;
		Root* mRoot = nullptr;
		InputManager* mInput = nullptr;
		Mouse* mMouse = nullptr;
		PageTB* mTitleBar = nullptr;
		CoachManager* mCoach = nullptr;
	};

	TEST_F(CheckText, PreviousAndNextWrapAround)
	{
		PageCheckText page;
		EXPECT_EQ(page.GetName(), "PageCheckText");
		EXPECT_EQ(page.m_nTextId, 0);
		// Going back from text 0 lands on 1128, the last text, and going forward from there
		// returns to 0.
		Tap(0, 0);
		page.Update();
		EXPECT_EQ(page.m_nTextId, 1128);
		Tap(854, 40);
		page.Update();
		EXPECT_EQ(page.m_nTextId, 0);
		Tap(707, 20);
		page.Update();
		EXPECT_EQ(page.m_nTextId, 1);
		// Outside the corners nothing changes.
		Tap(148, 20);
		// These points mark the edges: x = 707 still counts as next but 706 does not, and y = 40
		// is inside but 41 outside.
		page.Update();
		Tap(706, 20);
		page.Update();
		Tap(20, 41);
		page.Update();
		EXPECT_EQ(page.m_nTextId, 1);
	}

	TEST_F(CheckText, BubblePositionMovesTheCoach)
	{
		PageCheckText page;
		Tap(427, 0);
		page.Update();
		EXPECT_EQ(page.m_nBubblePosition, 1);
		// The coach jumps to the start and glides to the bubble's side.
		const int coach = mCoach->m_nDefaultCoachID;
		// Nothing moves the coach on after the page's Update, so m_vCoachPos still holds the start
		// of the glide and m_vTargetPos its end.
		EXPECT_EQ(mCoach->m_vCoachPos[coach], irr::core::vector3df(32, -120, 150));
		EXPECT_TRUE(mCoach->m_bMoving[coach]);
		EXPECT_EQ(mCoach->m_vTargetPos[coach], irr::core::vector3df(47, -129, 190));
		EXPECT_EQ(mCoach->m_nMoveDuration[coach], 500);
		Tap(457, 480);
		page.Update();
		EXPECT_EQ(page.m_nBubblePosition, 0);
		EXPECT_EQ(mCoach->m_vCoachPos[coach], irr::core::vector3df(77, -140, 180));
		EXPECT_EQ(mCoach->m_vTargetPos[coach], irr::core::vector3df(32, -120, 150));
		Tap(458, 480);
		page.Update();
		EXPECT_EQ(page.m_nBubblePosition, 0);
	}
}
