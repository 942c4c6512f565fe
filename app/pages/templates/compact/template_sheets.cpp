/*
 * Provides the bottom sheets for choosing a new template's type and for previewing a template,
 * plus the chips, headings and button bar that the preview page shares with them. The type sheet
 * returns a name and a type as a map, in the form startNewTemplate() takes to prepare the
 * controller and open the matching form. The preview sheet renders its own copy of a template with
 * sample values in place of known variables. Both contents close themselves through the
 * BottomSheetFrame around them; outside such a frame their closing actions do nothing.
 */
#include "pages/templates/compact/template_sheets.h"

#include "common_widgets/base_extenstions/app_html_view.h"
#include "common_widgets/bottom_sheet/bottom_sheet_frame.h"
#include "common_widgets/bottom_sheet/sheet_result.h"
#include "common_widgets/desktop_base/dt_overlay_route.h"
#include "common_widgets/icons/icon_button.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/overlay/overlay_host.h"
#include "common_widgets/profile/profile_widgets.h"
#include "common_widgets/styled_box/styled_box.h"
#include "common_widgets/styled_button/styled_button.h"
#include "common_widgets/tap_row/tap_row.h"
#include "controller/templates/template_controller.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "models/template/template_model.h"
#include "utils/conversions.h"
#include "utils/svg_gen_image.h"
#include "utils/template_variables.h"
#include "utils/design_tokens.h"
#include "utils/text_table.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Without an overlay host a fixed 724 is used, so the sheets still get a usable height. The sheets
// read this once while being built, so they keep their height if the host is resized later.
int tplHostHeight()
{
    OverlayHost* host = OverlayHost::instance();
    return host ? host->height() : 724;
}

// One of the two type choices of the type sheet.
class TemplateTypeOption : public TapRow {
public:
    TemplateTypeOption(const QString& type, const QString& icon, std::function<void()> onTap, QWidget* parent)
        : TapRow(std::move(onTap), parent)
    {
        setObjectName(QStringLiteral("tplTypeOption:") + type);
        setMinimumHeight(52);
        auto* row = box::row(this, { 14, 10, 14, 10 }, 12);
        row->addWidget(SvgGenImage(icon).svg(std::nullopt, 24, 24, this));
        m_label = profile::label(type, 14, 600, tokens::kTextStandard, this);
        row->addWidget(m_label, 1);
        // The icon and label let mouse events through, so a tap on them reaches the row.
        // findChildren() sees only what exists already, so this has to stay after both have been
        // created.
        for (QWidget* child : findChildren<QWidget*>())
            child->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // The label takes its colour from the palette, but the frame is drawn by paintEvent() from
    // m_selected, which is why update() is needed. The property makes the state readable from
    // outside.
    void setSelected(bool selected)
    {
        m_selected = selected;
        setProperty("selected", selected);
        QPalette pal = m_label->palette();
        pal.setColor(QPalette::WindowText, QColor::fromRgba(selected ? tokens::kBrandBlue : tokens::kTextStandard));
        m_label->setPalette(pal);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (m_selected) {
            p.setPen(QPen(QColor::fromRgba(tokens::kBrandBlue), 2));
            p.setBrush(tokens::color(tokens::kBrandBlueWash));
        } else {
            p.setPen(QPen(QColor::fromRgba(tokens::kBorderGrey), 1));
            p.setBrush(Qt::white);
        }
        // A 2 px pen reaches 1 px to each side of the path, so the inset of 1 keeps the selected
        // frame fully inside the row. The thinner frame uses the same inset, so the shape does not
        // move when the selection changes.
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 8, 8);
    }

private:
    QLabel* m_label = nullptr;
    bool m_selected = false;
};

// Asks for a name and a type, and produces a result only through submit() with a name that is not
// blank. Closing the sheet in another way yields none.
class TemplateTypeSheetContent : public QWidget {
public:
    TemplateTypeSheetContent()
    {
        setObjectName(QStringLiteral("templateTypeSheet"));
        // The factor has to match the one TemplateTypeBottomSheet::show() gives to the frame, or
        // content and frame differ in height. With the fallback of 724 it is int(434.4) = 434.
        setFixedHeight(int(tplHostHeight() * 0.6));
        auto* v = box::column(this, { 16, 20, 16, 16 }, 12);
        v->addWidget(profile::label(QStringLiteral("Create Template"), 20, 600, tokens::kTextOnSurface, this));
        auto* scroll = new QScrollArea(this);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* form = new QWidget;
        auto* f = box::column(form, { 0, 0, 0, 0 }, 8);
        f->addWidget(profile::label(QStringLiteral("Template Name"), 14, 500, tokens::kTextStandard, form));
        m_name = new QLineEdit(form);
        m_name->setObjectName(QStringLiteral("tplTypeName"));
        m_name->setPlaceholderText(QStringLiteral("Enter template name"));
        m_name->setMinimumHeight(44);
        f->addWidget(m_name);
        // The message is created with the form but kept hidden until submit() finds no name.
        m_error = profile::label(QStringLiteral("Please enter template name"), 12, 400, tokens::kWarningOrange, form);
        m_error->setObjectName(QStringLiteral("tplTypeNameError"));
        m_error->hide();
        f->addWidget(m_error);
        f->addSpacing(8);
        f->addWidget(profile::label(QStringLiteral("Template Type"), 14, 500, tokens::kTextStandard, form));
        m_email = new TemplateTypeOption(
            QStringLiteral("EMAIL"), QStringLiteral(":/assets/svg/email.svg"), [this] { choose(u"EMAIL"); }, form);
        m_whatsapp = new TemplateTypeOption(
            QStringLiteral("WHATSAPP"), QStringLiteral(":/assets/svg/whatsapp.svg"), [this] { choose(u"WHATSAPP"); },
            form);
        f->addWidget(m_email);
        f->addSpacing(4);
        f->addWidget(m_whatsapp);
        f->addStretch(1);
        scroll->setWidget(form);
        v->addWidget(scroll, 1);
        auto* next = styledButton(QStringLiteral("Next"), QStringLiteral("tplTypeNext"),
            QStringLiteral("QPushButton{background:%1;color:white;border:none;border-radius:8px;"
                           "font-size:16px;font-weight:600;}")
                .arg(tokens::css(tokens::kBrandBlue)),
            this);
        next->setFixedHeight(48);
        connect(next, &QPushButton::clicked, this, [this] { submit(); });
        v->addWidget(next);
        setNameBorder(false);
        // choose() updates both options, so it can run only after they exist. It also gives m_type
        // its first value, so Next works without a tap on a type.
        choose(u"EMAIL");
    }

private:
    // Both options are set from m_type on each call, so marking one always clears the other.
    void choose(QStringView type)
    {
        m_type = type.toString();
        m_email->setSelected(m_type == u"EMAIL");
        m_whatsapp->setSelected(m_type == u"WHATSAPP");
    }
    // setStyleSheet() replaces the whole sheet, so both variants must carry the radius, padding
    // and background as well as the border that differs.
    void setNameBorder(bool error)
    {
        m_name->setStyleSheet(error ? QStringLiteral("QLineEdit{border:1.5px solid %1;border-radius:8px;padding:0 "
                                                     "10px;background:white;}")
                                          .arg(tokens::css(tokens::kWarningOrange))
                                    : QStringLiteral("QLineEdit{border:1px solid %1;border-radius:8px;padding:0 "
                                                     "10px;background:white;}")
                                          .arg(tokens::css(tokens::kSlateBorder)));
    }
    void submit()
    {
        // The name is trimmed before the test, so "   " counts as empty and "  Offer " is returned
        // as "Offer".
        const QString name = m_name->text().trimmed();
        // On a blank name the sheet stays open with the message and the thicker border. Typing
        // does not clear them; the next submit() with a name does.
        if (name.isEmpty()) {
            m_error->show();
            setNameBorder(true);
            return;
        }
        m_error->hide();
        setNameBorder(false);
        // The keys "name" and "type" are the ones startNewTemplate() reads, so they have to be
        // changed in both places together.
        if (auto* frame = BottomSheetFrame::enclosing(this))
            frame->dismiss(
                QVariant(QVariantMap { { QStringLiteral("name"), name }, { QStringLiteral("type"), m_type } }));
    }

    QLineEdit* m_name = nullptr;
    QLabel* m_error = nullptr;
    TemplateTypeOption* m_email = nullptr;
    TemplateTypeOption* m_whatsapp = nullptr;
    // Holds "EMAIL" or "WHATSAPP" once the constructor has run, spelled as startNewTemplate()
    // compares it.
    QString m_type;
};

// Each {{word}} with a sample value replaced by it, as plain text.
QString tplPlainSamples(const QString& text)
{
    // Only word characters directly between the braces match, so {{name}} is a variable while {{
    // name }} with spaces is left as it is. inject() uses the same pattern.
    static const QRegularExpression placeholder(QStringLiteral("\\{\\{(\\w+)\\}\\}"));
    const QMap<QString, QString>& samples = templateSampleValues();
    QString out = text;
    QRegularExpressionMatchIterator it = placeholder.globalMatch(text);
    // The matches are stored last first, because a replacement shifts everything after it. In "Hi
    // {{name}} {{date}}" they start at 3 and 12; replacing the one at 12 first leaves position 3
    // correct.
    QList<QRegularExpressionMatch> found;
    while (it.hasNext())
        found.prepend(it.next());
    // The positions refer to `text`, but `out` still agrees with it ahead of the last replacement.
    // A word without a sample keeps its braces.
    for (const QRegularExpressionMatch& m : found)
        if (const auto s = samples.constFind(m.captured(1)); s != samples.cend())
            out.replace(m.capturedStart(), m.capturedLength(), *s);
    return out;
}

// A small grey caption over a bordered box with the injected text.
QWidget* tplPreviewSection(const QString& label, const QString& text, QWidget* parent)
{
    auto* section = new QWidget(parent);
    section->setObjectName(QStringLiteral("tplPreviewSection"));
    // All sections have the same object name; the label is stored as a property to tell them
    // apart.
    section->setProperty("sectionLabel", label);
    auto* v = box::column(section, { 0, 0, 0, 0 }, 6);
    v->addWidget(profile::label(label, 12, 500, tokens::kSecondaryGrey, section));
    auto* box = styledBox(QStringLiteral("tplPreviewBox"),
        QStringLiteral("#tplPreviewBox{border:1px solid rgba(103,116,137,64);border-radius:6px;}"), section);
    auto* b = box::column(box, { 10, 8, 10, 8 });
    // The text is shown as HTML, so inject() can mark each variable with a styled span. Button
    // labels go through tplPlainSamples() instead, which adds no markup.
    auto* view = new AppHtmlView(TemplatePreviewBottomSheet::inject(text), {}, box);
    view->setObjectName(QStringLiteral("tplPreviewHtml"));
    b->addWidget(view);
    v->addWidget(box);
    return section;
}

// Builds the whole sheet in the constructor from its own copy of the template, so a change in the
// controller while it is open does not alter it.
class TemplatePreviewSheetContent : public QWidget {
public:
    explicit TemplatePreviewSheetContent(const Template& t)
        : m_template(t)
    {
        setObjectName(QStringLiteral("templatePreviewSheet"));
        // Must equal the factor in TemplatePreviewBottomSheet::show(), just as with the type
        // sheet.
        setFixedHeight(int(tplHostHeight() * 0.88));
        auto* v = box::column(this, { 0, 8, 0, 0 }, 0);
        auto* handle = new QWidget(this);
        handle->setFixedSize(40, 4);
        handle->setAttribute(Qt::WA_StyledBackground);
        handle->setStyleSheet(
            QStringLiteral("background:%1;border-radius:2px;").arg(tokens::css(tokens::kSheetHandle)));
        v->addWidget(handle, 0, Qt::AlignHCenter);
        // The row starts without a parent and is taken over by addLayout() below, so its widgets
        // are given the sheet as parent explicitly.
        auto* head = box::row(nullptr, { 16, 10, 12, 10 });
        head->addWidget(profile::label(QStringLiteral("Template Preview"), 16, 600, tokens::kTextOnSurface, this), 1);
        QToolButton* close = centredGlyphButton(
            QSize(32, 32),
            [](QWidget* on) -> QWidget* {
                return new MaterialIcon(QStringLiteral("close"), 18, QColor::fromRgba(tokens::kTextStandard), on);
            },
            this);
        close->setObjectName(QStringLiteral("tplPreviewCloseIcon"));
        close->setStyleSheet(QStringLiteral("QToolButton{background:%1;border:none;border-radius:16px;}")
                                 .arg(tokens::css(tokens::kQuietFill)));
        connect(close, &QToolButton::clicked, this, [this] { dismiss(); });
        head->addWidget(close);
        v->addLayout(head);
        auto* line = new QWidget(this);
        line->setFixedHeight(1);
        line->setAttribute(Qt::WA_StyledBackground);
        line->setStyleSheet(QStringLiteral("background:%1;").arg(tokens::css(tokens::kBorderGrey)));
        v->addWidget(line);

        auto* scroll = new QScrollArea(this);
        scroll->setObjectName(QStringLiteral("tplPreviewScroll"));
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* body = new QWidget;
        auto* col = box::column(body, { 16, 12, 16, 16 }, 14);
        col->addWidget(summaryCard(body));
        const QString upper = t.templateType.toUpper();
        // Missing and empty texts are skipped, so the sheet shows the parts the template has, in
        // the order of the calls below.
        const auto addSection = [&](const QString& label, const std::optional<QString>& text) {
            if (text && !text->isEmpty())
                col->addWidget(tplPreviewSection(label, *text, body));
        };
        addSection(QStringLiteral("Subject"), t.templateSubject);
        addSection(QStringLiteral("Header"), t.templateHeader);
        addSection(upper == u"EMAIL" ? QStringLiteral("Email Body") : QStringLiteral("Message Body"), t.templateBody);
        addSection(QStringLiteral("Footer"), t.templateFooter);
        if (const auto labels = template_compact::buttonLabels(t);
            labels && t.templateButtons && !t.templateButtons->empty()) {
            auto* section = new QWidget(body);
            section->setObjectName(QStringLiteral("tplPreviewButtons"));
            auto* s = box::column(section, { 0, 0, 0, 0 }, 6);
            s->addWidget(profile::label(QStringLiteral("Buttons"), 12, 500, tokens::kSecondaryGrey, section));
            for (const QString& label : *labels) {
                QLabel* b = profile::label(tplPlainSamples(label), 14, 500, tokens::kBrandBlue, section);
                b->setObjectName(QStringLiteral("tplPreviewButton"));
                b->setAlignment(Qt::AlignCenter);
                b->setMinimumHeight(40);
                b->setStyleSheet(QStringLiteral("QLabel{border:1px solid rgba(33,150,243,102);border-radius:6px;}"));
                s->addWidget(b);
            }
            col->addWidget(section);
        }
        col->addStretch(1);
        scroll->setWidget(body);
        // Only the middle part scrolls; the heading above and the button bar below are outside the
        // scroll area.
        v->addWidget(scroll, 1);

        auto* closeButton = styledButton(QStringLiteral("Close"), QStringLiteral("tplPreviewClose"),
            QStringLiteral("QPushButton{background:%1;color:%2;border:none;border-radius:8px;font-weight:600;}")
                .arg(tokens::css(tokens::kQuietFill), tokens::css(tokens::kTextStandard)));
        closeButton->setFixedHeight(48);
        connect(closeButton, &QPushButton::clicked, this, [this] { dismiss(); });
        const auto [bar, edit] = template_compact::editTemplateBar(
            QStringLiteral("tplPreviewBar"), 16, closeButton, QStringLiteral("tplPreviewEdit"), this);
        connect(edit, &QPushButton::clicked, this, [this] {
            // The template is copied to a local before closing, because dismiss() may lead to this
            // sheet, and m_template with it, being destroyed. After that call no member is used.
            const Template t = m_template;
            dismiss();
            // The controller is looked up at the moment of the tap; if none is registered, the
            // sheet just closes.
            if (auto* c = core::find<TemplateController>())
                c->editTemplate(t);
        });
        v->addWidget(bar);
    }

private:
    // Reads m_template instead of a parameter, which works during construction because the
    // initialiser list sets it before the constructor's body runs.
    QWidget* summaryCard(QWidget* parent)
    {
        auto* card = styledBox(QStringLiteral("tplPreviewSummary"),
            QStringLiteral(
                "#tplPreviewSummary{background:white;border:1px solid rgba(103,116,137,51);border-radius:8px;}"),
            parent);
        auto* v = box::column(card, { 12, 12, 12, 12 }, 10);
        template_compact::addHeading(v, m_template, card);
        return card;
    }

    // Closes without a value, so whoever waits for the sheet learns only that it has ended.
    void dismiss()
    {
        if (auto* frame = BottomSheetFrame::enclosing(this))
            frame->dismiss();
    }

    Template m_template;
};

BottomSheetOptions tplSheetOptions(double factor)
{
    BottomSheetOptions o;
    o.topRadius = 20;
    // The product is truncated to whole pixels, in the same way as the contents compute their
    // fixed height: 724 * 0.88 = 637.12 becomes 637 in both.
    o.height = int(tplHostHeight() * factor);
    return o;
}

} // namespace

QCoro::Task<std::optional<QVariantMap>> TemplateTypeBottomSheet::show()
{
    const std::optional<QVariant> chosen = co_await sheetResult(new TemplateTypeSheetContent, tplSheetOptions(0.6));
    // A sheet closed without a choice and a result of another type both count as no choice, so the
    // caller gets either nothing or a map.
    if (!chosen || chosen->typeId() != QMetaType::QVariantMap)
        co_return std::nullopt;
    co_return chosen->toMap();
}

QCoro::Task<> TemplatePreviewBottomSheet::show(Template t)
{
    BottomSheetFrame* frame = BottomSheetFrame::open(new TemplatePreviewSheetContent(t), tplSheetOptions(0.88));
    // The wait lasts until the sheet's route has ended. If no frame was opened, or it has no
    // route, the coroutine finishes at once.
    DtOverlayRoute* route = frame ? frame->route() : nullptr;
    if (route)
        co_await route->result();
}

QString TemplatePreviewBottomSheet::inject(const QString& text)
{
    // The six keys of the variable chips; the date is the sheet's own sample.
    static const QStringList keys { QStringLiteral("name"), QStringLiteral("senders_company"),
        QStringLiteral("receivers_company"), QStringLiteral("date"), QStringLiteral("email"), QStringLiteral("phone") };
    static const QRegularExpression placeholder(QStringLiteral("\\{\\{(\\w+)\\}\\}"));
    const QMap<QString, QString>& samples = templateSampleValues();
    // The result is put together from front to back: the text before each match, the span, and
    // finally the rest. For "Hi {{name}}!" that is "Hi " from 0 to 3, the span, then "!" from 11.
    // Positions always refer to the untouched `text`, so no reverse order is needed here.
    QString out;
    qsizetype from = 0;
    auto it = placeholder.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const QString key = m.captured(1);
        // The value starts as the placeholder itself, so an unknown key such as {{city}}, or a
        // known one without a sample, stays readable but is highlighted like the others.
        QString value = m.captured(0);
        if (key == u"date")
            value = QStringLiteral("May 21, 2026");
        else if (keys.contains(key))
            value = samples.value(key, value);
        out += QStringView(text).mid(from, m.capturedStart() - from);
        // The value is joined on after arg() has filled in the colours, so a percent sign in it
        // cannot be taken for a marker.
        out += QStringLiteral("<span style=\"background-color:%1;padding:2px 6px;border-radius:6px;color:%2;\">")
                   .arg(tokens::css(tokens::kVariableHighlight), tokens::css(tokens::kWhite))
            + value + QStringLiteral("</span>");
        from = m.capturedEnd();
    }
    // Adds what follows the last match. With no match `from` is still 0, and the text comes back
    // unchanged.
    out += QStringView(text).mid(from);
    return out;
}

namespace template_compact {

// Adds two rows to `column`: icon with name, then the type, status and activity chips. `parent`
// should be the widget that `column` lays out, since the new widgets are created as its children.
void addHeading(QVBoxLayout* column, const Template& t, QWidget* parent)
{
    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    const bool whatsapp = t.templateType.toUpper() == u"WHATSAPP";
    // The WhatsApp icon is requested without a colour, while the others are given brand blue.
    QWidget* icon = SvgGenImage(typeAsset(t.templateType))
                        .svg(whatsapp ? std::nullopt : std::optional<QColor>(QColor::fromRgba(tokens::kBrandBlue)), 20,
                            20, parent);
    icon->setObjectName(QStringLiteral("tplTypeIcon"));
    icon->setProperty("asset", typeAsset(t.templateType));
    top->addWidget(icon);
    QLabel* name = profile::label(t.templateName, 16, 600, tokens::kTextOnSurface, parent);
    name->setObjectName(QStringLiteral("tplPreviewName"));
    top->addWidget(name, 1);
    column->addLayout(top);
    auto* chips = new QHBoxLayout;
    chips->setSpacing(6);
    chips->addWidget(outlinedChip(capitalised(t.templateType), QStringLiteral("tplTypeChip"), parent));
    chips->addWidget(filledChip(
        capitalised(t.templateStatus), statusColor(t.templateStatus), QStringLiteral("tplStatusChip"), parent));
    chips->addWidget(outlinedChip(
        t.isActive ? QStringLiteral("Active") : QStringLiteral("Inactive"), QStringLiteral("tplActiveChip"), parent));
    // The stretch takes the spare width, so the chips stay together on the left.
    chips->addStretch(1);
    column->addLayout(chips);
}

QString capitalised(const QString& text)
{
    return StringCasingExtension::capitalizeWords(text);
}

tokens::Colour statusColor(const QString& status)
{
    // Lower-casing first makes "Approved" and "APPROVED" the same. An empty or unlisted status
    // falls back to grey.
    const QString s = status.toLower();
    return valueFor(s,
        { { u"approved", tokens::kMaterialGreen }, { u"pending", tokens::kMaterialOrange },
            { u"rejected", tokens::kMaterialRed } },
        tokens::kSecondaryGrey);
}

QString typeAsset(const QString& type)
{
    // The type is matched in any letter case, and a type that is not listed gets the general
    // template icon.
    const QString upper = type.toUpper();
    return valueFor(upper,
        { { u"EMAIL", QStringLiteral(":/assets/svg/email.svg") },
            { u"WHATSAPP", QStringLiteral(":/assets/svg/whatsapp.svg") } },
        QStringLiteral(":/assets/svg/template_more.svg"));
}

QWidget* outlinedChip(const QString& text, const QString& objectName, QWidget* parent)
{
    QLabel* chip = profile::label(text, 12, 500, tokens::kSecondaryGrey, parent);
    chip->setObjectName(objectName);
    chip->setStyleSheet(
        QStringLiteral("QLabel{border:1px solid rgba(103,116,137,102);border-radius:10px;padding:2px 8px;}"));
    chip->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred); // as wide as its text
    return chip;
}

QWidget* filledChip(const QString& text, QRgb fill, const QString& objectName, QWidget* parent)
{
    QLabel* chip = profile::label(text, 12, 600, tokens::kWhite, parent);
    chip->setObjectName(objectName);
    // The property keeps the alpha part, whereas the style sheet below leaves it out and paints an
    // opaque chip: 0xff102030 gives "#ff102030" here and "#102030" there.
    chip->setProperty("fill", QColor::fromRgba(fill).name(QColor::HexArgb));
    // Keeps the chip visible as a small pill even when the status is empty.
    chip->setMinimumWidth(24);
    chip->setStyleSheet(QStringLiteral("QLabel{background:%1;border-radius:10px;padding:2px 8px;}")
                            .arg(QColor::fromRgba(fill).name(QColor::HexRgb)));
    chip->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred); // as wide as its text
    return chip;
}

// Expects an object with an array under "buttons". Nothing is returned when that array is absent,
// which differs from an empty list for an array without entries.
std::optional<QStringList> buttonLabels(const Template& t)
{
    if (!t.templateButtons || t.templateButtons->empty())
        return std::nullopt;
    const json::Value* list = t.templateButtons->if_contains("buttons");
    if (!list || !list->is_array())
        return std::nullopt;
    // Every entry yields one label, in order. [{"text":"Call"}, "Stop", {"id":7}] gives Call, Stop
    // and {"id":7}: the text of an object, a bare string, and otherwise the entry's own JSON. An
    // object whose text is null is also written out as JSON.
    QStringList out;
    for (const json::Value& item : list->get_array()) {
        const json::Value* text = item.is_object() ? item.get_object().if_contains("text") : nullptr;
        if (text && !text->is_null())
            out.append(json::displayText(*text));
        else
            out.append(
                item.is_string() ? json::toQString(item.get_string()) : QString::fromUtf8(json::serialize(item)));
    }
    return out;
}

QPushButton* editTemplateButton(const QString& objectName, QWidget* parent)
{
    auto* edit = new QPushButton(parent);
    edit->setObjectName(objectName);
    // The button has no text of its own, as the caption is a child label, so assistive tools need
    // the name set here.
    edit->setAccessibleName(QStringLiteral("Edit Template"));
    edit->setFixedHeight(48);
    edit->setCursor(Qt::PointingHandCursor);
    edit->setStyleSheet(QStringLiteral("QPushButton{background:%1;border:none;border-radius:8px;}")
                            .arg(tokens::css(tokens::kBrandBlue)));
    auto* row = box::row(edit, { 8, 0, 8, 0 }, 6);
    row->addStretch(1);
    row->addWidget(new MaterialIcon(QStringLiteral("edit"), 18, Qt::white, edit));
    row->addWidget(profile::label(QStringLiteral("Edit Template"), 14, 600, tokens::kWhite, edit));
    row->addStretch(1);
    // As with the type options, the icon and caption must not catch clicks meant for the button,
    // so this runs after they have been added.
    for (QWidget* child : edit->findChildren<QWidget*>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    return edit;
}

EditTemplateBar editTemplateBar(
    const QString& barName, int bottomMargin, QPushButton* other, const QString& editName, QWidget* parent)
{
    auto* bar = styledBox(barName,
        QStringLiteral("#%1{background:white;border-top:1px solid %2;}").arg(barName, tokens::css(tokens::kBorderGrey)),
        parent);
    auto* row = box::row(bar, { 16, 10, 16, bottomMargin }, 12);
    // The bar takes over the caller's button, so the caller must neither delete it nor place it
    // elsewhere.
    other->setParent(bar);
    QPushButton* edit = editTemplateButton(editName, bar);
    // Equal stretch factors let the two buttons share the width, with the caller's on the left.
    row->addWidget(other, 1);
    row->addWidget(edit, 1);
    return { bar, edit };
}

// Prepares the shared controller for a new template and opens its form. Without a registered
// controller nothing happens, not even the navigation.
void startNewTemplate(const QVariantMap& result)
{
    auto* c = core::find<TemplateController>();
    if (!c)
        return;
    // A map without a type counts as e-mail; one without a name gives an empty template name.
    const QString type = result.value(QStringLiteral("type"), QStringLiteral("EMAIL")).toString();
    c->templateName = result.value(QStringLiteral("name")).toString();
    c->templateType = type;
    // Emptying the id is what makes the form open under its "Create" title. The reset has to come
    // before the navigation, because the form reads the id and the texts while it is being built.
    c->editingTemplateId = std::nullopt;
    c->clearTemplateForm();
    // The comparison is exact, in the upper case that the type sheet delivers; any value other
    // than "EMAIL" leads to the WhatsApp form.
    core::Navigator::instance().to(
        type == u"EMAIL" ? QStringLiteral("/add-email-template") : QStringLiteral("/add-whatsapp-template"));
}

} // namespace template_compact
