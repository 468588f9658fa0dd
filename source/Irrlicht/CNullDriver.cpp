// The driver base: construction, frame bookkeeping, default drawing, images, lights, the
// material-renderer table, hardware-buffer links and the shader stubs. The texture registry,
// material attributes and the orientation transforms live in their own CNullDriver*.cpp.
#include "CNullDriver.h"
#include "CImageFileCheck.h"
#include "os.h"
#include "CGameClock.h"
#include "CImage.h"
#include "IReadFile.h"
#include "IWriteFile.h"
#include "IImageLoader.h"
#include "IImageWriter.h"
#include "CMeshManipulator.h"
#include "S3DVertex.h"
#include <math.h>
#include <stdio.h>

namespace irr
{
namespace video
{

// These factories are declared by hand instead of through a header, so a rename in the loader
// sources must be repeated here or the link fails.
IImageLoader* createImageLoaderBMP();
IImageLoader* createImageLoaderTGA();
IImageLoader* createImageLoaderPNG();
IImageWriter* createImageWriterBMP();

// The file system may be null: the driver then works, but loading or writing images by file name
// returns null or false. The driver holds its own reference to a given file system until the
// destructor drops it.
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

	// trial order of the loaders
	SurfaceLoaders.push_back(createImageLoaderBMP());
	SurfaceLoaders.push_back(createImageLoaderTGA());
	SurfaceLoaders.push_back(createImageLoaderPNG());
	SurfaceWriters.push_back(createImageWriterBMP());

	setFog();
	// This goes through the same exclusion rule as a caller's request, so the 32 bit flag stays
	// set only until another of the four depth and quality flags is enabled.
	setTextureCreationFlag(ETCF_ALWAYS_32_BIT, true);
	setTextureCreationFlag(ETCF_CREATE_MIP_MAPS, true);
	ViewPort = core::rect<s32>(core::position2d<s32>(0, 0), core::dimension2di(screenSize));

	// The array is not in the initialiser list, so its entries have no defined value before this
	// loop.
	for (u32 i = 0; i < video::EVDF_COUNT; ++i)
		FeatureEnabled[i] = true;
}

// By the time this body runs the derived part is gone, so virtual calls made from here reach the
// versions of this class. Anything a derived driver must release in its own way has to be released
// in its own destructor.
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
	// a derived driver has released its own buffers by now; only the links are left
	removeAllHardwareBuffers();
}

// Clears the counters that the draw calls add to and endScene hands to FPSCounter. Draw calls made
// between endScene and the next beginScene are therefore not reported.
bool CNullDriver::beginScene(bool, bool, SColor, void*, core::rect<s32>*)
{
	PrimitivesDrawn = 0;
	DrawCalls = 0;
	DrawCalls2D = 0;
	TextureBindings = 0;
	return true;
}

// Closes the frame: the counters go to FPSCounter first, then the hardware buffer links age by
// one. The age of a link is thus measured in endScene calls, not in time.
bool CNullDriver::endScene()
{
	FPSCounter.registerFrame(CGameClock::getRealTime(), PrimitivesDrawn, DrawCalls, DrawCalls2D, TextureBindings);
	updateAllHardwareBuffers();
	return true;
}

ITexture* CNullDriver::createRenderTargetTexture(const core::dimension2d<u32>& size, const c8* name)
{
	os::Printer::log("createRenderTargetTexture is deprecated, use addRenderTargetTexture istead", ELL_INFORMATION);
	ITexture* tex = addRenderTargetTexture(size, name, ECF_A8R8G8B8);
	// the old form handed its caller a reference of its own
	if (tex)
		tex->grab();
	return tex;
}

// Draws nothing and only counts. The triangle list and fan helpers below, and drawMeshBuffer for a
// buffer without a link, end up here unless a derived driver overrides it.
void CNullDriver::drawVertexPrimitiveList(const void*, u32, const void*, u32 primCount, E_VERTEX_TYPE,
		scene::E_PRIMITIVE_TYPE, E_INDEX_TYPE)
{
	PrimitivesDrawn += primCount;
	++DrawCalls;
}

// The vertex pointer loses its type in the call, so the EVT_ value passed along must match the
// pointer type of the overload. The same holds for the four overloads that follow.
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

// The last argument counts triangles, not indices: a fan of n triangles reads n + 2 indices, so a
// quad given as 4 indices is passed as 2.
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
	// the twelve edges between the corners as getEdges numbers them
	core::vector3df c[8];
	box.getEdges(c);
	// The first row loops around the odd corners, the second around the even ones, and the third
	// joins each odd corner to the even one numbered one below it. Each corner appears in exactly
	// three edges.
	static const u8 edges[12][2] =
	{
		{ 5, 1 }, { 1, 3 }, { 3, 7 }, { 7, 5 },
		{ 0, 2 }, { 2, 6 }, { 6, 4 }, { 4, 0 },
		{ 1, 0 }, { 3, 2 }, { 7, 6 }, { 5, 4 }
	};
	for (u32 i = 0; i < 12; ++i)
		draw3DLine(c[edges[i][0]], c[edges[i][1]], color);
}

void CNullDriver::draw2DImage(const ITexture* texture, const core::position2d<s32>& destPos)
{
	if (!texture)
		return;
	draw2DImage(texture, destPos, core::rect<s32>(core::position2d<s32>(0, 0),
			core::dimension2di(texture->getOriginalSize())));
}

// Draws a row of pieces of one texture, such as the letters of a text. Every entry of indices must
// name an element of sourceRects, as nothing here checks it. An empty indices array draws nothing.
void CNullDriver::draw2DImage(const ITexture* texture, const core::position2d<s32>& pos,
		const core::array<core::rect<s32> >& sourceRects, const core::array<s32>& indices,
		s32 kerningWidth, const core::rect<s32>* clipRect, SColor color, bool useAlphaChannelOfTexture)
{
	core::position2d<s32> target(pos);
	for (u32 i = 0; i < indices.size(); ++i)
	{
		const core::rect<s32>& source = sourceRects[indices[i]];
		draw2DImage(texture, target, source, clipRect, color, useAlphaChannelOfTexture);
		// Only X moves, so the row never wraps. With a piece 10 wide and a kerning of 1 the next
		// piece starts 11 further right; a negative kerning makes the pieces overlap.
		target.X += source.getWidth() + kerningWidth;
	}
}

// Joins count points on a circle with lines, starting at angle 0, which lies at center plus radius
// in Y. A count of 4 puts the points at 0, 90, 180 and 270 degrees. The casts cut each offset
// toward zero, so points can lie up to a pixel inside the circle.
void CNullDriver::draw2DPolygon(core::position2d<s32> center, f32 radius, SColor color, s32 count)
{
	if (count < 2)
		return;
	core::position2d<s32> first;
	core::position2d<s32> current;
	for (s32 j = 0; j < count; ++j)
	{
		// On the first pass this is still the default point; the branch on j keeps it from being
		// drawn.
		const core::position2d<s32> previous = current;
		const f32 a = j / (f32)count * (core::PI * 2);
		current = center + core::position2d<s32>((s32)(sin(a) * radius), (s32)(cos(a) * radius));
		if (j == 0)
			first = current;
		else
			draw2DLine(current, previous, color);
	}
	// The loop draws count - 1 edges, and this one closes the outline.
	draw2DLine(current, first, color);
}

// Prefers the hardware buffer and falls back to the plain arrays when getBufferLink gives no link,
// which is the normal case for small buffers and for those hinted EHM_NEVER on both parts.
void CNullDriver::drawMeshBuffer(const scene::IMeshBuffer* mb)
{
	if (!mb)
		return;
	SHWBufferLink* link = getBufferLink(mb);
	if (link)
	{
		drawHardwareBuffer(link);
		return;
	}
	// the count is index count / 3 whatever the primitive type, as the drivers expect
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

// Reads what endScene registered, so during a frame it does not include the primitives drawn so
// far. Any mode other than 0 and 1 gives the total.
u32 CNullDriver::getPrimitiveCountDrawn(u32 mode) const
{
	if (mode == 0)
		return FPSCounter.getPrimitive();
	if (mode == 1)
		return FPSCounter.getPrimitiveAverage();
	return FPSCounter.getPrimitiveTotal();
}

// The result is the position of the light in Lights, so it stays valid only while the lights
// before it stay in place.
s32 CNullDriver::addDynamicLight(const SLight& light)
{
	Lights.push_back(light);
	return Lights.size() - 1;
}

// The loader goes to the end of the list, so in each pass of createImageFromFile the built-in
// loaders are asked before it. The reference taken here is dropped in the destructor; a loader
// added twice is held and dropped twice.
void CNullDriver::addExternalImageLoader(IImageLoader* loader)
{
	if (!loader)
		return;
	loader->grab();
	SurfaceLoaders.push_back(loader);
}

// As with loaders, an added writer comes after the built-in one, and writeImageToFile reaches it
// only if no earlier writer has succeeded.
void CNullDriver::addExternalImageWriter(IImageWriter* writer)
{
	if (!writer)
		return;
	writer->grab();
	SurfaceWriters.push_back(writer);
}

// Turning on one of the four exclusive flags first clears all four, itself included, and then sets
// its own bit. Enabling ETCF_ALWAYS_16_BIT after construction thus removes ETCF_ALWAYS_32_BIT and
// leaves the mip map bit alone. Turning a flag off puts no other in its place, so all four may be
// off.
void CNullDriver::setTextureCreationFlag(E_TEXTURE_CREATION_FLAG flag, bool enabled)
{
	// the bit-depth and quality flags exclude one another
	if (enabled && (flag == ETCF_ALWAYS_16_BIT || flag == ETCF_ALWAYS_32_BIT ||
			flag == ETCF_OPTIMIZED_FOR_QUALITY || flag == ETCF_OPTIMIZED_FOR_SPEED))
	{
		// These calls pass false, which skips this branch, so the recursion goes one level deep.
		setTextureCreationFlag(ETCF_ALWAYS_16_BIT, false);
		setTextureCreationFlag(ETCF_ALWAYS_32_BIT, false);
		setTextureCreationFlag(ETCF_OPTIMIZED_FOR_QUALITY, false);
		setTextureCreationFlag(ETCF_OPTIMIZED_FOR_SPEED, false);
	}
	TextureCreationFlags = (TextureCreationFlags & ~(u32)flag) | (enabled ? (u32)flag : 0u);
}

// The file is only needed while the image is read and is dropped before returning. The image
// belongs to the caller, who has to drop it.
IImage* CNullDriver::createImageFromFile(const c8* filename)
{
	if (!filename)
		return 0;
	io::IReadFile* file = FileSystem ? FileSystem->createAndOpenFile(filename) : 0;
	if (!file)
	{
		os::Printer::log("Could not open file of image", filename, ELL_WARNING);
		return 0;
	}
	IImage* image = createImageFromFile(file);
	file->drop();
	return image;
}

// Offers the file to the loaders in two passes and returns the first image that one of them
// delivers. PNG data under a .tga name first goes to the loaders that claim .tga; if they refuse
// it or fail, the second pass asks every loader about the content. The caller keeps its reference
// to the file.
IImage* CNullDriver::createImageFromFile(io::IReadFile* file)
{
	if (!file)
		return 0;

	// The loaders trust the sizes in a file's header: each is handed only a file whose
	// header holds for that loader's format, and a refused file is named once no other
	// loader takes it.
	core::stringc refused;
	// by the name's extension first, then by content
	for (int byContent = 0; byContent < 2; ++byContent)
		for (u32 i = 0; i < SurfaceLoaders.size(); ++i)
		{
			// The previous loader's test, check or load may have left the read position anywhere,
			// and each loader has to start from the beginning.
			file->seek(0);
			if (byContent ? !SurfaceLoaders[i]->isALoadableFileFormat(file)
					: !SurfaceLoaders[i]->isALoadableFileExtension(file->getFileName()))
				continue;
			core::stringc why;
			if (!checkImageFile(file, imageFileFormatOf(SurfaceLoaders[i]), why))
			{
				// Only the first reason is kept, which comes from the loader that matched earliest
				// and so, where the extension matched, from the format the name promises.
				if (refused.empty())
					refused = why;
				continue;
			}
			// The format test and the header check have both read from the file, so it is rewound
			// once more for the loader itself.
			file->seek(0);
			IImage* image = SurfaceLoaders[i]->loadImage(file);
			if (image)
				return image;
		}
	// Reached only when no loader gave an image, so a refusal followed by a success leaves no
	// message. A file that no loader recognised has no reason to report and returns null without
	// one.
	if (!refused.empty())
		FileFaults.log(refused.c_str(), core::stringc(file->getFileName()).c_str(), ELL_ERROR);
	file->seek(0);
	return 0;
}

// The extension alone picks the writer. When a writer fails, the next one that accepts the
// extension opens the file anew and tries again. False can therefore leave a file behind that was
// created but not completely written.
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
		// Dropped before the result is looked at, so that the file is released after a failure as
		// well.
		file->drop();
		if (written)
			return true;
	}
	return false;
}

// Formats that exist only for render targets give null and a warning, here and in the next two
// forms, so callers must test the result even when the data is good.
IImage* CNullDriver::createImageFromData(ECOLOR_FORMAT format, const core::dimension2d<u32>& size, void* data,
		bool ownForeignMemory, bool deleteMemory)
{
	if (IImage::isRenderTargetOnlyFormat(format))
	{
		os::Printer::log("Could not create IImage, format only supported for render target textures.", ELL_WARNING);
		return 0;
	}
	return new CImage(format, size, data, ownForeignMemory, deleteMemory);
}

IImage* CNullDriver::createImage(ECOLOR_FORMAT format, const core::dimension2d<u32>& size)
{
	if (IImage::isRenderTargetOnlyFormat(format))
	{
		os::Printer::log("Could not create IImage, format only supported for render target textures.", ELL_WARNING);
		return 0;
	}
	return new CImage(format, size);
}

// The copy has the size of the source but the format asked for, so this form also serves to
// convert an image. The null test comes first, so a missing source is not logged.
IImage* CNullDriver::createImage(ECOLOR_FORMAT format, IImage* imageToCopy)
{
	if (!imageToCopy)
		return 0;
	if (IImage::isRenderTargetOnlyFormat(format))
	{
		os::Printer::log("Could not create IImage, format only supported for render target textures.", ELL_WARNING);
		return 0;
	}
	CImage* copy = new CImage(format, imageToCopy->getDimension());
	imageToCopy->copyTo(copy);
	return copy;
}

// The format comes from an existing image, so it is not tested here. With pos (8,8) and size 16x16
// the part from (8,8) to (24,24) lands at (0,0); from a 20x20 source only 12x12 pixels are copied.
IImage* CNullDriver::createImage(IImage* imageToCopy, const core::position2d<s32>& pos, const core::dimension2d<u32>& size)
{
	if (!imageToCopy)
		return 0;
	// the copy is as large as the part asked for; copyTo clips to the source
	CImage* copy = new CImage(imageToCopy->getColorFormat(), size);
	imageToCopy->copyTo(copy, core::position2di(0, 0), core::recti(pos, core::dimension2di(size)));
	return copy;
}

void CNullDriver::OnResize(const core::dimension2d<u32>& size)
{
	// The view port follows the window only if it had the full old size, so this has to run before
	// ScreenSize is replaced. Going from 800x600 to 1024x768, an 800x600 view port grows along
	// while a 400x300 one stays as it is.
	if (ViewPort.getWidth() == (s32)ScreenSize.Width && ViewPort.getHeight() == (s32)ScreenSize.Height)
		ViewPort = core::rect<s32>(core::position2d<s32>(0, 0), core::dimension2di(size));
	ScreenSize = size;
}

// Material-renderer table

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

// For a renderer fresh from new: the table takes its reference, the caller's is given up, and the
// table is left as the holder. The caller must not drop it again.
s32 CNullDriver::addAndDropMaterialRenderer(IMaterialRenderer* m)
{
	const s32 id = addMaterialRenderer(m);
	if (m)
		m->drop();
	return id;
}

// The index is unsigned, so the -1 of a failed add arrives as 4294967295 and gives null like any
// other id past the end. No reference is added for the caller.
IMaterialRenderer* CNullDriver::getMaterialRenderer(u32 idx)
{
	return idx < MaterialRenderers.size() ? MaterialRenderers[idx].Renderer : 0;
}

// The pointer leads into the table entry, so it should not be kept across a rename or the adding
// of another renderer.
const c8* CNullDriver::getMaterialRendererName(u32 idx) const
{
	return idx < MaterialRenderers.size() ? MaterialRenderers[idx].Name.c_str() : 0;
}

void CNullDriver::setMaterialRendererName(s32 idx, const c8* name)
{
	// the built-in names are fixed
	if (idx < EMT_BUILT_IN_COUNT || idx >= (s32)MaterialRenderers.size())
		return;
	MaterialRenderers[idx].Name = name ? name : "";
}

// All ids handed out before become invalid. Because the table is cleared, a second call, such as
// the one in the destructor, finds nothing left to drop.
void CNullDriver::deleteMaterialRenders()
{
	for (u32 i = 0; i < MaterialRenderers.size(); ++i)
		MaterialRenderers[i].Renderer->drop();
	MaterialRenderers.clear();
}

// Hardware-buffer links

CNullDriver::SHWBufferLink* CNullDriver::getBufferLink(const scene::IMeshBuffer* mb)
{
	if (!mb || !isHardwareBufferRecommend(mb))
		return 0;
	core::map<const scene::IMeshBuffer*, SHWBufferLink*>::Node* node = HardwareBufferMap.find(mb);
	if (node)
		return node->getValue();
	return createHardwareBuffer(mb);
}

void CNullDriver::updateAllHardwareBuffers()
{
	// Each link ages exactly once a frame; the expired ones go afterwards, so a deletion
	// cannot make the links walked before it age twice.
	bool expired = false;
	core::map<const scene::IMeshBuffer*, SHWBufferLink*>::Iterator it = HardwareBufferMap.getIterator();
	for (; !it.atEnd(); it++)
	{
		SHWBufferLink* link = it.getNode()->getValue();
		// The limit is passed at a count of 20001, so a link at exactly 20000 survives this frame.
		if (++link->LastUsed > 20000)
			expired = true;
	}

	// Removes one link per walk, and the last walk finds none and ends the loop. This relies on
	// deleteHardwareBuffer taking the link out of the map; an override that did not would keep the
	// loop running.
	while (expired)
	{
		expired = false;
		for (it = HardwareBufferMap.getIterator(); !it.atEnd(); it++)
		{
			SHWBufferLink* link = it.getNode()->getValue();
			if (link->LastUsed > 20000)
			{
				deleteHardwareBuffer(link);
				expired = true;
				// The deletion removed the node the iterator stands on, so the walk has to start
				// again from a new iterator.
				break;
			}
		}
	}
}

void CNullDriver::deleteHardwareBuffer(SHWBufferLink* link)
{
	if (!link)
		return;
	// The map key is read from the link, so the entry has to go before the link is deleted. The
	// pointer is dead for the caller afterwards.
	HardwareBufferMap.remove(link->MeshBuffer);
	delete link;
}

// Looks in the map directly because getBufferLink would create a link for a buffer that has none,
// and would hide one that is no longer recommended.
void CNullDriver::removeHardwareBuffer(const scene::IMeshBuffer* mb)
{
	core::map<const scene::IMeshBuffer*, SHWBufferLink*>::Node* node = HardwareBufferMap.find(mb);
	if (node)
		deleteHardwareBuffer(node->getValue());
}

void CNullDriver::removeAllHardwareBuffers()
{
	// Takes the root afresh each time, since every deletion changes the tree and no iterator would
	// survive it.
	while (HardwareBufferMap.size())
		deleteHardwareBuffer(HardwareBufferMap.getRoot()->getValue());
}

// One hint other than EHM_NEVER is enough, be it for vertices or indices. The size test looks at
// vertices alone: 499 are drawn from the plain arrays, 500 qualify.
bool CNullDriver::isHardwareBufferRecommend(const scene::IMeshBuffer* mb)
{
	if (!mb)
		return false;
	if (mb->getHardwareMappingHint_Vertex() == scene::EHM_NEVER &&
			mb->getHardwareMappingHint_Index() == scene::EHM_NEVER)
		return false;
	return mb->getVertexCount() >= 500;
}

// Shader materials: none on this driver line; the file forms read the texts and pass them on.

namespace
{
//! The whole file as a null-terminated text; null for no file or an empty one.
c8* readProgramText(io::IReadFile* file)
{
	if (!file)
		return 0;
	const long size = file->getSize();
	if (size <= 0)
		return 0;
	c8* text = new c8[size + 1];
	// the same file may be given for several stages
	file->seek(0);
	const s32 read = file->read(text, size);
	// The terminator follows what was really read: 90 bytes out of 100 put it at text[90], and a
	// failed read gives an empty text rather than null.
	text[read > 0 ? read : 0] = 0;
	return text;
}

// Null has two meanings: an empty name, which is not logged and stands for an unused stage, or a
// file that did not open. Callers that care tell them apart by the size of the name.
io::IReadFile* openProgramFile(io::IFileSystem* fs, const io::path& name, const c8* what)
{
	if (!name.size() || !fs)
		return 0;
	io::IReadFile* file = fs->createAndOpenFile(name);
	if (!file)
		os::Printer::log(what, name, ELL_WARNING);
	return file;
}
}

s32 CNullDriver::addShaderMaterial(const c8*, const c8*, IShaderConstantSetCallBack*, E_MATERIAL_TYPE, s32)
{
	os::Printer::log("Shader materials not implemented yet in this driver, sorry.", ELL_INFORMATION);
	return -1;
}

// A null or empty file passes a null program on. The texts are freed as soon as addShaderMaterial
// returns, so an override must not keep the pointers. The files stay with the caller.
s32 CNullDriver::addShaderMaterialFromFiles(io::IReadFile* vertexShaderProgram, io::IReadFile* pixelShaderProgram,
		IShaderConstantSetCallBack* callback, E_MATERIAL_TYPE baseMaterial, s32 userData)
{
	c8* vs = readProgramText(vertexShaderProgram);
	c8* ps = readProgramText(pixelShaderProgram);
	const s32 result = addShaderMaterial(vs, ps, callback, baseMaterial, userData);
	delete[] vs;
	delete[] ps;
	return result;
}

// An empty name leaves that stage out, but a name that cannot be opened ends the call with -1
// before any material is added.
s32 CNullDriver::addShaderMaterialFromFiles(const io::path& vertexShaderProgramFileName,
		const io::path& pixelShaderProgramFileName, IShaderConstantSetCallBack* callback,
		E_MATERIAL_TYPE baseMaterial, s32 userData)
{
	io::IReadFile* vs = openProgramFile(FileSystem, vertexShaderProgramFileName,
			"Could not open vertex shader program file");
	if (!vs && vertexShaderProgramFileName.size())
		return -1;
	io::IReadFile* ps = openProgramFile(FileSystem, pixelShaderProgramFileName,
			"Could not open pixel shader program file");
	if (!ps && pixelShaderProgramFileName.size())
	{
		// The vertex file is already open at this point and would leak without this drop.
		if (vs)
			vs->drop();
		return -1;
	}
	const s32 result = addShaderMaterialFromFiles(vs, ps, callback, baseMaterial, userData);
	if (vs)
		vs->drop();
	if (ps)
		ps->drop();
	return result;
}

s32 CNullDriver::addHighLevelShaderMaterial(const c8*, const c8*, E_VERTEX_SHADER_TYPE, const c8*, const c8*,
		E_PIXEL_SHADER_TYPE, const c8*, const c8*, E_GEOMETRY_SHADER_TYPE, scene::E_PRIMITIVE_TYPE,
		scene::E_PRIMITIVE_TYPE, u32, IShaderConstantSetCallBack*, E_MATERIAL_TYPE, s32, E_GPU_SHADING_LANGUAGE)
{
	os::Printer::log("High level shader materials not available (yet) in this driver, sorry", ELL_INFORMATION);
	return -1;
}

// Unlike the two-stage form above, this one does not stop at a file that fails to open: a warning
// is logged and the stage goes on as null.
s32 CNullDriver::addHighLevelShaderMaterialFromFiles(const io::path& vertexShaderProgramFileName,
		const c8* vertexShaderEntryPointName, E_VERTEX_SHADER_TYPE vsCompileTarget,
		const io::path& pixelShaderProgramFileName, const c8* pixelShaderEntryPointName,
		E_PIXEL_SHADER_TYPE psCompileTarget, const io::path& geometryShaderProgramFileName,
		const c8* geometryShaderEntryPointName, E_GEOMETRY_SHADER_TYPE gsCompileTarget,
		scene::E_PRIMITIVE_TYPE inType, scene::E_PRIMITIVE_TYPE outType, u32 verticesOut,
		IShaderConstantSetCallBack* callback, E_MATERIAL_TYPE baseMaterial, s32 userData,
		E_GPU_SHADING_LANGUAGE shadingLang)
{
	io::IReadFile* vs = openProgramFile(FileSystem, vertexShaderProgramFileName,
			"Could not open vertex shader program file");
	io::IReadFile* ps = openProgramFile(FileSystem, pixelShaderProgramFileName,
			"Could not open pixel shader program file");
	io::IReadFile* gs = openProgramFile(FileSystem, geometryShaderProgramFileName,
			"Could not open geometry shader program file");
	const s32 result = addHighLevelShaderMaterialFromFiles(vs, vertexShaderEntryPointName, vsCompileTarget,
			ps, pixelShaderEntryPointName, psCompileTarget, gs, geometryShaderEntryPointName, gsCompileTarget,
			inType, outType, verticesOut, callback, baseMaterial, userData, shadingLang);
	if (vs)
		vs->drop();
	if (ps)
		ps->drop();
	if (gs)
		gs->drop();
	return result;
}

// The three texts live only for the length of the inner call, as in the two-stage form, and
// deleting a null one has no effect.
s32 CNullDriver::addHighLevelShaderMaterialFromFiles(io::IReadFile* vertexShaderProgram,
		const c8* vertexShaderEntryPointName, E_VERTEX_SHADER_TYPE vsCompileTarget,
		io::IReadFile* pixelShaderProgram, const c8* pixelShaderEntryPointName,
		E_PIXEL_SHADER_TYPE psCompileTarget, io::IReadFile* geometryShaderProgram,
		const c8* geometryShaderEntryPointName, E_GEOMETRY_SHADER_TYPE gsCompileTarget,
		scene::E_PRIMITIVE_TYPE inType, scene::E_PRIMITIVE_TYPE outType, u32 verticesOut,
		IShaderConstantSetCallBack* callback, E_MATERIAL_TYPE baseMaterial, s32 userData,
		E_GPU_SHADING_LANGUAGE shadingLang)
{
	c8* vs = readProgramText(vertexShaderProgram);
	c8* ps = readProgramText(pixelShaderProgram);
	c8* gs = readProgramText(geometryShaderProgram);
	const s32 result = addHighLevelShaderMaterial(vs, vertexShaderEntryPointName, vsCompileTarget,
			ps, pixelShaderEntryPointName, psCompileTarget, gs, geometryShaderEntryPointName, gsCompileTarget,
			inType, outType, verticesOut, callback, baseMaterial, userData, shadingLang);
	delete[] vs;
	delete[] ps;
	delete[] gs;
	return result;
}

// Services for derived drivers

bool CNullDriver::checkPrimitiveCount(u32 prmCount) const
{
	const u32 m = getMaximalPrimitiveCount();
	if (prmCount > m)
	{
		char tmp[128];
		snprintf(tmp, sizeof(tmp), "Could not draw triangles, too many primitives(%u), maxium is %u.", prmCount, m);
		os::Printer::log(tmp, ELL_ERROR);
		return false;
	}
	return true;
}

void CNullDriver::printVersion()
{
	core::stringw line = L"Using renderer: ";
	line += getName();
	os::Printer::log(line.c_str(), ELL_INFORMATION);
}

// Cuts the target rectangle d to c and moves the texture rectangle t and the four corner colours
// along, so the visible part looks as it did before. The colour order is upper left, lower left,
// lower right, upper right; colors may be null. When false is returned nothing has been changed,
// and the caller should draw nothing.
bool CNullDriver::clip(core::rect<s32>& d, core::rect<f32>& t, const core::rect<s32>& c, SColor* colors)
{
	// touching an edge is still inside
	if (d.UpperLeftCorner.X > c.LowerRightCorner.X || d.UpperLeftCorner.Y > c.LowerRightCorner.Y ||
			d.LowerRightCorner.X < c.UpperLeftCorner.X || d.LowerRightCorner.Y < c.UpperLeftCorner.Y)
		return false;

	struct Mix
	{
		// moves colour a toward b by f; both from the colours before the step
		static SColor toward(SColor a, SColor b, f32 f)
		{
			// The weight is held within 0 to 1, so a channel cannot leave the range between its
			// two ends. With f at 0.25, a channel of 200 moving toward 100 becomes 150 + 25 = 175;
			// fractions are cut off.
			const f32 g = core::clamp(f, 0.f, 1.f);
			const f32 k = 1.f - g;
			return SColor((u32)(a.getAlpha() * k + b.getAlpha() * g), (u32)(a.getRed() * k + b.getRed() * g),
					(u32)(a.getGreen() * k + b.getGreen() * g), (u32)(a.getBlue() * k + b.getBlue() * g));
		}
		static void step(SColor* colors, u32 m1, u32 o1, u32 m2, u32 o2, f32 f)
		{
			if (!colors)
				return;
			const SColor before[4] = { colors[0], colors[1], colors[2], colors[3] };
			colors[m1] = toward(before[m1], before[o1], f);
			colors[m2] = toward(before[m2], before[o2], f);
		}
	};

	// With d from 0 to 100, t from 0 to 1 and c ending at 80, f is 20 / 100 = 0.2: t ends at 0.8
	// and the right colours move a fifth toward the left ones. The divisor is not zero, because d
	// starts at or before the edge of c and ends after it.
	if (c.LowerRightCorner.X < d.LowerRightCorner.X)
	{
		const f32 f = (f32)(d.LowerRightCorner.X - c.LowerRightCorner.X) /
				(f32)(d.LowerRightCorner.X - d.UpperLeftCorner.X);
		t.LowerRightCorner.X = t.LowerRightCorner.X + f * (t.UpperLeftCorner.X - t.LowerRightCorner.X);
		Mix::step(colors, 3, 0, 2, 1, f);
		d.LowerRightCorner.X = c.LowerRightCorner.X;
	}
	if (c.LowerRightCorner.Y < d.LowerRightCorner.Y)
	{
		const f32 f = (f32)(d.LowerRightCorner.Y - c.LowerRightCorner.Y) /
				(f32)(d.LowerRightCorner.Y - d.UpperLeftCorner.Y);
		t.LowerRightCorner.Y = t.LowerRightCorner.Y + f * (t.UpperLeftCorner.Y - t.LowerRightCorner.Y);
		Mix::step(colors, 1, 0, 2, 3, f);
		d.LowerRightCorner.Y = c.LowerRightCorner.Y;
	}
	// Works on the d, t and colours already cut on the right. Continuing with c starting at 20, d
	// is now 0 to 80, so f is 20 / 80 = 0.25 and t starts at 0.25 * 0.8 = 0.2. Using the old width
	// of 100 here would shift the texture.
	if (d.UpperLeftCorner.X < c.UpperLeftCorner.X)
	{
		const f32 f = (f32)(c.UpperLeftCorner.X - d.UpperLeftCorner.X) /
				(f32)(d.LowerRightCorner.X - d.UpperLeftCorner.X);
		t.UpperLeftCorner.X = t.UpperLeftCorner.X + f * (t.LowerRightCorner.X - t.UpperLeftCorner.X);
		Mix::step(colors, 0, 3, 1, 2, f);
		d.UpperLeftCorner.X = c.UpperLeftCorner.X;
	}
	if (d.UpperLeftCorner.Y < c.UpperLeftCorner.Y)
	{
		const f32 f = (f32)(c.UpperLeftCorner.Y - d.UpperLeftCorner.Y) /
				(f32)(d.LowerRightCorner.Y - d.UpperLeftCorner.Y);
		t.UpperLeftCorner.Y = t.UpperLeftCorner.Y + f * (t.LowerRightCorner.Y - t.UpperLeftCorner.Y);
		Mix::step(colors, 0, 1, 3, 2, f);
		d.UpperLeftCorner.Y = c.UpperLeftCorner.Y;
	}
	return true;
}

IVideoDriver* createNullDriver(io::IFileSystem* io, const core::dimension2d<u32>& screenSize)
{
	// The unnamed renderers are added in the order of the name table, so addMaterialRenderer gives
	// each the name of its own position. The loop depends on the null entry that ends that table.
	// The caller owns the returned driver.
	CNullDriver* nullDriver = new CNullDriver(io, screenSize);
	// a plain renderer under every built-in name, so material ids resolve
	for (u32 i = 0; sBuiltInMaterialTypeNames[i]; ++i)
		nullDriver->addAndDropMaterialRenderer(new IMaterialRenderer());
	return nullDriver;
}

} // end namespace video

void video::IVideoDriver::drawMeshBufferNormals(const scene::IMeshBuffer* mb, f32 length, SColor color)
{
	if (!mb)
		return;
	const u32 count = mb->getVertexCount();
	for (u32 i = 0; i < count; ++i)
	{
		const core::vector3df& pos = mb->getPosition(i);
		draw3DLine(pos, pos + mb->getNormal(i) * length, color);
	}
}

} // end namespace irr
