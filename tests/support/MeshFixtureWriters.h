// Writers of tiny mesh files for loader tests: a text ".x" file and a binary ".b3d" file
// holding one triangle list (the B3D one optionally with brushes and extra node chunks, for
// malformed variants). Both return the file's bytes; tests write them where needed.
#ifndef CORTEX_TESTS_MESH_FIXTURE_WRITERS_H
#define CORTEX_TESTS_MESH_FIXTURE_WRITERS_H

#include <cstdint>
#include <cstdio>
#include <cstring>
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

//! Text DirectX file with one top-level mesh object (no frames, no materials).
inline std::string WriteXMesh(const FixtureMesh& m)
{
	std::string out = "xof 0303txt 0032\n\nMesh fixture {\n";
	char line[128];
	std::snprintf(line, sizeof line, " %u;\n", (unsigned)m.vertices.size());
	out += line;
	for (size_t i = 0; i < m.vertices.size(); ++i)
	{
		const FixtureVertex& v = m.vertices[i];
		std::snprintf(line, sizeof line, " %.6f;%.6f;%.6f;%s\n", v.x, v.y, v.z,
				i + 1 < m.vertices.size() ? "," : ";");
		out += line;
	}
	const size_t faces = m.indices.size() / 3;
	std::snprintf(line, sizeof line, " %u;\n", (unsigned)faces);
	out += line;
	for (size_t f = 0; f < faces; ++f)
	{
		std::snprintf(line, sizeof line, " 3;%d,%d,%d;%s\n", m.indices[f * 3], m.indices[f * 3 + 1],
				m.indices[f * 3 + 2], f + 1 < faces ? "," : ";");
		out += line;
	}
	out += "}\n";
	return out;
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
