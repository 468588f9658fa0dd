// The player's trophies: a cover flow of the games in the player's list, each cover with
// the game's icon, name and score and a grid of all the game's trophies (held ones with
// their icons, the others locked); a tap on a trophy shows its detail.
#ifndef CORTEX_TAVNET_GAME_TAVNETSTATE_TAVNETSTATETROPHY_H
#define CORTEX_TAVNET_GAME_TAVNETSTATE_TAVNETSTATETROPHY_H

#include "Game/TavnetState/TavnetState.h"
#include <array>
#include <vector>

struct TrophyInfo;
struct TavnetGameInfo;

class TavnetStateTrophy : public TavnetState
{
public:
	explicit TavnetStateTrophy(TavnetStateHandler* host);
	~TavnetStateTrophy() override;

	int State() override { return STATE_TROPHY; }
	bool IsProcess() override { return false; }
	void SwitchState() override {}
	void HandleEvent(tavnet::_event event) override;
	void Paint() override;
	void UpdateAnimation() override;
	void OnRequestSuccess(int function, char* reply, int length) override;
	void OnRequestFailure(int function, int code) override;

	static TrophyInfo* processTrophyList(const char* text, int length, int& count);
	//! The game index a cover position shows for the scroll s (-1 none).
	static int GameAt(int position, int scroll, int games);
	//! The cover's x for a position at scroll s.
	static int CoverX(int position, int scroll);
	int GetPageLines(int game) const;
	int GetGameCount() const { return m_games; }
	int GetScroll() const { return m_scroll; }
	int GetCurrent() const { return m_current; }
	int GetSubState() const { return m_subState; }
	int GetGridOffset(int game) const { return game >= 0 && game < m_games ? m_gridOffsets[game] : 0; }
	TavnetGameInfo* GetMyGames() const { return m_myGames; }
	TavnetGameInfo* GetGameTrophies() const { return m_gameTrophies; }

private:
	void LoadGameIcon();
	void LoadCurTrophyIcon();
	void HandleEventView(const tavnet::_event& e);
	void PaintView();
	//! Draws the cover at position (0 the centre); hidden: the window rectangles {x, y, w, h}
	//! opaque covers drawn later fill, left out here.
	void PaintCover(int position, const std::vector<std::array<int, 4>>& hidden);
	//! The cover's panel and what stands on it, game g, panel left edge u.
	void PaintCoverFace(int g, int position, int u);
	//! Paints the panel frame at (x, y) within the clip {x, y, w, h}; on whole texels (exact)
	//! each module less what opaque modules drawn after it cover.
	void PaintPanel(tavnet::CTavnetASprite* sprite, int frame, int x, int y, bool exact, const int* clip);
	//! The panel's uncovered parts (CTavnetASprite::UncoveredParts), for m_panelSprite.
	std::vector<std::array<int, 4>> m_panelParts;
	tavnet::CTavnetASprite* m_panelSprite = nullptr;
	//! Turns and moves a cover whose centre is x from the screen's middle to its place.
	static void PlaceCover(int x);
	//! The panel's left edge for a cover x from the middle.
	static int CoverU(int x);
	//! The window rectangle the panel at u covers under the current transforms.
	bool PanelBounds(int u, int* out);
	//! The window rectangle the centre cover's panel surely fills with opaque pixels.
	bool CentreHides(int* out);
	//! The window rectangle a side cover's panel surely fills with opaque pixels, turned as
	//! it stands; box: the panel's opaque interior (OpaqueFrameInterior).
	bool SideHides(int position, const int* box, int* out);
	void PaintDetail();
	bool Holds(int game, int trophyId, TrophyInfo** held) const;

	int m_subState;
	int m_pressX;
	bool m_hDrag;
	int m_dragDelta;
	int m_scroll;
	int m_pressY;
	bool m_vDrag;
	int* m_gridOffsets;
	int m_current;
	int m_selTrophy;
	bool m_pressed;
	TavnetGameInfo* m_myGames;
	TavnetGameInfo* m_gameTrophies;
	int m_games;
	int m_listIndex;
	int m_iconGame;
	int m_iconTrophy;
	bool m_started;
	int m_phase;
};

#endif
