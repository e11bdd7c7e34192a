// SPDX-License-Identifier: MIT
// The interface's language: chosen in the context menu, applied at once to
// both windows without touching what the user typed, chose or computed,
// remembered in the settings file; Qt's own dialogs follow it.
#include "support.h"

#include "core/report.h"
#include "platform/language.h"
#include "platform/pictures.h"
#include "report_actions.h"
#include "wzor.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QtTest>

using support::BoxWatch;

namespace {

// Position 2 in both material lists: St3S among the plates, St3N among the rivets. Position 0 is
// the entry whose name is translated.
constexpr int kSt3 = 2;

// Chooses a language as the user does: the context menu's "Język / Language".
void chooseInMenu(const char* actionName)
{
    // The menu holds sendEvent in an event loop of its own, so the step that picks the action is
    // queued first and runs inside that loop. chosen is still false afterwards if no menu or no
    // such action turned up.
    bool chosen = false;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        auto* languages = menu->findChild<QMenu*>(QStringLiteral("languageMenu"));
        QAction* action = languages ? languages->findChild<QAction*>(QString::fromLatin1(actionName)) : nullptr;
        // Closed also when the action was not found: the nested loop then ends and the check below
        // reports the failure, where an open menu would hang the test.
        menu->close();
        if (action) {
            action->trigger();
            chosen = true;
        }
    });
    QWidget* client = support::control("client");
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(4, 300), client->mapToGlobal(QPoint(4, 300)));
    QApplication::sendEvent(client, &event);
    QVERIFY2(chosen, actionName);
    QCoreApplication::processEvents();  // the LanguageChange events
}

// Every text the main window shows, by control.
std::map<QString, QString> shownTexts()
{
    std::map<QString, QString> texts;
    // Texts are filed under the object name, so of several widgets with one name, or none, the
    // last one found counts. A list's inner field is passed over because the list itself already
    // gives that text.
    for (QWidget* widget : Form1->findChildren<QWidget*>()) {
        const QString name = widget->objectName();
        if (auto* label = qobject_cast<QLabel*>(widget))
            texts[name] = label->text();
        else if (auto* box = qobject_cast<QComboBox*>(widget))
            texts[name] = box->currentText();
        else if (auto* field = qobject_cast<QLineEdit*>(widget); field && !qobject_cast<QComboBox*>(field->parent()))
            texts[name] = field->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            texts[name] = button->text();
    }
    texts[QStringLiteral("(caption)")] = Form1->windowTitle();
    return texts;
}

// Both sides of a comparison are brought to the same one-bit format, so that they differ by pixels
// and not by how the images are stored.
QImage shownPicture(QLabel* label) { return label->pixmap().toImage().convertToFormat(QImage::Format_Mono); }

}  // namespace

// The tests share one pair of windows and one settings folder and run in the order declared. The
// first needs a folder in which nothing is stored yet, and each test puts Polish back at its end,
// because the next one starts from it. Only windowsMadeInEnglish closes the windows in between,
// and it opens new ones before it returns.
class LanguageTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(config.isValid());
        // Set before the windows start, so that whatever they read or store goes to the temporary
        // folder and not to the settings of the person running the test.
        qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
        support::startWindows();
    }
    void cleanupTestCase() { support::closeWindows(); }

    void switchesAtOnceAndKeepsTheInputs();
    void entryZeroFollowsUnlessTyped();
    void windowsMadeInEnglish();
    void qtDialogsFollow_data();
    void qtDialogsFollow();

private:
    // The program's settings file, once anything is stored.
    QStringList settingsFiles() const
    {
        // A folder that does not exist yet lists no files, so the result is also empty before
        // anything has been stored.
        const QDir folder(config.filePath(QStringLiteral("nity")));
        QStringList files;
        for (const QString& name : folder.entryList(QDir::Files)) files << folder.filePath(name);
        return files;
    }
    QTemporaryDir config;
};

void LanguageTest::switchesAtOnceAndKeepsTheInputs()
{
    {
        // These inputs need 14 rivets, and 15 per row exceeds that, so the calculation shows its
        // warning. The watch closes the box, which would otherwise keep clickButton from
        // returning.
        BoxWatch closeAnyBox;
        support::enterInputs({"100", "8", "15", kSt3, kSt3, core::CoverPlate});
        support::clickButton("Button1");
    }
    const std::map<QString, QString> polish = shownTexts();
    const QImage polishFormulas = shownPicture(Form2->findChild<QLabel*>(QStringLiteral("Image1")));
    // Starting and calculating store nothing; the file appears with the first choice in the menu.
    QVERIFY(settingsFiles().isEmpty());

    chooseInMenu("languageEnglish");
    QCOMPARE(core::language(), core::Language::English);
    const std::map<QString, QString> english = shownTexts();
    // The layout's texts are English; what the user typed, chose and computed is as it was.
    for (const auto& [name, text] :
         std::map<QString, QString>{{"(caption)", "Riveted joints"}, {"Label7", "Rivet diameter [mm]"},
                                    {"Label23", "Input data"}, {"Button1", "CALCULATE"}, {"Button2", "About"},
                                    {"Button3", "Formulas"}, {"RadioGroup1Item1", "Cover-plate joint"},
                                    {"Edit1", "8"}, {"Edit2", "100"}, {"Edit4", "15"}, {"ComboBox1", "St3S"},
                                    {"ComboBox2", "St3N"}, {"Label5", "14"}, {"Label26", polish.at("Label26")}})
        QCOMPARE(english.at(name), text);
    // St3S is chosen, so entry 0 is out of sight here, yet its name in the list has to change too.
    QCOMPARE(support::list("ComboBox1")->itemText(0), QStringLiteral("Other"));
    QVERIFY(support::control<QRadioButton>("RadioGroup1Item1")->isChecked());
    // The formulas window: its caption and its picture.
    QCOMPARE(Form2->windowTitle(), QStringLiteral("Formulas"));
    auto* formulas = Form2->findChild<QLabel*>(QStringLiteral("Image1"));
    QCOMPARE(shownPicture(formulas), platform::picture(QStringLiteral(":/formulas/wzory_en.bmp"))
                                         .convertToFormat(QImage::Format_Mono));
    QVERIFY(shownPicture(formulas) != polishFormulas);
    // The context menu and the note of the calculation already made.
    auto* actions = Form1->findChild<ReportActions*>();
    QCOMPARE(actions->copyAction()->text(), QStringLiteral("Copy results"));
    QVERIFY(actions->report() != nullptr);
    // The calculation was made in Polish and its report is turned into text in English, so the
    // words cannot be fixed when the button is clicked.
    const std::string copied = core::copyText(*actions->report());
    QVERIFY2(copied.find("Number of rivets [pcs]\t14\n") != std::string::npos, copied.c_str());
    QVERIFY2(copied.find("The entered number of rivets per row exceeds the total number of rivets.") !=
                 std::string::npos,
             copied.c_str());
    // Remembered for the next start.
    QCOMPARE(platform::rememberedLanguage(), std::optional(core::Language::English));
    QCOMPARE(settingsFiles().size(), 1);
    QFile settings(settingsFiles().constFirst());
    QVERIFY(settings.open(QIODevice::ReadOnly));
    // The same key and value that tst_language_start writes by hand into its settings file.
    QVERIFY(settings.readAll().contains("language=en"));

    // And back: every text exactly as before.
    chooseInMenu("languagePolish");
    QCOMPARE(core::language(), core::Language::Polish);
    QCOMPARE(shownTexts(), polish);
    QCOMPARE(shownPicture(formulas), polishFormulas);
    // Going back stores Polish as a choice of its own; an emptied setting would not equal this
    // value.
    QCOMPARE(platform::rememberedLanguage(), std::optional(core::Language::Polish));
}

void LanguageTest::entryZeroFollowsUnlessTyped()
{
    QComboBox* plate = support::list("ComboBox1");
    QComboBox* rivet = support::list("ComboBox2");
    support::choose(plate, 0, support::Choose::Mouse);
    support::typeInto(rivet->lineEdit(), QStringLiteral("Inny"));  // typed, not chosen
    QCoreApplication::processEvents();
    // Both lists show Inny, but the plates have entry 0 chosen (index 0) and the rivets have typed
    // text with nothing chosen (index -1).
    QCOMPARE(rivet->currentIndex(), -1);
    QCOMPARE(rivet->currentText(), QStringLiteral("Inny"));
    platform::useLanguage(core::Language::English);
    QCoreApplication::processEvents();
    QCOMPARE(plate->currentText(), QStringLiteral("Other"));
    QCOMPARE(plate->currentIndex(), 0);
    QCOMPARE(rivet->itemText(0), QStringLiteral("Other"));
    // A field showing entry 0's text with none chosen is taken as showing entry 0.
    QCOMPARE(rivet->currentText(), QStringLiteral("Other"));
    // 15H is not the name of entry 0, so this text belongs to the user and survives the change
    // back to Polish.
    support::typeInto(rivet->lineEdit(), QStringLiteral("15H"));
    platform::useLanguage(core::Language::Polish);
    QCoreApplication::processEvents();
    QCOMPARE(plate->currentText(), QStringLiteral("Inny"));
    QCOMPARE(rivet->currentText(), QStringLiteral("15H"));
}

// As nity --lang en starts: the language is in use before the windows exist.
void LanguageTest::windowsMadeInEnglish()
{
    // The windows in use so far were made in Polish and would show a translation applied
    // afterwards; new ones show what their construction gives.
    support::closeWindows();
    platform::useLanguage(core::Language::English);
    support::startWindows();
    QCOMPARE(support::list("ComboBox1")->currentText(), QStringLiteral("Other"));
    QCOMPARE(support::list("ComboBox2")->currentText(), QStringLiteral("Other"));
    QCOMPARE(support::list("ComboBox2")->itemText(0), QStringLiteral("Other"));
    QCOMPARE(support::label("Label7")->text(), QStringLiteral("Rivet diameter [mm]"));
    QCOMPARE(Form2->windowTitle(), QStringLiteral("Formulas"));
    QCOMPARE(shownPicture(Form2->findChild<QLabel*>(QStringLiteral("Image1"))),
             platform::picture(QStringLiteral(":/formulas/wzory_en.bmp")).convertToFormat(QImage::Format_Mono));
    support::closeWindows();
    platform::useLanguage(core::Language::Polish);
    support::startWindows();
    QCOMPARE(support::list("ComboBox1")->currentText(), QStringLiteral("Inny"));
}

void LanguageTest::qtDialogsFollow_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("lookIn");
    QTest::addColumn<QString>("cancel");
    QTest::newRow("pl") << int(core::Language::Polish) << QStringLiteral("Szukaj w:") << QStringLiteral("Anuluj");
    QTest::newRow("en") << int(core::Language::English) << QStringLiteral("Look in:") << QStringLiteral("Cancel");
}

void LanguageTest::qtDialogsFollow()
{
    QFETCH(int, language);
    QFETCH(QString, lookIn);
    QFETCH(QString, cancel);
    platform::useLanguage(core::Language(language));
    QFileDialog dialog(Form1);
    // Qt's own dialog is made of widgets that can be looked up by name, which a native one does
    // not offer.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"))->text(), lookIn);
    QCOMPARE(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->text(), cancel);
    platform::useLanguage(core::Language::Polish);
}

QTEST_MAIN(LanguageTest)
#include "tst_language.moc"
