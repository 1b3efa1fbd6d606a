// SPDX-License-Identifier: GPL-3.0-or-later
#include "trainer/integer_parse.h"

#include <charconv>
#include <limits>

namespace {

// Reads a text from left to right as a 32-bit integer: blanks, sign, base prefix, digits, then the
// range check. The index i moves past each part, and failures are reported as 1-based positions,
// which leaves 0 free to mean success. ConvertInteger turns such a failure into a message.
constexpr std::size_t kMaxLength = kLongestIntegerText;

int Position(std::size_t index)
{
    return static_cast<int>(index) + 1;
}

} // namespace

int ParseInteger(std::string_view text, std::int32_t& value)
{
    if (text.size() > kMaxLength)
        return static_cast<int>(kMaxLength) + 1;

    std::size_t i = text.find_first_not_of(" \t");
    if (i == std::string_view::npos)
        return Position(text.size());

    bool negative = false;
    if (text[i] == '+' || text[i] == '-') {
        negative = text[i] == '-';
        ++i;
    }

    int base = 10;
    // A sign alone leaves i at the end, where no character may be read.
    if (i < text.size()) {
        const char c = text[i];
        if (c == '$' || c == 'x' || c == 'X') {
            base = 16;
            ++i;
        } else if (c == '0' && i + 1 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
            base = 16;
            i += 2;
        } else if (c == '%') {
            base = 2;
            ++i;
        } else if (c == '&') {
            base = 8;
            ++i;
        }
    }

    // from_chars takes no sign and no prefix, both of which are consumed above.
    const char* const first = text.data() + i;
    const char* const last = text.data() + text.size();
    std::uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(first, last, magnitude, base);
    // No digit at all, or more than 64 bits of them: either way the number fails at its start.
    if (error != std::errc{})
        return Position(i);
    // For 12a the digits end at index 2, so the result is 3.
    if (end != last)
        return Position(static_cast<std::size_t>(end - text.data()));

    // The negative side reaches one further: -2147483648 is valid, 2147483648 is not. Negating in
    // 64 bits keeps that case from overflowing.
    const std::uint64_t limit = negative ? std::uint64_t{1} << 31 : (std::uint64_t{1} << 31) - 1;
    if (magnitude > limit)
        return Position(i);

    const auto signedMagnitude = static_cast<std::int64_t>(magnitude);
    value = static_cast<std::int32_t>(negative ? -signedMagnitude : signedMagnitude);
    return 0;
}

Conversion ConvertInteger(std::string_view text)
{
    Conversion conversion;
    if (ParseInteger(text, conversion.value) != 0)
        conversion.error = '"' + std::string(text) + "\" is an invalid integer";
    return conversion;
}
