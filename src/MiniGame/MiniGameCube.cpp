/*
 * Turns designed templates into puzzles with gaps, shows each as a grid of meshes and uncovers the
 * gaps after the answer. LoadData reads the templates and Initialize drops those the view or the
 * pad cannot handle. GeneratePuzzle then fills m_puzzle, lets DrawLostCubes empty some of its
 * cells, and hands the block to the view and the count to the pad. The reveal uses m_puzzle up:
 * MarkNextLostCube refills one gap per step, so from the answer state on the block no longer shows
 * what was drawn. While m_bDataOk is false no puzzle is made and the update methods return 1 at
 * once.
 */
#include "MiniGame/MiniGameCube.h"

#include "3D/NMContainerSceneNode.h"
#include "3D/NMStageManager.h"
#include "Common/Assert.h"
#include "Common/GameHelper.h"
#include "Common/Graphics.h"
#include "Common/WideText.h"
#include "FontManager.h"
#include "Lang.h"
#include "MiniGame/MiniGameKit.h"
#include "MiniGame/NumberPad2D.h"
#include "MiniGame/TutoCursor.h"
#include "Utility/Log.h"
#include "Utility/Math.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>

using namespace irr;

// The in-memory template keeps the file's field order.
static_assert(offsetof(CubeLevelData, minLost) == 6, "minLost");
// Five shorts of minLost fill bytes 6 to 15, which puts groupSize at 16 and cells at 26. The file
// interleaves the two arrays layer by layer, so LoadData copies value by value and not the record
// as a whole.
static_assert(offsetof(CubeLevelData, groupSize) == 16, "groupSize");
static_assert(offsetof(CubeLevelData, cells) == 26, "cells");

namespace
{
	const char* const k_LevelFile = "data/minigames/cube/cube.bin";
	const char* const k_BlueCube = "data/minigames/cube/cube_blue.x";
	const char* const k_YellowCube = "data/minigames/cube/cube_yellow.x";
	const char* const k_TitleSprite = "data/minigames/cube/cube_title.bsprite";
	const char* const k_TitleImage = "data/minigames/cube/cube_title.png";
	const int k_TextTutorial = 291;
	const int k_TextName = 96;
	const int k_TextTitle = 238;
	const int k_TitleY = 445;
	const int k_TutoX = 390, k_TutoY = 368;
	//! The pad takes answers below 100.
	const int k_MaxAnswer = 99;

	using Cell = core::vector3d<int>;
}

// ---------------------------------------------------------------- the block

CubeData::CubeData() : m_cubeSize(0)
{
	std::memset(m_cells, 0, sizeof(m_cells));
}

// The size must be set before the call, since it bounds the fill. Values left outside it by a
// larger earlier block are not read by the search and comparison below, which stop at the same
// size.
void CubeData::Reset()
{
	NM_ASSERT(m_cubeSize >= 0 && m_cubeSize <= 5);
	for (int z = 0; z < m_cubeSize; ++z)
		for (int y = 0; y < m_cubeSize; ++y)
			for (int x = 0; x < m_cubeSize; ++x)
				m_cells[z][y][x] = 1;
}

// The search keeps no position between calls: a caller that wants the next gap must first fill the
// one it was given, as MarkNextLostCube does.
bool CubeData::GetOneLostCube(core::vector3d<int>& out)
{
	for (int z = m_cubeSize - 1; z >= 0; --z)
		for (int y = 0; y < m_cubeSize; ++y)
			for (int x = 0; x < m_cubeSize; ++x)
				if (m_cells[z][y][x] == 0)
				{
					out = core::vector3d<int>(x, y, z);
					return true;
				}
	return false;
}

bool CubeData::IsBordered(const core::vector3d<int>& a, const core::vector3d<int>& b) const
{
	// Cells of different layers do not count as neighbours, which keeps a growing patch inside the
	// layer where it began.
	if (a.Z != b.Z)
		return false;
	return (std::abs(a.X - b.X) == 1 && a.Y == b.Y) || (std::abs(a.Y - b.Y) == 1 && a.X == b.X);
}

bool CubeData::SameBlock(const CubeData& other) const
{
	if (other.m_cubeSize != m_cubeSize)
		return false;
	for (int z = 0; z < m_cubeSize; ++z)
		for (int y = 0; y < m_cubeSize; ++y)
			for (int x = 0; x < m_cubeSize; ++x)
				if (other.m_cells[z][y][x] != m_cells[z][y][x])
					return false;
	return true;
}

// ---------------------------------------------------------------- the level file

bool CubeLevelDataSet::LoadData(const char* file)
{
	m_levels.clear();
	std::vector<unsigned char> bytes;
	if (!MiniGameKit::ReadLevelFile("Cube levels", file, 2, bytes))
		return false;
	const size_t size = bytes.size();
	// Values are stored high byte first. The cast to short makes the bytes FF FF read as -1, so
	// such a size fails the range test below.
	auto at = [&](size_t offset) { return (short)(bytes[offset] << 8 | bytes[offset + 1]); };
	size_t start = 0;
	// A size needs two bytes, so one odd byte at the end of the file is ignored.
	while (start + 2 <= size)
	{
		const int n = at(start);
		const int record = (int)m_levels.size();
		if (n < 1 || n > CubeData::MAX_SIZE)
		{
			// The record's size gives its length: the rest of the file cannot be found.
			Logging::Warn(LogCat::MiniGame, "Cube levels: record %d at byte %u has size %d (1..5 are read); it and the rest of \"%s\" "
						"are left out\n", record, (unsigned)start, n, file);
			break;
		}
		// One unit of 50 bytes holds the header and one more holds each row y: size 3 gives 50 * 4
		// = 200 bytes, size 5 gives 300.
		const size_t length = (size_t)k_RECORD_UNIT * (n + 1);
		if (start + length > size)
		{
			Logging::Warn(LogCat::MiniGame, "Cube levels: record %d at byte %u is cut short (%u of %u bytes); it is left out\n", record,
					(unsigned)start, (unsigned)(size - start), (unsigned)length);
			break;
		}
		CubeLevelData d;
		std::memset(&d, 0, sizeof(d));
		d.cubeSize = (short)n;
		d.minLevel = at(start + 2);
		d.maxLevel = at(start + 4);
		for (int z = 0; z < n; ++z)
		{
			// The two values of a layer stand side by side: layer 0 at bytes 6 and 8, layer 1 at
			// 10 and 12, up to layer 4 at 22 and 24.
			d.minLost[z] = at(start + 6 + 4 * z);
			d.groupSize[z] = at(start + 8 + 4 * z);
		}
		// Inside a row's unit the layers follow one another. For size 3, cell x 1, y 2, z 1 lies
		// at 50 + 100 + 6 + 2 = 158 from the record's start; at size 5 the last layer's last cell
		// ends exactly at the unit's 50 bytes.
		for (int z = 0; z < n; ++z)
			for (int y = 0; y < n; ++y)
				for (int x = 0; x < n; ++x)
					d.cells[z][y][x] = at(start + k_RECORD_UNIT + k_RECORD_UNIT * y + 2 * n * z + 2 * x);
		m_levels.push_back(d);
		start += length;
	}
	if (m_levels.empty())
	{
		Logging::Warn(LogCat::MiniGame, "Cube levels: \"%s\" holds no usable template\n", file);
		return false;
	}
	return true;
}

// Where ranges overlap, file order decides. The pointer leads into m_levels and dies with the next
// LoadData or DropTemplates.
CubeLevelData* CubeLevelDataSet::GetLevelData(int level)
{
	for (CubeLevelData& d : m_levels)
		if (d.minLevel <= level && level <= d.maxLevel)
			return &d;
	return nullptr;
}

// An empty string from reject means keep. The logged number is the position in the current list,
// so it matches the file's record number just for the first drop after a load.
void CubeLevelDataSet::DropTemplates(const char* who, const std::function<std::string(const CubeLevelData&)>& reject)
{
	std::vector<CubeLevelData> kept;
	for (size_t i = 0; i < m_levels.size(); ++i)
	{
		const std::string why = reject(m_levels[i]);
		if (why.empty())
			kept.push_back(m_levels[i]);
		else
			Logging::Warn(LogCat::MiniGame, "%s: template %u %s; it is skipped\n", who, (unsigned)i, why.c_str());
	}
	m_levels.swap(kept);
}

// ---------------------------------------------------------------- the view

const float CubeDataView::CUBE_VIEW_LAYOUT_DATA[3][5] = {
	{3.0f, -45.0f, 0.0f, 300.0f, 1.0f},
	{4.0f, -45.0f, 0.0f, 300.0f, 0.8f},
	{5.0f, -45.0f, 0.0f, 300.0f, 0.7f},
};

CubeDataView::CubeDataView() : m_pContainer(nullptr)
{
	NMStageManager* stage = MiniGameKit::Stage();
	scene::ISceneManager* smgr = stage ? stage->GetMiniGameSceneMgr() : nullptr;
	if (!smgr)
		return;
	m_pContainer = new NMContainerSceneNode(smgr->getRootSceneNode(), smgr, CONTAINER_ID, core::vector3df(0, 0, 0),
			core::quaternion(0, 0, 0, 1), core::vector3df(1, 1, 1));
	// The root node holds its own reference from here on, so the one from new is given back; the
	// destructor takes the node out of the scene.
	m_pContainer->drop();
	m_pContainer->setPosition(core::vector3df(0, 0, 330));
}

CubeDataView::~CubeDataView()
{
	if (m_pContainer)
		MiniGameKit::RemoveFromScene(m_pContainer);
	m_pContainer = nullptr;
}

const float* CubeDataView::LayoutRow(int size)
{
	return CUBE_VIEW_LAYOUT_DATA[std::min(std::max(size, 3), 5) - 3];
}

namespace
{
	//! Hamilton product a * b: b turns first.
	core::quaternion Hamilton(const core::quaternion& a, const core::quaternion& b)
	{
		return core::quaternion(a.W * b.X + a.X * b.W + a.Y * b.Z - a.Z * b.Y,
				a.W * b.Y - a.X * b.Z + a.Y * b.W + a.Z * b.X, a.W * b.Z + a.X * b.Y - a.Y * b.X + a.Z * b.W,
				a.W * b.W - a.X * b.X - a.Y * b.Y - a.Z * b.Z);
	}

	//! A turn of degrees about a unit axis.
	core::quaternion Turn(float degrees, float ax, float ay, float az)
	{
		const float h = degrees * core::DEGTORAD * 0.5f;
		const float s = std::sin(h);
		return core::quaternion(ax * s, ay * s, az * s, std::cos(h));
	}
}

// Needs a container. The first turn carries the axis (0, 0, -1) onto d, the direction to the
// camera: dot is the cosine between them and (d.Y, -d.X, 0) their cross product. With the camera
// at the origin and the block at (-45, 0, 300), dot is about 0.989 and the turn about 8.5 degrees.
void CubeDataView::Orient(const core::vector3df& position)
{
	core::vector3df camera(0, 0, 0);
	if (scene::ICameraSceneNode* c = m_pContainer->getSceneManager()->getActiveCamera())
		camera = c->getPosition();
	core::vector3df d = camera - position;
	d.normalize();
	const float dot = -d.Z;
	core::quaternion q0(0, 0, 0, 1);
	// Parallel vectors need no turn. Opposite ones would make s2 zero and divide by it, so a half
	// turn about the y axis is used.
	if (dot >= 1.0f)
		q0 = core::quaternion(0, 0, 0, 1);
	else if (dot <= -1.0f)
		q0 = core::quaternion(0, 1, 0, 0);
	else
	{
		const float s2 = std::sqrt((1.0f + dot) * 2.0f);
		q0 = core::quaternion(d.Y / s2, -d.X / s2, 0.0f, s2 / 2.0f);
	}
	// The rightmost factor acts first: the 45 degree turn about the block's own vertical, then the
	// tilt, then the facing. Another order would tilt the block about a different edge.
	m_pContainer->setRotation(Hamilton(Hamilton(q0, Turn(-40.0f, 1, 0, 0)), Turn(45.0f, 0, 1, 0)));
}

void CubeDataView::Setup(CubeData& data)
{
	if (!m_pContainer)
		return;
	// The old cubes go before the meshes are checked, so a missing mesh leaves an empty container
	// rather than the previous puzzle.
	m_pContainer->removeAll();
	scene::ISceneNode* blue = MiniGameKit::GetNode(0);
	scene::ISceneNode* yellow = MiniGameKit::GetNode(1);
	// Without the cube meshes the block shows nothing.
	if (!blue || !yellow)
		return;
	NM_ASSERT(blue->getReferenceCount() == 1);
	NM_ASSERT(yellow->getReferenceCount() == 1);
	const int n = data.m_cubeSize;
	const float* row = LayoutRow(n);
	const core::vector3df p(row[1], row[2], row[3]);
	const float s = row[4];
	const float u = s * 16.5f;
	// The offsets centre the block on the container's origin: for size 3 at scale 1, u is 16.5 and
	// the columns stand at -16.5, 0 and 16.5.
	const float x0 = -((float)n * u) / 2.0f + u / 2.0f;
	const float c0 = ((float)n * u) / 2.0f - u / 2.0f;
	// Lost cells get a child too, and x runs fastest. UpdateOnCheckAnswer computes a child's index
	// from its cell, so skipping a cell or swapping the loops would reveal the wrong cube.
	for (int z = 0; z < n; ++z)
		for (int y = 0; y < n; ++y)
			for (int x = 0; x < n; ++x)
			{
				const bool lost = data.m_cells[z][y][x] == 0;
				scene::ISceneNode* meshNode = (lost ? yellow : blue)->clone();
				NM_ASSERT(meshNode->getReferenceCount() == 1);
				if (lost)
				{
					meshNode->setVisible(false);
					MiniGameKit::SetAlpha(meshNode, 0.0f);
				}
				else
					meshNode->setVisible(true);
				m_pContainer->addChild(meshNode);
				meshNode->setPosition(core::vector3df(x0 + (float)x * u, c0 - (float)z * u, c0 - (float)y * u));
				meshNode->drop();
			}
	Orient(p);
	m_pContainer->setPosition(p);
	m_pContainer->setScale(core::vector3df(s, s, s));
	m_pContainer->updateAbsolutePosition(true);
}

void CubeDataView::Render()
{
	if (m_pContainer)
		m_pContainer->render();
}

// ---------------------------------------------------------------- the minigame

MiniGameCube::MiniGameCube()
	: MiniGame("Cube"), m_pView(nullptr), m_bDataOk(false), m_answer(0), m_pPad(nullptr), m_shownCount(0),
	  m_curLostCube(0, 0, 0), m_phase(0)
{
	m_nResultMarkOffsetX = 0;
	m_nResultMarkOffsetY = 50;
	m_pPad = PadAnswer::NewSidePad(this);
	m_nTutoTextId = k_TextTutorial;
	m_nTutoCursorStartX = k_TutoX;
	m_nTutoCursorStartY = k_TutoY;
}

MiniGameCube::~MiniGameCube()
{
	delete m_pView;
	m_pView = nullptr;
	delete m_pPad;
	m_pPad = nullptr;
}

bool MiniGameCube::Initialize()
{
	MiniGame::Initialize();
	MiniGameKit::AddMeshNode(k_BlueCube, 0, false);
	MiniGameKit::AddMeshNode(k_YellowCube, 1, false);
	m_pView = new CubeDataView;
	m_bDataOk = m_levels.LoadData(k_LevelFile);
	if (m_bDataOk)
	{
		// The view lays out blocks of 3 to 5; the pad takes answers below 100.
		m_levels.DropTemplates("Cube", [](const CubeLevelData& t) {
			if (t.cubeSize < 3)
				return "has size " + std::to_string(t.cubeSize) + ", below 3";
			// Counts the cells that a draw could remove at most, which bounds the answer. A block
			// of size 5 has 125 cells and could pass the pad's limit.
			int away = 0;
			for (int z = 0; z < t.cubeSize; ++z)
				for (int y = 0; y < t.cubeSize; ++y)
					for (int x = 0; x < t.cubeSize; ++x)
						away += t.cells[z][y][x] == 1 || t.cells[z][y][x] == 2;
			if (away > k_MaxAnswer)
				return "can take " + std::to_string(away) + " cubes away, more than the pad's " +
					std::to_string(k_MaxAnswer);
			return std::string();
		});
		// Runs after the drop, because a dropped template may leave a level without one. Levels
		// here start at 1, while m_nCurLevel starts at 0 and gets 1 added in GeneratePuzzle.
		for (int level = 1; level <= 100 && m_bDataOk; ++level)
			if (!m_levels.GetLevelData(level))
			{
				Logging::Warn(LogCat::MiniGame, "Cube: \"%s\" has no template for level %d; every state ends at once\n", k_LevelFile,
						level);
				m_bDataOk = false;
			}
	}
	MiniGameKit::LoadSprite(m_title, k_TitleSprite, k_TitleImage);
	ComputeCameraZ();
	const wchar_t* title = MiniGameKit::Text(k_TextTitle);
	m_fTitleStretch = GetTitleBGScale(m_pTitleFont, title, -1, false, -7);
	const int cx = m_viewportX + m_viewportW / 2;
	SetPuzzleTitleBG(cx, k_TitleY, m_fTitleStretch, 255);
	SetMiniGameName(MiniGameKit::Text(k_TextName), (int)((float)m_viewportX + 0.03f * (float)m_viewportW),
			(int)((float)m_viewportY + 0.15f * (float)m_viewportH));
	ComputeCameraZ();
	if (m_pTitleTex)
		SetPuzzleTitle(title, cx - SCREEN_WIDTH / 2, SCREEN_HEIGHT / 2 - k_TitleY, Font::FONT_ALIGN_HCENTER, 255, true,
				-7);
	return true;
}

// The block must come in full. Marked cells are gathered in scan order until they number the
// current layer's groupSize; then one patch is drawn from them and gathering starts afresh. A
// layer with 8 marked cells and a groupSize of 4 thus loses two separate patches.
int MiniGameCube::DrawLostCubes(const CubeLevelData& t, CubeData& block)
{
	const int n = t.cubeSize;
	std::vector<Cell> candidates, mustGo, lost;
	int answer = 0;
	auto borders = [&](const Cell& c) {
		for (const Cell& l : lost)
			if (block.IsBordered(c, l))
				return true;
		return false;
	};
	for (int z = 0; z < n; ++z)
		for (int y = 0; y < n; ++y)
			for (int x = 0; x < n; ++x)
			{
				const int v = t.cells[z][y][x];
				if (v == 1)
					candidates.push_back(Cell(x, y, z));
				else if (v == 2)
					mustGo.push_back(Cell(x, y, z));
				const int g = t.groupSize[z];
				if (g <= 0 || (int)(candidates.size() + mustGo.size()) != g)
					continue;
				// k is a target, not a promise: if there are more must-go cells than k, all of
				// them still go, and a patch without bordering candidates stays smaller.
				const int k = Math::Rand(t.minLost[z], g, 0);
				lost = mustGo;
				if (lost.empty())
				{
					const int i = Math::Rand(0, (int)candidates.size() - 1, 0);
					lost.push_back(candidates[i]);
					candidates.erase(candidates.begin() + i);
				}
				// The patch grows from its first cells; it ends where no candidate borders it.
				while ((int)lost.size() < k)
				{
					// This test makes the random picking below end: at least one candidate borders
					// the patch, so repeated picks find it. It also stops on an empty list, before
					// an index is drawn from it.
					if (std::none_of(candidates.begin(), candidates.end(), borders))
						break;
					const int i = Math::Rand(0, (int)candidates.size() - 1, 0);
					if (!borders(candidates[i]))
						continue;
					lost.push_back(candidates[i]);
					candidates.erase(candidates.begin() + i);
				}
				for (const Cell& c : lost)
					block.m_cells[c.Z][c.Y][c.X] = 0;
				// Adds the patch's real size, not k. With candidates (0,0), (1,0), (0,1), (2,2)
				// and k = 4, a start at (0,0) stops at 3 cubes, since (2,2) touches none of them.
				answer += (int)lost.size();
				candidates.clear();
				mustGo.clear();
				lost.clear();
			}
	return answer;
}

void MiniGameCube::GeneratePuzzle()
{
	if (!m_bDataOk)
		return;
	const CubeLevelData* t = m_levels.GetLevelData(m_nCurLevel + 1);
	if (!t)
		return;
	for (int tries = 0;; ++tries)
	{
		m_puzzle.m_cubeSize = t->cubeSize;
		m_puzzle.Reset();
		m_answer = DrawLostCubes(*t, m_puzzle);
		const bool repeat = std::any_of(m_history.begin(), m_history.end(),
				[&](const CubeData& old) { return old.SameBlock(m_puzzle); });
		if (!repeat)
			break;
		if (tries >= MAX_REDRAWS)
		{
			Logging::Warn(LogCat::MiniGame, "Cube: level %d gives no puzzle unlike the last two in %d draws; a repeat is shown\n",
					m_nCurLevel, MAX_REDRAWS + 1);
			break;
		}
	}
	if (m_history.size() >= 2)
		m_history.erase(m_history.begin());
	// The history keeps a copy with its gaps, so the reveal may refill m_puzzle without spoiling
	// later comparisons.
	m_history.push_back(m_puzzle);
	if (m_pView)
		m_pView->Setup(m_puzzle);
	m_pPad->SetCheckingNumber(m_answer);
	m_fZoomScale = 0.0f;
	m_nZoomElementId = 0;
	m_shownCount = 0;
}

// Filling the cell is what moves the search on to the next gap. On a full block m_curLostCube
// keeps its old value.
void MiniGameCube::MarkNextLostCube()
{
	m_puzzle.GetOneLostCube(m_curLostCube);
	m_puzzle.m_cells[m_curLostCube.Z][m_curLostCube.Y][m_curLostCube.X] = 1;
}

void MiniGameCube::SetMiniGameState(MiniGameState s)
{
	MiniGame::SetMiniGameState(s);
	if (s == MGS_Answer && m_bDataOk)
	{
		// The first gap is picked before the check begins, because UpdateOnCheckAnswer shows
		// m_curLostCube first and looks for the next one afterwards.
		m_shownCount = 0;
		MarkNextLostCube();
	}
	else if (s == MGS_CheckAnswer)
		ShowResultMark(false);
	m_phase = 0;
}

int MiniGameCube::UpdateOnCreatePuzzle()
{
	GeneratePuzzle();
	return 1;
}

int MiniGameCube::UpdateOnShowPuzzle()
{
	if (!m_bDataOk)
		return 1;
	if (m_pView && m_pView->GetContainer())
		m_pView->GetContainer()->SetAlpha((float)GameHelper::m_stateLapse / 200.0f);
	if (m_pTitleNode)
		m_pTitleNode->updateAbsolutePosition(false);
	return GameHelper::m_stateLapse > 200 ? 1 : 0;
}

int MiniGameCube::UpdateOnAnswer()
{
	if (!m_bDataOk)
		return 1;
	return PadAnswer::UpdateOnAnswer(*this, m_pPad);
}

int MiniGameCube::UpdateOnTutoAnswer()
{
	if (!m_bDataOk)
		return 1;
	return PadAnswer::UpdateOnTutoAnswer(*this, m_tutor, m_phase, m_pPad, m_pTutoCursor, m_answer, k_TutoX, k_TutoY,
			[this] {
				m_shownCount = 0;
				MarkNextLostCube();
			});
}

int MiniGameCube::UpdateOnCheckAnswer()
{
	if (!m_bDataOk)
		return 1;
	// The result mark stays for 500 timer units, counted after a reveal from the reset made with
	// the last cube.
	if (m_phase == 1)
		return GameHelper::m_stateLapse > 500 ? 1 : 0;
	const int n = m_puzzle.m_cubeSize;
	NMContainerSceneNode* container = m_pView ? m_pView->GetContainer() : nullptr;
	// A block without lost cubes reveals nothing: the cell marked at the start holds a cube.
	if (m_shownCount < m_answer)
	{
		// Time per cube shrinks with the level: 50 at level 0, 35 at level 50, and 20 at level 99
		// after truncation.
		const int f = (int)(50.0f - 30.0f * (float)m_nCurLevel / 100.0f);
		const int index = m_curLostCube.X + n * m_curLostCube.Y + n * n * m_curLostCube.Z;
		scene::ISceneNode* child = container && index < (int)container->getChildren().size()
			? container->GetElem(index)
			: nullptr;
		if (child)
		{
			child->setVisible(true);
			// With the depth test off, the yellow cube shows through the blue ones in front of it,
			// where most gaps would otherwise stay hidden.
			child->setMaterialFlag(video::EMF_ZWRITE_ENABLE, false);
			child->setMaterialFlag(video::EMF_ZBUFFER, false);
			MiniGameKit::SetAlpha(child, std::min(1.0f, (float)GameHelper::m_stateLapse / (float)f));
		}
		if ((int)GameHelper::m_stateLapse > f)
		{
			// Replaces m_curLostCube, so child has to be fetched before this; the lines below
			// still restore the depth flags of the cube just shown. A missing child changes no
			// timing, the count goes on without a picture.
			MarkNextLostCube();
			if (child)
			{
				child->setMaterialFlag(video::EMF_ZWRITE_ENABLE, true);
				child->setMaterialFlag(video::EMF_ZBUFFER, true);
			}
			GameHelper::ResetTimer();
			++m_shownCount;
		}
	}
	if (m_shownCount >= m_answer)
	{
		ShowResultMark(true);
		m_phase = 1;
	}
	return 0;
}

// ---------------------------------------------------------------- drawing

void MiniGameCube::DrawAnswerBoard()
{
	GFX_Start2DRender();
	if (m_title.GetSprite())
	{
		m_title.GetRenderFX().SetScale(1.2f, 1.2f);
		m_title.PaintFrame(0, 110, 70, 0);
	}
	const bool japanese = LangMgr::IsJapanese();
	Font* font = FontManager::msSingleton
		? FontManager::msSingleton->GetFont(japanese ? FontManager::FONT_JAPANESE : FontManager::FONT_T,
				  japanese ? 2 : 0, japanese ? 1.5f : 0.6f, 0xFFFFFFFF)
		: nullptr;
	if (font)
	{
		// Room for three digits and the terminator; answers stay within two.
		wchar_t text[4];
		if (m_shownCount == 0)
			sprintfW(text, L"??");
		else
			sprintfW(text, L"%d", m_shownCount);
		font->DrawText(text, 148, 58, Font::FONT_ALIGN_RIGHT, -1, 2);
		font->SetScale(1.0f);
	}
	m_pPad->DrawAnswerNumberPad();
	GFX_End2DRender();
}

void MiniGameCube::DrawPuzzle()
{
	GFX_Start3DRender(true, nullptr);
	if (m_pView)
		m_pView->Render();
	MiniGameKit::RenderTitleNodes(*this);
	GFX_End3DRender();
	DrawAnswerBoard();
}

// Leaves the block out, since the container holds the previous puzzle's cubes, or none, until
// GeneratePuzzle has run.
void MiniGameCube::RenderOnCreatePuzzle()
{
	GFX_Start3DRender(true, nullptr);
	MiniGameKit::RenderTitleNodes(*this);
	GFX_End3DRender();
	DrawAnswerBoard();
}
