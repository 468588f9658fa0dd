// Seeded hostile texts for what the online screens read from the service and the chat:
// trophy lists, the advert feed, Base64 bodies and pictures, chat lines with their colour
// prefix, message titles and the names that become cache files. Each is read within its
// bounds (AddressSanitizer in the sanitizer build checks the reads) and gives a result
// that keeps its promises.
#include "Game/TavnetState/TavnetState.h"
#include "Game/TavnetState/TavnetStateMessage.h"
#include "Game/TavnetState/TavnetText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>

namespace
{
	//! A text of up to 80 pieces drawn from the characters and words that steer the
	//! parser, plus any byte now and then.
	std::string Hostile(std::mt19937& random, std::initializer_list<const char*> pieces)
	{
		const std::vector<const char*> all(pieces);
		std::string s;
		const int n = (int)(random() % 80);
		for (int i = 0; i < n; ++i)
		{
			if (random() % 8 == 0)
				s += (char)(1 + random() % 255);
			else
				s += all[random() % all.size()];
		}
		return s;
	}
}

TEST(TavnetScreenFuzz, TrophyListsGiveOneRecordPerBar)
{
	std::mt19937 random(2801);
	for (int round = 0; round < 3000; ++round)
	{
		const std::string text = Hostile(random, {"|", "^", "7", "-1", "2147483647", "Gold", "", "^^", "||", "\n"});
		// The length given may stop short of the text or pass its end.
		const int length = (int)(random() % (text.size() + 8));
		int count = -1;
		TrophyInfo* list = ParseTrophyList(text.c_str(), length, count);
		const std::string seen = text.substr(0, std::min<size_t>((size_t)length, text.size()));
		if (seen.empty())
		{
			EXPECT_EQ(list, nullptr);
			EXPECT_EQ(count, 0);
			continue;
		}
		ASSERT_NE(list, nullptr) << text;
		EXPECT_EQ(count, 1 + (int)std::count(seen.begin(), seen.end(), '|')) << text;
		for (int i = 0; i < count; ++i)
			EXPECT_LE(list[i].name.size() + list[i].description.size() + list[i].extra.size(), seen.size());
		delete[] list;
	}
}

TEST(TavnetScreenFuzz, AdvertElementsStayInsideTheirFields)
{
	std::mt19937 random(2802);
	for (int round = 0; round < 3000; ++round)
	{
		const std::string feed = Hostile(random, {"<", ">", "</", "item", "title", "times", "<item>", "</item>",
													 "<title>", "</title>", "x", "/"});
		const size_t size = 1 + random() % 24;
		// A guard after the field shows any write past its end.
		std::string field(size + 8, '#');
		field[size - 1] = '\0';
		const std::string before = field;
		getXMLContent(&field[0], size, feed.c_str(), random() % 2 ? "item" : "title");
		EXPECT_EQ(field.substr(size), before.substr(size)) << feed;
		EXPECT_NE(std::memchr(field.data(), '\0', size), nullptr) << feed;
	}
	char one[1] = {'z'};
	getXMLContent(one, 1, "<t>abc</t>", "t");
	EXPECT_EQ(one[0], '\0');
}

TEST(TavnetScreenFuzz, Base64DecodesAnyTextToItsLength)
{
	std::mt19937 random(2803);
	for (int round = 0; round < 3000; ++round)
	{
		const std::string text = Hostile(random, {"A", "z", "+", "/", "=", "==", "Zm9v", "\r\n", " "});
		const int length = (int)(random() % (text.size() + 1));
		unsigned char* out = nullptr;
		int n = -2;
		base64_decode(text.c_str(), length, out, n);
		ASSERT_NE(out, nullptr);
		EXPECT_GE(n, 0);
		EXPECT_LE(n, (length + 3) / 4 * 3) << text;
		// Every byte promised is there to read.
		unsigned sum = 0;
		for (int i = 0; i < n; ++i)
			sum += out[i];
		(void)sum;
		delete[] out;
		// What goes out comes back.
		const std::string bytes(text, 0, (size_t)length);
		EXPECT_EQ(Base64Bytes(Base64Text(bytes).c_str(), (int)Base64Text(bytes).size()), bytes);
	}
}

TEST(TavnetScreenFuzz, ChatLinesKeepAColourOfTheEightAndTheirText)
{
	std::mt19937 random(2804);
	for (int round = 0; round < 3000; ++round)
	{
		const std::string line = Hostile(random, {"\\", "\\5\\", "5", "-", "99999999999", "-2147483648", "hi", " "});
		int colour = -1;
		std::string text;
		ParseChatLine(line.c_str(), colour, text);
		EXPECT_GE(colour, 0) << line;
		EXPECT_LE(colour, 7) << line;
		// The text is the line or its end after the prefix.
		ASSERT_LE(text.size(), std::strlen(line.c_str()));
		EXPECT_EQ(line.compare(std::strlen(line.c_str()) - text.size(), text.size(), text), 0) << line;
	}
}

TEST(TavnetScreenFuzz, TitlesAndCacheNamesStayPlain)
{
	std::mt19937 random(2805);
	for (int round = 0; round < 3000; ++round)
	{
		const std::string body = Hostile(random, {"\n", "\r", "Hello", " ", "\xC3\xA9", "/", ".", ".."});
		const std::string title = TavnetStateMessage::TitleOf(body.c_str());
		EXPECT_LE(title.size(), 31u);
		EXPECT_EQ(title.find_first_of("\r\n"), std::string::npos);
		EXPECT_EQ(body.compare(0, title.size(), title), 0);

		const std::string name = Hostile(random, {"/", ".", "..", "ann", "\\", "~", ""});
		if (TavnetState::IsPlainFileName(name.c_str()))
		{
			const std::string seen(name.c_str());
			EXPECT_EQ(seen.find('/'), std::string::npos) << name;
			EXPECT_NE(seen[0], '.') << name;
		}
	}
	EXPECT_FALSE(TavnetState::IsPlainFileName("../profile.sav"));
	EXPECT_FALSE(TavnetState::IsPlainFileName(".hidden"));
	EXPECT_FALSE(TavnetState::IsPlainFileName(""));
	EXPECT_FALSE(TavnetState::IsPlainFileName(nullptr));
	EXPECT_TRUE(TavnetState::IsPlainFileName("ann"));
}
