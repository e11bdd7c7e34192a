// SPDX-License-Identifier: MIT
// The main window: its layout, the material lists, the calculation driven by
// real key and mouse events, the error box, activation and the drawings.
#include "support.h"

#include "core/Dane.h"
#include "core/numtext.h"
#include "platform/lists.h"
#include "platform/title.h"
#include "wzor.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest/QtTest>

using support::BoxWatch;
using support::Choose;

// Drives the main window with key and mouse events and compares what it then shows with literal
// texts, with the pictures on disk and with the results support::expectedFor gives for the same
// inputs. The windows are started before each test row and closed after it, so a row begins from
// the start-up state. Most calculation checks take one path: inputs go into the controls, Button1
// is clicked under a BoxWatch, and the output texts are gathered into a Texts map for comparison.
// Snapshots taken before, during and after a message box show in which order the program writes
// its results. The declared metatypes let the data tables carry these types.
Q_DECLARE_METATYPE(core::CalculationInput)
Q_DECLARE_METATYPE(support::Choose)
Q_DECLARE_METATYPE(support::BoxWatch::Close)
using Texts = QMap<QString, QString>;

namespace {

const QColor kTeal(0, 128, 128);
// The order matters: results() in calculation_data() hands out its texts along this array, so the
// first goes to Label5 (the rivet count), the second to Label8 (the diameter) and the last to
// Label26. A list of more than eight texts would run past its end.
const char* const kResultLabels[] = {"Label5",  "Label8",  "Label17", "Label18",
                                     "Label19", "Label20", "Label22", "Label26"};
const QString kWarning = QStringLiteral("Wpisana liczba nitów w rzędzie przekracza całkowitą liczbę nitów.");

// Grade rows as list positions.
constexpr int kOther = 0, kSt3 = 2, kGrade10 = 7, kGrade20 = 9, kGrade35 = 11, k15HGM = 17;

// Numbers stay as text, just as a user types them, so that a row can also hold input the program
// must refuse, such as "1O0" or "8.5".
core::CalculationInput joint(const char* force, const char* thickness, const char* perRow, int plate,
                             int rivet, int kind)
{
    // The values are matched to the members by position. Plate, rivet and kind are all int, so
    // swapping two of them still compiles and silently describes another joint.
    return {force, thickness, perRow, plate, rivet, kind};
}

const core::CalculationInput kCaseA = joint("100", "8", "2", kSt3, kSt3, core::Lap);
// Case A with nine rivets per row instead of two. The count comes out as 8, so 9 exceeds it and
// the warning appears.
const core::CalculationInput kCaseD = joint("100", "8", "9", kSt3, kSt3, core::Lap);
// Besides being a rounding case, this is the calculation failures() runs first, so that the
// results left over differ from those of the input under test.
const core::CalculationInput kCaseE = joint("314", "20", "2", kGrade35, kGrade35, core::Lap);
const core::CalculationInput kCaseG = joint("549,5", "25", "2", kGrade20, kGrade20, core::Lap);

// QCOMPARE wants the same type on both sides, and the "literal" column is a Texts as well, so the
// std::map results are converted once here.
Texts toMap(const std::map<QString, QString>& texts)
{
    Texts map;
    for (const auto& [name, text] : texts) map.insert(name, text);
    return map;
}

// A picture as Qt reads it from the file the layout names.
QImage picture(const char* file) { return QImage(QStringLiteral(NITY_RESOURCES "/") + QString::fromLatin1(file)).convertToFormat(QImage::Format_RGB32); }

// What the 400 x 400 picture place of the main window shows.
QImage drawingShown()
{
    // Image1 and Image2 share this rectangle, so the grab shows whichever of them is visible, or
    // the bare background when both are hidden. Converting to RGB32 here and in picture() keeps
    // the stored format of the file out of the comparison.
    return support::control<QWidget>("client")->grab(QRect(448, 16, 400, 400)).toImage().convertToFormat(QImage::Format_RGB32);
}

platform::EditableList* listOf(const char* name)
{
    // The signal spies attach to this object, since it is the one that emits changed(). The result
    // is null if the list has no such child.
    return support::list(name)->findChild<platform::EditableList*>();
}

QString focusedName()
{
    QWidget* focused = QApplication::focusWidget();
    if (!focused) return QStringLiteral("(none)");
    // If the focus lies on a direct child of a list, such as its edit line, the name of the list
    // is reported, because that is the name the tests know.
    if (qobject_cast<QComboBox*>(focused->parentWidget())) focused = focused->parentWidget();
    return focused->objectName();
}

void calculate(const core::CalculationInput& input)
{
    // Has to exist before the click. A warning or error box is application-modal and opens while
    // the click is being handled, so something must already be waiting to close it.
    BoxWatch closeAnyBox;
    support::enterInputs(input);
    support::clickButton("Button1");
}

}  // namespace

// QtTest finds the private slots by name: a slot ending in _data fills the table for the test of
// the same name, and the test then runs once per row. init() and cleanup() surround each row, and
// cleanup() also runs after a failed one, so a failure does not leave its windows to the next row.
class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Inputs such as "549,5" and expected texts such as "120,17" rely on the comma. It also makes
    // "8.5" an invalid number in failures_data().
    void initTestCase() { core::setDecimalSeparator(","); }
    void init() { support::startWindows(); }
    void cleanup() { support::closeWindows(); }

    void firstStart();
    void windowItself();
    void controls_data();
    void controls();
    void colours();
    void tabOrder_data();
    void tabOrder();
    void chooseEntry_data();
    void chooseEntry();
    void typedListText_data();
    void typedListText();
    void typedStressIgnored();
    void pastedLongTextKept();
    void calculation_data();
    void calculation();
    void failures_data();
    void failures();
    void enterComputesNothing_data();
    void enterComputesNothing();
    void activation_data();
    void activation();
    void drawings();
    void drawingInParts_data();
    void drawingInParts();
    void kindChangesOnlyByUser();
    void resultsSurviveKindChange();
    void aboutBox_data();
    void aboutBox();
    void scrolls_data();
    void scrolls();
};

// Checks the window before anything is touched; later tests take this state as their starting
// point.
void MainWindowTest::firstStart()
{
    // "Inny" takes position 0 and the grade rows follow from 1, so a list position equals its row
    // in the grade table. That makes 18 entries, the count other tests check again.
    QStringList plateNames{QStringLiteral("Inny")}, rivetNames{QStringLiteral("Inny")};
    for (int row = 1; row <= 17; ++row) {
        plateNames << QString::fromUtf8(core::PlateGrades[row].Name.data(), core::PlateGrades[row].Name.size());
        rivetNames << QString::fromUtf8(core::RivetGrades[row].Name.data(), core::RivetGrades[row].Name.size());
    }
    for (auto [name, names] : {std::pair{"ComboBox1", plateNames}, std::pair{"ComboBox2", rivetNames}}) {
        QComboBox* list = support::list(name);
        QStringList entries;
        for (int i = 0; i < list->count(); ++i) entries << list->itemText(i);
        QCOMPARE(entries, names);
        // The list shows "Inny" although no entry is chosen: the start text is not the same as
        // choosing entry 0, which would give index 0.
        QCOMPARE(list->currentIndex(), -1);
        QCOMPARE(list->currentText(), QStringLiteral("Inny"));
    }
    QCOMPARE(focusedName(), QStringLiteral("ComboBox1"));
    QVERIFY(support::control("Image2")->isVisible());
    QVERIFY(!support::control("Image1")->isVisible());
    QCOMPARE(drawingShown(), picture("drawings/lap.bmp"));
    QVERIFY(support::control<QRadioButton>("RadioGroup1Item0")->isChecked());
    for (const char* name : {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5"}) QCOMPARE(support::textOf(name), QStringLiteral("0"));
    for (const char* name : kResultLabels) QCOMPARE(support::textOf(name), QStringLiteral("0"));
    // The formulas window already exists at start and is merely hidden; without the object this
    // line would dereference a null pointer.
    QVERIFY(!Form2->isVisible());
}

void MainWindowTest::windowItself()
{
    QCOMPARE(Form1->windowTitle(), QStringLiteral("Połączenia nitowe"));
    // Asks the native window too, not just the widget. windowHandle() is null until that window
    // has been created, so this works only once the form has been shown.
    QCOMPARE(Form1->windowHandle()->title(), QStringLiteral("Połączenia nitowe"));
    // frameGeometry() includes any frame the desktop adds, so this checks the outer rectangle.
    QCOMPARE(Form1->frameGeometry(), QRect(209, 291, 880, 502));
    // QIcon does not enlarge its images, so a missing icon or one with only smaller pictures gives
    // another size here.
    QCOMPARE(Form1->windowIcon().pixmap(32, 32).size(), QSize(32, 32));
}

// A null text marks a control without a caption (the bevels and the two pictures). controls()
// tells it apart from an empty text with isNull() and picks its checks by it.
void MainWindowTest::controls_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("stacking");
    struct Row {
        const char* name;
        const char* className;
        int left, top, width, height;
        const char* text;
    };
    // In creation order, which is also the order in which they are stacked.
    const Row rows[] = {
        {"Bevel3", "platform::Bevel", 8, 16, 433, 145, nullptr},
        {"Bevel2", "platform::Bevel", 8, 296, 433, 137, nullptr},
        {"Bevel1", "platform::Bevel", 8, 168, 233, 113, nullptr},
        {"Label1", "QLabel", 16, 40, 99, 16, "Materiał blach"},
        {"Label2", "QLabel", 16, 64, 139, 16, "Grubość blach [mm]"},
        {"Label3", "QLabel", 16, 88, 96, 16, "Materiał nitów"},
        {"Label4", "QLabel", 16, 112, 155, 16, "Siła rozciągająca [kN]"},
        {"Label5", "QLabel", 176, 208, 9, 16, "0"},
        {"Label6", "QLabel", 16, 208, 85, 16, "Liczba nitów"},
        {"Label8", "QLabel", 176, 184, 9, 16, "0"},
        {"Label9", "QLabel", 304, 40, 59, 16, "kr [MPa]"},
        {"Label10", "QLabel", 304, 88, 58, 16, "kn[MPa]"},
        {"Label7", "QLabel", 16, 184, 130, 16, "Srednica nita [mm]"},
        {"Label12", "QLabel", 16, 160, 109, 16, "Wyniki obliczeń"},
        {"Label13", "QLabel", 16, 312, 78, 16, "Podziałka t"},
        {"Label14", "QLabel", 16, 336, 323, 16, "Odległośc skrajnych nitów od krawędzi blach e"},
        {"Label15", "QLabel", 16, 360, 352, 16, "Odległośc skrajnych nitów od krawędzi nakładki e1"},
        {"Label16", "QLabel", 16, 384, 177, 16, "Odległość rzędów nitów a"},
        {"Label17", "QLabel", 376, 312, 9, 16, "0"},
        {"Label18", "QLabel", 376, 336, 9, 16, "0"},
        {"Label19", "QLabel", 376, 360, 9, 16, "0"},
        {"Label20", "QLabel", 376, 384, 9, 16, "0"},
        {"Label21", "QLabel", 24, 288, 152, 16, "Rozmieszczenie nitów"},
        {"Label11", "QLabel", 16, 232, 154, 16, "Szerokość blach [mm]"},
        {"Label22", "QLabel", 176, 232, 9, 16, "0"},
        {"Label23", "QLabel", 32, 8, 38, 16, "Dane"},
        {"Image1", "QLabel", 448, 16, 400, 400, nullptr},
        {"Image2", "QLabel", 448, 16, 400, 400, nullptr},
        {"Label24", "QLabel", 16, 136, 141, 16, "Ilość nitów w rzędzie"},
        {"Label25", "QLabel", 16, 408, 297, 16, "Minimalna szerokość elementów łączonych"},
        {"Label26", "QLabel", 376, 408, 9, 16, "0"},
        {"ComboBox1", "platform::DropDown", 176, 32, 121, 24, "Inny"},
        {"Edit1", "QLineEdit", 176, 56, 121, 24, "0"},
        {"RadioGroup1", "platform::GroupFrame", 256, 168, 185, 65, "Rodzaj połączenia"},
        {"ComboBox2", "platform::DropDown", 176, 80, 121, 24, "Inny"},
        {"Edit2", "QLineEdit", 176, 104, 121, 24, "0"},
        {"Button1", "QPushButton", 256, 240, 185, 17, "OBLICZ"},
        {"Edit3", "QLineEdit", 368, 32, 65, 24, "0"},
        {"Edit5", "QLineEdit", 368, 80, 65, 24, "0"},
        {"Button2", "QPushButton", 256, 264, 89, 17, "O Programie"},
        {"Button3", "QPushButton", 352, 264, 89, 17, "Wzory"},
        {"Edit4", "QLineEdit", 176, 128, 121, 24, "0"},
    };
    // The expected stacking position is the row's place in the table: Bevel3 gets 0, Label1 gets 3
    // and Edit4 gets 41. Moving a row therefore changes what controls() demands.
    int stacking = 0;
    for (const Row& row : rows)
        QTest::newRow(row.name) << QString::fromLatin1(row.className) << QRect(row.left, row.top, row.width, row.height)
                                << (row.text ? QString::fromUtf8(row.text) : QString()) << stacking++;
}

void MainWindowTest::controls()
{
    QFETCH(QString, className);
    QFETCH(QRect, stored);
    QFETCH(QString, text);
    QFETCH(int, stacking);
    // The row's tag doubles as the object name of the control, so renaming a row makes the lookup
    // look for another control.
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    QWidget* widget = support::control(QTest::currentDataTag());
    QVERIFY(widget);
    QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), className);
    QCOMPARE(widget->parentWidget(), support::control("client"));

    // Stacking: the client area's children, bottom to top, are in the order of the table.
    QStringList children;
    // children() also lists objects that are not widgets. They have no place in the stack and
    // would shift the positions if they were counted.
    for (QObject* child : support::control("client")->children())
        if (child->isWidgetType()) children << child->objectName();
    QCOMPARE(children.indexOf(name), stacking);
    // The table has 42 rows. indexOf() alone would not notice an extra control stacked above the
    // last one.
    QCOMPARE(children.size(), 42);

    auto* label = qobject_cast<QLabel*>(widget);
    if (label && !text.isNull()) {
        // A label is as large as its text and starts where it was placed. The
        // substitute face is a little narrower than the one the layout was made
        // with, so no label reaches further than designed.
        QCOMPARE(widget->pos(), stored.topLeft());
        QCOMPARE(widget->size(), label->sizeHint());
        // Integer arithmetic: a label stored 323 wide may measure 258 to 323 pixels, and a "0"
        // stored 9 wide may measure 7 to 9.
        QVERIFY2(widget->width() <= stored.width() && widget->width() >= stored.width() * 8 / 10,
                 qPrintable(QString::number(widget->width())));
        QVERIFY(widget->height() <= stored.height());
        // A label has to paint its own background, or the frame line under "Dane" would show
        // through the text; colours() checks the pixels.
        QVERIFY(widget->autoFillBackground());
        QCOMPARE(label->text(), text);
    } else {
        QCOMPARE(widget->geometry(), stored);
    }
    // A label without text is one of the two pictures. A label with text matches none of the
    // branches below, since each cast gives null for it, and was fully checked above.
    if (label && text.isNull()) {
        QCOMPARE(label->pixmap().size(), QSize(400, 400));
    } else if (auto* field = qobject_cast<QLineEdit*>(widget)) {
        QCOMPARE(field->text(), text);
    } else if (auto* list = qobject_cast<QComboBox*>(widget)) {
        QVERIFY(list->isEditable());
        QCOMPARE(list->currentText(), text);
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        QCOMPARE(group->title(), text);
        // findChildren() gives the items in child order, so index 0 is the first item of the
        // group. The geometry check below makes sure that it also lies above the second.
        const auto items = group->findChildren<QRadioButton*>();
        QCOMPARE(items.size(), 2);
        QCOMPARE(items[0]->text(), QStringLiteral("Zakładkowe"));
        QCOMPARE(items[1]->text(), QStringLiteral("Nakładkowe"));
        QVERIFY(items[0]->geometry().bottom() < items[1]->geometry().top());
    } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
        QCOMPARE(button->text(), text);
        // A default button would be pressed by Enter in any field, and enterComputesNothing()
        // requires that Enter does nothing.
        QVERIFY(!button->isDefault() && !button->autoDefault());
        QCOMPARE(button->cursor().shape(), name == QStringLiteral("Button1") ? Qt::PointingHandCursor : Qt::WhatsThisCursor);
    }

    // Every control with text: the carried bold face at 13 pixels, 11 on the two small buttons.
    if (!text.isNull()) {
        const QFont font = widget->font();
        const bool small = name == QStringLiteral("Button2") || name == QStringLiteral("Button3");
        // pixelSize() is -1 for a font sized in points, so this also requires that the size was
        // set in pixels and does not vary with the screen's resolution.
        QCOMPARE(font.pixelSize(), small ? 11 : 13);
        QVERIFY(font.bold());
        // QFontInfo reports the font really in use, while QFont reports the one asked for. A face
        // that failed to load would show up here as some other family.
        QCOMPARE(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
        QCOMPARE(support::carriedFace(font), QStringLiteral("Bold"));
    }
}

void MainWindowTest::colours()
{
    QWidget* client = support::control("client");
    // One grab of the whole client area serves the pixel checks that follow, so their coordinates
    // are those of the client area.
    QImage shown = client->grab().toImage();
    // The window around the controls, an opaque label over a frame line, the radio group.
    QCOMPARE(shown.pixelColor(4, 4), kTeal);
    // "Dane" stands on the top line of its frame (y 16 and 17) and breaks it.
    const QRect heading = support::label("Label23")->geometry();
    const QColor shadow = client->palette().color(QPalette::Dark), light = client->palette().color(QPalette::Light);
    // Two pixels to the left of the label the frame line must be intact. This proves that the
    // colours sought below really are those of the line, without which the loop could pass on a
    // frame that is not there.
    QCOMPARE(shown.pixel(heading.left() - 2, 16), shadow.rgb());
    QCOMPARE(shown.pixel(heading.left() - 2, 17), light.rgb());
    // Neither line colour may appear across the label's width. Teal is not demanded instead,
    // because strokes of the letters may cross these two rows.
    for (int x = heading.left(); x <= heading.right(); ++x) {
        QVERIFY(shown.pixel(x, 16) != shadow.rgb());
        QVERIFY(shown.pixel(x, 17) != light.rgb());
    }
    QCOMPARE(shown.pixelColor(heading.left(), heading.top()), kTeal);
    const QRect group = support::control("RadioGroup1")->geometry();  // right of the item texts
    // With the group at 256, 168 and 185 wide, right() is 440, so the sample lies at x 428, y 198,
    // inside the frame.
    QCOMPARE(shown.pixelColor(group.right() - 12, group.top() + 30), kTeal);
    QCOMPARE(support::control("RadioGroup1Item1")->palette().color(QPalette::Window), kTeal);
    // Fields and lists keep the system's field background.
    QImage field = support::edit("Edit1")->grab().toImage();
    // In a field of 121 x 24 this samples x 115, y 12, close to the right edge but inside the
    // frame and away from a short left-aligned text.
    QCOMPARE(field.pixelColor(field.width() - 6, field.height() / 2), QApplication::palette().color(QPalette::Base));
}

// Tab stops once in a radio group, at the chosen item, so the expected sequence depends on the
// kind and both kinds need a row.
void MainWindowTest::tabOrder_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("backwards");
    QTest::newRow("Zakładkowe chosen, Tab") << 0 << false;
    QTest::newRow("Nakładkowe chosen, Tab") << 1 << false;
    QTest::newRow("Zakładkowe chosen, Shift+Tab") << 0 << true;
}

void MainWindowTest::tabOrder()
{
    QFETCH(int, kind);
    QFETCH(bool, backwards);
    support::clickKind(kind);
    support::list("ComboBox1")->setFocus(Qt::OtherFocusReason);
    const QString item = QStringLiteral("RadioGroup1Item%1").arg(kind);
    // The stops that follow ComboBox1, ending with ComboBox1 itself, so that the walk makes a full
    // circle. The order is not the one seen on screen: Edit3 and Edit5 come after Button1, and
    // Edit4 comes last.
    QStringList expected{"Edit1", item, "ComboBox2", "Edit2", "Button1", "Edit3", "Edit5", "Button2", "Button3", "Edit4", "ComboBox1"};
    // Reversed, the list begins with ComboBox1, where the walk starts. Moving that to the end
    // gives Edit4, Button3 and so on down to Edit1, then ComboBox1.
    if (backwards) {
        std::reverse(expected.begin(), expected.end());
        expected.removeFirst();
        expected << QStringLiteral("ComboBox1");
    }
    QStringList visited;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        // Each key goes to the widget that has the focus at that moment, as on a desktop. Sending
        // every key to the starting list would not walk through the window.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
        visited << focusedName();
    }
    QCOMPARE(visited, expected);
}

void MainWindowTest::chooseEntry_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("position");
    QTest::addColumn<Choose>("how");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plate St3S by mouse") << "ComboBox1" << kSt3 << Choose::Mouse << "Edit3" << "120";
    QTest::newRow("plate 15HGM by mouse, scrolled") << "ComboBox1" << k15HGM << Choose::Mouse << "Edit3" << "400";
    QTest::newRow("plate 10 by arrow key") << "ComboBox1" << kGrade10 << Choose::ArrowKeys << "Edit3" << "105";
    QTest::newRow("plate Inny by keys in the open list") << "ComboBox1" << kOther << Choose::PopupKeys << "Edit3" << "0";
    QTest::newRow("rivet St3N by arrow key") << "ComboBox2" << kSt3 << Choose::ArrowKeys << "Edit5" << "75";
    QTest::newRow("rivet 15HGM by keys in the open list") << "ComboBox2" << k15HGM << Choose::PopupKeys << "Edit5" << "255";
    QTest::newRow("rivet 10 by mouse") << "ComboBox2" << kGrade10 << Choose::Mouse << "Edit5" << "65";
    QTest::newRow("rivet Inny by mouse") << "ComboBox2" << kOther << Choose::Mouse << "Edit5" << "0";
}

// Verifies that one choice, however it is made, runs the change handler once, writes the stress
// field once and computes nothing.
void MainWindowTest::chooseEntry()
{
    QFETCH(QString, list);
    QFETCH(int, position);
    QFETCH(Choose, how);
    QFETCH(QString, field);
    QFETCH(QString, shown);
    // A neighbouring entry is chosen first, so the choice under test is a real change of a single
    // step: position 7 starts from 6, position 0 from 1. The count of one below leaves no room for
    // entries passed on the way.
    QComboBox* box = support::list(qPrintable(list));
    // Start next to the entry, with something typed into the stress field.
    support::choose(box, position == 1 ? 2 : position == 0 ? 1 : position - 1, Choose::ArrowKeys);
    // QLineEdit emits textChanged only when the text differs. With 999 in the field, writing the
    // stress counts even if the neighbouring entry has the same one.
    support::typeInto(support::edit(qPrintable(field)), QStringLiteral("999"));

    // Both spies are created after the preparations, so they count just the choice under test.
    QSignalSpy handlerRuns(listOf(qPrintable(list)), &platform::EditableList::changed);
    QSignalSpy fieldWrites(support::edit(qPrintable(field)), &QLineEdit::textChanged);
    support::choose(box, position, how);
    QCOMPARE(handlerRuns.count(), 1);
    QCOMPARE(fieldWrites.count(), 1);
    QCOMPARE(box->currentIndex(), position);
    QCOMPARE(box->currentText(), box->itemText(position));
    QCOMPARE(support::textOf(qPrintable(field)), shown);
    QCOMPARE(box->count(), 18);
    for (const char* name : kResultLabels) QCOMPARE(support::textOf(name), QStringLiteral("0"));
}

void MainWindowTest::typedListText_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("field");
    QTest::newRow("plate grade name typed") << "ComboBox1" << "St3S" << "Edit3";
    QTest::newRow("rivet grade name typed") << "ComboBox2" << "St3N" << "Edit5";
    QTest::newRow("start of grade names typed, nothing completed") << "ComboBox2" << "St" << "Edit5";
    QTest::newRow("text of no grade typed") << "ComboBox1" << "xyz" << "Edit3";
}

void MainWindowTest::typedListText()
{
    QFETCH(QString, list);
    QFETCH(QString, typed);
    QFETCH(QString, field);
    QComboBox* box = support::list(qPrintable(list));
    // Begins with a chosen grade and a stress other than 0, so that the loss of both through
    // typing can be seen.
    support::choose(box, kSt3, Choose::ArrowKeys);
    QVERIFY(support::textOf(qPrintable(field)) != QStringLiteral("0"));

    QSignalSpy handlerRuns(listOf(qPrintable(list)), &platform::EditableList::changed);
    // With the whole text selected, the first typed character replaces it in a single change.
    // "St3S" thus gives four changes (S, St, St3, St3S), one per character.
    QTest::keyClick(box->lineEdit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box->lineEdit(), typed);
    QCOMPARE(handlerRuns.count(), typed.size());
    QCOMPARE(box->currentIndex(), -1);
    QCOMPARE(box->currentText(), typed);
    // Automatic completion would add the rest of a grade name and alter the text; "St" must stay
    // as typed, with the cursor behind it.
    QCOMPARE(box->lineEdit()->cursorPosition(), typed.size());
    QCOMPARE(support::textOf(qPrintable(field)), QStringLiteral("0"));

    // Neither Enter nor leaving the field chooses the entry of that name, and
    // the typed text never becomes an entry.
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    QTest::keyClick(box->lineEdit(), Qt::Key_Tab);
    QVERIFY(!box->hasFocus());
    QCOMPARE(box->currentIndex(), -1);
    QCOMPARE(box->currentText(), typed);
    QCOMPARE(handlerRuns.count(), typed.size());
    QCOMPARE(box->count(), 18);
    // findText() looks for an exact match. The four-letter rows, St3S and St3N, are real names
    // found at their own position 2, while "St" and "xyz" must give -1, which they would not if
    // typing had added an entry.
    QCOMPARE(box->findText(typed), typed.size() == 4 ? kSt3 : -1);
}

// The stress fields accept typing, but the calculation uses the stresses of the chosen grades and
// writes them back over whatever was typed.
void MainWindowTest::typedStressIgnored()
{
    support::enterInputs(kCaseA);
    support::typeInto(support::edit("Edit3"), QStringLiteral("999"));
    support::typeInto(support::edit("Edit5"), QStringLiteral("1"));
    support::clickButton("Button1");
    QCOMPARE(toMap(support::outputTexts()), toMap(support::expectedFor(kCaseA).texts));
    QCOMPARE(support::textOf("Edit3"), QStringLiteral("120"));
    QCOMPARE(support::textOf("Edit5"), QStringLiteral("75"));
}

void MainWindowTest::pastedLongTextKept()
{
    // 100 behind leading zeros up to the field's 32767 characters: a field that
    // cut the text short would read 0. A longer paste is cut at the limit.
    const QString force = QString(32764, QLatin1Char('0')) + QStringLiteral("100");
    core::CalculationInput input = kCaseA;
    input.force = force.toStdString();
    support::enterInputs(kCaseA);
    QLineEdit* field = support::edit("Edit2");
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QApplication::clipboard()->setText(force);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(field->text(), force);
    support::clickButton("Button1");
    // Leading zeros do not change the value, so the results must be those of case A. That shows
    // the whole text reached the calculation, not just the field.
    QCOMPARE(toMap(support::outputTexts()), toMap(support::expectedFor(kCaseA).texts));
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QApplication::clipboard()->setText(force + QStringLiteral("999"));
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    // The second paste has 32770 characters; the three nines at its end fall beyond the limit and
    // are dropped.
    QCOMPARE(field->text(), force);
}

void MainWindowTest::calculation_data()
{
    QTest::addColumn<core::CalculationInput>("input");
    QTest::addColumn<Choose>("how");
    QTest::addColumn<Texts>("literal");  // the results as the user reads them, where written out
    // Pairs the texts with kResultLabels in order and adds the stresses 120 and 75. Those belong
    // to position 2 of both lists, so the helper fits only rows with kSt3 for plate and rivet.
    const auto results = [](std::initializer_list<const char*> texts) {
        Texts map{{"Edit3", "120"}, {"Edit5", "75"}};
        const char* const* name = kResultLabels;
        for (const char* text : texts) map.insert(QString::fromLatin1(*name++), QString::fromUtf8(text));
        return map;
    };
    // Rows with written-out results also guard against an error shared by the window and
    // support::expectedFor; a row with an empty Texts is checked against expectedFor alone.
    QTest::newRow("A lap joint")
        << kCaseA << Choose::ArrowKeys << results({"8", "16", "48", "24", "0", "32", "120,17", "136,17"});
    QTest::newRow("B cover-plate joint") << joint("100", "8", "2", kSt3, kSt3, core::CoverPlate) << Choose::Mouse
                                         << results({"14", "16", "64", "24", "24", "32", "120,17", "136,17"});
    QTest::newRow("C per row equal to the count") << joint("100", "8", "8", kSt3, kSt3, core::Lap) << Choose::PopupKeys << Texts{};
    // Apart from the warning, only the last result differs from case A: 248,17 instead of 136,17,
    // with nine rivets per row instead of two.
    QTest::newRow("D per row above the count: warning")
        << kCaseD << Choose::ArrowKeys << results({"8", "16", "48", "24", "0", "32", "120,17", "248,17"});
    // Rounding half to even turns 2.5 into 2, where rounding half up would give 3. Case G supplies
    // the opposite tie: 3.5 becomes 4, where cutting off the fraction would give 3.
    QTest::newRow("E tie 2.5 rounds to even") << kCaseE << Choose::Mouse << Texts{};
    QTest::newRow("F cover plate, exactly 5") << joint("314", "20", "2", kGrade35, kGrade35, core::CoverPlate) << Choose::PopupKeys << Texts{};
    QTest::newRow("G tie 3.5 rounds to even") << kCaseG << Choose::ArrowKeys << Texts{};
    QTest::newRow("H no force: warning") << joint("0", "8", "2", kSt3, kSt3, core::Lap) << Choose::Mouse << Texts{};
    QTest::newRow("I no rivets per row") << joint("100", "8", "0", kSt3, kSt3, core::Lap) << Choose::PopupKeys << Texts{};
    QTest::newRow("J negative force: warning") << joint("-100", "8", "2", kSt3, kSt3, core::Lap) << Choose::ArrowKeys << Texts{};
    QTest::newRow("thickness 500, scientific form") << joint("100", "500", "2", kSt3, kSt3, core::Lap) << Choose::Mouse << Texts{};
}

void MainWindowTest::calculation()
{
    QFETCH(core::CalculationInput, input);
    QFETCH(Choose, how);
    QFETCH(Texts, literal);
    // A different calculation first, so that texts left from it can be told apart.
    calculate(input.force == kCaseG.force ? kCaseA : kCaseG);
    const Texts before = toMap(support::outputTexts());

    // The controls are filled one by one instead of through enterInputs(), because both lists have
    // to be operated in the way the row names.
    support::choose(support::list("ComboBox1"), input.platePosition, how);
    support::choose(support::list("ComboBox2"), input.rivetPosition, how);
    support::typeInto(support::edit("Edit2"), QString::fromStdString(input.force));
    support::typeInto(support::edit("Edit1"), QString::fromStdString(input.thickness));
    support::typeInto(support::edit("Edit4"), QString::fromStdString(input.perRow));
    support::clickKind(input.jointKind);

    Texts whileWarned;
    // The callback copies the outputs while the warning is still open. It writes to whileWarned by
    // reference, so that map is declared before the watch and outlives it.
    BoxWatch watch(BoxWatch::Close::Enter, [&](QMessageBox*) { whileWarned = toMap(support::outputTexts()); });
    support::clickButton("Button1");

    const support::Expected expected = support::expectedFor(input);
    // Rows whose calculation fails belong in failures_data(); one placed here by mistake stops at
    // this line.
    QVERIFY(expected.error.isEmpty());
    const Texts after = toMap(support::outputTexts());
    QCOMPARE(after, toMap(expected.texts));
    for (auto it = literal.cbegin(); it != literal.cend(); ++it) QCOMPARE(after.value(it.key()), it.value());

    QCOMPARE(watch.boxes().size(), expected.warned ? 1 : 0);
    if (expected.warned) {
        const support::Box& box = watch.boxes().first();
        QCOMPARE(box.title, platform::applicationTitle());
        QCOMPARE(box.text, kWarning);
        QCOMPARE(box.icon, QMessageBox::NoIcon);
        QCOMPARE(box.buttons, QStringList{QStringLiteral("OK")});
        QVERIFY(box.okIsDefault && box.okIsEscape && box.applicationModal && box.centred);
        // The count and the diameter are written before the warning, the rest after it.
        for (auto it = whileWarned.cbegin(); it != whileWarned.cend(); ++it) {
            // In case D, Label5 already reads 8 while the box is open, but Label17 still holds the
            // value from case G. The stress fields count as early too.
            const bool early = it.key() == QStringLiteral("Label5") || it.key() == QStringLiteral("Label8") ||
                               it.key().startsWith(QStringLiteral("Edit"));
            QCOMPARE(it.value(), early ? after.value(it.key()) : before.value(it.key()));
        }
    }
}

// "changed" names the outputs written before the failure and so records how far the calculation
// got. An output not listed must keep its old text.
void MainWindowTest::failures_data()
{
    QTest::addColumn<bool>("enter");  // false: the inputs stay as at start
    QTest::addColumn<core::CalculationInput>("input");
    QTest::addColumn<QString>("typedPlate");  // typed into the plate list instead of a choice
    QTest::addColumn<QString>("error");
    QTest::addColumn<QStringList>("changed");

    // Nothing is entered: force and stress are both zero, and 0 / 0 has no value, unlike 100 / 0
    // in the next row, which is reported as a division by zero.
    QTest::newRow("start-up zeros: 0 / 0") << false << core::CalculationInput{} << QString()
                                           << "Invalid floating point operation." << QStringList{"Edit3", "Edit5"};
    QTest::newRow("rivet Inny: division by zero")
        << true << joint("100", "8", "2", kSt3, kOther, core::Lap) << QString() << "Floating point division by zero."
        << QStringList{"Edit3", "Edit5"};
    // This fails later than the rivet row: the count and the diameter are already written. Nine
    // per row raises the warning in case D, yet failures() accepts one box only, so the error must
    // come before the warning.
    QTest::newRow("plate Inny after a calculation")
        << true << joint("100", "8", "9", kOther, kSt3, core::Lap) << QString() << "Floating point division by zero."
        << QStringList{"Edit3", "Edit5", "Label5", "Label8"};
    QTest::newRow("plate grade typed, not chosen")
        << true << joint("100", "8", "9", kSt3, kSt3, core::Lap) << "St3S" << "Floating point division by zero."
        << QStringList{"Edit3", "Edit5", "Label5", "Label8"};
    // The middle character is the letter O. No output may change, so the texts are read before
    // even the stress fields are written.
    QTest::newRow("force not a number") << true << joint("1O0", "8", "2", kSt3, kSt3, core::Lap) << QString()
                                        << "'1O0' is not a valid floating point value." << QStringList{};
    QTest::newRow("thickness with a decimal point") << true << joint("100", "8.5", "2", kSt3, kSt3, core::Lap) << QString()
                                                    << "'8.5' is not a valid floating point value." << QStringList{};
    QTest::newRow("per row not whole") << true << joint("100", "8", "2,0", kSt3, kSt3, core::Lap) << QString()
                                       << "'2,0' is not a valid integer value." << QStringList{};
    // A double ends near 1.8E308, so the force is refused as it is read and the stress fields keep
    // their text.
    QTest::newRow("force beyond the double range") << true << joint("1E400", "8", "2", kSt3, kSt3, core::Lap) << QString()
                                                   << "Floating point overflow." << QStringList{};
    // The force and the thickness are valid numbers here. The failure comes only when the count
    // does not fit a 64-bit integer, which is after the stress fields have been written.
    QTest::newRow("rivet count beyond 64 bits")
        << true << joint("1E12", "0,00001", "2", kSt3, kSt3, core::Lap) << QString()
        << "Invalid floating point operation." << QStringList{"Edit3", "Edit5"};
}

void MainWindowTest::failures()
{
    QFETCH(bool, enter);
    QFETCH(core::CalculationInput, input);
    QFETCH(QString, typedPlate);
    QFETCH(QString, error);
    QFETCH(QStringList, changed);
    if (enter) {
        // Leaves the results of another joint in the window; otherwise an output wrongly reset to
        // 0 would look the same as one left alone.
        calculate(kCaseE);
        support::enterInputs(input);
        if (!typedPlate.isEmpty()) {
            QTest::keyClick(support::list("ComboBox1")->lineEdit(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(support::list("ComboBox1")->lineEdit(), typedPlate);
            // Typing leaves no entry chosen even though the text is a grade name, so expectedFor()
            // must be asked about position -1 and not about the position entered before.
            input.platePosition = -1;
        }
    }
    // Something the failure would have to overwrite to change.
    support::typeInto(support::edit("Edit3"), QStringLiteral("x"));
    // "x" and "y" stay if the failure comes while the inputs are read, and give way to the
    // stresses if it comes later. This is how the "changed" column tells the two apart.
    support::typeInto(support::edit("Edit5"), QStringLiteral("y"));
    const Texts before = toMap(support::outputTexts());

    Texts whileOpen;
    BoxWatch watch(BoxWatch::Close::ClickOk, [&](QMessageBox*) {
        whileOpen = toMap(support::outputTexts());
        // The button must have let go of the mouse before the box opens, or clicks would go on
        // reaching the button. In a lambda, a failed QVERIFY leaves only the lambda, but the test
        // still counts as failed.
        QVERIFY(QWidget::mouseGrabber() == nullptr);
    });
    support::clickButton("Button1");

    QCOMPARE(watch.boxes().size(), 1);  // the error box only, no warning
    const support::Box& box = watch.boxes().first();
    QCOMPARE(box.text, error);
    // Ties the literal message of the row to the one expectedFor() gives, so the two sources
    // cannot drift apart.
    QCOMPARE(support::expectedFor(input).error, error);
    QCOMPARE(box.title, platform::applicationTitle());
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttons, QStringList{QStringLiteral("OK")});
    QVERIFY(box.applicationModal && box.centred);

    const Texts after = toMap(support::outputTexts());
    QCOMPARE(whileOpen, after);  // nothing is undone
    const auto expected = toMap(support::expectedFor(input).texts);
    // Listed outputs must hold the values computed before the failure, and the others exactly what
    // they held before the click.
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        if (changed.contains(it.key()))
            QCOMPARE(it.value(), expected.value(it.key()));
        else
            QCOMPARE(it.value(), before.value(it.key()));
    }
    // The program goes on: the next calculation runs normally.
    calculate(kCaseA);
    QCOMPARE(toMap(support::outputTexts()), toMap(support::expectedFor(kCaseA).texts));
}

void MainWindowTest::enterComputesNothing_data()
{
    QTest::addColumn<QString>("field");
    for (const char* name : {"ComboBox1", "Edit1", "ComboBox2", "Edit2", "Edit3", "Edit5", "Edit4"}) QTest::newRow(name) << name;
}

void MainWindowTest::enterComputesNothing()
{
    QFETCH(QString, field);
    support::enterInputs(kCaseA);
    QWidget* widget = support::control(qPrintable(field));
    if (auto* box = qobject_cast<QComboBox*>(widget)) {
        // A typed grade name is not chosen by Enter either.
        QTest::keyClick(box->lineEdit(), Qt::Key_A, Qt::ControlModifier);
        // The name typed is that of another grade than the one entered (kSt3), and the keys then
        // go to the list's inner edit line.
        QTest::keyClicks(box->lineEdit(), box->itemText(kGrade20));
        widget = box->lineEdit();
    } else {
        QTest::mouseClick(widget, Qt::LeftButton);
    }
    const Texts before = toMap(support::outputTexts());
    BoxWatch watch;
    // Key_Return is the main Enter key and Key_Enter the one on the number pad; Qt treats them as
    // different keys, so both are tried.
    QTest::keyClick(widget, Qt::Key_Return);
    QTest::keyClick(widget, Qt::Key_Enter);
    // Lets queued events run first, so that a delayed calculation or box would still be noticed by
    // the checks below.
    QCoreApplication::processEvents();
    QCOMPARE(watch.boxes().size(), 0);
    QCOMPARE(toMap(support::outputTexts()), before);
    if (auto* box = qobject_cast<QComboBox*>(support::control(qPrintable(field)))) QCOMPARE(box->currentIndex(), -1);
}

// Only a return from the program's other window counts as activation. Closing a message box or a
// drop-down list, which also takes the focus for a while, must not run that step.
void MainWindowTest::activation_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("activates");
    QTest::newRow("formulas window, then back to the main window") << "formulas" << true;
    QTest::newRow("formulas window closed") << "formulas closed" << true;
    QTest::newRow("About box closed") << "about" << false;
    QTest::newRow("row-count warning closed") << "warning" << false;
    QTest::newRow("error box closed") << "error" << false;
    QTest::newRow("material list opened and closed") << "list" << false;
}

void MainWindowTest::activation()
{
    QFETCH(QString, action);
    QFETCH(bool, activates);
    support::choose(support::list("ComboBox1"), kSt3, Choose::ArrowKeys);
    // Ninety-nine per row is far above the count, so the click on Button1 brings up the warning.
    // The "?" in the next line is no number and brings up the error box instead.
    if (action == QStringLiteral("warning")) support::enterInputs(joint("100", "8", "99", kSt3, kSt3, core::CoverPlate));
    if (action == QStringLiteral("error")) support::typeInto(support::edit("Edit2"), QStringLiteral("?"));
    support::clickKind(1);
    // The activation step shows the drawing of the chosen kind; with both
    // hidden, a drawing in sight afterwards tells that it has run.
    support::control("Image1")->hide();
    // With kind 1 chosen, the activation step would show Image1. Image2 must stay hidden in every
    // row.
    support::control("Image2")->hide();

    BoxWatch watch;
    if (action.startsWith(QStringLiteral("formulas"))) {
        support::clickButton("Button3");
        // Without this wait the main window might not yet have lost the activation, and making it
        // active again would then change nothing.
        QVERIFY(QTest::qWaitForWindowActive(Form2));
        if (action.endsWith(QStringLiteral("closed"))) Form2->close();
    } else if (action == QStringLiteral("about")) {
        support::clickButton("Button2");
    } else if (action == QStringLiteral("warning") || action == QStringLiteral("error")) {
        support::clickButton("Button1");
    } else if (action == QStringLiteral("list")) {
        QComboBox* list = support::list("ComboBox2");
        QTest::keyClick(list->lineEdit(), Qt::Key_F4);
        QVERIFY(list->view()->isVisible());
        QTest::keyClick(list->view(), Qt::Key_Escape);
        QVERIFY(!list->view()->isVisible());
    }
    QCOMPARE(watch.boxes().size(), action == QStringLiteral("about") || action == QStringLiteral("warning") ||
                                           action == QStringLiteral("error") ? 1 : 0);
    // Taken after the action, because the warning and error rows have by now changed outputs
    // themselves; only the effect of the activation is being measured.
    const Texts before = toMap(support::outputTexts());
    // The focus comes back to the main window, as the desktop would give it.
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));

    QCOMPARE(support::control("Image1")->isVisible(), activates);
    QVERIFY(!support::control("Image2")->isVisible());
    // Activation refills nothing, chooses nothing and computes nothing.
    QCOMPARE(support::list("ComboBox1")->count(), 18);
    QCOMPARE(support::list("ComboBox2")->count(), 18);
    QCOMPARE(support::list("ComboBox1")->currentIndex(), kSt3);
    QCOMPARE(toMap(support::outputTexts()), before);
}

void MainWindowTest::drawings()
{
    const QImage lap = picture("drawings/lap.bmp"), cover = picture("drawings/cover.bmp");
    QCOMPARE(drawingShown(), lap);
    support::clickKind(1);
    QVERIFY(support::control("Image1")->isVisible() && !support::control("Image2")->isVisible());
    QCOMPARE(drawingShown(), cover);
    // Back from the formulas window, the drawing still matches the choice.
    support::clickButton("Button3");
    QVERIFY(QTest::qWaitForWindowActive(Form2));
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    QCOMPARE(drawingShown(), cover);
    // The arrow keys change the choice too.
    QRadioButton* cover_ = support::control<QRadioButton>("RadioGroup1Item1");
    cover_->setFocus(Qt::TabFocusReason);
    // Up moves both the choice and the focus to the first item. The Down key that follows is
    // therefore sent to the focused widget and not to cover_.
    QTest::keyClick(cover_, Qt::Key_Up);
    QVERIFY(support::control<QRadioButton>("RadioGroup1Item0")->isChecked());
    QCOMPARE(drawingShown(), lap);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(drawingShown(), cover);
}

// Painted only in part (a window partly covered, or scrolled), the drawing shows
// the picture's matching part, also where the part starts within a byte of the
// one-bit picture.
void MainWindowTest::drawingInParts_data()
{
    // The parts are given in picture coordinates. With eight pixels to a byte, x = 3 starts inside
    // the first byte, x = 13 five pixels into the second, and x = 399 is the last pixel of the
    // fiftieth.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QRect>("part");
    for (int kind : {0, 1}) {
        const QByteArray name = kind == 0 ? "lap" : "cover";
        QTest::newRow(name + ", whole") << kind << QRect(0, 0, 400, 400);
        QTest::newRow(name + ", from within a byte") << kind << QRect(3, 0, 200, 400);
        QTest::newRow(name + ", inside") << kind << QRect(13, 7, 101, 50);
        QTest::newRow(name + ", the last pixel") << kind << QRect(399, 399, 1, 1);
    }
}

void MainWindowTest::drawingInParts()
{
    QFETCH(int, kind);
    QFETCH(QRect, part);
    support::clickKind(kind);
    const QImage drawing = picture(kind == 0 ? "drawings/lap.bmp" : "drawings/cover.bmp");
    // Moves the part from picture to client coordinates, where the drawing starts at 448, 16: a
    // part at 3, 0 is grabbed at 451, 16.
    const QImage shown = support::control<QWidget>("client")->grab(part.translated(448, 16)).toImage();
    QCOMPARE(shown.convertToFormat(QImage::Format_RGB32), drawing.copy(part));
}

void MainWindowTest::kindChangesOnlyByUser()
{
    // A click on the chosen item runs nothing; a click on the other one does.
    support::control("Image1")->hide();
    support::control("Image2")->hide();
    // Kind 0 is already chosen at start, so this click changes nothing and neither drawing may
    // come back.
    support::clickKind(0);
    QVERIFY(!support::control("Image1")->isVisible() && !support::control("Image2")->isVisible());
    support::clickKind(1);
    QVERIFY(support::control("Image1")->isVisible() && !support::control("Image2")->isVisible());
}

void MainWindowTest::resultsSurviveKindChange()
{
    calculate(kCaseA);
    const Texts lap = toMap(support::outputTexts());
    support::clickKind(1);
    QCOMPARE(toMap(support::outputTexts()), lap);
    support::clickButton("Button1");
    QCOMPARE(toMap(support::outputTexts()), toMap(support::expectedFor(joint("100", "8", "2", kSt3, kSt3, core::CoverPlate)).texts));
    support::clickKind(0);
    // The lap joint is chosen again, but Label5 still shows the 14 of the cover-plate joint, not
    // the 8 a new calculation would give.
    QCOMPARE(support::textOf("Label5"), QStringLiteral("14"));
}

void MainWindowTest::aboutBox_data()
{
    QTest::addColumn<BoxWatch::Close>("close");
    QTest::newRow("closed with Enter") << BoxWatch::Close::Enter;
    QTest::newRow("closed with Esc") << BoxWatch::Close::Escape;
    QTest::newRow("closed with OK") << BoxWatch::Close::ClickOk;
    QTest::newRow("closed by its close box") << BoxWatch::Close::CloseWindow;
}

void MainWindowTest::aboutBox()
{
    QFETCH(BoxWatch::Close, close);
    int textLines = 0;
    bool otherWindowsBlocked = false;
    BoxWatch watch(close, [&](QMessageBox* box) {
        // Qt gives this object name to the text label inside a QMessageBox. If it were not found,
        // textLines would be 0 and the check at the end would fail.
        auto* text = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        // The height divided by the line spacing counts the lines as laid out. A line of text
        // wrapped for lack of width would raise the count above 2, which splitting the text at
        // '\n' cannot reveal.
        textLines = text ? text->height() / text->fontMetrics().lineSpacing() : 0;
        otherWindowsBlocked = Form1->isWindow() && QApplication::activeModalWidget() == box &&
                              box->windowModality() == Qt::ApplicationModal;
    });
    support::clickButton("Button2");
    // Opening the box twice shows that closing it, in whichever way the row says, leaves the
    // button usable.
    support::clickButton("Button2");  // a new box each time
    QCOMPARE(watch.boxes().size(), 2);
    for (const support::Box& box : watch.boxes()) {
        QCOMPARE(box.title, QStringLiteral("Information"));
        QCOMPARE(box.icon, QMessageBox::Information);
        QCOMPARE(box.buttons, QStringList{QStringLiteral("OK")});
        QVERIFY(box.okIsDefault && box.okIsEscape && box.centred);
        QCOMPARE(box.textFace, QStringLiteral("Regular"));
        const QStringList lines = box.text.split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0], QStringLiteral("Program wspomaga obliczenia połączeń nitowych."));
        QVERIFY(lines[1].contains(QStringLiteral("2004")));
    }
    QCOMPARE(textLines, 2);
    QVERIFY(otherWindowsBlocked);
    // No closed box may stay behind as a child of the main window, where one more would pile up
    // with each click.
    QVERIFY(Form1->findChildren<QMessageBox*>().isEmpty());
}

// The controls extend to x = 848 (the drawings, 448 + 400) and y = 433 (Bevel2, 296 + 137); a
// client area even one pixel smaller needs a bar. The rows with one bar leave enough room the
// other way for that bar not to call for the second.
void MainWindowTest::scrolls_data()
{
    QTest::addColumn<QSize>("client");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("vertical");
    QTest::newRow("large enough") << QSize(880, 502) << false << false;
    QTest::newRow("exactly the controls' extent") << QSize(848, 433) << false << false;
    QTest::newRow("one pixel narrower") << QSize(847, 502) << true << false;
    QTest::newRow("one pixel lower") << QSize(880, 432) << false << true;
    QTest::newRow("narrower than the controls") << QSize(600, 480) << true << false;
    QTest::newRow("lower than the controls") << QSize(880, 300) << false << true;
    QTest::newRow("smaller both ways") << QSize(400, 250) << true << true;
}

void MainWindowTest::scrolls()
{
    QFETCH(QSize, client);
    QFETCH(bool, horizontal);
    QFETCH(bool, vertical);
    Form1->resize(client);
    // The scroll area works out its bars when it handles the resize, so pending events must run
    // before they are checked.
    QCoreApplication::processEvents();
    auto* area = support::control<QScrollArea>("scrollArea");
    QCOMPARE(area->horizontalScrollBar()->isVisible(), horizontal);
    QCOMPARE(area->verticalScrollBar()->isVisible(), vertical);
    // Scrolled to the far end, the last control's edge lies at the viewport's edge.
    area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    // The point lies one past the last pixel of the controls, so at the far end it equals the
    // viewport's width or height exactly. A larger value would mean that part of the controls is
    // out of reach.
    const QPoint farCorner = support::control("client")->mapTo(area->viewport(), QPoint(848, 433));
    if (horizontal) QCOMPARE(farCorner.x(), area->viewport()->width());
    if (vertical) QCOMPARE(farCorner.y(), area->viewport()->height());
    // Controls keep their places in the client area.
    QCOMPARE(support::control("Button1")->geometry(), QRect(256, 240, 185, 17));
}

// Supplies main(), which creates the QApplication before any test runs. The .moc file has to be
// included after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
