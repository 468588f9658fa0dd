// Reads the words of the game's screenshots back with tesseract and compares them with the
// texts the screens show, so that a font whose letters no longer read as themselves shows
// up as words missed. A manifest names, one a line, a picture, the part of it that holds
// one text, and what is drawn there: texts (PO entries by their msgctxt) and, as =WORD,
// what the game fills in (the numbers a minigame asks about, a typed name):
//
//   [@LANG,...] RUN/STATE X Y W H CONTEXT|CONTEXT[FIRST-LAST]|=WORD...
//        e.g.  main/s3_menu0-0 240 0 240 22 game:44
//              @de game_NumberHunter/s4_m6-3-NumberHunter 20 40 200 16 game:215 =29
//
// A line that starts with @ and language codes holds for those languages only, so that a
// part can fit each language's text; CONTEXT[FIRST-LAST] takes the text's words FIRST to
// LAST (from 1), those one page of the coach's bubble shows. The picture is the first one (by its frame) of STATE
// in the folder RUN of each language's screenshots (tools/gallery.sh's layout:
// DIR/<lang>/<run>/<state>_<frame>.png), or RUN/NAME.png; the part is in the screenshot's
// pixels. A run whose folder is missing is left out; a missing picture of a run that is
// there counts all its words as missed. The blanks a text leaves for the game's values
// (%ls, %d) are not words. Prints per language the share of words read back exactly
// (letters compared without case) and, apart, of numbers (words of figures alone), then
// each word missed (a number marked #).
//
//   cortex_readback --po DIR --manifest FILE --shots DIR [--min PERCENT] [--numbers MISSED]
//                   [--keep DIR] LANG...
//
// --min makes the exit status 1 when a Latin-script language reads less than PERCENT of
// its words; Japanese is reported, never judged on words. --numbers makes it 1 when more than
// MISSED numbers, in any language, read as something else (0 once every figure reads: a
// number misread is a wrong answer).
// --keep saves each part as tesseract was given it.
#include "PngRead.h"
#include "PoFile.h"

#include <png.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{
	namespace fs = std::filesystem;

	bool WriteGrey(const std::string& path, int width, int height, const std::vector<std::uint8_t>& grey)
	{
		png_image image{};
		image.version = PNG_IMAGE_VERSION;
		image.width = png_uint_32(width);
		image.height = png_uint_32(height);
		image.format = PNG_FORMAT_GRAY;
		return png_image_write_to_file(&image, path.c_str(), 0, grey.data(), 0, nullptr) != 0;
	}

	// The screen's letters are a few pixels high: tesseract reads them once they are
	// several times larger, dark on white, with a margin around them.
	const int kScale = 4;
	const int kMargin = 16;
	//! Where ink begins, from the ground's shade towards the ink's.
	const float kInkLevel = 0.5f;

	//! A part of a screenshot made ready for tesseract: its ink, scaled up, as shades of
	//! grey on white (the letters' smooth edges kept: thin strokes read better so), and
	//! apart the ink's core (one a pixel, at the ink level), which the figures are cut from.
	struct Part
	{
		int width = 0, height = 0; //!< scaled, without the margin
		std::vector<std::uint8_t> grey; //!< (width + 2 margins) x (height + 2 margins)
		std::vector<std::uint8_t> core; //!< width x height
		std::vector<std::uint8_t> screen; //!< the part scaled up as the screen shows it
	};

	//! Clears the ink joined to the part's edge (a button's rim, a card the part cuts).
	void ClearEdgeInk(std::vector<std::uint8_t>& ink, int w, int h)
	{
		std::vector<int> stack;
		for (int i = 0; i < w; ++i)
			stack.push_back(i), stack.push_back((h - 1) * w + i);
		for (int j = 0; j < h; ++j)
			stack.push_back(j * w), stack.push_back(j * w + w - 1);
		while (!stack.empty())
		{
			const int k = stack.back();
			stack.pop_back();
			if (!ink[(size_t)k])
				continue;
			ink[(size_t)k] = 0;
			const int i = k % w, j = k / w;
			if (i > 0)
				stack.push_back(k - 1);
			if (i + 1 < w)
				stack.push_back(k + 1);
			if (j > 0)
				stack.push_back(k - w);
			if (j + 1 < h)
				stack.push_back(k + w);
		}
	}

	//! The pixels within `reach` of ink (ink included), w x h.
	std::vector<std::uint8_t> Around(const std::vector<std::uint8_t>& ink, int w, int h, int reach)
	{
		std::vector<std::uint8_t> near(ink.size(), 0);
		for (int j = 0; j < h; ++j)
			for (int i = 0; i < w; ++i)
				if (ink[(size_t)j * w + i])
					for (int q = std::max(0, j - reach); q <= std::min(h - 1, j + reach); ++q)
						for (int p = std::max(0, i - reach); p <= std::min(w - 1, i + reach); ++p)
							near[(size_t)q * w + p] = 1;
		return near;
	}

	//! The share of the ring around ink a (`reach` of the scaled pixels wide) that lies in b:
	//! near 1 for a letter's fill inside its rim.
	double Enclosure(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, int w, int h, int reach)
	{
		const std::vector<std::uint8_t> ring = Around(a, w, h, reach);
		size_t around = 0, inB = 0;
		for (size_t k = 0; k < a.size(); ++k)
			if (ring[k] && !a[k])
				++around, inB += b[k];
		return around ? (double)inB / (double)around : 0.0;
	}

	//! The part (x, y, w, h) of the picture scaled up smoothly, its ink told from its
	//! ground; ink that touches the part's edge is left out. False when the part lies
	//! outside the picture. The figures a minigame asks about (`figures`) have a bold rim.
	bool Prepare(const PngPicture& picture, int x, int y, int w, int h, bool figures, Part& part)
	{
		if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > (int)picture.width || y + h > (int)picture.height)
			return false;
		const auto at = [&](int i, int j) {
			i = std::clamp(i, 0, w - 1), j = std::clamp(j, 0, h - 1);
			const std::uint8_t* p = &picture.rgb[((size_t)(y + j) * picture.width + x + i) * 4];
			// Luminance, as the eye weighs the channels: white figures stand out from a ball's
			// tinted shine, which the brightest channel would take for ink.
			return 0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2];
		};
		const int sw = w * kScale, sh = h * kScale;
		std::vector<std::uint8_t>& scaled = part.screen;
		scaled.assign((size_t)sw * sh, 0);
		int histogram[256] = {};
		for (int j = 0; j < sh; ++j)
			for (int i = 0; i < sw; ++i)
			{
				const float fx = (i + 0.5f) / kScale - 0.5f, fy = (j + 0.5f) / kScale - 0.5f;
				const int ix = (int)std::floor(fx), iy = (int)std::floor(fy);
				const float ax = fx - ix, ay = fy - iy;
				const float v = (at(ix, iy) * (1 - ax) + at(ix + 1, iy) * ax) * (1 - ay)
						+ (at(ix, iy + 1) * (1 - ax) + at(ix + 1, iy + 1) * ax) * ay;
				const auto b = (std::uint8_t)std::clamp(v + 0.5f, 0.0f, 255.0f);
				scaled[(size_t)j * sw + i] = b;
				++histogram[b];
			}
		// The ground is the part's middle shade (the median); ink lies towards one end (the
		// lightest or darkest shade, leaving out a few stray pixels) and its core begins half
		// way there, so that grounds of two shades (a bar's bands) stay ground.
		const size_t total = (size_t)sw * sh;
		const auto shadeAt = [&](size_t rank) {
			size_t seen = 0;
			for (int v = 0; v < 256; ++v)
				if ((seen += (size_t)histogram[v]) > rank)
					return v;
			return 255;
		};
		const int median = shadeAt(total / 2), darkest = shadeAt(total / 500), lightest = shadeAt(total - 1 - total / 500);
		const auto coreOf = [&](bool light, std::vector<std::uint8_t>& ink) {
			const int level = median + (int)(kInkLevel * ((light ? lightest : darkest) - median));
			ink.assign(total, 0);
			for (size_t k = 0; k < total; ++k)
				ink[k] = light ? scaled[k] > level && lightest > median : scaled[k] < level && darkest < median;
		};
		std::vector<std::uint8_t> lightInk, darkInk;
		coreOf(true, lightInk);
		coreOf(false, darkInk);
		ClearEdgeInk(lightInk, sw, sh);
		ClearEdgeInk(darkInk, sw, sh);
		const auto lightCount = std::count(lightInk.begin(), lightInk.end(), 1);
		const auto darkCount = std::count(darkInk.begin(), darkInk.end(), 1);
		// Of light and dark ink, the letters are the fill that a rim of the other shade
		// surrounds (white figures drawn with a dark rim), else the one with more left. A
		// fill holds a good part of the rim's ink: a few specks inside letters are no fill.
		std::vector<std::uint8_t> lighter(total), darker(total);
		for (size_t k = 0; k < total; ++k)
			lighter[k] = scaled[k] > median + (lightest - median) / 4, darker[k] = scaled[k] < median - (median - darkest) / 4;
		// A figure's rim is looked for a screen's pixel and a half out (its smooth edge and the
		// rim itself), a letter's a pixel out: wider, the thin strokes of kana take the ground
		// between them for a rim.
		const int ring = figures ? kScale * 3 / 2 : kScale;
		const double lightInside = Enclosure(lightInk, darker, sw, sh, ring), darkInside = Enclosure(darkInk, lighter, sw, sh, ring);
		bool light = lightCount > darkCount;
		if (5 * std::min(lightCount, darkCount) > std::max(lightCount, darkCount) && std::max(lightInside, darkInside) > 0.35
				&& std::abs(lightInside - darkInside) > 0.2)
			light = lightInside > darkInside;
		part.core.swap(light ? lightInk : darkInk);
		const int end = light ? lightest : darkest;
		// The ink's shades, kept near its core (a few pixels of the screen's): the letters'
		// smooth edges, without the stray shades of what was left out.
		const std::vector<std::uint8_t> near = Around(part.core, sw, sh, kScale);
		part.width = sw, part.height = sh;
		const int outW = sw + 2 * kMargin, outH = sh + 2 * kMargin;
		part.grey.assign((size_t)outW * outH, 255);
		if (end == median)
			return true;
		for (int j = 0; j < sh; ++j)
			for (int i = 0; i < sw; ++i)
			{
				const size_t k = (size_t)j * sw + i;
				if (!near[k])
					continue;
				// From a fifth of the way to the ink's shade (ground) to four fifths (ink).
				const float s = std::clamp(((float)(scaled[k] - median) / (float)(end - median) - 0.2f) / 0.6f, 0.0f, 1.0f);
				part.grey[(size_t)(j + kMargin) * outW + i + kMargin] = (std::uint8_t)(255.0f * (1.0f - s) + 0.5f);
			}
		return true;
	}

	std::string Quote(const std::string& s)
	{
		std::string q = "'";
		for (char c : s)
			q += c == '\'' ? std::string("'\\''") : std::string(1, c);
		return q + "'";
	}

	//! What tesseract reads on a picture, empty when it could not run: a block of lines
	//! (layout 6), or one character (10); figures only reads as digits and the marks that go
	//! with numbers, for the parts that hold just numbers.
	std::string Tesseract(const std::string& path, const std::string& language, int layout, bool figuresOnly, bool& ran)
	{
		const std::string options = " --psm " + std::to_string(layout)
				+ (figuresOnly ? " -c tessedit_char_whitelist=0123456789/%.+-" : "");
		// One thread: the parts are small, and the builds beside it have the other cores.
		const std::string command = "OMP_THREAD_LIMIT=1 tesseract " + Quote(path) + " stdout -l " + language + options + " 2>/dev/null";
		std::string text;
		ran = false;
		if (FILE* pipe = popen(command.c_str(), "r"))
		{
			char buffer[4096];
			size_t n;
			while ((n = fread(buffer, 1, sizeof(buffer), pipe)) > 0)
				text.append(buffer, n);
			ran = pclose(pipe) == 0;
		}
		while (!text.empty() && std::isspace((unsigned char)text.back()))
			text.pop_back();
		return text;
	}

	struct Box
	{
		int x0, y0, x1, y1; //!< inclusive
		size_t area;
	};

	//! The figures of a part that holds numbers alone, left to right, each as a box around
	//! its ink: the core's pieces side by side in one column make one figure (the dot over
	//! an i, the rings of a %), specks left out. A gap wider than one and a half times the
	//! figures' height parts two numbers (set in `breakBefore`).
	std::vector<Box> Figures(const Part& part, std::vector<bool>& breakBefore)
	{
		const int w = part.width, h = part.height;
		std::vector<int> seen((size_t)w * h, 0);
		std::vector<Box> pieces;
		for (int start = 0; start < w * h; ++start)
		{
			if (!part.core[(size_t)start] || seen[(size_t)start])
				continue;
			Box b{start % w, start / w, start % w, start / w, 0};
			std::vector<int> stack{start};
			seen[(size_t)start] = 1;
			while (!stack.empty())
			{
				const int k = stack.back();
				stack.pop_back();
				const int i = k % w, j = k / w;
				++b.area;
				b.x0 = std::min(b.x0, i), b.x1 = std::max(b.x1, i), b.y0 = std::min(b.y0, j), b.y1 = std::max(b.y1, j);
				for (int q = std::max(0, j - 1); q <= std::min(h - 1, j + 1); ++q)
					for (int p = std::max(0, i - 1); p <= std::min(w - 1, i + 1); ++p)
					{
						const size_t n = (size_t)q * w + p;
						if (part.core[n] && !seen[n])
							seen[n] = 1, stack.push_back((int)n);
					}
			}
			pieces.push_back(b);
		}
		size_t largest = 0;
		for (const Box& b : pieces)
			largest = std::max(largest, b.area);
		// A speck is a few of the screen's pixels beside the figures' strokes.
		pieces.erase(std::remove_if(pieces.begin(), pieces.end(),
							 [&](const Box& b) { return b.area * 80 < largest; }),
				pieces.end());
		std::sort(pieces.begin(), pieces.end(), [](const Box& a, const Box& b) { return a.x0 < b.x0; });
		std::vector<Box> figures;
		// Pieces share a column when half the narrower one lies over the other: a point that
		// touches a figure's smooth edge stays a mark of its own.
		const auto shareColumn = [](const Box& a, const Box& b) {
			return 2 * (std::min(a.x1, b.x1) - std::max(a.x0, b.x0) + 1) > std::min(a.x1 - a.x0, b.x1 - b.x0) + 1;
		};
		for (const Box& b : pieces)
			if (!figures.empty() && shareColumn(figures.back(), b))
			{
				Box& f = figures.back();
				f.x0 = std::min(f.x0, b.x0), f.x1 = std::max(f.x1, b.x1), f.y0 = std::min(f.y0, b.y0), f.y1 = std::max(f.y1, b.y1);
				f.area += b.area;
			}
			else
				figures.push_back(b);
		int high = 0;
		for (const Box& f : figures)
			high = std::max(high, f.y1 - f.y0 + 1);
		breakBefore.assign(figures.size(), false);
		for (size_t k = 1; k < figures.size(); ++k)
			breakBefore[k] = 2 * (figures[k].x0 - figures[k - 1].x1) > 3 * high;
		return figures;
	}

	//! How high tesseract reads a lone figure best: it passes over one much larger.
	const int kFigureHeight = 36;

	//! What tesseract reads on a part of numbers alone, figure by figure as the player
	//! reads a number (each figure as one character, the figures of a number run together,
	//! numbers apart), empty when it could not run. The figures are the same glyphs in every
	//! language, and the English data reads them best alone (the others take a lone 0 or %
	//! for nothing or for a word).
	std::string ReadFigures(const Part& part, const std::string& path, bool& ran)
	{
		std::vector<bool> breakBefore;
		const std::vector<Box> figures = Figures(part, breakBefore);
		int high = 1;
		for (const Box& f : figures)
			high = std::max(high, f.y1 - f.y0 + 1);
		const int outW = part.width + 2 * kMargin, outH = part.height + 2 * kMargin;
		// The part's grey, smoothly, at a point of the figure's scaled picture.
		const auto greyAt = [&](float x, float y) {
			const int ix = (int)std::floor(x), iy = (int)std::floor(y);
			const float ax = x - ix, ay = y - iy;
			const auto g = [&](int i, int j) {
				return (float)part.grey[(size_t)std::clamp(j, 0, outH - 1) * outW + std::clamp(i, 0, outW - 1)];
			};
			return (g(ix, iy) * (1 - ax) + g(ix + 1, iy) * ax) * (1 - ay) + (g(ix, iy + 1) * (1 - ax) + g(ix + 1, iy + 1) * ax) * ay;
		};
		const float zoom = (float)kFigureHeight / (float)high;
		std::string said;
		ran = true;
		for (size_t k = 0; k < figures.size(); ++k)
		{
			// The figure alone with its smooth edges, the tallest figure kFigureHeight high,
			// in a margin of half that.
			const Box& f = figures[k];
			const int pad = kFigureHeight / 2, edge = kScale;
			const int gw = (int)std::lround((f.x1 - f.x0 + 1) * zoom) + 2 * pad, gh = (int)std::lround((f.y1 - f.y0 + 1) * zoom) + 2 * pad;
			std::vector<float> shade((size_t)gw * gh, 255.0f);
			float inkiest = 255.0f;
			for (int j = 0; j < gh; ++j)
				for (int i = 0; i < gw; ++i)
				{
					const float x = f.x0 + (i - pad + 0.5f) / zoom - 0.5f, y = f.y0 + (j - pad + 0.5f) / zoom - 0.5f;
					if (x >= f.x0 - edge && x <= f.x1 + edge && y >= f.y0 - edge && y <= f.y1 + edge)
						inkiest = std::min(inkiest, shade[(size_t)j * gw + i] = greyAt(x + kMargin, y + kMargin));
				}
			// Each figure dark from its own darkest shade: a stroke a pixel thin (a slash) never
			// reaches the ink of the thick ones, and pale it reads as nothing.
			std::vector<std::uint8_t> glyph((size_t)gw * gh);
			for (size_t n = 0; n < glyph.size(); ++n)
				glyph[n] = (std::uint8_t)std::lround(
						inkiest < 255.0f ? std::clamp(255.0f * (shade[n] - inkiest) / (255.0f - inkiest), 0.0f, 255.0f) : 255.0f);
			const std::string file = path.substr(0, path.size() - 4) + "_" + std::to_string(k + 1) + ".png";
			bool one = false;
			// One character; tesseract at times passes over a lone figure it reads as a word (8).
			std::string c = WriteGrey(file, gw, gh, glyph) ? Tesseract(file, "eng", 10, true, one) : std::string();
			if (one && c.empty())
				c = Tesseract(file, "eng", 8, true, one);
			ran = ran && one;
			// A mark too small to read (a version's point) still parts the numbers beside it.
			said += (breakBefore[k] || c.empty() ? " " : "") + c;
		}
		return said;
	}

	//! The words of a text: runs of letters and figures, upper case as the screens draw them.
	//! Japanese, which puts no space between words, counts each character.
	std::vector<std::wstring> Words(const std::string& utf8, bool japanese)
	{
		std::wstring text;
		if (!DecodeUtf8(utf8, text))
			return {};
		// The blanks for the game's values are not drawn: %ls, %d, %s; %% is a percent sign.
		for (size_t k = text.find(L'%'); k != std::wstring::npos; k = text.find(L'%', k + 1))
		{
			size_t end = k + 1;
			while (end < text.size() && std::wcschr(L"0123456789.-l", text[end]))
				++end;
			if (end < text.size() && std::wcschr(L"dsiu%", text[end]))
				text.replace(k, end + 1 - k, text[end] == L'%' ? L"%" : L" ");
		}
		std::vector<std::wstring> words;
		std::wstring word;
		for (wchar_t c : text)
		{
			// The game's own marks: | breaks a line, ~ colours.
			if (std::iswalnum((wint_t)c) && c != L'|' && c != L'~')
			{
				if (japanese && c > 0x2E80)
				{
					if (!word.empty())
						words.push_back(word), word.clear();
					words.push_back(std::wstring(1, c));
					continue;
				}
				// The screens' capitals write the sharp s as German capitals do, "SS" ("STOSS").
				if (c == L'\u00DF')
					word += L"SS";
				else
					word += (wchar_t)std::towupper((wint_t)c);
			}
			else if (!word.empty())
				words.push_back(word), word.clear();
		}
		if (!word.empty())
			words.push_back(word);
		return words;
	}

	std::string Utf8(const std::wstring& w)
	{
		std::string out;
		for (wchar_t c : w)
		{
			const auto u = (std::uint32_t)c;
			if (u < 0x80)
				out += (char)u;
			else if (u < 0x800)
				out += (char)(0xC0 | u >> 6), out += (char)(0x80 | (u & 0x3F));
			else if (u < 0x10000)
				out += (char)(0xE0 | u >> 12), out += (char)(0x80 | (u >> 6 & 0x3F)), out += (char)(0x80 | (u & 0x3F));
			else
				out += (char)(0xF0 | u >> 18), out += (char)(0x80 | (u >> 12 & 0x3F)), out += (char)(0x80 | (u >> 6 & 0x3F)),
						out += (char)(0x80 | (u & 0x3F));
		}
		return out;
	}

	const std::map<std::string, std::string> kTesseractLanguage = {
		{"en", "eng"}, {"fr", "fra"}, {"de", "deu"}, {"es", "spa"}, {"it", "ita"}, {"ja", "jpn"}};

	struct Entry
	{
		std::vector<std::string> langs; //!< the languages the line holds for, empty for all
		std::string picture; //!< RUN/STATE
		int x, y, w, h;
		std::vector<std::string> contexts; //!< PO msgctxt, or =WORD for a word as it stands
		int line;
	};

	//! A word of figures alone: what a minigame asks the player to read as a number.
	bool IsNumber(const std::wstring& word)
	{
		return std::all_of(word.begin(), word.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; });
	}

	bool ReadManifest(const std::string& path, std::vector<Entry>& entries)
	{
		std::ifstream in(path);
		if (!in)
		{
			std::fprintf(stderr, "cortex_readback: cannot read %s\n", path.c_str());
			return false;
		}
		std::string line;
		for (int number = 1; std::getline(in, line); ++number)
		{
			const size_t hash = line.find('#');
			if (hash != std::string::npos)
				line.erase(hash);
			std::istringstream words(line);
			Entry e{};
			e.line = number;
			if (!(words >> e.picture))
				continue;
			if (e.picture[0] == '@')
			{
				std::istringstream codes(e.picture.substr(1));
				for (std::string code; std::getline(codes, code, ',');)
					e.langs.push_back(code);
				if (!(words >> e.picture) || e.langs.empty())
				{
					std::fprintf(stderr, "%s:%d: expected @LANG,... RUN/STATE X Y W H CONTEXT...\n", path.c_str(), number);
					return false;
				}
			}
			std::string context;
			while (words >> context)
				e.contexts.push_back(context);
			// The four numbers stand first among the rest.
			if (e.contexts.size() < 5 || e.picture.find('/') == std::string::npos)
			{
				std::fprintf(stderr, "%s:%d: expected RUN/STATE X Y W H CONTEXT...\n", path.c_str(), number);
				return false;
			}
			int* const box[] = {&e.x, &e.y, &e.w, &e.h};
			for (int i = 0; i < 4; ++i)
			{
				char* end = nullptr;
				const long v = std::strtol(e.contexts[i].c_str(), &end, 10);
				if (*end || e.contexts[i].empty() || v < 0 || v > 100000)
				{
					std::fprintf(stderr, "%s:%d: \"%s\" is not a pixel position\n", path.c_str(), number, e.contexts[i].c_str());
					return false;
				}
				*box[i] = (int)v;
			}
			e.contexts.erase(e.contexts.begin(), e.contexts.begin() + 4);
			for (const std::string& code : e.langs)
				if (!kTesseractLanguage.count(code))
				{
					std::fprintf(stderr, "%s:%d: unknown language %s\n", path.c_str(), number, code.c_str());
					return false;
				}
			entries.push_back(e);
		}
		return true;
	}

	//! The picture state.png, else the first picture (by frame) of a state in a run's
	//! folder, empty when there is none.
	std::string FirstPicture(const fs::path& run, const std::string& state)
	{
		if (fs::is_regular_file(run / (state + ".png")))
			return (run / (state + ".png")).string();
		std::string best;
		long bestFrame = -1;
		std::error_code ec;
		for (const fs::directory_entry& f : fs::directory_iterator(run, ec))
		{
			const std::string name = f.path().filename().string();
			if (name.size() <= state.size() + 5 || name.compare(0, state.size() + 1, state + "_") != 0
					|| f.path().extension() != ".png")
				continue;
			const std::string digits = name.substr(state.size() + 1, name.size() - state.size() - 5);
			if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos)
				continue;
			const long frame = std::atol(digits.c_str());
			if (bestFrame < 0 || frame < bestFrame)
				bestFrame = frame, best = f.path().string();
		}
		return best;
	}

}

int main(int argc, char** argv)
{
	std::setlocale(LC_CTYPE, "C.UTF-8");
	std::string po, manifest, shots, keep;
	double min = -1;
	int numbers = -1;
	std::vector<std::string> langs;
	for (int i = 1; i < argc; ++i)
	{
		const std::string a = argv[i];
		const bool value = i + 1 < argc;
		if (a == "--po" && value)
			po = argv[++i];
		else if (a == "--manifest" && value)
			manifest = argv[++i];
		else if (a == "--shots" && value)
			shots = argv[++i];
		else if (a == "--keep" && value)
			keep = argv[++i];
		else if (a == "--min" && value)
			min = std::atof(argv[++i]);
		else if (a == "--numbers" && value)
			numbers = std::atoi(argv[++i]);
		else if (kTesseractLanguage.count(a))
			langs.push_back(a);
		else
		{
			std::fprintf(stderr, "cortex_readback: unknown argument %s\n", a.c_str());
			langs.clear();
			break;
		}
	}
	if (po.empty() || manifest.empty() || shots.empty() || langs.empty())
	{
		std::fprintf(stderr, "usage: cortex_readback --po DIR --manifest FILE --shots DIR [--min PERCENT] [--numbers MISSED] [--keep DIR] "
							 "LANG... (en fr es de it ja)\n");
		return 2;
	}
	std::vector<Entry> entries;
	if (!ReadManifest(manifest, entries))
		return 2;
	const fs::path scratch = keep.empty() ? fs::temp_directory_path() / ("cortex_readback." + std::to_string(getpid())) : fs::path(keep);
	fs::create_directories(scratch);

	bool below = false, misread = false, failed = false;
	for (const std::string& lang : langs)
	{
		std::vector<PoEntry> texts;
		std::string error;
		if (!ReadPoFile((fs::path(po) / (lang + ".po")).string(), texts, error))
		{
			std::fprintf(stderr, "cortex_readback: %s\n", error.c_str());
			failed = true;
			continue;
		}
		std::map<std::string, std::string> byContext;
		for (const PoEntry& t : texts)
			byContext[t.context] = t.str;
		const bool japanese = lang == "ja";
		// Words and numbers apart: a number read as another is worse than a word missed.
		int expected = 0, read = 0, expectedNumbers = 0, readNumbers = 0, parts = 0;
		std::vector<std::string> misses;
		for (const Entry& e : entries)
		{
			const size_t slash = e.picture.rfind('/');
			const fs::path run = fs::path(shots) / lang / e.picture.substr(0, slash);
			if (!fs::is_directory(run) || (!e.langs.empty() && std::find(e.langs.begin(), e.langs.end(), lang) == e.langs.end()))
				continue;
			std::vector<std::wstring> want;
			for (const std::string& c : e.contexts)
			{
				if (c[0] == '=')
				{
					for (const std::wstring& w : Words(c.substr(1), japanese))
						want.push_back(w);
					continue;
				}
				// CONTEXT[A-B]: its words A to B only (from 1), what one page of a bubble shows.
				std::string context = c;
				size_t first = 1, last = SIZE_MAX;
				const size_t bracket = c.find('[');
				if (bracket != std::string::npos)
				{
					context = c.substr(0, bracket);
					if (std::sscanf(c.c_str() + bracket, "[%zu-%zu]", &first, &last) != 2 || first < 1 || last < first)
					{
						std::fprintf(stderr, "%s:%d: \"%s\": expected CONTEXT[FIRST-LAST]\n", manifest.c_str(), e.line, c.c_str());
						failed = true;
						continue;
					}
				}
				const auto text = byContext.find(context);
				if (text == byContext.end())
				{
					std::fprintf(stderr, "%s:%d: no text %s in %s.po\n", manifest.c_str(), e.line, context.c_str(), lang.c_str());
					failed = true;
					continue;
				}
				const std::vector<std::wstring> words = Words(text->second, japanese);
				for (size_t k = first - 1; k < std::min(last, words.size()); ++k)
					want.push_back(words[k]);
			}
			++parts;
			const std::string path = FirstPicture(run, e.picture.substr(slash + 1));
			PngPicture picture;
			std::string said;
			Part prepared;
			bool ran = false;
			const bool figures = !want.empty() && std::all_of(want.begin(), want.end(), IsNumber);
			const std::string part = (scratch / (lang + "_" + std::to_string(e.line) + ".png")).string();
			if (!path.empty())
				picture = ReadPngRgba(path);
			if (path.empty())
				said = "(no picture)";
			else if (!picture.ok)
				said = "(cannot read " + path + ": " + picture.error + ")";
			else if (!Prepare(picture, e.x, e.y, e.w, e.h, figures, prepared))
				said = "(the part lies outside the picture)";
			else if (!WriteGrey(part, prepared.width + 2 * kMargin, prepared.height + 2 * kMargin, prepared.grey))
				said = "(cannot write " + part + ")";
			else
			{
				const std::string& language = kTesseractLanguage.at(lang);
				said = figures ? ReadFigures(prepared, part, ran) : Tesseract(part, language, 6, false, ran);
				if (!ran)
				{
					std::fprintf(stderr, "cortex_readback: tesseract failed on %s (is its %s data installed?)\n", part.c_str(),
							language.c_str());
					failed = true;
				}
				if (keep.empty())
					fs::remove(part);
				else // the part as the screen shows it, beside what tesseract was given
					WriteGrey((scratch / (lang + "_" + std::to_string(e.line) + "_screen.png")).string(), prepared.width,
							prepared.height, prepared.screen);
			}
			std::vector<std::wstring> got = Words(said, japanese);
			std::string missed;
			for (const std::wstring& word : want)
			{
				const bool number = IsNumber(word);
				++(number ? expectedNumbers : expected);
				const auto hit = std::find(got.begin(), got.end(), word);
				if (hit != got.end())
					got.erase(hit), ++(number ? readNumbers : read);
				else
					missed += (missed.empty() ? "" : " ") + std::string(number ? "#" : "") + Utf8(word);
			}
			if (!missed.empty())
			{
				std::string plain = said;
				std::replace(plain.begin(), plain.end(), '\n', ' ');
				while (!plain.empty() && plain.back() == ' ')
					plain.pop_back();
				misses.push_back("  " + missed + "   (" + e.picture + " line " + std::to_string(e.line) + ", read \"" + plain + "\")");
			}
		}
		const double share = expected ? 100.0 * read / expected : 0.0;
		std::printf("%s: %d of %d words read back (%.1f %%), %d of %d numbers, on %d parts\n", lang.c_str(), read, expected, share,
				readNumbers, expectedNumbers, parts);
		for (const std::string& m : misses)
			std::printf("%s\n", m.c_str());
		if (!japanese && min >= 0 && (expected == 0 || share < min))
			below = true;
		if (numbers >= 0 && expectedNumbers - readNumbers > numbers)
			misread = true;
	}
	if (keep.empty())
		fs::remove_all(scratch);
	return failed ? 2 : below || misread ? 1 : 0;
}
