/*
 * Draws one line of text in the middle of the viewport during the answer state, with a font that
 * Load borrows from FontManager. Resize depends on that font, so it has no effect before Load.
 */
#include "MiniGame/MiniGameNotFound.h"

#include "Common/Graphics.h"
#include "FontManager.h"
#include "Root.h"

MiniGameNotFound::MiniGameNotFound()
	: MiniGame("MiniGameNotFound"), m_bInitialized(false), m_bReleased(false), m_pMessageFont(nullptr)
{
}

MiniGameNotFound::~MiniGameNotFound()
{
	if (!m_bReleased)
		Release();
}

bool MiniGameNotFound::Initialize()
{
	if (m_bInitialized)
		return true;
	MiniGame::Initialize();
	m_bInitialized = true;
	return true;
}

void MiniGameNotFound::Release()
{
	if (m_bReleased)
		return;
	m_pMessageFont = nullptr;
	MiniGame::Release();
	m_bReleased = true;
}

bool MiniGameNotFound::Load()
{
	if (FontManager::msSingleton)
	{
		m_pMessageFont = FontManager::msSingleton->GetFont(FontManager::FONT_T, 0, 1.0f, 0xFFFFFFFF);
		if (m_pMessageFont)
			m_pMessageFont->SetFontColor(0xFF0000FF);
	}
	return true;
}

void MiniGameNotFound::Resize()
{
	if (!m_pMessageFont)
		return;
	Graphics* gfx = Root::GetSingleton().m_pGraphics;
	// A viewport of 640 in a safe area of 1280 gives scale 0.5; the test keeps a zero width out of
	// the division.
	if (gfx && gfx->GetSafeAreaWidth() > 0)
		m_pMessageFont->SetScale((float)m_viewportW / (float)gfx->GetSafeAreaWidth());
}

void MiniGameNotFound::RenderOnAnswer()
{
	Graphics* gfx = Root::GetSingleton().m_pGraphics;
	if (!gfx)
		return;
	gfx->Start2DRender();
	if (m_pMessageFont)
		m_pMessageFont->DrawText(L"MiniGame Not Found", m_viewportX + (m_viewportW >> 1),
				m_viewportY + (m_viewportH >> 1), Font::FONT_ALIGN_HCENTER, -1, 2);
	gfx->End2DRender();
}
