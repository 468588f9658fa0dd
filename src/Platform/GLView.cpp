#include "Platform/GLView.h"

#include "Platform/Png.h"

#include <SDL.h>
#include <GLES/gl.h>
#include <GLES/glext.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <malloc.h>

namespace
{
	// Mesa's GL ES 1 library does not export the framebuffer extension's entry points.
	struct FramebufferFunctions
	{
		PFNGLGENFRAMEBUFFERSOESPROC genFramebuffers;
		PFNGLDELETEFRAMEBUFFERSOESPROC deleteFramebuffers;
		PFNGLBINDFRAMEBUFFEROESPROC bindFramebuffer;
		PFNGLFRAMEBUFFERTEXTURE2DOESPROC framebufferTexture2D;
		PFNGLGENRENDERBUFFERSOESPROC genRenderbuffers;
		PFNGLDELETERENDERBUFFERSOESPROC deleteRenderbuffers;
		PFNGLBINDRENDERBUFFEROESPROC bindRenderbuffer;
		PFNGLRENDERBUFFERSTORAGEOESPROC renderbufferStorage;
		PFNGLFRAMEBUFFERRENDERBUFFEROESPROC framebufferRenderbuffer;
		PFNGLCHECKFRAMEBUFFERSTATUSOESPROC checkFramebufferStatus;
	} fbo;

	template <typename T>
	bool Load(T& fn, const char* name)
	{
		fn = reinterpret_cast<T>(SDL_GL_GetProcAddress(name));
		return fn != nullptr;
	}

	bool LoadFramebufferFunctions()
	{
		return Load(fbo.genFramebuffers, "glGenFramebuffersOES")
			&& Load(fbo.deleteFramebuffers, "glDeleteFramebuffersOES")
			&& Load(fbo.bindFramebuffer, "glBindFramebufferOES")
			&& Load(fbo.framebufferTexture2D, "glFramebufferTexture2DOES")
			&& Load(fbo.genRenderbuffers, "glGenRenderbuffersOES")
			&& Load(fbo.deleteRenderbuffers, "glDeleteRenderbuffersOES")
			&& Load(fbo.bindRenderbuffer, "glBindRenderbufferOES")
			&& Load(fbo.renderbufferStorage, "glRenderbufferStorageOES")
			&& Load(fbo.framebufferRenderbuffer, "glFramebufferRenderbufferOES")
			&& Load(fbo.checkFramebufferStatus, "glCheckFramebufferStatusOES");
	}

	bool HasExtension(const char* name)
	{
		const char* list = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
		if (!list)
			return false;
		const size_t length = std::strlen(name);
		for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += length)
		{
			const bool starts = p == list || p[-1] == ' ';
			const bool ends = p[length] == ' ' || p[length] == '\0';
			if (starts && ends)
				return true;
		}
		return false;
	}

	// The whole window as a triangle strip: bottom left, bottom right, top left, top right.
	const GLfloat kWindowCorners[8] = {-1, -1, 1, -1, -1, 1, 1, 1};

	// Where each window corner samples the portrait surface (s to the surface's right,
	// t to its top). Turning clockwise puts the surface's top left in the window's top right.
	const GLfloat kClockwise[8] = {1, 0, 1, 1, 0, 0, 0, 1};
	const GLfloat kCounterclockwise[8] = {0, 1, 0, 0, 1, 1, 1, 0};

	// The game's GL state around presenting, which happens in the game's own context: the
	// engine's driver caches what it last set, so whatever presenting changes is put back.
	// Everything that could reach the one textured quad (or the overlay's) is saved, set to
	// plain drawing and restored; state no triangle of a disabled-depth quad reads is left.
	class PresentState
	{
	public:
		PresentState()
		{
			glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &mFramebuffer);
			glGetIntegerv(GL_VIEWPORT, mViewport);
			glGetIntegerv(GL_SCISSOR_BOX, mScissor);
			glGetIntegerv(GL_BLEND_SRC, &mBlendSrc);
			glGetIntegerv(GL_BLEND_DST, &mBlendDst);
			glGetBooleanv(GL_COLOR_WRITEMASK, mColorMask);
			glGetIntegerv(GL_MATRIX_MODE, &mMatrixMode);
			glGetIntegerv(GL_UNPACK_ALIGNMENT, &mUnpackAlignment);
			glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &mArrayBuffer);
			glGetIntegerv(GL_ACTIVE_TEXTURE, &mActiveTexture);
			glGetIntegerv(GL_CLIENT_ACTIVE_TEXTURE, &mClientActiveTexture);
			GLint units = 1;
			glGetIntegerv(GL_MAX_TEXTURE_UNITS, &units);
			mUnits = units < 1 ? 1 : (units > kMaxUnits ? kMaxUnits : units);
			for (int u = 0; u < mUnits; ++u)
			{
				glActiveTexture(GL_TEXTURE0 + u);
				glClientActiveTexture(GL_TEXTURE0 + u);
				mTexture2D[u] = glIsEnabled(GL_TEXTURE_2D);
				mCoordArray[u] = glIsEnabled(GL_TEXTURE_COORD_ARRAY);
				if (u > 0)
				{
					glDisable(GL_TEXTURE_2D);
					glDisableClientState(GL_TEXTURE_COORD_ARRAY);
				}
			}
			glActiveTexture(GL_TEXTURE0);
			glClientActiveTexture(GL_TEXTURE0);
			glGetIntegerv(GL_TEXTURE_BINDING_2D, &mTextureBinding);
			glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mEnvMode);
			SavePointer(GL_VERTEX_ARRAY, mVertex);
			SavePointer(GL_TEXTURE_COORD_ARRAY, mCoord);
			for (int i = 0; i < kCapCount; ++i)
			{
				mCaps[i] = glIsEnabled(kCaps[i]);
				glDisable(kCaps[i]);
			}
			GLint planes = 0;
			glGetIntegerv(GL_MAX_CLIP_PLANES, &planes);
			mPlanes = planes < 0 ? 0 : (planes > kMaxPlanes ? kMaxPlanes : planes);
			for (int i = 0; i < mPlanes; ++i)
			{
				mClipPlane[i] = glIsEnabled(GL_CLIP_PLANE0 + i);
				glDisable(GL_CLIP_PLANE0 + i);
			}
			for (int i = 0; i < kArrayCount; ++i)
			{
				mArrays[i] = glIsEnabled(kArrays[i]);
				glDisableClientState(kArrays[i]);
			}
			for (const GLenum mode : kMatrices)
			{
				glMatrixMode(mode);
				glPushMatrix();
				glLoadIdentity();
			}

			fbo.bindFramebuffer(GL_FRAMEBUFFER_OES, 0);
			glBindBuffer(GL_ARRAY_BUFFER, 0);
			glViewport(0, 0, GLView::kWindowWidth, GLView::kWindowHeight);
			glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
			glEnable(GL_TEXTURE_2D);
			glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
			glEnableClientState(GL_VERTEX_ARRAY);
			glEnableClientState(GL_TEXTURE_COORD_ARRAY);
		}

		~PresentState()
		{
			for (const GLenum mode : kMatrices)
			{
				glMatrixMode(mode);
				glPopMatrix();
			}
			glMatrixMode(mMatrixMode);
			for (int i = 0; i < kArrayCount; ++i)
				SetArray(kArrays[i], mArrays[i]);
			for (int i = 0; i < mPlanes; ++i)
				SetCap(GL_CLIP_PLANE0 + i, mClipPlane[i]);
			for (int i = 0; i < kCapCount; ++i)
				SetCap(kCaps[i], mCaps[i]);
			RestorePointer(mCoord, &glTexCoordPointer);
			RestorePointer(mVertex, &glVertexPointer);
			glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, mEnvMode);
			glBindTexture(GL_TEXTURE_2D, mTextureBinding);
			for (int u = mUnits - 1; u >= 0; --u)
			{
				glActiveTexture(GL_TEXTURE0 + u);
				glClientActiveTexture(GL_TEXTURE0 + u);
				SetCap(GL_TEXTURE_2D, mTexture2D[u]);
				SetArray(GL_TEXTURE_COORD_ARRAY, mCoordArray[u]);
			}
			glActiveTexture(mActiveTexture);
			glClientActiveTexture(mClientActiveTexture);
			glBindBuffer(GL_ARRAY_BUFFER, mArrayBuffer);
			glPixelStorei(GL_UNPACK_ALIGNMENT, mUnpackAlignment);
			glColorMask(mColorMask[0], mColorMask[1], mColorMask[2], mColorMask[3]);
			glBlendFunc(mBlendSrc, mBlendDst);
			glScissor(mScissor[0], mScissor[1], mScissor[2], mScissor[3]);
			glViewport(mViewport[0], mViewport[1], mViewport[2], mViewport[3]);
			fbo.bindFramebuffer(GL_FRAMEBUFFER_OES, mFramebuffer);
		}

		PresentState(const PresentState&) = delete;
		PresentState& operator=(const PresentState&) = delete;

	private:
		// An array pointer belongs to the buffer that was bound when it was set.
		struct Pointer
		{
			GLint size = 4, type = GL_FLOAT, stride = 0, buffer = 0;
			void* data = nullptr;
		};

		static void SavePointer(GLenum array, Pointer& p)
		{
			const bool vertex = array == GL_VERTEX_ARRAY;
			glGetIntegerv(vertex ? GL_VERTEX_ARRAY_SIZE : GL_TEXTURE_COORD_ARRAY_SIZE, &p.size);
			glGetIntegerv(vertex ? GL_VERTEX_ARRAY_TYPE : GL_TEXTURE_COORD_ARRAY_TYPE, &p.type);
			glGetIntegerv(vertex ? GL_VERTEX_ARRAY_STRIDE : GL_TEXTURE_COORD_ARRAY_STRIDE, &p.stride);
			glGetIntegerv(vertex ? GL_VERTEX_ARRAY_BUFFER_BINDING : GL_TEXTURE_COORD_ARRAY_BUFFER_BINDING, &p.buffer);
			glGetPointerv(vertex ? GL_VERTEX_ARRAY_POINTER : GL_TEXTURE_COORD_ARRAY_POINTER, &p.data);
		}

		static void RestorePointer(const Pointer& p, void (*set)(GLint, GLenum, GLsizei, const void*))
		{
			glBindBuffer(GL_ARRAY_BUFFER, p.buffer);
			set(p.size, p.type, p.stride, p.data);
		}

		static void SetCap(GLenum cap, GLboolean on)
		{
			if (on)
				glEnable(cap);
			else
				glDisable(cap);
		}

		static void SetArray(GLenum array, GLboolean on)
		{
			if (on)
				glEnableClientState(array);
			else
				glDisableClientState(array);
		}

		static constexpr int kMaxUnits = 8;
		static constexpr int kMaxPlanes = 8;
		static constexpr int kCapCount = 10;
		static constexpr GLenum kCaps[kCapCount] = {GL_DEPTH_TEST, GL_BLEND, GL_ALPHA_TEST, GL_LIGHTING, GL_FOG,
			GL_CULL_FACE, GL_SCISSOR_TEST, GL_STENCIL_TEST, GL_COLOR_LOGIC_OP, GL_DITHER};
		static constexpr int kArrayCount = 4;
		static constexpr GLenum kArrays[kArrayCount] = {GL_VERTEX_ARRAY, GL_NORMAL_ARRAY, GL_COLOR_ARRAY,
			GL_POINT_SIZE_ARRAY_OES};
		static constexpr GLenum kMatrices[3] = {GL_TEXTURE, GL_PROJECTION, GL_MODELVIEW};

		GLint mFramebuffer = 0, mViewport[4] = {}, mScissor[4] = {}, mBlendSrc = GL_ONE, mBlendDst = GL_ZERO;
		GLboolean mColorMask[4] = {};
		GLint mMatrixMode = GL_MODELVIEW, mUnpackAlignment = 4, mArrayBuffer = 0;
		GLint mActiveTexture = GL_TEXTURE0, mClientActiveTexture = GL_TEXTURE0;
		int mUnits = 1, mPlanes = 0;
		GLboolean mTexture2D[kMaxUnits] = {}, mCoordArray[kMaxUnits] = {};
		GLint mTextureBinding = 0, mEnvMode = GL_MODULATE;
		Pointer mVertex, mCoord;
		GLboolean mCaps[kCapCount] = {}, mClipPlane[kMaxPlanes] = {}, mArrays[kArrayCount] = {};
	};

}

void GLView::TuneHeap()
{
	// Mesa's software rasteriser stores a copy of the fragment state (about 33 KB) in the
	// frame's command memory at every texture change, allocates that memory in 64 KB blocks
	// and frees it when the frame is drawn. When those blocks sit at the top of the heap,
	// glibc's default hands them back to the kernel after every frame, and the next frame
	// page-faults them in again on every draw: a 3-D scene of 200 draws cost ten times its
	// work. Keeping up to 32 MB of freed memory lets each frame reuse the memory of the one
	// before; the peak is what a frame touches anyway.
	mallopt(M_TRIM_THRESHOLD, 32 * 1024 * 1024);
	// Blocks from 128 KB up (decoded pictures, files read whole, sound buffers) get mappings
	// of their own, which go back to the system when freed: in the heap they left holes
	// that the 32 MB kept resident, 2 to 6 MB a screen. No frame allocates such blocks.
	mallopt(M_MMAP_THRESHOLD, 128 * 1024);
}

bool GLView::TrimAfterLoading(unsigned textureCount, size_t heapFree)
{
	// A page that receives pictures one by one (the leaderboard's photos) is trimmed
	// once they stop coming, not between them.
	constexpr int kFramesBetweenTrims = 60;
	// A frame's own drawing memory is freed at its end every frame and comes back the
	// same; growth beyond it is what an opening left behind, and the peak is now.
	constexpr size_t kFreedGrowth = 512 * 1024;
	const bool changed = textureCount != mTextureCount;
	mTextureCount = textureCount;
	mTrimPending |= changed;
	++mFramesSinceTrim;
	const bool settled = !changed && mTrimPending && mFramesSinceTrim >= kFramesBetweenTrims;
	// Freed memory that was used again is no longer there to give back.
	mFreeAfterTrim = std::min(mFreeAfterTrim, heapFree);
	if (settled || heapFree > mFreeAfterTrim + kFreedGrowth)
	{
		malloc_trim(0);
		mTrimPending = false;
		mFramesSinceTrim = 0;
		mFreeAfterTrim = heapFree;
		return true;
	}
	return false;
}

size_t GLView::HeapFreeBytes()
{
	return mallinfo2().fordblks;
}

GLView::~GLView()
{
	Destroy();
}

bool GLView::Create(bool headless, std::string& error)
{
	Destroy();
	if (headless)
		SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
	// Mesa's software rasteriser: on a 320x480 surface waking worker threads costs more
	// CPU than they save (about half of a frame's CPU), and the frame waits for its
	// picture at the swap anyway, so it draws on the game's own thread: no worker's
	// stack, tiles and second scene in flight (0.5 to 1 MB), no hand-over each frame.
	// The user may choose otherwise. Other drivers ignore the variable.
	setenv("LP_NUM_THREADS", "0", 0);
	TuneHeap();
	if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
	{
		error = std::string("cannot start video: ") + SDL_GetError();
		return false;
	}
	mVideoStarted = true;
	// Typed text is wanted only while a view of the overlay has the keyboard.
	SDL_StopTextInput();

	SDL_GL_ResetAttributes();
	SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
	SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 1);
	SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
	SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
	SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
	SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
	SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
	// The game draws into a surface of its own, which has the depth buffer; the window
	// only receives that picture, and a depth buffer of its own would be 300 KB unused.
	SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
	SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

	mWindow = SDL_CreateWindow("Cortex", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
		kWindowWidth, kWindowHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
	if (!mWindow)
	{
		error = std::string("cannot open the window: ") + SDL_GetError();
		Destroy();
		return false;
	}
	mGameContext = SDL_GL_CreateContext(mWindow);
	if (!mGameContext)
	{
		error = std::string("cannot create an OpenGL ES 1.1 context: ") + SDL_GetError();
		Destroy();
		return false;
	}
	if (!CreatePortraitSurface(error))
	{
		Destroy();
		return false;
	}

	fbo.bindFramebuffer(GL_FRAMEBUFFER_OES, mFramebuffer);
	glViewport(0, 0, kSurfaceWidth, kSurfaceHeight);
	return true;
}

bool GLView::CreatePortraitSurface(std::string& error)
{
	if (!HasExtension("GL_OES_framebuffer_object") || !LoadFramebufferFunctions())
	{
		error = "the OpenGL ES driver lacks GL_OES_framebuffer_object";
		return false;
	}
	if (!HasExtension("GL_OES_texture_npot"))
	{
		error = "the OpenGL ES driver lacks GL_OES_texture_npot";
		return false;
	}

	glGenTextures(1, &mColorTexture);
	glBindTexture(GL_TEXTURE_2D, mColorTexture);
	// One texel per window pixel: nearest sampling keeps the picture exact.
	glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
	glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
	glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
	glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
	glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kSurfaceWidth, kSurfaceHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
	glBindTexture(GL_TEXTURE_2D, 0);

	fbo.genRenderbuffers(1, &mDepthBuffer);
	fbo.bindRenderbuffer(GL_RENDERBUFFER_OES, mDepthBuffer);
	const GLenum depthFormat = HasExtension("GL_OES_depth24") ? GL_DEPTH_COMPONENT24_OES : GL_DEPTH_COMPONENT16_OES;
	fbo.renderbufferStorage(GL_RENDERBUFFER_OES, depthFormat, kSurfaceWidth, kSurfaceHeight);
	fbo.bindRenderbuffer(GL_RENDERBUFFER_OES, 0);

	fbo.genFramebuffers(1, &mFramebuffer);
	fbo.bindFramebuffer(GL_FRAMEBUFFER_OES, mFramebuffer);
	fbo.framebufferTexture2D(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_TEXTURE_2D, mColorTexture, 0);
	fbo.framebufferRenderbuffer(GL_FRAMEBUFFER_OES, GL_DEPTH_ATTACHMENT_OES, GL_RENDERBUFFER_OES, mDepthBuffer);
	if (fbo.checkFramebufferStatus(GL_FRAMEBUFFER_OES) != GL_FRAMEBUFFER_COMPLETE_OES)
	{
		error = "the portrait drawing surface is incomplete";
		return false;
	}
	// Start from a defined picture rather than whatever the driver left in the texture.
	glClearColor(0, 0, 0, 1);
	glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
	glClearColor(0, 0, 0, 0);
	return true;
}

void GLView::Destroy()
{
	if (mGameContext && mWindow)
	{
		SDL_GL_MakeCurrent(mWindow, mGameContext);
		mOverlay.ReleaseGL();
		if (mFramebuffer)
			fbo.deleteFramebuffers(1, &mFramebuffer);
		if (mDepthBuffer)
			fbo.deleteRenderbuffers(1, &mDepthBuffer);
		if (mColorTexture)
			glDeleteTextures(1, &mColorTexture);
	}
	mFramebuffer = mDepthBuffer = mColorTexture = 0;
	if (mGameContext)
		SDL_GL_DeleteContext(mGameContext);
	mGameContext = nullptr;
	if (mWindow)
		SDL_DestroyWindow(mWindow);
	mWindow = nullptr;
	if (mVideoStarted)
		SDL_QuitSubSystem(SDL_INIT_VIDEO);
	mVideoStarted = false;
}

bool GLView::PollEvents()
{
	bool open = true;
	SDL_Event event;
	while (SDL_PollEvent(&event))
	{
		if (event.type == SDL_QUIT)
			open = false;
	}
	return open;
}

void GLView::BeginFrame()
{
	fbo.bindFramebuffer(GL_FRAMEBUFFER_OES, mFramebuffer);
}

void GLView::Compose()
{
	glBindTexture(GL_TEXTURE_2D, mColorTexture);
	glVertexPointer(2, GL_FLOAT, 0, kWindowCorners);
	glTexCoordPointer(2, GL_FLOAT, 0, mSide == LandscapeSide::HomeLeft ? kClockwise : kCounterclockwise);
	glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
	mOverlay.Draw(mSide);
}

void GLView::Present()
{
	if (!mGameContext)
		return;
	{
		// Drawn in the game's context (a second context would cost its own copy of the
		// renderer's state, megabytes on every screen), with the game's state kept aside.
		PresentState game;
		Compose();
	}
	SDL_GL_SwapWindow(mWindow);
}

bool GLView::ReadPresented(std::vector<unsigned char>& rgba)
{
	if (!mGameContext)
		return false;
	// The surface still holds the last frame, so composing it again repeats exactly
	// what the window showed; the back buffer after a swap holds nothing defined.
	// Errors the game left pending are not this read's.
	for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i)
	{
	}
	const size_t row = kWindowWidth * 4;
	std::vector<unsigned char> bottomUp(row * kWindowHeight);
	{
		PresentState game;
		Compose();
		glReadPixels(0, 0, kWindowWidth, kWindowHeight, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
	}
	const bool ok = glGetError() == GL_NO_ERROR;

	rgba.resize(bottomUp.size());
	for (int y = 0; y < kWindowHeight; ++y)
		std::memcpy(&rgba[y * row], &bottomUp[(kWindowHeight - 1 - y) * row], row);
	return ok;
}

bool GLView::SaveScreenshot(const std::string& path, std::string& error)
{
	std::vector<unsigned char> rgba;
	if (!ReadPresented(rgba))
	{
		error = "cannot read the window's picture";
		return false;
	}
	return WritePng(path, kWindowWidth, kWindowHeight, rgba.data(), error);
}
