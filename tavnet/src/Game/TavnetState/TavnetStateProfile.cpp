/*
 * Lets the player edit name, email, mail flag, country, avatar and password on working copies, and
 * sends the changes when the OK key is pressed. m_subState selects both the input handler and the
 * painter; the loading and box views are drawn over the view kept in m_prevSubState. Saving is a
 * chain: SendNext sends one changed part, and the success reply for it calls SendNext with the
 * next step. The avatar grid runs on replies too: the list arrives first, then missing pictures
 * one at a time. The picked photo lives in file statics, filled outside the normal event flow and
 * noticed by UpdateAnimation.
 */
#include "Game/TavnetState/TavnetStateProfile.h"

#include "Game/CTavnet.h"
#include "Game/TavnetState/TavnetStateEdit.h"
#include "Game/TavnetState/TavnetText.h"
#include "Game/TavnetUtil.h"
#include "Gles/CTavnetGraphics.h"
#include "Gles/CTavnetImage.h"
#include "Online/Chat/QuorbixChat.h"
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
	// The photo picked from the library (a PNG), waiting to be handled.
	unsigned char* pPicBuf = nullptr;
	int iPicLength = 0;
	// Set when a photo has been picked. It stays set while the player is being asked about it,
	// which is how the Yes key tells a photo question from a delete question.
	bool isAvatarChanged = false;

	//! Grid geometry: 2 rows by 4 columns a page, items column by column.
	struct Grid
	{
		// pageWidth has to equal four columns plus pageGap, or painted items drift from the page
		// stops: for avatars 4 * (51 + 29) + 29 = 349, for countries 4 * (63 + 18) + 54 = 378.
		// Rows are painted pitch apart, while taps are sorted into rows by hitPitch.
		int cell, colGap, pitch, left, top, pageWidth, visibleWidth, hitPitch, pageGap;
	};
	const Grid kAvatarGrid = {51, 29, 61, 94, 125, 349, 291, 56, 29};
	const Grid kCountryGrid = {63, 18, 63, 87, 125, 378, 306, 63, 54};
	// The big slot both grids' items fly into.
	const int kSlotX = 60, kSlotY = 33;

	// A null source gives an empty string, and a source that is too long is cut to size - 1 bytes
	// with the terminator kept.
	void Copy(char* dst, size_t size, const char* src)
	{
		std::snprintf(dst, size, "%s", src ? src : "");
	}
}

void TavnetStateProfile::CallBackEndPhotoLibrary()
{
	// A callback without a buffer or with zero length is ignored. Otherwise it just raises the
	// flag, and the question is put by UpdateAnimation once the avatar grid is the current view.
	if (pPicBuf && iPicLength != 0)
		isAvatarChanged = true;
}

TavnetStateProfile::TavnetStateProfile(TavnetStateHandler* host)
	: TavnetState(host, true), m_mainMenu(new Menu(0, 0)), m_pwdMenu(new Menu(0, 0)), m_confirmMenu(nullptr),
	  m_countryIndex(1), m_avatarId(), m_avatarIndex(-1), m_email(), m_userName(), m_emailFlag(false), m_oldPwd(),
	  m_newPwd(), m_confirmPwd(), m_pwdBoxOpen(false), m_nameChanged(false), m_subState(VIEW_MAIN),
	  m_prevSubState(VIEW_MAIN), m_selected(0), m_page(0), m_target(-1), m_scroll(0), m_prevScroll(0), m_dragX(0),
	  m_dragging(false), m_moved(false), m_stillFrames(0), m_velocity(0), m_leftArrow(false), m_rightArrow(false),
	  m_editMode(false), m_outsidePress(false), m_itemPressed(false), m_pressFrames(0), m_flyX(0), m_flyY(0), m_flyDX(0),
	  m_flyDY(0), m_scale(0), m_flying(false), m_regrowing(false), m_replaceArmed(false), m_replaceX(0), m_replaceY(0), m_downloadIndex(-1), m_uploadPending(false), m_askUpload(false),
	  m_selAvatarId()
{
	// The page edits these copies. The user object keeps the old values, so the SendChange methods
	// can compare the two and skip what is unchanged.
	Copy(m_email, sizeof(m_email), m_gl_user->getEmail());
	Copy(m_userName, sizeof(m_userName), m_gl_user->getUserName());
	Copy(m_avatarId, sizeof(m_avatarId), m_gl_user->getAvatarId());
	Copy(m_selAvatarId, sizeof(m_selAvatarId), m_gl_user->getAvatarId());
	m_emailFlag = m_gl_user->getEmailFlag();
	m_countryIndex = CountryToIndex(m_gl_user->getCountry());
	// The last two ids are swapped on purpose of layout: the row at y 191 is the password (2564)
	// and the row at y 224 the email (2563), matching the label order in PaintMain.
	const int ids[5] = {2560, 2561, 2562, 2564, 2563};
	const tavnet::_TouchRect rects[5] = {
		{150, 113, 79, 26}, {320, 113, 79, 26}, {320, 158, 79, 26}, {320, 191, 79, 26}, {320, 224, 79, 26}};
	for (int i = 0; i < 5; ++i)
	{
		MenuItem* item = m_mainMenu->AddMenuItem(this, ids[i], tavnet::GetString(50), rects[i]);
		item->SetPic(1, 208, rects[i].x, rects[i].y);
		item->SetSelPic(1, 209, rects[i].x - 9, rects[i].y - 9);
	}
	// The mail flag's key has neither title nor picture; PaintMain draws its box, highlight and
	// tick by hand.
	m_mainMenu->AddMenuItem(this, 2565, nullptr, {98, 263, 308, 32});
	for (int i = 0; i < 3; ++i)
	{
		MenuItem* item = m_pwdMenu->AddMenuItem(this, 2567 + i, nullptr, {105, (short)(65 + 60 * i), 266, 55});
		item->SetPic(1, 130, 105, 90 + 60 * i);
		item->SetSelPic(1, 192, 99, 84 + 60 * i);
	}
	MenuItem* ok = m_pwdMenu->AddMenuItem(this, 2571, tavnet::GetString(50), {105, 255, 266, 35});
	ok->SetPic(1, 14, -2, 52);
	ok->SetSelPic(1, 180, -2, 52);
	ok->SetFont(7);
	m_confirmMenu = MakeYesNoMenu(this);
	if (MenuItem* back = m_pMenu->GetItemById(0))
		back->SetTitle(tavnet::GetString(1));
	EnsureMessageBox();
}

TavnetStateProfile::~TavnetStateProfile()
{
	delete m_mainMenu;
	delete m_pwdMenu;
	delete m_confirmMenu;
	ClearPictures();
}

void TavnetStateProfile::ClearPictures()
{
	// The vector owns its pictures. Entries may be null while a download is outstanding, which
	// delete accepts.
	for (tavnet::CGLImage* p : m_avatarPics)
		delete p;
	m_avatarPics.clear();
}

// A negative title id leaves the title empty. prev is both the view painted beneath the box and
// the one a press returns to.
void TavnetStateProfile::ShowBox(int title, const char* text, int prev)
{
	m_pMessageBox->SetTitle(title >= 0 ? tavnet::GetString(title) : "");
	m_pMessageBox->SetText(text);
	m_prevSubState = prev;
	m_subState = VIEW_BOX;
}

// Returns the error code of the first check that fails, or 0 when the profile may be sent. The
// empty checks come first, so a blank email reports 54 and not the bad-format code 55.
int TavnetStateProfile::CheckProfile() const
{
	if (!m_userName[0])
		return 46;
	if (!m_email[0])
		return 54;
	if (!CheckEmail(m_email))
		return 55;
	if (!CheckInput(m_userName))
		return 1003;
	return 0;
}

// Like the two methods after it, returns true when a request went out. SendNext relies on that to
// stop and wait for the reply.
bool TavnetStateProfile::SendChangeUsername()
{
	if (std::strcmp(m_userName, m_gl_user->getUserName()) == 0)
		return false;
	m_gl_user->sendChangeUserName(m_gl_user->getUserName(), m_gl_user->getPassword(), m_userName);
	return true;
}

bool TavnetStateProfile::SendChangeUserInfo()
{
	if (std::strcmp(m_email, m_gl_user->getEmail()) == 0 && m_emailFlag == m_gl_user->getEmailFlag()
		&& m_countryIndex == CountryToIndex(m_gl_user->getCountry()))
		return false;
	m_gl_user->sendUpdateUserInfo(m_email, m_emailFlag ? 1 : 0, IndexToCountry(m_countryIndex), nullptr, nullptr, -1,
		nullptr);
	return true;
}

bool TavnetStateProfile::SendChangeAvatar()
{
	// The index is -1 until the avatar list has been loaded, or when the add tile's slot is the
	// selection, so saving then leaves the avatar alone.
	if (m_avatarIndex < 0 || m_avatarIndex >= m_gl_user->getNumberAvatarList())
		return false;
	const char* id = m_gl_user->getUserAvatarId(m_avatarIndex);
	if (strcasecmp(id, m_gl_user->getAvatarId()) == 0)
		return false;
	m_gl_user->sendUploadUserPhoto(id);
	return true;
}

// Falls through the unchanged parts to the first changed one. If just the country differs, step 0
// skips the name and sends the user info; its reply calls step 2, which finds the avatar unchanged
// and ends the chain by fetching the user info again.
void TavnetStateProfile::SendNext(int step)
{
	if (step <= 0 && SendChangeUsername())
		return;
	if (step <= 1 && SendChangeUserInfo())
		return;
	if (step <= 2 && SendChangeAvatar())
		return;
	m_gl_user->sendGetUserInfo(nullptr);
}

void TavnetStateProfile::Save()
{
	if (const int code = CheckProfile())
	{
		ShowBox(22, GetErrorString(code), VIEW_MAIN);
		return;
	}
	m_prevSubState = VIEW_MAIN;
	m_subState = VIEW_LOADING;
	SendNext(0);
}

// The edit page is given the address of this page's own buffer, not a copy, so this page has to
// stay alive while the edit page is open.
void TavnetStateProfile::PushEdit(int title, char* buffer, bool password, unsigned max)
{
	PushScreen(new TavnetStateEdit(m_pHost, tavnet::GetString(title), buffer, password, max, false));
}

void TavnetStateProfile::ChangePassword()
{
	// The checks run from the old password to the new one and the first failure wins. The old
	// password is compared with the one held in memory, so a wrong one is reported without a
	// request.
	int error = 0;
	if (!m_oldPwd[0])
		error = 1001;
	else if (std::strcmp(m_oldPwd, m_gl_user->getPassword()) != 0)
		error = 49;
	else if (!m_newPwd[0])
		error = 1002;
	else if (!CheckInput(m_newPwd) || !CheckInput(m_oldPwd) || !CheckInput(m_confirmPwd))
		error = 1003;
	else if (std::strcmp(m_newPwd, m_confirmPwd) != 0)
		error = 1000;
	if (error)
	{
		// Text 140 is the wrong-password text.
		ShowBox(22, error == 49 ? tavnet::GetString(140) : GetErrorString(error), VIEW_PASSWORD);
		return;
	}
	// Nothing to change: no request is sent, yet the player gets the same box as after a
	// successful change, and m_pwdBoxOpen makes the next press go back to the main view.
	if (std::strcmp(m_oldPwd, m_newPwd) == 0)
	{
		ShowBox(37, tavnet::GetString(189), VIEW_PASSWORD);
		m_pwdBoxOpen = true;
		return;
	}
	m_prevSubState = VIEW_PASSWORD;
	m_subState = VIEW_LOADING;
	m_gl_user->sendChangePassword(m_gl_user->getUserName(), m_oldPwd, m_newPwd, m_confirmPwd);
}

// Both grids share these fields, so a drag, flight or page left over from one must be cleared
// before the other opens. m_selected is not touched here.
void TavnetStateProfile::ResetGrid()
{
	m_page = 0;
	m_scroll = m_prevScroll = m_dragX = 0;
	m_dragging = m_moved = m_leftArrow = m_rightArrow = false;
	m_editMode = m_outsidePress = m_itemPressed = m_flying = m_regrowing = false;
	m_stillFrames = m_velocity = m_pressFrames = 0;
	m_target = -1;
}

void TavnetStateProfile::OpenCountries()
{
	// For countries m_selected is the flag's frame number, which is the grid item plus one. For
	// avatars it is the grid item itself, item 0 being the add tile.
	m_selected = m_countryIndex;
	ResetGrid();
	m_subState = VIEW_COUNTRIES;
}

void TavnetStateProfile::InitSelAvatarData()
{
	// List entry 0 is grid item 1. With no known avatar, -1 becomes 0 and the big slot falls back
	// to g_pAvatarImage.
	m_selected = m_avatarIndex + 1;
	Copy(m_selAvatarId, sizeof(m_selAvatarId), m_avatarId);
	ResetGrid();
	m_subState = VIEW_AVATARS;
}

void TavnetStateProfile::LoadAvatarListFromLocal()
{
	// Picture i must stay in step with list entry i, since the other methods use one index for
	// both. A null picture marks an entry CheckAvatarList still has to download.
	ClearPictures();
	for (int i = 0; i < m_gl_user->getNumberAvatarList(); ++i)
		m_avatarPics.push_back(LoadPicFromLocal(m_gl_user->getUserAvatarId(i)));
}

// Asks for the first missing picture and stops. The reply for 101, good or bad, fills that slot
// and calls this again, so with slots {picture, null, null} it fetches 1, then 2, then returns
// true. m_downloadIndex remembers which slot the reply belongs to.
bool TavnetStateProfile::CheckAvatarList()
{
	for (size_t i = 0; i < m_avatarPics.size(); ++i)
		if (!m_avatarPics[i])
		{
			m_downloadIndex = (int)i;
			m_gl_user->sendDownloadAvatar(m_gl_user->getUserAvatarId((int)i));
			return false;
		}
	return true;
}

// Ids beginning with 's' are not counted as custom; Deletable and ReplaceEntry use the same test.
int TavnetStateProfile::CustomCount() const
{
	int n = 0;
	for (int i = 0; i < m_gl_user->getNumberAvatarList(); ++i)
		if (m_gl_user->getUserAvatarId(i)[0] != 's')
			++n;
	return n;
}

void TavnetStateProfile::UploadPhoto()
{
	// Cleared before the request, otherwise UpdateAnimation would ask about the same photo again
	// as soon as the grid returns.
	isAvatarChanged = false;
	char* text = nullptr;
	int length = 0;
	base64_encode(pPicBuf, iPicLength, text, length);
	// The encoded photo goes through the same call as a chosen avatar id, but with a double quote
	// in front of it.
	const std::string payload = std::string("\"") + (text ? text : "");
	delete[] text;
	m_gl_user->sendUploadUserPhoto(payload.c_str());
	// Tells the reply for 71 that a photo was uploaded and the list must be fetched again, rather
	// than that a chosen avatar was saved.
	m_uploadPending = true;
	m_subState = VIEW_LOADING;
}

void TavnetStateProfile::OnMenuItemClicked(int id)
{
	switch (id)
	{
	case 0:
		// Going back from a sub-view drops what was picked there, because the picks are copied to
		// the profile fields under id 1. The password view hides the Go key, so it has to be shown
		// again on leaving.
		if (m_subState == VIEW_PASSWORD)
		{
			EnableGo(true);
			m_subState = VIEW_MAIN;
		}
		else if (m_subState == VIEW_AVATARS || m_subState == VIEW_COUNTRIES)
			m_subState = VIEW_MAIN;
		else
			TavnetState::OnMenuItemClicked(0);
		break;
	case 1:
		if (m_subState == VIEW_MAIN)
			Save();
		else if (m_subState == VIEW_AVATARS)
		{
			// Turns the grid item back into a list index. Nothing is sent yet; the choice waits
			// for Save.
			m_avatarIndex = m_selected - 1;
			Copy(m_avatarId, sizeof(m_avatarId), m_selAvatarId);
			m_subState = VIEW_MAIN;
		}
		else if (m_subState == VIEW_COUNTRIES)
		{
			m_countryIndex = m_selected;
			m_subState = VIEW_MAIN;
		}
		break;
	case 2560:
		// The grid does not open here but in the reply for 103. m_prevSubState set to the main
		// view makes that reply reset the grid first.
		m_gl_user->sendGetAvatarList();
		m_subState = VIEW_LOADING;
		m_prevSubState = VIEW_MAIN;
		break;
	case 2561:
		OpenCountries();
		break;
	case 2562:
		PushEdit(43, m_userName, false, 15);
		break;
	case 2563:
		PushEdit(42, m_email, false, 127);
		break;
	case 2564:
		// Wiped on entry so passwords typed during an earlier visit do not reappear.
		std::memset(m_oldPwd, 0, sizeof(m_oldPwd));
		std::memset(m_newPwd, 0, sizeof(m_newPwd));
		std::memset(m_confirmPwd, 0, sizeof(m_confirmPwd));
		EnableGo(false);
		m_subState = VIEW_PASSWORD;
		break;
	case 2565:
		// With no email the flag cannot be turned on; UpdateAnimation also drops it if the email
		// is emptied later.
		m_emailFlag = m_email[0] ? !m_emailFlag : false;
		break;
	case 2567:
		PushEdit(47, m_oldPwd, true, 15);
		break;
	case 2568:
		PushEdit(48, m_newPwd, true, 15);
		break;
	case 2569:
		PushEdit(49, m_confirmPwd, true, 15);
		break;
	case 2571:
		ChangePassword();
		break;
	case 1792:
		// One Yes key serves three questions, told apart by order: upload the photo (m_askUpload),
		// pick an avatar to replace (flag alone), or delete the avatar in m_target. The photo
		// cases must come first, since m_target says nothing about them.
		if (isAvatarChanged && m_askUpload)
		{
			m_askUpload = false;
			UploadPhoto();
		}
		else if (isAvatarChanged)
		{
			// Just the flag is cleared. The photo itself stays in pPicBuf until the chosen avatar
			// has been deleted and UploadPhoto runs.
			isAvatarChanged = false;
			m_replaceArmed = false;
			m_subState = VIEW_REPLACE;
		}
		else if (m_target >= 1 && m_target - 1 < m_gl_user->getNumberAvatarList())
		{
			m_gl_user->sendDelCustomAvatar(m_gl_user->getUserAvatarId(m_target - 1));
			m_target = -1;
			// With this set to the avatar view, the list reply that follows keeps the current page
			// and selection instead of resetting the grid.
			m_prevSubState = VIEW_AVATARS;
			m_subState = VIEW_LOADING;
		}
		else
			m_subState = VIEW_AVATARS;
		break;
	case 1793:
		// All traces of the question go, so a later Yes cannot act on an old photo or an old
		// delete target.
		isAvatarChanged = false;
		m_askUpload = false;
		m_target = -1;
		m_subState = VIEW_AVATARS;
		break;
	default:
		break;
	}
}

void TavnetStateProfile::OnRequestSuccess(int function, char* data, int length)
{
	switch (function)
	{
	case 14:
	{
		// The stored login is rewritten with the new name, so that it matches the renamed account.
		CTavnet::SaveUserInfo(m_bAutoLogin, m_userName, m_gl_user->getPassword(), 0);
		const std::string oldName = std::string("gcTime_") + m_gl_user->getUserName();
		const std::string newName = std::string("gcTime_") + m_userName;
		char* stamp = nullptr;
		int n = 0;
		// Moves the per-user stamp file to the new name: the content is copied over, then the old
		// file is cut to at most one byte. delete[] is fine if nothing was loaded, as stamp starts
		// null.
		if (LoadFileFromLocal(oldName.c_str(), stamp, n))
		{
			SaveFileToLocal(newName.c_str(), stamp, n);
			SaveFileToLocal(oldName.c_str(), stamp, n > 0 ? 1 : 0);
		}
		delete[] stamp;
		// Delays closing the page: the reply for 81 then logs the chat in again under the new
		// name, and OnChatConnected closes the page.
		m_nameChanged = true;
		SendNext(1);
		break;
	}
	case 82:
		SendNext(2);
		break;
	case 71:
		if (m_uploadPending)
		{
			m_uploadPending = false;
			m_gl_user->sendGetAvatarList();
		}
		else
		{
			// The shared avatar picture is replaced from the local store, then the user info is
			// fetched to finish the save.
			delete g_pAvatarImage;
			g_pAvatarImage = LoadPicFromLocal(m_avatarId);
			m_gl_user->sendGetUserInfo(nullptr);
		}
		break;
	case 81:
		if (m_nameChanged)
		{
			m_gl_chat->Logout();
			m_gl_chat->Login(m_gl_user->getUserName(), m_gl_user->getPassword());
		}
		else
			m_pHost->PopTavnetState(true);
		break;
	case 50:
		// The copy in memory must follow, because ChangePassword checks the old password against
		// it.
		m_gl_user->setPassword(m_newPwd);
		CTavnet::SaveUserInfo(m_bAutoLogin, m_gl_user->getUserName(), m_newPwd, 0);
		ShowBox(37, tavnet::GetString(189), VIEW_PASSWORD);
		m_pwdBoxOpen = true;
		break;
	case 103:
	{
		const int n = m_gl_user->getNumberAvatarList();
		int sel = -1;
		m_avatarIndex = -1;
		// If the chosen avatar is gone from the list, the first pass finds nothing and falls back
		// to the account's avatar, which the second pass looks up. Say the choice was deleted and
		// the account's avatar is entry 0: pass one leaves -1, pass two gives 0. If both miss, the
		// index stays -1.
		for (int pass = 0; pass < 2 && m_avatarIndex < 0; ++pass)
		{
			for (int i = 0; i < n; ++i)
			{
				if (strcasecmp(m_gl_user->getUserAvatarId(i), m_avatarId) == 0)
					m_avatarIndex = i;
				if (strcasecmp(m_gl_user->getUserAvatarId(i), m_selAvatarId) == 0)
					sel = i;
			}
			if (m_avatarIndex < 0)
				Copy(m_avatarId, sizeof(m_avatarId), m_gl_user->getAvatarId());
		}
		// The pick highlighted in the grid is kept if it is still listed; otherwise it follows the
		// profile's avatar.
		if (sel < 0)
		{
			m_selected = m_avatarIndex + 1;
			Copy(m_selAvatarId, sizeof(m_selAvatarId), m_avatarId);
		}
		else
			m_selected = sel + 1;
		// Rebuilt after the list changed and before CheckAvatarList, which looks for the gaps this
		// leaves.
		LoadAvatarListFromLocal();
		if (m_prevSubState != VIEW_AVATARS)
			InitSelAvatarData();
		m_subState = VIEW_AVATARS;
		CheckAvatarList();
		break;
	}
	case 101:
		if (m_downloadIndex >= 0 && m_downloadIndex < (int)m_avatarPics.size())
		{
			delete m_avatarPics[m_downloadIndex];
			// The first byte is skipped before decoding, so a reply of one byte holds no picture.
			// A decoded picture is also stored locally under its id, so that later visits can load
			// it from there.
			if (data && length > 1)
			{
				const std::string png = Base64Bytes(data + 1, length - 1);
				m_avatarPics[m_downloadIndex] = new tavnet::CGLImage(png.data(), (int)png.size());
				SavePicToLocal(m_gl_user->getUserAvatarId(m_downloadIndex), png.data(), (int)png.size());
			}
			else
				m_avatarPics[m_downloadIndex] = new tavnet::CGLImage();
		}
		CheckAvatarList();
		break;
	case 102:
		// A delete made to free a place for a new photo goes on with the upload; a plain delete
		// refreshes the list.
		if (m_uploadPending)
			UploadPhoto();
		else
			m_gl_user->sendGetAvatarList();
		break;
	default:
		TavnetState::OnRequestSuccess(function, data, length);
		break;
	}
}

void TavnetStateProfile::OnRequestFailure(int function, int code)
{
	// A failed picture download (101) and function 16 raise no box. For the rest m_prevSubState is
	// left alone, so closing the box returns to the view that sent the request.
	if (function != 16 && function != 101)
	{
		m_pMessageBox->SetTitle(tavnet::GetString(22));
		m_pMessageBox->SetText(GetErrorString(code));
		m_subState = VIEW_BOX;
	}
	// The slot gets an empty image so that the next call moves on to the following picture instead
	// of retrying this one.
	if (function == 101 && m_downloadIndex >= 0 && m_downloadIndex < (int)m_avatarPics.size()
		&& !m_avatarPics[m_downloadIndex])
		m_avatarPics[m_downloadIndex] = new tavnet::CGLImage();
	CheckAvatarList();
	m_uploadPending = false;
	// The codes listed here are finished with at this point; the others are handed to the base
	// class as well.
	if (function != 14 && function != 50 && function != 71 && function != 82 && function != 101)
		TavnetState::OnRequestFailure(function, code);
}

void TavnetStateProfile::OnChatConnected()
{
	// The second half of a save with a new name. Without the check any reconnection of the chat
	// would close the page.
	if (m_nameChanged)
		m_pHost->PopTavnetState(true);
}

void TavnetStateProfile::UpdateAnimation()
{
	if (m_subState == VIEW_AVATARS || m_subState == VIEW_COUNTRIES)
	{
		StepGrid(m_subState == VIEW_AVATARS);
		StepFly(m_subState == VIEW_AVATARS);
	}
	if (m_subState == VIEW_MAIN && !m_email[0])
		m_emailFlag = false;
	if (m_subState == VIEW_CONFIRM)
		m_confirmMenu->Update();
	// A photo waits until the grid is showing. Moving to the confirm view keeps the question from
	// being raised again on the next frame, while the flag itself stays set for the Yes key.
	if (m_subState == VIEW_AVATARS && isAvatarChanged)
	{
		if (CustomCount() > 9)
		{
			// Ten custom avatars already: asked first, the player then picks one to replace.
			m_pMessageBox->SetTitle(tavnet::GetString(37));
			m_pMessageBox->SetText(tavnet::GetString(213));
			m_prevSubState = VIEW_AVATARS;
			m_subState = VIEW_CONFIRM;
		}
		else
		{
			// A personal photo leaves the device only on the player's yes: the question
			// gets the Yes / No keys, and no other tap sends it.
			const std::string text = std::string("\n") + tavnet::GetString(209);
			m_pMessageBox->SetTitle(tavnet::GetString(37));
			m_pMessageBox->SetText(text.c_str());
			m_askUpload = true;
			m_prevSubState = VIEW_AVATARS;
			m_subState = VIEW_CONFIRM;
		}
	}
	m_mainMenu->Update();
	m_pwdMenu->Update();
	TavnetState::UpdateAnimation();
}

// Takes a grid item, so 0, the add tile, is refused. The avatar the account uses now cannot be
// deleted, nor can ids beginning with 's'.
bool TavnetStateProfile::Deletable(int item) const
{
	if (item < 1 || item > m_gl_user->getNumberAvatarList())
		return false;
	const char* id = m_gl_user->getUserAvatarId(item - 1);
	return id[0] != 's' && strcasecmp(id, m_gl_user->getAvatarId()) != 0;
}

void TavnetStateProfile::StartFly(int item, int x, int y, bool avatars)
{
	const Grid& grid = avatars ? kAvatarGrid : kCountryGrid;
	m_target = item;
	// Snaps the tap to the corner of its cell. An avatar tapped at (200, 190) is in column 1, row
	// 1, so it starts at x 94 + 80 = 174 and y 125 + 51 = 176, leaving 114 and 143 to travel.
	m_flyX = (float)(grid.left + ((x - grid.left) / (grid.cell + grid.colGap)) * (grid.cell + grid.colGap));
	m_flyY = (float)(grid.top + ((y - grid.top) / grid.hitPitch) * grid.cell);
	m_flyDX = std::abs(m_flyX - kSlotX);
	m_flyDY = std::abs(m_flyY - kSlotY);
	m_scale = 0.8f;
	m_flying = true;
	m_regrowing = false;
}

void TavnetStateProfile::StepFly(bool avatars)
{
	if (m_flying)
	{
		// Each frame covers a third of the distance, so x goes 174, 136, 98, 60 and the fourth
		// frame lands. Both grids start to the right of the slot, so m_flyDX is above zero; at
		// zero this test could not become true.
		if (std::abs(m_flyX - kSlotX) < m_flyDX / 3)
		{
			m_flying = false;
			if (avatars)
			{
				// The selection changes on landing, not on the tap, so the big slot shows the old
				// pick during the flight.
				m_selected = m_target;
				if (m_target >= 1 && m_target <= m_gl_user->getNumberAvatarList())
					Copy(m_selAvatarId, sizeof(m_selAvatarId), m_gl_user->getUserAvatarId(m_target - 1));
			}
			else
				m_selected = m_target + 1;
			m_regrowing = true;
			m_scale = 0;
		}
		else
		{
			m_flyX += m_flyX > kSlotX ? -m_flyDX / 3 : m_flyDX / 3;
			m_flyY -= m_flyDY / 3;
			if (avatars)
				m_scale += 0.0666667f;
		}
	}
	else if (m_regrowing)
	{
		const float full = avatars ? 0.8f : 1.0f;
		// The size grows by repeated float additions, so it is compared within a margin; an exact
		// test could miss the end and keep growing. Clearing m_target makes the item tappable
		// again.
		if (std::abs(m_scale - full) < 0.001f)
		{
			m_regrowing = false;
			m_target = -1;
		}
		else
			m_scale += 0.1f;
	}
}

void TavnetStateProfile::TapAvatar(int item, int x, int y)
{
	if (item == 0)
	{
		if (!m_editMode)
		{
			// The picker hands over a new array each time; the last photo is sent or dropped by now.
			delete[] pPicBuf;
			pPicBuf = nullptr;
			iPicLength = 0;
			// The picker receives the addresses of file statics, not members, so they remain valid
			// even if this page is closed before the photo arrives.
			ShowPhotoLibrary(&pPicBuf, &iPicLength, CallBackEndPhotoLibrary);
		}
		return;
	}
	// Items whose picture has not been loaded yet do not react.
	if (item - 1 >= (int)m_avatarPics.size() || !m_avatarPics[item - 1])
		return;
	if (m_editMode)
	{
		if (Deletable(item))
		{
			m_pMessageBox->SetTitle(tavnet::GetString(37));
			m_pMessageBox->SetText(tavnet::GetString(212));
			// Kept for the Yes key, which deletes list entry m_target - 1.
			m_target = item;
			m_subState = VIEW_CONFIRM;
		}
		return;
	}
	// Avatars in state 1 or 2 cannot be chosen; each state has its own text.
	const int state = m_gl_user->getUserAvatarState(item - 1);
	if (state == 1 || state == 2)
		ShowBox(22, tavnet::GetString(state == 1 ? 210 : 211), VIEW_AVATARS);
	else
		StartFly(item, x, y, true);
}

void TavnetStateProfile::HandleGrid(const tavnet::_event& e, bool avatars)
{
	const Grid& grid = avatars ? kAvatarGrid : kCountryGrid;
	const int items = avatars ? m_gl_user->getNumberAvatarList() + 1 : 83;
	// Rounds up with the add tile included: 7 avatars make 8 items and one page, 8 avatars make 9
	// items and two. The 83 countries need 11 pages.
	const int pages = avatars ? (m_gl_user->getNumberAvatarList() + 8) / 8 : 11;
	// The scroll runs from 0 down to this value; two avatar pages give 349 - 698 = -349.
	const int least = grid.pageWidth - grid.pageWidth * pages;
	const int pressTop = avatars ? grid.top - 10 : grid.top;
	const int pressHeight = avatars ? 2 * grid.cell + 20 : 2 * grid.cell;
	const bool inGrid = e.x >= grid.left && e.x < grid.left + grid.visibleWidth && e.y >= pressTop && e.y < pressTop + pressHeight;
	const bool onLeft = e.x >= 53 && e.x <= 91 && e.y >= 150 && e.y <= 209;
	const bool onRight = e.x >= 389 && e.x <= 427 && e.y >= 150 && e.y <= 209;
	const bool outside = e.x <= 46 || e.y <= 22 || e.x > 432 || e.y > 276;
	switch (e.type)
	{
	case tavnet::TOUCH_PRESS:
		if (m_editMode && outside)
			m_outsidePress = true;
		else if (m_scroll % grid.pageWidth == 0 && onLeft && m_page > 0)
			m_leftArrow = true;
		else if (m_scroll % grid.pageWidth == 0 && onRight && m_page < pages - 1)
			m_rightArrow = true;
		else if (inGrid)
		{
			m_dragging = true;
			m_moved = false;
			m_dragX = e.x;
			// A press in the gap between avatars starts a drag but is no tap: at x 150 the
			// remainder is 56, past the 51 wide cell. In the margin above the grid the row
			// remainder is negative, so it counts as the top row.
			m_itemPressed = avatars && (e.x - grid.left) % (grid.cell + grid.colGap) < 51.2f
				&& (e.y - grid.top) % (grid.cell + 5) < 51.2f;
			m_pressFrames = 0;
			return;
		}
		if (m_leftArrow || m_rightArrow)
			return;
		break;
	case tavnet::TOUCH_HELD:
		if (m_leftArrow || m_rightArrow)
		{
			// Sliding off the arrow cancels it for good; coming back does not arm it again.
			m_leftArrow = m_leftArrow && onLeft;
			m_rightArrow = m_rightArrow && onRight;
			return;
		}
		if (m_dragging)
		{
			const int step = e.x - m_dragX;
			m_scroll = std::max(least, std::min(0, m_scroll + step));
			// A move of more than one point in a single event makes this a scroll, which gives up
			// the tap and stops any item in flight.
			if (std::abs(step) > 1)
			{
				m_moved = true;
				m_itemPressed = m_flying = m_regrowing = false;
				m_target = -1;
			}
			m_dragX = e.x;
			return;
		}
		break;
	case tavnet::TOUCH_RELEASE:
		if (m_leftArrow || m_rightArrow)
		{
			if (m_leftArrow && onLeft)
				m_page = std::max(0, m_page - 1);
			if (m_rightArrow && onRight)
				m_page = std::min(pages - 1, m_page + 1);
			m_leftArrow = m_rightArrow = false;
			return;
		}
		if (m_outsidePress)
		{
			m_outsidePress = false;
			// Edit mode ends when both press and release fall outside the panel. The event still
			// goes on to the base class.
			if (outside)
				m_editMode = false;
			break;
		}
		if (m_dragging)
		{
			m_dragging = false;
			// Past the page by more than half a view, or flung: the next page.
			const int past = -m_scroll - m_page * grid.pageWidth;
			if (m_stillFrames >= 1)
				m_page += past > grid.visibleWidth / 2 ? 1 : past < -grid.visibleWidth / 2 ? -1 : 0;
			else
				m_page += past >= 1 && m_velocity < 0 ? 1 : past < 0 && m_velocity > 0 ? -1 : 0;
			m_page = std::max(0, std::min(pages - 1, m_page));
			const bool pressed = m_itemPressed;
			m_itemPressed = false;
			if (m_moved || (avatars ? !pressed : !inGrid))
				return;
			const int column = (e.x - grid.left) / (grid.cell + grid.colGap);
			// Two items per column, eight per page. A country tapped at (260, 200) on page 1 is in
			// column 2, row 1: 8 + 4 + 1 = 13, which is flag 14.
			const int item = m_page * 8 + column * 2 + (e.y - grid.top) / grid.hitPitch;
			// The item already flying or regrowing is ignored, so its flight is not restarted.
			if (column > 3 || item >= items || item == m_target)
				return;
			if (avatars)
				TapAvatar(item, e.x, e.y);
			else
				StartFly(item, e.x, e.y, false);
			return;
		}
		break;
	default:
		break;
	}
	TavnetState::HandleEvent(e);
}

void TavnetStateProfile::StepGrid(bool avatars)
{
	const Grid& grid = avatars ? kAvatarGrid : kCountryGrid;
	const int pages = avatars ? (m_gl_user->getNumberAvatarList() + 8) / 8 : 11;
	if (m_dragging)
	{
		// The speed per frame is measured here and used on release to tell a flick from a slow
		// drag. Any frame moving more than two points resets the still count.
		m_velocity = m_scroll - m_prevScroll;
		m_stillFrames = std::abs(m_velocity) > 2 ? 0 : m_stillFrames + 1;
		m_prevScroll = m_scroll;
		// A long hold on an item: the custom avatars may be deleted.
		if (avatars && m_itemPressed && !m_moved && ++m_pressFrames > 20)
		{
			m_editMode = true;
			// Ends the drag, so lifting the finger after the long hold is not taken as a tap on
			// the item.
			m_dragging = false;
			m_itemPressed = false;
		}
		return;
	}
	const int goal = -m_page * grid.pageWidth;
	if (m_scroll != goal)
	{
		// Slides on at the speed of the flick, or 20 a frame if it was slow, and takes the last
		// part in one step. From -150 to -349 that is nine steps of 20 and a last one of 19. It
		// must stop exactly on the page, or the arrows would stay dead.
		const int step = std::abs(m_velocity) > 2 ? std::abs(m_velocity) : 20;
		if (std::abs(goal - m_scroll) < step)
			m_scroll = goal;
		else
			m_scroll += goal > m_scroll ? step : -step;
		m_scroll = std::max(grid.pageWidth - grid.pageWidth * pages, std::min(0, m_scroll));
	}
	m_prevScroll = m_scroll;
}

// Finds the list index of the j-th custom avatar that is not selected in the grid, or -1 past the
// last. j is counted down just for entries passing the other tests, so their order matters: with
// ids s1, a, b, c and b selected, j 0 gives 1, j 1 gives 3 and j 2 gives -1.
int TavnetStateProfile::ReplaceEntry(int j) const
{
	for (int i = 0; i < m_gl_user->getNumberAvatarList(); ++i)
		if (m_gl_user->getUserAvatarId(i)[0] != 's' && i + 1 != m_selected && j-- == 0)
			return i;
	return -1;
}

void TavnetStateProfile::HandleReplace(const tavnet::_event& e)
{
	if (e.type == tavnet::TOUCH_PRESS)
	{
		m_replaceArmed = e.x >= 55 && e.x <= 424 && e.y >= 100 && e.y <= 214;
		m_replaceX = e.x;
		m_replaceY = e.y;
	}
	else if (e.type == tavnet::TOUCH_HELD && m_replaceArmed)
		m_replaceArmed = std::abs(e.x - m_replaceX) <= 2 && std::abs(e.y - m_replaceY) <= 2;
	else if (e.type == tavnet::TOUCH_RELEASE && m_replaceArmed)
	{
		m_replaceArmed = false;
		// Cells are 80 by 60 apart and 53 points of each react; a release in the gaps does
		// nothing. At (140, 165) column and row are both 1, so the third argument-free count is 1
		// * 2 + 1 = 3.
		if (e.x < 55 || e.y < 100 || (e.x - 55) % 80 > 52 || (e.y - 100) % 60 > 52)
			return;
		const int entry = ReplaceEntry(((e.x - 55) / 80) * 2 + (e.y - 100) / 60);
		if (entry < 0)
			return;
		// The delete goes first and m_uploadPending makes its reply, 102, send the photo, so the
		// list does not grow past its limit.
		m_gl_user->sendDelCustomAvatar(m_gl_user->getUserAvatarId(entry));
		m_prevSubState = VIEW_AVATARS;
		m_subState = VIEW_LOADING;
		m_uploadPending = true;
	}
}

void TavnetStateProfile::HandleEvent(tavnet::_event e)
{
	switch (m_subState)
	{
	case VIEW_REPLACE:
		HandleReplace(e);
		break;
	case VIEW_MAIN:
		if (!m_mainMenu->HandleEvent(e))
			TavnetState::HandleEvent(e);
		break;
	case VIEW_PASSWORD:
		if (!m_pwdMenu->HandleEvent(e))
			TavnetState::HandleEvent(e);
		break;
	case VIEW_AVATARS:
		HandleGrid(e, true);
		break;
	case VIEW_COUNTRIES:
		HandleGrid(e, false);
		break;
	case VIEW_CONFIRM:
		m_confirmMenu->HandleEvent(e);
		break;
	case VIEW_BOX:
		// The box closes on the press itself, and the press is not passed to the view beneath.
		if (e.type != tavnet::TOUCH_PRESS)
			break;
		if (m_pwdBoxOpen)
		{
			m_pwdBoxOpen = false;
			EnableGo(true);
			m_subState = VIEW_MAIN;
		}
		else
			m_subState = m_prevSubState;
		break;
	default:
		break;
	}
}

void TavnetStateProfile::PaintMain(const int* hidden)
{
	tavnet::CTavnetGraphics* g = m_pHost->GetGraphics();
	tavnet::CTavnetASprite* menu = m_pHost->GetASprite(1);
	// The page's panel, drawn next, is opaque: the backdrop goes only around it.
	std::vector<std::array<int, 4>> hides;
	// hidden is the part a panel painted later will cover, given by PaintGrid; on the plain main
	// view it is null.
	if (hidden)
		hides.push_back({hidden[0], hidden[1], hidden[2], hidden[3]});
	AddOpaqueFrame(hides, menu, 182, 0, 0);
	PaintAroundOrAll(hides, [&] { m_pHost->GetASprite(0)->PaintFrame(g, 0, 0, 0, 0); });
	menu->PaintFrame(g, 182, 0, 0, 0);
	if (tavnet::CTavnetFont* f1 = m_pHost->GetFont(1))
		f1->DrawString(g, tavnet::GetString(134), 240, 33, tavnet::ANCHOR_HCENTER | tavnet::ANCHOR_VCENTER);
	// Shows the pick before it is saved. Without a loaded list or a valid index it is the
	// account's current picture.
	tavnet::CGLImage* avatar = m_avatarIndex >= 0 && m_avatarIndex < (int)m_avatarPics.size() ? m_avatarPics[m_avatarIndex]
																							 : g_pAvatarImage;
	PaintAvatar(avatar, 60, 65, 74, 74);
	if (tavnet::CTavnetFont* f4 = m_pHost->GetFont(4))
		f4->DrawString(g, m_gl_user->getUserName(), 155, 83, tavnet::ANCHOR_LEFT | tavnet::ANCHOR_VCENTER, 160);
	if (tavnet::CTavnetASprite* flags = m_pHost->GetASprite(2))
	{
		g->BeginScale(0.8f, 0.8f, 338, 65);
		flags->PaintFrame(g, m_countryIndex, 338, 65, 0);
		g->EndScale();
	}
	if (tavnet::CTavnetFont* f3 = m_pHost->GetFont(3))
	{
		const std::string stars = TVNMaskedText(m_gl_user->getPassword());
		const int labels[3] = {43, 44, 42};
		const char* values[3] = {m_userName, stars.c_str(), m_email};
		for (int i = 0; i < 3; ++i)
		{
			f3->DrawString(g, tavnet::GetString(labels[i]), 60, 167 + 33 * i, tavnet::ANCHOR_LEFT | tavnet::ANCHOR_VCENTER);
			f3->DrawString(g, values[i], 150, 167 + 33 * i, tavnet::ANCHOR_LEFT | tavnet::ANCHOR_VCENTER, 160);
		}
	}
	// With an email the box is drawn, with highlight and tick as needed; without one, frame 230
	// takes its place and no tick can show.
	if (m_email[0])
	{
		menu->PaintFrame(g, 131, 103, 266, 0);
		if (MenuItem* i = m_mainMenu->GetItemById(2565); i && i->IsSelected())
			menu->PaintFrame(g, 194, 96, 259, 0);
		if (m_emailFlag)
			menu->PaintFrame(g, 132, 103, 266, 0);
	}
	else
		menu->PaintFrame(g, 230, 103, 266, 0);
	if (tavnet::CTavnetFont* f13 = m_pHost->GetFont(13))
	{
		// The note face is tiny: as large as the strip between the panel and the screen's
		// foot, right of the box and left of the OK key, lets it stand.
		f13->DrawFitPage(g, tavnet::GetString(14), 150, 279, tavnet::ANCHOR_LEFT | tavnet::ANCHOR_VCENTER, 250, 34, 2.0f);
	}
	m_mainMenu->Repaint(m_pHost);
	for (int y : {187, 220, 253})
		m_pHost->GetASprite(3)->PaintFrame(g, 14, 42, y, 0);
	TavnetState::Paint();
}

void TavnetStateProfile::PaintGrid(bool avatars)
{
	tavnet::CTavnetGraphics* g = m_pHost->GetGraphics();
	tavnet::CTavnetASprite* menu = m_pHost->GetASprite(1);
	tavnet::CTavnetASprite* flags = m_pHost->GetASprite(2);
	// The grid's panel covers the page below it with opaque pixels: what lies wholly under
	// it is left out, the backdrop and the veil are drawn only around it.
	int box[4], hidden[4];
	const bool hides = menu->OpaqueFrameBox(120, box) && g->WindowBounds(box[0], box[1], box[2], box[3], hidden);
	g->SetCovered(hides ? hidden : nullptr);
	PaintMain(hides ? hidden : nullptr);
	PaintAroundOrAll(hides ? hidden : nullptr, [&] { PaintVeil(); });
	// Must be lifted before the panel is drawn, as the panel lies in the very area declared
	// covered.
	g->SetCovered(nullptr);
	menu->PaintFrame(g, 120, 0, 0, 0);
	const Grid& grid = avatars ? kAvatarGrid : kCountryGrid;
	const int items = avatars ? m_gl_user->getNumberAvatarList() + 1 : 83;
	const int pages = avatars ? (m_gl_user->getNumberAvatarList() + 8) / 8 : 11;
	if (avatars)
	{
		tavnet::CGLImage* big = m_selected >= 1 && m_selected - 1 < (int)m_avatarPics.size() ? m_avatarPics[m_selected - 1]
																							 : g_pAvatarImage;
		PaintAvatar(big, 60, 33, 74, 74);
		if (tavnet::CTavnetFont* f2 = m_pHost->GetFont(2))
			f2->DrawString(g, m_gl_user->getUserName(), 149, 70, tavnet::ANCHOR_LEFT | tavnet::ANCHOR_VCENTER);
	}
	else if (flags)
	{
		flags->PaintFrame(g, m_selected, 60, 33, 0);
		if (tavnet::CTavnetFont* f2 = m_pHost->GetFont(2); f2 && m_selected > 0)
			f2->DrawString(g, tavnet::GetString(50 + m_selected), 149, 70, tavnet::ANCHOR_LEFT | tavnet::ANCHOR_VCENTER);
	}
	if (avatars)
		g->SetClip(grid.left - 8, grid.top - 10, grid.visibleWidth + 10, 170);
	else
		g->SetClip(grid.left, grid.top, grid.visibleWidth, 2 * grid.cell);
	for (int n = 0; n < items; ++n)
	{
		// The page gap is added once per eight items, so item 8 stands 4 * 80 + 29 = 349 right of
		// item 0, exactly one avatar page. HandleGrid's tap arithmetic depends on this.
		const int x = grid.left + (n / 2) * (grid.cell + grid.colGap) + m_scroll + (n / 8) * grid.pageGap;
		const int y = grid.top + (n % 2) * grid.pitch;
		// Columns wholly outside the view are skipped; the clip set above trims those partly
		// inside.
		if (x + grid.cell < grid.left || x > grid.left + grid.visibleWidth)
			continue;
		// The item on its way to the big slot leaves its cell empty, then regrows there.
		if (m_flying && n == m_target)
			continue;
		if (m_regrowing && n == m_target)
		{
			// Grows about the middle of the cell. Avatars are drawn at their own size and offset
			// by 32, so they stop at scale 0.8, where 64 points come to about the 51 of a cell.
			const int cx = x + grid.cell / 2, cy = y + grid.cell / 2;
			g->BeginScale(m_scale, m_scale, cx, cy);
			if (!avatars)
				flags->PaintFrame(g, n + 1, x, y, 0);
			else if (n == 0)
				menu->PaintFrame(g, 258, cx - 32, cy - 32, 0);
			else
				PaintAvatar(n - 1 < (int)m_avatarPics.size() ? m_avatarPics[n - 1] : nullptr, cx - 32, cy - 32, -1, -1);
			g->EndScale();
			continue;
		}
		if (!avatars)
		{
			flags->PaintFrame(g, n + 1, x, y, 0);
			continue;
		}
		// In edit mode every item trembles a point or so, and those that may go carry a badge.
		const int dx = m_editMode ? ((n + m_frameCount) % 4) / 2 : 0;
		const int dy = m_editMode ? (n + m_frameCount) % 2 : 0;
		if (n == 0)
		{
			if (m_editMode)
				g->BeginScale(0.8f, 0.8f, x + dx, y + dy);
			menu->PaintFrame(g, 258, x + dx, y + dy, 0);
			if (m_editMode)
				g->EndScale();
			continue;
		}
		tavnet::CGLImage* picture = n - 1 < (int)m_avatarPics.size() ? m_avatarPics[n - 1] : nullptr;
		if (m_editMode)
		{
			g->BeginScale(0.8f, 0.8f, x + dx, y + dy);
			PaintAvatar(picture, x + dx, y + dy, -1, -1);
			g->EndScale();
		}
		else
			PaintAvatar(picture, x, y, 51, 51);
		const int state = m_gl_user->getUserAvatarState(n - 1);
		if (state == 1 || state == 2)
			menu->PaintFrame(g, state == 1 ? 257 : 256, x + dx, y + dy, 0);
		if (m_editMode && Deletable(n))
			menu->PaintFrame(g, 255, x + dx - 8, y + dy, 0);
	}
	// The clip has to go first: the flying item heads for the slot at y 33, above the clipped
	// grid.
	g->ResetClip();
	if (m_flying && avatars)
	{
		g->BeginScale(m_scale, m_scale, (int)m_flyX, (int)m_flyY);
		PaintAvatar(m_target >= 1 && m_target - 1 < (int)m_avatarPics.size() ? m_avatarPics[m_target - 1] : nullptr,
			(int)m_flyX, (int)m_flyY, -1, -1);
		g->EndScale();
	}
	else if (m_flying)
		flags->PaintFrame(g, m_target + 1, (int)m_flyX, (int)m_flyY, 0);
	// Centres the row of page dots for avatars, whose page count varies: two pages start at (486 -
	// 30) / 2 = 228. The countries have a fixed 11 pages and a fixed start.
	const int dotsX = avatars ? (486 - 15 * pages) / 2 : 160;
	for (int p = 0; p < pages; ++p)
		menu->PaintFrame(g, p == m_page ? 124 : 125, dotsX + 15 * p, avatars ? 245 : 251, 0);
	if (m_page > 0)
	{
		if (m_leftArrow)
			menu->PaintFrame(g, 253, avatars ? 0 : -5, 0, 0);
		else
			menu->PaintAFrame(g, 0, m_frameCount % 6, avatars ? 0 : -5, 0, 0, 0, 0);
	}
	if (m_page < pages - 1)
	{
		if (m_rightArrow)
			menu->PaintFrame(g, 254, avatars ? 0 : 5, 0, 0);
		else
			menu->PaintAFrame(g, 1, m_frameCount % 6, avatars ? 0 : 5, 0, 0, 0, 0);
	}
	TavnetState::Paint();
}

void TavnetStateProfile::PaintChangePwd()
{
	tavnet::CTavnetGraphics* g = m_pHost->GetGraphics();
	m_pHost->GetASprite(0)->PaintFrame(g, 0, 0, 0, 0);
	m_pHost->GetASprite(1)->PaintFrame(g, 182, 0, 0, 0);
	if (tavnet::CTavnetFont* f1 = m_pHost->GetFont(1))
		f1->DrawString(g, tavnet::GetString(46), 240, 33, tavnet::ANCHOR_HCENTER | tavnet::ANCHOR_VCENTER);
	m_pwdMenu->Repaint(m_pHost);
	if (tavnet::CTavnetFont* f3 = m_pHost->GetFont(3))
	{
		const char* values[3] = {m_oldPwd, m_newPwd, m_confirmPwd};
		for (int i = 0; i < 3; ++i)
		{
			f3->DrawString(g, tavnet::GetString(47 + i), 105, 70 + 60 * i, tavnet::ANCHOR_LEFT | tavnet::ANCHOR_TOP);
			// The typed passwords are drawn masked, never as plain text.
			f3->DrawString(g, TVNMaskedText(values[i]).c_str(), 110, 97 + 60 * i,
				tavnet::ANCHOR_LEFT | tavnet::ANCHOR_TOP);
		}
	}
	TavnetState::Paint();
}

void TavnetStateProfile::PaintReplace()
{
	tavnet::CTavnetGraphics* g = m_pHost->GetGraphics();
	PaintGrid(true);
	PaintVeil();
	m_pHost->GetASprite(1)->PaintFrame(g, 259, 28, 58, 0);
	if (tavnet::CTavnetFont* f0 = m_pHost->GetFont(0))
		f0->DrawString(g, tavnet::GetString(214), 240, 61, tavnet::ANCHOR_HCENTER | tavnet::ANCHOR_TOP);
	// Runs until ReplaceEntry finds no more. The order and the 80 by 60 spacing must match
	// HandleReplace, or a tap would delete another avatar than the one shown under the finger.
	for (int j = 0;; ++j)
	{
		const int entry = ReplaceEntry(j);
		if (entry < 0)
			break;
		PaintAvatar(entry < (int)m_avatarPics.size() ? m_avatarPics[entry] : nullptr, 54 + (j / 2) * 80, 100 + (j % 2) * 60,
			52, 52);
	}
}

void TavnetStateProfile::Paint()
{
	m_pHost->ClearScreen();
	// Without graphics or one of these sprites the screen is just cleared, so the painters use
	// them unchecked. Sprite 2, the flags, is not covered by this test.
	if (!m_pHost->GetGraphics() || !m_pHost->GetASprite(0) || !m_pHost->GetASprite(1) || !m_pHost->GetASprite(3))
		return;
	// Loading and box are overlays, so the view they came from is painted first. The confirm view
	// needs no such lookup, since its questions are asked over the avatar grid.
	const int view = m_subState == VIEW_LOADING || m_subState == VIEW_BOX ? m_prevSubState : m_subState;
	switch (view)
	{
	case VIEW_MAIN:
		PaintMain();
		break;
	case VIEW_AVATARS:
	case VIEW_CONFIRM:
		PaintGrid(true);
		break;
	case VIEW_REPLACE:
		PaintReplace();
		break;
	case VIEW_COUNTRIES:
		PaintGrid(false);
		break;
	case VIEW_PASSWORD:
		PaintChangePwd();
		break;
	default:
		break;
	}
	if (m_subState == VIEW_LOADING)
		PaintLoading();
	else if (m_subState == VIEW_BOX || m_subState == VIEW_CONFIRM)
	{
		m_pMessageBox->Repaint(m_pHost);
		if (m_subState == VIEW_CONFIRM)
			m_confirmMenu->Repaint(m_pHost);
	}
}
