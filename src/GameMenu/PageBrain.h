// The brain test's result page: the capacity reached before (a small brain with its
// number) fades in, then the one reached now (a large brain whose number rolls and
// stops), followed by fireworks when the capacity rose, by black clouds and thunder when
// it fell, and by the coach stepping in with a remark.
#ifndef CORTEX_GAMEMENU_PAGEBRAIN_H
#define CORTEX_GAMEMENU_PAGEBRAIN_H

#include "GameMenu/GameMenu.h"
#include "GameMode/ChartData.h"

class AnimObject2D;
class EffectFireWorks;
class NMAspriteSceneNode;
class ParticleFXManager;

class PageBrain : public GameMenu
{
public:
	enum { RESOURCE_COUNT = 11, TITLE_TEXT = 183, STAGES = 4 };
	static const char* const mResource[RESOURCE_COUNT];

	PageBrain();
	~PageBrain() override;

	//! -1 while the show runs; afterwards the title bar's released button of the frame.
	int Update() override;
	void Paint() override;
	//! The sprites, the digit nodes and the particles, made once; the show starts over.
	int CreateMenuItemSceneNode(int) override;
	//! The result: the capacity now and the one before.
	void SetTestData(tagDailyTestDataEvaluation data);

	//! The rank sound of a capacity: 20 to 24, -1 above 100.
	static int RankSound(int capacity);
	//! The music of the result: 135 after a fall, else 149.
	int Music() const { return m_nCurrent < m_nPrevious ? 135 : 149; }
	//! True once the rolling number stopped (at once when it has no sprite to roll).
	bool RollEnded() const;

	int m_nTitleTxtId;
	tagDailyTestDataEvaluation m_data;
	int m_nPrevious;
	int m_nCurrent;
	int m_nShown;
	int m_nStageCount;
	float m_fStage[STAGES];
	bool m_bCoachCue;
	bool m_bBarRestored;
	bool m_bRaiseSound;
	AnimObject2D* m_pBrain;
	AnimObject2D* m_pClouds;
	NMAspriteSceneNode* m_pNumber;
	NMAspriteSceneNode* m_pRolling;
	ParticleFXManager* m_pParticles;
	EffectFireWorks* m_pFireworks;

private:
	//! Digits of a number from the least significant, from x0 + scale * p with p falling
	//! by 19 from 19 * (count / 2); then the sign frame at x0 + scale * (19 * (count / 2) + signGap).
	void DrawNumber(AnimObject2D* sprite, int value, int x0, int y, float scale, int firstDigit, int sign, int signGap);
};

#endif
