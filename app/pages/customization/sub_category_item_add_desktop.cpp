/*
 * Builds a form from a label field, a row of colour swatches and a live preview, and sends the
 * result through the controller. Edits of the label and picks of a colour both end in refresh,
 * which derives the check marks, the preview and the submit button from m_text, m_color and
 * m_sending. Submitting first hands the option to the controller, then waits for the sync: success
 * shows a toast and closes the dialog, failure unlocks it with the input kept. Callbacks that may
 * run late hold a QPointer, since the dialog can be closed while they wait.
 */
#include "pages/customization/sub_category_item_add_desktop.h"

#include "common_widgets/custom_color_picker/custom_color_picker.h"
#include "common_widgets/desktop_base/custom_text_button.h"
#include "common_widgets/desktop/drawer_fields.h"
#include "common_widgets/desktop_base/dt_overlay_route.h"
#include "common_widgets/desktop_base/dt_primary_button.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/overlay/overlay_host.h"
#include "common_widgets/tap_row/tap_row.h"
#include "controller/sub_category_controller.h"
#include "core/service_locator.h"
#include "core/text_editing_controller.h"
#include "pages/customization/option_list_page.h"
#include "utils/conversions.h"
#include "utils/design_tokens.h"
#include "utils/toast.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace {

const QColor kStartColour = QColor::fromRgba(tokens::kBrandBlueDeep);

// A 36 px rounded square; the chosen one has a dark ring and a white check.
class Swatch : public TapRow {
public:
    // The custom swatch gets an invalid QColor, because its face is the colour wheel and m_colour
    // is not read for it.
    Swatch(QColor colour, bool custom, std::function<void()> onTap, QWidget* parent)
        : TapRow(std::move(onTap), parent)
        , m_colour(colour)
        , m_custom(custom)
    {
        // 40 px leaves a 2 px margin around the square. The chosen ring needs it: its 2 px pen is
        // centred on the edge, so 1 px falls outside.
        setFixedSize(40, 40);
        if (custom)
            setToolTip(QStringLiteral("Custom color"));
    }
    void setChosen(bool chosen)
    {
        m_chosen = chosen;
        update();
    }
    bool chosen() const { return m_chosen; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(2, 2, -2, -2);
        if (m_custom) {
            QConicalGradient wheel(box.center(), 0);
            // Seven stops, 60 degrees of hue apart: i = 2 sits at 0.33 with hue 120, and i = 6
            // wraps round to hue 0, so the wheel closes without a seam.
            for (int i = 0; i <= 6; ++i)
                wheel.setColorAt(i / 6.0, QColor::fromHsv((i * 60) % 360, 200, 235));
            p.setBrush(wheel);
            p.setPen(Qt::NoPen);
            p.drawRoundedRect(box, 8, 8);
            // The wheel ends here, so it shows neither ring nor check, even for a colour picked
            // through it.
            return;
        }
        p.setPen(m_chosen ? QPen(dt::c(tokens::kShellTitleText), 2) : Qt::NoPen);
        p.setBrush(m_colour);
        p.drawRoundedRect(box, 8, 8);
        if (m_chosen)
            icons::paint(p, box.adjusted(8, 8, -8, -8), QStringLiteral("check"), Qt::white);
    }

private:
    QColor m_colour;
    bool m_custom;
    bool m_chosen = false;
};

QLabel* fieldLabel(const QString& text, bool required, QWidget* parent)
{
    // The arg call binds to the star's markup alone and runs before the join, so a %1 inside text
    // would stay as it is. A required label is drawn as rich text, so markup in text would be
    // rendered.
    auto* l = dt::label(required
            ? QString(text + QStringLiteral(" <span style=\"color:%1\">*</span>").arg(tokens::css(tokens::kDangerRed)))
            : text,
        14, 600, tokens::kShellTitleText, parent);
    l->setTextFormat(required ? Qt::RichText : Qt::PlainText);
    return l;
}

} // namespace

SubCategoryItemAddDesktop::SubCategoryItemAddDesktop(std::optional<DropdownOptionModel> option, QWidget* parent)
    : QWidget(parent)
    , m_option(std::move(option))
    , m_color(kStartColour)
{
    setObjectName(QStringLiteral("subCategoryItemAddDesktop"));
    // A QWidget subclass needs this attribute to paint a stylesheet background. The id selector in
    // the sheet keeps the white and the rounding off the child widgets.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#subCategoryItemAddDesktop{background:white;border-radius:14px;}"));
    setFixedWidth(560);
    m_ctrl = core::findOrPut<SubCategoryController>();
    m_text = new TextEditingController(this);
    if (m_option) {
        m_text->setText(m_option->label);
        // An option without a stored colour keeps the start colour from the initialiser list.
        if (!m_option->colorHex.isEmpty())
            m_color = HexColorX::fromHEXOr(m_option->colorHex, kStartColour);
    }

    auto* column = box::column(this, { 24, 20, 24, 20 }, 8);
    auto* header = new QHBoxLayout;
    header->addWidget(dt::label(isEdit() ? QStringLiteral("Edit Option") : QStringLiteral("Add New Option"), 18, 700,
        tokens::kShellTitleText, this));
    header->addStretch(1);
    QPointer<SubCategoryItemAddDesktop> self(this);
    auto* close = new CustomTextButton(
        QStringLiteral("✕"), [self] { DtOverlayRoute::closeOf(self); }, this);
    close->setObjectName(QStringLiteral("closeDialog"));
    header->addWidget(close);
    column->addLayout(header);
    column->addSpacing(8);

    column->addWidget(fieldLabel(QStringLiteral("Label"), true, this));
    DrawerTextField::Options fo;
    fo.controller = m_text;
    fo.hint = QStringLiteral("e.g., Qualified");
    m_field = new DrawerTextField(fo, this);
    column->addWidget(m_field);
    column->addSpacing(8);

    column->addWidget(fieldLabel(QStringLiteral("Color"), false, this));
    auto* swatches = new QHBoxLayout;
    swatches->setSpacing(6);
    for (QRgb rgb : tokens::kOptionSwatches) {
        const QColor c = QColor::fromRgba(rgb);
        auto* s = new Swatch(
            c, false,
            [self, c] {
                if (self)
                    self->choose(c);
            },
            this);
        // The order must follow kOptionSwatches, because refresh uses the position in m_swatches
        // as the index into that palette. The custom swatch stays out of the list, as it has no
        // palette entry.
        m_swatches.append(s);
        swatches->addWidget(s);
    }
    auto* custom = new Swatch(
        QColor(), true,
        [self] {
            if (!self)
                return;
            // The picker may report after the dialog has gone, hence the second check inside its
            // callback.
            CustomColorPicker::show(self->m_color, [self](const QColor& picked) {
                if (self)
                    self->choose(picked);
            });
        },
        this);
    custom->setObjectName(QStringLiteral("customSwatch"));
    swatches->addWidget(custom);
    swatches->addStretch(1);
    column->addLayout(swatches);
    column->addSpacing(8);

    column->addWidget(fieldLabel(QStringLiteral("Preview"), false, this));
    m_preview = new QLabel(this);
    m_preview->setTextFormat(Qt::PlainText); // the label as typed, or as the server keeps it
    m_preview->setObjectName(QStringLiteral("optionPreview"));
    m_preview->setMinimumHeight(48);
    m_preview->setContentsMargins(14, 0, 14, 0);
    column->addWidget(m_preview);
    column->addSpacing(12);

    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    m_cancel = new CustomTextButton(
        QStringLiteral("Cancel"), [self] { DtOverlayRoute::closeOf(self); }, this);
    actions->addWidget(m_cancel);
    m_submit = new DtPrimaryButton(
        QString(), isEdit() ? QStringLiteral("Save") : QStringLiteral("Add Option"),
        [self] {
            if (self)
                self->submit();
        },
        40, this);
    m_submit->setObjectName(QStringLiteral("submitOption"));
    actions->addWidget(m_submit);
    column->addLayout(actions);

    // Connected after the initial setText and once m_preview and m_submit exist, since refresh
    // uses both without a null check. The direct call that follows sets the first state.
    connect(m_text, &TextEditingController::textChanged, this, [this] { refresh(); });
    refresh();
    // Queued, so the focus is set when the event loop next runs, after the constructor has
    // returned and open() has pushed the widget.
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (self && self->m_field->lineEdit())
                self->m_field->lineEdit()->setFocus();
        },
        Qt::QueuedConnection);
}

DtOverlayRoute* SubCategoryItemAddDesktop::open(std::optional<DropdownOptionModel> option)
{
    OverlayOptions o;
    o.barrierOpacity = 0.32;
    return DtOverlayRoute::push(new SubCategoryItemAddDesktop(std::move(option)), o);
}

bool SubCategoryItemAddDesktop::canSubmit() const
{
    // Spaces alone are no label: "   " trims to nothing and keeps the button off.
    return !m_text->text().trimmed().isEmpty() && !m_sending;
}

void SubCategoryItemAddDesktop::choose(const QColor& color)
{
    m_color = color;
    refresh();
}

QWidget* SubCategoryItemAddDesktop::swatch(int index) const
{
    // An index outside the palette swatches gives null, and the custom swatch cannot be reached
    // this way.
    return index >= 0 && index < m_swatches.size() ? m_swatches[index] : nullptr;
}

QString SubCategoryItemAddDesktop::previewText() const
{
    const QString label = m_text->text().trimmed();
    return label.isEmpty() ? QStringLiteral("Label preview") : label;
}

void SubCategoryItemAddDesktop::refresh()
{
    for (QWidget* w : m_swatches) {
        auto* s = static_cast<Swatch*>(w);
        // Compared as 8-bit RGBA, so alpha counts too. A custom colour equal to a palette entry
        // marks that swatch; one that matches none leaves the row without a check.
        s->setChosen(tokens::kOptionSwatches[m_swatches.indexOf(w)] == m_color.rgba());
    }
    m_preview->setText(previewText());
    m_preview->setStyleSheet(
        QStringLiteral("QLabel{color:%1;font-weight:700;text-decoration:underline;font-size:15px;"
                       "border:1px solid %2;border-radius:8px;background:white;}")
            .arg(NormalizedColorExtension::toHexFromNormalized(m_color), tokens::css(tokens::kBorderGrey)));
    m_submit->setEnabled(canSubmit());
}

void SubCategoryItemAddDesktop::submit()
{
    // m_sending stops a second submit while one is under way. A false from hand returns before the
    // dialog's state changes, so the form stays open for another try.
    if (m_sending || !option_list::hand(m_ctrl, m_option, m_text->text().trimmed(), m_color))
        return;
    // Set before refresh, which reads it through canSubmit to disable the button.
    m_sending = true;
    static_cast<DtPrimaryButton*>(m_submit)->setBusy(true);
    refresh();
    QPointer<SubCategoryItemAddDesktop> self(this);
    QPointer<SubCategoryController> ctrl(m_ctrl);
    const bool edit = isEdit();
    // The lambda captures nothing and takes its data as parameters: these are kept in the
    // coroutine frame, while captures would die with the lambda when submit returns and the
    // coroutine still waits.
    auto run = [](QPointer<SubCategoryItemAddDesktop> self, QPointer<SubCategoryController> ctrl,
                   bool edit) -> QCoro::Task<> {
        bool sent = false;
        // With the controller gone, sent stays false and the dialog is unlocked as after a failed
        // send.
        if (ctrl)
            sent = co_await ctrl->syncImmediate();
        // Cancel or the close mark can remove the dialog during the wait. The coroutine then ends
        // without a toast, as no member may be touched.
        if (!self)
            co_return;
        if (!sent) {
            // The controller told why and shows the server's list again.
            self->m_sending = false;
            static_cast<DtPrimaryButton*>(self->m_submit)->setBusy(false);
            self->refresh();
            co_return;
        }
        customSnackBar(edit ? QStringLiteral("Option updated") : QStringLiteral("Option added"), ToastType::success);
        DtOverlayRoute::closeOf(self);
    };
    QCoro::connect(run(self, ctrl, edit), this, [] {});
}
