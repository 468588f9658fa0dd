/*
 * Serialises in-memory geometry, animation, texture and sprite values into file bytes. Geometry
 * and animation are trees of tagged chunks in an Out buffer: Begin leaves room for a size, content
 * and child chunks follow, and End fills the size in, so a chunk must be closed after its last
 * child. Record then puts a 16-byte header before the finished tree. Archives, texture libraries
 * and sprites are flat tables followed by raw data, and use Out only to append numbers.
 */
#include "LibAvatar/AvatarWriters.h"

#include <cstdio>
#include <cstring>

namespace avatarfile
{
namespace
{
	//! Chunks are written with a size placeholder that End fills in.
	struct Out
	{
		Bytes b;
		void U32(std::uint32_t v) { b.insert(b.end(), reinterpret_cast<std::uint8_t*>(&v), reinterpret_cast<std::uint8_t*>(&v) + 4); }
		void I32(std::int32_t v) { U32((std::uint32_t)v); }
		void F32(float v)
		{
			std::uint32_t u;
			std::memcpy(&u, &v, 4);
			U32(u);
		}
		void U16(std::uint16_t v) { b.insert(b.end(), reinterpret_cast<std::uint8_t*>(&v), reinterpret_cast<std::uint8_t*>(&v) + 2); }
		// Returns an offset rather than a pointer, because later appends can move the buffer. The
		// header is 12 bytes: tag, size, count.
		std::size_t Begin(std::uint32_t tag, std::int32_t count)
		{
			const std::size_t at = b.size();
			U32(tag);
			U32(0);
			I32(count);
			return at;
		}
		void End(std::size_t at)
		{
			// The size covers the header and all nested chunks: a Keys chunk of 3 values gives 12
			// + 8 + 12 = 32.
			const std::uint32_t size = (std::uint32_t)(b.size() - at);
			std::memcpy(&b[at + 4], &size, 4);
		}
		void Keys(const std::vector<std::int32_t>& v, std::int32_t target = 0, std::int16_t morph = 0)
		{
			const std::size_t c = Begin(27, (std::int32_t)v.size());
			I32(target);
			U16(0);
			U16((std::uint16_t)morph);
			for (std::int32_t x : v)
				I32(x);
			End(c);
		}
		// Reads n vectors from blocks, so the array must hold that many. An empty vector still
		// gives a chunk with count 0, which keeps each component at its fixed place.
		void Blocks(std::uint32_t tag, const std::vector<std::int32_t>* blocks, int n)
		{
			const std::size_t c = Begin(tag, n);
			for (int i = 0; i < n; ++i)
				Keys(blocks[i]);
			End(c);
		}
	};

	Bytes Record(std::uint32_t type, const Out& root)
	{
		Out r;
		r.U32(0);
		r.U32(0);
		r.U32(type);
		r.U32(0);
		r.b.insert(r.b.end(), root.b.begin(), root.b.end());
		const std::uint32_t size = (std::uint32_t)r.b.size();
		std::memcpy(&r.b[4], &size, 4);
		return r.b;
	}

	void IndexList(Out& o, int kind, const std::vector<std::int32_t>& v)
	{
		if (v.empty())
			return;
		const std::size_t c = o.Begin(42, (std::int32_t)v.size());
		o.I32(kind);
		for (std::int32_t x : v)
			o.I32(x);
		o.End(c);
	}
}

Bytes WriteGeometry(const Geometry& g)
{
	Out o;
	const std::size_t root = o.Begin(0, 0);
	o.U32(0);
	o.U32(0);
	o.U32(0);
	std::size_t c = o.Begin(1, (std::int32_t)g.pivots.size());
	for (const Pivot& p : g.pivots)
	{
		o.I32(p.mirror);
		for (int v : p.pos)
			o.I32(v);
		for (int v : p.rot)
			o.I32(v);
		for (int v : p.scale)
			o.I32(v);
		for (int i = 0; i < 4; ++i)
			o.I32(0);
	}
	o.End(c);
	c = o.Begin(2, (std::int32_t)g.meshes.size());
	for (const Mesh& m : g.meshes)
	{
		const std::size_t mc = o.Begin(3, m.uvs.empty() ? 0 : 1);
		o.I32(m.pivot);
		o.I32(m.attachment);
		o.I32(0);
		o.I32(m.skinned);
		o.I32(0);
		if (!m.skinEntries.empty())
		{
			const std::size_t s = o.Begin(25, (std::int32_t)m.skinEntries.size());
			for (const auto& e : m.skinEntries)
			{
				o.I32(e.first);
				o.I32(e.second);
			}
			// The header count covers the entries alone. The influences follow without a count;
			// their number is what remains of the chunk size, at 8 bytes each.
			for (const auto& i : m.influences)
			{
				o.I32(i.first);
				o.I32(i.second);
			}
			o.End(s);
		}
		std::size_t s = o.Begin(6, (std::int32_t)m.points.size());
		for (const Int3& p : m.points)
			for (int v : p)
				o.I32(v);
		o.End(s);
		if (!m.normals.empty())
		{
			s = o.Begin(7, (std::int32_t)m.normals.size());
			for (const auto& n : m.normals)
				for (float v : n)
					o.F32(v);
			o.End(s);
		}
		if (!m.colours.empty())
		{
			s = o.Begin(11, (std::int32_t)m.colours.size());
			for (const auto& n : m.colours)
				for (float v : n)
					o.F32(v);
			o.End(s);
		}
		if (!m.uvs.empty())
		{
			s = o.Begin(12, (std::int32_t)m.uvs.size());
			o.U32(0);
			for (const auto& uv : m.uvs)
			{
				o.F32(uv[0]);
				o.F32(uv[1]);
				o.F32(0);
			}
			o.End(s);
		}
		s = o.Begin(13, 0);
		IndexList(o, 1, m.vertexPoint);
		IndexList(o, 2, m.vertexNormal);
		IndexList(o, 5, m.vertexColour);
		IndexList(o, 10, m.vertexUV);
		const std::size_t e = o.Begin(43, (std::int32_t)m.groups.size());
		for (const Mesh::Group& grp : m.groups)
		{
			const std::size_t gc = o.Begin(44, (std::int32_t)grp.indices.size());
			o.I32(grp.material);
			for (std::int32_t i : grp.indices)
				o.I32(i);
			o.End(gc);
		}
		o.End(e);
		o.End(s);
		if (!m.morphs.empty())
		{
			s = o.Begin(22, (std::int32_t)m.morphs.size());
			for (const Mesh::Morph& mo : m.morphs)
			{
				// The count is 0, so the number of offsets shows only in the chunk size: 2 offsets
				// give 12 + 8 + 24 = 44 bytes. The point-to-skin chunk below does the same.
				const std::size_t t = o.Begin(23, 0);
				o.U32(0);
				o.I32(mo.id);
				for (const Int3& p : mo.offsets)
					for (int v : p)
						o.I32(v);
				o.End(t);
			}
			o.End(s);
		}
		if (!m.pointToSkin.empty())
		{
			s = o.Begin(26, 0);
			for (std::int32_t v : m.pointToSkin)
				o.I32(v);
			o.End(s);
		}
		o.End(mc);
	}
	o.End(c);
	if (!g.bones.empty())
	{
		c = o.Begin(4, (std::int32_t)g.bones.size());
		for (const Bone& b : g.bones)
		{
			o.I32(b.id);
			o.I32(b.parent);
			o.I32(b.rotationFrom);
			o.I32(b.positionFrom);
			for (int v : b.pos)
				o.I32(v);
			for (int v : b.rest)
				o.I32(v);
			for (int v : b.bindPos)
				o.I32(v);
			for (int v : b.bind)
				o.I32(v);
		}
		o.End(c);
	}
	else
	{
		// Without bones the root keeps its spare words, so the reader sees no bone list.
		o.U32(0);
		o.U32(0);
		o.U32(0);
		o.U32(0);
	}
	o.End(root);
	return Record(0, o);
}

Bytes WriteAnimation(const Animation& a)
{
	Out o;
	const std::size_t root = o.Begin(0, 0);
	o.I32(a.lengthMs);
	o.I32(a.keyRate);
	o.U32(0);
	if (!a.pivots.empty())
	{
		const std::size_t c = o.Begin(37, (std::int32_t)a.pivots.size());
		for (const PivotTrack& p : a.pivots)
		{
			// No pivot number is written, so only its place in the list ties a track to a pivot.
			const std::size_t t = o.Begin(28, 0);
			o.U32(0);
			o.Blocks(36, p.pos, 3);
			o.Blocks(35, p.rot, 4);
			// The file takes seven scale blocks but a track has three; the other four get a single
			// key of 65536, 1.0 in 16.16.
			std::vector<std::int32_t> scale[7] = { p.scale[0], p.scale[1], p.scale[2], { 65536 }, { 65536 }, { 65536 },
				{ 65536 } };
			o.Blocks(34, scale, 7);
			o.End(t);
		}
		o.End(c);
	}
	if (!a.meshes.empty())
	{
		const std::size_t c = o.Begin(33, (std::int32_t)a.meshes.size());
		for (const MeshTrack& m : a.meshes)
		{
			const std::size_t t = o.Begin(29, (std::int32_t)m.points.size());
			o.I32(m.mesh);
			for (const MeshTrack::PointTrack& p : m.points)
			{
				const std::size_t k = o.Begin(27, (std::int32_t)p.keys.size());
				o.I32(p.point);
				o.U32(0);
				for (const Int3& v : p.keys)
					for (int x : v)
						o.I32(x);
				o.End(k);
			}
			if (!m.weights.empty())
			{
				const std::size_t w = o.Begin(32, (std::int32_t)m.weights.size());
				for (const MeshTrack::WeightTrack& wt : m.weights)
					o.Keys(wt.keys, wt.slot, wt.morphId);
				o.End(w);
			}
			o.End(t);
		}
		o.End(c);
	}
	if (!a.bones.empty())
	{
		const std::size_t c = o.Begin(31, (std::int32_t)a.bones.size());
		for (const BoneTrack& b : a.bones)
		{
			const std::size_t t = o.Begin(30, 0);
			o.U32(0);
			o.I32(b.boneId);
			if (b.hasPosition)
				o.Blocks(36, b.pos, 3);
			o.Blocks(35, b.rot, 4);
			o.End(t);
		}
		o.End(c);
	}
	o.End(root);
	return Record(1, o);
}

// Offsets count from the end of the table: members of 100, 50 and 30 bytes get 0, 100 and 150, and
// their data begins at byte 2 + 12 = 14. No end offset is stored, so the last member runs to the
// end of the file. The 16-bit count limits an archive to 65535 members.
Bytes WriteBarArchive(const std::vector<Bytes>& members)
{
	Out o;
	o.U16((std::uint16_t)members.size());
	std::uint32_t offset = 0;
	for (const Bytes& m : members)
	{
		o.U32(offset);
		offset += (std::uint32_t)m.size();
	}
	for (const Bytes& m : members)
		o.b.insert(o.b.end(), m.begin(), m.end());
	return o.b;
}

// The end mark counts as an entry: 13 textures give a count of 14 and a table of 2 + 14 * 6 = 86
// bytes. Its offset is the total data size, from which the last texture's length follows. Nothing
// is sorted here, so the caller must pass ascending ids and keep 0xFFFF free.
Bytes WriteTextureLibrary(const std::vector<std::pair<std::uint16_t, Bytes>>& textures)
{
	Out o;
	o.U16((std::uint16_t)(textures.size() + 1));
	std::uint32_t offset = 0;
	for (const auto& t : textures)
	{
		o.U32(offset);
		o.U16(t.first);
		offset += (std::uint32_t)t.second.size();
	}
	o.U32(offset);
	o.U16(0xFFFF);
	for (const auto& t : textures)
		o.b.insert(o.b.end(), t.second.begin(), t.second.end());
	return o.b;
}

Bytes WriteSprite(const Sprite& s)
{
	Out o;
	o.U16(s.format);
	o.U32(0);
	o.U16((std::uint16_t)s.modules.size());
	for (const auto& m : s.modules)
	{
		o.U16(m[0]);
		o.U16(m[1]);
	}
	for (const auto& m : s.modules)
	{
		o.U16(m[2]);
		o.U16(m[3]);
	}
	std::size_t fmCount = 0;
	for (const auto& f : s.frames)
		fmCount += f.size();
	o.U16((std::uint16_t)fmCount);
	for (const auto& f : s.frames)
		for (const Sprite::FrameModule& fm : f)
		{
			// Each frame module takes 7 bytes. Negative offsets keep their two's complement bits,
			// so x = -3 is stored as 0xFFFD.
			o.U16((std::uint16_t)fm.index);
			o.U16((std::uint16_t)fm.x);
			o.U16((std::uint16_t)fm.y);
			o.b.push_back((std::uint8_t)(fm.flags & 0x3F));
		}
	o.U16((std::uint16_t)s.frames.size());
	// Running sum of modules: frames of 2, 3 and 1 modules start at 0, 2 and 5. It is 16 bits
	// wide, so the total must stay below 65536.
	std::uint16_t first = 0;
	for (const auto& f : s.frames)
	{
		o.U16((std::uint16_t)f.size());
		o.U16(first);
		first = (std::uint16_t)(first + f.size());
	}
	for (std::size_t i = 0; i < s.frames.size(); ++i)
		o.U32(0);
	o.U16(0); // animation frames
	o.U16(0); // animations
	o.U16(0);
	o.U16(s.width);
	o.U16(s.height);
	o.U32(0);
	if (s.format == 0)
		o.U32((std::uint32_t)s.pixels.size());
	o.b.insert(o.b.end(), s.pixels.begin(), s.pixels.end());
	return o.b;
}

bool WriteFile(const std::string& path, const Bytes& bytes, std::string& error)
{
	std::FILE* f = std::fopen(path.c_str(), "wb");
	if (!f)
	{
		error = "cannot create " + path;
		return false;
	}
	const bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
	// fclose stands first so that the file is closed even after a short write. Its own failure
	// counts too, since buffered bytes may reach the disk only then. A partial file can stay
	// behind.
	if (std::fclose(f) != 0 || !ok)
	{
		error = "cannot write " + path;
		return false;
	}
	return true;
}
}
