// The menus' table of picture paths, addressed by fixed entry numbers. A colour variant
// is entry base + colour style (0 blue, 1 green, 2 purple, 3 red, 4 yellow, 5 autumn).
#ifndef CORTEX_GAMEMENU_PAGERES_H
#define CORTEX_GAMEMENU_PAGERES_H

enum PageResEntry
{
	PAGERES_MASK = 1,
	PAGERES_ITEM_BG = 2,           //!< + colour style
	PAGERES_ITEM_BG_GREY = 8,
	PAGERES_CATEGORY_BG = 9,       //!< + category 0..4
	PAGERES_CATEGORY_ICON = 23,    //!< + category 0..4
	PAGERES_LEVEL_ICON = 32,       //!< + level 0..2
	PAGERES_LOCK = 35,
	PAGERES_MUSIC = 36,
	PAGERES_VOLUME = 37,
	PAGERES_REORIENTATION = 41,
	PAGERES_COUNT = 53
};

extern const char* const PageRes[PAGERES_COUNT];

#endif
