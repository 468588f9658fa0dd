/*
 * Keeps one set of online components alive for as long as an instance exists: the first
 * constructor builds it, the last destructor tears it down, and update and cancel forward to its
 * members. The count and the pointers are plain statics without a lock, so use them from one
 * thread.
 */
#include "Game/CTavnetProcess.h"

#include "CGameClock.h"

#include "Online/Buddy/QuorbixUserFriend.h"
#include "Online/Common/CIPhoneSocket.h"
#include "Online/Leaderboard/QuorbixLeaderboard.h"
#include "Online/Login/QuorbixLogin.h"
#include "Online/User/QuorbixUser.h"

#include <cstdlib>
#include <ctime>

tavnet::QuorbixLogin* CTavnetProcess::m_gl_login = nullptr;
tavnet::QuorbixUser* CTavnetProcess::m_gl_user = nullptr;
tavnet::QuorbixUserFriend* CTavnetProcess::m_gl_userFriend = nullptr;
tavnet::QuorbixLeaderboard* CTavnetProcess::m_gl_leaderboard = nullptr;
int CTavnetProcess::m_instanceCount = 0;
int CTavnetProcess::m_frameCount = 0;

CTavnetProcess::CTavnetProcess()
{
	if (m_instanceCount == 0)
	{
		tavnet::CIPhoneSocket::Startup();
		std::srand((unsigned)irr::CGameClock::getWallTime());
		m_gl_login = new tavnet::QuorbixLogin();
		m_gl_user = new tavnet::QuorbixUser();
		m_gl_userFriend = new tavnet::QuorbixUserFriend();
		m_gl_leaderboard = new tavnet::QuorbixLeaderboard();
	}
	++m_instanceCount;
}

CTavnetProcess::~CTavnetProcess()
{
	// With two instances the first destructor takes the count from 2 to 1 and returns; the second
	// reaches 0 and goes on to delete.
	if (--m_instanceCount > 0)
		return;
	m_instanceCount = 0;
	delete m_gl_login;
	m_gl_login = nullptr;
	delete m_gl_user;
	m_gl_user = nullptr;
	delete m_gl_userFriend;
	m_gl_userFriend = nullptr;
	delete m_gl_leaderboard;
	m_gl_leaderboard = nullptr;
	// Stopped only after the components are deleted, as it was started before they were made.
	tavnet::CIPhoneSocket::Clearup();
}

void CTavnetProcess::update()
{
	if (m_gl_login)
		m_gl_login->Update();
	if (m_gl_userFriend)
		m_gl_userFriend->Update();
	if (m_gl_user)
		m_gl_user->Update();
	if (m_gl_leaderboard)
		m_gl_leaderboard->Update();
	++m_frameCount;
}

void CTavnetProcess::cancel()
{
	if (m_gl_login)
		m_gl_login->Cancel();
	if (m_gl_userFriend)
		m_gl_userFriend->Cancel();
	if (m_gl_user)
		m_gl_user->Cancel();
	if (m_gl_leaderboard)
		m_gl_leaderboard->Cancel();
}
