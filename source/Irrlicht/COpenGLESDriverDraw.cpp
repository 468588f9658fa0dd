// How the OpenGL ES driver draws geometry: the general draw call with its vertex, index
// and primitive types, vertex-colour conversion, quantised component arrays, CPU
// sphere-map coordinates, wireframe and point clouds, the GL buffer objects behind mesh
// buffers, and 3-D lines.
#include "COpenGLESDriver.h"
#include "COpenGLESTexture.h"
#include "S3DVertexComponentArrays.h"
#include "CProcessBufferHeap.h"
#include "CSphereMapGenerator.h"
#include "IMeshBuffer.h"
#include "os.h"

#include <cstdint>
#include <cstring>

namespace irr
{
namespace video
{

namespace
{

const char* const DrawFunctionName = "COpenGLESDriver::drawVertexPrimitiveList";

//! Bytes of one vertex of types 0 to 2, 0 for any other type.
u32 vertexPitch(E_VERTEX_TYPE type)
{
	switch (type)
	{
	case EVT_STANDARD: return sizeof(S3DVertex);
	case EVT_2TCOORDS: return sizeof(S3DVertex2TCoords);
	case EVT_TANGENTS: return sizeof(S3DVertexTangents);
	default: return 0;
	}
}

//! base + offset for a pointer that may be a buffer offset (null base).
inline const GLvoid* offsetPointer(const void* base, uintptr_t offset)
{
	return reinterpret_cast<const GLvoid*>(reinterpret_cast<uintptr_t>(base) + offset);
}

//! Engine colours (ARGB words) to red, green, blue, alpha bytes.
void convertColors(const u8* vertices, u32 count, u32 stride, u8* out)
{
	const u8* src = vertices + 24;
	for (u32 i = 0; i < count; ++i, src += stride, out += 4)
	{
		u32 c;
		memcpy(&c, src, 4);
		out[0] = (u8)(c >> 16);
		out[1] = (u8)(c >> 8);
		out[2] = (u8)c;
		out[3] = (u8)(c >> 24);
	}
}

//! Clears every pending GL error: success below is judged by glGetError alone, and an
//! error someone else left must not fail an upload that worked.
void drainGLErrors()
{
	for (u32 i = 0; i < 32 && GL.glGetError() != GL_NO_ERROR; ++i)
	{
	}
}

// Types GL ES 1.1 takes: vertex, normal and texture-coordinate pointers BYTE, SHORT,
// FIXED and FLOAT; colour pointers UNSIGNED_BYTE, FIXED and FLOAT. Anything else GL
// refuses and keeps the previous pointer, which may point into freed memory.
bool glTakesVertexComponent(s32 type)
{
	return type == EVCT_BYTE || type == EVCT_SHORT || type >= EVCT_SCALED_FLOAT;
}

bool glTakesColorComponent(s32 type)
{
	return type == EVCT_UNSIGNED_BYTE || type >= EVCT_SCALED_FLOAT;
}

//! A descriptor component is usable when absent, or present with a known type and a
//! stride GL accepts.
bool componentUsable(const SVertexComponentArray& a)
{
	if (!a.Data)
		return true;
	return a.Type >= 0 && a.Type < EVCT_COUNT && a.Stride >= 0;
}

//! Process-buffer blocks of one draw, released in reverse order when it ends.
class CDrawScratch
{
public:
	~CDrawScratch()
	{
		while (Count)
			releaseProcessBuffer(Blocks[--Count]);
	}

	void* take(u32 vertexCount, u32 bytesPerVertex)
	{
		const u64 bytes = (u64)vertexCount * bytesPerVertex;
		if (Count == MaxBlocks || bytes > (u64)ProcessBufferHeap.getCapacity())
			return 0;
		void* block = allocProcessBuffer((int)bytes);
		if (block)
			Blocks[Count++] = block;
		return block;
	}

	//! Gives back a block taken last.
	void releaseLast(void* block)
	{
		if (Count && Blocks[Count - 1] == block)
			releaseProcessBuffer(Blocks[--Count]);
	}

private:
	static const u32 MaxBlocks = 12;
	void* Blocks[MaxBlocks];
	u32 Count = 0;
};

//! A float array the CPU can read (positions or normals, 3 floats each).
struct SCPUArray
{
	const void* Data = 0;
	s32 Stride = 0;
};

//! Where GL reads one component.
struct SGLArray
{
	GLenum Type = GL_FLOAT;
	GLsizei Stride = 0;
	const void* Data = 0;
	bool Present = false;
	//! Quantised data handed to GL raw, corrected by a matrix.
	bool Quantised = false;
	//! Converted into a process buffer: plain floats, tightly packed.
	bool Converted = false;
};

//! Floats of `components` values per vertex into out: raw values, normalised as GL
//! normalises integers, or raw values times scale plus offset.
enum E_EXPAND_MODE
{
	EEM_RAW,
	EEM_NORMALIZED,
	EEM_SCALED
};

void expandComponent(const SVertexComponentArray& a, u32 count, u32 components, E_EXPAND_MODE mode,
		const f32* scale, const f32* offset, f32* out)
{
	const bool plainFloat = a.Type == EVCT_FLOAT;
	for (u32 i = 0; i < count; ++i)
	{
		for (u32 k = 0; k < components; ++k, ++out)
		{
			if (mode == EEM_NORMALIZED)
				*out = a.readNormalized(i, k, components);
			else
			{
				*out = a.readRaw(i, k, components);
				if (mode == EEM_SCALED && !plainFloat)
					*out = *out * scale[k] + offset[k];
			}
		}
	}
}

//! Prepares one component of vertex type 3 for GL: directly when GL takes its type,
//! else converted into floats (positions and first texture coordinates with their scale
//! and offset applied, normals normalised). False when a conversion finds no room.
bool prepareComponent(const SVertexComponentArray& a, u32 count, u32 components, E_EXPAND_MODE mode,
		const f32* scale, const f32* offset, CDrawScratch& scratch, SGLArray& out)
{
	if (!a.Data)
		return true;
	out.Present = true;
	if (glTakesVertexComponent(a.Type))
	{
		out.Type = getVertexComponentGLType(a.Type);
		out.Stride = a.Stride;
		out.Data = a.Data;
		out.Quantised = mode == EEM_SCALED && a.Type != EVCT_FLOAT;
		return true;
	}
	f32* converted = static_cast<f32*>(scratch.take(count, components * sizeof(f32)));
	if (!converted)
		return false;
	expandComponent(a, count, components, mode, scale, offset, converted);
	out.Type = GL_FLOAT;
	out.Stride = 0;
	out.Data = converted;
	out.Converted = true;
	return true;
}

//! The matrix that turns quantised values into real ones: diagonal scale, translation
//! offset (a zero translation z for two-component data).
void quantisationMatrix(const f32* scale, const f32* offset, u32 components, GLfloat* m)
{
	for (u32 i = 0; i < 16; ++i)
		m[i] = 0.0f;
	m[0] = scale[0];
	m[5] = scale[1];
	m[10] = components > 2 ? scale[2] : 1.0f;
	m[15] = 1.0f;
	m[12] = offset[0];
	m[13] = offset[1];
	m[14] = components > 2 ? offset[2] : 0.0f;
}

//! The draw itself, 16-bit indices. Wireframe wins over point clouds.
void drawPrimitives(const void* indices, u32 vertexCount, u32 p, scene::E_PRIMITIVE_TYPE pType,
		bool wireframe, bool pointCloud)
{
	const GLenum u16type = GL_UNSIGNED_SHORT;
	const bool lines = wireframe;
	const bool points = !wireframe && pointCloud;

	// Index pairs and quads of strips are not contiguous in the index list: those
	// wireframes read the indices, which needs them in client memory.
	auto clientIndices = [&]() -> const u16*
	{
		GLint bound = 0;
		GL.glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &bound);
		return bound ? 0 : static_cast<const u16*>(indices);
	};

	switch (pType)
	{
	case scene::EPT_POINTS:
	case scene::EPT_POINT_SPRITES:
		// the arrays hold vertexCount vertices; GL must not read past them
		GL.glDrawArrays(GL_POINTS, 0, core::min_(p, vertexCount));
		break;
	case scene::EPT_LINE_STRIP:
		GL.glDrawElements(GL_LINE_STRIP, p + 1, u16type, indices);
		break;
	case scene::EPT_LINE_LOOP:
		GL.glDrawElements(GL_LINE_LOOP, p, u16type, indices);
		break;
	case scene::EPT_LINES:
		GL.glDrawElements(GL_LINES, 2 * p, u16type, indices);
		break;
	case scene::EPT_TRIANGLE_STRIP:
		if (lines)
			for (u32 i = 0; i < p; ++i)
				GL.glDrawElements(GL_LINE_LOOP, 3, u16type, offsetPointer(indices, i * 2));
		else
			GL.glDrawElements(points ? GL_POINTS : GL_TRIANGLE_STRIP, p + 2, u16type, indices);
		break;
	case scene::EPT_TRIANGLE_FAN:
		if (lines)
		{
			GL.glDrawElements(GL_LINE_LOOP, p, u16type, indices);
			if (const u16* idx = clientIndices())
			{
				for (u32 j = 2; j <= p; ++j)
				{
					const u16 pair[2] = { idx[0], idx[j] };
					GL.glDrawElements(GL_LINES, 2, u16type, pair);
				}
			}
		}
		else
			GL.glDrawElements(points ? GL_POINTS : GL_TRIANGLE_FAN, p + 2, u16type, indices);
		break;
	case scene::EPT_TRIANGLES:
		if (lines)
			for (u32 i = 0; i < p; ++i)
				GL.glDrawElements(GL_LINE_LOOP, 3, u16type, offsetPointer(indices, i * 6));
		else
			GL.glDrawElements(points ? GL_POINTS : GL_TRIANGLES, 3 * p, u16type, indices);
		break;
	case scene::EPT_QUAD_STRIP:
		if (lines)
		{
			if (const u16* idx = clientIndices())
			{
				for (u32 i = 0; i < p; ++i)
				{
					const u16 quad[4] = { idx[2 * i], idx[2 * i + 1], idx[2 * i + 3], idx[2 * i + 2] };
					GL.glDrawElements(GL_LINE_LOOP, 4, u16type, quad);
				}
			}
		}
		else
			GL.glDrawElements(points ? GL_POINTS : GL_TRIANGLE_STRIP, 2 * p + 2, u16type, indices);
		break;
	case scene::EPT_QUADS:
		if (lines)
			for (u32 i = 0; i < p; ++i)
				GL.glDrawElements(GL_LINE_LOOP, 4, u16type, offsetPointer(indices, i * 8));
		else if (points)
			GL.glDrawElements(GL_POINTS, 4 * p, u16type, indices);
		else
			for (u32 i = 0; i < p; ++i)
				GL.glDrawElements(GL_TRIANGLE_FAN, 4, u16type, offsetPointer(indices, i * 8));
		break;
	case scene::EPT_POLYGON:
		if (lines)
			GL.glDrawElements(GL_LINE_LOOP, p, u16type, indices);
		else
			GL.glDrawElements(points ? GL_POINTS : GL_TRIANGLE_FAN, p, u16type, indices);
		break;
	default:
		break;
	}
}

} // end anonymous namespace

// Hardware-buffer link ---------------------------------------------------------------

COpenGLESDriver::SHWBufferLink_opengl::SHWBufferLink_opengl(const scene::IMeshBuffer* meshBuffer)
: SHWBufferLink(meshBuffer), ChangedID_Vertex(0), ChangedID_Index(0), Mapped_Vertex(0), Mapped_Index(0),
  vbo_verticesID(0), vbo_indicesID(0), vbo_verticesSize(0), vbo_indicesSize(0)
{
	if (MeshBuffer)
		MeshBuffer->grab();
}

COpenGLESDriver::SHWBufferLink_opengl::~SHWBufferLink_opengl()
{
	if (MeshBuffer)
		MeshBuffer->drop();
}

// Drawing ----------------------------------------------------------------------------

void COpenGLESDriver::drawVertexPrimitiveList(const void* vertices, u32 vertexCount, const void* indexList,
		u32 primCount, E_VERTEX_TYPE vType, scene::E_PRIMITIVE_TYPE pType, E_INDEX_TYPE iType)
{
	if (!vertexCount || !primCount || !checkPrimitiveCount(primCount))
		return;
	// An unknown layout or primitive would draw from whatever pointers GL still holds.
	if ((u32)vType > (u32)EVT_COMPONENT_ARRAYS || (u32)pType > (u32)scene::EPT_POINT_SPRITES)
		return;

	const S3DVertexComponentArrays* arrays = 0;
	CDrawScratch scratch;
	SGLArray position, normal, texCoord0, texCoord1;
	bool convertColors3 = false;
	if (vType == EVT_COMPONENT_ARRAYS)
	{
		// Component arrays live in client memory and must at least have positions.
		arrays = static_cast<const S3DVertexComponentArrays*>(vertices);
		if (!arrays || !arrays->Position.Data || !componentUsable(arrays->Position) ||
				!componentUsable(arrays->Normal) || !componentUsable(arrays->TexCoord0) ||
				!componentUsable(arrays->TexCoord1) || !componentUsable(arrays->Color))
			return;
		const f32 posScale[3] = { arrays->PositionScale.X, arrays->PositionScale.Y, arrays->PositionScale.Z };
		const f32 posOffset[3] = { arrays->PositionOffset.X, arrays->PositionOffset.Y, arrays->PositionOffset.Z };
		const f32 tcScale[2] = { arrays->TexCoord0Scale.X, arrays->TexCoord0Scale.Y };
		const f32 tcOffset[2] = { arrays->TexCoord0Offset.X, arrays->TexCoord0Offset.Y };
		if (!prepareComponent(arrays->Position, vertexCount, 3, EEM_SCALED, posScale, posOffset, scratch, position) ||
				!prepareComponent(arrays->Normal, vertexCount, 3, EEM_NORMALIZED, 0, 0, scratch, normal) ||
				!prepareComponent(arrays->TexCoord0, vertexCount, 2, EEM_SCALED, tcScale, tcOffset, scratch, texCoord0) ||
				!prepareComponent(arrays->TexCoord1, vertexCount, 2, EEM_RAW, 0, 0, scratch, texCoord1))
		{
			os::Printer::log((core::stringc(DrawFunctionName) +
					" failed to allocate process buffer for vertex conversion").c_str(), ELL_ERROR);
			return;
		}
		convertColors3 = arrays->Color.Data && !glTakesColorComponent(arrays->Color.Type);
	}

	// 1. count
	CNullDriver::drawVertexPrimitiveList(vertices, vertexCount, indexList, primCount, vType, pType, iType);

	// 2. vertex colours in GL's byte order
	if (vertices)
	{
		ColorBuffer.set_used(vertexCount * 4);
		if (vType != EVT_COMPONENT_ARRAYS)
			convertColors(static_cast<const u8*>(vertices), vertexCount, vertexPitch(vType), ColorBuffer.pointer());
		else if (convertColors3)
		{
			u8* out = ColorBuffer.pointer();
			for (u32 i = 0; i < vertexCount; ++i, out += 4)
			{
				const SColor c = arrays->getColor(i);
				out[0] = (u8)c.getRed();
				out[1] = (u8)c.getGreen();
				out[2] = (u8)c.getBlue();
				out[3] = (u8)c.getAlpha();
			}
		}
	}

	// 3. material and arrays
	setRenderStates3DMode();
	const u32 units = core::min_((u32)ExtensionHandler.MaxTextureUnits, MAX_TEXTURE_STAGES);
	const bool pointPrimitives = pType == scene::EPT_POINTS || pType == scene::EPT_POINT_SPRITES;
	selectClientTextureUnit(0);
	GL.glEnableClientState(GL_COLOR_ARRAY);
	GL.glEnableClientState(GL_VERTEX_ARRAY);
	bool normalsEnabled = !pointPrimitives;
	if (!pointPrimitives)
	{
		GL.glEnableClientState(GL_NORMAL_ARRAY);
		GL.glEnableClientState(GL_TEXTURE_COORD_ARRAY);
	}
	if (vertices)
		GL.glColorPointer(4, GL_UNSIGNED_BYTE, 0, ColorBuffer.pointer());

	// What the sphere-map generators read, and the client units beyond 0 this draw enabled.
	SCPUArray cpuPositions, cpuNormals;
	u32 enabledUnits = 0;
	bool pushedModelView = false;
	bool pushedTexture = false;
	bool colorMaterial = false;

	if (vType != EVT_COMPONENT_ARRAYS)
	{
		// 4. interleaved vertices; a null pointer makes the offsets relative to the bound buffer
		const u32 stride = vertexPitch(vType);
		const u8* base = static_cast<const u8*>(vertices);
		if (!vertices)
			GL.glColorPointer(4, GL_UNSIGNED_BYTE, stride, offsetPointer(base, 24));
		GL.glNormalPointer(GL_FLOAT, stride, offsetPointer(base, 12));
		GL.glTexCoordPointer(2, GL_FLOAT, stride, offsetPointer(base, 28));
		GL.glVertexPointer(3, GL_FLOAT, stride, base);
		if (vertices)
		{
			cpuPositions.Data = base;
			cpuPositions.Stride = stride;
			cpuNormals.Data = base + 12;
			cpuNormals.Stride = stride;
		}

		if (vType == EVT_STANDARD)
		{
			if (CurrentTexture[1] && units > 1)
			{
				selectClientTextureUnit(1);
				GL.glEnableClientState(GL_TEXTURE_COORD_ARRAY);
				GL.glTexCoordPointer(2, GL_FLOAT, stride, offsetPointer(base, 28));
				enabledUnits |= 2;
			}
		}
		else if (vType == EVT_2TCOORDS)
		{
			if (units > 1)
			{
				selectClientTextureUnit(1);
				GL.glEnableClientState(GL_TEXTURE_COORD_ARRAY);
				GL.glTexCoordPointer(2, GL_FLOAT, stride, offsetPointer(base, 36));
				enabledUnits |= 2;
			}
		}
		else if (vType == EVT_TANGENTS)
		{
			if (units > 1)
			{
				selectClientTextureUnit(1);
				GL.glEnableClientState(GL_TEXTURE_COORD_ARRAY);
				GL.glTexCoordPointer(3, GL_FLOAT, stride, offsetPointer(base, 36));
				enabledUnits |= 2;
			}
			if (units > 2)
			{
				selectClientTextureUnit(2);
				GL.glEnableClientState(GL_TEXTURE_COORD_ARRAY);
				GL.glTexCoordPointer(3, GL_FLOAT, stride, offsetPointer(base, 48));
				enabledUnits |= 4;
			}
		}
		selectClientTextureUnit(0);
	}
	else
	{
		// 5. component arrays: quantised data goes to GL raw, corrected by matrices
		if (position.Quantised)
		{
			GLfloat m[16];
			const f32 s[3] = { arrays->PositionScale.X, arrays->PositionScale.Y, arrays->PositionScale.Z };
			const f32 o[3] = { arrays->PositionOffset.X, arrays->PositionOffset.Y, arrays->PositionOffset.Z };
			quantisationMatrix(s, o, 3, m);
			GL.glPushMatrix();
			GL.glMultMatrixf(m);
			pushedModelView = true;
		}
		GL.glVertexPointer(3, position.Type, position.Stride, position.Data);

		if (normal.Present)
			GL.glNormalPointer(normal.Type, normal.Stride, normal.Data);
		else
		{
			GL.glDisableClientState(GL_NORMAL_ARRAY);
			normalsEnabled = false;
		}

		if (texCoord0.Present)
		{
			GL.glEnableClientState(GL_TEXTURE_COORD_ARRAY);
			if (texCoord0.Quantised)
			{
				// texture coordinates of client unit 0 go through unit 0's texture matrix,
				// whichever unit the material left active
				GLfloat m[16];
				const f32 s[2] = { arrays->TexCoord0Scale.X, arrays->TexCoord0Scale.Y };
				const f32 o[2] = { arrays->TexCoord0Offset.X, arrays->TexCoord0Offset.Y };
				quantisationMatrix(s, o, 2, m);
				selectTextureUnit(0);
				GL.glMatrixMode(GL_TEXTURE);
				GL.glPushMatrix();
				GL.glMultMatrixf(m);
				GL.glMatrixMode(GL_MODELVIEW);
				pushedTexture = true;
			}
			GL.glTexCoordPointer(2, texCoord0.Type, texCoord0.Stride, texCoord0.Data);
		}
		else
			GL.glDisableClientState(GL_TEXTURE_COORD_ARRAY);

		if (texCoord1.Present && units > 1)
		{
			selectClientTextureUnit(1);
			GL.glEnableClientState(GL_TEXTURE_COORD_ARRAY);
			GL.glTexCoordPointer(2, texCoord1.Type, texCoord1.Stride, texCoord1.Data);
			enabledUnits |= 2;
			selectClientTextureUnit(0);
		}

		if (arrays->Color.Data)
		{
			GL.glEnable(GL_COLOR_MATERIAL);
			colorMaterial = true;
			if (convertColors3)
				GL.glColorPointer(4, GL_UNSIGNED_BYTE, 0, ColorBuffer.pointer());
			else
				GL.glColorPointer(4, getVertexComponentGLType(arrays->Color.Type), arrays->Color.Stride,
						arrays->Color.Data);
		}
		else
		{
			GL.glDisableClientState(GL_COLOR_ARRAY);
			GL.glDisable(GL_COLOR_MATERIAL);
			setMaterialColor(LastMaterial);
		}

		// the generators read real positions and GL's view of the normals, as floats
		if (SphereMapMask)
		{
			if (arrays->Position.Type == EVCT_FLOAT)
			{
				cpuPositions.Data = arrays->Position.Data;
				cpuPositions.Stride = arrays->Position.Stride;
			}
			else if (position.Converted)
				cpuPositions.Data = position.Data;
			if (normal.Present && (normal.Converted || normal.Type == GL_FLOAT))
			{
				cpuNormals.Data = normal.Data;
				cpuNormals.Stride = normal.Stride;
			}
		}
	}

	// 6. sphere-map coordinates on the CPU
	if (SphereMapMask)
	{
		core::matrix4 modelView;
		getViewWorldMatrix(modelView.pointer());
		for (u32 unit = 0; unit < units; ++unit)
		{
			if (!(SphereMapMask & (1u << unit)))
				continue;
			const E_SPHERE_MAP_MODE mode = SphereMapModes[unit];
			if (mode != ESMM_FULL && mode != ESMM_SIMPLE)
				continue;
			void* coords = scratch.take(vertexCount, 8);
			if (!coords)
			{
				os::Printer::log((core::stringc(DrawFunctionName) +
						" failed to allocate process buffer for tex gen").c_str(), ELL_ERROR);
				continue;
			}
			if (!normalsEnabled)
			{
				scratch.releaseLast(coords);
				os::Printer::log((core::stringc(DrawFunctionName) + (mode == ESMM_FULL ?
						" requesting sphere map tex gen with no normals" :
						" requesting simple sphere map tex gen with no normals")).c_str(), ELL_ERROR);
				continue;
			}

			// Quantised component arrays are read through floats made for the purpose.
			// Vertices in a GL buffer cannot be read: drawHardwareBuffer draws sphere-mapped
			// buffers from client memory, so only a caller's own bound buffer ends here.
			if (arrays && !cpuNormals.Data && normal.Present)
			{
				f32* n = static_cast<f32*>(scratch.take(vertexCount, 12));
				if (n)
				{
					expandComponent(arrays->Normal, vertexCount, 3, EEM_NORMALIZED, 0, 0, n);
					cpuNormals.Data = n;
					cpuNormals.Stride = 0;
				}
			}
			if (mode == ESMM_FULL && arrays && !cpuPositions.Data)
			{
				f32* p = static_cast<f32*>(scratch.take(vertexCount, 12));
				if (p)
				{
					for (u32 i = 0; i < vertexCount; ++i)
					{
						const core::vector3df v = arrays->getPosition(i);
						p[3 * i] = v.X;
						p[3 * i + 1] = v.Y;
						p[3 * i + 2] = v.Z;
					}
					cpuPositions.Data = p;
					cpuPositions.Stride = 0;
				}
			}
			if (!cpuNormals.Data || (mode == ESMM_FULL && !cpuPositions.Data))
				continue;

			if (mode == ESMM_FULL)
				computeSphereMapTexCoords(modelView, 0, vertexCount, cpuPositions.Data, cpuPositions.Stride,
						cpuNormals.Data, cpuNormals.Stride, coords, 8, Orientation3D);
			else
				computeSimpleSphereMapTexCoords(modelView, vertexCount, cpuNormals.Data, cpuNormals.Stride,
						coords, 8, false, Orientation3D);

			// generated coordinates replace quantised ones: they need no correction
			if (unit == 0 && pushedTexture)
			{
				selectTextureUnit(0);
				GL.glMatrixMode(GL_TEXTURE);
				GL.glPopMatrix();
				GL.glMatrixMode(GL_MODELVIEW);
				pushedTexture = false;
			}
			selectClientTextureUnit(unit);
			GL.glEnableClientState(GL_TEXTURE_COORD_ARRAY);
			GL.glTexCoordPointer(2, GL_FLOAT, 8, coords);
			if (unit)
				enabledUnits |= (1u << unit);
		}
		selectClientTextureUnit(0);
	}

	// 7. draw
	// Blending stays off over a run of opaque draws: each switch costs the rasteriser a new state.
	const bool unblended = vertices && vType != EVT_COMPONENT_ARRAYS && drawsOpaque(vertexCount);
	if (unblended != BlendSuspended)
	{
		if (unblended)
			GL.glDisable(GL_BLEND);
		else
			GL.glEnable(GL_BLEND);
		BlendSuspended = unblended;
	}
	setModulateAsReplace(vertices && vType != EVT_COMPONENT_ARRAYS && modulatesByWhite(vertexCount));
	if (!clearedInsteadOfFill(vertices, vertexCount, indexList, primCount, vType, pType, iType))
		drawPrimitives(indexList, vertexCount, primCount, pType, Material.Wireframe, Material.PointCloud);

	// 8. clean up: every client unit beyond 0 this draw enabled (the rules by type, plus
	// units given generated coordinates), then unit 0
	if (vType == EVT_TANGENTS && units > 2)
		enabledUnits |= 4;
	if ((vType != EVT_STANDARD || CurrentTexture[1]) && units > 1)
		enabledUnits |= 2;
	for (u32 unit = units; unit-- > 1;)
	{
		if (enabledUnits & (1u << unit))
		{
			selectClientTextureUnit(unit);
			GL.glDisableClientState(GL_TEXTURE_COORD_ARRAY);
		}
	}
	selectClientTextureUnit(0);
	GL.glDisableClientState(GL_COLOR_ARRAY);
	GL.glDisableClientState(GL_VERTEX_ARRAY);
	GL.glDisableClientState(GL_NORMAL_ARRAY);
	GL.glDisableClientState(GL_TEXTURE_COORD_ARRAY);
	GL.glDisable(GL_COLOR_MATERIAL);
	// With lighting, the tracked colour stays in GL's material after COLOR_MATERIAL goes
	// off: give GL back the material the driver has on record.
	if (colorMaterial && LastMaterial.Lighting)
		setMaterialColor(LastMaterial);
	if (pushedModelView)
		GL.glPopMatrix();
	if (pushedTexture)
	{
		selectTextureUnit(0);
		GL.glMatrixMode(GL_TEXTURE);
		GL.glPopMatrix();
		GL.glMatrixMode(GL_MODELVIEW);
	}
	// the process buffers go with `scratch`
}

bool COpenGLESDriver::drawsOpaque(u32 vertexCount) const
{
	if (!BlendOnlyByAlpha || !CurrentTexture[0] || CurrentTexture[1])
		return false;
	if (!static_cast<const COpenGLESTexture*>(CurrentTexture[0])->isOpaque())
		return false;
	const u8* c = ColorBuffer.const_pointer();
	for (u32 i = 0; i < vertexCount; ++i)
		if (c[4 * i + 3] != 255)
			return false;
	return true;
}

bool COpenGLESDriver::modulatesByWhite(u32 vertexCount) const
{
	// Lit, the incoming colour is not the vertices'; a second unit may read it again.
	if (Material.Lighting || !CurrentTexture[0] || TexEnvCache[0].Values[0] != GL_MODULATE)
		return false;
	for (u32 i = 1; i < MAX_TEXTURE_STAGES; ++i)
		if (CurrentTexture[i])
			return false;
	u32 all = 0xffffffffu;
	const u8* c = ColorBuffer.const_pointer();
	for (u32 i = 0; i < vertexCount; ++i)
	{
		u32 word;
		memcpy(&word, c + 4 * i, 4);
		all &= word;
	}
	return all == 0xffffffffu;
}

void COpenGLESDriver::setModulateAsReplace(bool on)
{
	if (on == ModulateAsReplace)
		return;
	selectTextureUnit(0);
	GL.glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, on ? GL_REPLACE : GL_MODULATE);
	ModulateAsReplace = on;
}

bool COpenGLESDriver::clearedInsteadOfFill(const void* vertices, u32 vertexCount, const void* indexList,
		u32 primCount, E_VERTEX_TYPE vType, scene::E_PRIMITIVE_TYPE pType, E_INDEX_TYPE iType)
{
	// A menu's background is such a fill: the rasteriser shades every pixel of a draw, but a
	// clear only sets the tiles' colour. Both honour the scissor and the colour mask; the
	// depth test, the stencil test, clip planes, fog and textures would make them differ.
	if (vType != EVT_STANDARD || pType != scene::EPT_TRIANGLES || vertexCount != 4 || primCount != 2 || !vertices
			|| !indexList || Material.MaterialType != EMT_SOLID || Material.Lighting || Material.FogEnable
			|| Material.Wireframe || Material.PointCloud || Material.BackfaceCulling || Material.FrontfaceCulling
			|| Material.ZBuffer != ECFN_NEVER || RenderTargetTexture
			|| ViewPort != core::rect<s32>(0, 0, (s32)ScreenSize.Width, (s32)ScreenSize.Height))
		return false;
	for (u32 stage = 0; stage < MAX_TEXTURE_STAGES; ++stage)
		if (CurrentTexture[stage])
			return false;
	for (u32 i = 0; i < UserClipPlaneEnabled.size(); ++i)
		if (UserClipPlaneEnabled[i])
			return false;
	const u8* c = ColorBuffer.const_pointer();
	if (c[3] != 255)
		return false;
	for (u32 i = 1; i < 4; ++i)
		if (c[4 * i] != c[0] || c[4 * i + 1] != c[1] || c[4 * i + 2] != c[2] || c[4 * i + 3] != 255)
			return false;

	// The corners in normalised device coordinates, through the matrices GL holds.
	core::matrix4 projection = Matrices[ETS_PROJECTION];
	projection[12] = -projection[12];
	core::matrix4 modelView(core::matrix4::EM4CONST_NOTHING);
	getViewWorldMatrix(modelView.pointer());
	const core::matrix4 toClip = projection * modelView;
	f32 x[4], y[4];
	for (u32 i = 0; i < 4; ++i)
	{
		const core::vector3df& p = static_cast<const S3DVertex*>(vertices)[i].Pos;
		f32 clip[4];
		toClip.transformVect(clip, p);
		if (!(clip[3] > 0.0f) || clip[2] < -clip[3] || clip[2] > clip[3])
			return false;
		x[i] = clip[0] / clip[3];
		y[i] = clip[1] / clip[3];
	}
	// An axis-aligned rectangle, two columns and two rows of corners, to a tenth of a pixel
	// (a turned screen's matrices are not exact), past every pixel centre of the edge rows
	// and columns by a quarter pixel.
	const f32 left = core::min_(core::min_(x[0], x[1]), core::min_(x[2], x[3]));
	const f32 right = core::max_(core::max_(x[0], x[1]), core::max_(x[2], x[3]));
	const f32 bottom = core::min_(core::min_(y[0], y[1]), core::min_(y[2], y[3]));
	const f32 top = core::max_(core::max_(y[0], y[1]), core::max_(y[2], y[3]));
	const f32 pixelX = 2.0f / (f32)ScreenSize.Width;
	const f32 pixelY = 2.0f / (f32)ScreenSize.Height;
	const f32 slackX = 0.1f * pixelX;
	const f32 slackY = 0.1f * pixelY;
	if (left + slackX > -1.0f + 0.25f * pixelX || right - slackX < 1.0f - 0.25f * pixelX
			|| bottom + slackY > -1.0f + 0.25f * pixelY || top - slackY < 1.0f - 0.25f * pixelY)
		return false;
	u32 corner[4];
	u32 cornersSeen = 0;
	for (u32 i = 0; i < 4; ++i)
	{
		const bool atLeft = x[i] <= left + slackX;
		const bool atRight = x[i] >= right - slackX;
		const bool atBottom = y[i] <= bottom + slackY;
		const bool atTop = y[i] >= top - slackY;
		if (atLeft == atRight || atBottom == atTop)
			return false;
		corner[i] = (atRight ? 1u : 0u) + (atTop ? 2u : 0u);
		cornersSeen |= 1u << corner[i];
	}
	if (cornersSeen != 15u)
		return false;
	// the two triangles leave out opposite corners: together they are the rectangle
	u32 indices[6];
	for (u32 i = 0; i < 6; ++i)
		indices[i] = iType == EIT_32BIT ? static_cast<const u32*>(indexList)[i] : static_cast<const u16*>(indexList)[i];
	u32 leftOut[2];
	for (u32 t = 0; t < 2; ++t)
	{
		u32 used = 0;
		for (u32 k = 0; k < 3; ++k)
			used |= indices[3 * t + k] < 4 ? 1u << indices[3 * t + k] : 16u;
		if (used & 16u)
			return false;
		u32 missing = 4;
		u32 count = 0;
		for (u32 v = 0; v < 4; ++v)
		{
			if (used & (1u << v))
				++count;
			else
				missing = v;
		}
		if (count != 3)
			return false;
		leftOut[t] = missing;
	}
	if ((corner[leftOut[0]] ^ corner[leftOut[1]]) != 3u)
		return false;
	if (GL.glIsEnabled(GL_STENCIL_TEST))
		return false;

	const f32 inv = 1.0f / 255.0f;
	GL.glClearColor(c[0] * inv, c[1] * inv, c[2] * inv, 1.0f);
	GL.glClear(GL_COLOR_BUFFER_BIT);
	return true;
}

void COpenGLESDriver::draw3DLine(const core::vector3df& start, const core::vector3df& end, SColor color)
{
	setRenderStates3DMode();
	resumeBlend();
	// the line's colour is what unit 0 modulates
	setModulateAsReplace(false);
	++DrawCalls;
	// GL may read the points after the call returns
	Line3DVertices[0] = start.X;
	Line3DVertices[1] = start.Y;
	Line3DVertices[2] = start.Z;
	Line3DVertices[3] = end.X;
	Line3DVertices[4] = end.Y;
	Line3DVertices[5] = end.Z;
	GL.glColor4ub((GLubyte)color.getRed(), (GLubyte)color.getGreen(), (GLubyte)color.getBlue(),
			(GLubyte)color.getAlpha());
	// An unlit material's diffuse colour stands for GL's current colour: record the line's
	// so the next material sets its own again instead of taking it as already there.
	if (!LastMaterial.Lighting)
		LastMaterial.DiffuseColor = color;
	GL.glEnableClientState(GL_VERTEX_ARRAY);
	GL.glVertexPointer(3, GL_FLOAT, 0, Line3DVertices);
	GL.glDrawArrays(GL_LINES, 0, 2);
	GL.glDisableClientState(GL_VERTEX_ARRAY);
}

// Hardware buffers -------------------------------------------------------------------

CNullDriver::SHWBufferLink* COpenGLESDriver::createHardwareBuffer(const scene::IMeshBuffer* mb)
{
	if (!mb || (mb->getHardwareMappingHint_Vertex() == scene::EHM_NEVER &&
			mb->getHardwareMappingHint_Index() == scene::EHM_NEVER))
		return 0;

	SHWBufferLink_opengl* link = new SHWBufferLink_opengl(mb);
	link->ChangedID_Vertex = mb->getChangedID_Vertex();
	link->ChangedID_Index = mb->getChangedID_Index();
	link->Mapped_Vertex = mb->getHardwareMappingHint_Vertex();
	link->Mapped_Index = mb->getHardwareMappingHint_Index();
	HardwareBufferMap.insert(mb, link);

	if (!updateHardwareBuffer(link))
	{
		deleteHardwareBuffer(link);
		return 0;
	}
	return link;
}

bool COpenGLESDriver::updateHardwareBuffer(SHWBufferLink* hwLink)
{
	if (!hwLink)
		return false;
	SHWBufferLink_opengl* link = static_cast<SHWBufferLink_opengl*>(hwLink);
	const scene::IMeshBuffer* mb = link->MeshBuffer;

	if (link->Mapped_Vertex != scene::EHM_NEVER &&
			(link->ChangedID_Vertex != mb->getChangedID_Vertex() || !link->vbo_verticesID))
	{
		link->ChangedID_Vertex = mb->getChangedID_Vertex();
		if (!updateVertexHardwareBuffer(link))
			return false;
	}
	if (link->Mapped_Index != scene::EHM_NEVER &&
			(link->ChangedID_Index != mb->getChangedID_Index() || !link->vbo_indicesID))
	{
		link->ChangedID_Index = mb->getChangedID_Index();
		if (!updateIndexHardwareBuffer(link))
			return false;
	}
	return true;
}

namespace
{
// GL ES 1.1 knows no stream usage: streamed data is uploaded as dynamic.
GLenum bufferUsage(u32 hint)
{
	return hint == scene::EHM_STATIC ? GL_STATIC_DRAW : GL_DYNAMIC_DRAW;
}
}

bool COpenGLESDriver::updateVertexHardwareBuffer(SHWBufferLink_opengl* link)
{
	if (!link)
		return false;
	const scene::IMeshBuffer* mb = link->MeshBuffer;
	const u32 pitch = vertexPitch(mb->getVertexType());
	if (!pitch)
		return false;
	const u32 count = mb->getVertexCount();
	const u32 bytes = count * pitch;
	const u8* src = static_cast<const u8*>(mb->getVertices());

	drainGLErrors();
	const bool created = !link->vbo_verticesID;
	if (created)
	{
		GL.glGenBuffers(1, &link->vbo_verticesID);
		if (!link->vbo_verticesID)
			return false;
	}
	GL.glBindBuffer(GL_ARRAY_BUFFER, link->vbo_verticesID);
	if (created || link->vbo_verticesSize < bytes)
	{
		link->vbo_verticesSize = bytes;
		GL.glBufferData(GL_ARRAY_BUFFER, bytes, 0, bufferUsage(link->Mapped_Vertex));
	}

	// The copy with colours in GL's byte order goes up in pieces through a stack buffer:
	// no allocation, whatever the size.
	u32 chunk[1024];
	const u32 perChunk = sizeof(chunk) / pitch;
	for (u32 first = 0; first < count; first += perChunk)
	{
		const u32 n = core::min_(perChunk, count - first);
		u8* dst = reinterpret_cast<u8*>(chunk);
		memcpy(dst, src + (size_t)first * pitch, (size_t)n * pitch);
		u8* colour = dst + 24;
		for (u32 i = 0; i < n; ++i, colour += pitch)
		{
			u32 c;
			memcpy(&c, colour, 4);
			const u8 rgba[4] = { (u8)(c >> 16), (u8)(c >> 8), (u8)c, (u8)(c >> 24) };
			memcpy(colour, rgba, 4);
		}
		GL.glBufferSubData(GL_ARRAY_BUFFER, (GLintptr)first * pitch, (GLsizeiptr)n * pitch, dst);
	}
	GL.glBindBuffer(GL_ARRAY_BUFFER, 0);
	return GL.glGetError() == GL_NO_ERROR;
}

bool COpenGLESDriver::updateIndexHardwareBuffer(SHWBufferLink_opengl* link)
{
	if (!link)
		return false;
	const scene::IMeshBuffer* mb = link->MeshBuffer;
	u32 indexSize;
	switch (mb->getIndexType())
	{
	case EIT_16BIT: indexSize = 2; break;
	case EIT_32BIT: indexSize = 4; break;
	default: return false;
	}
	const u32 bytes = mb->getIndexCount() * indexSize;

	drainGLErrors();
	const bool created = !link->vbo_indicesID;
	if (created)
	{
		GL.glGenBuffers(1, &link->vbo_indicesID);
		if (!link->vbo_indicesID)
			return false;
	}
	GL.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, link->vbo_indicesID);
	if (created || link->vbo_indicesSize < bytes)
	{
		link->vbo_indicesSize = bytes;
		GL.glBufferData(GL_ELEMENT_ARRAY_BUFFER, bytes, mb->getIndices(), bufferUsage(link->Mapped_Index));
	}
	else
		GL.glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, bytes, mb->getIndices());
	GL.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
	return GL.glGetError() == GL_NO_ERROR;
}

void COpenGLESDriver::drawHardwareBuffer(SHWBufferLink* hwLink)
{
	if (!hwLink)
		return;
	SHWBufferLink_opengl* link = static_cast<SHWBufferLink_opengl*>(hwLink);
	updateHardwareBuffer(link);
	link->LastUsed = 0;

	const scene::IMeshBuffer* mb = link->MeshBuffer;
	const scene::E_PRIMITIVE_TYPE pType = mb->getPrimitiveType();
	// The material decides below whether the CPU must read the arrays: the sphere-map
	// generators read vertices, wireframe fans and quad strips read indices. GL buffers
	// cannot be read back, so those draws take the mesh buffer's own arrays.
	setRenderStates3DMode();
	const bool cpuVertices = SphereMapMask != 0;
	const bool cpuIndices = Material.Wireframe &&
		(pType == scene::EPT_TRIANGLE_FAN || pType == scene::EPT_QUAD_STRIP);

	const void* vertices = mb->getVertices();
	const void* indices = mb->getIndices();
	const bool bindVertices = link->Mapped_Vertex != scene::EHM_NEVER && link->vbo_verticesID && !cpuVertices;
	const bool bindIndices = link->Mapped_Index != scene::EHM_NEVER && link->vbo_indicesID && !cpuIndices;
	if (bindVertices)
	{
		GL.glBindBuffer(GL_ARRAY_BUFFER, link->vbo_verticesID);
		vertices = 0;
	}
	if (bindIndices)
	{
		GL.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, link->vbo_indicesID);
		indices = 0;
	}

	drawVertexPrimitiveList(vertices, mb->getVertexCount(), indices, mb->getIndexCount() / 3,
			mb->getVertexType(), pType, mb->getIndexType());

	if (bindVertices)
		GL.glBindBuffer(GL_ARRAY_BUFFER, 0);
	if (bindIndices)
		GL.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void COpenGLESDriver::deleteHardwareBuffer(SHWBufferLink* hwLink)
{
	if (!hwLink)
		return;
	SHWBufferLink_opengl* link = static_cast<SHWBufferLink_opengl*>(hwLink);
	if (link->vbo_verticesID)
	{
		GL.glDeleteBuffers(1, &link->vbo_verticesID);
		link->vbo_verticesID = 0;
	}
	if (link->vbo_indicesID)
	{
		GL.glDeleteBuffers(1, &link->vbo_indicesID);
		link->vbo_indicesID = 0;
	}
	CNullDriver::deleteHardwareBuffer(link);
}

} // end namespace video
} // end namespace irr
