/*
 * Builds push-over level XML in memory and searches for boards worth writing. The AddBoard and
 * AddRaw calls append to one body in call order, and Build wraps that body in the root element
 * without clearing it. DesignBoard works by trial: it places dominoes at random, takes targets
 * from what one first-row domino topples, and keeps the board only if Solutions finds that domino
 * to be the sole answer.
 */
#include "MiniGame/PushOverLevelWriter.h"

#include "MiniGame/MiniGameLevelWriters.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <set>

void PushOverLevelWriter::AddBoard(const std::vector<PushOverDom>& doms)
{
	m_body += " <Lvl>\n  <Doms>\n";
	for (const PushOverDom& d : doms)
	{
		// Three ints of up to 11 characters bring the line to 58 characters at most, so 96 holds
		// it.
		char line[96];
		std::snprintf(line, sizeof line, "   <Dom r=\"%d\" c=\"%d\" t=\"%d\"/>\n", d.r, d.c, d.t);
		m_body += line;
	}
	m_body += "  </Doms>\n </Lvl>\n";
}

void PushOverLevelWriter::AddBoard(const DominoSlotTable& table)
{
	std::vector<PushOverDom> doms;
	for (int r = DominoSlotTable::ROWS - 1; r >= 0; --r)
		for (int c = 0; c < DominoSlotTable::COLS; ++c)
		{
			const DominoSlot& s = table.slots[r][c];
			// Only LEFT slots are listed, so a domino gives one Dom, at its left column.
			if (s.color != DominoSlot::NONE && s.part == DominoSlot::LEFT)
				doms.push_back({r, c, s.target ? 1 : 0});
		}
	AddBoard(doms);
}

void PushOverLevelWriter::AddRaw(const std::string& xml)
{
	m_body += xml;
}

std::string PushOverLevelWriter::Build() const
{
	return "<?xml version=\"1.0\"?>\n<PushOver>\n" + m_body + "</PushOver>\n";
}

bool PushOverLevelWriter::Write(const std::string& path, std::string& error) const
{
	const std::string text = Build();
	return MiniGameLevelWriters::WriteBytes(path, std::vector<unsigned char>(text.begin(), text.end()), error);
}

std::vector<int> PushOverLevelWriter::Solutions(const DominoSlotTable& table)
{
	std::vector<int> out;
	// Pushing changes the table, so the trial runs on a copy and is reset after each column;
	// otherwise later columns would start with dominoes already down.
	DominoSlotTable t = table;
	bool anyTarget = false;
	for (int r = 0; r < DominoSlotTable::ROWS; ++r)
		for (int c = 0; c < DominoSlotTable::COLS; ++c)
			anyTarget = anyTarget || (t.slots[r][c].target && t.slots[r][c].color != DominoSlot::NONE);
	// A board without targets has no solutions, whatever AllTargetsFallen would say of it.
	if (!anyTarget)
		return out;
	for (int c = 0; c < DominoSlotTable::COLS; ++c)
	{
		DominoSlot& s = t.slots[0][c];
		if (s.color == DominoSlot::NONE || s.part != DominoSlot::LEFT)
			continue;
		t.PushOneDomino(s);
		if (t.AllTargetsFallen())
			out.push_back(c);
		t.ResetAllFellDominos();
	}
	return out;
}

namespace
{
	struct Pos
	{
		int r, c;
	};

	//! The dominoes (above row 0) that fall when the first-row domino at column c is pushed.
	std::set<std::pair<int, int>> FallSet(DominoSlotTable t, int c)
	{
		t.PushOneDomino(t.slots[0][c]);
		std::set<std::pair<int, int>> out;
		for (int r = 1; r < DominoSlotTable::ROWS; ++r)
			for (int k = 0; k < DominoSlotTable::COLS; ++k)
				if (t.IsFallen(r, k))
					out.insert({r, k});
		return out;
	}
}

bool PushOverLevelWriter::DesignBoard(int rows, int targets, int dominoes, int layout, unsigned seed,
		DominoSlotTable& out)
{
	// The chain below needs one domino in each row, hence at least rows dominoes.
	if (rows < 1 || rows > DominoSlotTable::ROWS || targets < 1 || dominoes < rows)
		return false;
	std::mt19937 rng(seed);
	// All chance comes from this one generator, so the order of the draws is part of what a seed
	// means; an added or moved draw changes the boards.
	auto draw = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };

	for (int attempt = 0; attempt < 20000; ++attempt)
	{
		DominoSlotTable t;
		t.ResetTable();
		// A chain from one first-row domino up to the top row, so the board is as high
		// as asked and the pushed domino reaches far.
		int placed = 0;
		int c = draw(2, 14);
		for (int r = 0; r < rows; ++r)
		{
			// The chain drifts by one column at most per row and stays in 0..16, as a domino also
			// covers the column to its right.
			if (r > 0)
				c = std::min(16, std::max(0, c + draw(-1, 1)));
			t.SetDomino(r, c, DominoSlot::BLUE, false);
			++placed;
		}
		// The rest anywhere in the board's rows, the first row a little emptier.
		for (int tries = 0; placed < dominoes && tries < 2000; ++tries)
		{
			// One try in three goes to row 0. A slot SetDomino refuses is not counted, and a board
			// still short after 2000 tries is dropped.
			const int r = draw(0, 2) == 0 ? 0 : draw(1, rows - 1);
			if (t.SetDomino(r, draw(0, 16), DominoSlot::BLUE, false))
				++placed;
		}
		if (placed != dominoes)
			continue;

		// Pick a first-row domino and targets only its fall reaches in full.
		std::vector<int> firstRow;
		for (int k = 0; k < DominoSlotTable::COLS; ++k)
			if (t.slots[0][k].color != DominoSlot::NONE && t.slots[0][k].part == DominoSlot::LEFT)
				firstRow.push_back(k);
		// The player must have a choice to make.
		if ((int)firstRow.size() < (dominoes >= 14 ? 3 : 2))
			continue;
		const int answer = firstRow[draw(0, (int)firstRow.size() - 1)];
		const std::set<std::pair<int, int>> fall = FallSet(t, answer);
		std::vector<Pos> reach;
		// The set yields its slots in (r, c) order, so the shuffle starts from the same sequence
		// whenever the seed is the same.
		for (const auto& p : fall)
			reach.push_back({p.first, p.second});
		if ((int)reach.size() < targets)
			continue;
		std::shuffle(reach.begin(), reach.end(), rng);
		std::vector<Pos> chosen;
		if (layout == 2)
		{
			// The row of the first shuffled slot is used. If it holds too few slots, say two for
			// three targets, the attempt ends at the size check below.
			const int row = reach[0].r;
			for (const Pos& p : reach)
				if (p.r == row && (int)chosen.size() < targets)
					chosen.push_back(p);
		}
		else
			chosen.assign(reach.begin(), reach.begin() + targets);
		if ((int)chosen.size() != targets)
			continue;
		bool severalRows = false;
		for (const Pos& p : chosen)
			severalRows = severalRows || p.r != chosen[0].r;
		// A single target can't lie in several rows, so layout 1 with one target uses up all
		// attempts and returns false.
		if ((layout == 1 && !severalRows) || (layout == 2 && severalRows))
			continue;
		for (const Pos& p : chosen)
			t.SetTarget(p.r, p.c);
		if (t.GetRowNum() != rows)
			continue;
		// The fall set proves only that answer topples the targets; this proves that no other
		// first-row domino does.
		const std::vector<int> solutions = Solutions(t);
		if (solutions.size() != 1 || solutions[0] != answer)
			continue;
		// out is written only on success and keeps its old content when false is returned.
		out = t;
		return true;
	}
	return false;
}
