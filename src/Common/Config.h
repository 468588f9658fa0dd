// Shared helpers of the game core.
#ifndef CORTEX_COMMON_CONFIG_H
#define CORTEX_COMMON_CONFIG_H

#include "Common/Assert.h"

//! Releases an engine object the caller holds alone (an opened file, an XML reader or
//! writer, a text layer): another holder would mean a leak or a use after release
//! elsewhere, so that is a bug. Clears the pointer; null is ignored.
template <typename T>
inline void SAFE_DROP(T*& p)
{
	if (!p)
		return;
	NM_ASSERT(p->getReferenceCount() == 1);
	p->drop();
	p = nullptr;
}

//! Takes a scene node the caller holds alone out of its scene: held once and still
//! under a parent, or it is a bug. Clears the pointer; null is ignored.
template <typename T>
inline void SAFE_REMOVE(T*& p)
{
	if (!p)
		return;
	NM_ASSERT(p->getReferenceCount() == 1);
	if (!p->getParent())
		NM_ASSERT(0);
	p->remove();
	p = nullptr;
}

#endif
