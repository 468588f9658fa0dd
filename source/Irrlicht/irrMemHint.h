// The engine's allocation hint and the game allocator it ends in.
#ifndef __IRR_MEM_HINT_H_INCLUDED__
#define __IRR_MEM_HINT_H_INCLUDED__

namespace irr
{
	//! Passed by every engine allocation site; nothing reads it.
	enum MemHint
	{
		EMH_DEFAULT = 0
	};
}

//! The game's allocator (src/Common/MemoryLog): zero-filled blocks, null for size 0,
//! fatal assertion when the heap is exhausted.
void* IrrAlloc(unsigned long size, irr::MemHint hint);
void IrrFree(void* block);

void* operator new(unsigned long size, irr::MemHint hint);
void* operator new[](unsigned long size, irr::MemHint hint);
void operator delete(void* p, irr::MemHint hint) noexcept;
void operator delete[](void* p, irr::MemHint hint) noexcept;

#endif
