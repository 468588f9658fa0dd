// Loaded into the game bench under callgrind: dumps the counters after every buffer swap, so
// each part holds one frame's instructions. Built and run by tools/frame_costs.sh; never part
// of the game.
#include <SDL2/SDL.h>
#include <valgrind/callgrind.h>
#include <dlfcn.h>

extern "C" void SDL_GL_SwapWindow(SDL_Window* w)
{
	static void (*real)(SDL_Window*) = (void (*)(SDL_Window*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
	real(w);
	CALLGRIND_DUMP_STATS_AT("frame");
}
