// The scenes of cortex_driver_bench drawn by the published engine's desktop OpenGL driver
// (Debian's libirrlicht 1.8.5) in an X window: a 2-D scene of many sprites, a 3-D scene of
// many meshes without a camera, and a camera scene of a few hundred nodes with the scene
// manager's culling on and off. Prints the median CPU time of a frame in the same form as
// cortex_driver_bench; the buffer swap is not timed. Usage: cortex_published_bench [frames]
#include "../BenchClock.h"
#include "../BenchScenes.h"

#include <irrlicht.h>

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#if defined(USE_MATRIX_TEST) || defined(BIT_UNTESTED) || defined(NO_IRR_COMPILE_WITH_OPENGL_)
#error "the published engine's benchmark is built with the game engine's definitions"
#endif

using namespace irr;

namespace
{

using bench::cpuMs;
using bench::median;

struct Result
{
	//! CPU of the whole process (Mesa's rasteriser threads included) and of the main thread
	double median;
	double threadMedian;
};

template <class Frame>
Result measure(IrrlichtDevice* device, video::IVideoDriver* driver, int frames, Frame frame)
{
	std::vector<double> times, threadTimes;
	times.reserve(frames);
	threadTimes.reserve(frames);
	for (int i = 0; i < frames + 10; ++i)
	{
		device->run();
		const double start = cpuMs(CLOCK_PROCESS_CPUTIME_ID);
		const double threadStart = cpuMs(CLOCK_THREAD_CPUTIME_ID);
		driver->beginScene(true, true, video::SColor(255, 100, 101, 140));
		frame(i);
		// the frame is not done until GL has drawn it
		glFinish();
		const double spent = cpuMs(CLOCK_PROCESS_CPUTIME_ID) - start;
		const double threadSpent = cpuMs(CLOCK_THREAD_CPUTIME_ID) - threadStart;
		// the buffer swap, which our benchmark does not time either
		driver->endScene();
		if (i >= 10) // warm-up frames are not counted
		{
			times.push_back(spent);
			threadTimes.push_back(threadSpent);
		}
	}
	return {median(times), median(threadTimes)};
}

void print(const char* name, const Result& r)
{
	std::printf("%-28s median CPU %6.3f ms (game thread %6.3f ms)\n", name, r.median, r.threadMedian);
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

	// The game's portrait surface: 320 by 480, 8 bits a channel, a 24-bit depth buffer.
	SIrrlichtCreationParameters params;
	params.DriverType = video::EDT_OPENGL;
	params.WindowSize = core::dimension2d<u32>(320, 480);
	params.Bits = 32;
	params.ZBufferBits = 24;
	params.Vsync = false;
	IrrlichtDevice* device = createDeviceEx(params);
	if (!device)
	{
		std::fprintf(stderr, "cortex_published_bench: no OpenGL device (is there an X display?)\n");
		return 1;
	}
	video::IVideoDriver* driver = device->getVideoDriver();
	scene::ISceneManager* smgr = device->getSceneManager();
	std::printf("renderer: %s\n", (const char*)glGetString(GL_RENDERER));

	video::ITexture* sprites[bench::kSheets];
	for (int i = 0; i < bench::kSheets; ++i)
	{
		const unsigned char* c = bench::kSheetColours[i];
		sprites[i] = makeTexture(driver, bench::kSheetNames[i], video::SColor(c[0], c[1], c[2], c[3]));
	}

	// 2-D: 400 sprites, grouped by texture as a sprite sheet would be
	print("2-D sprites (400, 4 sheets)", measure(device, driver, frames, [&](int frame) {
		for (int i = 0; i < bench::kSprites; ++i)
			driver->draw2DImage(sprites[bench::SpriteSheet(i)],
					core::position2d<s32>(bench::SpriteX(i, frame), bench::SpriteY(i)),
					core::rect<s32>(0, 0, bench::kSheetSize, bench::kSheetSize), 0,
					video::SColor(255, 255, 255, 255), true);
	}));

	// 3-D: 200 cubes under a camera-less default view, lit off
	for (int i = 0; i < bench::kMeshCubes; ++i)
	{
		const bench::ScenePos p = bench::MeshCubePos(i);
		scene::IMeshSceneNode* cube = smgr->addCubeSceneNode(bench::kMeshCubeSize, 0, -1, core::vector3df(p.x, p.y, p.z));
		cube->setMaterialFlag(video::EMF_LIGHTING, false);
		cube->setMaterialTexture(0, sprites[i % 4]);
	}
	print("3-D meshes (200 cubes)", measure(device, driver, frames, [&](int) { smgr->drawAll(); }));

	// a camera scene of 360 cubes, a third of them behind the camera, culling on and off
	scene::ISceneManager* culled = smgr->createNewSceneManager(false);
	const bench::ScenePos eye = bench::kCameraPos;
	culled->addCameraSceneNode(0, core::vector3df(eye.x, eye.y, eye.z), core::vector3df(0, 0, 0));
	std::vector<scene::ISceneNode*> cubes;
	for (int i = 0; i < bench::kCameraCubes; ++i)
	{
		const bench::ScenePos p = bench::CameraCubePos(i);
		scene::IMeshSceneNode* cube = culled->addCubeSceneNode(bench::kCameraCubeSize, 0, -1,
				core::vector3df(p.x, p.y, p.z));
		cube->setMaterialFlag(video::EMF_LIGHTING, false);
		cube->setMaterialTexture(0, sprites[i % 4]);
		cubes.push_back(cube);
	}
	for (int on = 1; on >= 0; --on)
	{
		for (scene::ISceneNode* cube : cubes)
			cube->setAutomaticCulling(on ? scene::EAC_BOX : scene::EAC_OFF);
		const Result r = measure(device, driver, frames, [&](int) { culled->drawAll(); });
		print(on ? "camera scene, culling on" : "camera scene, culling off", r);
		// the release library keeps no node counts: a cube is 12 triangles
		const u32 triangles = driver->getPrimitiveCountDrawn();
		std::printf("%-28s nodes drawn %u (%u triangles)\n", "", triangles / 12, triangles);
	}
	culled->drop();

	device->drop();
	return 0;
}
