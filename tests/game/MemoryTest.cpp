/*
 * Checks the program's own heap functions: the forms of operator new and IrrAlloc. Two tables
 * drive the parameterised tests, one pairing allocators with their release functions and one
 * listing requests that cannot be met. Blocks must arrive zeroed even when the heap hands out used
 * memory, and a failed request must end the process with an assertion naming the allocator.
 * Requests for zero bytes are tested apart, because operator new and IrrAlloc answer them
 * differently.
 */
#include "Common/MemoryLog.h"
#include "Escape.h"
#include "irrMemHint.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstddef>
#include <functional>
#include <new>
#include <set>

namespace
{
	// A constructor that sets nothing: only the allocator can make these bytes zero.
	template <std::size_t N>
	struct Raw
	{
		Raw() {}
		unsigned char bytes[N];
	};

	// The size must match what allocate asks for, since the test reads and writes that many bytes.
	// The release must be the counterpart of the allocation: delete for new, delete[] for new[],
	// IrrFree for IrrAlloc.
	struct AllocatorCase
	{
		const char* name;
		std::size_t size;
		std::function<void*()> allocate;
		std::function<void(void*)> release;
	};

	// Lets GoogleTest print a case by its name instead of dumping its bytes.
	std::ostream& operator<<(std::ostream& out, const AllocatorCase& c)
	{
		return out << c.name;
	}

	// The block travels as void*, so it is cast back to the type it was created with before
	// delete.
	template <std::size_t N>
	void DeleteRaw(void* p)
	{
		delete static_cast<Raw<N>*>(p);
	}

	void DeleteChars(void* p)
	{
		delete[] static_cast<char*>(p);
	}

	// Blocks from the nothrow and hint forms are released by plain delete, so all these forms have
	// to share one heap.
	const AllocatorCase kAllocators[] = {
		{"PlainObject", 256, [] { return static_cast<void*>(new Raw<256>); }, DeleteRaw<256>},
		{"PlainObjectSmall", 24, [] { return static_cast<void*>(new Raw<24>); }, DeleteRaw<24>},
		{"PlainArray", 4000, [] { return static_cast<void*>(new char[4000]); }, DeleteChars},
		{"NothrowObject", 256, [] { return static_cast<void*>(new (std::nothrow) Raw<256>); }, DeleteRaw<256>},
		{"NothrowArray", 4000, [] { return static_cast<void*>(new (std::nothrow) char[4000]); }, DeleteChars},
		{"HintObject", 256, [] { return static_cast<void*>(new (irr::EMH_DEFAULT) Raw<256>); }, DeleteRaw<256>},
		{"HintArray", 4000, [] { return static_cast<void*>(new (irr::EMH_DEFAULT) char[4000]); }, DeleteChars},
		{"IrrAlloc", 4000, [] { return IrrAlloc(4000, irr::EMH_DEFAULT); }, IrrFree},
		{"IrrAllocSmall", 24, [] { return IrrAlloc(24, irr::EMH_DEFAULT); }, IrrFree},
	};

	class ZeroFilledBlocks : public testing::TestWithParam<AllocatorCase>
	{
	};
}

// Each round dirties and frees its block, so later rounds usually get the same dirty
// memory back from the heap; a fresh page would hide a missing fill.
TEST_P(ZeroFilledBlocks, EveryBlockStartsZeroedEvenWhenReused)
{
	const AllocatorCase& c = GetParam();
	for (int round = 0; round < 4; ++round)
	{
		unsigned char* block = Escape(static_cast<unsigned char*>(c.allocate()));
		ASSERT_NE(block, nullptr);
		// The non-zero bytes are counted, so a bad block gives one failure per round instead of
		// one per byte.
		std::size_t dirty = 0;
		for (std::size_t i = 0; i < c.size; ++i)
			dirty += block[i] != 0;
		EXPECT_EQ(dirty, 0u) << "round " << round;
		// The pattern is zero only where the low byte of i is 0xA5. The 24-byte blocks become
		// dirty throughout, the 256-byte ones except at index 165.
		for (std::size_t i = 0; i < c.size; ++i)
			block[i] = static_cast<unsigned char>(0xA5 ^ i);
		c.release(Escape(block));
	}
}

// The case names become part of the test names, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Allocators, ZeroFilledBlocks, testing::ValuesIn(kAllocators),
	[](const testing::TestParamInfo<AllocatorCase>& info) { return std::string(info.param.name); });

// The four blocks stay allocated until they are compared, as an address may be reused once it is
// freed. Two equal pointers would shrink the set below 4.
TEST(Memory, EmptyArraysAreDistinctValidBlocks)
{
	char* a = Escape(new char[0]);
	char* b = Escape(new char[0]);
	void* c = Escape(::operator new(0));
	void* d = Escape(::operator new[](0));
	EXPECT_NE(a, nullptr);
	EXPECT_NE(b, nullptr);
	EXPECT_NE(c, nullptr);
	EXPECT_NE(d, nullptr);
	const std::set<void*> distinct = {a, b, c, d};
	EXPECT_EQ(distinct.size(), 4u);
	delete[] a;
	delete[] b;
	::operator delete(c);
	::operator delete[](d);
}

// Unlike operator new, IrrAlloc gives null for zero bytes, and IrrFree must accept that null. The
// calls after the first check pass by returning.
TEST(Memory, IrrAllocOfNothingIsNullAndFreeingNullIsHarmless)
{
	EXPECT_EQ(IrrAlloc(0, irr::EMH_DEFAULT), nullptr);
	IrrFree(nullptr);
	::operator delete(static_cast<void*>(nullptr));
	::operator delete[](static_cast<void*>(nullptr));
}

namespace
{
	struct ExhaustionCase
	{
		const char* name;
		// This is a regular expression, hence the escaped brackets. The end of line that follows
		// it keeps "operator new" from matching the array form.
		const char* functionPattern;
		void (*allocate)(unsigned long size);
	};

	std::ostream& operator<<(std::ostream& out, const ExhaustionCase& c)
	{
		return out << c.name;
	}

	// The nothrow form is expected to abort too, not to return null.
	const ExhaustionCase kExhaustion[] = {
		{"PlainNew", "operator new", [](unsigned long n) { Escape(::operator new(n)); }},
		{"PlainNewArray", "operator new \\[\\]", [](unsigned long n) { Escape(::operator new[](n)); }},
		{"NothrowNew", "operator new", [](unsigned long n) { Escape(::operator new(n, std::nothrow)); }},
		{"IrrAlloc", "IrrAlloc", [](unsigned long n) { Escape(IrrAlloc(n, irr::EMH_DEFAULT)); }},
	};

	class HeapExhaustion : public testing::TestWithParam<ExhaustionCase>
	{
	};
}

TEST_P(HeapExhaustion, IsAFatalAssertionNamingTheAllocator)
{
	// In this style the child process runs the test binary afresh, which does not depend on the
	// threads of the parent.
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	const ExhaustionCase& c = GetParam();
	// More than any heap can give, hidden from the compiler's size warnings.
	volatile unsigned long impossible = ~0ul - 4096;
	// Under AddressSanitizer its allocator first notes the size it refused; the rest is ours.
	const std::string pattern =
		std::string("^(==[0-9]+==WARNING: AddressSanitizer failed to allocate 0x[0-9a-f]+ bytes\n)?"
					"Assertion failed: mm, file src/Common/MemoryLog\\.cpp, line [0-9]+, function ")
		+ c.functionPattern + "\n$";
	// The allocation dies in a child process, so the remaining cases still run. The size stops
	// 4096 short of the largest value, which leaves room to add a small header without wrapping
	// round to a tiny request.
	EXPECT_EXIT(c.allocate(impossible), testing::KilledBySignal(SIGABRT), pattern);
}

INSTANTIATE_TEST_SUITE_P(Allocators, HeapExhaustion, testing::ValuesIn(kExhaustion),
	[](const testing::TestParamInfo<ExhaustionCase>& info) { return std::string(info.param.name); });
