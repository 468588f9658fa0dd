/*
 * Runs a tap-the-target board on a set of cell slots that updating and drawing share. Load must
 * come first: it reads the levels, measures the board from the ninja sprite and starts the wave
 * clock. In each answer frame MaybeWave may fill empty slots, UpdateSlots moves the slots on
 * through their states, and the mouse is read last, so a tap meets the states of that frame. The
 * tutorial takes the same path, but a cursor makes the hits, the level stays and no life is lost.
 */
#include "MiniGame/MiniGameCrazyNinja.h"

#include "Common/GameHelper.h"
#include "Common/Graphics.h"
#include "Common/Mouse.h"
#include "MiniGame/MiniGameKit.h"
#include "MiniGame/MiniGameServices.h"
#include "MiniGame/TutoCursor.h"
#include "Platform/Shell.h"
#include "Utility/Math.h"
#include "Utility/UniqueTimer.h"

#include <algorithm>
#include <cstdio>

using namespace irr;

const char* const MiniGameCrazyNinja::k_LevelFile = "data/minigames/crazyninja/crazyninja.bin";
const char* const MiniGameCrazyNinja::k_Sprite = "data/minigames/crazyninja/minigame_ninja.bsprite";
const char* const MiniGameCrazyNinja::k_Image = "data/minigames/crazyninja/minigame_ninja.png";

namespace
{
	const char* const k_CommonSprite = "data/2d/common.bsprite";
	const char* const k_CommonImage = "data/2d/common.png";
	const int k_BoardFrame = 4;
	const int k_MissFrame = 2;
	const int k_EscapeAnim = 4;
	const int k_SndFlyOff = 59;

	int Now()
	{
		return (int)UniqueTimer::GetGameClock().GetRealTime();
	}

	//! Frame of a rising or escaping ninja: one every 99 ms.
	int FrameOf(int time)
	{
		// Whole 33 ms ticks are counted first, then taken in threes: 98 ms gives 2 ticks and frame
		// 0, 99 ms gives 3 ticks and frame 1.
		return (time / 33) / 3;
	}
}

MiniGameCrazyNinja::MiniGameCrazyNinja()
	: MiniGame("CrazyNinja"), m_boardScale(1.5f), m_boardX(0), m_boardY(0), m_boardW(0.0f), m_boardH(0.0f),
	  m_cellW(0.0f), m_cellH(0.0f), m_now(0), m_lastWave(0), m_touchSlot(-1), m_tappedSlot(-1), m_bLoaded(false)
{
	for (Level& l : m_levels)
		l = Level{1000000, 0, 0, 0};
	ClearSlots();
	m_nTutoTextId = 324;
	m_sfx[0] = k_SndFlyOff;
	m_nSfxCount = 1;
}

MiniGameCrazyNinja::~MiniGameCrazyNinja()
{
}

bool MiniGameCrazyNinja::ParseLevels(const std::vector<unsigned char>& bytes, Level levels[LEVELS])
{
	// 800 bytes are 100 levels of four 16-bit values. Shorter data leaves the levels untouched;
	// bytes past 800 are not read.
	if (bytes.size() < (size_t)FILE_SIZE)
		return false;
	// High byte first, and signed through the cast to short: bytes 0x07 0xD0 give 2000, 0xFF 0xFE
	// give -2.
	auto at = [&](int i) { return (int)(short)((bytes[2 * i] << 8) | bytes[2 * i + 1]); };
	for (int l = 0; l < LEVELS; ++l)
		levels[l] = Level{at(4 * l), at(4 * l + 1), at(4 * l + 2), at(4 * l + 3)};
	return true;
}

bool MiniGameCrazyNinja::Load()
{
	MiniGame::Load();
	std::vector<unsigned char> bytes;
	// On failure m_bLoaded stays false, and both answer states then end at once instead of running
	// on the default levels.
	if (!MiniGameKit::ReadLevelFile("CrazyNinja", k_LevelFile, FILE_SIZE, bytes) || !ParseLevels(bytes, m_levels))
		return false;
	m_bLoaded = true;
	MiniGameKit::LoadSprite("CrazyNinja", m_ninjaSprite, k_Sprite, k_Image);
	MiniGameKit::LoadSprite("CrazyNinja", m_commonSprite, k_CommonSprite, k_CommonImage);
	SetMiniGameName(MiniGameKit::Text(109), (int)((float)m_viewportX + 0.03f * (float)m_viewportW),
			(int)((float)m_viewportY + 0.15f * (float)m_viewportH));
	CalculateCoordinate();
	ClearSlots();
	m_now = m_lastWave = Now();
	return true;
}

void MiniGameCrazyNinja::Release()
{
	m_ninjaSprite.Unload();
	m_commonSprite.Unload();
	MiniGame::Release();
}

void MiniGameCrazyNinja::CalculateCoordinate()
{
	m_boardScale = 1.5f;
	m_ninjaSprite.SetScale(m_boardScale, m_boardScale);
	m_commonSprite.SetScale(1.0f, 1.0f);
	m_boardW = (float)MiniGameKit::FrameWidth(m_ninjaSprite, k_BoardFrame);
	m_boardH = (float)MiniGameKit::FrameHeight(m_ninjaSprite, k_BoardFrame);
	m_cellW = m_boardW / COLUMNS;
	m_cellH = m_boardH / ROWS;
	m_boardX = (int)((float)m_viewportX + ((float)m_viewportW - m_boardW) * 0.5f);
	m_boardY = (int)((float)m_viewportY + ((float)m_viewportH - m_boardH) * 0.5f - 1.0f);
}

void MiniGameCrazyNinja::ClearSlots()
{
	for (CrazyNinjaSlot& s : m_slots)
		s = CrazyNinjaSlot{0, CrazyNinjaSlot::EMPTY, 0, 0, 0, 0.0f, 0.0f};
}

int MiniGameCrazyNinja::CellX(int slot) const
{
	// Slots count row by row. Slot 7 is column 2 (7 % 5) of row 1 (7 / 5), so its centre lies 2.5
	// cells from the board's left edge.
	return (int)((float)m_boardX + (float)(slot % COLUMNS) * m_cellW + m_cellW * 0.5f);
}

int MiniGameCrazyNinja::CellY(int slot) const
{
	return (int)((float)m_boardY + (float)(slot / COLUMNS) * m_cellH + m_cellH * 0.5f);
}

int MiniGameCrazyNinja::CellAt(int x, int y) const
{
	if (x < m_boardX || y < m_boardY || x > (int)((float)m_boardX + m_boardW) || y > (int)((float)m_boardY + m_boardH))
		return -1;
	int cell = -1;
	for (int slot = 0; slot < SLOTS; ++slot)
	{
		const int left = (int)((float)m_boardX + (float)(slot % COLUMNS) * m_cellW);
		const int top = (int)((float)m_boardY + (float)(slot / COLUMNS) * m_cellH);
		// Both edges belong to a cell and the loop goes on after a match, so a point on the border
		// of slots 0 and 1 gives 1.
		if (x >= left && x <= (int)((float)left + m_cellW) && y >= top && y <= (int)((float)top + m_cellH))
			cell = slot;
	}
	return cell;
}

// ------------------------------------------------------------------ play

void MiniGameCrazyNinja::GeneratePuzzle()
{
	const Level& lv = m_levels[std::min(std::max(m_nCurLevel, 0), LEVELS - 1)];
	int free = 0;
	for (const CrazyNinjaSlot& s : m_slots)
		free += s.state == CrazyNinjaSlot::EMPTY;
	// Capped at the free cells, because the loop below draws cells at random until n are filled
	// and would not end on a full board. With 2 free and a roll of 4, 2 rise.
	int n = std::min(free, Math::Rand(lv.least, lv.most));
	while (n >= 1)
	{
		CrazyNinjaSlot& s = m_slots[Math::Rand(0, SLOTS - 1)];
		if (s.state != CrazyNinjaSlot::EMPTY)
			continue;
		// life is set here but runs down only in state UP. The level stores the up time without
		// the 2000 ms of shaking, so 1000 gives 3000 ms.
		s = CrazyNinjaSlot{Math::Rand(0, 3), CrazyNinjaSlot::RISING, 0, 0, lv.upTime + 2000, 0.0f, 0.0f};
		--n;
	}
	m_touchSlot = -1;
}

void MiniGameCrazyNinja::MaybeWave(bool raise)
{
	m_now = Now();
	const Level& lv = m_levels[std::min(std::max(m_nCurLevel, 0), LEVELS - 1)];
	if (m_now - m_lastWave <= lv.interval)
		return;
	// The level goes up before the wave is made, so the wave already takes its numbers from the
	// new level; it stops at the last one.
	if (raise)
		SetCurrentLevel(std::min(m_nCurLevel + 1, LEVELS - 1));
	GeneratePuzzle();
	// The wait starts anew even if no cell was free and no ninja rose.
	m_lastWave = Now();
}

void MiniGameCrazyNinja::Hit(int slot)
{
	CrazyNinjaSlot& s = m_slots[slot];
	s.state = CrazyNinjaSlot::HIT;
	s.life = s.frame = s.time = 0;
	MiniGameServices::Stop(k_SndFlyOff);
	MiniGameServices::Play(k_SndFlyOff, 1);
	const int row = slot / COLUMNS, col = slot % COLUMNS;
	// The ninja flies outward from the middle of the board: top row up, bottom row down, left
	// columns left, right columns right. Slot 0 goes up and left, slot 6 straight left.
	s.vy = row == 0 ? -1.5f : row == 2 ? 1.5f : 0.0f;
	s.vx = col < 2 ? -1.5f : col > 2 ? 1.5f : 0.0f;
	// The middle cell would get no speed, and its ninja would never leave the screen and free the
	// slot, so it goes up or down by chance.
	if (slot == 7)
		s.vy = Math::Rand(0, 1) == 1 ? 1.5f : -1.5f;
}

bool MiniGameCrazyNinja::UpdateSlots(int t, bool tutorial)
{
	for (int i = 0; i < SLOTS; ++i)
	{
		CrazyNinjaSlot& s = m_slots[i];
		switch (s.state)
		{
		case CrazyNinjaSlot::RISING:
			s.time += t;
			s.frame = FrameOf(s.time);
			if (s.frame > 3)
			{
				s.state = CrazyNinjaSlot::UP;
				s.frame = s.time = 0;
			}
			break;
		case CrazyNinjaSlot::UP:
			s.life -= t;
			if (s.life < 0)
			{
				s.state = CrazyNinjaSlot::ESCAPING;
				s.kind = k_EscapeAnim;
				s.life = s.frame = s.time = 0;
				// Losing the last life ends the loop at once; the slots after this one are not
				// moved on.
				if (!tutorial && SetCrazyLife() < 1)
					return false;
			}
			break;
		case CrazyNinjaSlot::ESCAPING:
			s.time += t;
			s.frame = FrameOf(s.time);
			if (s.frame > 6)
			{
				// In play the miss mark now holds the cell for a further 800 ms, during which no
				// ninja can rise there; the tutorial frees it at once.
				if (tutorial)
					s = CrazyNinjaSlot{0, CrazyNinjaSlot::EMPTY, 0, 0, 0, 0.0f, 0.0f};
				else
				{
					s.state = CrazyNinjaSlot::MISSED;
					s.life = s.frame = s.time = 0;
				}
			}
			break;
		case CrazyNinjaSlot::HIT:
		{
			s.time += t;
			// Cleared once it has flown off the screen, as the drawing would find.
			const int x = (int)((float)CellX(i) + (float)s.time * s.vx);
			const int y = (int)((float)CellY(i) + (float)s.time * s.vy);
			if (x < 0 || x > SCREEN_WIDTH || y < 0 || y > SCREEN_HEIGHT)
				s = CrazyNinjaSlot{0, CrazyNinjaSlot::EMPTY, 0, 0, 0, 0.0f, 0.0f};
			break;
		}
		case CrazyNinjaSlot::MISSED:
			s.time += t;
			if (s.time > 800)
				s = CrazyNinjaSlot{0, CrazyNinjaSlot::EMPTY, 0, 0, 0, 0.0f, 0.0f};
			break;
		default:
			break;
		}
	}
	return true;
}

int MiniGameCrazyNinja::UpdateOnCreatePuzzle()
{
	ClearSlots();
	return 1;
}

int MiniGameCrazyNinja::UpdateOnAnswer()
{
	if (!m_bLoaded)
		return 1;
	MaybeWave(true);
	if (!UpdateSlots((int)gRealTimeInterval, false))
		return 1;

	Mouse* mouse = MiniGameKit::GetMouse();
	if (mouse)
	{
		const int cell = CellAt(mouse->GetCursorX(), mouse->GetCursorY());
		// Leaving the board cancels the tap. While button 0 is held over the board the slot
		// follows the cursor, so the last cell held counts, and only at release.
		if (cell < 0)
			m_touchSlot = -1;
		else if (mouse->IsButtonDown(0))
			m_touchSlot = cell;
		if ((mouse->WasButtonReleased(0) || mouse->WasButtonReleased(2)) && m_touchSlot != -1)
		{
			m_tappedSlot = m_touchSlot;
			m_touchSlot = -1;
			CrazyNinjaSlot& s = m_slots[m_tappedSlot];
			// The state at release decides. Any state but UP costs a life, an empty cell or a
			// ninja still rising included, and the miss mark replaces what was there.
			if (s.state == CrazyNinjaSlot::UP)
			{
				Hit(m_tappedSlot);
				m_nBonusScore += 10;
			}
			else
			{
				s.state = CrazyNinjaSlot::MISSED;
				s.life = s.frame = s.time = 0;
				if (SetCrazyLife() < 1)
					return 1;
			}
		}
	}
	return m_nCrazyLife < 1 ? 1 : 0;
}

void MiniGameCrazyNinja::GoForNextNinja()
{
	m_tappedSlot = -1;
	for (int i = 0; i < SLOTS && m_tappedSlot < 0; ++i)
		if (m_slots[i].state == CrazyNinjaSlot::UP)
			m_tappedSlot = i;
	// With no ninja standing m_tappedSlot stays -1, and UpdateOnTutoAnswer looks again once the
	// cursor is idle.
	if (m_tappedSlot < 0 || !m_pTutoCursor)
		return;
	m_pTutoCursor->DoMoveTo(CellX(m_tappedSlot), CellY(m_tappedSlot), 0.5f, false);
	m_pTutoCursor->DoClick(false);
}

int MiniGameCrazyNinja::UpdateOnTutoAnswer()
{
	if (!m_bLoaded)
		return 1;
	MaybeWave(false);
	// The result can be ignored: with tutorial set no life is taken, so it is always true.
	UpdateSlots((int)gRealTimeInterval, true);
	if (m_pTutoCursor && m_pTutoCursor->IsActionFinished())
	{
		if (m_tappedSlot != -1)
			Hit(m_tappedSlot);
		GoForNextNinja();
	}
	// The demonstration goes on until the player leaves the tutorial.
	return m_nAnswerResult != ANSWER_NONE ? 1 : 0;
}

int MiniGameCrazyNinja::UpdateOnCheckAnswer()
{
	if (GameHelper::m_stateLapse < 200)
		return 0;
	ClearSlots();
	return 1;
}

void MiniGameCrazyNinja::SetMiniGameState(MiniGameState s)
{
	MiniGame::SetMiniGameState(s);
	if (s == MGS_TutoAnswer)
	{
		m_touchSlot = -1;
		GoForNextNinja();
	}
	else if (s == MGS_CheckAnswer)
		ShowResultMark(false);
}

// ------------------------------------------------------------------ drawing

void MiniGameCrazyNinja::RenderOnCreatePuzzle()
{
	if (!m_ninjaSprite.GetSprite())
		return;
	GFX_Start2DRender();
	m_ninjaSprite.PaintFrame(k_BoardFrame, (float)m_boardX, (float)m_boardY, 0);
	GFX_End2DRender();
}

void MiniGameCrazyNinja::RenderOnAnswer()
{
	if (m_ninjaSprite.GetSprite())
	{
		GFX_Start2DRender();
		m_ninjaSprite.PaintFrame(k_BoardFrame, (float)m_boardX, (float)m_boardY, 0);
		DrawAnswers();
		GFX_End2DRender();
	}
	GFX_Start3DRender(false, m_pSceneMgr);
	if (m_pTitleNode)
		m_pTitleNode->render();
	GFX_End3DRender();
}

void MiniGameCrazyNinja::DrawAnswers()
{
	for (int i = 0; i < SLOTS; ++i)
	{
		CrazyNinjaSlot& s = m_slots[i];
		int cx = CellX(i), cy = CellY(i);
		switch (s.state)
		{
		case CrazyNinjaSlot::RISING:
		case CrazyNinjaSlot::ESCAPING:
			m_ninjaSprite.SetAnimation(s.kind, -1);
			m_ninjaSprite.SetCurrentFrameID(s.frame);
			m_ninjaSprite.SetPosition(cx, cy, 0);
			m_ninjaSprite.Draw();
			break;
		case CrazyNinjaSlot::UP:
			// The last two seconds up, the ninja shakes.
			if (s.life < 2000)
			{
				// The shift is for drawing only, up to a twentieth of the cell each way: a cell
				// 100 wide gives -5 to 5. CellAt does not follow it.
				cx += Math::Rand((int)(m_cellW / -20.0f), (int)(m_cellW / 20.0f));
				cy += Math::Rand((int)(m_cellH / -20.0f), (int)(m_cellH / 20.0f));
			}
			// Here kind is a frame number, while the rising and escaping cases use it as an
			// animation number.
			m_ninjaSprite.PaintFrame(s.kind, (float)cx, (float)cy, 0);
			break;
		case CrazyNinjaSlot::HIT:
		{
			const int x = (int)((float)cx + (float)s.time * s.vx), y = (int)((float)cy + (float)s.time * s.vy);
			if (x < 0 || x > SCREEN_WIDTH || y < 0 || y > SCREEN_HEIGHT)
				s = CrazyNinjaSlot{0, CrazyNinjaSlot::EMPTY, 0, 0, 0, 0.0f, 0.0f};
			else
				m_ninjaSprite.PaintFrame(s.kind, (float)x, (float)y, 0);
			break;
		}
		case CrazyNinjaSlot::MISSED:
			if (m_commonSprite.GetSprite())
				m_commonSprite.PaintFrame(k_MissFrame, (float)cx, (float)cy, 0);
			break;
		default:
			break;
		}
	}
}
