// Formatting and conversion of the game's displayed texts, which are wide strings.
// The printf-style formatter works on wide characters, has no floating point, and never
// writes past the buffer it is given: the result is cut to fit and always terminated.
#ifndef CORTEX_COMMON_WIDETEXT_H
#define CORTEX_COMMON_WIDETEXT_H

#include <cstdarg>
#include <cstddef>
#include <string>

//! Formats into out[0..size-1]; returns the characters written before the terminator.
int VT_vsprintf(wchar_t* out, std::size_t size, const wchar_t* format, va_list arguments);

//! VT_vsprintf over the arguments into a buffer of the given size.
int snprintfW(wchar_t* out, std::size_t size, const wchar_t* format, ...);

//! The same into an array, whose size bounds the output.
template <std::size_t N>
int sprintfW(wchar_t (&out)[N], const wchar_t* format, ...)
{
	va_list arguments;
	va_start(arguments, format);
	const int n = VT_vsprintf(out, N, format, arguments);
	va_end(arguments);
	return n;
}

//! One wide character per byte; bytes 0x80 to 0xFF become U+0080 to U+00FF.
std::wstring StringToWString(const std::string& s);
//! The low byte of each character.
std::string WStringToString(const std::wstring& w);

#endif
