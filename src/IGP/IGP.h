// The promotion catalogue of the maker's other games, opened from the game's menu.
#ifndef CORTEX_IGP_IGP_H
#define CORTEX_IGP_IGP_H

//! One touch as the catalogue receives it, in the portrait view's points.
struct Touch
{
	int phase;  //!< 0 began, 1 moved, 2 stationary, 3 ended, 4 cancelled
	float prevX;
	float prevY;
	float x;
	float y;
	int tapCount;
};

class IGP
{
public:
	IGP(void* application, void* window, void* view, int language);
	~IGP();

	//! Whether the catalogue draws in this frame.
	bool MustRender() const;
	//! Paints the catalogue; true once it has closed.
	bool PaintIGP();
	void handleTouch(Touch touch);
	//! The application resigned active / became active.
	void HideNotify();
	void ShowNotify();

	int GetLanguage() const { return m_nLanguage; }

private:
	int m_nLanguage;
};

#endif
