/*
 * Holds the desktop editor's state in observable values and text fields, and writes it out as the
 * body of a create or an update. onInit() copies the record in; after that the edit methods change
 * the state and set isDirty, which a stored save clears. isNew decides the path: a draft is
 * created by its first successful save, which sets m_id, and later saves, the default toggle and
 * the deletion work on that id. Each coroutine that touches members after a server call checks a
 * lifetime guard first.
 */
#include "controller/brain/icp_detail_desktop_controller.h"

#include "controller/brain/brain_controller.h"
#include "core/service_locator.h"
#include "utils/conversions.h"
#include "utils/toast.h"

namespace icp_editor {

// A whole amount goes out as an integer, any other as a number.
json::Value amount(double n)
{
    if (const auto whole = WholeNumberX::exact(n))
        return json::Value(*whole);
    return json::Value(n);
}

} // namespace icp_editor

IcpDetailDesktopController::IcpDetailDesktopController(UserIcpModel record, BrainController* brain)
    : IcpEditorBase(std::move(record), brain)
{
}

IcpDetailDesktopController::~IcpDetailDesktopController() = default;

void IcpDetailDesktopController::onInit()
{
    m_id = icp.id;
    // An id of 0 marks a draft that the server does not hold yet.
    isNew = m_id == 0;
    nameController.setText(icp.name);
    // Set by hand because the listener that keeps the title in step with the name is connected
    // only further down.
    title = name();
    descriptionController.setText(icp.description);
    techStack.assign(icp.techStack);
    fundingStage.assign(icp.fundingStage);
    growthSignals.assign(icp.growthSignals);
    painPoints.assign(icp.painPoints);
    exclusions.assign(icp.exclusions);
    setFirmographic(icp.firmographic);
    personas.assign(icp.personas);
    isDefault = icp.isDefault;
    // Only now the listeners: the fill above leaves the editor clean.
    connect(&descriptionController, &TextEditingController::textChanged, this, [this] { isDirty = true; });
    connect(&nameController, &TextEditingController::textChanged, this, [this] {
        title = name();
        isDirty = true;
    });
}

QString IcpDetailDesktopController::name() const
{
    // Since saveBody() uses this too, a blank name is stored as "Untitled ICP" and not as an empty
    // text.
    const QString n = nameController.text().trimmed();
    return n.isEmpty() ? QStringLiteral("Untitled ICP") : n;
}

IcpDetailDesktopController::Firmographic IcpDetailDesktopController::firmographic() const
{
    Firmographic f;
    f.hq = hq.peek();
    f.industries = industries.peek();
    f.revenueMin = revenueMin.peek();
    f.revenueMax = revenueMax.peek();
    f.employeesMin = employeesMin.peek();
    f.employeesMax = employeesMax.peek();
    f.revenueUnlimited = revenueUnlimited.peek();
    f.employeesUnlimited = employeesUnlimited.peek();
    return f;
}

// A template because the record's firmographic and the editor's own Firmographic are separate
// types with the same field names. It leaves isDirty alone, so onInit() can use it for the first
// fill; applyFirmographic() adds the mark for an edit.
template <class F> void IcpDetailDesktopController::setFirmographic(const F& f)
{
    hq.assign(f.hq);
    industries.assign(f.industries);
    revenueMin = f.revenueMin;
    revenueMax = f.revenueMax;
    employeesMin = f.employeesMin;
    employeesMax = f.employeesMax;
    revenueUnlimited = f.revenueUnlimited;
    employeesUnlimited = f.employeesUnlimited;
}

void IcpDetailDesktopController::applyFirmographic(const Firmographic& f)
{
    setFirmographic(f);
    isDirty = true;
}

// Zero stands for a bound that is not set, so a firmographic whose bounds are all 0 and whose
// lists are empty counts as not configured.
bool IcpDetailDesktopController::isFirmographicConfigured() const
{
    return !industries.peek().isEmpty() || !hq.peek().isEmpty() || revenueMin.peek() > 0 || revenueMax.peek() > 0
        || employeesMin.peek() > 0 || employeesMax.peek() > 0;
}

void IcpDetailDesktopController::addPersona(const IcpPersona& persona)
{
    personas.append(persona);
    isDirty = true;
}

void IcpDetailDesktopController::updatePersona(int index, const IcpPersona& persona)
{
    // An index outside the list is ignored and leaves the editor as clean or dirty as it was.
    if (index < 0 || index >= personas.peek().size())
        return;
    personas.replace(index, persona);
    isDirty = true;
}

void IcpDetailDesktopController::removePersona(int index)
{
    if (index < 0 || index >= personas.peek().size())
        return;
    personas.removeAt(index);
    isDirty = true;
}

// Works on whichever of the tag lists the caller passes. Blank text and exact duplicates change
// nothing and do not mark the editor dirty; case counts, so "SaaS" and "saas" can both be in a
// list.
void IcpDetailDesktopController::addTag(core::RxList<QString>& list, const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || list.peek().contains(t))
        return;
    list.append(t);
    isDirty = true;
}

void IcpDetailDesktopController::removeTag(core::RxList<QString>& list, const QString& text)
{
    const qsizetype at = list.peek().indexOf(text);
    if (at >= 0)
        list.removeAt(at);
    isDirty = true;
}

QString IcpDetailDesktopController::revenueAmount(double millions)
{
    // The input is in millions, so 1000 is the first amount shown in billions: 1500 gives "$1.5B"
    // and 1000 gives "$1.0B", always with one decimal, while 500 gives "$500M".
    if (millions >= 1000)
        return QStringLiteral("$") + QString::number(millions / 1000, 'f', 1) + QStringLiteral("B");
    return QStringLiteral("$") + icp_read::plainNumber(millions) + QStringLiteral("M");
}

QString IcpDetailDesktopController::firmographicRevenueEmployees() const
{
    const QString dash = QStringLiteral("\u2013");
    QString revenue = revenueAmount(revenueMin.peek());
    // A maximum of 0 means no upper bound, just as the unlimited flag does: a minimum of 500 with
    // a maximum of 0 reads "$500M+". The flag wins over a maximum that is still filled in.
    // Employees follow the same rule below.
    if (!revenueUnlimited.peek() && revenueMax.peek() != 0)
        revenue += dash + revenueAmount(revenueMax.peek());
    else
        revenue += QStringLiteral("+");
    QString employees = QString::number(employeesMin.peek());
    if (!employeesUnlimited.peek() && employeesMax.peek() != 0)
        employees += dash + QString::number(employeesMax.peek()) + QStringLiteral(" employees");
    else
        employees += QStringLiteral("+ employees");
    return revenue + QStringLiteral(" revenue \u00B7 ") + employees;
}

// The copy keeps the keys of data that are not set here. The tag lists, personas and firmographic
// are each written whole from the editor's state, so an entry removed in the editor is also gone
// from what is sent.
json::Object IcpDetailDesktopController::saveBody() const
{
    json::Object data = icp.data.copy();
    data["techStack"] = json::fromStringList(techStack.peek());
    data["fundingStage"] = json::fromStringList(fundingStage.peek());
    data["growthSignals"] = json::fromStringList(growthSignals.peek());
    data["painPoints"] = json::fromStringList(painPoints.peek());
    data["exclusions"] = json::fromStringList(exclusions.peek());
    json::Array people;
    for (const IcpPersona& p : personas.peek()) {
        json::Object o { { "id", json::toJsonString(p.id) }, { "name", json::toJsonString(p.name) },
            { "titles", json::toJsonString(p.titles) }, { "description", json::toJsonString(p.description) },
            { "valueProp", json::toJsonString(p.valueProp) }, { "roles", json::fromStringList(p.roles) } };
        people.push_back(std::move(o));
    }
    data["personas"] = std::move(people);
    json::Object f { { "hq", json::fromStringList(hq.peek()) },
        { "industries", json::fromStringList(industries.peek()) },
        { "revenueMin", icp_editor::amount(revenueMin.peek()) },
        { "revenueMax", icp_editor::amount(revenueMax.peek()) }, { "employeesMin", employeesMin.peek() },
        { "employeesMax", employeesMax.peek() }, { "revenueUnlimited", revenueUnlimited.peek() },
        { "employeesUnlimited", employeesUnlimited.peek() } };
    data["firmographic"] = std::move(f);
    json::Object body;
    body["name"] = json::toJsonString(name());
    body["description"] = json::toJsonString(descriptionController.text().trimmed());
    body["data"] = std::move(data);
    return body;
}

QCoro::Task<bool> IcpDetailDesktopController::save()
{
    BrainController* b = brain();
    if (!b)
        co_return false;
    auto guard = lifetime().guard();
    // Built before the first await, so the request carries the state as it was when the save
    // began.
    json::Object body = saveBody();
    if (isNew.peek()) {
        // After a create that succeeded without a known record there is no id to update, and a
        // second create would duplicate the ICP. The draft therefore refuses further saves.
        if (m_createdUnidentified) {
            customSnackBar(QStringLiteral("This ICP was already created. Open it from the ICP list to edit it."),
                ToastType::failed);
            co_return false;
        }
        body["is_default"] = false;
        const IcpCreated created = co_await b->createUserIcp(std::move(body));
        if (!guard)
            co_return false;
        if (!created) {
            // Once set, the flag stays set for the life of this editor. An ordinary failed create
            // leaves it false, so that save can be tried again.
            m_createdUnidentified = m_createdUnidentified || created.unidentified;
            co_return false;
        }
        // The id is set before isNew changes, so code that reacts to isNew already reads the new
        // id. From here on save() takes the update path.
        m_id = created->id;
        isNew = false;
        isDefault = created->isDefault;
        isDirty = false;
        co_return true;
    }
    const bool ok = co_await b->updateUserIcp(m_id, std::move(body));
    if (!guard)
        co_return false;
    if (ok)
        isDirty = false;
    co_return ok;
}

QCoro::Task<> IcpDetailDesktopController::toggleDefault()
{
    BrainController* b = brain();
    // A draft has no id on the server to make the default.
    if (!b || isNew.peek())
        co_return;
    auto guard = lifetime().guard();
    const bool next = !isDefault.peek();
    const bool ok = co_await b->setDefaultUserIcp(m_id, next);
    // The flag changes only once the server has agreed, so a refused toggle leaves the old value
    // showing. The guard is tested first because isDefault belongs to this object.
    if (guard && ok)
        isDefault = next;
}

QCoro::Task<bool> IcpDetailDesktopController::deleteIcp()
{
    // A draft exists only in the editor, so there is nothing to delete and the call counts as
    // done.
    if (isNew.peek())
        co_return true;
    BrainController* b = brain();
    if (!b)
        co_return false;
    co_return co_await b->deleteUserIcp(m_id);
}
