/*
 * Runs a memory game: a bus with passengers in its windows crosses the screen, then three people
 * fly in and the player touches the one who was not aboard. Load reads and checks the data and
 * records the outcome in m_bDataOk, which the later states test so that they end at once without
 * usable data. GeneratePuzzle gives custom avatars 0 to m_n - 1 to the passengers and m_n to the
 * newcomer; windows, candidates and answer test all use these indices. SetMiniGameState resets
 * m_phase and m_timer, which the update methods of the states share.
 */
#include "MiniGame/MiniGameTrainJourney.h"

#include "3D/AvatarManager.h"
#include "3D/NMStageManager.h"
#include "Common/Assert.h"
#include "Common/GameHelper.h"
#include "Common/Graphics.h"
#include "Common/Mouse.h"
#include "MiniGame/MiniGameKit.h"
#include "MiniGame/MiniGameServices.h"
#include "MiniGame/TutoCursor.h"
#include "Platform/Shell.h"
#include "Utility/Log.h"
#include "Utility/Math.h"
#include "Utility/MyStream.h"

#include <algorithm>
#include <cstdio>

// One sprite shared by all buses. Load creates it when it is null and the minigame's destructor
// deletes it; Release leaves it in place for the next Load.
AnimObject2D* DoubleDeckerBus::mpAnim = nullptr;

const char* const MiniGameTrainJourney::k_LevelFile = "data/minigames/busjourney/minigame_trainjourney.bin";
const char* const MiniGameTrainJourney::k_AvatarFile = "data/minigames/busjourney/custom_avatars.xml";
const char* const MiniGameTrainJourney::k_DiffFile = "data/minigames/busjourney/bus_difficulty.xml";
const int MiniGameTrainJourney::k_CANDIDATE_POINT[3][2] = {{250, 650}, {422, 620}, {594, 650}};
// Left, top, right, bottom per place. The three tables share the place index 0..2 and the x
// centres 250, 422 and 594, so a place that moves has to move in all of them.
const int MiniGameTrainJourney::k_TOUCH_RECT[3][4] = {{200, 250, 300, 500}, {372, 220, 472, 470}, {544, 250, 644, 500}};
const int MiniGameTrainJourney::k_TUTO_POINT[3][2] = {{250, 325}, {422, 295}, {594, 325}};

namespace
{
	const char* const k_Sprite = "data/minigames/busjourney/minigame_trainjourney.bsprite";
	const char* const k_Image = "data/minigames/busjourney/minigame_trainjourney.png";
	const char* const k_BusSprite = "data/minigames/busjourney/bus.bsprite";
	const char* const k_BusImage = "data/minigames/busjourney/bus.png";
	const int k_TextName = 94;
	const int k_TextWatch = 234;
	const int k_TextQuestion = 235;
	const int k_TextTutorial = 302;
	const int k_AnimStand = 5;
	const int k_AnimSad = 14;
	const int k_AnimHappy = 17;
	const float k_FaceDepth = 160.0f;

	AvatarManager* Avatars()
	{
		return AvatarManager::msSingleton;
	}

	//! The point of the avatars' scene at depth z under the design-space point (x, y).
	bool AvatarPoint(int x, int y, float z, irr::core::vector3df& out)
	{
		AvatarManager* avatars = Avatars();
		NMStageManager* stage = MiniGameKit::Stage();
		if (!avatars || !stage || !avatars->GetSceneManager())
			return false;
		out = stage->ScreenToWorldAtCamZ(x, y, z, avatars->GetSceneManager());
		return true;
	}

	// Real time of the last frame in milliseconds; callers divide by 1000 where they need seconds.
	float RealStep()
	{
		return (float)gRealTimeInterval;
	}
}

// ---------------------------------------------------------------- bus

void DoubleDeckerBus::SetCarriage(int windowPos, int passenger)
{
	NM_ASSERT(windowPos >= 0 && windowPos < 8);
	m_windows[windowPos] = passenger;
}

// Windows 0..3 form the upper row and 4..7 the lower one, 100 px below and 50 px further left.
// Window 0 lies at m_x - 100, m_y - 30; window 4 at m_x - 426 + 276 = m_x - 150, m_y + 70.
irr::core::position2d<int> DoubleDeckerBus::FacePoint(int w) const
{
	if (w < 4)
		return irr::core::position2d<int>((int)(m_x - 100.0f + 69.0f * (float)w), (int)(m_y - 80.0f + 50.0f));
	return irr::core::position2d<int>((int)(m_x - 426.0f + 69.0f * (float)w), (int)(m_y + 20.0f + 50.0f));
}

// The sprite goes first so that the faces, drawn in a 3D pass of their own, appear on top of it.
// Their positions are worked out anew from m_x and m_y on each call, which keeps them in the
// moving windows; a negative entry is an empty window.
void DoubleDeckerBus::Draw()
{
	if (mpAnim && mpAnim->GetSprite())
	{
		GFX_Start2DRender();
		mpAnim->Draw();
		GFX_End2DRender();
	}
	AvatarManager* avatars = Avatars();
	if (!avatars || !avatars->GetSceneManager())
		return;
	GFX_Start3DRender(false, avatars->GetSceneManager());
	for (int w = 0; w < WINDOWS; ++w)
	{
		const int p = m_windows[w];
		irr::core::vector3df at;
		if (p < 0 || !AvatarPoint(FacePoint(w).X, FacePoint(w).Y, k_FaceDepth, at))
			continue;
		avatars->SetCustomAvatarPos(at, p);
		avatars->RenderCustomAvatarFace(p, true);
	}
	GFX_End3DRender();
}

// ---------------------------------------------------------------- minigame

MiniGameTrainJourney::MiniGameTrainJourney()
	: MiniGame("BusJourney"), m_numFactor(0), m_speedFactor(0), m_n(2), m_phase(0), m_timer(0), m_titleScale(1.0f),
	  m_bDataOk(false)
{
	for (int i = 0; i < LEVELS; ++i)
		m_num[i] = m_speed[i] = 0;
	// Sized once here; GeneratePuzzle and NewcomerPlace index the three places without checking
	// the size.
	m_candidates.assign(3, 0);
	m_nResultMarkOffsetY = 90;
	m_nTutoTextId = k_TextTutorial;
	m_nTutoCursorStartX = 450;
	m_nTutoCursorStartY = 368;
	m_nTutoHighestLevel = 1;
	m_sfx[0] = SOUND;
	m_nSfxCount = 1;
}

MiniGameTrainJourney::~MiniGameTrainJourney()
{
	if (AvatarManager* avatars = Avatars())
		avatars->ReleaseCustomActors();
	MiniGame::Release();
	delete DoubleDeckerBus::mpAnim;
	// Back to null so that a later Load creates the sprite again instead of using the deleted one.
	DoubleDeckerBus::mpAnim = nullptr;
}

void MiniGameTrainJourney::Release()
{
	if (AvatarManager* avatars = Avatars())
		avatars->ReleaseCustomActors();
	MiniGame::Release();
}

bool MiniGameTrainJourney::LoadLevelFile(CFileStream& file)
{
	// Checked before any read, so a short file leaves the level arrays untouched. A longer one is
	// accepted and its extra bytes are ignored.
	if (file.GetSize() < FILE_SIZE)
	{
		Logging::Warn(LogCat::MiniGame, "BusJourney: \"%s\" holds %u of %d bytes; the minigame cannot be played\n", k_LevelFile,
				file.GetSize(), (int)FILE_SIZE);
		return false;
	}
	CMemoryStream stream;
	stream.Attach(file);
	for (int i = 0; i < LEVELS; ++i)
	{
		m_num[i] = stream.ReadIntLE();
		m_speed[i] = stream.ReadIntLE();
		Logging::Debug(LogCat::MiniGame, "Num:%d\tSpeed:%d\n", m_num[i], m_speed[i]);
	}
	// The low 16 bits hold thousandths: 1500 becomes a factor of 1.5.
	const int num = stream.ReadIntLE() & 0xFFFF;
	const int speed = stream.ReadIntLE() & 0xFFFF;
	m_numFactor = (float)num / 1000.0f;
	m_speedFactor = (float)speed / 1000.0f;
	Logging::Debug(LogCat::MiniGame, "NumFactor:%d\tSpeedFactor:%d\n", num, speed);
	return true;
}

// Establishes what GeneratePuzzle relies on without checking again: two passengers at least to
// draw as candidates, eight at most for the windows, a row for each level and a positive time,
// since the bus speed is divided by it.
bool MiniGameTrainJourney::CheckData()
{
	const int looks = m_avatarBase.GetSize();
	for (size_t i = 0; i < m_diffLevels.m_levels.size(); ++i)
	{
		const BusDiffData& r = m_diffLevels.m_levels[i];
		const char* fault = nullptr;
		if (r.num < MIN_NUM || r.num > MAX_NUM)
			fault = "carries a number of passengers outside 2..8";
		else if (r.num + 1 > looks)
			fault = "needs more passenger looks than the passenger file holds";
		else if (!(r.minLvlTime > 0.0f) || !(r.maxLvlTime > 0.0f))
			fault = "has a travel time that is not above 0";
		if (fault)
		{
			Logging::Warn(LogCat::MiniGame, "BusJourney: row %d of \"%s\" %s; the minigame cannot be played\n", (int)i + 1, k_DiffFile,
					fault);
			return false;
		}
	}
	for (int level = 1; level <= LEVELS; ++level)
		if (m_diffLevels.GetDiffDataIdx(level) == -1)
		{
			Logging::Warn(LogCat::MiniGame, "BusJourney: no row of \"%s\" covers level %d; the minigame cannot be played\n", k_DiffFile,
					level);
			return false;
		}
	return true;
}

bool MiniGameTrainJourney::Load()
{
	MiniGame::Load();
	CFileStream file;
	m_bDataOk = file.RequestRead(k_LevelFile);
	if (!m_bDataOk)
		Logging::Warn(LogCat::MiniGame, "BusJourney: cannot read \"%s\"; the minigame cannot be played\n", k_LevelFile);
	// The && order matters: the file is examined and parsed only after the read request succeeded.
	m_bDataOk = m_bDataOk && !MiniGameKit::LevelFileErased("BusJourney", k_LevelFile, file) && LoadLevelFile(file);
	m_avatarBase.m_looks.clear();
	m_diffLevels.m_levels.clear();
	// m_bDataOk stands last so that the passenger file is loaded even if the level file failed,
	// while an earlier failure still counts.
	m_bDataOk = m_avatarBase.Load(k_AvatarFile) && m_diffLevels.Load(k_DiffFile) && m_bDataOk;
	m_bDataOk = m_bDataOk && CheckData();
	MiniGameKit::LoadSprite(m_sprite, k_Sprite, k_Image);
	if (!DoubleDeckerBus::mpAnim)
	{
		DoubleDeckerBus::mpAnim = new AnimObject2D;
		MiniGameKit::LoadSprite(*DoubleDeckerBus::mpAnim, k_BusSprite, k_BusImage);
		DoubleDeckerBus::mpAnim->SetEnabled(true);
	}
	ComputeCameraZ();
	m_titleScale = GetTitleBGScale(m_pTitleFont, GameText(k_TextQuestion), k_TextQuestion, false, -7);
	m_fTitleStretch = m_titleScale;
	Titles(k_TextWatch, true);
	if (AvatarManager* avatars = Avatars())
		avatars->ReloadCustomActors();
	// Returns true even for refused data; m_bDataOk carries that result, and the states then
	// finish without a puzzle.
	return true;
}

void MiniGameTrainJourney::Titles(int puzzleText, bool onNode)
{
	const int x = m_viewportX, y = m_viewportY, w = m_viewportW, h = m_viewportH;
	const int cx = x + w / 2;
	SetPuzzleTitleBG(cx, 90, m_titleScale, 255);
	SetMiniGameName(GameText(k_TextName), (int)((float)x + 0.03f * (float)w), (int)((float)y + 0.15f * (float)h));
	// Both branches aim at the same spot 90 px below the top edge: the node counts from the screen
	// centre with y upwards, the direct call from the top left corner. UpdateOnShowPuzzle can
	// scale only the node.
	if (onNode)
		MiniGameKit::PuzzleTitle(*this, GameText(puzzleText), cx - SCREEN_WIDTH / 2, SCREEN_HEIGHT / 2 - 90, true);
	else
		MiniGameKit::PuzzleTitle(*this, GameText(puzzleText), cx, 90, false);
}

// ---------------------------------------------------------------- puzzle

void MiniGameTrainJourney::GeneratePuzzle()
{
	if (!m_bDataOk)
		return;
	const int level1 = m_nCurLevel + 1;
	const BusDiffData& row = m_diffLevels.m_levels[m_diffLevels.GetDiffDataIdx(level1)];
	m_n = row.num;
	AvatarManager* avatars = Avatars();
	// The avatars 0..n must fit the twelve custom slots after the offset (the tutorial
	// plays with offset 9).
	const int offset = avatars ? avatars->m_nCustomAvatarOffset : 0;
	// Indices 0..m_n take m_n + 1 slots. With offset 9 that leaves 12 - 1 - 9 = 2 passengers, and
	// the newcomer gets the last slot.
	if (m_n > AvatarManager::CUSTOM_COUNT - 1 - offset)
	{
		Logging::Warn(LogCat::MiniGame, "BusJourney: %d passengers do not fit the custom avatars after offset %d; %d ride\n", m_n, offset,
				AvatarManager::CUSTOM_COUNT - 1 - offset);
		m_n = std::max((int)MIN_NUM, AvatarManager::CUSTOM_COUNT - 1 - offset);
	}

	// The bag holds at most 256 values: larger passenger files use their first looks.
	Math::InitRandomTable(0, std::min(m_avatarBase.GetSize(), 256) - 1);
	// Runs up to and including m_n, the newcomer. The looks must differ, or the newcomer could not
	// be told from a passenger.
	for (int i = 0; i <= m_n; ++i)
	{
		CContestantSettings look = m_avatarBase.Get(GetRandFromTable());
		if (avatars)
		{
			avatars->GenerateCustomAvatarsWithSetting(i, look);
			avatars->SetCustomAvatarAnim(k_AnimStand, true, i);
		}
	}

	int order[DoubleDeckerBus::WINDOWS];
	Math::InitRandomTable(0, DoubleDeckerBus::WINDOWS - 1);
	for (int& w : order)
		w = GetRandFromTable();
	// Emptied first, because only m_n windows are filled below and the others would keep
	// passengers of the previous puzzle.
	for (int& w : m_bus.m_windows)
		w = -1;
	for (int k = 0; k < m_n; ++k)
		m_bus.SetCarriage(order[k], k);

	m_bus.m_x = -200.0f;
	m_bus.m_y = 410.0f;
	const float time = row.TimeAt(level1);
	// The row's time is for 900 px, while the drive from -200 to beyond 1013 is about 1213 px. A
	// time of 3 s gives 300 px/s and roughly 4 s on screen.
	m_bus.m_speed = 900000.0f / (time * 1000.0f);
	if (AnimObject2D* bus = DoubleDeckerBus::mpAnim)
	{
		bus->SetAnimation(0, 100000);
		bus->SetScale(1.45f, 1.45f);
		bus->SetPosition((int)m_bus.m_x, (int)m_bus.m_y, 0);
	}

	// Two different passengers and the newcomer, then shuffled over the places. With m_n = 4 the
	// picks might be 2, 0 and 4, and the place that receives 4 is the right answer.
	int picked[3];
	Math::InitRandomTable(0, m_n - 1);
	picked[0] = GetRandFromTable();
	picked[1] = GetRandFromTable();
	picked[2] = m_n;
	Math::InitRandomTable(0, 2);
	for (int i = 0; i < 3; ++i)
		m_candidates[i] = picked[GetRandFromTable()];
	m_nRightAnswer = NewcomerPlace();
}

// Passenger indices are below m_n, so at most one place matches. Before the first puzzle the
// candidates are all 0 and m_n is 2, which gives -1.
int MiniGameTrainJourney::NewcomerPlace() const
{
	for (int i = 0; i < 3; ++i)
		if (m_candidates[i] == m_n)
			return i;
	return -1;
}

// Keeps each candidate under the same screen point whatever the depth, so a falling z makes them
// grow towards the viewer without drifting sideways.
void MiniGameTrainJourney::PlaceCandidates(float z)
{
	AvatarManager* avatars = Avatars();
	if (!avatars)
		return;
	for (int i = 0; i < 3; ++i)
	{
		irr::core::vector3df at;
		if (AvatarPoint(k_CANDIDATE_POINT[i][0], k_CANDIDATE_POINT[i][1], z, at))
			avatars->SetCustomAvatarPos(at, m_candidates[i]);
	}
}

bool MiniGameTrainJourney::FlyIn()
{
	m_timer += RealStep();
	const float s = m_timer / 1000.0f;
	// A braking approach from depth 1500: after 0.1 s the offset is -550 + 48 = -502, so z is 998.
	// The limit of -1410 is reached after about 0.39 s and gives exactly 90, the value the return
	// tests. The parabola climbs again later, so callers stop at the first true.
	float z = 1500.0f + std::min(0.0f, std::max(-1410.0f, -5500.0f * s + 4800.0f * s * s));
	z = std::min(std::max(z, 90.0f), 1500.0f);
	PlaceCandidates(z);
	return z <= 90.0f;
}

// ---------------------------------------------------------------- states

void MiniGameTrainJourney::SetMiniGameState(MiniGameState s)
{
	MiniGame::SetMiniGameState(s);
	// Each state counts from zero: the timer serves the title pulse, the fly-in and the wait on
	// the result, and the phase serves both answer states.
	m_phase = 0;
	m_timer = 0;
	switch (s)
	{
	case MGS_CreatePuzzle:
		Titles(k_TextWatch, true);
		break;
	case MGS_ShowPuzzle:
		Titles(k_TextWatch, true);
		MiniGameServices::Play(SOUND, 1);
		break;
	case MGS_Answer:
	case MGS_TutoAnswer:
		MiniGameServices::Stop(SOUND);
		Titles(k_TextQuestion, false);
		// Moves the candidates to the far start depth at once, so that a frame drawn before the
		// first FlyIn does not show them at old positions.
		if (m_bDataOk)
			PlaceCandidates(1500.0f);
		break;
	case MGS_CheckAnswer:
		ShowResultMark(true);
		break;
	default:
		break;
	}
}

int MiniGameTrainJourney::UpdateOnCreatePuzzle()
{
	GeneratePuzzle();
	return 1;
}

int MiniGameTrainJourney::UpdateOnShowPuzzle()
{
	if (!m_bDataOk)
		return 1;
	// Starts the sound again if it ends before the bus has left; the change to an answer state
	// stops it.
	if (!MiniGameServices::IsPlayingOrPending(SOUND))
		MiniGameServices::Play(SOUND, 1);
	const float dt = RealStep();
	m_timer += dt;
	// The title swells to 1.5 and back within the first 200 ms; at 50 ms the scale is 1.25.
	float s = 1.0f;
	if (m_timer < 100.0f)
		s = 1.0f + 0.5f * m_timer / 100.0f;
	else if (m_timer < 200.0f)
		s = 1.5f - 0.5f * (m_timer - 100.0f) / 100.0f;
	if (m_pPuzzleTitleNode)
	{
		m_pPuzzleTitleNode->setScale(irr::core::vector3df(s, s, 1.0f));
		m_pPuzzleTitleNode->updateAbsolutePosition(false);
	}
	// The fraction stays in m_x and only the sprite gets whole pixels; otherwise slow buses would
	// lose part of each step.
	m_bus.m_x += dt / 1000.0f * m_bus.m_speed;
	if (AnimObject2D* bus = DoubleDeckerBus::mpAnim)
	{
		bus->SetPosition((int)m_bus.m_x, (int)m_bus.m_y, 0);
		bus->Update(dt);
	}
	return m_bus.m_x > 1013.0f ? 1 : 0;
}

int MiniGameTrainJourney::UpdateOnAnswer()
{
	if (!m_bDataOk)
		return 1;
	// Touches are not read until the candidates have arrived.
	if (m_phase == 0)
	{
		if (FlyIn())
			m_phase = 1;
		return 0;
	}
	Mouse* mouse = MiniGameKit::GetMouse();
	if (!mouse || !mouse->WasButtonReleased(0))
		return 0;
	const int x = mouse->GetCursorX(), y = mouse->GetCursorY();
	for (int i = 0; i < 3; ++i)
	{
		const int* r = k_TOUCH_RECT[i];
		if (x < r[0] || x > r[2] || y < r[1] || y > r[3])
			continue;
		const bool right = m_candidates[i] == m_n;
		m_nGivenAnswer = i;
		SetAnswerResult(right, CalcAnswerSpeed());
		if (AvatarManager* avatars = Avatars())
		{
			// A wrong choice turns sad, while the newcomer cheers in either case and so reveals
			// the answer.
			if (!right)
				avatars->SetCustomAvatarAnim(k_AnimSad, true, m_candidates[i]);
			avatars->SetCustomAvatarAnim(k_AnimHappy, true, m_n);
		}
		return 1;
	}
	return 0;
}

// Plays the answer with the cursor: phase 0 flies the candidates in, phase 1 queues the move and
// the click, phase 2 waits for both to finish. It then reports a right answer at a fixed normal
// speed, as no player's time is measured, and sends the cursor back to its start.
int MiniGameTrainJourney::UpdateOnTutoAnswer()
{
	if (!m_bDataOk)
		return 1;
	switch (m_phase)
	{
	case 0:
		if (FlyIn())
			m_phase = 1;
		return 0;
	case 1:
	{
		// NewcomerPlace can return -1, which must not index the point table.
		const int place = std::max(NewcomerPlace(), 0);
		m_pTutoCursor->DoMoveTo(k_TUTO_POINT[place][0], k_TUTO_POINT[place][1], 0.8f, false);
		m_pTutoCursor->DoClick(false);
		m_phase = 2;
		return 0;
	}
	default:
		if (!m_pTutoCursor->IsActionFinished())
			return 0;
		m_nGivenAnswer = NewcomerPlace();
		SetAnswerResult(true, ANSWER_SPEED_NORMAL);
		if (AvatarManager* avatars = Avatars())
			avatars->SetCustomAvatarAnim(k_AnimHappy, true, m_n);
		m_pTutoCursor->DoMoveTo(m_nTutoCursorStartX, m_nTutoCursorStartY, 0.8f, false);
		return 1;
	}
}

int MiniGameTrainJourney::UpdateOnCheckAnswer()
{
	// Leaves the result mark and the happy or sad avatars on show for 1.7 s.
	m_timer += RealStep();
	return !m_bDataOk || m_timer > 1700.0f ? 1 : 0;
}

// ---------------------------------------------------------------- drawing

void MiniGameTrainJourney::RenderOnCreatePuzzle()
{
	RenderTitleNodes();
}

void MiniGameTrainJourney::RenderOnShowPuzzle()
{
	if (m_bDataOk)
		m_bus.Draw();
	// Titles come after the bus so that it passes behind them.
	RenderTitleNodes();
}

void MiniGameTrainJourney::RenderOnAnswer()
{
	AvatarManager* avatars = Avatars();
	if (m_bDataOk && avatars && avatars->GetSceneManager())
	{
		GFX_Start3DRender(false, avatars->GetSceneManager());
		// Draws whole figures, at the positions last set by PlaceCandidates.
		for (int c : m_candidates)
			avatars->RenderCustomAvatar(c);
		GFX_End3DRender();
	}
	RenderTitleNodes();
}
