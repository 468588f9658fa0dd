// The texture of the OpenGL ES driver: an engine image turned into a GL texture of
// power-of-two size with CPU-built mip levels, or a render target with its own frame
// buffer. It keeps a cache of its GL filter and wrap parameters for the driver.
#ifndef __C_OPENGLES_TEXTURE_H_INCLUDED__
#define __C_OPENGLES_TEXTURE_H_INCLUDED__

#include "ITexture.h"
#include "IImage.h"
#include "COpenGLESFunctions.h"
#include "IReadFile.h"

namespace irr
{
namespace video
{

class COpenGLESDriver;

class COpenGLESTexture : public ITexture
{
public:
	//! The GL parameters last set on this texture; the driver and the 2-D mode compare
	//! against them before every glTexParameter.
	struct SParameterCache
	{
		GLint MinFilter;
		GLint MagFilter;
		GLfloat MaxAnisotropy;
		GLint WrapS;
		GLint WrapT;
	};

	//! An image texture: uploaded (with its mip levels) at once; keeps no pixels.
	COpenGLESTexture(IImage* surface, const io::path& name, COpenGLESDriver* driver);

	//! A picture file's texture of the size its header gives: it keeps the file (a memory
	//! file of its bytes) and decodes and uploads it on first use, that is on the first bind
	//! (GL name), lock, or question about its pixels (format, opacity, one colour).
	COpenGLESTexture(io::IReadFile* file, const core::dimension2d<u32>& size, const io::path& name,
			COpenGLESDriver* driver);

	//! A render target of the given size with a frame buffer, a colour texture and a depth
	//! buffer (a render buffer, or a depth texture when asked for).
	COpenGLESTexture(const core::dimension2d<u32>& size, const io::path& name, COpenGLESDriver* driver,
			bool useDepthTexture);

	virtual ~COpenGLESTexture();

	//! Pixels of an image of the original size in the texture's format. A fresh lock of an
	//! image texture gives an empty image (its pixels are not read back from GL); a render
	//! target with a frame buffer gives its current picture, top row first.
	virtual void* lock(E_TEXTURE_LOCK_MODE mode = ETLM_READ_WRITE, u32 mipmapLevel = 0);
	//! Uploads the locked image into the texture's top-left corner unless the lock was
	//! read-only; the image stays with the texture.
	virtual void unlock();
	virtual const core::dimension2d<u32>& getOriginalSize() const { return ImageSize; }
	virtual const core::dimension2d<u32>& getSize() const;
	virtual E_DRIVER_TYPE getDriverType() const;
	virtual ECOLOR_FORMAT getColorFormat() const;
	virtual bool isUniformColour(SColor& colour) const;
	virtual u32 getPitch() const;
	virtual bool hasMipMaps() const { return HasMipMaps; }
	virtual void regenerateMipMapLevels(void* mipmapData = 0);
	virtual bool isRenderTarget() const { return IsRenderTarget; }
	//! True when every texel of the last upload has full alpha: blending it changes nothing.
	bool isOpaque() const
	{
		load();
		return Opaque;
	}
	virtual bool getVisibleArea(core::rectf& area) const;

	GLuint getOpenGLTextureName() const
	{
		load();
		return TextureName;
	}
	//! The render target's frame buffer; 0 for image textures and for render targets
	//! whose frame buffer could not be completed.
	GLuint getFramebufferName() const { return FrameBuffer; }

	SParameterCache& getParameterCache()
	{
		load();
		return Parameters;
	}
	const SParameterCache& getParameterCache() const
	{
		load();
		return Parameters;
	}

	//! The colour format an image of the given format is uploaded in, by the driver's
	//! texture creation flags.
	ECOLOR_FORMAT getBestColorFormat(ECOLOR_FORMAT format);

	//! Marks a plain texture as a render target (the driver's fallback without frame buffers).
	void setIsRenderTarget(bool isTarget) { IsRenderTarget = isTarget; }

	//! Viewport to the texture's size and its frame buffer bound.
	void bindRTT();
	//! Back to the screen's frame buffer; without a frame buffer of its own the screen's
	//! colour buffer is copied into the texture.
	void unbindRTT();

private:
	//! Decodes and uploads a picture file's texture still waiting for its first use.
	void load() const
	{
		if (PendingFile)
			const_cast<COpenGLESTexture*>(this)->decodePendingFile();
	}
	void decodePendingFile();
	//! Stands in for a picture that could not be decoded: one transparent texel, so that it
	//! draws nothing and no GL memory is left unset.
	void useClearTexel();
	//! The filters a new texture starts with.
	void setStartFilters();
	//! The size the texture takes in GL for a picture of the given size.
	core::dimension2d<u32> textureSizeFor(const core::dimension2d<u32>& size) const;
	bool hasCreationFlag(E_TEXTURE_CREATION_FLAG flag) const { return (CreationFlags & flag) != 0; }
	void getImageData(IImage* image);
	//! Uploads the kept image: a new texture with glTexImage2D (and its mip levels), an
	//! existing one with glTexSubImage2D. A new picture of one colour becomes a single texel
	//! unless mayKeepOneTexel is false.
	void copyTexture(bool newTexture, bool mayKeepOneTexel = true);
	void uploadMipLevels();
	//! One pass over the image about to be uploaded: notes whether it is opaque throughout
	//! (isOpaque) and, when wantGrey, answers whether every pixel is grey.
	bool surveyPixels(const void* pixels, const core::dimension2d<u32>& size, u32 pitch, bool wantGrey);
	//! The box of the 32-bit image's texels with some alpha, into VisibleArea.
	void surveyVisibleArea(const u8* pixels, const core::dimension2d<u32>& size, u32 pitch);
	//! One level from pixels in the kept image's format, converted where GL needs it.
	void uploadLevel(GLint level, u32 width, u32 height, const void* pixels, bool newTexture);
	void chooseUploadFormat(ECOLOR_FORMAT format);
	//! Whether the chosen upload is plain 32-bit colour, which a grey picture may replace.
	bool canStoreGrey() const;
	//! True when every pixel of the 32-bit image about to be uploaded is the same; the colour
	//! goes to UniformColour.
	bool isUniform(const void* pixels, const core::dimension2d<u32>& size, u32 pitch);
	//! Makes a texture kept as its one texel full size again, every texel that colour, before
	//! new pixels go into part of it.
	void restoreFullSize();
	//! Switches a 32-bit upload to luminance and alpha, for a picture whose every pixel is
	//! grey: the texture then takes half the memory and samples to the same colours.
	void useGreyStorage();
	void readRenderTarget();
	void bindOwnTexture();
	void restoreBinding();

	core::dimension2d<u32> ImageSize;
	COpenGLESDriver* Driver;
	IImage* Image;
	//! The bytes of a picture file not decoded yet; null once uploaded.
	io::IReadFile* PendingFile;
	//! The driver's texture creation flags when the texture was asked for.
	u32 CreationFlags;
	GLuint TextureName;
	GLint InternalFormat;
	GLenum PixelFormat;
	GLenum PixelType;
	SParameterCache Parameters;
	GLuint FrameBuffer;
	GLuint DepthBuffer;
	GLuint StencilBuffer;
	//! Where the kept image's bytes must be rearranged before GL takes them.
	enum E_CONVERSION { EC_NONE = 0, EC_A1R5G5B5_TO_RGBA5551, EC_BGRA_TO_RGBA, EC_ALPHA8, EC_BGRA_TO_LUMINANCE_ALPHA };
	E_CONVERSION Conversion;
	bool HasMipMaps;
	bool IsRenderTarget;
	bool AutomaticMipmapUpdate;
	bool UseDepthTexture;
	bool ReadOnlyLock;
	bool Opaque;
	//! Whether VisibleArea holds for the last upload: the box, in texture coordinates, out
	//! of which every texel has alpha 0 (empty when all have).
	bool VisibleAreaKnown;
	core::rectf VisibleArea;
	//! A picture of one colour is kept as a single texel: sampled anywhere, with any filter or
	//! wrap, it gives that colour as the full texture would, in a fraction of the memory.
	bool OneTexel;
	//! Every texel of the picture as uploaded is UniformColour (kept as one texel unless the
	//! picture is a single pixel); false once pixels are changed through a lock.
	bool Uniform;
	u32 UniformColour;
	core::dimension2d<u32> FullSize;
};

//! True when the bound frame buffer is complete; otherwise logs why.
bool checkFBOStatus(COpenGLESDriver* driver);

} // end namespace video
} // end namespace irr

#endif
