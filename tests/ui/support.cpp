// SPDX-License-Identifier: MIT
#include "support.h"

#include "core/errors.h"
#include "wzor.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRawFont>
#include <QResource>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>
#include <QWheelEvent>
#include <QtTest/QTest>

namespace support {

namespace {

// Drives the main window through its widgets and works out, straight from the core, what it should
// then show. The helpers reach controls by object name under the global Form1, so startWindows
// must run before them and closeWindows ends their use. Inputs go in by simulated clicks and keys,
// while expectedFor passes the same input to the calculation with a recorder in the window's
// place, giving texts under the same control names. BoxWatch must be alive before the action that
// opens a modal box, because it acts from inside that box's event loop.
class Recorder : public core::CalculationSink {
public:
    // Keyed by control name, so a second text for the same output replaces the first and the last
    // one shown remains.
    std::map<QString, QString> texts;
    bool warned = false;
    void show(core::Output output, const std::string& text) override
    {
        texts[QString::fromUtf8(core::controlName(output).data(), core::controlName(output).size())] =
            QString::fromStdString(text);
    }
    void warn(const std::string&) override { warned = true; }
};

const char* const kOutputs[] = {"Edit3",   "Edit5",   "Label5",  "Label8",  "Label17",
                                "Label18", "Label19", "Label20", "Label22", "Label26"};

void focusByClick(QComboBox* list)
{
    QTest::mouseClick(list->lineEdit(), Qt::LeftButton);
}

}  // namespace

void startWindows()
{
    Form1 = new TForm1;
    Form2 = new TForm2;
    Form1->show();
    if (!QTest::qWaitForWindowActive(Form1)) qFatal("the main window did not become active");
}

void closeWindows()
{
    // Both pointers are cleared after deletion, so control() returns null between runs instead of
    // searching a deleted window, and startWindows can build a new pair.
    delete Form2;
    Form2 = nullptr;
    delete Form1;
    Form1 = nullptr;
}

QLabel* label(const char* name) { return control<QLabel>(name); }
QLineEdit* edit(const char* name) { return control<QLineEdit>(name); }
QComboBox* list(const char* name) { return control<QComboBox>(name); }

QString textOf(const char* name)
{
    QWidget* widget = control(name);
    if (auto* l = qobject_cast<QLabel*>(widget)) return l->text();
    if (auto* e = qobject_cast<QLineEdit*>(widget)) return e->text();
    if (auto* c = qobject_cast<QComboBox*>(widget)) return c->currentText();
    if (auto* b = qobject_cast<QAbstractButton*>(widget)) return b->text();
    // A name that matches no widget ends here as well, since every cast of a null pointer gives
    // null.
    qFatal("no text control %s", name);
}

std::map<QString, QString> outputTexts()
{
    std::map<QString, QString> texts;
    for (const char* name : kOutputs) texts[QString::fromLatin1(name)] = textOf(name);
    return texts;
}

void typeInto(QLineEdit* field, const QString& text)
{
    QTest::mouseClick(field, Qt::LeftButton);
    // Selecting everything lets the first key replace the old text. An empty text has no keys to
    // send and would leave the old one standing, hence the Delete.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Delete);
    else
        QTest::keyClicks(field, text);
}

void choose(QComboBox* list, int position, Choose how)
{
    switch (how) {
    // The index is read again after each key: from entry 5 to entry 2 takes three Ups. The
    // position must exist in the list, because past the last entry Down no longer moves the index
    // and the loop would not end.
    case Choose::ArrowKeys: {
        focusByClick(list);
        if (list->currentIndex() < 0) QTest::keyClick(list->lineEdit(), Qt::Key_Down);
        while (list->currentIndex() < position) QTest::keyClick(list->lineEdit(), Qt::Key_Down);
        while (list->currentIndex() > position) QTest::keyClick(list->lineEdit(), Qt::Key_Up);
        break;
    }
    case Choose::PopupKeys: {
        focusByClick(list);
        QTest::keyClick(list->lineEdit(), Qt::Key_F4);
        QAbstractItemView* view = list->view();
        if (!view->isVisible()) qFatal("F4 did not open the list");
        if (!view->currentIndex().isValid()) QTest::keyClick(view, Qt::Key_Down);
        while (view->currentIndex().row() < position) QTest::keyClick(view, Qt::Key_Down);
        while (view->currentIndex().row() > position) QTest::keyClick(view, Qt::Key_Up);
        QTest::keyClick(view, Qt::Key_Return);
        break;
    }
    case Choose::Mouse: {
        QStyleOptionComboBox option;
        // initFrom fills in only what all widgets share, such as the rectangle and state. The
        // fields special to a combo box are set by hand so that the style places the arrow as for
        // an editable list.
        option.initFrom(list);
        option.editable = true;
        option.subControls = QStyle::SC_All;
        const QRect arrow =
            list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, list);
        QTest::mouseClick(list, Qt::LeftButton, {}, arrow.center());
        QAbstractItemView* view = list->view();
        if (!view->isVisible()) qFatal("a click on the arrow did not open the list");
        const QModelIndex entry = view->model()->index(position, 0);
        QWidget* viewport = view->viewport();
        // Scroll with the wheel until the entry is in sight, as a user would.
        for (int turn = 0; turn < 40 && !viewport->rect().contains(view->visualRect(entry)); ++turn) {
            const QPoint at = viewport->rect().center();
            // Positions are relative to the viewport, so a negative top means the entry lies above
            // it and needs a turn up: top -30 gives +120, one wheel notch.
            const int delta = view->visualRect(entry).top() < 0 ? 120 : -120;
            QWheelEvent wheel(at, viewport->mapToGlobal(at), {}, {0, delta}, Qt::NoButton, {},
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(viewport, &wheel);
        }
        const QPoint at = view->visualRect(entry).center();
        QTest::mouseMove(viewport, at);
        QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
        if (view->isVisible()) qFatal("a click on the entry did not close the list");
        break;
    }
    }
}

void clickButton(const char* name) { QTest::mouseClick(control<QPushButton>(name), Qt::LeftButton); }

void clickKind(int item)
{
    const QByteArray name = "RadioGroup1Item" + QByteArray::number(item);
    QTest::mouseClick(control<QRadioButton>(name.constData()), Qt::LeftButton);
}

void enterInputs(const core::CalculationInput& input)
{
    choose(list("ComboBox1"), input.platePosition, Choose::ArrowKeys);
    choose(list("ComboBox2"), input.rivetPosition, Choose::ArrowKeys);
    typeInto(edit("Edit2"), QString::fromStdString(input.force));
    typeInto(edit("Edit1"), QString::fromStdString(input.thickness));
    typeInto(edit("Edit4"), QString::fromStdString(input.perRow));
    clickKind(input.jointKind);
}

void calculateCaseA(int jointKind)
{
    core::CalculationInput input;
    input.jointKind = jointKind;
    input.force = "100";
    input.thickness = "8";
    input.perRow = "2";
    input.platePosition = 2;  // St3S
    input.rivetPosition = 2;  // St3N
    enterInputs(input);
    clickButton("Button1");
}

Expected expectedFor(const core::CalculationInput& input)
{
    Recorder recorder;
    core::JointValues values;
    Expected expected;
    try {
        core::calculate(input, values, recorder);
    } catch (const core::Error& failure) {
        expected.error = QString::fromStdString(core::withFullStop(failure.message()));
    }
    // Read after the catch, so a calculation that stops midway still reports the texts and the
    // warning it gave before stopping, beside its error.
    expected.texts = recorder.texts;
    expected.warned = recorder.warned;
    return expected;
}

QString carriedFace(const QFont& font)
{
    // A font file's 'head' table holds its checksum, revision and dates.
    const QByteArray drawn = QRawFont::fromFont(font).fontTable("head");
    for (const QString& face : {QStringLiteral("Regular"), QStringLiteral("Bold")}) {
        const QResource file(QStringLiteral(":/fonts/LiberationSans-%1.ttf").arg(face));
        const QByteArray data = file.uncompressedData();
        // Two missing tables would compare equal, so both sides must hold data before a match
        // counts. The size 12 has no effect, as the table is the same at every size.
        if (!data.isEmpty() && !drawn.isEmpty() && QRawFont(data, 12).fontTable("head") == drawn) return face;
    }
    return {};
}

BoxWatch::BoxWatch(Close close, std::function<void(QMessageBox*)> whileOpen)
    : close_(close), whileOpen_(std::move(whileOpen))
{
    // Installed on the application, the filter sees the events of its widgets without knowing
    // beforehand which box will open.
    qApp->installEventFilter(this);
}

BoxWatch::~BoxWatch() { qApp->removeEventFilter(this); }

bool BoxWatch::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show) {
        if (auto* box = qobject_cast<QMessageBox*>(watched); box && !box->property("seen").toBool()) {
            // The mark keeps a box that is hidden and shown again from being recorded twice. The
            // timer is bound to the box and dies with it, but its handler uses this object, so the
            // watcher must outlive the boxes it has seen.
            box->setProperty("seen", true);
            // Looked at and closed once its own event loop runs.
            QTimer::singleShot(0, box, [this, box = QPointer<QMessageBox>(box)] { handle(box); });
        }
    }
    return QObject::eventFilter(watched, event);
}

void BoxWatch::handle(QPointer<QMessageBox> box)
{
    if (!box) return;
    Box seen;
    seen.title = box->windowTitle();
    seen.text = box->text();
    seen.icon = box->icon();
    for (QAbstractButton* button : box->buttons()) seen.buttons << button->text();
    QAbstractButton* ok = box->button(QMessageBox::Ok);
    seen.okIsDefault = ok && box->defaultButton() == ok;
    seen.okIsEscape = ok && box->escapeButton() == ok;
    seen.applicationModal = box->windowModality() == Qt::ApplicationModal && QApplication::activeModalWidget() == box;
    const QPoint offset = box->frameGeometry().center() - box->screen()->availableGeometry().center();
    // The horizontal and vertical offsets are added, leaving room for rounding: (1, -1) gives 2
    // and counts as centred, (2, 1) gives 3 and does not.
    seen.centred = offset.manhattanLength() <= 2;
    if (auto* text = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) seen.textFace = carriedFace(text->font());
    // Stored before the callback and the closing, so that the title can still be marked below if
    // the box stays open.
    boxes_ << seen;
    if (whileOpen_) whileOpen_(box);
    switch (close_) {
    case Close::Enter: QTest::keyClick(box, Qt::Key_Return); break;
    case Close::Escape: QTest::keyClick(box, Qt::Key_Escape); break;
    case Close::ClickOk: if (ok) QTest::mouseClick(ok, Qt::LeftButton); break;
    case Close::CloseWindow: box->close(); break;
    }
    // Closing may have deleted the box, which clears the guarded pointer. One still visible is
    // ended by done(0), otherwise its event loop would keep the test waiting.
    if (box && box->isVisible()) {
        boxes_.last().title += QStringLiteral(" (did not close)");
        box->done(0);
    }
}

}  // namespace support
