// The online screens' shared rules without a server: the host's trophy and profile files,
// the text helpers (Base64, adverts, chat lines, trophy lists, table texts), the screen
// stack's keep-alive and invitation rules, the text entry's byte limit, the trophy cover
// flow's order and the chat's room records.
#include "TavnetFixture.h"

#include "Game/CTavnet.h"
#include "Game/CTavnetobject.h"
#include "Game/TavnetState/TavnetState.h"
#include "Game/TavnetState/TavnetStateChatInvitation.h"
#include "Game/TavnetState/TavnetStateDisconnect.h"
#include "Game/TavnetState/TavnetStateEdit.h"
#include "Game/TavnetState/TavnetStateLogin.h"
#include "Game/TavnetState/TavnetStateMessage.h"
#include "Game/TavnetState/TavnetStateTrophy.h"
#include "Game/TavnetState/TavnetText.h"
#include "Online/Chat/QuorbixChat.h"
#include "Online/Chat/QuorbixChatRoom.h"
#include "Platform/OverlayCanvas.h"
#include "Platform/OverlayFont.h"
#include "Platform/OverlayViews.h"

#include <sys/stat.h>

#include <cstring>
#include <fstream>

namespace
{
	// Reads in binary mode so that the sizes and offsets checked below are those on disk. A
	// missing file gives an empty string.
	std::string ReadAll(const std::string& path)
	{
		std::ifstream f(path, std::ios::binary);
		return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
	}

	//! A screen of a given id that counts nothing of its own.
	class PlainScreen : public TavnetState
	{
	public:
		// The id is what matters: the base class applies different rules to the login screen than
		// to the others, and the tests choose between them with it.
		PlainScreen(TavnetStateHandler* host, int id) : TavnetState(host), m_id(id) {}
		void SwitchState() override {}
		int State() override { return m_id; }
		bool IsProcess() override { return false; }

	private:
		int m_id;
	};

	using TavnetScreens = TavnetSaveFolder<TavnetFolderFixture>;
}

// Fixes the file's layout: 15 bytes of header, 4 bytes of account, then one byte for each trophy
// from offset 19 to the end at 1024.
TEST_F(TavnetScreens, NotifyTrophyWritesANewFileBoundToNoAccount)
{
	ASSERT_TRUE(CTavnet::NotifyTrophy(5));
	const std::string file = ReadAll(g_tvnSavePath + "trophy.sav");
	ASSERT_EQ(file.size(), 1024u);
	EXPECT_EQ(file.substr(0, 15), "_Trophy_Header_");
	int account = 0;
	// The account starts at the odd offset 15, so it is copied out and not read through an int
	// pointer.
	std::memcpy(&account, file.data() + 15, 4);
	EXPECT_EQ(account, -1);
	// Trophy 5 lies at 19 + 5 = 24, and all other marks must be zero.
	for (int i = 19; i < 1024; ++i)
		EXPECT_EQ(file[i], i == 24 ? 1 : 0) << i;
	// Indexes outside the file are refused and change nothing.
	EXPECT_FALSE(CTavnet::NotifyTrophy(1005));
	EXPECT_FALSE(CTavnet::NotifyTrophy(-1));
	EXPECT_EQ(ReadAll(g_tvnSavePath + "trophy.sav"), file);
	// The game marks trophies through the entry object, without one.
	CTavnetobject::setTrophy(7);
	EXPECT_EQ(ReadAll(g_tvnSavePath + "trophy.sav")[19 + 7], 1);
}

// Marks earned without an account go to the first account that is bound. Once the file is bound,
// binding it again starts with no marks.
TEST_F(TavnetScreens, BindingKeepsUnboundMarksAndDropsBoundOnes)
{
	struct Case
	{
		int before;
		int bind;
		bool kept;
	};
	// The last row binds account 7 twice: even the same account loses its marks, so a caller has
	// to save them elsewhere before binding again.
	for (const Case& c : {Case{-1, 7, true}, Case{3, 7, false}, Case{7, 7, false}})
	{
		// Each case starts without a file, which means unbound.
		std::filesystem::remove(g_tvnSavePath + "trophy.sav");
		CTavnet::NotifyTrophy(2);
		if (c.before != -1)
			CTavnet::BindTrophyAccount(c.before);
		// Marks trophy 2 again after the first binding, so a mark that is missing later was
		// dropped by the second one.
		CTavnet::NotifyTrophy(2);
		EXPECT_TRUE(CTavnet::BindTrophyAccount(c.bind));
		EXPECT_EQ(CTavnet::ReadTrophyAccount(), c.bind);
		// The caller receives an array of its own and frees it with delete[].
		unsigned char* marks = CTavnet::LoadTrophyData(c.bind);
		ASSERT_NE(marks, nullptr);
		EXPECT_EQ(marks[2] != 0, c.kept) << c.before;
		delete[] marks;
		// Marks are handed out only to the account they are bound to, and any other gets null.
		EXPECT_EQ(CTavnet::LoadTrophyData(c.bind + 1), nullptr);
	}
	std::filesystem::remove(g_tvnSavePath + "trophy.sav");
	// No file reads the same as an unbound one.
	EXPECT_EQ(CTavnet::ReadTrophyAccount(), -1);
}

// Covers saving with and without the remember choice, reading back, and what the login screen
// makes of the result.
TEST_F(TavnetScreens, TheProfileKeepsItsLayoutAndThePasswordApart)
{
	ASSERT_TRUE(CTavnet::SaveUserInfo(true, "bob_the_builder_long", "secret", 99));
	const std::string file = ReadAll(g_tvnSavePath + "profile.sav");
	// The 68 bytes are 31 for the header with its closing zero, 1 for the remember flag, 16 for
	// the name, 16 that stay zero and 4 more that the form without a stamp lacks.
	ASSERT_EQ(file.size(), 68u);
	EXPECT_EQ(std::string(file.c_str()), "_Tavnet_Profile_Head_V_0.0.0.1");
	EXPECT_EQ(file[31], 1);
	// The name is cut to 15 characters so that its closing zero still fits in the 16 bytes.
	EXPECT_EQ(file.substr(32, 16), std::string("bob_the_builder") + '\0');
	EXPECT_EQ(file.substr(48, 16), std::string(16, '\0'));
	EXPECT_EQ(file.find("secret"), std::string::npos);
	struct stat st;
	ASSERT_EQ(stat((g_tvnSavePath + "profile.key").c_str(), &st), 0);
	// The key file may be read and written by its owner only.
	EXPECT_EQ(st.st_mode & 0777, 0600u);

	char user[16], password[16];
	int stamp = 0;
	ASSERT_TRUE(CTavnet::ReadUserInfo(user, sizeof(user), password, sizeof(password), &stamp));
	EXPECT_STREQ(user, "bob_the_builder");
	// profile.sav does not contain this password, as checked above, so it has to come from the
	// separate file.
	EXPECT_STREQ(password, "secret");
	EXPECT_EQ(stamp, 99);

	// Not remembered: only the choice is kept, no name, stamp or password anywhere; and
	// the login form comes back unticked and empty.
	ASSERT_TRUE(CTavnet::SaveUserInfo(false, "ann", "pw", 42));
	const std::string unticked = ReadAll(g_tvnSavePath + "profile.sav");
	// 4 bytes shorter than the remembered form: the file ends after the two 16-byte fields.
	EXPECT_EQ(unticked.size(), 64u);
	EXPECT_EQ(unticked[31], 0);
	EXPECT_EQ(unticked.find("ann"), std::string::npos);
	// Saving without the choice also removes the key file left by the save before.
	EXPECT_FALSE(std::filesystem::exists(g_tvnSavePath + "profile.key"));
	// Starts as true so that the false below must have been written by the call.
	bool remember = true;
	ASSERT_TRUE(CTavnet::ReadUserInfo(user, sizeof(user), password, sizeof(password), &stamp, &remember));
	EXPECT_STREQ(user, "");
	EXPECT_STREQ(password, "");
	EXPECT_EQ(stamp, 0);
	EXPECT_FALSE(remember);
	{
		CTavnet host(nullptr, nullptr, nullptr, 0, nullptr, false);
		TavnetStateLogin* login = new TavnetStateLogin(&host);
		host.PushTavnetState(login);
		// The static flag follows the stored choice when a login screen is pushed, so it changes
		// with each new screen.
		EXPECT_FALSE(TavnetState::m_bAutoLogin);
		EXPECT_STREQ(login->UserName(), "");
		// Remembered again: the box starts ticked with the name.
		ASSERT_TRUE(CTavnet::SaveUserInfo(true, "ann", "", 0));
		TavnetStateLogin* again = new TavnetStateLogin(&host);
		host.PushTavnetState(again);
		EXPECT_TRUE(TavnetState::m_bAutoLogin);
		EXPECT_STREQ(again->UserName(), "ann");
	}
	// A damaged header is no profile.
	std::ofstream(g_tvnSavePath + "profile.sav") << "_Tavnet_Profile_Head_V_9.9.9.9" << std::string(40, 'x');
	// The file is 70 bytes, longer than a valid one, so it is the header that makes it fail.
	EXPECT_FALSE(CTavnet::ReadUserInfo(user, sizeof(user), password, sizeof(password), &stamp));
}

// Checks both directions on texts whose lengths leave two, one and no padding characters, then the
// decoder's answers to unusual input.
TEST(TavnetText, Base64FollowsTheStandard)
{
	struct Case
	{
		const char* text;
		const char* encoded;
	};
	for (const Case& c : {Case{"", ""}, Case{"f", "Zg=="}, Case{"fo", "Zm8="}, Case{"foo", "Zm9v"},
			 Case{"foobar", "Zm9vYmFy"}, Case{"\xff\x00\x10", "/wAQ"}})
	{
		// The literal contains a zero byte and would end there as a C string, so this case is
		// built with its length of 3.
		const std::string text = std::strcmp(c.encoded, "/wAQ") == 0 ? std::string("\xff\x00\x10", 3) : c.text;
		EXPECT_EQ(Base64Text(text), c.encoded);
		EXPECT_EQ(Base64Bytes(c.encoded, (int)std::strlen(c.encoded)), text);
	}
	unsigned char* out = nullptr;
	// Starts at a value no call returns here, so each result is known to be written.
	int n = 7;
	base64_decode(nullptr, 4, out, n);
	EXPECT_EQ(out, nullptr);
	// A null text gives no buffer and -1, which sets it apart from an empty text with its buffer
	// and length 0.
	EXPECT_EQ(n, -1);
	base64_decode("", 0, out, n);
	ASSERT_NE(out, nullptr);
	EXPECT_EQ(n, 0);
	// The buffer is closed with a zero even when it holds no bytes.
	EXPECT_EQ(out[0], 0);
	// Characters outside the alphabet are zero bits; odd lengths stay inside the buffer.
	base64_decode("!!!!a", 5, out, n);
	// Four characters make three bytes, and the single fifth one is not enough for another.
	EXPECT_EQ(n, 3);
	// Only the '=' closing the text pads: one inside is zero bits.
	base64_decode("Zg=v", 4, out, n);
	ASSERT_EQ(n, 3);
	// Z and g give the byte 'f' and four zero bits. The inner '=' counts as six zero bits, and v
	// completes the last byte, '/'.
	EXPECT_EQ(std::string((const char*)out, 3), std::string("f\0/", 3));
	delete[] out;
}

// The copy stops at the size of the target, closing zero included, and a feed is read in two
// steps: first the item, then the elements inside it.
TEST(TavnetText, AdvertElementsAreCutToTheirFields)
{
	const char* feed = "<rss><item><title>Quiz night</title><description>Play</description>"
					   "<width>64</width><times>123456789012</times></item></rss>";
	char item[1024] = {};
	getXMLContent(item, sizeof(item), feed, "item");
	EXPECT_STREQ(item, "<title>Quiz night</title><description>Play</description><width>64</width>"
					   "<times>123456789012</times>");
	// Six bytes hold five characters and the zero, so "Quiz night" ends after the space.
	char title[6] = {};
	getXMLContent(title, sizeof(title), item, "title");
	EXPECT_STREQ(title, "Quiz ");
	// Ten bytes leave nine of the twelve digits.
	char number[10] = {};
	getXMLContent(number, sizeof(number), item, "times");
	EXPECT_STREQ(number, "123456789");
	// The element has no end tag, so nothing is copied and the old content must stay. Callers have
	// to fill the buffer with their default first.
	char missing[8] = "keep";
	getXMLContent(missing, sizeof(missing), "<link>no end", "link");
	EXPECT_STREQ(missing, "keep");
	EXPECT_EQ(getLangIndexFromServer("FR"), 3);
	EXPECT_EQ(getLangIndexFromServer("EN"), 0);
	// An unknown code gives 0, the same index as EN.
	EXPECT_EQ(getLangIndexFromServer("XX"), 0);
}

// A line carries its colour as a number between two backslashes in front of the text. A line
// without a proper prefix is shown as it is, in colour 0.
TEST(TavnetText, ChatLinesCarryTheirColour)
{
	EXPECT_EQ(FormatChatLine(5, "hi"), "\\5\\hi");
	struct Case
	{
		const char* line;
		int colour;
		const char* text;
	};
	// The doubled backslashes are C++ escapes for single ones. Without a closing backslash, or
	// with sixteen digits, the line stays whole. With the number 9 or no number at all the prefix
	// is still removed, but the colour falls back to 0.
	for (const Case& c : {Case{"\\3\\hello", 3, "hello"}, Case{"hello", 0, "hello"}, Case{"\\3 no end", 0, "\\3 no end"},
			 Case{"\\1234567890123456\\x", 0, "\\1234567890123456\\x"}, Case{"\\9\\x", 0, "x"}, Case{"\\\\x", 0, "x"}})
	{
		// -1 is no colour, so it shows if the call leaves the value unset.
		int colour = -1;
		std::string text;
		ParseChatLine(c.line, colour, text);
		EXPECT_EQ(colour, c.colour) << c.line;
		EXPECT_EQ(text, c.text) << c.line;
	}
}

// Only the conversions the tables use are filled, from ready-made strings, so a text with other
// percent signs cannot read arguments that are not there.
TEST(TavnetText, TableTextsFillOnlyTheirConversions)
{
	EXPECT_EQ(TVNFormat("You have %d new messages.", {"3"}, 32), "You have 3 new messages.");
	EXPECT_EQ(TVNFormat("%s and %s", {"a", "b"}, 128), "a and b");
	// %n and %x stay as they are and take no argument, so z goes to %s, and %% becomes a single
	// sign.
	EXPECT_EQ(TVNFormat("%n%x%s%%", {"z"}, 128), "%n%xz%");
	// Conversions without an argument left become empty.
	EXPECT_EQ(TVNFormat("%s%s%s", {"a"}, 128), "a");
	// The limit counts the closing zero, so 64 leaves 63 characters.
	EXPECT_EQ(TVNFormat("%s", {std::string(100, 'x')}, 64).size(), 63u);
}

// Records are separated by '|' and their fields by '^'. The list is an array the caller frees with
// delete[].
TEST(TavnetText, TrophyListsSplitIntoRecords)
{
	int count = -1;
	const char* two = "7^Gold^Win all^50^x|8^Silver^Win one^20^y";
	TrophyInfo* list = TavnetStateTrophy::processTrophyList(two, (int)std::strlen(two), count);
	ASSERT_EQ(count, 2);
	EXPECT_EQ(list[0].id, 7);
	EXPECT_EQ(list[0].name, "Gold");
	EXPECT_EQ(list[0].description, "Win all");
	EXPECT_EQ(list[0].points, 50);
	EXPECT_EQ(list[1].extra, "y");
	delete[] list;
	list = TavnetStateTrophy::processTrophyList("7^Gold|", 7, count);
	// The closing '|' opens a second, empty record, so the count is 2 and its fields hold
	// defaults.
	ASSERT_EQ(count, 2);
	EXPECT_EQ(list[1].id, 0);
	EXPECT_EQ(list[1].name, "");
	delete[] list;
	// No text means no array at all, so the count must be checked before the list is used.
	EXPECT_EQ(TavnetStateTrophy::processTrophyList("", 0, count), nullptr);
	EXPECT_EQ(count, 0);
	EXPECT_EQ(TavnetStateTrophy::processTrophyList(nullptr, 5, count), nullptr);
}

// Games are dealt out from the centre, alternately right and left: 0 in the middle, 1 at 120, 2 at
// -120, 3 at 240 and 4 at -240.
TEST(TavnetText, FiveCoversShowTheGamesAroundTheCentre)
{
	std::vector<std::pair<int, int>> shown;
	// Goes one place beyond the five covers on each side. There GameAt gives a negative number and
	// the place is left out.
	for (int p = -3; p <= 3; ++p)
	{
		const int g = TavnetStateTrophy::GameAt(p, 0, 5);
		if (g >= 0)
			shown.push_back({TavnetStateTrophy::CoverX(p, 0), g});
	}
	// The sort puts the covers in order of x, from left to right.
	std::sort(shown.begin(), shown.end());
	EXPECT_EQ(shown, (std::vector<std::pair<int, int>>{{-240, 4}, {-120, 2}, {0, 0}, {120, 1}, {240, 3}}));
	// After scrolling by 120, one cover's width of travel, the left neighbour, game 2, stands in
	// the centre.
	EXPECT_EQ(TavnetStateTrophy::GameAt(0, 120, 5), 2);
}

// Timeouts, failures and network errors share one static count. The third in a row prepares the
// disconnect screen, which the host shows at its next Update.
TEST_F(TavnetScreens, ThreeKeepAliveFailuresRaiseTheDisconnectScreen)
{
	CTavnet host(nullptr, nullptr, nullptr, 0, nullptr, false);
	PlainScreen* login = new PlainScreen(&host, TavnetState::STATE_LOGIN);
	host.PushTavnetState(login);
	// The login screen counts none.
	for (int i = 0; i < 3; ++i)
		login->OnRequestTimeout(16);
	EXPECT_EQ(TavnetState::m_iKeepFailedCount, 0);

	PlainScreen* menu = new PlainScreen(&host, TavnetState::STATE_MENU);
	host.PushTavnetState(menu);
	menu->OnRequestTimeout(16);
	menu->OnRequestFailure(16, 47);
	menu->OnRequestSuccess(16, nullptr, 0);
	// A timeout and a failure had made two, and the success sets the count back to zero.
	EXPECT_EQ(TavnetState::m_iKeepFailedCount, 0);
	menu->OnRequestFailure(20, 47);  // other requests are not keep-alives
	menu->OnRequestTimeout(16);
	menu->OnNetworkError();
	// Request 20 did not count, so the timeout and the network error make two, one short of the
	// limit.
	EXPECT_EQ(host.GetPendingDisconnect(), nullptr);

	// A text entry open on top is closed first.
	char buffer[16] = "abc";
	host.PushTavnetState(new TavnetStateEdit(&host, "Name", buffer, false, 15, false));
	menu->OnRequestTimeout(16);
	EXPECT_EQ(TavnetState::m_iKeepFailedCount, 3);
	ASSERT_NE(host.GetPendingDisconnect(), nullptr);
	// The text entry is closed already when the screen is prepared, before the host's Update, and
	// its buffer keeps the old text as on going back.
	EXPECT_EQ(host.GetCurState(), menu);
	EXPECT_STREQ(buffer, "abc");
	host.Update();
	ASSERT_EQ(host.GetCurState()->State(), TavnetState::STATE_DISCONNECT);
	// The covered screen is the menu and not the text entry, which had been closed before.
	EXPECT_EQ(static_cast<TavnetStateDisconnect*>(host.GetCurState())->GetCovered(), menu);
	// Further failures do nothing; a touch unwinds to the login screen.
	menu->OnRequestTimeout(16);
	// With the disconnect screen already showing, no second one may be prepared on top of it.
	EXPECT_EQ(host.GetPendingDisconnect(), nullptr);
	tavnet::_event press{1, tavnet::TOUCH_PRESS, 10, 10};
	host.GetCurState()->HandleEvent(press);
	// The touch does not return to the covered menu but goes down the stack to the login screen.
	EXPECT_EQ(host.GetCurState(), login);

	// A lost chat connection raises it again at once.
	login->OnRequestSuccess(16, nullptr, 0);
	PlainScreen* other = new PlainScreen(&host, TavnetState::STATE_PROFILE);
	host.PushTavnetState(other);
	other->OnChatDisconnect(5);
	// One lost chat connection is enough, where keep-alive failures need three.
	EXPECT_NE(host.GetPendingDisconnect(), nullptr);
}

// Several invitations share one waiting screen with the newest on top, so they do not pile up as
// screens of their own.
TEST_F(TavnetScreens, InvitationsQueueOnOnePendingScreen)
{
	CTavnet host(nullptr, nullptr, nullptr, 0, nullptr, false);
	PlainScreen* login = new PlainScreen(&host, TavnetState::STATE_LOGIN);
	host.PushTavnetState(login);
	login->OnChatRoomInvitation("r@conference.localhost", "ann", "hi", "");
	// At the login screen invitations are ignored.
	EXPECT_EQ(host.GetPendingChatInvitation(), nullptr);

	PlainScreen* menu = new PlainScreen(&host, TavnetState::STATE_MENU);
	host.PushTavnetState(menu);
	char buffer[16] = {};
	host.PushTavnetState(new TavnetStateEdit(&host, "Name", buffer, false, 15, false));
	menu->OnChatRoomInvitation("r@conference.localhost", "ann", "hi", "");
	menu->OnChatRoomInvitation("s@conference.localhost", "bob", "yo", "");
	auto* pending = dynamic_cast<TavnetStateChatInvitation*>(host.GetPendingChatInvitation());
	ASSERT_NE(pending, nullptr);
	EXPECT_EQ(pending->GetCount(), 2);
	// bob was invited last and is therefore shown first.
	EXPECT_EQ(pending->GetTop()->inviter, "bob");
	// The text entry opened above the menu has been closed, as for a disconnect.
	EXPECT_EQ(host.GetCurState(), menu);
	// Two invitations are already queued and the limit is 50, so the first 48 of these are taken
	// and the other 12 are refused with 0.
	for (int i = 0; i < 60; ++i)
		EXPECT_EQ(pending->PushInvitation("-gameinv-x", "cy", ""), i < 48 ? 1 : 0);
	EXPECT_EQ(pending->GetCount(), 50);
	host.Update();
	// The waiting screen is put on the stack by Update, not by the invitation itself.
	EXPECT_EQ(host.GetCurState(), pending);
}

// The limit is counted in UTF-8 bytes, because the text ends up in a char buffer of fixed size.
TEST_F(TavnetScreens, TheTextEntryCountsBytesAndKeepsTheBufferOnBack)
{
	CTavnet host(nullptr, nullptr, nullptr, 0, nullptr, false);
	// One byte more than the limit of 16, for the closing zero.
	char buffer[17] = "start";
	TavnetStateEdit* edit = new TavnetStateEdit(&host, "Name", buffer, false, 16, false);
	host.PushTavnetState(edit);
	TavnetTextField* field = edit->GetController()->GetField();
	// "start" has 5 bytes and this adds 11, which fills the 16 exactly. The next character is
	// refused.
	EXPECT_TRUE(field->InsertText(U"0123456789a"));
	EXPECT_EQ(edit->GetController()->GetText(), "start0123456789a");
	EXPECT_FALSE(field->InsertText(U"b"));
	EXPECT_TRUE(field->KeyDown(OverlayTextField::KEY_BACKSPACE));
	// Two bytes do not fit where one is left.
	EXPECT_FALSE(field->InsertText(U"\u00e9"));
	EXPECT_TRUE(field->InsertText(U"z"));
	// Item 0 goes back and drops the typed text. Item 1, used for the password below, confirms and
	// writes the buffer.
	edit->OnMenuItemClicked(0);
	EXPECT_STREQ(buffer, "start");
	// The third byte is only half of the last character, so the cut falls back to the two whole
	// ones.
	EXPECT_EQ(TVNCutUtf8("ab\xc3\xa9", 3), "ab");

	char secret[16] = {};
	TavnetStateEdit* pwd = new TavnetStateEdit(&host, "Password", secret, true, 15, false);
	host.PushTavnetState(pwd);
	pwd->GetController()->GetField()->InsertText(U"pw");
	// The field shows one star for each character, while the confirmed buffer gets the real text.
	EXPECT_EQ(pwd->GetController()->GetField()->Text(), u"**");
	pwd->OnMenuItemClicked(1);
	EXPECT_STREQ(secret, "pw");
}

TEST_F(TavnetScreens, TheOneLineEntryStandsOnAWhiteGroundUnderItsDarkText)
{
	CTavnet host(nullptr, nullptr, nullptr, 0, nullptr, false);
	char buffer[17] = "";
	TavnetStateEdit* edit = new TavnetStateEdit(&host, "Name", buffer, false, 16, false);
	host.PushTavnetState(edit);
	TavnetTextField* field = edit->GetController()->GetField();
	field->InsertText(U"WWWW");
	OverlayCanvas canvas(280, 30);
	// A dark blue ground first, so white pixels can only come from the field's own painting.
	canvas.Fill(0, 0, 280, 30, OverlayColour{20, 40, 80, 255});
	field->Paint(canvas);
	// Past the text the ground is white; within it, some pixels are dark.
	EXPECT_EQ(canvas.At(270, 15), (OverlayColour{255, 255, 255, 255}));
	EXPECT_EQ(canvas.At(270, 1), (OverlayColour{255, 255, 255, 255}));
	int dark = 0;
	for (int y = 0; y < 30; ++y)
		for (int x = 0; x < 60; ++x)
			dark += canvas.At(x, y).r < 100;
	// Without a loaded font no letters are drawn, so dark pixels are expected only when it is
	// ready.
	if (OverlayFont::Shared().Ready())
		EXPECT_GT(dark, 0);
	edit->OnMenuItemClicked(0);
}

TEST_F(TavnetScreens, AQuickTapOnTheTextEntrysKeysConfirmsOrGoesBack)
{
	// A tap released in the frame after its press: the key reports it at the sixth frame.
	struct Case
	{
		// The positions are in landscape coordinates. The buffer column tells the two keys apart:
		// "typed" after confirming, "old" after going back.
		const char* name;
		bool messageForm;
		int x, y;
		const char* buffer;
	} cases[] = {
		{"go", false, 424, 143, "typed"},
		{"back", false, 56, 143, "old"},
		{"send of the message form", true, 443, 143, "typed"},
		{"back of the message form", true, 23, 143, "old"},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		CTavnet host(nullptr, nullptr, nullptr, 0, nullptr, false);
		PlainScreen* caller = new PlainScreen(&host, TavnetState::STATE_MENU);
		host.PushTavnetState(caller);
		char buffer[128] = "old";
		TavnetStateEdit* edit = c.messageForm ? new TavnetStateEdit(&host, buffer, caller)
											  : new TavnetStateEdit(&host, "Name", buffer, false, 15, false);
		host.PushTavnetState(edit);
		edit->GetController()->GetField()->SetValue("typed");
		// The host's touch is on the portrait surface: x across the landscape's height.
		host.handleTouch(320.0f - c.y, (float)c.x, true);
		// One Update between press and release, so the touch is held for a single frame.
		host.Update();
		// For "go" at (424, 143) the host gets (320 - 143, 424) = (177, 424), which the touch pad
		// turns back into the landscape point.
		host.handleTouch(320.0f - c.y, (float)c.x, false);
		int after = 0;
		// The limit of ten frames lets the test fail, not hang, if the key never reports.
		for (; after < 10 && host.GetCurState() == edit; ++after)
			host.Update();
		EXPECT_EQ(host.GetCurState(), caller);
		EXPECT_EQ(after, 6);
		EXPECT_STREQ(buffer, c.buffer);
	}
}

// The same key does two things: it closes the single-line entry with its text, but adds a line
// break in the message form, which must be confirmed with its menu item.
TEST_F(TavnetScreens, ReturnBreaksTheMessageBodysLineAndConfirmsOnlyASingleLine)
{
	struct Case
	{
		const char* name;
		bool messageForm;
		bool poppedByReturn;
		const char* buffer;
	} cases[] = {
		{"single line", false, true, "ab"},
		{"message form", true, false, "ab\nc"},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		CTavnet host(nullptr, nullptr, nullptr, 0, nullptr, false);
		PlainScreen* caller = new PlainScreen(&host, TavnetState::STATE_MENU);
		host.PushTavnetState(caller);
		char buffer[128] = "";
		TavnetStateEdit* edit = c.messageForm ? new TavnetStateEdit(&host, buffer, caller)
											  : new TavnetStateEdit(&host, "Name", buffer, false, 15, false);
		host.PushTavnetState(edit);
		TavnetTextField* field = edit->GetController()->GetField();
		EXPECT_EQ(field->Height(), c.messageForm ? 80.0f : 30.0f);
		EXPECT_EQ(field->Width(), c.messageForm ? 365.0f : 280.0f);
		field->InsertText(U"ab");
		field->KeyDown(OverlayTextField::KEY_RETURN);
		EXPECT_EQ(host.GetCurState() == caller, c.poppedByReturn);
		// Only the message form is still open here. The single-line entry has left the stack, so
		// its field must not be used any more.
		if (!c.poppedByReturn)
		{
			field->InsertText(U"c");
			edit->OnMenuItemClicked(1);
		}
		EXPECT_STREQ(buffer, c.buffer);
	}
}

TEST_F(TavnetScreens, TheMessageBodyWrapsOnAWhiteGround)
{
	// Wrapping depends on measured text widths, so the test makes no sense without the font.
	ASSERT_TRUE(OverlayFont::Shared().Ready());
	CTavnet host(nullptr, nullptr, nullptr, 0, nullptr, false);
	PlainScreen* caller = new PlainScreen(&host, TavnetState::STATE_MENU);
	host.PushTavnetState(caller);
	char buffer[128] = "";
	TavnetStateEdit* edit = new TavnetStateEdit(&host, buffer, caller);
	host.PushTavnetState(edit);
	// The message form uses the view with several lines, and Lines exists only there.
	auto* view = dynamic_cast<TavnetTextView*>(edit->GetController()->GetField());
	ASSERT_NE(view, nullptr);
	const std::string words = "one two three four five six seven eight nine ten eleven twelve";
	view->SetValue(words);
	const std::vector<std::u32string> lines = view->Lines(200);
	ASSERT_GE(lines.size(), 2u);
	std::u32string joined;
	for (const std::u32string& line : lines)
	{
		joined += line;
		// Each line fits; none starts inside a word.
		EXPECT_LE(OverlayFont::Shared().Measure(line, 20), 200);
		EXPECT_NE(line.front(), U' ');
	}
	// Joining the lines gives back the whole text: the space at a break stays at the end of its
	// line and no letter is lost.
	EXPECT_EQ(joined, OverlayDecodeUtf8(words));
	// A line break starts a new line even where the text would fit.
	view->SetValue("a\nb");
	// Unlike the spaces, the line break itself belongs to neither line.
	EXPECT_EQ(view->Lines(200), (std::vector<std::u32string>{U"a", U"b"}));

	// Drawn: white around the text, black ink on the first and the second line.
	view->SetValue("abcdefghijklmnopqrstuvwxyz abcdefghijklmnopqrstuvwxyz abcdefghijklmnopqrstuvwxyz");
	// The canvas has the size of the message form's field, so the two points checked below lie in
	// opposite corners.
	OverlayCanvas canvas(365, 80);
	view->Paint(canvas);
	EXPECT_EQ(canvas.At(1, 1), (OverlayColour{255, 255, 255, 255}));
	EXPECT_EQ(canvas.At(363, 78), (OverlayColour{255, 255, 255, 255}));
	// Looks for one dark pixel in the rows from the first number up to, but not including, the
	// second.
	auto inkInRows = [&](int from, int to) {
		for (int y = from; y < to; ++y)
			for (int x = 0; x < canvas.Width(); ++x)
				if (canvas.At(x, y).r < 100)
					return true;
		return false;
	};
	// The line height comes from the font's own measures, so the two bands follow the font and are
	// not fixed rows.
	const OverlayFont::LineMetrics line = OverlayFont::Shared().Line(20);
	const int height = line.ascent + line.descent;
	EXPECT_TRUE(inkInRows(0, height + 8));
	EXPECT_TRUE(inkInRows(height + 8, 2 * height + 8));
}

TEST_F(TavnetScreens, MessageTitlesAreTheBodysFirstLine)
{
	EXPECT_EQ(TavnetStateMessage::TitleOf("Hello\nthere"), "Hello");
	// Without a line break the title ends after 31 bytes.
	EXPECT_EQ(TavnetStateMessage::TitleOf(std::string(40, 'a').c_str()), std::string(31, 'a'));
}

namespace
{
	//! Whether the bytes are well-formed UTF-8 (no cut, overlong or surrogate sequences).
	bool WellFormedUtf8(const std::string& s)
	{
		// The index moves by the length of each sequence at the end of the body, so every turn
		// starts at a first byte.
		for (size_t i = 0; i < s.size();)
		{
			const unsigned char c = (unsigned char)s[i];
			// The top bits of the first byte give the length: 110 means 2, 1110 means 3, 11110
			// means 4. A continuation byte in this place gives 0 and is refused.
			const int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
			// Catches a sequence cut off by the end of the text before its missing bytes are read.
			if (n == 0 || i + n > s.size())
				return false;
			// Keeps only the value bits of the first byte. For three bytes the mask is 0x7F >> 3 =
			// 0x0F, so 0xE2 leaves 2.
			unsigned v = n == 1 ? c : c & (0x7F >> n);
			for (int k = 1; k < n; ++k)
			{
				const unsigned char t = (unsigned char)s[i + k];
				if ((t & 0xC0) != 0x80)
					return false;
				v = v << 6 | (t & 0x3F);
			}
			// The smallest value that needs each length. C0 80 decodes to 0, less than 0x80, and
			// is refused as overlong.
			const unsigned least[5] = {0, 0, 0x80, 0x800, 0x10000};
			if (v < least[n] || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF))
				return false;
			i += (size_t)n;
		}
		return true;
	}
}

TEST_F(TavnetScreens, MessageTitlesEndOnAWholeCharacter)
{
	// Bodies whose 31st byte is inside a character of 2, 3 or 4 bytes: the title keeps the
	// characters that fit whole.
	const std::string a28(28, 'a'), a29(29, 'a'), a30(30, 'a');
	// Ten characters of three bytes each, 30 bytes together, which leaves one byte below the limit
	// of 31.
	const std::string kana10 = "\xE3\x81\x93\xE3\x82\x93\xE3\x81\xAB\xE3\x81\xA1\xE3\x81\xAF"
							   "\xE5\x85\x83\xE6\xB0\x97\xE3\x81\xA7\xE3\x81\x99\xE3\x81\x8B";
	struct Case
	{
		std::string body, title;
	};
	// The split literal after \x9F is needed: the letter e is a hex digit and would otherwise be
	// read as part of the escape.
	const Case cases[] = {
		{a30 + "\xC3\xA9t\xC3\xA9", a30},              // é, its first byte the 31st
		{a30 + "\xC2\xAB salut \xC2\xBB", a30},        // «
		{a30 + "\xC3\x9F" "e", a30},                    // ß
		{a29 + "\xE2\x80\x9Cquote\xE2\x80\x9D", a29}, // “, its second byte the 31st
		{a30 + "\xE2\x80\x93 dash", a30},              // –, its first byte the 31st
		{a28 + "\xF0\x9F\x98\x80!", a28},              // an emoji, its third byte the 31st
		{a29 + "\xF0\x9F\x98\x80!", a29},              // its second
		{a30 + "\xF0\x9F\x98\x80!", a30},              // its first
		{kana10 + "\xE3\x80\x82", kana10},             // ten Japanese characters, the 11th cut
		{"a" + kana10 + "\xE3\x80\x82", "a" + kana10}, // 31 bytes of whole characters
	};
	for (const Case& c : cases)
	{
		const std::string title = TavnetStateMessage::TitleOf(c.body.c_str());
		EXPECT_EQ(title, c.title) << c.body;
		EXPECT_TRUE(WellFormedUtf8(title)) << c.body;
		EXPECT_LE(title.size(), 31u);
		// The title must be an unchanged beginning of the body, so dropping or replacing
		// characters inside it would fail too.
		EXPECT_EQ(c.body.compare(0, title.size(), title), 0) << c.body;
	}
}

// Covers the room list, the participants of one room, and the conversions of presence codes and
// room names.
TEST(TavnetChatRooms, ListsAndParticipantsFollowTheirRules)
{
	tavnet::QuorbixChat chat;
	tavnet::QuorbixChatRoomList list;
	EXPECT_EQ(list.Remove("x@c"), nullptr);
	auto* a = new tavnet::QuorbixChatRoom(&chat, "a@c", "a", "me");
	auto* b = new tavnet::QuorbixChatRoom(&chat, "b@c", "b", "me");
	auto* c = new tavnet::QuorbixChatRoom(&chat, "c@c", "c", "me");
	list.Add("b@c", b);
	list.Add("a@c", a);
	list.Add("c@c", c);
	// a was added second but comes first, so the list is ordered by the room's address and not by
	// arrival.
	EXPECT_EQ(list.Get(0), a);
	EXPECT_EQ(list.Get(3), nullptr);
	// Remove returns the room to show next: c after b, then a, when the last entry goes. With
	// nothing left it returns null.
	EXPECT_EQ(list.Remove("b@c"), c);
	EXPECT_EQ(list.Remove("c@c"), a);
	EXPECT_EQ(list.Remove("a@c"), nullptr);

	tavnet::QuorbixChatRoom room(&chat, "r@c", "r", "me");
	room.OnParticipantPresence("Ann", 3);
	// Code 3 for an unknown nick adds nobody. Only code 1 brings a participant in.
	EXPECT_EQ(room.GetParticipantCount(), 0);
	room.OnParticipantPresence("Ann", 1);
	room.OnParticipantPresence("ann", 1);
	room.OnParticipantPresence("Ann", 4);
	// Nicks differ by case, so Ann and ann are two people, and Ann's code 4 changes her entry
	// instead of adding another.
	EXPECT_EQ(room.GetParticipantCount(), 2);
	EXPECT_EQ(room.FindParticipant("Ann")->code, 4);
	EXPECT_EQ(room.FindParticipant("ann")->code, 1);
	room.OnParticipantPresence("Ann", 5);
	// Code 5 removes the participant, and ann moves to index 0.
	EXPECT_EQ(room.FindParticipant("Ann"), nullptr);
	EXPECT_EQ(room.GetParticipant(0)->nick, "ann");
	room.Leave();

	EXPECT_EQ(tavnet::QuorbixChat::RoomPresenceCode(4), 3);  // extended away
	EXPECT_EQ(tavnet::QuorbixChat::RoomPresenceCode(5), 5);  // unavailable
	EXPECT_EQ(tavnet::QuorbixChat::RoomPresenceCode(8), 0);
	EXPECT_EQ(tavnet::QuorbixChat::RosterPresenceValue(0), 1);
	EXPECT_EQ(tavnet::QuorbixChat::RoomNameOf("bob-0123456789abcdef"), "bob");
	// A '-' alone does not shorten a name. In the case above, the part cut off was a '-' and
	// sixteen hex digits.
	EXPECT_EQ(tavnet::QuorbixChat::RoomNameOf("2-bob"), "2-bob");
}

// Compares the pieces with a direct answer for each point: inside the area and in none of the
// hidden rectangles.
TEST(TavnetPieces, PiecesAroundCoverTheAreaLessTheHiddenOnceEach)
{
	struct Case
	{
		// Area and hidden rectangles are given as x, y, width and height, while the resulting
		// pieces are read below as left, top, right and bottom.
		std::array<int, 4> area;
		std::vector<std::array<int, 4>> hidden;
	} const cases[] = {
		{{0, 0, 12, 10}, {}},
		{{0, 0, 12, 10}, {{3, 2, 4, 5}}},
		{{0, 0, 12, 10}, {{-5, -5, 30, 30}}}, // all of it hidden
		{{2, 1, 8, 7}, {{0, 0, 4, 4}, {6, 3, 9, 2}}}, // over the edges
		{{0, 0, 12, 10}, {{1, 1, 3, 8}, {2, 2, 6, 2}, {9, 0, 2, 10}}}, // overlapping and touching
		{{0, 0, 12, 10}, {{20, 20, 3, 3}}}, // outside
	};
	for (size_t c = 0; c < sizeof(cases) / sizeof(cases[0]); ++c)
	{
		const auto& k = cases[c];
		const auto pieces = PiecesAround(k.area.data(), k.hidden);
		// The grid reaches past every area on all sides, so a piece that sticks out is noticed.
		for (int y = -6; y < 26; ++y)
			for (int x = -6; x < 26; ++x)
			{
				bool want = x >= k.area[0] && x < k.area[0] + k.area[2] && y >= k.area[1] && y < k.area[1] + k.area[3];
				for (const auto& h : k.hidden)
					if (x >= h[0] && x < h[0] + h[2] && y >= h[1] && y < h[1] + h[3])
						want = false;
				int times = 0;
				for (const auto& p : pieces)
					times += x >= p[0] && x < p[2] && y >= p[1] && y < p[3];
				// Counting the pieces at a point finds both errors: 0 where 1 is wanted is a gap,
				// and 2 is an overlap.
				ASSERT_EQ(times, want ? 1 : 0) << "case " << c << " at " << x << ", " << y;
			}
	}
}
