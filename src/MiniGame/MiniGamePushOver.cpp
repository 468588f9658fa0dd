/*
 * Runs a domino puzzle in which the player pushes one first-row domino and must topple every
 * marked target. Boards read from an XML file are filtered once at load; for each puzzle
 * GeneratePuzzle picks one that fits the level, recolours it, finds a correct push and hands the
 * result to the view. A push topples the whole chain in m_table at once, and the view then catches
 * up row by row, followed by the target arrows. The update methods pace this with the shared
 * GameHelper::m_stateLapse timer and return 1 when their state is done. Without a usable board
 * m_bPlayable stays false and the states end at once.
 */
#include "MiniGame/MiniGamePushOver.h"

#include "3D/NMCOpenGLMaterialRenderer.h"
#include "3D/NMSceneNodeAnimatorFactory.h"
#include "3D/NMStageManager.h"
#include "Common/Assert.h"
#include "Common/GameHelper.h"
#include "Common/Graphics.h"
#include "Common/Keyboard.h"
#include "Common/Mouse.h"
#include "MiniGame/MiniGameKit.h"
#include "MiniGame/MiniGameServices.h"
#include "MiniGame/TutoCursor.h"
#include "Platform/Shell.h"
#include "Root.h"
#include "Utility/Log.h"
#include "Utility/Math.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

using namespace irr;

// The index is also the node id that Load registers and the slot colour that
// DominoSlotTableView::Setup looks up, so the order must match DominoSlotColor.
const char* const MiniGamePushOver::DOMINO_MESH_NAME[6] = {
	"data/minigames/pushover/box_green.x",
	"data/minigames/pushover/box_blue.x",
	"data/minigames/pushover/box_red.x",
	"data/minigames/pushover/box_yellow.x",
	"data/minigames/pushover/box_purple.x",
	"data/minigames/pushover/box_white.x",
};

namespace
{
	const char* const k_LevelFile = "data/minigames/pushover/pushoverlevels.xml";
	const char* const k_PlateMesh = "data/minigames/pushover/plates_bg.x";
	const char* const k_ArrowSprite = "data/minigames/pushover/target_arrow.bsprite";
	const char* const k_ArrowImage = "data/minigames/pushover/target_arrow.png";
	const int k_SndPush = 30;
	const float k_BoardDepth = 8500.0f;

	// Board height and colour band: min, max, rows, colour count, the percentages at the
	// band's min, then at its max.
	const signed char Pushover_Diff_Row_Color_Data[4][14] = {
		{1, 15, 5, 2, 80, 20, 50, 50, 0, 0, 0, 0, 0, 0},
		{16, 40, 6, 3, 70, 20, 10, 34, 33, 33, 0, 0, 0, 0},
		{41, 66, 7, 4, 60, 25, 10, 5, 25, 25, 25, 25, 0, 0},
		{67, 100, 8, 5, 50, 15, 15, 10, 10, 20, 20, 20, 20, 20},
	};
	// First level, last level, number of targets. The bands in this and the next two tables must
	// cover 1..100 without a gap, because Needs asserts when a level falls in none.
	const signed char Pushover_Diff_TargetNum_Data[10][3] = {
		{1, 6, 1}, {7, 13, 2}, {14, 15, 3}, {16, 35, 2}, {36, 40, 3},
		{41, 54, 2}, {55, 66, 3}, {67, 78, 2}, {79, 87, 3}, {88, 100, 4},
	};
	const signed char Pushover_Diff_TotalNum_Data[25][3] = {
		{1, 1, 8}, {2, 2, 9}, {3, 4, 10}, {5, 6, 11}, {7, 9, 13}, {10, 11, 14}, {12, 13, 15},
		{14, 15, 14}, {16, 25, 19}, {26, 38, 20}, {39, 48, 21}, {49, 57, 23}, {58, 62, 24},
		{63, 66, 25}, {67, 70, 27}, {71, 74, 29}, {75, 78, 30}, {79, 82, 27}, {83, 84, 28},
		{85, 86, 31}, {87, 87, 32}, {88, 89, 28}, {90, 92, 29}, {93, 95, 30}, {96, 100, 32},
	};
	// Occupy condition: 0 any layout, 1 targets in more than one row, 2 all in one row.
	const signed char Pushover_Diff_OccupyRows_Data[9][3] = {
		{1, 15, 0}, {16, 21, 1}, {22, 25, 2}, {26, 28, 1}, {29, 35, 2},
		{36, 40, 0}, {41, 49, 1}, {50, 54, 2}, {55, 100, 0},
	};

	// Returns the given column of the first band that holds L, both ends included, or -1 when no
	// band does. For the target table, L = 15 falls in {14, 15, 3} and gives 3.
	template <int N, int W>
	int Lookup(const signed char (&table)[N][W], int L, int column)
	{
		for (int i = 0; i < N; ++i)
			if (L >= table[i][0] && L <= table[i][1])
				return table[i][column];
		return -1;
	}

	int ColourRow(int L)
	{
		for (int i = 0; i < 4; ++i)
			if (L >= Pushover_Diff_Row_Color_Data[i][0] && L <= Pushover_Diff_Row_Color_Data[i][1])
				return i;
		return -1;
	}

	//! What the generator asks of a board at level L (1..100).
	struct BoardNeeds
	{
		int rows, targets, dominoes, occupy;
	};

	// Joins the four tables into one request. Level 20, for example, asks for 6 rows, 2 targets,
	// 19 dominoes and occupy condition 1, meaning targets in more than one row.
	BoardNeeds Needs(int L)
	{
		const int row = ColourRow(L);
		BoardNeeds n;
		// ColourRow may return -1, which must not be used as an index; the asserts below report it
		// instead.
		n.rows = row < 0 ? -1 : Pushover_Diff_Row_Color_Data[row][2];
		n.targets = Lookup(Pushover_Diff_TargetNum_Data, L, 2);
		n.dominoes = Lookup(Pushover_Diff_TotalNum_Data, L, 2);
		n.occupy = Lookup(Pushover_Diff_OccupyRows_Data, L, 2);
		NM_ASSERT(n.rows != -1);
		NM_ASSERT(n.targets != -1);
		NM_ASSERT(n.dominoes != -1);
		NM_ASSERT(n.occupy != -1);
		return n;
	}

	//! A board's counts over its dominoes in scan order.
	struct BoardShape
	{
		int dominoes = 0, targets = 0, height = 1, layout = 2;
	};

	// Counts a domino only at its LEFT slot, so one that covers several slots is counted once. A
	// board with no targets, or with just one, is reported as layout 2, and an empty board as
	// height 1.
	BoardShape Shape(const DominoSlotTable& t)
	{
		BoardShape s;
		int highest = -1, targetRow = -1;
		bool severalRows = false;
		for (int r = DominoSlotTable::ROWS - 1; r >= 0; --r)
			for (int c = 0; c < DominoSlotTable::COLS; ++c)
			{
				const DominoSlot& d = t.slots[r][c];
				if (d.color == DominoSlot::NONE || d.part != DominoSlot::LEFT)
					continue;
				++s.dominoes;
				highest = std::max(highest, r);
				if (d.target)
				{
					++s.targets;
					// Comparing with the previous target's row is enough: the scan goes row by
					// row, and severalRows stays set once two rows differ.
					if (targetRow != -1 && targetRow != r)
						severalRows = true;
					targetRow = r;
				}
			}
		s.height = std::max(1, highest + 1);
		s.layout = severalRows ? 1 : 2;
		return s;
	}

	void RenderNode(scene::ISceneNode* node)
	{
		if (node)
			node->render();
	}
}

// ------------------------------------------------------------------ level file

bool PushOverLevels::Load(const char* path)
{
	struct Pending
	{
		int r, c;
		bool target;
	};
	// Collects the Dom elements of the level being read. The board is built only at the closing
	// Lvl tag, and pending is then emptied so that the next level does not inherit these dominoes.
	std::vector<Pending> pending;
	DominoSlotTable work;
	return MiniGameKit::ReadXmlFile(LogCat::MiniGame, "PushOverLevels", path, [&](io::IXMLReader& xml) {
		const io::EXML_NODE type = xml.getNodeType();
		const core::stringw name = xml.getNodeName();
		if (type == io::EXN_ELEMENT && name == L"Dom")
			pending.push_back({xml.getAttributeValueAsInt(L"r"), xml.getAttributeValueAsInt(L"c"),
					xml.getAttributeValueAsInt(L"t") != 0});
		else if (type == io::EXN_ELEMENT_END && name == L"Lvl")
		{
			// The same work table serves all levels, so the previous board has to be wiped first.
			work.ResetTable();
			for (const Pending& p : pending)
			{
				// Blue is only a placeholder; GeneratePuzzle assigns the colours the player sees.
				work.SetDomino(p.r, p.c, DominoSlot::BLUE, false);
				if (p.target)
					work.SetTarget(p.r, p.c);
			}
			pending.clear();
			m_tables.push_back(work);
		}
	});
}

// Tries each first-row domino in turn on a private copy, so the caller's table is untouched. A
// board without targets is refused before any push is tried.
bool PushOverLevels::IsSolvable(const DominoSlotTable& table)
{
	if (Shape(table).targets == 0)
		return false;
	DominoSlotTable t = table;
	for (int c = 0; c < DominoSlotTable::COLS; ++c)
	{
		DominoSlot& s = t.slots[0][c];
		if (s.color == DominoSlot::NONE || s.part != DominoSlot::LEFT)
			continue;
		t.PushOneDomino(s);
		const bool all = t.AllTargetsFallen();
		// Stand the board up again before the next try, or dominoes felled from one column would
		// count towards the next.
		t.ResetAllFellDominos();
		if (all)
			return true;
	}
	return false;
}

// Rebuilds the list with only the solvable boards, in their old order, and returns how many were
// dropped. The number in the warning is the board's place before the removal. Run it before
// anything stores indices into m_tables, since they shift.
int PushOverLevels::DropUnusableTables()
{
	int dropped = 0;
	std::vector<DominoSlotTable> kept;
	for (size_t i = 0; i < m_tables.size(); ++i)
	{
		if (IsSolvable(m_tables[i]))
			kept.push_back(m_tables[i]);
		else
		{
			Logging::Warn(LogCat::MiniGame, "PushOverLevels: board %u has no target or no first-row domino that topples them all; "
						"it is left out\n", (unsigned)i);
			++dropped;
		}
	}
	m_tables.swap(kept);
	return dropped;
}

// ------------------------------------------------------------------ board view

DominoSlotTableView::DominoSlotTableView() : posY(0)
{
}

DominoSlotTableView::~DominoSlotTableView()
{
}

// Replaces the view's nodes and arrows with those for the given board. m_nodes, m_slots and
// m_arrowIdx run in parallel, with one entry for each domino. An entry is added even when its node
// could not be made, so code that walks the nodes must accept null.
void DominoSlotTableView::Setup(DominoSlotTable& table)
{
	for (scene::ISceneNode* p : m_nodes)
		if (p)
			MiniGameKit::RemoveFromScene(p);
	m_nodes.clear();
	m_slots.clear();
	m_arrowIdx.clear();
	for (AnimObject2D& a : m_arrows)
	{
		a.GetRenderFX().SetScale(1.0f, 1.0f);
		a.SetVisible(false);
	}

	NMStageManager* stage = MiniGameKit::Stage();
	scene::ISceneManager* smgr = stage ? stage->GetMiniGameSceneMgr() : nullptr;
	int n = 0;
	// Rows go from top to bottom, and Render follows the same order, so lower rows are drawn after
	// the ones above them.
	for (int r = DominoSlotTable::ROWS - 1; r >= 0; --r)
		for (int c = 0; c < DominoSlotTable::COLS; ++c)
		{
			DominoSlot& s = table.slots[r][c];
			if (s.color == DominoSlot::NONE || s.part != DominoSlot::LEFT)
				continue;
			scene::ISceneNode* node = nullptr;
			scene::ISceneNode* tmpl = MiniGameKit::GetNode(s.color);
			if (tmpl && smgr)
			{
				node = tmpl->clone();
				if (node)
				{
					smgr->getRootSceneNode()->addChild(node);
					// Row 0 stands at posY and each row above is 37 pixels higher; columns are 29
					// pixels apart. With posY 350, row 2 and column 3 land at x = 284, y = 276.
					const int y = posY - 37 * r;
					node->setPosition(MiniGameKit::ScreenToWorld(29 * c + 197, y, k_BoardDepth));
					node->setScale(core::vector3df(1.05f, 1.05f, 1.0f));
					// The scene graph holds its own reference from addChild, so this one is given
					// up. The pointer kept in m_nodes does not own the node.
					node->drop();
				}
			}
			// There are four arrows to hand out. The boards Candidates accepts have at most 4
			// targets, so each target in play gets one; -1 marks a domino without an arrow.
			if (s.target && n < 4)
			{
				const int y = (int)((float)(posY - 37 * r) - 72.45f + 5.0f);
				m_arrows[n].SetPosition(29 * c + 197, y, 0);
				m_arrows[n].SetAnimation(0, 1000000);
				m_arrows[n].SetVisible(true);
				m_arrowIdx.push_back(n);
				++n;
			}
			else
				m_arrowIdx.push_back(-1);
			// Only first-row dominoes can be pushed, so only they pulse.
			if (r == 0 && node && smgr)
			{
				NMSceneNodeAnimatorFactory* f =
						static_cast<NMSceneNodeAnimatorFactory*>(smgr->getSceneNodeAnimatorFactory(1));
				if (f)
				{
					scene::ISceneNodeAnimator* pulse = f->createAnimatorPulse(1400, 0.22f);
					node->addAnimator(pulse);
					pulse->drop();
				}
			}
			m_nodes.push_back(node);
			m_slots.push_back(s);
		}
}

void DominoSlotTableView::Render()
{
	for (scene::ISceneNode* node : m_nodes)
		RenderNode(node);
}

void DominoSlotTableView::UpdateDominoTableArrow()
{
	for (AnimObject2D& a : m_arrows)
		a.Update((float)gRealTimeInterval);
}

void DominoSlotTableView::PaintDominoTableArrow()
{
	GFX_Start2DRender();
	for (AnimObject2D& a : m_arrows)
		a.Draw();
	GFX_End2DRender();
}

// ------------------------------------------------------------------ minigame

MiniGamePushOver::MiniGamePushOver() : MiniGamePushOver("PushOver")
{
}

// m_correctIdx is a first-row column, and -1 means that no answer has been found yet.
MiniGamePushOver::MiniGamePushOver(const char* name)
	: MiniGame(name), m_correctIdx(-1), m_answerPhase(0), m_answerFellRow(0), m_tutoFellRow(0),
	  m_titleTextId(209), m_nameTextId(75),
	  m_bPlayable(false), m_bLoaded(false)
{
	m_table.ResetTable();
	m_nResultMarkOffsetX = 100;
	m_nResultMarkOffsetY = -50;
	m_nTutoTextId = 290;
	m_nTutoCursorStartX = 550;
	m_nTutoCursorStartY = 380;
	m_sfx[0] = k_SndPush;
	m_nSfxCount = 1;
}

MiniGamePushOver::~MiniGamePushOver()
{
}

// A second call returns at once. The result is true even if the level file fails; m_bPlayable
// carries that outcome, and the state methods check it.
bool MiniGamePushOver::Load()
{
	if (m_bLoaded)
		return true;
	m_bLoaded = true;
	m_bPlayable = m_levels.Load(k_LevelFile);
	if (m_bPlayable)
	{
		// Filter first, so that the check below counts only solvable boards. BoardLevel(0)
		// searches outwards through all levels 1..100, so a negative result means that no level at
		// all has a board.
		m_levels.DropUnusableTables();
		m_bPlayable = BoardLevel(0) >= 0;
		if (!m_bPlayable)
			Logging::Warn(LogCat::MiniGame, "PushOver: \"%s\" holds no board any level can use; the minigame cannot be played\n",
					k_LevelFile);
	}

	for (AnimObject2D& a : m_tableView.m_arrows)
	{
		MiniGameKit::LoadSprite(a, k_ArrowSprite, k_ArrowImage);
		a.SetEnabled(true);
		a.SetTickLength(1000.0f / 60.0f);
	}

	MiniGameKit::AddMeshNode(k_PlateMesh, PLATE_ID, false);
	for (int i = 0; i < 6; ++i)
	{
		scene::ISceneNode* node = MiniGameKit::AddMeshNode(DOMINO_MESH_NAME[i], i, false);
		if (!node)
			continue;
		node->setVisible(true);
		MiniGameKit::NoDepth(node);
	}
	if (scene::ICameraSceneNode* camera = m_pSceneMgr->getActiveCamera())
	{
		// At about 0.63 degrees the view has almost no perspective. The far plane is pushed out to
		// suit the deep board; Release puts back Irrlicht's default angle and distance.
		camera->setFOV(0.0109956f);
		camera->setFarValue(100000.0f);
	}

	ComputeCameraZ();
	const int x = m_viewportX, y = m_viewportY, w = m_viewportW, h = m_viewportH;
	const int titleY = (int)((float)y + 0.94f * (float)h);
	m_fTitleBGScale = GetTitleBGScale(m_pTitleFont, nullptr, m_titleTextId, true, -7);
	SetPuzzleTitleBG(x + w / 2, titleY, m_fTitleBGScale, 255);
	MiniGameKit::PuzzleTitle(*this, MiniGameKit::Text(m_titleTextId), x + w / 2 - SCREEN_WIDTH / 2, SCREEN_HEIGHT / 2 - titleY, true);
	SetMiniGameName(MiniGameKit::Text(m_nameTextId), (int)((float)x + 0.03f * (float)w), (int)((float)y + 0.15f * (float)h));
	return true;
}

void MiniGamePushOver::Release()
{
	MiniGame::Release();
	if (scene::ICameraSceneNode* camera = m_pSceneMgr ? m_pSceneMgr->getActiveCamera() : nullptr)
	{
		camera->setFOV(1.2566371f);
		camera->setFarValue(3000.0f);
	}
}

void MiniGamePushOver::SetMiniGameState(MiniGameState s)
{
	MiniGame::SetMiniGameState(s);
	if (s == MGS_CheckAnswer)
		ShowResultMark(true);
	// Both UpdateOnAnswer and UpdateOnTutoAnswer use this phase counter, and each has to start
	// from 0 when its state begins.
	m_answerPhase = 0;
}

void MiniGamePushOver::DrawDominoTableBG()
{
	scene::ISceneNode* plate = MiniGameKit::GetNode(PLATE_ID);
	if (!plate)
		return;
	plate->setScale(core::vector3df(0.86f, 1.11f, 1.0f));
	plate->setPosition(core::vector3df(0.0f, 0.5f, k_BoardDepth));
	plate->updateAbsolutePosition();
	plate->render();
}

// Screen area for pushing the first-row domino at col, with a margin of 4 pixels on each side.
// With posY 350, column 3 gives x 255..312 and y 273..354. A domino two columns on starts at x
// 313, so the two areas do not overlap.
irr::core::rect<int> MiniGamePushOver::TouchRect(int col) const
{
	const float x0 = (float)(29 * col + 197);
	const float y0 = (float)m_tableView.posY;
	return core::rect<int>((int)(x0 - 24.675f - 4.0f), (int)(y0 - 72.45f - 4.0f), (int)(x0 + 24.675f + 4.0f),
			(int)y0 + 4);
}

// ------------------------------------------------------------------ puzzle

void MiniGamePushOver::GetBoardNeeds(int L, int& rows, int& targets, int& dominoes, int& occupy)
{
	const BoardNeeds n = Needs(L);
	rows = n.rows;
	targets = n.targets;
	dominoes = n.dominoes;
	occupy = n.occupy;
}

// Interpolates each colour's percentage between the two ends of the level's band and returns the
// number of colours. Level 28 is halfway through 16..40, so 70/20/10 moving towards 34/33/33 gives
// 52, 26 and 21. Fractions are cut off, so the sum may stay below 100; GeneratePuzzle lets the
// last colour take what remains.
int MiniGamePushOver::GetColourQuotas(int L, int quotas[5])
{
	const int band = ColourRow(L);
	NM_ASSERT(band != -1);
	const signed char* row = Pushover_Diff_Row_Color_Data[band];
	const int lo = row[0], hi = row[1], U = row[3];
	for (int i = 0; i < 5; ++i)
		quotas[i] = 0;
	for (int i = 0; i < U; ++i)
		quotas[i] = (int)((float)row[4 + i] + (float)(row[4 + U + i] - row[4 + i]) * (float)(L - lo) / (float)(hi - lo));
	return U;
}

// Returns the indices of all boards that match the level's needs exactly; occupy 0 accepts either
// layout.
std::vector<int> MiniGamePushOver::Candidates(int L) const
{
	const BoardNeeds need = Needs(L);
	std::vector<int> out;
	for (size_t i = 0; i < m_levels.m_tables.size(); ++i)
	{
		const BoardShape s = Shape(m_levels.m_tables[i]);
		if (s.height == need.rows && s.targets == need.targets && s.dominoes == need.dominoes
				&& (need.occupy == 0 || s.layout == need.occupy))
			out.push_back((int)i);
	}
	return out;
}

bool MiniGamePushOver::HasCandidates(int L) const
{
	return !Candidates(L).empty();
}

// Finds the nearest level that has a board, trying the lower one first at equal distance: for
// level 9 it tests 10, 9, 11, 8, 12 and so on, counted from 1. The argument and result count from
// 0, and -1 means that no level has a board.
int MiniGamePushOver::BoardLevel(int level) const
{
	const int L = level + 1;
	for (int d = 0; d < 100; ++d)
		for (int l : {L - d, L + d})
			if (l >= 1 && l <= 100 && HasCandidates(l))
				return l - 1;
	return -1;
}

void MiniGamePushOver::GeneratePuzzle()
{
	const int L = m_nCurLevel + 1;
	const int boardLevel = BoardLevel(m_nCurLevel);
	if (boardLevel < 0)
		return;
	if (boardLevel != m_nCurLevel)
		Logging::Warn(LogCat::MiniGame, "PushOver: no board for level %d in the level file; a board of level %d stands in\n",
				m_nCurLevel, boardLevel);

	// Choose, avoiding the boards shown last.
	const std::vector<int> candidates = Candidates(boardLevel + 1);
	// Takes the first candidate in file order that is not among the last five boards. If all are
	// recent, one is drawn at random; the list cannot be empty, since BoardLevel checked it.
	int chosen = -1;
	for (int i : candidates)
	{
		bool recent = false;
		for (DominoSlotTable& t : m_recentTables)
			recent = recent || t.EqualTo(const_cast<DominoSlotTable&>(m_levels.m_tables[i]));
		if (!recent)
		{
			chosen = i;
			break;
		}
	}
	if (chosen < 0)
		chosen = candidates[Math::Rand(0, (int)candidates.size() - 1)];
	m_table = m_levels.m_tables[chosen];
	if (m_recentTables.size() >= 5)
		m_recentTables.erase(m_recentTables.begin());
	// Remember the board before it is flipped and recoloured, because the comparison above is made
	// against the tables as loaded.
	m_recentTables.push_back(m_table);

	if (Math::Rand(0, 1) == 0)
		m_table.FlipY();

	int C[5];
	// The quotas follow the level asked for, even when the board was borrowed from another level.
	const int U = GetColourQuotas(L, C);

	int E[5];
	Math::InitRandomTable(0, 4);
	for (int i = 0; i < U; ++i)
		E[i] = Math::GetRandFromTable(0);

	// Dominoes above the first row, which is painted white separately below. The pointers lead
	// into m_table, so it must not be replaced while they are in use.
	std::vector<DominoSlot*> upper;
	for (int r = DominoSlotTable::ROWS - 1; r >= 1; --r)
		for (int c = 0; c < DominoSlotTable::COLS; ++c)
		{
			DominoSlot& s = m_table.slots[r][c];
			if (s.color != DominoSlot::NONE && s.part == DominoSlot::LEFT)
				upper.push_back(&s);
		}
	const int n = (int)upper.size();
	std::vector<int> P;
	if (n > 0)
	{
		Math::InitRandomTable(0, n - 1);
		for (int i = 0; i < n; ++i)
			P.push_back(Math::GetRandFromTable(0));
	}
	// Cuts the shuffled order P into one run per colour, with the last run reaching to n so that
	// rounding leaves no domino out. With n = 14 and quotas 70/20/10, the runs are 10, 3 and 1
	// long.
	int s = 0;
	for (int i = 0; i < U; ++i)
	{
		int e = n;
		if (i < U - 1)
		{
			const int k = (int)((float)n * (float)C[i] / 100.0f + 0.5f);
			e = std::min(n, std::max(0, s + k));
		}
		for (int j = s; j < e; ++j)
			m_table.SetDomino(upper[P[j]]->row, upper[P[j]]->col, (DominoSlot::DominoSlotColor)E[i], true);
		s = e;
	}
	for (int c = 0; c < DominoSlotTable::COLS - 1; ++c)
		if (m_table.slots[0][c].color != DominoSlot::NONE && m_table.slots[0][c].part == DominoSlot::LEFT)
			m_table.SetDomino(0, c, DominoSlot::WHITE, true);

	// The answer: the lowest first-row domino that topples every target.
	m_correctIdx = -1;
	// Searched after the flip, so the column refers to the board on screen. The reset also follows
	// the successful push, leaving the dominoes standing for the player.
	for (int c = 0; c < DominoSlotTable::COLS && m_correctIdx < 0; ++c)
	{
		DominoSlot& d = m_table.slots[0][c];
		if (d.color == DominoSlot::NONE || d.part != DominoSlot::LEFT)
			continue;
		m_table.PushOneDomino(d);
		if (m_table.AllTargetsFallen())
			m_correctIdx = c;
		m_table.ResetAllFellDominos();
	}
	NM_ASSERT(m_correctIdx != -1);

	switch (m_table.GetRowNum())
	{
	case 5:
		m_tableView.posY = 350;
		break;
	case 6:
		m_tableView.posY = 375;
		break;
	case 7:
		m_tableView.posY = 390;
		break;
	case 8:
		m_tableView.posY = 410;
		break;
	default:
		// Boards of other heights come only from a level standing in for another.
		m_tableView.posY = std::min(410, 350 + 15 * std::max(0, m_table.GetRowNum() - 5));
		break;
	}
	// Setup reads posY to place nodes and arrows, so the height has to be chosen first.
	m_tableView.Setup(m_table);
	m_fZoomScale = 0.0f;
	m_nZoomElementId = 0;
}

// ------------------------------------------------------------------ states

void MiniGamePushOver::Draw3D()
{
	GFX_Start3DRender(true, m_pSceneMgr);
	DrawDominoTableBG();
	m_tableView.Render();
	MiniGameKit::RenderTitleNodes(*this);
	GFX_End3DRender();
}

// Leaves the dominoes out, since the view may still hold the previous puzzle's board.
void MiniGamePushOver::RenderOnCreatePuzzle()
{
	GFX_Start3DRender(true, m_pSceneMgr);
	DrawDominoTableBG();
	MiniGameKit::RenderTitleNodes(*this);
	GFX_End3DRender();
}

int MiniGamePushOver::UpdateOnCreatePuzzle()
{
	if (m_bPlayable)
		GeneratePuzzle();
	return 1;
}

void MiniGamePushOver::RenderOnShowPuzzle()
{
	if (m_bPlayable)
		Draw3D();
}

int MiniGamePushOver::UpdateOnShowPuzzle()
{
	if (!m_bPlayable)
		return 1;
	// Fades the dominoes in over 200 ms; at 100 ms they are half opaque.
	const float a = std::min(1.0f, std::max(0.0f, (float)GameHelper::m_stateLapse / 200.0f));
	for (scene::ISceneNode* node : m_tableView.m_nodes)
		MiniGameKit::SetAlpha(node, a);
	if (m_pPuzzleTitleNode)
		m_pPuzzleTitleNode->updateAbsolutePosition();
	return GameHelper::m_stateLapse > 200 ? 1 : 0;
}

void MiniGamePushOver::RenderOnAnswer()
{
	if (!m_bPlayable)
		return;
	Draw3D();
	m_tableView.PaintDominoTableArrow();
}

// Animates one row of an already toppled m_table at a time. The caller keeps fellRow between
// frames and starts it at 0. Returns true at the first row with no fallen domino or past the top
// row, and restarts the timer for the phase that follows.
bool MiniGamePushOver::UpdateFall(int& fellRow)
{
	std::vector<const DominoSlot*> fallen;
	if (fellRow <= DominoSlotTable::ROWS - 1)
		for (int c = 0; c < DominoSlotTable::COLS; ++c)
			if (m_table.IsFallen(fellRow, c))
				fallen.push_back(&m_table.slots[fellRow][c]);
	if (fallen.empty())
	{
		GameHelper::ResetTimer();
		return true;
	}
	const float t = (float)GameHelper::m_stateLapse / 1000.0f;
	// The tilt grows with the square of time: 7.2 degrees at 50 ms and 28.8 at 100 ms, capped at
	// 45. The row keeps the angle of the first frame at or after 100 ms, when the next row takes
	// over.
	const float angle = std::min(std::max(16.0f * core::PI * t * t, 0.0f), core::PI / 4.0f);
	core::quaternion q(angle, 0.0f, 0.0f);
	q.normalize();
	for (const DominoSlot* d : fallen)
		for (size_t i = 0; i < m_tableView.m_slots.size(); ++i)
			if (m_tableView.m_slots[i].row == d->row && m_tableView.m_slots[i].col == d->col && m_tableView.m_nodes[i])
				m_tableView.m_nodes[i]->setRotation(q);
	if (GameHelper::m_stateLapse >= 100)
	{
		if (fellRow == 0)
			MiniGameServices::Play(k_SndPush, 1);
		++fellRow;
		GameHelper::ResetTimer();
	}
	return false;
}

// Plays the arrows of the fallen targets and returns true after 500 ms, or at once if no target
// fell. The timer must start from 0 when this phase begins.
bool MiniGamePushOver::UpdateFallenTargets()
{
	std::vector<int> fellDominosIdx;
	bool anyTarget = false;
	for (int r = DominoSlotTable::ROWS - 1; r >= 0; --r)
		for (int c = 0; c < DominoSlotTable::COLS; ++c)
		{
			const DominoSlot& s = m_table.slots[r][c];
			if (!m_table.IsFallen(r, c) || !s.target)
				continue;
			anyTarget = true;
			for (size_t i = 0; i < m_tableView.m_slots.size(); ++i)
				if (m_tableView.m_slots[i].row == r && m_tableView.m_slots[i].col == c)
					fellDominosIdx.push_back((int)i);
		}
	if (!anyTarget)
		return true;
	NM_ASSERT(fellDominosIdx.size());
	const unsigned clock = GameHelper::m_stateLapse;
	for (int idx : fellDominosIdx)
	{
		const int id = m_tableView.m_arrowIdx[idx];
		NM_ASSERT(id >= 0 && id < 4);
		if (clock <= 300)
		{
			// The arrow grows from 1 to 2.1 times its size in 300 ms, passing 1.55 at 150 ms, and
			// then holds until it is hidden. Setup restores the scale for the next board.
			const float s = std::min(2.1f, std::max(1.0f, 1.0f + (float)clock * 1.1f / 300.0f));
			m_tableView.m_arrows[id].GetRenderFX().SetScale(s, s);
		}
		if (clock >= 500)
			m_tableView.m_arrows[id].SetVisible(false);
	}
	return clock >= 500;
}

// Phase 0 waits for a click on a first-row domino, phase 1 plays the fall and phase 2 the arrows.
// A click elsewhere changes nothing.
int MiniGamePushOver::UpdateOnAnswer()
{
	if (!m_bPlayable)
		return 1;
#ifdef CORTEX_DEVELOPER_BUILD
	// A developer shortcut: the right-arrow key records a right answer.
	if (Keyboard* kb = MiniGameKit::GetKeyboard())
		if (kb->WasKeyPressed(0x27))
		{
			SetAnswerResult(true, CalcAnswerSpeed());
			return 1;
		}
#endif
	switch (m_answerPhase)
	{
	case 0:
	{
		Mouse* mouse = MiniGameKit::GetMouse();
		if (!mouse || !mouse->WasButtonReleased(0))
			return 0;
		const core::position2d<int> p(mouse->GetCursorX(), mouse->GetCursorY());
		for (int c = 0; c < DominoSlotTable::COLS; ++c)
		{
			DominoSlot& d = m_table.slots[0][c];
			if (d.color == DominoSlot::NONE || d.part != DominoSlot::LEFT || !TouchRect(c).isPointInside(p))
				continue;
			// The whole chain falls in m_table here, so the result is known and recorded before
			// the animation starts.
			m_table.PushOneDomino(d);
			// Every first-row domino whose fall topples all targets answers the puzzle.
			SetAnswerResult(m_table.AllTargetsFallen(), CalcAnswerSpeed());
			m_answerFellRow = 0;
			GameHelper::ResetTimer();
			m_answerPhase = 1;
			break;
		}
		return 0;
	}
	case 1:
		if (UpdateFall(m_answerFellRow))
			m_answerPhase = 2;
		return 0;
	case 2:
		return UpdateFallenTargets() ? 1 : 0;
	default:
		return 0;
	}
}

// Plays the correct push by itself: a pause, the cursor's move, its click, the fall and the
// arrows. It needs the m_correctIdx that GeneratePuzzle found. If there is no board, a right
// answer is recorded so that the tutorial can go on.
int MiniGamePushOver::UpdateOnTutoAnswer()
{
	if (!m_bPlayable)
	{
		SetAnswerResult(true, ANSWER_SPEED_NORMAL);
		return 1;
	}
	switch (m_answerPhase)
	{
	case 0:
		if (GameHelper::m_stateLapse > 500)
			m_answerPhase = 1;
		return 0;
	case 1:
	{
		const core::rect<int> r = TouchRect(m_correctIdx);
		m_pTutoCursor->DoMoveTo((r.UpperLeftCorner.X + r.LowerRightCorner.X) / 2,
				(r.UpperLeftCorner.Y + r.LowerRightCorner.Y) / 2, 0.8f, false);
		SetAnswerResult(true, ANSWER_SPEED_NORMAL);
		// The table falls while the cursor is still moving, but the picture does not change until
		// phase 4, because only UpdateFall turns the nodes.
		m_table.PushOneDomino(m_table.slots[0][m_correctIdx]);
		m_tutoFellRow = 0;
		GameHelper::ResetTimer();
		m_answerPhase = 2;
		return 0;
	}
	case 2:
		if (m_pTutoCursor->IsActionFinished())
		{
			m_pTutoCursor->DoClick(false);
			m_answerPhase = 3;
		}
		return 0;
	case 3:
		if (m_pTutoCursor->IsActionFinished())
			m_answerPhase = 4;
		return 0;
	case 4:
		if (UpdateFall(m_tutoFellRow))
			m_answerPhase = 5;
		return 0;
	case 5:
		// UpdateFallenTargets comes first in the condition, so the arrows are still updated on the
		// frame that reaches the time limit.
		if (UpdateFallenTargets() || GameHelper::m_stateLapse >= 500)
		{
			m_pTutoCursor->DoMoveTo(m_nTutoCursorStartX, m_nTutoCursorStartY, 0.8f, false);
			return 1;
		}
		return 0;
	default:
		return 0;
	}
}

int MiniGamePushOver::UpdateOnCheckAnswer()
{
	if (!m_bPlayable)
		return 1;
	m_tableView.UpdateDominoTableArrow();
	return GameHelper::m_stateLapse > 800 ? 1 : 0;
}
