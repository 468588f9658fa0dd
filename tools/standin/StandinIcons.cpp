#include "StandinIcons.h"

#include "Common/ASpriteWriter.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace
{
	//! A picture drawn with filled shapes.
	struct Picture
	{
		SpriteImage img;

		Picture(int width, int height) : img(width, height) {}

		//! Every pixel whose centre the test accepts, in an ARGB colour.
		template <class Inside> void Fill(std::uint32_t argb, Inside inside)
		{
			for (int y = 0; y < img.Height(); ++y)
				for (int x = 0; x < img.Width(); ++x)
					if (inside(x + 0.5, y + 0.5))
						img.SetPixel(x, y, argb);
		}

		void Disc(double cx, double cy, double r, std::uint32_t c)
		{
			Fill(c, [=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; });
		}

		void Rect(double x0, double y0, double x1, double y1, std::uint32_t c)
		{
			Fill(c, [=](double x, double y) { return x >= x0 && x < x1 && y >= y0 && y < y1; });
		}

		//! A rectangle with corners rounded by r.
		void Round(double x0, double y0, double x1, double y1, double r, std::uint32_t c)
		{
			Fill(c, [=](double x, double y) {
				const double dx = x - std::clamp(x, x0 + r, x1 - r), dy = y - std::clamp(y, y0 + r, y1 - r);
				return x >= x0 && x < x1 && y >= y0 && y < y1 && dx * dx + dy * dy <= r * r;
			});
		}

		//! A five-pointed star centred on (cx, cy), point up.
		void Star(double cx, double cy, double r, std::uint32_t c)
		{
			double vx[10], vy[10];
			for (int i = 0; i < 10; ++i)
			{
				const double a = i * 3.14159265358979 / 5, len = i % 2 ? 0.42 * r : r;
				vx[i] = cx + len * std::sin(a);
				vy[i] = cy - len * std::cos(a);
			}
			Fill(c, [&](double x, double y) {
				bool in = false;
				for (int i = 0, j = 9; i < 10; j = i++)
					if ((vy[i] > y) != (vy[j] > y) && x < (vx[j] - vx[i]) * (y - vy[i]) / (vy[j] - vy[i]) + vx[i])
						in = !in;
				return in;
			});
		}

		std::string Png() const { return img.PngBytes(); }
	};

	std::string Base64(const std::string& bytes)
	{
		std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
		const int n = EVP_EncodeBlock((unsigned char*)&out[0], (const unsigned char*)bytes.data(), (int)bytes.size());
		out.resize(n > 0 ? (size_t)n : 0);
		return out;
	}

	//! The number in the request line's field named key, -1 without.
	int FieldNumber(const std::string& line, const std::string& key)
	{
		const std::string value = standin::RequestField(line, key);
		return value.empty() ? -1 : std::atoi(value.c_str());
	}

	const std::uint32_t kWhite = 0xFFFFFFFF;

	//! A tile in the game's colour with a sign of what it plays: a brain for the game
	//! itself, a star for the quiz, lines of text for the word game, a chevron for the
	//! race, a grid of pieces for the puzzle, a ring for any other.
	Picture GameIcon(int game)
	{
		struct Look
		{
			int id;
			std::uint32_t colour;
		};
		static const Look kLooks[] = {{1, 0xFF2C6FD0}, {7, 0xFFE0A020}, {9, 0xFF3AA544}, {11, 0xFFD03A3A}, {12, 0xFF8040C0}};
		std::uint32_t colour = 0xFF607080;
		for (const Look& l : kLooks)
			if (l.id == game)
				colour = l.colour;
		Picture p(57, 57);
		p.Round(0, 0, 57, 57, 10, kWhite);
		p.Round(3, 3, 54, 54, 8, colour);
		switch (game)
		{
		case 1:
			p.Disc(22, 24, 11, 0xFFF0A0B8);
			p.Disc(35, 24, 11, 0xFFF0A0B8);
			p.Disc(24, 33, 10, 0xFFF0A0B8);
			p.Disc(33, 33, 10, 0xFFF0A0B8);
			p.Rect(28, 15, 29.5, 42, 0xFFC07088);
			break;
		case 7:
			p.Star(28.5, 30, 20, kWhite);
			break;
		case 9:
			for (int row = 0; row < 4; ++row)
				p.Round(12, 14 + 8 * row, row % 2 ? 38 : 45, 19 + 8 * row, 2.5, kWhite);
			break;
		case 11:
			p.Fill(kWhite, [](double x, double y) {
				const double d = std::abs(y - 28.5);
				return x >= 14 + d * 0.8 && x <= 28 + d * 0.8 && d <= 16;
			});
			break;
		case 12:
			for (int k = 0; k < 4; ++k)
				p.Round(13 + 16 * (k % 2), 13 + 16 * (k / 2), 27 + 16 * (k % 2), 27 + 16 * (k / 2), 3, k == 3 ? 0xFFF0D040 : kWhite);
			break;
		default:
			p.Disc(28.5, 28.5, 16, kWhite);
			p.Disc(28.5, 28.5, 10, colour);
		}
		return p;
	}

	//! A gold cup on a dark disc; the trophy's number tints its foot.
	Picture TrophyIcon(int trophy)
	{
		Picture p(48, 48);
		p.Disc(24, 24, 23.5, 0xFF203040);
		const std::uint32_t gold = 0xFFF0C030;
		p.Fill(gold, [](double x, double y) {
			// The bowl: a half disc under a flat rim.
			return y >= 10 && y <= 26 && (x - 24) * (x - 24) + (y - 10) * (y - 10) <= 14 * 14;
		});
		p.Disc(11, 15, 4, gold);
		p.Disc(37, 15, 4, gold);
		p.Disc(11, 15, 2, 0xFF203040);
		p.Disc(37, 15, 2, 0xFF203040);
		p.Rect(22, 26, 26, 33, gold);
		static const std::uint32_t kFoot[3] = {0xFFB07030, 0xFFC0C8D0, gold};
		p.Round(15, 33, 33, 39, 2, kFoot[(trophy > 0 ? trophy - 1 : 0) % 3]);
		return p;
	}
}

namespace standin
{
	std::string RequestField(const std::string& line, const std::string& key)
	{
		const std::string tag = "|" + key + "|";
		for (size_t at = line.find(tag); at != std::string::npos; at = line.find(tag, at + 1))
			// Keys stand at even places: after "f|<function>" the line alternates key, value.
			if (std::count(line.begin(), line.begin() + (long)at, '|') % 2 == 1)
			{
				const size_t start = at + tag.size(), end = line.find('|', start);
				return line.substr(start, end == std::string::npos ? std::string::npos : end - start);
			}
		return std::string();
	}

	std::string GameIconReply(const std::string& line)
	{
		const int game = FieldNumber(line, "p");
		return "d|" + Base64(GameIcon(game).Png()) + "|t|png|n|" + std::to_string(game);
	}

	std::string TrophyIconReply(const std::string& line)
	{
		return Base64(TrophyIcon(FieldNumber(line, "t")).Png());
	}
}
