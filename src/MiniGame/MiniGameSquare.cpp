/*
 * Builds a sliding-piece puzzle by starting from a solved board and pushing foreign pieces into
 * its lines; the player undoes the pushes by tapping the pieces that stick out at the border.
 * SquareBoard holds the cells, makes the pushes and records the taps that undo them, while
 * MiniGameSquare reads the level records, times the answer, takes touches and draws. A tap changes
 * the cells at once, and the drawing then slides the line into place for 300 ms. When the level
 * data cannot be read, m_bDataOk stays false and the states end without a board.
 */
#include "MiniGame/MiniGameSquare.h"

#include "3D/ParticleFXManager.h"
#include "Common/Assert.h"
#include "Common/GameHelper.h"
#include "Common/Graphics.h"
#include "Common/Mouse.h"
#include "Lang.h"
#include "MiniGame/BrainVisionWriters.h"
#include "MiniGame/MiniGameKit.h"
#include "MiniGame/MiniGameServices.h"
#include "MiniGame/TutoCursor.h"
#include "Platform/Shell.h"
#include "Utility/Log.h"
#include "Utility/Math.h"

#include <algorithm>
#include <cstdio>

const char* const MiniGameSquare::k_LevelFile = "data/minigames/square/square.bin";
const char* const MiniGameSquare::k_PieceSprite = "data/minigames/square/minigame_square.bsprite";
const char* const MiniGameSquare::k_PieceImage = "data/minigames/square/minigame_square.png";
const char* const MiniGameSquare::k_BoardSprite = "data/minigames/square/minigame_square_brd.bsprite";
const char* const MiniGameSquare::k_BoardImage = "data/minigames/square/minigame_square_brd.png";
const char* const MiniGameSquare::k_PassSprite = "data/minigames/square/button_pass.bsprite";
const char* const MiniGameSquare::k_PassImage = "data/minigames/square/button_pass.png";

namespace
{
	const int k_TextName = 76;
	const int k_TextTitle = 211;
	const int k_TextTutorial = 292;
	// Length of a slide, shared by PushOver and the offsets in DrawPuzzle so that logic and
	// picture end together.
	const float k_AnimMs = 300.0f;
	//! Failed pushes the generator tries before it keeps the pushes it made.
	const int k_MaxAttempts = 100000;
}

// ------------------------------------------------------------------ the board

int SquareBoard::GetMoveType()
{
	switch (m_moveMode)
	{
	case 9:
		m_moveMode = Math::Rand(7, 8);
		return GetMoveType();
	case 8:
		return Math::Rand(1, 4);
	case 7:
		m_moveMode = Math::Rand(5, 6);
		return GetMoveType();
	case 5:
		return Math::Rand(3, 4);
	case 6:
		return Math::Rand(3, 2);
	default:
		return 0;
	}
}

// Pushes kind into a random inner line and reports in x, y the border cell that the displaced
// piece lands on, which is the cell to tap to undo it. Returns false with the cells untouched if
// the line is already in use.
bool SquareBoard::GenerateBoardCells(int direction, int kind, int& x, int& y)
{
	const int w = m_width, h = m_height;
	if (direction == 1 || direction == 2)
	{
		// Corners are left out, since they belong to no inner line.
		const int c = Math::Rand(1, w - 2);
		// A pushed line has a piece at one of its ends, so this allows one push per line.
		if (m_cells[c][0] != 0 || m_cells[c][h - 1] != 0)
			return false;
		if (direction == 1)
		{
			// For a column of five with target T and new piece K: 0 T T T 0 becomes 0 T T T K, and
			// after the shift T T T K 0. A tap on the top T moves it back in and K out at the
			// bottom.
			m_cells[c][h - 1] = kind;
			for (int r = 0; r < h - 1; ++r)
				m_cells[c][r] = m_cells[c][r + 1];
			m_cells[c][h - 1] = 0;
			x = c;
			y = 0;
		}
		else
		{
			m_cells[c][0] = kind;
			for (int r = h - 1; r > 0; --r)
				m_cells[c][r] = m_cells[c][r - 1];
			m_cells[c][0] = 0;
			x = c;
			y = h - 1;
		}
		return true;
	}
	if (direction == 3 || direction == 4)
	{
		const int r = Math::Rand(1, h - 2);
		if (m_cells[0][r] != 0 || m_cells[w - 1][r] != 0)
			return false;
		if (direction == 3)
		{
			m_cells[w - 1][r] = kind;
			for (int c = 0; c < w - 1; ++c)
				m_cells[c][r] = m_cells[c + 1][r];
			m_cells[w - 1][r] = 0;
			x = 0;
			y = r;
		}
		else
		{
			m_cells[0][r] = kind;
			for (int c = w - 1; c > 0; --c)
				m_cells[c][r] = m_cells[c - 1][r];
			m_cells[0][r] = 0;
			x = w - 1;
			y = r;
		}
		return true;
	}
	return false;
}

// Makes the puzzle backwards from the solved board, so the recorded taps solve it. The first and
// last parameters are not used.
void SquareBoard::GeneratePuzzle(int, int count, int mode, int)
{
	for (auto& column : m_cells)
		for (int& cell : column)
			cell = 0;
	const int a = Math::Rand(0, 3);
	// Pieces 1 to 24 form four groups of six; group 2, for example, is 13 to 18. 0 is kept for an
	// empty cell.
	m_target = 6 * a + Math::Rand(1, 6);
	// The inner cells all start as the target and the border empty, which is the solved position.
	for (int x = 1; x <= m_width - 2; ++x)
		for (int y = 1; y <= m_height - 2; ++y)
			m_cells[x][y] = m_target;
	m_moveMode = mode;
	count = std::min(std::max(count, 0), (int)MAX_MOVES);
	m_moveCount = count;
	for (int attempts = 0; count > 0; ++attempts)
	{
		// A push fails when its line is taken, so the tries are capped to keep the loop from
		// running on.
		if (attempts >= k_MaxAttempts)
		{
			// The pushes made are kept: their undoing taps move down to index 0.
			Logging::Warn(LogCat::MiniGame, "Square: only %d of %d pushes found room; the puzzle keeps those\n", m_moveCount - count,
					m_moveCount);
			// With five pushes asked for and two still missing, the taps lie at 2 to 4; they move
			// to 0 to 2 and the count becomes 3.
			for (int i = 0; i + count < m_moveCount; ++i)
				m_moves[i] = m_moves[i + count];
			m_moveCount -= count;
			break;
		}
		int b = Math::Rand(0, 3);
		// The pushed piece comes from another group than the target, so it can never pass for a
		// target piece in IsSolved.
		while (b == a)
			b = Math::Rand(0, 3);
		const int kind = 6 * b + Math::Rand(1, 6);
		const int direction = GetMoveType();
		int x = 0, y = 0;
		if (GenerateBoardCells(direction, kind, x, y))
		{
			// Fills m_moves from the end, because the last push has to be undone first. Of three
			// pushes A, B, C the list becomes C, B, A, and the tutorial plays it from index 0.
			--count;
			m_moves[count] = {x, y};
		}
	}
}

// Moves the line behind a border piece one cell inward, which carries the piece at the far end of
// the inner cells out onto the opposite border. Empty cells, corners and inner cells are refused
// with false. Tapping the piece that came out reverses the move, and a line keeps a single border
// piece throughout.
bool SquareBoard::Tap(int c, int r)
{
	if (c < 0 || r < 0 || c >= m_width || r >= m_height || m_cells[c][r] == 0)
		return false;
	const int w = m_width, h = m_height;
	if (c == 0 && r > 0 && r < h - 1)
	{
		// Copies from the far end towards the tapped cell so that no piece is overwritten before
		// it has moved: T T T K 0 becomes 0 T T T K.
		for (int x = w - 1; x >= 1; --x)
			m_cells[x][r] = m_cells[x - 1][r];
		m_cells[0][r] = 0;
	}
	else if (c == w - 1 && r > 0 && r < h - 1)
	{
		for (int x = 0; x <= c - 1; ++x)
			m_cells[x][r] = m_cells[x + 1][r];
		m_cells[c][r] = 0;
	}
	else if (r == 0 && c > 0 && c < w - 1)
	{
		for (int y = h - 1; y >= 1; --y)
			m_cells[c][y] = m_cells[c][y - 1];
		m_cells[c][0] = 0;
	}
	else if (r == h - 1 && c > 0 && c < w - 1)
	{
		for (int y = 0; y <= r - 1; ++y)
			m_cells[c][y] = m_cells[c][y + 1];
		m_cells[c][r] = 0;
	}
	else
		return false;
	return true;
}

// Looks at the inner cells only; the foreign pieces may lie anywhere on the border.
bool SquareBoard::IsSolved() const
{
	for (int x = 1; x <= m_width - 2; ++x)
		for (int y = 1; y <= m_height - 2; ++y)
			if (m_cells[x][y] != m_target)
				return false;
	return true;
}

// ------------------------------------------------------------------ the minigame

MiniGameSquare::MiniGameSquare()
	: MiniGame("Square"), m_board(new SquareBoard), m_elapsed(0), m_animating(false), m_animStart(0), m_animCol(0),
	  m_animRow(0), m_pieceSprite(nullptr), m_boardSprite(nullptr), m_passSprite(nullptr), m_passHeld(0),
	  m_boardVisible(false), m_cellPitch(45.0f), m_originX(50), m_originY(50), m_pieceScale(1.0f),
	  m_particles(nullptr), m_fadeStart(0), m_timeLimit(0), m_tutoStep(0), m_bDataOk(false), m_pieceAlpha(1.0f),
	  m_promptX(0), m_burstDone(false)
{
	for (auto& r : m_levels)
		for (int& v : r)
			v = 0;
	m_nTutoTextId = k_TextTutorial;
	m_sfx[0] = SOUND_PUSH;
	m_sfx[1] = SOUND_PASS;
	m_sfx[2] = SOUND_TUTO;
	m_nSfxCount = 3;
}

MiniGameSquare::~MiniGameSquare()
{
	delete m_pieceSprite;
	delete m_boardSprite;
	delete m_passSprite;
	delete m_particles;
	delete m_board;
	Release();
}

// A record holds inner columns, inner rows, pushes, push mode, seconds until the fade and seconds
// the fade lasts. Values out of range are corrected in place, so the rest of the code can use them
// unchecked.
bool MiniGameSquare::LoadFile(const std::vector<unsigned char>& bytes)
{
	if (bytes.size() < (size_t)LEVELS * RECORD * 2)
		return false;
	BrainVisionWriters::ReadShorts(bytes, &m_levels[0][0], (size_t)LEVELS * RECORD);
	for (int l = 0; l < LEVELS; ++l)
	{
		int* r = m_levels[l];
		// The cells hold 7 x 6 with the border; each line takes one push, and a puzzle
		// that may push rows only must fit its pushes into the rows.
		const int columns = std::min(std::max(r[0], 1), SquareBoard::MAX_W - 2);
		const int rows = std::min(std::max(r[1], 1), SquareBoard::MAX_H - 2);
		// Only mode 1 is sure to allow columns. A 4 x 3 interior therefore takes up to 3 + 4 = 7
		// lines in mode 1 and 3 otherwise, before the limit of MAX_MOVES. More pushes than lines
		// could never be placed.
		const int lines = r[3] == 1 ? columns + rows : rows;
		const int pushes = std::min(std::max(r[2], 1), std::min((int)SquareBoard::MAX_MOVES, lines));
		const int fade = std::max(r[4], 0), fadeLength = std::max(r[5], 0);
		if (columns != r[0] || rows != r[1] || pushes != r[2] || fade != r[4] || fadeLength != r[5])
			Logging::Warn(LogCat::MiniGame, "Square: level %d asks for a %d x %d interior with %d pushes (mode %d, fade %d + %d s); "
						"%d x %d with %d pushes are used\n",
					l, r[0], r[1], r[2], r[3], r[4], r[5], columns, rows, pushes);
		r[0] = columns;
		r[1] = rows;
		r[2] = pushes;
		r[4] = fade;
		r[5] = fadeLength;
	}
	return true;
}

bool MiniGameSquare::Load()
{
	// The sprites exist once a Load has succeeded, so a second one is turned away before it
	// allocates them again.
	if (m_pieceSprite)
		return false;
	std::vector<unsigned char> bytes;
	// On failure this returns before the sprites are made; the update and drawing methods test
	// m_bDataOk or the null sprites.
	m_bDataOk = MiniGameKit::ReadLevelFile("Square", k_LevelFile, LEVELS * RECORD * 2, bytes) && LoadFile(bytes);
	if (!m_bDataOk)
		return false;
	m_particles = MiniGameKit::NewParticles();
	m_pieceSprite = new AnimObject2D;
	m_boardSprite = new AnimObject2D;
	m_passSprite = new AnimObject2D;
	MiniGameKit::LoadSprite("Square", *m_pieceSprite, k_PieceSprite, k_PieceImage);
	MiniGameKit::LoadSprite("Square", *m_boardSprite, k_BoardSprite, k_BoardImage);
	MiniGameKit::LoadSprite("Square", *m_passSprite, k_PassSprite, k_PassImage);
	const int x = m_viewportX, y = m_viewportY, w = m_viewportW, h = m_viewportH;
	const int titleY = (int)((float)y + (float)h * 0.95f);
	// The added blanks widen the title's background to make room for the target piece that
	// DrawForeground paints beside the text.
	const std::wstring bg = std::wstring(MiniGameKit::Text(k_TextTitle)) + L"    ";
	m_fTitleStretch = GetTitleBGScale(m_pTitleFont, bg.c_str(), -1, false, -7);
	SetPuzzleTitleBG(x + w / 2, titleY, m_fTitleStretch, 255);
	SetMiniGameName(MiniGameKit::Text(k_TextName), (int)((float)x + (float)w * 0.03f), (int)((float)y + (float)h * 0.15f));
	ComputeCameraZ();
	BuildPrompt();
	MiniGameKit::PuzzleTitle(*this, m_msg.c_str(), (int)((float)(x + w / 2) - SCREEN_WIDTH / 2),
			(int)(SCREEN_HEIGHT / 2 - ((float)y + (float)h * 0.95f)), true);
	CalculateCoordinate();
	return true;
}

// Builds the title text and the x at which the target piece follows it. With centre 427 and
// lengths of 300 for the text, 305 with its blank and 5 for the blank, the result is 427 - 0.5 *
// 342 + 300 + 5 = 561.
void MiniGameSquare::BuildPrompt()
{
	m_msg = std::wstring(MiniGameKit::Text(k_TextTitle)) + L" ";
	Font* font = m_pTitleFont;
	const double cx = (double)(m_viewportX + m_viewportW / 2);
	if (!font)
	{
		m_promptX = (int)cx;
		return;
	}
	const bool flagged = font->GetMode() == Font::MODE_TABLE;
	// Set before the lengths are taken, which depend on scale and letter gap.
	font->SetScale(flagged ? 0.7f : 1.5f);
	font->SetHorGap(flagged ? -7 : 0);
	const std::wstring text = MiniGameKit::Text(k_TextTitle);
	const int l1 = font->GetOneLineLength(text.c_str(), (int)text.size());
	const int l2 = font->GetOneLineLength(m_msg.c_str(), (int)m_msg.size());
	const int l3 = font->GetOneLineLength(L" ", 1);
	double x = cx - 0.5 * (double)(l2 + 37) + (double)l1 + (double)l3;
	if (!flagged)
		x += 27.0;
	m_promptX = (int)x;
}

// Fits the cells to the viewport and centres the board. It depends on the board's size, so
// GeneratePuzzle calls it again after setting that.
void MiniGameSquare::CalculateCoordinate()
{
	if (!m_pieceSprite || !m_pieceSprite->GetSprite())
		return;
	// Back to scale 1 before the frame is measured, so a scale left by an earlier call cannot
	// enter the result.
	m_pieceSprite->SetScale(1.0f, 1.0f);
	const float w1 = (float)std::max(1, m_pieceSprite->GetFrameWidth(1));
	const int x = m_viewportX, y = m_viewportY, w = m_viewportW, h = m_viewportH;
	// Six cells fill three quarters of the height: 480 pixels give 60 per cell, which for a frame
	// 50 wide is a scale of 1.2.
	m_pieceScale = ((float)h * 0.75f / 6.0f) / w1;
	m_cellPitch = m_pieceScale * w1;
	m_originX = (int)((float)(x + w / 2) - m_cellPitch * (float)m_board->m_width * 0.5f);
	m_originY = (int)((float)(y + h / 2) - (float)m_board->m_height * m_cellPitch * 0.5f);
	m_pieceSprite->SetScale(m_pieceScale, m_pieceScale);
	// Leaves two pixels between pieces. It is added after the origin is worked out, so the
	// centring above goes by the pieces without their gaps. Touches, drawing and the tutorial all
	// use this wider pitch.
	m_cellPitch += 2.0f;
}

// The middle between the cell's near and far edges: with origin 277 and pitch 62, column 1 runs
// from 339 to 401 and its centre is 370.
irr::core::position2d<int> MiniGameSquare::CellCentre(int c, int r) const
{
	const int ax = (int)((float)m_originX + (float)c * m_cellPitch);
	const int ay = (int)((float)m_originY + (float)r * m_cellPitch);
	return irr::core::position2d<int>((ax + (int)(m_cellPitch + (float)ax)) / 2, (ay + (int)(m_cellPitch + (float)ay)) / 2);
}

irr::core::position2d<int> MiniGameSquare::PassCentre() const
{
	return irr::core::position2d<int>((int)((float)m_viewportX + (float)m_viewportW * 0.835f),
			(int)((float)m_viewportY + (float)m_viewportH * 0.5f));
}

// Uses the scale at which DrawForeground paints the button, so the touch area matches the picture.
// Without a sprite the half size is 0 and the area shrinks to a point.
irr::core::dimension2d<int> MiniGameSquare::PassHalf() const
{
	if (!m_passSprite || !m_passSprite->GetSprite())
		return irr::core::dimension2d<int>(0, 0);
	m_passSprite->SetScale(m_pieceScale - 0.2f, m_pieceScale - 0.2f);
	return irr::core::dimension2d<int>(m_passSprite->GetFrameWidth(0) / 2, m_passSprite->GetFrameHeight(0) / 2);
}

// Sets the board's size first, because both the cell generation and the coordinates work from it.
void MiniGameSquare::GeneratePuzzle()
{
	if (!m_bDataOk)
		return;
	const int* rec = m_levels[m_nCurLevel];
	// One border cell on each side of the interior.
	m_board->m_width = rec[0] + 2;
	m_board->m_height = rec[1] + 2;
	// Record times are in seconds. 10 and 5 give a fade that starts at 10000 ms and a limit of
	// 15000 ms.
	m_fadeStart = (float)rec[4] * 1000.0f;
	m_timeLimit = m_fadeStart + (float)rec[5] * 1000.0f;
	// 0 allows rows only, 1 rows and columns; other values leave it to chance for each puzzle.
	const int mode = rec[3] == 0 ? 7 : rec[3] == 1 ? 8 : Math::Rand(7, 8);
	m_board->GeneratePuzzle(0, rec[2], mode, 0);
	m_animating = false;
	m_tutoStep = 0;
	m_burstDone = false;
	CalculateCoordinate();
	BuildPrompt();
	ComputeCameraZ();
	const int x = m_viewportX, y = m_viewportY, w = m_viewportW, h = m_viewportH;
	MiniGameKit::PuzzleTitle(*this, m_msg.c_str(), (int)((float)(x + 10 + w / 2) - SCREEN_WIDTH / 2),
			(int)(SCREEN_HEIGHT / 2 - ((float)y + (float)h * 0.95f)), true);
	m_elapsed = 0;
	m_nRightAnswer = 0;
}

void MiniGameSquare::SetMiniGameState(MiniGameState s)
{
	MiniGame::SetMiniGameState(s);
	if (s == MGS_TutoAnswer && m_bDataOk)
	{
		m_nTutoCursorStartY = (int)((float)m_viewportY + (float)m_viewportH * 0.8f);
		m_pTutoCursor->SetPos((float)m_nTutoCursorStartX, (float)m_nTutoCursorStartY);
		if (m_board->m_moveCount > 0)
		{
			const irr::core::position2d<int> p = CellCentre(m_board->m_moves[0].x, m_board->m_moves[0].y);
			m_pTutoCursor->DoMoveTo(p.X, p.Y, 0.5f, false);
		}
		// Step n stands for the tap m_moves[n - 1], so 1 means the hand is on its way to the first
		// one.
		m_tutoStep = 1;
	}
	else if (s == MGS_CheckAnswer)
		ShowResultMark(true);
}

int MiniGameSquare::UpdateOnCreatePuzzle()
{
	GeneratePuzzle();
	m_boardVisible = true;
	// Pieces start invisible; UpdateOnShowPuzzle raises the alpha over 100 ms.
	m_pieceAlpha = 0;
	return 1;
}

int MiniGameSquare::UpdateOnShowPuzzle()
{
	if (!m_bDataOk)
		return 1;
	m_pieceAlpha = (float)GameHelper::m_stateLapse / 100.0f;
	if (m_pieceAlpha > 1.0f)
	{
		m_pieceAlpha = 1.0f;
		return 1;
	}
	return 0;
}

// The cells take their new places at once and only the picture lags behind, so IsSolved can be
// asked right after this call.
void MiniGameSquare::StartPush(int c, int r)
{
	m_animating = true;
	m_animStart = (float)GameHelper::m_stateLapse;
	m_animCol = c;
	m_animRow = r;
	m_board->Tap(c, r);
}

namespace
{
	//! A push ends 300 ms after it began (or when the state time went back).
	bool PushOver(float start)
	{
		const float t = (float)GameHelper::m_stateLapse - start;
		return t < 0.0f || t > k_AnimMs;
	}
}

// Checks the time limit first, then the end of a slide, then touches. A solved board ends the
// state only once the last slide has run out, so the final push is seen in full.
int MiniGameSquare::UpdateOnAnswer()
{
	if (!m_bDataOk)
		return 1;
	// Counted only in answer frames and reset by GeneratePuzzle, not taken from the state time.
	m_elapsed += (int)gRealTimeInterval;
	if ((float)m_elapsed > m_timeLimit)
	{
		SetAnswerResult(false, CalcAnswerSpeed());
		return 1;
	}
	// The push ends here as well as in the drawing, so runs that draw nothing go on.
	if (m_animating && PushOver(m_animStart))
		m_animating = false;
	if (m_particles)
		m_particles->Update();
	if (!m_animating && m_nAnswerResult != ANSWER_NONE)
		return 1;
	Mouse* mouse = MiniGameKit::GetMouse();
	if (!mouse)
		return 0;
	const int x = mouse->GetCursorX(), y = mouse->GetCursorY();
	// New touches on pieces are ignored while a line slides. The release counts, not the press.
	if (!m_animating && mouse->WasButtonReleased(0))
	{
		bool hit = false;
		for (int r = 0; r < m_board->m_height && !hit; ++r)
			for (int c = 0; c < m_board->m_width && !hit; ++c)
			{
				if (m_board->m_cells[c][r] == 0)
					continue;
				const int x0 = (int)((float)m_originX + (float)c * m_cellPitch);
				const int y0 = (int)((float)m_originY + (float)r * m_cellPitch);
				// Edges count as inside, so a point on the edge of two cells goes to the first one
				// in row order.
				if (x < x0 || x > (int)((float)x0 + m_cellPitch) || y < y0 || y > (int)((float)y0 + m_cellPitch))
					continue;
				hit = true;
				MiniGameServices::Stop(SOUND_PUSH);
				MiniGameServices::Play(SOUND_PUSH, 1);
				StartPush(c, r);
				if (m_board->IsSolved())
					SetAnswerResult(true, CalcAnswerSpeed());
			}
	}
	const irr::core::position2d<int> p = PassCentre();
	const irr::core::dimension2d<int> half = PassHalf();
	// Rebuilt in each frame; DrawForeground pulses the button while it is set. Letting go on the
	// button gives up and counts as a wrong answer, while letting go elsewhere does not.
	m_passHeld = 0;
	if (x >= p.X - half.Width && x <= p.X + half.Width && y >= p.Y - half.Height && y <= p.Y + half.Height)
	{
		if (mouse->IsButtonDown(0))
		{
			MiniGameServices::Play(SOUND_PASS, 1);
			m_passHeld = 1;
		}
		if (mouse->WasButtonReleased(0))
		{
			m_passHeld = 0;
			SetAnswerResult(false, CalcAnswerSpeed());
		}
	}
	return 0;
}

// Plays m_moves in order whenever the hand has arrived. With two taps, step 1 pushes m_moves[0]
// and sends the hand to m_moves[1]; step 2 pushes that one, and step 3 is past the count, so
// nothing more is tapped.
int MiniGameSquare::UpdateOnTutoAnswer()
{
	if (!m_bDataOk)
		return 1;
	if (m_animating && PushOver(m_animStart))
		m_animating = false;
	if (m_particles)
		m_particles->Update();
	SquareBoard& b = *m_board;
	if (m_pTutoCursor->IsActionFinished() && m_tutoStep >= 1 && m_tutoStep <= b.m_moveCount)
	{
		m_pTutoCursor->DoClick(false);
		MiniGameServices::Stop(SOUND_TUTO);
		MiniGameServices::Play(SOUND_TUTO, 1);
		StartPush(b.m_moves[m_tutoStep - 1].x, b.m_moves[m_tutoStep - 1].y);
		if (m_tutoStep < b.m_moveCount)
		{
			const irr::core::position2d<int> p = CellCentre(b.m_moves[m_tutoStep].x, b.m_moves[m_tutoStep].y);
			m_pTutoCursor->DoMoveTo(p.X, p.Y, 0.5f, false);
		}
		++m_tutoStep;
		if (b.IsSolved())
			SetAnswerResult(true, ANSWER_SPEED_NORMAL);
	}
	if (!m_animating && m_nAnswerResult != ANSWER_NONE)
	{
		m_pTutoCursor->DoMoveTo(m_nTutoCursorStartX, m_nTutoCursorStartY, 0.8f, false);
		return 1;
	}
	return 0;
}

// Emits three neighbouring effects, so type 312 uses 312, 313 and 314. The start types passed in
// must leave room for that.
void MiniGameSquare::EmitParticleEffect(int type, int x, int y)
{
	const irr::core::vector3df pos = MiniGameKit::ScreenToWorld(x, y, 130.0f);
	MiniGameKit::Emit(m_particles, type, pos, 8.0f, 12, 5, 80, 20);
	MiniGameKit::Emit(m_particles, type + 1, pos, 3.0f, 12, 5, 100, 50);
	MiniGameKit::Emit(m_particles, type + 2, pos, 8.0f, 12, 5, 20, 10);
}

// A wrong answer ends after 300 ms. A right one blinks the frame, bursts along the border after
// 500 ms and ends after 800 ms.
int MiniGameSquare::UpdateOnCheckAnswer()
{
	if (!m_bDataOk)
		return 1;
	const bool right = m_nAnswerResult == ANSWER_RIGHT;
	if (!right)
		return GameHelper::m_stateLapse > 300 ? 1 : 0;
	if (GameHelper::m_stateLapse > 500 && m_boardVisible)
	{
		static const int k_Types[4] = {312, 309, 324, 321};
		// The target's group selects the effect: target 14 gives 13 / 6 = 2 and so 324.
		const int type = k_Types[std::min(std::max((m_board->m_target - 1) / 6, 0), 3)];
		const SquareBoard& b = *m_board;
		for (int r = 0; r < b.m_height; ++r)
			for (int c = 0; c < b.m_width; ++c)
				if (b.IsBorder(c, r))
					EmitParticleEffect(type, (int)((float)m_originX + (float)c * m_cellPitch + m_cellPitch / 2),
							(int)((float)m_originY + (float)r * m_cellPitch + m_cellPitch / 2));
		// Makes the burst happen once and also stops DrawPuzzle from painting the pieces.
		m_boardVisible = false;
	}
	if (m_particles)
		m_particles->Update();
	return GameHelper::m_stateLapse > 800 ? 1 : 0;
}

// ------------------------------------------------------------------ drawing

void MiniGameSquare::DrawBoardFrame(bool front)
{
	if (!m_boardSprite || !m_boardSprite->GetSprite())
		return;
	const int cols = m_board->m_width - 2, rows = m_board->m_height - 2;
	int frame = -1;
	if (cols == 3 && rows == 3)
		frame = 0;
	else if (cols == 4 && rows == 3)
		frame = 1;
	else if (cols == 4 && rows == 4)
		frame = 2;
	else if (cols == 5 && rows == 4)
		frame = 3;
	if (frame < 0)
		return;
	if (front)
	{
		frame += 4;
		if (GetMiniGameState() == MGS_CheckAnswer && m_nAnswerResult == ANSWER_RIGHT &&
				(GameHelper::m_stateLapse / 125) % 2 == 1)
			frame += 4;
	}
	m_boardSprite->GetRenderFX().m_alpha = 1.0f;
	m_boardSprite->SetScale(m_pieceScale, m_pieceScale);
	m_boardSprite->PaintFrame(frame, (float)m_originX, (float)m_originY, 0);
}

void MiniGameSquare::DrawBackground()
{
	DrawBoardFrame(false);
}

void MiniGameSquare::DrawPuzzle()
{
	if (!m_boardVisible || !m_pieceSprite || !m_pieceSprite->GetSprite())
		return;
	float alpha = m_pieceAlpha;
	// Pieces fade out between the fade start and the limit: at 12500 ms of 10000 to 15000 alpha is
	// 0.5. The last test keeps a fade of length 0 from dividing by zero.
	if (GetMiniGameState() == MGS_Answer && (float)m_elapsed > m_fadeStart && m_timeLimit > m_fadeStart)
		alpha = std::max(0.0f, 1.0f - ((float)m_elapsed - m_fadeStart) / (m_timeLimit - m_fadeStart));
	int dx = 0, dy = 0;
	const float pitch = m_cellPitch;
	const SquareBoard& b = *m_board;
	if (m_animating)
	{
		const float t = (float)GameHelper::m_stateLapse - m_animStart;
		float off = 0.0f;
		// The cells have already moved, so the line is drawn one cell back and catches up. From
		// the left or top the offset runs from -pitch to 0: with a pitch of 62 it is -31 after 150
		// ms. From the right or bottom it runs from +pitch to 0.
		if (m_animCol == 0 || m_animRow == 0)
			off = pitch * t / k_AnimMs - pitch;
		else if (m_animCol == b.m_width - 1 || m_animRow == b.m_height - 1)
			off = pitch - pitch * t / k_AnimMs;
		const bool row = m_animCol == 0 || m_animCol == b.m_width - 1;
		const bool ended = t < 0.0f || t > k_AnimMs || (off > 0.0f && (m_animCol == 0 || m_animRow == 0)) ||
			(off < 0.0f && (m_animCol == b.m_width - 1 || m_animRow == b.m_height - 1));
		if (ended)
			m_animating = false;
		else if (row)
			dx = (int)off;
		else
			dy = (int)off;
	}
	RenderFX& fx = m_pieceSprite->GetRenderFX();
	fx.m_alpha = alpha;
	for (int r = 0; r < b.m_height; ++r)
		for (int c = 0; c < b.m_width; ++c)
		{
			const int kind = b.m_cells[c][r];
			if (kind == 0)
				continue;
			float x = (float)(int)((float)m_originX + (float)c * pitch);
			float y = (float)(int)((float)m_originY + (float)r * pitch);
			// The offset applies to the whole line, including the piece that is coming out on the
			// far border.
			if (m_animating && ((dx != 0 && r == m_animRow) || (dy != 0 && c == m_animCol)))
			{
				x += (float)dx;
				y += (float)dy;
			}
			// Border pieces pulse, which marks the ones that can be tapped.
			if (b.IsBorder(c, r))
				m_pieceSprite->PaintPulseFrame(kind, x, y, 0, 0.1f, 0.5f, 2.0f);
			else
				m_pieceSprite->PaintFrame(kind, x, y, 0);
		}
	// DrawForeground paints the target with this same sprite, and it must not fade with the board.
	fx.m_alpha = 1.0f;
}

void MiniGameSquare::DrawForeground()
{
	DrawBoardFrame(true);
	if (m_pieceSprite && m_pieceSprite->GetSprite())
	{
		// The target in the title is drawn smaller. The scale is put back afterwards because
		// DrawPuzzle paints with whatever scale it finds.
		m_pieceSprite->SetScale(m_pieceScale - 0.5f, m_pieceScale - 0.5f);
		m_pieceSprite->PaintFrame(m_board->m_target, (float)m_promptX,
				(float)(int)((float)m_viewportY + (float)m_viewportH * 0.9f), 0);
		m_pieceSprite->SetScale(m_pieceScale, m_pieceScale);
	}
	if (m_passSprite && m_passSprite->GetSprite())
	{
		const irr::core::position2d<int> p = PassCentre();
		m_passSprite->SetScale(m_pieceScale - 0.2f, m_pieceScale - 0.2f);
		if (m_passHeld)
			GameHelper::SetPulse(m_passSprite->GetRenderFX(), 0, 0);
		// The button has one frame per language; the clamp keeps the index within them.
		m_passSprite->PaintFrame(std::min(std::max((int)LangMgr::GetLangId(), 0), LangMgr::k_LangNum - 1), (float)p.X,
				(float)p.Y, 0);
		if (m_passHeld)
			GameHelper::ResetPulse(m_passSprite->GetRenderFX());
	}
}

void MiniGameSquare::DrawAll()
{
	MiniGameKit::DrawTitles(*this);
	if (!m_bDataOk)
		return;
	GFX_Start2DRender();
	DrawBackground();
	DrawPuzzle();
	DrawForeground();
	GFX_End2DRender();
}

// Leaves out the pieces, as the puzzle is still being made while this state is drawn.
void MiniGameSquare::RenderOnCreatePuzzle()
{
	MiniGameKit::DrawTitles(*this);
	if (!m_bDataOk)
		return;
	GFX_Start2DRender();
	DrawBackground();
	DrawForeground();
	GFX_End2DRender();
}

// Draws the board first, then the stage foreground, then titles and particles in a 3-D pass, so
// the burst lies over the board.
void MiniGameSquare::RenderOnCheckAnswer()
{
	NM_ASSERT(GetMiniGameState() == MGS_CheckAnswer);
	if (m_bDataOk)
	{
		GFX_Start2DRender();
		DrawBackground();
		DrawPuzzle();
		DrawForeground();
		GFX_End2DRender();
	}
	MiniGameServices::RenderStageForeGround();
	GFX_Start3DRender(true, m_pSceneMgr);
	MiniGameKit::RenderTitleNodes(*this);
	if (m_particles && m_nAnswerResult == ANSWER_RIGHT)
		m_particles->Render();
	GFX_End3DRender();
}
