// Logs the player in and out at the service and keeps the login alive with a keep-alive
// request every 50 seconds while logged in.
#ifndef CORTEX_TAVNET_ONLINE_LOGIN_QUORBIXLOGIN_H
#define CORTEX_TAVNET_ONLINE_LOGIN_QUORBIXLOGIN_H

#include "Online/Common/QuorbixComponent.h"

namespace tavnet
{
	class QuorbixLogin : public QuorbixWebComponent
	{
	public:
		static constexpr int kKeepAliveMs = 50000;
		//! The longest user id taken from a login reply; the service's ids are far shorter.
		static constexpr size_t kMaxUIDLength = 64;

		//! A user id the client can send back: 1 to kMaxUIDLength bytes, no control character.
		static bool IsUsableUID(const std::string& uid);

		QuorbixLogin();

		//! Function 15; option sent when positive, device text when given.
		void SendLogin(const char* user, const char* password, int timeStamp, int option, bool flag,
			const char* device, const char* language);
		//! Function 17.
		void SendLogout();
		//! Function 16.
		void SendKeepAlive();
		int GetTimeStamp() const { return m_timeStamp; }
		bool IsLoggedIn() const { return m_loggedIn; }
		//! Forgets the login: the keep-alive stops.
		void ClearLoggedIn() { m_loggedIn = false; }
		//! The name of the last login (15 characters at most).
		const char* GetUserName() const { return m_userName.c_str(); }

		void Update() override;
		void OnUpdateSuccess(int function) override;

	private:
		int m_timeStamp;
		bool m_loggedIn;
		int m_lastKeepAlive;
		//! No keep-alive has gone out yet: the first one goes at the first Update.
		bool m_keepAliveSent;
		std::string m_userName;
	};
}

#endif
