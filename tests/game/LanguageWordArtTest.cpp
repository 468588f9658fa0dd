// The demo data's pictures that hold a word in each language, painted on the real driver:
// the record badges, the bonus games' captions, the in-a-row badges, the pass button, the
// progress captions, the exercise-complete banner, the touch prompt and the car race's
// finishing places. Every language's frame shows its word whole and centred inside its
// frame, and every other language's word differs from the English one (the Japanese one
// too). The help sheets' pictures, one file for every language, hold no word at all.
#include "DemoData.h"
#include "Draw2DFixture.h"
#include "PngRead.h"

#include "Common/AnimObject2D.h"
#include "Lang.h"
#include "Platform/GLView.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace
{
	namespace fs = std::filesystem;

	class LanguageWordArt : public GLESDrawFixture
	{
	protected:
		std::vector<unsigned char> Paint(AnimObject2D& a, int frame) { return PaintFramesOnBlack(a, {frame}); }
	};

	struct Ink
	{
		int width = 0;
		int left = 1 << 20, right = -1, top = 1 << 20, bottom = -1, count = 0;
		std::vector<bool> mask;
	};

	typedef std::function<bool(const unsigned char*)> IsInk;

	bool White(const unsigned char* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; }
	bool Gold(const unsigned char* p) { return p[0] > 200 && p[1] > 160 && p[2] < 100; }
	//! The banner's dark blue words on its white panel, not its darker rim.
	bool BannerInk(const unsigned char* p) { return p[0] < 50 && p[1] > 60 && p[1] < 95 && p[2] > 125 && p[2] < 165; }

	struct Case
	{
		const char* sprite;
		const char* image;
		int first;  //!< frame of language 0; language l at first + l x step
		bool rimmed;  //!< a rim of the words' colour round the frame
		IsInk ink;
		int step = 1;
	};
}

TEST_F(LanguageWordArt, EachLanguageShowsItsOwnWordWholeInItsFrame)
{
	const fs::path data = demodata::Write("language_word_art") / "data";
	const Case cases[] = {
		{"2d/new_record_blue.bsprite", "2d/new_record_blue.png", 0, true, White},
		{"2d/new_record.bsprite", "2d/new_record_yellow.png", 0, false, White},
		{"2d/new_record.bsprite", "2d/new_record_green.png", 6, true, White},
		{"2d/multilanguage_inarow.bsprite", "2d/multilanguage_inarow.png", 30, true, White},
		{"2d/multilanguage_inarow.bsprite", "2d/multilanguage_inarow.png", 36, true, White},
		{"2d/multilanguage_inarow.bsprite", "2d/multilanguage_inarow.png", 42, false, Gold},
		{"minigames/square/button_pass.bsprite", "minigames/square/button_pass.png", 0, false, White},
		{"menu/gameprogress_text.bsprite", "menu/gameprogress_text.png", 0, false, White},
		{"menu/gameprogress_text.bsprite", "menu/gameprogress_text.png", 24, false, White},
		{"2d/exercise_complete.bsprite", "2d/exercise_complete_blue.png", 0, false, BannerInk},
		{"2d/touch_screen.bsprite", "2d/touch_screen.png", 0, false, White},
		{"minigames/finishline/minigame_finishline.bsprite", "minigames/finishline/minigame_finishline.png", 0, false, White, 5},
		{"minigames/finishline/minigame_finishline.bsprite", "minigames/finishline/minigame_finishline.png", 3, false, White, 5},
	};

	for (const Case& c : cases)
	{
		AnimObject2D a;
		ASSERT_TRUE(a.Load((data / c.sprite).string().c_str(), (data / c.image).string().c_str())) << c.sprite;
		std::vector<Ink> inks;
		for (int lang = 0; lang < LangMgr::k_LangNum; ++lang)
		{
			const int frame = c.first + lang * c.step;
			SCOPED_TRACE(testing::Message() << c.sprite << " frame " << frame);
			a.SetScale(1.0f, 1.0f);
			const int x0 = a.GetFrameOffsetX(frame), y0 = a.GetFrameOffsetY(frame);
			const int w = a.GetFrameWidth(frame), h = a.GetFrameHeight(frame);
			const std::vector<unsigned char> shot = Paint(a, frame);
			std::vector<bool> lit((size_t)(w * h), false);
			for (int y = 0; y < h; ++y)
				for (int x = 0; x < w; ++x)
				{
					const int sx = 160 + y0 + y, sy = 200 + x0 + x;
					ASSERT_TRUE(sx >= 0 && sy >= 0 && sx < GLView::kSurfaceWidth && sy < GLView::kSurfaceHeight);
					lit[(size_t)(y * w + x)] = c.ink(AnchorPixel(shot, x0 + x, y0 + y));
				}
			// The words are the lit shapes clear of the frame's edge; a rim of the words'
			// colour reaches the edge, and so would a word cut by its frame.
			Ink ink;
			ink.width = w;
			ink.mask.assign((size_t)(w * h), false);
			int edgeShapes = 0;
			std::vector<bool> seen((size_t)(w * h), false);
			for (int start = 0; start < w * h; ++start)
			{
				if (!lit[(size_t)start] || seen[(size_t)start])
					continue;
				std::vector<int> shape = {start}, todo = {start};
				seen[(size_t)start] = true;
				bool edge = false;
				while (!todo.empty())
				{
					const int at = todo.back(), x = at % w, y = at / w;
					todo.pop_back();
					edge = edge || x == 0 || y == 0 || x == w - 1 || y == h - 1;
					for (const int next : {x > 0 ? at - 1 : -1, x < w - 1 ? at + 1 : -1, y > 0 ? at - w : -1, y < h - 1 ? at + w : -1})
						if (next >= 0 && lit[(size_t)next] && !seen[(size_t)next])
						{
							seen[(size_t)next] = true;
							shape.push_back(next);
							todo.push_back(next);
						}
				}
				edgeShapes += edge;
				if (edge)
					continue;
				for (const int at : shape)
				{
					const int x = at % w, y = at / w;
					ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
					ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y);
					ink.mask[(size_t)at] = true;
				}
				ink.count += (int)shape.size();
			}
			if (!c.rimmed)
				EXPECT_EQ(0, edgeShapes) << "the word reaches the frame's edge";
			ASSERT_GE(ink.count, 30) << "no word in the frame";
			// Laid out by its true width: a glyph measured wrong moves the word off the middle
			// (a closing "!" leaves four columns blank, hence the slack).
			EXPECT_LE(std::abs(ink.left + ink.right + 1 - w), 6) << "ink " << ink.left << ".." << ink.right << " of " << w;
			EXPECT_LE(std::abs(ink.top + ink.bottom + 1 - h), 6) << "ink " << ink.top << ".." << ink.bottom << " of " << h;
			if (lang > 0)
				EXPECT_FALSE(w == inks[0].width && ink.mask == inks[0].mask) << "the English word again";
			inks.push_back(ink);
		}
	}
}

TEST(LanguageFreeArt, HelpPicturesHoldNoWriting)
{
	// One picture per minigame serves all six languages (the sheet's heading names the game
	// in the player's), so a word drawn into it would be one language's for everyone. The
	// scene's tints stay well short of the white the writing was drawn in.
	const fs::path games = demodata::Write("help_picture_art") / "data" / "minigames";
	int pictures = 0;
	for (const fs::directory_entry& e : fs::directory_iterator(games))
	{
		const fs::path path = e.path() / "help.png";
		if (!fs::exists(path))
			continue;
		++pictures;
		const PngPicture p = ReadPngRgb(path.string());
		ASSERT_TRUE(p.ok) << path << ": " << p.error;
		int white = 0;
		for (unsigned y = 12; y + 12 < p.height; ++y)
			for (unsigned x = 12; x + 12 < p.width; ++x)
			{
				const unsigned char* px = &p.rgb[(y * p.width + x) * 3];
				white += px[0] > 230 && px[1] > 230 && px[2] > 230;
			}
		EXPECT_EQ(0, white) << path;
	}
	EXPECT_EQ(38, pictures);
}
