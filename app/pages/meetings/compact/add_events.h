#pragma once

// The compact event-type form, pushed above the creation screen: a new event
// type (from a cleared form) or one to edit (its values filled in once, when
// the form opens). Save validates the name, sends it and closes on success;
// a refusal is told and the form stays as typed.

#include "models/meeting/meeting_model.h"

#include <QWidget>

#include <QCoroTask>

#include <memory>
#include <optional>

class MeetingController;
class QAbstractButton;

class AddEventScreen : public QWidget {
    Q_OBJECT
public:
    AddEventScreen(
        MeetingController* controller, std::optional<MeetingTypeModel> meetingTypeModel, QWidget* parent = nullptr);
    ~AddEventScreen() override;

    // Pushes the form over the window; completes when it closes (true: saved).
    static QCoro::Task<bool> open(MeetingController* controller, std::optional<MeetingTypeModel> meetingTypeModel);

    QAbstractButton* saveButton() const;

Q_SIGNALS:
    void finished(bool saved);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
