// Every way to fill the open positions of a Domino puzzle with distinct answers, in the
// order the positions open from the left, and whether every sign then holds between the
// neighbouring values.
#ifndef CORTEX_TESTS_DOMINO_PLACEMENTS_H
#define CORTEX_TESTS_DOMINO_PLACEMENTS_H

#include "MiniGame/MiniGameDomino.h"

#include <algorithm>
#include <numeric>
#include <vector>

struct DominoPlacement
{
	std::vector<int> answers; //!< placed from the leftmost open position on
	bool holds;
};

inline std::vector<DominoPlacement> DominoPlacements(const MiniGameDomino& g)
{
	std::vector<int> open;
	for (int k = 0; k < g.m_count; ++k)
		if (k != g.m_givenPos)
			open.push_back(k);
	std::vector<int> answers(g.AnswerCount());
	std::iota(answers.begin(), answers.end(), 0);
	std::vector<DominoPlacement> out;
	do
	{
		const std::vector<int> pick(answers.begin(), answers.begin() + open.size());
		if (std::any_of(out.begin(), out.end(), [&](const DominoPlacement& p) { return p.answers == pick; }))
			continue;
		std::vector<int> at(g.m_count);
		for (size_t i = 0; i < open.size(); ++i)
			at[open[i]] = pick[i];
		if (g.m_givenPos >= 0)
			at[g.m_givenPos] = g.m_count;
		bool holds = true;
		for (int k = 1; k < g.m_count; ++k)
			holds = holds && MiniGameDomino::Holds(g.m_operators[k - 1], g.Value(at[k - 1]), g.Value(at[k]));
		out.push_back({pick, holds});
	} while (std::next_permutation(answers.begin(), answers.end()));
	return out;
}

#endif
