// Where a remembered password goes: the desktop's secret store when one answers on the
// session bus, else "profile.key" (mode 0600) beside "profile.sav". No game test ever
// reaches the desktop's own store: the session bus points at nothing unless a test starts
// a bus of its own and runs the check below inside it.
#include "Game/CTavnet.h"
#include "Game/TavnetSecret.h"
#include "Game/TavnetUtil.h"
#include "ScopedEnv.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
	const char* const kOwnBus = "CORTEX_TEST_OWN_BUS";

	class NoDesktopStore : public testing::Environment
	{
	public:
		void SetUp() override
		{
			if (!std::getenv(kOwnBus))
				setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + CORTEX_TEST_TMP + "/no-session-bus").c_str(), 1);
		}
	};
	testing::Environment* const g_noDesktopStore = testing::AddGlobalTestEnvironment(new NoDesktopStore);

	std::string ReadAll(const std::string& path)
	{
		std::ifstream f(path, std::ios::binary);
		return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
	}

	bool OnPath(const char* tool)
	{
		return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
	}

	class TavnetSecret : public testing::Test
	{
	protected:
		void SetUp() override
		{
			saved = g_tvnSavePath;
			g_tvnSavePath = CORTEX_TEST_TMP + "/secret-" + testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
			std::filesystem::remove_all(g_tvnSavePath);
			std::filesystem::create_directories(g_tvnSavePath);
		}
		void TearDown() override { g_tvnSavePath = saved; }

		std::string Key() const { return g_tvnSavePath + "profile.key"; }

		//! Saves a remembered "bob"/"secret" and reads it back.
		void SaveAndReadBack()
		{
			ASSERT_TRUE(CTavnet::SaveUserInfo(true, "bob", "secret", 7));
			EXPECT_EQ(ReadAll(g_tvnSavePath + "profile.sav").find("secret"), std::string::npos);
			char user[16], password[16];
			int stamp = 0;
			ASSERT_TRUE(CTavnet::ReadUserInfo(user, sizeof(user), password, sizeof(password), &stamp));
			EXPECT_STREQ(user, "bob");
			EXPECT_STREQ(password, "secret");
			EXPECT_EQ(stamp, 7);
		}

		void ExpectKeyFile()
		{
			struct stat st;
			ASSERT_EQ(stat(Key().c_str(), &st), 0);
			EXPECT_EQ(st.st_mode & 0777, 0600u);
			EXPECT_EQ(ReadAll(Key()), "secret");
		}

		std::string saved;
	};
}

TEST_F(TavnetSecret, WithoutASessionBusThePasswordGoesToItsOwnFile)
{
	SaveAndReadBack();
	ExpectKeyFile();
}

TEST_F(TavnetSecret, ABusThatNeverAnswersIsGivenUpForTheFile)
{
	// A socket that takes connections into its queue and never reads them.
	const std::string socketPath = g_tvnSavePath + "silent-bus";
	const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
	ASSERT_GE(fd, 0);
	sockaddr_un address{};
	address.sun_family = AF_UNIX;
	ASSERT_LT(socketPath.size(), sizeof(address.sun_path));
	std::strcpy(address.sun_path, socketPath.c_str());
	ASSERT_EQ(bind(fd, (sockaddr*)&address, sizeof(address)), 0);
	ASSERT_EQ(listen(fd, 8), 0);
	{
		ScopedEnv bus("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + socketPath).c_str());
		SaveAndReadBack();
		ExpectKeyFile();
	}
	close(fd);
}

// Run only inside a bus a test started: CORTEX_TEST_OWN_BUS says whether a secret store
// answers there ("store") or not ("file").
TEST_F(TavnetSecret, DISABLED_OnItsOwnSessionBus)
{
	const char* expect = std::getenv(kOwnBus);
	ASSERT_NE(expect, nullptr);
	const bool store = std::string(expect) == "store";
	SaveAndReadBack();
	if (!store)
	{
		ExpectKeyFile();
		return;
	}
	EXPECT_FALSE(std::filesystem::exists(Key()));
	const std::string profile = g_tvnSavePath + "profile.sav";
	std::string password;
	EXPECT_EQ(tavnet::SecretLookup(profile, "bob", password), tavnet::SecretResult::Done);
	EXPECT_EQ(password, "secret");
	// Another save folder is another profile.
	EXPECT_EQ(tavnet::SecretLookup(g_tvnSavePath + "other/profile.sav", "bob", password), tavnet::SecretResult::NotFound);
	// A new name replaces the old one's password; not remembering forgets it.
	ASSERT_TRUE(CTavnet::SaveUserInfo(true, "ann", "other", 0));
	EXPECT_EQ(tavnet::SecretLookup(profile, "bob", password), tavnet::SecretResult::NotFound);
	EXPECT_EQ(tavnet::SecretLookup(profile, "ann", password), tavnet::SecretResult::Done);
	EXPECT_EQ(password, "other");
	ASSERT_TRUE(CTavnet::SaveUserInfo(false, "ann", "other", 0));
	EXPECT_EQ(tavnet::SecretLookup(profile, "ann", password), tavnet::SecretResult::NotFound);
	EXPECT_FALSE(std::filesystem::exists(Key()));
	char user[16], read[16];
	ASSERT_TRUE(CTavnet::ReadUserInfo(user, sizeof(user), read, sizeof(read), nullptr));
	EXPECT_STREQ(read, "");
}

TEST(TavnetSecretBus, ASecretStoreOnTheSessionBusKeepsThePassword)
{
	if (!OnPath("dbus-run-session"))
		GTEST_SKIP() << "no dbus-run-session";
	struct Case
	{
		const char* expect;
		const char* start;
	};
	const Case cases[] = {
		{"file", ""},
		// A store with an unlocked default collection in a scratch home.
		{"store", "printf x | gnome-keyring-daemon --unlock --components=secrets >/dev/null;"},
	};
	char self[4096];
	const ssize_t n = readlink("/proc/self/exe", self, sizeof(self) - 1);
	ASSERT_GT(n, 0);
	self[n] = 0;
	for (const Case& c : cases)
	{
		if (std::string(c.expect) == "store" && !OnPath("gnome-keyring-daemon"))
		{
			std::printf("no gnome-keyring-daemon: the secret store's own run is left out\n");
			continue;
		}
		const std::string home = CORTEX_TEST_TMP + "/secret-bus-" + c.expect;
		std::filesystem::remove_all(home);
		std::filesystem::create_directories(home + "/run");
		std::filesystem::permissions(home + "/run", std::filesystem::perms::owner_all);
		const std::string log = home + "/log.txt";
		const std::string command = "HOME='" + home + "' XDG_DATA_HOME='" + home + "/data' XDG_RUNTIME_DIR='" + home +
			"/run' " + kOwnBus + "=" + c.expect + " dbus-run-session -- sh -c '" + c.start + " exec \"$0\" " +
			"--gtest_also_run_disabled_tests --gtest_filter=TavnetSecret.DISABLED_OnItsOwnSessionBus' '" + self +
			"' >'" + log + "' 2>&1";
		EXPECT_EQ(std::system(command.c_str()), 0) << c.expect << "\n" << ReadAll(log);
	}
}
