// Vertex component arrays (quantised decoding, accessors, expansion to float vertices),
// the per-draw scratch heap and the CPU sphere-map generators.
#include <gtest/gtest.h>

#include "CProcessBufferHeap.h"
#include "CSphereMapGenerator.h"
#include "S3DVertexComponentArrays.h"
#include "ILogger.h"
#include "os.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using namespace irr;
using namespace irr::video;

namespace
{

// ---------------------------------------------------------------------------------
// Scratch heap

const s32 HeapBytes = 65536;

// Bytes a block of `bytes` occupies: the payload rounded up to words, plus two tags.
s32 blockBytes(s32 bytes)
{
	// For 13 bytes the payload takes 4 words, plus 2 for the tags, so 24 bytes. An empty request
	// still costs the 8 bytes of its tags.
	return ((bytes + 3) / 4 + 2) * 4;
}

// Measured from payload to payload. As both payloads follow a tag, the result for neighbouring
// blocks equals the full size of the first.
std::ptrdiff_t distance(const void* from, const void* to)
{
	return (const u8*)to - (const u8*)from;
}

// Keeps each message with its level. The wide-character overloads store a "?" in place of the
// text, so that an unexpected message still counts as a line and breaks the checks for silence.
class RecordingLogger : public ILogger
{
public:
	struct Line
	{
		std::string text;
		ELOG_LEVEL level;
	};
	std::vector<Line> lines;

	ELOG_LEVEL getLogLevel() const override { return ELL_INFORMATION; }
	void setLogLevel(ELOG_LEVEL) override {}
	void log(const c8* text, ELOG_LEVEL ll) override { lines.push_back({text, ll}); }
	void log(const c8* text, const c8* hint, ELOG_LEVEL ll) override
	{
		// Text and hint are joined without a separator, so an expected string must be written the
		// same way.
		lines.push_back({std::string(text) + hint, ll});
	}
	void log(const c8* text, const wchar_t*, ELOG_LEVEL ll) override { lines.push_back({text, ll}); }
	void log(const wchar_t*, const wchar_t*, ELOG_LEVEL ll) override { lines.push_back({"?", ll}); }
	void log(const wchar_t*, ELOG_LEVEL ll) override { lines.push_back({"?", ll}); }
};

// Routes the engine log to a recorder for the life of the object.
class LogCapture
{
public:
	// The old logger is saved before the recorder replaces it, and the destructor puts it back.
	// Captures may therefore nest, provided they end in reverse order.
	LogCapture() : previous(os::Printer::Logger) { os::Printer::Logger = &logger; }
	~LogCapture() { os::Printer::Logger = previous; }
	RecordingLogger logger;

private:
	ILogger* previous;
};

TEST(ProcessBufferHeap, TheWholeAreaIsOneBlockAndNothingMoreFits)
{
	{
		CProcessBufferHeap heap(HeapBytes);
		// 16,382 payload words and two tags fill the 16,384 words exactly
		void* all = heap.allocate(65528);
		// 65,528 is the 65,536-byte area less the 8 bytes of the two tags.
		ASSERT_NE(all, nullptr);
		EXPECT_EQ(heap.getUsedBytes(), HeapBytes);
		// Fills the payload to its last byte. Had it overlapped a tag, the release below could not
		// bring the used size back to 0.
		memset(all, 0xAB, 65528);
		// Even a request for no bytes needs two tag words, and none are left.
		EXPECT_EQ(heap.allocate(0), nullptr);
		heap.release(all);
		EXPECT_EQ(heap.getUsedBytes(), 0);
	}
	struct TooBig
	{
		const char* name;
		s32 bytes;
	};
	// 65,529 bytes round up to 16,383 words, which with two tags make 16,385, one more than the
	// area holds. INT_MAX must be refused before rounding, since adding 3 to it overflows, and
	// negative sizes must not round to something small.
	const TooBig cases[] = {
		{"one byte past the area", 65529},
		{"the capacity itself (no room for the tags)", 65536},
		{"far past", 1 << 20},
		{"largest int", INT_MAX},
		{"negative", -1},
		{"most negative", INT_MIN},
	};
	for (const TooBig& c : cases)
	{
		SCOPED_TRACE(c.name);
		CProcessBufferHeap heap(HeapBytes);
		EXPECT_EQ(heap.allocate(c.bytes), nullptr);
		EXPECT_EQ(heap.getUsedBytes(), 0);
		// a refused request leaves the area usable
		EXPECT_NE(heap.allocate(65528), nullptr);
	}
}

TEST(ProcessBufferHeap, BlocksAreWordAlignedAndSizedInWholeWordsPlusTwoTags)
{
	CProcessBufferHeap heap(HeapBytes);
	// Sizes on both sides of a word boundary. They take 8, 12, 12, 12, 16, 88 and 92 bytes, tags
	// included.
	const s32 sizes[] = {0, 1, 3, 4, 5, 80, 81};
	std::vector<u8*> blocks;
	for (s32 size : sizes)
	{
		u8* p = (u8*)heap.allocate(size);
		ASSERT_NE(p, nullptr) << size;
		EXPECT_EQ((uintptr_t)p % 4, 0u) << size;
		blocks.push_back(p);
	}
	// Stops one short, as the last block has no successor to measure against. The positive
	// distances also show that blocks are laid out upwards in order of allocation.
	for (size_t i = 0; i + 1 < blocks.size(); ++i)
		EXPECT_EQ(distance(blocks[i], blocks[i + 1]), blockBytes(sizes[i])) << "after size " << sizes[i];

	// every payload can be written in full without touching its neighbours' payloads
	for (size_t i = 0; i < blocks.size(); ++i)
		memset(blocks[i], (int)(0x10 + i), sizes[i]);
	// Blocks 2 and 4 become holes on either side of block 3, whose release then joins all three.
	// The merging rewrites tags right beside payloads still in use.
	heap.release(blocks[2]);
	heap.release(blocks[4]);
	heap.release(blocks[3]);
	// The blocks still held must keep their own fill value, 0x10 plus the index, through the
	// releases above.
	for (size_t i : {0u, 1u, 5u, 6u})
		for (s32 b = 0; b < sizes[i]; ++b)
			ASSERT_EQ(blocks[i][b], 0x10 + i) << "block " << i << " byte " << b;
}

TEST(ProcessBufferHeap, FreedBlocksBelowTheTopWaitUntilEverythingAboveIsFreed)
{
	CProcessBufferHeap heap(HeapBytes);
	void* a = heap.allocate(40);
	void* b = heap.allocate(100);
	void* c = heap.allocate(24);
	// 48 + 108 + 32 = 188 bytes for the three blocks.
	const s32 full = heap.getUsedBytes();

	heap.release(b);
	// The used size measures how far the top has risen, not the sum of live blocks, so a hole
	// under C does not lower it.
	EXPECT_EQ(heap.getUsedBytes(), full);
	void* d = heap.allocate(4);
	EXPECT_EQ(distance(c, d), blockBytes(24)) << "a new block goes above C, not into B's hole";
	// D was the topmost block, so its release takes effect at once, back down to the end of C.
	heap.release(d);
	EXPECT_EQ(heap.getUsedBytes(), full);

	// releasing C lowers the top past C and the free B at once
	heap.release(c);
	EXPECT_EQ(heap.getUsedBytes(), blockBytes(40));
	// With the top now directly above A, the next block starts exactly where B did.
	EXPECT_EQ(heap.allocate(8), b);
	(void)a;
}

TEST(ProcessBufferHeap, NeighbouringFreeBlocksMergeSoTheTopDropsInOneStep)
{
	// One order of releases over five equal blocks, with the height the top must reach. Free
	// neighbours have to merge in either direction, or the top would stop at the first of them.
	struct Order
	{
		const char* name;
		std::vector<int> releases; // indices into blocks 0..4, block 0 stays
		s32 usedAfter;             // in blocks of 64 payload bytes
	};
	// 16 payload words and 2 tags make 72 bytes, so all five blocks take 360.
	const s32 block = blockBytes(64);
	// In the first row blocks 1 and 2 merge below block 3. Releasing 4 lowers the top to the end
	// of 3, and releasing 3 then drops it past 2 and 1 in one step, leaving 72 bytes.
	const Order orders[] = {
		{"lower then upper neighbour, then top", {1, 2, 4, 3}, 1},
		{"upper then lower neighbour, then top", {3, 2, 1, 4}, 1},
		{"middle joins both sides", {1, 3, 2, 4}, 1},
		{"allocation order", {0, 1, 2, 3, 4}, 0},
		{"reverse order", {4, 3, 2, 1, 0}, 0},
		{"top first leaves the rest", {4}, 4},
		{"holes only", {1, 3}, 5},
	};
	for (const Order& o : orders)
	{
		SCOPED_TRACE(o.name);
		CProcessBufferHeap heap(HeapBytes);
		void* blocks[5];
		for (void*& p : blocks)
			p = heap.allocate(64);
		for (int i : o.releases)
			heap.release(blocks[i]);
		// The request that follows takes all the remaining space less 8 bytes for its own tags:
		// with one block left, 65,536 - 72 - 8 = 65,456.
		EXPECT_EQ(heap.getUsedBytes(), o.usedAfter * block);
		// whatever is free at the top can be taken again in one piece
		EXPECT_NE(heap.allocate(HeapBytes - o.usedAfter * block - 8), nullptr);
	}
}

TEST(ProcessBufferHeap, ExhaustionAndRecovery)
{
	CProcessBufferHeap heap(HeapBytes);
	std::vector<void*> blocks;
	// The first refusal ends the loop, so the vector holds exactly the blocks that fitted.
	while (void* p = heap.allocate(1000))
		blocks.push_back(p);
	// 252 words a block: 65 blocks leave 4 words, room for one 8-byte block only
	ASSERT_EQ(blocks.size(), 65u);
	// Two payload words and two tags use up the last 4 words, after which not even an empty block
	// fits.
	void* last = heap.allocate(8);
	EXPECT_NE(last, nullptr);
	EXPECT_EQ(heap.allocate(0), nullptr);

	heap.release(blocks[10]);
	EXPECT_EQ(heap.allocate(1000), nullptr) << "a hole below the top is not reused";
	// The small block lies on top, so it has to go before the last large one can lower the top.
	heap.release(last);
	heap.release(blocks.back());
	// 252 freed words plus the 4 at the end are enough, and the block returns at the same address.
	EXPECT_EQ(heap.allocate(1000), blocks.back());
}

TEST(ProcessBufferHeap, ReleasingNullDoesNothing)
{
	CProcessBufferHeap heap(HeapBytes);
	void* a = heap.allocate(12);
	heap.release(nullptr);
	// 3 payload words and 2 tags: the 20 bytes of the block still held are unchanged by the null
	// release.
	EXPECT_EQ(heap.getUsedBytes(), blockBytes(12));
	heap.release(a);
	EXPECT_EQ(heap.getUsedBytes(), 0);
}

TEST(ProcessBufferHeap, ATooSmallCapacityGivesNothing)
{
	LogCapture capture;
	{
		// Three bytes do not make up one word, so even the tags have no room. The inner scope ends
		// the heap's life while the capture is still listening.
		CProcessBufferHeap heap(3);
		EXPECT_EQ(heap.allocate(0), nullptr);
	}
	EXPECT_TRUE(capture.logger.lines.empty());
}

TEST(ProcessBufferHeap, DestroyingReportsEveryBlockStillInUse)
{
	// Declared outside the inner scope because the heap reports from its destructor, and the
	// recorder must still be installed at that moment.
	LogCapture capture;
	void* leaked16;
	void* leaked80;
	{
		CProcessBufferHeap heap(HeapBytes);
		// Asks for 13 bytes but is reported as 16, since the size known to the heap is the payload
		// in whole words.
		leaked16 = heap.allocate(13);
		void* freed = heap.allocate(200);
		leaked80 = heap.allocate(80);
		// This block stays as a hole under the 80-byte one. The report has to step over it and
		// list only blocks in use.
		heap.release(freed);
	}
	const auto& lines = capture.logger.lines;
	// A heading, then one line for each leaked block, lowest address first.
	ASSERT_EQ(lines.size(), 3u);
	EXPECT_EQ(lines[0].text, "Destroying process buffer heap with allocated blocks:");
	char expected[64];
	// The address goes through an integer of known width, as the output of %p differs between
	// platforms.
	snprintf(expected, sizeof(expected), "0x%08llx:       16", (unsigned long long)(uintptr_t)leaked16);
	EXPECT_EQ(lines[1].text, expected);
	snprintf(expected, sizeof(expected), "0x%08llx:       80", (unsigned long long)(uintptr_t)leaked80);
	EXPECT_EQ(lines[2].text, expected);
	for (const auto& l : lines)
		EXPECT_EQ(l.level, ELL_ERROR);
}

TEST(ProcessBufferHeap, DestroyingAnEmptyOrUnusedHeapSaysNothing)
{
	LogCapture capture;
	{
		CProcessBufferHeap unused(HeapBytes);
	}
	{
		CProcessBufferHeap emptied(HeapBytes);
		void* a = emptied.allocate(80);
		void* b = emptied.allocate(80);
		// Released from below, so the first block waits as a hole until the second goes. The
		// destructor must find nothing left of either.
		emptied.release(a);
		emptied.release(b);
	}
	EXPECT_TRUE(capture.logger.lines.empty());
}

TEST(ProcessBufferHeap, TheProgramHeapServesOneDrawOfSphereMappedUnits)
{
	EXPECT_EQ(ProcessBufferHeap.getCapacity(), HeapBytes);
	// This heap is shared by the whole program, so the test compares with the level it found
	// instead of assuming 0.
	const s32 before = ProcessBufferHeap.getUsedBytes();
	const int vertexCount = 1000;
	void* units[4];
	for (void*& u : units)
	{
		// 8 bytes a vertex is one pair of floats. Four such blocks take 4 * 8,008 = 32,032 bytes,
		// about half the area.
		u = allocProcessBuffer(8 * vertexCount);
		ASSERT_NE(u, nullptr);
		memset(u, 0, 8 * vertexCount);
	}
	// Newest first, so that each release lowers the top at once and leaves no hole.
	for (int i = 3; i >= 0; --i)
		releaseProcessBuffer(units[i]);
	EXPECT_EQ(ProcessBufferHeap.getUsedBytes(), before);
}

// ---------------------------------------------------------------------------------
// Vertex component arrays

// Stores `values` as `type`, `perVertex` values a vertex, with `pad` spare bytes after
// each vertex (so a stride other than the packed one is exercised).
std::vector<u8> storeAs(s32 type, const std::vector<double>& values, u32 perVertex, u32 pad)
{
	const u32 size = VertexComponentTypeSize[type];
	const u32 stride = perVertex * size + pad;
	// The fill value stays in the spare bytes, so a decoder using the wrong stride reads 0xEE and
	// not a harmless zero.
	std::vector<u8> out((values.size() / perVertex) * stride, 0xEE);
	for (size_t i = 0; i < values.size(); ++i)
	{
		// For shorts, three a vertex with 6 spare bytes, the stride is 12. Value 4 is the second
		// component of vertex 1 and goes to byte 12 + 2 = 14.
		u8* p = out.data() + (i / perVertex) * stride + (i % perVertex) * size;
		const double v = values[i];
		// The values are copied with memcpy because a padded stride can leave them unaligned:
		// floats with 6 spare bytes start every 18 bytes. Each value must fit its type, as the
		// casts do not clamp.
		switch (type)
		{
		case EVCT_BYTE: { s8 x = (s8)v; memcpy(p, &x, 1); break; }
		case EVCT_UNSIGNED_BYTE: { u8 x = (u8)v; memcpy(p, &x, 1); break; }
		case EVCT_SHORT: { s16 x = (s16)v; memcpy(p, &x, 2); break; }
		case EVCT_UNSIGNED_SHORT: { u16 x = (u16)v; memcpy(p, &x, 2); break; }
		default: { f32 x = (f32)v; memcpy(p, &x, 4); break; }
		}
	}
	return out;
}

// One raw vertex and its decoded position. The texture coordinate check reuses the first two
// components of every field.
struct QuantisedCase
{
	const char* name;
	s32 type;
	double raw[3];
	core::vector3df scale, offset;
	core::vector3df expected; // raw * scale + offset, or raw for plain floats
};

// In the first row -128 * 0.5 + 1 = -63 and 127 * 0.25 + 10 = 41.75. Scales are powers of two or
// their negatives, so the results are exact and can be compared without a tolerance.
const QuantisedCase QuantisedCases[] = {
	{"byte", EVCT_BYTE, {-128, 0, 127}, {0.5f, 2.f, 0.25f}, {1.f, -1.f, 10.f}, {-63.f, -1.f, 41.75f}},
	{"unsigned byte", EVCT_UNSIGNED_BYTE, {0, 128, 255}, {0.5f, 0.25f, 2.f}, {0.f, 1.f, -1.f}, {0.f, 33.f, 509.f}},
	{"short", EVCT_SHORT, {-32768, -1, 32767}, {1.f / 1024, 0.5f, 1.f}, {0.f, 0.f, -32767.f}, {-32.f, -0.5f, 0.f}},
	{"unsigned short", EVCT_UNSIGNED_SHORT, {65535, 0, 1234}, {1.f, 1.f, 0.5f}, {-65535.f, 3.f, 0.f}, {0.f, 3.f, 617.f}},
	{"scaled float", EVCT_SCALED_FLOAT, {1.5, -2, 0.25}, {2.f, 2.f, 4.f}, {1.f, 1.f, 1.f}, {4.f, -3.f, 2.f}},
	{"scaled float 2", EVCT_SCALED_FLOAT_2, {1.5, -2, 0.25}, {-1.f, 0.5f, 8.f}, {0.f, 0.f, 0.5f}, {-1.5f, -1.f, 2.5f}},
	{"plain float ignores scale and offset", EVCT_FLOAT, {1.5, -2, 0.25}, {2.f, 2.f, 2.f}, {1.f, 1.f, 1.f}, {1.5f, -2.f, 0.25f}},
};

TEST(VertexComponentArrays, PositionsAndFirstTexCoordsDecodeAsRawTimesScalePlusOffset)
{
	for (const QuantisedCase& c : QuantisedCases)
	{
		SCOPED_TRACE(c.name);
		const bool plain = c.type == EVCT_FLOAT;
		for (u32 pad : {0u, 6u})
		{
			SCOPED_TRACE(pad ? "padded stride" : "packed (stride 0)");
			// the vertex under test is the second, after one of zeros
			std::vector<double> raw = {0, 0, 0, c.raw[0], c.raw[1], c.raw[2]};
			const std::vector<u8> positions = storeAs(c.type, raw, 3, pad);
			const std::vector<u8> uvs = storeAs(c.type, {0, 0, c.raw[0], c.raw[1]}, 2, pad);
			const u32 size = VertexComponentTypeSize[c.type];

			S3DVertexComponentArrays a;
			// The packed case passes a stride of 0, from which the decoder has to work out the
			// vertex size itself.
			a.Position = {c.type, positions.data(), pad ? (s32)(3 * size + pad) : 0};
			a.TexCoord0 = {c.type, uvs.data(), pad ? (s32)(2 * size + pad) : 0};
			a.PositionScale = c.scale;
			a.PositionOffset = c.offset;
			a.TexCoord0Scale = core::vector2df(c.scale.X, c.scale.Y);
			a.TexCoord0Offset = core::vector2df(c.offset.X, c.offset.Y);

			EXPECT_EQ(a.getPosition(1), c.expected);
			EXPECT_EQ(a.getTexCoord0(1), core::vector2df(c.expected.X, c.expected.Y));
			// The leading vertex is all zeros, so it decodes to the bare offset, and to zero for
			// plain floats.
			EXPECT_EQ(a.getPosition(0), plain ? core::vector3df(0, 0, 0) : c.offset);

			// what the drawing code builds its matrices from
			EXPECT_EQ(a.getPositionScale(), plain ? nullptr : &a.PositionScale);
			EXPECT_EQ(a.getPositionOffset(), plain ? nullptr : &a.PositionOffset);
			EXPECT_EQ(a.getTexCoord0Scale(), plain ? nullptr : &a.TexCoord0Scale);
			EXPECT_EQ(a.getTexCoord0Offset(), plain ? nullptr : &a.TexCoord0Offset);
		}
	}
}

TEST(VertexComponentArrays, NormalsAndColoursDecodeAsGLNormalisesThemAndSecondTexCoordsRaw)
{
	struct Case
	{
		const char* name;
		s32 type;
		double raw[3];
		f32 normal[3];
	};
	// Signed values map as (2c + 1) / (2^bits - 1), so both ends reach exactly -1 and 1, but a
	// stored 0 becomes 1/255. Unsigned values are divided by their maximum: 51 / 255 = 0.2. Float
	// types pass through unclamped, as the 3 shows.
	const Case cases[] = {
		{"byte", EVCT_BYTE, {-128, 127, 0}, {-1.f, 1.f, 1.f / 255}},
		{"unsigned byte", EVCT_UNSIGNED_BYTE, {0, 255, 51}, {0.f, 1.f, 0.2f}},
		{"short", EVCT_SHORT, {-32768, 32767, -1}, {-1.f, 1.f, -1.f / 65535}},
		{"unsigned short", EVCT_UNSIGNED_SHORT, {0, 65535, 13107}, {0.f, 1.f, 0.2f}},
		{"scaled float", EVCT_SCALED_FLOAT, {0.25, -0.5, 3}, {0.25f, -0.5f, 3.f}},
		{"scaled float 2", EVCT_SCALED_FLOAT_2, {0.25, -0.5, 3}, {0.25f, -0.5f, 3.f}},
		{"float", EVCT_FLOAT, {0.25, -0.5, 3}, {0.25f, -0.5f, 3.f}},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		const std::vector<u8> normals = storeAs(c.type, {c.raw[0], c.raw[1], c.raw[2]}, 3, 0);
		const std::vector<u8> uvs = storeAs(c.type, {c.raw[0], c.raw[1]}, 2, 0);
		S3DVertexComponentArrays a;
		a.Normal = {c.type, normals.data(), 0};
		a.TexCoord1 = {c.type, uvs.data(), 0};
		// scale and offset belong to positions and first coordinates only
		a.PositionScale = core::vector3df(7.f, 7.f, 7.f);
		a.TexCoord0Scale = core::vector2df(7.f, 7.f);
		a.TexCoord0Offset = core::vector2df(7.f, 7.f);
		const core::vector3df n = a.getNormal(0);
		EXPECT_FLOAT_EQ(n.X, c.normal[0]);
		EXPECT_FLOAT_EQ(n.Y, c.normal[1]);
		EXPECT_FLOAT_EQ(n.Z, c.normal[2]);
		// Second coordinates are neither normalised nor scaled: a byte of -128 stays -128.
		EXPECT_EQ(a.getTexCoord1(0), core::vector2df((f32)c.raw[0], (f32)c.raw[1]));
	}

	struct ColourCase
	{
		const char* name;
		s32 type;
		double rgba[4];
		SColor expected;
	};
	// Data is in red, green, blue, alpha order while SColor takes alpha first. A float of 0.5
	// gives 127.5 and rounds to 128; the short 32,896 is 128 * 257, which is 128 exactly out of
	// 255 * 257.
	const ColourCase colours[] = {
		{"bytes are red, green, blue, alpha", EVCT_UNSIGNED_BYTE, {10, 20, 30, 40}, SColor(40, 10, 20, 30)},
		{"floats clamp to 0..1", EVCT_FLOAT, {1, 0.5, -3, 2}, SColor(255, 255, 128, 0)},
		{"unsigned shorts", EVCT_UNSIGNED_SHORT, {65535, 0, 32896, 65535}, SColor(255, 255, 0, 128)},
	};
	for (const ColourCase& c : colours)
	{
		SCOPED_TRACE(c.name);
		const std::vector<u8> data = storeAs(c.type, {c.rgba[0], c.rgba[1], c.rgba[2], c.rgba[3]}, 4, 0);
		S3DVertexComponentArrays a;
		a.Color = {c.type, data.data(), 0};
		EXPECT_EQ(a.getColor(0), c.expected);
	}
}

TEST(VertexComponentArrays, PositionAccessorsReadShortAndFloatPositionsOnly)
{
	// Three shorts of each vertex are padding, so the second position starts at index 6: (100,
	// 200, -300).
	const s16 shorts[] = {4, -8, 16, 0, 0, 0, 100, 200, -300, 0, 0, 0}; // stride 12: 6 shorts
	const f32 floats[] = {1.5f, 2.5f, -3.5f, 4.f, 5.f, 6.f};

	S3DVertexComponentArrays a;
	a.PositionScale = core::vector3df(0.25f, 0.5f, 2.f);
	a.PositionOffset = core::vector3df(1.f, 2.f, 3.f);

	SAccessorEx<core::vector3d, s16> sa;
	SAccessorEx<core::vector3d, f32> fa;
	// no positions at all
	EXPECT_EQ(a.getPositionAccessor(sa), -1);
	// -1 means that no accessor could be given and 0 that it was filled in. With no position data
	// both forms refuse.
	EXPECT_EQ(a.getPositionAccessor(fa), -1);

	a.Position = {EVCT_SHORT, shorts, 12};
	ASSERT_EQ(a.getPositionAccessor(sa), 0);
	EXPECT_EQ(a.getPositionAccessor(fa), -1);
	EXPECT_EQ(sa.Type, EVCT_SHORT);
	EXPECT_EQ(sa.Stride, 12);
	EXPECT_EQ(sa.Data, shorts);
	EXPECT_EQ(core::vector3df(sa.Scale[0], sa.Scale[1], sa.Scale[2]), a.PositionScale);
	EXPECT_EQ(core::vector3df(sa.Offset[0], sa.Offset[1], sa.Offset[2]), a.PositionOffset);
	// 4 * 0.25 + 1 = 2, -8 * 0.5 + 2 = -2 and 16 * 2 + 3 = 35.
	EXPECT_EQ(sa.get(0), core::vector3df(2.f, -2.f, 35.f));
	EXPECT_EQ(sa.get(1), a.getPosition(1));

	a.Position = {EVCT_FLOAT, floats, 0};
	ASSERT_EQ(a.getPositionAccessor(fa), 0);
	EXPECT_EQ(a.getPositionAccessor(sa), -1);
	EXPECT_EQ(fa.Type, EVCT_FLOAT);
	EXPECT_EQ(fa.Stride, 0);
	EXPECT_EQ(fa.Data, floats);
	// The arrays still hold a scale and offset, but plain floats ignore them, so the accessor must
	// carry the neutral 1 and 0.
	EXPECT_EQ(core::vector3df(fa.Scale[0], fa.Scale[1], fa.Scale[2]), core::vector3df(1.f, 1.f, 1.f));
	EXPECT_EQ(core::vector3df(fa.Offset[0], fa.Offset[1], fa.Offset[2]), core::vector3df(0.f, 0.f, 0.f));
	// The stride stays 0 in the accessor, so its get has to step 12 bytes by itself.
	EXPECT_EQ(fa.get(1), core::vector3df(4.f, 5.f, 6.f));

	// other quantised types have no accessor
	for (s32 type : {EVCT_BYTE, EVCT_UNSIGNED_BYTE, EVCT_UNSIGNED_SHORT, EVCT_SCALED_FLOAT, EVCT_SCALED_FLOAT_2})
	{
		// The data pointer is valid throughout, which leaves the type as the sole reason for the
		// refusal.
		a.Position = {type, shorts, 12};
		EXPECT_EQ(a.getPositionAccessor(sa), -1) << type;
		EXPECT_EQ(a.getPositionAccessor(fa), -1) << type;
	}
}

TEST(VertexComponentArrays, UnknownComponentTypesHaveNoGLTypeAndCountAsAbsent)
{
	const f32 data[3] = {};
	for (s32 type : {-1, 7, 1000})
	{
		EXPECT_EQ(getVertexComponentGLType(type), 0u) << type;
		S3DVertexComponentArrays a;
		// The data pointer is set, yet an unknown type must make the positions count as missing,
		// so the expansion fails without reading them.
		a.Position = {type, data, 0};
		S3DVertex v;
		EXPECT_FALSE(expandVertexComponentArrays(a, 1, &v)) << type;
	}
	EXPECT_EQ(getVertexComponentGLType(EVCT_SHORT), (GLenum)GL_SHORT);
	EXPECT_EQ(getVertexComponentGLType(EVCT_SCALED_FLOAT), (GLenum)GL_FLOAT);
}

TEST(VertexComponentArrays, ExpansionGivesTheFloatVerticesOfAQuantisedMesh)
{
	// a float quad quantised to 1/256 units around an offset
	const S3DVertex quad[4] = {
		S3DVertex(-1.f, -1.f, 5.f, 0.f, 0.f, 1.f, SColor(255, 255, 0, 0), 0.f, 1.f),
		S3DVertex(1.f, -1.f, 5.f, 0.f, 0.f, 1.f, SColor(255, 0, 255, 0), 1.f, 1.f),
		S3DVertex(1.f, 1.f, 5.f, 0.f, 0.f, 1.f, SColor(128, 0, 0, 255), 1.f, 0.f),
		S3DVertex(-1.f, 1.f, 5.f, 0.f, 0.f, 1.f, SColor(255, 255, 255, 255), 0.f, 0.f),
	};
	const core::vector3df offset(0.f, 0.f, 5.f);
	s16 pos[4][3];
	u8 uv[4][2];
	u8 rgba[4][4];
	f32 normals[4][3];
	f32 uv2[4][2];
	for (int i = 0; i < 4; ++i)
	{
		// Takes the offset away and scales up: x = -1 becomes -256 and z = 5 becomes 0.
		// Multiplying by 1/256 and adding the offset restores both exactly.
		const core::vector3df q = (quad[i].Pos - offset) * 256.f;
		pos[i][0] = (s16)q.X; pos[i][1] = (s16)q.Y; pos[i][2] = (s16)q.Z;
		// Coordinates 0 and 1 are stored as 0 and 2, so the scale of 0.5 set below must be applied
		// to get them back.
		uv[i][0] = (u8)(quad[i].TCoords.X * 2); uv[i][1] = (u8)(quad[i].TCoords.Y * 2);
		rgba[i][0] = (u8)quad[i].Color.getRed(); rgba[i][1] = (u8)quad[i].Color.getGreen();
		rgba[i][2] = (u8)quad[i].Color.getBlue(); rgba[i][3] = (u8)quad[i].Color.getAlpha();
		normals[i][0] = quad[i].Normal.X; normals[i][1] = quad[i].Normal.Y; normals[i][2] = quad[i].Normal.Z;
		// Values that differ for every vertex, so that reading the wrong vertex or swapping the
		// pair would show.
		uv2[i][0] = (f32)i; uv2[i][1] = (f32)-i;
	}

	S3DVertexComponentArrays a;
	// Some strides are given in full and others as 0, although every array here is packed; both
	// forms must read alike.
	a.Position = {EVCT_SHORT, pos, 6};
	a.PositionScale = core::vector3df(1.f / 256, 1.f / 256, 1.f / 256);
	a.PositionOffset = offset;
	a.Normal = {EVCT_FLOAT, normals, 12};
	a.TexCoord0 = {EVCT_UNSIGNED_BYTE, uv, 0};
	a.TexCoord0Scale = core::vector2df(0.5f, 0.5f);
	a.Color = {EVCT_UNSIGNED_BYTE, rgba, 4};
	a.TexCoord1 = {EVCT_FLOAT, uv2, 0};

	S3DVertex out[4];
	ASSERT_TRUE(expandVertexComponentArrays(a, 4, out));
	for (int i = 0; i < 4; ++i)
		EXPECT_EQ(out[i], quad[i]) << "vertex " << i;

	S3DVertex2TCoords out2[4];
	ASSERT_TRUE(expandVertexComponentArrays(a, 4, out2));
	for (int i = 0; i < 4; ++i)
	{
		EXPECT_EQ(out2[i].Pos, quad[i].Pos);
		EXPECT_EQ(out2[i].Color, quad[i].Color);
		EXPECT_EQ(out2[i].TCoords2, core::vector2df((f32)i, (f32)-i));
	}

	// what a draw without those arrays shows: GL's initial normal and the given colour
	a.Normal.Data = 0;
	a.Color.Data = 0;
	a.TexCoord0.Data = 0;
	// Only positions are left. The last argument fills in for the missing colours, and the normal
	// and coordinates take their defaults.
	ASSERT_TRUE(expandVertexComponentArrays(a, 4, out, SColor(255, 1, 2, 3)));
	EXPECT_EQ(out[2].Pos, quad[2].Pos);
	EXPECT_EQ(out[2].Normal, core::vector3df(0.f, 0.f, 1.f));
	EXPECT_EQ(out[2].Color, SColor(255, 1, 2, 3));
	EXPECT_EQ(out[2].TCoords, core::vector2df(0.f, 0.f));

	a.Position.Data = 0;
	// A marker that shows whether the output was touched; without positions the call must fail
	// before it writes anything.
	out[0].Pos = core::vector3df(9.f, 9.f, 9.f);
	EXPECT_FALSE(expandVertexComponentArrays(a, 4, out));
	EXPECT_EQ(out[0].Pos, core::vector3df(9.f, 9.f, 9.f));
}

// ---------------------------------------------------------------------------------
// Sphere maps

core::matrix4 matrixOf(const f32 (&m)[16])
{
	core::matrix4 r;
	for (u32 k = 0; k < 16; ++k)
		r[k] = m[k];
	return r;
}

// None of the cases below produces this value, so finding it again means that the float was not
// written.
const f32 Sentinel = -123.f;
const E_ORTHO_ORIENTATION NoTurn = (E_ORTHO_ORIENTATION)0;

// One normal with its expected pair. The base result is s = x / 2 + 0.5 and t = y / 2 + 0.5 of the
// transformed normal, which the orientation then rearranges.
struct SimpleCase
{
	const char* name;
	f32 matrix[16];
	core::vector3df normal;
	bool normalize;
	s32 orientation;
	f32 s, t;
};

#define IDENTITY {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}
#define SCALE4 {4, 0, 0, 0, 0, 4, 0, 0, 0, 0, 4, 0, 0, 0, 0, 1}
// a quarter turn about z (x goes to y) with a translation that must not matter
#define TURN_Z {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 50, 60, 70, 1}

// The mixed normal gives (0.75, 0.375) unturned. Turn 1 yields (t, 1 - s) = (0.375, 0.25), turn 2
// (s, 1 - t) = (0.75, 0.625) and turn 3 (t, s) = (0.375, 0.75). Normalising (0, 3, 4) leaves y =
// 0.6, so t = 0.8; dropping z from the length would give 1.
const SimpleCase SimpleCases[] = {
	{"+x normal, no turn", IDENTITY, {1, 0, 0}, false, 0, 1.f, 0.5f},
	{"+x normal, quarter turn", IDENTITY, {1, 0, 0}, false, 1, 0.5f, 0.f},
	{"+x normal, half turn", IDENTITY, {1, 0, 0}, false, 2, 1.f, 0.5f},
	{"+x normal, three-quarter turn", IDENTITY, {1, 0, 0}, false, 3, 0.5f, 1.f},
	{"mixed normal, no turn", IDENTITY, {0.5f, -0.25f, 0.75f}, false, 0, 0.75f, 0.375f},
	{"mixed normal, quarter turn", IDENTITY, {0.5f, -0.25f, 0.75f}, false, 1, 0.375f, 0.25f},
	{"mixed normal, half turn", IDENTITY, {0.5f, -0.25f, 0.75f}, false, 2, 0.75f, 0.625f},
	{"mixed normal, three-quarter turn", IDENTITY, {0.5f, -0.25f, 0.75f}, false, 3, 0.375f, 0.75f},
	{"scaled matrix as it is", SCALE4, {1, 0, 0}, false, 0, 2.5f, 0.5f},
	{"scaled matrix normalised", SCALE4, {1, 0, 0}, true, 0, 1.f, 0.5f},
	{"normalising uses z too", IDENTITY, {0, 3, 4}, true, 0, 0.5f, 0.8f},
	{"zero normal is left alone", IDENTITY, {0, 0, 0}, true, 0, 0.5f, 0.5f},
	{"rotation part only", TURN_Z, {1, 0, 0}, false, 0, 0.5f, 1.f},
};

TEST(SphereMap, SimpleFormTurnsTheNormalForTheScreen)
{
	for (const SimpleCase& c : SimpleCases)
	{
		SCOPED_TRACE(c.name);
		// normals inside standard vertices, output every other pair of a float array
		S3DVertex v[2];
		v[1].Normal = c.normal;
		f32 out[8];
		std::fill(out, out + 8, Sentinel);
		// Strides are in bytes. An output stride of 16 is four floats, so vertex 1 lands in
		// elements 4 and 5, and the gaps at 2, 3 and 6 must keep the sentinel.
		computeSimpleSphereMapTexCoords(matrixOf(c.matrix), 2, &v[0].Normal, sizeof(S3DVertex),
				out, 16, c.normalize, (E_ORTHO_ORIENTATION)c.orientation);
		EXPECT_EQ(out[4], c.s);
		EXPECT_EQ(out[5], c.t);
		EXPECT_EQ(out[2], Sentinel);
		EXPECT_EQ(out[3], Sentinel);
		EXPECT_EQ(out[6], Sentinel);
	}
}

// The fixed-function formula in double precision, turned for the screen.
core::vector2df referenceSphereMap(const core::matrix4& mv, const core::matrix4* nm, core::vector3df p,
		core::vector3df n, s32 orientation)
{
	const f32* m = mv.pointer();
	double e[3], nn[3];
	// Rows of the array are the images of the axes, so component k gathers elements k, 4 + k and 8
	// + k, then the translation at 12 + k.
	for (int k = 0; k < 3; ++k)
		e[k] = p.X * (double)m[k] + p.Y * (double)m[4 + k] + p.Z * (double)m[8 + k] + m[12 + k];
	// A position at the eye itself would divide by zero here, so the cases keep every vertex away
	// from it.
	const double el = std::sqrt(e[0] * e[0] + e[1] * e[1] + e[2] * e[2]);
	for (double& x : e)
		x /= el;
	const f32* q = nm ? nm->pointer() : m;
	for (int k = 0; k < 3; ++k)
		nn[k] = n.X * (double)q[k] + n.Y * (double)q[4 + k] + n.Z * (double)q[8 + k];
	// Normals are renormalised only when a separate matrix is given. Without one a scaled
	// model-view leaves them too long, and the tested code must give the same result.
	if (nm)
	{
		const double nl = std::sqrt(nn[0] * nn[0] + nn[1] * nn[1] + nn[2] * nn[2]);
		for (double& x : nn)
			x /= nl;
	}
	const double d = e[0] * nn[0] + e[1] * nn[1] + e[2] * nn[2];
	double r[3];
	for (int k = 0; k < 3; ++k)
		r[k] = e[k] - 2 * d * nn[k];
	// Twice the length of the reflection with 1 added to z, which brings s and t into 0..1 for a
	// unit reflection.
	const double mm = 2 * std::sqrt(r[0] * r[0] + r[1] * r[1] + (r[2] + 1) * (r[2] + 1));
	const double s = r[0] / mm + 0.5, t = r[1] / mm + 0.5;
	switch (orientation)
	{
	case 1: return core::vector2df((f32)t, (f32)(1 - s));
	case 2: return core::vector2df((f32)s, (f32)(1 - t));
	case 3: return core::vector2df((f32)t, (f32)s);
	default: return core::vector2df((f32)s, (f32)t);
	}
}

TEST(SphereMap, FullFormMatchesTheFixedFunctionFormula)
{
	struct Case
	{
		const char* name;
		f32 modelView[16];
		bool withNormalMatrix;
		f32 normalMatrix[16];
	};
	// The two scaled rows differ only in having a normal matrix, which separates the path that
	// renormalises from the one that does not.
	const Case cases[] = {
		{"identity", IDENTITY, false, IDENTITY},
		{"turned and moved", TURN_Z, false, IDENTITY},
		{"scaled, normals not renormalised", SCALE4, false, IDENTITY},
		{"scaled, normal matrix renormalises", SCALE4, true, SCALE4},
		{"general affine", {0.8f, 0.1f, -0.3f, 0, -0.2f, 0.9f, 0.4f, 0, 0.5f, -0.3f, 0.7f, 0, 0.3f, -0.4f, -6, 1},
				true, {0.8f, 0.1f, -0.3f, 0, -0.2f, 0.9f, 0.4f, 0, 0.5f, -0.3f, 0.7f, 0, 0, 0, 0, 1}},
	};
	const core::vector3df positions[] = {{0, 0, -4}, {1, 2, -5}, {-3, 0.5f, -2}, {0.25f, -1, -8}};
	const core::vector3df normals[] = {{0, 0, 1}, {0.6f, 0, 0.8f}, {-0.48f, 0.6f, 0.64f}, {0, 1, 0}};

	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		const core::matrix4 mv = matrixOf(c.modelView);
		const core::matrix4 nm = matrixOf(c.normalMatrix);
		const core::matrix4* nmp = c.withNormalMatrix ? &nm : nullptr;
		S3DVertex v[4];
		for (int i = 0; i < 4; ++i)
		{
			v[i].Pos = positions[i];
			v[i].Normal = normals[i];
		}
		for (s32 o = 0; o < 4; ++o)
		{
			SCOPED_TRACE(o);
			core::vector2df out[4];
			computeSphereMapTexCoords(mv, nmp, 4, &v[0].Pos, sizeof(S3DVertex), &v[0].Normal,
					sizeof(S3DVertex), out, 8, (E_ORTHO_ORIENTATION)o);
			for (int i = 0; i < 4; ++i)
			{
				const core::vector2df ref = referenceSphereMap(mv, nmp, positions[i], normals[i], o);
				// The reference works in double precision and the generator gives floats, so a
				// small tolerance is needed.
				EXPECT_NEAR(out[i].X, ref.X, 1e-6) << "vertex " << i;
				EXPECT_NEAR(out[i].Y, ref.Y, 1e-6) << "vertex " << i;
			}
		}
	}
}

TEST(SphereMap, FullFormExactCases)
{
	struct Case
	{
		const char* name;
		f32 modelView[16];
		core::vector3df pos, normal;
	};
	// each reflects the view straight back: r = (0, 0, 1), so (s, t) = (0.5, 0.5)
	const Case cases[] = {
		{"facing the viewer", IDENTITY, {0, 0, -4}, {0, 0, 1}},
		{"moved in front of the viewer", {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -3, 0, -2, 1}, {3, 0, 0}, {0, 0, 1}},
		{"turned towards the viewer", TURN_Z, {-60, 50, -80}, {0, 0, 1}},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		// Every turn maps the centre (0.5, 0.5) onto itself, so all four orientations must agree.
		for (s32 o = 0; o < 4; ++o)
		{
			f32 out[2] = {Sentinel, Sentinel};
			computeSphereMapTexCoords(matrixOf(c.modelView), nullptr, 1, &c.pos, 0, &c.normal, 0, out, 0,
					(E_ORTHO_ORIENTATION)o);
			EXPECT_EQ(out[0], 0.5f) << o;
			EXPECT_EQ(out[1], 0.5f) << o;
		}
	}
}

TEST(SphereMap, PackedArraysAreReadVertexByVertex)
{
	// GL reports a packed array's stride as 0; the next vertex is then 12 bytes on
	const core::vector3df pos[3] = {{0, 0, -1}, {1, 0, -1}, {0, 1, -3}};
	const core::vector3df nrm[3] = {{0, 0, 1}, {0.6f, 0, 0.8f}, {0, -0.6f, 0.8f}};
	const core::matrix4 mv;
	core::vector2df packed[3], strided[3], simplePacked[3], simpleStrided[3];
	// All strides are 0, the output's included; its pairs are then 8 bytes apart, as in the call
	// with explicit strides.
	computeSphereMapTexCoords(mv, nullptr, 3, pos, 0, nrm, 0, packed, 0, NoTurn);
	computeSphereMapTexCoords(mv, nullptr, 3, pos, 12, nrm, 12, strided, 8, NoTurn);
	computeSimpleSphereMapTexCoords(mv, 3, nrm, 0, simplePacked, 0, false, NoTurn);
	computeSimpleSphereMapTexCoords(mv, 3, nrm, 12, simpleStrided, 8, false, NoTurn);
	for (int i = 0; i < 3; ++i)
	{
		EXPECT_EQ(packed[i], strided[i]) << i;
		EXPECT_EQ(simplePacked[i], simpleStrided[i]) << i;
	}
	// The vertices must give different results, otherwise the comparison above would also hold if
	// vertex 0 were read each time.
	EXPECT_NE(packed[1], packed[0]);
	EXPECT_NE(simplePacked[2], simplePacked[1]);
}

TEST(SphereMap, AnOrientationOutsideTheFourWritesNothing)
{
	const core::vector3df pos(0, 0, -1), nrm(0, 0, 1);
	const core::matrix4 mv;
	for (s32 o : {4, -1, 99})
	{
		// Both forms get the same buffer in turn, so a write by either one would replace the
		// sentinel.
		f32 out[2] = {Sentinel, Sentinel};
		computeSphereMapTexCoords(mv, nullptr, 1, &pos, 12, &nrm, 12, out, 8, (E_ORTHO_ORIENTATION)o);
		computeSimpleSphereMapTexCoords(mv, 1, &nrm, 12, out, 8, true, (E_ORTHO_ORIENTATION)o);
		EXPECT_EQ(out[0], Sentinel) << o;
		EXPECT_EQ(out[1], Sentinel) << o;
	}
}

} // namespace

#undef IDENTITY
#undef SCALE4
#undef TURN_Z
