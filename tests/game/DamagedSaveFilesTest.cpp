// Saved files that are not what their writer makes: a player record, the settings file,
// the online profile and its password file, the catalogue's install id and date. Each
// damaged form is refused with a message naming the file, kept aside byte for byte under
// a new name, and the game or the online client goes on as if the file were not there.
// What cannot be read at all (a folder, no permission) is refused by name and kept where
// it is, never written over. What the writers make still loads, and what a save cut short
// leaves behind is cleared at the next start.
#include "NMPlayerMgr.h"

#include "PlayerFiles.h"
#include "TavnetFixture.h"
#include "UnreadableFile.h"

#include "IGP/IGPNet.h"
#include "IGP/IGPSendInfo.h"

#include "Game/CTavnet.h"
#include "Game/TavnetState/TavnetStateLogin.h"
#include "Game/TavnetUtil.h"

#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>
#include <functional>
#include <string>
#include <vector>

using namespace playertest;

namespace
{
	using Bytes = std::vector<unsigned char>;

	//! A damaged form made from the good bytes.
	struct Damage
	{
		const char* what;
		std::function<Bytes(Bytes)> make;
		const char* reason;  //!< part of the message
	};

	Bytes Cut(Bytes b, size_t size)
	{
		b.resize(size);
		return b;
	}

	Bytes Flip(Bytes b, size_t offset, unsigned char bits)
	{
		b[offset] ^= bits;
		return b;
	}

	std::string Text(const Bytes& b)
	{
		return std::string(b.begin(), b.end());
	}

	//! The file was refused: it is gone, kept aside byte for byte, and the message names it.
	void ExpectKeptAside(const fs::path& file, const Bytes& bytes, const std::string& message, const char* reason)
	{
		EXPECT_FALSE(fs::exists(file));
		const fs::path aside = file.string() + ".damaged";
		ASSERT_TRUE(fs::exists(aside));
		EXPECT_EQ(ReadBytes(aside), bytes);
		EXPECT_NE(message.find(file.string()), std::string::npos) << message;
		EXPECT_NE(message.find(reason), std::string::npos) << message;
		EXPECT_NE(message.find(aside.string()), std::string::npos) << message;
		fs::remove(aside);
	}

	class DamagedGameFiles : public PlayerFiles
	{
	protected:
		void SetUp() override
		{
			PlayerFiles::SetUp();
			NewManager();
		}
		void TearDown() override
		{
			mManager.reset();
			mAvatars.reset();
			PlayerFiles::TearDown();
		}

		void NewManager()
		{
			mManager.reset();
			mAvatars.reset();
			mAvatars = std::make_unique<AvatarManager>();
			mManager = std::make_unique<NMPlayerMgr>();
		}

		//! What start-up does with the files: each slot with a file is loaded, then the
		//! settings. Returns what start-up printed on stderr.
		std::string StartUp()
		{
			testing::internal::CaptureStderr();
			for (int slot = 0; slot < PLAYER_SLOT_COUNT; ++slot)
				if (mManager->HasPlayer(slot))
					mManager->LoadPlayer(slot);
			mManager->LoadGlobal();
			return testing::internal::GetCapturedStderr();
		}

		//! Start-up with a new manager and the file name holding bytes.
		std::string StartUpWith(const char* name, const Bytes& bytes)
		{
			WriteBytes(File(name), bytes);
			NewManager();
			return StartUp();
		}

		//! A player as the game saves one: named, with a few flags set.
		Bytes GoodRecord()
		{
			NMPlayer player(0);
			PlayerRecord& r = player.m_playerRecord;
			std::wcscpy(r.name, L"Zoë 学\U0001F600");
			r.bWelcomed = 1;
			r.nCoachId = 2;
			r.SetMiniGameUnlock("Ninja", true);
			r.SetRankUnlock(3, true);
			r.coachUnlock[2] = 1;
			EXPECT_TRUE(player.Save(File("good.nm").c_str()));
			return ReadBytes(File("good.nm"));
		}

		//! The settings as the game saves them, none at its first value.
		Bytes GoodSettings()
		{
			mAvatars->SetCurrentProfileID(2);
			mManager->m_nLanguage = 3;
			mManager->m_bFirstPlay = false;
			mManager->m_bReorientation = true;
			mManager->m_nPlayCount = 7;
			EXPECT_TRUE(mManager->SaveGlobal());
			const Bytes bytes = ReadBytes(File("save.nm"));
			fs::remove(File("save.nm"));
			NewManager();
			return bytes;
		}

		void ExpectSettingsAsWithoutTheFile()
		{
			EXPECT_EQ(mManager->m_nCurPlayerIdx, 0);
			EXPECT_EQ(mAvatars->GetCurrentProfileID(), 0);
			EXPECT_EQ(mManager->m_nLanguage, -1);
			EXPECT_TRUE(mManager->IsFirstPlay());
			EXPECT_FALSE(mManager->m_bReorientation);
			EXPECT_EQ(mManager->m_nPlayCount, 0);
		}

		std::unique_ptr<AvatarManager> mAvatars;
		std::unique_ptr<NMPlayerMgr> mManager;
	};

	class DamagedOnlineFiles : public TavnetScreenSocketFixture
	{
	protected:
		//! The login screen as the client opens it, on host; message: what it printed on stderr.
		static TavnetStateLogin* OpenLogin(CTavnet& host, std::string& message)
		{
			testing::internal::CaptureStderr();
			TavnetStateLogin* login = new TavnetStateLogin(&host);
			message = testing::internal::GetCapturedStderr();
			host.PushTavnetState(login);
			return login;
		}

		//! Each damaged form of good in file: the login screen refuses it, offers user with
		//! no password and does not log in of its own.
		static void ExpectRefusedAtLogin(const std::string& file, const Bytes& good, const std::vector<Damage>& damages,
			const char* user)
		{
			for (const Damage& d : damages)
			{
				SCOPED_TRACE(d.what);
				const Bytes bytes = d.make(good);
				WriteBytes(file, bytes);
				CTavnet host(nullptr, nullptr, nullptr, 0, nullptr, false);
				std::string message;
				TavnetStateLogin* login = OpenLogin(host, message);
				EXPECT_EQ(login->GetSubState(), TavnetStateLogin::SUB_LOGIN);
				EXPECT_STREQ(login->UserName(), user);
				EXPECT_STREQ(login->Password(), "");
				ExpectKeptAside(file, bytes, message, d.reason);
			}
		}
	};
}

TEST_F(DamagedGameFiles, ADamagedPlayerRecordIsSetAsideAndTheSlotStaysEmpty)
{
	const Bytes good = GoodRecord();
	const size_t name = offsetof(PlayerRecord, name);
	const Damage damages[] = {
		{"empty", [](Bytes) { return Bytes(); }, "0 bytes"},
		{"cut", [](Bytes b) { return Cut(b, 3000); }, "3000 bytes"},
		{"one byte too many", [](Bytes b) { b.push_back(0); return b; }, "more than 5732 bytes"},
		{"0xFF bytes", [](Bytes b) { return Bytes(b.size(), 0xFF); }, "character 1 of the name is 0xFFFFFFFF"},
		{"zero bytes", [](Bytes b) { return Bytes(b.size(), 0x00); }, "only zero bytes"},
		{"flipped bit in the name", [&](Bytes b) { return Flip(b, name + 4 + 3, 0x80); }, "character 2 of the name"},
		{"name beyond the characters", [&](Bytes b) { return Flip(b, name + 2, 0x20); }, "character 1 of the name"},
		{"surrogate in the name", [&](Bytes b) { b[name] = 0x00; b[name + 1] = 0xD8; return b; }, "0x0000D800"},
		{"name without terminator",
			[&](Bytes b) {
				for (size_t i = 0; i < PLAYER_NAME_LENGTH; ++i)
					b[name + 4 * i] = 'x', b[name + 4 * i + 1] = b[name + 4 * i + 2] = b[name + 4 * i + 3] = 0;
				return b;
			},
			"no terminating zero"},
		{"flipped bit in a coach flag", [](Bytes b) { return Flip(b, offsetof(PlayerRecord, coachUnlock) + 2, 0x80); },
			"coachUnlock[2] holds 129"},
		{"flipped bit in the greeting flag", [](Bytes b) { return Flip(b, offsetof(PlayerRecord, bWelcomed), 0x04); },
			"bWelcomed holds 5"},
	};
	const NMPlayer fresh(1);
	for (const Damage& d : damages)
	{
		SCOPED_TRACE(d.what);
		const Bytes bytes = d.make(good);
		const std::string message = StartUpWith("save2.nm", bytes);
		EXPECT_EQ(std::memcmp(&mManager->GetPlayer(1)->m_playerRecord, &fresh.m_playerRecord, sizeof(PlayerRecord)), 0);
		EXPECT_FALSE(mManager->HasPlayer(1));
		EXPECT_FALSE(mManager->PlayerExist());
		ExpectKeptAside(File("save2.nm"), bytes, message, d.reason);
	}
}

TEST_F(DamagedGameFiles, RecordsTheGameWroteStillLoad)
{
	const Bytes good = GoodRecord();
	NMPlayer fresh(3);
	// The longest name there is, and values out of range, which are repaired not refused.
	for (wchar_t& c : fresh.m_playerRecord.name)
		c = L'é';
	fresh.m_playerRecord.name[PLAYER_NAME_LENGTH - 1] = 0;
	fresh.m_playerRecord.nCoachId = 9;
	ASSERT_TRUE(fresh.Save(File("save4.nm").c_str()));
	WriteBytes(File("save1.nm"), good);

	const std::string message = StartUp();
	EXPECT_EQ(message, "");
	ASSERT_TRUE(mManager->HasPlayer(0));
	EXPECT_EQ(std::memcmp(&mManager->GetPlayer(0)->m_playerRecord, good.data(), good.size()), 0);
	EXPECT_STREQ(mManager->GetPlayer(0)->m_playerRecord.name, L"Zoë 学\U0001F600");
	EXPECT_EQ(std::wcslen(mManager->GetPlayer(3)->m_playerRecord.name), 254u);
	EXPECT_EQ(mManager->GetPlayer(3)->m_playerRecord.nCoachId, 0);
	for (const auto& entry : fs::directory_iterator(mDir))
		EXPECT_EQ(entry.path().string().find(".damaged"), std::string::npos) << entry.path();
}

TEST_F(DamagedGameFiles, ADamagedSettingsFileIsSetAsideAndTheDefaultsHold)
{
	const Bytes good = GoodSettings();
	// "</GlobalRes>" closes the file: its '<' is code unit 12 from the end.
	const size_t closing = good.size() - 4 * 12;
	ASSERT_EQ(good[closing], '<');
	const Damage damages[] = {
		{"empty", [](Bytes) { return Bytes(); }, "empty"},
		{"only the mark", [](Bytes b) { return Cut(b, 4); }, "no element"},
		{"cut in the closing tag", [](Bytes b) { return Cut(b, b.size() - 4 * 3); }, "ends inside a closing tag"},
		{"cut after the settings", [&](Bytes b) { return Cut(b, closing); }, "ends inside the element GlobalRes"},
		{"cut in the middle of a character", [](Bytes b) { return Cut(b, b.size() - 2); }, "middle of a character"},
		{"flipped high bit of a character", [](Bytes b) { return Flip(b, 4 * 20 + 3, 0x01); }, "which is no text"},
		{"flipped bit of the closing '<'", [&](Bytes b) { return Flip(b, closing, 0x01); }, "ends inside the element GlobalRes"},
		{"0xFF bytes", [](Bytes b) { return Bytes(b.size(), 0xFF); }, "text outside the root element"},
		{"zero bytes", [](Bytes b) { return Bytes(b.size(), 0x00); }, "which is no text"},
		{"a second root", [](Bytes b) { Bytes c = b; c.insert(c.end(), b.begin() + 4, b.end()); return c; },
			"second root element"},
	};
	for (const Damage& d : damages)
	{
		SCOPED_TRACE(d.what);
		const Bytes bytes = d.make(good);
		const std::string message = StartUpWith("save.nm", bytes);
		ExpectSettingsAsWithoutTheFile();
		ExpectKeptAside(File("save.nm"), bytes, message, d.reason);
	}

	// The file the game wrote loads as before, without a word.
	EXPECT_EQ(StartUpWith("save.nm", good), "");
	EXPECT_EQ(mManager->m_nCurPlayerIdx, 2);
	EXPECT_EQ(mManager->m_nLanguage, 3);
	EXPECT_FALSE(mManager->IsFirstPlay());
	EXPECT_TRUE(mManager->m_bReorientation);
	EXPECT_EQ(mManager->m_nPlayCount, 7);
	EXPECT_EQ(ReadBytes(File("save.nm")), good);
}

TEST_F(DamagedGameFiles, AnEarlierDamagedCopyIsNeverOverwritten)
{
	WriteBytes(File("save.nm.damaged"), Bytes{'o', 'n', 'e'});
	WriteBytes(File("save.nm.damaged.1"), Bytes{'t', 'w', 'o'});
	WriteBytes(File("save.nm"), Bytes{'t', 'h', 'r', 'e', 'e'});
	const std::string message = StartUp();
	EXPECT_EQ(ReadBytes(File("save.nm.damaged")), (Bytes{'o', 'n', 'e'}));
	EXPECT_EQ(ReadBytes(File("save.nm.damaged.1")), (Bytes{'t', 'w', 'o'}));
	EXPECT_EQ(ReadBytes(File("save.nm.damaged.2")), (Bytes{'t', 'h', 'r', 'e', 'e'}));
	EXPECT_FALSE(fs::exists(File("save.nm")));
	EXPECT_NE(message.find(File("save.nm.damaged.2").string()), std::string::npos) << message;
}

TEST_F(DamagedOnlineFiles, ADamagedProfileIsSetAsideAndNobodyLogsIn)
{
	ASSERT_TRUE(CTavnet::SaveUserInfo(true, "bob", "secret", 99));
	const std::string profile = g_tvnSavePath + "profile.sav";
	const Bytes good = ReadBytes(profile);
	ASSERT_EQ(good.size(), 68u);
	const std::vector<Damage> damages = {
		{"empty", [](Bytes) { return Bytes(); }, "0 bytes"},
		{"cut in the name", [](Bytes b) { return Cut(b, 34); }, "34 bytes"},
		{"cut in the time stamp", [](Bytes b) { return Cut(b, 66); }, "66 bytes"},
		{"one byte too many", [](Bytes b) { b.push_back(1); return b; }, "more than 68 bytes"},
		{"0xFF bytes", [](Bytes b) { return Bytes(b.size(), 0xFF); }, "profile header"},
		{"flipped bit in the header", [](Bytes b) { return Flip(b, 3, 0x01); }, "profile header"},
		{"flipped bit in the name", [](Bytes b) { return Flip(b, 32, 0x80); }, "user name is not text"},
		{"flipped bit in the flag", [](Bytes b) { return Flip(b, 31, 0x80); }, "remember flag holds 129"},
		{"flipped sign of the time stamp", [](Bytes b) { return Flip(b, 67, 0x80); }, "is not positive"},
		{"a password without the flag",
			[](Bytes b) {
				b[31] = 0;
				b[48] = 'x';
				return b;
			},
			"holds a password though none is remembered"},
	};
	ExpectRefusedAtLogin(profile, good, damages, "");
}

TEST_F(DamagedOnlineFiles, ADamagedPasswordFileIsSetAsideAndNothingIsSent)
{
	ASSERT_TRUE(CTavnet::SaveUserInfo(true, "bob", "s\xC3\xA9" "cret", 99));
	const std::string key = g_tvnSavePath + "profile.key";
	const Bytes good = ReadBytes(key);
	ASSERT_EQ(Text(good), "s\xC3\xA9" "cret");
	const std::vector<Damage> damages = {
		{"empty", [](Bytes) { return Bytes(); }, "empty"},
		{"cut in a character", [](Bytes b) { return Cut(b, 2); }, "not text"},
		{"0xFF bytes", [](Bytes b) { return Bytes(b.size(), 0xFF); }, "not text"},
		{"16 0xFF bytes", [](Bytes) { return Bytes(16, 0xFF); }, "more than 15 bytes"},
		{"flipped bit", [](Bytes b) { return Flip(b, 0, 0x80); }, "not text"},
		{"a zero byte", [](Bytes b) { b[4] = 0; return b; }, "zero byte"},
	};
	// As without the file: the name is offered, no password.
	ExpectRefusedAtLogin(key, good, damages, "bob");
	EXPECT_TRUE(fs::exists(g_tvnSavePath + "profile.sav"));
}

TEST_F(DamagedOnlineFiles, ProfilesTheClientWroteStillLogIn)
{
	struct Case
	{
		const char* what;
		bool remember;
		std::string user;
		std::string password;
		int stamp;
		const char* userRead;
		const char* passwordRead;
		bool logsIn;
	};
	// "é" is two bytes: the writer keeps 15 bytes of a longer text, cutting one in two.
	const std::string accents = "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9";
	const Case cases[] = {
		{"remembered with a stamp", true, "bob", "secret", 99, "bob", "secret", true},
		{"not remembered: nothing kept", false, "ann", "pw", 0, "", "", false},
		{"texts cut inside a character", true, accents, accents, 5, "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3",
			"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3", true},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		ASSERT_TRUE(CTavnet::SaveUserInfo(c.remember, c.user.c_str(), c.password.c_str(), c.stamp));
		CTavnet host(nullptr, nullptr, nullptr, 0, nullptr, false);
		std::string message;
		TavnetStateLogin* login = OpenLogin(host, message);
		EXPECT_EQ(message, "");
		EXPECT_EQ(login->GetSubState(), c.logsIn ? TavnetStateLogin::SUB_PROCESS : TavnetStateLogin::SUB_LOGIN);
		EXPECT_STREQ(login->UserName(), c.userRead);
		EXPECT_STREQ(login->Password(), c.passwordRead);
		for (const auto& entry : fs::directory_iterator(g_tvnSavePath))
			EXPECT_EQ(entry.path().string().find(".damaged"), std::string::npos) << entry.path();
	}
}

TEST_F(DamagedGameFiles, AnUnreadableSaveFileIsKeptAndNeverWrittenOver)
{
	const NMPlayer fresh(1);
	const struct
	{
		const char* name;
		//! What start-up left, checked while the file cannot be read.
		std::function<void()> started;
		//! Every way the game writes or removes the file.
		std::function<void()> save;
	} files[] = {
		{"save2.nm",
			[&] {
				// The slot is neither a profile nor free.
				EXPECT_FALSE(mManager->HasPlayer(1));
				EXPECT_FALSE(mManager->PlayerExist());
				EXPECT_FALSE(mManager->LoadPlayer(1));
				EXPECT_TRUE(mManager->IsUnreadable(1));
				EXPECT_FALSE(mManager->IsUnreadable(0));
				EXPECT_EQ(std::memcmp(&mManager->GetPlayer(1)->m_playerRecord, &fresh.m_playerRecord, sizeof(PlayerRecord)), 0);
			},
			[&] {
				EXPECT_FALSE(mManager->SavePlayer(1));
				mManager->DeletePlayerRecord(1);
			}},
		{"save.nm", [&] { ExpectSettingsAsWithoutTheFile(); },
			[&] {
				mManager->m_nLanguage = 2;
				EXPECT_FALSE(mManager->SaveGlobal());
				mManager->ClearFirstPlay();
			}},
	};
	for (const auto& f : files)
		for (const unreadable::Case& c : unreadable::Cases())
		{
			SCOPED_TRACE(std::string(f.name) + " as " + c.what);
			const fs::path file = File(f.name);
			unreadable::Make(file, c.form);
			std::string started, saved;
			{
				unreadable::NoReadOverride asAnyUser;
				NewManager();
				started = StartUp();
				f.started();
				testing::internal::CaptureStderr();
				f.save();
				saved = testing::internal::GetCapturedStderr();
			}
			// Said once at the start, by name and what it is; each refused save says so too.
			const std::string line = "refused " + file.string() + ": " + c.reason;
			EXPECT_NE(started.find(line), std::string::npos) << started;
			EXPECT_EQ(started.find(line, started.find(line) + 1), std::string::npos) << started;
			EXPECT_NE(saved.find("file not saved: " + file.string()), std::string::npos) << saved;
			unreadable::ExpectKeptAndRemove(file, c.form);
			EXPECT_FALSE(fs::exists(file.string() + ".damaged"));
		}
	// Once it is gone the slot is free again and saves as before.
	EXPECT_FALSE(mManager->HasPlayer(1));
	EXPECT_FALSE(mManager->IsUnreadable(1));
	EXPECT_TRUE(mManager->SavePlayer(1));
	EXPECT_TRUE(mManager->HasPlayer(1));
}

TEST_F(DamagedGameFiles, WhatASaveCutShortLeftIsRemovedAtTheNextStart)
{
	for (const char* name : {"save.nm.tmp", "save1.nm.tmp", "save4.nm.tmp"})
		WriteBytes(File(name), Bytes(100, 0x55));
	// Only a file of that name is taken: a folder is not the game's to remove.
	fs::create_directory(File("save3.nm.tmp"));
	WriteBytes(File("other.tmp"), Bytes{1});
	NewManager();
	EXPECT_FALSE(fs::exists(File("save.nm.tmp")));
	EXPECT_FALSE(fs::exists(File("save1.nm.tmp")));
	EXPECT_FALSE(fs::exists(File("save4.nm.tmp")));
	EXPECT_TRUE(fs::is_directory(File("save3.nm.tmp")));
	EXPECT_TRUE(fs::exists(File("other.tmp")));
}

TEST_F(DamagedGameFiles, TheInstallIdAndDateAreRefusedByName)
{
	const fs::path udid = File("udid");
	const struct
	{
		const char* what;
		Bytes bytes;
		const char* reason;
	} ids[] = {
		{"random bytes", Bytes(40, 0xA7), "40 bytes"},
		{"32 random bytes", Bytes(32, 0x07), "no hex digit"},
		{"more than 64 bytes", Bytes(65, '0'), "more than 64 bytes"},
	};
	for (const auto& c : ids)
	{
		SCOPED_TRACE(c.what);
		WriteBytes(udid, c.bytes);
		testing::internal::CaptureStderr();
		const std::string id = igpnet::InstallId();
		const std::string message = testing::internal::GetCapturedStderr();
		EXPECT_EQ(id.size(), 32u);
		EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
		// A new id in its place, the old one kept aside.
		EXPECT_EQ(Text(ReadBytes(udid)), id);
		fs::remove(udid);
		ExpectKeptAside(udid, c.bytes, message, c.reason);
	}
	// The id the game wrote stays, without a word.
	const std::string kept = igpnet::InstallId();
	testing::internal::CaptureStderr();
	EXPECT_EQ(igpnet::InstallId(), kept);
	EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

	const fs::path date = File("dateI");
	fs::create_directory(date);
	testing::internal::CaptureStderr();
	EXPECT_EQ(IGPSendInfo::InstallDate().size(), 19u);
	const std::string message = testing::internal::GetCapturedStderr();
	EXPECT_NE(message.find("refused " + date.string() + ": it is a folder"), std::string::npos) << message;
	EXPECT_TRUE(fs::is_directory(date));
	EXPECT_TRUE(fs::is_empty(date));
}

TEST_F(DamagedOnlineFiles, UnreadableProfileFilesAreKeptAndNeverWrittenOver)
{
	const std::string profile = g_tvnSavePath + "profile.sav";
	const std::string key = g_tvnSavePath + "profile.key";
	const struct
	{
		const char* what;
		std::string file;
		//! The name the login offers with the file unreadable.
		const char* user;
	} files[] = {{"the profile", profile, ""}, {"the password file", key, "bob"}};
	for (const auto& f : files)
		for (const unreadable::Case& c : unreadable::Cases())
		{
			SCOPED_TRACE(std::string(f.what) + " as " + c.what);
			ASSERT_TRUE(CTavnet::SaveUserInfo(true, "bob", "secret", 99));
			unreadable::Make(f.file, c.form);
			std::string message, saved;
			bool savedOk = true;
			{
				unreadable::NoReadOverride asAnyUser;
				CTavnet host(nullptr, nullptr, nullptr, 0, nullptr, false);
				TavnetStateLogin* login = OpenLogin(host, message);
				EXPECT_EQ(login->GetSubState(), TavnetStateLogin::SUB_LOGIN);
				EXPECT_STREQ(login->UserName(), f.user);
				EXPECT_STREQ(login->Password(), "");
				testing::internal::CaptureStderr();
				savedOk = CTavnet::SaveUserInfo(true, "bob", "other", 100);
				saved = testing::internal::GetCapturedStderr();
			}
			EXPECT_FALSE(savedOk);
			const std::string line = "refused " + f.file + ": " + c.reason;
			EXPECT_NE(message.find(line), std::string::npos) << message;
			EXPECT_NE(saved.find(line), std::string::npos) << saved;
			unreadable::ExpectKeptAndRemove(f.file, c.form);
			EXPECT_FALSE(fs::exists(f.file + ".damaged"));
		}
}

TEST_F(DamagedOnlineFiles, WhatASaveCutShortLeftIsRemovedWhenTheClientStarts)
{
	for (const char* name : {"profile.sav.tmp", "profile.key.tmp", "trophy.sav.tmp"})
		WriteBytes(g_tvnSavePath + name, Bytes(16, 'x'));
	CTavnet host(nullptr, nullptr, nullptr, 0, nullptr, false);
	for (const char* name : {"profile.sav.tmp", "profile.key.tmp", "trophy.sav.tmp"})
		EXPECT_FALSE(fs::exists(g_tvnSavePath + name)) << name;
}
