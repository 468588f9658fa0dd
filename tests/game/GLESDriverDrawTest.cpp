// Vertex drawing and hardware buffers of the OpenGL ES driver on Mesa: quantised
// component arrays, sphere-map coordinates made on the CPU, wireframes, GL buffer
// objects behind mesh buffers and their lifetime, 3-D lines and the frame counters.
#include "GLESFixture.h"

#include "CProcessBufferHeap.h"
#include "S3DVertexComponentArrays.h"
#include "SMeshBuffer.h"

#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace irr;

namespace
{

// Level handed to log.Count when a test looks for an error message; it has to match the level
// under which the fixture's log stores errors.
const int kError = 2;
// The colour beginScene clears to. Tests compare against its parts 40, 80, 160 to tell untouched
// pixels from drawn ones, so those literals must change along with it.
const video::SColor kBackground(255, 40, 80, 160);

// Recording wrappers swapped into the dispatch table -----------------------------------

struct DrawCall
{
	GLenum mode;
	GLsizei count;
	bool operator==(const DrawCall& o) const { return mode == o.mode && count == o.count; }
};

// Lets a failed comparison of draw lists print readable entries. The mode is in hex because GL
// headers write their enums that way; the stream goes back to decimal for the count.
std::ostream& operator<<(std::ostream& out, const DrawCall& c)
{
	return out << "{0x" << std::hex << c.mode << std::dec << ", " << c.count << "}";
}

// Both draw entry points append to this one list, so the order is kept when a primitive is split
// over several calls, whichever function the driver picks. The state is global because the
// dispatch table holds plain function pointers, which cannot carry an object.
std::vector<DrawCall> gDraws;
decltype(video::GL.glDrawElements) gRealDrawElements = nullptr;
decltype(video::GL.glDrawArrays) gRealDrawArrays = nullptr;
void GL_APIENTRY RecordDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices)
{
	gDraws.push_back({ mode, count });
	gRealDrawElements(mode, count, type, indices);
}
void GL_APIENTRY RecordDrawArrays(GLenum mode, GLint first, GLsizei count)
{
	gDraws.push_back({ mode, count });
	gRealDrawArrays(mode, first, count);
}

int gEnableClientState = 0;
decltype(video::GL.glEnableClientState) gRealEnableClientState = nullptr;
void GL_APIENTRY CountEnableClientState(GLenum array)
{
	++gEnableClientState;
	gRealEnableClientState(array);
}

// Names in the order GL handed them out and the order they were given back; tests compare the two
// to see which buffers are still alive.
std::vector<GLuint> gGenerated, gDeleted;
// Target and name of each bind. Name 0 is recorded too, although it means unbinding, so readers
// have to filter it out.
std::vector<std::pair<GLenum, GLuint> > gBinds;
decltype(video::GL.glGenBuffers) gRealGenBuffers = nullptr;
decltype(video::GL.glDeleteBuffers) gRealDeleteBuffers = nullptr;
decltype(video::GL.glBindBuffer) gRealBindBuffer = nullptr;
// The real call comes first: the names array is only filled once GL has returned.
void GL_APIENTRY RecordGenBuffers(GLsizei n, GLuint* names)
{
	gRealGenBuffers(n, names);
	gGenerated.insert(gGenerated.end(), names, names + n);
}
void GL_APIENTRY RecordDeleteBuffers(GLsizei n, const GLuint* names)
{
	gDeleted.insert(gDeleted.end(), names, names + n);
	gRealDeleteBuffers(n, names);
}
void GL_APIENTRY RecordBindBuffer(GLenum target, GLuint name)
{
	gBinds.push_back({ target, name });
	gRealBindBuffer(target, name);
}

//! Swaps the recorders in for its lifetime.
struct Recorders
{
	Recorders()
	{
		gDraws.clear();
		gGenerated.clear();
		gDeleted.clear();
		gBinds.clear();
		gEnableClientState = 0;
		gRealEnableClientState = video::GL.glEnableClientState;
		video::GL.glEnableClientState = CountEnableClientState;
		gRealDrawElements = video::GL.glDrawElements;
		gRealDrawArrays = video::GL.glDrawArrays;
		gRealGenBuffers = video::GL.glGenBuffers;
		gRealDeleteBuffers = video::GL.glDeleteBuffers;
		gRealBindBuffer = video::GL.glBindBuffer;
		video::GL.glDrawElements = RecordDrawElements;
		video::GL.glDrawArrays = RecordDrawArrays;
		video::GL.glGenBuffers = RecordGenBuffers;
		video::GL.glDeleteBuffers = RecordDeleteBuffers;
		video::GL.glBindBuffer = RecordBindBuffer;
	}
	~Recorders()
	{
		video::GL.glEnableClientState = gRealEnableClientState;
		video::GL.glDrawElements = gRealDrawElements;
		video::GL.glDrawArrays = gRealDrawArrays;
		video::GL.glGenBuffers = gRealGenBuffers;
		video::GL.glDeleteBuffers = gRealDeleteBuffers;
		video::GL.glBindBuffer = gRealBindBuffer;
	}
};

class GLESDriverDraw : public GLESFixture
{
protected:
	void SetUp() override
	{
		// A fatal failure in the base SetUp only returns from that function, so it must be asked
		// for here before the driver is used.
		GLESFixture::SetUp();
		if (HasFatalFailure())
			return;
		Ortho(320.0f, 480.0f);
	}

	//! An orthographic view of w by h world units over the 320x480 surface, centred.
	void Ortho(f32 w, f32 h)
	{
		// The view runs from depth 0 to 10, and the tests place their geometry at z = 1, inside
		// it. With view and world at identity, a world point maps straight to a pixel: for 320 by
		// 480 units, window x = 160 + x and window y = 240 + y, counted from the bottom.
		core::matrix4 projection;
		projection.buildProjectionMatrixOrthoLH(w, h, 0.0f, 10.0f);
		driver->setTransform(video::ETS_PROJECTION, projection);
		driver->setTransform(video::ETS_VIEW, core::matrix4());
		driver->setTransform(video::ETS_WORLD, core::matrix4());
	}

	//! A texture from texels given row by row (top row first), ARGB.
	video::ITexture* Texture(const char* name, u32 w, u32 h, const std::vector<u32>& texels)
	{
		video::IImage* image = driver->createImage(video::ECF_A8R8G8B8, core::dimension2d<u32>(w, h));
		for (u32 y = 0; y < h; ++y)
			for (u32 x = 0; x < w; ++x)
				image->setPixel(x, y, video::SColor(texels[y * w + x]));
		video::ITexture* t = driver->addTexture(name, image);
		// createImage gave this function a reference of its own, released once the texture has
		// been made. The returned texture is not the caller's to drop.
		image->drop();
		return t;
	}

	//! Unlit, no depth test, no culling, nearest texels clamped to the edge.
	static video::SMaterial Material(video::E_MATERIAL_TYPE type = video::EMT_SOLID, video::ITexture* t0 = nullptr,
			video::ITexture* t1 = nullptr)
	{
		video::SMaterial m;
		m.MaterialType = type;
		m.Lighting = false;
		// Here this value switches the depth test off rather than rejecting each fragment: the
		// probes expect drawn pixels under it.
		m.ZBuffer = video::ECFN_NEVER;
		m.BackfaceCulling = false;
		// Nearest sampling and clamping keep a probe on exactly one texel's colour, with no blend
		// across a texel border or wrap at the edge.
		for (u32 i = 0; i < 2; ++i)
		{
			m.TextureLayer[i].BilinearFilter = false;
			m.TextureLayer[i].TextureWrapU = video::ETC_CLAMP_TO_EDGE;
			m.TextureLayer[i].TextureWrapV = video::ETC_CLAMP_TO_EDGE;
		}
		m.setTexture(0, t0);
		m.setTexture(1, t1);
		return m;
	}

	//! The whole surface, RGBA.
	static std::vector<unsigned char> ReadAll()
	{
		// Four bytes a pixel, bottom row first as GL reads it, so pixel (x, y) starts at (y *
		// width + x) * 4. Tests call this before endScene, while the frame is still open.
		std::vector<unsigned char> pixels(GLView::kSurfaceWidth * GLView::kSurfaceHeight * 4);
		video::GL.glReadPixels(0, 0, GLView::kSurfaceWidth, GLView::kSurfaceHeight, GL_RGBA, GL_UNSIGNED_BYTE,
				pixels.data());
		return pixels;
	}

	// Sets alpha to 0 so that a comparison ignores what the surface holds there; expected values
	// are written with alpha 0 to match.
	static Rgba Rgb(Rgba c) { return Rgba(c.r, c.g, c.b, 0); }
};

// A mesh buffer whose first four vertices make a quad over window pixels (100, 200) to
// (220, 320) in vertex colour `color`; the rest are one point, indexed by degenerate
// triangles after the quad's two.
scene::SMeshBuffer* QuadMeshBuffer(u32 vertexCount, video::SColor color, scene::E_HARDWARE_MAPPING hint)
{
	// The caller gets the only reference and must drop it.
	scene::SMeshBuffer* mb = new scene::SMeshBuffer();
	// Over the default 320 by 480 view, x from -60 to 60 becomes window x 100 to 220, and y from
	// -40 to 80 becomes 200 to 320. The common probe (160, 260) is world (0, 20), well inside.
	const f32 x1 = -60, x2 = 60, y1 = -40, y2 = 80;
	mb->Vertices.push_back(video::S3DVertex(x1, y1, 1, 0, 0, -1, color, 0, 1));
	mb->Vertices.push_back(video::S3DVertex(x2, y1, 1, 0, 0, -1, color, 1, 1));
	mb->Vertices.push_back(video::S3DVertex(x2, y2, 1, 0, 0, -1, color, 1, 0));
	mb->Vertices.push_back(video::S3DVertex(x1, y2, 1, 0, 0, -1, color, 0, 0));
	// Padding brings the vertex count to the size under test without changing the picture, since
	// triangles whose corners coincide cover no pixel.
	while (mb->Vertices.size() < vertexCount)
		mb->Vertices.push_back(video::S3DVertex(0, 0, 1, 0, 0, -1, color, 0, 0));
	const u16 quad[6] = { 0, 1, 2, 0, 2, 3 };
	for (u16 i : quad)
		mb->Indices.push_back(i);
	// Only whole triples are indexed. With 499 vertices the last triple is 496 to 498; with 500 it
	// is the same one and vertex 499 stays unreferenced; with 4 the loop does not run. Indices are
	// 16 bits wide, so vertexCount must stay within 65536.
	for (u32 v = 4; v + 2 < vertexCount; v += 3)
		for (u32 k = 0; k < 3; ++k)
			mb->Indices.push_back((u16)(v + k));
	mb->setHardwareMappingHint(hint);
	return mb;
}

} // namespace

// Vertex type 3 -------------------------------------------------------------------------

namespace
{

// How one component is stored: its type, and for positions and first texture
// coordinates the scale and offset that give the real value.
struct Encoding
{
	s32 type; // -1: absent
	// A reader gets the real value as stored * scale + offset. Normals and colours leave both
	// arrays at zero, since encode stores those components unscaled.
	f32 scale[3];
	f32 offset[3];
	s32 stride; // 0: tightly packed
};

// The type indexes a table, so the -1 of an absent component must not get here; callers check for
// it first or use components that are present in each case.
size_t componentSize(s32 type)
{
	return video::VertexComponentTypeSize[type];
}

// Appends a stored value; integer types must hold it exactly.
void put(std::vector<unsigned char>& out, s32 type, double value)
{
	// Four bytes hold the widest type written here. Each branch casts, copies the bytes and
	// compares the result with the input, so a fraction or a value lost in the cast fails the test
	// instead of quietly shifting the geometry. The default branch writes plain and scaled floats
	// alike as f32.
	unsigned char bytes[4];
	switch (type)
	{
	case video::EVCT_BYTE: { const s8 v = (s8)value; memcpy(bytes, &v, 1); EXPECT_EQ(value, v); break; }
	case video::EVCT_UNSIGNED_BYTE: { const u8 v = (u8)value; memcpy(bytes, &v, 1); EXPECT_EQ(value, v); break; }
	case video::EVCT_SHORT: { const s16 v = (s16)value; memcpy(bytes, &v, 2); EXPECT_EQ(value, v); break; }
	case video::EVCT_UNSIGNED_SHORT: { const u16 v = (u16)value; memcpy(bytes, &v, 2); EXPECT_EQ(value, v); break; }
	default: { const f32 v = (f32)value; memcpy(bytes, &v, 4); EXPECT_EQ(value, (double)v); break; }
	}
	out.insert(out.end(), bytes, bytes + componentSize(type));
}

// Stores n values per vertex; scaled components store (real - offset) / scale.
std::vector<unsigned char> encode(const std::vector<std::vector<double> >& real, const Encoding& e, bool scaled)
{
	std::vector<unsigned char> out;
	for (const std::vector<double>& v : real)
	{
		const size_t start = out.size();
		// Plain floats keep the real value, while the scaled float types go through the division
		// like the integers. Example: x = -96 as a short with scale 0.5 and offset -20 is stored
		// as (-96 + 20) / 0.5 = -152, which reads back as -152 * 0.5 - 20 = -96.
		for (size_t k = 0; k < v.size(); ++k)
			put(out, e.type, scaled && e.type != video::EVCT_FLOAT ? (v[k] - e.offset[k]) / e.scale[k] : v[k]);
		// Fills each vertex up to the stride with a byte pattern that is not zero. Three shorts
		// take 6 bytes, so a stride of 8 adds 2; a reader that ignored the stride would take them
		// for coordinates. The stride must not be smaller than the components, or resize would cut
		// them off.
		if (e.stride)
			out.resize(start + e.stride, 0xCD);
	}
	return out;
}

// Fills one component descriptor. It stores only a pointer, so the data vector must outlive the
// draw and must not be resized meanwhile. An absent component keeps its default-constructed state,
// which is how the driver is told there is none.
void describe(video::SVertexComponentArray& a, const Encoding& e, const std::vector<unsigned char>& data)
{
	if (e.type < 0)
		return;
	a.Type = e.type;
	a.Data = data.data();
	a.Stride = e.stride;
}

// One row of the table: how each of the four components is stored. Position and texture coordinate
// are present in each row; normal and colour may be absent.
struct ComponentCase
{
	const char* what;
	Encoding position, texCoord, normal, color;
};

} // namespace

// Each case is rendered twice with the same material and indices, first from ordinary float
// vertices as the reference, then from the encoded arrays, and the two frames are compared pixel
// by pixel.
TEST_F(GLESDriverDraw, ComponentArraysLandOnTheSamePixelsAsTheSameGeometryInFloats)
{
	// Dyadic coordinates and an orthographic view of 256 by 512 units keep every product
	// exact, so the quantised path and the float path must agree to the pixel.
	Ortho(256.0f, 512.0f);
	// Four corners and one inner point. The inner point lies off centre, at (16, 32), so a flipped
	// or shifted result cannot look the same by symmetry.
	const std::vector<std::vector<double> > positions = {
		{ -96, -160, 1 }, { 96, -160, 1 }, { 96, 160, 1 }, { -96, 160, 1 }, { 16, 32, 1 } };
	const std::vector<std::vector<double> > texCoords = {
		{ 0, 1 }, { 1, 1 }, { 1, 0 }, { 0, 0 }, { 0.5, 0.375 } };
	const std::vector<video::SColor> colors = {
		video::SColor(255, 255, 40, 0), video::SColor(200, 0, 255, 90), video::SColor(255, 30, 0, 255),
		video::SColor(255, 255, 255, 0), video::SColor(255, 255, 255, 255) };
	// Four triangles fan out around vertex 4 and together cover the rectangle.
	const u16 indices[12] = { 0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0, 4 };
	const video::SColor diffuse(255, 255, 200, 100);

	const s32 B = video::EVCT_BYTE, UB = video::EVCT_UNSIGNED_BYTE, S = video::EVCT_SHORT,
		US = video::EVCT_UNSIGNED_SHORT, SF = video::EVCT_SCALED_FLOAT, SF2 = video::EVCT_SCALED_FLOAT_2,
		F = video::EVCT_FLOAT, NONE = -1;
	// Scales and offsets are picked so that each stored integer is whole and in range. The
	// unsigned row, for example, stores x = -96 as -96 + 100 = 4 and y = -160 as (-160 + 200) / 2
	// = 20. New rows must keep to this, or the exactness check in put fails.
	const ComponentCase cases[] = {
		{ "shorts with padding, byte normals, byte colours",
			{ S, { 0.5f, 0.5f, 1 }, { -20, 10, 1 }, 8 }, { S, { 1 / 64.f, 1 / 64.f }, { 0, 0 }, 0 },
			{ B, {}, {}, 0 }, { UB, {}, {}, 0 } },
		{ "bytes, float colours",
			{ B, { 2, 4, 1 }, { 4, -8, 0 }, 0 }, { B, { 1 / 32.f, 1 / 32.f }, { 0.25f, 0 }, 0 },
			{ NONE, {}, {}, 0 }, { F, {}, {}, 0 } },
		{ "unsigned types GL refuses: converted",
			{ UB, { 1, 2, 1 }, { -100, -200, 0 }, 0 }, { US, { 1 / 256.f, 1 / 256.f }, { 0, 0 }, 0 },
			{ UB, {}, {}, 0 }, { US, {}, {}, 0 } },
		{ "plain floats, no colours: the material's diffuse colour",
			{ F, { 1, 1, 1 }, { 0, 0, 0 }, 0 }, { F, { 1, 1 }, { 0, 0 }, 0 },
			{ NONE, {}, {}, 0 }, { NONE, {}, {}, 0 } },
		{ "scaled floats",
			{ SF, { 0.5f, 0.25f, 1 }, { 0, 0, 0 }, 0 }, { SF2, { 0.5f, 0.5f }, { 0.25f, 0.25f }, 0 },
			{ F, {}, {}, 0 }, { UB, {}, {}, 0 } },
	};

	// 4 by 4 distinct texels, sampled nearest
	std::vector<u32> texels;
	// Red rises by 15 a texel, from 0 to 225, so red alone already tells the 16 texels apart and a
	// wrong texture coordinate shows up as a wrong colour.
	for (u32 i = 0; i < 16; ++i)
		texels.push_back(0xFF000000u | ((i * 15) << 16) | ((255 - i * 13) << 8) | ((i * 37) & 0xFF));
	video::ITexture* texture = Texture("checker", 4, 4, texels);
	video::SMaterial material = Material(video::EMT_SOLID, texture);
	// Matters for the row without colours: the arrays then rely on the material, while the float
	// reference carries the same colour in its vertices.
	material.DiffuseColor = diffuse;

	// Kept to show after each case that the position scale and offset have not stayed behind in
	// GL's matrix.
	GLfloat modelViewBefore[16];
	video::GL.glGetFloatv(GL_MODELVIEW_MATRIX, modelViewBefore);

	for (const ComponentCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		// the same geometry in floats
		const bool hasColors = c.color.type >= 0;
		video::S3DVertex floats[5];
		for (u32 i = 0; i < 5; ++i)
			floats[i] = video::S3DVertex((f32)positions[i][0], (f32)positions[i][1], (f32)positions[i][2], 0, 0, -1,
					hasColors ? colors[i] : diffuse, (f32)texCoords[i][0], (f32)texCoords[i][1]);
		driver->beginScene(true, true, kBackground);
		driver->setMaterial(material);
		driver->drawVertexPrimitiveList(floats, 5, indices, 4, video::EVT_STANDARD, scene::EPT_TRIANGLES);
		const std::vector<unsigned char> expected = ReadAll();
		driver->endScene();

		std::vector<std::vector<double> > normals(5, std::vector<double>{ 0, 0, 0 });
		std::vector<std::vector<double> > colorValues;
		for (const video::SColor& col : colors)
		{
			std::vector<double> v = { (double)col.getRed(), (double)col.getGreen(), (double)col.getBlue(),
				(double)col.getAlpha() };
			// Brings 0 to 255 into the range of the stored type. For 16 bits, times 257 maps 255
			// to 65535 and 40 to 10280, the same fraction of full scale. Floats are rounded to f32
			// here already, because x / 255 is seldom exact and put would otherwise report a
			// difference.
			for (double& x : v)
				x = c.color.type == US ? x * 257 : c.color.type == F ? (double)(f32)(x / 255.0) : x;
			colorValues.push_back(v);
		}
		// A signed byte stores -1 as -127. An unsigned byte cannot be negative, so that row points
		// the other way; the material is unlit, so the pixels do not depend on it. For an absent
		// normal the values are not used.
		for (std::vector<double>& n : normals)
			n = c.normal.type == F ? std::vector<double>{ 0, 0, -1 } : c.normal.type == B ?
				std::vector<double>{ 0, 0, -127 } : std::vector<double>{ 0, 0, 255 };
		// These four vectors own the bytes that the descriptors below point to, so they have to
		// stay in scope until the draw is done.
		const std::vector<unsigned char> pos = encode(positions, c.position, true);
		const std::vector<unsigned char> tc = encode(texCoords, c.texCoord, true);
		const std::vector<unsigned char> nrm = c.normal.type >= 0 ? encode(normals, c.normal, false)
			: std::vector<unsigned char>();
		const std::vector<unsigned char> col = hasColors ? encode(colorValues, c.color, false)
			: std::vector<unsigned char>();

		video::S3DVertexComponentArrays arrays;
		describe(arrays.Position, c.position, pos);
		describe(arrays.TexCoord0, c.texCoord, tc);
		describe(arrays.Normal, c.normal, nrm);
		describe(arrays.Color, c.color, col);
		arrays.PositionScale = core::vector3df(c.position.scale[0], c.position.scale[1], c.position.scale[2]);
		arrays.PositionOffset = core::vector3df(c.position.offset[0], c.position.offset[1], c.position.offset[2]);
		arrays.TexCoord0Scale = core::vector2df(c.texCoord.scale[0], c.texCoord.scale[1]);
		arrays.TexCoord0Offset = core::vector2df(c.texCoord.offset[0], c.texCoord.offset[1]);

		driver->beginScene(true, true, kBackground);
		driver->setMaterial(material);
		// For this vertex type the vertex pointer is the address of the descriptor, not of
		// vertices; the type argument is what tells the driver how to read it.
		driver->drawVertexPrimitiveList(&arrays, 5, indices, 4, video::EVT_COMPONENT_ARRAYS, scene::EPT_TRIANGLES);
		const std::vector<unsigned char> actual = ReadAll();
		EXPECT_EQ((GLenum)GL_NO_ERROR, video::GL.glGetError());
		driver->endScene();

		// One step is one RGBA pixel. Only the three colour bytes are compared. The second counter
		// looks at the reference frame and makes sure that two blank frames cannot pass as equal.
		size_t differing = 0, drawn = 0;
		for (size_t i = 0; i < actual.size(); i += 4)
		{
			if (memcmp(&actual[i], &expected[i], 3) != 0)
				++differing;
			if (expected[i] != 40 || expected[i + 1] != 80 || expected[i + 2] != 160)
				++drawn;
		}
		EXPECT_EQ(0u, differing);
		EXPECT_GT(drawn, 50000u); // the figure covers about 240 by 300 pixels

		// the correcting matrices are gone again, the scratch heap is empty
		GLfloat modelView[16], textureMatrix[16];
		video::GL.glGetFloatv(GL_MODELVIEW_MATRIX, modelView);
		// Each texture unit has its own texture matrix, so unit 0 must be current for the query.
		// The matrix mode goes back to modelview for the draws of the next case.
		gles->selectTextureUnit(0);
		video::GL.glMatrixMode(GL_TEXTURE);
		video::GL.glGetFloatv(GL_TEXTURE_MATRIX, textureMatrix);
		video::GL.glMatrixMode(GL_MODELVIEW);
		// Index i is on the diagonal of a 4 by 4 matrix when i % 5 is 0 (0, 5, 10, 15), so the
		// texture matrix is compared with identity.
		for (int i = 0; i < 16; ++i)
		{
			EXPECT_EQ(modelViewBefore[i], modelView[i]) << i;
			EXPECT_EQ(i % 5 == 0 ? 1.0f : 0.0f, textureMatrix[i]) << i;
		}
		EXPECT_EQ(0, ProcessBufferHeap.getUsedBytes());
	}
}

TEST_F(GLESDriverDraw, ComponentArraysWithoutPositionsDrawNothing)
{
	// Left as constructed, with no position data set. The second draw goes further and passes no
	// descriptor at all.
	video::S3DVertexComponentArrays arrays;
	const u16 indices[3] = { 0, 1, 2 };
	Recorders recorders;
	driver->beginScene(true, true, kBackground);
	driver->setMaterial(Material());
	driver->drawVertexPrimitiveList(&arrays, 3, indices, 1, video::EVT_COMPONENT_ARRAYS, scene::EPT_TRIANGLES);
	driver->drawVertexPrimitiveList(nullptr, 3, indices, 1, video::EVT_COMPONENT_ARRAYS, scene::EPT_TRIANGLES);
	driver->endScene();
	EXPECT_TRUE(gDraws.empty());
	// Asked after endScene, because the counters describe the last finished frame.
	EXPECT_EQ(0u, driver->getDrawCallCount());
}

// Sphere maps ---------------------------------------------------------------------------

TEST_F(GLESDriverDraw, SphereMapCoordinatesFollowTheNormalsUntilTheMaterialLeaves)
{
	// left texel red, right texel green; the given coordinates all point at red
	video::ITexture* texture = Texture("lr", 2, 1, { 0xFFFF0000u, 0xFF00FF00u });
	// Alpha is 0 because Rgb clears it in the pixels read back.
	const Rgba red(255, 0, 0, 0), green(0, 255, 0, 0);
	// The four corners share one normal, so a generated coordinate is constant over the quad and
	// the probe sees a single texel.
	auto quad = [&](f32 nx, video::E_MATERIAL_TYPE type, scene::E_PRIMITIVE_TYPE primitive)
	{
		// Completes a normal of unit length: 0.9 squared is 0.81, and 0.43589 squared is about
		// 0.19.
		const f32 nz = -0.43589f;
		video::S3DVertex v[4] = {
			video::S3DVertex(-60, -40, 1, nx, 0, nz, video::SColor(0xFFFFFFFF), 0, 0),
			video::S3DVertex(60, -40, 1, nx, 0, nz, video::SColor(0xFFFFFFFF), 0, 0),
			video::S3DVertex(60, 80, 1, nx, 0, nz, video::SColor(0xFFFFFFFF), 0, 0),
			video::S3DVertex(-60, 80, 1, nx, 0, nz, video::SColor(0xFFFFFFFF), 0, 0),
		};
		const u16 indices[6] = { 0, 1, 2, 0, 2, 3 };
		driver->setMaterial(Material(type, texture));
		driver->drawVertexPrimitiveList(v, 4, indices, 2, video::EVT_STANDARD, primitive);
	};

	driver->beginScene(true, true, kBackground);
	quad(0.9f, video::EMT_SPHERE_MAP, scene::EPT_TRIANGLES);
	EXPECT_EQ(green, Rgb(ReadPixel(160, 260))); // s = 0.5 + 0.45
	// s = 0.5 - 0.45 = 0.05, in the left texel. The given coordinates are red as well, so it is
	// the green result above that proves generation took place.
	quad(-0.9f, video::EMT_SPHERE_MAP, scene::EPT_TRIANGLES);
	EXPECT_EQ(red, Rgb(ReadPixel(160, 260)));

	// quantised normals reach the generator as GL sees them
	const s16 positions[12] = { -60, -40, 1, 60, -40, 1, 60, 80, 1, -60, 80, 1 };
	// 115 of 127 is about 0.91, which gives s near 0.95 and the right texel, as with the float
	// normal. No texture coordinates are set on these arrays, so green can only come from
	// generated ones.
	const s8 normals[12] = { 115, 0, -55, 115, 0, -55, 115, 0, -55, 115, 0, -55 };
	video::S3DVertexComponentArrays arrays;
	arrays.Position = { video::EVCT_SHORT, positions, 0 };
	arrays.Normal = { video::EVCT_BYTE, normals, 0 };
	const u16 indices[6] = { 0, 1, 2, 0, 2, 3 };
	video::GL.glClear(GL_COLOR_BUFFER_BIT);
	driver->drawVertexPrimitiveList(&arrays, 4, indices, 2, video::EVT_COMPONENT_ARRAYS, scene::EPT_TRIANGLES);
	EXPECT_EQ(green, Rgb(ReadPixel(160, 260)));

	// points enable no normal array: no coordinates, one message
	quad(0.9f, video::EMT_SPHERE_MAP, scene::EPT_POINTS);
	// Exactly one message also says that the triangle draws above, which had normals, did not
	// raise it.
	EXPECT_EQ(1, log.Count(kError,
			"COpenGLESDriver::drawVertexPrimitiveList requesting simple sphere map tex gen with no normals"));
	EXPECT_EQ(0, ProcessBufferHeap.getUsedBytes());

	// another material: the given coordinates count again
	video::GL.glClear(GL_COLOR_BUFFER_BIT);
	quad(0.9f, video::EMT_SOLID, scene::EPT_TRIANGLES);
	// Checked after a draw under the solid material: generation has to be switched off by then, or
	// the red texel below would not be hit.
	EXPECT_EQ(0u, gles->getSphereMapMask());
	EXPECT_EQ(red, Rgb(ReadPixel(160, 260)));
	driver->endScene();
	EXPECT_EQ((GLenum)GL_NO_ERROR, video::GL.glGetError());
}

// A standard vertex carries one coordinate pair. The second layer's red and green halves can only
// show in the right places if unit 1 is fed with that same pair.
TEST_F(GLESDriverDraw, StandardVerticesGiveStageOneTheCoordinatesOfStageZero)
{
	video::ITexture* base = Texture("blue", 1, 1, { 0xFF0000FFu });
	video::ITexture* layer = Texture("lr", 2, 1, { 0xFFFF0000u, 0xFF00FF00u });
	// vertex alpha 0: layer 1 alone
	const video::SColor c(0, 255, 255, 255);
	video::S3DVertex v[4] = {
		video::S3DVertex(-60, -40, 1, 0, 0, -1, c, 0, 1),
		video::S3DVertex(60, -40, 1, 0, 0, -1, c, 1, 1),
		video::S3DVertex(60, 80, 1, 0, 0, -1, c, 1, 0),
		video::S3DVertex(-60, 80, 1, 0, 0, -1, c, 0, 0),
	};
	const u16 indices[6] = { 0, 1, 2, 0, 2, 3 };
	driver->beginScene(true, true, kBackground);
	driver->setMaterial(Material(video::EMT_SOLID_2_LAYER, base, layer));
	driver->drawVertexPrimitiveList(v, 4, indices, 2, video::EVT_STANDARD, scene::EPT_TRIANGLES);
	// Window x 120 is world -40, so u = 20 / 120, about 0.17, the red half; x 200 gives u = 100 /
	// 120, about 0.83, the green half. Blue would mean that the base layer shows.
	EXPECT_EQ(Rgba(255, 0, 0, 0), Rgb(ReadPixel(120, 260)));
	EXPECT_EQ(Rgba(0, 255, 0, 0), Rgb(ReadPixel(200, 260)));
	driver->endScene();
	EXPECT_EQ((GLenum)GL_NO_ERROR, video::GL.glGetError());
}

// Primitive types -------------------------------------------------------------------------

TEST_F(GLESDriverDraw, WireframeAndPointCloudTurnPrimitivesIntoTheirDrawCalls)
{
	// A grid of 8 by 5 points indexed in order. Forty vertices are enough for the longest list
	// drawn, and they are the cap in the case that asks for 100 points.
	std::vector<video::S3DVertex> v;
	std::vector<u16> indices;
	for (u16 i = 0; i < 40; ++i)
	{
		v.push_back(video::S3DVertex((f32)(i % 8) * 10 - 40, (f32)(i / 8) * 10, 1, 0, 0, -1,
				video::SColor(0xFFFFFFFF), 0, 0));
		indices.push_back(i);
	}
	const DrawCall loop3{ GL_LINE_LOOP, 3 }, loop4{ GL_LINE_LOOP, 4 }, fan4{ GL_TRIANGLE_FAN, 4 },
		pair{ GL_LINES, 2 };
	// Field p is a count of primitives, while the expected calls hold counts of indices: 10
	// triangles are 30, 2 quads of a strip are 2 * 2 + 2 = 6, a line strip of 4 segments is 5. The
	// calls are compared in order, so a change in how a primitive is split has to be reflected
	// here.
	const struct
	{
		const char* what;
		scene::E_PRIMITIVE_TYPE type;
		u32 p;
		bool wireframe, pointCloud;
		std::vector<DrawCall> calls;
	} cases[] = {
		{ "triangles", scene::EPT_TRIANGLES, 10, false, false, { { GL_TRIANGLES, 30 } } },
		{ "triangles, wireframe", scene::EPT_TRIANGLES, 10, true, false, std::vector<DrawCall>(10, loop3) },
		{ "triangles, point cloud", scene::EPT_TRIANGLES, 10, false, true, { { GL_POINTS, 30 } } },
		{ "wireframe wins", scene::EPT_TRIANGLES, 2, true, true, { loop3, loop3 } },
		{ "strip, wireframe", scene::EPT_TRIANGLE_STRIP, 3, true, false, { loop3, loop3, loop3 } },
		{ "fan, wireframe", scene::EPT_TRIANGLE_FAN, 4, true, false, { { GL_LINE_LOOP, 4 }, pair, pair, pair } },
		{ "quads", scene::EPT_QUADS, 2, false, false, { fan4, fan4 } },
		{ "quads, wireframe", scene::EPT_QUADS, 2, true, false, { loop4, loop4 } },
		{ "quad strip", scene::EPT_QUAD_STRIP, 2, false, false, { { GL_TRIANGLE_STRIP, 6 } } },
		{ "quad strip, wireframe", scene::EPT_QUAD_STRIP, 2, true, false, { loop4, loop4 } },
		{ "polygon", scene::EPT_POLYGON, 5, false, false, { { GL_TRIANGLE_FAN, 5 } } },
		{ "line strip", scene::EPT_LINE_STRIP, 4, false, false, { { GL_LINE_STRIP, 5 } } },
		{ "points", scene::EPT_POINTS, 5, true, false, { { GL_POINTS, 5 } } },
		{ "points beyond the vertices", scene::EPT_POINT_SPRITES, 100, false, false, { { GL_POINTS, 40 } } },
	};
	driver->beginScene(true, true, kBackground);
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.what);
		// A fresh material and a fresh recorder for each case: no wireframe flag or recorded call
		// carries over from the row before.
		video::SMaterial m = Material();
		m.Wireframe = c.wireframe;
		m.PointCloud = c.pointCloud;
		driver->setMaterial(m);
		Recorders recorders;
		driver->drawVertexPrimitiveList(v.data(), (u32)v.size(), indices.data(), c.p, video::EVT_STANDARD, c.type);
		EXPECT_EQ(c.calls, gDraws);
	}
	driver->endScene();
	EXPECT_EQ((GLenum)GL_NO_ERROR, video::GL.glGetError());
}

// Hardware buffers ------------------------------------------------------------------------

TEST_F(GLESDriverDraw, MeshBuffersOf500VerticesDrawFromGLBuffersEvenAfterAStaleError)
{
	const video::SColor color(255, 10, 200, 30);
	// 499 and 500 vertices sit on either side of the size at which a mesh buffer gets GL buffers.
	// The third one is large enough, but its hint forbids them.
	scene::SMeshBuffer* small = QuadMeshBuffer(499, color, scene::EHM_STATIC);
	scene::SMeshBuffer* large = QuadMeshBuffer(500, color, scene::EHM_STATIC);
	scene::SMeshBuffer* unmapped = QuadMeshBuffer(500, color, scene::EHM_NEVER);
	// Binds of name 0 do not count: they select client memory, which is what the small and
	// unmapped buffers are expected to draw from.
	auto arrayBufferBound = []()
	{
		for (const auto& b : gBinds)
			if (b.first == GL_ARRAY_BUFFER && b.second)
				return true;
		return false;
	};

	driver->beginScene(true, true, kBackground);
	driver->setMaterial(Material());
	for (scene::SMeshBuffer* mb : { small, unmapped })
	{
		Recorders recorders;
		// Both buffers have the same colour, so without this clear the second probe could pass on
		// pixels left by the first.
		video::GL.glClear(GL_COLOR_BUFFER_BIT);
		driver->drawMeshBuffer(mb);
		EXPECT_TRUE(gGenerated.empty());
		EXPECT_FALSE(arrayBufferBound());
		EXPECT_EQ(Rgba(10, 200, 30, 0), Rgb(ReadPixel(160, 260)));
	}

	// an error someone left behind must not fail the upload
	video::GL.glEnable(0x1234);
	ASSERT_EQ((GLenum)GL_INVALID_ENUM, video::GL.glGetError());
	// Reading the error above also cleared it, so it is raised once more to be pending when the
	// upload starts.
	video::GL.glEnable(0x1234);
	{
		Recorders recorders;
		video::GL.glClear(GL_COLOR_BUFFER_BIT);
		driver->drawMeshBuffer(large);
		// One name for the vertices and one for the indices.
		ASSERT_EQ(2u, gGenerated.size());
		// glIsBuffer is true only once a generated name has been bound, so this shows that the
		// buffers were really set up and not just reserved.
		for (GLuint name : gGenerated)
			EXPECT_TRUE(video::GL.glIsBuffer(name)) << name;
		EXPECT_TRUE(arrayBufferBound());
		EXPECT_TRUE(gDeleted.empty());
		// colours went up in GL's byte order
		EXPECT_EQ(Rgba(10, 200, 30, 0), Rgb(ReadPixel(160, 260)));
		// One reference is the test's, the other belongs to the driver's link to the mesh buffer.
		EXPECT_EQ(2, large->getReferenceCount());

		// a changed buffer is uploaded again into the same GL buffer
		for (u32 i = 0; i < 4; ++i)
			large->Vertices[i].Color = video::SColor(255, 220, 20, 90);
		// The vertices were edited in place, so the mesh buffer has to be marked as changed for
		// the driver to notice. Only the vertex half is marked; the indices stay as they were.
		large->setDirty(scene::EBT_VERTEX);
		// Emptied so that the check after the next draw speaks of that draw alone. No clear is
		// needed here, since the new colour differs from the old one.
		gGenerated.clear();
		driver->drawMeshBuffer(large);
		EXPECT_TRUE(gGenerated.empty());
		EXPECT_EQ(Rgba(220, 20, 90, 0), Rgb(ReadPixel(160, 260)));
	}
	driver->endScene();
	// The invalid enum raised on purpose would still come back here if nothing had read it since.
	EXPECT_EQ((GLenum)GL_NO_ERROR, video::GL.glGetError());

	// Removing the link gives up the driver's reference, so the drops below free the mesh buffers
	// at once.
	driver->removeHardwareBuffer(large);
	EXPECT_EQ(1, large->getReferenceCount());
	small->drop();
	large->drop();
	unmapped->drop();
}

TEST_F(GLESDriverDraw, LinkNotDrawnFor20001FramesIsDeletedAndTheDriverDeletesTheRest)
{
	const video::SColor color(255, 10, 200, 30);
	scene::SMeshBuffer* idle = QuadMeshBuffer(500, color, scene::EHM_STATIC);
	scene::SMeshBuffer* busy = QuadMeshBuffer(500, color, scene::EHM_STATIC);
	// Lives for the whole test, past the end of the device, so that the deletions made during
	// shutdown are recorded as well.
	Recorders recorders;

	// frame 1 draws both
	driver->beginScene(false, false);
	driver->setMaterial(Material());
	driver->drawMeshBuffer(idle);
	// Copied and then cleared, so that the names generated by the next draw belong to the busy
	// buffer alone.
	const std::vector<GLuint> idleNames = gGenerated;
	gGenerated.clear();
	driver->drawMeshBuffer(busy);
	const std::vector<GLuint> busyNames = gGenerated;
	driver->endScene();
	ASSERT_EQ(2u, idleNames.size());
	ASSERT_EQ(2u, busyNames.size());

	// frames 2 to 20000; the busy buffer is drawn once more in frame 10000
	for (u32 frame = 2; frame <= 20000; ++frame)
	{
		driver->beginScene(false, false);
		// Renews the busy buffer's age: in frame 20001 it was last drawn 10001 frames ago, the
		// idle one 20000 frames ago.
		if (frame == 10000)
			driver->drawMeshBuffer(busy);
		driver->endScene();
	}
	// After frame 20000 nothing may be gone yet. The single empty frame that follows is the one
	// that crosses the limit, which pins it to the exact frame.
	for (GLuint name : idleNames)
		EXPECT_TRUE(video::GL.glIsBuffer(name)) << name;
	EXPECT_TRUE(gDeleted.empty());

	driver->beginScene(false, false);
	driver->endScene();
	for (GLuint name : idleNames)
		EXPECT_FALSE(video::GL.glIsBuffer(name)) << name;
	for (GLuint name : busyNames)
		EXPECT_TRUE(video::GL.glIsBuffer(name)) << name;
	// Compares names and order, so it also proves that no buffer of the busy one was deleted along
	// with them.
	EXPECT_EQ(idleNames, gDeleted);
	// Deleting the link must also release the mesh buffer, leaving only the test's reference.
	EXPECT_EQ(1, idle->getReferenceCount());

	// the driver's end takes the remaining GL buffers with it, while the context lives
	gDeleted.clear();
	device->drop();
	// The objects are gone with the device, so the fixture's pointers are cleared to keep them
	// from being used again.
	device = nullptr;
	driver = nullptr;
	gles = nullptr;
	// Compared as sets because the order of deletion at shutdown does not matter.
	EXPECT_EQ(std::set<GLuint>(busyNames.begin(), busyNames.end()), std::set<GLuint>(gDeleted.begin(), gDeleted.end()));
	EXPECT_EQ(1, busy->getReferenceCount());
	idle->drop();
	busy->drop();
}

TEST_F(GLESDriverDraw, SphereMappedMeshBufferDrawsFromClientMemoryAndKeepsItsLink)
{
	// GL buffers cannot be read back by the coordinate generator
	video::ITexture* texture = Texture("lr", 2, 1, { 0xFFFF0000u, 0xFF00FF00u });
	scene::SMeshBuffer* mb = QuadMeshBuffer(500, video::SColor(0xFFFFFFFF), scene::EHM_STATIC);
	for (u32 i = 0; i < mb->Vertices.size(); ++i)
	{
		// Leads to s = 0.5 + 0.45 = 0.95, the green texel.
		mb->Vertices[i].Normal = core::vector3df(0.9f, 0, -0.43589f);
		mb->Vertices[i].TCoords = core::vector2df(0, 0); // red without generated coordinates
	}
	Recorders recorders;
	driver->beginScene(true, true, kBackground);
	driver->setMaterial(Material(video::EMT_SPHERE_MAP, texture));
	driver->drawMeshBuffer(mb);
	// The link with its two GL buffers is still made, although the pixels come from client memory;
	// a later draw under another material can use it.
	EXPECT_EQ(2u, gGenerated.size());
	EXPECT_EQ(Rgba(0, 255, 0, 0), Rgb(ReadPixel(160, 260)));
	driver->endScene();
	EXPECT_EQ(0, ProcessBufferHeap.getUsedBytes());
	EXPECT_EQ((GLenum)GL_NO_ERROR, video::GL.glGetError());
	// Gives up only the test's reference; the link still holds its own.
	mb->drop();
}

// Lines and counters ------------------------------------------------------------------------

TEST_F(GLESDriverDraw, Draw3DLineDrawsItsPixelsAndFramesCountDrawsAndPrimitives)
{
	const video::SColor lineColor(255, 250, 240, 10);
	// Six vertices on one point, of which two are moved to make a small triangle. The same array
	// then serves as a list of three lines, where some are points without length: the counters go
	// by what was asked for, not by what is visible.
	std::vector<video::S3DVertex> v(6, video::S3DVertex(0, 0, 1, 0, 0, -1, video::SColor(0xFF00FF00), 0, 0));
	v[1].Pos.X = 20;
	v[2].Pos.Y = 20;
	const u16 indices[6] = { 0, 1, 2, 3, 4, 5 };

	driver->beginScene(true, true, kBackground);
	driver->setMaterial(Material());
	// a row of pixels at window y 250, x 60 to 260
	driver->draw3DLine(core::vector3df(-100, 10.5f, 1), core::vector3df(100, 10.5f, 1), lineColor);
	// World y 10.5 is window y 250.5, the middle of pixel row 250, so there is no doubt which row
	// the line falls in. The first two probes lie on it, the third is two rows above, the fourth
	// is past its end at x 260.
	EXPECT_EQ(Rgba(250, 240, 10, 0), Rgb(ReadPixel(160, 250)));
	EXPECT_EQ(Rgba(250, 240, 10, 0), Rgb(ReadPixel(70, 250)));
	EXPECT_EQ(Rgba(40, 80, 160, 0), Rgb(ReadPixel(160, 252)));
	EXPECT_EQ(Rgba(40, 80, 160, 0), Rgb(ReadPixel(280, 250)));
	driver->draw3DLine(core::vector3df(0, -100, 1), core::vector3df(0, 100, 1), lineColor);
	driver->drawVertexPrimitiveList(v.data(), 3, indices, 1, video::EVT_STANDARD, scene::EPT_TRIANGLES);
	driver->drawVertexPrimitiveList(v.data(), 6, indices, 3, video::EVT_STANDARD, scene::EPT_LINES);
	{
		// empty draws touch nothing and count nothing
		Recorders recorders;
		// First no vertices, then no primitives; either alone must end the call before any GL
		// array is enabled.
		driver->drawVertexPrimitiveList(v.data(), 0, indices, 1, video::EVT_STANDARD, scene::EPT_TRIANGLES);
		driver->drawVertexPrimitiveList(v.data(), 3, indices, 0, video::EVT_STANDARD, scene::EPT_TRIANGLES);
		EXPECT_TRUE(gDraws.empty());
		EXPECT_EQ(0, gEnableClientState);
	}
	// during the frame the counters still tell the previous one
	EXPECT_EQ(0u, driver->getDrawCallCount());
	driver->endScene();

	EXPECT_EQ(4u, driver->getDrawCallCount()); // two lines, two lists
	// The two 3-D lines add to the draw calls but not to this count, and the empty lists above add
	// to neither.
	EXPECT_EQ(4u, driver->getPrimitiveCountDrawn(0)); // the lists' 1 + 3
	EXPECT_EQ((GLenum)GL_NO_ERROR, video::GL.glGetError());
}

// Code outside the driver (the avatars) draws with GL's current colour, which it expects
// to be what the last unlit material set; a line's own colour must not be left in its place.
TEST_F(GLESDriverDraw, ALineLeavesTheCurrentColourToTheNextUnlitMaterial)
{
	const struct
	{
		const char* what;
		bool lit; // the material the line is drawn under
		bool flat; // a 2-D line instead
	} cases[] = {
		{ "after an unlit material", false, false },
		{ "after a lit material", true, false },
		{ "a 2-D line", false, true },
	};
	// This triangle covers window x 260 to 300 and y 40 to 80, away from the probe at (160, 240).
	// It is green so that its vertex colour could be told from the white that is expected.
	std::vector<video::S3DVertex> v(3, video::S3DVertex(100, -200, 1, 0, 0, -1, video::SColor(0xFF00FF00), 0, 0));
	v[1].Pos.X = 140;
	v[2].Pos.Y = -160;
	const u16 indices[3] = { 0, 1, 2 };
	// window pixels (140, 220) to (180, 260)
	const GLfloat face[8] = { -20, -20, 20, -20, -20, 20, 20, 20 };
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.what);
		driver->beginScene(true, true, kBackground);
		video::SMaterial before = Material();
		before.Lighting = c.lit;
		driver->setMaterial(before);
		const video::SColor blue(255, 0, 0, 90);
		// Both kinds of line end up in window row 340, clear of the probe: screen y 140 counts
		// from the top (480 - 140), world y 100 from the centre (240 + 100).
		if (c.flat)
			driver->draw2DLine(core::position2d<s32>(60, 140), core::position2d<s32>(260, 140), blue);
		else
			driver->draw3DLine(core::vector3df(-100, 100, 1), core::vector3df(100, 100, 1), blue);
		// In the first case this equals the material already set. The colour must reach GL again
		// all the same, so skipping a material because it has not changed would leave the line's
		// blue in place.
		driver->setMaterial(Material());
		driver->drawVertexPrimitiveList(v.data(), 3, indices, 1, video::EVT_STANDARD, scene::EPT_TRIANGLES);

		// From here GL is called directly, as code outside the driver would do it. With the colour
		// array off, the strip takes GL's current colour, which is what the probe reads.
		video::GL.glDisableClientState(GL_COLOR_ARRAY);
		video::GL.glEnableClientState(GL_VERTEX_ARRAY);
		video::GL.glVertexPointer(2, GL_FLOAT, 0, face);
		video::GL.glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
		video::GL.glDisableClientState(GL_VERTEX_ARRAY);
		EXPECT_EQ(Rgba(255, 255, 255, 0), Rgb(ReadPixel(160, 240)));
		driver->endScene();
	}
	EXPECT_EQ((GLenum)GL_NO_ERROR, video::GL.glGetError());
}

// Whole-surface fills ----------------------------------------------------------------------

namespace
{

// A rectangle to fill and whether the driver may replace it by a clear. The corners are top left,
// top right, bottom left and bottom right.
struct FillCase
{
	const char* what;
	f32 left, right; // world x; the surface spans -160 to 160 (-240 to 240 when turned)
	u32 corners[4]; // ARGB of the vertices
	bool depthTest;
	bool turned; // the projection a quarter turn round the view axis
	bool cleared; // drawn without a draw call
};

} // namespace

TEST_F(GLESDriverDraw, OneOpaqueColourOverTheWholeSurfaceClearsAndAnyOtherFillDraws)
{
	// The first three rows may be cleared. Each of the others breaks one condition alone: full
	// cover, opacity, one colour, no depth test. At -159 a single column of pixels is left out,
	// enough to forbid the clear.
	const FillCase cases[] = {
		{ "whole surface", -160, 160, { 0xFF0A6414, 0xFF0A6414, 0xFF0A6414, 0xFF0A6414 }, false, false, true },
		{ "beyond the surface", -400, 400, { 0xFF0A6414, 0xFF0A6414, 0xFF0A6414, 0xFF0A6414 }, false, false, true },
		{ "turned screen", -240, 240, { 0xFF0A6414, 0xFF0A6414, 0xFF0A6414, 0xFF0A6414 }, false, true, true },
		{ "a column short", -159, 160, { 0xFF0A6414, 0xFF0A6414, 0xFF0A6414, 0xFF0A6414 }, false, false, false },
		{ "translucent", -160, 160, { 0x800A6414, 0x800A6414, 0x800A6414, 0x800A6414 }, false, false, false },
		{ "two colours", -160, 160, { 0xFF0A6414, 0xFF0A6414, 0xFF0A6414, 0xFFC80000 }, false, false, false },
		{ "depth tested", -160, 160, { 0xFF0A6414, 0xFF0A6414, 0xFF0A6414, 0xFF0A6414 }, true, false, false },
	};
	for (const FillCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		// Turned, the view is 480 units wide and 320 high, so half its height is 160.
		const f32 halfH = c.turned ? 160.0f : 240.0f;
		if (c.turned)
		{
			// world x runs along the surface's long side
			core::matrix4 projection;
			projection.buildProjectionMatrixOrthoLH(480.0f, 320.0f, 0.0f, 10.0f);
			core::matrix4 turn;
			turn.setRotationDegrees(core::vector3df(0.0f, 0.0f, 90.0f));
			// The projection first fits 480 by 320 units to the clip square, then the turn swaps
			// the axes, so x from -240 to 240 runs along the 480 pixels. Turning before projecting
			// would leave part of the surface uncovered.
			driver->setTransform(video::ETS_PROJECTION, turn * projection);
		}
		else
			Ortho(320.0f, 480.0f);
		const video::S3DVertex v[4] = {
			video::S3DVertex(c.left, halfH, 1, 0, 0, -1, video::SColor(c.corners[0]), 0, 0),
			video::S3DVertex(c.right, halfH, 1, 0, 0, -1, video::SColor(c.corners[1]), 0, 0),
			video::S3DVertex(c.left, -halfH, 1, 0, 0, -1, video::SColor(c.corners[2]), 0, 0),
			video::S3DVertex(c.right, -halfH, 1, 0, 0, -1, video::SColor(c.corners[3]), 0, 0),
		};
		const u16 indices[6] = { 0, 3, 2, 0, 1, 3 };
		video::SMaterial m = Material();
		// A comparison that passes each fragment still counts as a depth test: such a fill
		// involves the depth buffer, which a clear of the colour does not.
		if (c.depthTest)
			m.ZBuffer = video::ECFN_ALWAYS;

		driver->beginScene(true, true, kBackground);
		driver->setMaterial(m);
		{
			Recorders recorders;
			driver->drawVertexPrimitiveList(v, 4, indices, 2, video::EVT_STANDARD, scene::EPT_TRIANGLES);
			// No recorded draw means the driver cleared instead; otherwise the two triangles go
			// out in one call.
			EXPECT_EQ(c.cleared ? 0u : 1u, gDraws.size());
		}
		if (c.cleared)
		{
			// The four corner pixels and the middle. Alpha is compared too, so the clear has to
			// write the fill's 255. beginScene had painted the background, so a fill that was
			// merely skipped fails here.
			const int probes[5][2] = { { 0, 0 }, { 319, 479 }, { 0, 479 }, { 319, 0 }, { 160, 240 } };
			for (const auto& p : probes)
				EXPECT_EQ(Rgba(10, 100, 20, 255), ReadPixel(p[0], p[1])) << p[0] << "," << p[1];
		}
		driver->endScene();
	}
	EXPECT_EQ((GLenum)GL_NO_ERROR, video::GL.glGetError());
}

namespace
{

// One draw of a textured quad, with the texture mode expected in GL and, where probed is set, the
// pixel expected on the surface.
struct WhiteCase
{
	const char* what;
	u32 vertexColor;
	bool lit;
	bool secondLayer;
	GLint mode; // unit 0's mode in GL after the draw
	bool probed;
	Rgba pixel;
};

} // namespace

TEST_F(GLESDriverDraw, TextureModulatedByOpaqueWhiteAloneIsDrawnAsTheTextureWithTheSamePixels)
{
	// The texels are equal, so where the probe samples does not matter. They are half transparent,
	// to let the alpha product be checked as well.
	video::ITexture* texture = Texture("white/t.png", 2, 2, { 0x80C86432, 0x80C86432, 0x80C86432, 0x80C86432 });
	video::ITexture* layer = Texture("white/l.png", 2, 2, { 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF });
	// White times the texel is the texel, so REPLACE gives the same pixel. Red halved gives 200 *
	// 128 / 255, about 100; half alpha gives 128 * 128 / 255, about 64. White comes a second time
	// after the modulated rows to show that the mode switches back.
	const WhiteCase cases[] = {
		{ "white", 0xFFFFFFFF, false, false, GL_REPLACE, true, Rgba(200, 100, 50, 128) },
		{ "red halved", 0xFF80FFFF, false, false, GL_MODULATE, true, Rgba(100, 100, 50, 128) },
		{ "white, half alpha", 0x80FFFFFF, false, false, GL_MODULATE, true, Rgba(200, 100, 50, 64) },
		{ "white again", 0xFFFFFFFF, false, false, GL_REPLACE, true, Rgba(200, 100, 50, 128) },
		{ "white, lit", 0xFFFFFFFF, true, false, GL_MODULATE, false, Rgba() },
		{ "white, two layers", 0xFFFFFFFF, false, true, GL_MODULATE, false, Rgba() },
	};
	for (const WhiteCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		scene::SMeshBuffer* mb = QuadMeshBuffer(4, video::SColor(c.vertexColor), scene::EHM_NEVER);
		video::SMaterial m = c.secondLayer ? Material(video::EMT_SOLID_2_LAYER, texture, layer)
				: Material(video::EMT_SOLID, texture);
		m.Lighting = c.lit;
		driver->beginScene(true, true, kBackground);
		driver->setMaterial(m);
		driver->drawMeshBuffer(mb);
		// The texture mode belongs to a unit, so unit 0 is selected before asking. The answer
		// comes from GL itself, not from the driver's record of it.
		gles->selectTextureUnit(0);
		GLint mode = 0;
		video::GL.glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
		EXPECT_EQ(c.mode, mode);
		// The lit and the two-layer rows only check the mode; their pixel is left unset.
		if (c.probed)
		{
			const Rgba p = ReadPixel(160, 260);
			// One step of tolerance allows for rounding in the product.
			EXPECT_NEAR(c.pixel.r, p.r, 1);
			EXPECT_NEAR(c.pixel.g, p.g, 1);
			EXPECT_NEAR(c.pixel.b, p.b, 1);
			EXPECT_NEAR(c.pixel.a, p.a, 1);
		}
		driver->endScene();
		mb->drop();
	}

	// GL holds REPLACE where the record says MODULATE: setting MODULATE must reach GL.
	scene::SMeshBuffer* mb = QuadMeshBuffer(4, video::SColor(0xFFFFFFFF), scene::EHM_NEVER);
	driver->beginScene(true, true, kBackground);
	driver->setMaterial(Material(video::EMT_SOLID, texture));
	driver->drawMeshBuffer(mb);
	gles->selectTextureUnit(0);
	// A setter that trusted its record would see MODULATE there already and skip the call, leaving
	// GL in REPLACE.
	gles->setTexEnvi(GL_TEXTURE_ENV_MODE, GL_MODULATE);
	GLint mode = 0;
	video::GL.glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
	EXPECT_EQ(GL_MODULATE, mode);
	// A 3-D line right after a draw in white still modulates the texture by its colour.
	driver->drawMeshBuffer(mb);
	// Red times the texel (200, 100, 50) is (200, 0, 0); in REPLACE mode the line would vanish
	// into the quad. World y 20 falls on the border between rows 259 and 260, which is why the
	// rows around it are searched.
	driver->draw3DLine(core::vector3df(-100, 20, 1), core::vector3df(100, 20, 1), video::SColor(255, 255, 0, 0));
	// the line's row, whichever of those near y = 260 the rasteriser chose
	int lineRows = 0;
	// Rows 250 to 269 lie inside the quad, which spans 200 to 320, so a pixel here is either the
	// quad with green 100 or the line with green 0.
	for (int y = 250; y < 270; ++y)
	{
		const Rgba p = ReadPixel(160, y);
		if (p.g == 100)
			continue; // the quad
		++lineRows;
		EXPECT_NEAR(200, p.r, 1) << y;
		EXPECT_EQ(0, p.g) << y;
		EXPECT_EQ(0, p.b) << y;
	}
	// Exactly one row also rules out a missing line, for which the loop above would have checked
	// nothing.
	EXPECT_EQ(1, lineRows);
	driver->endScene();
	mb->drop();
	EXPECT_EQ((GLenum)GL_NO_ERROR, video::GL.glGetError());
}
