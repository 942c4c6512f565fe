/*
 * Builds the template picker and the message preview as bottom sheets and hands them, with a
 * loading layer, to the entry flow as its steps. The picker follows the template controller's
 * list, loading flag and error, and rebuilds its whole body when one of them changes. Each sheet
 * answers by dismissing its frame with a QVariant, which the two show() coroutines turn into a
 * typed optional; no value means the sheet closed without an answer.
 */
#include "pages/shared/records/whatsapp_template_sheets.h"

#include "common_widgets/bottom_sheet/bottom_sheet_frame.h"
#include "common_widgets/bottom_sheet/sheet_result.h"
#include "common_widgets/desktop_base/dt_fill.h"
#include "common_widgets/icons/icon_button.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/overlay/overlay_host.h"
#include "common_widgets/primary_button/primary_button.h"
#include "common_widgets/profile/profile_widgets.h"
#include "common_widgets/progress/circular_progress.h"
#include "common_widgets/styled_button/styled_button.h"
#include "common_widgets/tap/on_tap.h"
#include "common_widgets/template_rich_text_editor/template_html.h"
#include "common_widgets/workspace/compact_list_frame.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "controller/templates/whatsapp_template_controller.h"
#include "core/lifetime.h"
#include "core/service_locator.h"
#include "utils/design_tokens.h"

#include <QButtonGroup>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QToolButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The close icon, the centred title and the divider under them.
QWidget* waSheetHeader(const QString& title, std::function<void()> onClose, QWidget* parent)
{
    auto* header = new QWidget(parent);
    auto* v = box::column(header, QMargins(0, 0, 0, 0), 0);
    auto* row = box::row(nullptr, QMargins(8, 8, 8, 8));
    QToolButton* close = centredGlyphButton(
        QSize(36, 36),
        [](QWidget* on) -> QWidget* {
            return new MaterialIcon(QStringLiteral("close"), 22, QColor::fromRgba(tokens::kTextStandard), on);
        },
        header);
    close->setObjectName(QStringLiteral("waSheetClose"));
    QObject::connect(close, &QToolButton::clicked, header, std::move(onClose));
    row->addWidget(close);
    QLabel* t = profile::label(title, 16, 600, tokens::kTextOnSurface, header);
    t->setObjectName(QStringLiteral("waSheetTitle"));
    t->setAlignment(Qt::AlignCenter);
    row->addWidget(t, 1);
    // An empty widget as large as the close button balances the row, so the title, which takes the
    // remaining width, is centred on the sheet and not just in the space beside the button.
    auto* balance = new QWidget(header);
    balance->setFixedSize(36, 36);
    row->addWidget(balance);
    v->addLayout(row);
    v->addWidget(dt::horizontalDivider(header));
    return header;
}

int waSheetHeight()
{
    // The fraction is cut off: a host 801 high gives 480. The height is taken when a sheet is
    // built, so a later resize of the window does not change the fixed height set from it. Without
    // a host, 420 is used.
    OverlayHost* host = OverlayHost::instance();
    return host ? int(host->height() * 0.6) : 420;
}

// One template of the picker: its radio, the title in bold when there is one
// and the text in grey; a tap anywhere on the row chooses it.
class WhatsAppTemplateRow : public OnTap<QWidget> {
public:
    // The tap handler is passed to the base before m_radio is set, which works because it reads
    // the member only when a tap comes, after the constructor has run. Checking the radio goes
    // through the button group, so a tap on the row and a click on the radio select in the same
    // way.
    WhatsAppTemplateRow(int index, const QString& title, const QString& text, QButtonGroup* group, QWidget* parent)
        : OnTap([this] { m_radio->setChecked(true); }, parent)
    {
        setObjectName(QStringLiteral("waTemplateRow:") + QString::number(index));
        setCursor(Qt::PointingHandCursor);
        auto* row = box::row(this, QMargins(12, 10, 16, 10), 8);
        m_radio = new QRadioButton(this);
        m_radio->setObjectName(QStringLiteral("waTemplateRadio"));
        // The row's index is its id in the group, and the same index finds its text in the
        // picker's m_texts.
        group->addButton(m_radio, index);
        row->addWidget(m_radio, 0, Qt::AlignTop);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(4);
        if (!title.isEmpty()) {
            QLabel* t = profile::label(title, 14, 700, tokens::kTextOnSurface, this);
            t->setObjectName(QStringLiteral("waTemplateTitle"));
            t->setWordWrap(true);
            texts->addWidget(t);
        }
        QLabel* b = profile::label(text, 13, 400, tokens::kSecondaryGrey, this);
        b->setObjectName(QStringLiteral("waTemplateBody"));
        b->setWordWrap(true);
        texts->addWidget(b);
        row->addLayout(texts, 1);
    }

private:
    QRadioButton* m_radio;
};

// Keeps three things in step: the rows on show, their ids in the button group and the texts in
// m_texts. They are renewed together in rebuild(), so an id is valid only until the next rebuild.
class WhatsAppTemplatePicker : public QWidget {
public:
    WhatsAppTemplatePicker(QString contactName)
        : m_name(std::move(contactName))
        , m_ctrl(core::findOrPut<WhatsAppTemplateController>())
    {
        setObjectName(QStringLiteral("whatsAppTemplateSheet"));
        setFixedHeight(waSheetHeight());
        auto* v = box::column(this, QMargins(0, 0, 0, 0), 0);
        v->addWidget(waSheetHeader(
            QStringLiteral("Select Template"), [this] { BottomSheetFrame::enclosing(this)->dismiss(); }, this));
        m_scroll = new QScrollArea(this);
        m_scroll->setObjectName(QStringLiteral("waTemplateList"));
        m_scroll->setWidgetResizable(true);
        m_scroll->setFrameShape(QFrame::NoFrame);
        m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        v->addWidget(m_scroll, 1);
        auto* footer = new QWidget(this);
        auto* f = box::column(footer, QMargins(16, 8, 16, 16));
        PrimaryButton::Options o;
        o.label = QStringLiteral("Next");
        o.backgroundColor = QColor::fromRgba(tokens::kTextStandard);
        o.onPressed = [this] { next(); };
        auto* nextButton = new PrimaryButton(o, footer);
        nextButton->setObjectName(QStringLiteral("waTemplateNext"));
        f->addWidget(nextButton);
        v->addWidget(footer);
        // These subscriptions end with the picker, through m_lifetime. A load that changes several
        // of the values rebuilds the body several times, so rebuild() must work from any
        // combination of them. The call after this block fills the sheet at once from the values
        // already held, and also covers a null controller.
        if (m_ctrl) {
            m_ctrl->templates.changes(m_lifetime, [this](const auto&) { rebuild(); });
            m_ctrl->isLoading.changes(m_lifetime, [this](bool) { rebuild(); });
            m_ctrl->error.changes(m_lifetime, [this](const QString&) { rebuild(); });
        }
        rebuild();
    }

private:
    void rebuild()
    {
        m_group = new QButtonGroup(this);
        // A choice does not survive a rebuild: ids are positions, so an old id could point at
        // another template in the new list.
        m_selected = -1;
        auto* body = new QWidget;
        auto* col = box::column(body, QMargins(0, 0, 0, 0), 0);
        const bool loading = m_ctrl && m_ctrl->isLoading.peek();
        const QList<WhatsAppTemplate> list = m_ctrl ? m_ctrl->templates.peek() : QList<WhatsAppTemplate>();
        m_texts.clear();
        // The order of the cases matters. The spinner needs an empty list, so a reload with five
        // templates held keeps showing the five rows, and an error beside a filled list is not
        // shown either. With no templates, loading gives the spinner, an error gives the failure
        // line, and otherwise the notice of none appears.
        if (loading && list.isEmpty()) {
            col->addStretch(1);
            col->addWidget(new CircularProgress(32), 0, Qt::AlignHCenter);
            col->addStretch(1);
        } else if (!list.isEmpty()) {
            for (int i = 0; i < list.size(); ++i) {
                // The name is filled in here and the result stored, so "Next" returns exactly the
                // text the row shows.
                const QString text = WhatsAppTemplateBottomSheet::messageText(list.at(i).body, m_name);
                m_texts.append(text);
                // Dividers stand between rows only: three rows get two.
                if (i > 0)
                    col->addWidget(dt::horizontalDivider(body));
                col->addWidget(new WhatsAppTemplateRow(i, list.at(i).title, text, m_group, body));
            }
            // Takes up the spare height, so a short list stays at the top.
            col->addStretch(1);
        } else if (const QString error = m_ctrl ? m_ctrl->error.peek() : QString(); !error.isEmpty()) {
            // A failed load says why with a Retry, never "No WhatsApp templates found".
            QPointer<WhatsAppTemplateController> c(m_ctrl);
            // The timer has the controller as its context, so a load waiting for the next turn is
            // dropped if the controller is destroyed first.
            const compact_list::FailureLine failure = compact_list::FailureLine::make(body, [c] {
                // On the next turn: the load rebuilds the list, this button with it.
                if (c)
                    QTimer::singleShot(0, c, [c] { c->lifetime().start(c->loadTemplates(true)); });
            });
            failure.show(error, false);
            col->addWidget(failure.box);
            col->addStretch(1);
        } else {
            col->addStretch(1);
            QLabel* none
                = profile::label(QStringLiteral("No WhatsApp templates found"), 14, 500, tokens::kSecondaryGrey, body);
            none->setObjectName(QStringLiteral("waTemplatesNone"));
            none->setAlignment(Qt::AlignCenter);
            col->addWidget(none);
            if (!loading) {
                auto* retry = styledButton(QStringLiteral("Retry"), QStringLiteral("waTemplatesRetry"),
                    QStringLiteral("QPushButton{border:none;color:%1;font-weight:600;}")
                        .arg(tokens::css(tokens::kBrandBlue)),
                    body);
                retry->setFlat(true);
                QPointer<WhatsAppTemplateController> c(m_ctrl);
                QObject::connect(retry, &QPushButton::clicked, this, [c] {
                    if (c)
                        c->lifetime().start(c->loadTemplates());
                });
                col->addWidget(retry, 0, Qt::AlignHCenter);
            }
            col->addStretch(1);
        }
        // Moving from row 0 to row 2 toggles one off and the other on. Only the "on" signal is
        // used, so m_selected becomes 2 whichever of the two comes first.
        QObject::connect(m_group, &QButtonGroup::idToggled, this, [this](int id, bool on) {
            if (on)
                m_selected = id;
        });
        // The scroll area takes ownership of the new body and deletes the one it held, with all
        // its rows and buttons. Pointers to widgets of an earlier body must therefore not be kept
        // across a rebuild.
        m_scroll->setWidget(body);
    }

    void next()
    {
        BottomSheetFrame* frame = BottomSheetFrame::enclosing(this);
        if (!frame)
            return;
        // With three texts, ids 0 to 2 are valid, and -1 closes the sheet without a value. A
        // chosen template whose text is empty still closes it with a value, so it is not mistaken
        // for no choice.
        if (m_selected < 0 || m_selected >= m_texts.size())
            frame->dismiss();
        else
            frame->dismiss(QVariant(m_texts.at(m_selected)));
    }

    QString m_name;
    // May be null, so it is tested before each use.
    WhatsAppTemplateController* m_ctrl;
    QScrollArea* m_scroll = nullptr;
    QButtonGroup* m_group = nullptr;
    // Id of the checked row, or -1 while none is checked.
    int m_selected = -1;
    // The text at index i belongs to the row with id i.
    QStringList m_texts;
    // Set up before the constructor's body runs, which the subscriptions made there rely on.
    core::Lifetime m_lifetime { this };
};

// Keeps no state of its own: the answer leaves only through the value given to dismiss(). The text
// is shown as handed in, so the contact's name must already be filled in.
class WhatsAppTemplatePreview : public QWidget {
public:
    explicit WhatsAppTemplatePreview(const QString& text)
    {
        setObjectName(QStringLiteral("whatsAppPreviewSheet"));
        setFixedHeight(waSheetHeight());
        auto* v = box::column(this, QMargins(0, 0, 0, 0), 0);
        v->addWidget(waSheetHeader(
            QStringLiteral("Template Preview"), [this] { BottomSheetFrame::enclosing(this)->dismiss(QVariant(false)); },
            this));
        auto* label = profile::label(QStringLiteral("Message Preview"), 13, 600, tokens::kSecondaryGrey, this);
        label->setContentsMargins(16, 12, 16, 6);
        v->addWidget(label);
        auto* scroll = new QScrollArea(this);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Created without a parent because the scroll area takes ownership in setWidget() below.
        QLabel* shown = profile::label(text, 14, 400, tokens::kTextStandard, nullptr);
        shown->setObjectName(QStringLiteral("waPreviewText"));
        shown->setWordWrap(true);
        shown->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        shown->setContentsMargins(16, 0, 16, 8);
        shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
        scroll->setWidget(shown);
        v->addWidget(scroll, 1);
        auto* footer = box::row(nullptr, QMargins(16, 8, 16, 16), 12);
        auto* back = styledButton(QStringLiteral("Back"), QStringLiteral("waPreviewBack"),
            QStringLiteral("QPushButton{background:white;color:%1;border:1px solid %2;"
                           "border-radius:8px;font-weight:600;}")
                .arg(tokens::css(tokens::kTextStandard), tokens::css(tokens::kSlateBorder)),
            this);
        back->setMinimumHeight(44);
        QObject::connect(
            back, &QPushButton::clicked, this, [this] { BottomSheetFrame::enclosing(this)->dismiss(QVariant(false)); });
        auto* next = styledButton(QStringLiteral("Next"), QStringLiteral("waPreviewNext"),
            QStringLiteral("QPushButton{background:%1;color:white;border:none;border-radius:8px;font-weight:600;}")
                .arg(tokens::css(tokens::kBrandBlue)),
            this);
        next->setMinimumHeight(44);
        QObject::connect(
            next, &QPushButton::clicked, this, [this] { BottomSheetFrame::enclosing(this)->dismiss(QVariant(true)); });
        // Equal stretch splits the width left by margins and spacing: on a sheet 432 wide, 432 -
        // 32 - 12 = 388, so 194 for each button.
        footer->addWidget(back, 1);
        footer->addWidget(next, 1);
        v->addLayout(footer);
    }
};

BottomSheetOptions waSheetOptions()
{
    BottomSheetOptions o;
    o.topRadius = 20;
    // The same function sets the fixed height of both sheet widgets; a different value here would
    // leave frame and content at odds.
    o.height = waSheetHeight();
    return o;
}

} // namespace

QString WhatsAppTemplateBottomSheet::messageText(const QString& storedBody, const QString& contactName)
{
    // The markup goes first and the name is put in afterwards, so a "<" in a contact's name is not
    // read as HTML. Trimming comes last, to catch blanks at the ends that either step leaves; a
    // body of blanks alone gives an empty string.
    return WhatsAppTemplateController::replaceContactName(template_html::toPlainText(storedBody), contactName)
        .trimmed();
}

// The name is taken by value, so the coroutine holds its own copy while it is suspended.
QCoro::Task<std::optional<QString>> WhatsAppTemplateBottomSheet::show(QString contactName)
{
    const std::optional<QVariant> chosen
        = co_await sheetResult(new WhatsAppTemplatePicker(std::move(contactName)), waSheetOptions());
    // Only an absent value means no choice; an empty text passes on as an optional that holds an
    // empty string.
    if (!chosen)
        co_return std::nullopt;
    co_return chosen->toString();
}

QCoro::Task<std::optional<bool>> WhatsAppTemplatePreviewBottomSheet::show(QString text)
{
    const std::optional<QVariant> answer = co_await sheetResult(new WhatsAppTemplatePreview(text), waSheetOptions());
    // Tested before the conversion, so a sheet closed without an answer stays distinct from
    // "Back", which answers false.
    if (!answer)
        co_return std::nullopt;
    co_return answer->toBool();
}

namespace whatsapp_entry_ui {

WhatsAppEntryController::Steps steps()
{
    WhatsAppEntryController::Steps s;
    // Shows the layer and returns the function that closes it. Since neither the barrier nor
    // Escape dismisses it, the flow has to call that function on every way out, or the layer stays
    // over the window.
    s.showLoading = []() -> std::function<void()> {
        OverlayHost* host = OverlayHost::instance();
        // The returned function is empty here, and calling an empty std::function throws, so the
        // caller must test it first.
        if (!host)
            return {};
        auto* box = new QWidget;
        box->setObjectName(QStringLiteral("whatsAppLoadingLayer"));
        box->setFixedSize(88, 88);
        dtFillBackground(box, Qt::white);
        auto* l = new QVBoxLayout(box);
        l->addWidget(new CircularProgress(36), 0, Qt::AlignCenter);
        OverlayOptions o;
        o.dismissOnBarrier = false;
        o.dismissOnEscape = false;
        // Held weakly, so the closing function does nothing once the layer has been destroyed.
        QPointer<OverlayLayer> layer = host->push(box, o);
        return [layer] {
            if (layer)
                layer->close();
        };
    };
    s.pickTemplate = [](QString name) { return WhatsAppTemplateBottomSheet::show(std::move(name)); };
    s.previewTemplate = [](QString text) { return WhatsAppTemplatePreviewBottomSheet::show(std::move(text)); };
    return s;
}

} // namespace whatsapp_entry_ui
