// SPDX-License-Identifier: MIT
// The layer between the program and Qt: the application title, the message
// boxes and the handler guard, the focused-window record, window placing and
// the locale watch, labels sized to their text, lists loaded without completers,
// lists that build their popup when it is needed.
#include "support.h"

#include "core/errors.h"
#include "core/numtext.h"
#include "platform/activation.h"
#include "platform/application.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/fonts.h"
#include "platform/lists.h"
#include "platform/title.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QtTest>

using support::BoxWatch;

// Drives the platform layer from outside and compares what it does with written-out tables or with
// Qt's own widgets set up the same way. Tests that show windows wait until these are exposed or
// active, because frame sizes and activation settle only then. Message boxes run inside the call
// under test, so a BoxWatch has to exist before that call: it closes the box and keeps its
// properties for the checks afterwards. The focus record, the application name and the decimal
// separator belong to the whole process, not to one test.
class PlatformTest : public QObject {
    Q_OBJECT
private slots:
    void titleRule_data();
    void titleRule();
    void titleOfThisProgram();
    void lineBreaks_data();
    void lineBreaks();
    void guardShowsTheErrorBox_data();
    void guardShowsTheErrorBox();
    void guardReleasesTheMouse();
    void plainMessage();
    void focusRecord();
    void outerPlacement();
    void localeChange();
    void labelSizedToText_data();
    void labelSizedToText();
    void listsLoadWithoutCompleters();
    void dropDownPopupAsQts_data();
    void dropDownPopupAsQts();
};

// The rows fix the rule together: folders go, the file name is cut at its first full stop, the
// first character stays as it is and the rest turns lower case. RIVET.EXE gives Rivet, but rIVET
// gives rivet, since no letter is raised to a capital.
void PlatformTest::titleRule_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("capitals") << "/opt/nity/RIVET.EXE" << "Rivet";
    QTest::newRow("cut at the first full stop") << "/home/u/My.Calc.exe" << "My";
    QTest::newRow("lower case stays") << "plate.exe" << "plate";
    QTest::newRow("no extension") << "/usr/bin/nity" << "nity";
    QTest::newRow("full stop in a folder name") << "/opt/v1.2/Nity" << "Nity";
    QTest::newRow("mixed case after the first") << "/x/rIVET" << "rivet";
    // Ó and Ź have to be lowered as well, which a conversion limited to ASCII would miss, while
    // the Ł in front stays a capital.
    QTest::newRow("letters outside ASCII") << "/x/ŁÓDŹ.EXE" << "Łódź";
    // The cut falls before the first letter, so the title is empty; there is no fall-back to the
    // whole file name.
    QTest::newRow("name starting with a full stop") << "/x/.hidden" << "";
    QTest::newRow("no folder") << "Calc" << "Calc";
}

void PlatformTest::titleRule()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(platform::titleFromPath(path), title);
}

void PlatformTest::titleOfThisProgram()
{
    // The program's title follows its executable; applicationName carries it to the desktop.
    QCOMPARE(platform::applicationTitle(), QStringLiteral("tst_platform"));
    // The title is compared before this call, so it must be available without it; the application
    // name is read after it.
    platform::startApplication(*qApp);
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("tst_platform"));
    // Holds as long as no separate display name is set, because Qt then falls back to
    // applicationName.
    QVERIFY(QGuiApplication::applicationDisplayName() == QCoreApplication::applicationName());
}

void PlatformTest::lineBreaks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("lone carriage return") << "one\rtwo" << "one\ntwo";
    // The pair has to become one break, not two: replacing the carriage return by itself would
    // leave an empty line between the words.
    QTest::newRow("carriage return and line feed") << "one\r\ntwo" << "one\ntwo";
    QTest::newRow("line feed") << "one\ntwo" << "one\ntwo";
    QTest::newRow("none") << "one two" << "one two";
}

void PlatformTest::lineBreaks()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(platform::withLineBreaks(text), shown);
}

void PlatformTest::guardShowsTheErrorBox_data()
{
    // The number picks a branch of the switch in guardShowsTheErrorBox, which throws a different
    // type or message for each row.
    QTest::addColumn<int>("failure");
    QTest::addColumn<QString>("shown");
    QTest::newRow("floating-point fault") << 0 << "Floating point division by zero.";
    // This message already ends in a full stop and gets no second one, whereas the integer message
    // two rows down is thrown without one and shown with it.
    QTest::newRow("conversion ending in a full stop") << 1 << "Done.";
    // An empty message stays empty; no lone full stop is added to it.
    QTest::newRow("empty message") << 2 << "";
    QTest::newRow("markup shown as it is") << 3 << "<b>1</b> is not a valid integer value.";
    QTest::newRow("not a std::exception") << 4 << "Unknown error.";
}

void PlatformTest::guardShowsTheErrorBox()
{
    QFETCH(int, failure);
    QFETCH(QString, shown);
    BoxWatch watch(BoxWatch::Close::Escape);
    bool afterFailure = false;
    // guard must return normally after the throw, as an exception passing through it would keep
    // the checks below from running. The int in the default branch has no message to show, which
    // is why a fixed text is expected for it.
    platform::guard([&] {
        switch (failure) {
        case 0: throw core::FloatError(core::kDivisionByZero);
        case 1: throw core::ConversionError("Done.");
        case 2: throw core::Error("");
        case 3: throw core::ConversionError("<b>1</b> is not a valid integer value");
        default: throw 42;
        }
        afterFailure = true;
    });
    QVERIFY(!afterFailure);
    QCOMPARE(watch.boxes().size(), 1);
    const support::Box& box = watch.boxes().first();
    QCOMPARE(box.text, shown);
    QCOMPARE(box.title, platform::applicationTitle());
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttons, QStringList{QStringLiteral("OK")});
    QVERIFY(box.applicationModal && box.centred);
    QCOMPARE(box.textFace, QStringLiteral("Regular"));
}

void PlatformTest::guardReleasesTheMouse()
{
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Starts as something other than the expected value, so nullptr at the end shows that the
    // callback ran while the box was open and found no grabber.
    QWidget* grabbedWhileOpen = &window;
    BoxWatch watch(BoxWatch::Close::Enter, [&](QMessageBox*) { grabbedWhileOpen = QWidget::mouseGrabber(); });
    platform::guard([&] {
        // Fails with the grab still held, as a handler may in the middle of a drag. A grab that
        // outlived the failure would keep the mouse from reaching the box.
        window.grabMouse();
        throw core::FloatError(core::kOverflow);
    });
    QCOMPARE(watch.boxes().size(), 1);
    QCOMPARE(grabbedWhileOpen, nullptr);
}

// A plain message differs from guard's error box in having no icon. Its one button is both the
// default and the escape button, so Enter and Escape both close the box.
void PlatformTest::plainMessage()
{
    BoxWatch watch(BoxWatch::Close::Enter);
    platform::showMessage(QStringLiteral("Wpisana liczba"));
    QCOMPARE(watch.boxes().size(), 1);
    const support::Box& box = watch.boxes().first();
    QCOMPARE(box.title, platform::applicationTitle());
    QCOMPARE(box.text, QStringLiteral("Wpisana liczba"));
    QCOMPARE(box.icon, QMessageBox::NoIcon);
    QCOMPARE(box.buttons, QStringList{QStringLiteral("OK")});
    QVERIFY(box.okIsDefault && box.okIsEscape && box.applicationModal && box.centred);
    QCOMPARE(box.textFace, QStringLiteral("Regular"));
}

void PlatformTest::focusRecord()
{
    QWidget main, other;
    int activations = 0;
    // main gets a handler, other is recorded without one. The handler runs on the first activation
    // and again when main takes over from another recorded window, so the five checks of the count
    // below read 1, 1, 1, 1 and 2.
    platform::FocusRecord::instance().track(&main, [&] { ++activations; });
    platform::FocusRecord::instance().track(&other);
    const auto activate = [](QWidget* window) {
        window->show();
        window->activateWindow();
        // Activation arrives through the event loop, so each step waits for it before the count is
        // read.
        return QTest::qWaitForWindowActive(window);
    };
    QVERIFY(activate(&main));
    QCOMPARE(activations, 1);
    QCOMPARE(platform::FocusRecord::instance().current(), &main);
    // A window that is not recorded (a stand-in for a dialog) and back: nothing.
    QWidget untracked;
    QVERIFY(activate(&untracked));
    QVERIFY(activate(&main));
    QCOMPARE(activations, 1);
    // A box opened and closed: nothing.
    {
        BoxWatch watch;
        platform::showMessage(QStringLiteral("x"));
        QCOMPARE(watch.boxes().size(), 1);
    }
    // The box may have taken the activation with it, so main is made active again before the count
    // is checked.
    QVERIFY(activate(&main));
    QCOMPARE(activations, 1);
    // The other program window and back: the handler runs again.
    QVERIFY(activate(&other));
    QCOMPARE(platform::FocusRecord::instance().current(), &other);
    QCOMPARE(activations, 1);
    QVERIFY(activate(&main));
    QCOMPARE(activations, 2);
}

void PlatformTest::outerPlacement()
{
    // The offscreen platform frames its windows, so the client area gets smaller.
    QWidget window;
    // The rectangle is the outer one, frame included, and is given before the window is shown. The
    // comparison waits for exposure because the frame's size is not settled earlier.
    platform::placeWindow(&window, QRect(120, 80, 400, 300));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.frameGeometry(), QRect(120, 80, 400, 300));
    // Equality is allowed too, for a frame without side borders.
    QVERIFY(window.geometry().width() <= 400);
    // Once placed, a later resize by the user is left alone.
    window.resize(200, 100);
    // Lets queued events run first, so that a placement still pending would show up in the size.
    QCoreApplication::processEvents();
    QCOMPARE(window.size(), QSize(200, 100));
}

void PlatformTest::localeChange()
{
    platform::LocaleWatch watch(qApp);
    // An unusual separator goes in first, so that the comparison at the end depends on the watch
    // having replaced it.
    core::setDecimalSeparator("#");
    QEvent change(QEvent::LocaleChange);
    // sendEvent delivers at once, so the watch must have done its work when the call returns,
    // without a turn of the event loop.
    QCoreApplication::sendEvent(qApp, &change);
    QCOMPARE(core::decimalSeparator(), core::localeDecimalSeparator());
}

// The rows pick texts for which a plain width measurement and QLabel may disagree: tabs, line
// feeds, markup, right-to-left letters, blanks and nothing at all. No row carries an expected
// size, since that would depend on the font engine; the test asks a QLabel instead.
void PlatformTest::labelSizedToText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<bool>("wordWrap");
    QTest::newRow("caption") << "Grubość blach [mm]" << 13 << true << int(Qt::AlignLeft | Qt::AlignVCenter) << false;
    QTest::newRow("value") << "120,166666666666667" << 13 << true << int(Qt::AlignLeft | Qt::AlignVCenter) << false;
    QTest::newRow("small regular") << "Odległość rzędów nitów a" << 11 << false << int(Qt::AlignLeft | Qt::AlignVCenter)
                                   << false;
    QTest::newRow("empty") << "" << 13 << true << int(Qt::AlignLeft | Qt::AlignVCenter) << false;
    QTest::newRow("blanks only") << "   " << 13 << true << int(Qt::AlignLeft | Qt::AlignVCenter) << false;
    QTest::newRow("two lines") << "Szerokość\nblach" << 13 << true << int(Qt::AlignLeft | Qt::AlignVCenter) << false;
    QTest::newRow("tab") << "a\tb" << 13 << true << int(Qt::AlignLeft | Qt::AlignVCenter) << false;
    QTest::newRow("centred") << "OBLICZ" << 13 << true << int(Qt::AlignCenter) << false;
    QTest::newRow("right, bottom") << "St3S" << 13 << true << int(Qt::AlignRight | Qt::AlignBottom) << false;
    QTest::newRow("right to left") << "שלום" << 13 << true << int(Qt::AlignLeft | Qt::AlignVCenter) << false;
    QTest::newRow("rich text") << "<b>x</b> y" << 13 << true << int(Qt::AlignLeft | Qt::AlignVCenter) << false;
    QTest::newRow("ampersand") << "a & b" << 13 << true << int(Qt::AlignLeft | Qt::AlignVCenter) << false;
    // Two words of 60 letters with one blank between them leave a single place to wrap.
    QTest::newRow("wrapped") << QString(60, u'x') + " " + QString(60, u'y') << 13 << true
                             << int(Qt::AlignLeft | Qt::AlignVCenter) << true;
    // 400 letters pass 2000 pixels as soon as each is wider than 5 (2000 / 400), which a bold W at
    // 13 pixels is.
    QTest::newRow("longer than 2000 pixels") << QString(400, u'W') << 13 << true << int(Qt::AlignLeft | Qt::AlignVCenter)
                                             << false;
}

// A label sized to its content is as large as QLabel's own size hint.
void PlatformTest::labelSizedToText()
{
    QFETCH(QString, text);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);
    QFETCH(int, alignment);
    QFETCH(bool, wordWrap);
    platform::useProgramFonts();
    QWidget window;
    QFont font(platform::kProgramFamily);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    // Set on the window so that both labels inherit one font; with two fonts the sizes could
    // differ for a reason that has nothing to do with setCaption.
    window.setFont(font);
    auto* label = new QLabel(&window);
    label->setAlignment(Qt::Alignment(alignment));
    label->setWordWrap(wordWrap);
    label->move(8, 16);
    // Comes after alignment and wrapping, on which the size depends, and after move, whose
    // position must survive. The size is read straight afterwards, so it must not wait for the
    // label to be shown.
    platform::setCaption(label, text);
    const QSize sized = label->size();
    QLabel reference(text, &window);
    reference.setAlignment(Qt::Alignment(alignment));
    reference.setWordWrap(wordWrap);
    QCOMPARE(sized, reference.sizeHint());
    QCOMPARE(label->pos(), QPoint(8, 16));
}

// The lists of a layout loaded this way end up with no completer, and Qt made none of its own.
void PlatformTest::listsLoadWithoutCompleters()
{
    QWidget window;
    QComboBox* lists[2];
    {
        // Works through its lifetime: the inner braces end it before the checks, which therefore
        // see what remains once loading is over.
        const platform::ListsWithoutCompletersWhileLoading noCompleters;
        // The reference to the pointer lets the loop fill the array. The window owns these lists
        // and deletes them.
        for (QComboBox*& list : lists) {
            list = new QComboBox(&window);
            list->setEditable(true);
        }
    }
    for (QComboBox* list : lists) {
        QVERIFY(list->lineEdit());
        QCOMPARE(list->completer(), nullptr);
        // Qt makes its default completer a child of the line edit, so this search would also find
        // one that was made and then detached from the list.
        QVERIFY(list->lineEdit()->findChildren<QCompleter*>().isEmpty());
    }
    // Outside the scope Qt gives an editable list its completer as always.
    QComboBox other(&window);
    other.setEditable(true);
    QVERIFY(other.completer() != nullptr);
}

// chosen is a list index, with -1 for no choice. Twelve entries against the eight that the test
// makes visible force scrolling, so with index 11 chosen the popup has to open at its end.
void PlatformTest::dropDownPopupAsQts_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("chosen");
    QTest::newRow("empty") << 0 << -1;
    QTest::newRow("nothing chosen") << 5 << -1;
    QTest::newRow("third entry chosen") << 5 << 2;
    QTest::newRow("more entries than shown, the last chosen") << 12 << 11;
}

// Beside Qt's own editable list: the same list and field, no popup until it is
// opened, and then the same popup in the same place.
void PlatformTest::dropDownPopupAsQts()
{
    QFETCH(int, count);
    QFETCH(int, chosen);
    QWidget window;
    window.resize(400, 300);
    // The child widgets are declared after their parent window and so destroyed before it; in the
    // other order the window would try to delete objects on the stack.
    QLineEdit focused(&window);  // takes the focus, which neither list may have
    focused.move(10, 200);
    QComboBox qts(&window);
    platform::DropDown ours(&window);
    QStringList entries;
    for (int i = 0; i < count; ++i) entries << QStringLiteral("St%1S").arg(i);
    int x = 10;
    // The cast gives both pointers one type, which the braced list needs. The lists stand at x 10
    // and 210 and are 121 wide, so they do not overlap.
    for (QComboBox* list : {&qts, static_cast<QComboBox*>(&ours)}) {
        list->setGeometry(x, 10, 121, 24);
        x += 200;
        list->setMaxVisibleItems(8);
    }
    qts.setEditable(true);
    ours.setEditable(true);
    // Searches the children instead of calling view(), because a QComboBox builds its popup for
    // that call.
    QVERIFY(ours.findChild<QAbstractItemView*>() == nullptr);
    for (QComboBox* list : {&qts, static_cast<QComboBox*>(&ours)}) {
        list->addItems(entries);
        // Must follow addItems: filling an empty list makes Qt choose entry 0, which the rows with
        // -1 need taken back.
        list->setCurrentIndex(chosen);
    }
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Filling, choosing and showing must not have built the popup either. This check has to stay
    // ahead of the first view() call below.
    QVERIFY(ours.findChild<QAbstractItemView*>() == nullptr);

    QVERIFY(ours.isEditable());
    QVERIFY(ours.completer() != nullptr);
    QCOMPARE(ours.focusPolicy(), qts.focusPolicy());
    QCOMPARE(ours.sizeHint(), qts.sizeHint());
    QCOMPARE(ours.lineEdit()->text(), qts.lineEdit()->text());
    QCOMPARE(ours.lineEdit()->hasFrame(), qts.lineEdit()->hasFrame());
    QCOMPARE(ours.lineEdit()->geometry(), qts.lineEdit()->geometry());
    QCOMPARE(ours.grab().toImage(), qts.grab().toImage());

    struct Popup {
        bool visible;
        QImage image;
        QPoint offset;
    };
    // Opens, measures and closes one list before the other is opened. The offset is taken from the
    // list's own corner, so it can be compared although the lists stand 200 pixels apart.
    const auto open = [](QComboBox& list) {
        list.showPopup();  // an empty list shows none
        QWidget* frame = list.view()->window();
        Popup popup{frame->isVisible(), frame->grab().toImage(), frame->pos() - list.mapToGlobal(QPoint())};
        list.hidePopup();
        return popup;
    };
    const Popup expected = open(qts), shown = open(ours);
    QCOMPARE(shown.visible, count > 0);
    QCOMPARE(shown.visible, expected.visible);
    // For the empty list there is no popup on screen whose place or look could be compared.
    if (shown.visible) {
        QCOMPARE(shown.offset, expected.offset);
        QCOMPARE(shown.image, expected.image);
    }
    // The two delegates are separate objects, so their classes are compared.
    QCOMPARE(ours.itemDelegate()->metaObject()->className(), qts.itemDelegate()->metaObject()->className());
    QCOMPARE(ours.view()->currentIndex().row(), qts.view()->currentIndex().row());
}

QTEST_MAIN(PlatformTest)
#include "tst_platform.moc"
