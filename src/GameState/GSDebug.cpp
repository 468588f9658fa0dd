/*
 * Draws three lines of sample characters in one font and lets a key switch that font. Update moves
 * the shared index, looks up the font for it and logs its name; Paint uses whatever font was last
 * stored in m_pFont.
 */
#include "GameState/GSDebug.h"

#include "Common/Graphics.h"
#include "Common/InputManager.h"
#include "Common/Keyboard.h"
#include "FontManager.h"
#include "Root.h"
#include "Utility/Log.h"

#include <cstdio>

namespace
{
	const unsigned char KEY_DOWN = 40;
	const irr::u32 kWhite = 0xFFFFFFFF;

	Font* GetDebugFont(int type)
	{
		// Null without a font manager; Paint then leaves just the black area.
		if (!FontManager::msSingleton)
			return nullptr;
		return FontManager::GetSingleton().GetFont(static_cast<FontManager::FontType>(type), 1, 1.3f, kWhite);
	}

	// The glyphs a font should cover: punctuation, symbols and accented letters.
	const wchar_t* const kSampleLines[3] = {
		L", . : ; ! ? ''\"\" # % ( ) & * + - / \\ < = >",
		L"[ ] ? ? \u00C4 $ ? ? @ ? \u00B0\u201E 0 1 2 3 4 5 6 7 8 9",
		L"\u00AE\u00A7\u00B6\u00A5\u00A2\u00A8\u2122\uFB01\uFB02\u222B\u03C0\u221E\u2264???ao",
	};
}

// Runs parallel to font_name_loop: entry i of one belongs to entry i of the other, so both change
// together with FONT_LOOP_COUNT.
const int GSDebug::font_type_loop[FONT_LOOP_COUNT] = {0, 1, 3, 4, 8, 11, 14};
const char* const GSDebug::font_name_loop[FONT_LOOP_COUNT] = {
	"font_arialnarrow_24", "font_t", "font_s_d2", "font_no_bound", "font_white", "font_arialnarrow_18",
	"font_planetestyle_19",
};
int GSDebug::fontTypeIdx = 0;

GSDebug::GSDebug(GameStateName name)
	: GameState(name), m_pFont(GetDebugFont(FontManager::FONT_ARIALNARROW_24))
{
}

void GSDebug::Update()
{
	const Keyboard* keyboard = InputManager::msSingleton
		? static_cast<Keyboard*>(InputManager::GetSingleton().GetInputDevice("KEYBOARD_0"))
		: nullptr;
	if (!keyboard || !keyboard->WasKeyPressed(KEY_DOWN))
		return;
	// Wraps round after the last entry: from 6 the next index is (6 + 1) % 7 = 0.
	fontTypeIdx = (fontTypeIdx + 1) % FONT_LOOP_COUNT;
	m_pFont = GetDebugFont(font_type_loop[fontTypeIdx]);
	Logging::Info(LogCat::Game, "%s\n", font_name_loop[fontTypeIdx]);
}

void GSDebug::Paint()
{
	GFX_Start2DRender();
	Root::GetSingleton().m_pGraphics->Fill2DRect(irr::core::rect<int>(67, 0, 787, 480), irr::video::SColor(0xFF000000),
		0.0f, false);
	if (m_pFont)
		for (int i = 0; i < 3; ++i)
			m_pFont->DrawText(kSampleLines[i], 75, 5 + 40 * i, Font::FONT_ALIGN_LEFT, -1, 0);
	GFX_End2DRender();
}
