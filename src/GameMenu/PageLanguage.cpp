/*
 * Lays out six flags in a logical screen two thirds the size of the real one, tests the mouse
 * against them and paints them scaled back up. A choice takes two calls of Update: the release
 * stores the flag's index in m_selected, and the next call applies it and returns 0. Update and
 * Paint both work from the rectangles the constructor computes.
 */
#include "GameMenu/PageLanguage.h"

#include "Common/Font.h"
#include "Common/Graphics.h"
#include "Common/InputManager.h"
#include "Common/Mouse.h"
#include "FontManager.h"
#include "Lang.h"
#include "NMGame.h"
#include "NMPlayerMgr.h"
#include "Root.h"
#include "SfxEngine/SoundPlayer.h"

PageLanguage::PageLanguage()
	: m_selected(-1), m_touched(-1), m_titleX(0), m_titleY(0), m_flagRect()
{
	m_flags.Load("data/2d/country.bsprite", "data/2d/country.png");
	m_flags.GetRenderFX().SetScale(1.5f, 1.5f);
	CalcFlagPositions();
}

PageLanguage::~PageLanguage()
{
}

void PageLanguage::CalcFlagPositions()
{
	const int lw = GetLogicScreenWidth();
	const int lh = GetLogicScreenHeight();
	m_titleY = 20;
	m_titleX = SCREEN_WIDTH / 2;
	// Without its sprite file the page still lays out, with flags of no size.
	const bool sprite = bool(m_flags.GetSprite());
	const int w = sprite ? 2 * m_flags.GetFrameWidth(0) / 3 : 0;
	const int h = sprite ? 2 * m_flags.GetFrameHeight(0) / 3 : 0;
	// Three flags leave four equal gaps. With lw 480 and w 80 the gap is 60, so the columns start
	// at 60, 200 and 340.
	const int gap = (lw - 3 * w) / 4;
	const int vgap = (lh - 2 * h - 30) / 3;
	for (int r = 0; r < 2; ++r)
	{
		const int top = 30 + vgap + r * (h + vgap);
		for (int c = 0; c < 3; ++c)
		{
			const int left = gap + c * (w + gap);
			m_flagRect[3 * r + c] = { left, top, left + w, top + h };
		}
	}
}

int PageLanguage::Update()
{
	NMGame::hideLabels();
	if (m_selected >= 0)
	{
		SelectLanguage(m_selected);
		return 0;
	}

	const Mouse* mouse = static_cast<const Mouse*>(InputManager::GetSingleton().GetInputDevice("MOUSE_0"));
	// Undoes the mapping in Paint: the margin of 67 goes before scaling, so cursor x 367 becomes
	// 200, and Paint turns 200 back into 367.
	const int tx = (mouse->GetCursorX() - 67) * 2 / 3;
	const int ty = mouse->GetCursorY() * 2 / 3;
	int hit = -1;
	for (int k = 0; k < FLAG_COUNT; ++k)
	{
		const FlagRect& r = m_flagRect[k];
		if (tx >= r.left && tx <= r.right && ty >= r.top && ty <= r.bottom)
		{
			hit = k;
			break;
		}
	}

	// Follows the cursor while the button is down; off the flags it becomes -1.
	if (mouse->IsButtonDown(0))
		m_touched = hit;
	if (mouse->WasButtonReleased(0))
	{
		// A release counts only on the flag last recorded as touched. Off the flags both values
		// are -1, so m_selected stays -1 and no sound plays.
		if (hit != m_touched)
		{
			m_touched = -1;
		}
		else
		{
			m_selected = hit;
			if (hit >= 0)
				PlaySelectedSound();
		}
	}
	return -1;
}

void PageLanguage::Paint()
{
	GFX_Start2DRender();
	const int left = (SCREEN_WIDTH - 3 * LOGIC_SCREEN_WIDTH / 2) / 2;
	Root::GetSingleton().m_pGraphics->Fill2DRect(
			irr::core::rect<int>(left, 0, left + 3 * LOGIC_SCREEN_WIDTH / 2, 3 * LOGIC_SCREEN_HEIGHT / 2),
			irr::video::SColor(0xFF000000), 0.0f, false);

	Font* font = FontManager::GetSingleton().GetFont(
			LangMgr::IsJapanese() ? FontManager::FONT_JAPANESE : FontManager::FONT_ARIALNARROW_24, 0, 1.5f,
			0xFFFFFFFF);
	const wchar_t* title = LangMgr::GetString(LangMgr::TEXT_GAMESTRING, 21);
	if (font && title)
		font->DrawText(title, m_titleX, m_titleY, Font::FONT_ALIGN_HCENTER, -1, 2);

	for (int k = 0; k < FLAG_COUNT; ++k)
	{
		const FlagRect& r = m_flagRect[k];
		const float cx = float((r.left + (r.right - r.left) / 2) * 3 / 2 + 67);
		const float cy = float((r.top + (r.bottom - r.top) / 2) * 3 / 2);
		if (k == m_touched)
			m_flags.PaintPulseFrame(k, cx, cy, 0, 0.1f, 0.5f, 2.0f);
		else
			m_flags.PaintFrame(k, cx, cy, 0);
	}
	GFX_End2DRender();
}

void PageLanguage::PlaySelectedSound()
{
	NMGame* game = Root::GetSingleton().m_pGame;
	if (game && game->GetSoundPlayer())
		game->GetSoundPlayer()->Play(SND_SFX_SELECTED, 0, 1.0f, 0);
}

void PageLanguage::SelectLanguage(int lang)
{
	NMPlayerMgr& players = NMPlayerMgr::GetSingleton();
	players.m_nLanguage = lang;
	players.SaveGlobal();
	if (lang != LangMgr::GetLangId())
	{
		LangMgr::SetLangId(LangMgr::MULTILANG(lang));
		LangMgr::LoadLanguageStrings();
	}
}
