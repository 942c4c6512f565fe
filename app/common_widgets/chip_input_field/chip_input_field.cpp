/*
 * Shows a list of texts as removable chips above an input row that proposes new ones. The widget
 * never edits its list itself: the Add button and the field's submission both go through `submit`,
 * which reports to `onAdd`, and a chip's cross reports to `onRemove`. The owner answers by calling
 * `setItems`, which stores the new list and rebuilds the chips. When the list is empty, a short
 * message takes the chips' place.
 */
#include "common_widgets/chip_input_field/chip_input_field.h"
#include "utils/shown_text.h"

#include "common_widgets/app_text_field/app_text_field.h"
#include "common_widgets/app_text_field/outline_frame.h"
#include "common_widgets/layout/box_layouts.h"
#include "core/text_editing_controller.h"
#include "common_widgets/desktop_base/dt_secondary_button.h"
#include "common_widgets/desktop_base/flow_layout.h"
#include "common_widgets/details_widgets/section_label.h"
#include "common_widgets/icons/material_icon.h"
#include "utils/app_text_style.h"
#include "utils/design_tokens.h"
#include "utils/screen_util.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr tokens::Colour kEmptyGrey = tokens::kPlaceholderGrey;

// One chip: its text and a cross, on a rounded background painted by hand. It knows nothing of the
// list; a click on the cross only runs the callback it was given.
class AppChip : public QWidget {
public:
    AppChip(const QString& text, QColor color, std::function<void()> onRemove, QWidget* parent)
        : QWidget(parent)
        , m_color(color)
    {
        setObjectName(QStringLiteral("appChip"));
        auto* row = box::row(this,
            { qRound(ScreenUtil::w(10)), qRound(ScreenUtil::h(4)), qRound(ScreenUtil::w(10)),
                qRound(ScreenUtil::h(4)) },
            qRound(ScreenUtil::w(4)));
        auto* label = new QLabel(shown_text::forLabel(text, 1), this);
        label->setTextFormat(Qt::PlainText);
        label->setObjectName(QStringLiteral("appChipText"));
        AppTextStyle::text12StyleW500().withColor(color).applyTo(label);
        row->addWidget(label);
        auto* cross = new QPushButton(this);
        cross->setObjectName(QStringLiteral("appChipRemove"));
        cross->setCursor(Qt::PointingHandCursor);
        // The cross scales with the screen but never drops below 10. The button is 2 larger than
        // the icon, which is moved by 1 to sit in its middle.
        const int size = std::max(10, qRound(ScreenUtil::sp(12)));
        cross->setFixedSize(size + 2, size + 2);
        cross->setFlat(true);
        cross->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
        auto* icon = new MaterialIcon(QStringLiteral("close"), size, color, cross);
        // The icon covers most of the button, so it must let mouse events through for the button
        // to receive the click.
        icon->setAttribute(Qt::WA_TransparentForMouseEvents);
        icon->move(1, 1);
        connect(cross, &QPushButton::clicked, this, [onRemove] {
            if (onRemove)
                onRemove();
        });
        row->addWidget(cross);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor fill = m_color;
        // The same colour serves text, cross and background, so the background takes it at a tenth
        // of its opacity to keep the text readable.
        fill.setAlphaF(0.1f);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        const double r = ScreenUtil::r(4);
        p.drawRoundedRect(rect(), r, r);
    }

private:
    QColor m_color;
};

} // namespace

// Turns the add label into the message for an empty list: "Add Tag" loses "Add " and becomes "No
// tags yet". The search is case-sensitive and removes the first match wherever it stands; a label
// without it is used whole, so "Skill" gives "No skills yet". The plural is a plain "s", so the
// label should hold a singular noun that takes one.
QString ChipInputField::emptyText(const QString& addLabel)
{
    QString noun = addLabel;
    const qsizetype at = noun.indexOf(QLatin1String("Add "));
    if (at >= 0)
        noun.remove(at, 4);
    return QStringLiteral("No ") + noun.toLower() + QStringLiteral("s yet");
}

// Options are moved into `m_o` first, and everything after reads them from there. `rebuildChips`
// comes last because it needs both the flow layout and the empty message to exist.
ChipInputField::ChipInputField(Options options, QWidget* parent)
    : QWidget(parent)
    , m_o(std::move(options))
{
    setObjectName(QStringLiteral("chipInputField"));
    auto* column = box::column(this, { 0, 0, 0, 0 }, 0);
    if (m_o.sectionLabel)
        column->addWidget(new SectionLabel(*m_o.sectionLabel, this));

    auto* frame = new OutlineFrame(this);
    frame->setObjectName(QStringLiteral("chipBox"));
    frame->setFill(Qt::white);
    frame->setBorder(FieldBorder::side(tokens::kChipBorder));
    frame->setRadius(ScreenUtil::r(4));
    frame->setMinimumHeight(qRound(ScreenUtil::h(44)));
    m_box = frame;
    const int pad = qRound(ScreenUtil::r(10));
    auto* boxLayout = box::column(frame, { pad, pad, pad, pad });
    auto* chips = new QWidget(frame);
    // The chips get a widget of their own, so that the whole group can be hidden when there are
    // none; `rebuildChips` reaches it as the layout's parent widget.
    m_flow = new FlowLayout(chips, qRound(ScreenUtil::w(6)));
    m_flow->setContentsMargins(0, 0, 0, 0);
    boxLayout->addWidget(chips);
    m_empty = new QLabel(emptyText(m_o.addLabel), frame);
    m_empty->setTextFormat(Qt::PlainText);
    m_empty->setObjectName(QStringLiteral("chipEmpty"));
    AppTextStyle::text12StyleW400().withColor(tokens::color(kEmptyGrey)).applyTo(m_empty);
    boxLayout->addWidget(m_empty);
    column->addWidget(frame);
    column->addSpacing(qRound(ScreenUtil::h(8)));

    auto* row = new QHBoxLayout;
    row->setSpacing(qRound(ScreenUtil::w(6)));
    AppTextField::Options io;
    io.hintText = m_o.hintText;
    io.isDense = true;
    io.borderColor = tokens::color(tokens::kBorderGrey);
    io.borderRadius = 4;
    io.textInputAction = TextInputAction::done;
    io.contentPadding = QMargins(10, 8, 10, 8);
    io.onFieldSubmitted = [this](const QString&) { submit(); };
    m_input = new AppTextField(std::move(io), this);
    m_input->setObjectName(QStringLiteral("chipInput"));
    row->addWidget(m_input, 1);
    QAbstractButton* add = nullptr;
    if (m_o.look == Look::Desktop) {
        // The button is at least 36 high and grows with the input's size hint, so the input has to
        // be created before it.
        add = new DtSecondaryButton(
            QString(), QStringLiteral("Add"), [this] { submit(); }, std::max(36, m_input->sizeHint().height()), this);
    } else {
        auto* compact = new QPushButton(QStringLiteral("Add"), this);
        compact->setCursor(Qt::PointingHandCursor);
        const TextStyle addStyle = AppTextStyle::text14StyleW600().withColor(tokens::color(tokens::kTextOnSurface));
        compact->setFont(addStyle.font());
        // The two colours fill %1 and %2 in one call; each later `arg` fills the lowest number
        // left, so radius, vertical padding and horizontal padding must stay in this order.
        compact->setStyleSheet(QStringLiteral("QPushButton { background: white; color: %1; border: 1px solid %2;"
                                              " border-radius: %3px; padding: %4px %5px; }")
                                   .arg(addStyle.color.name(), tokens::color(tokens::kBorderGrey).name())
                                   .arg(qRound(ScreenUtil::r(4)))
                                   .arg(qRound(ScreenUtil::h(10)))
                                   .arg(qRound(ScreenUtil::w(14))));
        connect(compact, &QPushButton::clicked, this, [this] { submit(); });
        add = compact;
    }
    add->setObjectName(QStringLiteral("chipAdd"));
    row->addWidget(add);
    column->addLayout(row);
    rebuildChips();
}

// Replaces the whole list without calling `onAdd` or `onRemove`, so an owner may call it from
// inside either callback. Text being typed in the input is left alone.
void ChipInputField::setItems(const QStringList& items)
{
    m_o.items = items;
    rebuildChips();
}

void ChipInputField::rebuildChips()
{
    // Later, not now: the chip whose cross was pressed may still be in its click.
    while (QLayoutItem* item = m_flow->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // Deferred deletion leaves the old chip alive until control returns to the event loop;
            // hiding it keeps it from showing among the new ones meanwhile.
            w->hide();
            w->deleteLater();
        }
        // Deleting the layout item does not delete its widget, and `takeAt` has handed the item
        // over, so both need their own clean-up.
        delete item;
    }
    for (const QString& text : std::as_const(m_o.items)) {
        // The text is captured by value because `onRemove` may lead to `setItems`, which replaces
        // the list it came from. Chips with equal texts report the same value, so the owner cannot
        // tell which of them was clicked.
        auto onRemove = [this, text] {
            if (m_o.onRemove)
                m_o.onRemove(text);
        };
        m_flow->addWidget(new AppChip(text, m_o.chipColor, onRemove, m_flow->parentWidget()));
    }
    // Exactly one of the two is visible: the chips or the empty message.
    m_flow->parentWidget()->setVisible(!m_o.items.isEmpty());
    m_empty->setVisible(m_o.items.isEmpty());
}

void ChipInputField::submit()
{
    // Surrounding spaces are dropped, so "  red " is reported as "red". Blank input returns early
    // and stays in the field. A text already in the list is reported like any other; refusing
    // duplicates is left to the owner.
    const QString text = m_input->text().trimmed();
    if (text.isEmpty())
        return;
    if (m_o.onAdd)
        m_o.onAdd(text);
    // Clears the field whether or not the owner accepted the text, and also when no `onAdd` was
    // given.
    m_input->controller()->clear();
}
