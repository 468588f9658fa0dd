// The 3-D stage behind every minigame: a decorative scene chosen by stage id with a flat
// background picture behind it (and for the forest a foreground scene and picture in
// front), its small animations, the animated menu background, and the helpers through
// which minigames place mesh and mirror nodes in the stage's scene managers.
#ifndef CORTEX_3D_NMSTAGEMANAGER_H
#define CORTEX_3D_NMSTAGEMANAGER_H

#include "Common/Singleton.h"

#include "irrlicht.h"

class AnimObject2D;
class MirrorNode;

enum NM_STAGE_ID
{
	STAGE_NONE = 0,
	STAGE_BLANK,
	STAGE_BAMBOO,
	STAGE_LOTUS,
	STAGE_FOREST_DAYLIGHT,
	STAGE_FOREST,
	STAGE_VIOLET,
	STAGE_SNOW,
	STAGE_ROSE,
	STAGE_MAPLE,
	STAGE_MUSIC,
	STAGE_NUMBER_HUNTER,
	STAGE_BLUE,
	STAGE_CATCHER,
	STAGE_UNIVERSE,
	STAGE_MOONRIVER,
	STAGE_FALL,
	STAGE_AFRICA,
	STAGE_CITY,
	STAGE_CHINA,
	STAGE_ID_MAX
};

enum NM_STAGE_SCENE_MANAGER_INDEX
{
	SCENE_INDEX_BACKGROUND = 0,
	SCENE_INDEX_FOREGROUND,
	SCENE_INDEX_MINIGAME,
	SCENE_INDEX_MAX
};

//! The interface colour style of each stage (-1 none).
extern const int k_MapScene2Style[STAGE_ID_MAX];

class NMStageManager : public Singleton<NMStageManager>
{
public:
	//! Countdown meshes (three, two, one, go) by interface style 0 to 5.
	static const char* const m_Resource_321go[6];
	//! Nodes placed or looked up for minigames carry the caller's id plus this.
	static const int MINIGAME_NODE_ID_OFFSET = 1000;

	NMStageManager();
	virtual ~NMStageManager();

	//! Also the scene a 3-D pass of Graphics opens when it is given none.
	void SetMiniGameSceneMgr(irr::scene::ISceneManager* smgr);
	irr::scene::ISceneManager* GetMiniGameSceneMgr() const { return m_pMiniGameSceneMgr; }
	//! May change the stage only while none is loaded.
	void SetCurrentStageID(NM_STAGE_ID id);
	NM_STAGE_ID GetCurrentStageID() const { return m_nCurrentStageID; }
	bool IsCurrentStageInitialized() const { return m_bCurrentStageHasInitialized; }
	void InitializeCurrentStage();
	void Update();
	void ReleaseCurrentStage();
	void InitStageCamera();
	//! The background picture (unless picture is false: something opaque will cover the
	//! whole screen) and the background scene.
	void RenderStageBackGround(bool picture = true);
	void RenderStageForeGround();
	void LoadAnimBackGround();
	void ReleaseAnimBackGround();
	void RenderAnimBackGround();
	//! The menu background as it stands at that real time of the game clock.
	void RenderAnimBackGroundAt(unsigned int realTimeMs);
	const char* get321goRes() const;
	irr::scene::ISceneNode* AddMinigameMeshNode(const char* mesh, int id, NM_STAGE_SCENE_MANAGER_INDEX index,
			bool animated);
	MirrorNode* AddMinigameMirrorNode(int id, NM_STAGE_SCENE_MANAGER_INDEX index);
	irr::scene::ISceneNode* GetMinigameNodeByID(int id, NM_STAGE_SCENE_MANAGER_INDEX index);
	irr::core::position2d<int> WorldToScreen(int x, int y, float z, irr::scene::ISceneManager* smgr);
	irr::core::vector3df ScreenToWorldAtCamZ(int x, int y, float z, irr::scene::ISceneManager* smgr);

	//! The interface style the loaded stage gave the game (-1 none).
	int GetInterfaceStyle() const;
	irr::scene::ISceneManager* GetSceneManager(NM_STAGE_SCENE_MANAGER_INDEX index) const;

	// Read by tests and the game's debug screens.
	int GetBambooSteps(int i) const { return m_nBamboo_ShakeSteps[i]; }
	int m_nBamboo_ShakeNum[4];
	//! Menu background values of the last RenderAnimBackGround: picture scale x, line
	//! scale x and the two line x positions.
	float m_fAnimBgScaleX;
	float m_fAnimLineScale;
	float m_fAnimLineX[2];

private:
	void SetInterfaceStyle(int style);
	irr::scene::ISceneManager* ChosenManager(NM_STAGE_SCENE_MANAGER_INDEX index) const;
	void UpdateBamboo();
	void UpdateForest();
	void UpdateUniverse();

	NM_STAGE_ID m_nCurrentStageID;
	irr::scene::ISceneManager* m_pIrrSceneManager;
	bool m_bCurrentStageHasInitialized;
	irr::scene::ISceneManager* m_pBackgroundSceneMgr;
	irr::scene::ISceneManager* m_pForegroundSceneMgr;
	irr::scene::ISceneManager* m_pMiniGameSceneMgr;
	int m_nBamboo_ShakeSteps[4];
	int m_nForestPhase[10];
	int m_nStarCounter[10];
	AnimObject2D* m_pAnimLine[2];
	//! Style kept here while there is no game object to hold it.
	int m_nOwnStyle;
};

#endif
