// Reference counting for every engine object, widened with onDelete(): drop() calls it
// while the whole object is still intact, so scene nodes can release their animators
// before any destructor runs.
#ifndef __I_IREFERENCE_COUNTED_H_INCLUDED__
#define __I_IREFERENCE_COUNTED_H_INCLUDED__

#include "irrTypes.h"
#include "irrMemHint.h"

namespace irr
{

class IReferenceCounted
{
public:
	IReferenceCounted() : DebugName(0), ReferenceCounter(1) {}

	virtual ~IReferenceCounted() {}

	//! Runs when the last reference is dropped, before the object is deleted.
	virtual void onDelete() {}

	void grab() const { ++ReferenceCounter; }

	bool drop() const
	{
		_IRR_DEBUG_BREAK_IF(ReferenceCounter <= 0)
		--ReferenceCounter;
		if (!ReferenceCounter)
		{
			IReferenceCounted* self = const_cast<IReferenceCounted*>(this);
			self->onDelete();
			delete self;
			return true;
		}
		return false;
	}

	s32 getReferenceCount() const { return ReferenceCounter; }

	const c8* getDebugName() const { return DebugName; }

protected:
	void setDebugName(const c8* newName) { DebugName = newName; }

private:
	const c8* DebugName;
	mutable s32 ReferenceCounter;
};

} // end namespace irr

#endif
