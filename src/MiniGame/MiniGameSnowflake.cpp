/*
 * Deals a random arrangement of flakes into columns, drops them row by row and judges touches
 * until the wanted ones are all caught or a mistake ends the play. GeneratePuzzle fixes the target
 * shape, the grid and the flakes' plane in the scene; SetMiniGameState then arms the first row,
 * and UpadeSnowflake spawns, moves and tests the flakes in each answer frame. Falling flakes
 * borrow scene nodes from a fixed pool, so m_flakes and m_meshPoolCount must change together. The
 * tutorial runs the same update with a cursor in place of the mouse, and DrawPuzzle renders the
 * nodes itself for each state.
 */
#include "MiniGame/MiniGameSnowflake.h"

#include "3D/NMStageManager.h"
#include "3D/ParticleFXManager.h"
#include "Common/Assert.h"
#include "Common/GameHelper.h"
#include "Common/Graphics.h"
#include "Common/Mouse.h"
#include "Lang.h"
#include "MiniGame/MiniGameKit.h"
#include "MiniGame/MiniGameServices.h"
#include "MiniGame/TutoCursor.h"
#include "Platform/Shell.h"
#include "Root.h"
#include "Utility/Log.h"
#include "Utility/UniqueTimer.h"

#include <cmath>
#include <cstdio>

const float MiniGameSnowflake::k_Depth = 330.0f;
const char* const MiniGameSnowflake::k_MESH_NAME[KINDS] = {"data/minigames/snowflake/snowflake_01.x",
	"data/minigames/snowflake/snowflake_02.x", "data/minigames/snowflake/snowflake_03.x",
	"data/minigames/snowflake/snowflake_04.x", "data/minigames/snowflake/snowflake_05.x",
	"data/minigames/snowflake/snowflake_06.x", "data/minigames/snowflake/snowflake_07.x",
	"data/minigames/snowflake/snowflake_08.x"};
const char* const MiniGameSnowflake::k_SIGN_TEXTURE_NAME[KINDS] = {"data/minigames/snowflake/a_01.png",
	"data/minigames/snowflake/a_02.png", "data/minigames/snowflake/a_03.png", "data/minigames/snowflake/a_04.png",
	"data/minigames/snowflake/a_05.png", "data/minigames/snowflake/a_06.png", "data/minigames/snowflake/a_07.png",
	"data/minigames/snowflake/a_08.png"};
// First level, then flakes to catch: level 30 falls in the row {26, 4}, so four. The numbers stay
// below the flake totals of k_COLUMNS_ARRAY, which the draw in GeneratePuzzle needs.
const int MiniGameSnowflake::k_CATCH_NUMBER[7][2] = {{1, 1}, {6, 2}, {14, 3}, {26, 4}, {41, 5}, {59, 6}, {79, 7}};
const int MiniGameSnowflake::k_COLUMNS[4][2] = {{1, 2}, {9, 3}, {38, 4}, {67, 5}};
// First level, then flakes per column, padded with 0. The number of filled entries must agree with
// k_COLUMNS at each level: level 45 takes {43, 2, 2, 3, 3, 0}, four columns and ten flakes. An
// entry may not exceed MAX_ROWS, nor a row's sum MAX_FLAKES.
const int MiniGameSnowflake::k_COLUMNS_ARRAY[15][6] = {{1, 1, 2, 0, 0, 0}, {5, 2, 2, 0, 0, 0}, {9, 1, 2, 2, 0, 0},
	{14, 2, 2, 2, 0, 0}, {21, 2, 2, 3, 0, 0}, {29, 2, 3, 3, 0, 0}, {38, 2, 2, 2, 3, 0}, {43, 2, 2, 3, 3, 0},
	{50, 2, 3, 3, 3, 0}, {58, 3, 3, 3, 3, 0}, {67, 2, 2, 3, 3, 3}, {72, 2, 3, 3, 3, 3}, {78, 3, 3, 3, 3, 3},
	{85, 3, 3, 3, 3, 4}, {93, 3, 3, 3, 4, 4}};
const float MiniGameSnowflake::k_NODE_SCALE[4] = {1.8f, 1.6f, 1.4f, 1.2f};

namespace
{
	const int k_TextName = 92;
	const int k_TextTitle = 232;
	const int k_TextTutorial = 310;
	const char* const k_WaveSprite = "data/2d/effect_wave.bsprite";
	const char* const k_WaveImage = "data/2d/effect_wave.png";
	const std::wstring k_TablePad = L"      ";
	const std::wstring k_JapanesePad = L"              ";
	const float k_Pi = 3.14159265f;
}

// Walks the whole table and keeps the last row that starts at or below the level, so rows must be
// in rising order. Level 13 in k_COLUMNS passes {1, 2} and {9, 3} and gives the latter. A level
// below the first row gets the first row.
template <size_t N, size_t M>
const int* MiniGameSnowflake::LevelRow(const int (&table)[N][M], int level)
{
	const int* row = table[0];
	for (size_t i = 0; i < N; ++i)
		if (table[i][0] <= level)
			row = table[i];
	return row;
}

MiniGameSnowflake::MiniGameSnowflake()
	: MiniGame("Snowflake"), m_catchNumber(1), m_columns(2), m_total(0), m_rowsCount(0), m_fallSpeed(0.15f),
	  m_spawnInterval(1125), m_catchRadius2(0), m_wrongRadius2(0), m_caught(0), m_nextRow(0), m_lastSpawn(0),
	  m_spawnNow(false), m_drawFlakes(true), m_effectNode(-1), m_effectStep(0), m_touchX(0), m_touchY(0),
	  m_tutoPhase(0), m_tutoNode(-1), m_pParticles(nullptr), m_titleScale(1.0f), m_promptOffsetX(0),
	  m_startScreenY(35), m_bPlaneOk(false), m_bMeshesOk(false)
{
	for (int& c : m_counts)
		c = 0;
	for (int& k : m_kinds)
		k = -1;
	for (auto& col : m_grid)
		for (int& k : col)
			k = -1;
	// -1 marks a pool node as free, 1 as lent to a falling flake.
	for (signed char& p : m_meshPoolCount)
		p = -1;
	for (irr::scene::ISceneNode*& n : m_nodes)
		n = nullptr;
	m_nTutoTextId = k_TextTutorial;
	m_nTutoCursorStartX = 450;
	m_nTutoCursorStartY = 420;
	m_sfx[0] = SOUND;
	m_nSfxCount = 1;
}

MiniGameSnowflake::~MiniGameSnowflake()
{
	ClearList();
	delete m_pParticles;
	if (m_bMeshesOk)
		MiniGameKit::RemoveNodes(m_pSceneMgr, 0, NODES - 1);
}

// The blank run put into the title's gap, where the 3-D shape stands. ComputePromptOffset measures
// this same string, so text and shape stay aligned whichever pad is chosen.
const std::wstring& MiniGameSnowflake::Pad() const
{
	return m_pTitleFont && m_pTitleFont->GetMode() == Font::MODE_JAPANESE ? k_JapanesePad : k_TablePad;
}

std::wstring MiniGameSnowflake::Title() const
{
	return FillTextGap(GameText(k_TextTitle), Pad(), nullptr);
}

bool MiniGameSnowflake::Load()
{
	const int x = m_viewportX, y = m_viewportY, w = m_viewportW, h = m_viewportH;
	const int cx = x + w / 2, cy = y + h / 2;
	// With an 854 x 480 viewport at 0, 0 the centre is 427, 240 and this gives 0, 50 to 854, 480:
	// the top 50 pixels stay free of flakes.
	m_clip = irr::core::rect<int>(cx + k_CLIP_LEFT, cy + k_CLIP_UP, cx + k_CLIP_RIGHT, cy + k_CLIP_DOWN);
	const irr::core::position2d<int> a = ScreenWiiToIphone(m_clip.UpperLeftCorner);
	const irr::core::position2d<int> b = ScreenWiiToIphone(m_clip.LowerRightCorner);
	m_scissor = irr::core::rect<int>(a.X, a.Y, b.X, b.Y);
	// Touches count only 70 pixels or more from the left and right edges of the clip area.
	m_touchRect = irr::core::rect<int>(m_clip.UpperLeftCorner.X + 70, m_clip.UpperLeftCorner.Y,
			m_clip.LowerRightCorner.X - 70, m_clip.LowerRightCorner.Y);
	MiniGame::Load();

	// A set of nodes built in full is kept, so a later Load does not add it to the scene again.
	if (!m_bMeshesOk && MiniGameKit::Stage())
	{
		irr::video::IVideoDriver* driver = Root::msSingleton ? Root::msSingleton->m_pDriver : nullptr;
		m_bMeshesOk = true;
		for (int id = 0; id < NODES; ++id)
		{
			// Ids 0 to 63 are the falling pool, 64 to 71 the catch effects and 72 to 79 the title
			// shapes, each block running through the eight kinds: id 13 has kind 5, id 74 kind 2.
			// Elsewhere nodeId % KINDS is used to get the kind back, which holds because the
			// blocks start at multiples of 8.
			const int kind = id < POOL ? id % KINDS : (id - EFFECT_FIRST) % KINDS;
			irr::scene::ISceneNode* node = MiniGameKit::AddMeshNode(k_MESH_NAME[kind], id, false);
			m_nodes[id] = node;
			// One failed mesh does not stop the others. Its entry stays null, which PlaceNode and
			// DrawPuzzle check for.
			if (!node)
			{
				m_bMeshesOk = false;
				continue;
			}
			if (driver)
				node->setMaterialTexture(0, driver->getTexture(k_SIGN_TEXTURE_NAME[kind]));
			MiniGameKit::NoDepth(node);
			// 1.2 is also the size from which UpdateCorrectEffect starts to shrink these nodes.
			if (id >= EFFECT_FIRST && id < PROMPT_FIRST)
				node->setScale(irr::core::vector3df(1.2f, 1.2f, 1.2f));
			node->setVisible(false);
		}
		if (!m_bMeshesOk)
			Logging::Warn(LogCat::MiniGame, "Snowflake: cannot load its flake meshes; the flakes are not drawn\n");
	}
	if (MiniGameKit::LoadSprite(m_wave, k_WaveSprite, k_WaveImage))
	{
		m_wave.SetAnimation(0, 100);
		m_wave.SetTickLength(16.666666f);
	}
	if (!m_pParticles)
		m_pParticles = MiniGameKit::NewParticles();

	const std::wstring title = Title();
	// The title stands 45 % down the viewport, row 216 of 480. SetNodePostion and GeneratePuzzle
	// repeat the factor, so change them together or the 3-D shape leaves the line of text.
	const int titleY = (int)((float)y + 0.45f * (float)h);
	m_titleScale = GetTitleBGScale(m_pTitleFont, title.c_str(), -1, false, -7);
	m_fTitleStretch = m_titleScale;
	SetPuzzleTitleBG(cx, titleY, m_titleScale, 255);
	SetMiniGameName(GameText(k_TextName), (int)((float)x + 0.03f * (float)w), (int)((float)y + 0.15f * (float)h));
	ComputeCameraZ();
	ComputePromptOffset();
	MiniGameKit::PuzzleTitle(*this, title.c_str(), cx - SCREEN_WIDTH / 2,
			SCREEN_HEIGHT / 2 - (int)((float)y + 0.45f * (float)h), true);
	for (irr::scene::ISceneNode* node : m_nodes)
		if (node)
			node->setVisible(false);
	return true;
}

// Finds the screen x of the middle of the title's gap: from the centre back by half the title,
// then forward by the text before the gap and half the pad. With centre 427, title 400, prefix
// 150, pad 60 and an adjustment of -5 the result is 427 - 200 + 150 + 30 - 5 = 402.
void MiniGameSnowflake::ComputePromptOffset()
{
	const double cx = (double)m_viewportX + (double)(m_viewportW / 2);
	Font* font = m_pTitleFont;
	if (!font)
	{
		m_promptOffsetX = (int)cx;
		return;
	}
	const bool table = font->GetMode() == Font::MODE_TABLE;
	// Scale and letter gap must be set before the measuring below, as the line lengths depend on
	// them.
	font->SetScale(table ? 0.7f : 1.5f);
	font->SetHorGap(table ? -7 : 0);
	std::wstring prefix;
	const std::wstring text = GameText(k_TextTitle);
	const std::wstring title = FillTextGap(text, Pad(), &prefix);
	// Without the %ls mark the text has no gap, so nothing may be counted as standing before it.
	if (text.find(L"%ls") == std::wstring::npos)
		prefix.clear();
	double adj = 0.0;
	if (!table)
		adj = 10.0;
	else if (LangMgr::IsEnglish() || LangMgr::IsFranch() || LangMgr::IsSpanish() || LangMgr::IsGerman())
		adj = -5.0;
	m_promptOffsetX = (int)(cx - 0.5 * font->GetOneLineLength(title.c_str(), -1)
			+ font->GetOneLineLength(prefix.c_str(), -1) + font->GetOneLineLength(Pad().c_str(), -1) / 2.0 + adj);
}

// Until the plane is known, the centred point itself is used at the fixed depth. Afterwards the
// point is a sum of steps on the plane; y is subtracted because m_planeY points down the screen
// while y counts up.
irr::core::vector3df MiniGameSnowflake::ScenePoint(float x, float y) const
{
	if (!m_bPlaneOk)
		return irr::core::vector3df(x, y, k_Depth);
	return m_planeOrigin + m_planeX * x - m_planeY * y;
}

// ---------------------------------------------------------------- puzzle

void MiniGameSnowflake::GeneratePuzzle()
{
	const int level = m_nCurLevel;
	m_catchNumber = LevelRow(k_CATCH_NUMBER, level)[1];
	m_columns = LevelRow(k_COLUMNS, level)[1];
	// Skips the first-level entry, so counts[0] is the height of a column.
	const int* counts = LevelRow(k_COLUMNS_ARRAY, level) + 1;

	int poolValues[MAX_FLAKES], outValues[MAX_FLAKES];
	int* pool = poolValues;
	int* out = outValues;
	for (int i = 0; i < MAX_COLUMNS; ++i)
		poolValues[i] = i;
	// Deals the column heights in random order: 2, 3, 3 at level 30 may come out as 3, 2, 3.
	GameHelper::RandNoOverlap(pool, out, m_columns, m_columns);
	m_total = 0;
	m_rowsCount = 0;
	for (int m = 0; m < MAX_COLUMNS; ++m)
	{
		// Only the first m_columns entries of outValues have been drawn; the test keeps the rest
		// from being read.
		m_counts[m] = m < m_columns ? counts[outValues[m]] : 0;
		m_total += m_counts[m];
		m_rowsCount = std::max(m_rowsCount, m_counts[m]);
		for (int& k : m_grid[m])
			k = -1;
	}
	for (int& k : m_kinds)
		k = -1;

	m_fallSpeed = (float)(level * 0 / 100 + 2) * 0.075f;
	// Integer arithmetic, so the interval shrinks in steps: level 1 gives 15 * 75 = 1125 ms, level
	// 50 gives (15 - 2) * 75 = 975 ms.
	m_spawnInterval = (15 - 5 * level / 100) * 75;
	const int target = Rand(0, KINDS - 1);
	m_nRightAnswer = target;

	for (int i = 0; i < MAX_FLAKES; ++i)
		poolValues[i] = i;
	// Picks which of the m_total flakes carry the target shape; the others are still -1 and get
	// their kinds below.
	GameHelper::RandNoOverlap(pool, out, m_total, m_catchNumber);
	for (int i = 0; i < m_catchNumber; ++i)
		m_kinds[outValues[i]] = target;

	// Every value whose eighth is not the target first: a kind other than the target
	// shows at most eight times.
	int others[POOL], drawn[POOL];
	for (int i = 0; i < POOL; ++i)
		others[i] = i;
	// Replaces the target's eight values with the top eight and then draws from the first 56 only.
	// For target 2 the places 16 to 23 receive 56 to 63, so no drawn value divided by 8 gives 2.
	// For target 7 the values stay put, but lie beyond the 56.
	for (int i = 0; i < KINDS; ++i)
		others[KINDS * target + i] = POOL - KINDS + i;
	const int rest = m_total - m_catchNumber;
	if (rest > 0)
	{
		int* op = others;
		int* dp = drawn;
		GameHelper::RandNoOverlap(op, dp, POOL - KINDS, rest);
		int next = 0;
		// Fills the gaps in order. The supply runs out exactly at m_total, so the entries after it
		// stay -1.
		for (int& k : m_kinds)
			if (k == -1 && next < rest)
				k = drawn[next++] / KINDS;
	}
	int flake = 0;
	for (int m = 0; m < m_columns; ++m)
		for (int r = 0; r < m_counts[m]; ++r)
			m_grid[m][r] = m_kinds[flake++];

	m_caught = 0;
	m_nextRow = 0;
	ClearList();
	for (signed char& p : m_meshPoolCount)
		p = -1;
	m_effectNode = -1;
	m_effectStep = 0;
	m_touchX = m_touchY = 0;
	m_lastSpawn = 0;

	// The flakes' plane at their depth, through the camera as it is now.
	m_bPlaneOk = false;
	// Samples the screen centre, a point 300 pixels right and the bottom edge, and divides by the
	// distances to get the scene step for one pixel. ScenePoint relies on the camera staying as it
	// is from here on.
	if (MiniGameKit::Stage() && MiniGameKit::Stage()->GetMiniGameSceneMgr())
	{
		m_planeOrigin = MiniGameKit::ScreenToWorld(SCREEN_WIDTH / 2, SCREEN_HEIGHT / 2, k_Depth);
		m_planeX = (MiniGameKit::ScreenToWorld(SCREEN_WIDTH / 2 + 300, SCREEN_HEIGHT / 2, k_Depth) - m_planeOrigin) / 300.0f;
		m_planeY = (MiniGameKit::ScreenToWorld(SCREEN_WIDTH / 2, SCREEN_HEIGHT, k_Depth) - m_planeOrigin) / 240.0f;
		m_bPlaneOk = true;
	}

	// Two columns use 1.8 and five use 1.2, so flakes shrink as the columns move closer.
	const float scale = k_NODE_SCALE[std::min(std::max(m_columns - 2, 0), 3)];
	for (int id = 0; id < POOL; ++id)
		if (m_nodes[id])
			m_nodes[id]->setScale(irr::core::vector3df(scale, scale, scale));
	// Squared pixel distances, which spares a root in the touch test. At scale 1.2 they are 1200
	// and 480, about 35 and 22 pixels: a wanted flake is easier to hit than an unwanted one.
	m_catchRadius2 = (int)(1000.0f * scale);
	m_wrongRadius2 = (int)(400.0f * scale);

	ComputePromptOffset();
	SetNodePostion();
	const int x = m_viewportX, y = m_viewportY, w = m_viewportW, h = m_viewportH;
	MiniGameKit::PuzzleTitle(*this, Title().c_str(), x + w / 2 + 10 - SCREEN_WIDTH / 2,
			SCREEN_HEIGHT / 2 - (int)((float)y + 0.45f * (float)h), true);
}

// Turns the prompt's screen position into centred units and puts the target's title shape there.
// Shapes of earlier puzzles may keep their visible flag; DrawPuzzle picks the one to render by
// m_nRightAnswer.
void MiniGameSnowflake::SetNodePostion()
{
	if (m_nRightAnswer < 0 || m_nRightAnswer >= KINDS)
		return;
	irr::scene::ISceneNode* node = m_nodes[PROMPT_FIRST + m_nRightAnswer];
	if (!node)
		return;
	const float y = (float)(SCREEN_HEIGHT / 2) - (float)(int)((float)m_viewportY + 0.45f * (float)m_viewportH);
	node->setPosition(ScenePoint((float)(m_promptOffsetX - SCREEN_WIDTH / 2), y));
	node->setScale(irr::core::vector3df(1.5f, 1.5f, 1.5f));
	node->setVisible(true);
	node->updateAbsolutePosition();
}

void MiniGameSnowflake::ClearList()
{
	m_flakes.clear();
}

void MiniGameSnowflake::PlaceNode(irr::scene::ISceneNode* node, const FallingFlake& f)
{
	if (!node)
		return;
	node->setPosition(ScenePoint(f.x, f.y));
	node->setVisible(true);
	// DrawPuzzle calls render() on the nodes directly, outside a full scene pass, so the absolute
	// transform has to be refreshed here or the node would be drawn at its old place.
	node->updateAbsolutePosition();
}

// The first result stands. If a wanted flake drops out at the bottom and the last catch comes in
// the same frame, the answer stays wrong.
void MiniGameSnowflake::Judge(bool right)
{
	if (m_nAnswerResult == ANSWER_NONE)
		SetAnswerResult(right, CalcAnswerSpeed());
}

// One frame of the play: spawn a row if it is due, move the flakes, drop those below the area,
// then test touches against the new positions.
void MiniGameSnowflake::UpadeSnowflake()
{
	const int x = m_viewportX, w = m_viewportW, h = m_viewportH, y = m_viewportY;
	const int cx = x + w / 2;
	// 15 pixels above the clip area, so flakes enter from behind its upper edge: 0 + 240 - 190 -
	// 15 = 35.
	m_startScreenY = y + h / 2 + k_CLIP_UP - 15;
	// Column spacing; the columns together take about two thirds of the width. With 854 pixels and
	// three columns it is 189, which puts them at -189, 0 and 189 around the centre.
	const int d = (2 * w) / (3 * m_columns);
	const int now = (int)GameHelper::m_stateLapse;

	// m_spawnNow brings the first row at once; later rows wait for the interval.
	if (m_nextRow < m_rowsCount && (m_spawnNow || now - m_lastSpawn > m_spawnInterval))
	{
		m_spawnNow = false;
		for (int m = 0; m < m_columns; ++m)
		{
			const int k = m_grid[m][m_nextRow];
			if (k == -1)
				continue;
			FallingFlake f;
			f.spawnTime = now;
			m_lastSpawn = now;
			f.startX = (float)((m * d + cx) - d * (m_columns - 1) / 2 - SCREEN_WIDTH / 2);
			// Lifts each flake by a random height so that a row does not fall in line. At 0.15 per
			// ms and 1125 ms this is at most 83.5, just under half the 168.75 a row falls in one
			// interval, so the next row starts above the last one.
			f.startY = (float)(SCREEN_HEIGHT / 2 - m_startScreenY)
				+ (float)Rand(0, 99) * m_fallSpeed * (float)m_spawnInterval * 0.005f;
			f.z = k_Depth;
			f.x = f.startX;
			f.y = f.startY;
			f.curZ = f.z;
			f.phase = Rand(0, 4000);
			f.nodeId = -1;
			// Nodes of one kind lie eight apart: kind 3 looks at 3, 11, 19 and so on up to 59 and
			// takes the first free one. Eight are enough, since GeneratePuzzle deals no kind more
			// than eight times.
			for (int id = k; id < POOL; id += KINDS)
				if (m_meshPoolCount[id] == -1)
				{
					m_meshPoolCount[id] = 1;
					f.nodeId = id;
					break;
				}
			NM_ASSERT(f.nodeId != -1);
			m_flakes.push_back(f);
		}
		++m_nextRow;
	}
	m_spawnNow = false;

	const float step = (float)UniqueTimer::GetGameClock().GetIntervalTime() * m_fallSpeed;
	// 15 units below the clip area, so a flake is out of sight before it goes: -255 for a full 480
	// pixel screen.
	const float bottom = (float)((SCREEN_HEIGHT / 2 - k_CLIP_DOWN - 15 - y) - h / 2);
	for (auto it = m_flakes.begin(); it != m_flakes.end();)
	{
		FallingFlake& f = *it;
		// startY carries the fall while startX stays fixed, so the sway below swings around the
		// column's own line and does not drift. It reaches a fifth of the column spacing to each
		// side and takes 8000 ms for a full swing.
		f.startY -= step;
		f.y = f.startY;
		f.x = f.startX + std::cos((float)(now - f.spawnTime + f.phase) * k_Pi / 4000.0f) * (float)d / 5.0f;
		PlaceNode(m_nodes[f.nodeId], f);
		// Losing a flake of the wanted shape ends the play as wrong, with the burst raised 75
		// units to be seen. Other flakes just leave. Both give their node back before the erase.
		if (f.y < bottom)
		{
			if (f.nodeId % KINDS == m_nRightAnswer)
			{
				f.y += 75.0f;
				GeneratePartical(ScenePoint(f.x, f.y));
				Judge(false);
			}
			m_meshPoolCount[f.nodeId] = -1;
			if (f.nodeId == m_tutoNode)
				m_tutoNode = -1;
			it = m_flakes.erase(it);
			continue;
		}
		++it;
	}

	if (m_curState == MGS_TutoAnswer)
		CheckCollideFlakeOnTuto();
	else
		CheckCollideFlake();
}

// Only one catch effect runs at a time; a new catch takes over from one still shrinking. The erase
// must come last because f refers into the list, and the caller's iterator is invalid afterwards.
void MiniGameSnowflake::Catch(std::list<FallingFlake>::iterator it)
{
	const FallingFlake& f = *it;
	const int kind = f.nodeId % KINDS;
	m_effectNode = EFFECT_FIRST + kind;
	m_effectStep = 0;
	PlaceNode(m_nodes[m_effectNode], f);
	m_meshPoolCount[f.nodeId] = -1;
	m_wave.SetAnimation(0, 1);
	m_wave.SetCurrentFrameID(0);
	m_wave.SetEnabled(true);
	m_wave.SetPosition(ScreenX(f), ScreenY(f), 0);
	m_wave.GetRenderFX().SetScale(1.5f, 1.5f);
	if (f.nodeId == m_tutoNode)
		m_tutoNode = -1;
	m_flakes.erase(it);
}

// Handles at most one flake per frame, the first in list order within the catch radius, and
// returns right after an erase. A held button counts as well, so a drag across flakes can catch
// them.
void MiniGameSnowflake::CheckCollideFlake()
{
	Mouse* mouse = MiniGameKit::GetMouse();
	if (!mouse)
		return;
	m_touchX = mouse->GetCursorX();
	m_touchY = mouse->GetCursorY();
	if (!m_touchRect.isPointInside(irr::core::position2d<int>(m_touchX, m_touchY)))
		return;
	if (!mouse->IsButtonDown(0) && !mouse->IsButtonDown(2))
		return;
	for (auto it = m_flakes.begin(); it != m_flakes.end(); ++it)
	{
		const int dx = ScreenX(*it) - m_touchX, dy = ScreenY(*it) - m_touchY;
		const int d2 = dx * dx + dy * dy;
		if ((float)d2 > (float)m_catchRadius2)
			continue;
		if (it->nodeId % KINDS == m_nRightAnswer)
		{
			MiniGameServices::Stop(SOUND);
			MiniGameServices::Play(SOUND, 1);
			Catch(it);
			if (++m_caught == m_catchNumber)
				Judge(true);
		}
		else if ((float)d2 < (float)m_wrongRadius2)
		{
			MiniGameServices::Stop(SOUND);
			MiniGameServices::Play(SOUND, 1);
			GeneratePartical(ScenePoint(it->x, it->y));
			m_meshPoolCount[it->nodeId] = -1;
			m_flakes.erase(it);
			Judge(false);
		}
		// A touch between the two radii of another shape does nothing, and the flakes
		// after it in the list wait for the next frame.
		return;
	}
}

// Plays the answer in three phases: 0 follows the oldest wanted flake, 1 catches it and clicks, 2
// waits for the click to end before the next flake is chosen.
void MiniGameSnowflake::CheckCollideFlakeOnTuto()
{
	if (m_tutoNode == -1)
		for (const FallingFlake& f : m_flakes)
			if (f.nodeId % KINDS == m_nRightAnswer)
			{
				m_tutoNode = f.nodeId;
				break;
			}
	if (m_tutoNode == -1)
		return;
	auto it = m_flakes.begin();
	while (it != m_flakes.end() && it->nodeId != m_tutoNode)
		++it;
	if (it == m_flakes.end())
	{
		m_tutoNode = -1;
		return;
	}
	TutoCursor& cursor = *m_pTutoCursor;
	if (m_tutoPhase == 0)
	{
		const int sx = ScreenX(*it), sy = ScreenY(*it);
		// Waits until the flake has come well below the upper edge of the area before the hand
		// moves to it.
		if (sy < 101)
			return;
		float px = 0, py = 0;
		cursor.GetCurPos(px, py);
		const float d2 = ((float)sy - py) * ((float)sy - py) + ((float)sx - px) * ((float)sx - px);
		// The distance covered in one frame at the 1.2 given to DoMoveTo: 19.2 pixels in 16 ms.
		// The hand has arrived when it is within that or within about 9 pixels, so a long frame
		// cannot keep it chasing the falling flake.
		const float reach = 1.2f * (float)gRealTimeInterval;
		if (d2 > 90.0f && d2 > reach * reach)
		{
			cursor.DoMoveTo(sx, sy, 1.2f, true);
			return;
		}
		m_tutoPhase = 1;
	}
	if (m_tutoPhase == 1)
	{
		Catch(it);
		cursor.DoClick(false);
		if (++m_caught == m_catchNumber)
		{
			m_tutoPhase = 0;
			cursor.DoMoveTo(m_nTutoCursorStartX, m_nTutoCursorStartY, 1.2f, false);
			if (m_nAnswerResult == ANSWER_NONE)
				SetAnswerResult(true, ANSWER_SPEED_NORMAL);
		}
		else
			m_tutoPhase = 2;
		return;
	}
	if (cursor.IsActionFinished())
		m_tutoPhase = 0;
}

void MiniGameSnowflake::UpdateCorrectEffect()
{
	if (m_effectNode == -1)
		return;
	// Shrinks from 1.2 to 0 by call count, not by time: step 5 gives 0.8. The sixteenth call
	// reaches 0, hides the node and frees the effect slot.
	const float s = (float)(15 - m_effectStep) / 15.0f * 1.2f;
	if (irr::scene::ISceneNode* node = m_nodes[m_effectNode])
		node->setScale(irr::core::vector3df(s, s, s));
	m_wave.SetEnabled(true);
	m_wave.Update((float)gRealTimeInterval);
	if (m_effectStep++ >= 15)
	{
		if (irr::scene::ISceneNode* node = m_nodes[m_effectNode])
			node->setVisible(false);
		m_effectStep = 0;
		m_effectNode = -1;
	}
}

void MiniGameSnowflake::GeneratePartical(const irr::core::vector3df& pos)
{
	irr::scene::ICameraSceneNode* camera = m_pSceneMgr ? m_pSceneMgr->getActiveCamera() : nullptr;
	const irr::core::vector3df eye = camera ? camera->getAbsolutePosition() : irr::core::vector3df();
	// An eighth of the way from the camera to the point is still on the same line of sight, so the
	// burst appears at the same screen place but nearer than the flakes.
	const irr::core::vector3df at = eye + (pos - eye) * 0.125f;
	MiniGameKit::Emit(m_pParticles, 321, at, 6.0f, 12, 6, 60, 30);
	MiniGameKit::Emit(m_pParticles, 322, at, 3.0f, 12, 6, 100, 50);
	MiniGameKit::Emit(m_pParticles, 323, at, 10.0f, 12, 6, 30, 10);
}

// ---------------------------------------------------------------- states

void MiniGameSnowflake::SetMiniGameState(MiniGameState s)
{
	MiniGame::SetMiniGameState(s);
	// Each state change hides the flakes; the answer states show them again at the end of their
	// first drawing, and the result state right away.
	m_drawFlakes = false;
	m_tutoPhase = 0;
	switch (s)
	{
	case MGS_CreatePuzzle:
	{
		int i = 0;
		// UpdateOnCheckAnswer has faded these pool nodes out. Their alpha is restored here while
		// m_flakes still names them, before GeneratePuzzle clears the list.
		for (const FallingFlake& f : m_flakes)
			MiniGameKit::SetAlpha(m_nodes[f.nodeId], 1.0f + 0.0015f * (float)i++);
		break;
	}
	case MGS_ShowPuzzle:
		SetNodePostion();
		break;
	case MGS_Answer:
		m_spawnNow = true;
		break;
	case MGS_TutoAnswer:
		m_tutoNode = -1;
		m_spawnNow = true;
		break;
	case MGS_CheckAnswer:
		ShowResultMark(true);
		m_drawFlakes = true;
		break;
	default:
		break;
	}
}

int MiniGameSnowflake::UpdateOnCreatePuzzle()
{
	GeneratePuzzle();
	return 1;
}

int MiniGameSnowflake::UpdateOnShowPuzzle()
{
	return GameHelper::m_stateLapse > 1000 ? 1 : 0;
}

int MiniGameSnowflake::UpdateOnAnswer()
{
	if (m_pParticles)
		m_pParticles->Update();
	UpdateCorrectEffect();
	UpadeSnowflake();
	return m_nAnswerResult != ANSWER_NONE ? 1 : 0;
}

int MiniGameSnowflake::UpdateOnCheckAnswer()
{
	if (m_pParticles)
		m_pParticles->Update();
	UpdateCorrectEffect();
	const float t = (float)GameHelper::m_stateLapse;
	int i = 0;
	// Twice the remaining share of 1500 ms: alpha stays at 1 or more up to 750 ms, is about 0.5 at
	// 1125 ms and reaches 0 at the end.
	for (const FallingFlake& f : m_flakes)
		MiniGameKit::SetAlpha(m_nodes[f.nodeId], 2.0f * (1500.0f - t) / 1500.0f + 0.0015f * (float)i++);
	return GameHelper::m_stateLapse > 1500 ? 1 : 0;
}

// ---------------------------------------------------------------- drawing

void MiniGameSnowflake::DrawPuzzle(bool particles)
{
	irr::video::IVideoDriver* driver = Root::msSingleton ? Root::msSingleton->m_pDriver : nullptr;
	GFX_Start3DRender(true, nullptr);
	if (m_drawFlakes)
	{
		// Flakes are cut at the clip area's edges, which hides them while they enter and leave.
		// The catch effect is drawn after the reset and is not cut.
		if (driver)
			driver->setScissor(m_scissor);
		for (const FallingFlake& f : m_flakes)
			if (m_nodes[f.nodeId])
				m_nodes[f.nodeId]->render();
		if (driver)
			driver->resetScissor();
		if (m_effectNode != -1 && m_nodes[m_effectNode])
			m_nodes[m_effectNode]->render();
	}
	if (m_curState == MGS_ShowPuzzle)
	{
		MiniGameKit::RenderTitleNodes(*this);
		if (m_nRightAnswer >= 0 && m_nRightAnswer < KINDS && m_nodes[PROMPT_FIRST + m_nRightAnswer])
			m_nodes[PROMPT_FIRST + m_nRightAnswer]->render();
	}
	if (particles && m_pParticles)
		m_pParticles->Render();
	GFX_End3DRender();
	if (m_effectNode != -1 && m_wave.GetSprite())
	{
		GFX_Start2DRender();
		m_wave.Draw();
		GFX_End2DRender();
	}
	// Flakes show from the second answer frame on.
	if (m_curState == MGS_Answer || m_curState == MGS_TutoAnswer)
		m_drawFlakes = true;
}

void MiniGameSnowflake::RenderOnCreatePuzzle()
{
	DrawPuzzle(false);
}

void MiniGameSnowflake::RenderOnShowPuzzle()
{
	DrawPuzzle(false);
}

void MiniGameSnowflake::RenderOnAnswer()
{
	DrawPuzzle(true);
}

void MiniGameSnowflake::RenderOnCheckAnswer()
{
	DrawPuzzle(true);
}
