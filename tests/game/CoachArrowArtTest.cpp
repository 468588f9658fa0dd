// The demo data's arrows of the coach choice on the real driver: the interface sprite's
// animations 0 and 1, painted as the change-coach page paints them (scale 1.5, the left
// one at 80, 230 and the right one at 720, 230), show an arrow on each touch area
// (x 60..180 and 690..800, y 200..320).
#include "DemoData.h"
#include "Draw2DFixture.h"

#include "Common/AnimObject2D.h"

#include <filesystem>

namespace
{
	namespace fs = std::filesystem;

	class CoachArrowArt : public GLESDrawFixture
	{
	protected:
		//! A design-space pixel of the landscape picture on the portrait surface.
		static Rgba Design(int x, int y) { return ReadPixel(y * 2 / 3, (x - 67) * 2 / 3); }
		static bool White(const Rgba& p) { return p.r > 240 && p.g > 240 && p.b > 240; }
		static bool Black(const Rgba& p) { return p.r < 16 && p.g < 16 && p.b < 16; }
	};
}

TEST_F(CoachArrowArt, BothArrowsShowOnTheirTouchAreas)
{
	const fs::path menu = demodata::Write("coach_arrows") / "data" / "menu";
	const std::string sprite = (menu / "interface.bsprite").string(), image = (menu / "interface_blue.png").string();
	struct Arrow
	{
		int anim;
		float x;
		int middle, outside;
	};
	// The arrows' own middle is white; a point beside the area stays clear.
	for (const Arrow& arrow : {Arrow{0, 80, 120, 40}, Arrow{1, 720, 745, 670}})
	{
		SCOPED_TRACE(arrow.anim);
		AnimObject2D a;
		ASSERT_TRUE(a.Load(sprite.c_str(), image.c_str()));
		a.SetEnabled(true);
		a.SetVisible(true);
		a.SetScale(1.5f, 1.5f);
		a.SetPosition(arrow.x, 230, 0);
		a.SetAnimation(arrow.anim, -1);
		driver->beginScene(true, true, irr::video::SColor(255, 0, 0, 0));
		graphics->Start2DRender();
		a.Draw();
		graphics->End2DRender();
		EXPECT_TRUE(White(Design(arrow.middle, 260))) << "no arrow in the middle of the area";
		// The arrow's coloured plate around the white point, inside the area.
		EXPECT_FALSE(Black(Design(arrow.middle, 234))) << "no plate above the point";
		EXPECT_FALSE(White(Design(arrow.middle, 234)));
		EXPECT_TRUE(Black(Design(arrow.outside, 260)));
		EXPECT_TRUE(Black(Design(arrow.middle, 330)));
		driver->endScene();
	}
}
