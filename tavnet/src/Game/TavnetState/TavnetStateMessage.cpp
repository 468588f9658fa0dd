/*
 * Lets the player read received and sent messages, answer friend requests, and write, send or
 * delete mail. m_subState names the current view; while a request runs or a box is open,
 * m_prevSubState holds the view underneath, which is painted below it and tells some replies where
 * they belong. Both lists live in the same message component, so changing between them means
 * fetching again. Touches either scroll, through HandleDrag and ChangeOffset, or reach the view's
 * menu, whose keys send the requests that OnRequestSuccess continues. The text painters measure
 * m_lines, on which the scroll range depends.
 */
#include "Game/TavnetState/TavnetStateMessage.h"

#include "Game/CTavnet.h"
#include "Game/TavnetState/TavnetStateEdit.h"
#include "Game/TavnetState/TavnetStateFriends.h"
#include "Game/TavnetState/TavnetStateLogin.h"
#include "Game/TavnetState/TavnetText.h"
#include "Gles/CTavnetGraphics.h"
#include "Online/Buddy/QuorbixUserFriend.h"
#include "Online/Message/QuorbixMessage.h"
#include "Online/User/QuorbixUser.h"
#include "System/CTavnetASprite.h"
#include "System/CTavnetFont.h"
#include "System/Menu.h"
#include "System/StringManager.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace
{
	int LangOffset(TavnetStateHandler* h)
	{
		CTavnet* host = dynamic_cast<CTavnet*>(h);
		const int l = host ? host->GetLanguage() : 0;
		return UNO_LANG_MAP[l >= 0 && l < 6 ? l : 0];
	}

	// A negative frame leaves the key without a normal picture, so it shows just while pressed.
	// Mind the order of the shifts: px and py move the pressed picture, fx and fy the normal one.
	void Item(Menu* m, tavnet::QuorbixObserver* o, int id, tavnet::_TouchRect r, int frame, int pressed, int px = 0,
		int py = 0, int fx = 0, int fy = 0)
	{
		MenuItem* item = m->AddMenuItem(o, id, nullptr, r);
		if (frame >= 0)
			item->SetPic(1, frame, fx, fy);
		item->SetSelPic(1, pressed, px, py);
	}
}

std::string TavnetStateMessage::TitleOf(const char* body)
{
	const std::string text = body ? std::string(body) : std::string();
	// Takes at most 31 bytes. If a two-byte character fills bytes 30 and 31 of a longer body,
	// text[31] is a continuation byte, so end drops to 30 and the title is 30 bytes long. A body
	// of 31 bytes or fewer is not shortened here, but the line break test below still keeps just
	// its first line.
	size_t end = std::min<size_t>(text.size(), 31);
	// The title's bytes end where a character ends: a character that would not fit whole
	// stays out (back over at most three continuation bytes to its lead byte).
	for (int back = 0; back < 3 && end > 0 && end < text.size() && ((unsigned char)text[end] & 0xC0) == 0x80; ++back)
		--end;
	std::string title = text.substr(0, end);
	const size_t cut = title.find_first_of("\r\n");
	if (cut != std::string::npos)
		title.resize(cut);
	return title;
}

// With a recipient the screen opens on the compose page, otherwise on the inbox. m_fixedRecipient
// doubles as the flag for the first mode, in which leaving the page or closing the sent notice
// pops the whole screen. It points into m_fixedRecipientText, so that string must not change
// afterwards.
TavnetStateMessage::TavnetStateMessage(TavnetStateHandler* host, const char* recipient)
	: TavnetState(host, true), m_subState(VIEW_INBOX), m_prevSubState(VIEW_INBOX), m_selected(-1), m_recipient(),
	  m_fixedRecipient(nullptr), m_title(), m_body(), m_thumbLength(0), m_thumbPos(0), m_offset(0), m_prevOffset(0),
	  m_dragY(0), m_dragging(false), m_moved(false), m_velocity(0), m_confirmOpen(false), m_inboxMenu(new Menu(0, 0)),
	  m_readMenu(new Menu(0, 0)), m_writeMenu(new Menu(0, 0)), m_confirmMenu(nullptr), m_sentMenu(new Menu(0, 0)),
	  m_deletePending(false), m_sentDone(false), m_readAfterRefresh(false), m_readingSent(false), m_lines(0),
	  m_readType(0)
{
	EnsureMessageBox();
	if (recipient)
	{
		m_fixedRecipientText = recipient;
		m_fixedRecipient = m_fixedRecipientText.c_str();
		std::snprintf(m_recipient, sizeof(m_recipient), "%s", recipient);
		EnableGo(true);
		m_subState = VIEW_WRITE;
	}
	else
	{
		EnableGo(false);
		m_subState = VIEW_INBOX;
	}
	m_prevSubState = m_subState;
	m_selected = m_gl_message->getMsgListCount() > 0 ? 0 : -1;
	if (MenuItem* go = m_pMenu->GetItemById(1))
		go->SetTitle(tavnet::GetString(41));
	const int k = LangOffset(host);
	Item(m_inboxMenu, this, 2048, {114, 250, 50, 48}, 18 + k, 154);
	Item(m_inboxMenu, this, 2049, {233, 250, 50, 48}, 24 + k, 155);
	Item(m_inboxMenu, this, 2053, {349, 250, 50, 48}, 224 + k, 157);
	Item(m_inboxMenu, this, 2052, {380, 22, 60, 35}, 198, 153, 0, 2);
	// This key reuses the picture of the inbox's key 2049, which stands at x 233. Here the key is
	// at 114, so the picture is shifted by 114 - 233 = -119.
	Item(m_sentMenu, this, 2049, {114, 250, 50, 48}, 24 + k, 155, 0, 0, -119, 0);
	Item(m_sentMenu, this, 2052, {380, 22, 60, 35}, 198, 153, 0, 2);
	Item(m_readMenu, this, 2304, {114, 232, 50, 48}, 42 + k, 158);
	Item(m_readMenu, this, 2305, {215, 232, 50, 48}, 48 + k, 159);
	Item(m_readMenu, this, 2306, {315, 232, 50, 48}, 54 + k, 160);
	Item(m_writeMenu, this, 2817, {355, 65, 40, 30}, -1, 151);
	m_confirmMenu = MakeYesNoMenu(this);
}

TavnetStateMessage::~TavnetStateMessage()
{
	delete m_inboxMenu;
	delete m_readMenu;
	delete m_writeMenu;
	delete m_confirmMenu;
	delete m_sentMenu;
}

Menu* TavnetStateMessage::ViewMenu() const
{
	switch (m_subState)
	{
	case VIEW_INBOX: return m_inboxMenu;
	case VIEW_READ: return m_readMenu;
	case VIEW_WRITE: return m_writeMenu;
	case VIEW_SENT: return m_sentMenu;
	default: return nullptr;
	}
}

// prev is the view painted under the box and the one restored when it closes.
void TavnetStateMessage::ShowBox(int title, const char* text, int prev)
{
	m_pMessageBox->SetTitle(title >= 0 ? tavnet::GetString(title) : "");
	m_pMessageBox->SetText(text);
	m_prevSubState = prev;
	m_subState = VIEW_BOX;
}

void TavnetStateMessage::Refresh()
{
	m_gl_message->SendGetMessageHeader(63, 0, 0, 0);
}

void TavnetStateMessage::RefreshSent()
{
	m_gl_message->SendGetMySentMessageHeader(2, 0, 0);
}

// Clamps the scroll position and places the scrollbar thumb. Lists show four rows, so six messages
// can scroll by two row heights; the thumb shrinks as the list grows, down to 10 pixels. The
// division by greatest is reached with more than four messages, when it cannot be zero. The result
// depends on m_subState, so callers set the view first.
void TavnetStateMessage::ChangeOffset(int offset)
{
	const int count = m_gl_message->getMsgListCount();
	if (m_subState == VIEW_INBOX || m_subState == VIEW_SENT)
	{
		const int greatest = count > 4 ? (count - 4) * kRowHeight : 0;
		m_offset = offset < 0 ? 0 : offset > greatest ? greatest : offset;
		if (count > 4)
		{
			m_thumbLength = kListHeight * kListHeight / (count * kRowHeight);
			if (m_thumbLength < 10)
				m_thumbLength = 10;
			m_thumbPos = m_offset * (kListHeight - m_thumbLength) / greatest;
		}
		return;
	}
	tavnet::CTavnetFont* font = m_pHost->GetFont(3);
	const int visible = m_subState == VIEW_READ ? 5 : 7;
	const int bar = m_subState == VIEW_READ ? 115 : 162;
	// m_lines comes from the last paint. Eight lines in the read view, with a line height of 16
	// and a spacing of 2, give 16 * 3 - 2 = 46. With exactly as many lines as fit, the value can
	// be negative, which the next line turns into 0.
	const int greatest = font && m_lines >= visible ? font->GetLineHeight() * (m_lines - visible) - font->GetLineSpacing() : 0;
	m_offset = offset < 0 ? 0 : offset > greatest ? (greatest > 0 ? greatest : 0) : offset;
	m_thumbPos = greatest > 0 ? m_offset * (bar - m_thumbLength) / greatest : 0;
}

// Each failed check opens a box that returns to the compose page with the input kept. The title is
// not typed by the player but taken from the body; both travel in Base64, which is why readers
// decode type 2.
void TavnetStateMessage::Send()
{
	if (!m_recipient[0])
		ShowBox(22, tavnet::GetString(177), VIEW_WRITE);
	else if (!CheckInput(m_recipient))
		ShowBox(22, GetErrorString(67), VIEW_WRITE);
	else if (!m_body[0])
		ShowBox(22, tavnet::GetString(186), VIEW_WRITE);
	else
	{
		std::snprintf(m_title, sizeof(m_title), "%s", TitleOf(m_body).c_str());
		Wait(m_subState);
		const std::string title = Base64Text(m_title), body = Base64Text(m_body);
		m_gl_message->SendOnlineMessage(m_recipient, 2, title.c_str(), body.c_str(), (int)body.size());
	}
}

// The index is checked because m_selected is -1 for an empty list. Types 1, 2 and 32 are read
// directly; for the others the inbox is fetched again first, and m_readAfterRefresh makes case 75
// send the read request. m_readingSent later decides which list the back key fetches and which
// delete request is sent.
void TavnetStateMessage::OpenSelected()
{
	if (m_selected < 0 || m_selected >= m_gl_message->getMsgListCount())
		return;
	const int id = m_gl_message->getMsgID(m_selected);
	if (m_subState == VIEW_SENT)
	{
		m_readingSent = true;
		m_gl_message->SendReadMySentMessage(id);
		Wait(VIEW_SENT);
		return;
	}
	m_readingSent = false;
	const int type = m_gl_message->getMsgType(m_selected);
	if (type == 1 || type == 2 || type == 32)
		m_gl_message->SendReadMessage(id);
	else
	{
		m_readAfterRefresh = true;
		Refresh();
	}
	Wait(VIEW_INBOX);
}

// Run this once per fetched list, since a second pass would decode plain text. Set m_subState
// beforehand: in VIEW_SENT the titles are decoded whatever their type.
void TavnetStateMessage::DecodeTitles()
{
	// Titles of player messages travel in Base64; the component's list is decoded in place.
	for (int i = 0; i < m_gl_message->getMsgListCount(); ++i)
		if (m_gl_message->getMsgType(i) == 2 || m_subState == VIEW_SENT)
		{
			const std::string title = m_gl_message->getMsgTitle(i);
			const std::string text = Base64Bytes(title.c_str(), (int)title.size());
			// Without a zero byte, find gives npos and the limit becomes the encoded length, which
			// is longer than the decoded text: "SGk=" has 4 characters and decodes to "Hi", so
			// nothing is lost.
			m_gl_message->setMsgTitle(i, text.substr(0, std::min(text.find('\0'), title.size())));
		}
}

void TavnetStateMessage::OnMenuItemClicked(int id)
{
	const int count = m_gl_message->getMsgListCount();
	switch (id)
	{
	// The back key. From the inbox the base class handles it; a sent message returns to the sent
	// list, a fixed recipient closes the screen, and the other views fetch the inbox, whose
	// arrival in case 75 switches the view.
	case 0:
		if (m_subState == VIEW_INBOX)
			TavnetState::OnMenuItemClicked(0);
		else if (m_subState == VIEW_READ && m_readingSent)
		{
			RefreshSent();
			Wait(m_subState);
		}
		else if (m_fixedRecipient)
			m_pHost->PopTavnetState(true);
		else
		{
			Refresh();
			EnableGo(false);
			Wait(m_subState);
		}
		return;
	case 1:
		if (m_subState == VIEW_WRITE)
			Send();
		return;
	case 2048:
	case 2304:
		if (id == 2304 && m_selected >= 0)
			std::snprintf(m_recipient, sizeof(m_recipient), "%s", m_gl_message->getMsgSender(m_selected));
		else
			std::memset(m_recipient, 0, sizeof(m_recipient));
		std::memset(m_title, 0, sizeof(m_title));
		std::memset(m_body, 0, sizeof(m_body));
		EnableGo(true);
		m_subState = VIEW_WRITE;
		m_offset = 0;
		return;
	// The yes/no menu also serves friend requests, so its titles are set on each use and
	// m_deletePending tells cases 1792 and 1793 which question was answered.
	case 2049:
	case 2305:
		if (count > 0 && m_selected >= 0)
		{
			m_confirmMenu->GetItemById(1793)->SetTitle(tavnet::GetString(162));
			m_confirmMenu->GetItemById(1792)->SetTitle(tavnet::GetString(161));
			m_confirmOpen = true;
			m_deletePending = true;
			ShowBox(37, tavnet::GetString(175), m_subState);
		}
		return;
	case 2052:
		if (m_subState == VIEW_SENT)
			RefreshSent();
		else
			Refresh();
		Wait(m_subState);
		return;
	case 2053:
		RefreshSent();
		Wait(VIEW_INBOX);
		return;
	case 2306:
		if (m_selected >= 0)
			TavnetState::m_gl_userFriend->sendAddUserFriend(m_gl_message->getMsgSender(m_selected), tavnet::GetString(149));
		Wait(VIEW_READ);
		return;
	case 2817:
		m_gl_userFriend->sendGetUserFriends(0, 0);
		Wait(VIEW_WRITE);
		return;
	case 1792:
		m_confirmOpen = false;
		if (m_deletePending)
		{
			const int msg = m_selected >= 0 ? m_gl_message->getMsgID(m_selected) : 0;
			if (m_prevSubState == VIEW_SENT || m_readingSent)
				m_gl_message->SendDeleteMySentMessage(msg);
			else
				m_gl_message->SendDeleteMessage(msg);
			m_deletePending = false;
			// Set directly so that m_prevSubState keeps the view the deletion began in: case 78
			// fetches the inbox again if that was VIEW_INBOX or VIEW_READ.
			m_subState = VIEW_LOADING;
		}
		else if (m_readType == 4 && m_selected >= 0)
		{
			m_gl_userFriend->sendConfirmUserFriend(m_gl_message->getMsgSender(m_selected), 1);
			m_subState = VIEW_LOADING;
		}
		else
			m_subState = m_prevSubState;
		return;
	case 1793:
		m_confirmOpen = false;
		if (m_deletePending)
		{
			m_deletePending = false;
			m_subState = m_prevSubState;
		}
		else if (m_readType == 4 && m_selected >= 0)
		{
			m_gl_userFriend->sendConfirmUserFriend(m_gl_message->getMsgSender(m_selected), 0);
			m_subState = VIEW_LOADING;
		}
		else
			m_subState = m_prevSubState;
		return;
	default:
		return;
	}
}

void TavnetStateMessage::OnRequestSuccess(int function, char* data, int length)
{
	const int count = m_gl_message->getMsgListCount();
	switch (function)
	{
	// The selection survives a refresh if its row still exists: with row 4 selected and three
	// messages left, it falls back to 0, and an empty list gives -1. The flags then decide whether
	// a pending read or the sent notice follows.
	case 75:
		m_subState = VIEW_INBOX;
		DecodeTitles();
		EnableGo(false);
		m_offset = 0;
		m_selected = count > 0 ? (m_selected >= 0 && m_selected < count ? m_selected : 0) : -1;
		ChangeOffset(0);
		if (m_readAfterRefresh)
		{
			m_readAfterRefresh = false;
			if (m_selected >= 0)
			{
				m_gl_message->SendReadMessage(m_gl_message->getMsgID(m_selected));
				Wait(VIEW_INBOX);
			}
		}
		else if (m_sentDone)
		{
			m_sentDone = false;
			ShowBox(-1, tavnet::GetString(176), VIEW_INBOX);
		}
		break;
	case 76:
	{
		m_readType = m_selected >= 0 ? m_gl_message->getMsgType(m_selected) : 0;
		m_readBody = m_gl_message->getMsgBody();
		if (m_readType == 2)
			m_readBody = Base64Bytes(m_readBody.c_str(), (int)m_readBody.size());
		// These types open as a page, but the friends list is fetched first because case 61 needs
		// it to decide on the add-friend key. Other types appear at once as a box with a yes/no
		// choice.
		if (m_readType == 1 || m_readType == 2 || m_readType == 32)
			m_gl_userFriend->sendGetUserFriends(0, 0);
		else
		{
			m_confirmMenu->GetItemById(1793)->SetTitle(tavnet::GetString(151));
			m_confirmMenu->GetItemById(1792)->SetTitle(tavnet::GetString(150));
			m_confirmOpen = true;
			ShowBox(-1, m_readBody.c_str(), VIEW_INBOX);
			m_pMessageBox->SetTitle(" ");
		}
		break;
	}
	// The friends list has two uses. If the compose page asked for it, it opens the friends screen
	// with the recipient buffer; otherwise a message is being opened. The player's own name counts
	// as known, ignoring case, so key 2306 is hidden for it as for existing friends.
	case 61:
		if (m_prevSubState == VIEW_WRITE)
		{
			m_subState = VIEW_WRITE;
			m_offset = 0;
			PushScreen(new TavnetStateFriends(m_pHost, m_recipient));
		}
		else
		{
			const char* sender = m_selected >= 0 ? m_gl_message->getMsgSender(m_selected) : "";
			bool known = strcasecmp(sender, m_gl_user->getUserName()) == 0;
			for (int i = 0; i < m_gl_userFriend->GetFriendsCount() && !known; ++i)
				known = strcasecmp(sender, m_gl_userFriend->GetName(i)) == 0;
			const bool plain = m_readType == 1 || m_readType == 32;
			m_readMenu->GetItemById(2304)->SetVisible(!plain);
			m_readMenu->GetItemById(2306)->SetVisible(!plain && !known);
			m_subState = VIEW_READ;
			m_offset = 0;
		}
		break;
	case 93:
		m_readBody = Base64Bytes(m_gl_message->getMsgBody(), (int)std::strlen(m_gl_message->getMsgBody()));
		m_readType = 2;
		m_readMenu->GetItemById(2304)->SetVisible(false);
		m_readMenu->GetItemById(2306)->SetVisible(false);
		m_subState = VIEW_READ;
		m_offset = 0;
		break;
	case 92:
		m_offset = 0;
		m_readingSent = false;
		m_subState = VIEW_SENT;
		DecodeTitles();
		m_selected = count > 0 ? 0 : -1;
		ChangeOffset(0);
		break;
	// With a fixed recipient the notice appears at once and closing it pops the screen. Otherwise
	// the inbox is fetched first, and case 75 shows the notice.
	case 77:
		m_sentDone = true;
		if (m_fixedRecipient)
			ShowBox(-1, tavnet::GetString(176), VIEW_WRITE);
		else
		{
			Refresh();
			Wait(VIEW_WRITE);
		}
		break;
	case 78:
		if (m_prevSubState == VIEW_INBOX || m_prevSubState == VIEW_READ)
		{
			Refresh();
			Wait(VIEW_INBOX);
		}
		break;
	case 94:
		RefreshSent();
		Wait(VIEW_SENT);
		break;
	case 62:
		Refresh();
		Wait(VIEW_INBOX);
		break;
	case 59:
		m_subState = VIEW_READ;
		m_offset = 0;
		break;
	default:
		TavnetState::OnRequestSuccess(function, data, length);
		break;
	}
}

void TavnetStateMessage::OnRequestFailure(int function, int code)
{
	if (function != 16)
	{
		m_pMessageBox->SetTitle(tavnet::GetString(22));
		// For a failed send, code 58 is shown with the text of 67, the same one Send uses when
		// CheckInput rejects the recipient.
		m_pMessageBox->SetText(GetErrorString(function == 77 && code == 58 ? 67 : code));
		m_subState = VIEW_BOX;
	}
	switch (function)
	{
	case 59:
	case 62:
	case 75:
	case 76:
	case 77:
	case 78:
		break;
	default:
		TavnetState::OnRequestFailure(function, code);
		break;
	}
}

// Keeps the content gliding after a drag, whose speed is the offset change per tick. A speed of 12
// moves 12, then 7, then 2, losing 5 each time until it is within 5; after that it drops by 1 per
// tick and stays at 1 until the offset meets a row boundary or an end stops it.
void TavnetStateMessage::UpdateAnimation()
{
	if (m_dragging)
		m_velocity = m_offset - m_prevOffset;
	else if (m_velocity > 5 || m_velocity < -5)
	{
		ChangeOffset(m_offset + m_velocity);
		m_velocity += m_velocity > 0 ? -5 : 5;
	}
	else if (m_velocity != 0)
	{
		const int before = m_offset;
		ChangeOffset(m_offset + m_velocity);
		if (m_offset % kRowHeight == 0 || m_offset == before)
			m_velocity = 0;
		else if (m_velocity > 1)
			--m_velocity;
		else if (m_velocity < -1)
			++m_velocity;
	}
	m_prevOffset = m_offset;
	for (Menu* m : {m_inboxMenu, m_readMenu, m_writeMenu, m_confirmMenu, m_sentMenu})
		m->Update();
	TavnetState::UpdateAnimation();
}

// Returns true when it used the event. The release is left to the caller, which must clear
// m_dragging and uses m_moved to tell a tap from a scroll. Moving the finger up from y 200 to 190
// adds 10 to the offset; steps of up to 2 pixels still count as a tap.
bool TavnetStateMessage::HandleDrag(const tavnet::_event& e, int top, int bottom)
{
	if (e.type == tavnet::TOUCH_PRESS && e.y >= top && e.y <= bottom)
	{
		m_dragY = e.y;
		m_dragging = true;
		m_moved = false;
		return true;
	}
	if (e.type == tavnet::TOUCH_HELD && m_dragging)
	{
		ChangeOffset(m_offset + m_dragY - e.y);
		if (std::abs(m_dragY - e.y) > 2)
			m_moved = true;
		m_dragY = e.y;
		return true;
	}
	return false;
}

// A tap on another row selects it, and a tap on the selected row opens it. The row follows from
// the touch and the scroll offset; rows at or beyond count are filler stripes and are ignored.
void TavnetStateMessage::HandleList(const tavnet::_event& e)
{
	const int count = m_gl_message->getMsgListCount();
	if (HandleDrag(e, kListTop, kListTop + kListHeight))
		return;
	if (e.type == tavnet::TOUCH_RELEASE && m_dragging)
	{
		m_dragging = false;
		if (!m_moved && e.x >= 34 && e.x <= 446 && e.y >= kListTop && e.y <= kListTop + kListHeight)
		{
			const int row = (e.y + m_offset - kListTop) / kRowHeight;
			if (row < count)
			{
				if (row != m_selected)
				{
					m_selected = row;
					m_velocity = 0;
				}
				else
					OpenSelected();
			}
		}
		return;
	}
	Menu* menu = ViewMenu();
	if (!menu || !menu->HandleEvent(e))
		TavnetState::HandleEvent(e);
}

void TavnetStateMessage::HandleText(const tavnet::_event& e)
{
	const bool write = m_subState == VIEW_WRITE;
	if (HandleDrag(e, 102, write ? 264 : 217))
		return;
	if (write && e.type == tavnet::TOUCH_PRESS && e.x >= 107 && e.x <= 376 && e.y >= 65 && e.y <= 89)
	{
		PushScreen(new TavnetStateEdit(m_pHost, tavnet::GetString(148), m_recipient, false, 15, false));
		return;
	}
	// The body editor opens on release, not on press, because a press in this area may be the
	// start of a scroll.
	if (e.type == tavnet::TOUCH_RELEASE && m_dragging)
	{
		m_dragging = false;
		if (write && !m_moved && e.x >= 80 && e.x <= 399 && e.y >= 100 && e.y <= 259)
		{
			PushScreen(new TavnetStateEdit(m_pHost, tavnet::GetString(25), m_body, false, 179, true));
		}
		return;
	}
	Menu* menu = ViewMenu();
	if (!menu || !menu->HandleEvent(e))
		TavnetState::HandleEvent(e);
}

void TavnetStateMessage::HandleEvent(tavnet::_event e)
{
	switch (m_subState)
	{
	case VIEW_INBOX:
	case VIEW_SENT:
		HandleList(e);
		break;
	case VIEW_READ:
	case VIEW_WRITE:
		HandleText(e);
		break;
	case VIEW_BOX:
		if (m_confirmOpen && m_confirmMenu->HandleEvent(e))
			break;
		// While a question is open, a press on the box itself is ignored and one beside it closes
		// it. If that leads back to the inbox, the list is fetched again.
		if (e.type == tavnet::TOUCH_PRESS && !(m_confirmOpen && m_pMessageBox->IsOn(tavnet::_TouchPoint{e.x, e.y})))
		{
			const bool wasConfirm = m_confirmOpen;
			m_subState = m_prevSubState;
			if (m_fixedRecipient && m_sentDone)
			{
				m_sentDone = false;
				m_pHost->PopTavnetState(true);
			}
			else if (m_subState == VIEW_INBOX && wasConfirm)
			{
				Refresh();
				Wait(VIEW_INBOX);
			}
			m_confirmOpen = false;
		}
		break;
	default:
		break;
	}
}

void TavnetStateMessage::PaintList(bool sent)
{
	tavnet::CTavnetGraphics* g = m_pHost->GetGraphics();
	tavnet::CTavnetASprite* menu = m_pHost->GetASprite(1);
	tavnet::CTavnetASprite* box = m_pHost->GetASprite(3);
	const int count = m_gl_message->getMsgListCount();
	// The title bar and the rows' stripes are opaque: the backdrop goes only around them.
	std::vector<std::array<int, 4>> hides;
	const int list[4] = {0, kListTop, 480, kListHeight};
	// At least four stripes are painted, even for an empty list. The selected row is left out here
	// because its own highlight frame is drawn instead, so the backdrop must stay behind it.
	for (int row = 0; row < (count > 4 ? count : 4); ++row)
		if (row != m_selected)
			AddOpaqueFrame(hides, menu, row % 2 ? 5 : 4, 34, kListTop + row * kRowHeight - m_offset, list);
	AddOpaqueFrame(hides, menu, 1, 2, 4);
	PaintAroundOrAll(hides, [&] { m_pHost->GetASprite(0)->PaintFrame(g, 0, 0, 0, 0); });
	g->SetClip(0, kListTop, 480, kListHeight);
	for (int row = 0; row < (count > 4 ? count : 4); ++row)
	{
		const int y = kListTop + row * kRowHeight - m_offset;
		if (row == m_selected)
			box->PaintFrame(g, row % 2 ? 1 : 2, 36, y - 4, 0);
		else
			menu->PaintFrame(g, row % 2 ? 5 : 4, 34, y, 0);
		if (row >= count)
			continue;
		const bool unread = m_gl_message->getMsgReadState(row) == 0;
		if (!sent)
			menu->PaintFrame(g, unread ? 221 : 222, 44, unread ? y + 12 : y + 7, 0);
		tavnet::CTavnetFont* nameFont = m_pHost->GetFont(unread ? 3 : 12);
		tavnet::CTavnetFont* textFont = m_pHost->GetFont(unread ? 13 : 5);
		if (nameFont)
			nameFont->DrawString(g, m_gl_message->getMsgSender(row), 90, y + 24, tavnet::ANCHOR_LEFT | tavnet::ANCHOR_VCENTER, 90);
		if (textFont)
		{
			const char* title = m_gl_message->getMsgTitle(row);
			textFont->InitPage(title, 178);
			textFont->DrawPage(g, title, 185, y + 24, tavnet::ANCHOR_LEFT | tavnet::ANCHOR_VCENTER, sent ? 0 : 2);
			const char* when = m_gl_message->getMsgCreatedTime(row);
			textFont->InitPage(when, 65);
			textFont->DrawPage(g, when, 396, y + 24, tavnet::ANCHOR_HCENTER | tavnet::ANCHOR_VCENTER, 0);
		}
	}
	g->ResetClip();
	if (count > 4)
	{
		menu->PaintFrame(g, 69, 219, 0, 0);
		// The thumb is built from pieces 10 pixels apart: a length of 25 draws them at 0, 10 and
		// 20.
		for (int k = 0; k < m_thumbLength; k += 10)
			menu->PaintFrame(g, 183, 434, kListTop + m_thumbPos + k, 0);
	}
	menu->PaintFrame(g, 1, 2, 4, 0);
	menu->PaintFrame(g, 2, 2, 0, 0);
	if (tavnet::CTavnetFont* f0 = m_pHost->GetFont(0))
		f0->DrawString(g, tavnet::GetString(38), 240, 30, tavnet::ANCHOR_HCENTER | tavnet::ANCHOR_TOP);
	(sent ? m_sentMenu : m_inboxMenu)->Repaint(m_pHost);
	TavnetState::Paint();
}

void TavnetStateMessage::PaintRead()
{
	tavnet::CTavnetGraphics* g = m_pHost->GetGraphics();
	tavnet::CTavnetASprite* menu = m_pHost->GetASprite(1);
	const int k = LangOffset(m_pHost);
	m_pHost->GetASprite(0)->PaintFrame(g, 0, 0, 0, 0);
	for (int f : {3, 1, 9})
		menu->PaintFrame(g, f, 0, 0, 0);
	menu->PaintFrame(g, m_readingSent ? 107 + k : 101 + k, 80, 70, 0);
	if (tavnet::CTavnetFont* f0 = m_pHost->GetFont(0))
		f0->DrawString(g, tavnet::GetString(25), 240, 30, tavnet::ANCHOR_HCENTER | tavnet::ANCHOR_TOP);
	tavnet::CTavnetFont* f3 = m_pHost->GetFont(3);
	if (f3)
	{
		f3->DrawString(g, m_selected >= 0 ? m_gl_message->getMsgSender(m_selected) : "", 140, 80,
			tavnet::ANCHOR_LEFT | tavnet::ANCHOR_VCENTER);
		g->SetClip(90, 108, 315, 110);
		f3->InitPage(m_readBody.c_str(), 292);
		const int bodyLines = f3->GetLineCount();
		f3->DrawPage(g, m_readBody.c_str(), 90, 108 - m_offset, tavnet::ANCHOR_LEFT | tavnet::ANCHOR_TOP, 0);
		m_lines = bodyLines;
		// Received player messages carry an extra text below the body. With a body of 4 lines it
		// starts 4 + 3 = 7 line heights down, and m_lines counts the gap too, so that scrolling
		// reaches its end.
		if (m_readType == 2 && !m_readingSent)
			if (tavnet::CTavnetFont* f12 = m_pHost->GetFont(12))
			{
				const char* attention = m_gl_user->getAttention();
				f12->InitPage(attention, 292);
				f12->DrawPage(g, attention, 90, 108 - m_offset + (bodyLines + 3) * f3->GetLineHeight(),
					tavnet::ANCHOR_LEFT | tavnet::ANCHOR_TOP, 0);
				m_lines = bodyLines + f12->GetLineCount() + 3;
			}
		g->ResetClip();
	}
	if (m_lines > 5)
	{
		// Twenty lines give 575 / 20 = 28 pixels; 80 lines would give 7, which is raised to 10.
		m_thumbLength = 5 * 115 / m_lines;
		if (m_thumbLength < 10)
			m_thumbLength = 10;
		menu->PaintFrame(g, 231, 0, 0, 0);
		for (int y = 0; y < m_thumbLength; y += 10)
			menu->PaintFrame(g, 183, 393, 102 + m_thumbPos + y, 0);
	}
	m_readMenu->Repaint(m_pHost);
	TavnetState::Paint();
}

void TavnetStateMessage::PaintWrite()
{
	tavnet::CTavnetGraphics* g = m_pHost->GetGraphics();
	tavnet::CTavnetASprite* menu = m_pHost->GetASprite(1);
	const int k = LangOffset(m_pHost);
	m_pHost->GetASprite(0)->PaintFrame(g, 0, 0, 0, 0);
	for (int f : {3, 1, 10})
		menu->PaintFrame(g, f, 0, 0, 0);
	menu->PaintFrame(g, 107 + k, 80, 70, 0);
	if (tavnet::CTavnetFont* f0 = m_pHost->GetFont(0))
		f0->DrawString(g, tavnet::GetString(23), 240, 30, tavnet::ANCHOR_HCENTER | tavnet::ANCHOR_TOP);
	if (tavnet::CTavnetFont* f3 = m_pHost->GetFont(3))
	{
		f3->DrawString(g, m_recipient, 140, 80, tavnet::ANCHOR_LEFT | tavnet::ANCHOR_VCENTER, 205);
		// The cursor goes into a copy, so m_body stays free of it. It shows for 15 frames and is
		// absent for the next 15.
		std::string shown = m_body;
		if ((m_frameCount / 15) % 2 == 0)
			shown += "|";
		g->SetClip(90, 108, 315, 157);
		f3->InitPage(shown.c_str(), 292);
		m_lines = f3->GetLineCount();
		f3->DrawPage(g, shown.c_str(), 90, 108 - m_offset, tavnet::ANCHOR_LEFT | tavnet::ANCHOR_TOP, 0);
		g->ResetClip();
	}
	if (m_lines > 7)
		menu->PaintFrame(g, 232, 393, 102, 0);
	m_writeMenu->Repaint(m_pHost);
	TavnetState::Paint();
}

void TavnetStateMessage::Paint()
{
	m_pHost->ClearScreen();
	if (!m_pHost->GetGraphics() || !m_pHost->GetASprite(0) || !m_pHost->GetASprite(1) || !m_pHost->GetASprite(3))
		return;
	// A box or the loading display is drawn over the view it came from, so the page behind it
	// stays visible.
	const int view = m_subState == VIEW_LOADING || m_subState == VIEW_BOX ? m_prevSubState : m_subState;
	switch (view)
	{
	case VIEW_READ:
		PaintRead();
		break;
	case VIEW_WRITE:
		PaintWrite();
		break;
	case VIEW_SENT:
		PaintList(true);
		break;
	default:
		PaintList(false);
		break;
	}
	if (m_subState == VIEW_LOADING)
		PaintLoading();
	else if (m_subState == VIEW_BOX)
	{
		m_pMessageBox->Repaint(m_pHost);
		if (m_confirmOpen)
			m_confirmMenu->Repaint(m_pHost);
	}
}
