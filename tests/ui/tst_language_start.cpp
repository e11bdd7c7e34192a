// SPDX-License-Identifier: MIT
// The program as it ships chooses its language at start: Polish, whatever the
// system's; English when the menu's choice is remembered or --lang en is
// given, --lang winning over the remembered choice for its run, which stores
// nothing. One case per run (ctest gives its name):
//   tst_language_start CASE    CASE: plain, remembered-en, remembered-en-lang-pl, lang-en, lang-xx
#define main nityMain
#include "../../ui/main.cpp"
#undef main

#include "support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QtTest>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

QString expectedCaption;  // of the main window
int failures = -1;

class LanguageStartTest : public QObject {
    Q_OBJECT
private slots:
    void startsInItsLanguage()
    {
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        QCOMPARE(Form1->windowTitle(), expectedCaption);
        const bool english = expectedCaption == QStringLiteral("Riveted joints");
        QCOMPARE(support::textOf("ComboBox1"), english ? QStringLiteral("Other") : QStringLiteral("Inny"));
        QCOMPARE(support::textOf("Button1"), english ? QStringLiteral("CALCULATE") : QStringLiteral("OBLICZ"));
        QCOMPARE(core::language(), english ? core::Language::English : core::Language::Polish);
    }
};

void onceTheLoopRuns()
{
    QTimer::singleShot(0, [] {
        LanguageStartTest test;
        failures = QTest::qExec(&test);
        Form1->close();
    });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(onceTheLoopRuns)

int main(int argc, char* argv[])
{
    const std::string name = argc > 1 ? argv[1] : "";
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("config"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
    qunsetenv("XDG_RUNTIME_DIR");  // a window of its own, whatever else runs
    qputenv("LANGUAGE", "en");  // the system's language, which the program does not follow
    const QString settings = config + QStringLiteral("/nity/nity.conf");
    if (name.rfind("remembered-en", 0) == 0) {
        QDir().mkpath(config + QStringLiteral("/nity"));
        QFile file(settings);
        if (!file.open(QIODevice::WriteOnly) || file.write("[General]\nlanguage=en\n") < 0) return 1;
    }
    std::vector<std::string> words{"nity"};
    if (name == "remembered-en-lang-pl") words.insert(words.end(), {"--lang", "pl"});
    if (name == "lang-en") words.insert(words.end(), {"--lang", "en"});
    if (name == "lang-xx") words.insert(words.end(), {"--lang=xx"});
    std::vector<char*> args;
    for (std::string& word : words) args.push_back(word.data());
    args.push_back(nullptr);
    expectedCaption = name == "remembered-en" || name == "lang-en" ? QStringLiteral("Riveted joints")
                                                                     : QStringLiteral("Połączenia nitowe");
    const int exitCode = nityMain(int(words.size()), args.data());
    if (name == "lang-xx") return exitCode == 2 && failures == -1 ? 0 : 1;  // refused before any window
    if (exitCode != 0) std::fprintf(stderr, "FAIL: exit code %d\n", exitCode);
    // A run that chose nothing in the menu leaves the settings as they were.
    const bool untouched = name.rfind("remembered-en", 0) == 0 ? QFile::exists(settings) : !QFile::exists(config);
    if (!untouched) std::fprintf(stderr, "FAIL: the settings were touched\n");
    return failures == 0 && exitCode == 0 && untouched ? 0 : 1;
}

#include "tst_language_start.moc"
