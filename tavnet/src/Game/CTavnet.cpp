/*
 * Runs the online client frame by frame on a stack of screens. The first Update builds the
 * display, fonts, sprites and strings and pushes the login screen; each Update then turns the
 * stored touch into an event, deletes popped screens, pushes waiting ones, and lets the top screen
 * animate, handle the event and paint. Popping only lowers the top index, and deletion waits for
 * the next Update, because a screen may pop itself from inside its own call. The host owns the
 * screens on its stack, and an empty stack ends the client.
 */
#include "Game/CTavnet.h"

#include "CGameClock.h"

#include "Game/TavnetPhotoChooser.h"
#include "Game/TavnetState/TavnetState.h"
#include "Game/TavnetState/TavnetStateChatInvitation.h"
#include "Game/TavnetState/TavnetStateLogin.h"
#include "Game/TavnetUtil.h"
#include "Gles/CTavnetGraphics.h"
#include "Gles/CTavnetImage.h"
#include "Gles/TavnetGLState.h"
#include "Online/Common/CIPhoneSocket.h"
#include "Online/Common/QuorbixAPI.h"
#include "System/CTavnetASprite.h"
#include "System/CTavnetFont.h"
#include "System/CTavnetResFile.h"
#include "System/CTavnetResourceManager.h"
#include "System/StringManager.h"
#include "Utility/Log.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

CTavnet* g_pTavnetInstance = nullptr;
tavnet::CGLImage* g_pAvatarImage = nullptr;
bool tvn_isLandscapeRight = false;

const char CTavnet::k_sprites_name[kSprites][20] = {"BG1", "menu", "flag", "textbox", "evaluate"};
// Entry i belongs to the font loaded as "font" followed by i + 1.
const int CTavnet::szFontCharSpace[kFonts] = {-6, 0, -5, 1, 0, 0, 0, -6, 0, -5, 0, 0, 0, 0};
const char* const CTavnet::LANG_FOR_SERVER[6] = {"EN", "EN", "DE", "FR", "IT", "ES"};

namespace
{
	struct ScreenSize
	{
		int width;
		int height;
	};
	const ScreenSize kScreenSize[] = {{480, 320}};

	//! The activity indicator: spokes around the middle of the screen, turning.
	void PaintIndicator(tavnet::CTavnetGraphics* g, int frame)
	{
		const int spokes = 12;
		for (int i = 0; i < spokes; ++i)
		{
			const double a = 2.0 * 3.14159265358979 * i / spokes;
			// The spokes lie on a circle of radius 14 around (240, 160); the 2 taken off centres
			// each 4-pixel square on its point.
			const int x = 240 + (int)std::lround(14.0 * std::cos(a)) - 2;
			const int y = 160 + (int)std::lround(14.0 * std::sin(a)) - 2;
			// Adding spokes before the last remainder keeps the age from going negative. At frame
			// 14 spoke 2 has age 0 and alpha 255, while spoke 1 has age (1 - 2 + 12) % 12 = 11 and
			// alpha 57.
			const int age = (i - frame % spokes + spokes) % spokes;
			g->m_color = ((std::uint32_t)(255 - age * 18) << 24) | 0xFFFFFF;
			g->FillRect(x, y, 4, 4);
		}
	}
}

CTavnet::CTavnet(void* application, void* window, void* view, int language, char* device, bool notice)
	: m_strings(nullptr), m_sprites(), m_pendingChatInvitation(nullptr), m_pendingDisconnect(nullptr), m_popped(false),
	  m_terminated(false), m_resFile(nullptr), m_resourceManager(nullptr), m_display(nullptr), m_camera(false),
	  m_screenWidth(480), m_screenHeight(320), m_graphics(nullptr), m_fonts(), m_touchpad(nullptr), m_stack(), m_top(0),
	  m_application(application), m_window(window), m_view(view), m_language(language), m_device(device),
	  m_notice(notice), m_noticeImage(nullptr), m_noticeWidth(0), m_noticeHeight(0), m_lastFpsTime(0), m_frameCounter(0),
	  m_fps(0), m_touchX(0), m_touchY(0), m_touchPressed(false), m_textureCount(0), m_showFps(true), m_event(),
	  m_indicatorFrame(0), m_advertImage(nullptr)
{
	// The member list leaves these pointers unset, and the destructor deletes the image of every
	// slot, so they must start as null.
	for (CachedImage& c : m_textures)
		c.image = nullptr;
	g_pTavnetInstance = this;
	tavnet::CIPhoneSocket::Startup();
	// The indicator goes on here and is switched off at the end of Initialize, which the first
	// Update runs.
	DisplayIndicator(m_window, true);
	checkLocal();
	RemoveStaleTemporaries();
	std::srand((unsigned)irr::CGameClock::getWallTime());
}

CTavnet::~CTavnet()
{
	delete g_pAvatarImage;
	g_pAvatarImage = nullptr;
	delete m_noticeImage;
	delete m_advertImage;
	delete m_resFile;
	delete m_resourceManager;
	delete m_display;
	for (tavnet::CTavnetFont*& f : m_fonts)
	{
		delete f;
		f = nullptr;
	}
	delete m_touchpad;
	delete m_strings;
	for (tavnet::CTavnetASprite*& s : m_sprites)
	{
		delete s;
		s = nullptr;
	}
	// Popped screens go first, which also clears a pending pointer to any of them; the loop below
	// then deletes what is left in the slots.
	DeletePopped();
	for (TavnetState*& s : m_stack)
	{
		// A pending screen may also sit in a slot: delete it once.
		if (s == m_pendingChatInvitation)
			m_pendingChatInvitation = nullptr;
		if (s == m_pendingDisconnect)
			m_pendingDisconnect = nullptr;
		delete s;
		s = nullptr;
	}
	// Whatever is still set here was never reached through the stack, so it is deleted only once.
	delete m_pendingChatInvitation;
	delete m_pendingDisconnect;
	for (CachedImage& c : m_textures)
	{
		delete c.image;
		c.image = nullptr;
	}
	delete m_graphics;
	tavnet::CIPhoneSocket::Clearup();
	DisplayIndicator(m_window, false);
	// If another host has been made since, the global points to that one and is left alone.
	if (g_pTavnetInstance == this)
		g_pTavnetInstance = nullptr;
}

// Slot 0 is never filled, so m_top 0 means an empty stack and slots 1 to 19 hold at most 19
// screens. On success the host owns the screen; on false nothing was stored and it remains the
// caller's.
bool CTavnet::PushTavnetState(TavnetState* state)
{
	const int n = m_top + 1;
	if (n > kStackSlots - 1)
	{
		Logging::Warn(LogCat::Online, "Too more game state! Push failed!\n");
		return false;
	}
	// A screen popped since the last update may still hold this slot.
	if (m_stack[n] && m_stack[n] != state)
		m_dropped.push_back(m_stack[n]);
	m_top = n;
	m_stack[n] = state;
	return true;
}

void CTavnet::DeletePopped()
{
	// Empty slots are moved over as nulls too; the loop below skips them.
	for (int i = m_top + 1; i < kStackSlots; ++i)
	{
		m_dropped.push_back(m_stack[i]);
		m_stack[i] = nullptr;
	}
	std::vector<TavnetState*> dropped;
	// The list is emptied before any screen is deleted, so a destructor that pushes a screen adds
	// to the member and not to the list being walked.
	dropped.swap(m_dropped);
	for (size_t i = 0; i < dropped.size(); ++i)
	{
		TavnetState* s = dropped[i];
		// Pushed again (a pending screen) or listed twice: not ours to delete here.
		bool kept = !s;
		for (int k = 0; k <= m_top && !kept; ++k)
			kept = m_stack[k] == s;
		// Only earlier entries are compared, so the first mention deletes and later ones are
		// skipped: of A, null, A just the first A is deleted.
		for (size_t k = 0; k < i && !kept; ++k)
			kept = dropped[k] == s;
		if (kept)
			continue;
		// A pending pointer must not outlive its screen, or Update would push a deleted one.
		if (s == m_pendingChatInvitation)
			m_pendingChatInvitation = nullptr;
		if (s == m_pendingDisconnect)
			m_pendingDisconnect = nullptr;
		delete s;
	}
}

// Fails only on an empty stack. Popping the last screen takes m_top from 1 to 0, and the next
// Update then terminates the client.
bool CTavnet::PopTavnetState(bool switchState)
{
	if (m_top - 1 < 0)
		return false;
	m_popped = true;
	--m_top;
	if (TavnetState* top = GetCurState())
	{
		// The uncovered screen takes over again: its old request is dropped and it registers for
		// online events anew. SwitchState follows only if the caller asks for it.
		top->CancelRequest();
		top->RegisterOnlineObject();
		if (switchState)
			top->SwitchState();
	}
	return true;
}

TavnetState* CTavnet::GetCurState()
{
	return m_top > 0 ? m_stack[m_top] : nullptr;
}

void CTavnet::ClearScreen()
{
	if (!m_graphics)
		return;
	m_graphics->SetClip(0, 0, 480, 320);
	m_graphics->m_color = 0xFF000000;
	m_graphics->FillRect(0, 0, 480, 320);
}

tavnet::CTavnetFont* CTavnet::GetFont(int i)
{
	return i >= 0 && i < kFonts ? m_fonts[i] : nullptr;
}

tavnet::CTavnetGraphics* CTavnet::GetGraphics()
{
	return m_graphics;
}

tavnet::CTavnetASprite* CTavnet::GetASprite(int i)
{
	return i >= 0 && i < kSprites ? m_sprites[i] : nullptr;
}

void CTavnet::DrawButton(tavnet::_TouchRect rect)
{
	if (!m_graphics)
		return;
	m_graphics->m_color = 0xFF0000FF;
	m_graphics->FillRect(rect.x, rect.y, rect.width, rect.height);
}

void CTavnet::DrawImage(tavnet::CTavnetImage* image, int x, int y, int anchor)
{
	if (m_graphics)
		m_graphics->DrawImage(image, x, y, anchor);
}

const char* CTavnet::GetLanguageCode() const
{
	// An index outside 0 to 5 falls back to "EN".
	return LANG_FOR_SERVER[m_language >= 0 && m_language < 6 ? m_language : 0];
}

void CTavnet::SetupScreen(tavnet::DisplayMode mode)
{
	const int m = mode == tavnet::DISPLAY_480x320 ? 0 : 0;
	m_screenWidth = kScreenSize[m].width;
	m_screenHeight = kScreenSize[m].height;
	m_camera.Init(this, false);
	m_renderer.m_camera = &m_camera;
	m_renderer.InvertAspect(this, nullptr);
	m_renderer.InvertAspect(this, nullptr);
}

void CTavnet::InitFont()
{
	// Names count from 1 and slots from 0: "font1" goes into slot 0 with spacing -6. Deleting the
	// old font first lets this run again without leaking.
	for (int i = 1; i <= kFonts; ++i)
	{
		tavnet::CTavnetFont* font = new tavnet::CTavnetFont();
		char name[16];
		std::snprintf(name, sizeof(name), "font%d", i);
		font->Load(name, "font");
		font->SetCharSpacing(szFontCharSpace[i - 1]);
		delete m_fonts[i - 1];
		m_fonts[i - 1] = font;
	}
}

void CTavnet::Initialize()
{
	// The engine's state is left as it was found.
	tavnet::TavnetGLState keep;
	InitMacPathForTVN();
	m_display = new tavnet::CTavnetDisplay();
	m_display->InitializeScreen();
	// Update takes a non-null m_graphics as the sign that Initialize has run.
	m_graphics = new tavnet::CTavnetGraphicsGL();
	m_display->m_mode = 0;
	SetupScreen((tavnet::DisplayMode)m_display->GetDisplayMode());

	m_resourceManager = new tavnet::CTavnetResourceManager();
	m_resFile = new tavnet::CTavnetResFile();
	if (!m_resFile->Open("tvn_font.pak"))
		m_resFile->Close();
	m_resourceManager->AddResFile(m_resFile);
	InitFont();
	// The font pack is registered only while the fonts load. It must be taken out and closed here
	// because the same object opens the resource pack next, and that one stays registered.
	m_resourceManager->RemoveResFile(m_resFile);
	m_resFile->Close();

	if (!m_resFile->Open("tvn_res.pak"))
	{
		delete m_resFile;
		m_resFile = nullptr;
	}
	else
		m_resourceManager->AddResFile(m_resFile);

	m_touchpad = new tavnet::CTavnetTouchpad();
	for (int i = 0; i < kSprites; ++i)
		m_sprites[i] = new tavnet::CTavnetASprite(k_sprites_name[i], nullptr, 1, false);

	m_strings = new tavnet::StringManager();
	tavnet::CTavnetResFile* strings = new tavnet::CTavnetResFile();
	if (!strings->Open("tvn_str.pak"))
	{
		delete strings;
		strings = nullptr;
	}
	m_resourceManager->AddResFile(strings);
	m_strings->load();
	// The string pack is unregistered before it is deleted, so the manager keeps no pointer to it.
	m_resourceManager->RemoveResFile(strings);
	delete strings;

	DisplayIndicator(m_window, false);

	// The client starts on the login screen (a caller may have put its own first screen).
	if (m_top == 0)
		PushTavnetState(new TavnetStateLogin(this));
}

void CTavnet::SetAdvertImage(tavnet::CGLImage* image)
{
	// Setting the same picture again must not delete it; null just drops the old one.
	if (image != m_advertImage)
		delete m_advertImage;
	m_advertImage = image;
}

bool CTavnet::Update()
{
	if (!m_graphics)
		Initialize();
	// While the indicator turns, a press is discarded, so the screens get no new touches.
	if (TVNIsIndicatorShown())
		m_touchPressed = false;
	m_touchpad->Update(m_touchX, m_touchY, m_touchPressed);
	m_touchpad->SetTouchEvent(m_event);

	if (m_popped || !m_dropped.empty())
	{
		// This runs before any screen is called in this frame, so no popped screen is still inside
		// a call made from Update.
		DeletePopped();
		m_popped = false;
		// The screen the waiting invitation was raised on may be gone now; it paints over
		// whatever is on top instead.
		if (auto* invitation = dynamic_cast<TavnetStateChatInvitation*>(m_pendingChatInvitation))
			invitation->SetLastState(GetCurState());
	}

	TavnetState* top = GetCurState();
	if (!top)
	{
		TerminateGame();
		tavnet::QB_DEBUG_FINALIZE();
		return m_terminated;
	}
	bool invitationShown = false;
	// The invitation pointer stays set after its push, so the stack is searched to keep it from
	// being pushed a second time. DeletePopped clears it once the screen is gone.
	for (int i = 1; i <= m_top; ++i)
		invitationShown = invitationShown || m_stack[i] == m_pendingChatInvitation;
	if (m_pendingChatInvitation && !invitationShown && top->State() != 10 && !top->IsProcess())
	{
		if (PushTavnetState(m_pendingChatInvitation))
		{
			m_pendingChatInvitation->CancelRequest();
			m_pendingChatInvitation->RegisterOnlineObject();
		}
	}
	// The top is asked for again, since the invitation may just have been pushed. Unlike the
	// invitation, this screen does not wait for a busy one.
	if (m_pendingDisconnect && GetCurState()->State() != 11)
	{
		// On success the stack owns the screen and the pointer is cleared; if the stack is full it
		// stays pending and is tried again next frame.
		if (PushTavnetState(m_pendingDisconnect))
			m_pendingDisconnect = nullptr;
	}
	// Either push may have changed the top, so the pointer read earlier can be out of date.
	top = GetCurState();
	top->UpdateAnimation();
	top->HandleEvent(m_event);
	Paint();
	return m_terminated;
}

void CTavnet::Paint()
{
	if (!m_graphics)
		return;
	const int now = m_showFps ? GetCurMTime() : 0;
	{
		tavnet::TavnetGLState keep;
		m_graphics->BeginDraw2D(320, 480);
		m_graphics->ResetClip();
		if (TavnetState* top = GetCurState())
			top->Paint();
		if (TVNIsIndicatorShown())
			PaintIndicator(m_graphics, m_indicatorFrame++);
		m_graphics->EndDraw2D();
	}
	if (m_showFps)
	{
		// The frame that closes the period is not counted itself. With a frame every 100 ms and a
		// last mark of 5000, the frames at 5100 to 6000 count 10, and the one at 6100 stores 10
		// and starts again from 0.
		if ((unsigned)now > (unsigned)(m_lastFpsTime + 1000))
		{
			m_lastFpsTime = now;
			m_fps = m_frameCounter;
			m_frameCounter = 0;
		}
		else
			++m_frameCounter;
	}
}

void CTavnet::RespondOrientation()
{
	if (TavnetPhotoChooser* chooser = TavnetPhotoChooser::Shown())
		chooser->Place();
	if (TavnetState* top = GetCurState())
		top->RespondOrientation();
}

void CTavnet::handleTouch(float x, float y, bool pressed)
{
	// The photo chooser over the screens takes every touch while it shows.
	if (TavnetPhotoChooser::DeliverTouch(x, y, pressed))
	{
		// Clearing the press also ends one that began before the chooser opened; otherwise the
		// screen below would go on seeing it held.
		m_touchPressed = false;
		return;
	}
	// Only the latest touch is kept, so several within one frame collapse into the last.
	m_touchX = x;
	m_touchY = y;
	m_touchPressed = pressed;
}

TavnetState* CTavnet::GetChatState()
{
	// All slots are searched, not just those up to m_top, so a popped screen still counts until it
	// is deleted.
	for (TavnetState* s : m_stack)
		if (s && s->State() == 6)
			return s;
	return nullptr;
}

int CTavnet::GetCurMTime()
{
	return TVNGetMSTime();
}

void CTavnet::SetPendingDisconnect(TavnetState* state)
{
	// A waiting screen belongs to the host until it is pushed, so a replaced one is deleted here;
	// passing the same one again keeps it.
	if (m_pendingDisconnect && m_pendingDisconnect != state)
		delete m_pendingDisconnect;
	m_pendingDisconnect = state;
}

tavnet::CGLImage* CTavnet::FindCachedImage(const char* name) const
{
	if (!name)
		return nullptr;
	for (int i = 0; i < m_textureCount; ++i)
		if (m_textures[i].name == name)
			return m_textures[i].image;
	return nullptr;
}

bool CTavnet::CacheImage(const char* name, tavnet::CGLImage* image)
{
	// On false the image still belongs to the caller. Nothing is evicted: the count only grows,
	// and the images live until the host is destroyed.
	if (!name || !image || m_textureCount >= kImageCacheSize)
		return false;
	// Names are not checked for duplicates; FindCachedImage returns the earliest entry.
	m_textures[m_textureCount].name = name;
	m_textures[m_textureCount].image = image;
	++m_textureCount;
	return true;
}
