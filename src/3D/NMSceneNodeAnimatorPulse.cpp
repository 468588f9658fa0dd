/*
 * Drives a node's highlight by computing a level from the time since the current phase began and
 * writing it to the node's materials. Two phases, rising and falling, hand over to each other at
 * the peak and at zero.
 */
#include "3D/NMSceneNodeAnimatorPulse.h"

#include "3D/NMCOpenGLMaterialRenderer.h"

#include "os.h"

using namespace irr;
using namespace irr::scene;

NMSceneNodeAnimatorPulse::NMSceneNodeAnimatorPulse(u32 periodMs, f32 peak, u32 now)
	: m_phaseStart(now), m_fPeak(peak), m_period(periodMs), m_fLevel(0.0f), m_phase(0)
{
}

void NMSceneNodeAnimatorPulse::animateNode(ISceneNode* node, u32 timeMs)
{
	if (!node)
		return;
	// A zero period holds the level at the peak and avoids a division by zero.
	if (m_period == 0)
		m_fLevel = m_fPeak;
	else
	{
		// With period 1000 and peak 0.5, half is 500, so 250 ms into either phase gives 0.25.
		const f32 half = (f32)(m_period / 2);
		const f32 elapsed = (f32)(u32)(timeMs - m_phaseStart);
		// a turn restarts from the clock's time now; the time past the turn is dropped
		if (m_phase == 0)
		{
			m_fLevel = elapsed * m_fPeak / half;
			if (m_fLevel > m_fPeak)
			{
				m_phaseStart = os::Timer::getTime();
				m_fLevel = m_fPeak;
				m_phase = 1;
			}
		}
		else
		{
			m_fLevel = m_fPeak - m_fPeak * elapsed / half;
			if (m_fLevel < 0.0f)
			{
				m_phaseStart = os::Timer::getTime();
				m_fLevel = 0.0f;
				m_phase = 0;
			}
		}
	}
	const u32 count = node->getMaterialCount();
	node->setMaterialType((video::E_MATERIAL_TYPE)NM_EMT_RGB_COLOR_ADD);
	for (u32 i = 0; i < count; ++i)
		node->getMaterial(i).AddLevel = m_fLevel;
}
