#include "CMeshFileCheck.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "IReadFile.h"
#include "IFileSystem.h"
#include "IXMLReader.h"
#include "IAnimatedMesh.h"
#include "IMeshBuffer.h"
#include "ISkinnedMesh.h"
#include "SMaterial.h"
#include "coreutil.h"
#include "fast_atof.h"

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

namespace
{
const char* const X_PAST_END = "a read runs past the end of the file";
// far beyond any name or number, short enough for the loader's way of building tokens
const s64 MAX_X_TOKEN = 16384;

//! Walks a DirectX file the way the published loader parses it: the same tokens, the same
//! number readers (even their habit of reading one character past a number), the same early
//! returns, so every count, index and read it checks is one the loader will meet. The loader
//! keeps whatever it parsed when it stops early and builds the mesh from that, so the
//! checks hold at every point where it may stop.
class XWalk
{
public:
	XWalk(const std::vector<c8>& bytes, s64 size)
	: Data(bytes), Size(size), Pos(16), Binary(false), FloatSize(4), NumCount(0), Fault(0), CycleWork(0)
	{
	}

	const char* run()
	{
		Binary = std::strncmp(&Data[8], "bin ", 4) == 0;
		FloatSize = std::strncmp(&Data[12], "0064", 4) == 0 ? 8 : 4;
		readUntilEndOfLine();
		while (!Fault && dataObject())
		{
		}
		if (!Fault && unfoldedJoints() > 4 * (u64)Joints.size() + 4096)
			fail("frames are linked too often");
		// what the loader does with every mesh once parsing stops
		for (size_t i = 0; i < Meshes.size() && !Fault; ++i)
		{
			const MeshRecord& m = Meshes[i];
			const u32 materials = m.Materials ? m.Materials : 1;
			if (m.HasFaceMaterials && m.Faces && m.MaxMaterial >= materials)
				fail("a face names a material that does not exist");
			else if (m.HasFaceMaterials && m.Faces && m.MaxMaterial > 0x7fff)
				fail("a mesh has more materials than the loader can index");
		}
		return Fault;
	}

private:
	struct MeshRecord
	{
		MeshRecord() : Vertices(0), Faces(0), Materials(0), MaxMaterial(0), HasFaceMaterials(false) {}
		u32 Vertices;
		u32 Faces;
		std::vector<u32> IndexCountPerFace; // as the loader keeps it, cut to 16 bits
		std::vector<bool> Used;             // vertices some face names
		u32 Materials;
		u32 MaxMaterial;
		bool HasFaceMaterials;
	};

	struct Joint
	{
		core::stringc Name;
		std::vector<u32> Children;
		u32 Seen;
	};

	bool fail(const char* why)
	{
		if (!Fault)
			Fault = why;
		return false;
	}

	//! A byte the loader reads; past the end it would read outside its buffer.
	c8 at(s64 i)
	{
		if (i < 0 || i >= Size)
		{
			fail(X_PAST_END);
			return 0;
		}
		return Data[(size_t)i];
	}

	s64 remaining() const { return Pos < Size ? Size - Pos : 0; }

	// ---- the loader's readers ----

	void readUntilEndOfLine()
	{
		if (Binary)
			return;
		while (Pos < Size)
		{
			const c8 c = Data[(size_t)Pos++];
			if (c == '\n' || c == '\r')
				return;
		}
	}

	bool commentStart()
	{
		const c8 c = Data[(size_t)Pos];
		return (c == '/' && at(Pos + 1) == '/') || c == '#';
	}

	void findNextNoneWhiteSpace()
	{
		if (Binary)
			return;
		while (!Fault)
		{
			while (Pos < Size && core::isspace(Data[(size_t)Pos]))
				++Pos;
			if (Pos >= Size)
				return;
			if (commentStart())
				readUntilEndOfLine();
			else
				break;
		}
	}

	void findNextNoneWhiteSpaceNumber()
	{
		if (Binary)
			return;
		while (!Fault && Pos < Size && Data[(size_t)Pos] != '-' && Data[(size_t)Pos] != '.' &&
				!core::isdigit(Data[(size_t)Pos]))
		{
			if (commentStart())
				readUntilEndOfLine();
			else
				++Pos;
		}
	}

	template <class T>
	u32 readBin()
	{
		if (Pos >= Size)
			return 0;
		if (Size - Pos < (s64)sizeof(T))
			return fail(X_PAST_END);
		T v;
		std::memcpy(&v, &Data[(size_t)Pos], sizeof(T));
		Pos += sizeof(T);
		return v;
	}

	u32 readBinWord() { return readBin<u16>(); }
	u32 readBinDWord() { return readBin<u32>(); }

	//! The bytes of a binary name or string, which the loader copies without a look at the end.
	core::stringc binaryText(u32 len)
	{
		if (!len)
			return core::stringc();
		if ((s64)len > Size - Pos)
		{
			fail(X_PAST_END);
			return core::stringc();
		}
		return core::stringc(&Data[(size_t)Pos], len);
	}

	core::stringc getNextToken()
	{
		if (Fault)
			return core::stringc();
		// every token takes at least a byte and is read again at most after a step back, so a
		// walk that reads many more tokens than the file has bytes goes round in circles
		if (++Tokens > 4 * (u64)Size + 64)
		{
			fail("the parse does not advance");
			return core::stringc();
		}
		if (Binary)
		{
			const s16 tok = (s16)readBinWord();
			u32 len = 0;
			core::stringc s;
			switch (tok)
			{
			case 1: len = readBinDWord(); s = binaryText(len); Pos += len; return s;
			case 2: len = readBinDWord(); s = binaryText(len); Pos += (u32)(len + 2); return s;
			case 3: Pos += 4; return "<integer>";
			case 5: Pos += 16; return "<guid>";
			case 6: len = readBinDWord(); Pos += (u32)(len * 4); return "<int_list>";
			case 7: len = readBinDWord(); Pos += (u32)(len * (u32)FloatSize); return "<flt_list>";
			case 0x0a: return "{";
			case 0x0b: return "}";
			case 0x0c: return "(";
			case 0x0d: return ")";
			case 0x0e: return "[";
			case 0x0f: return "]";
			case 0x10: return "<";
			case 0x11: return ">";
			case 0x12: return ".";
			case 0x13: return ",";
			case 0x14: return ";";
			case 0x1f: return "template";
			case 0x28: return "WORD";
			case 0x29: return "DWORD";
			case 0x2a: return "FLOAT";
			case 0x2b: return "DOUBLE";
			case 0x2c: return "CHAR";
			case 0x2d: return "UCHAR";
			case 0x2e: return "SWORD";
			case 0x2f: return "SDWORD";
			case 0x30: return "void";
			case 0x31: return "string";
			case 0x32: return "unicode";
			case 0x33: return "cstring";
			case 0x34: return "array";
			}
			return core::stringc();
		}
		findNextNoneWhiteSpace();
		if (Fault || Pos >= Size)
			return core::stringc();
		const s64 start = Pos;
		while (Pos < Size && !core::isspace(Data[(size_t)Pos]))
		{
			const c8 c = Data[(size_t)Pos];
			if (c == ';' || c == '}' || c == '{' || c == ',')
			{
				if (Pos == start)
					++Pos;
				break;
			}
			++Pos;
		}
		return textToken(start);
	}

	//! The text from `start` to the read position. The loader grows its tokens a character at
	//! a time, copying the whole token each time, so one without end would stall it.
	core::stringc textToken(s64 start)
	{
		if (Pos - start > MAX_X_TOKEN)
		{
			fail("a token is too long for the loader");
			return core::stringc();
		}
		return core::stringc(&Data[(size_t)start], (u32)(Pos - start));
	}

	u32 readInt()
	{
		if (Fault)
			return 0;
		if (Binary)
		{
			if (!NumCount)
				NumCount = readBinWord() == 0x06 ? readBinDWord() : 1;
			--NumCount;
			return readBinDWord();
		}
		findNextNoneWhiteSpaceNumber();
		if (Fault)
			return 0;
		const c8* start = &Data[(size_t)Pos];
		const c8* end = start;
		const u32 v = core::strtoul10(start, &end);
		Pos += end - start;
		if (Pos >= Size) // the character that ends the number is read too
			fail(X_PAST_END);
		return v;
	}

	void readFloat()
	{
		if (Fault)
			return;
		if (Binary)
		{
			if (!NumCount)
				NumCount = readBinWord() == 0x07 ? readBinDWord() : 1;
			--NumCount;
			// the loader reads the float with no look at the end
			if ((s64)FloatSize > Size - Pos)
				fail(X_PAST_END);
			Pos += FloatSize;
			return;
		}
		findNextNoneWhiteSpaceNumber();
		if (Fault)
			return;
		const c8* start = &Data[(size_t)Pos];
		f32 v = 0.f;
		const c8* end = core::fast_atof_move(start, v);
		Pos += end - start;
		if (Pos >= Size)
			fail(X_PAST_END);
	}

	void readFloats(u32 n)
	{
		for (u32 i = 0; i < n && !Fault; ++i)
			readFloat();
	}

	bool checkForClosingBrace() { return getNextToken() == "}"; }

	bool checkForOneFollowingSemicolons()
	{
		if (Binary)
			return true;
		if (getNextToken() == ";")
			return true;
		--Pos;
		return false;
	}

	bool checkForTwoFollowingSemicolons()
	{
		if (Binary)
			return true;
		for (u32 k = 0; k < 2; ++k)
			if (getNextToken() != ";")
			{
				--Pos;
				return false;
			}
		return true;
	}

	bool readHeadOfDataObject(core::stringc* outname = 0)
	{
		const core::stringc nameOrBrace = getNextToken();
		if (nameOrBrace != "{")
		{
			if (outname)
				*outname = nameOrBrace;
			if (getNextToken() != "{")
				return false;
		}
		return true;
	}

	bool getNextTokenAsString(core::stringc& out)
	{
		if (Binary)
		{
			out = getNextToken();
			return true;
		}
		findNextNoneWhiteSpace();
		if (Fault || Pos >= Size || Data[(size_t)Pos] != '"')
			return false;
		const s64 start = ++Pos;
		while (Pos < Size && Data[(size_t)Pos] != '"')
			++Pos;
		out = textToken(start);
		if (Fault)
			return false;
		// the loader looks at the character after the closing quote first
		if (at(Pos + 1) != ';' || at(Pos) != '"')
			return false;
		Pos += 2;
		return true;
	}

	void readMatrix()
	{
		readFloats(16);
		checkForOneFollowingSemicolons();
	}

	//! A count the loader allocates for or loops over: not negative, and no more items than
	//! the rest of the file can hold, each item being at least `numbers` numbers.
	bool readCount(u32 numbers, u32& count)
	{
		return readCountValue(count) && countFits(count, numbers);
	}

	bool readCountValue(u32& count)
	{
		findNextNoneWhiteSpaceNumber();
		if (!Binary && !Fault && Pos < Size && Data[(size_t)Pos] == '-')
			return fail("a count is negative");
		count = readInt();
		if (Fault)
			return false;
		if (Binary && (s32)count < 0)
			return fail("a count is negative");
		return true;
	}

	bool countFits(u32 count, u32 numbers)
	{
		// a text number takes a digit and the character that ends it, a binary one four bytes
		const u64 unit = Binary ? 4 : 2;
		if ((u64)count * numbers * unit > (u64)remaining())
			return fail("a count is larger than the file can hold");
		return true;
	}

	// ---- the loader's data objects ----

	bool unknownDataObject()
	{
		while (true)
		{
			const core::stringc t = getNextToken();
			if (t.size() == 0)
				return false;
			if (t == "{")
				break;
		}
		u32 counter = 1;
		while (counter)
		{
			const core::stringc t = getNextToken();
			if (t.size() == 0)
				return false;
			if (t == "{")
				++counter;
			else if (t == "}")
				--counter;
		}
		return true;
	}

	bool dataObject()
	{
		const core::stringc name = getNextToken();
		if (name.size() == 0)
			return false;
		if (name == "template")
			return templateObject();
		if (name == "Frame")
			return frame(-1, 1);
		if (name == "Mesh")
			return mesh();
		if (name == "AnimationSet")
			return animationSet();
		if (name == "Material")
		{
			TemplateMaterials.push_back(getNextToken());
			return material();
		}
		if (name == "}")
			return true;
		return unknownDataObject();
	}

	bool templateObject()
	{
		core::stringc name;
		if (!readHeadOfDataObject(&name))
			return false;
		getNextToken(); // GUID
		while (true)
		{
			const core::stringc s = getNextToken();
			if (s == "}")
				break;
			if (s.size() == 0)
				return false;
		}
		return true;
	}

	s32 findJoint(const core::stringc& name) const
	{
		for (u32 n = 0; n < Joints.size(); ++n)
			if (Joints[n].Name == name)
				return (s32)n;
		return -1;
	}

	u32 addJoint(s32 parent, const core::stringc& name)
	{
		Joint j;
		j.Name = name;
		j.Seen = 0;
		Joints.push_back(j);
		const u32 id = (u32)Joints.size() - 1;
		if (parent >= 0)
			Joints[parent].Children.push_back(id);
		return id;
	}

	//! Whether `target` is `from` or below it; the skinned mesh walks joints recursively, so a
	//! joint below itself would never end.
	bool reaches(u32 from, u32 target)
	{
		++Stamp;
		std::vector<u32> todo(1, from);
		while (!todo.empty())
		{
			const u32 j = todo.back();
			todo.pop_back();
			if (j == target)
				return true;
			if (Joints[j].Seen == Stamp)
				continue;
			Joints[j].Seen = Stamp;
			if (++CycleWork > (1u << 26))
				return fail("frames are linked too often");
			for (size_t c = 0; c < Joints[j].Children.size(); ++c)
				todo.push_back(Joints[j].Children[c]);
		}
		return false;
	}

	//! How many joints the skinned mesh visits when it walks down from its roots: a frame
	//! reused under several parents is visited once per way to it, which can double per level.
	u64 unfoldedJoints()
	{
		const u64 cap = 1ull << 40;
		std::vector<u64> size(Joints.size(), 0); // 0: not yet known
		std::vector<bool> isChild(Joints.size(), false);
		for (size_t j = 0; j < Joints.size(); ++j)
			for (size_t c = 0; c < Joints[j].Children.size(); ++c)
				isChild[Joints[j].Children[c]] = true;
		u64 total = 0;
		for (u32 root = 0; root < Joints.size(); ++root)
		{
			if (isChild[root])
				continue;
			// post-order without recursion; the links hold no cycle, those were refused
			std::vector<std::pair<u32, size_t> > stack(1, std::make_pair(root, (size_t)0));
			while (!stack.empty())
			{
				const u32 j = stack.back().first;
				const size_t next = stack.back().second;
				if (size[j])
				{
					stack.pop_back();
					continue;
				}
				if (next < Joints[j].Children.size())
				{
					++stack.back().second;
					const u32 c = Joints[j].Children[next];
					if (!size[c])
						stack.push_back(std::make_pair(c, (size_t)0));
					continue;
				}
				u64 n = 1;
				for (size_t c = 0; c < Joints[j].Children.size(); ++c)
					n = std::min(cap, n + size[Joints[j].Children[c]]);
				size[j] = n;
				stack.pop_back();
			}
			total = std::min(cap, total + size[root]);
		}
		return total;
	}

	bool frame(s32 parent, u32 depth)
	{
		if (depth > MAX_NODE_DEPTH)
			return fail("frames nest too deeply");
		core::stringc name;
		if (!readHeadOfDataObject(&name))
			return false;
		s32 joint = name.size() ? findJoint(name) : -1;
		if (joint < 0)
			joint = (s32)addJoint(parent, name);
		else if (parent >= 0)
		{
			// a frame of a name already seen is hung below the current one once more
			if (reaches((u32)joint, (u32)parent))
				return fail("a frame is its own ancestor");
			if (Fault)
				return false;
			Joints[parent].Children.push_back((u32)joint);
		}
		while (true)
		{
			const core::stringc objectName = getNextToken();
			if (objectName.size() == 0)
				return false;
			if (objectName == "}")
				break;
			if (objectName == "Frame")
			{
				if (!frame(joint, depth + 1))
					return false;
			}
			else if (objectName == "FrameTransformMatrix")
			{
				if (!readHeadOfDataObject())
					return false;
				readMatrix();
				checkForOneFollowingSemicolons();
				if (!checkForClosingBrace())
					return false;
			}
			else if (objectName == "Mesh")
			{
				if (!mesh())
					return false;
			}
			else if (!unknownDataObject())
				return false;
		}
		return true;
	}

	bool vertexIndex(MeshRecord& m, u32 id)
	{
		if (id >= m.Vertices)
			return fail("a face names a vertex that does not exist");
		m.Used[id] = true;
		return true;
	}

	bool mesh()
	{
		Meshes.push_back(MeshRecord());
		const size_t self = Meshes.size() - 1;
		core::stringc name;
		if (!readHeadOfDataObject(&name))
			return false;
		u32 nVertices = 0;
		if (!readCount(3, nVertices))
			return false;
		Meshes[self].Vertices = nVertices;
		Meshes[self].Used.assign(nVertices, false);
		readFloats(nVertices * 3);
		checkForTwoFollowingSemicolons();

		u32 nFaces = 0;
		if (!readCount(4, nFaces))
			return false;
		MeshRecord& m = Meshes[self];
		m.Faces = nFaces;
		m.IndexCountPerFace.assign(nFaces, 0);
		for (u32 k = 0; k < nFaces && !Fault; ++k)
		{
			const u32 fcnt = readInt();
			if (Fault)
				return false;
			if (fcnt < 3)
				// the loader stops here and keeps the faces after this one unset
				return fail("a face has fewer than three corners");
			if (fcnt != 3)
			{
				if ((u64)fcnt * (Binary ? 4 : 2) > (u64)remaining())
					return fail("a count is larger than the file can hold");
				if ((u64)(fcnt - 2) * 3 > 0xffff)
					return fail("a polygon has too many corners");
				m.IndexCountPerFace[k] = (fcnt - 2) * 3;
			}
			else
				m.IndexCountPerFace[k] = 3;
			for (u32 f = 0; f < fcnt && !Fault; ++f)
				vertexIndex(m, readInt());
		}
		if (Fault)
			return false;
		checkForTwoFollowingSemicolons();

		while (!Fault)
		{
			const core::stringc objectName = getNextToken();
			if (objectName.size() == 0)
				return false;
			if (objectName == "}")
				break;
			bool ok = true;
			if (objectName == "MeshNormals")
				ok = meshNormals(self);
			else if (objectName == "MeshTextureCoords")
				ok = meshTextureCoords(self);
			else if (objectName == "MeshVertexColors")
				ok = meshVertexColors(self);
			else if (objectName == "MeshMaterialList")
				ok = meshMaterialList(self);
			else if (objectName == "VertexDuplicationIndices")
				ok = unknownDataObject();
			else if (objectName == "DeclData")
				ok = declData(self);
			else if (objectName == "FVFData")
				ok = fvfData(self);
			else if (objectName == "XSkinMeshHeader")
				ok = skinMeshHeader();
			else if (objectName == "SkinWeights")
				ok = skinWeights(self);
			else
				ok = unknownDataObject();
			if (!ok)
				return false;
		}
		return !Fault;
	}

	bool meshNormals(size_t self)
	{
		if (!readHeadOfDataObject())
			return false;
		u32 nNormals = 0;
		if (!readCount(3, nNormals))
			return false;
		readFloats(nNormals * 3);
		checkForTwoFollowingSemicolons();
		u32 nFaceNormals = 0;
		if (!readCountValue(nFaceNormals))
			return false;
		const MeshRecord& m = Meshes[self];
		if (nFaceNormals > m.Faces)
			return fail("more face normals than faces");
		if (!countFits(nFaceNormals, 4))
			return false;
		for (u32 k = 0; k < nFaceNormals && !Fault; ++k)
		{
			const u32 fcnt = readInt();
			if ((u32)((fcnt - 2) * 3) != m.IndexCountPerFace[k])
				return false; // the loader stops: normals do not match the faces
			for (u32 h = 0; h < fcnt && !Fault; ++h)
				if (readInt() >= nNormals && !Fault)
					return fail("a face normal names a normal that does not exist");
		}
		if (Fault)
			return false;
		checkForTwoFollowingSemicolons();
		return checkForClosingBrace();
	}

	bool meshTextureCoords(size_t self)
	{
		if (!readHeadOfDataObject())
			return false;
		u32 nCoords = 0;
		if (!readCountValue(nCoords))
			return false;
		// the loader writes them straight into its vertices
		if (nCoords > Meshes[self].Vertices)
			return fail("more texture coordinates than vertices");
		if (!countFits(nCoords, 2))
			return false;
		readFloats(nCoords * 2);
		checkForTwoFollowingSemicolons();
		return checkForClosingBrace();
	}

	bool meshVertexColors(size_t self)
	{
		if (!readHeadOfDataObject())
			return false;
		u32 nColors = 0;
		if (!readCount(5, nColors))
			return false;
		for (u32 i = 0; i < nColors && !Fault; ++i)
		{
			if (readInt() >= Meshes[self].Vertices)
				return false; // the loader checks this one itself and stops
			readFloats(4);
			checkForOneFollowingSemicolons();
			checkForOneFollowingSemicolons();
		}
		checkForOneFollowingSemicolons();
		return checkForClosingBrace();
	}

	bool meshMaterialList(size_t self)
	{
		if (!readHeadOfDataObject())
			return false;
		u32 nMaterials = 0, nFaceIndices = 0;
		if (!readCount(1, nMaterials))
			return false;
		MeshRecord& m = Meshes[self];
		// the loader reserves that many, dropping materials an earlier list gave beyond it
		if (m.Materials > nMaterials)
			m.Materials = nMaterials;
		if (!readCount(1, nFaceIndices))
			return false;
		m.HasFaceMaterials = true;
		m.MaxMaterial = 0;
		u32 ind = 0;
		for (u32 tfi = 0; tfi < m.Faces && !Fault; ++tfi)
		{
			if (tfi < nFaceIndices)
				ind = readInt();
			if (ind > m.MaxMaterial)
				m.MaxMaterial = ind;
		}
		if (Fault)
			return false;
		if (!Binary && at(Pos) == ';')
			++Pos;
		while (!Fault)
		{
			core::stringc objectName = getNextToken();
			if (objectName.size() == 0)
				return false;
			if (objectName == "}")
				break;
			if (objectName == "{")
			{
				objectName = getNextToken();
				for (size_t i = 0; i < TemplateMaterials.size(); ++i)
					if (TemplateMaterials[i] == objectName)
						++Meshes[self].Materials;
				getNextToken();
			}
			else if (objectName == "Material")
			{
				++Meshes[self].Materials;
				if (!material())
					return false;
			}
			else if (objectName == ";")
			{
			}
			else if (!unknownDataObject())
				return false;
		}
		return !Fault;
	}

	bool material()
	{
		if (!readHeadOfDataObject())
			return false;
		readFloats(4);
		checkForOneFollowingSemicolons();
		checkForOneFollowingSemicolons();
		readFloat();
		readFloats(3);
		checkForOneFollowingSemicolons();
		checkForOneFollowingSemicolons();
		readFloats(3);
		checkForOneFollowingSemicolons();
		checkForOneFollowingSemicolons();
		while (!Fault)
		{
			const core::stringc objectName = getNextToken();
			if (objectName.size() == 0)
				return false;
			if (objectName == "}")
				break;
			if (objectName.equals_ignore_case("TextureFilename") || objectName.equals_ignore_case("NormalmapFilename"))
			{
				core::stringc fileName;
				if (!readHeadOfDataObject() || !getNextTokenAsString(fileName) || !checkForClosingBrace())
					return false;
			}
			else if (!unknownDataObject())
				return false;
		}
		return !Fault;
	}

	//! Vertex data the loader copies per vertex from a block of `words` 32-bit words.
	bool vertexData(size_t self, u32 words, s64 stride, s32 offset, s32 width)
	{
		const u32 vertices = Meshes[self].Vertices;
		if (!vertices)
			return true;
		if (offset < 0 || (s64)(vertices - 1) * stride + offset + width > (s64)words * 4)
			return fail("vertex data shorter than its vertices");
		return true;
	}

	bool declData(size_t self)
	{
		u32 dcnt = 0;
		if (!readCount(4, dcnt))
			return false;
		u16 size = 0;
		s16 normalpos = -1, uvpos = -1, uv2pos = -1, normaltype = -1, uvtype = -1, uv2type = -1;
		for (u32 j = 0; j < dcnt && !Fault; ++j)
		{
			const u32 type = readInt();
			readInt();
			const u32 semantics = readInt();
			const u32 index = readInt();
			if (semantics == 3)
			{
				normalpos = (s16)size;
				normaltype = (s16)type;
			}
			else if (semantics == 5 && index == 0)
			{
				uvpos = (s16)size;
				uvtype = (s16)type;
			}
			else if (semantics == 5 && index == 1)
			{
				uv2pos = (s16)size;
				uv2type = (s16)type;
			}
			static const u16 sizes[17] = { 4, 8, 12, 16, 4, 4, 4, 8, 4, 4, 8, 4, 8, 4, 4, 4, 8 };
			if (type < 17)
				size += sizes[type];
		}
		u32 datasize = 0;
		if (Fault || !readCount(1, datasize))
			return false;
		for (u32 j = 0; j < datasize && !Fault; ++j)
			readInt();
		checkForOneFollowingSemicolons();
		if (!checkForClosingBrace())
			return false;
		if (normalpos != -1 && normaltype == 2 && !vertexData(self, datasize, size, normalpos, 12))
			return false;
		if (uvpos != -1 && uvtype == 1 && !vertexData(self, datasize, size, uvpos, 8))
			return false;
		if (uv2pos != -1 && uv2type == 1 && !vertexData(self, datasize, size, uv2pos, 8))
			return false;
		return !Fault;
	}

	bool fvfData(size_t self)
	{
		if (!readHeadOfDataObject())
			return false;
		const u32 dataformat = readInt();
		u32 datasize = 0;
		if (!readCount(1, datasize))
			return false;
		for (u32 j = 0; j < datasize && !Fault; ++j)
			readInt();
		if (Fault)
			return false;
		if ((dataformat & 0x102) && !vertexData(self, datasize, ((dataformat >> 8) & 0xf) * 8, 0, 8))
			return false;
		checkForOneFollowingSemicolons();
		return checkForClosingBrace();
	}

	bool skinMeshHeader()
	{
		if (!readHeadOfDataObject())
			return false;
		readInt();
		readInt();
		readInt();
		if (!Binary)
			getNextToken();
		return checkForClosingBrace();
	}

	bool skinWeights(size_t self)
	{
		if (!readHeadOfDataObject())
			return false;
		core::stringc bone;
		if (!getNextTokenAsString(bone))
			return false;
		if (findJoint(bone) < 0)
			addJoint(-1, bone);
		u32 nWeights = 0;
		if (!readCount(2, nWeights))
			return false;
		const MeshRecord& m = Meshes[self];
		for (u32 i = 0; i < nWeights && !Fault; ++i)
		{
			const u32 id = readInt();
			if (Fault)
				return false;
			// the loader maps each weight to where its vertex went; a vertex that does not
			// exist or that no face uses went nowhere
			if (id >= m.Vertices)
				return fail("a skin weight names a vertex that does not exist");
			if (!m.Used[id])
				return fail("a skin weight names a vertex no face uses");
		}
		readFloats(nWeights);
		readMatrix();
		checkForOneFollowingSemicolons();
		return checkForClosingBrace();
	}

	bool animationSet()
	{
		core::stringc name;
		if (!readHeadOfDataObject(&name))
			return false;
		while (!Fault)
		{
			const core::stringc objectName = getNextToken();
			if (objectName.size() == 0)
				return false;
			if (objectName == "}")
				break;
			if (!(objectName == "Animation" ? animation() : unknownDataObject()))
				return false;
		}
		return !Fault;
	}

	bool animation()
	{
		if (!readHeadOfDataObject())
			return false;
		core::stringc frameName;
		while (!Fault)
		{
			core::stringc objectName = getNextToken();
			if (objectName.size() == 0)
				return false;
			if (objectName == "}")
				break;
			if (objectName == "AnimationKey")
			{
				if (!animationKey())
					return false;
			}
			else if (objectName == "{")
			{
				frameName = getNextToken();
				if (!checkForClosingBrace())
					return false;
			}
			else if (!unknownDataObject())
				return false;
		}
		if (Fault)
			return false;
		if (frameName.size() && findJoint(frameName) < 0)
			addJoint(-1, frameName);
		return true;
	}

	bool animationKey()
	{
		if (!readHeadOfDataObject())
			return false;
		const u32 keyType = readInt();
		if (keyType > 4)
			return false;
		u32 keys = 0;
		if (!readCount(3, keys))
			return false;
		if (keys == 0)
			checkForOneFollowingSemicolons();
		for (u32 i = 0; i < keys && !Fault; ++i)
		{
			readInt(); // time
			const u32 expected = keyType == 0 ? 4 : (keyType <= 2 ? 3 : 16);
			if (readInt() != expected)
				return false;
			if (keyType >= 3)
			{
				readMatrix();
				checkForOneFollowingSemicolons();
			}
			else
			{
				readFloats(expected);
				checkForTwoFollowingSemicolons();
			}
		}
		if (Fault)
			return false;
		if (!checkForOneFollowingSemicolons())
			--Pos;
		return checkForClosingBrace();
	}

	const std::vector<c8>& Data;
	const s64 Size;
	s64 Pos;
	bool Binary;
	u32 FloatSize;
	u32 NumCount;
	const char* Fault;
	std::vector<MeshRecord> Meshes;
	std::vector<Joint> Joints;
	std::vector<core::stringc> TemplateMaterials;
	u32 Stamp = 0;
	u64 Tokens = 0;
	u32 CycleWork;
};
}

const char* findXFileFault(io::IReadFile* file)
{
	if (!file)
		return "no file";
	const long size = file->getSize();
	if (size < 0)
		return "the file has no size";
	// room after the bytes, so the number readers stop inside the copy where the loader's
	// would run past its buffer; the walk counts any read there as a fault
	std::vector<c8> bytes((size_t)size + 8, 0);
	file->seek(0);
	const bool complete = size == 0 || file->read(bytes.data(), (u32)size) == (s32)size;
	file->seek(0);
	if (!complete)
		return "the file could not be read";
	// the loader turns these away on its own, before it parses anything
	if (size < 12 || std::strncmp(bytes.data(), "xof ", 4) != 0)
		return 0;
	if (std::strncmp(&bytes[8], "txt ", 4) != 0 && std::strncmp(&bytes[8], "bin ", 4) != 0)
		return 0; // compressed and unknown formats are refused by the loader
	if (size < 16)
		return "the header is cut short"; // the loader reads the float size past the end
	if (std::strncmp(&bytes[12], "0032", 4) != 0 && std::strncmp(&bytes[12], "0064", 4) != 0)
		return 0;
	return XWalk(bytes, size).run();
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
