/*
 * Turns a registered name into a new heap-allocated minigame and keeps a list of those it hands
 * out. CreateMiniGame looks the name up in the database, takes the script or the built-in path,
 * loads the sounds and lists the result. DestroyMiniGame deletes only what that list holds. An
 * object got straight from CreateCppMiniGame or CreateScriptMiniGame is not listed, so its caller
 * must delete it.
 */
#include "MiniGame/MiniGameFactory.h"

#include "MiniGame/MiniGame.h"
#include "MiniGame/MiniGameAnimalCounter.h"
#include "MiniGame/MiniGameAscending.h"
#include "MiniGame/MiniGameBalls.h"
#include "MiniGame/MiniGameCasinoChips.h"
#include "MiniGame/MiniGameCatchFly.h"
#include "MiniGame/MiniGameCube.h"
#include "MiniGame/MiniGameBalance.h"
#include "MiniGame/MiniGameHocusPocus.h"
#include "MiniGame/MiniGameNumberHunter.h"
#include "MiniGame/MiniGameOpenseason.h"
#include "MiniGame/MiniGameRacer.h"
#include "MiniGame/MiniGameDatabase.h"
#include "MiniGame/MiniGameDomino.h"
#include "MiniGame/MiniGameMissingAnimal.h"
#include "MiniGame/MiniGameNinja.h"
#include "MiniGame/MiniGameNotFound.h"
#include "MiniGame/MiniGameNumberOrder.h"
#include "MiniGame/MiniGamePushOver.h"
#include "MiniGame/MiniGameSailorFrog.h"
#include "MiniGame/MiniGameScriptShell.h"
#include "MiniGame/MiniGameTriangles.h"
#include "MiniGame/MiniGameMathLogic.h"
#include "MiniGame/MiniGameSnowflake.h"
#include "MiniGame/MiniGameTrainJourney.h"
#include "MiniGame/MiniGameTravelling.h"
#include "MiniGame/MiniGameTroutRoute.h"
// the stress and bonus games of the third set
#include "MiniGame/MiniGameStressPushOver.h"
#include "MiniGame/MiniGameCrazyNinja.h"
#include "MiniGame/MiniGameBugCounter.h"
#include "MiniGame/MiniGameBallMaster.h"
#include "MiniGame/MiniGameCrazyDrive.h"
#include "MiniGame/MiniGameCrazyCatch.h"
#include "MiniGame/MiniGameCrazyShapes.h"
#include "MiniGame/MiniGameLogicHunter.h"
#include "MiniGame/MiniGameSquare.h"
#include "MiniGame/MiniGameCubeCompare.h"
#include "MiniGame/MiniGameStressBus.h"
#include "MiniGame/MiniGameHohiha.h"
#include "MiniGame/MiniGameSnowGazer.h"
#include "MiniGame/MiniGameFinishLine.h"
#include "MiniGame/MiniGameBallGazer.h"

#include <algorithm>

MiniGameFactory::MiniGameFactory() = default;

MiniGameFactory::~MiniGameFactory()
{
	// The minigames still listed belong to their holders, which destroy them.
	m_liveList.clear();
	// clear() keeps the capacity; this asks for the storage back too.
	m_liveList.shrink_to_fit();
}

// The record picks the path: without one the placeholder is made, and a record with script set
// gives the shell even when a built-in class has the same name. A record for a name that the
// built-in chain lacks still ends in the placeholder, so mg is set on each path.
MiniGame* MiniGameFactory::CreateMiniGame(std::string name)
{
	MiniGame* mg = nullptr;
	MiniGameRecord record;
	// record.script is read only after a successful lookup.
	if (!MiniGameDatabase::GetSingleton().GetMiniGameRecord(name, record))
		mg = new MiniGameNotFound;
	else if (record.script)
		mg = CreateScriptMiniGame(name);
	else
		mg = CreateCppMiniGame(name);
	// Has to follow construction, since a constructor may set up the sound list, as
	// MiniGameFinishLine does with m_sfx and m_nSfxCount.
	mg->LoadMinigameSFX();
	// Only listed minigames can be deleted through DestroyMiniGame.
	m_liveList.push_back(mg);
	return mg;
}

// Compares the exact name, case included, from top to bottom. A new built-in class needs its
// include and a branch here, and also a database record without script before CreateMiniGame can
// reach it.
MiniGame* MiniGameFactory::CreateCppMiniGame(std::string name)
{
	if (name == "PushOver")
		return new MiniGamePushOver;
	if (name == "Domino")
		return new MiniGameDomino;
	if (name == "MissingAnimal")
		return new MiniGameMissingAnimal;
	if (name == "Ascending")
		return new MiniGameAscending;
	if (name == "Balls")
		return new MiniGameBalls;
	if (name == "CasinoChips")
		return new MiniGameCasinoChips;
	if (name == "Ninja")
		return new MiniGameNinja;
	if (name == "SailorFrog")
		return new MiniGameSailorFrog;
	if (name == "Balance")
		return new MiniGameBalance;
	if (name == "NumberHunter")
		return new MiniGameNumberHunter;
	if (name == "HocusPocus")
		return new MiniGameHocusPocus;
	if (name == "OpenSeason")
		return new MiniGameOpenseason;
	if (name == "Racer")
		return new MiniGameRacer;
	if (name == "CatchFly")
		return new MiniGameCatchFly;
	if (name == "NumberOrder")
		return new MiniGameNumberOrder;
	if (name == "AnimalCounter")
		return new MiniGameAnimalCounter;
	if (name == "Cube")
		return new MiniGameCube;
	if (name == "Triangles")
		return new MiniGameTriangles;
	if (name == "MathLogic")
		return new MiniGameMathLogic;
	if (name == "Snowflake")
		return new MiniGameSnowflake;
	// The registered name and the class name differ here, so a search for one does not find the
	// other.
	if (name == "BusJourney")
		return new MiniGameTrainJourney;
	// One "l" in the registered name, two in the class name.
	if (name == "Traveling")
		return new MiniGameTravelling;
	if (name == "TroutRoute")
		return new MiniGameTroutRoute;
	// the stress and bonus games of the third set
	if (name == "StressPushOver")
		return new MiniGameStressPushOver;
	if (name == "CrazyNinja")
		return new MiniGameCrazyNinja;
	if (name == "BugCounter")
		return new MiniGameBugCounter;
	if (name == "BallMaster")
		return new MiniGameBallMaster;
	if (name == "CrazyDrive")
		return new MiniGameCrazyDrive;
	if (name == "CrazyCatch")
		return new MiniGameCrazyCatch;
	if (name == "CrazyShapes")
		return new MiniGameCrazyShapes;
	if (name == "LogicHunter")
		return new MiniGameLogicHunter;
	if (name == "Square")
		return new MiniGameSquare;
	if (name == "CubeCompare")
		return new MiniGameCubeCompare;
	if (name == "StressBus")
		return new MiniGameStressBus;
	if (name == "Hohiha")
		return new MiniGameHohiha;
	if (name == "SnowGazer")
		return new MiniGameSnowGazer;
	if (name == "FinishLine")
		return new MiniGameFinishLine;
	if (name == "BallGazer")
		return new MiniGameBallGazer;
	return new MiniGameNotFound;
}

MiniGame* MiniGameFactory::CreateScriptMiniGame(std::string name)
{
	return new MiniGameScriptShell(name);
}

// The search compares addresses and does not dereference mg, so a pointer that was already
// destroyed is simply not found, unless a newer listed minigame has taken the same address.
void MiniGameFactory::DestroyMiniGame(const MiniGame* mg)
{
	if (!mg)
		return;
	auto it = std::find(m_liveList.begin(), m_liveList.end(), mg);
	if (it == m_liveList.end())
		return;
	// Copied out first, because erase invalidates the iterator. The list entry is also the
	// non-const pointer that the const parameter is not.
	MiniGame* owned = *it;
	// Removed before the delete, so the list and GetLiveCount no longer include the minigame while
	// its destructor runs.
	m_liveList.erase(it);
	delete owned;
}
