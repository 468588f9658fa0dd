// The layout engine inside every menu. The page path it reads is shared by all menus,
// pages and modes; the running state chooses which path that is.
#ifndef CORTEX_GAMEMENU_UILAYOUT_H
#define CORTEX_GAMEMENU_UILAYOUT_H

class UIPagePath;

class UILayout
{
public:
	//! The shared path; a bug to ask before a state has chosen one.
	static UIPagePath* getPath();

	static UIPagePath* mpUIPagePath;
};

#endif
