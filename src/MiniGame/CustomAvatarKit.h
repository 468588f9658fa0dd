// The avatar manager's custom actors as the people minigames show them: placed under a
// screen point at a camera depth of the avatars' own scene, and drawn inside a 3-D pass
// on that scene. Every call does nothing without an avatar manager (headless tools).
#ifndef CORTEX_MINIGAME_CUSTOMAVATARKIT_H
#define CORTEX_MINIGAME_CUSTOMAVATARKIT_H

class AvatarManager;

namespace CustomAvatarKit
{
	//! The avatar manager once it has loaded its avatars; null before, or without one.
	AvatarManager* Avatars();
	//! Places custom actor avatar under the design-space point (x, y) at camera depth.
	void Place(int avatar, int x, int y, float depth);
	//! Starts and ends a 3-D pass on the avatars' scene; Begin is false without one.
	bool Begin();
	void End();
	//! Places and draws the head of avatar (inside Begin/End).
	void DrawFace(int avatar, int x, int y, float depth, bool advance);
	//! The no-repeat bag of look indices holds at most 256 values.
	int BagSize(int looks);
	//! Custom slots left after the manager's offset (the tutorial plays with one).
	int FreeSlots();
}

#endif
