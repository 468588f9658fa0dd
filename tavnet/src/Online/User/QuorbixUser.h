// Everything about a user account at the service: registration, name and password
// changes, password retrieval, the user's information, reputation, photo and avatar,
// games and trophies, trophy awards, game icons, adverts, the general conditions and the
// attention notice.
#ifndef CORTEX_TAVNET_ONLINE_USER_QUORBIXUSER_H
#define CORTEX_TAVNET_ONLINE_USER_QUORBIXUSER_H

#include "Online/Common/QuorbixComponent.h"

namespace tavnet
{
	// Holds the requests, the reply parsers and the results for one account. Results are
	// overwritten by later replies, so a caller reads them after the reply to its own request and
	// copies what it wants to keep.
	class QuorbixUser : public QuorbixWebComponent
	{
	public:
		QuorbixUser();

		void sendRegister(const char* name, const char* password, const char* email, const char* country, bool emailFlag,
			const char* device, const char* language);
		// Signs with name and password instead of the user id, so the request does not depend on
		// an id from a login; the password change does the same.
		void sendChangeUserName(const char* name, const char* password, const char* newName);
		void sendChangePassword(const char* name, const char* password, const char* newPassword, const char* again);
		void sendRetrievalPassword(const char* name);
		// A null other asks about the player, here and in the other requests with that parameter.
		// Negative d or l is refused.
		void sendGetUserGameList(const char* other, int d, int l);
		void sendGetReputation(const char* other);
		// Takes 1 or 5 as rating and refuses the rest.
		void sendPointUserReputation(const char* user, int rating);
		void sendGetUserPhoto(const char* other);
		void sendUploadUserPhoto(const char* data);
		void sendGetUserInfo(const char* other);
		//! Null texts and -1 numbers are left out.
		void sendUpdateUserInfo(const char* email, int emailFlag, const char* country, const char* firstName,
			const char* lastName, int sex, const char* birthday);
		void sendGetTrophyIcon(int trophy);
		// The numbers are copied into the request text, so the array may go once the call returns.
		void sendAwardTrophy(const int* trophies, int count);
		// Pass -1 to leave the game out of the request.
		void sendGetGameTrophyList(int gameId);
		void sendGetUserGameTrophyList(int gameId, const char* other);
		void sendGetAdvRSS(int p);
		void sendGetGameIcon(int gameId);
		void sendGetGeneralCondition(const char* language);
		void sendGetAttention();
		void sendDownloadAvatar(const char* avatarId);
		void sendDelCustomAvatar(const char* avatarId);
		void sendGetAvatarList();

		const char* getUserName() const { return m_userName.c_str(); }
		const char* getPassword() const { return m_password.c_str(); }
		// The only place that sets the stored password; null empties it. The send methods do not
		// read it, they take theirs as arguments.
		void setPassword(const char* password) { m_password = password ? password : ""; }
		const char* getEmail() const { return m_email.c_str(); }
		bool getEmailFlag() const { return m_emailFlag; }
		const char* getCountry() const { return m_country.c_str(); }
		const char* getAvatarId() const { return m_ownAvatar.c_str(); }
		int getTotalTrophy() const { return m_totalTrophies; }
		int getUserNumber() const;
		void setUserNumber(const char* number);
		// Filled by a failed registration and kept until another failure brings a new name.
		const char* getSuggestedName() const { return m_suggestedName.c_str(); }
		// Empty when the last reply that can name a user had no name prefix.
		const char* getEchoedName() const { return m_echoedName.c_str(); }
		// Counts the ids; valid indexes for the three game getters run from 0 to one less.
		int getNumberUserGameList() const { return (int)m_gameIds.size(); }
		const char* getUserGamePID(int i) const;
		const char* getUserGameName(int i) const;
		int getUserGameTrophy(int i) const;
		int getNumberAvatarList() const { return (int)m_avatarIds.size(); }
		const char* getUserAvatarId(int i) const;
		const char* getUserAvatarName(int i) const;
		int getUserAvatarState(int i) const;
		double getUserReputation() const { return m_reputation; }
		int getUserBadReputationCount() const { return m_badCount; }
		int getUserGoodReputationCount() const { return m_goodCount; }
		// Empty after a photo reply about the player.
		const char* getOtherUserAvatar() const { return m_otherAvatar.c_str(); }
		const char* getGameIconData() const { return m_iconData.c_str(); }
		const char* getGameIconType() const { return m_iconType.c_str(); }
		int getGameIconNumber() const { return m_iconNumber; }
		const char* getAttention() const { return m_attention.c_str(); }

		// Also run at the start of each information reply, so old values do not mix with new ones.
		void clearUserInformation();
		void clearUserGameList();
		void clearUserAvatarList();

		void OnUpdateSuccess(int function) override;
		// Tells the observer itself, with the function number and the code from the reply.
		void OnUpdateFailure(int function) override;

		// The parsers take the tokens as an argument and do not move the reader of the response.
		void processUserInformation(const std::vector<std::string>& tokens);
		void processUserReputation(const std::vector<std::string>& tokens);
		void processUserAvatar(const std::vector<std::string>& tokens);
		void processUserGameList(const std::vector<std::string>& tokens);
		void processUserAvatarList(const std::vector<std::string>& tokens);
		void processUserGameIcon(const std::vector<std::string>& tokens);
		void processUserAttention(const char* text);
		// Replies whose fields no operation returns; nothing is kept.
		void processUserState(const std::vector<std::string>&) {}
		// The parameter has no name because the reply is ignored; the request still completes
		// through the base class.
		void processUserData(const std::vector<std::string>&) {}
		void processUserBestScore(const std::vector<std::string>&) {}
		void processUserTrophy(const std::vector<std::string>&) {}

	private:
		//! Tokens before the fields: 2 when the reply starts with "n|<name>|" (a reply about
		//! another user, whose name is kept as the echoed name), else 0.
		size_t ReadPrefix(const std::vector<std::string>& tokens);
		//! Adds "n|<other>|" when other is given.
		void AddOther(QuorbixRequest& r, const char* other);

		// Text, not a number: setUserNumber and the information reply both store it unchanged.
		std::string m_userNumber;
		std::string m_userName;
		std::string m_password;
		std::string m_suggestedName;
		std::string m_email;
		bool m_emailFlag;
		std::string m_country;
		std::string m_infoText1;
		std::string m_infoText2;
		bool m_infoFlag;
		std::string m_infoText3;
		int m_infoValue;
		int m_totalTrophies;
		// The three game lists run in parallel: entry i of each belongs to the same game. Add to
		// or clear them together.
		std::vector<std::string> m_gameIds;
		std::vector<std::string> m_gameNames;
		std::vector<int> m_gameTrophies;
		// Parallel in the same way; an id here is already joined from its two parts.
		std::vector<std::string> m_avatarIds;
		std::vector<std::string> m_avatarNames;
		std::vector<int> m_avatarStates;
		// Written by both the information and the reputation reply; the later one wins.
		double m_reputation;
		// The id joined with the extra part below. Photo replies set both, and so do information
		// replies, even those about another user.
		std::string m_ownAvatar;
		std::string m_ownAvatarExtra;
		// Only the reputation reply sets the two counts.
		int m_badCount;
		int m_goodCount;
		std::string m_otherAvatar;
		std::string m_otherAvatarExtra;
		std::string m_echoedName;
		std::string m_iconData;
		std::string m_iconType;
		int m_iconNumber;
		std::string m_attention;
	};

	//! The avatar id a request sends: a stock id (starting with 's') cut at its first '-'.
	std::string QuorbixAvatarRequestId(const char* id);
}

#endif
