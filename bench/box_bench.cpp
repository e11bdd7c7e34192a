// SPDX-License-Identifier: MIT
// Every box appears at once, whatever the input: the error box for a typed
// text of any length (through the core's reading, as OBLICZ fails) and the box
// of a data file that is not opened under the longest name a system gives,
// each beside the baseline of a bare QMessageBox with one letter, shown and
// closed the same way in the same run. The window's offscreen platform; a box
// is closed as soon as its loop runs, so each figure is its making, laying out
// and showing.
//   box-bench [--benchmark_filter=...]      (ratios: each row over "baseline")
#include "core/data_file.h"
#include "core/numtext.h"
#include "platform/dialogs.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <string>

namespace {

// Closes the box that the next nested loop shows.
void closeOnceShown()
{
    QTimer::singleShot(0, [] {
        if (QWidget* box = QApplication::activeModalWidget()) box->close();
    });
}

void baseline(benchmark::State& state)
{
    for (auto _ : state) {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("nity"), QStringLiteral("x"));
        closeOnceShown();
        box.exec();
    }
}
BENCHMARK(baseline)->Unit(benchmark::kMillisecond);

// A typed thickness of state.range(0) characters that is not a number.
void typedText(benchmark::State& state)
{
    const std::string text = std::string(static_cast<std::size_t>(state.range(0)) - 1, '7') + "x";
    for (auto _ : state) {
        closeOnceShown();
        platform::guard([&] { benchmark::DoNotOptimize(core::readReal(text, ",")); });
    }
    state.SetLabel(std::to_string(text.size()) + " characters");
}
BENCHMARK(typedText)->Arg(3)->Arg(256)->Arg(32767)->Arg(900000)->Unit(benchmark::kMillisecond);

// A data file not opened, named by a path of state.range(0) bytes.
void notOpened(benchmark::State& state)
{
    std::string path;
    while (path.size() + 11 < static_cast<std::size_t>(state.range(0))) path += "/folder-name";
    path.resize(static_cast<std::size_t>(state.range(0)) - 5, 'n');
    path += ".nity";
    const QString message = QString::fromStdString(core::notOpenedMessage(path, "to jest folder, nie plik"));
    for (auto _ : state) {
        closeOnceShown();
        platform::showErrorBox(message);
    }
}
BENCHMARK(notOpened)->Arg(64)->Arg(4096)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    core::setDecimalSeparator(",");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
