/*
 * Update turns the cursor into logical coordinates, HitButton finds the button there, and a press
 * and release on the same button set m_nChoice. The next Update acts on that choice, so the button
 * can still be painted pulsing in between. Paint places the drawn buttons from the same k_Buttons
 * table that takes the touches, so a change to the table moves both.
 */
#include "GameState/GSSoundSelection.h"

#include "Common/Font.h"
#include "Common/Graphics.h"
#include "Common/InputManager.h"
#include "Common/Mouse.h"
#include "FontManager.h"
#include "GSManager.h"
#include "Lang.h"
#include "NMGame.h"
#include "Root.h"
#include "SfxEngine/SoundPlayer.h"

// The index is the button's identity: it must agree with BUTTON_NO and BUTTON_YES and with the two
// label tables in Paint.
const GSSoundSelection::ButtonRect GSSoundSelection::k_Buttons[GSSoundSelection::BUTTON_COUNT] = {
	{ 285, 170, 372, 206 },  // "No"
	{ 130, 170, 217, 206 },  // "Yes"
};

GSSoundSelection::GSSoundSelection(GameStateName name)
	: GameState(name), m_nChoice(-1), m_nPressed(-1)
{
	m_button.Load("data/menu/botton_small.bsprite", "data/menu/botton_small.png");
	m_button.GetRenderFX().SetScale(1.5f, 1.5f);
}

GSSoundSelection::~GSSoundSelection()
{
}

int GSSoundSelection::HitButton(int x, int y)
{
	for (int i = 0; i < BUTTON_COUNT; ++i)
	{
		const ButtonRect& r = k_Buttons[i];
		if (x >= r.left && x <= r.right && y >= r.top && y <= r.bottom)
			return i;
	}
	return -1;
}

void GSSoundSelection::Update()
{
	if (m_nChoice != -1)
	{
		NMGame* game = Root::GetSingleton().m_pGame;
		NM_ASSERT(game);
		// Without a sound player the choice has nothing to switch, and the game goes on to the
		// poster all the same.
		if (game->GetSoundPlayer())
			game->GetSoundPlayer()->SetEnabled(m_nChoice != BUTTON_NO);
		GSManager::GetSingleton().ChangeGameState(tagStateParamPool(GS_POSTER));
		return;
	}

	const Mouse* mouse = static_cast<const Mouse*>(InputManager::GetSingleton().GetInputDevice("MOUSE_0"));
	// Takes off the 67 columns left of the picture, then undoes its 1.5 scale: the cursor at (495,
	// 255) gives (285, 170), the top left corner of "No".
	const int hit = HitButton((mouse->GetCursorX() - 67) * 2 / 3, mouse->GetCursorY() * 2 / 3);
	if (mouse->WasButtonPressed(0))
	{
		m_nPressed = hit;
	}
	else if (mouse->WasButtonReleased(0))
	{
		// A press and a release that both miss the buttons also compare equal, but they store -1,
		// which leaves the question open.
		if (hit == m_nPressed)
			m_nChoice = hit;
		else
			m_nPressed = -1;
	}
}

void GSSoundSelection::Paint()
{
	GFX_Start2DRender();
	const int left = int((SCREEN_WIDTH - 1.5 * LOGIC_SCREEN_WIDTH) * 0.5);
	Root::GetSingleton().m_pGraphics->Fill2DRect(
			irr::core::rect<int>(left, 0, left + int(1.5 * LOGIC_SCREEN_WIDTH), int(1.5 * LOGIC_SCREEN_HEIGHT)),
			irr::video::SColor(0xFF000000), 0.0f, false);

	const bool japanese = LangMgr::IsJapanese();
	FontManager& fonts = FontManager::GetSingleton();
	Font* font = japanese ? fonts.GetFont(FontManager::FONT_JAPANESE, 0, 1.0f, 0xFFFFFFFF)
			: fonts.GetFont(FontManager::FONT_ARIALNARROW_24, 0, 1.5f, 0xFFFFFFFF);
	// The question and the buttons are placed relative to the centre of the design
	// space; the buttons then sit on the rectangles that take their touches.
	const int ox = SCREEN_WIDTH / 2;
	const int oy = SCREEN_HEIGHT / 2;
	const wchar_t* question = LangMgr::GetString(LangMgr::TEXT_GAMESTRING, 442);
	if (font && question)
		font->DrawText(question, ox + 18, oy - 80, Font::FONT_ALIGN_HCENTER, -1, 2);

	static const wchar_t* const kLabels[BUTTON_COUNT] = { L"No", L"Yes" };
	static const int kLabelX[BUTTON_COUNT] = { 50, 40 };
	Font* labelFont = japanese ? fonts.GetFont(FontManager::FONT_JAPANESE, 0, 1.0f, 0xFFFFFFFF)
			: fonts.GetFont(FontManager::FONT_NO_BOUND, 0, 1.5f, 0xFFFFFFFF);
	for (int i = 0; i < BUTTON_COUNT; ++i)
	{
		// "No" gives 285 * 3 / 2 = 427 and "Yes" 195, so "Yes" stands on the left although it
		// comes second in the table.
		const int cx = k_Buttons[i].left * 3 / 2 - LOGIC_SCREEN_WIDTH / 2;
		const int cy = k_Buttons[i].top * 3 / 2 - LOGIC_SCREEN_HEIGHT / 2;
		const int x = ox + cx - 120;
		const int y = oy + cy - 82;
		if (i == m_nPressed)
			m_button.PaintPulseFrame(1, float(x), float(y), 0, 0.1f, 0.5f, 2.0f);
		else
			m_button.PaintFrame(1, float(x), float(y), 0);
		if (labelFont)
			labelFont->DrawText(kLabels[i], x + kLabelX[i], y + 14, Font::FONT_ALIGN_LEFT, -1, 2);
	}
	GFX_End2DRender();
}
