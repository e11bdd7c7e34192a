// SPDX-License-Identifier: MIT
// Start-up: the application object, then the main window, then the hidden
// formulas window, then the event loop until the main window is closed.
#include "KOd.h"
#include "core/version.h"
#include "data_actions.h"
#include "platform/application.h"
#include "platform/language.h"
#include "wzor.h"

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <cstdlib>
#include <utility>

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr const char* kUsage = R"(Usage: nity [--lang pl|en] [--help | --version] [FILE.nity]

Opens the window "Połączenia nitowe", which sizes a riveted joint between two
steel plates in tension, with the inputs of the data file FILE.nity when one
is named. Any other argument is ignored.
  --lang pl|en  the window's language for this run (default: the one chosen in
                the context menu's "Język / Language", or else Polish)
  --help        show this text and exit
  --version     show the program's name and version and exit

The same calculation from the command line: nity-calc --help.
)";

// --help and --version are answered before any window or display is needed;
// the first of them on the command line counts.
bool answeredFromCommandLine(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(kUsage, stdout);
            return true;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            const std::string line = std::string(core::kProgramName) + " " + std::string(core::kVersion) + "\n";
            std::fputs(line.c_str(), stdout);
            return true;
        }
    }
    return false;
}

// --lang LANGUAGE or --lang=LANGUAGE, the last one counting; false, with the
// reason on stderr, for a language the program does not speak.
bool languageFromCommandLine(int argc, char* argv[], std::optional<core::Language>& language)
{
    for (int i = 1; i < argc; ++i) {
        std::string_view value;
        if (std::strcmp(argv[i], "--lang") == 0 && i + 1 < argc)
            value = argv[++i];
        else if (std::strncmp(argv[i], "--lang=", 7) == 0)
            value = argv[i] + 7;
        else
            continue;
        language = core::languageFromCode(value);
        if (!language) {
            std::fprintf(stderr, "nity: unknown language '%.*s' (pl or en)\n", int(value.size()), value.data());
            return false;
        }
    }
    return true;
}

// Qt's messages while the application object is made: kept, and passed on once
// it stands. Without a usable display Qt ends the process (abort, exit 134, and a
// hint to reinstall); one line and exit status 1 say it instead.
QtMessageHandler previousHandler = nullptr;
struct HeldMessage {
    QtMsgType type;
    QByteArray file, function, category;
    int line;
    QString text;
};
QList<HeldMessage> heldMessages;
QString lastWarning;

void holdStartupMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg) {
        // Qt's own warning names no display when DISPLAY is unset or empty: the line says which one was tried.
        const QByteArray display = qgetenv("DISPLAY");
        QString tried = lastWarning;
        if (tried.endsWith(u"display ") || tried.endsWith(u"display"))
            tried = tried.trimmed() + (display.isEmpty() ? QStringLiteral(": DISPLAY is not set")
                                                         : QStringLiteral(" ") + QString::fromLocal8Bit(display));
        const QString reason = tried.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(tried);
        std::fprintf(stderr, "nity: no display could be opened%s; set DISPLAY or WAYLAND_DISPLAY\n",
                     reason.toLocal8Bit().constData());
        std::fflush(stderr);
        std::_Exit(1);
    }
    if (type == QtWarningMsg || type == QtCriticalMsg) lastWarning = message.section(u'\n', 0, 0);
    heldMessages.append({type, context.file, context.function, context.category, context.line, message});
}

// The data file to open: the first argument that is not an option (nor the
// language after --lang), or the one after "--".
QString fileArgument(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0) return i + 1 < argc ? QFile::decodeName(argv[i + 1]) : QString();
        if (std::strcmp(argv[i], "--lang") == 0) {
            ++i;
            continue;
        }
        if (argv[i][0] != '-') return QFile::decodeName(argv[i]);
    }
    return {};
}

}  // namespace

int main(int argc, char* argv[])
{
    if (answeredFromCommandLine(argc, argv)) return std::fflush(stdout) == 0 ? 0 : 1;
    std::optional<core::Language> language;
    if (!languageFromCommandLine(argc, argv, language)) return 2;

    // The window takes no arguments; Qt is not handed any either.
    char fallbackName[] = "nity";
    char* programArgv[] = {argc > 0 ? argv[0] : fallbackName, nullptr};
    int programArgc = 1;
    previousHandler = qInstallMessageHandler(holdStartupMessage);
    QApplication app(programArgc, programArgv);
    qInstallMessageHandler(previousHandler);
    for (const HeldMessage& held : std::as_const(heldMessages)) {
        const QMessageLogContext context(held.file.constData(), held.line, held.function.constData(),
                                         held.category.constData());
        qt_message_output(held.type, context, held.text);
    }
    heldMessages.clear();
    platform::startApplication(app);
    // Polish unless English is asked for: the program is Polish whatever the system's language.
    if (!language) language = platform::rememberedLanguage();
    platform::useLanguage(language.value_or(core::Language::Polish));

    // The grade tables are constant data, complete before this point.
    Form1 = new TForm1;
    Form2 = new TForm2;
    Form1->show();
    if (const QString file = fileArgument(argc, argv); !file.isEmpty())
        Form1->findChild<DataActions*>()->openAfterActivation(file);
    app.exec();

    delete Form2;
    delete Form1;
    return 0;
}
