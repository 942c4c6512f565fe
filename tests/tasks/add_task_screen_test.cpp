// The compact task form on "/add-new-task" in a 360 x 724 window against the
// stand-in, driven by clicks and keys: a new task with every chooser, the
// reminder codes, the title rule, editing, and a refused save.

#include "../support/screen_support.h"
#include "tasks_fixture.h"

#include "common_widgets/app_text_field/app_text_field.h"
#include "common_widgets/bottom_sheet/custom_picker_field.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/desktop_base/dt_check_box.h"
#include "common_widgets/overlay/overlay_host.h"
#include "common_widgets/primary_button/primary_button.h"
#include "core/navigator.h"
#include "pages/task/compact/add_task_screen.h"
#include "routes/feature_routes.h"
#include "utils/design_tokens.h"

#include <QAbstractButton>
#include <QAction>
#include <QImage>
#include <QPainter>
#include <QCheckBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

using testing_support::click;
using testing_support::flushEvents;
using testing_support::spinUntil;
using testing_support::waitForAnswers;

namespace {

// Opens the form through the navigator as the app does and works it by clicks and keys. Fields are
// reached by name through screen->field, the choosers through the top overlay layer, and results
// are read from the controller, from the form, or from the request the server received. Several
// helpers use ASSERT, which only leaves the helper itself, so a caller that depends on the outcome
// has to check for it.
class AddTaskScreenTest : public testing_support::PhoneWindowTest<TasksTest> {
protected:
    // Something under the screens to go back to, as the shell is.
    QString routeUnder() const override { return QStringLiteral("/academy"); }

    // Looked up on each call rather than kept, because it can still be null until the screen has
    // been opened; open() tests for that.
    static TaskController* ctrl() { return core::find<TaskController>(); }

    // Goes to the form, with a task in `args` for editing, and returns once its choices are
    // loaded. It uses EXPECT because ASSERT cannot be used in a function that returns a value, so
    // callers check the result for null themselves.
    AddTaskScreen* open(const QVariantMap& args = {})
    {
        core::Navigator::instance().to(QString::fromLatin1(AddTaskScreen::kRoute), args);
        auto* screen = qobject_cast<AddTaskScreen*>(core::Navigator::instance().currentPage());
        EXPECT_TRUE(screen);
        // Opening a chooser before its options have arrived would show an empty list. The four
        // option lists count as ready when they hold something, the users when their loaded flag
        // is set.
        EXPECT_TRUE(spinUntil([] {
            return ctrl() && !ctrl()->options.statusOptions.peek().isEmpty()
                && !ctrl()->options.taskTypeOptions.peek().isEmpty()
                && !ctrl()->options.priorityOptions.peek().isEmpty() && !ctrl()->options.allTaskTags.peek().isEmpty()
                && ctrl()->options.assignableUsersLoaded.peek();
        }));
        waitForAnswers();
        flushEvents();
        return screen;
    }
    // Returns the content of the uppermost layer, or null when nothing is open. It is asked again
    // at each step, since sheets and pickers replace one another.
    QWidget* top() const
    {
        const auto layers = overlay->layers();
        return layers.isEmpty() ? nullptr : layers.last()->content();
    }
    // Taps the row of the open list sheet that reads `text`.
    void pickSheetRow(const QString& text)
    {
        QWidget* row = nullptr;
        // The sheet may not be open yet, or its rows not built, so the search is repeated until
        // the label turns up. If two labels read the same, the later one is taken.
        ASSERT_TRUE(spinUntil([&] {
            if (!top())
                return false;
            for (QLabel* l : top()->findChildren<QLabel*>(QStringLiteral("sheetRowLabel")))
                if (l->text() == text)
                    row = l->parentWidget();
            return row != nullptr;
        })) << text.toStdString();
        // The label can sit several levels deep, while the click belongs to the row around it, so
        // this climbs until it meets the named row or runs out of parents.
        while (row && row->objectName() != u"sheetRow")
            row = row->parentWidget();
        ASSERT_TRUE(row);
        click(row);
        // Choosing a kind closes this sheet and opens a picker in its place. Waiting for "no
        // layer" alone would therefore never end, so a top layer without sheet rows is accepted as
        // well.
        ASSERT_TRUE(
            spinUntil([&] { return !top() || top()->findChildren<QWidget*>(QStringLiteral("sheetRow")).isEmpty(); }));
    }
    // Gives an empty list when no layer is open, so it can be polled while a picker is still
    // loading.
    QList<QWidget*> pickerRows() const
    {
        return top() ? top()->findChildren<QWidget*>(QStringLiteral("pickerRow")) : QList<QWidget*>();
    }
    QString pickerTitle() const
    {
        auto* l = top() ? top()->findChild<QLabel*>(QStringLiteral("pickerTitle")) : nullptr;
        return l ? l->text() : QString();
    }
    // Chooses `kind` in the kind sheet, ticks the first `count` rows and confirms.
    void associate(AddTaskScreen* screen, const QString& kind, int count)
    {
        click(screen->field(QStringLiteral("associate")));
        pickSheetRow(kind);
        // Records arrive after the picker has opened, so at least as many rows as will be ticked
        // must be there first.
        ASSERT_TRUE(spinUntil([&] { return pickerRows().size() >= count; })) << kind.toStdString();
        EXPECT_EQ(pickerTitle(), QStringLiteral("Associate ") + kind);
        // The rows are fetched anew for each tick, so no pointer is kept across a click that might
        // rebuild the list.
        for (int i = 0; i < count; ++i)
            click(pickerRows().at(i)->findChild<QAbstractButton*>(QStringLiteral("pickerRowCheck")));
        auto* confirm = top()->findChild<PrimaryButton*>(QStringLiteral("pickerConfirm"));
        ASSERT_TRUE(confirm);
        // The button counts what is ticked, for example "Confirm (2)" after two rows.
        EXPECT_EQ(confirm->label(), QStringLiteral("Confirm (%1)").arg(count));
        click(confirm);
        ASSERT_TRUE(spinUntil([&] { return !top(); }));
        flushEvents();
    }
    // Replaces the text of a field by keys, as a user would, so the handlers for typing run.
    // `field` may be the line edit itself, like the tag search, or a box around one, like the
    // title. An empty `text` just clears it.
    void typeInto(QWidget* field, const QString& text)
    {
        ASSERT_TRUE(field);
        auto* edit = qobject_cast<QLineEdit*>(field);
        if (!edit)
            edit = field->findChild<QLineEdit*>();
        ASSERT_TRUE(edit);
        click(edit);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
        flushEvents();
    }
    // Returns nothing when no such request was made, so a test can tell "not sent" from "sent with
    // the wrong content".
    std::optional<json::Object> lastBody(const std::string& path, const char* method) const
    {
        auto seen = server().lastRequest(path, method);
        if (!seen)
            return std::nullopt;
        return json::parseObject(QByteArray::fromStdString(seen->body));
    }
};

namespace {

// The colour painted inside a check box's square, near its top left corner (clear of the tick).
QColor squareCentre(QAbstractButton* box)
{
    const QImage shot = box->grab().toImage();
    const QRect area = box->contentsRect();
    // The square is centred vertically in the contents area: a square of 20 in an area 30 high
    // would start 5 below its top.
    const int top = area.top() + (area.height() - DtCheckBox::kCompactBoxSize) / 2;
    // The grabbed image counts device pixels, so the point is scaled: at a ratio of 2, an offset
    // of (5, 4) becomes (10, 8).
    return shot.pixelColor(QPoint(area.left() + 5, top + 4) * shot.devicePixelRatio());
}

} // namespace

TEST_F(AddTaskScreenTest, repeatTaskAndTheAssociatePickersTickTheAppsCheckBoxes)
{
    AddTaskScreen* screen = open();
    ASSERT_TRUE(screen);
    auto* repeat = qobject_cast<DtCheckBox*>(screen->field(QStringLiteral("repeat")));
    ASSERT_TRUE(repeat) << "Repeat Task is the stock check box";
    EXPECT_EQ(squareCentre(repeat), QColor(Qt::white));
    click(repeat);
    EXPECT_TRUE(repeat->isChecked());
    EXPECT_EQ(squareCentre(repeat), tokens::color(tokens::kBrandBlue));
    testing_support::saveScreenshot(window.get(), QStringLiteral("add_task_repeat_checked_360x724"));

    // Done step by step instead of through associate(), which would confirm and close the picker
    // before its check boxes could be examined.
    click(screen->field(QStringLiteral("associate")));
    pickSheetRow(QStringLiteral("Contacts"));
    ASSERT_TRUE(spinUntil([&] { return !pickerRows().isEmpty(); }));
    auto* check = qobject_cast<DtCheckBox*>(
        pickerRows().first()->findChild<QAbstractButton*>(QStringLiteral("pickerRowCheck")));
    ASSERT_TRUE(check) << "the picker's rows hold stock check boxes";
    // The click goes to the row, not to the box, so this also shows that the whole row ticks it.
    click(pickerRows().first());
    ASSERT_TRUE(spinUntil([&] { return check->isChecked(); }));
    EXPECT_EQ(squareCentre(check), tokens::color(tokens::kBrandBlue));
    testing_support::expectFitsThePhone(window.get(), QStringLiteral("add_task_associate_contacts_360x724"));
    // Leaves without confirming, so nothing gets linked.
    overlay->closeAll();
    flushEvents();
}

// "Associated With" opens its chooser from a picker of the form's own kind,
// with the kit's chevron, no "\u25be" written into a text; linked records
// show as its value.
TEST_F(AddTaskScreenTest, theAssociationsChooserIsAPickerOfTheFormWithTheKitsChevron)
{
    AddTaskScreen* screen = open();
    ASSERT_TRUE(screen);
    auto* associate = qobject_cast<CustomPickerField*>(screen->field(QStringLiteral("associate")));
    ASSERT_TRUE(associate) << "Associated With is a text button";
    // Hidden icons are passed over; the field must show exactly one icon, and it must be the
    // chevron.
    QStringList chevrons;
    for (MaterialIcon* icon : associate->findChildren<MaterialIcon*>())
        if (icon->isVisible())
            chevrons << icon->iconName();
    EXPECT_EQ(chevrons, QStringList { QStringLiteral("keyboard_arrow_down") });
    for (QAbstractButton* b : screen->findChildren<QAbstractButton*>())
        EXPECT_FALSE(b->isVisible() && b->text().contains(u'\u25be')) << b->objectName().toStdString();
    for (QLabel* l : screen->findChildren<QLabel*>())
        EXPECT_FALSE(l->isVisible() && l->text().contains(u'\u25be')) << l->objectName().toStdString();
    // The tags field's toggle is the same chevron, not a filled triangle.
    auto* tags = screen->findChild<QLineEdit*>(QStringLiteral("addTask_tagSearch"));
    ASSERT_TRUE(tags);
    ASSERT_FALSE(tags->actions().isEmpty());
    // Image comparison also compares the format, so both pictures use the same one. The reference
    // is drawn at the size the icon really came out at, which may differ from the 20 x 20 asked
    // for on a dense screen.
    const QImage shown = tags->actions()
                             .constFirst()
                             ->icon()
                             .pixmap(QSize(20, 20))
                             .toImage()
                             .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage kit(shown.size(), QImage::Format_ARGB32_Premultiplied);
    kit.fill(Qt::transparent);
    {
        // The painter lives in its own block so that it has finished with the image before the
        // comparison.
        QPainter p(&kit);
        icons::paint(p, QRectF(QPointF(), QSizeF(shown.size())), QStringLiteral("keyboard_arrow_down"),
            tokens::color(tokens::kSecondaryGrey));
    }
    EXPECT_EQ(shown, kit) << "the tags toggle is not the kit's chevron";
    testing_support::expectFitsThePhone(window.get(), QStringLiteral("add_task_associate_picker_360x724"));
}

// Follows one task from empty form to sent request. Each step leaves the form in the state that
// the checks on the body rely on, so changing the order of the choices changes what is expected at
// the end.
TEST_F(AddTaskScreenTest, aNewTaskIsValidatedThenSentWithItsChoicesAndTheFormGoesBack)
{
    AddTaskScreen* screen = open();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->title(), u"Add Task");
    EXPECT_FALSE(screen->editingId());
    EXPECT_EQ(screen->shownText(QStringLiteral("reminder")), u"No Reminder");
    // The repeat settings stay hidden until Repeat Task is ticked further down.
    EXPECT_FALSE(screen->field(QStringLiteral("repeatBlock"))->isVisible());
    EXPECT_EQ(screen->shownText(QStringLiteral("associate")), u"Associated With");

    // A blank title is refused before anything is sent.
    typeInto(screen->field(QStringLiteral("title")), QStringLiteral("   "));
    click(screen->field(QStringLiteral("save")));
    EXPECT_EQ(screen->titleError(), u"Please enter task title");
    EXPECT_FALSE(server().lastRequest("/tasks/", "POST"));
    // The spaces around the title are deliberate: the request must carry it without them.
    typeInto(screen->field(QStringLiteral("title")), QStringLiteral("  Call the Lisbon office  "));

    // The sheet shows the label but the request carries the value, so the whole option is kept for
    // the check on the body.
    const DropdownOptionModel status = ctrl()->options.statusOptions.peek().last();
    click(screen->field(QStringLiteral("status")));
    pickSheetRow(status.label);
    EXPECT_EQ(screen->shownText(QStringLiteral("status")), status.label);
    const DropdownOptionModel priority = ctrl()->options.priorityOptions.peek().last();
    click(screen->field(QStringLiteral("priority")));
    pickSheetRow(priority.label);
    const TaskAssignee second = ctrl()->options.assignableUsers.peek().at(1);
    click(screen->field(QStringLiteral("assignee")));
    // A user without a name is listed by email, so the row is looked for under whichever of the
    // two is shown.
    pickSheetRow(second.name.isEmpty() ? second.email : second.name);
    EXPECT_EQ(ctrl()->form.formAssigneeId.peek(), second.id);

    // The five reminder codes, each by its label.
    const QList<std::pair<QString, QString>> reminders { { QStringLiteral("30 Minutes Before"), QStringLiteral("30m") },
        { QStringLiteral("1 Day Before"), QStringLiteral("1d") },
        { QStringLiteral("1 Week Before"), QStringLiteral("1w") },
        { QStringLiteral("No Reminder"), QStringLiteral("none") },
        { QStringLiteral("1 Hour Before"), QStringLiteral("1h") } };
    for (const auto& [label, code] : reminders) {
        click(screen->field(QStringLiteral("reminder")));
        pickSheetRow(label);
        EXPECT_EQ(ctrl()->form.formReminder.peek(), code);
        EXPECT_EQ(screen->shownText(QStringLiteral("reminder")), label);
    }

    click(screen->field(QStringLiteral("repeat")));
    EXPECT_TRUE(screen->field(QStringLiteral("repeatBlock"))->isVisible());
    EXPECT_EQ(screen->shownText(QStringLiteral("frequency")), u"Daily");
    click(screen->field(QStringLiteral("frequency")));
    pickSheetRow(QStringLiteral("Weekly"));
    typeInto(screen->field(QStringLiteral("times")), QStringLiteral("3"));

    // Each chooser links its kind and empties the others.
    const QList<std::pair<QString, AssociateWith::Kind>> kinds { { QStringLiteral("Contacts"), AssociateWith::Contact },
        { QStringLiteral("Deals"), AssociateWith::Deal }, { QStringLiteral("Teams"), AssociateWith::Team },
        { QStringLiteral("Leads"), AssociateWith::Lead } };
    // Indexed by AssociateWith::Kind, so the order has to follow the enum and not the order of
    // `kinds` above.
    const char* prefixes[] = { "Contact : ", "Leads : ", "Deals : ", "Teams : ", "Partners : " };
    for (const auto& [word, kind] : kinds) {
        const int count = kind == AssociateWith::Lead ? 2 : 1;
        associate(screen, word, count);
        // An ASSERT that fails inside associate() ends only that helper. Without this check the
        // loop would go on with a picker still open.
        if (HasFatalFailure())
            return;
        // Goes through every kind, including those not chosen in this round: after "Deals", the
        // contact linked before must be gone.
        for (int k = 0; k < AssociateWith::KindCount; ++k)
            EXPECT_EQ(ctrl()->form.linkedIds[k].peek().size(), k == kind ? count : 0) << word.toStdString() << " " << k;
        const QStringList chips = screen->associationChips();
        ASSERT_EQ(chips.size(), count) << word.toStdString();
        for (const QString& chip : chips) {
            EXPECT_TRUE(chip.startsWith(QString::fromLatin1(prefixes[kind]))) << chip.toStdString();
            // Long names are cut: a chip may have 13 characters after its prefix, so one starting
            // with "Leads : ", which is 8 long, has at most 21.
            EXPECT_LE(chip.size(), int(qstrlen(prefixes[kind])) + 13) << chip.toStdString();
        }
        // A linked record must be kept with its real name, not with a placeholder for one that
        // could not be found.
        EXPECT_FALSE(ctrl()->form.linkedNames[kind].peek().contains(QStringLiteral("Unknown")))
            << word.toStdString() << ": "
            << QStringList(ctrl()->form.linkedNames[kind].peek()).join(u',').toStdString();
    }
    EXPECT_EQ(screen->shownText(QStringLiteral("associate")), u"Leads   (2)");
    const QList<qint64> leads = ctrl()->form.linkedIds[AssociateWith::Lead].peek();

    // A second opening lists the held first page without asking again.
    const int leadCalls = server().callCount("/records/");
    click(screen->field(QStringLiteral("associate")));
    pickSheetRow(QStringLiteral("Leads"));
    ASSERT_TRUE(spinUntil([&] { return !pickerRows().isEmpty(); }));
    EXPECT_EQ(server().callCount("/records/"), leadCalls);
    // Closing is not confirming: the two leads linked before must still be there, in the same
    // order.
    click(top()->findChild<QWidget*>(QStringLiteral("pickerClose")));
    ASSERT_TRUE(spinUntil([&] { return !top(); }));
    EXPECT_EQ(ctrl()->form.linkedIds[AssociateWith::Lead].peek(), leads);

    // Tags: a known one typed in another case is taken under its name; an unknown one stays typed.
    const QString known = json::toQString(ctrl()->options.allTaskTags.peek().first().at("tag_name").as_string());
    auto* tagSearch = static_cast<QLineEdit*>(screen->field(QStringLiteral("tagSearch")));
    typeInto(tagSearch, known.toLower());
    EXPECT_TRUE(screen->field(QStringLiteral("tagPanel"))->isVisible());
    QTest::keyClick(tagSearch, Qt::Key_Return);
    flushEvents();
    EXPECT_EQ(screen->tagChips(), QStringList { known });
    typeInto(tagSearch, QStringLiteral("not a tag"));
    QTest::keyClick(tagSearch, Qt::Key_Return);
    flushEvents();
    EXPECT_EQ(tagSearch->text(), u"not a tag");
    EXPECT_EQ(screen->tagChips(), QStringList { known });
    // Clears the unknown word so that it does not stand in the field when the form is saved.
    typeInto(tagSearch, QString());

    testing_support::saveScreenshot(window.get(), QStringLiteral("add_task_form_360x724"));
    // A row too wide for the phone would have pushed the window beyond its size.
    EXPECT_EQ(window->size(), QSize(360, 724));

    click(screen->field(QStringLiteral("save")));
    // The form leaves only after a successful save, so a change of page is the sign that the
    // request was accepted.
    ASSERT_TRUE(spinUntil([] { return !qobject_cast<AddTaskScreen*>(core::Navigator::instance().currentPage()); }));
    waitForAnswers();
    const auto body = lastBody("/tasks/", "POST");
    ASSERT_TRUE(body);
    EXPECT_EQ(body->at("title").as_string(), "Call the Lisbon office");
    EXPECT_EQ(json::toQString(body->at("status").as_string()), status.value);
    EXPECT_EQ(body->at("reminder").as_string(), "1h");
    EXPECT_EQ(body->at("assigned_to").as_int64(), second.id);
    const auto& repeat = body->at("repeat").as_object();
    EXPECT_TRUE(repeat.at("is_repeat").as_bool());
    EXPECT_EQ(repeat.at("repeat_frequency").as_string(), "weekly");
    EXPECT_EQ(repeat.at("no_of_times").as_int64(), 3);
    const auto& links = body->at("associate_with").as_object();
    // The leads travel under "lead.DynamicDataRecord", with their ids in the order in which they
    // were linked.
    ASSERT_EQ(links.at("lead.DynamicDataRecord").as_array().size(), 2u);
    EXPECT_EQ(links.at("lead.DynamicDataRecord").as_array().at(0).as_int64(), leads.at(0));
    // Kinds without links are sent as empty arrays and not left out, so the earlier contact and
    // team must not reappear here.
    EXPECT_TRUE(links.at("lead.Contacts").as_array().empty());
    EXPECT_TRUE(links.at("teams").as_array().empty());
    ASSERT_EQ(body->at("tags").as_array().size(), 1u);
    EXPECT_TRUE(toasts->messages().contains(QStringLiteral("Task Created Successfully")));
}

TEST_F(AddTaskScreenTest, editingSendsAnUpdateAndARefusedSaveKeepsTheInput)
{
    TaskController* c = loadedController();
    std::optional<Task> repeating;
    // Looks for a repeating task with more than one repetition. With a count of 1, the fallback to
    // 1 checked at the end could not be told from the old value.
    for (const Task& t : c->list.tasks.state.rows.peek())
        if (t.isTopLevel() && t.repeat.isRepeat && t.repeat.noOfTimes > 1) {
            // A copy is kept, so the comparisons below do not depend on the list staying as it is.
            repeating = t;
            break;
        }
    ASSERT_TRUE(repeating);
    // Passing a task is what turns the form from adding into editing.
    AddTaskScreen* screen = open({ { QStringLiteral("task"), QVariant::fromValue(*repeating) } });
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->title(), u"Edit Task");
    EXPECT_EQ(screen->editingId(), repeating->id);
    auto* title = screen->field(QStringLiteral("title"))->findChild<QLineEdit*>();
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), repeating->title);
    EXPECT_TRUE(screen->field(QStringLiteral("repeatBlock"))->isVisible());
    EXPECT_EQ(screen->field(QStringLiteral("times"))->findChild<QLineEdit*>()->text(),
        QString::number(repeating->repeat.noOfTimes));

    typeInto(screen->field(QStringLiteral("title")), QStringLiteral("Renamed follow-up"));
    // Not a number on purpose: whatever the field keeps of it, the update must carry the fallback
    // count of 1.
    typeInto(screen->field(QStringLiteral("times")), QStringLiteral("abc"));
    const std::string path = "/tasks/" + std::to_string(repeating->id) + "/";
    // Only the next request to this path is refused, so the second click on save can succeed.
    server().failNext(path, 400);
    click(screen->field(QStringLiteral("save")));
    ASSERT_TRUE(spinUntil([&] { return !toasts->failures().isEmpty(); }));
    // The same screen object must still be current; a freshly opened form would have lost the
    // input.
    EXPECT_EQ(core::Navigator::instance().currentPage(), screen);
    EXPECT_EQ(title->text(), u"Renamed follow-up");
    // The busy flag has to drop after a refusal, or the form would remain marked as saving.
    EXPECT_FALSE(ctrl()->form.updatingTask.peek());

    // Nothing is typed again before this, so the second request shows that the input outlived the
    // refusal.
    click(screen->field(QStringLiteral("save")));
    ASSERT_TRUE(spinUntil([] { return !qobject_cast<AddTaskScreen*>(core::Navigator::instance().currentPage()); }));
    waitForAnswers();
    const auto body = lastBody(path, "PUT");
    ASSERT_TRUE(body);
    EXPECT_EQ(body->at("title").as_string(), "Renamed follow-up");
    // This is the "abc" typed above, turned into the fallback, while the task itself had a count
    // above 1.
    EXPECT_EQ(body->at("repeat").as_object().at("no_of_times").as_int64(), 1);
    EXPECT_TRUE(toasts->messages().contains(QStringLiteral("Task Updated Successfully")));
}

} // namespace

TEST_F(AddTaskScreenTest, theFormScrollsWithTheThinBarAndAClickOnItsTrackPagesDown)
{
    AddTaskScreen* screen = open();
    ASSERT_TRUE(screen);
    // Sizes and positions are read only once the screen has stopped moving.
    testing_support::waitUntilStill(window.get());
    QScrollArea* area = screen->findChild<QScrollArea*>();
    ASSERT_TRUE(area);
    QScrollBar* bar = area->verticalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    EXPECT_EQ(testing_support::wideScrollBars(screen), QStringList());
    EXPECT_EQ(testing_support::pickersDressedApart(screen), QStringList()) << "pickers look like the text fields";
    // A click on the track under the handle moves the form a page down.
    EXPECT_EQ(bar->value(), 0);
    // The form is at the top, so the handle is at the upper end of the bar and a point 4 pixels
    // above the lower end falls on the free track.
    click(bar, QPoint(bar->width() / 2, bar->height() - 4));
    EXPECT_GT(bar->value(), 0);
    testing_support::saveScreenshot(window.get(), QStringLiteral("add_task_form_thin_bar"));
}

TEST_F(AddTaskScreenTest, theTagSearchWritesItsHintAndTextInTheFieldsType)
{
    AddTaskScreen* screen = open();
    ASSERT_TRUE(screen);
    auto* title = screen->field(QStringLiteral("title"))->findChild<QLineEdit*>();
    // The tag search is the line edit itself, while the title field is a box that holds one, hence
    // the different ways to reach them.
    auto* tags = qobject_cast<QLineEdit*>(screen->field(QStringLiteral("tagSearch")));
    ASSERT_TRUE(title && tags);
    // The hint "Search tags" and what is typed are as large as the title's.
    EXPECT_EQ(tags->placeholderText(), u"Search tags");
    // QFontInfo tells the size of the font really in use, which can differ from the one asked for.
    // It is compared again after typing, since hint and text must match the title alike.
    EXPECT_EQ(QFontInfo(tags->font()).pixelSize(), QFontInfo(title->font()).pixelSize());
    typeInto(tags, QStringLiteral("Fol"));
    EXPECT_EQ(QFontInfo(tags->font()).pixelSize(), QFontInfo(title->font()).pixelSize());
    // The box around it is the form's own field, as the title's.
    auto* box = screen->findChild<AppTextField*>(QStringLiteral("addTask_tagField"));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->lineEdit(), tags);
    testing_support::saveScreenshot(window.get(), QStringLiteral("add_task_tag_search"));
}
