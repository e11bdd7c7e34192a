// SPDX-License-Identifier: MIT
#pragma once
// The program's message boxes and the guard that turns a failed handler into
// the error box. Every box is modal to the whole program and centred on the
// screen; it is a dialog of fixed size with only a close box, kept above the
// window it was opened from, and it cannot be minimised (a minimised modal box
// would leave the program blocked with nothing on screen to close).
//
// A box shows its text with control pictures (see withVisibleControls) and
// breaks a run too long for its width between any two characters, by putting
// invisible break chances (U+200B) into it. Those are the box's own: Ctrl+C,
// a copied selection and assistive software get the text as it is shown,
// without them. Ctrl+C copies the whole box, as on Windows:
//   "---------------------------\n"
//   "nity\n"
//   "---------------------------\n"
//   "'1\u24005' is not a valid floating point value.\n"
//   "---------------------------\n"
//   "OK   \n"
//   "---------------------------\n"
#include "core/errors.h"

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

// Characters a box cannot show as they are, made visible (core/box_text.h): the
// C0 controls but the tab and DEL as their control pictures, the C1 controls and
// the marks that change the direction of the text as the replacement mark.
// Nothing is dropped, so a text with a NUL in it is shown whole, and a typed
// mark cannot reorder the message around it:
//   "'1\0x'" -> "'1\u2400x'"    "\u0085" -> "\uFFFD"    "'\u202Eab'" -> "'\uFFFDab'"
// Line feeds stay (they break the line) and tabs stay (they show as spacing).
// The box lays its text out left to right, whatever letters it begins with.
QString withVisibleControls(QString text);

// Runs one event handler. A failure ends the handler where it happened; what it
// changed before stays changed and the failure is shown in the error box.
// Nothing is let through to Qt's event loop.
template <class Handler>
void guard(Handler&& handler) noexcept
{
    try {
        std::forward<Handler>(handler)();
    } catch (const core::Error& failure) {
        showErrorBox(QString::fromStdString(failure.message()));
    } catch (const std::exception& failure) {
        showErrorBox(QString::fromUtf8(failure.what()));
    } catch (...) {
        showErrorBox(QStringLiteral("Unknown error"));
    }
}

}  // namespace platform
