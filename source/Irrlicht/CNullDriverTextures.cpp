// The driver base's texture registry: every texture of the system, kept sorted by name so
// that a file is decoded once and found again by binary search. Also the colour-key and
// normal-map texture edits.
#include "CNullDriver.h"
#include "os.h"
#include "CImage.h"
#include "IReadFile.h"
#include "CPngHeader.h"
#include "coreutil.h"

namespace irr
{
namespace video
{

namespace
{
//! Name order of the registry: bytes compared as signed values, a prefix first.
bool nameLess(const io::path& a, const io::path& b)
{
	const u32 n = core::min_(a.size(), b.size());
	const c8* pa = a.c_str();
	const c8* pb = b.c_str();
	for (u32 i = 0; i < n; ++i)
	{
		const signed char ca = (signed char)pa[i];
		const signed char cb = (signed char)pb[i];
		if (ca != cb)
			return ca < cb;
	}
	return a.size() < b.size();
}

inline const io::path& nameOf(const ITexture* t)
{
	return t->getName().getPath();
}

//! Texture names are lower case in their ASCII letters.
io::path lowerName(const io::path& name)
{
	io::path lower(name);
	lower.make_lower();
	return lower;
}
}

CNullDriver::SDummyTexture::SDummyTexture(const io::path& name)
: ITexture(lowerName(name)), Size(0, 0)
{
}

void CNullDriver::sortTextures()
{
	// heap sort: in place, no allocation
	ITexture** a = Textures.pointer();
	const s32 count = (s32)Textures.size();
	struct Heap
	{
		static void siftDown(ITexture** a, s32 root, s32 end)
		{
			for (;;)
			{
				s32 child = root * 2 + 1;
				if (child >= end)
					return;
				if (child + 1 < end && nameLess(nameOf(a[child]), nameOf(a[child + 1])))
					++child;
				if (!nameLess(nameOf(a[root]), nameOf(a[child])))
					return;
				core::swap(a[root], a[child]);
				root = child;
			}
		}
	};
	for (s32 i = count / 2 - 1; i >= 0; --i)
		Heap::siftDown(a, i, count);
	for (s32 end = count - 1; end > 0; --end)
	{
		core::swap(a[0], a[end]);
		Heap::siftDown(a, 0, end);
	}
	TexturesSorted = true;
}

void CNullDriver::addTexture(ITexture* texture)
{
	if (!texture)
		return;
	texture->grab();
	Textures.push_back(texture);
	TexturesSorted = false;
	// kept in order after every addition, so that lookups find it sorted
	sortTextures();
}

ITexture* CNullDriver::findTexture(const c8* filename)
{
	// the key lower-cases its name as every texture does
	const SDummyTexture key(filename ? filename : "");
	const io::path& k = nameOf(&key);

	if (!TexturesSorted)
		sortTextures();
	if (Textures.empty())
		return 0;

	s32 left = 0;
	s32 right = (s32)Textures.size() - 1;
	s32 m;
	bool before, after;
	do
	{
		m = (left + right) >> 1;
		before = nameLess(k, nameOf(Textures[m]));
		after = nameLess(nameOf(Textures[m]), k);
		if (before)
			right = m - 1;
		else
			left = m + 1;
	} while ((before || after) && left <= right);

	return (!before && !after) ? Textures[m] : 0;
}

ITexture* CNullDriver::getTexture(const c8* filename)
{
	const io::path name(filename ? filename : "");
	const io::path path = FileSystem ? FileSystem->getAbsolutePath(name) : name;

	ITexture* texture = findTexture(path.c_str());
	if (texture)
		return texture;

	io::IReadFile* file = FileSystem ? FileSystem->createAndOpenFile(path) : 0;
	if (!file)
	{
		FileFaults.log("Could not open file of texture", core::stringc(path).c_str(), ELL_WARNING);
		return 0;
	}
	const long size = file->getSize();
	const std::map<io::path, long>::iterator failed = FailedTextureFiles.find(path);
	if (failed != FailedTextureFiles.end() && failed->second == size)
	{
		file->drop();
		return 0;
	}
	texture = createPendingTexture(file, path);
	if (!texture)
		texture = loadTextureFromFile(file, path.c_str(), false);
	file->drop();

	if (!texture)
	{
		FailedTextureFiles[path] = size;
		FileFaults.log("Could not load texture", core::stringc(path).c_str(), ELL_ERROR);
		return 0;
	}
	if (failed != FailedTextureFiles.end())
		FailedTextureFiles.erase(failed);
	addTexture(texture);
	texture->drop();
	return texture;
}

ITexture* CNullDriver::getTexture(io::IReadFile* file, bool isFromFile)
{
	if (!file)
		return 0;
	ITexture* texture = findTexture(file->getFileName().c_str());
	if (texture)
		return texture;

	texture = loadTextureFromFile(file, 0, isFromFile);
	if (!texture)
	{
		os::Printer::log("Could not load texture", file->getFileName(), ELL_WARNING);
		return 0;
	}
	addTexture(texture);
	texture->drop();
	return texture;
}

ITexture* CNullDriver::loadTextureFromFile(io::IReadFile* file, const c8* name, bool)
{
	if (!file)
		return 0;
	IImage* image = createImageFromFile(file);
	if (!image)
		return 0;
	ITexture* texture = createDeviceDependentTexture(image, lowerName(name ? io::path(name) : file->getFileName()));
	os::Printer::log("Loaded texture", file->getFileName(), ELL_INFORMATION);
	image->drop();
	return texture;
}

ITexture* CNullDriver::createDeviceDependentTexture(IImage*, const io::path&, void*)
{
	return 0;
}

ITexture* CNullDriver::createPendingTexture(io::IReadFile* file, const io::path& name)
{
	// Only a file the PNG loader takes by its name, and whose header that loader's library
	// reads: anything else is loaded at once, so that it fails, or loads, as it always did.
	if (!FileSystem || !core::hasFileExtension(file->getFileName(), "png"))
		return 0;
	const long length = file->getSize();
	if (length < 8 || length > 0x7fffffff)
		return 0;
	// The bytes are copied rather than the file kept: a memory file's owner may free them,
	// and an archive added later may hide the file under the same name.
	u8* bytes = new u8[length];
	core::dimension2d<u32> size;
	file->seek(0);
	if (file->read(bytes, (u32)length) != (s32)length || !readPngSize(bytes, (u32)length, size) ||
			!size.Width || !size.Height || size.Width > MAX_PICTURE_SIDE || size.Height > MAX_PICTURE_SIDE)
	{
		delete[] bytes;
		file->seek(0);
		return 0;
	}
	io::IReadFile* kept = FileSystem->createMemoryReadFile(bytes, (s32)length, file->getFileName(), true);
	ITexture* texture = kept ? createDeviceDependentPendingTexture(kept, size, lowerName(name)) : 0;
	if (kept)
		kept->drop();
	else
		delete[] bytes;
	if (!texture)
	{
		file->seek(0);
		return 0;
	}
	os::Printer::log("Loaded texture", file->getFileName(), ELL_INFORMATION);
	return texture;
}

ITexture* CNullDriver::createDeviceDependentPendingTexture(io::IReadFile*, const core::dimension2d<u32>&,
		const io::path&)
{
	return 0;
}

ITexture* CNullDriver::getTextureByIndex(u32 index)
{
	return index < Textures.size() ? Textures[index] : 0;
}

void CNullDriver::renameTexture(ITexture* texture, const c8* newName)
{
	if (!texture)
		return;
	// stored as given: a name with capitals is then out of reach of the lower-cased lookups
	texture->setName(newName ? newName : "");
	sortTextures();
}

ITexture* CNullDriver::addTexture(const core::dimension2d<u32>& size, const c8* name, ECOLOR_FORMAT format)
{
	if (!name)
		return 0;
	IImage* image = new CImage(format, size);
	ITexture* texture = createDeviceDependentTexture(image, lowerName(name));
	image->drop();
	addTexture(texture);
	if (texture)
		texture->drop();
	return texture;
}

ITexture* CNullDriver::addTexture(const c8* name, IImage* image)
{
	if (!name || !image)
		return 0;
	ITexture* texture = createDeviceDependentTexture(image, lowerName(name));
	if (texture)
	{
		addTexture(texture);
		texture->drop();
	}
	return texture;
}

namespace
{
void logRelease(const io::path& name, bool destroyed)
{
	os::Printer::log(destroyed ? "Release texture" : "!!!Error Release texture failed", name, ELL_INFORMATION);
}
}

void CNullDriver::removeTexture(ITexture* texture)
{
	if (!texture)
		return;
	// the entry that moves into a freed place is not looked at again
	for (u32 i = 0; i < Textures.size(); ++i)
	{
		if (Textures[i] != texture)
			continue;
		const io::path name = nameOf(texture);
		logRelease(name, texture->drop());
		Textures.erase(i);
	}
}

void CNullDriver::removeAllTextures()
{
	deleteAllTextures();
}

void CNullDriver::deleteAllTextures()
{
	for (u32 i = 0; i < Textures.size(); ++i)
	{
		const io::path name = nameOf(Textures[i]);
		logRelease(name, Textures[i]->drop());
	}
	Textures.clear();
	TexturesSorted = true;
}

// Texture edits

namespace
{
bool canEditPixels(const ITexture* texture, const c8* unsupported)
{
	if (texture->getColorFormat() == ECF_A1R5G5B5 || texture->getColorFormat() == ECF_A8R8G8B8)
		return true;
	os::Printer::log(unsupported, ELL_ERROR);
	return false;
}
}

void CNullDriver::makeColorKeyTexture(ITexture* texture, SColor color) const
{
	if (!texture || !canEditPixels(texture, "Error: Unsupported texture color format for making color key channel."))
		return;

	void* data = texture->lock();
	if (!data)
	{
		os::Printer::log("Could not lock texture for making color key channel.", ELL_ERROR);
		return;
	}

	// pixels of the key colour, whatever their alpha, keep their colour and lose their alpha
	if (texture->getColorFormat() == ECF_A1R5G5B5)
	{
		u16* p = (u16*)data;
		const u16 key = 0x7fff & color.toA1R5G5B5();
		const u32 pixels = texture->getPitch() / 2 * texture->getSize().Height;
		for (u32 i = 0; i < pixels; ++i)
			if ((p[i] & 0x7fff) == key)
				p[i] = key;
	}
	else
	{
		u32* p = (u32*)data;
		const u32 key = 0x00ffffff & color.color;
		const u32 pixels = texture->getPitch() / 4 * texture->getSize().Height;
		for (u32 i = 0; i < pixels; ++i)
			if ((p[i] & 0x00ffffff) == key)
				p[i] = key;
	}
	texture->unlock();
	texture->regenerateMipMapLevels();
}

void CNullDriver::makeColorKeyTexture(ITexture* texture, core::position2d<s32> colorKeyPixelPos) const
{
	if (!texture || !canEditPixels(texture, "Error: Unsupported texture color format for making color key channel."))
		return;
	const core::dimension2d<u32>& size = texture->getSize();
	// a key pixel outside the texture would be read from outside its memory
	if (colorKeyPixelPos.X < 0 || colorKeyPixelPos.Y < 0 || (u32)colorKeyPixelPos.X >= size.Width ||
			(u32)colorKeyPixelPos.Y >= size.Height)
		return;

	const void* data = texture->lock(ETLM_READ_ONLY);
	if (!data)
	{
		os::Printer::log("Could not lock texture for making color key channel.", ELL_ERROR);
		return;
	}
	SColor key;
	if (texture->getColorFormat() == ECF_A1R5G5B5)
	{
		const u16* p = (const u16*)data;
		key = A1R5G5B5toA8R8G8B8(0x7fff & p[colorKeyPixelPos.Y * (texture->getPitch() / 2) + colorKeyPixelPos.X]);
	}
	else
	{
		const u32* p = (const u32*)data;
		key = 0x00ffffff & p[colorKeyPixelPos.Y * (texture->getPitch() / 4) + colorKeyPixelPos.X];
	}
	texture->unlock();
	makeColorKeyTexture(texture, key);
}

namespace
{
//! Height samples of a texel row-major copy, wrapping at the edges.
template <class T, class Height>
struct HeightField
{
	const T* texels;
	s32 pitch;
	s32 height;
	Height sample;

	f32 at(s32 x, s32 y) const
	{
		if (x < 0)
			x = pitch - 1;
		if (x >= pitch)
			x = 0;
		if (y < 0)
			y = height - 1;
		if (y >= height)
			y = 0;
		return sample(texels[y * pitch + x]);
	}
};

//! The surface normal at a texel from its neighbours, scaled to 0..255 per axis.
core::vector3df normalAt(const core::vector3df& v1, const core::vector3df& v2, const core::vector3df& h1,
		const core::vector3df& h2)
{
	core::vector3df n = (v1 - v2).crossProduct(h1 - h2);
	n.normalize();
	n *= 0.5f;
	n += core::vector3df(0.5f, 0.5f, 0.5f);
	n *= 255.0f;
	return n;
}
}

void CNullDriver::makeNormalMapTexture(ITexture* texture, f32 amplitude) const
{
	if (!texture || !canEditPixels(texture, "Error: Unsupported texture color format for making normal map."))
		return;

	const core::dimension2d<u32> dim = texture->getSize();
	amplitude = amplitude / 255.0f;
	const f32 vh = dim.Height / (f32)dim.Width;
	const f32 hh = dim.Width / (f32)dim.Height;

	void* data = texture->lock();
	if (!data)
	{
		os::Printer::log("Could not lock texture for making normal map.", ELL_ERROR);
		return;
	}

	if (texture->getColorFormat() == ECF_A8R8G8B8)
	{
		// height from the red channel, kept in the alpha channel of the result
		s32* p = (s32*)data;
		const s32 pitch = texture->getPitch() / 4;
		core::array<s32> copy;
		copy.set_used(dim.Height * pitch);
		memcpy(copy.pointer(), p, dim.Height * pitch * 4);
		struct Red
		{
			f32 operator()(s32 c) const { return (f32)((c >> 16) & 0xff); }
		};
		const HeightField<s32, Red> f = { copy.const_pointer(), pitch, (s32)dim.Height, Red() };

		for (s32 x = 0; x < pitch; ++x)
			for (s32 y = 0; y < (s32)dim.Height; ++y)
			{
				const core::vector3df h1((x - 1) * hh, f.at(x - 1, y) * amplitude, y * vh);
				const core::vector3df h2((x + 1) * hh, f.at(x + 1, y) * amplitude, y * vh);
				const core::vector3df v1(x * hh, f.at(x, y + 1) * amplitude, (y - 1) * vh);
				const core::vector3df v2(x * hh, f.at(x, y - 1) * amplitude, (y + 1) * vh);
				const core::vector3df n = normalAt(v1, v2, h1, h2);
				p[y * pitch + x] = SColor((s32)f.at(x, y), (s32)n.X, (s32)n.Z, (s32)n.Y).color;
			}
	}
	else
	{
		// height from the average of the colour channels
		s16* p = (s16*)data;
		const s32 pitch = texture->getPitch() / 2;
		core::array<s16> copy;
		copy.set_used(dim.Height * pitch);
		memcpy(copy.pointer(), p, dim.Height * pitch * 2);
		struct Average
		{
			f32 operator()(s16 c) const { return (f32)getAverage(c); }
		};
		const HeightField<s16, Average> f = { copy.const_pointer(), pitch, (s32)dim.Height, Average() };

		for (s32 x = 0; x < pitch; ++x)
			for (s32 y = 0; y < (s32)dim.Height; ++y)
			{
				const core::vector3df h1((x - 1) * hh, f.at(x - 1, y) * amplitude, y * vh);
				const core::vector3df h2((x + 1) * hh, f.at(x + 1, y) * amplitude, y * vh);
				const core::vector3df v1(x * hh, f.at(x, y - 1) * amplitude, (y - 1) * vh);
				const core::vector3df v2(x * hh, f.at(x, y + 1) * amplitude, (y + 1) * vh);
				const core::vector3df n = normalAt(v1, v2, h1, h2);
				p[y * pitch + x] = RGBA16((u32)n.X, (u32)n.Z, (u32)n.Y);
			}
	}

	texture->unlock();
	texture->regenerateMipMapLevels();
}

} // end namespace video
} // end namespace irr
