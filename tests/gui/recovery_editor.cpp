// A stand-in for an editor as far as its recovery file goes, for the tests that need a
// process of its own (one in a PID namespace of its own):
//   recovery_editor keep FOLDER TEXT   keeps TEXT as its picture, then dies by SIGKILL
//   recovery_editor offer FOLDER TEXT  prints the files offered to it and what they
//                                      hold, then keeps TEXT as its own and ends cleanly
// Each prints "pid N" first.
#include <unistd.h>

#include <QFile>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/recovery.h"

int main(int argc, char** argv) {
    if (argc != 4) return 2;
    const std::string command = argv[1];
    const QString folder = QFile::decodeName(argv[2]);
    const glimmer::Bytes text(argv[3], argv[3] + std::strlen(argv[3]));
    std::printf("pid %d\n", static_cast<int>(::getpid()));
    glimmer::RecoveryFile recovery(folder);
    if (command == "keep") {
        recovery.start();
        recovery.write(text);
        std::fflush(stdout);
        std::raise(SIGKILL);
    }
    if (command != "offer") return 2;
    for (const QString& path : recovery.claimOrphans()) {
        const glimmer::Bytes held = glimmer::ReadWholeFile(QFile::encodeName(path).toStdString());
        std::printf("offered %s\n", std::string(held.begin(), held.end()).c_str());
        recovery.release(path, false);
    }
    recovery.start();
    recovery.write(text);
    recovery.remove();
    return 0;
}
