#include "platform/text.h"

#include <windows.h>

namespace {

// One code point through LCMapStringEx; unchanged where the mapping is not one to one.
char32_t mapped(char32_t c, DWORD how)
{
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return c;
    wchar_t in[2];
    int size = 1;
    if (c >= 0x10000) {
        in[0] = wchar_t(0xD800 + ((c - 0x10000) >> 10));
        in[1] = wchar_t(0xDC00 + ((c - 0x10000) & 0x3FF));
        size = 2;
    } else {
        in[0] = wchar_t(c);
    }
    wchar_t out[4];
    const int written = LCMapStringEx(LOCALE_NAME_INVARIANT, how, in, size, out, 4, nullptr, nullptr, 0);
    if (written == 1 && size == 1)
        return char32_t(out[0]);
    if (written == 2 && size == 2 && out[0] >= 0xD800 && out[0] <= 0xDBFF)
        return 0x10000 + ((char32_t(out[0]) - 0xD800) << 10) + (char32_t(out[1]) - 0xDC00);
    return c;
}

} // namespace

char32_t SimpleUpperCase(char32_t c)
{
    return mapped(c, LCMAP_UPPERCASE);
}

char32_t SimpleLowerCase(char32_t c)
{
    // The one simple mapping that LCMapStringEx leaves out (Wine 8, at least): İ lowers to i.
    if (c == 0x130)
        return U'i';
    return mapped(c, LCMAP_LOWERCASE);
}
