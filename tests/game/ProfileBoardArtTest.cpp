// The profile page's boards as the page paints them from the demo sheet, on the real driver:
// the chosen board over its gold glow with its slot frame, and another board with its own.
// The glow and the slot frames are painted as bands of their boxes only; the picture must
// still show the whole glow round the chosen board, with nothing of the page behind showing
// through, and the slot frames' strips.
#include "DemoData.h"
#include "Draw2DFixture.h"

#include "3D/NMCOpenGLMaterialRenderer.h"
#include "Common/AnimObject2D.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace
{
	namespace fs = std::filesystem;

	class ProfileBoardArt : public GLESDrawFixture
	{
	protected:
		// The boards blend by their pictures' alpha, as in the game.
		void RegisterGameMaterials() override { InitVideoDriver(driver); }

		//! The pixel at (x, y) from the anchor, as 0xRRGGBB.
		static unsigned At(const std::vector<unsigned char>& shot, int x, int y)
		{
			const unsigned char* p = AnchorPixel(shot, x, y);
			return (unsigned)p[0] << 16 | (unsigned)p[1] << 8 | p[2];
		}
	};

	const unsigned kGold = 0xE8C040, kChosenFill = 0x2E5EA8, kOtherFill = 0x203466, kOtherStrip = 0x8098D0;
}

TEST_F(ProfileBoardArt, TheChosenBoardsGlowAndTheSlotFramesShowWhole)
{
	const fs::path data = demodata::Write("profile_board_art") / "data";
	AnimObject2D a;
	ASSERT_TRUE(a.Load((data / "menu/profiles.bsprite").string().c_str(), (data / "menu/profiles.png").string().c_str()));

	// The chosen board: glow (116 x 156), board (110 x 150) and slot frame, centred.
	const std::vector<unsigned char> chosen = PaintFramesOnBlack(a, {1, 0, 23});
	EXPECT_EQ(At(chosen, 0, 0), kChosenFill);
	for (int y : {-60, 0, 60})
	{
		EXPECT_EQ(At(chosen, -57, y), kGold) << "left rim at " << y;
		EXPECT_EQ(At(chosen, 56, y), kGold) << "right rim at " << y;
	}
	for (int x : {-40, 0, 40})
	{
		EXPECT_EQ(At(chosen, x, -77), kGold) << "top rim at " << x;
		EXPECT_EQ(At(chosen, x, 76), kGold) << "bottom rim at " << x;
		// Inside the board's 3-pixel edge, where the board alone would show its fill.
		EXPECT_EQ(At(chosen, x, -71), kGold) << "top strip at " << x;
		EXPECT_EQ(At(chosen, x, 70), kGold) << "bottom strip at " << x;
	}
	// Inside the glow's rounded box nothing of the black page shows.
	int holes = 0;
	for (int y = -78; y < 78; ++y)
		for (int x = -58; x < 58; ++x)
		{
			const int cx = std::clamp(x, -48, 47), cy = std::clamp(y, -68, 67);
			if ((x - cx) * (x - cx) + (y - cy) * (y - cy) < 8 * 8 && At(chosen, x, y) == 0)
				++holes;
		}
	EXPECT_EQ(holes, 0);

	// Another board: its own fill and its slot frame's bottom strip, no top strip.
	const std::vector<unsigned char> other = PaintFramesOnBlack(a, {2, 24});
	EXPECT_EQ(At(other, 0, 0), kOtherFill);
	for (int x : {-40, 0, 40})
	{
		EXPECT_EQ(At(other, x, 70), kOtherStrip) << "bottom strip at " << x;
		EXPECT_EQ(At(other, x, -71), kOtherFill) << "no top strip at " << x;
	}
}
