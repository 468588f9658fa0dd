// Writers of tiny mesh files for loader tests: text and binary ".x" files and a binary ".b3d"
// file holding one triangle list (optionally with normals, texture coordinates, materials,
// skin weights and frames, or brushes and extra node chunks, and with counts that lie, for
// malformed variants). All return the file's bytes; tests write them where needed.
#ifndef CORTEX_TESTS_MESH_FIXTURE_WRITERS_H
#define CORTEX_TESTS_MESH_FIXTURE_WRITERS_H

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

struct FixtureVertex
{
	float x, y, z;
};

struct FixtureMesh
{
	std::vector<FixtureVertex> vertices;
	std::vector<int> indices; // triangle list

	//! One quad in the z = 0 plane, two triangles.
	static FixtureMesh Quad(float size)
	{
		FixtureMesh m;
		m.vertices = { { 0, 0, 0 }, { size, 0, 0 }, { size, size, 0 }, { 0, size, 0 } };
		m.indices = { 0, 1, 2, 0, 2, 3 };
		return m;
	}
};

//! What a DirectX fixture may carry besides its one mesh; the defaults give a plain mesh.
//! The counts below, when set, are written instead of the real ones (the items stay as they
//! are), to make files that claim more than they hold.
struct XOptions
{
	bool normals = false;            // MeshNormals: one per vertex, each face names its vertices'
	bool texCoords = false;          // MeshTextureCoords: one pair per vertex
	int materials = 0;               // Material objects in a MeshMaterialList; none when 0
	std::vector<int> faceMaterials;  // material of each face; all 0 when empty
	std::string bone;                // SkinWeights for this frame name when not empty
	std::vector<int> weightVertices; // vertices the weights name; every vertex when empty
	std::string frame;               // a Frame of this name around the mesh when not empty
	int frameDepth = 0;              // further frames nested around that
	std::optional<long long> vertexCount, faceCount, firstFaceCorners, texCoordCount, faceNormalCount,
		firstNormalIndex;
};

namespace x_detail
{
inline std::vector<int> faceMaterials(const FixtureMesh& m, const XOptions& o)
{
	std::vector<int> f = o.faceMaterials;
	f.resize(m.indices.size() / 3, 0);
	return f;
}

inline std::vector<int> weightVertices(const FixtureMesh& m, const XOptions& o)
{
	if (!o.weightVertices.empty())
		return o.weightVertices;
	std::vector<int> ids;
	for (size_t i = 0; i < m.vertices.size(); ++i)
		ids.push_back((int)i);
	return ids;
}

inline std::string num(long long v)
{
	return std::to_string(v);
}

inline std::string flt(float v)
{
	char b[32];
	std::snprintf(b, sizeof b, "%.6f", v);
	return b;
}

//! Items separated by commas, the last followed by the closing semicolons.
inline std::string list(const std::vector<std::string>& items, const char* end)
{
	std::string s;
	for (size_t i = 0; i < items.size(); ++i)
		s += " " + items[i] + (i + 1 < items.size() ? ",\n" : end);
	return items.empty() ? std::string(" ") + end : s;
}

inline const float* identity()
{
	static const float m[16] = { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1 };
	return m;
}
} // namespace x_detail

//! Text DirectX file with one mesh object, at the top level unless options put it in frames.
inline std::string WriteXMesh(const FixtureMesh& m, const XOptions& o = XOptions())
{
	using namespace x_detail;
	const size_t faces = m.indices.size() / 3;
	std::vector<std::string> items;
	std::string mesh = "Mesh fixture {\n " + num(o.vertexCount.value_or((long long)m.vertices.size())) + ";\n";
	for (const FixtureVertex& v : m.vertices)
		items.push_back(flt(v.x) + ";" + flt(v.y) + ";" + flt(v.z) + ";");
	mesh += list(items, ";\n");
	items.clear();
	mesh += " " + num(o.faceCount.value_or((long long)faces)) + ";\n";
	for (size_t f = 0; f < faces; ++f)
		items.push_back(num(f == 0 ? o.firstFaceCorners.value_or(3) : 3) + ";" + num(m.indices[f * 3]) + "," +
				num(m.indices[f * 3 + 1]) + "," + num(m.indices[f * 3 + 2]) + ";");
	mesh += list(items, ";\n");
	items.clear();
	if (o.normals)
	{
		mesh += " MeshNormals {\n " + num((long long)m.vertices.size()) + ";\n";
		for (size_t i = 0; i < m.vertices.size(); ++i)
			items.push_back("0.000000;0.000000;1.000000;");
		mesh += list(items, ";\n");
		items.clear();
		mesh += " " + num(o.faceNormalCount.value_or((long long)faces)) + ";\n";
		for (size_t f = 0; f < faces; ++f)
			items.push_back("3;" + num(f == 0 ? o.firstNormalIndex.value_or(m.indices[0]) : m.indices[f * 3]) + "," +
					num(m.indices[f * 3 + 1]) + "," + num(m.indices[f * 3 + 2]) + ";");
		mesh += list(items, ";\n") + " }\n";
		items.clear();
	}
	if (o.texCoords)
	{
		mesh += " MeshTextureCoords {\n " + num(o.texCoordCount.value_or((long long)m.vertices.size())) + ";\n";
		for (const FixtureVertex& v : m.vertices)
			items.push_back(flt(v.x) + ";" + flt(v.y) + ";");
		mesh += list(items, ";\n") + " }\n";
		items.clear();
	}
	if (o.materials)
	{
		mesh += " MeshMaterialList {\n " + num(o.materials) + ";\n " + num((long long)faces) + ";\n";
		for (int f : faceMaterials(m, o))
			items.push_back(num(f));
		mesh += list(items, ";\n");
		items.clear();
		for (int i = 0; i < o.materials; ++i)
			mesh += " Material {\n  1.000000;" + flt(i * 0.5f) + ";0.000000;1.000000;;\n  0.000000;\n"
				"  0.000000;0.000000;0.000000;;\n  0.000000;0.000000;0.000000;;\n }\n";
		mesh += " }\n";
	}
	if (!o.bone.empty())
	{
		const std::vector<int> ids = weightVertices(m, o);
		mesh += " SkinWeights {\n \"" + o.bone + "\";\n " + num((long long)ids.size()) + ";\n";
		for (int id : ids)
			items.push_back(num(id));
		mesh += list(items, ";\n");
		items.clear();
		for (size_t i = 0; i < ids.size(); ++i)
			items.push_back("1.000000");
		mesh += list(items, ";\n");
		items.clear();
		for (int i = 0; i < 16; ++i)
			items.push_back(flt(identity()[i]));
		mesh += list(items, ";;\n") + " }\n";
		items.clear();
	}
	mesh += "}\n";

	std::string matrix = " FrameTransformMatrix {\n";
	for (int i = 0; i < 16; ++i)
		matrix += flt(identity()[i]) + (i < 15 ? "," : ";;\n");
	matrix += " }\n";
	if (!o.frame.empty())
		mesh = "Frame " + o.frame + " {\n" + matrix + mesh + "}\n";
	for (int i = 0; i < o.frameDepth; ++i)
		mesh = "Frame {\n" + mesh + "}\n";
	return "xof 0303txt 0032\n\n" + mesh;
}

namespace x_detail
{
//! Binary DirectX tokens: a 16-bit token kind, then its data.
struct BinaryTokens
{
	std::string out;

	void word(uint16_t v) { out.append(reinterpret_cast<const char*>(&v), 2); }
	void dword(uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); }
	void name(const std::string& s)
	{
		word(1);
		dword((uint32_t)s.size());
		out += s;
	}
	void string(const std::string& s)
	{
		word(2);
		dword((uint32_t)s.size());
		out += s;
		word(0x14); // its terminating semicolon
	}
	void open() { word(0x0a); }
	void close() { word(0x0b); }
	void ints(const std::vector<long long>& v)
	{
		word(6);
		dword((uint32_t)v.size());
		for (long long i : v)
			dword((uint32_t)(int64_t)i);
	}
	void floats(const std::vector<float>& v)
	{
		word(7);
		dword((uint32_t)v.size());
		for (float f : v)
			out.append(reinterpret_cast<const char*>(&f), 4);
	}
};
} // namespace x_detail

//! The same mesh as WriteXMesh in the binary DirectX format.
inline std::string WriteXMeshBinary(const FixtureMesh& m, const XOptions& o = XOptions())
{
	using namespace x_detail;
	const size_t faces = m.indices.size() / 3;
	BinaryTokens t;
	const auto faceList = [&](long long count, long long firstCorners, long long firstIndex) {
		std::vector<long long> v = { count };
		for (size_t f = 0; f < faces; ++f)
		{
			v.push_back(f == 0 ? firstCorners : 3);
			v.push_back(f == 0 ? firstIndex : m.indices[f * 3]);
			v.push_back(m.indices[f * 3 + 1]);
			v.push_back(m.indices[f * 3 + 2]);
		}
		t.ints(v);
	};
	const std::vector<float> matrix(identity(), identity() + 16);

	for (int i = 0; i < o.frameDepth; ++i)
	{
		t.name("Frame");
		t.open();
	}
	if (!o.frame.empty())
	{
		t.name("Frame");
		t.name(o.frame);
		t.open();
		t.name("FrameTransformMatrix");
		t.open();
		t.floats(matrix);
		t.close();
	}
	t.name("Mesh");
	t.name("fixture");
	t.open();
	t.ints({ o.vertexCount.value_or((long long)m.vertices.size()) });
	std::vector<float> positions;
	for (const FixtureVertex& v : m.vertices)
		positions.insert(positions.end(), { v.x, v.y, v.z });
	t.floats(positions);
	faceList(o.faceCount.value_or((long long)faces), o.firstFaceCorners.value_or(3), m.indices.empty() ? 0 : m.indices[0]);
	if (o.normals)
	{
		t.name("MeshNormals");
		t.open();
		t.ints({ (long long)m.vertices.size() });
		std::vector<float> normals;
		for (size_t i = 0; i < m.vertices.size(); ++i)
			normals.insert(normals.end(), { 0.f, 0.f, 1.f });
		t.floats(normals);
		faceList(o.faceNormalCount.value_or((long long)faces), 3, o.firstNormalIndex.value_or(m.indices[0]));
		t.close();
	}
	if (o.texCoords)
	{
		t.name("MeshTextureCoords");
		t.open();
		t.ints({ o.texCoordCount.value_or((long long)m.vertices.size()) });
		std::vector<float> uv;
		for (const FixtureVertex& v : m.vertices)
			uv.insert(uv.end(), { v.x, v.y });
		t.floats(uv);
		t.close();
	}
	if (o.materials)
	{
		t.name("MeshMaterialList");
		t.open();
		std::vector<long long> v = { o.materials, (long long)faces };
		for (int f : faceMaterials(m, o))
			v.push_back(f);
		t.ints(v);
		for (int i = 0; i < o.materials; ++i)
		{
			t.name("Material");
			t.open();
			t.floats({ 1.f, i * 0.5f, 0.f, 1.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f });
			t.close();
		}
		t.close();
	}
	if (!o.bone.empty())
	{
		const std::vector<int> ids = weightVertices(m, o);
		t.name("SkinWeights");
		t.open();
		t.string(o.bone);
		std::vector<long long> v = { (long long)ids.size() };
		v.insert(v.end(), ids.begin(), ids.end());
		t.ints(v);
		std::vector<float> w(ids.size(), 1.f);
		w.insert(w.end(), matrix.begin(), matrix.end());
		t.floats(w);
		t.close();
	}
	t.close();
	if (!o.frame.empty())
		t.close();
	for (int i = 0; i < o.frameDepth; ++i)
		t.close();
	return "xof 0303bin 0032" + t.out;
}

namespace b3d_detail
{
inline void put(std::string& s, const void* p, size_t n)
{
	s.append(static_cast<const char*>(p), n);
}
inline void putInt(std::string& s, int32_t v) { put(s, &v, 4); }
inline void putFloat(std::string& s, float v) { put(s, &v, 4); }

//! A chunk: four-letter tag, little-endian length of the body, the body.
inline std::string chunk(const char* tag, const std::string& body)
{
	std::string s(tag, 4);
	putInt(s, (int32_t)body.size());
	return s + body;
}
} // namespace b3d_detail

//! What a B3D fixture may carry besides its one mesh; the defaults give a plain file.
struct B3DOptions
{
	int meshBrush = -1;        // brush of the MESH chunk
	int trisBrush = -1;        // brush of the TRIS chunk
	int texCoordSets = 0;      // VRTS texture coordinate sets and components per set; no
	int texCoordSetSize = 0;   // coordinates are written whatever they say
	std::string brushes;       // body of a BRUS chunk before the node, none when empty
	std::string nodeExtra;     // chunks appended inside the NODE after its MESH
};

namespace b3d_detail
{
//! A NODE chunk: name, identity position, scale and rotation (w x y z), then the children.
inline std::string node(const std::string& name, const std::string& children)
{
	std::string body = name;
	body.push_back('\0');
	for (float f : { 0.f, 0.f, 0.f, 1.f, 1.f, 1.f, 1.f, 0.f, 0.f, 0.f })
		putFloat(body, f);
	return chunk("NODE", body + children);
}

//! The whole file: version 1, then the given top-level chunks.
inline std::string file(const std::string& chunks)
{
	std::string body;
	putInt(body, 1);
	return chunk("BB3D", body + chunks);
}
} // namespace b3d_detail

//! Binary Blitz3D file: one node holding one mesh with positions only and one triangle set.
inline std::string WriteB3DMesh(const FixtureMesh& m, const B3DOptions& o = B3DOptions())
{
	using namespace b3d_detail;
	std::string vrts;
	putInt(vrts, 0); // flags: no normals, no colours
	putInt(vrts, o.texCoordSets);
	putInt(vrts, o.texCoordSetSize);
	for (const FixtureVertex& v : m.vertices)
	{
		putFloat(vrts, v.x);
		putFloat(vrts, v.y);
		putFloat(vrts, v.z);
	}
	std::string tris;
	putInt(tris, o.trisBrush);
	for (int i : m.indices)
		putInt(tris, i);

	std::string mesh;
	putInt(mesh, o.meshBrush);
	mesh += chunk("VRTS", vrts);
	mesh += chunk("TRIS", tris);

	const std::string brus = o.brushes.empty() ? std::string() : chunk("BRUS", o.brushes);
	return file(brus + node("fixture", chunk("MESH", mesh) + o.nodeExtra));
}

inline bool WriteFileBytes(const std::string& path, const std::string& bytes)
{
	FILE* f = std::fopen(path.c_str(), "wb");
	if (!f)
		return false;
	const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
	return std::fclose(f) == 0 && ok;
}

#endif
