// BusJourney: a double-decker bus drives across the screen with passengers' faces in its
// windows; then three avatars come forward, two who rode the bus and one who did not,
// and the player touches the newcomer. Passengers are custom avatars built from the
// looks of "custom_avatars.xml"; their number and the bus's speed come from
// "bus_difficulty.xml".
#ifndef CORTEX_MINIGAME_MINIGAMETRAINJOURNEY_H
#define CORTEX_MINIGAME_MINIGAMETRAINJOURNEY_H

#include "MiniGame/AvatarBase.h"
#include "MiniGame/MiniGame.h"

#include "Common/AnimObject2D.h"

#include <vector>

class CFileStream;

//! The bus: eight windows (a passenger index, -1 empty), its speed in pixels a second
//! and where its sprite stands.
class DoubleDeckerBus
{
public:
	enum { WINDOWS = 8 };
	//! The bus sprite, shared and made by the first minigame that loads it.
	static AnimObject2D* mpAnim;

	void SetCarriage(int windowPos, int passenger);
	//! The bus, then each passenger's face in its window.
	void Draw();
	//! Where the face of window w is shown.
	irr::core::position2d<int> FacePoint(int w) const;

	int m_windows[WINDOWS] = {-1, -1, -1, -1, -1, -1, -1, -1};
	float m_speed = 0.0f;
	float m_x = 0.0f, m_y = 0.0f;
};

class MiniGameTrainJourney : public MiniGame
{
public:
	enum { LEVELS = 100, FILE_SIZE = 808, SOUND = 25, MIN_NUM = 2, MAX_NUM = 8 };
	static const char* const k_LevelFile;
	static const char* const k_AvatarFile;
	static const char* const k_DiffFile;
	//! Where the three candidates stand (left, middle, right) and what takes a touch.
	static const int k_CANDIDATE_POINT[3][2];
	static const int k_TOUCH_RECT[3][4];
	static const int k_TUTO_POINT[3][2];

	MiniGameTrainJourney();
	~MiniGameTrainJourney() override;

	bool Load() override;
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

	//! Reads "minigame_trainjourney.bin"; false (with a log line) for a short file.
	bool LoadLevelFile(CFileStream& file);
	//! The rows and looks must make a puzzle at every level 1..100; false (with a log
	//! line naming the fault) otherwise.
	bool CheckData();
	bool IsPlayable() const { return m_bDataOk; }
	//! Places the three candidates at depth z of the avatars' scene.
	void PlaceCandidates(float z);
	//! The candidates' fly-in; true once they stand in front.
	bool FlyIn();
	//! Which candidate place (0..2) holds avatar n.
	int NewcomerPlace() const;
	void Titles(int puzzleText, bool onNode);

	AvatarBase m_avatarBase;
	BusDiffLevels m_diffLevels;
	AnimObject2D m_sprite;
	DoubleDeckerBus m_bus;
	int m_num[LEVELS];
	int m_speed[LEVELS];
	float m_numFactor;
	float m_speedFactor;
	int m_n;                        //!< passengers; avatar n is not on the bus
	std::vector<int> m_candidates; //!< avatar numbers, left to right
	int m_phase;
	float m_timer;
	float m_titleScale;
	bool m_bDataOk;
};

#endif
