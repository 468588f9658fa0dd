// PushOver: coloured dominoes stand in rows above a plate, some carry a bouncing arrow
// (the targets). The player touches one white domino of the bottom row; it falls onto
// the row above, toppling what it touches there, row after row. Right when every target
// falls. Also the designed boards of the level file and the board's 3-D picture, which
// the stress variant of the minigame uses too.
#ifndef CORTEX_MINIGAME_MINIGAMEPUSHOVER_H
#define CORTEX_MINIGAME_MINIGAMEPUSHOVER_H

#include "Common/AnimObject2D.h"
#include "MiniGame/DominoTable.h"
#include "MiniGame/MiniGame.h"

#include <vector>

//! The designed boards of "pushoverlevels.xml", in file order.
class PushOverLevels
{
public:
	PushOverLevels() {}
	~PushOverLevels() {}

	//! Appends the boards of the file. False, with a log line and nothing added, when
	//! the file cannot be read.
	bool Load(const char* path);
	//! Takes out (with a log line each) the boards without a target and those no
	//! first-row domino solves; the number taken out.
	int DropUnusableTables();
	//! Whether pushing one first-row domino topples every target (and there is one).
	static bool IsSolvable(const DominoSlotTable& table);

	std::vector<DominoSlotTable> m_tables;
};

//! A board as the player sees it: a 3-D copy of its colour's template per domino, a glow
//! on the first row and up to four arrows over the targets.
class DominoSlotTableView
{
public:
	DominoSlotTableView();
	~DominoSlotTableView();

	//! Replaces the shown board by table (posY set first).
	void Setup(DominoSlotTable& table);
	//! Renders every domino node, inside the caller's 3-D pass.
	void Render();
	//! Advances the four arrows by the last frame's real time.
	void UpdateDominoTableArrow();
	//! Draws the visible arrows in a 2-D pass of its own.
	void PaintDominoTableArrow();

	std::vector<irr::scene::ISceneNode*> m_nodes;
	std::vector<DominoSlot> m_slots;
	std::vector<int> m_arrowIdx;
	AnimObject2D m_arrows[4];
	int posY;
};

class MiniGamePushOver : public MiniGame
{
public:
	enum { PLATE_ID = 6 };
	static const char* const DOMINO_MESH_NAME[6];

	MiniGamePushOver();
	//! The same board under another registry name (the stress variant).
	explicit MiniGamePushOver(const char* name);
	~MiniGamePushOver() override;

	void Release() override;
	void RenderOnCreatePuzzle() override;
	int UpdateOnCreatePuzzle() override;
	void RenderOnShowPuzzle() override;
	int UpdateOnShowPuzzle() override;
	void RenderOnAnswer() override;
	int UpdateOnAnswer() override;
	void RenderOnTutoAnswer() override { RenderOnAnswer(); }
	int UpdateOnTutoAnswer() override;
	void RenderOnCheckAnswer() override { RenderOnAnswer(); }
	int UpdateOnCheckAnswer() override;
	void RenderOnPause() override {}
	int UpdateOnPause() override { return 1; }
	void RenderOnQuit() override {}
	int UpdateOnQuit() override { return 1; }
	//! False when its level data was refused: the play then ends before the first puzzle.
	bool CanBePlayed() const override { return IsPlayable(); }
	void OnMessage() override {}
	void GeneratePuzzle() override;
	void SetMiniGameState(MiniGameState s) override;
	bool Load() override;

	void DrawDominoTableBG();

	//! The touch rectangle of the first-row domino whose left half is at column col.
	irr::core::rect<int> TouchRect(int col) const;
	//! The level (0..99) whose boards the generator uses for level: the level itself,
	//! or the nearest one the level file has boards for; -1 when it has none at all.
	int BoardLevel(int level) const;
	//! What the generator asks of a board at L = level + 1 (1..100): its height, target
	//! count, domino count and target layout (0 any, 1 several rows, 2 one row).
	static void GetBoardNeeds(int L, int& rows, int& targets, int& dominoes, int& occupy);
	//! The colour percentages at L (1..100); the number of colours.
	static int GetColourQuotas(int L, int quotas[5]);
	//! False when the level file is missing or holds no usable board.
	bool IsPlayable() const { return m_bPlayable; }

	PushOverLevels m_levels;
	DominoSlotTable m_table;
	DominoSlotTableView m_tableView;
	int m_correctIdx;
	int m_answerPhase;
	std::vector<DominoSlotTable> m_recentTables;
	//! The row whose dominoes fall now, in the answer and in the tutorial.
	int m_answerFellRow;
	int m_tutoFellRow;
	//! Game texts of the puzzle title and the minigame name.
	int m_titleTextId;
	int m_nameTextId;

protected:
	void Draw3D();
	//! Step 1 of the fall, shared by the answer and the tutorial: true once a row
	//! without fallen dominoes is reached.
	bool UpdateFall(int& fellRow);
	//! The targets' arrows after the fall; true when they are done.
	bool UpdateFallenTargets();
	//! Whether a level file board has candidates at level L (1..100).
	bool HasCandidates(int L) const;
	//! The candidate boards of level L, in file order.
	std::vector<int> Candidates(int L) const;

	bool m_bPlayable;
	bool m_bLoaded;
};

#endif
