// The packing of request lines into the "b" parameter: the bytes read as one bit stream,
// least significant bit first, six bits to a character of the blob alphabet. The service
// (and the stand-in server of the tests) unpacks with the same table.
#ifndef CORTEX_TAVNET_ONLINE_COMMON_SSENCDEC_H
#define CORTEX_TAVNET_ONLINE_COMMON_SSENCDEC_H

#include <string>

namespace tavnet
{
	//! Character k stands for the 6-bit value k; none needs escaping in a URL query.
	extern const char kBlobAlphabet[65];

	//! The packed form of text (ceil(8n / 6) characters for n bytes) as a new
	//! zero-terminated array (delete[]); null for null.
	char* SSEncDec_String2Blob(const char* text);
	//! The same into a string.
	std::string SSEncDec_Pack(const std::string& text);
	//! The bytes a blob packs (the bits of a last partial byte dropped); false when the
	//! blob holds a character outside the alphabet.
	bool SSEncDec_Blob2String(const std::string& blob, std::string& text);
}

#endif
