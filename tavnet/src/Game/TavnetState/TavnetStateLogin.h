// The first screen of the online client: log in by hand or with the remembered account,
// create an account after accepting the conditions of use, ask for a forgotten password.
// A login drives a fixed chain of requests (conditions check, attention, friend and
// message counts, trophy upload, user info, avatar, advert) and then the chat login; the
// online menu goes on top when the chat connects.
#ifndef CORTEX_TAVNET_GAME_TAVNETSTATE_TAVNETSTATELOGIN_H
#define CORTEX_TAVNET_GAME_TAVNETSTATE_TAVNETSTATELOGIN_H

#include "Game/TavnetState/TavnetState.h"

#include <string>

struct TrophyInfo;

//! Per language index, the offset of that language's frames in the "menu" sprite.
extern const int UNO_LANG_MAP[6];

class TavnetStateLogin : public TavnetState
{
public:
	enum OnlineSubState
	{
		SUB_NONE = 0,
		SUB_LOGIN = 1,
		SUB_REGISTER = 2,
		SUB_FORGET = 3,
		SUB_PROCESS = 4,
		SUB_PROTOCOL = 5,
		SUB_MESSAGE = 6
	};
	//! The whole login chain must end within this long.
	static constexpr int kWatchdogMs = 90000;

	explicit TavnetStateLogin(TavnetStateHandler* host);
	~TavnetStateLogin() override;

	int State() override { return STATE_LOGIN; }
	bool IsProcess() override { return m_subState == SUB_PROCESS; }
	void SwitchState() override;
	void HandleEvent(tavnet::_event event) override;
	void Paint() override;
	void UpdateAnimation() override;
	void OnMenuItemClicked(int id) override;
	void OnRequestSuccess(int function, char* reply, int length) override;
	void OnRequestFailure(int function, int code) override;
	void OnChatConnected() override;
	void OnChatDisconnect(int code) override;

	void SetSubState(OnlineSubState state);
	void SendCreate();
	//! Sends the earned trophies bound to this user; their points' sum, or -1 when nothing
	//! was sent. The records are freed.
	static int UploadTrophyData(TrophyInfo*& records, int count);

	OnlineSubState GetSubState() const { return m_subState; }
	OnlineSubState GetPrevSubState() const { return m_prevSubState; }
	int GetErrorCode() const { return m_errorCode; }
	char* UserName() { return m_user; }
	char* Password() { return m_password; }
	char* ConfirmPassword() { return m_confirm; }
	char* Email() { return m_email; }
	bool GetEmailConsent() const { return m_emailConsent; }
	int GetRequestStart() const { return m_requestStart; }
	bool ConditionsChanged() const { return m_conditionsChanged; }
	const std::string& ConditionsStamp() const { return m_conditionsStamp; }
	int GetScrollOffset() const { return m_offset; }
	int GetScrollSpeed() const { return m_speed; }
	int GetTextHeight() const { return m_textHeight; }
	bool IsDragging() const { return m_dragging; }

private:
	void StartRequest();
	void SendLogin(const char* user, const char* password);
	void LoginRects();
	Menu* MakeLoginMenu();
	Menu* MakeRegisterMenu();
	Menu* MakeForgetMenu();
	Menu* MakeConditionsMenu();
	void SetAcceptEnabled(bool on);
	void ClampOffset();
	void PushEdit(int title, char* buffer, bool hidden, unsigned max);
	void WriteConditionsStamp();
	std::string ReadConditionsStamp() const;
	void PaintForm(OnlineSubState form);
	void PaintLogin();
	void PaintRegister();
	void PaintForget();
	void PaintConditions();
	void PaintField(const tavnet::_TouchRect& r, const char* text, bool hidden, int dy, int width);

	char m_user[16];
	char m_password[16];
	char m_confirm[16];
	char m_email[128];
	bool m_emailConsent;
	int m_timeStamp;
	tavnet::_TouchRect m_rect[5];
	Menu* m_loginMenu;
	Menu* m_registerMenu;
	Menu* m_forgetMenu;
	Menu* m_confirmMenu;
	Menu* m_conditionsMenu;
	bool m_registered;
	bool m_retrievalSent;
	int m_errorCode;
	OnlineSubState m_subState;
	OnlineSubState m_prevSubState;
	int m_trophyCount;
	TrophyInfo* m_trophies;
	int m_requestStart;
	bool m_accepted;
	std::string m_conditionsText;
	std::string m_conditionsStamp;
	bool m_conditionsChanged;
	int m_textHeight;
	int m_thumbLength;
	int m_thumbPos;
	int m_offset;
	int m_prevOffset;
	int m_lastTouchY;
	bool m_dragging;
	int m_speed;
};

#endif
