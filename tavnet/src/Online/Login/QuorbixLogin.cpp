/*
 * Sends the login, logout and keep-alive requests and reads their replies. A login reply supplies
 * the user id and a time stamp; both go out again with later keep-alive and logout requests, and a
 * keep-alive reply renews the stamp. Update has to be called regularly, since it decides when a
 * keep-alive is due.
 */
#include "Online/Login/QuorbixLogin.h"

#include "Game/TavnetUtil.h"
#include "Online/Common/QuorbixAPI.h"

namespace tavnet
{
	bool QuorbixLogin::IsUsableUID(const std::string& uid)
	{
		if (uid.empty() || uid.size() > kMaxUIDLength)
			return false;
		// The cast matters where char is signed: byte 0xC3 of a UTF-8 letter would be -61 and
		// count as below 0x20, while the cast makes it 195.
		for (const char c : uid)
			if ((unsigned char)c < 0x20 || c == 0x7F)
				return false;
		return true;
	}

	QuorbixLogin::QuorbixLogin() : m_timeStamp(0), m_loggedIn(false), m_lastKeepAlive(0), m_keepAliveSent(false)
	{
	}

	void QuorbixLogin::SendLogin(const char* user, const char* password, int timeStamp, int option, bool flag,
		const char* device, const char* language)
	{
		if (!user || !password)
		{
			Refuse(15);
			return;
		}
		QuorbixRequest r(15, m_VGI);
		r.Add("u", user).Add("p", password);
		if (option > 0)
			r.Add("o", option);
		if (device)
			r.Add("d", device);
		r.Add("un", 1).Add("n", flag ? 1 : 0).Add("l", language).Add("t", timeStamp);
		if (!r.IsValid())
		{
			Refuse(15);
			return;
		}
		m_userName = QuorbixCut(user, 15);
		Send(r);
	}

	void QuorbixLogin::SendLogout()
	{
		// Dropped before the reply comes, so Update starts no keep-alive while the logout is under
		// way.
		m_loggedIn = false;
		Send(QuorbixRequest(17, m_VGI).Add("u", GetUID()).Add("t", m_timeStamp));
	}

	void QuorbixLogin::SendKeepAlive()
	{
		Send(QuorbixRequest(16, m_VGI).Add("u", GetUID()).Add("t", m_timeStamp));
		m_lastKeepAlive = QB_API_GET_TIME();
		m_keepAliveSent = true;
	}

	void QuorbixLogin::Update()
	{
		if (m_loggedIn && (!m_keepAliveSent || TVNElapsedMS(m_lastKeepAlive) > kKeepAliveMs))
			SendKeepAlive();
		QuorbixWebComponent::Update();
	}

	void QuorbixLogin::OnUpdateSuccess(int function)
	{
		switch (function)
		{
		case 15:
		{
			std::string uid;
			if (!IsNextResponseStringToken("u") || !GetNextResponseToken(uid) || !IsNextResponseStringToken("t"))
			{
				if (m_observer)
					m_observer->OnRequestFailure(15, 40);
				return;
			}
			if (!IsUsableUID(uid))
			{
				// Every later request would carry it: the service could not read them.
				ReportUnreadable();
				return;
			}
			// This method stores nothing until the id has passed, so a bad reply does not replace
			// the id or time stamp here.
			SetUID(uid.c_str());
			m_timeStamp = GetNextResponseIntToken();
			m_loggedIn = true;
			break;
		}
		case 16:
		{
			std::string skipped;
			GetNextResponseToken(skipped);
			m_timeStamp = GetNextResponseIntToken();
			break;
		}
		case 17:
			m_loggedIn = false;
			break;
		default:
			break;
		}
		QuorbixWebComponent::OnUpdateSuccess(function);
	}
}
