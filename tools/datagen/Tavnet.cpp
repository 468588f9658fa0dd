// The online client's demo data in "tavnet/": its configuration, naming the stand-in
// server at its default port; the fonts ("tvn_font.pak"); the five sprites of its screens
// ("tvn_res.pak"); and its texts in five languages ("tvn_str.pak").
#include "Common.h"

#include "Game/CTavnet.h"
#include "Game/TavnetState/TavnetState.h"
#include "System/StringManager.h"
#include "System/TavnetWriters.h"

#include "StandinServer.h"

#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
	using tavnet::Bytes;
	using tavnet::GtxWriter;
	using tavnet::TavnetPackWriter;
	using tavnet::TavnetSpriteWriter;

	// ------------------------------------------------------------ drawing helpers

	void Frame(GtxWriter& img, int x, int y, int w, int h, std::uint32_t fill, std::uint32_t border)
	{
		img.FillRect(x, y, w, h, border);
		img.FillRect(x + 2, y + 2, w - 4, h - 4, fill);
	}

	void Disc(GtxWriter& img, int cx, int cy, int r, std::uint32_t colour)
	{
		for (int y = -r; y <= r; ++y)
			for (int x = -r; x <= r; ++x)
				if (x * x + y * y <= r * r)
					img.SetPixel(cx + x, cy + y, colour);
	}

	void Char(GtxWriter& img, int x, int y, int scale, char c, std::uint32_t colour)
	{
		const std::uint8_t* rows = GlyphRows((wchar_t)(unsigned char)c);
		if (!rows)
			return;
		for (int r = 0; r < 7; ++r)
			for (int b = 0; b < 5; ++b)
				if (rows[r] & (16 >> b))
					img.FillRect(x + b * scale, y + r * scale, scale, scale, colour);
	}

	void Text(GtxWriter& img, int x, int y, int scale, const std::string& s, std::uint32_t colour)
	{
		for (size_t i = 0; i < s.size(); ++i)
			Char(img, x + (int)i * 6 * scale, y, scale, s[i], colour);
	}

	bool Pack(TavnetPackWriter& pack, const std::string& name, const Bytes& bytes, std::string& error)
	{
		if (!pack.Add(name, bytes))
		{
			error = "two names of one pack share a hash: " + name;
			return false;
		}
		return true;
	}

	//! A palette image when the picture has few enough colours, else RGBA.
	Bytes Image(const GtxWriter& img)
	{
		Bytes out;
		return img.BuildPalette(8, out) ? out : img.BuildRgba();
	}

	// ------------------------------------------------------------ fonts

	//! The character glyph g shows, and whether it carries a mark above (accents).
	char GlyphBase(int g, bool& mark)
	{
		mark = false;
		if (g >= 0 && g <= 94)
			return (char)(g + 32);
		// The accented letters, and the signs, of the client's table from glyph 161 on.
		static const char kBase[] = "AAAAAEEEEIIIIOOOOOUUUUNaaaaaeeeeiiiiooooouuuunS?" "?Cc!EL" "YT*o";
		if (g >= 161 && g <= 218)
		{
			const int i = g - 161;
			if (i >= (int)sizeof(kBase) - 1)
				return 0;
			mark = g <= 206 || g == 210 || g == 211;
			return kBase[i];
		}
		return 0;
	}

	bool HasGlyph(int g)
	{
		return (g >= 0 && g <= 95) || (g >= 160 && g <= 218 && g != 208);
	}

	//! One glyph set in the atlas: cells of the scale, white or gold.
	struct GlyphSet
	{
		int scale;
		int top;
		std::uint32_t colour;
	};

	int CellWidth(int scale)
	{
		// The one-unit set keeps a column for its shadow only, so it fits below the others.
		return scale == 1 ? 8 : 6 * scale + 6;
	}

	int CellHeight(int scale)
	{
		return 10 * scale;
	}

	//! Where glyph g of a set lies.
	void CellOf(const GlyphSet& set, int g, int& x, int& y)
	{
		int n = 0;
		for (int i = 0; i < g; ++i)
			n += HasGlyph(i);
		const int perRow = 504 / CellWidth(set.scale);
		x = (n % perRow) * CellWidth(set.scale);
		y = set.top + (n / perRow) * CellHeight(set.scale);
	}

	void DrawSet(GtxWriter& img, const GlyphSet& set)
	{
		const int s = set.scale;
		for (int g = 0; g <= 218; ++g)
		{
			if (!HasGlyph(g))
				continue;
			int x = 0, y = 0;
			CellOf(set, g, x, y);
			if (g == 160 || g == 95)
			{
				// The unknown character: an open box.
				img.FillRect(x, y + 2 * s, 5 * s, 7 * s, set.colour);
				img.FillRect(x + s, y + 3 * s, 3 * s, 5 * s, 0);
				continue;
			}
			bool mark = false;
			const char c = GlyphBase(g, mark);
			// A dark outline to the right and below keeps letters readable on light panels.
			Char(img, x + 1, y + 2 * s + 1, s, c, 0xFF202020);
			Char(img, x, y + 2 * s, s, c, set.colour);
			if (mark)
				img.FillRect(x + s, y, 3 * s, s, set.colour);
		}
	}

	Bytes FontSprite(const GlyphSet& set, int spacing)
	{
		TavnetSpriteWriter w;
		const int s = set.scale;
		for (int g = 0; g <= 218; ++g)
		{
			if (!HasGlyph(g))
			{
				w.AddGlyph(0, 0, 0, 0);
				continue;
			}
			int x = 0, y = 0;
			CellOf(set, g, x, y);
			// Every font advances 6 scale units a character whatever its spacing.
			w.AddGlyph(x, y, 6 * s - spacing, 9 * s);
		}
		// Frame 13 holds the '-' that dashed numbers draw; frames 1-12 the same.
		int dx = 0, dy = 0;
		CellOf(set, '-' - 32, dx, dy);
		const int dash = w.AddModule(dx, dy, 6 * s - spacing, 9 * s);
		for (int f = 1; f <= 13; ++f)
			w.AddFrame({{dash, 0, 0, 0}});
		return w.Build();
	}

	bool WriteFonts(const fs::path& dir, int& files, std::string& error)
	{
		const GlyphSet large = {3, 0, 0xFFFFFFFF};
		const GlyphSet small = {2, 240, 0xFFFFFFFF};
		const GlyphSet gold = {2, 360, 0xFFFFD040};
		const GlyphSet tiny = {1, 480, 0xFFFFFFFF};
		GtxWriter atlas(512, 512);
		for (const GlyphSet& set : {large, small, gold, tiny})
			DrawSet(atlas, set);
		// Fonts 1-14: titles large, numbers gold, the rest small; fonts 6 and 14, which set
		// states, dates and notes in narrow columns (a friend's "Offline", a message's date
		// and time on two lines), tiny.
		const GlyphSet* const kSets[CTavnet::kFonts] = {&large, &large, &small, &small, &small, &tiny, &small, &large,
			&small, &small, &gold, &small, &small, &tiny};
		TavnetPackWriter pack;
		for (int i = 0; i < CTavnet::kFonts; ++i)
			if (!Pack(pack, "font" + std::to_string(i + 1) + ".bsprite", FontSprite(*kSets[i], CTavnet::szFontCharSpace[i]), error))
				return false;
		if (!Pack(pack, "font.gtx", Image(atlas), error))
			return false;
		++files;
		return tavnet::WriteBytesFile((dir / "tvn_font.pak").string(), pack.Build(), error);
	}

	// ------------------------------------------------------------ sprites

	//! Small numbered tiles for the frames no screen art was drawn for.
	struct Tiles
	{
		int top;
		int perRow;
		int h;
		int w = 32;
		int Add(GtxWriter& img, TavnetSpriteWriter& sw, int number) const
		{
			const int i = number;
			const int x = (i % perRow) * w, y = top + (i / perRow) * h;
			Frame(img, x, y, w, h, 0xFF3A5A8A, 0xFF9AB4DC);
			Text(img, x + 3, y + (h - 7) / 2, 1, std::to_string(number), 0xFFFFFFFF);
			return sw.AddModule(x, y, w, h);
		}
	};

	bool WriteSprite(TavnetPackWriter& pack, const std::string& name, const TavnetSpriteWriter& sw, const GtxWriter& img,
		std::string& error)
	{
		return Pack(pack, name + ".bsprite", sw.Build(), error) && Pack(pack, name + ".gtx", Image(img), error);
	}

	//! "BG1": the screens' background (frame 0) and the background with a panel (1, 2).
	bool WriteBackground(TavnetPackWriter& pack, std::string& error)
	{
		GtxWriter img(512, 512);
		for (int y = 0; y < 320; ++y)
		{
			const int step = y / 20;
			img.FillRect(0, y, 480, 1, 0xFF000000u | (std::uint32_t)(18 + 3 * step) << 16 | (std::uint32_t)(40 + 4 * step) << 8
					| (std::uint32_t)(84 + 3 * step));
		}
		img.FillRect(0, 0, 480, 48, 0xFF0E2440);
		img.FillRect(0, 48, 480, 2, 0xFF6FA0D0);
		Frame(img, 0, 330, 440, 170, 0xFF1C3154, 0xFF7FA6D6);
		TavnetSpriteWriter sw;
		const int bg = sw.AddModule(0, 0, 480, 320), panel = sw.AddModule(0, 330, 440, 170);
		sw.AddFrame({{bg, 0, 0, 0}});
		sw.AddFrame({{bg, 0, 0, 0}, {panel, 20, 70, 0}});
		sw.AddFrame({{bg, 0, 0, 0}, {panel, 20, 56, 0}});
		sw.AddFrame({{bg, 0, 0, 0}});
		return WriteSprite(pack, "BG1", sw, img, error);
	}

	//! "menu": soft keys, the default avatar, the loading spinner, header bars and panels;
	//! the other frames numbered tiles.
	bool WriteMenu(TavnetPackWriter& pack, std::string& error)
	{
		GtxWriter img(512, 1024);
		TavnetSpriteWriter sw;
		// Soft keys: back (15, pressed 149) and go (16, pressed 150).
		Frame(img, 0, 0, 72, 32, 0xFF1E3C6E, 0xFF8CB4E6);
		Frame(img, 72, 0, 72, 32, 0xFF3C78C8, 0xFFFFFFFF);
		Frame(img, 144, 0, 72, 32, 0xFF1E6E3C, 0xFF8CE6B4);
		Frame(img, 216, 0, 72, 32, 0xFF3CC878, 0xFFFFFFFF);
		const int back = sw.AddModule(0, 0, 72, 32), backDown = sw.AddModule(72, 0, 72, 32);
		const int go = sw.AddModule(144, 0, 72, 32), goDown = sw.AddModule(216, 0, 72, 32);
		// The default avatar: a head and shoulders.
		img.FillRect(288, 0, 64, 64, 0xFF4A5A6A);
		Disc(img, 320, 24, 13, 0xFFC8D0D8);
		Disc(img, 320, 70, 26, 0xFFC8D0D8);
		img.FillRect(288, 64, 64, 40, 0);
		const int avatar = sw.AddModule(288, 0, 64, 64);
		// Header bar, loading box and spinner dot, a panel.
		img.FillRect(0, 104, 480, 44, 0xFF16345C);
		img.FillRect(0, 146, 480, 2, 0xFF6FA0D0);
		const int header = sw.AddModule(0, 104, 480, 44);
		Frame(img, 352, 0, 160, 48, 0xFF101820, 0xFF6FA0D0);
		const int box = sw.AddModule(352, 0, 160, 48);
		Disc(img, 357, 57, 5, 0xFFFFFFFF);
		const int dot = sw.AddModule(352, 52, 11, 11);
		Frame(img, 0, 150, 440, 160, 0xFF1C3154, 0xFF7FA6D6);
		const int panel = sw.AddModule(0, 150, 440, 160);
		// Page dots of the picture grids: the current page's and the others'.
		Disc(img, 371, 57, 4, 0xFFFFFFFF);
		Disc(img, 383, 57, 4, 0xFF6F8098);
		const int dotOn = sw.AddModule(366, 52, 10, 10), dotOff = sw.AddModule(378, 52, 10, 10);
		// The panel behind the picture grids: just their area (fill is dear on the software
		// rasteriser).
		Frame(img, 0, 512, 316, 150, 0xFF1C3154, 0xFF7FA6D6);
		const int gridPanel = sw.AddModule(0, 512, 316, 150);
		const Tiles tiles{312, 16, 11};

		std::vector<std::vector<TavnetSpriteWriter::FModule>> frames(264);
		for (int f = 0; f < 264; ++f)
			frames[f] = {{tiles.Add(img, sw, f), 0, 0, 0}};
		frames[0] = {{header, 0, 0, 0}};
		frames[1] = {{header, 0, 0, 0}};
		frames[15] = {{back, 0, 0, 0}};
		frames[149] = {{backDown, 0, 0, 0}};
		frames[16] = {{go, 0, 0, 0}};
		frames[150] = {{goDown, 0, 0, 0}};
		// The default avatar and the no-picture avatars of the five languages.
		for (int k = 0; k <= 5; ++k)
			frames[113 + k] = {{avatar, 0, 0, 0}};
		// The panel behind the picture grids and their page dots.
		frames[120] = {{gridPanel, 82, 110, 0}};
		frames[124] = {{dotOn, 0, 0, 0}};
		frames[125] = {{dotOff, 0, 0, 0}};
		frames[136] = {{box, 160, 136, 0}};
		for (int k = 0; k < 12; ++k)
		{
			const double a = 2.0 * 3.14159265358979 * k / 12.0;
			frames[137 + k] = {{dot, 240 - 5 + (int)std::lround(16.0 * std::cos(a)), 160 - 5 + (int)std::lround(16.0 * std::sin(a)), 0}};
		}
		frames[182] = {{panel, 20, 60, 0}};
		frames[196] = {{panel, 20, 60, 0}};

		// The compare views (frame 210 under them, 216 over their list): two player cards
		// at the top and the well of the common games' list, four rows of 40 from y 130
		// between x 32 and the scroll bar at 428; the rows' backgrounds (214 even, 215 odd).
		Frame(img, 0, 664, 400, 168, 0xFF142640, 0xFF5A7EAE);
		const int well = sw.AddModule(0, 664, 400, 168);
		Frame(img, 0, 834, 224, 96, 0xFF1C3154, 0xFF7FA6D6);
		const int card = sw.AddModule(0, 834, 224, 96);
		img.FillRect(0, 932, 396, 40, 0xFF25406A);
		img.FillRect(0, 971, 396, 1, 0xFF3E5E8E);
		img.FillRect(0, 974, 396, 40, 0xFF1E3658);
		img.FillRect(0, 1013, 396, 1, 0xFF3E5E8E);
		const int rowEven = sw.AddModule(0, 932, 396, 40), rowOdd = sw.AddModule(0, 974, 396, 40);
		img.FillRect(402, 664, 3, 168, 0xFF7FA6D6);
		img.FillRect(0, 1016, 400, 3, 0xFF7FA6D6);
		const int rimSide = sw.AddModule(402, 664, 3, 168), rimEdge = sw.AddModule(0, 1016, 400, 3);
		frames[210] = {{card, 8, 20, 0}, {card, 248, 20, 0}, {well, 30, 126, 0}};
		frames[214] = {{rowEven, 0, 0, 0}};
		frames[215] = {{rowOdd, 0, 0, 0}};
		frames[216] = {{rimEdge, 30, 126, 0}, {rimEdge, 30, 291, 0}, {rimSide, 30, 126, 0}, {rimSide, 427, 126, 0}};

		// The picture grids' page arrows beside the grid panel: held (253 left, 254
		// right) and, as animations 0 and 1, nudging outwards over six frames.
		const auto arrow = [&](int x, int y, bool right, std::uint32_t fill) {
			for (int r = 0; r < 28; ++r)
			{
				const int len = 14 - std::abs(r - 14) + 1;
				img.FillRect(right ? x + 4 : x + 20 - len, y + 2 + r, len, 1, fill);
			}
		};
		arrow(410, 664, false, 0xFFFFFFFF);
		arrow(410, 700, true, 0xFFFFFFFF);
		arrow(440, 664, false, 0xFFFFD040);
		arrow(440, 700, true, 0xFFFFD040);
		const int left = sw.AddModule(410, 664, 26, 32), right = sw.AddModule(410, 700, 26, 32);
		const int leftHeld = sw.AddModule(440, 664, 26, 32), rightHeld = sw.AddModule(440, 700, 26, 32);
		frames[253] = {{leftHeld, 50, 169, 0}};
		frames[254] = {{rightHeld, 404, 169, 0}};
		const int nudge[6] = {0, 1, 2, 3, 2, 1};
		for (int k = 0; k < 6; ++k)
			frames.push_back({{left, 50 - nudge[k], 169, 0}});
		for (int k = 0; k < 6; ++k)
			frames.push_back({{right, 404 + nudge[k], 169, 0}});
		for (const auto& f : frames)
			sw.AddFrame(f);
		for (int side = 0; side < 2; ++side)
		{
			std::vector<TavnetSpriteWriter::AFrame> a;
			for (int k = 0; k < 6; ++k)
				a.push_back({264 + 6 * side + k, 1, 0, 0, 0});
			sw.AddAnim(a);
		}
		return WriteSprite(pack, "menu", sw, img, error);
	}

	//! "flag": one flag per country index (1-83, in the client's country order).
	bool WriteFlags(TavnetPackWriter& pack, std::string& error)
	{
		static const std::uint32_t kColours[] = {0xFFC8102E, 0xFF012169, 0xFF009246, 0xFFFFCD00, 0xFF0055A4, 0xFFFFFFFF,
			0xFF000000, 0xFFEF7D00};
		GtxWriter img(512, 128);
		TavnetSpriteWriter sw;
		for (int i = 0; i <= 84; ++i)
		{
			const int x = (i % 21) * 24, y = (i / 21) * 16;
			img.FillRect(x, y, 24, 8, kColours[i % 8]);
			img.FillRect(x, y + 8, 24, 8, kColours[(i * 3 + 1) % 8]);
			if (i >= 1 && i <= 83)
			{
				img.FillRect(x + 4, y + 3, 15, 10, 0xFFF0F0F0);
				const char* code = TavnetState::IndexToCountry(i);
				Char(img, x + 6, y + 4, 1, code[0], 0xFF000000);
				Char(img, x + 12, y + 4, 1, code[1], 0xFF000000);
			}
			sw.AddFrame({{sw.AddModule(x, y, 24, 16), 0, 0, 0}});
		}
		return WriteSprite(pack, "flag", sw, img, error);
	}

	//! "textbox": the dialog panels (12, 14, 15), the message box (13), text fields and the
	//! waiting animation of pictures (3-10); the rest numbered tiles.
	bool WriteTextBox(TavnetPackWriter& pack, std::string& error)
	{
		GtxWriter img(512, 512);
		TavnetSpriteWriter sw;
		Frame(img, 0, 0, 340, 200, 0xFF203A60, 0xFF9AB8E0);
		const int dialog = sw.AddModule(0, 0, 340, 200);
		Frame(img, 0, 200, 288, 160, 0xFF203A60, 0xFF9AB8E0);
		img.FillRect(2, 202, 284, 26, 0xFF34609C);
		const int message = sw.AddModule(0, 200, 288, 160);
		Frame(img, 300, 200, 200, 30, 0xFF0E1A2C, 0xFF7890B0);
		const int field = sw.AddModule(300, 200, 200, 30);
		for (int k = 0; k < 8; ++k)
		{
			const int x = k * 64, y = 362;
			img.FillRect(x, y, 64, 64, 0xFF4A5A6A);
			const double a = 2.0 * 3.14159265358979 * k / 8.0;
			Disc(img, x + 32 + (int)std::lround(18 * std::cos(a)), y + 32 + (int)std::lround(18 * std::sin(a)), 6, 0xFFFFFFFF);
			sw.AddModule(x, y, 64, 64);
		}
		const int firstWait = field + 1;
		const Tiles tiles{428, 16, 12};
		std::vector<std::vector<TavnetSpriteWriter::FModule>> frames(80);
		for (int f = 0; f < 80; ++f)
			frames[f] = {{tiles.Add(img, sw, f), 0, 0, 0}};
		frames[12] = {{dialog, 70, 60, 0}};
		frames[13] = {{message, 100, 76, 0}};
		frames[14] = {{dialog, 70, 60, 0}};
		frames[15] = {{dialog, 70, 60, 0}};
		for (int f : {2, 23, 50, 58, 76})
			frames[f] = {{field, 0, 0, 0}};
		for (int k = 0; k < 8; ++k)
			frames[3 + k] = {{firstWait + k, 0, 0, 0}};
		for (const auto& f : frames)
			sw.AddFrame(f);
		return WriteSprite(pack, "textbox", sw, img, error);
	}

	//! "evaluate": the good and bad votes: idle animations 0 and 1 (five frames), pressed
	//! animations 2 and 3 (four frames).
	bool WriteEvaluate(TavnetPackWriter& pack, std::string& error)
	{
		GtxWriter img(512, 256);
		TavnetSpriteWriter sw;
		std::vector<int> frames;
		for (int i = 0; i < 18; ++i)
		{
			const bool good = i < 5 || (i >= 10 && i < 14);
			const bool pressed = i >= 10;
			const int x = (i % 8) * 64, y = (i / 8) * 64;
			const int glow = pressed ? 60 : (i % 5) * 12;
			const std::uint32_t colour = good ? 0xFF000000u | (std::uint32_t)(40 + glow) << 16 | (std::uint32_t)(150 + glow) << 8 | 60
											  : 0xFF000000u | (std::uint32_t)(170 + glow) << 16 | 50u << 8 | 50;
			Disc(img, x + 32, y + 32, 28, colour);
			img.FillRect(x + 16, y + 29, 32, 6, 0xFFFFFFFF);
			if (good)
				img.FillRect(x + 29, y + 16, 6, 32, 0xFFFFFFFF);
			frames.push_back(sw.AddFrame({{sw.AddModule(x, y, 64, 64), 0, 0, 0}}));
		}
		auto anim = [&](int from, int count) {
			std::vector<TavnetSpriteWriter::AFrame> a;
			for (int i = 0; i < count; ++i)
				a.push_back({frames[from + i], 1, 0, 0, 0});
			sw.AddAnim(a);
		};
		anim(0, 5);
		anim(5, 5);
		anim(10, 4);
		anim(14, 4);
		return WriteSprite(pack, "evaluate", sw, img, error);
	}

	// ------------------------------------------------------------ texts

	//! The English texts whose use the screens give; the others are numbered.
	std::string EnglishText(int id)
	{
		// In the order of the client's country codes.
		static const char* const kCountryNames[83] = {"United States", "Argentina", "Australia", "Austria", "Belgium",
			"Botswana", "Brazil", "Bulgaria", "Central African Rep.", "Cameroon", "Canada", "Chile", "Colombia", "Croatia",
			"Czech Republic", "Denmark", "Dominican Rep.", "Finland", "France", "Ecuador", "Egypt", "El Salvador", "Estonia",
			"Germany", "Greece", "Guatemala", "Guinea", "Honduras", "Hong Kong", "Hungary", "India", "Indonesia", "Ireland",
			"Italy", "Ivory Coast", "Jamaica", "Japan", "Jordan", "Kenya", "Latvia", "Liechtenstein", "Lithuania",
			"Luxembourg", "Macau", "Macedonia", "Madagascar", "Malaysia", "Mali", "Malta", "Mauritius", "Mexico", "Moldova",
			"Montenegro", "Netherlands", "New Zealand", "Nicaragua", "Niger", "Norway", "Panama", "Paraguay", "Peru",
			"Philippines", "Poland", "Portugal", "Puerto Rico", "Romania", "Russia", "American Samoa", "Senegal", "Singapore",
			"South Africa", "Spain", "Slovenia", "Sweden", "Switzerland", "Taiwan", "Thailand", "Turkey",
			"United Arab Emirates", "United Kingdom", "Uruguay", "Virgin Islands", "Venezuela"};
		if (id >= 51 && id <= 133)
			return kCountryNames[id - 51];
		switch (id)
		{
		case 0: return "Back";
		case 1: return "Cancel";
		case 2: return "Online";
		case 3: return "Go";
		case 4: return "User name";
		case 5: return "Password";
		case 6: return "Log in";
		case 7: return "Forgot password";
		case 8: return "Enter your user name and we send your password to your e-mail address.";
		case 14: return "Show my e-mail address to other players.";
		case 15: return "Sign up";
		case 22: return "Sorry";
		case 23: return "Messages";
		case 24: return "You have %d new messages.";
		case 25: return "Message";
		case 26: return "Friends";
		case 27: return "News";
		case 28: return "Friends";
		case 29: return "Playing %s";
		case 30: return "Online";
		case 31: return "Offline";
		case 33: return "Invite";
		case 34: return "Write";
		case 35: return "Compare";
		case 36: return "Delete this friend?";
		case 37: return "Note";
		case 38: return "Messages";
		case 41: return "Send";
		case 42: return "E-mail";
		case 43: return "Name";
		case 44: return "Password";
		case 45: return "Remember me";
		case 46: return "Change password";
		case 47: return "Old password";
		case 48: return "New password";
		case 49: return "Confirm password";
		case 50: return "Change";
		case 134: return "Profile";
		case 135: return "The network cannot be reached. Please try again later.";
		case 136: return "The server did not answer in time.";
		case 137: return "This user name or password is wrong.";
		case 138: return "This user name is not known.";
		case 139: return "This user name is already taken.";
		case 140: return "The old password is wrong.";
		case 141: return "This e-mail address is not valid.";
		case 142: return "This player is already your friend.";
		case 143: return "This player is not your friend.";
		case 144: return "You cannot add yourself as a friend.";
		case 145: return "This message cannot be found.";
		case 147: return "The passwords do not match.";
		case 148: return "To";
		case 149: return "Let's be friends!";
		case 150: return "Accept";
		case 151: return "Refuse";
		case 152: return "Please enter your old password.";
		case 153: return "Please enter a new password.";
		case 154: return "Score";
		case 155: return "Trophies";
		case 156: return "New room";
		case 157: return "Come and chat with me!";
		case 158: return "%s has left.";
		case 159: return "Vantrel";
		case 160: return "Disconnected (%d).";
		case 161: return "Yes";
		case 162: return "No";
		case 163: return "Invitation from ";
		case 164: return "Invitation";
		case 165: return "Rate this player";
		case 166: return "Add a friend";
		case 167: return "Reputation";
		case 168: return "vote";
		case 169: return "votes";
		case 170: return "%s has joined.";
		case 172: return "Connection lost.";
		case 173: return "You cannot write to yourself.";
		case 174: return "This player does not exist.";
		case 175: return "Delete this message?";
		case 176: return "Your message was sent.";
		case 177: return "Please enter a recipient.";
		case 182: return "This account is locked.";
		case 183: return "This request is not allowed.";
		case 184: return "Your password was sent to your e-mail address.";
		case 185: return "Waiting for confirmation";
		case 186: return "Please write a message.";
		case 187: return "Game invitation";
		case 188: return "The new password must differ from the old one.";
		case 189: return "The new password is the same as the old one.";
		case 190: return "Pick a friend first.";
		case 194: return "The trophies of %s on this device belong to no account. Give them to yours for %s?";
		case 195: return "The trophies of %s on this device belong to another account. Replace them with yours for %s?";
		case 196: return "Thank you for your vote.";
		case 197: return "Leave this room?";
		case 198: return "Invite your friends?";
		case 200: return "Add %s as a friend?";
		case 201: return "I have read the notice.";
		case 202: return "Welcome to the room.";
		case 203: return "Your account is ready. Welcome!";
		case 204: return "This room is full.";
		case 205: return "The picture cannot be sent.";
		case 206: return "You have left the room.";
		case 208: return "This friend is gone.";
		case 209: return "Save your changes?";
		case 210: return "In use";
		case 211: return "Locked";
		case 212: return "Delete this avatar?";
		case 213: return "You have too many avatars. Replace one?";
		case 214: return "Replace an avatar";
		case 215: return "This room no longer exists.";
		default: return "Text " + std::to_string(id);
		}
	}

	bool WriteTexts(const fs::path& dir, int& files, std::string& error)
	{
		TavnetPackWriter pack;
		for (const char* stem : {"EN", "DE", "FR", "IT", "SP"})
		{
			tavnet::TavnetStringWriter w;
			const std::string code = stem;
			for (int id = 0; id <= tavnet::StringManager::kMaxId; ++id)
				w.Add(code == "EN" ? EnglishText(id) : EnglishText(id) + " (" + code + ")");
			if (!Pack(pack, code + ".off", w.BuildOffsets(), error) || !Pack(pack, code + ".bin", w.BuildTexts(), error))
				return false;
		}
		++files;
		return tavnet::WriteBytesFile((dir / "tvn_str.pak").string(), pack.Build(), error);
	}
}

bool WriteDemoTavnet(const fs::path& dataDir, int& files, std::string& error)
{
	const fs::path dir = dataDir / "tavnet";
	const std::string config = tavnet::BuildTavnetConfig({{"VGI", "1027"},
		{"QuorbixURL", "http://127.0.0.1:" + std::to_string(StandinServer::kDefaultPort) + "/tavnet/api.php"},
		{"QBPHPVerNo", "1.0"}, {"ChatServer", "127.0.0.1:15222"}, {"ChatDomian", "localhost"},
		{"ChatRoomDomian", "conference.localhost"}, {"CAFile", "data/tavnet/chat-ca.pem"}});
	if (!tavnet::WriteBytesFile((dir / "oconf.bar").string(), Bytes(config.begin(), config.end()), error))
		return false;
	++files;
	if (!WriteFonts(dir, files, error) || !WriteTexts(dir, files, error))
		return false;
	TavnetPackWriter res;
	if (!WriteBackground(res, error) || !WriteMenu(res, error) || !WriteFlags(res, error) || !WriteTextBox(res, error)
		|| !WriteEvaluate(res, error))
		return false;
	++files;
	return tavnet::WriteBytesFile((dir / "tvn_res.pak").string(), res.Build(), error);
}
