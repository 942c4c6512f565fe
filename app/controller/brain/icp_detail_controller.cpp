/*
 * Turns a user ICP record into text fields and member rows, and turns those back into an update
 * body. fill() builds the whole editor from icp, so it runs on init, on cancel and after a stored
 * save. It replaces the field objects themselves, which is why the later two raise
 * fieldsGeneration right after it. saveBody() and save() dereference those fields and so need
 * onInit() to have run.
 */
#include "controller/brain/icp_detail_controller.h"

#include "controller/brain/brain_controller.h"
#include "core/service_locator.h"
#include "utils/conversions.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

// Copies only what the committee view holds. The persona id and titles stay empty here, and fill()
// sets them afterwards.
std::shared_ptr<MemberEditState> MemberEditState::fromMember(const BuyingCommitteeMember& member)
{
    auto m = std::make_shared<MemberEditState>();
    m->roleCtrl.setText(member.role);
    m->descriptionCtrl.setText(member.description);
    m->valuePropCtrl.setText(member.valueProposition);
    m->tags.assign(member.tags);
    return m;
}

std::shared_ptr<MemberEditState> MemberEditState::empty()
{
    return std::make_shared<MemberEditState>();
}

// The keys differ from those saveBody() writes for the same row: role, tags and value_proposition
// here are name, roles and valueProp there.
json::Object MemberEditState::toJson() const
{
    json::Array list;
    for (const QString& t : tags.peek())
        list.push_back(json::Value(json::toJsonString(t)));
    json::Object o;
    o["role"] = json::toJsonString(roleCtrl.text().trimmed());
    o["tags"] = std::move(list);
    o["description"] = json::toJsonString(descriptionCtrl.text().trimmed());
    o["value_proposition"] = json::toJsonString(valuePropCtrl.text().trimmed());
    return o;
}

IcpDetailController::IcpDetailController(UserIcpModel record, BrainController* brain)
    : IcpEditorBase(std::move(record), brain)
{
}

IcpDetailController::~IcpDetailController() = default;

void IcpDetailController::onInit()
{
    fill();
}

void IcpDetailController::onClose()
{
    members.clear();
}

void IcpDetailController::fill()
{
    const auto field = [](const QString& text) { return std::make_unique<TextEditingController>(text); };
    const QList<double> revenue = icp.revenueRangeUsdM();
    const QList<qint64> headcount = icp.headcountRange();
    nameCtrl = field(icp.name);
    descCtrl = field(icp.description);
    // A range may hold fewer than two numbers, and a missing bound shows as a blank field: a list
    // of just 5 gives "5" as the minimum and an empty maximum.
    revenueMinCtrl = field(revenue.size() > 0 ? icp_read::plainNumber(revenue[0]) : QString());
    revenueMaxCtrl = field(revenue.size() > 1 ? icp_read::plainNumber(revenue[1]) : QString());
    headcountMinCtrl = field(headcount.size() > 0 ? QString::number(headcount[0]) : QString());
    headcountMaxCtrl = field(headcount.size() > 1 ? QString::number(headcount[1]) : QString());
    additionalReqCtrl = field(icp.additionalRequirements);
    QList<std::shared_ptr<MemberEditState>> list;
    const QList<BuyingCommitteeMember> committee = icp.buyingCommittee();
    for (int i = 0; i < committee.size(); ++i) {
        auto member = MemberEditState::fromMember(committee[i]);
        // Committee rows and personas are paired by position. value(i) past the end of the
        // personas gives a default one, so such a row has no id and is given a new one in
        // saveBody().
        member->personaId = icp.personas.value(i).id;
        member->personaTitles = icp.personas.value(i).titles;
        list.append(std::move(member));
    }
    members.assign(std::move(list));
}

void IcpDetailController::startEdit()
{
    isEditing = true;
}

void IcpDetailController::cancelEdit()
{
    // The fields must be remade before the generation goes up, because views told of the change
    // bind to whatever objects exist at that moment.
    fill();
    fieldsGeneration = fieldsGeneration.peek() + 1;
    isEditing = false;
}

void IcpDetailController::addMember()
{
    members.append(MemberEditState::empty());
}

void IcpDetailController::removeMember(int index)
{
    if (index >= 0 && index < members.peek().size())
        members.removeAt(index);
}

void IcpDetailController::addTag(MemberEditState& member)
{
    const QString t = member.tagInputCtrl.text().trimmed();
    // A duplicate is compared exactly, case included, and its text stays in the input. Only a tag
    // that was added clears it.
    if (t.isEmpty() || member.tags.peek().contains(t))
        return;
    member.tags.append(t);
    member.tagInputCtrl.clear();
}

// Builds on a copy of the stored data, so keys not set below go back as read and icp itself is
// unchanged until the save succeeds. The personas list is written whole, which is how removed
// members disappear from the record.
json::Object IcpDetailController::saveBody(qint64 nowMs) const
{
    // Text that does not parse as a whole number, blank included, goes out as 0: " 50 " gives 50,
    // while "" and "12.5" give 0.
    const auto whole = [](const TextEditingController& f) {
        bool ok = false;
        const qint64 n = f.text().trimmed().toLongLong(&ok);
        return ok ? n : 0;
    };
    const auto number = [](const TextEditingController& f) -> json::Value {
        bool ok = false;
        const double n = f.text().trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(n))
            return json::Value(0);
        // Whole amounts are sent as integers: "500" and "500.0" both give 500, while "2.5" stays
        // 2.5.
        if (const auto whole = WholeNumberX::exact(n))
            return json::Value(*whole);
        return json::Value(n);
    };
    json::Object data = icp.data.copy();
    json::Object firmographic;
    // Starts from the stored object so that its other keys survive; only the four bounds are
    // overwritten. Without a stored object it starts empty.
    if (const json::Value* f = data.if_contains("firmographic"); f && f->is_object())
        firmographic = f->get_object();
    firmographic["revenueMin"] = number(*revenueMinCtrl);
    firmographic["revenueMax"] = number(*revenueMaxCtrl);
    firmographic["employeesMin"] = whole(*headcountMinCtrl);
    firmographic["employeesMax"] = whole(*headcountMaxCtrl);
    data["firmographic"] = std::move(firmographic);
    json::Array people;
    int added = 0;
    for (const auto& m : members.peek()) {
        json::Object o;
        // Rows without an id get one from the clock, and the counter keeps those of one save
        // apart: with nowMs 1000, two new members become p-1000 and p-1001.
        const QString id = m->personaId.isEmpty() ? QStringLiteral("p-%1").arg(nowMs + added++) : m->personaId;
        o["id"] = json::toJsonString(id);
        o["name"] = json::toJsonString(m->roleCtrl.text().trimmed());
        o["titles"] = json::toJsonString(m->personaTitles);
        o["description"] = json::toJsonString(m->descriptionCtrl.text().trimmed());
        o["valueProp"] = json::toJsonString(m->valuePropCtrl.text().trimmed());
        o["roles"] = json::fromStringList(m->tags.peek());
        people.push_back(std::move(o));
    }
    data["personas"] = std::move(people);
    data["additional_requirements"] = json::toJsonString(additionalReqCtrl->text().trimmed());
    json::Object body;
    body["name"] = json::toJsonString(nameCtrl->text().trimmed());
    body["description"] = json::toJsonString(descCtrl->text().trimmed());
    body["data"] = std::move(data);
    return body;
}

QCoro::Task<> IcpDetailController::save()
{
    BrainController* b = brain();
    if (!b)
        co_return;
    // A tag typed but not added is taken, as the desktop editor takes the
    // text left in its tag fields (split on commas).
    for (const auto& m : members.peek()) {
        // Uses the same trimming and duplicate rule as addTag(), once for each part: "a, b,,a"
        // adds a and b. This has to happen before saveBody() reads the tags.
        const QStringList parts = m->tagInputCtrl.text().split(QLatin1Char(','));
        for (const QString& part : parts) {
            const QString tag = part.trimmed();
            if (!tag.isEmpty() && !m->tags.peek().contains(tag))
                m->tags.append(tag);
        }
        m->tagInputCtrl.clear();
    }
    // Taken before the await, since the controller may be gone when the reply comes. No member may
    // be touched after it until the guard has been checked.
    auto guard = lifetime().guard();
    // The record is a user ICP: it is written where it is kept, not into the
    // agent's embedded list, which need not hold it.
    const bool saved = co_await b->updateUserIcp(icp.id, saveBody(QDateTime::currentMSecsSinceEpoch()));
    if (!guard)
        co_return;
    if (!saved)
        co_return;
    // The view shows what the server now holds: the reloaded record, else
    // what was sent.
    const qint64 id = icp.id;
    // Looks the record up by id in the brain's list, as its position there may have changed.
    const QList<UserIcpModel>& stored = b->userIcps.peek();
    const auto it = std::find_if(stored.begin(), stored.end(), [id](const UserIcpModel& r) { return r.id == id; });
    if (it != stored.end()) {
        icp = *it;
    } else {
        icp.name = nameCtrl->text().trimmed();
        icp.description = descCtrl->text().trimmed();
        icp.additionalRequirements = additionalReqCtrl->text().trimmed();
    }
    fill();
    fieldsGeneration = fieldsGeneration.peek() + 1;
    isEditing = false;
}
