// Animator interface, widened with a time pass, bind notifications, argument-free cloning
// and timeline hooks.
#ifndef __I_SCENE_NODE_ANIMATOR_H_INCLUDED__
#define __I_SCENE_NODE_ANIMATOR_H_INCLUDED__

#include "IReferenceCounted.h"
#include "vector3d.h"
#include "ESceneNodeAnimatorTypes.h"
#include "IAttributeExchangingObject.h"
#include "IEventReceiver.h"
#include "ITimelineController.h"

namespace irr
{
namespace io
{
	class IAttributes;
}
namespace scene
{
class ISceneNode;
class ISceneManager;

//! Animator kinds of the game's own animator factory.
const s32 ESNAT_GAME_UV = 11;
const s32 ESNAT_GAME_PULSE = 12;

class ISceneNodeAnimator : public io::IAttributeExchangingObject, public IEventReceiver
{
public:
	ISceneNodeAnimator() : TimelineCtrl(0) {}

	virtual ~ISceneNodeAnimator()
	{
		if (TimelineCtrl)
			TimelineCtrl->drop();
	}

	virtual void animateNode(ISceneNode* node, u32 timeMs) = 0;

	//! The time pass: advances time without animating (the default does nothing).
	virtual void updateTime(u32 timeMs) {}

	//! Returns a new animator with one reference, not attached to any node; null when
	//! the animator cannot be copied. The arguments serve engine animators that need them.
	virtual ISceneNodeAnimator* createClone(ISceneNode* node = 0, ISceneManager* newManager = 0) = 0;

	virtual bool isEventReceiverEnabled() const { return false; }

	virtual bool OnEvent(const SEvent& event) { return false; }

	virtual ESCENE_NODE_ANIMATOR_TYPE getType() const { return ESNAT_UNKNOWN; }

	virtual bool hasFinished(void) const { return false; }

	virtual void onBind(ISceneNode* node) {}

	virtual void onUnbind(ISceneNode* node) {}

	// Clip selection needs a controller; callers set one before asking.
	virtual bool setAnimationClip(s32 index) { return TimelineCtrl->setAnimationClip(index); }
	virtual bool setAnimationClip(const c8* name) { return TimelineCtrl->setAnimationClip(name); }
	virtual s32 getAnimationClipIndex(const c8* name) { return TimelineCtrl->getAnimationClipIndex(name); }

	virtual void setTimelineCtrl(ITimelineController* ctrl)
	{
		// grab first, so setting the held controller again keeps it alive
		if (ctrl)
			ctrl->grab();
		if (TimelineCtrl)
			TimelineCtrl->drop();
		TimelineCtrl = ctrl;
	}

	virtual const ITimelineController* getTimelineCtrl() const { return TimelineCtrl; }
	virtual ITimelineController* getTimelineCtrl() { return TimelineCtrl; }

	virtual u32 getLength() { return 0; }
	virtual void computeAnimationValues(u32 timeMs) {}
	virtual void applyAnimationValues(u32 timeMs) {}

protected:
	ITimelineController* TimelineCtrl;
};

} // end namespace scene
} // end namespace irr

#endif
