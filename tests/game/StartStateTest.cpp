// The first states of a run: the language settled from the desktop's language at the
// first play, from the saved settings later, or on the language page; the sound
// question; and the hand-over to the poster.
#include "Draw2DFixture.h"
#include "LangFixture.h"
#include "ScopedEnv.h"

#include "3D/AvatarManager.h"
#include "Common/ASpriteManager.h"
#include "Common/ASpriteWriter.h"
#include "Common/InputManager.h"
#include "Common/Mouse.h"
#include "FontManager.h"
#include "GSManager.h"
#include "GameMenu/PageLanguage.h"
#include "GameMenu/PageTB.h"
#include "GameState/GSLanguageSelection.h"
#include "GameState/GSSoundSelection.h"
#include "IGP/IGPSendInfo.h"
#include "NMGame.h"
#include "NMPlayerMgr.h"
#include "Platform/Documents.h"
#include "SfxEngine/SoundPlayer.h"
#include "StringTableWriter.h"

#include <algorithm>
#include <filesystem>

namespace
{
	namespace fs = std::filesystem;

	//! Keeps what it is asked to do.
	class RecordingPlayer : public SoundPlayer
	{
	public:
		int Init() override { return 0; }
		void InternalUpdate() override {}
		bool IsRealPlaying(int) override { return false; }
		// The record keeps the id and drops the other arguments. Count matches the whole text, so
		// the wording "Play 49" is part of what the tests rely on.
		int Play(int id, int, float, int) override
		{
			calls.push_back("Play " + std::to_string(id));
			return 0;
		}
		void Stop(int) override {}
		void StopAll() override {}
		void StopLoopingSound() override {}
		void PauseAll() override {}
		void UnpauseAll() override {}
		// Both directions are recorded under their own word, which lets the sound question's tests
		// tell a "Yes" from a "No" by the call alone.
		void SetEnabled(bool on) override { calls.push_back(on ? "Enable" : "Disable"); }
		bool IsEnabled() override { return true; }
		void SetMusicVolume(int) override {}
		void SetSoundEffectVolume(int) override {}
		int GetMusicVolume() override { return 100; }
		int GetSoundEffectVolume() override { return 100; }

		// The calls in the order they came. Nothing empties the list during a test unless the test
		// clears it itself, so a count covers all the passes of a loop.
		std::vector<std::string> calls;
	};

	// The flags of the language page: six frames of 80 by 50 (120 by 75 on screen), each
	// of its own colour.
	const int kFlagW = 80;
	const int kFlagH = 50;
	// Colours are alpha, red, green, blue from the high byte down: this one is red 0x20, green
	// 0xC0, blue 0x40, fully opaque.
	const std::uint32_t kButtonColour = 0xFF20C040;
	const std::uint32_t kFlagColour[6] = { 0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00, 0xFF00FFFF, 0xFFFF00FF };

	// A small game put together by hand: generated data files in a folder of its own, the managers
	// the states use, and a simulated mouse. The tests enter a state through gs, move it on with
	// Frame, Press and Release, and then look at the state, the save file and the recorded sound
	// calls.
	class StartState : public GLESDrawFixture
	{
	protected:
		void SetUp() override
		{
			GLESDrawFixture::SetUp();
			// A fatal failure in the base SetUp leaves that function only, so it has to be asked
			// for here before the device is used.
			if (HasFatalFailure())
				return;
			const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
			mDir = fs::path(CORTEX_TEST_TMP) / (std::string("start_") + info->name());
			// What an earlier run left is removed first. An old "save.nm" would otherwise look
			// like one written by this test.
			fs::remove_all(mDir);
			fs::create_directories(mDir / "data" / "text");
			// All data files are written before the folder is mounted below, because the archive
			// takes its list of files when it is added.
			for (int lang = 0; lang < LangMgr::k_LangNum; ++lang)
				WriteLanguage(lang);
			WriteFlags();
			WriteButton();
			// As the game mounts its data folder: "data/..." names are found by file name.
			irr::io::IFileSystem* files = device->getFileSystem();
			ASSERT_TRUE(files->addFileArchive((mDir / "data").c_str(), true, true, irr::io::EFAT_FOLDER));
			// Textures are named by their absolute path, resolved from the working folder.
			previousDir = files->getWorkingDirectory();
			ASSERT_TRUE(files->changeWorkingDirectoryTo(mDir.c_str()));

			std::string error;
			// The document path lies inside the test's folder, so the game's "save.nm" ends up
			// where SaveFile looks for it.
			ASSERT_TRUE(InitDocumentPath((mDir / "docs").string(), error)) << error;
			input = new InputManager();
			// The input manager creates the mouse. The fixture keeps the pointer to move the
			// cursor and does not delete it in TearDown.
			mouse = static_cast<Mouse*>(input->CreateInputDevice(INPUT_DEVICE_MOUSE, "MOUSE_0"));
			titleBar = new PageTB();
			avatars = new AvatarManager();
			players = new NMPlayerMgr();
			game = new NMGame();
			// The states reach the game through root, so the pointer and the recording player are
			// in place before the state manager is created.
			root->m_pGame = game;
			sound = new RecordingPlayer();
			game->m_pSoundPlayer = sound;
			gs = new GSManager();
		}

		// This also runs after a SetUp that stopped early. The pointers start as null, so deleting
		// the ones that were not reached does nothing, and root and device are tested before use.
		void TearDown() override
		{
			// The state manager goes first, while the game, the players and the input its states
			// work with still exist.
			delete gs;
			if (root)
				root->m_pGame = nullptr;
			delete game;
			delete players;
			delete avatars;
			delete titleBar;
			delete input;
			delete fonts;
			delete[] g_szDocumentPath;
			g_szDocumentPath = nullptr;
			// The working folder belongs to the whole process, so it is put back for the tests
			// that follow.
			if (device && !previousDir.empty())
				device->getFileSystem()->changeWorkingDirectoryTo(previousDir);
			// Only the current language ever holds tables.
			if (LangMgr::s_idLang >= 0)
				LangMgr::SetLangId(LangMgr::MULTILANG(LangMgr::s_idLang));
			// The language id is static and outlives the fixture; -1 lets the next test start with
			// no language chosen.
			LangMgr::s_idLang = -1;
			GLESDrawFixture::TearDown();
		}

		std::string PathOf(const std::string& relative) const { return (mDir / relative).string(); }

		//! The three tables of a language, each text "<code> <content> <id>".
		void WriteLanguage(int lang)
		{
			for (int content = 0; content < LangMgr::k_TextContentNum; ++content)
			{
				// The assertions return from the function they stand in, which is why the writing
				// helpers return void.
				StringTableWriter writer;
				for (int id = 0; id < LangMgr::k_TextCount[content]; ++id)
					ASSERT_TRUE(writer.AddText(langtest::GeneratedText(lang, content, id))) << writer.GetError();
				char path[64];
				// LangMgr names the file itself, so the table is written at the very path the game
				// will later ask for.
				LangMgr::GetStringResPath(LangMgr::TextContent(content), lang, path, sizeof(path));
				ASSERT_TRUE(writer.Write(PathOf(path))) << writer.GetError();
			}
		}

		void WriteFlags()
		{
			ASpriteWriter writer(kFlagW * 6, kFlagH);
			SpriteImage image(kFlagW * 6, kFlagH);
			for (int k = 0; k < 6; ++k)
			{
				// The flags lie side by side in one picture 480 wide: flag 2 starts at 160 and
				// ends before 240. Module, frame and colour share the index k, so a wrong frame
				// shows up as a wrong colour.
				const int m = writer.AddModule(k * kFlagW, 0, kFlagW, kFlagH);
				writer.AddFrame({ { m, 0, 0, 0 } });
				image.FillRect(k * kFlagW, 0, kFlagW, kFlagH, kFlagColour[k]);
			}
			fs::create_directories(mDir / "data" / "2d");
			std::string error;
			ASSERT_TRUE(writer.Write(PathOf("data/2d/country.bsprite"), error)) << error;
			ASSERT_TRUE(image.WritePng(PathOf("data/2d/country.png"), error)) << error;
		}

		//! The sound question's button: frame 1 is 100 by 40 (150 by 60 on screen).
		void WriteButton()
		{
			ASpriteWriter writer(200, 40);
			SpriteImage image(200, 40);
			// Frame 0 is white and frame 1 has the button colour, so drawing the wrong frame fails
			// the pixel test.
			writer.AddFrame({ { writer.AddModule(0, 0, 100, 40), 0, 0, 0 } });
			writer.AddFrame({ { writer.AddModule(100, 0, 100, 40), 0, 0, 0 } });
			image.FillRect(0, 0, 100, 40, 0xFFFFFFFF);
			image.FillRect(100, 0, 100, 40, kButtonColour);
			fs::create_directories(mDir / "data" / "menu");
			std::string error;
			ASSERT_TRUE(writer.Write(PathOf("data/menu/botton_small.bsprite"), error)) << error;
			ASSERT_TRUE(image.WritePng(PathOf("data/menu/botton_small.png"), error)) << error;
		}

		fs::path SaveFile() const { return mDir / "docs" / "save.nm"; }

		//! The language "save.nm" holds, -1 when there is none.
		int SavedLanguage()
		{
			// The results differ by cause: -1 means no file, -2 a file that LoadGlobal refused,
			// and anything else is the language it read.
			if (!fs::exists(SaveFile()))
				return -1;
			// The reader is a second NMPlayerMgr, so the fixture's own is taken out of the
			// singleton for as long as the reader lives. The inner block ends the reader before
			// the pointer is put back; otherwise its destructor would run with the fixture's
			// manager registered.
			NMPlayerMgr* current = NMPlayerMgr::msSingleton;
			NMPlayerMgr::msSingleton = nullptr;
			int lang = -2;
			{
				NMPlayerMgr reader;
				if (reader.LoadGlobal())
					lang = reader.m_nLanguage;
			}
			NMPlayerMgr::msSingleton = current;
			return lang;
		}

		//! One frame of the game: the devices' snapshots, then the state manager.
		void Frame()
		{
			// The devices come first so that the state sees a press in the same frame. Press
			// relies on this, as it runs a single frame and the tests check the result at once.
			input->Update();
			gs->Update();
		}

		// Takes design-space coordinates and runs one frame. A full tap is a Press and a Release,
		// so two frames, and the states act on the choice in a third.
		void Press(int x, int y)
		{
			mouse->m_cursorX = x;
			mouse->m_cursorY = y;
			mouse->PressButton(0);
			Frame();
		}

		void Release(int x, int y)
		{
			mouse->m_cursorX = x;
			mouse->m_cursorY = y;
			mouse->ReleaseButton(0);
			Frame();
		}

		//! The design-space centre of a button given in logical coordinates.
		static void Centre(int left, int top, int right, int bottom, int& x, int& y)
		{
			// Logical coordinates grow by one half and move 67 to the right. The first flag, 60 to
			// 140 by 93 to 143, has its logical centre at 100, 118 and gives 217, 177.
			x = (left + (right - left) / 2) * 3 / 2 + 67;
			y = (top + (bottom - top) / 2) * 3 / 2;
		}

		void FlagCentre(int k, int& x, int& y)
		{
			// Needs the language state to be the current one: LanguageState returns null for any
			// other and the result is not tested here.
			const PageLanguage::FlagRect& r = LanguageState()->m_pPageLanguage->m_flagRect[k];
			Centre(r.left, r.top, r.right, r.bottom, x, y);
		}

		GSLanguageSelection* LanguageState()
		{
			return dynamic_cast<GSLanguageSelection*>(gs->m_pCurrentState);
		}

		GameStateName Current() const { return gs->m_pCurrentState->GetName(); }

		int Count(const std::string& call) const
		{
			return (int)std::count(sound->calls.begin(), sound->calls.end(), call);
		}

		//! The desktop's preferred language, as the environment states it.
		void DesktopLanguage(const char* value)
		{
			// The other two variables are cleared, so the locale of the machine running the tests
			// cannot decide the result.
			language.Set(value);
			lcAll.Set(nullptr);
			langEnv.Set(nullptr);
		}

		fs::path mDir;
		// Empty until SetUp has read the working folder; TearDown takes that as the sign that
		// there is nothing to restore.
		irr::io::path previousDir;
		// Stays null except in the drawing tests, which create it themselves and leave the
		// deleting to TearDown.
		FontManager* fonts = nullptr;
		ScopedEnv language{ "LANGUAGE", nullptr };
		ScopedEnv lcAll{ "LC_ALL", nullptr };
		ScopedEnv langEnv{ "LANG", nullptr };
		InputManager* input = nullptr;
		Mouse* mouse = nullptr;
		PageTB* titleBar = nullptr;
		AvatarManager* avatars = nullptr;
		NMPlayerMgr* players = nullptr;
		NMGame* game = nullptr;
		RecordingPlayer* sound = nullptr;
		GSManager* gs = nullptr;
	};
}

TEST_F(StartState, FirstPlayTakesASupportedDesktopLanguageWithoutAsking)
{
	struct Case
	{
		const char* desktop;
		int lang;
		bool fromLang;  //!< stated by LANG alone instead of LANGUAGE
	};
	const Case cases[] = {
		{ "ja_JP.UTF-8", LangMgr::LANG_JP, false }, { "de_DE.UTF-8", LangMgr::LANG_DE, false },
		{ "fr", LangMgr::LANG_FR, false }, { "it_IT", LangMgr::LANG_IT, true }, { "es_ES.UTF-8", LangMgr::LANG_SP, true },
		{ "en_GB.UTF-8", LangMgr::LANG_EN, false },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.desktop);
		DesktopLanguage(c.fromLang ? nullptr : c.desktop);
		// This has to follow DesktopLanguage, which clears LANG. In the other order the cases
		// stated by LANG alone would have no language at all.
		langEnv.Set(c.fromLang ? c.desktop : nullptr);
		// The pass before has saved a language and set it in the player manager. Both are undone
		// so that each case starts as a first play.
		fs::remove(SaveFile());
		players->m_nLanguage = -1;
		ASSERT_TRUE(players->IsFirstPlay());

		gs->ChangeGameState(tagStateParamPool(GS_LANGUAGE_SELECTION));
		Frame();
		EXPECT_EQ(GS_POSTER, Current()) << "decided in the first update";
		EXPECT_EQ(GS_LANGUAGE_SELECTION, gs->m_ePreviousStateName);
		EXPECT_EQ(c.lang, LangMgr::GetLangId());
		EXPECT_EQ(c.lang, players->m_nLanguage);
		EXPECT_EQ(c.lang, SavedLanguage()) << "\"save.nm\" written with the language";
		const wchar_t* text = LangMgr::GetString(LangMgr::TEXT_COACHSTRING, 5);
		ASSERT_NE(nullptr, text);
		// A wide string on one side makes this a comparison of the text, not of addresses.
		EXPECT_EQ(langtest::GeneratedText(c.lang, LangMgr::TEXT_COACHSTRING, 5), text) << "its tables are loaded";
	}
	EXPECT_EQ(0, Count("Play 49")) << "no page was shown";
}

TEST_F(StartState, FirstPlayWithAnUnsupportedLanguageAsksOnThePage)
{
	DesktopLanguage("pt_BR.UTF-8");
	gs->ChangeGameState(tagStateParamPool(GS_LANGUAGE_SELECTION));
	// One frame would be enough to decide, as the supported languages show; three make sure the
	// page keeps waiting.
	for (int i = 0; i < 3; ++i)
		Frame();
	ASSERT_EQ(GS_LANGUAGE_SELECTION, Current()) << "waits for the player";
	EXPECT_FALSE(fs::exists(SaveFile()));
	EXPECT_EQ(nullptr, game->m_pIGPSendInfo);

	int x, y;
	// The flags are indexed by language id, so the id serves directly as the flag's number.
	FlagCentre(LangMgr::LANG_DE, x, y);
	Press(x, y);
	Release(x, y);
	EXPECT_EQ(1, Count("Play 49")) << "the selection sound";
	EXPECT_EQ(GS_LANGUAGE_SELECTION, Current()) << "applied in the next frame";
	// The release only records the choice in the page. Saving, loading the tables and leaving the
	// state follow in the next update, so the page can still be asked here.
	EXPECT_EQ(LangMgr::LANG_DE, LanguageState()->m_pPageLanguage->GetSelectedLanguage());

	Frame();
	EXPECT_EQ(GS_POSTER, Current());
	EXPECT_EQ(LangMgr::LANG_DE, LangMgr::GetLangId());
	EXPECT_EQ(LangMgr::LANG_DE, SavedLanguage());
	ASSERT_NE(nullptr, game->m_pIGPSendInfo);
	EXPECT_EQ(LangMgr::LANG_DE, game->m_pIGPSendInfo->m_nLanguage);
	EXPECT_EQ("0.0.5", game->m_pIGPSendInfo->m_strVersion);
}

TEST_F(StartState, AfterTheFirstPlayTheSavedLanguageWins)
{
	// The desktop says English and the saved setting German, so the result shows which of the two
	// was used.
	DesktopLanguage("en_US.UTF-8");
	players->m_bFirstPlay = false;
	players->m_nLanguage = LangMgr::LANG_DE;
	gs->ChangeGameState(tagStateParamPool(GS_LANGUAGE_SELECTION));
	Frame();
	EXPECT_EQ(GS_POSTER, Current());
	EXPECT_EQ(LangMgr::LANG_DE, LangMgr::GetLangId());
	// The test set the language in memory only, so the file must have been written by the state on
	// its way to the poster.
	EXPECT_EQ(LangMgr::LANG_DE, SavedLanguage());

	// No saved language: the page asks even though the desktop's language is known.
	players->m_nLanguage = -1;
	gs->ChangeGameState(tagStateParamPool(GS_LANGUAGE_SELECTION));
	Frame();
	EXPECT_EQ(GS_LANGUAGE_SELECTION, Current());
}

TEST_F(StartState, ThePromotionReportIsMadeOncePerRun)
{
	DesktopLanguage("fr_FR");
	gs->ChangeGameState(tagStateParamPool(GS_LANGUAGE_SELECTION));
	Frame();
	IGPSendInfo* report = game->m_pIGPSendInfo;
	ASSERT_NE(nullptr, report);
	EXPECT_EQ(LangMgr::LANG_FR, report->m_nLanguage);

	players->m_bFirstPlay = false;
	// The second pass settles on another language on purpose: the same pointer, a sent count of 1
	// and the old French id together show that the report was neither replaced nor changed.
	players->m_nLanguage = LangMgr::LANG_IT;
	gs->ChangeGameState(tagStateParamPool(GS_LANGUAGE_SELECTION));
	Frame();
	EXPECT_EQ(LangMgr::LANG_IT, LangMgr::GetLangId());
	EXPECT_EQ(report, game->m_pIGPSendInfo);
	EXPECT_EQ(1, report->m_nSent);
	EXPECT_EQ(LangMgr::LANG_FR, report->m_nLanguage);
}

TEST_F(StartState, TheLanguagePageChoosesOnlyWhereTheTouchWentDownAndUp)
{
	DesktopLanguage("pt");
	gs->ChangeGameState(tagStateParamPool(GS_LANGUAGE_SELECTION));
	PageLanguage* page = LanguageState()->m_pPageLanguage;
	int fx, fy, sx, sy;
	// The two flags are the opposite corners of the page: flag 0 has its centre at 217, 177 and
	// flag 5 at 637, 346.
	FlagCentre(0, fx, fy);
	FlagCentre(5, sx, sy);

	Press(fx, fy);
	EXPECT_EQ(0, page->m_touched);
	Release(sx, sy);
	EXPECT_EQ(-1, page->m_touched) << "released on another flag";
	EXPECT_EQ(-1, page->GetSelectedLanguage());

	// Between the flags of the upper row.
	const PageLanguage::FlagRect& r = page->m_flagRect[0];
	// With the right edge at 140 this gives 280, which is logical 142 and so inside the gap that
	// runs from 140 to 200.
	const int gapX = (r.right + 2) * 3 / 2 + 67;
	const int gapY = (r.top + 5) * 3 / 2;
	Press(gapX, gapY);
	Release(gapX, gapY);
	EXPECT_EQ(-1, page->GetSelectedLanguage());
	EXPECT_EQ(0, Count("Play 49")) << "nothing was chosen";
	// A choice would take effect in the next update, so one more frame is run before the state is
	// checked.
	Frame();
	EXPECT_EQ(GS_LANGUAGE_SELECTION, Current());

	// Edges count as inside.
	Press((r.right * 3 + 1) / 2 + 67, (r.bottom * 3 + 1) / 2);
	// The added 1 rounds a half upwards. The bottom edge 143 is 214.5 on screen and becomes 215,
	// which scales back to 143; 214 would scale back to 142 and miss the edge itself.
	Release((r.right * 3 + 1) / 2 + 67, (r.bottom * 3 + 1) / 2);
	EXPECT_EQ(0, page->GetSelectedLanguage());
}

TEST_F(StartState, TheFlagsAreLaidOutInTwoRowsOfThree)
{
	// The page works out its layout when it is constructed, so no state and no frame are needed.
	// The second row starts at 93 + 50 + 63 = 206.
	PageLanguage page;
	// w = 80, h = 50; gap (480 - 240) / 4 = 60; vgap (320 - 100 - 30) / 3 = 63.
	const PageLanguage::FlagRect want[6] = {
		{ 60, 93, 140, 143 }, { 200, 93, 280, 143 }, { 340, 93, 420, 143 },
		{ 60, 206, 140, 256 }, { 200, 206, 280, 256 }, { 340, 206, 420, 256 },
	};
	for (int k = 0; k < 6; ++k)
	{
		SCOPED_TRACE(k);
		EXPECT_EQ(want[k].left, page.m_flagRect[k].left);
		EXPECT_EQ(want[k].top, page.m_flagRect[k].top);
		EXPECT_EQ(want[k].right, page.m_flagRect[k].right);
		EXPECT_EQ(want[k].bottom, page.m_flagRect[k].bottom);
	}
	EXPECT_EQ(427, page.m_titleX);
	EXPECT_EQ(20, page.m_titleY);
}

TEST_F(StartState, SelectingTheCurrentLanguageSavesButReloadsNothing)
{
	PageLanguage page;
	page.SelectLanguage(LangMgr::LANG_SP);
	EXPECT_EQ(LangMgr::LANG_SP, SavedLanguage());
	const wchar_t* text = LangMgr::GetString(LangMgr::TEXT_GAMESTRING, 21);
	ASSERT_NE(nullptr, text);
	EXPECT_EQ(std::wstring(L"sp game 21"), text) << "Spanish tables carry the code sp";

	// With the file gone, finding the language in it again proves a second save.
	fs::remove(SaveFile());
	page.SelectLanguage(LangMgr::LANG_SP);
	EXPECT_EQ(LangMgr::LANG_SP, SavedLanguage()) << "saved again";
	// Both sides are plain pointers, so this compares addresses: the text must still be the one
	// fetched before.
	EXPECT_EQ(text, LangMgr::GetString(LangMgr::TEXT_GAMESTRING, 21)) << "the same table, not reloaded";
}

TEST_F(StartState, SoundQuestionConfirmsOnlyAReleaseOnThePressedButton)
{
	int yesX, yesY, noX, noY;
	const GSSoundSelection::ButtonRect& yes = GSSoundSelection::k_Buttons[GSSoundSelection::BUTTON_YES];
	const GSSoundSelection::ButtonRect& no = GSSoundSelection::k_Buttons[GSSoundSelection::BUTTON_NO];
	Centre(yes.left, yes.top, yes.right, yes.bottom, yesX, yesY);
	Centre(no.left, no.top, no.right, no.bottom, noX, noY);

	gs->ChangeGameState(tagStateParamPool(GS_SOUND_SELECTION));
	GSSoundSelection* state = dynamic_cast<GSSoundSelection*>(gs->m_pCurrentState);
	ASSERT_NE(nullptr, state);

	// Down on "Yes", slide off, lift outside both: the question stays open.
	Press(yesX, yesY);
	EXPECT_EQ(GSSoundSelection::BUTTON_YES, state->m_nPressed);
	// The cursor moves while the button stays down. The point 427, 100 is logical 240, 66, above
	// both buttons and between them.
	mouse->m_cursorX = 427;
	mouse->m_cursorY = 100;
	Frame();
	Release(427, 100);
	EXPECT_EQ(-1, state->m_nPressed) << "the highlight is cleared";
	EXPECT_EQ(-1, state->m_nChoice);

	// Down on "No", up on "Yes": nothing.
	Press(noX, noY);
	Release(yesX, yesY);
	EXPECT_EQ(-1, state->m_nChoice);
	Frame();
	EXPECT_EQ(GS_SOUND_SELECTION, Current());
	EXPECT_TRUE(sound->calls.empty());
}

TEST_F(StartState, SoundQuestionSwitchesTheSoundAndHandsOverToThePoster)
{
	struct Case
	{
		int button;
		const char* call;
	};
	for (Case c : { Case{ GSSoundSelection::BUTTON_YES, "Enable" }, Case{ GSSoundSelection::BUTTON_NO, "Disable" } })
	{
		SCOPED_TRACE(c.call);
		// The fixture is shared by both passes, so the first pass's call is removed before the
		// whole list is compared.
		sound->calls.clear();
		gs->ChangeGameState(tagStateParamPool(GS_SOUND_SELECTION));
		const GSSoundSelection::ButtonRect& b = GSSoundSelection::k_Buttons[c.button];
		int x, y;
		Centre(b.left, b.top, b.right, b.bottom, x, y);
		Press(x, y);
		Release(x, y);
		EXPECT_EQ(c.button, dynamic_cast<GSSoundSelection*>(gs->m_pCurrentState)->m_nChoice);
		EXPECT_TRUE(sound->calls.empty()) << "switched in the next frame";
		Frame();
		// Comparing the whole list also shows that there was exactly one call, which Count alone
		// would not.
		EXPECT_EQ(std::vector<std::string>{ c.call }, sound->calls);
		EXPECT_EQ(GS_POSTER, Current());
		EXPECT_EQ(GS_SOUND_SELECTION, gs->m_ePreviousStateName);
	}
}

// HitButton is static and takes logical coordinates, so this needs no fixture. The pairs step over
// an edge by one: 372 still hits the first button and 373 misses, 206 hits and 207 misses.
TEST(SoundSelectionButtons, HitTestIncludesTheBounds)
{
	struct Case
	{
		int x, y, hit;
	};
	const Case cases[] = {
		{ 285, 170, 0 }, { 372, 206, 0 }, { 284, 180, -1 }, { 373, 180, -1 }, { 300, 169, -1 }, { 300, 207, -1 },
		{ 130, 170, 1 }, { 217, 206, 1 }, { 129, 180, -1 }, { 218, 180, -1 }, { 250, 188, -1 },
	};
	for (const Case& c : cases)
		EXPECT_EQ(c.hit, GSSoundSelection::HitButton(c.x, c.y)) << c.x << ", " << c.y;
}

TEST_F(StartState, TheLanguagePageDrawsItsSixFlagsOnBlack)
{
	fonts = new FontManager();
	PageLanguage page;
	// A design-space pixel of the landscape picture on the portrait surface.
	auto design = [](int x, int y) { return ReadPixel(y * 2 / 3, (x - 67) * 2 / 3); };

	// The scene is cleared to a colour that is not black, so the black found later must have been
	// painted by the page.
	driver->beginScene(true, true, irr::video::SColor(255, 100, 101, 140));
	page.Paint();
	for (int k = 0; k < 6; ++k)
	{
		SCOPED_TRACE(k);
		int cx, cy;
		const PageLanguage::FlagRect& r = page.m_flagRect[k];
		Centre(r.left, r.top, r.right, r.bottom, cx, cy);
		// The flag's frame has its corner at the point: 120 by 75 from there.
		const irr::video::SColor c(kFlagColour[k]);
		// The two samples lie near opposite corners. For the first flag, drawn from 217, 177 to
		// 337, 252, they are 227, 187 and 327, 247.
		EXPECT_EQ(Rgba(c.getRed(), c.getGreen(), c.getBlue(), 255), design(cx + 10, cy + 10));
		EXPECT_EQ(Rgba(c.getRed(), c.getGreen(), c.getBlue(), 255), design(cx + 110, cy + 70));
	}
	// The picture covers 67 to 787 across and 0 to 480 down, so these two points lie just inside
	// its top left and bottom right corners.
	EXPECT_EQ(Rgba(0, 0, 0, 255), design(70, 3)) << "the field is black";
	EXPECT_EQ(Rgba(0, 0, 0, 255), design(780, 470));
	// The pixels are read before the scene ends, since the back buffer need not keep its contents
	// once it has been presented.
	driver->endScene();
}

TEST_F(StartState, TheSoundQuestionDrawsItsButtonsWhereTheyAreTouched)
{
	fonts = new FontManager();
	gs->ChangeGameState(tagStateParamPool(GS_SOUND_SELECTION));
	driver->beginScene(true, true, irr::video::SColor(255, 100, 101, 140));
	gs->Paint();
	auto design = [](int x, int y) { return ReadPixel(y * 2 / 3, (x - 67) * 2 / 3); };
	// Each button covers the rectangle that takes its touches.
	const irr::video::SColor c(kButtonColour);
	for (const GSSoundSelection::ButtonRect& b : GSSoundSelection::k_Buttons)
	{
		int x, y;
		Centre(b.left, b.top, b.right, b.bottom, x, y);
		EXPECT_EQ(Rgba(c.getRed(), c.getGreen(), c.getBlue(), 255), design(x, y)) << x << ", " << y;
		// The centre alone would not show where the button starts, so a second sample is taken 2
		// pixels inside the top left corner; 69 is the offset 67 plus those 2.
		EXPECT_EQ(Rgba(c.getRed(), c.getGreen(), c.getBlue(), 255), design(b.left * 3 / 2 + 69, b.top * 3 / 2 + 2));
	}
	EXPECT_EQ(Rgba(0, 0, 0, 255), design(427, 420)) << "the field is black";
	EXPECT_EQ(Rgba(0, 0, 0, 255), design(70, 3));
	driver->endScene();
}
