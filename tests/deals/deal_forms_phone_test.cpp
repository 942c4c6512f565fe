// The compact deal forms at phone width: the gallery entry of each (the
// form new and editing, the about and business-record sheets) opens it in
// the 360 x 724 frame, where it fits.

#include "deals_fixture.h"

#include "../support/screen_support.h"

#include "pages/dev/phone_forms_gallery.h"
#include "pages/dev/table_kit_gallery.h"

#include <QAbstractButton>

namespace {

class DealFormsPhoneTest : public testing_support::PhoneWindowTest<DealsTest> {
protected:
    QString routeUnder() const override { return QStringLiteral("/academy"); }
};

} // namespace

TEST_F(DealFormsPhoneTest, theGalleryFrameIsThePhonesAndEachFormFitsIt)
{
    qputenv("KESTRUM_GALLERY", "deal-forms-compact");
    std::unique_ptr<QWidget> gallery(
        createDevGalleryFromEnvironment(nullptr, [](QWidget* p) { return new QWidget(p); }));
    qunsetenv("KESTRUM_GALLERY");
    ASSERT_TRUE(gallery);
    QWidget* frame = phone_forms_gallery::kDealForms.rootView(gallery.get());
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->size(), testing_support::kPhoneSize);
    for (const auto& entry : phone_forms_gallery::kDealForms.entries)
        EXPECT_TRUE(gallery->findChild<QAbstractButton*>(QStringLiteral("galleryEntry:") + entry.label))
            << entry.label.toStdString();
    gallery.reset();
    testing_support::walkTheEntries(window.get(), overlay, QStringLiteral("deal_forms_compact"),
        phone_forms_gallery::kDealForms.entries, phone_forms_gallery::kDealForms.open);
}
