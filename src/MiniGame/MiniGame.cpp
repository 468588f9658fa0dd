/*
 * Gives a derived minigame its life cycle and shared services. The constructor builds a private
 * scene manager and camera. Initialize, which must run before a title is shown or a point
 * converted, then loads the title texture and tuning table, makes the two title nodes, sets the
 * viewport and calls the Load hook. From then on SetMiniGameState prepares each phase, and
 * CalcAnswerSpeed and SetAnswerResult judge the answer by the clock that the answer phase started.
 * Title setters rebuild their node's mesh, which RenderTitleNodes draws later. The zoom pulse is
 * static, so all instances share one running animation.
 */
#include "MiniGame/MiniGame.h"

#include "3D/NMSceneNodeAnimatorFactory.h"
#include "3D/NMSceneNodeFactory.h"
#include "3D/NMTextSceneNode.h"
#include "Common/Assert.h"
#include "Common/GameHelper.h"
#include "Common/Graphics.h"
#include "Common/InputManager.h"
#include "Common/Keyboard.h"
#include "Common/Mouse.h"
#include "FontManager.h"
#include "GameMode/NMMode.h"
#include "Lang.h"
#include "MiniGame/MiniGameDatabase.h"
#include "MiniGame/MiniGameServices.h"
#include "MiniGame/TutoCursor.h"
#include "Root.h"
#include "Utility/Log.h"
#include "Utility/Math.h"
#include "Utility/MyStream.h"
#include "Utility/UniqueTimer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

// Indexed by the stage's colour style, so the order matters; Initialize loads no texture for a
// style outside 0..5.
const char* const MINIGAME_TITLE_BAR_COLORS[6] = {
	"data/2d/title_blue.png",
	"data/2d/title_green.png",
	"data/2d/title_purple.png",
	"data/2d/title_pink.png",
	"data/2d/title_orange.png",
	"data/2d/title_autumn.png",
};

short MiniGame::s_shareconfig[7] = {120, 80, 105, 115, 130, 115, 85};
int MiniGame::s_nTick = 0;
int MiniGame::s_sacleState = 0;

namespace
{
	const irr::u32 k_White = 0xFFFFFFFF;
	const float k_CameraFov = 0.4712389f;  // 27 degrees
	const int k_CameraId = 100;

	// Japanese replaces whatever type was asked for. Null until the font manager exists, so users
	// of the stored fonts test them first.
	Font* GetGameFont(FontManager::FontType type)
	{
		if (!FontManager::msSingleton)
			return nullptr;
		if (LangMgr::IsJapanese())
			type = FontManager::FONT_JAPANESE;
		return FontManager::msSingleton->GetFont(type, 0, 1.0f, k_White);
	}
}

// Leaves the viewport at 0 x 0 and the title nodes null; Initialize supplies both. The shared
// scene device must already have an active camera, because the private camera copies its position
// and target.
MiniGame::MiniGame(std::string name)
	: m_nResultMarkOffsetX(0), m_nResultMarkOffsetY(0), m_fTitleStretch(1.0f), m_name(name), m_bTouchFocus(false),
	  m_bFlag1(true), m_bFlag2(false), m_nGivenAnswer(0), m_nQuestionValue(0), m_nFocusIdx(-1),
	  m_nDefaultFocusIdx(-1), m_nRightAnswer(-1), m_nAnswerResult(ANSWER_NONE), m_nAnswerSpeed(0),
	  m_nAnswerClock(0), m_pFont(nullptr), m_nCurLevel(0), m_fZoomScale(0.0f), m_nZoomElementId(0),
	  m_nCrazyLife(3), m_nBonusScore(0), m_fCameraZ(0.0f), m_keypadPart(KEYPAD_PART_ALL), m_bKeyFocusMode(false),
	  m_pMiniGameName(nullptr), m_pSceneMgr(nullptr), m_pTitleFont(nullptr), m_pTitleTex(nullptr),
	  m_pTitleNode(nullptr), m_pPuzzleTitleNode(nullptr), m_nTitleBGX(0), m_nTitleBGY(0), m_fTitleBGScale(0.0f),
	  m_nTitleBGAlpha(0), m_prevState(MGS_None), m_curState(MGS_None), m_nAnswerCount(0), m_nReserved(0),
	  m_nInputFlags(3), m_fScreenScale(0.0f), m_nScreenVariant(0), m_viewportX(0), m_viewportY(0),
	  m_viewportW(0), m_viewportH(0), m_bLevelLock(false), m_bShowResultMark(false), m_pTutoCursor(nullptr),
	  m_nTutoTextId(-1), m_nTutoCursorStartX(570), m_nTutoCursorStartY(420), m_nTutoLevel(0),
	  m_nTutoHighestLevel(9), m_nSfxCount(0), m_pAnswerRects(nullptr), m_nStageId(0)
{
	m_inputUsers[0] = GAME_USER_0;
	m_inputUsers[1] = m_inputUsers[2] = m_inputUsers[3] = GAME_USER_ANY;
	std::memset(m_cfg, 0, sizeof(m_cfg));
	std::memset(m_sfx, 0, sizeof(m_sfx));
	MiniGameServices::SetAvatarAnim(5, true);

	m_pFont = GetGameFont(FontManager::FONT_01_BLUE);
	m_pTitleFont = GetGameFont(FontManager::FONT_T);

	// Rewritten for each new minigame, so changes made to the shared table during an earlier one
	// do not carry over.
	static const short k_Share[7] = {120, 80, 105, 115, 130, 115, 85};
	std::memcpy(s_shareconfig, k_Share, sizeof(k_Share));

	// A name without a registry row (the placeholder, the script shell's own name)
	// leaves the stage manager's stage as it is.
	MiniGameRecord record;
	const bool registered =
			MiniGameDatabase::msSingleton && MiniGameDatabase::msSingleton->GetMiniGameRecord(name, record);
	if (registered)
		m_nStageId = record.stageId;

	irr::IrrlichtDevice* device = MiniGameServices::GetDevice();
	NM_ASSERT(device);
	irr::scene::ISceneManager* main = device->getSceneManager();
	// The new manager starts with one reference, owned by this object and dropped in the
	// destructor. False leaves the main scene's content out of it.
	m_pSceneMgr = main->createNewSceneManager(false);
	InitSceneNodeFactory(m_pSceneMgr);
	InitSceneNodeAnimatorFactory(m_pSceneMgr);
	m_pSceneMgr->DisableCull();
	m_pSceneMgr->getParameters()->setAttribute("Allow_ZWrite_On_Transparent", true);
	irr::scene::ICameraSceneNode* pActiveCamera = main->getActiveCamera();
	NM_ASSERT(pActiveCamera != __null);
	// Adding the camera also makes it the active one of the private scene, which is where
	// ComputeCameraZ looks for it.
	irr::scene::ICameraSceneNode* camera = m_pSceneMgr->addCameraSceneNode(
			nullptr, pActiveCamera->getPosition(), pActiveCamera->getTarget(), k_CameraId);
	camera->setFOV(k_CameraFov);

	MiniGameServices::SetMiniGameSceneMgr(m_pSceneMgr);
	if (registered)
		MiniGameServices::SetCurrentStage(m_nStageId);

	m_pTutoCursor = new TutoCursor;
}

MiniGame::~MiniGame()
{
	if (m_pSceneMgr)
	{
		// No one else may still hold the scene manager here: the title nodes and everything else
		// in the scene must go with this last drop.
		NM_ASSERT(m_pSceneMgr->getReferenceCount() == 1);
		m_pSceneMgr->drop();
		m_pSceneMgr = nullptr;
	}
	// Withdraws the pointer published by the constructor, which now refers to a destroyed manager.
	MiniGameServices::SetMiniGameSceneMgr(nullptr);
	MiniGameServices::StopAll();
	MiniGameServices::ReleaseSFXNotOfterUsed();
	delete m_pTutoCursor;
	m_pTutoCursor = nullptr;
}

// "Abc" gives "data/minigames/abc/abc_cfg.bin". The fixed parts take 24 characters and the name
// appears twice, so names up to 51 characters fit the buffer; a longer path would be cut short.
// Initialize allows at most 31.
std::string MiniGame::TuningPath(const std::string& name)
{
	std::string lower = name;
	for (char& c : lower)
		if (c >= 'A' && c <= 'Z')
			c = char(c - 'A' + 'a');
	char path[128];
	std::snprintf(path, sizeof(path), "data/minigames/%s/%s_cfg.bin", lower.c_str(), lower.c_str());
	return path;
}

// The order counts: the camera distance needs the viewport height, and Load comes last so that an
// override finds tuning, title nodes, viewport and camera distance ready. Resize, called from
// SetViewport, runs before the camera distance is computed. A failed tuning load does not stop the
// start.
bool MiniGame::Initialize()
{
	MiniGameServices::InitializeCurrentStage();
	const int style = MiniGameServices::GetColorStyle();
	if (style >= 0 && style < 6 && Root::msSingleton && Root::msSingleton->m_pDriver)
		m_pTitleTex = Root::msSingleton->m_pDriver->getTexture(MINIGAME_TITLE_BAR_COLORS[style]);

	NM_ASSERT(m_name.size()<32);
	LoadConfigFile(TuningPath(m_name).c_str());

	// The scene graph owns the title nodes.
	irr::scene::ISceneNode* root = m_pSceneMgr->getRootSceneNode();
	// Skips nodes that exist already, so a repeated call does not add a second pair. The parent
	// takes its own reference, so the drop gives up only the creating one.
	for (irr::scene::ISceneNode** node : {&m_pTitleNode, &m_pPuzzleTitleNode})
		if (!*node)
		{
			*node = new NMTextSceneNode(root, m_pSceneMgr, -1, irr::core::vector3df(0, 0, 0),
					irr::core::quaternion(), irr::core::vector3df(1, 1, 1));
			(*node)->drop();
		}

	SetViewport(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
	m_nScreenVariant = SCREEN_WIDTH == 640 ? 0 : (SCREEN_WIDTH == 854 ? 1 : 2);
	ComputeCameraZ();
	Load();
	return true;
}

// A short file keeps the values it did hold, whereas a file refused by the later checks is wiped
// to zeros; both return false.
bool MiniGame::LoadConfigFile(const char* path)
{
	CFileStream file;
	if (!file.RequestRead(path))
	{
		// Minigames without data of their own (the placeholder, the script shell) have no
		// tuning file: they play with an all-zero table.
		Logging::Warn(LogCat::MiniGame, "MiniGame: no tuning file \"%s\"; its values stay 0\n", path);
		return false;
	}
	const unsigned int size = file.GetSize();
	CMemoryStream stream;
	stream.Attach(file);
	// Values are stored high byte first and read in that order whatever the platform.
	for (int i = 0; i < TUNING_COUNT; ++i)
		m_cfg[i] = stream.ReadShortBE();
	if (size < (unsigned)TUNING_COUNT * 2)
	{
		Logging::Warn(LogCat::MiniGame, "MiniGame: tuning file \"%s\" holds %u of 36 bytes; the rest read as 0\n", path, size);
		return false;
	}
	// Points are never below 0, answer-time limits neither, and a fast answer is quicker
	// than a slow one: a file that says otherwise is damaged and plays as no file.
	const char* fault = nullptr;
	if (size > (unsigned)TUNING_COUNT * 2)
		fault = "is longer than 36 bytes";
	for (int i = 0; i < 12 && !fault; ++i)
		if (m_cfg[i] < 0)
			fault = "gives negative base points";
	for (int i = 14; i < 18 && !fault; ++i)
		if (m_cfg[i] < 0)
			fault = "gives a negative answer-time limit";
	// Entries 14 and 15 are the fast limit's two ends, 16 and 17 the slow limit's. Interpolate
	// runs straight between the ends, so comparing these is enough for every level.
	if (!fault && (m_cfg[14] > m_cfg[16] || m_cfg[15] > m_cfg[17]))
		fault = "gives a fast-answer limit above the slow-answer one";
	// A table of zeros scores and times nothing: a block the disk lost, not a tuning.
	if (!fault && std::all_of(m_cfg, m_cfg + TUNING_COUNT, [](short v) { return v == 0; }))
		fault = "holds only zeros";
	if (fault)
	{
		std::memset(m_cfg, 0, sizeof m_cfg);
		Logging::Warn(LogCat::MiniGame, "MiniGame: refused tuning file \"%s\", it %s; its values stay 0\n", path, fault);
		return false;
	}
	return true;
}

// Moves the viewport's origin only: its size stays and Resize is not called, unlike in
// SetViewport.
void MiniGame::SetScreen(int x, int y, float scale)
{
	m_viewportX = x;
	m_viewportY = y;
	m_fScreenScale = scale;
}

void MiniGame::SetInputSource(EGameUser* users, E_KEYPAD_PART part)
{
	for (int i = 0; i < 4; ++i)
		m_inputUsers[i] = users[i];
	m_keypadPart = part;
}

// Entry work runs while m_curState still holds the old state. An UpdateOnShowPuzzle override must
// therefore not switch state during this call: the assignments at the end would overwrite its
// choice with the show state.
void MiniGame::SetMiniGameState(MiniGameState s)
{
	GameHelper::ResetTimer();
	switch (s)
	{
	case MGS_CreatePuzzle:
		m_nAnswerResult = ANSWER_NONE;
		m_nFocusIdx = -1;
		m_nDefaultFocusIdx = -1;
		break;
	case MGS_ShowPuzzle:
		UpdateOnShowPuzzle();
		break;
	case MGS_Answer:
		// Starts the answer clock that CalcAnswerSpeed reads; the tutorial's answer state does not
		// start it.
		m_nAnswerClock = MiniGameServices::GetDeviceTime();
		break;
	case MGS_TutoAnswer:
		m_nAnswerResult = ANSWER_NONE;
		break;
	case MGS_CheckAnswer:
		// Hides the last puzzle's mark until ShowResultMark turns it on for this one.
		m_bShowResultMark = false;
		break;
	default:
		break;
	}
	m_prevState = m_curState;
	m_curState = s;
}

void MiniGame::LoadMinigameSFX()
{
	for (int i = 0; i < m_nSfxCount && i < SFX_MAX; ++i)
		MiniGameServices::LoadSFX(m_sfx[i]);
	MiniGameServices::LoadSFX(50);
	// The coach decides which three consecutive sounds are loaded: 100 to 102 for the male one,
	// otherwise 96 to 98.
	const int first = MiniGameServices::IsMaleCoach() ? 100 : 96;
	for (int i = 0; i < 3; ++i)
		MiniGameServices::LoadSFX(first + i);
}

void MiniGame::ReleaseMinigameSFX()
{
	MiniGameServices::ReleaseSFXNotOfterUsed();
}

// Call once per answer: the clock's start time is replaced by the elapsed time, so a second call
// would subtract a duration from the device time. Limits depend on the level: with entries 14 and
// 15 at 2000 and 1000, level 50 gives a fast limit of 1500. A time equal to either limit counts as
// normal.
AnswerSpeed MiniGame::CalcAnswerSpeed()
{
	const unsigned int elapsed = MiniGameServices::GetDeviceTime() - m_nAnswerClock;
	m_nAnswerClock = elapsed;
	const int fast = Interpolate(m_cfg[14], m_cfg[15]);
	const int slow = Interpolate(m_cfg[16], m_cfg[17]);
	const int e = (int)elapsed;
	if (e < fast)
		return ANSWER_SPEED_FAST;
	if (e > slow)
		return ANSWER_SPEED_SLOW;
	return ANSWER_SPEED_NORMAL;
}

// Does not update the camera distance; after a change of height ComputeCameraZ has to be called
// too.
void MiniGame::SetViewport(int x, int y, int w, int h)
{
	m_viewportX = x;
	m_viewportY = y;
	m_viewportW = w;
	m_viewportH = h;
	Resize();
}

void MiniGame::SetCurrentLevel(int n)
{
	if (m_bLevelLock)
		return;
	m_nCurLevel = n < 0 ? 0 : (n > 99 ? 99 : n);
}

int MiniGame::GetDiffLevel() const
{
	if (m_nCurLevel <= 33)
		return MINIGAME_DIFF_EASY;
	if (m_nCurLevel >= 67)
		return MINIGAME_DIFF_HARD;
	return MINIGAME_DIFF_NORMAL;
}

void MiniGame::SetDiffLevel(MINIGAME_DIFF_ENUM band)
{
	int lvl = -1;
	switch (band)
	{
	case MINIGAME_DIFF_EASY:
		lvl = 0;
		break;
	// Each band starts at its own first level, so a game is scored and recorded in the
	// band the player chose.
	case MINIGAME_DIFF_NORMAL:
		lvl = 34;
		break;
	case MINIGAME_DIFF_HARD:
		lvl = 67;
		break;
	}
	NM_ASSERT(lvl != -1);
	// A forced level other than -1 replaces the band's start, even if it lies in another band. The
	// instance's own level lock still wins over both.
	if (NMMode::s_lockLvl != -1)
		lvl = NMMode::s_lockLvl;
	if (!m_bLevelLock)
		m_nCurLevel = lvl < 0 ? 0 : (lvl > 99 ? 99 : lvl);
}

// Cheat code 1 forces right and 2 forces wrong; the speed is recorded as given in either case.
void MiniGame::SetAnswerResult(bool right, AnswerSpeed speed)
{
	if (NMMode::s_resultCheatCode == 1)
		m_nAnswerResult = ANSWER_RIGHT;
	else if (NMMode::s_resultCheatCode == 2)
		m_nAnswerResult = ANSWER_WRONG;
	else
		m_nAnswerResult = right ? ANSWER_RIGHT : ANSWER_WRONG;
	m_nAnswerSpeed = speed;
}

void MiniGame::ShowResultMark(bool on)
{
	m_bShowResultMark = on;
	// Plays the effect on each call with true, even when the mark is already showing.
	if (on)
		NMMode::PlayAnswerReslutEffect(this);
}

// The count is not held at 0, so callers should treat 0 or less as no lives left.
int MiniGame::SetCrazyLife()
{
	MiniGameServices::SetAvatarAnim(7, false);
	MiniGameServices::Play(33, 1);
	return --m_nCrazyLife;
}

// Takes exactly one key mask: masks combined with | match no case and give false. Without a
// keyboard device even the touch test fails, while a missing mouse only disables the click half.
bool MiniGame::IsKeyPressed(long long mask, EGameUser)
{
	if (!InputManager::msSingleton)
		return false;
	Keyboard* keyboard = static_cast<Keyboard*>(InputManager::msSingleton->GetInputDevice("KEYBOARD_0"));
	if (!keyboard)
		return false;
	Mouse* mouse = static_cast<Mouse*>(InputManager::msSingleton->GetInputDevice("MOUSE_0"));
	switch (mask)
	{
	case KEY_LEFT:
		return keyboard->WasKeyPressed(37);
	case KEY_RIGHT:
		return keyboard->WasKeyPressed(39);
	case KEY_UP:
		return keyboard->WasKeyPressed(38);
	case KEY_DOWN:
		return keyboard->WasKeyPressed(40);
	case KEY_CONFIRM:
		return (mouse && mouse->WasButtonReleased(0)) || keyboard->WasKeyPressed(13);
	case KEY_TOUCH:
		return mouse && mouse->WasButtonReleased(0);
	default:
		return false;
	}
}

int MiniGame::Rand(int lo, int hi)
{
	return Math::Rand(lo, hi, 0);
}

int MiniGame::GetRandFromTable()
{
	return Math::GetRandFromTable(0);
}

// Scales by size alone and ignores the viewport's origin. Multiplying before dividing keeps the
// precision that integer division would lose; the viewport must have a size, or this divides by
// zero.
irr::core::position2d<int> MiniGame::ScreenWiiToIphone(irr::core::position2d<int> p) const
{
	return irr::core::position2d<int>(p.X * LOGIC_SCREEN_WIDTH / m_viewportW, p.Y * LOGIC_SCREEN_HEIGHT / m_viewportH);
}

// Finds the distance at which the viewport's height exactly fills the field of view, so one scene
// unit there spans one pixel. For height 720 and 27 degrees: 360 / tan(13.5 degrees), about
// 1499.5. Without a camera the previous value stays.
float MiniGame::ComputeCameraZ()
{
	irr::scene::ICameraSceneNode* camera = m_pSceneMgr ? m_pSceneMgr->getActiveCamera() : nullptr;
	if (!camera)
		return m_fCameraZ;
	const float h = (float)(m_viewportH / 2);
	const float f = camera->getFOV() * 0.5f;
	m_fCameraZ = h * std::cos(f) / std::sin(f);
	return m_fCameraZ;
}

// ---------------------------------------------------------------- title bar

void MiniGame::SetPuzzleTitleBG(int x, int y, float scale, unsigned char alpha)
{
	m_nTitleBGX = x;
	m_nTitleBGY = y;
	m_fTitleBGScale = scale;
	m_nTitleBGAlpha = alpha;
}

namespace
{
	// Reaches only the materials a node has now, so it is applied after the node's mesh has been
	// drawn anew. Without depth, the order of drawing alone decides what lies on top.
	void NoDepth(irr::scene::ISceneNode* node)
	{
		for (irr::u32 i = 0; i < node->getMaterialCount(); ++i)
		{
			node->getMaterial(i).setFlag(irr::video::EMF_ZBUFFER, false);
			node->getMaterial(i).setFlag(irr::video::EMF_ZWRITE_ENABLE, false);
		}
	}
}

// Draws only the bar, using the placement last stored by SetPuzzleTitleBG, which therefore has to
// come first. The text is just kept; both position arguments are ignored.
void MiniGame::SetMiniGameName(const wchar_t* text, int, int)
{
	if (text)
		m_miniGameName = text;
	// Taken again after each assignment, since assigning may move the string's buffer.
	m_pMiniGameName = text ? m_miniGameName.c_str() : nullptr;
	if (!m_pTitleNode)
		return;
	NMTextSceneNode* node = static_cast<NMTextSceneNode*>(m_pTitleNode);
	node->setVisible(true);
	node->ClearMeshBuffers();
	// Puts the node's origin at the screen's top left corner, so the bar can be placed in ordinary
	// screen coordinates.
	node->setPosition(irr::core::vector3df((float)(-SCREEN_WIDTH / 2), (float)(SCREEN_HEIGHT / 2), m_fCameraZ));
	const float s = (float)m_viewportH / 720.0f;
	Graphics* gfx = Root::msSingleton ? Root::msSingleton->m_pGraphics : nullptr;
	if (gfx && m_pTitleTex)
		gfx->DrawImagePerspectiveOnSceneNode(node, m_pTitleTex, m_nTitleBGX, m_nTitleBGY, 0.0f, false, m_fTitleBGScale,
				s, 9, nullptr, 0, 0);
	if (m_pTitleFont)
		m_pTitleFont->SetScale(1.0f);
	NoDepth(node);
}

void MiniGame::SetPuzzleTitle(const wchar_t* text, int x, int y, Font::FontAlign align, unsigned char, bool onNode,
		int gap)
{
	// Fetched again on each call, so a changed language takes effect with the next title.
	m_pTitleFont = GetGameFont(FontManager::FONT_T);
	if (m_pTitleFont)
		m_pTitleFont->SetScale(1.0f);
	if (!m_pPuzzleTitleNode)
		return;
	NMTextSceneNode* node = static_cast<NMTextSceneNode*>(m_pPuzzleTitleNode);
	node->setVisible(true);
	node->ClearMeshBuffers();
	NM_ASSERT(m_pTitleTex);
	if (!m_pTitleFont)
		return;
	Font* font = m_pTitleFont;
	const bool japanese = LangMgr::IsJapanese();
	const float s = (float)m_viewportH / 720.0f;
	int h;
	if (onNode)
	{
		// The node itself stands at (x, y) and the text is centred vertically on its origin, so
		// PopPuzzleTitle's scaling grows the title in place. In the other branch the origin is the
		// screen corner, and scaling would shift the text as well.
		node->setPosition(irr::core::vector3df((float)x, (float)y, m_fCameraZ));
		font->SetScale(1.0f * s);
		font->SetHorGap(gap);
		h = font->GetCharHeight(L'M');
		if (japanese)
		{
			// Japanese overrides both the viewport scaling and the caller's gap, and measures the
			// line height on a kanji instead of M.
			font->SetScale(1.5f);
			font->SetHorGap(0);
			h = font->GetCharHeight((wchar_t)0x9593);
		}
		font->DrawTextOnNode(node, text, 0, -(h >> 1), align, -1);
	}
	else
	{
		node->setPosition(irr::core::vector3df((float)(-SCREEN_WIDTH / 2), (float)(SCREEN_HEIGHT / 2), m_fCameraZ));
		font->SetScale(0.7f);
		font->SetHorGap(-7);
		h = font->GetCharHeight(L'M');
		if (japanese)
		{
			font->SetScale(1.5f);
			font->SetHorGap(0);
			h = font->GetCharHeight((wchar_t)0x9593);
		}
		font->DrawTextOnNode(node, text, x, y - (h >> 1), align, -1);
	}
	NoDepth(node);
}

void MiniGame::DrawPuzzleTitleBG(int x, int y, float scale, unsigned char)
{
	NM_ASSERT(m_pTitleTex);
	if (!Root::msSingleton || !Root::msSingleton->m_pGraphics)
		return;
	const float s = (float)m_viewportH / 720.0f;
	Root::msSingleton->m_pGraphics->DrawImagePerspective(m_pTitleTex, x, y, 0.0f, false, scale, s, 9, nullptr, 0, 0);
}

// Draws at once instead of filling a node. Half the letter height is taken off y, so y is the
// middle of the line; the font's scale is then put back to 1.
void MiniGame::DrawPuzzleTitle(const wchar_t* text, int x, int y, Font::FontAlign align, unsigned char)
{
	if (!m_pTitleFont)
		return;
	const float s = (float)m_viewportH / 720.0f;
	m_pTitleFont->SetScale(1.0f * s);
	m_pTitleFont->SetHorGap(-7);
	const int h = m_pTitleFont->GetCharHeight(L'M');
	m_pTitleFont->DrawText(text, x, y - (h >> 1), align, -1, 2);
	m_pTitleFont->SetScale(1.0f);
}

// Measures with the same scale and gap as SetPuzzleTitle's off-node text, and leaves the font set
// that way. The bar holds 490 units: a width of 735 gives 1.5, while 300 gives 1, as the bar never
// shrinks. With null text, textId must be a valid id.
float MiniGame::GetTitleBGScale(Font* font, const wchar_t* text, int textId, bool useGap, int gap)
{
	if (!font)
		return 1.0f;
	font->SetScale(1.0f);
	if (font->GetMode() == Font::MODE_TABLE)
	{
		font->SetScale(0.7f);
		font->SetHorGap(useGap ? gap : -7);
	}
	else
	{
		font->SetScale(1.5f);
		font->SetHorGap(0);
	}
	if (!text)
	{
		const int index = textId;
		NM_ASSERT(index >= 0);
		text = LangMgr::GetString(LangMgr::TEXT_GAMESTRING, index);
	}
	const int w = font->GetTextWidth(text, (int)std::wcslen(text));
	const float stretch = (float)w / 490.0f;
	return stretch > 1.0f ? stretch : 1.0f;
}

const wchar_t* MiniGame::GameText(int id)
{
	const wchar_t* t = LangMgr::GetString(LangMgr::TEXT_GAMESTRING, id);
	return t ? t : L"";
}

// The bar goes first and the puzzle title second, because neither uses the depth buffer.
void MiniGame::RenderTitleNodes()
{
	GFX_Start3DRender(true, nullptr);
	if (m_pTitleNode)
		m_pTitleNode->render();
	if (m_pPuzzleTitleNode)
		m_pPuzzleTitleNode->render();
	GFX_End3DRender();
}

float MiniGame::PopPuzzleTitle(int id)
{
	const float s = SetZoomInOutLining(id, 0.3f, 160, 0.375f);
	if (m_pPuzzleTitleNode)
	{
		m_pPuzzleTitleNode->setScale(irr::core::vector3df(s, s, 1.0f));
		// The title nodes are rendered directly, not through the scene's own pass, so the new
		// scale must be worked into the transform here.
		m_pPuzzleTitleNode->updateAbsolutePosition(false);
	}
	return s;
}

// "Pick %ls!" with "red" gives "Pick red!" and the prefix "Pick ". The prefix must not be the same
// string as text, which is read again after the prefix is written.
std::wstring MiniGame::FillTextGap(const std::wstring& text, const std::wstring& filler, std::wstring* prefix)
{
	const size_t at = text.find(L"%ls");
	if (prefix)
		*prefix = at == std::wstring::npos ? text : text.substr(0, at);
	return at == std::wstring::npos ? text : text.substr(0, at) + filler + text.substr(at + 3);
}

float MiniGame::SetZoomInOutLining(int id, float grow, int duration, float settle)
{
	if (id != m_nZoomElementId)
	{
		m_nZoomElementId = id;
		s_nTick = 0;
		s_sacleState = 0;
	}
	const int t = s_nTick;
	const int settleMs = (int)((float)duration * settle);
	// Tested first, so a long frame can skip the settling phase, and a settle of 0 never reaches
	// its division by settleMs.
	if ((float)t >= (float)duration * (1.0f + settle))
		s_sacleState = 2;
	else if (t >= duration && s_sacleState == 0)
		s_sacleState = 1;
	float scale = 1.0f;
	switch (s_sacleState)
	{
	case 0:
		scale = (float)t * (1.0f + grow) / (float)duration;
		break;
	case 1:
		scale = 1.0f + grow * (float)(duration + settleMs - t) / (float)settleMs;
		break;
	default:
		scale = 1.0f;
		break;
	}
	s_nTick += (int)UniqueTimer::GetGameClock().GetIntervalTime();
	m_fZoomScale = scale;
	return scale;
}
