// BugCounter: bugs of five kinds crawl over the upper screen; the title asks for one kind.
// Three buttons below each show a triangle figure; the right one has as many triangles
// as there are bugs of the asked kind.
#ifndef CORTEX_MINIGAME_MINIGAMEBUGCOUNTER_H
#define CORTEX_MINIGAME_MINIGAMEBUGCOUNTER_H

#include "Common/AnimObject2D.h"
#include "MiniGame/MiniGame.h"
#include "MiniGame/TriangleAnswerFigures.h"

#include <string>

class AnswerList;
class NMAspriteSceneNode;

class MiniGameBugCounter : public MiniGame
{
public:
	enum { KINDS = 5, CLONES = 6, INSECTS = KINDS * CLONES, MAX_BUGS = 10 };
	static const char* const k_BugSprite;
	static const char* const k_BugImage;
	static const char* const k_ButtonSprite;
	static const char* const k_ButtonImage;
	static const char* const k_FigureFile;
	//! Per level row: first level number, bugs, fewest and most of the asked kind.
	static const int k_LEVEL_ANIMAL[8][4];

	//! One crawling bug.
	class Insect
	{
	public:
		enum { none = 99 };
		void Load();
		//! A new target in the box; the velocity takes it there in whole steps.
		void ChangeTarget();
		void update(float dt);

		MiniGameBugCounter* owner = nullptr;
		float x = 0.0f, y = 0.0f;
		NMAspriteSceneNode* node = nullptr;
		bool active = false;
		int mType = none;
		float targetX = 0.0f, targetY = 0.0f;
		int minX = 0, maxX = 0, minY = 0, maxY = 0;
		float velocityX = 0.0f, velocityY = 0.0f;
		int rightAnimation = 0, leftAnimation = 0, currentAnimation = 0;
		float speed = 0.0f;
	};

	MiniGameBugCounter();
	~MiniGameBugCounter() override;

	bool Initialize() override;
	bool Load() override;
	void RenderOnCreatePuzzle() override;
	int UpdateOnCreatePuzzle() override;
	void RenderOnShowPuzzle() override;
	int UpdateOnShowPuzzle() override;
	void RenderOnAnswer() override;
	int UpdateOnAnswer() override;
	void RenderOnTutoAnswer() override { RenderOnAnswer(); }
	int UpdateOnTutoAnswer() override;
	void RenderOnCheckAnswer() override;
	int UpdateOnCheckAnswer() override;
	void RenderOnPause() override {}
	int UpdateOnPause() override { return 1; }
	void RenderOnQuit() override {}
	int UpdateOnQuit() override { return 1; }
	//! False when its level data was refused: the play then ends before the first puzzle.
	bool CanBePlayed() const override { return m_bFiguresOk; }
	void OnMessage() override {}
	void GeneratePuzzle() override;
	void SetMiniGameState(MiniGameState s) override;

	//! The level row of level number L (1..100).
	static const int* LevelRow(int L);
	void SetTriangles();
	AnswerList* GetAnswerList() { return m_answerList; }
	const irr::core::rect<int>& ButtonRect(int i) const;

	int m_bugCount;
	int m_answer;
	float m_speedFactor;
	int* m_kinds;
	int m_bugKind[15];
	Insect m_insects[INSECTS];
	Insect* m_bugs[INSECTS];
	NMAspriteSceneNode* m_promptNodes[KINDS];
	int m_askedKind;
	int m_rightButton;
	TriangleLevels m_figures;
	bool m_bFiguresOk = false;
	BugTriangleCollection* m_buttonFigures[3];
	int m_tutoStep;
	AnswerList* m_answerList;
	AnimObject2D m_buttonSprite;
	int m_buttonPos[3][2];
	//! The x of the bug icon in the title line.
	int m_promptX;
	std::wstring m_msg;

	static int s_3dObjectStartNodeId;

private:
	void BuildTitleLine();
	void MoveBugs();
	void RenderBugs();
	void RenderIcon();
	void DrawButtons(bool pulseSelected);
	void PaintFigures(irr::video::SColor colour);
	irr::core::vector3df IconPos() const;
};

#endif
