/*
 * Keeps time-driven state in static members that the whole game shares: a running total of frame
 * time and the highlight pulses. Each SetPulse call moves its pulse on by one frame interval and
 * copies the level to a paint or a node's materials. A pulse should therefore be set once a frame,
 * as two users of one slot would make it run twice as fast. RandNoOverlap stands apart and uses up
 * the caller's pool.
 */
#include "Common/GameHelper.h"

#include "Common/Assert.h"
#include "Common/RenderFX.h"
#include "Utility/Math.h"
#include "Utility/UniqueTimer.h"

#include "irrlicht.h"

unsigned int GameHelper::m_stateLapse = 0;
GameHelper::Pulse GameHelper::s_pulses[PULSE_SLOTS] = {};
GameHelper::Pulse GameHelper::s_nodePulse = {};

// The game's material types: vertex alpha, and texture plus a grey add level.
static const int k_MaterialVertexAlpha = 26;
static const int k_MaterialColorAdd = 29;

void GameHelper::UpdateTimer()
{
	m_stateLapse += UniqueTimer::GetGameClock().GetIntervalTime();
}

void GameHelper::Advance(Pulse& pulse, int periodMs)
{
	// Also keeps the division below from meeting a zero period.
	if (periodMs < 1)
	{
		pulse.level = 0.5f;
		return;
	}
	pulse.elapsed += int(UniqueTimer::GetGameClock().GetIntervalTime());
	// With a period of 1000, 250 ms after a turn give 0.125 on the way up and 0.375 on the way
	// down.
	const float ramp = float(pulse.elapsed) * 0.5f / float(periodMs);
	pulse.level = pulse.direction == 0 ? ramp : 0.5f - ramp;
	// The time past a turn is dropped.
	if (pulse.level > 0.5f)
	{
		pulse.elapsed = 0;
		pulse.level = 0.5f;
		pulse.direction = 1;
	}
	else if (pulse.level < 0.0f)
	{
		pulse.elapsed = 0;
		pulse.level = 0.0f;
		pulse.direction = 0;
	}
}

void GameHelper::SetPulse(RenderFX& fx, int periodMs, int slot)
{
	fx.m_effectFlags = RenderFX::FX_PULSE;
	const int enabledId = slot;
	NM_ASSERT(enabledId >= 0 && enabledId < 5);
	Advance(s_pulses[slot], periodMs);
	fx.m_pulseLevel = s_pulses[slot].level;
}

void GameHelper::SetPulse(irr::scene::ISceneNode* node, int periodMs)
{
	if (!node)
		return;
	Advance(s_nodePulse, periodMs);
	const irr::u32 count = node->getMaterialCount();
	node->setMaterialType(irr::video::E_MATERIAL_TYPE(k_MaterialColorAdd));
	for (irr::u32 i = 0; i < count; ++i)
		node->getMaterial(i).AddLevel = s_nodePulse.level;
}

void GameHelper::ResetPulse(RenderFX& fx)
{
	fx.m_effectFlags &= ~RenderFX::FX_PULSE;
	for (int i = 0; i < 4; ++i)
		fx.m_colors[i] = 0xFFFFFFFFu;
}

void GameHelper::ResetPulse(irr::scene::ISceneNode* node)
{
	if (!node)
		return;
	node->setMaterialType(irr::video::E_MATERIAL_TYPE(k_MaterialVertexAlpha));
}

void GameHelper::RandNoOverlap(int*& pool, int*& out, int poolSize, int count)
{
	if (count == -1)
		count = poolSize;
	NM_ASSERT(count >= 1 && count <= poolSize);
	// Each drawn slot is refilled from the end of the pool. From {1,2,3,4} with count 2, drawing
	// index 1 then 0 gives out = {1,2} and leaves 3,4 in front.
	while (true)
	{
		const int i = Math::Rand(0, poolSize - 1, 0);
		out[count - 1] = pool[i];
		pool[i] = pool[poolSize - 1];
		// Tested after the refill, so the last draw leaves the pool in order too.
		if (count == 1)
			break;
		--poolSize;
		--count;
	}
}
