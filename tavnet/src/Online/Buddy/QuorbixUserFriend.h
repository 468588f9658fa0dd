// The player's friend list at the service: add, confirm, delete, list and count.
#ifndef CORTEX_TAVNET_ONLINE_BUDDY_QUORBIXUSERFRIEND_H
#define CORTEX_TAVNET_ONLINE_BUDDY_QUORBIXUSERFRIEND_H

#include "Online/Common/QuorbixComponent.h"

namespace tavnet
{
	// The getters change only when a list or count reply is handled or the list is cleared;
	// sending a request leaves the old entries readable in the meantime.
	class QuorbixUserFriend : public QuorbixWebComponent
	{
	public:
		QuorbixUserFriend();

		void sendAddUserFriend(const char* name, const char* message);
		void sendDelUserFriend(const char* name);
		void sendGetUserFriends(int a, int c);
		void sendConfirmUserFriend(const char* name, int accept);
		void sendGetUserFriendsCount();

		// Not a bound for the index getters after a count reply, because no friends are held then.
		int GetFriendsCount() const { return m_count; }
		const char* GetId(int i) const;
		const char* GetName(int i) const;
		const char* GetCountry(int i) const;
		const char* GetCurrentGame(int i) const;
		const char* GetCurrentLanguage(int i) const;
		const char* GetAvatarId(int i) const;
		double GetReputation(int i) const;
		int GetState(int i) const;
		int GetTotalTrophyScore(int i) const;
		void clearFriendsList();

		void OnUpdateSuccess(int function) override;

	private:
		struct Friend
		{
			std::string id, name, country;
			double reputation = 0.0;
			int reputation2 = 0, reputation3 = 0;
			int state = 0;
			std::string game;
			int gameValue = 0;
			int trophies = 0;
			std::string language, avatarExtra, avatarId;
		};
		// The pointer lasts until m_friends next changes.
		const Friend* At(int i) const { return i >= 0 && i < (int)m_friends.size() ? &m_friends[i] : nullptr; }

		// Equals the size of m_friends after a list reply, and the service's own number after a
		// count reply.
		int m_count;
		std::vector<Friend> m_friends;
	};
}

#endif
