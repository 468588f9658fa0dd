// The running game, headless, for tests that drive it frame by frame: a data folder of the
// test's own with empty start-up scripts and the demo avatars, launched through the logo
// and the start-up frame (which makes the native text field), no game state current.
#ifndef CORTEX_TESTS_HEADLESS_GAME_H
#define CORTEX_TESTS_HEADLESS_GAME_H

#include "AvatarFiles.h"
#include "LangReset.h"
#include "GSManager.h"
#include "GameState/GameState.h"
#include "NMGame.h"
#include "Platform/Application.h"
#include "Platform/Documents.h"
#include "Platform/InputScript.h"
#include "Platform/Shell.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

//! No sound card in tests: set before any test of the process starts the audio.
inline const bool kHeadlessQuietAudio = setenv("ALSOFT_DRIVERS", "null", 1) == 0;

class HeadlessGameTest : public testing::Test
{
protected:
	//! Launches the game in CORTEX_TEST_TMP/<prefix><test name>.
	void LaunchGame(const std::string& prefix)
	{
		namespace fs = std::filesystem;
		ASSERT_TRUE(kHeadlessQuietAudio);
		mDir = fs::path(CORTEX_TEST_TMP) / (prefix + testing::UnitTest::GetInstance()->current_test_info()->name());
		fs::remove_all(mDir);
		for (const char* script : {"strict", "utility", "keycodes"})
		{
			fs::create_directories(mDir / "data" / "scripts");
			std::ofstream(mDir / "data" / "scripts" / (std::string(script) + ".lua")) << "-- empty\n";
		}
		CopyAvatarFiles(mDir / "data");
		ResetShellGlobals();
		ASSERT_TRUE(SetAppPath(mDir.c_str()));
		std::string error;
		ASSERT_TRUE(InitDocumentPath((mDir / "docs").string(), error)) << error;
		ASSERT_TRUE(mApp.Launch(true, error)) << error;
		Frame();
		Frame();
		GSManager& gs = GSManager::GetSingleton();
		delete gs.m_pCurrentState;
		gs.m_pCurrentState = nullptr;
	}

	void TearDown() override
	{
		NMGame::removeLabels();
		mApp.Terminate();
		appPath[0] = '\0';
		ResetShellGlobals();
		ForgetStringTables();
	}

	void Frame() { mApp.view().drawView(); }

	//! Replays the script's events, then one frame, through the application's loop.
	void Replay(const std::string& script)
	{
		std::vector<ScriptEvent> events;
		std::string error;
		ASSERT_TRUE(ParseInputScript(script, events, error)) << error;
		mApp.SetInputScript(events);
		mApp.Run(mApp.framesDrawn() + 1);
	}

	std::filesystem::path mDir;
	Application mApp;
};

#endif
