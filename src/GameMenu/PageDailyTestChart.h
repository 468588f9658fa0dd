// The chart that closes each game of a daily test: a banner drops in, the test's icon
// pops up, a title word zooms down, four rows (score, right, wrong, accuracy) slide in and
// fade in, a grade stamp falls in, and the player's avatar comes forward and reacts with
// a voice by the score.
#ifndef CORTEX_GAMEMENU_PAGEDAILYTESTCHART_H
#define CORTEX_GAMEMENU_PAGEDAILYTESTCHART_H

#include "GameMenu/GameMenu.h"
#include "GameMenu/UIUZoom.h"
#include "GameMode/ChartData.h"

class AnimObject2D;
class Font;
class NMAspriteSceneNode;

//! The rows' labels: score, right, wrong, accuracy.
extern const int k_DT_TextID[4];

class PageDailyTestChart : public GameMenu
{
public:
	enum { RESOURCE_COUNT = 15, ROWS = 4 };
	static const char* const mResource[RESOURCE_COUNT];

	struct Card
	{
		int x, y;
		float scale;
		bool done;
	};
	struct Row
	{
		int x, y;
		float alpha;
	};

	PageDailyTestChart();
	~PageDailyTestChart() override;

	//! The title bar's released button of the frame, whatever the show's state.
	int Update() override;
	void Paint() override;
	//! The show starts over; the sprites and the stamp are made once.
	int CreateMenuItemSceneNode(int) override;
	void setScoreBoardData(const ChartData* data);

	//! The card picture of a scene style: autumn takes the yellow one, a style outside 0
	//! to 5 the blue one.
	static const char* CardImage(int style);
	//! The avatar's voice for a total score (a boy's 3 higher) and the animation it plays.
	static int Voice(int total, bool boy, int* anim);

	//! The frame of the test icon; written by the owner after CreateMenuItemSceneNode.
	int m_nChartFrame;
	ChartData m_data;
	bool m_bFirstFrame;
	Card m_banner;
	Card m_icon;
	UIUZoom m_iconZoom;
	Card m_title;
	Row m_rows[ROWS];
	int m_nRowsArrived;
	float m_fStampZoom;
	int m_nAvatarDepth;
	bool m_bVoiceCue;
	AnimObject2D* m_pRowSprite;
	AnimObject2D* m_pCard;
	AnimObject2D* m_pIcon;
	NMAspriteSceneNode* m_pStamp;
	Font* m_pFont;
	int m_nStyle;

private:
	void ResetShow();
};

#endif
