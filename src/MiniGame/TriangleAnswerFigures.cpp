/*
 * Draws triangle figures as plain lines and supplies an answer's figure and its wrong counts.
 */
#include "MiniGame/TriangleAnswerFigures.h"

#include "MiniGame/MiniGame.h"
#include "Utility/Math.h"

void PlainTriangleCollection::Paint(irr::video::SColor colour)
{
	for (TriColLine& line : GetLines())
		DrawLine(line, colour, m_points);
	PaintPoints();
}

namespace TriangleAnswers
{
	bool PickFigure(const TriangleLevels& levels, int n, TriangleCollection& out)
	{
		const std::vector<const TriangleCollection*> figures = MiniGameTriangles::FiguresNear(levels, n);
		if (figures.empty())
			return false;
		out = *figures[Math::Rand(0, (int)figures.size() - 1)];
		return true;
	}

	void WrongCounts(MiniGame& game, int n, int& first, int& second)
	{
		int list[4] = {n + 2, n + 1, n - 1, n - 2};
		int count = 0;
		// The list falls, so the first count not above 0 ends the usable part: n = 1 keeps 3 and
		// 2.
		while (count < 4 && list[count] > 0)
			++count;
		const int i = game.Rand(0, count - 1);
		first = list[i];
		// The last usable count replaces the drawn one, so second differs from first.
		list[i] = list[count - 1];
		second = list[game.Rand(0, count - 2)];
	}
}
