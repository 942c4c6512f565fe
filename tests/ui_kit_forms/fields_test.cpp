/*
 * Drives text fields, the search bar, dropdowns and chip input with keys and clicks, and measures
 * dividers and section cards. A test fills an Options value, hands the new widget to place(),
 * which shows it inside the fixture's root, and then reads back text, outline colour and callback
 * arguments. Validators are run through the shared AppForm, so tests that check messages pass its
 * address in the options and call validate(). Two plain tests check the dropdown's opening plan
 * and the chip placeholder text without building a widget.
 */
#include "ui_fixture.h"

#include "common_widgets/app_text_field/app_text_field.h"
#include "common_widgets/app_text_field/outline_frame.h"
#include "core/text_editing_controller.h"
#include "common_widgets/chip_input_field/chip_input_field.h"
#include "common_widgets/custom_divider/custom_divider.h"
#include "common_widgets/details_widgets/custom_divider.h"
#include "common_widgets/details_widgets/form_section_card.h"
#include "common_widgets/details_widgets/section_label.h"
#include "core/app_form.h"
#include "common_widgets/inline_search_bar/inline_search_bar.h"
#include "common_widgets/searchable_dropdown/searchable_dropdown_field.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace testing_support;

namespace {

// googletest builds a new fixture for each test, so validation state and open layers do not carry
// over. The form is a member because fields are given its address.
class FieldsTest : public ::testing::Test {
protected:
    // Widgets arrive here without a parent, and the root becomes their owner. The order matters:
    // setParent() hides a widget, so show() has to come after it, and the flush lets layout and
    // events settle before a test measures or clicks.
    template <class W> W* place(W* w, QRect geometry = QRect(40, 40, 400, 120))
    {
        w->setParent(ui.root.get());
        w->setGeometry(geometry);
        w->show();
        flushEvents();
        return w;
    }

    UiRoot ui;
    AppForm form;
};

// Gives a null string when there is no eye button, so a missing button fails the comparison and
// does not crash the test.
QString eyeIcon(AppTextField* f)
{
    auto* eye = f->findChild<QToolButton*>(QStringLiteral("passwordEye"));
    return eye ? eye->property("iconName").toString() : QString();
}

} // namespace

TEST_F(FieldsTest, aPasswordFieldIsOneHiddenLineUntilTheEyeIsPressed)
{
    AppTextField::Options o;
    o.isPassword = true;
    o.maxLines = 4;
    o.initialValue = QStringLiteral("hunter2");
    auto* f = place(new AppTextField(std::move(o), nullptr));
    ASSERT_NE(f->lineEdit(), nullptr); // one line, whatever maxLines says
    EXPECT_EQ(f->textEdit(), nullptr);
    EXPECT_EQ(f->lineEdit()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(eyeIcon(f), QStringLiteral("visibility_off"));
    click(f->findChild<QToolButton*>(QStringLiteral("passwordEye")));
    EXPECT_EQ(f->lineEdit()->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(eyeIcon(f), QStringLiteral("visibility"));
    EXPECT_EQ(f->text(), QStringLiteral("hunter2")); // never trimmed
}

TEST_F(FieldsTest, aPasswordFieldWithItsOwnSuffixOffersNoEye)
{
    AppTextField::Options o;
    o.isPassword = true;
    // The factory receives the parent for its widget. A custom suffix takes the eye's place, yet
    // the text stays obscured.
    o.suffixIcon = [](QWidget* parent) { return new QLabel(QStringLiteral("?"), parent); };
    auto* f = place(new AppTextField(std::move(o), nullptr));
    EXPECT_EQ(f->findChild<QToolButton*>(QStringLiteral("passwordEye")), nullptr);
    EXPECT_TRUE(f->isObscured());
}

TEST_F(FieldsTest, validatorMessagesTurnTheOutlineOrangeAndStopAtTwoLines)
{
    AppTextField::Options o;
    // Handing over the form is what lets form.validate() run this validator, which fails for any
    // text.
    o.form = &form;
    o.validator = [](const QString&) -> std::optional<QString> {
        return QStringLiteral("This message is long enough to need far more than the two lines it may take "
                              "under a field of this width, so its end must be cut off and never shown here.");
    };
    auto* f = place(new AppTextField(std::move(o), nullptr), QRect(40, 40, 220, 140));
    EXPECT_FALSE(form.validate());
    flushEvents();
    OutlineFrame* box = f->decorator()->box();
    EXPECT_EQ(box->border().color.rgba(), 0xFFE65100u);
    EXPECT_DOUBLE_EQ(box->border().width, 1.0);
    f->lineEdit()->setFocus();
    flushEvents();
    EXPECT_DOUBLE_EQ(box->border().width, 1.5);
    QLabel* error = f->decorator()->errorLabel();
    EXPECT_TRUE(error->isVisible());
    // The limit is two text lines plus the label's top margin; with a line spacing of 16 and a
    // margin of 4 that would be 36 pixels.
    EXPECT_LE(error->height(), 2 * error->fontMetrics().lineSpacing() + error->contentsMargins().top());
    form.reset();
    EXPECT_FALSE(error->isVisible());
}

TEST_F(FieldsTest, maxLengthStopsInputWithoutACounter)
{
    AppTextField::Options o;
    o.maxLength = 40;
    auto* f = place(new AppTextField(std::move(o), nullptr));
    f->lineEdit()->setFocus();
    // Fifty characters are typed and the last ten are refused; widget and controller must agree on
    // the 40 that stay.
    QTest::keyClicks(f->lineEdit(), QString(50, u'x'));
    EXPECT_EQ(f->text().size(), 40);
    EXPECT_EQ(f->controller()->text().size(), 40);
    // A counter would read like 40/40, so a visible label with a slash gives it away.
    for (QLabel* l : f->findChildren<QLabel*>())
        EXPECT_FALSE(l->isVisible() && l->text().contains(u'/')) << l->text().toStdString();
}

TEST_F(FieldsTest, anEmptyIdleBorderStillShowsTheBlueFocusedOutline)
{
    AppTextField::Options o;
    // Only the border of the idle state is replaced, so focus still brings up the default outline.
    o.enabledBorder = FieldBorder::none();
    auto* f = place(new AppTextField(std::move(o), nullptr));
    OutlineFrame* box = f->decorator()->box();
    EXPECT_FALSE(box->border().visible);
    EXPECT_DOUBLE_EQ(box->radius(), 0.0); // square corners by default
    f->lineEdit()->setFocus();
    flushEvents();
    EXPECT_TRUE(box->border().visible);
    EXPECT_EQ(box->border().color.rgba(), 0xFF2196F3u);
    EXPECT_DOUBLE_EQ(box->border().width, 1.5);
}

TEST_F(FieldsTest, userEditsReachOnChangedButProgrammaticChangesDoNot)
{
    TextEditingController text;
    QStringList edits;
    AppTextField::Options o;
    o.controller = &text;
    o.onChanged = [&edits](const QString& t) { edits << t; };
    o.inputFormatters = { InputFormatters::digitsOnly() };
    auto* f = place(new AppTextField(std::move(o), nullptr));
    f->lineEdit()->setFocus();
    QTest::keyClicks(f->lineEdit(), QStringLiteral("4a2"));
    // Three key presses give three reports. The a is filtered out, but its edit is still reported
    // with the unchanged text, which is why "4" appears twice.
    EXPECT_EQ(edits, (QStringList { QStringLiteral("4"), QStringLiteral("4"), QStringLiteral("42") }));
    text.setText(QStringLiteral("99"));
    EXPECT_EQ(f->text(), QStringLiteral("99"));
    EXPECT_EQ(edits.size(), 3);
}

TEST_F(FieldsTest, aTextLongerThanTheFieldShowsFromItsStart)
{
    const QString url = QStringLiteral("https://www.linkedin.com/company/harbor-and-pine-logistics-international");
    TextEditingController opened(url);
    TextEditingController filled;
    AppTextField::Options a;
    a.controller = &opened;
    AppTextField::Options b;
    b.controller = &filled;
    // The two fields cover both ways in: the first has its text when it is built, the second gets
    // it after it is shown. A line edit with its cursor at the end would scroll a long text to its
    // tail.
    auto* first = place(new AppTextField(std::move(a), nullptr), QRect(40, 40, 200, 56));
    auto* second = place(new AppTextField(std::move(b), nullptr), QRect(40, 120, 200, 56));
    filled.setText(url);
    // A field holding only the start of the address, for what the start looks like.
    TextEditingController startOnly(url.left(12));
    AppTextField::Options c;
    c.controller = &startOnly;
    auto* reference = place(new AppTextField(std::move(c), nullptr), QRect(40, 200, 200, 56));
    flushEvents();
    QLineEdit* ref = reference->lineEdit();
    // Only this strip is compared, because beyond the first 12 characters the reference is blank
    // where the others have text. The strip must be narrower than the reference, or the reference
    // itself would be cut.
    const int part = ref->fontMetrics().horizontalAdvance(url.left(12));
    ASSERT_LT(part, ref->width());
    const QImage expected = ref->grab(QRect(0, 0, part, ref->height())).toImage();
    for (AppTextField* f : { first, second }) {
        QLineEdit* line = f->lineEdit();
        ASSERT_EQ(line->size(), ref->size());
        EXPECT_EQ(line->grab(QRect(0, 0, part, line->height())).toImage(), expected);
    }
}

TEST_F(FieldsTest, theSearchBarClearReportsEmptyTextOnceAndHidesTheCross)
{
    TextEditingController text(QStringLiteral("acme"));
    QStringList reports;
    InlineSearchBar::Options o;
    o.controller = &text;
    o.onChanged = [&reports](const QString& t) { reports << t; };
    auto* bar = place(new InlineSearchBar(std::move(o), nullptr), QRect(40, 40, 400, 60));
    EXPECT_TRUE(bar->clearButton()->isVisible()); // text present from the start
    click(bar->clearButton());
    // One entry with empty text: emptying the field by the button counts as a single edit. A null
    // and an empty QString compare equal in Qt.
    EXPECT_EQ(reports, QStringList { QString() });
    EXPECT_TRUE(text.text().isEmpty());
    EXPECT_FALSE(bar->clearButton()->isVisible());
    QTest::keyClicks(bar->input(), QStringLiteral("ab"));
    EXPECT_EQ(reports.size(), 3); // every edit, no debounce
    EXPECT_TRUE(bar->clearButton()->isVisible());
    TextEditingController other;
    bar->setController(&other);
    EXPECT_FALSE(bar->clearButton()->isVisible()); // an empty controller hides it without an edit
}

TEST_F(FieldsTest, aFilterButtonWithoutAnActionDoesNothing)
{
    TextEditingController text;
    InlineSearchBar::Options o;
    o.controller = &text;
    o.showFilter = true;
    auto* bar = place(new InlineSearchBar(std::move(o), nullptr), QRect(40, 40, 400, 60));
    ASSERT_NE(bar->filterButton(), nullptr);
    click(bar->filterButton());
    EXPECT_EQ(ui.layerCount(), 0);
}

TEST(DropdownOpeningTest, opensBelowUnlessThereIsTooLittleRoomAndMoreAbove)
{
    // top and height place the field in a window of the given height; room below is window - top -
    // height and room above is top. limit is the room on the chosen side less 16, held between 140
    // and 320: 600 - 16 = 584 becomes 320, 250 - 16 = 234 stays, 100 - 16 = 84 becomes 140.
    const struct {
        int top, height, window;
        bool upwards;
        int limit;
    } cases[] = {
        { 600, 44, 800, true, 320 }, // 156 below, 600 above
        { 506, 44, 800, false, 234 }, // 250 below
        { 60, 44, 204, false, 140 }, // 100 below, 60 above: down, 84 clamped up
        { 300, 44, 644, false, 284 }, // equal room: down
    };
    // The second case has 506 above and still opens down, as 250 below is enough. The third is
    // short of room below but has even less above, so it stays down too.
    for (const auto& c : cases) {
        const DropdownOpening o = planDropdownOpening(c.top, c.height, c.window);
        EXPECT_EQ(o.upwards, c.upwards) << c.top;
        EXPECT_EQ(o.maxHeight, c.limit) << c.top;
    }
}

TEST_F(FieldsTest, theDropdownPanelFiltersByTrimmedLowerCaseTextAndReportsTheClick)
{
    QStringList chosen;
    SearchableDropdownField<QString>::Options o;
    o.items = { QStringLiteral("India"), QStringLiteral("Indonesia"), QStringLiteral("Germany"),
        QStringLiteral("British Indian Ocean Territory") };
    o.value = QStringLiteral("Germany");
    o.hintText = QStringLiteral("Select country");
    o.onChanged = [&chosen](const QString& c) { chosen << c; };
    auto* field = place(new SearchableDropdownField<QString>(o), QRect(40, 40, 300, 44));
    EXPECT_EQ(field->shownText(), QStringLiteral("Germany"));
    click(field);
    ASSERT_TRUE(field->isOpen());
    EXPECT_EQ(field->box()->border().color.rgba(), 0xFF2196F3u);
    QWidget* panel = field->panel();
    auto* search = panel->findChild<QLineEdit*>(QStringLiteral("dropdownSearch"));
    ASSERT_NE(search, nullptr);
    // Becomes "ind" after trimming and lower-casing, which also matches inside British Indian
    // Ocean Territory.
    QTest::keyClicks(search, QStringLiteral("  IND "));
    QStringList shown;
    // Labels of filtered rows can still be children of the panel, so visibility has to be asked
    // for. isVisibleTo() looks only at the widgets between label and panel.
    for (QLabel* l : panel->findChildren<QLabel*>(QStringLiteral("dropdownRowLabel")))
        if (l->isVisibleTo(panel))
            shown << l->text();
    EXPECT_EQ(shown,
        (QStringList {
            QStringLiteral("India"), QStringLiteral("Indonesia"), QStringLiteral("British Indian Ocean Territory") }));
    saveScreenshot(ui.root.get(), QStringLiteral("searchable_dropdown_open"));
    search->clear();
    QTest::keyClicks(search, QStringLiteral("zz"));
    auto* none = panel->findChild<QLabel*>(QStringLiteral("dropdownNoResults"));
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->text(), QStringLiteral("No results"));
    search->clear();
    QTest::keyClicks(search, QStringLiteral("germ"));
    QList<QWidget*> rows;
    for (QWidget* r : panel->findChildren<QWidget*>(QStringLiteral("dropdownRow")))
        if (r->isVisibleTo(panel))
            rows << r;
    // first() below needs a non-empty list, and a single row shows that the filter was applied
    // again after the clear.
    ASSERT_EQ(rows.size(), 1);
    click(rows.first()); // the selected row still reports
    EXPECT_EQ(chosen, QStringList { QStringLiteral("Germany") });
    // Closing may take a few turns of the event loop, so the idle outline is checked only after
    // isOpen() turns false.
    ASSERT_TRUE(spinUntil([&] { return !field->isOpen(); }));
    EXPECT_EQ(field->box()->border().color.rgba(), 0xFFDFDFDFu);
}

TEST_F(FieldsTest, aClickOutsideClosesThePanelWithoutAChange)
{
    int changes = 0;
    SearchableDropdownField<QString>::Options o;
    o.items = { QStringLiteral("A"), QStringLiteral("B") };
    o.hintText = QStringLiteral("Pick");
    o.onChanged = [&changes](const QString&) { ++changes; };
    auto* field = place(new SearchableDropdownField<QString>(o), QRect(40, 40, 300, 44));
    click(field);
    ASSERT_TRUE(field->isOpen());
    // The field spans x 40 to 340, so x = 900 is well to its right. The click goes to the top
    // layer, which lies over the root while the panel is open.
    QTest::mouseClick(ui.host->topLayer(), Qt::LeftButton, Qt::NoModifier, QPoint(900, 600));
    flushEvents();
    EXPECT_FALSE(field->isOpen());
    EXPECT_EQ(changes, 0);
}

TEST_F(FieldsTest, aDisabledOrEmptyDropdownDoesNotOpen)
{
    // Each field has one reason to stay shut: this one has an item but is disabled, the next is
    // enabled by default but has no items.
    SearchableDropdownField<QString>::Options disabled;
    disabled.items = { QStringLiteral("A") };
    disabled.enabled = false;
    auto* a = place(new SearchableDropdownField<QString>(disabled), QRect(40, 40, 300, 44));
    click(a);
    EXPECT_FALSE(a->isOpen());
    SearchableDropdownField<QString>::Options empty;
    auto* b = place(new SearchableDropdownField<QString>(empty), QRect(40, 100, 300, 44));
    click(b);
    EXPECT_FALSE(b->isOpen());
    EXPECT_EQ(b->box()->border().color.rgba(), 0xFFDFDFDFu);
    EXPECT_TRUE(b->showsHint());
}

TEST_F(FieldsTest, theFormDropdownTellsTheCallerFirstAndThenTheForm)
{
    QStringList order;
    SearchableDropdownFormField<QString>::Options o;
    o.items = { QStringLiteral("Admin"), QStringLiteral("Partner") };
    o.hintText = QStringLiteral("Role");
    o.form = &form;
    o.validator = [](const std::optional<QString>& v) -> std::optional<QString> {
        return v ? std::nullopt : std::optional<QString>(QStringLiteral("Choose a role"));
    };
    // Declared before the callback so that the lambda can capture it by reference; place() returns
    // and fills it in before any click can run the callback.
    SearchableDropdownFormField<QString>* f = nullptr;
    o.onChanged = [&](const QString&) {
        // formValue() is still empty here on a first choice, which shows that the form is updated
        // after the caller's callback.
        order << (f->formValue() ? QStringLiteral("form first") : QStringLiteral("caller first"));
    };
    f = place(new SearchableDropdownFormField<QString>(o), QRect(40, 40, 300, 80));
    EXPECT_FALSE(form.validate());
    EXPECT_EQ(f->errorText(), QStringLiteral("Choose a role"));
    EXPECT_EQ(f->field()->box()->border().color.rgba(), 0xFFEF4444u);
    click(f->field());
    QWidget* panel = f->field()->panel();
    ASSERT_NE(panel, nullptr);
    // With no search text the rows stand in item order, so index 1 is Partner.
    click(panel->findChildren<QWidget*>(QStringLiteral("dropdownRow")).at(1));
    EXPECT_EQ(order, QStringList { QStringLiteral("caller first") });
    EXPECT_EQ(f->formValue(), QStringLiteral("Partner"));
    EXPECT_TRUE(form.validate());
    EXPECT_FALSE(f->errorLabel()->isVisible());
}

TEST_F(FieldsTest, aDropdownTakesAClickTypingWithReturnOrTheArrowKeysAndShowsTheChoice)
{
    // act chooses a row in the open panel. The keyboard variants ignore the panel argument and
    // send keys to whatever has focus.
    struct Way {
        const char* name;
        std::function<void(QWidget* panel)> act;
        QString expected;
    };
    const Way ways[] = {
        { "click on a shown row", [](QWidget* panel) { click(shownDropdownRow(panel, QStringLiteral("Indonesia"))); },
            QStringLiteral("Indonesia") },
        { "type, then Return",
            [](QWidget*) {
                typeIntoFocus(QStringLiteral("germ"));
                pressKey(Qt::Key_Return);
            },
            QStringLiteral("Germany") },
        { "Down, Down, Return",
            [](QWidget*) {
                pressKey(Qt::Key_Down);
                pressKey(Qt::Key_Down);
                pressKey(Qt::Key_Return);
            },
            QStringLiteral("Indonesia") },
        { "type, Down twice, Up, Enter",
            [](QWidget*) {
                typeIntoFocus(QStringLiteral("ind"));
                // The filter leaves India, Indonesia and British Indian Ocean Territory. Three
                // Downs reach the third, and Up steps back to Indonesia.
                pressKey(Qt::Key_Down);
                pressKey(Qt::Key_Down);
                pressKey(Qt::Key_Down);
                pressKey(Qt::Key_Up);
                pressKey(Qt::Key_Enter);
            },
            QStringLiteral("Indonesia") },
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        // The form field keeps the form's value; the bare field shows what its caller passes back.
        SearchableDropdownFormField<QString>::Options o;
        o.items = { QStringLiteral("India"), QStringLiteral("Indonesia"), QStringLiteral("Germany"),
            QStringLiteral("British Indian Ocean Territory") };
        o.hintText = QStringLiteral("Eg. India");
        o.form = &form;
        auto* f = place(new SearchableDropdownFormField<QString>(o), QRect(40, 40, 300, 80));
        SearchableDropdownField<QString>::Options b;
        b.items = o.items;
        b.hintText = QStringLiteral("Pick");
        auto* bare = place(new SearchableDropdownField<QString>(b), QRect(400, 40, 300, 44));
        // Set after construction because the callback needs the field's own pointer.
        bare->setOnChanged([bare](const QString& v) { bare->setValue(v); });

        for (SearchableDropdownFieldBase* field : { static_cast<SearchableDropdownFieldBase*>(f->field()),
                 static_cast<SearchableDropdownFieldBase*>(bare) }) {
            click(field);
            ASSERT_TRUE(field->isOpen());
            // The search box may get focus only after some events. Keys sent earlier would go to
            // another widget, so the wait has to come before act().
            ASSERT_TRUE(spinUntil([&] {
                return QApplication::focusWidget()
                    && QApplication::focusWidget()->objectName() == QLatin1String("dropdownSearch");
            })) << "the search box has the keyboard";
            way.act(field->panel());
            ASSERT_TRUE(spinUntil([&] { return !field->isOpen(); }));
            EXPECT_EQ(field->shownText(), way.expected);
            EXPECT_FALSE(field->showsHint());
        }
        EXPECT_EQ(f->formValue(), std::optional<QString>(way.expected));
        // Each round places new fields at the same spots, so the old pair is removed before it can
        // get in the way of the next clicks.
        delete f;
        delete bare;
        flushEvents();
    }
}

TEST_F(FieldsTest, aFormDropdownsMessageGoesOnceAChoiceIsMade)
{
    SearchableDropdownFormField<QString>::Options o;
    o.items = { QStringLiteral("India"), QStringLiteral("Germany") };
    o.hintText = QStringLiteral("Eg. India");
    o.form = &form;
    o.validator = [](const std::optional<QString>& v) -> std::optional<QString> {
        return v ? std::nullopt : std::optional<QString>(QStringLiteral("Country is required"));
    };
    auto* f = place(new SearchableDropdownFormField<QString>(o), QRect(40, 40, 300, 80));
    EXPECT_FALSE(form.validate());
    EXPECT_TRUE(f->errorLabel()->isVisible());
    click(f->field());
    click(shownDropdownRow(f->field()->panel(), QStringLiteral("Germany")));
    // The choice alone clears the message; validate() is not called again.
    EXPECT_FALSE(f->errorLabel()->isVisible());
    EXPECT_EQ(f->field()->box()->border().color.rgba(), 0xFFDFDFDFu);
}

TEST_F(FieldsTest, chipsReportTrimmedAdditionsAndExactRemovals)
{
    QStringList added, removed;
    ChipInputField::Options o;
    // Duplicates are allowed and give two chips. onRemove passes only the text, so a caller cannot
    // tell which of two equal chips was clicked.
    o.items = { QStringLiteral("Retail"), QStringLiteral("Retail") };
    o.addLabel = QStringLiteral("Add keyword");
    o.hintText = QStringLiteral("Type and press Enter…");
    o.onAdd = [&added](const QString& t) { added << t; };
    o.onRemove = [&removed](const QString& t) { removed << t; };
    auto* chips = place(new ChipInputField(o), QRect(40, 40, 420, 160));
    QLineEdit* input = chips->input()->lineEdit();
    input->setFocus();
    QTest::keyClicks(input, QStringLiteral("  Food, Drink  "));
    QTest::keyClick(input, Qt::Key_Return);
    EXPECT_EQ(added, QStringList { QStringLiteral("Food, Drink") }); // one entry, comma kept
    EXPECT_TRUE(input->text().isEmpty());
    // Nothing is left of this after trimming, so the add button reports nothing and, unlike a
    // successful add, does not clear the input.
    QTest::keyClicks(input, QStringLiteral("   "));
    click(chips->findChild<QPushButton*>(QStringLiteral("chipAdd")));
    EXPECT_EQ(added.size(), 1);
    EXPECT_EQ(input->text(), QStringLiteral("   ")); // the spaces stay
    const auto crosses = chips->findChildren<QPushButton*>(QStringLiteral("appChipRemove"));
    ASSERT_EQ(crosses.size(), 2);
    click(crosses.at(1));
    EXPECT_EQ(removed, QStringList { QStringLiteral("Retail") });
    chips->setItems({});
    flushEvents();
    auto* empty = chips->findChild<QLabel*>(QStringLiteral("chipEmpty"));
    EXPECT_TRUE(empty->isVisible());
    EXPECT_EQ(empty->text(), QStringLiteral("No keywords yet"));
}

TEST(ChipInputFieldTest, theEmptyTextAppendsAPlainS)
{
    // The leading Add goes, and the rest is lower-cased and gets an s whatever the word: URL gives
    // urls and city gives citys.
    EXPECT_EQ(ChipInputField::emptyText(QStringLiteral("Add keyword")), QStringLiteral("No keywords yet"));
    EXPECT_EQ(ChipInputField::emptyText(QStringLiteral("Add city")), QStringLiteral("No citys yet"));
    EXPECT_EQ(ChipInputField::emptyText(QStringLiteral("Add URL")), QStringLiteral("No urls yet"));
    EXPECT_EQ(ChipInputField::emptyText(QStringLiteral("Add industry")), QStringLiteral("No industrys yet"));
}

TEST_F(FieldsTest, dividersAndSectionCardsTakeTheirSizes)
{
    auto* list = place(new CustomDivider(0.1), QRect(0, 0, 200, 1));
    EXPECT_EQ(list->height(), 1); // almost no room, the whole 1 px line
    QImage line = list->grab().toImage();
    EXPECT_EQ(line.pixelColor(100, 0).rgba(), 0xFFE2E8F0u);
    auto* details = new details_widgets::CustomDivider();
    EXPECT_EQ(details->height(), 13); // 1 + 6 above + 6 below
    EXPECT_EQ(details->color().rgba(), 0xFFEEEEEEu);
    // Never passed to place(), so it has no parent and the test must delete it.
    delete details;
    auto* child = new QLabel(QStringLiteral("content"));
    auto* card = place(new FormSectionCard(child, QMargins()), QRect(0, 0, 300, 80));
    EXPECT_EQ(child->geometry().topLeft(), QPoint(0, 0)); // zero padding: against the outline
    // 120 wide letters cannot fit in 150 px, so the label shortens its text; 0x2026 is the
    // ellipsis character.
    auto* label = place(new SectionLabel(QString(120, u'w')), QRect(0, 0, 150, 30));
    EXPECT_TRUE(label->shownText().endsWith(QChar(0x2026)));
    Q_UNUSED(card);
}
