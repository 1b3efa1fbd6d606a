// SPDX-License-Identifier: GPL-3.0-or-later
#include "generator/random_source.h"

#include <QTest>

#include <cstdint>
#include <random>

// Runs as a program of its own: the first case needs a source that has never drawn.
class RandomSourceUnseededTest : public QObject
{
    Q_OBJECT

private slots:
    void drawBeforeAnyReseedingFollowsSeedZero();
    void reseedingWithZeroThenRestartsIt();
};

namespace {

std::int32_t Scaled(std::uint32_t y, std::int32_t n)
{
    return static_cast<std::int32_t>((std::uint64_t{y} * static_cast<std::uint64_t>(n)) >> 32);
}

void CompareWithSeedZero(int count)
{
    std::mt19937 reference(0);
    for (int i = 0; i < count; ++i)
        QCOMPARE(DrawRandom(21), Scaled(static_cast<std::uint32_t>(reference()), 21));
}

} // namespace

void RandomSourceUnseededTest::drawBeforeAnyReseedingFollowsSeedZero()
{
    CompareWithSeedZero(1000);
}

void RandomSourceUnseededTest::reseedingWithZeroThenRestartsIt()
{
    // The first draw took up 0 and left its complement as the taken seed, so 0 is new again.
    ReseedRandomSource(0);
    CompareWithSeedZero(1000);
}

QTEST_GUILESS_MAIN(RandomSourceUnseededTest)
#include "tst_random_source_unseeded.moc"
