/*
 * Shows the player's records as a small menu: a main page of four tiles, the brain test charts,
 * the monthly stress and vision charts, and a scrolling table of statistics.
 * CreateMenuItemSceneNode asks the page path which page is open, rebuilds the layout for it and
 * copies the player's record into the chart and text arrays. Update calls it again when a page is
 * opened or left; on other frames it lets the visible chart grow one step in its text node until
 * it is marked done. Paint adds the navigator's caption and the title bar, and draws the
 * statistics in 2D.
 */
#include "GameMenu/PageBrainCharts.h"

#include "3D/CoachManager.h"
#include "3D/NMAspriteSceneNode.h"
#include "3D/NMTextSceneNode.h"
#include "Calendar.h"
#include "Common/ASpriteManager.h"
#include "Common/AnimObject2D.h"
#include "Common/Assert.h"
#include "Common/Config.h"
#include "Common/Graphics.h"
#include "Common/TouchPad.h"
#include "FontManager.h"
#include "GameMenu/GradeStamp.h"
#include "GameMenu/PageRank.h"
#include "GameMenu/PageRes.h"
#include "GameMenu/PageTB.h"
#include "GameMenu/PageTips.h"
#include "GameMenu/UIPagePath.h"
#include "GameMenu/UIUnit.h"
#include "GameMode/ModeCommon.h"
#include "Lang.h"
#include "MiniGame/MiniGameDatabase.h"
#include "MiniGame/MiniGameServices.h"
#include "NMPlayerMgr.h"
#include "Platform/Shell.h"
#include "Root.h"
#include "SfxEngine/SoundPlayer.h"
#include "Utility/UniqueTimer.h"

#include <cstring>
#include <cwchar>

using namespace irr;

// The code picks entries by position, so the order matters: 12 and 13 are the statistics panel and
// its arrows, 14 to 20 the backgrounds of the seven brain chart items, 24 and 25 the bars, 26 and
// 27 the points of the graphs.
const char* const PageBrainCharts::mResource[28] = {"INDEX 0 LEFT UNUSED", "data/menu/tr_brainchart.bsprite",
	"data/menu/tr_brainchart.png", "data/menu/confirm.bsprite", "data/menu/confirm.png", "data/menu/icon_charts.png",
	"data/menu/og_bgblue.png", "data/menu/menu_interface.bsprite", "data/menu/menu_interface.png",
	"data/menu/stresscharts.png", "data/menu/stresscharts.png", "data/menu/stresscharts.png",
	"data/menu/ts_brainchart.bsprite", "data/menu/ts_brainchart.png", "data/menu/braincharts_totalscore.png",
	"data/menu/braincharts_logic.png", "data/menu/braincharts_math.png", "data/menu/braincharts_memory.png",
	"data/menu/braincharts_focus.png", "data/menu/braincharts_visual.png", "data/menu/braincharts_average.png",
	"data/menu/icon_brain_charts.png", "data/menu/icon_stress_charts.png", "data/menu/icon_more_statistic.png",
	"data/menu/post.bsprite", "data/menu/post.png", "data/menu/point.bsprite", "data/menu/point.png"};
const int PageBrainCharts::kPageBrainChartNameID[4] = {9, 10, 11, 12};
// One caption for each brain chart item, in the same order as the backgrounds from mResource[14]
// on; Paint looks it up by the cursor.
const int PageBrainCharts::k_BrainchartsNameIdx[7] = {183, 163, 164, 165, 166, 167, 168};

namespace
{
	enum { MUSIC_CHART = 131, FIRST_MONTH_TEXT = 170, STRESS_CHARTS = 50, VISION_CHARTS = 51, ICONS = 45 };
	//! The coach holds ten cached tips from this id on; a chart tip never reaches them.
	enum { CACHED_TIPS = 1129 };

	// Null without a player manager or a current player; the callers then leave out what they
	// would have read from the record.
	PlayerRecord* Record()
	{
		NMPlayer* p = NMPlayerMgr::msSingleton ? NMPlayerMgr::msSingleton->GetCurPlayer() : nullptr;
		return p ? &p->GetPlayerRecord() : nullptr;
	}

	// A null text gives an empty string, and a long one is cut to size - 1 characters. The last
	// place is set by hand because wcsncpy writes no end mark when the text fills the buffer.
	void Copy(wchar_t* out, const wchar_t* text, int size)
	{
		std::wcsncpy(out, text ? text : L"", size - 1);
		out[size - 1] = 0;
	}

	// Called at the end of each chart step, after the text node has been cleared and refilled, so
	// that it covers the materials in use by then.
	void NoDepth(scene::ISceneNode* node)
	{
		for (u32 i = 0; i < node->getMaterialCount(); ++i)
		{
			node->getMaterial(i).ZBuffer = video::ECFN_NEVER;
			node->getMaterial(i).ZWriteEnable = false;
		}
	}

	// The node serves as a holder for its sprite: the charts and the statistics paint through its
	// AnimObject2D. The page holds a reference to it until DropNodes.
	NMAspriteSceneNode* HolderNode(scene::ISceneManager* smgr, const char* sprite, const char* image)
	{
		NMAspriteSceneNode* node = smgr ? GradeStamp::NewSpriteNode(nullptr, smgr, sprite, image) : nullptr;
		if (!node)
			return nullptr;
		node->getMaterial(0).MaterialType = (video::E_MATERIAL_TYPE)14;
		node->setMaterialFlag(video::EMF_ZBUFFER, false);
		node->setMaterialFlag(video::EMF_ZWRITE_ENABLE, false);
		return node;
	}

	// A value of -1 means no result at that place, and the graphs skip it. Growth starts one below
	// 0, so DrawGraph's first step reaches 5.
	void ResetChart(ChartHistory& c)
	{
		for (int& v : c.values)
			v = -1;
		c.growth = -1;
		c.done = 0;
	}
}

PageBrainCharts::PageBrainCharts()
	: m_nChartPage(CHART_PAGE_MAIN), m_pStatsPanel(nullptr), m_szStatsText(), m_pArrowUp(nullptr), m_pArrowDown(nullptr),
	  m_pBarNode(nullptr), m_pPointNode(nullptr), m_nStatsScroll(0), m_fStatsScrollSpeed(0), m_rcStatsClip(),
	  m_szMonthTitle(), m_nHistoryLen(10), m_nMonthCount(0), m_anLevel(), m_nBarGrowth(0), m_bBarsDone(0), m_aHistory()
{
	SetName("chart");
}

PageBrainCharts::~PageBrainCharts()
{
	ReleaseMenuItem();
	delete m_pStatsPanel;
	DropNodes();
}

// The bar and point nodes are made again at first use by refreshTotalScore and DrawGraph, the
// arrows when the statistics page is built.
void PageBrainCharts::DropNodes()
{
	for (NMAspriteSceneNode** node : {&m_pArrowUp, &m_pArrowDown, &m_pBarNode, &m_pPointNode})
		if (*node)
			SAFE_DROP(*node);
}

// Ids from CACHED_TIPS on are refused: on the stress page cursor 6 gives 1128 and cursor 7 gives
// -1, while on the vision page cursor 7 still gives 1128. PushTip ignores the -1, so the coach is
// given no new tip.
int PageBrainCharts::TipOf(int page, int cursor)
{
	switch (page)
	{
	case CHART_PAGE_BRAIN:
		return 1102 + cursor;
	case CHART_PAGE_STRESS:
		return 1122 + cursor < CACHED_TIPS ? 1122 + cursor : -1;
	case CHART_PAGE_VISION:
		return 1121 + cursor < CACHED_TIPS ? 1121 + cursor : -1;
	case CHART_PAGE_STATS:
		return 943 + cursor;
	default:
		return -1;
	}
}

void PageBrainCharts::PushTip(int id)
{
	if (id >= 0 && CoachManager::msSingleton && CoachManager::msSingleton->m_pPageTips)
		CoachManager::msSingleton->m_pPageTips->pushText(id, true, 1);
}

// Charts 0 to 4 take the categories and chart 5 their average. The ten levels are read from offset
// -9 up to 0, and those below 0 are left out, so the values close up at the front: 40, -1, 60 at
// the last three offsets become 40, 60.
void PageBrainCharts::FillBrainCharts(const BrainTestRecord& r, ChartHistory* charts, int* levels)
{
	for (int i = 0; i < CHART_COUNT; ++i)
		ResetChart(charts[i]);
	int counts[BAR_COUNT] = {};
	for (int c = 0; c < BAR_COUNT; ++c)
	{
		// A category without a test shows an empty bar at 0.
		const int level = r.GetGameLevel(c, 0);
		levels[c] = level < 0 ? 0 : level;
		for (int j = 0; j < 10; ++j)
		{
			const int v = r.GetGameLevel(c, j - 9);
			if (v >= 0)
				charts[c].values[counts[c]++] = v;
		}
	}
	// The number of values in category 0 sets the length of the average. Levels of 60, 70, 80, 50
	// and 90 add up to 350 and give 70; the division drops any fraction.
	for (int i = 0; i < counts[0]; ++i)
	{
		int sum = 0;
		for (int c = 0; c < BAR_COUNT; ++c)
			sum += charts[c].values[i];
		charts[5].values[i] = sum / 5;
	}
}

// A month outside 1 to 12 is shown as month 1. The names lie in a row from FIRST_MONTH_TEXT, so
// month 12 reads text 181. The buffer behind out must hold MONTH_TITLE characters.
void PageBrainCharts::MonthTitle(int month, int year, wchar_t* out)
{
	wchar_t name[MONTH_TITLE];
	const int m = month >= 1 && month <= 12 ? month : 1;
	Copy(name, LangMgr::GetString(LangMgr::TEXT_GAMESTRING, FIRST_MONTH_TEXT + m - 1), MONTH_TITLE);
	// swprintf returns a negative number when the text does not fit, unlike snprintf, which
	// returns the length it needed.
	if (std::swprintf(out, MONTH_TITLE, L"%ls %d", name, year) < 0)
	{
		// Too long for the title: the name is cut, the year stays.
		wchar_t digits[12];
		std::swprintf(digits, 12, L" %d", year);
		// For the year 2012 the digits with their space take 5 places, so the name keeps
		// MONTH_TITLE - 6 characters and one place is left for the end mark.
		const int keep = MONTH_TITLE - 1 - int(std::wcslen(digits));
		name[keep > 0 ? keep : 0] = 0;
		std::swprintf(out, MONTH_TITLE, L"%ls%ls", name, digits);
	}
}

// At most twelve months are filled, one chart and one title each, but the stored month count is
// returned as it is.
int PageBrainCharts::FillMonthCharts(const MonthRecordGroup& group, ChartHistory* charts, wchar_t titles[][MONTH_TITLE])
{
	for (int i = 0; i < CHART_COUNT; ++i)
		ResetChart(charts[i]);
	MonthRecordGroup g = group;
	const int count = g.nMonthCnt;
	for (int m = 0; m < count && m < 12; ++m)
	{
		int year = 0, month = 0;
		const MonthlyRecord* rec = g.GetRecordsOfAMonth(m, year, month);
		// Days count from 1 in the record and from 0 in the chart, so day 31 lands in values[30].
		// Days without a value keep their -1 and their place, unlike the brain charts, where the
		// values close up.
		for (int d = 1; d <= 31; ++d)
			if (rec->value[d] >= 0)
				charts[m].values[d - 1] = rec->value[d];
		MonthTitle(month, year, titles[m]);
	}
	return count;
}

// A line joins each value to the one before it, across any gap: 40, -1, 55, 60 gives two lines. No
// value or a single one gives none.
int PageBrainCharts::GraphLines(const ChartHistory& chart, int n)
{
	int lines = 0, seen = 0;
	for (int i = 0; i < n; ++i)
		if (chart.values[i] >= 0 && seen++ > 0)
			++lines;
	return lines;
}

// Row k keeps its label at index 2k and its value at 2k + 1, the order in which PaintStatistics
// reads them.
void PageBrainCharts::FillStatistics()
{
	PlayerRecord* p = Record();
	if (!p)
		return;
	const BrainTestRecord& r = p->brainTestRecord;
	// The cast reads the low byte as a signed number, so a byte of 255 counts as -1.
	const int b = static_cast<signed char>(r.GetCurBrainCap());
	const int labels[STATS_ROWS] = {182, 183, 185, 186, 187, 188, 189, 190, 191, 192};
	for (int k = 0; k < STATS_ROWS; ++k)
		Copy(m_szStatsText[2 * k], LangMgr::GetString(LangMgr::TEXT_GAMESTRING, labels[k]), 64);
	// The rows share this buffer, so each value is copied out before the next one is formatted.
	wchar_t buffer[100];
	auto value = [&](int row, const wchar_t* text) { Copy(m_szStatsText[2 * row + 1], text, 64); };
	value(0, LangMgr::GetString(LangMgr::TEXT_GAMESTRING, 341 + PageRank::CalRank(b)));
	std::swprintf(buffer, 100, L" %d%%", b);
	value(1, buffer);
	int unlocked = 0;
	for (unsigned char u : p->miniGameUnlock)
		unlocked += u != 0;
	std::swprintf(buffer, 100, L"%d", unlocked);
	value(2, buffer);
	value(3, LangMgr::GetLocalizedNumberString(buffer, p->nTopGradeCnt));
	const int averages[3] = {p->nAvgCorrectPercent, p->nAvgFastPercent, p->nAvgSlowPercent};
	for (int i = 0; i < 3; ++i)
	{
		std::swprintf(buffer, 100, L" %d%%", averages[i]);
		value(4 + i, buffer);
	}
	// Only a larger count replaces the best, so a tie goes to the lower category. If nothing was
	// trained, no name is written.
	int best = 0;
	for (int i = 1; i < PLAYER_CATEGORY_COUNT; ++i)
		if (p->categoryTrainingCnt[i] > p->categoryTrainingCnt[best])
			best = i;
	if (p->categoryTrainingCnt[best] > 0)
		value(7, LangMgr::GetString(LangMgr::TEXT_GAMESTRING, 31 + best));
	best = 0;
	for (int i = 1; i < PLAYER_MINIGAME_COUNT; ++i)
		if (p->miniGamePlayedCntInTraining[i] > p->miniGamePlayedCntInTraining[best])
			best = i;
	if (p->miniGamePlayedCntInTraining[best] > 0 && MiniGameDatabase::msSingleton)
	{
		const MiniGameDatabase& db = *MiniGameDatabase::msSingleton;
		const int id = db.GetMiniGameTxtId(db.GetMiniGame(unsigned(best)));
		if (id >= 0)
			value(8, LangMgr::GetString(LangMgr::TEXT_GAMESTRING, id));
	}
	value(9, LangMgr::GetLocalizedNumberString(buffer, r.GetBestScore()));
}

int PageBrainCharts::CreateMenuItemSceneNode(int)
{
	UILayoutCore& core = m_layout.m_core;
	core.symmetric = 0;
	core.wrap = false;
	// The charts start growing from the bottom again each time a page is built.
	for (ChartHistory& c : m_aHistory)
		c.growth = 0, c.done = 0;
	m_nBarGrowth = 0;
	m_bBarsDone = 0;
	for (NMAspriteSceneNode* arrow : {m_pArrowUp, m_pArrowDown})
		if (arrow)
			arrow->setVisible(false);
	UIPagePath* path = UILayout::getPath();
	int page = -1;
	// The first page the path reports as open wins, from the main page upwards.
	for (int f = CHART_PAGE_MAIN; f <= CHART_PAGE_STATS && page < 0; ++f)
		if (path->isGo(f, -1))
			page = f;
	// A page not yet built for another frame shows the main page rather than nothing.
	if (page < 0 && m_layout.m_pDriver)
		return 0;
	// Reached only without a driver, where the main page stands in.
	if (page < 0)
		page = CHART_PAGE_MAIN;
	m_nChartPage = page;
	if (page != CHART_PAGE_MAIN)
		ReleaseMenuItem();
	const int cursor = *path->active();
	PlayerRecord* record = Record();
	int title = 54 + page;
	bool navigator = page != CHART_PAGE_MAIN && page != CHART_PAGE_STATS;
	// The size and count that a case does not set: the statistics page, for one, has a single item
	// and changes only the width.
	int width = 300, height = 176, count = 1;
	switch (page)
	{
	case CHART_PAGE_MAIN:
		core.symmetric = 1;
		core.wrap = true;
		core.clickEnabled = true;
		core.columns = 4;
		count = 4;
		width = 143;
		height = 126;
		for (int i = 0; i < 4; ++i)
		{
			new_cpystr(&m_itemBgTex[i], PageRes[PAGERES_CATEGORY_BG]);
			new_cpystr(&m_itemIconTex[i], PageRes[ICONS + i]);
			m_itemTextId[i] = kPageBrainChartNameID[i];
			m_layout.m_unitCores[i].link = i + 1;
			m_layout.m_unitCores[i].pulse = true;
		}
		break;
	case CHART_PAGE_BRAIN:
		count = 7;
		for (int i = 0; i < count; ++i)
			new_cpystr(&m_itemBgTex[i], mResource[14 + i]);
		break;
	case CHART_PAGE_STRESS:
	case CHART_PAGE_VISION:
		m_nMonthCount = record ? (page == CHART_PAGE_STRESS ? record->stressRecord : record->visionRecord).nMonthCnt : 0;
		// Without any month there is still one item, so the page shows an empty chart; Paint then
		// puts the current month in its caption.
		count = m_nMonthCount > 1 ? m_nMonthCount : 1;
		for (int i = 0; i < count; ++i)
			new_cpystr(&m_itemBgTex[i], PageRes[page == CHART_PAGE_STRESS ? STRESS_CHARTS : VISION_CHARTS]);
		break;
	default:
		width = 400;
		m_nStatsScroll = 0;
		// The panel is loaded at the first visit and kept until the page is destroyed, while the
		// texts are read again at each visit.
		if (!m_pStatsPanel)
		{
			m_pStatsPanel = new AnimObject2D;
			MiniGameServices::LoadSprite(*m_pStatsPanel, mResource[12], mResource[13]);
			m_pStatsPanel->SetEnabled(true);
			m_pStatsPanel->SetVisible(true);
			m_pStatsPanel->SetScale(1.5f, 1.5f);
		}
		FillStatistics();
		m_rcStatsClip[0] = 0, m_rcStatsClip[1] = 80, m_rcStatsClip[2] = 305, m_rcStatsClip[3] = 240;
		break;
	}
	// The items of a sub-page carry no text of their own and no link, so the values left by the
	// main page's tiles are overwritten here.
	if (page != CHART_PAGE_MAIN)
	{
		core.clickEnabled = false;
		core.columns = 1;
		UILayout::setBasePos(page == CHART_PAGE_STATS ? 0 : 2);
		for (int i = 0; i < count; ++i)
		{
			m_itemTextId[i] = -1;
			m_layout.m_unitCores[i].link = -1;
			m_layout.m_unitCores[i].pulse = false;
		}
	}
	core.count = count;
	PushTip(TipOf(page, cursor));

	// The arrow, bar and point nodes were made in the layout's scene, so they are given back
	// before initSceneMgr. The null pointers left behind let them be made anew in the scene that
	// is current then.
	m_layout.release();
	DropNodes();
	m_layout.initSceneMgr();
	m_titleId = title;
	if (PageTB::msSingleton)
	{
		const wchar_t* text = LangMgr::GetString(LangMgr::TEXT_GAMESTRING, title);
		PageTB::msSingleton->SetTitle(text ? text : L"", 0, 15);
	}
	core.itemWidth = width;
	core.itemHeight = height;
	// The navigator's pieces are sprites: without a sprite cache the page goes without it.
	BuildMenuNode(navigator && ASpriteManager::msSingleton, true);
	if (page == CHART_PAGE_STATS && !m_pArrowUp)
	{
		const float f = Root::msSingleton && Root::msSingleton->m_pGraphics
				? Root::msSingleton->m_pGraphics->GetFocalLength(core.smgr)
				: 0.0f;
		m_pArrowUp = HolderNode(core.smgr, mResource[12], mResource[13]);
		m_pArrowDown = HolderNode(core.smgr, mResource[12], mResource[13]);
		const struct
		{
			NMAspriteSceneNode* node;
			int frame, anim;
			float y;
		} arrows[2] = {{m_pArrowUp, 6, 1, 100}, {m_pArrowDown, 3, 0, -107}};
		for (const auto& a : arrows)
		{
			if (!a.node)
				continue;
			// The nodes themselves stay hidden in the scene; PaintStatistics draws their sprites
			// by hand, at positions taken from the panel.
			a.node->setVisible(false);
			a.node->setPosition(core::vector3df(80, a.y, f - 3));
			if (AnimObject2D* anim = a.node->GetAnimObject())
			{
				anim->SetCurrentFrameID(a.frame);
				anim->SetAnimation(a.anim, -1);
			}
		}
	}
	Init();
	if (page != CHART_PAGE_MAIN && PageTB::msSingleton)
		PageTB::msSingleton->SetHeadEnable(false);
	// Null when the menu was built without a navigator, so each caption below is set behind a
	// check.
	UIUNavigator* nav = static_cast<UIUNavigator*>(m_layout.m_pUnits[UILayout::NAVIGATOR_UNIT]);
	if (page == CHART_PAGE_BRAIN)
	{
		m_nHistoryLen = 10;
		if (record)
			FillBrainCharts(record->brainTestRecord, m_aHistory, m_anLevel);
		if (nav)
			nav->m_captionMode = k_BrainchartsNameIdx[0];
	}
	else if (page == CHART_PAGE_STRESS || page == CHART_PAGE_VISION)
	{
		// One place for each day of the longest month; the brain charts above use one for each of
		// the last ten tests.
		m_nHistoryLen = 31;
		if (record)
			FillMonthCharts(page == CHART_PAGE_STRESS ? record->stressRecord : record->visionRecord, m_aHistory,
					m_szMonthTitle);
		else
			for (ChartHistory& c : m_aHistory)
				ResetChart(c);
		if (nav)
			nav->m_captionMode = -3;
	}
	m_layout.reset();
	return 0;
}

// Grows the five bars and their labels on item 0, by 3 on each call. A level of 80 is passed on
// the 27th call, when the growth is 81; once the growth is above every level the bars are marked
// done and the finished picture stays in the node.
void PageBrainCharts::refreshTotalScore()
{
	UILayoutCore& core = m_layout.m_core;
	if (core.state == UIDS_ITEM_IN || *UILayout::getPath()->active() != 0 || m_bBarsDone)
		return;
	if (!m_pBarNode)
		m_pBarNode = HolderNode(core.smgr, mResource[24], mResource[25]);
	NMTextSceneNode* text = m_layout.GetUnitExtendNodeFromIndex(0);
	AnimObject2D* bar = m_pBarNode ? m_pBarNode->GetAnimObject() : nullptr;
	if (!text || !bar)
		return;
	// Each step draws the bars from scratch, so the last step's picture has to go first.
	text->ClearMeshBuffers();
	bar->BeginOnNode(text);
	const int g = m_nBarGrowth += 3;
	const int xs[BAR_COUNT] = {-80, -32, 16, 64, 112};
	float heights[BAR_COUNT];
	bool all = true;
	for (int k = 0; k < BAR_COUNT; ++k)
	{
		const int v = BarValue(m_anLevel[k], g);
		all = all && m_anLevel[k] < g;
		// This makes 1.25 units for each percent: a full bar is 125 high and an empty one 0.
		heights[k] = v * 10 * 0.125f;
		bar->GetRenderFX().SetScale(1.0f, heights[k]);
		bar->PaintFrame(k, float(xs[k]), 53 - heights[k], 0);
	}
	if (all)
		m_bBarsDone = 1;
	bar->EndOnNode();
	Font* font = FontManager::msSingleton ? FontManager::msSingleton->GetFont(FontManager::FONT_WHITE, 1, 0.7f, 0xFF000000)
										  : nullptr;
	// The sound is started again whenever it has run out while the bars still grow, and stopped
	// below on the step that completes them.
	SoundPlayer* sp = MiniGameServices::GetSoundPlayer();
	if (sp && !sp->IsRealPlaying(SND_RAISE) && !sp->IsInDelayedPool(SND_RAISE))
		sp->Play(SND_RAISE, 1, 1.0f, 0);
	if (font)
	{
		const int ch = font->GetCharHeight(L'M');
		for (int k = 0; k < BAR_COUNT; ++k)
		{
			wchar_t label[16];
			std::swprintf(label, 16, L"%d%%", BarValue(m_anLevel[k], g));
			// The label climbs a little more slowly than the bar. With characters 20 high it
			// stands at 33 over an empty bar and at -82 over one 125 high, a way of 115.
			const int y = int((53.0 - ch) - heights[k] * (1.0 - ch / 250.0));
			font->DrawTextOnNode(text, label, xs[k], y, Font::FONT_ALIGN_HCENTER, -1);
		}
		// The font belongs to the manager and is shared, so the small scale and the black colour
		// asked for above are put back.
		font->SetScale(1.0f);
		font->SetFontColor(0xFFFFFFFF);
	}
	if (all)
		MiniGameServices::Stop(SND_RAISE);
	NoDepth(text);
}

// Draws one step of a line graph into an item's text node. The limit rises by 6 per call from -1,
// and each point stands at its value or at the limit, whichever is lower, so the points climb
// together. A value of 80 is passed on the 14th call, at 83. When all are passed, the graph is
// marked done and later calls return at once.
void PageBrainCharts::DrawGraph(int chart, int item, float span, float left)
{
	UILayoutCore& core = m_layout.m_core;
	ChartHistory& h = m_aHistory[chart];
	if (core.state == UIDS_ITEM_IN || h.done)
		return;
	if (!m_pPointNode)
		m_pPointNode = HolderNode(core.smgr, mResource[26], mResource[27]);
	NM_ASSERT(item < UILayout::k_UnitRootMaxNum);
	NMTextSceneNode* text = m_layout.GetUnitExtendNodeFromIndex(item);
	AnimObject2D* point = m_pPointNode ? m_pPointNode->GetAnimObject() : nullptr;
	if (!text || !point)
		return;
	text->ClearMeshBuffers();
	point->GetRenderFX().SetScale(1.0f, 1.0f);
	point->BeginOnNode(text);
	Graphics* g = Root::msSingleton ? Root::msSingleton->m_pGraphics : nullptr;
	const int growth = h.growth += 6;
	const int n = m_nHistoryLen;
	if (n < 1)
		h.done = 1;
	else
	{
		float xs[32], ys[32];
		bool all = true;
		for (int i = 0; i < n; ++i)
		{
			// Missing values of -1 are passed at the first step, so they do not hold up the end; a
			// chart with none at all is done after one call.
			const bool reached = h.values[i] < growth;
			all = all && reached;
			// Nine steps of 26.5 are spread over the span. With a span of 9 and left 107 the ten
			// points run from -107 to 131.5; with 31 and 99 the days run from -99 to about 131.8.
			xs[i] = i * 26.5f * 9 / span - left;
			// Heights go upwards from 65 by 1.4 for each percent, so 50 lies at -5 and 100 at -75.
			ys[i] = 65 - (reached ? h.values[i] : growth) * 1.4f;
		}
		int first = -1;
		for (int i = 0; i < n && first < 0; ++i)
			if (h.values[i] >= 0)
				first = i;
		if (first >= 0)
		{
			int prev = first;
			for (int i = first + 1; i < n; ++i)
			{
				if (h.values[i] < 0)
					continue;
				if (g)
				{
					g->SetTargetNode(text);
					g->Draw2DLine(core::position2d<int>(int(xs[i]), int(ys[i])),
							core::position2d<int>(int(xs[prev]), int(ys[prev])), 1, video::SColor(0xFF003296));
				}
				// Two neighbouring places share a frame, and the five frames repeat after ten
				// places: place 7 takes frame 3 and place 13 frame 1.
				point->PaintFrame((i % 10) / 2, xs[i], ys[i], 0);
				prev = i;
			}
			// The loop starts after the first value, so that point is painted here; for a chart
			// with a single value it is the whole graph.
			point->PaintFrame((first % 10) / 2, xs[first], ys[first], 0);
		}
		if (all)
			h.done = 1;
	}
	point->EndOnNode();
	NoDepth(text);
	// The lines were sent to the text node; without this, later line drawing would still go there.
	if (g)
		g->SetTargetNode(nullptr);
}

// Item 0 holds the bars, so chart c belongs to item c + 1, and only the item under the cursor is
// drawn. The span is one less than the number of values, which puts the last of them at the right
// edge.
void PageBrainCharts::refreshCategory(int c)
{
	if (*UILayout::getPath()->active() == c + 1)
		DrawGraph(c, c + 1, float(m_nHistoryLen - 1), 107.0f);
}

// Here month m and item m are the same. The check is needed because the number comes straight from
// the page path.
void PageBrainCharts::refreshStress(int m)
{
	if (m >= 0 && m < CHART_COUNT)
		DrawGraph(m, m, float(m_nHistoryLen), 99.0f);
}

// While the finger is down in the window the text follows it, and may go past either end. After
// release it is pulled back between STATS_BOTTOM and 0 by 2 for each unit of dt: from 50 with a dt
// of 16 it goes to 18 and then to 0.
void PageBrainCharts::UpdateStatsScroll(int dt)
{
	const int x = TouchPad::GetX(), y = TouchPad::GetY();
	if (TouchPad::PointerIsDown() && x >= 128 && x <= 527 && y >= 115 && y <= 369)
	{
		// Half of the old speed and half of this frame's movement, which smooths the drag: a
		// steady 10 per frame gives 5, 7.5, 8.75 and so on.
		m_fStatsScrollSpeed = (m_fStatsScrollSpeed + TouchPad::GetDY()) * 0.5f;
		m_nStatsScroll = int(m_nStatsScroll + m_fStatsScrollSpeed);
	}
	if (!TouchPad::IsVerticalDrag() && !TouchPad::PointerIsDown())
	{
		for (NMAspriteSceneNode* arrow : {m_pArrowUp, m_pArrowDown})
			if (arrow && arrow->GetAnimObject())
				arrow->GetAnimObject()->SetVisible(true);
		// At the upper end there is nothing further up, so that arrow is hidden; the block below
		// does the same at the lower end. Both arrows were switched on just before.
		if (m_nStatsScroll >= 0)
		{
			m_nStatsScroll = m_nStatsScroll - 2 * dt > 0 ? m_nStatsScroll - 2 * dt : 0;
			if (m_pArrowUp && m_pArrowUp->GetAnimObject())
				m_pArrowUp->GetAnimObject()->SetVisible(false);
		}
		if (m_nStatsScroll <= STATS_BOTTOM)
		{
			m_nStatsScroll = m_nStatsScroll + 2 * dt < STATS_BOTTOM ? m_nStatsScroll + 2 * dt : STATS_BOTTOM;
			if (m_pArrowDown && m_pArrowDown->GetAnimObject())
				m_pArrowDown->GetAnimObject()->SetVisible(false);
		}
	}
	// The halving never quite reaches 0, so a tiny rest is cut off.
	if (m_fStatsScrollSpeed > -0.01f && m_fStatsScrollSpeed < 0.01f)
		m_fStatsScrollSpeed = 0;
}

int PageBrainCharts::Update()
{
	ModeCommon::MusicOn(MUSIC_CHART, 500);
	// Opening and going back both build the page the path now points at; going back first clears
	// the coach's tip and releases the old items. Leaving only releases them.
	if (m_layout.IsStateJump(UIT_OPENED))
		CreateMenuItemSceneNode(0);
	else if (m_layout.IsStateJump(UIT_BACK))
	{
		if (CoachManager::msSingleton && CoachManager::msSingleton->m_pPageTips)
			CoachManager::msSingleton->m_pPageTips->pushText(-1, false, 0);
		UILayout::setBasePos(0);
		ReleaseMenuItem();
		CreateMenuItemSceneNode(0);
	}
	else if (m_layout.IsStateJump(UIT_LEAVE))
	{
		UILayout::setBasePos(0);
		ReleaseMenuItem();
	}
	// Read after the state changes above, since they may have built another page.
	const int cursor = UILayout::mpUIPagePath ? *UILayout::getPath()->active() : 0;
	switch (m_nChartPage)
	{
	case CHART_PAGE_BRAIN:
		refreshTotalScore();
		// All six are offered, but refreshCategory draws only the one under the cursor.
		for (int c = 0; c < 6; ++c)
			refreshCategory(c);
		break;
	case CHART_PAGE_STRESS:
	case CHART_PAGE_VISION:
		refreshStress(cursor);
		break;
	case CHART_PAGE_STATS:
		UpdateStatsScroll(int(UniqueTimer::GetGameClock().GetIntervalTime()));
		for (NMAspriteSceneNode* arrow : {m_pArrowUp, m_pArrowDown})
			if (arrow)
				arrow->UpdateAnimation(float(gRealTimeInterval));
		break;
	default:
		break;
	}
	if (m_nChartPage != CHART_PAGE_MAIN)
	{
		// The move sound is the sign that the cursor has gone to another item, so the tip changes
		// then and not on every frame.
		if (m_layout.m_core.moveSound && m_nChartPage != CHART_PAGE_STATS)
			PushTip(TipOf(m_nChartPage, cursor));
		if (CoachManager::msSingleton && CoachManager::msSingleton->m_pPageTips)
			CoachManager::msSingleton->m_pPageTips->Update();
	}
	if (m_layout.m_pDriver)
		UpdateController();
	const int released = PageTB::msSingleton ? PageTB::msSingleton->m_nReleasedButton : -1;
	// Button 1 leaves the page, so the items are released before the caller is told; other values
	// are passed on unchanged.
	if (released == 1)
	{
		UILayout::setBasePos(0);
		ReleaseMenuItem();
		return 1;
	}
	return released;
}

void PageBrainCharts::PaintStatistics()
{
	const UIUnitCore& item = m_layout.m_unitCores[0];
	// The item's position counts from the middle of an 854 by 480 screen with y upwards, so it is
	// turned into pixels from the top left corner: an item at 0, 0 gives 327, 240.
	const int bx = int(item.pos[0] - 100) + 854 / 2, by = 480 / 2 - int(item.pos[1]);
	// The rows and their strips use the scrolled height; the panel and the arrows use by and stay
	// where they are.
	const int sy = by + m_nStatsScroll;
	GFX_Start2DRender();
	m_pStatsPanel->PaintFrame(0, float(bx), float(by), 0);
	video::IVideoDriver* driver = Root::msSingleton ? Root::msSingleton->m_pDriver : nullptr;
	if (driver)
		driver->setScissor(core::rect<s32>(m_rcStatsClip[0], m_rcStatsClip[1], m_rcStatsClip[2], m_rcStatsClip[3]));
	for (int k = 0; k < 5; ++k)
		m_pStatsPanel->PaintFrame(1, float(bx), float(sy - 40 + 80 * k), 0);
	const bool japanese = LangMgr::IsJapanese();
	FontManager* fonts = FontManager::msSingleton;
	for (int k = 0; k < STATS_ROWS && fonts; ++k)
	{
		for (int part = 0; part < 2; ++part)
		{
			// The Japanese font is a single one that is coloured for label and value, while the
			// others come as a white and a yellow font.
			Font* font = japanese ? fonts->GetFont(FontManager::FONT_JAPANESE, 0, 1.5f, 0xFFFFFFFF)
								  : fonts->GetFont(part ? FontManager::FONT_YELLOW : FontManager::FONT_WHITE, 1, 1.5f, 0xFFFFFFFF);
			if (!font)
				continue;
			if (japanese)
				font->SetFontColor(part ? 0xFFFFFF00 : 0xFFFFFFFF);
			// A row is 80 high with its value 40 below the label, so row 0 has them at sy - 110
			// and sy - 70, and row 1 starts at sy - 30.
			font->DrawText(m_szStatsText[2 * k + part], bx, sy - 110 + 80 * k + 40 * part, Font::FONT_ALIGN_HCENTER, -1, 2);
		}
	}
	// The clip ends before the arrows, which are therefore drawn whole.
	if (driver)
		driver->resetScissor();
	if (m_pArrowUp && m_pArrowUp->GetAnimObject())
	{
		m_pArrowUp->GetAnimObject()->SetPosition(bx + 180, by - 110, 0);
		m_pArrowUp->GetAnimObject()->Draw();
	}
	if (m_pArrowDown && m_pArrowDown->GetAnimObject())
	{
		m_pArrowDown->GetAnimObject()->SetPosition(bx + 180, by + 110, 0);
		m_pArrowDown->GetAnimObject()->Draw();
	}
	GFX_End2DRender();
}

void PageBrainCharts::Paint()
{
	UIUNavigator* nav = static_cast<UIUNavigator*>(m_layout.m_pUnits[UILayout::NAVIGATOR_UNIT]);
	const int cursor = UILayout::mpUIPagePath ? *UILayout::getPath()->active() : 0;
	// The cursor is checked against the seven captions before it is used as an index, as it is
	// below against the twelve month titles.
	if (m_nChartPage == CHART_PAGE_BRAIN && nav && cursor >= 0 && cursor < 7)
		nav->m_captionMode = k_BrainchartsNameIdx[cursor];
	else if ((m_nChartPage == CHART_PAGE_STRESS || m_nChartPage == CHART_PAGE_VISION) && nav)
	{
		// In this mode the page writes the caption itself: the current month when nothing is
		// recorded, else the title FillMonthCharts made for the month under the cursor.
		nav->m_captionMode = -3;
		if (m_nMonthCount < 1)
		{
			const CCalendarDate today = CCalendar::GetDate();
			MonthTitle(today.month, today.year, nav->m_caption);
		}
		else if (cursor >= 0 && cursor < 12)
			Copy(nav->m_caption, m_szMonthTitle[cursor], MONTH_TITLE);
	}
	else if (m_nChartPage == CHART_PAGE_STATS && m_pStatsPanel)
		PaintStatistics();
	if (PageTB::msSingleton)
		PageTB::msSingleton->Paint(0);
}
