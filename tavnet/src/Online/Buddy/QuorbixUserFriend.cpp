/*
 * Sends the friend requests and turns their replies into a list that is read by index. Each send
 * method builds a request with its function number and the player's id. When a reply has
 * succeeded, OnUpdateSuccess gets the same number and rebuilds the list for 61 or takes just the
 * number of friends for 73. The getters read what the latest of these two replies left.
 */
#include "Online/Buddy/QuorbixUserFriend.h"

#include <cstdlib>

namespace tavnet
{
	namespace
	{
		// A missing field reads as empty, and atoi and atof make 0 of that, so a short record
		// still gives a usable entry. The result refers into the vector passed in and must not
		// outlive it.
		const std::string& Field(const std::vector<std::string>& fields, size_t i)
		{
			static const std::string empty;
			return i < fields.size() ? fields[i] : empty;
		}
	}

	QuorbixUserFriend::QuorbixUserFriend() : m_count(0)
	{
	}

	void QuorbixUserFriend::sendAddUserFriend(const char* name, const char* message)
	{
		QuorbixRequest r(59, m_VGI);
		r.Add("u", GetUID()).Add("n", name);
		// The service keeps no more than 255 characters of the request's note.
		if (message)
			r.Add("m", QuorbixCut(message, 255).c_str());
		Send(r);
	}

	void QuorbixUserFriend::sendDelUserFriend(const char* name)
	{
		Send(QuorbixRequest(60, m_VGI).Add("u", GetUID()).Add("n", name));
	}

	void QuorbixUserFriend::sendGetUserFriends(int a, int c)
	{
		Send(QuorbixRequest(61, m_VGI).Add("u", GetUID()).Add("a", a).Add("c", c));
	}

	void QuorbixUserFriend::sendConfirmUserFriend(const char* name, int accept)
	{
		Send(QuorbixRequest(62, m_VGI).Add("u", GetUID()).Add("n", name).Add("c", accept != 0 ? 1 : 0));
	}

	void QuorbixUserFriend::sendGetUserFriendsCount()
	{
		Send(QuorbixRequest(73, m_VGI).Add("u", GetUID()));
	}

	// The text belongs to the list entry, so the pointer is good only until the list is cleared or
	// filled again. An index out of range gives null here, and -1 from the getters of numbers.
	const char* QuorbixUserFriend::GetId(int i) const { return At(i) ? At(i)->id.c_str() : nullptr; }
	const char* QuorbixUserFriend::GetName(int i) const { return At(i) ? At(i)->name.c_str() : nullptr; }
	const char* QuorbixUserFriend::GetCountry(int i) const { return At(i) ? At(i)->country.c_str() : nullptr; }
	const char* QuorbixUserFriend::GetCurrentGame(int i) const { return At(i) ? At(i)->game.c_str() : nullptr; }
	const char* QuorbixUserFriend::GetCurrentLanguage(int i) const { return At(i) ? At(i)->language.c_str() : nullptr; }
	const char* QuorbixUserFriend::GetAvatarId(int i) const { return At(i) ? At(i)->avatarId.c_str() : nullptr; }
	double QuorbixUserFriend::GetReputation(int i) const { return At(i) ? At(i)->reputation : -1.0; }
	int QuorbixUserFriend::GetState(int i) const { return At(i) ? At(i)->state : -1; }
	int QuorbixUserFriend::GetTotalTrophyScore(int i) const { return At(i) ? At(i)->trophies : -1; }

	void QuorbixUserFriend::clearFriendsList()
	{
		m_friends.clear();
		m_count = 0;
	}

	void QuorbixUserFriend::OnUpdateSuccess(int function)
	{
		const std::vector<std::string> tokens = RestTokens();
		if (function == 61)
		{
			clearFriendsList();
			// Token 1 holds the announced number and the friends start at token 3. If 10 are
			// announced but there are 5 tokens, two friends are read.
			const int n = tokens.size() > 1 ? std::atoi(tokens[1].c_str()) : 0;
			// The announced count never outruns the friends the reply holds.
			for (int k = 0; k < n && 3 + (size_t)k < tokens.size(); ++k)
			{
				const std::vector<std::string> f = QuorbixSplit(tokens[3 + (size_t)k], '^');
				Friend fr;
				fr.id = QuorbixCut(Field(f, 0), 127);
				fr.name = QuorbixCut(Field(f, 1), 127);
				fr.country = QuorbixCut(Field(f, 2), 127);
				const std::vector<std::string> rep = QuorbixSplit(Field(f, 3), ',');
				fr.reputation = std::atof(Field(rep, 0).c_str());
				fr.reputation2 = std::atoi(Field(rep, 1).c_str());
				fr.reputation3 = std::atoi(Field(rep, 2).c_str());
				fr.trophies = std::atoi(Field(f, 4).c_str());
				fr.state = std::atoi(Field(f, 5).c_str());
				fr.game = QuorbixCut(Field(f, 6), 127);
				fr.gameValue = std::atoi(Field(f, 7).c_str());
				fr.language = QuorbixCut(Field(f, 8), 9);
				// Field 10 is read before field 9, because the avatar id is joined from both.
				fr.avatarExtra = QuorbixCut(Field(f, 10), 31);
				fr.avatarId = QuorbixJoinAvatar(Field(f, 9), fr.avatarExtra, 63);
				m_friends.push_back(fr);
			}
			m_count = (int)m_friends.size();
		}
		else if (function == 73)
		{
			// A count reply carries no friends, so the old list is dropped: after "12",
			// GetFriendsCount gives 12 while GetName(0) is null.
			clearFriendsList();
			m_count = tokens.empty() ? 0 : std::atoi(tokens[0].c_str());
		}
		// The base goes last, so anything it sets off already finds the new list.
		QuorbixWebComponent::OnUpdateSuccess(function);
	}
}
