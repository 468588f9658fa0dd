#include "COpenGLESTexture.h"
#include "COpenGLESDriver.h"
#include "os.h"

#include <stdio.h>
#include <string.h>

namespace irr
{
namespace video
{

namespace
{
// Texture names are kept in lower case (ASCII letters only), so lookups can ignore case.
io::path lowerCased(const io::path& name)
{
	io::path lower(name);
	lower.make_lower();
	return lower;
}
}

COpenGLESTexture::COpenGLESTexture(io::IReadFile* file, const core::dimension2d<u32>& size, const io::path& name,
		COpenGLESDriver* driver)
: ITexture(lowerCased(name)), ImageSize(size), Driver(driver), Image(0), PendingFile(file),
  CreationFlags(driver->getTextureCreationFlags()), TextureName(0), InternalFormat(GL_RGBA),
  PixelFormat(GL_BGRA_EXT), PixelType(GL_UNSIGNED_BYTE), FrameBuffer(0), DepthBuffer(0), StencilBuffer(0),
  Conversion(EC_NONE), HasMipMaps(hasCreationFlag(ETCF_CREATE_MIP_MAPS)), IsRenderTarget(false),
  AutomaticMipmapUpdate(false), UseDepthTexture(false), ReadOnlyLock(false), Opaque(false), VisibleAreaKnown(false), OneTexel(false),
  Uniform(false), UniformColour(0), FullSize(0, 0)
{
	Parameters.MinFilter = GL_NEAREST;
	Parameters.MagFilter = GL_NEAREST;
	Parameters.MaxAnisotropy = 1.0f;
	Parameters.WrapS = GL_REPEAT;
	Parameters.WrapT = GL_REPEAT;
	if (PendingFile)
		PendingFile->grab();
}

COpenGLESTexture::COpenGLESTexture(IImage* surface, const io::path& name, COpenGLESDriver* driver)
: COpenGLESTexture(0, core::dimension2d<u32>(0, 0), name, driver)
{
	getImageData(surface);

	if (Image)
	{
		GL.glGenTextures(1, &TextureName);
		copyTexture(true);
		// textures keep no pixels
		Image->drop();
		Image = 0;
	}
}

COpenGLESTexture::COpenGLESTexture(const core::dimension2d<u32>& size, const io::path& name,
		COpenGLESDriver* driver, bool useDepthTexture)
: ITexture(lowerCased(name)), ImageSize(size), Driver(driver), Image(0), PendingFile(0),
  CreationFlags(driver->getTextureCreationFlags()), TextureName(0), InternalFormat(GL_RGBA), PixelFormat(GL_RGBA),
  PixelType(GL_UNSIGNED_BYTE), FrameBuffer(0),
  DepthBuffer(0), StencilBuffer(0), Conversion(EC_NONE), HasMipMaps(false), IsRenderTarget(true),
  AutomaticMipmapUpdate(false), UseDepthTexture(useDepthTexture), ReadOnlyLock(false), Opaque(false), VisibleAreaKnown(false),
  OneTexel(false), Uniform(false), UniformColour(0), FullSize(0, 0)
{
	Parameters.MinFilter = GL_NEAREST;
	// GL's own starting value: the constructor sets no magnification filter
	Parameters.MagFilter = GL_LINEAR;
	Parameters.MaxAnisotropy = 1.0f;
	Parameters.WrapS = GL_REPEAT;
	Parameters.WrapT = GL_REPEAT;

	if (!GL.glGenFramebuffersOES)
	{
		// no frame buffers at all: a plain texture the screen is copied into
		GL.glGenTextures(1, &TextureName);
		bindOwnTexture();
		GL.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
		Parameters.MinFilter = GL_LINEAR;
		GL.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, ImageSize.Width, ImageSize.Height, 0, GL_RGBA,
				GL_UNSIGNED_BYTE, 0);
		restoreBinding();
		return;
	}

	// Put back whatever frame buffer was bound (the screen's, or a render target being
	// drawn into) once this one is made.
	GLint previousFramebuffer = 0;
	GL.glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &previousFramebuffer);

	if (UseDepthTexture)
	{
		GL.glGenTextures(1, &DepthBuffer);
		GL.glBindTexture(GL_TEXTURE_2D, DepthBuffer);
		GL.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
		GL.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
		GL.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
		GL.glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24_OES, ImageSize.Width, ImageSize.Height, 0,
				GL_DEPTH_COMPONENT16_OES, GL_UNSIGNED_BYTE, 0);
	}
	else
	{
		GL.glGenRenderbuffersOES(1, &DepthBuffer);
		GL.glBindRenderbufferOES(GL_RENDERBUFFER_OES, DepthBuffer);
		GL.glRenderbufferStorageOES(GL_RENDERBUFFER_OES, GL_DEPTH_COMPONENT16_OES, ImageSize.Width, ImageSize.Height);
	}

	GL.glGenFramebuffersOES(1, &FrameBuffer);
	GL.glBindFramebufferOES(GL_FRAMEBUFFER_OES, FrameBuffer);

	GL.glGenTextures(1, &TextureName);
	bindOwnTexture();
	GL.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
	GL.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
	GL.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
	Parameters.MinFilter = GL_LINEAR;
	Parameters.WrapS = GL_CLAMP_TO_EDGE;
	Parameters.WrapT = GL_CLAMP_TO_EDGE;
	GL.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, ImageSize.Width, ImageSize.Height, 0, GL_RGBA, GL_UNSIGNED_BYTE, 0);
	GL.glFramebufferTexture2DOES(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_TEXTURE_2D, TextureName, 0);

	if (UseDepthTexture)
	{
		GL.glFramebufferTexture2DOES(GL_FRAMEBUFFER_OES, GL_STENCIL_ATTACHMENT_OES, GL_TEXTURE_2D, StencilBuffer, 0);
		GL.glFramebufferTexture2DOES(GL_FRAMEBUFFER_OES, GL_DEPTH_ATTACHMENT_OES, GL_TEXTURE_2D, DepthBuffer, 0);
	}
	else
		GL.glFramebufferRenderbufferOES(GL_FRAMEBUFFER_OES, GL_DEPTH_ATTACHMENT_OES, GL_RENDERBUFFER_OES, DepthBuffer);

	GL.glGetError();
	if (!checkFBOStatus(Driver))
	{
		char names[96];
		snprintf(names, sizeof(names), "FBO=%u, Color=%u, Depth=%u, Stencil=%u", FrameBuffer, TextureName, DepthBuffer,
			StencilBuffer);
		os::Printer::log(names, ELL_ERROR);
		GL.glDeleteFramebuffersOES(1, &FrameBuffer);
		if (UseDepthTexture)
			GL.glDeleteTextures(1, &DepthBuffer);
		else
			GL.glDeleteRenderbuffersOES(1, &DepthBuffer);
		if (StencilBuffer && StencilBuffer != DepthBuffer)
			GL.glDeleteTextures(1, &StencilBuffer);
		FrameBuffer = 0;
		DepthBuffer = 0;
		StencilBuffer = 0;
	}

	GL.glBindFramebufferOES(GL_FRAMEBUFFER_OES, (GLuint)previousFramebuffer);
	restoreBinding();
}

COpenGLESTexture::~COpenGLESTexture()
{
	// the driver must not keep this texture on a stage, in the 2-D batch or as a target
	Driver->removeTextureReferences(this);

	if (FrameBuffer)
		GL.glDeleteFramebuffersOES(1, &FrameBuffer);
	if (DepthBuffer)
	{
		if (UseDepthTexture)
			GL.glDeleteTextures(1, &DepthBuffer);
		else if (GL.glDeleteRenderbuffersOES)
			GL.glDeleteRenderbuffersOES(1, &DepthBuffer);
	}
	if (StencilBuffer && StencilBuffer != DepthBuffer)
		GL.glDeleteTextures(1, &StencilBuffer);
	if (TextureName)
		GL.glDeleteTextures(1, &TextureName);
	if (Image)
		Image->drop();
	if (PendingFile)
		PendingFile->drop();
}

void COpenGLESTexture::decodePendingFile()
{
	io::IReadFile* file = PendingFile;
	PendingFile = 0;
	// Uploads of odd-sized rows need byte alignment; other GL users of the context may have
	// left another one since the driver set it.
	GLint alignment = 1;
	GL.glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
	if (alignment != 1)
		GL.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);

	file->seek(0);
	if (IImage* image = Driver->createImageFromFile(file))
	{
		getImageData(image);
		image->drop();
	}
	if (Image)
	{
		GL.glGenTextures(1, &TextureName);
		copyTexture(true);
		Image->drop();
		Image = 0;
	}
	else
	{
		os::Printer::log("Could not decode texture; it draws nothing", file->getFileName(), ELL_ERROR);
		useClearTexel();
	}
	file->drop();

	if (alignment != 1)
		GL.glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
}

void COpenGLESTexture::useClearTexel()
{
	GL.glGenTextures(1, &TextureName);
	bindOwnTexture();
	chooseUploadFormat(ECF_A8R8G8B8);
	Opaque = false;
	VisibleAreaKnown = true;
	VisibleArea = core::rectf(0, 0, 0, 0);
	Uniform = true;
	OneTexel = true;
	UniformColour = 0;
	FullSize = textureSizeFor(ImageSize);
	AutomaticMipmapUpdate = false;
	setStartFilters();
	const u32 clear = 0;
	uploadLevel(0, 1, 1, &clear, true);
	restoreBinding();
}

void COpenGLESTexture::setStartFilters()
{
	const GLint minFilter = HasMipMaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR;
	GL.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
	GL.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
	Parameters.MinFilter = minFilter;
	Parameters.MagFilter = GL_LINEAR;
}

core::dimension2d<u32> COpenGLESTexture::textureSizeFor(const core::dimension2d<u32>& size) const
{
	return Driver->queryFeature(EVDF_TEXTURE_NPOT) ? size : size.getOptimalSize(true, false, true);
}

void COpenGLESTexture::bindOwnTexture()
{
	GL.glBindTexture(GL_TEXTURE_2D, TextureName);
}

void COpenGLESTexture::restoreBinding()
{
	// the driver's stage cache must keep matching GL
	Driver->restoreActiveTextureBinding();
}

ECOLOR_FORMAT COpenGLESTexture::getBestColorFormat(ECOLOR_FORMAT format)
{
	ECOLOR_FORMAT destFormat = ECF_A8R8G8B8;
	switch ((u32)format)
	{
	case ECF_A1R5G5B5:
	case ECF_R5G6B5:
		destFormat = hasCreationFlag(ETCF_ALWAYS_32_BIT) ? ECF_A8R8G8B8 : ECF_A1R5G5B5;
		break;
	case ECF_R8G8B8:
	case ECF_A8R8G8B8:
		destFormat = (hasCreationFlag(ETCF_ALWAYS_16_BIT) || hasCreationFlag(ETCF_OPTIMIZED_FOR_SPEED)) ?
			ECF_A1R5G5B5 : ECF_A8R8G8B8;
		break;
	case 4: // 8-bit alpha
		destFormat = format;
		break;
	default:
		destFormat = ECF_A8R8G8B8;
		break;
	}
	if (hasCreationFlag(ETCF_NO_ALPHA_CHANNEL))
	{
		if (destFormat == ECF_A1R5G5B5)
			destFormat = ECF_R5G6B5;
		else if (destFormat == ECF_A8R8G8B8)
			destFormat = ECF_R8G8B8;
	}
	return destFormat;
}

void COpenGLESTexture::getImageData(IImage* image)
{
	if (!image)
	{
		os::Printer::log("No image for OpenGL texture.", ELL_ERROR);
		return;
	}
	ImageSize = image->getDimension();
	if (!ImageSize.Width || !ImageSize.Height)
	{
		os::Printer::log("Invalid size of image for OpenGL Texture.", ELL_ERROR);
		return;
	}

	const core::dimension2d<u32> textureSize = textureSizeFor(ImageSize);

	const ECOLOR_FORMAT format = getBestColorFormat(image->getColorFormat());
	if (textureSize == ImageSize && format == image->getColorFormat())
	{
		// already as GL will take it: uploaded from the given image itself, which the texture
		// only reads and lets go of once uploaded, rather than from a copy
		Image = image;
		Image->grab();
	}
	else if (textureSize == ImageSize)
		Image = Driver->createImage(format, image);
	else
	{
		// stretched to the power-of-two size rather than padded, so coordinates taken from
		// the original size cover the whole picture
		Image = Driver->createImage(format, textureSize);
		image->copyToScaling(Image);
	}
}

void COpenGLESTexture::chooseUploadFormat(ECOLOR_FORMAT format)
{
	switch ((u32)format)
	{
	case ECF_A1R5G5B5:
		// GL has no 1-5-5-5 order: the alpha bit moves to the bottom (5-5-5-1)
		InternalFormat = GL_RGBA;
		PixelFormat = GL_RGBA;
		PixelType = GL_UNSIGNED_SHORT_5_5_5_1;
		Conversion = EC_A1R5G5B5_TO_RGBA5551;
		break;
	case ECF_R5G6B5:
		InternalFormat = GL_RGB;
		PixelFormat = GL_RGB;
		PixelType = GL_UNSIGNED_SHORT_5_6_5;
		Conversion = EC_NONE;
		break;
	case ECF_R8G8B8:
		InternalFormat = GL_RGB;
		PixelFormat = GL_RGB;
		PixelType = GL_UNSIGNED_BYTE;
		Conversion = EC_NONE;
		break;
	case ECF_A8R8G8B8:
		// the engine's 32-bit pixels lie in memory as B, G, R, A
		InternalFormat = GL_RGBA;
		PixelType = GL_UNSIGNED_BYTE;
		if (Driver->getExtensionHandler().FormatBGRA8888)
		{
			PixelFormat = GL_BGRA_EXT;
			Conversion = EC_NONE;
		}
		else
		{
			PixelFormat = GL_RGBA;
			Conversion = EC_BGRA_TO_RGBA;
		}
		break;
	case 4: // 8-bit alpha
		InternalFormat = GL_ALPHA;
		PixelFormat = GL_ALPHA;
		Conversion = EC_ALPHA8;
		break;
	default:
		os::Printer::log("Unsupported texture format", ELL_ERROR);
		break;
	}
}

bool COpenGLESTexture::canStoreGrey() const
{
	return (Conversion == EC_NONE || Conversion == EC_BGRA_TO_RGBA) && InternalFormat == GL_RGBA
		&& PixelType == GL_UNSIGNED_BYTE;
}

void COpenGLESTexture::useGreyStorage()
{
	InternalFormat = GL_LUMINANCE_ALPHA;
	PixelFormat = GL_LUMINANCE_ALPHA;
	PixelType = GL_UNSIGNED_BYTE;
	Conversion = EC_BGRA_TO_LUMINANCE_ALPHA;
}

void COpenGLESTexture::uploadLevel(GLint level, u32 width, u32 height, const void* pixels, bool newTexture)
{
	const u32 count = width * height;
	u8* converted = 0;
	const void* data = pixels;
	switch (Conversion)
	{
	case EC_A1R5G5B5_TO_RGBA5551:
	{
		u16* out = new u16[count];
		const u16* in = static_cast<const u16*>(pixels);
		for (u32 i = 0; i < count; ++i)
			out[i] = (u16)((in[i] << 1) | (in[i] >> 15));
		converted = reinterpret_cast<u8*>(out);
		break;
	}
	case EC_BGRA_TO_RGBA:
	{
		converted = new u8[count * 4];
		const u8* in = static_cast<const u8*>(pixels);
		for (u32 i = 0; i < count; ++i)
		{
			converted[i * 4 + 0] = in[i * 4 + 2];
			converted[i * 4 + 1] = in[i * 4 + 1];
			converted[i * 4 + 2] = in[i * 4 + 0];
			converted[i * 4 + 3] = in[i * 4 + 3];
		}
		break;
	}
	case EC_ALPHA8:
	{
		// the engine's image class keeps 2 bytes per pixel in this format; GL takes the first
		converted = new u8[count];
		const u8* in = static_cast<const u8*>(pixels);
		for (u32 i = 0; i < count; ++i)
			converted[i] = in[i * 2];
		break;
	}
	case EC_BGRA_TO_LUMINANCE_ALPHA:
	{
		converted = new u8[count * 2];
		const u8* in = static_cast<const u8*>(pixels);
		for (u32 i = 0; i < count; ++i)
		{
			converted[i * 2 + 0] = in[i * 4 + 0];
			converted[i * 2 + 1] = in[i * 4 + 3];
		}
		break;
	}
	default:
		break;
	}
	if (converted)
		data = converted;

	if (newTexture)
		GL.glTexImage2D(GL_TEXTURE_2D, level, InternalFormat, width, height, 0, PixelFormat, PixelType, data);
	else
		GL.glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, width, height, PixelFormat, PixelType, data);
	delete[] converted;
}

void COpenGLESTexture::copyTexture(bool newTexture, bool mayKeepOneTexel)
{
	// new pixels may cover only part of the texture: the rest must keep the one colour
	if (!newTexture && OneTexel)
		restoreFullSize();
	bindOwnTexture();
	if (!Image)
	{
		os::Printer::log("No image for OpenGL texture to upload", ELL_ERROR);
		restoreBinding();
		return;
	}

	const bool wasGrey = InternalFormat == GL_LUMINANCE_ALPHA;
	chooseUploadFormat(Image->getColorFormat());
	// GL takes new pixels only in the format the texture was made with: an existing 32-bit
	// texture stays so, and a grey one given coloured pixels is made again in 32 bits.
	const bool greyAllowed = !IsRenderTarget && !HasMipMaps && (newTexture || wasGrey) && canStoreGrey();
	void* pixels = Image->lock();
	const core::dimension2d<u32>& size = Image->getDimension();
	if (surveyPixels(pixels, size, Image->getPitch(), greyAllowed))
		useGreyStorage();
	const bool respecify = newTexture || (wasGrey && InternalFormat != GL_LUMINANCE_ALPHA);
	Uniform = newTexture && mayKeepOneTexel && !IsRenderTarget && Image->getColorFormat() == ECF_A8R8G8B8
		&& isUniform(pixels, size, Image->getPitch());
	OneTexel = Uniform && size.Width * size.Height > 1;
	if (OneTexel)
		FullSize = size;

	if (newTexture)
	{
		// the 8-bit alpha images cannot be scaled by the engine's image class
		if (Conversion == EC_ALPHA8)
			HasMipMaps = false;
		if (OneTexel)
			// a single texel is its whole mip chain
			AutomaticMipmapUpdate = false;
		else if (HasMipMaps && Driver->queryFeature(EVDF_MIP_MAP_AUTO_UPDATE))
		{
			GL.glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
			AutomaticMipmapUpdate = true;
		}
		else
		{
			AutomaticMipmapUpdate = false;
			uploadMipLevels();
		}
		setStartFilters();
	}

	if (IsRenderTarget && !newTexture)
	{
		// a render target's rows lie bottom row first in GL; the image is top row first
		const u32 pitch = Image->getPitch();
		u8* flipped = new u8[pitch * size.Height];
		for (u32 y = 0; y < size.Height; ++y)
			memcpy(flipped + y * pitch, static_cast<u8*>(pixels) + (size.Height - 1 - y) * pitch, pitch);
		uploadLevel(0, size.Width, size.Height, flipped, false);
		delete[] flipped;
	}
	else if (OneTexel)
		uploadLevel(0, 1, 1, pixels, true);
	else
		uploadLevel(0, size.Width, size.Height, pixels, respecify);
	Image->unlock();
	restoreBinding();
}

bool COpenGLESTexture::isUniform(const void* pixels, const core::dimension2d<u32>& size, u32 pitch)
{
	if (!pixels)
		return false;
	const u8* row = static_cast<const u8*>(pixels);
	const u32 first = *reinterpret_cast<const u32*>(row);
	for (u32 y = 0; y < size.Height; ++y, row += pitch)
	{
		const u32* p = reinterpret_cast<const u32*>(row);
		for (u32 x = 0; x < size.Width; ++x)
			if (p[x] != first)
				return false;
	}
	UniformColour = first;
	return true;
}

void COpenGLESTexture::restoreFullSize()
{
	IImage* kept = Image;
	Image = Driver->createImage(ECF_A8R8G8B8, FullSize);
	if (!Image)
	{
		Image = kept;
		return;
	}
	Image->fill(SColor(UniformColour));
	copyTexture(true, false);
	Image->drop();
	Image = kept;
}

bool COpenGLESTexture::surveyPixels(const void* pixels, const core::dimension2d<u32>& size, u32 pitch,
		bool wantGrey)
{
	// A render target's colours are drawn, not uploaded: they say nothing of its alpha.
	Opaque = false;
	VisibleAreaKnown = false;
	if (!pixels)
		return false;
	const bool judgeOpacity = !IsRenderTarget;
	const u8* row = static_cast<const u8*>(pixels);
	// A mip level's texel spreads a texel's alpha beyond the box.
	if (judgeOpacity && !HasMipMaps && Image->getColorFormat() == ECF_A8R8G8B8)
		surveyVisibleArea(row, size, pitch);
	switch (Image->getColorFormat())
	{
	case ECF_R8G8B8:
	case ECF_R5G6B5:
		Opaque = judgeOpacity;
		return false;
	case ECF_A8R8G8B8:
	{
		// Both questions in one pass over the pixels (B, G, R, A in memory), given up as soon
		// as neither can still be answered yes.
		bool opaque = judgeOpacity;
		bool grey = wantGrey;
		for (u32 y = 0; (opaque || grey) && y < size.Height; ++y, row += pitch)
		{
			const u8* p = row;
			for (u32 x = 0; x < size.Width; ++x, p += 4)
			{
				opaque = opaque && p[3] == 0xFF;
				grey = grey && p[0] == p[1] && p[1] == p[2];
				if (!opaque && !grey)
					break;
			}
		}
		Opaque = opaque;
		return grey;
	}
	case ECF_A1R5G5B5:
		if (!judgeOpacity)
			return false;
		for (u32 y = 0; y < size.Height; ++y, row += pitch)
		{
			const u16* p = reinterpret_cast<const u16*>(row);
			for (u32 x = 0; x < size.Width; ++x)
				if (!(p[x] & 0x8000))
					return false;
		}
		Opaque = true;
		return false;
	default:
		return false;
	}
}

void COpenGLESTexture::surveyVisibleArea(const u8* pixels, const core::dimension2d<u32>& size, u32 pitch)
{
	// Rows from the top and from the bottom up to the first with some alpha, then each row
	// between from its ends inwards up to the columns already in the box.
	const auto alphaAt = [&](u32 x, u32 y) { return pixels[y * pitch + 4 * x + 3]; };
	const auto rowHasAlpha = [&](u32 y) {
		for (u32 x = 0; x < size.Width; ++x)
			if (alphaAt(x, y))
				return true;
		return false;
	};
	u32 top = 0;
	while (top < size.Height && !rowHasAlpha(top))
		++top;
	VisibleAreaKnown = size.Width > 0 && size.Height > 0;
	if (top == size.Height)
	{
		VisibleArea = core::rectf(0, 0, 0, 0);
		return;
	}
	u32 bottom = size.Height - 1;
	while (!rowHasAlpha(bottom))
		--bottom;
	u32 left = size.Width, right = 0;
	bool found = false;
	for (u32 y = top; y <= bottom; ++y)
	{
		for (u32 x = 0; x < left; ++x)
			if (alphaAt(x, y))
			{
				left = x;
				break;
			}
		for (u32 x = size.Width; x > (found ? right + 1 : 0);)
			if (alphaAt(--x, y))
			{
				right = x;
				found = true;
				break;
			}
	}
	const f32 w = (f32)size.Width, h = (f32)size.Height;
	VisibleArea = core::rectf(left / w, top / h, (right + 1) / w, (bottom + 1) / h);
}

bool COpenGLESTexture::getVisibleArea(core::rectf& area) const
{
	load();
	if (!VisibleAreaKnown)
		return false;
	area = VisibleArea;
	return true;
}

void COpenGLESTexture::uploadMipLevels()
{
	if (AutomaticMipmapUpdate || !HasMipMaps || !Image)
		return;
	const core::dimension2d<u32> full = Image->getDimension();
	if (full.Width == 1 && full.Height == 1)
		return;

	const ECOLOR_FORMAT format = Image->getColorFormat();
	u8* buffer = new u8[Image->getImageDataSizeInBytes()];
	u32 width = full.Width;
	u32 height = full.Height;
	GLint level = 0;
	do
	{
		if (width > 1)
			width >>= 1;
		if (height > 1)
			height >>= 1;
		++level;
		// each level is scaled from the full image
		Image->copyToScaling(buffer, width, height, format);
		uploadLevel(level, width, height, buffer, true);
	} while (width != 1 || height != 1);
	delete[] buffer;
	Image->unlock();
}

void COpenGLESTexture::regenerateMipMapLevels(void*)
{
	if (AutomaticMipmapUpdate || !HasMipMaps || !Image)
		return;
	// may be called at any time: the levels go to this texture, whatever is bound
	bindOwnTexture();
	chooseUploadFormat(Image->getColorFormat());
	uploadMipLevels();
	restoreBinding();
}

void COpenGLESTexture::readRenderTarget()
{
	if (!FrameBuffer || !Image)
		return;
	GLint previousFramebuffer = 0;
	GL.glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &previousFramebuffer);
	GL.glBindFramebufferOES(GL_FRAMEBUFFER_OES, FrameBuffer);

	const u32 w = ImageSize.Width;
	const u32 h = ImageSize.Height;
	u8* rgba = new u8[w * h * 4];
	GL.glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
	GL.glBindFramebufferOES(GL_FRAMEBUFFER_OES, (GLuint)previousFramebuffer);

	// GL's bottom row first, RGBA -> the image's top row first, B, G, R, A
	u8* out = static_cast<u8*>(Image->lock());
	const u32 pitch = Image->getPitch();
	for (u32 y = 0; y < h; ++y)
	{
		const u8* src = rgba + (h - 1 - y) * w * 4;
		u8* dst = out + y * pitch;
		for (u32 x = 0; x < w; ++x)
		{
			dst[x * 4 + 0] = src[x * 4 + 2];
			dst[x * 4 + 1] = src[x * 4 + 1];
			dst[x * 4 + 2] = src[x * 4 + 0];
			dst[x * 4 + 3] = src[x * 4 + 3];
		}
	}
	Image->unlock();
	delete[] rgba;
}

void* COpenGLESTexture::lock(E_TEXTURE_LOCK_MODE mode, u32)
{
	// a fresh lock gives an empty image that is uploaded over the picture: the picture
	// must be in GL first
	load();
	ReadOnlyLock |= (mode == ETLM_READ_ONLY);
	if (!Image)
	{
		const ECOLOR_FORMAT format = PixelFormat == GL_ALPHA ? (ECOLOR_FORMAT)4 : ECF_A8R8G8B8;
		Image = Driver->createImage(format, ImageSize);
		if (!Image)
			return 0;
	}
	if (IsRenderTarget)
		readRenderTarget();
	return Image->lock();
}

void COpenGLESTexture::unlock()
{
	if (!Image)
		return;
	Image->unlock();
	if (!ReadOnlyLock)
		copyTexture(false);
	ReadOnlyLock = false;
}

const core::dimension2d<u32>& COpenGLESTexture::getSize() const
{
	return Image ? Image->getDimension() : ImageSize;
}

E_DRIVER_TYPE COpenGLESTexture::getDriverType() const
{
	return EDT_OGLES1;
}

ECOLOR_FORMAT COpenGLESTexture::getColorFormat() const
{
	load();
	if (InternalFormat == GL_RGBA && PixelType == GL_UNSIGNED_SHORT_5_5_5_1)
		return ECF_A1R5G5B5;
	if (InternalFormat == GL_RGB && PixelType == GL_UNSIGNED_SHORT_5_6_5)
		return ECF_R5G6B5;
	if (InternalFormat == GL_RGB && PixelType == GL_UNSIGNED_BYTE)
		return ECF_R8G8B8;
	if ((InternalFormat == GL_RGBA || InternalFormat == GL_LUMINANCE_ALPHA) && PixelType == GL_UNSIGNED_BYTE)
		return ECF_A8R8G8B8;
	if (InternalFormat == GL_ALPHA)
		return (ECOLOR_FORMAT)4;
	return (ECOLOR_FORMAT)9;
}

bool COpenGLESTexture::isUniformColour(SColor& colour) const
{
	load();
	if (!Uniform)
		return false;
	colour = SColor(UniformColour);
	return true;
}

u32 COpenGLESTexture::getPitch() const
{
	return Image ? Image->getPitch() : 0;
}

void COpenGLESTexture::bindRTT()
{
	const core::dimension2d<u32>& size = getSize();
	GL.glViewport(0, 0, size.Width, size.Height);
	if (FrameBuffer)
		GL.glBindFramebufferOES(GL_FRAMEBUFFER_OES, FrameBuffer);
}

void COpenGLESTexture::unbindRTT()
{
	if (FrameBuffer)
	{
		GL.glBindFramebufferOES(GL_FRAMEBUFFER_OES, Driver->getScreenFramebuffer());
		return;
	}
	// without a frame buffer of its own the target was drawn on the screen: copy it
	const core::dimension2d<u32>& size = getSize();
	bindOwnTexture();
	GL.glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 0, 0, size.Width, size.Height, 0);
	restoreBinding();
}

bool checkFBOStatus(COpenGLESDriver* driver)
{
	const GLenum status = GL.glCheckFramebufferStatusOES(GL_FRAMEBUFFER_OES);
	switch (status)
	{
	case GL_FRAMEBUFFER_COMPLETE_OES:
		return true;
	case GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT_OES:
		os::Printer::log("FBO has one or several incomplete image attachments", ELL_ERROR);
		break;
	case GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT_OES:
		os::Printer::log("FBO missing an image attachment", ELL_ERROR);
		break;
	case GL_FRAMEBUFFER_INCOMPLETE_DIMENSIONS_OES:
		os::Printer::log("FBO has one or several image attachments with different dimensions", ELL_ERROR);
		break;
	case GL_FRAMEBUFFER_INCOMPLETE_FORMATS_OES:
		os::Printer::log("FBO has one or several image attachments with different internal formats", ELL_ERROR);
		break;
	case GL_FRAMEBUFFER_UNSUPPORTED_OES:
		os::Printer::log("FBO format unsupported", ELL_ERROR);
		break;
	default:
		break;
	}
	os::Printer::log("FBO error", ELL_ERROR);
	return false;
}

} // end namespace video
} // end namespace irr
