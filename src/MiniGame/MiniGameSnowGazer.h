// SnowGazer: two framed areas side by side each hold the same number of snowflakes that
// drift and bounce off the frames and off each other. The player says whether both areas
// hold the same snowflakes ("same" on the left button, "different" on the right). What
// tells two flakes apart is their texture; the meshes come from the Snowflake folder.
#ifndef CORTEX_MINIGAME_MINIGAMESNOWGAZER_H
#define CORTEX_MINIGAME_MINIGAMESNOWGAZER_H

#include "Common/AnimObject2D.h"
#include "MiniGame/MiniGame.h"

#include "irrlicht.h"

#include <vector>

class CFileStream;

//! One drifting flake: x and y in pixels from the screen centre (y up), z the depth at
//! which a unit is a pixel; velocity in pixels per millisecond.
class Snowflake
{
public:
	//! Moves by dt ms, bounces off rect (screen pixels) and places its node.
	void Update(int dt, irr::core::rect<float>& rect);

	int kind = 0;
	int nodeId = 0;
	irr::scene::ISceneNode* node = nullptr;
	irr::core::vector3df position;
	irr::core::vector3df velocity;
	irr::core::vector3df scale{1, 1, 1};
	float fade = 1.0f;
	int radius = 0;
};

class SnowflakeSet
{
public:
	enum { MAX = 5 };
	//! Speed from factor (level + 1), sizes from the count; places the flakes apart at
	//! random points of rect, at depth z.
	void Initialize(irr::core::rect<float>& rect, float factor, float z);
	//! Moves every flake by dt ms; flakes that meet swap their velocities.
	void Update(int dt, irr::core::rect<float>& rect);

	int count = 0;
	Snowflake flakes[MAX];
};

class MiniGameSnowGazer : public MiniGame
{
public:
	enum { LEVELS = 100, RECORD = 4, NODES = 10 };
	static const char* const k_LevelFile;
	static const char* const k_ButtonSprite;
	static const char* const k_ButtonImage;
	static const char* const SNOWFLAKE_MESH_NAME[8];
	static const char* const SNOWFLAKE_TEXTURE_NAME[8];
	static const float SNOWFLAKE_SCALE[8];

	MiniGameSnowGazer();
	~MiniGameSnowGazer() override;

	bool Load() override;
	void Release() override { MiniGame::Release(); }
	void RenderOnCreatePuzzle() override { DrawPuzzle(); }
	int UpdateOnCreatePuzzle() override;
	void RenderOnShowPuzzle() override { DrawPuzzle(); }
	int UpdateOnShowPuzzle() override;
	void RenderOnAnswer() override { DrawPuzzle(); }
	int UpdateOnAnswer() override;
	void RenderOnTutoAnswer() override { RenderOnAnswer(); }
	int UpdateOnTutoAnswer() override;
	void RenderOnCheckAnswer() override { DrawPuzzle(); }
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

	//! Reads the 100 records, bringing each value into what the areas can hold (with a
	//! log line); false for a short file.
	bool LoadFile(const std::vector<unsigned char>& bytes);
	void DrawPuzzle();
	bool IsPlayable() const { return m_bDataOk; }

	SnowflakeSet m_leftSet, m_rightSet;
	irr::core::rect<float> m_leftRect, m_rightRect;
	AnimObject2D m_buttons;
	int m_levels[LEVELS][RECORD];
	int m_same;
	int m_choice;
	irr::core::rect<int> m_sameRect, m_diffRect;
	float m_buttonW, m_buttonH;
	int m_buttonX, m_buttonY;
	float m_buttonScale;
	bool m_bDataOk;

private:
	void UpdateSets();
};

#endif
