// SPDX-License-Identifier: MIT
// The window's command line: Qt's own options go to Qt and are never files,
// unknown options and missing values are refused, of several files the first
// counts. The real program answers a refused line on stderr with status 2,
// before any display is needed.
#include "command_line.h"

#include <QProcess>
#include <QtTest/QtTest>

#include <string>
#include <vector>

using Words = std::vector<std::string>;
Q_DECLARE_METATYPE(Words)

namespace {

// Converts with toStdString, which gives UTF-8. The tests use it for the input and for the
// expected lists alike, so both sides are compared in the parser's own types.
Words words(const QStringList& list)
{
    Words result;
    for (const QString& word : list) result.push_back(word.toStdString());
    return result;
}

}  // namespace

// Qt Test pairs each slot with the one named the same plus "_data" and runs it once per row, so
// renaming one of a pair means renaming both. The first two pairs call ui::readCommandLine in this
// process, the third runs the built program.
class CommandLineTest : public QObject {
    Q_OBJECT
private slots:
    void read_data();
    void read();
    void refused_data();
    void refused();
    void programRefusesBeforeAnyDisplay_data();
    void programRefusesBeforeAnyDisplay();
};

void CommandLineTest::read_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("qt");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("language");
    // The answer travels as an int, which Qt Test can store and print without registering the enum
    // as a metatype.
    QTest::addColumn<int>("answer");
    using A = ui::CommandLine::Answer;
    QTest::newRow("nothing") << QStringList{} << QStringList{} << QStringList{} << "" << int(A::None);
    QTest::newRow("a file") << QStringList{"a.nity"} << QStringList{} << QStringList{"a.nity"} << "" << int(A::None);
    QTest::newRow("Qt's value not a file")
        << QStringList{"-platform", "offscreen", "a.nity"} << QStringList{"-platform", "offscreen"}
        << QStringList{"a.nity"} << "" << int(A::None);
    // Covers a value joined with "=", a value in the next word, and a flag without one, after one
    // dash or two. The empty file list shows that "T" and ":1" went with their options.
    QTest::newRow("Qt's options, each form")
        << QStringList{"-style=fusion", "--platform", "windows:fontengine=freetype", "-reverse", "-qwindowtitle", "T",
                       "-display", ":1"}
        << QStringList{"-style=fusion", "--platform", "windows:fontengine=freetype", "-reverse", "-qwindowtitle", "T",
                       "-display", ":1"}
        << QStringList{} << "" << int(A::None);
    // The word after an option that takes a value belongs to it whatever it looks like, so
    // "--help" is a window title here and the answer stays None.
    QTest::newRow("a value that looks like an option")
        << QStringList{"-qwindowtitle", "--help"} << QStringList{"-qwindowtitle", "--help"} << QStringList{} << ""
        << int(A::None);
    QTest::newRow("language, both forms, the last counting")
        << QStringList{"--lang", "en", "--lang=pl", "b.nity"} << QStringList{} << QStringList{"b.nity"} << "pl"
        << int(A::None);
    QTest::newRow("several files") << QStringList{"a.nity", "-reverse", "b.nity", "c.nity"} << QStringList{"-reverse"}
                                   << QStringList{"a.nity", "b.nity", "c.nity"} << "" << int(A::None);
    // "--" itself lands in neither list, and after it "--lang" is a file name that needs no value.
    QTest::newRow("after --, names only") << QStringList{"--", "-x.nity", "--lang"} << QStringList{}
                                          << QStringList{"-x.nity", "--lang"} << "" << int(A::None);
    QTest::newRow("a lone dash is a name") << QStringList{"-"} << QStringList{} << QStringList{"-"} << ""
                                           << int(A::None);
    // A request for help outranks the unknown option before it, and also the "--version" after it:
    // the first of the two requests counts.
    QTest::newRow("help beside a fault") << QStringList{"--bogus", "--help", "--version"} << QStringList{}
                                         << QStringList{} << "" << int(A::Help);
    QTest::newRow("version first") << QStringList{"--version", "--help"} << QStringList{} << QStringList{} << ""
                                   << int(A::Version);
}

void CommandLineTest::read()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, qt);
    QFETCH(QStringList, files);
    QFETCH(QString, language);
    QFETCH(int, answer);
    const ui::CommandLine line = ui::readCommandLine(words(arguments));
    // The error is compared only when no answer was asked for, because a row such as "help beside
    // a fault" is judged by its answer alone.
    if (answer == int(ui::CommandLine::Answer::None)) QCOMPARE(line.error, std::string());
    QCOMPARE(int(line.answer), answer);
    QCOMPARE(line.qtArguments, words(qt));
    QCOMPARE(line.files, words(files));
    // No language chosen becomes a null QString, which compares equal to the "" of the table.
    QCOMPARE(line.language ? QString::fromUtf8(core::languageCode(*line.language)) : QString(), language);
}

void CommandLineTest::refused_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");
    QTest::newRow("unknown option") << QStringList{"a.nity", "--bogus"} << "unknown option '--bogus'";
    QTest::newRow("unknown short option") << QStringList{"-x"} << "unknown option '-x'";
    // "-reverse" alone is accepted in read_data; with "=1" the whole word is refused and quoted.
    QTest::newRow("a flag of Qt's with a value") << QStringList{"-reverse=1"} << "unknown option '-reverse=1'";
    QTest::newRow("--lang without its value") << QStringList{"--lang"} << "--lang needs a value (pl or en)";
    QTest::newRow("Qt's option without its value") << QStringList{"a.nity", "-platform"} << "-platform needs a value";
    QTest::newRow("unknown language") << QStringList{"--lang", "de"} << "unknown language 'de' (pl or en)";
    QTest::newRow("the first fault named") << QStringList{"--one", "--two"} << "unknown option '--one'";
    // The escape character is shown as the printable symbol U+241B, so the message cannot drive
    // the terminal; the "[2J" after it stays as plain text.
    QTest::newRow("controls made visible") << QStringList{"--a\x1b[2J"} << "unknown option '--a\u241b[2J'";
}

void CommandLineTest::refused()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);
    QCOMPARE(QString::fromStdString(ui::readCommandLine(words(arguments)).error), error);
}

void CommandLineTest::programRefusesBeforeAnyDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");
    QTest::newRow("unknown option") << QStringList{"--bogus"} << "nity: unknown option '--bogus' (see nity --help)\n";
    QTest::newRow("missing value") << QStringList{"--lang"} << "nity: --lang needs a value (pl or en) (see nity --help)\n";
    QTest::newRow("Qt's missing value") << QStringList{"-style"} << "nity: -style needs a value (see nity --help)\n";
}

void CommandLineTest::programRefusesBeforeAnyDisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);
    QProcess nity;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Without these variables a program that opened its display before reading the command line
    // would fail in another way, and the checks on status and stderr would notice.
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    nity.setProcessEnvironment(environment);
    nity.start(QStringLiteral(NITY_PROGRAM), arguments);
    QVERIFY(nity.waitForFinished(20000));
    QCOMPARE(nity.exitStatus(), QProcess::NormalExit);
    QCOMPARE(nity.exitCode(), 2);
    // The whole of stderr is compared, so one extra warning from Qt fails the row too.
    QCOMPARE(QString::fromUtf8(nity.readAllStandardError()), error);
    QCOMPARE(nity.readAllStandardOutput(), QByteArray());
}

// The guiless main creates only a QCoreApplication, so this test needs no display of its own.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "tst_command_line.moc"
