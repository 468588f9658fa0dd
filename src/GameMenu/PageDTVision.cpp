/*
 * Converts a raw vision result into an eye age and rolls it in as two digits before a stamp grows.
 * SetupResultShow sets the target and resets the phase; Update goes from the units reel to the
 * tens reel to the stamp, with StepReel doing one frame of either reel. m_nShown is the number on
 * both reels at once, so the tens reel must start with the units already right and may only move
 * by whole tens.
 */
#include "GameMenu/PageDTVision.h"

#include "Common/AnimObject2D.h"
#include "Common/Graphics.h"
#include "GameMenu/PageTB.h"
#include "GameMenu/ResultShow.h"
#include "Lang.h"
#include "MiniGame/MiniGameServices.h"

#include <algorithm>

const int k_waitFrame[6] = {1, 1, 1, 2, 4, 8};
const int k_jumpStep[5] = {4, 2, 1, 1, 1};

const char* const PageDTVision::mResource[RESOURCE_COUNT] = {
	"INDEX 0 LEFT UNUSED",
	"data/menu/eye_age.bsprite",
	"data/menu/eye_age.png",
	"data/2d/font_eyeage.bsprite",
	"data/2d/font_eyeage.png",
};

namespace
{
	enum { FRAME_PICTURE = 5, FRAME_DIGIT0 = 33 };

	AnimObject2D* MakeSprite(const char* sprite, const char* image)
	{
		return ResultShow::NewSprite(sprite, image, 0);
	}
}

PageDTVision::PageDTVision()
	: m_nResult(0), m_nEyeAge(70), m_nShown(0), m_nGrade(0), m_fStampScale(0.0f), m_nPhase(PHASE_UNITS), m_nSpins(2),
	  m_nWait(0), m_bCoachCue(true), m_pResult(nullptr), m_pDigits(nullptr), m_pFont(nullptr)
{
	SetName("PageDTVision");
	m_titleId = TITLE_TEXT;
	m_pos[0] = {SCREEN_WIDTH / 3 + 60, SCREEN_HEIGHT / 2 + 50};
	m_pos[1] = {SCREEN_WIDTH / 3 + 20, SCREEN_HEIGHT / 2 - 40};
	m_pos[2] = {SCREEN_WIDTH / 3 + 60, SCREEN_HEIGHT / 2 + 90};
}

PageDTVision::~PageDTVision()
{
	delete m_pResult;
	delete m_pDigits;
}

void PageDTVision::SetupResultShow(int r)
{
	m_nResult = r;
	// A result of 1234 gives 69 - 12 = 57 and grade 6 - 5 = 1; 4998 gives 20, as does anything
	// larger. Age 70 would give grade -1, hence the lower limit.
	m_nEyeAge = r <= 0 ? 70 : (r <= 4998 ? 69 - r / 100 : 20);
	m_nGrade = 6 - m_nEyeAge / 10;
	if (m_nGrade < 0)
		m_nGrade = 0;
	m_nShown = 0;
	m_fStampScale = 0.0f;
	m_nSpins = 2;
	m_nPhase = PHASE_UNITS;
	m_nWait = 0;
}

int PageDTVision::CreateMenuItemSceneNode(int)
{
	m_bCoachCue = true;
	if (!m_layout.m_core.smgr)
	{
		m_layout.initSceneMgr();
		delete m_pResult;
		delete m_pDigits;
		m_pResult = MakeSprite(mResource[1], mResource[2]);
		m_pDigits = MakeSprite(mResource[3], mResource[4]);
		if (PageTB::msSingleton)
			PageTB::msSingleton->SetTitle(LangMgr::GetString(LangMgr::TEXT_GAMESTRING, TITLE_TEXT), 0, 15);
	}
	return 0;
}

bool PageDTVision::StepReel(int firstStage, int unit, int wrap)
{
	const int s = m_nSpins;
	// m_nWait counts the idle frames, so a limit of 1 moves the reel every second frame and 8
	// every ninth.
	if (m_nWait < k_waitFrame[firstStage - s])
	{
		++m_nWait;
		return false;
	}
	m_nWait = 0;
	if (s >= 1)
	{
		// The units run 4, 8, back to 0, then 2, 4, 6, 8, back to 0. k_jumpStep has one entry less
		// than k_waitFrame and is read only while s is 1 or more, so firstStage - s stays at 4 or
		// less.
		m_nShown += k_jumpStep[firstStage - s] * unit;
		if (m_nShown > wrap)
		{
			// The units reel starts again at 0; the tens reel keeps the units.
			m_nShown = unit == 1 ? 0 : m_nShown % 10;
			--m_nSpins;
		}
		return false;
	}
	// The last pass stops on the target: with age 57 the units end at 7, and the tens then climb
	// 17, 27 and so on to 57.
	const int target = unit == 1 ? m_nEyeAge % 10 : m_nEyeAge;
	if (m_nShown == target)
		return true;
	m_nShown += unit;
	return m_nShown == target;
}

int PageDTVision::Update()
{
	if (m_bCoachCue)
	{
		static const int kRemarks[6] = {1050, 1051, 1052, 1053, 1054, 1055};
		ResultShow::CoachRemark(kRemarks[m_nEyeAge <= 20 ? 5 : m_nGrade]);
		m_bCoachCue = false;
	}
	if (m_nPhase == PHASE_UNITS)
	{
		ResultShow::KeepChartMusic();
		if (StepReel(2, 1, 8))
		{
			m_nPhase = PHASE_TENS;
			m_nSpins = 5;
		}
		return -1;
	}
	if (m_nPhase == PHASE_TENS)
	{
		if (StepReel(5, 10, 89))
			m_nPhase = PHASE_STOPPED;
		return -1;
	}
	if (m_fStampScale >= 1.5f)
		return ResultShow::OfferConfirm();
	if (m_fStampScale == 0.0f)
		MiniGameServices::Play(ResultShow::GradeSound(m_nEyeAge <= 19 ? 0 : std::min(5, 1 + (m_nEyeAge - 20) / 10)), 1);
	m_fStampScale += 0.1f;
	return -1;
}

void PageDTVision::Paint()
{
	if (m_pResult && m_pDigits)
	{
		GFX_Start2DRender();
		m_pResult->SetScale(1.5f, 1.5f);
		m_pResult->PaintFrame(FRAME_PICTURE, (float)m_pos[0].x, (float)m_pos[0].y, 0);
		// The tens reel can pass the age while it spins, but the stamp's scale is still 0 then.
		if (m_nShown >= m_nEyeAge)
		{
			m_pResult->SetScale(m_fStampScale, m_fStampScale);
			m_pResult->PaintFrame(m_nGrade, (float)m_pos[2].x, (float)m_pos[2].y, 0);
			m_pResult->SetScale(1.5f, 1.5f);
		}
		m_pDigits->PaintFrame(FRAME_DIGIT0 + m_nShown % 10, (float)(m_pos[1].x + 90), (float)m_pos[1].y, 0);
		m_pDigits->PaintFrame(FRAME_DIGIT0 + (m_nShown / 10) % 10, (float)m_pos[1].x, (float)m_pos[1].y, 0);
		GFX_End2DRender();
	}
	ResultShow::DrawCaption(195, m_pos[0].x, m_pos[0].y - 185, 1, 1.8f, 1.4f);
	ResultShow::PaintOverlay(m_fStampScale >= 1.5f);
}
