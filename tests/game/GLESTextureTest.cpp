// OpenGL ES textures on Mesa: power-of-two sizing, the mip chain, colour formats as they
// reach the screen, locking, and render-target textures with their frame buffers.
#include "GLESFixture.h"

#include "COpenGLESTexture.h"

#include <SDL.h>
#include <zlib.h>

#include "Common/ASpriteWriter.h"
#include "TestTmp.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

using namespace irr;

namespace
{

const int kError = 2;

struct TexImageCall
{
	GLint level;
	GLsizei width, height;
	GLint internalFormat;
	GLenum format, type;
};

std::vector<TexImageCall> gTexImageCalls;
decltype(video::GL.glTexImage2D) gRealTexImage2D = nullptr;
void GL_APIENTRY RecordingTexImage2D(GLenum target, GLint level, GLint internalformat, GLsizei width,
		GLsizei height, GLint border, GLenum format, GLenum type, const void* pixels)
{
	gTexImageCalls.push_back({ level, width, height, internalformat, format, type });
	gRealTexImage2D(target, level, internalformat, width, height, border, format, type, pixels);
}

// Hides the BGRA upload extensions, so a driver started with it must swizzle on the CPU.
decltype(video::GL.glGetString) gRealGetString = nullptr;
std::string gFilteredExtensions;
const GLubyte* GL_APIENTRY ExtensionsWithoutBGRA(GLenum name)
{
	if (name != GL_EXTENSIONS)
		return gRealGetString(name);
	std::string all = reinterpret_cast<const char*>(gRealGetString(GL_EXTENSIONS));
	gFilteredExtensions.clear();
	size_t start = 0;
	while (start < all.size())
	{
		size_t end = all.find(' ', start);
		if (end == std::string::npos)
			end = all.size();
		const std::string token = all.substr(start, end - start);
		if (!token.empty() && token.find("texture_format_BGRA8888") == std::string::npos)
			gFilteredExtensions += token + " ";
		start = end + 1;
	}
	return reinterpret_cast<const GLubyte*>(gFilteredExtensions.c_str());
}

class GLESTexture : public GLESFixture
{
protected:
	video::IImage* MakeImage(video::ECOLOR_FORMAT format, u32 w, u32 h, video::SColor fill)
	{
		video::IImage* image = driver->createImage(format, core::dimension2d<u32>(w, h));
		image->fill(fill);
		return image;
	}

	// Draws the texture over the whole portrait surface with nearest sampling, through the
	// driver's stage and material states; the quad itself goes to GL directly.
	void DrawFullSurface(video::ITexture* texture)
	{
		driver->setTransform(video::ETS_PROJECTION, core::matrix4());
		driver->setTransform(video::ETS_VIEW, core::matrix4());
		driver->setTransform(video::ETS_WORLD, core::matrix4());
		video::SMaterial m;
		m.Lighting = false;
		m.ZBuffer = video::ECFN_NEVER;
		m.BackfaceCulling = false;
		m.setFlag(video::EMF_BILINEAR_FILTER, false);
		m.setTexture(0, texture);
		driver->setMaterial(m);
		gles->disableTextures(1);
		ASSERT_TRUE(gles->setTexture(0, texture));
		gles->setBasicRenderStates(m, gles->getLastMaterial(), true);

		// the fragments' alpha is what is checked: nothing may discard or blend them
		const bool alphaTest = video::GL.glIsEnabled(GL_ALPHA_TEST);
		const bool blend = video::GL.glIsEnabled(GL_BLEND);
		video::GL.glDisable(GL_ALPHA_TEST);
		video::GL.glDisable(GL_BLEND);
		const GLfloat corners[8] = { -1, -1, 1, -1, -1, 1, 1, 1 };
		const GLfloat coords[8] = { 0, 0, 1, 0, 0, 1, 1, 1 };
		gles->selectClientTextureUnit(0);
		video::GL.glEnableClientState(GL_VERTEX_ARRAY);
		video::GL.glEnableClientState(GL_TEXTURE_COORD_ARRAY);
		video::GL.glVertexPointer(2, GL_FLOAT, 0, corners);
		video::GL.glTexCoordPointer(2, GL_FLOAT, 0, coords);
		video::GL.glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
		video::GL.glDisableClientState(GL_TEXTURE_COORD_ARRAY);
		video::GL.glDisableClientState(GL_VERTEX_ARRAY);
		if (alphaTest)
			video::GL.glEnable(GL_ALPHA_TEST);
		if (blend)
			video::GL.glEnable(GL_BLEND);
	}

	// Texture uploads seen while making a texture of the image.
	std::vector<TexImageCall> RecordUploads(video::IImage* image, video::ITexture*& texture)
	{
		gTexImageCalls.clear();
		gRealTexImage2D = video::GL.glTexImage2D;
		video::GL.glTexImage2D = RecordingTexImage2D;
		texture = driver->addTexture("recorded", image);
		video::GL.glTexImage2D = gRealTexImage2D;
		return gTexImageCalls;
	}
};

struct SizeCase
{
	u32 w, h;
	bool mipMaps;
	std::vector<std::pair<int, int>> levels; // level 0 first
};

} // namespace

TEST_F(GLESTexture, ImagesBecomePowerOfTwoTexturesWithTheirMipChain)
{
	const SizeCase cases[] = {
		{ 100, 60, true, { { 128, 64 }, { 64, 32 }, { 32, 16 }, { 16, 8 }, { 8, 4 }, { 4, 2 }, { 2, 1 }, { 1, 1 } } },
		{ 64, 16, true, { { 64, 16 }, { 32, 8 }, { 16, 4 }, { 8, 2 }, { 4, 1 }, { 2, 1 }, { 1, 1 } } },
		{ 100, 60, false, { { 128, 64 } } },
		{ 1, 1, true, { { 1, 1 } } },
	};
	for (const SizeCase& c : cases)
	{
		SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << (c.mipMaps ? " mip" : ""));
		driver->setTextureCreationFlag(video::ETCF_CREATE_MIP_MAPS, c.mipMaps);
		video::IImage* image = MakeImage(video::ECF_A8R8G8B8, c.w, c.h, video::SColor(255, 1, 2, 3));
		// not of one colour, which would be kept as a single texel
		image->setPixel(c.w - 1, c.h - 1, video::SColor(255, 4, 5, 6));
		video::ITexture* texture = 0;
		const std::vector<TexImageCall> calls = RecordUploads(image, texture);
		image->drop();
		ASSERT_NE(nullptr, texture);

		EXPECT_EQ(core::dimension2d<u32>(c.w, c.h), texture->getOriginalSize());
		EXPECT_EQ(c.mipMaps && c.w * c.h > 1, texture->hasMipMaps() && c.w * c.h > 1);
		ASSERT_EQ(c.levels.size(), calls.size());
		bool seen[16] = {};
		for (const TexImageCall& call : calls)
		{
			ASSERT_LT(call.level, (GLint)c.levels.size());
			EXPECT_FALSE(seen[call.level]) << "level " << call.level << " twice";
			seen[call.level] = true;
			EXPECT_EQ(c.levels[call.level].first, call.width) << "level " << call.level;
			EXPECT_EQ(c.levels[call.level].second, call.height) << "level " << call.level;
		}
		driver->removeTexture(texture);
	}
	EXPECT_EQ((GLenum)GL_NO_ERROR, video::GL.glGetError());
}

// A picture of one colour (a mask, a plain background) is kept as one texel: it samples to the
// same colour everywhere, and after a lock the texels outside the new pixels keep that colour
// (see LockGivesAnImageOfTheOriginalSizeUploadedToTheTopLeft).
TEST_F(GLESTexture, OneColouredPicturesAreKeptAsOneTexel)
{
	struct OneColourCase
	{
		const char* name;
		u32 w, h;
		bool mipMaps;
		video::SColor colour;
		GLint expectFormat;
	};
	const OneColourCase cases[] = {
		{ "translucent colour", 480, 320, false, video::SColor(0x80, 0x11, 0x22, 0x33), GL_RGBA },
		{ "opaque, with a mip chain", 100, 60, true, video::SColor(0xFF, 0xC0, 0xA0, 0x50), GL_RGBA },
		{ "grey", 64, 16, false, video::SColor(0x99, 0x40, 0x40, 0x40), GL_LUMINANCE_ALPHA },
	};
	for (const OneColourCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		driver->setTextureCreationFlag(video::ETCF_CREATE_MIP_MAPS, c.mipMaps);
		video::IImage* image = MakeImage(video::ECF_A8R8G8B8, c.w, c.h, c.colour);
		video::ITexture* texture = 0;
		const std::vector<TexImageCall> calls = RecordUploads(image, texture);
		image->drop();
		ASSERT_NE(nullptr, texture);
		ASSERT_EQ(1u, calls.size());
		EXPECT_EQ(0, calls[0].level);
		EXPECT_EQ(1, calls[0].width);
		EXPECT_EQ(1, calls[0].height);
		EXPECT_EQ(c.expectFormat, calls[0].internalFormat);
		EXPECT_EQ(core::dimension2d<u32>(c.w, c.h), texture->getSize());

		driver->beginScene(true, true, video::SColor(255, 0, 0, 0));
		DrawFullSurface(texture);
		const Rgba expected(c.colour.getRed(), c.colour.getGreen(), c.colour.getBlue(), c.colour.getAlpha());
		EXPECT_EQ(expected, ReadPixel(3, 5));
		EXPECT_EQ(expected, ReadPixel(160, 240));
		EXPECT_EQ(expected, ReadPixel(316, 475));
		driver->endScene();
		driver->removeTexture(texture);
	}
	EXPECT_EQ((GLenum)GL_NO_ERROR, video::GL.glGetError());
}

TEST_F(GLESTexture, StretchedPictureCoversTheWholeTexture)
{
	// left half red, right half blue: stretched, the edge stays in the middle of the quad
	video::IImage* image = MakeImage(video::ECF_A8R8G8B8, 100, 60, video::SColor(255, 255, 0, 0));
	for (u32 y = 0; y < 60; ++y)
		for (u32 x = 50; x < 100; ++x)
			image->setPixel(x, y, video::SColor(255, 0, 0, 255));
	video::ITexture* texture = driver->addTexture("halves", image);
	image->drop();
	ASSERT_NE(nullptr, texture);

	driver->beginScene(true, true, video::SColor(255, 0, 0, 0));
	DrawFullSurface(texture);
	EXPECT_EQ(Rgba(255, 0, 0, 255), ReadPixel(150, 240));
	EXPECT_EQ(Rgba(0, 0, 255, 255), ReadPixel(170, 240));
	driver->endScene();
}

struct FormatCase
{
	const char* name;
	video::ECOLOR_FORMAT format;
	video::E_TEXTURE_CREATION_FLAG depthFlag;
	video::SColor left, right;
	Rgba expectLeft, expectRight;
};

class GLESTextureFormats : public GLESTexture
{
protected:
	void CheckFormats()
	{
		const FormatCase cases[] = {
			{ "A1R5G5B5", video::ECF_A1R5G5B5, video::ETCF_ALWAYS_16_BIT, video::SColor(255, 255, 0, 255),
				video::SColor(0, 0, 255, 0), Rgba(255, 0, 255, 255), Rgba(0, 255, 0, 0) },
			{ "A8R8G8B8", video::ECF_A8R8G8B8, video::ETCF_ALWAYS_32_BIT, video::SColor(0x80, 0x11, 0x22, 0x33),
				video::SColor(0xFF, 0xC0, 0xA0, 0x50), Rgba(0x11, 0x22, 0x33, 0x80), Rgba(0xC0, 0xA0, 0x50, 0xFF) },
		};
		for (const FormatCase& c : cases)
		{
			SCOPED_TRACE(c.name);
			driver->setTextureCreationFlag(c.depthFlag, true);
			video::IImage* image = driver->createImage(c.format, core::dimension2d<u32>(2, 1));
			image->setPixel(0, 0, c.left);
			image->setPixel(1, 0, c.right);
			video::ITexture* texture = driver->addTexture(c.name, image);
			image->drop();
			ASSERT_NE(nullptr, texture);
			EXPECT_EQ(c.format, texture->getColorFormat());

			driver->beginScene(true, true, video::SColor(255, 0, 0, 0));
			DrawFullSurface(texture);
			EXPECT_EQ(c.expectLeft, ReadPixel(80, 240));
			EXPECT_EQ(c.expectRight, ReadPixel(240, 240));
			driver->endScene();
		}
		EXPECT_EQ((GLenum)GL_NO_ERROR, video::GL.glGetError());
	}
};

TEST_F(GLESTextureFormats, SixteenAndThirtyTwoBitImagesShowTheirColours)
{
	ASSERT_TRUE(gles->getExtensionHandler().FormatBGRA8888);
	CheckFormats();
}

class GLESTextureWithoutBGRA : public GLESTextureFormats
{
protected:
	void SetUp() override
	{
		CreateView();
		if (HasFatalFailure())
			return;
		// the table must be complete before one entry is swapped: the driver loads it only
		// when it finds it empty
		ASSERT_TRUE(video::loadGLESFunctions([](const char* name) { return SDL_GL_GetProcAddress(name); }));
		gRealGetString = video::GL.glGetString;
		video::GL.glGetString = ExtensionsWithoutBGRA;
		CreateDevice(DefaultParameters());
		video::GL.glGetString = gRealGetString;
	}
};

TEST_F(GLESTextureWithoutBGRA, ThirtyTwoBitImagesAreSwizzledOnTheCpu)
{
	ASSERT_FALSE(gles->getExtensionHandler().FormatBGRA8888);
	CheckFormats();
}

TEST_F(GLESTexture, LockGivesAnImageOfTheOriginalSizeUploadedToTheTopLeft)
{
	driver->setTextureCreationFlag(video::ETCF_CREATE_MIP_MAPS, false);
	video::IImage* image = MakeImage(video::ECF_A8R8G8B8, 100, 60, video::SColor(255, 255, 0, 0));
	video::ITexture* texture = driver->addTexture("locked", image);
	image->drop();
	ASSERT_NE(nullptr, texture);

	u32* pixels = static_cast<u32*>(texture->lock());
	ASSERT_NE(nullptr, pixels);
	EXPECT_EQ(core::dimension2d<u32>(100, 60), texture->getSize());
	EXPECT_EQ(400u, texture->getPitch());
	for (u32 i = 0; i < 100 * 60; ++i)
		pixels[i] = 0xFF00FF00;
	texture->unlock();

	driver->beginScene(true, true, video::SColor(255, 0, 0, 0));
	DrawFullSurface(texture);
	// texel (10, 10) of the 128x64 texture and texel (120, 62) outside the locked image
	EXPECT_EQ(Rgba(0, 255, 0, 255), ReadPixel(10 * 320 / 128, 10 * 480 / 64));
	EXPECT_EQ(Rgba(255, 0, 0, 255), ReadPixel(120 * 320 / 128, 62 * 480 / 64));
	driver->endScene();
}

// Grey pictures (fonts, masks) are kept by GL in two bytes a pixel; what is drawn must not
// change, nor may a later upload of coloured pixels into such a texture be lost. The same look
// at the pixels tells whether the picture is opaque throughout (drawn without blending).
TEST_F(GLESTexture, GreyPicturesTakeHalfTheMemoryAndShowTheSameColours)
{
	struct GreyCase
	{
		const char* name;
		bool mipMaps;
		video::SColor left, right;
		GLint expectFormat;
		bool expectOpaque;
	};
	const GreyCase cases[] = {
		{ "grey", false, video::SColor(0x80, 0x40, 0x40, 0x40), video::SColor(0xFF, 0xC8, 0xC8, 0xC8), GL_LUMINANCE_ALPHA,
				false },
		{ "grey, opaque", false, video::SColor(0xFF, 0x40, 0x40, 0x40), video::SColor(0xFF, 0xC8, 0xC8, 0xC8),
				GL_LUMINANCE_ALPHA, true },
		{ "white with alpha", false, video::SColor(0x00, 0xFF, 0xFF, 0xFF), video::SColor(0x33, 0xFF, 0xFF, 0xFF),
				GL_LUMINANCE_ALPHA, false },
		{ "one coloured pixel", false, video::SColor(0xFF, 0x40, 0x40, 0x40), video::SColor(0xFF, 0x40, 0x41, 0x40), GL_RGBA,
				true },
		{ "coloured first, translucent last", false, video::SColor(0xFF, 0x10, 0x40, 0x80),
				video::SColor(0x10, 0xFF, 0xFF, 0xFF), GL_RGBA, false },
		{ "grey with a mip chain", true, video::SColor(0x80, 0x40, 0x40, 0x40), video::SColor(0xFF, 0xC8, 0xC8, 0xC8), GL_RGBA,
				false },
		{ "grey with a mip chain, opaque", true, video::SColor(0xFF, 0x40, 0x40, 0x40),
				video::SColor(0xFF, 0x80, 0x80, 0x80), GL_RGBA, true },
	};
	for (const GreyCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		driver->setTextureCreationFlag(video::ETCF_CREATE_MIP_MAPS, c.mipMaps);
		video::IImage* image = driver->createImage(video::ECF_A8R8G8B8, core::dimension2d<u32>(2, 1));
		image->setPixel(0, 0, c.left);
		image->setPixel(1, 0, c.right);
		video::ITexture* texture = 0;
		const std::vector<TexImageCall> calls = RecordUploads(image, texture);
		image->drop();
		ASSERT_NE(nullptr, texture);
		ASSERT_FALSE(calls.empty());
		EXPECT_EQ(c.expectFormat, calls[0].internalFormat);
		EXPECT_EQ(c.expectOpaque, static_cast<video::COpenGLESTexture*>(texture)->isOpaque());
		EXPECT_EQ(video::ECF_A8R8G8B8, texture->getColorFormat());

		driver->beginScene(true, true, video::SColor(255, 0, 0, 0));
		DrawFullSurface(texture);
		EXPECT_EQ(Rgba(c.left.getRed(), c.left.getGreen(), c.left.getBlue(), c.left.getAlpha()), ReadPixel(80, 240));
		EXPECT_EQ(Rgba(c.right.getRed(), c.right.getGreen(), c.right.getBlue(), c.right.getAlpha()), ReadPixel(240, 240));
		driver->endScene();
		driver->removeTexture(texture);
	}
	EXPECT_EQ((GLenum)GL_NO_ERROR, video::GL.glGetError());
}

// A render target's alpha comes from what is drawn into it, whatever was uploaded: it is never
// taken for opaque.
TEST_F(GLESTexture, RenderTargetIsNotTakenForOpaqueByItsUploads)
{
	video::ITexture* target = driver->addRenderTargetTexture(core::dimension2d<u32>(4, 4), "uploaded target");
	ASSERT_NE(nullptr, target);
	u32* pixels = static_cast<u32*>(target->lock());
	ASSERT_NE(nullptr, pixels);
	for (u32 i = 0; i < 16; ++i)
		pixels[i] = 0xFF808080;
	target->unlock();
	EXPECT_FALSE(static_cast<video::COpenGLESTexture*>(target)->isOpaque());
	driver->removeTexture(target);
}

TEST_F(GLESTexture, GreyTextureTakesNewGreyOrColouredPixelsThroughLock)
{
	driver->setTextureCreationFlag(video::ETCF_CREATE_MIP_MAPS, false);
	// a grey picture first, then grey pixels, then a coloured one: each lock shows its pixels
	const u32 uploads[] = { 0xFF505050, 0x80FFFFFF, 0xFF00FF00, 0xFF303030 };
	video::IImage* image = MakeImage(video::ECF_A8R8G8B8, 4, 4, video::SColor(uploads[0]));
	video::ITexture* texture = driver->addTexture("grey locked", image);
	image->drop();
	ASSERT_NE(nullptr, texture);
	for (u32 colour : uploads)
	{
		SCOPED_TRACE(testing::Message() << std::hex << colour);
		u32* pixels = static_cast<u32*>(texture->lock());
		ASSERT_NE(nullptr, pixels);
		for (u32 i = 0; i < 16; ++i)
			pixels[i] = colour;
		texture->unlock();
		EXPECT_EQ((GLenum)GL_NO_ERROR, video::GL.glGetError());

		const video::SColor c(colour);
		driver->beginScene(true, true, video::SColor(255, 0, 0, 0));
		DrawFullSurface(texture);
		EXPECT_EQ(Rgba(c.getRed(), c.getGreen(), c.getBlue(), c.getAlpha()), ReadPixel(160, 240));
		driver->endScene();
	}
}

TEST_F(GLESTexture, RenderTargetDrawsIntoItsFramebufferAndHandsTheScreenBack)
{
	const GLint screen = GetInteger(GL_FRAMEBUFFER_BINDING_OES);
	ASSERT_NE(0, screen);  // the view's portrait surface, not GL's default

	video::COpenGLESTexture* target = new video::COpenGLESTexture(core::dimension2d<u32>(64, 32), "RT", gles, false);
	EXPECT_STREQ("rt", target->getName().getPath().c_str());
	EXPECT_TRUE(target->isRenderTarget());
	EXPECT_FALSE(target->hasMipMaps());
	EXPECT_EQ(core::dimension2d<u32>(64, 32), target->getSize());
	ASSERT_NE(0u, target->getFramebufferName());
	EXPECT_EQ(screen, GetInteger(GL_FRAMEBUFFER_BINDING_OES));

	target->bindRTT();
	EXPECT_EQ((GLint)target->getFramebufferName(), GetInteger(GL_FRAMEBUFFER_BINDING_OES));
	GLint viewport[4];
	video::GL.glGetIntegerv(GL_VIEWPORT, viewport);
	EXPECT_EQ(64, viewport[2]);
	EXPECT_EQ(32, viewport[3]);
	video::GL.glClearColor(1, 0, 0, 1);
	video::GL.glClear(GL_COLOR_BUFFER_BIT);
	target->unbindRTT();
	EXPECT_EQ(screen, GetInteger(GL_FRAMEBUFFER_BINDING_OES));
	EXPECT_EQ((GLint)gles->getScreenFramebuffer(), GetInteger(GL_FRAMEBUFFER_BINDING_OES));

	// a lock reads the picture back, top row first, as 32-bit pixels
	const u32* pixels = static_cast<const u32*>(target->lock(video::ETLM_READ_ONLY));
	ASSERT_NE(nullptr, pixels);
	EXPECT_EQ(0xFFFF0000u, pixels[0]);
	EXPECT_EQ(0xFFFF0000u, pixels[64 * 32 - 1]);
	target->unlock();
	EXPECT_EQ(screen, GetInteger(GL_FRAMEBUFFER_BINDING_OES));

	// what is written through a lock comes back the same way up
	u32* writable = static_cast<u32*>(target->lock());
	ASSERT_NE(nullptr, writable);
	for (u32 x = 0; x < 64; ++x)
		writable[x] = 0xFF00FF00;
	target->unlock();
	pixels = static_cast<const u32*>(target->lock(video::ETLM_READ_ONLY));
	EXPECT_EQ(0xFF00FF00u, pixels[0]);
	EXPECT_EQ(0xFFFF0000u, pixels[64]);
	EXPECT_EQ(0xFFFF0000u, pixels[64 * 32 - 1]);
	target->unlock();
	target->bindRTT();
	EXPECT_EQ(Rgba(0, 255, 0, 255), ReadPixel(5, 31));  // the image's top row is GL's last
	EXPECT_EQ(Rgba(255, 0, 0, 255), ReadPixel(5, 0));
	target->unbindRTT();

	video::GL.glViewport(0, 0, 320, 480);
	driver->beginScene(true, true, video::SColor(255, 0, 0, 255));
	DrawFullSurface(target);
	EXPECT_EQ(Rgba(255, 0, 0, 255), ReadPixel(160, 240));
	driver->endScene();
	target->drop();
	EXPECT_EQ((GLenum)GL_NO_ERROR, video::GL.glGetError());
}

TEST_F(GLESTexture, IncompleteRenderTargetCarriesOnWithoutAFramebuffer)
{
	const GLint screen = GetInteger(GL_FRAMEBUFFER_BINDING_OES);
	video::COpenGLESTexture* target = new video::COpenGLESTexture(core::dimension2d<u32>(0, 0), "empty", gles, false);
	EXPECT_EQ(0u, target->getFramebufferName());
	int names = 0;
	for (const EngineLog::Line& line : log.lines)
		names += line.level == kError && line.text.rfind("FBO=", 0) == 0;
	EXPECT_EQ(1, names);
	EXPECT_EQ(1, log.Count(kError, "FBO error"));
	EXPECT_EQ(screen, GetInteger(GL_FRAMEBUFFER_BINDING_OES));
	target->drop();
}

TEST_F(GLESTexture, TexturesOfEmptyImagesHaveNoGLName)
{
	video::IImage* image = driver->createImage(video::ECF_A8R8G8B8, core::dimension2d<u32>(0, 4));
	video::ITexture* texture = driver->addTexture("empty", image);
	image->drop();
	ASSERT_NE(nullptr, texture);
	EXPECT_EQ(0u, static_cast<video::COpenGLESTexture*>(texture)->getOpenGLTextureName());
	EXPECT_EQ(1, log.Count(kError, "Invalid size of image for OpenGL Texture."));
}

namespace
{
//! Bytes of a file, whole.
std::vector<char> ReadBytes(const std::string& path)
{
	std::ifstream in(path, std::ios::binary);
	return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::vector<char>& bytes)
{
	std::ofstream out(path, std::ios::binary | std::ios::trunc);
	out.write(bytes.data(), (std::streamsize)bytes.size());
}

//! Where the first pixel data chunk's bytes start (after its length and type).
size_t PixelDataStart(const std::vector<char>& png)
{
	const std::string all(png.begin(), png.end());
	const size_t type = all.find("IDAT");
	return type == std::string::npos ? 0 : type + 4;
}
}

// A picture file's texture answers for its size at once but decodes and uploads its pixels
// only when first drawn; what it then draws is what the picture holds, whatever another GL
// user left as the unpack alignment.
TEST_F(GLESTexture, PictureFilesAreUploadedOnFirstUse)
{
	struct Case
	{
		const char* name;
		u32 w, h;
		video::SColor left, right;
		bool mipMaps;
		size_t uploads; // on first use
	};
	const video::SColor red(255, 255, 0, 0), blue(255, 0, 0, 255), clearGreen(0x80, 0, 255, 0);
	const video::SColor grey(0x90, 0x40, 0x40, 0x40), lightGrey(0xFF, 0xC0, 0xC0, 0xC0);
	const Case cases[] = {
		{ "one colour, translucent", 40, 30, clearGreen, clearGreen, false, 1 },
		{ "two colours with a mip chain", 64, 32, red, blue, true, 7 },
		{ "grey, kept in two bytes a texel", 35, 9, grey, lightGrey, false, 1 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		const std::string file = CORTEX_TEST_TMP + "/first_use_" + std::to_string(&c - cases) + ".png";
		SpriteImage picture((int)c.w, (int)c.h);
		picture.FillRect(0, 0, (int)c.w, (int)c.h, c.left.color);
		picture.FillRect((int)c.w / 2, 0, (int)(c.w - c.w / 2), (int)c.h, c.right.color);
		std::string error;
		ASSERT_TRUE(picture.WritePng(file, error)) << error;

		driver->setTextureCreationFlag(video::ETCF_CREATE_MIP_MAPS, c.mipMaps);
		gTexImageCalls.clear();
		gRealTexImage2D = video::GL.glTexImage2D;
		video::GL.glTexImage2D = RecordingTexImage2D;
		video::ITexture* texture = driver->getTexture(file.c_str());
		ASSERT_NE(nullptr, texture);
		EXPECT_EQ(0u, gTexImageCalls.size());
		EXPECT_EQ(core::dimension2d<u32>(c.w, c.h), texture->getOriginalSize());
		// the flags asked for with the picture hold, not those of its first use
		driver->setTextureCreationFlag(video::ETCF_CREATE_MIP_MAPS, !c.mipMaps);
		GLint alignment = 4;
		video::GL.glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);

		driver->beginScene(true, true, video::SColor(255, 0, 0, 0));
		DrawFullSurface(texture);
		video::GL.glTexImage2D = gRealTexImage2D;
		EXPECT_EQ(c.uploads, gTexImageCalls.size());
		EXPECT_EQ(c.mipMaps, texture->hasMipMaps());
		const Rgba left(c.left.getRed(), c.left.getGreen(), c.left.getBlue(), c.left.getAlpha());
		const Rgba right(c.right.getRed(), c.right.getGreen(), c.right.getBlue(), c.right.getAlpha());
		EXPECT_EQ(left, ReadPixel(10, 100));
		EXPECT_EQ(left, ReadPixel(10, 400));
		EXPECT_EQ(right, ReadPixel(310, 100));
		EXPECT_EQ(right, ReadPixel(310, 400));
		driver->endScene();
		EXPECT_EQ(4, GetInteger(GL_UNPACK_ALIGNMENT));
		video::GL.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);

		video::SColor colour;
		EXPECT_EQ(c.left == c.right, texture->isUniformColour(colour));
		if (c.left == c.right)
			EXPECT_EQ(c.left, colour);
		driver->removeTexture(texture);
	}
	EXPECT_EQ((GLenum)GL_NO_ERROR, video::GL.glGetError());
}

// A file that is missing, or whose header is not one of a PNG picture, gives no texture, as
// it always did; one whose pixel data turns out damaged gives a texture of its size that
// draws nothing, with an error line, once it is first used.
TEST_F(GLESTexture, DamagedPictureFilesFailAtOnceOrDrawNothing)
{
	enum Damage
	{
		MISSING,
		SIGNATURE,
		HEADER_CUT,
		HEADER_ALTERED,
		DATA_CUT,
		DATA_ALTERED
	};
	struct Case
	{
		const char* name;
		Damage damage;
		bool texture;
	};
	const Case cases[] = {
		{ "missing", MISSING, false },
		{ "not a PNG signature", SIGNATURE, false },
		{ "header cut short", HEADER_CUT, false },
		{ "header altered (its checksum fails)", HEADER_ALTERED, false },
		{ "pixel data cut short", DATA_CUT, true },
		{ "pixel data altered (its checksum fails)", DATA_ALTERED, true },
	};
	driver->setTextureCreationFlag(video::ETCF_CREATE_MIP_MAPS, false);
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		const std::string file = CORTEX_TEST_TMP + "/damaged_" + std::to_string(&c - cases) + ".png";
		SpriteImage picture(48, 40);
		picture.FillRect(0, 0, 48, 40, 0xFFFF0000);
		picture.SetPixel(3, 3, 0xFF0000FF);
		std::string error;
		ASSERT_TRUE(picture.WritePng(file, error)) << error;
		std::vector<char> bytes = ReadBytes(file);
		const size_t data = PixelDataStart(bytes);
		ASSERT_GT(data, 33u);
		ASSERT_GT(bytes.size(), data + 20);
		switch (c.damage)
		{
		case MISSING: std::remove(file.c_str()); break;
		case SIGNATURE: bytes[1] = 'Q'; break;
		case HEADER_CUT: bytes.resize(20); break;
		case HEADER_ALTERED: bytes[18] ^= 0x01; break; // a byte of the width
		case DATA_CUT: bytes.resize(data + 10); break;
		case DATA_ALTERED: bytes[data + 8] ^= 0x5A; break;
		}
		if (c.damage != MISSING)
			WriteBytes(file, bytes);

		log.lines.clear();
		video::ITexture* texture = driver->getTexture(file.c_str());
		const std::string path = device->getFileSystem()->getAbsolutePath(file.c_str()).c_str();
		if (!c.texture)
		{
			EXPECT_EQ(nullptr, texture);
			EXPECT_EQ(1, log.Count(c.damage == MISSING ? 1 : kError,
					(c.damage == MISSING ? "Could not open file of texture: " : "Could not load texture: ") + path));
			continue;
		}
		ASSERT_NE(nullptr, texture);
		EXPECT_EQ(core::dimension2d<u32>(48, 40), texture->getOriginalSize());
		EXPECT_EQ(0, log.CountLevel(kError));

		driver->beginScene(true, true, video::SColor(255, 255, 255, 255));
		DrawFullSurface(texture);
		EXPECT_EQ(Rgba(0, 0, 0, 0), ReadPixel(10, 10));
		EXPECT_EQ(Rgba(0, 0, 0, 0), ReadPixel(300, 450));
		driver->endScene();
		EXPECT_EQ(1, log.Count(kError, "Could not decode texture; it draws nothing: " + path));
		video::SColor colour(255, 1, 2, 3);
		EXPECT_TRUE(texture->isUniformColour(colour));
		EXPECT_EQ(video::SColor(0), colour);
		driver->removeTexture(texture);
	}
	EXPECT_EQ((GLenum)GL_NO_ERROR, video::GL.glGetError());
}

// A picture whose header declares more than 8192 pixels a side would take minutes and
// gigabytes to decode: it is refused by its header, with one line naming it, however often
// it is asked for.
TEST_F(GLESTexture, APictureDeclaringMoreThan8192PixelsASideIsRefusedByItsHeader)
{
	const struct
	{
		unsigned width, height;
	} sizes[] = { { 60000, 60000 }, { 8193, 1 }, { 1, 8193 } };
	for (const auto& size : sizes)
	{
		SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
		const std::string file = CORTEX_TEST_TMP + "/declared_" + std::to_string(size.width) + "_"
			+ std::to_string(size.height) + ".png";
		SpriteImage picture(48, 40);
		picture.FillRect(0, 0, 48, 40, 0xFFFF0000);
		std::string error;
		ASSERT_TRUE(picture.WritePng(file, error)) << error;
		std::vector<char> bytes = ReadBytes(file);
		ASSERT_GT(bytes.size(), 33u);
		// The header's width and height, and its checksum made right again.
		for (int i = 0; i < 4; ++i)
		{
			bytes[16 + i] = char(size.width >> (24 - 8 * i));
			bytes[20 + i] = char(size.height >> (24 - 8 * i));
		}
		const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(bytes.data() + 12), 17);
		for (int i = 0; i < 4; ++i)
			bytes[29 + i] = char(crc >> (24 - 8 * i));
		WriteBytes(file, bytes);

		log.lines.clear();
		const std::string path = device->getFileSystem()->getAbsolutePath(file.c_str()).c_str();
		EXPECT_EQ(nullptr, driver->getTexture(file.c_str()));
		EXPECT_EQ(nullptr, driver->getTexture(file.c_str()));
		EXPECT_EQ(1, log.Count(kError, "Refused picture, its header declares " + std::to_string(size.width) + " x "
			+ std::to_string(size.height) + " pixels, more than 8192 a side: " + path));
		EXPECT_EQ(1, log.Count(kError, "Could not load texture: " + path));
	}
}

// The box out of which every texel has alpha 0, in texture coordinates: what a draw may leave
// out without changing a pixel. A single texel with alpha 1 counts; a picture without any
// alpha has an empty box, an opaque one the whole; new pixels through a lock give a new box.
TEST_F(GLESTexture, VisibleAreaBoxesTheTexelsWithSomeAlpha)
{
	driver->setTextureCreationFlag(video::ETCF_CREATE_MIP_MAPS, false);
	struct Case
	{
		const char* name;
		u32 background;
		std::vector<std::pair<u32, u32>> marked; //!< texels (x, y) of 16 x 8 given alpha 1
		core::rectf expect;
	};
	const Case cases[] = {
		{ "one texel", 0x00FFFFFF, { { 5, 2 } }, core::rectf(5 / 16.f, 2 / 8.f, 6 / 16.f, 3 / 8.f) },
		{ "two apart", 0x00FFFFFF, { { 3, 6 }, { 12, 1 } }, core::rectf(3 / 16.f, 1 / 8.f, 13 / 16.f, 7 / 8.f) },
		{ "corners", 0x00000000, { { 0, 0 }, { 15, 7 } }, core::rectf(0, 0, 1, 1) },
		{ "none", 0x00FF0000, {}, core::rectf(0, 0, 0, 0) },
		{ "opaque", 0xFF102030, {}, core::rectf(0, 0, 1, 1) },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		video::IImage* image = MakeImage(video::ECF_A8R8G8B8, 16, 8, video::SColor(c.background));
		// a second colour among the clear texels, so the picture is not kept as one texel
		image->setPixel(9, 4, video::SColor((c.background & 0xFF000000) | 0x00010101));
		for (const auto& t : c.marked)
			image->setPixel(t.first, t.second, video::SColor(1, 200, 100, 50));
		video::ITexture* texture = driver->addTexture(c.name, image);
		image->drop();
		ASSERT_NE(nullptr, texture);
		core::rectf area(-1, -1, -1, -1);
		ASSERT_TRUE(texture->getVisibleArea(area));
		EXPECT_EQ(c.expect, area);
		driver->removeTexture(texture);
	}

	video::IImage* image = MakeImage(video::ECF_A8R8G8B8, 16, 8, video::SColor(0));
	video::ITexture* texture = driver->addTexture("locked", image);
	image->drop();
	u32* pixels = static_cast<u32*>(texture->lock());
	ASSERT_NE(nullptr, pixels);
	pixels[3 * 16 + 7] = 0x80FFFFFF;
	texture->unlock();
	core::rectf area;
	ASSERT_TRUE(texture->getVisibleArea(area));
	EXPECT_EQ(core::rectf(7 / 16.f, 3 / 8.f, 8 / 16.f, 4 / 8.f), area);
	driver->removeTexture(texture);

	// A render target's alpha is drawn, and a mip level spreads a texel beyond its box.
	video::ITexture* target = driver->addRenderTargetTexture(core::dimension2d<u32>(4, 4), "target area");
	ASSERT_NE(nullptr, target);
	EXPECT_FALSE(target->getVisibleArea(area));
	driver->removeTexture(target);
	driver->setTextureCreationFlag(video::ETCF_CREATE_MIP_MAPS, true);
	image = MakeImage(video::ECF_A8R8G8B8, 16, 8, video::SColor(0));
	image->setPixel(4, 4, video::SColor(255, 1, 1, 1));
	texture = driver->addTexture("mipmapped", image);
	image->drop();
	EXPECT_FALSE(texture->getVisibleArea(area));
	driver->removeTexture(texture);
}
