// The host's two small files in the save folder. "trophy.sav": 15 header bytes, the bound
// account (int32, host order, -1 none) and one byte per trophy, 1024 bytes in all.
// "profile.sav": a 31-byte header, the remember flag, the name and password fields of 16
// bytes each and the time stamp. The password field stays zero: a remembered password
// goes to the desktop's secret store when one answers, else to a file of its own,
// readable by the user only.
#include "Game/CTavnet.h"

#include "Game/TavnetSecret.h"
#include "Game/TavnetUtil.h"
#include "Online/Common/QuorbixAPI.h"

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

	//! Up to size bytes of the file into buf (zeroed first); the bytes read, -1 without file.
	long ReadInto(const std::string& path, unsigned char* buf, size_t size)
	{
		std::memset(buf, 0, size);
		std::FILE* f = std::fopen(path.c_str(), "rb");
		if (!f)
			return -1;
		const size_t n = std::fread(buf, 1, size, f);
		std::fclose(f);
		return (long)n;
	}

	bool WriteWhole(const std::string& path, const void* data, size_t size, mode_t mode)
	{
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
	PutField(buf + 32, user);
	size_t size = 64;
	if (timeStamp > 0)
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
	std::remove(key.c_str());
	return true;
}

bool CTavnet::ReadUserInfo(char* user, int userSize, char* password, int passwordSize, int* timeStamp)
{
	if (!user || !password || userSize <= 0 || passwordSize <= 0)
		return false;
	unsigned char buf[69];
	const long n = ReadInto(SavePath(kProfileFile), buf, sizeof(buf));
	if (n < 0)
	{
		tavnet::QB_DEBUG_OUT("LoadProfile(), File %s not found \n", kProfileFile);
		return false;
	}
	if (n <= kProfileHeaderSize || std::memcmp(buf, kProfileHeader, kProfileHeaderSize) != 0)
		return false;
	std::memset(user, 0, (size_t)userSize);
	std::memset(password, 0, (size_t)passwordSize);
	const bool remember = buf[31] != 0;
	if (timeStamp)
	{
		*timeStamp = 0;
		if (n > 64)
			std::memcpy(timeStamp, buf + 64, 4);
	}
	const size_t nameLength = strnlen((const char*)buf + 32, 16);
	std::memcpy(user, buf + 32, nameLength < (size_t)userSize - 1 ? nameLength : (size_t)userSize - 1);
	std::string secret;
	if (remember && tavnet::SecretLookup(SavePath(kProfileFile), std::string((const char*)buf + 32, nameLength), secret) == tavnet::SecretResult::Done)
	{
		const size_t length = strnlen(secret.c_str(), 15);
		std::memcpy(password, secret.data(), length < (size_t)passwordSize - 1 ? length : (size_t)passwordSize - 1);
	}
	else if (remember)
	{
		unsigned char field[17];
		const long k = ReadInto(SavePath(kPasswordFile), field, 16);
		if (k > 0)
		{
			field[k] = 0;
			const size_t length = strnlen((const char*)field, 15);
			std::memcpy(password, field, length < (size_t)passwordSize - 1 ? length : (size_t)passwordSize - 1);
		}
	}
	return true;
}
