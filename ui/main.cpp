// SPDX-License-Identifier: MIT
// Start-up: the command line (command_line.h), then the application object; a
// file for the user's window that already runs goes there and this start ends
// (platform/single_window.h); otherwise the main window, then the hidden
// formulas window, then the event loop until the main window is closed.
#include "KOd.h"
#include "command_line.h"
#include "core/box_text.h"
#include "core/version.h"
#include "data_actions.h"
#include "platform/application.h"
#include "platform/language.h"
#include "platform/single_window.h"
#include "wzor.h"

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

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

// The files after the first, named on stderr as not opened.
void nameIgnored(const std::vector<std::string>& files)
{
    if (files.size() < 2) return;
    std::string line = "nity: one file is opened at a time; not opened:";
    for (std::size_t i = 1; i < files.size(); ++i) line += " '" + core::withVisibleControls(files[i]) + "'";
    std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace

int main(int argc, char* argv[])
{
    const ui::CommandLine line = ui::readCommandLine(std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
    if (line.answer == ui::CommandLine::Answer::Help) {
        std::fputs(ui::kUsage, stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (line.answer == ui::CommandLine::Answer::Version) {
        const std::string version = std::string(core::kProgramName) + " " + std::string(core::kVersion) + "\n";
        std::fputs(version.c_str(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (!line.error.empty()) {
        std::fprintf(stderr, "nity: %s (see nity --help)\n", line.error.c_str());
        return 2;
    }
    nameIgnored(line.files);
    const QString file = line.files.empty() ? QString() : QFile::decodeName(line.files.front().c_str());

    // Qt is handed its own options and nothing else.
    char fallbackName[] = "nity";
    std::vector<char*> programArgv{argc > 0 ? argv[0] : fallbackName};
    std::vector<std::string> qtArguments = line.qtArguments;
    for (std::string& argument : qtArguments) programArgv.push_back(argument.data());
    programArgv.push_back(nullptr);
    int programArgc = int(programArgv.size()) - 1;
    previousHandler = qInstallMessageHandler(holdStartupMessage);
    QApplication app(programArgc, programArgv.data());
    qInstallMessageHandler(previousHandler);
    for (const HeldMessage& held : std::as_const(heldMessages)) {
        const QMessageLogContext context(held.file.constData(), held.line, held.function.constData(),
                                         held.category.constData());
        qt_message_output(held.type, context, held.text);
    }
    heldMessages.clear();
    // A file for the user's running window opens there, and this start ends.
    if (!file.isEmpty() && platform::passToRunningProgram(file)) return 0;
    platform::startApplication(app);
    // Polish unless English is asked for: the program is Polish whatever the system's language.
    std::optional<core::Language> language = line.language;
    if (!language) language = platform::rememberedLanguage();
    platform::useLanguage(language.value_or(core::Language::Polish));

    // The grade tables are constant data, complete before this point.
    Form1 = new TForm1;
    Form2 = new TForm2;
    Form1->show();
    auto* data = Form1->findChild<DataActions*>();
    if (!file.isEmpty()) data->openAfterActivation(file);
    // Files named to later starts, as if named to this one.
    platform::WindowServer server;
    QObject::connect(&server, &platform::WindowServer::fileRequested, data, &DataActions::openFromLaterStart);
    server.listen();
    app.exec();

    delete Form2;
    delete Form1;
    return 0;
}
