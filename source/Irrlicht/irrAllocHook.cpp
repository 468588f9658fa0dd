#include "irrMemHint.h"

// A hint form of new must never hand back null (the compiler assumes it cannot),
// so a zero-sized request asks the allocator for one byte instead.
void* operator new(unsigned long size, irr::MemHint hint)
{
	return IrrAlloc(size ? size : 1, hint);
}

void* operator new[](unsigned long size, irr::MemHint hint)
{
	return IrrAlloc(size ? size : 1, hint);
}

// Runs only when a constructor fails inside a hint-form new.
void operator delete(void* p, irr::MemHint) noexcept
{
	IrrFree(p);
}

void operator delete[](void* p, irr::MemHint) noexcept
{
	IrrFree(p);
}
