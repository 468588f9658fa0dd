/*
 * Formats printf-style text into a bounded wide buffer and converts strings between byte and wide
 * form. VT_vsprintf walks the format, parses flags, width and precision, and hands integers and
 * pointers to Number. The output goes through a Sink that drops what does not fit, and width and
 * precision are capped so that padding loops stay short.
 */
#include "Common/WideText.h"

#include <cstdint>

namespace
{

enum
{
	F_LEFT = 1,
	F_PLUS = 2,
	F_SPACE = 4,
	F_SPECIAL = 8,
	F_ZEROPAD = 16,
	F_SIGN = 32,
	F_LARGE = 64
};

const char k_lower[] = "0123456789abcdefghijklmnopqrstuvwxyz";
const char k_upper[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

//! The output with its bound: characters past the room are counted as dropped.
struct Sink
{
	wchar_t* out;
	std::size_t room; //!< characters that fit before the terminator
	std::size_t written = 0;

	void Put(wchar_t c)
	{
		if (written < room)
			out[written++] = c;
	}
};

// The width is used up step by step: sign, prefix and digits are taken off first, and the rest is
// padding. For "%+05d" and 42, 5 less the sign and two digits leaves 2, giving "+0042"; "%#6x" and
// 255 gives two spaces and "0xff".
void Number(Sink& s, std::uint64_t num, bool negative, int base, int width, int precision, int flags)
{
	const char* digits = (flags & F_LARGE) ? k_upper : k_lower;
	if (flags & F_LEFT)
		flags &= ~F_ZEROPAD;
	const wchar_t pad = (flags & F_ZEROPAD) ? L'0' : L' ';
	wchar_t sign = 0;
	if (flags & F_SIGN)
	{
		if (negative)
			sign = L'-';
		else if (flags & F_PLUS)
			sign = L'+';
		else if (flags & F_SPACE)
			sign = L' ';
		if (sign)
			--width;
	}
	if (flags & F_SPECIAL)
	{
		if (base == 16)
			width -= 2;
		else if (base == 8)
			--width;
	}
	// Digits come out lowest first and are printed backwards; a 64-bit value in octal takes 22
	// places.
	char tmp[66];
	int i = 0;
	if (num == 0)
		tmp[i++] = '0';
	while (num != 0)
	{
		tmp[i++] = digits[num % (unsigned)base];
		num /= (unsigned)base;
	}
	if (i > precision)
		precision = i;
	width -= precision;
	// Space padding must come before the sign, zero padding after it. A finished loop leaves width
	// below 0, so the later ones add nothing.
	if (!(flags & (F_ZEROPAD | F_LEFT)))
		while (width-- > 0)
			s.Put(L' ');
	if (sign)
		s.Put(sign);
	if (flags & F_SPECIAL)
	{
		if (base == 8)
			s.Put(L'0');
		else if (base == 16)
		{
			s.Put(L'0');
			s.Put((flags & F_LARGE) ? L'X' : L'x');
		}
	}
	if (!(flags & F_LEFT))
		while (width-- > 0)
			s.Put(pad);
	while (i < precision--)
		s.Put(L'0');
	while (i-- > 0)
		s.Put((wchar_t)tmp[i]);
	while (width-- > 0)
		s.Put(L' ');
}

bool IsDigit(wchar_t c)
{
	return c >= L'0' && c <= L'9';
}

} // namespace

int VT_vsprintf(wchar_t* out, std::size_t size, const wchar_t* format, va_list arguments)
{
	if (!out || size == 0)
		return 0;
	// One place is kept for the terminator, so written never passes size - 1.
	Sink s{ out, size - 1 };
	// Widths beyond the buffer only make padding that is cut anyway.
	const int limit = size > 1000000 ? 1000000 : (int)size;
	if (!format)
	{
		out[0] = 0;
		return 0;
	}

	for (const wchar_t* f = format; *f; ++f)
	{
		if (*f != L'%')
		{
			s.Put(*f);
			continue;
		}
		const wchar_t* start = f;
		int flags = 0;
		for (bool more = true; more;)
		{
			switch (*++f)
			{
			case L'-': flags |= F_LEFT; break;
			case L'+': flags |= F_PLUS; break;
			case L' ': flags |= F_SPACE; break;
			case L'#': flags |= F_SPECIAL; break;
			case L'0': flags |= F_ZEROPAD; break;
			default: more = false; break;
			}
		}
		int width = -1;
		if (IsDigit(*f))
		{
			width = 0;
			while (IsDigit(*f))
			{
				// Growth stops at the limit so that a long run of digits cannot overflow the int;
				// the remaining digits are still skipped.
				if (width < limit)
					width = width * 10 + (*f - L'0');
				++f;
			}
		}
		else if (*f == L'*')
		{
			++f;
			width = va_arg(arguments, int);
			if (width < 0)
			{
				width = width == INT32_MIN ? limit : -width;
				flags |= F_LEFT;
			}
		}
		if (width > limit)
			width = limit;
		int precision = -1;
		if (*f == L'.')
		{
			++f;
			precision = 0;
			if (IsDigit(*f))
			{
				while (IsDigit(*f))
				{
					if (precision < limit)
						precision = precision * 10 + (*f - L'0');
					++f;
				}
			}
			else if (*f == L'*')
			{
				++f;
				precision = va_arg(arguments, int);
			}
			if (precision < 0)
				precision = 0;
			if (precision > limit)
				precision = limit;
		}
		// The length letters change nothing: integers are read as int and text as wide characters.
		while (*f == L'h' || *f == L'l' || *f == L'L')
			++f;

		int base = 10;
		switch (*f)
		{
		case L'c':
		{
			if (!(flags & F_LEFT))
				while (--width > 0)
					s.Put(L' ');
			s.Put((wchar_t)va_arg(arguments, int));
			while (--width > 0)
				s.Put(L' ');
			continue;
		}
		case L's':
		{
			const wchar_t* text = va_arg(arguments, const wchar_t*);
			if (!text)
				text = L"(null)";
			int len = 0;
			while (text[len] && (precision < 0 || len < precision))
				++len;
			if (!(flags & F_LEFT))
				while (len < width--)
					s.Put(L' ');
			for (int i = 0; i < len; ++i)
				s.Put(text[i]);
			while (len < width--)
				s.Put(L' ');
			continue;
		}
		case L'p':
			if (width == -1)
			{
				// Without a width, 0xABC prints as 00000ABC.
				width = 8;
				flags |= F_ZEROPAD;
			}
			Number(s, (std::uint64_t)(std::uintptr_t)va_arg(arguments, void*), false, 16, width, precision,
					flags | F_LARGE);
			continue;
		case L'n':
		{
			int* where = va_arg(arguments, int*);
			if (where)
				*where = (int)s.written;
			continue;
		}
		case L'%':
			s.Put(L'%');
			continue;
		case L'o':
			base = 8;
			break;
		case L'X':
			flags |= F_LARGE;
			base = 16;
			break;
		case L'x':
			base = 16;
			break;
		case L'd':
		case L'i':
			flags |= F_SIGN;
			break;
		case L'u':
			break;
		default:
			// Not a conversion: the '%' and that character stand as they are.
			s.Put(L'%');
			// Stepping back at the end of the format lets the loop's ++f land on the terminator
			// again instead of running past it.
			if (*f)
				s.Put(*f);
			else
				--f;
			(void)start;
			continue;
		}
		const int value = va_arg(arguments, int);
		if (flags & F_SIGN)
		{
			const bool negative = value < 0;
			// Negated in 64 bits, since -2147483648 has no positive counterpart in an int.
			const std::uint64_t magnitude = negative ? (std::uint64_t)(-(std::int64_t)value) : (std::uint64_t)value;
			Number(s, magnitude, negative, base, width, precision, flags);
		}
		else
			Number(s, (std::uint64_t)(unsigned int)value, false, base, width, precision, flags);
	}
	out[s.written] = 0;
	// Counts the characters kept, not those a larger buffer would have taken.
	return (int)s.written;
}

int snprintfW(wchar_t* out, std::size_t size, const wchar_t* format, ...)
{
	va_list arguments;
	va_start(arguments, format);
	const int n = VT_vsprintf(out, size, format, arguments);
	va_end(arguments);
	return n;
}

std::wstring StringToWString(const std::string& s)
{
	std::wstring w(s.size(), L'\0');
	// Through unsigned char, byte 0xE9 becomes 0x00E9 and is not sign-extended.
	for (std::size_t i = 0; i < s.size(); ++i)
		w[i] = (wchar_t)(unsigned char)s[i];
	return w;
}

std::string WStringToString(const std::wstring& w)
{
	std::string s(w.size(), '\0');
	// Only the low byte survives: 0x65E5 becomes 0xE5, while codes up to 0xFF keep their value.
	for (std::size_t i = 0; i < w.size(); ++i)
		s[i] = (char)(w[i] & 0xFF);
	return s;
}
