/*
 * Plays two counting puzzles side by side, triangles on the left with buttons 0 to 2 and cubes on
 * the right with buttons 3 to 5, each with its own countdown. m_pressed ties the states together:
 * set by the player, the tutorial or a clock that ran out, it tells the check which side to
 * reveal, and the next GeneratePuzzle and its drawing which side to replace, while the other side
 * runs on. It must therefore keep its value until the next answer state resets it. A right answer
 * gives time to the other side.
 */
#include "MiniGame/MiniGameCrazyShapes.h"

#include "3D/NMContainerSceneNode.h"
#include "Common/Assert.h"
#include "Common/GameHelper.h"
#include "Common/Graphics.h"
#include "Common/WideText.h"
#include "FontManager.h"
#include "MiniGame/AnswerList.h"
#include "MiniGame/MiniGameKit.h"
#include "MiniGame/TutoCursor.h"
#include "Platform/Shell.h"
#include "Root.h"
#include "Utility/Log.h"
#include "Utility/Math.h"
#include "Utility/UniqueTimer.h"

#include <algorithm>
#include <cstdio>

using namespace irr;

const char* const MiniGameCrazyShapes::k_NumberSprite = "data/minigames/crazyshapes/num_01.bsprite";
const char* const MiniGameCrazyShapes::k_NumberImage = "data/minigames/crazyshapes/num_01.png";
const char* const MiniGameCrazyShapes::k_BlueCube = "data/minigames/crazyshapes/cube_blue_2.x";
const char* const MiniGameCrazyShapes::k_YellowCube = "data/minigames/cube/cube_yellow.x";
// One row for each cube size from 3 to 5, found by Setup as row n - 3; columns 1 to 3 are the
// position of the cube's container.
const float CrazyCubeDataView::CUBE_VIEW_LAYOUT_DATA[3][5] = {
	{3.0f, 60.0f, 0.0f, 300.0f, 1.0f},
	{4.0f, 60.0f, 0.0f, 300.0f, 0.8f},
	{5.0f, 60.0f, 0.0f, 300.0f, 0.7f},
};

namespace
{
	const char* const k_CubeFile = "data/minigames/cube/cube.bin";
	const char* const k_CubeTitleSprite = "data/minigames/cube/cube_title.bsprite";
	const char* const k_CubeTitleImage = "data/minigames/cube/cube_title.png";
	const char* const k_TriTitleSprite = "data/minigames/triangles/triangles_counter.bsprite";
	const char* const k_TriTitleImage = "data/minigames/triangles/triangles_counter.png";
	const char* const k_FigureFile = "data/minigames/triangles/trianglelevels.xml";
	const unsigned k_FigureColour = 0x1D0189;
	const int k_ButtonY = 440;
}

void CrazyCubeDataView::Setup(CubeData& data)
{
	CubeDataView::Setup(data);
	if (!m_pContainer)
		return;
	// The clamp keeps the row index within 0 to 2: size 6 takes the row of size 5.
	const int n = std::min(std::max(data.m_cubeSize, 3), 5);
	const float* row = CUBE_VIEW_LAYOUT_DATA[n - 3];
	m_pContainer->setPosition(core::vector3df(row[1], row[2], row[3]));
	m_pContainer->updateAbsolutePosition(true);
}

MiniGameCrazyShapes::MiniGameCrazyShapes()
	: MiniGame("CrazyShapes"), m_cubeView(new CrazyCubeDataView), m_cubeAnswer(0), m_cubeShown(0), m_step(0),
	  m_figure(new CrazyTriangleCollection), m_triAnswer(0), m_triShown(0), m_buttonPos(), m_buttonValue(),
	  m_cubeRight(3), m_triRight(0), m_answerList(new AnswerList(this)), m_pressed(-99), m_cubeTime(10000),
	  m_triTime(10000), m_timeMax(10000), m_tutoCube(true), m_bDataOk(false), m_rotY(0.0f), m_clockWise(true),
	  m_triBlink(true), m_cubeBlink(true)
{
	m_nResultMarkOffsetX = 0;
	m_nResultMarkOffsetY = 50;
	m_nTutoCursorStartX = 400;
	m_nTutoCursorStartY = 350;
	m_nTutoTextId = 321;
}

MiniGameCrazyShapes::~MiniGameCrazyShapes()
{
	delete m_cubeView;
	delete m_figure;
	delete m_answerList;
}

bool MiniGameCrazyShapes::Initialize()
{
	const bool ok = MiniGame::Initialize();
	MiniGameKit::AddMeshNode(k_BlueCube, 0, false);
	MiniGameKit::AddMeshNode(k_YellowCube, 1, false);
	const bool cubes = m_cubeLevels.LoadData(k_CubeFile);
	MiniGameKit::LoadSprite("CrazyShapes", m_cubeTitle, k_CubeTitleSprite, k_CubeTitleImage);
	ComputeCameraZ();
	SetPuzzleTitleBG(m_viewportX + m_viewportW / 2, 445, 1.0f, 255);
	SetMiniGameName(MiniGameKit::Text(106), (int)((float)m_viewportX + (float)m_viewportW * 0.03f),
			(int)((float)m_viewportY + (float)m_viewportH * 0.15f));
	const bool figures = m_figures.Load(k_FigureFile) && !m_figures.m_levels.empty();
	MiniGameKit::LoadSprite("CrazyShapes", m_triTitle, k_TriTitleSprite, k_TriTitleImage);
	if (MiniGameKit::LoadSprite("CrazyShapes", m_numbers, k_NumberSprite, k_NumberImage))
		m_numbers.SetScale(1.5f, 1.5f);
	// Both files have been tried by now, even if the first failed. The return value is only the
	// base class's; lost level data shows in m_bDataOk, which the states and Draw test.
	m_bDataOk = cubes && figures;
	if (!m_bDataOk)
		Logging::Warn(LogCat::MiniGame, "CrazyShapes: the cube or triangle levels cannot be read; every state ends at once\n");
	return ok;
}

// ------------------------------------------------------------------ puzzles

void MiniGameCrazyShapes::GeneratePuzzle()
{
	// -99 stands from the constructor until the first answer state, so the first round makes both
	// sides. Later m_pressed is the button of the last answer, and only its side is made anew.
	if (m_pressed == -99)
	{
		GeneratePuzzleTriangle();
		GeneratePuzzleCube();
	}
	else if (m_pressed < 3)
		GeneratePuzzleTriangle();
	else
		GeneratePuzzleCube();
	const int c = m_viewportX + m_viewportW / 2;
	// Two groups of three, centred 190 left and right of the viewport's middle and 105 apart. With
	// the middle at 400 they stand at 105, 210, 315 and 485, 590, 695.
	const int xs[BUTTONS] = {c - 190 - 105, c - 190, c - 190 + 105, c + 190 - 105, c + 190, c + 190 + 105};
	m_answerList->SetAnswerCount(BUTTONS);
	const int w = MiniGameKit::FrameWidth(m_numbers, 0), h = MiniGameKit::FrameHeight(m_numbers, 0);
	for (int i = 0; i < BUTTONS; ++i)
	{
		m_buttonPos[i][0] = xs[i];
		m_buttonPos[i][1] = k_ButtonY;
		// The right and bottom edges are built from the left and top ones, so an odd size is not
		// cut: w = 41 runs from x - 20 to x + 21.
		core::rect<int> r(xs[i] - w / 2, k_ButtonY - h / 2, xs[i] - w / 2 + w, k_ButtonY - h / 2 + h);
		m_answerList->SetAnswerRect(i, r);
	}
}

void MiniGameCrazyShapes::GeneratePuzzleTriangle()
{
	// The count moves on every second level: levels 6 and 7 both give L = 4, so PickCount gets 3.
	const int L = m_nCurLevel / 2 + 1;
	// Triangles' own table, at half the level.
	m_triAnswer = MiniGameTriangles::PickCount(L - 1, Math::Rand(1, 100));
	*m_figure = CrazyTriangleCollection();
	TriangleAnswers::PickFigure(m_figures, m_triAnswer, *m_figure);
	// A figure file without that count offers its nearest: the count shown is the figure's.
	m_triAnswer = (int)m_figure->m_triangles.size();
	m_figure->SetRotation((float)Math::Rand(0, 360));
	const int flip = Math::Rand(0, 2);
	if (flip == 1)
		m_figure->FlipX();
	else if (flip == 2)
		m_figure->FlipY();
	m_figure->SetPosition(core::vector3df(-150.0f, 0.0f, -50.0f));
	m_figure->SetReflection();
	m_triRight = Rand(0, 2);
	int d1 = 0, d2 = 0;
	TriangleAnswers::WrongCounts(*this, m_triAnswer, d1, d2);
	const int wrong[2] = {d1, d2};
	// k moves on only at a wrong button, so both wrong counts are used once: answer 7 on button 1
	// with 5 and 8 gives 5, 7, 8.
	for (int i = 0, k = 0; i < 3; ++i)
		m_buttonValue[i] = i == m_triRight ? m_triAnswer : wrong[k++];
	// Level 20 gives 12000. The limit is shared, so it also caps the other side's clock and scales
	// its bar, but only this side's clock is refilled.
	m_timeMax = m_nCurLevel * 100 + 10000;
	m_triTime = m_timeMax;
	UpdateTriangleOringin(0);
}

void MiniGameCrazyShapes::GeneratePuzzleCube()
{
	CubeLevelData* rec = m_cubeLevels.GetLevelData(m_nCurLevel / 2 + 1);
	// A level without a record falls back to the first one; with no records at all the old cube
	// puzzle stays.
	if (!rec && m_cubeLevels.GetCount() > 0)
		rec = &m_cubeLevels.GetData(0);
	if (!rec)
		return;
	m_cubeData.m_cubeSize = rec->cubeSize;
	m_cubeData.Reset();
	m_cubeAnswer = MiniGameCube::DrawLostCubes(*rec, m_cubeData);
	if (m_cubeView)
		m_cubeView->Setup(m_cubeData);
	MixUpAnswerCube();
	m_timeMax = m_nCurLevel * 100 + 10000;
	m_cubeTime = m_timeMax;
	// A step of 0 leaves the new clock full and only sets the cube's rotation.
	UpdateCubeOringin(0);
}

void MiniGameCrazyShapes::MixUpAnswerCube()
{
	m_cubeRight = Rand(3, 5);
	int d1 = 0, d2 = 0;
	TriangleAnswers::WrongCounts(*this, m_cubeAnswer, d1, d2);
	const int wrong[2] = {d1, d2};
	for (int i = 3, k = 0; i < BUTTONS; ++i)
		m_buttonValue[i] = i == m_cubeRight ? m_cubeAnswer : wrong[k++];
}

// ------------------------------------------------------------------ ticks and play

void MiniGameCrazyShapes::UpdateTriangleOringin(int dt)
{
	m_triTime = std::max(0, m_triTime - dt);
	m_figure->SetPosition(core::vector3df(150.0f, 0.0f, -50.0f));
	// The angle is cut to a whole number: a dt of 100 gives 3.
	m_figure->SetRotation((float)(unsigned)((float)dt * 0.033f));
	m_figure->SetPosition(core::vector3df(-150.0f, 0.0f, -50.0f));
}

void MiniGameCrazyShapes::UpdateCubeOringin(int dt)
{
	m_cubeTime = std::max(0, m_cubeTime - dt);
	// The cube rocks instead of spinning: it moves 0.01 degrees per unit of dt and turns back once
	// past 25 either way. With the 58 added below, its angle about y runs from about 33 to 83
	// degrees.
	m_rotY += m_clockWise ? (float)dt * 0.01f : -(float)dt * 0.01f;
	if (m_rotY > 25.0f)
		m_clockWise = false;
	else if (m_rotY < -25.0f)
		m_clockWise = true;
	NMContainerSceneNode* c = m_cubeView ? m_cubeView->GetContainer() : nullptr;
	if (!c)
		return;
	const float d = core::DEGTORAD;
	core::quaternion qz, qx, qy;
	qz.fromAngleAxis(5.0f * d, core::vector3df(0, 0, 1));
	qx.fromAngleAxis(-30.0f * d, core::vector3df(1, 0, 0));
	qy.fromAngleAxis((58.0f + m_rotY) * d, core::vector3df(0, 1, 0));
	// Turned about y first, then x, then z.
	c->setRotation(qy * qx * qz);
}

void MiniGameCrazyShapes::Ticks()
{
	// One interval feeds both clocks, and Ticks is also called while a puzzle is shown or checked,
	// so time runs there too.
	const int dt = (int)UniqueTimer::GetGameClock().GetIntervalTime();
	UpdateTriangleOringin(dt);
	UpdateCubeOringin(dt);
}

void MiniGameCrazyShapes::ApplyTimeOut()
{
	// A clock at 0 counts as a wrong answer on its side: buttons of that side are drawn until one
	// is not the right one. This replaces whatever m_pressed held. If both clocks are at 0, the
	// triangles are taken first.
	if (m_triTime == 0)
		do
			m_pressed = Rand(0, 2);
		while (m_pressed == m_triRight);
	else if (m_cubeTime == 0)
		do
			m_pressed = Rand(3, 5);
		while (m_pressed == m_cubeRight);
}

bool MiniGameCrazyShapes::TakeAnswer()
{
	const bool right = m_pressed == m_cubeRight || m_pressed == m_triRight;
	const int bonus = 2000 + m_nCurLevel * 30;
	// The time goes to the side not answered, since the answered one gets a new puzzle with a full
	// clock. At level 10 the bonus is 2300; a clock at 9000 would reach 11300 and is cut to 11000.
	if (m_pressed == m_cubeRight)
		m_triTime += bonus;
	else if (m_pressed == m_triRight)
		m_cubeTime += bonus;
	m_triTime = std::min(m_triTime, m_timeMax);
	m_cubeTime = std::min(m_cubeTime, m_timeMax);
	return right;
}

int MiniGameCrazyShapes::UpdateOnCreatePuzzle()
{
	if (m_bDataOk)
		GeneratePuzzle();
	return 1;
}

int MiniGameCrazyShapes::UpdateOnShowPuzzle()
{
	Ticks();
	return GameHelper::m_stateLapse > 200 ? 1 : 0;
}

int MiniGameCrazyShapes::UpdateOnAnswer()
{
	if (!m_bDataOk)
		return 1;
	Ticks();
	m_pressed = m_answerList->GetSelectedIndex();
	// Called after the selection is read, so a clock that ran out beats a button chosen in the
	// same frame. -1 means neither happened.
	ApplyTimeOut();
	if (m_pressed == -1)
		return 0;
	SetAnswerResult(TakeAnswer(), CalcAnswerSpeed());
	return 1;
}

int MiniGameCrazyShapes::UpdateOnTutoAnswer()
{
	if (!m_bDataOk)
	{
		SetAnswerResult(true, ANSWER_SPEED_NORMAL);
		return 1;
	}
	Ticks();
	ApplyTimeOut();
	if (!m_pTutoCursor->IsActionFinished())
		return 0;
	// Two steps, each waiting for the cursor to finish: first it presses the button it was moved
	// to, then the answer is taken, the button is let go and the cursor returns to its start.
	if (m_step == 0)
	{
		m_pTutoCursor->DoPress(true, false);
		m_step = 1;
		return 0;
	}
	TakeAnswer();
	SetAnswerResult(true, ANSWER_SPEED_NORMAL);
	m_pTutoCursor->DoRealse(false);
	m_pTutoCursor->DoMoveTo(m_nTutoCursorStartX, m_nTutoCursorStartY, 0.8f, false);
	return 1;
}

int MiniGameCrazyShapes::UpdateOnCheckAnswer()
{
	Ticks();
	if (GameHelper::m_stateLapse > 400)
		return 1;
	if (m_pressed < 3)
	{
		m_nResultMarkOffsetX = -200;
		m_triShown = m_triAnswer;
	}
	else
	{
		m_nResultMarkOffsetX = 200;
		m_cubeShown = m_cubeAnswer;
	}
	ShowResultMark(true);
	return 0;
}

void MiniGameCrazyShapes::SetMiniGameState(MiniGameState s)
{
	MiniGame::SetMiniGameState(s);
	switch (s)
	{
	case MGS_Answer:
		m_cubeShown = m_triShown = 0;
		// Reset here and not earlier, because creating and showing the puzzle still need the last
		// answer's side.
		m_pressed = -1;
		break;
	case MGS_TutoAnswer:
	{
		m_cubeShown = m_triShown = 0;
		// The tutorial shows the two sides in turn, the cubes first.
		m_pressed = m_tutoCube ? m_cubeRight : m_triRight;
		// Without its level data no puzzle has answers: the tutorial has nothing to point at.
		if (m_pressed < 0 || m_pressed >= m_answerList->GetAnswerCount())
		{
			m_pressed = -1;
			break;
		}
		m_answerList->SetSelectedIndex(m_pressed);
		const core::rect<int>& r = m_answerList->GetAnswerRect(m_pressed);
		if (m_pTutoCursor)
			m_pTutoCursor->DoMoveTo(r.getCenter().X, r.getCenter().Y, 0.8f, false);
		m_tutoCube = !m_tutoCube;
		break;
	}
	case MGS_CheckAnswer:
		ShowResultMark(false);
		break;
	default:
		break;
	}
	m_step = 0;
}

// ------------------------------------------------------------------ drawing

void MiniGameCrazyShapes::DrawBoardText(int shown, bool right, bool& blink, int x, int y)
{
	Font* font = FontManager::msSingleton ? FontManager::msSingleton->GetFont(FontManager::FONT_T, 0, 1.0f, 0xFFFFFFFF)
										  : nullptr;
	if (!font)
		return;
	// After a wrong answer the revealed count flips between drawn and hidden at each call. The
	// side not answered has shown at 0 and stays steady.
	if (GetMiniGameState() == MGS_CheckAnswer && shown && !right)
		blink = !blink;
	else
		blink = true;
	if (!blink)
		return;
	font->SetHorGap(-3);
	font->SetScale(0.6f);
	font->SetFontColor(0xFFFFFFFF);
	// Room for three digits and the end mark, so shown must stay below 1000.
	wchar_t text[4];
	if (shown == 0)
		sprintfW(text, L"??");
	else
		sprintfW(text, L"%d", shown);
	font->DrawText(text, x, y, Font::FONT_ALIGN_RIGHT, -1, 2);
	font->SetScale(1.0f);
	font->SetHorGap(0);
}

void MiniGameCrazyShapes::DrawBar(int x0, int time)
{
	Graphics* gfx = Root::msSingleton ? Root::msSingleton->m_pGraphics : nullptr;
	if (!gfx)
		return;
	gfx->Draw2DLine(core::position2d<int>(x0, 395), core::position2d<int>(x0 + 250, 395), 6, video::SColor(0xFFFFFFFF));
	// Multiplied before the division, which would otherwise cut to 0: 6000 of 12000 gives 125 of
	// the 250.
	const int len = m_timeMax > 0 ? time * 250 / m_timeMax : 0;
	gfx->Draw2DLine(core::position2d<int>(x0, 395), core::position2d<int>(x0 + len, 395), 6, video::SColor(0xFFFF0000));
}

void MiniGameCrazyShapes::DrawAnswerBoardTriangle()
{
	if (m_triTitle.GetSprite())
	{
		m_triTitle.SetScale(1.2f, 1.2f);
		m_triTitle.PaintFrame(0, 77, 60, 0);
	}
	DrawBoardText(m_triShown, m_pressed == m_triRight, m_triBlink, 148, 61);
	DrawBar(m_viewportX + m_viewportW / 2 - 315, m_triTime);
}

void MiniGameCrazyShapes::DrawAnswerBoardCube()
{
	if (m_cubeTitle.GetSprite())
	{
		m_cubeTitle.SetScale(1.2f, 1.2f);
		m_cubeTitle.PaintFrame(0, (float)(m_viewportW - 123), 70, 0);
	}
	DrawBoardText(m_cubeShown, m_pressed == m_cubeRight, m_cubeBlink, m_viewportW - 85, 58);
	DrawBar(m_viewportX + m_viewportW / 2 + 65, m_cubeTime);
}

void MiniGameCrazyShapes::DrawButtonNumber(int value, int x, int y)
{
	if (value < 10)
	{
		m_numbers.PaintFrame(value + 2, (float)x, (float)y, 0);
		return;
	}
	// Frames 0 and 1 are the button backs, so digit d is frame d + 2. 34 paints frames 5 and 6,
	// each moved half its width from the centre. Only the last two digits are drawn.
	const int tens = value / 10 % 10 + 2, units = value % 10 + 2;
	m_numbers.PaintFrame(tens, (float)(x - MiniGameKit::FrameWidth(m_numbers, tens) / 2), (float)y, 0);
	m_numbers.PaintFrame(units, (float)(x + MiniGameKit::FrameWidth(m_numbers, units) / 2), (float)y, 0);
}

void MiniGameCrazyShapes::DrawButton()
{
	if (!m_numbers.GetSprite())
		return;
	for (int i = 0; i < BUTTONS; ++i)
	{
		// With a clock at 0 the button was picked by ApplyTimeOut, not by the player, so it does
		// not pulse.
		const bool lit = GetMiniGameState() == MGS_CheckAnswer && m_triTime > 0 && m_cubeTime > 0 && i == m_pressed;
		if (lit)
			GameHelper::SetPulse(m_numbers.GetRenderFX(), 100, 0);
		m_numbers.PaintFrame(i < 3 ? 0 : 1, (float)m_buttonPos[i][0], (float)m_buttonPos[i][1], 0);
		DrawButtonNumber(std::max(0, m_buttonValue[i]), m_buttonPos[i][0], m_buttonPos[i][1]);
		if (lit)
			GameHelper::ResetPulse(m_numbers.GetRenderFX());
	}
}

void MiniGameCrazyShapes::Draw(bool cubeView, bool cubeFade, bool buttons, bool figure, bool figureFade)
{
	if (!m_bDataOk)
		return;
	GFX_Start3DRender(true, m_pSceneMgr);
	if (m_pPuzzleTitleNode)
		m_pPuzzleTitleNode->render();
	if (cubeView && m_cubeView)
	{
		NMContainerSceneNode* c = m_cubeView->GetContainer();
		// Alpha grows with the state's time, 0.25 at 50 and full from 200, and is set back to 1
		// after the cube is drawn so the fade does not stay on the container.
		if (cubeFade && c)
			c->SetAlpha(std::min(1.0f, (float)GameHelper::m_stateLapse / 200.0f));
		m_cubeView->Render();
		if (cubeFade && c)
			c->SetAlpha(1.0f);
	}
	GFX_End3DRender();
	GFX_Start2DRender();
	DrawAnswerBoardCube();
	DrawAnswerBoardTriangle();
	if (buttons)
		DrawButton();
	GFX_End2DRender();
	if (figure && MiniGameKit::CanDraw())
	{
		// A lapse of 100 gives 127. The cap at 255 keeps the value within the eight bits it is
		// shifted into above the colour.
		const unsigned a = figureFade ? (unsigned)std::min((int)GameHelper::m_stateLapse * 255 / 200, 255) : 0xFFu;
		m_figure->Paint(video::SColor((a << 24) | k_FigureColour));
	}
}

void MiniGameCrazyShapes::RenderOnCreatePuzzle()
{
	// The side about to be replaced is left out, so its old puzzle does not show beside the other;
	// in the first round neither is drawn.
	if (m_pressed == -99)
		Draw(false, false, false, false, false);
	else if (m_pressed < 3)
		Draw(true, false, true, false, false);
	else
		Draw(false, false, true, true, false);
}

void MiniGameCrazyShapes::RenderOnShowPuzzle()
{
	// Only the new side fades in; the one still running is drawn in full.
	if (m_pressed == -99)
		Draw(true, true, false, true, true);
	else if (m_pressed > 2)
		Draw(true, true, true, true, false);
	else
		Draw(true, false, true, true, true);
}

void MiniGameCrazyShapes::RenderOnAnswer()
{
	Draw(true, false, true, true, false);
}
