// SPDX-License-Identifier: MIT
// The captions the core gives the outputs and the joint kinds (for the note,
// the copy text and the web page) are the ones the window's layout shows.
#include "support.h"

#include "core/calculation.h"
#include "core/joint_kinds.h"

#include <QLabel>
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

}  // namespace

class CaptionsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { support::startWindows(); }
    void cleanupTestCase() { support::closeWindows(); }

    void outputCaptionsAreTheLayouts_data()
    {
        QTest::addColumn<int>("output");
        for (std::size_t i = 0; i < core::kOutputCount; ++i) {
            const auto output = static_cast<core::Output>(i);
            QTest::newRow(std::string(core::controlName(output)).c_str()) << static_cast<int>(i);
        }
    }
    void outputCaptionsAreTheLayouts()
    {
        QFETCH(int, output);
        const auto out = static_cast<core::Output>(output);
        const QWidget* control = support::control<QWidget>(std::string(core::controlName(out)).c_str());
        QVERIFY(control != nullptr);
        const QLabel* label = captionLabel(control);
        QVERIFY2(label != nullptr, "no label beside the control");
        QCOMPARE(label->text(), QString::fromUtf8(core::caption(out).data(), qsizetype(core::caption(out).size())));
    }

    void jointKindNamesAreTheRadioItems()
    {
        const auto items = support::control<QWidget>("RadioGroup1")->findChildren<QRadioButton*>();
        QCOMPARE(items.size(), qsizetype(core::kJointKinds.size()));
        for (std::size_t kind = 0; kind < core::kJointKinds.size(); ++kind) {
            const std::string name = "RadioGroup1Item" + std::to_string(kind);
            const std::string_view text = core::text(core::kJointKinds[kind].name);
            QCOMPARE(support::control<QRadioButton>(name.c_str())->text(),
                     QString::fromUtf8(text.data(), qsizetype(text.size())));
        }
    }
};

QTEST_MAIN(CaptionsTest)
#include "tst_captions.moc"
