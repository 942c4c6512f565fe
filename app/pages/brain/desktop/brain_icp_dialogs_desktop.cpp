// The firmographic and persona dialogs of the ICP page.

#include "pages/brain/desktop/brain_icp_dialogs_desktop.h"

#include "common_widgets/desktop_base/dt_overlay_route.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/desktop_base/flow_layout.h"
#include "common_widgets/layout/box_layouts.h"
#include "controller/brain/icp_detail_desktop_controller.h"
#include "core/text_editing_controller.h"
#include "pages/brain/desktop/brain_desktop_widgets.h"
#include "pages/brain/desktop/brain_icp_editor_widgets.h"

#include <QCheckBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

namespace brain_firmographic {

// Builds the firmographic and the persona dialog, both of which edit a private copy. On opening,
// the values go from the controller, or from the persona passed in, into a State object owned by
// the frame, and fields, chips and check boxes write only there. The save button turns State into
// one value, hands it to IcpDetailDesktopController and closes the frame; leaving in another way
// changes nothing in the controller. Numbers are held as text in between, with 0 shown as an empty
// field and an empty field read back as 0.
QString revenueText(double millions)
{
    return millions == 0 ? QString() : icp_read::plainNumber(millions);
}

QString employeesText(qint64 count)
{
    return count == 0 ? QString() : QString::number(count);
}

// The result is in millions, like the field: " 12.5 " gives 12.5. Text that is not a number gives
// 0, the same as an empty field.
double parseRevenue(const QString& text)
{
    bool ok = false;
    const double n = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(n) ? n : 0;
}

// Takes whole numbers only: "250" gives 250, while "2.5" or a number too large for qint64 gives 0.
qint64 parseEmployees(const QString& text)
{
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

} // namespace brain_firmographic

namespace brain_persona {

// These strings are labels and stored values at once, and they are passed to brainRoleColor() for
// the colour. A persona saved with a spelling that is no longer listed would keep that role but
// have no chip to show or remove it. The order is that of the chips.
const QStringList& roles()
{
    static const QStringList list { QStringLiteral("Technical Buyer"), QStringLiteral("Blocker"),
        QStringLiteral("Decision Maker"), QStringLiteral("Budget Controller"), QStringLiteral("Champion"),
        QStringLiteral("Influencer") };
    return list;
}

// An edited persona keeps its id. A new one, or one whose id is empty, gets an id from the time: a
// `nowMs` of 1000 gives "p-1000". The time is passed in, so the result depends on the arguments
// alone.
IcpPersona build(const QString& name, const QString& titles, const QString& description, const QString& valueProp,
    const QStringList& roles, const std::optional<IcpPersona>& existing, qint64 nowMs)
{
    IcpPersona p;
    p.id = existing && !existing->id.isEmpty() ? existing->id : QStringLiteral("p-%1").arg(nowMs);
    p.name = name.trimmed();
    p.titles = titles.trimmed();
    p.description = description.trimmed();
    p.valueProp = valueProp.trimmed();
    p.roles = roles;
    return p;
}

// Works on its own copy and returns it, so the caller has to store the result. An added entry goes
// to the end: toggling A in [A, B] gives [B], and toggling it again gives [B, A]. The
// questionnaire uses this for its options as well.
QStringList toggled(QStringList roles, const QString& role)
{
    if (roles.contains(role))
        roles.removeOne(role);
    else
        roles.append(role);
    return roles;
}

} // namespace brain_persona

namespace brain_firm_dialog {

QLabel* note(const QString& text, QWidget* parent)
{
    auto* l = dt::label(text, 12, 400, tokens::kSecondaryGrey, parent);
    l->setWordWrap(true);
    return l;
}

QLineEdit* numField(TextEditingController* text, const QString& name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMinimumHeight(38);
    edit->setStyleSheet(QStringLiteral("QLineEdit{border:1px solid %1;border-radius:8px;padding:0 10px;"
                                       "background:white;font-size:13px;}QLineEdit:focus{border-color:%2;}")
                            .arg(tokens::css(tokens::kBorderGrey), tokens::css(tokens::kBrandBlue)));
    // This advises input methods and does not validate: letters can still be typed, and the parse
    // functions turn such text into 0 on saving.
    edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    dt::bindText(edit, text);
    return edit;
}

// The dialog's copies: nothing reaches the editor before "Save requirements".
struct State : QObject {
    QStringList industries, hq;
    // Kept as text while the dialog is open and parsed only on saving, so a half-typed number is
    // not rewritten under the cursor.
    TextEditingController revMin, revMax, empMin, empMax;
    bool revUnlimited = false, empUnlimited = false;
};

// `unit` follows each field (revenue is typed in millions), so "5000000" is not
// taken for dollars.
QWidget* rangeRow(const QString& title, const QString& range, const QString& prefix, const QString& unit,
    TextEditingController* min, TextEditingController* max, bool* unlimited, const QString& name, QWidget* parent)
{
    // `name` is the stem of the object names in this row: "firmRevenue" gives firmRevenueMin,
    // firmRevenueMax and firmRevenueUnlimited, and firmRevenueMinUnit for the unit label. `min`,
    // `max` and `unlimited` point into the caller's State and have to stay valid as long as the
    // row.
    auto* box = new QWidget(parent);
    auto* col = box::column(box, QMargins(0, 4, 0, 4), 6);
    auto* head = new QHBoxLayout;
    head->setSpacing(6);
    head->addWidget(dt::label(title, 13, 600, tokens::kTextOnSurface, box));
    head->addWidget(dt::label(range, 13, 400, tokens::kSecondaryGrey, box));
    head->addStretch(1);
    col->addLayout(head);
    auto* fields = new QHBoxLayout;
    fields->setSpacing(10);
    // Capturing by reference works because the lambda is called only within this function.
    const auto field = [&](TextEditingController* t, const QString& suffix) {
        auto* holder = new QWidget(box);
        auto* l = box::row(holder, QMargins(0, 0, 0, 0), 4);
        if (!prefix.isEmpty())
            l->addWidget(dt::label(prefix, 13, 500, tokens::kSecondaryGrey, holder));
        l->addWidget(numField(t, name + suffix, holder), 1);
        if (!unit.isEmpty()) {
            auto* shown = dt::label(unit, 13, 600, tokens::kSecondaryGrey, holder);
            shown->setObjectName(name + suffix + QStringLiteral("Unit"));
            // The wording is fixed and does not follow `unit`. Only the revenue row passes a unit;
            // another row with one would need its own text.
            shown->setToolTip(QStringLiteral("Millions of US dollars"));
            l->addWidget(shown);
        }
        return holder;
    };
    fields->addWidget(field(min, QStringLiteral("Min")), 1);
    fields->addWidget(dt::label(QStringLiteral("to"), 13, 400, tokens::kSecondaryGrey, box));
    fields->addWidget(field(max, QStringLiteral("Max")), 1);
    col->addLayout(fields);
    auto* check = new QCheckBox(QStringLiteral("Unlimited"), box);
    check->setObjectName(name + QStringLiteral("Unlimited"));
    check->setChecked(*unlimited);
    // Ticking changes the flag alone. The two fields keep their numbers, and both the numbers and
    // the flag are handed over on saving.
    QObject::connect(check, &QCheckBox::toggled, box, [unlimited](bool on) { *unlimited = on; });
    col->addWidget(check, 0, Qt::AlignLeft);
    return box;
}

} // namespace brain_firm_dialog

DtOverlayRoute* showBrainFirmographicDialog(IcpDetailDesktopController* c)
{
    auto* frame
        = new BrainDialogFrame(QStringLiteral("brainFirmographicDialog"), QStringLiteral("Firmographic requirements"),
            QStringLiteral("Narrow Kestrum's search to companies that match this ICP."), QSize(560, 640));
    // State has no constructor that takes a parent, so it is attached in a second step. From then
    // on the frame deletes it, and pointers into it hold while the frame exists.
    auto* s = new brain_firm_dialog::State;
    s->setParent(frame);
    s->industries = c->industries.peek();
    s->hq = c->hq.peek();
    s->revMin.setText(brain_firmographic::revenueText(c->revenueMin.peek()));
    s->revMax.setText(brain_firmographic::revenueText(c->revenueMax.peek()));
    s->empMin.setText(brain_firmographic::employeesText(c->employeesMin.peek()));
    s->empMax.setText(brain_firmographic::employeesText(c->employeesMax.peek()));
    s->revUnlimited = c->revenueUnlimited.peek();
    s->empUnlimited = c->employeesUnlimited.peek();
    QWidget* body = frame->bodyWidget();
    const auto tagInput = [body](QStringList* list, const QString& name) {
        // The callbacks need the input, but the input needs the callbacks to be constructed. Both
        // therefore share this holder, which is filled after construction; the QPointer inside
        // becomes null when the input is destroyed.
        auto shown = std::make_shared<QPointer<BrainTagInput>>();
        // Repeats are kept: the dialog adds whatever is typed.
        const auto add = [list, shown](const QString& text) {
            // The list in State changes first and is then shown through setTags(), so the chips
            // match what will be saved.
            list->append(text);
            if (*shown)
                (*shown)->setTags(*list);
        };
        const auto remove = [list, shown](const QString& text) {
            // Removes a single occurrence. As repeats are allowed, closing one of two equal tags
            // leaves the other.
            list->removeOne(text);
            if (*shown)
                (*shown)->setTags(*list);
        };
        auto* input = new BrainTagInput(*list, add, remove, tokens::kRoundIconFill, tokens::kBrandBlue,
            QStringLiteral("Type and press Enter\u2026"), body);
        input->setObjectName(name);
        *shown = input;
        return input;
    };
    frame->body()->addWidget(brainFieldLabel(QStringLiteral("Industry"), body));
    frame->body()->addWidget(tagInput(&s->industries, QStringLiteral("firmIndustries")));
    frame->body()->addWidget(brain_firm_dialog::note(QStringLiteral("Leave empty if not restricted"), body));
    frame->body()->addWidget(brain_firm_dialog::rangeRow(QStringLiteral("Revenue"),
        QStringLiteral("($0 \u2013 \u221E)"), QStringLiteral("$ "), QStringLiteral("M"), &s->revMin, &s->revMax,
        &s->revUnlimited, QStringLiteral("firmRevenue"), body));
    // The empty prefix and unit leave both labels out of this row, since a head count has neither.
    frame->body()->addWidget(
        brain_firm_dialog::rangeRow(QStringLiteral("Employees"), QStringLiteral("(0 \u2013 \u221E)"), QString(),
            QString(), &s->empMin, &s->empMax, &s->empUnlimited, QStringLiteral("firmEmployees"), body));
    frame->body()->addWidget(brainFieldLabel(QStringLiteral("Headquarters"), body));
    frame->body()->addWidget(tagInput(&s->hq, QStringLiteral("firmHq")));
    frame->body()->addWidget(brain_firm_dialog::note(QStringLiteral("Leave empty if not restricted"), body));
    frame->body()->addStretch(1);
    frame->addCancel();
    // The controller is not owned by the dialog and may be gone when the button is pressed; saving
    // then just closes the frame.
    QPointer<IcpDetailDesktopController> held(c);
    auto* save = new BrainPrimaryButton(
        QString(), QStringLiteral("Save requirements"),
        [frame, s, held] {
            // Has to come before the lists are read. takeTyped() passes text left in an entry
            // through the `add` callback into s->industries or s->hq, so "SaaS, Fintech" typed
            // without Enter is saved as two tags.
            for (auto* tags : frame->findChildren<BrainTagInput*>())
                tags->takeTyped();
            if (held) {
                IcpDetailDesktopController::Firmographic f;
                f.industries = s->industries;
                f.hq = s->hq;
                f.revenueMin = brain_firmographic::parseRevenue(s->revMin.text());
                f.revenueMax = brain_firmographic::parseRevenue(s->revMax.text());
                f.employeesMin = brain_firmographic::parseEmployees(s->empMin.text());
                f.employeesMax = brain_firmographic::parseEmployees(s->empMax.text());
                f.revenueUnlimited = s->revUnlimited;
                f.employeesUnlimited = s->empUnlimited;
                held->applyFirmographic(f);
            }
            frame->close();
        },
        frame);
    save->setObjectName(QStringLiteral("firmSave"));
    frame->actions()->addWidget(save);
    return brainPushDialog(frame);
}

namespace brain_persona_dialog {

// The working copy of one persona: filled from `existing` when editing, empty for a new one.
struct State : QObject {
    TextEditingController name, desc, titles, valueProp;
    QStringList roles;
};

} // namespace brain_persona_dialog

// `existing` sets the wording, the starting values and the id, while `index` alone decides between
// updating and adding. An edit needs both: with `existing` but no `index`, saving would add a
// second persona under the same id.
DtOverlayRoute* showBrainPersonaDialog(
    IcpDetailDesktopController* c, std::optional<IcpPersona> existing, std::optional<int> index)
{
    const bool isEdit = existing.has_value();
    auto* frame = new BrainDialogFrame(QStringLiteral("brainPersonaDialog"),
        isEdit ? QStringLiteral("Edit Persona") : QStringLiteral("Add New Persona"),
        QStringLiteral("Define a specific role or title to target within your ICP."), QSize(560, 680));
    auto* s = new brain_persona_dialog::State;
    s->setParent(frame);
    if (existing) {
        s->name.setText(existing->name);
        s->desc.setText(existing->description);
        s->titles.setText(existing->titles);
        s->valueProp.setText(existing->valueProp);
        s->roles = existing->roles;
    }
    QWidget* body = frame->bodyWidget();
    QVBoxLayout* col = frame->body();
    col->addWidget(brainFieldLabel(QStringLiteral("Name"), body));
    // Starts at one line and has no upper limit, so a long name wraps and the field grows. A
    // maximum of 1 would give a single-line edit instead.
    auto* name = brainTextField(&s->name, QStringLiteral("e.g. VP of Sales"), 1, std::nullopt, {}, body);
    name->setObjectName(QStringLiteral("personaName"));
    col->addWidget(name);
    col->addWidget(brainFieldLabel(QStringLiteral("Description"), body));
    auto* desc
        = brainTextField(&s->desc, QStringLiteral("The most senior Sales executives at the company"), 2, 5, {}, body);
    desc->setObjectName(QStringLiteral("personaDescription"));
    col->addWidget(desc);
    col->addWidget(brain_firm_dialog::note(QStringLiteral("How should Kestrum find this persona? Either provide job "
                                                          "titles that match this persona, or describe it in plain "
                                                          "English."),
        body));
    col->addWidget(brainFieldLabel(QStringLiteral("Job titles"), body));
    auto* titles = brainTextField(
        &s->titles, QStringLiteral("VP Sales, Head of Sales, Chief Revenue Officer"), 1, std::nullopt, {}, body);
    titles->setObjectName(QStringLiteral("personaTitles"));
    col->addWidget(titles);
    col->addWidget(brainFieldLabel(QStringLiteral("Roles"), body));
    auto* chips = new QWidget(body);
    chips->setObjectName(QStringLiteral("personaRoles"));
    auto* flow = new FlowLayout(chips, 8);
    for (const QString& role : brain_persona::roles()) {
        auto* chip = new BrainChoiceChip(
            role, s->roles.contains(role),
            [s, role, chips] {
                // s->roles is the only record of the choice. After the change the chips are marked
                // from it, found through `chips`, their common parent.
                s->roles = brain_persona::toggled(s->roles, role);
                for (auto* other : chips->findChildren<BrainChoiceChip*>())
                    other->setSelected(s->roles.contains(other->label()));
            },
            chips, brainRoleColor(role));
        chip->setObjectName(QStringLiteral("personaRole"));
        flow->addWidget(chip);
    }
    col->addWidget(chips);
    col->addWidget(
        brain_firm_dialog::note(QStringLiteral("Select the roles this persona plays in the buying process"), body));
    col->addWidget(brainFieldLabel(QStringLiteral("Value Proposition"), body));
    auto* value = brainTextField(&s->valueProp,
        QStringLiteral("We help sales leaders increase their team's productivity\u2026"), 2, 5, {}, body);
    value->setObjectName(QStringLiteral("personaValueProp"));
    col->addWidget(value);
    col->addStretch(1);
    frame->addCancel();
    QPointer<IcpDetailDesktopController> held(c);
    auto* primary = new BrainPrimaryButton(
        QString(), isEdit ? QStringLiteral("Save persona") : QStringLiteral("Create persona"),
        [frame, s, held, existing, index] {
            // The button is already disabled for a blank name; this keeps the rule within the save
            // itself, and the dialog stays open.
            if (s->name.text().trimmed().isEmpty())
                return;
            if (held) {
                // `existing` is the copy taken when the dialog opened, and build() uses only its
                // id. The rest comes from State, with the time serving a persona that has no id
                // yet.
                const IcpPersona p = brain_persona::build(s->name.text(), s->titles.text(), s->desc.text(),
                    s->valueProp.text(), s->roles, existing, QDateTime::currentMSecsSinceEpoch());
                if (index)
                    held->updatePersona(*index, p);
                else
                    held->addPersona(p);
            }
            frame->close();
        },
        frame);
    primary->setObjectName(QStringLiteral("personaSave"));
    // The signal below reports later changes only, so the first state is set by hand: disabled for
    // a new persona, enabled when an edited one has a name.
    primary->setEnabled(!s->name.text().trimmed().isEmpty());
    // The button is the context of the connection, so the callback cannot run after the button is
    // destroyed.
    QObject::connect(&s->name, &TextEditingController::textChanged, primary,
        [primary](const QString& text) { primary->setEnabled(!text.trimmed().isEmpty()); });
    frame->actions()->addWidget(primary);
    return brainPushDialog(frame);
}
