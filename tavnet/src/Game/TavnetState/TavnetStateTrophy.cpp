/*
 * Shows the user's games as a row of covers that is dragged sideways, each with a scrolling grid
 * of its trophies, and a box with the details of a tapped trophy. Data arrives through a chain of
 * single requests started by the first UpdateAnimation: game icons, held trophies per game, full
 * trophy lists per game, then icons of the held trophies. The reply handlers move the cursors
 * m_iconGame, m_listIndex and m_iconTrophy and send the next request. m_myGames (held) and
 * m_gameTrophies (full) share one game index. Painting and touch share m_scroll + m_dragDelta,
 * where 120 units are one cover.
 */
#include "Game/TavnetState/TavnetStateTrophy.h"

#include "Game/TavnetState/TavnetText.h"
#include "Game/TavnetUtil.h"
#include "Gles/CTavnetGraphics.h"
#include "Gles/CTavnetImage.h"
#include "Gles/TavnetGLState.h"
#include "Online/Common/QuorbixComponent.h"
#include "Online/User/QuorbixUser.h"
#include "System/CTavnetASprite.h"
#include "System/CTavnetFont.h"
#include "System/Menu.h"
#include "System/StringManager.h"

#include <GLES/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
	// The steps of the loading chain in the order they run; a failed request for held trophies
	// jumps straight to PHASE_DONE.
	enum
	{
		PHASE_ICONS,
		PHASE_HELD,
		PHASE_FULL,
		PHASE_TROPHY_ICONS,
		PHASE_DONE
	};
}

TrophyInfo* TavnetStateTrophy::processTrophyList(const char* text, int length, int& count)
{
	return ParseTrophyList(text, length, count);
}

TavnetStateTrophy::TavnetStateTrophy(TavnetStateHandler* host)
	: TavnetState(host, true), m_subState(1), m_pressX(0), m_hDrag(false), m_dragDelta(0), m_scroll(0), m_pressY(0),
	  m_vDrag(false), m_gridOffsets(nullptr), m_current(0), m_selTrophy(-1), m_pressed(false), m_myGames(nullptr),
	  m_gameTrophies(nullptr), m_games(0), m_listIndex(0), m_iconGame(0), m_iconTrophy(0), m_started(false),
	  m_phase(PHASE_ICONS)
{
	EnableGo(false);
	m_games = m_gl_user ? m_gl_user->getNumberUserGameList() : 0;
	// At least one element is allocated even without games, because m_current starts at 0 and
	// PaintDetail takes a reference to that entry. The trailing parentheses zero the offsets, so
	// each grid starts at its top.
	m_gridOffsets = new int[m_games > 0 ? m_games : 1]();
	m_myGames = new TavnetGameInfo[m_games > 0 ? m_games : 1];
	m_gameTrophies = new TavnetGameInfo[m_games > 0 ? m_games : 1];
	for (int i = 0; i < m_games; ++i)
	{
		std::snprintf(m_myGames[i].name, sizeof(m_myGames[i].name), "%s", m_gl_user->getUserGameName(i));
		m_myGames[i].gameId = std::atoi(m_gl_user->getUserGamePID(i));
		m_myGames[i].trophyScore = m_gl_user->getUserGameTrophy(i);
		std::snprintf(m_gameTrophies[i].name, sizeof(m_gameTrophies[i].name), "%s", m_myGames[i].name);
		m_gameTrophies[i].gameId = m_myGames[i].gameId;
	}
	EnsureMessageBox();
}

TavnetStateTrophy::~TavnetStateTrophy()
{
	delete[] m_gridOffsets;
	delete[] m_myGames;
	delete[] m_gameTrophies;
}

// Rows of three needed for the game's full list, rounded up: 7 trophies give (7 + 2) / 3 = 3 rows.
// An index out of range gives 0, so callers may pass m_current unchecked.
int TavnetStateTrophy::GetPageLines(int game) const
{
	if (game < 0 || game >= m_games)
		return 0;
	return (m_gameTrophies[game].trophyCount + 2) / 3;
}

// Walks on from m_iconGame through the icons stored locally and stops at the first one missing,
// which it requests; the reply or failure advances the cursor and calls this again. Once all games
// are passed, the cursor returns to 0 for the trophy icons and the first held list is requested.
void TavnetStateTrophy::LoadGameIcon()
{
	while (m_iconGame < m_games)
	{
		TavnetGameInfo& game = m_myGames[m_iconGame];
		game.icon = LoadPicFromLocal(IconName("Game-%d", game.gameId).c_str());
		if (!game.icon)
		{
			m_gl_user->sendGetGameIcon(game.gameId);
			return;
		}
		++m_iconGame;
	}
	m_iconGame = 0;
	m_phase = PHASE_HELD;
	if (m_games > 0)
		m_gl_user->sendGetUserGameTrophyList(m_myGames[m_listIndex].gameId, m_gl_user->getUserName());
}

// Works like LoadGameIcon but with two cursors, game and trophy within it. Only m_myGames is
// walked, so icons are fetched just for trophies the user holds; a game with none, or one whose
// last trophy is passed, moves on to the next game at trophy 0.
void TavnetStateTrophy::LoadCurTrophyIcon()
{
	m_phase = PHASE_TROPHY_ICONS;
	while (m_iconGame < m_games)
	{
		TavnetGameInfo& game = m_myGames[m_iconGame];
		if (m_iconTrophy >= game.trophyCount)
		{
			++m_iconGame;
			m_iconTrophy = 0;
			continue;
		}
		TrophyInfo& t = game.trophies[m_iconTrophy];
		t.icon = LoadPicFromLocal(IconName("Trophy-%d", t.id).c_str());
		if (!t.icon)
		{
			m_gl_user->sendGetTrophyIcon(t.id);
			return;
		}
		++m_iconTrophy;
	}
	m_phase = PHASE_DONE;
}

void TavnetStateTrophy::UpdateAnimation()
{
	// The chain starts here once, not in the constructor; with no games it never starts, so no
	// request is sent for an entry that doesn't exist.
	if (!m_started && m_games > 0)
	{
		m_started = true;
		LoadGameIcon();
	}
	TavnetState::UpdateAnimation();
}

void TavnetStateTrophy::OnRequestSuccess(int function, char* data, int length)
{
	// Built with the explicit length, so zero bytes inside the reply survive; null data or a
	// length of 0 or less gives an empty string.
	const std::string reply = data && length > 0 ? std::string(data, (size_t)length) : std::string();
	switch (function)
	{
	case 90:
		if (m_iconGame < m_games && !reply.empty())
		{
			TavnetGameInfo& game = m_myGames[m_iconGame];
			KeepIcon(game.icon, GameIconPng(reply), IconName("Game-%d", game.gameId));
		}
		// Advances even when the reply was empty: otherwise LoadGameIcon would find the same icon
		// missing and request it again without end.
		++m_iconGame;
		LoadGameIcon();
		break;
	case 87:
	{
		if (m_listIndex >= m_games)
			break;
		int count = 0;
		TrophyInfo* list = processTrophyList(data, length, count);
		m_myGames[m_listIndex].SetTrophies(list, count);
		if (++m_listIndex < m_games)
			m_gl_user->sendGetUserGameTrophyList(m_myGames[m_listIndex].gameId, m_gl_user->getUserName());
		else
		{
			// The same cursor now starts its second pass, over the full lists. After that pass it
			// stays at m_games, so the range checks drop any further list reply.
			m_listIndex = 0;
			m_phase = PHASE_FULL;
			m_gl_user->sendGetGameTrophyList(m_myGames[0].gameId);
		}
		break;
	}
	case 86:
	{
		if (m_listIndex >= m_games)
			break;
		int count = 0;
		TrophyInfo* list = processTrophyList(data, length, count);
		m_gameTrophies[m_listIndex].SetTrophies(list, count);
		if (++m_listIndex < m_games)
			m_gl_user->sendGetGameTrophyList(m_myGames[m_listIndex].gameId);
		else
		{
			m_iconGame = 0;
			m_iconTrophy = 0;
			LoadCurTrophyIcon();
		}
		break;
	}
	case 84:
		if (m_iconGame < m_games && m_iconTrophy < m_myGames[m_iconGame].trophyCount)
		{
			TrophyInfo& t = m_myGames[m_iconGame].trophies[m_iconTrophy];
			KeepIcon(t.icon, Base64Bytes(data, length), IconName("Trophy-%d", t.id));
		}
		++m_iconTrophy;
		LoadCurTrophyIcon();
		break;
	default:
		TavnetState::OnRequestSuccess(function, data, length);
		break;
	}
}

void TavnetStateTrophy::OnRequestFailure(int function, int code)
{
	switch (function)
	{
	case 84:
		// A failed icon is skipped and the chain goes on; the painting keeps showing the animated
		// placeholder for it.
		++m_iconTrophy;
		LoadCurTrophyIcon();
		break;
	case 90:
		++m_iconGame;
		LoadGameIcon();
		break;
	case 87:
		// Without this held list the chain ends: no further lists or trophy icons are requested.
		m_phase = PHASE_DONE;
		break;
	default:
		TavnetState::OnRequestFailure(function, code);
		break;
	}
}

namespace
{
	//! Moves the rectangle {x, y, w, h}'s edges in by `by`; whether any of it is left.
	bool Inset(int* rect, int by)
	{
		// Both opposite edges move, so the size loses twice the step: {0, 0, 8, 20} by 4 leaves a
		// width of 0 and returns false, with the rectangle already changed.
		rect[0] += by;
		rect[1] += by;
		rect[2] -= 2 * by;
		rect[3] -= 2 * by;
		return rect[2] > 0 && rect[3] > 0;
	}
}

// Finds the game shown at a position (0 is the centre) for scroll s, or -1 if there is none. Games
// alternate around game 0: places 0, 1, -1, 2, -2 hold games 0, 2, 1, 4, 3. The scroll is rounded
// to the nearest cover: s = 70 has r = 70 > 60, so c = 1 and the centre shows game 2.
int TavnetStateTrophy::GameAt(int position, int s, int games)
{
	int c = s / 120, r = s % 120;
	if (r > 60)
		++c;
	else if (r < -60)
		--c;
	const int p = position + c;
	const int g = p >= 0 ? 2 * p : -2 * p - 1;
	return g < games ? g : -1;
}

// The cover's sideways offset, from the same rounding as GameAt; the two must change together or
// covers would jump to another game's place. For s = 70 the centre cover lies at 70 - 120 = -50,
// and position 1 at -170.
int TavnetStateTrophy::CoverX(int position, int s)
{
	int r = s % 120;
	if (r > 60)
		r -= 120;
	else if (r < -60)
		r += 120;
	return r - 120 * position;
}

// Looks the trophy up by id in the game's held list. On success *held points into that list, not
// to a copy; on failure it is left untouched, so callers set it to null first. The game index is
// not checked.
bool TavnetStateTrophy::Holds(int game, int trophyId, TrophyInfo** held) const
{
	const TavnetGameInfo& mine = m_myGames[game];
	for (int i = 0; i < mine.trophyCount; ++i)
		if (mine.trophies[i].id == trophyId)
		{
			if (held)
				*held = &mine.trophies[i];
			return true;
		}
	return false;
}

// Multiplies the current matrix, so it belongs between BeginDraw3D and EndDraw3D. Covers off the
// centre sit at a greater z value and turn: x = 120 gives z 430 and 24 degrees.
void TavnetStateTrophy::PlaceCover(int x)
{
	glTranslatef((float)x, -160.0f, (float)(400 + std::abs(x) / 4));
	glRotatef(x / 5.0f, 0, 1, 0);
}

// Window rectangle around all modules of the panel frame drawn at (u, 20). The cover's matrix must
// already be set by PlaceCover. Returns false for a frame without modules, where the starting
// extremes would make no rectangle.
bool TavnetStateTrophy::PanelBounds(int u, int* out)
{
	tavnet::CTavnetASprite* menu = m_pHost->GetASprite(1);
	const int modules = menu->GetFrameModuleCount(7);
	if (modules < 1)
		return false;
	int left = 1 << 20, top = 1 << 20, right = -(1 << 20), bottom = -(1 << 20);
	for (int i = 0; i < modules; ++i)
	{
		left = std::min(left, menu->GetFrameModuleX(7, i));
		top = std::min(top, menu->GetFrameModuleY(7, i));
		right = std::max(right, menu->GetFrameModuleX(7, i) + menu->GetFrameModuleWidth(7, i));
		bottom = std::max(bottom, menu->GetFrameModuleY(7, i) + menu->GetFrameModuleHeight(7, i));
	}
	return m_pHost->GetGraphics()->WindowBounds(u + left, 20 + top, right - left, bottom - top, out);
}

bool TavnetStateTrophy::CentreHides(int* out)
{
	const int s = m_scroll + m_dragDelta;
	int box[4];
	// Only a cover facing the screen squarely fills its bounds; one turned mid-drag does not.
	if (GameAt(0, s, m_games) < 0 || CoverX(0, s) != 0 || !m_pHost->GetASprite(1)->OpaqueFrameBox(7, box))
		return false;
	tavnet::CTavnetGraphics* gr = m_pHost->GetGraphics();
	gr->BeginDraw3D();
	PlaceCover(0);
	const bool known = gr->WindowBounds(CoverU(0) + box[0], 20 + box[1], box[2], box[3], out);
	gr->EndDraw3D();
	// Its edge pixels blend with what is behind where the screen cuts across its pixels.
	return known && Inset(out, 4);
}

bool TavnetStateTrophy::SideHides(int position, const int* box, int* out)
{
	const int s = m_scroll + m_dragDelta;
	if (GameAt(position, s, m_games) < 0)
		return false;
	const int x = CoverX(position, s);
	tavnet::CTavnetGraphics* gr = m_pHost->GetGraphics();
	gr->BeginDraw3D();
	PlaceCover(x);
	const bool known = gr->WindowInterior(CoverU(x) + box[0], 20 + box[1], box[2], box[3], out);
	gr->EndDraw3D();
	// A pixel's width off where the rasteriser, in its own arithmetic, puts the edges.
	return known && Inset(out, 1);
}

// The x at which a cover's face is drawn in its own plane: -126 at the centre, -163 for x = 120
// and -88 for x = -120, truncated toward zero. The hiding tests and the painting both use it, so
// the rectangles left out match what is drawn.
int TavnetStateTrophy::CoverU(int x)
{
	return (int)(-126 - x * 126.0 / 400);
}

void TavnetStateTrophy::PaintCover(int position, const std::vector<std::array<int, 4>>& hidden)
{
	const int s = m_scroll + m_dragDelta;
	const int g = GameAt(position, s, m_games);
	if (g < 0)
		return;
	const int x = CoverX(position, s);
	tavnet::CTavnetGraphics* gr = m_pHost->GetGraphics();
	gr->BeginDraw3D();
	PlaceCover(x);
	const int u = CoverU(x);
	int own[4];
	// With nothing in front, or bounds that can't be found, the whole face is drawn; leaving parts
	// out only saves drawing.
	if (hidden.empty() || !PanelBounds(u, own))
	{
		PaintCoverFace(g, position, u);
		gr->EndDraw3D();
		return;
	}
	// Draws only around the opaque panel in front, where the strips meet this cover (its
	// drawing stays within its panel; a margin spares the edge pixels).
	const int margin = 4;
	const int area[4] = {own[0] - margin, own[1] - margin, own[2] + 2 * margin, own[3] + 2 * margin};
	PaintAround(area, hidden, [&] { PaintCoverFace(g, position, u); });
	gr->EndDraw3D();
}

void TavnetStateTrophy::PaintCoverFace(int g, int position, int u)
{
	tavnet::CTavnetGraphics* gr = m_pHost->GetGraphics();
	tavnet::CTavnetASprite* menu = m_pHost->GetASprite(1);
	tavnet::CTavnetASprite* box = m_pHost->GetASprite(3);
	const int clip[4] = {u, 0, 480, 320};
	gr->SetClip(clip[0], clip[1], clip[2], clip[3]);
	// The centre cover facing the screen always lands on the same pixels, and every one of
	// them samples inside its tile: its opaque panel needs no blending.
	const bool exact = position == 0 && CoverX(position, m_scroll + m_dragDelta) == 0;
	gr->SetTexelExact(exact);
	PaintPanel(menu, 7, u, 20, exact, clip);
	gr->SetTexelExact(false);
	TavnetGameInfo& game = m_myGames[g];
	if (game.icon && !game.icon->IsNull())
		gr->DrawRegion(game.icon, 0, 0, 57, 57, TVN_PICTURE_TRANSFORM, u + 10, 30, 0);
	else
		box->PaintFrame(gr, 15 + m_frameCount % 8, u + 30, 44, 0);
	if (tavnet::CTavnetFont* f4 = m_pHost->GetFont(4))
		f4->DrawString(gr, game.name, u + 90, 35, tavnet::ANCHOR_LEFT | tavnet::ANCHOR_TOP, 150);
	if (tavnet::CTavnetFont* f10 = m_pHost->GetFont(10))
	{
		char text[16];
		std::snprintf(text, sizeof(text), "%d", m_gl_user->getUserGameTrophy(g));
		f10->DrawString(gr, text, u + 90, 70, tavnet::ANCHOR_LEFT | tavnet::ANCHOR_TOP);
		f10->UpdateStringSizeEN(text);
		menu->PaintFrame(gr, 133, u + 90 + f10->GetStringWidth() + 8, 68, 0);
	}
	// The centre cover always shows its grid; a side cover waits until the icon cursor has passed
	// its game.
	if (position == 0 || g < m_iconGame)
	{
		const TavnetGameInfo& full = m_gameTrophies[g];
		gr->SetClip(u, 100, 480, 185);
		for (int i = 0; i < full.trophyCount; ++i)
		{
			// Cells are 75 by 60: trophy 7 lands in column 1, row 2, at u + 110 and 229 plus the
			// scroll offset. HandleEventView's tap test relies on the same cell size.
			const int tx = u + 35 + 75 * (i % 3);
			const int ty = 109 + 60 * (i / 3) + m_gridOffsets[g];
			TrophyInfo* held = nullptr;
			if (Holds(g, full.trophies[i].id, &held))
			{
				if (held->icon && !held->icon->IsNull())
					gr->DrawRegion(held->icon, 0, 0, 48, 48, TVN_PICTURE_TRANSFORM, tx - 9, ty, 0);
				else
					box->PaintFrame(gr, 15 + m_frameCount % 8, tx, ty + 9, 0);
			}
			else
				menu->PaintFrame(gr, 223, tx - 12, ty, 0);
		}
		const int rows = GetPageLines(g);
		// More than three rows also keeps the divisor below above zero. The thumb takes 3 / rows
		// of the 190 pixel track: 5 rows give L = 114, and an offset of -60 out of -120 puts it at
		// 76 * 60 / 120 = 38.
		if (full.trophyCount > 9 && rows > 3)
		{
			const int L = 570 / rows;
			const int pos = (190 - L) * -m_gridOffsets[g] / (rows * 60 - 180);
			menu->PaintFrame(gr, 68, u + 237, 100, 0);
			for (int k = 0; k < L; k += 10)
				menu->PaintFrame(gr, 183, u + 237, 100 + pos + k, 0);
		}
	}
}

void TavnetStateTrophy::PaintPanel(tavnet::CTavnetASprite* sprite, int frame, int x, int y, bool exact, const int* clip)
{
	tavnet::CTavnetGraphics* gr = m_pHost->GetGraphics();
	// Turned, a cut module's pixels by the cut may sample the texel beside: only the panel on
	// whole texels is cut.
	if (!exact)
	{
		sprite->PaintFrame(gr, frame, x, y, 0);
		return;
	}
	// The parts are kept between frames and rebuilt when the sprite or its module count changes.
	// The frame number itself is not compared, so a caller using another frame must extend this
	// test.
	if (m_panelSprite != sprite || m_panelParts.size() != (size_t)std::max(sprite->GetFrameModuleCount(frame), 0))
	{
		m_panelSprite = sprite;
		m_panelParts = sprite->UncoveredParts(frame);
	}
	sprite->PaintFrameParts(gr, frame, x, y, m_panelParts, clip);
}

void TavnetStateTrophy::PaintView()
{
	tavnet::CTavnetGraphics* g = m_pHost->GetGraphics();
	// Drawn from the outermost in: each cover leaves out what the opaque panels drawn after it
	// on its side, and the centre's, fill. The backdrop is left out under all of them.
	const int order[6] = {-3, 3, -2, 2, -1, 1};
	std::array<int, 4> centre, side[6];
	const bool centreHides = CentreHides(centre.data());
	// Inside the rim strips: only the fill's tiles, whose seams a turned panel may sample across.
	int interior[4];
	const bool opaqueInside = m_pHost->GetASprite(1)->OpaqueFrameInterior(7, 4, interior);
	bool sideHides[6];
	for (int i = 0; i < 6; ++i)
		sideHides[i] = opaqueInside && SideHides(order[i], interior, side[i].data());
	// Collects the panels that cover what is drawn just before index first. Zero stands for the
	// backdrop, takes both sides and is tested first, so order[-1] is never read. For the cover at
	// -3 (first = 1) it takes -2 and -1 but not the positive positions.
	const auto hiddenAfter = [&](int first) {
		std::vector<std::array<int, 4>> hidden;
		if (centreHides)
			hidden.push_back(centre);
		for (int i = first; i < 6; ++i)
			if (sideHides[i] && (first == 0 || (order[i] < 0) == (order[first - 1] < 0)))
				hidden.push_back(side[i]);
		return hidden;
	};
	PaintAroundOrAll(hiddenAfter(0), [&] { m_pHost->GetASprite(0)->PaintFrame(g, 0, 0, 0, 0); });
	for (int i = 0; i < 6; ++i)
		PaintCover(order[i], hiddenAfter(i + 1));
	PaintCover(0, {});
	// The cover faces leave their own clip set, which would cut off what the base class paints.
	g->ResetClip();
	TavnetState::Paint();
}

void TavnetStateTrophy::PaintDetail()
{
	PaintView();
	m_pMessageBox->Repaint(m_pHost);
	// The tapped index refers to the full list, so a trophy the user doesn't hold can be opened
	// too; it gets the substitute frame in place of its icon.
	const TavnetGameInfo& full = m_gameTrophies[m_current];
	if (m_selTrophy < 0 || m_selTrophy >= full.trophyCount)
		return;
	tavnet::CTavnetGraphics* g = m_pHost->GetGraphics();
	tavnet::CTavnetASprite* menu = m_pHost->GetASprite(1);
	const TrophyInfo& t = full.trophies[m_selTrophy];
	TrophyInfo* held = nullptr;
	if (Holds(m_current, t.id, &held))
	{
		if (held->icon && !held->icon->IsNull())
			g->DrawRegion(held->icon, 0, 0, 48, 48, TVN_PICTURE_TRANSFORM, 221, 121, 0);
		else
			m_pHost->GetASprite(3)->PaintFrame(g, 15 + m_frameCount % 8, 230, 130, 0);
	}
	else
		menu->PaintFrame(g, 223, 215, 121, 0);
	if (tavnet::CTavnetFont* f10 = m_pHost->GetFont(10))
	{
		char text[16];
		std::snprintf(text, sizeof(text), "%d", t.points);
		f10->DrawString(g, text, 240, 170, tavnet::ANCHOR_RIGHT | tavnet::ANCHOR_TOP);
	}
	menu->PaintFrame(g, 133, 245, 168, 0);
	if (tavnet::CTavnetFont* f6 = m_pHost->GetFont(6))
	{
		// The running-text face is tiny: as large as the box's room under the points lets
		// the description stand.
		f6->DrawFitPage(g, t.description.c_str(), 240, 208, tavnet::ANCHOR_HCENTER | tavnet::ANCHOR_VCENTER, 190, 40, 2.0f, 3);
	}
}

void TavnetStateTrophy::Paint()
{
	m_pHost->ClearScreen();
	if (!m_pHost->GetGraphics() || !m_pHost->GetASprite(0) || !m_pHost->GetASprite(1) || !m_pHost->GetASprite(3))
		return;
	if (m_subState == 2)
		PaintDetail();
	else
		PaintView();
}

// A press inside the view is kept from the base class, while every release is passed on. A press
// that moves over 2 pixels becomes a sideways or a grid drag; one that stays put is a tap on
// release.
void TavnetStateTrophy::HandleEventView(const tavnet::_event& e)
{
	if (e.type == tavnet::TOUCH_PRESS)
	{
		if (e.x >= 0 && e.x <= 479 && e.y >= 0 && e.y <= 289)
		{
			m_pressX = e.x;
			m_pressY = e.y;
			m_pressed = true;
			m_hDrag = m_vDrag = false;
		}
		else
			TavnetState::HandleEvent(e);
		return;
	}
	if (e.type == tavnet::TOUCH_HELD)
	{
		const int dx = e.x - m_pressX, dy = e.y - m_pressY;
		if (m_pressed && (std::abs(dx) > 2 || std::abs(dy) > 2))
		{
			// Clearing m_pressed settles the drag's direction until the next press. Only a mostly
			// vertical move over a grid with more than three rows scrolls it; anything else drags
			// the covers.
			m_pressed = false;
			const bool inGrid = e.x >= 117 && e.x <= 366 && e.y >= 99 && e.y <= 288;
			if (std::abs(dx) < std::abs(dy) && inGrid && GetPageLines(m_current) > 3)
				m_vDrag = true;
			else
				m_hDrag = true;
		}
		if (m_hDrag)
			m_dragDelta = e.x - m_pressX;
		else if (m_vDrag && m_current >= 0 && m_current < m_games)
		{
			int& offset = m_gridOffsets[m_current];
			offset += e.y - m_pressY;
			// Each step moves the start point along, as the offset itself accumulates; the
			// sideways drag instead measures from the original press. With 5 rows the offset stays
			// within -120 to 0.
			m_pressY = e.y;
			const int low = 180 - 60 * GetPageLines(m_current);
			if (offset < low)
				offset = low;
			if (offset > 0)
				offset = 0;
		}
		return;
	}
	if (e.type == tavnet::TOUCH_RELEASE)
	{
		if (m_pressed)
		{
			m_pressed = false;
			if (e.x >= 124 && e.x <= 349 && e.y >= 101 && e.y <= 289 && m_current >= 0 && m_current < m_games)
			{
				// The grid offset is taken out to get the row: a tap at (200, 170) with offset -60
				// gives column 77 / 75 = 1 and row 130 / 60 = 2, so trophy 7.
				const int i = (e.x - 123) / 75 + ((e.y - m_gridOffsets[m_current] - 100) / 60) * 3;
				const TavnetGameInfo& full = m_gameTrophies[m_current];
				if (i >= 0 && i < full.trophyCount)
				{
					m_selTrophy = i;
					m_pMessageBox->SetTitle(full.trophies[i].name.c_str());
					m_pMessageBox->SetText("");
					m_subState = 2;
				}
			}
		}
		else if (m_vDrag)
			m_vDrag = false;
		else if (m_hDrag)
		{
			m_hDrag = false;
			int s = m_scroll + m_dragDelta;
			const int sign = s < 0 ? -1 : 1;
			// Snaps to the nearest cover, with the sign split off so both directions round alike:
			// 70 becomes 120, -50 becomes 0. The limits follow the alternating order: 4 games
			// allow -240 (game 3) to 120 (game 2).
			s = sign * ((std::abs(s) + 60) / 120) * 120;
			const int low = -(m_games / 2) * 120, high = ((m_games - 1) / 2) * 120;
			if (s < low)
				s = low;
			if (s > high)
				s = high;
			m_scroll = s;
			m_dragDelta = 0;
			const int m = m_scroll / 120;
			m_current = m >= 0 ? 2 * m : -2 * m - 1;
		}
		TavnetState::HandleEvent(e);
		return;
	}
	TavnetState::HandleEvent(e);
}

void TavnetStateTrophy::HandleEvent(tavnet::_event e)
{
	// An open detail box swallows every event and closes on a press. That press's release reaches
	// the view with m_pressed already false, so it can't open another trophy.
	if (m_subState == 2)
	{
		if (e.type == tavnet::TOUCH_PRESS)
			m_subState = 1;
		return;
	}
	HandleEventView(e);
}
