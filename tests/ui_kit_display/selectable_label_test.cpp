#include "display_fixture.h"

#include "common_widgets/desktop_base/dt_selectable_label.h"
#include "utils/app_text_style.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTest>
#include <QVBoxLayout>

#include <functional>

using testing_support::flushEvents;

namespace {

struct SelectableCase {
    const char* text;
    int px;
    int weight;
    bool wrap;
    int width;
};

// Values of a record: short, a dash, an address with nowhere to break, and
// a list that wraps over lines.
const SelectableCase kCases[] = {
    { "Head of Procurement", 13, 500, false, 240 },
    { "\u2014", 13, 400, false, 240 },
    { "priya.raman@harborpine.example", 13, 500, false, 300 },
    { "VIP, Enterprise, Trade Show and a rather long list of words that wraps", 13, 500, true, 180 },
    { "VIP, Enterprise, Trade Show and a rather long list of words that wraps", 12, 400, true, 300 },
};

template <class L> L* valueIn(QWidget* holder, const SelectableCase& c)
{
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    auto* label = new L(QString::fromUtf8(c.text), holder);
    label->setTextFormat(Qt::PlainText);
    QFont f(QString::fromLatin1(BaseFonts::kPoppins));
    f.setPixelSize(c.px);
    f.setWeight(QFont::Weight(c.weight));
    label->setFont(f);
    label->setWordWrap(c.wrap);
    column->addWidget(label);
    column->addStretch(1);
    return label;
}

QImage shot(QWidget* w)
{
    flushEvents();
    return w->grab().toImage();
}

} // namespace

class SelectableLabelTest : public DisplayWindowTest {
protected:
    void SetUp() override
    {
        BaseFonts::load();
        DisplayWindowTest::SetUp();
    }
};

// Until the pointer comes, the label has no text control; it measures and
// paints as a label selectable from the start does, and nothing changes
// when its control comes.
TEST_F(SelectableLabelTest, measuresAndPaintsAsASelectableLabelBeforeAndAfterItsControlComes)
{
    for (const SelectableCase& c : kCases) {
        SCOPED_TRACE(c.text);
        // The pointer away from where the labels show (one shown under it gets its control at once).
        QTest::mouseMove(window.get(), QPoint(window->width() - 5, window->height() - 5));
        flushEvents();
        auto* reference = place(new QWidget, QSize(c.width, 120));
        auto* selectable = valueIn<QLabel>(reference, c);
        selectable->setTextInteractionFlags(Qt::TextSelectableByMouse);
        auto* holder = place(new QWidget, QSize(c.width, 120));
        auto* lazy = valueIn<DtSelectableLabel>(holder, c);
        const QImage expected = shot(reference);

        EXPECT_FALSE(lazy->textInteractionFlags() & Qt::TextSelectableByMouse);
        EXPECT_EQ(lazy->sizeHint(), selectable->sizeHint());
        EXPECT_EQ(lazy->minimumSizeHint(), selectable->minimumSizeHint());
        EXPECT_EQ(lazy->heightForWidth(c.width), selectable->heightForWidth(c.width));
        EXPECT_EQ(lazy->geometry(), selectable->geometry());
        EXPECT_TRUE(shot(holder) == expected);

        QTest::mouseMove(lazy, lazy->rect().center());
        EXPECT_TRUE(testing_support::spinUntil(
            [lazy] { return bool(lazy->textInteractionFlags() & Qt::TextSelectableByMouse); }));
        EXPECT_EQ(lazy->geometry(), selectable->geometry());
        EXPECT_TRUE(shot(holder) == expected);
        delete reference;
        delete holder;
    }
}

// A press and a drag over the text select it, as on any selectable label.
TEST_F(SelectableLabelTest, aDragOverTheTextSelectsIt)
{
    auto* holder = place(new QWidget, QSize(300, 80));
    auto* lazy = valueIn<DtSelectableLabel>(holder, kCases[0]);
    flushEvents();
    const QPoint from(lazy->rect().left() + 1, lazy->rect().center().y());
    const QPoint to(lazy->rect().right() - 1, lazy->rect().center().y());
    QTest::mousePress(lazy, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(lazy, to);
    QTest::mouseRelease(lazy, Qt::LeftButton, Qt::NoModifier, to);
    EXPECT_TRUE(testing_support::spinUntil([lazy] { return lazy->hasSelectedText(); }));
    EXPECT_EQ(lazy->selectedText(), QStringLiteral("Head of Procurement"));
}

// A measured label keeps its hints by text, font and setting; one showing a
// picture, or set by a style sheet of its own, measures as a plain label set
// the same way does, whatever a label without them measured before.
TEST_F(SelectableLabelTest, aPictureOrAStyleSheetOfItsOwnIsMeasuredAsAPlainLabel)
{
    QPixmap picture(40, 36);
    picture.fill(Qt::red);
    const struct {
        const char* name;
        QString text;
        std::function<void(QLabel*)> set;
    } cases[] = {
        { "a picture", QString(), [&picture](QLabel* l) { l->setPixmap(picture); } },
        { "a style sheet", QStringLiteral("Caption"),
            [](QLabel* l) { l->setStyleSheet(QStringLiteral("QLabel { padding: 12px; font-size: 30px; }")); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* bare = place(new DtMeasuredLabel(c.text));
        static_cast<void>(bare->sizeHint()); // measured first, without either
        static_cast<void>(bare->minimumSizeHint());
        auto* plain = place(new QLabel(c.text));
        auto* measured = place(new DtMeasuredLabel(c.text));
        c.set(plain);
        c.set(measured);
        EXPECT_EQ(measured->sizeHint(), plain->sizeHint());
        EXPECT_EQ(measured->minimumSizeHint(), plain->minimumSizeHint());
        delete bare;
        delete plain;
        delete measured;
    }
}
