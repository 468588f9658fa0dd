// The rank and unlock shows after another page's confirm: the title bar still holds
// that release while the show has it without buttons, and the show waits for a tap of
// its own once its confirm button is up.
#include "MenuFixture.h"

#include "GameMenu/PageRank.h"
#include "GameMenu/PageUnlock.h"

class ShowConfirm : public MenuFixture
{
protected:
	void SetUp() override
	{
		MenuFixture::SetUp();
		if (HasFatalFailure())
			return;
		SpriteImage picture(40, 40);
		picture.FillRect(0, 0, 40, 40, kRed);
		WritePng("2d/rank3.png", picture);
		WritePng("menu/icon_lock.png", picture);
		WritePng("minigames/square/icon.png", picture);
	}
	void TearDown() override
	{
		mMenu.reset();
		MenuFixture::TearDown();
	}

	int TapConfirm()
	{
		const PageTB::Button& b = mTitleBar->m_buttons[1];
		return Tap(b.cx, b.cy);
	}
};

TEST_F(ShowConfirm, AShowWaitsForItsOwnTapAfterTheLastPagesConfirm)
{
	for (const bool rank : {true, false})
	{
		SCOPED_TRACE(rank ? "rank" : "unlock");
		mMenu.reset();
		// The page before (the brain result) is left by the confirm button.
		mTitleBar->setState(8);
		TapConfirm();
		ASSERT_EQ(1, mTitleBar->m_nReleasedButton);
		if (rank)
			mMenu = std::make_unique<PageRank>(3, 2, 1);
		else
		{
			auto unlock = std::make_unique<PageUnlock>();
			unlock->Initialize("Square", "", "", "", "");
			mMenu = std::move(unlock);
		}
		EXPECT_EQ(0, mTitleBar->m_nButtonMask);
		int frames = 0;
		for (; frames < 600 && mTitleBar->m_nButtonMask == 0; ++frames)
			EXPECT_EQ(-1, Frame()) << "frame " << frames;
		ASSERT_EQ(8, mTitleBar->m_nButtonMask) << "the show never ended";
		for (int i = 0; i < 30; ++i)
			EXPECT_EQ(-1, Frame());
		EXPECT_EQ(1, TapConfirm());
	}
}
