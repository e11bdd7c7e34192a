// SPDX-License-Identifier: MIT
// The captions the core gives the outputs and the joint kinds (for the note,
// the copy text and the web page) are the ones the window's layout shows, in
// both languages; and every text of the layout fits the place the layout's
// fixed positions give it, in both languages.
#include "support.h"

#include "core/calculation.h"
#include "core/joint_kinds.h"
#include "platform/controls.h"
#include "platform/frames.h"
#include "platform/language.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QtTest>

namespace {

// The label that stands left of `control` on its row, the nearest one.
QLabel* captionLabel(const QWidget* control)
{
    const QRect box = control->geometry();
    QLabel* nearest = nullptr;
    for (QLabel* label : control->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        const QRect g = label->geometry();
        if (label == control || g.right() >= box.left()) continue;
        if (g.center().y() < box.top() || g.center().y() > box.bottom()) continue;
        if (nearest == nullptr || g.right() > nearest->geometry().right()) nearest = label;
    }
    return nearest;
}

const std::pair<const char*, core::Language> kLanguages[] = {{"pl", core::Language::Polish},
                                                             {"en", core::Language::English}};

void use(core::Language language)
{
    platform::useLanguage(language);
    QCoreApplication::processEvents();  // the LanguageChange events
}

bool isOutput(const QWidget* widget)
{
    for (std::size_t i = 0; i < core::kOutputCount; ++i)
        if (widget->objectName() == QLatin1String(core::controlName(static_cast<core::Output>(i)))) return true;
    return false;
}

// The widgets that show a text of the layout (not a value) in the main window.
QList<QWidget*> textWidgets()
{
    QList<QWidget*> found;
    for (QWidget* widget : support::control<QWidget>("client")->findChildren<QWidget*>()) {
        if (widget->objectName().isEmpty() || isOutput(widget)) continue;
        const auto* label = qobject_cast<QLabel*>(widget);
        if ((label && !label->text().isEmpty()) || qobject_cast<QAbstractButton*>(widget) ||
            qobject_cast<QGroupBox*>(widget))
            found << widget;
    }
    return found;
}

// Why `widget`'s text does not fit its place, or "" when it fits.
QString misfit(QWidget* widget)
{
    const QFontMetrics metrics(widget->font());
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        // A label takes the size of its text: it must end before anything on
        // its row to its right (frames aside, which labels stand upon).
        const QRect box = label->geometry();
        if (box.width() < metrics.horizontalAdvance(label->text()))
            return QStringLiteral("the label is narrower than its text");
        for (QWidget* other : label->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const QRect g = other->geometry();
            if (other == label || qobject_cast<platform::Bevel*>(other) || !other->isVisibleTo(label->window()))
                continue;
            if (g.left() < box.left() || g.bottom() < box.top() || g.top() > box.bottom()) continue;
            if (box.right() >= g.left())
                return QStringLiteral("ends at x %1, over %2 from x %3").arg(box.right()).arg(other->objectName()).arg(g.left());
        }
        return {};
    }
    if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
        // Its indicator and text within the item, and the item within its group.
        if (radio->sizeHint().width() > radio->width())
            return QStringLiteral("needs %1 px of its %2").arg(radio->sizeHint().width()).arg(radio->width());
        if (radio->geometry().right() >= radio->parentWidget()->width())
            return QStringLiteral("the item leaves its group");
        return {};
    }
    if (auto* button = qobject_cast<QPushButton*>(widget)) {
        const int needed = metrics.horizontalAdvance(button->text()) + 2 * 4;
        if (needed > button->width()) return QStringLiteral("needs %1 px of its %2").arg(needed).arg(button->width());
        return {};
    }
    if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        // The title stands in the top line from x 8, and leaves some of the line on its right.
        const int needed = 8 + metrics.horizontalAdvance(group->title()) + 8;
        if (needed > group->width()) return QStringLiteral("needs %1 px of its %2").arg(needed).arg(group->width());
        return {};
    }
    return {};
}

}  // namespace

class CaptionsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { support::startWindows(); }
    void cleanupTestCase() { support::closeWindows(); }

    void outputCaptionsAreTheLayouts_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("output");
        for (const auto& [code, language] : kLanguages)
            for (std::size_t i = 0; i < core::kOutputCount; ++i) {
                const auto output = static_cast<core::Output>(i);
                QTest::addRow("%s/%s", code, std::string(core::controlName(output)).c_str())
                    << static_cast<int>(language) << static_cast<int>(i);
            }
    }
    void outputCaptionsAreTheLayouts()
    {
        QFETCH(int, language);
        QFETCH(int, output);
        use(core::Language(language));
        const auto out = static_cast<core::Output>(output);
        const QWidget* control = support::control<QWidget>(std::string(core::controlName(out)).c_str());
        QVERIFY(control != nullptr);
        const QLabel* label = captionLabel(control);
        QVERIFY2(label != nullptr, "no label beside the control");
        QCOMPARE(label->text(), QString::fromUtf8(core::caption(out).data(), qsizetype(core::caption(out).size())));
    }

    void jointKindNamesAreTheRadioItems_data()
    {
        QTest::addColumn<int>("language");
        for (const auto& [code, language] : kLanguages) QTest::newRow(code) << static_cast<int>(language);
    }
    void jointKindNamesAreTheRadioItems()
    {
        QFETCH(int, language);
        use(core::Language(language));
        const auto items = support::control<QWidget>("RadioGroup1")->findChildren<QRadioButton*>();
        QCOMPARE(items.size(), qsizetype(core::kJointKinds.size()));
        for (std::size_t kind = 0; kind < core::kJointKinds.size(); ++kind) {
            const std::string name = "RadioGroup1Item" + std::to_string(kind);
            const std::string_view text = core::text(core::kJointKinds[kind].name);
            QCOMPARE(support::control<QRadioButton>(name.c_str())->text(),
                     QString::fromUtf8(text.data(), qsizetype(text.size())));
        }
        // The lists' entry 0 too.
        const std::string_view other = core::text(core::Text::OtherGrade);
        QCOMPARE(support::list("ComboBox1")->itemText(0), QString::fromUtf8(other.data(), qsizetype(other.size())));
    }

    void textsFitTheirPlaces_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("name");
        for (const auto& [code, language] : kLanguages)
            for (QWidget* widget : textWidgets())
                QTest::addRow("%s/%s", code, qPrintable(widget->objectName()))
                    << static_cast<int>(language) << widget->objectName();
    }
    void textsFitTheirPlaces()
    {
        QFETCH(int, language);
        QFETCH(QString, name);
        use(core::Language(language));
        QWidget* widget = support::control<QWidget>(name.toLatin1().constData());
        QVERIFY(widget != nullptr);
        const QString why = misfit(widget);
        QVERIFY2(why.isEmpty(), qPrintable(why));
    }

    // The check itself: a caption that would run into its field is caught.
    void aTooLongCaptionIsCaught()
    {
        use(core::Language::Polish);
        QLabel* caption = support::label("Label2");
        const QString text = caption->text();
        platform::setCaption(caption, text + QStringLiteral(" i jeszcze dłużej"));
        const QString why = misfit(caption);
        platform::setCaption(caption, text);
        QVERIFY2(why.contains(QStringLiteral("Edit1")), qPrintable(why));
    }
};

QTEST_MAIN(CaptionsTest)
#include "tst_captions.moc"
