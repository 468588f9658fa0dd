// Triangles: a line figure of overlapping triangles, turned and maybe mirrored, with its
// faint mirror image below. The player counts the triangles and types the count on the
// number pad; the check lights them one after another. The figures, their level file
// and the filled-triangle painter are shared with other triangle minigames.
#ifndef CORTEX_MINIGAME_MINIGAMETRIANGLES_H
#define CORTEX_MINIGAME_MINIGAMETRIANGLES_H

#include "Common/AnimObject2D.h"
#include "MiniGame/MiniGame.h"
#include "MiniGame/NumberPadTutor.h"

#include "irrlicht.h"

#include <vector>

class Numberpad2D;

//! Three indices into a figure's points.
struct Triangle
{
	int vertex0, vertex1, vertex2;
};

//! One edge: the indices of its two ends.
struct TriColLine
{
	int a, b;
};

//! A figure: points in 2-D drawing units (one per pixel, origin at the screen centre),
//! the triangles over them, their distinct edges and the points of the mirror image.
class TriangleCollection
{
public:
	TriangleCollection() {}
	virtual ~TriangleCollection() {}

	//! The distinct edges, built from the triangles on the first call.
	std::vector<TriColLine>& GetLines();
	//! Upside down: y becomes -y.
	void FlipX();
	//! Left to right: x becomes -x.
	void FlipY();
	//! Turns every point about the origin.
	void SetRotation(float degrees);
	//! Moves every point by (p.x, p.y); p.z becomes the drawing depth.
	void SetPosition(irr::core::vector3df p);
	//! Appends the mirror image: upside down, hanging 112 units below the x axis.
	void SetReflection();
	//! One edge between points[line.a] and points[line.b] as a 3-pixel line on top.
	void DrawLine(TriColLine& line, irr::video::SColor colour, std::vector<irr::core::vector2df>& points);
	//! Every edge, then every edge of the mirror image at alpha 0x20.
	virtual void Paint(irr::video::SColor colour);
	void PaintPoints() {}
	//! Every triangle's corners lie in the point list.
	bool IndicesValid() const;

	std::vector<irr::core::vector2df> m_points;
	std::vector<Triangle> m_triangles;
	std::vector<TriColLine> m_lines;
	std::vector<irr::core::vector2df> m_mirrored;

	//! The depth of every drawn line and filled triangle.
	static int s_trianglePosZ;

protected:
	//! The edges on points inside an open 2-D bracket with the line material set.
	void DrawEdges(irr::video::SColor colour, const std::vector<irr::core::vector2df>& points);
};

//! One filled triangle in 2-D drawing units.
struct GeometryTriangle
{
	float x0, y0, x1, y1, x2, y2;
	void Draw(irr::video::SColor colour);
};

//! Every figure of a level file, in file order.
class TriangleLevels
{
public:
	//! Appends the file's figures; a figure naming a point it does not have, or without
	//! a triangle, is logged and left out. False when the file cannot be opened.
	bool Load(const char* file);

	std::vector<TriangleCollection> m_levels;
};

class MiniGameTriangles : public MiniGame
{
public:
	//! Per row: levels from, to, counts from, to, then the weights at the first level and
	//! at the last.
	static const signed char TRIANGLES_DIFF_DATA[7][24];

	MiniGameTriangles();
	~MiniGameTriangles() override;

	bool Load() override;
	void Release() override;

	void RenderOnCreatePuzzle() override;
	int UpdateOnCreatePuzzle() override;
	void RenderOnShowPuzzle() override;
	int UpdateOnShowPuzzle() override;
	void RenderOnAnswer() override;
	int UpdateOnAnswer() override;
	void RenderOnTutoAnswer() override { RenderOnAnswer(); }
	int UpdateOnTutoAnswer() override;
	void RenderOnCheckAnswer() override;
	int UpdateOnCheckAnswer() override;
	void RenderOnPause() override {}
	int UpdateOnPause() override { return 1; }
	void RenderOnQuit() override {}
	int UpdateOnQuit() override { return 1; }
	//! False when its level data was refused: the play then ends before the first puzzle.
	bool CanBePlayed() const override { return m_bDataOk; }
	void OnMessage() override {}
	void GeneratePuzzle() override;
	void SetMiniGameState(MiniGameState s) override;

	//! The triangle count of a puzzle at level (0..99) for the draw r (1..100).
	static int PickCount(int level, int r);
	//! The figures of count triangles, or of the nearest count that has one.
	std::vector<const TriangleCollection*> FiguresNear(int count) const { return FiguresNear(m_levels, count); }
	static std::vector<const TriangleCollection*> FiguresNear(const TriangleLevels& levels, int count);
	void DrawAnswerBoard();

	TriangleLevels m_levels;
	bool m_bDataOk;
	TriangleCollection m_figure;
	int m_answer;
	Numberpad2D* m_pPad;
	AnimObject2D m_counter;
	int m_phase;
	int m_highlight;
	float m_highlightScale;
	//! The figure's alpha while it fades in.
	int m_alpha;
	NumberPadTutor m_tutor;

private:
	void RenderTitles();
};

#endif
