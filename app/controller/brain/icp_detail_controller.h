#pragma once

// The editor behind the phone-width ICP screen: a user ICP shown as a
// buying committee, saved as the agent-embedded ICP entry with the same id
// (the brain replaces that entry in the agent and saves the list). Its text
// fields are made when it starts and made again on cancel, from the record.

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
    // The agent-embedded entry the fields make.
    json::Object entry() const;
    // Leaves edit mode unless no embedded entry has this ICP's id.
    QCoro::Task<> save();

protected:
    void onInit() override;
    void onClose() override;

private:
    void fill();
};
