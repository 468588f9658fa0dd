// The music library layer: the folder scan and its tags, the handle table, the names of
// songs and groups, the lists, and the player on OpenAL Soft's loopback device with the
// audio session hearing it as other audio.
#include "MediaPlayer/MediaPlayer.h"
#include "MediaPlayer/MusicFolderWriter.h"
#include "MediaPlayer/MusicPlayerController.h"
#include "Platform/Options.h"
#include "Platform/Shell.h"
#include "SfxEngine/AudioSession.h"
#include "SfxEngine/MP3SoundPlayer.h"
#include "SfxEngine/SoundEngine.h"
#include "SfxEngine/SoundFixtureWriter.h"

#include "../support/MusicFolder.h"
#include "../support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
	namespace fs = std::filesystem;

	constexpr int kRate = 22050;
	// The variable is set while statics are initialised, so before main and before a test can open
	// an OpenAL device. With the null backend no sound hardware is needed. SetUp checks the
	// result, because a failed setenv would leave the tests on whatever driver the machine has.
	const bool kNullDriver = setenv("ALSOFT_DRIVERS", "null", 1) == 0;

	std::wstring Wide(const std::string& s)
	{
		return std::wstring(s.begin(), s.end());
	}

	// Gives each test a music folder named after it and a cleared handle table. The folder, the
	// table and the collection list are globals of the library, so SetUp and TearDown both have to
	// put them back or one test would see the songs and handles of another.
	class MediaLibraryTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			ASSERT_TRUE(kNullDriver);
			const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
			mDir = fs::path(CORTEX_TEST_TMP) / (std::string("music_") + info->name());
			// A run that broke off may have left songs here, and the scan would count them.
			fs::remove_all(mDir);
			fs::create_directories(mDir);
			MusicLibrary::SetFolder(mDir.string());
			cMediaPlayer::Initialize();
			// The list outlives a player, so it is dropped here; the tests rely on starting with
			// no list.
			g_pCollections.reset();
		}

		void TearDown() override
		{
			cMediaPlayer::ShutDown();
			// An empty name takes the library back to its default folder, so it no longer names
			// the one deleted below.
			MusicLibrary::SetFolder("");
			// With an error code remove_all reports a failure here instead of throwing out of
			// TearDown.
			std::error_code ec;
			fs::remove_all(mDir, ec);
		}

		std::wstring Item(int query, int index, int* length = nullptr)
		{
			wchar_t name[MP_NAME_MAX + 1];
			// No terminator is left in the buffer, so the string comes out right only if the call
			// writes its own.
			std::wmemset(name, L'x', MP_NAME_MAX + 1);
			const int n = MP_GetCollectionItem(query, index, name);
			if (length)
				*length = n;
			return n >= 0 ? std::wstring(name) : std::wstring(L"<none>");
		}

		fs::path mDir;
	};

	TEST_F(MediaLibraryTest, HandlesAreHandedOutRoundRobinAndReusedOnlyOnceCleared)
	{
		// The player takes handle 1 for itself and handle 2 for its query, which leaves 3 to 31
		// for the loop below.
		cMediaPlayer player(1, 3);
		EXPECT_EQ(1, player.m_nPlayer);
		EXPECT_EQ(2, player.m_nQuery);
		for (int n = 3; n <= 31; ++n)
			EXPECT_EQ(n, MP_createQuery(3));
		// All 31 handles are taken now: a full table answers -1, for queries and controllers
		// alike, where a bad type or handle answers -2.
		EXPECT_EQ(-1, MP_createQuery(3));
		EXPECT_EQ(-1, MP_CreateMusicPlayerController(1));
		// The query of the player is made again in its own, cleared, entry.
		player.Reset(2);
		EXPECT_EQ(2, player.m_nQuery);
		// Type 1 is a valid type, so -1 shows that Reset took no second entry and freed none.
		EXPECT_EQ(-1, MP_createQuery(1));

		// Unknown types and handles outside 1 to 31; no list yet.
		EXPECT_EQ(-2, MP_createQuery(0));
		EXPECT_EQ(-2, MP_createQuery(11));
		EXPECT_EQ(-2, MP_CreateMusicPlayerController(3));
		// 0 and 32 are the neighbours of the valid range, and -1 is what a failed create call
		// hands back.
		for (int h : {0, 32, -1})
		{
			EXPECT_EQ(-2, MP_GetCollectionSize(h)) << h;
			wchar_t name[MP_NAME_MAX + 1];
			EXPECT_EQ(-2, MP_GetCollectionItem(h, 0, name));
			EXPECT_EQ(-2, MP_GetPlayingItemName(h, name));
			EXPECT_EQ(-2, MP_SetArtist(h, 0));
			EXPECT_EQ(-2, MP_SetPlaylist(h, 0));
		}
		g_pCollections.reset();
		// Handle 2 is valid here, so the answer is -1 for the missing list and not -2. The buffer
		// may be null because nothing is to be written in that case.
		EXPECT_EQ(-1, MP_GetCollectionItem(2, 0, nullptr));
		wchar_t name[MP_NAME_MAX + 1];
		EXPECT_EQ(-1, MP_GetCollectionItemNoQuery(0, name));
		EXPECT_EQ(-1, MP_SetArtist(1, 0));

		// After a clear the table starts from 1 again.
		cMediaPlayer::Initialize();
		// 10 is the highest type accepted, as 11 was refused above. Such a query gets a handle,
		// but its table entry holds no object, hence the use count of 0.
		EXPECT_EQ(1, MP_createQuery(10));
		EXPECT_EQ(0, g_MediaObjects[1].use_count());
	}

	TEST_F(MediaLibraryTest, SongsAreNumberedArtistAndTitle)
	{
		// Artists repeat after three songs: song 12 has index 11, and 11 % 3 = 2 gives Artist 2.
		WriteMusicFolder(mDir, 12);
		cMediaPlayer player(1, 3);
		EXPECT_EQ(12, player.GetNumberOfGroups());
		int length = 0;
		EXPECT_EQ(L"12. Artist 2 - Song 12", Item(player.m_nQuery, 11, &length));
		// The length leaves out the terminator: "12. " is 4 characters, "Artist 2" 8, " - " 3 and
		// "Song 12" 7, together 22.
		EXPECT_EQ(22, length);
		EXPECT_EQ(L"1. Artist 0 - Song 01", Item(player.m_nQuery, 0));
		// Indexes run from 0 to 11, so 12 is the first one past the end.
		EXPECT_EQ(L"<none>", Item(player.m_nQuery, 12));
		EXPECT_EQ(L"<none>", Item(player.m_nQuery, -1));

		// Nothing plays yet: an empty name.
		wchar_t name[MP_NAME_MAX + 1];
		std::wmemset(name, L'x', MP_NAME_MAX + 1);
		// 0 is the length of an empty name, not an error, and the terminator must still be written
		// over the filler.
		EXPECT_EQ(0, MP_GetPlayingItemName(player.m_nPlayer, name));
		EXPECT_EQ(L"", std::wstring(name));
		EXPECT_EQ(0, player.GetCurrentPlayingName(name));
	}

	TEST_F(MediaLibraryTest, AnEmptyFolderGivesEmptyLists)
	{
		cMediaPlayer player(1, 3);
		EXPECT_EQ(0, player.GetNumberOfGroups());
		EXPECT_EQ(L"<none>", Item(player.m_nQuery, 0));
		// With nothing to queue, the whole sequence from Prepare to Stop must pass without a song
		// being chosen.
		player.Prepare();
		player.SetNowPlayingItem(0);
		player.Play();
		wchar_t name[MP_NAME_MAX + 1];
		EXPECT_EQ(0, player.GetCurrentPlayingName(name));
		player.Stop();
	}

	TEST_F(MediaLibraryTest, LongNamesAreCutAndTheTitleKeepsItsLastCharacterForTheEnd)
	{
		MusicFolderWriter::Song s;
		s.title = std::string(300, 'T');
		s.artist = "A";
		s.tone.frames = 2205;
		ASSERT_TRUE(MusicFolderWriter::WriteSong((mDir / "long.wav").string(), s));
		cMediaPlayer player(1, 3);
		ASSERT_EQ(1, player.GetNumberOfGroups());
		wchar_t name[MP_NAME_MAX + 1];
		// The prefix "1. A - " counts towards the limit: its 7 characters and 248 of the 300
		// letters make 255, with the terminator at index 255.
		EXPECT_EQ(255, MP_GetCollectionItem(player.m_nQuery, 0, name));
		EXPECT_EQ(0, name[255]);
		EXPECT_EQ((L"1. A - " + std::wstring(248, L'T')), std::wstring(name));

		// The title holds 254 characters and its end.
		const std::wstring group(255, L'G');
		// The marker sits in the last element. If SetTitleName filled the buffer without ending it
		// there, the marker would turn up in the comparison.
		player.m_szTitle[cMediaPlayer::TITLE_MAX - 1] = L'?';
		player.SetTitleName(group.c_str());
		EXPECT_EQ(std::wstring(254, L'G'), std::wstring(player.m_szTitle));
		// A short name after a long one must end at its own length, with none of the earlier
		// letters behind it.
		player.SetTitleName(L"Songs");
		EXPECT_EQ(L"Songs", std::wstring(player.m_szTitle));
	}

	TEST_F(MediaLibraryTest, AlbumsAndArtistsAreGroupsByNameAndOpenToTheirSongs)
	{
		// Counting from 0, song i gets artist i % 3 and album i % 2. The seven songs thus fall
		// into three artists and two albums.
		WriteMusicFolder(mDir, 7, 3, 2);
		cMediaPlayer player(1, 2);
		player.SetMainQueryType(2);
		ASSERT_EQ(3, player.GetNumberOfGroups());
		EXPECT_EQ(L"Artist 0", Item(player.m_nQuery, 0));
		EXPECT_EQ(L"Artist 2", Item(player.m_nQuery, 2));
		// Artist 1 sang songs 2 and 5, the one of album 0 first.
		player.m_nSelectedGroup = 1;
		// Opening the selected group replaces the list of artists by that artist's songs, so the
		// same query now counts 2 songs where it counted 3 groups.
		player.Prepare(1);
		ASSERT_EQ(2, player.GetNumberOfGroups());
		wchar_t name[MP_NAME_MAX + 1];
		player.GetGroupName(1, name);
		EXPECT_EQ(L"2. Artist 1 - Song 02", std::wstring(name));
		// A song list has no groups to open.
		EXPECT_EQ(-2, MP_SetArtist(player.m_nPlayer, 0));

		// The query is made again for albums, and the selection is set to -1 so that the group
		// chosen among the artists does not carry over.
		player.Reset(1);
		player.SetMainQueryType(1);
		player.m_nSelectedGroup = -1;
		ASSERT_EQ(2, player.GetNumberOfGroups());
		EXPECT_EQ(L"Album 0", Item(player.m_nQuery, 0));
		EXPECT_EQ(L"Album 1", Item(player.m_nQuery, 1));
		// A group entry is no song: the player is left as it is.
		player.SetNowPlayingItem(0);
		EXPECT_EQ(0, player.GetCurrentPlayingName(name));
		player.m_nSelectedGroup = 0;
		player.Prepare(0);
		// Album 0 holds the even indexes 0, 2, 4 and 6, which are songs 1, 3, 5 and 7.
		EXPECT_EQ(4, player.GetNumberOfGroups());
		player.SetPlaylistWithCurrentCollection();
		// Index 3 counts within the opened album, not the whole library: it is song 7, whose
		// artist is 6 % 3 = 0. The name of the playing song has no number in front, unlike the
		// list entry.
		player.SetNowPlayingItem(3);
		player.GetCurrentPlayingName(name);
		EXPECT_EQ(L"Artist 0 - Song 07", std::wstring(name));
		player.Stop();
	}

	TEST_F(MediaLibraryTest, QueriesWithoutObjectsOrSongsAnswerAsEmptyLists)
	{
		WriteMusicFolder(mDir, 3);
		const int none = MP_createQuery(10);
		EXPECT_EQ(0, MP_GetCollectionSize(none));
		EXPECT_EQ(L"<none>", Item(none, 0));
		// These types are accepted and get handles, yet they list nothing although the folder has
		// three songs.
		for (int type = 4; type <= 9; ++type)
			EXPECT_EQ(0, MP_GetCollectionSize(MP_createQuery(type))) << type;
		// A player handle none was free for does nothing.
		MP_SetPlaylistWithCurrentCollection(-1);
		MP_SetPlaylistWithCurrentCollection(32);
		// A player on a query without an object never gets a queue, so the calls below have to
		// cope with having no current song.
		cMediaPlayer player(1, 10);
		player.Prepare();
		player.Play();
		player.Skip(4);
		wchar_t name[MP_NAME_MAX + 1];
		EXPECT_EQ(0, player.GetCurrentPlayingName(name));
		player.Stop();
	}

	TEST_F(MediaLibraryTest, TheScanReadsTagsAndSkipsWhatIsNoMusic)
	{
		MusicFolderWriter::Song untitled;
		untitled.tone.frames = 2205;
		ASSERT_TRUE(MusicFolderWriter::WriteSong((mDir / "sub/dir/Nameless tune.wav").string(), untitled));
		// These two and the nameless tune are the three songs expected below; the text file, the
		// broken file and the links must add none.
		WriteMusicFolder(mDir / "more", 2);
		std::ofstream(mDir / "notes.txt") << "not music\n";
		std::ofstream(mDir / "broken.wav") << "RIFF\x10\0\0\0WAVEjunk";
		// A link back to the top: the folder is read once.
		fs::create_directory_symlink(mDir, mDir / "more" / "loop");
		fs::create_symlink(mDir / "missing.wav", mDir / "dangling.wav");

		const auto& songs = MusicLibrary::Songs();
		ASSERT_EQ(3u, songs.size());
		// Without a title tag the file name stands in, extension included, while the artist stays
		// empty.
		EXPECT_EQ(u"Nameless tune.wav", songs[0]->title);
		EXPECT_EQ(u"", songs[0]->artist);
		EXPECT_EQ(u"Song 01", songs[1]->title);
		EXPECT_EQ(u"Artist 0", songs[1]->artist);
		EXPECT_EQ(u"Album 0", songs[1]->albumTitle);
		EXPECT_EQ(1, songs[1]->track);
		// A file that is no music and a file that does not exist give the same null result.
		EXPECT_EQ(nullptr, MusicLibrary::ReadSong((mDir / "notes.txt").string()));
		EXPECT_EQ(nullptr, MusicLibrary::ReadSong((mDir / "none").string()));
		// A song without tags is listed by its file's name alone, with no artist's dash.
		cMediaPlayer player(1, 3);
		ASSERT_EQ(3, player.GetNumberOfGroups());
		EXPECT_EQ(L"1. Nameless tune.wav", Item(player.m_nQuery, 0));
	}

	TEST_F(MediaLibraryTest, AFolderReadAheadIsTheOneQueriesSeeUntilTheFolderChanges)
	{
		WriteMusicFolder(mDir / "a", 4);
		WriteMusicFolder(mDir / "b", 2);
		MusicLibrary::SetFolder((mDir / "a").string());
		MusicLibrary::ReadAhead();
		// Asking twice must not list the songs twice; the count stays at 4.
		MusicLibrary::ReadAhead();
		EXPECT_EQ(4u, MusicLibrary::Songs().size());
		// A change of folder drops what was read ahead.
		MusicLibrary::SetFolder((mDir / "a").string());
		MusicLibrary::ReadAhead();
		MusicLibrary::SetFolder((mDir / "b").string());
		// Folder a, with four songs, was read ahead just before. A count of 4 here would mean that
		// its list had outlived the change.
		EXPECT_EQ(2u, MusicLibrary::Songs().size());
		EXPECT_EQ(u"Song 02", MusicLibrary::Songs()[1]->title);
	}

	TEST(MusicOption, TheCommandLineNamesTheMusicFolder)
	{
		Options options;
		std::string error;
		const char* const with[] = {"cortex", "--music", "/srv/songs", "--headless"};
		// The option takes the next argument as its value, and parsing goes on with the one after
		// it.
		ASSERT_TRUE(ParseOptions(4, with, options, error)) << error;
		EXPECT_EQ("/srv/songs", options.musicDir);
		const char* const without[] = {"cortex"};
		// The same Options object is passed again, so the empty musicDir below also shows that a
		// parse starts from defaults and keeps nothing of the previous one.
		ASSERT_TRUE(ParseOptions(1, without, options, error));
		EXPECT_EQ("", options.musicDir);
		const char* const bare[] = {"cortex", "--music"};
		EXPECT_FALSE(ParseOptions(2, bare, options, error));
		EXPECT_EQ("--music needs a value", error);
	}

	TEST_F(MediaLibraryTest, TheFolderComesFromTheUserDirsFileElseHomeMusic)
	{
		const fs::path config = mDir / "config";
		fs::create_directories(config);
		// Both variables are replaced so that the settings of whoever runs the tests do not decide
		// the result.
		ScopedEnv home("HOME", "/home/tester");
		ScopedEnv xdg("XDG_CONFIG_HOME", config.c_str());
		// There is no user-dirs.dirs yet, so the fallback under HOME applies.
		EXPECT_EQ("/home/tester/Music", MusicLibrary::DefaultFolder());
		// The stream is a temporary, closed at the end of the statement, so the text is on disk
		// before DefaultFolder reads it. Opening it again below truncates the file, and each case
		// sees its own lines alone.
		std::ofstream(config / "user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
												 << "XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n"
												 << "XDG_MUSIC_DIR=\"$HOME/Musik\"\n";
		// The comment and the download entry are passed over, and $HOME is replaced by the
		// variable's value.
		EXPECT_EQ("/home/tester/Musik", MusicLibrary::DefaultFolder());
		std::ofstream(config / "user-dirs.dirs") << "XDG_MUSIC_DIR=\"/srv/songs\"\n";
		EXPECT_EQ("/srv/songs", MusicLibrary::DefaultFolder());
		// A relative path is not one the file may name.
		std::ofstream(config / "user-dirs.dirs") << "XDG_MUSIC_DIR=\"songs\"\n";
		EXPECT_EQ("/home/tester/Music", MusicLibrary::DefaultFolder());
		MusicLibrary::SetFolder("");
		EXPECT_EQ("/home/tester/Music", MusicLibrary::Folder());
		MusicLibrary::SetFolder("/elsewhere");
		EXPECT_EQ("/elsewhere", MusicLibrary::Folder());
	}

	// ------------------------------------------------------------------ playing

	class MediaPlaybackTest : public MediaLibraryTest
	{
	protected:
		void SetUp() override
		{
			// The base comes first: it creates mDir, where the songs are written below, and clears
			// the handle table.
			MediaLibraryTest::SetUp();
			AudioSessionHook_Reset();
			SoundEngineHook_ResetOtherAudioCounter();
			// The device has to be chosen before a test creates its player. Sound then advances as
			// frames are rendered, not with the clock.
			MPMusicPlayerController::HookUseLoopbackDevice(kRate);
			// Songs of a second, longer than the player's queue of buffers.
			WriteMusicFolder(mDir, 3, 3, 1, kRate);
		}

		void TearDown() override
		{
			// The player goes first, while the handle table and the loopback setting it was made
			// with still stand. A rate of 0 then switches the loopback off.
			mPlayer.reset();
			MPMusicPlayerController::HookUseLoopbackDevice(0);
			MediaLibraryTest::TearDown();
			AudioSessionHook_Reset();
		}

		//! The loudest sample of frames frames of the player's output, a frame of the loop at a time.
		float Loudest(int frames)
		{
			std::shared_ptr<MPMusicPlayerController> p =
				std::dynamic_pointer_cast<MPMusicPlayerController>(g_MediaObjects[mPlayer->m_nPlayer]);
			float peak = 0;
			// One step is 22050 / 30 = 735 stereo frames, 1470 floats. Requests are rounded up to
			// whole steps: kRate / 10 takes 3 and kRate / 5 takes 6.
			std::vector<float> out(size_t(kRate / 30) * 2);
			for (int done = 0; done < frames; done += kRate / 30)
			{
				// The update runs before each render, as in the game's loop, so that the player
				// can refill its buffers and move on at a song's end.
				MPMusicPlayerController::UpdateAll();
				EXPECT_TRUE(p->HookRenderLoopback(out.data(), kRate / 30));
				for (float v : out)
					peak = std::max(peak, std::fabs(v));
			}
			return peak;
		}

		std::wstring Playing()
		{
			wchar_t name[MP_NAME_MAX + 1];
			mPlayer->GetCurrentPlayingName(name);
			return name;
		}

		// Held by pointer so that a test or TearDown can destroy the player at a chosen point.
		std::unique_ptr<cMediaPlayer> mPlayer;
	};

	TEST_F(MediaPlaybackTest, ASongPlaysAndSkipsThroughTheQueue)
	{
		mPlayer = std::make_unique<cMediaPlayer>(1, 3);
		ASSERT_EQ(3, mPlayer->GetNumberOfGroups());
		mPlayer->Prepare();
		mPlayer->SetNowPlayingItem(1);
		// Choosing a song does not start it.
		EXPECT_EQ(0.0f, Loudest(kRate / 10));
		mPlayer->Play();
		EXPECT_TRUE(mPlayer->m_bPlaying);
		EXPECT_EQ(L"Artist 1 - Song 02", Playing());
		EXPECT_GT(Loudest(kRate / 5), 0.2f);

		// Skip(1) goes to the next song, Skip(2) to the one before, and Skip(3) stays on the
		// current one.
		mPlayer->Skip(1);
		EXPECT_EQ(L"Artist 2 - Song 03", Playing());
		mPlayer->Skip(2);
		mPlayer->Skip(2);
		EXPECT_EQ(L"Artist 0 - Song 01", Playing());
		// Before the first song: back to its start.
		mPlayer->Skip(2);
		EXPECT_EQ(L"Artist 0 - Song 01", Playing());
		mPlayer->Skip(3);
		EXPECT_EQ(L"Artist 0 - Song 01", Playing());

		mPlayer->Pause();
		EXPECT_FALSE(mPlayer->m_bPlaying);
		// The result is dropped, as sound already under way may still come out; the next tenth of
		// a second has to be silent.
		Loudest(kRate / 10);
		EXPECT_EQ(0.0f, Loudest(kRate / 10));
		mPlayer->Play();
		EXPECT_GT(Loudest(kRate / 5), 0.2f);

		// At a song's end the next one follows; after the last the queue is over.
		Loudest(kRate * 13 / 10);
		// Since the first song started over, 0.2 s and then 1.3 s have played. At 1.5 s the second
		// of the one-second songs is halfway through.
		EXPECT_EQ(L"Artist 1 - Song 02", Playing());
		// Another 2.5 s bring the total to 4 s, past the 3 s that the whole queue lasts.
		Loudest(kRate * 2 + kRate / 2);
		EXPECT_EQ(L"", Playing());
		EXPECT_EQ(0.0f, Loudest(kRate / 10));
	}

	TEST_F(MediaPlaybackTest, TheSongAndTheGameSoundShareOneOutput)
	{
		mPlayer = std::make_unique<cMediaPlayer>(1, 3);
		mPlayer->GetNumberOfGroups();
		mPlayer->Prepare();
		mPlayer->SetNowPlayingItem(0);
		mPlayer->Play();
		ASSERT_GT(Loudest(kRate / 5), 0.2f);

		// The game's engine opening while the song plays mixes it too: one set of voices.
		SoundEngineHook_UseLoopbackDevice(kRate);
		SoundEngine_Initialize();
		float peak = 0;
		std::vector<float> out(size_t(kRate / 30) * 2);
		for (int i = 0; i < 6; ++i)
		{
			MPMusicPlayerController::UpdateAll();
			ASSERT_TRUE(SoundEngineHook_RenderLoopback(out.data(), kRate / 30));
			for (float v : out)
				peak = std::max(peak, std::fabs(v));
		}
		// The engine was given nothing to play, so what is heard on its side must be the song.
		EXPECT_GT(peak, 0.2f);

		// Either side letting go leaves the other its output.
		SoundEngine_Teardown();
		EXPECT_GT(Loudest(kRate / 10), 0.2f);
		SoundEngine_Initialize();
		// Now the other way round: the player goes and the engine keeps its output. Once the
		// engine is torn down as well, no device is left and rendering fails.
		mPlayer.reset();
		EXPECT_TRUE(SoundEngineHook_RenderLoopback(out.data(), kRate / 30));
		SoundEngine_Teardown();
		EXPECT_FALSE(SoundEngineHook_RenderLoopback(out.data(), kRate / 30));
		SoundEngineHook_UseLoopbackDevice(0);
	}

	TEST_F(MediaPlaybackTest, TheGameSoundGivesWayAndReturnsOnTheThirtiethQuietPoll)
	{
		// The game's own player with its music on the engine's loopback device.
		const fs::path app = mDir / "app";
		std::string error;
		ASSERT_TRUE(SoundFixtureWriter::WriteGameSound(app.string(), 144, &error)) << error;
		const std::string path = app.string() + "/";
		std::strcpy(appPath, path.c_str());
		SoundEngineHook_UseLoopbackDevice(kRate);
		g_bIsInterrupt = false;
		g_bIsReloadSoundsNeeded = true;
		auto game = std::make_unique<MP3SoundPlayer>();
		game->Init();
		game->Play(144, -1, 1.0f, 0);
		game->Update();
		// The game's music has to be running first, or the pause checks below would prove nothing.
		ASSERT_TRUE(SoundEngineHook_IsMusicPlaying());

		mPlayer = std::make_unique<cMediaPlayer>(1, 3);
		mPlayer->GetNumberOfGroups();
		mPlayer->Prepare();
		mPlayer->SetNowPlayingItem(0);
		mPlayer->Play();
		// The pause arrives within Play itself, before the game's next Update.
		EXPECT_TRUE(game->IsPaused());
		EXPECT_FALSE(SoundEngineHook_IsMusicPlaying());
		// The game's teardown leaves the song playing.
		EXPECT_GT(Loudest(kRate / 5), 0.2f);
		// 40 polls are more than the 30 that bring the sound back, so polls made while the song is
		// heard must not count.
		for (int i = 0; i < 40; ++i)
			game->Update();
		EXPECT_TRUE(game->IsPaused());
		EXPECT_GT(Loudest(kRate / 10), 0.2f);

		mPlayer->Pause();
		// The count starts at the pause: 29 quiet polls change nothing and the 30th resumes the
		// game's music.
		for (int i = 0; i < 29; ++i)
			game->Update();
		EXPECT_TRUE(game->IsPaused());
		game->Update();
		EXPECT_FALSE(game->IsPaused());
		EXPECT_TRUE(SoundEngineHook_IsMusicPlaying());

		// Playing again interrupts again.
		mPlayer->Play();
		EXPECT_TRUE(game->IsPaused());
		mPlayer->Stop();
		// The game's player is destroyed before the engine it plays through is torn down.
		game.reset();
		SoundEngine_Teardown();
		SoundEngineHook_UseLoopbackDevice(0);
	}
}
