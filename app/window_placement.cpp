#include "app/window_placement.h"

#include <QDataStream>
#include <algorithm>

namespace glimmer {

namespace {

int Clamp(int v, int lo, int hi) {
    return hi < lo ? lo : std::clamp(v, lo, hi);
}

}  // namespace

bool SaneWindowGeometry(const QRect& client, QSize minimum, const QList<QRect>& available, int titleHeight) {
    if (!client.isValid() || client.width() < minimum.width() || client.height() < minimum.height())
        return false;
    // The window's top strip, by which it is dragged, at least half on one screen; the
    // frame is fitted on later.
    const QRect top(client.left(), client.top(), client.width(), titleHeight);
    return std::any_of(available.begin(), available.end(), [&](const QRect& screen) {
        const QRect on = screen.intersected(top);
        return on.width() * 2 >= std::min(top.width(), screen.width()) && on.height() * 2 >= titleHeight;
    });
}

std::optional<QRect> KeptClientGeometry(const QByteArray& geometry) {
    // The record: magic, major and minor version, frame and normal geometry, then the
    // screen and the window state.
    constexpr quint32 kMagic = 0x01D9D0CB;
    QDataStream in(geometry);
    in.setVersion(QDataStream::Qt_4_0);
    quint32 magic = 0;
    quint16 major = 0, minor = 0;
    QRect frame, normal;
    in >> magic >> major >> minor >> frame >> normal;
    if (in.status() != QDataStream::Ok || magic != kMagic || major != 3) return std::nullopt;
    return normal;
}

QRect FitFrameInto(const QRect& client, const QMargins& frame, const QRect& available, QSize minimum) {
    const QRect room = available.marginsRemoved(frame);
    const QSize size(std::max(minimum.width(), std::min(client.width(), room.width())),
                     std::max(minimum.height(), std::min(client.height(), room.height())));
    const QPoint at(Clamp(client.left(), room.left(), room.right() + 1 - size.width()),
                    Clamp(client.top(), room.top(), room.bottom() + 1 - size.height()));
    return {at, size};
}

QPoint KeepInside(QPoint pos, QSize size, const QRect& area) {
    return {Clamp(pos.x(), area.left(), area.right() + 1 - size.width()),
            Clamp(pos.y(), area.top(), area.bottom() + 1 - size.height())};
}

}  // namespace glimmer
