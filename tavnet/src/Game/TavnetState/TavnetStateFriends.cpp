#include "Game/TavnetState/TavnetStateFriends.h"

#include "Game/TavnetState/TavnetStateChat.h"
#include "Game/TavnetState/TavnetStateEdit.h"
#include "Game/TavnetState/TavnetStateMessage.h"
#include "Game/TavnetState/TavnetText.h"
#include "Gles/CTavnetGraphics.h"
#include "Gles/CTavnetImage.h"
#include "Online/Buddy/QuorbixUserFriend.h"
#include "Online/Chat/QuorbixChat.h"
#include "Online/Chat/QuorbixChatRoom.h"
#include "Online/Message/QuorbixMessage.h"
#include "Online/User/QuorbixUser.h"
#include "System/CTavnetASprite.h"
#include "System/CTavnetFont.h"
#include "System/Menu.h"
#include "System/StringManager.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace
{
	std::string Lower(const char* s)
	{
		std::string r = s ? s : "";
		for (char& c : r)
			if (c >= 'A' && c <= 'Z')
				c = (char)(c - 'A' + 'a');
		return r;
	}
}

TavnetStateFriends::TavnetStateFriends(TavnetStateHandler* host, char* pickBuffer)
	: TavnetState(host, true), m_avatarLoading(false), m_downloadIndex(-1), m_avatarsDone(false),
	  m_addMenu(new Menu(0, 0)), m_detailMenu(new Menu(0, 0)), m_confirmMenu(nullptr), m_rateRect{145, 42, 138, 72},
	  m_rating(0), m_ratingPressed(false), m_addName(), m_count(0), m_thumbLength(0), m_thumbPos(0), m_offset(0),
	  m_prevOffset(0), m_dragY(0), m_dragging(false), m_moved(false), m_velocity(0), m_subState(VIEW_LIST),
	  m_prevSubState(VIEW_LIST), m_listIndex(-1), m_selFriend(-1), m_pickBuffer(pickBuffer), m_invitePending(false),
	  m_refreshAfterBox(false), m_inviteName()
{
	EnableGo(false);
	MenuItem* add = m_addMenu->AddMenuItem(this, 1280, nullptr, {390, 20, 42, 37});
	add->SetPic(1, 17, 0, 2);
	add->SetSelPic(1, 152, 0, 2);
	struct Key
	{
		int id;
		tavnet::_TouchRect rect;
		int title, frame, pressed;
	};
	const Key keys[] = {{1536, {379, 38, 36, 36}, -1, 71, 168}, {1538, {256, 135, 157, 56}, 33, 65, 165},
		{1539, {68, 212, 157, 56}, 34, 66, 166}, {1540, {256, 212, 157, 56}, 35, 67, 167}};
	for (const Key& k : keys)
	{
		MenuItem* item = m_detailMenu->AddMenuItem(this, k.id, k.title >= 0 ? tavnet::GetString(k.title) : nullptr, k.rect);
		item->SetPic(1, k.frame, 0, 0);
		item->SetSelPic(1, k.pressed, 0, 0);
		item->SetFont(0);
	}
	// Comparing games with a friend is not offered yet.
	m_detailMenu->GetItemById(1540)->SetVisible(false);
	m_confirmMenu = MakeYesNoMenu(this);
	EnsureMessageBox();
	ChangeFriendCount(m_gl_userFriend->GetFriendsCount());
}

TavnetStateFriends::~TavnetStateFriends()
{
	delete m_addMenu;
	delete m_detailMenu;
	delete m_confirmMenu;
	for (tavnet::CGLImage* p : m_friendPics)
		delete p;
}

void TavnetStateFriends::ChangeFriendCount(int count)
{
	for (tavnet::CGLImage* p : m_friendPics)
		delete p;
	m_friendPics.assign(count > 0 ? (size_t)count : 0, nullptr);
	m_count = count > 0 ? count : 0;
	ChangeOffset(m_offset);
	for (int i = 0; i < m_count; ++i)
		m_friendPics[i] = LoadPicFromLocal(m_gl_userFriend->GetAvatarId(i));
	UpdateFriendAvatar();
}

void TavnetStateFriends::UpdateFriendAvatar()
{
	for (int i = 0; i < m_count; ++i)
		if (!m_friendPics[i])
		{
			m_avatarLoading = true;
			m_downloadIndex = i;
			m_gl_user->sendDownloadAvatar(m_gl_userFriend->GetAvatarId(i));
			return;
		}
	m_avatarLoading = false;
	m_avatarsDone = true;
}

void TavnetStateFriends::ChangeOffset(int offset)
{
	const int greatest = m_count > kVisible ? (m_count - kVisible) * kRowHeight : 0;
	m_offset = offset < 0 ? 0 : offset > greatest ? greatest : offset;
	if (m_count > kVisible)
	{
		m_thumbLength = kVisible * kVisible * kRowHeight / m_count;
		if (m_thumbLength < 10)
			m_thumbLength = 10;
		m_thumbPos = m_offset * (kVisible * kRowHeight - m_thumbLength) / greatest;
	}
	else
		m_thumbLength = m_thumbPos = 0;
}

void TavnetStateFriends::ShowBox(int title, const char* text)
{
	m_pMessageBox->SetTitle(title >= 0 ? tavnet::GetString(title) : "");
	m_pMessageBox->SetText(text);
	m_subState = VIEW_BOX;
}

void TavnetStateFriends::OnMenuItemClicked(int id)
{
	const char* name = m_selFriend >= 0 ? m_gl_userFriend->GetName(m_selFriend) : "";
	switch (id)
	{
	case 0:
		if (m_subState == VIEW_DETAIL)
			m_subState = VIEW_LIST;
		else if (m_subState == VIEW_DELETE)
			m_subState = VIEW_DETAIL;
		else
			TavnetState::OnMenuItemClicked(0);
		break;
	case 1280:
	{
		std::memset(m_addName, 0, sizeof(m_addName));
		TavnetState* edit = new TavnetStateEdit(m_pHost, tavnet::GetString(166), m_addName, false, 15, false);
		if (!m_pHost->PushTavnetState(edit))
			delete edit;
		break;
	}
	case 1536:
		m_pMessageBox->SetTitle(tavnet::GetString(37));
		m_pMessageBox->SetText(tavnet::GetString(36));
		m_prevSubState = m_subState;
		m_subState = VIEW_DELETE;
		break;
	case 1792:
		m_subState = VIEW_LOADING;
		m_gl_userFriend->sendDelUserFriend(name);
		break;
	case 1793:
		m_subState = VIEW_DETAIL;
		break;
	case 1538:
		m_prevSubState = m_subState;
		m_subState = VIEW_LOADING;
		m_invitePending = true;
		std::snprintf(m_inviteName, sizeof(m_inviteName), "%s", name);
		m_gl_userFriend->sendGetUserFriends(0, 0);
		break;
	case 1539:
	{
		TavnetState* message = new TavnetStateMessage(m_pHost, name);
		if (!m_pHost->PushTavnetState(message))
			delete message;
		break;
	}
	default:
		break;
	}
}

void TavnetStateFriends::OnRequestSuccess(int function, char* data, int length)
{
	switch (function)
	{
	case 101:
		if (m_downloadIndex >= 0 && m_downloadIndex < m_count)
		{
			delete m_friendPics[m_downloadIndex];
			if (data && length > 1)
			{
				const std::string png = Base64Bytes(data + 1, length - 1);
				m_friendPics[m_downloadIndex] = new tavnet::CGLImage(png.data(), (int)png.size());
				SavePicToLocal(m_gl_userFriend->GetAvatarId(m_downloadIndex), png.data(), (int)png.size());
			}
			else
				m_friendPics[m_downloadIndex] = new tavnet::CGLImage();
		}
		UpdateFriendAvatar();
		break;
	case 59:
		m_prevSubState = VIEW_LIST;
		m_gl_userFriend->sendGetUserFriends(0, 0);
		break;
	case 60:
		m_subState = VIEW_LOADING;
		m_prevSubState = VIEW_LIST;
		m_gl_userFriend->sendGetUserFriends(0, 0);
		break;
	case 61:
	{
		ChangeFriendCount(m_gl_userFriend->GetFriendsCount());
		if (!m_invitePending)
		{
			m_subState = m_prevSubState;
			break;
		}
		m_invitePending = false;
		int found = -1;
		for (int i = 0; i < m_count && found < 0; ++i)
			if (strcasecmp(m_gl_userFriend->GetName(i), m_inviteName) == 0)
				found = i;
		if (found < 0)
		{
			m_listIndex = m_selFriend = 0;
			m_prevSubState = VIEW_LIST;
			ShowBox(22, tavnet::GetString(208));
			break;
		}
		m_listIndex = m_selFriend = found;
		const int language = getLangIndexFromServer(m_gl_userFriend->GetCurrentLanguage(found));
		const char* text = tavnet::GetString(157, language);
		if (m_gl_userFriend->GetState(found) == 2)
		{
			m_subState = VIEW_DETAIL;
			const char* own = m_gl_user->getUserName();
			tavnet::QuorbixChatRoom* room = m_gl_chat->CreateChatRoom(own, own);
			room->Invite(Lower(m_gl_userFriend->GetName(found)).c_str(), text);
			TavnetState* chat = new TavnetStateChat(m_pHost, room);
			if (!m_pHost->PushTavnetState(chat))
				delete chat;
		}
		else
		{
			const std::string subject = Base64Text(tavnet::GetString(164, language));
			const std::string body = Base64Text(text);
			m_gl_message->SendOnlineMessage(m_gl_userFriend->GetName(found), 2, subject.c_str(), body.c_str(),
				(int)body.size());
		}
		break;
	}
	case 77:
		if (!m_pickBuffer && m_selFriend >= 0)
			m_subState = VIEW_DETAIL;
		break;
	case 67:
		m_subState = VIEW_RATING;
		m_rating = 0;
		break;
	case 68:
		ShowBox(-1, tavnet::GetString(196));
		m_refreshAfterBox = true;
		break;
	default:
		TavnetState::OnRequestSuccess(function, data, length);
		break;
	}
}

void TavnetStateFriends::OnRequestFailure(int function, int code)
{
	m_pMessageBox->SetTitle(tavnet::GetString(22));
	m_pMessageBox->SetText(GetErrorString(code));
	if (m_subState != VIEW_LOADING && m_subState != VIEW_BOX)
		m_prevSubState = m_subState;
	m_subState = VIEW_BOX;
	switch (function)
	{
	case 101:
		if (code != 41 && m_downloadIndex >= 0 && m_downloadIndex < m_count && !m_friendPics[m_downloadIndex])
			m_friendPics[m_downloadIndex] = new tavnet::CGLImage();
		UpdateFriendAvatar();
		break;
	case 59:
	case 60:
	case 61:
		break;
	case 68:
		m_prevSubState = VIEW_DETAIL;
		break;
	case 0:
		UpdateFriendAvatar();
		TavnetState::OnRequestFailure(function, code);
		break;
	default:
		TavnetState::OnRequestFailure(function, code);
		break;
	}
}

void TavnetStateFriends::CoastList()
{
	if (m_dragging)
	{
		m_velocity = m_offset - m_prevOffset;
		m_prevOffset = m_offset;
		return;
	}
	if (m_velocity > kVisible || m_velocity < -kVisible)
	{
		ChangeOffset(m_offset + m_velocity);
		m_velocity += m_velocity > 0 ? -kVisible : kVisible;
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
}

void TavnetStateFriends::UpdateAnimation()
{
	if (m_subState == VIEW_LIST)
	{
		CoastList();
		m_addMenu->Update();
		if (m_addName[0])
		{
			if (strcasecmp(m_addName, m_gl_user->getUserName()) == 0)
			{
				m_prevSubState = VIEW_LIST;
				ShowBox(22, tavnet::GetString(173));
			}
			else if (!CheckInput(m_addName))
			{
				m_prevSubState = VIEW_LIST;
				ShowBox(22, GetErrorString(67));
			}
			else
			{
				m_gl_userFriend->sendAddUserFriend(m_addName, tavnet::GetString(149));
				m_prevSubState = m_subState;
				m_subState = VIEW_LOADING;
			}
			std::memset(m_addName, 0, sizeof(m_addName));
		}
	}
	else if (m_subState == VIEW_DETAIL)
		m_detailMenu->Update();
	else if (m_subState == VIEW_DELETE)
		m_confirmMenu->Update();
	TavnetState::UpdateAnimation();
}

void TavnetStateFriends::HandleList(const tavnet::_event& e)
{
	if (m_pMenu->HandleEvent(e))
		return;
	const int bottom = kTop + kVisible * kRowHeight;
	if (e.type == tavnet::TOUCH_PRESS && e.y >= kTop && e.y <= bottom)
	{
		m_dragY = e.y;
		m_dragging = true;
		m_moved = false;
		return;
	}
	if (e.type == tavnet::TOUCH_HELD && m_dragging)
	{
		m_prevOffset = m_offset;
		ChangeOffset(m_offset + m_dragY - e.y);
		if (std::abs(m_dragY - e.y) > 2)
			m_moved = true;
		m_dragY = e.y;
		return;
	}
	if (e.type == tavnet::TOUCH_RELEASE && m_dragging)
	{
		m_dragging = false;
		if (m_moved)
			return;
		if (e.x >= 34 && e.x <= 446 && e.y >= kTop && e.y <= bottom)
		{
			const int row = (e.y + m_offset - kTop) / kRowHeight;
			if (row < m_count)
			{
				m_velocity = 0;
				if (m_gl_userFriend->GetState(row) == 4)
					return;
				if (m_pickBuffer)
				{
					std::snprintf(m_pickBuffer, 16, "%s", m_gl_userFriend->GetName(row));
					m_pHost->PopTavnetState(true);
				}
				else
				{
					m_selFriend = m_listIndex = row;
					m_subState = VIEW_DETAIL;
				}
			}
		}
		return;
	}
	if (!m_pickBuffer)
		m_addMenu->HandleEvent(e);
}

void TavnetStateFriends::HandleRating(const tavnet::_event& e)
{
	if (e.type == tavnet::TOUCH_PRESS)
	{
		if (e.x < 80 || e.x > 403 || e.y < 85 || e.y > 236)
			m_subState = VIEW_DETAIL;
		else if (e.y >= 91 && e.y <= 194)
		{
			m_ratingPressed = true;
			m_rating = e.x > 239 ? 1 : 5;
		}
	}
	else if (e.type == tavnet::TOUCH_HELD && m_ratingPressed)
	{
		if (e.x >= 80 && e.x <= 400)
			m_rating = e.x > 239 ? 1 : 5;
		else
			m_ratingPressed = false;
	}
	else if (e.type == tavnet::TOUCH_RELEASE && m_ratingPressed)
	{
		m_ratingPressed = false;
		m_gl_user->sendPointUserReputation(m_gl_userFriend->GetName(m_selFriend), m_rating);
		m_subState = VIEW_LOADING;
	}
}

void TavnetStateFriends::HandleEvent(tavnet::_event e)
{
	switch (m_subState)
	{
	case VIEW_LIST:
		HandleList(e);
		break;
	case VIEW_DETAIL:
		if (e.type == tavnet::TOUCH_PRESS && tavnet::IsInRect(m_rateRect, e.x, e.y))
		{
			m_prevSubState = m_subState;
			m_gl_user->sendGetReputation(m_gl_userFriend->GetName(m_selFriend));
			m_subState = VIEW_LOADING;
			m_rating = 0;
		}
		else if (!m_detailMenu->HandleEvent(e))
			TavnetState::HandleEvent(e);
		break;
	case VIEW_DELETE:
		if (!m_confirmMenu->HandleEvent(e))
			TavnetState::HandleEvent(e);
		break;
	case VIEW_RATING:
		HandleRating(e);
		break;
	case VIEW_BOX:
		if (e.type != tavnet::TOUCH_PRESS)
			break;
		if (m_refreshAfterBox)
		{
			m_refreshAfterBox = false;
			m_prevSubState = VIEW_DETAIL;
			m_gl_userFriend->sendGetUserFriends(0, 0);
		}
		else
			m_subState = m_prevSubState;
		break;
	default:
		break;
	}
}

const char* TavnetStateFriends::StateText(int i, std::string& out) const
{
	switch (m_gl_userFriend->GetState(i))
	{
	case 1: return tavnet::GetString(31);
	case 2: return tavnet::GetString(30);
	case 3:
		out = TVNFormat(tavnet::GetString(29), {m_gl_userFriend->GetCurrentGame(i)}, 128);
		return out.c_str();
	case 4: return tavnet::GetString(185);
	default: return nullptr;
	}
}

void TavnetStateFriends::PaintScrollBar()
{
	if (m_count <= kVisible)
		return;
	tavnet::CTavnetGraphics* g = m_pHost->GetGraphics();
	tavnet::CTavnetASprite* menu = m_pHost->GetASprite(1);
	g->SetClip(kBarX, kTop, 10, kVisible * kRowHeight);
	menu->PaintFrame(g, 211, kBarX, kTop, 0);
	for (int k = 0; k < m_thumbLength; k += 10)
		menu->PaintFrame(g, 183, kBarX, kTop + m_thumbPos + k, 0);
	g->ResetClip();
}

void TavnetStateFriends::PaintList()
{
	tavnet::CTavnetGraphics* g = m_pHost->GetGraphics();
	tavnet::CTavnetASprite* menu = m_pHost->GetASprite(1);
	m_pHost->GetASprite(0)->PaintFrame(g, 0, 0, 0, 0);
	menu->PaintFrame(g, 1, 1, -1, 0);
	if (tavnet::CTavnetFont* f1 = m_pHost->GetFont(1))
		f1->DrawString(g, tavnet::GetString(28), 235, 39, tavnet::ANCHOR_HCENTER | tavnet::ANCHOR_VCENTER);
	if (!m_pickBuffer)
		m_addMenu->Repaint(m_pHost);
	g->SetClip(0, kTop, 480, kVisible * kRowHeight);
	const int rows = m_count > kVisible ? m_count : kVisible;
	for (int row = 0; row < rows; ++row)
	{
		const int y = kTop + row * kRowHeight - m_offset;
		if (y + kRowHeight < kTop || y > kTop + kVisible * kRowHeight)
			continue;
		menu->PaintFrame(g, row % 2 ? 5 : 4, 32, y, 0);
		if (row >= m_count)
			continue;
		PaintAvatar(m_friendPics[row], 56, y + 5, 37, 37);
		if (tavnet::CTavnetASprite* flags = m_pHost->GetASprite(2))
		{
			g->BeginScale(0.6f, 0.6f, 105, y + 5);
			flags->PaintFrame(g, CountryToIndex(m_gl_userFriend->GetCountry(row)), 105, y + 5, 0);
			g->EndScale();
		}
		menu->PaintFrame(g, 98, 155, y + 30, 0);
		for (int k = 0; k < m_gl_userFriend->GetReputation(row); ++k)
			menu->PaintFrame(g, 99, 155 + 11 * k, y + 30, 0);
		if (tavnet::CTavnetFont* f4 = m_pHost->GetFont(4))
			f4->DrawString(g, m_gl_userFriend->GetName(row), 155, y + 29, tavnet::ANCHOR_LEFT | tavnet::ANCHOR_BOTTOM, 85);
		if (tavnet::CTavnetFont* f10 = m_pHost->GetFont(10))
		{
			char text[16];
			std::snprintf(text, sizeof(text), "%d", m_gl_userFriend->GetTotalTrophyScore(row));
			f10->DrawString(g, text, 286, y + 17, tavnet::ANCHOR_RIGHT | tavnet::ANCHOR_TOP);
		}
		menu->PaintFrame(g, 133, 291, y + 15, 0);
		std::string buffer;
		const int state = m_gl_userFriend->GetState(row);
		if (state >= 1 && state <= 4)
			menu->PaintFrame(g, state == 2 || state == 3 ? 72 : 73, 400, y + 12, 0);
		if (const char* text = StateText(row, buffer))
			if (tavnet::CTavnetFont* f5 = m_pHost->GetFont(5))
			{
				f5->InitPage(text, 80);
				f5->DrawPage(g, text, 320, y + 25, tavnet::ANCHOR_LEFT | tavnet::ANCHOR_VCENTER, 0);
			}
	}
	g->ResetClip();
	menu->PaintFrame(g, 217, 0, 0, 0);
	PaintScrollBar();
	TavnetState::Paint();
}

void TavnetStateFriends::PaintDetail()
{
	tavnet::CTavnetGraphics* g = m_pHost->GetGraphics();
	tavnet::CTavnetASprite* menu = m_pHost->GetASprite(1);
	m_pHost->GetASprite(0)->PaintFrame(g, 0, 0, 0, 0);
	menu->PaintFrame(g, 0, 0, 0, 0);
	const int i = m_selFriend;
	if (i >= 0 && i < m_count)
	{
		PaintAvatar(m_friendPics[i], 67, 40, -1, -1);
		if (tavnet::CTavnetFont* f4 = m_pHost->GetFont(4))
			f4->DrawString(g, m_gl_userFriend->GetName(i), 154, 45, tavnet::ANCHOR_LEFT | tavnet::ANCHOR_TOP, 130);
		for (int k = 0; k < 5; ++k)
			menu->PaintFrame(g, k < (int)m_gl_userFriend->GetReputation(i) ? 74 : 76, 154 + 20 * k, 70, 0);
		if (tavnet::CTavnetFont* f10 = m_pHost->GetFont(10))
		{
			char text[16];
			std::snprintf(text, sizeof(text), "%d", m_gl_userFriend->GetTotalTrophyScore(i));
			f10->DrawString(g, text, 154, 122, tavnet::ANCHOR_LEFT | tavnet::ANCHOR_BOTTOM);
			f10->UpdateStringSizeEN(text);
			menu->PaintFrame(g, 133, 154 + f10->GetStringWidth(), 97, 0);
		}
		if (tavnet::CTavnetASprite* flags = m_pHost->GetASprite(2))
		{
			g->BeginScale(0.6f, 0.6f, 290, 40);
			flags->PaintFrame(g, CountryToIndex(m_gl_userFriend->GetCountry(i)), 290, 40, 0);
			g->EndScale();
		}
		std::string buffer;
		if (const char* text = StateText(i, buffer))
			if (tavnet::CTavnetFont* f5 = m_pHost->GetFont(5))
				f5->DrawString(g, text, 330, 102, tavnet::ANCHOR_LEFT | tavnet::ANCHOR_VCENTER);
		const int state = m_gl_userFriend->GetState(i);
		if (state >= 1 && state <= 4)
			menu->PaintFrame(g, state == 2 || state == 3 ? 72 : 73, 297, 90, 0);
	}
	m_detailMenu->Repaint(m_pHost);
	TavnetState::Paint();
}

void TavnetStateFriends::PaintRating()
{
	tavnet::CTavnetGraphics* g = m_pHost->GetGraphics();
	PaintDetail();
	PaintVeil();
	m_pHost->GetASprite(3)->PaintFrame(g, 12, 0, 0, 0);
	if (tavnet::CTavnetFont* f2 = m_pHost->GetFont(2))
		f2->DrawString(g, tavnet::GetString(165), 240, 75, tavnet::ANCHOR_HCENTER | tavnet::ANCHOR_VCENTER);
	if (tavnet::CTavnetASprite* e = m_pHost->GetASprite(4))
	{
		const int c = m_frameCount % 50;
		if (m_ratingPressed)
		{
			e->PaintAFrame(g, m_rating == 5 ? 2 : 0, m_rating == 5 ? m_frameCount % 4 : 0, 100, 115, 0, 0, 0);
			e->PaintAFrame(g, m_rating == 1 ? 3 : 1, m_rating == 1 ? m_frameCount % 4 : 0, 290, 115, 0, 0, 0);
		}
		else
		{
			e->PaintAFrame(g, 0, c <= 14 ? c % 5 : 0, 100, 115, 0, 0, 0);
			e->PaintAFrame(g, 1, c >= 26 && c <= 39 ? (c - 25) % 5 : 0, 290, 115, 0, 0, 0);
		}
	}
	if (tavnet::CTavnetFont* f3 = m_pHost->GetFont(3))
	{
		char text[64];
		const int good = m_gl_user->getUserGoodReputationCount(), bad = m_gl_user->getUserBadReputationCount();
		std::snprintf(text, sizeof(text), "%d %s", good, tavnet::GetString(good <= 1 ? 168 : 169));
		f3->DrawString(g, text, 140, 220, tavnet::ANCHOR_HCENTER | tavnet::ANCHOR_VCENTER);
		std::snprintf(text, sizeof(text), "%d %s", bad, tavnet::GetString(bad <= 1 ? 168 : 169));
		f3->DrawString(g, text, 335, 220, tavnet::ANCHOR_HCENTER | tavnet::ANCHOR_VCENTER);
	}
}

void TavnetStateFriends::Paint()
{
	m_pHost->ClearScreen();
	if (!m_pHost->GetGraphics() || !m_pHost->GetASprite(0) || !m_pHost->GetASprite(1) || !m_pHost->GetASprite(3))
		return;
	switch (m_subState)
	{
	case VIEW_DETAIL:
		PaintDetail();
		break;
	case VIEW_LOADING:
	case VIEW_BOX:
		if (m_prevSubState == VIEW_LIST)
			PaintList();
		else
			PaintDetail();
		if (m_subState == VIEW_LOADING)
			PaintLoading();
		else
			m_pMessageBox->Repaint(m_pHost);
		break;
	case VIEW_DELETE:
		PaintDetail();
		m_pMessageBox->Repaint(m_pHost);
		m_confirmMenu->Repaint(m_pHost);
		break;
	case VIEW_RATING:
		PaintRating();
		break;
	default:
		PaintList();
		break;
	}
}
