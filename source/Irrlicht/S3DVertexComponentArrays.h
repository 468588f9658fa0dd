// Vertex type 3: a mesh's vertices as separate, possibly quantised arrays. Positions and
// the first texture coordinates may be small integers with a scale and an offset; the
// driver hands the raw arrays to GL and undoes the quantisation with a matrix.
#ifndef __S_3D_VERTEX_COMPONENT_ARRAYS_H_INCLUDED__
#define __S_3D_VERTEX_COMPONENT_ARRAYS_H_INCLUDED__

#include "irrTypes.h"
#include "S3DVertex.h"
#include "SColor.h"
#include "vector2d.h"
#include "vector3d.h"

#include <GLES/gl.h>

#include <cstring>

namespace irr
{
namespace video
{

//! The vertex type of component arrays. The published enumeration stops at 2; 3 lies in
//! its value range, so the cast is well defined. The published getVertexPitchFromType
//! answers sizeof(S3DVertex) for it: type 3 has no pitch, check for it first.
constexpr E_VERTEX_TYPE EVT_COMPONENT_ARRAYS = (E_VERTEX_TYPE)3;

//! How one component array is stored. Only EVCT_FLOAT is taken as it is: every other
//! type, the two scaled float types included, goes through the scale and offset where
//! the component has them (positions, first texture coordinates).
enum E_VERTEX_COMPONENT_TYPE
{
	EVCT_BYTE = 0,
	EVCT_UNSIGNED_BYTE = 1,
	EVCT_SHORT = 2,
	EVCT_UNSIGNED_SHORT = 3,
	EVCT_SCALED_FLOAT = 4,
	EVCT_SCALED_FLOAT_2 = 5,
	EVCT_FLOAT = 6,
	EVCT_COUNT = 7
};

//! GL data type of each component type, indexed by E_VERTEX_COMPONENT_TYPE.
const GLenum VertexComponentTypeMap[EVCT_COUNT] =
{
	GL_BYTE, GL_UNSIGNED_BYTE, GL_SHORT, GL_UNSIGNED_SHORT, GL_FLOAT, GL_FLOAT, GL_FLOAT
};

//! Bytes of one value of each component type.
const u32 VertexComponentTypeSize[EVCT_COUNT] = { 1, 1, 2, 2, 4, 4, 4 };

//! The GL data type of a component type, 0 for a type outside the table (so a bad
//! descriptor cannot index past it).
inline GLenum getVertexComponentGLType(s32 type)
{
	return (type >= 0 && type < EVCT_COUNT) ? VertexComponentTypeMap[type] : 0;
}

//! One component array: its type, its data (null when the vertices lack the component)
//! and the bytes from one vertex to the next (0: tightly packed, as GL reads it).
struct SVertexComponentArray
{
	s32 Type = EVCT_FLOAT;
	const void* Data = 0;
	s32 Stride = 0;

	bool isPresent() const { return Data != 0 && Type >= 0 && Type < EVCT_COUNT; }

	//! Bytes from one vertex to the next for `components` values per vertex.
	u32 getEffectiveStride(u32 components) const
	{
		return Stride ? (u32)Stride : components * VertexComponentTypeSize[Type];
	}

	//! The stored value of one component, converted to float without any scaling.
	//! Call only when isPresent().
	f32 readRaw(u32 vertex, u32 component, u32 components) const
	{
		const u8* p = (const u8*)Data + (size_t)vertex * getEffectiveStride(components)
			+ component * VertexComponentTypeSize[Type];
		switch (Type)
		{
		case EVCT_BYTE: { s8 v; memcpy(&v, p, 1); return (f32)v; }
		case EVCT_UNSIGNED_BYTE: return (f32)*p;
		case EVCT_SHORT: { s16 v; memcpy(&v, p, 2); return (f32)v; }
		case EVCT_UNSIGNED_SHORT: { u16 v; memcpy(&v, p, 2); return (f32)v; }
		default: { f32 v; memcpy(&v, p, 4); return v; }
		}
	}

	//! The value GL makes of a component it normalises (normals, colours): signed
	//! integers map to -1..1 as (2c + 1) / (2^bits - 1), unsigned ones to 0..1.
	f32 readNormalized(u32 vertex, u32 component, u32 components) const
	{
		const f32 raw = readRaw(vertex, component, components);
		switch (Type)
		{
		case EVCT_BYTE: return (2.f * raw + 1.f) / 255.f;
		case EVCT_UNSIGNED_BYTE: return raw / 255.f;
		case EVCT_SHORT: return (2.f * raw + 1.f) / 65535.f;
		case EVCT_UNSIGNED_SHORT: return raw / 65535.f;
		default: return raw;
		}
	}
};

//! A typed view of a component array, as the triangle selector reads positions:
//! TVector<TComponent> is one stored element, TVector<f32> the real value.
template <template <class> class TVector, class TComponent>
struct SAccessorEx
{
	s32 Type;
	s32 Stride;
	const TComponent* Data;
	f32 Scale[3];
	f32 Offset[3];

	//! The real value of element `index`: raw times scale plus offset, per axis.
	TVector<f32> get(u32 index) const
	{
		const u32 stride = Stride ? (u32)Stride : 3 * sizeof(TComponent);
		TComponent raw[3];
		memcpy(raw, (const u8*)Data + (size_t)index * stride, sizeof(raw));
		return TVector<f32>((f32)raw[0] * Scale[0] + Offset[0],
				(f32)raw[1] * Scale[1] + Offset[1],
				(f32)raw[2] * Scale[2] + Offset[2]);
	}
};

//! The vertices of vertex type 3. The field order is fixed: drawing code and mesh
//! sources share it.
struct S3DVertexComponentArrays
{
	SVertexComponentArray Position;
	SVertexComponentArray Normal;
	SVertexComponentArray TexCoord0;
	SVertexComponentArray TexCoord1;
	SVertexComponentArray Color;
	core::vector3df PositionScale = core::vector3df(1.f, 1.f, 1.f);
	core::vector3df PositionOffset = core::vector3df(0.f, 0.f, 0.f);
	core::vector2df TexCoord0Scale = core::vector2df(1.f, 1.f);
	core::vector2df TexCoord0Offset = core::vector2df(0.f, 0.f);

	//! Position scale and offset, null when positions are plain floats.
	const core::vector3df* getPositionScale() const
	{
		return Position.Type == EVCT_FLOAT ? 0 : &PositionScale;
	}
	const core::vector3df* getPositionOffset() const
	{
		return Position.Type == EVCT_FLOAT ? 0 : &PositionOffset;
	}

	//! First texture coordinates' scale and offset, null when they are plain floats.
	const core::vector2df* getTexCoord0Scale() const
	{
		return TexCoord0.Type == EVCT_FLOAT ? 0 : &TexCoord0Scale;
	}
	const core::vector2df* getTexCoord0Offset() const
	{
		return TexCoord0.Type == EVCT_FLOAT ? 0 : &TexCoord0Offset;
	}

	//! Short positions: -1 without positions or when they are not shorts, else 0.
	s32 getPositionAccessor(SAccessorEx<core::vector3d, s16>& accessor) const
	{
		if (!Position.Data || Position.Type != EVCT_SHORT)
			return -1;
		fillAccessor(accessor, PositionScale, PositionOffset);
		return 0;
	}

	//! Float positions: -1 without positions or when they are not plain floats, else 0
	//! with scale (1, 1, 1) and offset (0, 0, 0).
	s32 getPositionAccessor(SAccessorEx<core::vector3d, f32>& accessor) const
	{
		if (!Position.Data || Position.Type != EVCT_FLOAT)
			return -1;
		fillAccessor(accessor, core::vector3df(1.f, 1.f, 1.f), core::vector3df(0.f, 0.f, 0.f));
		return 0;
	}

	// The values GL sees for vertex i once the driver's matrices have undone the
	// quantisation. Each needs its component present.

	core::vector3df getPosition(u32 i) const
	{
		core::vector3df p(Position.readRaw(i, 0, 3), Position.readRaw(i, 1, 3), Position.readRaw(i, 2, 3));
		if (Position.Type != EVCT_FLOAT)
			p = p * PositionScale + PositionOffset;
		return p;
	}

	core::vector3df getNormal(u32 i) const
	{
		return core::vector3df(Normal.readNormalized(i, 0, 3), Normal.readNormalized(i, 1, 3),
				Normal.readNormalized(i, 2, 3));
	}

	core::vector2df getTexCoord0(u32 i) const
	{
		core::vector2df t(TexCoord0.readRaw(i, 0, 2), TexCoord0.readRaw(i, 1, 2));
		if (TexCoord0.Type != EVCT_FLOAT)
			t = t * TexCoord0Scale + TexCoord0Offset;
		return t;
	}

	//! Second texture coordinates are never scaled nor normalised.
	core::vector2df getTexCoord1(u32 i) const
	{
		return core::vector2df(TexCoord1.readRaw(i, 0, 2), TexCoord1.readRaw(i, 1, 2));
	}

	//! Colour arrays hold red, green, blue, alpha.
	SColor getColor(u32 i) const
	{
		if (Color.Type == EVCT_UNSIGNED_BYTE)
			return SColor((u32)Color.readRaw(i, 3, 4), (u32)Color.readRaw(i, 0, 4),
					(u32)Color.readRaw(i, 1, 4), (u32)Color.readRaw(i, 2, 4));
		u32 c[4];
		for (u32 k = 0; k < 4; ++k)
		{
			const f32 v = core::clamp(Color.readNormalized(i, k, 4), 0.f, 1.f);
			c[k] = (u32)(v * 255.f + 0.5f);
		}
		return SColor(c[3], c[0], c[1], c[2]);
	}

	//! Vertex i as a float vertex (see expandVertexComponentArrays); needs positions.
	void expandVertex(u32 i, S3DVertex& v, SColor missingColor) const
	{
		v.Pos = getPosition(i);
		v.Normal = Normal.isPresent() ? getNormal(i) : core::vector3df(0.f, 0.f, 1.f);
		v.Color = Color.isPresent() ? getColor(i) : missingColor;
		v.TCoords = TexCoord0.isPresent() ? getTexCoord0(i) : core::vector2df(0.f, 0.f);
	}

private:
	template <class TComponent>
	void fillAccessor(SAccessorEx<core::vector3d, TComponent>& a, const core::vector3df& scale,
			const core::vector3df& offset) const
	{
		a.Type = Position.Type;
		a.Stride = Position.Stride;
		a.Data = (const TComponent*)Position.Data;
		a.Scale[0] = scale.X; a.Scale[1] = scale.Y; a.Scale[2] = scale.Z;
		a.Offset[0] = offset.X; a.Offset[1] = offset.Y; a.Offset[2] = offset.Z;
	}
};

//! Expands component arrays into float vertices carrying what GL would see: positions
//! and first texture coordinates after scale and offset, normals and colours as GL
//! normalises them. Missing normals become GL's initial (0, 0, 1), missing colours
//! `missingColor`, missing texture coordinates (0, 0). False, writing nothing, without
//! positions.
inline bool expandVertexComponentArrays(const S3DVertexComponentArrays& arrays, u32 vertexCount,
		S3DVertex* out, SColor missingColor = SColor(0xFFFFFFFF))
{
	if (!arrays.Position.isPresent())
		return false;
	for (u32 i = 0; i < vertexCount; ++i)
		arrays.expandVertex(i, out[i], missingColor);
	return true;
}

//! The same, keeping the second texture coordinates.
inline bool expandVertexComponentArrays(const S3DVertexComponentArrays& arrays, u32 vertexCount,
		S3DVertex2TCoords* out, SColor missingColor = SColor(0xFFFFFFFF))
{
	if (!arrays.Position.isPresent())
		return false;
	for (u32 i = 0; i < vertexCount; ++i)
	{
		arrays.expandVertex(i, out[i], missingColor);
		out[i].TCoords2 = arrays.TexCoord1.isPresent() ? arrays.getTexCoord1(i) : core::vector2df(0.f, 0.f);
	}
	return true;
}

} // end namespace video
} // end namespace irr

#endif
