// Scoring records shared by the game modes.
#ifndef CORTEX_GAMEMODE_NMMODE_H
#define CORTEX_GAMEMODE_NMMODE_H

#include <cstddef>
#include <cstdint>
#include <vector>

//! One answered puzzle.
struct ModePlayEvaluation
{
	int32_t answerStatus;  //!< 1 right, 0 wrong, -1 when the minigame recorded none
	int32_t answerSpeed;   //!< 0 slow, 1 normal, 2 fast
	int32_t answerTime;    //!< milliseconds
	int32_t score;
	int32_t point;
};

//! The answers of the current game, in answer order.
class PlayEvaluationCollection
{
public:
	void Add(const ModePlayEvaluation& evaluation) { m_evaluations.push_back(evaluation); }
	void Clear() { m_evaluations.clear(); }
	int GetCount() const { return static_cast<int>(m_evaluations.size()); }
	const ModePlayEvaluation& Get(int i) const { return m_evaluations[static_cast<std::size_t>(i)]; }

	//! Sum of the scores; 0 when empty.
	int GetTotalScore() const;

	//! 0 (best) to 5: above 999 gives 0, above 799 1, above 599 2, above 399 3,
	//! 199 or less 5, otherwise 4.
	static int CalculateGrade(int score);

private:
	std::vector<ModePlayEvaluation> m_evaluations;
};

#endif
