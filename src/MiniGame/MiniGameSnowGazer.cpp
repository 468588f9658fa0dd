/*
 * Shows two areas of drifting snowflakes and asks whether both hold the same kinds. Load reads the
 * level table and makes one hidden node per flake slot, GeneratePuzzle chooses the kinds and
 * scatters the flakes, and the show, answer and tutorial updates keep them moving until DrawPuzzle
 * renders them. Flake positions count pixels from the screen centre with y upwards, while areas
 * and buttons are in screen pixels with y downwards; a plane computed once per puzzle turns flake
 * positions into scene points. If the level table can't be read, the update hooks report their
 * state as over at once.
 */
#include "MiniGame/MiniGameSnowGazer.h"

#include "3D/NMStageManager.h"
#include "Common/GameHelper.h"
#include "Common/Graphics.h"
#include "Common/Mouse.h"
#include "MiniGame/BrainVisionWriters.h"
#include "MiniGame/MiniGameKit.h"
#include "MiniGame/TutoCursor.h"
#include "Platform/Shell.h"
#include "Root.h"
#include "Utility/Log.h"
#include "Utility/Math.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

const char* const MiniGameSnowGazer::k_LevelFile = "data/minigames/snowgazer/snowgazer.bin";
const char* const MiniGameSnowGazer::k_ButtonSprite = "data/minigames/snowgazer/snowgazer_button.bsprite";
const char* const MiniGameSnowGazer::k_ButtonImage = "data/minigames/snowgazer/snowgazer_button.png";
const char* const MiniGameSnowGazer::SNOWFLAKE_MESH_NAME[8] = {"data/minigames/snowflake/snowflake_01.x",
	"data/minigames/snowflake/snowflake_02.x", "data/minigames/snowflake/snowflake_03.x",
	"data/minigames/snowflake/snowflake_04.x", "data/minigames/snowflake/snowflake_05.x",
	"data/minigames/snowflake/snowflake_06.x", "data/minigames/snowflake/snowflake_07.x",
	"data/minigames/snowflake/snowflake_08.x"};
const char* const MiniGameSnowGazer::SNOWFLAKE_TEXTURE_NAME[8] = {"data/minigames/snowflake/a_01.png",
	"data/minigames/snowflake/a_02.png", "data/minigames/snowflake/a_03.png", "data/minigames/snowflake/a_04.png",
	"data/minigames/snowflake/a_05.png", "data/minigames/snowflake/a_06.png", "data/minigames/snowflake/a_07.png",
	"data/minigames/snowflake/a_08.png"};
// Indexed by the number of flakes in an area, not by kind: the fewer flakes, the larger they are.
const float MiniGameSnowGazer::SNOWFLAKE_SCALE[8] = {1.5f, 1.5f, 1.3f, 1.2f, 1.1f, 1.0f, 1.0f, 1.0f};

namespace
{
	const int k_TextName = 99;
	const int k_TextTitle = 242;
	const int k_TextTutorial = 314;
	const int k_Kinds = 8;
	//! Draws of a flake's place before it is left where it overlaps.
	const int k_MaxPlacements = 1000;

	//! rect (screen pixels) as scene left, right, bottom, top.
	void SceneBounds(const irr::core::rect<float>& r, float& left, float& right, float& bottom, float& top)
	{
		// On a screen of 800 by 600, the point (100, 100) becomes (-300, 200). Since y is flipped,
		// the lower right corner gives the bottom.
		left = r.UpperLeftCorner.X - (float)SCREEN_WIDTH / 2;
		right = r.LowerRightCorner.X - (float)SCREEN_WIDTH / 2;
		bottom = (float)SCREEN_HEIGHT / 2 - r.LowerRightCorner.Y;
		top = (float)SCREEN_HEIGHT / 2 - r.UpperLeftCorner.Y;
	}

	//! The flakes' plane in the minigame scene through the camera as it is at the
	//! puzzle's start: scene points of the screen centre and of one pixel right and up.
	struct Plane
	{
		// While false, the vectors below are not used and PlaceNode takes a flake's position as it
		// is.
		bool ok = false;
		irr::core::vector3df origin, ax, ay;
	} g_plane;

	// Must run before the flakes are initialised, since their scale and place depend on it. The
	// mapping is treated as linear over the screen, which saves a projection for each flake on
	// each update.
	void MakePlane(float z)
	{
		g_plane.ok = MiniGameKit::Stage() && MiniGameKit::Stage()->GetMiniGameSceneMgr();
		if (!g_plane.ok)
			return;
		const int cx = SCREEN_WIDTH / 2, cy = SCREEN_HEIGHT / 2;
		g_plane.origin = MiniGameKit::ScreenToWorld(cx, cy, z);
		// Measured over 300 pixels and divided, so rounding counts for less than over a single
		// pixel. The next line subtracts from cy because screen y grows downwards while ay points
		// up.
		g_plane.ax = (MiniGameKit::ScreenToWorld(cx + 300, cy, z) - g_plane.origin) / 300.0f;
		g_plane.ay = (MiniGameKit::ScreenToWorld(cx, cy - 200, z) - g_plane.origin) / 200.0f;
	}

	// The caller must have checked that the flake has a node.
	void PlaceNode(const Snowflake& f)
	{
		f.node->setPosition(g_plane.ok ? g_plane.origin + g_plane.ax * f.position.X + g_plane.ay * f.position.Y
									   : f.position);
		// DrawPuzzle renders the nodes directly, not through the scene manager's own pass, so the
		// absolute transform has to be brought up to date here.
		f.node->updateAbsolutePosition();
	}

	float Distance(const Snowflake& a, const Snowflake& b)
	{
		const float dx = a.position.X - b.position.X, dy = a.position.Y - b.position.Y;
		return std::sqrt(dx * dx + dy * dy);
	}
}

// ------------------------------------------------------------------ the flakes

void Snowflake::Update(int, irr::core::rect<float>& rect)
{
	// Only handles the walls; the movement itself is done by SnowflakeSet::Update.
	float left, right, bottom, top;
	SceneBounds(rect, left, right, bottom, top);
	const float r = (float)radius;
	if (position.X < left + r || position.X > right - r)
	{
		// Turning round isn't enough: a flake left outside would be turned back again on the next
		// update. With left at -300 and a radius of 36, x = -270 is set to -264.
		velocity.X = -velocity.X;
		position.X = std::min(std::max(position.X, left + r), right - r);
	}
	if (position.Y < bottom + r || position.Y > top - r)
	{
		velocity.Y = -velocity.Y;
		position.Y = std::min(std::max(position.Y, bottom + r), top - r);
	}
	if (node)
		PlaceNode(*this);
}

// Places the flakes one after the other, drawing again while a new one overlaps an earlier one.
// The kinds and the count must be set already, and the plane made.
void SnowflakeSet::Initialize(irr::core::rect<float>& rect, float factor, float z)
{
	// Pixels per unit of dt. The first level passes factor 1 and gets 0.02575, the tenth gets
	// 0.0325.
	const float speed = 0.025f + factor * 0.00075f;
	// One flake gives 1.5, so a scale of 1.95 and a radius of 54; five flakes give 1.0, so 1.3 and
	// 36.
	const float sizes = MiniGameSnowGazer::SNOWFLAKE_SCALE[std::min(std::max(count, 0), 7)];
	irr::video::IVideoDriver* driver = Root::msSingleton ? Root::msSingleton->m_pDriver : nullptr;
	for (int i = 0; i < count; ++i)
	{
		Snowflake& f = flakes[i];
		const float s = 1.3f * sizes;
		f.scale = irr::core::vector3df(s, s, s);
		f.fade = 1.0f;
		f.radius = (int)(36.0f * sizes);
		for (int tries = 0;; ++tries)
		{
			const int x = Math::Rand((int)rect.UpperLeftCorner.X, (int)rect.LowerRightCorner.X);
			const int y = Math::Rand((int)rect.UpperLeftCorner.Y, (int)rect.LowerRightCorner.Y);
			// Drawn in screen pixels, then moved to the centre-based system. The place may be
			// closer to a wall than the radius; the first update pulls it in.
			f.position = irr::core::vector3df((float)(x - SCREEN_WIDTH / 2), (float)(SCREEN_HEIGHT / 2 - y), z);
			// Used as an angle in radians, so the direction varies while the length of the
			// velocity is exactly the speed.
			const float u = (float)Math::Rand(1, 100);
			f.velocity = irr::core::vector3df(std::sin(u) * speed, std::cos(u) * speed, 0.0f);
			bool overlaps = false;
			// Only flakes already placed are compared. Two of radius 36 need their centres at
			// least 72 apart.
			for (int j = 0; j < i && !overlaps; ++j)
				overlaps = Distance(f, flakes[j]) < (float)(f.radius + flakes[j].radius);
			if (!overlaps || tries >= k_MaxPlacements)
				break;
		}
		f.node = MiniGameKit::GetNode(f.nodeId);
		// A flake without a node still moves and collides; it just isn't drawn.
		if (!f.node)
			continue;
		f.node->setVisible(true);
		// A pixel of the flakes' plane may be more or less than a scene unit.
		f.node->setScale(f.scale * (g_plane.ok ? g_plane.ax.getLength() : 1.0f));
		// The kind is applied as a texture for each puzzle, so the nodes made in Load can be used
		// again. The mask keeps the index within the eight names.
		if (driver)
			f.node->setMaterialTexture(0, driver->getTexture(MiniGameSnowGazer::SNOWFLAKE_TEXTURE_NAME[f.kind & 7]));
		MiniGameKit::NoDepth(f.node);
		MiniGameKit::SetAlpha(f.node, f.fade);
		PlaceNode(f);
	}
}

// Moves each flake, tests it against those after it, so that a pair is tested once per update, and
// finally against the walls.
void SnowflakeSet::Update(int dt, irr::core::rect<float>& rect)
{
	for (int e = 0; e < count; ++e)
	{
		Snowflake& a = flakes[e];
		a.position.X += (float)dt * a.velocity.X;
		a.position.Y += (float)dt * a.velocity.Y;
		for (int j = e + 1; j < count; ++j)
		{
			Snowflake& b = flakes[j];
			const float reach = (float)(a.radius + b.radius);
			const float d = Distance(a, b);
			if (d >= reach)
				continue;
			// Exchanging velocities sends the two apart while keeping both speeds.
			std::swap(a.velocity, b.velocity);
			// With both centres on the same point there is no direction to push in, and the
			// division would fail.
			if (d > 0.0f)
			{
				// Puts a on the line through both centres, three pixels beyond touching. With a
				// reach of 72 and a distance of 60, k is 75 / 60 = 1.25 and the new distance is
				// 75.
				const float k = (reach + 3.0f) / d;
				a.position.X = b.position.X + (a.position.X - b.position.X) * k;
				a.position.Y = b.position.Y + (a.position.Y - b.position.Y) * k;
			}
			// Takes a step along the new velocity, so the bounce already shows in this update.
			a.position.X += (float)dt * a.velocity.X;
			a.position.Y += (float)dt * a.velocity.Y;
		}
		// Comes after the collisions because a push may have moved the flake through a wall.
		a.Update(dt, rect);
	}
}

// ------------------------------------------------------------------ the minigame

MiniGameSnowGazer::MiniGameSnowGazer()
	: MiniGame("SnowGazer"), m_same(1), m_choice(-1), m_buttonW(0), m_buttonH(0), m_buttonX(0), m_buttonY(0),
	  m_buttonScale(1.5f), m_bDataOk(false)
{
	for (auto& r : m_levels)
		for (int& v : r)
			v = 0;
	m_nTutoTextId = k_TextTutorial;
}

MiniGameSnowGazer::~MiniGameSnowGazer()
{
	MiniGameKit::RemoveNodes(m_pSceneMgr, 0, NODES - 1);
}

bool MiniGameSnowGazer::LoadFile(const std::vector<unsigned char>& bytes)
{
	// Each value takes two bytes. A longer file is accepted and its surplus ignored.
	if (bytes.size() < (size_t)LEVELS * RECORD * 2)
		return false;
	BrainVisionWriters::ReadShorts(bytes, &m_levels[0][0], (size_t)LEVELS * RECORD);
	for (int l = 0; l < LEVELS; ++l)
	{
		int* r = m_levels[l];
		// Five flakes fit an area; the bag of eight kinds must hold the kinds and the
		// replacements; a "different" puzzle replaces at least one flake.
		const int flakes = std::min(std::max(r[0], 1), (int)SnowflakeSet::MAX);
		// The limits build on one another, so the order matters: kinds can't exceed the corrected
		// flakes, and replacements depend on both. A record of 5, 4, 6 becomes 5, 4, 4, because
		// only 8 - 4 = 4 kinds are left in the bag.
		const int kinds = std::min(std::max(r[1], 1), flakes);
		const int replaced = std::min(std::max(r[2], 1), std::min(flakes, k_Kinds - kinds));
		if (flakes != r[0] || kinds != r[1] || replaced != r[2])
			Logging::Warn(LogCat::MiniGame, "SnowGazer: level %d asks for %d flakes, %d kinds, %d replaced; %d, %d and %d are used\n", l,
					r[0], r[1], r[2], flakes, kinds, replaced);
		// Written back so that GeneratePuzzle can use the record without testing it again.
		r[0] = flakes;
		r[1] = kinds;
		r[2] = replaced;
	}
	return true;
}

bool MiniGameSnowGazer::Load()
{
	std::vector<unsigned char> bytes;
	// The table is parsed only if the file was read. On failure nothing else is made, and
	// m_bDataOk keeps the other methods away from it.
	m_bDataOk = MiniGameKit::ReadLevelFile("SnowGazer", k_LevelFile, LEVELS * RECORD * 2, bytes) && LoadFile(bytes);
	if (!m_bDataOk)
		return false;
	for (int k = 0; k < SnowflakeSet::MAX; ++k)
	{
		// Left flakes take the ids from 0, right flakes those from MAX; SnowflakeSet::Initialize
		// finds the nodes by these ids.
		m_leftSet.flakes[k].nodeId = k;
		m_rightSet.flakes[k].nodeId = SnowflakeSet::MAX + k;
		m_leftSet.flakes[k].kind = m_rightSet.flakes[k].kind = k;
		for (int id : {k, SnowflakeSet::MAX + k})
			if (irr::scene::ISceneNode* node = MiniGameKit::AddMeshNode(SNOWFLAKE_MESH_NAME[k], id, false))
				node->setVisible(false);
	}
	const int x = m_viewportX, y = m_viewportY, w = m_viewportW, h = m_viewportH;
	const double cx = x + w / 2, cy = y + h / 2;
	// For a viewport of 800 by 600 at the origin, the left area spans 60 to 395 and the right one
	// 405 to 740, both from 120 to 480 in height.
	m_leftRect = irr::core::rect<float>((float)(0.15 * cx), (float)(0.4 * cy), (float)(cx - 5), (float)(1.6 * cy));
	m_rightRect = irr::core::rect<float>((float)(cx + 5), (float)(0.4 * cy), (float)(1.85 * cx), (float)(1.6 * cy));
	MiniGameKit::LoadSprite("SnowGazer", m_buttons, k_ButtonSprite, k_ButtonImage);
	m_buttons.SetScale(m_buttonScale, m_buttonScale);
	// Frame 1 is measured for both buttons, so their touch areas are the same size.
	m_buttonW = (float)MiniGameKit::FrameWidth(m_buttons, 1);
	m_buttonH = (float)MiniGameKit::FrameHeight(m_buttons, 1);
	m_buttonX = (int)cx - 200;
	m_buttonY = (int)cy + 150;
	m_sameRect = irr::core::rect<int>(m_buttonX, m_buttonY, (int)((float)m_buttonX + m_buttonW),
			(int)((float)m_buttonY + m_buttonH));
	// Leaves 100 pixels between the buttons: with the first at 200 and 150 wide, the second starts
	// at 450.
	const int x0 = (int)((float)m_buttonX + m_buttonW + 100.0f);
	m_diffRect = irr::core::rect<int>(x0, m_buttonY, (int)((float)x0 + m_buttonW), (int)((float)m_buttonY + m_buttonH));
	const int titleY = (int)((float)y + (float)h * 0.15f);
	m_fTitleStretch = GetTitleBGScale(m_pTitleFont, nullptr, k_TextTitle, true, -7);
	SetPuzzleTitleBG((int)cx, titleY, m_fTitleStretch, 255);
	SetMiniGameName(MiniGameKit::Text(k_TextName), (int)((float)x + (float)w * 0.03f), titleY);
	ComputeCameraZ();
	MiniGameKit::PuzzleTitle(*this, MiniGameKit::Text(k_TextTitle), (int)(cx - SCREEN_WIDTH / 2),
			(int)(SCREEN_HEIGHT / 2 - ((float)y + (float)h * 0.15f)), true);
	return true;
}

void MiniGameSnowGazer::GeneratePuzzle()
{
	if (!m_bDataOk)
		return;
	const int* r = m_levels[m_nCurLevel];
	m_choice = -1;
	// 1 means both areas match, 0 that they differ. Button numbers run the other way, 0 for "same"
	// and 1 for "different", which is why m_nRightAnswer is the reverse.
	m_same = Math::Rand(0, 1);
	m_leftSet.count = m_rightSet.count = r[0];
	Math::InitRandomTable(0, k_Kinds - 1);
	for (int i = 0; i < r[1]; ++i)
		m_leftSet.flakes[i].kind = m_rightSet.flakes[i].kind = Math::GetRandFromTable();
	// Flakes beyond the number of kinds repeat one already chosen, the same on both sides. With 5
	// flakes and 3 kinds, two are repeats.
	for (int i = r[1]; i < r[0]; ++i)
		m_leftSet.flakes[i].kind = m_rightSet.flakes[i].kind = m_leftSet.flakes[Math::Rand(0, r[1] - 1)].kind;
	// The draw goes on from the same bag, so the new kinds occur nowhere on the right and the two
	// sides are sure to differ.
	if (m_same == 0)
		for (int i = 0; i < r[2]; ++i)
			m_leftSet.flakes[i].kind = Math::GetRandFromTable();
	m_nRightAnswer = m_same == 1 ? 0 : 1;
	MakePlane(m_fCameraZ);
	m_leftSet.Initialize(m_leftRect, (float)(m_nCurLevel + 1), m_fCameraZ);
	m_rightSet.Initialize(m_rightRect, (float)(m_nCurLevel + 1), m_fCameraZ);
	// This first update also pulls flakes placed too near an edge into their area.
	UpdateSets();
	m_fZoomScale = 0;
	m_nZoomElementId = 0;
}

void MiniGameSnowGazer::UpdateSets()
{
	m_leftSet.Update((int)gRealTimeInterval, m_leftRect);
	m_rightSet.Update((int)gRealTimeInterval, m_rightRect);
}

// For the tutorial the cursor starts at the middle of the width, 85% down, and heads for the
// centre of the correct button, so the puzzle must exist by then.
void MiniGameSnowGazer::SetMiniGameState(MiniGameState s)
{
	MiniGame::SetMiniGameState(s);
	if (s == MGS_TutoAnswer)
	{
		m_nTutoCursorStartX = (int)((float)m_viewportX + (float)m_viewportW * 0.5f);
		m_nTutoCursorStartY = (int)((float)m_viewportY + (float)m_viewportH * 0.85f);
		m_pTutoCursor->SetPos((float)m_nTutoCursorStartX, (float)m_nTutoCursorStartY);
		const irr::core::rect<int>& b = m_same == 1 ? m_sameRect : m_diffRect;
		m_pTutoCursor->DoMoveTo((b.UpperLeftCorner.X + b.LowerRightCorner.X) / 2,
				(b.UpperLeftCorner.Y + b.LowerRightCorner.Y) / 2, 0.24f, false);
	}
	else if (s == MGS_CheckAnswer)
		ShowResultMark(true);
}

int MiniGameSnowGazer::UpdateOnCreatePuzzle()
{
	GeneratePuzzle();
	return 1;
}

int MiniGameSnowGazer::UpdateOnShowPuzzle()
{
	if (!m_bDataOk)
		return 1;
	UpdateSets();
	// Fades in over 300 ms: 150 ms gives 0.5. The cap at 1 also ends the state.
	const float fade = std::min((float)GameHelper::m_stateLapse / 300.0f, 1.0f);
	for (SnowflakeSet* set : {&m_leftSet, &m_rightSet})
		for (int i = 0; i < set->count; ++i)
			set->flakes[i].fade = fade;
	return fade >= 1.0f ? 1 : 0;
}

int MiniGameSnowGazer::UpdateOnAnswer()
{
	if (!m_bDataOk)
		return 1;
	UpdateSets();
	Mouse* mouse = MiniGameKit::GetMouse();
	if (mouse && mouse->WasButtonReleased(0))
	{
		const irr::core::position2d<int> p(mouse->GetCursorX(), mouse->GetCursorY());
		// A release outside both buttons leaves the choice at -1 and the state goes on.
		if (m_sameRect.isPointInside(p))
			m_choice = 0;
		else if (m_diffRect.isPointInside(p))
			m_choice = 1;
		if (m_choice != -1)
		{
			// Choice and m_same count in opposite directions, so unequal means correct: button 0
			// with m_same 1, or button 1 with m_same 0.
			SetAnswerResult(m_choice != m_same, CalcAnswerSpeed());
			return 1;
		}
	}
	// Also ends the state when a result was set without a click on a button.
	return m_nAnswerResult != ANSWER_NONE ? 1 : 0;
}

// Waits until the cursor has reached the button, then clicks, records the correct answer and sends
// the cursor back to its start.
int MiniGameSnowGazer::UpdateOnTutoAnswer()
{
	if (!m_bDataOk)
		return 1;
	UpdateSets();
	if (!m_pTutoCursor->IsActionFinished())
		return 0;
	m_pTutoCursor->DoClick(false);
	m_choice = m_same == 1 ? 0 : 1;
	SetAnswerResult(true, ANSWER_SPEED_NORMAL);
	m_pTutoCursor->DoMoveTo(m_nTutoCursorStartX, m_nTutoCursorStartY, 0.8f, false);
	return 1;
}

// Holds the state for 500 ms. The sets aren't updated here, so the flakes stand still meanwhile.
int MiniGameSnowGazer::UpdateOnCheckAnswer()
{
	return !m_bDataOk || GameHelper::m_stateLapse > 500 ? 1 : 0;
}

// The 3D block is closed before the 2D one opens, so the buttons are drawn over the flakes. Only
// the first count flakes of each set are rendered, whatever nodes an earlier puzzle left visible.
void MiniGameSnowGazer::DrawPuzzle()
{
	GFX_Start3DRender(true, nullptr);
	if (m_bDataOk)
		for (SnowflakeSet* set : {&m_leftSet, &m_rightSet})
			for (int i = 0; i < set->count; ++i)
				if (Snowflake& f = set->flakes[i]; f.node)
				{
					MiniGameKit::SetAlpha(f.node, f.fade);
					f.node->render();
				}
	MiniGameKit::RenderTitleNodes(*this);
	GFX_End3DRender();
	if (!m_buttons.GetSprite())
		return;
	GFX_Start2DRender();
	const int cx = m_viewportX + m_viewportW / 2, cy = m_viewportY + m_viewportH / 2;
	m_buttons.PaintFrame(0, (float)cx, (float)cy, 0);
	for (int b = 0; b < 2; ++b)
	{
		const irr::core::rect<int>& r = b == 0 ? m_sameRect : m_diffRect;
		// Both buttons are painted through the same render effect, so the pulse is set just for
		// the chosen one and reset right after it.
		if (b == m_choice)
			GameHelper::SetPulse(m_buttons.GetRenderFX(), 100, 0);
		// Frame 1 is the "same" button and frame 2 the "different" one, matching the values of
		// m_choice plus one.
		m_buttons.PaintFrame(1 + b, (float)r.UpperLeftCorner.X, (float)r.UpperLeftCorner.Y, 0);
		if (b == m_choice)
			GameHelper::ResetPulse(m_buttons.GetRenderFX());
	}
	GFX_End2DRender();
}
