/*
 * Shows a scrolling list of cheat commands over the screen and reports the row that was clicked.
 * Each update first forgets the last command, so a choice lasts until the next update and the
 * caller must poll in between. Update and Paint share the visibility flag, the list's first row
 * and the same hard-coded pixel layout, so a moved label needs its hit area moved too.
 */
#include "GameMenu/MenuCheat.h"

#include "Common/Font.h"
#include "Common/Graphics.h"
#include "Common/InputManager.h"
#include "Common/Keyboard.h"
#include "Common/Mouse.h"
#include "FontManager.h"
#include "Platform/Shell.h"
#include "Root.h"

#include <algorithm>
#include <string>

namespace
{
	// The order must follow CheatCommand, because a row's index is both its text and the command
	// reported.
	const char* const kCommandText[MenuCheat::CHEAT_COUNT] = {
		"Show Debug Info or not",
		"Unlock All",
		"Go to Check All Text",
		"Increase Brain Usage by 1",
		"Increase Brain Usage by 10",
		"Decrease Brain Usage by 1",
		"Decrease Brain Usage by 10",
		"Lock Level: 1",
		"Lock Level: 100",
		"Lock Level: None",
		"Time to 9999",
		"Time to 0",
		"Score to 1200",
		"Result: Normal",
		"Result: Always Correct",
		"Result: Always Wrong",
	};

	const unsigned char KEY_UP = 38;
	const unsigned char KEY_DOWN = 40;

	void Draw(Font* font, const std::string& text, int x, int y)
	{
		// Widens character by character, which is right for plain ASCII such as the command texts,
		// not for multi-byte text.
		const std::wstring wide(text.begin(), text.end());
		font->DrawText(wide.c_str(), x, y, Font::FONT_ALIGN_LEFT, -1, 2);
	}
}

MenuCheat::MenuCheat()
	: m_bShow(0), m_nCommand(-1), m_nMessageTime(0)
{
	SetName("cheat");
	for (int i = 0; i < CHEAT_COUNT; ++i)
		m_strCommand[i] = kCommandText[i];
	m_list.m_nRowsPerPage = ROWS_PER_PAGE;
	m_list.m_nFirstRow = 0;
	m_list.m_nRowCount = CHEAT_COUNT;
}

MenuCheat::~MenuCheat() = default;

int MenuCheat::Update()
{
	m_nCommand = -1;
	// Counted down before the visibility test, so a confirmation also runs out while the menu is
	// hidden.
	m_nMessageTime -= gRealTimeInterval;
	if (!m_bShow)
		return -1;

	InputManager& input = InputManager::GetSingleton();
	const Keyboard* keyboard = static_cast<Keyboard*>(input.GetInputDevice("KEYBOARD_0"));
	const Mouse* mouse = static_cast<Mouse*>(input.GetInputDevice("MOUSE_0"));
	const int x = mouse->GetCursorX();
	const int y = mouse->GetCursorY();
	const bool released = mouse->WasButtonReleased(MOUSE_BUTTON_LEFT);
	const bool held = mouse->IsButtonDown(MOUSE_BUTTON_LEFT);

	for (int i = 0; i < ROWS_PER_PAGE && m_list.m_nFirstRow + i <= CHEAT_COUNT; ++i)
	{
		// Rows are 60 high from y = 80. With first row 3, a release at (300, 215) falls in i = 2,
		// whose top is 200, and gives command 5.
		const int top = 80 + 60 * i;
		if (released && x > 164 && x <= 645 && y >= top && y <= top + 60)
		{
			m_nCommand = m_list.m_nFirstRow + i;
			m_strMessage = m_strCommand[std::min(m_nCommand, CHEAT_COUNT - 1)] + " successfully";
			m_nMessageTime = MESSAGE_TIME;
		}
	}

	// A held mouse button scrolls on every update, while a key scrolls once per press.
	if ((held && x > 369 && x <= 430 && y > 29 && y <= 90) || (keyboard && keyboard->WasKeyPressed(KEY_UP)))
		m_list.ScrollUp();
	if ((held && x > 369 && x <= 430 && y > 434 && y <= 495) || (keyboard && keyboard->WasKeyPressed(KEY_DOWN)))
		m_list.ScrollDown();

	if (released && x > 679 && x <= 780 && y > 9 && y <= 90)
		m_bShow = 0;
	return m_nCommand;
}

void MenuCheat::Paint()
{
	if (!m_bShow)
		return;
	GFX_Start2DRender();
	Graphics* gfx = Root::msSingleton ? Root::GetSingleton().m_pGraphics : nullptr;
	if (gfx)
		gfx->Fill2DRect(irr::core::rect<int>(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT), irr::video::SColor(0x7F000000), 0.0f,
			false);
	Font* font = FontManager::GetSingleton().GetFont(FontManager::FONT_T, 0, 1.0f, 0xFFFFFFFF);
	if (font)
	{
		const irr::u32 previous = font->GetFontColor();
		font->SetScale(0.6f);
		Draw(font, "Cheat Menu", 80, 0);
		for (int k = 0; k < ROWS_PER_PAGE; ++k)
		{
			// The clamp keeps the index inside m_strCommand whatever the first row is: first row
			// 12 with k = 5 gives 17, drawn as row 15.
			const int row = std::min(std::max(m_list.m_nFirstRow + k, 0), CHEAT_COUNT - 1);
			Draw(font, m_strCommand[row], 165, 80 + 60 * k);
		}
		font->SetScale(0.5f);
		if (m_list.m_nFirstRow > 0)
			Draw(font, "UP", 370, 30);
		// Rows remain below the page while the first row is under 16 - 6 = 10.
		if (m_list.m_nFirstRow < CHEAT_COUNT - ROWS_PER_PAGE)
			Draw(font, "DOWN", 370, 435);
		font->SetScale(0.6f);
		Draw(font, "BACK", 680, 10);
		if (m_nMessageTime > 0)
			Draw(font, m_strMessage, 67, 30);
		font->SetFontColor(previous);
	}
	GFX_End2DRender();
}
