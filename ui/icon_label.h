// A small picture from the resources that reacts to the mouse: tool-bar icons and the
// title-strip icons. A press is passed on at once; a click is a press and a release
// over the icon.
#pragma once

#include <QLabel>

#include <QMouseEvent>

namespace glimmer::ui {

class IconLabel : public QLabel {
    Q_OBJECT
public:
    IconLabel(QWidget* parent, const QString& objectName, const QString& resource);
    void setIcon(const QString& resource);
    QString icon() const { return resource_; }

signals:
    void mousePressed(QMouseEvent* event);
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString resource_;
};

}  // namespace glimmer::ui
