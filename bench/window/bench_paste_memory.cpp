// SPDX-License-Identifier: GPL-3.0-or-later
// Memory that pasting long texts leaves behind, through the real window: the count field's
// text and the value field's text (during a run) are pasted over again and again, each time
// with a new text of 32,767 digits, as a learner holding Ctrl+V over a selection would.
// Prints the heap in use after each block of pastes and the growth per paste.
// Usage: bench_paste_memory [pastes]

#include "window/tform1.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <malloc.h>

namespace {

// Bytes the program holds on the heap now, large blocks (which the allocator maps on their
// own) included; unlike the resident size it does not lag behind frees kept for later.
double HeapMiB()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

// A different long text each time, so that no paste leaves the text as it was.
QString LongDigits(int paste)
{
    return QString(32'767, QLatin1Char('1' + paste % 9));
}

void PasteOver(QLineEdit* field, int paste)
{
    QGuiApplication::clipboard()->setText(LongDigits(paste));
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

void Measure(const char* name, QLineEdit* field, int pastes)
{
    // One paste first, so that buffers Qt sets up once are not counted.
    PasteOver(field, 0);
    QCoreApplication::processEvents();
    const double before = HeapMiB();
    std::printf("%s: heap %.1f MiB before\n", name, before);
    const int block = pastes >= 5 ? pastes / 5 : 1;
    double afterFirstBlock = before;
    double after = before;
    for (int paste = 1; paste <= pastes; ++paste) {
        PasteOver(field, paste);
        QCoreApplication::processEvents();
        if (paste % block == 0 || paste == pastes) {
            after = HeapMiB();
            if (paste == block)
                afterFirstBlock = after;
            std::printf("%s: heap %.1f MiB after %d pastes\n", name, after, paste);
        }
    }
    // The steady growth leaves out the first block, where caches and capacities settle.
    std::printf("%s: %.1f KiB per paste overall, %.1f KiB per paste after the first %d; "
                "the field holds %lld characters\n",
                name, (after - before) * 1024.0 / pastes,
                pastes > block ? (after - afterFirstBlock) * 1024.0 / (pastes - block) : 0.0, block,
                static_cast<long long>(field->text().size()));
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const int pastes = argc > 1 ? std::atoi(argv[1]) : 60;
    if (pastes <= 0) {
        std::fprintf(stderr, "usage: bench_paste_memory [pastes]\n");
        return 2;
    }

    TForm1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) {
        std::fprintf(stderr, "bench_paste_memory: the window was not shown\n");
        return 1;
    }

    Measure("EquTotal", form.EquTotal, pastes);

    // A run under way, so that the value field is the one the learner types into.
    QTest::keyClick(form.EquTotal, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(form.EquTotal, QStringLiteral("10"));
    QTest::mouseClick(form.ButtonStart, Qt::LeftButton);
    Measure("SolSolution", form.SolSolution, pastes);
    return 0;
}
