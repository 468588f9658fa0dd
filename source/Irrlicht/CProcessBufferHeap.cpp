#include "CProcessBufferHeap.h"
#include "irrMemHint.h"
#include "os.h"

#include <cstdint>
#include <cstdio>

namespace irr
{

CProcessBufferHeap ProcessBufferHeap(65536);

void* allocProcessBuffer(int bytes)
{
	return ProcessBufferHeap.allocate(bytes);
}

void releaseProcessBuffer(void* buffer)
{
	ProcessBufferHeap.release(buffer);
}

bool CProcessBufferHeap::takeMemory()
{
	if (Capacity < 4)
		return false;
	const s32 areaWords = (s32)(((s64)Capacity + 3) / 4);
	Memory = (s32*)IrrAlloc((unsigned long)(areaWords + 1) * sizeof(s32), EMH_DEFAULT);
	if (!Memory)
		return false;
	// the guard below the first block reads as "in use", so no merge walks past it
	Memory[0] = 0;
	Start = Top = Memory + 1;
	End = Start + areaWords;
	return true;
}

void* CProcessBufferHeap::allocate(s32 bytes)
{
	if (bytes < 0)
		return 0;
	if (!Memory && !takeMemory())
		return 0;
	const s64 n = ((s64)bytes + 3) / 4 + 2;
	if (End - Top < n)
		return 0;
	s32* head = Top;
	head[0] = (s32)n;
	head[n - 1] = (s32)n;
	Top += n;
	return head + 1;
}

void CProcessBufferHeap::release(void* block)
{
	if (!block)
		return;
	s32* head = (s32*)block - 1;
	s32 n = head[0];
	s32* tail = head + n - 1;
	head[0] = -n;
	tail[0] = -n;

	if (Top[-1] < 0)
	{
		// the topmost block: lower the top past it and past a free block right below
		Top -= n;
		if (Top[-1] < 0)
			Top += Top[-1];
		return;
	}

	if (head[-1] < 0)
	{
		// join the free block below
		head += head[-1];
		n -= head[0];
		head[0] = -n;
		tail[0] = -n;
	}
	if (tail[1] < 0)
	{
		// join the free block above
		n -= tail[1];
		tail = head + n - 1;
		head[0] = -n;
		tail[0] = -n;
	}
}

CProcessBufferHeap::~CProcessBufferHeap()
{
	if (!Memory)
		return;
	if (Top != Start)
	{
		os::Printer::log("Destroying process buffer heap with allocated blocks:", ELL_ERROR);
		for (s32* head = Start; head < Top;)
		{
			const s32 n = head[0];
			if (n > 0)
			{
				char line[64];
				snprintf(line, sizeof(line), "0x%08llx: %8d",
						(unsigned long long)(uintptr_t)(head + 1), n * 4 - 8);
				os::Printer::log(line, ELL_ERROR);
				head += n;
			}
			else
				head -= n;
		}
	}
	IrrFree(Memory);
	Memory = Start = End = Top = 0;
}

} // end namespace irr
