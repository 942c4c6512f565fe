#pragma once

// The sheets of the compact campaign setup, one per step. Each starts from
// the setup controller's values, keeps its edits to itself and hands them
// to the step's save (which marks the step done) only on its confirming
// button; every `show` completes once its sheet has closed. The zone picked
// in the basic details sheet is the exception: it is the controller's at
// once, and stands for the detected zone in everything the save sends.

#include <QString>

#include <QCoroTask>

class AddEditCampaignController;

class BasicDetailsBottomSheet {
public:
    static QCoro::Task<> show(AddEditCampaignController* controller);
};

class RecipientsBottomSheet {
public:
    // Loads the saved lists first when none are held.
    static QCoro::Task<> show(AddEditCampaignController* controller);
};

class TemplateBottomSheet {
public:
    // Loads the templates of the campaign's channel first when none are held.
    static QCoro::Task<> show(AddEditCampaignController* controller);
};

class FrequencyBottomSheet {
public:
    static QCoro::Task<> show(AddEditCampaignController* controller);
    // "SECONDS" reads "Seconds"; a unit that is none of the three reads "".
    static QString unitLabel(const QString& unit);
};
