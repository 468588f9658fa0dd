/*
 * Turns a raw stress result into a score and plays it as a short show. SetupResultShow fixes score
 * and grade; each Update then advances the count first, then the stamp, and after that offers the
 * confirm button. Paint only reads this state, and both take a stamp scale of 1.3 as the end.
 * CreateMenuItemSceneNode clears the result, so SetupResultShow has to come after it and before
 * the first Update, which picks the coach's remark.
 */
#include "GameMenu/PageDTStress.h"

#include "Common/AnimObject2D.h"
#include "Common/Graphics.h"
#include "GameMenu/PageTB.h"
#include "GameMenu/ResultShow.h"
#include "Lang.h"
#include "MiniGame/MiniGameServices.h"
#include "Utility/Math.h"

#include <algorithm>

const char* const PageDTStress::mResource[RESOURCE_COUNT] = {
	"INDEX 0 LEFT UNUSED",
	"data/menu/braincharts_stress_test.bsprite",
	"data/menu/braincharts_stress_test.png",
};

namespace
{
	enum { FRAME_PICTURE = 0, FRAME_LABEL = 6, FRAME_DIGIT0 = 7, FRAME_GAUGE0 = 17 };

	int Width(const AnimObject2D* sprite, int frame)
	{
		// The sprite stands at scale 1.5 while the number is drawn.
		return sprite->GetSprite() ? sprite->GetFrameWidth(frame) : 0;
	}
}

PageDTStress::PageDTStress()
	: m_nResult(0), m_nScore(0), m_nShown(0), m_nGrade(0), m_fStampScale(0.0f), m_bCoachCue(true), m_pResult(nullptr),
	  m_pFont(nullptr)
{
	SetName("PageDTStress");
	m_layout.m_core.count = 0;
	m_titleId = TITLE_TEXT;
	PlaceAll();
}

PageDTStress::~PageDTStress()
{
	delete m_pResult;
}

void PageDTStress::PlaceAll()
{
	m_pos[0] = m_pos[1] = {SCREEN_WIDTH / 3 + 10, SCREEN_HEIGHT / 2};
	m_pos[2] = {SCREEN_WIDTH / 3 + 71, SCREEN_HEIGHT / 2 + 50};
	m_pos[3] = {SCREEN_WIDTH / 3 + 210, SCREEN_WIDTH / 3 - 130};
}

void PageDTStress::SetupResultShow(int r)
{
	m_nResult = r;
	// A result of 1000 gives 100 - 25 = 75, and the grade below becomes 5 - 74 / 20 = 2. Grades
	// run from 1 for scores of 81 to 100 to 5 for 20 and less, and serve directly as stamp frames.
	m_nScore = std::min(100, std::max(0, 100 - r / 40));
	m_nShown = 0;
	m_fStampScale = 0.0f;
	m_nGrade = m_nScore == 0 ? 5 : 5 - (m_nScore - 1) / 20;
}

int PageDTStress::CreateMenuItemSceneNode(int)
{
	m_nShown = 0;
	m_nGrade = 0;
	m_nResult = 0;
	PlaceAll();
	m_bCoachCue = true;
	if (!m_layout.m_core.smgr)
	{
		m_layout.initSceneMgr();
		delete m_pResult;
		m_pResult = ResultShow::NewSprite(mResource[1], mResource[2], 0);
		if (PageTB::msSingleton)
			PageTB::msSingleton->SetTitle(LangMgr::GetString(LangMgr::TEXT_GAMESTRING, TITLE_TEXT), 0, 15);
	}
	return 0;
}

int PageDTStress::RemarkFor(int r)
{
	static const int kRemarks[15] = {118, 119, 120, 121, 122, 123, 124, 125, 126, 127, 128, 129, 130, 131, 132};
	int entry;
	// A band of 800 covers 20 points of score, about one grade; a result of 1000 ends in the > 800
	// branch.
	if (r > 4000)
		entry = 0;
	else if (r > 3200)
		entry = Math::Rand(1, 2, 0);
	else if (r > 2400)
		entry = Math::Rand(3, 5, 0);
	else if (r > 1600)
		entry = Math::Rand(6, 8, 0);
	else if (r > 800)
		entry = Math::Rand(9, 11, 0);
	else if (r > 0)
		entry = Math::Rand(12, 13, 0);
	else
		entry = 14;
	return kRemarks[entry];
}

int PageDTStress::Update()
{
	ResultShow::KeepChartMusic();
	if (m_bCoachCue)
	{
		ResultShow::CoachRemark(RemarkFor(m_nResult));
		m_bCoachCue = false;
	}
	if (m_nShown < m_nScore)
	{
		// Steps of 2 can overshoot an odd score: 75 shows 74, then 76, and the next frame sets it
		// back to 75.
		m_nShown += 2;
		return 0;
	}
	if (m_nShown > m_nScore)
	{
		m_nShown = m_nScore;
		return 0;
	}
	if ((double)m_fStampScale >= 1.3)
		return ResultShow::OfferConfirm();
	if (m_fStampScale == 0.0f)
		MiniGameServices::Play(ResultShow::GradeSound(m_nScore == 0 ? 0 : 1 + (m_nScore - 1) / 20), 1);
	m_fStampScale += 0.1f;
	return 0;
}

void PageDTStress::Paint()
{
	if (m_pResult && m_pResult->GetSprite())
	{
		GFX_Start2DRender();
		AnimObject2D* s = m_pResult;
		s->SetScale(1.5f, 1.5f);
		s->PaintFrame(FRAME_PICTURE, (float)m_pos[0].x, (float)m_pos[0].y, 0);
		// One gauge frame covers 4 points: a count of 75 gives 18, so frame 35, and 100 gives
		// frame 42.
		s->PaintFrame(FRAME_GAUGE0 + (int)(m_nShown * 0.25), (float)m_pos[1].x, (float)m_pos[1].y, 0);
		if (m_nShown >= m_nScore)
		{
			s->SetScale(m_fStampScale, m_fStampScale);
			s->PaintFrame(m_nGrade, (float)m_pos[3].x, (float)m_pos[3].y, 0);
			s->SetScale(1.5f, 1.5f);
		}
		// The number centred on P2's x, the label above its right end.
		int total = 0;
		// The loop leaves after the last digit instead of testing for 0 up front, so a count of 0
		// still has one digit.
		for (int v = m_nShown; v >= 0;)
		{
			total += Width(s, v % 10 + FRAME_DIGIT0);
			v /= 10;
			if (v == 0)
				break;
		}
		int base = (total >> 1) + m_pos[2].x;
		if (m_nShown < 0)
			base = m_pos[2].x;
		s->PaintFrame(FRAME_LABEL, (float)(base + Width(s, FRAME_LABEL) / 2), (float)(m_pos[2].y - 40), 0);
		for (int v = m_nShown; v >= 0;)
		{
			const int frame = v % 10 + FRAME_DIGIT0;
			const int w = Width(s, frame);
			// The base walks left one digit at a time by an even amount: a width of 31 moves it
			// 30, and the digit is centred in that space.
			base -= 2 * (w / 2);
			s->PaintFrame(frame, (float)(base + w / 2), (float)m_pos[2].y, 0);
			v /= 10;
			if (v == 0)
				break;
		}
		GFX_End2DRender();
	}
	ResultShow::DrawCaption(447, m_pos[3].x - 140, m_pos[3].y + 12, 0, 1.5f, 1.3f);
	ResultShow::PaintOverlay((double)m_fStampScale >= 1.3);
}
