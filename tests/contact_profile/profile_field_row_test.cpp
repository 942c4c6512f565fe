// A record's field row and an overview section's band: the caption, the
// title and the icon tile are painted by the row or band itself, where and
// as a label or tile widget of their look would show them; the row keeps one
// label, its value's, and the band only its "Edit" link.

#include "common_widgets/profile/profile_widgets.h"
#include "utils/design_tokens.h"

#include "../support/test_support.h"

#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace {

// `make`'s widget at the top of a shown host `width` × `height`.
std::unique_ptr<QWidget> shownAtTop(int width, int height, const std::function<QWidget*(QWidget* parent)>& make)
{
    auto host = std::make_unique<QWidget>();
    host->resize(width, height);
    auto* v = new QVBoxLayout(host.get());
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(make(host.get()));
    v->addStretch(1);
    host->show();
    testing_support::flushEvents();
    return host;
}

struct CaptionCase {
    const char* caption;
    std::optional<QString> value;
    int width;
};

TEST(ProfileFieldRow, paintsItsCaptionAsALabelOfItsLookWouldShowIt)
{
    const CaptionCase cases[] = {
        { "Full name", QStringLiteral("Pedro Xu"), 300 },
        { "Primary email", QStringLiteral("pedro.xu@northwindpackaging.example"), 220 },
        { "Other phone", std::nullopt, 260 },
        { "Qualification", QString(), 140 },
        { "R&D budget", QStringLiteral("1 200"), 260 },
    };
    for (const CaptionCase& k : cases) {
        SCOPED_TRACE(k.caption);
        const QString caption = QString::fromUtf8(k.caption);
        QWidget* row = nullptr;
        const auto host = shownAtTop(k.width, 90, [&](QWidget* parent) {
            return row = profile::fieldRow(QStringLiteral("person"), caption, k.value, nullptr, parent);
        });

        // One label, the value's; the caption is the row's own.
        const QList<QLabel*> labels = row->findChildren<QLabel*>();
        ASSERT_EQ(labels.size(), 1);
        EXPECT_EQ(labels.first()->objectName(), QStringLiteral("fieldValue"));
        EXPECT_EQ(row->property("fieldLabel").toString(), caption);
        EXPECT_EQ(row->accessibleName(), caption);

        // Where the caption's label was: the first line's item, a label's height.
        QLayout* line = row->layout()->itemAt(0)->layout();
        ASSERT_NE(line, nullptr);
        const QRect at = line->itemAt(0)->geometry();
        QWidget reference;
        reference.resize(row->size());
        QLabel* label = profile::label(caption, 11, 400, tokens::kTextCaptionSlate, &reference);
        EXPECT_EQ(at.height(), label->sizeHint().height());
        EXPECT_EQ(at.x(), 16) << "after the icon and its gap";
        label->setGeometry(at);
        EXPECT_EQ(row->grab(at).toImage(), label->grab().toImage()) << "the caption looks as its label did";
    }
}

TEST(ProfileSectionBand, paintsItsTileAndTitleAsTheirWidgetsWouldShowThem)
{
    struct BandCase {
        const char* icon;
        const char* title;
        bool editable;
        int width;
    };
    const BandCase cases[] = {
        { "badge", "Identity", true, 600 },
        { "timeline", "Recent Activity", false, 420 },
        { "fingerprint", "Record Info", false, 180 },
    };
    for (const BandCase& k : cases) {
        SCOPED_TRACE(k.title);
        const QString title = QString::fromUtf8(k.title);
        std::function<void()> onEdit;
        if (k.editable)
            onEdit = [] {};
        QWidget* section = nullptr;
        const auto host = shownAtTop(k.width, 160, [&](QWidget*) {
            return section = profile::overviewSection(
                       QString::fromUtf8(k.icon), title, new QLabel(QStringLiteral("Body")), onEdit);
        });

        auto* band = section->findChild<QWidget*>(QStringLiteral("sectionHeader"));
        ASSERT_NE(band, nullptr);
        EXPECT_EQ(band->accessibleName(), title);
        EXPECT_EQ(section->property("sectionTitle").toString(), title);
        // No widget of its own for the tile or the title; the link stays one.
        const QList<QWidget*> parts = band->findChildren<QWidget*>();
        ASSERT_EQ(parts.size(), k.editable ? 1 : 0);
        if (k.editable)
            EXPECT_EQ(parts.first()->objectName(), QStringLiteral("sectionEdit"));

        QLayout* line = band->layout();
        const QRect tileAt = line->itemAt(0)->geometry();
        const QRect titleAt = line->itemAt(2)->geometry();
        EXPECT_EQ(tileAt.size(), QSize(26, 26));
        EXPECT_GT(titleAt.x(), tileAt.right() + 8) << "8 and the band's spacing past the tile";
        QWidget reference;
        reference.resize(band->size());
        QWidget* tile = profile::tile(
            QString::fromUtf8(k.icon), 26, 14, tokens::kBrandBlue, profile::tint(tokens::kBrandBlue, 0.10), 6);
        tile->setParent(&reference);
        tile->setGeometry(tileAt);
        QLabel* label = profile::label(title, 13, 700, tokens::kTextPrimarySlate, &reference);
        label->setGeometry(titleAt);
        EXPECT_EQ(band->grab(tileAt).toImage(), tile->grab().toImage()) << "the tile looks as its widget did";
        EXPECT_EQ(band->grab(titleAt).toImage(), label->grab().toImage()) << "the title looks as its label did";
    }
}

} // namespace
