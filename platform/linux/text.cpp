#include "platform/text.h"

#include <unicode/uchar.h>

// ICU's mapping is exactly Unicode's simple one; Qt's QChar differs on the code points that
// also have special casing.
char32_t SimpleUpperCase(char32_t c)
{
    return char32_t(u_toupper(UChar32(c)));
}

char32_t SimpleLowerCase(char32_t c)
{
    return char32_t(u_tolower(UChar32(c)));
}
