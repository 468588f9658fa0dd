// OpenSeason: animals jump from bush to bush ("bosks") on a grass field; then the title
// asks where one animal is and the player touches a bosk, which opens to show the
// animals hidden in it. Levels and layouts come from
// "data/minigames/openseason/openseason.bin".
#ifndef CORTEX_MINIGAME_MINIGAMEOPENSEASON_H
#define CORTEX_MINIGAME_MINIGAMEOPENSEASON_H

#include "Common/AnimObject2D.h"
#include "MiniGame/MiniGame.h"

#include <string>

class CFileStream;
class NMAspriteSceneNode;

class MiniGameOpenseason : public MiniGame
{
public:
	enum { MAX_BOSKS = 4, MAX_ANIMALS = 6, PATH = 20, KINDS = 6 };

	struct Animal
	{
		float speed;
		float x, y;
		int kind;
		int startBosk;
		int endBosk;
		int jumps;
		bool arrived;
		bool finished;
		int path[PATH];
		int step;
		bool inBosk;
	};

	MiniGameOpenseason();
	~MiniGameOpenseason() override;

	bool Initialize() override;
	bool Load() override;
	void Release() override;

	void RenderOnCreatePuzzle() override { DrawAnswers(); }
	int UpdateOnCreatePuzzle() override;
	void RenderOnShowPuzzle() override;
	int UpdateOnShowPuzzle() override;
	void RenderOnAnswer() override { DrawAnswers(); }
	int UpdateOnAnswer() override;
	void RenderOnTutoAnswer() override { RenderOnAnswer(); }
	int UpdateOnTutoAnswer() override;
	void RenderOnCheckAnswer() override { DrawAnswers(); }
	int UpdateOnCheckAnswer() override;
	void RenderOnPause() override {}
	int UpdateOnPause() override { return 1; }
	void RenderOnQuit() override {}
	int UpdateOnQuit() override { return 1; }
	//! False when its level data was refused: the play then ends before the first puzzle.
	bool CanBePlayed() const override { return m_bDataOk; }
	void OnMessage() override {}
	void GeneratePuzzle() override;
	void SetMiniGameState(MiniGameState s) override;

	//! Reads the level file; false (with a log line) when it is unusable. Records are
	//! clamped: jump time above 0, 2..4 bosks, 1..bosk-count animals, 1..19 jumps.
	bool LoadFile(void*, CFileStream* file);
	void UpdateAnimals(float seconds);
	void UpdateBosk();
	void UpdateMouse();
	void UpdateTutoCursor();
	void DrawAnswers();
	//! The layout of n bosks at level L: neighbours, degree, positions.
	void SetLayout(int n, int level);
	//! One try at the paths; false when a draw found no way (the puzzle is drawn again).
	bool MakePaths(int level);
	void OpenBosk(int b, bool tutorial);
	//! The reveal's step; true once every revealed animal stands at its place.
	bool RevealStep();
	void BoskRects();
	void PlaceTitleIcon();
	irr::core::vector3df ScenePoint(float x, float y) const;

	int m_boskCount, m_animalCount;
	AnimObject2D m_sprite;
	bool m_bSpriteOk;
	bool m_bDataOk;
	int m_boskX[MAX_BOSKS], m_boskY[MAX_BOSKS];
	bool m_touched[MAX_BOSKS];
	Animal m_animals[MAX_ANIMALS];
	int m_kindPool[KINDS];
	int m_commonStep;
	bool m_allFinished;
	int m_levels[100][4];
	float m_boskScalePos[9][2];
	NMAspriteSceneNode* m_boskNodes[MAX_BOSKS];
	irr::scene::ISceneNode* m_animalNodes[KINDS];
	irr::scene::ISceneNode* m_grass;
	float m_sx, m_sy;
	float m_boskAlpha;
	bool m_fading;
	bool m_right;
	bool m_revealing;
	int m_revealDir;
	int m_revealAnimals[MAX_ANIMALS];
	int m_revealX[MAX_ANIMALS], m_revealY[MAX_ANIMALS];
	int m_revealTarget[MAX_ANIMALS];
	int m_tutoStep;
	int m_neighbours[MAX_BOSKS][4];
	int m_degree;
	const int* m_direction;
	//! Per minigame: the question and its timing.
	float questionTimeSlice;
	float globalScaleForQuestion;
	int k_PROMPT_NODE_OFFSET_X;
	std::wstring msg;
};

#endif
