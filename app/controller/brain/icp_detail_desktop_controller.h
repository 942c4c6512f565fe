#pragma once

// The editor of one user ICP behind the desktop ICP page and its
// firmographic and persona dialogs. It is filled from the record before it
// listens to its fields, so an opened editor is clean; every edit marks it
// dirty and a successful save clears that. A draft (id 0) is created on its
// first save and updated at its new id from then on. The server calls and
// their messages are the brain controller's; `isSaving` is the brain's.

#include "controller/brain/icp_editor_base.h"
#include "core/observable.h"
#include "core/text_editing_controller.h"
#include "models/brain/user_icp_model.h"

#include <QCoroTask>

class BrainController;

class IcpDetailDesktopController : public IcpEditorBase {
    Q_OBJECT
public:
    explicit IcpDetailDesktopController(UserIcpModel icp, BrainController* brain = nullptr);
    ~IcpDetailDesktopController() override;

    TextEditingController nameController;
    TextEditingController descriptionController;
    core::Rx<QString> title { QStringLiteral("Untitled ICP") };
    core::Rx<bool> isNew { false };
    core::RxList<QString> techStack;
    core::RxList<QString> fundingStage;
    core::RxList<QString> growthSignals;
    core::RxList<QString> painPoints;
    core::RxList<QString> exclusions;
    core::RxList<QString> industries;
    core::RxList<QString> hq;
    core::Rx<double> revenueMin { 0 };
    core::Rx<double> revenueMax { 0 };
    core::Rx<qint64> employeesMin { 0 };
    core::Rx<qint64> employeesMax { 0 };
    core::Rx<bool> revenueUnlimited { false };
    core::Rx<bool> employeesUnlimited { false };
    core::RxList<IcpPersona> personas;
    core::Rx<bool> isDefault { false };
    core::Rx<bool> isDirty { false };

    qint64 id() const { return m_id; }
    // The trimmed name, or "Untitled ICP".
    QString name() const;

    struct Firmographic {
        QStringList hq, industries;
        double revenueMin = 0, revenueMax = 0;
        qint64 employeesMin = 0, employeesMax = 0;
        bool revenueUnlimited = false, employeesUnlimited = false;
    };
    Firmographic firmographic() const;
    void applyFirmographic(const Firmographic& f);
    // Lists or bounds above 0; the unlimited flags alone do not count.
    bool isFirmographicConfigured() const;

    void addPersona(const IcpPersona& persona);
    void updatePersona(int index, const IcpPersona& persona);
    void removePersona(int index);

    void addTag(core::RxList<QString>& list, const QString& text);
    void removeTag(core::RxList<QString>& list, const QString& text);

    // "$500M–$2.0B revenue · 50–200 employees".
    QString firmographicRevenueEmployees() const;
    // One amount of millions: "$5M", "$2.5M", from 1000 "$1.5B".
    static QString revenueAmount(double millions);

    // The body a save sends: name, description and `data` built over the
    // read `data`, so keys the editor does not show go back unchanged.
    json::Object saveBody() const;

    QCoro::Task<> toggleDefault();
    QCoro::Task<bool> deleteIcp();
    QCoro::Task<bool> save();
    // `brain()`: the brain the saves go through (its `isSaving` is watched by the page).

protected:
    void onInit() override;

private:
    // The lists and bounds of a record's firmographic or of the editor's copy.
    template <class F> void setFirmographic(const F& f);

    qint64 m_id = 0;
    // A create the server took whose record could not be told: a second
    // create would make a second ICP.
    bool m_createdUnidentified = false;
};
