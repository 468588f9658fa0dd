// A fixed scratch heap for per-draw temporary arrays: a block costs a few word writes
// instead of a general allocation. Blocks are taken at the top only; each is n 32-bit
// words, a head tag, the payload and a tail tag, both tags n while in use and -n when
// free, so neighbours can be found and merged in constant time.
#ifndef __C_PROCESS_BUFFER_HEAP_H_INCLUDED__
#define __C_PROCESS_BUFFER_HEAP_H_INCLUDED__

#include "irrTypes.h"

namespace irr
{

class CProcessBufferHeap
{
public:
	//! Takes no memory yet: the area is taken on the first allocation. Constant
	//! initialisation, so the global heap is usable from any static initialiser.
	constexpr explicit CProcessBufferHeap(s32 capacity)
		: Capacity(capacity), Memory(0), Start(0), End(0), Top(0)
	{
	}

	//! Frees the area; blocks still in use are reported to the engine log first.
	~CProcessBufferHeap();

	//! A block of at least `bytes` bytes, 4-byte aligned, or null when it does not fit
	//! above the top (or `bytes` is negative).
	void* allocate(s32 bytes);

	//! Frees a block from allocate(); null is ignored.
	void release(void* block);

	s32 getCapacity() const { return Capacity; }

	//! Bytes from the start of the block area to the top, tags included.
	s32 getUsedBytes() const { return (s32)((Top - Start) * sizeof(s32)); }

private:
	CProcessBufferHeap(const CProcessBufferHeap&) = delete;
	CProcessBufferHeap& operator=(const CProcessBufferHeap&) = delete;

	bool takeMemory();

	s32 Capacity;
	s32* Memory; // guard word, then the block area
	s32* Start;
	s32* End;
	s32* Top; // first free word above every block
};

//! The program's one heap, 65,536 bytes.
extern CProcessBufferHeap ProcessBufferHeap;

//! A block of the program's heap, or null when the request does not fit.
void* allocProcessBuffer(int bytes);

//! Frees a block from allocProcessBuffer (null is ignored).
void releaseProcessBuffer(void* buffer);

} // end namespace irr

#endif
