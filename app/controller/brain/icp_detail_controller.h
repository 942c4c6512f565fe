#pragma once

// The editor behind the phone-width ICP screen: a user ICP shown as a
// buying committee, saved back to that user ICP (its name, description and
// the `data` keys it shows; the other keys go back as they were read). Its
// text fields are made when it starts and made again on cancel, from the record.

#include "controller/brain/icp_editor_base.h"
#include "core/observable.h"
#include "core/text_editing_controller.h"
#include "models/brain/user_icp_model.h"

#include <QCoroTask>

#include <memory>

class BrainController;

// One buying-committee member being edited.
struct MemberEditState {
    TextEditingController roleCtrl;
    TextEditingController descriptionCtrl;
    TextEditingController valuePropCtrl;
    TextEditingController tagInputCtrl;
    core::RxList<QString> tags;
    // The stored persona this member shows (empty for a new member): its id
    // and job titles go back unchanged.
    QString personaId;
    QString personaTitles;

    static std::shared_ptr<MemberEditState> fromMember(const BuyingCommitteeMember& member);
    static std::shared_ptr<MemberEditState> empty();
    // `role`, `tags`, `description`, `value_proposition`, texts trimmed.
    json::Object toJson() const;
};

class IcpDetailController : public IcpEditorBase {
    Q_OBJECT
public:
    explicit IcpDetailController(UserIcpModel icp, BrainController* brain = nullptr);
    ~IcpDetailController() override;

    core::Rx<bool> isEditing { false };
    std::unique_ptr<TextEditingController> nameCtrl, descCtrl, revenueMinCtrl, revenueMaxCtrl, headcountMinCtrl,
        headcountMaxCtrl, additionalReqCtrl;
    core::RxList<std::shared_ptr<MemberEditState>> members;
    // Told after the fields were made again (cancel), so views rebind.
    core::Rx<int> fieldsGeneration { 0 };

    void startEdit();
    void cancelEdit();
    void addMember();
    void removeMember(int index);
    void addTag(MemberEditState& member);
    // The user ICP update the fields make: `name`, `description` and `data`
    // with its `firmographic` bounds, `personas` and `additional_requirements`.
    json::Object saveBody(qint64 nowMs) const;
    // Leaves edit mode once the ICP is stored; a refused save keeps what was typed.
    QCoro::Task<> save();

protected:
    void onInit() override;
    void onClose() override;

private:
    void fill();
};
