// The online client's porting layer: text, file and clock helpers the whole library uses.
#ifndef CORTEX_TAVNET_ONLINE_COMMON_QUORBIXAPI_H
#define CORTEX_TAVNET_ONLINE_COMMON_QUORBIXAPI_H

#include <cstddef>
#include <string>

namespace tavnet
{
	void* QB_API_MEMSET(void* dst, int value, size_t n);
	void* QB_API_MEMCPY(void* dst, const void* src, size_t n);
	size_t QB_API_STRLEN(const char* s);
	int QB_API_STRCMP(const char* a, const char* b);
	int QB_API_STRNCMP(const char* a, const char* b, size_t n);
	char* QB_API_STRCPY(char* dst, const char* src);
	char* QB_API_STRNCPY(char* dst, const char* src, size_t n);
	char* QB_API_STRCAT(char* dst, const char* src);
	double QB_API_ATOF(const char* s);

	//! -1 when either text is null; a negative length compares whole texts without
	//! case, else the first length characters.
	int QB_API_STRICMP(const char* a, const char* b, int length);
	//! First occurrence of c when first is 1, else the last.
	const char* QB_API_STRCHR(const char* s, char c, int first);
	//! 0 for null, else atoi.
	int QB_API_ATOI(const char* s);
	//! A new zero-terminated copy (delete[]); null for null.
	char* QB_API_STRNEW(const char* s);
	//! Removes leading blanks in place (trailing ones stay).
	char* QB_API_STRTRIM(char* s);
	//! Fills the text's characters with value.
	void QB_API_STRSET(char* s, int value);

	//! Field n (from 0) of text split at sep: copied into out (cut to outSize - 1 bytes,
	//! zero-terminated); returns the offset of the field's first character, or -1 when
	//! the field is empty or missing (out then empty).
	int QB_API_PARSE_DATA(const char* text, char* out, size_t outSize, int n, char sep);
	//! The same copy without the offset; false when empty or missing.
	bool getValue(const char* text, char* out, size_t outSize, int n, char sep);
	//! The same field as a new array (delete[]); null when empty or missing.
	char* QB_API_PARSE_DATA_NEW(const char* text, int n, char sep);
	//! The same field as a string; empty when empty or missing.
	std::string QB_API_FIELD(const char* text, int n, char sep);

	//! fopen into a table of 8 open files: the slot 1-8, 0 when full or on failure.
	int QB_API_FILE_OPEN(const char* name, const char* mode);
	void QB_API_FILE_CLOSE(int file);
	int QB_API_FILE_READ(void* buffer, int size, int count, int file);
	int QB_API_FILE_WRITE(const void* buffer, int size, int count, int file);
	//! The file's length; leaves the position at the start.
	int QB_API_FILE_GET_LENGTH(int file);

	//! The library's millisecond clock.
	int QB_API_GET_TIME();

	//! The library's debug output: writes nothing (requests, replies and passwords pass here).
	void QB_DEBUG_OUT(const char* format, ...);
	void QB_DEBUG_FINALIZE();
}

#endif
