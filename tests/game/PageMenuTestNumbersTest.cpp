// The daily-test menu's numbers: the brain capacity and the stress degree written under
// their cards with their signs, centred, and none under a locked stress test; the flags of
// the locked and new cards.
#include "MenuFixture.h"

#include "3D/NMTextSceneNode.h"
#include "GameMenu/PageMenuTest.h"
#include "PageSheets.h"

class MenuTestNumbers : public MenuFixture
{
protected:
	void SetUp() override
	{
		MenuFixture::SetUp();
		if (HasFatalFailure())
			return;
		std::vector<pagesheets::Box> font(12, pagesheets::Box{10, 14, kRed});
		font[10] = {6, 14, kGrey};
		font[11] = {8, 14, kBlue};
		std::string error;
		ASSERT_TRUE(pagesheets::Write(mDir / "data", "2d/font_brain_num", font, {}, error, true)) << error;
	}

	PlayerRecord& Record() { return mPlayers->GetCurPlayer()->GetPlayerRecord(); }

	PageMenuTest& Open()
	{
		mPath.reset();
		mPath.push(0, false, 0);
		PageMenuTest* page = new PageMenuTest;
		mMenu.reset(page);
		page->CreateMenuItemSceneNode(0);
		return *page;
	}

	//! The x range of what unit i's text node holds; false when it holds nothing.
	bool Extent(PageMenuTest& page, int i, float& left, float& right, int& vertices)
	{
		NMTextSceneNode* text = page.m_layout.GetUnitExtendNodeFromIndex(i);
		vertices = 0;
		left = 1e9f;
		right = -1e9f;
		for (irr::u32 b = 0; text && b < text->GetHighestBatchCount(); ++b)
			for (irr::u32 v = 0; v < text->GetBatchVertices(b).size(); ++v)
			{
				left = std::min(left, text->GetBatchVertices(b)[v].Pos.X);
				right = std::max(right, text->GetBatchVertices(b)[v].Pos.X);
				++vertices;
			}
		return vertices > 0;
	}
};

TEST_F(MenuTestNumbers, NoTestsShowZeroWithTheSignsAndALockedStressTestShowsNothing)
{
	Record().SetGameModeUnlock(1, true);
	Record().SetGameModeUnlock(2, true);
	PageMenuTest& page = Open();
	float l, r;
	int n;
	ASSERT_TRUE(Extent(page, 0, l, r, n));
	EXPECT_EQ(8, n);  // "0" and the brain sign
	ASSERT_TRUE(Extent(page, 1, l, r, n));
	EXPECT_EQ(8, n);
	EXPECT_FALSE(Extent(page, 2, l, r, n));
	// Unlocked and never played: new.
	EXPECT_TRUE(page.m_layout.m_unitCores[1].flags & UNIT_NEW);
	EXPECT_TRUE(page.m_layout.m_unitCores[2].flags & UNIT_NEW);

	Record().SetGameModeUnlock(1, false);
	PageMenuTest& locked = Open();
	EXPECT_FALSE(Extent(locked, 1, l, r, n));
	EXPECT_TRUE(locked.m_layout.m_unitCores[1].flags & UNIT_LOCKED);
	EXPECT_EQ(std::string("data/menu/og_bggrey.png"), locked.m_itemBgTex[1]);
}

TEST_F(MenuTestNumbers, AThreeDigitNumberStaysCentred)
{
	Record().brainTestRecord.InsertBrainCap(100);
	PageMenuTest& page = Open();
	float l, r;
	int n;
	ASSERT_TRUE(Extent(page, 0, l, r, n));
	EXPECT_EQ(16, n);
	EXPECT_NEAR(-l, r, 2.0f);
	EXPECT_GT(r - l, 20.0f);
}
