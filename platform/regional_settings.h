// SPDX-License-Identifier: MIT
#pragma once
// Windows announces a change of the user's regional settings to every
// top-level window (WM_SETTINGCHANGE with "intl"). The program keeps one
// hidden top-level window of its own for it, whatever Qt platform plugin runs,
// and takes the decimal separator again on each announcement, so the next
// calculation uses the new one. Other systems tell Qt (QEvent::LocaleChange,
// see LocaleWatch).
class QObject;

namespace platform {

// Starts listening, for as long as `owner` lives. Windows only.
void followRegionalSettings(QObject* owner);

}  // namespace platform
