/*
 * Paints the chip and turns a menu pick into one of the caller's callbacks. matched() looks the
 * value up anew for each measure and paint, so text, colour and width follow the caller's list
 * with no copy kept here. A release over the chip runs openMenu(), whose pick goes to choose(),
 * which tells "Add", the extra entry and ordinary values apart. A pick does not alter the stored
 * value, so the chip itself goes on showing the one it was built with.
 */
#include "common_widgets/priority_dropdown/priority_dropdown.h"
#include "utils/shown_text.h"

#include "common_widgets/bottom_sheet/bottom_sheet_frame.h"
#include "common_widgets/desktop_base/dt_menu.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/overlay/overlay_host.h"
#include "core/observable.h"
#include "utils/app_text_style.h"
#include "utils/conversions.h"
#include "utils/design_tokens.h"
#include "utils/log.h"
#include "utils/svg_gen_image.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kMenuRowHeight = 48;
constexpr int kPriorityDropdownGap = 4;
constexpr int kPriorityDropdownIconSize = 14;

// One editor shared by every dropdown in the process. It is empty until setOptionEditor() is
// called, and being created on first use it does not depend on the order in which statics are set
// up.
PriorityDropdown::OptionEditor& optionEditor()
{
    static PriorityDropdown::OptionEditor editor;
    return editor;
}

TextStyle chipStyle(const QColor& color)
{
    return AppTextStyle::text12StyleW500().withColor(color);
}

} // namespace

PriorityDropdown::PriorityDropdown(Options options, QWidget* parent)
    : QWidget(parent)
    , m_o(std::move(options))
{
    setObjectName(QStringLiteral("priorityDropdown"));
    setCursor(m_o.enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    // The chip's width depends on the matched label, so a list change needs a new layout as well
    // as a repaint. The list is held by plain pointer and read on each paint, so it must outlive
    // this widget.
    if (m_o.options)
        m_o.options->changes(m_lifetime, [this](const QList<DropdownOptionModel>&) {
            updateGeometry();
            update();
        });
}

void PriorityDropdown::setOptionEditor(OptionEditor editor)
{
    optionEditor() = std::move(editor);
}

// The value is tried against the whole list before the placeholder is. A value that is not in the
// list therefore falls back to the option named by the placeholder: value "x" with placeholder
// "Low" shows the option "Low" in its colour. The first match wins, and null means no option fits.
// The result points into the list, so don't keep it past a change there.
const DropdownOptionModel* PriorityDropdown::matched() const
{
    if (!m_o.options)
        return nullptr;
    const QList<DropdownOptionModel>& all = m_o.options->peek();
    if (m_o.value)
        for (const DropdownOptionModel& o : all)
            if (o.value == *m_o.value)
                return &o;
    for (const DropdownOptionModel& o : all)
        if (o.label == m_o.placeholder || o.value == m_o.placeholder)
            return &o;
    return nullptr;
}

QString PriorityDropdown::chipText() const
{
    const DropdownOptionModel* m = matched();
    return m ? m->label : m_o.placeholder;
}

QColor PriorityDropdown::chipColor() const
{
    const DropdownOptionModel* m = matched();
    return m ? HexColorX::fromHEXOr(m->colorHex) : tokens::color(tokens::kNeutralGrey);
}

QString PriorityDropdown::shownText() const
{
    return m_o.labelPrefix ? *m_o.labelPrefix + QStringLiteral(" : ") + chipText() : chipText();
}

// Text 60 px wide gives 10 + 60 + 10 = 80, and 98 with the gap and icon of an enabled chip. The
// width stops at 260, beyond which paintEvent() elides the text.
QSize PriorityDropdown::sizeHint() const
{
    const QFontMetrics fm(chipStyle(Qt::black).font());
    int w = 10 + fm.horizontalAdvance(shownText()) + 10;
    if (m_o.enabled)
        w += kPriorityDropdownGap + kPriorityDropdownIconSize;
    return QSize(std::min(w, 260), fm.height() + 10);
}

void PriorityDropdown::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor color = chipColor();
    QColor fill = color;
    fill.setAlphaF(0.12f);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(rect()), 6, 6);
    const TextStyle style = chipStyle(color);
    p.setFont(style.font());
    p.setPen(color);
    // Undoes the sum in sizeHint(): of 98 px, 20 go to the sides and 18 to gap and icon, which
    // leaves 60 for the text. Change both together, or the text is cut short or leaves a hole.
    QRect textBox = rect().adjusted(10, 0, -10, 0);
    if (m_o.enabled)
        textBox.setRight(textBox.right() - kPriorityDropdownGap - kPriorityDropdownIconSize);
    p.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter,
        shown_text::elided(QFontMetrics(style.font()), shownText(), Qt::ElideRight, textBox.width()));
    if (!m_o.enabled)
        return;
    const QRectF icon(textBox.right() + kPriorityDropdownGap, (height() - kPriorityDropdownIconSize) / 2.0,
        kPriorityDropdownIconSize, kPriorityDropdownIconSize);
    // Rendered for the screen's pixel ratio, so the icon stays sharp on a scaled display.
    if (!m_o.iconAsset.isEmpty())
        p.drawPixmap(icon.topLeft(),
            SvgGenImage(m_o.iconAsset)
                .render(QSize(kPriorityDropdownIconSize, kPriorityDropdownIconSize), color, devicePixelRatioF()));
    else
        icons::paint(p, icon, QStringLiteral("arrow_drop_down"), color);
}

void PriorityDropdown::mousePressEvent(QMouseEvent* event)
{
    // The press is the pill's: a tile or row under it never counts it as
    // its own tap or the start of a long press.
    if (event->button() == Qt::LeftButton && m_o.enabled)
        event->accept();
    else
        QWidget::mousePressEvent(event);
}

// Having accepted the press, the chip gets the release even when the pointer has left it. The
// position check lets the user cancel by dragging off.
void PriorityDropdown::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_o.enabled)
        openMenu();
}

DtMenu* PriorityDropdown::menu() const
{
    return m_menu;
}

void PriorityDropdown::openMenu()
{
    if (!m_o.enabled)
        return;
    QList<DtMenuItem> items;
    QFont regular = AppTextStyle::text14StyleW400().font();
    if (m_o.options) {
        for (const DropdownOptionModel& o : m_o.options->peek()) {
            DtMenuItem item;
            item.text = o.label;
            item.value = o.value;
            item.dot = HexColorX::fromHEXOr(o.colorHex);
            item.dotSize = 12;
            item.height = kMenuRowHeight;
            item.font = regular;
            items << item;
        }
    }
    // The entry's label doubles as its value, which is how choose() knows it again, so no option
    // in the list may use that text as its value.
    if (m_o.onExtraOption) {
        DtMenuItem extra;
        extra.text = m_o.extraOptionLabel;
        extra.value = m_o.extraOptionLabel;
        extra.height = kMenuRowHeight;
        extra.font = AppTextStyle::text14StyleW700().font();
        items << extra;
    }
    if (m_o.onAddNew) {
        DtMenuItem divider;
        divider.kind = DtMenuItem::Kind::Divider;
        divider.height = 1;
        items << divider;
        DtMenuItem add;
        add.kind = DtMenuItem::Kind::AddEntry;
        add.text = QStringLiteral("Add");
        add.value = QString::fromLatin1(kAddNewValue);
        add.height = kMenuRowHeight;
        items << add;
    }
    DtMenuOptions options;
    options.maxHeight = m_o.maxMenuHeight;
    // The items were built from the list as it is now; a later change to the list updates the chip
    // but not the open menu.
    m_menu = DtMenu::open(this, std::move(items), options);
    if (!m_menu)
        return;
    QPointer<PriorityDropdown> self(this);
    connect(m_menu, &DtMenu::picked, this, [self](const QVariant& value) {
        if (self)
            self->choose(value.toString());
    });
}

// The reserved "Add" value is tested first, then the extra entry, and what remains goes to
// `onChanged`: "high" arrives there as "high".
void PriorityDropdown::choose(const QString& value)
{
    if (value == QLatin1String(kAddNewValue)) {
        const OptionEditor& editor = optionEditor();
        if (!editor) {
            qCWarning(lcApp) << "No option editor is registered";
            return;
        }
        QWidget* form = editor(m_o.subCategory, m_o.category);
        OverlayHost* host = OverlayHost::instance();
        if (!form || !host) {
            // No sheet has taken the form over yet, so it has to be deleted here. If the form is
            // the missing part, deleting null does nothing.
            delete form;
            return;
        }
        BottomSheetOptions sheet;
        sheet.height = int(host->height() * 0.8);
        BottomSheetFrame* frame = BottomSheetFrame::open(form, sheet);
        if (!frame)
            return;
        // Saved or not, the caller hears that the editor closed.
        auto onAddNew = m_o.onAddNew;
        // The application is the context and the callback is a copy, so the caller is told even if
        // this chip is destroyed while the sheet is open; capturing `this` would break that. The
        // queued call runs from the event loop once the closing code has returned, so the caller
        // may rebuild its widgets in it.
        connect(frame->layer(), &OverlayLayer::aboutToClose, QCoreApplication::instance(), [onAddNew] {
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [onAddNew] {
                    if (onAddNew)
                        onAddNew();
                },
                Qt::QueuedConnection);
        });
        return;
    }
    // Ends here even without a handler, so the extra entry's label never reaches `onChanged` as if
    // it were an option's value.
    if (!m_o.extraOptionLabel.isEmpty() && value == m_o.extraOptionLabel) {
        if (m_o.onExtraOption)
            m_o.onExtraOption();
        return;
    }
    if (m_o.onChanged)
        m_o.onChanged(value);
}
