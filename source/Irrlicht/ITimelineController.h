// Selects animation clips for animators that play timelines. Nothing in the engine
// implements it; animators only forward to one when it is set.
#ifndef __I_TIMELINE_CONTROLLER_H_INCLUDED__
#define __I_TIMELINE_CONTROLLER_H_INCLUDED__

#include "IReferenceCounted.h"

namespace irr
{
namespace scene
{

class ITimelineController : public virtual IReferenceCounted
{
public:
	virtual bool setAnimationClip(s32 index) = 0;
	virtual bool setAnimationClip(const c8* name) = 0;
	virtual s32 getAnimationClipIndex(const c8* name) = 0;
};

} // end namespace scene
} // end namespace irr

#endif
