/*
 * Drives the view from SDL events, a script of timed events and a frame timer. Launch must succeed
 * first; Run then sleeps until something is due, delivers input and draws afterwards, or advances
 * frame by frame when the game clock is stepped. Mouse and script touches both pass through Touch
 * and share the finger flag and the last position.
 */
#include "Platform/Application.h"

#include "Platform/Accelerometer.h"
#include "Platform/Shell.h"

#include <SDL.h>

#include "CGameClock.h"

#include <algorithm>
#include <chrono>

Application::~Application()
{
	Terminate();
}

bool Application::Launch(bool headless, std::string& error)
{
	if (!m_view.initWithCoder(headless, error))
		return false;
	g_sharedInstanceUIView = &m_view;
	m_view.layoutSubviews();
	m_bLaunched = true;
	// Zero point for the script: event times are compared with the milliseconds since this moment.
	m_launchMs = irr::CGameClock::getMonotonicMs();

	// The desktop has no idle timer and the accelerometer is the script's.
	m_view.setAnimationInterval(0.005);
	m_view.startAnimation();
	return true;
}

void Application::Terminate()
{
	// Lets an explicit Terminate be followed by the destructor without releasing the view twice;
	// after a failed Launch it does nothing.
	if (!m_bLaunched)
		return;
	m_bLaunched = false;
	m_view.dealloc();
	if (g_sharedInstanceUIView == &m_view)
		g_sharedInstanceUIView = nullptr;
}

long Application::ElapsedMs() const
{
	return static_cast<long>(irr::CGameClock::getMonotonicMs() - m_launchMs);
}

void Application::Run(int frames)
{
	using clock = std::chrono::steady_clock;
	// With frames 0 only quitting ends the loop. The limit is compared with the frames drawn so
	// far, so rounds without a drawing do not count.
	while (!m_bQuit && (frames == 0 || m_nFrames < frames))
	{
		if (irr::CGameClock::isStepped())
		{
			RunSteppedFrame();
			continue;
		}
		// Sleep until the timer or the next scripted event is due, waking for window events.
		clock::time_point wake = clock::now() + std::chrono::milliseconds(100);
		if (m_view.isTimerPending())
			wake = std::min(wake, m_view.timerDue());
		// An event due at 500 ms, seen at 480, limits the sleep to 20 ms; an overdue one gives 0
		// and no sleep.
		if (m_next < m_script.size())
			wake = std::min(wake, clock::now() + std::chrono::milliseconds(std::max(0L, m_script[m_next].ms - ElapsedMs())));
		const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(wake - clock::now()).count();
		SDL_Event event;
		if (SDL_WaitEventTimeout(&event, static_cast<int>(std::max<long long>(wait, 0))))
			HandleEvent(event);
		DeliverEvents();
		if (m_bQuit)
			break;
		// The due time is tested again because an input event may have ended the sleep early.
		if (m_view.isTimerPending() && clock::now() >= m_view.timerDue())
			DrawFrame();
	}
}

void Application::DeliverEvents()
{
	SDL_Event event;
	while (SDL_PollEvent(&event))
		HandleEvent(event);
	// Expects the script in order of time: an event that is not yet due holds back those behind
	// it.
	while (m_next < m_script.size() && m_script[m_next].ms <= ElapsedMs())
		HandleScriptEvent(m_script[m_next++]);
}

void Application::DrawFrame()
{
	// Stopped before drawing, so that a timer started during drawView is not cancelled here.
	m_view.stopAnimation();
	m_view.drawView();
	++m_nFrames;
}

void Application::RunSteppedFrame()
{
	DeliverEvents();
	if (m_bQuit)
		return;
	// The frame steps the clock itself.
	if (m_view.isTimerPending())
		DrawFrame();
	else
	{
		// No frame while the game is away (resigned); its time and the script's go on.
		irr::CGameClock::step();
	}
}

void Application::applicationWillResignActive()
{
	m_view.resignActive();
}

void Application::applicationDidBecomeActive()
{
	m_view.setAnimationInterval(0.005);
	m_view.becomeActive();
}

// Turns a window point by a quarter into the view. Window (10, 20) becomes (20, h - 10) with
// HomeLeft and (w - 20, 10) otherwise.
void Application::WindowToView(LandscapeSide side, float wx, float wy, float& vx, float& vy)
{
	const float w = static_cast<float>(GLView::kSurfaceWidth);
	const float h = static_cast<float>(GLView::kSurfaceHeight);
	if (side == LandscapeSide::HomeLeft)
	{
		vx = wy;
		vy = h - wx;
	}
	else
	{
		vx = w - wy;
		vy = wx;
	}
}

// Results follow the Windows virtual-key codes, with left and right modifiers merged; SDLK_F3
// gives 0x70 + 2 = 0x72. A result of 0 means no engine key, and HandleEvent then sends nothing.
unsigned char Application::EngineKey(int key)
{
	if (key >= SDLK_a && key <= SDLK_z)
		return static_cast<unsigned char>('A' + (key - SDLK_a));
	if (key >= SDLK_0 && key <= SDLK_9)
		return static_cast<unsigned char>('0' + (key - SDLK_0));
	if (key >= SDLK_F1 && key <= SDLK_F12)
		return static_cast<unsigned char>(0x70 + (key - SDLK_F1));
	switch (key)
	{
	case SDLK_BACKSPACE: return 0x08;
	case SDLK_TAB: return 0x09;
	case SDLK_RETURN: return 0x0D;
	case SDLK_LSHIFT: case SDLK_RSHIFT: return 0x10;
	case SDLK_LCTRL: case SDLK_RCTRL: return 0x11;
	case SDLK_LALT: case SDLK_RALT: return 0x12;
	case SDLK_ESCAPE: return 0x1B;
	case SDLK_SPACE: return 0x20;
	case SDLK_LEFT: return 0x25;
	case SDLK_UP: return 0x26;
	case SDLK_RIGHT: return 0x27;
	case SDLK_DOWN: return 0x28;
	case SDLK_DELETE: return 0x2E;
	case SDLK_EQUALS: case SDLK_PLUS: case SDLK_KP_PLUS: return 0xBB;
	case SDLK_MINUS: case SDLK_KP_MINUS: return 0xBD;
	case SDLK_COMMA: return 0xBC;
	case SDLK_PERIOD: return 0xBE;
	default: return 0;
	}
}

void Application::Touch(int phase, float wx, float wy)
{
	float vx = 0, vy = 0;
	WindowToView(m_view.glView().GetLandscapeSide(), wx, wy, vx, vy);
	float px = vx, py = vy;
	// The previous point is stored in window coordinates and converted with the present side, so
	// both points of a touch share one orientation even after a flip.
	WindowToView(m_view.glView().GetLandscapeSide(), m_lastX, m_lastY, px, py);
	const std::vector<ViewTouch> set{ViewTouch{phase, px, py, vx, vy, 1}};
	switch (phase)
	{
	case 0:
		m_view.touchesBegan(set);
		break;
	case 1:
		m_view.touchesMoved(set);
		break;
	case 3:
		m_view.touchesEnded(set);
		break;
	default:
		m_view.touchesCancelled(set);
		break;
	}
	m_lastX = wx;
	m_lastY = wy;
}

void Application::HandleEvent(const SDL_Event& event)
{
	switch (event.type)
	{
	case SDL_QUIT:
		m_bQuit = true;
		break;
	case SDL_WINDOWEVENT:
		if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
			applicationWillResignActive();
		else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
			applicationDidBecomeActive();
		break;
	case SDL_MOUSEBUTTONDOWN:
		// One finger: the left button, or a touch (which SDL also reports as the left button).
		if (event.button.button == SDL_BUTTON_LEFT && !m_bFingerDown)
		{
			m_bFingerDown = true;
			Touch(0, float(event.button.x), float(event.button.y));
		}
		break;
	case SDL_MOUSEMOTION:
		// Motion without a pressed button is no touch and is dropped.
		if (m_bFingerDown)
			Touch(1, float(event.motion.x), float(event.motion.y));
		break;
	case SDL_MOUSEBUTTONUP:
		if (event.button.button == SDL_BUTTON_LEFT && m_bFingerDown)
		{
			m_bFingerDown = false;
			Touch(3, float(event.button.x), float(event.button.y));
		}
		break;
	case SDL_KEYDOWN:
	case SDL_KEYUP:
		// A held key repeats only into a native view with the keyboard (a held
		// backspace goes on deleting).
		if (!event.key.repeat || m_view.glView().GetOverlay().FirstResponder())
		{
			const unsigned char key = EngineKey(event.key.keysym.sym);
			if (key)
				m_view.keyEvent(key, event.type == SDL_KEYDOWN);
		}
		break;
	case SDL_TEXTINPUT:
		m_view.insertText(event.text.text);
		break;
	default:
		break;
	}
}

void Application::HandleScriptEvent(const ScriptEvent& e)
{
	switch (e.kind)
	{
	case ScriptEvent::DOWN:
		// Shares the flag with the mouse: until the script's UP or CANCEL, a real button press is
		// ignored.
		m_bFingerDown = true;
		Touch(0, e.x, e.y);
		break;
	case ScriptEvent::MOVE:
		Touch(1, e.x, e.y);
		break;
	case ScriptEvent::UP:
		m_bFingerDown = false;
		Touch(3, e.x, e.y);
		break;
	case ScriptEvent::CANCEL:
		m_bFingerDown = false;
		// A cancel uses the last known position; phase 4 reaches the default branch of Touch.
		Touch(4, m_lastX, m_lastY);
		break;
	case ScriptEvent::KEY:
		m_view.keyEvent(static_cast<unsigned char>(e.key), e.down);
		break;
	case ScriptEvent::TEXT:
		m_view.insertText(e.text);
		break;
	case ScriptEvent::ACCEL:
		Accelerometer::deliver(e.x, e.y, e.z);
		break;
	case ScriptEvent::RESIGN:
		applicationWillResignActive();
		break;
	case ScriptEvent::ACTIVE:
		applicationDidBecomeActive();
		break;
	case ScriptEvent::QUIT:
		// Only sets the flag: script events already due are still handled before Run sees it and
		// stops without drawing.
		m_bQuit = true;
		break;
	}
}
