// The demo data of the first minigames: the shared output helpers, their game texts
// and the list of their writers.
#include "MiniGamesA.h"

#include "Common.h"
#include "Common/ASpriteWriter.h"
#include "Lang.h"
#include "MiniGame/MiniGameLevelFiles.h"

#include "lua_tinker/lua_tinker.h"

#include <lua.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace fs = std::filesystem;

// Writes the demo data of a group of minigames and supplies the tools to make it. The output
// methods share one pattern: Prepare makes the folder, the data is written, and the file count
// goes up only after the write succeeds, while a failure returns false. Script hands its text to
// Text, which hands it to Bytes, so a script is counted once. The drawing functions paint straight
// into a SpriteImage, judging each pixel by its centre, and XMeshText builds a mesh as text.
// WriteMiniGamesA runs the minigames' writers one after another on a single DemoOut.
bool DemoOut::Prepare(const std::string& name)
{
	std::error_code ec;
	// A folder that already exists leaves ec clear, so several files can share one.
	fs::create_directories((dir / name).parent_path(), ec);
	if (ec)
		error = "cannot create " + (dir / name).parent_path().string() + ": " + ec.message();
	return !ec;
}

bool DemoOut::Bytes(const std::string& name, const std::vector<std::uint8_t>& bytes)
{
	if (!Prepare(name) || !WriteLevelFile((dir / name).string(), bytes, error))
		return false;
	++files;
	return true;
}

bool DemoOut::Text(const std::string& name, const std::string& text)
{
	return Bytes(name, std::vector<std::uint8_t>(text.begin(), text.end()));
}

bool DemoOut::Image(const std::string& name, const SpriteImage& img)
{
	if (!Prepare(name) || !img.WritePng((dir / name).string(), error))
		return false;
	++files;
	return true;
}

bool DemoOut::Sprite(const std::string& name, const ASpriteWriter& w)
{
	if (!Prepare(name) || !w.Write((dir / name).string(), error))
		return false;
	++files;
	return true;
}

// Runs the text once in a fresh Lua state before writing it, so a script that fails to load or run
// leaves no file. Only its top-level code is run here; functions it merely defines are not called.
bool DemoOut::Script(const std::string& name, const std::string& text)
{
	lua_State* L = lua_tinker::open();
	const bool ok = luaL_loadbuffer(L, text.data(), text.size(), name.c_str()) == 0 && lua_pcall(L, 0, 0, 0) == 0;
	// Copied before lua_close, because the characters belong to the Lua state.
	const std::string message = ok ? std::string() : std::string(lua_tostring(L, -1));
	lua_close(L);
	if (!ok)
	{
		error = name + " does not run: " + message;
		return false;
	}
	return Text(name, text);
}

int TextWidth(const std::string& text, int scale)
{
	// Measured after decoding, so an accented letter of two bytes counts as one letter.
	return LineWidth(Utf8(text), scale);
}

void DrawText(SpriteImage& img, int x, int y, int scale, const std::string& text, std::uint32_t colour, int room)
{
	LineDots(Utf8(text), scale, [&](int dx, int dy, int w, int h) { img.FillRect(x + dx, y + dy, w, h, colour); }, room);
}

// With radius 2 around (5, 5), row 4 fills x 3 to 6 and row 3 only x 4 and 5. Parts outside the
// image are skipped.
void FillDisc(SpriteImage& img, double cx, double cy, double radius, std::uint32_t colour)
{
	for (int y = int(cy - radius) - 1; y <= int(cy + radius) + 1; ++y)
		for (int x = int(cx - radius) - 1; x <= int(cx + radius) + 1; ++x)
		{
			const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
			if (dx * dx + dy * dy <= radius * radius && x >= 0 && y >= 0 && x < img.Width() && y < img.Height())
				img.SetPixel(x, y, colour);
		}
}

// Fills the pixels within half the width of the segment, which gives the stroke round ends. Equal
// end points give a disc.
void DemoLine(SpriteImage& img, double x0, double y0, double x1, double y1, double width, std::uint32_t colour)
{
	const double dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
	const int left = int(std::min(x0, x1) - width) - 1, right = int(std::max(x0, x1) + width) + 1;
	const int top = int(std::min(y0, y1) - width) - 1, bottom = int(std::max(y0, y1) + width) + 1;
	for (int y = std::max(top, 0); y <= std::min(bottom, img.Height() - 1); ++y)
		for (int x = std::max(left, 0); x <= std::min(right, img.Width() - 1); ++x)
		{
			const double px = x + 0.5 - x0, py = y + 0.5 - y0;
			double t = len2 > 0 ? (px * dx + py * dy) / len2 : 0;
			// Holding t between 0 and 1 makes pixels beyond an end measure their distance to that
			// end point.
			t = std::min(std::max(t, 0.0), 1.0);
			const double ex = px - t * dx, ey = py - t * dy;
			if (ex * ex + ey * ey <= width * width / 4)
				img.SetPixel(x, y, colour);
		}
}

void DemoPolygon(SpriteImage& img, const std::vector<std::pair<double, double>>& corners, std::uint32_t colour)
{
	double top = 1e9, bottom = -1e9, left = 1e9, right = -1e9;
	for (const auto& c : corners)
	{
		left = std::min(left, c.first);
		right = std::max(right, c.first);
		top = std::min(top, c.second);
		bottom = std::max(bottom, c.second);
	}
	for (int y = std::max(int(top), 0); y <= std::min(int(bottom), img.Height() - 1); ++y)
		for (int x = std::max(int(left), 0); x <= std::min(int(right), img.Width() - 1); ++x)
		{
			// even-odd rule at the pixel's centre
			bool inside = false;
			const double px = x + 0.5, py = y + 0.5;
			for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++)
			{
				const auto& a = corners[i];
				const auto& b = corners[j];
				// An edge counts only when its ends lie on different sides of py, so a level edge
				// is skipped and the division below is never by zero.
				if ((a.second > py) != (b.second > py)
						&& px < (b.first - a.first) * (py - a.second) / (b.second - a.second) + a.first)
					inside = !inside;
			}
			if (inside)
				img.SetPixel(x, y, colour);
		}
}

// pos holds three floats a vertex and uv must hold two for each of them; tri holds three vertex
// indices a face. tri is a copy because its corners may be swapped below. A null centre keeps the
// given corner order.
std::string XMeshText(const std::vector<float>& pos, std::vector<int> tri, const std::vector<float>& uv,
		const std::string& texture, const float* centre)
{
	if (centre)
		for (size_t t = 0; t + 2 < tri.size(); t += 3)
		{
			const float* a = &pos[3 * tri[t]];
			const float* b = &pos[3 * tri[t + 1]];
			const float* c = &pos[3 * tri[t + 2]];
			const float ux = b[0] - a[0], uy = b[1] - a[1], uz = b[2] - a[2];
			const float vx = c[0] - a[0], vy = c[1] - a[1], vz = c[2] - a[2];
			const float nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
			// Three times the way from centre to the face's middle; only the sign of the product
			// matters, so no division is needed. With centre at 0 and corners (0,0,1), (0,1,1),
			// (1,0,1), the normal is (0,0,-1) and the product -3, so the last two corners are
			// swapped and the normal points outward.
			const float mx = a[0] + b[0] + c[0] - 3 * centre[0], my = a[1] + b[1] + c[1] - 3 * centre[1],
						mz = a[2] + b[2] + c[2] - 3 * centre[2];
			if (nx * mx + ny * my + nz * mz < 0)
				std::swap(tri[t + 1], tri[t + 2]);
		}
	std::string x = "xof 0303txt 0032\n\nFrame Root {\n FrameTransformMatrix { 1.0,0.0,0.0,0.0, 0.0,1.0,0.0,0.0, "
					"0.0,0.0,1.0,0.0, 0.0,0.0,0.0,1.0;; }\n Mesh Shape {\n";
	char buf[128];
	const int nv = (int)pos.size() / 3, nf = (int)tri.size() / 3;
	x += "  " + std::to_string(nv) + ";\n";
	for (int v = 0; v < nv; ++v)
	{
		// Entries are parted by a comma and the last closes the list with a semicolon: three
		// vertices end in ";,", ";,", ";;".
		std::snprintf(buf, sizeof(buf), "  %.3f;%.3f;%.3f;%s\n", pos[3 * v], pos[3 * v + 1], pos[3 * v + 2],
				v + 1 < nv ? "," : ";");
		x += buf;
	}
	x += "  " + std::to_string(nf) + ";\n";
	for (int f = 0; f < nf; ++f)
	{
		std::snprintf(buf, sizeof(buf), "  3;%d,%d,%d;%s\n", tri[3 * f], tri[3 * f + 1], tri[3 * f + 2],
				f + 1 < nf ? "," : ";");
		x += buf;
	}
	x += "  MeshTextureCoords {\n   " + std::to_string(nv) + ";\n";
	for (int v = 0; v < nv; ++v)
	{
		std::snprintf(buf, sizeof(buf), "   %.3f;%.3f;%s\n", uv[2 * v], uv[2 * v + 1], v + 1 < nv ? "," : ";");
		x += buf;
	}
	x += "  }\n  MeshMaterialList { 1; " + std::to_string(nf) + "; ";
	// Every face takes index 0, the single material written below.
	for (int f = 0; f < nf; ++f)
		x += f + 1 < nf ? "0, " : "0;;";
	x += " Material { 1.0;1.0;1.0;1.0;; 0.0; 0.0;0.0;0.0;; 0.0;0.0;0.0;; TextureFilename { \"" + texture +
		 "\"; } } }\n }\n}\n";
	return x;
}

bool WriteMiniGamesA(const fs::path& dataDir, int& files, std::string& error)
{
	DemoOut out{dataDir, files, error};
	// The first writer to fail stops the rest; files written before it stay on disk.
	return WriteNumberPadData(out) && WriteBalanceData(out) && WriteRacerData(out) && WriteNumberHunterData(out)
		&& WriteHocusPocusData(out) && WriteCatchFlyData(out) && WriteOpenSeasonData(out);
}

namespace
{
}

