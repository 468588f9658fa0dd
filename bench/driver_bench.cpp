// Frames of scenes on the real OpenGL ES driver, headless: a 2-D scene of many sprites, a
// 3-D scene of many meshes, and a camera scene of a few hundred nodes with the scene
// manager's culling on and off. Prints draw calls per frame, nodes drawn and culled, and the
// median CPU time of a frame. Usage: cortex_driver_bench [frames [picture-folder]]
// With a folder, each scene's last frame is written there as a PNG, so that a change to
// the driver can be shown to leave the pictures as they were.
// bench/published/published_bench.cpp draws the same scenes on the published engine
// (tools/bench_published.sh compares the two): a change to a scene belongs in both.
#include "BenchClock.h"
#include "BenchScenes.h"
#include "Platform/GLView.h"
#include "Platform/Png.h"
#include "irrlicht.h"
#include "COpenGLESFunctions.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

using namespace irr;

namespace
{

using bench::cpuMs;
using bench::median;

struct Result
{
	//! CPU of the whole process (Mesa's rasteriser threads included) and of the game thread
	double median;
	double threadMedian;
	u32 drawCalls;
	u32 drawCalls2D;
	u32 textureBindings;
};

// The window's picture is composed from the game's surface by a textured quad that GL draws
// lazily: without the finish, its pixels would be filled inside the next frame's beginScene
// and counted with it. The published program's swap completes within its own call, which is
// left out of its frame; the finish keeps ours out likewise. Not inlined: the instruction
// count takes this function out by its name.
__attribute__((noinline)) void presentFrame(GLView& view)
{
	view.Present();
	video::GL.glFinish();
}

//! The folder given for the scenes' pictures, empty for none.
std::string pictureFolder;

//! The drawing surface as it stands, bottom row first as GL reads it, into folder/name.png.
void writePicture(const char* name)
{
	const int w = GLView::kSurfaceWidth, h = GLView::kSurfaceHeight;
	std::vector<unsigned char> rgba(w * h * 4), flipped(w * h * 4);
	video::GL.glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
	for (int y = 0; y < h; ++y)
		std::copy_n(&rgba[(h - 1 - y) * w * 4], w * 4, &flipped[y * w * 4]);
	std::string file = pictureFolder + "/" + name + ".png", error;
	for (char& c : file)
		if (c == ' ' || c == ',' || c == '(' || c == ')')
			c = '_';
	if (!WritePng(file, w, h, flipped.data(), error))
		std::fprintf(stderr, "cortex_driver_bench: %s\n", error.c_str());
}

template <class Frame>
Result measure(GLView& view, video::IVideoDriver* driver, int frames, Frame frame, const char* name)
{
	std::vector<double> times, threadTimes;
	times.reserve(frames);
	threadTimes.reserve(frames);
	for (int i = 0; i < frames + 10; ++i)
	{
		view.BeginFrame();
		const double start = cpuMs(CLOCK_PROCESS_CPUTIME_ID);
		const double threadStart = cpuMs(CLOCK_THREAD_CPUTIME_ID);
		driver->beginScene(true, true, video::SColor(255, 100, 101, 140));
		frame(i);
		driver->endScene();
		// the frame is not done until GL has drawn it
		video::GL.glFinish();
		const double spent = cpuMs(CLOCK_PROCESS_CPUTIME_ID) - start;
		const double threadSpent = cpuMs(CLOCK_THREAD_CPUTIME_ID) - threadStart;
		if (i == frames + 9 && !pictureFolder.empty())
			writePicture(name);
		presentFrame(view);
		if (i >= 10) // warm-up frames are not counted
		{
			times.push_back(spent);
			threadTimes.push_back(threadSpent);
		}
	}
	Result r;
	r.median = median(times);
	r.threadMedian = median(threadTimes);
	r.drawCalls = driver->getDrawCallCount();
	r.drawCalls2D = driver->getDrawCall2DCount();
	r.textureBindings = driver->getTextureBindingCount();
	return r;
}

void print(const char* name, const Result& r)
{
	std::printf("%-28s median CPU %6.3f ms (game thread %6.3f ms)  draw calls 3-D %4u  2-D %4u  texture binds %4u\n",
			name, r.median, r.threadMedian, r.drawCalls, r.drawCalls2D, r.textureBindings);
}

video::ITexture* makeTexture(video::IVideoDriver* driver, const char* name, video::SColor color)
{
	video::IImage* image = driver->createImage(video::ECF_A8R8G8B8, core::dimension2d<u32>(32, 32));
	for (u32 y = 0; y < 32; ++y)
		for (u32 x = 0; x < 32; ++x)
			image->setPixel(x, y, bench::SheetTexelDark(x, y)
					? video::SColor(color.getAlpha(), color.getRed() / 2, color.getGreen() / 2, color.getBlue() / 2)
					: color);
	video::ITexture* texture = driver->addTexture(name, image);
	image->drop();
	return texture;
}

} // namespace

int main(int argc, char** argv)
{
	const int frames = argc > 1 ? std::max(10, std::atoi(argv[1])) : 300;
	if (argc > 2)
		pictureFolder = argv[2];

	GLView view;
	std::string error;
	if (!view.Create(true, error))
	{
		std::fprintf(stderr, "cortex_driver_bench: %s\n", error.c_str());
		return 1;
	}
	SIrrlichtCreationParameters params;
	params.DriverType = video::EDT_OGLES1;
	params.WindowSize = core::dimension2d<u32>(GLView::kSurfaceWidth, GLView::kSurfaceHeight);
	IrrlichtDevice* device = createDeviceEx(params);
	if (!device)
	{
		std::fprintf(stderr, "cortex_driver_bench: no OpenGL ES device\n");
		return 1;
	}
	video::IVideoDriver* driver = device->getVideoDriver();
	scene::ISceneManager* smgr = device->getSceneManager();

	video::ITexture* sprites[bench::kSheets];
	for (int i = 0; i < bench::kSheets; ++i)
	{
		const unsigned char* c = bench::kSheetColours[i];
		sprites[i] = makeTexture(driver, bench::kSheetNames[i], video::SColor(c[0], c[1], c[2], c[3]));
	}

	// 2-D: 400 sprites, grouped by texture as a sprite sheet would be
	const char* const spritesName = "2-D sprites (400, 4 sheets)";
	print(spritesName, measure(view, driver, frames, [&](int frame) {
		driver->beginScene2D();
		for (int i = 0; i < bench::kSprites; ++i)
			driver->draw2DImage(sprites[bench::SpriteSheet(i)],
					core::position2d<s32>(bench::SpriteX(i, frame), bench::SpriteY(i)),
					core::rect<s32>(0, 0, bench::kSheetSize, bench::kSheetSize), 0,
					video::SColor(255, 255, 255, 255), true);
		driver->endScene2D();
	}, spritesName));

	// 3-D: 200 cubes under a camera-less default view, lit off
	for (int i = 0; i < bench::kMeshCubes; ++i)
	{
		const bench::ScenePos p = bench::MeshCubePos(i);
		scene::IMeshSceneNode* cube = smgr->addCubeSceneNode(bench::kMeshCubeSize, 0, -1, core::vector3df(p.x, p.y, p.z));
		cube->setMaterialFlag(video::EMF_LIGHTING, false);
		cube->setMaterialTexture(0, sprites[i % 4]);
	}
	const char* const meshesName = "3-D meshes (200 cubes)";
	print(meshesName, measure(view, driver, frames, [&](int) {
		smgr->update(-123456.0f, false);
		smgr->drawAll();
	}, meshesName));

	// a camera scene of 360 cubes, a third of them behind the camera, culling on and off
	scene::ISceneManager* culled = smgr->createNewSceneManager(false);
	const bench::ScenePos eye = bench::kCameraPos;
	culled->addCameraSceneNode(0, core::vector3df(eye.x, eye.y, eye.z), core::vector3df(0, 0, 0));
	for (int i = 0; i < bench::kCameraCubes; ++i)
	{
		const bench::ScenePos p = bench::CameraCubePos(i);
		scene::IMeshSceneNode* cube = culled->addCubeSceneNode(bench::kCameraCubeSize, 0, -1,
				core::vector3df(p.x, p.y, p.z));
		cube->setMaterialFlag(video::EMF_LIGHTING, false);
		cube->setMaterialTexture(0, sprites[i % 4]);
	}
	for (int on = 1; on >= 0; --on)
	{
		if (on)
			culled->EnableCull();
		else
			culled->DisableCull();
		const char* const name = on ? "camera scene, culling on" : "camera scene, culling off";
		const Result r = measure(view, driver, frames, [&](int) {
			culled->update(-123456.0f, false);
			culled->drawAll();
		}, name);
		print(name, r);
		io::IAttributes* stats = culled->getParameters();
		std::printf("%-28s nodes drawn %d, registrations %d, refused (culled) %d\n", "",
				stats->getAttributeAsInt("drawn"), stats->getAttributeAsInt("calls"),
				stats->getAttributeAsInt("culled"));
	}
	culled->drop();

	device->drop();
	view.Destroy();
	SDL_Quit();
	return 0;
}
