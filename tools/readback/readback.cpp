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
	// several times larger, black on white, with a margin around them.
	const int kScale = 4;
	const int kMargin = 16;
	//! Where ink begins, from the ground's shade towards the ink's.
	const float kInkLevel = 0.5f;

	//! The part (x, y, w, h) of the picture scaled up smoothly, then split into ink and
	//! ground; ink that touches the part's edge (a button's rim, a card cut by the part) is
	//! left out. False when the part lies outside the picture.
	bool Prepare(const PngPicture& picture, int x, int y, int w, int h, int& outW, int& outH, std::vector<std::uint8_t>& out,
			std::vector<std::uint8_t>& scaled)
	{
		if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > (int)picture.width || y + h > (int)picture.height)
			return false;
		const auto at = [&](int i, int j) {
			i = std::clamp(i, 0, w - 1), j = std::clamp(j, 0, h - 1);
			const std::uint8_t* p = &picture.rgb[((size_t)(y + j) * picture.width + x + i) * 4];
			// The brightest channel: white letters on blue stand out most there.
			return (float)std::max({p[0], p[1], p[2]});
		};
		const int sw = w * kScale, sh = h * kScale;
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
		// lightest or darkest shade, leaving out a few stray pixels) and begins half way
		// there, so that grounds of two shades (a bar's bands) stay ground. Ink joined to the
		// part's edge (a button's rim, a card the part cuts) goes; of light and dark ink, the
		// one with more left is the letters.
		const size_t total = (size_t)sw * sh;
		const auto shadeAt = [&](size_t rank) {
			size_t seen = 0;
			for (int v = 0; v < 256; ++v)
				if ((seen += (size_t)histogram[v]) > rank)
					return v;
			return 255;
		};
		const int median = shadeAt(total / 2), darkest = shadeAt(total / 500), lightest = shadeAt(total - 1 - total / 500);
		const auto inkOf = [&](bool light, std::vector<std::uint8_t>& ink) {
			const int level = median + (int)(kInkLevel * ((light ? lightest : darkest) - median));
			ink.assign(total, 0);
			for (size_t k = 0; k < total; ++k)
				ink[k] = light ? scaled[k] > level && lightest > median : scaled[k] < level && darkest < median;
			std::vector<int> stack;
			for (int i = 0; i < sw; ++i)
				stack.push_back(i), stack.push_back((sh - 1) * sw + i);
			for (int j = 0; j < sh; ++j)
				stack.push_back(j * sw), stack.push_back(j * sw + sw - 1);
			while (!stack.empty())
			{
				const int k = stack.back();
				stack.pop_back();
				if (!ink[(size_t)k])
					continue;
				ink[(size_t)k] = 0;
				const int i = k % sw, j = k / sw;
				if (i > 0)
					stack.push_back(k - 1);
				if (i + 1 < sw)
					stack.push_back(k + 1);
				if (j > 0)
					stack.push_back(k - sw);
				if (j + 1 < sh)
					stack.push_back(k + sw);
			}
			return std::count(ink.begin(), ink.end(), 1);
		};
		std::vector<std::uint8_t> ink, darkInk;
		if (inkOf(false, darkInk) > inkOf(true, ink))
			ink.swap(darkInk);
		outW = sw + 2 * kMargin;
		outH = sh + 2 * kMargin;
		out.assign((size_t)outW * outH, 255);
		for (int j = 0; j < sh; ++j)
			for (int i = 0; i < sw; ++i)
				if (ink[(size_t)j * sw + i])
					out[(size_t)(j + kMargin) * outW + i + kMargin] = 0;
		return true;
	}

	std::string Quote(const std::string& s)
	{
		std::string q = "'";
		for (char c : s)
			q += c == '\'' ? std::string("'\\''") : std::string(1, c);
		return q + "'";
	}

	//! What tesseract reads on a picture, empty when it could not run. A part of figures
	//! alone (the numbers on a ball, a card, a tile) is read as the player reads it: as one
	//! number, or one line of them, of figures only; a figure that looks like another is
	//! still read as that other.
	std::string Tesseract(const std::string& path, const std::string& language, int numbersOnly, bool& ran)
	{
		const std::string layout = numbersOnly == 0 ? " --psm 6"
				: std::string(numbersOnly == 1 ? " --psm 8" : " --psm 7") + " -c tessedit_char_whitelist=0123456789/%.+-";
		// One thread: the parts are small, and the builds beside it have the other cores.
		const std::string command = "OMP_THREAD_LIMIT=1 tesseract " + Quote(path) + " stdout -l " + language + layout + " 2>/dev/null";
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
		return text;
	}

	//! The words of a text: runs of letters and figures, upper case. Japanese, which puts no
	//! space between words, counts each character.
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
			int w = 0, h = 0;
			std::vector<std::uint8_t> grey, scaled;
			bool ran = false;
			const std::string part = (scratch / (lang + "_" + std::to_string(e.line) + ".png")).string();
			if (!path.empty())
				picture = ReadPngRgba(path);
			if (path.empty())
				said = "(no picture)";
			else if (!picture.ok)
				said = "(cannot read " + path + ": " + picture.error + ")";
			else if (!Prepare(picture, e.x, e.y, e.w, e.h, w, h, grey, scaled))
				said = "(the part lies outside the picture)";
			else if (!WriteGrey(part, w, h, grey))
				said = "(cannot write " + part + ")";
			else
			{
				const bool figures = !want.empty() && std::all_of(want.begin(), want.end(), IsNumber);
				said = Tesseract(part, kTesseractLanguage.at(lang), figures ? (int)want.size() : 0, ran);
				if (!ran)
				{
					std::fprintf(stderr, "cortex_readback: tesseract failed on %s (is its %s data installed?)\n", part.c_str(),
							kTesseractLanguage.at(lang).c_str());
					failed = true;
				}
				if (keep.empty())
					fs::remove(part);
				else // the part as the screen shows it, beside what tesseract was given
					WriteGrey((scratch / (lang + "_" + std::to_string(e.line) + "_screen.png")).string(), e.w * kScale,
							e.h * kScale, scaled);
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
