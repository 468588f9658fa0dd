// The rank page: the rank a brain capacity reaches, shown as a picture and the rank's
// title that grow in and bounce one after the other, then fireworks and the title bar's
// confirm button. The coach comments through its speech page.
#ifndef CORTEX_GAMEMENU_PAGERANK_H
#define CORTEX_GAMEMENU_PAGERANK_H

#include "GameMenu/GameMenu.h"

class EffectFireWorks;
class ParticleFXManager;

class PageRank : public GameMenu
{
public:
	enum { RANK_COUNT = 20, TITLE = 339, COACH_TEXT = 887, FIRST_RANK_TEXT = 461, PICTURE_ID = 1001, NAME_ID = 1002 };
	//! The show: 0 placing, 1 picture grows, 2 picture bounces, 3 title grows, 4 title
	//! bounces, 5 fireworks and confirm.
	enum { STATE_PLACE, STATE_PICTURE_GROW, STATE_PICTURE_BOUNCE, STATE_NAME_GROW, STATE_NAME_BOUNCE, STATE_DONE };

	//! The rank of a brain capacity in per cent: max(n - 1, 0) / 5, kept within 0..19.
	static int CalRank(int usage);

	PageRank(int rank, int previousRank, int flag);
	~PageRank() override;

	//! -1 while the show runs, then the title bar's released button.
	int Update() override;
	void Paint() override;
	int CreateMenuItemSceneNode(int) override { return 0; }
	//! The picture and the title of a rank in groups of the given ids; a missing picture
	//! leaves its node out.
	void BuildIconNode(int rank, int pictureId, int nameId);

	ParticleFXManager* m_pParticles;
	EffectFireWorks* m_pFireworks;
	int m_nRank;
	int m_nPreviousRank;
	int m_nFlag;
	int m_nState;
	//! The title the owner gives the title bar.
	int m_nTitleTxtId;
	//! The running scale and bounce state (0 growing, 1 shrinking, 2 done): the page's own,
	//! so a page deleted mid-show leaves nothing to the next.
	float m_fScale;
	int m_nZoomState;

private:
	irr::scene::ISceneManager* Scene() const { return m_layout.m_core.smgr; }
	//! One frame of growth of a group; true once it has reached its full size.
	bool Grow(irr::scene::ISceneNode* group, float dt);
	//! One frame of the bounce of a group to 1.4 and back; true once done.
	bool Bounce(irr::scene::ISceneNode* group, float dt);
};

#endif
