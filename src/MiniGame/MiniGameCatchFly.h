// CatchFly: three frogs sit on lotus leaves at the bottom of the screen while insects
// fly above them; one frog after another shoots its tongue at an insect and swallows it
// or misses. Then the title shows one insect and the player touches the frog that ate
// it. Tuning comes from the script "data/minigames/catchfly/catchfly_config.lua", the
// frogs from the scenes "data/3d/scene_bamboo/testfrog.irr" and "testfrog2.irr".
#ifndef CORTEX_MINIGAME_MINIGAMECATCHFLY_H
#define CORTEX_MINIGAME_MINIGAMECATCHFLY_H

#include "MiniGame/CatchFlyLevels.h"
#include "MiniGame/MiniGame.h"

class NMAspriteSceneNode;

class MiniGameCatchFly : public MiniGame
{
public:
	enum { FROGS = 3, INSECTS = 5, SHOTS = CatchFlyLevels::MAX_SHOTS, CLIPS = 9 };
	//! Show steps of the shot sequence.
	enum { STEP_START = 0, STEP_SHOOT = 1, STEP_WAIT = 2, STEP_DONE = 3 };

	static const char* const k_Config;
	//! The two frog scenes, used by turns.
	static const char* const k_FrogScenes[2];
	//! The clips: waiting, up, turn left 30 and 60, turn right 30 and 60, correct, wrong, open.
	static const char* const k_ClipFiles[CLIPS];
	static const char* const k_LotusMesh;
	static const char* const k_BugSprite;
	static const char* const k_BugImage;
	//! The joint the tongue grows from.
	static const char* const k_TongueJoint;

	//! Which frog scene the next load takes; flips at each load.
	static bool b_sceneChange;
	//! Ids of the nodes the minigame creates: each takes the value, then it goes up.
	static int s_3dObjectStartNodeId;

	//! An insect: a sprite node flying on a random path in screen coordinates.
	class Insect
	{
	public:
		enum { none = 99 };

		void Load();
		//! A new random target point and speed.
		void ChangeTarget();
		//! One flight step of step seconds; nothing when not active.
		void update(float step);
		void Play(int anim);

		MiniGameCatchFly* owner = nullptr;
		bool caught = false;
		float x = 0.0f, y = 0.0f;
		NMAspriteSceneNode* node = nullptr;
		bool active = false;
		int mType = none;
		float speedFactor = 1.0f;
		float targetX = 0.0f, targetY = 0.0f;
		int xMin = 0, xMax = 0, yMin = 0, yMax = 0;
		float velocityX = 0.0f, velocityY = 0.0f;
		int rightAnimation = 0, leftAnimation = 0, currentAnimation = 0;
	};

	//! A frog: a skinned mesh of the frog scene with its tongue, its turn, eat and
	//! result clips and the insects it has eaten.
	class Frog
	{
	public:
		enum frogResultType { OPEN = 0, WRONG = 1, CORRECT = 2 };
		enum { WAITING = 0, UP, TURN_LEFT_30, TURN_LEFT_60, TURN_RIGHT_30, TURN_RIGHT_60, CLIP_CORRECT, CLIP_WRONG,
			CLIP_OPEN };

		//! Fetches frog index's nodes and the clips; false when the scene lacks them.
		bool Load(int index);
		void Initialize();
		void Update();
		void StartEat();
		void SetAction();
		void UpdateTongue();
		//! Turns the frog node by Euler angles in radians.
		void SetRotation(const irr::core::vector3df& euler);
		void SetCheckAnswerAction(frogResultType t);
		void PlayClip(int clip, bool loop);
		bool HasEaten(int kind) const;

		MiniGameCatchFly* owner = nullptr;
		float screenX = 0.0f, screenY = 0.0f;
		bool touched = false;
		int eatenCount = 0;
		Insect* eaten[INSECTS] = {};
		Insect* mTargetInsect = nullptr;
		irr::scene::IAnimatedMeshSceneNode* node = nullptr;
		irr::scene::IAnimatedMeshSceneNode* mTongue = nullptr;
		irr::core::vector3df catchStart;
		bool idle = true;
		bool tongueOut = false;
		//! The current shot swallows its target.
		bool swallow = false;
		irr::core::vector3df position;
		irr::scene::IAnimatedMesh* clips[CLIPS] = {};
	};

	MiniGameCatchFly();
	~MiniGameCatchFly() override;

	bool Load() override;
	void Resize() override { CalculateCoordinate(); }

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
	//! False when its tuning script was refused: the play then ends before the first puzzle.
	bool CanBePlayed() const override { return m_bConfigOk; }
	void OnMessage() override {}
	void GeneratePuzzle() override;
	void SetMiniGameState(MiniGameState s) override;
	virtual void DrawPuzzle() {}
	virtual void DrawAnswers() {}

	//! Runs the tuning script; false when it cannot be used (every state then ends at once).
	bool LoadConfig();
	int SetLevelData(int level) { return m_levels.SetLevelData(level); }
	void CalculateCoordinate();
	//! Which shots hit, from the puzzle's shot count.
	void GenerateDiffArray();
	//! Chooses the catcher of shot and its target.
	void InitCatchOneInsect(int shot);
	//! The frogs' step of every frame: their nodes, shots and turns.
	void UpdateFrogs();
	//! Whether the minigame can be played: script, frog scene and insect sprite usable.
	bool IsPlayable() const { return m_bConfigOk && m_bSceneOk && m_bSpriteOk; }
	//! The frog that ate the insect of the asked kind; -1 none.
	int RightFrog() const;
	irr::core::vector3df ScreenToWorld(int x, int y, float depth) const;

	int m_centreX, m_centreY;
	int m_width, m_height;
	float m_layoutScale;
	CatchFlyLevels m_levels;
	int m_tutoStep;
	int m_order[INSECTS];
	Frog* m_catcher;
	int m_selectedFrog;
	Insect m_insects[INSECTS];
	Frog m_frogs[FROGS];
	irr::scene::ISceneNode* m_lotus[FROGS];
	NMAspriteSceneNode* m_icons[INSECTS];
	float m_showTimer;
	int m_shotIndex;
	float m_wait;
	int m_showStep;
	int m_askedKind;
	bool m_started;
	//! The tutorial hand's frog.
	Frog* chooseFrog;
	//! The title icon's x before the per-puzzle shift.
	int m_iconX;
	bool m_bConfigOk;
	bool m_bSceneOk;
	bool m_bSpriteOk;

private:
	void PlaceIcons(int x);
	void RenderLeavesAndFrogs();
	void RenderInsects();
	void RenderAskedIcon();
	void SetTitle(const wchar_t* text);
	//! The icon of the asked kind pulses; its scale.
	void PulseIcon();
};

#endif
