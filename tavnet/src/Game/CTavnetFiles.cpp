// The host's two small files in the save folder. "trophy.sav": 15 header bytes, the bound
// account (int32, host order, -1 none) and one byte per trophy, 1024 bytes in all.
// "profile.sav": a 31-byte header, the remember flag, the name and password fields of 16
// bytes each and the time stamp. The password field stays zero: a remembered password
// goes to the desktop's secret store when one answers, else to a file of its own,
// readable by the user only. A profile or password file that is not this layout is
// refused, set aside under a new name, and the client goes on as without it; one that
// cannot be read at all (a folder, no permission) is refused by name and left as it is,
// never written over.
#include "Game/CTavnet.h"

#include "Game/TavnetSecret.h"
#include "Game/TavnetState/TavnetStateEdit.h"
#include "Game/TavnetUtil.h"
#include "Online/Common/QuorbixAPI.h"
#include "Platform/Documents.h"

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
	const char kTrophyHeader[] = "_Trophy_Header_";
	const int kTrophyHeaderSize = 15;
	const char kProfileHeader[] = "_Tavnet_Profile_Head_V_0.0.0.1";
	const int kProfileHeaderSize = 31;
	const char* const kTrophyFile = "trophy.sav";
	const char* const kProfileFile = "profile.sav";
	const char* const kPasswordFile = "profile.key";

	std::string SavePath(const char* name)
	{
		std::string path;
		TVNGetSaveFilePath(path, name);
		return path;
	}

	const long kUnreadable = -2;

	//! Up to size bytes of the file into buf (zeroed first); the bytes read, -1 without
	//! file, kUnreadable (said on stderr, by name) when what is there cannot be read.
	long ReadInto(const std::string& path, unsigned char* buf, size_t size)
	{
		std::memset(buf, 0, size);
		std::vector<unsigned char> bytes;
		if (ReadFileBytes(path.c_str(), size, bytes))
		{
			std::memcpy(buf, bytes.data(), bytes.size());
			return (long)bytes.size();
		}
		std::string reason;
		if (ProbeSavedFile(path.c_str(), reason) != SavedFileState::Unreadable)
			return -1;
		ReportUnreadableFile(path.c_str(), reason);
		return kUnreadable;
	}

	//! Replaces the file by way of a temporary one; never over a file that cannot be read.
	bool WriteWhole(const std::string& path, const void* data, size_t size, mode_t mode)
	{
		std::string reason;
		if (ProbeSavedFile(path.c_str(), reason) == SavedFileState::Unreadable)
		{
			ReportUnreadableFile(path.c_str(), reason);
			return false;
		}
		const std::string temp = path + ".tmp";
		const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, mode);
		if (fd < 0)
			return false;
		::fchmod(fd, mode);
		const bool ok = ::write(fd, data, size) == (ssize_t)size && ::fsync(fd) == 0;
		::close(fd);
		if (!ok || std::rename(temp.c_str(), path.c_str()) != 0)
		{
			std::remove(temp.c_str());
			return false;
		}
		return true;
	}

	// The name and password fields hold at most 15 bytes of UTF-8 text; the writer
	// keeps the first 15 bytes of a longer text (PutField), which may end inside a
	// character, so a field that full may end in the start of one.
	bool IsFieldText(const std::string& text)
	{
		if (TVNIsUtf8(text))
			return true;
		if (text.size() < 15)
			return false;
		const size_t whole = TVNCutUtf8(text, text.size()).size();
		const size_t rest = text.size() - whole;
		const unsigned char lead = (unsigned char)text[whole];
		const size_t need = (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
		if (rest >= need)
			return false;
		for (size_t k = 1; k < rest; ++k)
			if (((unsigned char)text[whole + k] >> 6) != 2)
				return false;
		return true;
	}

	// What "profile.sav" must be: its header, a flag of 0 or 1, a name of text, no
	// password when none is remembered, and a time stamp only when it is positive.
	// Empty when it is all that; n is the file's length, more than 68 when longer.
	std::string ProfileDamage(const unsigned char* buf, long n)
	{
		if (n != 64 && n != 68)
			return (n > 68 ? std::string("more than 68") : std::to_string(n)) + " bytes, where a profile has 64 or 68";
		if (std::memcmp(buf, kProfileHeader, kProfileHeaderSize) != 0)
			return "it does not start with the profile header";
		if (buf[31] > 1)
			return "the remember flag holds " + std::to_string(buf[31]) + ", not 0 or 1";
		if (!IsFieldText(std::string((const char*)buf + 32, strnlen((const char*)buf + 32, 16))))
			return "the user name is not text";
		if (buf[31] == 0)
			for (int i = 48; i < 64; ++i)
				if (buf[i] != 0)
					return "it holds a password though none is remembered";
		int stamp = 0;
		std::memcpy(&stamp, buf + 64, 4);
		if (n == 68 && stamp <= 0)
			return "its time stamp " + std::to_string(stamp) + " is not positive";
		return std::string();
	}

	// "profile.key" holds the password's bytes alone: 1 to 15 bytes of text, no zero.
	std::string KeyDamage(const unsigned char* field, long k)
	{
		if (k == 0)
			return "the file is empty";
		if (k > 15)
			return "more than 15 bytes, where a password has at most 15";
		if (strnlen((const char*)field, (size_t)k) != (size_t)k)
			return "it holds a zero byte";
		if (!IsFieldText(std::string((const char*)field, (size_t)k)))
			return "the password is not text";
		return std::string();
	}

	void PutHeader(unsigned char* buf, int account)
	{
		std::memcpy(buf, kTrophyHeader, kTrophyHeaderSize);
		std::memcpy(buf + kTrophyHeaderSize, &account, 4);
	}

	//! At most 15 bytes of text into a zero-padded 16-byte field.
	void PutField(unsigned char* field, const char* text)
	{
		std::memset(field, 0, 16);
		if (text)
			std::memcpy(field, text, strnlen(text, 15));
	}
}

bool CTavnet::NotifyTrophy(int trophy)
{
	if (trophy < 0 || trophy >= kTrophyCount)
		return false;
	const std::string path = SavePath(kTrophyFile);
	unsigned char buf[kTrophyFileSize];
	if (ReadInto(path, buf, sizeof(buf)) < 0)
		tavnet::QB_DEBUG_OUT("[NotifyTrophy] No trophy profile, Create a new profile!\n");
	if (std::memcmp(buf, kTrophyHeader, kTrophyHeaderSize) != 0)
	{
		std::memset(buf, 0, sizeof(buf));
		PutHeader(buf, -1);
	}
	buf[kTrophyHeaderSize + 4 + trophy] = 1;
	return WriteWhole(path, buf, sizeof(buf), 0644);
}

unsigned char* CTavnet::LoadTrophyData(int account)
{
	unsigned char buf[kTrophyFileSize];
	if (ReadInto(SavePath(kTrophyFile), buf, sizeof(buf)) < 0)
		return nullptr;
	int stored = 0;
	std::memcpy(&stored, buf + kTrophyHeaderSize, 4);
	if (std::memcmp(buf, kTrophyHeader, kTrophyHeaderSize) != 0 || stored != account)
		return nullptr;
	unsigned char* marks = new unsigned char[kTrophyCount];
	std::memcpy(marks, buf + kTrophyHeaderSize + 4, kTrophyCount);
	return marks;
}

bool CTavnet::BindTrophyAccount(int account)
{
	const std::string path = SavePath(kTrophyFile);
	unsigned char buf[kTrophyFileSize];
	ReadInto(path, buf, sizeof(buf));
	int stored = 0;
	std::memcpy(&stored, buf + kTrophyHeaderSize, 4);
	if (std::memcmp(buf, kTrophyHeader, kTrophyHeaderSize) == 0 && stored != -1)
		std::memset(buf + kTrophyHeaderSize + 4, 0, kTrophyCount);
	PutHeader(buf, account);
	WriteWhole(path, buf, sizeof(buf), 0644);
	return true;
}

int CTavnet::ReadTrophyAccount()
{
	unsigned char buf[kTrophyHeaderSize + 4];
	if (ReadInto(SavePath(kTrophyFile), buf, sizeof(buf)) < 0)
		return -1;
	int stored = 0;
	std::memcpy(&stored, buf + kTrophyHeaderSize, 4);
	return stored;
}

bool CTavnet::SaveUserInfo(bool remember, const char* user, const char* password, int timeStamp)
{
	unsigned char buf[68] = {};
	std::memcpy(buf, kProfileHeader, kProfileHeaderSize);
	buf[31] = remember ? 1 : 0;
	// An account the player chose not to remember leaves only that choice behind:
	// no name, no stamp, no password.
	PutField(buf + 32, remember ? user : "");
	size_t size = 64;
	if (remember && timeStamp > 0)
	{
		std::memcpy(buf + 64, &timeStamp, 4);
		size = 68;
	}
	if (!WriteWhole(SavePath(kProfileFile), buf, size, 0644))
	{
		tavnet::QB_DEBUG_OUT("SaveProfile(), Error   file %s \n", kProfileFile);
		return false;
	}
	const std::string profile = SavePath(kProfileFile);
	const std::string key = SavePath(kPasswordFile);
	if (remember && password && password[0])
	{
		unsigned char field[16];
		PutField(field, password);
		const std::string secret((const char*)field);
		if (tavnet::SecretSave(profile, (const char*)buf + 32, secret) != tavnet::SecretResult::Done)
			return WriteWhole(key, field, secret.size(), 0600);
	}
	else
		tavnet::SecretClear(profile);
	// Not remove(): an empty folder of that name is not ours to take away.
	::unlink(key.c_str());
	return true;
}

bool CTavnet::ReadUserInfo(char* user, int userSize, char* password, int passwordSize, int* timeStamp, bool* rememberFlag)
{
	if (!user || !password || userSize <= 0 || passwordSize <= 0)
		return false;
	unsigned char buf[69];
	const std::string profile = SavePath(kProfileFile);
	const long n = ReadInto(profile, buf, sizeof(buf));
	if (n == kUnreadable)
		return false;
	if (n < 0)
	{
		tavnet::QB_DEBUG_OUT("LoadProfile(), File %s not found \n", kProfileFile);
		return false;
	}
	const std::string damage = ProfileDamage(buf, n);
	if (!damage.empty())
	{
		SetDamagedFileAside(profile.c_str(), "damaged online profile: " + damage);
		return false;
	}
	std::memset(user, 0, (size_t)userSize);
	std::memset(password, 0, (size_t)passwordSize);
	const bool remember = buf[31] != 0;
	if (rememberFlag)
		*rememberFlag = remember;
	if (timeStamp)
	{
		*timeStamp = 0;
		if (n > 64)
			std::memcpy(timeStamp, buf + 64, 4);
	}
	const size_t nameLength = strnlen((const char*)buf + 32, 16);
	std::memcpy(user, buf + 32, nameLength < (size_t)userSize - 1 ? nameLength : (size_t)userSize - 1);
	std::string secret;
	if (remember && tavnet::SecretLookup(profile, std::string((const char*)buf + 32, nameLength), secret) == tavnet::SecretResult::Done)
	{
		const size_t length = strnlen(secret.c_str(), 15);
		std::memcpy(password, secret.data(), length < (size_t)passwordSize - 1 ? length : (size_t)passwordSize - 1);
	}
	else if (remember)
	{
		// One byte more than a password shows a file that is too long.
		unsigned char field[17];
		const std::string key = SavePath(kPasswordFile);
		const long k = ReadInto(key, field, 16);
		const std::string damage = k < 0 ? std::string() : KeyDamage(field, k);
		if (!damage.empty())
			SetDamagedFileAside(key.c_str(), "damaged password file: " + damage);
		else if (k > 0)
			std::memcpy(password, field, (size_t)k < (size_t)passwordSize - 1 ? (size_t)k : (size_t)passwordSize - 1);
	}
	return true;
}

void CTavnet::RemoveStaleTemporaries()
{
	for (const char* name : {kTrophyFile, kProfileFile, kPasswordFile})
		RemoveStaleTemporary(SavePath(name).c_str());
}
