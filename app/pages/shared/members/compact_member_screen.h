#pragma once

// The chrome of a compact two-tab member screen (teams, partners): the
// bordered actions of a selection bar, the app bar's checklist button that
// switches selection, and the round add button over the screen's corner.

#include "common_widgets/profile/profile_icon_button.h"
#include "common_widgets/profile/profile_widgets.h"
#include "common_widgets/workspace/compact_list_frame.h"
#include "utils/design_tokens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace compact_member {

// Blue and live with a selection, grey and inert without: a click runs
// `run` only while live.
class BarAction : public QPushButton {
public:
    BarAction(const QString& text, const QString& name, std::function<void()> run)
        : QPushButton(text)
    {
        setObjectName(name);
        setCursor(Qt::PointingHandCursor);
        setMinimumHeight(38);
        setLive(false);
        connect(this, &QPushButton::clicked, this, [this, run = std::move(run)] {
            if (m_live && run)
                run();
        });
    }
    void setLive(bool live)
    {
        m_live = live;
        setStyleSheet(QStringLiteral("QPushButton{border:1px solid %1;border-radius:8px;color:%1;"
                                     "background:white;font-weight:600;font-size:12px;}")
                          .arg(tokens::css(live ? tokens::kBrandBlue : tokens::kDisabledGrey)));
    }
    bool live() const { return m_live; }

private:
    bool m_live = false;
};

// The actions in one row under the selection bar's count and buttons, each
// as wide as the others.
inline void addBarActions(compact_list::SelectionBar* bar, const QList<BarAction*>& actions, int spacing)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(spacing);
    for (BarAction* a : actions)
        row->addWidget(a, 1);
    static_cast<QVBoxLayout*>(bar->layout())->addLayout(row);
}

// A 40 px app-bar button showing a 24 px blue icon.
inline QToolButton* barIconButton(const QString& icon, const QString& name)
{
    QToolButton* button = profile::iconButton(icon, 24, tokens::kBrandBlue, QSize(40, 40), nullptr);
    button->setObjectName(name);
    return button;
}

inline QToolButton* selectButton()
{
    QToolButton* select = barIconButton(QStringLiteral("checklist"), QStringLiteral("selectForDelete"));
    select->setToolTip(QStringLiteral("Select"));
    return select;
}

// Placed by `placeFab` on every resize of the screen.
inline QToolButton* addFab(QWidget* screen, const QString& name)
{
    auto* add = new QToolButton(screen);
    add->setObjectName(name);
    add->setText(QStringLiteral("+"));
    add->setCursor(Qt::PointingHandCursor);
    add->setFixedSize(56, 56);
    add->setStyleSheet(QStringLiteral(
        "QToolButton { background: %1; color: white; border: none; border-radius: 28px; font-size: 28px; }")
                           .arg(tokens::css(tokens::kBrandBlue)));
    return add;
}

inline void placeFab(QWidget* screen, QToolButton* add)
{
    add->move(screen->width() - 56 - 16, screen->height() - 56 - 16);
    add->raise();
}

} // namespace compact_member
