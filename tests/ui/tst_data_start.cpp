// SPDX-License-Identifier: MIT
// `nity FILE.nity`: the program as it ships, started with a data file, opens
// it once the first activation has filled the lists.
#define main nityMain
#include "../../ui/main.cpp"
#undef main

#include "support.h"

#include "core/data_file.h"

#include <QComboBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QtTest>

#include <cstdio>

// Runs the program's real entry point on a data file and checks the main window from inside its
// event loop. main writes the case and calls nityMain; a startup hook has by then queued a zero
// timer, which runs this test once the loop turns and then closes Form1. The result reaches main
// through the shared variable failures, which is read only after nityMain has returned.
class DataStartTest : public QObject {
    Q_OBJECT
private slots:
    void fileOpenedAfterFirstActivation();
};

void DataStartTest::fileOpenedAfterFirstActivation()
{
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    // Polls, because the window can be active before the file has been opened. The plain
    // comparisons below rely on this wait.
    QTRY_COMPARE(support::textOf("Edit2"), QStringLiteral("100"));
    QCOMPARE(support::list("ComboBox1")->count(), 18);
    QCOMPARE(support::list("ComboBox1")->currentIndex(), 2);
    QCOMPARE(support::textOf("ComboBox2"), QStringLiteral("St3N"));
    QCOMPARE(support::textOf("Edit3"), QStringLiteral("120"));
    QCOMPARE(support::textOf("Edit5"), QStringLiteral("75"));
    QCOMPARE(support::textOf("Edit1"), QStringLiteral("8"));
    QCOMPARE(support::textOf("Label8"), QStringLiteral("0"));  // not calculated
    QVERIFY(support::control("Image1")->isVisible() && !support::control("Image2")->isVisible());
}

namespace {

// Stays -1 until qExec has returned, so a run in which the timer never fired cannot pass as zero
// failures.
int failures = -1;

void onceTheLoopRuns()
{
    QTimer::singleShot(0, [] {
        DataStartTest test;
        failures = QTest::qExec(&test);
        Form1->close();
    });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(onceTheLoopRuns)

int main(int, char*[])
{
    QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    qunsetenv("XDG_RUNTIME_DIR");  // a window of its own, whatever else runs
    core::CaseData data;
    data.plate = {"St3S", 2};
    data.rivet = {"St3N", 2};
    data.thickness = "8";
    data.force = "100";
    data.perRow = "2";
    data.jointKind = core::CoverPlate;
    const QString path = dir.filePath(QStringLiteral("przypadek A.nity"));
    QFile file(path);
    const std::string text = core::writeCaseData(data);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), qint64(text.size())) != qint64(text.size())) return 1;
    file.close();
    QByteArray program = "nity", argument = QFile::encodeName(path);
    // The two byte arrays own these characters and must outlive the call to nityMain.
    char* argv[] = {program.data(), argument.data(), nullptr};
    const int exitCode = nityMain(2, argv);
    if (exitCode != 0) std::fprintf(stderr, "FAIL: exit code %d\n", exitCode);
    return failures == 0 && exitCode == 0 ? 0 : 1;
}

#include "tst_data_start.moc"
