// The base of every online screen: the observer of the player-API components and of the
// chat, which it holds as statics shared by all screens; the two soft keys; the rules all
// screens share (keep-alive failures raise the disconnect screen, room invitations arrive
// on any screen, room lines go to the chat screen); avatars, the loading veil, error
// texts, countries and the picture cache in the save folder.
#ifndef CORTEX_TAVNET_GAME_TAVNETSTATE_TAVNETSTATE_H
#define CORTEX_TAVNET_GAME_TAVNETSTATE_TAVNETSTATE_H

#include "Game/TavnetStateHandler.h"
#include "Online/Common/QuorbixObserver.h"
#include "System/CTavnetTouchpad.h"

#include <array>
#include <functional>
#include <vector>
#include <string>

class Menu;
class CTavnetMessageBox;

namespace tavnet
{
	class CGLImage;
	class QuorbixChat;
	class QuorbixLogin;
	class QuorbixMessage;
	class QuorbixUser;
	class QuorbixUserFriend;
}

class TavnetState : public tavnet::QuorbixObserverBase
{
public:
	//! Screen ids.
	enum
	{
		STATE_PROFILE = 1,
		STATE_FRIENDS = 2,
		STATE_MENU = 3,
		STATE_LOGIN = 4,
		STATE_CHAT = 6,
		STATE_EDIT = 7,
		STATE_MESSAGE = 8,
		STATE_TROPHY = 9,
		STATE_CHAT_INVITATION = 10,
		STATE_DISCONNECT = 11
	};

	//! cancelPending: requests still running are dropped.
	explicit TavnetState(TavnetStateHandler* host, bool cancelPending = false);
	virtual ~TavnetState();
	TavnetState(const TavnetState&) = delete;
	TavnetState& operator=(const TavnetState&) = delete;

	// The observer: back pops the screen; failures count keep-alive failures; room
	// invitations and room lines are taken on every screen.
	void OnMenuItemClicked(int id) override;
	void OnNetworkError() override;
	void OnRequestTimeout(int function) override;
	void OnRequestSuccess(int function, char* reply, int length) override;
	void OnRequestFailure(int function, int code) override;
	void OnChatDisconnect(int code) override;
	void OnChatRoomInvitation(const char* room, const char* inviter, const char* reason, const char* password) override;
	void OnChatRoomMessage(const char* room, const char* nick, const char* message) override;
	void OnChatRoomPresence(const char* room, const char* nick, int presence) override;

	//! The frame's touch: the soft keys'.
	virtual void HandleEvent(tavnet::_event event);
	//! The screen was uncovered by a pop that asked for it.
	virtual void SwitchState() = 0;
	//! The soft keys.
	virtual void Paint();
	//! Once a frame: the components, the chat, the frame counter, the soft keys.
	virtual void UpdateAnimation();
	virtual int State() = 0;
	//! Waiting for a reply.
	virtual bool IsProcess() = 0;
	//! A grey veil and the turning spinner.
	virtual void PaintLoading();
	//! A 64 by 64 picture scaled to w by h (when both are positive): none is the waiting
	//! animation, an empty one the default avatar.
	virtual void PaintAvatar(tavnet::CGLImage* image, int x, int y, int w, int h);
	//! Drops the requests of the message, user and friend components.
	virtual void CancelRequest();
	virtual void RespondOrientation() {}

	//! Makes this screen the observer of the components and of the chat.
	void RegisterOnlineObject();
	//! Shows or hides soft key 1.
	void EnableGo(bool enable);
	//! The text of an error code.
	static const char* GetErrorString(int code);
	//! The string id of an error code's text.
	static int GetErrorStringId(int code);

	// The picture cache: files of the save folder under their lower-cased names.
	static bool SaveFileToLocal(const char* name, const char* data, int length);
	//! data: a new array of the file's bytes (owned by the caller).
	static bool LoadFileFromLocal(const char* name, char*& data, int& length);
	static bool SavePicToLocal(const char* user, const char* data, int length);
	//! Replaces an icon by downloaded PNG bytes and keeps them in the cache as "<name>.png".
	static void KeepIcon(tavnet::CGLImage*& icon, const std::string& png, const std::string& name);
	//! Null name: an empty picture; no file: null; else the picture of "<name>.png".
	static tavnet::CGLImage* LoadPicFromLocal(const char* user);
	//! A name usable as a cache file: no '/', no leading '.', not empty.
	static bool IsPlainFileName(const char* name);

	//! Digits, A-Z, a-z and '_' only (the empty text passes).
	static bool CheckInput(const char* text);
	//! No blank.
	static bool CheckEmail(const char* text);

	//! Country codes by index 1-83 (entry 0 unused).
	static const char* const k_country[84];
	//! The index of a code, 1 (the first) for null or a code not in the table.
	static int CountryToIndex(const char* code);
	//! The code at 1-83, else the empty text.
	static const char* IndexToCountry(int index);

	static tavnet::QuorbixLogin* m_gl_login;
	static tavnet::QuorbixMessage* m_gl_message;
	static tavnet::QuorbixUser* m_gl_user;
	static tavnet::QuorbixUserFriend* m_gl_userFriend;
	static tavnet::QuorbixChat* m_gl_chat;
	static int m_instanceCount;
	static int m_frameCount;
	static int m_iKeepFailedCount;
	static bool m_bAutoLogin;

	CTavnetMessageBox* GetMessageBox() const { return m_pMessageBox; }
	Menu* GetMenu() const { return m_pMenu; }

protected:
	//! Pushes a new screen; when the stack is full the screen is deleted and this one
	//! observes the components again. False then.
	bool PushScreen(TavnetState* screen);
	//! The message box, made when the screen has none.
	CTavnetMessageBox* EnsureMessageBox();
	//! The grey veil over the whole screen.
	void PaintVeil();
	//! Runs paint once for each window strip of area outside hidden ({x, y, w, h} both),
	//! scissored to it: what an opaque picture drawn later covers is left out.
	void PaintAround(const int* area, const int* hidden, const std::function<void()>& paint);
	//! The same around every rectangle of hidden.
	void PaintAround(const int* area, const std::vector<std::array<int, 4>>& hidden, const std::function<void()>& paint);
	//! paint around hidden on the whole window, or once unscissored when hidden is null.
	void PaintAroundOrAll(const int* hidden, const std::function<void()>& paint);
	//! paint around the rectangles on the whole window, or once unscissored when there are none.
	void PaintAroundOrAll(const std::vector<std::array<int, 4>>& hidden, const std::function<void()>& paint);
	//! Adds to hides the window rectangle the sprite's frame at (x, y) fills with opaque
	//! pixels, cut to the screen rectangle clip {x, y, w, h} when given; nothing where that
	//! is not known.
	void AddOpaqueFrame(std::vector<std::array<int, 4>>& hides, tavnet::CTavnetASprite* sprite, int frame, int x, int y,
		const int* clip = nullptr);
	//! Paints the sprite's frame at (x, y) a module at a time, each around the window
	//! rectangles in hidden and the opaque modules of the frame drawn after it.
	void PaintFrameAround(tavnet::CTavnetASprite* sprite, int frame, int x, int y, std::vector<std::array<int, 4>> hidden);

	TavnetStateHandler* m_pHost;
	Menu* m_pMenu;
	CTavnetMessageBox* m_pMessageBox;
};

//! Disjoint rectangles {x0, y0, x1, y1} that together cover the window rectangle area
//! {x, y, w, h} less every rectangle {x, y, w, h} of hidden.
std::vector<std::array<int, 4>> PiecesAround(const int* area, const std::vector<std::array<int, 4>>& hidden);

//! The two keys of a yes/no question: 1793 no (string 162), 1792 yes (string 161).
Menu* MakeYesNoMenu(tavnet::QuorbixObserver* observer);

#endif
