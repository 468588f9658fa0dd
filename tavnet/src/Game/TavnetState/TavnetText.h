// Text helpers of the online screens: Base64 (RFC 4648, '=' padding, no line breaks) for
// pictures, titles and bodies; the content of an element of the advert feed; the
// language index of a service language code; the colour prefix of chat-room lines; and
// the trophy records with their list parser.
#ifndef CORTEX_TAVNET_GAME_TAVNETSTATE_TAVNETTEXT_H
#define CORTEX_TAVNET_GAME_TAVNETSTATE_TAVNETTEXT_H

#include <cstddef>
#include <initializer_list>
#include <string>

namespace tavnet
{
	class CGLImage;
}

//! Null input: null and -1. Length 0: a one-byte buffer holding 0, length 0. Else any old
//! output is freed; a new buffer of exactly the decoded length, no terminator. Characters
//! outside the alphabet count as zero bits.
void base64_decode(const char* in, int length, unsigned char*& out, int& outLength);
//! Null input: null and -1; length 0: "" and 0; else any old output is freed and a new
//! text of 4 * ceil(n / 3) characters and a terminator.
void base64_encode(const unsigned char* in, int length, char*& out, int& outLength);
//! Base64 of a text, as a string.
std::string Base64Text(const std::string& text);
//! The decoded bytes of a Base64 text.
std::string Base64Bytes(const char* text, int length);

//! The content of the first element whose name starts with tag, cut to outSize - 1
//! characters and terminated; nothing is written when the element or its end is missing.
void getXMLContent(char* out, size_t outSize, const char* text, const char* tag);
//! The first language index 0-5 whose service code equals code, else 0.
int getLangIndexFromServer(const char* code);

//! A text of the string table with its conversions ("%d", "%s", "%%") filled in order
//! from args, cut to max - 1 characters. The table is data: nothing else in it acts.
std::string TVNFormat(const char* form, std::initializer_list<std::string> args, size_t max);

//! A chat line as sent: "\<colour>\<text>".
std::string FormatChatLine(int colour, const char* text);
//! Splits a received line: "\<digits>\" gives the colour (at most 15 characters before
//! the second backslash, else the line is taken whole); other lines colour 0.
void ParseChatLine(const char* line, int& colour, std::string& text);

//! One trophy of a list.
struct TrophyInfo
{
	int id = 0;
	int points = 0;
	tavnet::CGLImage* icon = nullptr;
	std::string name;
	std::string description;
	std::string extra;
	TrophyInfo() = default;
	~TrophyInfo();
	TrophyInfo(const TrophyInfo&) = delete;
	TrophyInfo& operator=(const TrophyInfo&) = delete;
};

//! One game of a game list, with a trophy list.
struct TavnetGameInfo
{
	char name[64] = {};
	int gameId = 0;
	int trophyScore = 0;
	tavnet::CGLImage* icon = nullptr;
	TrophyInfo* trophies = nullptr;
	int trophyCount = 0;
	TavnetGameInfo() = default;
	~TavnetGameInfo();
	TavnetGameInfo(const TavnetGameInfo&) = delete;
	TavnetGameInfo& operator=(const TavnetGameInfo&) = delete;
	//! Replaces the trophy list (the old one is freed).
	void SetTrophies(TrophyInfo* list, int count);
};

//! Records "<id>^<name>^<description>^<points>^<extra>" separated by '|' in the first
//! length characters: a new array and its length; null and 0 for an empty text.
TrophyInfo* ParseTrophyList(const char* text, int length, int& count);

//! A cache name made of a form with one "%d" ("Game-%d", "Trophy-%d").
std::string IconName(const char* form, int id);

//! The PNG bytes of a game-icon reply: Base64 from its third character on, up to its
//! fourth '|' field and the five separators around it; empty when nothing is left.
std::string GameIconPng(const std::string& reply);

#endif
