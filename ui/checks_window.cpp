// SPDX-License-Identifier: MIT
#include "checks_window.h"

#include "core/rich_text.h"
#include "core/texts.h"
#include "core_text.h"
#include "platform/activation.h"
#include "platform/secondary_window.h"
#include "wzor.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Rich text as a label shows it: subscripts lowered, everything else escaped.
QString html(const core::RichText& text)
{
    QString out;
    for (const core::Span& span : text) {
        // Each piece is escaped before the tag goes round it, so a "less than" sign or an
        // ampersand in a core text stays a character and the subscript tag is the only markup.
        const QString piece = fromCore(span.text).toHtmlEscaped();
        out += span.subscript ? QStringLiteral("<sub>%1</sub>").arg(piece) : piece;
    }
    return out;
}

// For plain texts that end up in a rich-text label, where an unescaped "less than" sign could be
// read as the start of a tag.
QString html(const std::string& plain) { return fromCore(plain).toHtmlEscaped(); }

// The format is fixed, not detected from each text: html() hands over escaped text, and a piece
// without tags could otherwise be taken as plain and show its entities spelled out.
QLabel* richLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::RichText);
    return label;
}

// Returns null when the result holds no value for the key. The pointer leads into result.adopted,
// so it must not be kept past the next recompute(), which replaces the result.
const core::AdoptedValue* adoptedValue(const core::JointCheck& result, core::AdoptedKey key)
{
    for (const core::AdoptedValue& value : result.adopted)
        if (value.key == key) return &value;
    return nullptr;
}

// The key's number is its slot in field_, so a key added to the core needs a number inside that
// array.
std::size_t index(core::AdoptedKey key) { return static_cast<std::size_t>(key); }

// The columns from left to right, used as plain ints. The header labels in retranslate() follow
// the same order, and kColumns has to stay last because it serves as the column count.
enum Column { Name, Formula, Numbers, Value, Allowable, Utilisation, Verdict, kColumns };

}  // namespace

// Builds the widgets once, with one row of inputs for each entry of core::kAdoptedFields. The
// window has no parent, so its maker deletes it (TForm1 holds it in a unique_ptr); the widgets are
// its children and go with it.
ChecksWindow::ChecksWindow() : QWidget(nullptr)
{
    setObjectName(QStringLiteral("ChecksWindow"));
    // Closing only hides it, and it does not keep the program running.
    setAttribute(Qt::WA_QuitOnClose, false);

    auto* layout = new QVBoxLayout(this);
    adoptedHeading_ = new QLabel(this);
    QFont heading = adoptedHeading_->font();
    heading.setBold(true);
    adoptedHeading_->setFont(heading);
    layout->addWidget(adoptedHeading_);

    // Two columns of fields, each a symbol, the field, the unit and the rule.
    fields_ = new QGridLayout;
    // Columns 0 to 3 hold the first half of the fields and 5 to 8 the second. Column 4 is the gap
    // between them, and the empty column 9 takes the spare width.
    fields_->setColumnStretch(9, 1);
    fields_->setColumnMinimumWidth(4, 16);
    layout->addLayout(fields_);
    // Rounded up, so that an odd count leaves the shorter half on the right. With 7 fields there
    // are (7 + 1) / 2 = 4 rows; the fifth field has place 4 and goes to row 4 % 4 = 0, column 4 /
    // 4 * 5 = 5.
    constexpr int kRows = int(core::kAdoptedCount + 1) / 2;
    int place = 0;
    for (const core::AdoptedField& fact : core::kAdoptedFields) {
        Field& field = field_[index(fact.key)];
        field.symbol = richLabel(this);
        field.unit = new QLabel(fromCore(fact.unit), this);
        field.rule = richLabel(this);
        QWidget* input = nullptr;
        if (fact.key == core::AdoptedKey::Covers) {
            covers_ = new QComboBox(this);
            covers_->setObjectName(QStringLiteral("adopted-%1").arg(fromCore(fact.fileKey)));
            // Two empty entries, because retranslate() only renames items 0 and 1 and does not add
            // them.
            covers_->addItems({QString(), QString()});
            // activated comes from the user's choice and not from setCurrentIndex(), so
            // showAdopted() can move the list without recording a typed value. Item 0 is stored as
            // "1" and item 1 as "2".
            connect(covers_, &QComboBox::activated, this,
                    [this](int item) { typed(core::AdoptedKey::Covers, QString::number(item + 1)); });
            input = covers_;
        } else {
            field.edit = new QLineEdit(this);
            field.edit->setObjectName(QStringLiteral("adopted-%1").arg(fromCore(fact.fileKey)));
            field.edit->setMaxLength(32767);
            // textEdited is not sent for setText(), so the defaults that showAdopted() writes into
            // a field are not taken for typed values.
            connect(field.edit, &QLineEdit::textEdited, this,
                    [this, key = fact.key](const QString& text) { typed(key, text); });
            input = field.edit;
        }
        field.symbol->setBuddy(input);
        const int row = place % kRows, column = place / kRows * 5;
        fields_->addWidget(field.symbol, row, column);
        fields_->addWidget(input, row, column + 1);
        fields_->addWidget(field.unit, row, column + 2);
        fields_->addWidget(field.rule, row, column + 3);
        ++place;
    }

    checksHeading_ = new QLabel(this);
    checksHeading_->setFont(heading);
    layout->addWidget(checksHeading_);
    table_ = new QTableWidget(0, kColumns, this);
    table_->setObjectName(QStringLiteral("checks"));
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setStretchLastSection(true);
    // Tab moves on to the next widget instead of walking through the table's cells.
    table_->setTabKeyNavigation(false);
    layout->addWidget(table_, 1);

    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("summary"));
    summary_->setFont(heading);
    summary_->setWordWrap(true);
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(summary_);
    length_ = richLabel(this);
    length_->setObjectName(QStringLiteral("length"));
    layout->addWidget(length_);
    remarks_ = richLabel(this);
    remarks_->setObjectName(QStringLiteral("remarks"));
    remarks_->setWordWrap(true);
    layout->addWidget(remarks_);

    // Escape closes it, as the close box does.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    platform::FocusRecord::instance().track(this);
    platform::makeSecondaryWindow(this);
    // Last, because it fills in the captions left empty above and then runs recompute(), which
    // uses the fields, the table and the labels under it.
    retranslate();
}

// Without a calculation the results are emptied and the inputs disabled. The typed values are left
// alone, so they apply again to the next calculation.
void ChecksWindow::setCalculation(std::optional<Calculation> calculation)
{
    calculation_ = std::move(calculation);
    recompute();
}

// Replaces all typed values at once, without emitting adoptedChanged: that signal is for the
// user's own edits. The cover-plate list has no edit field and is set by showAdopted() through
// recompute().
void ChecksWindow::setAdopted(const core::AdoptedTexts& typedTexts)
{
    typed_ = typedTexts;
    // Each field shows what the file typed; the others their defaults.
    for (const core::AdoptedField& fact : core::kAdoptedFields) {
        const auto& text = typed_[fact.key];
        if (QLineEdit* edit = field_[index(fact.key)].edit) edit->setText(text ? fromCore(*text) : QString());
    }
    recompute();
}

// Sizes and places the window at its first showing only; later calls bring it back where the user
// left it.
void ChecksWindow::showBeside()
{
    if (!placed_) {
        // The first time: as large as its content, to the right of the
        // formulas window, on the screen that window is on.
        placed_ = true;
        adjustSize();
        place();
        // The header sizes its sections to their contents once shown: the
        // window then takes the table's whole size, and stays on the screen.
        QTimer::singleShot(0, this, [this] {
            fitTable();
            adjustSize();
            place();
        });
    }
    show();
    raise();
    activateWindow();
}

// Uses the size at the time of the call, so it is run again after each change of size during the
// first showing.
void ChecksWindow::place()
{
    QScreen* screen = Form2 ? Form2->screen() : QGuiApplication::primaryScreen();
    const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const QRect formulas = Form2 ? Form2->frameGeometry() : QRect(110, 105, 637, 368);
    QPoint at(formulas.right() + 9, formulas.top());
    // Before the first showing the frame is not known: room for a usual one.
    const QSize outer = frameGeometry().size().expandedTo(size() + QSize(16, 40));
    // Moved left or up just far enough to fit; max() keeps the left and top edges on the screen
    // when the window is larger than the room. Without Form2, on a 1024 x 768 room, x starts at
    // 746 + 9 = 755; a window 616 wide with its frame would end at 1371, past 1023, so x becomes
    // 1023 - 616 = 407.
    if (at.x() + outer.width() > room.right()) at.setX(std::max(room.left(), room.right() - outer.width()));
    if (at.y() + outer.height() > room.bottom()) at.setY(std::max(room.top(), room.bottom() - outer.height()));
    move(at);
}

void ChecksWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) retranslate();
}

void ChecksWindow::retranslate()
{
    setWindowTitle(tr("Sprawdzenie"));
    adoptedHeading_->setText(tr("Wartości przyjęte"));
    checksHeading_->setText(tr("Warunki"));
    covers_->setItemText(0, tr("1 – jedna nakładka"));
    covers_->setItemText(1, tr("2 – dwie nakładki"));
    // The same order as the Column enum; a column moved in one has to be moved in the other.
    table_->setHorizontalHeaderLabels({tr("Warunek"), tr("Wzór"), tr("Z liczbami"), tr("Wartość"), tr("Dopuszczalne"),
                                       tr("Wykorzystanie"), tr("Wynik")});
    for (const core::AdoptedField& fact : core::kAdoptedFields) {
        Field& field = field_[index(fact.key)];
        const QString name = fromCore(core::text(fact.name));
        field.symbol->setToolTip(name);
        if (field.edit) field.edit->setAccessibleName(name);
        if (fact.key == core::AdoptedKey::Covers) covers_->setAccessibleName(name);
    }
    // The core's texts are in the language in use: the checks once more.
    recompute();
}

// The text is stored as entered, surrounding spaces included, and is not parsed here: a value the
// core rejects comes back as the result's error and is shown by showResult(). The signal goes
// last, so a listener calling adopted() gets the new state.
void ChecksWindow::typed(core::AdoptedKey key, const QString& text)
{
    // An emptied field goes back to its default.
    if (text.trimmed().isEmpty())
        typed_[key].reset();
    else
        typed_[key] = text.toStdString();
    recompute();
    emit adoptedChanged();
}

// Every change of the calculation, the typed values or the language ends here. The result is
// worked out anew from calculation_ and typed_ before either half of the window is drawn, since
// both read result_.
void ChecksWindow::recompute()
{
    if (calculation_)
        result_ = core::checkJoint(calculation_->values, calculation_->jointKind, typed_);
    else
        result_.reset();
    showAdopted();
    showResult();
}

void ChecksWindow::showAdopted()
{
    // With no calculation there is no result either, so this is false and the fields meant for
    // cover plates alone are hidden.
    const bool cover = result_ ? result_->coverPlate : (calculation_ && calculation_->jointKind != 0);
    for (const core::AdoptedField& fact : core::kAdoptedFields) {
        Field& field = field_[index(fact.key)];
        const bool shown = cover || !fact.coverPlateOnly;
        QWidget* input = field.edit ? static_cast<QWidget*>(field.edit) : covers_;
        for (QWidget* widget : {static_cast<QWidget*>(field.symbol), input, static_cast<QWidget*>(field.unit),
                                static_cast<QWidget*>(field.rule)})
            widget->setVisible(shown);
        // Null without a result, and also when the result does not list this key; the symbol then
        // falls back to the field's general one and the rule is cleared.
        const core::AdoptedValue* value = result_ ? adoptedValue(*result_, fact.key) : nullptr;
        const QString name = fromCore(core::text(fact.name));
        field.symbol->setText(value ? html(value->symbol) : html(core::rich(fact.symbol)));
        field.symbol->setToolTip(name);
        if (value) {
            field.unit->setText(fromCore(value->unit));
            field.rule->setText(html(value->rule));
        } else {
            field.rule->clear();
        }
        input->setEnabled(calculation_.has_value());
        const bool typedHere = typed_[fact.key].has_value();
        if (field.edit) {
            // The default is also the placeholder, so a field the user has emptied still shows
            // which value is in use.
            const QString shownDefault = value ? fromCore(value->text) : QString();
            field.edit->setPlaceholderText(shownDefault);
            // A field not typed shows the default, unless the user has just emptied it.
            if (!typedHere && !field.edit->text().isEmpty() && field.edit->text() != shownDefault)
                field.edit->setText(shownDefault);
            // The focus test keeps the default from reappearing under the cursor. If the default
            // is "12" and the user deletes it, the field stays empty with "12" as its placeholder,
            // and a later recompute() without focus there writes "12" back.
            if (!typedHere && field.edit->text().isEmpty() && !field.edit->hasFocus()) field.edit->setText(shownDefault);
        } else {
            // The value used by the check decides; without one, a typed text of exactly "2"
            // selects the second entry, and anything else the first.
            const int item = value ? (value->value >= 2 ? 1 : 0) : (typedHere && *typed_[fact.key] == "2" ? 1 : 0);
            covers_->setCurrentIndex(item);
        }
    }
}

// Reads the current column widths and row heights, so they must be fitted to the contents before
// the call. The scroll bars are counted in, so that a bar that appears covers no cell.
void ChecksWindow::fitTable()
{
    // As large as its rows and columns, within the screen.
    int width = 2 * table_->frameWidth() + table_->verticalScrollBar()->sizeHint().width();
    int height = 2 * table_->frameWidth() + table_->horizontalHeader()->height() +
                 table_->horizontalScrollBar()->sizeHint().height();
    for (int column = 0; column < kColumns; ++column) width += table_->columnWidth(column);
    for (int row = 0; row < table_->rowCount(); ++row) height += table_->rowHeight(row);
    const QRect room = screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    // A minimum, so the table can still grow with the window. On a 1024 x 768 room the limits are
    // 944 and 384: a table needing 1100 x 300 gets 944 x 300 and scrolls sideways.
    table_->setMinimumSize(std::min(width, room.width() - 80), std::min(height, room.height() / 2));
}

// Empties the table and the notes first, so that the early returns for a missing result or an
// error leave nothing of the previous calculation beside their message.
void ChecksWindow::showResult()
{
    table_->setRowCount(0);
    length_->clear();
    remarks_->clear();
    if (!result_) {
        summary_->setText(tr("Brak ukończonego obliczenia: naciśnij „OBLICZ”."));
        return;
    }
    const core::JointCheck& result = *result_;
    if (result.error) {
        const core::AdoptedField& fact = core::adoptedField(result.error->key);
        // The three texts are filled in by one arg() call, so a percent sign followed by a digit
        // inside one of them is not taken for a place to fill.
        summary_->setText(tr("%1 (%2): %3")
                              .arg(fromCore(core::text(fact.name)), fromCore(core::flat(core::rich(fact.symbol))),
                                   fromCore(result.error->message)));
        return;
    }
    table_->setRowCount(int(result.checks.size()));
    for (std::size_t i = 0; i < result.checks.size(); ++i) {
        const core::Check& check = result.checks[i];
        const int row = int(i);
        // governing is an optional index into checks; the row it names is set in bold.
        const bool governing = result.governing && *result.governing == i;
        // The table takes ownership of the item; the pointer is returned so that putRich can add
        // its accessible text.
        const auto put = [&](int column, const QString& text) {
            auto* item = new QTableWidgetItem(text);
            if (governing) {
                QFont font = item->font();
                font.setBold(true);
                item->setFont(font);
            }
            if (column == Verdict && check.verdict == core::Verdict::NotMet) item->setForeground(QColor(160, 0, 0));
            table_->setItem(row, column, item);
            return item;
        };
        put(Name, fromCore(check.name));
        // Texts with subscripts: a label in the cell shows them lowered; the
        // item under it holds them flat for assistive software.
        const auto putRich = [&](int column, const QString& shown, const QString& flatText) {
            // The item's own text stays empty, or it would be drawn underneath the label.
            put(column, QString())->setData(Qt::AccessibleTextRole, flatText);
            QLabel* label = richLabel(table_);
            // The label does not take the item's bold font, so the governing row gets its bold
            // through markup here.
            label->setText(governing ? QStringLiteral("<b>%1</b>").arg(shown) : shown);
            label->setContentsMargins(4, 0, 4, 0);
            table_->setCellWidget(row, column, label);
            // Measured below in the font it is shown with.
            label->ensurePolished();
        };
        const QString equals = QStringLiteral(" = ");
        putRich(Formula, html(check.symbol) + equals + html(check.formula),
                fromCore(core::flat(check.symbol)) + equals + fromCore(core::flat(check.formula)));
        put(Numbers, fromCore(check.numbers));
        // The space belongs to the unit, so a value without a unit has no trailing blank: "3" with
        // "mm" gives "3 mm", and without a unit just "3".
        const QString unit = check.unit.empty() ? QString() : QStringLiteral(" ") + fromCore(check.unit);
        put(Value, fromCore(check.value) + unit);
        const QString relation = fromCore(check.relation) + QLatin1Char(' ');
        const QString bound = fromCore(check.allowable) + unit;
        // Only the label's version is escaped; an item and the accessible text show characters as
        // they stand. With a symbol k the cell reads like "≤ k = 100 mm", without one "≤ 100 mm".
        if (check.allowableSymbol.empty())
            put(Allowable, relation + bound);
        else
            putRich(Allowable, relation.toHtmlEscaped() + html(check.allowableSymbol) + equals + bound.toHtmlEscaped(),
                    relation + fromCore(core::flat(check.allowableSymbol)) + equals + bound);
        // An empty utilisation leaves the cell empty instead of showing a lone percent sign.
        put(Utilisation, check.utilisation.empty() ? QString() : fromCore(check.utilisation) + QStringLiteral(" %"));
        put(Verdict, fromCore(check.verdictText));
    }
    // Only now are all cells filled, so the sizes cover every row; fitTable() then adds up the
    // sizes set here.
    table_->resizeColumnsToContents();
    table_->resizeRowsToContents();
    fitTable();
    summary_->setText(fromCore(result.summary));
    if (!result.lengthName.empty())
        length_->setText(html(result.lengthName) + QStringLiteral(": ") + html(result.length));
    QString notes;
    if (!result.remarks.empty()) {
        // The translated heading is escaped like the core's texts, because the whole string is
        // read as rich text.
        notes += QStringLiteral("<b>%1</b><ul style=\"margin-top:0\">").arg(tr("Uwagi").toHtmlEscaped());
        for (const core::RichText& remark : result.remarks) notes += QStringLiteral("<li>%1</li>").arg(html(remark));
        notes += QStringLiteral("</ul>");
    }
    if (!result.assumptions.empty()) {
        notes += QStringLiteral("<b>%1</b><ul style=\"margin-top:0\">").arg(tr("Założenia").toHtmlEscaped());
        for (const core::RichText& line : result.assumptions) notes += QStringLiteral("<li>%1</li>").arg(html(line));
        notes += QStringLiteral("</ul>");
    }
    // With neither remarks nor assumptions the string is empty and the label stays blank.
    remarks_->setText(notes);
}
