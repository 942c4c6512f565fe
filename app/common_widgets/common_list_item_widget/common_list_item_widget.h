#pragma once

// One row of a saved-list or role list: a round avatar, the title, a count
// line and an optional description, with a chevron at the end. A tap runs
// `onSelectTap` in selection mode and `onTap` otherwise; a press held for
// half a second runs `onLongPress`.

#include <QWidget>

#include <functional>
#include <optional>

class AppText;
class QTimer;

struct CommonListItemOptions {
    QString title;
    QString countText;
    QString countLabel;
    QString description;
    bool initialsStyle = false;
    bool isSelectionMode = false;
    bool isSelected = false;
    std::function<void()> onSelectTap;
    std::function<void()> onTap;
    std::function<void()> onLongPress;
    std::optional<QString> iconAsset;
};

class CommonListItem : public QWidget {
    Q_OBJECT
public:
    explicit CommonListItem(CommonListItemOptions options, QWidget* parent = nullptr);
    ~CommonListItem() override;

    // Builds the row again with a new selection state (the avatar tint of
    // the roles list moves on with every build).
    void setSelectionState(bool isSelectionMode, bool isSelected);
    const CommonListItemOptions& options() const { return m_o; }
    QColor avatarTint() const { return m_tint; }
    bool showsDescription() const;
    QWidget* avatar() const { return m_avatar; }

    static constexpr int kLongPressMs = 500;
    // The process-wide tint counter (tests).
    static int tintCounter();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent*) override;

private:
    void build();

    CommonListItemOptions m_o;
    QColor m_tint;
    QWidget* m_avatar = nullptr;
    QWidget* m_content = nullptr;
    AppText* m_description = nullptr;
    QTimer* m_longPress;
    bool m_pressed = false;
    bool m_longPressed = false;
};
