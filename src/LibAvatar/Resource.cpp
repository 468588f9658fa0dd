/*
 * Turns a binary record into tables that the rest of the engine can index directly. LoadFromMemory
 * checks the header, picks a class by the type word, copies the bytes into m_buffer and runs that
 * class's Init, which walks the chunk tree and fills the tables. Most tables hold pointers into
 * m_buffer, so they live exactly as long as the resource. A geometry has to be loaded before its
 * animation, whose Init checks mesh, point and morph numbers against it. Init returns 0 even for a
 * refused record, so m_valid carries the verdict.
 */
#include "LibAvatar/Resource.h"

#include "LibAvatar/MathInt.h"

#include "irrlicht.h"

#include <climits>

using avatar::KeyBlock;
using avatar::Rd;

namespace
{
	// A tag's meaning depends on its parent: TAG_KEYS is a point track under a mesh track, a
	// weight track under TAG_WEIGHTS, and a kept child in camera records.
	enum
	{
		TAG_POINTS = 6, TAG_NORMALS = 7, TAG_8 = 8, TAG_9 = 9, TAG_10 = 10, TAG_COLOURS = 11, TAG_TEXCOORDS = 12,
		TAG_VERTICES = 13, TAG_MORPHS = 22, TAG_MORPH = 23, TAG_SKIN = 25, TAG_POINT_SKIN = 26, TAG_KEYS = 27,
		TAG_APIVOT = 28, TAG_AMESH = 29, TAG_ABONE = 30, TAG_BONES_ANI = 31, TAG_WEIGHTS = 32, TAG_MESHES_ANI = 33,
		TAG_SCALE = 34, TAG_ROTATION = 35, TAG_POSITION = 36, TAG_PIVOTS_ANI = 37, TAG_CAM40 = 40, TAG_CAM41 = 41,
		TAG_INDEX_LIST = 42, TAG_ELEMENTS = 43
	};

	// These read the header without a bounds check, so ChunkOk has to pass for the chunk first.
	int Tag(const std::uint8_t* c) { return Rd(c, 0); }
	int Size(const std::uint8_t* c) { return Rd(c, 1); }
	int Count(const std::uint8_t* c) { return Rd(c, 2); }

	//! A chunk header and the whole chunk lie within end, and its size is at least its header.
	bool ChunkOk(const std::uint8_t* c, const std::uint8_t* end)
	{
		// Compares against the bytes left instead of adding the size to the pointer, so a huge
		// size cannot wrap past end.
		if (c > end || end - c < 12)
			return false;
		const int size = Size(c);
		// The lower bound also keeps EachChild moving: a size of 0 would make it visit the same
		// chunk forever.
		return size >= 12 && size <= end - c;
	}

	//! Room for n items of width bytes from p up to end (n must not be negative).
	bool Fits(const std::uint8_t* p, const std::uint8_t* end, long long n, long long width)
	{
		// The product is taken in 64 bits because n comes straight from the record: 400,000,000
		// items of 12 bytes would overflow an int and could seem to fit.
		return n >= 0 && p <= end && n * width <= end - p;
	}

	//! Walks the children from first to end; f returns false to refuse the record.
	template <typename F>
	bool EachChild(const std::uint8_t* first, const std::uint8_t* end, F f)
	{
		// The body checks a chunk before the loop step reads its size. Children have to fill the
		// range exactly, so 1 to 11 stray bytes at the end refuse it, while an empty range is
		// accepted.
		for (const std::uint8_t* c = first; c < end; c += Size(c))
			if (!ChunkOk(c, end) || !f(c))
				return false;
		return true;
	}

	const std::uint8_t* End(const std::uint8_t* c) { return c + Size(c); }

	// Keys start after a 20-byte header: 10 keys of width 3 need 20 + 10 * 12 = 140 bytes. At
	// least one key is required because KeyBlock::Sample falls back on the last one. The fields of
	// out are set before the final test, so they mean something only when this returns true.
	bool ParseBlock(const std::uint8_t* c, const std::uint8_t* end, int width, KeyBlock& out)
	{
		if (!ChunkOk(c, end))
			return false;
		out.chunk = c;
		out.count = Count(c);
		out.width = width;
		return out.count >= 1 && Size(c) >= 20 && Fits(c + 20, End(c), out.count, 4LL * width);
	}

	//! n key blocks back to back from the sub-chunk's data.
	bool ParseBlocks(const std::uint8_t* sub, KeyBlock* out, int n)
	{
		// Blocks are taken by position, not by tag, so out[0], out[1] and so on follow their order
		// in the record. Bytes after the nth block are not looked at.
		const std::uint8_t* p = sub + 12;
		for (int i = 0; i < n; ++i)
		{
			if (!ParseBlock(p, End(sub), 1, out[i]))
				return false;
			p += Size(p);
		}
		return true;
	}
}

C3DResourceInt::~C3DResourceInt()
{
	// Runs after the derived destructor, which frees the tables that point into this buffer.
	delete[] m_buffer;
}

// The bytes are copied, so the caller keeps ownership of data and may free it straight after. The
// caller owns the returned object.
C3DResourceInt* C3DResourceInt::LoadFromMemory(const std::uint8_t* data, int size, C3DResourceInt* geometry)
{
	// header of 16 bytes, a root chunk header and its three words
	if (!data || size < 40 || Rd(data, 0) != 0 || Rd(data, 1) != size)
		return nullptr;
	// An animation is accepted only with a real geometry; the dynamic_cast here is what makes the
	// static_cast below valid.
	C3DResourceInt* res = nullptr;
	const int type = Rd(data, 2);
	if (type == 0)
		res = new C3DResGeomInt;
	else if (type == 1 && geometry && dynamic_cast<C3DResGeomInt*>(geometry))
		res = new C3DResAniInt;
	else if (type == 5)
		res = new C3DResCameraInt;
	else
		return nullptr;
	res->m_buffer = new std::uint8_t[size];
	std::memcpy(res->m_buffer, data, size);
	res->m_size = size;
	// The animation class has to be given its geometry, since its Init without arguments just
	// returns -1.
	const int r = type == 1 ? static_cast<C3DResAniInt*>(res)->Init(static_cast<C3DResGeomInt*>(geometry)) : res->Init();
	if (r != 0 || !res->m_valid)
	{
		delete res;
		return nullptr;
	}
	return res;
}

// Reads the first two words before allocating, so a wrong size is refused cheaply. They are then
// written back at the front of the buffer, because LoadFromMemory expects the whole record. The
// file is not closed here, and a short read gives null.
C3DResourceInt* C3DResourceInt::Load(irr::io::IReadFile* file, int size, C3DResourceInt* geometry)
{
	if (!file || size < 40)
		return nullptr;
	std::int32_t head[2] = { 0, 0 };
	if (file->read(head, 8) != 8 || head[0] != 0 || head[1] != size)
		return nullptr;
	std::uint8_t* buffer = new std::uint8_t[size];
	avatar::Wr(buffer, 0, 0);
	avatar::Wr(buffer, 1, size);
	C3DResourceInt* res = nullptr;
	if (file->read(buffer + 8, size - 8) == size - 8)
		res = LoadFromMemory(buffer, size, geometry);
	delete[] buffer;
	return res;
}

// ------------------------------------------------------------------ geometry

C3DMeshInt::~C3DMeshInt()
{
	delete[] m_layers;
	delete[] m_layerIndices;
	// m_groupCount is set before this array exists, so the null test matters for a mesh refused
	// halfway. The array starts zeroed, which makes unfilled groups harmless to delete.
	if (m_groupIndices)
		for (int g = 0; g < m_groupCount; ++g)
			delete[] m_groupIndices[g];
	delete[] m_groupIndices;
	delete[] m_groupIndexCounts;
	delete[] m_groupMaterials;
	delete[] m_morphIds;
	delete[] m_morphOffsets;
	delete[] m_morphLengths;
}

// Fills the mesh in two stages: first the walk over the children, then cross-checks between the
// lists. The caller has already run ChunkOk on the chunk. On false the tables may be half filled,
// but the destructor can still free them.
bool C3DMeshInt::Init(const std::uint8_t* mesh, const std::uint8_t* end, int pivotCount, int meshCount, int boneCount)
{
	(void)end;
	m_meshChunk = mesh;
	const std::uint8_t* meshEnd = End(mesh);
	if (Size(mesh) < 32)
		return false;
	m_pivotIndex = Rd(mesh, 3);
	m_attachment = Rd(mesh, 4);
	m_skinned = Rd(mesh, 6);
	if (m_pivotIndex < 0 || m_pivotIndex >= pivotCount)
		return false;
	// The high half is a code and the low half an index: 0x00020005 is code 2 with target 5, which
	// needs at least six bones.
	const int code = m_attachment >> 16, target = m_attachment & 0xFFFF;
	if ((code == 1 && target >= meshCount) || (code == 2 && target >= boneCount))
		return false;

	// The skin table is recognised only as the first child. Its entries come first and the
	// influences take up the rest: a size of 76 with 3 entries leaves 76 - 12 - 24 = 40 bytes, so
	// 5 influences.
	const std::uint8_t* first = mesh + 32;
	if (ChunkOk(first, meshEnd) && Tag(first) == TAG_SKIN)
	{
		const int entries = Count(first);
		if (!Fits(first + 12, End(first), entries, 8))
			return false;
		m_skinEntries = { first + 12, entries };
		const std::uint8_t* inf = first + 12 + 8LL * entries;
		m_influences = { inf, (int)((End(first) - inf) / 8) };
		for (int i = 0; i < entries; ++i)
		{
			// 64-bit values keep a + n from overflowing before it is compared.
			const long long a = Rd(m_skinEntries.data, 2 * i), n = Rd(m_skinEntries.data, 2 * i + 1);
			if (a < 0 || n < 0 || a + n > m_influences.count)
				return false;
			for (long long k = a; k < a + n; ++k)
			{
				const int bone = Rd(inf, 2 * (int)k);
				if (bone < 0 || bone >= boneCount)
					return false;
			}
		}
		first += Size(first);
	}

	// Both layer arrays have to exist before the walk, because its texture-coordinate and vertex
	// cases store into them.
	m_layerCount = Count(mesh);
	if (m_layerCount < 0 || m_layerCount > 8)
		return false;
	m_layers = new List[m_layerCount + 1];
	m_layerIndices = new List[m_layerCount + 1];
	int layer = 0;
	const bool ok = EachChild(first, meshEnd, [&](const std::uint8_t* c) {
		const int n = Count(c);
		List l = { c + 12, n };
		switch (Tag(c))
		{
		case TAG_POINTS:
		case TAG_NORMALS:
			if (!Fits(c + 12, End(c), n, 12))
				return false;
			(Tag(c) == TAG_POINTS ? m_points : m_normals) = l;
			return true;
		case TAG_8:
			m_tag8 = l;
			return true;
		case TAG_9:
			m_tag9 = l;
			return true;
		case TAG_10:
			m_tag10 = l;
			return true;
		case TAG_COLOURS:
			if (!Fits(c + 12, End(c), n, 16))
				return false;
			m_colours = l;
			return true;
		// This chunk has a fourth header word, so its data starts at byte 16. Layers are numbered
		// in order of appearance, and chunks beyond m_layerCount are ignored.
		case TAG_TEXCOORDS:
			if (Size(c) < 16 || !Fits(c + 16, End(c), n, 12))
				return false;
			if (layer < m_layerCount)
				m_layers[layer++] = { c + 16, n };
			return true;
		case TAG_VERTICES:
			return InitElements(c, End(c));
		case TAG_MORPHS:
		{
			// A second morph list is refused, as it would replace the arrays of the first and leak
			// them.
			if (n < 0 || n > 4096 || m_morphIds)
				return false;
			m_morphCount = n;
			m_morphIds = new int[n + 1];
			m_morphOffsets = new const std::uint8_t*[n + 1];
			m_morphLengths = new int[n + 1];
			int t = 0;
			if (!EachChild(c + 12, End(c), [&](const std::uint8_t* k) {
					if (Tag(k) != TAG_MORPH || t >= n || Size(k) < 20)
						return false;
					// The id is word 4 and the triples start at byte 20: a chunk of 140 bytes
					// holds (140 - 20) / 12 = 10 of them.
					m_morphIds[t] = Rd(k, 4);
					m_morphLengths[t] = (int)((End(k) - (k + 20)) / 12);
					m_morphOffsets[t++] = k + 20;
					return true;
				}))
				return false;
			return t == n;
		}
		// The count comes from the chunk's size, not from its count word.
		case TAG_POINT_SKIN:
			m_pointToSkin = { c + 12, (int)((End(c) - (c + 12)) / 4) };
			return true;
		default:
			return true;
		}
	});
	if (!ok)
		return false;

	// Everything the lists name must exist.
	const int points = m_points.count, vertices = VertexCount();
	// These tests wait until the walk is over because the children may come in any order. A morph
	// target needs a triple for each point.
	for (int t = 0; t < m_morphCount; ++t)
		if (m_morphLengths[t] < points)
			return false;
	if (m_skinned)
	{
		if (!m_skinEntries.data || !m_pointToSkin.data || m_pointToSkin.count < points)
			return false;
		for (int p = 0; p < points; ++p)
		{
			const int e = Rd(m_pointToSkin.data, p);
			if (e < 0 || e >= m_skinEntries.count)
				return false;
		}
	}
	// An absent list passes unless it is needed. A present one has to cover each vertex, and its
	// entries up to the vertex count have to lie inside the list they index: with 8 points, index
	// 8 is refused.
	auto indexOk = [&](const List& idx, int listCount, bool needed) {
		if (!idx.data)
			return !needed;
		if (idx.count < vertices || listCount <= 0)
			return false;
		for (int i = 0; i < vertices; ++i)
		{
			const int v = Rd(idx.data, i);
			if (v < 0 || v >= listCount)
				return false;
		}
		return true;
	};
	// The kind 1 list sets the vertex count, so it is the one that must exist once there are
	// vertices.
	if (!indexOk(m_indexKinds[1], points, vertices > 0) || !indexOk(m_indexKinds[2], m_normals.count, false)
			|| !indexOk(m_indexKinds[5], m_colours.count, false))
		return false;
	if (m_layerCount > 0 && vertices > 0 && !indexOk(m_layerIndices[0], m_layers[0].count, true))
		return false;
	// The stored indices are unsigned, so only the upper bound needs a test.
	for (int g = 0; g < m_groupCount; ++g)
		for (int i = 0; i < m_groupIndexCounts[g]; ++i)
			if (m_groupIndices[g][i] >= vertices)
				return false;
	return true;
}

// Sorts the children of the vertex chunk into index lists and triangle groups, skipping other
// tags. It relies on m_layerCount and m_layerIndices being set by Init.
bool C3DMeshInt::InitElements(const std::uint8_t* vertexChunk, const std::uint8_t* end)
{
	return EachChild(vertexChunk + 12, end, [&](const std::uint8_t* c) {
		if (Tag(c) == TAG_INDEX_LIST)
		{
			const int n = Count(c);
			if (Size(c) < 16 || !Fits(c + 16, End(c), n, 4))
				return false;
			// Kinds 1 to 6 go to the fixed slots and 10 upwards to the layers, so kind 11 belongs
			// to layer 1. Other kinds are dropped without refusing the mesh.
			const int kind = Rd(c, 3);
			const List l = { c + 16, n };
			if (kind >= 1 && kind <= 6)
				m_indexKinds[kind] = l;
			else if (kind >= 10 && kind - 10 < m_layerCount)
				m_layerIndices[kind - 10] = l;
			return true;
		}
		// Only the first element chunk is used; a later one is skipped.
		if (Tag(c) != TAG_ELEMENTS || m_groupIndices)
			return true;
		const int groups = Count(c);
		if (groups < 0 || groups > 4096)
			return false;
		m_groupCount = groups;
		// The arrays are zeroed so that the destructor can run over all groups even if the walk
		// below stops early.
		m_groupIndexCounts = new int[groups + 1]();
		m_groupMaterials = new int[groups + 1]();
		m_groupIndices = new std::uint16_t*[groups + 1]();
		int g = 0;
		if (!EachChild(c + 12, End(c), [&](const std::uint8_t* e) {
				const int n = Count(e);
				if (g >= groups || Size(e) < 16 || !Fits(e + 16, End(e), n, 4))
					return false;
				m_groupMaterials[g] = Rd(e, 3);
				m_groupIndexCounts[g] = n;
				m_groupIndices[g] = new std::uint16_t[n + 1];
				for (int i = 0; i < n; ++i)
					m_groupIndices[g][i] = (std::uint16_t)Rd(e + 16, i);
				++g;
				return true;
			}))
			return false;
		return g == groups;
	});
}

C3DResGeomInt::~C3DResGeomInt()
{
	delete[] m_meshes;
}

// Expects pivots, meshes and optional bones in that fixed order after the root's 24-byte header.
// Each early return leaves m_valid false.
int C3DResGeomInt::Init()
{
	m_valid = false;
	const std::uint8_t* recEnd = m_buffer + m_size;
	m_root = m_buffer + 16;
	if (!ChunkOk(m_root, recEnd) || Size(m_root) < 24)
		return 0;
	const std::uint8_t* rootEnd = End(m_root);
	const std::uint8_t* pivots = m_root + 24;
	if (!ChunkOk(pivots, rootEnd))
		return 0;
	m_pivotCount = Count(pivots);
	m_pivots = pivots + 12;
	if (!Fits(m_pivots, End(pivots), m_pivotCount, 60))
		return 0;
	const std::uint8_t* meshes = End(pivots);
	if (!ChunkOk(meshes, rootEnd))
		return 0;
	const int meshCount = Count(meshes);
	if (meshCount < 0 || meshCount > 0xFFFF)
		return 0;

	// Bones first: meshes name them.
	const long long used = (long long)Size(pivots) + Size(meshes);
	// The root's header takes 24 bytes, so this asks whether more than 16 bytes remain. With a
	// root of 1000, pivots of 300 and meshes of 600, 900 < 960 holds and a bone chunk must follow;
	// at 960 used, the last 16 bytes are ignored.
	if (used < Size(m_root) - 40)
	{
		const std::uint8_t* bones = End(meshes);
		if (!ChunkOk(bones, rootEnd))
			return 0;
		m_boneCount = Count(bones);
		m_bones = bones + 12;
		if (!Fits(m_bones, End(bones), m_boneCount, 72))
			return 0;
		// A bone whose word 1 is not negative may name only earlier bones in words 2 and 3: bone 3
		// may name 0 to 2. One forward pass therefore finds the named bones already done. Bone 0
		// has nothing before it, so its word 1 has to be negative.
		for (int b = 0; b < m_boneCount; ++b)
		{
			const std::uint8_t* rec = Bone(b);
			if (Rd(rec, 1) >= 0)
				for (int w = 2; w <= 3; ++w)
					if (Rd(rec, w) < 0 || Rd(rec, w) >= b)
						return 0;
		}
	}

	m_meshes = new C3DMeshInt[meshCount + 1];
	m_meshCount = 0;
	const std::uint8_t* c = meshes + 12;
	for (int k = 0; k < meshCount; ++k)
	{
		if (!ChunkOk(c, End(meshes)) || !m_meshes[k].Init(c, End(meshes), m_pivotCount, meshCount, m_boneCount))
			return 0;
		++m_meshCount;
		c += Size(c);
	}
	// A geometry without pivots is refused even if the rest holds together.
	m_valid = m_pivotCount > 0;
	return 0;
}

// ------------------------------------------------------------------ animation

C3DResAniInt::~C3DResAniInt()
{
	delete[] m_pivotTracks;
	if (m_meshTracks)
		for (int i = 0; i < m_meshTrackCount; ++i)
		{
			delete[] m_meshTracks[i].pointTracks;
			delete[] m_meshTracks[i].weightTracks;
			delete[] m_meshTracks[i].morphMap;
		}
	delete[] m_meshTracks;
	delete[] m_boneTracks;
	delete[] m_boneToTrack;
}

// Fills the pivot, mesh and bone tracks in one walk, then builds the lookup maps once all tracks
// are known. The geometry is only consulted, and no pointer to it is kept.
int C3DResAniInt::Init(C3DResGeomInt* geometry)
{
	m_valid = false;
	const std::uint8_t* recEnd = m_buffer + m_size;
	m_root = m_buffer + 16;
	if (!geometry || !ChunkOk(m_root, recEnd) || Size(m_root) < 24)
		return 0;
	const int pivots = geometry->m_pivotCount;
	int bones = geometry->m_boneCount;
	// Length and KeyRate read words 3 and 4 of the root, so m_root has to be set and its 24 bytes
	// checked first.
	if (Length() < 0 || KeyRate() < 0)
		return 0;

	const bool ok = EachChild(m_root + 24, End(m_root), [&](const std::uint8_t* c) {
		const int n = Count(c);
		if (Tag(c) == TAG_PIVOTS_ANI && pivots > 0)
		{
			if (n < 0 || n > 4096 || m_pivotTracks)
				return false;
			m_pivotTracks = new C3DAniPivotInt[n + 1];
			int t = 0;
			if (!EachChild(c + 12, End(c), [&](const std::uint8_t* p) {
					if (Tag(p) != TAG_APIVOT || t >= n)
						return t >= n; // extra children past the count are not read
					// One bit for each part, so 7 means that position, rotation and scale were all
					// parsed. A known tag whose blocks fail to parse falls through to the last
					// branch and refuses the record.
					int found = 0;
					C3DAniPivotInt& track = m_pivotTracks[t];
					if (!EachChild(p + 16, End(p), [&](const std::uint8_t* s) {
							if (Tag(s) == TAG_POSITION && ParseBlocks(s, track.pos, 3))
								found |= 1;
							else if (Tag(s) == TAG_ROTATION && ParseBlocks(s, track.rot, 4))
								found |= 2;
							else if (Tag(s) == TAG_SCALE && ParseBlocks(s, track.scale, 7))
								found |= 4;
							else if (Tag(s) == TAG_POSITION || Tag(s) == TAG_ROTATION || Tag(s) == TAG_SCALE)
								return false;
							return true;
						}) || found != 7)
						return false;
					++t;
					return true;
				}) || t != n)
				return false;
			m_pivotTrackCount = n;
		}
		else if (Tag(c) == TAG_MESHES_ANI)
		{
			if (n < 0 || n > 4096 || m_meshTracks)
				return false;
			m_meshTracks = new C3DAniMeshTrack[n + 1];
			int t = 0;
			if (!EachChild(c + 12, End(c), [&](const std::uint8_t* m) {
					if (Tag(m) != TAG_AMESH || t >= n)
						return t >= n;
					C3DAniMeshTrack& track = m_meshTracks[t];
					if (Size(m) < 16)
						return false;
					track.meshIndex = Rd(m, 3);
					if (track.meshIndex < 0 || track.meshIndex >= geometry->m_meshCount)
						return false;
					const C3DMeshInt& mesh = geometry->m_meshes[track.meshIndex];
					const int slots = Count(m);
					if (slots < 0 || slots > 65536)
						return false;
					// The count word is an upper limit here; fewer point tracks are accepted. The
					// extra element keeps the reference b below valid when the array is already
					// full and the next block is about to be refused.
					track.pointTracks = new KeyBlock[slots + 1];
					++t;
					// Raised before the children are read, so the destructor frees this track's
					// arrays even if one of them is refused.
					m_meshTrackCount = t;
					return EachChild(m + 16, End(m), [&](const std::uint8_t* s) {
						if (Tag(s) == TAG_KEYS)
						{
							KeyBlock& b = track.pointTracks[track.pointTrackCount];
							if (track.pointTrackCount >= slots || !ParseBlock(s, End(m), 3, b) || b.Target() < 0
									|| b.Target() >= mesh.PointCount())
								return false;
							++track.pointTrackCount;
						}
						else if (Tag(s) == TAG_WEIGHTS)
						{
							const int w = Count(s);
							// A second weight list for the same mesh track is refused, since its
							// array would replace the first.
							if (w < 0 || w > 4096 || track.weightTracks)
								return false;
							track.weightTracks = new KeyBlock[w + 1];
							if (!EachChild(s + 12, End(s), [&](const std::uint8_t* k) {
									KeyBlock& b = track.weightTracks[track.weightTrackCount];
									if (Tag(k) != TAG_KEYS || track.weightTrackCount >= w || !ParseBlock(k, End(s), 1, b)
											|| b.Target() < 0 || b.Target() >= mesh.m_morphCount)
										return false;
									++track.weightTrackCount;
									return true;
								}))
								return false;
						}
						return true;
					});
				}) || t != n)
				return false;
		}
		else if (Tag(c) == TAG_BONES_ANI && bones > 0)
		{
			if (n < 0 || n > 4096 || m_boneTracks)
				return false;
			m_boneTracks = new C3DAniBoneTrack[n + 1];
			int t = 0;
			if (!EachChild(c + 12, End(c), [&](const std::uint8_t* b) {
					if (Tag(b) != TAG_ABONE || t >= n)
						return t >= n;
					if (Size(b) < 20)
						return false;
					C3DAniBoneTrack& track = m_boneTracks[t];
					track.boneId = Rd(b, 4);
					// Rotation is required and position optional. Each return below stores the
					// parse result and passes it on, so a damaged block also ends the walk.
					bool rotation = false;
					if (!EachChild(b + 20, End(b), [&](const std::uint8_t* s) {
							if (Tag(s) == TAG_POSITION)
								return track.hasPosition = ParseBlocks(s, track.pos, 3);
							if (Tag(s) == TAG_ROTATION)
								return rotation = ParseBlocks(s, track.rot, 4);
							return true;
						}) || !rotation)
						return false;
					++t;
					return true;
				}) || t != n)
				return false;
			m_boneTrackCount = n;
		}
		return true;
	});
	if (!ok)
		return 0;

	// Maps a bone's index to its track by comparing ids, with -1 for a bone that has none. If bone
	// 2 has id 0x200 and track 5 carries the same id, entry 2 becomes 5. The first matching track
	// wins. Without bone tracks the map stays null.
	if (m_boneTrackCount > 0)
	{
		m_boneMapCount = bones;
		m_boneToTrack = new int[bones + 1];
		for (int b = 0; b < bones; ++b)
		{
			m_boneToTrack[b] = -1;
			for (int t = 0; t < m_boneTrackCount; ++t)
				if (m_boneTracks[t].boneId == Rd(geometry->Bone(b), 0))
				{
					m_boneToTrack[b] = t;
					break;
				}
		}
	}
	for (int i = 0; i < m_meshTrackCount && i < geometry->m_meshCount; ++i)
	{
		C3DAniMeshTrack& track = m_meshTracks[i];
		const C3DMeshInt& mesh = geometry->m_meshes[track.meshIndex];
		if (track.weightTrackCount == 0 || mesh.m_morphCount == 0)
			continue;
		// Morph targets are matched to weight tracks by id, not by position. There is no break, so
		// with duplicate ids the last track wins, unlike the bone map.
		track.morphMapCount = mesh.m_morphCount;
		track.morphMap = new int[mesh.m_morphCount];
		for (int m = 0; m < mesh.m_morphCount; ++m)
		{
			track.morphMap[m] = -1;
			for (int w = 0; w < track.weightTrackCount; ++w)
				if (track.weightTracks[w].MorphId() == mesh.m_morphIds[m])
					track.morphMap[m] = w;
		}
	}
	m_valid = true;
	return 0;
}

// k is the key and f the 16.16 fraction towards the next. The quaternion's components are
// interpolated separately and not normalised here.
void C3DAniPivotInt::MakeMatrix(C3DMatrixInt& out, int k, int f, int, int) const
{
	C3DQuatInt q;
	q.x = rot[0].Sample(k, f);
	q.y = rot[1].Sample(k, f);
	q.z = rot[2].Sample(k, f);
	q.w = rot[3].Sample(k, f);
	out.SetRotation(q);
	for (int r = 0; r < 3; ++r)
	{
		// Scales row r by the 16.16 factor scale[r]: a factor of 32768 is one half and turns 4096
		// into 2048. The product needs 64 bits before the shift. The rotation has to be in the
		// matrix already, and scale[3] to scale[6] are not used.
		const std::int32_t s = scale[r].Sample(k, f);
		for (int c = 0; c < 3; ++c)
			out.m[r * 3 + c] = (std::int32_t)(((std::int64_t)s * out.m[r * 3 + c]) >> 16);
	}
	// The translation goes in after the scaling and is not affected by it.
	for (int c = 0; c < 3; ++c)
		out.m[9 + c] = pos[c].Sample(k, f);
}

// ------------------------------------------------------------------ camera

int C3DResCameraInt::Init()
{
	// Keeps only pointers into m_buffer, so this class has nothing of its own to free.
	m_valid = false;
	const std::uint8_t* recEnd = m_buffer + m_size;
	m_root = m_buffer + 16;
	if (!ChunkOk(m_root, recEnd) || Size(m_root) < 24)
		return 0;
	m_valid = EachChild(m_buffer + 40, End(m_root), [&](const std::uint8_t* c) {
		if (Tag(c) == TAG_CAM40 || Tag(c) == TAG_CAM41)
		{
			const std::uint8_t** kids = Tag(c) == TAG_CAM40 ? m_kids40 : m_kids41;
			(Tag(c) == TAG_CAM40 ? m_chunk40 : m_chunk41) = c;
			// The first three key children are kept and further ones ignored; slots without a
			// child stay null. A later chunk with the same tag starts again at slot 0.
			int n = 0;
			return EachChild(c + 12, End(c), [&](const std::uint8_t* k) {
				if (Tag(k) == TAG_KEYS && n < 3)
					kids[n++] = k;
				return true;
			});
		}
		// Both fields get the same pointer, and the last such chunk wins.
		if (Tag(c) == TAG_KEYS)
			m_chunk27 = m_chunk27Again = c;
		return true;
	});
	return 0;
}
