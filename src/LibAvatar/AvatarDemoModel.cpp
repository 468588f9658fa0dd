#include "LibAvatar/AvatarDemoModel.h"

#include "LibAvatar/CActorContestant.h"
#include "LibAvatar/Pvrtc.h"

#include <cmath>
#include <filesystem>

namespace avatardemo
{
using namespace avatarfile;

namespace
{
	// The figure below is drawn in its own units; the game places an avatar by a point well
	// below its feet. The avatar camera is made after the game has turned its 3-D a quarter
	// for the landscape screen, so its 27-degree view spans the screen's height: about 1000
	// design pixels per unit at depth 1. The screens put a face drawn at depth d some
	// 30000 / d pixels above its point (a bus window, a row of the title line, a touch area
	// above a standing point): the face's centre stands 30 units up, the whole figure about
	// 21 units tall, a head (hair from the cheeks to the crown) under 7.5, so that it fits
	// a window.
	constexpr float kScale = 0.45f, kLift = 50.0f;
	std::int32_t U(float v) { return (std::int32_t)std::lround(v * kScale * kUnit); }

	// Bones of the figure: model units, z up, facing +x, its left on +y.
	struct BoneDef
	{
		int parent;
		float pos[3]; // relative to the parent
	};
	const BoneDef kBones[7] = {
		{ -1, { 0, 0, -4 + kLift } }, // 0 hips
		{ 0, { 0, 0, 0 } },     // 1 spine
		{ 1, { 0, 0, 14 } },    // 2 head
		{ 1, { 0, 7, 13 } },    // 3 left arm
		{ 1, { 0, -7, 13 } },   // 4 right arm
		{ 0, { 0, 2.5f, 0 } },  // 5 left leg
		{ 0, { 0, -2.5f, 0 } }, // 6 right leg
	};

	void BoneWorld(int b, float out[3])
	{
		out[0] = out[1] = out[2] = 0;
		for (int i = b; i >= 0; i = kBones[i].parent)
			for (int c = 0; c < 3; ++c)
				out[c] += kBones[i].pos[c];
	}

	struct Box
	{
		int bone;
		float lo[3], hi[3];
		int material;
		bool face; //!< the front shows the painted face, the rest a skin corner of it
	};

	//! Adds a box: 8 points, 6 normals, 24 vertices, 12 triangles.
	void AddBox(Mesh& m, const Box& b)
	{
		const int p0 = (int)m.points.size();
		for (int c = 0; c < 8; ++c)
			m.points.push_back({ U((c & 1) ? b.hi[0] : b.lo[0]), U((c & 2) ? b.hi[1] : b.lo[1]), U(((c & 4) ? b.hi[2] : b.lo[2]) + kLift) });
		// corners of each face, counter-clockwise seen from outside, and its normal
		const int faces[6][4] = { { 1, 3, 7, 5 }, { 0, 4, 6, 2 }, { 2, 6, 7, 3 }, { 0, 1, 5, 4 }, { 4, 5, 7, 6 }, { 0, 2, 3, 1 } };
		const float normals[6][3] = { { 1, 0, 0 }, { -1, 0, 0 }, { 0, 1, 0 }, { 0, -1, 0 }, { 0, 0, 1 }, { 0, 0, -1 } };
		const float quadUV[4][2] = { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 } };
		Mesh::Group* group = nullptr;
		for (Mesh::Group& g : m.groups)
			if (g.material == b.material)
				group = &g;
		if (!group)
		{
			m.groups.push_back({ b.material, {} });
			group = &m.groups.back();
		}
		for (int f = 0; f < 6; ++f)
		{
			const int n = (int)m.normals.size();
			m.normals.push_back({ normals[f][0], normals[f][1], normals[f][2] });
			const int v0 = (int)m.vertexPoint.size();
			for (int k = 0; k < 4; ++k)
			{
				const int corner = faces[f][k];
				m.vertexPoint.push_back(p0 + corner);
				m.vertexNormal.push_back(n);
				std::array<float, 2> uv = { quadUV[k][0], quadUV[k][1] };
				if (b.face)
				{
					if (f == 0)
					{
						// the painted face: its left edge on the figure's right (screen left)
						const float y = (corner & 2) ? b.hi[1] : b.lo[1], z = (corner & 4) ? b.hi[2] : b.lo[2];
						uv = { (b.hi[1] - y) / (b.hi[1] - b.lo[1]), (z - b.lo[2]) / (b.hi[2] - b.lo[2]) };
					}
					else
						uv = { 0.03f, 0.5f };
				}
				m.vertexUV.push_back((int)m.uvs.size());
				m.uvs.push_back(uv);
			}
			for (int idx : { v0, v0 + 1, v0 + 2, v0, v0 + 2, v0 + 3 })
				group->indices.push_back(idx);
		}
		for (int c = 0; c < 8; ++c)
			m.pointToSkin.push_back(b.bone);
	}

	Mesh SkinnedMesh(int pivot, const std::vector<Box>& boxes)
	{
		Mesh m;
		m.pivot = pivot;
		m.skinned = 1;
		for (int b = 0; b < 7; ++b)
		{
			m.skinEntries.push_back({ b, 1 });
			m.influences.push_back({ b, 65536 });
		}
		for (const Box& b : boxes)
			AddBox(m, b);
		return m;
	}

	Box Hair(float x0, float y0, float z0, float x1, float y1, float z1)
	{
		return { 2, { x0, y0, z0 }, { x1, y1, z1 }, 1, false };
	}

	std::vector<Box> HairStyle(int sex, int variant)
	{
		const Box top = Hair(-6, -6, 18, 4.5f, 6, 22.5f);
		if (sex == 0)
			switch (variant)
			{
			case 0: return { Hair(-6, -6, 15, 4, 6, 22.5f), Hair(-6, -6, 8, -3, 6, 15) };
			case 1: return { top, Hair(-6.5f, -6, 8, -2.5f, 6, 18) };
			case 2: return { top, Hair(-10, -1.5f, 8, -6, 1.5f, 20) };
			case 3: return { top, Hair(-2, 6, 8, 2, 9, 18), Hair(-2, -9, 8, 2, -6, 18) };
			default: return { top, Hair(-4, -2.5f, 22, 0.5f, 2.5f, 24.5f) };
			}
		switch (variant)
		{
		case 0: return { Hair(-5.5f, -5.5f, 18.5f, 4.5f, 5.5f, 22) };
		case 1: return { Hair(-5.5f, -5.5f, 18.5f, 4.5f, 5.5f, 22), Hair(-1, -4, 22, 1, -2, 24), Hair(-1, -1, 22, 1, 1, 24.5f), Hair(-1, 2, 22, 1, 4, 24) };
		case 2: return { Hair(-6, -6, 17, 4.5f, 6, 23), Hair(-6, 5, 12, -1, 6.5f, 18) };
		case 3: return { Hair(-6, -1.2f, 18, 5, 1.2f, 24.5f) };
		default: return { Hair(-5.5f, -5.5f, 19, 7, 5.5f, 21.5f), Hair(-5.5f, -5.5f, 21.5f, 4.5f, 5.5f, 23.5f) };
		}
	}

	std::array<std::int32_t, 4> Quat(float ax, float ay, float az, float degrees)
	{
		const float h = degrees * 3.14159265f / 360.0f;
		return { (std::int32_t)std::lround(ax * std::sin(h) * 65536), (std::int32_t)std::lround(ay * std::sin(h) * 65536),
			(std::int32_t)std::lround(az * std::sin(h) * 65536), (std::int32_t)std::lround(std::cos(h) * 65536) };
	}
}

Geometry Model()
{
	Geometry g;
	for (int i = 0; i < 15; ++i)
		g.pivots.push_back(Pivot());
	for (int b = 0; b < 7; ++b)
	{
		Bone bone;
		bone.id = b + 1;
		bone.parent = kBones[b].parent;
		bone.rotationFrom = bone.positionFrom = kBones[b].parent < 0 ? 0 : kBones[b].parent;
		bone.pos = { U(kBones[b].pos[0]), U(kBones[b].pos[1]), U(kBones[b].pos[2]) };
		float w[3];
		BoneWorld(b, w);
		bone.bindPos = { -U(w[0]), -U(w[1]), -U(w[2]) };
		g.bones.push_back(bone);
	}
	// 0 body (legs: first body texture; torso and arms: second)
	g.meshes.push_back(SkinnedMesh(1, { { 5, { -2, 0.5f, -20 }, { 2, 4.5f, -4 }, 2, false },
			{ 6, { -2, -4.5f, -20 }, { 2, -0.5f, -4 }, 2, false }, { 1, { -3, -5.5f, -4.5f }, { 3, 5.5f, 10 }, 3, false },
			{ 3, { -1.5f, 5.5f, -3 }, { 1.5f, 8.5f, 9.5f }, 3, false },
			{ 4, { -1.5f, -8.5f, -3 }, { 1.5f, -5.5f, 9.5f }, 3, false } }));
	// 1..5 girls' hair, 6 girl's head, 7..11 boys' hair, 12 boy's head, 13 shoes
	for (int sex = 0; sex < 2; ++sex)
	{
		for (int v = 0; v < 5; ++v)
			g.meshes.push_back(SkinnedMesh((int)g.meshes.size() + 1, HairStyle(sex, v)));
		const float w = sex == 0 ? 4.5f : 5;
		g.meshes.push_back(SkinnedMesh((int)g.meshes.size() + 1, { { 2, { -w, -w, 10 }, { w, w, 21 }, 0, true } }));
	}
	g.meshes.push_back(SkinnedMesh(14, { { 5, { -2.5f, 0.3f, -21.5f }, { 3.5f, 4.7f, -19.5f }, 4, false },
			{ 6, { -2.5f, -4.7f, -21.5f }, { 3.5f, -0.3f, -19.5f }, 4, false } }));
	return g;
}

Animation Clip(int member)
{
	Animation a;
	const int pattern = member % 6;
	a.lengthMs = 800 + 200 * (member % 4);
	a.keyRate = 10;
	const int keys = a.lengthMs * a.keyRate / 1000 + 1;
	auto wave = [&](int k, float amplitude, float cycles) {
		return amplitude * std::sin(6.2831853f * cycles * (float)k / (float)(keys - 1));
	};
	for (int b = 0; b < 7; ++b)
	{
		BoneTrack t;
		t.boneId = b + 1;
		for (int k = 0; k < keys; ++k)
		{
			float ax = 1, ay = 0, az = 0, deg = 0;
			switch (b)
			{
			case 2: // head: nod or shake
				if (pattern == 2 || pattern == 5)
					ax = 0, az = 1, deg = wave(k, 25, 2);
				else
					ax = 0, ay = 1, deg = wave(k, pattern == 3 ? 20 : 8, 1);
				break;
			case 3:
			case 4: // arms: raised, waved or swung
			{
				const float side = b == 3 ? 1.0f : -1.0f;
				if (pattern == 1 || pattern == 4)
					deg = side * (120 + wave(k, 30, 2));
				else if (pattern == 0)
					deg = side * (20 + wave(k, 15, 1));
				else
					ax = 0, ay = 1, deg = side * wave(k, 40, 1);
				break;
			}
			case 1:
				ax = 0, ay = 0, az = 1, deg = wave(k, pattern == 4 ? 30 : 6, 1);
				break;
			default:
				break;
			}
			const auto q = Quat(ax, ay, az, deg);
			for (int c = 0; c < 4; ++c)
				t.rot[c].push_back(q[c]);
			if (b == 0)
			{
				t.hasPosition = true;
				const float jump = (pattern == 1 || pattern == 4) ? std::fabs(wave(k, 3, 1)) : 0.0f;
				t.pos[0].push_back(0);
				t.pos[1].push_back(0);
				t.pos[2].push_back(U(kBones[0].pos[2] + jump));
			}
		}
		a.bones.push_back(t);
	}
	return a;
}

Bytes MorphObjects()
{
	std::vector<Bytes> members;
	members.push_back(WriteGeometry(Model()));
	for (int m = 1; m <= 22; ++m)
		members.push_back(WriteAnimation(Clip(m)));
	members.push_back(members.back()); // the last member has no stated length and is never read
	return WriteBarArchive(members);
}

Bytes TextureLibrary(bool white)
{
	std::vector<std::pair<std::uint16_t, Bytes>> textures;
	for (int id = 302; id <= 314; ++id)
	{
		const unsigned size = id <= 304 ? 64 : 32;
		std::vector<std::uint8_t> rgba(size * size * 4, 255);
		if (!white)
			for (unsigned y = 0; y < size; ++y)
				for (unsigned x = 0; x < size; ++x)
				{
					// light patterns, so the tints keep their colour: seams, stripes, strands
					int shade = 255;
					if (id == 303)
						shade = (y % 16 < 2) ? 170 : 240;
					else if (id == 302)
						shade = (x % 16 < 3) ? 200 : 250;
					else if (id >= 305)
						shade = ((x + (id % 5) * y / 4) % 6 < 2) ? 175 : 245;
					std::uint8_t* p = &rgba[(y * size + x) * 4];
					p[0] = p[1] = p[2] = (std::uint8_t)shade;
				}
		textures.push_back({ (std::uint16_t)id, pvrtc::WritePvr(rgba.data(), size, size, false) });
	}
	return WriteTextureLibrary(textures);
}

namespace
{
	//! The face sheet: modules packed in rows of a 256-pixel-wide image; a frame places one
	//! module, or one and its mirror image for the two sides of the face.
	struct Sheet
	{
		avatarfile::Sprite sprite;
		std::vector<std::uint32_t> px; // 0xAARRGGBB while drawing
		int x = 0, y = 0, rowH = 0;
		static const int W = 256;

		int Module(int w, int h)
		{
			if (x + w > W)
			{
				x = 0;
				y += rowH;
				rowH = 0;
			}
			sprite.modules.push_back({ (std::uint16_t)x, (std::uint16_t)y, (std::uint16_t)w, (std::uint16_t)h });
			if ((int)px.size() < W * (y + h))
				px.resize(W * (y + h), 0);
			x += w;
			rowH = h > rowH ? h : rowH;
			return (int)sprite.modules.size() - 1;
		}
		void Fill(int m, int x0, int y0, int w, int h, std::uint32_t argb)
		{
			const auto& mod = sprite.modules[m];
			for (int j = y0; j < y0 + h; ++j)
				for (int i = x0; i < x0 + w; ++i)
					if (i >= 0 && j >= 0 && i < mod[2] && j < mod[3])
						px[(mod[1] + j) * W + mod[0] + i] = argb;
		}
		//! A frame of one module of size w x h placed at (fx, fy) on the face.
		int Frame(int w, int h, int fx, int fy)
		{
			const int m = Module(w, h);
			sprite.frames.push_back({ { m, (std::int16_t)fx, (std::int16_t)fy, 0 } });
			return m;
		}
		//! A frame of a module at (fx, fy) and its mirror image on the other side of the
		//! 128-wide face (a mirrored module lands one column right of its offset).
		int Pair(int w, int h, int fx, int fy)
		{
			const int m = Frame(w, h, fx, fy);
			sprite.frames.back().push_back({ m, (std::int16_t)(127 - fx - w), (std::int16_t)fy, 1 });
			return m;
		}
	};

	const std::uint32_t kSkin = 0xFFF2C9A6, kSkinDark = 0xFFD9A784, kDark = 0xFF2A1A10, kWhite = 0xFFFFFFFF;
	const std::uint32_t kEyeColours[4] = { 0xFF6B3F1D, 0xFF2F6FD0, 0xFF2E9B43, 0xFF707880 };

	//! One eye in a module eyeW + 2 wide, 14 high.
	void Eye(Sheet& s, int m, int expression, int eyeW, std::uint32_t iris)
	{
		const int x0 = 1;
		if (expression == 1)
		{
			// happy: a closed arc
			s.Fill(m, x0, 6, eyeW, 3, kDark);
			s.Fill(m, x0 - 1, 8, 2, 3, kDark);
			s.Fill(m, x0 + eyeW - 1, 8, 2, 3, kDark);
			return;
		}
		const int h = expression == 2 ? 6 : 12;
		s.Fill(m, x0, 14 - h, eyeW, h, kWhite);
		s.Fill(m, x0 + eyeW / 2 - 3, 14 - h + (h > 6 ? 2 : 0), 6, h > 6 ? 8 : h, iris);
		s.Fill(m, x0 + eyeW / 2 - 1, 14 - h + (h > 6 ? 4 : 1), 2, h > 6 ? 4 : 3, kDark);
	}

	//! The frames of one sex in table order; frame numbers follow the face tables.
	avatarfile::Sprite BuildFaceSprite(int sex)
	{
		Sheet s;
		const auto& info = CActorContestant::m_faceSpriteInfo[sex];
		int frameCount = 0;
		for (int l = 0; l < 8; ++l)
		{
			int last = info[l][0] + info[l][1] - 1;
			if (l == 1 || l == 4)
				last = info[l][0] + 2 + 3 * (info[l][1] - 1);
			if (l == 2)
				last = info[l][0] + 2 + 9 + 12 * (info[l][1] - 1);
			if (l >= 5)
				last = info[l][0] + info[l][1] - 2;
			frameCount = last + 1 > frameCount ? last + 1 : frameCount;
		}
		// which layer owns each frame (the later layer wins where tables overlap the base)
		std::vector<int> layer(frameCount, -1), rel(frameCount, 0);
		layer[0] = 8;
		for (int l = 0; l < 8; ++l)
		{
			int count = info[l][1];
			if (l == 1 || l == 4)
				count = 3 * info[l][1];
			if (l == 2)
				count = 12 * info[l][1];
			if (l >= 5)
				count = info[l][1] - 1;
			if (l == 0)
				count = 1;
			for (int i = 0; i < count; ++i)
			{
				const int f = info[l][0] + i;
				if (f > 0 && f < frameCount && (layer[f] == -1 || l > 0))
				{
					layer[f] = l;
					rel[f] = i;
				}
			}
		}
		for (int f = 0; f < frameCount; ++f)
		{
			const int l = layer[f], i = rel[f];
			switch (l)
			{
			case 8: // the plain face: skin, eyes and a mouth in one
			{
				const int m = s.Frame(128, 128, 0, 0);
				s.Fill(m, 0, 0, 128, 128, kSkin);
				s.Fill(m, 38, 52, 12, 12, kDark);
				s.Fill(m, 78, 52, 12, 12, kDark);
				s.Fill(m, 48, 92, 32, 5, 0xFFB04040);
				break;
			}
			case 0:
			{
				const int m = s.Frame(128, 128, 0, 0);
				s.Fill(m, 0, 0, 128, 128, kSkin);
				s.Fill(m, 0, 0, 128, 6, kSkinDark);
				break;
			}
			case 1: // brows: three expressions per choice
			{
				const int expression = i % 3, choice = i / 3;
				const int m = s.Pair(24, 10, 30, 36 - 2 * expression);
				const int thick = 2 + choice % 3;
				s.Fill(m, 1, expression == 2 ? 4 : 2, 22, thick, kDark);
				break;
			}
			case 2: // eyes: per shape, four colours of three expressions
			{
				const int expression = i % 3, colour = (i / 3) % 4, shape = i / 12;
				const int eyeW = 10 + 2 * shape;
				const int m = s.Pair(eyeW + 2, 14, 64 - 8 - (eyeW + 2), 48);
				Eye(s, m, expression, eyeW, kEyeColours[colour]);
				break;
			}
			case 3: // nose
			{
				const int m = s.Frame(16, 20, 56, 62);
				s.Fill(m, 6, 0, 4, 14 + i, kSkinDark);
				s.Fill(m, 3 - i % 2, 14, 10 + 2 * (i % 2), 4, kSkinDark);
				break;
			}
			case 4: // mouth: three expressions per choice
			{
				const int expression = i % 3, choice = i / 3;
				const int w = 24 + 4 * choice;
				const int m = s.Frame(w + 8, 16, 64 - (w + 8) / 2, 88);
				if (expression == 1)
				{
					s.Fill(m, 4, 2, w, 10, 0xFF8A2020);
					s.Fill(m, 6, 2, w - 4, 3, kWhite);
				}
				else
				{
					s.Fill(m, 4, expression == 2 ? 8 : 4, w, 4, 0xFFB04040);
					s.Fill(m, 2, expression == 2 ? 10 : 2, 4, 4, 0xFFB04040);
					s.Fill(m, w + 2, expression == 2 ? 10 : 2, 4, 4, 0xFFB04040);
				}
				break;
			}
			case 5: // glasses: frames around both eyes
			{
				const int m = s.Pair(40, 24, 24, 42);
				const std::uint32_t c = i % 2 ? 0xFF202020 : 0xFF8040A0;
				s.Fill(m, 0, 2, 34, 3, c);
				s.Fill(m, 0, 19, 34, 3, c);
				s.Fill(m, 0, 2, 3, 20, c);
				s.Fill(m, 31, 2, 3, 20, c);
				s.Fill(m, 34, 8, 6, 3, c); // half the bridge
				if (i >= 2)
					s.Fill(m, 3, 5, 28, 14, 0x40202020);
				break;
			}
			case 6: // moustache
			{
				const int m = s.Frame(40, 10, 44, 80);
				s.Fill(m, 2, 2, 36, 4 + i % 3, kDark);
				break;
			}
			case 7: // beard
			{
				const int side = s.Pair(12, 32, 16, 88);
				s.Fill(side, 0, 2 * (i % 3), 12, 32, kDark);
				const int chin = s.Module(48, 10);
				s.Fill(chin, 0, 0, 48, 10, kDark);
				s.sprite.frames.back().push_back({ chin, 16, 118, 0 });
				s.sprite.frames.back().push_back({ chin, 64, 118, 0 });
				break;
			}
			default: // a frame no table reaches: an empty spot
				s.Frame(1, 1, 0, 0);
				break;
			}
		}
		int h = s.y + s.rowH;
		int pot = 1;
		while (pot < h)
			pot *= 2;
		s.px.resize(Sheet::W * pot, 0);
		s.sprite.width = Sheet::W;
		s.sprite.height = (std::uint16_t)pot;
		s.sprite.format = 1;
		for (std::uint32_t v : s.px)
		{
			s.sprite.pixels.push_back((std::uint8_t)(v >> 16));
			s.sprite.pixels.push_back((std::uint8_t)(v >> 8));
			s.sprite.pixels.push_back((std::uint8_t)v);
			s.sprite.pixels.push_back((std::uint8_t)(v >> 24));
		}
		return s.sprite;
	}
}

Bytes FaceSprite(int sex)
{
	return avatarfile::WriteSprite(BuildFaceSprite(sex == 1 ? 1 : 0));
}

bool WriteAvatarData(const std::string& dataDir, bool whiteTextures, int& files, std::string& error)
{
	namespace fs = std::filesystem;
	const fs::path dir = fs::path(dataDir) / "avatar";
	std::error_code ec;
	fs::create_directories(dir, ec);
	if (ec)
	{
		error = "cannot create " + dir.string();
		return false;
	}
	const std::pair<const char*, Bytes> out[4] = {
		{ "morphobjects.bar", MorphObjects() },
		{ "textureslib.bar", TextureLibrary(whiteTextures) },
		{ "boy_white.bsprite", FaceSprite(1) },
		{ "girl_white.bsprite", FaceSprite(0) },
	};
	for (const auto& f : out)
	{
		if (!avatarfile::WriteFile((dir / f.first).string(), f.second, error))
			return false;
		++files;
	}
	return true;
}
}
