#include "Common/MemoryLog.h"

#include "Common/Assert.h"
#include "irrMemHint.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

// Every block the game gets starts out zeroed: code throughout relies on members
// it never sets reading as zero. Running out of memory is fatal.

void* operator new(unsigned long size)
{
	// A zero-sized request still needs a unique, valid address.
	void* mm = std::malloc(size ? size : 1);
	NM_ASSERT(mm);
	std::memset(mm, 0, size ? size : 1);
	return mm;
}

void* operator new[](unsigned long size)
{
	void* mm = std::malloc(size ? size : 1);
	NM_ASSERT(mm);
	std::memset(mm, 0, size ? size : 1);
	return mm;
}

// Exhaustion is fatal in the plain forms, so these never see a failure to report.
void* operator new(unsigned long size, const std::nothrow_t&) noexcept
{
	return operator new(size);
}

void* operator new[](unsigned long size, const std::nothrow_t&) noexcept
{
	return operator new[](size);
}

void operator delete(void* block) noexcept
{
	if (block)
		std::free(block);
}

void operator delete[](void* block) noexcept
{
	if (block)
		std::free(block);
}

void operator delete(void* block, unsigned long) noexcept
{
	operator delete(block);
}

void operator delete[](void* block, unsigned long) noexcept
{
	operator delete[](block);
}

void operator delete(void* block, const std::nothrow_t&) noexcept
{
	operator delete(block);
}

void operator delete[](void* block, const std::nothrow_t&) noexcept
{
	operator delete[](block);
}

void* IrrAlloc(unsigned long size, irr::MemHint)
{
	if (size == 0)
		return nullptr;
	void* mm = std::malloc(size);
	NM_ASSERT(mm);
	std::memset(mm, 0, size);
	return mm;
}

void IrrFree(void* block)
{
	if (block)
		std::free(block);
}

char Log::mLog[32] = "";
bool Log::mInitialized = false;
bool Log::mEnabled = true;

void Log::Initialize(const char* fileName)
{
	if (mInitialized)
		return;
	std::strncpy(mLog, fileName, sizeof(mLog) - 1);
	mLog[sizeof(mLog) - 1] = '\0';
	if (FILE* f = std::fopen(mLog, "wt"))
		std::fclose(f);
}

void Log::LogMsg(const char* text)
{
	if (!mEnabled || mLog[0] == '\0')
		return;
	if (FILE* f = std::fopen(mLog, "at"))
	{
		std::fputs(text, f);
		std::fclose(f);
	}
}
