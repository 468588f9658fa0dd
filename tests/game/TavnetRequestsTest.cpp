// The request families of the player API: the lines each send operation writes, the
// arguments refused with -100, and the parsing of the replies.
#include "TavnetFixture.h"

#include "Game/CTavnetProcess.h"
#include "Online/Buddy/QuorbixUserFriend.h"
#include "Online/Common/CIPhoneSocket.h"
#include "Online/Leaderboard/QuorbixLeaderboard.h"
#include "Online/Login/QuorbixLogin.h"
#include "Online/Message/QuorbixMessage.h"
#include "Online/User/QuorbixUser.h"

#include "ScopedEnv.h"

#include <ctime>

namespace
{
	// Base of the request tests. The inherited server object stands at the other end, so a test
	// can compare the exact line a component wrote as well as the events its observer received.
	class Requests : public TavnetSocketFixture
	{
	protected:
		//! Sends through send on c and returns the line the server saw.
		template <class C>
		std::string LineOf(C& c, const std::function<void(C&)>& send)
		{
			// The observer lives only for this call while c lives on, so it has to be taken off c
			// again before the return.
			RecordingObserver o;
			c.RegisterObserver(&o);
			// The server's list grows over the whole test, so a new request is recognised by the
			// count rising by exactly one.
			const size_t before = server.RequestCount();
			send(c);
			EXPECT_TRUE(Pump(c, o));
			c.RegisterObserver(nullptr);
			// If nothing was sent, back() would give the line of an earlier call. The last event
			// in parentheses is returned instead, so a refused send shows up in the failed
			// comparison as, say, "(failure 77 -100)".
			if (server.RequestCount() != before + 1)
				return "(" + o.Last() + ")";
			return server.Requests().back().line;
		}
	};

	//! A component whose reply is handed in directly.
	template <class C>
	struct Fed
	{
		// Registering in the constructor's body means that both members are already built when the
		// component gets the observer's address.
		Fed() { c.RegisterObserver(&o); }
		C c;
		RecordingObserver o;
	};
}

// Follows one session through login, two keep-alives and logout. The stamp changes with each reply
// that brings one: 0 in the login line, 99 from the login reply, 123 from the keep-alive, and each
// later line must carry the newest.
TEST_F(Requests, LoginKeepsItsIdsAndKeepsTheLoginAlive)
{
	int now = 1000;
	// The lambda holds now by reference, so adding to now moves the component's clock without any
	// waiting.
	TVNSetClockSource([&] { return now; });
	RecordingObserver o;
	tavnet::QuorbixLogin login;
	login.RegisterObserver(&o);
	// The login takes the id after u and the stamp after t. What follows them, "more", is passed
	// on to the observer.
	server.SetReply(15, StandinServer::Reply::Text("f|15|r|s|u|U7|t|99|more"));
	// The keep-alive's reply brings a different stamp, so the later lines show whether 99 was
	// really replaced.
	server.SetReply(16, StandinServer::Reply::Text("f|16|r|s|t|123|"));
	login.SendLogin("bob", "pw", 0, 1, false, "dev", "EN");
	ASSERT_TRUE(Pump(login, o));
	EXPECT_EQ(o.Last(), "success 15 more");
	EXPECT_STREQ(login.GetUID(), "U7");
	EXPECT_EQ(login.GetTimeStamp(), 99);
	EXPECT_TRUE(login.IsLoggedIn());
	EXPECT_EQ(Lines().back(), "f|15|i|4242|u|bob|p|pw|o|1|d|dev|un|1|n|0|l|EN|t|0|");

	// The first Update after the login sends the keep-alive at once.
	ASSERT_TRUE(Pump(login, o, 2));
	// Both values come from the login reply, not from the arguments of SendLogin.
	EXPECT_EQ(Lines().back(), "f|16|i|4242|u|U7|t|99|");
	EXPECT_EQ(login.GetTimeStamp(), 123);
	// The next one after more than 50000 ms, with the stamp the keep-alive brought.
	now += 50000;
	// The limit is exclusive. The keep-alive went out at 1000, so at 51000 exactly 50000 ms have
	// passed and the count stays at two requests, the login and the first keep-alive.
	login.Update();
	EXPECT_EQ(server.RequestCount(), 2u);
	// At 51001 the difference is 50001 ms, which is enough.
	now += 1;
	ASSERT_TRUE(Pump(login, o, 3));
	EXPECT_EQ(Lines().back(), "f|16|i|4242|u|U7|t|123|");
	// The template argument is spelled out because a lambda is not a std::function, and C could
	// not be deduced from it. The logout line still needs the id and the stamp of the session it
	// ends.
	EXPECT_EQ(LineOf<tavnet::QuorbixLogin>(login, [](tavnet::QuorbixLogin& l) { l.SendLogout(); }),
		"f|17|i|4242|u|U7|t|123|");
	EXPECT_FALSE(login.IsLoggedIn());
}

// A login reply counts as a whole or not at all: although the id U7 is readable, it must not be
// kept when the stamp is missing.
TEST_F(Requests, LoginReplyWithoutStampIsFailure40)
{
	Fed<tavnet::QuorbixLogin> f;
	// The key x stands where t is expected. The server reported success, so failure 40 comes from
	// the component's own check of the reply.
	FeedReply(f.c, "f|15|r|s|u|U7|x|99");
	EXPECT_EQ(f.o.events, std::vector<std::string>{"failure 15 40"});
	EXPECT_FALSE(f.c.IsLoggedIn());
	EXPECT_EQ(f.c.GetUID(), nullptr);
}

// Bad arguments are reported from inside the send call itself: the event is compared right after
// it, with no Pump or Update in between, and the server must not hear of the attempt.
TEST_F(Requests, RefusedArgumentsSendNothing)
{
	struct Case
	{
		const char* what;
		std::function<void(RecordingObserver&)> send;
		const char* event;
	};
	// The components are shared by several cases, so each lambda first registers the observer of
	// its own case.
	tavnet::QuorbixLogin login;
	tavnet::QuorbixUser user;
	tavnet::QuorbixMessage message;
	tavnet::QuorbixUserFriend buddies;
	// The pointer is valid and only the count of 0 is wrong, so the trophy case tests the count
	// rather than a null check.
	const int none[1] = {0};
	// Each row breaks one rule. A '|' inside a value would add fields to the line: the name
	// "bob|p|x" would put a second p field in front of the real password. Rating 3 and message
	// type 1 are refused here, while the next test sends rating 5 and message type 2.
	const Case cases[] = {
		{"login without password", [&](RecordingObserver& o) { login.RegisterObserver(&o); login.SendLogin("bob", nullptr, 0, 1, false, nullptr, "EN"); }, "failure 15 -100"},
		{"a value with '|'", [&](RecordingObserver& o) { login.RegisterObserver(&o); login.SendLogin("bob|p|x", "pw", 0, 1, false, nullptr, "EN"); }, "failure 15 -100"},
		{"new passwords differ", [&](RecordingObserver& o) { user.RegisterObserver(&o); user.sendChangePassword("bob", "pw", "a", "b"); }, "failure 50 -100"},
		{"rating 3", [&](RecordingObserver& o) { user.RegisterObserver(&o); user.sendPointUserReputation("ann", 3); }, "failure 68 -100"},
		{"register without e-mail", [&](RecordingObserver& o) { user.RegisterObserver(&o); user.sendRegister("bob", "pw", nullptr, "FR", false, nullptr, "EN"); }, "failure 11 -100"},
		{"no trophies", [&](RecordingObserver& o) { user.RegisterObserver(&o); user.sendAwardTrophy(none, 0); }, "failure 85 -100"},
		{"game list d < 0", [&](RecordingObserver& o) { user.RegisterObserver(&o); user.sendGetUserGameList(nullptr, -1, 0); }, "failure 63 -100"},
		{"nothing to update", [&](RecordingObserver& o) { user.RegisterObserver(&o); user.sendUpdateUserInfo(nullptr, -1, nullptr, nullptr, nullptr, -1, nullptr); }, "failure 82 -100"},
		{"message type 1", [&](RecordingObserver& o) { message.RegisterObserver(&o); message.SendOnlineMessage("ann", 1, "t", "b", 1); }, "failure 77 -100"},
		{"friend name with '|'", [&](RecordingObserver& o) { buddies.RegisterObserver(&o); buddies.sendAddUserFriend("a|b", nullptr); }, "failure 59 -100"},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		RecordingObserver o;
		c.send(o);
		// Comparing the whole list also catches a refusal that is reported twice.
		EXPECT_EQ(o.events, std::vector<std::string>{c.event});
	}
	for (tavnet::QuorbixWebComponent* c : std::vector<tavnet::QuorbixWebComponent*>{&login, &user, &message, &buddies})
	{
		// Twenty updates give a request that was queued in spite of the refusal the chance to go
		// out before the server's count is checked.
		for (int i = 0; i < 20; ++i)
			c->Update();
		EXPECT_FALSE(c->IsBusy());
	}
	EXPECT_EQ(server.RequestCount(), 0u);
}

// Pins the wire format of the operations: the order of the fields, which arguments are left out,
// and how values are shortened or converted before they are written.
TEST_F(Requests, EachOperationWritesItsLine)
{
	tavnet::QuorbixUser user;
	// The id is set by hand, so these components can send without a login. It appears as u|U7 in
	// most of the lines.
	user.SetUID("U7");
	tavnet::QuorbixUserFriend buddies;
	buddies.SetUID("U7");
	tavnet::QuorbixMessage message;
	message.SetUID("U7");
	tavnet::QuorbixLeaderboard board;
	board.SetUID("U7");
	using U = tavnet::QuorbixUser;
	using B = tavnet::QuorbixUserFriend;
	using M = tavnet::QuorbixMessage;
	using L = tavnet::QuorbixLeaderboard;
	const int trophies[3] = {4, 9, 12};
	// A list of one must be written without a comma.
	const int seven[1] = {7};
	struct Case
	{
		// The send is stored as a function and runs only in the loop below. The requests therefore
		// go out one at a time, each finished by LineOf before the next begins.
		std::function<std::string()> send;
		std::string line;
	};
	// Optional arguments that are null or -1 drop their key and value together, as the high score
	// without l shows. Type masks are written as their single bits: 5 becomes "1,4" and 63 becomes
	// "1,2,4,8,16,32", while -1 leaves out t. An avatar id is cut at its '-', so "s12-a@b" goes
	// out as s12. A friend request's text stops at 255 bytes, a message body at the given length
	// of 8, and the confirm value 9 is written as 1.
	const Case cases[] = {
		{[&] { return LineOf<U>(user, [](U& u) { u.sendRegister("bob", "pw", "b@x", "FR", true, "dev", "EN"); }); },
			"f|11|i|4242|u|bob|p|pw|e|b@x|c|FR|ef|1|o|1|l|EN|d|dev|"},
		{[&] { return LineOf<U>(user, [](U& u) { u.sendChangeUserName("bob", "pw", "rob"); }); }, "f|14|i|4242|u|bob|p|pw|nu|rob|o|1|"},
		{[&] { return LineOf<U>(user, [](U& u) { u.sendChangePassword("bob", "pw", "n", "n"); }); }, "f|50|i|4242|u|bob|p|pw|np|n|vp|n|"},
		{[&] { return LineOf<U>(user, [](U& u) { u.sendGetUserGameList("ann", 1, 2); }); }, "f|63|i|4242|u|U7|d|1|l|2|n|ann|"},
		{[&] { return LineOf<U>(user, [](U& u) { u.sendPointUserReputation("ann", 5); }); }, "f|68|i|4242|u|U7|n|ann|r|5|"},
		{[&] { return LineOf<U>(user, [](U& u) { u.sendGetUserPhoto(nullptr); }); }, "f|70|i|4242|u|U7|"},
		{[&] { return LineOf<U>(user, [](U& u) { u.sendUploadUserPhoto("s12-a@b"); }); }, "f|71|i|4242|u|U7|d|s12|"},
		{[&] { return LineOf<U>(user, [](U& u) { u.sendUpdateUserInfo("e@x", -1, "FR", nullptr, nullptr, 1, nullptr); }); },
			"f|82|i|4242|u|U7|email|e@x|country|FR|sex|1|"},
		{[&] { return LineOf<U>(user, [&](U& u) { u.sendAwardTrophy(trophies, 3); }); }, "f|85|i|4242|u|U7|t|4,9,12|"},
		{[&] { return LineOf<U>(user, [&](U& u) { u.sendAwardTrophy(seven, 1); }); }, "f|85|i|4242|u|U7|t|7|"},
		{[&] { return LineOf<U>(user, [](U& u) { u.sendGetUserGameTrophyList(-1, "ann"); }); }, "f|87|i|4242|u|U7|n|ann|"},
		{[&] { return LineOf<U>(user, [](U& u) { u.sendGetAdvRSS(3); }); }, "f|88|i|4242|u|U7|p|3|"},
		{[&] { return LineOf<U>(user, [](U& u) { u.sendGetGeneralCondition("FR"); }); }, "f|98|i|4242|u|12345|l|FR|"},
		{[&] { return LineOf<U>(user, [](U& u) { u.sendDownloadAvatar("s12-a@b"); }); }, "f|101|i|4242|u|U7|d|s12|"},
		{[&] { return LineOf<U>(user, [](U& u) { u.sendGetAvatarList(); }); }, "f|103|i|4242|u|U7|"},
		{[&] { return LineOf<B>(buddies, [](B& b) { b.sendAddUserFriend("ann", "hi"); }); }, "f|59|i|4242|u|U7|n|ann|m|hi|"},
		{[&] { return LineOf<B>(buddies, [](B& b) { b.sendAddUserFriend("ann", std::string(300, 'x').c_str()); }); },
			"f|59|i|4242|u|U7|n|ann|m|" + std::string(255, 'x') + "|"},
		{[&] { return LineOf<B>(buddies, [](B& b) { b.sendConfirmUserFriend("ann", 9); }); }, "f|62|i|4242|u|U7|n|ann|c|1|"},
		{[&] { return LineOf<B>(buddies, [](B& b) { b.sendGetUserFriends(0, 0); }); }, "f|61|i|4242|u|U7|a|0|c|0|"},
		{[&] { return LineOf<M>(message, [](M& m) { m.SendGetMessageCount(5, 1); }); }, "f|74|i|4242|u|U7|t|1,4|r|1|"},
		{[&] { return LineOf<M>(message, [](M& m) { m.SendGetMessageCount(-1, 1); }); }, "f|74|i|4242|u|U7|"},
		{[&] { return LineOf<M>(message, [](M& m) { m.SendGetMessageHeader(-1, 0, 1, 2); }); }, "f|75|i|4242|u|U7|r|0|a|1|c|2|"},
		{[&] { return LineOf<M>(message, [](M& m) { m.SendGetMessageHeader(63, 0, 1, 2); }); },
			"f|75|i|4242|u|U7|t|1,2,4,8,16,32|r|0|a|1|c|2|"},
		{[&] { return LineOf<M>(message, [](M& m) { m.SendOnlineMessage("ann", 2, "VGl0bGU=", "Qm9keQ==xyz", 8); }); },
			"f|77|i|4242|u|U7|t|2|l|VGl0bGU=|o|Qm9keQ==|n|ann|"},
		{[&] { return LineOf<M>(message, [](M& m) { m.SendGetMySentMessageHeader(2, 0, 10); }); }, "f|92|i|4242|u|U7|t|2|a|0|c|10|"},
		{[&] { return LineOf<L>(board, [](L& l) { l.sendHighScore(900, 116, 2); }); }, "f|0|i|4242|u|U7|l|116|t|2|s|900|"},
		{[&] { return LineOf<L>(board, [](L& l) { l.sendHighScore(900, -1, 2); }); }, "f|0|i|4242|u|U7|t|2|s|900|"},
		{[&] { return LineOf<L>(board, [](L& l) { l.sendRankGet(116, 0, 100, 2, true); }); }, "f|12|i|4242|u|U7|p|100|t|2|x|0|c|1|l|116|"},
		{[&] { return LineOf<L>(board, [](L& l) { l.sendRankGetAroundPlayer(115, 100, 0); }); }, "f|13|i|4242|u|U7|p|100|t|0|l|115|"},
		{[&] { return LineOf<L>(board, [](L& l) { l.sendRankGetFriends(-1, 100, 0); }); }, "f|12|i|4242|u|U7|p|100|t|0|"},
	};
	for (const Case& c : cases)
		EXPECT_EQ(c.send(), c.line);
}

// One login and three requests per language. The user component never passes a language for news
// or trophies, so a wrong text means that the login's language did not reach the answer.
TEST_F(Requests, TheStandinsNewsConditionsAndTrophiesComeInThePlayersLanguage)
{
	// The news and trophy requests carry no language: the stand-in answers in the last
	// log-in's. The conditions request names its own.
	struct Case
	{
		const char* language;
		const char* news;
		const char* conditions;
		const char* trophy;
	};
	const Case cases[] = {
		{"DE", "<title>Neu: der Stresstest.", "Spiel fair", "1^Erstes Spiel^Spiele ein Spiel.^10^"},
		{"IT", "<title>Novit\xC3\xA0: il test", "Gioca lealmente", "1^Prima partita^Gioca una partita.^10^"},
		{"EN", "<title>New: the stress test.", "Play fair", "1^First game^Play one game.^10^"},
		{"JA", "<title>New: the stress test.", "Play fair", "1^First game^Play one game.^10^"},
	};
	for (const Case& c : cases)
	{
		RecordingObserver lo;
		tavnet::QuorbixLogin login;
		login.RegisterObserver(&lo);
		login.SendLogin("bob", "pw", 0, 1, false, "dev", c.language);
		ASSERT_TRUE(Pump(login, lo)) << c.language;
		RecordingObserver uo;
		tavnet::QuorbixUser user;
		user.SetUID("U7");
		user.RegisterObserver(&uo);
		user.sendGetAdvRSS(-1);
		ASSERT_TRUE(Pump(user, uo)) << c.language;
		EXPECT_NE(uo.Last().find(c.news), std::string::npos) << c.language << ": " << uo.Last();
		user.sendGetGeneralCondition(c.language);
		// The third argument grows because uo keeps the events of all requests in this round:
		// news, conditions, then trophies.
		ASSERT_TRUE(Pump(user, uo, 2)) << c.language;
		// The text in the reply's field 1, where the log-in screen reads it.
		const std::string reply = uo.Last().substr(std::string("success 98 ").size());
		// Field 0 ends at the first '|', so field 1 begins one character after it.
		const size_t from = reply.find('|') + 1;
		// Cuts field 1 out up to the next '|'. Searching backwards from position 0 can only match
		// at the very start, so this is a prefix test.
		EXPECT_EQ(reply.substr(from, reply.find('|', from) - from).rfind(c.conditions, 0), 0u) << c.language << ": " << reply;
		user.sendGetGameTrophyList(-1);
		ASSERT_TRUE(Pump(user, uo, 3)) << c.language;
		EXPECT_NE(uo.Last().find(c.trophy), std::string::npos) << c.language << ": " << uo.Last();
	}
}

// Replies of different shapes go through one component in turn, so each step also shows that
// nothing of the previous list remains.
TEST_F(Requests, RankListsAreReadWithinTheirTokens)
{
	Fed<tavnet::QuorbixLeaderboard> f;
	// The n says that no record of the player's own comes first. After it each entry takes four
	// tokens: position, name, country and score.
	FeedReply(f.c, "f|12|r|s|n|1|bob|FR|300|2|ann|US|200|");
	ASSERT_EQ(f.c.getLeaderboardSize(), 2);
	EXPECT_STREQ(f.c.getLeaderboardEntryPlayerName(1), "ann");
	EXPECT_STREQ(f.c.getLeaderboardEntryPlayerCountry(0), "FR");
	EXPECT_EQ(f.c.getLeaderboardEntryPlayerPosition(1), 2);
	EXPECT_EQ(f.c.getLeaderboardEntryPlayerScore(0), 300);
	// Each getter has its own answer for an index outside the list: -666666 for a score, null for
	// a name and -1 for a position.
	EXPECT_EQ(f.c.getLeaderboardEntryPlayerScore(2), -666666);
	EXPECT_EQ(f.c.getLeaderboardEntryPlayerName(2), nullptr);
	EXPECT_EQ(f.c.getLeaderboardEntryPlayerPosition(-1), -1);
	EXPECT_EQ(f.o.Last(), "success 12 n|1|bob|FR|300|2|ann|US|200|");

	// With the player's own record, and without.
	FeedReply(f.c, "f|12|r|s|y|5|me|DE|250|1|bob|FR|300|");
	// After y the first four tokens, 5, me, DE and 250, are the player's own record and do not
	// count as a list entry, which leaves one entry.
	EXPECT_EQ(f.c.getOwnPosition(), 5);
	EXPECT_EQ(f.c.getOwnScore(), 250);
	EXPECT_STREQ(f.c.getOwnCountry(), "DE");
	EXPECT_EQ(f.c.getLeaderboardSize(), 1);
	FeedReply(f.c, "f|12|r|s|y|-1|x|1|bob|FR|300|");
	// An own position of -1 means no rank, and the record is then only two tokens long, -1 and x.
	// Reading four here would swallow the start of bob's entry.
	EXPECT_EQ(f.c.getOwnPosition(), -666666);
	EXPECT_EQ(f.c.getLeaderboardSize(), 1);
	// An empty list, a damaged start, ranks around the player, a submitted score.
	FeedReply(f.c, "f|12|r|s|n|");
	// A list without entries reports -1, not 0, so a caller must not take the size as a plain
	// count.
	EXPECT_EQ(f.c.getLeaderboardSize(), -1);
	FeedReply(f.c, "f|12|r|s|q|1|bob|FR|300|");
	// The first token must be y or n. With q the reply is dropped, even though a complete entry
	// follows it.
	EXPECT_EQ(f.c.getLeaderboardSize(), -1);
	FeedReply(f.c, "f|13|r|s|6|eve|600|7|you|590|");
	// Entries of reply 13 take three tokens, position, name and score, so six tokens make two
	// entries and the country is null.
	EXPECT_EQ(f.c.getLeaderboardSize(), 2);
	EXPECT_EQ(f.c.getLeaderboardEntryPlayerScore(1), 590);
	EXPECT_EQ(f.c.getLeaderboardEntryPlayerCountry(1), nullptr);
	FeedReply(f.c, "f|0|r|s|p|1|r|7|");
	// The number after r is taken as the player's own position.
	EXPECT_EQ(f.c.getOwnPosition(), 7);
}

// Feeds one component the replies of several operations. Records are separated by '|' and the
// fields inside a record by '^'.
TEST_F(Requests, UserRepliesFillTheAccount)
{
	Fed<tavnet::QuorbixUser> f;
	FeedReply(f.c, "f|63|r|s|n|bob|1^Cortex^3|2^Other^5");
	// The echoed name comes first, then the games as id, name and trophy value, so "1^Cortex^3"
	// gives 3 for index 0.
	ASSERT_EQ(f.c.getNumberUserGameList(), 2);
	EXPECT_STREQ(f.c.getEchoedName(), "bob");
	EXPECT_STREQ(f.c.getUserGameName(1), "Other");
	EXPECT_EQ(f.c.getUserGameTrophy(0), 3);
	EXPECT_EQ(f.c.getUserGameTrophy(-1), -1);
	EXPECT_EQ(f.c.getUserGameName(2), nullptr);

	FeedReply(f.c, "f|70|r|s|a|s12|x|a:b|");
	// The id and its extra part arrive in two fields and are joined with '-', with ':' turned into
	// '@': s12 and a:b become "s12-a@b".
	EXPECT_STREQ(f.c.getAvatarId(), "s12-a@b");
	FeedReply(f.c, "f|70|r|s|n|ann|a|u5|x|q|");
	// A name in front marks the avatar as another player's. It is read through its own getter.
	EXPECT_STREQ(f.c.getOtherUserAvatar(), "u5");
	FeedReply(f.c, "f|67|r|s|4.5,2,9|");
	// Of the three numbers the first is the reputation and the third the count of good ratings.
	EXPECT_DOUBLE_EQ(f.c.getUserReputation(), 4.5);
	EXPECT_EQ(f.c.getUserGoodReputationCount(), 9);
	FeedReply(f.c, "f|81|r|s|un|1001|n|bob|e|b@x|ef|1|c|FR|a|s3|ax|c:d|r|4|f|Bo|l|B|g|1|b|x|x|0|t|12|");
	EXPECT_EQ(f.c.getUserNumber(), 1001);
	EXPECT_STREQ(f.c.getUserName(), "bob");
	EXPECT_TRUE(f.c.getEmailFlag());
	EXPECT_STREQ(f.c.getAvatarId(), "s3-c@d");
	EXPECT_EQ(f.c.getTotalTrophy(), 12);
	FeedReply(f.c, "f|103|r|s|s1^cap:red^1|u2^mine^0");
	ASSERT_EQ(f.c.getNumberAvatarList(), 2);
	// The list joins its ids by the same rule as a single avatar, and the last field of each
	// record is the state.
	EXPECT_STREQ(f.c.getUserAvatarId(0), "s1-cap@red");
	EXPECT_EQ(f.c.getUserAvatarState(1), 0);
	EXPECT_EQ(f.c.getUserAvatarState(5), -1);
	FeedReply(f.c, "f|90|r|s|d|QUJD|t|png|n|3");
	EXPECT_STREQ(f.c.getGameIconData(), "QUJD");
	EXPECT_EQ(f.c.getGameIconNumber(), 3);
	// A refused registration suggests a name, cut to 15 characters.
	FeedReply(f.c, "f|11|r|e|48|u|bob_the_second_of_that_name");
	// The failure still carries usable data: code 48 goes to the observer, while the name after u
	// is kept for the getter below.
	EXPECT_EQ(f.o.Last(), "failure 11 48");
	EXPECT_STREQ(f.c.getSuggestedName(), "bob_the_second_");
}

// The counts a reply announces may be larger than what it carries. Getters have to answer from the
// records really received and give null or -1 beyond them.
TEST_F(Requests, FriendAndMessageRepliesNeverOutrunTheirTokens)
{
	Fed<tavnet::QuorbixUserFriend> b;
	FeedReply(b.c, "f|61|r|s|n|5|x|a1^Ann^FR^4.5,1,2^12^1^Cortex^0^EN^s3^a:b");
	// The reply announces five friends but holds one record, and the record decides.
	ASSERT_EQ(b.c.GetFriendsCount(), 1);
	EXPECT_STREQ(b.c.GetName(0), "Ann");
	EXPECT_DOUBLE_EQ(b.c.GetReputation(0), 4.5);
	EXPECT_EQ(b.c.GetTotalTrophyScore(0), 12);
	EXPECT_STREQ(b.c.GetAvatarId(0), "s3-a@b");
	EXPECT_EQ(b.c.GetName(1), nullptr);
	EXPECT_EQ(b.c.GetState(-1), -1);
	FeedReply(b.c, "f|73|r|s|7|");
	// Reply 73 brings only a number, so the count is 7 while no names are there to read.
	EXPECT_EQ(b.c.GetFriendsCount(), 7);
	EXPECT_EQ(b.c.GetName(0), nullptr);

	Fed<tavnet::QuorbixMessage> m;
	FeedReply(m.c, "f|74|r|s|1^1^2^3|2^4^5^6|4^0^0^0|8^7^8^9|16^0^0^1|32^0^0^0");
	// The first number of each group is the type. In "8^7^8^9" the counts are 7, 8 and 9, and
	// index 1 gives 8.
	EXPECT_EQ(m.c.getMsgCount(8, 1), 8);
	// 3 is not the number of any group, and below it index 3 lies behind the last of the three
	// counts.
	EXPECT_EQ(m.c.getMsgCount(3, 0), -1);
	EXPECT_EQ(m.c.getMsgCount(1, 3), -1);
	FeedReply(m.c, "f|75|r|s|n|9|x|11^2^Hi^ann^-^2009-05-01 23:30:00^1");
	// Nine are announced and one record is present. Its fields begin with id 11, type 2, title and
	// sender, and end with the time and the read state.
	ASSERT_EQ(m.c.getMsgListCount(), 1);
	EXPECT_EQ(m.c.getMsgID(0), 11);
	EXPECT_STREQ(m.c.getMsgSender(0), "ann");
	EXPECT_EQ(m.c.getMsgReadState(0), 1);
	EXPECT_EQ(m.c.getMsgType(0), 2);
	EXPECT_EQ(m.c.getMsgTitle(1), nullptr);
	// The position is looked up by id when the message is requested: 99 is not in the list and
	// gives -1, 11 is its first entry and gives 0. Cancel ends each request, and the position
	// outlasts it.
	m.c.SendReadMessage(99);
	m.c.Cancel();
	EXPECT_EQ(m.c.getCurrentMsgPosition(), -1);
	m.c.SendReadMessage(11);
	m.c.Cancel();
	EXPECT_EQ(m.c.getCurrentMsgPosition(), 0);
	FeedReply(m.c, "f|76|r|s|the body|with bars");
	// A body may contain '|', so it is taken as the whole rest of the reply and not as one token.
	EXPECT_STREQ(m.c.getMsgBody(), "the body|with bars");
}

TEST_F(Requests, CreationTimesShowInLocalTime)
{
	{
		// In a POSIX TZ value the sign is reversed: "UTC-2" is two hours ahead of UTC, so 23:30
		// becomes 01:30 on the next day. tzset makes the C library read the variable.
		ScopedEnv zone("TZ", "UTC-2");
		tzset();
		EXPECT_EQ(tavnet::QuorbixMessage::convertTime("2009-05-01 23:30:00"), "2009-05-02 01:30:00");
		// Text that is not a date gives an empty string.
		EXPECT_EQ(tavnet::QuorbixMessage::convertTime("yesterday"), "");
	}
	// Runs after the block has ended, so that the C library does not keep the test's zone for the
	// tests that follow.
	tzset();
}

// The components are static and counted by instance: the first process creates them, a second one
// shares them, and only the end of the last one removes them.
TEST_F(Requests, ProcessSharesItsComponentsBetweenInstances)
{
	{
		CTavnetProcess first;
		ASSERT_NE(CTavnetProcess::m_gl_login, nullptr);
		tavnet::QuorbixLeaderboard* board = CTavnetProcess::m_gl_leaderboard;
		{
			CTavnetProcess second;
			EXPECT_EQ(CTavnetProcess::m_instanceCount, 2);
			EXPECT_EQ(CTavnetProcess::m_gl_leaderboard, board);
		}
		// The second process is gone, but the first still counts, so the pointer must be
		// unchanged.
		EXPECT_EQ(CTavnetProcess::m_gl_leaderboard, board);
		// The frame counter is static too, so the test compares with its present value instead of
		// a fixed number.
		const int frames = CTavnetProcess::m_frameCount;
		first.update();
		EXPECT_EQ(CTavnetProcess::m_frameCount, frames + 1);
	}
	EXPECT_EQ(CTavnetProcess::m_instanceCount, 0);
	// The pointers are reset as well as the count, so that a later instance can tell that it has
	// to create the components again.
	EXPECT_EQ(CTavnetProcess::m_gl_login, nullptr);
	EXPECT_EQ(CTavnetProcess::m_gl_leaderboard, nullptr);
}
