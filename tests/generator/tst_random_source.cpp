// SPDX-License-Identifier: GPL-3.0-or-later
#include "generator/random_source.h"

#include <QTest>

#include <chrono>
#include <cstdint>
#include <limits>
#include <random>
#include <thread>
#include <vector>

namespace {

// What a draw with n must give for the engine output y.
std::int32_t Scaled(std::uint32_t y, std::int32_t n)
{
    return static_cast<std::int32_t>((std::uint64_t{y} * static_cast<std::uint64_t>(n)) >> 32);
}

std::vector<std::int32_t> Draws(int count, std::int32_t n)
{
    std::vector<std::int32_t> draws;
    for (int i = 0; i < count; ++i)
        draws.push_back(DrawRandom(n));
    return draws;
}

// More than three blocks of 624 words, so that the block is regenerated several times.
constexpr int LongRun = 2000;

} // namespace

class RandomSourceTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void drawScalesMersenneTwisterOutput_data();
    void drawScalesMersenneTwisterOutput();
    void reseedingWithTheSameValueRestartsTheSequence();
    void onlyTheLastReseedingCounts();
    void reseedingWithTheTakenComplementContinues();
    void tickSourcePinsTheSeed();
    void systemTicksSeedTheSource();
};

void RandomSourceTest::init()
{
    // Leave the source on a seed that no case below uses, so that every case starts from a
    // taken seed of its own choosing.
    ReseedRandomSource(123456789);
    DrawRandom(2);
}

void RandomSourceTest::cleanup()
{
    SetTickSource({});
}

void RandomSourceTest::drawScalesMersenneTwisterOutput_data()
{
    QTest::addColumn<std::uint32_t>("seed");
    QTest::addColumn<std::int32_t>("n");

    QTest::newRow("seed 1, coin") << 1u << 2;
    QTest::newRow("seed 1, factor") << 1u << 11;
    QTest::newRow("seed 10, coefficient") << 10u << 21;
    QTest::newRow("seed 0, coefficient") << 0u << 21;
    QTest::newRow("seed 5489, one value only") << 5489u << 1;
    QTest::newRow("largest seed, largest n")
        << 0xFFFFFFFFu << std::numeric_limits<std::int32_t>::max();
    QTest::newRow("seed 2^31, n 1000") << 0x80000000u << 1000;
}

void RandomSourceTest::drawScalesMersenneTwisterOutput()
{
    QFETCH(std::uint32_t, seed);
    QFETCH(std::int32_t, n);

    std::mt19937 reference(seed);
    ReseedRandomSource(seed);
    for (int i = 0; i < LongRun; ++i) {
        const std::int32_t expected = Scaled(static_cast<std::uint32_t>(reference()), n);
        const std::int32_t drawn = DrawRandom(n);
        if (drawn != expected)
            QFAIL(qPrintable(
                QStringLiteral("draw %1: got %2, expected %3").arg(i).arg(drawn).arg(expected)));
        QVERIFY(drawn >= 0 && drawn < n);
    }
}

void RandomSourceTest::reseedingWithTheSameValueRestartsTheSequence()
{
    ReseedRandomSource(7);
    const std::vector<std::int32_t> first = Draws(LongRun, 21);
    ReseedRandomSource(7);
    QCOMPARE(Draws(LongRun, 21), first);

    // Also in the middle of a block, as when two runs start within the same tick.
    ReseedRandomSource(7);
    Draws(3, 21);
    ReseedRandomSource(7);
    QCOMPARE(Draws(LongRun, 21), first);
}

void RandomSourceTest::onlyTheLastReseedingCounts()
{
    ReseedRandomSource(5);
    ReseedRandomSource(6);
    std::mt19937 reference(6);
    for (int i = 0; i < 10; ++i)
        QCOMPARE(DrawRandom(21), Scaled(static_cast<std::uint32_t>(reference()), 21));
}

void RandomSourceTest::reseedingWithTheTakenComplementContinues()
{
    // Taking up the seed 1 stores its complement as both seed and taken seed; reseeding with
    // that complement changes nothing, so the sequence of the seed 1 goes on.
    std::mt19937 reference(1);
    ReseedRandomSource(1);
    for (int i = 0; i < 5; ++i)
        QCOMPARE(DrawRandom(21), Scaled(static_cast<std::uint32_t>(reference()), 21));
    ReseedRandomSource(~1u);
    for (int i = 0; i < 5; ++i)
        QCOMPARE(DrawRandom(21), Scaled(static_cast<std::uint32_t>(reference()), 21));
}

void RandomSourceTest::tickSourcePinsTheSeed()
{
    SetTickSource([] { return 10u; });
    ReseedRandomSourceFromTicks();
    std::mt19937 reference(10);
    for (int i = 0; i < 10; ++i)
        QCOMPARE(DrawRandom(21), Scaled(static_cast<std::uint32_t>(reference()), 21));

    // A tick count close to the wrap works like any other seed.
    const TickSource previous = SetTickSource([] { return 0xFFFFFFFFu; });
    QVERIFY(previous);
    QCOMPARE(previous(), 10u);
    ReseedRandomSourceFromTicks();
    std::mt19937 wrapped(0xFFFFFFFFu);
    for (int i = 0; i < 10; ++i)
        QCOMPARE(DrawRandom(21), Scaled(static_cast<std::uint32_t>(wrapped()), 21));
}

void RandomSourceTest::systemTicksSeedTheSource()
{
    const std::uint32_t before = SystemTickCount();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    const std::uint32_t after = SystemTickCount();
    // Milliseconds, not seconds or microseconds. Windows counts them in steps of about
    // 15.6 ms, so 30 ms may read as one step; the upper bound is loose for a busy machine.
    const std::uint32_t elapsed = after - before;
    QVERIFY2(elapsed >= 15 && elapsed < 30000, qPrintable(QString::number(elapsed)));

    SetTickSource({});
    const std::uint32_t first = SystemTickCount();
    ReseedRandomSourceFromTicks();
    const std::uint32_t last = SystemTickCount();
    const std::vector<std::int32_t> drawn = Draws(4, std::numeric_limits<std::int32_t>::max());

    bool matched = false;
    for (std::uint32_t tick = first; !matched; ++tick) {
        std::mt19937 reference(tick);
        std::vector<std::int32_t> expected;
        for (int i = 0; i < 4; ++i)
            expected.push_back(Scaled(static_cast<std::uint32_t>(reference()),
                                      std::numeric_limits<std::int32_t>::max()));
        matched = expected == drawn;
        if (tick == last)
            break;
    }
    QVERIFY2(matched, "the draws follow no seed between the tick counts read around the reseeding");
}

QTEST_GUILESS_MAIN(RandomSourceTest)
#include "tst_random_source.moc"
