// The catalogue as a top-level state: entering clears the mouse and frees the coach, a
// catalogue that closes at once hands back through eleven loading frames (the coach
// reloaded at step 3) to the main menu.
#include "ModeFixture.h"

#include "GSManager.h"
#include "GameMenu/PageLoading.h"
#include "IGP/GSIGP.h"
#include "NMGame.h"
#include "Platform/Shell.h"

namespace
{
	class CatalogueState : public ModeFixture
	{
	protected:
		void SetUp() override
		{
			ModeFixture::SetUp();
			if (HasFatalFailure())
				return;
			mRoot->m_pGame = new NMGame();
			mStates = new GSManager();
			// A data folder without the catalogue's files and no install date.
			std::filesystem::create_directories(mDir / "data");
			ASSERT_TRUE(SetAppPath(mDir.c_str()));
		}
		void TearDown() override
		{
			delete mStates;
			delete mRoot->m_pGame;
			mRoot->m_pGame = nullptr;
			appPath[0] = '\0';
			ModeFixture::TearDown();
		}

		irr::scene::ISceneNode* CoachNode() { return mCoaches->m_pCoachNode[mCoaches->m_nDefaultCoachID]; }

		GSManager* mStates = nullptr;
	};

	TEST_F(CatalogueState, ClosedCatalogueReturnsThroughElevenLoadingFrames)
	{
		NMGame& game = *mRoot->m_pGame;
		auto* mouse = static_cast<Mouse*>(mInput->GetInputDevice("MOUSE_0"));
		mouse->PressButton(0);
		mouse->Update();
		ASSERT_TRUE(mouse->WasButtonPressed(0));
		mStates->ChangeGameState(tagStateParamPool(GS_IGP));
		ASSERT_EQ(mStates->m_pCurrentState->GetName(), GS_IGP);
		ASSERT_NE(nullptr, CoachNode());

		mStates->Update();
		EXPECT_FALSE(mouse->WasButtonPressed(0));
		EXPECT_TRUE(game.m_bInIGP);
		EXPECT_EQ(nullptr, CoachNode());
		ASSERT_NE(nullptr, igp);
		// Without an install date the catalogue closes on its first frame.
		mStates->Paint();
		EXPECT_TRUE(game.m_bIGPDone);
		EXPECT_EQ(nullptr, igp);

		mStates->Update();
		EXPECT_FALSE(game.m_bInIGP);
		EXPECT_TRUE(game.m_bBackFromIGP);
		auto* state = static_cast<GSIGP*>(mStates->m_pCurrentState);
		ASSERT_TRUE(state->m_bReturning);
		PageLoading::s_loadStep = 0;
		int frames = 0;
		while (mStates->m_pCurrentState->GetName() == GS_IGP && frames < 20)
		{
			const int step = PageLoading::s_loadStep;
			mStates->Update();
			++frames;
			// The coach comes back at step 3.
			EXPECT_EQ(CoachNode() != nullptr, step >= 3) << step;
		}
		EXPECT_EQ(frames, 11);
		EXPECT_EQ(mStates->m_pCurrentState->GetName(), GS_MAIN_MENU);
	}
}
