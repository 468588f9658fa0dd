// Sprite fonts: the character map, the Japanese list, widths, lines drawn and broken into
// lines and pages (the last-line margin, the French punctuation rule, the widow rule),
// the font manager, text on the real driver, and the wide formatter.
#include "Draw2DFixture.h"

#include "Common/Font.h"
#include "Common/WideText.h"
#include "FontManager.h"
#include "Lang.h"

#include <climits>
#include <cmath>
#include <map>
#include <cwchar>

using namespace irr;

namespace
{

//! Glyphs of 10 by 20 in a row of an image; 'A' red, 'B' green, the rest white.
const wchar_t kGlyphs[] = L" ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789#~|!?\"\u0141";

//! Switches the language for a test and puts the previous id back, also the "none yet"
//! of a fresh process, which SetLangId does not accept.
struct LangScope
{
	explicit LangScope(LangMgr::MULTILANG id) : kept(LangMgr::s_idLang) { LangMgr::SetLangId(id); }
	~LangScope()
	{
		if (kept >= 0)
			LangMgr::SetLangId((LangMgr::MULTILANG)kept);
		else
			LangMgr::s_idLang = kept;
	}
	int kept;
};

} // namespace

class FontTest : public RecordFixture
{
protected:
	void WriteFont(const wchar_t* glyphs, const std::string& name, std::string& spritePath, std::string& imagePath,
			int count = -1)
	{
		const int n = count >= 0 ? count : (int)std::wcslen(glyphs);
		ASpriteWriter w(1024, 512);
		SpriteImage image(1024, 512);
		for (int i = 0; i < n; ++i)
		{
			const int x = (i % 100) * 10, y = (i / 100) * 20;
			w.AddGlyph(i < (int)std::wcslen(glyphs) ? glyphs[i] : L'x', x, y, 10, 20);
			const wchar_t c = i < (int)std::wcslen(glyphs) ? glyphs[i] : 0;
			image.FillRect(x, y, 10, 20, c == L'A' ? 0xFFFF0000u : c == L'B' ? 0xFF00FF00u : 0xFFFFFFFFu);
		}
		WriteSprite(w, image, name, spritePath, imagePath);
	}

	//! Sprites and images are cached by path: each glyph set needs its own name.
	void LoadTableFont(Font& font, const wchar_t* glyphs = kGlyphs, const std::string& name = "font")
	{
		std::string s, i;
		WriteFont(glyphs, name, s, i);
		ASSERT_TRUE(font.LoadFont(s.c_str(), i.c_str()));
		font.SetScale(1.0f);
		font.SetHorGap(0);
	}

	//! The x of each glyph quad recorded, in paint order.
	std::vector<int> Xs() const
	{
		std::vector<int> xs;
		for (const RecordingNode::Batch& b : node->appends)
			xs.push_back((int)b.vertices[0].Pos.X);
		return xs;
	}
	//! The glyph rows painted: number of quads per distinct y, top first.
	std::vector<int> Rows() const
	{
		std::vector<std::pair<int, int> > rows;
		for (const RecordingNode::Batch& b : node->appends)
		{
			const int y = (int)-b.vertices[0].Pos.Y;
			if (rows.empty() || rows.back().first != y)
				rows.push_back({ y, 0 });
			++rows.back().second;
		}
		std::vector<int> counts;
		for (auto& r : rows)
			counts.push_back(r.second);
		return counts;
	}
};

TEST_F(FontTest, CharacterMapSharesBucketsAndFallsBackToTheQuestionMark)
{
	Font font;
	LoadTableFont(font);
	const int a = (int)(std::wcschr(kGlyphs, L'A') - kGlyphs);
	const int l = (int)(std::wcschr(kGlyphs, L'\u0141') - kGlyphs);
	const int q = (int)(std::wcschr(kGlyphs, L'?') - kGlyphs);
	const int quote = (int)(std::wcschr(kGlyphs, L'"') - kGlyphs);
	EXPECT_EQ(a, font.FontMap(L'A'));
	EXPECT_EQ(l, font.FontMap(L'\u0141')); // same bucket as 'A'
	EXPECT_EQ(quote, font.FontMap(L'"'));
	EXPECT_EQ(q, font.FontMap(L'\u00E9'));
	EXPECT_EQ(q, font.FontMap((wchar_t)0x10041)); // beyond 16 bits: not 'A'

	Font bare;
	LoadTableFont(bare, L"XYZ", "bare");
	EXPECT_EQ(0, bare.FontMap(L'?'));
	EXPECT_EQ(2, bare.FontMap(L'Z'));
}

TEST_F(FontTest, JapaneseListIsAscendingWithItsKnownPositions)
{
	const u16* map = Font::GetJapaneseMap();
	for (int i = 1; i < Font::JP_MAP_SIZE; ++i)
		ASSERT_LT(map[i - 1], map[i]) << i;
	Font font;
	font.SetMode(Font::MODE_JAPANESE);
	EXPECT_EQ(0, font.FontMap(L' '));
	EXPECT_EQ(90, font.FontMap(L'\u3042'));
	EXPECT_EQ(239, font.FontMap(L'\u4E00'));   // the first kanji
	EXPECT_EQ(1039, font.FontMap(L'\u9F62'));  // the last kanji
	EXPECT_EQ(1062, font.FontMap(L'\uFF5E'));
	EXPECT_EQ(1047, font.FontMap(L'\uFF1F'));
	EXPECT_EQ(1047, font.FontMap(L'\u3041'));  // not in the list

	// a Japanese font needs a glyph for every entry
	std::string s, i;
	WriteFont(L"a", "short", s, i, 100);
	EXPECT_FALSE(font.LoadFont(s.c_str(), i.c_str()));
	EXPECT_FALSE(font.IsLoaded());
}

TEST_F(FontTest, DamagedFontFilesAreRefused)
{
	struct Case
	{
		const char* name;
		bool emptyDescription;
		bool negativeSize;
	};
	const Case cases[] = {
		{ "nodesc", true, false },
		{ "negative", false, true },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		ASpriteWriter w(64, 32);
		w.AddGlyph(L'A', 0, 0, 10, 20);
		const int m = w.AddModule(10, 0, 10, 20);
		// the description of the last frame is the file's last bytes: an empty one ends it
		w.AddFrame({ { m, 0, 0, 0 } }, 0, 0, c.negativeSize ? -10 : 10, 20,
				c.emptyDescription ? std::vector<std::uint8_t>() : ASpriteWriter::CharDesc(L'B'));
		SpriteImage image(64, 32);
		std::string sprite, png;
		WriteSprite(w, image, c.name, sprite, png);
		Font font;
		log.lines.clear();
		EXPECT_FALSE(font.LoadFont(sprite.c_str(), png.c_str()));
		EXPECT_FALSE(font.IsLoaded());
		EXPECT_EQ(0, font.GetTextWidth(L"AB", 2) + font.GetOneLineLength(L"AB", -1)); // measures nothing
		ASSERT_FALSE(log.lines.empty());
		EXPECT_EQ(2, log.lines.back().level);
		EXPECT_NE(std::string::npos, log.lines.back().text.find(c.negativeSize ? "negative size" : "names no character"))
			<< log.lines.back().text;
	}
	// a file that is no sprite at all
	const std::string junk = std::string(CORTEX_TEST_TMP) + "/DamagedFontFilesAreRefused_junk.bsprite";
	FILE* f = std::fopen(junk.c_str(), "wb");
	ASSERT_TRUE(f);
	std::fputs("not a sprite", f);
	std::fclose(f);
	std::string sprite, png;
	WriteSprite(ASpriteWriter(8, 8), SpriteImage(8, 8), "image", sprite, png);
	Font font;
	log.lines.clear();
	EXPECT_FALSE(font.LoadFont(junk.c_str(), png.c_str()));
	EXPECT_FALSE(font.IsLoaded());
	EXPECT_EQ(1, log.Count(2, "ASprite: cannot load \"" + junk + "\": shorter than the header"));
}

TEST_F(FontTest, WidthsSkipColourCodesWhereTheLineLengthCountsThem)
{
	Font font;
	LoadTableFont(font);
	font.SetHorGap(2);
	EXPECT_EQ(22, font.GetTextWidth(L"AB", 99));
	EXPECT_EQ(22, font.GetTextWidth(L"#3AB", 99));
	EXPECT_EQ(22, font.GetTextWidth(L"A~B", 99));
	EXPECT_EQ(-2, font.GetTextWidth(L"", 99));
	EXPECT_EQ(46, font.GetOneLineLength(L"#3AB", -1));
	EXPECT_EQ(10, font.GetOneLineLength(L"A|B", -1));
	font.SetScale(2.0f);
	EXPECT_EQ(40, font.GetCharHeight(L'A'));
	EXPECT_EQ(4, font.GetHorGap()); // the gap is kept unscaled and grows with the font
	font.SetHorGap(2);
	EXPECT_EQ(2, font.GetHorGap());
}

TEST_F(FontTest, LinesEndAtTheNewLineAndAtSpacesWithinTheLineLength)
{
	Font font;
	LoadTableFont(font);
	RecordPaints();
	int used = 0, rowHeight = 0;
	font.DrawOneLine(L"AB|CD", 100, 50, 99, Font::FONT_ALIGN_LEFT, used, rowHeight);
	EXPECT_EQ(3, used);
	EXPECT_EQ(23, rowHeight); // glyph height and the vertical gap
	EXPECT_EQ((std::vector<int>{ 100, 110 }), Xs());

	node->appends.clear();
	font.DrawOneLine(L"ABCD", 100, 50, 99, Font::FONT_ALIGN_RIGHT, used, rowHeight);
	EXPECT_EQ((std::vector<int>{ 60, 70, 80, 90 }), Xs());

	node->appends.clear();
	font.DrawText(L"hello world again", 0, 0, Font::FONT_ALIGN_LEFT, 10, 5);
	EXPECT_EQ((std::vector<int>{ 6, 6, 5 }), Rows()); // "hello ", "world ", "again"
}

TEST_F(FontTest, AWordLongerThanTheLineBreaksAtTheLineLengthAndLosesNoCharacter)
{
	Font font;
	LoadTableFont(font);
	font.SetHorGap(2);
	struct Case
	{
		const wchar_t* text;
		int lineChars;
		std::vector<int> rows;
	};
	// Glyphs 10 wide with a gap of 2: a line of n characters is 12 n - 2 pixels wide.
	const Case cases[] = {
		{ L"abcdef", 3, { 3, 3 } },
		{ L"abcdefg", 3, { 3, 3, 1 } },
		{ L"ab abcdefgh", 4, { 3, 4, 4 } },      // a break at the space, then in the word
		{ L"noahnoahnoahnoahnoahnoa", 10, { 10, 10, 3 } },
		{ L"abc", 1, { 1, 1, 1 } },
		{ L"abc", 0, { 1, 1, 1 } },               // no room at all: still one a line
		{ L"abcdef|gh", 4, { 4, 2, 2 } },         // the new line still ends a line
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(testing::Message() << std::wstring(c.text).size() << " characters in lines of " << c.lineChars);
		RecordPaints();
		node->appends.clear();
		font.DrawText(c.text, 0, 0, Font::FONT_ALIGN_LEFT, c.lineChars, 5);
		EXPECT_EQ(c.rows, Rows());
		// Every character drawn, in order, and no line wider than its length allows.
		std::wstring drawn;
		std::map<int, std::pair<int, int> > extent; // y: left, right
		for (const RecordingNode::Batch& b : node->appends)
		{
			const int glyph = (int)std::lround(b.vertices[0].TCoords.X * 1024.0f / 10.0f);
			ASSERT_LT(glyph, (int)std::wcslen(kGlyphs));
			drawn += kGlyphs[glyph];
			const int y = (int)-b.vertices[0].Pos.Y;
			const int left = (int)b.vertices[0].Pos.X, right = (int)b.vertices[1].Pos.X;
			auto it = extent.find(y);
			if (it == extent.end())
				extent[y] = { left, right };
			else
				it->second = { std::min(it->second.first, left), std::max(it->second.second, right) };
		}
		std::wstring want;
		for (const wchar_t* t = c.text; *t; ++t)
			if (*t != L'|')
				want += *t;
		EXPECT_TRUE(drawn == want) << std::string(drawn.begin(), drawn.end());
		const int room = 12 * std::max(c.lineChars, 1) - 2;
		for (const auto& line : extent)
			EXPECT_LE(line.second.second - line.second.first, room) << "line at y " << line.first;
	}
}

TEST_F(FontTest, JapaneseLinesBreakAtTheLastMarkerWithinTheLength)
{
	std::string s, i;
	WriteFont(L"", "jp", s, i, Font::JP_MAP_SIZE);
	Font font;
	font.SetMode(Font::MODE_JAPANESE);
	ASSERT_TRUE(font.LoadFont(s.c_str(), i.c_str()));
	font.SetScale(1.0f);
	font.SetHorGap(0);
	RecordPaints();
	// a marker at the start of a line is where the previous one broke: no stop there
	font.DrawText(L"ab|cdefgh", 0, 0, Font::FONT_ALIGN_LEFT, 3, 0);
	EXPECT_EQ((std::vector<int>{ 2, 3, 3 }), Rows());
	// a line with no room still takes one character
	node->appends.clear();
	font.DrawText(L"a|bc", 0, 0, Font::FONT_ALIGN_LEFT, 0, 0);
	EXPECT_EQ((std::vector<int>{ 1, 1, 1 }), Rows());
}

TEST_F(FontTest, PagesKeepAMarginOnTheirLastLine)
{
	Font font;
	LoadTableFont(font);
	int start[8], end[8], last[8], pages = 0;
	struct Case
	{
		int linesPerPage;
		int lines;
		std::vector<int> ends;
		int pageCount;
	};
	// 10 px a glyph in 100 px; the page's last line must leave 42 px. With three lines a
	// page the third line breaks early and its last word, alone on a new page, joins it again.
	const Case cases[] = {
		{ 3, 3, { 9, 19, 29 }, 1 },
		{ 2, 4, { 9, 14, 24, 29 }, 2 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.linesPerPage);
		const int n = font.GetTextPagesAndLines(L"aaaa bbbb cccc dddd eeee ffff", 100, start, end, last, &pages,
				c.linesPerPage, 8, 8);
		ASSERT_EQ(c.lines, n);
		for (int l = 0; l < n; ++l)
			EXPECT_EQ(c.ends[l], end[l]) << "line " << l;
		EXPECT_EQ(c.pageCount, pages);
	}
	EXPECT_EQ(15, start[2]);
	EXPECT_EQ(25, start[3]);
	EXPECT_EQ(1, last[0]);
	EXPECT_EQ(3, last[1]);
}

TEST_F(FontTest, FrenchKeepsPunctuationWithItsWord)
{
	Font font;
	LoadTableFont(font);
	int start[8], end[8], last[8], pages = 0;
	for (LangMgr::MULTILANG lang : { LangMgr::LANG_EN, LangMgr::LANG_FR })
	{
		SCOPED_TRACE(lang);
		LangScope scope(lang);
		const int n = font.GetTextPagesAndLines(L"aaaa bbbbbbb !", 130, start, end, last, &pages, 10, 8, 8);
		ASSERT_EQ(2, n);
		EXPECT_EQ(lang == LangMgr::LANG_FR ? 4 : 12, end[0]);
		EXPECT_EQ(14, end[1]);
	}
}

TEST_F(FontTest, AShortLastWordAloneOnAPageJoinsTheLineAbove)
{
	Font font;
	LoadTableFont(font);
	int start[8], end[8], last[8], pages = 0;
	const int n = font.GetTextPagesAndLines(L"aaaa bbbb cccc dd", 100, start, end, last, &pages, 2, 8, 8);
	EXPECT_EQ(2, n);
	EXPECT_EQ(1, pages);
	EXPECT_EQ(10, start[1]);
	EXPECT_EQ(17, end[1]);
	EXPECT_EQ(1, last[0]);
}

TEST_F(FontTest, AWordAloneOnAPageTakesWordsFromTheLineAbove)
{
	Font font;
	LoadTableFont(font);
	int start[8], end[8], last[8], pages = 0;
	// 200 px; the first page ends with "b c d e f g h" (7 breaks), too wide to take the
	// last word as well: a pending line without a break takes two words down, one with a
	// single break takes one.
	const std::wstring head = std::wstring(19, L'a') + L" b c d e f g h ";
	struct Case
	{
		const wchar_t* tail;
		int pEnd;
		int lastStart;
	};
	const Case cases[] = {
		{ L"iiiiiiii", 29, 30 },
		{ L"iii iii", 31, 32 },
	};
	for (const Case& c : cases)
	{
		const std::wstring text = head + c.tail;
		SCOPED_TRACE(testing::PrintToString(text));
		const int n = font.GetTextPagesAndLines(text.c_str(), 200, start, end, last, &pages, 2, 8, 8);
		ASSERT_EQ(3, n);
		EXPECT_EQ(2, pages);
		EXPECT_EQ(19, end[0]);
		EXPECT_EQ(20, start[1]);
		EXPECT_EQ(c.pEnd, end[1]);
		EXPECT_EQ(c.lastStart, start[2]);
		EXPECT_EQ((int)text.size(), end[2]);
		EXPECT_EQ(1, last[0]);
		EXPECT_EQ(2, last[1]);
	}
}

TEST_F(FontTest, LongTextsStopWhereTheLineArraysAreFull)
{
	Font font;
	LoadTableFont(font);
	std::wstring text;
	for (int i = 0; i < 200; ++i)
		text += L"word ";
	const int guard = INT_MIN;
	int start[6], end[6], last[6], pages = 0;
	for (int i = 0; i < 6; ++i)
		start[i] = end[i] = last[i] = guard;
	const int n = font.GetTextPagesAndLines(text.c_str(), 100, start, end, last, &pages, 2, 4, 4);
	EXPECT_EQ(4, n);
	EXPECT_LE(pages, 4);
	for (int i = 4; i < 6; ++i)
		EXPECT_TRUE(start[i] == guard && end[i] == guard && last[i] == guard) << i;

	// one page a line with a word too wide for it: pages stay within their array too
	std::wstring word(500, L'x');
	for (int i = 0; i < 6; ++i)
		last[i] = guard;
	font.GetTextPagesAndLines(word.c_str(), 100, start, end, last, &pages, 1, 4, 4);
	EXPECT_LE(pages, 4);
	EXPECT_EQ(guard, last[4]);
}

TEST_F(FontTest, ManagerSharesSpritesAndReloadsAfterRelease)
{
	// the manager's fonts live under data/2d of the folder the game runs in
	const std::string dir = std::string(CORTEX_TEST_TMP) + "/fontmgr";
	ASSERT_EQ(0, system(("mkdir -p " + dir + "/data/2d").c_str()));
	ASpriteWriter w(1024, 512);
	SpriteImage image(1024, 512);
	for (int i = 0; kGlyphs[i]; ++i)
		w.AddGlyph(kGlyphs[i], i * 10, 0, 10, 20);
	std::string error;
	for (FontManager::FontType t : { FontManager::FONT_WHITE, FontManager::FONT_YELLOW, FontManager::FONT_T })
	{
		ASSERT_TRUE(w.Write(dir + "/" + FontManager::GetSpriteFile(t), error)) << error;
		ASSERT_TRUE(image.WritePng(dir + "/" + FontManager::GetImageFile(t), error)) << error;
	}
	io::IFileSystem* fs = device->getFileSystem();
	const io::path previous = fs->getWorkingDirectory();
	ASSERT_TRUE(fs->changeWorkingDirectoryTo(dir.c_str()));
	struct Back
	{
		io::IFileSystem* fs;
		io::path dir;
		~Back() { fs->changeWorkingDirectoryTo(dir); }
	} back{ fs, previous };

	FontManager fonts;
	const u32 textures = driver->getTextureCount();
	Font* white = fonts.GetFont(FontManager::FONT_WHITE, 0, 1.0f, 0xFFFFFFFFu);
	Font* yellow = fonts.GetFont(FontManager::FONT_YELLOW, 4, 2.0f, 0xFF00FFFFu);
	ASSERT_TRUE(white && yellow);
	EXPECT_TRUE(white->IsLoaded() && yellow->IsLoaded());
	EXPECT_EQ(1u, sprites->GetCount());
	EXPECT_EQ(textures + 2, driver->getTextureCount());
	EXPECT_EQ(0xFF00FFFFu, yellow->GetFontColor());
	EXPECT_EQ(4, yellow->GetHorGap());
	EXPECT_EQ(nullptr, fonts.GetFont((FontManager::FontType)17, 0, 1.0f, 0));

	fonts.ReleaseAllFont();
	Font* t = fonts.GetFont(FontManager::FONT_T, 2, 1.5f, 0xFF0000FFu);
	ASSERT_TRUE(t && t->IsLoaded());
	EXPECT_FLOAT_EQ(1.5f, t->GetRenderFX().GetScaleX());
	EXPECT_EQ(0xFF0000FFu, t->GetRenderFX().m_colors[3]);
	EXPECT_DEATH(fonts.GetFont(FontManager::FONT_JAPANESE, 0, 1.0f, 0), "Assertion failed: 0");
}

class FontGL : public GLESDrawFixture
{
protected:
	static Rgba Design(int x, int y) { return ReadPixel(y * 2 / 3, (x - 67) * 2 / 3); }
};

TEST_F(FontGL, ALineOfTextIsDrawnGlyphByGlyph)
{
	ASpriteWriter w(1024, 64);
	SpriteImage image(1024, 64);
	for (int i = 0; kGlyphs[i]; ++i)
	{
		w.AddGlyph(kGlyphs[i], i * 10, 0, 10, 20);
		image.FillRect(i * 10, 0, 10, 20, kGlyphs[i] == L'A' ? 0xFFFF0000u : kGlyphs[i] == L'B' ? 0xFF00FF00u : 0xFFFFFFFFu);
	}
	std::string s, i;
	WriteSprite(w, image, "text", s, i);
	Font font;
	ASSERT_TRUE(font.LoadFont(s.c_str(), i.c_str()));
	font.SetScale(2.0f);
	font.SetHorGap(4);

	driver->beginScene(true, true, video::SColor(255, 0, 0, 0));
	graphics->Start2DRender();
	font.DrawText(L"AB A", 427, 240, Font::FONT_ALIGN_HCENTER);
	// 20 px a glyph and 4 between: 92 px centred on 427, so from 381
	EXPECT_EQ(Rgba(255, 0, 0, 255), Design(390, 260));
	EXPECT_EQ(Rgba(0, 255, 0, 255), Design(414, 260));
	EXPECT_EQ(Rgba(255, 255, 255, 255), Design(438, 260));
	EXPECT_EQ(Rgba(255, 0, 0, 255), Design(462, 260));
	EXPECT_EQ(Rgba(0, 0, 0, 255), Design(480, 260));
	EXPECT_EQ(Rgba(0, 0, 0, 255), Design(390, 285));
	driver->endScene();
}

// ---------------------------------------------------------------- wide text

TEST(WideText, FormatsLikePrintfWithoutFloatingPoint)
{
	wchar_t out[64];
	struct Case
	{
		const wchar_t* format;
		int value;
		const wchar_t* expected;
	};
	const Case cases[] = {
		{ L"%d", -12, L"-12" },
		{ L"%5d", 42, L"   42" },
		{ L"%-5d|", 42, L"42   |" },
		{ L"%05x", 255, L"000ff" },
		{ L"%#x", 255, L"0xff" },
		{ L"%#X", 255, L"0XFF" },
		{ L"%+d", 7, L"+7" },
		{ L"% d", 7, L" 7" },
		{ L"%.3d", 5, L"005" },
		{ L"%o", 8, L"10" },
		{ L"%#o", 8, L"010" },
		{ L"%u", -1, L"4294967295" },
		{ L"%i", 0, L"0" },
		{ L"%ld", 3, L"3" },
		{ L"%c", 0x3042, L"\u3042" },
		{ L"%3c", 'x', L"  x" },
		{ L"100%%", 0, L"100%" },
		{ L"%05d", -42, L"-0042" },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(testing::PrintToString(std::wstring(c.format)));
		const int n = sprintfW(out, c.format, c.value);
		EXPECT_EQ(std::wstring(c.expected), std::wstring(out));
		EXPECT_EQ((int)std::wcslen(c.expected), n);
	}
	sprintfW(out, L"%3.1s|%s", L"abc", L"de");
	EXPECT_EQ(std::wstring(L"  a|de"), out);
	sprintfW(out, L"%f %d", 5);
	EXPECT_EQ(std::wstring(L"%f 5"), out); // no argument taken by %f
	sprintfW(out, L"%*d|%-*d|", 4, 1, 3, 2);
	EXPECT_EQ(std::wstring(L"   1|2  |"), out);
	int written = 0;
	sprintfW(out, L"ab%ncd", &written);
	EXPECT_EQ(2, written);
	sprintfW(out, L"50%");
	EXPECT_EQ(std::wstring(L"50%"), out);
	sprintfW(out, L"%s", (const wchar_t*)nullptr);
	EXPECT_EQ(std::wstring(L"(null)"), out);
}

TEST(WideText, OutputIsCutToTheBuffer)
{
	wchar_t out[8];
	for (int i = 0; i < 8; ++i)
		out[i] = L'#';
	EXPECT_EQ(5, snprintfW(out, 6, L"%s-%d", L"abcdef", 123));
	EXPECT_EQ(std::wstring(L"abcde"), out);
	EXPECT_EQ(L'#', out[6]);
	wchar_t small[4];
	EXPECT_EQ(3, sprintfW(small, L"%99999999999d", 1)); // an absurd width is cut as well
	EXPECT_EQ(3u, std::wcslen(small));
	EXPECT_EQ(0, snprintfW(out, 0, L"x"));
}

TEST(WideText, ConversionsKeepOneCharacterPerByte)
{
	EXPECT_EQ(std::wstring(L"Ab1"), StringToWString("Ab1"));
	EXPECT_EQ(std::wstring(L"\u00E9"), StringToWString("\xE9"));
	EXPECT_EQ(std::string("\xAC"), WStringToString(L"\u20AC"));
	EXPECT_EQ(std::string("name"), WStringToString(L"name"));
}
