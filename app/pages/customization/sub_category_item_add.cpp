/*
 * Builds the sheet that adds or edits one option and sends it through the shared
 * SubCategoryController. The field, the swatches and the colour picker change the label or m_color
 * and then call refresh(), which redraws the counter, rings, preview and button from that state.
 * submit() hands the option over through option_list::hand(), waits for syncImmediate(), and
 * dismisses the enclosing frame only if the send succeeded. Whether m_option holds a value decides
 * between editing and adding, in the wording as well as in the hand-over.
 */
#include "pages/customization/sub_category_item_add.h"

#include "common_widgets/app_text_field/app_text_field.h"
#include "common_widgets/bottom_sheet/bottom_sheet_frame.h"
#include "common_widgets/custom_color_picker/custom_color_picker.h"
#include "common_widgets/desktop_base/custom_text_button.h"
#include "common_widgets/desktop_base/dt_icon_button.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/overlay/overlay_host.h"
#include "common_widgets/primary_button/primary_button.h"
#include "common_widgets/priority_dropdown/priority_dropdown.h"
#include "common_widgets/scroll_bars/thin_scroll_bars.h"
#include "common_widgets/tap_row/tap_row.h"
#include "controller/sub_category_controller.h"
#include "core/service_locator.h"
#include "core/text_editing_controller.h"
#include "models/customization/customization_list.h"
#include "pages/customization/option_list_page.h"
#include "utils/conversions.h"
#include "utils/design_tokens.h"
#include "utils/toast.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// Shared by the field's length limit and the counter, so the two can't disagree.
constexpr int kMaxLabel = 40;

// A 36 px circle; the chosen one has a ring of its colour and a white check.
class RoundSwatch : public TapRow {
public:
    RoundSwatch(QColor colour, std::function<void()> onTap, QWidget* parent)
        : TapRow(std::move(onTap), parent)
        , m_colour(colour)
    {
        // The widget is 8 px larger than the circle to leave room for the ring, which would
        // otherwise be clipped.
        setFixedSize(44, 44);
    }
    void setChosen(bool chosen)
    {
        m_chosen = chosen;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF circle = QRectF(rect()).adjusted(4, 4, -4, -4);
        if (m_chosen) {
            // The ring's path is 40 px across and its pen 4 px wide, so it covers radii 18 to 22:
            // from the edge of the 36 px circle to the edge of the 44 px widget.
            QColor ring = m_colour;
            ring.setAlphaF(0.3f);
            p.setPen(QPen(ring, 4));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(circle.adjusted(-2, -2, 2, 2));
        }
        p.setPen(Qt::NoPen);
        p.setBrush(m_colour);
        p.drawEllipse(circle);
        if (m_chosen)
            icons::paint(p, circle.adjusted(8, 8, -8, -8), QStringLiteral("check"), Qt::white);
    }

private:
    QColor m_colour;
    bool m_chosen = false;
};

// The purple-to-pink square that opens the custom colour picker.
class CustomSquare : public TapRow {
public:
    CustomSquare(std::function<void()> onTap, QWidget* parent)
        : TapRow(std::move(onTap), parent)
    {
        setFixedSize(36, 36);
        setObjectName(QStringLiteral("customColor"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(rect().topLeft(), rect().bottomRight());
        g.setColorAt(0, dt::c(tokens::kMaterialPurple));
        g.setColorAt(1, dt::c(tokens::kMaterialPink));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(rect(), 8, 8);
        icons::paint(p, QRectF(rect()).adjusted(8, 8, -8, -8), QStringLiteral("palette"), Qt::white);
    }
};

} // namespace

SubCategoryItemAdd::SubCategoryItemAdd(
    CustomizationSubCategory list, std::optional<DropdownOptionModel> option, QWidget* parent)
    : QWidget(parent)
    , m_list(list)
    , m_option(std::move(option))
    , m_title(customization::title(list))
    , m_color(QColor::fromRgba(tokens::kOptionSheetSwatches[0]))
{
    setObjectName(QStringLiteral("subCategoryItemAdd"));
    m_ctrl = core::findOrPut<SubCategoryController>();
    const QString lower = m_title.toLower();

    auto* column = box::column(this, { 20, 18, 20, 16 }, 10);
    auto* header = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(dt::label(
        (m_option ? QStringLiteral("Edit ") : QStringLiteral("Add ")) + m_title, 18, 700, tokens::kTextStandard, this));
    titles->addWidget(dt::label(m_option ? QString(QStringLiteral("Update the ") + lower + QStringLiteral(" details"))
                                         : QString(QStringLiteral("Create a new ") + lower + QStringLiteral(" label")),
        13, 400, tokens::kTextCaptionSlate, this));
    header->addLayout(titles, 1);
    // The callbacks below capture this guarded pointer instead of the bare this, so one that runs
    // after the sheet is gone does nothing.
    QPointer<SubCategoryItemAdd> self(this);
    // The frame is looked up on each click, not now: open() constructs the sheet before the frame
    // that will hold it. Outside a frame, closing has no effect.
    const auto close = [self] {
        if (self)
            if (auto* frame = BottomSheetFrame::enclosing(self))
                frame->dismiss();
    };
    auto* closeButton = new DtIconButton(QStringLiteral("close"), 20, dt::c(tokens::kTextStandard), close, this);
    closeButton->setObjectName(QStringLiteral("closeSheet"));
    header->addWidget(closeButton, 0, Qt::AlignTop);
    column->addLayout(header);
    column->addSpacing(6);

    auto* captionLine = new QHBoxLayout;
    captionLine->addWidget(dt::label(m_title + QStringLiteral(" Label"), 14, 600, tokens::kTextStandard, this));
    captionLine->addStretch(1);
    m_counter = dt::label(QString(), 12, 400, tokens::kTextCaptionSlate, this);
    m_counter->setObjectName(QStringLiteral("labelCounter"));
    captionLine->addWidget(m_counter);
    column->addLayout(captionLine);
    AppTextField::Options fo;
    fo.hintText = QStringLiteral("Enter ") + lower + QStringLiteral(" name");
    fo.maxLength = kMaxLabel;
    fo.initialValue = m_option ? m_option->label : QString();
    fo.borderRadius = 8;
    fo.onChanged = [self](const QString&) {
        if (self)
            self->refresh();
    };
    fo.onFieldSubmitted = [self](const QString&) {
        if (self)
            self->submit();
    };
    m_field = new AppTextField(std::move(fo), this);
    column->addWidget(m_field);
    // An edited option brings its own colour; the first swatch's colour, still in m_color, serves
    // as the fallback.
    if (m_option)
        m_color = HexColorX::fromHEXOr(m_option->colorHex, m_color);

    column->addWidget(dt::label(QStringLiteral("Choose Color"), 14, 600, tokens::kTextStandard, this));
    auto* swatches = new QHBoxLayout;
    swatches->setSpacing(2);
    // m_swatches is filled in the order of kOptionSheetSwatches, and refresh() relies on that when
    // it compares the two by index.
    for (QRgb rgb : tokens::kOptionSheetSwatches) {
        const QColor c = QColor::fromRgba(rgb);
        auto* s = new RoundSwatch(
            c,
            [self, c] {
                if (self) {
                    self->m_color = c;
                    self->refresh();
                }
            },
            this);
        m_swatches.append(s);
        swatches->addWidget(s);
    }
    swatches->addStretch(1);
    column->addLayout(swatches);
    auto* customLine = new QHBoxLayout;
    customLine->addWidget(new CustomSquare(
        [self] {
            if (!self)
                return;
            // The picker reports later, when the sheet may already have closed, so its callback
            // checks self again.
            CustomColorPicker::show(self->m_color, [self](const QColor& picked) {
                if (self) {
                    self->m_color = picked;
                    self->refresh();
                }
            });
        },
        this));
    customLine->addWidget(dt::label(QStringLiteral("Custom Color"), 13, 500, tokens::kTextStandard, this));
    customLine->addStretch(1);
    column->addLayout(customLine);

    column->addWidget(dt::label(QStringLiteral("Preview"), 14, 600, tokens::kTextStandard, this));
    m_preview = new QLabel(this);
    m_preview->setTextFormat(Qt::PlainText); // the label as typed, or as the server keeps it
    m_preview->setObjectName(QStringLiteral("sheetPreview"));
    column->addWidget(m_preview, 0, Qt::AlignLeft);
    column->addStretch(1);

    PrimaryButton::Options bo;
    bo.label = (m_option ? QStringLiteral("Save ") : QStringLiteral("Add ")) + m_title;
    bo.onPressed = [self] {
        if (self)
            self->submit();
    };
    bo.height = 48;
    m_submit = new PrimaryButton(bo, this);
    column->addWidget(m_submit);
    auto* cancel = new CustomTextButton(QStringLiteral("Cancel"), close, this);
    column->addWidget(cancel, 0, Qt::AlignHCenter);
    useThinScrollBars(this);
    // Fills in the counter, the preview and the rings for the first time, now that all the widgets
    // exist.
    refresh();
}

// Returns nullptr without an overlay host, so callers must check the result. It doesn't load
// anything: the controller must already hold the list that the option belongs to.
BottomSheetFrame* SubCategoryItemAdd::open(CustomizationSubCategory list, std::optional<DropdownOptionModel> option)
{
    OverlayHost* host = OverlayHost::instance();
    if (!host)
        return nullptr;
    BottomSheetOptions sheet;
    sheet.height = int(host->height() * 0.8);
    return BottomSheetFrame::open(new SubCategoryItemAdd(list, std::move(option)), sheet);
}

void SubCategoryItemAdd::registerAsOptionEditor()
{
    PriorityDropdown::setOptionEditor([](CustomizationSubCategory list, CustomizationCategory section) -> QWidget* {
        auto* ctrl = core::findOrPut<SubCategoryController>();
        // The load is started but not awaited, so the sheet appears at once. The controller is the
        // context object because the sheet doesn't exist yet at this point.
        QCoro::connect(ctrl->loadData(list, section), ctrl, [] {});
        return new SubCategoryItemAdd(list);
    });
}

QString SubCategoryItemAdd::counterText() const
{
    // Counts the text as typed, spaces included, while submit() trims it: "New " shows 4/40 but is
    // handed over as the three letters "New".
    return QStringLiteral("%1/%2").arg(m_field->text().size()).arg(kMaxLabel);
}

QWidget* SubCategoryItemAdd::swatch(int index) const
{
    return index >= 0 && index < m_swatches.size() ? m_swatches[index] : nullptr;
}

QString SubCategoryItemAdd::previewText() const
{
    // "Interested" is only sample text for the pill. submit() reads the field itself, so the
    // sample is never sent as a label.
    return m_field->text().isEmpty() ? QStringLiteral("Interested") : m_field->text();
}

void SubCategoryItemAdd::refresh()
{
    // A field callback may arrive while the constructor is still building the sheet; until these
    // three widgets exist there is nothing to redraw. m_counter is created before them and needs
    // no test.
    if (!m_field || !m_preview || !m_submit)
        return;
    m_counter->setText(counterText());
    // The ring follows the exact RGBA value, not the last click: a custom colour equal to a swatch
    // rings that swatch, and one that matches none leaves them all without a ring.
    for (int i = 0; i < m_swatches.size(); ++i)
        static_cast<RoundSwatch*>(m_swatches[i])->setChosen(tokens::kOptionSheetSwatches[i] == m_color.rgba());
    // Both tints derive from the chosen colour, 10 % for the fill and 20 % for the border, while
    // the text keeps it at full strength.
    QColor fill = m_color;
    fill.setAlphaF(0.1f);
    QColor border = m_color;
    border.setAlphaF(0.2f);
    m_preview->setText(QStringLiteral("●  ") + previewText());
    m_preview->setStyleSheet(QStringLiteral("QLabel{color:%1;background:%2;border:1px solid %3;border-radius:14px;"
                                            "padding:4px 12px;font-weight:600;}")
                                 .arg(NormalizedColorExtension::toHexFromNormalized(m_color), tokens::css(fill.rgba()),
                                     tokens::css(border.rgba())));
    m_submit->setLoading(m_sending);
}

void SubCategoryItemAdd::submit()
{
    // Enter in the field and the button both lead here, so m_sending blocks a second submission
    // while the first is under way. A label that hand() turns down leaves the sheet open and
    // unchanged.
    if (m_sending || !option_list::hand(m_ctrl, m_option, m_field->text().trimmed(), m_color))
        return;
    m_sending = true;
    refresh();
    // The coroutine takes its values as parameters, which are copied into its frame. Captures
    // would live in the lambda object, which is destroyed when submit() returns, while the
    // coroutine may still be suspended.
    auto run
        = [](QPointer<SubCategoryItemAdd> self, QPointer<SubCategoryController> ctrl, QString done) -> QCoro::Task<> {
        bool sent = false;
        if (ctrl)
            sent = co_await ctrl->syncImmediate();
        // The sheet can be closed during the wait, so self is tested before any member is touched.
        if (!self)
            co_return;
        // Cleared whatever the outcome, so that after a failed send the button works again and the
        // user can retry from the open sheet.
        self->m_sending = false;
        self->refresh();
        if (!sent)
            co_return;
        customSnackBar(done, ToastType::success);
        if (auto* frame = BottomSheetFrame::enclosing(self))
            frame->dismiss();
    };
    QCoro::connect(
        run(this, m_ctrl,
            m_title + (m_option ? QStringLiteral(" updated successfully") : QStringLiteral(" added successfully"))),
        this, [] {});
}
