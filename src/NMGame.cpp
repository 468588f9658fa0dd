/*
 * Builds the game's managers in one fixed sequence, drives them frame by frame and takes them down
 * again. StartUp has to finish before the first Update or Render, since both use managers and the
 * cheat menu without testing that they exist. Update brings the clock and the input devices up to
 * date before the state manager reads them, and Render then paints the state, the scene and the
 * overlays on top. While m_bInIGP is set, both stop early. ShutDown deletes the managers; the
 * destructor later releases what the game object lent to others, namely the clock, event receiver,
 * text layers and sound player.
 */
#include "NMGame.h"

#include "3D/AvatarManager.h"
#include "3D/CoachManager.h"
#include "3D/NMCOpenGLMaterialRenderer.h"
#include "3D/NMStageManager.h"
#include "3D/NMTextSceneNode.h"
#include "Common/AnimObject2D.h"
#include "Common/ASpriteManager.h"
#include "Common/BinaryPackageManager.h"
#include "Common/BinaryPackageStream.h"
#include "Common/Config.h"
#include "Common/ExampleEventReceiver.h"
#include "Common/FileStream.h"
#include "Common/Graphics.h"
#include "Common/DataFolderArchive.h"
#include "Common/InputManager.h"
#include "Common/Keyboard.h"
#include "Common/LuaHelper.h"
#include "Common/MemoryLog.h"
#include "Common/Mouse.h"
#include "Common/PhysicsEngine.h"
#include "Common/TouchPad.h"
#include "FontManager.h"
#include "Game/TavnetOverlayClient.h"
#include "GSManager.h"
#include "GameMenu/MenuCheat.h"
#include "GameMenu/PageLanguage.h"
#include "GameMenu/PageTB.h"
#include "GameModeDatabase.h"
#include "IGP/IGPSendInfo.h"
#include "Lang.h"
#include "MediaPlayer/MusicManager.h"
#include "MiniGame/MiniGameDatabase.h"
#include "MiniGame/MiniGameFactory.h"
#include "MiniGame/MiniGameServices.h"
#include "MiniGameListBase.h"
#include "NMPlayerMgr.h"
#include "Platform/Shell.h"
#include "Root.h"
#include "SfxEngine/MP3SoundPlayer.h"
#include "UnlockSystem.h"
#include "Utility/Log.h"
#include "Utility/Math.h"
#include "Utility/UniqueTimer.h"

#include "irrlicht.h"
#include "lua_tinker/lua_tinker.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cwchar>

namespace
{
	const char* const kRegisterScript = "data/minigames/register.lua";
	const char* const kUpdateFolder = "data/update";

	// Engine key codes.
	const unsigned char KEY_SHIFT = 16;
	const unsigned char KEY_CONTROL = 17;
	const unsigned char KEY_F = 70;
	const unsigned char KEY_L = 76;
	const unsigned char KEY_PLUS = 187;
	const unsigned char KEY_MINUS = 189;

	// The device is found by the name StartUp gave it, and the cast is unchecked, so "KEYBOARD_0"
	// must stay a keyboard device.
	Keyboard* GetKeyboard()
	{
		return static_cast<Keyboard*>(InputManager::GetSingleton().GetInputDevice("KEYBOARD_0"));
	}

	Mouse* GetMouse()
	{
		return static_cast<Mouse*>(InputManager::GetSingleton().GetInputDevice("MOUSE_0"));
	}

	// Opening the file is the test, so a script inside a mounted archive counts as well as one on
	// disk.
	bool RegisterScriptExists()
	{
		irr::io::IReadFile* file = Root::GetSingleton().m_pDevice->getFileSystem()->createAndOpenFile(kRegisterScript);
		if (!file)
			return false;
		SAFE_DROP(file);
		return true;
	}

	// Takes the pointer by reference so the owner's copy becomes null and a second call does
	// nothing.
	template <typename T>
	void Delete(T*& p)
	{
		delete p;
		p = nullptr;
	}

	// The managers are made with a bare new and reached through msSingleton, so that pointer is
	// what gets deleted; a null one is skipped by delete.
	template <typename T>
	void DeleteSingleton()
	{
		delete T::msSingleton;
	}
}

// Regions 0 top middle, 1 left middle, 2 right middle.
const int NMGame::k_CheatSequence[9] = {0, 0, 1, 2, 1, 2, 0, 1, 2};
int NMGame::s_nDebugLang = 0;
bool NMGame::s_bFpsDebug = false;

// The clock and the address of m_fGlobalAlpha are handed out globally here, so the destructor must
// withdraw both before this object's memory goes.
NMGame::NMGame()
	: m_pTimer(nullptr), m_fGlobalAlpha(1.0f), m_pIGPSendInfo(nullptr), m_bIGPDone(0), m_bInIGP(0),
	  m_bBackFromIGP(0), m_bInterrupted(0), m_pEventReceiver(nullptr), m_pLuaState(nullptr),
	  m_pTextLayer{nullptr, nullptr}, m_pSoundPlayer(nullptr), m_nSceneStyle(0), m_pMenuCheat(nullptr)
{
	m_pTimer = new UniqueTimer();
	UniqueTimer::SetGameClock(m_pTimer);
	SetGlobalAlphaSource(&m_fGlobalAlpha);
	TouchPad::Init();
}

NMGame::~NMGame()
{
	Delete(m_pIGPSendInfo);
	if (m_pEventReceiver)
	{
		// The device would keep a pointer to the deleted receiver, so the logging receiver takes
		// its place first. Root or its device may already be gone, in which case there is nothing
		// to hand back.
		if (Root::msSingleton && Root::GetSingleton().m_pDevice)
			Root::GetSingleton().m_pDevice->setEventReceiver(Logging::TheEngineReceiver());
		Delete(m_pEventReceiver);
	}
	UniqueTimer::SetGameClock(nullptr);
	Delete(m_pTimer);
	for (int i = 0; i < TEXT_LAYER_COUNT; ++i)
	{
		// Font is cleared only if it still points at this layer, so a layer set later by someone
		// else stays. The drop gives back the reference StartUp took with grab.
		if (m_pTextLayer[i] && Font::GetTextLayer(static_cast<NMTextNodeLayer>(i)) == m_pTextLayer[i])
			Font::SetTextLayer(static_cast<NMTextNodeLayer>(i), nullptr);
		SAFE_DROP(m_pTextLayer[i]);
	}
	// The shared pointer is withdrawn before the player is deleted, and only when it is still this
	// one.
	if (MiniGameServices::GetSoundPlayer() == m_pSoundPlayer)
		MiniGameServices::SetSoundPlayer(nullptr);
	Delete(m_pSoundPlayer);
	SetGlobalAlphaSource(nullptr);
}

void NMGame::InitSystemPath()
{
	// "data/..." names are looked up in the application's data folder, ignoring case.
	char folder[sizeof(appPath) + 8];
	// appPath is joined without a separator, so it has to end with one.
	std::snprintf(folder, sizeof(folder), "%sdata", appPath);
	irr::io::IFileSystem* fs = Root::GetSingleton().m_pDevice->getFileSystem();
	fs->addFileArchive(new DataFolderArchive(fs, fs->getAbsolutePath(folder)));
}

bool NMGame::StartUp()
{
	Root& root = Root::GetSingleton();
	irr::IrrlichtDevice* device = root.m_pDevice;
	// A repeated start then lists only its own steps.
	m_startUpOrder.clear();

	// 1. Sound first: everything after may play.
	m_pSoundPlayer = new MP3SoundPlayer();
	MiniGameServices::SetSoundPlayer(m_pSoundPlayer);
	Trace("SoundPlayer");

	// 2. The game's material renderers.
	InitVideoDriver(root.m_pDriver);
	Trace("MaterialRenderers");

	// 3. Touches and keys.
	m_pEventReceiver = new ExampleEventReceiver();
	device->setEventReceiver(m_pEventReceiver);
	Trace("ExampleEventReceiver");

	// 4. Resources and input.
	new BinaryPackageManager();
	Trace("BinaryPackageManager");
	new FontManager();
	Trace("FontManager");
	new ASpriteManager();
	Trace("ASpriteManager");
	new InputManager();
	Trace("InputManager");
	// Both devices must exist before step 7, which looks them up by name to fill G_KEYBOARD and
	// G_MOUSE.
	InputManager::GetSingleton().CreateInputDevice(INPUT_DEVICE_KEYBOARD, "KEYBOARD_0");
	InputManager::GetSingleton().CreateInputDevice(INPUT_DEVICE_MOUSE, "MOUSE_0");
	Trace("KEYBOARD_0");
	Trace("MOUSE_0");

	// 5. Drawing and the log.
	root.m_pGraphics = new Graphics();
	Trace("Graphics");
	Log::Initialize("balance.log");
	Trace("Log");

	// 6. Scripts: the scripts' libraries, then the game's classes.
	m_pLuaState = lua_tinker::open();
	// Root holds a second copy of the state pointer; ShutDown has to clear both.
	root.m_pLuaState = m_pLuaState;
	Trace("LuaState");
	lua_State* L = m_pLuaState;
	// lua_tinker attaches a class's metatable when an object is pushed, so the classes are
	// registered before step 7 pushes objects as globals. The other way round, scripts would get
	// objects without methods.
	InputDevice::RegisterForLua(L);
	AnimObject2D::RegisterForLua(L);
	FileStream::RegisterForLua(L);
	BinaryPackageStream::RegisterForLua(L);
	LuaMath::RegisterForLua(L);
	Log::RegisterForLua(L);
	Graphics::RegisterForLua(L);
	UniqueTimer::RegisterForLua(L);

	// 7. The scripts' globals.
	lua_tinker::set(L, "G_KEYBOARD", GetKeyboard());
	lua_tinker::set(L, "G_MOUSE", GetMouse());
	lua_tinker::set(L, "G_GFX", root.m_pGraphics);
	lua_tinker::set(L, "G_TIMER", m_pTimer);
	lua_tinker::set(L, "SCREEN_WIDTH", SCREEN_WIDTH);
	lua_tinker::set(L, "SCREEN_HEIGHT", SCREEN_HEIGHT);
	lua_tinker::set(L, "TICK_PER_FRAME", kFrameMilliseconds);
	// Defined before step 9, so the function is already there when the register script runs.
	lua_tinker::def(L, "RegisterScriptMiniGame", &RegisterScriptMiniGame);

	// 8. Players, minigames, modes and the script runner.
	new NMPlayerMgr();
	Trace("NMPlayerMgr");
	(new MiniGameDatabase())->Initialize();
	Trace("MiniGameDatabase");
	new GameModeDatabase();
	Trace("GameModeDatabase");
	new MiniGameListBase();
	Trace("MiniGameListBase");
	new LuaHelper();
	Trace("LuaHelper");

	// 9. Minigames added by scripts, then those of update archives.
	if (RegisterScriptExists())
		LuaHelper::GetSingleton().ExecuteScript(kRegisterScript);
	// Needs the minigame database, the list and LuaHelper from step 8, because it may run the
	// register script again.
	DetectUpdate();

	// 10.
	LuaHelper::GetSingleton().ExecuteScript("data/scripts/strict.lua");
	LuaHelper::GetSingleton().ExecuteScript("data/scripts/utility.lua");
	LuaHelper::GetSingleton().ExecuteScript("data/scripts/keycodes.lua");
	Trace("StartUpScripts");

	// 11.
	new PhysicsEngine();
	Trace("PhysicsEngine");
	new NMStageManager();
	Trace("NMStageManager");

	// 12. The text layers, made by the game's node factory in the stage's scene.
	irr::scene::ISceneManager* smgr = device->getSceneManager();
	static const char* const kLayerNames[TEXT_LAYER_COUNT] = {"TEXT_NODE_LAYER_00", "TEXT_NODE_LAYER_01"};
	for (int i = 0; i < TEXT_LAYER_COUNT; ++i)
	{
		// Irrlicht's own factory holds index 0, so index 1 is the first one added after it; it
		// must be registered before this loop runs.
		irr::scene::ISceneNode* layer = smgr->getSceneNodeFactory(1)->addSceneNode("NMTextSceneNode", nullptr);
		NM_ASSERT(layer);
		layer->setName(kLayerNames[i]);
		layer->setPosition(irr::core::vector3df(0, 0, 330));
		// This extra reference keeps the layer alive when ShutDown empties the scene; the
		// destructor drops it.
		layer->grab();
		m_pTextLayer[i] = layer;
		Font::SetTextLayer(static_cast<NMTextNodeLayer>(i), layer);
	}
	Trace("TEXT_NODE_LAYER_00");
	Trace("TEXT_NODE_LAYER_01");

	// 13.
	(new PageTB())->CreateMenuItemSceneNode(0);
	Trace("PageTB");
	new MiniGameFactory();
	Trace("MiniGameFactory");
	new UnlockSystem();
	Trace("UnlockSystem");

	// 14.
	(new AvatarManager())->Init();
	Trace("AvatarManager");
	NMPlayerMgr::GetSingleton().LoadGlobal();
	Trace("LoadGlobal");

	// 15. The coach of the player in use.
	CoachManager* coach = new CoachManager();
	// A profile outside the player slots leaves the coach at 0, and so does a stored id outside 0
	// to 3: a record holding 7 gives coach 0. The loop below then enables that coach and disables
	// the others.
	const int profile = AvatarManager::GetSingleton().GetCurrentProfileID();
	int coachId = 0;
	if (profile >= 0 && profile < PLAYER_SLOT_COUNT)
		coachId = NMPlayerMgr::GetSingleton().GetPlayer(profile)->GetPlayerRecord().nCoachId;
	if (coachId < 0 || coachId > 3)
		coachId = 0;
	coach->m_nDefaultCoachID = coachId;
	coach->Init();
	for (int id = 0; id < COACH_ID_MAX; ++id)
		coach->SetCoachEnable(id == coachId, id);
	Trace("CoachManager");

	// 16.
	new GSManager();
	Trace("GSManager");

	// 17. English until the player's language is known.
	LangMgr::SetLangId(LangMgr::LANG_EN);
	LangMgr::LoadStringRes("data/text/gamestring_en.bin", LangMgr::TEXT_GAMESTRING, 497);
	LangMgr::LoadStringRes("data/text/coachstring_en.bin", LangMgr::TEXT_COACHSTRING, 1129);
	LangMgr::LoadStringRes("data/text/creditsstring_en.bin", LangMgr::TEXT_CREDITSSTRING, 133);
	Trace("StringTables");

	// 18.
	const PlayerRecord& record = NMPlayerMgr::GetSingleton().GetCurPlayer()->GetPlayerRecord();
	// The volumes come from the current player's record, so LoadGlobal in step 14 has to come
	// first.
	m_pSoundPlayer->SetMusicVolume(record.nMusicVolume);
	m_pSoundPlayer->SetSoundEffectVolume(record.nSoundEffectVolume);
	Trace("Volumes");

	// 19. The first screen.
	GSManager::GetSingleton().ChangeGameState(tagStateParamPool(GS_LANGUAGE_SELECTION));
	Trace("GS_LANGUAGE_SELECTION");

	// 20.
	new MusicManager();
	Trace("MusicManager");
	m_pMenuCheat = new MenuCheat();
	Trace("MenuCheat");
	return true;
}

void NMGame::Update(int)
{
	// Runs ahead of InputManager's update, so device state read here is still that of the previous
	// frame.
	m_pMenuCheat->Update();

	m_pTimer->Tick();
	m_pSoundPlayer->Update();

	// Refreshed before the pages and states below, so their key and mouse tests refer to this
	// frame.
	InputManager::GetSingleton().Update();
	TouchPad::Update();

	PageTB::GetSingleton().Update();
	NMStageManager::GetSingleton().Update();
	CoachManager::GetSingleton().Update();
	AvatarManager::GetSingleton().Update();
	GSManager::GetSingleton().Update();

	// With the catalogue open the managers still run, but the cheat gesture and the language key
	// are ignored.
	if (m_bInIGP)
		return;

	// Nothing of this line stays visible: the frame's scene clears first.
	irr::video::IVideoDriver* driver = Root::GetSingleton().m_pDriver;
	driver->setMaterial(irr::video::SMaterial());
	driver->draw3DLine(irr::core::vector3df(0, 0, 0), irr::core::vector3df(0, 0, 1), irr::video::SColor(0xFFFFFFFF));

	if (IsShowCheatMenu())
		m_pMenuCheat->m_bShow = !m_pMenuCheat->m_bShow;

	Keyboard* keyboard = GetKeyboard();
	if (keyboard && keyboard->WasKeyPressed(KEY_L) && keyboard->IsKeyDown(KEY_CONTROL))
	{
		PageLanguage page;
		page.SelectLanguage(s_nDebugLang);
		// The language is applied before the step, so the first press selects 0, the second 1, and
		// after the last one it wraps to 0.
		s_nDebugLang = (s_nDebugLang + 1) % LangMgr::k_LangNum;
	}
}

void NMGame::Render()
{
	// Everything later in this function lies over what the state paints here; with the catalogue
	// open this is the whole frame.
	GSManager::GetSingleton().Paint();
	if (m_bInIGP)
		return;

	irr::scene::ISceneManager* smgr = Root::GetSingleton().m_pDevice->getSceneManager();
	smgr->update(-123456.0f, false);
	smgr->drawAll();

	// Text drawn this frame must not carry over.
	for (irr::scene::ISceneNode* layer : m_pTextLayer)
		if (layer)
			static_cast<NMTextSceneNode*>(layer)->ClearMeshBuffers();

	Keyboard* keyboard = GetKeyboard();
	if ((keyboard && keyboard->WasKeyPressed(KEY_F) && keyboard->IsKeyDown(KEY_CONTROL))
		|| m_pMenuCheat->IsInputCommand(MenuCheat::CHEAT_SHOW_DEBUG_INFO))
		s_bFpsDebug = !s_bFpsDebug;

	if (s_bFpsDebug)
	{
		if (keyboard && keyboard->WasKeyPressed(KEY_PLUS) && keyboard->IsKeyDown(KEY_SHIFT))
			gTimeDelta += 1;
		else if (keyboard && keyboard->WasKeyPressed(KEY_MINUS) && keyboard->IsKeyDown(KEY_SHIFT))
			gTimeDelta -= 1;
		// The limits apply in each frame the overlay is on, not just after a key, so a value set
		// elsewhere is pulled in too: 0 becomes 1 and 250 becomes 200.
		if (gTimeDelta < 1)
			gTimeDelta = 1;
		if (gTimeDelta > 200)
			gTimeDelta = 200;

		if (FontManager::msSingleton)
		{
			Font* font = LangMgr::IsJapanese()
				? FontManager::GetSingleton().GetFont(FontManager::FONT_JAPANESE, 0, 1.0f, 0xFFFFFFFF)
				: FontManager::GetSingleton().GetFont(FontManager::FONT_T, -5, 0.5f, 0xFFFFFFFF);
			if (font)
			{
				GFX_Start2DRender();
				wchar_t text[32];
				// The cast drops the fraction, so 59.9 shows as 59. The longest text is 4 + 11 + 4
				// + 3 = 22 characters plus the terminator, which fits in 32.
				std::swprintf(text, 32, L"FPS:%d TD:%d", static_cast<int>(gFps), gTimeDelta);
				// The font belongs to the manager, so its colour is put back for whoever draws
				// with it next.
				const irr::u32 previous = font->GetFontColor();
				font->SetFontColor(0xFFFFFFFF);
				font->DrawText(text, 70, 400, Font::FONT_ALIGN_LEFT, -1, 2);
				font->SetFontColor(previous);
				GFX_End2DRender();
			}
		}
	}

	// The fade comes after the debug text and covers it; the cheat menu is painted last and stays
	// visible above the fade.
	GSManager::GetSingleton().PaintFade();
	NM_ASSERT(m_pMenuCheat);
	m_pMenuCheat->Paint();
}

// Draws a complete frame with its own beginScene and endScene, so it must not be called inside
// another one. Without the logo image the screen stays plain white.
void NMGame::RenderLogo()
{
	irr::video::IVideoDriver* driver = Root::GetSingleton().m_pDriver;
	driver->beginScene(true, true, irr::video::SColor(0xFF64658C));
	driver->draw2DRectangle(irr::video::SColor(0xFFFFFFFF),
		irr::core::rect<irr::s32>(0, 0, static_cast<int>(LOGIC_SCREEN_WIDTH * 1.5f),
			static_cast<int>(LOGIC_SCREEN_HEIGHT * 1.5f)));
	irr::video::ITexture* logo = driver->getTexture(g_bIphone ? "data/2d/logo_iphone.png" : "data/2d/logo_mac.png");
	if (logo)
		driver->draw2DImage(logo, irr::core::position2d<irr::s32>(96, -16));
	driver->endScene();
	// This empties the driver's whole texture cache, not just the logo, so no texture pointer
	// obtained earlier may be relied on afterwards.
	driver->removeAllTextures();
}

void NMGame::DetectUpdate()
{
	irr::io::IFileSystem* fs = Root::GetSingleton().m_pDevice->getFileSystem();

	// The folder belongs to the application, wherever the program was started from; a
	// missing folder lists nothing.
	char folder[sizeof(appPath) + 16];
	// snprintf returns the length it wanted to write, so a result of the buffer size or more means
	// the path was cut; a cut path is not used.
	const int n = std::snprintf(folder, sizeof(folder), "%s%s", appPath, kUpdateFolder);
	if (n < 0 || n >= static_cast<int>(sizeof(folder)))
		return;
	// createFileList reads the working directory, so the folder is entered just for that call and
	// left again before anything else opens a relative name.
	const irr::io::path previous = fs->getWorkingDirectory();
	if (!fs->changeWorkingDirectoryTo(folder))
		return;
	irr::io::IFileList* list = fs->createFileList();
	fs->changeWorkingDirectoryTo(previous);
	if (!list)
		return;

	// Goes from the last entry to the first, and each mounted zip moves to the front, so the
	// earliest entry wins: with a.zip and b.zip listed in that order, b is mounted first and a
	// then goes ahead of it. The register runs inside the loop because the next archive may hide
	// this one's script. The signed index lets an empty list start at -1 and skip the loop.
	for (irr::s32 i = static_cast<irr::s32>(list->getFileCount()) - 1; i >= 0; --i)
	{
		const irr::io::path& name = list->getFullFileName(static_cast<irr::u32>(i));
		const irr::s32 dot = name.findLast('.');
		// An entry without a dot is passed over entirely; one with another ending mounts nothing
		// but still runs the register below, so the script must stand being run repeatedly.
		if (dot < 0)
			continue;
		// The comparison is case-sensitive, so "ZIP" does not match.
		if (name.subString(static_cast<irr::u32>(dot + 1), name.size()) == "zip")
		{
			if (fs->addFileArchive(name, true, false, irr::io::EFAT_ZIP))
			{
				// An update replaces files of the same name in the data folder.
				const irr::u32 count = fs->getFileArchiveCount();
				// A newly added archive is last, and the move is relative: with 3 archives it sits
				// at index 2 and moves by -2 to index 0, where the file system looks first.
				fs->moveFileArchive(count - 1, -static_cast<irr::s32>(count - 1));
			}
		}
		// A data folder without the register has no script minigames to refresh.
		if (RegisterScriptExists())
			LuaHelper::GetSingleton().ExecuteScript(kRegisterScript);
	}
	list->drop();
}

void NMGame::ShutDown()
{
	// The state manager goes first, while the managers its states may use still exist. The sound
	// player, clock, event receiver and text layers are left for the destructor.
	DeleteSingleton<GSManager>();
	DeleteSingleton<AvatarManager>();
	DeleteSingleton<CoachManager>();
	DeleteSingleton<FontManager>();
	DeleteSingleton<PageTB>();
	DeleteSingleton<NMPlayerMgr>();
	NMStageManager::GetSingleton();
	// The scene is emptied while the stage manager still exists; the text layers outlive this
	// through their extra reference.
	Root::GetSingleton().m_pDevice->getSceneManager()->getRootSceneNode()->removeAll();
	DeleteSingleton<NMStageManager>();
	DeleteSingleton<PhysicsEngine>();
	if (m_pLuaState)
	{
		// Closing the state runs the finalizers of objects the scripts still hold, so it comes
		// before the input devices and the Graphics object, which script globals point to, are
		// deleted.
		lua_close(m_pLuaState);
		m_pLuaState = nullptr;
		Root::GetSingleton().m_pLuaState = nullptr;
	}
	DeleteSingleton<BinaryPackageManager>();
	DeleteSingleton<ASpriteManager>();
	DeleteSingleton<InputManager>();
	DeleteSingleton<MiniGameFactory>();
	DeleteSingleton<MiniGameDatabase>();
	DeleteSingleton<GameModeDatabase>();
	DeleteSingleton<MiniGameListBase>();
	Root& root = Root::GetSingleton();
	delete root.m_pGraphics;
	root.m_pGraphics = nullptr;
	DeleteSingleton<LuaHelper>();
	DeleteSingleton<MusicManager>();
	DeleteSingleton<UnlockSystem>();
	Delete(m_pMenuCheat);
}

void NMGame::UpdateIGP(int)
{
	// Input, touches and sound are not updated here, so the device state stays as the last full
	// Update left it.
	m_pTimer->Tick();
	GSManager::GetSingleton().Update();
}

// Resuming unpauses the sound first and then asks the state manager for its pause state. The sound
// player may be missing, but the state manager must exist whenever on is false.
void NMGame::SetInterrupt(bool on)
{
	m_bInterrupted = on;
	if (m_pSoundPlayer)
	{
		if (on)
			m_pSoundPlayer->PauseAll();
		else
		{
			m_pSoundPlayer->UnpauseAll();
			GSManager::GetSingleton().SetPauseState();
		}
	}
	else if (!on)
		GSManager::GetSingleton().SetPauseState();
}

bool NMGame::IsIgm() const
{
	return GSManager::GetSingleton().IsIgm();
}

// Keeps a sliding window of region hits. A wrong region does not reset it, and releases elsewhere
// are ignored: after 0, 0, 0, 1, 2, 1, 2, 0, 1 a release in region 2 pushes out the first 0 and
// the remaining nine match. Since each call may add a hit, call it once a frame.
bool NMGame::IsShowCheatMenu()
{
	const Mouse* mouse = GetMouse();
	const int x = mouse->GetCursorX();
	const int y = mouse->GetCursorY();
	int region = -1;
	// The three regions are squares with inclusive edges and do not overlap, so the order of the
	// tests does not matter. Each starts at x 67 or beyond, so the x > 66 test shuts none of them
	// out.
	if (mouse->WasButtonReleased(MOUSE_BUTTON_LEFT) && x > 66)
	{
		if (x >= 400 && x <= 490 && y >= 0 && y <= 90)
			region = 0;
		else if (x >= 67 && x <= 157 && y >= 210 && y <= 300)
			region = 1;
		else if (x >= 710 && x <= 800 && y >= 210 && y <= 300)
			region = 2;
	}
	if (region >= 0)
	{
		if (m_inputedCodes.size() >= 9)
			m_inputedCodes.erase(m_inputedCodes.begin());
		m_inputedCodes.push_back(region);
	}
	// The size is tested first because std::equal compares only as many entries as the vector
	// holds; without it an empty window, or a single 0, would already match.
	if (m_inputedCodes.size() == 9 && std::equal(m_inputedCodes.begin(), m_inputedCodes.end(), k_CheatSequence))
	{
		// Left in place, the matching window would report the gesture again in the next frame and
		// toggle the menu back.
		m_inputedCodes.clear();
		return true;
	}
	return false;
}

// Leaves the gesture's window untouched, and its zone overlaps none of the three regions.
bool NMGame::IsClickDebugRect()
{
	const Mouse* mouse = GetMouse();
	const int x = mouse->GetCursorX();
	const int y = mouse->GetCursorY();
	return mouse->WasButtonReleased(MOUSE_BUTTON_LEFT) && x >= 67 && x <= 157 && y >= 0 && y <= 90;
}

void SetInterrupt(bool on)
{
	// Root must already hold the game object when the shell calls this.
	NMGame* game = Root::GetSingleton().m_pGame;
	NM_ASSERT(game);
	game->SetInterrupt(on);
}

bool IsIgm()
{
	NMGame* game = Root::GetSingleton().m_pGame;
	NM_ASSERT(game);
	return game->IsIgm();
}

OverlayClient* NMGame::NewOnlineClient(Overlay* overlay)
{
	return new TavnetOverlayClient(overlay);
}
