// The level files and texts of NumberOrder, Cube and Triangles, and the entry that writes
// these minigames' data (their pictures and meshes are in MiniGamesCArt.cpp).
#include "MiniGamesC.h"

#include "MiniGamesBKit.h"
#include "MiniGamesCArt.h"

#include "Lang.h"
#include "MiniGame/CountingLevelWriters.h"

#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>

using namespace mgb;

namespace
{
	// ------------------------------------------------------------------ NumberOrder

	//! 3 balls rising to 10, 40 to 139 pixels a second: ten balls fit the box 120 pixels apart.
	bool NumberOrderLevels(Out& out)
	{
		NumberOrderFileData d;
		for (int L = 0; L < 100; ++L)
		{
			d.counts[L] = 3 + L * 7 / 99;
			d.speeds[L] = 40 + L;
		}
		d.speedScale = 100;
		return out.Bytes("data/minigames/numberorder/numberorder.bin", CountingLevelWriters::NumberOrderFile(d));
	}

	// ------------------------------------------------------------------ Cube

	//! A template: size, levels, and per layer (minLost, groupSize); its cells are set by
	//! the caller. Groups are runs along a row of the top layer, so every lost cube shows
	//! from above and the cubes of a group always touch.
	CubeLevelData Template(int n, int from, int to)
	{
		CubeLevelData t;
		std::memset(&t, 0, sizeof(t));
		t.cubeSize = (short)n;
		t.minLevel = (short)from;
		t.maxLevel = (short)to;
		return t;
	}

	void Row(CubeLevelData& t, int z, int y, std::initializer_list<int> codes)
	{
		int x = 0;
		for (int c : codes)
			t.cells[z][y][x++] = (short)c;
	}

	bool CubeLevels(Out& out)
	{
		std::vector<CubeLevelData> all;
		// Levels 1-10 (and the tutorial): one group of three, one to three cubes lost.
		CubeLevelData t = Template(3, 1, 10);
		t.minLost[0] = 1, t.groupSize[0] = 3;
		Row(t, 0, 0, {1, 1, 1});
		all.push_back(t);
		// 11-25: two groups of three, two to six.
		t = Template(3, 11, 25);
		t.minLost[0] = 1, t.groupSize[0] = 3;
		Row(t, 0, 0, {1, 1, 1});
		Row(t, 0, 2, {1, 1, 1});
		all.push_back(t);
		// 26-45: two groups of four, four to eight.
		t = Template(4, 26, 45);
		t.minLost[0] = 2, t.groupSize[0] = 4;
		Row(t, 0, 0, {1, 1, 1, 1});
		Row(t, 0, 3, {1, 1, 1, 1});
		all.push_back(t);
		// 46-60: a corner cube always goes with its group, and the one below it too.
		t = Template(4, 46, 60);
		t.minLost[0] = 2, t.groupSize[0] = 4;
		t.minLost[1] = 1, t.groupSize[1] = 1;
		Row(t, 0, 0, {2, 1, 1, 1});
		Row(t, 0, 2, {1, 1, 1, 1});
		Row(t, 1, 0, {2, 0, 0, 0});
		all.push_back(t);
		// 61-80: three groups of five, six to fifteen.
		t = Template(5, 61, 80);
		t.minLost[0] = 2, t.groupSize[0] = 5;
		for (int y : {0, 2, 4})
			Row(t, 0, y, {1, 1, 1, 1, 1});
		all.push_back(t);
		// 81-100: three groups of five losing three or more, and a cube under a corner.
		t = Template(5, 81, 100);
		t.minLost[0] = 3, t.groupSize[0] = 5;
		t.minLost[1] = 1, t.groupSize[1] = 1;
		Row(t, 0, 0, {2, 1, 1, 1, 1});
		Row(t, 0, 2, {1, 1, 1, 1, 1});
		Row(t, 0, 4, {1, 1, 1, 1, 2});
		Row(t, 1, 0, {2, 0, 0, 0, 0});
		all.push_back(t);
		return out.Bytes("data/minigames/cube/cube.bin", CountingLevelWriters::CubeFile(all));
	}

	// ------------------------------------------------------------------ Triangles

	//! A line figure as drawn: integer points and the segments between them.
	struct Sketch
	{
		std::vector<std::pair<int, int>> pts;
		std::vector<std::pair<int, int>> segs;

		int Point(int x, int y)
		{
			for (size_t i = 0; i < pts.size(); ++i)
				if (pts[i].first == x && pts[i].second == y)
					return (int)i;
			pts.push_back({x, y});
			return (int)pts.size() - 1;
		}
		void Seg(int a, int b) { segs.push_back({a, b}); }
		//! A polyline through the points, one segment between neighbours.
		void Path(std::initializer_list<std::pair<int, int>> points)
		{
			int prev = -1;
			for (const auto& p : points)
			{
				const int i = Point(p.first, p.second);
				if (prev >= 0)
					Seg(prev, i);
				prev = i;
			}
		}
		//! Another sketch moved by (dx, dy), sharing the points that coincide.
		void Add(const Sketch& s, int dx, int dy)
		{
			std::vector<int> map;
			for (const auto& p : s.pts)
				map.push_back(Point(p.first + dx, p.second + dy));
			for (const auto& g : s.segs)
				Seg(map[g.first], map[g.second]);
		}
	};

	long long Cross(const std::pair<int, int>& o, const std::pair<int, int>& a, const std::pair<int, int>& b)
	{
		return (long long)(a.first - o.first) * (b.second - o.second) -
			(long long)(a.second - o.second) * (b.first - o.first);
	}

	//! p lies on the segment ab (ends included).
	bool OnSegment(const std::pair<int, int>& p, const std::pair<int, int>& a, const std::pair<int, int>& b)
	{
		return Cross(a, b, p) == 0 && std::min(a.first, b.first) <= p.first && p.first <= std::max(a.first, b.first)
			&& std::min(a.second, b.second) <= p.second && p.second <= std::max(a.second, b.second);
	}

	//! Every triangle a player sees in the drawing: three points, pairwise joined by drawn
	//! segments along straight lines. Empty when segments cross between points or pass
	//! through a point, which would hide triangles the points do not name.
	bool SeenTriangles(const Sketch& s, std::vector<Triangle>& out)
	{
		const int n = (int)s.pts.size();
		for (size_t i = 0; i < s.segs.size(); ++i)
		{
			const auto& a = s.pts[s.segs[i].first];
			const auto& b = s.pts[s.segs[i].second];
			for (int k = 0; k < n; ++k)
				if (k != s.segs[i].first && k != s.segs[i].second && OnSegment(s.pts[k], a, b))
					return false;
			for (size_t j = i + 1; j < s.segs.size(); ++j)
			{
				const auto& c = s.pts[s.segs[j].first];
				const auto& d = s.pts[s.segs[j].second];
				const long long d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
				if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
					return false;
			}
		}
		// Joined: a walk of drawn segments that stays on the segment ab.
		auto joined = [&](int a, int b) {
			std::vector<bool> seen(n, false);
			std::vector<int> todo{a};
			seen[a] = true;
			while (!todo.empty())
			{
				const int p = todo.back();
				todo.pop_back();
				if (p == b)
					return true;
				for (const auto& g : s.segs)
					for (int q : {g.first == p ? g.second : -1, g.second == p ? g.first : -1})
						if (q >= 0 && !seen[q] && OnSegment(s.pts[q], s.pts[a], s.pts[b]))
						{
							seen[q] = true;
							todo.push_back(q);
						}
			}
			return false;
		};
		out.clear();
		for (int a = 0; a < n; ++a)
			for (int b = a + 1; b < n; ++b)
				for (int c = b + 1; c < n; ++c)
					if (Cross(s.pts[a], s.pts[b], s.pts[c]) != 0 && joined(a, b) && joined(b, c) && joined(a, c))
						out.push_back({a, b, c});
		return true;
	}

	// Shapes, about 120 units across at unit 1.
	Sketch Single(int u)
	{
		Sketch s;
		s.Path({{-50 * u, -40 * u}, {50 * u, -40 * u}, {0, 50 * u}, {-50 * u, -40 * u}});
		return s;
	}

	//! An apex over a base of m segments: every pair of base points makes a triangle.
	Sketch Fan(int m, int u)
	{
		Sketch s;
		const int step = 24 * u, left = -step * m / 2;
		const int apex = s.Point(0, 50 * u);
		int prev = -1;
		for (int i = 0; i <= m; ++i)
		{
			const int p = s.Point(left + step * i, -40 * u);
			s.Seg(apex, p);
			if (prev >= 0)
				s.Seg(prev, p);
			prev = p;
		}
		return s;
	}

	Sketch Square(bool bothDiagonals, int u)
	{
		Sketch s;
		const int h = 45 * u;
		s.Path({{-h, -h}, {h, -h}, {h, h}, {-h, h}, {-h, -h}});
		if (bothDiagonals)
		{
			s.Path({{-h, -h}, {0, 0}, {h, h}});
			s.Path({{h, -h}, {0, 0}, {-h, h}});
		}
		else
			s.Path({{-h, -h}, {h, h}});
		return s;
	}

	//! A triangle with its midpoints joined.
	Sketch Midpoints(int u)
	{
		Sketch s;
		s.Path({{-60 * u, -36 * u}, {0, -36 * u}, {60 * u, -36 * u}, {30 * u, 18 * u}, {0, 72 * u}, {-30 * u, 18 * u},
			{-60 * u, -36 * u}});
		s.Path({{0, -36 * u}, {30 * u, 18 * u}, {-30 * u, 18 * u}, {0, -36 * u}});
		return s;
	}

	//! A triangle with its three medians.
	Sketch Medians(int u)
	{
		Sketch s;
		s.Path({{-60 * u, -36 * u}, {0, -36 * u}, {60 * u, -36 * u}, {30 * u, 18 * u}, {0, 72 * u}, {-30 * u, 18 * u},
			{-60 * u, -36 * u}});
		s.Path({{-60 * u, -36 * u}, {0, 0}, {30 * u, 18 * u}});
		s.Path({{60 * u, -36 * u}, {0, 0}, {-30 * u, 18 * u}});
		s.Path({{0, 72 * u}, {0, 0}, {0, -36 * u}});
		return s;
	}

	//! The figure of a sketch, centred on its box, with every triangle it shows. Drawn at
	//! 0.7 of the sketch's units: however it is turned, the widest figure stays between the
	//! screen's left edge and Triangles' pad, and above its question.
	bool Figure(const Sketch& s, TriangleCollection& f)
	{
		if (!SeenTriangles(s, f.m_triangles))
			return false;
		int x0 = 1 << 30, x1 = -(1 << 30), y0 = 1 << 30, y1 = -(1 << 30);
		for (const auto& p : s.pts)
		{
			x0 = std::min(x0, p.first), x1 = std::max(x1, p.first);
			y0 = std::min(y0, p.second), y1 = std::max(y1, p.second);
		}
		f.m_points.clear();
		for (const auto& p : s.pts)
			f.m_points.push_back(irr::core::vector2df(0.7f * (float)(p.first - (x0 + x1) / 2), 0.7f * (float)(p.second - (y0 + y1) / 2)));
		return true;
	}

	bool TriangleFigures(Out& out)
	{
		// Shapes drawn alone at twice their size, and side by side in pairs sharing a corner.
		const std::vector<std::function<Sketch(int)>> shapes = {
			Single, [](int u) { return Fan(2, u); }, [](int u) { return Fan(3, u); }, [](int u) { return Fan(4, u); },
			[](int u) { return Fan(5, u); }, [](int u) { return Square(false, u); },
			[](int u) { return Square(true, u); }, Midpoints, Medians};
		std::map<int, std::vector<TriangleCollection>> byCount;
		auto keep = [&](const Sketch& s) {
			TriangleCollection f;
			if (Figure(s, f) && !f.m_triangles.empty() && byCount[(int)f.m_triangles.size()].size() < 3)
				byCount[(int)f.m_triangles.size()].push_back(f);
		};
		for (const auto& shape : shapes)
			keep(shape(2));
		for (size_t a = 0; a < shapes.size(); ++a)
			for (size_t b = a; b < shapes.size(); ++b)
			{
				const Sketch left = shapes[a](1), right = shapes[b](1);
				// The right shape's leftmost lowest point meets the left shape's rightmost one.
				auto corner = [](const Sketch& s, bool rightmost) {
					std::pair<int, int> best = s.pts[0];
					for (const auto& p : s.pts)
						if ((rightmost ? p.first > best.first : p.first < best.first)
								|| (p.first == best.first && p.second < best.second))
							best = p;
					return best;
				};
				const auto l = corner(left, true), r = corner(right, false);
				Sketch both = left;
				both.Add(right, l.first - r.first, l.second - r.second);
				keep(both);
			}
		std::vector<TriangleCollection> figures;
		for (int count = 1; count <= 16; ++count)
		{
			if (byCount[count].empty())
				return out.Fail("no triangle figure of " + std::to_string(count) + " triangles");
			for (const TriangleCollection& f : byCount[count])
				figures.push_back(f);
		}
		return out.Text("data/minigames/triangles/trianglelevels.xml", CountingLevelWriters::TriangleLevelsXml(figures));
	}

	bool Tuning(Out& out)
	{
		for (const char* name : {"NumberOrder", "AnimalCounter", "Cube", "Triangles"})
			if (!WriteDemoTuningFile(out.dir, name, out.files, out.error))
				return false;
		return true;
	}

}

bool WriteMiniGamesCData(const std::filesystem::path& dataDir, int& files, std::string& error)
{
	Out out{dataDir, files, error};
	return Tuning(out) && NumberOrderLevels(out) && CubeLevels(out) && TriangleFigures(out)
		&& mgc::WriteNumberOrderArt(out) && mgc::WriteAnimalCounterArt(out) && mgc::WriteCubeArt(out)
		&& mgc::WriteTrianglesArt(out);
}

