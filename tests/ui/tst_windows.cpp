// SPDX-License-Identifier: MIT
// What the window does on Windows only (cross-built, run under wine): the
// decimal separator follows the regional settings when Windows announces a
// change, and the message boxes write with the system's message font.
#include "KOd.h"
#include "core/calculation.h"
#include "core/numtext.h"
#include "platform/application.h"
#include "platform/fonts.h"
#include "support.h"
#include "wzor.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QtTest>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <string>

namespace {

constexpr int kSt3 = 2;
// Whole numbers only, so entering them does not depend on which decimal separator is in force;
// both calculations of a row can share this case.
const core::CalculationInput kCaseA = {"100", "8", "2", kSt3, kSt3, core::Lap};

std::wstring userSeparator()
{
    // Zeroed, so a failed query yields an empty string rather than stray characters.
    wchar_t setting[8] = {};
    GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, setting, 8);
    return setting;
}

// What Control Panel does: the user's setting changed, then announced to every top-level window.
void changeSeparator(const std::wstring& separator) { SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator.c_str()); }
// The send is synchronous: each window gets up to 2000 ms to handle the message, so a caller can
// check the effect right after this returns.
void announce(const wchar_t* area)
{
    SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(area), SMTO_ABORTIFHUNG, 2000,
                        nullptr);
}

std::map<QString, QString> calculated()
{
    support::BoxWatch closeAnyBox;
    support::enterInputs(kCaseA);
    support::clickButton("Button1");
    return support::outputTexts();
}

}  // namespace

class WindowsTest : public QObject {
    Q_OBJECT
private slots:
    // The user's own separator is read before the first change, and the comma is set before the
    // application starts, so start-up meets a known setting.
    void initTestCase()
    {
        saved_ = userSeparator();
        changeSeparator(L",");
        platform::startApplication(*qApp);
    }
    // The setting belongs to the user's profile and outlives this process, so it has to be put
    // back.
    void cleanupTestCase() { changeSeparator(saved_); }
    void init() { support::startWindows(); }
    void cleanup() { support::closeWindows(); }

    void separatorFollowsAnnouncement_data();
    void separatorFollowsAnnouncement();
    void boxesUseSystemMessageFont();

private:
    std::wstring saved_;
};

// Each row switches the system from comma to point and differs only in what is announced: "intl"
// must give ".", while another area or silence must leave ",".
void WindowsTest::separatorFollowsAnnouncement_data()
{
    QTest::addColumn<QString>("announced");  // empty: no announcement
    QTest::addColumn<QString>("separator");  // what the next calculation writes with
    QTest::newRow("regional settings announced") << "intl" << ".";
    QTest::newRow("another area announced") << "Environment" << ",";
    QTest::newRow("nothing announced") << "" << ",";
}

void WindowsTest::separatorFollowsAnnouncement()
{
    QFETCH(QString, announced);
    QFETCH(QString, separator);
    // Every row sets its own starting point, because a failed check returns early and skips the
    // reset at the end of the test.
    changeSeparator(L",");
    announce(L"intl");
    QCOMPARE(QString::fromStdString(core::decimalSeparator()), QStringLiteral(","));
    const auto before = calculated();
    QVERIFY(before.at(QStringLiteral("Label22")).contains(u','));

    changeSeparator(L".");
    // QString holds UTF-16 and wchar_t is 16 bits wide on Windows, so the cast passes the text
    // unchanged.
    if (!announced.isEmpty()) announce(reinterpret_cast<const wchar_t*>(announced.utf16()));
    QCOMPARE(QString::fromStdString(core::decimalSeparator()), separator);
    const auto after = calculated();
    const auto expected = support::expectedFor(kCaseA).texts;  // with the separator now in force
    for (const auto& [name, text] : expected) QCOMPARE(after.at(name), text);
    QVERIFY(after.at(QStringLiteral("Label22")).contains(separator));
    changeSeparator(L",");
    announce(L"intl");
}

void WindowsTest::boxesUseSystemMessageFont()
{
    NONCLIENTMETRICSW metrics = {};
    // Windows reads the structure's size from this field, so it must be set before the call.
    metrics.cbSize = sizeof metrics;
    QVERIFY(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0));
    QString family = QString::fromWCharArray(metrics.lfMessageFont.lfFaceName);
    wchar_t real[LF_FACESIZE] = {};  // "MS Shell Dlg" names another face
    // Counted in bytes, not characters. If no string value is found under the face's name, family
    // keeps the name from the metrics.
    DWORD size = sizeof real;
    if (RegGetValueW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\FontSubstitutes",
                     metrics.lfMessageFont.lfFaceName, RRF_RT_REG_SZ, nullptr, real, &size) == ERROR_SUCCESS)
        family = QString::fromWCharArray(real);
    QString seen;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Font and icon are copied out while the box is still there to be asked; "qt_msgbox_label" is
    // Qt's object name for the box's text label.
    support::BoxWatch watch(support::BoxWatch::Close::Enter, [&](QMessageBox* box) {
        seen = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->font().family();
        icon = box->icon();
    });
    support::clickButton("Button2");
    QCOMPARE(watch.boxes().size(), 1);
    QCOMPARE(icon, QMessageBox::Information);
    QCOMPARE(seen, family);
    // Were both names the same, the comparison above could not tell the system's font from the
    // program's.
    QVERIFY(family != platform::kProgramFamily);
    // The windows keep the faces the program carries.
    QVERIFY(!support::carriedFace(support::label("Label5")->font()).isEmpty());
}

QTEST_MAIN(WindowsTest)
#include "tst_windows.moc"
