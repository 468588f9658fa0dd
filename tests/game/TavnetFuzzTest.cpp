// Seeded damage to everything the online client reads from outside: the replies of each
// request family, the packs, ".bsprite" sprites, ".gtx" images, string tables and the
// configuration file. A damaged input is refused or read within its bounds; the test
// build with AddressSanitizer checks that nothing is read outside.
#include "GLESFixture.h"
#include "TavnetFixture.h"

#include "Gles/CTavnetGraphics.h"
#include "Gles/CTavnetImage.h"
#include "Online/Buddy/QuorbixUserFriend.h"
#include "Online/Leaderboard/QuorbixLeaderboard.h"
#include "Online/Login/QuorbixLogin.h"
#include "Online/Message/QuorbixMessage.h"
#include "Online/User/QuorbixUser.h"
#include "System/CTavnetASprite.h"
#include "System/CTavnetFont.h"
#include "System/CTavnetResFile.h"
#include "System/CTavnetStream.h"
#include "System/StringManager.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <random>

namespace
{
	//! One to four damages: a byte, an interesting number, a separator, a cut, growth, or a
	//! repeated piece.
	std::string Damage(std::mt19937& random, std::string s)
	{
		static const char* const kPieces[] = {"|", "^", ",", "-1", "2147483647", "99999999999", "-", "s", ":", "\n", "",
			"n|bob|", "y|", "\xC3", "\xE2\x82"};
		const int damages = 1 + (int)(random() % 4);
		for (int d = 0; d < damages; ++d)
		{
			const size_t at = s.empty() ? 0 : random() % (s.size() + 1);
			switch (random() % 6)
			{
			case 0:
				if (!s.empty())
					s[random() % s.size()] = (char)random();
				break;
			case 1:
				s.insert(at, kPieces[random() % (sizeof(kPieces) / sizeof(kPieces[0]))]);
				break;
			case 2:
				if (!s.empty())
					s.erase(random() % s.size(), 1 + random() % 8);
				break;
			case 3:
				s.resize(random() % (s.size() + 1));
				break;
			case 4:
				s.append(random() % 64, (char)('0' + random() % 10));
				break;
			default:
				if (!s.empty())
				{
					const size_t from = random() % s.size();
					s.insert(at, s.substr(from, 1 + random() % 40));
				}
				break;
			}
		}
		return s;
	}

	tavnet::Bytes DamageBytes(std::mt19937& random, const tavnet::Bytes& good)
	{
		static const std::uint32_t kNumbers[] = {0, 1, 2, 0x7F, 0xFF, 0x7FFF, 0x8000, 0xFFFF, 0x7FFFFFFF, 0x80000000u,
			0xFFFFFFFFu, 0x8B92, 0x8B97, 0x1908};
		tavnet::Bytes b = good;
		const int damages = 1 + (int)(random() % 4);
		for (int d = 0; d < damages; ++d)
		{
			if (b.size() < 4)
				b.resize(4 + random() % 64, 0);
			switch (random() % 5)
			{
			case 0:
				b[random() % b.size()] = (std::uint8_t)random();
				break;
			case 1:
			{
				const size_t at = random() % (b.size() - 3);
				const std::uint32_t v = kNumbers[random() % (sizeof(kNumbers) / sizeof(kNumbers[0]))];
				const int width = random() % 2 ? 4 : 2;
				for (int i = 0; i < width; ++i)
					b[at + i] = (std::uint8_t)(v >> (8 * i));
				break;
			}
			case 2:
				b.resize(random() % b.size());
				break;
			case 3:
				b.resize(b.size() + random() % 64, (std::uint8_t)random());
				break;
			default:
			{
				const size_t from = random() % b.size();
				const size_t n = std::min<size_t>(b.size() - from, 1 + random() % 32);
				b.insert(b.begin() + (long)(random() % b.size()), b.begin() + (long)from, b.begin() + (long)(from + n));
				break;
			}
			}
		}
		return b;
	}

	//! Reads a text to its end, so that a text without its end shows.
	size_t Touch(const char* s)
	{
		return s ? std::strlen(s) : 0;
	}

	//! Paints without GL: DrawRegion's cut reaches the no-clip draw, which checks the
	//! source rectangle against the image.
	class CheckedGraphics : public tavnet::CTavnetGraphics
	{
	public:
		void DrawRegion_NoClip_NoTranslat(tavnet::CTavnetImage*, int, int, int w, int h, int, int, int, int) override
		{
			EXPECT_GE(w, 1);
			EXPECT_GE(h, 1);
			++draws;
		}
		int draws = 0;

	protected:
		int TargetWidth() const override { return 480; }
		int TargetHeight() const override { return 320; }
	};

	class TavnetFuzz : public TavnetFolderFixture
	{
	};
}

TEST_F(TavnetFuzz, DamagedRepliesAreReadWithinTheirTokens)
{
	const std::vector<std::pair<int, std::string>> replies = {
		{15, "f|15|r|s|u|U7|t|99|"}, {16, "f|16|r|s|t|5|"}, {12, "f|12|r|s|n|1|bob|FR|300|2|ann|US|200|"},
		{12, "f|12|r|s|y|5|me|DE|250|1|bob|FR|300|"}, {13, "f|13|r|s|6|eve|600|7|you|590|"}, {0, "f|0|r|s|p|1|r|7|"},
		{8888, "f|8888|r|s|y|3|x|40|1|a|9|"}, {63, "f|63|r|s|n|bob|1^Cortex^3|2^Other^5"}, {70, "f|70|r|s|a|s12|x|a:b|"},
		{70, "f|70|r|s|n|ann|a|s5|x|q|"}, {67, "f|67|r|s|n|ann|4.5,2,9|"},
		{81, "f|81|r|s|un|1001|n|bob|e|b@x|ef|1|c|FR|a|s3|ax|c:d|r|4|f|Bo|l|B|g|1|b|x|x|0|t|12|"},
		{103, "f|103|r|s|s1^cap:red^1|u2^mine^0"}, {90, "f|90|r|s|d|QUJD|t|png|n|3"}, {99, "f|99|r|s|notice"},
		{53, "f|53|r|s|c|FR|"}, {11, "f|11|r|e|48|u|bob2"}, {61, "f|61|r|s|n|2|x|a1^Ann^FR^4.5,1,2^12^1^G^0^EN^s3^a:b|b^B"},
		{73, "f|73|r|s|3|"}, {74, "f|74|r|s|1^1^2^3|2^4^5^6|4^0^0^0|8^7^8^9|16^0^0^1|32^0^0^0"},
		{75, "f|75|r|s|n|2|x|11^2^Hi^ann^-^2009-05-01 23:30:00^1|12^4^Yo^bob^-^2009-13-45 99:99:99^0"},
		{92, "f|92|r|s|n|1|x|5^T^-^ann^2009-05-01 23:30:00^0"}, {76, "f|76|r|s|body"}};

	tavnet::QuorbixLogin login;
	tavnet::QuorbixLeaderboard board;
	tavnet::QuorbixUser user;
	tavnet::QuorbixUserFriend buddies;
	tavnet::QuorbixMessage message;
	RecordingObserver o;
	for (tavnet::QuorbixWebComponent* c : std::vector<tavnet::QuorbixWebComponent*>{&login, &board, &user, &buddies, &message})
		c->RegisterObserver(&o);

	std::mt19937 random(27031u);
	int read = 0;
	for (int round = 0; round < 6000; ++round)
	{
		const auto& seed = replies[random() % replies.size()];
		const std::string reply = Damage(random, seed.second);
		for (tavnet::QuorbixWebComponent* c : std::vector<tavnet::QuorbixWebComponent*>{&login, &board, &user, &buddies, &message})
			FeedReply(*c, reply);
		read += o.events.size() > 0 && o.events[0] != "network";
		o.events.clear();

		for (int i = -1; i <= board.getLeaderboardSize() + 1; ++i)
		{
			Touch(board.getLeaderboardEntryPlayerName(i));
			Touch(board.getLeaderboardEntryPlayerCountry(i));
			board.getLeaderboardEntryPlayerScore(i);
		}
		for (int i = -1; i <= user.getNumberUserGameList(); ++i)
			Touch(user.getUserGameName(i)), Touch(user.getUserGamePID(i)), user.getUserGameTrophy(i);
		for (int i = -1; i <= user.getNumberAvatarList(); ++i)
			Touch(user.getUserAvatarId(i)), user.getUserAvatarState(i);
		Touch(user.getAvatarId()), Touch(user.getOtherUserAvatar()), Touch(user.getEchoedName()), Touch(user.getCountry());
		const int friends = buddies.GetFriendsCount();
		for (int i = -1; i <= (friends < 0 || friends > 100 ? 3 : friends); ++i)
			Touch(buddies.GetName(i)), Touch(buddies.GetAvatarId(i)), buddies.GetReputation(i);
		for (int i = -1; i <= message.getMsgListCount(); ++i)
			Touch(message.getMsgTitle(i)), Touch(message.getMsgCreatedTime(i)), message.getMsgType(i);
		for (int t = 0; t <= 64; ++t)
			message.getMsgCount(t, t % 4);
		Touch(message.getMsgBody());
		ASSERT_FALSE(HasFailure()) << "round " << round << ": " << reply;
	}
	EXPECT_GT(read, 3000);
}

TEST_F(TavnetFuzz, DamagedPacksAreRefusedOrReadWithinTheFile)
{
	for (int kind : {0, 1, 2})
	{
		tavnet::TavnetPackWriter w(kind == 2 ? 0 : kind);
		w.Add("a.bin", tavnet::Bytes(100, 1));
		w.Add("b.bin", tavnet::Bytes(3000, 2));
		w.Add("c", tavnet::Bytes{3});
		tavnet::Bytes good = w.Build();
		if (kind == 2)
			good[4] = 2;
		std::mt19937 random(1000u + kind);
		int opened = 0;
		for (int round = 0; round < 600; ++round)
		{
			WriteData("p.pak", DamageBytes(random, good));
			tavnet::CTavnetResFile pack;
			if (!pack.Open("p.pak"))
				continue;
			++opened;
			for (const char* name : {"a.bin", "b.bin", "c", "d"})
			{
				tavnet::CTavnetResFile::Entry* e = pack.FindRecord(name);
				if (!e)
					continue;
				const int size = pack.GetRecordSize(e);
				ASSERT_GE(size, 0);
				ASSERT_LE(size, tavnet::CTavnetResFile::kMaxRecord);
				tavnet::Bytes out((size_t)size + 1, 0xEE);
				pack.ReadRecord(e, out.data(), (unsigned)size);
				ASSERT_EQ(out.back(), 0xEE) << "round " << round;
			}
		}
		EXPECT_GT(opened, 0);
	}
}

TEST_F(TavnetFuzz, DamagedSpritesAreRefusedOrPaintedWithinTheirTables)
{
	tavnet::TavnetSpriteWriter w;
	const int m0 = w.AddModule(0, 0, 8, 8), m1 = w.AddModule(8, 0, 4, 6);
	for (int i = 0; i < 300; ++i)
		w.AddModule(i % 32, 0, 2, 2);
	const int f0 = w.AddFrame({{m0, 0, 0, 0}, {m1, 3, -2, 5}, {300, 1, 1, 0}});
	const int f1 = w.AddFrame({{m1, -4, 2, 6}});
	w.AddAnim({{f0, 1, 0, 0, 0}, {f1, 2, 3, 4, 1}});
	w.AddAnim({{f1, 3, 0, 0, 2}});
	const tavnet::Bytes good = w.Build();
	tavnet::GtxWriter image(32, 32);
	tavnet::CGLImage noTexture;
	std::mt19937 random(2027u);
	int loaded = 0, painted = 0;
	for (int round = 0; round < 20000; ++round)
	{
		const tavnet::Bytes bad = DamageBytes(random, good);
		tavnet::CTavnetASprite s;
		if (!s.Load(bad.data(), (int)bad.size()))
		{
			ASSERT_EQ(s.GetModuleCount(), 0);
			continue;
		}
		++loaded;
		s.SetImage(&noTexture);
		CheckedGraphics g;
		g.ResetClip();
		for (int m = -1; m <= s.GetModuleCount(); ++m)
			s.PaintModule(&g, m, 10, 10, m & 7);
		for (int f = -1; f <= s.GetFrameCount(); ++f)
		{
			s.PaintFrame(&g, f, 100, 100, f & 7);
			for (int i = -1; i <= s.GetFrameModuleCount(f); ++i)
				s.GetFrameModuleWidth(f, i), s.GetFrameModuleX(f, i);
		}
		for (int a = -1; a <= s.GetAnimCount(); ++a)
			for (int i = -1; i <= s.GetAnimFrameCount(a); ++i)
				s.PaintAFrame(&g, a, i, 200, 200, 0, 0, 0);
		// As a font: every glyph code measured and laid out.
		tavnet::CTavnetFont font;
		font.SetSprite(&s);
		font.InitPage("A long line of text that wraps \xC3\xA9 \xE2\x82\xAC\n-42", 40);
		font.UpdateStringSize(-123);
		font.DrawNumber(&g, -42, 50, 50, tavnet::ANCHOR_RIGHT);
		font.DrawPage(&g, "A long line of text that wraps \xC3\xA9 \xE2\x82\xAC\n-42", 0, 0, 3, 2);
		font.SetSprite(nullptr);
		painted += g.draws > 0;
		ASSERT_FALSE(HasFailure()) << "round " << round;
	}
	EXPECT_GT(loaded, 2000);
	EXPECT_GT(painted, 1000);
}

TEST_F(TavnetFuzz, DamagedStringTablesGiveTextsThatEnd)
{
	tavnet::TavnetStringWriter w;
	for (int i = 0; i < 218; ++i)
		w.Add("text " + std::to_string(i));
	const tavnet::Bytes off = w.BuildOffsets(), bin = w.BuildTexts();
	std::mt19937 random(218u);
	for (int round = 0; round < 800; ++round)
	{
		WriteData("EN.off", random() % 3 ? DamageBytes(random, off) : off);
		WriteData("EN.bin", random() % 3 ? DamageBytes(random, bin) : bin);
		tavnet::StringManager strings;
		strings.load(0);
		for (int id = -1; id <= 219; ++id)
			ASSERT_GE(Touch(strings.getString(id, 0)) + 1, 1u);
	}
}

TEST_F(TavnetFuzz, DamagedConfigurationsStillMakeComponents)
{
	const std::string good = "VGI: 4242\nQuorbixURL: https://127.0.0.1:1/a/b.php\nQBPHPVerNo: 1.0\nCAFile: ca.pem\n"
							 "GuestUser: 12345\nChatServer: chat\n";
	std::mt19937 random(4242u);
	for (int round = 0; round < 1500; ++round)
	{
		WriteText("oconf.bar", Damage(random, good));
		RecordingObserver o;
		tavnet::QuorbixLogin c;
		c.RegisterObserver(&o);
		Touch(c.GetHost().c_str());
		Touch(c.GetPath().c_str());
		// A request with a damaged address fails cleanly (without waiting for a network).
		if (c.GetServiceAddress().empty())
		{
			c.SendLogin("bob", "pw", 0, 1, false, nullptr, "EN");
			for (int i = 0; i < 3; ++i)
				c.Update();
			EXPECT_EQ(o.Last(), "network");
		}
	}
}

TEST_F(TavnetFuzz, DamagedPacksAndConfigurationAreReportedWithTheirName)
{
	tavnet::TavnetPackWriter w(1);
	w.Add("a.bin", tavnet::Bytes(100, 1));
	w.Add("b.bin", tavnet::Bytes(3000, 2));
	const tavnet::Bytes good = w.Build();
	tavnet::Bytes random(good.size());
	std::mt19937 rng(57u);
	for (std::uint8_t& b : random)
		b = (std::uint8_t)rng();
	tavnet::Bytes flipped = good;
	flipped[good.size() - 1] ^= 0x10; // in the last record's zlib check value
	struct Case
	{
		const char* what;
		tavnet::Bytes bytes;
		bool opens;
		const char* message;
	};
	const Case cases[] = {
		{"half", tavnet::Bytes(good.begin(), good.begin() + (long)good.size() / 2), true,
			"Online pack p.pak: a record cannot be read"},
		{"random", random, false, "Refused online pack p.pak: its directory does not fit in it"},
		{"unknown kind", [&] { tavnet::Bytes b = good; b[4] = 7; return b; }(), true, "Online pack p.pak: a record cannot be read"},
		{"flipped", flipped, true, "Online pack p.pak: a record cannot be read"},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		WriteData("p.pak", c.bytes);
		testing::internal::CaptureStderr();
		tavnet::CTavnetResFile pack;
		const bool opened = pack.Open("p.pak");
		if (opened)
			for (const char* name : {"a.bin", "b.bin", "b.bin"})
			{
				tavnet::CTavnetResFile::Entry* e = pack.FindRecord(name);
				ASSERT_NE(nullptr, e);
				tavnet::Bytes out((size_t)pack.GetRecordSize(e));
				pack.ReadRecord(e, out.data(), (unsigned)out.size());
			}
		const std::string message = testing::internal::GetCapturedStderr();
		EXPECT_EQ(opened, c.opens);
		EXPECT_NE(message.find(c.message), std::string::npos) << message;
		// one line, however often the damage is met
		EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
	}

	// The configuration: random bytes, a folder.
	std::string text(300, ' ');
	for (char& ch : text)
		ch = (char)rng();
	WriteText("oconf.bar", text);
	testing::internal::CaptureStderr();
	{
		tavnet::QuorbixLogin c;
		EXPECT_TRUE(c.GetServiceAddress().empty());
	}
	std::string message = testing::internal::GetCapturedStderr();
	EXPECT_NE(message.find("Refused online configuration " + app + "data/tavnet/oconf.bar"), std::string::npos) << message;
	std::filesystem::remove(app + "data/tavnet/oconf.bar");
	std::filesystem::create_directory(app + "data/tavnet/oconf.bar");
	testing::internal::CaptureStderr();
	{
		tavnet::QuorbixLogin c;
		EXPECT_TRUE(c.GetServiceAddress().empty());
	}
	message = testing::internal::GetCapturedStderr();
	EXPECT_NE(message.find("oconf.bar: not a regular file"), std::string::npos) << message;
}

namespace
{
	class TavnetImageFuzz : public GLESFixture
	{
	};
}

TEST_F(TavnetImageFuzz, DamagedImagesAreRefusedOrUploadedWhole)
{
	view.BeginFrame();
	tavnet::GtxWriter w(8, 8);
	w.FillRect(0, 0, 8, 4, 0xFFFF0000);
	w.FillRect(0, 4, 8, 4, 0x00000000);
	tavnet::Bytes palette4, palette8;
	ASSERT_TRUE(w.BuildPalette(4, palette4));
	ASSERT_TRUE(w.BuildPalette(8, palette8));
	const tavnet::Bytes seeds[] = {w.BuildRgba(), palette4, palette8};
	std::mt19937 random(1995u);
	int uploaded = 0;
	for (int round = 0; round < 1500; ++round)
	{
		tavnet::Bytes bad = DamageBytes(random, seeds[random() % 3]);
		// Mostly small sizes, so that rounds upload quickly.
		if (bad.size() >= 8 && random() % 4)
		{
			bad[4] = (std::uint8_t)(random() % 40);
			bad[5] = 0;
			bad[6] = (std::uint8_t)(random() % 40);
			bad[7] = 0;
		}
		tavnet::CTavnetMemoryStream s(bad.data(), (int)bad.size());
		tavnet::CGLImage image(s, random() % 2 == 0);
		uploaded += !image.IsNull();
		EXPECT_EQ(s.GetLength(), 0); // read and closed
	}
	EXPECT_GT(uploaded, 0);
	while (glGetError() != GL_NO_ERROR)
	{
	}
}
