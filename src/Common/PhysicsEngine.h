// The physics engine the stages may use; no stage of the game moves bodies yet, so
// it holds nothing.
#ifndef CORTEX_COMMON_PHYSICSENGINE_H
#define CORTEX_COMMON_PHYSICSENGINE_H

#include "Common/Singleton.h"

class PhysicsEngine : public Singleton<PhysicsEngine>
{
public:
	PhysicsEngine() {}
	virtual ~PhysicsEngine() {}
};

#endif
