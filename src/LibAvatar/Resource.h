// The avatar engine's resource records (members of "data/avatar/morphobjects.bar"): a
// 16-byte header and a tree of chunks (tag, size, count, data, children). Loading keeps
// the record in one buffer and builds tables into it; every offset, count and index is
// checked against the record first, so a damaged member is refused, never read past.
#ifndef CORTEX_LIBAVATAR_RESOURCE_H
#define CORTEX_LIBAVATAR_RESOURCE_H

#include <cstdint>
#include <cstring>

namespace irr
{
	namespace io
	{
		class IReadFile;
	}
}

namespace avatar
{
	inline std::int32_t Rd(const std::uint8_t* p, int word = 0)
	{
		std::int32_t v;
		std::memcpy(&v, p + 4 * word, 4);
		return v;
	}
	inline float RdF(const std::uint8_t* p, int word = 0)
	{
		float v;
		std::memcpy(&v, p + 4 * word, 4);
		return v;
	}
	inline void Wr(std::uint8_t* p, int word, std::int32_t v) { std::memcpy(p + 4 * word, &v, 4); }

	//! One key block: count evenly spaced keys of width values each (1 scalar, 3 triple).
	struct KeyBlock
	{
		const std::uint8_t* chunk = nullptr;
		int count = 0;
		int width = 1;

		std::int32_t Value(int key, int component = 0) const { return Rd(chunk + 20, key * width + component); }
		//! Sampled at key k, fraction f (16.16); past the last key the last value holds.
		std::int32_t Sample(int k, int f, int component = 0) const
		{
			if (k < count - 1)
			{
				const std::int32_t a = Value(k, component), b = Value(k + 1, component);
				return (std::int32_t)(a + ((((std::int64_t)b - a) * f) >> 16));
			}
			return Value(count - 1, component);
		}
		//! Word 3 of the header: the point or slot it drives.
		std::int32_t Target() const { return Rd(chunk, 3); }
		//! The signed 16 bits at byte 18: a morph-target id in weight tracks.
		std::int16_t MorphId() const
		{
			std::int16_t v;
			std::memcpy(&v, chunk + 18, 2);
			return v;
		}
	};
}

class C3DResourceInt
{
public:
	virtual ~C3DResourceInt();
	virtual int Init() = 0;

	//! Reads one record at the file's position. size is the archive member's size and
	//! must equal the record's; geometry is needed for animations. Null when refused.
	static C3DResourceInt* Load(irr::io::IReadFile* file, int size, C3DResourceInt* geometry);
	//! The same over bytes in memory (tests, tools).
	static C3DResourceInt* LoadFromMemory(const std::uint8_t* data, int size, C3DResourceInt* geometry);

	std::uint8_t* m_buffer = nullptr;
	int m_size = 0;
	//! Cleared by Init when the record does not hold together.
	bool m_valid = true;
};

//! One mesh of a geometry: pointers into the record plus the converted index lists.
class C3DMeshInt
{
public:
	~C3DMeshInt();
	//! Builds the tables from a mesh chunk; false when the chunk does not hold together.
	bool Init(const std::uint8_t* meshChunk, const std::uint8_t* end, int pivotCount, int meshCount, int boneCount);

	struct List
	{
		const std::uint8_t* data = nullptr;
		int count = 0;
	};

	const std::uint8_t* m_meshChunk = nullptr;
	int m_pivotIndex = 0;
	int m_attachment = 0;
	int m_skinned = 0;

	// skin table: entries (first influence, influence count), then (bone, weight 16.16)
	List m_skinEntries;
	List m_influences;
	List m_pointToSkin;

	List m_points, m_normals, m_colours, m_tag8, m_tag9, m_tag10;
	int m_layerCount = 0;
	List* m_layers = nullptr;      //!< per layer: (data of count x 3 floats, count)
	List m_indexKinds[7];          //!< attribute index lists of kinds 1..6 (0 unused)
	List* m_layerIndices = nullptr; //!< per layer: the kind 10 + k list

	int m_groupCount = 0;
	int* m_groupIndexCounts = nullptr;
	int* m_groupMaterials = nullptr;
	std::uint16_t** m_groupIndices = nullptr;

	int m_morphCount = 0;
	int* m_morphIds = nullptr;
	const std::uint8_t** m_morphOffsets = nullptr; //!< per target: point count triples
	int* m_morphLengths = nullptr;                 //!< per target: the triples its chunk holds

	int VertexCount() const { return m_indexKinds[1].count; }
	int PointCount() const { return m_points.count; }
	std::int32_t Point(int i, int c) const { return avatar::Rd(m_points.data, i * 3 + c); }

private:
	bool InitElements(const std::uint8_t* vertexChunk, const std::uint8_t* end);
};

class C3DResGeomInt : public C3DResourceInt
{
public:
	~C3DResGeomInt() override;
	int Init() override;

	int PivotCount() const { return m_pivotCount; }
	const std::uint8_t* Pivot(int i) const { return m_pivots + 60 * i; }
	const std::uint8_t* Bone(int i) const { return m_bones + 72 * i; }
	std::uint8_t* BoneMutable(int i) { return m_buffer + (m_bones - m_buffer) + 72 * i; }

	const std::uint8_t* m_root = nullptr;
	int m_pivotCount = 0;
	const std::uint8_t* m_pivots = nullptr;
	int m_meshCount = 0;
	C3DMeshInt* m_meshes = nullptr;
	int m_boneCount = 0;
	const std::uint8_t* m_bones = nullptr;
};

struct C3DAniPivotInt
{
	avatar::KeyBlock pos[3], rot[4], scale[7];
	//! Samples the track into a matrix: scale, then rotation, then translation.
	void MakeMatrix(struct C3DMatrixInt& out, int k, int f, int = 0, int = 0) const;
};

struct C3DAniMeshTrack
{
	int meshIndex = 0;
	int pointTrackCount = 0;
	avatar::KeyBlock* pointTracks = nullptr;
	int weightTrackCount = 0;
	avatar::KeyBlock* weightTracks = nullptr;
	int* morphMap = nullptr; //!< per morph target of the mesh: weight track index or -1
	int morphMapCount = 0;
};

struct C3DAniBoneTrack
{
	int boneId = 0;
	avatar::KeyBlock pos[3], rot[4];
	bool hasPosition = false;
};

class C3DResAniInt : public C3DResourceInt
{
public:
	~C3DResAniInt() override;
	int Init() override { return -1; }
	virtual int Init(class C3DResGeomInt* geometry);

	int Length() const { return avatar::Rd(m_root, 3); }
	int KeyRate() const { return avatar::Rd(m_root, 4); }

	const std::uint8_t* m_root = nullptr;
	int m_pivotTrackCount = 0;
	int m_meshTrackCount = 0;
	int m_boneTrackCount = 0;
	C3DAniPivotInt* m_pivotTracks = nullptr;
	C3DAniMeshTrack* m_meshTracks = nullptr;
	C3DAniBoneTrack* m_boneTracks = nullptr;
	int* m_boneToTrack = nullptr;
	int m_boneMapCount = 0;
};

class C3DResCameraInt : public C3DResourceInt
{
public:
	int Init() override;
	const std::uint8_t* m_root = nullptr;
	const std::uint8_t* m_chunk40 = nullptr;
	const std::uint8_t* m_chunk41 = nullptr;
	const std::uint8_t* m_chunk27 = nullptr;
	const std::uint8_t* m_kids40[3] = { nullptr, nullptr, nullptr };
	const std::uint8_t* m_kids41[3] = { nullptr, nullptr, nullptr };
	const std::uint8_t* m_chunk27Again = nullptr;
};

#endif
