// The charts section of the main menu: a main page of four icons opening the brain
// charts (the five category levels as growing bars, a line graph of the last ten brain
// tests per category and of their average), the stress and vision charts (a line graph
// of each recorded month) and a scrolling statistics panel. Each chart is painted into
// its item's text node while it grows and then stays as painted.
#ifndef CORTEX_GAMEMENU_PAGEBRAINCHARTS_H
#define CORTEX_GAMEMENU_PAGEBRAINCHARTS_H

#include "GameMenu/GameMenu.h"

#include <irrTypes.h>

class AnimObject2D;
class NMAspriteSceneNode;
struct BrainTestRecord;
struct MonthRecordGroup;

//! One chart: its points in order (-1 where there is no value) and its growth.
struct ChartHistory
{
	int values[32];
	int growth;
	irr::u8 done;
};

class PageBrainCharts : public GameMenu
{
public:
	enum BrainChartPage { CHART_PAGE_MAIN, CHART_PAGE_BRAIN, CHART_PAGE_STRESS, CHART_PAGE_VISION, CHART_PAGE_STATS };
	enum { CHART_COUNT = 32, BAR_COUNT = 5, STATS_ROWS = 10, STATS_BOTTOM = -560, MONTH_TITLE = 20, SND_RAISE = 60 };
	static const char* const mResource[28];
	static const int kPageBrainChartNameID[4];
	static const int k_BrainchartsNameIdx[7];

	PageBrainCharts();
	~PageBrainCharts() override;

	int CreateMenuItemSceneNode(int) override;
	//! 1 when the title bar's button 1 was released, else the released button.
	int Update() override;
	void Paint() override;

	void refreshTotalScore();
	void refreshCategory(int c);
	void refreshStress(int m);

	//! The five current levels and the charts of the last ten tests, packed from index 0
	//! oldest first, with their average as chart 5.
	static void FillBrainCharts(const BrainTestRecord& r, ChartHistory* charts, int* levels);
	//! A chart per recorded month, newest first, each day in its place; the months' titles.
	static int FillMonthCharts(const MonthRecordGroup& g, ChartHistory* charts, wchar_t titles[][MONTH_TITLE]);
	//! "%ls %d" of a month's name and the year, cut to fit.
	static void MonthTitle(int month, int year, wchar_t* out);
	//! A bar's shown value at a growth counter: its level once reached, else the counter.
	static int BarValue(int level, int growth) { return level < growth ? level : growth; }
	//! The lines of a graph: from each point with a value back to the one before it.
	static int GraphLines(const ChartHistory& chart, int n);
	//! One frame of the statistics rows: drag inside the panel, spring back at the ends.
	void UpdateStatsScroll(int dt);
	//! The coach tip of a chart on entry or when the cursor moves; -1 for none.
	static int TipOf(int page, int cursor);

	int m_nChartPage;
	AnimObject2D* m_pStatsPanel;
	wchar_t m_szStatsText[STATS_ROWS * 2][64];
	NMAspriteSceneNode* m_pArrowUp;
	NMAspriteSceneNode* m_pArrowDown;
	NMAspriteSceneNode* m_pBarNode;
	NMAspriteSceneNode* m_pPointNode;
	int m_nStatsScroll;
	float m_fStatsScrollSpeed;
	int m_rcStatsClip[4];
	wchar_t m_szMonthTitle[12][MONTH_TITLE];
	int m_nHistoryLen;
	int m_nMonthCount;
	int m_anLevel[BAR_COUNT];
	int m_nBarGrowth;
	irr::u8 m_bBarsDone;
	ChartHistory m_aHistory[CHART_COUNT];

private:
	void FillStatistics();
	void DropNodes();
	void PushTip(int id);
	void PaintStatistics();
	void DrawGraph(int chart, int item, float span, float left);
};

#endif
