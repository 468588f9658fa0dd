// CrazyShapes: two boards at once, a triangle figure (how many triangles?) and a cube
// block with gaps (how many cubes are missing?), each with three number buttons and a
// running time bar. A press answers one board, which gets a new puzzle; a right answer
// adds time to the other board. A board whose time runs out is answered wrongly.
#ifndef CORTEX_MINIGAME_MINIGAMECRAZYSHAPES_H
#define CORTEX_MINIGAME_MINIGAMECRAZYSHAPES_H

#include "Common/AnimObject2D.h"
#include "MiniGame/MiniGame.h"
#include "MiniGame/MiniGameCube.h"
#include "MiniGame/TriangleAnswerFigures.h"

class AnswerList;

//! The cube board's view, placed to the right of the screen's middle.
class CrazyCubeDataView : public CubeDataView
{
public:
	//! Per size 3..5: size, position x, y, z, scale.
	static const float CUBE_VIEW_LAYOUT_DATA[3][5];
	void Setup(CubeData& data) override;
};

class MiniGameCrazyShapes : public MiniGame
{
public:
	enum { BUTTONS = 6 };
	static const char* const k_NumberSprite;
	static const char* const k_NumberImage;
	static const char* const k_BlueCube;
	static const char* const k_YellowCube;

	MiniGameCrazyShapes();
	~MiniGameCrazyShapes() override;

	bool Initialize() override;
	bool Load() override { return true; }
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

	void GeneratePuzzleCube();
	void GeneratePuzzleTriangle();
	void MixUpAnswerCube();
	void UpdateCubeOringin(int dt);
	void UpdateTriangleOringin(int dt);
	//! A press on button m_pressed after the time-out rule; right when it is a board's
	//! right button, with the other board's time bonus.
	bool TakeAnswer();
	//! The time-out rule: a board whose bar is empty is answered with a wrong button.
	void ApplyTimeOut();
	AnswerList* GetAnswerList() { return m_answerList; }
	bool IsPlayable() const { return m_bDataOk; }

	CubeData m_cubeData;
	CrazyCubeDataView* m_cubeView;
	CubeLevelDataSet m_cubeLevels;
	int m_cubeAnswer;
	int m_cubeShown;
	int m_step;
	AnimObject2D m_cubeTitle;
	TriangleLevels m_figures;
	CrazyTriangleCollection* m_figure;
	int m_triAnswer;
	AnimObject2D m_triTitle;
	int m_triShown;
	AnimObject2D m_numbers;
	int m_buttonPos[BUTTONS][2];
	int m_buttonValue[BUTTONS];
	int m_cubeRight;
	int m_triRight;
	AnswerList* m_answerList;
	int m_pressed;
	int m_cubeTime, m_triTime;
	int m_timeMax;
	bool m_tutoCube;
	bool m_bDataOk;

private:
	void Ticks();
	void DrawAnswerBoardTriangle();
	void DrawAnswerBoardCube();
	void DrawBoardText(int shown, bool right, bool& blink, int x, int y);
	void DrawBar(int x0, int time);
	void DrawButton();
	void DrawButtonNumber(int value, int x, int y);
	void Draw(bool cubeView, bool cubeFade, bool buttons, bool figure, bool figureFade);
	float m_rotY;
	bool m_clockWise;
	bool m_triBlink, m_cubeBlink;
};

#endif
