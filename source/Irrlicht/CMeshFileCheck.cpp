#include "CMeshFileCheck.h"

#include <cstring>
#include <vector>

#include "IReadFile.h"
#include "IFileSystem.h"
#include "IXMLReader.h"
#include "IAnimatedMesh.h"
#include "IMeshBuffer.h"
#include "ISkinnedMesh.h"
#include "SMaterial.h"

namespace irr
{
namespace scene
{

namespace
{
// Deeper node nesting than this is no model anyone exported; the loader would recurse once
// per level.
const u32 MAX_NODE_DEPTH = 256;

//! Walks the bytes the way the published loader reads them: the same fixed fields, the same
//! "read records while the position is before the chunk's end" loops, the same seeks over
//! unknown chunks, so every chunk header it checks is one the loader will meet.
class B3DWalk
{
public:
	explicit B3DWalk(const std::vector<u8>& bytes)
	: Data(bytes), Size((s64)bytes.size()), Pos(0), Materials(0), Vertices(0), VerticesStart(0), Fault(0)
	{
	}

	const char* run()
	{
		s64 end = 0;
		char name[4];
		if (!header(Size, name, end))
			return Fault;
		if (std::strncmp(name, "BB3D", 4) != 0)
			return "no BB3D header";
		if (!skip(4)) // version
			return Fault;
		while (end > Pos && !Fault)
		{
			s64 childEnd = 0;
			if (!header(end, name, childEnd))
				break;
			if (!std::strncmp(name, "TEXS", 4))
				texs(childEnd);
			else if (!std::strncmp(name, "BRUS", 4))
				brus(childEnd);
			else if (!std::strncmp(name, "NODE", 4))
				node(childEnd, 1);
			else
				Pos = childEnd;
		}
		return Fault;
	}

private:
	bool fail(const char* why)
	{
		if (!Fault)
			Fault = why;
		return false;
	}

	bool read(void* out, s64 n)
	{
		if (Fault)
			return false;
		if (n < 0 || n > Size - Pos)
			return fail("a read runs past the end of the file");
		if (out && n)
			std::memcpy(out, &Data[(size_t)Pos], (size_t)n);
		Pos += n;
		return true;
	}

	bool skip(s64 n) { return read(0, n); }

	bool readString()
	{
		while (!Fault)
		{
			if (Pos >= Size)
				return fail("a name has no terminating zero");
			if (Data[(size_t)Pos++] == 0)
				return true;
		}
		return false;
	}

	//! A chunk header; the chunk must lie within its parent and the file.
	bool header(s64 parentEnd, char name[4], s64& end)
	{
		const s64 start = Pos;
		s32 size = 0;
		if (!read(name, 4) || !read(&size, 4))
			return false;
		if (size < 0)
			return fail("a chunk has a negative length");
		end = start + 8 + (s64)size;
		if (end > Size)
			return fail("a chunk runs past the end of the file");
		if (end > parentEnd)
			return fail("a chunk runs past the end of its parent");
		return true;
	}

	void texs(s64 end)
	{
		while (end > Pos && !Fault)
			if (readString())
				skip(4 + 4 + 5 * 4); // flags, blend, position, scale, angle
	}

	void brus(s64 end)
	{
		u32 textures = 0;
		if (!read(&textures, 4))
			return;
		while (end > Pos && !Fault)
		{
			if (!readString() || !skip(5 * 4 + 4 + 4)) // colour, shininess, blend, fx
				return;
			// every texture id is read, also those beyond the material's texture slots
			if ((s64)textures * 4 > Size - Pos)
			{
				fail("a brush lists more textures than the file holds");
				return;
			}
			skip((s64)textures * 4);
			++Materials;
		}
	}

	void node(s64 end, u32 depth)
	{
		if (depth > MAX_NODE_DEPTH)
		{
			fail("nodes nest too deeply");
			return;
		}
		if (!readString() || !skip(10 * 4)) // position, scale, rotation
			return;
		while (end > Pos && !Fault)
		{
			char name[4];
			s64 childEnd = 0;
			const s64 childStart = Pos;
			if (!header(end, name, childEnd))
				return;
			if (!std::strncmp(name, "NODE", 4))
				node(childEnd, depth + 1);
			else if (!std::strncmp(name, "MESH", 4))
			{
				VerticesStart = Vertices;
				mesh(childEnd);
			}
			else if (!std::strncmp(name, "BONE", 4))
				bone(childEnd, childEnd - childStart > 8);
			else if (!std::strncmp(name, "KEYS", 4))
				keys(childEnd);
			else if (!std::strncmp(name, "ANIM", 4))
				skip(3 * 4); // only the three fields; the loader does not seek past the rest
			else
				Pos = childEnd;
		}
	}

	void mesh(s64 end)
	{
		s32 brush = 0;
		if (!read(&brush, 4))
			return;
		while (end > Pos && !Fault)
		{
			char name[4];
			s64 childEnd = 0;
			if (!header(end, name, childEnd))
				return;
			if (!std::strncmp(name, "VRTS", 4))
				vrts(childEnd);
			else if (!std::strncmp(name, "TRIS", 4))
			{
				if (brush != -1 && (u32)brush >= Materials)
				{
					fail("a mesh names a brush that does not exist");
					return;
				}
				tris(childEnd);
			}
			else
				Pos = childEnd;
		}
	}

	void vrts(s64 end)
	{
		s32 flags = 0, sets = 0, setSize = 0;
		if (!read(&flags, 4) || !read(&sets, 4) || !read(&setSize, 4))
			return;
		// the loader refuses too many sets, and divides by the per-vertex count it computes
		const s64 base = 3 + ((flags & 1) ? 3 : 0) + ((flags & 2) ? 4 : 0);
		if (sets >= 3 || setSize >= 4 || base + (s64)sets * setSize <= 0)
		{
			fail("unsupported texture coordinate layout");
			return;
		}
		// what it actually reads per vertex: no coordinates for a negative set count
		const s64 floats = base + (sets > 0 ? (s64)sets * setSize : 0);
		while (end > Pos && !Fault)
			if (skip(floats * 4))
				++Vertices;
	}

	bool vertexExists(u32 id) const { return id + VerticesStart < Vertices && id + VerticesStart >= id; }

	void tris(s64 end)
	{
		s32 brush = 0;
		if (!read(&brush, 4))
			return;
		if (brush != -1 && (u32)brush >= Materials)
		{
			fail("a triangle set names a brush that does not exist");
			return;
		}
		while (end > Pos && !Fault)
		{
			u32 ids[3];
			if (!read(ids, sizeof ids))
				return;
			for (u32 i = 0; i < 3; ++i)
				if (!vertexExists(ids[i]))
				{
					fail("a triangle names a vertex that does not exist");
					return;
				}
		}
	}

	void bone(s64 end, bool hasWeights)
	{
		while (hasWeights && end > Pos && !Fault)
		{
			u32 id = 0;
			if (!read(&id, 4) || !skip(4))
				return;
			if (!vertexExists(id))
			{
				fail("a bone weight names a vertex that does not exist");
				return;
			}
		}
	}

	void keys(s64 end)
	{
		s32 flags = 0;
		if (!read(&flags, 4))
			return;
		const s64 record = 4 + ((flags & 1) ? 12 : 0) + ((flags & 2) ? 12 : 0) + ((flags & 4) ? 16 : 0);
		while (end > Pos && !Fault)
			skip(record);
	}

	const std::vector<u8>& Data;
	const s64 Size;
	s64 Pos;
	u32 Materials;
	u32 Vertices;
	u32 VerticesStart;
	const char* Fault;
};
}

const char* findB3DFileFault(io::IReadFile* file)
{
	if (!file)
		return "no file";
	const long size = file->getSize();
	if (size < 0)
		return "the file has no size";
	std::vector<u8> bytes((size_t)size);
	file->seek(0);
	const bool complete = size == 0 || file->read(bytes.data(), (u32)size) == (s32)size;
	file->seek(0);
	if (!complete)
		return "the file could not be read";
	return B3DWalk(bytes).run();
}

namespace
{
//! The loader's way over an element it does not know: to the matching end element.
void skipSection(io::IXMLReader* reader)
{
	if (reader->isEmptyElement())
		return;
	u32 depth = 1;
	while (depth && reader->read())
	{
		if (reader->getNodeType() == io::EXN_ELEMENT && !reader->isEmptyElement())
			++depth;
		else if (reader->getNodeType() == io::EXN_ELEMENT_END)
			--depth;
	}
}

//! Counts the loader reserves storage for before it reads the data; no file holds more
//! items than it has bytes.
bool plausibleCount(s32 count, long fileSize)
{
	return count >= 0 && (long)count <= fileSize;
}

//! One "buffer" element, read as the loader reads it: every element up to the buffer's end,
//! a "material" up to its own end.
const char* irrMeshBufferFault(io::IXMLReader* reader, long fileSize)
{
	if (reader->isEmptyElement())
		return 0;
	const core::stringw vertices(L"vertices"), indices(L"indices"), material(L"material"), buffer(L"buffer");
	bool haveBuffer = false, inVertices = false, inIndices = false;
	while (reader->read())
	{
		const io::EXML_NODE type = reader->getNodeType();
		if (type == io::EXN_ELEMENT)
		{
			const core::stringw name(reader->getNodeName());
			if (name == material)
			{
				while (reader->read())
					if (reader->getNodeType() == io::EXN_ELEMENT_END && material == reader->getNodeName())
						break;
			}
			else if (name == vertices)
			{
				const core::stringc vertexType(reader->getAttributeValueSafe(L"type"));
				const bool known = vertexType == "standard" || vertexType == "2tcoords" || vertexType == "tangents";
				if (!known && !haveBuffer)
					return "vertices of an unknown type";
				haveBuffer = true;
				if (!plausibleCount(reader->getAttributeValueAsInt(L"vertexCount"), fileSize))
					return "a vertex count the file cannot hold";
				inVertices = true;
			}
			else if (name == indices)
			{
				if (!plausibleCount(reader->getAttributeValueAsInt(L"indexCount"), fileSize))
					return "an index count the file cannot hold";
				inIndices = true;
			}
		}
		else if (type == io::EXN_TEXT)
		{
			if (inVertices)
				inVertices = false;
			else if (inIndices)
			{
				if (!haveBuffer)
					return "indices before any vertices";
				inIndices = false;
			}
		}
		else if (type == io::EXN_ELEMENT_END && buffer == reader->getNodeName())
			break;
	}
	return 0;
}
}

const char* findIrrMeshFileFault(io::IReadFile* file, io::IFileSystem* fileSystem)
{
	if (!file || !fileSystem)
		return 0;
	file->seek(0);
	io::IXMLReader* reader = fileSystem->createXMLReader(file);
	if (!reader)
	{
		file->seek(0);
		return 0; // the loader fails on its own
	}
	const long fileSize = file->getSize();
	const core::stringw meshName(L"mesh"), bufferName(L"buffer"), boxName(L"boundingBox");
	const char* fault = 0;
	while (!fault && reader->read())
	{
		if (reader->getNodeType() != io::EXN_ELEMENT)
			continue;
		if (meshName != reader->getNodeName())
		{
			skipSection(reader);
			continue;
		}
		if (!reader->isEmptyElement())
		{
			while (!fault && reader->read())
			{
				if (reader->getNodeType() == io::EXN_ELEMENT)
				{
					const core::stringw name(reader->getNodeName());
					if (name == bufferName)
						fault = irrMeshBufferFault(reader, fileSize);
					else if (name != boxName)
						skipSection(reader);
				}
				else if (reader->getNodeType() == io::EXN_ELEMENT_END && meshName == reader->getNodeName())
					break;
			}
		}
		break;
	}
	reader->drop();
	file->seek(0);
	return fault;
}

const char* findMeshFault(IAnimatedMesh* mesh)
{
	if (!mesh)
		return 0;
	const u32 bufferCount = mesh->getMeshBufferCount();
	for (u32 b = 0; b < bufferCount; ++b)
	{
		const IMeshBuffer* buffer = mesh->getMeshBuffer(b);
		if (!buffer)
			continue;
		const u32 vertexCount = buffer->getVertexCount();
		const u32 indexCount = buffer->getIndexCount();
		const bool wide = buffer->getIndexType() == video::EIT_32BIT;
		const u16* indices16 = buffer->getIndices();
		const u32* indices32 = (const u32*)indices16;
		for (u32 i = 0; i < indexCount; ++i)
			if ((wide ? indices32[i] : (u32)indices16[i]) >= vertexCount)
				return "an index names a vertex that does not exist";
	}
	if (mesh->getMeshType() == EAMT_SKINNED)
	{
		ISkinnedMesh* skinned = static_cast<ISkinnedMesh*>(mesh);
		const core::array<ISkinnedMesh::SJoint*>& joints = skinned->getAllJoints();
		for (u32 j = 0; j < joints.size(); ++j)
		{
			const core::array<ISkinnedMesh::SWeight>& weights = joints[j]->Weights;
			for (u32 w = 0; w < weights.size(); ++w)
			{
				const IMeshBuffer* buffer = weights[w].buffer_id < bufferCount ? mesh->getMeshBuffer(weights[w].buffer_id) : 0;
				if (!buffer || weights[w].vertex_id >= buffer->getVertexCount())
					return "a bone weight names a vertex that does not exist";
			}
		}
	}
	return 0;
}

} // end namespace scene
} // end namespace irr
