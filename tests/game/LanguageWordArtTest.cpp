// The demo data's pictures that hold a word in each language, painted on the real driver:
// the record badges, the bonus games' captions, the in-a-row badges, the pass button, the
// progress captions, the exercise-complete banner, the touch prompt and the car race's
// finishing places. Every language's frame shows its word whole and centred inside its
// frame, and every other language's word differs from the English one (the Japanese one
// too); in these words and the titles' lines an accented capital stands as tall as the
// others, its accent above them. The help sheets' pictures, one file for every language,
// hold no word at all.
#include "DemoData.h"
#include "Draw2DFixture.h"
#include "PngRead.h"

#include "Common/AnimObject2D.h"
#include "Lang.h"
#include "Platform/GLView.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace
{
	namespace fs = std::filesystem;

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
	// The same inks with the edges of their strokes, where the driver's filtering of a sheet
	// it stretches to a power of two blends them with the shadow or ground beside them.
	bool Whitish(const unsigned char* p) { return p[0] > 110 && p[1] > 110 && p[2] > 110; }
	bool Goldish(const unsigned char* p) { return p[0] > 140 && p[1] > 100 && p[2] < 120 && p[0] > p[2] + 60; }
	bool BannerSoft(const unsigned char* p) { return p[0] < 120 && p[2] > p[0] + 40 && p[1] < 170; }

	struct Case
	{
		const char* sprite;
		const char* image;
		int first;  //!< frame of language 0; language l at first + l x step
		bool rimmed;  //!< a rim of the words' colour round the frame
		IsInk ink;
		int step;
		//! The words' ink with its strokes' blended edges.
		IsInk soft;
	};

	const Case kCases[] = {
		{"2d/new_record_blue.bsprite", "2d/new_record_blue.png", 0, true, White, 1, Whitish},
		{"2d/new_record.bsprite", "2d/new_record_yellow.png", 0, false, White, 1, Whitish},
		{"2d/new_record.bsprite", "2d/new_record_green.png", 6, true, White, 1, Whitish},
		{"2d/multilanguage_inarow.bsprite", "2d/multilanguage_inarow.png", 30, true, White, 1, Whitish},
		{"2d/multilanguage_inarow.bsprite", "2d/multilanguage_inarow.png", 36, true, White, 1, Whitish},
		{"2d/multilanguage_inarow.bsprite", "2d/multilanguage_inarow.png", 42, false, Gold, 1, Goldish},
		{"minigames/square/button_pass.bsprite", "minigames/square/button_pass.png", 0, false, White, 1, Whitish},
		{"menu/gameprogress_text.bsprite", "menu/gameprogress_text.png", 0, false, White, 1, Whitish},
		{"menu/gameprogress_text.bsprite", "menu/gameprogress_text.png", 24, false, White, 1, Whitish},
		{"2d/exercise_complete.bsprite", "2d/exercise_complete_blue.png", 0, false, BannerInk, 1, BannerSoft},
		{"2d/touch_screen.bsprite", "2d/touch_screen.png", 0, false, White, 1, Whitish},
		{"minigames/finishline/minigame_finishline.bsprite", "minigames/finishline/minigame_finishline.png", 0, false, White, 5, Whitish},
		{"minigames/finishline/minigame_finishline.bsprite", "minigames/finishline/minigame_finishline.png", 3, false, White, 5, Whitish},
	};

	class LanguageWordArt : public GLESDrawFixture
	{
	protected:
		//! The words of a frame painted `pixels` screen pixels a texel: its shapes lit by
		//! `isInk` that keep clear of the frame's edge (its outer `pixels`). A rim of the
		//! words' colour reaches the edge, and so would a word cut by its frame: edgeShapes
		//! counts those.
		Ink WordInk(AnimObject2D& a, int frame, const IsInk& isInk, int& edgeShapes, float pixels = 1.0f)
		{
			a.SetScale(1.0f, 1.0f);
			const int x0 = a.GetFrameOffsetX(frame), y0 = a.GetFrameOffsetY(frame);
			const int w = (int)std::ceil(a.GetFrameWidth(frame) * pixels), h = (int)std::ceil(a.GetFrameHeight(frame) * pixels);
			const int rim = (int)std::ceil(pixels);
			Ink ink;
			ink.width = w;
			ink.mask.assign((size_t)(w * h), false);
			edgeShapes = 0;
			// The screen shows the design space at two thirds, its visible part from x 67: the
			// frame's top left on the screen's (2, 2).
			const float scale = 1.5f * pixels;
			driver->beginScene(true, true, irr::video::SColor(255, 0, 0, 0));
			graphics->Start2DRender();
			a.SetScale(scale, scale);
			a.PaintFrame(frame, 67 + 3 - x0 * scale, 3 - y0 * scale, 0);
			graphics->End2DRender();
			std::vector<unsigned char> shot((size_t)GLView::kSurfaceWidth * GLView::kSurfaceHeight * 4);
			irr::video::GL.glReadPixels(0, 0, GLView::kSurfaceWidth, GLView::kSurfaceHeight, GL_RGBA, GL_UNSIGNED_BYTE,
					shot.data());
			driver->endScene();
			EXPECT_TRUE(2 + w <= GLView::kSurfaceHeight && 2 + h <= GLView::kSurfaceWidth) << "frame " << frame;
			if (2 + w > GLView::kSurfaceHeight || 2 + h > GLView::kSurfaceWidth)
				return ink;
			std::vector<bool> lit((size_t)(w * h), false);
			for (int y = 0; y < h; ++y)
				for (int x = 0; x < w; ++x)
					lit[(size_t)(y * w + x)] = isInk(&shot[((size_t)(2 + x) * GLView::kSurfaceWidth + (size_t)(2 + y)) * 4]);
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
					edge = edge || x < rim || y < rim || x >= w - rim || y >= h - rim;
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
			return ink;
		}
	};
}

TEST_F(LanguageWordArt, EachLanguageShowsItsOwnWordWholeInItsFrame)
{
	const fs::path data = demodata::Write("language_word_art") / "data";

	for (const Case& c : kCases)
	{
		AnimObject2D a;
		ASSERT_TRUE(a.Load((data / c.sprite).string().c_str(), (data / c.image).string().c_str())) << c.sprite;
		std::vector<Ink> inks;
		for (int lang = 0; lang < LangMgr::k_LangNum; ++lang)
		{
			const int frame = c.first + lang * c.step;
			SCOPED_TRACE(testing::Message() << c.sprite << " frame " << frame);
			int edgeShapes = 0;
			const Ink ink = WordInk(a, frame, c.ink, edgeShapes);
			const int w = ink.width, h = w ? (int)ink.mask.size() / w : 0;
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

namespace
{
	//! A letter of a word: the columns x0 to x1 of its ink and the rows of its parts, the
	//! part over the first blank inside it (its mark) and the part under it (the letter), or
	//! the letter alone (markTop > markBottom); width is the letter's.
	struct WordLetter
	{
		int x0, x1, top, bottom, markTop = 0, markBottom = -1, width = 0;
	};

	//! The letters of a word's ink: its runs of inked columns.
	std::vector<WordLetter> WordLetters(const Ink& ink)
	{
		const int w = ink.width, h = w ? (int)ink.mask.size() / w : 0;
		const auto lit = [&](int x, int y) { return (bool)ink.mask[(size_t)(y * w + x)]; };
		std::vector<WordLetter> letters;
		for (int x = 0; x < w;)
		{
			const auto inked = [&](int column) {
				for (int y = 0; y < h; ++y)
					if (lit(column, y))
						return true;
				return false;
			};
			if (!inked(x))
			{
				++x;
				continue;
			}
			WordLetter l{x, x, h, -1};
			// Letters stand two blank columns apart or more (filtering may lose a single column
			// of a stroke).
			while (l.x1 + 1 < w && (inked(l.x1 + 1) || (l.x1 + 2 < w && inked(l.x1 + 2))))
				++l.x1;
			x = l.x1 + 1;
			std::vector<bool> row((size_t)h, false);
			for (int y = 0; y < h; ++y)
				for (int c = l.x0; c <= l.x1; ++c)
					row[(size_t)y] = row[(size_t)y] || lit(c, y);
			for (int y = 0; y < h; ++y)
				if (row[(size_t)y])
					l.top = std::min(l.top, y), l.bottom = y;
			// The mark's blank: two rows or more (filtering may lose a single row of a stroke).
			for (int gap = l.top; gap + 1 <= l.bottom; ++gap)
				if (!row[(size_t)gap] && !row[(size_t)gap + 1])
				{
					l.markTop = l.top, l.markBottom = gap - 1;
					while (l.markBottom > l.markTop && !row[(size_t)l.markBottom])
						--l.markBottom;
					l.top = gap;
					while (!row[(size_t)l.top])
						++l.top;
					break;
				}
			int c0 = w, c1 = -1;
			for (int y = l.top; y <= l.bottom; ++y)
				for (int c = l.x0; c <= l.x1; ++c)
					if (lit(c, y))
						c0 = std::min(c0, c), c1 = std::max(c1, c);
			l.width = c1 - c0 + 1;
			letters.push_back(l);
		}
		return letters;
	}

	//! The value most of vs take (the least of equals).
	int Most(std::vector<int> vs)
	{
		std::sort(vs.begin(), vs.end());
		int best = vs.empty() ? 0 : vs[0], count = 0;
		for (size_t i = 0; i < vs.size();)
		{
			size_t j = i;
			while (j < vs.size() && vs[j] == vs[i])
				++j;
			if ((int)(j - i) > count)
				count = (int)(j - i), best = vs[i];
			i = j;
		}
		return best;
	}
}

TEST_F(LanguageWordArt, AnAccentedCapitalOfAWordStandsAsTallAsTheOthersUnderItsMark)
{
	// Each language's word in the pictures above and the title's line (game text 5 under
	// the name, in white): the capitals' height is the rows most of its letters span; a
	// letter under a mark (its ink parted by a blank row, the part under it at least half
	// that height and wider than two strokes, which leaves out the inverted "!" and the
	// dots of "!" and ":") stands as tall as the others, its mark over their top. Drawn
	// small under its accent, inside the capitals' height, É read as a small é: "GYM
	// CéRéBRALE", "EXERCICE TERMINé", "NUEVO RéCORD", "üBUNG".
	const fs::path data = demodata::Write("language_word_art_marks") / "data";
	std::vector<Case> cases(std::begin(kCases), std::end(kCases));
	std::vector<std::string> titleSprites, titleImages;
	for (int lang = 0; lang < LangMgr::k_LangNum; ++lang)
		if (lang != LangMgr::LANG_JP)
		{
			const std::string title = "2d/title_" + std::string(LangMgr::k_LangCodes + lang * 2, 2);
			titleSprites.push_back(title + ".bsprite"), titleImages.push_back(title + ".png");
		}
	for (size_t k = 0; k < titleSprites.size(); ++k)
		cases.push_back({titleSprites[k].c_str(), titleImages[k].c_str(), 0, false, White, 0, Whitish});
	for (size_t k = 0; k < cases.size(); ++k)
	{
		const Case& c = cases[k];
		AnimObject2D a;
		ASSERT_TRUE(a.Load((data / c.sprite).string().c_str(), (data / c.image).string().c_str())) << c.sprite;
		// The title pictures hold one language each.
		const int languages = k < std::size(kCases) ? LangMgr::k_LangNum : 1;
		for (int lang = 0; lang < languages; ++lang)
		{
			// Kana and kanji have no capitals; their strokes stand apart.
			if (languages > 1 && lang == LangMgr::LANG_JP)
				continue;
			const int frame = c.first + lang * c.step;
			int edgeShapes = 0;
			// Two pixels a texel, or a pixel and a half where the frame is too wide for that:
			// a pixel a texel, the rows of the letters of a sheet the driver stretches blur
			// into one another.
			a.SetScale(1.0f, 1.0f);
			const float pixels = 2 * a.GetFrameWidth(frame) + 4 <= GLView::kSurfaceHeight ? 2.0f : 1.5f;
			const Ink ink = WordInk(a, frame, c.soft, edgeShapes, pixels);
			const std::vector<WordLetter> letters = WordLetters(ink);
			ASSERT_FALSE(letters.empty()) << c.image << " frame " << frame;
			std::vector<int> tops, bottoms;
			for (const WordLetter& l : letters)
				tops.push_back(l.markTop <= l.markBottom ? l.markTop : l.top), bottoms.push_back(l.bottom);
			const int top = Most(tops), bottom = Most(bottoms), tall = bottom - top + 1;
			for (const WordLetter& l : letters)
			{
				if (l.markTop > l.markBottom || std::abs(l.bottom - bottom) > 2 || 2 * (l.bottom - l.top + 1) < tall
						|| 7 * l.width <= 2 * tall)
					continue;
				EXPECT_TRUE(std::abs(l.top - top) <= 1 && l.markBottom < top)
					<< c.image << " frame " << frame << ": the letter in columns " << l.x0 << " to " << l.x1 << " stands "
					<< l.bottom - l.top + 1 << " rows tall under its mark (rows " << l.markTop << " to " << l.markBottom
					<< "), the word's capitals " << tall << " (rows " << top << " to " << bottom
					<< "): an accented capital drawn small, its accent inside the capitals' height";
			}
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
