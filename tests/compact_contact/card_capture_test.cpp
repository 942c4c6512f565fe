// The business-card capture form: a card drawn here read end to end by the
// recogniser into the form, the failures it reports, and the entry it sends.

#include "../contacts/window_fixture.h"
#include "form_typing.h"

#include "controller/contact_us_data_controller.h"
#include "core/navigator.h"
#include "core/text_editing_controller.h"
#include "pages/contacts/compact/contact_us_data.h"
#include "utils/image_picker.h"
#include "utils/shared_pref.h"

#include <QFileDialog>
#include <QFont>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>

using testing_support::spinUntil;

namespace {

// An image picker that answers at once with a result fixed at construction and notes what it was
// asked. The two values stand for three outcomes in these tests: a path is a chosen picture, no
// path and no error is a cancel, and no path with an error is a failed pick.
class CardPicker : public ImagePicker {
public:
    CardPicker(std::optional<QString> path, QString error = {})
        : m_path(std::move(path))
        , m_error(std::move(error))
    {
    }
    // The members are copied into the result, not moved out, so a second call would give the same
    // answer.
    QCoro::Task<ImagePickResult> pickImage(ImageSource source, int quality, QSize maxSize) override
    {
        ++calls;
        lastSource = source;
        lastQuality = quality;
        lastMaxSize = maxSize;
        co_return ImagePickResult { m_path, m_error };
    }
    int calls = 0;
    // This and the quality below start at values the gallery test does not expect, camera and 0,
    // so its checks hold only if the controller really passed its arguments on.
    ImageSource lastSource = ImageSource::camera;
    int lastQuality = 0;
    QSize lastMaxSize;

private:
    std::optional<QString> m_path;
    QString m_error;
};

// A plain printed card: dark text on white, one field a line.
QString drawCard(const QString& folder, const QStringList& lines)
{
    // The height grows with the text: six lines give 800 pixels, one line gives 250. With six
    // lines the last baseline is at 130 + 110 * 5 = 680, and 120 pixels stay free below it, as
    // they do for one line.
    QImage card(1600, 140 + 110 * lines.size(), QImage::Format_RGB32);
    card.fill(Qt::white);
    QPainter p(&card);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(56);
    p.setFont(font);
    p.setPen(Qt::black);
    for (int i = 0; i < lines.size(); ++i)
        p.drawText(QPoint(90, 130 + 110 * i), lines.at(i));
    p.end();
    const QString path = folder + QStringLiteral("/card.png");
    card.save(path);
    return path;
}

// Places a capture page in the test window and drives its controller directly, without a route or
// the source sheet. The recogniser is the real one; the picker is swapped through usePicker().
class CardCaptureTest : public ContactsWindowTest {
protected:
    void SetUp() override
    {
        ContactsWindowTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        page = place(new ContactUsData);
        ctrl = page->controller();
    }

    // Hands the controller a new CardPicker and returns a bare pointer for reading what was asked
    // of it. The controller holds the picker from then on, so the pointer must not be used after
    // the next usePicker().
    CardPicker* usePicker(std::optional<QString> path, QString error = {})
    {
        auto picker = std::make_unique<CardPicker>(std::move(path), std::move(error));
        CardPicker* raw = picker.get();
        ctrl->setImagePicker(std::move(picker));
        return raw;
    }

    void typeInto(const char* field, const QString& text) { typeIntoFormField(page, field, text); }

    QTemporaryDir folder;
    ContactUsData* page = nullptr;
    ContactUsDataController* ctrl = nullptr;
};

TEST_F(CardCaptureTest, aDrawnCardIsReadIntoTheForm)
{
    CardPicker* picker = usePicker(drawCard(folder.path(),
        { QStringLiteral("Priya Raman"), QStringLiteral("Regional Sales Manager"),
            QStringLiteral("Harborpine Logistics"), QStringLiteral("+1 415 555 0134"),
            QStringLiteral("priya.raman@harborpine.com"), QStringLiteral("www.harborpine.com") }));
    testing_support::await(ctrl->captureAndOcr(ImageSource::gallery));
    // The picture is asked for at its full size and quality, from a file.
    EXPECT_EQ(picker->lastSource, ImageSource::gallery);
    EXPECT_EQ(picker->lastQuality, 100);
    // The bound is a minimum: the drawn card is 1600 pixels wide, so a limit of 8000 or more
    // leaves its width unscaled.
    EXPECT_GE(picker->lastMaxSize.width(), 8000);

    ASSERT_TRUE(ctrl->lastCard.has_value());
    EXPECT_EQ(ctrl->lastCard->firstName, QStringLiteral("Priya"));
    EXPECT_EQ(ctrl->lastCard->lastName, QStringLiteral("Raman"));
    EXPECT_EQ(ctrl->lastCard->title, QStringLiteral("Regional Sales Manager"));
    EXPECT_EQ(ctrl->lastCard->company, QStringLiteral("Harborpine Logistics"));
    EXPECT_FALSE(ctrl->isRecognising.peek());
    EXPECT_EQ(ctrl->fullNameController->text(), QStringLiteral("Priya Raman"));
    EXPECT_EQ(ctrl->emailController->text(), QStringLiteral("priya.raman@harborpine.com"));
    EXPECT_EQ(ctrl->companyUrlController->text(), QStringLiteral("www.harborpine.com"));
    // "+1" on the card becomes the dial code; the digits stay as read.
    EXPECT_EQ(ctrl->dialCode.peek(), QStringLiteral("1"));
    // The leading 1 stands both in the dial code and in the phone field: "+1 415 555 0134" gives
    // eleven digits here, not ten.
    EXPECT_EQ(ctrl->phoneController->text(), QStringLiteral("14155550134"));
    EXPECT_TRUE(ctrl->otherInfoController->text().contains(QStringLiteral("Harborpine Logistics")));
}

// One page and one controller go through all the cases in turn, so each case also shows that the
// one before left nothing behind: no running flag, no card, no changed name.
TEST_F(CardCaptureTest, failuresAreToldAndKeepTheFormCancelIsSilent)
{
    ctrl->fullNameController->setText(QStringLiteral("Typed before"));
    // path and pickError make up the picker's answer, language chooses the recognition data, and
    // toast is the beginning of the expected message rather than the whole of it.
    struct Case {
        const char* name;
        std::optional<QString> path;
        QString pickError;
        QString language;
        QString toast; // empty: none
    };
    const QString unreadable = folder.path() + QStringLiteral("/not-an-image.png");
    {
        // The inner block closes the file, which writes out its buffer, before the capture reads
        // it. The name ends in .png although the content is text, so the failure comes from the
        // content.
        QFile f(unreadable);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("plain text, no picture");
    }
    const QString card = drawCard(folder.path(), { QStringLiteral("Dana Whitfield") });
    // The first two cases end in the picker, the third at the picture file and the last at the
    // language data. The last one uses a readable card, so the unknown language "zzz" is what
    // makes it fail.
    const Case cases[] = {
        { "cancelled", std::nullopt, {}, QStringLiteral("eng"), {} },
        { "picker failed", std::nullopt, QStringLiteral("No camera is available on this device"), QStringLiteral("eng"),
            QStringLiteral("Failed to capture image: No camera is available on this device") },
        { "unreadable file", unreadable, {}, QStringLiteral("eng"), QStringLiteral("Failed to capture image: ") },
        { "no language data", card, {}, QStringLiteral("zzz"),
            QStringLiteral("Failed to capture image: No text recognition data for \"zzz\"") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::ToastCapture toasts;
        usePicker(c.path, c.pickError);
        ctrl->setRecognitionLanguage(c.language);
        testing_support::await(ctrl->captureAndOcr(ImageSource::gallery));
        EXPECT_FALSE(ctrl->isRecognising.peek());
        EXPECT_FALSE(ctrl->lastCard.has_value());
        EXPECT_EQ(ctrl->fullNameController->text(), QStringLiteral("Typed before"));
        if (c.toast.isEmpty()) {
            // messages() is checked rather than failures(), so a toast of another kind would fail
            // the cancelled case as well.
            EXPECT_TRUE(toasts.messages().isEmpty());
        } else {
            ASSERT_EQ(toasts.failures().size(), 1);
            EXPECT_TRUE(toasts.failures().first().startsWith(c.toast)) << toasts.failures().first().toStdString();
        }
    }
}

TEST_F(CardCaptureTest, saveSendsTheEntryAndClosesOnlyOnSuccess)
{
    Session::formId = QStringLiteral("form-8841");
    typeInto("fullNameField", QStringLiteral("  Dana Whitfield "));
    typeInto("companyUrlField", QStringLiteral("whitfield.example"));
    typeInto("emailField", QStringLiteral("dana@whitfield.example"));
    // No dial code is chosen, so the page's own +91 goes in front: 9876543210 is sent as
    // +919876543210.
    typeInto("phoneField", QStringLiteral("9876543210"));
    typeInto("otherInfoField", QStringLiteral("Met at the Pune trade fair"));
    testing_support::saveScreenshot(window.get(), QStringLiteral("card_capture_form"));
    {
        testing_support::ToastCapture toasts;
        click(page->findChild<QPushButton*>(QStringLiteral("contactUsSave")));
        ASSERT_TRUE(spinUntil([&] { return !toasts.messages().isEmpty(); }));
        EXPECT_EQ(toasts.messages(),
            QStringList { QStringLiteral("Your information has been successfully submitted. Thank you!") });
    }
    const auto seen = server().lastRequest("/contacts/contact_us_data/", "POST");
    ASSERT_TRUE(seen.has_value());
    // Compared as raw text, so the order of the keys counts, as does a key too many.
    EXPECT_EQ(seen->body,
        R"({"full_name":"Dana Whitfield","email":"dana@whitfield.example","phone":"+919876543210",)"
        R"("company_url":"whitfield.example","message":"Met at the Pune trade fair","form_id":"form-8841"})");

    // A refusal keeps the page and what was typed.
    server().failNext("/contacts/contact_us_data/", 400);
    testing_support::ToastCapture toasts;
    // Nothing is typed again: the entry of the first save is still in the fields and passes the
    // form's checks a second time.
    click(page->findChild<QPushButton*>(QStringLiteral("contactUsSave")));
    ASSERT_TRUE(spinUntil([&] { return !toasts.failures().isEmpty(); }));
    EXPECT_EQ(toasts.failures(), QStringList { QStringLiteral("Something went wrong. Please try again later") });
    EXPECT_EQ(ctrl->emailController->text(), QStringLiteral("dana@whitfield.example"));
    EXPECT_FALSE(ctrl->isSubmitting.peek());
}

TEST_F(CardCaptureTest, anInvalidFormSendsNothing)
{
    const int before = calls("/contacts/contact_us_data/");
    // "dana@" has no domain, and the name and the other information stay empty, so three fields
    // fail at once.
    typeInto("emailField", QStringLiteral("dana@"));
    click(page->findChild<QPushButton*>(QStringLiteral("contactUsSave")));
    testing_support::flushEvents();
    EXPECT_EQ(calls("/contacts/contact_us_data/"), before);
    QStringList shown;
    for (QLabel* l : page->findChildren<QLabel*>())
        if (l->isVisible())
            shown << l->text();
    EXPECT_TRUE(shown.contains(QStringLiteral("Please enter full name")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Please enter a valid email")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Please enter your other information")));
}

// The capture as the route opens it on a phone: the program's own sheet
// inside the window asks where the picture comes from, as the company
// picture of the sign-up does; only "Gallery" opens the one file dialog.
class CardCapturePhoneTest : public testing_support::PhoneWindowTest<ContactsTest> {
protected:
    // Goes through the navigator, so the page brings up its sheet by itself. The wait until the
    // window is still keeps a later click from hitting a button on the move. ASSERT macros work
    // only in functions returning void, so callers check the returned page, which is null if
    // another page is current.
    ContactUsData* openCapture()
    {
        core::Navigator::instance().to(QStringLiteral("/contact-us-data"));
        auto* page = qobject_cast<ContactUsData*>(core::Navigator::instance().currentPage());
        EXPECT_TRUE(page);
        EXPECT_TRUE(spinUntil([this] { return sheet() != nullptr; }));
        testing_support::waitUntilStill(window.get());
        return page;
    }
    // Looks the sheet up afresh on each call, so a hidden or deleted one counts as absent.
    QWidget* sheet() const
    {
        auto* w = window->findChild<QWidget*>(QStringLiteral("imageSourceSheet"));
        return w && w->isVisible() ? w : nullptr;
    }
    void choose(const char* source) const
    {
        ASSERT_TRUE(sheet());
        auto* button = sheet()->findChild<QWidget*>(QString::fromLatin1(source));
        ASSERT_TRUE(button);
        click(button);
    }
    // The form shown again, the sheet gone and no file dialog up.
    void expectTheForm(ContactUsData* page) const
    {
        auto* name = page->findChild<QWidget*>(QStringLiteral("fullNameField"));
        ASSERT_TRUE(name);
        EXPECT_TRUE(spinUntil([this, name] { return name->isVisible() && !sheet(); }));
        EXPECT_FALSE(testing_support::fileDialogShown());
        EXPECT_FALSE(page->controller()->isRecognising.peek());
    }
};

TEST_F(CardCapturePhoneTest, theSheetAsksForTheSourceAndGalleryReadsAChosenCard)
{
    // Opened, the sheet stands in the window over the empty form; no dialog
    // of its own yet.
    ContactUsData* page = openCapture();
    ASSERT_TRUE(page);
    EXPECT_FALSE(testing_support::fileDialogShown());
    EXPECT_EQ(overlay->layers().size(), 1);
    testing_support::expectFitsThePhone(window.get(), QStringLiteral("card_capture_source_360x724"));

    // Cancel leaves the empty form, without a message.
    {
        testing_support::ToastCapture toasts;
        choose("imageSourceCancel");
        expectTheForm(page);
        EXPECT_TRUE(toasts.messages().isEmpty());
        EXPECT_TRUE(page->controller()->fullNameController->text().isEmpty());
    }
    // The camera is not there on this host: the form says so and stays.
    core::Navigator::instance().back();
    // The source is asked for when the page opens, so each further choice needs a new page, and
    // the pointer to the one left by back() is overwritten at once.
    page = openCapture();
    ASSERT_TRUE(page);
    {
        testing_support::ToastCapture toasts;
        choose("imageSource_Camera");
        ASSERT_TRUE(spinUntil([&] { return !toasts.failures().isEmpty(); }));
        EXPECT_EQ(toasts.failures(),
            QStringList { QStringLiteral("Failed to capture image: No camera is available on this device") });
        expectTheForm(page);
    }
    // The file dialog cancelled gives the form back, drawn as the phone shows it.
    core::Navigator::instance().back();
    page = openCapture();
    ASSERT_TRUE(page);
    choose("imageSource_Gallery");
    ASSERT_TRUE(spinUntil([] { return testing_support::fileDialogShown(); }));
    for (QFileDialog* dialog : window->findChildren<QFileDialog*>())
        EXPECT_TRUE(dialog->isWindow()) << "a file dialog laid into the page";
    // Behind the dialog, the page waits on its skeleton, drawn opaque.
    auto* skeleton = page->findChild<QWidget*>(QStringLiteral("contactFormShimmer"));
    ASSERT_TRUE(skeleton);
    EXPECT_TRUE(skeleton->isVisible());
    EXPECT_TRUE(skeleton->autoFillBackground());
    ASSERT_TRUE(testing_support::cancelFileDialog());
    expectTheForm(page);
    EXPECT_FALSE(skeleton->isVisible());
    testing_support::expectFitsThePhone(window.get(), QStringLiteral("card_capture_cancelled_360x724"));

    // A card's file chosen in the dialog fills the form.
    core::Navigator::instance().back();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString card = drawCard(folder.path(),
        { QStringLiteral("Priya Raman"), QStringLiteral("Regional Sales Manager"),
            QStringLiteral("priya.raman@harborpine.com"), QStringLiteral("www.harborpine.com") });
    page = openCapture();
    ASSERT_TRUE(page);
    choose("imageSource_Gallery");
    ASSERT_TRUE(testing_support::answerFileDialog(card));
    // A set lastCard marks the end of a successful reading. The limit is raised to thirty seconds
    // because the real recogniser runs here.
    ASSERT_TRUE(spinUntil([page] { return page->controller()->lastCard.has_value(); }, std::chrono::seconds(30)));
    EXPECT_EQ(page->controller()->emailController->text(), QStringLiteral("priya.raman@harborpine.com"));
    EXPECT_FALSE(testing_support::fileDialogShown());
}

} // namespace
