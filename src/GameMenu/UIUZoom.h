// A small pop: the value grows past its base, shrinks back onto it and rests there.
#ifndef CORTEX_GAMEMENU_UIUZOOM_H
#define CORTEX_GAMEMENU_UIUZOOM_H

class UIUZoom
{
public:
	enum { ZOOM_IDLE = 0, ZOOM_GROW = 1, ZOOM_SHRINK = 2, ZOOM_END = 3 };

	virtual ~UIUZoom() {}

	//! One step of dt seconds; the value after it.
	float update(float dt);

	int m_state = ZOOM_IDLE;
	float m_value = 0.0f;
	float m_base = 0.0f;
};

#endif
