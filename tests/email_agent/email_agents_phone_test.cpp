// The e-mail agents at phone width: the gallery entry of each screen (the
// first agent and its settings, the second agent) opens it in the
// 360 x 724 frame, where it fits.

#include "../contacts/contacts_fixture.h"
#include "../support/screen_support.h"

#include "pages/dev/phone_forms_gallery.h"
#include "pages/dev/table_kit_gallery.h"

#include <QAbstractButton>

namespace {

class EmailAgentsPhoneTest : public testing_support::PhoneWindowTest<ContactsTest> {
protected:
    QString routeUnder() const override { return QStringLiteral("/academy"); }
};

} // namespace

TEST_F(EmailAgentsPhoneTest, theGalleryFrameIsThePhonesAndEachScreenFitsIt)
{
    qputenv("KESTRUM_GALLERY", "email-agents-compact");
    std::unique_ptr<QWidget> gallery(
        createDevGalleryFromEnvironment(nullptr, [](QWidget* p) { return new QWidget(p); }));
    qunsetenv("KESTRUM_GALLERY");
    ASSERT_TRUE(gallery);
    QWidget* frame = phone_forms_gallery::kEmailAgents.rootView(gallery.get());
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->size(), testing_support::kPhoneSize);
    gallery.reset();
    testing_support::walkTheEntries(window.get(), overlay, QStringLiteral("email_agents_compact"),
        phone_forms_gallery::kEmailAgents.entries, phone_forms_gallery::kEmailAgents.open);
}
