// Materials as attribute sets, as scene files and mesh files store them. Material types are
// written and read by the names of the driver's material-renderer table.
#include "CNullDriver.h"
#include "CAttributes.h"

namespace irr
{
namespace video
{

namespace
{
//! Texture wrap modes of this engine line, in value order.
const c8* const TextureWrapNames[] =
{
	"texture_clamp_repeat",
	"texture_clamp_clamp",
	"texture_clamp_clamp_to_edge",
	"texture_clamp_clamp_to_border",
	"texture_clamp_mirror",
	0
};

//! Attribute name of a texture layer: the prefix and the layer number 1 to 4.
struct LayerName
{
	LayerName(const c8* prefix, u32 layer)
	{
		u32 n = 0;
		while (prefix[n] && n < sizeof(Text) - 2)
		{
			Text[n] = prefix[n];
			++n;
		}
		Text[n] = (c8)('1' + layer);
		Text[n + 1] = 0;
	}
	operator const c8*() const { return Text; }
	c8 Text[32];
};
}

io::IAttributes* CNullDriver::createAttributesFromMaterial(const video::SMaterial& material,
		io::SAttributeReadWriteOptions*)
{
	io::CAttributes* attr = new io::CAttributes(this);

	// a game renderer (26 and above) has no literal and is written as the empty text
	attr->addEnum("Type", material.MaterialType, sBuiltInMaterialTypeNames);
	attr->addColor("Ambient", material.AmbientColor);
	attr->addColor("Diffuse", material.DiffuseColor);
	attr->addColor("Emissive", material.EmissiveColor);
	attr->addColor("Specular", material.SpecularColor);
	attr->addFloat("Shininess", material.Shininess);
	attr->addFloat("Param1", material.MaterialTypeParam);
	attr->addFloat("Param2", material.MaterialTypeParam2);

	u32 i;
	for (i = 0; i < MATERIAL_MAX_TEXTURES; ++i)
		attr->addTexture(LayerName("Texture", i), material.getTexture(i));

	attr->addBool("Wireframe", material.Wireframe);
	attr->addBool("GouraudShading", material.GouraudShading);
	attr->addBool("Lighting", material.Lighting);
	attr->addBool("ZWriteEnable", material.ZWriteEnable);
	attr->addInt("ZBuffer", material.ZBuffer);
	attr->addBool("BackfaceCulling", material.BackfaceCulling);
	attr->addBool("FrontfaceCulling", material.FrontfaceCulling);
	attr->addBool("FogEnable", material.FogEnable);
	attr->addBool("NormalizeNormals", material.NormalizeNormals);

	for (i = 0; i < MATERIAL_MAX_TEXTURES; ++i)
		attr->addBool(LayerName("BilinearFilter", i), material.TextureLayer[i].BilinearFilter);
	for (i = 0; i < MATERIAL_MAX_TEXTURES; ++i)
		attr->addBool(LayerName("TrilinearFilter", i), material.TextureLayer[i].TrilinearFilter);
	for (i = 0; i < MATERIAL_MAX_TEXTURES; ++i)
		attr->addBool(LayerName("AnisotropicFilter", i), material.TextureLayer[i].AnisotropicFilter != 0);
	for (i = 0; i < MATERIAL_MAX_TEXTURES; ++i)
		attr->addEnum(LayerName("TextureWrap", i), material.TextureLayer[i].TextureWrapU, TextureWrapNames);

	return attr;
}

void CNullDriver::fillMaterialStructureFromAttributes(video::SMaterial& outMaterial, io::IAttributes* attr)
{
	if (!attr)
		return;

	// exact names, letter case significant; the first entry of the table wins
	outMaterial.MaterialType = EMT_SOLID;
	const core::stringc type = attr->getAttributeAsString("Type");
	for (u32 id = 0; id < MaterialRenderers.size(); ++id)
	{
		if (type == MaterialRenderers[id].Name)
		{
			outMaterial.MaterialType = (E_MATERIAL_TYPE)id;
			break;
		}
	}

	outMaterial.AmbientColor = attr->getAttributeAsColor("Ambient");
	outMaterial.DiffuseColor = attr->getAttributeAsColor("Diffuse");
	outMaterial.EmissiveColor = attr->getAttributeAsColor("Emissive");
	outMaterial.SpecularColor = attr->getAttributeAsColor("Specular");
	outMaterial.Shininess = attr->getAttributeAsFloat("Shininess");
	outMaterial.MaterialTypeParam = attr->getAttributeAsFloat("Param1");
	outMaterial.MaterialTypeParam2 = attr->getAttributeAsFloat("Param2");

	u32 i;
	for (i = 0; i < MATERIAL_MAX_TEXTURES; ++i)
		outMaterial.setTexture(i, attr->getAttributeAsTexture(LayerName("Texture", i)));

	outMaterial.Wireframe = attr->getAttributeAsBool("Wireframe");
	outMaterial.GouraudShading = attr->getAttributeAsBool("GouraudShading");
	outMaterial.Lighting = attr->getAttributeAsBool("Lighting");
	outMaterial.ZWriteEnable = attr->getAttributeAsBool("ZWriteEnable");
	outMaterial.ZBuffer = (u8)attr->getAttributeAsInt("ZBuffer");
	outMaterial.BackfaceCulling = attr->getAttributeAsBool("BackfaceCulling");
	outMaterial.FrontfaceCulling = attr->getAttributeAsBool("FrontfaceCulling");
	outMaterial.FogEnable = attr->getAttributeAsBool("FogEnable");
	outMaterial.NormalizeNormals = attr->getAttributeAsBool("NormalizeNormals");

	// an un-numbered filter attribute, as older files have, sets all four layers
	if (attr->existsAttribute("BilinearFilter"))
		outMaterial.setFlag(EMF_BILINEAR_FILTER, attr->getAttributeAsBool("BilinearFilter"));
	else
		for (i = 0; i < MATERIAL_MAX_TEXTURES; ++i)
			outMaterial.TextureLayer[i].BilinearFilter = attr->getAttributeAsBool(LayerName("BilinearFilter", i));

	if (attr->existsAttribute("TrilinearFilter"))
		outMaterial.setFlag(EMF_TRILINEAR_FILTER, attr->getAttributeAsBool("TrilinearFilter"));
	else
		for (i = 0; i < MATERIAL_MAX_TEXTURES; ++i)
			outMaterial.TextureLayer[i].TrilinearFilter = attr->getAttributeAsBool(LayerName("TrilinearFilter", i));

	if (attr->existsAttribute("AnisotropicFilter"))
		outMaterial.setFlag(EMF_ANISOTROPIC_FILTER, attr->getAttributeAsBool("AnisotropicFilter"));
	else
		for (i = 0; i < MATERIAL_MAX_TEXTURES; ++i)
			outMaterial.TextureLayer[i].AnisotropicFilter =
					attr->getAttributeAsBool(LayerName("AnisotropicFilter", i)) ? 0xFF : 0;

	for (i = 0; i < MATERIAL_MAX_TEXTURES; ++i)
	{
		const s32 wrap = attr->getAttributeAsEnumeration(LayerName("TextureWrap", i), TextureWrapNames);
		// a missing or unknown wrap name repeats, as a new material does
		const E_TEXTURE_CLAMP mode = wrap < 0 ? ETC_REPEAT : (E_TEXTURE_CLAMP)wrap;
		outMaterial.TextureLayer[i].TextureWrapU = mode;
		outMaterial.TextureLayer[i].TextureWrapV = mode;
	}
}

} // end namespace video
} // end namespace irr
