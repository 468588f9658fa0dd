// The material record. Flags follow this engine's 0..13 numbering, and the record carries
// the game's alpha factor and add level after the second type parameter.
#ifndef __S_MATERIAL_H_INCLUDED__
#define __S_MATERIAL_H_INCLUDED__

#include "SColor.h"
#include "matrix4.h"
#include "irrArray.h"
#include "irrMath.h"
#include "EMaterialTypes.h"
#include "EMaterialFlags.h"
#include "SMaterialLayer.h"

namespace irr
{
namespace video
{
class ITexture;

// The values run from 0 to 10 and must stay below 16, because pack_textureBlendFunc gives each
// factor four bits.
enum E_BLEND_FACTOR
{
	EBF_ZERO = 0, EBF_ONE, EBF_DST_COLOR, EBF_ONE_MINUS_DST_COLOR, EBF_SRC_COLOR,
	EBF_ONE_MINUS_SRC_COLOR, EBF_SRC_ALPHA, EBF_ONE_MINUS_SRC_ALPHA, EBF_DST_ALPHA,
	EBF_ONE_MINUS_DST_ALPHA, EBF_SRC_ALPHA_SATURATE
};

enum E_BLEND_OPERATION
{
	// The last value is 9, which fits the four-bit BlendOperation field of SMaterial; a value
	// above 15 would not.
	EBO_NONE = 0, EBO_ADD, EBO_SUBTRACT, EBO_REVSUBTRACT, EBO_MIN, EBO_MAX,
	EBO_MIN_FACTOR, EBO_MAX_FACTOR, EBO_MIN_ALPHA, EBO_MAX_ALPHA
};

enum E_MODULATE_FUNC
{
	EMFN_MODULATE_1X = 1, EMFN_MODULATE_2X = 2, EMFN_MODULATE_4X = 4
};

// The first two numbers matter: SMaterial::setFlag stores a bool straight into ZBuffer, so false
// becomes ECFN_NEVER (0) and true becomes ECFN_LESSEQUAL (1).
enum E_COMPARISON_FUNC
{
	ECFN_NEVER = 0, ECFN_LESSEQUAL = 1, ECFN_EQUAL = 2, ECFN_LESS, ECFN_NOTEQUAL,
	ECFN_GREATEREQUAL, ECFN_GREATER, ECFN_ALWAYS
};

// One bit for each channel, so planes combine with a bitwise or: red 2, green 4 and blue 8 make
// ECP_RGB, 14. ECP_ALL, 15, just fills the four-bit ColorMask field.
enum E_COLOR_PLANE
{
	ECP_NONE = 0, ECP_ALPHA = 1, ECP_RED = 2, ECP_GREEN = 4, ECP_BLUE = 8, ECP_RGB = 14, ECP_ALL = 15
};

enum E_ALPHA_SOURCE
{
	EAS_NONE = 0, EAS_VERTEX_COLOR, EAS_TEXTURE
};

//! Packs source and destination factors, modulation and alpha source into one float parameter.
inline f32 pack_textureBlendFunc(const E_BLEND_FACTOR srcFact, const E_BLEND_FACTOR dstFact,
		const E_MODULATE_FUNC modulate = EMFN_MODULATE_1X, const u32 alphaSource = EAS_TEXTURE)
{
	// Four bits go to each value, alpha source highest. EBF_SRC_ALPHA (6) and
	// EBF_ONE_MINUS_SRC_ALPHA (7) with the defaults give 0x2000 | 0x0100 | 0x60 | 0x7 = 0x2167. FR
	// then reinterprets these bits as a float, so the result is no meaningful quantity: store and
	// copy it, but do no arithmetic on it.
	const u32 bits = (alphaSource << 12) | (modulate << 8) | (srcFact << 4) | dstFact;
	return FR(bits);
}

inline void unpack_textureBlendFunc(E_BLEND_FACTOR& srcFact, E_BLEND_FACTOR& dstFact,
		E_MODULATE_FUNC& modulo, u32& alphaSource, const f32 param)
{
	// IR takes back the exact bits that FR stored, so 0x2167 yields alpha source 2, modulation 1
	// and factors 6 and 7. The default MaterialTypeParam of 0.0 yields zero throughout, and 0 is
	// not one of the E_MODULATE_FUNC values.
	const u32 bits = IR(param);
	alphaSource = (bits & 0xF000) >> 12;
	modulo = E_MODULATE_FUNC((bits & 0x0F00) >> 8);
	srcFact = E_BLEND_FACTOR((bits & 0x00F0) >> 4);
	dstFact = E_BLEND_FACTOR(bits & 0x000F);
}

// True for factors that read an alpha value, from the source or the destination; the constant and
// colour factors answer false.
inline bool textureBlendFunc_hasAlpha(const E_BLEND_FACTOR factor)
{
	return factor == EBF_SRC_ALPHA || factor == EBF_ONE_MINUS_SRC_ALPHA ||
		factor == EBF_DST_ALPHA || factor == EBF_ONE_MINUS_DST_ALPHA ||
		factor == EBF_SRC_ALPHA_SATURATE;
}

// These are bits to be tested with a mask, not by equality: EAAM_QUALITY (3) contains EAAM_SIMPLE
// (1), and EAAM_FULL_BASIC (15) is 3 | 4 | 8.
enum E_ANTI_ALIASING_MODE
{
	EAAM_OFF = 0, EAAM_SIMPLE = 1, EAAM_QUALITY = 3, EAAM_LINE_SMOOTH = 4,
	EAAM_POINT_SMOOTH = 8, EAAM_FULL_BASIC = 15, EAAM_ALPHA_TO_COVERAGE = 16
};

enum E_COLOR_MATERIAL
{
	ECM_NONE = 0, ECM_DIFFUSE, ECM_AMBIENT, ECM_EMISSIVE, ECM_SPECULAR, ECM_DIFFUSE_AND_AMBIENT
};

enum E_POLYGON_OFFSET
{
	EPO_BACK = 0, EPO_FRONT = 1
};

const c8* const PolygonOffsetDirectionNames[] = { "Back", "Front", 0 };

const u32 MATERIAL_MAX_TEXTURES = _IRR_MATERIAL_MAX_TEXTURES_;

// Holds the full render state of a surface as a value that can be copied and compared. Copying,
// assignment and comparison name the fields one by one, so a new field must be added to the
// constructor, operator= and operator!=; left out of the last, two materials differing only in it
// would count as equal.
class SMaterial
{
public:
	SMaterial()
	: MaterialType(EMT_SOLID), AmbientColor(255, 255, 255, 255), DiffuseColor(255, 255, 255, 255),
	  EmissiveColor(0, 0, 0, 0), SpecularColor(255, 255, 255, 255), Shininess(0.0f),
	  MaterialTypeParam(0.0f), MaterialTypeParam2(0.0f), AlphaFactor(1.0f), AddLevel(0.0f),
	  Thickness(1.0f), ZBuffer(ECFN_LESSEQUAL), AntiAliasing(EAAM_SIMPLE), ColorMask(ECP_ALL),
	  ColorMaterial(ECM_DIFFUSE), BlendOperation(EBO_NONE), PolygonOffsetFactor(0),
	  PolygonOffsetDirection(EPO_FRONT), Wireframe(false), PointCloud(false), GouraudShading(true),
	  Lighting(true), ZWriteEnable(true), BackfaceCulling(true), FrontfaceCulling(false),
	  FogEnable(false), NormalizeNormals(false), UseMipMaps(true)
	{
	}

	// The other fields hold no value until the assignment runs, so operator= must write every one
	// of them.
	SMaterial(const SMaterial& other)
	{
		// the layers' texture matrices are owned pointers: start them empty before copying
		for (u32 i = 0; i < MATERIAL_MAX_TEXTURES; ++i)
			TextureLayer[i].TextureMatrix = 0;
		*this = other;
	}

	SMaterial& operator=(const SMaterial& other)
	{
		if (this == &other)
			return *this;
		MaterialType = other.MaterialType;
		AmbientColor = other.AmbientColor;
		DiffuseColor = other.DiffuseColor;
		EmissiveColor = other.EmissiveColor;
		SpecularColor = other.SpecularColor;
		Shininess = other.Shininess;
		MaterialTypeParam = other.MaterialTypeParam;
		MaterialTypeParam2 = other.MaterialTypeParam2;
		AlphaFactor = other.AlphaFactor;
		AddLevel = other.AddLevel;
		Thickness = other.Thickness;
		// The layers are assigned through their own operator, since each owns its texture matrix;
		// a bytewise copy would leave two materials with one matrix.
		for (u32 i = 0; i < MATERIAL_MAX_TEXTURES; ++i)
			TextureLayer[i] = other.TextureLayer[i];
		ZBuffer = other.ZBuffer;
		AntiAliasing = other.AntiAliasing;
		ColorMask = other.ColorMask;
		ColorMaterial = other.ColorMaterial;
		BlendOperation = other.BlendOperation;
		PolygonOffsetFactor = other.PolygonOffsetFactor;
		PolygonOffsetDirection = other.PolygonOffsetDirection;
		Wireframe = other.Wireframe;
		PointCloud = other.PointCloud;
		GouraudShading = other.GouraudShading;
		Lighting = other.Lighting;
		ZWriteEnable = other.ZWriteEnable;
		BackfaceCulling = other.BackfaceCulling;
		FrontfaceCulling = other.FrontfaceCulling;
		FogEnable = other.FogEnable;
		NormalizeNormals = other.NormalizeNormals;
		UseMipMaps = other.UseMipMaps;
		return *this;
	}

	SMaterialLayer TextureLayer[MATERIAL_MAX_TEXTURES];
	E_MATERIAL_TYPE MaterialType;
	SColor AmbientColor;
	SColor DiffuseColor;
	SColor EmissiveColor;
	SColor SpecularColor;
	f32 Shininess;
	f32 MaterialTypeParam;
	f32 MaterialTypeParam2;
	//! Fade of the game's vertex-alpha materials (1.0: opaque).
	f32 AlphaFactor;
	//! Grey level the game's colour-add material adds (the highlight pulse).
	f32 AddLevel;
	f32 Thickness;
	u8 ZBuffer;
	u8 AntiAliasing;
	// The bit widths limit what can be stored: 0 to 15 here, and 0 to 7 in ColorMaterial and
	// PolygonOffsetFactor. A larger number loses its upper bits, so an offset factor of 8 becomes
	// 0.
	u8 ColorMask:4;
	u8 ColorMaterial:3;
	E_BLEND_OPERATION BlendOperation:4;
	u8 PolygonOffsetFactor:3;
	E_POLYGON_OFFSET PolygonOffsetDirection:1;
	bool Wireframe:1;
	bool PointCloud:1;
	bool GouraudShading:1;
	bool Lighting:1;
	bool ZWriteEnable:1;
	bool BackfaceCulling:1;
	bool FrontfaceCulling:1;
	bool FogEnable:1;
	bool NormalizeNormals:1;
	bool UseMipMaps:1;

	// Unlike the const overload this has no range check, so i must be below MATERIAL_MAX_TEXTURES.
	// Whether the material is const decides which overload a call gets.
	core::matrix4& getTextureMatrix(u32 i) { return TextureLayer[i].getTextureMatrix(); }

	const core::matrix4& getTextureMatrix(u32 i) const
	{
		// An index out of range gets the shared identity matrix, so the returned reference is
		// valid for any i. That matrix is a dynamically initialised global, so static initialisers
		// must not rely on it.
		return i < MATERIAL_MAX_TEXTURES ? TextureLayer[i].getTextureMatrix() : core::IdentityMatrix;
	}

	void setTextureMatrix(u32 i, const core::matrix4& mat)
	{
		if (i < MATERIAL_MAX_TEXTURES)
			TextureLayer[i].setTextureMatrix(mat);
	}

	ITexture* getTexture(u32 i) const { return i < MATERIAL_MAX_TEXTURES ? TextureLayer[i].Texture : 0; }

	// Takes no reference with grab(), so the caller must see that the texture outlives its use
	// here. An index out of range is ignored.
	void setTexture(u32 i, ITexture* tex)
	{
		if (i < MATERIAL_MAX_TEXTURES)
			TextureLayer[i].Texture = tex;
	}

	//! Sets one of the fourteen flags; the filter and wrap flags reach all texture layers.
	void setFlag(E_MATERIAL_FLAG flag, bool value)
	{
		switch (flag)
		{
		case EMF_WIREFRAME: Wireframe = value; break;
		case EMF_POINTCLOUD: PointCloud = value; break;
		case EMF_GOURAUD_SHADING: GouraudShading = value; break;
		case EMF_LIGHTING: Lighting = value; break;
		// Replaces whatever comparison was set: a material using ECFN_GREATER ends up with
		// ECFN_LESSEQUAL after true.
		case EMF_ZBUFFER: ZBuffer = value; break;
		case EMF_ZWRITE_ENABLE: ZWriteEnable = value; break;
		case EMF_BACK_FACE_CULLING: BackfaceCulling = value; break;
		case EMF_FRONT_FACE_CULLING: FrontfaceCulling = value; break;
		case EMF_BILINEAR_FILTER:
			for (u32 i = 0; i < MATERIAL_MAX_TEXTURES; ++i)
				TextureLayer[i].BilinearFilter = value;
			break;
		case EMF_TRILINEAR_FILTER:
			for (u32 i = 0; i < MATERIAL_MAX_TEXTURES; ++i)
				TextureLayer[i].TrilinearFilter = value;
			break;
		case EMF_ANISOTROPIC_FILTER:
			// The layer field is a number rather than a switch, so true asks for its highest
			// eight-bit value, 255.
			for (u32 i = 0; i < MATERIAL_MAX_TEXTURES; ++i)
				TextureLayer[i].AnisotropicFilter = value ? 0xFF : 0;
			break;
		case EMF_FOG_ENABLE: FogEnable = value; break;
		case EMF_NORMALIZE_NORMALS: NormalizeNormals = value; break;
		case EMF_TEXTURE_WRAP:
			for (u32 i = 0; i < MATERIAL_MAX_TEXTURES; ++i)
			{
				// The bool becomes the number of a clamp mode, 1 for true and 0 for false, so
				// other modes have to be set on the layer directly.
				TextureLayer[i].TextureWrapU = (E_TEXTURE_CLAMP)value;
				TextureLayer[i].TextureWrapV = (E_TEXTURE_CLAMP)value;
			}
			break;
		default:
			break;
		}
	}

	bool getFlag(E_MATERIAL_FLAG flag) const
	{
		switch (flag)
		{
		case EMF_WIREFRAME: return Wireframe;
		case EMF_POINTCLOUD: return PointCloud;
		case EMF_GOURAUD_SHADING: return GouraudShading;
		case EMF_LIGHTING: return Lighting;
		// Any comparison but ECFN_NEVER counts as on, even ECFN_ALWAYS. Reading the flag and
		// writing it back therefore does not preserve the comparison function.
		case EMF_ZBUFFER: return ZBuffer != ECFN_NEVER;
		case EMF_ZWRITE_ENABLE: return ZWriteEnable;
		case EMF_BACK_FACE_CULLING: return BackfaceCulling;
		case EMF_FRONT_FACE_CULLING: return FrontfaceCulling;
		// The per-layer flags are answered from layer 0 alone. After setFlag all layers agree, but
		// layers changed one at a time may differ from this answer.
		case EMF_BILINEAR_FILTER: return TextureLayer[0].BilinearFilter;
		case EMF_TRILINEAR_FILTER: return TextureLayer[0].TrilinearFilter;
		case EMF_ANISOTROPIC_FILTER: return TextureLayer[0].AnisotropicFilter != 0;
		case EMF_FOG_ENABLE: return FogEnable;
		case EMF_NORMALIZE_NORMALS: return NormalizeNormals;
		case EMF_TEXTURE_WRAP: return TextureLayer[0].TextureWrapU != 0;
		default: return false;
		}
	}

	bool operator!=(const SMaterial& b) const
	{
		// Floats are compared exactly, so the slightest difference in a parameter makes two
		// materials unequal.
		bool different = MaterialType != b.MaterialType || AmbientColor != b.AmbientColor ||
			DiffuseColor != b.DiffuseColor || EmissiveColor != b.EmissiveColor ||
			SpecularColor != b.SpecularColor || Shininess != b.Shininess ||
			MaterialTypeParam != b.MaterialTypeParam || MaterialTypeParam2 != b.MaterialTypeParam2 ||
			AlphaFactor != b.AlphaFactor || AddLevel != b.AddLevel || Thickness != b.Thickness ||
			Wireframe != b.Wireframe || PointCloud != b.PointCloud ||
			GouraudShading != b.GouraudShading || Lighting != b.Lighting || ZBuffer != b.ZBuffer ||
			ZWriteEnable != b.ZWriteEnable || BackfaceCulling != b.BackfaceCulling ||
			FrontfaceCulling != b.FrontfaceCulling || FogEnable != b.FogEnable ||
			NormalizeNormals != b.NormalizeNormals || AntiAliasing != b.AntiAliasing ||
			ColorMask != b.ColorMask || ColorMaterial != b.ColorMaterial ||
			BlendOperation != b.BlendOperation || PolygonOffsetFactor != b.PolygonOffsetFactor ||
			PolygonOffsetDirection != b.PolygonOffsetDirection || UseMipMaps != b.UseMipMaps;
		// Layers are compared only while all else is equal, and the loop ends at the first one
		// that differs.
		for (u32 i = 0; (i < MATERIAL_MAX_TEXTURES) && !different; ++i)
			different |= (TextureLayer[i] != b.TextureLayer[i]);
		return different;
	}

	// Built on operator!= so that the list of compared fields exists once.
	bool operator==(const SMaterial& b) const { return !(b != *this); }

	// Decides by material type alone. A solid material with an AlphaFactor of 0.5 answers false,
	// and so does a type number registered through addMaterialRenderer, since only these four
	// types are listed.
	bool isTransparent() const
	{
		return MaterialType == EMT_TRANSPARENT_ADD_COLOR || MaterialType == EMT_TRANSPARENT_ALPHA_CHANNEL ||
			MaterialType == EMT_TRANSPARENT_VERTEX_ALPHA || MaterialType == EMT_TRANSPARENT_REFLECTION_2_LAYER;
	}
};

//! Default material; defined with the engine's other globals.
IRRLICHT_API extern SMaterial IdentityMaterial;

} // end namespace video
} // end namespace irr

#endif
