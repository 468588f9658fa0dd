// What the layout engine, its drivers and its units share: the ring arithmetic over the
// item indices of a layout, and the colour style that picks item backgrounds, slider
// frames and title-bar images.
#ifndef CORTEX_GAMEMENU_UIUDEF_H
#define CORTEX_GAMEMENU_UIUDEF_H

//! The signed shortest step from position b to position a on a ring of n; half the ring
//! counts forward.
int getOff(int a, int b, int n);
//! (a + step) on a ring of n; meant for |step| <= n.
int round_clamp(int a, int step, int n);
//! The index off places from a on a ring of num; |off| must stay below num.
int getPN(int a, int off, int num);

//! The scene style of the current stage (0 blue, 1 green, 2 purple, 3 red, 4 yellow,
//! 5 autumn). A stage without scene (-1) and anything out of range count as blue: the
//! tables indexed by base + style hold other pictures before and after the six.
int GetMenuColorStyle();
//! The same rule for a style from elsewhere.
int ClampColorStyle(int style);

class AnimObject2D;
//! A sprite of the menus, enabled, visible and at that scale; null when the sprite or
//! its picture does not load, or while there is no video driver (headless tools).
AnimObject2D* NewMenuSprite(const char* sprite, const char* image, float scale);

#endif
