// The whole game headless on the demo data, with the stand-in web service as its own
// program starts it (the demo players' table in front of the default replies) and a
// scratch prosody holding the account demo / demo: replayed touches and typing go from
// the main menu's online button through the log-in, the online screens and a chat line,
// and tap the text entry's keys where the player sees them; the table's own answers to
// the demo account's requests.
#include "DemoData.h"
#include "LangReset.h"
#include "PixelContrast.h"
#include "PngRead.h"
#include "ProsodyFixture.h"

#include "AppReplay.h"
#include "GSManager.h"
#include "Game/CTavnet.h"
#include "Game/CTavnetobject.h"
#include "Game/TavnetPhotoChooser.h"
#include "Game/TavnetState/TavnetState.h"
#include "Game/TavnetState/TavnetStateChat.h"
#include "Game/TavnetState/TavnetStateLogin.h"
#include "Game/TavnetState/TavnetStateMenu.h"
#include "Game/TavnetState/TavnetStateProfile.h"
#include "Game/TavnetUtil.h"
#include "GameMenu/PageTB.h"
#include "GameState/GSMainMenu.h"
#include "Online/Chat/QuorbixChatRoom.h"
#include "Online/User/QuorbixUser.h"
#include "Platform/Application.h"
#include "Platform/Documents.h"
#include "Platform/Overlay.h"
#include "Platform/Shell.h"
#include "StandinLeaderboard.h"
#include "StandinServer.h"
#include "ScopedEnv.h"
#include "System/TavnetWriters.h"
#include "System/CTavnetASprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <thread>

namespace fs = std::filesystem;

namespace
{
	const bool kQuietAudio = setenv("ALSOFT_DRIVERS", "null", 1) == 0;

	class OnlineDemoAccount : public testing::Test
	{
	protected:
		//! Starts the game on the demo data; with chat, a prosody holding demo / demo too.
		void Start(const char* name, bool chat)
		{
			ASSERT_TRUE(kQuietAudio);
			if (chat && !ProsodyServer::Available())
				GTEST_SKIP() << "prosody is not installed (tools/setup.sh installs it)";
			mDir = demodata::Write(name);
			std::string error;
			if (chat)
			{
				ASSERT_TRUE(mChat.Start((mDir / "xmpp").string(), error)) << error;
				ASSERT_TRUE(mChat.Register("demo", "demo"));
			}
			ASSERT_TRUE(mServer.Start(0, error)) << error;
			mTable.Install(mServer);
			std::ofstream(mDir / "data" / "tavnet" / "oconf.bar") << tavnet::BuildTavnetConfig({{"VGI", "7"},
				{"QuorbixURL", "http://127.0.0.1:" + std::to_string(mServer.Port()) + "/api.php"}, {"QBPHPVerNo", "1.0"},
				{"ChatServer", "127.0.0.1:" + std::to_string(chat ? mChat.Port() : 1)}, {"ChatDomian", "localhost"},
				{"ChatRoomDomian", "conference.localhost"}, {"CAFile", chat ? mChat.CAFile() : ""}});
			fs::remove_all(mDir / "docs");
			ResetShellGlobals();
			ASSERT_TRUE(SetAppPath((mDir.string() + "/").c_str()));
			ASSERT_TRUE(InitDocumentPath((mDir / "docs").string(), error)) << error;
			ASSERT_TRUE(mApp.Launch(true, error)) << error;
			mLaunched = true;
		}

		void TearDown() override
		{
			if (mLaunched)
				mApp.Terminate();
			mServer.Stop();
			mChat.Stop();
			appPath[0] = '\0';
			ResetShellGlobals();
			ForgetStringTables();
		}

		//! Frames until done(), at most limit of them.
		bool Until(const std::function<bool()>& done, int limit)
		{
			for (int i = 0; i < limit && !done(); ++i)
			{
				mApp.Run(mApp.framesDrawn() + 1);
				std::this_thread::sleep_for(std::chrono::milliseconds(2));
			}
			return done();
		}

		void Frames(int n) { mApp.Run(mApp.framesDrawn() + n); }

		void Replay(const std::string& script) { ReplayOneFrame(mApp, script); }

		//! A quick tap on the window (480 x 320, as the player sees it): down and up in
		//! consecutive frames.
		void Tap(int x, int y)
		{
			const std::string at = std::to_string(x) + " " + std::to_string(y) + "\n";
			Replay("0 down " + at);
			Replay("0 up " + at);
		}

		void Shot(const std::string& name)
		{
			std::string error;
			EXPECT_TRUE(mApp.view().glView().SaveScreenshot((mDir / (name + ".png")).string(), error)) << error;
		}

		TavnetState* TopScreen()
		{
			CTavnet* host = gpTavnet && gpTavnet->hasTavnet() ? gpTavnet->GetHost() : nullptr;
			return host ? host->GetCurState() : nullptr;
		}

		int Top()
		{
			TavnetState* s = TopScreen();
			return s ? s->State() : -1;
		}

		TavnetStateLogin* Login()
		{
			CTavnet* host = gpTavnet && gpTavnet->hasTavnet() ? gpTavnet->GetHost() : nullptr;
			for (int i = 0; host && i < CTavnet::kStackSlots; ++i)
				if (auto* login = dynamic_cast<TavnetStateLogin*>(host->GetStackSlot(i)))
					return login;
			return nullptr;
		}

		std::string Sent() const
		{
			std::string s;
			for (const auto& r : mServer.Requests())
				s += std::to_string(r.function) + " ";
			return s;
		}

		//! From start-up to the main menu, then its online button: the log-in form.
		void OpenOnlineFromTheMainMenu()
		{
			ASSERT_TRUE(Until([&] { return GSManager::msSingleton && GSManager::GetSingleton().m_pCurrentState != nullptr
				&& GSManager::GetSingleton().m_pCurrentState->GetName() == GS_LANGUAGE_SELECTION; }, 3000));
			GSManager::GetSingleton().ChangeGameState(tagStateParamPool(GS_MAIN_MENU));
			ASSERT_TRUE(Until([&] { return dynamic_cast<GSMainMenu*>(GSManager::GetSingleton().m_pCurrentState); }, 3000));
			Frames(40);
			ASSERT_NE(PageTB::msSingleton, nullptr);
			const PageTB::Button& button = PageTB::msSingleton->m_buttons[GSMainMenu::BUTTON_ONLINE];
			// The title bar's button in the design space, as the window's touch.
			Tap((button.cx - 67) * 480 / 720, button.cy * 480 / 720);
			ASSERT_TRUE(Until([&] { return Login() && Login()->GetSubState() == TavnetStateLogin::SUB_LOGIN; }, 60))
				<< "top screen " << Top();
		}

		//! From start-up to the sign-up form: the log-in form's sign-up key, then the general
		//! conditions accepted.
		void OpenTheSignUpForm()
		{
			ASSERT_NO_FATAL_FAILURE(OpenOnlineFromTheMainMenu());
			Tap(170, 274);
			ASSERT_TRUE(Until([&] { return Login()->GetSubState() == TavnetStateLogin::SUB_PROTOCOL; }, 3000))
				<< "sent " << Sent();
			Frames(10);
			Tap(60, 244);
			Frames(5);
			Tap(239, 280);
			ASSERT_TRUE(Until([&] { return Login()->GetSubState() == TavnetStateLogin::SUB_REGISTER; }, 3000));
		}

		//! Taps a field of the log-in form, types into its text entry and confirms with the
		//! return key or with a tap on the entry's go key.
		void Type(int fieldX, int fieldY, const std::string& text, bool tapGo)
		{
			Tap(fieldX, fieldY);
			ASSERT_TRUE(Until([&] { return Top() == TavnetState::STATE_EDIT; }, 30)) << "top screen " << Top();
			Replay("0 text " + text + "\n");
			if (tapGo)
				Tap(424, 143);
			else
				Replay("0 key 13 down\n0 key 13 up\n");
			ASSERT_TRUE(Until([&] { return Top() == TavnetState::STATE_LOGIN; }, 30)) << "the text entry stays";
		}

		//! The menu's chat key, then the room of the player's own.
		void OpenChat()
		{
			Tap(402, 245);
			ASSERT_TRUE(Until([&] {
				auto* chat = dynamic_cast<TavnetStateChat*>(TopScreen());
				return chat && chat->GetView() == TavnetStateChat::VIEW_CHAT;
			}, 4000)) << "top screen " << Top();
		}

		//! From the main menu to the idle online menu, logged in as demo / demo.
		void LogInAsDemo()
		{
			ASSERT_NO_FATAL_FAILURE(OpenOnlineFromTheMainMenu());
			ASSERT_NO_FATAL_FAILURE(Type(240, 104, "demo", false));
			ASSERT_NO_FATAL_FAILURE(Type(240, 153, "demo", false));
			Tap(240, 231);
			ASSERT_TRUE(Until([&] { return Top() == TavnetState::STATE_MENU; }, 4000)) << "top " << Top() << ", sent " << Sent();
			ASSERT_TRUE(MenuIdle());
		}

		//! Waits for the online menu to be idle, touching away any notice it shows.
		bool MenuIdle()
		{
			for (int round = 0; round < 5; ++round)
			{
				Until([&] {
					auto* menu = dynamic_cast<TavnetStateMenu*>(TopScreen());
					return menu && menu->GetSubState() != TavnetStateMenu::SUB_WAIT;
				}, 3000);
				auto* menu = dynamic_cast<TavnetStateMenu*>(TopScreen());
				if (!menu)
					return false;
				if (menu->GetSubState() == TavnetStateMenu::SUB_MAIN)
					return true;
				Tap(240, 160);
				Frames(8);
			}
			return false;
		}

		fs::path mDir;
		Application mApp;
		bool mLaunched = false;
		StandinServer mServer;
		StandinLeaderboard mTable;
		ProsodyServer mChat;
	};
}

TEST_F(OnlineDemoAccount, LogsInFromTheMainMenuGoesThroughTheScreensAndChats)
{
	Start("online_demo_account", true);
	if (IsSkipped())
		return;
	ASSERT_NO_FATAL_FAILURE(OpenOnlineFromTheMainMenu());
	// The fields' centres: user name (107, 79, 266, 50), password (107, 128, 266, 50).
	ASSERT_NO_FATAL_FAILURE(Type(240, 104, "demo", false));
	ASSERT_NO_FATAL_FAILURE(Type(240, 153, "demo", false));
	Shot("form");
	Tap(240, 231);
	ASSERT_TRUE(Until([&] { return Top() == TavnetState::STATE_MENU || (Login() && Login()->GetSubState()
		== TavnetStateLogin::SUB_MESSAGE); }, 4000)) << "top screen " << Top() << ", sent " << Sent();
	ASSERT_EQ(Top(), TavnetState::STATE_MENU) << "error " << Login()->GetErrorCode() << ", sent " << Sent();
	ASSERT_TRUE(MenuIdle());
	Shot("menu");

	// Each screen the menu opens, and back.
	struct Visit
	{
		const char* name;
		int x, y, screen;
	};
	for (const Visit& v : {Visit{"profile", 312, 245, TavnetState::STATE_PROFILE},
			 Visit{"friends", 353, 64, TavnetState::STATE_FRIENDS}, Visit{"messages", 353, 103, TavnetState::STATE_MESSAGE}})
	{
		ASSERT_TRUE(MenuIdle()) << v.name;
		Tap(v.x, v.y);
		ASSERT_TRUE(Until([&] { return Top() == v.screen; }, 3000)) << v.name << ": top screen " << Top() << ", sent "
																  << Sent();
		Frames(30);
		Shot(v.name);
		Tap(36, 299);
		ASSERT_TRUE(Until([&] { return Top() == TavnetState::STATE_MENU; }, 3000)) << v.name << " back: top " << Top();
	}

	// The chat: a room of the player's own, a line typed and sent with the entry's send key.
	ASSERT_TRUE(MenuIdle());
	ASSERT_NO_FATAL_FAILURE(OpenChat());
	Tap(240, 300);
	ASSERT_TRUE(Until([&] { return Top() == TavnetState::STATE_EDIT; }, 30)) << "top screen " << Top();
	Replay("0 text Hello from demo\n");
	Tap(443, 143);
	auto said = [&] {
		auto* chat = dynamic_cast<TavnetStateChat*>(TopScreen());
		TavnetStateChat::ChatRoomInfo* record =
			chat && chat->GetCurrentRoom() ? chat->GetRecord(chat->GetCurrentRoom()->GetAddress()) : nullptr;
		if (!record)
			return false;
		return std::any_of(record->messages.begin(), record->messages.end(), [](const TavnetStateChat::MsgRecord& m) {
			return m.talker == "demo" && m.text == "Hello from demo";
		});
	};
	ASSERT_TRUE(Until(said, 4000)) << "top screen " << Top();
	Frames(2);
	Shot("chat");

	// A Japanese line, typed and sent like the first.
	const std::string japanese = "\xE3\x81\x93\xE3\x82\x93\xE3\x81\xAB\xE3\x81\xA1\xE3\x81\xAF\xE3\x80\x81\xE5\x85\x83"
								 "\xE6\xB0\x97\xE3\x81\xA7\xE3\x81\x99\xE3\x81\x8B";
	const auto room = [&]() -> TavnetStateChat::ChatRoomInfo* {
		auto* chat = dynamic_cast<TavnetStateChat*>(TopScreen());
		return chat && chat->GetCurrentRoom() ? chat->GetRecord(chat->GetCurrentRoom()->GetAddress()) : nullptr;
	};
	Tap(240, 300);
	ASSERT_TRUE(Until([&] { return Top() == TavnetState::STATE_EDIT; }, 30)) << "top screen " << Top();
	Replay("0 text " + japanese + "\n");
	Tap(443, 143);
	ASSERT_TRUE(Until([&] {
		TavnetStateChat::ChatRoomInfo* record = room();
		return record && std::any_of(record->messages.begin(), record->messages.end(),
			[&](const TavnetStateChat::MsgRecord& m) { return m.talker == "demo" && m.text == japanese; });
	}, 4000)) << "top screen " << Top();
	Frames(2);
	Shot("chat_japanese");

	// Each of its characters, and what players type beside letters (quotation marks, dashes,
	// the ellipsis, the apostrophe, ordinals, a ligature, an emoji), shown alone as the
	// player's own line and as another talker's: the line's pixels are the character's own,
	// neither those of a character no font has (U+0378, the unknown character's box) nor
	// those of a blank.
	std::vector<std::string> characters;
	for (size_t i = 0; i < japanese.size(); i += 3)
		characters.push_back(japanese.substr(i, 3));
	for (const char* c : {"\xC2\xAB", "\xC2\xBB", "\xC5\x93", "\xE2\x80\x9E", "\xE2\x80\x9C", "\xE2\x80\x9D",
			 "\xE2\x80\x93", "\xE2\x80\x94", "\xE2\x80\xA6", "\xE2\x80\x99", "\xC2\xBA", "\xC2\xAA", "\xF0\x9F\x98\x80"})
		characters.push_back(c);
	TavnetStateChat::ChatRoomInfo* record = room();
	ASSERT_NE(record, nullptr);
	const std::list<TavnetStateChat::MsgRecord> kept = record->messages;
	// The band of the first line, between the two pictures.
	const auto line = [&](const std::string& talker, const std::string& text) {
		record->messages.clear();
		record->messages.push_back({talker, text, 0, true});
		Frames(1);
		Shot("chat_line");
		const PngPicture png = ReadPngRgb((mDir / "chat_line.png").string());
		std::vector<unsigned char> band;
		for (unsigned y = 20; png.ok && y < 75; ++y)
			band.insert(band.end(), png.rgb.begin() + (y * 480 + 85) * 3, png.rgb.begin() + (y * 480 + 400) * 3);
		return band;
	};
	for (const char* talker : {"demo", "ann"})
	{
		const std::vector<unsigned char> unknown = line(talker, "\xCD\xB8"), blank = line(talker, " ");
		ASSERT_FALSE(unknown.empty());
		ASSERT_NE(unknown, blank) << talker;
		for (const std::string& c : characters)
		{
			const std::vector<unsigned char> shown = line(talker, c);
			EXPECT_NE(shown, unknown) << talker << ": " << c << " shows as the unknown character's box";
			EXPECT_NE(shown, blank) << talker << ": " << c << " shows nothing";
		}
	}
	record->messages = kept;

	// Leaving the chat through its question, then logging out.
	Tap(39, 256);
	Frames(8);
	Tap(302, 206);
	ASSERT_TRUE(Until([&] { return Top() == TavnetState::STATE_MENU; }, 3000)) << "chat back: top screen " << Top();
	ASSERT_TRUE(MenuIdle());
	Tap(395, 33);
	ASSERT_TRUE(Until([&] { return Top() == TavnetState::STATE_LOGIN; }, 3000)) << "logout: top screen " << Top();
	const auto requests = mServer.Requests();
	EXPECT_TRUE(std::any_of(requests.begin(), requests.end(), [](const StandinServer::Request& r) {
		return r.function == 17;
	}));
}

TEST_F(OnlineDemoAccount, AddAPhotoChoosesFromThePicturesFolderWithReplayedKeysAndTaps)
{
	Start("online_photo_chooser", true);
	if (IsSkipped())
		return;
	// A scratch pictures folder: a text file, a damaged picture and a red one.
	const fs::path folder = mDir / "pictures";
	fs::create_directories(folder);
	std::ofstream(folder / "a_notes.txt") << "not a picture";
	std::ofstream(folder / "b_damaged.png") << "\x89PNG\r\n\x1a\n and no more";
	TavnetPicture red;
	red.width = red.height = 20;
	for (int i = 0; i < 400; ++i)
		red.rgba.insert(red.rgba.end(), {255, 0, 0, 255});
	unsigned char* png = nullptr;
	int length = 0;
	ASSERT_TRUE(TavnetUtil::UIImageToPNGBuffer(red, &png, &length));
	std::ofstream(folder / "c_red.png", std::ios::binary).write((const char*)png, length);
	delete[] png;
	ScopedEnv pictures("XDG_PICTURES_DIR", folder.c_str());

	ASSERT_NO_FATAL_FAILURE(LogInAsDemo());
	Tap(312, 245);
	ASSERT_TRUE(Until([&] { return Top() == TavnetState::STATE_PROFILE; }, 3000)) << "top " << Top();
	auto* profile = dynamic_cast<TavnetStateProfile*>(TopScreen());
	ASSERT_NE(profile, nullptr);
	const auto onGrid = [&] {
		return profile->GetSubState() == TavnetStateProfile::VIEW_AVATARS && !TavnetState::m_gl_user->IsBusy();
	};
	// Change avatar, then the grid's add-a-photo item: the chooser over the screen.
	Tap(189, 126);
	ASSERT_TRUE(Until(onGrid, 3000)) << "view " << profile->GetSubState() << ", sent " << Sent();
	Tap(110, 140);
	Frames(2);
	TavnetPhotoChooser* chooser = TavnetPhotoChooser::Shown();
	ASSERT_NE(chooser, nullptr) << "view " << profile->GetSubState();
	EXPECT_EQ(chooser->Files(), (std::vector<std::string>{(folder / "b_damaged.png").string(), (folder / "c_red.png").string()}));
	Overlay& overlay = mApp.view().glView().GetOverlay();
	EXPECT_EQ(overlay.FirstResponder(), chooser);
	Shot("chooser");

	// The damaged picture is refused with an alert, which return closes.
	Replay("0 key 13 down\n0 key 13 up\n");
	ASSERT_NE(chooser->Refusal(), nullptr);
	Shot("refused");
	Replay("0 key 13 down\n0 key 13 up\n");
	ASSERT_EQ(chooser->Refusal(), nullptr);
	EXPECT_EQ(TavnetPhotoChooser::Shown(), chooser);
	// While it shows, the screen beneath takes no touch (where the grid's right arrow is).
	Tap(408, 180);
	EXPECT_EQ(TavnetPhotoChooser::Shown(), chooser);
	EXPECT_EQ(profile->GetSubState(), TavnetStateProfile::VIEW_AVATARS);
	// The right arrow and return, typed: the red picture; the question asks, and only its
	// Yes key uploads it (a tap beside the keys sends nothing).
	Replay("0 key 39 down\n0 key 39 up\n");
	EXPECT_EQ(chooser->Selected(), 1);
	Replay("0 key 13 down\n0 key 13 up\n");
	EXPECT_EQ(TavnetPhotoChooser::Shown(), nullptr);
	EXPECT_EQ(overlay.FirstResponder(), nullptr);
	ASSERT_TRUE(Until([&] { return profile->GetSubState() == TavnetStateProfile::VIEW_CONFIRM; }, 30))
		<< "view " << profile->GetSubState();
	Shot("upload_question");
	const size_t mark = mServer.Requests().size();
	Tap(240, 160);
	Frames(20);
	EXPECT_EQ(mServer.Requests().size(), mark);
	EXPECT_EQ(profile->GetSubState(), TavnetStateProfile::VIEW_CONFIRM);
	Replay("0 down 300 205\n");
	Frames(8);
	Replay("0 up 300 205\n");
	ASSERT_TRUE(Until([&] { return mServer.Requests().size() > mark; }, 3000));
	EXPECT_EQ(mServer.Requests()[mark].function, 71);
	EXPECT_NE(mServer.Requests()[mark].line.find("\"iVBORw0KGgo"), std::string::npos);
	// The upload's answer asks for the list again, and the grid comes back.
	EXPECT_TRUE(Until(onGrid, 3000)) << "view " << profile->GetSubState() << ", sent " << Sent();
}

namespace
{
	//! How a picture whose top rows are magenta and the rest cyan stands in the box
	//! (x0, y0) to (x1, y1) of a screenshot: 1 top up, -1 upside down, 0 not there. The
	//! first and the last row holding either colour decide, each by its commoner colour.
	int PhotoOrientation(const PngPicture& png, int x0, int y0, int x1, int y1)
	{
		const auto count = [&](int y, int& magenta, int& cyan) {
			magenta = cyan = 0;
			for (int x = x0; x < x1; ++x)
			{
				const unsigned char* p = &png.rgb[((size_t)y * png.width + x) * 3];
				magenta += p[0] > 200 && p[1] < 60 && p[2] > 200;
				cyan += p[0] < 60 && p[1] > 200 && p[2] > 200;
			}
		};
		int first = 0, last = 0;
		for (int y = y0; y < y1; ++y)
		{
			int magenta = 0, cyan = 0;
			count(y, magenta, cyan);
			if (magenta + cyan < 3)
				continue;
			const int colour = magenta > cyan ? 1 : -1;
			if (first == 0)
				first = colour;
			last = colour;
		}
		if (first == 1 && last == -1)
			return 1;
		if (first == -1 && last == 1)
			return -1;
		return 0;
	}
}

TEST_F(OnlineDemoAccount, PhotosStandTopUpOnEveryScreen)
{
	// Every picture the service sends is a photo whose top rows are marked: the player's own
	// on the menu, the profile, a friend's page and in the chat, the friends' in their list
	// and on a friend's page stand with the marked rows at the top.
	Start("online_photos", true);
	if (IsSkipped())
		return;
	TavnetPicture photo;
	photo.width = photo.height = 64;
	for (int y = 0; y < 64; ++y)
		for (int x = 0; x < 64; ++x)
		{
			const std::uint8_t top = y < 12 ? 255 : 0;
			photo.rgba.insert(photo.rgba.end(), {top, std::uint8_t(255 - top), 255, 255});
		}
	unsigned char* png = nullptr;
	int length = 0;
	ASSERT_TRUE(TavnetUtil::UIImageToPNGBuffer(photo, &png, &length));
	const std::string bytes((const char*)png, (size_t)length);
	delete[] png;
	mServer.SetReply(101, StandinServer::Reply::Text("f|101|r|s|d" + StandinLeaderboard::Base64(bytes)));

	ASSERT_NO_FATAL_FAILURE(LogInAsDemo());

	// Frames until the box shows the photo (the screens fetch pictures one at a time).
	const auto orientation = [&](const char* name, int x0, int y0, int x1, int y1) {
		int found = 0;
		Until([&] {
			Shot(name);
			const PngPicture shot = ReadPngRgb((mDir / (std::string(name) + ".png")).string());
			found = shot.ok ? PhotoOrientation(shot, x0, y0, x1, y1) : 0;
			return found != 0;
		}, 300);
		return found;
	};
	// The menu's picture at (55, 44), 74 by 74.
	EXPECT_EQ(orientation("photo_menu", 50, 40, 135, 125), 1);
	// The menu's advert, the demo's four quarters (blue and red over green and pink), from
	// its corner at (55, 151).
	{
		const PngPicture shot = ReadPngRgb((mDir / "photo_menu.png").string());
		ASSERT_TRUE(shot.ok);
		const auto near = [&](int x, int y, int r, int g, int b) {
			const unsigned char* p = &shot.rgb[((size_t)y * shot.width + (size_t)x) * 3];
			return std::abs(p[0] - r) <= 12 && std::abs(p[1] - g) <= 12 && std::abs(p[2] - b) <= 12;
		};
		EXPECT_TRUE(near(57, 153, 40, 90, 220));
		EXPECT_TRUE(near(57, 276, 40, 200, 60));
		EXPECT_TRUE(near(180, 153, 240, 90, 60));
		EXPECT_TRUE(near(180, 276, 240, 200, 220));
	}

	// The profile's at (60, 65), 74 by 74.
	Tap(312, 245);
	ASSERT_TRUE(Until([&] { return Top() == TavnetState::STATE_PROFILE; }, 3000)) << "top " << Top();
	EXPECT_EQ(orientation("photo_profile", 55, 60, 140, 145), 1);
	Tap(36, 299);
	ASSERT_TRUE(Until([&] { return Top() == TavnetState::STATE_MENU; }, 3000)) << "top " << Top();
	ASSERT_TRUE(MenuIdle());

	// The friends' list: each row's picture at x 56, 37 by 37; then the first friend's page,
	// the friend's picture at (67, 40).
	Tap(353, 64);
	ASSERT_TRUE(Until([&] { return Top() == TavnetState::STATE_FRIENDS; }, 3000)) << "top " << Top();
	EXPECT_EQ(orientation("photo_friends", 52, 0, 97, 320), 1);
	Tap(200, 76);
	EXPECT_EQ(orientation("photo_friend_page", 62, 35, 140, 110), 1);
	Tap(36, 299);
	Frames(10);
	Tap(36, 299);
	ASSERT_TRUE(Until([&] { return Top() == TavnetState::STATE_MENU; }, 3000)) << "top " << Top();
	ASSERT_TRUE(MenuIdle());

	// The chat: the player's picture at (2, 27).
	ASSERT_NO_FATAL_FAILURE(OpenChat());
	EXPECT_EQ(orientation("photo_chat", 0, 22, 70, 95), 1);
}

TEST_F(OnlineDemoAccount, TheTextEntrysKeysWorkWhereThePlayerSeesThem)
{
	Start("online_entry_keys", false);
	ASSERT_NO_FATAL_FAILURE(OpenOnlineFromTheMainMenu());
	// Go writes the typed name into the form.
	ASSERT_NO_FATAL_FAILURE(Type(240, 104, "demo", true));
	EXPECT_STREQ(Login()->UserName(), "demo");
	// Back leaves the password as it was.
	Tap(240, 153);
	ASSERT_TRUE(Until([&] { return Top() == TavnetState::STATE_EDIT; }, 30));
	Replay("0 text typed\n");
	Shot("entry");
	Tap(56, 143);
	ASSERT_TRUE(Until([&] { return Top() == TavnetState::STATE_LOGIN; }, 30)) << "the text entry stays";
	EXPECT_STREQ(Login()->Password(), "");
	EXPECT_STREQ(Login()->UserName(), "demo");
}

TEST_F(OnlineDemoAccount, TheLogInFormShowsItsFieldsKeysAndBoxWhereTheyAreTouched)
{
	Start("online_login_art", false);
	ASSERT_NO_FATAL_FAILURE(OpenOnlineFromTheMainMenu());
	Frames(10);
	Shot("login_art");
	const PngPicture png = ReadPngRgb((mDir / "login_art.png").string());
	ASSERT_TRUE(png.ok) << png.error;
	ASSERT_EQ(png.width, 480u);
	const auto near = [&](int x, int y, unsigned rgb) {
		const unsigned char* p = &png.rgb[((size_t)y * png.width + (size_t)x) * 3];
		for (int c = 0; c < 3; ++c)
			if (std::abs((int)p[c] - (int)((rgb >> (16 - 8 * c)) & 0xFF)) > 12)
				return false;
		return true;
	};
	// The demo art's colours: a key's rim and fill, a text field's rim and fill.
	const unsigned keyRim = 0xB0CCF0, keyFill = 0x2C5C9C, fieldRim = 0x7890B0, fieldFill = 0x0E1A2C;
	struct Place
	{
		const char* what;
		int x, y, w, h;
		unsigned rim, fill;
	};
	// The form's touch rectangles: log in, sign up, forgotten password, the two fields.
	for (const Place& p : {Place{"log in", 107, 213, 267, 36, keyRim, keyFill},
			 Place{"sign up", 107, 256, 127, 36, keyRim, keyFill}, Place{"forgotten password", 246, 256, 127, 36, keyRim, keyFill},
			 Place{"user name", 107, 79, 266, 50, fieldRim, fieldFill}, Place{"password", 107, 128, 266, 50, fieldRim, fieldFill}})
	{
		// The left rim halfway down, and the fill near the lower right corner, clear of texts.
		EXPECT_TRUE(near(p.x, p.y + p.h / 2, p.rim)) << p.what;
		EXPECT_TRUE(near(p.x + p.w - 8, p.y + p.h - 8, p.fill)) << p.what;
	}
	// The remember box at (107, 182): its rim on the left.
	EXPECT_TRUE(near(107, 192, fieldRim));
}

TEST_F(OnlineDemoAccount, TheSignUpFormsLabelsAndValuesStandInTheirOwnFields)
{
	// The sign-up form with a name holding "_": each field's label lies inside its own
	// field's frame, clear of the field above, and the name's "_" on the field's fill above
	// its lower rim.
	Start("online_signup_art", false);
	ASSERT_NO_FATAL_FAILURE(OpenTheSignUpForm());
	ASSERT_NO_FATAL_FAILURE(Type(142, 119, "zoe_2", false));
	ASSERT_STREQ(Login()->UserName(), "zoe_2");
	Frames(5);
	Shot("signup_art");
	const PngPicture png = ReadPngRgb((mDir / "signup_art.png").string());
	ASSERT_TRUE(png.ok) << png.error;
	const auto at = [&](int x, int y) { return &png.rgb[((size_t)y * png.width + (size_t)x) * 3]; };
	const auto rim = [&](int x, int y) {
		const unsigned char* p = at(x, y);
		return std::abs(p[0] - 0x78) <= 12 && std::abs(p[1] - 0x90) <= 12 && std::abs(p[2] - 0xB0) <= 12;
	};
	const auto light = [&](int x, int y) {
		const unsigned char* p = at(x, y);
		return p[0] > 170 && p[1] > 170 && p[2] > 170;
	};
	// The fields' touch rectangles: name, e-mail, password, confirmation.
	struct Field
	{
		int x, y;
		int top = -1, bottom = -1;  // the frame's rims, found down the column x + 160
	} fields[4] = {{56, 97}, {251, 97}, {56, 152}, {251, 152}};
	for (Field& f : fields)
	{
		// From just under the row above to just over the row below (the rows are 55 apart).
		for (int y = f.y - 8; y < f.y + 50; ++y)
			if (rim(f.x + 160, y))
			{
				if (f.top < 0)
					f.top = y;
				f.bottom = y;
			}
		ASSERT_GE(f.top, 0) << f.x << ", " << f.y;
	}
	for (int i = 0; i < 4; ++i)
	{
		const Field& f = fields[i];
		// The label's ink: the light pixels over the field's columns, from under the row
		// above to the top part of the field (the values stand in its lower part).
		int first = -1, last = -1;
		for (int y = f.y - 12; y < f.y + 20; ++y)
			for (int x = f.x; x < f.x + 172; ++x)
				if (light(x, y))
				{
					if (first < 0)
						first = y;
					last = y;
				}
		ASSERT_GE(first, 0) << "field " << i << ": no label";
		EXPECT_GT(first, f.top) << "field " << i << ": the label stands above its field's frame";
		EXPECT_LT(last, f.bottom) << "field " << i;
		if (i >= 2)
			EXPECT_GE(first - fields[i - 2].bottom, 3) << "field " << i << ": the label runs into the field above";
	}
	// The name's lowest ink is the "_": a bar of ink on the fill, above the rim's first row.
	const Field& name = fields[0];
	int rimTop = name.bottom;
	while (rimTop > name.top && rim(name.x + 160, rimTop - 1))
		--rimTop;
	int lowest = -1, bar = 0;
	for (int y = name.y + 20; y < name.y + 50; ++y)
	{
		int n = 0;
		for (int x = name.x; x < name.x + 120; ++x)
			n += light(x, y);
		if (n > 0)
			lowest = y, bar = n;
	}
	ASSERT_GE(lowest, 0);
	EXPECT_GE(bar, 4) << "the name's last row of ink is no bar";
	EXPECT_LT(lowest, rimTop) << "the \"_\" lies on the field's rim or under it";
}

TEST_F(OnlineDemoAccount, TheSignUpFormsLabelsStandAsTallAsTheirValues)
{
	// Labels and values are set in the same face at its own size: the name field's label
	// ("USER NAME") and its value ("ZOE", capitals only) have letters of one height.
	Start("online_signup_size", false);
	ASSERT_NO_FATAL_FAILURE(OpenTheSignUpForm());
	ASSERT_NO_FATAL_FAILURE(Type(142, 119, "zoe", false));
	Frames(5);
	Shot("signup_size");
	const PngPicture png = ReadPngRgb((mDir / "signup_size.png").string());
	ASSERT_TRUE(png.ok) << png.error;
	// The rows of light ink inside the name field (56, 97, 172, 45), from its top and from
	// its middle down: the label's and the value's letters.
	const auto inkRows = [&](int y0, int y1) {
		int first = -1, last = -1;
		for (int y = y0; y < y1; ++y)
			for (int x = 58; x < 56 + 170; ++x)
			{
				const unsigned char* p = &png.rgb[((size_t)y * png.width + (size_t)x) * 3];
				if (p[0] > 170 && p[1] > 170 && p[2] > 170)
				{
					if (first < 0)
						first = y;
					last = y;
				}
			}
		return first < 0 ? 0 : last - first + 1;
	};
	const int label = inkRows(97 + 2, 97 + 22), value = inkRows(97 + 23, 97 + 43);
	ASSERT_GT(value, 0);
	EXPECT_EQ(label, value);
}

TEST_F(OnlineDemoAccount, TheProfilesEMailNoteReadsClearlyUnderTheGridsVeil)
{
	// The note beside the profile's e-mail box (from x 150 at y 279), on the profile and
	// under the grey veil of its avatar grid: its letters stand at least 4.5:1 against the
	// ground around them.
	Start("online_note_contrast", true);
	if (IsSkipped())
		return;
	ASSERT_NO_FATAL_FAILURE(LogInAsDemo());
	Tap(312, 245);
	ASSERT_TRUE(Until([&] { return Top() == TavnetState::STATE_PROFILE; }, 3000)) << "top " << Top();
	auto* profile = dynamic_cast<TavnetStateProfile*>(TopScreen());
	ASSERT_NE(profile, nullptr);
	const auto contrast = [&](const char* name) {
		Shot(name);
		const PngPicture png = ReadPngRgb((mDir / (std::string(name) + ".png")).string());
		EXPECT_TRUE(png.ok) << png.error;
		if (!png.ok)
			return 0.0;
		// The ground is the commonest colour of the note's box, the letters its lightest
		// colour that more than a few pixels have.
		std::map<unsigned, int> colours;
		for (int y = 264; y < 300; ++y)
			for (int x = 150; x < 400; ++x)
			{
				const unsigned char* p = &png.rgb[((size_t)y * png.width + (size_t)x) * 3];
				++colours[(unsigned)p[0] << 16 | (unsigned)p[1] << 8 | p[2]];
			}
		const auto bytes = [](unsigned c) { return std::array<unsigned char, 3>{(unsigned char)(c >> 16), (unsigned char)(c >> 8), (unsigned char)c}; };
		unsigned ground = 0, ink = 0;
		int most = 0;
		double lightest = -1.0;
		for (const auto& [c, n] : colours)
		{
			if (n > most)
				most = n, ground = c;
			const double l = pixelcontrast::Luminance(bytes(c).data());
			if (n > 10 && l > lightest)
				lightest = l, ink = c;
		}
		return pixelcontrast::Contrast(bytes(ground).data(), bytes(ink).data());
	};
	Frames(10);
	EXPECT_GE(contrast("note_profile"), 4.5);
	Tap(189, 126);
	ASSERT_TRUE(Until([&] { return profile->GetSubState() == TavnetStateProfile::VIEW_AVATARS; }, 3000));
	Frames(30);
	EXPECT_GE(contrast("note_veiled"), 4.5);
}

TEST(OnlineDemoAccountTable, TheStandinsTableLogsTheDemoAccountInAndLeavesStockAvatarsToTheDefaults)
{
	StandinLeaderboard table;
	struct Case
	{
		const char* line;
		const char* reply;  // "" leaves the request to the defaults
	} cases[] = {
		{"f|15|i|7|u|demo|p|demo|o|1|un|1|n|0|l|EN|t|0|", "f|15|r|s|u|Udemo|t|1|"},
		{"f|15|i|7|u|demo|p|Demo|o|1|", "f|15|r|e|49|"},
		{"f|15|i|7|u|nobody|p|demo|o|1|", "f|15|r|e|49|"},
		{"f|81|i|7|u|Udemo|n|ann|", ""},
		{"f|81|i|7|u|U1001|", ""},
		{"f|101|i|7|u|Udemo|d|s3|", ""},
		{"f|101|i|7|u|Udemo|d|pbob|", "f|101|r|e|4|"},
	};
	for (const Case& c : cases)
		EXPECT_EQ(table.Answer(c.line), c.reply) << c.line;
	// The own account's information names the logged-in player: the user name after the
	// user number, in the layout of the user information's reply.
	const std::string own = table.Answer("f|81|i|7|u|Udemo|");
	ASSERT_EQ(own.compare(0, 12, "f|81|r|s|un|"), 0) << own;
	const size_t number = own.find('|', 12);
	EXPECT_EQ(own.compare(number, 8, "|n|demo|"), 0) << own;
}
