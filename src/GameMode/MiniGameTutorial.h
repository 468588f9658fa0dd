// A minigame's tutorial: a second instance of the minigame plays its puzzles by itself
// at rising tutorial levels while the hand demonstrates each answer and a banner under
// the title bar scrolls the instruction.
#ifndef CORTEX_GAMEMODE_MINIGAMETUTORIAL_H
#define CORTEX_GAMEMODE_MINIGAMETUTORIAL_H

#include <string>

class AnimObject2D;
class MiniGame;
class NMMode;

class MiniGameTutorial
{
public:
	enum Phase
	{
		PHASE_RECREATE = 0,
		PHASE_CREATE = 1,
		PHASE_SHOW = 2,
		PHASE_DEMO = 3,
		PHASE_CHECK = 4
	};

	MiniGameTutorial();
	~MiniGameTutorial();

	void Reset();
	//! One frame; never reports an end (the mode leaves the tutorial state itself).
	bool Update();
	void Paint();
	//! The minigame paints over the whole screen this frame: neither the stage nor the
	//! tutorial's mask shows.
	bool CoversScreen() const;

	MiniGame* m_pMiniGame;
	std::string m_name;
	NMMode* m_pOwner;
	int m_nPhase;
	int m_nBannerTimer;
	int m_nBannerMode;
	int m_nBannerX1;
	int m_nBannerX2;
	float m_fBannerP1;
	float m_fBannerP2;
	AnimObject2D* m_pTouchSprite;

	static float sumX1;
	static float sumX2;

private:
	void PaintBanner();
	//! The banner strip's right edge in window pixels.
	static int BannerRight();
};

#endif
