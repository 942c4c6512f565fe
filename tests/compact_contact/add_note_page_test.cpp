// The note editor: its save button, the association button's label and
// badge, and the chips, driven through the chooser and the paged picker.

#include "../contacts/window_fixture.h"

#include "common_widgets/bottom_sheet/custom_picker_field.h"
#include "common_widgets/icons/material_icon.h"
#include "controller/add_page_note_controller.h"
#include "pages/contacts/compact/add_note_page.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

using testing_support::spinUntil;

namespace {

// Places a new page over a new controller for each test. Selections are made by clicking through
// the sheets, and the results are then read both from the page's widgets and from the controller's
// lists.
class AddNotePageTest : public ContactsWindowTest {
protected:
    void SetUp() override
    {
        ContactsWindowTest::SetUp();
        controller = std::make_unique<AddNoteController>();
        page = place(new AddNotePage(controller.get(), 2));
    }
    void TearDown() override
    {
        // The page holds a bare pointer to the controller, so the window is taken down first.
        window.reset();
        controller.reset();
        ContactsWindowTest::TearDown();
    }

    // Finds the first visible widget of that name which contains a label with the given text; an
    // empty text accepts whatever the label says. Null means no match yet, which lets callers
    // repeat the search while they wait.
    QWidget* visibleNamed(const QString& name, const QString& label, const char* labelName) const
    {
        for (QWidget* w : host->findChildren<QWidget*>(name)) {
            if (!w->isVisible())
                continue;
            for (QLabel* l : w->findChildren<QLabel*>(QLatin1String(labelName)))
                if (label.isEmpty() || l->text() == label)
                    return w;
        }
        return nullptr;
    }

    // Chooses the kind in the chooser, then the first `count` rows of its picker.
    QStringList associate(const QString& kind, int count)
    {
        click(page->findChild<QWidget*>(QStringLiteral("associateButton")));
        QWidget* row = nullptr;
        // The lambda stores what it finds in row, and the wait ends once that is not null. EXPECT
        // is used because ASSERT cannot stand in a function that returns a value; the null check
        // below does the stopping.
        EXPECT_TRUE(spinUntil([&] { return (row = visibleNamed(QStringLiteral("sheetRow"), kind, "sheetRowLabel")); }));
        if (!row)
            return {};
        // A click goes to a position on the screen, so the sheet has to be at rest before the row
        // is pressed.
        testing_support::waitUntilStill(host);
        click(row);
        QList<QWidget*> rows;
        EXPECT_TRUE(spinUntil([&] {
            // Emptied on every try, or rows found by an earlier try would be counted again.
            rows.clear();
            for (QWidget* r : host->findChildren<QWidget*>(QStringLiteral("pickerRow")))
                if (r->isVisible())
                    rows.append(r);
            return rows.size() >= count;
        }));
        testing_support::waitUntilStill(host);
        QStringList titles;
        // Bounded by the rows found as well as by count, because a wait that runs out does not
        // stop the function. The returned list may then be shorter than count, so callers check
        // its size before they index it.
        for (int i = 0; i < count && i < rows.size(); ++i) {
            titles << rows.at(i)->findChild<QLabel*>(QStringLiteral("pickerRowTitle"))->text();
            click(rows.at(i));
        }
        QWidget* confirm = nullptr;
        for (QWidget* w : host->findChildren<QWidget*>(QStringLiteral("pickerConfirm")))
            if (w->isVisible())
                confirm = w;
        click(confirm);
        // Returns only when no picker is visible any more, so a second call does not pick up the
        // rows of the first picker.
        EXPECT_TRUE(spinUntil([this] {
            for (QWidget* r : host->findChildren<QWidget*>(QStringLiteral("unifiedPicker")))
                if (r->isVisible())
                    return false;
            return true;
        }));
        return titles;
    }

    // Reads the chipText property of the visible chips, in the order findChildren gives them.
    // Tests compare the whole list, so that order matters.
    QStringList chips() const
    {
        QStringList out;
        for (QPushButton* b : page->findChildren<QPushButton*>(QStringLiteral("noteChip")))
            if (b->isVisible())
                out << b->property("chipText").toString();
        return out;
    }
    // Null when the button is missing or is a widget of another class. buttonLabel() turns that
    // into an empty text, so a comparison fails instead of crashing.
    CustomPickerField* associateField() const
    {
        return qobject_cast<CustomPickerField*>(page->findChild<QWidget*>(QStringLiteral("associateButton")));
    }
    QString buttonLabel() const { return associateField() ? associateField()->shownText() : QString(); }
    QLabel* badge() const { return page->findChild<QLabel*>(QStringLiteral("associationBadge")); }

    std::unique_ptr<AddNoteController> controller;
    AddNotePage* page = nullptr;
};

TEST_F(AddNotePageTest, saveIsGreyForABlankNoteAndBlueForText)
{
    auto* save = page->findChild<QPushButton*>(QStringLiteral("noteSave"));
    ASSERT_NE(save, nullptr);
    EXPECT_FALSE(save->isEnabled());
    click(page->findChild<QPlainTextEdit*>(QStringLiteral("noteText")));
    // Blanks alone do not count as a note: the button stays disabled and keeps its grey.
    testing_support::typeIntoFocus(QStringLiteral("   "));
    EXPECT_FALSE(save->isEnabled());
    EXPECT_TRUE(save->styleSheet().contains(QStringLiteral("#677489")));
    // These words follow the three spaces already typed, so leading blanks do not hold the button
    // back.
    testing_support::typeIntoFocus(QStringLiteral("Met at the fair"));
    EXPECT_TRUE(save->isEnabled());
    EXPECT_TRUE(save->styleSheet().contains(QStringLiteral("#2196F3")));
}

// What the note is associated with is chosen from a picker of the forms'
// kind, with the kit's chevron: no "\u25be" written beside it.
TEST_F(AddNotePageTest, theAssociationIsChosenFromAPickerWithTheKitsChevron)
{
    ASSERT_TRUE(associateField()) << "the association is a text button";
    QStringList chevrons;
    // Only visible icons are collected, and comparing the whole list also rules out a second icon
    // beside the chevron.
    for (MaterialIcon* icon : associateField()->findChildren<MaterialIcon*>())
        if (icon->isVisible())
            chevrons << icon->iconName();
    EXPECT_EQ(chevrons, QStringList { QStringLiteral("keyboard_arrow_down") });
    for (QLabel* l : page->findChildren<QLabel*>())
        EXPECT_FALSE(l->isVisible() && l->text().contains(u'\u25be')) << l->objectName().toStdString();
    testing_support::saveScreenshot(window.get(), QStringLiteral("add_note_association_picker"));
}

TEST_F(AddNotePageTest, theLabelTheBadgeAndTheChipsFollowTheSelection)
{
    EXPECT_EQ(buttonLabel(), QStringLiteral("Associated with"));
    EXPECT_FALSE(badge()->isVisible());
    // Deals are chosen before contacts on purpose of the checks below: both the label and the
    // chips still put the contact first, so their order is by kind and not by time of choice.
    const QStringList deals = associate(QStringLiteral("Deals"), 2);
    ASSERT_EQ(deals.size(), 2);
    const QStringList contacts = associate(QStringLiteral("Contacts"), 1);
    ASSERT_EQ(contacts.size(), 1);
    // The label names a kind once however many records it has, while the badge counts records: one
    // contact and two deals give "Contact, Deal" and 3.
    EXPECT_EQ(buttonLabel(), QStringLiteral("Contact, Deal"));
    EXPECT_TRUE(badge()->isVisible());
    EXPECT_EQ(badge()->text(), QStringLiteral("3"));
    EXPECT_EQ(chips(),
        QStringList({ AddNotePage::chipText(QStringLiteral("Contact"), contacts.at(0)),
            AddNotePage::chipText(QStringLiteral("Deals"), deals.at(0)),
            AddNotePage::chipText(QStringLiteral("Deals"), deals.at(1)) }));
    // Names and ids stay aligned.
    EXPECT_EQ(controller->dealIds.size(), controller->dealNames.size());
    // The names are kept in the order in which the rows were clicked.
    EXPECT_EQ(controller->dealNames.peek(), QList<QString>(deals.begin(), deals.end()));

    // The contact's chip goes, and with it its id.
    for (QPushButton* b : page->findChildren<QPushButton*>(QStringLiteral("noteChip")))
        if (b->isVisible() && b->property("chipText").toString().startsWith(QStringLiteral("Contact : "))) {
            click(b);
            // The list of chips was taken before the click, which may remove some of them, so the
            // loop must not go on over it.
            break;
        }
    // The label loses a kind as soon as its last record goes, and the badge falls from 3 to 2.
    ASSERT_TRUE(spinUntil([this] { return buttonLabel() == QStringLiteral("Deal"); }));
    EXPECT_EQ(badge()->text(), QStringLiteral("2"));
    EXPECT_TRUE(controller->contactIds.peek().isEmpty());
    EXPECT_TRUE(controller->contactNames.peek().isEmpty());
    const json::Object payload = controller->buildPayload(2);
    // A kind with nothing chosen is still sent, as an empty array, and is not left out of the
    // payload.
    EXPECT_EQ(json::serialize(payload.at("associated_contacts")), QByteArray("[]"));
    EXPECT_EQ(payload.at("associated_deals").as_array().size(), 2u);
}

TEST_F(AddNotePageTest, chipTextsAreCutAfterTenCharacters)
{
    // Ten characters is the last length shown whole. With eleven, the first ten stay and three
    // dots follow, so "abcdefghijk" loses its k.
    EXPECT_EQ(AddNotePage::chipText(QStringLiteral("Deals"), QStringLiteral("abcdefghij")),
        QStringLiteral("Deals : abcdefghij"));
    EXPECT_EQ(AddNotePage::chipText(QStringLiteral("Deals"), QStringLiteral("abcdefghijk")),
        QStringLiteral("Deals : abcdefghij..."));
}

TEST_F(AddNotePageTest, rowsAreNamedByTheirKindsRulesAndARowLoadedLaterIsNamedToo)
{
    // Turns a literal into the object a server row would be. The parse result is used unchecked,
    // so each literal has to be a valid JSON object.
    const auto row = [](const char* json) { return json::parse(QByteArray(json))->as_object(); };
    // A team row takes its name from the nested user object, and without one falls back to
    // "Unknown". The other kinds below read a field of the row itself.
    EXPECT_EQ(AddNoteController::rowLabel(NoteKind::teams, row(R"({"id":1,"user":{}})")), QStringLiteral("Unknown"));
    EXPECT_EQ(AddNoteController::rowLabel(NoteKind::teams, row(R"({"id":1,"user":{"full_name":"Ana Ruiz"}})")),
        QStringLiteral("Ana Ruiz"));
    EXPECT_EQ(AddNoteController::selectedName(NoteKind::leads, row(R"({"id":1,"company_name":"Harbor"})")),
        QStringLiteral("Harbor"));
    EXPECT_EQ(AddNoteController::rowLabel(NoteKind::partners, row(R"({"id":1,"business_name":"Pine Co"})")),
        QStringLiteral("Pine Co"));
    // A row from a search page is kept beside the first page and names its id.
    auto first = controller->loadOptions(NoteKind::contacts, 1, QString());
    // A failed load becomes an empty list here, which the next assertion then reports.
    const QList<json::Object> page1 = testing_support::await(std::move(first)).value.value_or(QList<json::Object>());
    ASSERT_FALSE(page1.isEmpty());
    const QList<json::Object> found
        = testing_support::await(controller->loadOptions(NoteKind::contacts, 1, QStringLiteral("Ravi")))
              .value.value_or(QList<json::Object>());
    ASSERT_FALSE(found.isEmpty());
    EXPECT_EQ(lastQuery("/contacts/").queryItemValue(QStringLiteral("search")), QStringLiteral("Ravi"));
    EXPECT_EQ(lastQuery("/contacts/").queryItemValue(QStringLiteral("page_size")), QStringLiteral("20"));
    const qint64 id = json::Reader(found.first()).integer("id");
    // Only the id is passed, so the controller has to find the name among the rows it has loaded.
    // Getting "Ravi" back shows that the row from the search was kept.
    controller->confirm(NoteKind::contacts, { id });
    EXPECT_EQ(controller->contactNames.peek(), QList<QString>({ QStringLiteral("Ravi") }));
}

} // namespace
