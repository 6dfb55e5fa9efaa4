// A panel as the editor draws it: a flat face colour, an optional caption, a one-pixel
// border and up to two bevels. Its mouse signals come from the relay.
#pragma once

#include <QColor>
#include <QString>

#include "ui/mouse_relay.h"

namespace glimmer::ui {

// Face colours of the classic desktop scheme the editor was drawn in.
inline const QColor kSkyBlue{0xA6, 0xCA, 0xF0};
inline const QColor kBtnFace{0xF0, 0xF0, 0xF0};
inline const QColor kAppWorkSpace{0xAB, 0xAB, 0xAB};
inline const QColor kBtnShadow{0xA0, 0xA0, 0xA0};
inline const QColor kBtnHighlight{0xFF, 0xFF, 0xFF};
inline const QColor kBtnDarkShadow{0x69, 0x69, 0x69};
inline const QColor kBtnLightShadow{0xD0, 0xD0, 0xD0};

enum class Bevel { None, Raised, Lowered };

class Panel : public MouseRelay {
    Q_OBJECT
  public:
    explicit Panel(QWidget* parent, const QString& objectName);

    void setColour(const QColor& c);
    QColor colour() const { return colour_; }
    void setCaption(const QString& caption);
    QString caption() const { return caption_; }
    void setCaptionBold(bool bold);
    void setCaptionAlignment(Qt::Alignment a);
    void setBevelInner(Bevel b);
    void setBevelOuter(Bevel b);
    Bevel bevelInner() const { return inner_; }
    Bevel bevelOuter() const { return outer_; }
    void setSingleBorder(bool on);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor colour_ = kBtnFace;
    QString caption_;
    bool bold_ = false;
    Qt::Alignment alignment_ = Qt::AlignCenter;
    Bevel inner_ = Bevel::None;
    Bevel outer_ = Bevel::None;
    bool singleBorder_ = false;
};

}  // namespace glimmer::ui
