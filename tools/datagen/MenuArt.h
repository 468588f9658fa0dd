// The demo data generator's drawing kit for menu art: colours of the six styles, a
// canvas over a sprite image (rectangles, rounded boxes, discs, polygons, strokes, the
// 5 x 7 font), sprite sheets written in every colour style, and the menu cards.
#ifndef CORTEX_TOOLS_DATAGEN_MENUART_H
#define CORTEX_TOOLS_DATAGEN_MENUART_H

#include "Common.h"

#include "Common/ASpriteWriter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace menuart
{
	namespace fs = std::filesystem;

	typedef std::uint32_t Colour;

	//! The six colour styles: blue, green, purple, red, yellow, autumn.
	const Colour kStyle[6] = {0xFF2C6FD0, 0xFF3AA544, 0xFF8040C0, 0xFFD03A3A, 0xFFE0B020, 0xFFB8642A};
	const char* const kStyleName[6] = {"blue", "green", "purple", "red", "yellow", "autumn"};
	const Colour kWhite = 0xFFFFFFFF, kInk = 0xFF203040, kGrey = 0xFF9098A0, kShade = 0x60000000;

	inline Colour Mix(Colour c, Colour with, int percent)
	{
		Colour out = c & 0xFF000000;
		for (int shift = 0; shift < 24; shift += 8)
		{
			const int a = int((c >> shift) & 0xFF), b = int((with >> shift) & 0xFF);
			out |= Colour(a + (b - a) * percent / 100) << shift;
		}
		return out;
	}

	//! The relative luminance of an sRGB colour, 0 black to 1 white.
	inline double Luminance(Colour c)
	{
		double sum = 0;
		const double weight[3] = {0.0722, 0.7152, 0.2126};  // blue, green, red
		for (int i = 0; i < 3; ++i)
		{
			const double v = double((c >> (8 * i)) & 0xFF) / 255.0;
			sum += weight[i] * (v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
		}
		return sum;
	}

	//! The contrast white asks of a colour under it: the fonts' one-pixel strokes are
	//! filtered to a little short of white (the thinnest kana strokes to about three
	//! quarters), and those pixels still have to read at 4.5 to 1.
	const double kUnderWhiteContrast = 7.0;

	//! c darkened just enough that white letters on it read (also used for a colour
	//! letters are written in on white: the contrast is the same).
	inline Colour UnderWhiteText(Colour c, double contrast = kUnderWhiteContrast)
	{
		for (int percent = 0; percent <= 100; ++percent)
		{
			const Colour dark = Mix(c, 0xFF000000, percent);
			if (1.05 / (Luminance(dark) + 0.05) >= contrast)
				return dark;
		}
		return 0xFF000000;
	}

	//! Drawing at an origin inside a bigger picture (a sprite sheet).
	struct Canvas
	{
		SpriteImage& img;
		int ox, oy;
		int width, height;  //!< drawing stays inside the frame

		void Pixel(int x, int y, Colour c)
		{
			if (x >= 0 && y >= 0 && x < width && y < height)
				img.SetPixel(ox + x, oy + y, c);
		}
		void Rect(int x, int y, int w, int h, Colour c)
		{
			for (int py = std::max(y, 0); py < std::min(y + h, height); ++py)
				for (int px = std::max(x, 0); px < std::min(x + w, width); ++px)
					img.SetPixel(ox + px, oy + py, c);
		}

		//! A rectangle with corners rounded by r (r = h / 2 gives round ends).
		void Round(int x, int y, int w, int h, double r, Colour c)
		{
			for (int py = 0; py < h; ++py)
				for (int px = 0; px < w; ++px)
				{
					const double cx = std::clamp(px + 0.5, r, w - r), cy = std::clamp(py + 0.5, r, h - r);
					const double dx = px + 0.5 - cx, dy = py + 0.5 - cy;
					if (dx * dx + dy * dy <= r * r)
						Pixel(x + px, y + py, c);
				}
		}

		void Disc(double cx, double cy, double r, Colour c) { Round(int(cx - r), int(cy - r), int(2 * r), int(2 * r), r, c); }

		//! A convex or concave polygon, even-odd filled.
		void Poly(const std::vector<std::pair<double, double>>& p, Colour c)
		{
			double top = 1e9, bottom = -1e9, left = 1e9, right = -1e9;
			for (const auto& v : p)
			{
				top = std::min(top, v.second);
				bottom = std::max(bottom, v.second);
				left = std::min(left, v.first);
				right = std::max(right, v.first);
			}
			for (int y = int(top); y <= int(bottom); ++y)
				for (int x = int(left); x <= int(right); ++x)
				{
					const double px = x + 0.5, py = y + 0.5;
					bool in = false;
					for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
						if ((p[i].second > py) != (p[j].second > py)
								&& px < (p[j].first - p[i].first) * (py - p[i].second) / (p[j].second - p[i].second) + p[i].first)
							in = !in;
					if (in)
						Pixel(x, y, c);
				}
		}

		//! A thick straight stroke.
		void Line(double x0, double y0, double x1, double y1, double width, Colour c)
		{
			const double dx = x1 - x0, dy = y1 - y0, len = std::sqrt(dx * dx + dy * dy);
			const double nx = -dy / len * width / 2, ny = dx / len * width / 2;
			Poly({{x0 + nx, y0 + ny}, {x1 + nx, y1 + ny}, {x1 - nx, y1 - ny}, {x0 - nx, y0 - ny}}, c);
		}

		//! A UTF-8 line of the generator's font, centred on (cx, cy).
		void Text(int cx, int cy, int scale, const std::string& s, Colour c, int room = -1)
		{
			Text(cx, cy, scale, Utf8(s), c, room);
		}

		//! The same with any letter the font draws (accented capitals, kana, kanji). The
		//! accents stand in room pixels over the capitals (-1: as far as the frame's top
		//! leaves, up to their full height).
		void Text(int cx, int cy, int scale, const std::wstring& s, Colour c, int room = -1)
		{
			const int left = cx - LineWidth(s, scale) / 2, top = cy - 7 * scale / 2;
			LineDots(s, scale, [&](int x, int y, int w, int h) { Rect(left + x, top + y, w, h, c); },
				room >= 0 ? room : std::clamp(top, 0, 3 * scale));
		}
	};

	//! One frame of a sheet: its size, the point it is painted at (from its top-left
	//! corner) and how it is drawn in a colour style.
	struct Frame
	{
		int w, h;
		int ax, ay;
		std::function<void(Canvas&, Colour)> draw;
		//! The frame is stretched when painted: its edge pixels are repeated into the
		//! free pixel around it, so that filtering blends it with itself only.
		bool stretched = false;
		//! When not empty, the frame is painted as these rectangles of its box only (x, y,
		//! w, h from its top-left corner), each a texel past its ink: the drawing is mostly
		//! blank, and a quad over the blank still costs its every pixel. The frame's rectangle
		//! stays the whole box.
		std::vector<std::array<int, 4>> parts = {};
	};

	inline Frame Centred(int w, int h, std::function<void(Canvas&, Colour)> draw)
	{
		return Frame{w, h, w / 2, h / 2, std::move(draw)};
	}

	//! Where the frames of a sheet 512 pixels wide stand: left to right in rows, each with a
	//! free pixel around it.
	struct SheetLayout
	{
		int width = 512, height = 0;
		std::vector<std::pair<int, int>> at;
	};
	inline SheetLayout LayOut(const std::vector<Frame>& frames)
	{
		SheetLayout l;
		int x = 0, y = 0, row = 0;
		for (const Frame& f : frames)
		{
			if (x + f.w + 2 > l.width)
			{
				x = 0;
				y += row + 2;
				row = 0;
			}
			l.at.push_back({x + 1, y + 1});
			x += f.w + 2;
			row = std::max(row, f.h);
		}
		l.height = y + row + 2;
		return l;
	}

	class Writer
	{
	public:
		Writer(const fs::path& dir, int& files, std::string& error) : m_dir(dir), m_files(files), m_error(error) {}

		bool Png(const std::string& name, const SpriteImage& img)
		{
			if (!Prepare(name) || !img.WritePng((m_dir / name).string(), m_error))
				return false;
			++m_files;
			return true;
		}

		//! A sheet of frames; one picture per (name, colour) pair, the same layout in each.
		//! Sheets hold at least 48 frames and 16 animations, as every placeholder sprite
		//! does, so frame numbers other screens may ask for exist.
		//! anim0, when given, are the frames of animation 0 instead of 0, 16 and 32.
		bool Sheet(const std::string& sprite, std::vector<Frame> frames,
				const std::vector<std::pair<std::string, Colour>>& images, const std::vector<int>& anim0 = {})
		{
			while (frames.size() < 48)
				frames.push_back(Centred(4, 4, [](Canvas&, Colour) {}));
			const SheetLayout layout = LayOut(frames);
			const int width = layout.width, height = layout.height;
			const std::vector<std::pair<int, int>>& at = layout.at;
			ASpriteWriter w(width, height);
			for (size_t i = 0; i < frames.size(); ++i)
			{
				const Frame& f = frames[i];
				const std::vector<std::array<int, 4>> whole = {{0, 0, f.w, f.h}};
				std::vector<ASpriteWriter::FModule> modules;
				for (const auto& p : f.parts.empty() ? whole : f.parts)
					modules.push_back({w.AddModule(at[i].first + p[0], at[i].second + p[1], p[2], p[3]), p[0] - f.ax, p[1] - f.ay, 0});
				w.AddFrame(modules, -f.ax, -f.ay, f.w - f.ax, f.h - f.ay);
			}
			for (int a = 0; a < 16; ++a)
			{
				if (a == 0 && !anim0.empty())
				{
					std::vector<ASpriteWriter::AFrame> play;
					for (int f : anim0)
						play.push_back({f, 2, 0, 0, 0});
					w.AddAnim(play);
					continue;
				}
				w.AddAnim({{a, 2, 0, 0, 0}, {a + 16, 2, 0, 0, 0}, {a + 32, 2, 0, 0, 0}});
			}
			if (!Prepare(sprite) || !w.Write((m_dir / sprite).string(), m_error))
				return false;
			++m_files;
			for (const auto& image : images)
			{
				SpriteImage img(width, height);
				for (size_t i = 0; i < frames.size(); ++i)
				{
					Canvas c{img, at[i].first, at[i].second, frames[i].w, frames[i].h};
					frames[i].draw(c, image.second);
					if (frames[i].stretched)
						Extrude(img, at[i].first, at[i].second, frames[i].w, frames[i].h);
					if (!InkInParts(img, at[i], frames[i]))
					{
						m_error = sprite + ": frame " + std::to_string(i) + " has ink outside the parts it is painted as";
						return false;
					}
				}
				if (!Png(image.first, img))
					return false;
			}
			return true;
		}

	private:
		//! Whether a frame painted as parts has no ink outside them, which would not show.
		static bool InkInParts(const SpriteImage& img, std::pair<int, int> at, const Frame& f)
		{
			if (f.parts.empty())
				return true;
			for (int y = 0; y < f.h; ++y)
				for (int x = 0; x < f.w; ++x)
				{
					const bool inPart = std::any_of(f.parts.begin(), f.parts.end(), [&](const std::array<int, 4>& p) {
						return x >= p[0] && y >= p[1] && x < p[0] + p[2] && y < p[1] + p[3];
					});
					if (!inPart && (img.GetPixel(at.first + x, at.second + y) >> 24) != 0)
						return false;
				}
			return true;
		}

		static void Extrude(SpriteImage& img, int x, int y, int w, int h)
		{
			for (int py = -1; py <= h; ++py)
				for (int px = -1; px <= w; ++px)
					if (px < 0 || py < 0 || px >= w || py >= h)
						img.SetPixel(x + px, y + py,
								img.GetPixel(x + std::clamp(px, 0, w - 1), y + std::clamp(py, 0, h - 1)));
		}

		bool Prepare(const std::string& name)
		{
			std::error_code ec;
			fs::create_directories((m_dir / name).parent_path(), ec);
			if (ec)
				m_error = "cannot create " + (m_dir / name).parent_path().string() + ": " + ec.message();
			return !ec;
		}

		fs::path m_dir;
		int& m_files;
		std::string& m_error;
	};

	// ------------------------------------------------------------ cards

	const int kCardW = 143, kCardH = 126;

	//! A card background: a rounded panel with a lighter top and a dark rim.
	inline SpriteImage Card(Colour colour)
	{
		SpriteImage img(kCardW, kCardH);
		Canvas c{img, 0, 0, kCardW, kCardH};
		c.Round(0, 0, kCardW, kCardH, 14, Mix(colour, 0xFF000000, 45));
		c.Round(3, 3, kCardW - 6, kCardH - 6, 12, colour);
		c.Round(8, 6, kCardW - 16, 40, 10, Mix(colour, kWhite, 25));
		// The label's band at the bottom third, nearly the card's width, dark enough under
		// its white name: a quarter darker left the yellow cards' band at 3.3 to 1. It ends 5
		// over the card's foot, two pixels of the card's face over the rim: the name is
		// written from the top of its font's cell a third of the card's height under its
		// middle, and since that cell grew (room for a second line's accents) its feet stood
		// on the edge of a band that ended 8 over the foot ("MÚSICA").
		c.Round(5, kCardH - 37, kCardW - 10, 32, 8, UnderWhiteText(Mix(colour, 0xFF000000, 25), 6.0));
		return img;
	}

	//! An icon sits in the card's upper two thirds, above the label.
	inline SpriteImage Icon(const std::function<void(Canvas&, int cx, int cy)>& draw)
	{
		SpriteImage img(kCardW, kCardH);
		Canvas c{img, 0, 0, kCardW, kCardH};
		draw(c, kCardW / 2, 46);
		return img;
	}
}

#endif
