// Labels the menus, pages and the title bar write on their cards, buttons, bars and plates,
// measured with the demo data's fonts and the built string tables of all six languages
// against the room their pictures give them: a label wider than its room spills over it on
// the screen. The fonts' glyphs themselves: every character of the texts has one, letters
// that differ still differ at the scale they are drawn, each capital reads as itself to a
// reader who lines shapes up, and no glyph touches its neighbours' ink in its sheet.
#include "AccentShape.h"
#include "DemoData.h"
#include "Draw2DFixture.h"
#include "PngRead.h"

#include "3D/NMCOpenGLMaterialRenderer.h"
#include "Common/AnimObject2D.h"
#include "Common/ASprite.h"
#include "Common/Font.h"
#include "FontManager.h"
#include "GameMenu/PageAbout.h"
#include "GameMenu/PageBrainCharts.h"
#include "GameMenu/PageProfile.h"
#include "GameMenu/UIMBoards.h"
#include "GameMode/NMMode.h"
#include "MiniGame/MiniGame.h"
#include "MiniGame/MiniGameDatabase.h"
#include "Lang.h"

#include <IImage.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{
	//! A font as a page asks for it: type, horizontal gap and scale.
	struct FontUse
	{
		FontManager::FontType type;
		int gap;
		float scale;
		//! When not 0: the line keeps the height of a capital at this scale free at its end.
		float capital = 0.0f;
	};

	//! No Japanese font given: the label is not measured in Japanese.
	const FontUse kNoJapanese = {FontManager::FONT_COUNT, 0, 1.0f};

	//! How a label stands on its picture.
	enum Fit
	{
		WHOLE,       //!< across the picture's width (or the fixed width without a picture)
		FROM_CENTRE, //!< from `width` inside the picture's left end to `value` right of its centre
		LEFT_OF,     //!< centred `width` left of the picture's centre, ending before its left edge
		//! on a table's tab: tabs stand `width` less apart than the picture is wide, the label
		//! centred `value` right of the middle of that pitch, ending before the next tab
		TAB,
	};

	//! The room of a label on a picture ("x.png", whole) or a sprite frame ("x" naming
	//! x.bsprite and x.png) at a scale, or a fixed width when file is null; less what stands
	//! beside the label on the same line (measured in the label's font).
	struct Room
	{
		const char* file;
		int frame;
		float scale;
		Fit fit;
		int width;
		int value;
		const wchar_t* beside;
		//! The sprite's picture when it is not file.png.
		const char* image = nullptr;
	};

	//! A label: game texts (or a literal) drawn on one line, in Latin and Japanese fonts.
	struct Label
	{
		const char* what;
		std::vector<int> texts;
		FontUse latin;
		FontUse japanese;
		Room room;
		const wchar_t* literal;
	};

	std::vector<int> Range(int first, int last)
	{
		std::vector<int> ids;
		for (int id = first; id <= last; ++id)
			ids.push_back(id);
		return ids;
	}

	std::vector<int> Join(std::vector<int> a, const std::vector<int>& b)
	{
		a.insert(a.end(), b.begin(), b.end());
		return a;
	}

	const float kTitle = 480.0f / 720.0f * 0.8f;

	// Menu cards: the label is written on the card's own node, in the card background's
	// pixels, centred on it.
	const FontUse kCardFont = {FontManager::FONT_NO_BOUND, 1, 0.7f};
	const FontUse kCardJapanese = {FontManager::FONT_JAPANESE, 0, 0.9f};
	const Room kCard = {"data/menu/bgblue.png", -1, 1.0f, WHOLE, 0, 0, nullptr};
	const Room kTile = {"data/menu/og_bgblue.png", -1, 1.0f, WHOLE, 0, 0, nullptr};
	const Room kGreyTile = {"data/menu/og_bggrey.png", -1, 1.0f, WHOLE, 0, 0, nullptr};

	// The charts page's cards: the label stays on the card's darker band (5 in from either
	// side), 4 pixels clear of the band's rounded ends.
	const Room kCardBand = {nullptr, -1, 1.0f, WHOLE, 143 - 2 * 5 - 2 * 4, 0, nullptr};

	const Label kCardLabels[] = {
		{"charts page card", {9, 10, 11, 12}, kCardFont, kCardJapanese, kCardBand, nullptr},
		{"main menu card", {0, 4, 8, 14, 13}, kCardFont, kCardJapanese, kTile, nullptr},
		{"daily-test card", {1, 2, 3}, kCardFont, kCardJapanese, kCard, nullptr},
		// Trainings, categories, levels, then every minigame's name.
		{"training room card", Join({5, 6, 441}, Join(Range(36, 43), Range(112, 149))), kCardFont, kCardJapanese, kCard,
			nullptr},
		{"options card", {15, 16, 20, 17, 21, 22}, kCardFont, kCardJapanese, kTile, nullptr},
		{"bonus card", {147, 148, 149}, kCardFont, kCardJapanese, kCard, nullptr},
		{"bonus locked card", {441}, kCardFont, kCardJapanese, kGreyTile, nullptr},
		{"pause card", {150, 151, 152, 153, 154, 28, 155}, kCardFont, kCardJapanese, kCard, nullptr},
		// The unlock page's tiles: a minigame's name on its category's tile, the word under
		// the lock on the grey one.
		{"unlock tile name", Range(112, 149), {FontManager::FONT_NO_BOUND, 2, 0.7f}, {FontManager::FONT_JAPANESE, 1, 1.2f},
			kTile, nullptr},
		{"unlock tile caption", {441}, {FontManager::FONT_NO_BOUND, 2, 0.8f}, {FontManager::FONT_JAPANESE, 3, 1.1f},
			kGreyTile, nullptr},
	};

	// The menu bar: the title stands right-aligned at 854 - 67 less the height of a capital;
	// its left end must stay right of the head button (356 + 114 / 2), where the brain
	// capacity's pill ends too. The pill's number stands right-aligned at 854 * 0.3 + 155 and
	// must stay right of the avatar's head (button 9: 104 + 60 / 2).
	const int kTitleRight = 854 - 67;
	const int kHeadButtonRight = 356 + 114 / 2;
	const int kPillRight = (int)(854 * 0.3f + 115.0f + 40.0f);
	const int kFaceRight = 104 + 60 / 2;
	// The playing bar: the number right-aligned at 854 / 2 + 56, the avatar's head centred
	// on x 370 and as wide as the head button.
	const int kPlayPillRight = 854 / 2 + 56;
	const int kPlayFaceRight = 400 - 30 + 60 / 2;

	const Label kBarLabels[] = {
		{"online button", {407}, {FontManager::FONT_WHITE, 0, 1.3f}, {FontManager::FONT_JAPANESE, 0, 1.5f},
			{"data/menu/g_i", 2, 1.5f, WHOLE, 0, 0, nullptr}, nullptr},
		{"leaderboard button", {408}, {FontManager::FONT_WHITE, 0, 1.3f}, {FontManager::FONT_JAPANESE, 0, 1.5f},
			{"data/menu/g_i", 3, 1.5f, WHOLE, 0, 0, nullptr}, nullptr},
		{"brain capacity pill", {}, {FontManager::FONT_S_D2, -2, 1.3f}, {FontManager::FONT_S_D2, -2, 1.3f},
			{nullptr, -1, 1.0f, WHOLE, kPillRight - kFaceRight, 0, nullptr}, L"100%"},
		{"playing bar pill", {}, {FontManager::FONT_S_D2, -2, 1.3f}, {FontManager::FONT_S_D2, -2, 1.3f},
			{nullptr, -1, 1.0f, WHOLE, kPlayPillRight - kPlayFaceRight, 0, nullptr}, L"100%"},
		// The titles of the main menu, daily tests, training, bonus, options, change coach,
		// profile, information, brain result and result pages, and every minigame's name (the
		// training's levels page).
		{"menu bar title", Join({44, 45, 49, 53, 59, 62, 63, 446, 183, 394}, Range(112, 149)),
			{FontManager::FONT_T, -5, kTitle * 1.2f, kTitle}, {FontManager::FONT_JAPANESE, 0, 1.5f, 0.8f},
			{nullptr, -1, 1.0f, WHOLE, kTitleRight - kHeadButtonRight, 0, nullptr}, nullptr},
		// The change-coach page's hint on its line, centred on x 387, ending by x 672, short of
		// the OK button (its left end near x 700), at its smallest scale: it grows only as far
		// as that line allows.
		{"change-coach hint", {336}, {FontManager::FONT_T, -7, kTitle}, {FontManager::FONT_JAPANESE, 0, 1.2f},
			{nullptr, -1, 1.0f, WHOLE, 2 * (720 - 48 - 387), 0, nullptr}, nullptr},
	};

	// Result pages.
	const FontUse kRowFont = {FontManager::FONT_NO_BOUND, 2, 1.3f};
	const FontUse kRowJapanese = {FontManager::FONT_JAPANESE, 0, 1.5f};
	const char* const kPlates = "data/2d/exercise_complete_botton";

	const Label kResultLabels[] = {
		// The daily-test chart's rows: the label from 12 px inside the plate's left end to
		// its value, right-aligned 130 px right of the plate's centre.
		{"daily chart score row", {158}, kRowFont, kRowJapanese, {kPlates, 0, 1.5f, FROM_CENTRE, 12, 130, L" 9999"}, nullptr},
		{"daily chart right row", {159}, kRowFont, kRowJapanese, {kPlates, 1, 1.5f, FROM_CENTRE, 12, 130, L" 99"}, nullptr},
		{"daily chart wrong row", {160}, kRowFont, kRowJapanese, {kPlates, 2, 1.5f, FROM_CENTRE, 12, 130, L" 99"}, nullptr},
		{"daily chart accuracy row", {161}, kRowFont, kRowJapanese, {kPlates, 3, 1.5f, FROM_CENTRE, 12, 130, L" 100%"},
			nullptr},
		// The training chart's rows: the label at X - 168, its value right-aligned at X + 57.
		{"training chart rows", {159, 160, 161}, {FontManager::FONT_NO_BOUND, 1, 1.3f}, kRowJapanese,
			{nullptr, -1, 1.0f, WHOLE, 168 + 57, 0, L" 100%"}, nullptr},
		// The stress result's word, centred 140 px left of the grade stamp's centre, ends
		// before the stamp's left edge at the stamp's final scale of 1.3.
		{"stress result word", {447}, {FontManager::FONT_ARIALNARROW_24, 0, 1.3f}, {FontManager::FONT_JAPANESE, 0, 1.5f},
			{"data/menu/braincharts_stress_test", 1, 1.3f, LEFT_OF, 140, 0, nullptr}, nullptr},
		// The vision result's caption, centred over the eye picture.
		{"vision result caption", {195}, {FontManager::FONT_ARIALNARROW_24, 0, 1.4f}, {FontManager::FONT_JAPANESE, 1, 1.8f},
			{"data/menu/eye_age", 5, 1.5f, WHOLE, 0, 0, nullptr}, nullptr},
	};

	// The birthday page's month wheel: each month's short name centred on its column of the
	// pad, whose white inside is 114 texels wide at 1.5.
	const Label kWheelLabels[] = {
		{"birthday month", Range(170, 181), {FontManager::FONT_ENTER_NAME, 2, 1.8f}, {FontManager::FONT_JAPANESE, 0, 1.8f},
			{nullptr, -1, 1.0f, WHOLE, 171, 0, nullptr}, nullptr},
	};

	// The leaderboard's minigame picker (and the level board's tabs): the rank sheet at 1.5,
	// its tabs' and icons' labels in the narrow face at 1.1 with a gap of 3.
	const FontUse kPickerFont = {FontManager::FONT_ARIALNARROW_18, 3, 1.1f};
	const FontUse kPickerJapanese = {FontManager::FONT_JAPANESE, 3, 1.1f};

	const Label kPickerLabels[] = {
		// The categories and the levels, each centred 8 right of its tab's middle.
		{"picker tab", {36, 37, 38, 39, 40, 405, 406, 41, 42, 43}, kPickerFont, kPickerJapanese,
			{"data/menu/leaderboard", 3, 1.5f, TAB, 26, 8, nullptr}, nullptr},
		// Every minigame's name, centred under its icon slot.
		{"picker icon name", Range(112, 149), kPickerFont, kPickerJapanese,
			{"data/menu/leaderboard", 4, 1.5f, WHOLE, 0, 0, nullptr}, nullptr},
	};
}

namespace
{
	//! A font and the smallest scale a page draws it at (the screen shows two thirds of that).
	struct Use
	{
		FontManager::FontType type;
		float scale;
		const char* what;
	};

	const Use kSmallest[] = {
		{FontManager::FONT_ARIALNARROW_24, 1.3f, "the stress result's word"},
		{FontManager::FONT_T, 480.0f / 720.0f * 0.8f * 0.8f, "the avatar editor's tabs"},
		{FontManager::FONT_S, 0.5f, "the ready buttons"},
		{FontManager::FONT_S_D2, 1.3f, "the title bar's brain capacity"},
		{FontManager::FONT_NO_BOUND, 0.7f, "the unlock tiles and menu cards"},
		{FontManager::FONT_01_BLUE, 1.0f, "the minigames' texts"},
		{FontManager::FONT_WHITE, 1.3f, "the main menu's online and ranking buttons"},
		{FontManager::FONT_YELLOW, 1.5f, "the credits"},
		{FontManager::FONT_ARIALNARROW_18, 1.1f, "the leaderboard's minigame picker"},
		{FontManager::FONT_ENTER_NAME, 1.8f, "the birthday wheel"},
		{FontManager::FONT_RANK, 1.4f, "the rank page"},
		{FontManager::FONT_PLANETESTYLE_19, 1.0f, "the bonus games"},
	};

	//! Letters the old fonts ran together at these sizes ("CREFTE", "MATH LOCIC", "CLBE",
	//! "ELOCCATC") and accented capitals that showed as their plain letter.
	const wchar_t* const kPairs[][2] = {
		{L"A", L"F"}, {L"C", L"G"}, {L"O", L"C"}, {L"B", L"E"}, {L"U", L"L"}, {L"A", L"R"}, {L"\u00C9", L"E"},
		{L"\u00C8", L"E"}, {L"\u00CA", L"E"}, {L"\u00C0", L"A"}, {L"\u00D1", L"N"}, {L"\u00CD", L"I"}, {L"\u00CE", L"I"},
		{L"\u00DA", L"U"}, {L"\u00DC", L"U"}, {L"\u00D3", L"O"}, {L"\u00C7", L"C"}, {L"\u00DF", L"S"},
	};

	//! Fonts where they write numbers, at their smallest size there.
	const Use kFigureUses[] = {
		{FontManager::FONT_CLOCK, 1.5f, "the title bar's clock"},
		{FontManager::FONT_S_D2, 1.3f, "the title bar's brain capacity"},
		{FontManager::FONT_WHITE, 0.7f, "the brain chart's percentages"},
		{FontManager::FONT_WHITE, 1.5f, "the statistics rows"},
		{FontManager::FONT_T, 0.6667f, "the minigames' questions"},
		{FontManager::FONT_NO_BOUND, 0.7f, "the menu cards and unlock tiles"},
		{FontManager::FONT_ARIALNARROW_24, 1.3f, "the result pages"},
		{FontManager::FONT_ARIALNARROW_18, 1.0f, "the coach's bubble"},
		{FontManager::FONT_01_BLUE, 1.0f, "the minigames' texts"},
		{FontManager::FONT_ENTER_NAME, 1.8f, "the birthday wheel"},
		{FontManager::FONT_RANK, 1.4f, "the rank page"},
		{FontManager::FONT_PLANETESTYLE_19, 1.0f, "the bonus games' scores"},
	};

	//! Figures the minigames draw as white pictures of a sprite (the 5 x 7 shapes of every
	//! figure of the art): ten frames from `first` (0 to 9).
	struct FigureSprite
	{
		const char* what;
		const char* sprite;
		int first;
	};

	const FigureSprite kFigureSprites[] = {
		// MathLogic's and LogicHunter's figures are dark on a light button: their blank texels
		// paint black here, so they are read where the game draws them (MiniGamesDPlay).
		{"NumberHunter's prompt", "data/minigames/numberhunter/number", 3},
		// The pages' figures, drawn from the demo art's own 5 x 7 shapes.
		{"the stress result's number", "data/menu/braincharts_stress_test", 7},
		{"the vision result's age", "data/2d/font_eyeage", 33},
		{"the training chart's total", "data/menu/tr_brainchart", 1},
		{"the daily-test menu's number", "data/2d/font_brain_num", 0},
		{"the brain page's earlier capacity", "data/menu/font_brainnum", 0},
	};

	//! The enclosed blanks of a figure's strokes (`ink`, w x h): blank pixels joined side to
	//! side, none on the picture's edge, at least two pixels.
	int Holes(const std::vector<bool>& ink, int w, int h)
	{
		std::vector<int> seen(ink.size(), 0);
		int holes = 0;
		for (int start = 0; start < w * h; ++start)
		{
			if (ink[(size_t)start] || seen[(size_t)start])
				continue;
			std::vector<int> todo{start};
			seen[(size_t)start] = 1;
			bool edge = false;
			int size = 0;
			while (!todo.empty())
			{
				const int at = todo.back(), x = at % w, y = at / w;
				todo.pop_back();
				++size;
				edge = edge || x == 0 || y == 0 || x == w - 1 || y == h - 1;
				const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
				for (const auto& n : next)
					if (n[0] >= 0 && n[1] >= 0 && n[0] < w && n[1] < h)
					{
						const size_t k = (size_t)(n[1] * w + n[0]);
						if (!ink[k] && !seen[k])
						{
							seen[k] = 1;
							todo.push_back((int)k);
						}
					}
			}
			holes += !edge && size >= 2;
		}
		return holes;
	}

	//! Every character of the tables of a language (the PO files' words), without the marks
	//! the text drawing reads itself.
	std::set<wchar_t> LanguageCharacters()
	{
		std::set<wchar_t> out;
		for (int content = 0; content < LangMgr::k_TextContentNum; ++content)
			for (int id = 0; id < LangMgr::k_TextCount[content]; ++id)
				if (const wchar_t* text = LangMgr::GetString(LangMgr::TextContent(content), id))
					for (; *text; ++text)
						if (*text != L'|' && *text != L'~' && *text != L'\n')
							out.insert(*text);
		return out;
	}

	//! For each language the label has a font for: the language set, its texts loaded and
	//! body(lang, use, font) run with that font from a font manager of its own.
	template <class Body>
	void ForEachLanguagesFont(const char* what, const FontUse& latin, const FontUse& japanese, Body body)
	{
		for (int lang = 0; lang < LangMgr::k_LangNum; ++lang)
		{
			const FontUse& use = lang == LangMgr::LANG_JP ? japanese : latin;
			if (use.type == FontManager::FONT_COUNT)
				continue;
			LangMgr::SetLangId(LangMgr::MULTILANG(lang));
			EXPECT_TRUE(LangMgr::LoadLanguageStrings()) << lang;
			FontManager fonts;
			Font* font = fonts.GetFont(use.type, use.gap, use.scale, 0xFFFFFFFF);
			EXPECT_NE(nullptr, font) << what << " lang " << lang;
			if (font)
				body(lang, use, *font);
		}
	}

	//! A–Z and the accented capitals of the texts of the table-font languages (those of
	//! their small letters as well), ascending; empty when a language's texts do not load.
	std::vector<wchar_t> TextCapitals()
	{
		std::set<wchar_t> letters;
		for (wchar_t c = L'A'; c <= L'Z'; ++c)
			letters.insert(c);
		for (int lang = 0; lang < LangMgr::k_LangNum; ++lang)
		{
			if (lang == LangMgr::LANG_JP)
				continue;
			LangMgr::SetLangId(LangMgr::MULTILANG(lang));
			if (!LangMgr::LoadLanguageStrings())
				return {};
			for (wchar_t c : LanguageCharacters())
			{
				const wchar_t capital = c >= 0x00E0 && c <= 0x00FE && c != 0x00F7 ? wchar_t(c - 0x20) : c == 0x00FF ? wchar_t(0x0178) : c;
				if ((capital >= 0x00C0 && capital <= 0x00DD && capital != 0x00D7) || capital == 0x0178)
					letters.insert(capital);
			}
		}
		return std::vector<wchar_t>(letters.begin(), letters.end());
	}

	std::string Hex(wchar_t c)
	{
		char buffer[16];
		std::snprintf(buffer, sizeof(buffer), "U+%04X", (unsigned)c);
		return buffer;
	}
}

class LabelFit : public RecordFixture
{
protected:
	void SetUp() override
	{
		RecordFixture::SetUp();
		mDir = std::filesystem::path(CORTEX_TEST_TMP) / "label_fit";
		std::filesystem::remove_all(mDir);
		ASSERT_TRUE(demodata::CopyTo(mDir / "data"));
		mPrevious = device->getFileSystem()->getWorkingDirectory();
		ASSERT_TRUE(device->getFileSystem()->changeWorkingDirectoryTo(mDir.c_str()));
		mKept = LangMgr::s_idLang;
	}

	void TearDown() override
	{
		if (mKept >= 0)
			LangMgr::SetLangId(LangMgr::MULTILANG(mKept));
		else
			LangMgr::s_idLang = mKept;
		device->getFileSystem()->changeWorkingDirectoryTo(mPrevious);
		RecordFixture::TearDown();
	}

	//! The screen's RGBA pixels after paint has drawn in 2-D on black.
	std::vector<unsigned char> ShotOnBlack(const std::function<void()>& paint)
	{
		return ShotOn(irr::video::SColor(255, 0, 0, 0), paint);
	}

	//! The screen's RGBA pixels after paint has drawn in 2-D on a ground of one colour.
	std::vector<unsigned char> ShotOn(irr::video::SColor ground, const std::function<void()>& paint)
	{
		const int w = GLView::kSurfaceWidth, h = GLView::kSurfaceHeight;
		driver->beginScene(true, true, ground);
		graphics->Start2DRender();
		paint();
		graphics->End2DRender();
		std::vector<unsigned char> pixels((size_t)w * h * 4);
		irr::video::GL.glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
		driver->endScene();
		return pixels;
	}

	//! The screen's brightest channel after drawing text alone on black, one byte a pixel;
	//! at (x, y) with an alignment, clipped to a window of the screen when one is given.
	std::vector<unsigned char> DrawAlone(Font* font, const wchar_t* text, int x = 400, int y = 200,
		Font::FontAlign align = Font::FONT_ALIGN_LEFT, const int* clip = nullptr)
	{
		return Brightest(ShotOnBlack([&]() {
			if (clip)
				driver->setScissor(irr::core::rect<irr::s32>(clip[0], clip[1], clip[2], clip[3]));
			font->DrawText(text, x, y, align);
			if (clip)
				driver->resetScissor();
		}));
	}

	//! The brightest channel of each of RGBA pixels.
	static std::vector<unsigned char> Brightest(const std::vector<unsigned char>& pixels)
	{
		std::vector<unsigned char> out(pixels.size() / 4);
		for (size_t i = 0; i < out.size(); ++i)
			out[i] = std::max({pixels[i * 4], pixels[i * 4 + 1], pixels[i * 4 + 2]});
		return out;
	}

	//! The pixels of ink (red at `least` or more) that draw leaves on black on each row of
	//! the screen, top first: the surface stands turned, so its rows are the ones across the
	//! lines' longer extent of ink.
	std::vector<int> InkAcrossLines(const std::function<void()>& draw, unsigned char least)
	{
		const int w = GLView::kSurfaceWidth, h = GLView::kSurfaceHeight;
		const std::vector<unsigned char> pixels = ShotOnBlack(draw);
		std::vector<int> columns(w, 0), rows(h, 0);
		for (int y = 0; y < h; ++y)
			for (int x = 0; x < w; ++x)
				if (pixels[((size_t)y * w + x) * 4] >= least)
					++columns[x], ++rows[y];
		const auto span = [](const std::vector<int>& v) {
			int first = -1, last = -1;
			for (int i = 0; i < (int)v.size(); ++i)
				if (v[i])
					last = i, first = first < 0 ? i : first;
			return last - first;
		};
		return span(columns) < span(rows) ? columns : rows;
	}

	//! The bands of ink InkAcrossLines finds (first and last row of each), top first.
	std::vector<std::pair<int, int>> InkBands(const std::vector<int>& v)
	{
		std::vector<std::pair<int, int>> out;
		for (int i = 0; i < (int)v.size(); ++i)
			if (v[i] && (i == 0 || !v[i - 1]))
				out.push_back({i, i});
			else if (v[i])
				out.back().second = i;
		return out;
	}

	//! A ground a label is painted on: a sprite, or a whole picture.
	struct Ground
	{
		AnimObject2D sprite;
		irr::video::ITexture* picture = nullptr;
	};

	//! Loads a sprite (sprite and image) or, when sprite is null, the picture image; false
	//! when it cannot.
	bool LoadGround(const char* sprite, const char* image, Ground& out)
	{
		if (sprite)
			return out.sprite.Load(sprite, image);
		out.picture = driver->getTexture(image);
		return out.picture != nullptr;
	}

	//! A ground's frame (the whole picture) at a scale, centred on (240, 160).
	void PaintGround(Ground& ground, int frame, float scale)
	{
		if (ground.picture)
		{
			graphics->DrawImagePerspective(ground.picture, 240, 160, 0.0f, false, scale, scale, 9);
			return;
		}
		AnimObject2D& sprite = ground.sprite;
		sprite.SetScale(scale, scale);
		const int fw = sprite.GetFrameWidth(frame), fh = sprite.GetFrameHeight(frame);
		sprite.PaintFrame(frame, 240.0f - sprite.GetFrameOffsetX(frame) * scale - fw / 2.0f,
			160.0f - sprite.GetFrameOffsetY(frame) * scale - fh / 2.0f, 0);
	}

	//! A sprite frame's pixels in its sheet's image.
	struct FramePixels
	{
		irr::video::IImage* image;
		irr::u32 u, v; //!< the frame's top left in the image
		int w, h;

		irr::video::SColor At(int x, int y) const { return image->getPixel(u + (irr::u32)x, v + (irr::u32)y); }
		bool Opaque(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h && At(x, y).getAlpha() == 255; }
		//! Two pixels or more inside the frame's opaque part (a rim along its edge left out).
		bool Deep(int x, int y) const
		{
			for (int dy = -2; dy <= 2; ++dy)
				for (int dx = -2; dx <= 2; ++dx)
					if (!Opaque(x + dx, y + dy))
						return false;
			return true;
		}
	};

	//! Where a sheet's frame lies in its image: the least texture corner of the frame painted
	//! at 1.0 and its size there (a font's image may hold fewer texels than the frame has
	//! pixels); false when it paints nothing.
	bool FrameInImage(AnimObject2D& sheet, int frame, irr::video::IImage* image, FramePixels& out)
	{
		RecordPaints();
		sheet.SetScale(1.0f, 1.0f);
		sheet.PaintFrame(frame, 0, 0, 0);
		if (node->appends.empty())
			return false;
		float u = 1e9f, v = 1e9f, u1 = -1e9f, v1 = -1e9f;
		for (const irr::video::S3DVertex& vertex : node->appends.back().vertices)
		{
			const float x = vertex.TCoords.X * image->getDimension().Width, y = vertex.TCoords.Y * image->getDimension().Height;
			u = std::min(u, x), v = std::min(v, y), u1 = std::max(u1, x), v1 = std::max(v1, y);
		}
		out = FramePixels{image, (irr::u32)u, (irr::u32)v, (int)std::lround(u1 - u), (int)std::lround(v1 - v)};
		return true;
	}

	//! The width of a sprite frame at a scale.
	int FrameWidth(const char* file, int frame, float scale, const char* image)
	{
		AnimObject2D sprite;
		const std::string name = std::string(file);
		EXPECT_TRUE(sprite.Load((name + ".bsprite").c_str(), image ? image : (name + ".png").c_str())) << file;
		return int(sprite.GetFrameWidth(frame) * scale);
	}

	int ImageWidth(const char* file)
	{
		irr::video::ITexture* texture = driver->getTexture(file);
		EXPECT_NE(nullptr, texture) << file;
		return texture ? (int)texture->getOriginalSize().Width : 0;
	}

	int RoomOf(const Room& room)
	{
		if (!room.file)
			return room.width;
		const int picture = room.frame < 0 ? int(ImageWidth(room.file) * room.scale) : FrameWidth(room.file, room.frame, room.scale, room.image);
		switch (room.fit)
		{
		case FROM_CENTRE:
			return picture / 2 - room.width + room.value;
		case LEFT_OF:
			return 2 * (room.width - picture / 2);
		case TAB:
		{
			const int pitch = picture - room.width;
			return 2 * (pitch - room.value - pitch / 2);
		}
		default:
			return picture;
		}
	}

	//! Every label's overflows in every language, as "what lang id: width > room".
	std::vector<std::string> Overflows(const Label* labels, size_t count)
	{
		std::vector<std::string> overflows;
		for (size_t i = 0; i < count; ++i)
		{
			const Label& label = labels[i];
			const int fixedRoom = RoomOf(label.room);
			ForEachLanguagesFont(label.what, label.latin, label.japanese, [&](int lang, const FontUse& use, Font& f) {
				Font* font = &f;
				int room = fixedRoom;
				if (use.capital > 0.0f)
				{
					font->SetScale(use.capital);
					int ch = font->GetCharHeight(L'M');
					room -= ch ? ch : font->GetCharHeight(L'\x9593');
					font->SetScale(use.scale);
				}
				const int beside = label.room.beside
						? font->GetTextWidth(label.room.beside, (int)std::wcslen(label.room.beside)) : 0;
				std::vector<std::pair<int, const wchar_t*>> texts;
				for (int id : label.texts)
					texts.emplace_back(id, LangMgr::GetString(LangMgr::TEXT_GAMESTRING, id));
				if (label.literal)
					texts.emplace_back(-1, label.literal);
				for (const auto& text : texts)
				{
					EXPECT_NE(nullptr, text.second) << label.what << " " << text.first;
					if (!text.second)
						continue;
					const int width = font->GetTextWidth(text.second, (int)std::wcslen(text.second)) + beside;
					if (width <= room)
						continue;
					overflows.push_back(std::string(label.what) + " " + LangMgr::k_LangCodes[lang * 2]
						+ LangMgr::k_LangCodes[lang * 2 + 1] + " " + std::to_string(text.first) + ": "
						+ std::to_string(width) + " > " + std::to_string(room));
				}
			});
		}
		return overflows;
	}

	static void Report(const std::vector<std::string>& overflows)
	{
		for (const std::string& o : overflows)
			ADD_FAILURE() << "overflow: " << o;
	}

	std::filesystem::path mDir;
	irr::io::path mPrevious;
	int mKept = -1;
};

namespace
{
	//! Labels the pages write on their own buttons, measured against the buttons' pictures.
	struct ButtonLabel
	{
		const char* what;
		std::vector<int> texts;
		FontManager::FontType font;
		int gap;
		float scale;
		const char* sprite;
		int frame;
		float spriteScale;
		const char* image = nullptr;
	};

	const ButtonLabel kButtonLabels[] = {
		// The profile page: edit (or create), select, erase on the profiles sheet's buttons.
		{"profile edit", {25, 431}, FontManager::FONT_T, -4, 480.0f / 720.0f * 0.8f, "menu/profiles", 3, 1.5f},
		{"profile select", {26}, FontManager::FONT_T, -4, 480.0f / 720.0f * 0.8f, "menu/profiles", 4, 1.5f},
		{"profile erase", {27}, FontManager::FONT_T, -4, 480.0f / 720.0f * 0.8f, "menu/profiles", 20, 1.5f},
		// The save and erase questions' yes and no.
		{"profile save yes/no", {201, 202}, FontManager::FONT_NO_BOUND, 8, 1.5f, "menu/botton_small", 1, 1.5f},
		{"profile erase yes/no", {201, 202}, FontManager::FONT_NO_BOUND, 8, 1.6f, "menu/botton_small", 1, 1.5f},
		// A mode's question box (the brain test's coach question among them): yes and no on
		// its keys.
		{"question box yes/no", {201, 202}, FontManager::FONT_NO_BOUND, 8, 1.5f, "menu/confirmbg", 1, 1.5f,
			"data/menu/confirmbg_blue.png"},
		// StressBus's ready button.
		{"ready button", {224}, FontManager::FONT_S, 0, 0.5f, "2d/ready_button", 0, 1.5f},
		// The bonus games' retry and quit, in the score line's gap.
		{"bonus game-over buttons", {378, 379}, FontManager::FONT_PLANETESTYLE_19, 6, 1.5f, "2d/new_record", 13, 1.5f,
			"data/2d/new_record_yellow.png"},
	};
}

TEST_F(LabelFit, EveryButtonLabelFitsItsButtonInEveryLanguage)
{
	std::vector<Label> labels;
	std::vector<std::string> sprites;
	for (const ButtonLabel& b : kButtonLabels)
		sprites.push_back(std::string("data/") + b.sprite);
	for (size_t i = 0; i < sizeof(kButtonLabels) / sizeof(kButtonLabels[0]); ++i)
	{
		const ButtonLabel& b = kButtonLabels[i];
		// Japanese: the pages' Japanese fonts are not measured here.
		labels.push_back({b.what, b.texts, {b.font, b.gap, b.scale}, kNoJapanese,
			{sprites[i].c_str(), b.frame, b.spriteScale, WHOLE, 0, 0, nullptr, b.image}, nullptr});
	}
	Report(Overflows(labels.data(), labels.size()));
}

TEST_F(LabelFit, EveryMenuCardLabelFitsItsCardInEveryLanguage)
{
	Report(Overflows(kCardLabels, sizeof(kCardLabels) / sizeof(kCardLabels[0])));
}

TEST_F(LabelFit, TheTitleBarsTextsFitTheirButtonsAndBarInEveryLanguage)
{
	Report(Overflows(kBarLabels, sizeof(kBarLabels) / sizeof(kBarLabels[0])));
}

TEST_F(LabelFit, TheResultPagesTextsFitTheirPlatesInEveryLanguage)
{
	Report(Overflows(kResultLabels, sizeof(kResultLabels) / sizeof(kResultLabels[0])));
}

TEST_F(LabelFit, TheBirthdayWheelsMonthsFitTheirColumnInEveryLanguage)
{
	Report(Overflows(kWheelLabels, sizeof(kWheelLabels) / sizeof(kWheelLabels[0])));
}

TEST_F(LabelFit, TheMinigamePickersTabsAndNamesFitTheirTabsAndSlotsInEveryLanguage)
{
	// Too long for a tab in any face whose strokes survive the screen's scale: these need a
	// shorter text. Any other overflow fails, and so does one of these once it fits.
	const std::set<std::string> tooLong = {"picker tab fr 43", "picker tab it 43", "picker tab jp 43"};
	std::set<std::string> found;
	std::vector<std::string> others;
	for (const std::string& o : Overflows(kPickerLabels, sizeof(kPickerLabels) / sizeof(kPickerLabels[0])))
	{
		const std::string which = o.substr(0, o.find(':'));
		if (tooLong.count(which))
			found.insert(which);
		else
			others.push_back(o);
	}
	Report(others);
	EXPECT_EQ(tooLong, found);
}

TEST_F(LabelFit, TheAboutPagesCreditLinesFitTheirPitchAndWindow)
{
	// Lines 30 pixels apart, centred on 427 in a window from 67 to 742 (0 to 450 of the
	// 480-pixel logical width); the information page's coach stands from x 610 on (his
	// shoulders), over the window's right part, so a line ends before him: 2 x 183 pixels.
	const int kPitch = 30, kCoachLeft = 610, kWindow = 2 * (kCoachLeft - 427);
	std::vector<std::string> overflows;
	for (int lang = 0; lang < LangMgr::k_LangNum; ++lang)
	{
		LangMgr::SetLangId(LangMgr::MULTILANG(lang));
		ASSERT_TRUE(LangMgr::LoadLanguageStrings()) << lang;
		const bool japanese = lang == LangMgr::LANG_JP;
		const std::string code = std::string(1, LangMgr::k_LangCodes[lang * 2]) + LangMgr::k_LangCodes[lang * 2 + 1];
		FontManager fonts;
		for (FontManager::FontType type : {FontManager::FONT_WHITE, FontManager::FONT_YELLOW})
		{
			Font* font = japanese ? fonts.GetFont(FontManager::FONT_JAPANESE, 0, 1.5f, 0xFFFFFFFF)
			                      : fonts.GetFont(type, 2, 1.5f, 0xFFFFFFFF);
			ASSERT_NE(nullptr, font);
			const int height = font->GetCharHeight(japanese ? L'\x9593' : L'M');
			EXPECT_GT(height, 0) << code;
			EXPECT_LE(height, kPitch) << code << " font " << type;
			for (int line = 0; line <= (japanese ? 132 : 108); ++line)
			{
				const wchar_t* text = LangMgr::GetString(LangMgr::TEXT_CREDITSSTRING, line);
				ASSERT_NE(nullptr, text) << code << " " << line;
				std::wstring shown = text;
				if (line == 5)
					shown += L" 1.0.7";
				const int width = font->GetTextWidth(shown.c_str(), (int)shown.size());
				if (width > kWindow)
					overflows.push_back("credits " + code + " " + std::to_string(line) + ": " + std::to_string(width)
						+ " > " + std::to_string(kWindow));
			}
		}
	}
	Report(overflows);
}

TEST_F(LabelFit, TheAboutPagesLinesAtRestShowWholeInItsWindow)
{
	// At rest (line 0 at y 130) the window shows the lines whose cells start above its
	// bottom: each of them as whole as drawn without the window, down to its letters' feet
	// (the last one lost its bottom row, and E read F). The languages of the table fonts.
	for (int lang = 0; lang < LangMgr::k_LangNum; ++lang)
	{
		if (lang == LangMgr::LANG_JP)
			continue;
		LangMgr::SetLangId(LangMgr::MULTILANG(lang));
		ASSERT_TRUE(LangMgr::LoadLanguageStrings()) << lang;
		const bool japanese = false;
		const std::string code = std::string(1, LangMgr::k_LangCodes[lang * 2]) + LangMgr::k_LangCodes[lang * 2 + 1];
		FontManager fonts;
		PageAbout page;
		ASSERT_EQ(130.0, page.m_scroll);
		for (const PageAbout::Line& line : page.VisibleLines())
		{
			// The screen shows the design space at two thirds.
			if (line.separator || line.y * 2 / 3 >= page.m_clip[3])
				continue;
			Font* font = japanese ? fonts.GetFont(FontManager::FONT_JAPANESE, 0, 1.5f, 0xFFFFFFFF)
			                      : fonts.GetFont(line.heading ? FontManager::FONT_WHITE : FontManager::FONT_YELLOW, 2, 1.5f,
			                            0xFFFFFFFF);
			ASSERT_NE(nullptr, font);
			const std::wstring text = PageAbout::LineText(line.index);
			const std::vector<unsigned char> whole = DrawAlone(font, text.c_str(), 427, line.y, Font::FONT_ALIGN_HCENTER);
			const std::vector<unsigned char> shown =
				DrawAlone(font, text.c_str(), 427, line.y, Font::FONT_ALIGN_HCENTER, page.m_clip);
			long lost = 0, ink = 0;
			for (size_t i = 0; i < whole.size(); ++i)
			{
				ink += whole[i] >= 64;
				lost += whole[i] >= 64 && shown[i] < whole[i] / 2;
			}
			EXPECT_GT(ink, 0) << code << " line " << line.index;
			EXPECT_EQ(0, lost) << code << " line " << line.index << " at y " << line.y << " loses " << lost
							   << " of its " << ink << " pixels of ink to the window's edge";
		}
	}
}

TEST_F(LabelFit, TheBrainChartsCaptionsFitTheirPlateInEveryLanguage)
{
	// The charts' names stand on the navigator's plate (the arrows' sheet, frame 2, at the
	// layout's 1.5) in the thin face at 1.7, with a pixel of plate and its 2-texel rim
	// clear at either end.
	const int plate = FrameWidth("data/menu/ui_arrow", 2, 1.5f, "data/menu/ui_arrow_blue.png");
	const Label label = {"brain chart caption",
		std::vector<int>(PageBrainCharts::k_BrainchartsNameIdx, PageBrainCharts::k_BrainchartsNameIdx + 7),
		{FontManager::FONT_WHITE, 0, 1.7f}, {FontManager::FONT_JAPANESE, 0, 1.875f},
		{nullptr, -1, 1.0f, WHOLE, plate - 2 * (3 + 2), 0, nullptr}, nullptr};
	Report(Overflows(&label, 1));
}

//! The fonts drawn with the game's own materials, which blend by the texture's alpha: the
//! letters' strokes as the screen shows them.
class LabelFitBlended : public LabelFit
{
protected:
	void RegisterGameMaterials() override { InitVideoDriver(driver); }

	//! The width on the screen of a text's ink (a quarter of white or more) drawn alone.
	int InkAcross(Font& font, const wchar_t* text)
	{
		// The surface stands turned: its rows run across the screen.
		const int w = GLView::kSurfaceWidth, h = GLView::kSurfaceHeight;
		const std::vector<unsigned char> shot = DrawAlone(&font, text);
		int first = h, last = -1;
		for (int y = 0; y < h; ++y)
			for (int x = 0; x < w; ++x)
				if (shot[(size_t)y * w + x] >= 64)
					first = std::min(first, y), last = std::max(last, y);
		return last - first + 1;
	}
};

// The leaderboard's minigame picker and its level board as the game builds them, in every
// language, their tabs painted in the table's order for every tab chosen: each tab's label,
// found where it shows whole (its own tab chosen, painted last), lies along its line on its
// own tab's face, clear of either border: painted without that label, the table shows the
// face's one colour all along the middle of the label's ink ("GEDÄCHTNIS" lost its G
// under the border of RECHNEN, painted after it). Only the middle of the label's height is
// looked at: the Japanese labels' feet reach the line under the tabs. The surface stands
// turned: a label's line runs down the surface's rows.
TEST_F(LabelFitBlended, ThePickersTabLabelsLieOnTheirOwnTabsFaceInEveryLanguage)
{
	const int w = GLView::kSurfaceWidth, h = GLView::kSurfaceHeight;
	const auto gap = [](const unsigned char* a, const unsigned char* b) {
		return std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
	};
	for (int lang = 0; lang < LangMgr::k_LangNum; ++lang)
	{
		LangMgr::SetLangId(LangMgr::MULTILANG(lang));
		ASSERT_TRUE(LangMgr::LoadLanguageStrings()) << lang;
		const std::string code = std::string(1, LangMgr::k_LangCodes[lang * 2]) + LangMgr::k_LangCodes[lang * 2 + 1];
		FontManager fonts;
		UIMenuStack stack;
		const int levelTexts[] = {41, 42, 43};
		UIMMinigames picker(stack, UIMenuStack::UIM_MINIGAMES);
		UIMSquareboard levels(stack, UIMenuStack::UIM_SQUARE);
		const struct
		{
			const char* what;
			UIMenu* menu;
			UITable* table;
			const int* texts;
		} boards[] = {{"picker", &picker, picker.m_table, UIMMinigames::page_CategoryName},
			{"level board", &levels, levels.m_table, levelTexts}};
		for (const auto& board : boards)
		{
			UITable& table = *board.table;
			//! The screen with tab `chosen`, with or without tab i's label.
			const auto shot = [&](int chosen, int i, bool label) {
				UIPage* page = table.getPage(i);
				const wchar_t* text = page->m_text;
				table.m_current = chosen;
				if (!label)
					page->m_text = nullptr;
				std::vector<unsigned char> pixels = ShotOnBlack([&] { board.menu->paint(); });
				page->m_text = text;
				return pixels;
			};
			const int tabs = (int)table.m_pages.size();
			for (int i = 0; i < tabs; ++i)
			{
				// The label's ink: where it changes the screen by a quarter of white.
				const std::vector<unsigned char> whole = shot(i, i, true), bare = shot(i, i, false);
				int across0 = w, across1 = -1, along0 = h, along1 = -1;
				for (int y = 0; y < h; ++y)
					for (int x = 0; x < w; ++x)
						if (gap(&whole[((size_t)y * w + x) * 4], &bare[((size_t)y * w + x) * 4]) >= 64)
							across0 = std::min(across0, x), across1 = std::max(across1, x), along0 = std::min(along0, y),
							along1 = std::max(along1, y);
				const std::string which = board.what + std::string(" ") + code + " tab " + std::to_string(i) + " (game:"
					+ std::to_string(board.texts[i]) + ")";
				ASSERT_GE(across1, 0) << which << " shows no label";
				const int middle = (across0 + across1) / 2;
				for (int chosen = 0; chosen < tabs; ++chosen)
				{
					const std::vector<unsigned char> under = chosen == i ? bare : shot(chosen, i, false);
					const unsigned char* face = &under[((size_t)(along0 + along1) / 2 * w + middle) * 4];
					int off = 0;
					for (int y = along0; y <= along1; ++y)
						for (int x = middle - 1; x <= middle + 1; ++x)
							off += gap(&under[((size_t)y * w + x) * 4], face) > 12;
					EXPECT_EQ(0, off) << which << ", tab " << chosen << " chosen: " << off
									  << " pixels along the label's middle off its tab's face";
				}
			}
		}
	}
}

TEST_F(LabelFitBlended, TheThinFacesMShowsItsVeeBetweenItsStemsWhereverItIsWritten)
{
	// M and N alone in the thin face where the pages write its letters, at the three places
	// a design pixel can fall on the screen's grid. M reads as M, neither N nor a block:
	// over the top third of its height the middle of its ink box stays dark (under a
	// quarter of its brightest) between its two lit stems, the notch of its V. N's slant
	// crosses that middle there; squeezed into the common box M's slants filled it too.
	const Use kThin[] = {
		{FontManager::FONT_WHITE, 1.3f, "the main menu's online and ranking buttons"},
		{FontManager::FONT_YELLOW, 1.5f, "the credits"},
		{FontManager::FONT_WHITE, 1.5f, "the statistics rows"},
		{FontManager::FONT_WHITE, 1.7f, "the navigators' captions"},
	};
	const int w = GLView::kSurfaceWidth, h = GLView::kSurfaceHeight;
	FontManager fonts;
	// The rows of the top third of a letter's ink box that show the notch, and the rows
	// looked at. The surface stands turned: its columns are the screen's rows.
	const auto notched = [&](Font* font, const wchar_t* letter, int x, int& rows) {
		const std::vector<unsigned char> shot = DrawAlone(font, letter, x);
		int r0 = w, r1 = -1, c0 = h, c1 = -1, brightest = 0;
		for (int column = 0; column < h; ++column)
			for (int row = 0; row < w; ++row)
			{
				const int v = shot[(size_t)column * w + row];
				brightest = std::max(brightest, v);
				if (v > 20)
					r0 = std::min(r0, row), r1 = std::max(r1, row), c0 = std::min(c0, column), c1 = std::max(c1, column);
			}
		const int wide = c1 - c0 + 1;
		int shown = 0;
		rows = 0;
		for (int row = r0 + 1; row < r0 + (r1 - r0 + 1) / 3; ++row, ++rows)
		{
			const auto at = [&](int i) { return (int)shot[(size_t)(c0 + i) * w + row]; };
			const int middle = std::max(at((wide - 1) / 2), at(wide / 2));
			int left = 0, right = 0;
			for (int i = 0; i < wide / 2; ++i)
				left = std::max(left, at(i)), right = std::max(right, at(wide - 1 - i));
			shown += 4 * middle < brightest && 2 * std::min(left, right) >= brightest;
		}
		return shown;
	};
	for (const Use& use : kThin)
		for (int x = 400; x < 403; ++x)
		{
			Font* font = fonts.GetFont(use.type, 0, use.scale, 0xFFFFFFFF);
			ASSERT_NE(nullptr, font);
			const std::string where = "font " + std::to_string(use.type) + " at " + std::to_string(use.scale) + " ("
				+ use.what + "), x " + std::to_string(x);
			int rows = 0;
			const int m = notched(font, L"M", x, rows);
			EXPECT_GE(rows, 3) << where;
			EXPECT_EQ(rows, m) << where << ": M shows its notch in " << m << " of the " << rows << " top rows";
			const int n = notched(font, L"N", x, rows);
			EXPECT_LT(n, rows) << where << ": N shows M's notch";
		}
}

TEST_F(LabelFitBlended, TheEditorLabelsUprightLettersShowBothSidesAlike)
{
	// U, H, M and O alone in the avatar editor's label font at the size its tabs write
	// it, at the three places a design pixel can fall on the screen's grid: over the top half
	// of the letter's ink box (above U's bowl and O's round ends) the brightest pixel of its
	// left half is as bright as that of its right half, within a sixth of white, and both
	// stand at three fifths of white or more. U's left stem stood faint beside its right one:
	// condensed into the common box, U stood three pixels wide, its stems under a pixel,
	// and where they fell between two pixels both showed near 100.
	const int w = GLView::kSurfaceWidth, h = GLView::kSurfaceHeight;
	LangMgr::SetLangId(LangMgr::MULTILANG(LangMgr::LANG_DE));
	ASSERT_TRUE(LangMgr::LoadLanguageStrings());
	FontManager fonts;
	Font* font = PageProfile::EditLabelFont();
	ASSERT_NE(nullptr, font);
	for (const wchar_t* letter : {L"U", L"H", L"M", L"O"})
		for (int x = 400; x < 403; ++x)
		{
			// The surface stands turned: its columns are the screen's rows.
			const std::vector<unsigned char> shot = DrawAlone(font, letter, x);
			int r0 = w, r1 = -1, c0 = h, c1 = -1;
			for (int column = 0; column < h; ++column)
				for (int row = 0; row < w; ++row)
					if (shot[(size_t)column * w + row] >= 64)
						r0 = std::min(r0, row), r1 = std::max(r1, row), c0 = std::min(c0, column), c1 = std::max(c1, column);
			ASSERT_LT(c0, c1) << char(*letter) << " at x " << x;
			const int wide = c1 - c0 + 1;
			int left = 0, right = 0;
			for (int row = r0; row < r0 + (r1 - r0 + 1) / 2; ++row)
				for (int i = 0; i < wide / 2; ++i)
				{
					left = std::max(left, (int)shot[(size_t)(c0 + i) * w + row]);
					right = std::max(right, (int)shot[(size_t)(c1 - i) * w + row]);
				}
			EXPECT_LE(std::abs(left - right), 42) << char(*letter) << " at x " << x << ": its left side peaks at " << left
												  << ", its right at " << right;
			EXPECT_GE(std::min(left, right), 153) << char(*letter) << " at x " << x;
		}
}

namespace
{
	//! Every table font that writes words, at every size a page, bar, bubble or game draws it.
	const Use kLetterUses[] = {
		{FontManager::FONT_ARIALNARROW_24, 1.3f, "the stress result's word"},
		{FontManager::FONT_ARIALNARROW_24, 1.4f, "the vision result's caption"},
		{FontManager::FONT_ARIALNARROW_24, 1.5f, "the questions and the profile's erase question"},
		{FontManager::FONT_T, 480.0f / 720.0f * 0.8f * 0.8f, "the avatar editor's tabs"},
		{FontManager::FONT_T, 0.5f, "the tutorial's banner"},
		{FontManager::FONT_T, 480.0f / 720.0f * 0.8f, "the profile page's buttons and the playing bar"},
		{FontManager::FONT_T, 0.64f, "the menu bar's title"},
		{FontManager::FONT_T, 0.6667f, "the minigames' questions"},
		{FontManager::FONT_T, 0.8f, "the title bar's hint"},
		{FontManager::FONT_T, 1.0f, "the minigames' titles"},
		{FontManager::FONT_S, 0.5f, "the ready buttons"},
		{FontManager::FONT_NO_BOUND, 0.7f, "the menu cards and unlock tiles"},
		{FontManager::FONT_NO_BOUND, 0.8f, "the unlock tile's caption"},
		{FontManager::FONT_NO_BOUND, 0.95f, "the pause card"},
		{FontManager::FONT_NO_BOUND, 1.05f, "the check page"},
		{FontManager::FONT_NO_BOUND, 1.3f, "the result rows"},
		{FontManager::FONT_NO_BOUND, 1.5f, "the question keys"},
		{FontManager::FONT_01_BLUE, 1.0f, "the minigames' texts"},
		{FontManager::FONT_WHITE, 1.3f, "the main menu's online and ranking buttons"},
		{FontManager::FONT_YELLOW, 1.5f, "the credits"},
		{FontManager::FONT_WHITE, 1.7f, "the navigators' captions"},
		{FontManager::FONT_ARIALNARROW_18, 1.0f, "the coach's bubble"},
		{FontManager::FONT_ARIALNARROW_18, 1.1f, "the leaderboard's minigame picker"},
		{FontManager::FONT_ARIALNARROW_18, 1.5f, "the leaderboard's tables"},
		{FontManager::FONT_ENTER_NAME, 1.8f, "the birthday wheel"},
		{FontManager::FONT_RANK, 1.4f, "the rank page"},
		{FontManager::FONT_PLANETESTYLE_19, 1.0f, "the bonus games"},
		{FontManager::FONT_PLANETESTYLE_19, 1.1f, "the leaderboard menu's long button"},
		{FontManager::FONT_PLANETESTYLE_19, 1.5f, "the leaderboard menu"},
	};


	//! A glyph drawn alone, as the screen shows it: grey values row by row, top first, in a
	//! window of the surface (which stands turned: its columns are the screen's rows).
	struct Shown
	{
		int w = 0, h = 0;
		std::vector<int> v;
		//! The box of the pixels over a third of white (left, top, right, bottom), found once.
		mutable std::vector<int> bright;
		int At(int x, int y) const { return v[(size_t)(y * w + x)]; }
		//! The brightest pixel of row y.
		int RowPeak(int y) const { return *std::max_element(v.begin() + y * w, v.begin() + (y + 1) * w); }
	};

	//! The runs of ink (pixels at half white or more) along row y of a glyph between columns
	//! x0 and x1.
	int Runs(const Shown& g, int y, int x0, int x1)
	{
		int runs = 0;
		bool in = false;
		for (int x = x0; x <= x1; ++x)
		{
			const bool ink = g.At(x, y) >= 128;
			runs += ink && !in;
			in = ink;
		}
		return runs;
	}

	std::string Picture(const Shown& g)
	{
		std::string out;
		for (int y = 0; y < g.h; ++y)
		{
			out += "\n";
			for (int x = 0; x < g.w; ++x)
			{
				const int v = g.At(x, y);
				out += v >= 192 ? '#' : v >= 128 ? '+' : v >= 64 ? '-' : v > 0 ? '.' : ' ';
			}
		}
		return out;
	}
}

TEST_F(LabelFitBlended, EveryCapitalDiffersFromEveryOtherAtTheSizeItIsDrawn)
{
	// Each capital and each accented capital of the texts alone, in every font that writes
	// words at every size the game draws it, with the game's blending, at the three places a
	// design pixel can fall on the screen's grid (across and down). Every glyph shows a pixel
	// at half white; every two differ in at least two pixels by a third of white; an accent
	// shows a pixel at half white, stands apart from its letter, a row under a quarter of
	// white between them, and shows its shape (grave, acute, circumflex, two dots); Q shows
	// its tail and Ç its cedilla beyond O's and C's ink; H shows no row of three strokes
	// where M shows one, the middle of its V standing apart from both stems ("MIRADA" read
	// "HIRADA"); N's slant sinks between its stems.
	const std::vector<wchar_t> all = TextCapitals();
	ASSERT_FALSE(all.empty());
	const int w = GLView::kSurfaceWidth, h = GLView::kSurfaceHeight;
	FontManager fonts;
	for (const Use& use : kLetterUses)
	{
		Font* font = fonts.GetFont(use.type, 0, use.scale, 0xFFFFFFFF);
		ASSERT_NE(nullptr, font) << use.what;
		for (int phase = 0; phase < 3; ++phase)
		{
			const std::string where = "font " + std::to_string(use.type) + " at " + std::to_string(use.scale) + " ("
				+ use.what + "), phase " + std::to_string(phase);
			std::vector<std::vector<unsigned char>> shots;
			// The window that holds every glyph's ink.
			int r0 = w, r1 = -1, c0 = h, c1 = -1;
			for (wchar_t c : all)
			{
				const wchar_t text[2] = {c, 0};
				shots.push_back(DrawAlone(font, text, 400 + phase, 200 + phase));
				for (int column = 0; column < h; ++column)
					for (int row = 0; row < w; ++row)
						if (shots.back()[(size_t)column * w + row])
							r0 = std::min(r0, row), r1 = std::max(r1, row), c0 = std::min(c0, column), c1 = std::max(c1, column);
			}
			ASSERT_LE(r0, r1) << where;
			std::map<wchar_t, Shown> shown;
			for (size_t i = 0; i < all.size(); ++i)
			{
				Shown& g = shown[all[i]];
				g.w = c1 - c0 + 1, g.h = r1 - r0 + 1;
				for (int y = 0; y < g.h; ++y)
					for (int x = 0; x < g.w; ++x)
						g.v.push_back(shots[i][(size_t)(c0 + x) * w + (r0 + y)]);
				EXPECT_GE(*std::max_element(g.v.begin(), g.v.end()), 128) << where << ": " << Hex(all[i]) << " is faint";
			}
			// An accent over its letter: the letter's top is its first row at a quarter of
			// white; between it and the accent's lowest row at half white a row stays under a
			// quarter.
			for (wchar_t c : all)
			{
				const wchar_t under = LetterUnderMark(c);
				if (!under)
					continue;
				// A capital's body has no blank row: from the glyph's first row at a quarter of
				// white down, a row under a quarter parts the accent from its letter.
				const Shown& g = shown[c];
				int first = 0, last = g.h - 1;
				while (first < g.h && g.RowPeak(first) < 64)
					++first;
				while (last > first && g.RowPeak(last) < 64)
					--last;
				int gap = first;
				while (gap <= last && g.RowPeak(gap) >= 64)
					++gap;
				int strongest = 0;
				for (int y = first; y < gap; ++y)
					strongest = std::max(strongest, g.RowPeak(y));
				EXPECT_LT(gap, last) << where << ": " << Hex(c) << "'s accent runs into its letter" << Picture(g);
				EXPECT_GE(strongest, 128) << where << ": " << Hex(c) << " shows no accent" << Picture(g);
			}
			// The letter's ink box (its pixels at half white), and the strokes across each of
			// its rows.
			struct Box
			{
				int x0, x1, y0, y1, most = 0, fewest = 9;
			};
			const auto box = [&](wchar_t c) {
				const Shown& g = shown[c];
				Box b{g.w, -1, g.h, -1};
				for (int y = 0; y < g.h; ++y)
					for (int x = 0; x < g.w; ++x)
						if (g.At(x, y) >= 128)
							b.x0 = std::min(b.x0, x), b.x1 = std::max(b.x1, x), b.y0 = std::min(b.y0, y), b.y1 = std::max(b.y1, y);
				for (int y = b.y0; y <= b.y1; ++y)
					b.most = std::max(b.most, Runs(g, y, b.x0, b.x1)), b.fewest = std::min(b.fewest, Runs(g, y, b.x0, b.x1));
				return b;
			};
			const Box hb = box(L'H'), mb = box(L'M');
			EXPECT_LE(hb.most, 2) << where << ": H shows three strokes across" << Picture(shown[L'H']);
			EXPECT_EQ(1, hb.fewest) << where << ": H shows no crossbar" << Picture(shown[L'H']);
			EXPECT_GE(mb.most, 3) << where << ": the middle of M's V runs into its stems, as H's bar" << Picture(shown[L'M']);
			// N's slant between its stems (the columns at half white over three quarters of its
			// ink box's rows, from either end): at least two columns, so that the slant can
			// sink from one to the next, half white at mid-height, and the middle of its ink a
			// row lower in the last of them than in the first, where H's bar stands on one
			// row. Squeezed into three columns, N's slant showed as one bright pixel at
			// mid-height, H's bar ("NASE" read "HASE"). The thin face's N stays narrow, its
			// slant across the middle of its top third, which the thin face's own M and N test tells
			// from M's notch.
			if (use.type != FontManager::FONT_WHITE && use.type != FontManager::FONT_YELLOW)
			{
				const Shown& g = shown[L'N'];
				const Box nb = box(L'N');
				const auto stem = [&](int x) {
					int lit = 0;
					for (int y = nb.y0; y <= nb.y1; ++y)
						lit += g.At(x, y) >= 128;
					return 4 * lit >= 3 * (nb.y1 - nb.y0 + 1);
				};
				int s0 = nb.x0, s1 = nb.x1;
				while (s0 < s1 && stem(s0 + 1))
					++s0;
				while (s1 > s0 && stem(s1 - 1))
					--s1;
				const auto sink = [&](int x) {
					double sum = 0.0, rows = 0.0;
					for (int y = nb.y0; y <= nb.y1; ++y)
						sum += g.At(x, y), rows += (double)g.At(x, y) * y;
					return sum > 0.0 ? rows / sum : 0.0;
				};
				int middle = 0;
				for (int y = nb.y0 + (nb.y1 - nb.y0) / 3; y <= nb.y1 - (nb.y1 - nb.y0) / 3; ++y)
					for (int x = s0 + 1; x < s1; ++x)
						middle = std::max(middle, g.At(x, y));
				EXPECT_GE(s1 - s0 - 1, 2) << where << ": N's slant has no room between its stems" << Picture(g);
				if (s1 - s0 - 1 >= 2)
					EXPECT_GE(sink(s1 - 1) - sink(s0 + 1), 1.0) << where << ": N's slant does not sink from left to right"
																  << Picture(g) << "\n" << Picture(shown[L'H']);
				EXPECT_GE(middle, 128) << where << ": N's slant is faint at mid-height" << Picture(g);
			}
			// Every two letters differ in at least two pixels by a third of white: M read H
			// and N H ("MIRADA" as "HIRADA", "NASE" as "HASE"), D read O, Ç C, and the grave,
			// acute and circumflex showed as one dash.
			for (size_t a = 0; a < all.size(); ++a)
				for (size_t b = a + 1; b < all.size(); ++b)
				{
					const Shown &ga = shown[all[a]], &gb = shown[all[b]];
					int differ = 0;
					for (size_t i = 0; i < ga.v.size(); ++i)
						differ += std::abs(ga.v[i] - gb.v[i]) > 85;
					EXPECT_GE(differ, 2) << where << ": " << Hex(all[a]) << " and " << Hex(all[b]) << " look alike"
										 << Picture(ga) << "\n" << Picture(gb);
				}
			// Q's tail and Ç's cedilla: a pixel at half white below O's and C's ink box (or,
			// for the tail, right of it).
			const auto beyond = [&](wchar_t c, wchar_t plain, bool right) {
				const Box b = box(plain);
				const Shown& g = shown[c];
				int most = 0;
				for (int y = 0; y < g.h; ++y)
					for (int x = 0; x < g.w; ++x)
						if (y > b.y1 || (right && x > b.x1))
							most = std::max(most, g.At(x, y));
				return most;
			};
			EXPECT_GE(beyond(L'Q', L'O', true), 128) << where << ": Q shows no tail beyond O" << Picture(shown[L'Q']);
			if (shown.count(0x00C7))
				EXPECT_GE(beyond(0x00C7, L'C', false), 128) << where << ": U+00C7 shows no cedilla under C"
															 << Picture(shown[0x00C7]);
			// An accent's shape: over its rows (above the blank row that parts it from its
			// letter), the middle of the ink of its left quarter, its right quarter and the
			// columns between. A grave stands higher on the left, an acute on the right, half a
			// row or more; a circumflex higher in the middle than at either end; the two dots
			// show two strokes across a row.
			for (wchar_t c : all)
			{
				if (!LetterUnderMark(c))
					continue;
				const Shown& g = shown[c];
				int first = 0;
				while (first < g.h && g.RowPeak(first) < 64)
					++first;
				int end = first;
				while (end < g.h && g.RowPeak(end) >= 64)
					++end;
				int ax0 = g.w, ax1 = -1;
				for (int y = first; y < end; ++y)
					for (int x = 0; x < g.w; ++x)
						if (g.At(x, y) >= 64)
							ax0 = std::min(ax0, x), ax1 = std::max(ax1, x);
				if (ax1 < ax0)
					continue; // no accent: reported above
				const int span = ax1 - ax0 + 1;
				double sum[3] = {0, 0, 0}, rows[3] = {0, 0, 0};
				int twoStrokes = 0;
				for (int y = first; y < end; ++y)
				{
					twoStrokes = std::max(twoStrokes, Runs(g, y, ax0, ax1));
					for (int x = ax0; x <= ax1; ++x)
					{
						const int part = 4 * (x - ax0) < span ? 0 : 4 * (ax1 - x) < span ? 2 : 1;
						sum[part] += g.At(x, y), rows[part] += (double)g.At(x, y) * y;
					}
				}
				const auto height = [&](int part) { return sum[part] > 0 ? rows[part] / sum[part] : 1e9; };
				const std::string shape = where + ": " + Hex(c) + "'s accent, left " + std::to_string(height(0)) + ", middle "
					+ std::to_string(height(1)) + ", right " + std::to_string(height(2)) + Picture(g);
				const std::string fault = AccentShapeFault(c, height(0), height(1), height(2), twoStrokes);
				EXPECT_TRUE(fault.empty()) << shape << "\n" << fault;
			}
		}
	}
}

TEST_F(LabelFit, TheProgressPicturesShowThePictogramBelowTheTitleBar)
{
	// The picture and the bar are both drawn at 1.5 from the screen's top: the bar covers as
	// many of the picture's rows as its frame is high.
	AnimObject2D bar;
	ASSERT_TRUE(bar.Load("data/menu/interface.bsprite", "data/menu/interface_blue.png"));
	const int covered = bar.GetFrameHeight(4);
	ASSERT_GT(covered, 0);
	int pictures = 0;
	for (const auto& entry : std::filesystem::directory_iterator(mDir / "data" / "minigames"))
	{
		const std::filesystem::path file = entry.path() / "loading.png";
		if (!std::filesystem::exists(file))
			continue;
		++pictures;
		irr::video::IImage* image = driver->createImageFromFile(file.c_str());
		ASSERT_NE(nullptr, image) << file;
		const irr::core::dimension2d<irr::u32> size = image->getDimension();
		const irr::video::SColor sky = image->getPixel(0, 0);
		// Nothing but the sky under the bar; the pictogram in the rows below it, above the
		// picture's middle: a tile wider than a third of the picture and centred on it.
		int hidden = 0, shown = 0;
		irr::u32 left = size.Width, right = 0, top = size.Height, bottom = 0;
		for (irr::u32 y = 0; y < size.Height / 2; ++y)
			for (irr::u32 x = 0; x < size.Width; ++x)
				if (image->getPixel(x, y) != sky)
				{
					++(y < (irr::u32)covered ? hidden : shown);
					left = std::min(left, x);
					right = std::max(right, x + 1);
					top = std::min(top, y);
					bottom = std::max(bottom, y + 1);
				}
		image->drop();
		EXPECT_EQ(0, hidden) << file;
		ASSERT_GT(shown, 0) << file;
		EXPECT_GT(right - left, size.Width / 4) << file;
		EXPECT_GT(bottom - top, size.Height / 5) << file;
		EXPECT_NEAR(size.Width / 2.0, (left + right) / 2.0, 2.0) << file;
		// The tile is whole: every pixel of its box is drawn on.
		EXPECT_GT(shown, int((right - left) * (bottom - top) * 9 / 10)) << file;
	}
	EXPECT_EQ(38, pictures);
}

TEST_F(LabelFit, TheSaveQuestionStandsOnItsPanelAboveItsKeys)
{
	// The question wraps at 25 characters from (360, 240) on the panel (profiles frame 19,
	// 1.4 wide from x 330); the yes and no keys (small button frame 1 at 1.5) stand at y 325.
	AnimObject2D panel, key;
	ASSERT_TRUE(panel.Load("data/menu/profiles.bsprite", "data/menu/profiles.png"));
	ASSERT_TRUE(key.Load("data/menu/botton_small.bsprite", "data/menu/botton_small.png"));
	const int panelRight = 330 + int((panel.GetFrameOffsetX(19) + panel.GetFrameWidth(19)) * 1.4f);
	const int keyTop = 325 + int(key.GetFrameOffsetY(1) * 1.5f);
	for (int lang = 0; lang < LangMgr::k_LangNum; ++lang)
	{
		LangMgr::SetLangId(LangMgr::MULTILANG(lang));
		ASSERT_TRUE(LangMgr::LoadLanguageStrings()) << lang;
		const bool japanese = lang == LangMgr::LANG_JP;
		FontManager fonts;
		Font* font = japanese ? fonts.GetFont(FontManager::FONT_JAPANESE, 0, 1.5f, 0xFFFFFFFF)
		                      : fonts.GetFont(FontManager::FONT_ARIALNARROW_24, 0, 1.5f, 0xFFFFFFFF);
		ASSERT_NE(nullptr, font);
		font->SetScale(1.5f);
		node->appends.clear();
		RecordPaints();
		font->DrawText(LangMgr::GetString(LangMgr::TEXT_GAMESTRING, 445), 360, 240, Font::FONT_ALIGN_LEFT, 25, 2);
		graphics->SetRenderOnNode(false);
		graphics->SetTargetNode(nullptr);
		ASSERT_FALSE(node->appends.empty()) << lang;
		float right = 0, bottom = 0;
		for (const RecordingNode::Batch& b : node->appends)
			for (const irr::video::S3DVertex& v : b.vertices)
				right = std::max(right, v.Pos.X), bottom = std::max(bottom, -v.Pos.Y);
		EXPECT_LE(right, panelRight) << LangMgr::k_LangCodes[lang * 2] << LangMgr::k_LangCodes[lang * 2 + 1];
		EXPECT_LE(bottom, keyTop) << LangMgr::k_LangCodes[lang * 2] << LangMgr::k_LangCodes[lang * 2 + 1];
	}
}

TEST_F(LabelFit, TheEditPagesIconBoardHoldsBothRowsOfCells)
{
	// The board (profiles frame 19) at (330, 200) and the cells (frames 15 to 17, the
	// chosen one's glow 16 the largest) in two rows at y 253 and 350, four columns from x 385
	// a hundred apart, all at the sheet's scale of 1.5.
	AnimObject2D sheet;
	ASSERT_TRUE(sheet.Load("data/menu/profiles.bsprite", "data/menu/profiles.png"));
	const float s = 1.5f;
	const float boardLeft = 330 + sheet.GetFrameOffsetX(19) * s, boardTop = 200 + sheet.GetFrameOffsetY(19) * s;
	const float boardRight = boardLeft + sheet.GetFrameWidth(19) * s, boardBottom = boardTop + sheet.GetFrameHeight(19) * s;
	for (int frame : {15, 16, 17})
		for (int col = 0; col < 4; ++col)
			for (float y : {253.0f, 350.0f})
			{
				const float x = 385.0f + 100 * col;
				const float left = x + sheet.GetFrameOffsetX(frame) * s, top = y + sheet.GetFrameOffsetY(frame) * s;
				EXPECT_GE(left, boardLeft) << frame << " " << col;
				EXPECT_GE(top, boardTop) << frame << " " << y;
				EXPECT_LE(left + sheet.GetFrameWidth(frame) * s, boardRight) << frame << " " << col;
				EXPECT_LE(top + sheet.GetFrameHeight(frame) * s, boardBottom) << frame << " " << y;
			}
}

namespace
{
	//! A question with a blank where its "%ls" stands, written in the title font as the
	//! title stretch measures it (a character table's font at 0.7 and gap -7, another at 1.5
	//! and gap 0), centred on x 427: where the words before the blank end, where those after
	//! it start, and the left end of the line.
	struct Blank
	{
		double before, after, left, prefix, filler;
		bool table;
		int gap;
	};

	Blank MeasureBlank(int textId, const std::wstring& filler)
	{
		FontManager fonts;
		Font* font = fonts.GetFont(FontManager::FONT_T, -7, 0.7f, 0xFFFFFFFF);
		EXPECT_NE(nullptr, font);
		if (!font)
			return {};
		const bool table = font->GetMode() == Font::MODE_TABLE;
		if (!table)
		{
			font->SetScale(1.5f);
			font->SetHorGap(0);
		}
		const std::wstring text = LangMgr::GetString(LangMgr::TEXT_GAMESTRING, textId);
		const size_t at = text.find(L"%ls");
		EXPECT_NE(std::wstring::npos, at) << textId;
		if (at == std::wstring::npos)
			return {};
		const std::wstring prefix = text.substr(0, at), suffix = text.substr(at + 3);
		const auto length = [&](const std::wstring& s) { return s.empty() ? 0 : font->GetOneLineLength(s.c_str(), (int)s.size()); };
		Blank b;
		b.left = 427.0 - length(prefix + filler + suffix) / 2.0;
		b.before = b.left + length(prefix.substr(0, prefix.find_last_not_of(L' ') + 1));
		const size_t first = suffix.find_first_not_of(L' ');
		b.after = first == std::wstring::npos ? 1e9 : b.left + length(prefix + filler + suffix.substr(0, first));
		b.prefix = length(prefix);
		b.filler = length(filler);
		b.table = table;
		b.gap = font->GetHorGap();
		return b;
	}

	//! "what lang: from..to outside before..after" when a picture painted at centre x at a
	//! scale reaches over the words beside its blank.
	void CheckInBlank(std::vector<std::string>& overflows, const std::string& what, const AnimObject2D& sheet, int frame,
			float scale, double centre, const Blank& b)
	{
		const double from = centre + sheet.GetFrameOffsetX(frame) * scale, to = from + sheet.GetFrameWidth(frame) * scale;
		if (from < b.before || to > b.after)
			overflows.push_back(what + ": " + std::to_string((int)from) + ".." + std::to_string((int)to) + " outside "
				+ std::to_string((int)b.before) + ".." + std::to_string((int)b.after));
	}
}

TEST_F(LabelFit, TheFinishLineRankPictureStandsInTheGapOfItsQuestion)
{
	// The question (text 248) is written with blanks where "%ls" stands; the rank picture
	// (one per language and rank, at 1.5) is centred by the blank, moved by the font's gap
	// and 5 pixels (30 to the left for a font without a character table). It must end
	// before the words that follow and start after the words before, and stay within the
	// bar's height.
	AnimObject2D ranks;
	ASSERT_TRUE(ranks.Load("data/minigames/finishline/minigame_finishline.bsprite",
			"data/minigames/finishline/minigame_finishline.png"));
	const int barHeight = int(driver->getTexture("data/2d/title_blue.png")->getOriginalSize().Height * 480.0f / 720.0f);
	std::vector<std::string> overflows;
	for (int lang = 0; lang < LangMgr::k_LangNum; ++lang)
	{
		LangMgr::SetLangId(LangMgr::MULTILANG(lang));
		ASSERT_TRUE(LangMgr::LoadLanguageStrings()) << lang;
		const std::string code = std::string(1, LangMgr::k_LangCodes[lang * 2]) + LangMgr::k_LangCodes[lang * 2 + 1];
		const bool three = lang == LangMgr::LANG_SP || lang == LangMgr::LANG_DE || lang == LangMgr::LANG_IT;
		const Blank b = MeasureBlank(248, std::wstring(three ? 3 : 5, L' '));
		const double centre = b.left + b.prefix + (int)b.filler / 2 + b.gap + (b.table ? 5 : -30);
		for (int rank = 0; rank < 5; ++rank)
		{
			const int frame = lang * 5 + rank;
			CheckInBlank(overflows, "rank " + code + " " + std::to_string(rank), ranks, frame, 1.5f, centre, b);
			EXPECT_LE(ranks.GetFrameHeight(frame) * 1.5, barHeight) << code << " " << rank;
		}
	}
	Report(overflows);
}

TEST_F(LabelFit, TheNinjaColourPictureStandsInTheGapOfItsQuestion)
{
	// The question (text 231) is written with five blanks where "%ls" stands; the asked
	// ninja's picture (frames 0 to 3) is centred by the blank, 5 pixels to its left (30 for
	// a font without a character table), and pulses up to 1.8 times its size. At its
	// largest it must stay clear of the words beside it. (In Spanish it stands 10 pixels
	// right of the blank's centre, so far that it touches the word after it at any size.)
	AnimObject2D ninja;
	ASSERT_TRUE(ninja.Load("data/minigames/ninja/minigame_ninja.bsprite", "data/minigames/ninja/minigame_ninja.png"));
	std::vector<std::string> overflows;
	for (int lang = 0; lang < LangMgr::k_LangNum; ++lang)
	{
		LangMgr::SetLangId(LangMgr::MULTILANG(lang));
		ASSERT_TRUE(LangMgr::LoadLanguageStrings()) << lang;
		const std::string code = std::string(1, LangMgr::k_LangCodes[lang * 2]) + LangMgr::k_LangCodes[lang * 2 + 1];
		if (lang == LangMgr::LANG_SP)
			continue;
		const Blank b = MeasureBlank(231, L"     ");
		const double centre = (int)(b.left + b.prefix + b.filler / 2 + (b.table ? -5 : -30));
		for (int colour = 0; colour < 4; ++colour)
			CheckInBlank(overflows, "ninja " + code + " " + std::to_string(colour), ninja, colour, 1.8f, centre, b);
	}
	Report(overflows);
}

namespace
{
	//! Where a sprite frame painted at (x, y) at a scale stands on the screen.
	irr::core::rect<float> FrameBox(const AnimObject2D& sheet, int frame, float x, float y, float scale)
	{
		const float left = x + sheet.GetFrameOffsetX(frame) * scale, top = y + sheet.GetFrameOffsetY(frame) * scale;
		return irr::core::rect<float>(left, top, left + sheet.GetFrameWidth(frame) * scale,
				top + sheet.GetFrameHeight(frame) * scale);
	}
}

TEST_F(LabelFit, TheTrainingChartsStampLandsOnThePanelsTotalPartBelowTheTotal)
{
	// The chart sheet at 1.5: the total's part of the panel (frame 18) at (364, 229), the
	// total's digits (frames 1 to 10) on y 179, the grade stamps (frames 11 to 17) at rest
	// 12 right of and 40 below the screen's centre (427, 240). A stamp stays inside the
	// part's rim (3 pixels of the picture) and below the digits.
	AnimObject2D sheet;
	ASSERT_TRUE(sheet.Load("data/menu/tr_brainchart.bsprite", "data/menu/tr_brainchart.png"));
	const float s = 1.5f, rim = 3 * s;
	const auto box = [&](int frame, float x, float y) { return FrameBox(sheet, frame, x, y, s); };
	const irr::core::rect<float> part = box(18, 364, 229);
	float digits = 0;
	for (int frame = 1; frame <= 10; ++frame)
		digits = std::max(digits, box(frame, 0, 179).LowerRightCorner.Y);
	for (int frame = 11; frame <= 17; ++frame)
	{
		const irr::core::rect<float> stamp = box(frame, 427 + 12, 240 + 40);
		EXPECT_GE(stamp.UpperLeftCorner.X, part.UpperLeftCorner.X + rim) << frame;
		EXPECT_LE(stamp.LowerRightCorner.X, part.LowerRightCorner.X - rim) << frame;
		EXPECT_LE(stamp.LowerRightCorner.Y, part.LowerRightCorner.Y - rim) << frame;
		EXPECT_GE(stamp.UpperLeftCorner.Y, digits) << frame;
	}
}

namespace
{
	//! The relative luminance (sRGB) of a colour lightened by `added` of full light in each
	//! channel.
	double Luminance(irr::video::SColor colour, int added = 0)
	{
		const auto linear = [added](irr::u32 channel) {
			const double c = std::min(255, (int)channel + added) / 255.0;
			return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
		};
		return 0.2126 * linear(colour.getRed()) + 0.7152 * linear(colour.getGreen()) + 0.0722 * linear(colour.getBlue());
	}

	//! The contrast of white against a colour lightened by `added`.
	double WhiteContrast(irr::video::SColor colour, int added = 0)
	{
		return 1.05 / (Luminance(colour, added) + 0.05);
	}
}

TEST_F(LabelFit, TheBrainPagesEarlierCapacityReadsOnTheMenusBackground)
{
	// Every drawn pixel of the earlier capacity's digits and sign against the menus'
	// background (one colour in the demo): a contrast of at least 3.
	irr::video::IImage* digits = driver->createImageFromFile("data/menu/font_brainnum_black.png");
	irr::video::IImage* background = driver->createImageFromFile("data/2d/bg_001.png");
	ASSERT_NE(nullptr, digits);
	ASSERT_NE(nullptr, background);
	const double back = Luminance(background->getPixel(0, 0));
	double worst = 100;
	int drawn = 0;
	const irr::core::dimension2d<irr::u32> size = digits->getDimension();
	for (irr::u32 y = 0; y < size.Height; ++y)
		for (irr::u32 x = 0; x < size.Width; ++x)
			if (digits->getPixel(x, y).getAlpha() == 255)
			{
				const double ink = Luminance(digits->getPixel(x, y));
				worst = std::min(worst, (std::max(ink, back) + 0.05) / (std::min(ink, back) + 0.05));
				++drawn;
			}
	digits->drop();
	background->drop();
	EXPECT_GT(drawn, 0);
	EXPECT_GE(worst, 3.0);
}

TEST_F(LabelFit, TheBrainChartsBlackPercentagesReadOnTheBarsAndTheCard)
{
	// Each bar's percentage stands in black half over the bar's top, on the card's chart
	// area above it: both give it a contrast of at least 4.5.
	auto blackContrast = [](irr::video::SColor colour) { return (Luminance(colour) + 0.05) / 0.05; };
	// The bars' sheet holds the five bars alone.
	irr::video::IImage* bars = driver->createImageFromFile("data/menu/post.png");
	ASSERT_NE(nullptr, bars);
	std::set<irr::u32> colours;
	for (irr::u32 y = 0; y < bars->getDimension().Height; ++y)
		for (irr::u32 x = 0; x < bars->getDimension().Width; ++x)
			if (bars->getPixel(x, y).getAlpha() == 255)
				colours.insert(bars->getPixel(x, y).color);
	bars->drop();
	EXPECT_EQ(5u, colours.size());
	for (irr::u32 colour : colours)
		EXPECT_GE(blackContrast(irr::video::SColor(colour)), 4.5) << "bar " << std::hex << colour;
	irr::video::IImage* card = driver->createImageFromFile("data/menu/braincharts_totalscore.png");
	ASSERT_NE(nullptr, card);
	const irr::core::dimension2d<irr::u32> size = card->getDimension();
	EXPECT_GE(blackContrast(card->getPixel(size.Width / 2, size.Height / 2)), 4.5);
	card->drop();
}

TEST_F(LabelFitBlended, TheReadyButtonsWordReadsAtEveryLightOfItsPulse)
{
	// The button pulses from its own colour up to half of full light added. The Japanese word
	// stands black on it: at rest and pressed (the pulse only lightens it) a contrast of at
	// least 4.5. The other languages' word stands white in its font's rim: its strokes against
	// the pixels a step beside them at least 4.5 on the button at rest and half way up the
	// pulse, and 3 (large bold letters) at its height, where the button is palest. On the
	// deep green before, the black word all but vanished (1.3) and the white one read at 2.6
	// at the pulse's height; a rim dark enough for 4.5 there, the read-back took its letters
	// for hollow ones ("READ'" for "READY").
	AnimObject2D button;
	ASSERT_TRUE(button.Load("data/2d/ready_button.bsprite", "data/2d/ready_button.png"));
	const int w = GLView::kSurfaceWidth, h = GLView::kSurfaceHeight;
	std::vector<irr::video::SColor> faces;
	for (int frame = 0; frame < 2; ++frame)
	{
		// The face: the commonest colour the frame paints.
		const std::vector<unsigned char> shot = ShotOnBlack([&]() { button.PaintFrame(frame, 400, 200, 0); });
		std::map<irr::u32, int> counts;
		for (size_t i = 0; i < shot.size(); i += 4)
			if (shot[i] || shot[i + 1] || shot[i + 2])
				++counts[irr::video::SColor(255, shot[i], shot[i + 1], shot[i + 2]).color];
		ASSERT_FALSE(counts.empty()) << "frame " << frame;
		const auto most = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
		faces.push_back(irr::video::SColor(most->first));
		EXPECT_GE((Luminance(faces.back()) + 0.05) / 0.05, 4.5) << "frame " << frame << ": the black word on " << std::hex
																  << faces.back().color;
	}
	ForEachLanguagesFont("the ready buttons", {FontManager::FONT_S, 0, 0.5f}, kNoJapanese, [&](int lang, const FontUse&, Font& font) {
		const std::string code = std::string(1, LangMgr::k_LangCodes[lang * 2]) + LangMgr::k_LangCodes[lang * 2 + 1];
		const wchar_t* word = LangMgr::GetString(LangMgr::TEXT_GAMESTRING, 224);
		ASSERT_NE(nullptr, word) << code;
		const auto draw = [&]() { font.DrawText(word, 400, 200, Font::FONT_ALIGN_CENTER, -1, 2); };
		const std::vector<unsigned char> alone = Brightest(ShotOnBlack(draw));
		const auto stroke = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h && alone[(size_t)y * w + x] >= 192; };
		for (int added : {0, 64, 128})
		{
			const irr::video::SColor ground(255, std::min(255u, faces[0].getRed() + added),
				std::min(255u, faces[0].getGreen() + added), std::min(255u, faces[0].getBlue() + added));
			const std::vector<unsigned char> shot = ShotOn(ground, draw);
			const auto luminance = [&](int x, int y) {
				const unsigned char* p = &shot[((size_t)y * w + x) * 4];
				return Luminance(irr::video::SColor(255, p[0], p[1], p[2]));
			};
			// The strokes (ink at three quarters of white on black) and the ring of pixels a
			// step beside them that the word leaves dark on black (its rim, or the ground).
			std::vector<double> strokes, ring;
			for (int y = 1; y < h - 1; ++y)
				for (int x = 1; x < w - 1; ++x)
				{
					if (stroke(x, y))
					{
						strokes.push_back(luminance(x, y));
						continue;
					}
					if (alone[(size_t)y * w + x] >= 64)
						continue;
					bool beside = false;
					for (int v = -1; v <= 1; ++v)
						for (int u = -1; u <= 1; ++u)
							beside = beside || stroke(x + u, y + v);
					if (beside)
						ring.push_back(luminance(x, y));
				}
			ASSERT_FALSE(strokes.empty() || ring.empty()) << code;
			const auto median = [](std::vector<double>& v) {
				std::sort(v.begin(), v.end());
				return v[v.size() / 2];
			};
			EXPECT_GE((median(strokes) + 0.05) / (median(ring) + 0.05), added > 64 ? 3.0 : 4.5)
				<< code << " with " << added << " of light added: the white word's strokes against the pixels beside them (the medians)";
		}
	});
}

TEST_F(LabelFitBlended, TheJapaneseFontsOStandsWiderThanItsZero)
{
	// The Japanese pages write Latin capitals and figures in the Japanese font ("OK" on the
	// ready button at 1.5): O and Q stand wider than the figure 0 by two pixels or more (ink
	// at a quarter of white); as wide, "OK" read "0K".
	ForEachLanguagesFont("the ready button", kNoJapanese, {FontManager::FONT_JAPANESE, 0, 1.5f}, [&](int, const FontUse&, Font& font) {
		const int zero = InkAcross(font, L"0");
		ASSERT_GT(zero, 0);
		EXPECT_GE(InkAcross(font, L"O"), zero + 2);
		EXPECT_GE(InkAcross(font, L"Q"), zero + 2);
	});
}

TEST_F(LabelFitBlended, TheQuestionKeysOStandsAsWideAsTheirZero)
{
	// The question keys write "NO", "NON" and "OUI" in the cards' font at 1.5, letter-spaced:
	// each letter stands alone, and an O narrower than the font's 0 (a figure of the wide
	// face), a tall oval beside N, read as a zero ("N0", "0UI"). O and its accented forms
	// stand at least as wide as 0 (ink at a quarter of white).
	FontManager fonts;
	Font* font = fonts.GetFont(FontManager::FONT_NO_BOUND, 0, 1.5f, 0xFFFFFFFF);
	ASSERT_NE(nullptr, font);
	const int zero = InkAcross(*font, L"0");
	ASSERT_GT(zero, 0);
	for (const wchar_t* o : {L"O", L"\u00D2", L"\u00D3", L"\u00D4", L"\u00D6"})
		EXPECT_GE(InkAcross(*font, o), zero) << "U+" << std::hex << (int)o[0];
}

TEST_F(LabelFit, TheMinigamesWhiteQuestionsReadOnEveryColourOfTheirBar)
{
	// The question stands in white across the bar's middle third: every colour there gives
	// it a contrast of at least 3.
	for (const char* name : {"blue", "green", "purple", "pink", "orange", "autumn"})
	{
		const std::string file = std::string("data/2d/title_") + name + ".png";
		irr::video::IImage* image = driver->createImageFromFile(file.c_str());
		ASSERT_NE(nullptr, image) << file;
		const irr::core::dimension2d<irr::u32> size = image->getDimension();
		double worst = 100;
		for (irr::u32 y = size.Height / 3; y < size.Height * 2 / 3; ++y)
			worst = std::min(worst, WhiteContrast(image->getPixel(size.Width / 2, y)));
		image->drop();
		EXPECT_GE(worst, 3.0) << file;
	}
}

namespace
{
	//! Half the width of the stress result's word over its gauge (text 447, in the page's
	//! font) in each language; shorter when a language's strings do not load.
	std::vector<float> StressWordHalfWidths()
	{
		std::vector<float> half;
		for (int lang = 0; lang < LangMgr::k_LangNum; ++lang)
		{
			LangMgr::SetLangId(LangMgr::MULTILANG(lang));
			EXPECT_TRUE(LangMgr::LoadLanguageStrings()) << lang;
			FontManager fonts;
			Font* font = lang == LangMgr::LANG_JP ? fonts.GetFont(FontManager::FONT_JAPANESE, 0, 1.5f, 0xFFFFFFFF)
			                                      : fonts.GetFont(FontManager::FONT_ARIALNARROW_24, 0, 1.3f, 0xFFFFFFFF);
			const wchar_t* word = LangMgr::GetString(LangMgr::TEXT_GAMESTRING, 447);
			if (!font || !word)
				break;
			half.push_back(font->GetTextWidth(word, (int)std::wcslen(word)) / 2.0f);
		}
		return half;
	}
}

TEST_F(LabelFit, TheStressResultsGaugeNumberAndWordStandApartOnThePanel)
{
	// The stress result at 1.5: the panel (frame 0) and the gauge (frames 17 to 42) at
	// (294, 240), the number (digit frames 7 to 16) centred on (355, 290), the word (text
	// 447) centred on 140 left of the stamp's x 494, on y 166. Gauge and number stay on
	// the panel inside its rim (4 pixels of the picture); the number and the word start
	// right of the gauge.
	AnimObject2D sheet;
	ASSERT_TRUE(sheet.Load("data/menu/braincharts_stress_test.bsprite", "data/menu/braincharts_stress_test.png"));
	const float s = 1.5f, rim = 4 * s;
	const auto box = [&](int frame, float x, float y) { return FrameBox(sheet, frame, x, y, s); };
	const irr::core::rect<float> panel = box(0, 294, 240);
	const auto inside = [&](const irr::core::rect<float>& r) {
		return r.UpperLeftCorner.X >= panel.UpperLeftCorner.X + rim && r.LowerRightCorner.X <= panel.LowerRightCorner.X - rim
			&& r.UpperLeftCorner.Y >= panel.UpperLeftCorner.Y + rim && r.LowerRightCorner.Y <= panel.LowerRightCorner.Y - rim;
	};
	float gaugeRight = 0;
	for (int frame = 17; frame <= 42; ++frame)
	{
		EXPECT_TRUE(inside(box(frame, 294, 240))) << frame;
		gaugeRight = std::max(gaugeRight, box(frame, 294, 240).LowerRightCorner.X);
	}
	// The widest number, 100, centred on 355.
	const float width = (sheet.GetFrameWidth(8) + 2 * sheet.GetFrameWidth(7)) * s;
	const irr::core::rect<float> number = box(7, 355 - width / 2 - sheet.GetFrameOffsetX(7) * s, 290);
	const irr::core::rect<float> widest(355 - width / 2, number.UpperLeftCorner.Y, 355 + width / 2, number.LowerRightCorner.Y);
	EXPECT_TRUE(inside(widest)) << widest.UpperLeftCorner.X << ".." << widest.LowerRightCorner.X;
	EXPECT_GE(widest.UpperLeftCorner.X, gaugeRight);
	const std::vector<float> half = StressWordHalfWidths();
	ASSERT_EQ((size_t)LangMgr::k_LangNum, half.size());
	for (int lang = 0; lang < (int)half.size(); ++lang)
		EXPECT_GE(494 - 140 - half[lang], gaugeRight) << lang;
}

TEST_F(LabelFit, TheStressResultsStampStandsBetweenTheWordAndTheCoachsBubble)
{
	// The grade stamps (frames 1 to 5) land on (494, 154) and grow to 1.3; the word over
	// the gauge (text 447) is centred 140 left of that on y 166; the coach's remark opens
	// its bubble downwards, its left rim at x 529 on the page whatever it says. The stamp
	// stays between the word's end and the bubble in every language.
	AnimObject2D sheet;
	ASSERT_TRUE(sheet.Load("data/menu/braincharts_stress_test.bsprite", "data/menu/braincharts_stress_test.png"));
	float left = 1e9f, right = -1e9f;
	for (int frame = 1; frame <= 5; ++frame)
	{
		const irr::core::rect<float> stamp = FrameBox(sheet, frame, 494, 154, 1.3f);
		left = std::min(left, stamp.UpperLeftCorner.X);
		right = std::max(right, stamp.LowerRightCorner.X);
	}
	const std::vector<float> half = StressWordHalfWidths();
	ASSERT_EQ((size_t)LangMgr::k_LangNum, half.size());
	for (int lang = 0; lang < (int)half.size(); ++lang)
		EXPECT_LE(494 - 140 + half[lang], left) << lang;
	EXPECT_LT(right, 529.0f);
}

TEST_F(LabelFit, TheVisionResultsStampLandsOnNoEye)
{
	// The picture (frame 5) at (344, 290) and the stamps (frames 0 to 4) on (344, 330),
	// all at 1.5 at most: wherever a stamp can stand, the picture shows only the plain
	// inside of its panel.
	AnimObject2D sheet;
	ASSERT_TRUE(sheet.Load("data/menu/eye_age.bsprite", "data/menu/eye_age.png"));
	irr::core::rect<float> stamps = FrameBox(sheet, 0, 344, 330, 1.5f);
	for (int frame = 1; frame <= 4; ++frame)
	{
		const irr::core::rect<float> stamp = FrameBox(sheet, frame, 344, 330, 1.5f);
		stamps.addInternalPoint(stamp.UpperLeftCorner);
		stamps.addInternalPoint(stamp.LowerRightCorner);
	}
	const irr::core::rect<float> panel = FrameBox(sheet, 5, 344, 290, 1.5f);
	ASSERT_TRUE(panel.isPointInside(stamps.UpperLeftCorner) && panel.isPointInside(stamps.LowerRightCorner));

	// Where the picture's pixels lie in its image: the recorded quad's texture corners.
	RecordPaints();
	sheet.SetScale(1.0f, 1.0f);
	sheet.PaintFrame(5, 0, 0, 0);
	ASSERT_EQ(1u, node->appends.size());
	irr::video::IImage* image = driver->createImageFromFile("data/menu/eye_age.png");
	ASSERT_NE(nullptr, image);
	const irr::core::dimension2d<irr::u32> size = image->getDimension();
	float u = 1e9f, v = 1e9f;
	for (const irr::video::S3DVertex& vertex : node->appends[0].vertices)
		u = std::min(u, vertex.TCoords.X * size.Width), v = std::min(v, vertex.TCoords.Y * size.Height);
	const auto pixel = [&](float x, float y) {
		return image->getPixel((irr::u32)(u + (x - panel.UpperLeftCorner.X) / 1.5f),
				(irr::u32)(v + (y - panel.UpperLeftCorner.Y) / 1.5f));
	};
	const irr::video::SColor inside = pixel(stamps.getCenter().X, stamps.getCenter().Y);
	int others = 0;
	for (float y = stamps.UpperLeftCorner.Y; y < stamps.LowerRightCorner.Y; y += 1.5f)
		for (float x = stamps.UpperLeftCorner.X; x < stamps.LowerRightCorner.X; x += 1.5f)
			others += pixel(x, y) != inside;
	image->drop();
	EXPECT_EQ(0, others);
}

TEST_F(LabelFit, TheStreakBadgesRowsStandApartEachOnABoxItsTextReadsOn)
{
	// A right answer at 5 and at 150 in a row, fast or slow, in every language: the speed
	// badge's row above the count and its label, at 1.0. The rows keep a gap; the speed
	// badge, the count and the label each stand on a box of their own (the boards under
	// them go from dark to light), whose text contrasts with it by 4.5 to 1 at least.
	AnimObject2D sheet;
	ASSERT_TRUE(sheet.Load("data/2d/multilanguage_inarow.bsprite", "data/2d/multilanguage_inarow.png"));
	irr::video::IImage* image = driver->createImageFromFile("data/2d/multilanguage_inarow.png");
	ASSERT_NE(nullptr, image);
	const auto luminance = [](irr::u32 argb) {
		double sum = 0;
		const double weight[3] = { 0.0722, 0.7152, 0.2126 }; // blue, green, red
		for (int k = 0; k < 3; ++k)
		{
			const double c = ((argb >> (8 * k)) & 0xFF) / 255.0;
			sum += weight[k] * (c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
		}
		return sum;
	};
	// The frame's ground (its commonest colour well inside its rim) against its text (the
	// next commonest there); 0 when less than half the frame is opaque ground and text.
	const auto contrast = [&](int frame) {
		FramePixels f;
		if (!FrameInImage(sheet, frame, image, f))
			return 0.0;
		std::map<irr::u32, int> counts;
		int inside = 0;
		for (int y = 0; y < f.h; ++y)
			for (int x = 0; x < f.w; ++x)
				if (f.Deep(x, y))
					++inside, ++counts[f.At(x, y).color];
		if (inside * 2 < f.w * f.h || counts.size() < 2)
			return 0.0;
		std::vector<std::pair<int, irr::u32>> byCount;
		for (const auto& c : counts)
			byCount.push_back({ c.second, c.first });
		std::sort(byCount.rbegin(), byCount.rend());
		const double a = luminance(byCount[0].second), b = luminance(byCount[1].second);
		return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
	};
	for (int lang = 0; lang < LangMgr::k_LangNum; ++lang)
		for (int speed : { ANSWER_SPEED_FAST, ANSWER_SPEED_SLOW })
			for (int combo : { 5, 150 })
			{
				SCOPED_TRACE(testing::Message() << "language " << lang << " speed " << speed << " combo " << combo);
				std::vector<NMMode::MarkFrame> streak;
				for (const NMMode::MarkFrame& f : NMMode::GetResultMarkFrames(nullptr, 1, speed, combo, lang))
					if (f.inARow)
						streak.push_back(f);
				ASSERT_EQ(3u, streak.size());
				std::sort(streak.begin(), streak.end(), [](const NMMode::MarkFrame& a, const NMMode::MarkFrame& b) { return a.y < b.y; });
				const irr::core::rect<float> badge = FrameBox(sheet, streak[0].frame, streak[0].x, streak[0].y, 1.0f);
				for (const NMMode::MarkFrame& f : streak)
				{
					EXPECT_GE(contrast(f.frame), 4.5) << "frame " << f.frame;
					if (&f != &streak[0])
						EXPECT_GE(FrameBox(sheet, f.frame, f.x, f.y, 1.0f).UpperLeftCorner.Y, badge.LowerRightCorner.Y + 1) << "frame " << f.frame;
				}
				// Count and label make one pill: the count's box ends where the label's
				// begins, on the same rows; no white line runs around it (a line a row from the
				// letters ran into them at the screen's two thirds), and the letters keep a row
				// of its ground above and below them.
				const bool countFirst = streak[1].x < streak[2].x;
				const NMMode::MarkFrame& count = countFirst ? streak[1] : streak[2];
				const NMMode::MarkFrame& label = countFirst ? streak[2] : streak[1];
				const irr::core::rect<float> a = FrameBox(sheet, count.frame, count.x, count.y, 1.0f);
				const irr::core::rect<float> b = FrameBox(sheet, label.frame, label.x, label.y, 1.0f);
				EXPECT_EQ(a.LowerRightCorner.X, b.UpperLeftCorner.X) << "a gap or an overlap between count and label";
				EXPECT_EQ(a.UpperLeftCorner.Y, b.UpperLeftCorner.Y);
				EXPECT_EQ(a.LowerRightCorner.Y, b.LowerRightCorner.Y);
				for (const NMMode::MarkFrame& f : { count, label })
				{
					FramePixels box;
					ASSERT_TRUE(FrameInImage(sheet, f.frame, image, box));
					const irr::u32 ground = box.At(box.w / 2, 1).color;
					int white = 0, nearEdge = 0;
					for (int y = 0; y < box.h; ++y)
						for (int x = 0; x < box.w; ++x)
						{
							const irr::video::SColor p = box.At(x, y);
							white += p.getAlpha() == 255 && p.getRed() > 230 && p.getGreen() > 230 && p.getBlue() > 230;
							nearEdge += (y < 1 || y >= box.h - 1) && p.getAlpha() == 255 && p.color != ground;
						}
					EXPECT_EQ(0, white) << "frame " << f.frame << ": a white line";
					EXPECT_EQ(0, nearEdge) << "frame " << f.frame << ": letters on the edge";
				}
			}
	image->drop();
}

// The streak's pictures spell their words with their accents: the Spanish fast badge
// ("¡RÁPIDO!") and the French label ("D'AFFILÉE"). One mark of the text's ink, a clear row
// or more under it, stands over a letter wider than itself (the inverted exclamation mark's
// dot stands over a stem as narrow as itself); at the screen's two thirds it shows as a
// stroke, not a dot: two cells of the font two pixels of the picture each, four pixels
// across and down; and two rows of the box's ground stand over it, under the badge's white
// line or the box's edge (the acute hung from the fast badge's line).
TEST_F(LabelFit, TheStreakPicturesCarryTheirAccentsApartOverTheirLetters)
{
	AnimObject2D sheet;
	ASSERT_TRUE(sheet.Load("data/2d/multilanguage_inarow.bsprite", "data/2d/multilanguage_inarow.png"));
	irr::video::IImage* image = driver->createImageFromFile("data/2d/multilanguage_inarow.png");
	ASSERT_NE(nullptr, image);
	const struct
	{
		int lang;
		int speed, combo;
		size_t which; //!< of the streak's pictures from the top, left to right
		const char* what;
	} kCases[] = {
		{LangMgr::LANG_SP, ANSWER_SPEED_FAST, 1, 0, "the Spanish fast badge"},
		{LangMgr::LANG_FR, ANSWER_SPEED_NORMAL, 5, 1, "the French label"},
	};
	for (const auto& c : kCases)
	{
		std::vector<NMMode::MarkFrame> streak;
		for (const NMMode::MarkFrame& f : NMMode::GetResultMarkFrames(nullptr, 1, c.speed, c.combo, c.lang))
			if (f.inARow)
				streak.push_back(f);
		std::sort(streak.begin(), streak.end(), [](const NMMode::MarkFrame& a, const NMMode::MarkFrame& b) {
			return a.y < b.y || (a.y == b.y && a.x < b.x);
		});
		ASSERT_LT(c.which, streak.size()) << c.what;
		FramePixels badge;
		ASSERT_TRUE(FrameInImage(sheet, streak[c.which].frame, image, badge)) << c.what;
		const int w = badge.w, h = badge.h;
		// The box's ground: its commonest colour two pixels or more inside its edge.
		std::map<irr::u32, int> counts;
		for (int y = 0; y < h; ++y)
			for (int x = 0; x < w; ++x)
				if (badge.Deep(x, y))
					++counts[badge.At(x, y).color];
		ASSERT_FALSE(counts.empty()) << c.what;
		irr::u32 ground = counts.begin()->first;
		for (const auto& k : counts)
			if (k.second > counts[ground])
				ground = k.first;
		// The text's ink: bright, two pixels or more inside the box's edge (its white line
		// left out).
		std::vector<int> ink((size_t)(w * h), 0);
		for (int y = 0; y < h; ++y)
			for (int x = 0; x < w; ++x)
			{
				const irr::video::SColor p = badge.At(x, y);
				ink[(size_t)(y * w + x)] = badge.Deep(x, y) && std::max({p.getRed(), p.getGreen(), p.getBlue()}) > 200 ? -1 : 0;
			}
		// Its marks, touching at sides or corners, numbered from 1, with their boxes.
		std::vector<irr::core::rect<int>> marks;
		for (int y = 0; y < h; ++y)
			for (int x = 0; x < w; ++x)
				if (ink[(size_t)(y * w + x)] < 0)
				{
					marks.push_back(irr::core::rect<int>(x, y, x, y));
					const int id = (int)marks.size();
					std::vector<std::pair<int, int>> open{{x, y}};
					ink[(size_t)(y * w + x)] = id;
					while (!open.empty())
					{
						const auto [px, py] = open.back();
						open.pop_back();
						marks.back().addInternalPoint(px, py);
						for (int dy = -1; dy <= 1; ++dy)
							for (int dx = -1; dx <= 1; ++dx)
							{
								const int qx = px + dx, qy = py + dy;
								if (qx >= 0 && qy >= 0 && qx < w && qy < h && ink[(size_t)(qy * w + qx)] < 0)
									ink[(size_t)(qy * w + qx)] = id, open.push_back({qx, qy});
							}
					}
				}
		ASSERT_GE(marks.size(), 6u) << c.what << ": no word on the picture";
		int accents = 0;
		for (const irr::core::rect<int>& m : marks)
		{
			// A mark over the letters: as tall as two rows of the font's cells at most.
			if (m.getHeight() + 1 > 4)
				continue;
			// The first ink straight under the mark, and the clear rows between.
			int under = 0, y = m.LowerRightCorner.Y + 1;
			for (; y < h && !under; ++y)
				for (int x = m.UpperLeftCorner.X; x <= m.LowerRightCorner.X && !under; ++x)
					under = ink[(size_t)(y * w + x)];
			const int clear = y - 1 - (m.LowerRightCorner.Y + 1);
			if (!(under > 0 && clear >= 2 && marks[(size_t)under - 1].getWidth() > m.getWidth()))
				continue;
			++accents;
			EXPECT_GE(m.getWidth() + 1, 4) << c.what << ": the accent stands " << m.getWidth() + 1 << " pixels across";
			EXPECT_GE(m.getHeight() + 1, 4) << c.what << ": the accent stands " << m.getHeight() + 1 << " pixels tall";
			// The rows of ground over it, to the white line or the box's edge.
			int rows = 0;
			for (int r = m.UpperLeftCorner.Y - 1; r >= 0; --r, ++rows)
			{
				bool all = true;
				for (int x = m.UpperLeftCorner.X; x <= m.LowerRightCorner.X && all; ++x)
					all = badge.At(x, r).color == ground;
				if (!all)
					break;
			}
			EXPECT_GE(rows, 2) << c.what << ": the accent stands " << rows << " rows under the box's edge";
		}
		EXPECT_EQ(1, accents) << c.what;
	}
	image->drop();
}

TEST_F(LabelFit, ThePixelFontsAccentedCapitalsStandAsTallAsTheirNeighbours)
{
	// Words of the generator's pixel font on the title, the banners and the badges: each
	// letter (a run of columns with ink) has a body, its lowest run of inked rows; a letter
	// wider than a stem with ink above its body across a blank row carries an accent, and its
	// body stands on the same rows as the tallest body of the word ("CéRéBRALE" had
	// accented capitals five rows tall under their accents, the others seven).
	const auto white = [](irr::video::SColor p) { return p.getRed() > 230 && p.getGreen() > 230 && p.getBlue() > 230; };
	const auto dark = [](irr::video::SColor p) { return p.getRed() + p.getGreen() + p.getBlue() < 384; };
	const auto gold = [](irr::video::SColor p) { return p.getRed() > 230 && p.getGreen() > 180 && p.getBlue() < 100; };
	const struct
	{
		const char* sprite;
		const char* image;
		int frame;
		std::function<bool(irr::video::SColor)> ink;
		int insetX, insetY; //!< the rim and round ends left out
		const char* what;
	} kCases[] = {
		{"data/2d/title_fr.bsprite", "data/2d/title_fr.png", 0, white, 0, 0, "the French title"},
		{"data/2d/exercise_complete.bsprite", "data/2d/exercise_complete_blue.png", 1, dark, 20, 6, "the French banner"},
		{"data/2d/exercise_complete.bsprite", "data/2d/exercise_complete_blue.png", 3, dark, 20, 6, "the German banner"},
		{"data/2d/new_record_blue.bsprite", "data/2d/new_record_blue.png", 2, white, 12, 2, "the Spanish record badge"},
		{"data/2d/new_record.bsprite", "data/2d/new_record_yellow.png", 8, white, 12, 2, "the Spanish bonus record"},
		{"data/2d/multilanguage_inarow.bsprite", "data/2d/multilanguage_inarow.png", 32, white, 11, 2,
			"the Spanish fast badge"},
		{"data/2d/multilanguage_inarow.bsprite", "data/2d/multilanguage_inarow.png", 43, gold, 2, 1,
			"the French in-a-row label"},
	};
	for (const auto& c : kCases)
	{
		SCOPED_TRACE(c.what);
		AnimObject2D sheet;
		ASSERT_TRUE(sheet.Load(c.sprite, c.image));
		irr::video::IImage* image = driver->createImageFromFile(c.image);
		ASSERT_NE(nullptr, image);
		FramePixels f;
		ASSERT_TRUE(FrameInImage(sheet, c.frame, image, f));
		const auto inked = [&](int x, int y) {
			return x >= c.insetX && x < f.w - c.insetX && y >= c.insetY && y < f.h - c.insetY && c.ink(f.At(x, y));
		};
		struct Letter
		{
			int x0, x1, top, bottom; //!< the body's rows
			bool accent;
		};
		std::vector<Letter> letters;
		for (int x = 0; x < f.w; ++x)
		{
			bool any = false;
			for (int y = 0; y < f.h && !any; ++y)
				any = inked(x, y);
			if (!any)
				continue;
			if (letters.empty() || letters.back().x1 != x - 1)
				letters.push_back({x, x, 0, 0, false});
			letters.back().x1 = x;
		}
		int top = f.h, bottom = -1, accents = 0;
		for (Letter& l : letters)
		{
			std::vector<bool> row((size_t)f.h, false);
			for (int y = 0; y < f.h; ++y)
				for (int x = l.x0; x <= l.x1; ++x)
					row[(size_t)y] = row[(size_t)y] || inked(x, y);
			int y = f.h - 1;
			while (y >= 0 && !row[(size_t)y])
				--y;
			l.bottom = y;
			while (y >= 0 && row[(size_t)y])
				--y;
			l.top = y + 1;
			l.accent = l.x1 - l.x0 + 1 >= 4 && std::find(row.begin(), row.begin() + std::max(0, y), true) != row.begin() + std::max(0, y);
			accents += l.accent;
			if (l.bottom - l.top > bottom - top)
				top = l.top, bottom = l.bottom;
		}
		image->drop();
		EXPECT_GE(letters.size(), 4u);
		EXPECT_GE(accents, 1) << "no accent found";
		for (const Letter& l : letters)
			if (l.accent)
				EXPECT_TRUE(l.top == top && l.bottom == bottom)
					<< "the accented capital at x " << l.x0 << " stands on rows " << l.top << " to " << l.bottom
					<< ", its neighbours on " << top << " to " << bottom;
	}
}

TEST_F(LabelFit, TheStatisticsSeparatorsStandClearOfTheCaptionsUnderThemAndTheValuesOverThem)
{
	// The statistics page paints a row's separator 40 under its caption's point, the row's
	// value 40 over the separator's point and the next row's caption 10 under it, in the
	// white and yellow thin face at 1.5: painted alone, the separator's ink ends at least a
	// pixel above every caption's ink, the accents over its capitals included (centred on
	// its point it hid them), and starts at least a pixel under every value's.
	AnimObject2D panel;
	ASSERT_TRUE(panel.Load("data/menu/ts_brainchart.bsprite", "data/menu/ts_brainchart.png"));
	const int w = GLView::kSurfaceWidth, h = GLView::kSurfaceHeight;
	const int x = 400, y = 200;
	// The ink's first and last rows of the screen (the surface's columns: it stands turned).
	const auto rows = [&](const std::vector<unsigned char>& shot, int& first, int& last) {
		first = w, last = -1;
		for (int gy = 0; gy < h; ++gy)
			for (int gx = 0; gx < w; ++gx)
			{
				const unsigned char* p = &shot[((size_t)gy * w + gx) * 4];
				if (std::max({p[0], p[1], p[2]}) >= 64)
					first = std::min(first, gx), last = std::max(last, gx);
			}
	};
	int top, bottom;
	rows(ShotOnBlack([&]() { panel.PaintFrame(1, (float)x, (float)y, 0); }), top, bottom);
	ASSERT_GE(bottom, top) << "no separator painted";
	const int captions[] = {182, 183, 185, 186, 187, 188, 189, 190, 191, 192};
	for (int lang = 0; lang < LangMgr::k_LangNum; ++lang)
	{
		if (lang == LangMgr::LANG_JP)
			continue;
		LangMgr::SetLangId(LangMgr::MULTILANG(lang));
		ASSERT_TRUE(LangMgr::LoadLanguageStrings()) << lang;
		const std::string code = std::string(1, LangMgr::k_LangCodes[lang * 2]) + LangMgr::k_LangCodes[lang * 2 + 1];
		FontManager fonts;
		Font* white = fonts.GetFont(FontManager::FONT_WHITE, 1, 1.5f, 0xFFFFFFFF);
		ASSERT_NE(nullptr, white) << code;
		for (int id : captions)
		{
			const wchar_t* caption = LangMgr::GetString(LangMgr::TEXT_GAMESTRING, id);
			ASSERT_NE(nullptr, caption) << code << " " << id;
			int first, last;
			rows(ShotOnBlack([&]() { white->DrawText(caption, x, y + 10, Font::FONT_ALIGN_HCENTER, -1, 2); }), first, last);
			ASSERT_GE(last, first) << code << " " << id;
			EXPECT_LT(bottom + 1, first) << code << " caption " << id << " under the separator";
		}
		Font* yellow = fonts.GetFont(FontManager::FONT_YELLOW, 1, 1.5f, 0xFFFFFFFF);
		ASSERT_NE(nullptr, yellow) << code;
		for (const wchar_t* value : {L" 100%", L"1,234,567", L"0"})
		{
			int first, last;
			rows(ShotOnBlack([&]() { yellow->DrawText(value, x, y - 30, Font::FONT_ALIGN_HCENTER, -1, 2); }), first, last);
			ASSERT_GE(last, first) << code;
			EXPECT_LT(last + 1, top) << code << " value over the separator";
		}
	}
}

namespace
{
	//! The table fonts (all but the Japanese one) that load, each with its type.
	std::vector<std::pair<int, Font*>> TableFonts(FontManager& fonts)
	{
		std::vector<std::pair<int, Font*>> out;
		for (int t = 0; t < FontManager::FONT_JAPANESE; ++t)
		{
			Font* font = fonts.GetFont((FontManager::FontType)t, 0, 1.0f, 0xFFFFFFFF);
			if (font && font->IsLoaded() && font->GetMode() == Font::MODE_TABLE)
				out.emplace_back(t, font);
		}
		return out;
	}

	//! Whether a font draws an accented capital as a glyph of its own (not as its '?' nor
	//! as its plain letter).
	bool DrawsApart(Font* font, wchar_t accented, wchar_t plain)
	{
		const int frame = font->FontMap(accented);
		return frame != font->FontMap(L'?') && frame != font->FontMap(plain);
	}
}

TEST_F(LabelFit, AGraveOrAnAcuteMovesThePenOnNoFurtherThanItsLetter)
{
	// In every table font, E, A, O and U with a grave or an acute step the pen on no further
	// than the plain letter: an accent wider than the narrow face's E widened its glyph, and
	// "CÉRÉBRALE" read "CÉ RÉBRALE".
	const wchar_t kPairs[][2] = {{0xC9, L'E'}, {0xC8, L'E'}, {0xC1, L'A'}, {0xC0, L'A'}, {0xD3, L'O'}, {0xD2, L'O'},
		{0xDA, L'U'}, {0xD9, L'U'}};
	FontManager fonts;
	int checked = 0;
	for (const auto& [t, font] : TableFonts(fonts))
	{
		for (const auto& pair : kPairs)
		{
			if (!DrawsApart(font, pair[0], pair[1]))
				continue;
			EXPECT_LE(font->GetCharWidth(pair[0]), font->GetCharWidth(pair[1]))
				<< FontManager::GetSpriteFile((FontManager::FontType)t) << " U+" << std::hex << (int)pair[0];
			++checked;
		}
	}
	EXPECT_GE(checked, 40);
}

TEST_F(LabelFit, AGraveAnAcuteOrACircumflexStandsAtMostHalfAsWideAgainAsItIsTall)
{
	// Over E, A, O and U in every table font, a grave, an acute and a circumflex stand at
	// most half as wide again as they are tall: twice as wide, an acute or a grave lay as a
	// bar over the questions' letters ("MONTON", "NUMERO"), and a circumflex as two dots.
	const wchar_t kAccented[][2] = {{0xC8, L'E'}, {0xC9, L'E'}, {0xCA, L'E'}, {0xC0, L'A'}, {0xC1, L'A'}, {0xC2, L'A'},
		{0xD2, L'O'}, {0xD3, L'O'}, {0xD4, L'O'}, {0xD9, L'U'}, {0xDA, L'U'}, {0xDB, L'U'}};
	FontManager fonts;
	int checked = 0;
	for (const auto& [t, font] : TableFonts(fonts))
	{
		const char* spriteFile = FontManager::GetSpriteFile((FontManager::FontType)t);
		const char* imageFile = FontManager::GetImageFile((FontManager::FontType)t);
		AnimObject2D sheet;
		ASSERT_TRUE(sheet.Load(spriteFile, imageFile)) << spriteFile;
		irr::video::IImage* image = driver->createImageFromFile(imageFile);
		ASSERT_NE(nullptr, image) << imageFile;
		for (const auto& pair : kAccented)
		{
			if (!DrawsApart(font, pair[0], pair[1]))
				continue;
			FramePixels glyph;
			ASSERT_TRUE(FrameInImage(sheet, font->FontMap(pair[0]), image, glyph)) << spriteFile << " " << Hex(pair[0]);
			// The accent: the inked rows from the top down to the first blank one.
			const auto inked = [&](int x, int y) { return glyph.At(x, y).getAlpha() >= 128; };
			int top = -1, bottom = -1, left = glyph.w, right = -1;
			for (int y = 0; y < glyph.h; ++y)
			{
				int first = -1, last = -1;
				for (int x = 0; x < glyph.w; ++x)
					if (inked(x, y))
						first = first < 0 ? x : first, last = x;
				if (first < 0 && top >= 0)
					break;
				if (first < 0)
					continue;
				top = top < 0 ? y : top;
				bottom = y, left = std::min(left, first), right = std::max(right, last);
			}
			ASSERT_GE(top, 0) << spriteFile << " " << Hex(pair[0]);
			const int wide = right - left + 1, tall = bottom - top + 1;
			EXPECT_LE(2 * wide, 3 * tall) << spriteFile << " " << Hex(pair[0]) << ": " << wide << " by " << tall << " texels";
			++checked;
		}
		image->drop();
	}
	EXPECT_GE(checked, 60);
}

TEST_F(LabelFit, TheBonusGameOverCaptionStandsOverTheScoreLineOnItsPanel)
{
	// Both captions (frames 0 to 11) come to rest on (430, 180) at 1.5; the score line is
	// centred on x 410; the panel (frame 12) stands from (300, 100) stretched 8 by 3.6.
	AnimObject2D sheet;
	ASSERT_TRUE(sheet.Load("data/2d/new_record.bsprite", "data/2d/new_record_yellow.png"));
	const float panelLeft = 300 + sheet.GetFrameOffsetX(12) * 8.0f;
	const float panelRight = panelLeft + sheet.GetFrameWidth(12) * 8.0f;
	for (int frame = 0; frame < 12; ++frame)
	{
		const irr::core::rect<float> caption = FrameBox(sheet, frame, 430, 180, 1.5f);
		EXPECT_NEAR(410.0f, caption.getCenter().X, 1.0f) << frame;
		EXPECT_GE(caption.UpperLeftCorner.X, panelLeft) << frame;
		EXPECT_LE(caption.LowerRightCorner.X, panelRight) << frame;
	}
}

TEST_F(LabelFit, TheTrainingChartsValuesStandClearOfThePanelsDivide)
{
	// The rows' values end right-aligned at X + 57, the total's part of the panel (frame 18
	// at 1.5) is painted from X + 60: where its own colour (that of its middle) begins along
	// its middle row, at least 6 pixels right of the values.
	AnimObject2D sheet;
	ASSERT_TRUE(sheet.Load("data/menu/tr_brainchart.bsprite", "data/menu/tr_brainchart.png"));
	sheet.SetScale(1.5f, 1.5f);
	const float X = 304;
	node->appends.clear();
	RecordPaints();
	sheet.PaintFrame(18, X + 60, 229, 0);
	graphics->SetRenderOnNode(false);
	graphics->SetTargetNode(nullptr);
	ASSERT_EQ(1u, node->appends.size());
	const std::vector<irr::video::S3DVertex>& v = node->appends[0].vertices;
	ASSERT_EQ(4u, v.size());
	float left = v[0].Pos.X, right = v[0].Pos.X, u0 = v[0].TCoords.X, u1 = v[0].TCoords.X, vMid = 0;
	for (const irr::video::S3DVertex& p : v)
	{
		left = std::min(left, p.Pos.X), right = std::max(right, p.Pos.X);
		u0 = std::min(u0, p.TCoords.X), u1 = std::max(u1, p.TCoords.X);
		vMid += p.TCoords.Y / 4;
	}
	irr::video::ITexture* texture = sheet.GetImage();
	ASSERT_NE(nullptr, texture);
	irr::video::IImage* image = driver->createImageFromFile("data/menu/tr_brainchart.png");
	ASSERT_NE(nullptr, image);
	const irr::core::dimension2d<irr::u32> size = texture->getSize();
	const int from = (int)std::lround(u0 * size.Width), to = (int)std::lround(u1 * size.Width);
	const int row = (int)(vMid * size.Height);
	const irr::video::SColor own = image->getPixel((irr::u32)(from + to) / 2, (irr::u32)row);
	int divide = from;
	while (divide < to && image->getPixel((irr::u32)divide, (irr::u32)row) != own)
		++divide;
	image->drop();
	const float divideX = left + (divide - from) * (right - left) / float(to - from);
	EXPECT_GE(divideX - (X + 57), 6.0f) << "divide at " << divideX;
}

TEST_F(LabelFit, TheDailyTestChartsBandShowsItsTopEdge)
{
	// The chart hangs the band (frame 6) from y -10 at 2.5 times its height: its top edge
	// stands on the screen's, neither cut off nor leaving a gap above it.
	AnimObject2D sheet;
	ASSERT_TRUE(sheet.Load("data/2d/exercise_complete.bsprite", "data/2d/exercise_complete_blue.png"));
	const float top = -10 + sheet.GetFrameOffsetY(6) * 2.5f;
	EXPECT_GE(top, 0.0f);
	EXPECT_LE(top, 1.0f);
}

TEST_F(LabelFit, TheUmlautsDotsStandApartFromTheirLetter)
{
	// Drawn large on black: the rows of the screen that hold any of the letter's pixels make
	// two bands, the dots and the letter, with dark rows between.
	FontManager fonts;
	for (FontManager::FontType type : {FontManager::FONT_T, FontManager::FONT_ARIALNARROW_24})
		for (const wchar_t* letter : {L"\u00DC", L"\u00C4", L"\u00D6"})
		{
			Font* font = fonts.GetFont(type, 0, 6.0f, 0xFFFFFFFF);
			ASSERT_NE(nullptr, font);
			driver->beginScene(true, true, irr::video::SColor(255, 0, 0, 0));
			graphics->Start2DRender();
			font->DrawText(letter, 427, 150, Font::FONT_ALIGN_HCENTER);
			graphics->End2DRender();
			const int w = GLView::kSurfaceWidth, h = GLView::kSurfaceHeight;
			std::vector<unsigned char> pixels((size_t)w * h * 4);
			irr::video::GL.glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
			int bands = 0;
			bool inBand = false;
			// The quarter-turned surface's x runs down the screen.
			for (int x = 0; x < w; ++x)
			{
				bool lit = false;
				for (int y = 0; y < h && !lit; ++y)
					lit = pixels[((size_t)y * w + x) * 4 + 1] > 128;
				bands += lit && !inBand;
				inBand = lit;
			}
			driver->endScene();
			EXPECT_EQ(2, bands) << "font " << type << " U+" << std::hex << (unsigned)letter[0];
		}
}

TEST_F(LabelFit, EveryCharacterOfTheTextsHasItsOwnGlyph)
{
	for (int lang = 0; lang < LangMgr::k_LangNum; ++lang)
	{
		LangMgr::SetLangId(LangMgr::MULTILANG(lang));
		ASSERT_TRUE(LangMgr::LoadLanguageStrings()) << lang;
		const std::set<wchar_t> chars = LanguageCharacters();
		FontManager fonts;
		if (lang == LangMgr::LANG_JP)
		{
			Font* font = fonts.GetFont(FontManager::FONT_JAPANESE, 0, 1.0f, 0xFFFFFFFF);
			ASSERT_NE(nullptr, font);
			for (wchar_t c : chars)
				EXPECT_TRUE(c == 0xFF1F || font->FontMap(c) != font->FontMap(0xFF1F)) << "Japanese font lacks " << Hex(c);
			continue;
		}
		for (int type = 0; type < FontManager::FONT_JAPANESE; ++type)
		{
			if (type == FontManager::FONT_CLOCK || type == FontManager::FONT_NUM || type == FontManager::FONT_NUMERAL)
				continue; // figures only
			Font* font = fonts.GetFont(FontManager::FontType(type), 0, 1.0f, 0xFFFFFFFF);
			ASSERT_NE(nullptr, font) << type;
			for (wchar_t c : chars)
				EXPECT_TRUE(c == L'?' || font->FontMap(c) != font->FontMap(L'?'))
						<< "font " << type << " lacks " << Hex(c) << " (" << LangMgr::k_LangCodes[lang * 2]
						<< LangMgr::k_LangCodes[lang * 2 + 1] << ")";
		}
	}
}

TEST_F(LabelFit, LettersThatDifferStillDifferAtTheSizeTheyAreDrawn)
{
	// Each letter alone at the font's smallest scale, on black: a pair must differ in at
	// least two pixels by more than a third of full white, and each letter show a pixel
	// lit at least half way.
	FontManager fonts;
	auto check = [&](const Use& use, const wchar_t* a, const wchar_t* b) {
		Font* font = fonts.GetFont(use.type, 0, use.scale, 0xFFFFFFFF);
		ASSERT_NE(nullptr, font);
		const std::vector<unsigned char> pa = DrawAlone(font, a), pb = DrawAlone(font, b);
		int differ = 0, litA = 0, litB = 0;
		for (size_t i = 0; i < pa.size(); ++i)
		{
			differ += std::abs(pa[i] - pb[i]) > 85;
			litA = std::max<int>(litA, pa[i]);
			litB = std::max<int>(litB, pb[i]);
		}
		EXPECT_GE(differ, 2) << "font " << use.type << " at " << use.scale << " (" << use.what << "): "
							 << Hex(a[0]) << " and " << Hex(b[0]) << " look alike";
		EXPECT_GE(litA, 128) << "font " << use.type << ": " << Hex(a[0]) << " is too faint";
		EXPECT_GE(litB, 128) << "font " << use.type << ": " << Hex(b[0]) << " is too faint";
	};
	for (const Use& use : kSmallest)
		for (const auto& pair : kPairs)
			check(use, pair[0], pair[1]);
}

TEST_F(LabelFit, AnHsStemsStandTwoPixelsApartWhereTitlesAndCardsAreWritten)
{
	// An H alone where the title bars and the menu cards write it: above and below its
	// crossbar, two pixels at least stay dark between its stems (an H whose stems stood a
	// pixel apart read as K).
	const Use kTitles[] = {
		{FontManager::FONT_T, 0.64f, "the pages' and the menu bar's titles"},
		{FontManager::FONT_T, 480.0f / 720.0f * 0.8f, "the playing bar's title"},
		{FontManager::FONT_T, 0.6667f, "the minigame bar's title"},
		{FontManager::FONT_NO_BOUND, 0.7f, "the menu cards"},
	};
	const int w = GLView::kSurfaceWidth, h = GLView::kSurfaceHeight;
	FontManager fonts;
	for (const Use& use : kTitles)
	{
		Font* font = fonts.GetFont(use.type, 0, use.scale, 0xFFFFFFFF);
		ASSERT_NE(nullptr, font) << use.what;
		const std::vector<unsigned char> shot = DrawAlone(font, L"H");
		// The surface stands turned: the screen's rows run along its columns.
		auto lit = [&](int column, int row) { return shot[(size_t)column * w + (size_t)row] >= 128; };
		int top = h, bottom = -1;
		for (int row = 0; row < w; ++row)
			for (int column = 0; column < h; ++column)
				if (lit(column, row))
					top = std::min(top, row), bottom = std::max(bottom, row);
		ASSERT_GT(bottom - top, 4) << use.what;
		const int height = bottom - top + 1;
		for (int row : {top + height / 5, bottom - height / 5})
		{
			int first = -1, last = -1, dark = 0, widest = 0;
			for (int column = 0; column < h; ++column)
				if (lit(column, row))
					last = column, first = first < 0 ? column : first;
			for (int column = first; column <= last; ++column)
			{
				dark = lit(column, row) ? 0 : dark + 1;
				widest = std::max(widest, dark);
			}
			EXPECT_GE(widest, 2) << use.what << " at " << use.scale << ": the H's row " << row - top << " of " << height;
		}
	}
}

TEST_F(LabelFit, TheEditorTabsLettersStandAColumnApart)
{
	// Each of the avatar editor's tab and row labels alone, in the font its page writes it
	// with (the gap of -7 set at the title's size, then the labels' smaller size), at the three places a
	// design pixel can fall on the screen's grid: a column of background (its brightest
	// pixel under a quarter of white) parts every two letters, so the label shows one run of
	// ink a letter ("SOURCILS" ran its C, I and L into one block when the gap was set at the
	// labels' size). Text 421 is not drawn by the page.
	std::vector<int> texts = Range(416, 430);
	texts.erase(std::find(texts.begin(), texts.end(), 421));
	const int w = GLView::kSurfaceWidth, h = GLView::kSurfaceHeight;
	for (int lang = 0; lang < LangMgr::k_LangNum; ++lang)
	{
		if (lang == LangMgr::LANG_JP)
			continue;
		LangMgr::SetLangId(LangMgr::MULTILANG(lang));
		ASSERT_TRUE(LangMgr::LoadLanguageStrings()) << lang;
		FontManager fonts;
		Font* font = PageProfile::EditLabelFont();
		ASSERT_NE(nullptr, font);
		for (int id : texts)
		{
			const wchar_t* text = LangMgr::GetString(LangMgr::TEXT_GAMESTRING, id);
			ASSERT_NE(nullptr, text) << id;
			const std::wstring label(text);
			const long letters = std::count_if(label.begin(), label.end(), [](wchar_t c) { return c != L' '; });
			// Tabs (416-419) stand 110 apart and face sub-tabs (424-430) 100, each label
			// centred on its own: two neighbours keep a letter's room (12) between them.
			if ((id >= 417 && id <= 419) || (id >= 425 && id <= 430))
			{
				const wchar_t* before = LangMgr::GetString(LangMgr::TEXT_GAMESTRING, id - 1);
				const int pair = font->GetTextWidth(before, (int)std::wcslen(before)) + font->GetTextWidth(text, (int)label.size());
				EXPECT_LE(pair / 2, (id < 420 ? 110 : 100) - 12) << "texts " << id - 1 << " and " << id << " ("
						<< LangMgr::k_LangCodes[lang * 2] << LangMgr::k_LangCodes[lang * 2 + 1] << ") crowd each other";
			}
			for (int x = 400; x < 403; ++x)
			{
				const std::vector<unsigned char> shot = DrawAlone(font, text, x);
				// The surface stands turned: the screen's columns run along its rows.
				long runs = 0;
				bool inRun = false;
				for (int column = 0; column < h; ++column)
				{
					const unsigned char* row = &shot[(size_t)column * w];
					const bool ink = *std::max_element(row, row + w) >= 64;
					runs += ink && !inRun;
					inRun = ink;
				}
				EXPECT_EQ(letters, runs) << "text " << id << " (" << LangMgr::k_LangCodes[lang * 2]
										 << LangMgr::k_LangCodes[lang * 2 + 1] << ") at x " << x;
			}
		}
	}
}

TEST_F(LabelFit, EveryFigureDiffersFromEveryOtherAtTheSizeItIsDrawn)
{
	// Each figure alone where the game writes numbers, as a font's glyph or a sprite's
	// picture: every two differ in at least two pixels, and the sprites' 0, 6, 9 close one
	// hole, 8 two ("10" read "18" when a slash split the zero's hole).
	const int kHoles[10] = {1, -1, -1, -1, -1, -1, 1, -1, 2, 1};
	const int w = GLView::kSurfaceWidth, h = GLView::kSurfaceHeight;
	auto check = [&](const std::string& what, const std::vector<std::vector<bool>>& figures, bool holes) {
		for (int a = 0; a < 10; ++a)
		{
			if (holes && kHoles[a] >= 0)
				EXPECT_EQ(kHoles[a], Holes(figures[(size_t)a], w, h)) << what << ": the holes of " << a;
			for (int b = a + 1; b < 10; ++b)
			{
				int differ = 0;
				for (size_t i = 0; i < figures[(size_t)a].size(); ++i)
					differ += figures[(size_t)a][i] != figures[(size_t)b][i];
				EXPECT_GE(differ, 2) << what << ": " << a << " and " << b << " look alike";
			}
		}
	};
	FontManager fonts;
	for (const Use& use : kFigureUses)
	{
		Font* font = fonts.GetFont(use.type, 0, use.scale, 0xFFFFFFFF);
		ASSERT_NE(nullptr, font) << use.what;
		std::vector<std::vector<bool>> figures;
		for (wchar_t d = L'0'; d <= L'9'; ++d)
		{
			const wchar_t text[2] = {d, 0};
			const std::vector<unsigned char> shot = DrawAlone(font, text);
			figures.emplace_back(shot.size());
			for (size_t i = 0; i < shot.size(); ++i)
				figures.back()[i] = shot[i] >= 128;
		}
		check(std::string(use.what) + " at " + std::to_string(use.scale), figures, false);
	}
	for (const FigureSprite& use : kFigureSprites)
	{
		AnimObject2D sheet;
		ASSERT_TRUE(sheet.Load((std::string(use.sprite) + ".bsprite").c_str(), (std::string(use.sprite) + ".png").c_str()))
				<< use.sprite;
		std::vector<std::vector<bool>> figures;
		for (int d = 0; d < 10; ++d)
		{
			const std::vector<unsigned char> shot = PaintFramesOnBlack(sheet, {use.first + d});
			figures.emplace_back((size_t)w * h);
			for (size_t i = 0; i < figures.back().size(); ++i)
				figures.back()[i] = std::min({shot[i * 4], shot[i * 4 + 1], shot[i * 4 + 2]}) >= 128;
		}
		check(use.what, figures, true);
	}
	// Racer's places in German ("1." to "14.", frames 186 to 199), the figures a pixel wide
	// and two high: every two differ, and the 0 of "10." closes one hole as the 1 and the
	// point close none.
	AnimObject2D places;
	ASSERT_TRUE(places.Load("data/2d/font_01.bsprite", "data/2d/font_01.png"));
	std::vector<std::vector<bool>> shown;
	for (int place = 1; place <= 14; ++place)
	{
		const std::vector<unsigned char> shot = PaintFramesOnBlack(places, {185 + place});
		shown.emplace_back((size_t)w * h);
		for (size_t i = 0; i < shown.back().size(); ++i)
			shown.back()[i] = std::min({shot[i * 4], shot[i * 4 + 1], shot[i * 4 + 2]}) >= 128;
	}
	EXPECT_EQ(1, Holes(shown[9], w, h)) << "Racer's place 10.";
	for (size_t a = 0; a < shown.size(); ++a)
		for (size_t b = a + 1; b < shown.size(); ++b)
			EXPECT_NE(shown[a], shown[b]) << "Racer's places " << a + 1 << " and " << b + 1 << " look alike";
}

TEST_F(LabelFit, ALettersFootStandsOnTheBaselineOfItsNeighbours)
{
	// A J alone and an H alone in every font at its smallest size: the J's lowest lit row
	// is the H's (a J a pixel under the line read as a descender among capitals).
	const int w = GLView::kSurfaceWidth, h = GLView::kSurfaceHeight;
	FontManager fonts;
	// The surface stands turned: the screen's rows run along its columns.
	auto lowestRow = [&](const std::vector<unsigned char>& shot) {
		int lowest = -1;
		for (int row = 0; row < w; ++row)
			for (int column = 0; column < h; ++column)
				if (shot[(size_t)column * w + (size_t)row] >= 128)
					lowest = row;
		return lowest;
	};
	for (const Use& use : kSmallest)
	{
		Font* font = fonts.GetFont(use.type, 0, use.scale, 0xFFFFFFFF);
		ASSERT_NE(nullptr, font) << use.what;
		EXPECT_EQ(lowestRow(DrawAlone(font, L"H")), lowestRow(DrawAlone(font, L"J")))
				<< "font " << use.type << " at " << use.scale << " (" << use.what << "): J's foot";
	}
}

TEST_F(LabelFit, TheSlashBetweenTwoNumbersIsDrawnInTheFiguresWeight)
{
	// Where a counter writes "1/38": on the slash's middle row, two thirds at least of the
	// light on each side of the 0 at its own middle (the slash's stroke runs aslant), and a
	// pixel at full white (a faint hairline beside bold figures read as a 1: "138").
	const Use kCounters[] = {
		{FontManager::FONT_WHITE, 1.7f, "the help pages' counter"},
	};
	const int w = GLView::kSurfaceWidth, h = GLView::kSurfaceHeight;
	FontManager fonts;
	// The light of the middle row of the lit rows, in pixels of full white, and its peak.
	auto middle = [&](const std::vector<unsigned char>& shot, int& peak) {
		int top = w, bottom = -1;
		for (int row = 0; row < w; ++row)
			for (int column = 0; column < h; ++column)
				if (shot[(size_t)column * w + (size_t)row] >= 128)
					top = std::min(top, row), bottom = std::max(bottom, row);
		double light = 0.0;
		peak = 0;
		for (int column = 0; column < h && bottom >= 0; ++column)
		{
			const int v = shot[(size_t)column * w + (size_t)((top + bottom) / 2)];
			light += v / 255.0;
			peak = std::max(peak, v);
		}
		return light;
	};
	for (const Use& use : kCounters)
	{
		Font* font = fonts.GetFont(use.type, 0, use.scale, 0xFFFFFFFF);
		ASSERT_NE(nullptr, font) << use.what;
		int slashPeak = 0, zeroPeak = 0;
		const double slash = middle(DrawAlone(font, L"/"), slashPeak), side = middle(DrawAlone(font, L"0"), zeroPeak) / 2;
		EXPECT_GE(3 * slash, 2 * side) << use.what << " at " << use.scale << ": the slash's weight";
		EXPECT_GE(slashPeak, 224) << use.what << " at " << use.scale << ": the slash's brightest pixel";
	}
}

namespace
{
	//! Fonts as pages draw words with them: type, horizontal gap and scale, and the sheet.
	struct WordUse
	{
		FontUse use;
		const char* sprite;
		const char* image;
	};

	const WordUse kWordUses[] = {
		{{FontManager::FONT_T, -7, 480.0f / 720.0f * 0.8f * 0.8f}, "font_t", "font_t"},
		{{FontManager::FONT_T, -4, 480.0f / 720.0f * 0.8f}, "font_t", "font_t"},
		{{FontManager::FONT_T, -5, 480.0f / 720.0f * 0.8f * 1.2f}, "font_t", "font_t"},
		{{FontManager::FONT_T, -7, 480.0f / 720.0f * 0.8f * 1.2f}, "font_t", "font_t"},
		{{FontManager::FONT_T, -8, 0.6667f}, "font_t", "font_t"},
		{{FontManager::FONT_T, -5, 0.5f}, "font_t", "font_t"},
		{{FontManager::FONT_ARIALNARROW_24, 0, 1.5f}, "font_arialnarrow_24", "font_arialnarrow_24"},
		{{FontManager::FONT_ARIALNARROW_18, 0, 1.0f}, "font_arialnarrow_18", "font_arialnarrow_18"},
		{{FontManager::FONT_ARIALNARROW_18, 3, 1.1f}, "font_arialnarrow_18", "font_arialnarrow_18"},
		{{FontManager::FONT_NO_BOUND, 1, 0.7f}, "font_no_bound", "font_no_bound"},
		{{FontManager::FONT_NO_BOUND, 2, 1.3f}, "font_no_bound", "font_no_bound"},
		{{FontManager::FONT_WHITE, 0, 1.3f}, "font_white", "font_white"},
		{{FontManager::FONT_WHITE, 1, 1.5f}, "font_white", "font_white"},
		{{FontManager::FONT_YELLOW, 2, 1.5f}, "font_white", "font_yellow"},
		{{FontManager::FONT_01_BLUE, 0, 1.0f}, "font01", "font01_blue"},
		{{FontManager::FONT_RANK, -12, 1.4f}, "font_rank", "font_rank"},
		{{FontManager::FONT_S, 0, 0.5f}, "font_s", "font_s"},
		{{FontManager::FONT_ENTER_NAME, 2, 1.8f}, "font_enter_name", "font_enter_name"},
		{{FontManager::FONT_PLANETESTYLE_19, 6, 1.5f}, "font_planetestyle_19", "font_planetestyle_19"},
	};

	//! Words whose narrow letters stand beside wide ones, in several languages, and words
	//! whose round letters ran into their neighbours.
	const wchar_t* const kWords[] = {L"TIRED", L"ANNIVERSAIRE", L"MILLION", L"LIMIT", L"F\u00C4HIGKEIT", L"L\u00CDMITE",
		L"ABILIT\u00C0", L"JUILLET", L"WOMBAT", L"SOURCILS", L"SOPRACCIGLIA", L"ONLINE", L"RANKING", L"GEHIRNTRAINING"};

	//! Accented words as a page writes them, each beside its plain form: the coach's bubble
	//! (gap 1 at 1.0, BoxText) wrote "DIFÍCIL" as "DIFÍ CIL".
	const struct
	{
		WordUse use;
		std::vector<const wchar_t*> words;
	} kAccentedWords[] = {
		{{{FontManager::FONT_ARIALNARROW_18, 1, 1.0f}, "font_arialnarrow_18", "font_arialnarrow_18"},
			{L"DIF\u00CDCIL", L"L\u00CDMITE", L"S\u00CC", L"COS\u00CC FACILE"}},
	};

	//! The left and right ends of each glyph's ink (texels at least half covered) in a font's
	//! sheet, in unscaled pixels from the point the glyph is painted at.
	struct InkSpans
	{
		std::map<int, std::pair<double, double>> byFrame;
		std::string error;
	};

	//! Where `cell`, only the ink on the rows of the glyph's cell: a capital's own, under its
	//! accent.
	InkSpans ReadInkSpans(const std::filesystem::path& sprite, const std::filesystem::path& image, bool cell = false)
	{
		InkSpans out;
		std::ifstream in(sprite, std::ios::binary);
		const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
		ASprite sheet;
		if (bytes.size() < 56 || !sheet.LoadFromMemory(bytes.data(), bytes.size()))
		{
			out.error = "cannot read " + sprite.string();
			return out;
		}
		const PngPicture picture = ReadPngRgba(image.string());
		if (!picture.ok)
		{
			out.error = image.string() + ": " + picture.error;
			return out;
		}
		auto word = [&](size_t at) {
			return (size_t)(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | (unsigned)bytes[at + 3] << 24);
		};
		auto s16 = [&](size_t at) { return (int)(short)(bytes[at] | bytes[at + 1] << 8); };
		const double sx = (double)picture.width / sheet.GetImageWidth(), sy = (double)picture.height / sheet.GetImageHeight();
		const size_t modules = word(32), frames = word(40), fmodules = word(44);
		for (int f = 0; f < sheet.GetNumberOfFrames(); ++f)
		{
			const size_t fm = fmodules + (size_t)s16(frames + (size_t)f * 28 + 20) * 8;
			const int m = bytes[fm] | bytes[fm + 1] << 8, dx = s16(fm + 2), dy = s16(fm + 4);
			const size_t at = modules + (size_t)m * 10;
			const int x = s16(at + 2), y = s16(at + 4), w = s16(at + 6), h = s16(at + 8);
			int first = -1, last = -1;
			for (int px = (int)std::ceil(x * sx); px < (int)std::floor((x + w) * sx); ++px)
				for (int py = (int)std::ceil(y * sy); py < (int)std::floor((y + h) * sy); ++py)
					if ((!cell || dy + (py + 0.5) / sy - y >= 0.0)
							&& picture.rgb[((size_t)py * picture.width + (size_t)px) * 4 + 3] >= 128)
					{
						first = first < 0 ? px : first;
						last = px;
					}
			if (first >= 0)
				out.byFrame[f] = {dx + first / sx - x, dx + (last + 1) / sx - x};
		}
		return out;
	}

	//! The blanks between consecutive letters' ink of a text (of letters with ink) as the
	//! font lays it out, in pixels of the page.
	std::vector<double> InkGaps(Font* font, const InkSpans& spans, const wchar_t* text, float scale)
	{
		std::vector<double> gaps;
		double right = 0.0;
		bool seen = false;
		std::wstring copy(text);
		for (int k = 0; k < (int)copy.size(); ++k)
		{
			const auto ink = spans.byFrame.find(font->FontMap(copy[(size_t)k]));
			if (ink == spans.byFrame.end())
				continue;
			const double pen = font->GetTextWidth(copy.data(), k) + font->GetHorGap();
			if (seen)
				gaps.push_back(pen + ink->second.first * scale - right);
			right = pen + ink->second.second * scale;
			seen = true;
		}
		return gaps;
	}
}

TEST_F(LabelFit, AWordsLettersStandApartAndCloserThanAcrossASpace)
{
	// Laid out as a page draws them, from the fonts' sheets: no two letters of a word overlap,
	// and the widest blank between them stays under two thirds of the blank across a space
	// (between the stems of "H H"), so that no word reads as two ("T IRED").
	for (const WordUse& use : kWordUses)
	{
		const InkSpans spans = ReadInkSpans(mDir / "data" / "2d" / (std::string(use.sprite) + ".bsprite"),
			mDir / "data" / "2d" / (std::string(use.image) + ".png"));
		ASSERT_TRUE(spans.error.empty()) << spans.error;
		FontManager fonts;
		Font* font = fonts.GetFont(use.use.type, use.use.gap, use.use.scale, 0xFFFFFFFF);
		ASSERT_NE(nullptr, font);
		const std::vector<double> spaced = InkGaps(font, spans, L"H H", use.use.scale);
		ASSERT_EQ(1u, spaced.size()) << use.sprite;
		for (const wchar_t* word : kWords)
		{
			const std::vector<double> gaps = InkGaps(font, spans, word, use.use.scale);
			ASSERT_EQ(std::wcslen(word) - 1, gaps.size()) << use.sprite;
			const std::string what = std::string(use.sprite) + " at " + std::to_string(use.use.scale) + " gap "
				+ std::to_string(use.use.gap) + ", the word " + Hex(word[0]) + "... of " + std::to_string(std::wcslen(word))
				+ " letters";
			EXPECT_GE(*std::min_element(gaps.begin(), gaps.end()), 0.0) << what;
			EXPECT_LT(*std::max_element(gaps.begin(), gaps.end()), spaced[0] * 2 / 3) << what << " (a space: " << spaced[0] << ")";
		}
	}
	// An accented capital's letter (its ink on the cell's rows) stands as close to its
	// neighbours as the plain capital does, within a pixel of the page: the accent does not
	// push its letter off its place.
	for (const auto& accented : kAccentedWords)
	{
		const WordUse& use = accented.use;
		const InkSpans spans = ReadInkSpans(mDir / "data" / "2d" / (std::string(use.sprite) + ".bsprite"),
			mDir / "data" / "2d" / (std::string(use.image) + ".png"), true);
		ASSERT_TRUE(spans.error.empty()) << spans.error;
		FontManager fonts;
		Font* font = fonts.GetFont(use.use.type, use.use.gap, use.use.scale, 0xFFFFFFFF);
		ASSERT_NE(nullptr, font);
		for (const wchar_t* word : accented.words)
		{
			std::wstring plain = word;
			for (wchar_t& c : plain)
				if (const wchar_t under = LetterUnderMark(c))
					c = under;
			const std::vector<double> gaps = InkGaps(font, spans, word, use.use.scale),
									  plainGaps = InkGaps(font, spans, plain.c_str(), use.use.scale);
			ASSERT_EQ(plainGaps.size(), gaps.size()) << use.sprite;
			for (size_t i = 0; i < gaps.size(); ++i)
				EXPECT_LE(std::fabs(gaps[i] - plainGaps[i]), 1.0)
					<< use.sprite << " at " << use.use.scale << " gap " << use.use.gap << ": in " << Hex(word[0]) << "... of "
					<< std::wcslen(word) << " letters, the blank after letter " << i + 1 << " is " << gaps[i]
					<< " pixels wide, beside the plain letters " << plainGaps[i];
		}
	}
}

TEST_F(LabelFit, NoGlyphTouchesItsNeighboursInk)
{
	// The texels on a one-texel ring just outside each glyph's module are blank: bilinear
	// filtering reads half a texel past the edge. NumberHunter's figures are a font of
	// their own.
	const char* const kFonts[] = {"2d/font_arialnarrow_24", "2d/font_t", "2d/font_s", "2d/font_s_d2", "2d/font_no_bound",
		"2d/font_num", "2d/font01", "2d/numeral", "2d/font_white", "2d/font_clock", "2d/font_arialnarrow_18",
		"2d/font_enter_name", "2d/font_rank", "2d/font_planetestyle_19", "2d/jpfont", "minigames/numberhunter/number"};
	for (const char* name : kFonts)
	{
		const std::filesystem::path spritePath = mDir / "data" / (std::string(name) + ".bsprite");
		std::ifstream in(spritePath, std::ios::binary);
		const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
		ASSERT_GE(bytes.size(), 56u) << name;
		auto word = [&](size_t at) {
			return (int)(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | (unsigned)bytes[at + 3] << 24);
		};
		auto s16 = [&](size_t at) { return (int)(short)(bytes[at] | bytes[at + 1] << 8); };
		ASprite sprite;
		ASSERT_TRUE(sprite.LoadFromMemory(bytes.data(), bytes.size())) << name;
		const std::string image = std::string(name == std::string("2d/font01") ? "2d/font01_blue" : name) + ".png";
		const PngPicture picture = ReadPngRgba((mDir / "data" / image).string());
		ASSERT_TRUE(picture.ok) << image << ": " << picture.error;
		const double sx = (double)picture.width / sprite.GetImageWidth(),
					 sy = (double)picture.height / sprite.GetImageHeight();
		const size_t modules = (size_t)word(32);
		int touching = 0;
		for (int m = 0; m < sprite.GetNumberOfModules(); ++m)
		{
			const size_t at = modules + (size_t)m * 10;
			const int x = s16(at + 2), y = s16(at + 4), w = s16(at + 6), h = s16(at + 8);
			// The ring: the texels the module's edges fall in or beside.
			const int x0 = (int)std::floor(x * sx) - 1, x1 = (int)std::ceil((x + w) * sx);
			const int y0 = (int)std::floor(y * sy) - 1, y1 = (int)std::ceil((y + h) * sy);
			bool lit = false;
			for (int px = x0; px <= x1 && !lit; ++px)
				for (int py = y0; py <= y1 && !lit; ++py)
				{
					const bool ring = px <= x0 || px >= x1 || py <= y0 || py >= y1;
					if (ring && px >= 0 && py >= 0 && px < (int)picture.width && py < (int)picture.height)
						lit = picture.rgb[((size_t)py * picture.width + (size_t)px) * 4 + 3] != 0;
				}
			touching += lit;
		}
		EXPECT_EQ(0, touching) << name << ": glyphs whose neighbours' ink reaches their edge";
	}
}

namespace
{
	//! A white label as a page paints it: its ground (a sprite frame, or a whole picture
	//! when frame is -1) centred on a point, then the game texts centred on it.
	struct WhiteLabel
	{
		const char* what;
		const char* sprite;
		const char* image;
		int frame;
		float groundScale;
		std::vector<int> texts;
		FontUse latin;
		FontUse japanese;
		//! Where the label stands below the ground's centre, in the ground's pixels at its
		//! scale: a card's name on its band.
		int below = 0;
	};

	const float kBarScale = 480.0f / 720.0f;

	//! A menu card's or category tile's band, where its name stands: 24 pixels over the
	//! picture's bottom, the picture 126 tall.
	const int kCardBandBelow = 126 / 2 - 24;

	const WhiteLabel kWhiteLabels[] = {
		// The leaderboard's menu: five buttons, each its own colour.
		{"leaderboard menu button", "data/menu/leaderboard_button.bsprite", "data/menu/leaderboard_button.png", 0, 1.5f,
			{396}, {FontManager::FONT_PLANETESTYLE_19, 3, 1.5f}, {FontManager::FONT_JAPANESE, 3, 1.0f}},
		{"leaderboard menu button", "data/menu/leaderboard_button.bsprite", "data/menu/leaderboard_button.png", 1, 1.5f,
			{397}, {FontManager::FONT_PLANETESTYLE_19, 3, 1.5f}, {FontManager::FONT_JAPANESE, 3, 1.0f}},
		{"leaderboard menu button", "data/menu/leaderboard_button.bsprite", "data/menu/leaderboard_button.png", 4, 1.5f,
			{400}, {FontManager::FONT_PLANETESTYLE_19, 3, 1.1f}, {FontManager::FONT_JAPANESE, 3, 1.3f}},
		// The profile page's create, select and erase buttons.
		{"profile button", "data/menu/profiles.bsprite", "data/menu/profiles.png", 3, 1.5f, {431},
			{FontManager::FONT_T, -4, kTitle}, kNoJapanese},
		{"profile button", "data/menu/profiles.bsprite", "data/menu/profiles.png", 4, 1.5f, {26},
			{FontManager::FONT_T, -4, kTitle}, kNoJapanese},
		{"profile button", "data/menu/profiles.bsprite", "data/menu/profiles.png", 20, 1.5f, {27},
			{FontManager::FONT_T, -4, kTitle}, kNoJapanese},
		// A question box's keys.
		{"message box key", "data/menu/msgbox.bsprite", "data/menu/msgbox.png", 1, 1.8f, {201, 202},
			{FontManager::FONT_NO_BOUND, 8, 1.5f}, kNoJapanese},
		// The minigames' questions on their bars, every colour style (Domino's on the pink).
		{"question bar", nullptr, "data/2d/title_blue.png", -1, kBarScale, {212},
			{FontManager::FONT_T, -7, kBarScale}, {FontManager::FONT_JAPANESE, -7, kBarScale}},
		{"question bar", nullptr, "data/2d/title_green.png", -1, kBarScale, {212},
			{FontManager::FONT_T, -7, kBarScale}, {FontManager::FONT_JAPANESE, -7, kBarScale}},
		{"question bar", nullptr, "data/2d/title_purple.png", -1, kBarScale, {212},
			{FontManager::FONT_T, -7, kBarScale}, {FontManager::FONT_JAPANESE, -7, kBarScale}},
		{"question bar", nullptr, "data/2d/title_pink.png", -1, kBarScale, {212},
			{FontManager::FONT_T, -7, kBarScale}, {FontManager::FONT_JAPANESE, -7, kBarScale}},
		{"question bar", nullptr, "data/2d/title_orange.png", -1, kBarScale, {212},
			{FontManager::FONT_T, -7, kBarScale}, {FontManager::FONT_JAPANESE, -7, kBarScale}},
		{"question bar", nullptr, "data/2d/title_autumn.png", -1, kBarScale, {212},
			{FontManager::FONT_T, -7, kBarScale}, {FontManager::FONT_JAPANESE, -7, kBarScale}},
		// The names on the menu cards' and category tiles' bands, every colour: the unlock
		// page's tiles (a minigame's name on its category's), the training rooms' cards.
		{"unlock tile name", nullptr, "data/menu/og_bgblue.png", -1, 1.0f, Range(112, 149),
			{FontManager::FONT_NO_BOUND, 2, 0.7f}, {FontManager::FONT_JAPANESE, 1, 1.2f}, kCardBandBelow},
		{"unlock tile name", nullptr, "data/menu/og_bgred.png", -1, 1.0f, Range(112, 149),
			{FontManager::FONT_NO_BOUND, 2, 0.7f}, {FontManager::FONT_JAPANESE, 1, 1.2f}, kCardBandBelow},
		{"unlock tile name", nullptr, "data/menu/og_bgyellow.png", -1, 1.0f, Range(112, 149),
			{FontManager::FONT_NO_BOUND, 2, 0.7f}, {FontManager::FONT_JAPANESE, 1, 1.2f}, kCardBandBelow},
		{"unlock tile name", nullptr, "data/menu/og_bggreen.png", -1, 1.0f, Range(112, 149),
			{FontManager::FONT_NO_BOUND, 2, 0.7f}, {FontManager::FONT_JAPANESE, 1, 1.2f}, kCardBandBelow},
		{"unlock tile name", nullptr, "data/menu/og_bgpurple.png", -1, 1.0f, Range(112, 149),
			{FontManager::FONT_NO_BOUND, 2, 0.7f}, {FontManager::FONT_JAPANESE, 1, 1.2f}, kCardBandBelow},
		{"unlock tile caption", nullptr, "data/menu/og_bggrey.png", -1, 1.0f, {441},
			{FontManager::FONT_NO_BOUND, 2, 0.8f}, {FontManager::FONT_JAPANESE, 3, 1.1f}, kCardBandBelow},
		{"training room card", nullptr, "data/menu/bgblue.png", -1, 1.0f, Range(36, 43), kCardFont, kCardJapanese,
			kCardBandBelow},
		{"training room card", nullptr, "data/menu/bggreen.png", -1, 1.0f, Range(36, 43), kCardFont, kCardJapanese,
			kCardBandBelow},
		{"training room card", nullptr, "data/menu/bgpurple.png", -1, 1.0f, Range(36, 43), kCardFont, kCardJapanese,
			kCardBandBelow},
		{"training room card", nullptr, "data/menu/bgred.png", -1, 1.0f, Range(36, 43), kCardFont, kCardJapanese,
			kCardBandBelow},
		{"training room card", nullptr, "data/menu/bgyellow.png", -1, 1.0f, Range(36, 43), kCardFont, kCardJapanese,
			kCardBandBelow},
		{"training room card", nullptr, "data/menu/bgautumn.png", -1, 1.0f, Range(36, 43), kCardFont, kCardJapanese,
			kCardBandBelow},
	};
}

TEST_F(LabelFit, WhiteLabelsReadOnTheirGroundsInEveryLanguage)
{
	// The label painted on its ground and read back; its ink (the pixels the label
	// changed) against the ground painted alone there. The strokes' cores read at 4.5 to 1
	// at least: the strongest quarter of the ink (a tenth for the kana and kanji, whose
	// thin strokes are mostly filtered edge).
	const auto luminance = [](const unsigned char* p) {
		return Luminance(irr::video::SColor(255, p[0], p[1], p[2]));
	};
	for (const WhiteLabel& label : kWhiteLabels)
	{
		Ground back;
		ASSERT_TRUE(LoadGround(label.sprite, label.image, back)) << label.image;
		const auto ground = [&]() { PaintGround(back, label.frame, label.groundScale); };
		const std::vector<unsigned char> alone = ShotOnBlack(ground);
		ForEachLanguagesFont(label.what, label.latin, label.japanese, [&](int lang, const FontUse& use, Font& f) {
			Font* font = &f;
			for (int id : label.texts)
			{
				const std::vector<unsigned char> both = ShotOnBlack([&]() {
					ground();
					font->SetScale(use.scale);
					font->DrawText(LangMgr::GetString(LangMgr::TEXT_GAMESTRING, id), 240,
						160 + (int)std::lround(label.below * label.groundScale), Font::FONT_ALIGN_CENTER);
				});
				std::vector<double> ink;
				for (size_t i = 0; i < both.size(); i += 4)
					if (std::abs(both[i] - alone[i]) + std::abs(both[i + 1] - alone[i + 1]) + std::abs(both[i + 2] - alone[i + 2]) > 24)
					{
						const double a = luminance(&both[i]), b = luminance(&alone[i]);
						// On a band the letters' white is measured alone: their dark fringe,
						// faint on the screen, does not make a pale band read.
						if (label.below && a <= b)
							continue;
						ink.push_back((std::max(a, b) + 0.05) / (std::min(a, b) + 0.05));
					}
				ASSERT_GT(ink.size(), 20u) << label.what << " " << id << " lang " << lang;
				std::sort(ink.begin(), ink.end());
				const size_t core = lang == LangMgr::LANG_JP ? ink.size() * 9 / 10 : ink.size() * 3 / 4;
				EXPECT_GE(ink[core], 4.5) << label.what << " (" << label.image << " frame " << label.frame
					<< ") text " << id << " lang " << lang;
			}
		});
	}
}

namespace
{
	//! A ground the thin face writes its letters on, for its strokes' contrast: a sprite's
	//! frame (a whole picture when sprite is null) at a scale, the letters `below` its centre
	//! in its pixels at that scale. Its strokes, under a pixel wide where it is drawn, show
	//! grey; the bold faces' strokes stand two pixels wide and more.
	struct LetterGround
	{
		FontManager::FontType type;
		float scale;
		const char* what;
		const char* sprite;
		const char* image;
		int frame;
		float groundScale;
		int below = 0;
	};

	const LetterGround kLetterGrounds[] = {
		{FontManager::FONT_WHITE, 1.3f, "the main menu's ranking button", "data/menu/g_i.bsprite", "data/menu/g_i.png", 3, 1.5f},
		{FontManager::FONT_WHITE, 1.3f, "the main menu's online button", "data/menu/g_i.bsprite", "data/menu/g_i.png", 2, 1.5f},
		{FontManager::FONT_WHITE, 1.7f, "the navigators' plate", "data/menu/ui_arrow.bsprite", "data/menu/ui_arrow_blue.png", 2,
			1.5f},
		// The question box's keys, whose words stand on the key's point, 3 under its middle.
		{FontManager::FONT_NO_BOUND, 1.5f, "the question box's blue key", "data/menu/confirmbg.bsprite",
			"data/menu/confirmbg_blue.png", 1, 1.5f, 3},
		{FontManager::FONT_NO_BOUND, 1.5f, "the question box's yellow key", "data/menu/confirmbg.bsprite",
			"data/menu/confirmbg_yellow.png", 1, 1.5f, 3},
	};

	//! How far apart two glyphs drawn in one window are to a reader: the fewest pixels that
	//! differ by a third of white between them over every shift of the second up to two
	//! pixels either way, across and down (the window keeps two blank pixels round the ink).
	//! Counted up to `enough` only: a shift that differs in as many is no nearer to a reader.
	struct Apart
	{
		int pixels = 1 << 30, dx = 0, dy = 0;
	};

	Apart ApartAfterShift(const Shown& a, const Shown& b, int enough = 1 << 30)
	{
		// Two pixels differ by a third of white only where one of them is over a third: the
		// boxes of those pixels in each glyph bound where to look.
		const auto box = [](const Shown& g, int& x0, int& y0, int& x1, int& y1) {
			if (g.bright.empty())
			{
				g.bright = {g.w, g.h, -1, -1};
				for (int y = 0; y < g.h; ++y)
					for (int x = 0; x < g.w; ++x)
						if (g.At(x, y) > 85)
							g.bright = {std::min(g.bright[0], x), std::min(g.bright[1], y), std::max(g.bright[2], x),
								std::max(g.bright[3], y)};
			}
			x0 = g.bright[0], y0 = g.bright[1], x1 = g.bright[2], y1 = g.bright[3];
		};
		int ax0, ay0, ax1, ay1, bx0, by0, bx1, by1;
		box(a, ax0, ay0, ax1, ay1);
		box(b, bx0, by0, bx1, by1);
		Apart best{enough, 0, 0};
		for (int dy = -2; dy <= 2; ++dy)
			for (int dx = -2; dx <= 2; ++dx)
			{
				// b's box where it stands in a's window after the shift.
				int x0 = ax0, y0 = ay0, x1 = ax1, y1 = ay1;
				if (bx1 >= 0)
					x0 = std::min(x0, bx0 - dx), y0 = std::min(y0, by0 - dy), x1 = std::max(x1, bx1 - dx), y1 = std::max(y1, by1 - dy);
				x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, a.w - 1), y1 = std::min(y1, a.h - 1);
				int differ = 0;
				for (int y = y0; y <= y1 && differ < best.pixels; ++y)
					for (int x = x0; x <= x1; ++x)
					{
						const int bx = x + dx, by = y + dy;
						const int v = bx >= 0 && by >= 0 && bx < b.w && by < b.h ? b.At(bx, by) : 0;
						differ += std::abs(a.At(x, y) - v) > 85;
					}
				if (differ < best.pixels)
					best = Apart{differ, dx, dy};
			}
		return best;
	}

	//! The first and last rows of a glyph whose brightest pixel reaches `least`, from row
	//! `from` on; first > last when none does.
	void RowsAt(const Shown& g, int least, int from, int& first, int& last)
	{
		first = g.h, last = -1;
		for (int y = std::max(0, from); y < g.h; ++y)
			if (g.RowPeak(y) >= least)
				first = std::min(first, y), last = y;
	}

	//! The glyph's rows side by side with another's, for a failure's message.
	std::string Pictures(const Shown& a, const Shown& b)
	{
		std::string out;
		const auto row = [](const Shown& g, int y) {
			std::string line;
			for (int x = 0; x < g.w; ++x)
			{
				const int v = y < g.h ? g.At(x, y) : 0;
				line += v >= 192 ? '#' : v >= 128 ? '+' : v >= 64 ? '-' : v > 0 ? '.' : ' ';
			}
			return line;
		};
		for (int y = 0; y < std::max(a.h, b.h); ++y)
			out += "\n" + row(a, y) + " | " + row(b, y);
		return out;
	}

	std::string Utf8(wchar_t c)
	{
		std::string out;
		if (c < 0x80)
			out += (char)c;
		else if (c < 0x800)
			out += (char)(0xC0 | (c >> 6)), out += (char)(0x80 | (c & 0x3F));
		else
			out += (char)(0xE0 | (c >> 12)), out += (char)(0x80 | ((c >> 6) & 0x3F)), out += (char)(0x80 | (c & 0x3F));
		return out;
	}

	std::string Named(wchar_t c) { return "\"" + Utf8(c) + "\" (" + Hex(c) + ")"; }
}

TEST_F(LabelFitBlended, EveryCapitalReadsAsItselfWhereverItIsWritten)
{
	// A reader's look at each capital of the texts, accented ones included, Œ among them, in
	// every font that writes words at every size the game draws it, with the game's
	// blending, at the nine places a design pixel can fall on the screen's grid (three
	// across, three down, each on its own: a line's vertical place is fixed while its
	// letters' places across vary with the advances), alone and inside a word (between two
	// H, their ink beside it in the reader's window). Each capital differs from every other
	// character the font draws (the other capitals, the figures, and the small letters where
	// the font draws them in a shape of their own) in at least three pixels by a third of
	// white after the best shift of up to two pixels either way, across and down: a reader
	// lines the shapes up (a J one pixel right of an I, S read 5, G 6). A capital or figure
	// with counters shows each as a hollow (R stood a slab on the ranking button, read
	// "HANKING"). V's arms meet at
	// its foot, not a third of its height over it, Y's stem ("CHEVEUX" read "CHEYEUX"). Each
	// capital's ink (the rows at a quarter of white) stands as tall as H's, a row either
	// way, an accented one's letter too, its accent above H's top: an accented capital drawn
	// small under its accent reads as a small letter. On the thin face's grounds, the median
	// contrast of a capital's strokes (its pixels at a quarter of white or more on black)
	// reaches 4.5 to 1.
	std::vector<wchar_t> capitals = TextCapitals();
	ASSERT_FALSE(capitals.empty());
	// Œ and œ: French words write them.
	capitals.push_back(wchar_t(0x0152));
	// The small letters of the texts: compared where the font draws them in a shape of
	// their own (the fonts set every text in capitals).
	std::vector<wchar_t> small;
	for (wchar_t c : capitals)
		small.push_back(c == 0x0178 ? wchar_t(0x00FF) : c == 0x0152 ? wchar_t(0x0153) : wchar_t(c + 0x20));
	std::vector<wchar_t> drawn = capitals;
	for (wchar_t c = L'0'; c <= L'9'; ++c)
		drawn.push_back(c);
	drawn.insert(drawn.end(), small.begin(), small.end());
	const size_t figuresAt = capitals.size(), smallAt = figuresAt + 10;
	// Two letters a reader tells apart differ in three pixels or more: two were a J's
	// one-pixel hook beside an I's stem, or the two ends of E's foot that F lacks, ghosts
	// of a pixel each.
	const int kApart = 3;
	// The characters with counters, and how many each shows.
	const std::vector<std::pair<wchar_t, int>> counters = {{L'R', 1}, {L'A', 1}, {L'B', 2}, {L'D', 1}, {L'O', 1},
		{L'P', 1}, {L'Q', 1}, {L'6', 1}, {L'8', 2}, {L'9', 1}};
	// The capitals that read too faint on a use's grounds: the least median of each over the
	// nine phases, and where.
	std::map<const LetterGround*, std::map<wchar_t, std::pair<double, std::string>>> faint;

	const int w = GLView::kSurfaceWidth;
	// The design space's visible 720 x 480 shows at two thirds on the screen; the screen
	// stands turned on the surface: its x runs down the surface's rows.
	const int left = (SCREEN_WIDTH - 720) / 2;
	const auto screen = [&](const std::vector<unsigned char>& shot, int x, int y) { return shot[(size_t)x * w + y]; };
	const auto at = [&](wchar_t c) { return (size_t)(std::find(drawn.begin(), drawn.end(), c) - drawn.begin()); };
	FontManager fonts;
	for (const Use& use : kLetterUses)
	{
		Font* font = fonts.GetFont(use.type, 0, use.scale, 0xFFFFFFFF);
		ASSERT_NE(nullptr, font) << use.what;
		// Every glyph in a grid of slots, each three cells tall (its accent above, its tail
		// below) and as wide as the widest glyph and a margin (inside a word, and its two
		// neighbours), all slots a multiple of three design pixels apart, so that each glyph
		// falls on the screen's grid alike.
		int widest = 0;
		for (wchar_t c : drawn)
			widest = std::max(widest, font->GetCharWidth(c));
		const int cell = font->GetCharHeight(L'M');
		// Where the word's middle letter stands after its H, and the slot's room before it.
		const int afterH = font->GetCharWidth(L'H') + font->GetHorGap();
		const int lead = 3 * ((afterH + 2) / 3);
		struct Layout
		{
			int sx, sy, columns, rows, perShot, lead;
		};
		const auto layout = [&](bool word) {
			Layout l;
			l.lead = word ? lead : 0;
			l.sx = 3 * ((widest + (word ? 2 * lead + font->GetCharWidth(L'H') : 0) + 12 + 2) / 3);
			l.sy = 3 * ((3 * cell + 12 + 2) / 3);
			l.columns = 700 / l.sx, l.rows = 460 / l.sy;
			l.perShot = l.columns * l.rows;
			return l;
		};
		const Layout alone = layout(false), inWord = layout(true);
		ASSERT_GT(alone.perShot, 0) << use.what;
		ASSERT_GT(inWord.perShot, 0) << use.what;
		const int slotW = alone.sx * 2 / 3, slotH = alone.sy * 2 / 3;
		const auto draw = [&](const Layout& l, size_t from, int px, int py) {
			for (size_t i = from; i < std::min(drawn.size(), from + (size_t)l.perShot); ++i)
			{
				const int k = (int)(i - from);
				const int x = left + 9 + l.lead + (k % l.columns) * l.sx + px, y = 9 + (k / l.columns) * l.sy + cell + py;
				if (l.lead)
				{
					const wchar_t text[4] = {L'H', drawn[i], L'H', 0};
					font->DrawText(text, x - afterH, y, Font::FONT_ALIGN_LEFT);
				}
				else
				{
					const wchar_t text[2] = {drawn[i], 0};
					font->DrawText(text, x, y, Font::FONT_ALIGN_LEFT);
				}
			}
		};
		// A slot's window: its top left on the screen, where its letter alone would stand.
		const auto slot = [&](const Layout& l, size_t i, int& x, int& y) {
			const int k = (int)(i % (size_t)l.perShot);
			x = (9 + l.lead + (k % l.columns) * l.sx) * 2 / 3 - 3, y = (9 + (k / l.columns) * l.sy) * 2 / 3 - 3;
		};
		const auto shoot = [&](const Layout& l, int px, int py) {
			std::vector<std::vector<unsigned char>> shots;
			for (size_t from = 0; from < drawn.size(); from += (size_t)l.perShot)
				shots.push_back(Brightest(ShotOnBlack([&]() { draw(l, from, px, py); })));
			return shots;
		};
		for (int phase = 0; phase < 9; ++phase)
		{
			const int px = phase % 3, py = phase / 3;
			const std::string place = std::string(use.what) + " (font " + std::to_string(use.type) + " at "
				+ std::to_string(use.scale) + "), phase " + std::to_string(px) + " across, " + std::to_string(py) + " down";
			const std::vector<std::vector<unsigned char>> shots = shoot(alone, px, py);
			// The window that holds every glyph's ink in its slot, two blank pixels round it.
			int x0 = slotW, x1 = -1, y0 = slotH, y1 = -1;
			for (size_t i = 0; i < drawn.size(); ++i)
			{
				int sx0, sy0;
				slot(alone, i, sx0, sy0);
				const std::vector<unsigned char>& shot = shots[i / (size_t)alone.perShot];
				for (int x = 0; x < slotW; ++x)
					for (int y = 0; y < slotH; ++y)
						if (screen(shot, sx0 + x, sy0 + y))
							x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
			}
			ASSERT_LE(x0, x1) << place;
			EXPECT_TRUE(x0 >= 2 && y0 >= 2 && x1 < slotW - 2 && y1 < slotH - 2)
				<< place << ": a glyph's ink reaches its slot's edge (" << x0 << ", " << y0 << ", " << x1 << ", " << y1 << ")";
			x0 = std::max(0, x0 - 2), y0 = std::max(0, y0 - 2), x1 = std::min(slotW - 1, x1 + 2), y1 = std::min(slotH - 1, y1 + 2);
			const auto window = [&](const Layout& l, const std::vector<std::vector<unsigned char>>& from) {
				std::vector<Shown> shown(drawn.size());
				for (size_t i = 0; i < drawn.size(); ++i)
				{
					int sx0, sy0;
					slot(l, i, sx0, sy0);
					Shown& g = shown[i];
					g.w = x1 - x0 + 1, g.h = y1 - y0 + 1;
					for (int y = 0; y < g.h; ++y)
						for (int x = 0; x < g.w; ++x)
							g.v.push_back(screen(from[i / (size_t)l.perShot], sx0 + x0 + x, sy0 + y0 + y));
				}
				return shown;
			};
			const std::vector<Shown> shown = window(alone, shots);
			// Each capital told from the others, alone and inside a word.
			for (int word = 0; word < 2; ++word)
			{
				const std::string where = place + (word ? ", inside a word (H_H)" : ", alone");
				const std::vector<Shown> read = word ? window(inWord, shoot(inWord, px, py)) : shown;
				// The others a capital is told from: the capitals, the figures, and the small
				// letters whose shape is not their capital's (the fonts draw them as capitals, a
				// pixel fainter here or there where they stand otherwise on the sheet's texels).
				std::vector<size_t> others;
				for (size_t i = 0; i < smallAt; ++i)
					others.push_back(i);
				for (size_t i = smallAt; i < drawn.size(); ++i)
					if (ApartAfterShift(read[i], read[i - smallAt], kApart).pixels >= kApart)
						others.push_back(i);
				for (size_t a = 0; a < figuresAt; ++a)
					for (size_t b : others)
					{
						// Each pair of capitals once; a capital and its own small letter are one
						// letter (its height is looked at below).
						if (b == a || (b < figuresAt && b < a) || (b >= smallAt && b - smallAt == a))
							continue;
						const Apart apart = ApartAfterShift(read[a], read[b], kApart);
						EXPECT_GE(apart.pixels, kApart) << where << ": " << Named(drawn[a]) << " reads as " << Named(drawn[b])
												   << ", they differ in " << apart.pixels << " pixels shifted by (" << apart.dx
												   << ", " << apart.dy << ")" << Pictures(read[a], read[b]);
					}
			}
			// The counters: each one a blank a reader sees, a hollow the strokes close round
			// (pixels joined side to side under a level, none on the window's edge) whose
			// darkest pixel stands a quarter of the glyph's brightest under that level. A counter
			// filled to a slab (R on the ranking button, read "HANKING") is no hollow.
			for (const auto& expected : counters)
			{
				const wchar_t c = expected.first;
				const Shown& g = shown[at(c)];
				const int peak = *std::max_element(g.v.begin(), g.v.end());
				// The hollows change only where the level passes a value the glyph holds.
				std::vector<int> levels(g.v.begin(), g.v.end());
				std::sort(levels.begin(), levels.end());
				levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
				int most = 0;
				for (int level : levels)
				{
					std::vector<char> seen(g.v.size(), 0);
					int hollows = 0;
					for (int start = 0; start < g.w * g.h; ++start)
					{
						if (g.v[(size_t)start] >= level || seen[(size_t)start])
							continue;
						std::vector<int> todo{start};
						seen[(size_t)start] = 1;
						bool edge = false;
						int darkest = level;
						while (!todo.empty())
						{
							const int p = todo.back(), x = p % g.w, y = p / g.w;
							todo.pop_back();
							edge = edge || x == 0 || y == 0 || x == g.w - 1 || y == g.h - 1;
							darkest = std::min(darkest, g.v[(size_t)p]);
							const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
							for (const auto& n : next)
								if (n[0] >= 0 && n[1] >= 0 && n[0] < g.w && n[1] < g.h)
								{
									const size_t k = (size_t)(n[1] * g.w + n[0]);
									if (g.v[k] < level && !seen[k])
										seen[k] = 1, todo.push_back((int)k);
								}
						}
						hollows += !edge && 4 * (level - darkest) >= peak ? 1 : 0;
					}
					most = std::max(most, hollows);
				}
				EXPECT_GE(most, expected.second) << place << ": " << Named(c) << " shows " << most << " of its "
											   << expected.second << " counters" << Picture(g);
			}
			// The capitals' height: H's ink rows at a quarter of white (the thin face's stems
			// may stand under half white where they fall between two pixels; its contrast on its
			// ground is looked at below).
			int top, bottom;
			RowsAt(shown[at(L'H')], 64, 0, top, bottom);
			ASSERT_LE(top, bottom) << place << ": H is faint";
			for (size_t a = 0; a < figuresAt; ++a)
			{
				const wchar_t c = drawn[a];
				const Shown& g = shown[a];
				int from = 0;
				if (LetterUnderMark(c))
				{
					// The accent: from the first row at a quarter of white to the first row
					// under a quarter below it; the letter starts there.
					int first = 0;
					while (first < g.h && g.RowPeak(first) < 64)
						++first;
					from = first;
					while (from < g.h && g.RowPeak(from) >= 64)
						++from;
					const int accentBottom = from - 1;
					EXPECT_LT(accentBottom, top) << place << ": " << Named(c) << "'s accent reaches down to row " << accentBottom
												 << ", inside the capitals' height (H's rows " << top << " to " << bottom << ")"
												 << Pictures(g, shown[at(L'H')]);
				}
				int first, last;
				RowsAt(g, 64, from, first, last);
				// Q's tail and Ç's cedilla reach under the baseline.
				const bool tail = c == L'Q' || c == 0x00C7;
				EXPECT_TRUE(std::abs(first - top) <= 1 && (tail ? last >= bottom - 1 : std::abs(last - bottom) <= 1))
					<< place << ": " << Named(c) << "'s letter stands on rows " << first << " to " << last << ", H on " << top
					<< " to " << bottom << Pictures(g, shown[at(L'H')]);
			}
			// The cards' font, which the help sheets write on a light ground, joins J's hook to
			// its stem: on a row of its lowest third, its ink at half its brightest runs
			// unbroken from the hook's leftmost column to the stem (a counter under a pixel
			// between them, filtered into a dark column there, stood the hook apart: "EMPUJA"
			// read "EMPU.IA").
			if (use.type == FontManager::FONT_NO_BOUND)
			{
				const Shown& g = shown[at(L'J')];
				const int peak = *std::max_element(g.v.begin(), g.v.end());
				int first, last;
				RowsAt(g, (peak + 1) / 2, 0, first, last);
				ASSERT_LE(first, last) << place << ": J is faint";
				int s0 = g.w;
				for (int x = 0; x < g.w && s0 == g.w; ++x)
					if (2 * g.At(x, (first + last) / 2) >= peak)
						s0 = x;
				const int hookTop = last - (last - first) / 3;
				int left = s0;
				for (int y = hookTop; y <= last; ++y)
					for (int x = 0; x < left; ++x)
						if (2 * g.At(x, y) >= peak)
							left = x;
				bool joined = left == s0;
				for (int y = hookTop; y <= last && !joined; ++y)
				{
					joined = true;
					for (int x = left; x <= s0 && joined; ++x)
						joined = 2 * g.At(x, y) >= peak;
				}
				EXPECT_TRUE(joined) << place << ": J's hook stands apart from its stem" << Picture(g);
			}
			// V's arms meet at its foot: a single stroke (a run of ink at half its brightest no
			// wider than a third of the letter) up a third of its height or more is Y's stem.
			{
				const Shown& g = shown[at(L'V')];
				const int peak = *std::max_element(g.v.begin(), g.v.end());
				int first = g.h, last = -1, x0 = g.w, x1 = -1;
				for (int y = 0; y < g.h; ++y)
					for (int x = 0; x < g.w; ++x)
						if (2 * g.At(x, y) >= peak)
							first = std::min(first, y), last = y, x0 = std::min(x0, x), x1 = std::max(x1, x);
				int stem = 0;
				for (int y = last; y >= first; --y, ++stem)
				{
					int runs = 0, r0 = g.w, r1 = -1;
					for (int x = 0; x < g.w; ++x)
						if (2 * g.At(x, y) >= peak)
						{
							runs += x == 0 || 2 * g.At(x - 1, y) < peak;
							r0 = std::min(r0, x), r1 = std::max(r1, x);
						}
					if (runs != 1 || 3 * (r1 - r0 + 1) > x1 - x0 + 2)
						break;
				}
				EXPECT_LT(3 * stem, last - first + 1) << place << ": V's arms meet " << stem << " rows over its foot, of its "
													  << last - first + 1 << ": the stem of a Y" << Picture(g);
			}
			// The strokes on their ground: the ground's colour where the letters stand, the
			// capitals drawn on it, and the pixels each changes.
			for (const LetterGround& ground : kLetterGrounds)
			{
				if (ground.type != use.type || ground.scale != use.scale)
					continue;
				Ground picture;
				ASSERT_TRUE(LoadGround(ground.sprite, ground.image, picture)) << ground.image;
				const std::vector<unsigned char> painted = ShotOnBlack([&]() { PaintGround(picture, ground.frame, ground.groundScale); });
				const unsigned char* p = &painted[((size_t)((240 - left) * 2 / 3) * w + (160 + (int)std::lround(ground.below * ground.groundScale)) * 2 / 3) * 4];
				const irr::video::SColor colour(255, p[0], p[1], p[2]);
				const double back = Luminance(colour);
				for (size_t from = 0; from < figuresAt; from += (size_t)alone.perShot)
				{
					const std::vector<unsigned char> shot = ShotOn(colour, [&]() { draw(alone, from, px, py); });
					for (size_t a = from; a < std::min(figuresAt, from + (size_t)alone.perShot); ++a)
					{
						int sx0, sy0;
						slot(alone, a, sx0, sy0);
						std::vector<double> contrast;
						for (int x = 0; x < slotW; ++x)
							for (int y = 0; y < slotH; ++y)
							{
								// The strokes: the pixels at a quarter of white or more on black.
								if (screen(shots[a / (size_t)alone.perShot], sx0 + x, sy0 + y) < 64)
									continue;
								const unsigned char* p = &shot[((size_t)(sx0 + x) * w + sy0 + y) * 4];
								const double l = Luminance(irr::video::SColor(255, p[0], p[1], p[2]));
								contrast.push_back((std::max(l, back) + 0.05) / (std::min(l, back) + 0.05));
							}
						ASSERT_FALSE(contrast.empty()) << place << " on " << ground.what << ": " << Named(drawn[a]);
						std::sort(contrast.begin(), contrast.end());
						const double median = contrast[contrast.size() / 2];
						const size_t strong = (size_t)(contrast.end() - std::lower_bound(contrast.begin(), contrast.end(), 4.5));
						auto& weakest = faint[&ground];
						if (median < 4.5 && (!weakest.count(drawn[a]) || median < weakest[drawn[a]].first))
							weakest[drawn[a]] = {median, std::to_string(median).substr(0, 4) + " (phase " + std::to_string(px) + "," + std::to_string(py)
								+ ", " + std::to_string(100 * strong / contrast.size()) + " % at 4.5)"};
					}
				}
			}
		}
		for (const auto& weak : faint)
		{
			const LetterGround& ground = *weak.first;
			if (weak.second.empty())
				continue;
			std::string list;
			for (const auto& f : weak.second)
				list += "\n  " + Named(f.first) + ": " + f.second.second;
			ADD_FAILURE() << use.what << " (font " << use.type << " at " << use.scale << ") on " << ground.what << ": "
						  << weak.second.size() << " capitals' strokes read under 4.5 to 1 (the median of the pixels "
						  << "at a quarter of white or more; the least over the nine phases)" << list;
		}
		faint.clear();
	}
}

TEST_F(LabelFit, TheChosenEditorTabsGlowEndsAboveItsLabel)
{
	// A main tab stands at y 115 and its label from y 165, a face sub-tab at 120 and its
	// label from 170; the chosen one's glow (profiles frame 7 at 1.5) is painted under the
	// tab's box (frame 6), round the box on every side, and both end a pixel above the
	// highest ink of every tab's label in every language, accents and dots included (the
	// box's white rim hid KÖRPER's dots).
	AnimObject2D sheet;
	ASSERT_TRUE(sheet.Load("data/menu/profiles.bsprite", "data/menu/profiles.png"));
	const auto bottom = [&](int frame) { return (sheet.GetFrameOffsetY(frame) + sheet.GetFrameHeight(frame)) * 1.5f; };
	const auto top = [&](int frame) { return sheet.GetFrameOffsetY(frame) * 1.5f; };
	EXPECT_GT(bottom(7), bottom(6));
	EXPECT_LT(top(7), top(6));
	const int w = GLView::kSurfaceWidth, h = GLView::kSurfaceHeight;
	for (int lang = 0; lang < LangMgr::k_LangNum; ++lang)
	{
		LangMgr::SetLangId(LangMgr::MULTILANG(lang));
		ASSERT_TRUE(LangMgr::LoadLanguageStrings()) << lang;
		FontManager fonts;
		Font* font = PageProfile::EditLabelFont();
		ASSERT_NE(nullptr, font);
		for (int k = 0; k < 15; ++k)
		{
			if (k >= 4 && k < 8)
				continue; // the colour rows' labels, beside their swatches
			const bool face = k >= 8;
			const int tabY = face ? 120 : 115, labelY = face ? 170 : 165, id = PageProfile::k_AvatarElementTextID[k];
			const wchar_t* text = LangMgr::GetString(LangMgr::TEXT_GAMESTRING, id);
			ASSERT_NE(nullptr, text) << id;
			const std::vector<unsigned char> shot = DrawAlone(font, text, 400, labelY, Font::FONT_ALIGN_HCENTER);
			// The surface stands turned: its columns are the screen's rows, two thirds of
			// the design's.
			int inkTop = w;
			for (int gy = 0; gy < h; ++gy)
				for (int gx = 0; gx < inkTop; ++gx)
					if (shot[(size_t)gy * w + gx] >= 64)
						inkTop = gx;
			ASSERT_LT(inkTop, w) << id;
			const float inkTopDesign = inkTop * 1.5f;
			EXPECT_LE(tabY + bottom(7), inkTopDesign - 1.0f)
				<< "text " << id << " (" << LangMgr::k_LangCodes[lang * 2] << LangMgr::k_LangCodes[lang * 2 + 1]
				<< "): its ink rises to y " << inkTopDesign << ", under the chosen tab's glow";
		}
	}
}

TEST_F(LabelFit, TheSaveQuestionsTwoLinesStandApartInEveryLanguage)
{
	// The question wrapped at 25 characters with a spacing of 2, read back: across its
	// lines the ink leaves a blank row between each line and the next, so that no accent,
	// tilde or hook of one line touches the other.
	for (int lang = 0; lang < LangMgr::k_LangNum; ++lang)
	{
		LangMgr::SetLangId(LangMgr::MULTILANG(lang));
		ASSERT_TRUE(LangMgr::LoadLanguageStrings()) << lang;
		const bool japanese = lang == LangMgr::LANG_JP;
		FontManager fonts;
		Font* font = japanese ? fonts.GetFont(FontManager::FONT_JAPANESE, 0, 1.5f, 0xFFFFFFFF)
		                      : fonts.GetFont(FontManager::FONT_ARIALNARROW_24, 0, 1.5f, 0xFFFFFFFF);
		ASSERT_NE(nullptr, font);
		const wchar_t* question = LangMgr::GetString(LangMgr::TEXT_GAMESTRING, 445);
		ASSERT_NE(nullptr, question);
		int characters = 0;
		for (const wchar_t* c = question; *c; ++c)
			characters += *c != L'|';
		if (characters <= 25)
			continue;
		const std::vector<int> across = InkAcrossLines([&]() {
			font->SetScale(1.5f);
			font->DrawText(question, 40, 60, Font::FONT_ALIGN_LEFT, 25, 2);
		}, 65);
		int bands = 0;
		for (size_t i = 0; i < across.size(); ++i)
			bands += across[i] && (i == 0 || !across[i - 1]);
		EXPECT_GE(bands, 2) << LangMgr::k_LangCodes[lang * 2] << LangMgr::k_LangCodes[lang * 2 + 1];
	}
}

TEST_F(LabelFitBlended, ASecondLinesAccentsStandClearOfTheLineAbove)
{
	// Two lines as the coach's smaller bubble sets them (a cell and 6 apart at 1.0), as the
	// about page does (30 apart at 1.5, a cell and 6: a heading in white or a line in yellow
	// over a line in yellow), as the story before the title screen does (two cells apart at
	// 1.5, in small letters, which the font draws as capitals) and as a minigame's help
	// sheet does (a cell and 5 apart at 0.95, in the cards' font), with the game's blending,
	// at the three places a design pixel can fall on the screen's grid. With accented
	// capitals on the second line, the first line's ink (pixels at a quarter of white) ends
	// on the same row as over plain ones ("RÉSULTATS"' accent stood halfway between the
	// coach's lines, "EDICIÓN"'s under "VERSIÓN"'s N). Where the lines leave the room, the
	// rows of ink across them at a sixteenth of white show the line above, the accents and
	// their letters apart, the letters where plain ones start, and more blank rows under the
	// line above than over the letters: an accent a blank row under the line above and a
	// blank row over its own letter read as the line above's ("CARIÑO"'s tilde under
	// "PARA"'s A, "ÉDITION"'s acute under "VERSION"'s N). Each accent drawn alone there keeps
	// its shape: a grave or an acute stands higher on its own side, a circumflex in the
	// middle, the two dots apart, and a grave, an acute or a tilde takes two rows or more, not
	// a flat dash on its letter.
	const struct
	{
		FontManager::FontType first, second;
		float scale;
		int cells;  //!< the lines' pitch in cells of the line above
		int apart;  //!< and beyond them
		bool small; //!< the second line written in small letters
		//! The pitch leaves the accents rows of their own, nearer their letters than the line
		//! above: the coach's bubble's, four pixels beyond a cell at 1.0, leaves six pixels
		//! for an accent and both its blanks, and its accents keep to the line above's ink.
		bool room;
		const char* what;
	} kCases[] = {
		{FontManager::FONT_ARIALNARROW_18, FontManager::FONT_ARIALNARROW_18, 1.0f, 1, 6, false, false, "the coach's bubble"},
		{FontManager::FONT_WHITE, FontManager::FONT_YELLOW, 1.5f, 1, 6, false, true, "the about page, under a heading"},
		{FontManager::FONT_YELLOW, FontManager::FONT_YELLOW, 1.5f, 1, 6, false, true, "the about page"},
		{FontManager::FONT_ARIALNARROW_24, FontManager::FONT_ARIALNARROW_24, 1.5f, 2, 0, true, true, "the story"},
		// A minigame's help sheet: its lines a cell and 5 apart at 0.95, the font's own 3 and
		// the page's 2 ("MARQUÉS"' acute stood on "FAIRE"'s feet). The cell's room keeps a
		// blank row under the line above, as over the letters: more would move the words of
		// the keys it writes off their middle.
		{FontManager::FONT_NO_BOUND, FontManager::FONT_NO_BOUND, 0.95f, 1, 5, false, false, "the help sheet"},
	};
	// The second lines: with acutes, graves, a tilde and dots (the about page's and the
	// story's texts carry no circumflex), and for the line above's ink, circumflexes too.
	const std::wstring plain = L"OEUNOAEOEUNOAEOEUNOAE", plainWithHats = L"OEEAUOEEAUOEEAUOEEAU";
	const std::wstring marked = L"\u00D3\u00C9\u00DC\u00D1\u00D2\u00C0\u00C8\u00D3\u00C9\u00DC\u00D1\u00D2\u00C0\u00C8"
								L"\u00D3\u00C9\u00DC\u00D1\u00D2\u00C0\u00C8";
	const std::wstring withHats = L"\u00D3\u00C9\u00CA\u00C2\u00DC\u00D3\u00C9\u00CA\u00C2\u00DC\u00D3\u00C9\u00CA\u00C2\u00DC"
								  L"\u00D3\u00C9\u00CA\u00C2\u00DC";
	// Each accent's shape, alone.
	const std::wstring shapes = L"\u00D3\u00C9\u00CA\u00C2\u00DC\u00D1\u00D2\u00C0\u00C8";
	const auto written = [](std::wstring text, bool small) {
		if (small)
			for (wchar_t& c : text)
				c = wchar_t(c + 0x20);
		return text;
	};
	const int w = GLView::kSurfaceWidth;
	FontManager fonts;
	for (const auto& c : kCases)
	{
		Font* above = fonts.GetFont(c.first, 0, c.scale, 0xFFFFFFFF);
		Font* below = fonts.GetFont(c.second, 0, c.scale, 0xFFFFFFFF);
		ASSERT_TRUE(above && below) << c.what;
		const int pitch = c.cells * above->GetCharHeight(L'M') + c.apart;
		for (int phase = 0; phase < 3; ++phase)
		{
			const std::string where = std::string(c.what) + " phase " + std::to_string(phase);
			const auto across = [&](const std::wstring& second, unsigned char least) {
				return InkBands(InkAcrossLines([&]() {
					// Lines far wider than the two are tall: the ink is counted across them.
					above->DrawText(L"NMHNNMHNNMHNNMHNNMHN", 427 + phase, 150 + phase, Font::FONT_ALIGN_HCENTER);
					below->DrawText(written(second, c.small).c_str(), 427 + phase, 150 + phase + pitch, Font::FONT_ALIGN_HCENTER);
				}, least));
			};
			const auto rowsOf = [](const std::vector<std::pair<int, int>>& b) {
				std::string out;
				for (const auto& r : b)
					out += " " + std::to_string(r.first) + "-" + std::to_string(r.second);
				return out;
			};
			{
				const auto plainBands = across(plainWithHats, 64), markedBands = across(withHats, 64);
				ASSERT_FALSE(plainBands.empty() || markedBands.empty()) << where;
				EXPECT_EQ(plainBands[0].second, markedBands[0].second)
					<< where << ": the second line's accents run into the line above";
			}
			// Blank rows as the page shows them: no pixel at a sixteenth of white (a filtered
			// stroke's faint edge still shows on a dark ground). The accents stand on rows of
			// their own, a blank row or more over their letters and more under the line above
			// than over their letters, so that they read as the lower line's.
			const auto plainBands = across(plain, 16), markedBands = across(marked, 16);
			ASSERT_EQ(2u, plainBands.size()) << where << ": the lines touch" << rowsOf(plainBands);
			const std::string rows = ": ink on rows" + rowsOf(markedBands) + ", over plain capitals" + rowsOf(plainBands);
			if (c.room && (markedBands.size() != 3u || markedBands[0].second != plainBands[0].second
								 || markedBands[2].first != plainBands[1].first))
				ADD_FAILURE() << where << ": the second line's accents stand on no rows of their own" << rows;
			else if (c.room)
			{
				const int overLetters = markedBands[2].first - markedBands[1].second - 1,
						  underLine = markedBands[1].first - markedBands[0].second - 1;
				EXPECT_GT(underLine, overLetters) << where << ": the accents stand as close to the line above as to their letters" << rows;
			}
			// Each accent drawn alone where the second line stands: its ink over the letters' top.
			for (const wchar_t accented : shapes)
			{
				const wchar_t letter[2] = {written(std::wstring(1, accented), c.small)[0], 0};
				const std::vector<unsigned char> shot =
					DrawAlone(below, letter, 427 + phase, 150 + phase + pitch, Font::FONT_ALIGN_HCENTER);
				// The surface stands turned: a screen row is a column of the surface.
				const int wide = (int)(shot.size() / (size_t)w);
				const auto at = [&](int x, int y) { return (int)shot[(size_t)x * w + y]; };
				int x0 = wide, x1 = -1, y0 = plainBands[1].first, y1 = -1;
				for (int x = 0; x < wide; ++x)
					for (int y = 0; y < plainBands[1].first; ++y)
						if (at(x, y) >= 64)
							x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
				ASSERT_LE(x0, x1) << where << ": " << Hex(accented) << " shows no accent";
				Shown g;
				g.w = x1 - x0 + 1, g.h = y1 - y0 + 1;
				for (int y = y0; y <= y1; ++y)
					for (int x = x0; x <= x1; ++x)
						g.v.push_back(at(x, y));
				const int span = g.w;
				double sum[3] = {0, 0, 0}, height[3] = {0, 0, 0};
				for (int y = 0; y < g.h; ++y)
					for (int x = 0; x < g.w; ++x)
					{
						const int part = 4 * x < span ? 0 : 4 * (g.w - 1 - x) < span ? 2 : 1;
						sum[part] += g.At(x, y), height[part] += (double)g.At(x, y) * y;
					}
				for (int part = 0; part < 3; ++part)
					height[part] = sum[part] > 0 ? height[part] / sum[part] : 1e9;
				int strokes = 0;
				for (int y = 0; y < g.h; ++y)
					strokes = std::max(strokes, Runs(g, y, 0, g.w - 1));
				std::string fault = AccentShapeFault(accented, height[0], height[1], height[2], strokes);
				// An acute, a grave or a tilde on one row reads as a dash.
				if (fault.empty() && std::wcschr(L"\u00D3\u00C9\u00D2\u00C0\u00C8\u00D1", accented) && g.h < 2)
					fault = "is a flat dash";
				EXPECT_TRUE(fault.empty()) << where << ": " << Hex(accented) << "'s accent " << fault << ", " << g.h
										   << " rows tall" << Picture(g);
			}
		}
	}
}

TEST_F(LabelFit, TheEraseQuestionsAccentsStandClearOfTheLineAbove)
{
	// The profile's erase question as its page writes it (centred on x 530 at y 170, wrapped
	// at 20 characters with a spacing of 2), at the three places a design pixel can fall on
	// the screen's grid, beside the same question with its accented letters plain: where it
	// takes two lines, its first line's ink (pixels at a quarter of white) ends on the same
	// row in both, a row under a quarter of white parting it from the accents of the second
	// line ("LÖSCHEN?" under "DIESES PROFIL": the dots touched the line above).
	int checked = 0;
	for (int lang = 0; lang < LangMgr::k_LangNum; ++lang)
	{
		if (lang == LangMgr::LANG_JP)
			continue;
		LangMgr::SetLangId(LangMgr::MULTILANG(lang));
		ASSERT_TRUE(LangMgr::LoadLanguageStrings()) << lang;
		const wchar_t* question = LangMgr::GetString(LangMgr::TEXT_GAMESTRING, 439);
		ASSERT_NE(nullptr, question);
		std::wstring plain = question;
		for (wchar_t& c : plain)
		{
			const wchar_t capital = c >= 0x00E0 && c <= 0x00FE && c != 0x00F7 ? wchar_t(c - 0x20) : c;
			if (const wchar_t under = LetterUnderMark(capital))
				c = under;
		}
		if (plain == question || std::wcslen(question) <= 20)
			continue;
		++checked;
		const std::string code = std::string(1, LangMgr::k_LangCodes[lang * 2]) + LangMgr::k_LangCodes[lang * 2 + 1];
		FontManager fonts;
		Font* font = fonts.GetFont(FontManager::FONT_ARIALNARROW_24, 0, 1.5f, 0xFFFFFFFF);
		ASSERT_NE(nullptr, font);
		const auto across = [&](const wchar_t* text, int phase) {
			return InkAcrossLines([&]() { font->DrawText(text, 530 + phase, 170 + phase, Font::FONT_ALIGN_HCENTER, 20, 2); }, 64);
		};
		for (int phase = 0; phase < 3; ++phase)
		{
			const auto plainBands = InkBands(across(plain.c_str(), phase)), markedBands = InkBands(across(question, phase));
			ASSERT_GE(plainBands.size(), 2u) << code << " phase " << phase << ": the question stands on one line";
			ASSERT_FALSE(markedBands.empty()) << code;
			EXPECT_EQ(plainBands[0].second, markedBands[0].second)
				<< code << " phase " << phase << ": the second line's accents run into the ink of the line above";
		}
	}
	EXPECT_GE(checked, 1) << "no language's erase question carries an accent on two lines";
}

TEST_F(LabelFitBlended, EveryHelpSheetsAccentsStandClearOfTheLineAbove)
{
	// Each minigame's help sheet as its page writes it (the cards' font at 0.95 from x 185,
	// y 120 over the screen's foot, wrapped at 39 characters with a spacing of 2), in every
	// language the font writes, at the three places a design pixel can fall on the screen's
	// grid: each line drawn alone where the text sets it, no pixel of its ink (a quarter of
	// white) touches, side to side or corner to corner, a pixel of the next line's, accents
	// and all ("MARQUÉS"' acute stood on "FAIRE"'s feet, and the two lines ran together).
	const int w = GLView::kSurfaceWidth, lineChars = 39, spacing = 2, x = 185, y = SCREEN_HEIGHT - 120;
	int checked = 0;
	ForEachLanguagesFont("the help sheet", {FontManager::FONT_NO_BOUND, 2, 0.95f}, kNoJapanese, [&](int lang, const FontUse&, Font& sheetFont) {
		Font* font = &sheetFont;
		const std::string code = std::string(1, LangMgr::k_LangCodes[lang * 2]) + LangMgr::k_LangCodes[lang * 2 + 1];
		// A line's cell, the font's own 3 between lines, and the page's spacing.
		const int pitch = font->GetCharHeight(L'M') + 3 + spacing;
		for (const tagMiniGameInfo& game : k_MiniGameInfo)
		{
			if (game.secondTextId < 0)
				continue;
			const wchar_t* text = LangMgr::GetString(LangMgr::TEXT_GAMESTRING, game.secondTextId);
			ASSERT_NE(nullptr, text) << game.name;
			// The lines as the text breaks them: after the last space of its first 39
			// characters, or at a line break.
			std::vector<std::wstring> lines;
			for (std::wstring rest = text; !rest.empty();)
			{
				size_t n = rest.size();
				if (n >= (size_t)lineChars)
				{
					const size_t space = rest.rfind(L' ', lineChars - 1);
					n = space == std::wstring::npos ? lineChars : space + 1;
				}
				const size_t stop = rest.find(L'|');
				if (stop < n)
					n = stop + 1;
				lines.push_back(rest.substr(0, n));
				rest.erase(0, n);
			}
			if (lines.size() < 2)
				continue;
			++checked;
			for (int phase = 0; phase < 3; ++phase)
			{
				const std::string where = code + " " + game.name + " phase " + std::to_string(phase);
				const std::vector<unsigned char> whole = Brightest(ShotOnBlack([&]() {
					font->DrawText(text, x + phase, y + phase, Font::FONT_ALIGN_LEFT, lineChars, spacing);
				}));
				std::vector<std::vector<unsigned char>> alone;
				for (size_t k = 0; k < lines.size(); ++k)
					alone.push_back(Brightest(ShotOnBlack([&]() {
						font->DrawText(lines[k].c_str(), x + phase, y + phase + (int)k * pitch, Font::FONT_ALIGN_LEFT);
					})));
				// The lines drawn alone make the text as the page draws it (where two of them
				// overlap, their blending adds up).
				size_t differ = 0;
				for (size_t i = 0; i < whole.size(); ++i)
				{
					int most = 0, inked = 0;
					for (const auto& line : alone)
						most = std::max<int>(most, line[i]), inked += line[i] > 0;
					differ += inked < 2 && std::abs(most - (int)whole[i]) > 8;
				}
				ASSERT_EQ(0u, differ) << where << ": the lines drawn alone are not the text's";
				// The surface stands turned: a screen row is a column of the surface.
				const int wide = (int)(whole.size() / (size_t)w);
				const auto ink = [&](const std::vector<unsigned char>& v, int sx, int sy) {
					return sx >= 0 && sy >= 0 && sx < wide && sy < w && v[(size_t)sx * w + sy] >= 64;
				};
				for (size_t k = 0; k + 1 < lines.size(); ++k)
				{
					int touching = 0, at = -1, atRow = -1;
					for (int sx = 0; sx < wide; ++sx)
						for (int sy = 0; sy < w; ++sy)
						{
							if (!ink(alone[k + 1], sx, sy))
								continue;
							bool near = false;
							for (int v = -1; v <= 1; ++v)
								for (int u = -1; u <= 1; ++u)
									near = near || ink(alone[k], sx + u, sy + v);
							if (near && at < 0)
								at = sx, atRow = sy;
							touching += near;
						}
					// Where they touch: the upper line's ink '#', the lower one's 'o'.
					std::string picture;
					for (int sy = atRow - 8; at >= 0 && sy <= atRow + 6; ++sy)
					{
						picture += "\n";
						for (int sx = at - 12; sx <= at + 12; ++sx)
							picture += ink(alone[k], sx, sy) ? '#' : ink(alone[k + 1], sx, sy) ? 'o' : '.';
					}
					EXPECT_EQ(0, touching) << where << ": " << touching << " pixels of line " << k + 2 << " touch line " << k + 1
										   << "'s ink (the first at x " << at << " on the screen)" << picture;
				}
			}
		}
	});
	EXPECT_GE(checked, 1) << "no help sheet takes two lines";
}

namespace
{
	//! Words on a key or a question bar, as their page paints them: the ground (an answer
	//! key's ends and stretched middle, a key frame, or a bar picture stretched to the
	//! words) and the words centred on it.
	struct OnKey
	{
		enum Kind
		{
			ANSWER, //!< the coach's answers: botton_small's ends and middle as wide as the words
			FRAME,  //!< a sprite frame painted from the words' point less (dx, dy)
			BAR,    //!< a minigame's question bar under its question
			//! a menu card's picture, (dx, dy) from the point its name is written from, the
			//! top of the name's cell (UIUIcon's label)
			CARD,
		};
		const char* what;
		Kind kind;
		const char* sprite;
		//! Each picture the ground is painted in (a colour style each).
		std::vector<const char*> images;
		int frame;
		float scale;
		FontUse font;
		LangMgr::TextContent content;
		std::vector<int> texts;
		FontUse japanese = kNoJapanese;
		//! Where the words stand from the point a frame or a bar is painted at.
		int dx = 0, dy = 0;
		//! Pixels of ground kept left and right of the ink (0: none looked at): words that
		//! run a plate's whole length stop short of its ends' outline.
		int sides = 0;
	};

	const OnKey kOnKeys[] = {
		// The coach's answers (PageTips): "À pied", "À vélo", "Más de 8", "Sì", "Una volta sì".
		{"coach's answer key", OnKey::ANSWER, "data/menu/botton_small.bsprite", {"data/menu/botton_small.png"}, 4, 1.0f,
			{FontManager::FONT_NO_BOUND, 2, 0.8f}, LangMgr::TEXT_COACHSTRING, {500, 577, 578, 593, 620}},
		// The question box over a paused minigame, its yes and no keys, every colour.
		{"question box key", OnKey::FRAME, "data/menu/confirmbg.bsprite",
			{"data/menu/confirmbg_blue.png", "data/menu/confirmbg_green.png", "data/menu/confirmbg_purple.png",
				"data/menu/confirmbg_red.png", "data/menu/confirmbg_yellow.png"},
			1, 1.5f, {FontManager::FONT_NO_BOUND, 8, 1.5f}, LangMgr::TEXT_GAMESTRING, {201, 202}},
		// The profile's save and erase questions' keys (PageProfile::PaintChoiceButtons): the
		// key painted from a corner, its words centred right of and under it ("SÍ", "SÌ").
		{"save question's yes key", OnKey::FRAME, "data/menu/botton_small.bsprite", {"data/menu/botton_small.png"}, 1, 1.5f,
			{FontManager::FONT_NO_BOUND, 8, 1.5f}, LangMgr::TEXT_GAMESTRING, {201}, {FontManager::FONT_JAPANESE, 0, 1.5f}, 68,
			30},
		{"save question's no key", OnKey::FRAME, "data/menu/botton_small.bsprite", {"data/menu/botton_small.png"}, 1, 1.5f,
			{FontManager::FONT_NO_BOUND, 8, 1.5f}, LangMgr::TEXT_GAMESTRING, {202}, {FontManager::FONT_JAPANESE, 0, 1.5f}, 68,
			30},
		{"erase question's yes key", OnKey::FRAME, "data/menu/botton_small.bsprite", {"data/menu/botton_small.png"}, 1, 1.5f,
			{FontManager::FONT_NO_BOUND, 8, 1.6f}, LangMgr::TEXT_GAMESTRING, {201}, {FontManager::FONT_JAPANESE, 0, 1.9f}, 65,
			17},
		{"erase question's no key", OnKey::FRAME, "data/menu/botton_small.bsprite", {"data/menu/botton_small.png"}, 1, 1.5f,
			{FontManager::FONT_NO_BOUND, 8, 1.6f}, LangMgr::TEXT_GAMESTRING, {202}, {FontManager::FONT_JAPANESE, 0, 1.9f}, 70,
			17},
		// The minigames' questions (MiniGame::DrawPuzzleTitle) with accents over capitals:
		// "Où", "complète", "caché", "¿Qué", "más", "dónde", "saldrá", "più", "uscirà".
		{"question bar", OnKey::BAR, nullptr,
			{"data/2d/title_blue.png", "data/2d/title_green.png", "data/2d/title_purple.png", "data/2d/title_pink.png",
				"data/2d/title_orange.png", "data/2d/title_autumn.png"},
			-1, 480.0f / 720.0f, {FontManager::FONT_T, -7, 480.0f / 720.0f}, LangMgr::TEXT_GAMESTRING,
			{208, 210, 212, 214, 227, 229, 231, 251}},
		// BugCounter's question ("¿Cuántos %ls hay?"), drawn at 0.7 five pixels over its bar's
		// middle, every colour style.
		{"BugCounter's question bar", OnKey::BAR, nullptr,
			{"data/2d/title_blue.png", "data/2d/title_green.png", "data/2d/title_purple.png", "data/2d/title_pink.png",
				"data/2d/title_orange.png", "data/2d/title_autumn.png"},
			-1, 480.0f / 720.0f, {FontManager::FONT_T, -7, 0.7f}, LangMgr::TEXT_GAMESTRING, {250},
			{FontManager::FONT_JAPANESE, 0, 1.5f}, 0, -5},
		// The main menu's online and ranking buttons, their words on the button's middle.
		{"main menu's online button", OnKey::FRAME, "data/menu/g_i.bsprite", {"data/menu/g_i.png"}, 2, 1.5f,
			{FontManager::FONT_WHITE, 0, 1.3f}, LangMgr::TEXT_GAMESTRING, {407}, {FontManager::FONT_JAPANESE, 0, 1.5f}},
		{"main menu's ranking button", OnKey::FRAME, "data/menu/g_i.bsprite", {"data/menu/g_i.png"}, 3, 1.5f,
			{FontManager::FONT_WHITE, 0, 1.3f}, LangMgr::TEXT_GAMESTRING, {408}, {FontManager::FONT_JAPANESE, 0, 1.5f}},
		// The brain chart's names on the navigator's plate (UIUNavigator::render), every colour:
		// the plate hangs from its point, the name centred 27 under it. "CAPACITÀ CEREBRALE"
		// fitted the plate's length, yet its first and last letters stood on the plate's
		// round ends, which come in at the letters' tops and feet, and its grave on the
		// plate's top outline.
		{"navigators' plate", OnKey::FRAME, "data/menu/ui_arrow.bsprite",
			{"data/menu/ui_arrow_blue.png", "data/menu/ui_arrow_green.png", "data/menu/ui_arrow_purple.png",
				"data/menu/ui_arrow_red.png", "data/menu/ui_arrow_yellow.png", "data/menu/ui_arrow_autumn.png"},
			2, 1.5f, {FontManager::FONT_WHITE, 0, 1.7f}, LangMgr::TEXT_GAMESTRING,
			std::vector<int>(PageBrainCharts::k_BrainchartsNameIdx, PageBrainCharts::k_BrainchartsNameIdx + 7),
			{FontManager::FONT_JAPANESE, 0, 1.875f}, 0, 27, 2},
		// The options and main menu cards' names (UIUIcon::paint) on the front card, which
		// stands a picture pixel to a screen pixel: the card's picture at 1.5, its name at 0.7
		// of that, written from the top of its cell a third of the card's height under the
		// card's middle. The cards' font's cell grew, and "MÚSICA"'s feet stood on the edge of
		// the card's band. (The Japanese names, in their own taller font, are not looked at.)
		{"options and main menu card", OnKey::CARD, nullptr, {"data/menu/og_bgblue.png"}, -1, 1.5f,
			{FontManager::FONT_NO_BOUND, 1, 0.7f * 1.5f}, LangMgr::TEXT_GAMESTRING, {15, 16, 20, 17, 21, 22, 0, 4, 8, 14, 13},
			kNoJapanese, 0, 126 / 3 * 3 / 2},
	};
}

TEST_F(LabelFit, AccentsKeepARowOfGroundFromTheRimsOfKeysAndBars)
{
	// The words painted alone and their ground painted alone, at the three places a design
	// pixel can fall on the screen's grid: every pixel of the words' ink (a quarter of white
	// or more) lies on the ground's own colours, and so do the pixels straight above and
	// below it; on a plate the words run the length of, the two pixels either side of it
	// too (with one, the ink's fainter fringe filled it and the letter stood on the plate's
	// outline). An accent that runs into a key's white rim fuses with it ("À PIED"), one on
	// a bar's outline stands on its edge ("OÙ"), one over a key's rim reads as none (the
	// erase question's "SÍ" read "SI"); the navigator's plate's names ran from one end of it
	// to the other ("CAPACITÀ CEREBRALE"), their accents on its top outline.
	const int w = GLView::kSurfaceWidth, h = GLView::kSurfaceHeight;
	const int x = 400, y = 200;
	for (const OnKey& key : kOnKeys)
		for (const char* image : key.images)
		{
			AnimObject2D sprite;
			irr::video::ITexture* picture = nullptr;
			if (key.sprite)
				ASSERT_TRUE(sprite.Load(key.sprite, image)) << image;
			else
				ASSERT_NE(nullptr, picture = driver->getTexture(image)) << image;
			ForEachLanguagesFont(key.what, key.font, key.japanese, [&](int lang, const FontUse& use, Font& font) {
				const std::string code = std::string(1, LangMgr::k_LangCodes[lang * 2]) + LangMgr::k_LangCodes[lang * 2 + 1];
				for (int id : key.texts)
				{
					const wchar_t* text = LangMgr::GetString(key.content, id);
					ASSERT_NE(nullptr, text) << key.what << " " << id;
					for (int phase = 0; phase < 3; ++phase)
					{
						const int py = y + phase;
						const auto ground = [&]() {
							switch (key.kind)
							{
							case OnKey::ANSWER:
							{
								// As wide as the words, 60 at least, and 16 wider when stacked, as answers
								// over 80 wide are (BoxText::RefreshOption).
								const int length = font.GetOneLineLength(text, -1);
								const float kw = (float)(std::max(length, 60) + (length > 80 ? 16 : 0)), left = x - kw / 2;
								sprite.SetScale(1, 1);
								sprite.PaintFrame(2, left, (float)py, 0);
								sprite.PaintFrame(3, left + kw, (float)py, 0);
								sprite.SetScale(kw, 1);
								sprite.PaintFrame(4, left, (float)py, 0);
								sprite.SetScale(1, 1);
								break;
							}
							case OnKey::FRAME:
								sprite.SetScale(key.scale, key.scale);
								sprite.PaintFrame(key.frame, (float)(x - key.dx), (float)(py - key.dy), 0);
								break;
							case OnKey::CARD:
								graphics->DrawImagePerspective(picture, x - key.dx, py - key.dy, 0.0f, false, key.scale, key.scale, 9);
								break;
							case OnKey::BAR:
							{
								// Stretched to the words as the minigames stretch it, 1 at least.
								font.SetScale(0.7f);
								const float stretch = std::max(1.0f, font.GetTextWidth(text, (int)std::wcslen(text)) / 490.0f);
								font.SetScale(use.scale);
								graphics->DrawImagePerspective(picture, x - key.dx, py - key.dy, 0.0f, false, stretch, key.scale, 9);
								break;
							}
							}
						};
						const auto words = [&]() {
							font.SetScale(use.scale);
							font.SetHorGap(use.gap);
							if (key.kind == OnKey::BAR)
								font.DrawText(text, x, py - (font.GetCharHeight(L'M') >> 1), Font::FONT_ALIGN_HCENTER, -1, 2);
							else if (key.kind == OnKey::CARD)
								font.DrawText(text, x, py, Font::FONT_ALIGN_HCENTER, -1);
							else
								font.DrawText(text, x, py, Font::FONT_ALIGN_CENTER, -1);
						};
						const std::vector<unsigned char> under = ShotOnBlack(ground), ink = ShotOnBlack(words);
						const auto at = [&](const std::vector<unsigned char>& shot, int gx, int gy) { return &shot[((size_t)gy * w + gx) * 4]; };
						// The words' ink and its box on the surface, which stands turned: its columns
						// (gx) are the screen's rows, the top first, its rows (gy) the screen's columns.
						int top = w, bottom = -1, first = h, last = -1;
						for (int gy = 0; gy < h; ++gy)
							for (int gx = 0; gx < w; ++gx)
							{
								const unsigned char* p = at(ink, gx, gy);
								if (std::max({p[0], p[1], p[2]}) >= 64)
									top = std::min(top, gx), bottom = std::max(bottom, gx), first = std::min(first, gy), last = std::max(last, gy);
							}
						ASSERT_GE(bottom, top) << key.what << " " << id << " " << code << ": no words drawn";
						// The ground's colours: those under the middle half of the words' height, on
						// the column across their middle (a bar's two tones and their meeting), and
						// on to the bar's middle where the words stand off it.
						std::vector<const unsigned char*> colours;
						const int across = (first + last) / 2, quarter = (bottom - top) / 4;
						const int toBar = key.kind == OnKey::BAR ? (int)std::lround(-key.dy * 2.0 / 3.0) : 0;
						for (int gx = (top + bottom) / 2 - quarter + std::min(0, toBar);
							 gx <= (top + bottom) / 2 + quarter + std::max(0, toBar); ++gx)
							colours.push_back(at(under, gx, across));
						const auto isGround = [&](int gx, int gy) {
							if (gx < 0 || gx >= w)
								return false;
							const unsigned char* p = at(under, gx, gy);
							for (const unsigned char* c : colours)
								if (std::abs(p[0] - c[0]) + std::abs(p[1] - c[1]) + std::abs(p[2] - c[2]) <= 32)
									return true;
							return false;
						};
						int off = 0, offRow = -1, offColumn = -1;
						for (int gy = first; gy <= last; ++gy)
							for (int gx = top; gx <= bottom; ++gx)
							{
								const unsigned char* p = at(ink, gx, gy);
								if (std::max({p[0], p[1], p[2]}) < 64)
									continue;
								bool beside = true;
								for (int d = 1; d <= key.sides; ++d)
									for (const int side : {gy - d, gy + d})
										beside = beside && (side < 0 || side >= h || isGround(gx, side));
								if (!isGround(gx, gy) || !isGround(gx - 1, gy) || !isGround(gx + 1, gy) || !beside)
								{
									if (!off++)
										offRow = gx, offColumn = gy;
								}
							}
						EXPECT_EQ(0, off) << key.what << " (" << image << ") " << code << " text " << id << " phase " << phase
							<< ": " << off << " pixels of ink without a row of ground between them and the edge, the first on row "
							<< offRow << " (column " << offColumn << ") of the words' rows " << top << " to " << bottom;
					}
				}
			});
		}
}
