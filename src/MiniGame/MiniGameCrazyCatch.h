// CrazyCatch, a bonus game played with lives: insects fly left to right over a pond;
// a tap on one of three frogs makes it shoot its tongue up and eat the insect that will
// be above it when the tongue is out. Every insect eaten scores 10; the third insect that
// gets away ends the game.
#ifndef CORTEX_MINIGAME_MINIGAMECRAZYCATCH_H
#define CORTEX_MINIGAME_MINIGAMECRAZYCATCH_H

#include "Common/AnimObject2D.h"
#include "MiniGame/MiniGame.h"

#include <list>

class NMAspriteSceneNode;

class MiniGameCrazyCatch : public MiniGame
{
public:
	enum { INSECTS = 15, FROGS = 3 };
	static const char* const k_FrogScene;
	static const char* const k_BugSprite;
	static const char* const k_BugImage;

	class Insect
	{
	public:
		enum { none = 99 };
		void Load(MiniGameCrazyCatch& owner);
		//! Flies dt ms; past limitX it is no longer active.
		void update(MiniGameCrazyCatch& owner, float dt);

		float x = 0.0f, y = 0.0f;
		bool active = false;
		NMAspriteSceneNode* node = nullptr;
		float speedX = 0.0f, speedY = 0.0f;
		int limitX = 0;
		int type = none;
		int slot = 0;
	};

	class Frog
	{
	public:
		bool Load(MiniGameCrazyCatch& owner, int i);
		void Initialize();
		void StartEat(MiniGameCrazyCatch& owner, int index);
		void UpdateTongue(MiniGameCrazyCatch& owner);
		void Update(MiniGameCrazyCatch& owner);
		void SetRotation(const irr::core::quaternion& q);
		//! Plays the waiting (looped) or the snap (once) animation.
		void Play(bool snap);

		float screenX = 0.0f, screenY = 0.0f;
		bool hover = false;
		Insect* target = nullptr;
		irr::scene::IAnimatedMeshSceneNode* frogNode = nullptr;
		irr::scene::IAnimatedMeshSceneNode* tongueNode = nullptr;
		irr::core::vector3df catchStart;
		bool loaded = false;
		bool ready = true;
		irr::core::vector3df worldPos;
		irr::scene::IAnimatedMesh* waitingMesh = nullptr;
		irr::scene::IAnimatedMesh* upMesh = nullptr;
	};

	MiniGameCrazyCatch();
	~MiniGameCrazyCatch() override;

	bool Load() override;
	void Resize() override { CalculateCoordinate(); }
	void RenderOnCreatePuzzle() override { Draw(); }
	int UpdateOnCreatePuzzle() override;
	void RenderOnShowPuzzle() override { Draw(); }
	int UpdateOnShowPuzzle() override { return 1; }
	void RenderOnAnswer() override { Draw(); }
	int UpdateOnAnswer() override;
	void RenderOnTutoAnswer() override { Draw(); }
	int UpdateOnTutoAnswer() override;
	void RenderOnCheckAnswer() override { Draw(); }
	int UpdateOnCheckAnswer() override;
	void RenderOnPause() override {}
	int UpdateOnPause() override { return 1; }
	void RenderOnQuit() override {}
	int UpdateOnQuit() override { return 1; }
	void OnMessage() override {}
	void GeneratePuzzle() override;
	void SetMiniGameState(MiniGameState s) override;

	void CalculateCoordinate();
	void GenerateBug();
	void UpdateBugs(float dt);
	//! The first insect whose place at the tongue's top lies in frog f's region.
	Insect* FindInRegion(int f);
	//! A tap on frog f: it snaps at the insect it can reach, or at nothing.
	void FindCandidateBug(int f);
	Insect* FindTutoCandidateFrog();
	irr::core::vector3df World(int x, int y) const;

	int m_paintCenterX, m_paintCenterY, m_paintWidth, m_paintHeight;
	float m_paintScale;
	int m_tutoStep;
	Insect* m_insects[INSECTS];
	Frog m_frogs[FROGS];
	irr::scene::ISceneNode* m_lotus[FROGS];
	float m_elapsed;
	bool m_inputEnabled;
	float m_nextInsectDelay;
	int m_insectCount;
	int m_missCount;
	float m_lastInsectTime;
	std::list<Insect*> m_active;
	bool m_slotUsed[INSECTS];
	int m_freeSlots[INSECTS];
	int m_hurtTime;
	AnimObject2D m_commonSprite;
	int m_choosedFrogId;
	bool m_bSceneOk;
	//! ms from a snap to the tongue's top.
	static float s_tongueTopTick;
	static int s_3dObjectStartNodeId;

private:
	void UpdateFrogs();
	//! Advances the scene's animations to the engine time, as a draw would.
	void Animate();
	void Draw();
	float m_clickTick;
	int m_lastFrogId;
	float m_upY;
	bool m_upYKnown;
};

#endif
