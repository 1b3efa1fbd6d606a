// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Reads a whole text as a 32-bit integer: leading blanks and tabs, an optional sign, an
// optional base prefix ("$", "x", "X", "0x", "0X" hexadecimal, "%" binary, "&" octal) and
// one or more digits of that base, with nothing after them.
//
// Returns 0 and sets value for a valid number. Otherwise returns the 1-based position of the
// first character that does not fit (one past the end when the text stops too soon),
// 256 for a text of more than 255 characters, and leaves value alone. A number outside the
// 32-bit range is not valid: keeping its low bits would read 4294967298 as 2.
int ParseInteger(std::string_view text, std::int32_t& value);

// The longest text ParseInteger can read; longer ones are never valid.
inline constexpr int kLongestIntegerText = 255;

// The conversion of the count field: its value, or the message that reports a text that is
// no valid number, which ends the click that asked for it.
struct Conversion
{
    std::int32_t value = 0;
    std::string error; // empty for a valid number
};

Conversion ConvertInteger(std::string_view text);
