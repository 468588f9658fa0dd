/*
 * Shows a line figure made of triangles and asks for their number on a number pad, then counts
 * them aloud on screen by lighting one after another. Figures are read once from XML; a puzzle
 * copies one of them, turns, flips and shifts the copy, and takes its triangle count as the
 * answer. The drawing code shares one depth, s_trianglePosZ, and ignores the depth buffer, so the
 * order of calls decides what lies on top. When no usable figure was loaded, m_bDataOk is false
 * and the states end at once.
 */
#include "MiniGame/MiniGameTriangles.h"

#include "Common/Assert.h"
#include "Common/GameHelper.h"
#include "Common/Graphics.h"
#include "Common/WideText.h"
#include "FontManager.h"
#include "MiniGame/MiniGameKit.h"
#include "MiniGame/NumberPad2D.h"
#include "MiniGame/TutoCursor.h"
#include "Root.h"
#include "Utility/Log.h"
#include "Utility/Math.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

using namespace irr;

// One depth for all figures, also read by GeometryTriangle::Draw(), so a lit triangle lies in the
// same plane as the figure's lines.
int TriangleCollection::s_trianglePosZ = 0;

namespace
{
	const char* const k_LevelFile = "data/minigames/triangles/trianglelevels.xml";
	const char* const k_CounterSprite = "data/minigames/triangles/triangles_counter.bsprite";
	const char* const k_CounterImage = "data/minigames/triangles/triangles_counter.png";
	const int k_TextTutorial = 313;
	const int k_TextName = 93;
	const int k_TextTitle = 233;
	const int k_TutoX = 390, k_TutoY = 368;
	const u32 k_FigureColour = 0xFF1D0189;
	const u32 k_LitColour = 0xAFFFFFFF;

	video::IVideoDriver* Driver()
	{
		return Root::msSingleton && Root::msSingleton->m_pGraphics ? Root::msSingleton->m_pDriver : nullptr;
	}

	//! Untextured, unlit, drawn over everything: lines 3 pixels wide.
	video::SMaterial FlatMaterial(float thickness)
	{
		video::SMaterial m;
		m.MaterialType = video::EMT_TRANSPARENT_ALPHA_CHANNEL;
		m.Lighting = false;
		m.setFlag(video::EMF_ZBUFFER, false);
		m.setFlag(video::EMF_ZWRITE_ENABLE, false);
		// Rotation and flips leave the corners in either winding order, so culling would hide some
		// of the lit triangles.
		m.BackfaceCulling = false;
		m.MaterialTypeParam = 0.0f;
		m.Thickness = thickness;
		return m;
	}
}

// ---------------------------------------------------------------- figures

std::vector<TriColLine>& TriangleCollection::GetLines()
{
	// The edges are built on first use and kept. They hold point indices, not coordinates, so
	// moving or turning the points does not outdate them, but a change to m_triangles would.
	if (!m_lines.empty())
		return m_lines;
	auto add = [this](int a, int b) {
		// An edge shared by two triangles is stored once, whichever way round it is named:
		// triangles 0-1-2 and 1-2-3 give five lines, not six. Drawn twice, a translucent line
		// would look stronger.
		for (const TriColLine& l : m_lines)
			if ((l.a == a && l.b == b) || (l.a == b && l.b == a))
				return;
		m_lines.push_back({a, b});
	};
	for (const Triangle& t : m_triangles)
	{
		add(t.vertex0, t.vertex1);
		add(t.vertex0, t.vertex2);
		add(t.vertex1, t.vertex2);
	}
	return m_lines;
}

// Mirrors across the X axis, which is why Y changes sign. Like FlipY() and SetRotation(), it works
// about the origin, so it belongs before any shift of the points.
void TriangleCollection::FlipX()
{
	for (core::vector2df& p : m_points)
		p.Y = -p.Y;
}

void TriangleCollection::FlipY()
{
	for (core::vector2df& p : m_points)
		p.X = -p.X;
}

// Turns the stored points themselves, so a second call adds to the first. With 90 degrees, (10, 0)
// becomes (0, 10).
void TriangleCollection::SetRotation(float degrees)
{
	const double a = (double)degrees * 3.14159265358979323846 / 180.0;
	const float c = (float)std::cos(a), s = (float)std::sin(a);
	for (core::vector2df& p : m_points)
	{
		// Both old coordinates are needed for the new Y, after p.X has been overwritten.
		const float x = p.X, y = p.Y;
		p.X = x * c - y * s;
		p.Y = x * s + y * c;
	}
}

void TriangleCollection::SetPosition(core::vector3df p)
{
	// X and Y are added to the points, so repeated calls move the figure further, while Z replaces
	// the shared depth.
	for (core::vector2df& q : m_points)
	{
		q.X += p.X;
		q.Y += p.Y;
	}
	s_trianglePosZ = (int)p.Z;
}

// Makes the upside-down image below the figure. For points with Y from -60 to 80, m is 60 and the
// image runs from -112 down to -252. It appends to m_mirrored, which must be empty, and must run
// after the last move of the points, as the image does not follow them.
void TriangleCollection::SetReflection()
{
	int m = 0;
	for (const core::vector2df& p : m_points)
	{
		m_mirrored.push_back(core::vector2df(p.X, -p.Y));
		m = std::max(m, (int)-p.Y);
	}
	for (core::vector2df& p : m_mirrored)
		p.Y = p.Y - 112.0f - (float)m;
}

// Load() leaves out figures that fail this test, and RenderOnCheckAnswer() relies on it when it
// indexes m_points directly.
bool TriangleCollection::IndicesValid() const
{
	const int n = (int)m_points.size();
	auto in = [n](int i) { return i >= 0 && i < n; };
	for (const Triangle& t : m_triangles)
		if (!in(t.vertex0) || !in(t.vertex1) || !in(t.vertex2))
			return false;
	return true;
}

void TriangleCollection::DrawEdges(video::SColor colour, const std::vector<core::vector2df>& points)
{
	video::IVideoDriver* driver = Driver();
	const float z = (float)s_trianglePosZ;
	const int n = (int)points.size();
	for (const TriColLine& l : m_lines)
		if (l.a >= 0 && l.a < n && l.b >= 0 && l.b < n)
			driver->draw3DLine(core::vector3df(points[l.a].X, points[l.a].Y, z),
					core::vector3df(points[l.b].X, points[l.b].Y, z), colour);
}

void TriangleCollection::DrawLine(TriColLine& line, video::SColor colour, std::vector<core::vector2df>& points)
{
	video::IVideoDriver* driver = Driver();
	if (!driver)
		return;
	const int n = (int)points.size();
	if (line.a < 0 || line.a >= n || line.b < 0 || line.b >= n)
		return;
	driver->clearZBuffer();
	GFX_Start2DRender();
	driver->setMaterial(FlatMaterial(3.0f));
	const float z = (float)s_trianglePosZ;
	driver->draw3DLine(core::vector3df(points[line.a].X, points[line.a].Y, z),
			core::vector3df(points[line.b].X, points[line.b].Y, z), colour);
	GFX_End2DRender();
}

void TriangleCollection::Paint(video::SColor colour)
{
	// Must come first, because DrawEdges() reads m_lines and does not build it.
	GetLines();
	video::IVideoDriver* driver = Driver();
	if (!driver)
		return;
	// One bracket for every edge: the lines ignore the depth buffer, so a clear per
	// edge would change nothing that shows.
	driver->clearZBuffer();
	GFX_Start2DRender();
	driver->setMaterial(FlatMaterial(3.0f));
	DrawEdges(colour, m_points);
	// The mirror image only once it has been made.
	if (m_mirrored.size() >= m_points.size())
		DrawEdges(video::SColor((colour.color & 0x00FFFFFF) | 0x20000000), m_mirrored);
	GFX_End2DRender();
}

void GeometryTriangle::Draw(video::SColor colour)
{
	video::IVideoDriver* driver = Driver();
	if (!driver)
		return;
	GFX_Start2DRender();
	driver->setMaterial(FlatMaterial(1.0f));
	const float z = (float)TriangleCollection::s_trianglePosZ;
	const video::S3DVertex v[3] = {
		video::S3DVertex(x0, y0, z, 0, 0, 1, colour, 0, 0),
		video::S3DVertex(x1, y1, z, 0, 0, 1, colour, 0, 0),
		video::S3DVertex(x2, y2, z, 0, 0, 1, colour, 0, 0),
	};
	static const u16 indices[3] = {0, 1, 2};
	driver->drawVertexPrimitiveList(v, 3, indices, 1, video::EVT_STANDARD, scene::EPT_TRIANGLES, video::EIT_16BIT);
	GFX_End2DRender();
}

bool TriangleLevels::Load(const char* file)
{
	// One figure collects points and triangles until its Level element closes, is copied into
	// m_levels if usable, and is then emptied for the next. The figure number starts at 0 and also
	// counts those left out, so a log line matches the place in the file.
	TriangleCollection work;
	int figure = 0;
	return MiniGameKit::ReadXmlFile(LogCat::MiniGame, "Triangles", file, [&](io::IXMLReader& xml) {
		const io::EXML_NODE type = xml.getNodeType();
		const core::stringw name = xml.getNodeName();
		if (type == io::EXN_ELEMENT && name == L"Point")
			work.m_points.push_back(core::vector2df((float)xml.getAttributeValueAsInt(L"x"),
					(float)xml.getAttributeValueAsInt(L"y")));
		else if (type == io::EXN_ELEMENT && name == L"Triangle")
			work.m_triangles.push_back({xml.getAttributeValueAsInt(L"vertex0"),
					xml.getAttributeValueAsInt(L"vertex1"), xml.getAttributeValueAsInt(L"vertex2")});
		else if (type == io::EXN_ELEMENT_END && name == L"Level")
		{
			if (work.m_triangles.empty())
				Logging::Warn(LogCat::MiniGame, "Triangles: figure %d of \"%s\" has no triangle; it is left out\n", figure, file);
			else if (!work.IndicesValid())
				Logging::Warn(LogCat::MiniGame, "Triangles: figure %d of \"%s\" names a point it does not have; it is left out\n",
						figure, file);
			else
				m_levels.push_back(work);
			work.m_points.clear();
			work.m_triangles.clear();
			++figure;
		}
	});
}

// ---------------------------------------------------------------- the minigame

const signed char MiniGameTriangles::TRIANGLES_DIFF_DATA[7][24] = {
	{1, 3, 1, 3, 80, 20, 0, 0, 50, 50},
	{4, 8, 2, 4, 30, 70, 0, 0, 30, 70},
	{9, 17, 3, 6, 20, 35, 45, 0, 0, 20, 35, 45},
	{18, 32, 4, 8, 20, 30, 35, 15, 10, 10, 15, 20, 25, 30},
	{33, 52, 5, 10, 30, 20, 20, 15, 10, 5, 5, 10, 15, 20, 20, 30},
	{53, 76, 6, 12, 25, 20, 15, 15, 10, 10, 5, 5, 10, 10, 15, 15, 20, 25},
	{77, 100, 7, 16, 20, 20, 15, 15, 10, 10, 4, 3, 2, 1, 5, 5, 10, 10, 10, 10, 10, 10, 15, 15},
};

MiniGameTriangles::MiniGameTriangles()
	: MiniGame("Triangles"), m_bDataOk(false), m_answer(0), m_pPad(nullptr), m_phase(0), m_highlight(0),
	  m_highlightScale(1.0f), m_alpha(0)
{
	m_nResultMarkOffsetX = 0;
	m_nResultMarkOffsetY = 50;
	m_pPad = PadAnswer::NewSidePad(this);
	m_nTutoTextId = k_TextTutorial;
	m_nTutoCursorStartX = k_TutoX;
	m_nTutoCursorStartY = k_TutoY;
}

MiniGameTriangles::~MiniGameTriangles()
{
	delete m_pPad;
	m_pPad = nullptr;
}

bool MiniGameTriangles::Load()
{
	MiniGame::Load();
	if (scene::ICameraSceneNode* camera = m_pSceneMgr->getActiveCamera())
	{
		// The angle is in radians: about 3.6 degrees, narrow enough to leave hardly any
		// perspective. Release() sets the camera to 72 degrees and a nearer far plane.
		camera->setFOV(0.06283185f);
		camera->setFarValue(10000.0f);
	}
	ComputeCameraZ();
	const wchar_t* title = MiniGameKit::Text(k_TextTitle);
	m_fTitleStretch = GetTitleBGScale(m_pTitleFont, title, -1, false, -7);
	const int cx = m_viewportX + m_viewportW / 2;
	const int titleY = (int)((float)m_viewportY + 0.95f * (float)m_viewportH);
	SetPuzzleTitleBG(cx, titleY, m_fTitleStretch, 255);
	SetMiniGameName(MiniGameKit::Text(k_TextName), (int)((float)m_viewportX + 0.03f * (float)m_viewportW),
			(int)((float)m_viewportY + 0.15f * (float)m_viewportH));
	MiniGameKit::PuzzleTitle(*this, title, cx, titleY, false);
	m_bDataOk = m_levels.Load(k_LevelFile);
	// A file can be read without trouble and still yield no figure, so the list is tested
	// separately. Load() itself returns true either way.
	if (m_bDataOk && m_levels.m_levels.empty())
	{
		Logging::Warn(LogCat::MiniGame, "Triangles: \"%s\" holds no usable figure; every state ends at once\n", k_LevelFile);
		m_bDataOk = false;
	}
	MiniGameKit::LoadSprite(m_counter, k_CounterSprite, k_CounterImage);
	return true;
}

void MiniGameTriangles::Release()
{
	MiniGame::Release();
	if (scene::ICameraSceneNode* camera = m_pSceneMgr ? m_pSceneMgr->getActiveCamera() : nullptr)
	{
		camera->setFOV(1.2566371f);
		camera->setFarValue(3000.0f);
	}
}

int MiniGameTriangles::PickCount(int level, int r)
{
	// The table counts levels from 1, so level must be 0 to 99; otherwise no row matches.
	const int L = level + 1;
	int row = -1;
	for (int i = 0; i < 7; ++i)
		if (TRIANGLES_DIFF_DATA[i][0] <= L && L <= TRIANGLES_DIFF_DATA[i][1])
			row = i;
	const int dataIdx = row;
	NM_ASSERT(dataIdx != -1);
	const signed char* d = TRIANGLES_DIFF_DATA[row];
	// A row holds its first and last level, the lowest and highest triangle count, then one weight
	// per count for the first level and one for the last. Weights between are interpolated. Level
	// 12 gives L 13 and t 0.5 in the third row: the weights 10, 27, 40 and 22 for counts 3 to 6
	// sum up to 10, 37, 77 and 99, so r 50 picks 5.
	const int a = d[0], b = d[1], c0 = d[2], c1 = d[3], k = c1 - c0 + 1;
	const float t = (float)(L - a) / (float)(b - a);
	int sum = 0, low = 0;
	for (int i = 0; i < k; ++i)
	{
		const int w = (int)((float)d[4 + i] + (float)(d[4 + k + i] - d[4 + i]) * t);
		sum += w;
		if (low <= r && r <= sum)
			return c0 + i;
		low += w;
	}
	// Cutting the weights to integers can leave their sum below 100; a larger r then takes the
	// lowest count. r starts at 1 because 0 would match a first weight of zero.
	return c0;
}

std::vector<const TriangleCollection*> MiniGameTriangles::FiguresNear(const TriangleLevels& levels, int count)
{
	std::vector<const TriangleCollection*> out;
	// Widens the search until a count has figures, trying fewer triangles before more: for 7 it
	// looks at 7, 6, 8, 5, 9. The result holds figures of one count only, as pointers into levels,
	// valid while that list is unchanged.
	for (int d = 0; out.empty() && d <= 100; ++d)
		for (int c : {count - d, count + d})
		{
			for (const TriangleCollection& f : levels.m_levels)
				if ((int)f.m_triangles.size() == c)
					out.push_back(&f);
			if (!out.empty() || d == 0)
				break;
		}
	return out;
}

void MiniGameTriangles::GeneratePuzzle()
{
	if (!m_bDataOk)
		return;
	const int count = PickCount(m_nCurLevel, Math::Rand(1, 100, 0));
	const std::vector<const TriangleCollection*> figures = FiguresNear(count);
	if (figures.empty())
		return;
	// A copy, so the turns and shifts below never build up in the loaded figure, and the cached
	// edges and mirror image of the last puzzle are replaced.
	m_figure = *figures[Math::Rand(0, (int)figures.size() - 1, 0)];
	// Taken from the figure, not from count, since FiguresNear() may have settled for another
	// number.
	m_answer = (int)m_figure.m_triangles.size();
	if ((int)figures[0]->m_triangles.size() != count)
		Logging::Warn(LogCat::MiniGame, "Triangles: no figure of %d triangles; one of %d is shown\n", count, m_answer);
	m_pPad->SetCheckingNumber(std::min(m_answer, 99));
	// Turn and flip come before the shift to the left because they work about the origin; the
	// reflection comes last so that it copies the final points.
	m_figure.SetRotation((float)Math::Rand(0, 360, 0));
	const int f = Math::Rand(0, 2, 0);
	if (f == 1)
		m_figure.FlipX();
	else if (f == 2)
		m_figure.FlipY();
	for (core::vector2df& p : m_figure.m_points)
		p.X -= 150.0f;
	TriangleCollection::s_trianglePosZ = -50;
	m_figure.SetReflection();
}

void MiniGameTriangles::SetMiniGameState(MiniGameState s)
{
	MiniGame::SetMiniGameState(s);
	if (s == MGS_Answer || s == MGS_TutoAnswer)
	{
		m_highlight = 0;
		m_highlightScale = 1.0f;
	}
	else if (s == MGS_CheckAnswer)
		ShowResultMark(false);
	m_phase = 0;
}

int MiniGameTriangles::UpdateOnCreatePuzzle()
{
	GeneratePuzzle();
	return 1;
}

int MiniGameTriangles::UpdateOnShowPuzzle()
{
	if (!m_bDataOk)
		return 1;
	if (m_phase == 0)
	{
		m_alpha = 0;
		m_phase = 1;
	}
	else if (m_phase == 1)
	{
		// A linear fade over 300 ms: 150 ms gives 127. The clamp keeps a late frame from
		// overflowing the eight alpha bits.
		m_alpha = std::min(255, std::max(0, (int)((float)GameHelper::m_stateLapse / 300.0f * 255.0f)));
		if (GameHelper::m_stateLapse > 300)
			m_phase = 2;
	}
	return m_phase == 2 ? 1 : 0;
}

int MiniGameTriangles::UpdateOnAnswer()
{
	if (!m_bDataOk)
		return 1;
	if (!PadAnswer::UpdateOnAnswer(*this, m_pPad))
		return 0;
	m_highlight = 0;
	return 1;
}

int MiniGameTriangles::UpdateOnTutoAnswer()
{
	if (!m_bDataOk)
		return 1;
	return PadAnswer::UpdateOnTutoAnswer(*this, m_tutor, m_phase, m_pPad, m_pTutoCursor, m_answer, k_TutoX, k_TutoY);
}

int MiniGameTriangles::UpdateOnCheckAnswer()
{
	if (!m_bDataOk)
		return 1;
	// Milliseconds per lit triangle, shorter at higher levels: 120 at level 0, 85 at level 50.
	const int d = (int)(120.0f - 70.0f * (float)m_nCurLevel / 100.0f);
	switch (m_phase)
	{
	case 0:
		// Phases 0 and 1 alternate, lighting a triangle and waiting d ms, until m_highlight equals
		// the answer. Only then does the result mark appear, and phase 2 holds it for 300 ms. Five
		// triangles at level 50 take about 5 * 85 + 300 = 725 ms.
		++m_highlight;
		GameHelper::ResetTimer();
		m_phase = 1;
		return 0;
	case 1:
		if ((int)GameHelper::m_stateLapse < d)
			m_highlightScale = 1.0f;
		else if (m_highlight < m_answer)
		{
			GameHelper::ResetTimer();
			m_phase = 0;
		}
		else
		{
			ShowResultMark(true);
			GameHelper::ResetTimer();
			m_phase = 2;
		}
		return 0;
	default:
		return GameHelper::m_stateLapse > 300 ? 1 : 0;
	}
}

// ---------------------------------------------------------------- drawing

void MiniGameTriangles::RenderTitles()
{
	GFX_Start3DRender(true, nullptr);
	MiniGameKit::RenderTitleNodes(*this);
	GFX_End3DRender();
}

void MiniGameTriangles::DrawAnswerBoard()
{
	GFX_Start2DRender();
	if (m_counter.GetSprite())
	{
		m_counter.GetRenderFX().SetScale(1.2f, 1.2f);
		m_counter.PaintFrame(0, 77, 60, 0);
	}
	Font* font = FontManager::msSingleton ? FontManager::msSingleton->GetFont(FontManager::FONT_T, 0, 1.0f, 0xFFFFFFFF)
										  : nullptr;
	if (font)
	{
		font->SetScale(0.6f);
		font->SetFontColor(0xFFFFFFFF);
		wchar_t text[4];
		if (m_highlight == 0)
			sprintfW(text, L"??");
		else
			sprintfW(text, L"%d", m_highlight);
		font->DrawText(text, 148, 61, Font::FONT_ALIGN_RIGHT, -1, 2);
		font->SetScale(1.0f);
	}
	GFX_End2DRender();
}

void MiniGameTriangles::RenderOnCreatePuzzle()
{
	GFX_Start2DRender();
	m_pPad->DrawAnswerNumberPad();
	GFX_End2DRender();
	RenderTitles();
	DrawAnswerBoard();
}

void MiniGameTriangles::RenderOnShowPuzzle()
{
	RenderTitles();
	GFX_Start2DRender();
	m_pPad->DrawAnswerNumberPad();
	GFX_End2DRender();
	// Phase 0 has not set the alpha yet, so nothing is painted then. The fade ends at alpha 255,
	// the same as k_FigureColour, so the next state starts without a jump.
	if (m_phase == 1)
		m_figure.Paint(video::SColor(((u32)m_alpha << 24) | (k_FigureColour & 0x00FFFFFF)));
	DrawAnswerBoard();
}

void MiniGameTriangles::RenderOnAnswer()
{
	RenderTitles();
	GFX_Start2DRender();
	m_pPad->DrawAnswerNumberPad();
	GFX_End2DRender();
	m_figure.Paint(video::SColor(k_FigureColour));
	DrawAnswerBoard();
}

void MiniGameTriangles::RenderOnCheckAnswer()
{
	RenderTitles();
	GFX_Start2DRender();
	m_pPad->DrawAnswerNumberPad();
	GFX_End2DRender();
	// m_highlight counts from 1 and is 0 until the first update of the check, when no triangle is
	// lit.
	if (m_highlight > 0 && m_highlight <= (int)m_figure.m_triangles.size())
	{
		const Triangle& t = m_figure.m_triangles[m_highlight - 1];
		const core::vector2df p[3] = {m_figure.m_points[t.vertex0], m_figure.m_points[t.vertex1],
			m_figure.m_points[t.vertex2]};
		// The corners are scaled about their centre of gravity, so the triangle stays in place at
		// any m_highlightScale.
		const core::vector2df g = (p[0] + p[1] + p[2]) / 3.0f;
		core::vector2df q[3];
		for (int i = 0; i < 3; ++i)
			q[i] = (p[i] - g) * m_highlightScale;
		const core::vector2df mean = (q[0] + q[1] + q[2]) / 3.0f;
		GeometryTriangle lit = {g.X + q[0].X - mean.X, g.Y + q[0].Y - mean.Y, g.X + q[1].X - mean.X,
			g.Y + q[1].Y - mean.Y, g.X + q[2].X - mean.X, g.Y + q[2].Y - mean.Y};
		lit.Draw(video::SColor(k_LitColour));
	}
	// Painted after the lit triangle so that the figure's lines stay visible on top of it.
	m_figure.Paint(video::SColor(k_FigureColour));
	DrawAnswerBoard();
}
