// The demo data's sprite fonts as the screen shows them: every character of the six
// languages' texts has its own glyph in the fonts that draw it; drawn at the smallest scale
// the game draws each font, letters that differ by a stroke or an accent still differ on the
// screen; and no glyph's module touches a neighbour's ink in its sheet (a filtered edge
// would pick it up as a stray bar).
#include "DemoData.h"
#include "Draw2DFixture.h"

#include "Common/ASprite.h"
#include "Common/Font.h"
#include "FontManager.h"
#include "Lang.h"

#include <png.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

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
		{FontManager::FONT_ARIALNARROW_18, 1.0f, "the coach's bubble"},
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

	//! The clock's font draws only figures.
	const Use kFigureUses[] = {{FontManager::FONT_CLOCK, 1.5f, "the title bar's clock"}};
	const wchar_t* const kFigurePairs[][2] = {{L"8", L"0"}, {L"8", L"3"}, {L"1", L"7"}, {L"5", L"6"}, {L"0", L"9"}};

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

	std::string Hex(wchar_t c)
	{
		char buffer[16];
		std::snprintf(buffer, sizeof(buffer), "U+%04X", (unsigned)c);
		return buffer;
	}

	struct Rgba8Picture
	{
		unsigned width = 0, height = 0;
		std::vector<unsigned char> rgba;
		unsigned char Alpha(int x, int y) const { return rgba[((size_t)y * width + (size_t)x) * 4 + 3]; }
	};

	bool ReadRgba(const std::string& path, Rgba8Picture& out)
	{
		png_image image;
		std::memset(&image, 0, sizeof(image));
		image.version = PNG_IMAGE_VERSION;
		if (!png_image_begin_read_from_file(&image, path.c_str()))
			return false;
		image.format = PNG_FORMAT_RGBA;
		out.width = image.width;
		out.height = image.height;
		out.rgba.resize(PNG_IMAGE_SIZE(image));
		return png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr) != 0;
	}
}

class DemoFontGlyphs : public GLESDrawFixture
{
protected:
	void SetUp() override
	{
		GLESDrawFixture::SetUp();
		if (HasFatalFailure())
			return;
		mDir = std::filesystem::path(CORTEX_TEST_TMP) / "demo_font_glyphs";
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
		if (device)
			device->getFileSystem()->changeWorkingDirectoryTo(mPrevious);
		GLESDrawFixture::TearDown();
	}

	//! The screen's green channel after drawing text alone on black, one byte a pixel.
	std::vector<unsigned char> Draw(Font* font, const wchar_t* text)
	{
		driver->beginScene(true, true, irr::video::SColor(255, 0, 0, 0));
		graphics->Start2DRender();
		font->DrawText(text, 400, 200, Font::FONT_ALIGN_LEFT);
		graphics->End2DRender();
		const int w = GLView::kSurfaceWidth, h = GLView::kSurfaceHeight;
		std::vector<unsigned char> pixels((size_t)w * h * 4), out((size_t)w * h);
		irr::video::GL.glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
		driver->endScene();
		for (size_t i = 0; i < out.size(); ++i)
			out[i] = std::max({pixels[i * 4], pixels[i * 4 + 1], pixels[i * 4 + 2]});
		return out;
	}

	std::filesystem::path mDir;
	irr::io::path mPrevious;
	int mKept = -1;
};

TEST_F(DemoFontGlyphs, EveryCharacterOfTheTextsHasItsOwnGlyph)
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

TEST_F(DemoFontGlyphs, LettersThatDifferStillDifferAtTheSizeTheyAreDrawn)
{
	// Each letter alone at the font's smallest scale, on black: a pair must differ in at
	// least two pixels by more than a third of full white, and each letter show a pixel
	// lit at least half way.
	FontManager fonts;
	auto check = [&](const Use& use, const wchar_t* a, const wchar_t* b) {
		Font* font = fonts.GetFont(use.type, 0, use.scale, 0xFFFFFFFF);
		ASSERT_NE(nullptr, font);
		const std::vector<unsigned char> pa = Draw(font, a), pb = Draw(font, b);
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
	for (const Use& use : kFigureUses)
		for (const auto& pair : kFigurePairs)
			check(use, pair[0], pair[1]);
}

TEST_F(DemoFontGlyphs, NoGlyphTouchesItsNeighboursInk)
{
	// The texels on a one-texel ring just outside each glyph's module are blank: bilinear
	// filtering reads half a texel past the edge.
	const char* const kFonts[] = {"font_arialnarrow_24", "font_t", "font_s", "font_s_d2", "font_no_bound", "font_num",
		"font01", "numeral", "font_white", "font_clock", "font_arialnarrow_18", "font_enter_name", "font_rank",
		"font_planetestyle_19", "jpfont"};
	for (const char* name : kFonts)
	{
		const std::filesystem::path spritePath = mDir / "data" / "2d" / (std::string(name) + ".bsprite");
		std::ifstream in(spritePath, std::ios::binary);
		const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
		ASSERT_GE(bytes.size(), 56u) << name;
		auto word = [&](size_t at) {
			return (int)(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | (unsigned)bytes[at + 3] << 24);
		};
		auto s16 = [&](size_t at) { return (int)(short)(bytes[at] | bytes[at + 1] << 8); };
		ASprite sprite;
		ASSERT_TRUE(sprite.LoadFromMemory(bytes.data(), bytes.size())) << name;
		const std::string image = std::string(name == std::string("font01") ? "font01_blue" : name) + ".png";
		Rgba8Picture picture;
		ASSERT_TRUE(ReadRgba((mDir / "data" / "2d" / image).string(), picture)) << image;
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
						lit = picture.Alpha(px, py) != 0;
				}
			touching += lit;
		}
		EXPECT_EQ(0, touching) << name << ": glyphs whose neighbours' ink reaches their edge";
	}
}
