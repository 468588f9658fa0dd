/*
 * Runs a memory round: avatars call out one after another and the player touches them in the same
 * order. Load fills the level table and the looks, and m_bDataOk records whether both are usable;
 * without it GeneratePuzzle makes nothing and the updates end at once. GeneratePuzzle draws the
 * sequence, the pauses and the sounds, which the update methods then play back and compare,
 * returning 0 while a state goes on and 1 when it is over. m_curStep counts the calls heard while
 * listening and then the calls repeated while answering, and the render methods read it together
 * with each avatar's talkTime.
 */
#include "MiniGame/MiniGameHohiha.h"

#include "3D/AvatarManager.h"
#include "Common/GameHelper.h"
#include "Common/Graphics.h"
#include "Common/Mouse.h"
#include "MiniGame/CustomAvatarKit.h"
#include "MiniGame/BrainVisionWriters.h"
#include "MiniGame/MiniGameKit.h"
#include "MiniGame/MiniGameServices.h"
#include "MiniGame/TutoCursor.h"
#include "Platform/Shell.h"
#include "Utility/Log.h"
#include "Utility/Math.h"
#include "Utility/UniqueTimer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

const char* const MiniGameHohiha::k_LevelFile = "data/minigames/hohiha/hohiha.bin";
const char* const MiniGameHohiha::k_AvatarFile = "data/minigames/hohiha/custom_avatars.xml";
const char* const MiniGameHohiha::k_IconSprite = "data/minigames/hohiha/minigame_hohiha.bsprite";
const char* const MiniGameHohiha::k_IconImage = "data/minigames/hohiha/minigame_hohiha.png";

// Entries a row leaves out are zero, so the slot passed through Point must stay below the number
// of avatars. Row 2, for example, fills slots 0 and 1 only.
float MiniGameHohiha::AVATAR_POS[6][6][3] = {
	{{460, 400, 200}},
	{{460, 400, 120}},
	{{320, 510, 110}, {560, 510, 110}},
	{{430, 460, 120}, {320, 610, 120}, {560, 610, 120}},
	{{320, 440, 130}, {560, 440, 130}, {320, 580, 130}, {560, 580, 130}},
	{{320, 380, 160}, {500, 380, 170}, {260, 490, 170}, {460, 460, 170}, {560, 490, 170}},
};

namespace
{
	const int k_TextName = 85;
	const int k_TextListen = 217;
	const int k_TextAnswer = 247;
	const int k_TextTutorial = 303;
	// Frame 0 marks a call the player has repeated, frame 1 one that has only been heard.
	const int k_FrameReproduced = 0;
	const int k_FrameCall = 1;
	//! Taps are read once the answer has run this long.
	const unsigned k_AnswerDeafMs = 249;
}

MiniGameHohiha::MiniGameHohiha()
	: MiniGame("Hohiha"), m_iconPitch(0), m_iconX0(0), m_iconY(0), m_iconScale(1.5f), m_avatarNum(1), m_stepNum(0),
	  m_curStep(0), m_nextTime(0), m_showTime(0), m_bDataOk(false)
{
	for (auto& r : m_levels)
		for (auto& v : r)
			v = 0;
	for (int i = 0; i < 6; ++i)
	{
		m_avatars[i] = {0, i};
		m_soundPos[i] = 0;
		m_gender[i] = 0;
		for (int& s : m_sounds[i])
			s = 0;
	}
	for (Step& s : m_steps)
		s = {0, 0};
	m_nResultMarkOffsetX = 0;
	m_nResultMarkOffsetY = 80;
	m_nTutoTextId = k_TextTutorial;
	m_nTutoLevel = 0;
	m_nTutoHighestLevel = 1;
	for (int i = 0; i < 3; ++i)
	{
		// The six entries become 116 to 118 and 119 to 121, the same ids GeneratePuzzle draws the
		// calls from.
		m_sfx[i] = SOUND_FEMALE + i;
		m_sfx[3 + i] = SOUND_MALE + i;
	}
	m_nSfxCount = 6;
}

// Repeats the two steps of Release, so the custom actors also go when the object is destroyed
// without a Release before it.
MiniGameHohiha::~MiniGameHohiha()
{
	if (AvatarManager* avatars = CustomAvatarKit::Avatars())
		avatars->ReleaseCustomActors();
	MiniGame::Release();
}

void MiniGameHohiha::Release()
{
	if (AvatarManager* avatars = CustomAvatarKit::Avatars())
		avatars->ReleaseCustomActors();
	MiniGame::Release();
}

// A record holds the avatar count in r[0], the call count in r[1] and eight pauses in r[2] to
// r[9]. The size needed is 100 * 10 * 2 = 2000 bytes; a longer file is accepted and its rest
// ignored.
bool MiniGameHohiha::LoadFile(const std::vector<unsigned char>& bytes)
{
	if (bytes.size() < (size_t)LEVELS * RECORD * 2)
		return false;
	BrainVisionWriters::ReadShorts(bytes, &m_levels[0][0], (size_t)LEVELS * RECORD);
	for (int l = 0; l < LEVELS; ++l)
	{
		unsigned short* r = m_levels[l];
		// Five places to stand, nine calls in a sequence, six calls an avatar can hold.
		const int avatars = std::min(std::max((int)r[0], 1), (int)MAX_AVATARS);
		// At least two calls keep the range 0 to m_stepNum - 2 in GeneratePuzzle from going
		// negative, and at most nine keep its pause index within the record. One avatar with 9
		// calls asked for is cut to 6, since its sound list holds no more.
		const int calls = std::min(std::max((int)r[1], 2), std::min((int)MAX_STEPS, CALLS_PER_AVATAR * avatars));
		if (avatars != r[0] || calls != r[1])
			Logging::Warn(LogCat::MiniGame, "Hohiha: level %d asks for %d avatars and %d calls; %d and %d are used\n", l, r[0], r[1],
					avatars, calls);
		r[0] = (unsigned short)avatars;
		r[1] = (unsigned short)calls;
	}
	return true;
}

// Returns true even when the data is unusable; the failure shows only in m_bDataOk, which
// CanBePlayed reports.
bool MiniGameHohiha::Load()
{
	MiniGame::Load();
	std::vector<unsigned char> bytes;
	// LoadFile runs only on a file that ReadLevelFile accepted, so a refused file leaves m_levels
	// as it was.
	m_bDataOk = MiniGameKit::ReadLevelFile("Hohiha", k_LevelFile, LEVELS * RECORD * 2, bytes) && LoadFile(bytes);
	m_avatarBase.m_looks.clear();
	const bool looks = m_avatarBase.Load(k_AvatarFile);
	if (looks && m_avatarBase.GetSize() < MAX_AVATARS)
		Logging::Warn(LogCat::MiniGame, "Hohiha: \"%s\" holds %d looks, %d needed; the minigame cannot be played\n", k_AvatarFile,
				m_avatarBase.GetSize(), (int)MAX_AVATARS);
	// Five looks are required whatever the level, because a record may ask for five avatars.
	m_bDataOk = m_bDataOk && looks && m_avatarBase.GetSize() >= MAX_AVATARS;
	MiniGameKit::LoadSprite("Hohiha", m_iconSprite, k_IconSprite, k_IconImage);
	ComputeCameraZ();
	Titles();
	if (AvatarManager* avatars = CustomAvatarKit::Avatars())
		avatars->ReloadCustomActors();
	return true;
}

void MiniGameHohiha::Titles()
{
	const int x = m_viewportX, y = m_viewportY, w = m_viewportW, h = m_viewportH;
	m_fTitleStretch = GetTitleBGScale(m_pTitleFont, nullptr, k_TextListen, false, -7);
	SetPuzzleTitleBG(x + w / 2, (int)((float)y + (float)h * 0.95f), m_fTitleStretch, 255);
	SetMiniGameName(MiniGameKit::Text(k_TextName), (int)((float)x + (float)w * 0.03f), (int)((float)y + (float)h * 0.15f));
	if (m_pTitleFont)
		m_pTitleFont->SetScale(1.0f);
	// The title node counts from the screen's centre with y upwards, so the half width is
	// subtracted and y is turned round. SetMiniGameState does the same sum for later titles.
	MiniGameKit::PuzzleTitle(*this, MiniGameKit::Text(k_TextListen), x + w / 2 - SCREEN_WIDTH / 2,
			SCREEN_HEIGHT / 2 - (int)((float)y + (float)h * 0.95f), false);
}

void MiniGameHohiha::Place(int a, float x, float y, float depth)
{
	CustomAvatarKit::Place(a, (int)x, (int)y, depth);
}

// Builds one round from the current level's record. The counts come first, because Point, the
// random tables and the icon row depend on them.
void MiniGameHohiha::GeneratePuzzle()
{
	if (!m_bDataOk)
		return;
	const unsigned short* r = m_levels[m_nCurLevel];
	// The avatars must fit the custom slots after the manager's offset.
	m_avatarNum = std::min((int)r[0], std::max(1, CustomAvatarKit::FreeSlots()));
	// Limited again here, since fewer free slots may have lowered the avatar count: 9 calls with
	// one avatar left become 6.
	m_stepNum = std::min((int)r[1], CALLS_PER_AVATAR * m_avatarNum);
	AvatarManager* avatars = CustomAvatarKit::Avatars();
	Math::InitRandomTable(0, CustomAvatarKit::BagSize(m_avatarBase.GetSize()) - 1);
	for (int i = 0; i < m_avatarNum; ++i)
	{
		CContestantSettings look = m_avatarBase.Get(Math::GetRandFromTable());
		m_gender[i] = look.m_sex;
		if (avatars)
		{
			avatars->GenerateCustomAvatarsWithSetting(i, look);
			avatars->SetCustomAvatarAnim(ANIM_IDLE, true, i);
			avatars->SetCustomAvatarFace(0, i);
		}
		m_avatars[i] = {0, i};
	}
	Math::InitRandomTable(0, m_stepNum - 1);
	for (int s = 0; s < m_stepNum; ++s)
	{
		// The remainder folds the drawn number onto an avatar: with 5 calls and 3 avatars, the
		// numbers 0, 1, 2, 3, 4 give avatars 0, 1, 2, 0, 1.
		m_steps[s].avatar = Math::GetRandFromTable() % m_avatarNum;
		m_steps[s].pause = r[2 + Math::Rand(0, m_stepNum - 2)];
	}
	m_nRightAnswer = m_steps[0].avatar;
	m_curStep = 0;
	m_nextTime = 0;
	for (int i = 0; i < m_avatarNum; ++i)
		Place(i, Point(i)[0], Point(i)[1], Point(i)[2]);
	m_iconScale = 1.5f;
	// The scale has to be set before the pitch is taken, because FrameWidth measures the frame as
	// it is painted.
	m_iconSprite.SetScale(m_iconScale, m_iconScale);
	m_iconPitch = MiniGameKit::FrameWidth(m_iconSprite, 0) + 5;
	// Centres the row on the viewport. With a pitch of 45 and 4 icons the first lies 22 - 90 = -68
	// from the middle and the last 67.
	m_iconX0 = m_viewportX + m_viewportW / 2 + m_iconPitch / 2 - (m_iconPitch * m_stepNum) / 2;
	m_iconY = m_viewportY - 136 + m_viewportH / 2;
	for (int i = 0; i < 6; ++i)
	{
		m_soundPos[i] = 0;
		for (int& s : m_sounds[i])
			s = 0;
	}
	// The sounds are fixed now, one list per avatar in calling order, so that listening and
	// answering play the same ones. For the steps 0, 1, 0 avatar 0 gets two sounds and avatar 1
	// gets one. m_soundPos serves as the write position here and is zeroed afterwards to become
	// the read position.
	for (int s = 0; s < m_stepNum; ++s)
	{
		const int a = m_steps[s].avatar;
		const int id = (m_gender[a] == 1 ? SOUND_MALE : SOUND_FEMALE) + Math::Rand(0, 2);
		if (m_soundPos[a] < CALLS_PER_AVATAR)
			m_sounds[a][m_soundPos[a]++] = id;
	}
	for (int& p : m_soundPos)
		p = 0;
}

// Starts the talking movement even when no sound is left, so a surplus touch still moves the
// avatar. An id of 0 marks an unused entry, which works because the real ids start at 116.
void MiniGameHohiha::Call(int a)
{
	m_avatars[a].talkTime = TALK_MS;
	if (m_soundPos[a] >= CALLS_PER_AVATAR)
		return;
	const int id = m_sounds[a][m_soundPos[a]];
	if (id == 0)
		return;
	// Stopping the id first makes a repeated call start from its beginning.
	MiniGameServices::Stop(id);
	MiniGameServices::Play(id, 1);
	++m_soundPos[a];
}

// Uses the same edges as AvatarAt, so both must change together or the tutorial cursor will point
// beside the area that counts. For a place at (460, 400) the rectangle runs from 400 to 520 and
// from 78 to 218, with its centre at (460, 148).
irr::core::position2d<int> MiniGameHohiha::HitCentre(int a) const
{
	const float x = Point(a)[0], y = Point(a)[1];
	return irr::core::position2d<int>(((int)(x + 60) + (int)(x - 60)) / 2,
			((int)(y - 182.0f) + (int)(y - 322.0f)) / 2);
}

// The edges belong to the rectangle. Rectangles can overlap with five avatars: the point (480,
// 150) lies in those of slots 1 and 3, and avatar 1 is returned.
int MiniGameHohiha::AvatarAt(int cx, int cy) const
{
	for (int i = 0; i < m_avatarNum; ++i)
	{
		const float x = Point(i)[0], y = Point(i)[1];
		if ((int)(x - 60) <= cx && cx <= (int)(x + 60) && (int)(y - 322.0f) <= cy && cy <= (int)(y - 182.0f))
			return i;
	}
	return -1;
}

// Reads m_steps[m_curStep], so it may be called only while a step remains. The actions are queued
// in the order the cursor performs them, and UpdateOnTutoAnswer waits for the queue to finish.
void MiniGameHohiha::QueueTutorialMove(bool stay)
{
	const irr::core::position2d<int> p = HitCentre(m_steps[m_curStep].avatar);
	m_pTutoCursor->DoMoveTo(p.X, p.Y, 0.48f, false);
	if (stay)
		m_pTutoCursor->DoStay(600, false);
	m_pTutoCursor->DoClick(false);
}

void MiniGameHohiha::SetMiniGameState(MiniGameState s)
{
	MiniGame::SetMiniGameState(s);
	// Restarts the clock by which UpdateOnShowPuzzle times the entrance and the calls.
	m_showTime = 0;
	const int x = m_viewportX, y = m_viewportY, w = m_viewportW, h = m_viewportH;
	const int tx = x + w / 2 - SCREEN_WIDTH / 2, ty = SCREEN_HEIGHT / 2 - (int)((float)y + (float)h * 0.95f);
	auto title = [&](int text) {
		MiniGameKit::PuzzleTitle(*this, MiniGameKit::Text(text), tx, ty, true);
		// The new title starts with no width or height, so it stays unseen until its scale is
		// raised.
		if (m_pPuzzleTitleNode)
			m_pPuzzleTitleNode->setScale(irr::core::vector3df(0.0f, 0.0f, 1.0f));
	};
	switch (s)
	{
	case MGS_CreatePuzzle:
		if (m_pTitleFont)
			m_pTitleFont->SetScale(1.0f);
		break;
	case MGS_ShowPuzzle:
		for (int& p : m_soundPos)
			p = 0;
		title(k_TextListen);
		m_nZoomElementId = 0;
		break;
	case MGS_Answer:
	case MGS_TutoAnswer:
		// Listening has used up the sounds, so the read positions go back to let the touches play
		// them again from the first.
		for (int& p : m_soundPos)
			p = 0;
		title(k_TextAnswer);
		if (s == MGS_TutoAnswer && m_bDataOk && m_stepNum > 0)
			QueueTutorialMove(false);
		break;
	case MGS_CheckAnswer:
		ShowResultMark(true);
		break;
	default:
		break;
	}
}

int MiniGameHohiha::UpdateOnCreatePuzzle()
{
	GeneratePuzzle();
	return 1;
}

int MiniGameHohiha::UpdateOnShowPuzzle()
{
	if (!m_bDataOk)
		return 1;
	PopPuzzleTitle(1);
	m_showTime += (int)gRealTimeInterval;
	const int t = m_showTime;
	if (t <= 799)
	{
		m_nextTime = 800;
		if (t < 500)
			for (int i = 0; i < m_avatarNum; ++i)
			{
				const float* p = Point(i);
				// The avatar starts away from its place and closes in evenly over 500 ms. At depth
				// 120 and t = 250 the offset is 0.5 * 0.6 * 120 = 36, giving y - 36 and depth 156.
				const float f = (1.0f - (float)t / 500.0f) * 0.6f * p[2];
				Place(i, p[0], p[1] - f, p[2] + f);
			}
		return 0;
	}
	if (m_showTime > m_nextTime && m_curStep < m_stepNum)
	{
		const int a = m_steps[m_curStep].avatar;
		if (AvatarManager* avatars = CustomAvatarKit::Avatars())
			avatars->SetCustomAvatarFace(1, a);
		Call(a);
		// The pause is added to the planned time, not to the current one, so a late update does
		// not push the later calls back. With pauses of 600 the calls fall due after 800, 1400 and
		// 2000 ms, and the last pause also runs out before the state ends.
		m_nextTime += m_steps[m_curStep].pause;
		++m_curStep;
		return 0;
	}
	if (m_curStep >= m_stepNum && m_showTime > m_nextTime)
	{
		// The same counter now starts again as the number of calls the player has repeated.
		m_curStep = 0;
		return 1;
	}
	return 0;
}

// Each touch is compared with the step m_curStep points at, and the first wrong one ends the
// round. For the sequence 2, 0, 1 the touches 2, 1 leave m_curStep at 1, so RenderFace shows one
// icon as repeated.
int MiniGameHohiha::UpdateOnAnswer()
{
	if (!m_bDataOk)
		return 1;
	PopPuzzleTitle(2);
	if (GameHelper::m_stateLapse <= k_AnswerDeafMs)
		return 0;
	Mouse* mouse = MiniGameKit::GetMouse();
	if (!mouse || !mouse->WasButtonPressed(0))
		return 0;
	const int a = AvatarAt(mouse->GetCursorX(), mouse->GetCursorY());
	if (a < 0)
		return 0;
	// Comes before the comparison, so a wrongly touched avatar calls too.
	Call(a);
	AvatarManager* avatars = CustomAvatarKit::Avatars();
	if (a == m_steps[m_curStep].avatar)
	{
		if (++m_curStep < m_stepNum)
			return 0;
		if (avatars)
			avatars->SetCustomAvatarAnim(ANIM_HAPPY, false, a);
		SetAnswerResult(true, CalcAnswerSpeed());
		return 1;
	}
	if (avatars)
		avatars->SetCustomAvatarAnim(ANIM_SAD, false, a);
	SetAnswerResult(false, CalcAnswerSpeed());
	return 1;
}

// Plays the answer by itself, without reading the mouse: whenever the cursor has finished its
// queue, the avatar calls and the next move is queued. SetMiniGameState queues the first move.
int MiniGameHohiha::UpdateOnTutoAnswer()
{
	if (!m_bDataOk)
		return 1;
	PopPuzzleTitle(2);
	if (!m_pTutoCursor->IsActionFinished())
		return 0;
	const int a = m_steps[m_curStep].avatar;
	Call(a);
	if (++m_curStep < m_stepNum)
	{
		QueueTutorialMove(true);
		return 0;
	}
	if (AvatarManager* avatars = CustomAvatarKit::Avatars())
		avatars->SetCustomAvatarAnim(ANIM_HAPPY, false, a);
	SetAnswerResult(true, ANSWER_SPEED_NORMAL);
	m_pTutoCursor->DoMoveTo(m_nTutoCursorStartX, m_nTutoCursorStartY, 0.8f, false);
	return 1;
}

int MiniGameHohiha::UpdateOnCheckAnswer()
{
	// The 1100 ms outlast the icon animation in RenderFace, which ends at 900 ms.
	return !m_bDataOk || GameHelper::m_stateLapse > 1100 ? 1 : 0;
}

// ------------------------------------------------------------------ drawing

void MiniGameHohiha::RenderAvatar()
{
	AvatarManager* avatars = CustomAvatarKit::Avatars();
	if (!avatars || !CustomAvatarKit::Begin())
		return;
	const MiniGameState state = GetMiniGameState();
	const bool entering = state == MGS_ShowPuzzle && GameHelper::m_stateLapse < 500;
	const bool answering = state == MGS_Answer || state == MGS_TutoAnswer;
	const int interval = (int)UniqueTimer::GetGameClock().GetIntervalTime();
	for (int i = 0; i < m_avatarNum; ++i)
	{
		const float* p = Point(i);
		Avatar& av = m_avatars[i];
		// During the entrance UpdateOnShowPuzzle places the avatars; placing them here as well
		// would undo its offset.
		if (!entering)
		{
			float k = 0;
			if (av.talkTime > 0)
			{
				// The movement rises for 100 ms and falls back over the next 200. At depth 120 the
				// peak is 36, and k is 18 both 50 ms and 200 ms after the call.
				const float s = (float)(TALK_MS - av.talkTime), amp = 0.3f * p[2];
				if (s > 0 && s <= 100)
					k = amp * s / 100.0f;
				else if (s > 100 && s <= 300)
					k = amp * (1.0f - (s - 100.0f) / 200.0f);
				if (answering)
					avatars->SetCustomAvatarFace(1, i);
			}
			Place(i, p[0], p[1] + 2 * k, p[2] - k);
		}
		avatars->RenderCustomAvatarFace(i, true);
		if (av.talkTime > 0)
		{
			// talkTime runs down only here, so the movement, the talking face and the newest
			// icon's growth advance only while avatars are drawn.
			av.talkTime -= interval;
			if (av.talkTime <= 0)
			{
				av.talkTime = 0;
				avatars->SetCustomAvatarFace(0, i);
			}
		}
	}
	CustomAvatarKit::End();
}

void MiniGameHohiha::RenderFace()
{
	if (!m_iconSprite.GetSprite())
		return;
	GFX_Start2DRender();
	const MiniGameState state = GetMiniGameState();
	const float s0 = m_iconScale;
	if (state == MGS_ShowPuzzle)
	{
		for (int j = 0; j < m_curStep; ++j)
		{
			float s = s0;
			if (j == m_curStep - 1)
			{
				const int talk = m_avatars[m_steps[j].avatar].talkTime;
				// The newest icon swells past its size and settles. The factor is about 0.13 at
				// the start of the call, 1.13 after 225 ms and 1 at 300 ms, where sin 120° is
				// 0.866.
				s = s0 * (std::sin((float)(TALK_MS - talk) * 120.0f / 300.0f * irr::core::DEGTORAD) + 0.1339437133f);
			}
			m_iconSprite.SetScale(s, s);
			m_iconSprite.PaintFrame(k_FrameCall, (float)(m_iconX0 + j * m_iconPitch), (float)m_iconY, 0);
		}
	}
	else if (state == MGS_CheckAnswer && m_nAnswerResult == ANSWER_RIGHT)
	{
		const float t = (float)GameHelper::m_stateLapse, cx = (float)(m_viewportX + m_viewportW / 2);
		RenderFX& fx = m_iconSprite.GetRenderFX();
		if (t < 300.0f)
			for (int j = 0; j < m_stepNum; ++j)
			{
				const float x = (float)(m_iconX0 + j * m_iconPitch);
				// The icons slide together: one 60 right of the middle is 30 away after 150 ms.
				m_iconSprite.PaintFrame(k_FrameReproduced, (float)(int)(cx + (x - cx) * (1.0f - t / 300.0f)),
						(float)m_iconY, 0);
			}
		else if (t < 900.0f)
		{
			// A single icon then grows from 1.5 to 2.5 while it fades; at 600 ms it has scale 2
			// and alpha 0.5.
			const float s = (t - 300.0f) / 600.0f + s0;
			m_iconSprite.SetScale(s, s);
			fx.m_alpha = 1.0f - (t - 300.0f) / 600.0f;
			m_iconSprite.PaintFrame(k_FrameReproduced, cx, (float)m_iconY, 0);
			// The effect settings belong to the shared sprite, so the alpha is put back for later
			// frames.
			fx.m_alpha = 1.0f;
		}
	}
	else if (state == MGS_Answer || state == MGS_TutoAnswer || state == MGS_CheckAnswer)
		for (int j = 0; j < m_stepNum; ++j)
			m_iconSprite.PaintFrame(j < m_curStep ? k_FrameReproduced : k_FrameCall,
					(float)(m_iconX0 + j * m_iconPitch), (float)m_iconY, 0);
	m_iconSprite.SetScale(s0, s0);
	GFX_End2DRender();
}

void MiniGameHohiha::RenderOnCreatePuzzle()
{
	MiniGameKit::DrawTitles(*this);
}

// Also draws the listening, tutorial and checking states. The titles are drawn even without usable
// data, and the icons come last.
void MiniGameHohiha::RenderOnAnswer()
{
	if (m_bDataOk)
		RenderAvatar();
	MiniGameKit::DrawTitles(*this);
	if (m_bDataOk)
		RenderFace();
}
