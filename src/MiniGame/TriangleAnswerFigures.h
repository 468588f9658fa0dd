// Triangle figures shown as answers (BugCounter's buttons, CrazyShapes' board): drawn as
// plain lines without the mirror image, picked by their triangle count, with the two
// wrong counts offered beside the right one.
#ifndef CORTEX_MINIGAME_TRIANGLEANSWERFIGURES_H
#define CORTEX_MINIGAME_TRIANGLEANSWERFIGURES_H

#include "MiniGame/MiniGameTriangles.h"

class MiniGame;

//! A figure painted as its distinct edges only.
class PlainTriangleCollection : public TriangleCollection
{
public:
	void Paint(irr::video::SColor colour) override;
};

//! One of BugCounter's three answer figures.
class BugTriangleCollection : public PlainTriangleCollection
{
};

//! CrazyShapes' figure.
class CrazyTriangleCollection : public PlainTriangleCollection
{
};

namespace TriangleAnswers
{
	//! Copies a figure of n listed triangles (or of the nearest count the file has),
	//! drawn at random, into out; false when the file holds no figure at all.
	bool PickFigure(const TriangleLevels& levels, int n, TriangleCollection& out);
	//! Two different wrong counts for the right count n: drawn from n + 2, n + 1, n - 1,
	//! n - 2, keeping the positive ones.
	void WrongCounts(MiniGame& game, int n, int& first, int& second);
}

#endif
