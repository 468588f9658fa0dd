// The demo data's music panel: the title-bar sprite of the panel (library button, name
// box, previous, play, next, pause, the trigger) in each colour style, the list page's
// buttons and background, and the words of the panel's game texts; and, on request, a
// small library for the player's own music folder.
#include "Common.h"

#include "Common/ASpriteWriter.h"
#include "MediaPlayer/MusicFolderWriter.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
	typedef std::uint32_t Colour;

	const char* const kStyleName[6] = {"blue", "green", "purple", "red", "yellow", "autumn"};
	const Colour kStyle[6] = {0xFF2C6FD0, 0xFF3AA544, 0xFF8040C0, 0xFFD03A3A, 0xFFE0B020, 0xFFB8642A};
	const Colour kWhite = 0xFFFFFFFF, kDark = 0xFF181C24, kRim = 0xFF000000;

	struct Box
	{
		int w, h;
	};
	//! Title-bar frames: library, name box, previous, play, next, pause, trigger. The
	//! trigger (60 x 45 at the panel's scale, from x 663) ends left of the bar's pause
	//! button, whose touch area starts at x 725. At the panel's scale the library button
	//! reaches the previous button (102 pixels right of it) and the three song buttons
	//! (73 and 72 apart) reach each other: the panel covers the bar's title under it.
	const Box kBarFrames[7] = {{68, 44}, {148, 12}, {48, 28}, {48, 28}, {48, 28}, {48, 28}, {40, 30}};
	//! Menu frames: list button, (spare), row highlight, back, open-group and play-song row buttons.
	const Box kMenuFrames[6] = {{120, 50}, {120, 50}, {302, 32}, {90, 40}, {28, 32}, {28, 32}};

	//! A triangle pointing right (dir 1) or left (-1), centred in the box at (x, y, w, h).
	void Arrow(SpriteImage& img, int x, int y, int w, int h, int dir, Colour c)
	{
		const int half = h / 3;
		for (int row = -half; row <= half; ++row)
		{
			const int len = (half - (row < 0 ? -row : row)) * 3 / 2;
			const int cx = x + w / 2 - half * 3 / 4;
			for (int i = 0; i <= len; ++i)
				img.SetPixel(dir > 0 ? cx + i : x + w - 1 - (cx - x) - i, y + h / 2 + row, c);
		}
	}

	void Panel(SpriteImage& img, int x, int y, const Box& b, Colour c)
	{
		img.FillRect(x, y, b.w, b.h, kRim);
		img.FillRect(x + 1, y + 1, b.w - 2, b.h - 2, c);
	}

	//! Sheet of frames side by side, each frame one module anchored at its top left.
	template <size_t N>
	ASpriteWriter Sheet(const Box (&frames)[N], std::vector<int>& xs, int& width, int& height)
	{
		width = 0;
		height = 0;
		for (const Box& b : frames)
		{
			xs.push_back(width);
			width += b.w + 1;
			height = b.h > height ? b.h : height;
		}
		ASpriteWriter w(width, height);
		for (size_t i = 0; i < N; ++i)
			w.AddFrame({{w.AddModule(xs[i], 0, frames[i].w, frames[i].h), 0, 0, 0}});
		return w;
	}

	bool Write(const fs::path& dir, const std::string& name, const ASpriteWriter* sprite, const SpriteImage* image,
		int& files, std::string& error)
	{
		std::error_code ec;
		fs::create_directories((dir / name).parent_path(), ec);
		const std::string path = (dir / name).string();
		const bool ok = sprite ? sprite->Write(path, error) : image->WritePng(path, error);
		if (ok)
			++files;
		return ok;
	}

	SpriteImage BarImage(const std::vector<int>& xs, int width, int height, Colour style)
	{
		SpriteImage img(width, height);
		Panel(img, xs[0], 0, kBarFrames[0], style);
		Panel(img, xs[1], 0, kBarFrames[1], kDark);
		for (int i = 2; i <= 5; ++i)
			Panel(img, xs[size_t(i)], 0, kBarFrames[i], style);
		// The signs stand in a 28-pixel square in the middle of each button.
		const int sign = (kBarFrames[2].w - 28) / 2;
		Arrow(img, xs[2] + sign, 0, 28, 28, -1, kWhite);
		img.FillRect(xs[2] + sign + 7, 8, 2, 12, kWhite);
		Arrow(img, xs[3] + sign, 0, 28, 28, 1, kWhite);
		Arrow(img, xs[4] + sign, 0, 28, 28, 1, kWhite);
		img.FillRect(xs[4] + sign + 19, 8, 2, 12, kWhite);
		img.FillRect(xs[5] + sign + 9, 8, 3, 12, kWhite);
		img.FillRect(xs[5] + sign + 16, 8, 3, 12, kWhite);
		// The trigger shows a note (it opens the music panel) on a face lighter than the
		// bar it stands on.
		Panel(img, xs[6], 0, kBarFrames[6], kRim);
		Colour face = 0xFF000000;
		for (int shift = 0; shift < 24; shift += 8)
		{
			const Colour c = (style >> shift) & 0xFF;
			face |= (c + (255 - c) * 3 / 10) << shift;
		}
		img.FillRect(xs[6] + 2, 2, kBarFrames[6].w - 4, kBarFrames[6].h - 4, face);
		FillDisc(img, xs[6] + 16.5, 21.0, 4.5, kWhite);
		img.FillRect(xs[6] + 19, 6, 2, 15, kWhite);
		img.FillRect(xs[6] + 19, 6, 8, 3, kWhite);
		img.FillRect(xs[6] + 25, 6, 2, 7, kWhite);
		return img;
	}

	SpriteImage MenuImage(const std::vector<int>& xs, int width, int height)
	{
		const Colour button = 0xFF35506E, highlight = 0xFF4F8FD0;
		SpriteImage img(width, height);
		Panel(img, xs[0], 0, kMenuFrames[0], button);
		Panel(img, xs[1], 0, kMenuFrames[1], highlight);
		img.FillRect(xs[2], 0, kMenuFrames[2].w, kMenuFrames[2].h, highlight);
		Panel(img, xs[3], 0, kMenuFrames[3], 0xFF803030);
		Arrow(img, xs[3], 0, 90, 40, -1, kWhite);
		Panel(img, xs[4], 0, kMenuFrames[4], button);
		Arrow(img, xs[4], 2, 28, 28, 1, kWhite);
		Panel(img, xs[5], 0, kMenuFrames[5], 0xFF2E8040);
		Arrow(img, xs[5], 2, 28, 28, 1, kWhite);
		return img;
	}

	//! The list page: a dark page with a frame around the list area.
	SpriteImage Background()
	{
		SpriteImage img(480, 320);
		img.FillRect(0, 0, 480, 320, 0xFF10141C);
		img.FillRect(0, 0, 480, 44, 0xFF203048);
		img.FillRect(136, 46, 306, 268, 0xFF506070);
		img.FillRect(140, 48, 298, 262, 0xFF0C1018);
		return img;
	}
}

bool WriteDemoMusicPanel(const fs::path& dataDir, int& files, std::string& error)
{
	std::vector<int> barX, menuX;
	int bw = 0, bh = 0, mw = 0, mh = 0;
	const ASpriteWriter bar = Sheet(kBarFrames, barX, bw, bh);
	const ASpriteWriter menu = Sheet(kMenuFrames, menuX, mw, mh);
	if (!Write(dataDir, "2d/music_titlebar.bsprite", &bar, nullptr, files, error)
		|| !Write(dataDir, "2d/music_menu_botton.bsprite", &menu, nullptr, files, error))
		return false;
	for (int s = 0; s < 6; ++s)
	{
		const SpriteImage img = BarImage(barX, bw, bh, kStyle[s]);
		if (!Write(dataDir, std::string("2d/music_titlebar_") + kStyleName[s] + ".png", nullptr, &img, files, error))
			return false;
	}
	const SpriteImage buttons = MenuImage(menuX, mw, mh);
	const SpriteImage page = Background();
	return Write(dataDir, "2d/music_menu_botton.png", nullptr, &buttons, files, error)
		&& Write(dataDir, "2d/music_menu.png", nullptr, &page, files, error);
}

bool WriteDemoMusicFolder(const fs::path& dir, int& files, std::string& error)
{
	// Twelve tagged tones of 20 s by three artists on three albums, a subfolder
	// among them, and one untitled song that shows its file name.
	static const char* const kArtist[3] = {"The Quiet Hours", "Mira Lund", "Northbound"};
	static const char* const kAlbum[3] = {"Lanterns", "Low Tide", "Open Roads"};
	static const char* const kTitle[12] = {"Amber Light", "Blue Hour", "Cold River", "Drifting", "Evening Train",
		"First Snow", "Glasshouse", "Harbour Lights", "Island Song", "Juniper", "Keepsake",
		"A Much Longer Title That Scrolls Through The Name Box"};
	for (int i = 0; i <= 12; ++i)
	{
		MusicFolderWriter::Song song;
		if (i < 12)
		{
			song.title = kTitle[i];
			song.artist = kArtist[i % 3];
			song.album = kAlbum[i % 3];
			song.track = i / 3 + 1;
		}
		song.tone.frequency = 262 + 30 * i;
		song.tone.sampleRate = 11025;
		song.tone.bits = 8;
		song.tone.frames = 20 * song.tone.sampleRate;
		song.tone.amplitude = 0.3;
		song.tone.fadeFrames = 441;
		char name[32] = "untitled.wav";
		if (i < 12)
			std::snprintf(name, sizeof(name), "%ssong%02d.wav", i % 2 ? "more/" : "", i + 1);
		if (!MusicFolderWriter::WriteSong((dir / name).string(), song, &error))
			return false;
		++files;
	}
	return true;
}
