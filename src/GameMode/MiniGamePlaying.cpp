/*
 * Plays one minigame from the countdown to its end. After LoadGame, Update moves m_nPhase through
 * the countdown and then round create, show, answer and check, until the limit or the lives run
 * out; it returns true only in the finished phase. Paint draws the phase that Update left behind.
 * m_controlType decides how m_nLimit is read: as milliseconds or as a number of puzzles, while
 * lives are counted in the minigame itself. An owner mode, when set, adjusts the level after an
 * answer and draws the result mark.
 */
#include "GameMode/MiniGamePlaying.h"

#include "3D/NMStageManager.h"
#include "Common/Assert.h"
#include "Common/Config.h"
#include "Common/GameHelper.h"
#include "GameMenu/PageTB.h"
#include "GameMode/ModeSteps.h"
#include "GameMode/NMMode.h"
#include "MediaPlayer/MusicManager.h"
#include "MiniGame/MiniGame.h"
#include "MiniGame/MiniGameDatabase.h"
#include "MiniGame/MiniGameFactory.h"
#include "MiniGame/MiniGameServices.h"
#include "Platform/Shell.h"

int MiniGamePlaying::s_play321Status = 0;
// Four voice sounds for each coach: countdown steps 0 to 3 read the first half for the male coach
// and the second half otherwise.
const int MiniGamePlaying::s_s321go[8] = {102, 101, 100, 103, 98, 97, 96, 99};

namespace
{
	const int k_SndTick321 = 50;
	const int k_SndGo = 32;
	const int k_SndTimesUp = 54;
	const int k_SndTicking5 = 12;
	const int k_SndTicking15 = 0;
	const int k_SndButterfly = 7;

	struct StageMusic
	{
		int stage;
		int track;
	};

	const StageMusic k_StageMusic[] = {
		{2, 129}, {3, 148}, {4, 137}, {5, 138}, {6, 130}, {7, 157}, {8, 147}, {9, 141}, {10, 146},
		{11, 134}, {12, 145}, {13, 152}, {14, 154}, {15, 150}, {16, 156}, {17, 128}, {18, 132}, {19, 140},
	};
}

MiniGamePlaying::MiniGamePlaying()
	: m_nTimeOverCounter(0), m_pMiniGame(nullptr), m_nLevel(0), m_nPhase(PHASE_COUNTDOWN), m_nSavedPhase(0),
	  m_nReserved(0), m_controlType(CONTROL_PUZZLES), m_nLimit(0), m_pOwner(nullptr), m_nPuzzleTime(0),
	  m_nAvatarAnimFlag(0), m_bCountdownStarted(false)
{
}

MiniGamePlaying::~MiniGamePlaying()
{
	if (MiniGameFactory::msSingleton)
		MiniGameFactory::msSingleton->DestroyMiniGame(m_pMiniGame);
	m_pMiniGame = nullptr;
}

int MiniGamePlaying::GetStageMusic(int stageId)
{
	for (const StageMusic& m : k_StageMusic)
		if (m.stage == stageId)
			return m.track;
	return -1;
}

bool MiniGamePlaying::LoadGame(std::string name)
{
	MiniGameFactory& factory = MiniGameFactory::GetSingleton();
	factory.DestroyMiniGame(m_pMiniGame);
	m_pMiniGame = factory.CreateMiniGame(name);
	NM_ASSERT(m_pMiniGame);
	// A locked level, any value but -1, wins here and in SetGameLevel, so a level passed there is
	// ignored while the lock holds.
	if (NMMode::s_lockLvl != -1)
		m_nLevel = NMMode::s_lockLvl;
	m_pMiniGame->SetCurrentLevel(m_nLevel);
	m_name = name;
	m_nPhase = PHASE_COUNTDOWN;
	m_bCountdownStarted = false;
	return true;
}

void MiniGamePlaying::SetGameLevel(int n)
{
	NM_ASSERT(m_pMiniGame);
	m_nLevel = NMMode::s_lockLvl != -1 ? NMMode::s_lockLvl : n;
	m_pMiniGame->SetCurrentLevel(m_nLevel);
}

void MiniGamePlaying::SetController(ControlType type, int limit)
{
	NM_ASSERT(m_pMiniGame);
	m_controlType = type;
	m_nLimit = limit;
}

void MiniGamePlaying::UpdateCountdown()
{
	// The countdown mesh is node 123 of the stage's foreground scene. Without a stage
	// manager (headless runs) the countdown runs on its voice steps alone and is over
	// once "go" has played.
	NMStageManager* stage = NMStageManager::msSingleton;
	// The set-up runs once per countdown; the later calls only find the mesh again by its id and
	// advance the steps.
	if (!m_bCountdownStarted)
	{
		m_bCountdownStarted = true;
		// Only a loaded stage has the scene the countdown mesh goes into.
		if (stage && stage->GetCurrentStageID() > STAGE_NONE && stage->IsCurrentStageInitialized()
				&& !stage->GetMinigameNodeByID(123, SCENE_INDEX_FOREGROUND))
		{
			irr::scene::IAnimatedMeshSceneNode* created = static_cast<irr::scene::IAnimatedMeshSceneNode*>(
					stage->AddMinigameMeshNode(stage->get321goRes(), 123, SCENE_INDEX_FOREGROUND, true));
			if (created)
			{
				created->setAnimationSpeed(4800);
				created->setLoopMode(false);
				created->setPosition(irr::core::vector3df(0, 0, 130));
				created->setMaterialFlag(irr::video::EMF_ZBUFFER, false);
				created->setMaterialFlag(irr::video::EMF_ZWRITE_ENABLE, false);
			}
		}
		// The voice steps are timed by GameHelper::m_stateLapse, so the timer has to start anew
		// with the countdown.
		GameHelper::ResetTimer();
		MiniGameServices::StopLoopingSound();
		s_play321Status = 0;
	}
	// A stage whose countdown mesh could not be loaded counts down on the steps alone.
	irr::scene::IAnimatedMeshSceneNode* node = stage
			? static_cast<irr::scene::IAnimatedMeshSceneNode*>(stage->GetMinigameNodeByID(123, SCENE_INDEX_FOREGROUND))
			: nullptr;

	// The exact comparison works because an animation that does not loop is held on its end frame
	// by Irrlicht.
	const bool animationOver = node ? node->getFrameNr() == (float)node->getEndFrame() : false;
	const int o = MiniGameServices::IsMaleCoach() ? 0 : 4;
	const int s = s_play321Status;
	const unsigned int lapse = GameHelper::m_stateLapse;
	// The steps fall due at 200, 750, 1300 and 1850 milliseconds, at most one per call. The last
	// also comes when the mesh ends early, so "go" is not lost to a short animation.
	if (s < 4 && (lapse >= (unsigned int)(550 * s + 200) || (s == 3 && animationOver)))
	{
		MiniGameServices::Stop(k_SndTick321);
		if (s < 3)
			MiniGameServices::Play(k_SndTick321, 1);
		else
			MiniGameServices::Play(k_SndGo, 1);
		MiniGameServices::Play(s_s321go[s + o], 1);
		s_play321Status = s + 1;
	}
	// With a mesh its end frame closes the countdown, whatever step the voice has reached; without
	// one the fourth step does.
	if (node ? animationOver : s_play321Status >= 4)
	{
		if (node)
		{
			// Only the parent may still hold the mesh, so that remove() destroys it; node must not
			// be used afterwards.
			NM_ASSERT(node->getReferenceCount() == 1);
			if (!node->getParent())
				NM_ASSERT(0);
			node->remove();
		}
		m_nPhase = PHASE_CREATE;
		m_pMiniGame->SetMiniGameState(MiniGame::MGS_CreatePuzzle);
		// A mode that sets the phase back to 0 (restart, retry) gets a fresh countdown.
		m_bCountdownStarted = false;
	}
}

void MiniGamePlaying::KeepStageMusic()
{
	MiniGameRecord record;
	int stage = -1;
	// The database record decides the stage; the minigame's own stage id serves only when there is
	// no record.
	if (MiniGameDatabase::msSingleton && MiniGameDatabase::msSingleton->GetMiniGameRecord(m_name, record))
		stage = record.stageId;
	else if (m_pMiniGame)
		stage = m_pMiniGame->m_nStageId;
	const int track = GetStageMusic(stage);
	// This runs on every frame of the show and answer phases, so a track already playing or
	// pending must be left alone or it would start over each time.
	if (track >= 0 && MiniGameServices::IsPlayingOrPending(track))
		return;
	MiniGameServices::StopLoopingSound();
	MiniGameServices::Play(track, -1);
}

bool MiniGamePlaying::Update()
{
	if (m_pMiniGame)
	{
		MiniGameServices::SetMiniGameSceneMgr(m_pMiniGame->m_pSceneMgr);
		m_pMiniGame->ComputeCameraZ();
	}

	switch (m_nPhase)
	{
	case PHASE_COUNTDOWN:
		if (m_pMiniGame)
			UpdateCountdown();
		break;
	case PHASE_CREATE:
		// A minigame with nothing to play ends as a spent puzzle count does, before any
		// answer could be scored.
		if (m_pMiniGame && !m_pMiniGame->CanBePlayed())
		{
			MiniGameServices::Play(k_SndTimesUp, 0);
			// A counter of 0 leaves no time for a fade: the next Update in which time has passed
			// takes it below 0 and finishes.
			m_nTimeOverCounter = 0;
			m_nSavedPhase = m_nPhase;
			m_nPhase = PHASE_TIME_OVER;
			return false;
		}
		if (ModeCommon::CreatePuzzleStep(m_pMiniGame))
			m_nPhase = PHASE_SHOW;
		break;
	case PHASE_SHOW:
		KeepStageMusic();
		// Clearing both on each frame of the show phase lets the 8 seconds below count from about
		// the moment the puzzle can be answered.
		m_nPuzzleTime = 0;
		m_nAvatarAnimFlag = 0;
		if (m_pMiniGame->UpdateOnShowPuzzle() == 1)
		{
			m_pMiniGame->SetMiniGameState(MiniGame::MGS_Answer);
			m_nPhase = PHASE_ANSWER;
		}
		break;
	case PHASE_ANSWER:
		KeepStageMusic();
		if (m_pMiniGame->UpdateOnAnswer() == 1)
		{
			if (m_pOwner)
				m_pOwner->ModifyGameLevel(m_pMiniGame);
			m_pMiniGame->SetMiniGameState(MiniGame::MGS_CheckAnswer);
			m_nPhase = PHASE_CHECK;
		}
		break;
	case PHASE_CHECK:
		if (m_pMiniGame->UpdateOnCheckAnswer() == 1)
		{
			m_pMiniGame->SetMiniGameState(MiniGame::MGS_CreatePuzzle);
			// This counts puzzles under CONTROL_PUZZLES; under CONTROL_TIME it takes a single
			// millisecond off the clock.
			--m_nLimit;
			m_nPhase = PHASE_CREATE;
		}
		break;
	case PHASE_TIME_OVER:
		m_nTimeOverCounter -= gRealTimeInterval;
		if (m_nTimeOverCounter < 0)
		{
			m_nPhase = PHASE_FINISHED;
			// The music panel closes with the play, its labels with it.
			if (MusicManager::msSingleton)
				MusicManager::msSingleton->ChangeState(MusicManager::MUSIC_PANEL_CLOSED);
		}
		// Leaving here skips the limit checks below. A spent puzzle limit would otherwise play its
		// sound and set this phase again on every frame.
		return false;
	case PHASE_FINISHED:
		MiniGameServices::Stop(k_SndTicking5);
		MiniGameServices::Stop(k_SndButterfly);
		return true;
	default:
		NM_ASSERT(0);
	}

	switch (m_controlType)
	{
	case CONTROL_TIME:
		// The clock stands still during the countdown and while a puzzle is being created, so slow
		// creation costs the player no time.
		if (m_pMiniGame && m_nPhase != PHASE_COUNTDOWN && m_nPhase != PHASE_CREATE && m_nPhase != PHASE_TIME_OVER
				&& m_nPhase != PHASE_FINISHED)
		{
			m_nLimit -= gRealTimeInterval;
			if (m_nLimit < 0)
				m_nLimit = 0;
			// Outside the show phase, which clears it, the flag keeps an animation from being set
			// again on each frame. It is 1 in the last 15 seconds and 2 once a puzzle has taken
			// more than 8; a 2 still gives way to 1, but not the other way round.
			if (m_nLimit <= 15000 && m_nAvatarAnimFlag != 1)
			{
				m_nAvatarAnimFlag = 1;
				MiniGameServices::SetAvatarAnim(8, true);
			}
			m_nPuzzleTime += (unsigned int)gRealTimeInterval;
			if (m_nPuzzleTime > 8000 && m_nAvatarAnimFlag == 0)
			{
				m_nAvatarAnimFlag = 2;
				MiniGameServices::SetAvatarAnim(9, true);
			}
		}
		// The time runs out only between answers: a pending answer is judged first.
		if (m_nLimit <= 150 && m_nPhase != PHASE_TIME_OVER && m_nPhase != PHASE_FINISHED
				&& (!m_pMiniGame || m_pMiniGame->m_nAnswerResult == ANSWER_NONE))
		{
			m_nTimeOverCounter = 1000;
			// Paint goes on drawing the interrupted phase from this copy while the counter runs
			// down its 1000 milliseconds.
			m_nSavedPhase = m_nPhase;
			m_nPhase = PHASE_TIME_OVER;
		}
		break;
	case CONTROL_LIVES:
		// Lives are looked at only in the create phase, so the check of the last wrong answer is
		// played out first. The game then finishes without a time-over phase.
		if (m_nPhase == PHASE_CREATE && m_pMiniGame && m_pMiniGame->m_nCrazyLife <= 0)
		{
			MiniGameServices::Play(k_SndTimesUp, 0);
			m_nPhase = PHASE_FINISHED;
		}
		break;
	case CONTROL_PUZZLES:
		// A limit of 5 reaches 0 in the very call that ends the fifth check, before a sixth puzzle
		// can be created.
		if (m_nLimit <= 0)
		{
			MiniGameServices::Play(k_SndTimesUp, 0);
			m_nPhase = PHASE_TIME_OVER;
		}
		break;
	default:
		break;
	}
	return false;
}

void MiniGamePlaying::RenderPhase(int phase)
{
	static_assert(PHASE_CREATE == 1 && PHASE_SHOW == 2 && PHASE_ANSWER == 3 && PHASE_CHECK == 4,
		"the puzzle phases as ModeCommon::RenderPuzzlePhase numbers them");
	// The mark is drawn only when the phase renderer returns true and an owner is set; the combo
	// count comes from the owner's evaluations.
	if (ModeCommon::RenderPuzzlePhase(m_pMiniGame, phase, false) && m_pOwner)
		m_pOwner->DrawResultMark(m_pMiniGame, m_pMiniGame->m_nAnswerResult, m_pMiniGame->m_nAnswerSpeed,
				m_pOwner->m_evaluations.GetCorrectComboCnt());
}

bool MiniGamePlaying::CoversScreen() const
{
	// Not while the time-over phase fades the minigame out.
	return m_pMiniGame && m_nPhase >= PHASE_CREATE && m_nPhase <= PHASE_CHECK && m_pMiniGame->CoversScreen(m_nPhase);
}

void MiniGamePlaying::Paint()
{
	if (!m_pMiniGame)
		return;
	MiniGameServices::SetMiniGameSceneMgr(m_pMiniGame->m_pSceneMgr);
	switch (m_nPhase)
	{
	case PHASE_COUNTDOWN:
		MiniGameServices::RenderStageForeGround();
		break;
	case PHASE_CREATE:
	case PHASE_SHOW:
	case PHASE_ANSWER:
	case PHASE_CHECK:
		RenderPhase(m_nPhase);
		break;
	case PHASE_TIME_OVER:
		// The minigame fades out over the second of the time-over phase.
		MiniGameServices::SetGlobalAlpha((float)m_nTimeOverCounter / 1000.0f);
		RenderPhase(m_nSavedPhase);
		// The alpha is global, so it must be back at 1 before the title bar is painted below. A
		// counter of 400 draws the minigame at 0.4.
		MiniGameServices::SetGlobalAlpha(1.0f);
		break;
	default:
		break;
	}
	// The title bar (with its clock and music panel) shows once the countdown is over.
	if (m_nPhase != PHASE_COUNTDOWN && PageTB::msSingleton)
		PageTB::msSingleton->Paint(m_nLimit / 1000);

	// The limit is taken as milliseconds whatever the control type; a puzzle count such as 10
	// stays below both ranges. From 10.999 down to 6 seconds one ticking sound is asked for as a
	// loop, and from 5.999 down to 1 second it is stopped in favour of the other.
	if (m_nLimit >= 1000 && m_nLimit <= 5999)
	{
		MiniGameServices::Stop(k_SndTicking15);
		MiniGameServices::Play(k_SndTicking5, 1);
	}
	else if (m_nLimit >= 6000 && m_nLimit <= 10999)
		MiniGameServices::Play(k_SndTicking15, -1);
}
