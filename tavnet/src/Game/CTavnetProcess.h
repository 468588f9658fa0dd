// The online components the game's leaderboard page uses without the client's screens:
// login, user, friends and leaderboard, shared by every instance and pumped once a frame.
#ifndef CORTEX_TAVNET_GAME_CTAVNETPROCESS_H
#define CORTEX_TAVNET_GAME_CTAVNETPROCESS_H

namespace tavnet
{
	class QuorbixLogin;
	class QuorbixUser;
	class QuorbixUserFriend;
	class QuorbixLeaderboard;
}

class CTavnetProcess
{
public:
	//! The first instance starts the socket layer and makes the four components.
	CTavnetProcess();
	//! The last instance deletes them and stops the socket layer.
	~CTavnetProcess();
	CTavnetProcess(const CTavnetProcess&) = delete;
	CTavnetProcess& operator=(const CTavnetProcess&) = delete;

	//! One frame of the four components (login, friend, user, leaderboard).
	void update();
	//! Drops the requests under way of the four components; no callback follows them.
	void cancel();

	static tavnet::QuorbixLogin* m_gl_login;
	static tavnet::QuorbixUser* m_gl_user;
	static tavnet::QuorbixUserFriend* m_gl_userFriend;
	static tavnet::QuorbixLeaderboard* m_gl_leaderboard;
	static int m_instanceCount;
	static int m_frameCount;
};

#endif
