// Snowflake: flakes of eight shapes fall in two to five swaying columns. The title names
// one shape, with a 3-D copy of it standing in the title; the player touches every
// falling flake of that shape before it leaves the bottom and no flake of another shape.
#ifndef CORTEX_MINIGAME_MINIGAMESNOWFLAKE_H
#define CORTEX_MINIGAME_MINIGAMESNOWFLAKE_H

#include "MiniGame/MiniGame.h"

#include "Common/AnimObject2D.h"

#include <list>
#include <string>

class ParticleFXManager;

//! One falling snowflake: its pool node, when it spawned, its sway phase, where it
//! started and where it is (centred units: x right, y up).
struct FallingFlake
{
	int nodeId;
	int spawnTime;
	int phase;
	float startX, startY, z;
	float x, y, curZ;
};

class MiniGameSnowflake : public MiniGame
{
public:
	enum
	{
		KINDS = 8,
		POOL = 64,
		EFFECT_FIRST = 64,
		PROMPT_FIRST = 72,
		NODES = 80,
		MAX_COLUMNS = 5,
		MAX_ROWS = 4,
		MAX_FLAKES = 20,
		SOUND = 52
	};
	static const int k_CLIP_LEFT = -854 / 2;
	static const int k_CLIP_RIGHT = 854 / 2;
	static const int k_CLIP_UP = -480 / 2 + 50;
	static const int k_CLIP_DOWN = 480 / 2;
	static const float k_Depth;
	static const char* const k_MESH_NAME[KINDS];
	static const char* const k_SIGN_TEXTURE_NAME[KINDS];
	//! Level tables: rows of {first level, values...}; the last row at or below the level.
	static const int k_CATCH_NUMBER[7][2];
	static const int k_COLUMNS[4][2];
	static const int k_COLUMNS_ARRAY[15][6];
	static const float k_NODE_SCALE[4];

	MiniGameSnowflake();
	~MiniGameSnowflake() override;

	bool Load() override;
	void RenderOnCreatePuzzle() override;
	int UpdateOnCreatePuzzle() override;
	void RenderOnShowPuzzle() override;
	int UpdateOnShowPuzzle() override;
	void RenderOnAnswer() override;
	int UpdateOnAnswer() override;
	void RenderOnTutoAnswer() override { RenderOnAnswer(); }
	int UpdateOnTutoAnswer() override { return UpdateOnAnswer(); }
	void RenderOnCheckAnswer() override;
	int UpdateOnCheckAnswer() override;
	void RenderOnPause() override {}
	int UpdateOnPause() override { return 1; }
	void RenderOnQuit() override {}
	int UpdateOnQuit() override { return 1; }
	void OnMessage() override {}
	void GeneratePuzzle() override;
	void SetMiniGameState(MiniGameState s) override;
	int GetAnswerNum() override { return 10; }

	void GeneratePartical(const irr::core::vector3df& pos);
	void UpdateCorrectEffect();
	void CheckCollideFlake();
	void CheckCollideFlakeOnTuto();
	void UpadeSnowflake();
	void SetNodePostion();
	void ClearList();
	void DrawPuzzle(bool particles);

	//! Value of a level table for the current level.
	template <size_t N, size_t M>
	static const int* LevelRow(const int (&table)[N][M], int level);
	//! The screen point of a flake.
	static int ScreenX(const FallingFlake& f) { return 854 / 2 + (int)f.x; }
	static int ScreenY(const FallingFlake& f) { return 480 / 2 - (int)f.y; }
	//! The scene point at the flakes' depth shown at the centred point (x, y).
	irr::core::vector3df ScenePoint(float x, float y) const;
	//! Records the puzzle's result once; a later one in the same frame is dropped.
	void Judge(bool right);
	//! Catches the flake: effect node, pool node freed, the wave at its screen point.
	void Catch(std::list<FallingFlake>::iterator it);
	void PlaceNode(irr::scene::ISceneNode* node, const FallingFlake& f);
	void ComputePromptOffset();
	std::wstring Title() const;
	const std::wstring& Pad() const;

	int m_catchNumber;
	int m_columns;
	int m_counts[MAX_COLUMNS];
	int m_total;
	int m_rowsCount;
	int m_kinds[MAX_FLAKES];
	int m_grid[MAX_COLUMNS][MAX_ROWS];
	float m_fallSpeed;
	int m_spawnInterval;
	int m_catchRadius2;
	int m_wrongRadius2;
	int m_caught;
	int m_nextRow;
	int m_lastSpawn;
	bool m_spawnNow;
	bool m_drawFlakes;
	int m_effectNode;
	int m_effectStep;
	int m_touchX, m_touchY;
	int m_tutoPhase;
	//! The pool node of the flake the tutorial's hand goes for; -1 none.
	int m_tutoNode;
	signed char m_meshPoolCount[POOL];
	std::list<FallingFlake> m_flakes;
	irr::scene::ISceneNode* m_nodes[NODES];
	AnimObject2D m_wave;
	ParticleFXManager* m_pParticles;
	irr::core::rect<int> m_clip;
	irr::core::rect<int> m_scissor;
	irr::core::rect<int> m_touchRect;
	float m_titleScale;
	int m_promptOffsetX;
	//! The screen row the flakes start from, from this game's own viewport.
	int m_startScreenY;
	//! The flakes' plane: the scene point of the screen centre and of one pixel right and down.
	irr::core::vector3df m_planeOrigin, m_planeX, m_planeY;
	bool m_bPlaneOk;
	bool m_bMeshesOk;
};

#endif
