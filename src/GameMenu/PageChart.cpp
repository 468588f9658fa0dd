/*
 * Shows a game's result in steps driven by m_nShowPhase: the panel slides in, three rows fade in
 * during phases 0 to 2, the total counts up in phase 3 and the grade stamp falls from phase 4.
 * Update moves the slide, the fades and the stamp, but the counting and the change from phase 3 to
 * 4 happen in Paint, so both have to run for the page to finish. CreateMenuItemSceneNode comes
 * first, as it makes the sprites and sets the title.
 */
#include "GameMenu/PageChart.h"

#include "3D/CoachManager.h"
#include "3D/NMAspriteSceneNode.h"
#include "Common/AnimObject2D.h"
#include "Common/Assert.h"
#include "Common/Graphics.h"
#include "Common/InputManager.h"
#include "Common/Mouse.h"
#include "FontManager.h"
#include "GameMenu/GradeStamp.h"
#include "GameMenu/PageTB.h"
#include "GameMenu/ResultShow.h"
#include "Lang.h"
#include "MiniGame/MiniGameServices.h"
#include "SfxEngine/SoundPlayer.h"
#include "Utility/Math.h"
#include "Utility/UniqueTimer.h"

const char* const PageChart::mResource[RESOURCE_COUNT] = {
	"INDEX 0 LEFT UNUSED",
	"data/menu/tr_brainchart.bsprite",
	"data/menu/tr_brainchart.png",
	"data/menu/confirm.bsprite",
	"data/menu/confirm.png",
	"data/menu/icon_charts.png",
};

namespace
{
	enum { SOUND_RAISE = 60, TEXT_HEADING = 157, PANEL_Y = 229, DIGITS_Y = 179 };
	const int kRowText[3] = {159, 160, 161};
	const int kRowY[3] = {186, 236, 286};

	float Dt()
	{
		return (float)UniqueTimer::GetGameClock().GetIntervalTime() / 1000.0f;
	}
}

PageChart::PageChart()
	: m_data(), m_nShowPhase(0), m_fScale(10.0f), m_bPageExisting(false), m_nShownTotal(0), m_nSlide(-600),
	  m_fProgress(0.0f), m_pChart(nullptr), m_pStamp(nullptr)
{
	SetName("chart");
	new_cpystr(&m_title, LangMgr::GetString(LangMgr::TEXT_GAMESTRING, 156));
}

PageChart::~PageChart()
{
	GradeStamp::Release(m_pStamp);
	delete m_pChart;
}

int PageChart::Music(int grade)
{
	// Grades 0 to 3 share one piece and 4 to 6 another; any other grade gives -1, which Update
	// takes as no music.
	if (grade >= 0 && grade <= 3)
		return 149;
	if (grade >= 4 && grade <= 6)
		return 135;
	return -1;
}

int PageChart::CreateMenuItemSceneNode(int)
{
	// An existing scene manager means the nodes are already built, so a repeated call changes
	// nothing.
	if (m_layout.m_core.smgr)
		return 0;
	m_layout.initSceneMgr();
	m_pChart = ResultShow::NewSprite(mResource[1], mResource[2], -1);
	m_pStamp = GradeStamp::Create(m_layout.m_core.smgr, mResource[1], mResource[2], 12, -40);
	NM_ASSERT(PageTB::msSingleton);
	PageTB::msSingleton->SetTitle(LangMgr::GetString(LangMgr::TEXT_GAMESTRING, m_titleId), 0, 15);
	PageTB::msSingleton->SetHeadEnable(false);
	return 0;
}

void PageChart::setScoreBoardData(const ChartData* data)
{
	// Null keeps the old data but still restarts the count. The phase and the slide are left as
	// they are.
	if (data)
		m_data = *data;
	m_nShownTotal = 0;
}

int PageChart::Update()
{
	const int music = Music(m_data.nGrade);
	// The test includes music that is still pending, otherwise the 500 ms delay would be started
	// anew on each frame.
	if (music >= 0 && !MiniGameServices::IsPlayingOrPending(music))
	{
		MiniGameServices::StopLoopingSound();
		if (SoundPlayer* sp = MiniGameServices::GetSoundPlayer())
			sp->PlayIn(500, music, -1, 1.0f, 0);
	}
	// Moves 30 per call whatever the frame time, so the panel arrives on the 20th call. Nothing
	// fades before that.
	m_nSlide += 30;
	if (m_nSlide < 0)
		return UpdateController();
	m_nSlide = 0;
	const float dt = Dt();
	// At 1.6 per second a row takes 0.625 seconds to fade in.
	m_fProgress += dt * 1.6f;
	if (m_nShowPhase < 3)
	{
		if (m_fProgress >= 1.0f)
		{
			++m_nShowPhase;
			m_fProgress = 0.0f;
		}
		if (m_nShowPhase != 3)
			return UpdateController();
	}
	m_fProgress = 1.0f;
	if (m_nShowPhase >= 4)
		GradeStamp::Fall(m_layout.m_core.smgr, m_pStamp, m_fScale, dt, m_data.nGrade);
	return UpdateController();
}

void PageChart::Paint()
{
	NM_ASSERT(PageTB::msSingleton);
	PageTB::msSingleton->Paint(0);
	GFX_Start2DRender();
	const int x = (int)((float)(m_nSlide + 100) + 204.0f);
	if (m_pChart && m_pChart->GetSprite())
	{
		m_pChart->PaintFrame(0, (float)x, (float)PANEL_Y, 0);
		m_pChart->PaintFrame(18, (float)(x + 60), (float)PANEL_Y, 0);
	}
	if (m_nShowPhase >= 3)
	{
		NM_ASSERT(InputManager::msSingleton);
		Mouse* mouse = static_cast<Mouse*>(InputManager::msSingleton->GetInputDevice("MOUSE_0"));
		const int total = m_data.nScore;
		// A release raises the shown total to the end, so the test below fails and the stamp phase
		// starts in this same paint.
		if (mouse && mouse->WasButtonReleased(0))
			m_nShownTotal = total;
		const int d = get_digit(total);
		if (total > m_nShownTotal)
		{
			MiniGameServices::Play(SOUND_RAISE, 1);
			// The step grows with the total's length: 350 rises by 3 per paint. The other branch
			// then sets the exact total, and a total of 0 goes there directly.
			m_nShownTotal += d;
		}
		else
		{
			MiniGameServices::Stop(SOUND_RAISE);
			m_nShownTotal = total;
			if (m_nShowPhase == 3)
				m_nShowPhase = 4;
		}
		const int shownDigits = get_digit(m_nShownTotal);
		int rest = m_nShownTotal;
		for (int i = 0; i < d && i < shownDigits && m_pChart && m_pChart->GetSprite(); ++i)
		{
			// Digits are drawn from the units leftwards. Spacing uses the final total's length, so
			// the units keep their place while the number grows: with three digits p is 19, 0 and
			// -19. Frame 0 is the panel, so digit 0 is frame 1.
			const int p = 19 * (d >> 1) - 19 * i;
			m_pChart->PaintFrame(rest % 10 + 1, (float)x + 122.4f + 1.5f * (float)p, (float)DIGITS_Y, 0);
			rest /= 10;
		}
	}
	const bool japanese = LangMgr::IsJapanese();
	if (FontManager* fonts = FontManager::msSingleton)
	{
		Font* heading = japanese ? fonts->GetFont(FontManager::FONT_JAPANESE, 0, 2.0f, 0xFFFFFFFF)
								 : fonts->GetFont(FontManager::FONT_T, -5, 0.8f, 0xFFFFFFFF);
		if (heading)
		{
			heading->DrawText(LangMgr::GetString(LangMgr::TEXT_GAMESTRING, TEXT_HEADING), x - 188, 106,
					Font::FONT_ALIGN_LEFT, -1, 2);
			heading->SetScale(1.0f);
		}
		Font* font = japanese ? fonts->GetFont(FontManager::FONT_JAPANESE, 0, 1.5f, 0xFFFFFFFF)
							  : fonts->GetFont(FontManager::FONT_NO_BOUND, 1, 1.3f, 0xFFFFFFFF);
		const int right = m_data.nRight, wrong = m_data.nWrong;
		// With no answers the share is 0, which avoids dividing by zero. The division cuts off: 7
		// right and 2 wrong give 77.
		const int values[3] = {right, wrong, right + wrong == 0 ? 0 : right * 100 / (right + wrong)};
		for (int r = 0; r < 3 && font && m_nShowPhase >= r; ++r)
		{
			// The row being faded is the last one drawn, so its alpha doesn't touch the rows
			// before it. Scale and alpha are put back after the loop because they belong to the
			// font.
			if (m_nShowPhase == r)
				font->GetRenderFX().m_alpha = m_fProgress;
			font->DrawText(LangMgr::GetString(LangMgr::TEXT_GAMESTRING, kRowText[r]), x - 168, kRowY[r],
					Font::FONT_ALIGN_LEFT, -1, 2);
			wchar_t text[128];
			Font::Vswprintf(text, 128, r == 2 ? L"%d%%" : L"%d", values[r]);
			font->DrawText(text, x + 57, kRowY[r], Font::FONT_ALIGN_RIGHT, -1, 2);
		}
		if (font)
		{
			font->SetScale(1.0f);
			font->GetRenderFX().m_alpha = 1.0f;
		}
	}
	if (m_nShowPhase >= 4 && m_pStamp)
	{
		// The grades' pictures follow one another from frame 11, so grade 3 is frame 14.
		m_pStamp->SetFrame(m_data.nGrade + 11);
		m_pStamp->render();
	}
	GFX_End2DRender();
	if (CoachManager::msSingleton)
		CoachManager::msSingleton->Render();
	PageTB::msSingleton->PaintConfirm();
}
