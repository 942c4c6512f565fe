/*
 * Builds the bar's widgets once in the constructor, then keeps the line edit, the optional
 * controller and the clear cross in step. Typing goes from the line edit to the controller, then
 * to the cross, then to onChanged. Text set on the controller by code comes back through the
 * textChanged listener into the line edit, without a call to onChanged from here. Each of these
 * paths ends in or passes through updateHasText, which reads the line edit and not the controller.
 */
#include "common_widgets/inline_search_bar/inline_search_bar.h"

#include "common_widgets/app_text_field/outline_frame.h"
#include "common_widgets/icons/icon_button.h"
#include "common_widgets/layout/box_layouts.h"
#include "core/text_editing_controller.h"
#include "utils/app_text_style.h"
#include "utils/design_tokens.h"
#include "utils/screen_util.h"
#include "utils/svg_gen_image.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

InlineSearchBar::InlineSearchBar(Options options, QWidget* parent)
    : QWidget(parent)
    , m_options(std::move(options))
{
    setObjectName(QStringLiteral("inlineSearchBar"));
    // A QWidget subclass paints a style sheet background only with this attribute set.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#inlineSearchBar { background: white; }"));
    const double radius = ScreenUtil::r(m_options.borderRadius);
    // Shared by the box and the filter button, so the two stand equally tall on the row.
    const int boxHeight = qRound(ScreenUtil::h(40));

    auto* row = box::row(this,
        { qRound(ScreenUtil::w(10)), qRound(ScreenUtil::h(10)), qRound(ScreenUtil::w(10)), qRound(ScreenUtil::h(10)) },
        qRound(ScreenUtil::w(5)));

    auto* box = new OutlineFrame(this);
    box->setObjectName(QStringLiteral("searchBox"));
    box->setFixedHeight(boxHeight);
    box->setFill(Qt::white);
    box->setBorder(FieldBorder::side(tokens::kBorderGrey));
    box->setRadius(radius);
    auto* inner = box::row(box, { 10, 0, 8, 0 }, 8);
    const int iconSide = qRound(ScreenUtil::h(10));
    inner->addWidget(SvgGenImage(QStringLiteral("assets/svg/search.svg"))
                         .svg(tokens::color(tokens::kTextMuted), iconSide, iconSide, box));

    m_input = new QLineEdit(box);
    m_input->setFrame(false);
    m_input->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; padding: 0; }"));
    m_input->setPlaceholderText(m_options.hintText);
    const TextStyle style = AppTextStyle::text16StyleW400().withColor(tokens::color(tokens::kTextStandard));
    m_input->setFont(style.font());
    QPalette pal = m_input->palette();
    pal.setColor(QPalette::Text, style.color);
    pal.setColor(QPalette::PlaceholderText, tokens::color(tokens::kTextMuted));
    m_input->setPalette(pal);
    inner->addWidget(m_input, 1);

    const int crossSize = qRound(ScreenUtil::h(20));
    m_clear = iconToolButton(
        QStringLiteral("close"), crossSize, tokens::color(tokens::kSecondaryGrey), QSize(crossSize, crossSize), box);
    m_clear->setObjectName(QStringLiteral("searchClear"));
    inner->addWidget(m_clear);
    connect(m_clear, &QToolButton::clicked, this, &InlineSearchBar::clearText);
    row->addWidget(box, 1);

    // Without the option m_filter stays null, and filterButton() returns null with it.
    if (m_options.showFilter) {
        m_filter = new QToolButton(this);
        m_filter->setObjectName(QStringLiteral("searchFilter"));
        m_filter->setCursor(Qt::PointingHandCursor);
        m_filter->setFixedSize(qRound(ScreenUtil::w(40)), boxHeight);
        m_filter->setStyleSheet(QStringLiteral("QToolButton { background: white; border: 1px solid %1;"
                                               " border-radius: %2px; }")
                                    .arg(tokens::color(tokens::kBorderGrey).name())
                                    .arg(qRound(radius)));
        m_filter->setIcon(QIcon(SvgGenImage(m_options.filterIconPath)
                                    .render(QSize(20, 20), tokens::color(tokens::kBrandBlue), devicePixelRatioF())));
        m_filter->setIconSize(QSize(20, 20));
        connect(m_filter, &QToolButton::clicked, this, [this] {
            if (m_options.onFilterTap)
                m_options.onFilterTap();
        });
        row->addWidget(m_filter);
    }

    // textEdited fires for the user's edits alone, not for setText or clear, so the writes to the
    // field further down don't loop back here. The controller is updated before onChanged runs, so
    // a callback that reads it finds the new text.
    connect(m_input, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (m_controller)
            m_controller->setText(text, true);
        updateHasText();
        if (m_options.onChanged)
            m_options.onChanged(text);
    });
    // Comes last because it writes to m_input and m_clear, which must exist by then.
    setController(m_options.controller);
}

void InlineSearchBar::setController(TextEditingController* controller)
{
    // Dropped first, or the previous controller would go on writing into the field.
    if (m_listener)
        disconnect(m_listener);
    m_controller = controller;
    if (m_controller) {
        m_listener = connect(
            m_controller, &TextEditingController::textChanged, this, [this](const QString& text, bool fromUser) {
                // An edit typed here returns with fromUser true and is already in the field;
                // setting it again would throw the cursor to the end. Typing "x" into the middle
                // of "abcd" thus leaves the cursor after the "x".
                if (!fromUser && m_input->text() != text)
                    m_input->setText(text);
                updateHasText();
            });
        m_input->setText(m_controller->text());
    } else {
        // Without a controller the bar starts empty and still reports edits through onChanged.
        m_input->clear();
    }
    updateHasText();
}

void InlineSearchBar::clearText()
{
    // Called by hand, as clearing the field emits no textEdited. It runs while the controller and
    // the field still hold the old text, so a callback must use its argument.
    if (m_options.onChanged)
        m_options.onChanged(QString());
    if (m_controller)
        m_controller->clear();
    m_input->clear();
    updateHasText();
}

void InlineSearchBar::updateHasText()
{
    const bool has = !m_input->text().isEmpty();
    // Held apart from the cross's visibility, which also reads false while the bar itself is
    // hidden.
    m_hasText = has;
    m_clear->setVisible(has);
}
