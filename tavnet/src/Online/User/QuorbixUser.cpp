/*
 * Sends the account requests and keeps what their replies say. A send method checks its arguments,
 * refuses the request under its function number when they cannot be used, and otherwise queues it;
 * the reply comes back through OnUpdateSuccess, which splits it into tokens and hands them to the
 * process method for that number. Replies about another user start with a name prefix, and
 * ReadPrefix tells the parsers how far the fields are shifted by it. The getters read the stored
 * fields, so they show the last reply and ask the service nothing.
 */
#include "Online/User/QuorbixUser.h"

#include <cstdlib>
#include <cstring>

namespace tavnet
{
	namespace
	{
		// The lengths the account's fields keep.
		const size_t kName = 15;
		// These limits are handed to QuorbixCut and QuorbixJoinAvatar wherever a reply's text is
		// stored.
		const size_t kText = 127;
		const size_t kAvatar = 63;
		const size_t kIconType = 7;

		// Replies may be shorter than expected, so a missing token reads as empty text. The static
		// string keeps the returned reference valid after the call.
		const std::string& At(const std::vector<std::string>& tokens, size_t i)
		{
			static const std::string empty;
			return i < tokens.size() ? tokens[i] : empty;
		}

		// Missing tokens and text that does not start with a number both give 0, so a caller
		// cannot tell them from a real 0.
		int IntAt(const std::vector<std::string>& tokens, size_t i)
		{
			return std::atoi(At(tokens, i).c_str());
		}
	}

	// "s12-abc" becomes "s12", while "c12-abc" and "s12" stay as they are. Null gives an empty
	// string, so callers may pass it on unchecked.
	std::string QuorbixAvatarRequestId(const char* id)
	{
		std::string s = id ? id : "";
		if (!s.empty() && s[0] == 's')
		{
			const size_t dash = s.find('-');
			if (dash != std::string::npos)
				s.resize(dash);
		}
		return s;
	}

	QuorbixUser::QuorbixUser()
		: m_emailFlag(false), m_infoFlag(false), m_infoValue(0), m_totalTrophies(0), m_reputation(0.0), m_badCount(0),
		  m_goodCount(0), m_iconNumber(0)
	{
	}

	void QuorbixUser::AddOther(QuorbixRequest& r, const char* other)
	{
		if (other)
			r.Add("n", other);
	}

	// The four account texts are required; a null device merely leaves its field out.
	void QuorbixUser::sendRegister(const char* name, const char* password, const char* email, const char* country,
		bool emailFlag, const char* device, const char* language)
	{
		if (!name || !password || !email || !country)
			return Refuse(11);
		QuorbixRequest r(11, m_VGI);
		r.Add("u", name).Add("p", password).Add("e", email).Add("c", country).Add("ef", emailFlag ? 1 : 0).Add("o", 1)
			.Add("l", language);
		if (device)
			r.Add("d", device);
		Send(r);
	}

	void QuorbixUser::sendChangeUserName(const char* name, const char* password, const char* newName)
	{
		if (!name || !password || !newName)
			return Refuse(14);
		Send(QuorbixRequest(14, m_VGI).Add("u", name).Add("p", password).Add("nu", newName).Add("o", 1));
	}

	void QuorbixUser::sendChangePassword(const char* name, const char* password, const char* newPassword, const char* again)
	{
		// The two new passwords are compared here, so a typing slip is refused before a request is
		// built. The null tests must come first, because strcmp may not be given null.
		if (!name || !password || !newPassword || !again || std::strcmp(newPassword, again) != 0)
			return Refuse(50);
		Send(QuorbixRequest(50, m_VGI).Add("u", name).Add("p", password).Add("np", newPassword).Add("vp", again));
	}

	void QuorbixUser::sendRetrievalPassword(const char* name)
	{
		if (!name)
			return Refuse(52);
		Send(QuorbixRequest(52, m_VGI).Add("u", name));
	}

	void QuorbixUser::sendGetUserGameList(const char* other, int d, int l)
	{
		if (d < 0 || l < 0)
			return Refuse(63);
		QuorbixRequest r(63, m_VGI);
		r.Add("u", GetUID()).Add("d", d).Add("l", l);
		AddOther(r, other);
		Send(r);
	}

	void QuorbixUser::sendGetReputation(const char* other)
	{
		QuorbixRequest r(67, m_VGI);
		r.Add("u", GetUID());
		AddOther(r, other);
		Send(r);
	}

	void QuorbixUser::sendPointUserReputation(const char* user, int rating)
	{
		// Only the two ratings 1 and 5 are accepted; 2, 3 and 4 are refused like other numbers.
		if (!user || (rating != 1 && rating != 5))
			return Refuse(68);
		Send(QuorbixRequest(68, m_VGI).Add("u", GetUID()).Add("n", user).Add("r", rating));
	}

	void QuorbixUser::sendGetUserPhoto(const char* other)
	{
		QuorbixRequest r(70, m_VGI);
		r.Add("u", GetUID());
		AddOther(r, other);
		Send(r);
	}

	void QuorbixUser::sendUploadUserPhoto(const char* data)
	{
		if (!data)
			return Refuse(71);
		Send(QuorbixRequest(71, m_VGI).Add("u", GetUID()).Add("d", QuorbixAvatarRequestId(data)), true);
	}

	void QuorbixUser::sendGetUserInfo(const char* other)
	{
		QuorbixRequest r(81, m_VGI);
		r.Add("u", GetUID());
		AddOther(r, other);
		Send(r);
	}

	void QuorbixUser::sendUpdateUserInfo(const char* email, int emailFlag, const char* country, const char* firstName,
		const char* lastName, int sex, const char* birthday)
	{
		// A request with no change in it is refused. The test must name each optional argument
		// added below; an argument left out of it could not be updated alone.
		if (!email && emailFlag == -1 && !country && !firstName && !lastName && sex == -1 && !birthday)
			return Refuse(82);
		QuorbixRequest r(82, m_VGI);
		r.Add("u", GetUID());
		if (email)
			r.Add("email", email);
		if (emailFlag != -1)
			r.Add("email_flag", emailFlag);
		if (country)
			r.Add("country", country);
		if (firstName)
			r.Add("firstname", firstName);
		if (lastName)
			r.Add("lastname", lastName);
		if (sex != -1)
			r.Add("sex", sex);
		if (birthday)
			r.Add("birthday", birthday);
		Send(r);
	}

	void QuorbixUser::sendGetTrophyIcon(int trophy)
	{
		Send(QuorbixRequest(84, m_VGI).Add("u", GetUID()).Add("t", trophy));
	}

	void QuorbixUser::sendAwardTrophy(const int* trophies, int count)
	{
		// An empty award is refused, so the list sent below has at least one number.
		if (!trophies || count <= 0)
			return Refuse(85);
		std::string list;
		// The comma goes before each number but the first: 3, 7, 9 gives "3,7,9".
		for (int i = 0; i < count; ++i)
			list += (i ? "," : "") + std::to_string(trophies[i]);
		Send(QuorbixRequest(85, m_VGI).Add("u", GetUID()).Add("t", list));
	}

	void QuorbixUser::sendGetGameTrophyList(int gameId)
	{
		QuorbixRequest r(86, m_VGI);
		// A game id of -1 leaves the "p" field out; other values, 0 included, are sent.
		r.Add("u", GetUID());
		if (gameId != -1)
			r.Add("p", gameId);
		Send(r);
	}

	void QuorbixUser::sendGetUserGameTrophyList(int gameId, const char* other)
	{
		QuorbixRequest r(87, m_VGI);
		r.Add("u", GetUID());
		if (gameId != -1)
			r.Add("p", gameId);
		AddOther(r, other);
		Send(r);
	}

	void QuorbixUser::sendGetAdvRSS(int p)
	{
		QuorbixRequest r(88, m_VGI);
		r.Add("u", GetUID());
		if (p != -1)
			r.Add("p", p);
		Send(r, true);
	}

	void QuorbixUser::sendGetGameIcon(int gameId)
	{
		QuorbixRequest r(90, m_VGI);
		r.Add("u", GetUID());
		if (gameId != -1)
			r.Add("p", gameId);
		Send(r);
	}

	void QuorbixUser::sendGetGeneralCondition(const char* language)
	{
		// Needs no login: the user field is the configured guest.
		Send(QuorbixRequest(98, m_VGI).Add("u", m_guestUser).Add("l", language));
	}

	void QuorbixUser::sendGetAttention()
	{
		Send(QuorbixRequest(99, m_VGI).Add("u", GetUID()));
	}

	void QuorbixUser::sendDownloadAvatar(const char* avatarId)
	{
		// The stock id loses its tail first and is then cut to 63 characters, so the tail does not
		// use up the limit. Null sends an empty id.
		Send(QuorbixRequest(101, m_VGI).Add("u", GetUID()).Add("d", QuorbixCut(QuorbixAvatarRequestId(avatarId), kAvatar)));
	}

	void QuorbixUser::sendDelCustomAvatar(const char* avatarId)
	{
		Send(QuorbixRequest(102, m_VGI).Add("u", GetUID()).Add("d", avatarId));
	}

	void QuorbixUser::sendGetAvatarList()
	{
		Send(QuorbixRequest(103, m_VGI).Add("u", GetUID()));
	}

	int QuorbixUser::getUserNumber() const
	{
		// The number is kept as the service's text and converted on each call; empty text gives 0.
		return std::atoi(m_userNumber.c_str());
	}

	void QuorbixUser::setUserNumber(const char* number)
	{
		m_userNumber = number ? number : "";
	}

	// An index outside the list gives null here and in the other text getters, and -1 in the
	// number getters. The pointer is good only until the list is cleared or loaded again.
	const char* QuorbixUser::getUserGamePID(int i) const
	{
		return i >= 0 && i < (int)m_gameIds.size() ? m_gameIds[i].c_str() : nullptr;
	}

	const char* QuorbixUser::getUserGameName(int i) const
	{
		return i >= 0 && i < (int)m_gameNames.size() ? m_gameNames[i].c_str() : nullptr;
	}

	int QuorbixUser::getUserGameTrophy(int i) const
	{
		return i >= 0 && i < (int)m_gameTrophies.size() ? m_gameTrophies[i] : -1;
	}

	const char* QuorbixUser::getUserAvatarId(int i) const
	{
		return i >= 0 && i < (int)m_avatarIds.size() ? m_avatarIds[i].c_str() : nullptr;
	}

	const char* QuorbixUser::getUserAvatarName(int i) const
	{
		return i >= 0 && i < (int)m_avatarNames.size() ? m_avatarNames[i].c_str() : nullptr;
	}

	int QuorbixUser::getUserAvatarState(int i) const
	{
		return i >= 0 && i < (int)m_avatarStates.size() ? m_avatarStates[i] : -1;
	}

	// Covers just the fields that processUserInformation fills. Password, suggested name, echoed
	// name, the reputation counts and the other user's avatar stay.
	void QuorbixUser::clearUserInformation()
	{
		m_userNumber.clear();
		m_userName.clear();
		m_email.clear();
		m_emailFlag = false;
		m_country.clear();
		m_ownAvatar.clear();
		m_ownAvatarExtra.clear();
		m_reputation = 0.0;
		m_infoText1.clear();
		m_infoText2.clear();
		m_infoFlag = false;
		m_infoText3.clear();
		m_infoValue = 0;
		m_totalTrophies = 0;
	}

	void QuorbixUser::clearUserGameList()
	{
		m_gameIds.clear();
		m_gameNames.clear();
		m_gameTrophies.clear();
	}

	void QuorbixUser::clearUserAvatarList()
	{
		m_avatarIds.clear();
		m_avatarNames.clear();
		m_avatarStates.clear();
	}

	// The return value is the index of the first real field, which callers add to their positions.
	// A lone "n" without a name is not taken as a prefix.
	size_t QuorbixUser::ReadPrefix(const std::vector<std::string>& tokens)
	{
		if (tokens.size() >= 2 && tokens[0] == "n")
		{
			m_echoedName = QuorbixCut(tokens[1], kName);
			return 2;
		}
		return 0;
	}

	// Labels and values alternate, so values stand at odd places after the prefix: the user number
	// is token 1 in a reply without prefix and token 3 in one with it. The fields then describe
	// whichever user the reply is about; a filled echoed name tells that it is another one.
	void QuorbixUser::processUserInformation(const std::vector<std::string>& tokens)
	{
		clearUserInformation();
		const size_t p = ReadPrefix(tokens);
		m_userNumber = At(tokens, p + 1);
		m_userName = QuorbixCut(At(tokens, p + 3), kName);
		m_email = QuorbixCut(At(tokens, p + 5), kText);
		m_emailFlag = IntAt(tokens, p + 7) != 0;
		m_country = QuorbixCut(At(tokens, p + 9), kText);
		// Token 13 is read before token 11 because joining the avatar id below needs the extra
		// part.
		m_ownAvatarExtra = QuorbixCut(At(tokens, p + 13), kAvatar);
		m_ownAvatar = QuorbixJoinAvatar(At(tokens, p + 11), m_ownAvatarExtra, kAvatar);
		// Read as a whole number: "4.5" gives 4.0 here, while the reputation reply keeps the
		// fraction.
		m_reputation = (double)IntAt(tokens, p + 15);
		m_infoText1 = QuorbixCut(At(tokens, p + 17), kText);
		m_infoText2 = QuorbixCut(At(tokens, p + 19), kText);
		m_infoFlag = IntAt(tokens, p + 21) != 0;
		m_infoText3 = QuorbixCut(At(tokens, p + 23), kText);
		m_infoValue = IntAt(tokens, p + 25);
		m_totalTrophies = IntAt(tokens, p + 27);
	}

	// The numbers share one token without a label: "4.5,2,10" gives reputation 4.5, 2 bad and 10
	// good votes. Parts that did not come count as 0.
	void QuorbixUser::processUserReputation(const std::vector<std::string>& tokens)
	{
		const size_t p = ReadPrefix(tokens);
		const std::vector<std::string> parts = QuorbixSplit(At(tokens, p), ',');
		m_reputation = std::atof(At(parts, 0).c_str());
		m_badCount = IntAt(parts, 1);
		m_goodCount = IntAt(parts, 2);
	}

	void QuorbixUser::processUserAvatar(const std::vector<std::string>& tokens)
	{
		// Emptied for both kinds of reply, so an answer about the player leaves no earlier user's
		// avatar behind.
		m_otherAvatar.clear();
		m_otherAvatarExtra.clear();
		if (ReadPrefix(tokens) == 0)
		{
			m_ownAvatarExtra = QuorbixCut(At(tokens, 3), kAvatar);
			m_ownAvatar = QuorbixJoinAvatar(At(tokens, 1), m_ownAvatarExtra, kAvatar);
		}
		else
		{
			// The prefix takes two tokens, so the places 1 and 3 of the player's own reply become
			// 3 and 5.
			m_otherAvatarExtra = QuorbixCut(At(tokens, 5), kAvatar);
			m_otherAvatar = QuorbixJoinAvatar(At(tokens, 3), m_otherAvatarExtra, kAvatar);
		}
	}

	void QuorbixUser::processUserGameList(const std::vector<std::string>& tokens)
	{
		clearUserGameList();
		// Each token after the prefix is one game, "id^name^trophies". All three lists grow
		// together, even for a token with missing fields, so one index fits all of them.
		for (size_t i = ReadPrefix(tokens); i < tokens.size(); ++i)
		{
			const std::vector<std::string> fields = QuorbixSplit(tokens[i], '^');
			m_gameIds.push_back(QuorbixCut(At(fields, 0), kText));
			m_gameNames.push_back(QuorbixCut(At(fields, 1), kText));
			m_gameTrophies.push_back(IntAt(fields, 2));
		}
	}

	void QuorbixUser::processUserAvatarList(const std::vector<std::string>& tokens)
	{
		clearUserAvatarList();
		for (const std::string& token : tokens)
		{
			const std::vector<std::string> fields = QuorbixSplit(token, '^');
			// Field 1 serves twice: as the avatar's name and as the second part of the joined id.
			m_avatarNames.push_back(QuorbixCut(At(fields, 1), kText));
			m_avatarIds.push_back(QuorbixJoinAvatar(At(fields, 0), At(fields, 1), kText));
			m_avatarStates.push_back(IntAt(fields, 2));
		}
	}

	void QuorbixUser::processUserGameIcon(const std::vector<std::string>& tokens)
	{
		// Values follow their labels at 1, 3 and 5. The icon data is kept at full length, since
		// cutting it would spoil it.
		m_iconData = At(tokens, 1);
		m_iconType = QuorbixCut(At(tokens, 3), kIconType);
		m_iconNumber = IntAt(tokens, 5);
	}

	// An empty notice does not erase the earlier one, so the attention text stays until a new one
	// arrives.
	void QuorbixUser::processUserAttention(const char* text)
	{
		if (text && *text)
			m_attention = text;
	}

	void QuorbixUser::OnUpdateSuccess(int function)
	{
		switch (function)
		{
		// Forgets the name of the previous reply before parsing; otherwise an answer about the
		// player would still seem to be about the user asked for earlier.
		case 63: case 64: case 65: case 67: case 69: case 70: case 79: case 81:
			m_echoedName.clear();
			break;
		default:
			break;
		}
		const std::vector<std::string> tokens = RestTokens();
		switch (function)
		{
		case 63: processUserGameList(tokens); break;
		case 67: processUserReputation(tokens); break;
		case 70: processUserAvatar(tokens); break;
		case 81: processUserInformation(tokens); break;
		case 90: processUserGameIcon(tokens); break;
		case 99: processUserAttention(Rest()); break;
		case 103: processUserAvatarList(tokens); break;
		case 53: m_country = QuorbixCut(At(tokens, 1), kText); break;
		case 64: processUserState(tokens); break;
		case 65: processUserData(tokens); break;
		case 69: processUserBestScore(tokens); break;
		case 79: processUserTrophy(tokens); break;
		default: break;
		}
		// Called last, when the fields already hold the new reply.
		QuorbixWebComponent::OnUpdateSuccess(function);
	}

	void QuorbixUser::OnUpdateFailure(int function)
	{
		// The failure code is the first token and must be taken before the label can be tested.
		const int code = GetNextResponseIntToken();
		// A registration refused with code 48 may carry "u" and a name to offer instead. It is
		// stored before the observer is told, so the observer can already read it through
		// getSuggestedName.
		if (function == 11 && code == 48 && IsNextResponseStringToken("u"))
		{
			std::string name;
			GetNextResponseToken(name);
			m_suggestedName = QuorbixCut(name, kName);
		}
		if (m_observer)
			m_observer->OnRequestFailure(function, code);
	}
}
