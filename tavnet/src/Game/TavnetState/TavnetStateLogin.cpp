/*
 * Drives the login screen as a state machine over m_subState and m_prevSubState. Touches go to the
 * current form's menu, whose item ids come back through OnMenuItemClicked to switch form, open an
 * edit screen or send a request. OnRequestSuccess picks the next step from the reply's function
 * number, up to the chat login that ends in OnChatConnected. The forms share m_user, m_password
 * and m_rect, so SetSubState refills the rectangles and clears the text on entry, except where
 * typed text must survive. m_requestStart is -1 while nothing is pending, and replies arriving
 * then are dropped.
 */
#include "Game/TavnetState/TavnetStateLogin.h"
#include "CDataFileCheck.h"

#include "Game/CTavnet.h"
#include "Game/TavnetState/TavnetStateEdit.h"
#include "Game/TavnetState/TavnetStateMenu.h"
#include "Game/TavnetState/TavnetStateProfile.h"
#include "Game/TavnetState/TavnetText.h"
#include "Game/TavnetUtil.h"
#include "Gles/CTavnetGraphics.h"
#include "Gles/CTavnetImage.h"
#include "Online/Buddy/QuorbixUserFriend.h"
#include "Online/Chat/QuorbixChat.h"
#include "Online/Common/QuorbixAPI.h"
#include "Online/Common/QuorbixComponent.h"
#include "Online/Login/QuorbixLogin.h"
#include "Online/Message/QuorbixMessage.h"
#include "Online/User/QuorbixUser.h"
#include "System/CTavnetASprite.h"
#include "System/CTavnetFont.h"
#include "System/Menu.h"
#include "System/StringManager.h"

#include <cstdio>
#include <cstring>
#include <vector>

// Languages 0 and 1 share offset 0, and index 5 maps to 3 while index 4 maps to 4. The extern
// declaration in the header gives this const array external linkage; LangOffset's bound of 6 must
// match its size.
const int UNO_LANG_MAP[6] = {0, 0, 1, 2, 4, 3};

namespace
{
	// These two rectangles serve both as touch areas in MakeLoginMenu and, through LoginRects, as
	// the places where PaintLogin draws, so text and touch stay aligned.
	const tavnet::_TouchRect kLoginA = {107, 79, 266, 50};
	const tavnet::_TouchRect kLoginB = {107, 128, 266, 50};

	MenuItem* Add(Menu* m, tavnet::QuorbixObserver* o, int id, const char* title, tavnet::_TouchRect r)
	{
		return m->AddMenuItem(o, id, title, r);
	}

	void Pics(MenuItem* item, int frame, int pressed, int x, int y, int font)
	{
		item->SetPic(1, frame, x, y);
		item->SetSelPic(1, pressed, x, y);
		item->SetFont(font);
	}

	// Null when the handler is not a CTavnet. Callers must allow for that: language "EN", language
	// index 0 or no device text is used instead.
	CTavnet* Host(TavnetStateHandler* h)
	{
		return dynamic_cast<CTavnet*>(h);
	}

	const char* LanguageCode(TavnetStateHandler* h)
	{
		CTavnet* host = Host(h);
		return host ? host->GetLanguageCode() : "EN";
	}

	// An index outside 0 to 5 is treated as language 0, so the table is never read out of bounds.
	int LangOffset(TavnetStateHandler* h)
	{
		CTavnet* host = Host(h);
		const int l = host ? host->GetLanguage() : 0;
		return UNO_LANG_MAP[l >= 0 && l < 6 ? l : 0];
	}
}

// Ends either on the empty login form or already in SUB_PROCESS, when the stored name and password
// are both present and a login is sent at once.
TavnetStateLogin::TavnetStateLogin(TavnetStateHandler* host)
	: TavnetState(host, true), m_user(), m_password(), m_confirm(), m_email(), m_emailConsent(false), m_timeStamp(0),
	  m_rect(), m_loginMenu(nullptr), m_registerMenu(nullptr), m_forgetMenu(nullptr), m_confirmMenu(nullptr),
	  m_conditionsMenu(nullptr), m_registered(false), m_retrievalSent(false), m_errorCode(0), m_subState(SUB_NONE),
	  m_prevSubState(SUB_NONE), m_trophyCount(0), m_trophies(nullptr), m_requestStart(-1), m_accepted(false),
	  m_conditionsChanged(false), m_textHeight(1), m_thumbLength(0), m_thumbPos(0), m_offset(0), m_prevOffset(0),
	  m_lastTouchY(0), m_dragging(false), m_speed(0)
{
	EnableGo(false);
	// Entering the login form clears m_user and m_password, so this has to come before
	// ReadUserInfo fills them.
	SetSubState(SUB_LOGIN);
	EnsureMessageBox();
	m_bAutoLogin = true;
	m_timeStamp = 0;
	bool remember = true;
	const bool stored = CTavnet::ReadUserInfo(m_user, sizeof(m_user), m_password, sizeof(m_password), &m_timeStamp, &remember);
	if (m_user[0] && m_password[0])
		SendLogin(m_user, m_password);
	else
		std::memset(m_password, 0, sizeof(m_password));
	// The box comes back as the player left it; ticked when nothing was stored yet.
	m_bAutoLogin = !stored || remember;
	m_confirmMenu = MakeYesNoMenu(this);
	m_conditionsMenu = MakeConditionsMenu();
}

TavnetStateLogin::~TavnetStateLogin()
{
	delete m_loginMenu;
	delete m_registerMenu;
	delete m_forgetMenu;
	delete m_confirmMenu;
	delete m_conditionsMenu;
	delete[] m_trophies;
}

void TavnetStateLogin::StartRequest()
{
	m_requestStart = tavnet::QB_API_GET_TIME();
}

// Starts the clock for the whole chain that follows; the later requests of the chain do not
// restart it. m_prevSubState becomes the form that was showing, which is the one painted behind
// the loading sign and returned to on an error.
void TavnetStateLogin::SendLogin(const char* user, const char* password)
{
	CTavnet* host = Host(m_pHost);
	m_gl_login->SendLogin(user, password, m_timeStamp, 1, false, host ? host->GetDeviceText() : nullptr,
		LanguageCode(m_pHost));
	StartRequest();
	SetSubState(SUB_PROCESS);
}

void TavnetStateLogin::LoginRects()
{
	m_rect[0] = kLoginA;
	m_rect[1] = kLoginB;
}

// The ids tie each item to a case in OnMenuItemClicked. Items without a title or picture are bare
// touch areas over fields that PaintLogin draws itself.
Menu* TavnetStateLogin::MakeLoginMenu()
{
	Menu* m = new Menu(0, 0);
	Pics(Add(m, this, 256, tavnet::GetString(6), {107, 213, 267, 36}), 14, 180, 0, 10, 7);
	Pics(Add(m, this, 258, tavnet::GetString(15), {107, 256, 127, 36}), 12, 181, 0, 0, 9);
	Pics(Add(m, this, 257, tavnet::GetString(7), {246, 256, 127, 36}), 13, 179, 0, 0, 9);
	Add(m, this, 261, nullptr, {107, 182, 160, 26});
	Add(m, this, 259, nullptr, kLoginA);
	Add(m, this, 260, nullptr, kLoginB);
	return m;
}

// Reads m_rect, so the register rectangles must be set first. Ids 513 to 516 sit on rectangles 0,
// 3, 1 and 2, the same order PaintRegister uses; change both together.
Menu* TavnetStateLogin::MakeRegisterMenu()
{
	Menu* m = new Menu(0, 0);
	Pics(Add(m, this, 512, tavnet::GetString(15), {107, 248, 247, 36}), 134, 178, 0, 0, 0);
	Add(m, this, 513, nullptr, m_rect[0]);
	Add(m, this, 514, nullptr, m_rect[3]);
	Add(m, this, 515, nullptr, m_rect[1]);
	Add(m, this, 516, nullptr, m_rect[2]);
	Add(m, this, 517, nullptr, m_rect[4]);
	return m;
}

Menu* TavnetStateLogin::MakeForgetMenu()
{
	Menu* m = new Menu(0, 0);
	Add(m, this, 768, nullptr, {107, 111, 266, 50});
	return m;
}

Menu* TavnetStateLogin::MakeConditionsMenu()
{
	Menu* m = new Menu(0, 0);
	Add(m, this, 518, nullptr, {48, 228, 370, 32});
	Add(m, this, 519, nullptr, {176, 262, 127, 36});
	return m;
}

// Each language has a pair of frames, enabled then disabled. Language index 3 has offset 2, which
// gives frames 244 and 245. Does nothing until the conditions menu exists.
void TavnetStateLogin::SetAcceptEnabled(bool on)
{
	MenuItem* accept = m_conditionsMenu ? m_conditionsMenu->GetItemById(519) : nullptr;
	if (!accept)
		return;
	const int k = LangOffset(m_pHost);
	accept->SetPic(1, on ? 240 + 2 * k : 241 + 2 * k, 176, 262);
	accept->SetSelPic(1, 239, 167, 253);
	accept->SetEnable(on);
}

// Switches form and prepares its rectangles, menu and text. Asking for the current state changes
// nothing, not even m_prevSubState. Code that assigns m_subState directly skips this preparation,
// and so keeps the text and the previous state as they are.
void TavnetStateLogin::SetSubState(OnlineSubState s)
{
	if (s == m_subState)
		return;
	const OnlineSubState saved = m_prevSubState;
	m_prevSubState = m_subState;
	m_subState = s;
	EnableGo(false);
	switch (s)
	{
	case SUB_LOGIN:
		LoginRects();
		// Coming back from a message keeps the name and password the player typed; any other way
		// in starts with empty fields. The menu is built once and reused.
		if (m_prevSubState != SUB_MESSAGE)
		{
			if (!m_loginMenu)
				m_loginMenu = MakeLoginMenu();
			std::memset(m_user, 0, sizeof(m_user));
			std::memset(m_password, 0, sizeof(m_password));
		}
		break;
	case SUB_REGISTER:
		// A failed registration returns here through the message box, and the four fields must
		// still hold what was typed. The rectangles are set before the menu because
		// MakeRegisterMenu reads them.
		if (m_prevSubState != SUB_MESSAGE && m_prevSubState != SUB_PROCESS)
		{
			m_rect[0] = {56, 97, 172, 45};
			m_rect[3] = {251, 97, 172, 45};
			m_rect[1] = {56, 152, 172, 45};
			m_rect[2] = {251, 152, 172, 45};
			m_rect[4] = {56, 205, 250, 40};
			if (!m_registerMenu)
				m_registerMenu = MakeRegisterMenu();
			std::memset(m_user, 0, sizeof(m_user));
			std::memset(m_password, 0, sizeof(m_password));
			std::memset(m_confirm, 0, sizeof(m_confirm));
			std::memset(m_email, 0, sizeof(m_email));
			m_emailConsent = false;
		}
		break;
	case SUB_FORGET:
		EnableGo(true);
		if (MenuItem* go = m_pMenu->GetItemById(1))
			go->SetTitle(tavnet::GetString(41));
		m_rect[0] = {107, 111, 266, 50};
		if (!m_forgetMenu)
			m_forgetMenu = MakeForgetMenu();
		std::memset(m_user, 0, sizeof(m_user));
		break;
	case SUB_PROTOCOL:
	{
		// Each showing of the conditions starts unticked, with the accept key off and the text at
		// its top.
		m_accepted = false;
		SetAcceptEnabled(false);
		tavnet::CTavnetFont* font = m_pHost->GetFont(6);
		int lines = 1, lineHeight = 1;
		if (font)
		{
			font->InitPage(m_conditionsText.c_str(), 350);
			lines = font->GetLineCount();
			lineHeight = font->GetLineHeight();
		}
		// An empty text still lays out one line: the thumb divides by the height.
		if (lines < 1)
			lines = 1;
		if (lineHeight < 1)
			lineHeight = 1;
		m_textHeight = lines * lineHeight;
		// The thumb is to the 198 pixel track as the 188 pixel view is to the text, and 37224 is
		// 188 * 198. A text 376 pixels high gives a thumb of 99. Division by zero is ruled out by
		// the lower bounds above.
		m_thumbLength = 37224 / m_textHeight;
		m_thumbPos = m_offset = m_prevOffset = m_lastTouchY = m_speed = 0;
		m_dragging = false;
		break;
	}
	case SUB_MESSAGE:
		m_pMessageBox->SetTitle(tavnet::GetString(22));
		m_pMessageBox->SetText(GetErrorString(m_errorCode));
		// A message must lead back to a form, not to the loading state. With login, then process,
		// then message, saved still holds SUB_LOGIN and replaces SUB_PROCESS here.
		if (m_prevSubState == SUB_PROCESS)
			m_prevSubState = saved;
		break;
	default:
		break;
	}
}

// The edit screen is given the form's own buffer, not a copy. Callers pass a max one below the
// buffer size, 15 for the 16 byte fields and 127 for the e-mail, which leaves room for the
// terminating zero.
void TavnetStateLogin::PushEdit(int title, char* buffer, bool hidden, unsigned max)
{
	PushScreen(new TavnetStateEdit(m_pHost, tavnet::GetString(title), buffer, hidden, max, false));
}

// Expects the fields to be checked already, as case 512 does. An unset country is sent as "US".
void TavnetStateLogin::SendCreate()
{
	if (tvn_country[0] == 0)
		std::snprintf(tvn_country, sizeof(tvn_country), "US");
	CTavnet* host = Host(m_pHost);
	m_gl_user->sendRegister(m_user, m_password, m_email, tvn_country, m_emailConsent, host ? host->GetDeviceText() : nullptr,
		LanguageCode(m_pHost));
	StartRequest();
	SetSubState(SUB_PROCESS);
	// Holds the register form as the one to paint and return to, whatever state the call came
	// from.
	m_prevSubState = SUB_REGISTER;
}

void TavnetStateLogin::OnMenuItemClicked(int id)
{
	auto error = [this](int code) {
		m_errorCode = code;
		SetSubState(SUB_MESSAGE);
	};
	switch (id)
	{
	case 0:
		if (m_subState == SUB_REGISTER || m_subState == SUB_FORGET)
			SetSubState(SUB_LOGIN);
		else if (m_subState == SUB_PROTOCOL)
		{
			// Leaving the conditions sets the state directly, so the name and password stay in the
			// login form. Dropping m_conditionsChanged matters: otherwise the accept key would
			// later resume a login instead of opening the register form.
			m_conditionsChanged = false;
			LoginRects();
			m_subState = SUB_LOGIN;
		}
		else
			TavnetState::OnMenuItemClicked(0);
		break;
	case 1:
		if (m_subState != SUB_FORGET)
			break;
		if (!m_user[0])
			error(46);
		else
		{
			m_gl_user->sendRetrievalPassword(m_user);
			StartRequest();
			SetSubState(SUB_PROCESS);
		}
		break;
	case 256:
		if (!m_user[0])
			error(46);
		else if (!m_password[0])
			error(47);
		else
			SendLogin(m_user, m_password);
		break;
	case 257:
		SetSubState(SUB_FORGET);
		break;
	case 258:
		// Creating an account begins with the conditions text. Reply 98 shows it, and the accept
		// key then opens the register form.
		m_gl_user->sendGetGeneralCondition(LanguageCode(m_pHost));
		StartRequest();
		m_subState = SUB_PROCESS;
		m_prevSubState = SUB_LOGIN;
		break;
	case 259:
	case 768:
		PushEdit(4, m_user, false, 15);
		break;
	case 260:
		PushEdit(5, m_password, true, 15);
		break;
	case 513:
		PushEdit(10, m_user, false, 15);
		break;
	case 514:
		PushEdit(11, m_email, false, 127);
		break;
	case 515:
		PushEdit(12, m_password, true, 15);
		break;
	case 516:
		PushEdit(13, m_confirm, true, 15);
		break;
	case 261:
		m_bAutoLogin = !m_bAutoLogin;
		break;
	case 517:
		// Consent can only be ticked once an e-mail address has been entered.
		m_emailConsent = m_email[0] ? !m_emailConsent : false;
		break;
	case 512:
		// The first rule that fails decides the message, so the order sets what the player sees.
		// Two passwords that pass CheckInput but differ give 1000 even when the e-mail is empty
		// too.
		if (!m_user[0])
			error(46);
		else if (!CheckInput(m_user) || !CheckInput(m_password) || !CheckInput(m_confirm))
			error(1003);
		else if (!m_password[0] || !m_confirm[0])
			error(47);
		else if (std::strcmp(m_password, m_confirm) != 0)
			error(1000);
		else if (!m_email[0])
			error(54);
		else if (!CheckEmail(m_email))
			error(55);
		else
			SendCreate();
		break;
	case 518:
		m_accepted = !m_accepted;
		SetAcceptEnabled(m_accepted);
		break;
	case 519:
		// The accept key has two meanings. During a login whose conditions changed, it resumes the
		// halted chain with the attention request and stores the accepted stamp; otherwise it
		// leads on to registration.
		if (m_conditionsChanged)
		{
			m_conditionsChanged = false;
			m_gl_user->sendGetAttention();
			StartRequest();
			// Set by hand because SetSubState would record SUB_PROTOCOL as the previous state, and
			// an error would then return to the conditions instead of the login form.
			m_prevSubState = SUB_LOGIN;
			m_subState = SUB_PROCESS;
			LoginRects();
			WriteConditionsStamp();
		}
		else
			SetSubState(SUB_REGISTER);
		break;
	case 1792:
		// Logs in with the account just created. The state is assigned directly so that
		// m_prevSubState stays SUB_REGISTER, which OnChatConnected needs to open the profile
		// screen.
		if (m_registered)
		{
			CTavnet* host = Host(m_pHost);
			m_gl_login->SendLogin(m_user, m_password, m_timeStamp, 1, false, host ? host->GetDeviceText() : nullptr,
				LanguageCode(m_pHost));
			StartRequest();
			m_subState = SUB_PROCESS;
			m_registered = false;
		}
		break;
	case 1793:
		if (m_registered)
		{
			// Arriving from the message state, the login form keeps the new account's name and
			// password filled in.
			SetSubState(SUB_LOGIN);
			m_registered = false;
		}
		break;
	default:
		break;
	}
}

// The stamp of the conditions this user last accepted, kept in one file per user name. If the file
// can't be loaded the stamp is empty, which equals a reply that carries no stamp.
std::string TavnetStateLogin::ReadConditionsStamp() const
{
	const std::string name = std::string("gcTime_") + m_user;
	char* data = nullptr;
	int length = 0;
	std::string stamp;
	if (LoadFileFromLocal(name.c_str(), data, length))
		stamp.assign(data, (size_t)length);
	delete[] data;
	return stamp;
}

void TavnetStateLogin::WriteConditionsStamp()
{
	const std::string name = std::string("gcTime_") + m_user;
	SaveFileToLocal(name.c_str(), m_conditionsStamp.data(), (int)m_conditionsStamp.size());
}

// Every chain step is one case: it uses the reply and sends the request whose reply is the next
// case. A case that ends without sending or stopping the clock leaves the chain to the watchdog.
void TavnetStateLogin::OnRequestSuccess(int function, char* data, int length)
{
	// Drops replies that come after a timeout, a failure or a change of screen, so they can't push
	// a finished chain forward.
	if (m_requestStart == -1)
		return;
	CTavnet* host = Host(m_pHost);
	const std::string reply = data && length > 0 ? std::string(data, (size_t)length) : std::string();
	switch (function)
	{
	case 15:
	{
		// The user id is handed to the user, message and friend components before any of them
		// sends its part of the chain.
		m_gl_user->setPassword(m_password);
		const char* uid = m_gl_login->GetUID();
		m_gl_user->SetUID(uid);
		m_gl_message->SetUID(uid);
		m_gl_userFriend->SetUID(uid);
		m_timeStamp = m_gl_login->GetTimeStamp();
		CTavnet::SaveUserInfo(m_bAutoLogin, m_user, m_password, m_timeStamp);
		if (length > 0)
		{
			// The reply is a flat list of keys and values. "gct|A1|un|77" gives stamp A1 and user
			// number 77. The extra ++j steps over the value so it can't be read as a key, and a
			// last key without a value is ignored.
			const std::vector<std::string> fields = tavnet::QuorbixSplit(reply, '|');
			std::string stamp;
			for (size_t j = 0; j + 1 < fields.size(); ++j)
			{
				if (fields[j] == "gct")
					stamp = tavnet::QuorbixCut(fields[++j], 127);
				else if (fields[j] == "un")
					m_gl_user->setUserNumber(fields[++j].c_str());
			}
			// A reply without a stamp counts as the empty stamp.
			m_conditionsStamp = stamp;
			// A difference halts the chain here: the conditions are fetched and shown, and case
			// 519 takes it up again at the attention request. An empty reply skips this check.
			m_conditionsChanged = ReadConditionsStamp() != m_conditionsStamp;
			if (m_conditionsChanged)
			{
				m_gl_user->sendGetGeneralCondition(LanguageCode(m_pHost));
				break;
			}
		}
		m_gl_user->sendGetAttention();
		break;
	}
	case 98:
	{
		// The clock stops while the player reads, since that may take longer than the time limit.
		// Case 519 starts it again when it resumes a login. The stamp comes from the same reply as
		// the text, so the one stored belongs to what was shown.
		m_requestStart = -1;
		const std::vector<std::string> fields = tavnet::QuorbixSplit(reply, '|');
		m_conditionsText = fields.size() > 1 ? fields[1] : std::string();
		m_conditionsStamp = fields.size() > 3 ? tavnet::QuorbixCut(fields[3], 127) : std::string();
		SetSubState(SUB_PROTOCOL);
		break;
	}
	case 99:
		m_gl_userFriend->sendGetUserFriendsCount();
		break;
	case 73:
		m_gl_message->SendGetMessageCount(-1, 1);
		break;
	case 74:
		m_gl_user->sendGetGameTrophyList(-1);
		break;
	case 86:
	{
		delete[] m_trophies;
		m_trophies = ParseTrophyList(data, length, m_trophyCount);
		// When trophies were sent, their reply, 85, asks for the user info; with nothing sent no
		// such reply would come, so it is asked for here. UploadTrophyData also frees the list and
		// nulls m_trophies.
		if (UploadTrophyData(m_trophies, m_trophyCount) < 0)
			m_gl_user->sendGetUserInfo(nullptr);
		break;
	}
	case 85:
		m_gl_user->sendGetUserInfo(nullptr);
		break;
	case 81:
		delete g_pAvatarImage;
		// A locally kept avatar saves the download and moves straight on to the advert; otherwise
		// reply 101 brings the picture first.
		g_pAvatarImage = LoadPicFromLocal(m_gl_user->getAvatarId());
		if (g_pAvatarImage)
			m_gl_user->sendGetAdvRSS(-1);
		else
			m_gl_user->sendDownloadAvatar(m_gl_user->getAvatarId());
		break;
	case 101:
	{
		delete g_pAvatarImage;
		g_pAvatarImage = nullptr;
		if (data && length > 0)
		{
			// The first byte of the reply is not part of the Base64 text. The decoded bytes are
			// also saved locally, where case 81 looks for them at the next login.
			const std::string png = Base64Bytes(data + 1, length - 1);
			g_pAvatarImage = new tavnet::CGLImage(png.data(), (int)png.size());
			SavePicToLocal(m_gl_user->getAvatarId(), png.data(), (int)png.size());
		}
		else
			g_pAvatarImage = new tavnet::CGLImage();
		m_gl_user->sendGetAdvRSS(-1);
		break;
	}
	case 88:
	{
		if (host && !reply.empty())
		{
			// The item element is cut out first, so that the title, link and other tags are looked
			// up inside it and not in the text around it.
			char item[1024] = {};
			getXMLContent(item, sizeof(item), reply.c_str(), "item");
			CTavnet::Advert& ad = host->GetAdvert();
			getXMLContent(ad.title, sizeof(ad.title), item, "title");
			getXMLContent(ad.description, sizeof(ad.description), item, "description");
			getXMLContent(ad.link, sizeof(ad.link), item, "link");
			getXMLContent(ad.fileType, sizeof(ad.fileType), item, "fileType");
			const char* numbers[5] = {"attachment_id", "fileSize", "width", "height", "times"};
			int* values[5] = {&ad.attachmentId, &ad.fileSize, &ad.width, &ad.height, &ad.times};
			for (int i = 0; i < 5; ++i)
			{
				char number[10] = {};
				getXMLContent(number, sizeof(number), item, numbers[i]);
				*values[i] = tavnet::QB_API_ATOI(number);
			}
		}
		// The picture comes from a local file, not from the reply. Without that file the host's
		// advert image is left alone.
		if (host)
		{
			std::string path;
			TVNGetConfigFilePath(path, "data/tavnet/ad.png");
			std::FILE* f = irr::io::openDataFile(path.c_str());
			if (f)
			{
				std::string bytes;
				char block[4096];
				size_t n;
				while ((n = std::fread(block, 1, sizeof(block), f)) > 0)
					bytes.append(block, n);
				std::fclose(f);
				host->SetAdvertImage(new tavnet::CGLImage(bytes.data(), (int)bytes.size()));
			}
		}
		// The last request of the chain, sent even when the advert was empty. The clock keeps
		// running until OnChatConnected.
		m_gl_chat->Login(m_gl_user->getUserName(), m_gl_user->getPassword());
		break;
	}
	case 11:
		// The state is set directly because SetSubState would replace this title and text with
		// those of an error. Writing the stamp now spares the new user a second look at the same
		// conditions on the first login.
		m_pMessageBox->SetTitle(tavnet::GetString(37));
		m_pMessageBox->SetText(tavnet::GetString(203));
		m_subState = SUB_MESSAGE;
		m_prevSubState = SUB_REGISTER;
		m_registered = true;
		m_requestStart = -1;
		WriteConditionsStamp();
		break;
	case 52:
		m_pMessageBox->SetTitle(tavnet::GetString(37));
		m_pMessageBox->SetText(tavnet::GetString(184));
		m_prevSubState = SUB_FORGET;
		m_subState = SUB_MESSAGE;
		// Makes the next press on the message lead to the login form instead of back to the forget
		// form.
		m_retrievalSent = true;
		m_requestStart = -1;
		break;
	case 17:
		SetSubState(SUB_LOGIN);
		break;
	case 16:
		break;
	default:
		TavnetState::OnRequestSuccess(function, data, length);
		break;
	}
}

// Function 16 is ignored and 17 only returns to the login form. Any other failure ends the chain,
// shows its code and clears the logged-in mark.
void TavnetStateLogin::OnRequestFailure(int function, int code)
{
	if (function == 16)
		return;
	if (function == 17)
	{
		SetSubState(SUB_LOGIN);
		return;
	}
	m_requestStart = -1;
	m_errorCode = code;
	SetSubState(SUB_MESSAGE);
	m_gl_login->ClearLoggedIn();
}

// Ends a successful chain, and is ignored when none is pending. The online menu goes on first, so
// a new account's profile screen lies above it and the menu is what remains underneath.
void TavnetStateLogin::OnChatConnected()
{
	if (m_requestStart == -1)
		return;
	PushScreen(new TavnetStateMenu(m_pHost));
	if (m_prevSubState == SUB_REGISTER)
		PushScreen(new TavnetStateProfile(m_pHost));
	SetSubState(SUB_LOGIN);
	m_requestStart = -1;
	std::memset(m_user, 0, sizeof(m_user));
	std::memset(m_password, 0, sizeof(m_password));
}

void TavnetStateLogin::OnChatDisconnect(int code)
{
	if (m_subState != SUB_PROCESS)
		return;
	// SetSubState takes the previous state from here when a message follows SUB_PROCESS, so
	// closing the message leads to the login form, even after a registration.
	m_prevSubState = SUB_LOGIN;
	m_errorCode = code;
	SetSubState(SUB_MESSAGE);
}

// marks[i] belongs to records[i]. With marks at 0 and 2 and points of 10, 5 and 20, two ids are
// sent and 30 is returned. A sum of 0 still means something was sent; only -1 means nothing was.
// Both arrays are freed on every path, and the caller's pointer is nulled so it can't be freed
// twice.
int TavnetStateLogin::UploadTrophyData(TrophyInfo*& records, int count)
{
	int result = -1;
	unsigned char* marks = CTavnet::LoadTrophyData(m_gl_user->getUserNumber());
	if (marks && records)
	{
		std::vector<int> ids;
		int sum = 0;
		// Bounded by both the record count and the number of marks, as either list may be the
		// shorter one.
		for (int i = 0; i < count && i < CTavnet::kTrophyCount; ++i)
			if (marks[i])
			{
				ids.push_back(records[i].id);
				sum += records[i].points;
			}
		if (!ids.empty())
		{
			m_gl_user->sendAwardTrophy(ids.data(), (int)ids.size());
			result = sum;
		}
	}
	delete[] marks;
	delete[] records;
	records = nullptr;
	return result;
}

// The register and forget forms use m_user as well, so the account is stored only while the login
// form is showing. Stopping the clock makes replies that arrive later be ignored.
void TavnetStateLogin::SwitchState()
{
	if (m_subState == SUB_LOGIN)
		CTavnet::SaveUserInfo(m_bAutoLogin, m_user, m_password, m_timeStamp);
	m_requestStart = -1;
}

// Keeps the view of 188 pixels inside the text: a height of 300 allows offsets 0 to 112. A text
// shorter than the view is held at 0. Hitting either end also stops the coasting.
void TavnetStateLogin::ClampOffset()
{
	if (m_offset < 0)
	{
		m_offset = 0;
		m_speed = 0;
	}
	else if (m_offset > m_textHeight - 188)
	{
		m_offset = m_textHeight - 188 > 0 ? m_textHeight - 188 : 0;
		m_speed = 0;
	}
}

// In SUB_PROCESS touches are ignored, so no form can change under a running request.
void TavnetStateLogin::HandleEvent(tavnet::_event e)
{
	switch (m_subState)
	{
	case SUB_LOGIN:
	case SUB_REGISTER:
	case SUB_FORGET:
	{
		Menu* m = m_subState == SUB_LOGIN ? m_loginMenu : m_subState == SUB_REGISTER ? m_registerMenu : m_forgetMenu;
		if (!m || !m->HandleEvent(e))
			TavnetState::HandleEvent(e);
		break;
	}
	case SUB_PROTOCOL:
	{
		if (m_conditionsMenu->HandleEvent(e))
			break;
		// The text area, x 55 to 424 and y 30 to 217, the 188 rows that PaintConditions clips to.
		const bool inside = e.x > 54 && e.y > 29 && e.x <= 424 && e.y <= 217;
		if (e.type == tavnet::TOUCH_PRESS && inside)
		{
			m_lastTouchY = e.y;
			m_dragging = true;
			TavnetState::HandleEvent(e);
		}
		else if (e.type == tavnet::TOUCH_HELD)
		{
			if (inside)
			{
				// Moving the finger up by 10 raises the offset by 10. The offset before the move
				// is kept, because UpdateAnimation takes the speed from the difference.
				m_prevOffset = m_offset;
				m_offset += m_lastTouchY - e.y;
				ClampOffset();
				m_lastTouchY = e.y;
			}
			else
				m_dragging = false;
		}
		else if (e.type == tavnet::TOUCH_RELEASE)
		{
			m_dragging = false;
			TavnetState::HandleEvent(e);
		}
		else
			TavnetState::HandleEvent(e);
		break;
	}
	case SUB_MESSAGE:
		// After a registration only the yes/no menu answers; a press elsewhere must not close the
		// message, since the choice decides whether to log in.
		if (m_registered)
			m_confirmMenu->HandleEvent(e);
		else if (m_retrievalSent)
		{
			m_retrievalSent = false;
			if (e.type == tavnet::TOUCH_PRESS)
			{
				m_prevSubState = SUB_FORGET;
				SetSubState(SUB_LOGIN);
			}
		}
		else if (e.type == tavnet::TOUCH_PRESS)
			SetSubState(m_prevSubState);
		break;
	default:
		break;
	}
}

void TavnetStateLogin::UpdateAnimation()
{
	// The first menu whose Update returns true ends the pass, leaving scrolling, the watchdog and
	// the base class to a later one.
	for (Menu* m : {m_loginMenu, m_registerMenu, m_forgetMenu})
		if (m && m->Update())
			return;
	// The address can be emptied on the edit screen, so the consent is withdrawn here rather than
	// in the click handler alone.
	if (!m_email[0])
		m_emailConsent = false;
	if (m_registered)
		m_confirmMenu->Update();
	if (m_subState == SUB_PROTOCOL)
	{
		if (m_dragging)
		{
			// Speed is the distance moved since the last pass. A finger that rests before lifting
			// brings it to 0, and the text then stays put.
			m_speed = m_offset - m_prevOffset;
			m_prevOffset = m_offset;
		}
		else if (m_speed != 0)
		{
			// After the release the speed falls by 5 a pass: 12 moves the text by 7, then by 2,
			// then stops. Values within 5 of zero go to 0 so the sign can't flip back and forth.
			if (m_speed <= 5 && m_speed >= -5)
				m_speed = 0;
			else
				m_speed += m_speed > 0 ? -5 : 5;
			m_offset += m_speed;
			ClampOffset();
		}
		m_conditionsMenu->Update();
	}
	// Clearing the start time first keeps the timeout from firing again on the next pass and lets
	// OnRequestSuccess drop a late reply.
	if (m_requestStart != -1 && TVNElapsedMS(m_requestStart) > kWatchdogMs)
	{
		m_requestStart = -1;
		OnRequestTimeout(0);
		CancelRequest();
	}
	TavnetState::UpdateAnimation();
}

// The text is placed dy below the field's middle. The login name, in a field at y 79 and 50 high
// with dy 12, is centred on y 116.
void TavnetStateLogin::PaintField(const tavnet::_TouchRect& r, const char* text, bool hidden, int dy, int width)
{
	tavnet::CTavnetGraphics* g = m_pHost->GetGraphics();
	tavnet::CTavnetFont* font = m_pHost->GetFont(3);
	if (!font || !text)
		return;
	const std::string shown = hidden ? TVNMaskedText(text) : std::string(text);
	font->DrawString(g, shown.c_str(), r.x + 5, r.y + r.height / 2 + dy, tavnet::ANCHOR_LEFT | tavnet::ANCHOR_VCENTER, width);
}

void TavnetStateLogin::PaintLogin()
{
	tavnet::CTavnetGraphics* g = m_pHost->GetGraphics();
	tavnet::CTavnetASprite* menu = m_pHost->GetASprite(1);
	tavnet::CTavnetFont* f3 = m_pHost->GetFont(3);
	menu->PaintFrame(g, 8, 0, -15, 0);
	menu->PaintFrame(g, 63, 0, -8, 0);
	// The labels in line with the values under them (x + 5), clear of the fields' rims.
	f3->DrawString(g, tavnet::GetString(4), m_rect[0].x + 5, m_rect[0].y + 5, tavnet::ANCHOR_LEFT | tavnet::ANCHOR_TOP);
	f3->DrawString(g, tavnet::GetString(5), m_rect[1].x + 5, m_rect[1].y + 5, tavnet::ANCHOR_LEFT | tavnet::ANCHOR_TOP);
	PaintField(m_rect[0], m_user, false, 12, m_rect[0].width - 10);
	PaintField(m_rect[1], m_password, true, 12, m_rect[1].width - 10);
	if (MenuItem* i = m_loginMenu->GetItemById(259); i && i->IsSelected())
		menu->PaintFrame(g, 184, 0, -15, 0);
	if (MenuItem* i = m_loginMenu->GetItemById(260); i && i->IsSelected())
		menu->PaintFrame(g, 185, 0, -15, 0);
	menu->PaintFrame(g, 131, 107, 182, 0);
	if (MenuItem* i = m_loginMenu->GetItemById(261); i && i->IsSelected())
		menu->PaintFrame(g, 194, 100, 175, 0);
	if (m_bAutoLogin)
		menu->PaintFrame(g, 132, 107, 182, 0);
	f3->DrawString(g, tavnet::GetString(45), 145, 195, tavnet::ANCHOR_LEFT | tavnet::ANCHOR_VCENTER);
	m_loginMenu->Repaint(m_pHost);
}

void TavnetStateLogin::PaintRegister()
{
	tavnet::CTavnetGraphics* g = m_pHost->GetGraphics();
	tavnet::CTavnetASprite* menu = m_pHost->GetASprite(1);
	tavnet::CTavnetFont* f3 = m_pHost->GetFont(3);
	menu->PaintFrame(g, 63, 0, 0, 0);
	menu->PaintFrame(g, 127, 0, 0, 0);
	// Rectangle numbers in the order name, e-mail, password, confirmation. The labels, the values,
	// item ids from 513 and highlight frames from 187 all follow the same index, and the last two
	// values are masked.
	const int order[4] = {0, 3, 1, 2};
	const int labels[4] = {10, 11, 12, 13};
	const char* values[4] = {m_user, m_email, m_password, m_confirm};
	for (int i = 0; i < 4; ++i)
	{
		const tavnet::_TouchRect& r = m_rect[order[i]];
		// Inside its own field, over the value and in line with it: the value stands low in
		// the field, and a label between two rows of fields would read as the upper field's.
		f3->DrawString(g, tavnet::GetString(labels[i]), r.x + 5, r.y + 4, tavnet::ANCHOR_LEFT | tavnet::ANCHOR_TOP);
		PaintField(r, values[i], i >= 2, 11, r.width - 10);
		if (MenuItem* item = m_registerMenu->GetItemById(513 + i); item && item->IsSelected())
			menu->PaintFrame(g, 187 + i, 0, 0, 0);
	}
	if (m_email[0])
	{
		menu->PaintFrame(g, 128, 0, 0, 0);
		if (MenuItem* i = m_registerMenu->GetItemById(517); i && i->IsSelected())
			menu->PaintFrame(g, 195, 0, 0, 0);
		if (m_emailConsent)
			menu->PaintFrame(g, 129, 0, 0, 0);
	}
	else
		menu->PaintFrame(g, 230, 56, 220, 0);
	if (tavnet::CTavnetFont* f13 = m_pHost->GetFont(13))
	{
		// The consent note right of its box, as large as the box's row lets it stand, up to
		// the fields' right edge.
		const tavnet::_TouchRect& box = m_rect[4];
		const int left = box.x + 30, right = m_rect[3].x + m_rect[3].width;
		f13->DrawFitPage(g, tavnet::GetString(14), left, box.y + box.height / 2, tavnet::ANCHOR_LEFT | tavnet::ANCHOR_VCENTER,
			right - left, box.height, 2.0f);
	}
	m_registerMenu->Repaint(m_pHost);
}

// The note gets what is left down to y 280: the field ends at 161 and the gap is 10, so 109
// pixels.
void TavnetStateLogin::PaintForget()
{
	tavnet::CTavnetGraphics* g = m_pHost->GetGraphics();
	tavnet::CTavnetASprite* menu = m_pHost->GetASprite(1);
	const tavnet::_TouchRect& a = m_rect[0];
	menu->PaintFrame(g, 130, a.x, a.y, 0);
	menu->PaintFrame(g, 63, 0, 0, 0);
	m_pHost->GetFont(3)->DrawString(g, tavnet::GetString(4), a.x + 5, a.y + 5, tavnet::ANCHOR_LEFT | tavnet::ANCHOR_TOP);
	if (MenuItem* i = m_forgetMenu->GetItemById(768); i && i->IsSelected())
		menu->PaintFrame(g, 186, 0, 0, 0);
	// The name stands a little higher than in the log-in form's taller fields, clear of this
	// field's rim.
	PaintField(a, m_user, false, 9, a.width - 10);
	if (tavnet::CTavnetFont* f6 = m_pHost->GetFont(6))
	{
		// The running-text face is tiny: as large as the room under the field, above the
		// soft keys, lets the note stand.
		f6->DrawFitPage(g, tavnet::GetString(8), a.x, a.y + a.height + 10, tavnet::ANCHOR_LEFT | tavnet::ANCHOR_TOP, a.width,
			280 - (a.y + a.height + 10), 2.0f);
	}
	m_forgetMenu->Repaint(m_pHost);
}

void TavnetStateLogin::PaintConditions()
{
	tavnet::CTavnetGraphics* g = m_pHost->GetGraphics();
	tavnet::CTavnetASprite* menu = m_pHost->GetASprite(1);
	menu->PaintFrame(g, 250, 50, 24, 0);
	menu->PaintFrame(g, 131, 48, 228, 0);
	if (MenuItem* i = m_conditionsMenu->GetItemById(518); i && i->IsSelected())
		menu->PaintFrame(g, 194, 41, 221, 0);
	if (m_accepted)
		menu->PaintFrame(g, 132, 48, 228, 0);
	// The accepting line right of its box, as large as its row (to the box's item's right
	// end, above the accept key) lets it stand.
	if (tavnet::CTavnetFont* f13 = m_pHost->GetFont(13))
		f13->DrawFitPage(g, tavnet::GetString(201), 83, 240, tavnet::ANCHOR_LEFT | tavnet::ANCHOR_VCENTER, 418 - 83, 28, 2.0f);
	if (tavnet::CTavnetFont* f6 = m_pHost->GetFont(6))
	{
		g->SetClip(55, 30, 400, 188);
		// The page is laid out again before drawing, as font 6 is also used by the forget form.
		// The width must stay the 350 used in SetSubState, or m_textHeight and the scroll range no
		// longer fit the lines.
		f6->InitPage(m_conditionsText.c_str(), 350);
		f6->DrawPage(g, m_conditionsText.c_str(), 55, 30 - m_offset, tavnet::ANCHOR_LEFT | tavnet::ANCHOR_TOP, 0);
	}
	g->SetClip(55, 25, 400, 198);
	const int range = m_textHeight - 188;
	// Maps the offset onto the track left free by the thumb. With a text of 376 and a thumb of 99,
	// offset 94 of 188 gives position 49. A text that fits the view has no range and stays at 0.
	m_thumbPos = range > 0 ? (int)((double)(198 - m_thumbLength) * m_offset / range) : 0;
	const int thumb = m_thumbLength < 10 ? 10 : m_thumbLength;
	menu->PaintFrame(g, 68, 420, 25, 0);
	// The thumb is built from pieces set 10 pixels apart, and is at least one piece long so it
	// stays visible on very long texts.
	for (int k = 0; k < thumb / 10; ++k)
		menu->PaintFrame(g, 183, 420, m_thumbPos + 25 + 10 * k, 0);
	// The last piece is set back to end exactly at the thumb's end. For a length of 99, nine
	// pieces cover 90 and the tenth starts at 89, overlapping the ninth by one.
	if (thumb % 10)
		menu->PaintFrame(g, 183, 420, m_thumbPos + thumb + 15, 0);
	g->ResetClip();
	m_conditionsMenu->Repaint(m_pHost);
}

void TavnetStateLogin::PaintForm(OnlineSubState form)
{
	tavnet::CTavnetGraphics* g = m_pHost->GetGraphics();
	m_pHost->GetASprite(0)->PaintFrame(g, 0, 0, 0, 0);
	m_pHost->GetASprite(1)->PaintFrame(g, 0, 0, 0, 0);
	switch (form)
	{
	case SUB_REGISTER:
		if (m_registerMenu)
			PaintRegister();
		break;
	case SUB_FORGET:
		if (m_forgetMenu)
			PaintForget();
		break;
	case SUB_PROTOCOL:
		PaintConditions();
		break;
	default:
		if (m_loginMenu)
			PaintLogin();
		break;
	}
	TavnetState::Paint();
}

void TavnetStateLogin::Paint()
{
	m_pHost->ClearScreen();
	if (!m_pHost->GetGraphics() || !m_pHost->GetASprite(0) || !m_pHost->GetASprite(1) || !m_pHost->GetFont(3))
		return;
	switch (m_subState)
	{
	case SUB_PROCESS:
		// Only the register and forget forms are painted behind the loading sign; after any other
		// state, the conditions included, the login form stands in.
		PaintForm(m_prevSubState == SUB_REGISTER || m_prevSubState == SUB_FORGET ? m_prevSubState : SUB_LOGIN);
		PaintLoading();
		break;
	case SUB_MESSAGE:
		PaintForm(m_prevSubState == SUB_NONE ? SUB_LOGIN : m_prevSubState);
		m_pMessageBox->Repaint(m_pHost);
		if (m_registered)
			m_confirmMenu->Repaint(m_pHost);
		break;
	default:
		PaintForm(m_subState);
		break;
	}
}
