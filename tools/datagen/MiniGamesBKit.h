// Helpers of the demo data writers of Domino, MissingAnimal, Ascending, Balls,
// CasinoChips, Ninja, SailorFrog and PushOver: the output folder, pictures packed into
// sprites, and flat-coloured DirectX meshes.
#ifndef CORTEX_TOOLS_DATAGEN_MINIGAMESBKIT_H
#define CORTEX_TOOLS_DATAGEN_MINIGAMESBKIT_H

#include "Common.h"

#include "Common/ASpriteWriter.h"
#include "MiniGame/MiniGameLevelWriters.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace mgb
{
	namespace fs = std::filesystem;

	struct Out
	{
		fs::path dir;
		int& files;
		std::string& error;

		//! The file of a game path ("data/..."), its folder made.
		fs::path File(const std::string& gamePath)
		{
			const fs::path file = dir / gamePath.substr(5);
			std::error_code ec;
			fs::create_directories(file.parent_path(), ec);
			if (ec)
				error = "cannot create " + file.parent_path().string() + ": " + ec.message();
			return file;
		}

		bool Text(const std::string& gamePath, const std::string& text)
		{
			const fs::path file = File(gamePath);
			std::ofstream out(file, std::ios::binary);
			out << text;
			if (!error.empty() || !out)
				return Fail("cannot write " + file.string());
			++files;
			return true;
		}

		bool Bytes(const std::string& gamePath, const std::vector<unsigned char>& bytes)
		{
			if (!MiniGameLevelWriters::WriteBytes(File(gamePath).string(), bytes, error))
				return false;
			++files;
			return true;
		}

		bool Fail(const std::string& why)
		{
			if (error.empty())
				error = why;
			return false;
		}
	};

	// ------------------------------------------------------------------ pictures

	inline std::uint32_t Shade(std::uint32_t argb, float f)
	{
		std::uint32_t out = argb & 0xFF000000;
		for (int shift = 0; shift < 24; shift += 8)
		{
			const float c = (float)((argb >> shift) & 0xFF) * f;
			out |= (std::uint32_t)std::min(255.0f, c) << shift;
		}
		return out;
	}

	inline void Disc(SpriteImage& img, float cx, float cy, float r, std::uint32_t colour)
	{
		for (int y = (int)(cy - r) - 1; y <= (int)(cy + r) + 1; ++y)
			for (int x = (int)(cx - r) - 1; x <= (int)(cx + r) + 1; ++x)
			{
				const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
				if (x >= 0 && y >= 0 && x < img.Width() && y < img.Height() && dx * dx + dy * dy <= r * r)
					img.SetPixel(x, y, colour);
			}
	}

	//! A UTF-8 line of the generator's font, top-left at (x, y).
	inline void Glyphs(SpriteImage& img, int x, int y, int scale, const std::string& text, std::uint32_t colour)
	{
		DrawText(img, x, y, scale, text, colour);
	}

	//! Text centred on (cx, cy) with a dark outline.
	inline void Label(SpriteImage& img, int cx, int cy, int scale, const std::string& text, std::uint32_t colour)
	{
		const int w = TextWidth(text, scale), h = 7 * scale;
		for (int oy = -1; oy <= 1; ++oy)
			for (int ox = -1; ox <= 1; ++ox)
				Glyphs(img, cx - w / 2 + ox * 2, cy - h / 2 + oy * 2, scale, text, 0xFF202020);
		Glyphs(img, cx - w / 2, cy - h / 2, scale, text, colour);
	}

	//! A sprite whose pictures are cells of one image, packed on shelves. Frames are
	//! centred on their paint point unless placed otherwise.
	class Sheet
	{
	public:
		explicit Sheet(int width) : m_width(width) {}

		//! A cell of w x h drawn by draw(image, left, top); its module.
		int Cell(int w, int h, std::function<void(SpriteImage&, int, int)> draw)
		{
			if (m_x + w > m_width)
			{
				m_x = 0;
				m_y += m_shelf + 2;
				m_shelf = 0;
			}
			m_cells.push_back({m_x, m_y, w, h, draw});
			m_x += w + 2;
			m_shelf = std::max(m_shelf, h);
			return (int)m_cells.size() - 1;
		}

		//! One module per frame at (dx, dy) from the paint point; centred by default.
		int Frame(int module, bool centred = true, int dx = 0, int dy = 0)
		{
			const CellInfo& c = m_cells[module];
			m_frames.push_back({{{module, centred ? -c.w / 2 + dx : dx, centred ? -c.h / 2 + dy : dy, 0}}});
			return (int)m_frames.size() - 1;
		}

		int Frame(const std::vector<ASpriteWriter::FModule>& modules)
		{
			m_frames.push_back(modules);
			return (int)m_frames.size() - 1;
		}

		//! An empty frame of w x h centred on its point.
		int Blank(int w, int h)
		{
			m_blanks.push_back((int)m_frames.size());
			m_frames.push_back({});
			m_blankSizes.push_back({w, h});
			return (int)m_frames.size() - 1;
		}

		void Anim(const std::vector<int>& frames, int ticks = 1) { m_anims.push_back({frames, ticks}); }

		int Width(int module) const { return m_cells[module].w; }
		int Height(int module) const { return m_cells[module].h; }

		bool Write(Out& out, const std::string& sprite, const std::string& image)
		{
			const int height = m_y + m_shelf;
			ASpriteWriter w(m_width, std::max(1, height));
			SpriteImage img(m_width, std::max(1, height));
			for (const CellInfo& c : m_cells)
			{
				w.AddModule(c.x, c.y, c.w, c.h);
				c.draw(img, c.x, c.y);
			}
			size_t blank = 0;
			for (size_t f = 0; f < m_frames.size(); ++f)
			{
				if (blank < m_blanks.size() && m_blanks[blank] == (int)f)
				{
					const auto& s = m_blankSizes[blank++];
					w.AddFrame({}, -s.first / 2, -s.second / 2, s.first - s.first / 2, s.second - s.second / 2);
				}
				else
					w.AddFrame(m_frames[f]);
			}
			for (const auto& a : m_anims)
			{
				std::vector<ASpriteWriter::AFrame> frames;
				for (int f : a.first)
					frames.push_back({f, a.second, 0, 0, 0});
				w.AddAnim(frames);
			}
			std::string why;
			if (!w.Write(out.File(sprite).string(), why) || !img.WritePng(out.File(image).string(), why))
				return out.Fail("cannot write " + sprite + ": " + why);
			out.files += 2;
			return true;
		}

	private:
		struct CellInfo
		{
			int x, y, w, h;
			std::function<void(SpriteImage&, int, int)> draw;
		};
		int m_width;
		int m_x = 0, m_y = 0, m_shelf = 0;
		std::vector<CellInfo> m_cells;
		std::vector<std::vector<ASpriteWriter::FModule>> m_frames;
		std::vector<int> m_blanks;
		std::vector<std::pair<int, int>> m_blankSizes;
		std::vector<std::pair<std::vector<int>, int>> m_anims;
	};

	//! A cell filled by a rounded box with a light rim.
	inline std::function<void(SpriteImage&, int, int)> Box(int w, int h, std::uint32_t colour, int radius = 6)
	{
		return [=](SpriteImage& img, int x, int y) {
			for (int yy = 0; yy < h; ++yy)
				for (int xx = 0; xx < w; ++xx)
				{
					const int cx = std::min(std::max(xx, radius), w - 1 - radius);
					const int cy = std::min(std::max(yy, radius), h - 1 - radius);
					const int dx = xx - cx, dy = yy - cy;
					const int d2 = dx * dx + dy * dy;
					if (d2 > radius * radius)
						continue;
					const bool rim = d2 > (radius - 2) * (radius - 2) || xx < 2 || yy < 2 || xx >= w - 2 || yy >= h - 2;
					img.SetPixel(x + xx, y + yy, rim ? Shade(colour, 1.4f) : colour);
				}
		};
	}

	// ------------------------------------------------------------------ meshes

	//! A text DirectX mesh of flat-coloured triangles; every quad is written both ways
	//! round so that it shows from either side.
	class XMesh
	{
	public:
		int Material(std::uint32_t argb)
		{
			m_materials.push_back(argb);
			return (int)m_materials.size() - 1;
		}

		void Quad(const float (&a)[3], const float (&b)[3], const float (&c)[3], const float (&d)[3], int material)
		{
			const int base = (int)m_vertices.size();
			for (const float* p : {a, b, c, d})
				m_vertices.push_back({p[0], p[1], p[2]});
			for (const auto& t : {std::array<int, 3>{0, 2, 1}, {0, 3, 2}, {0, 1, 2}, {0, 2, 3}})
			{
				m_faces.push_back({base + t[0], base + t[1], base + t[2]});
				m_faceMaterials.push_back(material);
			}
		}

		//! An axis-aligned box; the face towards the camera (-z) comes last, so it is on
		//! top when drawn without the depth buffer.
		void Box(float x0, float y0, float z0, float x1, float y1, float z1, int material, int front = -1)
		{
			const int side = material;
			Quad({x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}, side);
			Quad({x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0}, side);
			Quad({x1, y0, z0}, {x1, y0, z1}, {x1, y1, z1}, {x1, y1, z0}, side);
			Quad({x0, y1, z0}, {x1, y1, z0}, {x1, y1, z1}, {x0, y1, z1}, side);
			Quad({x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}, side);
			Quad({x0, y0, z0}, {x1, y0, z0}, {x1, y1, z0}, {x0, y1, z0}, front < 0 ? material : front);
		}

		//! A flat square at depth z (a little in front of what was drawn there).
		void Flat(float cx, float cy, float z, float half, int material)
		{
			Quad({cx - half, cy - half, z}, {cx + half, cy - half, z}, {cx + half, cy + half, z},
					{cx - half, cy + half, z}, material);
		}

		//! A flat regular polygon at depth z.
		void Disc(float cx, float cy, float z, float r, int corners, int material)
		{
			for (int i = 0; i < corners; i += 2)
			{
				auto at = [&](int k, float (&p)[3]) {
					const float a = 2.0f * 3.14159265f * (float)k / (float)corners;
					p[0] = cx + r * std::cos(a);
					p[1] = cy + r * std::sin(a);
					p[2] = z;
				};
				float p1[3], p2[3], p3[3];
				at(i, p1);
				at(i + 1, p2);
				at(i + 2, p3);
				Quad({cx, cy, z}, p1, p2, p3, material);
			}
		}

		//! Adds the faces of other, each of its points moved to at(point), in its colours.
		void Add(const XMesh& other, const std::function<std::array<float, 3>(const std::array<float, 3>&)>& at)
		{
			const int base = (int)m_vertices.size(), materials = (int)m_materials.size();
			for (const auto& v : other.m_vertices)
				m_vertices.push_back(at(v));
			for (const auto& f : other.m_faces)
				m_faces.push_back({base + f[0], base + f[1], base + f[2]});
			for (int m : other.m_faceMaterials)
				m_faceMaterials.push_back(materials + m);
			m_materials.insert(m_materials.end(), other.m_materials.begin(), other.m_materials.end());
		}

		//! The smallest and the largest x, y and z of the points: {x0, y0, z0, x1, y1, z1}.
		std::array<float, 6> Bounds() const
		{
			std::array<float, 6> b{1e9f, 1e9f, 1e9f, -1e9f, -1e9f, -1e9f};
			for (const auto& v : m_vertices)
				for (int a = 0; a < 3; ++a)
				{
					b[a] = std::min(b[a], v[a]);
					b[a + 3] = std::max(b[a + 3], v[a]);
				}
			return b;
		}

		std::string Mesh(const std::string& name) const
		{
			char buf[160];
			std::string s = "Mesh " + name + " {\n " + std::to_string(m_vertices.size()) + ";\n";
			for (size_t i = 0; i < m_vertices.size(); ++i)
			{
				std::snprintf(buf, sizeof buf, " %.4f;%.4f;%.4f;%s\n", m_vertices[i][0], m_vertices[i][1],
						m_vertices[i][2], i + 1 < m_vertices.size() ? "," : ";");
				s += buf;
			}
			s += " " + std::to_string(m_faces.size()) + ";\n";
			for (size_t i = 0; i < m_faces.size(); ++i)
			{
				std::snprintf(buf, sizeof buf, " 3;%d,%d,%d;%s\n", m_faces[i][0], m_faces[i][1], m_faces[i][2],
						i + 1 < m_faces.size() ? "," : ";");
				s += buf;
			}
			s += " MeshMaterialList {\n " + std::to_string(m_materials.size()) + ";\n " +
				std::to_string(m_faces.size()) + ";\n";
			for (size_t i = 0; i < m_faceMaterials.size(); ++i)
				s += " " + std::to_string(m_faceMaterials[i]) + (i + 1 < m_faceMaterials.size() ? ",\n" : ";\n");
			for (std::uint32_t c : m_materials)
			{
				const float r = ((c >> 16) & 255) / 255.0f, g = ((c >> 8) & 255) / 255.0f, b = (c & 255) / 255.0f,
							a = (c >> 24) / 255.0f;
				std::snprintf(buf, sizeof buf,
						"  Material { %.3f;%.3f;%.3f;%.3f;; 0.0; 0.0;0.0;0.0;; %.3f;%.3f;%.3f;; }\n", r, g, b, a, r,
						g, b);
				s += buf;
			}
			return s + " }\n}\n";
		}

		std::string File() const { return "xof 0303txt 0032\n\n" + Mesh("shape"); }

		//! A frame of an animated file: its place in its parent frame (parents come
		//! first), whether the mesh hangs on it, and its keys at 4800 ticks a second:
		//! places (tick, x, y, z), turns (tick, degrees, axis x, y, z) and sizes
		//! (tick, x, y, z).
		struct Joint
		{
			std::string name;
			int parent = -1;
			std::array<float, 3> at{};
			bool mesh = false;
			std::vector<std::array<float, 4>> places;
			std::vector<std::array<float, 5>> turns;
			std::vector<std::array<float, 4>> sizes;
		};

		//! The mesh on a tree of frames, with their animation.
		std::string Rigged(const std::vector<Joint>& joints) const
		{
			std::function<std::string(int, const std::string&)> frame = [&](int j, const std::string& indent) {
				char buf[160];
				std::snprintf(buf, sizeof buf,
						" {\n%s FrameTransformMatrix { 1.0,0.0,0.0,0.0, 0.0,1.0,0.0,0.0, 0.0,0.0,1.0,0.0, %.3f,%.3f,%.3f,1.0;; }\n",
						indent.c_str(), joints[j].at[0], joints[j].at[1], joints[j].at[2]);
				std::string s = indent + "Frame " + joints[j].name + buf;
				if (joints[j].mesh)
					s += Mesh("body");
				for (size_t c = 0; c < joints.size(); ++c)
					if (joints[c].parent == j)
						s += frame((int)c, indent + " ");
				return s + indent + "}\n";
			};
			std::string s = "xof 0303txt 0032\n\n";
			for (size_t j = 0; j < joints.size(); ++j)
				if (joints[j].parent < 0)
					s += frame((int)j, "");
			// The engine reads no tick rate from the file: the minigames set the node's speed.
			s += "\nAnimationSet clip {\n";
			char buf[160];
			// One key list: its type (0 turns, 1 sizes, 2 places) and its lines.
			auto keyList = [&](int type, const std::vector<std::string>& lines) {
				std::string k = "  AnimationKey {\n   " + std::to_string(type) + ";\n   " + std::to_string(lines.size()) + ";\n";
				for (size_t i = 0; i < lines.size(); ++i)
					k += "   " + lines[i] + (i + 1 < lines.size() ? ",\n" : ";\n");
				return k + "  }\n";
			};
			auto vectors = [&](const std::vector<std::array<float, 4>>& keys) {
				std::vector<std::string> lines;
				for (const auto& k : keys)
				{
					std::snprintf(buf, sizeof buf, "%d;3;%.3f,%.3f,%.3f;;", (int)k[0], k[1], k[2], k[3]);
					lines.push_back(buf);
				}
				return lines;
			};
			for (const Joint& j : joints)
			{
				if (j.places.empty() && j.turns.empty() && j.sizes.empty())
					continue;
				s += " Animation {\n  { " + j.name + " }\n";
				if (!j.turns.empty())
				{
					std::vector<std::string> lines;
					for (const auto& k : j.turns)
					{
						const float half = k[1] * 3.14159265f / 360.0f, c = std::cos(half), sn = std::sin(half);
						std::snprintf(buf, sizeof buf, "%d;4;%.5f,%.5f,%.5f,%.5f;;", (int)k[0], c, k[2] * sn, k[3] * sn,
								k[4] * sn);
						lines.push_back(buf);
					}
					s += keyList(0, lines);
				}
				if (!j.sizes.empty())
					s += keyList(1, vectors(j.sizes));
				if (!j.places.empty())
					s += keyList(2, vectors(j.places));
				s += " }\n";
			}
			return s + "}\n";
		}

		//! The mesh inside a frame of that name, with an animation of the frame's place:
		//! keys of (tick, x, y, z) at 4800 ticks a second.
		std::string Animated(const std::string& frame, const std::vector<std::array<float, 4>>& keys) const
		{
			Joint j;
			j.name = frame;
			j.mesh = true;
			j.places = keys;
			return Rigged({j});
		}

	private:
		std::vector<std::array<float, 3>> m_vertices;
		std::vector<std::array<int, 3>> m_faces;
		std::vector<int> m_faceMaterials;
		std::vector<std::uint32_t> m_materials;
	};

	//! The standing forest animal of a kind (0..5: deer, hedgehog, monkey, rabbit, racoon,
	//! squirrel), about 13 units tall, facing -z; and the kind's colour.
	XMesh AnimalFigure(int kind);
	std::uint32_t AnimalColour(int kind);

	bool WriteDominoData(Out& out);
	bool WriteMissingAnimalData(Out& out);
	bool WriteAscendingData(Out& out);
	bool WriteBallsData(Out& out);
	bool WriteCasinoChipsData(Out& out);
	bool WriteNinjaData(Out& out);
	bool WriteSailorFrogData(Out& out);
	bool WritePushOverData(Out& out);
}

#endif
