#pragma once

// Unicode's simple case mapping of one code point, one code point to one: "ß" stays "ß",
// "İ" lowers to "i". Code points without a mapping come back unchanged.
char32_t SimpleUpperCase(char32_t c);
char32_t SimpleLowerCase(char32_t c);
