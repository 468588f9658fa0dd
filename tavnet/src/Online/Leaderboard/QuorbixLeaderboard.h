// Submits scores and fetches rank lists: the whole board, the ranks around the player
// and the friends' ranks.
#ifndef CORTEX_TAVNET_ONLINE_LEADERBOARD_QUORBIXLEADERBOARD_H
#define CORTEX_TAVNET_ONLINE_LEADERBOARD_QUORBIXLEADERBOARD_H

#include "Online/Common/QuorbixComponent.h"

namespace tavnet
{
	class QuorbixLeaderboard : public QuorbixWebComponent
	{
	public:
		//! Stands for "no value" in the size, own position and own score.
		static constexpr int kNoValue = -666666;

		QuorbixLeaderboard();

		//! Function 0; without the board when it is negative.
		void sendHighScore(int score, int board, int type);
		//! Function 12.
		void sendRankGet(int board, int offset, int count, int type, bool flag);
		//! Function 13.
		void sendRankGetAroundPlayer(int board, int count, int type);
		//! Function 12 without offset and flag: the friends' ranks.
		void sendRankGetFriends(int board, int count, int type);

		//! Number of entries, -1 when no list is held.
		int getLeaderboardSize() const;
		const char* getLeaderboardEntryPlayerName(int i) const;
		const char* getLeaderboardEntryPlayerCountry(int i) const;
		int getLeaderboardEntryPlayerPosition(int i) const;
		int getLeaderboardEntryPlayerScore(int i) const;
		int getOwnPosition() const { return m_ownPosition; }
		int getOwnScore() const { return m_ownScore; }
		const char* getOwnCountry() const { return m_ownCountry.c_str(); }
		void clearLeaderboard();

		void OnUpdateSuccess(int function) override;

	private:
		//! "p|<count>|t|<type>|" and the board when it is not negative.
		void SendRanks(int function, int board, int count, int type);
		//! Entries of tokens from start, each fields wide (4: position, name, country,
		//! score; 3: without the country), at most count of them.
		void ReadEntries(const std::vector<std::string>& tokens, size_t start, int count, int fields);
		bool InRange(int i) const { return i >= 0 && i < (int)m_names.size() && m_size != kNoValue; }

		std::vector<std::string> m_names;
		std::vector<std::string> m_countries;
		std::vector<int> m_positions;
		std::vector<int> m_scores;
		int m_extraCount;
		int m_ownPosition;
		int m_ownScore;
		std::string m_ownCountry;
		int m_size;
	};
}

#endif
