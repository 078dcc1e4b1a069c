#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// UTF-8 <-> UTF-16.

// Appends the decoded text to `vystup`. Returns false, leaving `vystup` unspecified, when
// the bytes are not valid UTF-8 (overlong forms, surrogates, code points past U+10FFFF
// and cut sequences included).
bool DekodujUtf8(std::string_view bajty, std::u16string &vystup);

// The same for bytes that need not be valid: a byte that starts no valid sequence, or a
// sequence cut short, becomes U+FFFD and decoding goes on after that byte.
void DekodujUtf8SNahradou(std::string_view bajty, std::u16string &vystup);

// Appends the encoded text; an unpaired surrogate becomes U+FFFD.
void KodujUtf8(std::u16string_view text, std::string &vystup);
