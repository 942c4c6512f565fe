/*
 * Builds both message-template forms in one constructor that branches on the kind, and keeps the
 * form's values in the shared TemplateController rather than in the widgets. Edits flow out
 * through callbacks: a rich editor writes HTML and plain text into a pair of controller texts,
 * one-line fields are bound to text controllers, and the check box writes its flag. The default
 * flag and the saving state flow back through subscriptions tied to the screen's lifetime. The
 * controller must be registered and its form prepared before a screen is created, because the
 * title and the editors' initial texts are read during construction.
 */
#include "pages/templates/compact/add_template_screens.h"

#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/desktop_base/custom_text_button.h"
#include "common_widgets/desktop_base/dt_check_box.h"
#include "common_widgets/desktop_base/dt_button_base.h"
#include "common_widgets/desktop_base/dt_fill.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/desktop_base/flow_layout.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/progress/circular_progress.h"
#include "common_widgets/template_rich_text_editor/template_rich_text_editor.h"
#include "controller/templates/template_controller.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "utils/design_tokens.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// A rich editor of the form whose every change lands, as HTML and as plain
// text, in the two texts of the controller it is given.
using TemplateText = core::Rx<QString> TemplateController::*;

// The two member pointers choose which pair of controller texts the editor feeds, so one helper
// serves the subject and both kinds of body. The options arrive by value because onChanged is set
// on the copy; an onChanged supplied by a caller would be replaced.
TemplateRichTextEditor* templateRichField(TemplateController* ctrl, TemplateRichTextEditor::Options o,
    TemplateText html, TemplateText plain, RichTextEditorKey* key, QWidget* parent)
{
    // The guarded pointer becomes null when the controller is destroyed, so a late change from a
    // living editor is dropped instead of written.
    QPointer<TemplateController> c(ctrl);
    o.onChanged = [c, html, plain](const QString& h, const QString& p) {
        if (!c)
            return;
        c.data()->*html = h;
        c.data()->*plain = p;
    };
    return new TemplateRichTextEditor(o, key, parent);
}

// A variable chip: the label in a light rounded box; a tap inserts it.
class TemplateVariableChip : public DtButtonBase {
public:
    TemplateVariableChip(const QString& label, std::function<void()> onTap, QWidget* parent)
        : DtButtonBase(std::move(onTap), parent)
    {
        setText(label);
        setFont(dt::font(12, 500));
        setFixedHeight(30);
        // The font has to be set before this line, since the label is measured with it. The
        // measured width is truncated and 24 px are added, about 12 a side: a label 61.7 px wide
        // gives 61 + 24 = 85.
        setFixedWidth(int(QFontMetricsF(font()).horizontalAdvance(label)) + 24);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset puts the centre of the 1 px pen in the middle of the edge pixels,
        // so the outline is drawn inside the widget and not cut off at its border.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(dt::withAlpha(tokens::kSecondaryGrey, 0.3), 1));
        p.setBrush(dt::withAlpha(tokens::kBorderGrey, isHovered() ? 0.6 : 0.3));
        p.drawRoundedRect(box, 6, 6);
        p.setFont(font());
        p.setPen(dt::c(tokens::kTextOnSurface));
        p.drawText(rect(), Qt::AlignCenter, text());
    }
};

QLabel* templateFormLabel(const QString& text, double size, int weight, tokens::Colour colour, QWidget* parent)
{
    QLabel* l = dt::label(text, size, weight, colour, parent);
    // QLabel guesses between plain and rich text by default; with the format fixed, a caption
    // containing tags is shown as typed.
    l->setTextFormat(Qt::PlainText);
    return l;
}

QLineEdit* templateOneLineField(const QString& hint, TextEditingController* controller, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setPlaceholderText(hint);
    edit->setFixedHeight(42);
    edit->setFont(dt::font(14, 400));
    edit->setStyleSheet(QStringLiteral("QLineEdit { background: white; border: 1px solid %1; border-radius: 6px;"
                                       " padding: 0 12px; } QLineEdit:focus { border-color: %2; }")
                            .arg(dt::c(tokens::kBorderGrey).name(), dt::c(tokens::kBrandBlue).name()));
    // No text is set by this helper itself, so what the field shows at first is left to the
    // binding.
    dt::bindText(edit, controller);
    return edit;
}

} // namespace

// Works from top to bottom: controller, save slot, app bar, scroll area, then the form. Signals
// and subscriptions of the default box and the saving state come last, when the widgets they touch
// exist.
AddTemplateScreen::AddTemplateScreen(Kind kind, QWidget* parent)
    : QWidget(parent)
    , m_kind(kind)
{
    // The route's binding has registered one (or the list's is used).
    m_ctrl = core::find<TemplateController>();
    // A registered controller is a precondition, because everything below dereferences m_ctrl,
    // starting with the id on the next lines.
    Q_ASSERT(m_ctrl);
    const bool email = kind == Kind::Email;
    setObjectName(email ? QStringLiteral("AddEmailTemplateScreen") : QStringLiteral("AddWhatsappTemplateScreen"));
    // A present id means an existing template is edited. It is read once, so nothing here changes
    // the title if the id changes while the screen is open.
    const bool editing = m_ctrl->editingTemplateId.peek().has_value();
    const QString title = email
        ? (editing ? QStringLiteral("Edit Email Template") : QStringLiteral("Create Email Template"))
        : (editing ? QStringLiteral("Edit WhatsApp Template") : QStringLiteral("Create WhatsApp Template"));

    QPointer<TemplateController> c(m_ctrl);
    // Button and spinner share one stack, so the app bar holds a single action whose content is
    // swapped while a save runs.
    auto* saveSlot = new QStackedWidget;
    CustomTextButton::Style saveStyle;
    saveStyle.fontSize = 14;
    auto* save = new CustomTextButton(
        QStringLiteral("SAVE"),
        [c, email] {
            // A tap during a running save is ignored, so this button does not start a second one.
            if (!c || c->isSaving.peek())
                return;
            // The controller, not the screen, is the context of the save, because the save may
            // close this route while it is still finishing. The callback is empty: the screen
            // learns about progress through isSaving.
            QCoro::connect(email ? c->saveEmailTemplate() : c->saveWhatsAppTemplate(), c.data(), [] {});
        },
        saveStyle, saveSlot);
    save->setObjectName(QStringLiteral("templateSaveButton"));
    m_save = save;
    saveSlot->addWidget(save);
    auto* spinnerBox = new QWidget(saveSlot);
    auto* spinnerRow = box::column(spinnerBox, { 0, 0, 0, 0 });
    auto* spinner = new CircularProgress(20, dt::c(tokens::kBrandBlue), spinnerBox);
    spinner->setStrokeWidth(2);
    spinnerRow->addWidget(spinner, 0, Qt::AlignCenter);
    m_spinner = spinner;
    saveSlot->addWidget(spinnerBox);
    // The slot takes the button's preferred size for good, so changing to the 20 px spinner does
    // not shift the app bar's contents.
    saveSlot->setFixedSize(save->sizeHint());

    auto* outer = box::column(this, { 0, 0, 0, 0 }, 0);
    m_bar = CustomAppBar::secondary(
        title, { saveSlot }, [] { core::Navigator::instance().back(); }, true, this);
    outer->addWidget(m_bar);

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    dtFillBackground(scroll->viewport(), Qt::white);
    dt::styleScrollBars(scroll);
    outer->addWidget(scroll, 1);
    auto* content = new QWidget(scroll);
    content->setAutoFillBackground(false);
    auto* centre = box::row(content, { 24, 20, 24, 28 });
    auto* columnBox = new QWidget(content);
    // With 1100 px between the margins, the shares 1:20:1 would give the column 1000; this cap
    // holds it at 880 and leaves about 110 on either side. On narrow windows the cap has no effect
    // and the column takes nearly the full width.
    columnBox->setMaximumWidth(880);
    centre->addStretch(1);
    centre->addWidget(columnBox, 20);
    centre->addStretch(1);
    auto* col = box::column(columnBox, { 0, 0, 0, 0 }, 8);

    col->addWidget(
        templateFormLabel(QStringLiteral("Available Variables"), 16, 600, tokens::kTextOnSurface, columnBox));
    col->addWidget(templateFormLabel(QStringLiteral("Click to insert a variable at the cursor position."), 12, 400,
        tokens::kSecondaryGrey, columnBox));
    auto* chips = new QWidget(columnBox);
    auto* flow = new FlowLayout(chips, 8);
    flow->setContentsMargins(0, 4, 0, 8);
    for (const QString& label : m_ctrl->variableChips) {
        // A chip passes on its label alone; which editor receives the text is left to the
        // controller.
        auto* chip = new TemplateVariableChip(
            label,
            [c, label] {
                if (c)
                    c->insertVariable(label);
            },
            chips);
        // A chip never takes the focus, so the editor keeps its caret.
        chip->setFocusPolicy(Qt::NoFocus);
        flow->addWidget(chip);
        m_chips.append(chip);
    }
    col->addWidget(chips);

    // Captures the constructor's locals by reference, so it can be used during construction but
    // must not be stored in a handler.
    auto addHeading = [&](const QString& text) {
        col->addSpacing(6);
        col->addWidget(templateFormLabel(text, 14, 500, tokens::kTextOnSurface, columnBox));
    };
    // Each branch leaves the other kind's members null: m_header and m_footer for e-mail,
    // m_subject for WhatsApp. Users of those accessors have to expect that.
    if (email) {
        addHeading(QStringLiteral("Subject"));
        // The subject is saved as plain text, so it is loaded as such.
        m_subject = templateRichField(m_ctrl,
            { .initialHtml = m_ctrl->subjectController.text(),
                .initialIsPlainText = true,
                .hintText = QStringLiteral("Enter email subject"),
                .minLines = 1,
                .maxLines = 3 },
            &TemplateController::subjectHtml, &TemplateController::subjectText, &m_ctrl->subjectEditorKey, columnBox);
        m_subject->setObjectName(QStringLiteral("templateSubjectEditor"));
        col->addWidget(m_subject);
        addHeading(QStringLiteral("Email Body"));
        // Unlike the subject, the body is handed over without the plain-text flag, so its stored
        // markup is loaded as HTML.
        m_body = templateRichField(m_ctrl,
            { .initialHtml = m_ctrl->bodyController.text(),
                .hintText = QStringLiteral("Enter email body"),
                .minLines = 6,
                .maxLines = 12 },
            &TemplateController::bodyHtml, &TemplateController::bodyText, &m_ctrl->bodyEditorKey, columnBox);
    } else {
        addHeading(QStringLiteral("Header (Optional)"));
        m_header = templateOneLineField(QStringLiteral("Enter header text"), &m_ctrl->headerController, columnBox);
        m_header->setObjectName(QStringLiteral("templateHeaderField"));
        col->addWidget(m_header);
        addHeading(QStringLiteral("Body (Required)"));
        m_body = templateRichField(m_ctrl,
            { .initialHtml = m_ctrl->whatsappBodyController.text(),
                .hintText = QStringLiteral("Enter message body"),
                .minLines = 5,
                .maxLines = 10 },
            &TemplateController::whatsappBodyHtml, &TemplateController::whatsappBodyText,
            &m_ctrl->whatsappBodyEditorKey, columnBox);
    }
    m_body->setObjectName(QStringLiteral("templateBodyEditor"));
    col->addWidget(m_body);
    // The footer belongs below the body, which both kinds share, so the WhatsApp part is split in
    // two around it.
    if (!email) {
        addHeading(QStringLiteral("Footer (Optional)"));
        m_footer = templateOneLineField(QStringLiteral("Enter footer text"), &m_ctrl->footerController, columnBox);
        m_footer->setObjectName(QStringLiteral("templateFooterField"));
        col->addWidget(m_footer);
        // textEdited fires for typing but not for setText(), so filling these fields from code
        // does not refresh the preview.
        for (QLineEdit* field : { m_header, m_footer })
            connect(field, &QLineEdit::textEdited, this, [c] {
                if (c)
                    c->updateWhatsAppPreview();
            });
    }
    col->addSpacing(8);
    m_default = new DtCheckBox(QStringLiteral("Set as Default Template"), columnBox, DtCheckBox::Look::Compact);
    m_default->setObjectName(QStringLiteral("templateDefaultBox"));
    m_default->setFont(dt::font(14, 400));
    col->addWidget(m_default, 0, Qt::AlignLeft);
    col->addStretch(1);
    scroll->setWidget(content);

    connect(m_default, &QCheckBox::toggled, this, [c](bool on) {
        if (c)
            c->isDefault = on;
    });
    m_ctrl->isDefault.subscribe(m_lifetime, [this](const bool& on) {
        // The box writes isDefault and isDefault sets the box; this comparison ends the circle. If
        // the controller turns the flag on, the box is checked, its toggled signal writes the same
        // value back, and a further call finds both equal.
        if (m_default->isChecked() != on)
            m_default->setChecked(on);
    });
    // The indexes follow the order in which the pages were added to the stack: 0 is the button, 1
    // the spinner.
    m_ctrl->isSaving.subscribe(
        m_lifetime, [saveSlot](const bool& saving) { saveSlot->setCurrentIndex(saving ? 1 : 0); });
}

AddTemplateScreen::~AddTemplateScreen() = default;

void AddTemplateScreen::paintEvent(QPaintEvent*)
{
    // The children paint over this fill, so it shows wherever they leave the screen uncovered.
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
}

// The screen is created without a parent, so whoever calls the factory has to take ownership; the
// same holds for the WhatsApp one.
QWidget* createAddEmailTemplateScreen()
{
    return new AddTemplateScreen(AddTemplateScreen::Kind::Email);
}

QWidget* createAddWhatsappTemplateScreen()
{
    return new AddTemplateScreen(AddTemplateScreen::Kind::Whatsapp);
}
