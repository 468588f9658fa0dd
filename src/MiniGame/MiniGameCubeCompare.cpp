/*
 * Builds two blocks of the same box size with different cubes removed and asks which holds more.
 * GeneratePuzzle picks a total difference, spreads it over the layers and has RemoveLayer carve
 * both blocks from the bottom layer up; the right button then comes from counting the cubes left.
 * After a press the answer state itself runs the count: StartCounting, one CountStep per layer,
 * then CountingDone. Both answer updates share these steps through m_phase, m_startTime and
 * m_curLayer, so the three must be called in that order. Without level data no puzzle is made and
 * the updates return 1.
 */
#include "MiniGame/MiniGameCubeCompare.h"

#include "3D/NMContainerSceneNode.h"
#include "Common/Assert.h"
#include "Common/GameHelper.h"
#include "Common/Graphics.h"
#include "Common/WideText.h"
#include "FontManager.h"
#include "Lang.h"
#include "MiniGame/AnswerList.h"
#include "MiniGame/MiniGameKit.h"
#include "MiniGame/TutoCursor.h"
#include "Platform/Shell.h"
#include "Utility/Log.h"
#include "Utility/Math.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

const char* const MiniGameCubeCompare::k_LevelFile = "data/minigames/cubecompare/cubecompare.bin";
const char* const MiniGameCubeCompare::k_GreenCube = "data/minigames/cubecompare/cube_green.x";
const char* const MiniGameCubeCompare::k_ButtonSprite = "data/minigames/cubecompare/cube_button.bsprite";
const char* const MiniGameCubeCompare::k_ButtonImage = "data/minigames/cubecompare/cube_button.png";

namespace
{
	const char* const k_BlueCube = "data/minigames/cube/cube_blue.x";
	const int k_TextName = 100;
	const int k_TextTitle = 243;
	const int k_TextTutorial = 315;
	const int k_TitleY = 445;
	const float k_ButtonScale = 1.3f;

	struct Cell
	{
		int x, y;
		bool operator==(const Cell& o) const { return x == o.x && y == o.y; }
	};

	bool Bordered(const Cell& a, const Cell& b)
	{
		return (std::abs(a.x - b.x) == 1 && a.y == b.y) || (std::abs(a.y - b.y) == 1 && a.x == b.x);
	}

	//! The removal of one block on one layer: the always cells, a first candidate when
	//! there are none, then candidates that border the removal until it holds n cells
	//! or no candidate borders it. candidates keeps what stays.
	std::vector<Cell> DrawRemoval(const std::vector<Cell>& always, std::vector<Cell>& candidates, int n)
	{
		// All the always cells go, even when they outnumber n.
		std::vector<Cell> removal = always;
		if (removal.empty() && !candidates.empty())
		{
			const int i = Math::Rand(0, (int)candidates.size() - 1);
			removal.push_back(candidates[i]);
			candidates.erase(candidates.begin() + i);
		}
		auto borders = [&](const Cell& c) {
			return std::any_of(removal.begin(), removal.end(), [&](const Cell& r) { return Bordered(c, r); });
		};
		// The second condition guarantees that some pick will succeed, so the retries below come
		// to an end; it is also false for an empty list, before an index is drawn from it.
		while ((int)removal.size() < n && std::any_of(candidates.begin(), candidates.end(), borders))
		{
			const int i = Math::Rand(0, (int)candidates.size() - 1);
			if (!borders(candidates[i]))
				continue;
			removal.push_back(candidates[i]);
			// Erasing keeps the order of the remaining cells, so RemoveLayer can compare two lists
			// directly to see whether the same cells stay.
			candidates.erase(candidates.begin() + i);
		}
		return removal;
	}
}

// ------------------------------------------------------------------ block and levels

void RectCubeData::Fill()
{
	// Cells outside the box are cleared as well, because CountCubes adds up the whole array and
	// would otherwise count leftovers of a larger puzzle.
	for (int k = 0; k < MAX; ++k)
		for (int j = 0; j < MAX; ++j)
			for (int i = 0; i < MAX; ++i)
				m_cells[k][j][i] = k < m_sizeZ && j < m_sizeY && i < m_sizeX ? 1 : 0;
}

int RectCubeData::CountCubes() const
{
	int n = 0;
	for (const auto& layer : m_cells)
		for (const auto& row : layer)
			for (unsigned char c : row)
				n += c;
	return n;
}

bool CubeCompareLevelDataSet::Load(const char* path)
{
	records.clear();
	std::vector<unsigned char> bytes;
	if (!MiniGameKit::ReadLevelFile("CubeCompare", path, 2, bytes))
		return false;
	auto at = [&](size_t o) { return (short)(bytes[o] << 8 | bytes[o + 1]); };
	size_t start = 0;
	while (start + 2 <= bytes.size())
	{
		const int code = at(start);
		// The size code holds layers, rows and columns as decimal digits: 343 is 3 layers, 4 rows
		// and 3 columns, with a record of 32 + 32 * 4 = 160 bytes. The length uses the row digit
		// as stored, not the clamped one, or the next record would be read from the wrong place.
		const int rowsInFile = (code / 10) % 10;
		const size_t length = 32 + 32 * (size_t)rowsInFile;
		// One bad record empties the whole list, unlike the cube block's loader, which keeps the
		// records before it.
		if (code <= 0 || start + length > bytes.size())
		{
			Logging::Warn(LogCat::MiniGame, "CubeCompare: record %d of \"%s\" %s; the file is not used\n", (int)records.size(), path,
					code <= 0 ? "has no box size" : "is cut short");
			records.clear();
			return false;
		}
		CubeCompareLevelData d = {};
		const int x = code % 10, y = rowsInFile, z = code / 100;
		// The cells hold 4 x 4 x 4.
		d.x = std::min(std::max(x, 1), 4);
		d.y = std::min(std::max(y, 1), 4);
		d.z = std::min(std::max(z, 1), 4);
		d.minLevel = at(start + 2);
		d.maxLevel = at(start + 4);
		d.diffMin = at(start + 6);
		d.diffMax = at(start + 8);
		for (int k = 0; k < d.z; ++k)
		{
			// Each layer has a pair of values: layer 0 at bytes 10 and 12, layer 3 at 22 and 24,
			// within the 32 byte header.
			d.minRemoved[k] = at(start + 10 + 4 * k);
			d.marked[k] = at(start + 12 + 4 * k);
		}
		// A row takes 32 bytes with its layers one after another. In a 3 x 3 x 3 box, column 1 of
		// row 2 in layer 1 is at 32 + 64 + 6 + 2 = 104. A row digit of 0 reads nothing and leaves
		// the marks at 0.
		for (int j = 0; j < std::min(d.y, rowsInFile); ++j)
			for (int k = 0; k < d.z; ++k)
				for (int i = 0; i < d.x; ++i)
					d.marks[k][j][i] = at(start + 32 + 32 * j + 2 * k * d.x + 2 * i);
		// An unequal puzzle names the block with fewer cubes only for a positive difference.
		const short diffMin = std::max<short>(d.diffMin, 1), diffMax = std::max(d.diffMax, diffMin);
		if (d.x != x || d.y != y || d.z != z || diffMin != d.diffMin || diffMax != d.diffMax)
			Logging::Warn(LogCat::MiniGame, "CubeCompare: record %d asks for a %d x %d x %d box with differences %d..%d; "
						"%d x %d x %d and %d..%d are used\n",
					(int)records.size(), x, y, z, d.diffMin, d.diffMax, d.x, d.y, d.z, diffMin, diffMax);
		// Stored after the warning, which quotes the file's own values. A range of 0..0 becomes
		// 1..1.
		d.diffMin = diffMin;
		d.diffMax = diffMax;
		records.push_back(d);
		start += length;
	}
	if (records.empty())
	{
		Logging::Warn(LogCat::MiniGame, "CubeCompare: \"%s\" holds no template\n", path);
		return false;
	}
	return true;
}

// level counts from 0 and the file's ranges from 1. A level outside all ranges gets the first
// record, so null comes back just for an empty list, and a failed Load keeps GeneratePuzzle from
// reaching that.
const CubeCompareLevelData* CubeCompareLevelDataSet::Find(int level) const
{
	for (const CubeCompareLevelData& d : records)
		if (d.minLevel <= level + 1 && level + 1 <= d.maxLevel)
			return &d;
	return records.empty() ? nullptr : &records[0];
}

// ------------------------------------------------------------------ the view

void RectCubeDataView::Setup(RectCubeData& data, irr::core::vector3df& pos)
{
	// -1 marks a layer as not built. Resetting first means a return below leaves CountLayer
	// answering 0 rather than using the old puzzle's counts.
	for (int& e : m_layerEnd)
		e = -1;
	if (!m_pContainer)
		return;
	m_pContainer->removeAll();
	irr::scene::ISceneNode* blue = MiniGameKit::GetNode(0);
	irr::scene::ISceneNode* green = MiniGameKit::GetNode(1);
	if (!blue || !green)
		return;
	NM_ASSERT(blue->getReferenceCount() == 1);
	NM_ASSERT(green->getReferenceCount() == 1);
	const int x = data.m_sizeX, y = data.m_sizeY, z = data.m_sizeZ;
	// Larger boxes get smaller cubes: 27 cells give 0.9, 64 cells give about 0.69, raised to 0.7,
	// and 8 cells give about 1.3, cut to 1.2.
	const float s = std::min(std::max(0.9f * std::pow(27.0f / (float)(x * y * z), 0.3f), 0.7f), 1.2f);
	const float pitch = 16.5f * s;
	const float x0 = -(float)x * pitch / 2 + pitch / 2;
	const float y0 = (float)z * pitch / 2 - pitch / 2;
	const float z0 = (float)y * pitch / 2 - pitch / 2;
	int built = 0;
	for (int k = 0; k < z; ++k)
	{
		for (int j = 0; j < y; ++j)
			for (int i = 0; i < x; ++i)
			{
				if (!data.m_cells[k][j][i])
					continue;
				const irr::core::vector3df at(x0 + (float)i * pitch, y0 - (float)k * pitch, z0 - (float)j * pitch);
				// A standing cube adds two children at the same place, blue at an even index and
				// green at the odd one after it; gaps add none. CountLayer relies on this pairing.
				for (irr::scene::ISceneNode* source : {blue, green})
				{
					irr::scene::ISceneNode* meshNode = source->clone();
					NM_ASSERT(meshNode->getReferenceCount() == 1);
					meshNode->setVisible(source == blue);
					if (source == green)
						MiniGameKit::SetAlpha(meshNode, 0.0f);
					m_pContainer->addChild(meshNode);
					meshNode->setPosition(at);
					meshNode->drop();
				}
				++built;
			}
		// A running total, not the layer's own count: layers of 7, 8 and 9 cubes store 7, 15 and
		// 24.
		m_layerEnd[k] = built;
	}
	Orient(pos);
	m_pContainer->setPosition(pos);
	m_pContainer->setScale(irr::core::vector3df(s, s, s));
	m_pContainer->updateAbsolutePosition(true);
}

// Swaps the layer's blue cubes for their green twins and returns how many there are. With totals
// 7, 15 and 24, layer 1 covers cubes 7 to 14, which are children 14 to 29, and gives 8. An empty
// layer has equal ends and gives 0.
int RectCubeDataView::CountLayer(int k)
{
	if (k < 0 || k >= RectCubeData::MAX || m_layerEnd[k] < 1)
		return 0;
	const int first = k == 0 ? 0 : std::max(m_layerEnd[k - 1], 0);
	const int last = m_layerEnd[k];
	if (m_pContainer)
	{
		int child = 0;
		for (irr::scene::ISceneNode* node : m_pContainer->getChildren())
		{
			if (child >= 2 * first && child < 2 * last)
				node->setVisible(child % 2 == 1);
			++child;
		}
	}
	return last - first;
}

// ------------------------------------------------------------------ the minigame

MiniGameCubeCompare::MiniGameCubeCompare()
	: MiniGame("CubeCompare"), m_leftView(nullptr), m_rightView(nullptr), m_leftShown(0), m_rightShown(0),
	  m_buttonSprite(nullptr), m_answerList(nullptr), m_phase(0), m_bDataOk(false), m_startTime(0), m_curLayer(-1)
{
	m_nResultMarkOffsetX = 0;
	m_nResultMarkOffsetY = 50;
	m_answerList = new AnswerList(this);
	m_nTutoTextId = k_TextTutorial;
	m_nTutoCursorStartX = 500;
	m_nTutoCursorStartY = 350;
}

MiniGameCubeCompare::~MiniGameCubeCompare()
{
	delete m_leftView;
	delete m_rightView;
	delete m_buttonSprite;
	delete m_answerList;
}

bool MiniGameCubeCompare::Initialize()
{
	MiniGame::Initialize();
	MiniGameKit::AddMeshNode(k_BlueCube, 0, false);
	MiniGameKit::AddMeshNode(k_GreenCube, 1, false);
	m_leftView = new RectCubeDataView;
	m_rightView = new RectCubeDataView;
	m_bDataOk = m_levelData.Load(k_LevelFile);
	ComputeCameraZ();
	const int x = m_viewportX, y = m_viewportY, w = m_viewportW, h = m_viewportH;
	m_fTitleStretch = GetTitleBGScale(m_pTitleFont, nullptr, k_TextTitle, false, -7);
	SetPuzzleTitleBG(x + w / 2, k_TitleY, m_fTitleStretch, 255);
	SetMiniGameName(MiniGameKit::Text(k_TextName), (int)((float)x + (float)w * 0.03f), (int)((float)y + (float)h * 0.15f));
	MiniGameKit::PuzzleTitle(*this, MiniGameKit::Text(k_TextTitle), x + w / 2, k_TitleY, false);
	m_buttonSprite = new AnimObject2D;
	MiniGameKit::LoadSprite("CubeCompare", *m_buttonSprite, k_ButtonSprite, k_ButtonImage);
	m_buttonSprite->SetScale(k_ButtonScale, k_ButtonScale);
	m_answerList->SetAnswerCount(3);
	const int hw = MiniGameKit::FrameWidth(*m_buttonSprite, 0) / 2, hh = MiniGameKit::FrameHeight(*m_buttonSprite, 0) / 2;
	// Each press area is centred where DrawPuzzle paints the button, since both ask ButtonCentre.
	// The index is also the answer's number as CountedAnswer gives it.
	for (int i = 0; i < 3; ++i)
	{
		const irr::core::position2d<int> c = ButtonCentre(i);
		irr::core::rect<int> r(c.X - hw, c.Y - hh, c.X + hw, c.Y + hh);
		m_answerList->SetAnswerRect(i, r);
	}
	return true;
}

irr::core::position2d<int> MiniGameCubeCompare::ButtonCentre(int i) const
{
	return irr::core::position2d<int>(m_viewportW / 2, 170 + 90 * i);
}

// Carves layer L out of both blocks, aiming for block side (0 left, 1 right) to lose dd more cubes
// than the other; a negative dd makes it lose fewer. sameCheck stays true while the two blocks of
// an equal puzzle have come out alike in the layers done so far.
void MiniGameCubeCompare::RemoveLayer(const CubeCompareLevelData& t, int L, int dd, int side, bool& sameCheck)
{
	std::vector<Cell> candidates, always;
	for (int j = t.y - 1; j >= 0; --j)
		for (int i = t.x - 1; i >= 0; --i)
		{
			const int m = t.marks[L][j][i];
			if (m == 1)
				candidates.push_back({i, j});
			else if (m == 2)
				always.push_back({i, j});
		}
	const std::vector<Cell> kept = candidates;
	const int m = t.marked[L];
	// A layer whose marks do not match the stated count is left whole in both blocks.
	if (m <= 0 || m != (int)(candidates.size() + always.size()))
		return;
	const int a = t.minRemoved[L];
	int n[2];
	// The bounds keep both removals between a and m. With a = 2, m = 6 and dd = 3, side loses 5 or
	// 6 and the other 2 or 3; with dd = -1, side loses 2 to 5 and the other 3 to 6.
	if (dd >= 1)
		n[side] = Math::Rand(a + dd, m);
	else if (dd == 0)
		n[side] = sameCheck && L == 0 ? Math::Rand(a, m - 1) : Math::Rand(a, m);
	else
		n[side] = Math::Rand(a, m + dd);
	n[1 - side] = n[side] - dd;
	std::vector<Cell> rest[2] = {candidates, candidates};
	std::vector<Cell> removal[2];
	for (int b = 0; b < 2; ++b)
		removal[b] = DrawRemoval(always, rest[b], n[b]);
	// Equal counts should not come from identical blocks. The first layer that differs settles
	// this; if none has by layer 0, the right block's removal is redrawn until it differs or
	// REDRAWS runs out.
	if (sameCheck)
	{
		if (rest[0] != rest[1])
			sameCheck = false;
		else if (L == 0)
			for (int tries = 0; tries < REDRAWS && rest[0] == rest[1]; ++tries)
			{
				// The earlier draw took cells out of rest[1], so a redraw must start from the full
				// candidate list.
				rest[1] = kept;
				removal[1] = DrawRemoval(always, rest[1], n[1]);
			}
	}
	for (int b = 0; b < 2; ++b)
	{
		RectCubeData& block = b == 0 ? m_left : m_right;
		for (const Cell& c : removal[b])
			block.m_cells[L][c.y][c.x] = 0;
	}
}

void MiniGameCubeCompare::GeneratePuzzle()
{
	if (!m_bDataOk)
		return;
	const CubeCompareLevelData& t = *m_levelData.Find(m_nCurLevel);
	for (RectCubeData* b : {&m_left, &m_right})
	{
		b->m_sizeX = t.x;
		b->m_sizeY = t.y;
		b->m_sizeZ = t.z;
		b->Fill();
	}
	// range[k] is the largest difference layer k can carry, and below[k] the sum of the ranges
	// from k to the bottom layer.
	int range[RectCubeData::MAX] = {}, below[RectCubeData::MAX + 1] = {};
	for (int k = 0; k < t.z; ++k)
		range[k] = t.marked[k] - t.minRemoved[k];
	for (int k = t.z - 1; k >= 0; --k)
		below[k] = below[k + 1] + range[k];
	const bool equal = Math::Rand(0, 2) == 0;
	bool sameCheck = equal;
	const int D = equal ? 0 : Math::Rand(t.diffMin, t.diffMax);
	int d[RectCubeData::MAX] = {};
	int rest = D;
	for (int k = 0; k + 1 < t.z; ++k)
	{
		// Picks a share that the layers below can still complete, so the last layer gets a
		// remainder within its own range, provided D is at most below[0]. With ranges 2, 3, 1 and
		// D = 4, the first draw lies in 0..8 and is cut to at most 2; taking 2 leaves 2, then a
		// draw in 1..3 giving 1 leaves 1 for the last layer.
		d[k] = std::min(std::max(Math::Rand(rest - below[k + 1], rest + below[k + 1]), -range[k]), range[k]);
		rest -= d[k];
	}
	d[t.z - 1] = rest;
	const int side = Math::Rand(0, 1);
	// Layer 0 has to come last, because RemoveLayer makes its final attempt to tell equal blocks
	// apart there.
	for (int L = t.z - 1; L >= 0; --L)
		RemoveLayer(t, L, d[L], side, sameCheck);
	// The buttons judge the cubes actually left, whatever the draws gave.
	m_nRightAnswer = CountedAnswer();
	irr::core::vector3df leftAt(-45, -12, 300), rightAt(45, -12, 300);
	if (m_leftView && m_rightView)
	{
		// Setup turns each block for a place at x = -45 or 45; the moves below shift it outwards
		// and keep that turn, so they must come after it.
		m_leftView->Setup(m_left, leftAt);
		m_rightView->Setup(m_right, rightAt);
		if (m_leftView->GetContainer())
			m_leftView->GetContainer()->setPosition(irr::core::vector3df(-65, -12, 300));
		if (m_rightView->GetContainer())
			m_rightView->GetContainer()->setPosition(irr::core::vector3df(65, -12, 300));
	}
	m_leftShown = m_rightShown = 0;
}

int MiniGameCubeCompare::CountedAnswer() const
{
	const int l = m_left.CountCubes(), r = m_right.CountCubes();
	return l > r ? 0 : l == r ? 1 : 2;
}

void MiniGameCubeCompare::SetMiniGameState(MiniGameState s)
{
	MiniGame::SetMiniGameState(s);
	// The mark can appear at once here, since the cubes were already counted during the answer
	// state.
	if (s == MGS_CheckAnswer)
		ShowResultMark(true);
	m_phase = 0;
}

int MiniGameCubeCompare::UpdateOnCreatePuzzle()
{
	GeneratePuzzle();
	return 1;
}

int MiniGameCubeCompare::UpdateOnShowPuzzle()
{
	if (!m_bDataOk)
		return 1;
	for (RectCubeDataView* v : {m_leftView, m_rightView})
		if (v && v->GetContainer())
			v->GetContainer()->SetAlpha((float)GameHelper::m_stateLapse / 200.0f);
	return GameHelper::m_stateLapse > 200 ? 1 : 0;
}

// Both blocks share one box size, so the left one's layer count serves for both.
void MiniGameCubeCompare::StartCounting()
{
	m_startTime = (float)GameHelper::m_stateLapse;
	m_curLayer = m_left.m_sizeZ - 1;
}

// Counts one layer of each block, bottom first, at most every 100 timer units, and returns true
// with the top layer. Three layers finish 300 units after the start at the earliest.
bool MiniGameCubeCompare::CountStep()
{
	if ((float)GameHelper::m_stateLapse - m_startTime < 100.0f)
		return false;
	m_startTime = (float)GameHelper::m_stateLapse;
	if (m_leftView)
		m_leftShown += m_leftView->CountLayer(m_curLayer);
	if (m_rightView)
		m_rightShown += m_rightView->CountLayer(m_curLayer);
	--m_curLayer;
	return m_curLayer < 0;
}

int MiniGameCubeCompare::UpdateOnAnswer()
{
	if (!m_bDataOk)
		return 1;
	switch (m_phase)
	{
	case 0:
	{
		const int sel = m_answerList->GetSelectedIndex();
		if (sel == -1)
			return 0;
		// The speed is taken at the press, before the counting adds its own time to the state.
		SetAnswerResult(sel == m_nRightAnswer, CalcAnswerSpeed());
		m_phase = 1;
		StartCounting();
		return 0;
	}
	case 1:
		if (CountStep())
			m_phase = 2;
		return 0;
	default:
		return CountingDone() ? 1 : 0;
	}
}

int MiniGameCubeCompare::UpdateOnTutoAnswer()
{
	if (!m_bDataOk)
		return 1;
	switch (m_phase)
	{
	case 0:
		if (GameHelper::m_stateLapse > 500)
		{
			m_phase = 1;
			const irr::core::position2d<int> c = ButtonCentre(m_nRightAnswer);
			m_pTutoCursor->DoMoveTo(c.X, c.Y, 0.8f, false);
		}
		return 0;
	case 1:
		if (m_pTutoCursor->IsActionFinished())
		{
			m_pTutoCursor->DoClick(false);
			m_phase = 2;
		}
		return 0;
	case 2:
		if (m_pTutoCursor->IsActionFinished())
		{
			SetAnswerResult(true, ANSWER_SPEED_NORMAL);
			m_phase = 3;
			StartCounting();
			// Selecting the button by hand gives it the same pulse in DrawPuzzle as a real press.
			m_answerList->SetSelectedIndex(m_nRightAnswer);
		}
		return 0;
	case 3:
		if (CountStep())
			m_phase = 4;
		return 0;
	default:
		if (!CountingDone())
			return 0;
		// Runs once per puzzle, because CountingDone returns true just as the state ends.
		m_pTutoCursor->DoMoveTo(m_nTutoCursorStartX, m_nTutoCursorStartY, 0.8f, false);
		return 1;
	}
}

// More than a query: when the pause of 200 units is over, it also clears the selection and the
// phase. Otherwise the next puzzle would take the old press as its answer.
bool MiniGameCubeCompare::CountingDone()
{
	if ((float)GameHelper::m_stateLapse - m_startTime <= 200.0f)
		return false;
	m_answerList->SetSelectedIndex(-1);
	m_phase = 0;
	return true;
}

int MiniGameCubeCompare::UpdateOnCheckAnswer()
{
	// The condition groups as (no data or time over) ? 1 : 0, since || binds tighter than the
	// conditional operator.
	return !m_bDataOk || GameHelper::m_stateLapse > 1000 ? 1 : 0;
}

// ------------------------------------------------------------------ drawing

void MiniGameCubeCompare::DrawCountTips()
{
	if (!m_buttonSprite->GetSprite())
		return;
	GFX_Start2DRender();
	const int vw = m_viewportW;
	m_buttonSprite->PaintFrame(3, 140.0f, 90.0f, 0);
	m_buttonSprite->PaintFrame(3, (float)(vw - 140), 90.0f, 0);
	const bool japanese = LangMgr::IsJapanese();
	Font* font = FontManager::msSingleton
		? FontManager::msSingleton->GetFont(japanese ? FontManager::FONT_JAPANESE : FontManager::FONT_T,
				  japanese ? 3 : 0, japanese ? 1.5f : 0.6f, 0xFFFFFFFF)
		: nullptr;
	if (font)
	{
		wchar_t left[4], right[4];
		// The left count decides for both panels, so the two numbers replace the question marks
		// together.
		if (m_leftShown == 0)
		{
			sprintfW(left, L"??");
			sprintfW(right, L"??");
		}
		else
		{
			sprintfW(left, L"%d", m_leftShown);
			sprintfW(right, L"%d", m_rightShown);
		}
		font->DrawText(left, 178, 78, Font::FONT_ALIGN_RIGHT, -1, 2);
		font->DrawText(right, vw - 100, 78, Font::FONT_ALIGN_RIGHT, -1, 2);
		font->SetScale(1.0f);
	}
	GFX_End2DRender();
}

void MiniGameCubeCompare::RenderOnCreatePuzzle()
{
	MiniGameKit::DrawTitles(*this);
	DrawCountTips();
}

// With lit false no button pulses, whatever is selected.
void MiniGameCubeCompare::DrawPuzzle(bool lit)
{
	GFX_Start3DRender(true, nullptr);
	for (RectCubeDataView* v : {m_leftView, m_rightView})
		if (v)
			v->Render();
	MiniGameKit::RenderTitleNodes(*this);
	GFX_End3DRender();
	if (m_buttonSprite->GetSprite())
	{
		GFX_Start2DRender();
		const int selected = lit ? m_answerList->GetSelectedIndex() : -1;
		for (int i = 0; i < 3; ++i)
		{
			const irr::core::position2d<int> c = ButtonCentre(i);
			if (i == selected)
				GameHelper::SetPulse(m_buttonSprite->GetRenderFX(), 180, 0);
			m_buttonSprite->PaintFrame(i, (float)c.X, (float)c.Y, 0);
			// The three buttons share one sprite, so the pulse must be undone before the next one
			// is painted.
			if (i == selected)
				GameHelper::ResetPulse(m_buttonSprite->GetRenderFX());
		}
		GFX_End2DRender();
	}
	DrawCountTips();
}
