// Writes push-over level files ("pushoverlevels.xml": Lvl elements holding Doms holding
// one Dom per domino, with r, c and t) and designs boards for them: a board of a given
// height, target count, domino count and target layout whose targets all fall from
// exactly one first-row domino. The demo data generator and the tests use it.
#ifndef CORTEX_MINIGAME_PUSHOVERLEVELWRITER_H
#define CORTEX_MINIGAME_PUSHOVERLEVELWRITER_H

#include "MiniGame/DominoTable.h"

#include <string>
#include <vector>

struct PushOverDom
{
	int r, c, t;
};

class PushOverLevelWriter
{
public:
	//! A Lvl element with these Dom elements, in this order.
	void AddBoard(const std::vector<PushOverDom>& doms);
	//! A Lvl element for the dominoes of a table (rows 8 down to 0, columns 0 to 17).
	void AddBoard(const DominoSlotTable& table);
	//! Text placed as it stands between the boards (other elements, comments).
	void AddRaw(const std::string& xml);

	std::string Build() const;
	bool Write(const std::string& path, std::string& error) const;

	//! Designs a board: rows rows high (the highest row holding a domino is rows - 1),
	//! dominoes dominoes (two or more in the first row, three from 14 on), targets
	//! targets above row 0, layout 1 for targets in more than one row, 2 for all in one
	//! row, 0 either. Exactly one first-row domino topples every target. Repeatable for
	//! a seed; false when no board was found.
	static bool DesignBoard(int rows, int targets, int dominoes, int layout, unsigned seed, DominoSlotTable& out);
	//! The first-row domino columns whose fall topples every target.
	static std::vector<int> Solutions(const DominoSlotTable& table);

private:
	std::string m_body;
};

#endif
