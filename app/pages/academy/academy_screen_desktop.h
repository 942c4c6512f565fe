#pragma once

// The academy as the desktop shell shows it: the selected video in the main
// player with its title, description and "Fullscreen", the list of videos
// beside it (under it below 880 px) and "Add New", which slides in the
// add-video drawer. The page shares the one `AcademyController` (registering
// it lazily when none is, for as long as the shell runs) and plays in a
// player of its own, which the selection loads and plays.

#include <QWidget>

#include <memory>

class AcademyController;
class DtOverlayRoute;
class VideoPlayerController;

class AcademyScreenDesktop : public QWidget {
    Q_OBJECT
public:
    // The width from which the list stands beside the player.
    static constexpr int kSideBySideWidth = 880;

    explicit AcademyScreenDesktop(QWidget* parent = nullptr);
    ~AcademyScreenDesktop() override;

    AcademyController* controller() const;
    // The main player's controller; nullptr until a video with an id is selected.
    VideoPlayerController* player() const;
    // Opens the fullscreen layer for the shown video, from where it plays.
    void openFullscreen();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// Opens the add-video drawer; its route's result completes when it has
// closed (nullptr without an overlay host).
DtOverlayRoute* showAddAcademyVideoDrawer(AcademyController* controller);
