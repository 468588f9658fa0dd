/*
 * Plays a queue of hand actions, one at a time, in the order they were added. The Do calls append
 * through Queue; Update starts the front action when none is running and then advances it by the
 * frame's real time. The finished flag falls when an action is queued and rises in the first
 * Update that finds nothing queued or running, which is one call after the last action ended. A
 * missing sprite leaves the same flow without animation, so scripts don't wait on it.
 */
#include "MiniGame/TutoCursor.h"

#include "Common/ASpriteManager.h"
#include "Common/AnimObject2D.h"
#include "Common/Graphics.h"
#include "Root.h"
#include "Platform/Shell.h"

#include "irrlicht.h"

#include <algorithm>
#include <cmath>

int TutoCursor::s_timerTick = 0;

namespace
{
	const char* const k_HandSprite = "data/2d/touch.bsprite";
	const char* const k_HandImage = "data/2d/touch.png";
	// A press holds the hand down for this long before the rest of animation 2 lifts it.
	const int k_PressMs = 280;
	const int k_IdleLoops = 1000000;
}

TutoCursor::TutoCursor()
	: m_pHand(nullptr), m_bFinished(false), m_bRunning(false), m_nCurKind(0), m_curX(0), m_curY(0),
	  m_targetX(0), m_targetY(0), m_velX(0), m_velY(0), m_nStayTime(0), m_bPressed(false)
{
	// Headless runs and tools have no sprites; the hand then only keeps its place.
	if (ASpriteManager::msSingleton && Root::msSingleton && Root::msSingleton->m_pDriver)
	{
		m_pHand = new AnimObject2D;
		if (m_pHand->Load(k_HandSprite, k_HandImage))
		{
			m_pHand->SetTickLength(1000.0f / 35.0f);
			m_pHand->SetEnabled(true);
			m_pHand->SetVisible(true);
			m_pHand->SetAnimation(0, k_IdleLoops);
		}
		else
		{
			delete m_pHand;
			m_pHand = nullptr;
		}
	}
}

TutoCursor::~TutoCursor()
{
	delete m_pHand;
	m_pHand = nullptr;
}

void TutoCursor::Queue(const ActionInfo& action, bool clear)
{
	// Clearing also drops the running action where it stands; the hand keeps its place and its
	// pressed state.
	if (clear)
	{
		m_actions.clear();
		m_bRunning = false;
		if (m_pHand)
			m_pHand->SetCurrentFrameID(0);
	}
	m_bFinished = false;
	m_actions.push_back(action);
}

void TutoCursor::DoMoveTo(int x, int y, float speed, bool clear)
{
	ActionInfo a = {};
	a.x = (float)x;
	a.y = (float)y;
	// The velocity is fixed when the move is queued, from where the hand is then. From (0, 0) to
	// (30, 40) at 0.8 the length is 50 and the velocity (0.48, 0.64). With no distance it stays 0,
	// and Update ends the move at once.
	const float dx = a.x - m_curX;
	const float dy = a.y - m_curY;
	const float len = std::sqrt(dx * dx + dy * dy);
	if (len > 0.0f)
	{
		a.vx = dx / len * speed;
		a.vy = dy / len * speed;
	}
	a.kind = ACTION_MOVE;
	Queue(a, clear);
}

void TutoCursor::DoClick(bool clear)
{
	ActionInfo a = {};
	a.kind = ACTION_CLICK;
	Queue(a, clear);
}

void TutoCursor::DoStay(int ms, bool clear)
{
	ActionInfo a = {};
	a.duration = ms;
	a.kind = ACTION_STAY;
	Queue(a, clear);
}

void TutoCursor::DoPress(bool flag, bool clear)
{
	ActionInfo a = {};
	a.kind = ACTION_PRESS;
	a.flag = flag;
	Queue(a, clear);
}

void TutoCursor::DoRealse(bool clear)
{
	ActionInfo a = {};
	a.kind = ACTION_RELEASE;
	Queue(a, clear);
}

void TutoCursor::SetPos(float x, float y)
{
	m_curX = x;
	m_curY = y;
	PlaceHand();
}

void TutoCursor::PlaceHand()
{
	if (m_pHand)
		m_pHand->SetPosition((int)m_curX, (int)m_curY, 0);
}

bool TutoCursor::HandAnimEnded() const
{
	// Without a sprite a click or release ends in the same Update that starts it.
	return !m_pHand || !m_pHand->GetSprite() || m_pHand->HasEnded();
}

void TutoCursor::DoNextAction(const ActionInfo& a)
{
	m_nCurKind = a.kind;
	switch (a.kind)
	{
	case ACTION_MOVE:
	case ACTION_STAY:
		if (a.kind == ACTION_MOVE)
		{
			m_targetX = a.x;
			m_targetY = a.y;
			m_velX = a.vx;
			m_velY = a.vy;
		}
		else
			m_nStayTime = a.duration;
		PlaceHand();
		if (m_pHand)
		{
			if (m_bPressed)
			{
				// The hand stays down: the press part of animation 2 is skipped over.
				m_pHand->SetAnimation(2, 1);
				m_pHand->Update((float)k_PressMs);
			}
			else
				m_pHand->SetAnimation(0, k_IdleLoops);
		}
		break;
	case ACTION_CLICK:
		if (m_pHand)
			m_pHand->SetAnimation(1, 1);
		break;
	case ACTION_PRESS:
		// The flag outlasts the action until a release, so moves and stays in between show the
		// hand held down.
		m_bPressed = true;
		if (m_pHand)
			m_pHand->SetAnimation(a.flag ? 1 : 2, 1);
		break;
	case ACTION_RELEASE:
		if (m_pHand)
		{
			// Skipping the press part makes the animation start where the hand lifts.
			m_pHand->SetAnimation(2, 1);
			m_pHand->Update((float)k_PressMs);
		}
		m_bPressed = false;
		break;
	default:
		break;
	}
}

bool TutoCursor::Update()
{
	if (m_actions.empty() && !m_bRunning)
	{
		m_bFinished = true;
		return true;
	}
	if (!m_bRunning)
	{
		// Copied before the erase, which would invalidate a reference to the front.
		const ActionInfo next = m_actions.front();
		m_actions.erase(m_actions.begin());
		DoNextAction(next);
		s_timerTick = 0;
		m_bRunning = true;
	}

	const int dt = gRealTimeInterval;
	switch (m_nCurKind)
	{
	case ACTION_MOVE:
		if (m_curX == m_targetX && m_curY == m_targetY)
		{
			m_bRunning = false;
			break;
		}
		{
			const float nx = m_curX + m_velX * (float)dt;
			const float ny = m_curY + m_velY * (float)dt;
			// Past the target when the way left points away from the direction of travel.
			const float dot = (m_targetX - nx) * m_velX + (m_targetY - ny) * m_velY;
			// At x 95 with target 100, velocity 0.8 and a 10 ms frame, nx is 103 and dot is -2.4,
			// so the hand snaps to 100. Landing exactly gives 0, and the next Update ends the
			// move.
			if (dot < 0.0f)
			{
				m_curX = m_targetX;
				m_curY = m_targetY;
				m_bRunning = false;
			}
			else
			{
				m_curX = nx;
				m_curY = ny;
			}
		}
		PlaceHand();
		break;
	case ACTION_CLICK:
	case ACTION_RELEASE:
		if (m_pHand)
			m_pHand->Update((float)dt);
		if (HandAnimEnded())
			m_bRunning = false;
		break;
	case ACTION_STAY:
		// Tested before the frame is added: a 100 ms stay at 40 ms a frame ends in the fourth
		// Update.
		if (s_timerTick >= m_nStayTime)
			m_bRunning = false;
		s_timerTick += dt;
		break;
	case ACTION_PRESS:
		if (s_timerTick > k_PressMs - 1)
			m_bRunning = false;
		else
		{
			// The last step is cut so the animation gets 280 ms in total and does not run on into
			// the lift: frames of 100 ms give 100, 100 and 80.
			if (m_pHand)
				m_pHand->Update((float)std::min(dt, k_PressMs - s_timerTick));
			s_timerTick += dt;
		}
		break;
	default:
		break;
	}
	return false;
}

void TutoCursor::Paint()
{
	if (!m_pHand || !Root::msSingleton || !Root::msSingleton->m_pGraphics)
		return;
	GFX_Start2DRender();
	m_pHand->SetImage(Root::GetSingleton().m_pDriver->getTexture(k_HandImage));
	m_pHand->Draw();
	GFX_End2DRender();
}
