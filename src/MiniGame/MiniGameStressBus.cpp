/*
 * Runs a memory puzzle in which a bus drives in, faces come up at some of its windows, draw back
 * again, and the player picks the window where passenger 0 sat. GeneratePuzzle seats the
 * passengers, then the update methods carry the bus position, the face depths and m_step forward,
 * and the render methods draw from those values. Movements are computed from m_stateTime minus
 * m_stepStart, so the code that ends one movement also restarts the clock for the next. Load has
 * to come before the first puzzle; if it refuses the looks, m_bDataOk stays false and the timed
 * states finish at once.
 */
#include "MiniGame/MiniGameStressBus.h"

#include "3D/AvatarManager.h"
#include "Common/Assert.h"
#include "Common/GameHelper.h"
#include "Common/Graphics.h"
#include "Common/Mouse.h"
#include "FontManager.h"
#include "Lang.h"
#include "MiniGame/AnswerList.h"
#include "MiniGame/CustomAvatarKit.h"
#include "MiniGame/MiniGameKit.h"
#include "MiniGame/MiniGameServices.h"
#include "MiniGame/TutoCursor.h"
#include "Platform/Shell.h"
#include "Utility/Log.h"
#include "Utility/Math.h"

#include <algorithm>
#include <cstdio>

// Highest one-based level of each passenger count, starting at 2 passengers; PassengersAt relies
// on the ascending order.
const int MiniGameStressBus::KEY_LEVELS[7] = {6, 21, 36, 51, 66, 81, 101};
const char* const MiniGameStressBus::k_AvatarFile = "data/minigames/busjourney/custom_avatars.xml";
const char* const MiniGameStressBus::k_BusSprite = "data/minigames/busjourney/bus.bsprite";
const char* const MiniGameStressBus::k_BusImage = "data/minigames/busjourney/bus.png";
const char* const MiniGameStressBus::k_ReadySprite = "data/2d/ready_button.bsprite";
const char* const MiniGameStressBus::k_ReadyImage = "data/2d/ready_button.png";

namespace
{
	const int k_TextName = 101;
	const int k_TextWatch = 244;
	const int k_TextQuestion = 245;
	const int k_TextReady = 224;
	const int k_TextTutorial = 316;
	// Going from one end of the depth range to the other takes 840 / 6.5, about 130 ms.
	const float k_Near = 160.0f, k_Far = 1000.0f, k_DepthPerMs = 6.5f;
	const int k_TitleY = 110;
	const int k_BusFrameWindows = 16;

	// Pins a depth to the two ends exactly, so the comparisons with k_Near and k_Far can finish a
	// movement. After 200 ms an approach computes 1000 - 1300 = -300, which becomes 160.
	float Clamp(float d)
	{
		return std::min(std::max(d, k_Near), k_Far);
	}
}

// ------------------------------------------------------------------ the bus

StressDDBus::StressDDBus() : m_speed(400.0f), m_x(-200.0f), m_y(440.0f), m_pAnim(new AnimObject2D)
{
	// -1 marks an empty window, since 0 is a valid passenger.
	for (int& w : m_windows)
		w = -1;
}

StressDDBus::~StressDDBus()
{
	delete m_pAnim;
}

// A window holds one passenger, so a second call for the same window replaces the first.
void StressDDBus::SetCarriage(int windowPos, int passenger)
{
	NM_ASSERT(windowPos >= 0 && windowPos < 8);
	m_windows[windowPos] = passenger;
}

void StressDDBus::ShowAvaAvatarInWindow(int window, int depth)
{
	// Empty windows draw nothing, and a depth of zero must not reach the division below.
	const int p = m_windows[window];
	if (p < 0 || depth <= 0)
		return;
	float x, y;
	if (window < 4)
	{
		// Windows 0 to 3 form one row and 4 to 7 the other. Window 0 lies at m_x - 100 and window
		// 4 at m_x + 276 - 426 = m_x - 150, the same 50 pixel shift between rows that Load gives
		// the touch rectangles.
		x = m_x + 69.0f * (float)window - 100.0f;
		y = m_y - 80.0f;
	}
	else
	{
		x = m_x + 69.0f * (float)window - 426.0f;
		y = m_y + 20.0f;
	}
	// Shifts the face with its depth, using whole-number division: 178 - 125 = 53 at depth 160,
	// and 28 - 125 = -97 at depth 1000.
	y += (float)(28600 / depth - 125);
	CustomAvatarKit::DrawFace(p, (int)x, (int)y, (float)depth, true);
}

// Takes seconds, while the sprite's Update is given milliseconds. A step of 0 leaves m_x alone but
// still hands the current position to the sprite, which is how callers apply a changed m_x.
void StressDDBus::Step(float dt)
{
	m_x += dt * m_speed;
	m_pAnim->SetPosition((int)m_x, (int)m_y, 0);
	m_pAnim->Update(dt * 1000.0f);
}

// ------------------------------------------------------------------ the minigame

MiniGameStressBus::MiniGameStressBus()
	: MiniGame("StressBus"), m_busArriving(-1), m_pReadyList(nullptr), m_chosenWindow(-1), m_pWindowList(nullptr),
	  m_step(0), m_faceDepth(k_Far), m_driveTimeLeft(0), m_departSoundPlayed(false), m_stateTime(0), m_promptX(0),
	  m_stepStart(0), m_questionDepth(k_Far), m_passengers(2), m_bDataOk(false)
{
	m_nResultMarkOffsetX = 160;
	m_nResultMarkOffsetY = 100;
	m_nTutoTextId = k_TextTutorial;
	m_nTutoLevel = 0;
	m_nTutoHighestLevel = 1;
	m_sfx[0] = SOUND_BUS;
	m_sfx[1] = SOUND_READY;
	m_nSfxCount = 2;
	m_pReadyList = new AnswerList(this);
	m_pWindowList = new AnswerList(this);
}

MiniGameStressBus::~MiniGameStressBus()
{
	Release();
}

void MiniGameStressBus::Release()
{
	// The pointers are cleared after deletion because the destructor calls Release again, even if
	// it has already run.
	delete m_pReadyList;
	m_pReadyList = nullptr;
	delete m_pWindowList;
	m_pWindowList = nullptr;
	if (AvatarManager* avatars = CustomAvatarKit::Avatars())
		avatars->ReleaseCustomActors();
	MiniGame::Release();
}

// Returns true even when the looks are refused; the outcome is kept in m_bDataOk. The prompt must
// be built before the title stretch is measured from m_msg, and the stretch must be known before
// Titles uses it.
bool MiniGameStressBus::Load()
{
	MiniGame::Load();
	if (AvatarManager* avatars = CustomAvatarKit::Avatars())
		avatars->ReloadCustomActors();
	m_avatarBase.m_looks.clear();
	m_bDataOk = m_avatarBase.Load(k_AvatarFile);
	// Every passenger of a full bus has a look of its own.
	if (m_bDataOk && m_avatarBase.GetSize() < StressDDBus::WINDOWS)
	{
		Logging::Warn(LogCat::MiniGame, "StressBus: \"%s\" holds %d looks, %d needed; the minigame cannot be played\n", k_AvatarFile,
				m_avatarBase.GetSize(), (int)StressDDBus::WINDOWS);
		m_bDataOk = false;
	}
	MiniGameKit::LoadSprite("StressBus", m_readyButton, k_ReadySprite, k_ReadyImage);
	m_readyButton.SetScale(1.5f, 1.5f);
	ComputeCameraZ();
	BuildPrompt();
	m_fTitleStretch = GetTitleBGScale(m_pTitleFont, m_msg.c_str(), -1, false, -7);
	Titles(true, true, true);
	const int vw = m_viewportW;
	m_pReadyList->SetAnswerCount(1);
	// The button rectangle is centred on (vw - 140, 190), the point where DrawReady paints it and
	// the tutorial cursor goes; change all of them together.
	const int hw = MiniGameKit::FrameWidth(m_readyButton, 0) / 2, hh = MiniGameKit::FrameHeight(m_readyButton, 0) / 2;
	irr::core::rect<int> ready(vw - 140 - hw, 190 - hh, vw - 140 + hw, 190 + hh);
	m_pReadyList->SetAnswerRect(0, ready);
	m_pWindowList->SetAnswerCount(StressDDBus::WINDOWS);
	for (int i = 0; i < StressDDBus::WINDOWS; ++i)
	{
		// These rectangles are fixed for a bus standing at vw / 2, where the drive in ends, and do
		// not follow m_x.
		const int left = i < 4 ? vw / 2 - 142 + 69 * i : vw / 2 - 468 + 69 * i;
		const int top = i < 4 ? 198 : 299;
		irr::core::rect<int> r(left, top, left + 69, top + 55);
		m_pWindowList->SetAnswerRect(i, r);
	}
	m_bus.m_speed = 400.0f;
	MiniGameKit::LoadSprite("StressBus", *m_bus.m_pAnim, k_BusSprite, k_BusImage);
	m_bus.m_pAnim->SetEnabled(true);
	m_bus.m_pAnim->SetAnimation(0, 100000);
	m_bus.m_pAnim->SetScale(1.45f, 1.45f);
	return true;
}

const irr::core::rect<int>& MiniGameStressBus::WindowRect(int w) const
{
	return m_pWindowList->GetAnswerRect(w);
}

const irr::core::rect<int>& MiniGameStressBus::ReadyRect() const
{
	return m_pReadyList->GetAnswerRect(0);
}

// Fills the gap in the question with three spaces and works out the x at which passenger 0's face
// fits into it.
void MiniGameStressBus::BuildPrompt()
{
	std::wstring prefix;
	m_msg = FillTextGap(MiniGameKit::Text(k_TextQuestion), L"   ", &prefix);
	const bool hasGap = std::wstring(MiniGameKit::Text(k_TextQuestion)).find(L"%ls") != std::wstring::npos;
	// Without a placeholder there is no text before a gap, so the width before it counts as zero.
	if (!hasGap)
		prefix.clear();
	Font* font = m_pTitleFont;
	const int cx = m_viewportX + m_viewportW / 2;
	if (!font)
	{
		m_promptX = cx;
		return;
	}
	const bool japanese = font->GetMode() != Font::MODE_TABLE;
	// Scale and spacing must be set before measuring, as the widths depend on them.
	font->SetScale(japanese ? 1.5f : 0.7f);
	font->SetHorGap(japanese ? 0 : -7);
	const int whole = font->GetOneLineLength(m_msg.c_str(), (int)m_msg.size());
	const int before = font->GetOneLineLength(prefix.c_str(), (int)prefix.size());
	const int gap = font->GetOneLineLength(L"   ", 3);
	// Starts at the left end of the centred line, then adds the text before the gap and half the
	// gap. With cx 480, whole 400, before 100 and gap 30 this gives 480 - 200 + 100 + 15 = 395.
	m_promptX = (int)((float)cx - 0.5f * (float)whole + (float)before + (float)gap / 2.0f) - (japanese ? 20 : 0);
}

void MiniGameStressBus::Titles(bool background, bool name, bool title)
{
	const int x = m_viewportX, y = m_viewportY, w = m_viewportW, h = m_viewportH;
	if (background)
		SetPuzzleTitleBG(x + w / 2, k_TitleY, m_fTitleStretch, 255);
	if (name)
		SetMiniGameName(MiniGameKit::Text(k_TextName), (int)((float)x + (float)w * 0.03f),
				(int)((float)y + (float)h * 0.15f));
	// The position passed here is an offset from the screen centre, so x is 0 for a centred
	// viewport; Recede passes false with a plain screen position instead.
	if (title)
		MiniGameKit::PuzzleTitle(*this, MiniGameKit::Text(k_TextWatch), x + w / 2 - SCREEN_WIDTH / 2,
				SCREEN_HEIGHT / 2 - k_TitleY, true);
}

void MiniGameStressBus::TickStateTime()
{
	m_stateTime += (int)gRealTimeInterval;
}

// Takes a zero-based level: level 5 compares 6 <= 6 and gives 2, level 6 compares 7 with 21 and
// gives 3. Levels past the table give 8.
int MiniGameStressBus::PassengersAt(int level)
{
	for (int i = 0; i < 7; ++i)
		if (level + 1 <= KEY_LEVELS[i])
			return i + 2;
	return 8;
}

void MiniGameStressBus::GeneratePuzzle()
{
	if (!m_bDataOk)
		return;
	// Limited by the free avatar slots, but at least 1, because passenger 0 is the subject of the
	// question.
	m_passengers = std::min(PassengersAt(m_nCurLevel), std::max(1, CustomAvatarKit::FreeSlots()));
	AvatarManager* avatars = CustomAvatarKit::Avatars();
	Math::InitRandomTable(0, CustomAvatarKit::BagSize(m_avatarBase.GetSize()) - 1);
	for (int k = 0; k < m_passengers; ++k)
	{
		CContestantSettings look = m_avatarBase.Get(Math::GetRandFromTable());
		if (avatars)
		{
			avatars->GenerateCustomAvatarsWithSetting(k, look);
			avatars->SetCustomAvatarAnim(ANIM_STAND, true, k);
		}
	}
	int order[StressDDBus::WINDOWS];
	// Reuses the random table for window numbers, so the looks must all be drawn before this. Two
	// passengers given the same window would overwrite each other in SetCarriage.
	Math::InitRandomTable(0, StressDDBus::WINDOWS - 1);
	for (int& w : order)
		w = Math::GetRandFromTable();
	for (int& w : m_bus.m_windows)
		w = -1;
	for (int k = 0; k < m_passengers; ++k)
		m_bus.SetCarriage(order[k], k);
	// Passenger 0 sits at order[0], which makes that window the answer.
	m_nRightAnswer = order[0];
	m_bus.m_x = -200.0f;
	m_bus.m_y = 440.0f;
	// Moves the sprite to the new start without advancing it.
	m_bus.Step(0);
	m_busArriving = -1;
	m_faceDepth = k_Far;
	m_questionDepth = k_Far;
	// Seconds needed from x = -200 to the middle of the viewport at 400 pixels per second, e.g.
	// (480 + 200) / 400 = 1.7 for a width of 960. The 200 and 400 must match the start position
	// and m_speed.
	m_driveTimeLeft = (float)(((double)m_viewportW * 0.5 + 200.0) / 400.0);
	BuildPrompt();
	m_fZoomScale = 0;
	m_nZoomElementId = 0;
	m_chosenWindow = -1;
}

void MiniGameStressBus::SetMiniGameState(MiniGameState s)
{
	MiniGame::SetMiniGameState(s);
	// Step and both clock values restart together, so elapsed times in the new state count from 0.
	m_step = 0;
	m_stateTime = 0;
	m_stepStart = 0;
	switch (s)
	{
	case MGS_CreatePuzzle:
		Titles(true, true, true);
		// Zero width and height keep the title unseen at first.
		if (m_pPuzzleTitleNode)
			m_pPuzzleTitleNode->setScale(irr::core::vector3df(0.0f, 0.0f, 1.0f));
		break;
	case MGS_ShowPuzzle:
		Titles(false, true, true);
		MiniGameServices::Stop(SOUND_BUS);
		MiniGameServices::Play(SOUND_BUS, 1);
		break;
	// The tutorial sends its cursor to the ready button, then shares the whole setup of a normal
	// answer.
	case MGS_TutoAnswer:
		m_pTutoCursor->DoMoveTo(m_viewportW - 140, 190, 0.8f, false);
		[[fallthrough]];
	case MGS_Answer:
		MiniGameServices::Stop(SOUND_BUS);
		Titles(true, true, false);
		m_bus.Step(0);
		m_pReadyList->SetSelectedIndex(-1);
		m_pWindowList->SetSelectedIndex(-1);
		break;
	case MGS_CheckAnswer:
		m_bus.Step(0);
		ShowResultMark(true);
		m_departSoundPlayed = false;
		break;
	default:
		break;
	}
}

int MiniGameStressBus::UpdateOnCreatePuzzle()
{
	GeneratePuzzle();
	return 1;
}

int MiniGameStressBus::UpdateOnShowPuzzle()
{
	if (!m_bDataOk)
		return 1;
	TickStateTime();
	PopPuzzleTitle(1);
	if (m_busArriving == -1)
	{
		const float dt = (float)gRealTimeInterval / 1000.0f;
		// The last step takes all the time that is left, so the bus stops exactly at the middle.
		// With dt 0.016 and 0.020 left, 0.020 is below 0.024 and is used up at once, avoiding a
		// tiny extra step.
		if (dt > m_driveTimeLeft || m_driveTimeLeft < 1.5f * dt)
		{
			m_bus.Step(m_driveTimeLeft);
			m_driveTimeLeft = 0;
			m_busArriving = 0;
			// The approach of the faces is timed from the moment the bus stops.
			m_stepStart = m_stateTime;
		}
		else
		{
			m_driveTimeLeft -= dt;
			m_bus.Step(dt);
		}
		return 0;
	}
	if (m_faceDepth > k_Near)
	{
		m_faceDepth = Clamp(k_Far - k_DepthPerMs * (float)(m_stateTime - m_stepStart));
		return 0;
	}
	return 1;
}

// Draws the window faces back and returns true on the call after they reach k_Far. The caller must
// have set m_stepStart when the movement began. On finishing, it shows the question and restarts
// the clock for Approach.
bool MiniGameStressBus::Recede()
{
	if (m_faceDepth < k_Far)
	{
		m_faceDepth = Clamp(k_Near + k_DepthPerMs * (float)(m_stateTime - m_stepStart));
		return false;
	}
	const int x = m_viewportX, w = m_viewportW;
	MiniGameKit::PuzzleTitle(*this, m_msg.c_str(), x + w / 2, k_TitleY, false);
	m_stepStart = m_stateTime;
	m_questionDepth = k_Far;
	return true;
}

// Brings passenger 0 towards the gap in the question. The clock restarts on arrival, which the
// tutorial uses for its 400 ms pause.
bool MiniGameStressBus::Approach()
{
	m_questionDepth = Clamp(k_Far - k_DepthPerMs * (float)(m_stateTime - m_stepStart));
	CustomAvatarKit::Place(0, m_promptX - 8, (int)(29760.0f / m_questionDepth + 110.0f), m_questionDepth);
	if (m_questionDepth > k_Near)
		return false;
	m_stepStart = m_stateTime;
	return true;
}

int MiniGameStressBus::UpdateOnAnswer()
{
	if (!m_bDataOk)
		return 1;
	TickStateTime();
	switch (m_step)
	{
	case 0:
	{
		Mouse* mouse = MiniGameKit::GetMouse();
		if (m_pReadyList->GetSelectedIndex() != 0)
			return 0;
		// Renewed on each tick while the button is selected, so Recede is timed from the release
		// and not from the press.
		m_stepStart = m_stateTime;
		const bool inside = mouse && ReadyRect().isPointInside(
				irr::core::position2d<int>(mouse->GetCursorX(), mouse->GetCursorY()));
		// The release counts only with the cursor still on the button; moving off it, or having no
		// mouse, drops the selection.
		if (mouse && mouse->WasButtonReleased(0) && inside)
		{
			MiniGameServices::Play(SOUND_READY, 1);
			m_pReadyList->SetSelectedIndex(-1);
			m_step = 1;
		}
		else if (!inside)
			m_pReadyList->SetSelectedIndex(-1);
		return 0;
	}
	case 1:
		if (Recede())
			m_step = 2;
		return 0;
	case 2:
		if (Approach())
			m_step = 3;
		return 0;
	default:
	{
		const int w = m_pWindowList->GetSelectedIndex();
		if (w < 0)
			return 0;
		m_pWindowList->SetSelectedIndex(-1);
		const bool right = w == m_nRightAnswer;
		SetAnswerResult(right, CalcAnswerSpeed());
		if (AvatarManager* avatars = CustomAvatarKit::Avatars())
		{
			// A wrong pick may be an empty window, which has no passenger to look sad. Passenger 0
			// turns happy either way, as its place is now revealed.
			if (!right && m_bus.m_windows[w] >= 0)
				avatars->SetCustomAvatarAnim(ANIM_SAD, true, m_bus.m_windows[w]);
			avatars->SetCustomAvatarAnim(ANIM_HAPPY, true, 0);
		}
		m_chosenWindow = w;
		return 1;
	}
	}
}

// Plays the steps of UpdateOnAnswer with the cursor in place of the player. Clicking the ready
// button takes a step of its own, so Recede and Approach are numbered one higher here, and
// RenderOnAnswer allows for that.
int MiniGameStressBus::UpdateOnTutoAnswer()
{
	if (!m_bDataOk)
		return 1;
	TickStateTime();
	switch (m_step)
	{
	case 0:
		if (m_pTutoCursor->IsActionFinished())
		{
			m_pTutoCursor->DoClick(false);
			m_step = 1;
		}
		return 0;
	case 1:
		if (m_pTutoCursor->IsActionFinished())
		{
			m_stepStart = m_stateTime;
			MiniGameServices::Play(SOUND_READY, 1);
			m_step = 2;
		}
		return 0;
	case 2:
		if (Recede())
			m_step = 3;
		return 0;
	case 3:
		if (Approach())
			m_step = 4;
		return 0;
	case 4:
		// Leaves the finished question in view for a moment before the cursor goes to the right
		// window, aiming near the middle of its 69 by 55 rectangle.
		if (m_stateTime - m_stepStart > 400)
		{
			const irr::core::rect<int>& r = WindowRect(m_nRightAnswer);
			m_pTutoCursor->DoMoveTo(r.UpperLeftCorner.X + 34, r.UpperLeftCorner.Y + 27, 0.8f, false);
			m_step = 5;
		}
		return 0;
	case 5:
		if (m_pTutoCursor->IsActionFinished())
		{
			m_pTutoCursor->DoClick(false);
			m_step = 6;
		}
		return 0;
	default:
		if (!m_pTutoCursor->IsActionFinished())
			return 0;
		SetAnswerResult(true, ANSWER_SPEED_NORMAL);
		m_chosenWindow = m_nRightAnswer;
		if (AvatarManager* avatars = CustomAvatarKit::Avatars())
			avatars->SetCustomAvatarAnim(ANIM_HAPPY, true, 0);
		m_pTutoCursor->DoMoveTo(m_nTutoCursorStartX, m_nTutoCursorStartY, 0.8f, false);
		return 1;
	}
}

int MiniGameStressBus::UpdateOnCheckAnswer()
{
	if (!m_bDataOk)
		return 1;
	TickStateTime();
	// Recede left the faces at k_Far, so they come forward again, timed from the start of this
	// state.
	if (m_faceDepth > k_Near)
		m_faceDepth = Clamp(k_Far - k_DepthPerMs * (float)m_stateTime);
	if (m_stateTime <= 999)
		return 0;
	// Runs once, after the result has been shown for a second; from then on each tick drives the
	// bus off until it passes x = 1013.
	if (!m_departSoundPlayed)
	{
		ShowResultMark(false);
		m_step = -1;
		MiniGameServices::Play(SOUND_BUS, 1);
		m_departSoundPlayed = true;
	}
	m_bus.Step((float)gRealTimeInterval / 1000.0f);
	return m_bus.m_x > 1013.0f ? 1 : 0;
}

// ------------------------------------------------------------------ drawing

void MiniGameStressBus::DrawReadyPrompt(int x, int y)
{
	if (!FontManager::msSingleton)
		return;
	const bool japanese = LangMgr::IsJapanese();
	Font* font = FontManager::msSingleton->GetFont(japanese ? FontManager::FONT_JAPANESE : FontManager::FONT_S, 0,
			japanese ? 1.5f : 0.5f, japanese ? 0xFF000000 : 0xFFFFFFFF);
	if (!font)
		return;
	font->DrawText(MiniGameKit::Text(k_TextReady), x, y, Font::FONT_ALIGN_CENTER, -1, 2);
	// The font comes from the shared manager, so its scale is put back after use.
	font->SetScale(1.0f);
}

void MiniGameStressBus::DrawBus()
{
	if (!m_bus.m_pAnim->GetSprite())
		return;
	GFX_Start2DRender();
	m_bus.m_pAnim->Draw();
	GFX_End2DRender();
}

void MiniGameStressBus::DrawWindowFaces()
{
	// End is called only after a Begin that succeeded.
	if (!CustomAvatarKit::Begin())
		return;
	for (int w = 0; w < StressDDBus::WINDOWS; ++w)
		m_bus.ShowAvaAvatarInWindow(w, (int)m_faceDepth);
	CustomAvatarKit::End();
}

void MiniGameStressBus::DrawReady(bool pressed, bool pulse)
{
	if (!m_readyButton.GetSprite())
		return;
	GFX_Start2DRender();
	if (pulse)
		GameHelper::SetPulse(m_readyButton.GetRenderFX(), 600, 0);
	m_readyButton.PaintFrame(pressed ? 1 : 0, (float)(m_viewportW - 140), 190.0f, 0);
	// The pulse is removed right after painting so that it does not carry over to later draws of
	// this sprite.
	if (pulse)
		GameHelper::ResetPulse(m_readyButton.GetRenderFX());
	DrawReadyPrompt(m_viewportW - 140, 188);
	GFX_End2DRender();
}

void MiniGameStressBus::ShowQuestionFace(float depth, bool advance)
{
	if (!CustomAvatarKit::Begin())
		return;
	CustomAvatarKit::DrawFace(0, m_promptX - 8, (int)(29760.0f / depth + 110.0f), depth, advance);
	CustomAvatarKit::End();
}

void MiniGameStressBus::RenderOnCreatePuzzle()
{
	MiniGameKit::DrawTitles(*this);
}

void MiniGameStressBus::RenderOnShowPuzzle()
{
	if (m_bDataOk)
	{
		DrawBus();
		// Faces wait until the bus has stopped, which is also when their approach starts.
		if (m_busArriving == 0)
			DrawWindowFaces();
	}
	MiniGameKit::DrawTitles(*this);
}

void MiniGameStressBus::RenderOnAnswer()
{
	if (!m_bDataOk)
		return;
	const bool tutorial = GetMiniGameState() == MGS_TutoAnswer;
	// Last step in which the window faces are still drawn, Recede included; the tutorial's extra
	// click step makes it 2 instead of 1.
	const int memorise = tutorial ? 2 : 1;
	if (m_step <= memorise)
	{
		Mouse* mouse = MiniGameKit::GetMouse();
		const bool held = m_pReadyList->GetFocusIndex() == 0 && mouse && mouse->IsButtonDown(0);
		// The tutorial has no held mouse button, so its step alone decides when the button looks
		// pressed.
		const bool pressed = tutorial ? m_step >= 1 : m_step == 0 && held;
		DrawReady(pressed, m_step == 0 && !pressed);
		DrawBus();
		DrawWindowFaces();
		MiniGameKit::DrawTitles(*this);
		return;
	}
	DrawBus();
	MiniGameKit::DrawTitles(*this);
	// The windows pulse once Approach is done and a choice is awaited. The reset keeps the pulse
	// off the bus itself, drawn with the same sprite.
	if (m_step >= (tutorial ? 4 : 3) && m_bus.m_pAnim->GetSprite())
	{
		GFX_Start2DRender();
		GameHelper::SetPulse(m_bus.m_pAnim->GetRenderFX(), 800, 0);
		m_bus.m_pAnim->PaintFrame(k_BusFrameWindows, m_bus.m_x, m_bus.m_y, 0);
		GameHelper::ResetPulse(m_bus.m_pAnim->GetRenderFX());
		GFX_End2DRender();
	}
	ShowQuestionFace(m_questionDepth, true);
}

void MiniGameStressBus::RenderOnTutoAnswer()
{
	RenderOnAnswer();
}

void MiniGameStressBus::RenderOnCheckAnswer()
{
	if (!m_bDataOk)
		return;
	DrawBus();
	if (CustomAvatarKit::Begin())
	{
		m_bus.ShowAvaAvatarInWindow(m_nRightAnswer, (int)m_faceDepth);
		// A wrong choice is shown beside the right one; if that window was empty, the call draws
		// nothing.
		if (m_nAnswerResult == ANSWER_WRONG && m_chosenWindow >= 0 && m_chosenWindow != m_nRightAnswer)
			m_bus.ShowAvaAvatarInWindow(m_chosenWindow, (int)m_faceDepth);
		CustomAvatarKit::End();
	}
	MiniGameKit::DrawTitles(*this);
	// Passenger 0 was already drawn in its window above with true as the last argument, so false
	// here keeps its animation from advancing twice in one frame.
	ShowQuestionFace(k_Near, false);
}
