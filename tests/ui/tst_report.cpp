// The calculation note in the window: the context menu and its keys, the
// clipboard lines, the PDF file read back with poppler's tools, the printout.
#include "support.h"

#include "core/numtext.h"
#include "report_actions.h"
#include "report_page.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QtTest>

using support::BoxWatch;

Q_DECLARE_METATYPE(core::CalculationInput)

namespace {

constexpr int kOther = 0, kSt3 = 2;

core::CalculationInput joint(const char* force, const char* thickness, const char* perRow, int plate, int rivet,
                             int kind)
{
    return {force, thickness, perRow, plate, rivet, kind};
}

const core::CalculationInput kCaseA = joint("100", "8", "2", kSt3, kSt3, core::Lap);

ReportActions* actions() { return Form1->findChild<ReportActions*>(); }

void calculate(const core::CalculationInput& input)
{
    BoxWatch closeAnyBox;
    support::enterInputs(input);
    support::clickButton("Button1");
}

QString today() { return QString::fromStdString(core::formatDate(core::today())); }

// Case A's note as pdftotext gives it back, one line per line of text.
QStringList caseALines(const QString& separator)
{
    const QString s = separator;
    return {
        QStringLiteral("Obliczenia połączenia nitowego"),
        QStringLiteral("Program: nity 1.0.0"),
        QStringLiteral("Data: ") + today(),
        QStringLiteral("Dane"),
        QStringLiteral("Materiał blach: St3S, kr = 120 MPa"),
        QStringLiteral("Grubość blach: g = 8 mm (wpisano „8”)"),
        QStringLiteral("Materiał nitów: St3N, kn = 75 MPa"),
        QStringLiteral("Siła rozciągająca: F = 100 kN (wpisano „100”)"),
        QStringLiteral("Ilość nitów w rzędzie: m = 2 (wpisano „2”)"),
        QStringLiteral("Rodzaj połączenia: Zakładkowe"),
        QStringLiteral("Wyniki obliczeń"),
        QStringLiteral("Srednica nita [mm]"),
        QStringLiteral("d = 2·g = 2·8 = 16 mm"),
        QStringLiteral("Liczba nitów"),
        QStringLiteral("n = 4000·F / (π·d²·kn) = 4000·100 / (3%1")
            .arg(s) + QStringLiteral("14·16²·75) = 6%1").arg(s) + QStringLiteral("6348"),
        QStringLiteral("i = zaokr(n) + 1 = 7 + 1 = 8"),
        QStringLiteral("Podziałka t"),
        QStringLiteral("t = 3·d = 3·16 = 48 mm"),
        QStringLiteral("Odległośc skrajnych nitów od krawędzi blach e"),
        QStringLiteral("e = 1%1").arg(s) + QStringLiteral("5·d = 1%1").arg(s) + QStringLiteral("5·16 = 24 mm"),
        QStringLiteral("Odległośc skrajnych nitów od krawędzi nakładki e1"),
        QStringLiteral("e1 = 0 mm (połączenie zakładkowe, bez nakładki)"),
        QStringLiteral("Odległość rzędów nitów a"),
        QStringLiteral("a = 2·d = 2·16 = 32 mm"),
        QStringLiteral("Szerokość blach [mm]"),
        QStringLiteral("b = 1000·F / (g·kr) + d = 1000·100 / (8·120) + 16 = 120%1").arg(s) + QStringLiteral("17 mm"),
        QStringLiteral("Minimalna szerokość elementów łączonych"),
        QStringLiteral("bmin = 1000·F / (kr·g) + m·d = 1000·100 / (120·8) + 2·16 = 136%1").arg(s) +
            QStringLiteral("17 mm"),
        QStringLiteral("Rysunek: połączenie zakładkowe"),
    };
}

// Runs one of poppler's tools; its standard output.
QString poppler(const QString& tool, const QStringList& arguments)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty()) qFatal("%s is missing (Debian package poppler-utils)", qPrintable(tool));
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        qFatal("%s failed: %s", qPrintable(tool), process.readAllStandardError().constData());
    return QString::fromUtf8(process.readAllStandardOutput());
}

QStringList textLines(const QString& pdf)
{
    QStringList lines;
    for (const QString& line : poppler(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf,
                                                                     QStringLiteral("-")})
                                   .split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed().remove(QChar(0x0C));
        if (!trimmed.isEmpty()) lines << trimmed;
    }
    return lines;
}

int pageCount(const QString& pdf)
{
    const QString info = poppler(QStringLiteral("pdfinfo"), {pdf});
    const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)$"),
                                                             QRegularExpression::MultilineOption)
                                              .match(info);
    return pages.hasMatch() ? pages.captured(1).toInt() : -1;
}

// pdffonts' table rows: name, type, encoding, emb, sub, uni, object ID.
QList<QStringList> fonts(const QString& pdf)
{
    QList<QStringList> rows;
    const QStringList lines = poppler(QStringLiteral("pdffonts"), {pdf}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& line : lines.mid(2)) rows << line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return rows;
}

// pdfimages -list rows: page num type width height color comp bpc enc interp ...
QList<QStringList> images(const QString& pdf)
{
    QList<QStringList> rows;
    const QStringList lines =
        poppler(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& line : lines.mid(2)) rows << line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return rows;
}

// The one picture of a PDF file, as its pixels.
QImage extractedImage(const QString& pdf, const QTemporaryDir& dir)
{
    const QString prefix = dir.filePath(QStringLiteral("picture"));
    poppler(QStringLiteral("pdfimages"), {QStringLiteral("-png"), pdf, prefix});
    return QImage(prefix + QStringLiteral("-000.png")).convertToFormat(QImage::Format_RGB32);
}

// A picture with every pixel made a square of scale x scale pixels.
QImage enlargedDrawing(const char* path, int scale)
{
    QImage source = QImage(QStringLiteral(NITY_RESOURCES "/") + QString::fromLatin1(path)).convertToFormat(QImage::Format_RGB32);
    QImage enlarged(source.size() * scale, QImage::Format_RGB32);
    for (int y = 0; y < enlarged.height(); ++y)
        for (int x = 0; x < enlarged.width(); ++x) enlarged.setPixel(x, y, source.pixel(x / scale, y / scale));
    return enlarged;
}

// The context menu that a right click at `at` in `widget` opens: its items'
// texts with "+" for enabled and "-" for disabled ones. The menu is closed again.
QStringList contextMenuAt(QWidget* widget, QPoint at)
{
    QStringList items;
    bool opened = false;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        opened = true;
        for (QAction* action : menu->actions())
            if (!action->isSeparator()) items << (action->isEnabled() ? u'+' : u'-') + action->text();
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &event);
    if (!opened) items << QStringLiteral("(no menu)");
    return items;
}

// Waits for a modal dialog of type Dialog to open, hands it to `act` and
// stops waiting; `act` closes it.
template <class Dialog>
class DialogWatch : public QObject {
public:
    explicit DialogWatch(std::function<void(Dialog*)> act) : act_(std::move(act)) { qApp->installEventFilter(this); }
    ~DialogWatch() override { qApp->removeEventFilter(this); }
    bool seen = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && !seen)
            if (auto* dialog = qobject_cast<Dialog*>(watched)) {
                seen = true;
                QTimer::singleShot(0, dialog, [this, dialog] { act_(dialog); });
            }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(Dialog*)> act_;
};

}  // namespace

class ReportTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        core::setDecimalSeparator(",");
        support::startWindows();
    }
    void cleanup() { support::closeWindows(); }

    void menuItems_data();
    void menuItems();
    void copyResults_data();
    void copyResults();
    void editingKeysInFieldsKept();
    void reportKeepsItsOwnInputs();
    void saveWithCtrlS();
    void pdfOfCaseA_data();
    void pdfOfCaseA();
    void warnedCaseOnOnePage();
    void longTypedTextWrapsOntoASecondPage();
    void printedPageIsTheSame();
    void printDialog();
    void printedThroughTheDialog();
    void drawingScale_data();
    void drawingScale();
};

void ReportTest::menuItems_data()
{
    QTest::addColumn<QString>("before");  // "", "A" or "failed": the calculations run first
    QTest::addColumn<QString>("where");
    QTest::addColumn<QStringList>("items");
    // The data files' items follow, always enabled, and the language, which can
    // be chosen whether or not there is a report.
    const QStringList data{QStringLiteral("+Otwórz dane…"), QStringLiteral("+Zapisz dane…"),
                           QStringLiteral("+Ostatnie pliki"), QStringLiteral("+Język / Language")};
    const QStringList disabled = QStringList{QStringLiteral("-Kopiuj wyniki"), QStringLiteral("-Zapisz raport PDF…"),
                                             QStringLiteral("-Drukuj…")} + data;
    const QStringList enabled = QStringList{QStringLiteral("+Kopiuj wyniki"), QStringLiteral("+Zapisz raport PDF…"),
                                            QStringLiteral("+Drukuj…")} + data;
    QTest::newRow("before the first calculation, background") << "" << "client" << disabled;
    QTest::newRow("before the first calculation, result label") << "" << "Label22" << disabled;
    QTest::newRow("after case A, background") << "A" << "client" << enabled;
    QTest::newRow("after case A, result label") << "A" << "Label26" << enabled;
    QTest::newRow("after case A, picture") << "A" << "Image2" << enabled;
    QTest::newRow("after case A then a failed one, background") << "A,failed" << "client" << disabled;
    QTest::newRow("after case A then a failed one, result label") << "A,failed" << "Label5" << disabled;
}

void ReportTest::menuItems()
{
    QFETCH(QString, before);
    QFETCH(QString, where);
    QFETCH(QStringList, items);
    for (const QString& run : before.split(QLatin1Char(','), Qt::SkipEmptyParts))
        calculate(run == QStringLiteral("A") ? kCaseA : joint("100", "8", "2", kSt3, kOther, core::Lap));
    QWidget* widget = support::control(where.toLatin1().constData());
    QVERIFY(widget);
    // The background: a place beside every control (left of "Dane").
    const QPoint at = where == QStringLiteral("client") ? QPoint(4, 300) : widget->rect().center();
    QCOMPARE(contextMenuAt(widget, at), items);
    QCOMPARE(actions()->report() != nullptr, items.first().startsWith(u'+'));
    // The keys follow the items.
    for (QAction* action : {actions()->copyAction(), actions()->saveAction(), actions()->printAction()})
        QCOMPARE(action->isEnabled(), items.first().startsWith(u'+'));
    QCOMPARE(actions()->copyAction()->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+C")));
    QCOMPARE(actions()->saveAction()->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    QCOMPARE(actions()->printAction()->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
}

void ReportTest::copyResults_data()
{
    QTest::addColumn<bool>("byMenu");
    QTest::newRow("Ctrl+Shift+C") << false;
    QTest::newRow("menu item") << true;
}

void ReportTest::copyResults()
{
    QFETCH(bool, byMenu);
    calculate(kCaseA);
    QApplication::clipboard()->setText(QStringLiteral("before"));
    if (byMenu) {
        QTimer::singleShot(0, [] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
                for (QAction* action : menu->actions())
                    if (action->text() == QStringLiteral("Kopiuj wyniki")) {
                        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                        return;
                    }
        });
        QWidget* label = support::label("Label8");
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), label->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(label, &event);
    } else {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    }
    QCOMPARE(QApplication::clipboard()->text(),
             QStringLiteral("Materiał blach\tSt3S\n"
                            "kr [MPa]\t120\n"
                            "Grubość blach [mm]\t8\n"
                            "Materiał nitów\tSt3N\n"
                            "kn[MPa]\t75\n"
                            "Siła rozciągająca [kN]\t100\n"
                            "Ilość nitów w rzędzie\t2\n"
                            "Rodzaj połączenia\tZakładkowe\n"
                            "Srednica nita [mm]\t16\n"
                            "Liczba nitów\t8\n"
                            "Podziałka t\t48\n"
                            "Odległośc skrajnych nitów od krawędzi blach e\t24\n"
                            "Odległośc skrajnych nitów od krawędzi nakładki e1\t0\n"
                            "Odległość rzędów nitów a\t32\n"
                            "Szerokość blach [mm]\t120,17\n"
                            "Minimalna szerokość elementów łączonych\t136,17\n"));
}

void ReportTest::editingKeysInFieldsKept()
{
    calculate(kCaseA);
    QLineEdit* field = support::edit("Edit1");
    support::typeInto(field, QStringLiteral("12,5"));
    QApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("12,5"));
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(field->text(), QStringLiteral("8"));
    // The window's own keys still work from inside a field.
    QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(QApplication::clipboard()->text().startsWith(QStringLiteral("Materiał blach\tSt3S\n")));
    QCOMPARE(field->text(), QStringLiteral("8"));
}

void ReportTest::reportKeepsItsOwnInputs()
{
    calculate(kCaseA);
    const std::string lines = core::reportText(*actions()->report());
    // Edited afterwards, and a list changed, but not calculated again.
    support::typeInto(support::edit("Edit2"), QStringLiteral("250"));
    support::typeInto(support::edit("Edit1"), QStringLiteral("10"));
    support::choose(support::list("ComboBox1"), 17, support::Choose::ArrowKeys);
    support::clickKind(core::CoverPlate);
    QCOMPARE(support::textOf("Edit3"), QStringLiteral("400"));
    QCOMPARE(core::reportText(*actions()->report()), lines);
    actions()->copyResults();
    const QString copied = QApplication::clipboard()->text();
    QVERIFY(copied.contains(QStringLiteral("Siła rozciągająca [kN]\t100\n")));
    QVERIFY(copied.contains(QStringLiteral("kr [MPa]\t120\n")));
    QVERIFY(copied.contains(QStringLiteral("Rodzaj połączenia\tZakładkowe\n")));
}

void ReportTest::saveWithCtrlS()
{
    calculate(kCaseA);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zapis.pdf"));
    QString offered;
    DialogWatch<QFileDialog> watch([&](QFileDialog* dialog) {
        // Typed into the dialog's name field, as a user does.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!name) qFatal("no name field in the file dialog");
        offered = name->text();
        dialog->setDirectory(QFileInfo(path).path());
        support::typeInto(name, QFileInfo(path).fileName());
        QTest::keyClick(name, Qt::Key_Return);
        if (dialog->isVisible()) qFatal("the file dialog did not close");
    });
    QTest::keyClick(support::edit("Edit4"), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(watch.seen);
    QCOMPARE(offered, QStringLiteral("polaczenie-nitowe.pdf"));
    QVERIFY(QFileInfo::exists(path));
    QCOMPARE(pageCount(path), 1);
    QCOMPARE(textLines(path), caseALines(QStringLiteral(",")));
}

void ReportTest::pdfOfCaseA_data()
{
    QTest::addColumn<QString>("separator");
    QTest::newRow("decimal comma") << ",";
    QTest::newRow("decimal point") << ".";
}

void ReportTest::pdfOfCaseA()
{
    QFETCH(QString, separator);
    core::setDecimalSeparator(separator.toStdString());
    calculate(kCaseA);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("polaczenie-nitowe.pdf"));
    QVERIFY(actions()->savePdf(path));
    QCOMPARE(pageCount(path), 1);
    QCOMPARE(textLines(path), caseALines(separator));
    QVERIFY(poppler(QStringLiteral("pdfinfo"), {path}).contains(QStringLiteral("A4")));

    // Every font is embedded.
    const QList<QStringList> rows = fonts(path);
    QVERIFY(!rows.isEmpty());
    for (const QStringList& row : rows) {
        QVERIFY2(row.size() >= 7, qPrintable(row.join(u' ')));
        QCOMPARE(row[row.size() - 5], QStringLiteral("yes"));  // emb
    }
    // The drawing: the window's picture enlarged 5 times for 600 dpi, pixel for pixel.
    const QList<QStringList> pictures = images(path);
    QCOMPARE(pictures.size(), 1);
    QCOMPARE(pictures[0][3], QStringLiteral("2000"));
    QCOMPARE(pictures[0][4], QStringLiteral("2000"));
    QCOMPARE(pictures[0][8], QStringLiteral("image"));  // stored without loss, not as JPEG
    QCOMPARE(pictures[0][9], QStringLiteral("no"));     // no interpolation asked of the viewer
    QCOMPARE(extractedImage(path, dir), enlargedDrawing("drawings/lap.bmp", 5));
}

void ReportTest::warnedCaseOnOnePage()
{
    calculate(joint("100", "8", "9", kSt3, kSt3, core::Lap));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("d.pdf"));
    QVERIFY(actions()->savePdf(path));
    QCOMPARE(pageCount(path), 1);
    const QStringList lines = textLines(path);
    QCOMPARE(lines.mid(lines.size() - 3),
             QStringList({QStringLiteral("bmin = 1000·F / (kr·g) + m·d = 1000·100 / (120·8) + 9·16 = 248,17 mm"),
                          QStringLiteral("Uwaga: Wpisana liczba nitów w rzędzie przekracza całkowitą liczbę nitów."),
                          QStringLiteral("Rysunek: połączenie zakładkowe")}));
    QCOMPARE(images(path).size(), 1);
}

void ReportTest::longTypedTextWrapsOntoASecondPage()
{
    // 4000 leading zeros are still the thickness 8; the note keeps all of them.
    const QString typed = QString(4000, u'0') + u'8';
    support::enterInputs(kCaseA);
    QApplication::clipboard()->setText(typed);
    QLineEdit* field = support::edit("Edit1");
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(field->text(), typed);
    support::clickButton("Button1");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.pdf"));
    QVERIFY(actions()->savePdf(path));
    QCOMPARE(pageCount(path), 2);
    // Compared without blanks: a wrapped line breaks where a blank was.
    const QString text = textLines(path).join(QString()).remove(u' ');
    QVERIFY(text.contains(QStringLiteral("Grubośćblach:g=8mm(wpisano„") + typed + QStringLiteral("”)")));
    QVERIFY(text.contains(QStringLiteral("d=2·g=2·8=16mm")));
    QVERIFY(text.endsWith(QStringLiteral("Rysunek:połączeniezakładkowe")));
}

void ReportTest::printedPageIsTheSame()
{
    calculate(kCaseA);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("printed.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(note::kReportPageSize);
    printer.setPageMargins(note::kReportMargins, QPageLayout::Millimeter);
    QVERIFY(actions()->print(printer));
    QCOMPARE(pageCount(path), 1);
    QCOMPARE(textLines(path), caseALines(QStringLiteral(",")));
    const QList<QStringList> pictures = images(path);
    QCOMPARE(pictures.size(), 1);
    const int scale = note::drawingScale(printer.resolution(), 85);
    QCOMPARE(pictures[0][3].toInt(), 400 * scale);
    QCOMPARE(extractedImage(path, dir), enlargedDrawing("drawings/lap.bmp", scale));
}

void ReportTest::printDialog()
{
    QVERIFY(!actions()->print(*std::make_unique<QPrinter>()));  // no report yet
    calculate(kCaseA);
    DialogWatch<QPrintDialog> watch([](QPrintDialog* dialog) { dialog->reject(); });
    const BoxWatch errors;  // a printing module that cannot be loaded shows the error box
    QTest::keyClick(support::edit("Edit2"), Qt::Key_P, Qt::ControlModifier);
    QVERIFY2(errors.boxes().isEmpty(), qPrintable(errors.boxes().isEmpty() ? QString() : errors.boxes().first().text));
    QVERIFY(watch.seen);
    QCOMPARE(support::textOf("Edit2"), QStringLiteral("100"));
}

// Accepted, the printer dialog prints the note on the printer chosen in it:
// here a PDF file, read back as the printed page of case A.
void ReportTest::printedThroughTheDialog()
{
    calculate(kCaseA);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("through-dialog.pdf"));
    bool toFile = false;
    DialogWatch<QPrintDialog> watch([&path, &toFile](QPrintDialog* dialog) {
        // Never a real printer: the dialog's last entry prints to a PDF file,
        // named in the dialog's own field, which it reads on accepting (off X11
        // Qt offers only the home folder there).
        auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
        auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
        if (printers && file && printers->count() > 0 &&
            printers->itemText(printers->count() - 1).contains(QStringLiteral("PDF"))) {
            printers->setCurrentIndex(printers->count() - 1);
            file->setText(path);
            toFile = true;
            dialog->accept();
        } else {
            dialog->reject();
        }
    });
    const BoxWatch errors;
    QTest::keyClick(support::edit("Edit2"), Qt::Key_P, Qt::ControlModifier);
    QVERIFY(watch.seen);
    if (!toFile) QSKIP("this printer dialog offers no PDF file to print to");
    QVERIFY2(errors.boxes().isEmpty(), qPrintable(errors.boxes().isEmpty() ? QString() : errors.boxes().first().text));
    QCOMPARE(pageCount(path), 1);
    QCOMPARE(textLines(path), caseALines(QStringLiteral(",")));
}

void ReportTest::drawingScale_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("scale");
    QTest::newRow("72 dpi") << 72 << 1;
    QTest::newRow("300 dpi") << 300 << 2;
    QTest::newRow("600 dpi") << 600 << 5;
    QTest::newRow("1200 dpi") << 1200 << 10;
}

void ReportTest::drawingScale()
{
    QFETCH(int, dpi);
    QFETCH(int, scale);
    QCOMPARE(note::drawingScale(dpi, 85), scale);
    QVERIFY(scale == 1 || 400.0 * scale / dpi * 25.4 <= 85.0);
}

QTEST_MAIN(ReportTest)
#include "tst_report.moc"
