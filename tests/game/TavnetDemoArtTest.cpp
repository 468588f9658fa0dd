// The online screens' demo pictures: every frame of the "menu" and "textbox" sprites that
// a screen draws holds a picture, and the picture of each touch key, drawn where its screen
// draws it, covers the key's rectangle (a field's or box's mark stays inside its item).
#include "DemoData.h"
#include "TavnetFixture.h"

#include "Game/TavnetUtil.h"
#include "System/CTavnetASprite.h"
#include "System/CTavnetResFile.h"
#include "Game/CTavnet.h"
#include "Gles/CTavnetGraphics.h"
#include "System/CTavnetFont.h"
#include "System/StringManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
	struct Box
	{
		int x, y, w, h;
	};

	class TavnetDemoArt : public testing::Test
	{
	protected:
		void SetUp() override
		{
			const std::string dir = demodata::Write("tavnet_demo_art").string() + "/";
			saved = g_tvnResourcePath;
			g_tvnResourcePath = dir;
			ASSERT_TRUE(pack.Open("tvn_res.pak"));
			ASSERT_TRUE(Load("menu", menu));
			ASSERT_TRUE(Load("textbox", textbox));
		}

		void TearDown() override { g_tvnResourcePath = saved; }

		bool Load(const std::string& name, tavnet::CTavnetASprite& sprite)
		{
			tavnet::CTavnetResFile::Entry* entry = pack.FindRecord((name + ".bsprite").c_str());
			if (!entry)
				return false;
			std::vector<unsigned char> bytes((size_t)pack.GetRecordSize(entry));
			return pack.ReadRecord(entry, bytes.data(), (unsigned)bytes.size())
				&& sprite.Load(bytes.data(), (int)bytes.size());
		}

		//! Where the frame's picture lies when drawn at (x, y); w = 0 when it holds none.
		static Box Bounds(const tavnet::CTavnetASprite& s, int frame, int x, int y)
		{
			int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
			for (int i = 0; i < s.GetFrameModuleCount(frame); ++i)
			{
				left = std::min(left, x + s.GetFrameModuleX(frame, i));
				top = std::min(top, y + s.GetFrameModuleY(frame, i));
				right = std::max(right, x + s.GetFrameModuleX(frame, i) + s.GetFrameModuleWidth(frame, i));
				bottom = std::max(bottom, y + s.GetFrameModuleY(frame, i) + s.GetFrameModuleHeight(frame, i));
			}
			return left == INT_MAX ? Box{0, 0, 0, 0} : Box{left, top, right - left, bottom - top};
		}

		//! Font `index` of the demo "tvn_font.pak" on glyphs, with its spacing.
		void LoadFont(int index, tavnet::CTavnetASprite& glyphs, tavnet::CTavnetFont& font)
		{
			tavnet::CTavnetResFile fontPack;
			ASSERT_TRUE(fontPack.Open("tvn_font.pak"));
			tavnet::CTavnetResFile::Entry* entry = fontPack.FindRecord(("font" + std::to_string(index + 1) + ".bsprite").c_str());
			ASSERT_NE(nullptr, entry) << index;
			std::vector<unsigned char> bytes((size_t)fontPack.GetRecordSize(entry));
			ASSERT_TRUE(fontPack.ReadRecord(entry, bytes.data(), (unsigned)bytes.size()));
			ASSERT_TRUE(glyphs.Load(bytes.data(), (int)bytes.size()));
			font.SetSprite(&glyphs);
			font.SetCharSpacing(CTavnet::szFontCharSpace[index]);
		}

		//! The demo strings of every language, read from "tvn_str.pak": outside a running
		//! client no pack is open to the string manager, so its tables are set out as the
		//! loose files it falls back on.
		void LoadStrings(tavnet::StringManager& strings)
		{
			tavnet::CTavnetResFile texts;
			ASSERT_TRUE(texts.Open("tvn_str.pak"));
			const std::string loose = g_tvnResourcePath + "loose/";
			std::filesystem::create_directories(loose + "data/tavnet");
			for (const char* stem : {"EN", "DE", "FR", "IT", "SP"})
				for (const char* part : {".off", ".bin"})
				{
					const std::vector<unsigned char> bytes = PackRecord(texts, std::string(stem) + part);
					ASSERT_FALSE(bytes.empty()) << stem << part;
					std::ofstream out(loose + "data/tavnet/" + stem + part, std::ios::binary);
					out.write((const char*)bytes.data(), (std::streamsize)bytes.size());
					ASSERT_TRUE(out.good()) << stem << part;
				}
			const std::string packs = g_tvnResourcePath;
			g_tvnResourcePath = loose;
			const int loaded = strings.load();
			g_tvnResourcePath = packs;
			ASSERT_EQ(0, loaded);
			for (int language = 0; language < tavnet::StringManager::kLanguages; ++language)
				ASSERT_STRNE("?", strings.getString(1, language)) << tavnet::StringManager::kStems[language];
		}

		//! LoadFont, and the demo strings of every language.
		void LoadTexts(int index, tavnet::CTavnetASprite& glyphs, tavnet::CTavnetFont& font, tavnet::StringManager& strings)
		{
			ASSERT_NO_FATAL_FAILURE(LoadFont(index, glyphs, font));
			ASSERT_NO_FATAL_FAILURE(LoadStrings(strings));
		}

		std::string saved;
		tavnet::CTavnetResFile pack;
		tavnet::CTavnetASprite menu, textbox;
	};

	std::string Show(const Box& b)
	{
		return "(" + std::to_string(b.x) + ", " + std::to_string(b.y) + ", " + std::to_string(b.w) + ", " + std::to_string(b.h) + ")";
	}
}

TEST_F(TavnetDemoArt, EveryFrameTheScreensDrawHoldsAPicture)
{
	// Sprite 1 ("menu"): the frames the screens paint, with each per-language frame for the
	// five language offsets.
	std::vector<int> menuFrames = {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 12, 13, 14, 15, 16, 17, 60, 61, 62, 63, 65, 66, 67, 68, 69, 71,
		72, 73, 74, 76, 78, 98, 99, 113, 120, 124, 125, 127, 128, 129, 130, 131, 132, 133, 134, 136, 149, 150, 151, 152, 153,
		161, 162, 163, 165, 166, 167, 168, 174, 175, 176, 178, 179, 180, 181, 182, 183, 184, 185, 186, 192, 194, 195, 196, 197,
		198, 199, 202, 204, 207, 208, 209, 210, 211, 212, 213, 214, 215, 216, 217, 218, 221, 222, 223, 230, 231, 232, 235, 236,
		237, 238, 239, 250, 253, 254, 255, 256, 257, 258, 259, 265};
	for (int k = 0; k <= 4; ++k)
		for (int first : {18, 24, 42, 48, 54, 79, 85, 91, 101, 107, 114, 224, 260})
			menuFrames.push_back(first + k);
	for (int k = 0; k <= 4; ++k)
	{
		menuFrames.push_back(240 + 2 * k);
		menuFrames.push_back(241 + 2 * k);
	}
	for (int f = 137; f <= 148; ++f)
		menuFrames.push_back(f);
	for (int f = 187; f <= 190; ++f)
		menuFrames.push_back(f);
	for (int f : menuFrames)
		EXPECT_GT(menu.GetFrameModuleCount(f), 0) << "menu frame " << f;
	EXPECT_EQ(menu.GetAnimCount(), 2) << "the grids' nudging arrows";

	// Sprite 3 ("textbox"): rows, waiting animations, dialogs, and the chat's pictures.
	std::vector<int> boxFrames = {1, 2, 12, 13, 14, 23, 40, 41, 50, 52, 60, 61, 63, 73, 74, 75, 76};
	for (int f = 3; f <= 10; ++f)
		boxFrames.push_back(f);
	for (int f = 15; f <= 22; ++f)
		boxFrames.push_back(f);
	for (int c = 0; c < 8; ++c)
		for (int first : {24, 32, 42, 64})
			boxFrames.push_back(first + c);
	for (int rooms = 1; rooms <= 7; ++rooms)
		boxFrames.push_back(60 - rooms);
	for (int f : boxFrames)
		EXPECT_GT(textbox.GetFrameModuleCount(f), 0) << "textbox frame " << f;
}

TEST_F(TavnetDemoArt, EachKeysPictureCoversItsRectangleWhereItsScreenDrawsIt)
{
	struct Case
	{
		const char* what;
		int sprite;  // 1 "menu", 3 "textbox"
		int frame, x, y;
		Box key;
		bool inside;  // the picture lies inside the rectangle instead of covering it
	};
	const Case cases[] = {
		// The log-in form and its registration, conditions and confirmation.
		{"log in", 1, 14, 0, 10, {107, 213, 267, 36}, false},
		{"log in held", 1, 180, 0, 10, {107, 213, 267, 36}, false},
		{"sign up", 1, 12, 0, 0, {107, 256, 127, 36}, false},
		{"sign up held", 1, 181, 0, 0, {107, 256, 127, 36}, false},
		{"forgotten password", 1, 13, 0, 0, {246, 256, 127, 36}, false},
		{"forgotten password held", 1, 179, 0, 0, {246, 256, 127, 36}, false},
		{"register", 1, 134, 0, 0, {107, 248, 247, 36}, false},
		{"register held", 1, 178, 0, 0, {107, 248, 247, 36}, false},
		{"accept", 1, 240, 176, 262, {176, 262, 127, 36}, false},
		{"accept greyed", 1, 241, 176, 262, {176, 262, 127, 36}, false},
		{"accept held", 1, 239, 167, 253, {176, 262, 127, 36}, false},
		{"no", 1, 60, 0, 9, {136, 190, 79, 32}, false},
		{"no held", 1, 161, 0, 9, {136, 190, 79, 32}, false},
		{"yes", 1, 61, 0, 9, {263, 190, 79, 32}, false},
		{"yes held", 1, 162, 0, 9, {263, 190, 79, 32}, false},
		{"name and password fields", 1, 8, 0, -15, {107, 79, 266, 99}, true},
		{"name field held", 1, 184, 0, -15, {107, 79, 266, 50}, true},
		{"password field held", 1, 185, 0, -15, {107, 128, 266, 50}, true},
		{"remember box", 1, 131, 107, 182, {107, 182, 160, 26}, true},
		{"remember tick", 1, 132, 107, 182, {107, 182, 160, 26}, true},
		{"registration name held", 1, 187, 0, 0, {56, 97, 172, 45}, true},
		{"registration e-mail held", 1, 188, 0, 0, {251, 97, 172, 45}, true},
		{"registration password held", 1, 189, 0, 0, {56, 152, 172, 45}, true},
		{"registration confirmation held", 1, 190, 0, 0, {251, 152, 172, 45}, true},
		{"consent box", 1, 128, 0, 0, {56, 205, 250, 40}, true},
		{"consent tick", 1, 129, 0, 0, {56, 205, 250, 40}, true},
		{"consent box greyed", 1, 230, 56, 220, {56, 205, 250, 40}, true},
		// The online menu.
		{"trophies", 1, 79, 0, 0, {196, 221, 50, 48}, false},
		{"trophies held", 1, 174, 0, 0, {196, 221, 50, 48}, false},
		{"profile", 1, 85, 0, 0, {287, 221, 50, 48}, false},
		{"profile held", 1, 175, 0, 0, {287, 221, 50, 48}, false},
		{"chat", 1, 91, 0, 0, {377, 221, 50, 48}, false},
		{"chat held", 1, 176, 0, 0, {377, 221, 50, 48}, false},
		{"log out", 1, 196, 0, 0, {362, 20, 67, 26}, false},
		{"log out held", 1, 197, 0, 0, {362, 20, 67, 26}, false},
		{"friends", 1, 204, 0, -10, {286, 45, 134, 39}, false},
		{"friends held", 1, 207, 0, -10, {286, 45, 134, 39}, false},
		{"messages", 1, 199, 0, -10, {286, 84, 134, 39}, false},
		{"messages held", 1, 202, 0, -10, {286, 84, 134, 39}, false},
		{"messages blinking", 1, 218, 0, -7, {286, 84, 134, 39}, false},
		// The profile.
		{"change", 1, 208, 150, 113, {150, 113, 79, 26}, false},
		{"change held", 1, 209, 141, 104, {150, 113, 79, 26}, false},
		{"password confirmation field, above the OK key", 1, 130, 105, 210, {105, 210, 266, 45}, true},
		{"forgotten password's field", 1, 130, 107, 111, {107, 111, 266, 50}, true},
		{"password OK", 1, 14, -2, 52, {105, 255, 266, 35}, false},
		{"password OK held", 1, 180, -2, 52, {105, 255, 266, 35}, false},
		// The friends screen.
		{"add a friend", 1, 17, 0, 2, {390, 20, 42, 37}, false},
		{"add a friend held", 1, 152, 0, 2, {390, 20, 42, 37}, false},
		{"delete friend", 1, 71, 0, 0, {379, 38, 36, 36}, false},
		{"delete friend held", 1, 168, 0, 0, {379, 38, 36, 36}, false},
		{"invite", 1, 65, 0, 0, {256, 135, 157, 56}, false},
		{"write to", 1, 66, 0, 0, {68, 212, 157, 56}, false},
		{"compare", 1, 67, 0, 0, {256, 212, 157, 56}, false},
		{"compare held", 1, 167, 0, 0, {256, 212, 157, 56}, false},
		// The message screen.
		{"write", 1, 18, 0, 0, {114, 250, 50, 48}, false},
		{"write held", 1, 154, 0, 0, {114, 250, 50, 48}, false},
		{"delete", 1, 24, 0, 0, {233, 250, 50, 48}, false},
		{"delete in the sent box", 1, 24, -119, 0, {114, 250, 50, 48}, false},
		{"sent box", 1, 224, 0, 0, {349, 250, 50, 48}, false},
		{"sent box held", 1, 157, 0, 0, {349, 250, 50, 48}, false},
		{"refresh", 1, 198, 0, 2, {380, 22, 60, 35}, false},
		{"refresh held", 1, 153, 0, 2, {380, 22, 60, 35}, false},
		{"reply", 1, 42, 0, 0, {114, 232, 50, 48}, false},
		{"delete the message", 1, 48, 0, 0, {215, 232, 50, 48}, false},
		{"add the sender", 1, 54, 0, 0, {315, 232, 50, 48}, false},
		{"add the sender held", 1, 160, 0, 0, {315, 232, 50, 48}, false},
		{"pick a friend held", 1, 151, 0, 0, {355, 65, 40, 30}, false},
		// The chat and the text entry.
		{"invite a friend", 1, 235, 5, 150, {5, 150, 69, 28}, false},
		{"leave the room", 1, 237, 5, 197, {5, 197, 69, 28}, false},
		{"leave the screen", 1, 236, 5, 242, {5, 242, 69, 28}, false},
		{"side key held", 1, 238, 5, 242, {5, 242, 69, 28}, false},
		{"colours' OK", 1, 62, 0, 0, {202, 198, 79, 32}, false},
		{"colours' OK held", 1, 163, 0, 0, {202, 198, 79, 32}, false},
		{"send", 3, 41, 405, 285, {405, 285, 72, 32}, false},
		{"send held", 3, 61, 397, 277, {405, 285, 72, 32}, false},
		{"colour", 3, 63, 5, 285, {5, 285, 39, 28}, false},
		{"colour held", 3, 60, -3, 277, {5, 285, 39, 28}, false},
		{"entry's back", 3, 41, 20, 127, {20, 127, 72, 32}, false},
		{"entry's back held", 3, 61, 12, 119, {20, 127, 72, 32}, false},
		{"message form's back", 3, 40, 1, 127, {1, 127, 44, 32}, false},
	};
	for (const Case& c : cases)
	{
		const Box b = Bounds(c.sprite == 1 ? menu : textbox, c.frame, c.x, c.y);
		ASSERT_GT(b.w, 0) << c.what;
		const bool inside = b.x >= c.key.x && b.y >= c.key.y && b.x + b.w <= c.key.x + c.key.w && b.y + b.h <= c.key.y + c.key.h;
		const bool covers = b.x <= c.key.x && b.y <= c.key.y && b.x + b.w >= c.key.x + c.key.w && b.y + b.h >= c.key.y + c.key.h;
		EXPECT_TRUE(c.inside ? inside : covers) << c.what << ": the picture lies at " << Show(b) << ", the key at " << Show(c.key);
		// No key's picture is more than a held mark's rim larger than its key.
		if (!c.inside)
			EXPECT_LE(b.w * b.h, (c.key.w + 18) * (c.key.h + 18)) << c.what << ": " << Show(b);
	}
}

namespace
{
	//! The regions a sprite paints: where each lands.
	class RegionRecorder : public tavnet::CTavnetGraphics
	{
	public:
		void DrawRegion(tavnet::CTavnetImage*, int, int, int w, int h, int, int x, int y, int) override
		{
			drawn.push_back({x, y, w, h});
		}
		std::vector<Box> drawn;
	};
}

TEST_F(TavnetDemoArt, TheGridsNudgingArrowsPaintTheirArrowsBesideTheGrid)
{
	// Animation 0 the left arrow, 1 the right one: each of their frames paints one arrow
	// (as wide as the held one) by the grid panel's left or right end, nothing else.
	const Box heldLeft = Bounds(menu, 253, 0, 0), heldRight = Bounds(menu, 254, 0, 0);
	ASSERT_GT(heldLeft.w, 0);
	for (int anim = 0; anim < 2; ++anim)
	{
		ASSERT_EQ(6, menu.GetAnimFrameCount(anim)) << anim;
		for (int i = 0; i < 6; ++i)
		{
			RegionRecorder g;
			menu.PaintAFrame(&g, anim, i, 0, 0, 0, 0, 0);
			ASSERT_EQ(1u, g.drawn.size()) << "animation " << anim << " frame " << i;
			const Box& held = anim == 0 ? heldLeft : heldRight;
			EXPECT_EQ(held.w, g.drawn[0].w) << anim << " " << i;
			EXPECT_EQ(held.y, g.drawn[0].y) << anim << " " << i;
			EXPECT_LE(std::abs(g.drawn[0].x - held.x), 3) << "animation " << anim << " frame " << i << " at " << Show(g.drawn[0]);
		}
	}
}

TEST_F(TavnetDemoArt, EveryKeysWordsFitTheirKeyInEveryLanguage)
{
	// The keys that write their title over their picture, with the title's font: no word
	// wider than the key, and the wrapped lines no taller than it.
	struct Key
	{
		const char* what;
		std::vector<int> titles;
		int font;
		int w, h;
	};
	const Key keys[] = {
		{"soft key", {0, 1, 3, 41}, 2, 72, 32},
		{"log in", {6}, 7, 267, 36},
		{"sign up, forgotten password", {15, 7}, 9, 127, 36},
		{"registration's sign up", {15}, 0, 247, 36},
		{"yes, no; accept, refuse", {161, 162, 150, 151}, 2, 79, 32},
		{"profile's change", {50}, 2, 79, 26},
		{"friend's invite, write, compare", {33, 34, 35}, 0, 157, 56},
	};
	tavnet::CTavnetResFile fontPack;
	ASSERT_TRUE(fontPack.Open("tvn_font.pak"));
	tavnet::StringManager strings;
	ASSERT_NO_FATAL_FAILURE(LoadStrings(strings));
	for (const Key& key : keys)
	{
		tavnet::CTavnetResFile::Entry* entry = fontPack.FindRecord(("font" + std::to_string(key.font + 1) + ".bsprite").c_str());
		ASSERT_NE(nullptr, entry) << key.font;
		std::vector<unsigned char> bytes((size_t)fontPack.GetRecordSize(entry));
		ASSERT_TRUE(fontPack.ReadRecord(entry, bytes.data(), (unsigned)bytes.size()));
		auto sprite = std::make_unique<tavnet::CTavnetASprite>();
		ASSERT_TRUE(sprite->Load(bytes.data(), (int)bytes.size()));
		tavnet::CTavnetFont font;
		font.SetSprite(sprite.get());
		font.SetCharSpacing(CTavnet::szFontCharSpace[key.font]);
		for (int language = 0; language < tavnet::StringManager::kLanguages; ++language)
			for (int id : key.titles)
			{
				const std::string text = strings.getString(id, language);
				const std::string where = std::string(key.what) + " " + tavnet::StringManager::kStems[language] + " \"" + text + "\"";
				size_t start = 0;
				while (start < text.size())
				{
					const size_t end = std::min(text.find(' ', start), text.size());
					const std::string word = text.substr(start, end - start);
					font.UpdateStringSizeEN(word.c_str());
					EXPECT_LE(font.GetStringWidth(), key.w) << where << ": " << word;
					start = end + 1;
				}
				EXPECT_LE(font.InitPage(text.c_str(), key.w) * font.GetLineHeight(), key.h) << where;
			}
	}
}

TEST_F(TavnetDemoArt, TheMenusLogOutKeySaysLogOutInEveryLanguageOnOneLine)
{
	// The online menu's log-out key (67 by 26 at (362, 20)) writes text 2 with font 2 on
	// one line: in every language the words of logging out, not of being online (text 30,
	// a friend's state), as wide as the key leaves room for.
	const struct
	{
		const char* stem;
		const char* words;
	} expected[] = {{"EN", "Log out"}, {"DE", "Abmelden"}, {"FR", "Quitter"}, {"IT", "Esci"}, {"SP", "Salir"}};
	tavnet::CTavnetASprite glyphs;
	tavnet::CTavnetFont font;
	tavnet::StringManager strings;
	ASSERT_NO_FATAL_FAILURE(LoadTexts(2, glyphs, font, strings));
	for (int language = 0; language < tavnet::StringManager::kLanguages; ++language)
	{
		const std::string stem = tavnet::StringManager::kStems[language];
		const std::string text = strings.getString(2, language);
		for (const auto& e : expected)
			if (stem == e.stem)
				EXPECT_EQ(text, e.words) << stem;
		EXPECT_NE(text, strings.getString(30, language)) << stem;
		font.UpdateStringSizeEN(text.c_str());
		EXPECT_LE(font.GetStringWidth(), 67 - 4) << stem << " \"" << text << "\"";
	}
}

TEST_F(TavnetDemoArt, TheNarrowColumnsWordsStayWholeInEveryLanguage)
{
	// A friend's state (strings 30, 31, 185; font 5) wraps in 78 pixels beside its light; a
	// message's date and time ("2009-05-01 23:30:00", fonts 5 and 13) in 65, on two lines.
	tavnet::CTavnetASprite glyphs;
	tavnet::CTavnetFont font;
	tavnet::StringManager strings;
	ASSERT_NO_FATAL_FAILURE(LoadTexts(5, glyphs, font, strings));
	const auto widest = [&](const std::string& text) {
		int widest = 0;
		for (size_t start = 0; start < text.size();)
		{
			const size_t end = std::min(text.find(' ', start), text.size());
			font.UpdateStringSizeEN(text.substr(start, end - start).c_str());
			widest = std::max(widest, font.GetStringWidth());
			start = end + 1;
		}
		return widest;
	};
	for (int language = 0; language < tavnet::StringManager::kLanguages; ++language)
		for (int id : {30, 31, 185})
		{
			const std::string text = strings.getString(id, language);
			EXPECT_LE(widest(text), 78) << tavnet::StringManager::kStems[language] << " " << text;
		}
	for (int index : {5, 13})
	{
		tavnet::CTavnetASprite dateGlyphs;
		ASSERT_NO_FATAL_FAILURE(LoadFont(index, dateGlyphs, font));
		EXPECT_LE(widest("2009-05-28 23:30:00"), 65) << index;
		EXPECT_EQ(2, font.InitPage("2009-05-28 23:30:00", 65)) << index;
	}
}

TEST_F(TavnetDemoArt, TheCompareViewsColumnTitlesStandClearOfTheirNeighbours)
{
	// The points and trophies titles in font 3 (strings 154, 155): in the compare view left
	// at x 62 and 125 (the friend's at 273 and 334) with their bottoms at y 128, above the
	// list's rim, each before the next title, the games' pictures (x 220) or the rim (427);
	// in the detail left at x 130, before the figures centred on x 290.
	tavnet::CTavnetASprite glyphs;
	tavnet::CTavnetFont font;
	tavnet::StringManager strings;
	ASSERT_NO_FATAL_FAILURE(LoadTexts(3, glyphs, font, strings));
	const Box rim = Bounds(menu, 216, 0, 0);
	ASSERT_GT(rim.w, 0);
	EXPECT_GE(rim.y, 128) << Show(rim);
	const auto width = [&](const std::string& text) {
		font.UpdateStringSizeEN(text.c_str());
		return font.GetStringWidth();
	};
	const int figures = width("99/99");
	for (int language = 0; language < tavnet::StringManager::kLanguages; ++language)
	{
		const std::string points = strings.getString(154, language), trophies = strings.getString(155, language);
		const std::string where = std::string(tavnet::StringManager::kStems[language]) + " " + points + " / " + trophies;
		EXPECT_LT(62 + width(points), 125) << where;
		EXPECT_LE(125 + width(trophies), 220) << where;
		EXPECT_LT(273 + width(points), 334) << where;
		EXPECT_LE(334 + width(trophies), rim.x + rim.w) << where;
		EXPECT_LT(130 + std::max(width(points), width(trophies)), 290 - figures / 2) << where;
	}
}

TEST_F(TavnetDemoArt, TheChatsAddFriendMarkLeavesTheTalkersNameFree)
{
	// A stranger's message: the name plate at (400, y), the talker's name in font 3 centred
	// on (439, y + 13), the add-friend mark (textbox 76) at (398, y - 10).
	tavnet::CTavnetASprite glyphs;
	tavnet::CTavnetFont font;
	ASSERT_NO_FATAL_FAILURE(LoadFont(3, glyphs, font));
	const int y = 100;
	const int nameTop = y + 13 - font.GetLineHeight() / 2;
	const Box mark = Bounds(textbox, 76, 398, y - 10);
	ASSERT_GT(mark.w, 0);
	EXPECT_LE(mark.y + mark.h, nameTop) << Show(mark);
	EXPECT_GE(mark.y + mark.h, y) << "the mark reaches the plate " << Show(mark);
}

TEST_F(TavnetDemoArt, RunningTextGrowsAsFarAsItsRoomAllows)
{
	// The running-text face (font 6) in the message box's band: a short question at the
	// largest size, the longest notes smaller but still within the band, one that fits
	// nowhere at the face's own size.
	tavnet::CTavnetASprite glyphs;
	tavnet::CTavnetFont font;
	tavnet::StringManager strings;
	ASSERT_NO_FATAL_FAILURE(LoadTexts(6, glyphs, font, strings));
	const int width = 288 - 32, height = 2 * (190 - 8 - 151);
	EXPECT_FLOAT_EQ(1.5f, font.FitPage("Leave the chat?", width, height, 1.5f));
	for (int language = 0; language < tavnet::StringManager::kLanguages; ++language)
		for (int id : {194, 195, 8})
		{
			const std::string text = strings.getString(id, language);
			const float scale = font.FitPage(text.c_str(), width, height, 1.5f);
			EXPECT_GE(scale, 1.0f) << id;
			if (scale > 1.0f)
				EXPECT_LE(font.GetLineCount() * font.GetLineHeight() * scale, height) << id << " " << text;
			for (int i = 0; i + 1 < font.GetLineCount(); ++i)
				EXPECT_LT(font.GetLineEnd(i), font.GetLineEnd(i + 1)) << id;
		}
	const std::string endless(400, 'W');
	EXPECT_FLOAT_EQ(1.0f, font.FitPage(endless.c_str(), width, height, 1.5f));
}

TEST_F(TavnetDemoArt, RunningTextGrowsOnlyWhileItsWordsStayWhole)
{
	// A box as wide as one word at 1.5, tall enough for it broken over two lines at twice
	// the size: it grows to 1.5 and no further, on one line.
	tavnet::CTavnetASprite glyphs;
	tavnet::CTavnetFont font;
	ASSERT_NO_FATAL_FAILURE(LoadFont(6, glyphs, font));
	font.UpdateStringSizeEN("OFFLINE");
	const int word = font.GetStringWidth();
	ASSERT_GT(word, 0);
	const int width = word * 3 / 2 + 1, height = 4 * font.GetLineHeight();
	EXPECT_FLOAT_EQ(1.5f, font.FitPage("OFFLINE", width, height, 2.0f));
	EXPECT_EQ(1, font.GetLineCount());
	// Two words part between them.
	EXPECT_FLOAT_EQ(1.5f, font.FitPage("OFFLINE OFFLINE", width, height, 2.0f));
	EXPECT_EQ(2, font.GetLineCount());
}

TEST_F(TavnetDemoArt, TheRegistrationFormsLabelsAndNotesFitTheirPlacesInEveryLanguage)
{
	// The four fields' labels (strings 10 to 13, font 3) stand inside fields 172 wide, 5 in
	// from the rims, the emblem (drawn at 0, 0) left of the fields at x 56; the notes in
	// font 13, wrapped between words, at the face's own size or larger: the e-mail consent
	// (string 14) in its box's row, from x 86 to the fields' right edge at 423 and 40 high, and the
	// conditions' accepting line (201) from x 83 to its box's item's end at 418, 28 high.
	// The text entry draws the emblem 90 right and 20 up at 0.8 about (480, 0), its title
	// (font 4) from (95, 60): the emblem stands below the title's line.
	const Box emblem = Bounds(menu, 63, 0, 0);
	ASSERT_GT(emblem.w, 0);
	EXPECT_LE(emblem.x + emblem.w, 56) << Show(emblem);
	tavnet::CTavnetASprite titleGlyphs;
	tavnet::CTavnetFont title;
	ASSERT_NO_FATAL_FAILURE(LoadFont(4, titleGlyphs, title));
	EXPECT_GE((emblem.y - 20) * 0.8, 60 + title.GetLineHeight()) << Show(emblem);
	tavnet::CTavnetASprite labelGlyphs, noteGlyphs;
	tavnet::CTavnetFont labels, note;
	tavnet::StringManager strings;
	ASSERT_NO_FATAL_FAILURE(LoadTexts(3, labelGlyphs, labels, strings));
	ASSERT_NO_FATAL_FAILURE(LoadFont(13, noteGlyphs, note));
	const struct
	{
		int id, width, height;
	} notes[] = {{14, 423 - 86, 40}, {201, 418 - 83, 28}};
	for (int language = 0; language < tavnet::StringManager::kLanguages; ++language)
	{
		const std::string stem = tavnet::StringManager::kStems[language];
		for (int id = 10; id <= 13; ++id)
		{
			const std::string label = strings.getString(id, language);
			EXPECT_NE(0u, label.rfind("Text ", 0)) << stem << " " << id << " is the filler";
			labels.UpdateStringSizeEN(label.c_str());
			EXPECT_LE(labels.GetStringWidth(), 172 - 2 * 5) << stem << " " << label;
		}
		for (const auto& n : notes)
		{
			const std::string text = strings.getString(n.id, language);
			const float scale = note.FitPage(text.c_str(), n.width, n.height, 2.0f);
			EXPECT_GE(scale, 1.0f) << stem;
			EXPECT_LE(note.GetLineCount() * note.GetLineHeight() * scale, n.height) << stem << " " << text;
			for (int i = 0; i + 1 < note.GetLineCount(); ++i)
				EXPECT_TRUE(text[(size_t)note.GetLineEnd(i)] == ' ') << stem << " line " << i << ": " << text;
		}
	}
}

TEST_F(TavnetDemoArt, ThePasswordRowsAreNamedAlikeInEveryLanguage)
{
	// The password's label on the log-in form (string 5), the sign-up form (12) and the
	// profile (44) names one thing: the same words on all three.
	tavnet::StringManager strings;
	ASSERT_NO_FATAL_FAILURE(LoadStrings(strings));
	for (int language = 0; language < tavnet::StringManager::kLanguages; ++language)
	{
		const std::string stem = tavnet::StringManager::kStems[language];
		const std::string login = strings.getString(5, language);
		EXPECT_EQ(strings.getString(12, language), login) << stem;
		EXPECT_EQ(strings.getString(44, language), login) << stem;
	}
}

TEST_F(TavnetDemoArt, TheProfilesLabelsEndBeforeTheirValuesInEveryLanguage)
{
	// The profile's name, password and e-mail labels (strings 43, 44, 42; font 3) stand at
	// x 60, their values at x 150. The texts are read from their pack as they stand.
	tavnet::CTavnetASprite glyphs;
	tavnet::CTavnetFont font;
	ASSERT_NO_FATAL_FAILURE(LoadFont(3, glyphs, font));
	tavnet::CTavnetResFile texts;
	ASSERT_TRUE(texts.Open("tvn_str.pak"));
	auto record = [&](const std::string& name) {
		std::vector<unsigned char> bytes = PackRecord(texts, name);
		bytes.push_back(0);
		return bytes;
	};
	for (const char* stem : {"EN", "DE", "FR", "IT", "SP"})
	{
		const std::vector<unsigned char> offsets = record(std::string(stem) + ".off");
		const std::vector<unsigned char> bin = record(std::string(stem) + ".bin");
		for (int id : {43, 44, 42})
		{
			// Text id starts at offset entry id - 1, after the entries' count.
			const size_t at = 2 + 2 * (size_t)(id - 1);
			ASSERT_LT(at + 1, offsets.size()) << stem;
			const size_t offset = offsets[at] | (size_t)offsets[at + 1] << 8;
			ASSERT_LT(offset, bin.size()) << stem;
			const std::string label = (const char*)bin.data() + offset;
			ASSERT_GT(label.size(), 1u) << stem << " " << id;
			font.UpdateStringSizeEN(label.c_str());
			EXPECT_LT(60 + font.GetStringWidth(), 150) << stem << " " << label;
		}
	}
}
