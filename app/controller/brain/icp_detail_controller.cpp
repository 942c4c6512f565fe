#include "controller/brain/icp_detail_controller.h"

#include "controller/brain/brain_controller.h"
#include "core/service_locator.h"
#include "utils/conversions.h"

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
    revenueMinCtrl = field(revenue.size() > 0 ? icp_read::plainNumber(revenue[0]) : QString());
    revenueMaxCtrl = field(revenue.size() > 1 ? icp_read::plainNumber(revenue[1]) : QString());
    headcountMinCtrl = field(headcount.size() > 0 ? QString::number(headcount[0]) : QString());
    headcountMaxCtrl = field(headcount.size() > 1 ? QString::number(headcount[1]) : QString());
    additionalReqCtrl = field(icp.additionalRequirements);
    QList<std::shared_ptr<MemberEditState>> list;
    for (const BuyingCommitteeMember& m : icp.buyingCommittee())
        list.append(MemberEditState::fromMember(m));
    members.assign(std::move(list));
}

void IcpDetailController::startEdit()
{
    isEditing = true;
}

void IcpDetailController::cancelEdit()
{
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
    if (t.isEmpty() || member.tags.peek().contains(t))
        return;
    member.tags.append(t);
    member.tagInputCtrl.clear();
}

json::Object IcpDetailController::entry() const
{
    const auto whole = [](const TextEditingController& f) {
        bool ok = false;
        const qint64 n = f.text().trimmed().toLongLong(&ok);
        return ok ? n : 0;
    };
    const auto number = [](const TextEditingController& f) -> json::Value {
        bool ok = false;
        const double n = f.text().trimmed().toDouble(&ok);
        if (!ok)
            return json::Value(0);
        if (const auto whole = WholeNumberX::exact(n))
            return json::Value(*whole);
        return json::Value(n);
    };
    json::Array committee;
    for (const auto& m : members.peek())
        committee.push_back(m->toJson());
    json::Object o;
    o["id"] = json::toJsonString(QString::number(icp.id));
    o["name"] = json::toJsonString(nameCtrl->text().trimmed());
    o["description"] = json::toJsonString(descCtrl->text().trimmed());
    o["headcount_range"] = json::Array { json::Value(whole(*headcountMinCtrl)), json::Value(whole(*headcountMaxCtrl)) };
    o["revenue_range_usd_m"] = json::Array { number(*revenueMinCtrl), number(*revenueMaxCtrl) };
    o["additional_requirements"] = json::toJsonString(additionalReqCtrl->text().trimmed());
    o["buying_committee"] = std::move(committee);
    return o;
}

QCoro::Task<> IcpDetailController::save()
{
    BrainController* b = brain();
    if (!b)
        co_return;
    auto guard = lifetime().guard();
    const IcpEntrySave outcome = co_await b->updateIcp(QString::number(icp.id), entry());
    if (!guard)
        co_return;
    // An id the agent does not hold keeps edit mode with what was typed.
    if (outcome != IcpEntrySave::NotFound)
        isEditing = false;
}
