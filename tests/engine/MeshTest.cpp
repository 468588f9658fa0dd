// Meshes and mesh buffers: material flags across buffers and frames, user properties,
// primitive types, buffer companions and the material's game fields.
#include <gtest/gtest.h>

#include "irrlicht.h"
#include "CDynamicMeshBuffer.h"
#include "SAnimatedMesh.h"
#include "SMesh.h"
#include "SMeshBuffer.h"
#include "SMeshBufferLightMap.h"
#include "SMeshBufferTangents.h"

#include <string>
#include <vector>

using namespace irr;
using namespace irr::scene;

namespace
{

// Materials that differ per buffer and keep non-default layer settings, so a flag that
// reaches the wrong field, buffer or layer shows up.
video::SMaterial distinctMaterial(u32 i)
{
	video::SMaterial m;
	m.MaterialType = (video::E_MATERIAL_TYPE)i;
	m.DiffuseColor = video::SColor(255, 10 * i, 20, 30);
	for (u32 l = 0; l < video::MATERIAL_MAX_TEXTURES; ++l)
	{
		m.TextureLayer[l].TextureWrapU = video::ETC_MIRROR;
		m.TextureLayer[l].TextureWrapV = video::ETC_CLAMP_TO_EDGE;
		m.TextureLayer[l].AnisotropicFilter = 4;
	}
	return m;
}

void addBuffers(SMesh& mesh, u32 count)
{
	for (u32 i = 0; i < count; ++i)
	{
		SMeshBuffer* buffer = new SMeshBuffer();
		buffer->Material = distinctMaterial(i);
		mesh.addMeshBuffer(buffer);
		buffer->drop();
	}
}

struct FlagCase
{
	const char* name;
	int flag;
	bool value;
	void (*apply)(video::SMaterial&);
};

void forEachLayer(video::SMaterial& m, void (*f)(video::SMaterialLayer&))
{
	for (u32 l = 0; l < video::MATERIAL_MAX_TEXTURES; ++l)
		f(m.TextureLayer[l]);
}

const FlagCase kFlagCases[] = {
	{ "Wireframe", 0, true, [](video::SMaterial& m) { m.Wireframe = true; } },
	{ "PointCloud", 1, true, [](video::SMaterial& m) { m.PointCloud = true; } },
	{ "GouraudShading", 2, false, [](video::SMaterial& m) { m.GouraudShading = false; } },
	{ "Lighting", 3, false, [](video::SMaterial& m) { m.Lighting = false; } },
	{ "ZBuffer", 4, false, [](video::SMaterial& m) { m.ZBuffer = video::ECFN_NEVER; } },
	{ "ZWrite", 5, false, [](video::SMaterial& m) { m.ZWriteEnable = false; } },
	{ "BackFaceCulling", 6, false, [](video::SMaterial& m) { m.BackfaceCulling = false; } },
	{ "FrontFaceCulling", 7, true, [](video::SMaterial& m) { m.FrontfaceCulling = true; } },
	{ "Bilinear", 8, false, [](video::SMaterial& m) {
		forEachLayer(m, [](video::SMaterialLayer& l) { l.BilinearFilter = false; }); } },
	{ "Trilinear", 9, true, [](video::SMaterial& m) {
		forEachLayer(m, [](video::SMaterialLayer& l) { l.TrilinearFilter = true; }); } },
	{ "Anisotropic", 10, false, [](video::SMaterial& m) {
		forEachLayer(m, [](video::SMaterialLayer& l) { l.AnisotropicFilter = 0; }); } },
	{ "Fog", 11, true, [](video::SMaterial& m) { m.FogEnable = true; } },
	{ "NormalizeNormals", 12, true, [](video::SMaterial& m) { m.NormalizeNormals = true; } },
	{ "WrapOn", 13, true, [](video::SMaterial& m) {
		forEachLayer(m, [](video::SMaterialLayer& l) { l.TextureWrapU = 1; l.TextureWrapV = 1; }); } },
	{ "WrapOff", 13, false, [](video::SMaterial& m) {
		forEachLayer(m, [](video::SMaterialLayer& l) { l.TextureWrapU = 0; l.TextureWrapV = 0; }); } },
	{ "Flag14On", 14, true, [](video::SMaterial&) {} },
	{ "Flag14Off", 14, false, [](video::SMaterial&) {} },
	{ "Flag20On", 20, true, [](video::SMaterial&) {} },
};

class MeshMaterialFlag : public testing::TestWithParam<FlagCase>
{
};

TEST_P(MeshMaterialFlag, ReachesEveryBufferAndOnlyItsField)
{
	const FlagCase& c = GetParam();
	SMesh mesh;
	addBuffers(mesh, 3);

	mesh.setMaterialFlag((video::E_MATERIAL_FLAG)c.flag, c.value);

	ASSERT_EQ(3u, mesh.getMeshBufferCount());
	for (u32 i = 0; i < 3; ++i)
	{
		video::SMaterial expected = distinctMaterial(i);
		c.apply(expected);
		EXPECT_TRUE(expected == mesh.getMeshBuffer(i)->getMaterial()) << "buffer " << i;
	}
}

INSTANTIATE_TEST_SUITE_P(Flags, MeshMaterialFlag, testing::ValuesIn(kFlagCases),
		[](const testing::TestParamInfo<FlagCase>& info) { return std::string(info.param.name); });

TEST(AnimatedMesh, MaterialFlagReachesEveryFrame)
{
	SAnimatedMesh animated;
	for (u32 i = 0; i < 10; ++i)
	{
		SMesh* frame = new SMesh();
		addBuffers(*frame, 1);
		animated.addMesh(frame);
		frame->drop();
	}

	animated.setMaterialFlag(video::EMF_LIGHTING, false);

	ASSERT_EQ(10u, animated.Meshes.size());
	for (u32 i = 0; i < 10; ++i)
		EXPECT_FALSE(animated.Meshes[i]->getMeshBuffer(0)->getMaterial().Lighting) << "frame " << i;
}

// A mesh that keeps the interface's own user property.
class BareMesh : public IMesh
{
public:
	u32 getMeshBufferCount() const override { return 0; }
	IMeshBuffer* getMeshBuffer(u32) const override { return 0; }
	IMeshBuffer* getMeshBuffer(const video::SMaterial&) const override { return 0; }
	const core::aabbox3d<f32>& getBoundingBox() const override { return Box; }
	void setBoundingBox(const core::aabbox3df& box) override { Box = box; }
	void setMaterialFlag(video::E_MATERIAL_FLAG, bool) override {}
	void setHardwareMappingHint(E_HARDWARE_MAPPING, E_BUFFER_TYPE) override {}
	void setDirty(E_BUFFER_TYPE) override {}

	core::aabbox3d<f32> Box;
};

TEST(MeshUserProperty, IsEmptyOnFreshMeshes)
{
	SMesh mesh;
	SAnimatedMesh animated;
	BareMesh bare;
	const IMesh* meshes[] = { &mesh, &animated, &bare };
	for (const IMesh* m : meshes)
		EXPECT_STREQ("", m->getUserProperty().c_str());
	const IAnimatedMesh& asAnimated = animated;
	EXPECT_STREQ("", asAnimated.getUserProperty().c_str());
}

TEST(MeshUserProperty, ComesBackAsAnIndependentCopy)
{
	SMesh mesh;
	SAnimatedMesh animated;
	mesh.UserProperty = "glow";
	animated.UserProperty = "glow";
	IMesh* meshes[] = { &mesh, &animated };
	for (IMesh* m : meshes)
	{
		core::stringc copy = m->getUserProperty();
		EXPECT_STREQ("glow", copy.c_str());
		copy[0] = 'b';
		copy.append("ing");
		EXPECT_STREQ("glow", m->getUserProperty().c_str());
	}
	EXPECT_STREQ("glow", mesh.UserProperty.c_str());
	EXPECT_STREQ("glow", animated.UserProperty.c_str());
}

TEST(MeshBuffer, EveryKindHoldsTrianglesAndStartsWithoutCompanion)
{
	IMeshBuffer* buffers[] = {
		new SMeshBuffer(),
		new SMeshBufferLightMap(),
		new SMeshBufferTangents(),
		new CDynamicMeshBuffer(video::EVT_STANDARD, video::EIT_16BIT),
	};
	for (IMeshBuffer* b : buffers)
	{
		EXPECT_EQ(EPT_TRIANGLES, b->getPrimitiveType());
		EXPECT_EQ(6, (int)b->getPrimitiveType());
		EXPECT_EQ(nullptr, b->Companion);
		b->drop();
	}
}

std::vector<std::string>* g_order = 0;

class RecordingCompanion : public IReferenceCounted
{
public:
	~RecordingCompanion() override { g_order->push_back("companion deleted"); }
	void onDelete() override { g_order->push_back("companion onDelete"); }
};

class RecordingBuffer : public SMeshBuffer
{
public:
	~RecordingBuffer() override { g_order->push_back("buffer destroyed"); }
};

TEST(MeshBuffer, LastDropRunsCompanionOnDeleteThenDeletesIt)
{
	std::vector<std::string> order;
	g_order = &order;

	RecordingBuffer* buffer = new RecordingBuffer();
	RecordingCompanion* companion = new RecordingCompanion();
	// an extra reference the buffer must not wait for: it owns the companion outright
	companion->grab();
	buffer->Companion = companion;

	buffer->grab();
	buffer->drop();
	EXPECT_TRUE(order.empty());

	buffer->drop();
	EXPECT_EQ((std::vector<std::string>{ "companion onDelete", "buffer destroyed", "companion deleted" }), order);
	g_order = 0;
}

TEST(Material, CarriesAlphaFactorAndAddLevel)
{
	const video::SMaterial fresh;
	EXPECT_FLOAT_EQ(1.0f, fresh.AlphaFactor);
	EXPECT_FLOAT_EQ(0.0f, fresh.AddLevel);

	video::SMaterial faded;
	faded.AlphaFactor = 0.25f;
	faded.AddLevel = 0.5f;

	video::SMaterial assigned;
	assigned = faded;
	const video::SMaterial constructed(faded);
	const video::SMaterial* copies[] = { &assigned, &constructed };
	for (const video::SMaterial* m : copies)
	{
		EXPECT_FLOAT_EQ(0.25f, m->AlphaFactor);
		EXPECT_FLOAT_EQ(0.5f, m->AddLevel);
	}

	// both take part in comparison, so buffers are not matched across a fade or highlight
	video::SMaterial onlyAlpha;
	onlyAlpha.AlphaFactor = 0.25f;
	video::SMaterial onlyAdd;
	onlyAdd.AddLevel = 0.5f;
	EXPECT_FALSE(fresh == onlyAlpha);
	EXPECT_FALSE(fresh == onlyAdd);
	EXPECT_TRUE(faded == assigned);
}

} // namespace
