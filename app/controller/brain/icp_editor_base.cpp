/*
 * Keeps the record and brain shared by both ICP editors. Without a given brain, each call looks up
 * the registered one; without either, isSaving() is false.
 */
#include "controller/brain/icp_editor_base.h"

#include "controller/brain/brain_controller.h"
#include "core/service_locator.h"

IcpEditorBase::IcpEditorBase(UserIcpModel record, BrainController* brain)
    : icp(std::move(record))
    , m_brain(brain)
{
}

IcpEditorBase::~IcpEditorBase() = default;

BrainController* IcpEditorBase::brain() const
{
    return m_brain ? m_brain : core::find<BrainController>();
}

bool IcpEditorBase::isSaving() const
{
    BrainController* b = brain();
    return b && b->isSaving.peek();
}
