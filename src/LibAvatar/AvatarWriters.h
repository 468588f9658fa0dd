// Writers of the avatar engine's files, for the demo data and the tests: resource records
// (geometry and animation chunk trees), ".bar" archives, the texture library and the
// avatar sprite format. Values are given in file units: coordinates with 12 fractional
// bits, rotations, scales and weights in 16.16.
#ifndef CORTEX_LIBAVATAR_AVATARWRITERS_H
#define CORTEX_LIBAVATAR_AVATARWRITERS_H

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace avatarfile
{
	using Bytes = std::vector<std::uint8_t>;
	using Int3 = std::array<std::int32_t, 3>;

	struct Pivot
	{
		std::int32_t mirror = 0;
		Int3 pos = { 0, 0, 0 };
		std::array<std::int32_t, 4> rot = { 0, 0, 0, 65536 };
		Int3 scale = { 65536, 65536, 65536 };
	};

	struct Bone
	{
		std::int32_t id = 0, parent = -1, rotationFrom = 0, positionFrom = 0;
		Int3 pos = { 0, 0, 0 };
		std::array<std::int32_t, 4> rest = { 0, 0, 0, 65536 };
		Int3 bindPos = { 0, 0, 0 };
		std::array<std::int32_t, 4> bind = { 0, 0, 0, 65536 };
	};

	struct Mesh
	{
		std::int32_t pivot = 0;
		std::int32_t attachment = 0; //!< 0x1XXXX child of a mesh, 0x2XXXX carried by a bone
		std::int32_t skinned = 0;
		std::vector<Int3> points;
		std::vector<std::array<float, 3>> normals;
		std::vector<std::array<float, 4>> colours;
		std::vector<std::array<float, 2>> uvs; //!< layer 0; none: no texture layer
		std::vector<std::int32_t> vertexPoint, vertexNormal, vertexColour, vertexUV;
		struct Group
		{
			std::int32_t material = 0;
			std::vector<std::int32_t> indices;
		};
		std::vector<Group> groups;
		std::vector<std::pair<std::int32_t, std::int32_t>> skinEntries; //!< first influence, count
		std::vector<std::pair<std::int32_t, std::int32_t>> influences;  //!< bone, weight 16.16
		std::vector<std::int32_t> pointToSkin;
		struct Morph
		{
			std::int32_t id = 0;
			std::vector<Int3> offsets;
		};
		std::vector<Morph> morphs;
	};

	struct Geometry
	{
		std::vector<Pivot> pivots;
		std::vector<Mesh> meshes;
		std::vector<Bone> bones; //!< none: no bone list
	};

	struct PivotTrack
	{
		std::vector<std::int32_t> pos[3], rot[4], scale[3];
	};

	struct MeshTrack
	{
		std::int32_t mesh = 0;
		struct PointTrack
		{
			std::int32_t point = 0;
			std::vector<Int3> keys;
		};
		std::vector<PointTrack> points;
		struct WeightTrack
		{
			std::int32_t slot = 0;
			std::int16_t morphId = 0;
			std::vector<std::int32_t> keys;
		};
		std::vector<WeightTrack> weights;
	};

	struct BoneTrack
	{
		std::int32_t boneId = 0;
		bool hasPosition = false;
		std::vector<std::int32_t> pos[3], rot[4];
	};

	struct Animation
	{
		std::int32_t lengthMs = 1000, keyRate = 10;
		std::vector<PivotTrack> pivots;
		std::vector<MeshTrack> meshes;
		std::vector<BoneTrack> bones;
	};

	Bytes WriteGeometry(const Geometry& g);
	Bytes WriteAnimation(const Animation& a);
	//! Members back to back after the table of their offsets.
	Bytes WriteBarArchive(const std::vector<Bytes>& members);
	//! PVR files by ascending id, then the end mark.
	Bytes WriteTextureLibrary(const std::vector<std::pair<std::uint16_t, Bytes>>& textures);

	struct Sprite
	{
		std::uint16_t format = 1;
		std::vector<std::array<std::uint16_t, 4>> modules; //!< x, y, w, h
		struct FrameModule
		{
			std::int32_t index = 0;
			std::int16_t x = 0, y = 0;
			std::uint8_t flags = 0;
		};
		std::vector<std::vector<FrameModule>> frames;
		std::uint16_t width = 0, height = 0;
		Bytes pixels; //!< format 1: RGBA rows; format 2 and 3: 16-bit pixels; format 0: a PVR file
	};
	Bytes WriteSprite(const Sprite& s);

	bool WriteFile(const std::string& path, const Bytes& bytes, std::string& error);
}

#endif
