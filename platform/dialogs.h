#pragma once
// The program's message boxes and the guard that turns a failed handler into
// the error box. Every box is modal to the whole program and centred on the screen.
#include <QString>

#include <exception>
#include <utility>

namespace platform {

// A failure that escaped a handler: the message (with its full stop, see
// core::withFullStop), the stop icon, one OK, the application title as caption.
void showErrorBox(const QString& message);

// A plain message: no icon, one OK, the application title as caption.
void showMessage(const QString& text);

// An information message: caption "Information", the information icon, one OK.
void showInformation(const QString& text);

// Line breaks as the message boxes show them: a carriage return, alone or
// followed by a line feed, breaks the line.
QString withLineBreaks(QString text);

// Runs one event handler. A failure ends the handler where it happened; what it
// changed before stays changed and the failure is shown in the error box.
// Nothing is let through to Qt's event loop.
template <class Handler>
void guard(Handler&& handler) noexcept
{
    try {
        std::forward<Handler>(handler)();
    } catch (const std::exception& failure) {
        showErrorBox(QString::fromUtf8(failure.what()));
    } catch (...) {
        showErrorBox(QStringLiteral("Unknown error"));
    }
}

}  // namespace platform
