/*
 * Creates an OpenAL context and gives the zero pages of its largest new memory block back to the
 * system. The process's memory map is read before and after the creation, and the block is the
 * biggest candidate found only in the second list. That block is scanned page by page and its runs
 * of zero pages are dropped with madvise. When no fitting block turns up only the saving is lost:
 * the context is returned all the same.
 */
#include "SfxEngine/AudioContext.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace
{
	struct Mapping
	{
		std::uintptr_t start = 0, end = 0;
		std::string perms;
		bool named = false;
	};

	std::vector<Mapping> ReadMappings()
	{
		std::vector<Mapping> maps;
		std::ifstream in("/proc/self/maps");
		std::string line;
		while (std::getline(in, line))
		{
			Mapping m;
			unsigned long long start = 0, end = 0, offset = 0, inode = 0;
			char perms[8] = {}, dev[16] = {};
			int used = 0;
			// The closing %n is not counted in sscanf's result, so six means a full match. Text
			// left after that position is the mapping's name, such as [heap].
			if (std::sscanf(line.c_str(), "%llx-%llx %7s %llx %15s %llu %n", &start, &end, perms, &offset, dev, &inode,
					&used) < 6)
				continue;
			m.start = start;
			m.end = end;
			m.perms = perms;
			m.named = inode != 0 || (used > 0 && used < (int)line.size());
			maps.push_back(m);
		}
		return maps;
	}

	//! The private anonymous writable mappings that are neither a thread's stack (its guard
	//! page lies just below) nor a malloc arena's heap (aligned, its reserve lies just above):
	//! blocks that malloc mapped for one large allocation.
	std::vector<Mapping> LargeBlocks()
	{
		const std::uintptr_t kArenaAlign = 64u << 20;
		const std::vector<Mapping> maps = ReadMappings();
		std::vector<Mapping> blocks;
		for (size_t i = 0; i < maps.size(); ++i)
		{
			const Mapping& m = maps[i];
			if (m.perms != "rw-p" || m.named)
				continue;
			const bool guardBelow = i > 0 && maps[i - 1].end == m.start && maps[i - 1].perms == "---p";
			const bool reserveAbove = i + 1 < maps.size() && maps[i + 1].start == m.end && maps[i + 1].perms == "---p"
					&& m.start % kArenaAlign == 0;
			if (!guardBelow && !reserveAbove)
				blocks.push_back(m);
		}
		return blocks;
	}

	// Both ends must match, so a mapping that grew counts as new.
	bool Known(const std::vector<Mapping>& maps, const Mapping& m)
	{
		for (const Mapping& k : maps)
			if (k.start == m.start && k.end == m.end)
				return true;
		return false;
	}
}

unsigned long ReleaseZeroPages(void* start, void* end)
{
	const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
	// The start rounds up and the end down, so only whole pages are touched: with 4096-byte pages,
	// 5000 to 13000 becomes 8192 to 12288.
	std::uintptr_t p = (reinterpret_cast<std::uintptr_t>(start) + page - 1) / page * page;
	const std::uintptr_t last = reinterpret_cast<std::uintptr_t>(end) / page * page;
	unsigned long released = 0;
	std::uintptr_t run = 0;
	// Ends the open run of zero pages at the given address with one madvise for the whole run; run
	// is 0 when none is open, and a refused call adds nothing to the count.
	auto flush = [&](std::uintptr_t to) {
		if (run && to > run && madvise(reinterpret_cast<void*>(run), to - run, MADV_DONTNEED) == 0)
			released += to - run;
		run = 0;
	};
	for (; p < last; p += page)
	{
		const std::uint64_t* words = reinterpret_cast<const std::uint64_t*>(p);
		bool zero = true;
		for (std::uintptr_t i = 0; zero && i < page / sizeof(std::uint64_t); ++i)
			zero = words[i] == 0;
		if (zero && !run)
			run = p;
		else if (!zero)
			flush(p);
	}
	// A run that reaches the end has met no non-zero page to close it.
	flush(last);
	return released;
}

ALCcontext* CreateAudioContext(ALCdevice* device, const ALCint* attributes)
{
	const std::vector<Mapping> before = LargeBlocks();
	ALCcontext* context = alcCreateContext(device, attributes);
	if (!context)
		return nullptr;
	// The largest block the creation mapped is its sources' room; nothing plays yet, so
	// nothing writes there until the game starts a sound on this thread.
	const Mapping* room = nullptr;
	const std::vector<Mapping> after = LargeBlocks();
	for (const Mapping& m : after)
		if (!Known(before, m) && (!room || m.end - m.start > room->end - room->start))
			room = &m;
	if (room && room->end - room->start >= (1u << 20))
		ReleaseZeroPages(reinterpret_cast<void*>(room->start), reinterpret_cast<void*>(room->end));
	return context;
}
