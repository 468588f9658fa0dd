// The daily test's progress screen as the demo data draws it on the real driver: the figure
// of the card the arrow points at stays in sight under the arrow at every step of its bob,
// and the next game's card, pulsing towards white, keeps its figure readable (4.5:1 against
// the card) at every phase of the pulse.
#include "DemoData.h"
#include "MenuFixture.h"
#include "PixelContrast.h"

#include "3D/NMCOpenGLMaterialRenderer.h"
#include "Common/AnimObject2D.h"
#include "Common/GameHelper.h"
#include "GameMenu/PageDTProgress.h"
#include "Lang.h"
#include "Platform/GLView.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
	//! The card's figure: the generator's 5 x 7 font at 3 texels a dot, centred on the card.
	const float kFigureHalfWidth = 7.5f, kFigureHalfHeight = 10.5f;
}

class ProgressDemoArt : public MenuFixture
{
protected:
	void WriteData() override { ASSERT_TRUE(demodata::CopyTo(mDir / "data")); }
	//! The game's materials: the pulse adds its grey as the game draws it.
	void RegisterGameMaterials() override { InitVideoDriver(driver); }

	void SetUp() override
	{
		MenuFixture::SetUp();
		if (HasFatalFailure())
			return;
		mLang = LangMgr::s_idLang;
		LangMgr::SetLangId(LangMgr::LANG_EN);
	}

	void TearDown() override
	{
		GameHelper::s_pulses[0] = GameHelper::Pulse();
		LangMgr::s_idLang = mLang;
		MenuFixture::TearDown();
	}

	//! The whole surface after one paint of the page, read back.
	std::vector<unsigned char> Shot(PageDTProgress& page)
	{
		driver->beginScene(true, true, irr::video::SColor(255, 0, 0, 0));
		page.Paint();
		const int w = GLView::kSurfaceWidth, h = GLView::kSurfaceHeight;
		std::vector<unsigned char> pixels((size_t)w * h * 4);
		irr::video::GL.glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
		driver->endScene();
		return pixels;
	}

	//! The pixel of a shot under the design point (x, y) (the surface stands turned).
	static const unsigned char* At(const std::vector<unsigned char>& shot, int x, int y)
	{
		const int gx = y * 2 / 3, gy = (x - 67) * 2 / 3;
		return &shot[((size_t)gy * GLView::kSurfaceWidth + gx) * 4];
	}

	int mLang = -1;
};

TEST_F(ProgressDemoArt, TheArrowLeavesTheFigureOfTheCardItPointsAtInSight)
{
	PageDTProgress page;
	page.m_strMiniGameName = "PushOver";
	page.Update();
	ASSERT_NE(nullptr, page.m_pArrow);
	for (int n = 0; n <= 4; ++n)
	{
		page.m_nGameIndex = n;
		int x, y;
		float s;
		PageDTProgress::Position(n + 1, x, y, s);
		const int hw = (int)std::ceil(kFigureHalfWidth * s), hh = (int)std::ceil(kFigureHalfHeight * s);
		// The arrow bobs over three frames of its animation: a shot at each of a dozen steps.
		for (int step = 0; step < 12; ++step)
		{
			page.m_pArrow->Update(100.0f);
			const std::vector<unsigned char> with = Shot(page);
			AnimObject2D* arrow = page.m_pArrow;
			page.m_pArrow = nullptr;
			const std::vector<unsigned char> without = Shot(page);
			page.m_pArrow = arrow;
			int covered = 0;
			for (int dy = -hh; dy <= hh; ++dy)
				for (int dx = -hw; dx <= hw; ++dx)
					covered += !std::equal(At(with, x + dx, y + dy), At(with, x + dx, y + dy) + 3, At(without, x + dx, y + dy));
			EXPECT_EQ(0, covered) << "after game " << n << ", step " << step << ": the arrow covers " << covered
								  << " pixels of card " << n + 1 << "'s figure";
		}
	}
}

TEST_F(ProgressDemoArt, TheNextCardsFigureReadsAtEveryPhaseOfItsPulse)
{
	PageDTProgress page;
	page.m_strMiniGameName = "PushOver";
	page.Update();
	for (int n = -1; n <= 3; ++n)
	{
		page.m_nGameIndex = n;
		int x, y;
		float s;
		PageDTProgress::Position(n + 2, x, y, s);
		for (int phase = 0; phase <= 4; ++phase)
		{
			// The pulse ramps from nothing to half of white added over 3600 ms.
			GameHelper::Pulse& pulse = GameHelper::s_pulses[0];
			pulse = GameHelper::Pulse();
			pulse.elapsed = phase * 3600 / 4;
			const std::vector<unsigned char> shot = Shot(page);
			// The card's face: beside the figure, inside the rim.
			const unsigned char* face = At(shot, x - (int)(18 * s), y - (int)(18 * s));
			int reads = 0;
			for (int dy = -(int)(kFigureHalfHeight * s); dy <= (int)(kFigureHalfHeight * s); ++dy)
				for (int dx = -(int)(kFigureHalfWidth * s); dx <= (int)(kFigureHalfWidth * s); ++dx)
					reads += pixelcontrast::Contrast(At(shot, x + dx, y + dy), face) >= 4.5;
			// A figure's strokes stand three texels wide and 21 high: the 1 alone fills some
			// 40 pixels of the screen on the first card (at 1.35), half of them at its strokes'
			// middle, and fewer as the cards recede.
			EXPECT_GE(reads, (int)(12 * s * s)) << "card " << n + 2 << " at phase " << phase << ": " << reads
												 << " pixels of its figure read at 4.5:1 on the card's face ("
												 << (int)face[0] << ", " << (int)face[1] << ", " << (int)face[2] << ")";
		}
	}
}
