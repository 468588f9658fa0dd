#include "Platform/Documents.h"
#include "Platform/GLView.h"
#include "Platform/IdleFrame.h"
#include "Platform/Options.h"

#include <SDL.h>

#include <cstdio>

namespace
{
	// The phone redraws at about 30 frames a second.
	const Uint64 kFrameMilliseconds = 33;

	void Frame()
	{
		DrawIdleFrame();
	}
}

int main(int argc, char** argv)
{
	Options options;
	std::string error;
	if (!ParseOptions(argc, argv, options, error))
	{
		std::fprintf(stderr, "cortex: %s\n", error.c_str());
		PrintUsage(stderr, "cortex");
		return 2;
	}
	if (options.help)
	{
		PrintUsage(stdout, "cortex");
		return 0;
	}

	if (!InitDocumentPath(options.docsDir, error))
	{
		std::fprintf(stderr, "cortex: %s\n", error.c_str());
		return 1;
	}

	GLView view;
	if (!view.Create(options.headless, error))
	{
		std::fprintf(stderr, "cortex: %s\n", error.c_str());
		if (!options.headless)
			std::fprintf(stderr, "cortex: with no display, try --headless\n");
		return 1;
	}

	// A headless run with a frame count is a check, not a game: no need to wait.
	const bool paced = !(options.headless && options.frames > 0);
	for (int frame = 0; options.frames == 0 || frame < options.frames; ++frame)
	{
		const Uint64 start = SDL_GetTicks64();
		if (!view.PollEvents())
			break;
		view.BeginFrame();
		Frame();
		view.Present();
		if (paced)
		{
			const Uint64 spent = SDL_GetTicks64() - start;
			if (spent < kFrameMilliseconds)
				SDL_Delay(static_cast<Uint32>(kFrameMilliseconds - spent));
		}
	}

	int status = 0;
	if (!options.screenshot.empty() && !view.SaveScreenshot(options.screenshot, error))
	{
		std::fprintf(stderr, "cortex: %s\n", error.c_str());
		status = 1;
	}
	view.Destroy();
	SDL_Quit();
	return status;
}
