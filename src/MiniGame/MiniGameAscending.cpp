/*
 * Lets the player pick four colours of cubes from the fewest to the most. AscendingData holds the
 * board as eight areas around an empty centre. GeneratePuzzle turns a level byte into four rising
 * counts, shuffles the colours into m_answer and fills the board, and GenerateSquareArea clones
 * the cubes into one container per colour. Keys, mouse and tutorial all end in Pick, which
 * compares with m_answer at m_picked; drawing starts at the same index, so rightly picked colours
 * vanish. Until the level file has been read the game is not playable and its updates let the
 * states pass.
 */
#include "MiniGame/MiniGameAscending.h"

#include "3D/NMContainerSceneNode.h"
#include "3D/NMStageManager.h"
#include "3D/ParticleFXManager.h"
#include "Common/Assert.h"
#include "Common/GameHelper.h"
#include "Common/Graphics.h"
#include "Common/Keyboard.h"
#include "Common/Mouse.h"
#include "MiniGame/MiniGameKit.h"
#include "MiniGame/MiniGameServices.h"
#include "MiniGame/TutoCursor.h"
#include "Utility/Log.h"
#include "Utility/Math.h"
#include "Utility/UniqueTimer.h"

#include <algorithm>
#include <cstdio>

using namespace irr;

// ------------------------------------------------------------------ board

AscendingData::AscendingData(int cornerW, int cornerH, int middleW, int middleH)
	: m_w(cornerW), m_h(cornerH), m_m(middleW), m_n(middleH)
{
	// Corners are m_w by m_h and the side areas fill the space between them. With the sizes 4, 2,
	// 4, 4 that MiniGameAscending passes, the whole is 12 columns by 8 rows with an empty 4 by 4
	// centre. The arrays belong to this object, and the destructor frees them.
	m_topLeft = new SquareData[m_w * m_h];
	m_top = new SquareData[m_m * m_h];
	m_topRight = new SquareData[m_w * m_h];
	m_left = new SquareData[m_w * m_n];
	m_right = new SquareData[m_w * m_n];
	m_bottomLeft = new SquareData[m_w * m_h];
	m_bottom = new SquareData[m_m * m_h];
	m_bottomRight = new SquareData[m_w * m_h];
	m_whole = new SquareData[(2 * m_w + m_m) * (2 * m_h + m_n)];
	ResetData();
}

AscendingData::~AscendingData()
{
	for (SquareData* a : {m_topLeft, m_top, m_topRight, m_left, m_right, m_bottomLeft, m_bottom, m_bottomRight, m_whole})
		delete[] a;
}

void AscendingData::ResetData()
{
	const struct
	{
		SquareData* cells;
		int n;
	} areas[] = {{m_topLeft, m_w * m_h}, {m_top, m_m * m_h}, {m_topRight, m_w * m_h}, {m_left, m_w * m_n},
		{m_right, m_w * m_n}, {m_bottomLeft, m_w * m_h}, {m_bottom, m_m * m_h}, {m_bottomRight, m_w * m_h},
		{m_whole, (2 * m_w + m_m) * (2 * m_h + m_n)}};
	for (const auto& a : areas)
		for (int i = 0; i < a.n; ++i)
			a.cells[i] = {0, EMPTY};
}

// Pastes the areas into m_whole anew on each call. The returned pointer stays owned by this object
// and shows the board as it was at the call, so it has to be fetched again after FillSquare or
// ResetData.
const AscendingData::SquareData* AscendingData::GetBuffer()
{
	const int width = 2 * m_w + m_m;
	// One band of rows: its three areas side by side (null: the empty centre).
	auto band = [&](int firstRow, int rows, SquareData* a, int aw, SquareData* b, int bw, SquareData* c, int cw) {
		for (int r = 0; r < rows; ++r)
		{
			SquareData* out = m_whole + (firstRow + r) * width;
			for (int x = 0; x < aw; ++x)
				*out++ = a[r * aw + x];
			for (int x = 0; x < bw; ++x)
				*out++ = b ? b[r * bw + x] : SquareData{0, EMPTY};
			for (int x = 0; x < cw; ++x)
				*out++ = c[r * cw + x];
		}
	};
	band(0, m_h, m_topLeft, m_w, m_top, m_m, m_topRight, m_w);
	band(m_h, m_n, m_left, m_w, nullptr, m_m, m_right, m_w);
	band(m_h + m_n, m_h, m_bottomLeft, m_w, m_bottom, m_m, m_bottomRight, m_w);
	return m_whole;
}

// Each colour has one side of the board to itself, and its length differs: 16 cells for orange and
// blue, 8 for green and pink with the sizes in use.
AscendingData::SquareData* AscendingData::Strip(Color c, int& length)
{
	switch (c)
	{
	case ORANGE:
		length = m_w * m_n;
		return m_right;
	case BLUE:
		length = m_w * m_n;
		return m_left;
	case GREEN:
		length = m_m * m_h;
		return m_top;
	default:
		length = m_m * m_h;
		return m_bottom;
	}
}

// Finds the two corners that touch the colour's side. Neighbouring colours share one, as orange
// and green do at the top right, so cubes placed there by one take room from the other.
void AscendingData::Corners(Color c, SquareData*& first, SquareData*& second)
{
	switch (c)
	{
	case ORANGE:
		first = m_topRight;
		second = m_bottomRight;
		break;
	case BLUE:
		first = m_topLeft;
		second = m_bottomLeft;
		break;
	case GREEN:
		first = m_topLeft;
		second = m_topRight;
		break;
	default:
		first = m_bottomLeft;
		second = m_bottomRight;
		break;
	}
}

namespace
{
	//! The first mesh id (the blank cube) of each colour's five cube meshes.
	const int k_FirstMesh[AscendingData::SIZE] = {0, 15, 10, 5};
	// Like k_FirstMesh, these tables are indexed by Color, so a change in the order of the colours
	// has to be made in each of them.
	const int k_ArrowMesh[AscendingData::SIZE] = {20, 23, 22, 21};
	const int k_ArrowKey[AscendingData::SIZE] = {39, 37, 38, 40};
	const int k_ParticleType[AscendingData::SIZE] = {315, 321, 309, 312};
	const int k_SndSelect = 13;
	const int k_ContainerId = 200;
}

// Adds count cubes of one colour to its strip and two corners. The corners are laid side by side
// in work, so that FillSquareEx can draw from both at once and sees the cells other colours have
// taken. Without the copy back, the cubes placed in the corners would be lost.
void AscendingData::FillSquare(Color c, int count, float ratio, bool randomSymbols)
{
	int length = 0;
	SquareData* strip = Strip(c, length);
	SquareData *first, *second;
	Corners(c, first, second);
	const int half = m_w * m_h;
	SquareData work[16];
	NM_ASSERT(2 * half <= 16);
	std::copy(first, first + half, work);
	std::copy(second, second + half, work + half);
	FillSquareEx(strip, length, work, count, ratio, c, k_FirstMesh[c], randomSymbols);
	std::copy(work, work + half, first);
	std::copy(work + half, work + 2 * half, second);
}

void AscendingData::FillSquareEx(SquareData* strip, int length, SquareData* corners, int count, float ratio,
		int color, int firstMesh, bool randomSymbols)
{
	const int cornerCells = 2 * m_w * m_h;
	// The strip takes at least the given share of its cells. For green, with 8 cells and ratio
	// 0.5, that is 4 plus a draw of up to 4; with 12 cubes and a draw of 2, 6 go to the strip and
	// 6 to the corners. When the sum exceeds count, all cubes stay in the strip.
	int inStrip = (int)((float)length * ratio + (float)Math::Rand(0, (int)((float)length * ratio), 0));
	if (inStrip > count)
		inStrip = count;
	else
		for (int left = count - inStrip; left > 0; --left)
		{
			int empty = 0;
			for (int i = 0; i < cornerCells; ++i)
				empty += corners[i].color == EMPTY;
			if (empty == 0)
			{
				// Both corners are full, so the remaining cubes go back to the strip. It must have
				// room for them, which the assertion after the loop checks.
				inStrip += left;
				break;
			}
			// Starts at a random index and walks on to the next empty cell. The walk finds one
			// before the end: with 14 of 16 cells empty it starts at 13 at the latest, and the
			// last of 14 empty cells cannot lie before index 13.
			int j = Math::Rand(0, empty - 1, 0);
			while (j < cornerCells && corners[j].color != EMPTY)
				++j;
			NM_ASSERT(j < cornerCells);
			corners[j] = {firstMesh, color};
		}
	NM_ASSERT(length >= inStrip);
	// A random order of the strip's cells; the strip cubes take its first entries.
	int order[16];
	for (int i = 0; i < length; ++i)
		order[i] = i;
	for (int i = length - 1; i >= 1; --i)
		std::swap(order[Math::Rand(0, i, 0)], order[i]);
	// The order holds each cell once, so no cube lands on another. Symbols are drawn from the
	// colour's five meshes for strip cubes only; corner cubes keep the blank one.
	for (int i = 0; i < inStrip; ++i)
		strip[order[i]] = {randomSymbols ? Math::Rand(firstMesh, firstMesh + 4, 0) : firstMesh, color};
}

// ------------------------------------------------------------------ minigame

const char* const MiniGameAscending::k_LevelFile = "data/minigames/ascending/minigame.bin";

//! In the order they are added, with their ids.
const char* const MiniGameAscending::k_CubeMesh[24] = {
	"data/minigames/ascending/cube_pink_blank.x", "data/minigames/ascending/cube_pink_arrow.x",
	"data/minigames/ascending/cube_pink_heart.x", "data/minigames/ascending/cube_pink_moon.x",
	"data/minigames/ascending/cube_pink_star.x", "data/minigames/ascending/cube_green_blank.x",
	"data/minigames/ascending/cube_green_arrow.x", "data/minigames/ascending/cube_green_heart.x",
	"data/minigames/ascending/cube_green_moon.x", "data/minigames/ascending/cube_green_star.x",
	"data/minigames/ascending/cube_orange_blank.x", "data/minigames/ascending/cube_orange_arrow.x",
	"data/minigames/ascending/cube_orange_heart.x", "data/minigames/ascending/cube_orange_moon.x",
	"data/minigames/ascending/cube_orange_star.x", "data/minigames/ascending/cube_blue_blank.x",
	"data/minigames/ascending/cube_blue_arrow.x", "data/minigames/ascending/cube_blue_heart.x",
	"data/minigames/ascending/cube_blue_moon.x", "data/minigames/ascending/cube_blue_star.x",
	"data/minigames/ascending/arrowpink.x", "data/minigames/ascending/arrowgreen.x",
	"data/minigames/ascending/arroworange.x", "data/minigames/ascending/arrowblue.x",
};

namespace
{
	//! The scene ids of k_CubeMesh, entry by entry.
	const int k_CubeMeshId[24] = {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0, 1, 2, 3, 4, 15, 16, 17, 18, 19, 21, 22, 20, 23};
}

MiniGameAscending::MiniGameAscending()
	: MiniGame("Ascending"), m_cell(45), m_originX(50), m_originY(50), m_slideCounter(0), m_slideOffset(0.0f),
	  m_arrowTimer(0), m_arrowRunning(false), m_arrowScale(0.0f), m_pParticles(nullptr), m_scaleX(1.0f),
	  m_scaleY(1.0f), m_picked(0), m_shakeCounter(0), m_bLoaded(false), m_bPlayable(false)
{
	m_nTutoTextId = 304;
	m_sfx[0] = k_SndSelect;
	m_nSfxCount = 1;
	m_pData = new AscendingData(4, 2, 4, 4);
	for (int i = 0; i < 4; ++i)
	{
		m_answer[i] = i;
		m_picks[i] = -1;
		m_containers[i] = nullptr;
	}
	std::fill(m_levelTable, m_levelTable + 30, 0);
}

MiniGameAscending::~MiniGameAscending()
{
	delete m_pData;
	delete m_pParticles;
	MiniGame::Release();
}

bool MiniGameAscending::Load()
{
	if (m_bLoaded)
		return false;
	std::vector<unsigned char> bytes;
	// The 39 bytes are 9 that are passed over and the 30 entries of m_levelTable. On failure
	// m_bPlayable stays false, and the methods that need a board return early.
	if (!MiniGameKit::ReadLevelFile("Ascending", k_LevelFile, 39, bytes))
		return false;
	m_bLoaded = true;
	m_bPlayable = true;
	for (int i = 0; i < 30; ++i)
	{
		unsigned char b = bytes[9 + i];
		// Above 3 small steps the counts would run past the four colours.
		if ((b & 15) > 3)
		{
			Logging::Warn(LogCat::MiniGame, "Ascending: level byte %d (0x%02X) asks for %d small steps; 3 are used\n", i, b, b & 15);
			b = (unsigned char)((b & 0xF0) | 3);
		}
		m_levelTable[i] = b;
	}

	if (MiniGameKit::Stage())
	{
		m_pParticles = new ParticleFXManager;
		m_pParticles->Initialize(nullptr);
	}
	for (int i = 0; i < 24; ++i)
		MiniGameKit::AddMeshNode(k_CubeMesh[i], k_CubeMeshId[i], false);
	SetViewport(m_viewportX, m_viewportY + 5, m_viewportW, m_viewportH);
	for (int k = 0; k < 4; ++k)
	{
		// The scene root keeps the containers alive. The drop below gives up the reference from
		// new, so m_containers holds plain pointers that this class must not delete.
		m_containers[k] = new NMContainerSceneNode(m_pSceneMgr->getRootSceneNode(), m_pSceneMgr, k_ContainerId,
				core::vector3df(0, 0, 0), core::quaternion(), core::vector3df(1, 1, 1));
		m_containers[k]->setPosition(core::vector3df(0, 0, 0));
		m_containers[k]->drop();
	}

	const int x = m_viewportX, y = m_viewportY, w = m_viewportW, h = m_viewportH;
	const int titleY = (int)((float)y + 0.95f * (float)h);
	SetPuzzleTitleBG(x + w / 2, titleY, GetTitleBGScale(m_pTitleFont, nullptr, 226, false, -7), 255);
	SetMiniGameName(MiniGameKit::Text(86), (int)((float)x + 0.03f * (float)w), (int)((float)y + 0.15f * (float)h));
	MiniGameKit::PuzzleTitle(*this, MiniGameKit::Text(226), x + w / 2, titleY, false);
	return true;
}

void MiniGameAscending::CalculateCoordinate()
{
	if (!m_bLoaded)
		return;
	m_scaleX = (float)m_viewportW / 854.0f;
	m_scaleY = (float)m_viewportH / 480.0f;
	// A cell is 45 pixels unless 12 columns or 8 rows of that size, 540 by 360, do not fit. A
	// viewport of 480 by 320 gives 40 both ways, so the board starts 240 pixels left of the centre
	// and 160 above it.
	float cell = 45.0f;
	if (m_viewportW < 540)
		cell = (float)(m_viewportW / 12);
	if (m_viewportH < 360 && (float)(m_viewportH / 8) < cell)
		cell = (float)(m_viewportH / 8);
	m_cell = (int)cell;
	m_originX = m_viewportX + m_viewportW / 2 - 6 * m_cell;
	m_originY = m_viewportY + m_viewportH / 2 - 4 * m_cell;
}

// ------------------------------------------------------------------ puzzle

void MiniGameAscending::CountsOf(unsigned char b, int c[4])
{
	// The high half of the byte is the first count, the low half the number of small steps. Small
	// steps add 1 or 2, the others 3 or more, and the extras are paid from one budget. Byte 0x21
	// gives a first count of 2 and a budget of 6 + 2 - 2 = 6; draws of 1, 2 and 0 then make the
	// counts 2, 4, 9 and 12.
	const int c0 = b >> 4;
	const int L = std::min(b & 15, 3);
	int budget = 6 + 2 * L - c0;
	c[0] = c0;
	for (int i = 1; i <= L; ++i)
	{
		int r = 0;
		if (budget > 0)
		{
			r = Rand(0, 1);
			budget -= r;
		}
		c[i] = c[i - 1] + 1 + r;
	}
	for (int i = L + 1; i < 4; ++i)
	{
		int r = 0;
		if (budget >= 1)
		{
			r = Rand(0, std::min(budget, 9));
			budget -= r;
		}
		c[i] = c[i - 1] + 3 + r;
	}
	if (m_nCurLevel == 0)
		for (int i = 0; i < 4; ++i)
			c[i] = i + 1;
	// The caps lie one apart, so counts that rise before still rise after: 8, 9, 12, 15 becomes 8,
	// 9, 11, 12. Two equal counts would leave the right order undecided.
	c[3] = std::min(c[3], 12);
	c[2] = std::min(c[2], 11);
	c[1] = std::min(c[1], 10);
	c[0] = std::min(c[0], 9);
	NM_ASSERT(c[0] + c[1] + c[2] + c[3] < m_pData->GetBufLength() - 16);
}

void MiniGameAscending::GeneratePuzzle()
{
	m_picked = 0;
	for (int i = 0; i < 4; ++i)
		m_picks[i] = -1;
	m_pData->ResetData();
	int c[4];
	// Spreads the levels over the 30 entries: level 50 reads entry 15 and level 99 entry 29, the
	// last one. The level has to stay below 100.
	CountsOf(m_levelTable[m_nCurLevel * 30 / 100], c);

	for (int i = 0; i < 4; ++i)
		m_answer[i] = i;
	// Shuffles from the end. The loop below gives colour m_answer[i] the count c[i], and since the
	// counts rise, m_answer is the solution from fewest to most.
	std::swap(m_answer[Rand(0, 3)], m_answer[3]);
	std::swap(m_answer[Rand(0, 2)], m_answer[2]);
	std::swap(m_answer[Rand(0, 1)], m_answer[1]);
	for (int i = 0; i < 4; ++i)
		m_pData->FillSquare((AscendingData::Color)m_answer[i], c[i], 0.5f, m_nCurLevel >= 11);

	// UpdateOnShowPuzzle counts this down to offsets of 2, 1 and 0, so the board slides into place
	// over three updates.
	m_slideCounter = 2;
	for (int k = 0; k < 4; ++k)
		GenerateSquareArea(m_containers[k], k);
}

// Rebuilds one colour's container from the current board. The loaded mesh nodes serve as patterns
// and are cloned, since one node cannot stand in several cells. Positions are fixed here from
// m_cell and the origin, so those must be set before a puzzle is made.
void MiniGameAscending::GenerateSquareArea(NMContainerSceneNode* container, int color)
{
	if (!container)
		return;
	container->removeAll();
	const AscendingData::SquareData* board = m_pData->GetBuffer();
	for (int row = 0; row < AscendingData::ROWS; ++row)
		for (int col = 0; col < AscendingData::COLUMNS; ++col)
		{
			const AscendingData::SquareData& cell = board[row * AscendingData::COLUMNS + col];
			if (cell.color != color)
				continue;
			scene::ISceneNode* mesh = MiniGameKit::GetNode(cell.mesh);
			if (!mesh)
				continue;
			NM_ASSERT(mesh->getReferenceCount() == 1);
			scene::ISceneNode* copy = mesh->clone();
			if (!copy)
				continue;
			container->addChild(copy);
			copy->drop();
			copy->setScale(core::vector3df(0.15f * m_scaleX, 0.15f * m_scaleY, 0.15f * m_scaleX));
			copy->setPosition(MiniGameKit::ScreenToWorld(m_originX + col * m_cell + m_cell / 2,
					m_originY + row * m_cell + m_cell / 2, 30.0f));
			copy->setVisible(true);
		}
}

// Finds the colour's topmost cube, and the leftmost in that row. x and y are left untouched when
// there is none, so callers have to test the result before using them.
bool MiniGameAscending::FirstCell(int color, int& x, int& y)
{
	const AscendingData::SquareData* board = m_pData->GetBuffer();
	for (int i = 0; i < m_pData->GetBufLength(); ++i)
		if (board[i].color == color)
		{
			x = m_originX + (i % AscendingData::COLUMNS) * m_cell + m_cell / 2;
			y = m_originY + (i / AscendingData::COLUMNS) * m_cell + m_cell / 2;
			return true;
		}
	return false;
}

// ------------------------------------------------------------------ picking

int MiniGameAscending::PickAt(int x, int y)
{
	const int cx = m_viewportX + m_viewportW / 2, cy = m_viewportY + m_viewportH / 2;
	// The centre is cut by its two diagonals into four triangles, one per arrow. A point 30 left
	// of the middle and 10 below it has d1 = 40 and d2 = -20, which is blue; a point on a diagonal
	// picks nothing.
	if (x >= cx - 2 * m_cell && x <= cx + 2 * m_cell && y >= cy - 2 * m_cell && y <= cy + 2 * m_cell)
	{
		const int dx = x - cx, dy = y - cy, d1 = dy - dx, d2 = dy + dx;
		if (d1 > 0 && d2 < 0)
			return AscendingData::BLUE;
		if (d1 < 0 && d2 > 0)
			return AscendingData::ORANGE;
		if (d1 < 0 && d2 < 0)
			return AscendingData::GREEN;
		if (d1 > 0 && d2 > 0)
			return AscendingData::PINK;
		return -1;
	}
	const AscendingData::SquareData* board = m_pData->GetBuffer();
	const int W = AscendingData::COLUMNS, H = AscendingData::ROWS;
	auto empty = [&](int r, int c) { return board[r * W + c].color == AscendingData::EMPTY; };
	for (int r = 0; r < H; ++r)
		for (int c = 0; c < W; ++c)
		{
			if (empty(r, c))
				continue;
			// A cube's area grows by one cell towards each empty neighbour, so a near miss still
			// counts. Areas can overlap this way, and the first cube in reading order wins.
			int left = m_originX + c * m_cell, right = left + m_cell;
			int top = m_originY + r * m_cell, bottom = top + m_cell;
			if (c > 0 && empty(r, c - 1))
				left -= m_cell;
			if (c < W - 1 && empty(r, c + 1))
				right += m_cell;
			if (r > 0 && empty(r - 1, c))
				top -= m_cell;
			if (r < H - 1 && empty(r + 1, c))
				bottom += m_cell;
			if (x >= left && x <= right && y >= top && y <= bottom)
				return board[r * W + c].color;
		}
	return -1;
}

// Besides testing, this plays the select sound for a colour it accepts, so it should run once per
// input. A colour already picked is refused without a sound.
bool MiniGameAscending::IsValidAnswerInput(int color)
{
	if (color < 0)
		return false;
	NM_ASSERT(color >= 0 && color < AscendingData::SIZE);
	for (int i = 0; i < m_picked; ++i)
		if (m_picks[i] == color)
			return false;
	MiniGameServices::Stop(k_SndSelect);
	MiniGameServices::Play(k_SndSelect, 1);
	return true;
}

bool MiniGameAscending::CheckSelectedAnswer(int color)
{
	NM_ASSERT(m_picked < 4 && m_picks[m_picked] == -1);
	// A wrong colour is stored but m_picked stays, so DrawPicked goes on showing the cubes still
	// to be picked. A right one moves m_picked on, and the fourth settles the answer.
	m_picks[m_picked] = color;
	if (color != m_answer[m_picked])
	{
		SetAnswerResult(false, CalcAnswerSpeed());
		return true;
	}
	++m_picked;
	if (m_picked == 4)
	{
		SetAnswerResult(true, CalcAnswerSpeed());
		return true;
	}
	return false;
}

void MiniGameAscending::Pick(int color)
{
	if (!IsValidAnswerInput(color))
		return;
	CheckSelectedAnswer(color);
	if (m_nAnswerResult != ANSWER_WRONG)
	{
		EmitParticleEffect(color);
		m_arrowTimer = 0;
		m_arrowRunning = true;
	}
}

void MiniGameAscending::EmitParticleEffect(int color)
{
	const AscendingData::SquareData* board = m_pData->GetBuffer();
	for (int i = 0; i < m_pData->GetBufLength(); ++i)
		if (board[i].color == color)
			MiniGameKit::EmitBurst(m_pParticles, k_ParticleType[color],
					MiniGameKit::ScreenToWorld(m_originX + (i % AscendingData::COLUMNS) * m_cell + m_cell / 2,
							m_originY + (i / AscendingData::COLUMNS) * m_cell + m_cell / 2, 130.0f));
}

// ------------------------------------------------------------------ drawing

void MiniGameAscending::DrawSquareArea(int color, float x, float y)
{
	NMContainerSceneNode* c = m_containers[color];
	if (!c)
		return;
	c->setPosition(core::vector3df(x, y, 0.0f));
	c->OnAnimate(33);
	c->render();
}

void MiniGameAscending::DrawColorArrow(int color, float s)
{
	const int cx = m_viewportX + m_viewportW / 2, cy = m_viewportY + m_viewportH / 2;
	// A larger arrow also stands further out: about 47 pixels from the centre at s = 1.4 and about
	// 59 at 1.8.
	const float d = 35.0f + (s - 1.0f) * 55.0f / 1.8f;
	float px = (float)cx, py = (float)cy;
	switch (color)
	{
	case AscendingData::ORANGE:
		px += d;
		break;
	case AscendingData::BLUE:
		px -= d;
		break;
	case AscendingData::GREEN:
		py -= d;
		break;
	default:
		py += d;
		break;
	}
	scene::ISceneNode* arrow = MiniGameKit::GetNode(k_ArrowMesh[color]);
	if (!arrow)
		return;
	arrow->setScale(core::vector3df(0.08f * m_scaleX * s, 0.08f * m_scaleY * s, 0.08f));
	arrow->setPosition(MiniGameKit::ScreenToWorld((int)px, (int)py, 30.0f - s));
	arrow->setVisible(true);
	// The arrow is drawn directly, without the scene's animation pass, so its transform has to be
	// refreshed here or it would appear at its former place.
	arrow->updateAbsolutePosition();
	arrow->render();
}

void MiniGameAscending::RenderOnCreatePuzzle()
{
	GFX_Start3DRender(true, m_pSceneMgr);
	MiniGameKit::RenderTitleNodes(*this);
	GFX_End3DRender();
}

void MiniGameAscending::RenderOnShowPuzzle()
{
	if (!m_bPlayable)
		return;
	GFX_Start3DRender(true, m_pSceneMgr);
	for (int k = 0; k < 4; ++k)
	{
		DrawSquareArea(k, 0.0f, -m_slideOffset);
		DrawColorArrow(k, 1.4f);
	}
	MiniGameKit::RenderTitleNodes(*this);
	GFX_End3DRender();
}

void MiniGameAscending::DrawPicked(bool shake)
{
	// The sign changes every two steps of m_shakeCounter, which UpdateOnCheckAnswer raises: 0 and
	// 1 give 0.05, 2 and 3 give -0.05.
	const float d = shake ? ((m_shakeCounter / 2) % 2 == 0 ? 0.05f : -0.05f) : 0.0f;
	for (int i = m_picked; i < 4; ++i)
	{
		DrawSquareArea(m_answer[i], d, d);
		DrawColorArrow(m_answer[i], 1.4f);
	}
	if (m_arrowScale > 0.0f && m_picked > 0)
		DrawColorArrow(m_picks[m_picked - 1], m_arrowScale);
}

void MiniGameAscending::RenderOnAnswer()
{
	if (!m_bPlayable)
		return;
	GFX_Start3DRender(true, m_pSceneMgr);
	if (m_pParticles)
		m_pParticles->Render();
	MiniGameKit::RenderTitleNodes(*this);
	DrawPicked(false);
	GFX_End3DRender();
}

void MiniGameAscending::RenderOnCheckAnswer()
{
	if (!m_bPlayable)
		return;
	GFX_Start3DRender(true, m_pSceneMgr);
	DrawPicked(m_nAnswerResult == ANSWER_WRONG);
	MiniGameKit::RenderTitleNodes(*this);
	if (m_pParticles)
		m_pParticles->Render();
	GFX_End3DRender();
	if (NMStageManager::msSingleton)
		NMStageManager::msSingleton->RenderStageForeGround();
}

// ------------------------------------------------------------------ states

void MiniGameAscending::SetMiniGameState(MiniGameState s)
{
	MiniGame::SetMiniGameState(s);
	switch (s)
	{
	case MGS_ShowPuzzle:
		m_arrowTimer = 0;
		m_arrowRunning = false;
		m_arrowScale = 0.0f;
		break;
	case MGS_TutoAnswer:
	{
		m_nTutoCursorStartX = (int)((float)m_viewportX + 0.65f * (float)m_viewportW);
		m_nTutoCursorStartY = (int)((float)m_viewportY + 0.8f * (float)m_viewportH);
		m_pTutoCursor->SetPos((float)m_nTutoCursorStartX, (float)m_nTutoCursorStartY);
		int x, y;
		if (m_bPlayable && FirstCell(m_answer[m_picked], x, y))
			m_pTutoCursor->DoMoveTo(x, y, 0.5f, false);
		break;
	}
	case MGS_CheckAnswer:
		ShowResultMark(true);
		break;
	default:
		break;
	}
}

int MiniGameAscending::UpdateOnCreatePuzzle()
{
	if (m_bPlayable)
		GeneratePuzzle();
	return 1;
}

int MiniGameAscending::UpdateOnShowPuzzle()
{
	if (!m_bPlayable)
		return 1;
	m_slideOffset = (float)std::max(m_slideCounter, 0);
	--m_slideCounter;
	return m_slideOffset == 0.0f ? 1 : 0;
}

int MiniGameAscending::UpdateOnAnswer()
{
	if (!m_bPlayable)
		return 1;
	if (m_pParticles)
		m_pParticles->Update();
	// The last picked colour's arrow pops for 200 ms.
	m_arrowScale = 0.0f;
	// Grows the arrow from 1.0 to 1.8, passing 1.4 at 100 ms. Once the timer is beyond 200 the
	// scale stays 0 and DrawPicked leaves the arrow out, until Pick sets the timer back.
	if (m_arrowRunning && m_arrowTimer <= 200)
	{
		m_arrowTimer += (int)UniqueTimer::GetGameClock().GetIntervalTime();
		m_arrowScale = m_arrowTimer > 200 ? 1.8f : 1.0f + (float)m_arrowTimer * 0.8f / 200.0f;
	}

	int color = -1;
	// Keys are read first and the mouse only if no key gave a colour, so one update makes at most
	// one pick.
	if (Keyboard* kb = MiniGameKit::GetKeyboard())
		for (int k : {AscendingData::BLUE, AscendingData::ORANGE, AscendingData::GREEN, AscendingData::PINK})
			if (color < 0 && kb->WasKeyReleased((unsigned char)k_ArrowKey[k]))
				color = k;
	Mouse* mouse = MiniGameKit::GetMouse();
	if (color < 0 && mouse && mouse->WasButtonReleased(0))
		color = PickAt(mouse->GetCursorX(), mouse->GetCursorY());
	if (color >= 0)
		Pick(color);
	return m_nAnswerResult != ANSWER_NONE ? 1 : 0;
}

int MiniGameAscending::UpdateOnTutoAnswer()
{
	if (!m_bPlayable)
	{
		// Without a board there is nothing to click, so a right answer is reported at once to let
		// the tutorial end.
		SetAnswerResult(true, ANSWER_SPEED_NORMAL);
		return 1;
	}
	if (m_pParticles)
		m_pParticles->Update();
	if (m_nAnswerResult == ANSWER_NONE && m_pTutoCursor->IsActionFinished())
	{
		m_pTutoCursor->DoClick(false);
		// Follows m_answer, so the picks come in the right order. Pick moves m_picked on, and
		// after the fourth it is 4, past the end of m_answer; the test below has to come before
		// the next lookup.
		Pick(m_answer[m_picked]);
		int x, y;
		if (m_picked < 4 && FirstCell(m_answer[m_picked], x, y))
			m_pTutoCursor->DoMoveTo(x, y, 0.5f, false);
	}
	if (m_nAnswerResult != ANSWER_NONE)
	{
		m_pTutoCursor->DoMoveTo(m_nTutoCursorStartX, m_nTutoCursorStartY, 0.8f, false);
		return 1;
	}
	return 0;
}

int MiniGameAscending::UpdateOnCheckAnswer()
{
	if (!m_bPlayable)
		return 1;
	if (m_pParticles)
		m_pParticles->Update();
	// Drives the shaking in DrawPicked, which lasts until the state has run for more than 500 ms.
	++m_shakeCounter;
	return GameHelper::m_stateLapse > 500 ? 1 : 0;
}
