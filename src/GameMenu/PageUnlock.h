// The page of newly unlocked minigames: a tile per game that turns from locked to the
// game's category colour, loses its lock in a burst of particles, grows the game's icon
// and shows its name; the tiles play one after another, then fireworks and the title
// bar's confirm button.
#ifndef CORTEX_GAMEMENU_PAGEUNLOCK_H
#define CORTEX_GAMEMENU_PAGEUNLOCK_H

#include "GameMenu/GameMenu.h"

#include <string>
#include <vector>

class EffectFireWorks;
class ParticleFXManager;

//! One tile: a locked group (grey tile, lock, caption) and an unlocked group (colour
//! tile, icon, name), found in the scene by their ids.
struct UnlockAnimNode
{
	enum { LOCKED, GREY, LOCK, CAPTION, UNLOCKED, COLOUR, ICON, NAME, NODE_COUNT };
	enum { PARTICLE_TYPE = 309, CAPTION_TEXT = 441 };

	//! The next free node id; each tile takes eight.
	static int s_nodeId;

	//! Creates the eight nodes; a missing picture leaves its node out.
	void BuildNode(const char* name, bool shadow);
	//! Advances the tile by dt ms; 1 in the frame it ends.
	int UpdateAnim(int dt);
	void SetPulse(int n, int periodMs, float peak);
	irr::scene::ISceneNode* Node(int n) const;

	int nodeIds[NODE_COUNT];
	irr::scene::ISceneManager* sceneManager;
	ParticleFXManager* particles;
	float particlePos[3];
	int particleType;
	int state;
	int zoomState;
	int elapsed;
	//! The running icon and name scales and the name's bounce state.
	float scale;
	float nameScale;
	int nameZoomState;
};

class PageUnlock : public GameMenu
{
public:
	enum { TITLE = 370, MAX_TILES = 5, FIRST_NODE_ID = 1000 };

	PageUnlock();
	~PageUnlock() override;

	//! A tile for each name that is not empty: one, two or five tiles; three or four take
	//! the first places of the five-tile layout.
	void Initialize(std::string a, std::string b, std::string c, std::string d, std::string e);
	//! -1 while the tiles play, then the title bar's released button.
	int Update() override;
	void Paint() override;
	int CreateMenuItemSceneNode(int) override { return 0; }

	//! The layout of a number of games: 0 for one, 1 for two, 2 for three to five.
	static int LayoutOf(int count);

	ParticleFXManager* m_pParticles;
	EffectFireWorks* m_pFireworks;
	UnlockAnimNode* m_tiles[MAX_TILES];
	int m_nPhase;
	std::vector<std::string> m_names;
	int m_nLayout;
	//! The tile that animates.
	int m_nTile;
	//! The title the owner gives the title bar.
	int m_nTitleTxtId;

private:
	irr::scene::ISceneManager* Scene() const { return m_layout.m_core.smgr; }
};

#endif
