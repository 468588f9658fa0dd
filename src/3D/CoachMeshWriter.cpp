/*
 * Builds simple coach figures out of boxes and writes them as text .x files, together with a small
 * colour picture, to the paths CoachManager loads. WriteCoachX makes the text: bone frames, mesh,
 * skin weights and, for a clip, rotation keys from Moves. WriteCoachFiles stores one mesh, one
 * picture and one file per animation for a coach. The bone tables feed all these sections, so
 * frames, weights and keys agree by name and position; lengths are scaled by kSlim and kTall only
 * when written.
 */
#include "3D/CoachMeshWriter.h"

#include "3D/CoachManager.h"
#include "Common/ASpriteWriter.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace
{
	struct Part
	{
		// Index into kBones; the whole box follows this one bone.
		int bone;
		// In absolute rest coordinates before scaling, not relative to the bone.
		float min[3], max[3];
		// Which of the four colours in kColours, and so which cell of the picture.
		int material;
	};

	// These names tie the frames, skin weights and animation keys together, and let the mesh take
	// over the keys of another file.
	const char* const kBones[5] = { "Hips", "Body", "Head", "ArmL", "ArmR" };
	// Where each bone sits at rest, relative to its parent (Hips at the feet, the rest on Body).
	const float kBoneAt[5][3] = { { 0, 0, 0 }, { 0, 80, 0 }, { 0, 60, 0 }, { -24, 55, 0 }, { 24, 55, 0 } };
	// A parent stands before its children, and -1 ends the walk up in BoneOrigin.
	const int kParent[5] = { -1, 0, 1, 1, 1 };

	//! Absolute rest position of a bone.
	void BoneOrigin(int b, float out[3])
	{
		out[0] = out[1] = out[2] = 0;
		// Adds the offsets up to the root: the head gives 60 + 80 + 0 = 140, the height at which
		// its box begins.
		for (int i = b; i >= 0; i = kParent[i])
			for (int c = 0; c < 3; ++c)
				out[c] += kBoneAt[i][c];
	}

	const Part kParts[] = {
		{ 0, { -14, 0, -8 }, { -3, 80, 8 }, 2 },     // legs
		{ 0, { 3, 0, -8 }, { 14, 80, 8 }, 2 },
		{ 1, { -20, 80, -10 }, { 20, 138, 10 }, 0 }, // torso
		{ 2, { -12, 140, -12 }, { 12, 166, 12 }, 1 }, // head
		{ 2, { -13, 160, -13 }, { 13, 168, 13 }, 3 }, // hair
		{ 3, { -31, 88, -6 }, { -21, 136, 6 }, 0 },  // arms
		{ 4, { 21, 88, -6 }, { 31, 136, 6 }, 0 },
		{ 3, { -31, 80, -5 }, { -21, 88, 5 }, 1 },   // hands
		{ 4, { 21, 80, -5 }, { 31, 88, 5 }, 1 },
	};

	//! Jacket, skin, trousers, hair per coach.
	const float kColours[COACH_ID_MAX][4][3] = {
		{ { 0.85f, 0.25f, 0.35f }, { 0.95f, 0.78f, 0.65f }, { 0.20f, 0.20f, 0.30f }, { 0.35f, 0.20f, 0.10f } },
		{ { 0.20f, 0.35f, 0.75f }, { 0.90f, 0.72f, 0.60f }, { 0.25f, 0.25f, 0.25f }, { 0.15f, 0.12f, 0.10f } },
		{ { 0.95f, 0.55f, 0.80f }, { 0.98f, 0.82f, 0.70f }, { 0.30f, 0.20f, 0.45f }, { 0.05f, 0.05f, 0.08f } },
		{ { 0.45f, 0.50f, 0.40f }, { 0.85f, 0.70f, 0.55f }, { 0.35f, 0.30f, 0.25f }, { 0.85f, 0.85f, 0.85f } },
	};

	// The figure is drawn slimmer than it is tall, and smaller than modelled: at his usual
	// place on the right his head stays below the bubble he speaks from.
	const float kSlim = 0.5f, kTall = 0.78f;

	//! The coach's colours, one cell each, in the picture its materials use.
	std::string TextureName(int coach)
	{
		// Without a folder, as the picture lies beside the .x files that name it.
		return "coach_colours_" + std::to_string(coach) + ".png";
	}

	std::string F(float v)
	{
		char b[32];
		std::snprintf(b, sizeof b, "%.4f", v);
		return b;
	}

	std::string Matrix(const float t[3])
	{
		// An unturned matrix with the offset in its last row, scaled like the vertices so that
		// bones and boxes stay aligned: the body's 80 becomes 62.4.
		return "1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0,0.0," + F(t[0] * kSlim) + "," + F(t[1] * kTall) + ","
			+ F(t[2] * kSlim) + ",1.0;;";
	}

	std::string Frames(int b, const std::string& indent)
	{
		std::string s = indent + "Frame " + kBones[b] + " {\n" + indent + " FrameTransformMatrix { " + Matrix(kBoneAt[b])
			+ " }\n";
		// Children are written inside their parent's braces, so their offsets add to it; starting
		// from bone 0 this reaches all five.
		for (int c = 0; c < 5; ++c)
			if (kParent[c] == b)
				s += Frames(c, indent + " ");
		return s + indent + "}\n";
	}

	//! One animation: rotation keys (angle about an axis) for a bone over the clip.
	struct Swing
	{
		int bone;
		float axis[3];
		float degrees[5]; // at 0, 1/4, 1/2, 3/4 and the end of the clip
	};

	std::vector<Swing> Moves(int anim, int coach)
	{
		// Only the first stand uses the coach, leaning 3 to 6 degrees. Every swing begins and ends
		// at 0, so any clip can follow any other without a jump.
		const float lean = 3.0f + coach;
		switch (anim)
		{
		case COACH_ANIM_STAND_01: return { { 1, { 0, 0, 1 }, { 0, lean, 0, -lean, 0 } }, { 2, { 0, 1, 0 }, { 0, 10, 0, -10, 0 } } };
		case COACH_ANIM_STAND_02: return { { 2, { 1, 0, 0 }, { 0, 12, 0, 12, 0 } }, { 3, { 0, 0, 1 }, { 0, -8, 0, -8, 0 } } };
		case COACH_ANIM_STAND_03: return { { 1, { 0, 1, 0 }, { 0, 15, 0, -15, 0 } } };
		// Raised hands stop at the height of his head, under the bubble (a straight arm
		// turned beyond about 125 degrees would reach above it).
		case COACH_ANIM_HELLO: return { { 4, { 0, 0, 1 }, { 0, 125, 105, 125, 0 } }, { 2, { 0, 0, 1 }, { 0, -8, -8, -8, 0 } } };
		case COACH_ANIM_DISAPPOINT: return { { 2, { 1, 0, 0 }, { 0, 25, 30, 25, 0 } }, { 1, { 1, 0, 0 }, { 0, 10, 12, 10, 0 } } };
		case COACH_ANIM_GLASSES: return { { 3, { 0, 0, 1 }, { 0, -120, -125, -120, 0 } } };
		case COACH_ANIM_HAPPY:
			return { { 3, { 0, 0, 1 }, { 0, -125, -105, -125, 0 } }, { 4, { 0, 0, 1 }, { 0, 125, 105, 125, 0 } } };
		case COACH_ANIM_INDICATE: return { { 3, { 0, 0, 1 }, { 0, -90, -90, -90, 0 } } };
		case COACH_ANIM_SURPRISE:
			return { { 3, { 0, 0, 1 }, { 0, -60, -60, -60, 0 } }, { 4, { 0, 0, 1 }, { 0, 60, 60, 60, 0 } },
				{ 2, { 1, 0, 0 }, { 0, -15, -15, -15, 0 } } };
		// COACH_ANIM_WRITE lands here.
		default: return { { 4, { 1, 0, 0 }, { 0, -60, -50, -60, 0 } }, { 2, { 1, 0, 0 }, { 0, 15, 15, 15, 0 } } };
		}
	}
}

std::string WriteCoachX(int coach, int anim)
{
	// An id out of range gives coach 0.
	if (coach < 0 || coach >= COACH_ID_MAX)
		coach = 0;
	std::string s = "xof 0303txt 0032\n\n" + Frames(0, "");
	// 8 corners and 12 triangles per box, each face with its own normal
	std::vector<std::string> verts, faces, normals, normalFaces, mats, uvs;
	std::vector<std::vector<int>> boneVerts(5);
	// The bits of a corner number choose max over min: 1 for x, 2 for y, 4 for z. Corner 6 of the
	// torso is (-20, 138, 10), written as -10, 107.64, 5.
	const int faceCorners[6][4] = { { 0, 1, 3, 2 }, { 4, 6, 7, 5 }, { 0, 4, 5, 1 }, { 2, 3, 7, 6 }, { 0, 2, 6, 4 }, { 1, 5, 7, 3 } };
	const float faceNormal[6][3] = { { 0, 0, -1 }, { 0, 0, 1 }, { 0, -1, 0 }, { 0, 1, 0 }, { -1, 0, 0 }, { 1, 0, 0 } };
	int v = 0;
	for (const Part& p : kParts)
		for (int f = 0; f < 6; ++f)
		{
			// Each face gets four vertices of its own, 24 per box, because corners shared between
			// faces could not carry different normals.
			const int base = v;
			for (int k = 0; k < 4; ++k)
			{
				const int c = faceCorners[f][k];
				const float x = (c & 1) ? p.max[0] : p.min[0], y = (c & 2) ? p.max[1] : p.min[1],
							z = (c & 4) ? p.max[2] : p.min[2];
				verts.push_back(F(x * kSlim) + ";" + F(y * kTall) + ";" + F(z * kSlim) + ";");
				// The middle of the colour's cell, so filtering does not mix in a neighbour:
				// material 2 gives 2.5 / 4 = 0.625, pixel 40 in the cell 32..47.
				uvs.push_back(F((p.material + 0.5f) / 4) + ";0.5;");
				// One normal per vertex in the same order, which lets the normals section below
				// reuse the face list.
				normals.push_back(F(faceNormal[f][0]) + ";" + F(faceNormal[f][1]) + ";" + F(faceNormal[f][2]) + ";");
				// Remembered under the bone for its skin weights; v counts on through all boxes.
				boneVerts[p.bone].push_back(v++);
			}
			for (int t = 0; t < 2; ++t)
			{
				// Two triangles fan out from the first corner: with base 4 they are 4, 5, 6 and 4,
				// 5 + 1, 7.
				const int a = base, b = base + 1 + t, c = base + 2 + t;
				faces.push_back("3;" + std::to_string(a) + "," + std::to_string(b) + "," + std::to_string(c) + ";");
				mats.push_back(std::to_string(p.material));
			}
		}
	// Commas between the items and the given end after the last.
	auto list = [](const std::vector<std::string>& items, const char* end) {
		std::string out;
		for (size_t i = 0; i < items.size(); ++i)
			out += "  " + items[i] + (i + 1 < items.size() ? ",\n" : end);
		return out;
	};
	s += "Mesh Coach {\n " + std::to_string(verts.size()) + ";\n" + list(verts, ";\n") + " " + std::to_string(faces.size())
		+ ";\n" + list(faces, ";\n");
	s += " MeshNormals {\n " + std::to_string(normals.size()) + ";\n" + list(normals, ";\n") + " "
		+ std::to_string(faces.size()) + ";\n" + list(faces, ";\n") + " }\n";
	s += " MeshTextureCoords {\n " + std::to_string(uvs.size()) + ";\n" + list(uvs, ";\n") + " }\n";
	s += " MeshMaterialList {\n 4;\n " + std::to_string(mats.size()) + ";\n" + list(mats, ";\n");
	// The four materials are alike, white with the same picture; the colour comes from the texture
	// coordinates.
	for (int m = 0; m < 4; ++m)
		s += " Material {\n  1.0;1.0;1.0;1.0;;\n  10.0;\n  0.1;0.1;0.1;;\n  0.0;0.0;0.0;;\n  TextureFilename { \""
			+ TextureName(coach) + "\"; }\n }\n";
	s += " }\n";
	for (int b = 0; b < 5; ++b)
	{
		float o[3];
		BoneOrigin(b, o);
		// The offset from mesh space into the bone's space. The rest pose has no rotation, so
		// negating the origin inverts it: the head's 140 is written as -109.2.
		const float inv[3] = { -o[0], -o[1], -o[2] };
		std::vector<std::string> ids, weights;
		for (int i : boneVerts[b])
		{
			ids.push_back(std::to_string(i));
			// Full weight, since each vertex belongs to a single bone.
			weights.push_back("1.0");
		}
		s += " SkinWeights {\n  \"" + std::string(kBones[b]) + "\";\n  " + std::to_string(ids.size()) + ";\n" + list(ids, ";\n")
			+ list(weights, ";\n") + "  " + Matrix(inv) + "\n }\n";
	}
	s += "}\n";
	// A negative anim asks for the mesh file alone; clip files hold the same mesh followed by the
	// keys.
	if (anim < 0)
		return s;

	// Clips of 1.2 s to 2.4 s, in the 4800 ticks a second the coach plays at. The rate
	// is the game's to set (the engine's loader reads no AnimTicksPerSecond and warns of it).
	const int ticks = 4800 * (12 + 3 * (anim % 5)) / 10;
	s += "\nAnimationSet Clip {\n";
	// A bone without a swing gets no keys.
	for (const Swing& sw : Moves(anim, coach))
	{
		s += " Animation {\n  { " + std::string(kBones[sw.bone]) + " }\n  AnimationKey {\n   0;\n   5;\n";
		for (int k = 0; k < 5; ++k)
		{
			// A quaternion takes half the angle, hence 360 and not 180: -90 degrees about z gives
			// 0.7071,0,0,-0.7071, with w first.
			const float half = sw.degrees[k] * 3.14159265f / 360.0f;
			const float c = std::cos(half), sn = std::sin(half);
			// Five evenly spaced keys: animation 3 lasts 4800 * 21 / 10 = 10080 ticks, with keys
			// at 0, 2520, 5040, 7560 and 10080.
			s += "   " + std::to_string(ticks * k / 4) + ";4;" + F(c) + "," + F(sw.axis[0] * sn) + "," + F(sw.axis[1] * sn) + ","
				+ F(sw.axis[2] * sn) + ";;" + (k < 4 ? ",\n" : ";\n");
		}
		// Position keys, the same at both ends: the bone turns in place at its rest offset.
		s += "  }\n  AnimationKey {\n   2;\n   2;\n";
		const float* at = kBoneAt[sw.bone];
		const std::string pos = F(at[0] * kSlim) + "," + F(at[1] * kTall) + "," + F(at[2] * kSlim);
		s += "   0;3;" + pos + ";;,\n   " + std::to_string(ticks) + ";3;" + pos + ";;;\n  }\n }\n";
	}
	return s + "}\n";
}

bool WriteCoachFiles(const std::string& dataDir, int coach, int& files, std::string& error)
{
	namespace fs = std::filesystem;
	auto write = [&](const char* path, const std::string& text) {
		// coach must be 0..3, because the name tables are indexed with it directly.
		const fs::path file = fs::path(dataDir) / (path + 5); // past "data/"
		// The result is not looked at here; a folder that could not be made shows when the file
		// fails to open.
		std::error_code ec;
		fs::create_directories(file.parent_path(), ec);
		std::ofstream out(file, std::ios::binary);
		out << text;
		if (!out)
		{
			error = "cannot write " + file.string();
			return false;
		}
		// Added to the caller's count, which is not reset. After a failure the files already
		// written stay and remain counted.
		++files;
		return true;
	};
	if (!write(CoachManager::m_ppCoachMeshName[coach], WriteCoachX(coach, -1)))
		return false;
	SpriteImage colours(64, 16);
	for (int m = 0; m < 4; ++m)
	{
		const float* c = kColours[coach][m];
		// Opaque, then red, green and blue, cut down to whole numbers: 0.85, 0.25, 0.35 become
		// 216, 63, 89, or 0xFFD83F59.
		colours.FillRect(16 * m, 0, 16, 16, 0xFF000000u | (std::uint32_t)(c[0] * 255) << 16 | (std::uint32_t)(c[1] * 255) << 8
				| (std::uint32_t)(c[2] * 255));
	}
	const fs::path picture = (fs::path(dataDir) / (CoachManager::m_ppCoachMeshName[coach] + 5)).parent_path() / TextureName(coach);
	if (!colours.WritePng(picture.string(), error))
		return false;
	++files;
	// With the mesh and the picture this makes twelve files for a coach.
	for (int a = 0; a < COACH_ANIM_MAX; ++a)
		if (!write(CoachManager::m_ppCoachAnimName[coach * COACH_ANIM_MAX + a], WriteCoachX(coach, a)))
			return false;
	return true;
}
