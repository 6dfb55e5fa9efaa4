// Shows a core image at 1:1, with the frames laid over it that the image never holds.
// The image's memory is wrapped, not copied, and only the exposed rectangles are drawn.
#pragma once

#include <functional>
#include <vector>

#include "render/image.h"
#include "render/image_frames.h"
#include "ui/mouse_relay.h"

namespace glimmer::ui {

class ImageView : public MouseRelay {
    Q_OBJECT
  public:
    ImageView(QWidget* parent, const QString& objectName, Image* image);
    void setImage(Image* image);
    Image* image() const { return image_; }
    // Ask for a repaint of what changed in the image since the last look.
    void updateDirty();
    // Where the frames laid over whatever image it shows come from; each paint asks.
    void setFrameSource(std::function<ImageFrames()> source);
    // Ask for a repaint of the edges of the frames laid before and of those laid now,
    // where the two differ.
    void updateFrames();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Image* image_ = nullptr;
    std::function<ImageFrames()> frameSource_;
    ImageFrames frames_;         // as last painted or told
    std::vector<Rgb> composed_;  // the image's pixels under a frame, with the frame over them
};

}  // namespace glimmer::ui
