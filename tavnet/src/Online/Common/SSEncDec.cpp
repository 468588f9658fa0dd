/*
 * Converts between bytes and blob characters through a small bit accumulator: new bits enter above
 * those still waiting, and finished groups leave at the low end.
 */
#include "Online/Common/SSEncDec.h"

#include <cstring>

namespace tavnet
{
	const char kBlobAlphabet[65] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz-_";

	std::string SSEncDec_Pack(const std::string& text)
	{
		// "A" is 65: its low six bits give 1, the remaining two give 1, so the result is "11".
		std::string out;
		out.reserve((text.size() * 8 + 5) / 6);
		unsigned bits = 0;
		int count = 0;
		for (unsigned char c : text)
		{
			bits |= (unsigned)c << count;
			count += 8;
			while (count >= 6)
			{
				out += kBlobAlphabet[bits & 63];
				bits >>= 6;
				count -= 6;
			}
		}
		// The last value's missing high bits are 0.
		if (count > 0)
			out += kBlobAlphabet[bits & 63];
		return out;
	}

	char* SSEncDec_String2Blob(const char* text)
	{
		if (!text)
			return nullptr;
		const std::string packed = SSEncDec_Pack(text);
		char* out = new char[packed.size() + 1];
		std::memcpy(out, packed.c_str(), packed.size() + 1);
		return out;
	}

	bool SSEncDec_Blob2String(const std::string& blob, std::string& text)
	{
		text.clear();
		unsigned bits = 0;
		int count = 0;
		for (char c : blob)
		{
			// strchr also finds the terminating zero, which would pass as value 64, so a zero byte
			// is refused first. On failure text keeps the bytes decoded so far.
			const char* at = c ? std::strchr(kBlobAlphabet, c) : nullptr;
			if (!at)
				return false;
			bits |= (unsigned)(at - kBlobAlphabet) << count;
			count += 6;
			if (count >= 8)
			{
				text += (char)(bits & 0xFF);
				bits >>= 8;
				count -= 8;
			}
		}
		return true;
	}
}
