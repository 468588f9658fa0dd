/*
 * Runs the online client through a fixed chain of requests: log in, send a score, fetch a rank
 * list, then refetch it at intervals. UpdateAnimation runs once a frame and sends the request that
 * m_phase calls for, unless m_waiting says one is still open or m_nextSend lies ahead. The
 * OnRequest callbacks close the open request; a success moves the phase on, a failure keeps it so
 * that the same step is tried again. Paint reads the rows straight from the shared leaderboard
 * component and shows m_status below them.
 */
#include "OnlineDemoScreen.h"

#include "Gles/CTavnetGraphics.h"
#include "Online/Buddy/QuorbixUserFriend.h"
#include "Online/Leaderboard/QuorbixLeaderboard.h"
#include "Online/Login/QuorbixLogin.h"
#include "Online/User/QuorbixUser.h"
#include "System/CTavnetASprite.h"
#include "System/CTavnetFont.h"
#include "System/Menu.h"
#include "System/StringManager.h"

#include <cstdio>

namespace
{
	// The board and score the game's leaderboard page would send.
	const int kBoard = 116;
	const int kType = 2;
	const int kScore = 4200;
	// Paint stops after this many rows even if the board holds more.
	const int kRows = 7;
	// Frames to wait before a failed request is tried again.
	const int kRetryFrames = 90;
}

OnlineDemoScreen::OnlineDemoScreen(TavnetStateHandler* host)
	: TavnetState(host), m_phase(PHASE_LOGIN), m_waiting(false), m_frame(0), m_nextSend(0), m_lists(0), m_status("Logging in")
{
	Register();
	// The two soft keys every screen has: back leaves, go fetches the list again.
	delete m_pMenu;
	// The old menu is deleted before its pointer is overwritten. The items are added in the order
	// 0, 1, which UpdateAnimation relies on when it fetches them with GetItem.
	m_pMenu = new Menu(0, 0);
	MenuItem* back = m_pMenu->AddMenuItem(this, 0, tavnet::GetString(0), tavnet::_TouchRect{0, 283, 72, 32});
	back->SetPic(1, 15, 0, 283);
	back->SetSelPic(1, 149, 0, 283);
	MenuItem* go = m_pMenu->AddMenuItem(this, 1, tavnet::GetString(3), tavnet::_TouchRect{408, 283, 72, 32});
	go->SetPic(1, 16, 408, 283);
	go->SetSelPic(1, 150, 408, 283);
}

void OnlineDemoScreen::OnMenuItemClicked(int id)
{
	// A refetch is accepted just while a list is shown and no request is open. Setting m_nextSend
	// to the current frame ends the wait, so the next UpdateAnimation sends.
	if (id == 0)
		m_pHost->PopTavnetState(true);
	else if (m_phase == PHASE_SHOWN && !m_waiting)
		m_nextSend = m_frame;
}

OnlineDemoScreen::~OnlineDemoScreen()
{
	// The components are shared, so another screen may have registered itself since. A component
	// is released just when this screen is still its observer; otherwise the newer registration
	// would be lost.
	for (tavnet::QuorbixWebComponent* c : std::initializer_list<tavnet::QuorbixWebComponent*>{CTavnetProcess::m_gl_login,
			 CTavnetProcess::m_gl_user, CTavnetProcess::m_gl_userFriend, CTavnetProcess::m_gl_leaderboard})
		if (c && c->GetObserver() == this)
			c->RegisterObserver(nullptr);
}

void OnlineDemoScreen::Register()
{
	CTavnetProcess::m_gl_login->RegisterObserver(this);
	CTavnetProcess::m_gl_user->RegisterObserver(this);
	CTavnetProcess::m_gl_userFriend->RegisterObserver(this);
	CTavnetProcess::m_gl_leaderboard->RegisterObserver(this);
}

void OnlineDemoScreen::UpdateAnimation()
{
	TavnetState::UpdateAnimation();
	// The screen may come before the host's first frame, which loads the texts.
	if (m_frame == 0)
	{
		// m_frame is 0 in the first call alone, so the titles set in the constructor are replaced
		// once.
		m_pMenu->GetItem(0)->SetTitle(tavnet::GetString(0));
		m_pMenu->GetItem(1)->SetTitle(tavnet::GetString(3));
	}
	++m_frame;
	m_process.update();
	// m_nextSend starts at 0, so the login goes out in the first call. With a request open nothing
	// more is sent, which keeps the steps in order.
	if (m_waiting || m_frame < m_nextSend)
		return;
	tavnet::QuorbixLeaderboard* board = CTavnetProcess::m_gl_leaderboard;
	switch (m_phase)
	{
	case PHASE_LOGIN:
		CTavnetProcess::m_gl_login->SendLogin("demo", "demo", 0, 1, false, nullptr, "EN");
		break;
	case PHASE_SCORE:
		board->sendHighScore(kScore, kBoard, kType);
		break;
	// Both phases send the same request; they differ in that a click may bring the next one
	// forward only in PHASE_SHOWN.
	case PHASE_RANKS:
	case PHASE_SHOWN:
		board->sendRankGet(kBoard, 0, 100, kType, true);
		break;
	}
	// Set after the send has returned, so the answer has to arrive later: a callback from inside
	// the send would have its cleared flag set again here.
	m_waiting = true;
}

void OnlineDemoScreen::OnRequestSuccess(int function, char*, int)
{
	// Cleared for a reply to any function. One that matches no branch below leaves the phase
	// alone, so the current step is sent again.
	m_waiting = false;
	tavnet::QuorbixLeaderboard* board = CTavnetProcess::m_gl_leaderboard;
	if (function == 15)
	{
		// The leaderboard page copies the login's ids into the other components.
		const char* uid = CTavnetProcess::m_gl_login->GetUID();
		for (tavnet::QuorbixComponent* c : std::initializer_list<tavnet::QuorbixComponent*>{board, CTavnetProcess::m_gl_user,
				 CTavnetProcess::m_gl_userFriend})
		{
			c->SetUID(uid);
			c->SetVGI(CTavnetProcess::m_gl_login->GetVGI());
		}
		m_phase = PHASE_SCORE;
		// The uid may be null, and adding a null pointer to a std::string is undefined, hence the
		// "?".
		m_status = std::string("Logged in as ") + (uid ? uid : "?");
	}
	else if (function == 0)
	{
		m_phase = PHASE_RANKS;
		m_status = "Score sent";
	}
	else if (function == 12)
	{
		++m_lists;
		m_phase = PHASE_SHOWN;
		// A list that arrives at frame 200 is fetched again at frame 350.
		m_nextSend = m_frame + kRefreshFrames;
		char text[64];
		std::snprintf(text, sizeof(text), "%d players", board->getLeaderboardSize() < 0 ? 0 : board->getLeaderboardSize());
		m_status = text;
	}
}

void OnlineDemoScreen::OnNetworkError()
{
	OnRequestFailure(-1, -2);
}

void OnlineDemoScreen::OnRequestTimeout(int function)
{
	// Timeouts and network errors share the failure path and differ in the code shown: 41 here, -2
	// for the network.
	OnRequestFailure(function, 41);
}

void OnlineDemoScreen::OnRequestFailure(int, int code)
{
	// The phase stays as it is, so the failed step is repeated: after a failure at frame 100 the
	// next send comes at frame 190.
	m_waiting = false;
	m_nextSend = m_frame + kRetryFrames;
	m_status = "Error " + std::to_string(code);
}

void OnlineDemoScreen::Paint()
{
	tavnet::CTavnetGraphics* g = m_pHost->GetGraphics();
	tavnet::CTavnetASprite* bg = m_pHost->GetASprite(0);
	tavnet::CTavnetASprite* flags = m_pHost->GetASprite(2);
	tavnet::CTavnetFont* title = m_pHost->GetFont(0);
	tavnet::CTavnetFont* text = m_pHost->GetFont(3);
	tavnet::CTavnetFont* numbers = m_pHost->GetFont(10);
	// The flags sprite is left out of this test because the rows can be drawn without it.
	if (!g || !bg || !title || !text || !numbers)
		return;
	bg->PaintFrame(g, 1, 0, 0, 0);
	title->DrawString(g, "Leaderboard", 240, 8, tavnet::ANCHOR_HCENTER | tavnet::ANCHOR_TOP);

	const tavnet::QuorbixLeaderboard* board = CTavnetProcess::m_gl_leaderboard;
	// Negative until there is a list, which skips the loop and brings up the waiting text; an
	// empty list gives 0 and shows neither.
	const int rows = board->getLeaderboardSize();
	for (int i = 0; i < rows && i < kRows; ++i)
	{
		// Rows are 26 apart: the first is at 84 and the seventh at 240, clear of the status line
		// at 299.
		const int y = 84 + i * 26;
		numbers->DrawNumber(g, board->getLeaderboardEntryPlayerPosition(i), 70, y, tavnet::ANCHOR_RIGHT);
		if (flags)
		{
			// At the size the client's own lists draw them, so that a flag stays in its row
			// and clear of the name.
			g->BeginScale(0.6f, 0.6f, 84, y + 1);
			flags->PaintFrame(g, TavnetState::CountryToIndex(board->getLeaderboardEntryPlayerCountry(i)), 84, y + 1, 0);
			g->EndScale();
		}
		text->DrawString(g, board->getLeaderboardEntryPlayerName(i), 120, y, 0, 200);
		numbers->DrawNumber(g, board->getLeaderboardEntryPlayerScore(i), 430, y, tavnet::ANCHOR_RIGHT);
	}
	if (rows < 0)
		text->DrawString(g, "Waiting for the rank list", 240, 160, tavnet::ANCHOR_HCENTER | tavnet::ANCHOR_VCENTER);

	text->DrawString(g, m_status.c_str(), 240, 299, tavnet::ANCHOR_HCENTER | tavnet::ANCHOR_VCENTER, 320);
	TavnetState::Paint();
}
