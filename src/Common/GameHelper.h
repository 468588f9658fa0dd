// Helpers every screen and minigame leans on: the running state time, the highlight
// pulses of paints and scene nodes, and distinct random draws from a pool.
#ifndef CORTEX_COMMON_GAMEHELPER_H
#define CORTEX_COMMON_GAMEHELPER_H

class RenderFX;
namespace irr
{
	namespace scene
	{
		class ISceneNode;
	}
}

class GameHelper
{
public:
	enum { PULSE_SLOTS = 5 };

	static void ResetTimer() { m_stateLapse = 0; }
	//! Adds the game clock's last frame interval.
	static void UpdateTimer();

	//! Advances the pulse of the slot (0..4) by the game clock's interval and gives
	//! fx the pulse flag alone and the level: a triangle wave from 0 to 0.5 and back,
	//! periodMs each way; a period below 1 gives a steady 0.5.
	static void SetPulse(RenderFX& fx, int periodMs, int slot);
	//! The same on the one pulse shared by all nodes, drawn with the highlight
	//! material; a null node is ignored.
	static void SetPulse(irr::scene::ISceneNode* node, int periodMs);
	//! Clears fx's pulse flag and makes its corners opaque white.
	static void ResetPulse(RenderFX& fx);
	//! Back to the game's vertex-alpha material; a null node is ignored.
	static void ResetPulse(irr::scene::ISceneNode* node);

	//! Fills out[0..count-1] (from the last entry down) with distinct entries drawn
	//! from pool[0..poolSize-1]; count -1 means all. The drawn entries leave the pool,
	//! whose first poolSize - count entries then hold the rest. 1 <= count <= poolSize.
	static void RandNoOverlap(int*& pool, int*& out, int poolSize, int count);

	static unsigned int m_stateLapse;

	struct Pulse
	{
		int direction; //!< 0 rising, 1 falling
		int elapsed;   //!< ms since the last turn
		float level;
	};
	static Pulse s_pulses[PULSE_SLOTS];
	static Pulse s_nodePulse;

private:
	static void Advance(Pulse& pulse, int periodMs);
};

#endif
