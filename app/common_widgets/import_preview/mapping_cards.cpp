/*
 * Builds the cards of a column-mapping step from values given at construction. ColumnMappingCard
 * puts the others together: a badge, sample lines and an attribute dropdown, plus a country code
 * field for phone attributes. Choices travel outwards through callbacks, and the widgets do not
 * change what they show in response. The owner therefore has to store a choice and build the card
 * again for it to appear.
 */
#include "common_widgets/import_preview/mapping_cards.h"
#include "utils/shown_text.h"

#include "common_widgets/bottom_sheet/custom_bottom_sheet.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/progress/fraction_bar.h"
#include "core/lifetime.h"
#include "utils/design_tokens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// No word wrap here, so a long text stays on one line.
QLabel* mappingCardLabel(const QString& text, const QString& style, QWidget* parent)
{
    auto* label = new QLabel(shown_text::forLabel(text), parent);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(style);
    return label;
}

// Stands for "nothing chosen" and is also the text shown for it, so an option with exactly this
// text is never treated as a real choice.
const QString kSelectAttribute = QStringLiteral("Select attribute");

} // namespace

MappingProgressCard::MappingProgressCard(int mapped, int total, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("mappingProgressCard"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("#mappingProgressCard{background:white;border:1px solid %1;border-radius:8px;}")
                      .arg(tokens::css(tokens::kBorderGrey)));
    // Dividing as doubles keeps the fraction: 3 of 4 gives 0.75 where whole numbers would give 0.
    // The clamp limits only the bar; 5 of 4 fills it to 1.0 while the count still reads "5/4". A
    // total of 0 skips the division.
    m_fill = total > 0 ? std::clamp(double(mapped) / double(total), 0.0, 1.0) : 0.0;
    auto* layout = box::column(this, { 14, 12, 14, 12 }, 8);
    auto* line = new QHBoxLayout;
    line->addWidget(mappingCardLabel(QStringLiteral("File Mapped"),
        QStringLiteral("color:%1;font-weight:600;").arg(tokens::css(tokens::kTextPrimarySlate)), this));
    line->addStretch(1);
    m_count = mappingCardLabel(QStringLiteral("%1/%2").arg(mapped).arg(total),
        QStringLiteral("color:%1;font-weight:600;").arg(tokens::css(tokens::kAccentBlue)), this);
    m_count->setObjectName(QStringLiteral("mappingCount"));
    line->addWidget(m_count);
    layout->addLayout(line);
    layout->addWidget(new FractionBar(m_fill, 6, tokens::kBorderGrey, tokens::kAccentBlue, this));
}

// Only the mapped form has an icon; the other is the label alone, in grey.
MappingStatusBadge::MappingStatusBadge(bool mapped, QWidget* parent)
    : QWidget(parent)
    , m_label(new QLabel(mapped ? QStringLiteral("Mapped") : QStringLiteral("Not Mapped"), this))
{
    setObjectName(QStringLiteral("mappingStatusBadge"));
    auto* layout = box::row(this, { 0, 0, 0, 0 }, 4);
    if (mapped)
        layout->addWidget(
            new MaterialIcon(QStringLiteral("check_circle"), 14, QColor::fromRgba(tokens::kSuccessGreen), this));
    m_label->setTextFormat(Qt::PlainText);
    m_label->setStyleSheet(mapped
            ? QStringLiteral("color:%1;font-size:12px;font-weight:600;").arg(tokens::css(tokens::kSuccessGreen))
            : QStringLiteral("color:%1;font-size:12px;").arg(tokens::css(tokens::kTextCaptionSlate)));
    layout->addWidget(m_label);
}

QString MappingStatusBadge::text() const
{
    return m_label->text();
}

SampleDataRow::SampleDataRow(const QStringList& samples, QWidget* parent)
    : QWidget(parent)
{
    auto* layout = box::column(this, { 0, 0, 0, 0 }, 4);
    for (const QString& sample : samples) {
        // An empty cell is shown as a dash, so its line stays visible and the samples keep their
        // places.
        auto* line = mappingCardLabel(sample.isEmpty() ? QStringLiteral("—") : sample,
            QStringLiteral("color:%1;background:%2;border-radius:6px;padding:6px 8px;")
                .arg(tokens::css(tokens::kTextSlateDark), tokens::css(tokens::kSurfaceMuted)),
            this);
        line->setObjectName(QStringLiteral("sampleLine"));
        layout->addWidget(line);
    }
}

AttributeDropdown::AttributeDropdown(
    std::optional<QString> value, QStringList options, std::function<void(const QString&)> onChanged, QWidget* parent)
    : QWidget(parent)
    , m_options(std::move(options))
    , m_onChanged(std::move(onChanged))
    , m_button(new QPushButton(this))
{
    setObjectName(QStringLiteral("attributeDropdown"));
    auto* layout = box::row(this, { 0, 0, 0, 0 });
    layout->addWidget(m_button);
    m_button->setCursor(Qt::PointingHandCursor);
    m_button->setMinimumHeight(44);
    // A value missing from the options falls back to the prompt, so a stored attribute that is no
    // longer offered looks unselected. `m_shown` is set here and nowhere else, so it does not
    // follow a later choice.
    const bool shown = value && *value != kSelectAttribute && m_options.contains(*value);
    m_shown = shown ? *value : kSelectAttribute;
    // The text and the arrow sit as the kit's picker field has them.
    m_button->setStyleSheet(
        QStringLiteral("QPushButton{padding:0;border:1px solid %1;border-radius:8px;background:white;}")
            .arg(tokens::css(tokens::kBorderGrey)));
    auto* row = box::row(m_button, { 12, 0, 12, 0 }, 8);
    auto* text = new QLabel(m_shown, m_button);
    text->setObjectName(QStringLiteral("attributeText"));
    text->setTextFormat(Qt::PlainText);
    // The label and the arrow lie on top of the button; without this attribute they could take the
    // mouse events meant for it.
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    text->setStyleSheet(QStringLiteral("border:none;background:transparent;color:%1;")
                            .arg(shown ? tokens::css(tokens::kTextPrimarySlate) : tokens::css(tokens::kDisabledText)));
    row->addWidget(text, 1);
    auto* arrow
        = new MaterialIcon(QStringLiteral("keyboard_arrow_down"), 22, tokens::color(tokens::kSecondaryGrey), m_button);
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(arrow);
    connect(m_button, &QPushButton::clicked, this, [this] {
        // The dropdown may be destroyed while the sheet is open, for example when its owner
        // rebuilds the cards. The guarded pointer then turns null and the choice is dropped.
        QPointer<AttributeDropdown> self(this);
        // The lambda captures nothing on purpose of lifetime: the coroutine outlives this closure,
        // and captures would die with it. The items come in as a by-value parameter, which lives
        // in the coroutine's own frame.
        auto pick = [](QStringList items) -> QCoro::Task<std::optional<QString>> {
            SingleSheetOptions<QString> sheet;
            sheet.heightFactor = 0.6;
            co_return co_await CustomBottomSheet::showSingle<QString>(
                [](const QString& s) { return s; }, std::move(items), QStringLiteral("Select Attribute"), sheet);
        };
        // An empty result reports nothing. Choosing the option already shown does call the
        // callback, so the owner must accept an unchanged value.
        core::lifetimeOf(this).then(pick(m_options), [self](const std::optional<QString>& chosen) {
            if (self && chosen && self->m_onChanged)
                self->m_onChanged(*chosen);
        });
    });
}

// `isMapped` drives only the badge and is not checked against `selectedAttribute`; the caller
// keeps the two in step.
ColumnMappingCard::ColumnMappingCard(Options o, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("columnMappingCard"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("#columnMappingCard{background:white;border:1px solid %1;border-radius:10px;}")
                      .arg(tokens::css(tokens::kBorderGrey)));
    auto* layout = box::column(this, { 14, 12, 14, 14 }, 8);
    auto* head = new QHBoxLayout;
    auto* name = mappingCardLabel(o.columnName,
        QStringLiteral("color:%1;font-weight:600;font-size:14px;").arg(tokens::css(tokens::kTextPrimarySlate)), this);
    name->setObjectName(QStringLiteral("columnName"));
    head->addWidget(name, 1);
    m_badge = new MappingStatusBadge(o.isMapped, this);
    head->addWidget(m_badge);
    layout->addLayout(head);
    const QString caption = QStringLiteral("color:%1;font-size:12px;").arg(tokens::css(tokens::kTextCaptionSlate));
    if (!o.samples.isEmpty()) {
        layout->addWidget(mappingCardLabel(QStringLiteral("Data"), caption, this));
        layout->addWidget(new SampleDataRow(o.samples, this));
    }
    layout->addWidget(mappingCardLabel(QStringLiteral("Attribute"), caption, this));
    // Works on a copy, because the phone test below needs the original attribute. "Skip this
    // column" must be among the options, or the dropdown shows its prompt instead. The translation
    // goes one way: onAttributeChanged gets the picked option as it is, not "ignore".
    std::optional<QString> shown = o.selectedAttribute;
    if (shown && *shown == u"ignore")
        shown = QStringLiteral("Skip this column");
    m_dropdown = new AttributeDropdown(shown, o.options, o.onAttributeChanged, this);
    layout->addWidget(m_dropdown);
    // Matches any attribute with "phone" in it, whatever the case, such as "Phone Number" or
    // "telephone". For others the field is not created and its accessor returns null.
    if (o.selectedAttribute && o.selectedAttribute->toLower().contains(u"phone")) {
        layout->addWidget(mappingCardLabel(QStringLiteral("Default Country Code"), caption, this));
        m_country = new QLineEdit(o.countryCode.value_or(QString()), this);
        m_country->setObjectName(QStringLiteral("countryCodeField"));
        // Only a hint: an untouched field without a given code has an empty text, not "91".
        m_country->setPlaceholderText(QStringLiteral("91"));
        // Allows up to four digits. Empty input is acceptable too, so clearing the field also
        // counts as a finished edit.
        m_country->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), m_country));
        const QString given = o.countryCode.value_or(QString());
        auto report = o.onCountryCodeChanged;
        // Finishing an edit includes leaving the field, so the comparison keeps a mere visit from
        // being reported. It is made with the code the card was built with, not the last one
        // reported. The callback and the code are captured by value, since the options are gone
        // once the constructor returns.
        connect(m_country, &QLineEdit::editingFinished, this, [this, given, report] {
            if (report && m_country->text() != given)
                report(m_country->text());
        });
        layout->addWidget(m_country);
    }
}
