// Keeping windows where they can be reached: the main window with its frame on the
// screen's available area, the tool windows inside the main window's client area.
// Geometry read back from the settings is used only when it is sane.
#pragma once

#include <QByteArray>
#include <QList>
#include <QMargins>
#include <QRect>
#include <QSize>
#include <optional>

namespace glimmer {

// A window's client rectangle restored from the settings is sane when it is at least
// `minimum` in size and lies on one of the screens' available areas: at least half of
// its top strip of `titleHeight` rows on one of them.
bool SaneWindowGeometry(const QRect& client, QSize minimum, const QList<QRect>& available,
                        int titleHeight = 24);

// The client rectangle (the normal, not maximised, geometry) that `QWidget::saveGeometry`
// wrote into `geometry`; nothing when the bytes are no such record.
std::optional<QRect> KeptClientGeometry(const QByteArray& geometry);

// The client rectangle nearest to `client` whose frame (`frame`: the window manager's
// border widths around it) lies wholly on `available`: shrunk to fit, never below
// `minimum`, then moved in. A window larger than the area keeps its top left corner,
// title bar included, on it.
QRect FitFrameInto(const QRect& client, const QMargins& frame, const QRect& available, QSize minimum);

// The top left corner that keeps a tool window of `size` at `pos` inside `area` (a
// window larger than the area keeps its top left corner, and so its title strip, in it).
QPoint KeepInside(QPoint pos, QSize size, const QRect& area);

}  // namespace glimmer
