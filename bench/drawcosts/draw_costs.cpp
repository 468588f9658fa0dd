// Loaded into the game bench under callgrind: in one chosen frame, every draw is finished at
// once and the counters dumped with what it drew, so each dump holds that draw's own cost.
// Built and run by tools/draw_costs.sh; never part of the game.
#include <GLES/gl.h>
#include <SDL2/SDL.h>
#include <valgrind/callgrind.h>
#include <dlfcn.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <execinfo.h>
#include <algorithm>
#include <cfloat>
#include <string>

// Wraps the two GL draw calls and the buffer swap: each wrapper runs init, forwards to the real
// function and adds the measuring. SDL_GL_GetProcAddress hands out the same wrappers, so draws
// made through looked-up pointers are caught too. The swap counts frames, and after works only
// while that count equals target, naming each dump with the GL state, the screen box and the
// calling addresses.
typedef void (*DA)(GLenum, GLint, GLsizei);
typedef void (*DE)(GLenum, GLsizei, GLenum, const void*);
typedef void (*FIN)(void);
static DA realDA; static DE realDE; static FIN realFinish;
static int frame = 0, target = -1, drawNo = 0;
static void init()
{
	// realFinish is set last of the three, so it also marks the lookup as done. Searching the
	// library's own handle finds its functions and not the wrappers of the same names here.
	if (realFinish) return;
	void* h = dlopen("libGLESv1_CM.so.1", RTLD_NOW | RTLD_GLOBAL);
	realDA = (DA)dlsym(h, "glDrawArrays");
	realDE = (DE)dlsym(h, "glDrawElements");
	realFinish = (FIN)dlsym(h, "glFinish");
	const char* t = getenv("DRAW_COSTS_FRAME");
	// Without the variable the target is -1, which the frame count never equals, so draws are just
	// passed on.
	target = t ? atoi(t) : -1;
}
static void xf(const float* m, float x, float y, float z, float* o)
{
	// Column-major as GL stores it, with the input's w taken as 1.
	for (int r = 0; r < 4; ++r) o[r] = m[r] * x + m[4 + r] * y + m[8 + r] * z + m[12 + r];
}
static void mul(const float* a, const float* b, float* o)
{
	// Gives a times b, so b acts first: mul(pr, mv, mvp) applies the model-view before the
	// projection. The output must not be one of the inputs.
	for (int c = 0; c < 4; ++c) for (int r = 0; r < 4; ++r) { float s = 0; for (int k = 0; k < 4; ++k) s += a[k * 4 + r] * b[c * 4 + k]; o[c * 4 + r] = s; }
}
static void after(GLenum mode, GLsizei count, GLenum itype, const void* idx, GLint first)
{
	if (frame != target) return;
	realFinish();
	char desc[1024];
	GLint tex = 0, vs = 0, vt = 0, vst = 0, vp[4]; GLboolean blend = glIsEnabled(GL_BLEND), t2d = glIsEnabled(GL_TEXTURE_2D), at = glIsEnabled(GL_ALPHA_TEST), dt = glIsEnabled(GL_DEPTH_TEST);
	glGetIntegerv(GL_TEXTURE_BINDING_2D, &tex);
	glGetIntegerv(GL_VERTEX_ARRAY_SIZE, &vs); glGetIntegerv(GL_VERTEX_ARRAY_TYPE, &vt); glGetIntegerv(GL_VERTEX_ARRAY_STRIDE, &vst);
	glGetIntegerv(GL_VIEWPORT, vp);
	void* vptr = nullptr; glGetPointerv(GL_VERTEX_ARRAY_POINTER, &vptr);
	float mv[16], pr[16], mvp[16]; glGetFloatv(GL_MODELVIEW_MATRIX, mv); glGetFloatv(GL_PROJECTION_MATRIX, pr); mul(pr, mv, mvp);
	// The box starts inside out, so it stays x1 < x0 when no vertex is counted.
	float x0 = FLT_MAX, y0 = FLT_MAX, x1 = -FLT_MAX, y1 = -FLT_MAX;
	if (vptr && vt == GL_FLOAT)
	{
		// A stride of 0 means tightly packed in GL: three floats a vertex give 12 bytes.
		int stride = vst ? vst : vs * 4;
		for (int i = 0; i < count; ++i)
		{
			int vi = first + i;
			if (idx) vi = itype == GL_UNSIGNED_SHORT ? ((const GLushort*)idx)[i] : ((const GLubyte*)idx)[i];
			const float* p = (const float*)((const char*)vptr + (size_t)vi * stride);
			float o[4]; xf(mvp, p[0], p[1], vs > 2 ? p[2] : 0.f, o);
			// A point with w at or below 0 has no valid perspective divide, so the box leaves it
			// out.
			if (o[3] <= 0) continue;
			// Maps -1..1 to the viewport: 0.5 in one 480 wide from 0 gives 1.5 * 0.5 * 480 = 360.
			// y counts up from the bottom.
			float sx = vp[0] + (o[0] / o[3] + 1) * 0.5f * vp[2], sy = vp[1] + (o[1] / o[3] + 1) * 0.5f * vp[3];
			x0 = std::min(x0, sx); x1 = std::max(x1, sx); y0 = std::min(y0, sy); y1 = std::max(y1, sy);
		}
	}
	// A draw wholly off the viewport turns inside out here, 500 to 600 becoming 500 to 480, and is
	// reported as area 0.
	x0 = std::max(x0, (float)vp[0]); y0 = std::max(y0, (float)vp[1]); x1 = std::min(x1, (float)(vp[0] + vp[2])); y1 = std::min(y1, (float)(vp[1] + vp[3]));
	void* bt[8]; int n = backtrace(bt, 8);
	std::string who;
	// Keeps return addresses inside the bench's own binary, as offsets from its load base, so they
	// do not depend on where it was loaded.
	for (int i = 2; i < n; ++i) { Dl_info di; if (dladdr(bt[i], &di) && di.dli_fname && strstr(di.dli_fname, "cortex_game_bench")) { char b[40]; snprintf(b, sizeof b, " %lx", (unsigned long)((char*)bt[i] - (char*)di.dli_fbase)); who += b; } }
	char box[96] = "box ? (vertices not floats)";
	if (x1 >= x0 && y1 >= y0)
		snprintf(box, sizeof box, "box %.0f,%.0f-%.0f,%.0f area %.0f", x0, y0, x1, y1, (x1 - x0) * (y1 - y0));
	else if (vt == GL_FLOAT)
		snprintf(box, sizeof box, "box - area 0");
	snprintf(desc, sizeof desc, "D%03d mode %x n %d tex %d t2d %d blend %d atest %d depth %d %s at%s", drawNo++, mode, count, tex, t2d, blend, at, dt, box, who.c_str());
	CALLGRIND_DUMP_STATS_AT(desc);
}
extern "C" {
// The real draw comes first, so that the glFinish in after completes it before the dump.
void glDrawArrays(GLenum m, GLint f, GLsizei c) { init(); realDA(m, f, c); after(m, c, 0, nullptr, f); }
void glDrawElements(GLenum m, GLsizei c, GLenum t, const void* i) { init(); realDE(m, c, t, i); after(m, c, t, i, 0); }
void* SDL_GL_GetProcAddress(const char* name)
{
	init();
	static void* (*real)(const char*) = (void* (*)(const char*))dlsym(RTLD_NEXT, "SDL_GL_GetProcAddress");
	if (!strcmp(name, "glDrawArrays")) return (void*)&glDrawArrays;
	if (!strcmp(name, "glDrawElements")) return (void*)&glDrawElements;
	return real(name);
}
void SDL_GL_SwapWindow(SDL_Window* w)
{
	init();
	static void (*real)(SDL_Window*) = (void (*)(SDL_Window*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
	// Work since the last draw gets a dump of its own, so it is not mixed with the swap.
	if (frame == target) { realFinish(); CALLGRIND_DUMP_STATS_AT("before swap"); }
	real(w);
	// Counted after the real swap: with target 5, the swap ending frame 4 makes this 5 and zeroes
	// the counters.
	++frame;
	// The chosen frame's first dump holds its own work only.
	if (frame == target)
		CALLGRIND_ZERO_STATS;
}
}
