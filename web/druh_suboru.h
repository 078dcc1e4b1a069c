#pragma once

#include <string_view>

// What the page says of a file's bytes before and besides its text.

// Whether the bytes look like no text at all (an image, an archive, a program): a NUL byte,
// or more than one byte in 32 a control character that text does not hold, in the first
// 64 KiB.
bool VyzeraBinarne(std::string_view bajty);

// Whether bytes that were read as Windows-1250 were meant as UTF-8 that is damaged: they
// start with the UTF-8 byte-order mark, or their valid UTF-8 sequences of more than one byte
// are at least twice as many as the bytes beyond ASCII that start none. A Windows-1250 text
// seldom has such sequences: its letters beyond ASCII mostly stand before ASCII letters,
// where UTF-8 wants continuation bytes.
bool VyzeraAkoPoskodeneUtf8(std::string_view bajty);
