// A record's field row: its caption is painted by the row itself, where and
// as a label of the caption's look would show it, and the row keeps one
// label, its value's.

#include "common_widgets/profile/profile_widgets.h"
#include "utils/design_tokens.h"

#include "../support/test_support.h"

#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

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
        auto host = std::make_unique<QWidget>();
        host->resize(k.width, 90);
        auto* v = new QVBoxLayout(host.get());
        v->setContentsMargins(0, 0, 0, 0);
        QWidget* row = profile::fieldRow(QStringLiteral("person"), caption, k.value, nullptr, host.get());
        v->addWidget(row);
        v->addStretch(1);
        host->show();
        testing_support::flushEvents();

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

} // namespace
