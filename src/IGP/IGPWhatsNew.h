// The cover tabs' screenshot panel: the slideshow of the centred game's three
// screenshots and the price on its buy button. A repeating timer steps it every 0.05 s:
// each screenshot fades in during its first second, stays two, fades out in its fourth
// and gives way to the next. While a new game's screenshots load the picture is blank.
#ifndef CORTEX_IGP_IGPWHATSNEW_H
#define CORTEX_IGP_IGPWHATSNEW_H

class IGPGame;

class WhatsNewViewController
{
public:
	static constexpr double kTimerInterval = 0.05;
	static constexpr double kScreenshotTime = 4.0;

	//! Shows the game's first screenshot (fading in from now) and its price.
	void setGame(IGPGame* game, double now);
	//! Blanks the picture while the next game's screenshots load.
	void grayScreen();
	//! The repeating timer at time now (seconds): fires changeScreen when an interval has
	//! passed since it last fired, once however many passed. True when it fired.
	bool Tick(double now);
	//! One slideshow step.
	void changeScreen(double now);

	IGPGame* CurrentGame() const { return m_currentGame; }
	int CurrentScreenshot() const { return m_currentScreenshot; }
	bool IsLoading() const { return m_isLoading; }
	//! The screenshot's alpha, 0..1, as the last step left it.
	float ScreenshotAlpha() const { return m_alpha; }
	//! The picture's frame: landscape for a wide screenshot; the portrait one while loading.
	bool LandscapeFrame() const { return m_landscape; }

private:
	IGPGame* m_currentGame = nullptr;
	int m_currentScreenshot = 0;
	double m_lastChange = 0;
	bool m_isLoading = false;
	bool m_landscape = false;
	float m_alpha = 0;
	double m_nextTick = -1;
};

#endif
