// Sprite sheets for the page tests: plain boxes as frames, with animations over them.
#ifndef CORTEX_TESTS_GAME_PAGESHEETS_H
#define CORTEX_TESTS_GAME_PAGESHEETS_H

#include "Common/ASpriteWriter.h"
#include "MiniGameFixture.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace pagesheets
{
	struct Box
	{
		int w, h;
		irr::u32 colour;
		bool topLeft = false;  //!< painted from its top-left corner, else from its centre
	};
	//! An animation: its frames, each shown for ticks of 100 ms.
	typedef std::vector<std::pair<int, int>> Anim;

	//! name.bsprite and name.png under dataDir: frame i the box i painted from its centre
	//! (from its top-left corner with topLeft or the box's own); the animations in order.
	inline bool Write(const std::filesystem::path& dataDir, const std::string& name, const std::vector<Box>& boxes,
			const std::vector<Anim>& anims, std::string& error, bool topLeft = false)
	{
		int width = 0, height = 0;
		for (const Box& b : boxes)
		{
			width += b.w + 1;
			height = std::max(height, b.h);
		}
		ASpriteWriter w(width, height);
		SpriteImage img(width, height);
		int x = 0;
		for (const Box& b : boxes)
		{
			const int m = w.AddModule(x, 0, b.w, b.h);
			const bool corner = topLeft || b.topLeft;
			w.AddFrame({{m, corner ? 0 : -b.w / 2, corner ? 0 : -b.h / 2, 0}});
			img.FillRect(x, 0, b.w, b.h, b.colour);
			x += b.w + 1;
		}
		for (const Anim& a : anims)
		{
			std::vector<ASpriteWriter::AFrame> frames;
			for (const auto& f : a)
				frames.push_back({f.first, f.second, 0, 0, 0});
			w.AddAnim(frames);
		}
		std::filesystem::create_directories((dataDir / name).parent_path());
		return w.Write((dataDir / (name + ".bsprite")).string(), error)
			&& img.WritePng((dataDir / (name + ".png")).string(), error);
	}
}

#endif
