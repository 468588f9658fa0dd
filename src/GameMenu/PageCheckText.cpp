/*
 * Lets a left click pick a coach text or a bubble position and hands the pair to the coach's
 * speech page. Update runs the title bar first, then waits for the running speech to end before it
 * reads the mouse, so a click made during a speech does nothing here. m_nTextId and
 * m_nBubblePosition carry the choice from one click to the next, and Paint shows the id.
 */
#include "GameMenu/PageCheckText.h"

#include "3D/CoachManager.h"
#include "Common/Graphics.h"
#include "Common/InputManager.h"
#include "Common/Mouse.h"
#include "FontManager.h"
#include "GameMenu/PageTB.h"
#include "GameMenu/PageTips.h"

#include "irrlicht.h"

#include <cwchar>

namespace
{
	PageTips* Tips()
	{
		return CoachManager::msSingleton ? CoachManager::GetSingleton().m_pPageTips : nullptr;
	}
}

PageCheckText::PageCheckText()
	: m_nTextId(0), m_nBubblePosition(0)
{
	SetName("PageCheckText");
	if (PageTips* tips = Tips())
		tips->pushText(0, true, 0);
}

int PageCheckText::Update()
{
	PageTB::GetSingleton().Update();
	// The speech page runs its bubble from the coach's own update.
	PageTips* tips = Tips();
	if (tips && !tips->isOver())
		return 0;

	const Mouse* mouse = static_cast<Mouse*>(InputManager::GetSingleton().GetInputDevice("MOUSE_0"));
	if (!mouse->WasButtonReleased(MOUSE_BUTTON_LEFT) || !mouse->IsButtonUp(MOUSE_BUTTON_LEFT))
		return 0;
	const int x = mouse->GetCursorX();
	const int y = mouse->GetCursorY();

	bool changed = false;
	if (x >= 0 && x <= 147 && y >= 0 && y <= 40)
	{
		// Stepping back from 0 wraps to the last id, 1128, so the id stays within 0 to
		// COACH_TEXT_COUNT - 1.
		m_nTextId = m_nTextId == 0 ? COACH_TEXT_COUNT - 1 : m_nTextId - 1;
		changed = true;
	}
	else if (x >= SCREEN_WIDTH - 147 && x <= SCREEN_WIDTH && y >= 0 && y <= 40)
	{
		m_nTextId = (m_nTextId + 1) % COACH_TEXT_COUNT;
		changed = true;
	}

	const int mid = SCREEN_WIDTH / 2;
	const bool top = x >= mid - 30 && x <= mid + 30 && y >= 0 && y <= 40;
	const bool bottom = x >= mid - 30 && x <= mid + 30 && y >= 440 && y <= 480;
	if (top || bottom)
	{
		// The position is kept, so later steps through the ids speak in the same bubble. A click
		// here speaks the current id again although it has not changed.
		m_nBubblePosition = top ? 1 : 0;
		if (tips)
			tips->pushText(m_nTextId, true, m_nBubblePosition);
		if (CoachManager::msSingleton)
		{
			CoachManager& coach = CoachManager::GetSingleton();
			irr::core::vector3df from = top ? irr::core::vector3df(32, -120, 150) : irr::core::vector3df(77, -140, 180);
			irr::core::vector3df to = top ? irr::core::vector3df(47, -129, 190) : irr::core::vector3df(32, -120, 150);
			coach.SetCoachPositon(from, -1);
			coach.SetCoachSmoothToTarget(500, -1, &to, nullptr, nullptr);
		}
		return 0;
	}
	if (changed && tips)
		tips->pushText(m_nTextId, true, m_nBubblePosition);
	return 0;
}

void PageCheckText::Paint()
{
	if (!FontManager::msSingleton)
		return;
	Font* font = FontManager::GetSingleton().GetFont(FontManager::FONT_T, 0, 1.0f, 0xFFFFFFFF);
	if (!font)
		return;
	GFX_Start2DRender();
	// The font comes from the manager, so its scale is put back to 1 after the text.
	font->SetScale(0.5f);
	wchar_t text[64];
	std::swprintf(text, 64, L"Coach Text id: %d", m_nTextId);
	font->DrawText(text, SCREEN_WIDTH / 2, 10, Font::FONT_ALIGN_HCENTER, -1, 2);
	font->SetScale(1.0f);
	GFX_End2DRender();
}
