// Routes of neighbouring cells on a small board, built backwards from their last slot:
// each cell is a neighbour of the cell in the slot after it and repeats no cell of the
// later slots. Traveling and TroutRoute build their routes this way; their points are
// {column, row, direction} where the direction tells how a cell lies from the one in
// the next slot (0 a column left, 1 right, 2 a row up, 3 down).
#ifndef CORTEX_MINIGAME_GRIDROUTE_H
#define CORTEX_MINIGAME_GRIDROUTE_H

#include "MiniGame/MiniGame.h"

#include <utility>

namespace GridRoute
{
	enum { SLOTS = 20, FREE = 4 };

	//! The cell one step from (x, y) in direction d (0..3); other directions stay.
	inline void Step(int d, int& x, int& y)
	{
		x += d == 0 ? -1 : d == 1 ? 1 : 0;
		y += d == 2 ? -1 : d == 3 ? 1 : 0;
	}

	//! Fills route[index] down to route[0]: from the cell after it, the four directions
	//! in a shuffled order, the first that stays on the board and repeats no used slot
	//! (direction not FREE) of index + 1 .. SLOTS - 1. No second choice is tried when a
	//! deeper step fails; false then, or when no neighbour is free.
	template <class Point>
	bool IsGetNextPosition(MiniGame& g, Point* route, int index, int columns, int rows)
	{
		if (index < 0)
			return true;
		const int x = route[index + 1].x, y = route[index + 1].y;
		int order[4] = {0, 1, 2, 3};
		std::swap(order[g.Rand(0, 3)], order[3]);
		std::swap(order[g.Rand(0, 2)], order[2]);
		std::swap(order[g.Rand(0, 1)], order[1]);
		for (int d : order)
		{
			int cx = x, cy = y;
			Step(d, cx, cy);
			if (cx < 0 || cy < 0 || cx >= columns || cy >= rows)
				continue;
			bool used = false;
			for (int k = index + 1; k < SLOTS && !used; ++k)
				used = (int)route[k].direction != FREE && route[k].x == cx && route[k].y == cy;
			if (used)
				continue;
			route[index].x = cx;
			route[index].y = cy;
			route[index].direction = (decltype(route[index].direction))d;
			return IsGetNextPosition(g, route, index - 1, columns, rows);
		}
		return false;
	}
}

#endif
