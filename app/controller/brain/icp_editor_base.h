#pragma once

// What both editors of one user ICP (the phone-width and the desktop one)
// hold: the record they were opened on and the brain their saves go through.

#include "core/controller.h"
#include "models/brain/user_icp_model.h"

class BrainController;

class IcpEditorBase : public core::Controller {
    Q_OBJECT
public:
    ~IcpEditorBase() override;

    // The record as last stored: a save that the server took replaces it.
    UserIcpModel icp;

    // The brain given, else the registered one.
    BrainController* brain() const;
    // The brain's save is running.
    bool isSaving() const;

protected:
    IcpEditorBase(UserIcpModel record, BrainController* brain);

private:
    BrainController* m_brain;
};
