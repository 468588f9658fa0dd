// The 3-D coach: four characters as animated-mesh nodes in a scene of their own (camera,
// light), idling with random standing animations, playing queued ones, gliding to new
// placements in real time, and the speech page through which the coach talks.
#ifndef CORTEX_3D_COACHMANAGER_H
#define CORTEX_3D_COACHMANAGER_H

#include "Common/Singleton.h"

#include "irrlicht.h"

#include <initializer_list>

enum CoachId
{
	COACH_TEACHER_FEMALE = 0,
	COACH_TEACHER_MALE = 1,
	COACH_JP_GIRL = 2,
	COACH_JP_OLDMAN = 3,
	COACH_ID_MAX = 4
};

enum CoachAnimId
{
	COACH_ANIM_STAND_01 = 0,
	COACH_ANIM_STAND_02 = 1,
	COACH_ANIM_STAND_03 = 2,
	COACH_ANIM_HELLO = 3,
	COACH_ANIM_DISAPPOINT = 4,
	COACH_ANIM_GLASSES = 5,
	COACH_ANIM_HAPPY = 6,
	COACH_ANIM_INDICATE = 7,
	COACH_ANIM_SURPRISE = 8,
	COACH_ANIM_WRITE = 9,
	COACH_ANIM_MAX = 10
};

class PageTips;

class CoachManager : public Singleton<CoachManager>
{
public:
	CoachManager();
	virtual ~CoachManager();

	//! The light, the current coach's node and animations, and the speech page.
	void Init();
	void ResetCoachCamera();
	//! Idles, plays queued animations and moves the coaches; once a frame.
	void Update();
	//! The coach scene, and the speech page while m_bShowTips is set.
	void Render();

	//! Coach ids: -1 the current coach, except in SetCoachEnable and GetCoachEnable.
	void SetCurrentAnim(int nCurrentAnimID, bool loop, bool now, bool clear, int nCoachID = -1);
	void ClearAnimStack(int nCoachID);
	void SetCoachEnable(bool enable, int nCoachID);
	bool GetCoachEnable(int nCoachID) const;
	void SetLockCoach(int nCoachID, bool locked);
	bool GetLockCoach(int nCoachID) const;
	void SetCoachPositon(const irr::core::vector3df& position, int nID = -1);
	//! Euler angles in radians.
	void SetCoachRotation(const irr::core::vector3df& rotation, int nID = -1);
	void SetCoachRotation(const irr::core::quaternion& rotation, int nID = -1);
	void SetCoachScale(const irr::core::vector3df& scale, int nID = -1);
	//! Moves the coach over durationMs of real time; null parts keep the placement.
	void SetCoachSmoothToTarget(int durationMs, int nCoachID, irr::core::vector3df* position,
			irr::core::vector3df* rotation, irr::core::vector3df* scale);
	void ResetDefaultPos();

	void ReleaseCurrentCoachRes();
	void ReloadCurrentCoachRes();
	void ReleaseNotCurrentCoachRes();
	//! Every coach gets a node with its stand and hello animations (the change-coach page).
	void ReloadAllCoachRes();
	void Release();

	static const char* const m_ppCoachMeshName[COACH_ID_MAX];
	static const char* const m_ppCoachAnimName[COACH_ID_MAX * COACH_ANIM_MAX];
	static const irr::core::vector3df k_DefaultPos;
	static const irr::core::vector3df k_DefaultRot;

	int m_nDefaultCoachID;
	irr::scene::IAnimatedMeshSceneNode* m_pCoachNode[COACH_ID_MAX];
	irr::core::vector3df m_vCoachPos[COACH_ID_MAX];
	bool m_bStandIdleOnly;
	bool m_bCoachEnable[COACH_ID_MAX];
	irr::scene::ISceneManager* m_pSceneManager;
	irr::scene::IAnimatedMesh* m_pppCoachAnim[COACH_ID_MAX][COACH_ANIM_MAX];
	irr::core::vector3df m_vCoachScale[COACH_ID_MAX];
	irr::core::vector3df m_vCoachRot[COACH_ID_MAX];
	int m_nCurrentAnim[COACH_ID_MAX];
	PageTips* m_pPageTips;
	bool m_bShowTips;
	//! Render draws the coach only while set (pages over which no coach stands clear it).
	bool m_bRender = true;
	irr::core::vector3df m_vStartPos[COACH_ID_MAX];
	irr::core::vector3df m_vStartScale[COACH_ID_MAX];
	irr::core::quaternion m_qStartRot[COACH_ID_MAX];
	irr::core::vector3df m_vTargetPos[COACH_ID_MAX];
	irr::core::vector3df m_vTargetScale[COACH_ID_MAX];
	irr::core::quaternion m_qTargetRot[COACH_ID_MAX];
	bool m_bMoving[COACH_ID_MAX];
	int m_nMoveStart[COACH_ID_MAX];
	int m_nMoveDuration[COACH_ID_MAX];
	irr::core::array<int> m_pendingAnims[COACH_ID_MAX];
	bool m_bLockCoach[COACH_ID_MAX];

	//! The idle animation for a draw d of 0..65.
	static int IdleAnim(int d, int nCoachID, bool standOnly);

private:
	int Id(int nID) const;
	void ApplyAnim(int nCoachID, int anim, bool loop);
	irr::scene::IAnimatedMesh* LoadAnim(int nCoachID, int anim);
	//! Loads the animations the coach cannot do without; when one cannot be loaded the
	//! coach's node is removed, so that the game plays on without that coach.
	bool RequireAnims(int nCoachID, std::initializer_list<int> anims);
	//! False, with the coach left out, when its mesh cannot be loaded.
	bool CreateNode(int nCoachID);
	//! Node, the animations and animation 0 started: false when the coach is left out.
	bool LoadCoach(int nCoachID, std::initializer_list<int> anims);
	void RemoveNode(int nCoachID);
	//! Lets the mesh cache drop what nothing holds and forgets the animations it dropped.
	void ClearUnusedMeshes();
	unsigned RealTime() const;
};

#endif
