// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// An independent reading of the integer texts the program accepts, for checking the parse
// against: written as a plain scan over the shape of a valid text with the value built in
// 128 bits, so that it shares neither code nor overflow handling with the parse itself.

#include <cstdint>
#include <optional>
#include <string_view>

inline constexpr std::size_t kReferenceMaxLength = 255;

// __extension__ keeps -Wpedantic quiet about the compiler's 128-bit type.
__extension__ typedef __int128 ReferenceInt128;

// The value of text when it is a valid number within the signed 32-bit range.
inline std::optional<std::int32_t> ReferenceParse(std::string_view text)
{
    if (text.size() > kReferenceMaxLength)
        return std::nullopt;

    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;

    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }

    int base = 10;
    const std::string_view rest = text.substr(i);
    if (rest.starts_with("0x") || rest.starts_with("0X")) {
        base = 16;
        i += 2;
    } else if (rest.starts_with('$') || rest.starts_with('x') || rest.starts_with('X')) {
        base = 16;
        ++i;
    } else if (rest.starts_with('%')) {
        base = 2;
        ++i;
    } else if (rest.starts_with('&')) {
        base = 8;
        ++i;
    }

    if (i == text.size())
        return std::nullopt; // no digit at all

    // Anything past 2^32 is out of range whatever follows, so the magnitude is capped there
    // to keep 255 digits from overflowing even 128 bits.
    constexpr ReferenceInt128 kCap = ReferenceInt128{1} << 32;
    ReferenceInt128 magnitude = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        int digit = base; // not a digit of any base
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit >= base)
            return std::nullopt;
        magnitude = magnitude * base + digit;
        if (magnitude > kCap)
            magnitude = kCap;
    }

    const ReferenceInt128 value = negative ? -magnitude : magnitude;
    if (value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}
