// SPDX-License-Identifier: MIT
// The checks window: opened from the main window after a calculation that ran
// to its end, the table following what is typed in its fields, closed by
// Escape and shown again where it was left, its values kept with the case in
// a data file. Keys and clicks enter through the window system, as from the
// desktop.
#include "support.h"

#include "checks_window.h"
#include "core/data_file.h"
#include "core/numtext.h"
#include "tests/support/report_of.h"
#include "data_actions.h"
#include "report_actions.h"
#include "platform/language.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest/QtTest>
#include <qpa/qwindowsysteminterface.h>

namespace {

void deliver()
{
    QWindowSystemInterface::flushWindowSystemEvents();
    QCoreApplication::processEvents();
}

ChecksWindow* checksWindow() { return Form1->checksWindow(); }

// A key to the window that has the keyboard, as the desktop sends it.
void key(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QWidget* target = QApplication::activePopupWidget();
    if (target == nullptr) target = QApplication::activeWindow();
    QVERIFY(target != nullptr);
    QTest::keyClick(target->windowHandle(), key, modifiers);
    deliver();
}

void type(const QString& text)
{
    for (QChar c : text) {
        QTest::keyClick(QApplication::activeWindow()->windowHandle(), c.toLatin1());
        deliver();
    }
}

QLineEdit* adoptedField(const char* fileKey)
{
    return checksWindow()->findChild<QLineEdit*>(QStringLiteral("adopted-%1").arg(QLatin1String(fileKey)));
}

// Focuses a field of the checks window with a click, as the user does.
void clickInto(QWidget* field)
{
    QWidget* window = field->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, field->mapTo(window, field->rect().center()));
    deliver();
}

// The table's row of the check named `name` (a core name such as "zerwanie blachy…"): its cells' texts.
QStringList rowOf(const QString& start)
{
    auto* table = checksWindow()->findChild<QTableWidget*>(QStringLiteral("checks"));
    for (int row = 0; row < table->rowCount(); ++row) {
        if (!table->item(row, 0)->text().startsWith(start)) continue;
        QStringList cells;
        for (int column = 0; column < table->columnCount(); ++column) {
            const QTableWidgetItem* item = table->item(row, column);
            const QString accessible = item->data(Qt::AccessibleTextRole).toString();
            cells << (accessible.isEmpty() ? item->text() : accessible);
        }
        return cells;
    }
    return {};
}

QString summary() { return checksWindow()->findChild<QLabel*>(QStringLiteral("summary"))->text(); }

void openChecks()
{
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    key(Qt::Key_F7);
    QVERIFY(checksWindow() != nullptr);
    QVERIFY(QTest::qWaitForWindowActive(checksWindow()));
}

}  // namespace

class ChecksTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { core::setDecimalSeparator(","); }
    void init() { support::startWindows(); }
    void cleanup()
    {
        platform::useLanguage(core::Language::Polish);
        support::closeWindows();
    }

    void enabledAfterACompletedCalculation();
    void caseAAsSized();
    void typedValueUpdatesTheTable();
    void twoCoverPlatesChosenByKeys();
    void escapeClosesAndItComesBackWhereItWas();
    void typedValuesTravelInADataFile();
    void adoptedValuesOfAnOpenedFileReachTheNote();
    void english();
};

void ChecksTest::enabledAfterACompletedCalculation()
{
    QAction* action = Form1->checksAction();
    QVERIFY(!action->isEnabled());
    key(Qt::Key_F7);
    QVERIFY(checksWindow() == nullptr);

    support::calculateCaseA();
    QVERIFY(action->isEnabled());

    // A calculation that stops (rivet "Inny": division by zero) leaves nothing to check.
    support::choose(support::list("ComboBox2"), 0, support::Choose::ArrowKeys);
    {
        support::BoxWatch watch;
        support::clickButton("Button1");
        QCOMPARE(watch.boxes().size(), 1);
    }
    QVERIFY(!action->isEnabled());
}

void ChecksTest::caseAAsSized()
{
    support::calculateCaseA();
    openChecks();
    // Case A worked by hand: τ = 400000 / (3,14·256·8) = 62,201 MPa, 62,201/75 = 82,9 %;
    // p = 100000 / (8·8·16) = 97,656, /187,5 = 52,1 %; b_p = 137 (b_min 136,17):
    // σ = 100000 / ((137 − 32)·8) = 119,05, /120 = 99,2 %; σ_b = 100000 / (137·8) = 91,241, 76 %.
    QCOMPARE(adoptedField("b")->text(), QStringLiteral("137"));
    QCOMPARE(adoptedField("d")->text(), QStringLiteral("16"));
    const QStringList shear = rowOf(QStringLiteral("ścinanie"));
    QCOMPARE(shear.value(3), QStringLiteral("62,201 MPa"));
    QCOMPARE(shear.value(5), QStringLiteral("82,9 %"));
    QCOMPARE(rowOf(QStringLiteral("naciski")).value(5), QStringLiteral("52,1 %"));
    QCOMPARE(rowOf(QStringLiteral("zerwanie")).value(3), QStringLiteral("119,05 MPa"));
    QCOMPARE(rowOf(QStringLiteral("zerwanie")).value(5), QStringLiteral("99,2 %"));
    QCOMPARE(rowOf(QStringLiteral("blacha w przekroju pełnym")).value(5), QStringLiteral("76 %"));
    QVERIFY2(summary().contains(QStringLiteral("99,2 %")), qPrintable(summary()));
    // A lap joint has no cover plates.
    QVERIFY(!adoptedField("cover_thickness")->isVisible());
}

void ChecksTest::typedValueUpdatesTheTable()
{
    support::calculateCaseA();
    openChecks();
    clickInto(adoptedField("b"));
    key(Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("150"));
    // σ = 100000 / ((150 − 32)·8) = 105,93 MPa: 88,3 %.
    QCOMPARE(rowOf(QStringLiteral("zerwanie")).value(3), QStringLiteral("105,93 MPa"));
    QCOMPARE(rowOf(QStringLiteral("zerwanie")).value(5), QStringLiteral("88,3 %"));
    QCOMPARE(Form1->caseData().adopted[core::AdoptedKey::Width], std::optional<std::string>("150"));

    // A text that is not a number names its field and leaves the table empty.
    type(QStringLiteral("x"));
    QVERIFY2(summary().contains(QStringLiteral("'150x'")), qPrintable(summary()));
    QVERIFY(rowOf(QStringLiteral("zerwanie")).isEmpty());

    // Emptied, the field takes its default again.
    key(Qt::Key_A, Qt::ControlModifier);
    key(Qt::Key_Delete);
    QCOMPARE(rowOf(QStringLiteral("zerwanie")).value(5), QStringLiteral("99,2 %"));
    QVERIFY(!Form1->caseData().adopted[core::AdoptedKey::Width]);

    // A field not typed follows the next calculation: 120 kN gives b_min = 120000 / (120·8) + 2·16 = 157.
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    support::typeInto(support::edit("Edit2"), QStringLiteral("120"));
    support::clickButton("Button1");
    QCOMPARE(adoptedField("b")->text(), QStringLiteral("157"));
}

void ChecksTest::twoCoverPlatesChosenByKeys()
{
    support::calculateCaseA(core::CoverPlate);  // case B: n = 14, 7 per side
    openChecks();
    QVERIFY(adoptedField("cover_thickness")->isVisible());
    // τ = 400000 / (3,14·256·1·7) = 71,087 MPa: 94,8 % of 75 with one cover plate.
    QCOMPARE(rowOf(QStringLiteral("ścinanie")).value(5), QStringLiteral("94,8 %"));

    auto* covers = checksWindow()->findChild<QComboBox*>(QStringLiteral("adopted-covers"));
    // From the rows' field, Tab reaches the choice of the cover plates.
    clickInto(adoptedField("rows"));
    key(Qt::Key_Tab);
    QVERIFY(covers->hasFocus());
    key(Qt::Key_Down);
    QCOMPARE(covers->currentIndex(), 1);
    // Two cover plates, each ⌈8/2⌉ = 4 mm: two sheared sections, τ = 35,544 MPa, 47,4 %.
    QCOMPARE(adoptedField("cover_thickness")->text(), QStringLiteral("4"));
    QCOMPARE(rowOf(QStringLiteral("ścinanie")).value(5), QStringLiteral("47,4 %"));
    QCOMPARE(Form1->caseData().adopted[core::AdoptedKey::Covers], std::optional<std::string>("2"));
}

void ChecksTest::escapeClosesAndItComesBackWhereItWas()
{
    support::calculateCaseA();
    openChecks();
    checksWindow()->move(checksWindow()->pos() + QPoint(-40, 30));
    deliver();
    const QRect place = checksWindow()->geometry();
    key(Qt::Key_Escape);
    QTRY_VERIFY(checksWindow()->isHidden());
    openChecks();
    QCOMPARE(checksWindow()->geometry(), place);
}

void ChecksTest::typedValuesTravelInADataFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("case.nity"));
    auto* data = Form1->findChild<DataActions*>();
    support::calculateCaseA();
    openChecks();
    clickInto(adoptedField("b"));
    key(Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("150,5"));
    QVERIFY(data->save(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    QVERIFY2(saved.contains(R"("adopted": {)") && saved.contains(R"("b": "150,5")"), saved.constData());

    // Opened in a fresh window, the value is typed again; a file without it leaves none typed.
    support::closeWindows();
    support::startWindows();
    QVERIFY(data = Form1->findChild<DataActions*>());
    QVERIFY(data->open(path));
    support::clickButton("Button1");
    openChecks();
    QCOMPARE(adoptedField("b")->text(), QStringLiteral("150,5"));
    core::CaseData without = Form1->caseData();
    without.adopted = {};
    Form1->fillInputs(without);
    QCOMPARE(adoptedField("b")->text(), QStringLiteral("137"));
}

void ChecksTest::adoptedValuesOfAnOpenedFileReachTheNote()
{
    // The note of the last calculation is checked with the values of a file
    // opened after it, whether the checks window was ever opened or not.
    QTemporaryDir dir;
    const auto write = [&dir](const char* name, const core::CaseData& data) {
        const QString path = dir.filePath(QLatin1String(name));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) return QString();
        file.write(QByteArray::fromStdString(core::writeCaseData(data)));
        return path;
    };
    const auto note = [] { return QString::fromStdString(core::reportText(*Form1->findChild<ReportActions*>()->report())); };
    support::calculateCaseA();
    core::CaseData typed = Form1->caseData();
    typed.adopted[core::AdoptedKey::Width] = "150";
    const QString withWidth = write("typed.nity", typed);
    core::CaseData plain = typed;
    plain.adopted = {};
    const QString without = write("plain.nity", plain);
    QVERIFY(!withWidth.isEmpty() && !without.isEmpty());
    auto* data = Form1->findChild<DataActions*>();
    QVERIFY2(note().contains(QStringLiteral("przyjęto bp = 137\u00A0mm")), qPrintable(note()));

    // σ = 100000 / ((150 − 32)·8) = 105,93 MPa: 88,3 %.
    QVERIFY(data->open(withWidth));
    QVERIFY2(note().contains(QStringLiteral("przyjęto bp = 150\u00A0mm")), qPrintable(note()));
    QVERIFY(note().contains(QStringLiteral("= 105,93\u00A0MPa ≤ kr = 120\u00A0MPa (88,3\u00A0%, spełniony)")));

    // A file without adopted values gives the defaults back; so in the checks window.
    QVERIFY(data->open(without));
    QVERIFY(note().contains(QStringLiteral("przyjęto bp = 137\u00A0mm")));
    openChecks();
    QVERIFY(data->open(withWidth));
    QCOMPARE(adoptedField("b")->text(), QStringLiteral("150"));
    QVERIFY(note().contains(QStringLiteral("przyjęto bp = 150\u00A0mm")));
}

void ChecksTest::english()
{
    support::calculateCaseA();
    openChecks();
    platform::useLanguage(core::Language::English);
    deliver();
    QCOMPARE(checksWindow()->windowTitle(), QStringLiteral("Checks"));
    auto* table = checksWindow()->findChild<QTableWidget*>(QStringLiteral("checks"));
    QCOMPARE(table->horizontalHeaderItem(5)->text(), QStringLiteral("Utilisation"));
    QVERIFY(!rowOf(QStringLiteral("shear")).isEmpty() || !rowOf(QStringLiteral("Shear")).isEmpty());
    QCOMPARE(Form1->checksAction()->text(), QStringLiteral("Checks…"));
}

int main(int argc, char* argv[])
{
    // The program's settings go to a folder of this run.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    QApplication app(argc, argv);
    ChecksTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_checks.moc"
