/*
 * Plays a puzzle in which dominoes must be placed so that the comparison signs between them hold,
 * a domino being worth the sum of its numbers. GeneratePuzzle draws a chain that fits the signs
 * plus one extra piece; m_dominoes holds the numbers and m_slots tells which piece lies in each
 * place. In the answer states a pick fades out through UpdateFade, then CheckAnswerToExpression
 * moves it into the expression and judges the whole once the places are full. The pieces are mesh
 * nodes built in Load and reused by each puzzle, found through the ids of ComputeIds.
 */
#include "MiniGame/MiniGameDomino.h"

#include "3D/MirrorNode.h"
#include "3D/NMStageManager.h"
#include "Common/AnimObject2D.h"
#include "Common/Assert.h"
#include "Common/GameHelper.h"
#include "Common/Graphics.h"
#include "MiniGame/AnswerList.h"
#include "MiniGame/MiniGameKit.h"
#include "MiniGame/TutoCursor.h"
#include "Platform/Shell.h"
#include "Root.h"
#include "Utility/Math.h"

#include <algorithm>
#include <cstring>
#include <utility>

using namespace irr;

// Load takes the mesh of number v from index 4 + v, so the nine meshes must stay in this order
// from index 5 on.
const char* const MiniGameDomino::m_resource[14] = {
	"INDEX 0 LEFT UNUSED",
	"data/minigames/domino/minigame_domino.bsprite",
	"data/minigames/domino/minigame_domino.png",
	"data/minigames/domino/domino_question_bg.bsprite",
	"data/minigames/domino/domino_question_bg.png",
	"data/minigames/domino/dm_number_1.x",
	"data/minigames/domino/dm_number_2.x",
	"data/minigames/domino/dm_number_3.x",
	"data/minigames/domino/dm_number_4.x",
	"data/minigames/domino/dm_number_5.x",
	"data/minigames/domino/dm_number_6.x",
	"data/minigames/domino/dm_number_7.x",
	"data/minigames/domino/dm_number_8.x",
	"data/minigames/domino/dm_number_9.x",
};

namespace
{
	const int k_MirrorId = 145;
	const int k_RetryLimit = 201;

	// {maximum level, positions, given mode}
	const int DominoBlocks[4][3] = {{25, 2, 1}, {50, 2, 0}, {75, 3, 1}, {100, 3, 0}};
	// {maximum level, numbers per domino}
	const int DominoElementSizes[10][2] = {
		{12, 1}, {25, 2}, {37, 2}, {50, 3}, {58, 2}, {67, 3}, {75, 4}, {83, 2}, {91, 3}, {100, 4}};
	// {maximum level, lowest number, highest number}
	const int DominoDominoValues[5][3] = {{12, 1, 9}, {25, 1, 7}, {50, 1, 8}, {75, 1, 9}, {100, 2, 9}};

	// Takes the first row whose maximum reaches the level, so rows must rise; a level above the
	// last maximum gets the last row. Level 30 gives two places with no given domino, two numbers
	// per domino and numbers from 1 to 8.
	template <int N, int W>
	const int* Row(const int (&table)[N][W], int level)
	{
		for (int i = 0; i < N; ++i)
			if (table[i][0] >= level)
				return table[i];
		return table[N - 1];
	}
}

MiniGameDomino::MiniGameDomino()
	: MiniGame("Domino"), m_level(0), m_filled(0), m_count(2), m_givenMode(false), m_n(1), m_givenPos(-1),
	  m_lastChosen(-1), m_targetPos(-1), m_correct(false), m_DominoSprite2D(nullptr),
	  m_QuestionBGSprite2D(nullptr), m_pAnswerList(nullptr), m_pMirrorNode(nullptr), m_slideOffset(0),
	  m_centerX(0), m_centerY(0), m_exprY(0), m_answerY(0), m_box(0), m_answerGap(0), m_dominoWidth(0),
	  m_operatorWidth(0), m_fading(false), m_alpha(1.0f), m_chosen(-1), m_checkPhase(0), m_bReleased(false)
{
	std::memset(m_operators, 0, sizeof(m_operators));
	std::memset(m_dominoes, 0, sizeof(m_dominoes));
	for (int i = 0; i < 4; ++i)
	{
		m_slots[i] = -1;
		m_available[i] = true;
		for (int j = 0; j < 4; ++j)
			m_meshIds[i][j] = -1;
	}
	m_rand = [](int lo, int hi) { return Math::Rand(lo, hi, 0); };
	m_pAnswerList = new AnswerList(this);
	m_nResultMarkOffsetX = 250;
	m_nResultMarkOffsetY = -30;
	m_nTutoTextId = 298;
}

MiniGameDomino::~MiniGameDomino()
{
	Release();
	delete m_pAnswerList;
	m_pAnswerList = nullptr;
}

bool MiniGameDomino::Initialize()
{
	MiniGame::Initialize();
	m_fading = false;
	m_alpha = 1.0f;
	m_chosen = -1;
	return true;
}

bool MiniGameDomino::Load()
{
	MiniGame::Load();
	// Headless tools play without pictures.
	if (!MiniGameKit::CanDraw())
		return true;
	m_DominoSprite2D = new AnimObject2D;
	m_DominoSprite2D->Load(m_resource[1], m_resource[2]);
	NM_ASSERT(m_DominoSprite2D->GetSprite());
	m_QuestionBGSprite2D = new AnimObject2D;
	m_QuestionBGSprite2D->Load(m_resource[3], m_resource[4]);
	NM_ASSERT(m_QuestionBGSprite2D->GetSprite());

	NMStageManager& stage = NMStageManager::GetSingleton();
	m_pMirrorNode = stage.AddMinigameMirrorNode(k_MirrorId, SCENE_INDEX_MINIGAME);
	NM_ASSERT(m_pMirrorNode);
	m_pMirrorNode->grab();
	const float screenH = (float)Root::GetSingleton().m_pDriver->getScreenSize().Height;
	m_pMirrorNode->m_fMirrorLeft = 0.0f;
	m_pMirrorNode->m_fMirrorTop = screenH;
	m_pMirrorNode->m_fMirrorRight = (float)m_viewportW;
	m_pMirrorNode->m_fMirrorBottom = screenH - (float)m_viewportH;
	m_pMirrorNode->calcTCoords();
	m_pMirrorNode->m_nTopAlpha = 255;
	m_pMirrorNode->m_nBottomAlpha = 0;
	m_pMirrorNode->calcVertexAlpha();

	// Builds 16 hidden nodes per number, enough for four pieces that each show the same number
	// four times. A node that cannot be made is skipped; SetAnimationPos and DrawAnswers test for
	// null when they look one up.
	for (int v = 1; v <= 9; ++v)
		for (int c = 0; c < 16; ++c)
		{
			scene::ISceneNode* node = MiniGameKit::AddMeshNode(m_resource[4 + v], 16 * (v - 1) + c, false);
			if (!node)
				continue;
			MiniGameKit::NoDepth(node);
			node->setVisible(false);
		}

	CalculateCoordinate();
	ComputeCameraZ();

	const int vx = m_viewportX, vy = m_viewportY, vw = m_viewportW, vh = m_viewportH;
	const int titleY = (int)((float)vy + 0.6f * (float)vh);
	const float scale = GetTitleBGScale(m_pTitleFont, nullptr, 212, false, -7);
	SetPuzzleTitleBG(vx + vw / 2, titleY, scale, 255);
	SetMiniGameName(MiniGameKit::Text(81), (int)((float)vx + 0.03f * (float)vw), (int)((float)vy + 0.15f * (float)vh));
	MiniGameKit::PuzzleTitle(*this, MiniGameKit::Text(212), vx + vw / 2, titleY, false);
	return true;
}

void MiniGameDomino::Release()
{
	if (m_bReleased)
		return;
	m_bReleased = true;
	delete m_DominoSprite2D;
	m_DominoSprite2D = nullptr;
	delete m_QuestionBGSprite2D;
	m_QuestionBGSprite2D = nullptr;
	// The mirror's node list is emptied before the nodes it refers to are removed.
	if (m_pMirrorNode)
		m_pMirrorNode->clearAllNodes();
	MiniGameKit::RemoveNodes(m_pSceneMgr, 0, 143);
	// The reflection node belongs to the minigame scene; the reference taken in Load
	// goes back here.
	if (m_pMirrorNode)
		m_pMirrorNode->drop();
	m_pMirrorNode = nullptr;
	MiniGame::Release();
}

void MiniGameDomino::Resize()
{
	CalculateCoordinate();
}

// Turns the layout sizes into viewport pixels: at half the screen width m_box is 21, m_answerGap
// 60, m_dominoWidth 40 and m_operatorWidth 36. Without pictures there is no sprite and the values
// stay 0.
void MiniGameDomino::CalculateCoordinate()
{
	if (!m_DominoSprite2D)
		return;
	const float sx = (float)m_viewportW / (float)SCREEN_WIDTH;
	const float sy = (float)m_viewportH / (float)SCREEN_HEIGHT;
	m_centerX = m_viewportW / 2;
	m_centerY = m_viewportH / 2;
	m_DominoSprite2D->SetScale(1.0f, 1.0f);
	if (sx < 1.0f || sy < 1.0f)
	{
		m_DominoSprite2D->SetScale(sx, sy);
		m_centerX = m_viewportX + m_viewportW / 2;
		m_centerY = m_viewportY + m_viewportH / 2;
	}
	m_exprY = (int)(sy * 160.0f);
	m_answerY = (int)(sy * 345.0f);
	m_box = (int)(sx * 42.0f);
	m_answerGap = (int)(sx * 120.0f);
	m_dominoWidth = (int)(sx * 80.0f);
	m_operatorWidth = (int)(sx * 72.0f);
}

// ------------------------------------------------------------------ puzzle

int MiniGameDomino::Value(int d) const
{
	// Unused places hold 0, so adding all four is right whatever m_n is.
	int v = 0;
	for (int k = 0; k < 4; ++k)
		v += m_dominoes[d][k];
	return v;
}

bool MiniGameDomino::Holds(int op, int a, int b)
{
	switch (op)
	{
	case OP_GREATER:
		return a > b;
	case OP_LESS:
		return a < b;
	default:
		return a == b;
	}
}

// Pieces are the same when they hold the same numbers in whatever order: 2 and 5 match 5 and 2,
// but not 3 and 4, although both are worth 7. Copies are sorted so that the dominoes keep their
// own layout.
bool MiniGameDomino::SamePiece(int d, int e) const
{
	if (Value(d) != Value(e))
		return false;
	int a[4], b[4];
	std::memcpy(a, m_dominoes[d], sizeof(a));
	std::memcpy(b, m_dominoes[e], sizeof(b));
	std::sort(a, a + 4);
	std::sort(b, b + 4);
	return std::equal(a, a + 4, b);
}

// Draws m_n numbers with at most m_n - 1 of them at T or above, drawing again when one more would
// come. With m_n = 2 and hi = 7, T is 5: after a 6, a second number of 5 is refused. With m_n = 1
// no such number gets through, so a range of 1 to 9 yields 1 to 7.
void MiniGameDomino::DrawOneDomino(int d, int lo, int hi)
{
	const int T = m_n == 2 ? hi - 2 : hi - 1;
	for (int k = 0; k < 4; ++k)
		m_dominoes[d][k] = 0;
	for (int p = 0; p < m_n; ++p)
		for (;;)
		{
			const int v = m_rand(lo, hi);
			if (v >= T)
			{
				int c = 1;
				for (int q = 0; q < p; ++q)
					c += m_dominoes[d][q] >= T;
				if (c > m_n - 1)
					continue;
			}
			m_dominoes[d][p] = v;
			break;
		}
}

void MiniGameDomino::GeneratePuzzle()
{
	m_slideOffset = 0;
	m_level = m_nCurLevel;
	for (int i = 0; i < 4; ++i)
	{
		m_operators[i] = 0;
		m_slots[i] = -1;
		for (int k = 0; k < 4; ++k)
			m_dominoes[i][k] = 0;
	}
	m_givenPos = -1;
	const int* blocks = Row(DominoBlocks, m_level);
	m_count = blocks[1];
	m_givenMode = blocks[2] != 0;
	m_n = Row(DominoElementSizes, m_level)[1];
	const int* values = Row(DominoDominoValues, m_level);
	const int lo = values[1], hi = values[2];

	for (int k = 0; k < m_count - 1; ++k)
		m_operators[k] = m_rand(0, 255) % 3;
	if (m_givenMode)
		m_givenPos = m_rand(0, m_count - 1);

	// The chain: each domino holds its sign with the one before; a domino that cannot be
	// matched starts the chain over.
	for (bool done = false; !done;)
	{
		// Starting over is needed because a domino can leave no partner: 1 and 1 are worth 2, and
		// after a greater sign no two-number piece is worth less.
		DrawOneDomino(0, lo, hi);
		done = true;
		for (int k = 1; k < m_count && done; ++k)
			for (int rejected = 0;;)
			{
				DrawOneDomino(k, lo, hi);
				bool ok = Holds(m_operators[k - 1], Value(k - 1), Value(k));
				// After an equal sign the new piece must not repeat the numbers of an earlier one.
				// With one number per domino, equal worth means equal pieces, so the test is left
				// out there; otherwise no draw would pass.
				if (ok && m_operators[k - 1] == OP_EQUAL && m_n > 1)
					for (int e = 0; e < k && ok; ++e)
						ok = !SamePiece(k, e);
				if (ok)
					break;
				if (++rejected >= k_RetryLimit)
				{
					done = false;
					break;
				}
			}
	}

	// The extra piece, which must not complete the expression in the open place.
	const int x = m_count;
	// After k_RetryLimit refusals the next draw is kept untested, so the loop ends even when
	// nothing fits.
	for (int rejected = 0;; ++rejected)
	{
		DrawOneDomino(x, lo, hi);
		if (rejected >= k_RetryLimit)
			break;
		bool bad;
		if (m_count == 2 && m_givenMode)
		{
			// o is the open place. If place 0 is given and worth 4, and the sign is less, the
			// extra piece must be worth 4 or less so that it cannot fit.
			const int o = 1 - m_givenPos;
			bad = SamePiece(x, o) || (m_givenPos == 0 ? Holds(m_operators[0], Value(0), Value(x))
													   : Holds(m_operators[0], Value(x), Value(1)));
		}
		else
		{
			bad = Holds(m_operators[0], Value(0), Value(x));
			for (int e = 0; e < m_count && !bad; ++e)
				bad = SamePiece(x, e);
		}
		if (!bad)
			break;
	}

	// All m_count + 1 pieces are mixed, the extra one included, so their indexes do not give away
	// the chain.
	if (!m_givenMode)
		for (int i = 0; i < m_count; ++i)
		{
			const int j = m_rand(0, m_count);
			for (int k = 0; k < 4; ++k)
				std::swap(m_dominoes[i][k], m_dominoes[j][k]);
		}
	else
	{
		// The given piece moves to index m_count and the extra one takes its old index, leaving
		// the pieces to choose from at 0 to m_count - 1. Its slot is filled at once so that picks
		// skip that place.
		for (int k = 0; k < 4; ++k)
			std::swap(m_dominoes[m_givenPos][k], m_dominoes[m_count][k]);
		m_slots[m_givenPos] = m_count;
	}

	m_lastChosen = -1;
	m_filled = 0;
	m_targetPos = -1;
	for (int i = 0; i < 4; ++i)
		m_available[i] = true;
	m_pAnswerList->SetAnswerCount(AnswerCount());
	UpdateAnswerRects();

	if (m_pMirrorNode)
		m_pMirrorNode->setPosition(core::vector3df(0.0f, m_n == 1 ? -73.0f : -75.5f, 0.0f));
	SetAnswerDomino(AnswerScale());
}

// ------------------------------------------------------------------ pieces

void MiniGameDomino::ComputeIds(int answer, int ids[4]) const
{
	for (int p = 0; p < 4; ++p)
	{
		ids[p] = -1;
		if (p >= m_n)
			continue;
		const int v = m_dominoes[answer][p];
		if (v < 1 || v > 9)
			continue;
		// Earlier places with the same number shift the id, so that a double uses two nodes. The
		// second 5 of piece 2 gets 16 * 4 + 4 * 2 + 1 = 73.
		int j = 0;
		for (int q = 0; q < p; ++q)
			j += m_dominoes[answer][q] == v;
		ids[p] = 16 * (v - 1) + 4 * answer + j;
	}
}

// Lays the numbers out around x, y: one in the middle, two stacked, three as one above two, four
// as a square. With a box of 42 and scale 1, two numbers stand at y - 21 and y + 21.
void MiniGameDomino::SetAnimationPos(const int ids[4], int x, int y, float scale)
{
	const int w = (int)((float)m_box * scale), h = (int)((float)m_box * scale);
	int px[4], py[4];
	switch (m_n)
	{
	case 1:
		px[0] = x;
		py[0] = y;
		break;
	case 2:
		px[0] = px[1] = x;
		py[0] = y - w / 2;
		py[1] = y - w / 2 + h;
		break;
	case 3:
		px[0] = x;
		py[0] = y - h / 2;
		px[1] = x - w / 2;
		px[2] = x + w / 2;
		py[1] = py[2] = y + h / 2;
		break;
	default:
		for (int r = 0; r < 2; ++r)
			for (int c = 0; c < 2; ++c)
			{
				px[r * 2 + c] = x - w / 2 + c * w;
				py[r * 2 + c] = y - w / 2 + r * h;
			}
		break;
	}
	for (int p = 0; p < m_n && p < 4; ++p)
	{
		scene::ISceneNode* node = ids[p] >= 0 ? MiniGameKit::GetNode(ids[p]) : nullptr;
		if (!node)
			continue;
		node->setScale(core::vector3df(scale, scale, scale));
		node->setVisible(true);
		node->setPosition(MiniGameKit::ScreenToWorld(px[p], py[p], 400.0f));
	}
}

void MiniGameDomino::SetAnswerDomino(float scale)
{
	for (int i = 0; i < 4; ++i)
		for (int p = 0; p < 4; ++p)
			m_meshIds[i][p] = -1;
	const int A = AnswerCount();
	// Centres the row: at full size with two pieces, the first stands 81 left of m_centerX and the
	// second, 162 further on, 81 right of it.
	int x = m_box / 2 + m_centerX - (A * (m_box + 120) - 120) / 2;
	for (int i = 0; i < A; ++i)
	{
		ComputeIds(i, m_meshIds[i]);
		SetAnimationPos(m_meshIds[i], x, m_answerY, scale);
		x += m_answerGap + m_box;
	}
}

// The centre of place k. It must agree with the steps in DrawExpression, or a piece would miss its
// blank: at full size with two places both give m_centerX - 76 and m_centerX + 86.
int MiniGameDomino::ExpressionX(int k) const
{
	return m_centerX + m_slideOffset + m_dominoWidth / 2
		- (m_operatorWidth * (m_count - 1) + m_dominoWidth * m_count) / 2 + k * 2 * ((m_dominoWidth + 82) / 2);
}

void MiniGameDomino::SetPiecesAlpha(int answer, float a)
{
	for (int p = 0; p < 4; ++p)
		if (m_meshIds[answer][p] >= 0)
			MiniGameKit::SetAlpha(MiniGameKit::GetNode(m_meshIds[answer][p]), a);
}

void MiniGameDomino::UpdateAnswerRects()
{
	const int A = AnswerCount();
	int x = m_viewportX + m_viewportW / 2 - (m_box * A) / 2 - (m_answerGap * (A - 1)) / 2;
	for (int i = 0; i < A; ++i)
	{
		core::rect<int> r(x - m_box / 2, m_answerY - m_box / 2, x - m_box / 2 + 2 * m_box,
				m_answerY - m_box / 2 + 2 * m_box);
		m_pAnswerList->SetAnswerRect(i, r);
		x += m_answerGap + m_box;
	}
}

// ------------------------------------------------------------------ drawing

void MiniGameDomino::DrawNumber(int value, int x, int y)
{
	if (value > 99)
		NM_ASSERT(0);
	if (value < 10)
	{
		m_DominoSprite2D->PaintFrame(value, (float)x, (float)y, 0);
		return;
	}
	const int tens = value / 10, units = value % 10;
	m_DominoSprite2D->PaintFrame(tens, (float)(x - m_DominoSprite2D->GetFrameWidth(tens) / 2), (float)y, 0);
	m_DominoSprite2D->PaintFrame(units, (float)(x + m_DominoSprite2D->GetFrameWidth(units) / 2), (float)y, 0);
}

void MiniGameDomino::DrawExpression()
{
	if (!m_DominoSprite2D || !m_QuestionBGSprite2D)
		return;
	GFX_Start2DRender();
	m_QuestionBGSprite2D->SetScale(1.1f, 1.0f);
	m_QuestionBGSprite2D->PaintFrame(0, (float)(m_viewportX + m_viewportW / 2 + 15), (float)m_exprY, 0);
	m_QuestionBGSprite2D->SetScale(1.0f, 1.0f);

	const float blank = m_n < 2 ? 1.45f : 1.5f;
	const float sign = m_n < 2 ? 1.0f : 0.8f;
	const int halfStep = (m_dominoWidth + 82) / 2;
	int x = m_centerX + m_slideOffset - ((m_count - 1) * (m_operatorWidth + m_dominoWidth)) / 2;
	for (int p = 0; p < m_count; ++p)
	{
		if (p > 0)
		{
			m_DominoSprite2D->SetScale(sign, sign);
			m_DominoSprite2D->PaintFrame(10 + m_operators[p - 1], (float)x, (float)m_exprY, 0);
			m_DominoSprite2D->SetScale(1.0f, 1.0f);
			x += halfStep;
		}
		// The given domino appears as its worth in digits, not as a piece; without one m_givenPos
		// is -1 and matches no place.
		if (p == m_givenPos)
			DrawNumber(Value(m_count), x, m_exprY);
		else
		{
			m_DominoSprite2D->SetScale(blank, blank);
			m_DominoSprite2D->PaintFrame(13, (float)x, (float)m_exprY, 0);
			m_DominoSprite2D->SetScale(1.0f, 1.0f);
		}
		x += halfStep;
	}
	GFX_End2DRender();
}

void MiniGameDomino::DrawAnswers()
{
	GFX_Start3DRender(true, m_pSceneMgr);
	// The list is refilled each frame from m_meshIds, so nodes of an earlier puzzle do not stay in
	// the reflection.
	if (m_pMirrorNode)
		m_pMirrorNode->clearAllNodes();
	const core::vector3df offset(0.0f, m_n == 1 ? -145.0f : -150.0f, 0.0f);
	for (int i = 0; i < AnswerCount(); ++i)
		for (int p = 0; p < m_n; ++p)
		{
			const int id = m_meshIds[i][p];
			scene::ISceneNode* node = id >= 0 ? MiniGameKit::GetNode(id) : nullptr;
			if (!node)
				continue;
			if (m_pMirrorNode)
			{
				m_pMirrorNode->addMirrorNodeId(id + NMStageManager::MINIGAME_NODE_ID_OFFSET);
				m_pMirrorNode->setMirrorOffset(offset);
			}
			node->render();
		}
	if (m_pMirrorNode)
	{
		m_pMirrorNode->setMirrorOpcity(0.3f);
		m_pMirrorNode->render();
	}
	GFX_End3DRender();
}

void MiniGameDomino::RenderOnCreatePuzzle()
{
	DrawExpression();
	DrawAnswers();
	MiniGameKit::DrawTitles(*this);
}

void MiniGameDomino::RenderOnShowPuzzle()
{
	RenderOnCreatePuzzle();
}

void MiniGameDomino::RenderOnCheckAnswer()
{
	RenderOnCreatePuzzle();
}

void MiniGameDomino::RenderOnAnswer()
{
	DrawExpression();
	MiniGameKit::DrawTitles(*this);
	DrawAnswers();
}

void MiniGameDomino::RenderOnTutoAnswer()
{
	RenderOnAnswer();
}

// ------------------------------------------------------------------ states

void MiniGameDomino::SetMiniGameState(MiniGameState s)
{
	MiniGame::SetMiniGameState(s);
	if (s == MGS_TutoAnswer)
	{
		// The rectangles are refreshed first because the cursor heads for the centre of one. With
		// two places and one given, the right piece has the index of the open place.
		UpdateAnswerRects();
		const core::rect<int>& r = m_pAnswerList->GetAnswerRect(m_givenPos == 0 ? 1 : 0);
		m_pTutoCursor->DoMoveTo(r.getCenter().X, r.getCenter().Y, 0.24f, false);
	}
	else if (s == MGS_CheckAnswer)
		ShowResultMark(true);
	m_checkPhase = 0;
}

int MiniGameDomino::UpdateOnCreatePuzzle()
{
	GeneratePuzzle();
	return 1;
}

int MiniGameDomino::UpdateOnShowPuzzle()
{
	const float t = (float)GameHelper::m_stateLapse;
	const float a = std::min(1.0f, std::max(0.0f, t / 200.0f));
	for (int i = 0; i < AnswerCount(); ++i)
		SetPiecesAlpha(i, a + 0.001f * (float)i);
	return GameHelper::m_stateLapse > 200 ? 1 : 0;
}

// Lowers the alpha of the chosen piece by 5 per second, about 200 ms in all, and returns true on
// the call after zero is reached. Alpha is back at 1 by then, so the piece shows fully in its new
// place.
bool MiniGameDomino::UpdateFade()
{
	bool ended = false;
	if (m_alpha > 0.0f)
		m_alpha -= 5.0f * ((float)gRealTimeInterval / 1000.0f);
	else
	{
		m_alpha = 1.0f;
		m_fading = false;
		ended = true;
	}
	if (m_chosen >= 0 && m_available[m_chosen])
		SetPiecesAlpha(m_chosen, m_alpha);
	return ended;
}

int MiniGameDomino::UpdateOnAnswer()
{
	UpdateAnswerRects();
	if (m_fading)
		return UpdateFade() ? CheckAnswerToExpression(m_chosen) : 0;
	const int s = m_pAnswerList->GetSelectedIndex();
	const int f = m_pAnswerList->GetFocusIndex();
	// A pick counts when the selected answer is also the focused one and its piece is still free.
	// m_lastChosen keeps a selection that still stands from starting the fade again.
	if (s == f && s >= 0 && s <= 9 && s != m_lastChosen && s < AnswerCount() && m_available[s])
	{
		m_lastChosen = s;
		m_chosen = s;
		m_alpha = 1.0f;
		m_fading = true;
	}
	const bool onAnswer = f >= 0 && f <= 9;
	// Clears the focus on the first update after it has left the answers, but not while keys are
	// in use.
	if (!onAnswer && m_bTouchFocus && !m_bKeyFocusMode)
		m_nFocusIdx = -1;
	m_bTouchFocus = onAnswer;
	return 0;
}

// Puts piece i into the leftmost free place and returns 1 when that completes the expression, 0
// while more are needed. With the first of three places given, the first pick goes to place 1 and
// the second to place 2.
int MiniGameDomino::CheckAnswerToExpression(int i)
{
	int ids[4];
	ComputeIds(i, ids);
	int k = 0;
	while (k < 4 && m_slots[k] != -1)
		++k;
	if (k >= m_count)
		return 0;
	m_targetPos = k;
	SetAnimationPos(ids, ExpressionX(k), m_exprY, AnswerScale());
	m_slots[k] = i;
	m_available[i] = false;
	++m_filled;
	m_lastChosen = i;
	if (m_filled < m_count - (m_givenPos >= 0 ? 1 : 0))
		return 0;

	// Judges the signs and not the drawn chain, so another arrangement that fits them all is right
	// too.
	m_correct = true;
	for (int j = 1; j < m_count; ++j)
	{
		const int left = j - 1 == m_givenPos ? m_count : m_slots[j - 1];
		const int right = j == m_givenPos ? m_count : m_slots[j];
		if (!Holds(m_operators[j - 1], Value(left), Value(right)))
			m_correct = false;
	}
	SetAnswerResult(m_correct, CalcAnswerSpeed());
	m_nRightAnswer = i;
	return 1;
}

int MiniGameDomino::UpdateOnCheckAnswer()
{
	const unsigned t = GameHelper::m_stateLapse;
	if (m_checkPhase == 0)
	{
		if (t > 330)
		{
			// Restarts the lapse so that the slide counts from 0; the return below keeps the old t
			// out of it.
			GameHelper::ResetTimer();
			m_checkPhase = 1;
		}
		return 0;
	}
	// Moves 3 pixels per ms, so 300 after 100 ms. ExpressionX and DrawExpression both add the
	// offset, which keeps signs and pieces together; GeneratePuzzle sets it back to 0.
	m_slideOffset = (int)(3.0f * (float)t);
	if (t > 330)
		return 1;
	for (int i = 0; i < AnswerCount(); ++i)
		for (int k = 0; k < m_count; ++k)
			if (k != m_givenPos && m_slots[k] == i)
			{
				ComputeIds(i, m_meshIds[i]);
				SetAnimationPos(m_meshIds[i], ExpressionX(k), m_exprY, AnswerScale());
				break;
			}
	return 0;
}

int MiniGameDomino::UpdateOnTutoAnswer()
{
	UpdateAnswerRects();
	if (m_fading)
		return UpdateFade() ? CheckAnswerToExpression(m_chosen) : 0;
	// Once the cursor has arrived, the click starts the same fade as a player's pick, and the
	// updates that follow return above until it ends in CheckAnswerToExpression.
	if (m_pTutoCursor->IsActionFinished())
	{
		m_pTutoCursor->DoClick(false);
		const int r = m_givenPos == 0 ? 1 : 0;
		m_chosen = m_lastChosen = r;
		m_alpha = 1.0f;
		m_fading = true;
		m_pAnswerList->SetSelectedIndex(r);
		SetAnswerResult(true, ANSWER_SPEED_NORMAL);
		m_pTutoCursor->DoMoveTo(m_nTutoCursorStartX, m_nTutoCursorStartY, 0.8f, false);
	}
	return 0;
}
