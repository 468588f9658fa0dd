// The catalogue's 3-D cover row: the easing curves, one picture as a GL ES 1.1 texture
// (IGPTexture) drawn as a turned, scaled cover with its mirrored reflection, and the
// projections the row is drawn with.
//
// The row is laid out in the portrait page's own frame (320 x 480, as the catalogue was
// designed) and its hit boxes are kept in page points. On this desktop the page stands
// upright at two thirds of its size in the middle of the landscape window, so the GL
// projection carries one more step that places the page's picture on the drawing
// surface (its turn, scale and place); the page's frame itself never sees it.
//
// Without a current GL context (tests of the catalogue's logic) nothing is uploaded or
// drawn, but the matrices are still built and every cover's corners still projected.
#ifndef CORTEX_IGP_IGPCOVERFLOW_H
#define CORTEX_IGP_IGPCOVERFLOW_H

#include <cstddef>

//! a + (b - a) t / length, with t held to 0..length.
float lineal(float t, float length, float from, float to);
//! Fast start, soft arrival: b from t = length on, a for t below 0.
float parabolic(float t, float length, float from, float to);
//! A third of the way from value to goal, held to -100..100; 100 when unordered.
float blendDif(float value, float goal);
//! Point (px, py) inside the triangle a, b, c (with the catalogue's small tolerance).
bool pointInTriangle(float px, float py, float ax, float ay, float bx, float by, float cx, float cy);

//! The matrices the catalogue draws with, the page's place on the drawing surface, and
//! whether GL is there to draw into.
class IGPCoverView
{
public:
	//! Rows of the page hidden above the GL area: the 480-row picture is seen through
	//! the 431 rows above the tab bar, its lowest rows kept.
	static constexpr float kCrop = 49.0f;

	//! Perspective of the covers: scale 0.6, a shift of -1.05 and the frustum
	//! (-160, 160, 240, -240, 410, 620); identity model-view; viewport 320 x 480.
	static void setOrientation();
	//! The orthographic box of the same six numbers, for the background.
	static void setOrientationOrtho();

	//! Where the page's picture lands: the affine map from the catalogue's normalised
	//! device coordinates to the surface's (xs = m[0] x + m[1] y + m[2],
	//! ys = m[3] x + m[4] y + m[5]), and the surface's scissor box (GL window pixels).
	static void SetPlacement(const float map[6], const int scissor[4]);

	//! Saves the GL state the drawing changes and sets up the row's (texturing, blending,
	//! client arrays); false and nothing done when no GL context is current.
	static bool Begin();
	//! Puts GL back as Begin found it, so the engine's driver caches stay true.
	static void End();
	//! GL is drawn into between Begin and End.
	static bool Live() { return s_live; }

	static float s_modelView[16];
	static float s_projection[16];
	static int s_viewport[4];

private:
	static void LoadProjection();
	static bool s_live;
	static float s_place[16];
	static int s_scissor[4];
};

class IGPTexture
{
public:
	//! Decodes the picture (PNG bytes) and uploads it stretched to a square of a power of
	//! two of at least 64: format 0 RGBA 8-8-8-8, 2 RGB 8-8-8, 3 RGBA 5-5-5-1.
	IGPTexture(const char* data, int length, bool landscape, int format);
	~IGPTexture();
	IGPTexture(const IGPTexture&) = delete;
	IGPTexture& operator=(const IGPTexture&) = delete;

	//! Draws the picture as a cover centred at (x, y, z - 510), scaled and turned by angle
	//! degrees about the vertical axis, tinted (colour, colour, colour, alpha), with its
	//! reflection below it when asked; then projects its hit box.
	void paint(float x, float y, float z, float scale, float angle, float alpha, float colour, bool reflection);
	void paint(float x, float y, float z, float scale, float angle, float alpha, float colour, bool reflection,
		float fold);
	//! Projects the hit box with the current matrices into corners (page points, y down).
	void calcCollisionBox();
	//! GL's projection of a point; false when its homogeneous w is 0.
	static bool gluProject(float objx, float objy, float objz, const float* model, const float* proj,
		const int* viewport, float* winx, float* winy, float* winz);
	//! The point (page points, y down) is on the cover as last drawn.
	bool pointInRect(float x, float y) const;

	//! The picture decoded: its size is known.
	bool Valid() const { return width > 0 && height > 0; }
	//! Side of the square texture.
	int Side() const { return side; }
	unsigned Name() const { return texture; }

	float width = 0, height = 0;
	bool landscape = false;
	unsigned texture = 0;
	float corners[4][2] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}};
	bool projected = false;
	int size = 0;

	static int totalUsedMemory;
	//! Hit tests refuse every cover (the catalogue is closing).
	static bool s_quitting;

private:
	int side = 0;
};

#endif
