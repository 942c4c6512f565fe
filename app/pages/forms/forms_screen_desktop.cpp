/*
 * Lays out the desktop forms page as a header above two columns: a mock-up of the lead form on the
 * left, and cards with the redirect address and the form link on the right. The mock-up is made of
 * labels inside painted boxes, so it takes no input. Both addresses are read from the environment
 * settings while the page is being built, and the link shown is the same string that the copy
 * button puts on the clipboard.
 */
#include "pages/forms/forms_screen_desktop.h"

#include "common_widgets/desktop_base/custom_text_button.h"
#include "common_widgets/desktop_base/dt_fill.h"
#include "common_widgets/desktop/dt_list_header.h"
#include "common_widgets/desktop_base/dt_primary_button.h"
#include "common_widgets/desktop/dt_scrolling_page.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/layout/two_halves.h"
#include "pages/shell/desktop_page_registry.h"
#include "utils/env.h"
#include "utils/toast.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// A plain container that paints its own rounded fill and border. Child widgets are drawn on top of
// it, so it can hold any layout.
class FormsBox : public QWidget {
public:
    FormsBox(int radius, QRgb fill, QRgb border, QWidget* parent = nullptr)
        : QWidget(parent)
        , m_radius(radius)
        , m_fill(fill)
        , m_border(border)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        dt::paintBox(p, QRectF(rect()), m_radius, dt::c(m_fill), dt::c(m_border));
    }

private:
    int m_radius;
    QRgb m_fill;
    QRgb m_border;
};

// Imitates an empty input with a label. The height also picks the alignment: at 40 the hint is
// centred vertically like a one-line input, while anything taller, such as 90, puts it at the top
// like a text area.
QWidget* hintBox(const QString& hint, int minHeight, QWidget* parent)
{
    auto* box = new FormsBox(8, tokens::kWhite, tokens::kBorderGrey, parent);
    box->setMinimumHeight(minHeight);
    auto* l = box::column(box, QMargins(12, 10, 12, 10));
    QLabel* text = dt::label(hint, 13, 400, tokens::kFormsHintText, box);
    l->addWidget(text, 0, minHeight > 40 ? Qt::AlignTop : Qt::AlignVCenter);
    return box;
}

// `lines` is not a real row count. It only separates one line from several, so 1 gives a box 40
// high, and 2 or 4 both give 90.
QWidget* previewField(const QString& label, const QString& hint, int lines, QWidget* parent)
{
    auto* w = new QWidget(parent);
    auto* col = box::column(w, QMargins(0, 0, 0, 0), 6);
    col->addWidget(dt::label(label, 13, 600, tokens::kTextOnSurface, w));
    col->addWidget(hintBox(hint, lines > 1 ? 90 : 40, w));
    return w;
}

// The dial code box keeps a fixed width of 84 and the number box has the stretch, so extra width
// goes to the number alone.
QWidget* previewPhoneField(QWidget* parent)
{
    auto* w = new QWidget(parent);
    auto* col = box::column(w, QMargins(0, 0, 0, 0), 6);
    col->addWidget(dt::label(QStringLiteral("Phone"), 13, 600, tokens::kTextOnSurface, w));
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    QWidget* dial = hintBox(QStringLiteral("+91  ▾"), 40, w);
    dial->setFixedWidth(84);
    row->addWidget(dial);
    row->addWidget(hintBox(QStringLiteral("Enter your Phone"), 40, w), 1);
    col->addLayout(row);
    return w;
}

QWidget* pair(QWidget* a, QWidget* b, QWidget* parent)
{
    return box::halves(a, b, 16, parent);
}

// The strip and the divider run the full width of the card because the card's side margins are
// zero; the form below brings its own side margins of 32. The form has no bottom margin, as the
// card's 24 already provides it.
QWidget* previewCard(QWidget* parent)
{
    auto* card = new FormsBox(12, tokens::kWhite, tokens::kBorderGrey, parent);
    auto* col = box::column(card, QMargins(0, 0, 0, 24), 0);
    auto* strip = new QWidget(card);
    auto* sr = box::row(strip, QMargins(20, 14, 20, 14));
    sr->addWidget(dt::label(QStringLiteral("Form Preview"), 15, 700, tokens::kTextOnSurface, strip));
    // The stretch pushes the green dot and its label to the right edge.
    sr->addStretch(1);
    sr->addWidget(dt::label(QStringLiteral("●"), 10, 400, tokens::kPositiveGreen, strip));
    sr->addWidget(dt::label(QStringLiteral("Live Preview"), 12, 600, tokens::kLiveGreen, strip));
    col->addWidget(strip);
    col->addWidget(dt::horizontalDivider(card));

    auto* form = new QWidget(card);
    auto* fc = box::column(form, QMargins(32, 24, 32, 0), 16);
    QLabel* title = dt::label(QStringLiteral("Reach out to Us"), 22, 700, tokens::kTextOnSurface, form);
    title->setAlignment(Qt::AlignCenter);
    fc->addWidget(title);
    QLabel* sub = dt::label(
        QStringLiteral("Get in touch for any kind of help & Information."), 13, 400, tokens::kSecondaryGrey, form);
    sub->setAlignment(Qt::AlignCenter);
    fc->addWidget(sub);
    fc->addWidget(pair(previewField(QStringLiteral("Full Name"), QStringLiteral("Eg: Amara"), 1, form),
        previewField(QStringLiteral("Company URL"), QStringLiteral("Eg: www.harborpine.example"), 1, form), form));
    fc->addWidget(pair(previewField(QStringLiteral("Email"), QStringLiteral("Eg: amara@harborpine.example"), 1, form),
        previewPhoneField(form), form));
    fc->addWidget(previewField(QStringLiteral("Message"), QStringLiteral("Enter your message"), 4, form));
    // Drawn as the live form's button; the preview sends nothing.
    fc->addWidget(new DtPrimaryButton(
        QString(), QStringLiteral("Submit"), [] {}, 44, form));
    col->addWidget(form);
    // Takes up spare height when the card is taller than its form, so the fields stay together at
    // the top.
    col->addStretch(1);
    return card;
}

// `action` may arrive without a parent, because adding it to the card's layout makes the card its
// owner. It is aligned left so that it keeps its own width instead of filling the card.
QWidget* sideCard(const QString& title, const QString& value, QWidget* action, QWidget* parent)
{
    auto* card = new FormsBox(12, tokens::kWhite, tokens::kBorderGrey, parent);
    auto* col = box::column(card, QMargins(20, 18, 20, 18), 12);
    col->addWidget(dt::label(title, 15, 700, tokens::kTextOnSurface, card));
    auto* box = new FormsBox(8, tokens::kSurfaceMuted, tokens::kBorderGrey, card);
    auto* bl = box::column(box, QMargins(12, 10, 12, 10));
    QLabel* text = dt::label(value, 13, 500, tokens::kCellText, box);
    // Every side card uses this same object name, so a lookup has to start from a particular card
    // to find the right value.
    text->setObjectName(QStringLiteral("sideCardValue"));
    text->setWordWrap(true);
    // The value can be selected with the mouse, so it can be copied by hand even in a card whose
    // button does something else.
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    bl->addWidget(text);
    col->addWidget(box);
    col->addWidget(action, 0, Qt::AlignLeft);
    return card;
}

} // namespace

// The separator is part of the joined text, so the web address setting must not end in a slash. A
// base B and a code C give B/forms/C.
QString FormsScreenDesktop::formLink()
{
    return env::value(env::kWebAppUrl) + QStringLiteral("/forms/") + env::value(env::kLeadFormCode);
}

QString FormsScreenDesktop::redirectUrl()
{
    return env::value(env::kWebsiteUrl);
}

// Builds the whole page at once. The settings are not read again later, so a changed address shows
// up only in a newly created page.
FormsScreenDesktop::FormsScreenDesktop(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("formsScreenDesktop"));
    dtFillBackground(this, dt::c(tokens::kSurfaceMuted));
    QWidget* content = dtScrollingPage(this);
    dtFillBackground(content, dt::c(tokens::kSurfaceMuted));
    auto* col = box::column(content, QMargins(0, 0, 0, 24), 16);
    col->addWidget(new DtListHeader(QStringLiteral("Forms"),
        QStringLiteral("Create and manage forms to collect leads, feedback, or any custom data."),
        { new DtPrimaryButton(QStringLiteral("add"), QStringLiteral("Custom Forms"), [] {}) }, content));

    auto* bodyHost = new QWidget(content);
    auto* row = box::row(bodyHost, QMargins(24, 0, 24, 0), 20);
    // The columns share the width 7 to 3. With 1000 pixels, the side margins and the gap leave
    // 932, which makes about 652 for the preview and 280 for the cards, as long as their minimum
    // widths allow it.
    row->addWidget(previewCard(bodyHost), 7);
    auto* side = new QWidget(bodyHost);
    auto* sc = box::column(side, QMargins(0, 0, 0, 0), 16);
    sc->addWidget(sideCard(QStringLiteral("Redirection Url"), redirectUrl(),
        new CustomTextButton(QStringLiteral("Edit Redirect URL"), [] {}), side));
    // Kept in a local so that the card and the click handler use one value. The handler copies it
    // and needs nothing from the page when it runs.
    const QString link = formLink();
    m_copy = new DtPrimaryButton(QStringLiteral("content_copy"), QStringLiteral("Copy URL"), [link] {
        QGuiApplication::clipboard()->setText(link);
        customSnackBar(QStringLiteral("Copied to clipboard"));
    });
    m_copy->setObjectName(QStringLiteral("copyUrlButton"));
    sc->addWidget(sideCard(QStringLiteral("Form Link"), link, m_copy, side));
    sc->addStretch(1);
    row->addWidget(side, 3);
    col->addWidget(bodyHost);
    // Keeps the header and the body at the top when the window is taller than the content.
    col->addStretch(1);
}

QWidget* createFormsScreenDesktop(QWidget* parent)
{
    return new FormsScreenDesktop(parent);
}
