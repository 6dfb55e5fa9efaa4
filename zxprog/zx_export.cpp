/*
 * Checks that the requested kind, screen and machine go together, then hands the picture to the
 * matching writer. A .scr is written straight from the picture; the other kinds first build a
 * program.
 */
#include "zxprog/zx_export.h"

#include "model/error.h"

namespace glimmer {

ZxFileBytes ZxFileFor(ZxFileKind kind, const Picture& picture, BorderCodes border,
                      const ZxExportOptions& options) {
    if (kind == ZxFileKind::Scr) {
        if (options.screen != 0 && options.screen != 1)
            throw Error("a .scr holds Screen 0 or Screen 1, not Screen " + std::to_string(options.screen));
        return WriteZxScr(picture, options.screen);
    }
    if (kind == ZxFileKind::Sna && options.machine != ZxMachine::Pentagon)
        throw Error("a .sna runs as a Pentagon 128; write a .z80 for the Spectrum 128");
    // Built only after the cheap checks, and shared by the three kinds that carry the viewer.
    const ZxProgram program = BuildZxProgram(picture, border, options.machine);
    switch (kind) {
        case ZxFileKind::Sna:
            return WriteZxSna(program);
        case ZxFileKind::Z80:
            return WriteZxZ80(program);
        case ZxFileKind::Tap:
            return WriteZxTap(program, options.tapeName);
        // Already returned above; listed so that the switch names every kind.
        case ZxFileKind::Scr:
            break;
    }
    return {};
}

}  // namespace glimmer
