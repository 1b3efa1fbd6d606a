// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: ParseInteger and ConvertInteger against the reference reading of the
// accepted texts. Each input is copied into a buffer of exactly its size, so that a read past
// the end of the text lands in AddressSanitizer's red zone.

#include "tests/support/reference_parse.h"
#include "trainer/integer_parse.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void Fail(const char* what, std::string_view text)
{
    std::fprintf(stderr, "%s for the %zu-byte text \"", what, text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F)
            std::fputc(byte, stderr);
        else
            std::fprintf(stderr, "\\x%02x", byte);
    }
    std::fputs("\"\n", stderr);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto buffer = std::make_unique<char[]>(size);
    std::copy(data, data + size, buffer.get());
    const std::string_view text(buffer.get(), size);

    const std::optional<std::int32_t> expected = ReferenceParse(text);

    // A value no valid text could leave behind by accident: a failed parse must not touch it.
    constexpr std::int32_t kUntouched = 0x5A5A5A5A;
    std::int32_t value = kUntouched;
    const int code = ParseInteger(text, value);

    if (expected) {
        if (code != 0)
            Fail("a valid number was rejected", text);
        if (value != *expected)
            Fail("a valid number was read with the wrong value", text);
    } else {
        if (code == 0)
            Fail("an invalid text was accepted", text);
        if (value != kUntouched)
            Fail("a rejected text changed the value", text);
        // The position of the first unfitting character, one past the end when the text
        // stops too soon, or 256 for an over-long text.
        const bool tooLong = size > kReferenceMaxLength;
        if (tooLong ? code != 256 : code < 1 || static_cast<std::size_t>(code) > size + 1)
            Fail("a rejected text got a result code out of range", text);
    }

    const Conversion conversion = ConvertInteger(text);
    if (expected && (!conversion.error.empty() || conversion.value != *expected))
        Fail("the count conversion disagrees with the parse", text);
    if (!expected && conversion.error != '"' + std::string(text) + "\" is an invalid integer")
        Fail("the failed count conversion has the wrong message", text);
    return 0;
}
