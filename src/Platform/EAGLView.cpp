#include "Platform/EAGLView.h"

#include "Common/Assert.h"
#include "Common/ExampleEventReceiver.h"
#include "Common/Graphics.h"
#include "IGP/IGP.h"
#include "IGP/IGPViews.h"
#include "MediaPlayer/MusicManager.h"
#include "MediaPlayer/MusicPlayerController.h"
#include "NMGame.h"
#include "NMPlayerMgr.h"
#include "Platform/Accelerometer.h"
#include "Platform/OverlayAlert.h"
#include "Platform/Shell.h"
#include "Root.h"
#include "SfxEngine/SoundEngine.h"
#include "Utility/Log.h"
#include "Utility/UniqueTimer.h"

#include "CGameClock.h"
#include "irrlicht.h"

#include <GLES/gl.h>

bool stc_isKeyboardVisible = false;

namespace
{
	// The text field's frame in the portrait surface, per landscape side.
	const float kFieldFrameIphone[4] = {20, 198, 140, 64};
	const float kFieldFrameOther[4] = {160, 218, 140, 64};
	//! The game's keyboard buffers hold this many characters and their end.
	const size_t kFieldChars = 49;
	//! What the field offers on the phone: its keyboard of names and phone digits.
	const int kNamePhonePadKeyboard = 6;

	unsigned RealTime(NMGame* game)
	{
		return game->m_pTimer->GetRealTime();
	}
}

EAGLView::~EAGLView()
{
	dealloc();
}

bool EAGLView::initWithCoder(bool headless, std::string& error)
{
	if (!m_view.Create(headless, error))
		return false;
	m_animationInterval = 0.005;

	irr::SIrrlichtCreationParameters params;
	params.DriverType = irr::video::EDT_OPENGL;
	params.WindowSize = irr::core::dimension2d<irr::u32>(LOGIC_SCREEN_HEIGHT, LOGIC_SCREEN_WIDTH);
	params.Bits = 16;
	params.ZBufferBits = 16;
	params.DisplayHandle = reinterpret_cast<void*>(-1);
	params.ContextHandle = reinterpret_cast<void*>(-1);
	// The engine's start-up lines already go through the game's log.
	params.EventReceiver = Logging::TheEngineReceiver();
	m_pDevice = irr::createDeviceEx(params);
	if (!m_pDevice)
	{
		error = "cannot create the engine device";
		m_view.Destroy();
		return false;
	}

	m_pDevice->getLogger()->setLogLevel(static_cast<irr::ELOG_LEVEL>(Logging::EngineLogLevel()));

	g_bIphone = IsDeviceIphone();
	setStatusBarOrientation(g_bIphone ? 4 : 3);

	Root* root = new Root(m_pDevice);
	root->m_pDriver = m_pDevice->getVideoDriver();
	root->m_pDriver->setOrientation3D(g_bIphone ? irr::video::EOO_QUARTER_TURN : irr::video::EOO_THREE_QUARTER_TURN);

	NMGame* game = new NMGame();
	root->m_pGame = game;
	game->InitSystemPath();
	// The reorientation follows the player's option and turns the labels and the music panel.
	SetOrientationHandlers([] { return NMPlayerMgr::msSingleton && NMPlayerMgr::GetSingleton().m_bReorientation; },
		[] {
			NMGame::changeOrientationOfLables();
			if (MusicManager::msSingleton)
				MusicManager::GetSingleton().ChangeOrientation();
		});

	g_bIsReloadSoundsNeeded = !IsFirmwareSDK2();
	m_pOnline.reset(NMGame::NewOnlineClient(&m_view.GetOverlay()));
	// The online client sees every touch at its raw position, even while it is closed.
	SetRawTouchListener([this](int phase, float x, float y) {
		if (m_pOnline)
			m_pOnline->Touch(phase, x, y);
	});
	m_bCreated = true;
	return true;
}

void EAGLView::layoutSubviews()
{
	if (!m_bCreated || !s_firstStartUp)
		return;
	s_firstStartUp = false;
	m_view.BeginFrame();
	Root::GetSingleton().m_pGame->RenderLogo();
	m_view.Present();
}

void EAGLView::startAnimation()
{
	m_bTimerPending = true;
	// On the stepped clock the next frame is due at once: the loop never waits.
	if (irr::CGameClock::isStepped())
		return;
	m_timerDue = std::chrono::steady_clock::now()
		+ std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(m_animationInterval));
}

void EAGLView::resignActive()
{
	g_isInterrupted = true;
	if (s_nGameStep > 1)
	{
		SetInterrupt(true);
		stopAnimation();
	}
	if (igp)
		igp->HideNotify();
}

void EAGLView::becomeActive()
{
	if (!g_isInterrupted)
		return;
	g_isInterrupted = false;
	if (s_nGameStep > 1)
	{
		SetInterrupt(false);
		stopAnimation();
		startAnimation();
	}
	if (igp)
		igp->ShowNotify();
}

void EAGLView::setAnimationInterval(double seconds)
{
	m_animationInterval = seconds;
	if (m_bTimerPending)
	{
		stopAnimation();
		startAnimation();
	}
}

void EAGLView::setStatusBarOrientation(int orientation)
{
	m_nStatusBarOrientation = orientation;
	// The window shows the portrait surface turned to the landscape side in use; the
	// portrait bar of the catalogue leaves the picture as it is.
	if (orientation == 4)
		m_view.SetLandscapeSide(LandscapeSide::HomeLeft);
	else if (orientation == 3)
		m_view.SetLandscapeSide(LandscapeSide::HomeRight);
}

void EAGLView::drawView()
{
	// A stepped frame moves every clock of the game by one frame's time.
	irr::CGameClock::step();
	Root& root = Root::GetSingleton();
	NMGame* game = root.m_pGame;
	const bool measured = s_nGameStep > 1;
	const unsigned start = measured ? RealTime(game) : 0;

	const bool draws = !igp || igp->MustRender();
	if (draws)
		m_view.BeginFrame();

	irr::IrrlichtDevice* device = root.m_pDevice;
	irr::video::IVideoDriver* driver = root.m_pDriver;
	if (device->run())
	{
		// The streamed music is refilled from the main loop; the catalogue and online
		// client frames skip the game update that does it, so refill it here as well.
		SoundEngine_Update();
		MPMusicPlayerController::UpdateAll();
		if (m_pOnline && m_pOnline->IsRunning())
		{
			const int language = NMPlayerMgr::msSingleton ? NMPlayerMgr::GetSingleton().m_nLanguage : 0;
			m_pOnline->Frame(this, language, [this] {
				if (g_liveSupportReorientation)
					UpadateReorientation();
			});
		}
		else if (s_nGameStep == 0)
		{
			s_nGameStep = 1;
			game->RenderLogo();
		}
		else if (s_nGameStep == 1)
		{
			s_nGameStep = 2;
			game->StartUp();
			gTimeDelta = 5;
			createTextInput();
			if (m_pOnline)
				m_pOnline->Started();
			glClearColor(0, 0, 0, 1);
			glClear(GL_COLOR_BUFFER_BIT);
		}
		else
		{
			const unsigned now = RealTime(game);
			curTime = static_cast<int>(now);
			gRealTimeInterval = ClampFrameInterval(static_cast<int>(now) - recTime);

			if (igp)
			{
				if (!g_inIgp)
				{
					g_inIgp = true;
					setStatusBarOrientation(1);
					m_bStatusBarHidden = true;
				}
				game->UpdateIGP(gRealTimeInterval);
				if (igp && igp->MustRender())
				{
					glDisable(GL_LIGHTING);
					glDisable(GL_DEPTH_TEST);
					glDisable(GL_CULL_FACE);
					game->Render();
				}
			}
			else
			{
				if (g_inIgp)
				{
					g_inIgp = false;
					setStatusBarOrientation(g_bIphone ? 4 : 3);
				}
				if (IsSupportReorientation())
					UpadateReorientation();
				game->Update(gRealTimeInterval);
				driver->beginScene(true, true, irr::video::SColor(0xFF64658C), nullptr, nullptr);
				game->Render();
				driver->endScene();
				m_bStatusBarHidden = !game->IsIgm();
			}

			CountFrame(gRealTimeInterval);
			recTime = curTime;
		}
	}

	if (!igp || igp->MustRender())
		m_view.Present();
	m_view.TrimAfterLoading(driver->getTextureCount(), GLView::HeapFreeBytes());

	const double interval = measured ? NextFrameInterval(static_cast<int>(RealTime(game) - start))
									 : StartUpFrameInterval();
	setAnimationInterval(interval);
	stopAnimation();
	startAnimation();
}

void EAGLView::postMouse(int event, const std::vector<ViewTouch>& touches)
{
	// An alert on the overlay takes every touch while it shows.
	if (!touches.empty() && OverlayAlert::DeliverTouch(m_view.GetOverlay(), touches.back().phase, touches.back().x,
								touches.back().y))
		return;
	if (isInIGP())
	{
		handleTouchInIGP(touches);
		return;
	}
	if (touches.empty() || !m_pDevice)
		return;
	// One finger's event: the last touch of the set stands for all.
	const ViewTouch& touch = touches.back();
	irr::SEvent e;
	e.EventType = irr::EET_MOUSE_INPUT_EVENT;
	e.MouseInput.X = static_cast<irr::s32>(touch.x);
	e.MouseInput.Y = static_cast<irr::s32>(touch.y);
	e.MouseInput.Wheel = 0.0f;
	e.MouseInput.Shift = false;
	e.MouseInput.Control = false;
	e.MouseInput.ButtonStates = 0;
	e.MouseInput.Event = static_cast<irr::EMOUSE_INPUT_EVENT>(event);
	m_pDevice->postEventFromUser(e);
}

void EAGLView::touchesBegan(const std::vector<ViewTouch>& touches)
{
	postMouse(irr::EMIE_LMOUSE_PRESSED_DOWN, touches);
}

void EAGLView::touchesMoved(const std::vector<ViewTouch>& touches)
{
	postMouse(irr::EMIE_MOUSE_MOVED, touches);
}

void EAGLView::touchesEnded(const std::vector<ViewTouch>& touches)
{
	postMouse(irr::EMIE_LMOUSE_LEFT_UP, touches);
}

void EAGLView::touchesCancelled(const std::vector<ViewTouch>& touches)
{
	if (!touches.empty() && OverlayAlert::DeliverTouch(m_view.GetOverlay(), 4, touches.back().x, touches.back().y))
		return;
	if (isInIGP())
		handleTouchInIGP(touches);
}

void EAGLView::handleTouchInIGP(const std::vector<ViewTouch>& touches)
{
	// The catalogue's page stands upright in the window; its touches are in its points.
	const LandscapeSide side = m_view.GetLandscapeSide();
	for (ViewTouch t : touches)
		if (igp)
		{
			IGPCatalogueView::SurfaceToPage(side, t.prevX, t.prevY, t.prevX, t.prevY);
			IGPCatalogueView::SurfaceToPage(side, t.x, t.y, t.x, t.y);
			igp->handleTouch(Touch{t.phase, t.prevX, t.prevY, t.x, t.y, t.tapCount});
		}
}

void EAGLView::keyEvent(unsigned char key, bool down)
{
	if (!m_pDevice)
		return;
	// While a native view has the keyboard, the game sees none of the keys typed into it.
	if (down && m_view.GetOverlay().KeyDown(key))
	{
		m_fieldKeys.set(key);
		return;
	}
	if (!down && m_fieldKeys.test(key))
	{
		m_fieldKeys.reset(key);
		return;
	}
	irr::SEvent e;
	e.EventType = irr::EET_KEY_INPUT_EVENT;
	e.KeyInput.Char = 0;
	e.KeyInput.Key = static_cast<irr::EKEY_CODE>(key);
	e.KeyInput.PressedDown = down;
	e.KeyInput.Shift = false;
	e.KeyInput.Control = false;
	m_pDevice->postEventFromUser(e);
}

void EAGLView::UpadateReorientation()
{
	UpdatePhoneOrientation(g_bIphone);
	if (!g_changeOrientation)
		return;
	g_changeOrientation = false;
	g_bIphone = !g_bIphone;
	setStatusBarOrientation(g_bIphone ? 4 : 3);
	Root::GetSingleton().m_pDriver->setOrientation3D(g_bIphone ? irr::video::EOO_QUARTER_TURN : irr::video::EOO_THREE_QUARTER_TURN);
	ChangeOrientation();
	if (m_pTextInput)
	{
		m_pTextInput->SetCenter(GLView::kSurfaceWidth - m_pTextInput->CenterX(),
			GLView::kSurfaceHeight - m_pTextInput->CenterY());
		m_pTextInput->SetRotation(NativeViewTurn());
	}
	// The keyboard comes back on the new side.
	if (stc_isKeyboardVisible)
	{
		setKeyboardInputVisible(false);
		setKeyboardInputVisible(true);
	}
	if (m_pOnline)
		m_pOnline->SetOrientation(g_bIphone);
}

void EAGLView::dealloc()
{
	if (!m_bCreated)
		return;
	m_bCreated = false;
	if (Root::msSingleton)
	{
		NMGame* game = Root::GetSingleton().m_pGame;
		if (game)
		{
			// Closed during the logo frame: start-up never made the managers.
			if (s_nGameStep > 1)
				game->ShutDown();
			delete game;
			Root::GetSingleton().m_pGame = nullptr;
		}
		delete Root::msSingleton;
	}
	if (m_pDevice)
		m_pDevice->drop();
	m_pDevice = nullptr;
	stopAnimation();
	// The view's native subviews go with it.
	NMGame::removeLabels();
	m_pTextInput.reset();
	m_bInputDone = false;
	stc_isKeyboardVisible = false;
	m_fieldKeys.reset();
	// Objects of the shell the phone reclaims with the process.
	delete igp;
	igp = nullptr;
	SetRawTouchListener(nullptr);
	SetOrientationHandlers(nullptr, nullptr);
	m_pOnline.reset();
	Accelerometer::releaseSharedInstance();
	m_view.Destroy();
}

float EAGLView::NativeViewTurn()
{
	// The phone's own constants, a little short of quarter turns.
	return g_bIphone ? 4.71f : 1.57f;
}

void EAGLView::insertText(const std::string& utf8)
{
	m_view.GetOverlay().InsertText(utf8);
}

void EAGLView::createTextInput()
{
	m_pTextInput = std::make_unique<OverlayTextField>();
	OverlayTextField& field = *m_pTextInput;
	const float* frame = g_bIphone ? kFieldFrameIphone : kFieldFrameOther;
	field.SetFrame(frame[0], frame[1], frame[2], frame[3]);
	field.SetShouldReturn([this](OverlayTextField& f) { return textFieldShouldReturn(f); });
	field.SetReturnKeyNeedsText(true);
	field.SetKeyboardType(kNamePhonePadKeyboard);
	field.SetMaxLength(kFieldChars);
	field.SetRotation(NativeViewTurn());
}

void EAGLView::setKeyboardInputVisible(bool visible)
{
	Overlay& overlay = m_view.GetOverlay();
	if (m_pTextInput && visible)
	{
		m_pTextInput->SetHidden(false);
		if (m_pTextInput->Layer() != &overlay)
			overlay.AddSubview(m_pTextInput.get());
		overlay.MakeFirstResponder(m_pTextInput.get());
	}
	else if (m_pTextInput)
	{
		m_bInputDone = false;
		m_pTextInput->SetHidden(true);
		overlay.ResignFirstResponder(m_pTextInput.get());
		overlay.RemoveSubview(m_pTextInput.get());
	}
	stc_isKeyboardVisible = visible;
}

void EAGLView::hideTextInput()
{
	if (m_pTextInput)
		m_pTextInput->SetHidden(true);
}

void EAGLView::getTextInput(std::uint16_t* buffer, int* length, int capacity)
{
	int n = 0;
	if (m_pTextInput && buffer)
	{
		const std::u16string& text = m_pTextInput->Text();
		for (; n < capacity && n < static_cast<int>(text.size()); ++n)
			buffer[n] = text[n];
	}
	if (length)
		*length = n;
}

void EAGLView::setTextInput(const std::uint16_t* text, int length)
{
	if (m_pTextInput)
		m_pTextInput->SetText(text && length > 0 ? std::u16string(text, text + length) : std::u16string());
	m_bInputDone = false;
}

bool EAGLView::textFieldShouldReturn(OverlayTextField&)
{
	m_bInputDone = true;
	return true;
}
