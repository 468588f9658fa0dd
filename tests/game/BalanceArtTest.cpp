// Balance's beam pictures from the demo sheet, painted on the real driver: every balance,
// level or turned to either side as far as it goes, stands whole inside its frame, with
// both pans, and nothing of a neighbouring balance shows in it.
#include "DemoData.h"
#include "Draw2DFixture.h"

#include "Common/AnimObject2D.h"

#include <filesystem>
#include <vector>

namespace
{
	namespace fs = std::filesystem;

	class BalanceArt : public GLESDrawFixture
	{
	protected:
		//! Whether the pixel at (x, y) from the frame's anchor is lit (anything but black).
		static bool Lit(const std::vector<unsigned char>& shot, int x, int y)
		{
			const unsigned char* p = AnchorPixel(shot, x, y);
			return p[0] > 24 || p[1] > 24 || p[2] > 24;
		}
	};
}

TEST_F(BalanceArt, EveryBalanceStandsWholeInItsFrame)
{
	const fs::path data = demodata::Write("balance_art") / "data";
	AnimObject2D a;
	ASSERT_TRUE(a.Load((data / "minigames/balance/minigame_balance.bsprite").string().c_str(),
			(data / "minigames/balance/minigame_balance.png").string().c_str()));
	for (int frame = 26; frame <= 40; ++frame)
	{
		SCOPED_TRACE(testing::Message() << "frame " << frame);
		a.SetScale(1.0f, 1.0f);
		const int x0 = a.GetFrameOffsetX(frame), y0 = a.GetFrameOffsetY(frame);
		const int w = a.GetFrameWidth(frame), h = a.GetFrameHeight(frame);
		const std::vector<unsigned char> shot = PaintFramesOnBlack(a, {frame});
		// Nothing at the frame's edge: no part of the balance is cut off there, and no part
		// of the next one reaches in.
		int edge = 0;
		for (int x = x0; x < x0 + w; ++x)
			edge += Lit(shot, x, y0) + Lit(shot, x, y0 + h - 1);
		for (int y = y0; y < y0 + h; ++y)
			edge += Lit(shot, x0, y) + Lit(shot, x0 + w - 1, y);
		EXPECT_EQ(0, edge);
		// Both pans reach out to their ends, 104 pixels each side of the post.
		int left = 0, right = 0;
		for (int y = y0; y < y0 + h; ++y)
		{
			left += Lit(shot, -100, y);
			right += Lit(shot, 100, y);
		}
		EXPECT_GT(left, 0);
		EXPECT_GT(right, 0);
	}
}
