/*
 * Runs the online session behind the rank boards as a state machine: boards and replies call
 * SetOnlineSubState, whose cases push boards, send requests and may move straight on to another
 * state. Update polls the client, starts the next upload while m_remaining is positive and acts on
 * m_errorCode, which the failure callbacks set. For each list, a successful upload leads to the
 * rank request and the list reply is copied into m_rows; idle frames after the last list go to
 * photos.
 */
#include "GameMenu/PageLeaderboard.h"

#include "Common/AnimObject2D.h"
#include "Common/GameHelper.h"
#include "Common/Graphics.h"
#include "Common/Mouse.h"
#include "Common/WideText.h"
#include "Game/CTavnetProcess.h"
#include "GameMenu/PageTB.h"
#include "GameMenu/UILayout.h"
#include "Lang.h"
#include "MiniGame/MiniGameDatabase.h"
#include "NMPlayer.h"
#include "NMPlayerMgr.h"
#include "Online/Buddy/QuorbixUserFriend.h"
#include "Online/Leaderboard/QuorbixLeaderboard.h"
#include "Online/Login/QuorbixLogin.h"
#include "Online/User/QuorbixUser.h"
#include "Root.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

PageLeaderboard* gLeaderboard = nullptr;
CTavnetProcess* gOnlineProc = nullptr;

namespace
{
	const wchar_t* GameText(int id)
	{
		return LangMgr::GetString(LangMgr::TEXT_GAMESTRING, id);
	}

	// OnRequestSuccess tests these ids before its switch. There they would reach the default case
	// and put the page in OSS_IDLE without saving the list.
	bool IsListReply(int fid)
	{
		return fid == 12 || fid == 13 || fid == 8888;
	}

	// A failure, timeout or garbled reply for these ids costs one picture only: the callers move
	// the photo cursor on instead of raising an error.
	bool IsPhotoRequest(int fid)
	{
		return fid == 70 || fid == 101;
	}

	bool LoggedIn()
	{
		return CTavnetProcess::m_gl_login && CTavnetProcess::m_gl_login->IsLoggedIn();
	}

	// The components this page observes.
	tavnet::QuorbixComponent* const* Components()
	{
		// Refilled on each call, because the shared pointers can change or be null; callers test
		// each entry. The login stays at index 0, since the loop that hands out the user id starts
		// at 1.
		static tavnet::QuorbixComponent* list[4];
		list[0] = CTavnetProcess::m_gl_login;
		list[1] = CTavnetProcess::m_gl_user;
		list[2] = CTavnetProcess::m_gl_userFriend;
		list[3] = CTavnetProcess::m_gl_leaderboard;
		return list;
	}
}

PageLeaderboard::PageLeaderboard()
{
	SetName("leaderboard");
	std::memset(m_rows, 0, sizeof(m_rows));
	m_stack = new UIMenuStack();
	m_confirm = new AnimObject2D();
	m_confirm->Load("data/menu/confirm.bsprite", "data/menu/confirm.png");
	m_confirm->SetScale(0.8f, 0.8f);
	m_confirm->SetEnabled(true);
	m_confirm->SetVisible(true);
	// Left, top, right and bottom in cursor coordinates; the hit tests include all four edges.
	m_confirmRect[0] = 80;
	m_confirmRect[1] = 10;
	m_confirmRect[2] = 80 + UIFrameWidth(m_confirm, 1);
	m_confirmRect[3] = 10 + UIFrameHeight(m_confirm, 1);
	gOnlineProc = new CTavnetProcess();
	for (int i = 0; i < 4; ++i)
		if (tavnet::QuorbixComponent* c = Components()[i])
			c->RegisterObserver(this);
	gLeaderboard = this;
	InitializeAvatarsAndFrags();
	// Until CreateMenuItemSceneNode switches to OSS_FORM, the page counts as already left and
	// Update would return 0.
	m_subState = OSS_LEAVING;
}

PageLeaderboard::~PageLeaderboard()
{
	m_stack->Clear();
	delete m_stack;
	m_stack = nullptr;
	delete m_confirm;
	delete m_msgBox;
	DestroyAvatarsAndFrags();
	// Another client may keep the shared components alive: they must not call a page that is gone.
	for (int i = 0; i < 4; ++i)
		if (tavnet::QuorbixComponent* c = Components()[i])
			if (c->GetObserver() == this)
				c->RegisterObserver(nullptr);
	delete gOnlineProc;
	gOnlineProc = nullptr;
	// A page constructed later has put itself here, and its pointer must survive the end of this
	// one.
	if (gLeaderboard == this)
		gLeaderboard = nullptr;
	std::memset(m_password, 0, sizeof(m_password));
}

int PageLeaderboard::CreateMenuItemSceneNode(int)
{
	UILayout::setBasePos(0);
	m_layout.release();
	m_layout.initSceneMgr();
	ReleaseItemStr();
	if (PageTB* tb = PageTB::msSingleton)
		tb->SetHeadEnable(false);
	SetOnlineSubState(OSS_FORM);
	return 0;
}

const wchar_t* PageLeaderboard::TakeLoginMessage()
{
	const wchar_t* m = m_loginMessage;
	m_loginMessage = nullptr;
	return m;
}

// ---------------------------------------------------------------- sub-states

void PageLeaderboard::SetOnlineSubState(int s)
{
	// Both fields are written before the switch because several cases call this method again, and
	// the nested call takes the outer state as the previous one. OSS_UPLOAD thus reaches OSS_WAIT
	// with OSS_UPLOAD before it, and the processing board is pushed.
	m_prevSubState = m_subState;
	m_subState = s;
	switch (s)
	{
	case OSS_WAIT:
		// Entering the wait state twice in a row must not stack a second processing board.
		if (m_prevSubState != OSS_WAIT)
			m_stack->Push(UIMenuStack::UIM_PROCESSING);
		break;
	case OSS_LOGIN:
		// The caller fills m_userName and m_password first. The state then stays OSS_LOGIN until a
		// reply or an error moves it.
		if (CTavnetProcess::m_gl_login)
			CTavnetProcess::m_gl_login->SendLogin(m_userName, m_password, 2, 1, false, nullptr, "EN");
		m_stack->Push(UIMenuStack::UIM_PROCESSING);
		break;
	case OSS_LOGGED_IN:
		// Drops the login form and the processing board together, so the leaderboard menu becomes
		// the bottom of the stack and going back from it logs out.
		m_stack->Clear();
		m_stack->Push(UIMenuStack::UIM_LEADERBOARD);
		SetOnlineSubState(OSS_IDLE);
		break;
	case OSS_UPLOAD:
		// Counting down before sending makes m_remaining the offset of the board in hand. With
		// m_boardId 30 and a count of 3, the boards go out as 32, 31 and 30, and list 0 holds
		// board 32.
		m_remaining -= 1;
		UploadRank(m_boardId + m_remaining);
		SetOnlineSubState(OSS_WAIT);
		break;
	case OSS_REQUEST:
		// m_remaining has not changed since the upload, so this asks for the ranks of the board
		// whose score was just sent.
		RequestRank(m_kind, m_boardId + m_remaining);
		break;
	case OSS_RECEIVED:
		// The rows are copied before the state turns idle, because an idle page lets Update start
		// the next upload.
		SaveRankToPage();
		m_stack->PopAndReturn();
		SetOnlineSubState(OSS_IDLE);
		// The rank board opens only after the last list; before that the idle state leads to the
		// next upload. The first board number of the request selects which board is shown.
		if (m_remaining == 0)
		{
			if (m_boardId == 115)
				m_stack->Push(UIMenuStack::UIM_BRAINTEST);
			else if (m_boardId == 116)
				m_stack->Push(UIMenuStack::UIM_STRESSTEST);
			else if (m_boardId == 117)
				m_stack->Push(UIMenuStack::UIM_VISIONTEST);
			else if (m_boardId >= 0 && m_boardId <= 104)
				m_stack->Push(UIMenuStack::UIM_SQUARE);
			else if (m_boardId >= 105 && m_boardId <= 114)
				m_stack->Push(UIMenuStack::UIM_SINGLE);
		}
		break;
	case OSS_LOGOUT:
		if (CTavnetProcess::m_gl_login)
			CTavnetProcess::m_gl_login->SendLogout();
		m_stack->Push(UIMenuStack::UIM_PROCESSING);
		break;
	case OSS_FORM:
		// A form brought back after a refused login replaces the one below it.
		if (m_stack->Top() && m_stack->Top()->m_kind == UIMenuStack::UIM_LOGIN)
			m_stack->Pop();
		m_stack->Push(UIMenuStack::UIM_LOGIN);
		break;
	case OSS_LEAVING:
		m_stack->Clear();
		break;
	default:
		break;
	}
}

void PageLeaderboard::GetLeaderboard(int kind, int board, int count)
{
	// Only records the request: Update sends the first upload once the page is idle and logged in.
	// The count must not exceed LISTS, since OnRequestSuccess ignores list replies beyond that.
	m_kind = kind;
	m_boardId = board;
	m_remaining = count;
	m_listsReceived = 0;
	for (int& n : m_rowCount)
		n = 0;
	ResetAvatarFlagState();
}

int PageLeaderboard::BoardType() const
{
	if (m_boardId <= 115)
		return 1;
	return m_boardId <= 117 ? 2 : 0;
}

int PageLeaderboard::GetCurrentUserLeaderboardScore(int board) const
{
	NMPlayer* player = NMPlayerMgr::msSingleton ? NMPlayerMgr::msSingleton->GetCurPlayer() : nullptr;
	if (!player || board > 117)
		return 0;
	const PlayerRecord& record = player->GetPlayerRecord();
	// Negative records are replaced before sending: by 0 for the brain test and the minigames, 100
	// for stress and 70 for vision. Minigame boards come in threes, so board 31 reads entry 10 of
	// k_MiniGameInfo with record index 1. The comparison with MINIGAME_BUILTIN_COUNT keeps that
	// index inside the table.
	int score = 0;
	if (board == 115)
		score = std::max(0, record.brainTestRecord.GetCurBrainCap());
	else if (board == 116)
		score = record.GetLowestStressDegree() < 0 ? 100 : record.GetLowestStressDegree();
	else if (board == 117)
		score = record.GetLowestVisionValue() < 0 ? 70 : record.GetLowestVisionValue();
	else if (board >= 0 && board / 3 < MINIGAME_BUILTIN_COUNT)
		score = std::max(0, record.GetMiniGameHighestRecord(k_MiniGameInfo[board / 3].name, board % 3));
	return score;
}

void PageLeaderboard::UploadRank(int board)
{
	m_lastScore = GetCurrentUserLeaderboardScore(board);
	// The type follows m_boardId, the first board of the request, while the score belongs to the
	// board passed in.
	const int type = BoardType();
	if (type && CTavnetProcess::m_gl_leaderboard)
		CTavnetProcess::m_gl_leaderboard->sendHighScore(m_lastScore, board, type);
}

void PageLeaderboard::RequestRank(int kind, int board)
{
	m_kind = kind;
	tavnet::QuorbixLeaderboard* lb = CTavnetProcess::m_gl_leaderboard;
	const int type = BoardType();
	// Kind 0 asks for no list: it goes through OSS_LOGGED_IN, which clears the stack and shows the
	// leaderboard menu again.
	if (kind == 0)
		SetOnlineSubState(OSS_LOGGED_IN);
	else if (!lb || !type)
		return;
	else if (kind == 1)
		lb->sendRankGet(board, 0, ROWS, type, true);
	else if (kind == 2)
		lb->sendRankGetAroundPlayer(board, ROWS, board == 115 ? 1 : type);
	else if (kind == 3)
		lb->sendRankGetFriends(board, ROWS, board == 115 ? 1 : type);
}

void PageLeaderboard::SaveRankToPage()
{
	tavnet::QuorbixLeaderboard* lb = CTavnetProcess::m_gl_leaderboard;
	// Lists are stored in order of arrival, so the number received so far is also the index of the
	// free slot.
	const int n = m_listsReceived;
	if (!lb || n < 0 || n >= LISTS)
		return;
	// The size comes from the service: a negative one counts as empty, and entries past ROWS are
	// dropped to stay inside the arrays.
	const int count = std::min(std::max(lb->getLeaderboardSize(), 0), (int)ROWS);
	m_rowCount[n] = count;
	const char* format = m_boardId == 115 ? "%d :%s: %d%%" : "%d :%s: %d";
	for (int i = 0; i < count; ++i)
	{
		const char* name = lb->getLeaderboardEntryPlayerName(i);
		const int position = lb->getLeaderboardEntryPlayerPosition(i), score = lb->getLeaderboardEntryPlayerScore(i);
		// A name too long for the row is cut, on a whole character, so that the row keeps its
		// score: cut off with it, the row would end inside the name, and a ':' in the name
		// would then be taken for the one before the score (a long "mira:..." showed "mira").
		char line[ROW_CHARS];
		// Measures the row with an empty name to learn what is left for it. Position 7 and score
		// 250 give "7 :: 250", 8 characters, which leaves 119 of the 127 usable bytes.
		const int rest = std::snprintf(line, sizeof(line), format, position, "", score);
		std::string shown = name ? name : "";
		const size_t room = rest > 0 && rest < (int)sizeof(line) ? sizeof(line) - 1 - (size_t)rest : 0;
		if (shown.size() > room)
		{
			size_t cut = room;
			// Bytes of the form 10xxxxxx continue a UTF-8 character. If the first byte to be
			// dropped is one, the cut moves back to where its character starts: with a two-byte
			// character at 118 and 119 and room for 119, the cut becomes 118.
			while (cut > 0 && (static_cast<unsigned char>(shown[cut]) & 0xC0) == 0x80)
				--cut;
			shown.resize(cut);
		}
		std::snprintf(line, sizeof(line), format, position, shown.c_str(), score);
		const std::wstring wide = StringToWString(line);
		wchar_t* row = m_rows[n][i];
		const size_t len = std::min(wide.size(), (size_t)ROW_CHARS - 1);
		std::wmemcpy(row, wide.c_str(), len);
		// At least one zero always follows, as len is at most ROW_CHARS - 1; the fill also wipes
		// what a longer earlier row left behind.
		std::wmemset(row + len, 0, ROW_CHARS - len);
		m_flagFrame[n][i] = FlagFrameOfCountry(lb->getLeaderboardEntryPlayerCountry(i));
		std::memset(m_userNames[n][i], 0, NAME_BYTES);
		if (name)
			std::strncpy(m_userNames[n][i], name, NAME_BYTES - 1);
		// A name of 15 bytes fits with its final zero; one of 16 is marked as cut.
		m_nameCut[n][i] = name && std::strlen(name) > NAME_BYTES - 1;
	}
	// Raised only after the rows are filled, because PhotoStep and MovePhotoCursor take it as the
	// number of usable lists.
	m_listsReceived = n + 1;
}

// ---------------------------------------------------------------- replies

void PageLeaderboard::OnRequestSuccess(int fid, char* data, int length)
{
	if (IsListReply(fid))
	{
		// Only the list this page asked for, and never more lists than a request holds.
		if (m_subState == OSS_REQUEST && m_listsReceived < LISTS)
			SetOnlineSubState(OSS_RECEIVED);
		return;
	}
	switch (fid)
	{
	// Takes the page from the wait after an upload to the request for the same board.
	case 0:
		SetOnlineSubState(OSS_REQUEST);
		break;
	case 15:
		if (tavnet::QuorbixLogin* login = CTavnetProcess::m_gl_login)
		{
			// Starts at 1 because the login is the source of the id. The other components get it
			// before OSS_LOGGED_IN opens the menu from which requests are made.
			for (int i = 1; i < 4; ++i)
				if (tavnet::QuorbixComponent* c = Components()[i])
					c->SetUID(login->GetUID());
			if (CTavnetProcess::m_gl_leaderboard)
				CTavnetProcess::m_gl_leaderboard->SetVGI(login->GetVGI());
		}
		SetOnlineSubState(OSS_LOGGED_IN);
		break;
	case 17:
		SetOnlineSubState(OSS_LEAVING);
		break;
	case 70:
		// A photo takes two replies: m_photoPending is 1 while the avatar's location is awaited, 2
		// while the picture is, and 0 when nothing is under way. A reply that does not match the
		// stage is ignored, so a late one cannot land on another row.
		if (m_photoPending != 1)
			break;
		// After the log-out no picture is fetched any more.
		if (LoggedIn() && CTavnetProcess::m_gl_user && CTavnetProcess::m_gl_user->getOtherUserAvatar()
			&& *CTavnetProcess::m_gl_user->getOtherUserAvatar())
		{
			CTavnetProcess::m_gl_user->sendDownloadAvatar(CTavnetProcess::m_gl_user->getOtherUserAvatar());
			m_photoPending = 2;
		}
		else
			MovePhotoCursor();
		break;
	case 101:
		if (m_photoPending == 2)
			SaveAvatarToTexture(data, length);
		break;
	// These replies leave the state alone. The default below would make the page idle, and Update
	// could then start an upload or a photo in the middle of another step.
	case 11: case 16: case 61: case 62: case 68: case 74: case 75: case 76: case 77:
		break;
	default:
		SetOnlineSubState(OSS_IDLE);
		break;
	}
}

void PageLeaderboard::OnRequestFailure(int fid, int code)
{
	// Other errors are only recorded here, because replies arrive inside gOnlineProc->update();
	// Update changes boards and state after that call has returned.
	if (fid == 59)
		m_errorCode = 0;
	else if (IsPhotoRequest(fid))
		MovePhotoCursor();
	else
		m_errorCode = code;
}

void PageLeaderboard::OnUnreadableReply(int fid)
{
	// A photo the service garbled only leaves its entry without a picture; the list stays.
	if (IsPhotoRequest(fid))
		MovePhotoCursor();
	else
		OnNetworkError();
}

void PageLeaderboard::OnRequestTimeout(int fid)
{
	// Outside OSS_LOGOUT, Update answers 41 by just taking the processing boards away; during a
	// log-out it shows the network message and leaves. Photo requests and id 59 reset the code, so
	// their timeouts go unnoticed by the player.
	m_errorCode = 41;
	if (IsPhotoRequest(fid))
	{
		MovePhotoCursor();
		m_errorCode = 0;
	}
	else if (fid == 59)
		m_errorCode = 0;
}

void PageLeaderboard::OnNetworkError()
{
	// Update ends the page on this code in whatever state it is.
	m_errorCode = -2;
}

// ---------------------------------------------------------------- frame

void PageLeaderboard::ShowNetworkMessageAndLeave()
{
	// A message still open is replaced. The state turns to OSS_LEAVING at once, but Update returns
	// -1 while the box exists, so the page ends only after the player closes it.
	delete m_msgBox;
	m_msgBox = new UIMsgBox(const_cast<wchar_t*>(GameText(495)), nullptr, 427, 260, 0);
	SetOnlineSubState(OSS_LEAVING);
	m_errorCode = 0;
}

void PageLeaderboard::PopWaitBoards()
{
	// A loop, because OSS_LOGIN and OSS_LOGOUT push a processing board without looking whether one
	// is already on top.
	while (m_stack->Top() && m_stack->Top()->m_kind == UIMenuStack::UIM_PROCESSING)
		m_stack->PopAndReturn();
}

int PageLeaderboard::GetButtonPressed() const
{
	// Gives 1 on the button and -1 elsewhere or without a mouse. This one only drives the pulse in
	// Paint; the action hangs on GetButtonReleased.
	Mouse* m = UIMouse();
	return m && m->IsButtonDown(0) && m_confirmRect[0] <= m->GetCursorX() && m->GetCursorX() <= m_confirmRect[2]
		&& m_confirmRect[1] <= m->GetCursorY() && m->GetCursorY() <= m_confirmRect[3] ? 1 : -1;
}

int PageLeaderboard::GetButtonReleased() const
{
	Mouse* m = UIMouse();
	return m && m->WasButtonReleased(0) && m_confirmRect[0] <= m->GetCursorX() && m->GetCursorX() <= m_confirmRect[2]
		&& m_confirmRect[1] <= m->GetCursorY() && m->GetCursorY() <= m_confirmRect[3] ? 1 : -1;
}

int PageLeaderboard::Update()
{
	// While a message is open, neither the boards nor the client are updated. The closing frame
	// still returns -1, and the next one sees OSS_LEAVING and returns 0.
	if (m_msgBox)
	{
		// Its button or the back button closes the message.
		const bool back = GetButtonReleased() == 1;
		if (m_msgBox->update() == 0 || back)
		{
			delete m_msgBox;
			m_msgBox = nullptr;
		}
		return -1;
	}
	m_stack->update();
	if (gOnlineProc)
		gOnlineProc->update();
	tavnet::QuorbixLogin* login = CTavnetProcess::m_gl_login;
	if (login && login->IsLoggedIn() && m_subState == OSS_IDLE)
	{
		// Remaining lists come before photos, so no picture is requested between two uploads.
		if (m_remaining > 0)
			SetOnlineSubState(OSS_UPLOAD);
		else
			PhotoStep();
	}
	if (m_errorCode != 0)
	{
		// The wait boards must go first: OSS_FORM replaces an old login form only when it is on
		// top, and a processing board above it would leave two forms on the stack.
		PopWaitBoards();
		if (m_subState == OSS_LOGOUT)
		{
			// The log-out was not confirmed; the player is logged out here all the same and
			// leaves: an unanswered one says so like a network error, a refused one needs
			// no word.
			if (m_errorCode == 41 || m_errorCode == -2)
			{
				ShowNetworkMessageAndLeave();
				return -1;
			}
			SetOnlineSubState(OSS_LEAVING);
			m_errorCode = 0;
		}
		// After a refused log-out the code is already 0 here and falls through to the default, so
		// the leaving state stands.
		switch (m_errorCode)
		{
		case -2:
			ShowNetworkMessageAndLeave();
			return -1;
		case 1: case 4: case 62:
			SetOnlineSubState(OSS_FORM);
			break;
		case 49: case 60:
			// Set before OSS_FORM pushes the form, so the text is ready for TakeLoginMessage when
			// the form appears.
			m_loginMessage = GameText(457);
			SetOnlineSubState(OSS_FORM);
			break;
		case 67:
			m_loginMessage = GameText(456);
			SetOnlineSubState(OSS_FORM);
			break;
		default:
			break;
		}
		m_errorCode = 0;
	}
	m_pressed = GetButtonPressed();
	m_released = GetButtonReleased();
	// Read only now, since the boards' own update and the error handling above may have changed
	// the stack.
	UIMenu* top = m_stack->Top();
	if (m_released == 1 && top && top->m_kind == UIMenuStack::UIM_PROCESSING)
	{
		// A reply that never completes would hold the player until the request times out:
		// back drops whatever is under way (a log-out included) and leaves at once. A player
		// still logged in is logged out on the way: the request goes out now and its reply
		// is not waited for.
		if (gOnlineProc)
			gOnlineProc->cancel();
		if (login && login->IsLoggedIn())
		{
			login->SendLogout();
			login->SendWithoutReply(kLeavingLogoutMs);
		}
		SetOnlineSubState(OSS_LEAVING);
	}
	else if (m_released == 1)
	{
		// On the login form nobody is logged in yet, so back leaves without sending a log-out.
		if (m_subState == OSS_FORM)
		{
			m_stack->Clear();
			SetOnlineSubState(OSS_LEAVING);
		}
		else if (m_stack->Empty())
			SetOnlineSubState(OSS_LOGOUT);
		else
		{
			// Back closes one board. The one below is entered again; when none is left, the player
			// is logged out, and the page leaves once that is answered.
			m_stack->Pop();
			if (m_stack->Empty())
				SetOnlineSubState(OSS_LOGOUT);
			else
				m_stack->Top()->enter();
		}
	}
	// Tested last, so a reply, an error or the back button that sets OSS_LEAVING ends the page in
	// the same frame.
	if (m_subState == OSS_LEAVING)
	{
		if (PageTB* tb = PageTB::msSingleton)
		{
			tb->setState(480);
			tb->SetTitle(GameText(44), 0, 5);
		}
		return 0;
	}
	return -1;
}

void PageLeaderboard::Paint()
{
	if (PageTB* tb = PageTB::msSingleton)
		tb->Paint(0);
	GFX_Start2DRender();
	m_stack->paint();
	irr::video::IVideoDriver* driver = Root::msSingleton ? Root::msSingleton->m_pDriver : nullptr;
	if (driver)
	{
		if (irr::video::ITexture* t = driver->getTexture("data/menu/confirm.png"))
			m_confirm->SetImage(t);
	}
	// The pulse is set before the button is painted and reset right after, so it lasts only for
	// frames in which the button is held.
	if (m_pressed == 1)
		GameHelper::SetPulse(m_confirm->GetRenderFX(), 0, 0);
	m_confirm->PaintFrame(1, (float)((m_confirmRect[0] + m_confirmRect[2]) / 2), (float)((m_confirmRect[1] + m_confirmRect[3]) / 2), 0);
	GameHelper::ResetPulse(m_confirm->GetRenderFX());
	if (m_msgBox)
		m_msgBox->paint();
	GFX_End2DRender();
}

// ---------------------------------------------------------------- for the boards

bool PageLeaderboard::isMyself(const wchar_t* name) const
{
	if (!name)
		return false;
	// Board names are wide and the login name is narrow, so the name is converted first. Letter
	// case is ignored: "Mira" matches a login typed as "mira".
	return strcasecmp(WStringToString(name).c_str(), m_userName) == 0;
}

void PageLeaderboard::SendAddUserFriendRequest()
{
	// The caller puts the name into m_friendName beforehand.
	if (CTavnetProcess::m_gl_userFriend)
		CTavnetProcess::m_gl_userFriend->sendAddUserFriend(m_friendName, nullptr);
}

const wchar_t* PageLeaderboard::GetMiniGameNameByLeaderboardLevel() const
{
	if (m_boardId == 115)
		return GameText(396);
	if (m_boardId == 116)
		return GameText(397);
	if (m_boardId == 117)
		return GameText(398);
	// Uses the same three boards per minigame as the score lookup: boards 30, 31 and 32 all give
	// the name of entry 10.
	if (m_boardId >= 0 && m_boardId / 3 < MINIGAME_BUILTIN_COUNT)
		return GameText(k_MiniGameInfo[m_boardId / 3].nameTextId);
	return GameText(399);
}

std::string PageLeaderboard::SiteAddress()
{
	// A variable set to an empty text still counts as set and yields an empty address.
	const char* e = std::getenv("CORTEX_SITE_URL");
	return e ? std::string(e) : std::string("https://www.example.org/cortex/");
}
