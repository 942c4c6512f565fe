#pragma once

// The pieces of the desktop workflow list: the status pill, the small
// switch with its state text, the leading tile, the responsive grid, a
// workflow's card, a template's card and the templates panel.

#include "models/workflow/workflow_list_model.h"
#include "models/workflow/workflow_template_model.h"
#include "utils/design_tokens.h"

#include <QHBoxLayout>
#include <QWidget>

#include <functional>

class QVariantAnimation;

namespace workflow_list {

// A pill with a dot and the status's label.
QWidget* statusBadge(const QString& status, QWidget* parent);
// The rounded tile holding the row's icon.
QWidget* leadingIcon(const QString& name, const QString& description, QWidget* parent);

// A track with a knob at the right when on; the change slides over 160 ms.
class MiniSwitch : public QWidget {
    Q_OBJECT
public:
    explicit MiniSwitch(bool on, QWidget* parent = nullptr);
    bool isOn() const { return m_on; }
    void setOn(bool on);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool m_on;
    double m_position; // 0 off .. 1 on
    QVariantAnimation* m_slide = nullptr;
};

// The switch and "Running", "Paused" or "Not deployed"; a tap runs
// `onToggle` for the first two, the third does not react.
class StatusToggle : public QWidget {
    Q_OBJECT
public:
    StatusToggle(const QString& status, std::function<void()> onToggle, QWidget* parent = nullptr);
    MiniSwitch* miniSwitch() const { return m_switch; }
    bool isTappable() const { return m_tappable; }
    void setBusy(bool busy);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    MiniSwitch* m_switch;
    bool m_tappable;
    // What the status shown says: on for an active workflow.
    bool m_on = false;
    bool m_busy = false;
    std::function<void()> m_onToggle;
};

// Children laid out in rows of equal width: as many columns of at least
// `minItem` as fit (at most 6), `spacing` apart both ways.
class ResponsiveGrid : public QWidget {
    Q_OBJECT
public:
    ResponsiveGrid(int minItem, int spacing, QWidget* parent = nullptr);
    void addItem(QWidget* item);
    void clear();
    int columns() const;
    QList<QWidget*> items() const { return m_items; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    void arrange();

    int m_minItem;
    int m_spacing;
    QList<QWidget*> m_items;
};

// A card's flow strip: chips (a dot and a word) joined by dashed connectors
// (dashes 3 long every 6) that share the width left, all painted here and
// laid out as the row of child widgets they were: chips at a label's size,
// connectors at least 6 wide and 10 high, 6 apart, each centred on the
// strip's height.
class FlowStrip : public QWidget {
    Q_OBJECT
public:
    struct Chip {
        QString text;
        tokens::Colour dot;
    };
    // Trigger, Condition, Action, End: what every card shows.
    static QList<Chip> steps();

    explicit FlowStrip(QList<Chip> chips, QWidget* parent = nullptr);
    ~FlowStrip() override;
    const QList<Chip>& chips() const { return m_chips; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent*) override;
    void paintEvent(QPaintEvent*) override;

private:
    void measure();

    QList<Chip> m_chips;
    QHBoxLayout m_row; // the parts' rooms, no widget's own
};

struct CardActions {
    std::function<void()> open;
    std::function<void()> toggle;
    std::function<void()> duplicate;
    std::function<void()> remove;
};

// A workflow's card: tile, name, description, pill, the flow strip, its
// nodes, runs and age (and its success rate when the server gave one), the
// switch and the duplicate and delete buttons. A tap elsewhere opens it.
class WorkflowCard : public QWidget {
    Q_OBJECT
public:
    WorkflowCard(const WorkflowListModel& row, CardActions actions, QWidget* parent = nullptr);
    const WorkflowListModel& row() const { return m_row; }
    StatusToggle* toggle() const { return m_toggle; }
    QWidget* duplicateButton() const { return m_duplicate; }
    QWidget* deleteButton() const { return m_delete; }
    void setBusy(bool busy);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    WorkflowListModel m_row;
    CardActions m_actions;
    StatusToggle* m_toggle = nullptr;
    QWidget* m_duplicate = nullptr;
    QWidget* m_delete = nullptr;
};

// A template's card in the list's panel: the emoji in its category's tint,
// the name, "Use template" and "Preview" (both open the preview) and the
// "Popular" flag.
class TemplateStripCard : public QWidget {
    Q_OBJECT
public:
    TemplateStripCard(const WorkflowTemplateModel& t, std::function<void()> preview, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
};

// "Get started with workflow templates" with "See all templates" and a
// grid of the given templates.
QWidget* templatesSection(const QList<WorkflowTemplateModel>& templates,
    std::function<void(const WorkflowTemplateModel&)> preview, std::function<void()> seeAll, QWidget* parent);

} // namespace workflow_list
