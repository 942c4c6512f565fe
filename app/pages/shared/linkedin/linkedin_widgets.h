#pragma once

// Small parts the LinkedIn screens share: the status badge with its label
// and colour table, initials, the round agent avatar, the on/off switch and
// the "All Agents" stand-in record of the agent pickers.

#include "models/linkedin/linkedin_agent_model.h"

#include <QAbstractButton>
#include <QColor>
#include <QImage>
#include <QLabel>
#include <QWidget>

#include <functional>
#include <optional>

struct LinkedinStatusStyle {
    QString label;
    QColor color;
    QColor background;
};

// The badge table, read from the top: the first matching row wins.
LinkedinStatusStyle linkedinStatusStyle(const QString& status);
// "invite_sent  now" -> "Invite Sent Now"; "—" when blank.
QString linkedinHumanise(const QString& status);
// First letters of the first and the last word, upper-cased; "?" when blank.
QString linkedinInitials(const QString& name);
// The picker entry for all agents (id 0). A choice of it is passed on as none.
const LinkedinAccountModel& linkedinAllAgentsSentinel();

// A pill with the status label (and a suffix after a blank) in its colour.
class LinkedinStatusBadge : public QLabel {
    Q_OBJECT
public:
    LinkedinStatusBadge(const QString& status, const QString& suffix = {}, QWidget* parent = nullptr);
    const LinkedinStatusStyle& style() const { return m_style; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    LinkedinStatusStyle m_style;
};

// A round avatar (the mini avatar of the agent pickers): the picture at
// `url` covering the circle, or, without one or when it cannot be loaded,
// the name's first letter in a colour picked from the name (one of five) on
// that colour at 15 %; the ring is white, 1.5 wide.
class LinkedinAgentAvatar : public QWidget {
    Q_OBJECT
public:
    LinkedinAgentAvatar(const QString& name, const QString& url, int size, QWidget* parent = nullptr);
    QString initial() const;
    QColor tint() const;
    bool showsImage() const { return !m_image.isNull(); }
    void setRing(bool ring) { m_ring = ring; }
    QSize sizeHint() const override { return { m_size, m_size }; }

    static QColor colorFor(const QString& name);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_name;
    int m_size;
    bool m_ring = false;
    QImage m_image;
};

using LinkedinMiniAvatar = LinkedinAgentAvatar;

// A 36 px grey circle with initials in bold dark type; given a picture
// address, the picture cut to the circle once it has loaded (the initials
// stay when it cannot be).
class LinkedinSimpleAvatar : public QWidget {
    Q_OBJECT
public:
    explicit LinkedinSimpleAvatar(const QString& initials, const QString& pictureUrl = {}, QWidget* parent = nullptr);
    QString initials() const { return m_initials; }
    bool showsImage() const { return !m_image.isNull(); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_initials;
    QImage m_image;
};

// Up to three agents' avatars, each over the one before, 0.55 of a size
// apart; without agents a blue people disc.
class LinkedinStackedMiniAvatars : public QWidget {
    Q_OBJECT
public:
    LinkedinStackedMiniAvatars(
        const QList<LinkedinAccountModel>& agents, int size, int maxVisible = 3, QWidget* parent = nullptr);
    int shownAvatars() const { return int(m_avatars.size()); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int m_size;
    QList<LinkedinMiniAvatar*> m_avatars;
};

// "1 agent", "0 agents".
QString linkedinAgentCountText(qsizetype count);

struct DtMenuItem;

// The desktop drop-down that picks one agent, optionally with an "All
// Agents" entry first. Choosing that entry reports none.
class LinkedinAgentSelectorDesktop : public QAbstractButton {
    Q_OBJECT
public:
    struct Options {
        QList<LinkedinAccountModel> agents;
        std::optional<LinkedinAccountModel> selected;
        std::function<void(const std::optional<LinkedinAccountModel>&)> onChanged;
        int width = 260;
        int height = 44;
        bool showSubtitle = false;
        bool showAllOption = false;
        // False when the agents could not be loaded: their count is then
        // not told (an empty list is no "0 agents").
        bool countKnown = true;
    };
    explicit LinkedinAgentSelectorDesktop(Options options, QWidget* parent = nullptr);
    QString titleText() const;
    QString subtitleText() const;
    QList<DtMenuItem> menuItems() const;
    QWidget* avatar() const { return m_avatar; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void openMenu();
    void choose(int value);
    Options m_o;
    QWidget* m_avatar = nullptr;
};

// A pill switch with a knob; a click flips it.
class LinkedinSwitch : public QAbstractButton {
    Q_OBJECT
public:
    explicit LinkedinSwitch(QWidget* parent = nullptr);
    QSize sizeHint() const override { return { 40, 22 }; }

protected:
    void paintEvent(QPaintEvent*) override;
};
