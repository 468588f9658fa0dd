// SailorFrog: streams run down the screen, joined here and there by bridges. The player
// says in which stream a frog at the top of one comes out if it walks down and crosses
// every bridge it meets; then the frog walks the way and shows whether it was right.
#ifndef CORTEX_MINIGAME_MINIGAMESAILORFROG_H
#define CORTEX_MINIGAME_MINIGAMESAILORFROG_H

#include "Common/AnimObject2D.h"
#include "MiniGame/MiniGame.h"

class AnswerList;
class MiniGameSailorFrog;

//! The frog: walks the stream grid one pixel a step, leaves a trail of ripples, and
//! carries a skinned frog mesh that follows the trail a little behind.
class CSailorFrog
{
public:
	enum SailorFrogState
	{
		WALKING = 0,
		CROSSING_LEFT = 1,
		CROSSING_RIGHT = 2,
		FINISHED_RIGHT = 3,
		STOPPED = 4,
		WAITING = 5,
		FINISHED_WRONG = 6
	};
	enum { MAX_TRAIL = 1000 };
	static const char* const k_WaitMesh[2];
	static const char* const k_RightMesh;
	static const char* const k_WrongMesh;
	//! Which of the two frog meshes the next load takes; shared by all frogs, since
	//! a clip change reaches every node of a mesh.
	static bool s_bSecondMesh;

	explicit CSailorFrog(MiniGameSailorFrog* owner);

	void Load(AnimObject2D* trailSprite);
	void SetState(SailorFrogState s);
	int Update(int steps);
	void Render(int dx, int dy);

	bool right;
	MiniGameSailorFrog* owner;
	AnimObject2D* trailSprite;
	irr::scene::IAnimatedMesh* waitMesh;
	irr::scene::IAnimatedMesh* rightMesh;
	irr::scene::IAnimatedMesh* wrongMesh;
	irr::scene::IAnimatedMeshSceneNode* node;
	int x, y;
	int targetX, targetY;
	int velocityX, velocityY;
	int rung;
	int stream;
	int trail[MAX_TRAIL][2];
	int trailCount;
	SailorFrogState state;
	int rippleFrame;

private:
	void Step();
};

class MiniGameSailorFrog : public MiniGame
{
public:
	enum { MAX_STREAMS = 8, POSITIONS = 10, STREAM_WATER = 8, BRIDGE_WATER = 30 };
	enum { FREE = 0, PATH = 1, BRIDGE_RIGHT = 2, BRIDGE_LEFT = 3 };
	static const char* const m_sResource[5];
	static const char* const k_WaterMesh[4];
	static const int Streams[7][2];
	static const int Turns[17][2];
	static const int Noise[9][2];

	MiniGameSailorFrog();
	~MiniGameSailorFrog() override;

	void RenderOnCreatePuzzle() override;
	int UpdateOnCreatePuzzle() override;
	void RenderOnShowPuzzle() override { DrawAnswers(); }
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
	void OnMessage() override {}
	void GeneratePuzzle() override;
	void SetMiniGameState(MiniGameState s) override;
	bool Load() override;
	void Resize() override;

	//! Lays the frog's path from stream s, position p: d crossings so far, pd the
	//! previous direction, run the crossings the same way in a row.
	bool GoToNextNode(int s, int d, int p, int pd, int run);
	//! Where a frog starting at the top of stream s comes out, crossing every bridge.
	int Follow(int s) const;
	static int TableValue(const int (*table)[2], int rows, int lvl);
	void DrawAnswers();
	//! The answer buttons' touch rectangles.
	void UpdateAnswerRects();
	int StreamX(int i) const { return OriginX() + i * m_streamSpacing; }
	int OriginX() const { return m_viewportX + m_viewportW / 2 - (m_streams - 1) * m_streamSpacing / 2; }
	AnswerList* GetAnswerList() const { return m_pAnswerList; }

	int m_grid[MAX_STREAMS][POSITIONS];
	int m_streams, m_crossings, m_noise;
	int m_start, m_end;
	int m_lvl;
	float m_scaleX, m_scaleY;
	int m_streamSpacing, m_rungSpacing;
	int m_top;
	int m_h14, m_h24;
	CSailorFrog* m_pFrog;
	AnimObject2D m_waterSprite;
	AnimObject2D m_frogSprite;
	AnswerList* m_pAnswerList;
	int m_selected;
	irr::scene::ISceneNodeAnimator* m_uv[2 * (STREAM_WATER + BRIDGE_WATER)];
	int m_streamPairs, m_bridgePairs;

private:
	void SetFade(float a);
	void PlaceWater(int id, const irr::core::vector2df& speed, const irr::core::vector3df& scale, int x, int y,
			float z);
};

#endif
