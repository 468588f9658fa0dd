/*
 * Keeps the player-API components and the chat alive as long as at least one screen exists, and
 * gives each screen its soft keys, shared reactions and drawing helpers. A screen makes itself the
 * observer when it is built; once a frame UpdateAnimation runs the components, and their answers
 * come back through the On... methods. Those count keep-alive failures until a disconnect screen
 * is due, queue room invitations on the host and hand room lines to the chat screen. The painting
 * half cuts areas into strips so that pixels under opaque pictures are not drawn twice. The rest
 * reads and writes cached pictures and checks typed text.
 */
#include "Game/TavnetState/TavnetState.h"
#include "CDataFileCheck.h"

#include "Game/CTavnet.h"
#include "Game/TavnetState/TavnetStateChatInvitation.h"
#include "Game/TavnetState/TavnetStateDisconnect.h"
#include "Game/TavnetUtil.h"
#include "Gles/CTavnetGraphics.h"
#include "Gles/CTavnetImage.h"
#include "Online/Buddy/QuorbixUserFriend.h"
#include "Online/Chat/QuorbixChat.h"
#include "Online/Common/QuorbixAPI.h"
#include "Online/Login/QuorbixLogin.h"
#include "Online/Message/QuorbixMessage.h"
#include "Online/User/QuorbixUser.h"
#include "System/CTavnetASprite.h"
#include "System/Menu.h"
#include "System/StringManager.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

// Shared by all screens: the first one built makes these objects and the last one destroyed
// deletes them, so they are null while no screen exists.
tavnet::QuorbixLogin* TavnetState::m_gl_login = nullptr;
tavnet::QuorbixMessage* TavnetState::m_gl_message = nullptr;
tavnet::QuorbixUser* TavnetState::m_gl_user = nullptr;
tavnet::QuorbixUserFriend* TavnetState::m_gl_userFriend = nullptr;
tavnet::QuorbixChat* TavnetState::m_gl_chat = nullptr;
int TavnetState::m_instanceCount = 0;
int TavnetState::m_frameCount = 0;
int TavnetState::m_iKeepFailedCount = 0;
bool TavnetState::m_bAutoLogin = false;

// A code's position is its index, so inserting or reordering entries changes what CountryToIndex
// and IndexToCountry give for the codes that move.
const char* const TavnetState::k_country[84] = {"", "US", "AR", "AU", "AT", "BE", "BW", "BR", "BG", "CF", "CM", "CA",
	"CL", "CO", "HR", "CZ", "DK", "DO", "FI", "FR", "EC", "EG", "SV", "EE", "DE", "GR", "GT", "GN", "HN", "HK", "HU", "IN",
	"ID", "IE", "IT", "CI", "JM", "JP", "JO", "KE", "LV", "LI", "LT", "LU", "MO", "MK", "MG", "MY", "ML", "MT", "MU", "MX",
	"MD", "ME", "NL", "NZ", "NI", "NE", "NO", "PA", "PY", "PE", "PH", "PL", "PT", "PR", "RO", "RU", "AS", "SN", "SG", "ZA",
	"ES", "SI", "SE", "CH", "TW", "TH", "TR", "AE", "GB", "UY", "VG", "VE"};

namespace
{
	struct ErrorText
	{
		int code;
		int string;
	};
	// Pairs of error code and string id, searched by GetErrorStringId; code 41, which
	// OnRequestTimeout passes on, gives string 136.
	const ErrorText kErrors[] = {{41, 136}, {46, 137}, {47, 138}, {48, 139}, {49, 140}, {54, 141}, {55, 182},
		{60, 142}, {62, 143}, {63, 144}, {65, 145}, {67, 174}, {69, 183}, {70, 205}, {93, 215}, {1000, 147},
		{1001, 152}, {1002, 153}, {1003, 188}};

	// Null when the host is not a CTavnet; callers test for that before they use pending screens
	// or the chat state.
	CTavnet* HostOf(TavnetStateHandler* h)
	{
		return dynamic_cast<CTavnet*>(h);
	}

	// Changes only the ASCII letters A to Z and leaves other bytes alone, independent of the
	// locale. Saving and loading both go through it, so "Bob.png" and "bob.png" are one cache
	// file.
	std::string LowerName(const char* name)
	{
		std::string s = name ? name : "";
		for (char& c : s)
			if (c >= 'A' && c <= 'Z')
				c = (char)(c - 'A' + 'a');
		return s;
	}
}

// Compares exactly, so "us" is not found and gives 1. The search starts at 1 to keep the empty
// entry 0 from matching an empty code.
int TavnetState::CountryToIndex(const char* code)
{
	if (!code)
		return 1;
	for (int i = 1; i <= 83; ++i)
		if (std::strcmp(k_country[i], code) == 0)
			return i;
	return 1;
}

const char* TavnetState::IndexToCountry(int index)
{
	return index >= 1 && index <= 83 ? k_country[index] : "";
}

TavnetState::TavnetState(TavnetStateHandler* host, bool cancelPending)
	: m_pHost(host), m_pMenu(nullptr), m_pMessageBox(nullptr)
{
	m_pMenu = new Menu(0, 0);
	MenuItem* back = m_pMenu->AddMenuItem(this, 0, tavnet::GetString(0), tavnet::_TouchRect{0, 283, 72, 32});
	back->SetPic(1, 15, 0, 283);
	back->SetSelPic(1, 149, 0, 283);
	back->SetFont(2);
	MenuItem* go = m_pMenu->AddMenuItem(this, 1, tavnet::GetString(3), tavnet::_TouchRect{408, 283, 72, 32});
	go->SetPic(1, 16, 408, 283);
	go->SetSelPic(1, 150, 408, 283);
	go->SetFont(2);

	if (m_instanceCount == 0)
	{
		m_gl_login = new tavnet::QuorbixLogin();
		m_gl_message = new tavnet::QuorbixMessage();
		m_gl_user = new tavnet::QuorbixUser();
		m_gl_userFriend = new tavnet::QuorbixUserFriend();
		m_gl_chat = new tavnet::QuorbixChat();
	}
	++m_instanceCount;
	// Runs after the components are made, so the first screen has something to cancel. The call
	// names its class because an override in a derived screen cannot run during this constructor.
	if (cancelPending)
		TavnetState::CancelRequest();
	// From here on replies come to this screen, even before it is pushed; PushScreen and
	// OnChatRoomInvitation have to undo this when the new screen does not come to the front at
	// once.
	RegisterOnlineObject();
	m_frameCount = 0;
}

TavnetState::~TavnetState()
{
	delete m_pMenu;
	delete m_pMessageBox;
	// Only the last screen takes the components down. Each pointer is nulled after its delete
	// because the other methods use null as the sign that a component does not exist.
	if (--m_instanceCount == 0)
	{
		delete m_gl_message;
		m_gl_message = nullptr;
		delete m_gl_login;
		m_gl_login = nullptr;
		delete m_gl_user;
		m_gl_user = nullptr;
		delete m_gl_userFriend;
		m_gl_userFriend = nullptr;
		// The chat is logged out while its object still exists, just before the delete.
		if (m_gl_chat)
			m_gl_chat->Logout();
		delete m_gl_chat;
		m_gl_chat = nullptr;
	}
}

// Takes ownership of screen: a refused one is deleted here, so the caller must not touch it after
// false. Its constructor had already made it the observer, hence the new registration of this
// screen.
bool TavnetState::PushScreen(TavnetState* screen)
{
	if (m_pHost->PushTavnetState(screen))
		return true;
	delete screen;
	RegisterOnlineObject();
	return false;
}

void TavnetState::RegisterOnlineObject()
{
	if (m_gl_login)
		m_gl_login->RegisterObserver(this);
	if (m_gl_message)
		m_gl_message->RegisterObserver(this);
	if (m_gl_userFriend)
		m_gl_userFriend->RegisterObserver(this);
	if (m_gl_user)
		m_gl_user->RegisterObserver(this);
	if (m_gl_chat)
	{
		m_gl_chat->RegisterObserver(this);
		m_gl_chat->RegisterRoomObserver(this);
	}
}

void TavnetState::CancelRequest()
{
	if (m_gl_message)
		m_gl_message->Cancel();
	if (m_gl_user)
		m_gl_user->Cancel();
	if (m_gl_userFriend)
		m_gl_userFriend->Cancel();
}

void TavnetState::EnableGo(bool enable)
{
	if (MenuItem* go = m_pMenu ? m_pMenu->GetItemById(1) : nullptr)
		go->SetVisible(enable);
}

CTavnetMessageBox* TavnetState::EnsureMessageBox()
{
	if (!m_pMessageBox)
		m_pMessageBox = new CTavnetMessageBox("", "");
	return m_pMessageBox;
}

void TavnetState::OnMenuItemClicked(int id)
{
	if (id == 0)
		m_pHost->PopTavnetState(true);
}

void TavnetState::OnNetworkError()
{
	// Code -2 is the one code that OnRequestFailure counts for any function, so a lost network
	// counts as a keep-alive failure although no function is known.
	OnRequestFailure(0, -2);
}

void TavnetState::OnRequestTimeout(int function)
{
	OnRequestFailure(function, 41);
}

void TavnetState::OnRequestSuccess(int function, char*, int)
{
	// Function 16 is the keep-alive request; its success ends the run of failures and lets a later
	// run raise the disconnect screen again.
	if (function == 16)
		m_iKeepFailedCount = 0;
}

void TavnetState::OnRequestFailure(int function, int code)
{
	// Once the count is 3 further failures stop here, so one run of failures makes one disconnect
	// screen. On the login screen nothing is counted.
	if (m_iKeepFailedCount > 2 || State() == STATE_LOGIN)
		return;
	if (function != 16 && code != -2)
		return;
	++m_iKeepFailedCount;
	tavnet::QB_DEBUG_OUT("[TavnetState] Keep Alive Failed Count----------- %d\n", m_iKeepFailedCount);
	// The first two failures only count: 0 becomes 1, then 2, and the third makes 3 and goes on.
	if (m_iKeepFailedCount < 3)
		return;
	TavnetState* top = m_pHost->GetCurState();
	// An edit screen on top is popped first, so that the disconnect screen is given the screen
	// beneath it.
	if (top && top->State() == STATE_EDIT)
	{
		m_pHost->PopTavnetState(false);
		top = m_pHost->GetCurState();
	}
	if (CTavnet* host = HostOf(m_pHost))
		host->SetPendingDisconnect(new TavnetStateDisconnect(m_pHost, top));
}

void TavnetState::OnChatDisconnect(int)
{
	// Setting the count to 2 makes the next failure the third, so a lost chat connection raises
	// the disconnect screen at once instead of after three keep-alives.
	m_iKeepFailedCount = 2;
	OnRequestFailure(16, 0);
}

void TavnetState::OnChatRoomInvitation(const char* room, const char* inviter, const char* reason, const char*)
{
	// The password is not written anywhere.
	tavnet::QB_DEBUG_OUT("[TavnetState] Receive Chat Room Invitation!\n");
	CTavnet* host = HostOf(m_pHost);
	TavnetState* top = m_pHost->GetCurState();
	if (!host || !top || top->State() == STATE_LOGIN)
		return;
	if (top->State() == STATE_EDIT)
		m_pHost->PopTavnetState(false);
	// An invitation screen that is already waiting is reused, so invitations arriving close
	// together are gathered in one screen.
	TavnetStateChatInvitation* pending = dynamic_cast<TavnetStateChatInvitation*>(host->GetPendingChatInvitation());
	if (!pending)
	{
		pending = new TavnetStateChatInvitation(m_pHost, this);
		host->SetPendingChatInvitation(pending);
		// Building the invitation screen made it the observer; while it is only pending, this
		// screen has to go on receiving the replies.
		RegisterOnlineObject();
	}
	pending->PushInvitation(room, inviter, reason);
}

void TavnetState::OnChatRoomMessage(const char* room, const char* nick, const char* message)
{
	CTavnet* host = HostOf(m_pHost);
	TavnetState* chat = host ? host->GetChatState() : nullptr;
	// The test against this keeps a chat screen that reaches this base method from calling itself
	// without end.
	if (chat && chat != this)
		chat->OnChatRoomMessage(room, nick, message);
}

void TavnetState::OnChatRoomPresence(const char* room, const char* nick, int presence)
{
	CTavnet* host = HostOf(m_pHost);
	TavnetState* chat = host ? host->GetChatState() : nullptr;
	if (chat && chat != this)
		chat->OnChatRoomPresence(room, nick, presence);
}

void TavnetState::HandleEvent(tavnet::_event event)
{
	if (m_pMenu)
		m_pMenu->HandleEvent(event);
}

void TavnetState::Paint()
{
	if (m_pMenu)
		m_pMenu->Repaint(m_pHost);
}

void TavnetState::UpdateAnimation()
{
	if (m_gl_login)
		m_gl_login->Update();
	if (m_gl_message)
		m_gl_message->Update();
	if (m_gl_userFriend)
		m_gl_userFriend->Update();
	if (m_gl_user)
		m_gl_user->Update();
	if (m_gl_chat)
		m_gl_chat->Update();
	// One counter for all screens, set to 0 whenever a screen is built; the spinner and the
	// waiting avatar take their frame from it.
	++m_frameCount;
	if (m_pMenu)
		m_pMenu->Update();
}

void TavnetState::PaintVeil()
{
	tavnet::CTavnetGraphics* g = m_pHost->GetGraphics();
	if (!g)
		return;
	g->m_color = 0x80888888;
	g->FillRect(0, 0, 480, 320);
}

void TavnetState::PaintAround(const int* area, const int* hidden, const std::function<void()>& paint)
{
	PaintAround(area, {{hidden[0], hidden[1], hidden[2], hidden[3]}}, paint);
}

// Starts with the whole area and cuts each hidden rectangle out of every piece left so far. Area
// {0, 0, 10, 10} less {2, 3, 4, 5} gives {0, 0, 2, 10}, {6, 0, 10, 10}, {2, 0, 6, 3} and {2, 8, 6,
// 10}: 80 of 100 pixels, the hidden one holding 20. Note that input is x, y, w, h and output is
// corner to corner.
std::vector<std::array<int, 4>> PiecesAround(const int* area, const std::vector<std::array<int, 4>>& hidden)
{
	std::vector<std::array<int, 4>> pieces;
	if (area[2] > 0 && area[3] > 0)
		pieces.push_back({area[0], area[1], area[0] + area[2], area[1] + area[3]});
	for (const auto& h : hidden)
	{
		const int hx0 = h[0], hy0 = h[1], hx1 = h[0] + h[2], hy1 = h[1] + h[3];
		std::vector<std::array<int, 4>> left;
		for (const auto& p : pieces)
		{
			// Rectangles that only share an edge do not overlap, so the piece stays whole.
			if (hx1 <= p[0] || p[2] <= hx0 || hy1 <= p[1] || p[3] <= hy0)
			{
				left.push_back(p);
				continue;
			}
			// The strips beside, above and below the hidden rectangle.
			const int mx0 = std::max(p[0], hx0), mx1 = std::min(p[2], hx1);
			// The side strips take the full height, while those above and below span only mx0 to
			// mx1; that keeps the four from overlapping, so blended pixels are not drawn twice.
			left.push_back({p[0], p[1], mx0, p[3]});
			left.push_back({mx1, p[1], p[2], p[3]});
			left.push_back({mx0, p[1], mx1, std::min(p[3], hy0)});
			left.push_back({mx0, std::max(p[1], hy1), mx1, p[3]});
		}
		pieces.clear();
		// Strips without width or height arise where the hidden rectangle reaches past the piece's
		// edge; they are dropped here.
		for (const auto& p : left)
			if (p[2] > p[0] && p[3] > p[1])
				pieces.push_back(p);
	}
	return pieces;
}

// paint runs once per strip, and not at all when everything is hidden or off the surface, so it
// must draw the same each time and do no other work that has to happen exactly once.
void TavnetState::PaintAround(const int* area, const std::vector<std::array<int, 4>>& hidden,
	const std::function<void()>& paint)
{
	tavnet::CTavnetGraphics* gr = m_pHost->GetGraphics();
	// What lies off the surface is never drawn at all.
	int cut[4] = {area[0], area[1], area[2], area[3]};
	int surface[4];
	if (gr->SurfaceBounds(surface))
	{
		cut[0] = std::max(area[0], surface[0]);
		cut[1] = std::max(area[1], surface[1]);
		// Width and height are measured from the already cut left and top. An area wholly outside
		// gets a size of zero or less, for which PiecesAround returns no pieces.
		cut[2] = std::min(area[0] + area[2], surface[0] + surface[2]) - cut[0];
		cut[3] = std::min(area[1] + area[3], surface[1] + surface[3]) - cut[1];
	}
	for (const auto& p : PiecesAround(cut, hidden))
	{
		const int rect[4] = {p[0], p[1], p[2] - p[0], p[3] - p[1]};
		gr->SetScissor(rect);
		paint();
	}
	// Lifts the scissor, or whatever is drawn next would be cut to the last strip.
	gr->SetScissor(nullptr);
}

void TavnetState::PaintAroundOrAll(const int* hidden, const std::function<void()>& paint)
{
	if (hidden)
		PaintAroundOrAll({{hidden[0], hidden[1], hidden[2], hidden[3]}}, paint);
	else
		paint();
}

void TavnetState::PaintAroundOrAll(const std::vector<std::array<int, 4>>& hidden, const std::function<void()>& paint)
{
	// A square of 16384 pixels stands for the whole window; PaintAround cuts it down to the
	// surface when the bounds are known.
	const int window[4] = {0, 0, 1 << 14, 1 << 14};
	if (!hidden.empty())
		PaintAround(window, hidden, paint);
	else
		paint();
}

void TavnetState::AddOpaqueFrame(std::vector<std::array<int, 4>>& hides, tavnet::CTavnetASprite* sprite, int frame, int x,
	int y, const int* clip)
{
	int box[4];
	if (!sprite || !sprite->OpaqueFrameBox(frame, box))
		return;
	int x0 = x + box[0], y0 = y + box[1], x1 = x0 + box[2], y1 = y0 + box[3];
	// The clip is in screen coordinates like x and y, so it is applied before WindowBounds turns
	// the box into window coordinates.
	if (clip)
	{
		x0 = std::max(x0, clip[0]);
		y0 = std::max(y0, clip[1]);
		x1 = std::min(x1, clip[0] + clip[2]);
		y1 = std::min(y1, clip[1] + clip[3]);
	}
	std::array<int, 4> window;
	// When the window rectangle cannot be told, nothing is added: the cost is some overdrawing,
	// not a hole in the picture.
	if (x1 > x0 && y1 > y0 && m_pHost->GetGraphics()->WindowBounds(x0, y0, x1 - x0, y1 - y0, window.data()))
		hides.push_back(window);
}

// Takes hidden by value because the list grows during the backward pass. With three modules of
// which only the last is opaque, modules 0 and 1 are painted around it and module 2 around the
// caller's rectangles alone.
void TavnetState::PaintFrameAround(tavnet::CTavnetASprite* sprite, int frame, int x, int y,
	std::vector<std::array<int, 4>> hidden)
{
	tavnet::CTavnetGraphics* gr = m_pHost->GetGraphics();
	// From the last module back, each opaque one joins what hides those before it.
	const int count = sprite->GetFrameModuleCount(frame);
	std::vector<std::vector<std::array<int, 4>>> around((size_t)std::max(count, 0));
	for (int i = count - 1; i >= 0; --i)
	{
		// Stored before the module's own box is added, otherwise an opaque module would hide
		// itself.
		around[(size_t)i] = hidden;
		int box[4];
		std::array<int, 4> window;
		if (sprite->OpaqueFModuleBox(frame, i, box) && gr->WindowBounds(x + box[0], y + box[1], box[2], box[3], window.data()))
			hidden.push_back(window);
	}
	for (int i = 0; i < count; ++i)
		PaintAroundOrAll(around[(size_t)i], [&] { sprite->PaintFModule(gr, frame, i, x, y, 0); });
}

void TavnetState::PaintLoading()
{
	tavnet::CTavnetGraphics* g = m_pHost->GetGraphics();
	if (!g)
		return;
	g->Restart2D();
	PaintVeil();
	tavnet::CTavnetASprite* menu = m_pHost->GetASprite(1);
	if (!menu)
		return;
	menu->PaintFrame(g, 136, 0, 0, 0);
	const bool colouring = g->GetTextColorFlag();
	g->SetTextColorFlag(true);
	const std::uint32_t colours[3] = {0x990000FF, 0xCC0000FF, 0xFF0000FF};
	for (int i = 0; i < 3; ++i)
	{
		g->m_color = colours[i];
		// Three neighbouring frames of the twelve from 137 to 148, wrapping round: at frame count
		// 10 they are 147, 148 and 137. The colour flag is put back afterwards for later drawing.
		menu->PaintFrame(g, 137 + (m_frameCount + i) % 12, 0, 0, 0);
	}
	g->SetTextColorFlag(colouring);
}

void TavnetState::PaintAvatar(tavnet::CGLImage* image, int x, int y, int w, int h)
{
	tavnet::CTavnetGraphics* g = m_pHost->GetGraphics();
	if (!g)
		return;
	// The factor is relative to 64, so w = 32 draws at half size; with either size below 1 the
	// picture keeps its own size.
	const bool scaled = w >= 1 && h >= 1;
	if (scaled)
		g->BeginScale(w / 64.0f, h / 64.0f, x, y);
	// Matches LoadPicFromLocal: null, when no cached file could be read, shows the animation, and
	// the empty image it returns for a missing user name shows the default avatar.
	if (!image)
	{
		if (tavnet::CTavnetASprite* s = m_pHost->GetASprite(3))
			s->PaintFrame(g, 3 + m_frameCount % 8, x, y, 0);
	}
	else if (image->IsNull())
	{
		if (tavnet::CTavnetASprite* s = m_pHost->GetASprite(1))
			s->PaintFrame(g, 113, x, y, 0);
	}
	else
		g->DrawRegion(image, 0, 0, 64, 64, TVN_PICTURE_TRANSFORM, x, y, 0);
	if (scaled)
		g->EndScale();
}

int TavnetState::GetErrorStringId(int code)
{
	for (const ErrorText& e : kErrors)
		if (e.code == code)
			return e.string;
	return 135;
}

const char* TavnetState::GetErrorString(int code)
{
	return tavnet::GetString(GetErrorStringId(code));
}

// The cache names come from user names, so a '/' would lead to another folder; refusing a leading
// dot also rules out "." and "..".
bool TavnetState::IsPlainFileName(const char* name)
{
	return name && name[0] && name[0] != '.' && !std::strchr(name, '/');
}

bool TavnetState::SaveFileToLocal(const char* name, const char* data, int length)
{
	if (!data || length <= 0 || !IsPlainFileName(name))
		return false;
	std::string path;
	TVNGetSaveFilePath(path, LowerName(name).c_str());
	std::FILE* f = std::fopen(path.c_str(), "wb+");
	if (!f)
		return false;
	const bool ok = std::fwrite(data, 1, (size_t)length, f) == (size_t)length;
	// The file is closed even after a short write, and the close itself is checked because
	// buffered bytes may only reach the disk then.
	return std::fclose(f) == 0 && ok;
}

bool TavnetState::LoadFileFromLocal(const char* name, char*& data, int& length)
{
	// Set first, so every failure leaves the caller with null and 0.
	data = nullptr;
	length = 0;
	if (!IsPlainFileName(name))
		return false;
	std::string path;
	TVNGetSaveFilePath(path, LowerName(name).c_str());
	std::FILE* f = irr::io::openDataFile(path.c_str());
	if (!f)
		return false;
	std::string bytes;
	char block[4096];
	size_t n;
	while ((n = std::fread(block, 1, sizeof(block), f)) > 0)
		bytes.append(block, n);
	std::fclose(f);
	// One byte more than length holds a closing zero, so text can be read as a C string. An empty
	// file therefore still succeeds, with length 0 and an array to be freed with delete[].
	data = new char[bytes.size() + 1];
	std::memcpy(data, bytes.data(), bytes.size());
	data[bytes.size()] = '\0';
	length = (int)bytes.size();
	return true;
}

bool TavnetState::SavePicToLocal(const char* user, const char* data, int length)
{
	if (!user)
		return false;
	const std::string name = std::string(user) + ".png";
	return SaveFileToLocal(name.c_str(), data, length);
}

// Frees the old icon, so no other pointer to it may be used afterwards. The result of saving is
// ignored: the new icon is in place even when the name is refused or the write fails.
void TavnetState::KeepIcon(tavnet::CGLImage*& icon, const std::string& png, const std::string& name)
{
	delete icon;
	icon = new tavnet::CGLImage(png.data(), (int)png.size());
	SaveFileToLocal((name + ".png").c_str(), png.data(), (int)png.size());
}

tavnet::CGLImage* TavnetState::LoadPicFromLocal(const char* user)
{
	if (!user || !user[0])
		return new tavnet::CGLImage();
	const std::string name = std::string(user) + ".png";
	char* data = nullptr;
	int length = 0;
	if (!LoadFileFromLocal(name.c_str(), data, length))
		return nullptr;
	tavnet::CGLImage* image = new tavnet::CGLImage(data, length);
	delete[] data;
	return image;
}

bool TavnetState::CheckInput(const char* text)
{
	if (!text)
		return true;
	for (const char* p = text; *p; ++p)
	{
		const char c = *p;
		if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'))
			return false;
	}
	return true;
}

// Looks for the space character alone; a missing '@' or a tab passes, as does null.
bool TavnetState::CheckEmail(const char* text)
{
	return !text || !std::strchr(text, ' ');
}
