#include "GameMode/NMMode.h"

int PlayEvaluationCollection::GetTotalScore() const
{
	int total = 0;
	for (const ModePlayEvaluation& e : m_evaluations)
		total += e.score;
	return total;
}

int PlayEvaluationCollection::CalculateGrade(int score)
{
	if (score > 999)
		return 0;
	if (score > 799)
		return 1;
	if (score > 599)
		return 2;
	if (score > 399)
		return 3;
	if (score < 200)
		return 5;
	return 4;
}
