/*
 * Checks the drawer that slides in to edit a record, together with its header and fields. The
 * drawer tests show a form through a call that returns a coroutine task, wait until the panel is
 * fully in, close it, and take the result from the task: a value, or none if it was dismissed. The
 * other tests place a header, a label or a field straight into the window. Validation runs through
 * the form, which reaches the validator of the field registered with it.
 */
#include "common_widgets/app_text_field/input_decorations.h"
#include "core/text_editing_controller.h"
#include "common_widgets/desktop_base/custom_text_button.h"
#include "common_widgets/desktop/desktop_edit_drawer.h"
#include "common_widgets/desktop/drawer_fields.h"
#include "common_widgets/desktop_base/dt_slide_in_panel.h"
#include "common_widgets/desktop/edit_drawer_header.h"
#include "common_widgets/progress/circular_progress.h"

#include "table_kit_fixture.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

namespace {

class EditDrawerTest : public KitWindowTest {
protected:
    DtSlideInPanel* panel() const { return host->findChild<DtSlideInPanel*>(); }
    bool openedFully() const
    {
        // The panel may not exist in the first rounds, so the pointer is tested before its
        // progress is read.
        return testing_support::spinUntil([this] { return panel() && panel()->progress() >= 1.0; });
    }

    // Builds a form with one required field, bound to the fixture's name. It has no parent yet:
    // the caller hands it to the drawer or to place().
    EditDrawerForm* form()
    {
        auto* f = new EditDrawerForm(QStringLiteral("Edit Business Details"), QStringLiteral("SAVE"), {}, {});
        // The close action needs the form's address, so it is set after construction. It holds a
        // QPointer, which turns null when the form is destroyed, so a late call does nothing.
        QPointer<EditDrawerForm> guard(f);
        f->header()->closeButton()->setAction([guard] {
            if (guard)
                closeDesktopEditDrawer(guard);
        });
        f->addField(QStringLiteral("Business Name"), true,
            new DrawerTextField({ &name, QStringLiteral("Enter business name"), TextInputType::text,
                [](const QString& t) -> std::optional<QString> {
                    // Blanks alone count as no name. An empty optional means the text is accepted.
                    if (t.trimmed().isEmpty())
                        return QStringLiteral("Business name is required");
                    return std::nullopt;
                },
                1, f->form() }));
        return f;
    }

    TextEditingController name;
};

} // namespace

TEST_F(EditDrawerTest, panelIs460WideWhateverTheWindow)
{
    // Two window sizes, since a width taken as a share of the window could be right at one of them
    // by chance.
    for (const QSize size : { QSize(1280, 800), QSize(1920, 1080) }) {
        window->resize(size);
        testing_support::flushEvents();
        QCoro::Task<std::optional<QVariant>> shown = showDesktopEditDrawerValue(page, form());
        ASSERT_TRUE(openedFully());
        EXPECT_EQ(panel()->boxRect().width(), 460);
        // The panel stands flush with the right edge of its host.
        EXPECT_EQ(panel()->geometry().right(), host->rect().right());
        EXPECT_EQ(host->topLayer()->accessibleName(), QStringLiteral("Edit"));
        if (size.width() == 1280)
            testing_support::saveScreenshot(window.get(), QStringLiteral("table_kit_edit_drawer_simple"));
        clickBarrier();
        ASSERT_TRUE(settle(shown));
        EXPECT_FALSE(testing_support::await(std::move(shown)).has_value()); // the edits are discarded
        // The next round looks the panel up again and must not find this one still on its way out.
        testing_support::spinUntil([this] { return host->layers().isEmpty(); });
    }
}

TEST_F(EditDrawerTest, theFormClosesItWithAValue)
{
    auto* f = form();
    QCoro::Task<std::optional<int>> shown = showDesktopEditDrawer<int>(page, f);
    ASSERT_TRUE(openedFully());
    // Closed from the header, a widget inside the form: the call does not need the form itself.
    closeDesktopEditDrawer(f->header(), 42);
    ASSERT_TRUE(settle(shown));
    EXPECT_EQ(testing_support::await(std::move(shown)), std::optional<int>(42));
}

TEST_F(EditDrawerTest, whileSavingTheRingShowsAndNeitherButtonReacts)
{
    int closes = 0, saves = 0;
    auto* header = place(new EditDrawerHeader(
        QStringLiteral("Edit"), QStringLiteral("UPDATE"), false, [&] { ++closes; }, [&] { ++saves; }));
    // The ring is part of the save button from the start and is only hidden while nothing is being
    // saved.
    auto* ring = header->saveButton()->findChild<CircularProgress*>();
    ASSERT_NE(ring, nullptr);
    EXPECT_FALSE(ring->isVisible());
    header->setSaving(true);
    EXPECT_TRUE(ring->isVisible());
    // These clicks must be dropped, not kept for later: after saving ends, each counter reaches 1
    // and not 2.
    click(header->saveButton());
    click(header->closeButton());
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(closes, 0);
    EXPECT_FALSE(header->closeButton()->isEnabled());
    header->setSaving(false);
    click(header->saveButton());
    click(header->closeButton());
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(closes, 1);
}

TEST_F(EditDrawerTest, saveThatTurnsSavingOnFromItsOwnActionIsSafe)
{
    // Declared before the header is built, and captured by reference, so the action reads the
    // pointer at the click. A copy taken now would stay null.
    EditDrawerHeader* header = nullptr;
    header = place(new EditDrawerHeader(
        QStringLiteral("Edit"), QStringLiteral("SAVE"), false, [] {}, [&header] { header->setSaving(true); }));
    click(header->saveButton());
    EXPECT_TRUE(header->isSaving());
}

TEST_F(EditDrawerTest, requiredLabelsCarryARedStar)
{
    auto* required = place(new DrawerFieldLabel(QStringLiteral("Business Name"), true));
    auto* optional = place(new DrawerFieldLabel(QStringLiteral("Website"), false));
    EXPECT_TRUE(required->label()->text().contains(QStringLiteral(" *")));
    // The required label is markup with a coloured star, so only parts of its text are compared.
    // The optional one is the bare text.
    EXPECT_TRUE(required->label()->text().contains(QStringLiteral("#ef4444")));
    EXPECT_EQ(optional->label()->text(), QStringLiteral("Website"));
}

TEST_F(EditDrawerTest, singleLineFieldsAreAtLeast44HighMultiLineOnesHaveNoMinimum)
{
    TextEditingController a, b;
    auto* one = place(new DrawerTextField({ &a, QStringLiteral("Name") }));
    auto* three = place(new DrawerTextField({ &b, QStringLiteral("Notes"), TextInputType::multiline, {}, 3 }));
    EXPECT_GE(one->decorator()->box()->height(), 44);
    EXPECT_EQ(three->decorator()->box()->minimumHeight(), 0);
    // A field of three lines is edited in a text edit, not in a line edit.
    EXPECT_NE(three->textEdit(), nullptr);
}

TEST_F(EditDrawerTest, aFieldFoundWrongShowsRedBordersAndItsMessage)
{
    auto* f = place(form());
    auto* field = f->findChild<DrawerTextField*>();
    ASSERT_NE(field, nullptr);
    // Nothing is checked until the form validates (on save).
    EXPECT_FALSE(field->decorator()->errorLabel()->isVisible());
    // The name is still empty, so its validator refuses it.
    EXPECT_FALSE(f->form()->validate());
    testing_support::flushEvents();
    EXPECT_TRUE(field->decorator()->errorLabel()->isVisible());
    EXPECT_EQ(field->decorator()->errorLabel()->text(), QStringLiteral("Business name is required"));
    EXPECT_EQ(field->decorator()->box()->border(), drawerBorder(0xFFEF4444));
    field->lineEdit()->setFocus();
    testing_support::flushEvents();
    // Focus changes the border to its 1.4 form but does not hide the error: it stays red.
    EXPECT_EQ(field->decorator()->box()->border(), drawerBorder(0xFFEF4444, 1.4));
    testing_support::saveScreenshot(f, QStringLiteral("table_kit_drawer_field_error"));

    QTest::keyClicks(field->lineEdit(), QStringLiteral("Harbor & Pine"));
    EXPECT_EQ(name.text(), QStringLiteral("Harbor & Pine"));
    // Once the text passes, the red gives way to the blue of a focused field, and the 1.4 stays.
    EXPECT_TRUE(f->form()->validate());
    EXPECT_EQ(field->decorator()->box()->border(), drawerBorder(0xFF2196F3, 1.4));
}

TEST_F(EditDrawerTest, dateBoxShowsItsHintForBlankTextAndCancellingPicksNothing)
{
    QList<QDate> picked;
    // Three blanks count as no text, so the hint shows. The calendar still opens on the separate
    // initial day, 3 June.
    auto* box = place(new DrawerDateField({ QStringLiteral("   "), QStringLiteral("Start date"), QDate(2024, 6, 3),
        QDate(2024, 1, 1), QDate(2024, 12, 31), [&picked](const QDate& d) { picked << d; } }));
    EXPECT_TRUE(box->showsHint());
    EXPECT_EQ(box->shownText(), QStringLiteral("Start date"));
    click(box);
    ASSERT_NE(calendar(), nullptr);
    EXPECT_EQ(calendar()->selectedDate(), QDate(2024, 6, 3));
    EXPECT_EQ(calendar()->minimumDate(), QDate(2024, 1, 1));
    EXPECT_EQ(calendar()->maximumDate(), QDate(2024, 12, 31));
    answerDatePicker(std::nullopt);
    EXPECT_TRUE(picked.isEmpty());

    click(box);
    answerDatePicker(QDate(2024, 6, 20));
    // The day may arrive only after the picker has closed, so the test waits for it.
    testing_support::spinUntil([&picked] { return !picked.isEmpty(); });
    EXPECT_EQ(picked, QList<QDate> { QDate(2024, 6, 20) });
    EXPECT_TRUE(box->showsHint()); // the form sets the new text when it rebuilds
}

TEST_F(EditDrawerTest, pickerFieldIsTheSearchableDropdownWithASearchHint)
{
    QStringList chosen;
    // The type is named because std::nullopt gives the compiler nothing to deduce it from.
    auto* field = place(new DrawerPickerField<QString>(std::nullopt, QStringLiteral("Select country"),
        { QStringLiteral("India"), QStringLiteral("Kenya") }, [&chosen](const QString& c) { chosen << c; }));
    EXPECT_EQ(field->searchHint(), QStringLiteral("Search"));
    // The same 44 pixels that single-line text fields have as their least height.
    EXPECT_EQ(field->height(), 44);
    EXPECT_TRUE(field->showsHint());
    EXPECT_FALSE(field->hasError());
}
