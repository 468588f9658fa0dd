#include "CNullDriver.h"
#include "os.h"
#include "CImage.h"
#include "CAttributes.h"
#include "IReadFile.h"
#include "IWriteFile.h"
#include "IImageLoader.h"
#include "IImageWriter.h"
#include "CMeshManipulator.h"
#include "S3DVertex.h"
#include <math.h>

namespace irr
{
namespace video
{

IImageLoader* createImageLoaderBMP();
IImageLoader* createImageLoaderTGA();
IImageLoader* createImageLoaderPNG();
IImageWriter* createImageWriterBMP();

namespace
{
//! Texture of a driver without a graphics library: keeps size and format only.
class CNullTexture : public ITexture
{
public:
	CNullTexture(const io::path& name, const core::dimension2d<u32>& size, ECOLOR_FORMAT format)
	: ITexture(name), Size(size), Format(format) {}

	virtual void* lock(E_TEXTURE_LOCK_MODE mode = ETLM_READ_WRITE, u32 mipmapLevel = 0) { return 0; }
	virtual void unlock() {}
	virtual const core::dimension2d<u32>& getOriginalSize() const { return Size; }
	virtual const core::dimension2d<u32>& getSize() const { return Size; }
	virtual E_DRIVER_TYPE getDriverType() const { return EDT_NULL; }
	virtual ECOLOR_FORMAT getColorFormat() const { return Format; }
	virtual u32 getPitch() const { return 0; }
	virtual void regenerateMipMapLevels(void* mipmapData = 0) {}

private:
	core::dimension2d<u32> Size;
	ECOLOR_FORMAT Format;
};
}

CNullDriver::CNullDriver(io::IFileSystem* io, const core::dimension2d<u32>& screenSize)
: TexturesSorted(true), FileSystem(io), MeshManipulator(0), ViewPort(0, 0, 0, 0), ScreenSize(screenSize),
  PrimitivesDrawn(0), DrawCalls(0), DrawCalls2D(0), TextureBindings(0), TextureCreationFlags(0),
  FogStart(50.0f), FogEnd(100.0f), FogDensity(0.01f), FogColor(0, 255, 255, 255), LinearFog(true),
  PixelFog(false), RangeFog(false), AllowZWriteOnTransparent(false), MaxTextureSize(0, 0),
  AmbientLight(0.0f, 0.0f, 0.0f, 1.0f)
{
	if (FileSystem)
		FileSystem->grab();

	MeshManipulator = new scene::CMeshManipulator();

	SurfaceLoaders.push_back(createImageLoaderBMP());
	SurfaceLoaders.push_back(createImageLoaderTGA());
	SurfaceLoaders.push_back(createImageLoaderPNG());
	SurfaceWriters.push_back(createImageWriterBMP());

	setFog();
	setTextureCreationFlag(ETCF_ALWAYS_32_BIT, true);
	setTextureCreationFlag(ETCF_CREATE_MIP_MAPS, true);
	ViewPort = core::rect<s32>(core::position2d<s32>(0, 0), core::dimension2di(screenSize));

	for (u32 i = 0; i < video::EVDF_COUNT; ++i)
		FeatureEnabled[i] = true;
}

CNullDriver::~CNullDriver()
{
	if (FileSystem)
		FileSystem->drop();
	if (MeshManipulator)
		MeshManipulator->drop();
	deleteAllTextures();
	for (u32 i = 0; i < SurfaceLoaders.size(); ++i)
		SurfaceLoaders[i]->drop();
	for (u32 i = 0; i < SurfaceWriters.size(); ++i)
		SurfaceWriters[i]->drop();
	deleteMaterialRenders();
}

bool CNullDriver::beginScene(bool, bool, SColor, void*, core::rect<s32>*)
{
	PrimitivesDrawn = 0;
	DrawCalls = 0;
	DrawCalls2D = 0;
	TextureBindings = 0;
	return true;
}

bool CNullDriver::endScene()
{
	FPSCounter.registerFrame(os::Timer::getRealTime(), PrimitivesDrawn, DrawCalls, DrawCalls2D, TextureBindings);
	return true;
}

ITexture* CNullDriver::findTexture(const c8* filename)
{
	if (!filename)
		return 0;
	const io::path name = FileSystem ? FileSystem->getAbsolutePath(filename) : io::path(filename);
	for (u32 i = 0; i < Textures.size(); ++i)
		if (Textures[i]->getName().getPath() == name)
			return Textures[i];
	return 0;
}

ITexture* CNullDriver::getTexture(const c8* filename)
{
	if (!filename)
		return 0;
	ITexture* texture = findTexture(filename);
	if (texture)
		return texture;
	io::IReadFile* file = FileSystem ? FileSystem->createAndOpenFile(filename) : 0;
	if (!file)
	{
		os::Printer::log("Could not open file of texture", filename, ELL_WARNING);
		return 0;
	}
	texture = loadTextureFromFile(file, FileSystem->getAbsolutePath(filename));
	file->drop();
	if (texture)
	{
		addTexture(texture);
		texture->drop();
	}
	return texture;
}

ITexture* CNullDriver::getTexture(io::IReadFile* file, bool)
{
	if (!file)
		return 0;
	ITexture* texture = findTexture(file->getFileName().c_str());
	if (texture)
		return texture;
	texture = loadTextureFromFile(file);
	if (texture)
	{
		addTexture(texture);
		texture->drop();
	}
	return texture;
}

ITexture* CNullDriver::loadTextureFromFile(io::IReadFile* file, const io::path& hashName)
{
	IImage* image = createImageFromFile(file);
	if (!image)
		return 0;
	ITexture* texture = createDeviceDependentTexture(image, hashName.size() ? hashName : file->getFileName());
	image->drop();
	return texture;
}

ITexture* CNullDriver::createDeviceDependentTexture(IImage* surface, const io::path& name, void*)
{
	return new CNullTexture(name, surface->getDimension(), surface->getColorFormat());
}

ITexture* CNullDriver::getTextureByIndex(u32 index)
{
	return index < Textures.size() ? Textures[index] : 0;
}

void CNullDriver::renameTexture(ITexture* texture, const c8* newName)
{
	if (!texture || !newName)
		return;
	texture->setName(FileSystem ? FileSystem->getAbsolutePath(newName) : io::path(newName));
	TexturesSorted = false;
}

void CNullDriver::addTexture(ITexture* texture)
{
	if (!texture)
		return;
	texture->grab();
	Textures.push_back(texture);
	TexturesSorted = false;
}

ITexture* CNullDriver::addTexture(const core::dimension2d<u32>& size, const c8* name, ECOLOR_FORMAT format)
{
	if (!name || !size.Width || !size.Height)
		return 0;
	ITexture* t = new CNullTexture(name, size, format);
	addTexture(t);
	t->drop();
	return t;
}

ITexture* CNullDriver::addTexture(const c8* name, IImage* image)
{
	if (!name || !image)
		return 0;
	ITexture* t = createDeviceDependentTexture(image, name);
	addTexture(t);
	t->drop();
	return t;
}

ITexture* CNullDriver::createRenderTargetTexture(const core::dimension2d<u32>& size, const c8* name)
{
	os::Printer::log("createRenderTargetTexture is deprecated, use addRenderTargetTexture istead", ELL_INFORMATION);
	ITexture* tex = addRenderTargetTexture(size, name, ECF_A8R8G8B8);
	if (tex)
		tex->grab();
	return tex;
}

void CNullDriver::removeTexture(ITexture* texture)
{
	for (u32 i = 0; i < Textures.size(); ++i)
	{
		if (Textures[i] == texture)
		{
			texture->drop();
			Textures.erase(i);
			return;
		}
	}
}

void CNullDriver::removeAllTextures()
{
	deleteAllTextures();
}

void CNullDriver::deleteAllTextures()
{
	for (u32 i = 0; i < Textures.size(); ++i)
		Textures[i]->drop();
	Textures.clear();
	TexturesSorted = true;
}

void CNullDriver::removeHardwareBuffer(const scene::IMeshBuffer*)
{
}

void CNullDriver::removeAllHardwareBuffers()
{
}

void CNullDriver::drawVertexPrimitiveList(const void*, u32, const void*, u32 primCount, E_VERTEX_TYPE,
		scene::E_PRIMITIVE_TYPE, E_INDEX_TYPE)
{
	PrimitivesDrawn += primCount;
	++DrawCalls;
}

void CNullDriver::drawIndexedTriangleList(const S3DVertex* v, u32 vc, const u16* i, u32 tc)
{
	drawVertexPrimitiveList(v, vc, i, tc, EVT_STANDARD, scene::EPT_TRIANGLES, EIT_16BIT);
}

void CNullDriver::drawIndexedTriangleList(const S3DVertex2TCoords* v, u32 vc, const u16* i, u32 tc)
{
	drawVertexPrimitiveList(v, vc, i, tc, EVT_2TCOORDS, scene::EPT_TRIANGLES, EIT_16BIT);
}

void CNullDriver::drawIndexedTriangleList(const S3DVertexTangents* v, u32 vc, const u16* i, u32 tc)
{
	drawVertexPrimitiveList(v, vc, i, tc, EVT_TANGENTS, scene::EPT_TRIANGLES, EIT_16BIT);
}

void CNullDriver::drawIndexedTriangleFan(const S3DVertex* v, u32 vc, const u16* i, u32 tc)
{
	drawVertexPrimitiveList(v, vc, i, tc, EVT_STANDARD, scene::EPT_TRIANGLE_FAN, EIT_16BIT);
}

void CNullDriver::drawIndexedTriangleFan(const S3DVertex2TCoords* v, u32 vc, const u16* i, u32 tc)
{
	drawVertexPrimitiveList(v, vc, i, tc, EVT_2TCOORDS, scene::EPT_TRIANGLE_FAN, EIT_16BIT);
}

void CNullDriver::draw3DTriangle(const core::triangle3df& triangle, SColor color)
{
	draw3DLine(triangle.pointA, triangle.pointB, color);
	draw3DLine(triangle.pointB, triangle.pointC, color);
	draw3DLine(triangle.pointC, triangle.pointA, color);
}

void CNullDriver::draw3DBox(const core::aabbox3d<f32>& box, SColor color)
{
	core::vector3df edges[8];
	box.getEdges(edges);
	draw3DLine(edges[5], edges[1], color);
	draw3DLine(edges[1], edges[3], color);
	draw3DLine(edges[3], edges[7], color);
	draw3DLine(edges[7], edges[5], color);
	draw3DLine(edges[0], edges[2], color);
	draw3DLine(edges[2], edges[6], color);
	draw3DLine(edges[6], edges[4], color);
	draw3DLine(edges[4], edges[0], color);
	draw3DLine(edges[1], edges[0], color);
	draw3DLine(edges[3], edges[2], color);
	draw3DLine(edges[7], edges[6], color);
	draw3DLine(edges[5], edges[4], color);
}

void CNullDriver::draw2DImage(const ITexture* texture, const core::position2d<s32>& destPos)
{
	if (!texture)
		return;
	draw2DImage(texture, destPos, core::rect<s32>(core::position2d<s32>(0, 0),
			core::dimension2di(texture->getOriginalSize())));
}

void CNullDriver::draw2DImage(const ITexture* texture, const core::position2d<s32>& pos,
		const core::array<core::rect<s32> >& sourceRects, const core::array<s32>& indices,
		s32 kerningWidth, const core::rect<s32>* clipRect, SColor color, bool useAlphaChannelOfTexture)
{
	core::position2d<s32> target(pos);
	for (u32 i = 0; i < indices.size(); ++i)
	{
		draw2DImage(texture, target, sourceRects[indices[i]], clipRect, color, useAlphaChannelOfTexture);
		target.X += sourceRects[indices[i]].getWidth();
		target.X += kerningWidth;
	}
}

void CNullDriver::draw2DPolygon(core::position2d<s32> center, f32 radius, SColor color, s32 count)
{
	if (count < 2)
		return;
	core::position2d<s32> first;
	core::position2d<s32> a, b;
	for (s32 j = 0; j < count; ++j)
	{
		b = a;
		const f32 p = j / (f32)count * (core::PI * 2);
		a = center + core::position2d<s32>((s32)(sin(p) * radius), (s32)(cos(p) * radius));
		if (j == 0)
			first = a;
		else
			draw2DLine(a, b, color);
	}
	draw2DLine(a, first, color);
}

void CNullDriver::drawMeshBuffer(const scene::IMeshBuffer* mb)
{
	if (!mb)
		return;
	drawVertexPrimitiveList(mb->getVertices(), mb->getVertexCount(), mb->getIndices(),
			mb->getIndexCount() / 3, mb->getVertexType(), mb->getPrimitiveType(), mb->getIndexType());
}

void CNullDriver::setFog(SColor color, bool linearFog, f32 start, f32 end, f32 density, bool pixelFog, bool rangeFog)
{
	FogColor = color;
	LinearFog = linearFog;
	FogStart = start;
	FogEnd = end;
	FogDensity = density;
	PixelFog = pixelFog;
	RangeFog = rangeFog;
}

u32 CNullDriver::getPrimitiveCountDrawn(u32 mode) const
{
	if (mode == 0)
		return FPSCounter.getPrimitive();
	if (mode == 1)
		return FPSCounter.getPrimitiveAverage();
	return FPSCounter.getPrimitiveTotal();
}

s32 CNullDriver::addDynamicLight(const SLight& light)
{
	Lights.push_back(light);
	return Lights.size() - 1;
}

void CNullDriver::addExternalImageLoader(IImageLoader* loader)
{
	if (!loader)
		return;
	loader->grab();
	SurfaceLoaders.push_back(loader);
}

void CNullDriver::addExternalImageWriter(IImageWriter* writer)
{
	if (!writer)
		return;
	writer->grab();
	SurfaceWriters.push_back(writer);
}

void CNullDriver::setTextureCreationFlag(E_TEXTURE_CREATION_FLAG flag, bool enabled)
{
	// the four bit-depth and quality flags exclude one another
	if (enabled && (flag == ETCF_ALWAYS_16_BIT || flag == ETCF_ALWAYS_32_BIT ||
			flag == ETCF_OPTIMIZED_FOR_QUALITY || flag == ETCF_OPTIMIZED_FOR_SPEED))
	{
		setTextureCreationFlag(ETCF_ALWAYS_16_BIT, false);
		setTextureCreationFlag(ETCF_ALWAYS_32_BIT, false);
		setTextureCreationFlag(ETCF_OPTIMIZED_FOR_QUALITY, false);
		setTextureCreationFlag(ETCF_OPTIMIZED_FOR_SPEED, false);
	}
	TextureCreationFlags = (TextureCreationFlags & ~flag) | ((enabled ? 1u : 0u) * flag);
}

IImage* CNullDriver::createImageFromFile(const c8* filename)
{
	if (!filename || !FileSystem)
		return 0;
	io::IReadFile* file = FileSystem->createAndOpenFile(filename);
	if (!file)
	{
		os::Printer::log("Could not open file of image", filename, ELL_WARNING);
		return 0;
	}
	IImage* image = createImageFromFile(file);
	file->drop();
	return image;
}

IImage* CNullDriver::createImageFromFile(io::IReadFile* file)
{
	if (!file)
		return 0;
	for (s32 i = SurfaceLoaders.size() - 1; i >= 0; --i)
	{
		if (SurfaceLoaders[i]->isALoadableFileExtension(file->getFileName()))
		{
			file->seek(0);
			IImage* image = SurfaceLoaders[i]->loadImage(file);
			if (image)
				return image;
		}
	}
	for (s32 i = SurfaceLoaders.size() - 1; i >= 0; --i)
	{
		file->seek(0);
		if (SurfaceLoaders[i]->isALoadableFileFormat(file))
		{
			file->seek(0);
			IImage* image = SurfaceLoaders[i]->loadImage(file);
			if (image)
				return image;
		}
	}
	return 0;
}

bool CNullDriver::writeImageToFile(IImage* image, const c8* filename, u32 param)
{
	if (!image || !filename || !FileSystem)
		return false;
	for (u32 i = 0; i < SurfaceWriters.size(); ++i)
	{
		if (!SurfaceWriters[i]->isAWriteableFileExtension(filename))
			continue;
		io::IWriteFile* file = FileSystem->createAndWriteFile(filename);
		if (!file)
			continue;
		const bool written = SurfaceWriters[i]->writeImage(file, image, param);
		file->drop();
		if (written)
			return true;
	}
	return false;
}

IImage* CNullDriver::createImageFromData(ECOLOR_FORMAT format, const core::dimension2d<u32>& size, void* data,
		bool ownForeignMemory, bool deleteMemory)
{
	return new CImage(format, size, data, ownForeignMemory, deleteMemory);
}

IImage* CNullDriver::createImage(ECOLOR_FORMAT format, const core::dimension2d<u32>& size)
{
	return new CImage(format, size);
}

IImage* CNullDriver::createImage(ECOLOR_FORMAT format, IImage* imageToCopy)
{
	CImage* tmp = new CImage(format, imageToCopy->getDimension());
	imageToCopy->copyTo(tmp);
	return tmp;
}

IImage* CNullDriver::createImage(IImage* imageToCopy, const core::position2d<s32>& pos, const core::dimension2d<u32>& size)
{
	CImage* tmp = new CImage(imageToCopy->getColorFormat(), imageToCopy->getDimension());
	imageToCopy->copyTo(tmp, core::position2di(0, 0), core::recti(pos, size));
	return tmp;
}

void CNullDriver::OnResize(const core::dimension2d<u32>& size)
{
	if (ViewPort.getWidth() == (s32)ScreenSize.Width && ViewPort.getHeight() == (s32)ScreenSize.Height)
		ViewPort = core::rect<s32>(core::position2d<s32>(0, 0), core::dimension2di(size));
	ScreenSize = size;
}

s32 CNullDriver::addMaterialRenderer(IMaterialRenderer* renderer, const c8* name)
{
	if (!renderer)
		return -1;
	SMaterialRenderer r;
	r.Renderer = renderer;
	if (name)
		r.Name = name;
	else if (MaterialRenderers.size() < EMT_BUILT_IN_COUNT)
		r.Name = sBuiltInMaterialTypeNames[MaterialRenderers.size()];
	MaterialRenderers.push_back(r);
	renderer->grab();
	return MaterialRenderers.size() - 1;
}

s32 CNullDriver::addAndDropMaterialRenderer(IMaterialRenderer* m)
{
	const s32 id = addMaterialRenderer(m);
	if (m)
		m->drop();
	return id;
}

IMaterialRenderer* CNullDriver::getMaterialRenderer(u32 idx)
{
	return idx < MaterialRenderers.size() ? MaterialRenderers[idx].Renderer : 0;
}

const c8* CNullDriver::getMaterialRendererName(u32 idx) const
{
	return idx < MaterialRenderers.size() ? MaterialRenderers[idx].Name.c_str() : 0;
}

void CNullDriver::setMaterialRendererName(s32 idx, const c8* name)
{
	if (idx < EMT_BUILT_IN_COUNT || idx >= (s32)MaterialRenderers.size())
		return;
	MaterialRenderers[idx].Name = name ? name : "";
}

void CNullDriver::deleteMaterialRenders()
{
	for (u32 i = 0; i < MaterialRenderers.size(); ++i)
		MaterialRenderers[i].Renderer->drop();
	MaterialRenderers.clear();
}

io::IAttributes* CNullDriver::createAttributesFromMaterial(const video::SMaterial& material,
		io::SAttributeReadWriteOptions*)
{
	io::CAttributes* attr = new io::CAttributes(this);
	attr->addEnum("Type", material.MaterialType, sBuiltInMaterialTypeNames);
	attr->addColor("Ambient", material.AmbientColor);
	attr->addColor("Diffuse", material.DiffuseColor);
	attr->addColor("Emissive", material.EmissiveColor);
	attr->addColor("Specular", material.SpecularColor);
	attr->addFloat("Shininess", material.Shininess);
	attr->addFloat("Param1", material.MaterialTypeParam);
	attr->addFloat("Param2", material.MaterialTypeParam2);
	attr->addBool("Wireframe", material.Wireframe);
	attr->addBool("GouraudShading", material.GouraudShading);
	attr->addBool("Lighting", material.Lighting);
	attr->addBool("ZWriteEnable", material.ZWriteEnable);
	attr->addInt("ZBuffer", material.ZBuffer);
	attr->addBool("BackfaceCulling", material.BackfaceCulling);
	attr->addBool("FrontfaceCulling", material.FrontfaceCulling);
	attr->addBool("FogEnable", material.FogEnable);
	attr->addBool("NormalizeNormals", material.NormalizeNormals);
	return attr;
}

void CNullDriver::fillMaterialStructureFromAttributes(video::SMaterial& outMaterial, io::IAttributes* attr)
{
	if (!attr)
		return;
	outMaterial.MaterialType = video::EMT_SOLID;
	const core::stringc name = attr->getAttributeAsString("Type");
	for (u32 i = 0; i < MaterialRenderers.size(); ++i)
		if (name == MaterialRenderers[i].Name)
			outMaterial.MaterialType = (video::E_MATERIAL_TYPE)i;
	outMaterial.AmbientColor = attr->getAttributeAsColor("Ambient");
	outMaterial.DiffuseColor = attr->getAttributeAsColor("Diffuse");
	outMaterial.EmissiveColor = attr->getAttributeAsColor("Emissive");
	outMaterial.SpecularColor = attr->getAttributeAsColor("Specular");
	outMaterial.Shininess = attr->getAttributeAsFloat("Shininess");
	outMaterial.MaterialTypeParam = attr->getAttributeAsFloat("Param1");
	outMaterial.MaterialTypeParam2 = attr->getAttributeAsFloat("Param2");
	outMaterial.Wireframe = attr->getAttributeAsBool("Wireframe");
	outMaterial.GouraudShading = attr->getAttributeAsBool("GouraudShading");
	outMaterial.Lighting = attr->getAttributeAsBool("Lighting");
	outMaterial.ZWriteEnable = attr->getAttributeAsBool("ZWriteEnable");
	outMaterial.ZBuffer = (u8)attr->getAttributeAsInt("ZBuffer");
	outMaterial.BackfaceCulling = attr->getAttributeAsBool("BackfaceCulling");
	outMaterial.FrontfaceCulling = attr->getAttributeAsBool("FrontfaceCulling");
	outMaterial.FogEnable = attr->getAttributeAsBool("FogEnable");
	outMaterial.NormalizeNormals = attr->getAttributeAsBool("NormalizeNormals");
}

bool CNullDriver::checkPrimitiveCount(u32 prmCount) const
{
	const u32 m = getMaximalPrimitiveCount();
	if (prmCount > m)
	{
		char tmp[1024];
		snprintf(tmp, sizeof(tmp), "Could not draw triangles, too many primitives(%u), maxium is %u.", prmCount, m);
		os::Printer::log(tmp, ELL_ERROR);
		return false;
	}
	return true;
}

void CNullDriver::printVersion()
{
	core::stringw namePrint = L"Using renderer: ";
	namePrint += getName();
	os::Printer::log(namePrint.c_str(), ELL_INFORMATION);
}

IVideoDriver* createNullDriver(io::IFileSystem* io, const core::dimension2d<u32>& screenSize)
{
	CNullDriver* nullDriver = new CNullDriver(io, screenSize);
	// a plain renderer under every built-in name, so material ids resolve
	for (u32 i = 0; sBuiltInMaterialTypeNames[i]; ++i)
	{
		IMaterialRenderer* imr = new IMaterialRenderer();
		nullDriver->addMaterialRenderer(imr);
		imr->drop();
	}
	return nullDriver;
}

} // end namespace video

void video::IVideoDriver::drawMeshBufferNormals(const scene::IMeshBuffer* mb, f32 length, SColor color)
{
	const u32 count = mb->getVertexCount();
	for (u32 i = 0; i < count; ++i)
	{
		core::vector3df normalizedNormal = mb->getNormal(i);
		const core::vector3df& pos = mb->getPosition(i);
		draw3DLine(pos, pos + (normalizedNormal * length), color);
	}
}

} // end namespace irr
