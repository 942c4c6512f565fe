// The deal editors opened from the developer page on a loaded deal, driven
// with clicks and keys: the about drawer saves an untouched form without
// moving the closing day east of UTC, the business-record drawer clears a
// field on the server, both sheets open at the compact size, and closing an
// editor during its save crashes nothing.

#include "../support/time_zone.h"
#include "../support/screen_support.h"
#include "deals_fixture.h"

#include "../contacts/window_fixture.h"

#include "common_widgets/bottom_sheet/bottom_sheet_frame.h"
#include "common_widgets/desktop_base/dt_slide_in_panel.h"
#include "common_widgets/searchable_dropdown/searchable_dropdown_field.h"
#include "pages/deals/compact/deal_editors.h"
#include "pages/dev/deal_forms_gallery.h"
#include "pages/dev/table_kit_gallery.h"
#include "utils/toast.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

using testing_support::spinUntil;

namespace {

// Each test runs with the gallery placed in the base fixture's window. Actions go through real
// clicks and keys, and results are read back with raw requests, so a check sees what the server
// stored rather than what the controller remembers. The helpers poll, because drawers slide and
// answers arrive while the event loop runs.
class DealEditorsScreenTest : public ContactsWindowTest {
protected:
    void SetUp() override
    {
        ContactsWindowTest::SetUp();
        Session::partnerId = 0;
        auto* access = core::find<AccessController>();
        if (!access)
            access = core::ServiceLocator::instance().put(std::make_unique<AccessController>());
        // Set whether the controller was found or just created, so a role left by an earlier test
        // cannot decide what this one may edit.
        access->currentRole = UserRole::admin;
        auto& locator = core::ServiceLocator::instance();
        // The old controller is removed first, so no dealDetail from an earlier test is left to
        // satisfy the wait in openGallery before the new deal has loaded.
        locator.remove<DealsController>(QString(), true);
        // Its list, as the deals tab loads it when it first shows.
        testing_support::await(locator.put(std::make_unique<DealsController>())->fetchDeals());
        ASSERT_TRUE(testing_support::waitForAnswers());
    }

    // Returns once the controller holds a deal, which the tests then read through dealDetail. The
    // wait uses EXPECT because the ASSERT macros work only in functions that return void.
    QWidget* openGallery()
    {
        QWidget* gallery = place(createDealFormsGallery());
        auto* deals = core::find<DealsController>();
        EXPECT_TRUE(spinUntil([&] { return deals->dealDetail.peek().has_value(); }));
        testing_support::flushEvents();
        return gallery;
    }
    // Reads the deal straight from the server. A failed request, a status other than 200 or a body
    // that does not parse all give an empty object.
    json::Object rawDeal(qint64 id) const
    {
        const auto r = rawGet("/deals/" + std::to_string(id) + "/");
        return r && r->status == 200 ? json::parseObject(QByteArray::fromStdString(r->body)).value_or(json::Object())
                                     : json::Object();
    }
    DtSlideInPanel* panel() const { return host->findChild<DtSlideInPanel*>(); }
    // The panel is looked up again on each poll because it may not exist yet just after the click.
    // Progress of 1.0 means it has finished sliding, so later clicks meet buttons that no longer
    // move.
    bool drawerOpen() const
    {
        return spinUntil([this] { return panel() && panel()->progress() >= 1.0; });
    }
    // Waits for the overlay to empty. A layer still closing could take the next click or be found
    // in place of the next editor.
    bool layersGone() const
    {
        return spinUntil([this] { return host->layers().isEmpty(); });
    }
};

} // namespace

TEST_F(DealEditorsScreenTest, anUntouchedAboutSaveKeepsTheClosingDayEastOfUtc)
{
    // Set before the gallery opens, so that filling the form, saving it and the date conversions
    // below all use the same zone, five and a half hours ahead of UTC.
    testing_support::ScopedTimeZone zone("Asia/Kolkata");
    QWidget* gallery = openGallery();
    auto* deals = core::find<DealsController>();
    const qint64 id = deals->dealDetail.peek()->id;
    const QString before = json::displayText(rawDeal(id).at("closed_date"));
    testing_support::ToastCapture toasts;
    click(gallery->findChild<QWidget*>(QStringLiteral("openAboutDrawer")));
    ASSERT_TRUE(drawerOpen());
    auto* editor = host->findChild<DealEditorBase*>(QStringLiteral("dealAboutDrawer"));
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(spinUntil([&] { return editor->isFilled(); }));
    EXPECT_EQ(deals->dealNameController.text(), deals->dealDetail.peek()->dealName);
    testing_support::saveScreenshot(window.get(), QStringLiteral("deal_about_drawer"));
    // The loaded deal decides the path: with an owner and a closing date the save must go through,
    // otherwise the form must refuse it with a toast.
    if (deals->selectedOwner.peek() && deals->closedDateController.text().size()) {
        click(editor->saveButton());
        ASSERT_TRUE(spinUntil([&] { return toasts.messages().contains(QStringLiteral("Deal updated successfully")); }))
            << toasts.failures().join(QStringLiteral(" | ")).toStdString();
        ASSERT_TRUE(layersGone());
        const QString after = json::displayText(rawDeal(id).at("closed_date"));
        // Local days are compared, not the stored texts, because the time of day may change. For
        // example, 2026-06-30T12:00Z and 2026-06-29T18:30Z are 17:30 and 00:00 on the same 30 June
        // in this zone, though their UTC dates differ.
        EXPECT_EQ(QDateTime::fromString(after, Qt::ISODate).toLocalTime().date(),
            QDateTime::fromString(before, Qt::ISODate).toLocalTime().date());
    } else {
        click(editor->saveButton());
        EXPECT_TRUE(toasts.failures().contains(QStringLiteral("Please fill all required fields")));
    }
}

// The About drawer opens with every stored value, the owner included; a save
// refused for a missing value marks that field, and once it is picked (with
// clicks) the save goes through.
TEST_F(DealEditorsScreenTest, theAboutDrawerShowsTheStoredOwnerAndMarksTheFieldsARefusedSaveLacks)
{
    window->resize(1200, 700);
    QWidget* gallery = openGallery();
    auto* deals = core::find<DealsController>();
    // Opens the drawer for a given deal without the gallery's button and gives back the filled
    // editor. It returns null when the panel, the editor or its values do not arrive, so the
    // caller's ASSERT stops the test.
    const auto openAbout = [&](qint64 id) -> DealEditorBase* {
        // The task is connected rather than awaited, so the test can go on to drive the drawer.
        // The callback is empty because the result is not used.
        QCoro::connect(showDealAboutEditDrawer(gallery, id, {}), gallery, [] {});
        if (!drawerOpen())
            return nullptr;
        auto* editor = host->findChild<DealEditorBase*>(QStringLiteral("dealAboutDrawer"));
        if (editor && !spinUntil([&] { return editor->isFilled(); }))
            return nullptr;
        // Answers still on their way could change what the owner field shows, so they are let in
        // before the checks.
        testing_support::waitForAnswers();
        testing_support::flushEvents();
        return editor;
    };
    // Looked up per editor, since the second call of openAbout brings a different drawer with its
    // own field.
    const auto ownerField = [&](DealEditorBase* editor) {
        return editor->findChild<SearchableDropdownFieldBase*>(QStringLiteral("dealOwner"));
    };

    // Deal 238 is owned by Luis Fernández.
    DealEditorBase* editor = openAbout(238);
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(ownerField(editor));
    EXPECT_FALSE(ownerField(editor)->showsHint());
    EXPECT_EQ(ownerField(editor)->shownText(), QStringLiteral("Luis Fernández"));
    testing_support::saveScreenshot(window.get(), QStringLiteral("deal_about_drawer_owner_1200x700"));
    // This one capture covers both successful saves of the test, which is why the last wait counts
    // messages instead of looking for one.
    testing_support::ToastCapture toasts;
    click(editor->saveButton());
    ASSERT_TRUE(spinUntil([&] { return toasts.messages().contains(QStringLiteral("Deal updated successfully")); }))
        << toasts.failures().join(QStringLiteral(" | ")).toStdString();
    ASSERT_TRUE(layersGone());
    EXPECT_EQ(rawDeal(238).at("partners_data").as_object().at("user_name"), "Luis Fernández");

    // Deal 240 has no owner: the refused save says which field it lacks.
    editor = openAbout(240);
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(ownerField(editor)->showsHint());
    auto* ownerError = editor->findChild<QLabel*>(QStringLiteral("dealOwnerError"));
    ASSERT_TRUE(ownerError);
    EXPECT_FALSE(ownerError->isVisible());
    // Counted after the drawer has loaded, so calls made while opening it are not included. The
    // same number after the click shows that the refused save sent nothing to this path.
    const int puts = server().callCount("/deals/240/");
    click(editor->saveButton());
    ASSERT_TRUE(
        spinUntil([&] { return toasts.failures().contains(QStringLiteral("Please fill all required fields")); }));
    EXPECT_TRUE(ownerError->isVisible());
    EXPECT_EQ(ownerError->text(), QStringLiteral("Please select owner"));
    EXPECT_TRUE(ownerField(editor)->hasError());
    // Only the owner is missing, so no other label may show. The streamed name tells which one
    // did.
    for (const char* other : { "dealTypeError", "priorityError", "pipelineError", "referralSourceError",
             "dealStageError", "closedDateError" })
        EXPECT_FALSE(editor->findChild<QLabel*>(QString::fromLatin1(other))->isVisible()) << other;
    EXPECT_EQ(server().callCount("/deals/240/"), puts);
    testing_support::waitUntilStill(window.get());
    testing_support::saveScreenshot(window.get(), QStringLiteral("deal_about_drawer_refused_1200x700"));

    // An owner picked with clicks: the mark goes and the save is sent.
    SearchableDropdownFieldBase* owner = ownerField(editor);
    ASSERT_TRUE(spinUntil([&] { return owner->isInteractive(); }));
    click(owner);
    ASSERT_TRUE(owner->isOpen());
    QWidget* row = testing_support::shownDropdownRow(owner->panel(), QStringLiteral("Amara Farouk"));
    // The row may not be among those shown at first. Typing part of the name into the focused
    // field narrows the list, and the row is then looked for again.
    if (!row) {
        testing_support::typeIntoFocus(QStringLiteral("Amara"));
        row = testing_support::shownDropdownRow(owner->panel(), QStringLiteral("Amara Farouk"));
    }
    ASSERT_TRUE(row);
    click(row);
    // Waits for the list to close, so that the click on the save button cannot land on an open
    // list.
    ASSERT_TRUE(spinUntil([&] { return !owner->isOpen(); }));
    EXPECT_FALSE(ownerError->isVisible());
    EXPECT_FALSE(owner->hasError());
    click(editor->saveButton());
    // The save of deal 238 already left one such message, so a plain contains would pass at once.
    // Only the second message proves that this save went through.
    ASSERT_TRUE(spinUntil([&] { return toasts.messages().count(QStringLiteral("Deal updated successfully")) == 2; }))
        << toasts.failures().join(QStringLiteral(" | ")).toStdString();
    ASSERT_TRUE(layersGone());
    EXPECT_EQ(rawDeal(240).at("partners_data").as_object().at("user_name"), "Amara Farouk");
    (void)deals;
}

TEST_F(DealEditorsScreenTest, aClearedBusinessFieldIsClearedAndTheSheetsOpenCompact)
{
    QWidget* gallery = openGallery();
    auto* deals = core::find<DealsController>();
    const qint64 id = deals->dealDetail.peek()->id;
    testing_support::ToastCapture toasts;
    click(gallery->findChild<QWidget*>(QStringLiteral("openRecordDrawer")));
    ASSERT_TRUE(drawerOpen());
    auto* editor = host->findChild<DealBusinessRecordEditor*>(QStringLiteral("dealRecordDrawer"));
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(spinUntil([&] { return editor->isFilled(); }));
    // The business name is required; the city is cleared with the keyboard.
    QLineEdit* name = editor->findChild<QWidget*>(QStringLiteral("business_name"))->findChild<QLineEdit*>();
    click(name);
    // With everything selected, the typed name replaces the old one instead of being added to it.
    name->selectAll();
    testing_support::typeIntoFocus(QStringLiteral("Harbour Supplies"));
    QLineEdit* city = editor->findChild<QWidget*>(QStringLiteral("city"))->findChild<QLineEdit*>();
    // Noted before the field is emptied. A deal that had no city proves nothing about clearing, so
    // the null check at the end is skipped for it.
    const bool hadCity = !city->text().isEmpty();
    click(city);
    city->selectAll();
    // One press is enough because the whole text is selected, and in an empty field it changes
    // nothing.
    testing_support::pressKey(Qt::Key_Backspace);
    testing_support::saveScreenshot(window.get(), QStringLiteral("deal_record_drawer"));
    click(editor->saveButton());
    ASSERT_TRUE(spinUntil([&] { return toasts.messages().contains(QStringLiteral("Business record updated")); }))
        << toasts.failures().join(QStringLiteral(" | ")).toStdString();
    ASSERT_TRUE(layersGone());
    const json::Object record = rawDeal(id).at("business_record_data").as_object();
    EXPECT_EQ(record.at("business_name"), "Harbour Supplies");
    if (hadCity) {
        // The server must hold null here; an empty string would fail the check.
        EXPECT_TRUE(record.at("city").is_null()) << "cleared on the server";
    }

    testing_support::usePhoneSize(window.get());
    for (const char* opener : { "openAboutSheet", "openRecordSheet" }) {
        click(gallery->findChild<QWidget*>(QString::fromLatin1(opener)));
        BottomSheetFrame* sheet = nullptr;
        ASSERT_TRUE(spinUntil([&] {
            sheet = host->findChild<BottomSheetFrame*>();
            return sheet != nullptr && sheet->isVisible();
        }));
        ASSERT_TRUE(testing_support::waitUntilStill(window.get()));
        // The limit works out as 724 * 0.85 = 615.4, cut to 615, plus one for rounding, so a sheet
        // of 616 passes and one of 617 fails. The height is read only after the window is still.
        EXPECT_LE(sheet->height(), int(724 * 0.85) + 1);
        testing_support::saveScreenshot(window.get(), QStringLiteral("deal_%1").arg(QString::fromLatin1(opener)));
        auto* close = sheet->findChild<QAbstractButton*>(QStringLiteral("sheetClose"));
        ASSERT_NE(close, nullptr);
        click(close);
        ASSERT_TRUE(layersGone());
    }
}

TEST_F(DealEditorsScreenTest, closingAnEditorDuringItsSaveCrashesNothing)
{
    QWidget* gallery = openGallery();
    auto* deals = core::find<DealsController>();
    const qint64 id = deals->dealDetail.peek()->id;
    click(gallery->findChild<QWidget*>(QStringLiteral("openRecordDrawer")));
    ASSERT_TRUE(drawerOpen());
    // A guarded pointer, because the test deletes the editor itself while its save is under way.
    QPointer<DealBusinessRecordEditor> editor
        = host->findChild<DealBusinessRecordEditor*>(QStringLiteral("dealRecordDrawer"));
    ASSERT_TRUE(spinUntil([&] { return editor && editor->isFilled(); }));
    editor->field(QStringLiteral("business_name"))->setText(QStringLiteral("Mid-save Ltd"));
    // Set after the form has filled and right before the click, so the delay falls on the save and
    // not on a loading request. It keeps the save pending while the next lines check and delete
    // the editor.
    server().delayNext("/deals/" + std::to_string(id) + "/", 800);
    click(editor->saveButton());
    ASSERT_TRUE(editor->isSaving());
    // A disabled button keeps a second click from sending the save twice.
    EXPECT_FALSE(editor->saveButton()->isEnabled());
    // Deleted outright instead of closed, so the answer arrives when the editor no longer exists.
    // Whatever continues after the save must not touch it.
    delete editor.data();
    // The flag lives in the controller, which outlives the editor, and it has to drop back even
    // with nobody left to show the result.
    ASSERT_TRUE(spinUntil([&] { return !deals->isUpdating.peek(); }));
    ASSERT_TRUE(testing_support::waitForAnswers());
    // Losing the editor does not cancel the request: the new name is still stored.
    EXPECT_EQ(
        json::displayText(rawDeal(id).at("business_record_data").at("business_name")), QStringLiteral("Mid-save Ltd"));
}

namespace {

// The deal-forms gallery as the program opens it from the developer flag: a
// bare phone-size window with no overlay host of its own.
class DealFormsGalleryPhoneTest : public DealsTest {
protected:
    void SetUp() override
    {
        DealsTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be
        // checked before going on.
        if (HasFatalFailure())
            return;
        // Every seeded deal listed first gets a closing date, which the about form requires.
        for (const DealModel& d : deals()->all.state.rows.peek()) {
            json::Object closing;
            // Noon UTC falls on 30 June in every zone from UTC-12 to just short of UTC+12. The
            // loop breaks after its first row, so one deal gets this date, and an empty list gets
            // none.
            closing["closed_date"] = "2026-06-30T12:00:00Z";
            ASSERT_TRUE(testing_support::await(deals()->updateDeal(d.id, closing)));
            break;
        }
        previousFlag = qgetenv("KESTRUM_GALLERY");
        // Must be in place before the gallery is created from the environment below. The former
        // value is kept for TearDown, as the variable belongs to the whole process.
        qputenv("KESTRUM_GALLERY", "deal-forms");
        window = std::make_unique<QWidget>();
        window->resize(testing_support::kPhoneSize);
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        gallery = createDevGalleryFromEnvironment(window.get());
        ASSERT_NE(gallery, nullptr);
        layout->addWidget(gallery);
        window->show();
        ASSERT_TRUE(spinUntil([&] { return deals()->dealDetail.peek().has_value(); }));
        testing_support::flushEvents();
    }
    void TearDown() override
    {
        // The window goes first, taking the gallery and its editors with it while the base fixture
        // is still up. The toast presenter is then cleared so that none set during the test
        // outlasts the window.
        window.reset();
        setToastPresenter({});
        testing_support::flushEvents();
        qputenv("KESTRUM_GALLERY", previousFlag);
        DealsTest::TearDown();
    }
    OverlayHost* overlay() const { return window->findChild<OverlayHost*>(); }
    // A missing overlay counts as not yet gone, so this cannot pass before the window has one.
    bool layersGone() const
    {
        return spinUntil([this] { return overlay() && overlay()->layers().isEmpty(); });
    }

    QByteArray previousFlag;
    std::unique_ptr<QWidget> window;
    // Owned by the window through its layout, so it is valid only until the window is reset.
    QWidget* gallery = nullptr;
};

} // namespace

TEST_F(DealFormsGalleryPhoneTest, eachSheetAndDrawerOpensSavesAndCloses)
{
    struct Case {
        const char* opener;
        bool about;
        const char* toast;
    };
    const Case cases[] = {
        { "openAboutSheet", true, "Deal updated successfully" },
        { "openRecordSheet", false, "Business record updated" },
        { "openAboutDrawer", true, "Deal updated successfully" },
        { "openRecordDrawer", false, "Business record updated" },
    };
    // The shown editor of the case's kind.
    const auto shownEditor = [this](bool about) -> DealEditorBase* {
        for (DealEditorBase* e : window->findChildren<DealEditorBase*>())
            if (e->isVisible()
                && (about ? qobject_cast<DealAboutEditor*>(e) != nullptr
                          : qobject_cast<DealBusinessRecordEditor*>(e) != nullptr))
                return e;
        return nullptr;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opener);
        testing_support::ToastCapture toasts;
        click(gallery->findChild<QWidget*>(QString::fromLatin1(c.opener)));
        // Turns null when the editor is destroyed, which the check after the save relies on.
        QPointer<DealEditorBase> editor;
        ASSERT_TRUE(spinUntil([&] {
            editor = shownEditor(c.about);
            return editor && editor->isFilled();
        }));
        ASSERT_TRUE(testing_support::waitUntilStill(window.get()));
        EXPECT_LE(editor->width(), testing_support::kPhoneSize.width());
        testing_support::saveScreenshot(
            window.get(), QStringLiteral("deal_forms_phone_%1").arg(QString::fromLatin1(c.opener)));
        // The about form saves only a deal with every required value (an owner above all).
        const bool complete = !c.about
            || (deals()->selectedOwner.peek() && deals()->selectedPipeline.peek() && deals()->selectedDealType.peek()
                && deals()->selectedPriority.peek() && deals()->selectedReferralSource.peek()
                && deals()->selectedDealStage.peek() && !deals()->closedDateController.text().trimmed().isEmpty());
        if (!c.about) {
            // The business name is required: typed in when the record has none.
            QLineEdit* name = editor->findChild<QWidget*>(QStringLiteral("business_name"))->findChild<QLineEdit*>();
            ASSERT_NE(name, nullptr);
            if (name->text().trimmed().isEmpty()) {
                click(name);
                testing_support::typeIntoFocus(QStringLiteral("Harbour Supplies"));
            }
        }
        click(editor->saveButton());
        if (!complete) {
            EXPECT_TRUE(spinUntil(
                [&] { return toasts.failures().contains(QStringLiteral("Please fill all required fields")); }));
            click(editor->closeButton());
            ASSERT_TRUE(layersGone());
            continue;
        }
        ASSERT_TRUE(spinUntil([&] { return toasts.messages().contains(QString::fromLatin1(c.toast)); }))
            << toasts.failures().join(QStringLiteral(" | ")).toStdString();
        ASSERT_TRUE(layersGone());
        // The overlay can be empty before the editor itself is deleted, so this is waited for
        // separately.
        EXPECT_TRUE(spinUntil([&] { return editor.isNull(); })) << "the closed editor is gone";

        // Opened again and closed without saving.
        click(gallery->findChild<QWidget*>(QString::fromLatin1(c.opener)));
        // Being visible is enough this time, as nothing is saved. The pointer is assigned anew
        // because the first editor is gone.
        ASSERT_TRUE(spinUntil([&] {
            editor = shownEditor(c.about);
            return editor != nullptr;
        }));
        ASSERT_TRUE(testing_support::waitUntilStill(window.get()));
        click(editor->closeButton());
        ASSERT_TRUE(layersGone());
    }
}

TEST_F(DealFormsGalleryPhoneTest, eachSheetFitsThePhone)
{
    // The sheets are the phone's; the drawers are the desktop's.
    const QStringList sheets { QStringLiteral("openAboutSheet"), QStringLiteral("openRecordSheet") };
    // The callback opens the sheet at the given index and returns once an editor has filled. An
    // ASSERT inside it leaves only the callback, not the test.
    testing_support::walkTheGallery(window.get(), overlay(), QStringLiteral("deal_forms"), sheets, [&](int i) {
        click(gallery->findChild<QWidget*>(sheets.at(i)));
        ASSERT_TRUE(spinUntil([&] {
            const auto editors = window->findChildren<DealEditorBase*>();
            return std::any_of(editors.begin(), editors.end(), [](DealEditorBase* e) { return e->isFilled(); });
        }));
    });
}
