// The picture window Panel_Editor_Picture: its title strip with the maximise icon, the
// scroll box and the editing canvas in its panel. It lays out its own contents; what
// the user does to it reaches the form as signals.
#pragma once

#include <QObject>

class QScrollArea;
class QWidget;

namespace glimmer {

struct Editor;
struct Rect;

namespace ui {
class CanvasWidget;
class IconLabel;
class Panel;
class TFreePanel;
}  // namespace ui

class PictureWindow : public QObject {
    Q_OBJECT
  public:
    void build(QWidget* parent, Editor& e);
    // Maximised it covers `workSpace`; restored it keeps the bounds the editor holds.
    void place(const Editor& e, const QWidget* workSpace) const;
    // Tell the editor the size the scroll box has now: a hidden widget hears of its new
    // size only when shown, and the canvas is centred in what the user will see.
    void fitScrollBox(Editor& e) const;
    // Show the editor's layout: sizes, and the scroll positions it asks for. The scroll
    // box limits each position to its own range; where that gives another position
    // than the one asked for, it says so (scrollLimited).
    void sync(const Editor& e);
    // Maximise or restore; a restored window may have been moved or resized since, and
    // that is what maximising saves.
    void toggleMaximise(Editor& e) const;
    // Where the window is now, in its parent.
    Rect bounds() const;

    ui::TFreePanel* Panel_Editor_Picture = nullptr;
    ui::Panel* Panel3 = nullptr;
    ui::IconLabel* Image6 = nullptr;
    QScrollArea* ScrollBox_EditPicture = nullptr;
    QWidget* scrollContent = nullptr;
    ui::Panel* Panel_EditPicture = nullptr;
    ui::CanvasWidget* Editor_IMG_MGSFull = nullptr;

  signals:
    // The window was moved or resized, by the user or by a sync.
    void boundsChanged();
    void scrollBoxResized();
    void pointerLeftCanvas();
    // The scroll box shows these positions, not the ones the editor asked for.
    void scrollLimited(int x, int y);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void layoutContents() const;
};

}  // namespace glimmer
