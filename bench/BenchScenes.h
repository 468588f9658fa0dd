// The numbers of the driver benchmarks' scenes, shared by the benchmark of our driver and
// the one of the published engine so that both draw the same frames. Numbers only: the
// benchmark of the published engine may see no engine header of ours.
#ifndef CORTEX_BENCH_SCENES_H
#define CORTEX_BENCH_SCENES_H

namespace bench
{

struct ScenePos
{
	float x, y, z;
};

//! The four 32-by-32 sprite sheets' colours, alpha, red, green, blue.
constexpr int kSheets = 4;
constexpr int kSheetSize = 32;
constexpr unsigned char kSheetColours[kSheets][4] = {
	{255, 255, 0, 0}, {255, 0, 255, 0}, {128, 0, 0, 255}, {255, 255, 255, 0}};
//! The sheets are checked, not one colour: a driver may keep a one-colour picture as a single
//! texel, and both sides of the comparison must sample whole pictures.
inline bool SheetTexelDark(unsigned x, unsigned y) { return (x / 4 + y / 4) % 2 == 1; }
constexpr const char* kSheetNames[kSheets] = {"bench/a.png", "bench/b.png", "bench/c.png", "bench/d.png"};

//! 2-D: sprites grouped by sheet, moving one pixel a frame.
constexpr int kSprites = 400;
inline int SpriteSheet(int i) { return i * kSheets / kSprites; }
inline int SpriteX(int i, int frame) { return (i * 37 + frame) % 300; }
inline int SpriteY(int i) { return (i * 53) % 460; }

//! 3-D: small cubes under the default view, no camera, lighting off.
constexpr int kMeshCubes = 200;
constexpr float kMeshCubeSize = 0.05f;
inline ScenePos MeshCubePos(int i)
{
	return {-0.9f + (i % 20) * 0.09f, -0.9f + (i / 20) * 0.18f, 0.5f};
}

//! The camera scene: cubes in a grid before the camera, a third of them behind it.
constexpr int kCameraCubes = 360;
constexpr float kCameraCubeSize = 1.5f;
constexpr ScenePos kCameraPos = {0, 0, -60};
inline ScenePos CameraCubePos(int i)
{
	const int k = i % 240;
	return {-24.f + (k % 16) * 3.2f, -28.f + (k / 16) * 3.8f, i < 240 ? 0.f : -120.f};
}

} // namespace bench

#endif
