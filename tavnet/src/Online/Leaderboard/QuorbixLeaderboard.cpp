/*
 * Builds score and rank requests, and turns the replies' tokens into parallel lists that the
 * getters read by index. The function number chosen when sending also selects the reply's layout
 * in OnUpdateSuccess. A rank reply clears the old list before ReadEntries appends the new one, so
 * pointers returned by the name and country getters do not outlive it.
 */
#include "Online/Leaderboard/QuorbixLeaderboard.h"

#include <algorithm>
#include <cstdlib>

namespace tavnet
{
	namespace
	{
		int CountBars(const std::vector<std::string>& tokens)
		{
			return tokens.empty() ? 0 : (int)tokens.size() - 1;
		}

		int IntAt(const std::vector<std::string>& tokens, size_t i)
		{
			// A missing token and one that is not a number both read as 0, not as kNoValue.
			return i < tokens.size() ? std::atoi(tokens[i].c_str()) : 0;
		}
	}

	QuorbixLeaderboard::QuorbixLeaderboard() : m_extraCount(0), m_ownPosition(kNoValue), m_ownScore(kNoValue), m_size(kNoValue)
	{
	}

	void QuorbixLeaderboard::sendHighScore(int score, int board, int type)
	{
		QuorbixRequest r(0, m_VGI);
		r.Add("u", GetUID());
		if (board >= 0)
			r.Add("l", board);
		r.Add("t", type).Add("s", score);
		Send(r);
	}

	void QuorbixLeaderboard::sendRankGet(int board, int offset, int count, int type, bool flag)
	{
		QuorbixRequest r(12, m_VGI);
		r.Add("u", GetUID()).Add("p", count).Add("t", type).Add("x", offset).Add("c", flag ? 1 : 0);
		if (board >= 0)
			r.Add("l", board);
		Send(r);
	}

	void QuorbixLeaderboard::SendRanks(int function, int board, int count, int type)
	{
		QuorbixRequest r(function, m_VGI);
		r.Add("u", GetUID()).Add("p", count).Add("t", type);
		if (board >= 0)
			r.Add("l", board);
		Send(r);
	}

	void QuorbixLeaderboard::sendRankGetAroundPlayer(int board, int count, int type)
	{
		SendRanks(13, board, count, type);
	}

	void QuorbixLeaderboard::sendRankGetFriends(int board, int count, int type)
	{
		SendRanks(12, board, count, type);
	}

	int QuorbixLeaderboard::getLeaderboardSize() const
	{
		// A rank reply without entries leaves the size at kNoValue, so an empty board also gives
		// -1, not 0.
		return m_size == kNoValue ? -1 : m_size;
	}

	const char* QuorbixLeaderboard::getLeaderboardEntryPlayerName(int i) const
	{
		return InRange(i) ? m_names[i].c_str() : nullptr;
	}

	const char* QuorbixLeaderboard::getLeaderboardEntryPlayerCountry(int i) const
	{
		// Three-field entries add no country, so this list can be empty while the names are not;
		// the result is then null.
		return InRange(i) && i < (int)m_countries.size() ? m_countries[i].c_str() : nullptr;
	}

	int QuorbixLeaderboard::getLeaderboardEntryPlayerPosition(int i) const
	{
		return InRange(i) ? m_positions[i] : -1;
	}

	int QuorbixLeaderboard::getLeaderboardEntryPlayerScore(int i) const
	{
		return InRange(i) ? m_scores[i] : kNoValue;
	}

	void QuorbixLeaderboard::clearLeaderboard()
	{
		m_names.clear();
		m_countries.clear();
		m_positions.clear();
		m_scores.clear();
		m_ownCountry.clear();
		m_size = kNoValue;
		m_ownPosition = kNoValue;
		m_ownScore = kNoValue;
	}

	void QuorbixLeaderboard::ReadEntries(const std::vector<std::string>& tokens, size_t start, int count, int fields)
	{
		// The count comes from the reply's separators; never more entries than its tokens hold.
		const int present = start < tokens.size() ? (int)((tokens.size() - start) / fields) : 0;
		// The callers' subtractions can make count zero or negative on a short reply; the check
		// below then leaves the lists and m_size untouched.
		count = std::min(count, present);
		if (count < 1)
			return;
		for (int e = 0; e < count; ++e)
		{
			// With start 5 and four fields, entry 1 begins at token 9: position 9, name 10,
			// country 11, score 12.
			const size_t at = start + (size_t)e * fields;
			m_positions.push_back(IntAt(tokens, at));
			m_names.push_back(tokens[at + 1]);
			if (fields == 4)
				m_countries.push_back(tokens[at + 2]);
			m_scores.push_back(IntAt(tokens, at + fields - 1));
		}
		// Names, positions and scores have grown by count each. This equals their length only
		// because the callers clear the lists first.
		m_size = count;
	}

	void QuorbixLeaderboard::OnUpdateSuccess(int function)
	{
		const std::vector<std::string> tokens = RestTokens();
		const int bars = CountBars(tokens);
		switch (function)
		{
		case 0:
			m_ownPosition = IntAt(tokens, 3);
			break;
		case 12:
		case 8888:
		{
			clearLeaderboard();
			m_extraCount = 0;
			// Function 12 entries carry a country, those of 8888 do not; the player's own block is
			// one token shorter for the same reason.
			const int fields = function == 12 ? 4 : 3;
			if (tokens.empty() || (tokens[0] != "y" && tokens[0] != "n"))
				break;
			// "n" has no block for the player, so entries start at token 1. Nine tokens mean eight
			// bars, which makes two entries of four fields.
			if (tokens[0] == "n")
			{
				ReadEntries(tokens, 1, bars / fields, fields);
				break;
			}
			m_ownPosition = IntAt(tokens, 1);
			if (m_ownPosition >= 0)
			{
				if (function == 12)
				{
					m_ownCountry = tokens.size() > 3 ? tokens[3] : std::string();
					m_ownScore = IntAt(tokens, 4);
					// Five tokens precede the entries. Thirteen tokens give twelve bars, and (12 -
					// 4) / 4 is two entries.
					ReadEntries(tokens, 5, (bars - 4) / 4, 4);
				}
				else
				{
					m_ownScore = IntAt(tokens, 3);
					ReadEntries(tokens, 4, (bars - 3) / 3, 3);
				}
			}
			else
			{
				// A negative position means the player has no rank. The entries then start at
				// token 4 for both functions, even with four fields.
				m_ownPosition = kNoValue;
				m_ownScore = kNoValue;
				ReadEntries(tokens, 4, (bars - 3) / fields, fields);
			}
			break;
		}
		case 13:
			clearLeaderboard();
			m_extraCount = 0;
			ReadEntries(tokens, 0, bars / 3, 3);
			break;
		default:
			break;
		}
		// The base class is called last, when the new values are already in place.
		QuorbixWebComponent::OnUpdateSuccess(function);
	}
}
