// Hides a pointer from the optimizer, so reads of memory nobody initialized really
// happen and allocations the test makes are not folded away.
#ifndef CORTEX_TESTS_ESCAPE_H
#define CORTEX_TESTS_ESCAPE_H

template <typename T>
T* Escape(T* p)
{
	asm volatile("" : "+r"(p) : : "memory");
	return p;
}

#endif
