/*
 * Builds a small form with a name field and a type dropdown, and keeps its "Next" button enabled
 * only while both hold a value. Edits in either field run through updateNext(), which asks
 * canSubmit(). next() checks the input again, writes it into the shared TemplateController and
 * then navigates, so the form that opens finds the values already there. The page stays alive
 * behind that form and listens for templateCreated, on which it removes itself from the desktop
 * navigation if it was the page that started the template.
 */
#include "pages/templates/create_template_screen_desktop.h"

#include "common_widgets/desktop_base/custom_text_button.h"
#include "common_widgets/desktop/drawer_fields.h"
#include "common_widgets/desktop/dt_page_card.h"
#include "common_widgets/desktop_base/dt_primary_button.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/desktop/filter_box.h"
#include "common_widgets/desktop/filter_dropdown.h"
#include "common_widgets/layout/box_layouts.h"
#include "core/required_rule.h"
#include "pages/shell/desktop_nav_controller.h"
#include "controller/templates/template_controller.h"
#include "core/app_form.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "core/text_editing_controller.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// The two lists run in parallel: the dropdown reports an index into the labels, and the same index
// picks the stored value. An entry added or moved in one must be added or moved in the other.
const QStringList kTemplateTypeLabels { QStringLiteral("Email"), QStringLiteral("WhatsApp") };
const QStringList kTemplateTypeValues { QStringLiteral("EMAIL"), QStringLiteral("WHATSAPP") };

} // namespace

// The widget pointers here are borrowed, as Qt's parent tree under the page owns the widgets. The
// form, the name and the type belong to this struct.
struct CreateTemplateScreenDesktop::Private {
    CreateTemplateScreenDesktop* q = nullptr;
    TemplateController* ctrl = nullptr;
    AppForm form;
    TextEditingController name;
    QString type;
    bool touched = false;
    bool handedOff = false; // "Next" opened a form for this page's template
    DrawerTextField* nameField = nullptr;
    FilterDropdown* typeDropdown = nullptr;
    DtPrimaryButton* next = nullptr;
    CustomTextButton* cancel = nullptr;

    // Needs `next` to exist, so it may run only once build() has made the button.
    void updateNext() { next->setEnabled(q->canSubmit()); }

    void build()
    {
        q->setObjectName(QStringLiteral("CreateTemplateScreenDesktop"));
        auto* outer = box::column(q, { 24, 20, 24, 28 }, 16);

        auto* bar = new QHBoxLayout;
        bar->setSpacing(8);
        bar->addWidget(dt::label(QStringLiteral("Create New Template"), 22, 700, tokens::kTextOnSurface, q), 1);
        cancel = new CustomTextButton(
            QStringLiteral("Cancel"), [this] { q->cancel(); }, q);
        cancel->setObjectName(QStringLiteral("createTemplateCancel"));
        bar->addWidget(cancel);
        next = new DtPrimaryButton(
            QString(), QStringLiteral("Next"), [this] { q->next(); }, 40, q);
        next->setObjectName(QStringLiteral("createTemplateNext"));
        bar->addWidget(next);
        outer->addLayout(bar);

        // The card takes the page's width, as the other add pages' forms do.
        auto* card = new DtPageCard(q);
        auto* col = box::column(card, { 24, 24, 24, 24 }, 8);
        col->addWidget(new DrawerFieldLabel(QStringLiteral("Template Name"), false, card));
        DrawerTextField::Options o;
        o.controller = &name;
        o.hint = QStringLiteral("Enter template name");
        o.form = &form;
        o.validator = requiredRule(QStringLiteral("Template name is required"));
        nameField = new DrawerTextField(o, card);
        col->addWidget(nameField);
        col->addSpacing(12);
        col->addWidget(new DrawerFieldLabel(QStringLiteral("Template Type"), false, card));
        typeDropdown = new FilterDropdown(
            kTemplateTypeLabels,
            [this](int i) {
                // Index 1 stores "WHATSAPP". An index outside the list, such as -1, stores an
                // empty type, which makes canSubmit() false and disables "Next".
                type = i >= 0 && i < kTemplateTypeValues.size() ? kTemplateTypeValues.at(i) : QString();
                typeDropdown->setCurrent(i);
                updateNext();
            },
            card);
        typeDropdown->setObjectName(QStringLiteral("createTemplateType"));
        typeDropdown->box()->setPlaceholder(QStringLiteral("Select template type"));
        col->addWidget(typeDropdown);
        outer->addWidget(card, 0, Qt::AlignTop);
        outer->addStretch(1);

        // textEdited comes only from the user's typing, so text set by code does not bring up the
        // "required" error. The button below follows textChanged instead, which reports both kinds
        // of change.
        QObject::connect(nameField->lineEdit(), &QLineEdit::textEdited, q, [this] {
            touched = true;
            nameField->validate();
        });
        QObject::connect(nameField->lineEdit(), &QLineEdit::textChanged, q, [this] { updateNext(); });
        // The type is still empty here, so "Next" starts out disabled.
        updateNext();
    }
};

CreateTemplateScreenDesktop::CreateTemplateScreenDesktop(QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    d->q = this;
    d->ctrl = core::find<TemplateController>();
    Q_ASSERT(d->ctrl);
    // Comes after `q` is set, since build() uses it as the parent of its widgets and calls
    // canSubmit() through it at the end.
    d->build();
    // Once its template is saved this page is done: the list shows the saved
    // one, where a filled first step would invite a second.
    connect(d->ctrl, &TemplateController::templateCreated, this, [this] {
        // The controller is shared, so the signal can also arrive when this page has not sent
        // anything on. Such a page keeps its input.
        if (!d->handedOff)
            return;
        if (auto* nav = core::isRegistered<DesktopNavController>() ? core::find<DesktopNavController>() : nullptr)
            nav->remove(this);
    });
}

CreateTemplateScreenDesktop::~CreateTemplateScreenDesktop() = default;

void CreateTemplateScreenDesktop::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), dt::c(tokens::kSurfaceMuted));
}

bool CreateTemplateScreenDesktop::canSubmit() const
{
    // A name of blanks alone counts as empty, because it is trimmed before the test.
    return !d->name.text().trimmed().isEmpty() && !d->type.isEmpty();
}

void CreateTemplateScreenDesktop::next()
{
    // next() is public and can be called without the button, so the button's state is not relied
    // on. The form's validator runs only when canSubmit() has passed.
    if (!canSubmit() || !d->form.validate())
        return;
    d->ctrl->templateName = d->name.text().trimmed();
    d->ctrl->templateType = d->type;
    // Cleared so that an id left in the shared controller by earlier work is not carried into a
    // new template.
    d->ctrl->editingTemplateId = std::nullopt;
    d->handedOff = true;
    // The controller's fields are set before this call because the opened route reads its input
    // from there, not from arguments. canSubmit() has ruled out an empty type, so the second
    // branch stands for "WHATSAPP".
    core::Navigator::instance().to(
        d->type == u"EMAIL" ? QStringLiteral("/add-email-template") : QStringLiteral("/add-whatsapp-template"));
}

void CreateTemplateScreenDesktop::cancel()
{
    // Without a registered shell controller, or with nothing on its stack to pop, the app-wide
    // navigator goes back instead.
    auto* nav = core::isRegistered<DesktopNavController>() ? core::find<DesktopNavController>() : nullptr;
    if (nav && nav->canPop())
        nav->pop();
    else
        core::Navigator::instance().back();
}

DrawerTextField* CreateTemplateScreenDesktop::nameField() const
{
    return d->nameField;
}
FilterDropdown* CreateTemplateScreenDesktop::typeDropdown() const
{
    return d->typeDropdown;
}
QAbstractButton* CreateTemplateScreenDesktop::nextButton() const
{
    return d->next;
}
QAbstractButton* CreateTemplateScreenDesktop::cancelButton() const
{
    return d->cancel;
}

QWidget* createCreateTemplateScreenDesktop(QWidget* parent)
{
    return new CreateTemplateScreenDesktop(parent);
}
