/*
 * Keeps one ChatRoomInfo per room address in m_records and turns chat callbacks, touches and
 * request replies into changes to those records, which PaintChat then draws. m_current and
 * m_record point at the room shown and its record, and the two are switched together. m_view
 * decides which handler gets touches, which menu is updated and what is painted over the chat.
 * Message heights are measured the same way for scrolling, hit testing and painting, so the three
 * must change together. UpdateAnimation drives the scroll glide, the avatar requests, the single
 * early friend-list request and the join timeouts.
 */
#include "Game/TavnetState/TavnetStateChat.h"

#include "Game/CTavnet.h"
#include "Game/TavnetState/TavnetStateEdit.h"
#include "Game/TavnetState/TavnetStateFriends.h"
#include "Game/TavnetState/TavnetText.h"
#include "Game/TavnetUtil.h"
#include "Gles/CTavnetGraphics.h"
#include "Gles/CTavnetImage.h"
#include "Online/Buddy/QuorbixUserFriend.h"
#include "Online/Chat/QuorbixChat.h"
#include "Online/Chat/QuorbixChatRoom.h"
#include "Online/Common/QuorbixAPI.h"
#include "Online/Message/QuorbixMessage.h"
#include "Online/User/QuorbixUser.h"
#include "System/CTavnetASprite.h"
#include "System/CTavnetFont.h"
#include "System/Menu.h"
#include "System/StringManager.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

const char* const TavnetStateChat::kSystemTalker = "Vantrel";

namespace
{
	//! Where the text entry's bar starts down the screen.
	const int kEntryBarY = 280;

	// A null name matches nothing, not even another null.
	bool SameName(const char* a, const char* b)
	{
		return a && b && strcasecmp(a, b) == 0;
	}

	// Only the ASCII letters A to Z change, so the bytes of multi-byte characters pass through
	// untouched. Null gives an empty string.
	std::string Lower(const char* s)
	{
		std::string r = s ? s : "";
		for (char& c : r)
			if (c >= 'A' && c <= 'Z')
				c = (char)(c - 'A' + 'a');
		return r;
	}

	MenuItem* AddItem(Menu* m, tavnet::QuorbixObserver* o, int id, const char* title, tavnet::_TouchRect r, int sprite,
		int frame, int x, int y, int psprite, int pframe, int px, int py)
	{
		MenuItem* item = m->AddMenuItem(o, id, title, r);
		item->SetPic(sprite, frame, x, y);
		item->SetSelPic(psprite, pframe, px, py);
		return item;
	}
}

// The record owns its avatar. Copying is deleted in the class, so no second record can free the
// same image.
TavnetStateChat::ChatRoomInfo::~ChatRoomInfo()
{
	delete avatar;
}

// The screen starts in the loading view. m_record may point straight into m_records because a
// std::map leaves its elements in place when others are added or erased.
TavnetStateChat::TavnetStateChat(TavnetStateHandler* host, tavnet::QuorbixChatRoom* room)
	: TavnetState(host, true), m_current(nullptr), m_rooms(new tavnet::QuorbixChatRoomList()), m_view(VIEW_LOADING),
	  m_input(), m_record(nullptr), m_colour(0), m_pickedColour(0), m_mainMenu(new Menu(0, 0)),
	  m_colourMenu(new Menu(0, 0)), m_confirmMenu(nullptr), m_avatarBusy(false), m_avatarRecord(nullptr), m_offset(0),
	  m_prevOffset(0), m_dragY(0), m_dragging(false), m_velocity(0), m_greatest(0), m_thumbLength(0),
	  m_pickedFriend(nullptr), m_friendToAdd(), m_friendListKnown(false), m_friendListAsked(false),
	  m_inputPressed(false), m_tabsPressed(false), m_picking(false)
{
	AddItem(m_mainMenu, this, 3072, tavnet::GetString(41), {405, 285, 72, 32}, 3, 41, 405, 285, 3, 61, 397, 277);
	AddItem(m_mainMenu, this, 3076, nullptr, {5, 197, 69, 28}, 1, 237, 5, 197, 1, 238, 5, 197);
	AddItem(m_mainMenu, this, 3074, nullptr, {5, 285, 39, 28}, 3, 63, 5, 285, 3, 60, -3, 277);
	AddItem(m_mainMenu, this, 3075, nullptr, {5, 150, 69, 28}, 1, 235, 5, 150, 1, 238, 5, 150);
	AddItem(m_mainMenu, this, 3073, nullptr, {5, 242, 69, 28}, 1, 236, 5, 242, 1, 238, 5, 242);
	AddItem(m_colourMenu, this, 1794, tavnet::GetString(3), {202, 198, 79, 32}, 1, 62, 0, 0, 1, 163, 0, 0);
	// A room handed in starts waiting to be joined: joinTime holds the start time until a join, a
	// config result or the timeout sets it back to -1.
	if (room)
	{
		ChatRoomInfo& record = m_records[room->GetAddress()];
		m_record = &record;
		AddLine(record, kSystemTalker, tavnet::GetString(202), 0, true);
		record.state = 2;
		record.joinTime = tavnet::QB_API_GET_TIME();
		m_current = room;
		m_rooms->Add(room->GetAddress(), room);
	}
	EnsureMessageBox();
	m_confirmMenu = MakeYesNoMenu(this);
}

TavnetStateChat::~TavnetStateChat()
{
	delete m_mainMenu;
	delete m_colourMenu;
	delete m_confirmMenu;
	delete[] m_pickedFriend;
	// Rooms are left while the list can still reach them. m_current is one of these rooms, so it
	// gets no treatment of its own.
	for (int i = 0; i < m_rooms->Count(); ++i)
		m_rooms->Get(i)->Leave();
	delete m_rooms;
}

TavnetStateChat::ChatRoomInfo* TavnetStateChat::GetRecord(const char* address)
{
	// Uses find rather than the index operator, so asking about an unknown address doesn't create
	// an empty record.
	auto it = m_records.find(address ? address : "");
	return it == m_records.end() ? nullptr : &it->second;
}

bool TavnetStateChat::IsPlayer(const char* name) const
{
	return m_gl_user && SameName(name, m_gl_user->getUserName());
}

// The field is 16 bytes with its terminator, so a name of 15 bytes fits and one of 16 doesn't.
// Bytes count here, not characters.
bool TavnetStateChat::FitsFriendRequest(const char* talker) const
{
	// A name longer than the request's field would go cut, naming another player (or
	// ending inside a character).
	return std::strlen(talker) < sizeof(m_friendToAdd);
}

bool TavnetStateChat::IsFriend(const char* name) const
{
	for (int i = 0; m_gl_userFriend && i < m_gl_userFriend->GetFriendsCount(); ++i)
		if (SameName(name, m_gl_userFriend->GetName(i)))
			return true;
	return false;
}

// Only appends. The scroll range is stale until UpdateMobileHeight runs, which callers usually
// reach through ScrollToEnd.
void TavnetStateChat::AddLine(ChatRoomInfo& record, const std::string& talker, const std::string& text, int colour,
	bool known)
{
	record.messages.push_back(MsgRecord{talker, text, colour, known});
}

// The height must be measured first, since the end of the scroll range is what it computes.
void TavnetStateChat::ScrollToEnd()
{
	UpdateMobileHeight();
	m_offset = m_greatest;
}

// Adds up the height of the current record's lines at a wrap width of 260: text height plus 10 for
// the bubble and 10 for the gap. GetLineCount reflects the text last given to InitPage, so the two
// calls stay paired.
void TavnetStateChat::UpdateMobileHeight()
{
	tavnet::CTavnetFont* font = m_pHost->GetFont(3);
	int h = 27;
	if (m_record && font)
		for (const MsgRecord& m : m_record->messages)
		{
			font->InitPage(m.text.c_str(), 260);
			h += font->GetLineCount() * font->GetLineHeight() + 20;
		}
	// The thumb is 280 * 280 / (h - 5), its share of a 280 pixel track. With h = 685 the greatest
	// offset is 400 and the thumb 78400 / 680 = 115; with h = 285 it fills the track at 280. The
	// branch above keeps h at 285 or more, so the divisor can't be zero.
	m_greatest = h - 285;
	if (m_greatest < 0)
	{
		m_greatest = 0;
		m_thumbLength = 0;
	}
	else
		m_thumbLength = (float)(78400 / (h - 5));
}

int TavnetStateChat::IsExist(const char* name) const
{
	for (int i = 0; i < m_rooms->Count(); ++i)
		if (SameName(m_rooms->Get(i)->GetName(), name))
			return 1;
	return 0;
}

// Decides whether the room gets the two-person layout. More than two members clears the flag,
// exactly two sets it again subject to the check on past lines, and fewer leaves it as it was.
void TavnetStateChat::CheckShowAvatar(const char* address, const char* /*nick*/)
{
	tavnet::QuorbixChatRoom* room = m_rooms->Find(address);
	ChatRoomInfo* record = GetRecord(address);
	if (!room || !record)
		return;
	const int n = room->GetParticipantCount();
	if (n > 2)
		record->pair = false;
	else if (n == 2)
	{
		record->pair = true;
		// The two-person layout draws no name beside each line, so a line from someone who is
		// neither member would look like the other member's. One such line keeps the room in the
		// group layout.
		for (const MsgRecord& m : record->messages)
			if (!SameName(m.talker.c_str(), kSystemTalker) && !SameName(m.talker.c_str(), room->GetParticipant(0)->nick.c_str())
				&& !SameName(m.talker.c_str(), room->GetParticipant(1)->nick.c_str()))
			{
				record->pair = false;
				break;
			}
	}
}

// The returned pointer belongs to a participant or a stored line, so copy it before either can go
// away. The player and kSystemTalker give null.
const char* TavnetStateChat::GetPosTalker(int y)
{
	if (!m_current || !m_record)
		return nullptr;
	if (m_record->pair && m_current->GetParticipantCount() == 2)
	{
		// In a pair the other member appears once at the top of the column, so only that band
		// answers, whatever the scroll offset.
		if (y < 22 || y > 74)
			return nullptr;
		tavnet::_QuorbixChatRoomParticipant* p = m_current->GetParticipant(0);
		if (IsPlayer(p->nick.c_str()))
			p = m_current->GetParticipant(1);
		return p->nick.c_str();
	}
	tavnet::CTavnetFont* font = m_pHost->GetFont(3);
	if (!font)
		return nullptr;
	// Follows the layout of PaintChat. With an offset of 0 the first line's name answers from y =
	// 27 to 53; scrolling by 40 moves its top to -13.
	int top = 27 - m_offset;
	for (const MsgRecord& m : m_record->messages)
	{
		if (y - top >= 0 && y - top <= 26)
			return SameName(m.talker.c_str(), kSystemTalker) || IsPlayer(m.talker.c_str()) ? nullptr : m.talker.c_str();
		font->InitPage(m.text.c_str(), 260);
		top += font->GetLineCount() * font->GetLineHeight() + 20;
	}
	return nullptr;
}

// Makes the new room current and starts its join wait. The address may already have a record, so
// its lines, avatar and flags are reset rather than assumed fresh. A null room changes nothing.
void TavnetStateChat::AddChatRoom(tavnet::QuorbixChatRoom* room)
{
	if (!room)
		return;
	m_rooms->Add(room->GetAddress(), room);
	ChatRoomInfo& record = m_records[room->GetAddress()];
	record.messages.clear();
	delete record.avatar;
	// Must follow the delete, or the record's destructor would free the image a second time.
	record.avatar = nullptr;
	record.pair = record.otherIsFriend = true;
	m_record = &record;
	record.state = 2;
	record.joinTime = tavnet::QB_API_GET_TIME();
	m_view = VIEW_LOADING;
	m_current = room;
	AddLine(record, kSystemTalker, tavnet::GetString(202), 0, true);
	UpdateMobileHeight();
	m_offset = 0;
}

// With no room or no text nothing is sent, and with no room the typed text stays in the buffer. No
// line is added to the record here.
void TavnetStateChat::SendInput()
{
	if (!m_input[0] || !m_current)
		return;
	m_current->SendChatMessage(FormatChatLine(m_colour, m_input).c_str());
	std::memset(m_input, 0, sizeof(m_input));
}

// The message box is shared with the confirmations, so title and text are set on each use. The
// next press in this view returns to the chat.
void TavnetStateChat::ShowInfo(int title, const char* text)
{
	m_pMessageBox->SetTitle(tavnet::GetString(title));
	m_pMessageBox->SetText(text);
	m_view = VIEW_INFO;
}

void TavnetStateChat::OnChatRoomMessage(const char* room, const char* talker, const char* message)
{
	int colour = 0;
	std::string text;
	ParseChatLine(message, colour, text);
	if (talker && talker[0])
	{
		ChatRoomInfo& record = m_records[room ? room : ""];
		tavnet::QuorbixChatRoom* r = m_rooms->Find(room);
		// A talker missing from the participants also ends the two-person layout, because that
		// layout has no place for a third name.
		if (record.pair && r)
		{
			bool member = false;
			for (int i = 0; i < r->GetParticipantCount(); ++i)
				member = member || SameName(r->GetParticipant(i)->nick.c_str(), talker);
			if (!member)
				record.pair = false;
		}
		// Until the friend list arrives everyone counts as known, so no add-friend mark shows too
		// early. The first friend-list reply recomputes the flag for the lines already stored.
		const bool known = !m_friendListKnown || IsPlayer(talker) || IsFriend(talker);
		AddLine(record, talker, text, colour, known);
	}
	ScrollToEnd();
}

void TavnetStateChat::OnChatRoomPresence(const char* address, const char* nick, int code)
{
	tavnet::QuorbixChatRoom* room = m_rooms->Find(address);
	if (!room || !nick)
		return;
	// The room hears of the change first, because the member checks below read its participants.
	room->OnParticipantPresence(nick, code);
	ChatRoomInfo& record = m_records[address];
	if (code == 1)
	{
		AddLine(record, tavnet::GetString(159), TVNFormat(tavnet::GetString(170), {nick}, 64), 0, true);
		ScrollToEnd();
		CheckShowAvatar(address, nick);
		// Ends the join wait; a joinTime of -1 makes UpdateAnimation pass over this record.
		record.state = 1;
		record.joinTime = -1;
		if (room == m_current && m_view == VIEW_LOADING)
			m_view = VIEW_CHAT;
		// Before the friend list is known this is left at its default of true, and the first
		// friend-list reply fills it in.
		if (m_friendListKnown && room->GetParticipantCount() < 3 && !IsPlayer(nick))
			record.otherIsFriend = IsFriend(nick);
	}
	else if (code == 5)
	{
		AddLine(record, tavnet::GetString(159), TVNFormat(tavnet::GetString(158), {nick}, 64), 0, true);
		ScrollToEnd();
		record.pair = false;
		// An avatar request may still be running for this record. Forgetting the record keeps a
		// late reply from storing an image in it.
		if (m_avatarRecord == &record)
			m_avatarBusy = false, m_avatarRecord = nullptr;
		delete record.avatar;
		record.avatar = nullptr;
	}
}

// Failure takes the same path as a request timeout. Success ends the join wait, and the loading
// view closes only if the room is the one shown.
void TavnetStateChat::OnChatRoomConfigResult(const char* address, bool success)
{
	if (!success)
	{
		OnRequestTimeout(0);
		return;
	}
	if (ChatRoomInfo* record = GetRecord(address))
	{
		record->state = 1;
		record->joinTime = -1;
		if (m_rooms->Find(address) == m_current && m_view == VIEW_LOADING)
			m_view = VIEW_CHAT;
	}
}

// The disconnect concerns the whole connection, so each record gets the line before the base class
// handles the event.
void TavnetStateChat::OnChatDisconnect(int code)
{
	const std::string line = TVNFormat(tavnet::GetString(160), {std::to_string(code)}, 64);
	for (auto& r : m_records)
		AddLine(r.second, tavnet::GetString(159), line, 0, true);
	ScrollToEnd();
	TavnetState::OnChatDisconnect(code);
}

// Does nothing if the name is already in the room or isn't in the friend list. The texts are
// fetched in the friend's language, not the player's.
void TavnetStateChat::InviteFriend(const char* name)
{
	if (!m_current || !name || !name[0])
		return;
	for (int i = 0; i < m_current->GetParticipantCount(); ++i)
		if (SameName(m_current->GetParticipant(i)->nick.c_str(), name))
			return;
	for (int i = 0; i < m_gl_userFriend->GetFriendsCount(); ++i)
	{
		if (std::strcmp(m_gl_userFriend->GetName(i), name) != 0)
			continue;
		const int language = getLangIndexFromServer(m_gl_userFriend->GetCurrentLanguage(i));
		// A friend in state 2 gets a room invitation under the lower-cased name; others get an
		// online message with a Base64 subject and body.
		if (m_gl_userFriend->GetState(i) == 2)
			m_current->Invite(Lower(name).c_str(), tavnet::GetString(157, language));
		else
		{
			const std::string subject = Base64Text(tavnet::GetString(164, language));
			const std::string body = Base64Text(tavnet::GetString(157, language));
			m_gl_message->SendOnlineMessage(name, 2, subject.c_str(), body.c_str(), (int)body.size());
		}
		return;
	}
}

// Collects what the screens opened from here left behind: text in m_input is sent as if the send
// item were clicked, and a name in m_pickedFriend is invited. Both are empty if nothing was
// entered, so neither step runs. The name buffer is freed and nulled so that it is used once.
void TavnetStateChat::SwitchState()
{
	m_avatarBusy = false;
	m_avatarRecord = nullptr;
	if (m_input[0])
		OnMenuItemClicked(3072);
	if (m_pickedFriend && m_pickedFriend[0])
		InviteFriend(m_pickedFriend);
	delete[] m_pickedFriend;
	m_pickedFriend = nullptr;
}

// Items 3072 to 3076 come from the main menu and 1794 from the colour menu. 1792 accepts a
// confirmation, and m_view tells which question was asked; 1793 just goes back to the chat.
void TavnetStateChat::OnMenuItemClicked(int id)
{
	switch (id)
	{
	case 3072:
		SendInput();
		break;
	case 3074:
		m_view = VIEW_COLOUR;
		// The picker works on a copy, so m_colour changes only when item 1794 confirms it.
		m_pickedColour = m_colour;
		break;
	case 1794:
		m_colour = m_pickedColour;
		m_view = VIEW_CHAT;
		break;
	case 3073:
		m_pMessageBox->SetTitle(tavnet::GetString(37));
		m_pMessageBox->SetText(tavnet::GetString(198));
		m_view = VIEW_CONFIRM_LEAVE_SCREEN;
		break;
	case 3076:
		m_pMessageBox->SetTitle(tavnet::GetString(37));
		m_pMessageBox->SetText(tavnet::GetString(197));
		m_view = VIEW_CONFIRM_LEAVE_ROOM;
		break;
	case 3075:
		// The friend list is requested again first. m_picking tells the reply handler to open the
		// friend screen instead of only storing what it learned.
		if (m_current && m_current->GetParticipantCount() < 20)
		{
			m_gl_userFriend->sendGetUserFriends(0, 0);
			m_view = VIEW_LOADING;
			m_picking = true;
		}
		else
			ShowInfo(22, tavnet::GetString(190));
		break;
	case 1792:
		if (m_view == VIEW_CONFIRM_LEAVE_SCREEN)
			m_pHost->PopTavnetState(true);
		else if (m_view == VIEW_CONFIRM_LEAVE_ROOM && m_current)
		{
			// Copied because the address is still needed after the room has been left and removed
			// from the list.
			const std::string address = m_current->GetAddress();
			m_current->Leave();
			// This comparison has to come before the erase, while GetRecord can still find the
			// record that m_avatarRecord may point to.
			if (m_avatarRecord == GetRecord(address.c_str()))
				m_avatarBusy = false, m_avatarRecord = nullptr;
			m_records.erase(address);
			tavnet::QuorbixChatRoom* next = m_rooms->Remove(address.c_str());
			m_current = next;
			// The erased record was the one shown, so the pointer is dropped before the next
			// room's record, if there is one, takes its place.
			m_record = nullptr;
			if (next)
			{
				CancelRequest();
				m_record = &m_records[next->GetAddress()];
				ScrollToEnd();
				m_view = VIEW_CHAT;
			}
			else
				m_pHost->PopTavnetState(true);
		}
		else if (m_view == VIEW_CONFIRM_ADD_FRIEND && m_friendToAdd[0])
		{
			m_view = VIEW_LOADING;
			m_gl_userFriend->sendAddUserFriend(m_friendToAdd, tavnet::GetString(149));
			std::memset(m_friendToAdd, 0, sizeof(m_friendToAdd));
		}
		else
			m_view = VIEW_CHAT;
		break;
	case 1793:
		m_view = VIEW_CHAT;
		break;
	default:
		TavnetState::OnMenuItemClicked(id);
		break;
	}
}

void TavnetStateChat::OnRequestSuccess(int function, char* data, int length)
{
	switch (function)
	{
	case 59:
		m_view = VIEW_CHAT;
		break;
	case 61:
		// Only the first friend-list reply re-marks the stored lines. Later lines are judged on
		// arrival in OnChatRoomMessage.
		if (!m_friendListKnown)
		{
			for (auto& r : m_records)
			{
				// This also clears the flag on the player's and kSystemTalker's lines, which is
				// harmless to painting: PaintChat reads it only for other talkers.
				for (MsgRecord& m : r.second.messages)
					m.known = IsFriend(m.talker.c_str());
				tavnet::QuorbixChatRoom* room = m_rooms->Find(r.first.c_str());
				if (room && r.second.pair && room->GetParticipantCount() == 2)
				{
					tavnet::_QuorbixChatRoomParticipant* p = room->GetParticipant(0);
					if (IsPlayer(p->nick.c_str()))
						p = room->GetParticipant(1);
					r.second.otherIsFriend = IsFriend(p->nick.c_str());
				}
			}
			m_friendListKnown = true;
		}
		// The zeroed buffer stays owned by this screen while the friend screen holds a pointer to
		// it. SwitchState reads and frees it, so it must not be freed in between.
		if (m_picking)
		{
			m_picking = false;
			delete[] m_pickedFriend;
			m_pickedFriend = new char[16]();
			m_view = VIEW_CHAT;
			PushScreen(new TavnetStateFriends(m_pHost, m_pickedFriend));
			m_avatarBusy = false;
			m_avatarRecord = nullptr;
		}
		break;
	case 70:
		// The reply names the avatar. A local copy ends the request at once; otherwise a download
		// starts and m_avatarBusy stays set until reply or failure 101.
		if (m_avatarRecord)
		{
			const char* name = m_gl_user->getOtherUserAvatar();
			m_avatarRecord->avatar = LoadPicFromLocal(name);
			if (m_avatarRecord->avatar)
				m_avatarBusy = false;
			else
				m_gl_user->sendDownloadAvatar(name);
		}
		else
			m_avatarBusy = false;
		break;
	case 101:
		if (m_avatarRecord)
		{
			// The first byte is skipped before the Base64 text. An empty reply stores a blank
			// image, since a null avatar would make ChatUpdate ask again on a later frame.
			if (data && length > 0)
			{
				const std::string png = Base64Bytes(data + 1, length - 1);
				m_avatarRecord->avatar = new tavnet::CGLImage(png.data(), (int)png.size());
				SavePicToLocal(m_gl_user->getOtherUserAvatar(), png.data(), (int)png.size());
			}
			else
				m_avatarRecord->avatar = new tavnet::CGLImage();
		}
		m_avatarBusy = false;
		break;
	case 77:
		break;
	default:
		TavnetState::OnRequestSuccess(function, data, length);
		break;
	}
}

void TavnetStateChat::OnRequestFailure(int function, int code)
{
	switch (function)
	{
	case 0:
	case 59:
	case 61:
		ShowInfo(22, GetErrorString(code));
		m_picking = false;
		if (function == 0)
			TavnetState::OnRequestFailure(function, code);
		break;
	case 70:
	case 101:
		// The blank image marks the avatar as tried, so a failing request isn't repeated without
		// end.
		if (m_avatarRecord && !m_avatarRecord->avatar)
			m_avatarRecord->avatar = new tavnet::CGLImage();
		m_avatarBusy = false;
		break;
	case 77:
		break;
	default:
		TavnetState::OnRequestFailure(function, code);
		break;
	}
}

void TavnetStateChat::ClampOffset()
{
	// Reaching either end also stops the glide, or the leftover speed would keep pushing against
	// the limit.
	if (m_offset < 0)
	{
		m_offset = 0;
		m_velocity = 0;
	}
	else if (m_offset > m_greatest)
	{
		m_offset = m_greatest;
		m_velocity = 0;
	}
}

void TavnetStateChat::ChatUpdate()
{
	// While a finger drags, the speed is the distance scrolled since the last update, so on
	// release the glide starts at the finger's pace.
	if (m_dragging)
	{
		m_velocity = m_offset - m_prevOffset;
		m_prevOffset = m_offset;
	}
	else if (m_velocity != 0)
	{
		// The speed drops by 5 per update. A speed of 23 moves the list by 18, 13, 8 and 3, then
		// stops, 42 pixels in all if no end is reached.
		if (m_velocity <= 5 && m_velocity >= -5)
			m_velocity = 0;
		else
			m_velocity += m_velocity > 0 ? -5 : 5;
		m_offset += m_velocity;
		ClampOffset();
	}
	m_mainMenu->Update();
	// One avatar request runs at a time, because replies are matched to a room only through
	// m_avatarRecord.
	if (m_avatarBusy)
		return;
	for (auto& r : m_records)
	{
		tavnet::QuorbixChatRoom* room = m_rooms->Find(r.first.c_str());
		if (!room || !r.second.pair || r.second.avatar || room->GetParticipantCount() != 2)
			continue;
		tavnet::_QuorbixChatRoomParticipant* p = room->GetParticipant(0);
		if (IsPlayer(p->nick.c_str()))
			p = room->GetParticipant(1);
		m_gl_user->sendGetUserPhoto(p->nick.c_str());
		m_avatarBusy = true;
		m_avatarRecord = &r.second;
		break;
	}
}

void TavnetStateChat::UpdateAnimation()
{
	// The range test for the confirmations relies on their view values being consecutive, 4 to 6.
	if (m_view == VIEW_CHAT)
		ChatUpdate();
	else if (m_view == VIEW_COLOUR)
		m_colourMenu->Update();
	else if (m_view >= VIEW_CONFIRM_LEAVE_SCREEN && m_view <= VIEW_CONFIRM_ADD_FRIEND)
		m_confirmMenu->Update();
	TavnetState::UpdateAnimation();
	// Asks once even if the request fails, since m_friendListAsked is never cleared.
	if (!m_friendListKnown && !m_friendListAsked && m_gl_userFriend)
	{
		m_gl_userFriend->sendGetUserFriends(0, 0);
		m_friendListAsked = true;
	}
	for (auto& r : m_records)
	{
		// A join that takes over kJoinTimeoutMs, 30 seconds, is given up: the wait ends and a line
		// says so. Only the record being shown closes the loading view.
		if (r.second.joinTime == -1 || TVNElapsedMS(r.second.joinTime) <= kJoinTimeoutMs)
			continue;
		r.second.state = 1;
		r.second.joinTime = -1;
		AddLine(r.second, kSystemTalker, tavnet::GetString(206), 0, true);
		if (&r.second == m_record)
		{
			if (m_view == VIEW_LOADING)
				m_view = VIEW_CHAT;
			ScrollToEnd();
		}
	}
}

void TavnetStateChat::HandleEventChat(const tavnet::_event& e)
{
	// The menu goes first because its items lie inside the areas tested below.
	if (m_mainMenu->HandleEvent(e))
		return;
	if (e.type == tavnet::TOUCH_PRESS)
	{
		if (e.y >= 281)
			m_inputPressed = true;
		else if (e.y <= 22)
			m_tabsPressed = true;
		else if (e.x < 401 || e.y == 280)
		{
			// A list that fits the screen can't be dragged. The offset at the press seeds
			// m_prevOffset, so the first speed measured isn't a jump.
			if (m_greatest > 0)
			{
				m_dragging = true;
				m_dragY = e.y;
				m_prevOffset = m_offset;
			}
		}
		else if (const char* talker = GetPosTalker(e.y))
		{
			// The name is copied into m_friendToAdd, as the confirmation is answered later, when
			// the talker's pointer may no longer be valid.
			if (!IsFriend(talker) && FitsFriendRequest(talker))
			{
				m_pMessageBox->SetTitle(tavnet::GetString(37));
				m_pMessageBox->SetText(TVNFormat(tavnet::GetString(200), {talker}, 128).c_str());
				std::snprintf(m_friendToAdd, sizeof(m_friendToAdd), "%s", talker);
				m_view = VIEW_CONFIRM_ADD_FRIEND;
			}
		}
	}
	else if (e.type == tavnet::TOUCH_HELD)
	{
		if (m_dragging)
		{
			// Moving up scrolls forward: from y = 200 to 180 adds 20 to the offset.
			m_offset += m_dragY - e.y;
			ClampOffset();
			m_dragY = e.y;
		}
		// Sliding out of the area cancels the press for good; coming back before release doesn't
		// restore it.
		if (m_inputPressed && e.y < 280)
			m_inputPressed = false;
		if (m_tabsPressed && e.y > 22)
			m_tabsPressed = false;
	}
	else if (e.type == tavnet::TOUCH_RELEASE)
	{
		m_dragging = false;
		if (m_inputPressed && e.y > 280)
		{
			PushScreen(new TavnetStateEdit(m_pHost, m_input, this));
		}
		else if (m_tabsPressed && e.y < 23)
		{
			// Tabs are 60 wide, so x = 130 is index 2. With three rooms open that selects the
			// third; with two it is the slot after the last, which opens a new room. The limit of
			// 7 leaves room for an eighth.
			const int tab = e.x / 60;
			const int count = m_rooms->Count();
			if (tab < count)
			{
				m_current = m_rooms->Get(tab);
				m_record = &m_records[m_current->GetAddress()];
				ScrollToEnd();
			}
			else if (tab == count && count <= 7)
			{
				const char* user = m_gl_user->getUserName();
				char name[64];
				// Takes the lowest free number from 2 up: if "2-name" is open, the next room is
				// "3-name".
				for (int n = 2;; ++n)
				{
					std::snprintf(name, sizeof(name), "%d-%s", n, user);
					if (!IsExist(name))
						break;
				}
				AddChatRoom(m_gl_chat->CreateChatRoom(name, user));
				m_offset = 0;
			}
		}
		m_inputPressed = false;
		m_tabsPressed = false;
	}
}

void TavnetStateChat::HandleEvent(tavnet::_event e)
{
	switch (m_view)
	{
	case VIEW_CHAT:
		HandleEventChat(e);
		break;
	case VIEW_COLOUR:
		if (e.type == tavnet::TOUCH_PRESS)
		{
			// Colours lie in a grid of four columns and two rows with steps of 78 and 53. A press
			// at (260, 160) gives 169 / 78 = 2 and 60 / 53 = 1, so colour 2 + 4 = 6. An index
			// outside 0 to 7 passes the press to the menu.
			const int i = (e.x - 91) / 78 + 4 * ((e.y - 100) / 53);
			if (i >= 0 && i <= 7)
			{
				m_pickedColour = i;
				break;
			}
		}
		m_colourMenu->HandleEvent(e);
		break;
	case VIEW_CONFIRM_LEAVE_SCREEN:
	case VIEW_CONFIRM_LEAVE_ROOM:
	case VIEW_CONFIRM_ADD_FRIEND:
		m_confirmMenu->HandleEvent(e);
		break;
	case VIEW_INFO:
		if (e.type == tavnet::TOUCH_PRESS)
			m_view = VIEW_CHAT;
		break;
	default:
		// The loading view ends up here, so touches are ignored until it closes.
		break;
	}
}

void TavnetStateChat::PaintChat()
{
	tavnet::CTavnetGraphics* g = m_pHost->GetGraphics();
	tavnet::CTavnetASprite* bg = m_pHost->GetASprite(0);
	tavnet::CTavnetASprite* box = m_pHost->GetASprite(3);
	tavnet::CTavnetFont* font = m_pHost->GetFont(3);
	// The entry bar along the bottom is opaque and drawn last of the room, and the backdrop's
	// own panel is opaque: the backdrop is drawn only around them.
	std::vector<std::array<int, 4>> hides;
	AddOpaqueFrame(hides, bg, 2, 0, kEntryBarY);
	PaintFrameAround(bg, 1, 0, 0, hides);
	// Limits drawing to the screen area; the scroll thumb below narrows this clip for a moment and
	// then sets it back.
	g->SetClip(0, -50, 480, 370);
	PaintAvatar(g_pAvatarImage, 2, 27, -1, -1);
	font->DrawString(g, m_gl_user->getUserName(), 41, 119, tavnet::ANCHOR_HCENTER | tavnet::ANCHOR_VCENTER, 79);
	const bool pair = m_record && m_record->pair && m_current && m_current->GetParticipantCount() == 2;
	if (pair)
	{
		tavnet::_QuorbixChatRoomParticipant* p = m_current->GetParticipant(0);
		if (IsPlayer(p->nick.c_str()))
			p = m_current->GetParticipant(1);
		PaintAvatar(m_record->avatar, 404, 27, -1, -1);
		font->DrawString(g, p->nick.c_str(), 443, 119, tavnet::ANCHOR_HCENTER | tavnet::ANCHOR_VCENTER, 79);
		if (!m_record->otherIsFriend && FitsFriendRequest(p->nick.c_str()))
			box->PaintFrame(g, 76, 398, -2, 0);
	}
	int y = 27 - m_offset;
	if (m_record)
		for (const MsgRecord& m : m_record->messages)
		{
			// Lines run from top to bottom, so once one starts below the visible area the rest do
			// too.
			if (y >= 281)
				break;
			font->InitPage(m.text.c_str(), 260);
			const int d = font->GetLineCount() * font->GetLineHeight() + 10;
			font->UpdateStringSizeEN(m.text.c_str());
			// A single line gets a bubble as wide as its text plus 10; wrapped text gets the full
			// 276. The bubble frame is stretched from 276 by 104, so w = 138 and d = 52 scale it
			// by one half both ways.
			const int w = font->GetLineCount() <= 1 ? font->GetStringWidth() + 10 : 276;
			// Lines scrolled off the top aren't drawn, but their height still counts in y.
			if (y + d >= 0)
			{
				// The colour comes from the message, so a value outside the eight frames falls
				// back to 0.
				const int c = m.colour >= 0 && m.colour <= 7 ? m.colour : 0;
				if (SameName(m.talker.c_str(), kSystemTalker))
					font->DrawPage(g, m.text.c_str(), 98, y + d / 2, tavnet::ANCHOR_LEFT | tavnet::ANCHOR_VCENTER, 0);
				else if (IsPlayer(m.talker.c_str()))
				{
					box->PaintFrame(g, c + 32, 93, y, 1);
					g->BeginScale(w / 276.0f, d / 104.0f, 92, y);
					box->PaintFrame(g, c + 24, 92, y, 0);
					g->EndScale();
					font->DrawPage(g, m.text.c_str(), 98, y + d / 2, tavnet::ANCHOR_LEFT | tavnet::ANCHOR_VCENTER, 0);
				}
				else
				{
					if (!pair)
					{
						box->PaintFrame(g, 23, 400, y, 0);
						font->DrawString(g, m.talker.c_str(), 439, y + 13, tavnet::ANCHOR_HCENTER | tavnet::ANCHOR_VCENTER, 79);
						if (!m.known && FitsFriendRequest(m.talker.c_str()))
							box->PaintFrame(g, 76, 398, y - 10, 0);
					}
					box->PaintFrame(g, c + 32, 387, y, 0);
					// The frame at 112 is 276 wide and ends at 388, the x passed to BeginScale, so
					// a narrower bubble keeps its right edge there. With w = 138 it begins near
					// 250 and the text at 393 - 138 = 255.
					g->BeginScale(w / 276.0f, d / 104.0f, 388, y);
					box->PaintFrame(g, c + 24, 112, y, 0);
					g->EndScale();
					font->DrawPage(g, m.text.c_str(), 393 - w, y + d / 2, tavnet::ANCHOR_LEFT | tavnet::ANCHOR_VCENTER, 0);
				}
			}
			// Together with the 10 inside d this makes the step of 20 used by UpdateMobileHeight
			// and GetPosTalker.
			y += d + 10;
		}
	if (m_dragging && m_greatest > 0)
	{
		const int thumb = (int)m_thumbLength;
		// Maps the offset onto the free part of the track: offset 200 of 400 with a thumb of 115
		// gives 200 * 165 / 400 = 82. The test above guarantees a nonzero divisor.
		const int t = m_offset * (280 - thumb) / m_greatest;
		box->PaintFrame(g, 73, 400, t, 0);
		// The middle is tiled in steps of 25, and the clip cuts the last tile at the thumb's end.
		// A very short thumb gets height 0 rather than a negative one.
		g->SetClip(400, t + 3, 10, thumb - 6 > 0 ? thumb - 6 : 0);
		for (int k = t + 3; k < t + thumb - 3; k += 25)
			box->PaintFrame(g, 74, 400, k, 0);
		g->SetClip(0, -50, 480, 370);
		box->PaintFrame(g, 75, 400, t + 3 + thumb - 6, 0);
	}
	tavnet::CTavnetFont* tabs = m_pHost->GetFont(13);
	const int count = m_rooms->Count();
	for (int i = 0; i < count; ++i)
	{
		tavnet::QuorbixChatRoom* room = m_rooms->Get(i);
		box->PaintFrame(g, room == m_current ? 50 : 52, 60 * i, 0, 0);
		if (tabs)
			tabs->DrawString(g, room->GetName(), 60 * i + 30, 11, tavnet::ANCHOR_HCENTER | tavnet::ANCHOR_VCENTER, 55);
	}
	if (count <= 7)
	{
		// The new-room tab has a frame for each room count, 59 with one room down to 53 with
		// seven. Its label is centred in the space left: with two rooms, from 120 to 480, the
		// centre is 30 * 2 + 240 = 300.
		box->PaintFrame(g, 60 - count, 60 * count, 0, 0);
		if (tabs)
			tabs->DrawString(g, tavnet::GetString(156), 30 * count + 240, 11, tavnet::ANCHOR_HCENTER | tavnet::ANCHOR_VCENTER,
				480 - 60 * count);
	}
	bg->PaintFrame(g, 2, 0, kEntryBarY, 0);
	// The caret shows for 15 frames and hides for the next 15.
	if ((m_frameCount / 15) % 2 == 0)
		font->DrawString(g, "|", 50, 285, tavnet::ANCHOR_LEFT | tavnet::ANCHOR_TOP);
	g->ResetClip();
	m_mainMenu->Repaint(m_pHost);
}

void TavnetStateChat::PaintSetColor()
{
	tavnet::CTavnetGraphics* g = m_pHost->GetGraphics();
	tavnet::CTavnetASprite* box = m_pHost->GetASprite(3);
	PaintChat();
	PaintVeil();
	box->PaintFrame(g, 12, 0, 0, 0);
	// The steps of 78 and 53 must match those in HandleEvent, or a press would pick a different
	// colour from the one under the finger.
	for (int i = 0; i < 8; ++i)
	{
		const int col = i % 4, row = i / 4;
		if (i == m_pickedColour)
			box->PaintFrame(g, 64 + i, 81 + 78 * col, 87 + 53 * row, 0);
		box->PaintFrame(g, 42 + i, 91 + 78 * col, 97 + 53 * row, 0);
	}
	m_colourMenu->Repaint(m_pHost);
}

void TavnetStateChat::Paint()
{
	m_pHost->ClearScreen();
	// PaintChat uses these resources without checking them, so until they are all there only the
	// cleared screen shows. Font 13 isn't required, as PaintChat tests it before drawing the tab
	// names.
	if (!m_pHost->GetGraphics() || !m_pHost->GetASprite(0) || !m_pHost->GetASprite(3) || !m_pHost->GetFont(3))
		return;
	switch (m_view)
	{
	case VIEW_LOADING:
		PaintChat();
		PaintLoading();
		break;
	case VIEW_COLOUR:
		PaintSetColor();
		break;
	case VIEW_CONFIRM_LEAVE_SCREEN:
	case VIEW_CONFIRM_LEAVE_ROOM:
	case VIEW_CONFIRM_ADD_FRIEND:
		PaintChat();
		m_pMessageBox->Repaint(m_pHost);
		m_confirmMenu->Repaint(m_pHost);
		break;
	case VIEW_INFO:
		PaintChat();
		m_pMessageBox->Repaint(m_pHost);
		break;
	default:
		PaintChat();
		break;
	}
}
