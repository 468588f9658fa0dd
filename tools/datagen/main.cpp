// Builds the demo data folder the game runs on: string tables of the six languages,
// the start-up scripts, the minigames' tuning files, and placeholder fonts and
// sprites. Everything is made with the project's own writers.
//
//   cortex_datagen [DIR]     (default: build/data)
//
// DIR stands for the game's "data/" folder: "data/text/gamestring_en.bin" is
// written as DIR/text/gamestring_en.bin. Existing files are replaced.
#include "Common/ASpriteWriter.h"
#include "Common.h"
#include "DemoTexts.h"
#include "FaceGlyphs.h"
#include "MiniGamesA.h"
#include "MiniGamesC.h"
#include "MiniGamesD.h"
#include "StressBonusData.h"
#include "BrainVisionGames.h"
#include "Leaderboard.h"
#include "Lang.h"
#include "MiniGame/MiniGameDatabase.h"
#include "MiniGame/TuningFileWriter.h"
#include "StringTableWriter.h"
#include "Common/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include "Keycodes.h"

#include "lua_tinker/lua_tinker.h"

#include <lua.hpp>

#include <algorithm>
#include <cmath>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <map>
#include <set>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

// The source's po/ folder (generated with the build).
extern const char* const kDefaultPoDir;

// Sounds.cpp
bool WriteDemoSounds(const fs::path& dataDir, int& files, std::string& error);
// Stages.cpp
bool WriteDemoStages(const fs::path& dataDir, int& files, std::string& error);
// Tuning.cpp
bool WriteFrameworkTuning(const fs::path& dataDir, int& files, std::string& error);
// Art.cpp
bool WriteDemoArt(const fs::path& dataDir, int& files, std::string& error);
bool WriteDemoMarks(const fs::path& dataDir, int& files, std::string& error);
// MiniGamesB.cpp
#include "MiniGamesB.h"
// Menus.cpp (after the placeholder sprites, which it replaces for the menus)
bool WriteDemoMenus(const fs::path& dataDir, int& files, std::string& error);
// MainMenus.cpp
bool WriteDemoMainMenus(const fs::path& dataDir, int& files, std::string& error);

// Pages.cpp
bool WriteDemoPages(const fs::path& dataDir, int& files, std::string& error);
// ProfilePages.cpp
bool WriteDemoProfilePages(const fs::path& dataDir, int& files, std::string& error);
// Tavnet.cpp
bool WriteDemoTavnet(const fs::path& dataDir, int& files, std::string& error);
bool WriteDemoTavnetScreens(const fs::path& dataDir, int& files, std::string& error);
// Avatars.cpp
bool WriteDemoAvatars(const fs::path& dataDir, int& files, std::string& error);
// Catalogue.cpp
bool WriteDemoCatalogue(const fs::path& dataDir, int& files, std::string& error);
// Music.cpp
bool WriteDemoMusicPanel(const fs::path& dataDir, int& files, std::string& error);
bool WriteDemoMusicFolder(const fs::path& dir, int& files, std::string& error);

namespace
{
	std::string g_error;
	int g_files = 0;

	bool Fail(const std::string& what)
	{
		if (g_error.empty())
			g_error = what;
		return false;
	}

	bool MakeParent(const fs::path& file)
	{
		std::error_code ec;
		fs::create_directories(file.parent_path(), ec);
		return !ec || Fail("cannot create " + file.parent_path().string() + ": " + ec.message());
	}

	bool WriteText(const fs::path& file, const std::string& text)
	{
		if (!MakeParent(file))
			return false;
		std::FILE* f = std::fopen(file.string().c_str(), "wb");
		if (!f)
			return Fail("cannot create " + file.string());
		const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
		if (std::fclose(f) != 0 || !ok)
			return Fail("cannot write " + file.string());
		++g_files;
		return true;
	}

	// ------------------------------------------------------------ string tables

	std::wstring Widen(const std::string& s)
	{
		return std::wstring(s.begin(), s.end());
	}

	//! What an entry the PO files lack reads: its table, id and language, in characters
	//! every font has, the Japanese one too.
	std::wstring PlaceholderText(int content, int id, const char* code)
	{
		static const char* const kKind[] = { "Text", "Coach", "Credits" };
		return Widen(std::string(kKind[content]) + " " + std::to_string(id) + " - " + code);
	}

	//! Coach lines whose words are not in the PO files yet but whose format a page fills.
	std::wstring CoachFallback(int id, const char* code)
	{
		if (id == 884)
			return Widen(std::string(code) == "en" ? "Your brain works at %d%% today. Well done!"
				: std::string(code) + ": Your brain works at %d%% today. Well done!");
		return PlaceholderText(LangMgr::TEXT_COACHSTRING, id, code);
	}

	bool WriteStringTables(const fs::path& out)
	{
		for (int lang = 0; lang < LangMgr::k_LangNum; ++lang)
		{
			const std::string code(LangMgr::k_LangCodes + lang * 2, 2);
			for (int content = 0; content < LangMgr::k_TextContentNum; ++content)
			{
				StringTableWriter writer;
				for (int id = 0; id < LangMgr::k_TextCount[content]; ++id)
				{
					const std::wstring* po = DemoText(content, lang, id);
					const std::wstring text = po ? *po
						: content == LangMgr::TEXT_COACHSTRING ? CoachFallback(id, code.c_str())
						: PlaceholderText(content, id, code.c_str());
					if (!writer.AddText(text))
						return Fail("text refused: " + writer.GetError());
				}
				char path[64];
				LangMgr::GetStringResPath(LangMgr::TextContent(content), lang, path, sizeof(path));
				// The game's paths start with "data/"; DIR stands for that folder.
				const fs::path file = out / (path + 5);
				if (!MakeParent(file) || !writer.Write(file.string()))
					return Fail("cannot write " + file.string() + ": " + writer.GetError());
				++g_files;
			}
		}
		return true;
	}

	// ------------------------------------------------------------ start-up scripts

	const char* const kStrictLua =
		"-- Declared globals. Scripts make globals on purpose through declare(); reading a\n"
		"-- global that was never set stays allowed (the game looks some up itself).\n"
		"function declare(name, value)\n"
		"  rawset(_G, name, value)\n"
		"end\n";

	const char* const kUtilityLua =
		"-- Small helpers shared by the game's scripts.\n"
		"function clamp(v, lo, hi)\n"
		"  if v < lo then return lo end\n"
		"  if v > hi then return hi end\n"
		"  return v\n"
		"end\n"
		"\n"
		"function round(v)\n"
		"  return math.floor(v + 0.5)\n"
		"end\n"
		"\n"
		"function table_copy(t)\n"
		"  local c = {}\n"
		"  for k, v in pairs(t) do c[k] = v end\n"
		"  return c\n"
		"end\n"
		"\n"
		"function lerp(a, b, t)\n"
		"  return a + (b - a) * t\n"
		"end\n";

	struct KeyCode
	{
		const char* name;
		int value;
	};
#define K(k) { #k, irr::k }
	const KeyCode kKeyCodes[] = {
	K(KEY_LBUTTON), K(KEY_RBUTTON), K(KEY_CANCEL), K(KEY_MBUTTON), K(KEY_XBUTTON1), K(KEY_XBUTTON2), 
	K(KEY_BACK), K(KEY_TAB), K(KEY_CLEAR), K(KEY_RETURN), K(KEY_SHIFT), K(KEY_CONTROL), 
	K(KEY_MENU), K(KEY_PAUSE), K(KEY_CAPITAL), K(KEY_KANA), K(KEY_HANGUEL), K(KEY_HANGUL), 
	K(KEY_JUNJA), K(KEY_FINAL), K(KEY_HANJA), K(KEY_KANJI), K(KEY_ESCAPE), K(KEY_CONVERT), 
	K(KEY_NONCONVERT), K(KEY_ACCEPT), K(KEY_MODECHANGE), K(KEY_SPACE), K(KEY_PRIOR), K(KEY_NEXT), 
	K(KEY_END), K(KEY_HOME), K(KEY_LEFT), K(KEY_UP), K(KEY_RIGHT), K(KEY_DOWN), 
	K(KEY_SELECT), K(KEY_PRINT), K(KEY_EXECUT), K(KEY_SNAPSHOT), K(KEY_INSERT), K(KEY_DELETE), 
	K(KEY_HELP), K(KEY_KEY_0), K(KEY_KEY_1), K(KEY_KEY_2), K(KEY_KEY_3), K(KEY_KEY_4), 
	K(KEY_KEY_5), K(KEY_KEY_6), K(KEY_KEY_7), K(KEY_KEY_8), K(KEY_KEY_9), K(KEY_KEY_A), 
	K(KEY_KEY_B), K(KEY_KEY_C), K(KEY_KEY_D), K(KEY_KEY_E), K(KEY_KEY_F), K(KEY_KEY_G), 
	K(KEY_KEY_H), K(KEY_KEY_I), K(KEY_KEY_J), K(KEY_KEY_K), K(KEY_KEY_L), K(KEY_KEY_M), 
	K(KEY_KEY_N), K(KEY_KEY_O), K(KEY_KEY_P), K(KEY_KEY_Q), K(KEY_KEY_R), K(KEY_KEY_S), 
	K(KEY_KEY_T), K(KEY_KEY_U), K(KEY_KEY_V), K(KEY_KEY_W), K(KEY_KEY_X), K(KEY_KEY_Y), 
	K(KEY_KEY_Z), K(KEY_LWIN), K(KEY_RWIN), K(KEY_APPS), K(KEY_SLEEP), K(KEY_NUMPAD0), 
	K(KEY_NUMPAD1), K(KEY_NUMPAD2), K(KEY_NUMPAD3), K(KEY_NUMPAD4), K(KEY_NUMPAD5), K(KEY_NUMPAD6), 
	K(KEY_NUMPAD7), K(KEY_NUMPAD8), K(KEY_NUMPAD9), K(KEY_MULTIPLY), K(KEY_ADD), K(KEY_SEPARATOR), 
	K(KEY_SUBTRACT), K(KEY_DECIMAL), K(KEY_DIVIDE), K(KEY_F1), K(KEY_F2), K(KEY_F3), 
	K(KEY_F4), K(KEY_F5), K(KEY_F6), K(KEY_F7), K(KEY_F8), K(KEY_F9), 
	K(KEY_F10), K(KEY_F11), K(KEY_F12), K(KEY_F13), K(KEY_F14), K(KEY_F15), 
	K(KEY_F16), K(KEY_F17), K(KEY_F18), K(KEY_F19), K(KEY_F20), K(KEY_F21), 
	K(KEY_F22), K(KEY_F23), K(KEY_F24), K(KEY_NUMLOCK), K(KEY_SCROLL), K(KEY_LSHIFT), 
	K(KEY_RSHIFT), K(KEY_LCONTROL), K(KEY_RCONTROL), K(KEY_LMENU), K(KEY_RMENU), K(KEY_OEM_1), 
	K(KEY_PLUS), K(KEY_COMMA), K(KEY_MINUS), K(KEY_PERIOD), K(KEY_OEM_2), K(KEY_OEM_3), 
	K(KEY_OEM_4), K(KEY_OEM_5), K(KEY_OEM_6), K(KEY_OEM_7), K(KEY_OEM_8), K(KEY_OEM_AX), 
	K(KEY_OEM_102), K(KEY_ATTN), K(KEY_CRSEL), K(KEY_EXSEL), K(KEY_EREOF), K(KEY_PLAY), 
	K(KEY_ZOOM), K(KEY_PA1), K(KEY_OEM_CLEAR), K(KEY_NONE)
	};
#undef K

	//! Writes a script after checking that it compiles and runs with the libraries the
	//! game gives its scripts, so a broken script never reaches the game (where script
	//! errors are fatal).
	bool WriteScript(const fs::path& file, const std::string& text)
	{
		lua_State* L = lua_tinker::open();
		const bool ok = luaL_loadbuffer(L, text.data(), text.size(), file.string().c_str()) == 0
			&& lua_pcall(L, 0, 0, 0) == 0;
		const std::string message = ok ? std::string() : std::string(lua_tostring(L, -1));
		lua_close(L);
		if (!ok)
			return Fail("script does not run: " + message);
		return WriteText(file, text);
	}

	bool WriteScripts(const fs::path& out)
	{
		std::string keys = "-- The engine's key codes, as carried by key events.\n";
		for (const KeyCode& k : kKeyCodes)
			keys += std::string(k.name) + " = " + std::to_string(k.value) + "\n";
		return WriteScript(out / "scripts/strict.lua", kStrictLua) && WriteScript(out / "scripts/utility.lua", kUtilityLua)
			&& WriteScript(out / "scripts/keycodes.lua", keys);
	}

	// ------------------------------------------------------------ tuning files

	bool WriteTuningFiles(const fs::path& out)
	{
		for (const tagMiniGameInfo& info : k_MiniGameInfo)
		{
			TuningFileWriter w;
			// Base points per band for the trainings and the three daily tests.
			for (int mode = 0; mode < 4; ++mode)
				for (int band = 0; band < 3; ++band)
					w.Set(mode * 3 + band, short(10 + 5 * band));
			w.Set(12, 100);  // score at level 0
			w.Set(13, 300);  // score at level 100
			w.Set(14, 2500); // fast limit at level 0, ms
			w.Set(15, 1500); // fast limit at level 100
			w.Set(16, 6000); // slow limit at level 0
			w.Set(17, 4000); // slow limit at level 100
			const fs::path file = out / (TuningFileWriter::PathOf(info.name).substr(5));
			if (!MakeParent(file) || !w.Write(file.string()))
				return Fail(w.GetError());
			++g_files;
		}
		return true;
	}

	// ------------------------------------------------------------ fonts

	//! A 5 x 7 bitmap font of our own for the printable ASCII characters: seven rows
	//! per glyph, bit 4 the leftmost pixel. Lower case shares the capitals' shapes.
	const std::uint8_t kGlyphs5x7[][7] = {
		{ 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00 }, // space
		{ 0x04, 0x04, 0x04, 0x04, 0x04, 0x00, 0x04 }, // !
		{ 0x0A, 0x0A, 0x00, 0x00, 0x00, 0x00, 0x00 }, // "
		{ 0x0A, 0x1F, 0x0A, 0x0A, 0x0A, 0x1F, 0x0A }, // #
		{ 0x04, 0x0F, 0x14, 0x0E, 0x05, 0x1E, 0x04 }, // $
		{ 0x18, 0x19, 0x02, 0x04, 0x08, 0x13, 0x03 }, // %
		{ 0x0C, 0x12, 0x14, 0x08, 0x15, 0x12, 0x0D }, // &
		{ 0x04, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00 }, // '
		{ 0x02, 0x04, 0x08, 0x08, 0x08, 0x04, 0x02 }, // (
		{ 0x08, 0x04, 0x02, 0x02, 0x02, 0x04, 0x08 }, // )
		{ 0x00, 0x04, 0x15, 0x0E, 0x15, 0x04, 0x00 }, // *
		{ 0x00, 0x04, 0x04, 0x1F, 0x04, 0x04, 0x00 }, // +
		{ 0x00, 0x00, 0x00, 0x00, 0x0C, 0x04, 0x08 }, // ,
		{ 0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00 }, // -
		{ 0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C }, // .
		{ 0x00, 0x01, 0x02, 0x04, 0x08, 0x10, 0x00 }, // /
		// A plain oval: a slash across it splits its hole in two, which reads as an 8
		// once the art's outline and the screen's filtering thicken the strokes.
		{ 0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E }, // 0
		{ 0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E }, // 1
		{ 0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F }, // 2
		{ 0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E }, // 3
		{ 0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02 }, // 4
		{ 0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E }, // 5
		{ 0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E }, // 6
		{ 0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08 }, // 7
		{ 0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E }, // 8
		{ 0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C }, // 9
		{ 0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x0C, 0x00 }, // :
		{ 0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x04, 0x08 }, // ;
		{ 0x02, 0x04, 0x08, 0x10, 0x08, 0x04, 0x02 }, // <
		{ 0x00, 0x00, 0x1F, 0x00, 0x1F, 0x00, 0x00 }, // =
		{ 0x08, 0x04, 0x02, 0x01, 0x02, 0x04, 0x08 }, // >
		{ 0x0E, 0x11, 0x01, 0x02, 0x04, 0x00, 0x04 }, // ?
		{ 0x0E, 0x11, 0x01, 0x0D, 0x15, 0x15, 0x0E }, // @
		{ 0x0E, 0x11, 0x11, 0x11, 0x1F, 0x11, 0x11 }, // A
		{ 0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E }, // B
		{ 0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E }, // C
		{ 0x1C, 0x12, 0x11, 0x11, 0x11, 0x12, 0x1C }, // D
		{ 0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F }, // E
		{ 0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10 }, // F
		{ 0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F }, // G
		{ 0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11 }, // H
		{ 0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E }, // I
		{ 0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C }, // J
		{ 0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11 }, // K
		{ 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F }, // L
		{ 0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11 }, // M
		{ 0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11 }, // N
		{ 0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E }, // O
		{ 0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10 }, // P
		{ 0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D }, // Q
		{ 0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11 }, // R
		{ 0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E }, // S
		{ 0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04 }, // T
		{ 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E }, // U
		{ 0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04 }, // V
		{ 0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A }, // W
		{ 0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11 }, // X
		{ 0x11, 0x11, 0x11, 0x0A, 0x04, 0x04, 0x04 }, // Y
		{ 0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F }, // Z
		{ 0x0E, 0x08, 0x08, 0x08, 0x08, 0x08, 0x0E }, // [
		{ 0x00, 0x10, 0x08, 0x04, 0x02, 0x01, 0x00 }, // backslash
		{ 0x0E, 0x02, 0x02, 0x02, 0x02, 0x02, 0x0E }, // ]
		{ 0x04, 0x0A, 0x11, 0x00, 0x00, 0x00, 0x00 }, // ^
		{ 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x1F }, // _
		{ 0x08, 0x04, 0x02, 0x00, 0x00, 0x00, 0x00 }, // `
	};
	const std::uint8_t kGlyphsBraces[][7] = {
		{ 0x02, 0x04, 0x04, 0x08, 0x04, 0x04, 0x02 }, // {
		{ 0x04, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04 }, // |
		{ 0x08, 0x04, 0x04, 0x02, 0x04, 0x04, 0x08 }, // }
		{ 0x00, 0x00, 0x08, 0x15, 0x02, 0x00, 0x00 }, // ~
	};
}

namespace
{
	typedef std::array<std::uint8_t, 7> Rows;

	//! A letter with an accent: the accent on the top row, a clear row, and the letter
	//! squeezed into the five rows below (of two equal neighbouring rows one goes, so strokes
	//! keep their shape). Without the clear row an accent joins its letter at the menus'
	//! scales: two dots join the uprights of a U or an A and read as a bar, an acute reads as
	//! a serif of the letter's top.
	Rows Accented(wchar_t base, std::uint8_t accent)
	{
		const std::uint8_t* b = kGlyphs5x7[base - 0x20];
		std::vector<std::uint8_t> rows(b, b + 7);
		for (size_t keep = 5; rows.size() > keep;)
		{
			size_t drop = 1;
			for (size_t r = 1; r + 1 < rows.size(); ++r)
				if (rows[r] == rows[r + 1])
				{
					drop = r;
					break;
				}
			rows.erase(rows.begin() + (std::ptrdiff_t)drop);
		}
		Rows out{};
		out[0] = accent;
		std::copy(rows.begin(), rows.end(), out.end() - (std::ptrdiff_t)rows.size());
		return out;
	}

	//! Where Debian's fonts-vlgothic puts the face the Japanese glyphs are drawn from.
	const char* const kJapaneseFaces[] = {
		"/usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf",
		"/usr/share/fonts/truetype/fonts-japanese-gothic.ttf",
	};

	//! Glyphs beyond ASCII that the European texts use: accented capitals stand for both
	//! cases, as the plain letters do.
	const std::map<wchar_t, Rows>& ExtraGlyphs()
	{
		static const std::map<wchar_t, Rows> glyphs = [] {
			enum : std::uint8_t { GRAVE = 0x08, ACUTE = 0x02, CIRC = 0x0E, UML = 0x0A, TILDE = 0x0D, RING = 0x04 };
			const struct { const wchar_t* letters; wchar_t base; std::uint8_t accent; } kAccents[] = {
				{L"\u00C0\u00E0", L'A', GRAVE}, {L"\u00C1\u00E1", L'A', ACUTE}, {L"\u00C2\u00E2", L'A', CIRC},
				{L"\u00C3\u00E3", L'A', TILDE}, {L"\u00C4\u00E4", L'A', UML}, {L"\u00C5\u00E5", L'A', RING},
				{L"\u00C8\u00E8", L'E', GRAVE}, {L"\u00C9\u00E9", L'E', ACUTE}, {L"\u00CA\u00EA", L'E', CIRC},
				{L"\u00CB\u00EB", L'E', UML}, {L"\u00CC\u00EC", L'I', GRAVE}, {L"\u00CD\u00ED", L'I', ACUTE},
				{L"\u00CE\u00EE", L'I', CIRC}, {L"\u00CF\u00EF", L'I', UML}, {L"\u00D1\u00F1", L'N', TILDE},
				{L"\u00D2\u00F2", L'O', GRAVE}, {L"\u00D3\u00F3", L'O', ACUTE}, {L"\u00D4\u00F4", L'O', CIRC},
				{L"\u00D5\u00F5", L'O', TILDE}, {L"\u00D6\u00F6", L'O', UML}, {L"\u00D9\u00F9", L'U', GRAVE},
				{L"\u00DA\u00FA", L'U', ACUTE}, {L"\u00DB\u00FB", L'U', CIRC}, {L"\u00DC\u00FC", L'U', UML},
				{L"\u00DD\u00FD", L'Y', ACUTE}, {L"\u0178\u00FF", L'Y', UML},
			};
			std::map<wchar_t, Rows> m;
			for (const auto& a : kAccents)
				for (const wchar_t* c = a.letters; *c; ++c)
					m[*c] = Accented(a.base, a.accent);
			// The cedilla hangs below a C of six rows.
			m[L'\u00C7'] = m[L'\u00E7'] = Rows{0x0E, 0x11, 0x10, 0x10, 0x11, 0x0E, 0x04};
			m[L'\u00DF'] = Rows{0x0C, 0x12, 0x12, 0x14, 0x12, 0x11, 0x16};           // sharp s
			m[L'\u0152'] = m[L'\u0153'] = Rows{0x0F, 0x14, 0x14, 0x17, 0x14, 0x14, 0x0F}; // oe
			m[L'\u00BF'] = Rows{0x04, 0x00, 0x04, 0x08, 0x10, 0x11, 0x0E};           // inverted ?
			m[L'\u00A1'] = Rows{0x04, 0x00, 0x04, 0x04, 0x04, 0x04, 0x04};           // inverted !
			m[L'\u00AB'] = Rows{0x00, 0x05, 0x0A, 0x14, 0x0A, 0x05, 0x00};           // <<
			m[L'\u00BB'] = Rows{0x00, 0x14, 0x0A, 0x05, 0x0A, 0x14, 0x00};           // >>
			m[L'\u2018'] = m[L'\u2019'] = Rows{0x04, 0x04, 0x08, 0x00, 0x00, 0x00, 0x00};
			m[L'\u201C'] = m[L'\u201D'] = m[L'\u201E'] = Rows{0x0A, 0x0A, 0x14, 0x00, 0x00, 0x00, 0x00};
			m[L'\u2026'] = Rows{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x15};           // ellipsis
			m[L'\u00B0'] = Rows{0x0C, 0x12, 0x0C, 0x00, 0x00, 0x00, 0x00};           // degree
			m[L'\u00BA'] = Rows{0x0E, 0x11, 0x0E, 0x00, 0x1F, 0x00, 0x00};           // ordinal o
			return m;
		}();
		return glyphs;
	}
}

namespace
{
	//! The marks the pixel font draws over (or, the cedilla, under) a full-height capital.
	enum class PixelMark { None, Grave, Acute, Circumflex, Tilde, Dots, Ring, Cedilla };

	//! The plain capital under an accented letter of either case and its mark; the letter
	//! itself and None for any other.
	std::pair<wchar_t, PixelMark> MarkedLetter(wchar_t c)
	{
		static const std::map<wchar_t, std::pair<wchar_t, PixelMark>> marks = [] {
			const struct { const wchar_t* letters; PixelMark mark; } kMarks[] = {
				{L"\u00C0\u00C8\u00CC\u00D2\u00D9", PixelMark::Grave},
				{L"\u00C1\u00C9\u00CD\u00D3\u00DA\u00DD", PixelMark::Acute},
				{L"\u00C2\u00CA\u00CE\u00D4\u00DB", PixelMark::Circumflex},
				{L"\u00C3\u00D1\u00D5", PixelMark::Tilde},
				{L"\u00C4\u00CB\u00CF\u00D6\u00DC\u0178", PixelMark::Dots},
				{L"\u00C5", PixelMark::Ring},
				{L"\u00C7", PixelMark::Cedilla},
			};
			static const wchar_t kBases[] = L"AAAAAA\u00C6CEEEEIIII\u00D0NOOOOO\u00D7\u00D8UUUUY";
			std::map<wchar_t, std::pair<wchar_t, PixelMark>> m;
			for (const auto& k : kMarks)
				for (const wchar_t* c = k.letters; *c; ++c)
				{
					const wchar_t base = *c == 0x0178 ? L'Y' : kBases[*c - 0x00C0];
					m[*c] = {base, k.mark};
					// The small letter of each (\u00FF for \u0178) draws the same.
					m[*c == 0x0178 ? wchar_t(0x00FF) : wchar_t(*c + 0x20)] = {base, k.mark};
				}
			return m;
		}();
		const auto it = marks.find(c);
		return it == marks.end() ? std::make_pair(c, PixelMark::None) : it->second;
	}

	//! A mark's pattern ('X' lit), two rows. Where it stands in cells of the letters' own
	//! size, over the middle three of a letter's five columns (the tilde over all five); in
	//! flatter cells, four columns wide (the tilde five, the dots six), as the faces' drawn
	//! accents: a grave or an acute a step across two rows, a circumflex a peak.
	const char* const* MarkPattern(PixelMark mark, bool full)
	{
		static const char* const kFull[][2] = {
			{"XX.", ".XX"}, {".XX", "XX."}, {".X.", "X.X"}, {".XX.X", "X.XX."}, {"...", "X.X"}, {"XXX", "X.X"},
			{".X.", "XX."},
		};
		static const char* const kFlat[][2] = {
			{"XX..", "..XX"}, {"..XX", "XX.."}, {".XX.", "X..X"}, {".XX.X", "X.XX."}, {"XX..XX", "XX..XX"},
			{".XX.", "X..X"}, {".X", "XX"},
		};
		if (mark == PixelMark::None)
			return nullptr;
		return (full ? kFull : kFlat)[(int)mark - 1];
	}
}

// Shared with the other art of the demo data (Common.h).
const std::uint8_t* GlyphRows(wchar_t c)
{
	if (c >= L'a' && c <= L'z')
		c = wchar_t(c - L'a' + L'A');
	if (c >= 0x20 && c <= 0x60)
		return kGlyphs5x7[c - 0x20];
	if (c >= 0x7B && c <= 0x7E)
		return kGlyphsBraces[c - 0x7B];
	const auto& extra = ExtraGlyphs();
	const auto it = extra.find(c);
	return it == extra.end() ? nullptr : it->second.data();
}

namespace
{
	//! A kana or kanji of the pixel font: lit pixels of a square 8 x scale across.
	struct WideGlyph
	{
		int size = 0;
		std::vector<bool> on;
	};

	//! Kana and kanji come from the Japanese gothic face, their em square 8 x scale pixels
	//! (a scale higher than the 5 x 7 letters: the kana stand as tall as the capitals),
	//! emboldened a little toward the letters' stroke (more would fill the kanji), and lit
	//! where ink covers over half a pixel: they stay as sharp as the letters beside them.
	//! Null for a character the face lacks.
	const WideGlyph* Wide(wchar_t c, int scale)
	{
		static std::map<std::pair<wchar_t, int>, WideGlyph> cache;
		static FT_Library library = nullptr;
		static FT_Face face = nullptr;
		if (c < 0x3000 || scale < 1)
			return nullptr;
		const auto key = std::make_pair(c, scale);
		const auto found = cache.find(key);
		if (found != cache.end())
			return found->second.size ? &found->second : nullptr;
		if (!library && FT_Init_FreeType(&library) == 0)
			for (const char* path : kJapaneseFaces)
				if (!face && FT_New_Face(library, path, 0, &face) != 0)
					face = nullptr;
		WideGlyph& g = cache[key];
		const int size = 8 * scale;
		if (!face || FT_Set_Pixel_Sizes(face, 0, (FT_UInt)size) != 0 || FT_Get_Char_Index(face, (FT_ULong)c) == 0
				|| FT_Load_Char(face, (FT_ULong)c, FT_LOAD_NO_BITMAP) != 0
				|| face->glyph->format != FT_GLYPH_FORMAT_OUTLINE
				|| FT_Outline_Embolden(&face->glyph->outline, 24 * scale) != 0
				|| FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
			return nullptr;
		g.size = size;
		g.on.assign((size_t)(size * size), false);
		const FT_Bitmap& bm = face->glyph->bitmap;
		// The em square is the cell, its baseline an eighth of it above the bottom; a glyph
		// that would reach past the cell is moved in, never cut.
		const int left = std::clamp(face->glyph->bitmap_left + (size - (int)(face->glyph->advance.x >> 6)) / 2, 0,
				std::max(0, size - (int)bm.width));
		const int top = std::clamp(size - size / 8 - face->glyph->bitmap_top, 0, std::max(0, size - (int)bm.rows));
		for (unsigned r = 0; r < bm.rows; ++r)
			for (unsigned k = 0; k < bm.width; ++k)
			{
				const int px = left + (int)k, py = top + (int)r;
				if (bm.buffer[r * (unsigned)bm.pitch + k] >= 128 && px >= 0 && px < size && py >= 0 && py < size)
					g.on[(size_t)(py * size + px)] = true;
			}
		return &g;
	}

	int Advance(wchar_t c, int scale)
	{
		return Wide(c, scale) ? 9 * scale : 6 * scale;
	}
}

std::wstring Utf8(const std::string& text)
{
	std::wstring out;
	for (size_t i = 0; i < text.size();)
	{
		const unsigned char b = (unsigned char)text[i];
		const int more = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
		unsigned value = more ? b & (0x3F >> more) : b;
		size_t k = 1;
		for (; k <= (size_t)more && i + k < text.size(); ++k)
			value = value << 6 | ((unsigned char)text[i + k] & 0x3F);
		out += (wchar_t)value;
		i += k;
	}
	return out;
}

bool MarkedAbove(const std::wstring& text)
{
	for (wchar_t c : text)
	{
		const PixelMark mark = MarkedLetter(c).second;
		if (mark != PixelMark::None && mark != PixelMark::Cedilla)
			return true;
	}
	return false;
}

int LineWidth(const std::wstring& text, int scale)
{
	int w = 0;
	for (wchar_t c : text)
		w += Advance(c, scale);
	return text.empty() ? 0 : w - scale;
}

void LineDots(const std::wstring& text, int scale, const std::function<void(int, int, int, int)>& dot, int room)
{
	if (room < 0)
		room = 3 * scale;
	int x = 0;
	for (wchar_t c : text)
	{
		if (const WideGlyph* g = Wide(c, scale))
		{
			// Half a scale over the letters' top and under their bottom.
			for (int y = 0; y < g->size; ++y)
				for (int k = 0; k < g->size; ++k)
					if (g->on[(size_t)(y * g->size + k)])
						dot(x + k, y - scale / 2, 1, 1);
		}
		else if (const auto [base, mark] = MarkedLetter(c); mark != PixelMark::None)
		{
			// The capital keeps its seven rows, as tall as its neighbours; its mark stands
			// over the line in two rows of cells and a blank, the cells flatter (and
			// narrower) where the room above is short, and the cedilla hangs under it.
			const std::uint8_t* rows = GlyphRows(base);
			for (int r = 0; r < 7; ++r)
				for (int k = 0; k < 5; ++k)
					if (rows[r] & (0x10 >> k))
						dot(x + k * scale, r * scale, scale, scale);
			const bool full = room >= 3 * scale;
			const int cell = full ? scale : std::clamp(room / 3, 1, scale);
			const int gap = full ? scale : std::clamp(room - 2 * cell, 1, scale);
			const char* const* pattern = MarkPattern(mark, full);
			const int cols = (int)std::strlen(pattern[0]), wide = cols * cell;
			const int left = x + (5 * scale - wide) / 2;
			const int top = mark == PixelMark::Cedilla ? 7 * scale : -gap - 2 * cell;
			for (int r = 0; r < 2; ++r)
				for (int k = 0; k < cols; ++k)
					if (pattern[r][k] == 'X')
						dot(left + k * cell, top + r * cell, cell, cell);
		}
		else if (const std::uint8_t* rows = GlyphRows(c))
		{
			for (int r = 0; r < 7; ++r)
				for (int k = 0; k < 5; ++k)
					if (rows[r] & (0x10 >> k))
						dot(x + k * scale, r * scale, scale, scale);
		}
		x += Advance(c, scale);
	}
}

namespace
{
	struct FontSpec
	{
		const char* sprite;
		const char* image;
		int scale;
		std::uint32_t colour;
		const char* image2; //!< a second image of the same layout, or null
		std::uint32_t colour2;
		int pad = 0; //!< blank pixels added to each glyph, half each side, for fonts always drawn with a negative gap
		int wide = 0; //!< the letters' width in fifths of their box when narrower than their height's (0: the same)
		bool lean = false; //!< the letters' box two pixels narrower
		//! Texels of the image per eight pixels of a glyph: about the scale the game draws the
		//! font at on the screen, at most its most common one and near its smallest, so that
		//! the letters are never drawn much smaller than their image holds them and no stroke
		//! drops out.
		int texels = 8;
		GlyphFace face = GlyphFace::CondensedBold;
		//! The figures' (and the percent sign's) box in fifths of their height's width when
		//! they stand wider than the letters (0: the letters' box), drawn from figureFace.
		int figures = 0;
		GlyphFace figureFace = GlyphFace::CondensedBold;
		//! M and W in a box this many fifths of the other letters' (0: the same): in a font
		//! drawn small, condensed into the common box, their four strokes run together and
		//! they read as N.
		int roomyMW = 0;
		//! The figures all as wide as the widest, for the fonts of counters and clocks, whose
		//! numbers must keep their places as they change.
		bool tabular = false;
		//! An accent's least height in texels: two pixels on the screen at the size the font
		//! is drawn.
		int accent = 2;
		//! H (and its accented forms) in a box this many fifths of the other letters' (0: the
		//! same): condensed into the common box at the title bar's size, its counters close to
		//! a pixel and it reads as K.
		int roomyH = 0;
		//! Texels the capitals stand higher in their cell than a texel below its top: the
		//! last line of a window that cuts a line's cell short keeps its letters' feet.
		int lift = 0;
		//! U and its accented forms in a box this many fifths of the other letters' (0: the
		//! same): condensed into the common box at the avatar editor's tabs' size, its stems
		//! thinned under a screen pixel and, where they fell between two, both stood faint.
		int roomyU = 0;
		//! Blank texels between an accent and its letter: at the sizes a font is drawn below
		//! a texel a pixel, one blank texel blurs away between the two and the accent joins
		//! the letter (TERMINE for TERMINÉ).
		int accentGap = 2;
		//! An accent's most rows in texels (0: as the face draws it): where a font's lines
		//! stand close, the accent of a lower line stays clear of the line above.
		int accentMost = 0;
		//! The blank added to each figure (and to the percent sign) in place of pad, when
		//! not -1: a number's figures stand closer than the words' letters.
		int figurePad = -1;
		//! Texels the glyphs stand shorter than the cell's capitals: the blank between two
		//! lines grows by as much, room for the accents of the lower one.
		int capLess = 0;
		//! O set on the texel grid, both its sides alike: where a texel is half a pixel,
		//! the face's O, a fifth of a texel off its middle, showed one side fainter.
		bool evenO = false;
		//! Blank texels between a circumflex and its letter, where not accentGap (-1): its
		//! feet stand over the letter's corners, and where a texel is half a pixel, a blank
		//! as narrow as the other accents' blurred them into A's apex and E's top.
		int hatGap = -1;
		//! Texels of a dark rim around each glyph's ink (0: none): a white word over a
		//! ground that pulses from dark to light keeps its strokes apart from it at every
		//! light.
		int outline = 0;
		//! The rim's ink, in per cent of black.
		int outlineInk = 100;
		//! Texels the second image's glyphs stand shorter still, each in the middle of its
		//! module on the same baseline: its lines stand under others as close as a cell and
		//! a little, and its accents keep two blank texels under the line above.
		int secondLess = 0;
		//! An accent's most rows in the second image, where not accentMost (0).
		int secondAccentMost = 0;
		//! Design pixels of blank added to the cell over its capitals and under them: lines
		//! written a cell and a little apart keep room between them for the accents of the
		//! lower one.
		int roomOver = 0, roomUnder = 0;
	};

	// The screen shows the design space at two thirds, so a font drawn at scale s stands
	// 2s/3 of its size on the screen: that is what each font's texels follow.
	const FontSpec kTableFonts[] = {
		// A narrow face: its letters two thirds as wide as they are tall. The pages' titles
		// at 1.5, the result pages' captions down to 1.1: a texel a pixel at the titles'
		// size. M and W a fifth wider, as far as the save question's longest line leaves room
		// on its panel. The erase question's and the information pages' lines stand a cell
		// apart: the capitals stand three texels shorter than the cell's, so that the second
		// line's accents (four texels, two blank texels over their letters) keep a blank row
		// under the line above; two texels tall, they blurred into one row at 1.3, where a
		// grave showed as an acute, and one blank texel blurred away.
		{ "2d/font_arialnarrow_24.bsprite", "2d/font_arialnarrow_24.png", 3, 0xFFFFFFFF, nullptr, 0, 0, 2, false, 8,
			GlyphFace::CondensedBold, 0, GlyphFace::CondensedBold, 6, false, 2, 0, 0, 0, 2, 4, -1, 3 },
		// The title bar at 0.64, the tutorial's lines at 0.5, the avatar editor's tabs at 0.43,
		// the minigames' questions at 0.7. Its callers' gaps run from -3 to -8 pixels: the blank
		// beside each letter keeps the tabs' letters (-7 at 0.43, the narrowest) apart. U
		// takes six fifths, the face's own width: condensed into the common box, the tabs
		// wrote it three pixels wide. Its accents stand two blank texels over their letters and
		// a circumflex three, as a texel there is half a pixel (three under every accent, the
		// questions' graves and acutes stood apart from their letters and were read as none:
		// "REGLE"). The number games write their balls' and counters' numbers with it too
		// (0.6 with no gap, 0.625 with -5, 0.8 of a ball's size with -5 at 1.0): the figures
		// take the wide bold face, condensed into the letters' box, with nine pixels of blank,
		// not sixteen, so that two of them stand closer than one is wide ("15", not "1 5"),
		// stay on NumberOrder's smallest balls and still a pixel apart in the questions (-7 at
		// 0.7). Its A, F, R, V, 6, 8 and 9 are drawn in whole texels, its J's hook closed and its
		// L's foot longer (see kRedrawn), the wider ones giving up the blank their ink gained
		// (see kCloser).
		{ "2d/font_t.bsprite", "2d/font_t.png", 3, 0xFFFFFFFF, nullptr, 0, 16, 0, false, 4, GlyphFace::CondensedBold, 3,
			GlyphFace::Bold, 7, false, 3, 7, 0, 6, 2, 0, 9, 0, true, 3 },
		// Drawn at half size on the ready buttons: large letters. Their word stands white on a
		// button that pulses up to half of full light: a rim a texel wide, at 55 % of black,
		// keeps its strokes at 4.5 to 1 half way up the pulse and 3.5 at its height (darker,
		// the read-back took the letters for hollow ones: "READ'" for "READY").
		{ "2d/font_s.bsprite", "2d/font_s.png", 6, 0xFFFFFFFF, nullptr, 0, 0, 0, false, 3, GlyphFace::Bold, 0,
			GlyphFace::CondensedBold, 0, false, 2, 0, 0, 0, 2, 0, -1, 0, false, -1, 1, 55 },
		{ "2d/font_s_d2.bsprite", "2d/font_s_d2.png", 2, 0xFFFFFFFF, nullptr, 0, 0, 0, false, 7 },
		// Condensed: the card labels and chart rows stand in narrow rooms (the unlock tiles
		// at 0.7); M and W take two fifths more. Its texels follow the middle of its sizes,
		// so that the dialogs' and save page's keys (1.5) do not blur it twice over. Its
		// figures stand in the wide bold face, a box and a half wide: condensed, 5 and 6 at
		// 0.7 differed by a pixel. Its H takes seven fifths, as the title font's; its accents stand
		// three texels tall, as at 0.7 a two-texel acute blurred under half white. Its cell
		// stands seven pixels taller, three over the capitals and four under them: the help
		// sheets write their lines a cell and 5 apart at 0.95, where a lower line's accent (six
		// texels with its blank) stood on the feet of the line above ("MARQUÉS" under "FAIRE");
		// with the room, a blank row stands between them. No more over the capitals: the sound
		// question's keys, which write their words from the top of their cell, would set them
		// more than two pixels under the key's middle; no more under them: the erase question's
		// keys, which centre their words on the cell, would raise "SÍ"'s accent onto the key's
		// rim.
		{ "2d/font_no_bound.bsprite", "2d/font_no_bound.png", 2, 0xFFFFFFFF, nullptr, 0, -1, 0, false, 6,
			GlyphFace::CondensedBold, 3, GlyphFace::Bold, 7, false, 3, 7, 0, 6, 2, 0, -1, 0, false, -1, 0, 100, 0, 0, 3, 4 },
		{ "2d/font_num.bsprite", "2d/font_num.png", 3, 0xFFFFFFFF, nullptr, 0, 0, 0, false, 4, GlyphFace::CondensedBold, 0,
			GlyphFace::CondensedBold, false, true },
		// The minigames' texts at 1.0, under a texel a pixel: three blank texels keep the
		// accents off their letters.
		{ "2d/font01.bsprite", "2d/font01_blue.png", 3, 0xFF3060D0, nullptr, 0, 0, 0, false, 5, GlyphFace::CondensedBold, 0,
			GlyphFace::CondensedBold, 0, false, 2, 0, 0, 0, 3 },
		{ "2d/numeral.bsprite", "2d/numeral.png", 4, 0xFFFFFFFF, nullptr, 0, 0, 0, false, 4, GlyphFace::Bold, 0,
			GlyphFace::CondensedBold, false, true },
		// A condensed face: the credits' lines stand 30 apart at scale 1.5 (cells 16 high) and
		// their longest translations take up to 48 letters in a window 630 wide; the main
		// menu's buttons write at 1.3. Its letters, a third as wide as they are tall, take the
		// bold condensed face thickened across (M the thin face's: the bold one filled its vee):
		// the thin face's strokes, under a pixel there, read grey on the buttons and the
		// navigators' plate, and its T's stem faded away; its figures stand in the
		// wide bold face, as wide as a plain font's: the brain chart writes its bars'
		// percentages at 0.7, where condensed figures' strokes would run together. A texel
		// a pixel where the statistics and credits write (1.5): its one-texel strokes stay
		// sharp there. M and W take eight fifths: in the common box their four strokes ran into
		// N's three, or into a block. The capitals stand two texels higher in their cell: the
		// credits' window ends less than a cell under the top of the last line it shows at
		// rest, and cut that line's letters off at their feet (E read F). The credits' lines
		// stand 30 apart at 1.5, twenty texels: the accents (four texels, at most: the face's
		// stood higher) stand two blank texels over their capitals (one blurred away under the
		// bold face's flat tops at 1.3, and É read as a tall E): with the capitals they fill
		// the twenty (flatter, a circumflex and a tilde faded away; the capitals shorter, K
		// read R, M lost its vee and at 1.3 I's stem fell grey between two pixels). The yellow
		// image, which writes the about page's lines under its headings and other lines (and
		// the statistics' values, at 1.5 alone), holds its glyphs two texels shorter, each in
		// the middle of its place: at the white's height a yellow line's accents stood on the
		// ink of the line above wherever the scroll set the lines ("EDICIÓN"'s under
		// "VERSIÓN"'s N). Its graves, acutes and tildes stand three texels tall, a row under
		// the white's: at four, a blank row over their letters and one under the line above,
		// they read as the line above's ("CARIÑO"'s tilde under "PARA"'s A). A, B, D, K, P, R
		// and V take six fifths, drawn on the texel grid (see GridLetter): in the common box
		// their counters filtered into slabs on the buttons and the navigators' plate and V read
		// as Y; I's and F's stems take full ink, I's a half-inked texel more (a stem between two
		// pixels stood grey on the buttons); its grave leans a texel left, as its acute leans
		// right (on the same lower cell, È read as É).
		{ "2d/font_white.bsprite", "2d/font_white.png", 2, 0xFFFFFFFF, "2d/font_yellow.png", 0xFFFFD020, 0, 1, false, 8,
			GlyphFace::CondensedHeavy, 2, GlyphFace::Bold, 8, false, 2, 0, 2, 0, 2, 4, -1, 0, false, -1, 0, 100, 2, 3 },
		// The title bar's clock writes at 1.5 with a gap of -6.
		{ "2d/font_clock.bsprite", "2d/font_clock.png", 3, 0xFFFFFFFF, nullptr, 0, 5, 0, false, 8, GlyphFace::Bold, 0,
			GlyphFace::CondensedBold, false, true },
		// A condensed face in narrow boxes, so that the names under the picker's icons (180
		// apart at 1.1) fit; the coach's bubble writes it a texel to a screen pixel. M and W take
		// seven fifths: in the common box the picker's M read as H and the coach's M lost its V.
		// The coach's bubble sets its lines six texels further apart than its cells, and its
		// smaller box holds three only as the cells are: the capitals stand a texel shorter
		// than the cell's, so that a second line's accent (six texels with its blank) keeps
		// three blank rows under the line above, more than over its letter (two, it stood
		// halfway between the lines; two texels shorter, 0, 8 and 9 ran together). Its A and R
		// are drawn in whole texels (see kRedrawn): the face's counters, a texel across, filled
		// to a slab in the bubble.
		{ "2d/font_arialnarrow_18.bsprite", "2d/font_arialnarrow_18.png", 2, 0xFFFFFFFF, nullptr, 0, -2, 0, true, 8,
			GlyphFace::CondensedBold, 0, GlyphFace::CondensedBold, 7, false, 2, 0, 0, 0, 2, 0, -1, 1 },
		{ "2d/font_enter_name.bsprite", "2d/font_enter_name.png", 3, 0xFFFFFFFF, nullptr, 0, 0, 0, false, 8 },
		{ "2d/font_rank.bsprite", "2d/font_rank.png", 3, 0xFFFFFFFF, nullptr, 0, 9, 0, false, 7 },
		// The bonus games write it at 1.0, a texel about a pixel, the leaderboard menu at 1.1
		// and 1.5: its J's hook turns up two rows, its A and 8 are drawn in whole texels (see
		// kRedrawn).
		{ "2d/font_planetestyle_19.bsprite", "2d/font_planetestyle_19.png", 2, 0xFFFFFFFF, nullptr, 0, 0, 0, false, 5,
			GlyphFace::CondensedBold, 0, GlyphFace::CondensedBold, 7 },
	};

	//! Capitals in a box this many fifths of the other letters', by font. N (and Ñ): condensed
	//! into the common box where these fonts are drawn smallest (the avatar editor's tabs, the
	//! menu cards, the coach's bubble), N's slant fell into one column between its stems, a
	//! bright pixel at mid-height, H's bar ("NASE" read "HASE"); the narrow face keeps its
	//! narrow N: wider, its slant left the middle of its top third dark, M's notch. The V: in
	//! the common box its arms met a third of its height over its foot, Y's stem, and the
	//! editor's tabs wrote "CHEVEUX" as "CHEYEUX". The figure 0 four fifths of its box,
	//! narrower than O: as wide, O read 0 in the coach's bubble, the leaderboard and the title
	//! bar, D 0 in the bonus games (the title font's other figures keep their box, or more:
	//! narrower, BallMaster's two-figure numbers fell apart); the title font's G and O (Q too)
	//! six fifths, wider than 6 and 0 ("GESICHT" read "6ESICHT", the title bar's O 0). The
	//! tabs' X (seven fifths) and T (six): in the common box X's arms ran into a stem, I's, and
	//! T's bar stood a pixel either side of I's. The title font's B and 5 six fifths: in the
	//! common box, where a texel is half a pixel on the tabs, B's waist filled a counter one
	//! pixel wide and B stood two pixels from D, and 5, as narrow as S, stood as S after a
	//! pixel's shift (a wider S moved the questions' words). The menu cards' font's V takes
	//! eight fifths: in the common box the pause card's V read as Y, and at six or seven the
	//! unlock tiles' and the cards' did. The cards' font's N and O (Q too) six fifths: the
	//! question keys write "NO", "NON" and "OUI" letter-spaced at 1.5, where O in the common
	//! box, narrower than the wide face's 0, read as a zero ("N0", "0UI"); N gives up the fifth
	//! O takes (it still stands apart from H on the cards), so that the sound question's "No",
	//! written from a fixed point, stays over its key's middle. The narrow face's G, O and Y (Q
	//! too) six fifths: in the common box, where the main menu's buttons set them on the pixel
	//! grid, O read 0, G 6 ("PUNTE66I") and Y's arms faded into an I's stem. The ready buttons'
	//! O (Q too) six fifths: in the common box, a tall oval beside the figures' 0, "LISTO" and
	//! "PRONTO" read "LIST0". The heavy narrow face's A, B, D, K, P, R and V six fifths: in the
	//! common box their counters closed to a texel (R a grey slab on the ranking button) and
	//! V's arms met a third of its height over its foot; they are drawn on the texel grid. The
	//! cards' font's A (and its accented forms) seven fifths, its B and R six: in the common
	//! box, where the unlock tiles write it at 0.7 and the check page at 1.05, A's counter
	//! filled to a slab between its legs, and R's and B's at 0.7; its L and T six: in the
	//! common box L's foot and T's bar stood two pixels past I's stem at 0.7, and I read as L
	//! or T; its D and G six: on the cards (0.7) the read-back took D's bowl for an O ("CRAZY
	//! ORIVE") and G for 6 ("6YM CÉRÉBRALE").
	struct Roomy
	{
		const char* sprite;
		const wchar_t* capitals;
		int fifths;
	};
	const Roomy kRoomy[] = {
		{"2d/font_t.bsprite", L"0", 4},
		{"2d/font_t.bsprite", L"N\u00D1TGO\u00D2\u00D3\u00D4\u00D5\u00D6QB5", 6},
		{"2d/font_t.bsprite", L"VX", 7},
		{"2d/font_s.bsprite", L"0", 4},
		{"2d/font_s.bsprite", L"O\u00D2\u00D3\u00D4\u00D5\u00D6Q", 6},
		{"2d/font_white.bsprite", L"GO\u00D2\u00D3\u00D4\u00D5\u00D6QY\u00DD", 6},
		{"2d/font_white.bsprite", L"A\u00C0\u00C1\u00C2\u00C3\u00C4\u00C5BDKPRV", 6},
		{"2d/font_no_bound.bsprite", L"N\u00D1O\u00D2\u00D3\u00D4\u00D5\u00D6Q", 6},
		{"2d/font_no_bound.bsprite", L"BDGRLT", 6},
		{"2d/font_no_bound.bsprite", L"A\u00C0\u00C1\u00C2\u00C3\u00C4\u00C5", 7},
		{"2d/font_no_bound.bsprite", L"V", 8},
		{"2d/font_arialnarrow_18.bsprite", L"0", 4},
		{"2d/font_arialnarrow_18.bsprite", L"N\u00D1V", 7},
		{"2d/font_planetestyle_19.bsprite", L"0", 4},
		{"2d/font_planetestyle_19.bsprite", L"V", 7},
	};

	//! The shapes fonts draw anew over their face's, by font. The acute in three steps,
	//! leaning a texel right: in two the lower one filtered into a flat dash, and the
	//! read-back took "CÉRÉBRAL" for "CEREBRAL" on the title bar (the title font), the brain
	//! chart (the heavy narrow one) and the main menu's card (the cards' one); the coach's
	//! bubble's and the questions' narrow faces read no better so. On the editor's tabs, where
	//! the title font's texel is about half a pixel, its J's hook turns up two rows (one
	//! merged into the bar's row of pixels, and J stood two pixels from I) and its E's and L's
	//! feet stand a half-inked row thicker (see LongFoot); the cards' font's hook, turned up
	//! two rows, read apart from its stem ("JOUR" read ".IOUR" on the main menu's card). The
	//! cards' font's T takes a thicker bar (see HeavyT), the coach's bubble's J a wider hook
	//! (see WiderHook), the title font's S its top end turned down (see PlainBars) and its Q
	//! a tail that starts inside the bowl (see PlainTail). The coach's bubble's Í and Ì centre
	//! their accent over the stem (see PlainAccent): over the face's accent, which leans
	//! right, it stood two texels past the stem on one side, and the bubble wrote "DIFÍ CIL".
	//! The cards' font's hook turns up against the stem (see DrawHook): the help sheets
	//! (0.95) wrote "EMPUJA" as "EMPU.IA". The bonus games' font's hook turns up two rows
	//! (turned up one, J stood two pixels from I), and its A and 8, and the coach's bubble's A
	//! and R, are drawn in whole texels round counters two texels across (see SquareCounters):
	//! the face's counters, a texel across or less, filled to a slab where they fell between
	//! two pixels. They keep their boxes: a fifth wider, the bubble's A and R set the
	//! leaderboard picker's "NORMALE" past its tab, and R alone pushed the Spanish chart
	//! bubble's last word ("RESULTADOS") onto a line it does not show. The heavy narrow face's
	//! grave leans a texel left (see PlainAccent): over its narrow letters it stood on the
	//! acute's lower cell and the main menu's buttons' "È" read as "É"; its A, B, D, K, P, R
	//! and V stand on the texel grid and its I's and F's stems at full ink (see GridLetter).
	//! The cards' font's Q's tail starts inside the bowl, as the title font's: under it alone,
	//! it blurred into two faint pixels on the unlock tiles (0.7) and Q read as O; a tail
	//! hanging a cell lower stood on the accents of the help sheets' next line.
	//! The title font's hook turns up against the stem too, three rows tall: on the tabs, two
	//! rows, J stood two pixels from I. The title font draws A, F, R, V, 6, 8 and 9 in whole
	//! texels (see TexelShape): on the tabs their counters filled (A's at every size up to the
	//! questions'), S and R read 8, D R and E F, and V's arms met in Y's stem on the
	//! tutorial's banner. Its L's foot runs a texel longer (see longerL).
	struct Redrawn
	{
		const char* sprite;
		DrawnShapes shapes;
	};
	const Redrawn kRedrawn[] = {
		// sprite, {slantAcutes, hookTip, thickFoot, heavyT, widerHook, turnedS, crossedQ, stemAccents, closedHook,
		// squareCounters, slantGraves, gridLetters, texelShapes, longerL, inkedStems}
		{"2d/font_t.bsprite", {true, 3, true, false, false, true, true, false, true, nullptr, false, false, true, true}},
		{"2d/font_no_bound.bsprite", {true, 2, false, true, false, false, true, false, true, nullptr, false, false, false,
			false, L"K"}},
		{"2d/font_white.bsprite", {true, 1, false, false, false, false, false, false, false, nullptr, true, true}},
		{"2d/font_arialnarrow_18.bsprite", {false, 1, false, false, true, false, false, true, false, L"AR"}},
		{"2d/font_planetestyle_19.bsprite", {false, 2, false, false, false, false, false, false, false, L"A8"}},
	};

	DrawnShapes ShapesOf(const char* sprite)
	{
		for (const Redrawn& r : kRedrawn)
			if (std::string(r.sprite) == sprite)
				return r.shapes;
		return DrawnShapes{};
	}

	//! Capitals drawn wider than their face's that give up as much of the blank beside them,
	//! by font: the design pixels their pad is short of the font's, taken from their right
	//! alone where their ink grew on that side. The title font's L (its foot a texel longer,
	//! see longerL) and A (but Ä, whose dots are as wide), R and F (a faint texel beside their
	//! outer strokes or legs; see texelShapes) advance as far as the face's did: two design
	//! pixels more for L, the questions' longest lines ran past their bar's ends ("TAP BALLS
	//! THAT ADD UP TO THE HIDDEN NUMBER" lost its T and its R to the read-back). L's stem
	//! stays where it stood: moved left with its blank, it touched the N of "ONLINE" on the
	//! editor's tabs. V keeps the two design pixels its top gained: with less blank on either
	//! side it touched the I or the E of "ANNIVERSAIRE" there.
	struct Closer
	{
		const char* sprite;
		const wchar_t* capitals;
		int less;
		bool right;
	};
	const Closer kCloser[] = {
		{"2d/font_t.bsprite", L"L", 2, true},
		{"2d/font_t.bsprite", L"A\u00C0\u00C1\u00C2\u00C3\u00C5RF", 4, false},
	};

	//! The design pixels that font's pad is short of for that capital form, and whether on
	//! its right alone.
	int CloserBy(const char* sprite, const std::wstring& capital, bool* right = nullptr)
	{
		for (const Closer& r : kCloser)
			if (std::string(r.sprite) == sprite && capital.size() == 1 && std::wcschr(r.capitals, capital[0]))
			{
				if (right)
					*right = r.right;
				return r.less;
			}
		return 0;
	}

	//! The fifths of the common box that font gives that capital form, 0 for the common box.
	int RoomyFifths(const char* sprite, const std::wstring& capital)
	{
		for (const Roomy& r : kRoomy)
			if (std::string(r.sprite) == sprite && capital.size() == 1 && std::wcschr(r.capitals, capital[0]))
				return r.fifths;
		return 0;
	}

	//! The texels of a drawn accent's cell: about a pixel on the screen, or more, where the
	//! table fonts are drawn smallest, so that a grave's step and a circumflex's peak
	//! survive filtering.
	const int kAccentCell = 2;

	bool WriteSprite(const fs::path& out, const char* name, const ASpriteWriter& w)
	{
		std::string error;
		const fs::path file = out / name;
		if (!MakeParent(file) || !w.Write(file.string(), error))
			return Fail("cannot write " + file.string() + ": " + error);
		++g_files;
		return true;
	}

	bool WriteImage(const fs::path& out, const char* name, const SpriteImage& img)
	{
		std::string error;
		const fs::path file = out / name;
		if (!MakeParent(file) || !img.WritePng(file.string(), error))
			return Fail("cannot write " + file.string() + ": " + error);
		++g_files;
		return true;
	}

	//! A glyph's coverage as the font's colour.
	std::uint32_t Ink(std::uint8_t coverage, std::uint32_t colour)
	{
		return (std::uint32_t((colour >> 24) * coverage / 255) << 24) | (colour & 0xFFFFFFu);
	}

	bool IsFigure(wchar_t c) { return c >= L'0' && c <= L'9'; }

	//! Glyphs of a font: cells (7 x scale + 2) high, each glyph a capital of the typeface
	//! 7 x scale tall, condensed where it is wider than the box of a 5 x 7 letter (the sharp
	//! s, set as "SS", in a box of two). A glyph is as wide as its ink and a texel and a half
	//! of blank around it (and pad), so that at the size the font is drawn a narrow letter
	//! stands as close to its neighbours as a wide one and a word reads as one. The accents of
	//! the capitals stand above the cell and tails below it: their modules reach over the
	//! frame's rectangle, which alone sets the layout.
	bool WriteTableFont(const fs::path& out, const FontSpec& spec)
	{
		const int wide = spec.wide ? spec.wide : spec.scale;
		const int box = 5 * wide - (spec.lean ? 2 : 0), cap = 7 * spec.scale;
		const int ch = cap + 2;
		std::vector<wchar_t> chars;
		for (wchar_t c = 0x20; c <= 0x7E; ++c)
			if (c != L'|') // the line break of table fonts
				chars.push_back(c);
		// Beyond ASCII, every character the texts of the table-font languages use that the
		// face draws, and the capital of each (which a player's name may hold); any other is
		// drawn as the font's '?'.
		std::set<wchar_t> extra;
		for (wchar_t c : TextCharacters(false))
			if (c > 0x7E && FaceHas(spec.face, CapitalForm(c)))
			{
				extra.insert(c);
				if (CapitalForm(c).size() == 1)
					extra.insert(CapitalForm(c)[0]);
			}
		chars.insert(chars.end(), extra.begin(), extra.end());
		const double density = spec.texels / 8.0;
		// Modules stand two texels apart, so that a filtered edge never picks up a neighbour.
		const int gutter = (16 + spec.texels - 1) / spec.texels;
		// Room above the cell for an accent and its gap (the face's accents stand up to 45% of
		// a capital over it, and the drawn ones two cells tall), a texel to spare.
		const int mostGap = std::max(spec.accentGap, spec.hatGap);
		const int drawnAccent = (int)std::ceil((2 * kAccentCell + std::max(1, mostGap) + 1) * 8.0 / spec.texels);
		const int above = std::max((cap * 45 + 99) / 100 + (int)std::ceil((mostGap - 1) * 8.0 / spec.texels), drawnAccent)
				+ spec.lift,
				  below = std::max((cap * 35 + 99) / 100, (int)std::ceil((2 * kAccentCell + 1) * 8.0 / spec.texels)), mh = above + ch + below;
		const bool ownFigures = spec.figures > 0;
		// The figures' own face draws the percent sign too, which numbers end with, and where
		// the letters take the narrow heavy face, the slash between two numbers ("1/38") and
		// the point inside one ("1.0.7"): the narrow ones stood faint beside the bold figures,
		// the point under a pixel wide, and the version read "10 7".
		auto figureLike = [&](wchar_t c) {
			return ownFigures
					&& (IsFigure(c) || c == L'%' || ((c == L'/' || c == L'.') && spec.face == GlyphFace::CondensedHeavy));
		};
		// The heavy face's M, in its narrow box, fills the middle of its vee: it takes the
		// thin face's, whose notch shows.
		auto faceOf = [&](wchar_t c) {
			if (figureLike(c))
				return spec.figureFace;
			return spec.face == GlyphFace::CondensedHeavy && CapitalForm(c) == L"M" ? GlyphFace::Condensed : spec.face;
		};
		auto boxOf = [&](wchar_t c) {
			const std::wstring capital = CapitalForm(c);
			if (figureLike(c))
			{
				// A figure of the font's own figures: its fifths are of the figures' box.
				const int fifths = RoomyFifths(spec.sprite, capital);
				return fifths ? spec.figures * fifths : 5 * spec.figures;
			}
			if (spec.roomyMW && (capital == L"M" || capital == L"W"))
				return box * spec.roomyMW / 5;
			if (spec.roomyH && capital == L"H")
				return box * spec.roomyH / 5;
			if (const int fifths = RoomyFifths(spec.sprite, capital))
				return box * fifths / 5;
			if (spec.roomyU && capital.size() == 1 && (capital[0] == L'U' || (capital[0] >= 0x00D9 && capital[0] <= 0x00DC)))
				return box * spec.roomyU / 5;
			return capital.size() > 1 ? 2 * box + wide : box;
		};
		auto gapOf = [&](wchar_t c) {
			const std::wstring capital = CapitalForm(c);
			return spec.hatGap >= 0 && capital.size() == 1 && HasCircumflex(capital[0]) ? spec.hatGap : spec.accentGap;
		};
		// A space three fifths of a letter's box, at least a third of a capital's height (the
		// narrowest fonts' boxes are far narrower than tall).
		auto padOf = [&](wchar_t c) {
			return spec.figurePad >= 0 && figureLike(c) ? spec.figurePad : spec.pad - CloserBy(spec.sprite, CapitalForm(c));
		};
		const int space = std::max(std::max(3 * wide, cap / 3) + spec.pad, 3);
		auto lead = [&](std::size_t i) {
			bool right = false;
			const int closer = figureLike(chars[i]) ? 0 : CloserBy(spec.sprite, CapitalForm(chars[i]), &right);
			return std::max(padOf(chars[i]) + (right ? closer : 0), 0) / 2;
		};
		// The image's sides are powers of two, which the driver takes as they are (it
		// stretches any other size); the sheet's size in design pixels follows, so that the
		// texels per pixel stay as asked, or a little more.
		auto side = [&](int needed, int& design) {
			int texels = 1;
			while (texels < (int)std::ceil(needed * density))
				texels *= 2;
			design = (int)std::floor(texels / density);
			return texels;
		};
		int W = 0, H = 0, texW = 0, texH = 0;
		double dx = 1.0, dy = 1.0;
		// The blank between two glyphs' ink, in design pixels: a texel and a half, so that a
		// pixel stays blank on the screen after the pen's step is cut to a whole pixel.
		int gap = 0;
		struct Glyph
		{
			FaceInk ink;
			int core = 0;  //!< the ink's width and the gap, in design pixels
			int shift = 0; //!< texels the ink stands right of the glyph's start (a narrow figure, centred)
		};
		std::vector<Glyph> glyphs(chars.size());
		auto moduleWidth = [&](std::size_t i) { return glyphs[i].core ? glyphs[i].core + std::max(padOf(chars[i]), 0) : space; };
		auto frameWidth = [&](std::size_t i) { return glyphs[i].core ? std::max(glyphs[i].core + padOf(chars[i]), 1) : space; };
		auto inkOf = [&](std::size_t i, int capPx, FaceInk& ink, int accentMost) {
			return RenderCapitals(faceOf(chars[i]), CapitalForm(chars[i]), std::max(1, capPx), (int)std::floor(boxOf(chars[i]) * dx),
				ink, g_error, 0.0, 0.0, spec.accent, gapOf(chars[i]), accentMost, kAccentCell,
				spec.texels < 8 ? std::max(3, capPx * 3 / 10) : 0, spec.evenO, ShapesOf(spec.sprite));
		};
		// The capitals' height in texels the glyphs were last rendered at.
		int renderedCap = 0;
		auto render = [&](int capPx) {
			renderedCap = capPx;
			int figureInk = 0;
			for (std::size_t i = 0; i < chars.size(); ++i)
			{
				Glyph& g = glyphs[i];
				g = Glyph{};
				// J's hook drawn anew over the last three tenths of its height where a texel is
				// less than a pixel: the face's, squeezed onto the baseline, left J an I's stem
				// and a pixel there ("JUGADORES" read "IUGADORES" on the cards and the editor's
				// tabs). A texel a pixel or more, the face's hook shows, and the drawn one read
				// as a stroke apart ("_IOUER" in the coach's bubble).
				if (chars[i] != L' ' && !inkOf(i, capPx - spec.capLess, g.ink, spec.accentMost))
					return false;
				if (IsFigure(chars[i]))
					figureInk = std::max(figureInk, g.ink.width);
			}
			for (std::size_t i = 0; i < chars.size(); ++i)
			{
				Glyph& g = glyphs[i];
				if (!g.ink.width)
					continue; // blank: as wide as a space
				const int inkWidth = spec.tabular && IsFigure(chars[i]) ? figureInk : g.ink.width;
				g.core = (int)std::ceil(inkWidth / dx - 1e-6) + gap;
				g.shift = (inkWidth - g.ink.width) / 2;
			}
			return true;
		};
		// Each glyph's ink stands in the middle of its gap and starts on a whole texel: its
		// module stands where the ink's start falls on one, or closest past one, within a few
		// pixels of the place it would take.
		auto inkStart = [&](int gx, std::size_t i) { return (gx + lead(i) + (gap + 1) / 2) * dx; };
		auto lateness = [&](int gx, std::size_t i) { return std::ceil(inkStart(gx, i) - 1e-6) - inkStart(gx, i); };
		std::vector<std::pair<int, int>> at; // x and row
		std::vector<int> rowY;
		// Each row stands where its baseline falls on a whole texel (of up to 16 places), so
		// that the capitals' tops and feet, which the face's hinting sets on whole pixels, stay
		// sharp and every row's letters stand alike. False when the rows overrun the sheet.
		const int slack = 16;
		auto placeRows = [&](int rowCount) {
			dy = (double)texH / H;
			rowY.clear();
			for (int r = 0, y = 0; r < rowCount; ++r)
			{
				int best = y;
				double off = 1.0;
				for (int k = y; k < y + slack; ++k)
				{
					const double at = (k + above + 1 + cap - spec.lift) * dy, d = std::abs(at - std::round(at));
					if (d < off)
						off = d, best = k;
				}
				rowY.push_back(best);
				y = best + mh + gutter;
			}
			return rowY.back() + mh <= H;
		};
		// No side over 1024 texels, which every phone's GL takes.
		const int kMaxSide = 1024;
		// The glyphs in rows as wide as a sheet texW texels wide, on the least height that
		// holds them; false when a glyph is wider than the sheet or the rows need more than
		// the largest sheet.
		auto layOut = [&](int width) {
			texW = width;
			W = (int)std::floor(texW / density);
			dx = (double)texW / W;
			gap = (int)std::ceil(1.5 / dx - 1e-6);
			int rowCount = 1, capPx = std::max(1, (int)std::lround(cap * density));
			// The capitals' height in texels follows the sheet's height, which follows the
			// glyphs' widths: rendered again when the sheet comes out another height.
			for (int attempt = 0; attempt < 3; ++attempt)
			{
				if (!render(capPx))
					return false;
				at.clear();
				int x = 0;
				rowCount = 1;
				for (std::size_t i = 0; i < chars.size(); ++i)
				{
					const int mw = moduleWidth(i);
					int best = x;
					for (int k = x; k < x + 8; ++k)
						if (lateness(k, i) < lateness(best, i) - 1e-9)
							best = k;
					if (best + mw > W)
					{
						x = 0, ++rowCount;
						best = 0;
						for (int k = 0; k < 8; ++k)
							if (lateness(k, i) < lateness(best, i) - 1e-9)
								best = k;
						if (best + mw > W)
							return false;
					}
					at.emplace_back(best, rowCount - 1);
					x = best + mw + gutter;
				}
				texH = side(rowCount * (mh + gutter), H);
				while (texH <= kMaxSide && !placeRows(rowCount))
					texH = side(2 * H, H);
				if (texH > kMaxSide)
					return false;
				const int next = std::max(1, (int)std::lround(cap * (double)texH / H));
				if (next == capPx)
					break;
				capPx = next;
			}
			return true;
		};
		// The sheet of the fewest texels (each font's texture stays in memory on every screen
		// that writes with it), the squarest of those.
		int bestWidth = 0;
		long bestArea = 0, bestSkew = 0;
		for (int width = 64; width <= kMaxSide; width *= 2)
		{
			if (!layOut(width))
				continue;
			const long area = (long)texW * texH, skew = std::max(texW, texH) / std::min(texW, texH);
			if (!bestWidth || area < bestArea || (area == bestArea && skew < bestSkew))
				bestWidth = width, bestArea = area, bestSkew = skew;
		}
		if (!bestWidth || !layOut(bestWidth))
			return Fail(std::string("the glyphs of ") + spec.image + " do not fit a sheet");
		for (auto& a : at)
			a.second = rowY[(std::size_t)a.second];
		ASpriteWriter w(W, H);
		SpriteImage img(texW, texH), img2(texW, texH);
		// The second image's glyphs, where they stand shorter.
		std::vector<FaceInk> second(spec.image2 && spec.secondLess > 0 ? chars.size() : 0);
		for (std::size_t i = 0; i < second.size(); ++i)
			if (chars[i] != L' ' && glyphs[i].ink.width && !inkOf(i, renderedCap - spec.capLess - spec.secondLess, second[i],
					spec.secondAccentMost ? spec.secondAccentMost : spec.accentMost))
				return Fail(g_error);
		for (std::size_t i = 0; i < chars.size(); ++i)
		{
			const wchar_t c = chars[i];
			const FaceInk& ink = glyphs[i].ink;
			const int gx = at[i].first, gy = at[i].second, mw = moduleWidth(i);
			// Only the letters are lifted: the figures and their percent sign keep the line
			// they share with the numbers of the other fonts ("0%" on the charts).
			const int baseline = (int)std::lround((gy + above + 1 + cap - (figureLike(c) ? 0 : spec.lift)) * dy);
			const int inkLeft = (int)std::ceil(inkStart(gx, i) - 1e-6) + glyphs[i].shift;
			// The module reaches above or below the cell only where the ink does (an accent, a
			// tail), with a pixel to spare; elsewhere it is the cell.
			const double cellTop = (gy + above) * dy, cellBottom = (gy + above + ch) * dy;
			const int o = ink.height ? spec.outline : 0;
			const int inkTop = baseline - ink.top - o, inkBottom = inkTop + ink.height + 2 * o;
			const int up = ink.height && inkTop < cellTop ? std::min(above, (int)std::ceil((cellTop - inkTop) / dy) + 1) : 0;
			const int down = ink.height && inkBottom > cellBottom
				? std::min(below, (int)std::ceil((inkBottom - cellBottom) / dy) + 1) : 0;
			const int m = w.AddModule(gx, gy + above - up, mw, ch + up + down);
			w.AddFrame({{m, 0, spec.roomOver - up, 0}}, 0, 0, frameWidth(i), ch + spec.roomOver + spec.roomUnder,
				ASpriteWriter::CharDesc(c));
			const int left = (int)std::ceil(gx * dx), right = (int)std::floor((gx + mw) * dx);
			const int top = (int)std::ceil((gy + above - up) * dy), bottom = (int)std::floor((gy + above + ch + down) * dy);
			// The ink, and where the font has a rim, the rim under it: each texel the most ink
			// within the rim's reach, in black at the rim's share, with the ink's own over it.
			const auto overRim = [&](std::uint32_t colour, int own, int rim) {
				const double cover = own / 255.0, under = rim / 255.0 * spec.outlineInk / 100.0, a = cover + under * (1.0 - cover);
				auto channel = [&](int shift) {
					return (std::uint32_t)std::lround(((colour >> shift) & 0xFFu) * (a > 0.0 ? cover / a : 0.0)) << shift;
				};
				return ((std::uint32_t)std::lround((colour >> 24) * a) << 24) | channel(16) | channel(8) | channel(0);
			};
			const auto paint = [&](SpriteImage& image, std::uint32_t colour, const FaceInk& from, int x0, int y0) {
				const auto inkAt = [&](int k, int r) {
					return k >= 0 && k < from.width && r >= 0 && r < from.height ? (int)from.At(k, r) : 0;
				};
				for (int r = -o; r < from.height + o; ++r)
					for (int k = -o; k < from.width + o; ++k)
					{
						const int px = x0 + k, py = y0 + o + r, own = inkAt(k, r);
						int rim = own;
						for (int v = -o; v <= o; ++v)
							for (int u = -o; u <= o; ++u)
								rim = std::max(rim, inkAt(k + u, r + v));
						if (!rim || px < left || px >= right || py < top || py >= bottom)
							continue;
						image.SetPixel(px, py, o ? overRim(colour, own, rim) : Ink((std::uint8_t)own, colour));
					}
			};
			paint(img, spec.colour, ink, inkLeft, inkTop);
			if (second.empty())
				paint(img2, spec.colour2, ink, inkLeft, inkTop);
			else
				paint(img2, spec.colour2, second[i], inkLeft + (ink.width - second[i].width) / 2, baseline - second[i].top - o);
		}
		return WriteSprite(out, spec.sprite, w) && WriteImage(out, spec.image, img)
			&& (!spec.image2 || WriteImage(out, spec.image2, img2));
	}

	//! The Japanese font: one frame per entry of the game's Japanese character list. Its
	//! ASCII entries are the table fonts' capitals; every other character a Japanese text
	//! uses is drawn from a gothic face; the characters no text uses stay boxes.
	bool WriteJapaneseFont(const fs::path& out)
	{
		// The cells stand 22 high: the screen shows the design space at two thirds, so that
		// where the game writes Japanese at 1.0 (the sound question) the kanji stand fourteen
		// pixels tall, and twelve and more where the coach's bubble writes them at 0.9 a texel
		// to a pixel. Their em square is a texel taller than the cell and condensed to 15 across, on
		// an advance of 14 (condensed faces are usual in Japanese), so that the long names
		// ("クレイジードライブ") fit the unlock page's tiles and the picker's tabs. The Latin
		// letters stand on the row above the kana's baseline, 18 apart: at 1.0 the sound
		// page's "YES" and "NO" stand as large and as centred on their keys as the other
		// languages' at 1.5.
		const int count = Font::JP_MAP_SIZE, cell = 22, wide = 14, pixels = 15, baseline = 18;
		const int tall = cell + 1, kanaBaseline = 19;
		const int asciiWidth = 18, capital = 18, capitalBox = 14;
		// Cells stand two pixels apart: a filtered edge of one glyph must not pick up the ink
		// of the glyph above or beside it.
		const int pitch = cell + 2, perRow = 32, sheetWidth = perRow * pitch;
		const int rows = (count + perRow - 1) / perRow, sheetHeight = rows * pitch;
		const std::set<wchar_t> used = TextCharacters(true);
		const irr::u16* map = Font::GetJapaneseMap();

		FT_Library library = nullptr;
		FT_Face face = nullptr;
		if (FT_Init_FreeType(&library) != 0)
			return Fail("cannot start FreeType for the Japanese font");
		for (const char* path : kJapaneseFaces)
			if (!face && FT_New_Face(library, path, 0, &face) != 0)
				face = nullptr;
		if (!face || FT_Set_Pixel_Sizes(face, pixels, tall) != 0)
		{
			FT_Done_FreeType(library);
			return Fail(std::string("cannot open the Japanese glyph face ") + kJapaneseFaces[0]
				+ " (Debian package fonts-vlgothic, which tools/setup.sh installs)");
		}

		ASpriteWriter w(sheetWidth, sheetHeight);
		SpriteImage img(sheetWidth, sheetHeight);
		for (int i = 0; i < count; ++i)
		{
			const wchar_t c = (wchar_t)map[i];
			const int x = (i % perRow) * pitch, y = (i / perRow) * pitch;
			const bool ascii = c < 0x80;
			// A blank keeps the narrower room it always had: the prompts hold their numbers'
			// places with blanks, measured to fit their bars.
			const int width = c == L' ' ? 12 : ascii ? asciiWidth : wide;
			const int m = w.AddModule(x, y, width, cell);
			w.AddFrame({ { m, 0, 0, 0 } }, 0, 0, width, cell);
			if (ascii)
			{
				// The Latin letters in capitals of the table fonts' face, as tall as the kana.
				FaceInk ink;
				if (c == L'|' || c == L' ')
					continue;
				// O and Q wider than the common box and the figure 0 narrower: all three as
				// wide, the ready button's "OK" read "0K".
				const int box = c == L'O' || c == L'Q' ? capitalBox + 2 : c == L'0' ? capitalBox - 2 : capitalBox;
				if (!RenderCapitals(GlyphFace::CondensedBold, CapitalForm(c), capital, box, ink, g_error))
				{
					FT_Done_Face(face);
					FT_Done_FreeType(library);
					return false;
				}
				for (int r = 0; r < ink.height; ++r)
					for (int k = 0; k < ink.width; ++k)
					{
						const int py = baseline + 1 - ink.top + r;
						if (ink.At(k, r) && py >= 0 && py < cell)
							img.SetPixel(x + (asciiWidth - box) / 2 + ink.left + k, y + py, Ink(ink.At(k, r), 0xFFFFFFFF));
					}
				continue;
			}
			// Emboldened by a third of a pixel: condensed, the strokes running up and down
			// would otherwise thin below a texel.
			if (used.count(c) && FT_Get_Char_Index(face, (FT_ULong)c) != 0
					&& FT_Load_Char(face, (FT_ULong)c, FT_LOAD_NO_BITMAP) == 0
					&& face->glyph->format == FT_GLYPH_FORMAT_OUTLINE
					&& FT_Outline_Embolden(&face->glyph->outline, 20) == 0
					&& FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) == 0)
			{
				const FT_Bitmap& bm = face->glyph->bitmap;
				const int left = face->glyph->bitmap_left + (wide - (int)(face->glyph->advance.x >> 6)) / 2;
				// A glyph that would reach past the cell is moved in, never cut.
				const int top = std::clamp(kanaBaseline - face->glyph->bitmap_top, 0, std::max(0, cell - (int)bm.rows));
				for (unsigned r = 0; r < bm.rows; ++r)
					for (unsigned k = 0; k < bm.width; ++k)
					{
						const int px = left + (int)k, py = top + (int)r;
						const unsigned value = bm.buffer[r * (unsigned)bm.pitch + k];
						if (value && px >= 0 && px < wide && py >= 0 && py < cell)
							img.SetPixel(x + px, y + py, (std::uint32_t(value) << 24) | 0xFFFFFFu);
					}
				continue;
			}
			img.FillRect(x + 2, y + 2, wide - 4, 1, 0xFFFFFFFF);
			img.FillRect(x + 2, y + cell - 3, wide - 4, 1, 0xFFFFFFFF);
			img.FillRect(x + 2, y + 2, 1, cell - 4, 0xFFFFFFFF);
			img.FillRect(x + wide - 3, y + 2, 1, cell - 4, 0xFFFFFFFF);
		}
		FT_Done_Face(face);
		FT_Done_FreeType(library);
		return WriteSprite(out, "2d/jpfont.bsprite", w) && WriteImage(out, "2d/jpfont.png", img);
	}

	// ------------------------------------------------------------ placeholder sprites

	//! Sprites the screens and minigames load. Each placeholder has 16 coloured
	//! modules, 48 frames and 16 animations of three frames, so the frame and
	//! animation numbers that callers use exist.
	const char* const kPlaceholderSprites[] = {
		"2d/font_motionblur", "2d/font_eyeage",
		"2d/exercise_complete", "2d/exercise_complete_botton", "2d/calculator", "2d/car", "2d/font_01",
		"menu/confirm", "menu/menu_interface", "menu/icon_misc", "menu/interface", "menu/tr_brainchart",
		"menu/botton_small", "menu/enter_brithday", "menu/progress_icon", "menu/enter_name", "menu/ts_brainchart",
		"menu/test_icon", "menu/red_clock", "menu/profiles", "menu/post", "menu/point", "menu/gameprogress_text",
		"menu/gameprogress_text_fr", "menu/g_i", "menu/font_brainnum", "menu/face_elements_girl",
		"menu/face_elements_boy", "menu/eye_age", "menu/editormenu2", "menu/dailogue",
		"menu/braincharts_stress_test", "menu/brain", "menu/ui_arrow", "menu/leaderboard", "menu/loading_brain",
		"minigames/balls/minigame_balls", "minigames/square/minigame_square", "minigames/pushover/target_arrow",
		"minigames/catchfly/bugs", "minigames/racer/car", "minigames/numberorder/numberorder_counter",
		"minigames/numberorder/number", "minigames/numberhunter/balls_icon",
	};

	bool WritePlaceholderSprites(const fs::path& out)
	{
		const int cell = 32;
		for (const char* name : kPlaceholderSprites)
		{
			ASpriteWriter w(4 * cell, 4 * cell);
			SpriteImage img(4 * cell, 4 * cell);
			for (int m = 0; m < 16; ++m)
			{
				const int x = (m % 4) * cell, y = (m / 4) * cell;
				w.AddModule(x, y, cell, cell);
				const std::uint32_t colour = 0xFF000000u | (std::uint32_t(64 + (m * 37) % 192) << 16)
					| (std::uint32_t(64 + (m * 71) % 192) << 8) | std::uint32_t(64 + (m * 113) % 192);
				img.FillRect(x, y, cell, cell, 0xFFFFFFFF);
				img.FillRect(x + 2, y + 2, cell - 4, cell - 4, colour);
			}
			for (int f = 0; f < 48; ++f)
				w.AddFrame({ { f % 16, 0, 0, 0 } });
			for (int a = 0; a < 16; ++a)
				w.AddAnim({ { a, 2, 0, 0, 0 }, { a + 16, 2, 0, 0, 0 }, { a + 32, 2, 0, 0, 0 } });
			const std::string sprite = std::string(name) + ".bsprite";
			const std::string image = std::string(name) + ".png";
			if (!WriteSprite(out, sprite.c_str(), w) || !WriteImage(out, image.c_str(), img))
				return false;
		}
		return true;
	}
}

int main(int argc, char** argv)
{
	fs::path out = "build/data";
	fs::path music;
	fs::path po = kDefaultPoDir;
	for (int i = 1; i < argc; ++i)
	{
		const std::string arg = argv[i];
		if (arg == "-h" || arg == "--help")
		{
			std::printf("usage: cortex_datagen [--po PODIR] [--music MUSICDIR] [DIR]\n"
				"Writes the demo data folder (default build/data); DIR stands for the game's \"data/\".\n"
				"--po reads the texts' PO files (en.po ... ja.po) from PODIR (default: the source's po/).\n"
				"--music also writes a small music library into MUSICDIR (for the game's --music).\n");
			return 0;
		}
		if (arg == "--po" && i + 1 < argc)
		{
			po = argv[++i];
			continue;
		}
		if (arg == "--music" && i + 1 < argc)
		{
			music = argv[++i];
			continue;
		}
		if (!arg.empty() && arg[0] == '-')
		{
			std::fprintf(stderr, "cortex_datagen: unknown option %s\n", arg.c_str());
			return 2;
		}
		out = arg;
	}

	std::error_code ec;
	fs::create_directories(out, ec);
	if (ec)
	{
		std::fprintf(stderr, "cortex_datagen: cannot create %s: %s\n", out.string().c_str(), ec.message().c_str());
		return 1;
	}

	if (!LoadDemoTexts(po, g_error))
	{
		std::fprintf(stderr, "cortex_datagen: %s\n", g_error.c_str());
		return 1;
	}
	const bool ok = WriteStringTables(out) && WriteScripts(out) && WriteTuningFiles(out)
		&& [&] {
			   for (const FontSpec& f : kTableFonts)
				   if (!WriteTableFont(out, f))
					   return false;
			   return true;
		   }()
		&& WriteJapaneseFont(out) && WritePlaceholderSprites(out)
		&& WriteDemoSounds(out, g_files, g_error) && WriteDemoStages(out, g_files, g_error)
		&& WriteFrameworkTuning(out, g_files, g_error) && WriteDemoArt(out, g_files, g_error)
		&& WriteDemoMarks(out, g_files, g_error)
		&& WriteMiniGamesBData(out, g_files, g_error) && WriteDemoMenus(out, g_files, g_error)
		&& WriteDemoMainMenus(out, g_files, g_error) && WriteDemoPages(out, g_files, g_error)
		&& WriteDemoTavnet(out, g_files, g_error) && WriteDemoTavnetScreens(out, g_files, g_error) && WriteDemoAvatars(out, g_files, g_error)
		&& WriteMiniGamesA(out, g_files, g_error) && WriteMiniGamesCData(out, g_files, g_error)
		&& WriteMiniGamesDData(out, g_files, g_error) && WriteDemoMusicPanel(out, g_files, g_error)
		&& WriteStressBonusData(out, g_files, g_error)
		&& WriteBrainVisionGamesData(out, g_files, g_error) && WriteDemoProfilePages(out, g_files, g_error)
		&& WriteDemoCatalogue(out, g_files, g_error)
		&& WriteDemoLeaderboard(out, g_files, g_error) && WriteDemoBoard(out, g_files, g_error)
		&& (music.empty() || WriteDemoMusicFolder(music, g_files, g_error));
	if (!ok)
	{
		std::fprintf(stderr, "cortex_datagen: %s\n", g_error.c_str());
		return 1;
	}
	std::printf("cortex_datagen: %d files in %s\n", g_files, out.string().c_str());
	return 0;
}
