/*
 * Runs a game's three-screenshot slideshow on the caller's clock: setGame restarts it, Tick limits
 * the work to a fixed interval, and changeScreen picks the shot and its alpha.
 */
#include "IGP/IGPWhatsNew.h"

#include "IGP/IGPCoverFlow.h"
#include "IGP/IGPGame.h"

#include <cmath>

void WhatsNewViewController::setGame(IGPGame* game, double now)
{
	m_currentGame = game;
	m_currentScreenshot = 0;
	m_landscape = game && game->IsLandscape(0);
	m_isLoading = false;
	m_lastChange = now;
	m_alpha = 0;
}

void WhatsNewViewController::grayScreen()
{
	m_isLoading = true;
	m_landscape = false;
}

bool WhatsNewViewController::Tick(double now)
{
	// A microsecond's slack keeps sums of the interval from missing their own tick.
	const double slack = 1e-6;
	// A negative value means unarmed: the first call only sets the deadline.
	if (m_nextTick < 0)
		m_nextTick = now + kTimerInterval;
	if (now < m_nextTick - slack)
		return false;
	// A late timer fires once and keeps its rhythm.
	m_nextTick += kTimerInterval * (std::floor((now - m_nextTick + slack) / kTimerInterval) + 1);
	changeScreen(now);
	return true;
}

void WhatsNewViewController::changeScreen(double now)
{
	// The grey screen stays opaque and the slideshow halts until setGame clears the flag.
	if (m_isLoading)
	{
		m_alpha = 1;
		return;
	}
	if (now - m_lastChange > kScreenshotTime && m_currentGame)
	{
		m_lastChange = now;
		m_currentScreenshot = (m_currentScreenshot + 1) % 3;
		m_landscape = m_currentGame->IsLandscape(m_currentScreenshot);
	}
	// Computed after the switch, so a new shot starts at e = 0; at 3.5 the second ramp gets 0.5.
	const float e = static_cast<float>(now - m_lastChange);
	m_alpha = e > 3.0f ? lineal(e - 3.0f, 1, 1, 0) : lineal(e, 1, 0, 1);
}
