#pragma once

// The phone-width LinkedIn lead views the dashboard and the leads list
// share:
// - LeadScoreChip: a lead's hot score, grey up to 30, orange above, with a
//   flame on a pale orange chip above 75; nothing for none or 0;
// - LinkedinLeadListTile: one lead as a card (avatar or check mark, name,
//   subtitle, stage and score chips, follow-up and agent lines, the chat,
//   pause and menu buttons); in selection mode every tap toggles it;
// - HotLeadsSection: the first five hot leads as tiles under "Hot Leads"
//   and "View all";
// - LinkedinPipelineCommonWidget: one bar per stage against the largest
//   stage (all empty when that is 0);
// - LinkedinLeadMenuBottomSheet: "View Details" or "Delete Lead" for one
//   lead, nothing when dismissed.
// None of them holds state of its own or talks to a controller: every
// action goes out through the callbacks given. Server texts are plain text.

#include "controller/linkedin/linkedin_lead_menu_action.h"
#include "models/linkedin/linkedin_leads_model.h"

#include <QCoroTask>
#include <QList>
#include <QVariantMap>
#include <QWidget>

#include <functional>
#include <optional>

class CircularCommonWidget;
class QLabel;
class QTimer;
class QVBoxLayout;

namespace linkedin_tiles {

enum class ScoreTone { none, grey, orange, hot };
// Strict bounds: none for no score or 0, grey up to 30 (and below 0),
// orange from 31 to 75, hot above 75.
ScoreTone scoreTone(std::optional<qint64> score);

// A thin spinner in the middle of the room a page body has (named `name`).
QWidget* centredSpinner(const QString& name);

// A stage bar's filled share: value over the largest, within 0 and 1; 0
// when the largest is 0.
double pipelineFraction(qint64 value, qint64 largest);

// The lead's round picture (its initials while there is none), `radius`
// wide, the initials in brand blue with `brandInitials`.
CircularCommonWidget* leadAvatar(const LinkedinLeadModel& lead, int radius, bool brandInitials, QWidget* parent);

// The head of a bottom sheet about `lead`, added to `column` with a divider
// under it: the lead's picture (`brandInitials` as above), `title` over
// `subtitle` (when there is one) and a close button named `closeName` that
// dismisses the sheet `owner` lies in. Returns the subtitle's label (none
// without one).
QLabel* addSheetHeader(QVBoxLayout* column, const LinkedinLeadModel& lead, bool brandInitials, const QString& title,
    const std::optional<QString>& subtitle, const QString& closeName, QWidget* owner);

} // namespace linkedin_tiles

class LeadScoreChip : public QWidget {
    Q_OBJECT
public:
    explicit LeadScoreChip(qint64 score, QWidget* parent = nullptr);
};

class LinkedinLeadListTile : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLongPressMs = 500;

    struct Options {
        LinkedinLeadModel lead;
        QString chatLabel; // "Chat", "Journey" or empty
        QString priorityLabel;
        QString agentName; // empty when the agent is not loaded
        bool selectionMode = false;
        bool selected = false;
        std::function<void()> onTap;
        std::function<void()> onLongPress;
        std::function<void()> onChat;
        std::function<void()> onPause;
        std::function<void()> onMore;
    };
    explicit LinkedinLeadListTile(Options options, QWidget* parent = nullptr);

    qint64 leadId() const { return m_o.lead.id; }
    // The tile's first line ("—" without a name) and its subtitle (none
    // when neither headline nor company holds more than blanks).
    static QString nameText(const LinkedinLeadModel& lead);
    static std::optional<QString> subtitleText(const LinkedinLeadModel& lead);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Options m_o;
    QTimer* m_hold;
    bool m_pressed = false;
    bool m_held = false;
};

class HotLeadsSection : public QWidget {
    Q_OBJECT
public:
    static constexpr int kShown = 5;

    struct Options {
        QList<LinkedinLeadModel> leads;
        std::function<QString(const LinkedinLeadModel&)> chatLabel;
        std::function<QString(const LinkedinLeadModel&)> priorityLabel;
        std::function<QString(const LinkedinLeadModel&)> agentName;
        std::function<void()> onViewAll;
        std::function<void(const LinkedinLeadModel&)> onChat;
        std::function<void(const LinkedinLeadModel&)> onPause;
        std::function<void(const LinkedinLeadModel&)> onMore;
    };
    explicit HotLeadsSection(Options options, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
};

class LinkedinPipelineCommonWidget : public QWidget {
    Q_OBJECT
public:
    // Each stage: "title" (text) and "value" (integer; absent 0).
    LinkedinPipelineCommonWidget(const QString& title, const QList<QVariantMap>& stages, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
};

namespace LinkedinLeadMenuBottomSheet {
QCoro::Task<std::optional<LinkedinLeadMenuAction>> show();
}
