// The image reader as a module of its own, which the converter loads only when its
// input is an image of the PC world: the toolkit's libraries then cost the conversion
// of a ZX file nothing at start.
#include <QtGlobal>
#include <exception>
#include <string>

#include "cli/image_file.h"
#include "cli/image_reader_entry.h"
#include "formats/file_io.h"

extern "C" __attribute__((visibility("default"))) int glimmer_read_image_file(const char* path,
                                                                              glimmer::RgbImage* out,
                                                                              std::string* problem) {
    // The reader's own warnings would add lines to the one that names the problem.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    try {
        *out = glimmer::ReadImageFile(path);
        return 0;
    } catch (const glimmer::FileError& error) {
        *problem = error.problem();
    } catch (const std::exception& error) {
        *problem = error.what();
    }
    return 1;
}
