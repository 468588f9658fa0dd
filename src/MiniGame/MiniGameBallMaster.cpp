#include "MiniGame/MiniGameBallMaster.h"

#include "3D/ParticleFXManager.h"
#include "Common/AnimObject2D.h"
#include "Common/Assert.h"
#include "Common/GameHelper.h"
#include "Common/Graphics.h"
#include "Common/Mouse.h"
#include "Common/WideText.h"
#include "FontManager.h"
#include "MiniGame/AnswerList.h"
#include "MiniGame/MiniGameKit.h"
#include "MiniGame/MiniGameServices.h"
#include "MiniGame/TutoCursor.h"
#include "Platform/Shell.h"
#include "Utility/Math.h"
#include "Utility/UniqueTimer.h"

#include <algorithm>
#include <cmath>

using namespace irr;

const char* const MiniGameBallMaster::m_Resource[4] = {
	"INDEX 0 LEFT UNUSED",
	"data/minigames/ballmaster/ballmaster_cfg.bin",
	"data/minigames/ballmaster/ballmaster.bsprite",
	"data/minigames/ballmaster/ballmaster.png",
};
const int MiniGameBallMaster::k_ColorTextID[6] = {382, 383, 384, 381, 387, 386};
const int MiniGameBallMaster::k_ParticleID[6] = {312, 315, 321, 309, 327, 318};

namespace
{
	const char* const k_LevelFile = "data/minigames/ballmaster/ballmaster.bin";
	const int k_SndGrow = 18;
	const int k_SndPop = 17;
	//! Bound of the pushes that part two colliding balls.
	const int k_MaxSeparation = 200;
	//! Bound of the placement restarts; the last draws stand after them.
	const int k_MaxRestarts = 500;

	//! text with its first "%d" replaced by n; texts are data, never formats.
	std::wstring FillNumber(const std::wstring& text, int n)
	{
		std::wstring out = text;
		const size_t at = out.find(L"%d");
		if (at != std::wstring::npos)
			out.replace(at, 2, std::to_wstring(n));
		return out;
	}
}

// ------------------------------------------------------------------ ball

void BallMaster::Update(float dt)
{
	if (m_active == -1)
		return;
	switch (m_state)
	{
	case GROWING:
		MiniGameServices::Play(k_SndGrow, 1);
		m_scale += 3.0f * dt;
		if (m_scale >= m_targetScale + 0.3f)
		{
			m_state = SHRINKING;
			m_scale = m_targetScale + 0.3f;
		}
		break;
	case SHRINKING:
		m_scale -= 3.0f * dt;
		if (m_scale <= m_targetScale)
		{
			m_scale = m_targetScale;
			m_state = STILL;
		}
		break;
	case FINISHED:
		m_state = STILL;
		break;
	default:
		break;
	}
	const float R = m_owner->m_ballRadius * m_scale;
	auto step = [&](float& nx, float& ny) {
		const float a = m_angle * core::PI / 180.0f;
		nx = m_x + std::cos(a) * m_speed * dt;
		ny = m_y + std::sin(a) * m_speed * dt;
	};
	float nx, ny;
	step(nx, ny);
	if (nx < R + 67.0f || nx >= 787.0f - R)
	{
		m_angle = 180.0f - m_angle;
		step(nx, ny);
	}
	if (ny <= R + 45.0f || ny >= 435.0f - R)
	{
		m_angle = 360.0f - m_angle;
		step(nx, ny);
	}
	m_x = nx;
	m_y = ny;
}

void BallMaster::Draw()
{
	AnimObject2D* sprite = m_owner->Sprite();
	if (m_active == -1 || !sprite || !sprite->GetSprite())
		return;
	GFX_Start2DRender();
	m_alpha = std::min(std::max(m_alpha, 0.0f), 1.0f);
	RenderFX& fx = sprite->GetRenderFX();
	const float sx = fx.GetScaleX(), sy = fx.GetScaleY();
	fx.m_alpha = m_alpha;
	fx.SetScale(m_scale * m_scaleFactorX, m_scale * m_scaleFactorY);
	sprite->PaintFrame(m_frame, (float)(int)m_x, (float)((int)m_y + m_offsetY), 0);
	fx.SetScale(sx, sy);
	fx.m_alpha = 1.0f;
	Font* font = FontManager::msSingleton ? FontManager::msSingleton->GetFont(FontManager::FONT_T, 0, 1.0f, 0xFFFFFFFF)
										  : nullptr;
	if (font)
	{
		font->SetHorGap(-5);
		font->SetScale(0.8f * m_scale);
		font->SetFontColor(((unsigned)(int)(255.0f * m_alpha) << 24) | 0xFFFFFF);
		wchar_t text[8];
		sprintfW(text, L"%d", m_number);
		font->DrawText(text, (int)m_x, (int)m_y + m_offsetY - font->GetCharHeight(L'M') / 2, Font::FONT_ALIGN_HCENTER);
		font->SetScale(1.0f);
		font->SetHorGap(0);
		font->SetFontColor(0xFFFFFFFF);
	}
	GFX_End2DRender();
}

void BallMasterManager::Update()
{
	const float dt = (float)UniqueTimer::GetGameClock().GetIntervalTime() / 1000.0f;
	const float R = m_owner->m_ballRadius;
	// Only the balls in play meet; slots past the puzzle's count keep stale states.
	for (int a = 0; a < m_count; ++a)
		for (int b = a + 1; b < m_count; ++b)
		{
			BallMaster& p = m_balls[a];
			BallMaster& q = m_balls[b];
			if (p.m_active == -1 || q.m_active == -1)
				continue;
			const float limit = 4.0f * R * R * p.m_scale * q.m_scale;
			auto dist2 = [&]() { return (p.m_x - q.m_x) * (p.m_x - q.m_x) + (p.m_y - q.m_y) * (p.m_y - q.m_y); };
			if (dist2() >= limit)
				continue;
			std::swap(p.m_speed, q.m_speed);
			std::swap(p.m_angle, q.m_angle);
			// Balls moving alike never part: the pushes apart are bounded.
			for (int k = 0; k < k_MaxSeparation && dist2() < limit; ++k)
			{
				p.Update(0.003f);
				q.Update(0.003f);
			}
		}
	for (int i = 0; i < m_count; ++i)
		m_balls[i].Update(dt);
}

// ------------------------------------------------------------------ minigame

MiniGameBallMaster::MiniGameBallMaster()
	: MiniGame("BallMaster"), m_pBallAnimObject2D(new AnimObject2D), m_ballRadius(0.0f), m_viewScaleX(1.0f),
	  m_viewScaleY(1.0f), m_answerList(new AnswerList(this)), m_particles(nullptr), m_tutoStep(0),
	  m_tutoFindNext(false), m_tutoBall(-1), m_ballCount(0), m_pickParam(0), m_kind(-1), m_countPicks(true),
	  m_sizes(), m_puzzleCount(0), m_bDataOk(false)
{
	for (int& p : m_pick)
		p = -1;
	for (Level& l : m_levels)
		l = Level{2, 1, 1};
	m_nResultMarkOffsetX = 0;
	m_nResultMarkOffsetY = -55;
	m_nTutoTextId = 319;
	m_nTutoCursorStartX = 450;
	m_nTutoCursorStartY = 368;
	m_sfx[0] = k_SndGrow;
	m_sfx[1] = k_SndPop;
	m_nSfxCount = 2;
}

MiniGameBallMaster::~MiniGameBallMaster()
{
	delete m_answerList;
	delete m_pBallAnimObject2D;
	delete m_particles;
}

bool MiniGameBallMaster::Initialize()
{
	const bool ok = MiniGame::Initialize();
	m_puzzleCount = 0;
	return ok;
}

void MiniGameBallMaster::Release()
{
	delete m_answerList;
	m_answerList = nullptr;
	delete m_pBallAnimObject2D;
	m_pBallAnimObject2D = nullptr;
	delete m_particles;
	m_particles = nullptr;
	MiniGame::Release();
}

bool MiniGameBallMaster::ParseFile(const std::vector<unsigned char>& bytes, Level levels[LEVELS], float sizes[5])
{
	if (bytes.size() < (size_t)FILE_SIZE)
		return false;
	auto at = [&](int i) { return (int)(short)((bytes[2 * i] << 8) | bytes[2 * i + 1]); };
	for (int l = 0; l < LEVELS; ++l)
	{
		// Counts a puzzle cannot ask are brought into range.
		const int n = std::min(std::max(at(3 * l), 2), (int)BallMasterManager::BALLS);
		const int lo = std::min(std::max(at(3 * l + 1), 1), n);
		const int hi = std::min(std::max(at(3 * l + 2), lo), n);
		levels[l] = Level{n, lo, hi};
	}
	for (int i = 0; i < 5; ++i)
		sizes[i] = (float)at(3 * LEVELS + i) / 100.0f;
	return true;
}

bool MiniGameBallMaster::Load()
{
	MiniGame::Load();
	std::vector<unsigned char> bytes;
	m_bDataOk = MiniGameKit::ReadLevelFile("BallMaster", k_LevelFile, FILE_SIZE, bytes)
		&& ParseFile(bytes, m_levels, m_sizes);
	if (MiniGameKit::Stage())
	{
		m_particles = new ParticleFXManager;
		m_particles->Initialize(nullptr);
	}
	MiniGameKit::LoadSprite("BallMaster", *m_pBallAnimObject2D, m_Resource[2], m_Resource[3]);
	Resize();
	for (BallMaster& b : m_manager.m_balls)
		b.m_owner = this;
	m_manager.m_owner = this;
	if (m_pSceneMgr)
		m_pSceneMgr->setAmbientLight(video::SColorf(0.627f, 0.627f, 0.627f, 1.0f));
	float stretch = 1.0f;
	for (int id = 254; id <= 263; ++id)
		stretch = std::max(stretch, GetTitleBGScale(m_pTitleFont, nullptr, id, false, -7));
	m_fTitleBGScale = stretch;
	SetPuzzleTitleBG(m_viewportX + m_viewportW / 2, m_viewportH - 26, stretch, 255);
	SetMiniGameName(MiniGameKit::Text(104), (int)((float)m_viewportX + 0.03f * (float)m_viewportW),
			(int)((float)m_viewportY + 0.15f * (float)m_viewportH));
	return true;
}

void MiniGameBallMaster::Resize()
{
	m_viewScaleX = (float)m_viewportW / (float)SCREEN_WIDTH;
	m_viewScaleY = (float)m_viewportH / (float)SCREEN_HEIGHT;
	if (m_pBallAnimObject2D)
		m_pBallAnimObject2D->SetScale(m_viewScaleX, m_viewScaleY);
}

// ------------------------------------------------------------------ puzzle

void MiniGameBallMaster::GeneratePuzzle()
{
	++m_puzzleCount;
	NM_ASSERT(m_pBallAnimObject2D);
	m_ballRadius = (float)(MiniGameKit::FrameWidth(*m_pBallAnimObject2D, 0) / 2);
	for (int& p : m_pick)
		p = -1;
	m_nRightAnswer = 0;
	const Level& lv = m_levels[std::min(std::max(m_nCurLevel, 0), LEVELS - 1)];
	m_ballCount = lv.count;

	int kind;
	do
		kind = Math::Rand(0, m_puzzleCount <= 3 ? 2 : 9);
	while (kind == m_kind);
	m_kind = kind;
	if (kind == 0 || kind == 1 || kind == 8 || kind == 9)
		m_pickParam = 1;
	else
		m_pickParam = Rand(lv.kMin, lv.kMax);
	// The "all but" kinds keep at least one ball to tap.
	if (kind == 3 || kind == 5)
		m_pickParam = std::min(m_pickParam, m_ballCount - 1);

	m_manager.m_count = m_ballCount;
	for (int i = 0; i < m_ballCount; ++i)
	{
		BallMaster& b = m_manager.m_balls[i];
		b.m_speed = 25.0f;
		b.m_targetScale = 1.0f;
		b.m_frame = -1;
		b.m_number = -1;
		b.m_scale = 0.01f;
		b.m_alpha = 1.0f;
		b.m_active = 1;
		b.m_state = BallMaster::GROWING;
		b.m_angle = (float)Math::Rand(0, 360);
	}
	MakeQuestion();
	PlaceBalls();
	m_answerList->SetAnswerCount(m_pickParam);
	m_nFocusIdx = -1;
	MiniGameKit::PuzzleTitle(*this, m_title.c_str(), m_viewportX + m_viewportW / 2, m_viewportH - 26, false);
}

void MiniGameBallMaster::MakeQuestion()
{
	const int N = m_ballCount, K = m_pickParam;
	auto colour = [this]() { return Rand(1, 6) - 1; };
	auto number = [this]() { return Rand(1, 16) - 1; };
	auto size = [this]() { return m_sizes[Rand(0, 4)]; };
	auto drawUntil = [](auto draw, auto ok) {
		int v;
		do
			v = draw();
		while (!ok(v));
		return v;
	};
	BallMaster* balls = m_manager.m_balls;
	const int c = colour();
	const int n = number();
	int id = 254 + m_kind;
	std::wstring text = MiniGameKit::Text(id);
	switch (m_kind)
	{
	case 0:
	case 1:
	{
		const int t = Rand(0, N - 1);
		for (int i = 0; i < N; ++i)
		{
			balls[i].m_frame = colour();
			balls[i].m_number = number();
			balls[i].m_targetScale = i == t ? m_sizes[m_kind == 0 ? 0 : 4] : m_sizes[Rand(m_kind == 0 ? 1 : 0, m_kind == 0 ? 4 : 3)];
		}
		m_pick[t] = 0;
		break;
	}
	case 2:
	case 3:
		for (int i = 0; i < N; ++i)
		{
			balls[i].m_frame = i < K ? c : drawUntil(colour, [c](int v) { return v != c; });
			balls[i].m_number = number();
			balls[i].m_targetScale = size();
			m_pick[i] = (i < K) == (m_kind == 2) ? 0 : -1;
		}
		text = FillTextGap(text, MiniGameKit::Text(k_ColorTextID[c]), nullptr);
		break;
	case 4:
	case 5:
		for (int i = 0; i < N; ++i)
		{
			balls[i].m_number = i < K ? n : drawUntil(number, [n](int v) { return v != n; });
			balls[i].m_frame = colour();
			balls[i].m_targetScale = size();
			m_pick[i] = (i < K) == (m_kind == 4) ? 0 : -1;
		}
		text = FillNumber(text, n);
		break;
	case 6:
	case 7:
		for (int i = 0; i < N; ++i)
		{
			const bool even = (i < K) == (m_kind == 6);
			balls[i].m_number = drawUntil(number, [even](int v) { return (v % 2 == 0) == even; });
			balls[i].m_frame = colour();
			balls[i].m_targetScale = size();
			m_pick[i] = i < K ? 0 : -1;
		}
		break;
	default:
	{
		const int least = m_kind == 8 ? Rand(0, 7) : Rand(8, 16) - 1;
		for (int i = 0; i < N; ++i)
		{
			balls[i].m_number =
					i == 0 ? least : drawUntil(number, [&](int v) { return m_kind == 8 ? v > least : v < least; });
			balls[i].m_frame = colour();
			balls[i].m_targetScale = size();
		}
		m_pick[0] = 0;
		break;
	}
	}
	m_countPicks = !(m_kind == 3 || m_kind == 5);
	m_title = text;
}

void MiniGameBallMaster::PlaceBalls()
{
	BallMaster* balls = m_manager.m_balls;
	const int N = m_ballCount;
	auto draw = [&](int i) {
		const float r = m_ballRadius * balls[i].m_targetScale * 1.2f;
		balls[i].m_x = (float)Math::Rand((int)(r + 100.0f), (int)((float)(SCREEN_WIDTH - 100) - r));
		balls[i].m_y = (float)Math::Rand((int)(r + 100.0f), (int)((float)(SCREEN_HEIGHT - 100) - r));
		return r;
	};
	draw(0);
	for (int restarts = 0; restarts < k_MaxRestarts; ++restarts)
	{
		bool placed = true;
		for (int i = 1; i < N && placed; ++i)
		{
			bool kept = false;
			for (int d = 1; d <= 2 * N && !kept; ++d)
			{
				const float r = draw(i);
				kept = true;
				for (int j = 0; j < i && kept; ++j)
				{
					const float dx = balls[i].m_x - balls[j].m_x, dy = balls[i].m_y - balls[j].m_y;
					kept = dx * dx + dy * dy > 4.0f * r * r;
				}
				if (kept && d == 2 * N)
					kept = false;
			}
			placed = kept;
		}
		if (placed)
			return;
	}
}

// ------------------------------------------------------------------ play

int MiniGameBallMaster::PickedCount() const
{
	int n = 0;
	for (int p : m_pick)
		n += p > 0;
	return n;
}

int MiniGameBallMaster::SelectInTheAir()
{
	if (!(m_nInputFlags & 2))
		return -1;
	m_nFocusIdx = -1;
	Mouse* mouse = MiniGameKit::GetMouse();
	if (!mouse || !mouse->WasButtonReleased(0))
		return -1;
	const int cx = mouse->GetCursorX(), cy = mouse->GetCursorY(), h = HitHalf();
	for (int i = 0; i < m_manager.m_count; ++i)
	{
		const BallMaster& b = m_manager.m_balls[i];
		const int x = (int)b.m_x, y = (int)b.m_y + b.m_offsetY;
		if (x - h <= cx && cx <= x + h && y - h <= cy && cy <= y + 2 * h)
		{
			m_nFocusIdx = i;
			break;
		}
	}
	return m_nFocusIdx;
}

void MiniGameBallMaster::EmitFireworksEffect(int colour, int x, int y)
{
	if (m_particles && colour >= 0 && colour < 6)
		MiniGameKit::EmitBurst(m_particles, k_ParticleID[colour], MiniGameKit::ScreenToWorld(x, y, 130.0f));
}

void MiniGameBallMaster::TakeTap(int p, bool tutorial)
{
	BallMaster& b = m_manager.m_balls[p];
	if (m_pick[p] == 0)
	{
		b.m_active = -1;
		EmitFireworksEffect(b.m_frame, (int)b.m_x, (int)b.m_y);
	}
	m_pick[p] = 1;
	if (PickedCount() == NeededTaps() && m_nAnswerResult == ANSWER_NONE)
		SetAnswerResult(true, tutorial ? ANSWER_SPEED_NORMAL : CalcAnswerSpeed());
}

int MiniGameBallMaster::UpdateOnAnswer()
{
	if (!m_bDataOk)
		return 1;
	if (m_particles)
		m_particles->Update();
	int p = SelectInTheAir();
	if (p == -1)
		p = m_answerList->GetSelectedIndex();
	if (p != -1 && p < m_ballCount)
	{
		MiniGameServices::Stop(k_SndPop);
		MiniGameServices::Play(k_SndPop, 0);
		m_nFocusIdx = p;
		if (m_pick[p] == -1)
		{
			if (m_nAnswerResult == ANSWER_NONE)
				SetAnswerResult(false, CalcAnswerSpeed());
		}
		else
			TakeTap(p, false);
		m_manager.Update();
	}
	m_manager.Update();
	return m_nAnswerResult != ANSWER_NONE ? 1 : 0;
}

int MiniGameBallMaster::UpdateOnTutoAnswer()
{
	if (!m_bDataOk)
	{
		SetAnswerResult(true, ANSWER_SPEED_NORMAL);
		return 1;
	}
	if (m_particles)
		m_particles->Update();
	if (m_tutoFindNext)
	{
		for (int i = m_tutoBall + 1; i < m_ballCount; ++i)
			if (m_pick[i] == 0)
			{
				m_tutoBall = i;
				m_tutoFindNext = false;
				break;
			}
	}
	else if (m_tutoBall >= 0)
	{
		BallMaster& b = m_manager.m_balls[m_tutoBall];
		switch (m_tutoStep)
		{
		case 0:
			if (GameHelper::m_stateLapse > 1000)
			{
				const int cx = (int)m_pTutoCursor->GetCurX(), cy = (int)m_pTutoCursor->GetCurY();
				const int bx = (int)b.m_x, by = (int)b.m_y;
				const float reach = 0.8f * (float)gRealTimeInterval;
				const float d2 = (float)((cx - bx) * (cx - bx) + (cy - by) * (cy - by));
				if ((bx - 10 <= cx && cx <= bx + 10 && by - 10 <= cy && cy <= by + 20) || d2 < reach * reach)
				{
					m_pTutoCursor->DoPress(true, false);
					m_tutoStep = 1;
				}
				else
					m_pTutoCursor->DoMoveTo(bx, by, 0.8f, true);
			}
			break;
		case 1:
			if (m_pTutoCursor->IsActionFinished())
			{
				TakeTap(m_tutoBall, true);
				m_pTutoCursor->DoRealse(false);
				m_tutoStep = 2;
			}
			break;
		case 2:
			if (m_pTutoCursor->IsActionFinished())
			{
				m_manager.Update();
				m_tutoFindNext = true;
				m_tutoStep = 0;
			}
			break;
		default:
			break;
		}
	}
	m_manager.Update();
	if (m_nAnswerResult == ANSWER_NONE)
		return 0;
	m_tutoBall = -1;
	m_pTutoCursor->DoMoveTo(m_nTutoCursorStartX, m_nTutoCursorStartY, 0.8f, false);
	return 1;
}

int MiniGameBallMaster::UpdateOnCreatePuzzle()
{
	if (m_bDataOk)
		GeneratePuzzle();
	return 1;
}

int MiniGameBallMaster::UpdateOnCheckAnswer()
{
	m_manager.Update();
	if (m_particles)
		m_particles->Update();
	return GameHelper::m_stateLapse > 500 ? 1 : 0;
}

void MiniGameBallMaster::SetMiniGameState(MiniGameState s)
{
	MiniGame::SetMiniGameState(s);
	if (s == MGS_TutoAnswer)
	{
		m_tutoFindNext = true;
		m_tutoBall = -1;
	}
	else if (s == MGS_CheckAnswer)
		ShowResultMark(true);
	m_tutoStep = 0;
}

// ------------------------------------------------------------------ drawing

void MiniGameBallMaster::DrawBalls()
{
	if (!m_bDataOk)
		return;
	for (int i = 0; i < m_manager.m_count; ++i)
		m_manager.m_balls[i].Draw();
}

void MiniGameBallMaster::RenderParticles()
{
	if (!m_particles)
		return;
	GFX_Start3DRender(false, m_pSceneMgr);
	m_particles->Render();
	GFX_End3DRender();
}

void MiniGameBallMaster::RenderOnCreatePuzzle()
{
	MiniGameKit::DrawTitles(*this);
}

void MiniGameBallMaster::RenderOnShowPuzzle()
{
	DrawBalls();
	MiniGameKit::DrawTitles(*this);
}

void MiniGameBallMaster::RenderOnAnswer()
{
	DrawBalls();
	MiniGameKit::DrawTitles(*this);
	RenderParticles();
}

void MiniGameBallMaster::RenderOnCheckAnswer()
{
	RenderOnAnswer();
}
