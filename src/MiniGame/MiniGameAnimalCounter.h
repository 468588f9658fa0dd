// AnimalCounter: forest animals of up to six kinds stand in the scene while the player
// studies them; after the ready button the title asks how many of one kind there were
// (the asked kind may be one that was not shown) and the player types the count on the
// number pad.
#ifndef CORTEX_MINIGAME_MINIGAMEANIMALCOUNTER_H
#define CORTEX_MINIGAME_MINIGAMEANIMALCOUNTER_H

#include "Common/AnimObject2D.h"
#include "MiniGame/MiniGame.h"
#include "MiniGame/NumberPadTutor.h"

#include "irrlicht.h"

class AnswerList;
class Numberpad2D;

class MiniGameAnimalCounter : public MiniGame
{
public:
	enum
	{
		KINDS = 6,
		INSTANCES = 8,
		SLOTS = 10,
		PLACES = 12,
		TIERS = 16,
		QUESTION_NODE = 48
	};
	static const char* const k_MESH_NAME[KINDS];
	static const char* const k_BUTTON_MESH_NAME[KINDS];
	static const int k_LEVEL_CRITICAL[TIERS];
	//! Per tier: animals shown, fewest kinds, most kinds.
	static const float k_LEVEL_DATA[TIERS][3];
	//! Per kinds shown - 1: the percentage chance of asking for a kind not shown.
	static const int k_FRACTION_SHOW_NOEXIST_ANIMAL[KINDS];
	static const int k_SQARE_ARRAY[5];

	MiniGameAnimalCounter();
	~MiniGameAnimalCounter() override;

	bool Load() override;
	void Release() override { MiniGame::Release(); }

	void RenderOnCreatePuzzle() override;
	int UpdateOnCreatePuzzle() override;
	void RenderOnShowPuzzle() override;
	int UpdateOnShowPuzzle() override { return 1; }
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
	void OnMessage() override {}
	void GeneratePuzzle() override;
	void SetMiniGameState(MiniGameState s) override;

	//! Places the puzzle's animals in their slots.
	void ResetAnimal();
	//! The study: the ready press and the light circle; 1 once the study has ended.
	int UpdateShowPuzzle();
	void RenderShowPuzzle();
	void DrawReadyPrompt(int x, int y);
	//! The title nodes and the standing animals.
	void DrawPuzzle();
	AnswerList* GetAnswerList() const { return m_pAnswerList; }
	//! The node of an animal instance or of a kind's question model; null when missing.
	irr::scene::ISceneNode* AnimalNode(int kind, int instance) const { return m_animalNodes[kind * INSTANCES + instance]; }
	irr::scene::ISceneNode* QuestionNode(int kind) const { return m_questionNodes[kind]; }

	float m_flashX, m_flashY;
	int m_flashRadius;
	float m_flashLevel;
	AnimObject2D m_sprite;
	AnimObject2D m_readyButton;
	AnswerList* m_pAnswerList;
	bool m_bReady;
	int m_rightCount;
	Numberpad2D* m_pPad;
	float m_animals, m_fewestKinds, m_mostKinds;
	int m_kinds;
	int m_slotKinds[SLOTS];
	int m_slotOrder[SLOTS];
	int m_shownKinds[KINDS];
	int m_kindPool[KINDS];
	irr::scene::ISceneNode* m_animalNodes[KINDS * INSTANCES];
	irr::scene::ISceneNode* m_questionNodes[KINDS];
	irr::scene::ISceneNode* m_slotNodes[SLOTS];
	int m_placePool[PLACES];
	int m_chosenPlaces[SLOTS];
	int m_tutoStep;
	int m_timer;
	bool m_bStudyFinished;
	float m_sceneDepth;
	//! The places of the animals on the screen, made from the viewport at the first puzzle.
	bool m_bPlacesMade;
	int m_places[PLACES][2];
	//! When the ready press came and when the answer began, on the phase timer.
	int m_readyTick;
	int m_startTick;
	//! Where the question model stands in the title's gap (screen x).
	int k_PROMPT_NODE_OFFSET_X;
	NumberPadTutor m_tutor;

private:
	int CentreX() const { return m_viewportX + m_viewportW / 2; }
	//! The title bar, the minigame's name and the puzzle title textId (the question is
	//! shown with a gap where its animal stands).
	void SetTitles(int textId);
	//! The pad opens over 500 ms of the answer and the question model pops.
	void AnswerStep();
	void DrawFlash();
	void DrawAnswerPicture(bool check);
};

#endif
