// The result chart of a training: a panel slides in, its three rows (right, wrong,
// accuracy) fade in one after another, the total counts up and the grade stamp falls
// onto the panel, turning.
#ifndef CORTEX_GAMEMENU_PAGECHART_H
#define CORTEX_GAMEMENU_PAGECHART_H

#include "GameMenu/GameMenu.h"
#include "GameMode/ChartData.h"

class AnimObject2D;
class NMAspriteSceneNode;

class PageChart : public GameMenu
{
public:
	enum { RESOURCE_COUNT = 6 };
	static const char* const mResource[RESOURCE_COUNT];

	PageChart();
	~PageChart() override;

	//! Builds the panel, the stamp and the title bar once per scene.
	int CreateMenuItemSceneNode(int) override;
	//! One step of the show; -1 (the page has no items).
	int Update() override;
	void Paint() override;
	//! Copies the result; the count starts again from 0.
	void setScoreBoardData(const ChartData* data);
	//! True once the stamp rests on the panel.
	bool IsShowComplete() const { return m_nShowPhase > 3 && m_fScale == 1.5f; }
	void setPageExisting(bool existing) { m_bPageExisting = existing; }
	//! The music of a grade: 149 for 0 to 3, 135 for 4 to 6, -1 for others.
	static int Music(int grade);

	ChartData m_data;
	//! Shown step: 0 to 2 a row fades in, 3 the total counts up, 4 and above the stamp.
	int m_nShowPhase;
	//! The stamp's scale, falling from 10 onto 1.5.
	float m_fScale;
	bool m_bPageExisting;
	//! The total as shown while it counts up.
	int m_nShownTotal;
	//! Horizontal offset of the panel while it slides in; 0 once in place.
	int m_nSlide;
	//! Fade of the row coming in, 0 to 1.
	float m_fProgress;
	AnimObject2D* m_pChart;
	NMAspriteSceneNode* m_pStamp;
};

#endif
